// Loading the SAT's whole product and service list (52,514 keys) into an empty
// firm table, against the bare load of the same rows in the same run, by the
// fastest plain method of the engine, from a list already in memory in one
// transaction: on SQLite one single-row INSERT prepared once and run for
// every row (db::BulkInsert), on PostgreSQL one bare COPY through libpq
// (bench::copiaDesnuda) that brings each row's search text with it, worked
// out before the timing; on both the table's secondary indexes (and on
// PostgreSQL its unique constraint) dropped first and built once after the
// rows, as the load builds them, and on PostgreSQL the insert trigger that
// fills a missing search text set aside for the rows and put back after
// them, as the load does.  "razon" is the bare load's time over the load's
// time (the load reads and parses the file too); "rows_per_s" the load's
// rows a second.  Goals: on PostgreSQL 100,000 rows a second, on SQLite a
// ratio of 0.7 or more.  The rows each side wrote are counted outside the
// timing.  The reported time is the load's.
//
//   ninja -C build catalogo_claves_carga && build/bench/catalogo_claves_carga
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/catalogo_claves_carga
#include "bench/CopiaDesnuda.h"
#include "bench/Filas.h"
#include "bench/InstalacionPg.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "database/BusquedaClaves.h"
#include "database/CatalogosSat.h"
#include "database/DatabaseBuilder.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/CfdiTestSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

using namespace qv;

namespace {

struct Base {
    std::unique_ptr<QTemporaryDir> dir;
    db::Connection central, firm;
    std::vector<QVariantList> filas;  // key, description, similar words, from, to
};

// The file's rows as the bare inserts take them: fields split at commas
// outside double quotes (no field of this file spans lines).
std::vector<QVariantList> leeFilas(const QString &archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::vector<QVariantList> filas;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        QStringList campos;
        QString campo;
        bool comillas = false;
        const QString linea = lineas[i].trimmed();
        for (qsizetype j = 0; j < linea.size(); ++j) {
            const QChar c = linea[j];
            if (c == u'"' && comillas && j + 1 < linea.size() && linea[j + 1] == u'"') {
                campo += c;
                ++j;
            } else if (c == u'"') {
                comillas = !comillas;
            } else if (c == u',' && !comillas) {
                campos << campo;
                campo.clear();
            } else {
                campo += c;
            }
        }
        campos << campo;
        const auto fecha = [](const QString &v) { return v.isEmpty() ? QVariant() : QVariant(v); };
        // Texts are never NULL in the table: a blank field is the empty text.
        const auto texto = [&campos](int i) {
            return QVariant(campos.value(i).isNull() ? QStringLiteral("") : campos[i]);
        };
        filas.push_back({texto(0), texto(1), texto(8), fecha(campos.value(5)), fecha(campos.value(6))});
    }
    return filas;
}

// The catalogues of the sources the program was built from (QV_SOURCE_DIR),
// wherever the benchmark runs from.
QString carpetaCatalogos() {
    return test::satPath(QStringLiteral("catalogs"));
}

// Closed before the application ends: a connection must not outlive Qt's
// SQL globals.
std::unique_ptr<Base> laBase;

Base &base() {
    if (!laBase) laBase = std::make_unique<Base>();
    Base &b = *laBase;
    if (!b.filas.empty()) return b;
    database::Endpoint at;
    if (!qEnvironmentVariableIsEmpty("QV_TEST_PG")) {
        at = bench::instalacionDeCorrida(QStringLiteral("claves_carga"));
    } else {
        b.dir = std::make_unique<QTemporaryDir>();
        at = {b.dir->path(), {}, {}};
    }
    database::DatabaseBuilder::createCentral(at);
    database::DatabaseBuilder::createFirm(at, QStringLiteral("bench"));
    database::DatabaseBuilder::connect(b.central, at, QString::fromLatin1(db::CentralDatabase));
    database::DatabaseBuilder::connect(b.firm, at, QStringLiteral("bench"));
    b.filas = leeFilas(carpetaCatalogos() + QStringLiteral("/full/c_ClaveProdServ.csv"));
    if (database::busquedaClavesEscrita(b.firm))
        for (QVariantList &f : b.filas) f << database::busquedaClave(f[1].toString(), f[2].toString());
    return b;
}

