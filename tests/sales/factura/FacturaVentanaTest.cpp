// The invoice window on the demo firm, opened from the menu as a user opens
// it: in capture, consult and carta porte modes, with its folio, certificate
// and customer; a saved invoice looked up and shown read-only; and the series
// chooser when the company has two active series.
#include "parties/TfrmBusquedaClientes.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/FolioVentanaFactura.h"
#include "sales/factura/GuardadoVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/factura/TfrmSelTipoFacturacion.h"
#include "sales/factura/ValidacionFactura.h"
#include "shell/VentanasRegistro.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/shell/ShellFixture.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "ui_TfrmBusquedaClientes.h"
#include "ui_TfrmSelTipoFacturacion.h"
#include "tests/sales/LineasVentaPrueba.h"
#include "tests/support/ClaveCatalogo.h"
#include "tests/sales/factura/FacturaAGuardar.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

using namespace qv;

namespace qv::test {
// From the CFDI test support (its header defines the same text printer as the
// shell fixture): a path under the shared SAT folder.
QString satPath(const QString &relative);
}  // namespace qv::test

namespace {

// Holds paths, not contents, so a test can copy the certificate or the key alone, or set one
// company's key beside another company's certificate.
struct Csd {
    QString cer, key;
};
// The RFC names both the folder and the files: the default gives
// "csd/EKU9003173C9/EKU9003173C9.cer" and the same name ending in ".key". No file is opened here,
// so a wrong RFC shows up when the path is used.
Csd satCsd(const QString &rfc = QStringLiteral("EKU9003173C9")) {
    const QString base = QStringLiteral("csd/") + rfc + QLatin1Char('/') + rfc;
    return {test::satPath(base + QStringLiteral(".cer")), test::satPath(base + QStringLiteral(".key"))};
}

// The tests work on global window pointers (frmAltaFacElecV33, frmSelTipoFacturacion) and on
// static hooks of the window class for its folder, its clock and its document builder. A test
// therefore sets the hooks and the database rows before it opens a window, and reads the answers
// through the dialog double dlg.
class FacturaVentana : public test::VentanaVentasTest {
protected:
    // A skip or a fatal assertion raised inside a called function ends that function and not its
    // caller. Both are therefore asked for after each call, or the set-up would go on with a
    // half-built environment.
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        // The program's folder holds the company's certificate and key.
        preparaVentana<TfrmAltaFacElecV33>();
        if (HasFatalFailure()) return;
        // The records are looked at here, not the electronic document.
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
    }
    // Tests that delete their window themselves still pass through here, so the globals have to be
    // null once their window is destroyed; deleting a null pointer does nothing. The windows go
    // before the base class takes its environment down.
    void TearDown() override {
        delete frmAltaFacElecV33;
        delete frmSelTipoFacturacion;
        // The hooks are static and outlive the test. Without this reset and the next one, a later
        // test would look for its certificate in a temporary folder already removed and could run
        // under a date in 2027.
        TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        ShellTest::TearDown();
    }
    // With sub empty the file lands directly in the test's folder, otherwise in that subfolder,
    // which is created when needed. The assertion leaves this helper alone: a failed copy marks
    // the test as failed, but the calling test goes on.
    void copia(const QString &de, const QString &nombre, const QString &sub = {}) {
        const QString dir = sub.isEmpty() ? carpeta.path() : carpeta.path() + QLatin1Char('/') + sub;
        QDir().mkpath(dir);
        // QFile::copy refuses to overwrite, so an earlier file of the same name has to go first;
        // the key test replaces one key by another under the same name.
        QFile::remove(dir + QLatin1Char('/') + nombre);
        ASSERT_TRUE(QFile::copy(de, dir + QLatin1Char('/') + nombre)) << de.toStdString();
    }
    // Returns the global window and not a new object of its own, so the pointer dies with that
    // window. It uses EXPECT because ASSERT cannot be used in a function that returns a value;
    // callers must check for null themselves. On failure the dialog texts are printed, as they may
    // say why nothing opened.
    TfrmAltaFacElecV33 *abre(const char *item) {
        frmMenuPublico->ItemClick(QString::fromLatin1(item));
        EXPECT_NE(frmAltaFacElecV33, nullptr) << item << " " << dlg->texts().join(QLatin1Char('|')).toStdString();
        return frmAltaFacElecV33;
    }
    void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    // Sends real key strokes, so the box emits textEdited as it does for a user, which setText
    // would not do. Typing does not press Enter: the tests that expect a lookup call enter()
    // afterwards.
    void escribe(QLineEdit *e, const QString &t) {
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, t);
    }
    // Asks for the tab and not for the page, because a page that is not in front is hidden even
    // while its tab is offered. A page that is not in the control has index -1 and counts as not
    // visible.
    bool pestanaVisible(TfrmAltaFacElecV33 *w, QWidget *pagina) {
        return w->ui->pgcFactura->isTabVisible(w->ui->pgcFactura->indexOf(pagina));
    }
};

