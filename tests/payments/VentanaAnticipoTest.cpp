// The supplier-advance panel of the payment window on the demo firm: the
// advance typed and saved with its cargo to the supplier's advance account;
// the invoice worksheet shows how far the advance reaches and stores
// nothing; without a supplier the payment is refused and nothing is written.
#include "payments/TfrmAnticipoProveedor.h"
#include "tests/payments/VentanaChequesFixture.h"

#include "platform/ui/Grid.h"
#include "ui_TfrmAltaChequesCFDI.h"
#include "ui_TfrmAnticipoProveedor.h"

using qv::Currency;

namespace qv::test {
namespace {

// Reaches the advance panel through the window's own operation list, so the tests cover the switch
// of panel as well as the panel itself.
class VentanaAnticipo : public VentanaCheques {
public:
    TfrmAnticipoProveedor *anticipo = nullptr;
    Ui::TfrmAnticipoProveedor *a() { return anticipo->ui.get(); }
    void abreAnticipo(const char *importe) {
        abre();
        encabezado(importe);
        elige(u()->cbxTipoOperacion, QStringLiteral("Anticipos de Proveedores de Bienes"));
        anticipo =
            static_cast<TfrmAnticipoProveedor *>(w->PanelDe(QStringLiteral("Anticipos de Proveedores de Bienes")));
        ASSERT_NE(anticipo, nullptr);
        ASSERT_TRUE(anticipo->isVisibleTo(w));
    }
    void guarda() {
        // The answers are queued before the click because the dialogs open while the click is
        // being handled.
        dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
        u()->btnGuardar->click();
    }
    qint64 anticipos() { return uno(QStringLiteral("SELECT COUNT(*) FROM anticipos")); }
};

TEST_F(VentanaAnticipo, TheAdvanceIsSavedWithItsCargoAndTheWorksheetStoresNothing) {
    // Seeded before the window opens, since the header step is what lists the supplier's pending
    // invoices.
    const int f1 = factura(501, "500", "80", "580");
    const int f2 = factura(502, "1000", "160", "1160");
    ASSERT_GT(f1, 0);
    ASSERT_GT(f2, 0);
    abreAnticipo("1000");
    EXPECT_EQ(anticipo->title(), QStringLiteral("Anticipo a Proveedores Bienes"));
    escribe(a()->edtImporteAnticipo, QStringLiteral("1000"));
    EXPECT_EQ(a()->edtImporteAnticipo->text(), QStringLiteral("1,000.00"));
    // The whole cheque is assigned: 1000 less the advance of 1000 leaves nothing to distribute.
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));

    // The worksheet: the first invoice whole, the second with what is left.
    QListWidget *l = a()->lbxFacAnticipos;
    ASSERT_EQ(l->count(), 2);
    for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(true);
    a()->btnAplicarFacAnti->click();
    qv::ui::Grid *g = a()->grdFacAnticipos;
    ASSERT_EQ(g->rowCount(), 3);
    // Cells are read by column and then row, and row 0 is the heading. The first invoice takes its
    // full 580, and the second gets 1000 - 580 = 420 of its 1160.
    EXPECT_EQ(g->cell(5, 1), QStringLiteral("580.00"));
    EXPECT_EQ(g->cell(5, 2), QStringLiteral("420.00"));
    EXPECT_EQ(a()->edtTotalFacAnti->text(), QStringLiteral("1,000.00"));
    // Pressing again must rebuild the worksheet, not add the same two invoices a second time.
    a()->btnAplicarFacAnti->click();
    EXPECT_EQ(g->rowCount(), 3);

    guarda();
    ASSERT_FALSE(dlg->texts().isEmpty());
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    const int id = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    const int cuenta =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM anticipos WHERE idcheque = :c"), {{"c", id}}));
    ASSERT_GT(cuenta, 0);
    EXPECT_EQ(movido(id, "Cargo", cuenta), pesos("1000"));
    EXPECT_EQ(movido(id, "Abono", banco), pesos("1000"));
    // Both balances remain whole, although the worksheet showed them as covered: the advance is
    // posted to its own account and applied to no invoice.
    EXPECT_EQ(saldo(f1), pesos("580"));
    EXPECT_EQ(saldo(f2), pesos("1160"));
}

TEST_F(VentanaAnticipo, WithoutASupplierNothingIsWritten) {
    abreAnticipo("1000");
    // Cleared after the header is filled in, because that step selects the supplier and would set
    // it again.
    w->Cheque.IDProveedor = 0;
    escribe(a()->edtImporteAnticipo, QStringLiteral("1000"));
    const qint64 antes = escritos(), previos = anticipos();
    guarda();
    ASSERT_FALSE(dlg->texts().isEmpty());
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("No ha seleccionado al proveedor, verifique"));
    EXPECT_EQ(escritos(), antes);
    EXPECT_EQ(anticipos(), previos);
}

}  // namespace
}  // namespace qv::test
