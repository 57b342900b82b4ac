// The transport-figure dialogs over the waybill and the invoice: the search
// by name or RFC, the registration with its checks and its numbering, and the
// operator each hands back; the waybill's operator by number.
#include "freight/TfrmAltaFiguraTransporte.h"
#include "freight/TfrmBusquedaFigura.h"
#include "tests/freight/VentanaGuiaFixture.h"
#include "ui_TfrmAltaFiguraTransporte.h"
#include "ui_TfrmAltaGuiaV33.h"
#include "ui_TfrmBusquedaFigura.h"

namespace {

// Each test opens the waybill window or the registration dialog, works it with clicks, keys and
// widget values, and then reads the result from the waybill's fields or from the table "figuras
// transporte". The demo data already holds operator number 1, so the first free number is 2, and
// the figures a test adds itself start from there.
class FiguraGuia : public qv::test::VentanaGuiaFixture {
protected:
    // The waybill with carta porte, on its operator page.
    void abreGuia() {
        abre(false, "4.0", true);
        w->ui->pgcGuia->setCurrentWidget(w->ui->tbsCartaPorte);
        w->ui->PageCP->setCurrentWidget(w->ui->tbsOperador);
    }
    // Stands for a user's choice in a combo box. setCurrentIndex alone does not emit Qt's
    // activated signal, which is kept for user interaction, so it is emitted by hand afterwards,
    // with the row already current. The ASSERT on an unknown text leaves only this helper: the
    // test that called it goes on.
    void eligeEn(QComboBox *c, const QString &texto) {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // Writes an operator straight through func, without any dialog, and returns what
    // AltaFiguraTransporte answers: the callers take a value above 0 as success and print
    // MensajeError otherwise. The number is the caller's, so no next number is proposed here.
    int figura(int numero, const char *rfc, const char *nombre) {
        Tfunc::FiguraTransporte f;
        f.idCatCPFiguraTransporte = idDe("catcp figuratransporte", "idcacpfiguratransporte", "clavefiguratrans", "01");
        f.numFigura = numero;
        f.rfcFigura = QString::fromLatin1(rfc);
        f.nombreFigura = QString::fromUtf8(nombre);
        f.numLicencia = QStringLiteral("LIC-123456");
        return func->AltaFiguraTransporte(f);
    }
    // RFC, two spaces and name, the way the waybill shows an operator in edtOperador. The accents
    // make it UTF-8 text, so it is read with fromUtf8; fromLatin1 would turn each accented letter
    // into two.
    static constexpr const char *kDemo = "MALJ800101QW3  Martínez López Juan";
};

// Choosing by name shows the figure and, on "Aplicar", the waybill gets it
// with its address; closing the search with nothing chosen empties it.
TEST_F(FiguraGuia, SearchHandsTheChosenOperatorBackToTheWaybill) {
    abreGuia();
    auto *u = w->ui.get();
    QTest::mouseClick(u->btnBusqOperador, Qt::LeftButton);
    ASSERT_TRUE(frmBusquedaFigura);
    auto *b = frmBusquedaFigura->ui.get();
    EXPECT_EQ(frmBusquedaFigura->Origen, QStringLiteral("Alta Guia V33"));
    EXPECT_EQ(frmBusquedaFigura->windowTitle(), QStringLiteral("EMPRESA DEMO  -  BÚSQUEDA DE OPERADORES "));
    EXPECT_EQ(b->cbxTipoFigura->currentText(), QStringLiteral("Operador"));
    EXPECT_FALSE(b->cbxTipoFigura->isEnabled());
    EXPECT_EQ(b->cbxNomFigura->currentIndex(), -1);
    eligeEn(b->cbxNomFigura, QStringLiteral("Martínez López Juan"));
    EXPECT_EQ(b->cbxRFCFigura->currentText(), QStringLiteral("MALJ800101QW3"));
    EXPECT_EQ(b->edtNumFigura->text(), QStringLiteral("1"));
    EXPECT_EQ(b->edtColonia->text(), QStringLiteral("Monterrey Centro"));
    EXPECT_EQ(b->edtCodigoPostal->text(), QStringLiteral("64000"));
    QTest::mouseClick(b->btnAplicar, Qt::LeftButton);
    // The closed dialog is destroyed through a posted DeferredDelete event, and no event loop runs
    // here to deliver it. Sending it by hand is what makes the global pointer null and lets the
    // later click open a fresh search.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmBusquedaFigura);
    EXPECT_EQ(u->edtOperador->text(), QString::fromUtf8(kDemo));
    EXPECT_EQ(u->edtNumOperador->text(), QStringLiteral("1"));
    EXPECT_EQ(u->edtNumLicenciaOp->text(), QStringLiteral("LFD0012345"));
    EXPECT_TRUE(u->mmoDomOperador->toPlainText().startsWith(
        QStringLiteral("Av. Constitución # 1200, COL. Monterrey Centro Monterrey Monterrey, Nuevo León C.P. 64000")))
        << u->mmoDomOperador->toPlainText().toStdString();
    EXPECT_GT(w->IDOperador, 0);
    EXPECT_EQ(w->Operador.cveEstado, QStringLiteral("NLE"));

    QTest::mouseClick(u->btnBusqOperador, Qt::LeftButton);
    ASSERT_TRUE(frmBusquedaFigura);
    frmBusquedaFigura->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The id that the first search set above 0 is back to 0: closing without "Aplicar" reaches the
    // waybill as no operator, not as a cancelled change.
    EXPECT_EQ(w->IDOperador, 0);
    EXPECT_EQ(u->edtOperador->text(), QString());
    EXPECT_EQ(dlg->texts(), QStringList());
}

// The name and RFC lists are sorted apart and still name the same figure.
TEST_F(FiguraGuia, NameAndRfcListsStayBoundToTheirFigure) {
    // The two figures are picked so that the lists run differently: by name Ana, Beto, Martínez;
    // by RFC CACB (Beto), MALJ (Martínez), ZAZA (Ana). A row number carried from one list to the
    // other would therefore name another figure. They are registered before the search opens, so
    // that its lists hold them.
    ASSERT_GT(figura(2, "ZAZA800101AB1", "Ana Alvarez"), 0) << func->MensajeError.toStdString();
    ASSERT_GT(figura(3, "CACB800101AB2", "Beto Barrera"), 0) << func->MensajeError.toStdString();
    abreGuia();
    QTest::mouseClick(w->ui->btnBusqOperador, Qt::LeftButton);
    ASSERT_TRUE(frmBusquedaFigura);
    auto *b = frmBusquedaFigura->ui.get();
    EXPECT_EQ(b->cbxNomFigura->itemText(0), QStringLiteral("Ana Alvarez"));
    EXPECT_EQ(b->cbxRFCFigura->itemText(0), QStringLiteral("CACB800101AB2"));
    eligeEn(b->cbxNomFigura, QStringLiteral("Beto Barrera"));
    EXPECT_EQ(b->cbxRFCFigura->currentText(), QStringLiteral("CACB800101AB2"));
    eligeEn(b->cbxRFCFigura, QStringLiteral("ZAZA800101AB1"));
    EXPECT_EQ(b->cbxNomFigura->currentText(), QStringLiteral("Ana Alvarez"));
    EXPECT_EQ(b->edtNumFigura->text(), QStringLiteral("2"));
    QTest::mouseClick(b->btnAplicar, Qt::LeftButton);
    EXPECT_EQ(w->ui->edtOperador->text(), QStringLiteral("ZAZA800101AB1  Ana Alvarez"));
}

// The registration's checks, one sentence per problem, nothing written.
TEST_F(FiguraGuia, RegistrationChecksTellEveryProblem) {
    abreGuia();
    QTest::mouseClick(w->ui->btnAltaOperador, Qt::LeftButton);
    ASSERT_TRUE(frmAltaFiguraTransporte);
    auto *a = frmAltaFiguraTransporte->ui.get();
    EXPECT_EQ(a->lblTitulo->text(), QStringLiteral("ALTA DE OPERADORES"));
    EXPECT_EQ(a->edtNumFigura->text(), QStringLiteral("2"));
    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM \"figuras transporte\""));
    // The values sit just outside or on the limits: an RFC of 11 and one of 14 characters where 12
    // or 13 are wanted, a licence of 5 refused and one of 6 accepted, a NumRegIdTrib of 5 refused.
    // An empty NumRegIdTrib draws no message, while an empty RFC draws two, for being absent and
    // for its length. estado stands for the state and the country together.
    const struct {
        const char *rfc, *licencia, *cp, *trib;
        bool estado;
        const char *mensaje;
    } casos[] = {
        {"", "", "", "", false,
         " Debe capturar el rfc.  Debe capturar correctamente el rfc, debe ser de 12 o 13 caracteres.  Debe capturar "
         "el número de licencia.  Debe capturar correctamente la licencia, debe tener al menos 6 caracteres.  Debe "
         "seleccionar el estado.  Debe seleccionar el país.  Debe capturar el código postal.  Debe capturar "
         "correctamente el código postal. "},
        {"ABCD8001011", "LIC12", "64000", "", true,
         " Debe capturar correctamente el rfc, debe ser de 12 o 13 caracteres.  Debe capturar correctamente la "
         "licencia, debe tener al menos 6 caracteres. "},
        {"ABCD800101AB12", "LIC123", "64000", "12345", true,
         " Debe capturar correctamente el rfc, debe ser de 12 o 13 caracteres.  Debe capturar correctamente el "
         "NumRegIdTrib, con mínimo de 6 caracteres. "},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.mensaje);
        a->edtRFC->setText(QString::fromLatin1(k.rfc));
        a->edtNumLicencia->setText(QString::fromLatin1(k.licencia));
        a->edtCodigoPostal->setText(QString::fromLatin1(k.cp));
        a->edtNumRegIdTrib->setText(QString::fromLatin1(k.trib));
        a->edtNombre->setText(QStringLiteral("Nuevo Operador"));
        // cbxCveEstado and cbxCvePais hold the keys in the same order as the rows of their combo
        // boxes, so the position of a key is the row to choose; -1 leaves nothing chosen.
        a->cbxEstado->setCurrentIndex(k.estado ? frmAltaFiguraTransporte->cbxCveEstado.indexOf(QStringLiteral("NLE"))
                                               : -1);
        a->cbxPais->setCurrentIndex(k.estado ? frmAltaFiguraTransporte->cbxCvePais.indexOf(QStringLiteral("MEX")) : -1);
        // Messages pile up in dlg, so it is emptied just before the click; the check after it then
        // also proves that all the problems come in one message.
        dlg->clear();
        QTest::mouseClick(a->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
    }
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"figuras transporte\"")), antes);
    delete frmAltaFiguraTransporte;
}