TEST_F(FacturaVentana, CaptureModeFromTheMenuWithFolioCertificateAndNextNumber) {
    // Read before the window opens, so the expected number follows the data: if the highest
    // invoice of series A were 41, the window would have to show 42 and the folio "A42".
    const qint64 ultima = uno(
        QStringLiteral("SELECT MAX(numfactura) FROM facturas WHERE idempresa = 1 AND serie = 'A' AND eselectronica = 1 "
                       "AND tipofactura = 'Cliente'"));
    TfrmAltaFacElecV33 *w = abre("mniFacElecCFDIVer40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(frmMenuPublico->isVisible());
    EXPECT_EQ(qv::test::facturaAGuardar(w).version, QStringLiteral("4.0"));
    EXPECT_TRUE(u->gbxCaptura->isEnabled());  // a capture, not a consult
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ESCUELA KEMPER URGATE  -  FACTURACIÓN ELECTRÓNICA (Ver. 4.0) "));
    // Folio settings and issuer.
    // The series' folio settings found: the stamping takes their provider
    // and output folder (below).
    const qv::documents::TimbradoCFDI::Opciones timbrado = CFDIFactura(*w).OpcionesTimbrado(QStringLiteral("4.0"));
    EXPECT_EQ(u->edtSerie->text(), QStringLiteral("A"));
    EXPECT_EQ(u->edtNumFactura->text().toLongLong(), ultima + 1);
    EXPECT_TRUE(u->edtSerie->isReadOnly());
    EXPECT_EQ(qv::test::facturaAGuardar(w).folio, QStringLiteral("A") + QString::number(ultima + 1));
    EXPECT_EQ(u->edtRFCEmpresa->text(), QStringLiteral("EKU9003173C9"));
    EXPECT_EQ(u->edtNomEmpresa->text(), QStringLiteral("ESCUELA KEMPER URGATE"));  // 4.0: no company type
    EXPECT_EQ(u->edtLugarExpedicion->text(), QStringLiteral("42501"));
    EXPECT_EQ(timbrado.nomPAC, QStringLiteral("Facturación Moderna"));
    EXPECT_TRUE(QDir(timbrado.rutaSalida).exists()) << timbrado.rutaSalida.toStdString();
    // The seal certificate, read from the program's folder.
    EXPECT_EQ(u->edtNumCertificado->text(), QStringLiteral("30001000000500003416"));
    EXPECT_EQ(u->edtCertificado->text(), QStringLiteral("EKU9003173C9.cer"));
    EXPECT_EQ(u->edtLlave->text(), QStringLiteral("EKU9003173C9.key"));
    EXPECT_TRUE(u->edtVigenciaAl->text().contains(QStringLiteral("/2027")));
    EXPECT_FALSE(u->lblTipoCertificado->text().isEmpty());
    EXPECT_FALSE(TfrmAltaFacElecV33::CertificadoBase64.isEmpty());
    // The base64 text has to be one unbroken line, without the line breaks that some encoders put
    // in.
    EXPECT_FALSE(TfrmAltaFacElecV33::CertificadoBase64.contains(QLatin1Char('\n')));
    // Capture pages; no consult or carta porte pages; 4.0 controls shown.
    EXPECT_TRUE(pestanaVisible(w, u->tbsInfoFac));
    EXPECT_TRUE(pestanaVisible(w, u->tbsDetFac));
    EXPECT_TRUE(pestanaVisible(w, u->tbsDocElec));
    EXPECT_FALSE(pestanaVisible(w, u->tbsMotivoCancel));
    EXPECT_FALSE(pestanaVisible(w, u->tbsCartaPorte));
    EXPECT_FALSE(pestanaVisible(w, u->tbsCFDIRel));
    // isVisibleTo tells whether the control would show with its window, so the result does not
    // depend on the window being on screen at that moment.
    EXPECT_TRUE(u->chkEsFacGlobal->isVisibleTo(w));
    EXPECT_TRUE(u->gbxCaptura->isEnabled());
    EXPECT_TRUE(u->btnGuardar->isEnabled());
    // The grid shows the twelve columns from the check box to the total,
    // none hidden; the lines' model keeps the 42 named fields and the
    // window's two (the key's name, the new-wording flag): 44.
    const qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(u->grdDetalleFactura);
    EXPECT_EQ(u->grdDetalleFactura->colCount(), 12);
    for (int c = 0; c < u->grdDetalleFactura->colCount(); ++c) {
        EXPECT_FALSE(u->grdDetalleFactura->isColHidden(c)) << c;
        // The column comes first in cell() and row 0 is the title row, so this compares each
        // visible title with the model's header of the same index.
        EXPECT_EQ(u->grdDetalleFactura->cell(c, 0), lineas->headerData(c, Qt::Horizontal).toString()) << c;
    }
    EXPECT_EQ(lineas->columnCount(), 44);
    // The totals' titles name the invoice's currency, pesos ("$" in the
    // currencies' catalogue), on opening as after Limpiar.
    for (const bool limpia : {false, true}) {
        // The first pass looks at the window as opened, the second after the button has reset it.
        // The flag printed with each check tells which pass failed.
        if (limpia) QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
        EXPECT_EQ(campoLinea(u->grdDetalleFactura, 0, CV::Total), QStringLiteral("Total($)")) << limpia;
        // The same title read from the grid instead of through the field helper: the field's value
        // serves as the column index.
        EXPECT_EQ(u->grdDetalleFactura->cell(int(CV::Total), 0), QStringLiteral("Total($)")) << limpia;
        EXPECT_EQ(u->lbledtTotal->text(), QStringLiteral("Total a Pagar($)")) << limpia;
    }
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("0.00"));
    // The certificate is valid well beyond ten days: nothing said.
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    // Closing gives the menu back.
    w->close();
    // Outside a running event loop processEvents does not carry out deferred deletions, so a
    // window that goes by deleteLater needs the explicit call on the next line as well.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

TEST_F(FacturaVentana, ConsultAndCartaPorteModesFromTheMenu) {
    // One row for each menu item: the version its window must take and the two independent
    // switches, consult and carta porte. The last row has both on, which shows that the pages of
    // one mode do not exclude those of the other.
    struct Caso {
        const char *item;
        const char *version;
        bool consulta, cartaPorte;
    } casos[] = {{"mniFacElecCFDIVer33", "3.3", false, false},
                 {"mniConsultaCFDV40", "4.0", true, false},
                 {"mniFacElecV33CartaPorte", "3.3", false, true},
                 {"mniFacElecV33CartaPorteCons", "3.3", true, true}};
    // The demo company's one invoice series, moved to series "C" (no invoices
    // yet, first folio 500) and to the version of each item in turn.
    sqlFirm(
        QStringLiteral("INSERT INTO \"empresas folios iniciales\" (idempresa, nomcomprobante, serie, folioinicial, "
                       "usuario) VALUES (1, 'Factura CFD', 'C', 500, 'ADMIN')"));
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.item);
        // The row is found by its document name and not by its series, because after the first
        // pass the series is already "C". The update has to come before the opening, which takes
        // version and series from it.
        sqlFirm(QStringLiteral("UPDATE \"empresas folios\" SET serie = 'C', version = '") +
                QString::fromLatin1(k.version) + QStringLiteral("' WHERE nomcomprobante = 'Factura CFD'"));
        dlg->clear();
        TfrmAltaFacElecV33 *w = abre(k.item);
        ASSERT_NE(w, nullptr);
        auto *u = w->ui.get();
        EXPECT_EQ(qv::test::facturaAGuardar(w).version, QString::fromLatin1(k.version));
        EXPECT_EQ(u->btnGuardar->isEnabled(), !k.consulta);
        EXPECT_EQ(pestanaVisible(w, u->tbsMotivoCancel), k.consulta);
        EXPECT_EQ(pestanaVisible(w, u->tbsCartaPorte), k.cartaPorte);
        // In capture the series comes from the folio settings and is locked; in consult it is half
        // of the search key and must accept typing.
        EXPECT_EQ(u->edtSerie->isReadOnly(), !k.consulta);
        EXPECT_EQ(u->gbxCaptura->isEnabled(), !k.consulta);
        EXPECT_EQ(u->btnGuardar->isEnabled(), !k.consulta);
        // Follows the version and not the mode: the consult window in 4.0 shows the control, the
        // capture window in 3.3 does not.
        EXPECT_EQ(u->chkEsFacGlobal->isVisibleTo(w), QLatin1String(k.version) == QLatin1String("4.0"));
        if (k.consulta) {
            EXPECT_GT(u->cbxMotivoCancel->count(), 0);
        }
        if (k.cartaPorte) {
            EXPECT_EQ(u->grdUbicacionesCP->colCount(), 25);
        }
        EXPECT_EQ(u->edtSerie->text(), QStringLiteral("C"));
        // A series without invoices starts at its first folio.
        if (!k.consulta) {
            // Series C has no highest number to add one to, so the first folio inserted above,
            // 500, is proposed as it stands. A consult proposes no number that is checked here.
            EXPECT_EQ(u->edtNumFactura->text(), QStringLiteral("500"));
        }
        // The next pass needs a window built from the new settings, and abre() returns whatever
        // the global points to.
        delete w;
    }
}

