// The waybill's related CFDI and the replacing invoice of its cancellation:
// the yes/no answer on either page, the look-up of the company's invoices by
// series and number, rows that keep their own relation key, removal, and the
// motive that asks for the replacing invoice.
#include "platform/ui/Grid.h"
#include "tests/freight/VentanaGuiaFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmAltaGuiaV33.h"

namespace {

class RelacionadosGuia : public qv::test::VentanaGuiaFixture {
protected:
    // An electronic customer invoice of a company, stamped with `uuid`.
    void factura(int empresa, const char *serie, int numero, const char *uuid, int idCliente) {
        qv::db::Query q(business(),
                        QStringLiteral("INSERT INTO facturas (idempresa, idcliente, tipofactura, serie, numfactura, "
                                       "numfaccomp, eselectronica, fechafactura, totalpagar, uuid, rfccliente) "
                                       "VALUES (:e, :c, 'Cliente', :s, :n, :f, :el, :d, :t, :u, 'XAXX010101000')"));
        q.bind(QStringLiteral("e"), empresa);
        q.bind(QStringLiteral("c"), idCliente);
        q.bind(QStringLiteral("s"), QString::fromLatin1(serie));
        q.bind(QStringLiteral("n"), numero);
        q.bind(QStringLiteral("f"), QString::fromLatin1(serie) + QString::number(numero));
        q.bind(QStringLiteral("el"), true);
        q.bind(QStringLiteral("d"), QDateTime(QDate(2026, 6, 15), QTime(0, 0)));
        q.bind(QStringLiteral("t"), qv::Currency::fromString(QStringLiteral("1160.00")));
        q.bind(QStringLiteral("u"), QString::fromLatin1(uuid));
        q.exec();
    }
    void busca(QLineEdit *serie, QLineEdit *numero, const char *s, const char *n) {
        serie->setText(QString::fromLatin1(s));
        numero->setText(QString::fromLatin1(n));
        QTest::keyClick(numero, Qt::Key_Return);
    }
    QStringList memo(QPlainTextEdit *m) {
        return m->toPlainText().isEmpty() ? QStringList() : m->toPlainText().split(QLatin1Char('\n'));
    }
    bool tabVisible() { return w->ui->pgcGuia->isTabVisible(w->ui->pgcGuia->indexOf(w->ui->tbsCFDIRel)); }
    static constexpr const char *kUuid = "5FB2822E-396D-4725-8521-CDC4BDD20CCF";
};

// Either page's answer shows or hides the tab, sets the flag ("No" clears
// it) and marks the other page's answer alike.
TEST_F(RelacionadosGuia, AnswerOnEitherPageIsOneAnswer) {
    abre(false, "4.0", true);
    auto *u = w->ui.get();
    const struct {
        QRadioButton *boton, *otra;
        bool si;
    } casos[] = {{u->rbtRelSi, u->rbCFDIRelCPSi, true},
                 {u->rbCFDIRelCPNo, u->rbtRelNo, false},
                 {u->rbCFDIRelCPSi, u->rbtRelSi, true},
                 {u->rbtRelNo, u->rbCFDIRelCPNo, false}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.boton->objectName().toStdString());
        k.boton->click();
        EXPECT_EQ(w->TieneCFDIRel, k.si);
        EXPECT_EQ(tabVisible(), k.si);
        EXPECT_TRUE(k.otra->isChecked());
        if (k.si) {
            EXPECT_EQ(u->pgcGuia->currentWidget(), u->tbsCFDIRel);
        }
    }
}

// Entering the carta porte starts on its goods page; "Siguiente" below its
// pages and on the operator page lead to the related CFDI when asked for,
// else to the certificate.
TEST_F(RelacionadosGuia, CartaPorteNextLeadsToRelatedWhenAsked) {
    abre(false, "4.0", true);
    auto *u = w->ui.get();
    u->PageCP->setCurrentWidget(u->tbsOperador);
    u->pgcGuia->setCurrentWidget(u->tbsCartaPorte);
    EXPECT_EQ(u->PageCP->currentWidget(), u->tbsMercancias);
    EXPECT_TRUE(u->edtTotalDistRec->hasFocus());
    const struct {
        QRadioButton *respuesta;
        QPushButton *siguiente;
        QWidget *pagina;
    } casos[] = {{u->rbtRelNo, u->btnSiguienteCP, u->tbsCSD},
                 {u->rbtRelNo, u->btnSigOperador, u->tbsCSD},
                 {u->rbtRelSi, u->btnSiguienteCP, u->tbsCFDIRel},
                 {u->rbtRelSi, u->btnSigOperador, u->tbsCFDIRel}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.siguiente->objectName().toStdString() + " " + k.respuesta->objectName().toStdString());
        k.respuesta->click();
        u->pgcGuia->setCurrentWidget(u->tbsCartaPorte);
        k.siguiente->click();
        EXPECT_EQ(u->pgcGuia->currentWidget(), k.pagina);
    }
}

// The international data reach the carta porte fields as chosen; national
// transport keeps the way and no direction or country.
TEST_F(RelacionadosGuia, InternationalDataAreKeptAsCaptured) {
    abre(false, "4.0", true);
    auto *u = w->ui.get();
    const auto &l = w->ListasCP;
    u->rbTranspInterSi->click();
    u->cbxEntSalMerc->setCurrentIndex(u->cbxEntSalMerc->findText(QStringLiteral("Salida")));
    u->cbxPaisOriDes->setCurrentIndex(l.cbxCvePaisOriDes.indexOf(QStringLiteral("USA")));
    ASSERT_GE(u->cbxPaisOriDes->currentIndex(), 0);
    w->LeerDatosInternacionales();
    EXPECT_TRUE(w->EsTranspInternac);
    EXPECT_EQ(w->EntSalMerc, QStringLiteral("Salida"));
    EXPECT_EQ(w->CvePaisOrigDest, QStringLiteral("USA"));
    EXPECT_GT(w->IDCatPaisOrigDest, 0);
    EXPECT_GT(w->IDCveTransporte, 0);
    u->rbTranspInterNo->click();
    w->LeerDatosInternacionales();
    EXPECT_FALSE(w->EsTranspInternac);
    EXPECT_EQ(w->EntSalMerc, QString());
    EXPECT_EQ(w->IDCatPaisOrigDest, 0);
    EXPECT_GT(w->IDCveTransporte, 0);
}