// A new operator is registered through the postcode cascade, numbered after
// the last one, and handed back to the waybill as the dialog closes; a
// number typed and Enter loads that figure, a free one proposes the next.
TEST_F(FiguraGuia, RegisteredOperatorIsHandedBackAndNumbersLoadOrPropose) {
    abreGuia();
    QTest::mouseClick(w->ui->btnAltaOperador, Qt::LeftButton);
    ASSERT_TRUE(frmAltaFiguraTransporte);
    QPointer<TfrmAltaFiguraTransporte> d = frmAltaFiguraTransporte;
    auto *a = d->ui.get();
    // Number 1 exists: loaded for change; 99 does not: the next is proposed.
    escribe(a->edtNumFigura, QStringLiteral("1"));
    QTest::keyClick(a->edtNumFigura, Qt::Key_Return);
    EXPECT_EQ(a->btnGuardar->text(), QStringLiteral("Modificar"));
    EXPECT_EQ(a->edtRFC->text(), QStringLiteral("MALJ800101QW3"));
    EXPECT_TRUE(a->cbxEstado->currentText().toUpper().endsWith(QStringLiteral("NUEVO LEÓN")))
        << a->cbxEstado->currentText().toStdString();
    // With 99 free, the typed number is dropped for the one after the last, 1 + 1 = 2, the RFC
    // loaded from figure 1 is emptied, and the button goes from "Modificar" back to "Guardar".
    escribe(a->edtNumFigura, QStringLiteral("99"));
    QTest::keyClick(a->edtNumFigura, Qt::Key_Return);
    EXPECT_EQ(a->edtNumFigura->text(), QStringLiteral("2"));
    EXPECT_EQ(a->btnGuardar->text(), QStringLiteral("Guardar"));
    EXPECT_EQ(a->edtRFC->text(), QString());

    escribe(a->edtRFC, QStringLiteral("GOPE900202HX1"));
    a->edtNombre->setText(QStringLiteral("Pedro Gómez"));
    escribe(a->edtNumLicencia, QStringLiteral("LIC-778899"));
    escribe(a->edtCalle, QStringLiteral("Vallarta"));
    // Return in the postcode fills the list of colonias, so Lafayette can be chosen only
    // afterwards. The ASSERT stops the test when it is not there, since findText would give -1 and
    // choose nothing.
    escribe(a->edtCodigoPostal, QStringLiteral("44160"));
    QTest::keyClick(a->edtCodigoPostal, Qt::Key_Return);
    ASSERT_GE(a->cbxColonia->findText(QStringLiteral("Lafayette")), 0);
    a->cbxColonia->setCurrentIndex(a->cbxColonia->findText(QStringLiteral("Lafayette")));
    a->cbxEstado->setCurrentIndex(d->cbxCveEstado.indexOf(QStringLiteral("JAL")));
    a->cbxEstado->setFocus();
    QTest::keyClick(a->cbxEstado, Qt::Key_Return);
    a->cbxMunicipio->setCurrentIndex(d->cbxCveMunicipio.indexOf(QStringLiteral("039")));
    a->cbxPais->setCurrentIndex(d->cbxCvePais.indexOf(QStringLiteral("MEX")));
    QTest::mouseClick(a->btnGuardar, Qt::LeftButton);
    // dlg has not been emptied in this test, so this covers every step so far. A save for the
    // waybill gives no message at all, unlike one from a registration opened on its own, which
    // confirms it.
    ASSERT_EQ(dlg->texts(), QStringList());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d);
    EXPECT_EQ(w->ui->edtOperador->text(), QStringLiteral("GOPE900202HX1  Pedro Gómez"));
    EXPECT_EQ(w->ui->edtNumOperador->text(), QStringLiteral("2"));
    EXPECT_TRUE(w->ui->mmoDomOperador->toPlainText().contains(QStringLiteral("COL. Lafayette")))
        << w->ui->mmoDomOperador->toPlainText().toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT numfigura FROM \"figuras transporte\" WHERE rfcfigura = 'GOPE900202HX1'")), 2);

    // "Modificar" opens it over the operator shown; closing without saving
    // keeps the waybill's operator.
    QTest::mouseClick(w->ui->btnModOperador, Qt::LeftButton);
    ASSERT_TRUE(frmAltaFiguraTransporte);
    EXPECT_EQ(frmAltaFiguraTransporte->IDFiguraTransporte, w->IDOperador);
    EXPECT_EQ(frmAltaFiguraTransporte->ui->edtRFC->text(), QStringLiteral("GOPE900202HX1"));
    // Closing here is not handed back as an empty operator, as it is from the search dialog.
    frmAltaFiguraTransporte->close();
    EXPECT_EQ(w->ui->edtOperador->text(), QStringLiteral("GOPE900202HX1  Pedro Gómez"));
}

