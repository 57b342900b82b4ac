// The petty-cash kind in the payment window: a saved reimbursement is listed
// as pending for the payment's year, applied for the payment's amount and
// paid by the window's save.
#include "payments/TfrmReembolsoCaja.h"
#include "payments/cajachica/GuardaCajaChica.h"
#include "platform/ui/Grid.h"
#include "tests/payments/VentanaChequesFixture.h"
#include "ui_TfrmAltaChequesCFDI.h"
#include "ui_TfrmPagoFacturas.h"
#include "ui_TfrmReembolsoCaja.h"

#include <QListWidget>

namespace qv::test {
namespace {

// Stores a petty-cash record through its own save routine, then works the cheque window as a clerk
// would until the database reads that record as paid. The record `c` links the two halves: saving
// fills in its number and id, the number finds it in the panel's list and the id finds it in the
// final query. The save therefore has to succeed before the panel's list is filled.
class VentanaPagoCaja : public VentanaCheques {};

TEST_F(VentanaPagoCaja, ElChequePagaLaCajaAplicada) {
    const int papeleria = f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS")),
                                                    QStringLiteral("Papelería y artículos de oficina"));
    qv::cajachica::ReciboCaja r;
    r.numFactura = QStringLiteral("7");
    r.tieneIVA = QStringLiteral("Sí");
    r.porcIVA = qv::Currency(16);
    r.idCuenta = papeleria;
    r.idRFC = int(uno(QStringLiteral("SELECT idrfc FROM rfc WHERE rfc = 'IIA040805DZ4'")));
    r.idCuentaIVA = iva16;
    // The amounts must agree with the 16 % rate above: 1000 x 0.16 = 160, and 1000 + 160 = 1160,
    // the same figure later typed as the cheque's amount.
    r.subtotal = pesos("1000");
    r.iva = pesos("160");
    r.total = pesos("1160");
    qv::cajachica::CajaChica c;
    c.Fecha = QDate(2024, 6, 5);
    c.ImporteReembolso = r.total;
    c.Recibos << r;
    qv::cajachica::GuardaCajaChica g;
    ASSERT_TRUE(g.Guarda(c, qv::cajachica::CuentasCaja::Busca())) << g.Errores.toStdString();

    abre();
    encabezado("1160");
    elige(u()->cbxTituloOperacion, QStringLiteral("Caja Chica"));
    elige(u()->cbxTipoOperacion, QStringLiteral("Reembolso caja chica"));
    auto *panel = static_cast<TfrmReembolsoCaja *>(w->PanelDe(QStringLiteral("Reembolso caja chica")));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisibleTo(w));
    panel->LlenaCajasPendientes();
    EXPECT_EQ(panel->ui->edtEjercicioCaja->text(), QStringLiteral("2024"));
    // The leading 6 is the month of 5 June 2024. An exact match keeps number 1 from also finding
    // number 10.
    const auto items = panel->ui->lbxNumCaja->findItems(QStringLiteral("6 - %1").arg(c.NumCajaChica), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    items.first()->setSelected(true);
    panel->ui->btnSelCaja->click();
    ASSERT_EQ(panel->Filas.size(), 1);
    EXPECT_EQ(panel->ui->grdCaja->cell(4, 1), QStringLiteral("1,160.00"));
    EXPECT_EQ(panel->ui->grdCajaChica->cell(5, 1), QStringLiteral("1,160.00"));
    // The whole cheque is used up: 1160 - 1160 = 0.
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));

    // Both answers are queued first because the questions come up while the click is still
    // running.
    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    ASSERT_FALSE(dlg->texts().isEmpty());
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vista_caja_chica WHERE idcajachica = :c AND estadoregistro = "
                                 "'Pagado' AND saldoapagar = 0"),
                  {{"c", c.IDCajaChica}}),
              1);
}

}  // namespace
}  // namespace qv::test
