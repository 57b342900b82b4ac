// The IETU window on the cash-basis year, both bases: the months read up to
// the last ledger month, the credit carried and stored as a year balance,
// and the two reports it opens modally, which the menu opens too.
#include "data/Tfunc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepActivoPagado.h"
#include "taxes/TfrmRepCredSSySegInfo.h"
#include "taxes/TfrmRepIETU.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepActivoPagado.h"
#include "ui_TfrmRepCredSSySegInfo.h"
#include "ui_TfrmRepIETU.h"

#include <QApplication>
#include <QPointer>

namespace {

class IETUVentana : public qv::test::IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        anioIVA();
        // The fixture year lies after the session's current one.
        dbm().PasarEjercicioActual = true;
        dbm().EjercicioMax = 2030;
        // The fees are a service and the border purchase goods.
        exec(QStringLiteral("UPDATE facturas SET clasificacionfac = 'Servicios' WHERE tipofactura = 'Proveedor'"));
        exec(QStringLiteral("UPDATE facturas SET clasificacionfac = 'Bienes' WHERE idproveedor = 902"));
        // The ledger reaches March.
        poliza(QDate(2025, 3, 15), {{"102.1", "Cargo", "1"}, {"301", "Abono", "1"}});
        w = new TfrmRepIETU;
        w->show();
    }
    void TearDown() override {
        delete w.data();
        IVAFlujoDb::TearDown();
    }
    QString celda(QTableView *g, int col, int fila) const { return TfrmRepIETU::Modelo(g)->celda(col, fila); }
    void ejecuta() {
        w->ui->edtEjercicio->setText(QStringLiteral("2025"));
        w->ui->btnEjecutar->click();
    }
    QPointer<TfrmRepIETU> w;
};

TEST_F(IETUVentana, AmbasBasesConSusCifrasHastaElUltimoMesContable) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepIETU")));
    ejecuta();
    EXPECT_EQ(w->MesesCalculo, 3);
    QTableView *ch = w->ui->grdIETU, *edo = w->ui->grdIETUEdoCta;
    EXPECT_EQ(celda(ch, 0, 1), QStringLiteral("CALCULO DEL (I.E.T.U.) EJERCICIO 2025"));
    EXPECT_EQ(celda(edo, 0, 1), QStringLiteral("CALCULO DEL (I.E.T.U.) EJERCICIO 2025 POR EDO CTA"));
    EXPECT_EQ(celda(ch, 0, 23), QStringLiteral("Impuesto del 17.5 %"));
    EXPECT_EQ(celda(ch, 0, 20), QStringLiteral("Ded.Adic.Inv.Nuevas Adq.1-Sep al 31-Dic-2024 (c)"));
    // By cheque issued: collections by registration, the service paid in
    // January and March, half the goods in February.
    const struct {
        int fila;
        const char *enero, *febrero, *marzo;
    } cheque[] = {
        {3, "10,000.00", "3,000.00", ""},
        {4, "7,000.00", "", ""},
        {9, "17,000.00", "20,000.00", "20,000.00"},
        {10, "", "1,500.00", ""},
        {12, "5,000.00", "", "4,000.00"},
        {19, "5,000.00", "6,500.00", "10,500.00"},
        {22, "12,000.00", "13,500.00", "9,500.00"},
        {23, "2,100.00", "2,362.50", "1,662.50"},
        {33, "", "0.00", "0.00"},
        {34, "2,100.00", "2,362.50", "1,662.50"},
    };
    for (const auto &r : cheque) {
        EXPECT_EQ(celda(ch, 1, r.fila), QString::fromLatin1(r.enero)) << r.fila;
        EXPECT_EQ(celda(ch, 2, r.fila), QString::fromLatin1(r.febrero)) << r.fila;
        EXPECT_EQ(celda(ch, 3, r.fila), QString::fromLatin1(r.marzo)) << r.fila;
    }
    // By bank statement: January's collection shows on February's statement.
    EXPECT_EQ(celda(edo, 1, 3), QString());
    EXPECT_EQ(celda(edo, 2, 3), QStringLiteral("13,000.00"));
    EXPECT_EQ(celda(edo, 2, 4), QStringLiteral("7,000.00"));
    EXPECT_EQ(celda(edo, 1, 12), QStringLiteral("0.00"));  // every month, 0.00 included
    EXPECT_EQ(celda(edo, 1, 23), QStringLiteral("0.00"));
    EXPECT_EQ(celda(edo, 3, 34), QStringLiteral("3,500.00"));
    for (QTableView *g : {ch, edo}) {
        for (int c = 1; c <= 3; ++c) EXPECT_FALSE(g->isColumnHidden(c)) << c;
        for (int c = 4; c <= 12; ++c) EXPECT_TRUE(g->isColumnHidden(c)) << c;
        EXPECT_EQ(celda(g, 4, 9), QString());
    }
}

