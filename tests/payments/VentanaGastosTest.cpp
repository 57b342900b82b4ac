// The direct-expense panel of the payment window on the demo firm: a freight
// line of 1,120.00 typed by its total is worked out (4 % of IVA withheld),
// added to the grid and saved as one balanced movement; a refused line stays
// in the capture with its message; an expense CFDI fills the capture.  The
// non-deductible panel: adding a type from its list, the remainder proposed,
// the type required, and the expense saved with its receipt.
#include "accounting/polizas/TfrmAltaRFC.h"
#include "payments/TfrmGastosDirectos.h"
#include "payments/TfrmGastosNoDeducibles.h"
#include "tests/payments/VentanaChequesFixture.h"

#include "platform/ui/Grid.h"
#include "ui_TfrmAltaChequesCFDI.h"
#include "ui_TfrmGastosDirectos.h"
#include "ui_TfrmGastosNoDeducibles.h"

using qv::Currency;

namespace qv::test {
namespace {

class VentanaGastos : public VentanaCheques {
public:
    TfrmGastosDirectos *gastos = nullptr;
    Ui::TfrmGastosDirectos *g() { return gastos->ui.get(); }
    void abreGastos(const char *importe) {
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

// A typed amount that is not a number, in any part of the line, is named
// with the focus at its field, never read as 0 or as the digits it starts
// with: the line is not added and a save then writes nothing.
TEST_F(VentanaGastos, AmountsTypedWithLettersAreRefusedAtTheirField) {
    const struct {
        const char *campo;
        const char *texto;
    } casos[] = {
        {"edtTotal", "12x3"},  {"edtTotal", "2O24"}, {"edtSubtotal", "1a"}, {"edtIVA", "16o"},
        {"edtRetIVA", "4,0x"}, {"edtRetISR", "1O"},  {"edtIEPS", "8a"},     {"edtTotal", "99999999999999999999"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " = " + c.texto);
        abreGastos("1120");
        escribe(g()->edtNumFacGasto, QStringLiteral("F-12"));
        elige(g()->cbxTipoGasto, QStringLiteral("Fletes y acarreos"));
        elige(g()->cbxRFC, rfcMoral());
        auto *campo = gastos->findChild<QLineEdit *>(QString::fromLatin1(c.campo));
        ASSERT_NE(campo, nullptr);
        const QString texto = QString::fromLatin1(c.texto);
        // Twenty digits are a number past what the books hold (922,337,203,685,477.5807).
        const bool soloDigitos = texto.count(QRegularExpression(QStringLiteral("\\d"))) == texto.size();
        const QString aviso = soloDigitos
                                  ? QStringLiteral("El importe %1 está fuera del rango que se admite").arg(texto)
                                  : QStringLiteral("'%1' no es un valor numérico válido.").arg(texto);
        const qint64 antes = escritos();
        dlg->clear();
        escribe(campo, texto);
        g()->btnAgregar->click();
        EXPECT_TRUE(dlg->texts().contains(aviso)) << dlg->texts().join(u'|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), campo);
        EXPECT_TRUE(gastos->Lineas.isEmpty());
        EXPECT_EQ(campo->text(), texto);
        dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
        u()->btnGuardar->click();
        EXPECT_FALSE(dlg->texts().contains(QStringLiteral("Se registró exitosamente el cheque")));
        EXPECT_EQ(escritos(), antes);
        delete w.data();
    }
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

TEST_F(VentanaGastos, EditedPartsMakeTheTotalAndEnterInTheTotalSplitsItAgain) {
    abreGastos("1130");
    elige(g()->cbxTipoGasto, QStringLiteral("Fletes y acarreos"));
    elige(g()->cbxRFC, rfcMoral());
    escribe(g()->edtSubtotal, QStringLiteral("1000"));
    escribe(g()->edtIVA, QStringLiteral("160"));
    escribe(g()->edtRetIVA, QStringLiteral("30"));
    EXPECT_EQ(g()->edtRetIVA->text(), QStringLiteral("30.00"));
    EXPECT_EQ(g()->edtTotal->text(), QStringLiteral("1,130.00"));
    EXPECT_FALSE(gastos->ModificaSubtotal);

    // Confirming a total with Enter splits it by the rules again.
    g()->edtTotal->setFocus();
    escribeComoUsuario(g()->edtTotal, QStringLiteral("1120"));
    QTest::keyClick(g()->edtTotal, Qt::Key_Return);
    emit g()->edtTotal->editingFinished();
    EXPECT_EQ(g()->edtRetIVA->text(), QStringLiteral("40.00"));
    EXPECT_EQ(g()->edtSubtotal->text(), QStringLiteral("1,000.00"));
}

TEST_F(VentanaGastos, TheRFCDialogHandsItsRFCBackToTheCapture) {
    abreGastos("1120");
    const auto dialogo = [this] {
        TfrmAltaRFC *d = nullptr;
        for (QObject *o : gastos->children())
            if (auto *x = dynamic_cast<TfrmAltaRFC *>(o)) d = x;
        return d;
    };
    const auto cierra = [](TfrmAltaRFC *d) {
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // A company registered in the dialog is added to the lists and chosen.
    const int antes = g()->cbxRFC->count();
    g()->btnAltaRFC2->click();
    TfrmAltaRFC *d = dialogo();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Origen, QStringLiteral("Alta Cheques CFDI"));
    EXPECT_EQ(d->findChild<QPushButton *>(QStringLiteral("btnGuardar"))->text(), QStringLiteral("&Aplicar"));
    auto *tipo = d->findChild<QComboBox *>(QStringLiteral("cbxTipoPersona"));
    tipo->setCurrentIndex(tipo->findText(QStringLiteral("Moral")));
    d->cbxTipoPersonaChange();
    d->findChild<QLineEdit *>(QStringLiteral("edtRFCMoral"))->setText(QStringLiteral("QNU010101AB1"));
    d->edtRFCMoralKeyPress();
    d->findChild<QLineEdit *>(QStringLiteral("edtRazonSocial"))->setText(QStringLiteral("QUORVANTA NUEVO"));
    d->findChild<QPushButton *>(QStringLiteral("btnGuardar"))->click();
    cierra(d);
    EXPECT_EQ(g()->cbxRFC->count(), antes + 1);
    EXPECT_EQ(g()->cbxRFC->currentText(), QStringLiteral("QNU010101AB1"));
    EXPECT_EQ(g()->txtRFC->text(), QStringLiteral("RFC Seleccionado: QUORVANTA NUEVO"));
    EXPECT_GT(gastos->LineaCapturada().idRFC, 0);

    // An RFC already listed is chosen where it stands.
    g()->btnAltaRFC2->click();
    d = dialogo();
    ASSERT_NE(d, nullptr);
    d->RFCPropuesto = rfcMoral();
    cierra(d);
    EXPECT_EQ(g()->cbxRFC->count(), antes + 1);
    EXPECT_EQ(g()->cbxRFC->currentText(), rfcMoral());
    EXPECT_GT(gastos->LineaCapturada().idRFC, 0);
}

class VentanaGastosND : public VentanaCheques {
public:
    TfrmGastosNoDeducibles *nd = nullptr;
    Ui::TfrmGastosNoDeducibles *n() { return nd->ui.get(); }
    void abreND(const char *importe) {
        abre();
        encabezado(importe);
        elige(u()->cbxTituloOperacion, QStringLiteral("Gastos"));
        elige(u()->cbxTipoOperacion, QStringLiteral("Gastos No Deducibles"));
        nd = static_cast<TfrmGastosNoDeducibles *>(w->PanelDe(QStringLiteral("Gastos No Deducibles")));
        ASSERT_NE(nd, nullptr);
        ASSERT_TRUE(nd->isVisibleTo(w));
    }
    void guarda() {
        dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
        u()->btnGuardar->click();
    }
};

TEST_F(VentanaGastosND, ATypeIsAddedFromTheListAndABlankNameAddsNothing) {
    abreND("500");
    EXPECT_EQ(n()->edtTotalGastosND->text(), u()->edtImporte->text());
    EXPECT_FALSE(n()->gbxTipoGastoND->isVisibleTo(nd));
    elige(n()->cbxTipoGastoND, QStringLiteral("Agregar"));
    EXPECT_TRUE(n()->gbxTipoGastoND->isVisibleTo(nd));
    const qint64 tipos = uno(QStringLiteral("SELECT COUNT(*) FROM \"tipos gasto nd\""));
    n()->edtTipoGastoND->setText(QStringLiteral("   "));
    n()->btnGuardarTipoGastoND->click();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"tipos gasto nd\"")), tipos);
    n()->edtTipoGastoND->setText(QStringLiteral("Donativos"));
    n()->btnGuardarTipoGastoND->click();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"tipos gasto nd\"")), tipos + 1);
    EXPECT_EQ(n()->cbxTipoGastoND->currentText(), QStringLiteral("Donativos"));
    EXPECT_GT(nd->IDTipoGastoND(), 0);
    EXPECT_FALSE(n()->gbxTipoGastoND->isVisibleTo(nd));
    EXPECT_EQ(dlg->texts(), QStringList());
}

