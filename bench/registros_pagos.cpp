// The payment registers of one bank account over a large history, each
// window's run against one hand-written query reading the same rows:
//  - the cheque register (TfrmRepConsecutivoCheques, "Por Consecutivo",
//    "TODOS") over 100,000 payments of the account, descriptions included;
//  - the missing-number search (TfrmRepChequesFaltantes, "Por No. CH") over
//    a span of 100,000 numbers, one in ten of them missing.
// Goal: each window within 2x of its baseline (ratio baseline / ours >= 0.5).
//
//   cmake --build build --target registros_pagos && build/bench/registros_pagos
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/registros_pagos
#include "bench/DemoBench.h"
#include "bench/Filas.h"
#include "bench/Meta.h"
#include "bench/Principal.h"
#include "database/procedures/Procedures.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "treasury/registros/TfrmRepChequesFaltantes.h"
#include "treasury/registros/TfrmRepConsecutivoCheques.h"
#include "ui_TfrmRepChequesFaltantes.h"
#include "ui_TfrmRepConsecutivoCheques.h"

#include <benchmark/benchmark.h>

#include <QApplication>

using namespace qv;

namespace {

constexpr int kPagos = 100000;
constexpr int kSpan = 100000;

bench::DemoBench demo;
int idCuentaBanco = 0;

// Cheque i (0-based) is numbered i + i / 9 + 1: every tenth number is
// missing.  Dates run over the months of 2024.
qint64 numero(int i) {
    return i + i / 9 + 1;
}

void prepara() {
    demo.abre();
    auto &c = demo.conn();
    idCuentaBanco = demo.cuentaBanco();
    db::Transaction t(c);
    db::Query ins(c,
                  QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, numcheque, "
                                 "numchequecomp, ejercicio, mes, fecha, totalcheque, beneficiario) VALUES (1, 1, :b, "
                                 "'Cheque', :n, :nc, 2024, :m, :f, :t, :be)"));
    for (int i = 0; i < kPagos; ++i) {
        const int mes = 1 + i % 12;
        ins.bind(QStringLiteral("b"), idCuentaBanco)
            .bind(QStringLiteral("n"), numero(i))
            .bind(QStringLiteral("nc"), QStringLiteral("CH %1").arg(numero(i)))
            .bind(QStringLiteral("m"), mes)
            .bind(QStringLiteral("f"), QVariant(QDateTime(QDate(2024, mes, 1 + i % 28), QTime(10, 0))))
            .bind(QStringLiteral("t"), qint64(1000000 + i))
            .bind(QStringLiteral("be"), QStringLiteral("PROVEEDOR %1").arg(i % 500))
            .exec();
    }
    t.commit();
}

template <class T>
T *abre() {
    auto *w = new T();
    w->show();
    auto *c = w->ui->cbxNomBanco;
    c->setCurrentIndex(c->findText(QStringLiteral("BANCO DEMOSTRACION - 0123456789")));
    return w;
}

void BM_ConsecutivoCheques100k(benchmark::State &state) {
    auto *w = abre<TfrmRepConsecutivoCheques>();
    auto *u = w->ui.get();
    u->cbxAplicarA->setCurrentIndex(u->cbxAplicarA->findText(QStringLiteral("TODOS")));
    u->rbtPorConsecutivo->click();
    u->edtInicial->setText(QStringLiteral("1"));
    u->edtFinal->setText(QString::number(numero(kPagos - 1)));
    int filas = 0;
    const auto nuestro = [&] {
        u->btnEjecutar->click();
        filas = MarcoReporte::Modelo(u->grdCheques)->rowCount();
    };
    // One hand-written query of the same rows and columns, each value read
    // as the text a grid would hold.
    const auto base = [&] {
        db::Query q(demo.conn(), QStringLiteral("SELECT fecha, tipocheque, numchequecomp, beneficiario, totalcheque "
                                                "FROM cheques WHERE idbancocuenta = :b AND numcheque BETWEEN :i AND :f "
                                                "ORDER BY tipocheque, ejercicio, mes, numcheque"));
        q.bind(QStringLiteral("b"), idCuentaBanco)
            .bind(QStringLiteral("i"), 1)
            .bind(QStringLiteral("f"), numero(kPagos - 1));
        QStringList celdas;
        for (q.open(); !q.eof(); q.next()) {
            celdas << q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy"))
                   << q.field(QStringLiteral("numchequecomp")).asString()
                   << q.field(QStringLiteral("beneficiario")).asString()
                   << conMascara(q.field(QStringLiteral("totalcheque")).asCurrency());
        }
        benchmark::DoNotOptimize(celdas);
    };
    double ours = 0, bare = 0;
    for (auto _ : state)
        std::tie(ours, bare) = bench::comparaContando(state, dbmAdministrativo->cnnAdministrativo, nuestro, base);
    if (filas != kPagos + 4) qFatal("filas: %d", filas);
    state.counters["razon"] = bare / ours;
    state.counters["ventana_ms"] = ours * 1000;
    state.counters["base_ms"] = bare * 1000;
    bench::meta(state, bare / ours, 0.5, bench::Sentido::AlMenos);
    delete w;
}
BENCHMARK(BM_ConsecutivoCheques100k)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ChequesFaltantes100k(benchmark::State &state) {
    auto *w = abre<TfrmRepChequesFaltantes>();
    auto *u = w->ui.get();
    u->rbtPorNoCH->click();
    u->edtInicial->setText(QStringLiteral("1"));
    u->edtFinal->setText(QString::number(kSpan));
    int filas = 0;
    const auto nuestro = [&] {
        u->btnEjecutar->click();
        filas = MarcoReporte::Modelo(u->grdCheques)->rowCount();
    };
    // One hand-written ordered read of the span, the holes collected as text.
    const auto base = [&] {
        db::Query q(demo.conn(), QStringLiteral("SELECT numcheque FROM cheques WHERE idbancocuenta = :b AND "
                                                "tipocheque = 'Cheque' AND numcheque BETWEEN :i AND :f "
                                                "ORDER BY numcheque"));
        q.bind(QStringLiteral("b"), idCuentaBanco).bind(QStringLiteral("i"), 1).bind(QStringLiteral("f"), kSpan);
        QStringList huecos;
        qint64 siguiente = 1;
        for (q.open(); !q.eof(); q.next()) {
            const qint64 n = q.field(QStringLiteral("numcheque")).asInt64();
            for (; siguiente < n; ++siguiente) huecos << QString::number(siguiente);
            siguiente = n + 1;
        }
        for (; siguiente <= kSpan; ++siguiente) huecos << QString::number(siguiente);
        benchmark::DoNotOptimize(huecos);
    };
    double ours = 0, bare = 0;
    for (auto _ : state)
        std::tie(ours, bare) = bench::comparaContando(state, dbmAdministrativo->cnnAdministrativo, nuestro, base);
    if (filas != 3 + kSpan / 10) qFatal("filas: %d", filas);
    state.counters["razon"] = bare / ours;
    state.counters["ventana_ms"] = ours * 1000;
    state.counters["base_ms"] = bare * 1000;
    bench::meta(state, bare / ours, 0.5, bench::Sentido::AlMenos);
    delete w;
}
BENCHMARK(BM_ChequesFaltantes100k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    return qv::bench::principal(
        argc, argv, [] { prepara(); }, [] { demo.cierra(); });
}
