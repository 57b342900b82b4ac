// The bank statement: a month of 2,000 lines (1,000 linked to vouchers, 500
// commissions each with its IVA line) saved through the window's save path,
// against bare prepared INSERTs of the rows that save wrote (statement lines,
// payments and their lines, expenses, movements) in the same run
// (goal: at least 0.5 of their rate); and a month of 2,000 stored lines
// opened in the window with its pick lists (goal: under half a second).
//
//   cmake --build build --target estado_bancario && build/bench/estado_bancario
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/estado_bancario
#include "bench/DemoBench.h"
#include "bench/Meta.h"
#include "bench/Principal.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "database/DatabaseBuilder.h"
#include "database/procedures/Procedures.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/ScriptedDialogs.h"
#include "treasury/GuardadoEstadoCuenta.h"
#include "treasury/TfrmEstadoBancario.h"
#include "ui_TfrmEstadoBancario.h"

#include <benchmark/benchmark.h>

#include <QApplication>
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
struct FilasDeTabla {
    QString tabla, clave;
    QStringList columnas;  // the stored ones, generated columns left out
    qint64 antes = 0;
    std::vector<QVariantList> filas;
};

QString entreComillas(const QString &n) {
    return u'"' + n + u'"';
}

std::vector<FilasDeTabla> tablasConClave(db::Connection &cnn) {
    std::vector<FilasDeTabla> r;
    const bool pg = cnn.engine() == db::Engine::PostgreSQL;
    db::Query t(cnn, pg ? QStringLiteral("SELECT table_name AS t FROM information_schema.tables WHERE table_schema = "
                                         "current_schema() AND table_type = 'BASE TABLE' ORDER BY 1")
                        : QStringLiteral("SELECT name AS t FROM sqlite_master WHERE type = 'table' "
                                         "AND name NOT LIKE 'sqlite_%' ORDER BY 1"));
    t.setFetchWhole(true);
    for (t.open(); !t.eof(); t.next()) {
        FilasDeTabla f;
        f.tabla = t.field(QStringLiteral("t")).asString();
        db::Query c(cnn, pg ? QStringLiteral("SELECT column_name AS n, CASE WHEN is_identity = 'YES' THEN 1 ELSE 0 END "
                                             "AS k, CASE WHEN is_generated = 'ALWAYS' THEN 1 ELSE 0 END AS g FROM "
                                             "information_schema.columns WHERE table_schema = current_schema() AND "
                                             "table_name = :t ORDER BY ordinal_position")
                            : QStringLiteral("SELECT name AS n, CASE WHEN pk = 1 AND upper(type) = 'INTEGER' THEN 1 "
                                             "ELSE 0 END AS k, CASE WHEN hidden IN (2, 3) THEN 1 ELSE 0 END AS g "
                                             "FROM pragma_table_xinfo(:t) ORDER BY cid"));
        c.bind(QStringLiteral("t"), f.tabla);
        c.setFetchWhole(true);
        for (c.open(); !c.eof(); c.next()) {
            if (c.field(QStringLiteral("g")).asInteger()) continue;
            const QString n = c.field(QStringLiteral("n")).asString();
            if (c.field(QStringLiteral("k")).asInteger()) f.clave = n;
            f.columnas << n;
        }
        if (!f.clave.isEmpty()) r.push_back(std::move(f));
    }
    return r;
}

void marca(db::Connection &cnn, std::vector<FilasDeTabla> &tablas) {
    for (auto &f : tablas) {
        db::Query q(cnn, QStringLiteral("SELECT COALESCE(MAX(%1), 0) AS m FROM %2")
                             .arg(entreComillas(f.clave), entreComillas(f.tabla)));
        q.open();
        f.antes = q.field(QStringLiteral("m")).asInt64();
        f.filas.clear();
    }
}

// Reads what the save wrote above the marks and takes it away, so that the
// baseline writes those very rows again, keys included.
int levanta(db::Connection &cnn, std::vector<FilasDeTabla> &tablas) {
    int total = 0;
    db::Transaction t(cnn);
    for (auto &f : tablas) {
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

// Bare prepared INSERTs of those rows written as the save writes: one
// transaction for the whole month, a savepoint per statement line's share of
// the rows inside it.
void reinserta(db::Connection &cnn, const std::vector<FilasDeTabla> &tablas, int total) {
    const int porLinea = std::max(1, (total + kLineas - 1) / kLineas);
    int enCurso = 0;
    db::Transaction mes(cnn);
    auto linea = std::make_unique<db::Transaction>(cnn);
    for (const auto &f : tablas) {
        if (f.filas.empty()) continue;
        QStringList cols, marcas;
        for (int i = 0; i < f.columnas.size(); ++i) {
            cols << entreComillas(f.columnas[i]);
            marcas << QStringLiteral(":p%1").arg(i);
        }
        db::Query q(cnn, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(entreComillas(f.tabla), cols.join(u','), marcas.join(u',')));
        for (const QVariantList &v : f.filas) {
            for (int i = 0; i < v.size(); ++i) q.bindAt(i, v[i]);
            q.exec();
            if (++enCurso == porLinea) {
                linea->commit();
                linea = std::make_unique<db::Transaction>(cnn);
                enCurso = 0;
            }
        }
    }
    linea->commit();
    linea.reset();
    mes.commit();
}

// The save path of the window against bare prepared INSERTs of the same rows:
// each save's rows are read back and written again by plain INSERTs.
void BM_GuardarEstado(benchmark::State &state) {
    Firma &f = firma();
    auto &cnn = f.dbm->cnnAdministrativo;
    double nuestro = 1e9, base = 1e9;
    auto tablas = tablasConClave(cnn);
    int filas = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            abreMes(f.periodo++);
            auto l = lineas(f.periodo);
            marca(cnn, tablas);
            nuestro = std::min(nuestro, bench::segundos([&] {
                                   treasury::GuardadoEstadoCuenta g(f.e);
                                   const QString error = g.guarda(l);
                                   if (!error.isEmpty()) qFatal("%s", qPrintable(error));
                               }));
            filas = levanta(cnn, tablas);
            base = std::min(base, bench::segundos([&] { reinserta(cnn, tablas, filas); }));
        }
    }
    state.counters["filas"] = filas;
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
    for (auto _ : state) w.edtMesExit();
    state.counters["filas"] = w.ui->grdEstadoBancario->rowCount() - 1;
    bench::metaMs(state, 500);
}
BENCHMARK(BM_AbrirMes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv) {
    return qv::bench::principal(
        argc, argv, [] { firma(); }, [] { fi.cierra(); });
}