// A company invoice found by series and number fills the memo (five lines)
// and is added with the relation type of that moment, twice if asked; the
// same series and number of another company, or an unknown one, finds
// nothing and adds nothing; ticked rows are removed after "Sí".
TEST_F(RelacionadosGuia, LookupAddsRowsThatKeepTheirRelationKey) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    factura(1, "A", 7, kUuid, 0);
    factura(2, "Z", 9, "11111111-2222-3333-4444-555555555555", 0);
    abre(false, "4.0", true);
    auto *u = w->ui.get();
    u->rbtRelSi->click();
    busca(u->edtSerieCFDIRel, u->edtNumFacCFDIRel, "A", "7");
    EXPECT_EQ(memo(u->mmoDatosFac),
              (QStringList{QStringLiteral("Factura: A7"), QStringLiteral("Cliente: XAXX010101000 "),
                           QStringLiteral("Total: 1,160.00"), QStringLiteral("Fecha: 15/06/2026"),
                           QStringLiteral("UUID: ") + QString::fromLatin1(kUuid)}));
    qv::ui::Grid *g = u->grdCFDIRel;
    const auto eligeRelacion = [&](const char *clave) {
        u->cbxTipoRelacion->setCurrentIndex(w->cbxCveTipoRelacion.indexOf(QString::fromLatin1(clave)));
        ASSERT_GE(u->cbxTipoRelacion->currentIndex(), 0) << clave;
    };
    eligeRelacion("04");
    u->btnAgregarCFDIRel->click();
    ASSERT_EQ(g->rowCount(), 2) << "the blank row is filled";
    eligeRelacion("01");
    QTest::keyClick(u->cbxTipoRelacion, Qt::Key_Return);
    ASSERT_EQ(g->rowCount(), 3);
    const auto filas = w->FilasCFDIRel();
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0].CveTipoRelacion, QStringLiteral("04"));
    EXPECT_EQ(filas[1].CveTipoRelacion, QStringLiteral("01"));
    EXPECT_EQ(filas[1].UUIDRel, QString::fromLatin1(kUuid));
    EXPECT_GT(filas[1].IDFacturaRel, 0);

    for (const char *otra : {"9", "99"}) {
        busca(u->edtSerieCFDIRel, u->edtNumFacCFDIRel, otra[1] ? "A" : "Z", otra);
        EXPECT_EQ(memo(u->mmoDatosFac), QStringList()) << otra;
        u->btnAgregarCFDIRel->click();
        EXPECT_EQ(g->rowCount(), 3) << otra;
    }
    busca(u->edtSerieCFDIRel, u->edtNumFacCFDIRel, "A", "7x");
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'7x' no es un valor entero válido"));

    g->setChecked(0, 1, true);
    dlg->answer(qv::ui::Answer::No);
    u->btnQuitarCFDIRel->click();
    EXPECT_EQ(g->rowCount(), 3);
    dlg->answer(qv::ui::Answer::Yes);
    u->btnQuitarCFDIRel->click();
    ASSERT_EQ(w->FilasCFDIRel().size(), 1);
    EXPECT_EQ(w->FilasCFDIRel()[0].CveTipoRelacion, QStringLiteral("01"));
    g->setChecked(0, 1, true);
    dlg->answer(qv::ui::Answer::Yes);
    u->btnQuitarCFDIRel->click();
    EXPECT_EQ(g->rowCount(), 2) << "one blank row stays";
    EXPECT_TRUE(w->FilasCFDIRel().isEmpty());
}

// Only motive "01" asks for the replacing invoice, whose memo has six lines;
// another customer's invoice warns and stays chosen.
TEST_F(RelacionadosGuia, MotiveOneAsksForTheReplacingInvoice) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    factura(1, "A", 7, kUuid, 2);
    abre(true, "4.0", true);
    auto *u = w->ui.get();
    ASSERT_GT(u->cbxMotivoCancel->count(), 1);
    const struct {
        const char *motivo;
        bool grupo;
    } casos[] = {{"02", false}, {"01", true}, {"03", false}};
    for (const auto &k : casos) {
        u->cbxMotivoCancel->setCurrentIndex(w->cbxCveMotivoCancel.indexOf(QString::fromLatin1(k.motivo)));
        EXPECT_EQ(w->CveMotivoCancelacion, QString::fromLatin1(k.motivo));
        EXPECT_EQ(!u->gbxDatosFacCFDISus->isHidden(), k.grupo) << k.motivo;
    }
    w->IDCliente = 1;
    dlg->clear();
    busca(u->edtSerieCFDISus, u->edtNumFacCFDISus, "A", "7");
    EXPECT_EQ(
        dlg->texts(),
        QStringList{QStringLiteral("El cliente de la factura que se va a reemplazar y la nueva debe ser el mismo")});
    EXPECT_EQ(w->FacturaSustitucion.uuid, QString::fromLatin1(kUuid));
    const QStringList m = memo(u->mmoDatosFacSus);
    ASSERT_EQ(m.size(), 6);
    EXPECT_EQ(m[5], QStringLiteral("Estatus: Activo"));
}

}  // namespace