TEST_F(VentanaGastosND, WithoutATypeNothingIsWrittenAndWithOneTheExpenseIsPosted) {
    abreND("500");
    const qint64 antes = escritos();
    guarda();
    ASSERT_FALSE(dlg->texts().isEmpty());
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Debe seleccionar el tipo de Gasto de Gastos No Deducibles. "));
    EXPECT_EQ(escritos(), antes);

    elige(n()->cbxTipoGastoND, QStringLiteral("Multas y recargos"));
    n()->mmoConceptoGND->setPlainText(QStringLiteral("Multa de tránsito"));
    guarda();
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    const int id = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    const int cuenta = w->Cheque.Cuentas.IDSubCtaGastosNoDeducibles;
    EXPECT_EQ(movido(id, "Cargo", cuenta), pesos("500"));
    EXPECT_EQ(movido(id, "Abono", banco), pesos("500"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"gastos detalles\" d JOIN gastos g ON g.idgasto = d.idgasto "
                                 "JOIN \"tipos gasto nd\" t ON t.idtipogastond = d.idtipogastond WHERE g.idcheque = :c "
                                 "AND t.tipogastond = 'Multas y recargos' AND d.descripcion = 'Multa de tránsito' AND "
                                 "d.total = 5000000"),
                  {{"c", id}}),
              1);
}

TEST_F(VentanaGastosND, EnterInTheTypeProposesWhatTheOtherKindsLeave) {
    abreND("800");
    n()->edtTotalGastosND->setText(QStringLiteral("100"));
    w->CalculaSaldoPorAplicar();
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("700.00"));
    n()->cbxTipoGastoND->setFocus();
    QTest::keyClick(n()->cbxTipoGastoND, Qt::Key_Return);
    EXPECT_EQ(n()->edtTotalGastosND->text(), QStringLiteral("800.00"));
    EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));
}

}  // namespace
}  // namespace qv::test
