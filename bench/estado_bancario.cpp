// The bank statement: a month of 2,000 lines (1,000 linked to vouchers, 500
// commissions each with its IVA line) saved through the window's save path,
// against bare prepared INSERTs of the same statement rows in the same run
// (goal: at least 0.5 of their rate); and a month of 2,000 stored lines
// opened in the window with its pick lists (goal: under half a second).
//
//   cmake --build build --target estado_bancario && build/bench/estado_bancario
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/estado_bancario
#include "bench/DemoBench.h"
#include "bench/Meta.h"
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

// The save path of the window against bare prepared INSERTs of the same rows.
void BM_GuardarEstado(benchmark::State &state) {
    Firma &f = firma();
    auto &cnn = f.dbm->cnnAdministrativo;
    double nuestro = 0, base = 0;
    for (auto _ : state) {
        const auto [a, b] = bench::compara(
            [&] {
                abreMes(f.periodo++);
                auto l = lineas(f.periodo);
                treasury::GuardadoEstadoCuenta g(f.e);
                const QString error = g.guarda(l);
                if (!error.isEmpty()) qFatal("%s", qPrintable(error));
            },
            [&] {
                abreMes(f.periodo++);
                const auto l = lineas(f.periodo);
                db::Transaction t(cnn);
                db::Query q(cnn, QStringLiteral("INSERT INTO \"estados cuenta detalles\" (idestadocuenta, fecha, "
                                                "idtipomovimiento, numero, referencia, cargo, abono, idficha, usuario) "
                                                "VALUES (:e, :f, :t, :n, :r, :c, :a, :fi, :u)"));
                for (const auto &x : l) {
                    q.bind(QStringLiteral("e"), f.e.idEstadoCuenta)
                        .bind(QStringLiteral("f"), QDate(f.e.ejercicio, f.e.mes, x.dia))
                        .bind(QStringLiteral("t"), x.idTipoMovimiento)
                        .bind(QStringLiteral("n"), x.numero)
                        .bind(QStringLiteral("r"), x.referencia)
                        .bind(QStringLiteral("c"), QVariant::fromValue(x.cargo))
                        .bind(QStringLiteral("a"), QVariant::fromValue(x.abono))
                        .bind(QStringLiteral("fi"), x.idFicha)
                        .bind(QStringLiteral("u"), QStringLiteral("bench"));
                    q.exec();
                }
                t.commit();
            });
        nuestro = a;
        base = b;
    }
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    qv::procedures::registerAll();
    try {
        firma();
    } catch (const qv::db::DbError &e) {
        fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fi.cierra();
    return 0;
}