TEST_F(FacturaVentana, ChoosesTheCustomerThroughTheSearchDialogAndByNumber) {
    TfrmAltaFacElecV33 *w = abre("mniFacElecCFDIVer40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    QTest::mouseClick(u->btnBuscarClientes, Qt::LeftButton);
    ASSERT_NE(frmBusquedaClientes, nullptr);
    // Choosing a customer may destroy the dialog. The QPointer then turns null, and the later
    // check accepts both a destroyed and a hidden dialog without touching freed memory.
    QPointer<TfrmBusquedaClientes> b = frmBusquedaClientes;
    EXPECT_EQ(b->Origen, QStringLiteral("FacturaElec3"));
    EXPECT_TRUE(b->windowTitle().startsWith(QStringLiteral("ESCUELA KEMPER URGATE  -  BÚSQUEDA DE CLIENTES ")));
    QComboBox *lista = b->ui->cbxNomCliente;
    // The entry need only begin with the name, so further text after it does no harm. findText
    // gives -1 when nothing matches, which the next assertion stops before it is used as an index.
    const int i = lista->findText(QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"), Qt::MatchStartsWith);
    ASSERT_GE(i, 0);
    lista->setCurrentIndex(i);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(b.isNull() || !b->isVisible());
    EXPECT_EQ(u->edtNumCliente->text(), QStringLiteral("2"));
    // A company's RFC stored without its leading blank gets it, so the RFC check passes.
    EXPECT_EQ(u->edtRFCCliente->text(), QStringLiteral(" MCI7306249Y1"));
    EXPECT_TRUE(ValidacionFactura(*w).ValidarRFCCliente());
    EXPECT_EQ(u->edtNomCliente->text(), QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"));
    EXPECT_TRUE(u->edtNomCliente->isReadOnly());
    EXPECT_GT(qv::test::facturaAGuardar(w).idCliente, 0);
    EXPECT_TRUE(u->mmoDireccionCliente->toPlainText().contains(QStringLiteral("C.P. 54700")));
    EXPECT_TRUE(u->mmoDireccionCliente->toPlainText().contains(QStringLiteral("Email: tesoreria@example.mx")));
    EXPECT_EQ(u->edtPara->text(), QStringLiteral("tesoreria@example.mx"));
    EXPECT_TRUE(u->btnModificarCte->isVisibleTo(w));
    EXPECT_EQ(u->edtLugarExpedicion->text(), QStringLiteral("42501"));  // the issuer's

    // The general public by number: editable name, global invoice, its postal code.
    escribe(u->edtNumCliente, QStringLiteral("1"));
    enter(u->edtNumCliente);
    // XAXX010101000 is the SAT's generic RFC for sales to the general public. Choosing it is what
    // ticks the global invoice box and shows its panel below.
    EXPECT_EQ(qv::test::facturaAGuardar(w).rfcCliente, QStringLiteral("XAXX010101000"));
    EXPECT_FALSE(u->edtNomCliente->isReadOnly());
    EXPECT_TRUE(u->chkEsFacGlobal->isChecked());
    EXPECT_TRUE(u->pnlEsFacGlobal->isVisibleTo(w));
    EXPECT_EQ(u->edtLugarExpedicion->text(), QStringLiteral("42501"));

    // A number without customer empties the receiver.
    escribe(u->edtNumCliente, QStringLiteral("999"));
    enter(u->edtNumCliente);
    // An id of 0 stands for no customer, so the id of the customer chosen before must not survive
    // a failed search.
    EXPECT_EQ(qv::test::facturaAGuardar(w).idCliente, 0);
    EXPECT_TRUE(u->edtRFCCliente->text().isEmpty());
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(FacturaVentana, PaymentMethodPpdForcesFormNinetyNineIn40) {
    TfrmAltaFacElecV33 *w = abre("mniFacElecCFDIVer40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    const int ppd = qv::test::indiceClave(u->cbxMetodoPago, QStringLiteral("PPD"));
    // Starting from form 03 makes the change to 99 visible; otherwise the last check could pass on
    // a box that already stood at 99.
    const int f03 = qv::test::indiceClave(u->cbxFormaPago, QStringLiteral("03"));
    ASSERT_GE(ppd, 0);
    ASSERT_GE(f03, 0);
    u->cbxFormaPago->setCurrentIndex(f03);
    u->cbxMetodoPago->setCurrentIndex(ppd);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is emitted by hand. The index is set first, so that the handler finds PPD already selected.
    emit u->cbxMetodoPago->activated(ppd);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La forma de pago debe ser: 99-Por definir cuando el método de pago "
                                              "sea: PPD-Pago en parcialidades o diferido"));
    EXPECT_EQ(qv::test::claveElegida(u->cbxFormaPago), QStringLiteral("99"));
}

TEST_F(FacturaVentana, CertificateMissingExpiringOrExpired) {
    struct Caso {
        const char *nombre;
        QString ubicacion;  // "" program folder, "Cert" its subfolder, "-" nowhere
        // The time given to the window as its present, which keeps the messages independent of the
        // day the test runs. Midnight of 13 May 2027 leaves 5 days, and 1 June 2027 is past the
        // end.
        QDateTime ahora;
        // The one text the opening must say; empty when it must say nothing.
        QString mensaje;
    } casos[] = {
        {"in the Cert subfolder", QStringLiteral("Cert"), QDateTime(QDate(2026, 6, 15), QTime(10, 0)), QString()},
        {"missing", QStringLiteral("-"), QDateTime(QDate(2026, 6, 15), QTime(10, 0)),
         QStringLiteral("No se localizó el certificado(.cer), verifique")},
        {"expired", QString(), QDateTime(QDate(2027, 6, 1), QTime(10, 0)),
         QStringLiteral("El Certificado de Sello Digital ya se venció, favor de tramitar uno nuevo")},
        {"five days left", QString(), QDateTime(QDate(2027, 5, 13), QTime(0, 0)),
         QStringLiteral("Al Certificado de Sello Digital le quedan 5 para su vencimiento, es necesario que se "
                        "tramite otro")},
    };
    const Csd csd = satCsd();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        // A new folder for each case, so that no certificate copied by an earlier case can be
        // found. It is removed at the end of the pass, after the window that reads from it has
        // been deleted.
        QTemporaryDir dir;
        const QString ruta = dir.path() + QLatin1Char('/');
        // "-" copies nothing, which makes the missing case. Just the certificate is copied in the
        // others: opening the window must report on it without needing the key.
        if (k.ubicacion != QLatin1String("-")) {
            const QString destino = k.ubicacion.isEmpty() ? ruta : ruta + k.ubicacion + QLatin1Char('/');
            QDir().mkpath(destino);
            QFile::copy(csd.cer, destino + QStringLiteral("EKU9003173C9.cer"));
        }
        // Both hooks are set before abre() because the certificate is looked for and dated while
        // the window opens. They capture by value, as the functions stay in place after the local
        // variables of this pass are gone.
        TfrmAltaFacElecV33::CarpetaPrograma = [ruta] { return ruta; };
        const QDateTime ahora = k.ahora;
        TfrmAltaFacElecV33::Ahora = [ahora] { return ahora; };
        dlg->clear();
        TfrmAltaFacElecV33 *w = abre("mniFacElecCFDIVer40");
        ASSERT_NE(w, nullptr);
        if (k.mensaje.isEmpty()) {
            EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
            // The case without a message is the one with the subfolder, so the path given to the
            // stamping must contain "Cert/" and not just the bare program folder.
            EXPECT_EQ(CFDIFactura(*w).OpcionesTimbrado(QStringLiteral("4.0")).rutaCertificado,
                      ruta + QStringLiteral("Cert/") + w->ui->edtCertificado->text().trimmed());
            EXPECT_EQ(w->ui->edtNumCertificado->text(), QStringLiteral("30001000000500003416"));
        } else {
            // Comparing the whole list also proves that the message appears once and that no
            // second one follows it.
            EXPECT_EQ(dlg->texts(), QStringList{k.mensaje});
        }
        EXPECT_TRUE(w->isVisible());  // the window stays usable
        delete w;
    }
}

TEST_F(FacturaVentana, KeyOpenedWithTheStoredPasswordMustMatchTheCertificate) {
    // The firm's stored password (enciphered) and the window opened again
    // under it, as the clerk finds it after changing it.
    const auto guardaClave = [this](const QString &clave) {
        db::Query q(firm(), QStringLiteral("UPDATE empresas SET clavecsd = :c WHERE idempresa = 1"));
        // An empty password is stored as empty text and not enciphered, so the window can tell
        // that there is none. The literal gives an empty string that is not null.
        q.bind(QStringLiteral("c"), clave.isEmpty() ? QStringLiteral("") : func->EncriptaTexto(clave));
        q.exec();
        delete frmAltaFacElecV33;
        return abre("mniFacElecCFDIVer40");
    };
    TfrmAltaFacElecV33 *w = abre("mniFacElecCFDIVer40");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(texto(QStringLiteral("SELECT clavecsd FROM empresas WHERE idempresa = 1")).trimmed().isEmpty());
    // The key is kept in a static member that may still hold an earlier load; emptied first, its
    // content afterwards can come from this load alone.
    TfrmAltaFacElecV33::LlaveBase64.clear();
    // These helpers are built on the window for a single call. The error is then read through a
    // different object, so it has to be kept outside the helpers themselves.
    FolioVentanaFactura(*w).CargarLlave();
    EXPECT_FALSE(RespuestaVentanaFactura(*w).HuboError()) << RespuestaVentanaFactura(*w).Mensaje().toStdString();
    EXPECT_FALSE(TfrmAltaFacElecV33::LlaveBase64.isEmpty());
    EXPECT_EQ(dlg->pending(), 0);  // never asked for the password

    // Another company's key under this company's name.
    copia(satCsd(QStringLiteral("IIA040805DZ4")).key, QStringLiteral("EKU9003173C9.key"));
    ResultadoPaso llave = FolioVentanaFactura(*w).AbrirLlave();
    EXPECT_FALSE(llave.hecho);
    EXPECT_EQ(llave.mensaje, QStringLiteral(" La llave privada no corresponde al certificado. "));

    // A wrong stored password.
    copia(satCsd().key, QStringLiteral("EKU9003173C9.key"));
    w = guardaClave(QStringLiteral("otra"));
    ASSERT_NE(w, nullptr);
    llave = FolioVentanaFactura(*w).AbrirLlave();
    EXPECT_FALSE(llave.hecho);
    EXPECT_EQ(llave.mensaje, QStringLiteral(" Error al abrir la Llave, es posible que la clave no sea la correcta. "));

    // No stored password: asked, masked; cancelled leaves the error without message.
    w = guardaClave(QString());
    ASSERT_NE(w, nullptr);
    // An answer without a value stands for a cancelled question. The result is still a failure,
    // but its empty message sets it apart from a wrong password, which has a text to show.
    dlg->answerInput(std::nullopt);
    llave = FolioVentanaFactura(*w).AbrirLlave();
    EXPECT_FALSE(llave.hecho);
    EXPECT_TRUE(llave.mensaje.isEmpty());

    // The key file missing.
    QFile::remove(carpeta.path() + QStringLiteral("/EKU9003173C9.key"));
    dlg->clear();
    // Opening only answers; loading the key for sealing stops the window
    // on its error (clear since the first load).
    ASSERT_FALSE(RespuestaVentanaFactura(*w).HuboError());
    FolioVentanaFactura(*w).CargarLlave();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No se localizó el archivo de la llave(.key), verifique"));
    EXPECT_TRUE(RespuestaVentanaFactura(*w).HuboError());
}

TEST_F(FacturaVentana, ShowsASavedInvoiceReadOnly) {
    // An invoice saved through the invoice wrappers: two lines, cancelled.
    const int cliente =
        int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
    const int moneda = int(uno(QStringLiteral("SELECT idmoneda FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
    Tfunc::FacturaMaestro m;
    m.idEmpresa = 1;
    m.idSucursal = 1;
    m.idCliente = cliente;
    m.numCliente = 2;
    m.tipoPago = QStringLiteral("CRÉDITO");
    m.tipoFactura = QStringLiteral("Cliente");
    // The window looks this number up below as series A, 77. Number 78 is used later as one
    // without an invoice, so nothing here may create it.
    m.numFactura = 77;
    m.idMoneda = moneda;
    m.idMonedaPago = moneda;
    m.fechaFactura = QDateTime(QDate(2026, 5, 20), QTime(10, 30));
    m.porcIVA = Currency::fromString(QStringLiteral("16"));
    // The figures have to agree with the two lines added below: 1000 + 500 = 1500, 16% of it is
    // 240, and 1500 + 240 = 1740.
    m.importe = m.subtotal = Currency::fromString(QStringLiteral("1500"));
    m.iva = Currency::fromString(QStringLiteral("240"));
    m.subtotalAntRet = m.totalPagar = Currency::fromString(QStringLiteral("1740"));
    m.totalPagarLetra = QStringLiteral("MIL SETECIENTOS CUARENTA PESOS 00/100 M.N.");
    m.clasificacionFac = QStringLiteral("Servicios");
    m.serie = QStringLiteral("A");
    m.tipoComprobante = QStringLiteral("ingreso");
    m.esElectronica = true;
    m.version = QStringLiteral("4.0");
    m.condPago = QStringLiteral("CONTADO ESPECIAL");
    m.nomCliente = QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI");
    m.rfcCliente = QStringLiteral("MCI7306249Y1");
    m.observaciones = QStringLiteral("Pago en dos exhibiciones");
    const int id = func->AltaFacturaMaestroElec(m);
    ASSERT_GT(id, 0) << func->MensajeError.toStdString();
    for (const char *importe : {"1000", "500"}) {
        Tfunc::FacturaDetalle d;
        d.idFactura = id;
        d.descripcion = QStringLiteral("Colegiatura ") + QString::fromLatin1(importe);
        d.precioUnitario = qv::Rate::fromString(QString::fromLatin1(importe));
        d.cantidad = Currency::fromString(QStringLiteral("1"));
        d.importe = d.subtotal = Currency::fromString(QString::fromLatin1(importe));
        d.porcentajeIVA = Currency::fromString(QStringLiteral("16"));
        // Works on the integer behind the amount and multiplies before dividing, since 16 / 100
        // alone would be 0 in integers. A line of 1000 gets 160 and one of 500 gets 80, so their
        // totals are 1160 and 580.
        d.iva = Currency::fromRaw(d.subtotal.raw() * 16 / 100);
        d.totalPagar = d.subtotal + d.iva;
        d.fechaRegistro = m.fechaFactura;
        d.usuario = QStringLiteral("prueba");
        d.idCuentaContable = 1;
        ASSERT_GT(func->AltaFacturaDetalleElec(d), 0) << func->MensajeError.toStdString();
    }
    // The state is written straight to the record after the lines are in, so the consult finds a
    // cancelled invoice without going through a cancellation.
    sqlFirm(QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelada' WHERE idfactura = ") + QString::number(id));

    TfrmAltaFacElecV33 *w = abre("mniConsultaCFDV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_EQ(w->focusWidget(), u->edtSerie);
    // Enter with the number empty looks nothing up.
    escribe(u->edtSerie, QStringLiteral("A"));
    enter(u->edtSerie);
    EXPECT_TRUE(u->edtRFCCliente->text().isEmpty());
    EXPECT_FALSE(u->btnVerPDF->isVisibleTo(w));
    escribe(u->edtNumFactura, QStringLiteral("77"));
    enter(u->edtNumFactura);
    EXPECT_EQ(u->edtNumCliente->text(), QStringLiteral("2"));
    // The consult shows the RFC as it was saved with the invoice, 12 characters without the
    // leading blank that the capture window puts before a company's RFC.
    EXPECT_EQ(u->edtRFCCliente->text(), QStringLiteral("MCI7306249Y1"));
    EXPECT_EQ(u->edtEstadoFac->text(), QStringLiteral("CANCELADA"));
    EXPECT_TRUE(u->btnCancelarFactura->isVisibleTo(w));
    EXPECT_TRUE(u->btnVerPDF->isVisibleTo(w));
    EXPECT_FALSE(u->btnVistaPrevia->isVisibleTo(w));
    EXPECT_EQ(u->edtSubtotal->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(u->edtIVA->text(), QStringLiteral("240.00"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,740.00"));
    EXPECT_EQ(u->lblTotalLetra->text(), QStringLiteral("MIL SETECIENTOS CUARENTA PESOS 00/100 M.N."));
    EXPECT_EQ(u->cbxCondPago->currentText(), QStringLiteral("CONTADO ESPECIAL"));
    EXPECT_EQ(u->mmoObservaciones->toPlainText(), QStringLiteral("Pago en dos exhibiciones"));
    qv::ui::Grid *g = u->grdDetalleFactura;
    // The title row counts too: 3 rows are the titles plus the two lines, so the first line is row
    // 1.
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(campoLinea(g, 1, CV::Redaccion), QStringLiteral("Colegiatura 1000"));
    EXPECT_EQ(campoLinea(g, 1, CV::Subtotal), QStringLiteral("1,000.00"));
    EXPECT_EQ(campoLinea(g, 2, CV::IVA), QStringLiteral("80.00"));
    EXPECT_EQ(campoLinea(g, 2, CV::Total), QStringLiteral("580.00"));
    EXPECT_GT(GuardadoVentanaFactura(*w).FacturaGuardada(), 0);  // the invoice shown is a saved one
    EXPECT_TRUE(u->mmoXML->toPlainText().isEmpty());  // no stored XML shown
    // Read-only: every capture area locked.
    for (QWidget *x : {static_cast<QWidget *>(u->gbxReceptor), static_cast<QWidget *>(u->gbxCaptura),
                       static_cast<QWidget *>(u->btnGuardar), static_cast<QWidget *>(u->cbxFormaPago),
                       static_cast<QWidget *>(u->pnlTotales), static_cast<QWidget *>(u->mmoObservaciones)})
        EXPECT_FALSE(x->isEnabled()) << x->objectName().toStdString();

    // A number without invoice: an empty consult screen, no message.
    escribe(u->edtNumFactura, QStringLiteral("78"));
    enter(u->edtNumFactura);
    EXPECT_TRUE(u->edtNomCliente->text().isEmpty());
    EXPECT_TRUE(u->edtRFCCliente->text().isEmpty());
    // Two rows are the titles and one blank line: an emptied grid keeps a line and does not shrink
    // to its titles.
    EXPECT_EQ(u->grdDetalleFactura->rowCount(), 2);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(FacturaVentana, TwoActiveSeriesOpenTheChooser) {
    // Adds a second active 4.0 series, with blank text as its name and the tax regime copied from
    // series A. Two rows now fit the 4.0 item, so the menu can no longer decide alone.
    sqlFirm(QStringLiteral(
        "INSERT INTO \"empresas folios\" (idempresa, idsucursal, tipocomprobante, nomcomprobante, numaprobacion, "
        "ejercicioaprobacion, folioinicial, foliofinal, serie, fecha, activo, version, nompac, ruta, idregimen, "
        "usuario) SELECT 1, 1, 'ingreso', 'Factura CFD', 0, 0, 1, 999999, '', '2024-01-01 00:00:00', 1, '4.0', '', '', "
        "idregimen, 'ADMIN' FROM \"empresas folios\" WHERE serie = 'A' AND nomcomprobante = 'Factura CFD'"));
    frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
    ASSERT_NE(frmSelTipoFacturacion, nullptr);
    TfrmSelTipoFacturacion *s = frmSelTipoFacturacion;
    // The chooser comes in place of the invoice window; nothing may open behind it before a series
    // is applied.
    EXPECT_EQ(frmAltaFacElecV33, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("ESCUELA KEMPER URGATE  -  TIPOS DE FACTURACIÓN"));
    ASSERT_EQ(s->rgpTipoFac.size(), 2);
    // In series order: the blank series first.
    EXPECT_TRUE(s->rgpTipoFac[0]->text().endsWith(QStringLiteral(" (Sin Serie) ")));
    EXPECT_TRUE(s->rgpTipoFac[1]->text().endsWith(QStringLiteral(" Serie A")));
    EXPECT_TRUE(s->rgpTipoFac[0]->isChecked());
    // The blank series is ticked at first, so choosing the other one proves that the choice is
    // passed on and not the default.
    s->rgpTipoFac[1]->setChecked(true);
    QTest::mouseClick(s->ui->btnAplicar, Qt::LeftButton);
    ASSERT_NE(frmAltaFacElecV33, nullptr);
    TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
    // The chooser opened the window for the row chosen, as its opener writes it.
    const auto modo = [w](const char *campo) {
        return qv::shell::VentanasRegistro::modo(w, QStringLiteral("TfrmAltaFacElecV33"), QString::fromLatin1(campo));
    };
    EXPECT_EQ(modo("Origen").toString(), QStringLiteral("SelTipoFac"));
    // The ids run parallel to the radio buttons: item 1 belongs to button 1, the one ticked above.
    // Reordering one list without the other would open the wrong series.
    EXPECT_EQ(modo("IDEmpresaFolio").toInt(), s->rgpIDTipoFac.item(1).toInt());
    EXPECT_EQ(w->ui->edtSerie->text(), QStringLiteral("A"));
    EXPECT_FALSE(s->isVisible());
    delete w;

    // The 3.3 item finds no 3.3 series: an empty list and its message.
    delete s;
    frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer33"));
    ASSERT_NE(frmSelTipoFacturacion, nullptr);
    // No series has to be left out by hand: both active ones are 4.0, so none fits the item. The
    // chooser opens all the same, and applying it without a choice must answer with the message
    // and not fail.
    EXPECT_TRUE(frmSelTipoFacturacion->rgpTipoFac.isEmpty());
    dlg->clear();
    QTest::mouseClick(frmSelTipoFacturacion->ui->btnAplicar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Seleccione un tipo de regimen")});
}

// The file questions of the window go through the dialog layer: a chosen file
// fills its box and a cancelled choice leaves it; the provider's exchange is
// written to the folder chosen, and nowhere when the choice is cancelled.
TEST_F(FacturaVentana, FileChoicesFillTheirBoxesAndSaveTheExchangeOnlyWhereChosen) {
    // The series' output folder, as its settings name it.
    QTemporaryDir destino;
    ASSERT_TRUE(destino.isValid());
    // Written before the window opens, because the folder question below must start from the
    // folder these settings name.
    sqlFirm(QStringLiteral("UPDATE \"empresas folios\" SET ruta = '%1' WHERE nomcomprobante = 'Factura CFD'")
                .arg(destino.path()));
    TfrmAltaFacElecV33 *w = abre("mniFacElecCFDIVer40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    // Each row points to widgets of the window opened above, so the table is valid while that
    // window lives. An empty filter means that the question must come without one.
    const struct Caso {
        const char *nombre;
        QPushButton *boton;
        QLineEdit *caja;
        QString filtro;
    } casos[] = {{"archivo", u->btnSelArchivo, u->edtArchivo, QString()},
                 {"plantilla", u->btnPlantilla, u->edtPlantilla, QStringLiteral("*.rav")}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A known text in the box tells a cancelled choice that leaves it alone from one that
        // empties it.
        c.caja->setText(QStringLiteral("previo"));
        // The button may be hidden in this mode, and a hidden widget does not take a simulated
        // click as a user's would be taken.
        c.boton->setVisible(true);
        dlg->clear();
        // No answer has been prepared, and the dialog layer takes that as a cancelled choice. The
        // list was cleared just before, so the one question counted next belongs to this click.
        QTest::mouseClick(c.boton, Qt::LeftButton);  // cancelled
        ASSERT_EQ(dlg->shown().size(), 1);
        EXPECT_EQ(dlg->shown().first().file, ui::FileQuestion::Open);
        EXPECT_EQ(dlg->shown().first().filter, c.filtro);
        EXPECT_EQ(c.caja->text(), QStringLiteral("previo"));
        // The window needs the path and not the file: the test never creates this one, and its
        // name must still reach the box.
        dlg->answerFile(QStringLiteral("/tmp/elegido.txt"));
        QTest::mouseClick(c.boton, Qt::LeftButton);
        EXPECT_EQ(c.caja->text(), QStringLiteral("/tmp/elegido.txt"));
    }

    u->mmoPeticion->setPlainText(QStringLiteral("<peticion/>"));
    u->mmoRespuesta->setPlainText(QStringLiteral("<respuesta/>"));
    u->btnGuardarError->setVisible(true);
    // Built as the window names its files: folder, series and number without a separator, then a
    // suffix. Series A with number 42 would give "A42 Peticion.txt"; the blank belongs to the
    // suffix.
    const QString base = destino.path() + QLatin1Char('/') + qv::test::facturaAGuardar(w).serie + u->edtNumFactura->text().trimmed();
    dlg->clear();
    QTest::mouseClick(u->btnGuardarError, Qt::LeftButton);  // cancelled
    ASSERT_EQ(dlg->shown().size(), 1);
    EXPECT_EQ(dlg->shown().first().file, ui::FileQuestion::Folder);
    EXPECT_EQ(dlg->shown().first().start, destino.path());
    // Checked before any folder is answered: the question started in this folder, yet cancelling
    // it must not write there by default.
    EXPECT_TRUE(QDir(destino.path()).isEmpty());
    dlg->answerFile(destino.path());
    QTest::mouseClick(u->btnGuardarError, Qt::LeftButton);
    for (const auto &[sufijo, texto] :
         {std::pair{" Peticion.txt", "<peticion/>"}, std::pair{" Response.txt", "<respuesta/>"}}) {
        QFile f(base + QLatin1String(sufijo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << sufijo;
        // The comparison is on bytes, so the text of each box must reach its own file without
        // anything added, not even a line end.
        EXPECT_EQ(f.readAll(), QByteArray(texto));
    }
}

}  // namespace
