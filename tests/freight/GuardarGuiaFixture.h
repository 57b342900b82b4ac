/*
 * Fills in a complete waybill by driving the window's own controls, answers its stamping requests
 * from a local server and counts the rows left in the database. SetUp starts the server and
 * installs a hook that aims the stamping at it; capturaCompleta then opens and fills the window,
 * and the test presses a button. The handler reads pac when a stamp is requested, so a test can
 * save unstamped and stamp later. GuiaGuardadaSalida saves, replaces the stored XML and reopens
 * the window before the test body runs. ASSERT leaves only the helper it stands in, so callers
 * check HasFatalFailure.
 */
#pragma once
// The waybill window with its provider at a local test server, for the
// tests that save, stamp, print and cancel waybills from the window.
#include "freight/GuardadoGuia.h"
#include "freight/TimbradoGuia.h"
#include "tests/freight/PACPruebaGuia.h"
#include "tests/freight/VentanaGuiaFixture.h"
#include "ui_TfrmAltaGuiaV33.h"

#include "cfdi/TCFD.h"
#include "cfdi/TSelloDigital.h"
#include "cfdi/impresion/TCodigoDeBarras.h"
#include "cfdi/impresion/TPDFEngine.h"
#include "pickers/TfrmSelDocumento.h"
#include "platform/crypto/TOpenSSL.h"
#include "platform/ui/Modal.h"
#include "tests/support/CfdiTestSupport.h"
#include "tests/support/LocalSmtpServer.h"
#include "tests/support/TextoPdf.h"

#include <QDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>