// Two clerks open the registration at once and both are shown the same next
// number: both figures are saved, the second with the next free number, and
// only the second clerk is told.
TEST_F(FiguraGuia, TwoRegistrationsShowingTheSameNumberBothSave) {
    const auto abreAlta = [this] {
        auto *a = new TfrmAltaFiguraTransporte(menu.get());
        a->TipoFigura = QStringLiteral("Operador");
        a->show();
        return a;
    };
    QPointer<TfrmAltaFiguraTransporte> primera = abreAlta(), segunda = abreAlta();
    ASSERT_EQ(primera->ui->edtNumFigura->text(), QStringLiteral("2"));
    ASSERT_EQ(segunda->ui->edtNumFigura->text(), QStringLiteral("2"));
    const auto guarda = [this](TfrmAltaFiguraTransporte *d, const char *rfc) {
        auto *a = d->ui.get();
        a->edtRFC->setText(QString::fromLatin1(rfc));
        a->edtNombre->setText(QString::fromLatin1(rfc));
        a->edtNumLicencia->setText(QStringLiteral("LIC-445566"));
        a->edtCodigoPostal->setText(QStringLiteral("64000"));
        a->cbxEstado->setCurrentIndex(d->cbxCveEstado.indexOf(QStringLiteral("NLE")));
        a->cbxPais->setCurrentIndex(d->cbxCvePais.indexOf(QStringLiteral("MEX")));
        dlg->clear();
        QTest::mouseClick(a->btnGuardar, Qt::LeftButton);
        return dlg->texts();
    };
    const QString registrada = QStringLiteral("Se registró correctamente la figura transporte");
    EXPECT_EQ(guarda(primera, "PRIM800101AA1"), QStringList{registrada});
    // The second window still shows 2, which the first has taken, so the save moves it to 3 and
    // says so before the usual confirmation. The order of the two messages is part of the check.
    EXPECT_EQ(guarda(segunda, "SEGU800101AA2"),
              (QStringList{QStringLiteral("El número 2 ya estaba ocupado: la figura se guardó con el número 3."),
                           registrada}));
    const auto numeroDe = [this](const char *rfc) {
        return uno(QStringLiteral("SELECT numfigura FROM \"figuras transporte\" WHERE rfcfigura = :r"),
                   {{"r", QString::fromLatin1(rfc)}});
    };
    EXPECT_EQ(numeroDe("PRIM800101AA1"), 2);
    EXPECT_EQ(numeroDe("SEGU800101AA2"), 3);
    // Each window then proposes the next free number.
    EXPECT_EQ(segunda->ui->edtNumFigura->text(), QStringLiteral("4"));
    // Saved from here, the windows stay open for another figure, so they are destroyed by hand;
    // deleting through a QPointer that had already turned null would do nothing.
    delete primera.data();
    delete segunda.data();
}

// The operator typed by number; a number that is not an operator changes nothing.
TEST_F(FiguraGuia, OperatorByNumber) {
    abreGuia();
    auto *u = w->ui.get();
    escribe(u->edtNumOperador, QStringLiteral("1"));
    QTest::keyClick(u->edtNumOperador, Qt::Key_Return);
    EXPECT_EQ(u->edtOperador->text(), QString::fromUtf8(kDemo));
    EXPECT_EQ(w->NumOperador, 1);
    escribe(u->edtNumOperador, QStringLiteral("99"));
    QTest::keyClick(u->edtNumOperador, Qt::Key_Return);
    // The refused 99 leaves the name and NumOperador of operator 1. In the registration dialog the
    // same number means a new figure instead.
    EXPECT_EQ(u->edtOperador->text(), QString::fromUtf8(kDemo));
    EXPECT_EQ(w->NumOperador, 1);
}

}  // namespace
