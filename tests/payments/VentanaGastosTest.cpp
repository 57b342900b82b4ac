// The direct-expense panel of the payment window on the demo firm: a freight
// line of 1,120.00 typed by its total is worked out (4 % of IVA withheld),
// added to the grid and saved as one balanced movement; a refused line stays
// in the capture with its message; an expense CFDI fills the capture.
#include "payments/TfrmGastosDirectos.h"
#include "tests/payments/VentanaChequesFixture.h"

#include "platform/ui/Grid.h"
#include "ui_TfrmAltaChequesCFDI.h"
#include "ui_TfrmGastosDirectos.h"

using qv::Currency;

namespace qv::test {
namespace {

class VentanaGastos : public VentanaCheques {
public:
    TfrmGastosDirectos *gastos = nullptr;
    Ui::TfrmGastosDirectos *g() { return gastos->ui.get(); }
    void abreGastos(const char *importe) {
        // The demo chart offers no expense account to this window yet: the
        // administrative expenses and their freight subaccount are offered.
        exec(QStringLiteral("UPDATE \"cuentas contables filtro\" SET filtropolizascheque = 1 WHERE idcuentacontable "
                            "IN (:m, :s)"),
             {{"m", f().IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"))},
              {"s", int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                           "idempresa = 1 AND numcuentacontable = '601.5'")))}});
        abre();
        encabezado(importe);
        elige(u()->cbxTituloOperacion, QStringLiteral("Gastos"));
        elige(u()->cbxTipoOperacion, QStringLiteral("Gastos directos"));
        gastos = static_cast<TfrmGastosDirectos *>(w->PanelDe(QStringLiteral("Gastos directos")));
        ASSERT_NE(gastos, nullptr);
        ASSERT_TRUE(gastos->isVisibleTo(w));
        elige(g()->cbxTipoCtasGastos, QStringLiteral("GASTOS ADMINISTRATIVOS"));
    }
    QString rfcMoral() {
        qv::db::Query q(business(), QStringLiteral("SELECT MIN(rfc) AS r FROM rfc WHERE tipopersona = 'Moral'"));
        q.open();
        return q.field(QStringLiteral("r")).asString().trimmed();
    }
};

TEST_F(VentanaGastos, AFreightLineTypedByItsTotalIsAddedAndSavedBalanced) {
    abreGastos("1120");
    escribe(g()->edtNumFacGasto, QStringLiteral("F-12"));
    elige(g()->cbxTipoGasto, QStringLiteral("Fletes y acarreos"));
    elige(g()->cbxRFC, rfcMoral());
    escribe(g()->edtTotal, QStringLiteral("1120"));
    g()->btnAgregar->click();
    ASSERT_EQ(dlg->texts(), QStringList());
    ASSERT_EQ(gastos->Lineas.size(), 1);
    qv::ui::Grid *grid = g()->grdGastos;
    EXPECT_EQ(grid->rowTexts(1).mid(1, 16),
              (QStringList{QStringLiteral("C"), QStringLiteral("F-12"), QStringLiteral("Fletes y acarreos"),
                           QStringLiteral("Sí"), QStringLiteral("16"), QStringLiteral("Moral"), rfcMoral(),
                           QStringLiteral("1,000.00"), QStringLiteral("160.00"), QStringLiteral("4"),
                           QStringLiteral("40.00"), QString(), QStringLiteral("0.00"), QString(),
                           QStringLiteral("0.00"), QStringLiteral("1,120.00")}));
    EXPECT_TRUE(g()->edtTotal->text().isEmpty());
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));

    dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
    u()->btnGuardar->click();
    ASSERT_FALSE(dlg->texts().isEmpty());
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    const int id = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    const int fletes = f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR")),
                                                 QStringLiteral("Retenciones IVA 4% Fletes"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documentoref = 'CH' AND iddocumentoref = "
                                 ":c AND idcuentacontable = :k AND tipomovimiento = 'Abono'"),
                  {{"c", id}, {"k", fletes}}),
              1);
}

TEST_F(VentanaGastos, ARefusedLineStaysInTheCaptureWithItsMessage) {
    abreGastos("1120");
    escribe(g()->edtTotal, QStringLiteral("1120"));
    g()->btnAgregar->click();
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_TRUE(dlg->texts().first().contains(QStringLiteral("Seleccione correctamente el tipo de gasto. ")));
    EXPECT_TRUE(gastos->Lineas.isEmpty());
    EXPECT_FALSE(g()->edtTotal->text().isEmpty());
}

TEST_F(VentanaGastos, AnExpenseCFDIFillsTheCaptureAndAnotherCompanysIsRefused) {
    abreGastos("2010.01");
    dbm().RFCEmpresa = QStringLiteral("DIM8701081LA");
    gastos->ElegirXML = [] { return QStringLiteral(QV_SAT_DIR "/samples/cfdiutils_cfdi33-real.xml"); };
    g()->btnSelCFDI->click();
    EXPECT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(g()->edtUUID->text(), QStringLiteral("CEE4BE01-ADFA-4DEB-8421-ADD60F0BEDAC"));
    EXPECT_EQ(g()->edtNumFacGasto->text(), QStringLiteral("H11541"));
    EXPECT_EQ(g()->edtTotal->text(), QStringLiteral("2,010.01"));
    gastos->ElegirXML = [] { return QStringLiteral(QV_SAT_DIR "/samples/cfdiutils_cfdi40-real.xml"); };
    g()->btnSelCFDI->click();
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_TRUE(dlg->texts().first().startsWith(QStringLiteral("Este documento no pertenece a esta empresa")));
    EXPECT_TRUE(g()->edtUUID->text().isEmpty());
    EXPECT_TRUE(g()->edtTotal->text().isEmpty());
}

}  // namespace
}  // namespace qv::test