TEST_F(IETUVentana, ElCreditoPorExcesoSeArrastraYSeGuardaComoSaldoDelAnioAnterior) {
    ejecuta();
    QTableView *ch = w->ui->grdIETU;
    w->ui->edtCredFiscalExcDeducc->setText(QStringLiteral("2,500.00"));
    // A deduction typed in March lowers its base once recalculated.
    TfrmRepIETU::Modelo(ch)->ponCelda(3, 21, QStringLiteral("1,000.00"));
    w->ui->btnRecalcular->click();
    EXPECT_EQ(celda(ch, 1, 24), QStringLiteral("2,100.00"));
    EXPECT_EQ(celda(ch, 2, 24), QStringLiteral("400.00"));
    EXPECT_EQ(celda(ch, 3, 24), QStringLiteral("0.00"));
    EXPECT_EQ(celda(ch, 3, 22), QStringLiteral("8,500.00"));
    EXPECT_EQ(celda(ch, 3, 23), QStringLiteral("1,487.50"));
    EXPECT_EQ(celda(ch, 2, 31), QStringLiteral("1,962.50"));
    EXPECT_EQ(celda(ch, 2, 34), QStringLiteral("1,962.50"));
    // The statement grid carries the same starting credit.
    EXPECT_EQ(celda(w->ui->grdIETUEdoCta, 2, 24), QStringLiteral("2,500.00"));
    const QString tipo = QString::fromUtf8(TfrmRepIETU::kSaldoCredito);
    EXPECT_EQ(func->SaldoEjercicio(tipo, 2024), qv::Currency(2500));
    // The next run reads it back and empties what was typed.
    w->ui->edtCredFiscalExcDeducc->clear();
    ejecuta();
    EXPECT_EQ(w->ui->edtCredFiscalExcDeducc->text(), QStringLiteral("2,500.00"));
    EXPECT_EQ(celda(ch, 3, 21), QString());
    EXPECT_EQ(celda(ch, 2, 24), QStringLiteral("400.00"));
}

TEST_F(IETUVentana, LosReportesDeActivoYCreditosAbrenModalesConLaClaveDelIETU) {
    ejecuta();
    w->ui->btnRepDedActivo->click();
    ASSERT_TRUE(frmRepActivoPagado);
    QPointer<TfrmRepActivoPagado> a = frmRepActivoPagado;
    EXPECT_EQ(a->Origen, QStringLiteral("REPORTE IETU"));
    EXPECT_EQ(a->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->windowTitle().endsWith(QStringLiteral("  -  REPORTE DE DEDUCCION DE ACTIVO FIJO PAGADO")));
    a->ui->btnSalir->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(w->isVisible());

    w->ui->btnRepCreditos->click();
    ASSERT_TRUE(frmRepCredSSySegInfo);
    QPointer<TfrmRepCredSSySegInfo> c = frmRepCredSSySegInfo;
    EXPECT_EQ(c->Origen, QStringLiteral("REPORTE IETU"));
    EXPECT_EQ(c->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(c->windowTitle().endsWith(
        QStringLiteral("  -  REPORTE DE CREDITOS POR SUELDOS Y SAL. GRAV. Y SEG. SOCIAL E INFONAVIT")));
    c->ui->btnSalir->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(c.isNull());
}

}  // namespace
