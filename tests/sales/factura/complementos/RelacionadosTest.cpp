// Related CFDIs on the invoice window of the demo firm: an invoice saved by
// the window is found by series and number, added with the relation type of
// the moment, added twice, removed; an unknown number finds nothing; another
// customer's invoice warns; and the replacement lookup of a cancellation.
#include "ComplementosFixture.h"
#include "ui_TfrmAltaFacElecV33.h"

#include "platform/money/AmountText.h"

using namespace complementos;

namespace {

class Relacionados : public ComplementosTest {
protected:
    void SetUp() override {
        ComplementosTest::SetUp();
        if (IsSkipped()) return;
        // One invoice of customer 2 saved by the window, with a UUID given here.
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
        ASSERT_NE(abre("40"), nullptr);
        cliente();
        linea();
        u->btnGuardar->click();
        idGuardada = ultimaFactura();
        ASSERT_GT(idGuardada, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
        func->AltaFacturaTimbrado(idGuardada, 0, 0, QStringLiteral("4.0"), Uuid, QStringLiteral("2026-06-15T10:00:00"),
                                  QStringLiteral("s"), QStringLiteral("30001000000500003416"), QStringLiteral("s"));
        qv::db::Query q(firm(), QStringLiteral("SELECT serie, numfactura FROM facturas WHERE idfactura = :f"));
        q.bind(QStringLiteral("f"), idGuardada);
        q.open();
        serie = q.field(QStringLiteral("serie")).asString().trimmed();
        numero = q.field(QStringLiteral("numfactura")).asInteger();
        dlg->clear();
        u->rbCFDIRelSi->click();
        ASSERT_TRUE(u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(u->tbsCFDIRel)));
    }
    void busca(const QString &s, const QString &n) {
        u->edtSerieCFDIRel->setText(s);
        u->edtNumFacCFDIRel->setText(n);
        QTest::keyClick(u->edtNumFacCFDIRel, Qt::Key_Return);
    }
    void relacion(const char *clave) { elige(u->cbxTipoRelacion, clave); }

    static inline const QString Uuid = QStringLiteral("5FB2822E-396D-4725-8521-CDC4BDD20CCF");
    int idGuardada = 0, numero = 0;
    QString serie;
};

TEST_F(Relacionados, LookupFillsTheMemoAndAddKeepsEachRowsRelationType) {
    busca(serie, QString::number(numero));
    const QStringList memo = u->mmoDatosFac->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(memo.size(), 6);
    // The folio the invoice was stored with (its series and number).
    qv::db::Query folio(firm(), QStringLiteral("SELECT numfaccomp FROM facturas WHERE idfactura = :f"));
    folio.bind(QStringLiteral("f"), idGuardada);
    folio.open();
    EXPECT_EQ(memo[0], QStringLiteral("Factura: ") + folio.field(QStringLiteral("numfaccomp")).asString().trimmed());
    EXPECT_TRUE(memo[1].startsWith(QStringLiteral("Cliente: ")));
    EXPECT_EQ(memo[2], QStringLiteral("Total: 1,160.00"));
    EXPECT_EQ(memo[3], QStringLiteral("Fecha: 15/06/2026"));
    EXPECT_EQ(memo[4], QStringLiteral("UUID: ") + Uuid);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();

    qv::ui::Grid *g = u->grdCFDIRel;
    ASSERT_EQ(g->rowCount(), 2);
    relacion("04");
    u->btnAgregarRel->click();
    ASSERT_EQ(g->rowCount(), 2) << "the blank row is filled";
    EXPECT_EQ(g->cell(2, 1), Uuid);
    EXPECT_EQ(g->cell(5, 1), QStringLiteral("1,160.00"));
    EXPECT_EQ(g->cell(7, 1), QString::number(idGuardada));
    EXPECT_EQ(g->cell(8, 1), QStringLiteral("04"));
    EXPECT_TRUE(g->isColHidden(7));
    EXPECT_TRUE(g->isColHidden(8));
    relacion("01");
    QTest::keyClick(u->cbxTipoRelacion, Qt::Key_Return);
    ASSERT_EQ(g->rowCount(), 3) << "the same invoice again";
    EXPECT_EQ(g->cell(8, 2), QStringLiteral("01"));
    EXPECT_EQ(g->cell(8, 1), QStringLiteral("04"));
    EXPECT_FALSE(g->isChecked(0, 2));

    // Removing asks; any answer but Yes keeps the rows.
    g->setChecked(0, 1, true);
    dlg->answer(qv::ui::Answer::No);
    u->btnQuitarRel->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se eliminarán las líneas seleccionadas, ¿Desea continuar?"));
    EXPECT_EQ(dlg->shown().last().caption, QStringLiteral("Confirmación"));
    EXPECT_EQ(g->rowCount(), 3);
    dlg->answer(qv::ui::Answer::Yes);
    u->btnQuitarRel->click();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(8, 1), QStringLiteral("01"));
    g->setChecked(0, 1, true);
    dlg->answer(qv::ui::Answer::Yes);
    u->btnQuitarRel->click();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(g->hasCheckBox(0, 1));
    EXPECT_FALSE(g->isChecked(0, 1));
    EXPECT_TRUE(g->rowTexts(1).join(QString()).trimmed().isEmpty());
}

