// Filling a customer combo box and its eight hidden lists from 10,000 and
// 100,000 customers: one query, the rows gathered, each list handed its
// items in one go.  The goal is under 0.5 s for 100,000 entries.  Beside it
// its baseline, the same rows filled bare: the same query run through the
// engine's own interface (sqlite3, libpq), each row's texts made the plain
// way and handed to the same kind of combo box (a ModeloLista) and eight
// plain lists in one go; and the filler's query alone, read to the end.
// Both sides count the entries they filled.
//
//   cmake --build build --target listas_bench && build/bench/listas_bench
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/listas_bench
#include "bench/InstalacionPg.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DatabaseBuilder.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/os/Memoria.h"
#include "platform/ui/Lista.h"
#include "platform/ui/ModeloLista.h"

#include <benchmark/benchmark.h>
#include <postgresql/libpq-fe.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <array>
#include <utility>
#include <memory>
#include <stdexcept>

using namespace qv;

namespace {

// Company 2 keeps 10,000 customers and company 3 100,000, in one firm.
struct Firma {
    std::unique_ptr<QTemporaryDir> dir;
    database::Endpoint at;
    std::unique_ptr<TdbmAdministrativo> dbm;
    std::unique_ptr<Tfunc> f;
};

Firma fi;

Firma &firma() {
    if (fi.f) return fi;
    const bool pg = !qEnvironmentVariableIsEmpty("QV_TEST_PG");
    if (pg) {
        fi.at = bench::instalacionDeCorrida(QStringLiteral("listas"));
    } else {
        fi.dir = std::make_unique<QTemporaryDir>();
        fi.at = {fi.dir->path(), {}, {}};
    }
    database::DatabaseBuilder::createCentral(fi.at);
    database::DatabaseBuilder::createFirm(fi.at, QStringLiteral("bench"));
    fi.dbm = std::make_unique<TdbmAdministrativo>();
    dbmAdministrativo = fi.dbm.get();
    database::DatabaseBuilder::connect(fi.dbm->cnnAdministrativo, fi.at, QStringLiteral("bench"));
    fi.dbm->IDSucursal = 1;
    fi.f = std::make_unique<Tfunc>();
    func = fi.f.get();

    auto &cnn = fi.dbm->cnnAdministrativo;
    db::Transaction t(cnn);
    db::Query ins(cnn, QStringLiteral("INSERT INTO clientes (idempresa, idsucursal, numcliente, nomcliente, rfc, "
                                      "tipocliente, idmoneda) VALUES (:e, 1, :n, :nom, :rfc, 'Cliente', 1)"));
    for (const auto &[empresa, total] : {std::pair{2, 10000}, std::pair{3, 100000}}) {
        for (int i = 1; i <= total; ++i) {
            ins.bind(QStringLiteral("e"), empresa).bind(QStringLiteral("n"), i);
            ins.bind(QStringLiteral("nom"),
                     QStringLiteral("CLIENTE %1 DE PRUEBA SA DE CV").arg((i * 7919) % total, 6, 10, QChar(u'0')));
            ins.bind(QStringLiteral("rfc"), QStringLiteral("AAA%1XX0").arg(i, 6, 10, QChar(u'0')));
            ins.exec();
        }
    }
    t.commit();
    cnn.execute(QStringLiteral("ANALYZE"));
    // On PostgreSQL the table as the server's autovacuum soon leaves it (its
    // pages marked all-visible, so the list is read from its index alone),
    // not as it stands the moment after the load: both sides then read the
    // same settled table, whenever the autovacuum would have come.  A
    // vacuum that meets another session's open snapshot (the autovacuum's
    // own analyze of the new rows) cannot mark the pages yet: it is run
    // again.
    if (pg) {
        for (int i = 0; i < 30; ++i) {
            cnn.execute(QStringLiteral("VACUUM clientes"));
            db::Query q(cnn, QStringLiteral("SELECT relpages, relallvisible FROM pg_class WHERE oid = "
                                            "'clientes'::regclass"));
            q.open();
            if (q.value(1).toInt() >= q.value(0).toInt()) break;
            q.close();
            QThread::msleep(500);
        }
    }
    return fi;
}

// The query alone, every column read as the filler reads it.
void consultaSola(Firma &fi, int empresa) {
    const QStringList columnas{QStringLiteral("idcliente"),           QStringLiteral("numcliente"),
                               QStringLiteral("nomcliente"),          QStringLiteral("rfc"),
                               QStringLiteral("idcuentacontable"),    QStringLiteral("tipomoneda"),
                               QStringLiteral("idcuentaanticipo"),    QStringLiteral("idcuentafluctuacion"),
                               QStringLiteral("idcuentacontabledlls")};
    db::Query q(fi.dbm->cnnAdministrativo,
                QStringLiteral("SELECT c.idcliente, c.numcliente, c.nomcliente, c.rfc, c.idcuentacontable, "
                               "COALESCE(m.tipomoneda, '') AS tipomoneda, c.idcuentaanticipo, c.idcuentafluctuacion, "
                               "c.idcuentacontabledlls FROM clientes c LEFT JOIN monedas m ON m.idmoneda = "
                               "c.idmoneda WHERE c.idempresa = :e ORDER BY c.nomcliente"));
    q.bind(QStringLiteral("e"), empresa);
    q.open();
    qsizetype n = 0;
    for (; !q.eof(); q.next())
        for (const QString &c : columnas) n += q.field(c).asString().size();
    benchmark::DoNotOptimize(n);
}

// The bare fill: the rows read straight from the engine, the display text
// and the eight hidden columns made per row, the combo box's model and the
// lists replaced in one go, the first entry chosen.  Gives the entries the
// combo box holds.
struct Desnudo {
    QComboBox combo;
    qv::ui::ModeloLista *modelo = nullptr;
    std::array<QStringList, 8> ocultas;
    Desnudo() {
        modelo = new qv::ui::ModeloLista(&combo);
        combo.setModel(modelo);
    }
};

// The filler's query, its company as the engine's own parameter.
constexpr const char *kConsultaDesnuda =
    "SELECT c.idcliente, c.numcliente, c.nomcliente, c.rfc, c.idcuentacontable, COALESCE(m.tipomoneda, '') AS "
    "tipomoneda, c.idcuentaanticipo, c.idcuentafluctuacion, c.idcuentacontabledlls FROM clientes c LEFT JOIN "
    "monedas m ON m.idmoneda = c.idmoneda WHERE c.idempresa = %1 ORDER BY c.nomcliente";

// The hidden lists' columns in the filler's order: number, RFC, id, account,
// currency, advance, fluctuation and dollar accounts.
struct Columnas {
    QStringList display;
    std::array<QStringList, 8> ocultas;
    Columnas() {
        const QString cero = QStringLiteral("0");
        display = {QStringLiteral("[Seleccione]")};
        ocultas = {QStringList{QString()}, QStringList{QString()}, QStringList{cero}, QStringList{cero},
                   QStringList{QString()}, QStringList{cero},      QStringList{cero}, QStringList{cero}};
    }
    void reserva(int filas) {
        display.reserve(filas + 1);
        for (auto &l : ocultas) l.reserve(filas + 1);
    }
    // One row: `col(i)` the text of the i-th column of the SELECT list (NULL
    // the empty text), `nulo(i)` whether it is NULL.
    template <class Col, class Nulo>
    void agrega(const Col &col, const Nulo &nulo) {
        QString numero = col(1);
        display.append(nulo(2) ? QString() : col(2) + guion + numero);
        ocultas[0].append(std::move(numero));
        ocultas[1].append(col(3));
        ocultas[2].append(col(0));
        for (int i = 4; i < 9; ++i) ocultas[size_t(i) - 1].append(col(i));
    }
    const QString guion = QStringLiteral(" - ");
};

int llenaDesnudo(Firma &fi, int empresa, Desnudo &d) {
    Columnas c;
    const QVariant h = fi.dbm->cnnAdministrativo.handle().driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) {
        sqlite3 *db = *static_cast<sqlite3 *const *>(h.data());
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = QByteArray(kConsultaDesnuda).replace("%1", "?");
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_bind_int(st, 1, empresa);
        auto col = [st](int i) {
            switch (sqlite3_column_type(st, i)) {
                case SQLITE_NULL:
                    return QString();
                case SQLITE_INTEGER:
                    return QString::number(sqlite3_column_int64(st, i));
                default:
                    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                             sqlite3_column_bytes(st, i));
            }
        };
        auto nulo = [st](int i) { return sqlite3_column_type(st, i) == SQLITE_NULL; };
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) c.agrega(col, nulo);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    } else {
        PGconn *pg = *static_cast<PGconn *const *>(h.data());
        const QByteArray sql = QByteArray(kConsultaDesnuda).replace("%1", "$1");
        const QByteArray e = QByteArray::number(empresa);
        const char *valores[] = {e.constData()};
        PGresult *r = PQexecParams(pg, sql.constData(), 1, nullptr, valores, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            const std::string m = PQresultErrorMessage(r);
            PQclear(r);
            throw std::runtime_error(m);
        }
        int f = 0;
        auto col = [r, &f](int i) {
            if (PQgetisnull(r, f, i)) return QString();
            return QString::fromUtf8(PQgetvalue(r, f, i), PQgetlength(r, f, i));
        };
        auto nulo = [r, &f](int i) { return PQgetisnull(r, f, i) != 0; };
        const int n = PQntuples(r);
        c.reserva(n);
        for (; f < n; ++f) c.agrega(col, nulo);
        PQclear(r);
    }
    {
        const QSignalBlocker b(&d.combo);
        d.modelo->ponTextos(std::move(c.display));
        d.combo.setCurrentIndex(0);
    }
    // The previous fill's lists let go of as the program lets go of its own
    // (the combo box's model does it for its texts).
    for (size_t i = 0; i < c.ocultas.size(); ++i)
        qv::ui::sueltaAparte(std::exchange(d.ocultas[i], std::move(c.ocultas[i])));
    return d.combo.count();
}