// The table's secondary indexes as the bare load builds them once after its
// rows, as the load does: pairs of the statement that drops one and the one
// that builds it again (on PostgreSQL the unique constraints too, the
// primary key stays, and the insert trigger), read before the timing.
std::vector<std::pair<QString, QString>> indicesDiferidos(db::Connection &firm) {
    const bool pg = firm.engine() == db::Engine::PostgreSQL;
    db::Query q(
        firm, pg ? QStringLiteral(
                       "SELECT 'DROP INDEX ' || quote_ident(i.relname) AS borra, pg_get_indexdef(x.indexrelid) AS crea "
                       "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
                       "WHERE x.indrelid = to_regclass('\"cat claveprodserv\"') "
                       "AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = x.indexrelid) "
                       "UNION ALL SELECT 'ALTER TABLE \"cat claveprodserv\" DROP CONSTRAINT ' || "
                       "quote_ident(k.conname), 'ALTER TABLE \"cat claveprodserv\" ADD CONSTRAINT ' || "
                       "quote_ident(k.conname) || ' ' || pg_get_constraintdef(k.oid) FROM pg_constraint k "
                       "WHERE k.conrelid = to_regclass('\"cat claveprodserv\"') AND k.contype = 'u' "
                       "UNION ALL SELECT 'DROP TRIGGER ' || quote_ident(t.tgname) || ' ON \"cat claveprodserv\"', "
                       "pg_get_triggerdef(t.oid) FROM pg_trigger t WHERE t.tgrelid = "
                       "to_regclass('\"cat claveprodserv\"') AND t.tgname = 'claveprodserv_busqueda_alta'")
                 : QStringLiteral("SELECT 'DROP INDEX \"' || name || '\"' AS borra, sql AS crea FROM sqlite_master "
                                  "WHERE type = 'index' AND tbl_name = 'cat claveprodserv' AND sql IS NOT NULL"));
    std::vector<std::pair<QString, QString>> indices;
    for (q.open(); !q.eof(); q.next())
        indices.emplace_back(q[QStringLiteral("borra")].asString(), q[QStringLiteral("crea")].asString());
    return indices;
}

void vacia(db::Connection &firm) {
    firm.execute(QStringLiteral("DELETE FROM \"cat claveprodserv\""));
}

void BM_CargaClavesProdServ(benchmark::State &state) {
    Base &b = base();
    if (b.filas.empty()) {
        state.SkipWithError("sin full/c_ClaveProdServ.csv en la carpeta de catálogos del SAT");
        return;
    }
    double desnudo = 0, carga = 0;
    qint64 filas = 0, filasBase = 0;
    const auto indices = indicesDiferidos(b.firm);
    bench::diezPrimero(
        [&] {
            database::loadSatCatalogs(b.central, b.firm, carpetaCatalogos(), {}, database::SatCatalogs::ProductKeys);
        },
        [&] { vacia(b.firm); });
    for (auto _ : state) {
        vacia(b.firm);
        QElapsedTimer t;
        filasBase = bench::filasEscritas(b.firm, [&] {
            t.start();
            db::Transaction tr(b.firm);
            for (const auto &[borra, crea] : indices) b.firm.execute(borra);
            QStringList columnas{QStringLiteral("claveprodserv"), QStringLiteral("descripcion"),
                                 QStringLiteral("similares"), QStringLiteral("vigenciadesde"),
                                 QStringLiteral("vigenciahasta")};
            if (b.firm.engine() == db::Engine::PostgreSQL) {
                // The search text is one more column there, ready in the list.
                columnas << QStringLiteral("busqueda");
                bench::copiaDesnuda(b.firm, QStringLiteral("\"cat claveprodserv\""), columnas, b.filas);
            } else {
                db::BulkInsert q(b.firm, QStringLiteral("cat claveprodserv"), columnas);
                for (const QVariantList &f : b.filas) q.add(f);
                q.finish();
            }
            for (const auto &[borra, crea] : indices) b.firm.execute(crea);
            tr.commit();
            desnudo += t.nsecsElapsed() / 1e9;
        });

        vacia(b.firm);
        filas = bench::filasEscritas(b.firm, [&] {
            t.restart();
            database::loadSatCatalogs(b.central, b.firm, carpetaCatalogos(), {},
                                      database::SatCatalogs::ProductKeys);
            const double s = t.nsecsElapsed() / 1e9;
            carga += s;
            state.SetIterationTime(s);
        });
    }
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(filasBase);
    const double razon = carga > 0 ? desnudo / carga : 0;
    state.counters["razon"] = razon;
    state.counters["insert_s"] = desnudo / double(state.iterations());
    state.counters["load_s"] = carga / double(state.iterations());
    state.counters["claves"] = double(b.filas.size());
    state.counters["indices_diferidos"] = double(indices.size());
    const double porSegundo = carga > 0 ? double(filas) * double(state.iterations()) / carga : 0;
    state.counters["rows_per_s"] = porSegundo;
    if (b.firm.engine() == db::Engine::PostgreSQL)
        bench::meta(state, porSegundo, 100000, bench::Sentido::AlMenos);
    else
        bench::meta(state, razon, 0.7, bench::Sentido::AlMenos);
}
BENCHMARK(BM_CargaClavesProdServ)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    laBase.reset();
    return 0;
}