namespace qv::test {
// From the CFDI test support: the source tree and the SAT samples.
QString sourceDir();
QString satPath(const QString &relative);

enum class PACGuia { Timbra, Falla };

// The stamping provider is a local test server: it refuses unless a test
// asks it to stamp.
class GuardarGuiaVentana : public qv::test::VentanaGuiaFixture {
protected:
    void SetUp() override {
        VentanaGuiaFixture::SetUp();
        if (IsSkipped()) return;
        qputenv("QUORVANTA_PAC_TIMEOUT", "1");
        servidor = std::make_unique<prueba::ServidorPrueba>([this](const prueba::PeticionHttp &p) {
            // Counted before the login check, so a test that expects 0 requests proves that not
            // even a refused one arrived.
            ++peticiones;
            // The provider refuses a login whose password is not the account's.
            if (prueba::valorDePeticion(p, QStringLiteral("UserPass")) != kClavePACPrueba)
                return prueba::respuestaFalla(QStringLiteral("401"), QStringLiteral("Usuario o contraseña inválidos"));
            // Looked at before pac: a cancellation gets its answer even while stamping is set to
            // fail.
            if (p.cuerpo.contains("requestCancelarCFDI")) {
                ++cancelaciones;
                return prueba::respuestaCancelacion(mensajeCancelacion);
            }
            if (pac.load() == PACGuia::Falla)
                return prueba::respuestaFallaTimbrado(QStringLiteral("301"), QStringLiteral("XML mal formado"));
            // The counter is padded to 12 digits, so the first stamp ends in 000000000001. Refused
            // requests return earlier and do not advance it, which lets a test expect that value
            // after a failed try.
            return prueba::respuestaTimbrado(
                p, QStringLiteral("5A1C0E2B-7D4F-4E6A-8B9C-%1").arg(++timbres, 12, 10, QLatin1Char('0')));
        });
        // The hook is static and outlives the fixture, while its lambda uses this and servidor;
        // TearDown clears it before the server goes.
        TfrmAltaGuiaV33::AjustarTimbradoGuia = [this](qv::freight::TimbradoGuiaParametros &p) {
            qv::test::cuentaPACPrueba(p.opciones, *servidor);
        };
    }
    void TearDown() override {
        // Cleared here too, because a test that leaves at a failed ASSERT would pass its forced
        // failure on to the next one.
        qv::freight::FallaGuardadoGuia = nullptr;
        TfrmAltaGuiaV33::AjustarTimbradoGuia = nullptr;
        // The handler uses pac, the counters and mensajeCancelacion, which are declared after
        // servidor and so destroyed before it. Ending the server here keeps it from outliving
        // them.
        servidor.reset();
        qunsetenv("QUORVANTA_PAC_TIMEOUT");
        VentanaGuiaFixture::TearDown();
    }
    std::unique_ptr<prueba::ServidorPrueba> servidor;
    std::atomic<PACGuia> pac{PACGuia::Falla};
    std::atomic<int> timbres{0}, peticiones{0}, cancelaciones{0};
    // The provider's answer to a cancellation (set before the request).
    QString mensajeCancelacion = QStringLiteral("CFDI CANCELADO.");
    QTemporaryDir salida;
    QStringList vistas;
    // Declared after vistas, which its callback fills, so the list exists for as long as the
    // driver does.
    qv::ui::ScopedModalDriver modal{[this](QDialog &d) { vistas << d.windowTitle(); }};
    // The query must name its column v and take the id as :f. With no row the result is an empty
    // string.
    QString textoGuia(const QString &sql, int id) {
        qv::db::Query q(business(), sql);
        q.bind(QStringLiteral("f"), id);
        q.open();
        return q.isEmpty() ? QString() : q.field(QStringLiteral("v")).asString();
    }
    // Position i in claves must be the combo's row i. setCurrentIndex does not emit activated,
    // which Qt keeps for the user's choice, so it is emitted by hand for the window's handlers to
    // run.
    void eligeClave(QComboBox *c, const qv::ui::Lista &claves, const char *clave) {
        const int i = claves.indexOf(QString::fromLatin1(clave));
        ASSERT_GE(i, 0) << clave;
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    void enter(QLineEdit *e, const char *texto) {
        escribe(e, QString::fromUtf8(texto));
        QTest::keyClick(e, Qt::Key_Return);
    }
    void mercancia(const char *clave, const char *cantidad) {
        auto *u = w->ui.get();
        auto &l = w->ListasCP;
        eligeClave(u->cbxBienesTransp, l.cbxCveBienesTransp, clave);
        eligeClave(u->cbxUnidadMerc, l.cbxCveUnidadMerc, "H87");
        u->edtCantidadMerc->setText(QString::fromLatin1(cantidad));
        u->edtValorMerc->setText(QStringLiteral("1500"));
        u->edtPesoKgMerc->setText(QStringLiteral("300"));
        QTest::mouseClick(u->btnAgregarMerc, Qt::LeftButton);
    }
    // A waybill Monterrey - Guadalajara of one ton, paid by the sender, with
    // three goods lines, truck 1 and operator 1.
    // Without `claveGuardada` the company keeps no password of its key, so the
    // save asks it.
    void capturaCompleta(bool claveGuardada = false) {
        if (!claveGuardada) business().execute(QStringLiteral("UPDATE empresas SET clavecsd = '' WHERE idempresa = 1"));
        datosCartaPorte();
        abre(false, "4.0", true);
        auto *u = w->ui.get();
        enter(u->edtNumRemitente, "301");
        ASSERT_GT(w->IDRemitente, 0);
        enter(u->edtNumDestinatario, "401");
        ASSERT_GT(w->IDDestinatario, 0);
        elige(u->cbxCveOrigen, QStringLiteral("MTY"));
        elige(u->cbxCveDestino, QStringLiteral("GDL"));
        elige(u->cbxNumFraccion, QStringLiteral("1"));
        enter(u->edtPesoKg, "1000");
        elige(u->cbxTipoCobro, QStringLiteral("1"));
        ASSERT_EQ(w->IDCliente, w->IDRemitente);
        QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
        u->mmoRedaccion->setPlainText(QStringLiteral("Flete Monterrey - Guadalajara"));
        QTest::mouseClick(u->btnAgregarDet, Qt::LeftButton);
        eligeClave(u->cbxMetodoPago, w->cbxCveMetodoPago, "PUE");
        eligeClave(u->cbxFormaPago, w->cbxCveFormaPago, "03");
        eligeClave(u->cbxUsoCFDI, w->cbxCveUsoCFDI, "G03");
        // Index -1 is no choice and 0 the first row; either becomes row 1, while a choice the
        // window already made stays.
        for (QComboBox *c : {u->cbxClaveProdServ, u->cbxUniMedS})
            if (c->currentIndex() < 1) c->setCurrentIndex(1);
        if (u->cbxRegimenCte->currentIndex() < 1) u->cbxRegimenCte->setCurrentIndex(1);
        // Carta porte.
        u->edtTotalDistRec->setText(QStringLiteral("790"));
        u->edtNumTotalMerc->setText(QStringLiteral("3"));
        // Three lines of 300 make 900. The weight is per line, not per piece (6 pieces would give
        // 1800), and the total of goods above likewise counts lines.
        u->edtPesoBrutoTotal->setText(QStringLiteral("900"));
        eligeClave(u->cbxUnidadPeso, w->ListasCP.cbxCveUnidadPeso, "KGM");
        u->edtFechaSal->setText(QStringLiteral("03/06/2024"));
        u->edtHoraSal->setText(QStringLiteral("08:00:00"));
        u->edtFechaLlega->setText(QStringLiteral("04/06/2024"));
        u->edtHoraLlega->setText(QStringLiteral("09:30:00"));
        mercancia("12352104", "3");
        mercancia("10101500", "1");
        mercancia("12352104", "2");
        ASSERT_EQ(u->grdMercancias->rowCount(), 3);
        elige(u->cbxNumCamion, QStringLiteral("1"));
        u->edtPesoBrutoVe->setText(QStringLiteral("12.5"));
        enter(u->edtNumOperador, "1");
        ASSERT_GT(w->IDOperador, 0);
        // The demo's certificate and key in the program's folder.
        for (const char *f : {"EKU9003173C9.cer", "EKU9003173C9.key"})
            ASSERT_TRUE(QFile::copy(qv::test::sourceDir() + QStringLiteral("/database/demo/csd/") + QLatin1String(f),
                                    programa.filePath(QLatin1String(f))));
        // QFile::copy creates no folders; this one call makes both Rave and Rave/base.
        QDir().mkpath(programa.filePath(QStringLiteral("Rave/base")));
        for (const char *r : {"Guia3.rav", "Guia3_ComplCartaPorte30.rav", "base/CFDI.rav"})
            ASSERT_TRUE(QFile::copy(qv::test::sourceDir() + QStringLiteral("/reports/") + QLatin1String(r),
                                    programa.filePath(QStringLiteral("Rave/") + QLatin1String(r))));
        // The window appends "Rave/..." directly to this path, so it needs the final slash that
        // QTemporaryDir leaves out.
        w->RutaPrograma = programa.path() + QLatin1Char('/');
        w->RutaFolio = salida.path();
        // No Guia2.rav is copied: the window reads "2.rav" as "3.rav", which leads to the Guia3
        // templates above.
        w->NomReporte = QStringLiteral("Guia2.rav");
        // With mail settings the window would ask about sending mail, a question these tests have
        // not answered.
        w->TieneCorreo = false;
        u->edtCertificado->setText(QStringLiteral("EKU9003173C9.cer"));
        u->edtLlave->setText(QStringLiteral("EKU9003173C9.key"));
        w->CargarDatosCertificado();
        // Drops the messages of the capture, so tests can count just those of the button they
        // press.
        dlg->clear();
    }
    // Kept apart from salida, so a test can list the output folder and expect it empty.
    QTemporaryDir programa;
    // The saved waybill of that series and number, found in a new window in
    // consult mode with the folders and template of the capture.
    void abreEnConsulta(const QString &serie, const QString &numero) {
        delete w.data();
        dlg->clear();
        abre(true, "4.0", true);
        w->RutaPrograma = programa.path() + QLatin1Char('/');
        w->RutaFolio = salida.path();
        w->NomReporte = QStringLiteral("Guia2.rav");
        // The series goes first, since Return on the number starts the search.
        w->ui->edtSerie->setText(serie);
        enter(w->ui->edtNumGuia, numero.toUtf8().constData());
    }
    qint64 filas(const char *tabla, int idFactura) {
        // A table name cannot be a bound parameter, so it is put into the text, quoted because
        // most of these names contain spaces.
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE idfactura = :f").arg(QString::fromLatin1(tabla)),
                   {{"f", idFactura}});
    }
    qint64 todas(const char *tabla) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromLatin1(tabla)));
    }
    // Compared before and after an action, position by position. It sees rows added or removed,
    // not values changed in place; the locations table is not in the list and the preview test
    // counts it separately.
    QList<qint64> cuentaTodo() {
        QList<qint64> r;
        for (const char *t : {"facturas", "facturas detalles", "facturas transportes", "contabilidad",
                              "facturas carta porte", "facturas carta porte mercancias",
                              "facturas carta porte autotransportes", "facturas carta porte figuratransporte"})
            r << todas(t);
        return r;
    }
};