TEST_F(Relacionados, UnknownNumberFindsNothingAndAddsNothing) {
    busca(serie, QString::number(numero));
    busca(serie, QStringLiteral("987654"));
    EXPECT_TRUE(u->mmoDatosFac->toPlainText().isEmpty());
    EXPECT_TRUE(dlg->texts().isEmpty());
    u->btnAgregarRel->click();
    EXPECT_TRUE(u->grdCFDIRel->rowTexts(1).join(QString()).trimmed().isEmpty());
    // A number that is not a whole number stops the lookup; nothing changes.
    busca(serie, QString::number(numero));
    dlg->clear();
    busca(serie, QStringLiteral("12a"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'12a' no es un valor entero válido.")});
    // The invoice found before is still the one added.
    EXPECT_TRUE(u->mmoDatosFac->toPlainText().contains(QStringLiteral("UUID: ") + Uuid));
    relacion("04");
    u->btnAgregarRel->click();
    EXPECT_EQ(u->grdCFDIRel->cell(7, 1), QString::number(idGuardada));
}

// The same series and number in another company of the firm is not this
// company's invoice: neither lookup finds it.
TEST_F(Relacionados, AnotherCompanysInvoiceIsNeverFound) {
    sqlFirm(QStringLiteral("UPDATE facturas SET idempresa = idempresa + 1 WHERE idfactura = %1").arg(idGuardada));
    busca(serie, QString::number(numero));
    EXPECT_TRUE(u->mmoDatosFac->toPlainText().isEmpty());
    u->btnAgregarRel->click();
    EXPECT_TRUE(u->grdCFDIRel->rowTexts(1).join(QString()).trimmed().isEmpty());
    u->edtSerieSust->setText(serie);
    u->edtNumFacturaSust->setText(QString::number(numero));
    u->btnSelFacSus->click();
    EXPECT_TRUE(u->mmoMotivoCancel->toPlainText().isEmpty());
}

TEST_F(Relacionados, AnotherCustomersInvoiceOnlyWarns) {
    // The saved invoice becomes another customer's.
    sqlFirm(QStringLiteral("UPDATE facturas SET idcliente = (SELECT MIN(idcliente) FROM clientes WHERE idcliente <> "
                           "facturas.idcliente) WHERE idfactura = %1")
                .arg(idGuardada));
    busca(serie, QString::number(numero));
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("El cliente de la factura que se va a reemplazar y la nueva debe ser el mismo")});
    // It is still found and offered.
    EXPECT_TRUE(u->mmoDatosFac->toPlainText().contains(QStringLiteral("UUID: ") + Uuid));
    relacion("04");
    u->btnAgregarRel->click();
    EXPECT_EQ(u->grdCFDIRel->cell(7, 1), QString::number(idGuardada));
}

TEST_F(Relacionados, NextAsksWhenThereIsNothingRelated) {
    u->pgcFactura->setCurrentWidget(u->tbsCFDIRel);
    dlg->answer(qv::ui::Answer::No);
    u->btnSiguienteCFDIRel->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No hay CFDIs relacionados, ¿Desea continuar?"));
    EXPECT_EQ(u->pgcFactura->currentWidget(), u->tbsCFDIRel);
    dlg->answer(qv::ui::Answer::Yes);
    u->btnSiguienteCFDIRel->click();
    EXPECT_EQ(u->pgcFactura->currentWidget(), u->tbsDocElec);
    // A complete list moves on without asking.
    u->pgcFactura->setCurrentWidget(u->tbsCFDIRel);
    relacion("04");
    busca(serie, QString::number(numero));
    u->btnAgregarRel->click();
    dlg->clear();
    u->btnSiguienteCFDIRel->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(u->pgcFactura->currentWidget(), u->tbsDocElec);
    u->btnAnteriorCFDIRel->click();
    EXPECT_EQ(u->pgcFactura->currentWidget(), u->tbsDetFac);
}

TEST_F(Relacionados, OnlyReasonZeroOneLooksUpTheReplacement) {
    // The reasons are offered where an invoice is cancelled: the consult window.
    delete frmAltaFacElecV33;
    frmMenuPublico->ItemClick(QStringLiteral("mniConsultaCFDV40"));
    w = frmAltaFacElecV33;
    ASSERT_NE(w, nullptr);
    u = w->ui.get();
    elige(u->cbxMotivoCancel, "01");
    EXPECT_FALSE(u->btnSelFacSus->isHidden());
    EXPECT_FALSE(u->edtSerieSust->isHidden());
    u->edtSerieSust->setText(serie);
    u->edtNumFacturaSust->setText(QString::number(numero));
    QTest::keyClick(u->edtNumFacturaSust, Qt::Key_Return);
    EXPECT_TRUE(u->mmoMotivoCancel->toPlainText().contains(QStringLiteral("UUID: ") + Uuid));
    elige(u->cbxMotivoCancel, "02");
    EXPECT_TRUE(u->btnSelFacSus->isHidden());
    EXPECT_TRUE(u->edtSerieSust->isHidden());
}

}  // namespace
