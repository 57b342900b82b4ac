// The bank statement: a month of 2,000 lines (1,000 linked to vouchers, 500
// commissions each with its IVA line) saved through the window's save path,
// against bare prepared INSERTs of the rows that save wrote (statement lines,
// payments and their lines, expenses, movements) in one transaction, sent
// together in the server's pipeline mode on PostgreSQL, in the same run
// (goal: at least 0.5 of their rate; the rows each side wrote are counted
// outside the timing and printed); and a month of 2,000 stored lines
// opened in the window with its pick lists (goal: under half a second; its
// stored lines read by one query beside it as the baseline).
//
//   cmake --build build --target estado_bancario && build/bench/estado_bancario
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/estado_bancario
#include "bench/DemoBench.h"
#include "bench/Filas.h"
#include "bench/Meta.h"
#include "bench/Principal.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "database/DatabaseBuilder.h"
#include "database/procedures/Procedures.h"
#include "platform/db/DbError.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/ScriptedDialogs.h"
#include "treasury/GuardadoEstadoCuenta.h"
#include "treasury/TfrmEstadoBancario.h"
#include "ui_TfrmEstadoBancario.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace qv;

namespace {

constexpr int kLineas = 2000;

struct Firma : bench::DemoBench {
    treasury::EstadoCuenta e;
    int idDep = 0, idCom = 0, idIVA = 0;
    int periodo = 0;  // each run saves a month of its own
};

Firma fi;

Firma &firma() {
    if (fi.abierta()) return fi;
    fi.abre(2000);
    auto &cnn = fi.dbm->cnnAdministrativo;
    db::Query b(cnn, QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE numbanco = 1"));
    b.open();
    fi.e.idCuentaBanco = b.field(QStringLiteral("idcuentacontable")).asInteger();
    fi.e.nomBanco = QStringLiteral("BANCO DEMOSTRACION");
    fi.e.cuentaBancaria = QStringLiteral("0123456789");
    fi.e.porcIVA = Currency::fromDouble(16);
    // The IVA subaccount of the rate, where the demo chart lacks it.
    const int mayorIVA = func->IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO"));
    if (func->IDSubCuentaPorNomFijo(mayorIVA, QStringLiteral("16")) <= 0) {
        db::Query s(
            cnn, QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, "
                                "numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, "
                                "tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, "
                                "usuario) SELECT idempresa, idsucursal, nivelcuenta + 1, 98, 98, "
                                "numcuentacontable || '.98', '16', '16', naturaleza, tipocuenta, idcuentacontable, "
                                "idcuentacontable, idctatitulo, 0, 0, 1, 'bench' FROM \"catalogo cuentas contables\" "
                                "WHERE idcuentacontable = :m"));
        s.bind(QStringLiteral("m"), mayorIVA);
        s.exec();
    }
    fi.idDep = func->IDTipoMovimientoPorFijo(QStringLiteral("DEP."));
    fi.idCom = func->IDTipoMovimientoPorFijo(QStringLiteral("COM."));
    fi.idIVA = func->IDTipoMovimientoPorFijo(QStringLiteral("IVA"));
    return fi;
}

// A month's lines: a linked deposit, then a commission and its IVA, in turn.
std::vector<treasury::LineaEstadoCuenta> lineas(int periodo) {
    std::vector<treasury::LineaEstadoCuenta> r;
    r.reserve(kLineas);
    for (int i = 0; r.size() < kLineas; ++i) {
        treasury::LineaEstadoCuenta l;
        l.dia = 1 + i % 28;
        l.numero = QString::number(i);
        l.referencia = QStringLiteral("B%1-%2").arg(periodo).arg(i);
        if (i % 2 == 0) {
            l.tipoMovimiento = l.tipoMovimientoFijo = QStringLiteral("DEP.");
            l.idTipoMovimiento = fi.idDep;
            l.abono = Currency::fromDouble(1000 + i);
            l.idFicha = 100000 + i;  // the voucher the capture picked
            r.push_back(l);
        } else {
            l.tipoMovimiento = l.tipoMovimientoFijo = QStringLiteral("COM.");
            l.idTipoMovimiento = fi.idCom;
            l.cargo = Currency::fromDouble(100);
            r.push_back(l);
            l.tipoMovimiento = l.tipoMovimientoFijo = QStringLiteral("IVA");
            l.idTipoMovimiento = fi.idIVA;
            l.cargo = Currency::fromDouble(16);
            r.push_back(l);
        }
    }
    return r;
}

void abreMes(int periodo) {
    fi.e.ejercicio = 2001 + periodo / 12;
    fi.e.mes = 1 + periodo % 12;
    fi.e.idEstadoCuenta = func->AltaEstadoCuenta(fi.e.idCuentaBanco, fi.e.ejercicio, fi.e.mes, {}, {});
}

// The rows one save wrote, table by table: every table with an integer key
// is marked by its highest key before the save and read above it after.
// A table without an integer key (the numbering's counters) is marked by the
// primary keys of its rows before the save instead.
struct FilasDeTabla {
    QString tabla, clave;
    QStringList columnas;  // the stored ones, generated columns left out
    QStringList llave;     // the primary key's columns, where there is no integer key
    qint64 antes = 0;
    QSet<QString> previas;  // the primary keys there before the save, where there is no integer key
    std::vector<QVariantList> filas;
};

QString entreComillas(const QString &n) {
    return u'"' + n + u'"';
}

std::vector<FilasDeTabla> tablasConClave(db::Connection &cnn) {
    // Each table's columns read again only when the tables are others (the
    // first save makes the numbering's counters): on PostgreSQL the columns'
    // catalogue takes 50 ms a table, 45 s a repetition.
    static QStringList nombres;
    static std::vector<FilasDeTabla> leidas;
    const bool pg = cnn.engine() == db::Engine::PostgreSQL;
    db::Query t(cnn, pg ? QStringLiteral("SELECT table_name AS t FROM information_schema.tables WHERE table_schema = "
                                         "current_schema() AND table_type = 'BASE TABLE' ORDER BY 1")
                        : QStringLiteral("SELECT name AS t FROM sqlite_master WHERE type = 'table' "
                                         "AND name NOT LIKE 'sqlite_%' ORDER BY 1"));
    t.setFetchWhole(true);
    QStringList actuales;
    for (t.open(); !t.eof(); t.next()) actuales << t.field(QStringLiteral("t")).asString();
    if (actuales == nombres) return leidas;
    nombres = actuales;
    std::vector<FilasDeTabla> &r = leidas;
    r.clear();
    for (const QString &tabla : actuales) {
        FilasDeTabla f;
        f.tabla = tabla;
        db::Query c(cnn, pg ? QStringLiteral("SELECT c.column_name AS n, CASE WHEN c.is_identity = 'YES' THEN 1 ELSE 0 "
                                             "END AS k, CASE WHEN c.is_generated = 'ALWAYS' THEN 1 ELSE 0 END AS g, "
                                             "CASE WHEN EXISTS (SELECT 1 FROM information_schema.key_column_usage u "
                                             "JOIN information_schema.table_constraints r ON r.constraint_name = "
                                             "u.constraint_name AND r.table_schema = u.table_schema WHERE "
                                             "r.constraint_type = 'PRIMARY KEY' AND u.table_schema = c.table_schema "
                                             "AND u.table_name = c.table_name AND u.column_name = c.column_name) "
                                             "THEN 1 ELSE 0 END AS p FROM information_schema.columns c WHERE "
                                             "c.table_schema = current_schema() AND c.table_name = :t ORDER BY "
                                             "c.ordinal_position")
                            : QStringLiteral("SELECT name AS n, CASE WHEN pk = 1 AND upper(type) = 'INTEGER' THEN 1 "
                                             "ELSE 0 END AS k, CASE WHEN hidden IN (2, 3) THEN 1 ELSE 0 END AS g, "
                                             "CASE WHEN pk > 0 THEN 1 ELSE 0 END AS p "
                                             "FROM pragma_table_xinfo(:t) ORDER BY cid"));
        c.bind(QStringLiteral("t"), f.tabla);
        c.setFetchWhole(true);
        for (c.open(); !c.eof(); c.next()) {
            if (c.field(QStringLiteral("g")).asInteger()) continue;
            const QString n = c.field(QStringLiteral("n")).asString();
            if (c.field(QStringLiteral("k")).asInteger()) f.clave = n;
            if (c.field(QStringLiteral("p")).asInteger()) f.llave << n;
            f.columnas << n;
        }
        if (!f.clave.isEmpty()) f.llave.clear();
        if (!f.clave.isEmpty() || !f.llave.isEmpty()) r.push_back(std::move(f));
    }
    return r;
}

// The primary key of a row read with its stored columns, as one text.
QString llaveDe(const FilasDeTabla &f, const QVariantList &fila) {
    QStringList partes;
    for (const QString &c : f.llave) partes << fila.value(f.columnas.indexOf(c)).toString();
    return partes.join(QChar(0x1f));
}

// Every row of a table without an integer key, its stored columns in order.
std::vector<QVariantList> todas(db::Connection &cnn, const FilasDeTabla &f) {
    QStringList cols;
    for (const QString &c : f.columnas) cols << entreComillas(c);
    db::Query q(cnn, QStringLiteral("SELECT %1 FROM %2").arg(cols.join(u','), entreComillas(f.tabla)));
    q.setFetchWhole(true);
    std::vector<QVariantList> r;
    for (q.open(); !q.eof(); q.next()) {
        QVariantList v;
        for (int i = 0; i < f.columnas.size(); ++i) v << q.value(i);
        r.push_back(std::move(v));
    }
    return r;
}

void marca(db::Connection &cnn, std::vector<FilasDeTabla> &tablas) {
    for (auto &f : tablas) {
        f.filas.clear();
        if (f.clave.isEmpty()) {
            f.previas.clear();
            for (const QVariantList &v : todas(cnn, f)) f.previas.insert(llaveDe(f, v));
            continue;
        }
        db::Query q(cnn, QStringLiteral("SELECT COALESCE(MAX(%1), 0) AS m FROM %2")
                             .arg(entreComillas(f.clave), entreComillas(f.tabla)));
        q.open();
        f.antes = q.field(QStringLiteral("m")).asInt64();
    }
}

// Reads what the save wrote above the marks and takes it away, so that the
// baseline writes those very rows again, keys included.
int levanta(db::Connection &cnn, std::vector<FilasDeTabla> &tablas) {
    int total = 0;
    db::Transaction t(cnn);
    for (auto &f : tablas) {
        if (f.clave.isEmpty()) {
            QStringList donde;
            for (const QString &c : f.llave) donde << entreComillas(c) + QStringLiteral(" = :") + c;
            db::Query d(cnn, QStringLiteral("DELETE FROM %1 WHERE %2")
                                 .arg(entreComillas(f.tabla), donde.join(QStringLiteral(" AND "))));
            for (QVariantList &v : todas(cnn, f)) {
                if (f.previas.contains(llaveDe(f, v))) continue;
                for (const QString &c : f.llave) d.bind(c, v.value(f.columnas.indexOf(c)));
                d.exec();
                f.filas.push_back(std::move(v));
            }
            total += int(f.filas.size());
            continue;
        }
        QStringList cols;
        for (const QString &c : f.columnas) cols << entreComillas(c);
        db::Query q(cnn, QStringLiteral("SELECT %1 FROM %2 WHERE %3 > :m ORDER BY %3")
                             .arg(cols.join(u','), entreComillas(f.tabla), entreComillas(f.clave)));
        q.bind(QStringLiteral("m"), f.antes);
        q.setFetchWhole(true);
        for (q.open(); !q.eof(); q.next()) {
            QVariantList v;
            for (int i = 0; i < f.columnas.size(); ++i) v << q.value(i);
            f.filas.push_back(std::move(v));
        }
        if (f.filas.empty()) continue;
        total += int(f.filas.size());
        db::Query d(cnn,
                    QStringLiteral("DELETE FROM %1 WHERE %2 > :m").arg(entreComillas(f.tabla), entreComillas(f.clave)));
        d.bind(QStringLiteral("m"), f.antes);
        d.exec();
    }
    t.commit();
    return total;
}

// Bare prepared INSERTs of those rows in one transaction, each table's
// statement prepared once and its rows sent without waiting for each answer.
void reinserta(db::Connection &cnn, const std::vector<FilasDeTabla> &tablas) {
    db::Transaction mes(cnn);
    db::Pipeline envio(cnn);
    std::vector<std::unique_ptr<db::Query>> sentencias;
    for (const auto &f : tablas) {
        if (f.filas.empty()) continue;
        QStringList cols, marcas;
        for (int i = 0; i < f.columnas.size(); ++i) {
            cols << entreComillas(f.columnas[i]);
            marcas << QStringLiteral(":p%1").arg(i);
        }
        auto &q = *sentencias.emplace_back(
            std::make_unique<db::Query>(cnn, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                 .arg(entreComillas(f.tabla), cols.join(u','), marcas.join(u','))));
        for (const QVariantList &v : f.filas) {
            for (int i = 0; i < v.size(); ++i) q.bindAt(i, v[i]);
            db::queue(q);
        }
    }
    envio.finish();
    mes.commit();
}

// The save path of the window against bare prepared INSERTs of the same rows:
// each save's rows are read back and written again by plain INSERTs.
void BM_GuardarEstado(benchmark::State &state) {
    Firma &f = firma();
    auto &cnn = f.dbm->cnnAdministrativo;
    double nuestro = 1e9, base = 1e9;
    qint64 filas = 0, filasBase = 0;
    {
        std::vector<treasury::LineaEstadoCuenta> l;
        bench::diezPrimero(
            [&] {
                treasury::GuardadoEstadoCuenta g(f.e);
                const QString error = g.guarda(l);
                if (!error.isEmpty()) qFatal("%s", qPrintable(error));
            },
            [&] {
                abreMes(f.periodo++);
                l = lineas(f.periodo);
            });
    }
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            abreMes(f.periodo++);
            auto tablas = tablasConClave(cnn);
            auto l = lineas(f.periodo);
            marca(cnn, tablas);
            filas = bench::filasEscritas(cnn, [&] {
                nuestro = std::min(nuestro, bench::segundos([&] {
                                       treasury::GuardadoEstadoCuenta g(f.e);
                                       const QString error = g.guarda(l);
                                       if (!error.isEmpty()) qFatal("%s", qPrintable(error));
                                   }));
            });
            levanta(cnn, tablas);
            filasBase = bench::filasEscritas(
                cnn, [&] { base = std::min(base, bench::segundos([&] { reinserta(cnn, tablas); })); });
        }
    }
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(filasBase);
    const double razon = base / nuestro;  // our rate over the baseline's
    state.counters["razon"] = razon;
    state.counters["lineas_s"] = kLineas / nuestro;
    state.counters["insert_s"] = kLineas / base;
    bench::meta(state, razon, 0.5, bench::Sentido::AlMenos);
}
BENCHMARK(BM_GuardarEstado)->Unit(benchmark::kMillisecond)->Iterations(1);

