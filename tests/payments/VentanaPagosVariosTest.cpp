// The loan and transfer panels driven in the payment window on the demo
// firm: a loan to an employee picked in its row and saved, its debtor
// document numbered as the row showed; an amount without a debtor refused
// with nothing written; a transfer to another peso account saved as a
// voucher of that account's deposit of the month, which deleting the
// payment from the window removes.
#include "payments/TfrmPrestamos.h"
#include "payments/TfrmTraspasoCta.h"
#include "tests/payments/PagosVariosFixture.h"
#include "tests/payments/VentanaChequesFixture.h"

#include "platform/ui/Grid.h"
#include "ui_TfrmPrestamos.h"
#include "ui_TfrmTraspasoCta.h"

using qv::Currency;
using namespace qv::payments;

namespace qv::test {
namespace {

class VentanaPagosVarios : public PagosVariosDe<VentanaCheques> {
public:
    PanelPago *abreKind(const char *importe, const char *tipo) {
        abre();
        encabezado(importe);
        elige(u()->cbxTituloOperacion, QStringLiteral("Préstamos"));
        elige(u()->cbxTipoOperacion, QString::fromUtf8(tipo));
        PanelPago *p = w->PanelDe(QString::fromUtf8(tipo));
        EXPECT_TRUE(p && p->panel()->isVisibleTo(w)) << tipo;
        return p;
    }
    int ultimoCheque() { return int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques"))); }
};

TEST_F(VentanaPagosVarios, ALoanToAnEmployeeIsSavedWithItsDebtorDocument) {
    const int cuenta = subcuenta("DEUDORES EMPLEADOS", "JUAN PEREZ");
    auto *panel = dynamic_cast<TfrmPrestamos *>(abreKind("1500", "Préstamos a empleados"));
    ASSERT_NE(panel, nullptr);
    qv::ui::Grid *g = panel->ui->grdPres;
    const QString numero = g->cell(TfrmPrestamos::cNumero, 1);
    EXPECT_EQ(numero.toInt(), PrimerNumeroPrestamo());
    EXPECT_TRUE(panel->Nombres().contains(QStringLiteral("JUAN PEREZ")));

    // An amount without a debtor is refused and nothing is written.
    const qint64 antes = escritos();
    g->setCell(TfrmPrestamos::cImporte, 1, QStringLiteral("1,500.00"));
    panel->EditingDone();
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));
    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    EXPECT_TRUE(
        dlg->texts().contains(QStringLiteral("Seleccione correctamente la cuenta de préstamos a empleados. Fila: 1")));
    EXPECT_EQ(escritos(), antes);

    // Enter at the end adds a row numbered after it.
    panel->AgregaFila();
    EXPECT_EQ(g->cell(TfrmPrestamos::cNumero, 2).toInt(), numero.toInt() + 1);

    panel->EligeNombre(1, QStringLiteral("JUAN PEREZ"));
    EXPECT_EQ(g->cell(TfrmPrestamos::cIDSubCta, 1).toInt(), cuenta);
    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    ASSERT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    const int cheque = ultimoCheque();
    EXPECT_EQ(movido(cheque, "Cargo", cuenta), pesos("1500"));
    EXPECT_EQ(
        uno(QStringLiteral("SELECT numdocumento FROM \"deudores diversos\" WHERE idcheque = :c"), {{"c", cheque}}),
        numero.toInt());
}

TEST_F(VentanaPagosVarios, ATransferShowsAsAVoucherAndItsDeletionRemovesIt) {
    const int destino = cuentaBanco("3", "Pesos");
    auto *panel = dynamic_cast<TfrmTraspasoCta *>(abreKind("1500", "Traspaso Cta"));
    ASSERT_NE(panel, nullptr);
    const int i = panel->cbxTrasCtaCHID.indexOf(QString::number(destino));
    ASSERT_GT(i, 0);
    elige(panel->ui->cbxTrasCtaCH, panel->ui->cbxTrasCtaCH->itemText(i));
    EXPECT_FALSE(panel->ui->edtTipoCambioTras->isVisibleTo(panel));
    EXPECT_FALSE(panel->ui->edtCantidadTrasTC->isVisibleTo(panel));

    // No amount: refused before anything is written.
    const qint64 antes = escritos();
    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    EXPECT_EQ(escritos(), antes);

    escribe(panel->ui->edtTrasCtaCH, QStringLiteral("1500"));
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));
    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    ASSERT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    const int cheque = ultimoCheque();
    EXPECT_EQ(movido(cheque, "Cargo", destino), pesos("1500"));
    const int ficha = int(uno(QStringLiteral("SELECT iddocumentoref2 FROM contabilidad WHERE documento = 'CH' AND "
                                             "iddocumento = :c AND documentoref2 = 'Ficha'"),
                              {{"c", cheque}}));
    ASSERT_GT(ficha, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\" f JOIN depositos d ON d.iddeposito = "
                                 "f.iddeposito WHERE f.idficha = :f AND d.idbancocuenta = :c AND d.numdeposito = 6"),
                  {{"f", ficha}, {"c", destino}}),
              1);

    ASSERT_EQ(u()->grdCheques->cell(6, 1), QString::number(cheque));
    u()->grdCheques->setChecked(0, 1, true);
    dlg->answer(qv::ui::Answer::Yes);
    u()->btnEliminarSel->click();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE idcheque = :c"), {{"c", cheque}}), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", ficha}}), 0);
}

}  // namespace
}  // namespace qv::test