// The whole filler: query, rows, one combo box and eight hidden lists.
void BM_LlenaClientes(benchmark::State &state) {
    Firma &fi = firma();
    fi.dbm->IDEmpresa = state.range(0) == 10000 ? 2 : 3;
    QComboBox combo;
    ui::Lista display(&combo), numero, rfc, id, cuenta, moneda, anticipo, fluctuacion, dlls;
    QElapsedTimer reloj;
    bench::diezPrimero([&] {
        fi.f->LlenaClientes(QStringLiteral("TODOS"), display, numero, rfc, id, cuenta, moneda, anticipo, fluctuacion,
                            dlls);
    });
    reloj.start();
    for (auto _ : state) {
        fi.f->LlenaClientes(QStringLiteral("TODOS"), display, numero, rfc, id, cuenta, moneda, anticipo, fluctuacion,
                            dlls);
        benchmark::DoNotOptimize(combo.count());
    }
    if (combo.count() != state.range(0) + 1) state.SkipWithError("the combo box does not hold every customer");
    state.counters["entradas"] = double(combo.count());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (state.range(0) == 100000) {
        const double segundos = reloj.nsecsElapsed() / 1e9 / double(state.iterations());
        state.counters["segundos"] = segundos;
        // Its baseline: the same rows filled bare, the fastest of three.
        Desnudo d;
        int filasBase = 0;
        double base = 1e9;
        bench::sinAbortar(state, [&] {
            for (int i = 0; i < 3; ++i)
                base = std::min(base, bench::segundos([&] { filasBase = llenaDesnudo(fi, 3, d); }));
        });
        state.counters["base_s"] = base;
        state.counters["filas"] = double(combo.count());
        state.counters["filas_base"] = double(filasBase);
        // The filler's query alone, read to the end.
        double consulta = 1e9;
        for (int i = 0; i < 3; ++i) consulta = std::min(consulta, bench::segundos([&] { consultaSola(fi, 3); }));
        state.counters["consulta_s"] = consulta;
        bench::meta(state, segundos, 0.5, bench::Sentido::CuandoMucho);
    }
}
BENCHMARK(BM_LlenaClientes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same filler with every list hidden: the query and the lists alone.
void BM_LlenaClientesSinCombo(benchmark::State &state) {
    Firma &fi = firma();
    fi.dbm->IDEmpresa = state.range(0) == 10000 ? 2 : 3;
    ui::Lista display, numero, rfc, id, cuenta, moneda, anticipo, fluctuacion, dlls;
    for (auto _ : state) {
        fi.f->LlenaClientes(QStringLiteral("TODOS"), display, numero, rfc, id, cuenta, moneda, anticipo, fluctuacion,
                            dlls);
        benchmark::DoNotOptimize(display.count());
    }
    state.counters["entradas"] = double(display.count());
}
BENCHMARK(BM_LlenaClientesSinCombo)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ConsultaSola(benchmark::State &state) {
    Firma &fi = firma();
    const int empresa = state.range(0) == 10000 ? 2 : 3;
    for (auto _ : state) consultaSola(fi, empresa);
}
BENCHMARK(BM_ConsultaSola)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The widget part alone: a combo box handed its items in one go.
void BM_ComboEnUnPaso(benchmark::State &state) {
    QStringList items;
    for (int i = 0; i < state.range(0); ++i) items.append(QStringLiteral("CLIENTE %1 DE PRUEBA SA DE CV - %1").arg(i));
    QComboBox combo;
    ui::Lista lista(&combo);
    for (auto _ : state) {
        lista.assign(items);
        lista.setItemIndex(0);
    }
    state.counters["entradas"] = double(combo.count());
}
BENCHMARK(BM_ComboEnUnPaso)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qv::os::ajustaMemoria();  // as the program does at start-up
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The library and the connection go before the application does.
    func = nullptr;
    dbmAdministrativo = nullptr;
    fi.f.reset();
    fi.dbm.reset();
    return 0;
}