// A saved waybill whose stamped XML is a real SAT sample put in place as
// the stamping would, opened in consult mode: its PDF, print, cancellation,
// mail.
class GuiaGuardadaSalida : public GuardarGuiaVentana {
protected:
    void SetUp() override {
        GuardarGuiaVentana::SetUp();
        if (IsSkipped()) return;
        capturaCompleta(true);
        if (HasFatalFailure()) return;
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        // pac is still Falla, so the save ends unstamped and the window keeps its id. A stamped
        // save would clear it to 0.
        id = w->IDFactura;
        ASSERT_GT(id, 0) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
        // Forgets dialogs shown during the save, so a test that expects one view counts its own.
        vistas.clear();
        serie = w->Serie;
        numero = w->ui->edtNumGuia->text();
        // Shared stem of the XML, the PDF and the stored name: series A and number 25 would give
        // EKU9003173C9_A25.
        nombre = QStringLiteral("EKU9003173C9_") + serie + numero;
        QFile muestra(qv::test::satPath(QStringLiteral("samples/cfdiutils_cfdi40-real.xml")));
        ASSERT_TRUE(muestra.open(QIODevice::ReadOnly));
        const QByteArray xml = muestra.readAll();
        QFile f(QDir(salida.path()).filePath(nombre + QStringLiteral(".xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(xml) == xml.size());
        // Closed so that the buffered bytes are on disk before the window reads the file.
        f.close();
        // The save keeps the row (its sealed copy): the record writes its XML
        // over it, as the XML procedure does.
        for (const char *sql : {"UPDATE \"facturas xml\" SET nomarchivoxml = :n, xml = :x WHERE idfactura = :f",
                                "INSERT INTO \"facturas xml\" (idfactura, nomarchivoxml, xml) VALUES (:f, :n, :x)"}) {
            qv::db::Query q(business(), QString::fromLatin1(sql));
            q.bind(QStringLiteral("f"), id);
            q.bind(QStringLiteral("n"), nombre);
            q.bind(QStringLiteral("x"), QString::fromUtf8(xml));
            // An UPDATE that touched a row ends the loop; with 0 rows the INSERT runs. Binding by
            // name lets both statements share the same values despite their different order.
            if (q.exec() > 0) break;
        }
        abreEnConsulta(serie, numero);
        ASSERT_EQ(w->IDFactura, id);
        ASSERT_EQ(w->NomArchivoXML, nombre);
    }
    QString pdf() const { return QDir(salida.path()).filePath(nombre + QStringLiteral(".pdf")); }
    static bool instalado(const char *p) { return !QStandardPaths::findExecutable(QLatin1String(p)).isEmpty(); }
    // Kept outside the window, which clears its own id after printing, cancelling or mailing.
    int id = 0;
    QString serie, numero, nombre;
};

}  // namespace qv::test