// A month of 2,000 stored lines opened in the window with its pick lists.
void BM_AbrirMes(benchmark::State &state) {
    Firma &f = firma();
    abreMes(f.periodo++);
    auto l = lineas(f.periodo);
    treasury::GuardadoEstadoCuenta g(f.e);
    if (!g.guarda(l).isEmpty()) qFatal("no se guardó el mes");
    TfrmEstadoBancario w;
    w.ui->cbxNomBanco->setCurrentIndex(w.ui->cbxNomBanco->findText(QStringLiteral("BANCO DEMOSTRACION - 0123456789")));
    w.cbxNomBancoChange();
    w.ui->edtEjercicio->setText(QString::number(f.e.ejercicio));
    w.edtEjercicioExit();
    w.ui->edtMes->setText(QString::number(f.e.mes));
    bench::diezPrimero([&] { w.edtMesExit(); });
    QElapsedTimer reloj;
    qint64 ventana = 0;
    for (auto _ : state) {
        reloj.start();
        w.edtMesExit();
        ventana += reloj.nsecsElapsed();
    }
    state.counters["filas_leidas"] = w.ui->grdEstadoBancario->rowCount() - 1;
    // The window's own time per opening of the month, beside its baseline.
    state.counters["ventana_ms"] =
        double(ventana) / 1e6 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // Its baseline: the month's stored lines read by one query, to the end.
    double consulta = 1e9;
    for (int i = 0; i < 3; ++i)
        consulta = std::min(consulta, bench::segundos([&] {
                                db::Query q(f.dbm->cnnAdministrativo,
                                            QStringLiteral("SELECT * FROM \"estados cuenta detalles\" WHERE "
                                                           "idestadocuenta = :e ORDER BY 1"));
                                q.bind(QStringLiteral("e"), f.e.idEstadoCuenta);
                                q.open();
                                const int columnas = int(q.fieldNames().size());
                                for (; !q.eof(); q.next())
                                    for (int k = 0; k < columnas; ++k) benchmark::DoNotOptimize(q.value(k));
                            }));
    state.counters["consulta_ms"] = consulta * 1000;
    bench::metaMs(state, 500);
}
BENCHMARK(BM_AbrirMes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv) {
    return qv::bench::principal(
        argc, argv, [] { firma(); }, [] { fi.cierra(); });
}
