// The invoice's CFDI end to end: lines captured in the window, saved, built,
// sealed with the SAT's test certificate and stamped by the local provider
// server; the stamped file checked with the SAT's schema and XSLT (the seal
// verifies over the SAT's own original string).  Then the stamping road's
// failures: a time-out leaves the invoice saved and "Timbrar" stamps the same
// invoice, the second address after a fault, a second press while the
// provider has not answered, and the external program of "FEL".
#include "cfdi/TCFD.h"
#include "cfdi/TSelloDigital.h"
#include "cfdi/bindings/cfdv3340.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "platform/crypto/TOpenSSL.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Espera.h"
#include "sales/factura/GuardadoVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "tests/sales/factura/CapturaVentanaFactura.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/CfdiTestSupport.h"
#include "tests/support/Rechazos.h"
#include "tests/support/ServidorPrueba.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

using namespace qv::documents;

using namespace qv;
using prueba::PeticionHttp;
using prueba::RespuestaHttp;
using prueba::ServidorPrueba;

namespace {

// The folio fiscal the local provider gives its n-th stamp.
QString uuidNumero(int n) {
    return QStringLiteral("6F0B2C1A-4D3E-4F5A-9B8C-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// What the local provider does with each stamping request.
// Previo: the provider refuses the document as stamped before and gives back
// that earlier stamp.
enum class Modo { Timbra, Falla, Calla, Previo };

class CfdiFactura : public test::VentanaVentasTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        login(database::DemoData::Usuario);
        ASSERT_NE(frmMenuPublico, nullptr);
        ASSERT_TRUE(onFirm());
        // Files named by series and folio here (the demo firm adds its RFC);
        // the naming cases below try both.
        dbmAdministrativo->NomArchivoRFC = false;
        dlg->clear();
        ASSERT_TRUE(carpeta.isValid());
        for (const char *ext : {".cer", ".key"})
            ASSERT_TRUE(QFile::copy(test::satPath(QStringLiteral("csd/EKU9003173C9/EKU9003173C9") + QLatin1String(ext)),
                                    carpeta.filePath(QStringLiteral("EKU9003173C9") + QLatin1String(ext))));
        const QString ruta = carpeta.path() + QLatin1Char('/');
        TfrmAltaFacElecV33::CarpetaPrograma = [ruta] { return ruta; };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
        // The invoices bear that date: a stamp sent later from the consult is
        // counted to an hour after it.
        TimbradoCFDI::Reloj = test::relojFijo(QDateTime(QDate(2026, 6, 15), QTime(11, 0)));
        TfrmAltaFacElecV33::GenerarDocumento = &TfrmAltaFacElecV33::DocumentoCFDI;
        TfrmAltaFacElecV33::AjustarTimbrado = nullptr;
        qputenv("QUORVANTA_PAC_TIMEOUT", "1");
        // Two silent addresses take two seconds or more on a loaded machine:
        // the wait's dialog would show and be answered like any other, and its
        // cancel would leave the second address unasked.  The test of the
        // cancel lowers the threshold itself.
        qv::ui::Espera::UmbralMs = 600000;
        ventaGravada(idSubcuenta, idProducto);
        if (HasFatalFailure()) return;
        servidor = std::make_unique<ServidorPrueba>([this](const PeticionHttp &p) -> RespuestaHttp {
            if (demora > 0) std::this_thread::sleep_for(std::chrono::milliseconds(demora.load()));
            const Modo m = p.ruta.endsWith("/segunda") ? segunda.load() : modo.load();
            if (m == Modo::Calla) return prueba::sinRespuesta();
            if (m == Modo::Previo) return prueba::respuestaTimbradoPrevio(p, uuidNumero(++timbres));
            if (m == Modo::Falla)
                return prueba::respuestaFallaTimbrado(QStringLiteral("301"), QStringLiteral("XML mal formado"));
            return prueba::respuestaTimbrado(p, uuidNumero(++timbres));
        });
    }
    void TearDown() override {
        delete frmAltaFacElecV33;
        servidor.reset();
        qunsetenv("QUORVANTA_PAC_TIMEOUT");
        qunsetenv("QUORVANTA_PROGRAMA_FEL");
        TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        TfrmAltaFacElecV33::AjustarTimbrado = nullptr;
        TimbradoCFDI::FallaRegistro = nullptr;
        TimbradoCFDI::FallaEscritura = nullptr;
        TimbradoCFDI::Reloj = nullptr;
        qv::ui::Espera::AlMostrar = nullptr;
        qv::ui::Espera::UmbralMs = 2000;
        ShellTest::TearDown();
    }
    // The invoice series stamped by "Facturación Moderna" at the local server
    // (or by another provider), in the given version.
    void folio(const QString &version, const QString &proveedor = QStringLiteral("Facturación Moderna")) {
        db::Query q(firm(), QStringLiteral("UPDATE \"empresas folios\" SET nompac = :p, urltimbrado = :u, "
                                           "urltimbradoresp = :r, version = :v WHERE nomcomprobante = 'Factura CFD'"));
        q.bind(QStringLiteral("p"), proveedor)
            .bind(QStringLiteral("u"), servidor->url(QStringLiteral("/primera")))
            .bind(QStringLiteral("r"), servidor->url(QStringLiteral("/segunda")))
            .bind(QStringLiteral("v"), version);
        q.exec();
    }
    void fijo(const QString &nombre) {
        db::Query q(firm(), QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = :n "
                                           "WHERE idcuentacontable = :id"));
        q.bind(QStringLiteral("n"), nombre).bind(QStringLiteral("id"), idSubcuenta);
        q.exec();
    }
    // The window of the version with customer 2 chosen as the clerk does.
    TfrmAltaFacElecV33 *abre(const QString &version) {
        frmMenuPublico->ItemClick(version == QLatin1String("3.3") ? QStringLiteral("mniFacElecCFDIVer33")
                                                                  : QStringLiteral("mniFacElecCFDIVer40"));
        TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
        if (!w) return nullptr;
        eligeCliente2(w, version == QLatin1String("4.0"));
        return w;
    }
    // A 4.0 invoice of one line of 1,000.00 of advice, captured and not saved.
    TfrmAltaFacElecV33 *asesoria() {
        folio(QStringLiteral("4.0"));
        fijo(QStringLiteral("Asesorias"));
        TfrmAltaFacElecV33 *w = abre(QStringLiteral("4.0"));
        if (w) linea(w, "1", "1000", "Asesoría");
        return w;
    }
    // One concept line captured and added as the clerk does.
    void linea(TfrmAltaFacElecV33 *w, const char *cantidad, const char *precio, const char *texto) {
        auto *u = w->ui.get();
        qv::test::eligeProducto(w, idProducto);
        qv::test::tecleaYEnter(u->edtCuentaVenta, "1");
        qv::test::teclea(u->edtCantidad, QString::fromUtf8(cantidad));
        qv::test::teclea(u->edtPrecio, QString::fromUtf8(precio));
        u->mmoConcepto->setPlainText(QString::fromUtf8(texto));
        u->cbxClaveProdServ->setCurrentIndex(1);
        u->cbxUniMedS->setCurrentIndex(1);
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    }
    void guarda(TfrmAltaFacElecV33 *w) { QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton); }
    // The consult window showing the saved invoice A<numero>, as the clerk finds it.
    TfrmAltaFacElecV33 *consulta(const QString &numero) {
        frmMenuPublico->ItemClick(QStringLiteral("mniConsultaCFDV40"));
        TfrmAltaFacElecV33 *ventana = frmAltaFacElecV33;
        if (!ventana) return ventana;
        ventana->ui->edtSerie->setText(QStringLiteral("A"));
        ventana->ui->edtNumFactura->setText(numero);
        QTest::keyClick(ventana->ui->edtNumFactura, Qt::Key_Return);
        return ventana;
    }
    QString numeroDe(int id) {
        return QString::number(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :v"), id));
    }
    QString mensajes() const { return dlg->texts().join(QLatin1Char('|')); }
    int ultimaFactura() { return int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"))); }
    // The folder the window writes the invoices to.
    QString salida() const { return carpeta.filePath(QStringLiteral("FAC")); }

    // The stamped file passes the SAT schema of its version, and its seal
    // verifies over the original string the SAT's XSLT makes of it.
    void compruebaConLaSAT(const QString &archivo, bool v33) {
        SCOPED_TRACE(archivo.toStdString());
        ASSERT_TRUE(QFileInfo::exists(archivo));
        const test::ToolResult esquema =
            test::validateFile(archivo, v33 ? QStringLiteral("cfdi33-with-complements.xsd")
                                            : QStringLiteral("cfdi40-with-complements.xsd"));
        if (esquema.found) {
            EXPECT_EQ(esquema.exitCode, 0) << esquema.output().toStdString();
        }
        const QString xslt =
            v33 ? QStringLiteral("xslt/sitio_internet/cfd/3/cadenaoriginal_3_3/cadenaoriginal_3_3.xslt")
                : QStringLiteral("xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt");
        const test::ToolResult sat =
            test::runTool(QStringLiteral("xsltproc"), {QStringLiteral("--nonet"), test::satPath(xslt), archivo});
        TCFD leido(v33 ? cfdi33 : cfdi40);
        ASSERT_TRUE(leido.CargarArchivo(archivo));
        if (sat.found) {
            ASSERT_EQ(sat.exitCode, 0) << sat.output().toStdString();
            EXPECT_EQ(leido.CadenaOriginalUtf8().toStdString(), sat.out.toStdString());
            EXPECT_TRUE(VerificarSello(sat.out, leido.Comprobante->Get_Sello(),
                                       TOpenSSL().LeerCertificado(test::satCsd().cer), tdSHA256));
        }
        EXPECT_TRUE(leido.TieneTimbre());
    }

    std::unique_ptr<ServidorPrueba> servidor;
    std::atomic<Modo> modo{Modo::Timbra}, segunda{Modo::Timbra};
    std::atomic<int> demora{0}, timbres{0};
    // The UUID of the last stamp given.
    QString kUUID() const { return uuidNumero(timbres); }
    int idSubcuenta = 0, idProducto = 0;
};

// ------------------------------------------------------------ the window's CFDI checked by the SAT's tools

TEST_F(CfdiFactura, SavedInvoicesOfBothVersionsPassTheSchemaAndTheSatOriginalString) {
    const struct Caso {
        const char *nombre;
        const char *version;
        bool impuestoLocal, detallista;
        const char *sinTimbrar, *timbrado;  // file names after "EKU9003173C9 - A<n>"
    } casos[] = {
        {"4.0", "4.0", false, false, " (Sin Timbrar).xml", ".xml"},
        {"4.0 con impuesto local", "4.0", true, false, " (Sin Timbrar).xml", ".xml"},
        {"3.3", "3.3", false, false, "_.xml", "__Timbrado.xml"},
        {"3.3 con detallista", "3.3", false, true, "_.xml", "__Timbrado.xml"},
    };
    dbmAdministrativo->NomArchivoRFC = true;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString version = QString::fromLatin1(c.version);
        delete frmAltaFacElecV33;
        folio(version);
        fijo(QStringLiteral("Asesorias"));
        // The retailer's complement is one the firm works with.
        sqlFirm(QStringLiteral("DELETE FROM \"empresas addendas\" WHERE tipoaddenda = 'DETALLISTA'"));
        if (c.detallista)
            sqlFirm(QStringLiteral("INSERT INTO \"empresas addendas\" (idempresa, tipoaddenda) VALUES (1, 'DETALLISTA')"));
        TfrmAltaFacElecV33 *w = abre(version);
        ASSERT_NE(w, nullptr);
        linea(w, "2", "1500", "Asesoría fiscal de junio & julio");
        if (c.impuestoLocal) fijo(QStringLiteral("IMPUESTO SOBRE NOMINA"));
        // 3 % of 250.50 is 7.515: the withholding is kept in cents.
        linea(w, "1", "250.50", "Revisión de nómina");
        if (c.detallista) {
            ASSERT_TRUE(w->ui->chkDetallista->isVisibleTo(w));
            w->ui->chkDetallista->setChecked(true);
            w->ui->edtOrdenCompra->setText(QStringLiteral("OC-77"));
        }
        ASSERT_EQ(w->ui->grdDetalleFactura->rowCount(), 3) << mensajes().toStdString();
        const int antes = int(servidor->peticiones().size());
        dlg->clear();
        guarda(w);
        ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();
        EXPECT_EQ(servidor->peticiones().size(), antes + 1);
        const int id = ultimaFactura();
        const QString base =
            salida() + QStringLiteral("/EKU9003173C9 - A") +
            QString::number(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :v"), id));
        // The save prints the stamped invoice, whose PDF replaces the unstamped draft.
        EXPECT_FALSE(QFileInfo::exists(base + QLatin1String(c.sinTimbrar)));
        EXPECT_TRUE(QFileInfo::exists(
            base + QString::fromLatin1(c.timbrado).replace(QStringLiteral(".xml"), QStringLiteral(".pdf"))));
        compruebaConLaSAT(base + QLatin1String(c.timbrado), version == QLatin1String("3.3"));

        // What the database keeps: the stamped XML, the UUID, the stamp data.
        const QString xml = texto(QStringLiteral("SELECT xml FROM \"facturas xml\" WHERE idfactura = :v"), id);
        EXPECT_TRUE(xml.contains(kUUID()));
        EXPECT_EQ(texto(QStringLiteral("SELECT nomarchivoxml FROM \"facturas xml\" WHERE idfactura = :v"), id),
                  QFileInfo(base + QLatin1String(c.timbrado)).completeBaseName());
        EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id), kUUID());
        EXPECT_EQ(texto(QStringLiteral("SELECT nocertificadosat FROM \"facturas timbrado\" WHERE idfactura = :v"), id),
                  QStringLiteral("30001000000500003456"));
        EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM facturas WHERE idfactura = :v"), id), 4);
        EXPECT_EQ(xml.contains(QStringLiteral("implocal:ImpuestosLocales")), c.impuestoLocal);
        EXPECT_EQ(xml.contains(QStringLiteral("detallista:detallista")), c.detallista);
        if (c.detallista) {
            EXPECT_TRUE(xml.contains(QStringLiteral(">#OC-77#<")));
        }
        if (c.impuestoLocal) {
            // One local retention, 3 % of the second line.
            EXPECT_TRUE(xml.contains(QStringLiteral("TotaldeRetenciones=\"7.52\""))) << xml.toStdString();
            EXPECT_TRUE(xml.contains(QStringLiteral("TotaldeTraslados=\"0.00\"")));
            EXPECT_EQ(xml.count(QStringLiteral("implocal:RetencionesLocales ")), 1);
        }
    }
}

// ------------------------------------------------------------ a stamp that does not come back

TEST_F(CfdiFactura, ATimeOutLeavesTheInvoiceSavedAndTimbrarStampsTheSameInvoice) {
    modo = Modo::Calla;
    segunda = Modo::Calla;
    TfrmAltaFacElecV33 *w = asesoria();
    ASSERT_NE(w, nullptr);
    const qint64 facturas = uno(QStringLiteral("SELECT COUNT(*) FROM facturas"));
    dlg->clear();
    guarda(w);
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral(" quedó guardada sin timbrar: "))) << mensajes().toStdString();
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("no respondió"))) << mensajes().toStdString();
    // The test server records a request on its own thread, which a loaded
    // machine may hold back a moment after the client gave up.
    for (int i = 0; i < 300 && servidor->peticiones().size() < 2; ++i) QTest::qWait(10);
    EXPECT_EQ(servidor->peticiones().size(), 2);  // first and second address
    const int id = ultimaFactura();
    ASSERT_GT(id, 0);
    // The clerk is told which invoice waits and where to stamp it.
    EXPECT_TRUE(dlg->lastText().startsWith(
        QStringLiteral("La factura A%1 quedó guardada sin timbrar: ")
            .arg(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :v"), id))))
        << mensajes().toStdString();
    EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral("; use \"Timbrar\" aquí o en la consulta para timbrarla.")))
        << mensajes().toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), facturas + 1);
    EXPECT_TRUE(texto(QStringLiteral("SELECT COALESCE(uuid, '') FROM facturas WHERE idfactura = :v"), id).isEmpty());
    const qint64 movimientos =
        uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v"), id);
    EXPECT_GT(movimientos, 0);
    ASSERT_NE(w->btnTimbrar, nullptr);
    EXPECT_FALSE(w->btnTimbrar->isHidden());

    // The provider answers again: the same invoice is stamped, once.
    modo = Modo::Timbra;
    dlg->clear();
    QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se timbró correctamente")) << mensajes().toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), facturas + 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id), kUUID());
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM \"facturas timbrado\" WHERE idfactura = :v"), id), kUUID());
    EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM facturas WHERE idfactura = :v"), id), 4);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v"), id),
              movimientos);
    EXPECT_TRUE(w->btnTimbrar->isHidden());
    const QString numero =
        QString::number(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :v"), id));
    compruebaConLaSAT(salida() + QStringLiteral("/A") + numero + QStringLiteral(".xml"), false);
}

TEST_F(CfdiFactura, AnUnstampedInvoiceLookedUpLaterIsStampedFromItsSealedFile) {
    modo = Modo::Calla;
    segunda = Modo::Calla;
    TfrmAltaFacElecV33 *w = asesoria();
    ASSERT_NE(w, nullptr);
    dlg->clear();
    guarda(w);
    ASSERT_TRUE(dlg->lastText().contains(QStringLiteral(" quedó guardada sin timbrar: "))) << mensajes().toStdString();
    const int id = ultimaFactura();
    ASSERT_GT(id, 0);
    const QString numero =
        QString::number(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :v"), id));
    const QString sinTimbrar = salida() + QStringLiteral("/A") + numero + QStringLiteral(" (Sin Timbrar).xml");
    ASSERT_TRUE(QFileInfo::exists(sinTimbrar));
    const QByteArray sellado = test::readFile(sinTimbrar);
    delete frmAltaFacElecV33;

    // Later, in consultation: the invoice is found and offered for stamping.
    modo = Modo::Timbra;
    w = consulta(numero);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(GuardadoVentanaFactura(*w).FacturaGuardada(), id) << mensajes().toStdString();
    ASSERT_NE(w->btnTimbrar, nullptr);
    EXPECT_FALSE(w->btnTimbrar->isHidden());
    const int antes = int(servidor->peticiones().size());
    // Stamped 72 hours and a minute after its date, or dated after the
    // clock: no provider would stamp it, so nothing is sent and the clerk is
    // told why and what to do; a minute inside the 72 hours it goes.
    TCFD leido(cfdi40);
    ASSERT_TRUE(leido.CargarBytes(sellado));
    const QDateTime fecha = MomentoDelComprobante(leido.Comprobante->Get_Fecha());
    for (const auto &[momento, porque] :
         {std::pair{fecha.addSecs(72 * 3600 + 60), QStringLiteral(" y ya pasaron más de 72 horas")},
          std::pair{fecha.addSecs(-60), QStringLiteral(", posterior a la hora de este equipo")}}) {
        TimbradoCFDI::Reloj = test::relojFijo(momento);
        dlg->clear();
        QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
        EXPECT_TRUE(dlg->texts().join(u'|').contains(
            QStringLiteral("El comprobante tiene fecha ") + fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
            porque +
            QStringLiteral(": el SAT no timbra un CFDI fuera de ese plazo (401). No se envió al proveedor; "
                           "cancélelo en la contabilidad y emítalo de nuevo.")))
            << mensajes().toStdString();
        EXPECT_EQ(servidor->peticiones().size(), antes);
        EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id), QString());
    }
    TimbradoCFDI::Reloj = test::relojFijo(fecha.addSecs(72 * 3600 - 60));
    dlg->clear();
    QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se timbró correctamente")) << mensajes().toStdString();
    for (const auto &b : dlg->shown())  // no key password: nothing is sealed again
        EXPECT_NE(b.caption, QStringLiteral("SE REQUIERE LA CLAVE"));
    EXPECT_EQ(servidor->peticiones().size(), antes + 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id), kUUID());
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM \"facturas timbrado\" WHERE idfactura = :v"), id), kUUID());
    EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM facturas WHERE idfactura = :v"), id), 4);
    EXPECT_TRUE(texto(QStringLiteral("SELECT xml FROM \"facturas xml\" WHERE idfactura = :v"), id).contains(kUUID()));
    // What was stamped is what was saved: the same seal.
    const QString timbrado = salida() + QStringLiteral("/A") + numero + QStringLiteral(".xml");
    compruebaConLaSAT(timbrado, false);
    TCFD antesDeTimbrar(cfdi40), despues(cfdi40);
    ASSERT_TRUE(antesDeTimbrar.CargarBytes(sellado));
    ASSERT_TRUE(despues.CargarArchivo(timbrado));
    EXPECT_EQ(despues.Comprobante->Get_Sello(), antesDeTimbrar.Comprobante->Get_Sello());
    delete frmAltaFacElecV33;

    // Stamped now: looked up again, nothing is offered.
    w = consulta(numero);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(GuardadoVentanaFactura(*w).FacturaGuardada(), id);
    EXPECT_TRUE(w->btnTimbrar == nullptr || w->btnTimbrar->isHidden());
}

// Entering the firm tells the documents still waiting for their stamp, by
// name, and where to stamp them; once stamped, nothing more is told.
TEST_F(CfdiFactura, TheStartTellsTheInvoicesStillWaitingForTheirStamp) {
    modo = Modo::Calla;
    segunda = Modo::Calla;
    QStringList numeros;
    for (int i = 0; i < 2; ++i) {
        TfrmAltaFacElecV33 *w = asesoria();
        ASSERT_NE(w, nullptr);
        guarda(w);
        ASSERT_GT(GuardadoVentanaFactura(*w).FacturaGuardada(), 0) << mensajes().toStdString();
        numeros << numeroDe(GuardadoVentanaFactura(*w).FacturaGuardada());
        delete frmAltaFacElecV33;
    }
    dlg->clear();
    TfrmMenuPublico::Avisa();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Quedaron guardados sin timbrar: la factura A%1, la factura A%2. "
                                              "Búsquelos en su consulta y use \"Timbrar\" para timbrarlos.")
                                   .arg(numeros[0], numeros[1]))
        << mensajes().toStdString();

    // One stamped from the consult window: the other alone is told.
    modo = Modo::Timbra;
    TfrmAltaFacElecV33 *w = consulta(numeros[0]);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->btnTimbrar, nullptr);
    dlg->clear();
    QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se timbró correctamente")) << mensajes().toStdString();
    delete frmAltaFacElecV33;
    dlg->clear();
    TfrmMenuPublico::Avisa();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura A%1 quedó guardada sin timbrar; búsquela en su consulta y "
                                              "use \"Timbrar\" para timbrarla.")
                                   .arg(numeros[1]))
        << mensajes().toStdString();
}

// ------------------------------------------------------------ a full disk on the stamping road

// The disk fills between the seal and the stamp: the sealed invoice is in the
// database all the same, and the consult window's "Timbrar" sends that copy
// (the file written again from it) whether the file was never written or was
// cut short.  What the provider stamps is the copy, byte for byte.
TEST_F(CfdiFactura, AFullDiskBetweenSealAndStampIsStampedLaterFromTheDatabaseCopy) {
    struct Caso {
        const char *nombre;
        bool lleno;  // the unstamped file cannot be written (else it is cut short afterwards)
    };
    for (const Caso &c : {Caso{"disco lleno", true}, Caso{"archivo cortado", false}}) {
        SCOPED_TRACE(c.nombre);
        modo = Modo::Calla;
        segunda = Modo::Calla;
        if (c.lleno)
            TimbradoCFDI::FallaEscritura = [](const QString &a) {
                return a.endsWith(QLatin1String("(Sin Timbrar).xml"));
            };
        TfrmAltaFacElecV33 *w = asesoria();
        ASSERT_NE(w, nullptr);
        dlg->clear();
        guarda(w);
        TimbradoCFDI::FallaEscritura = nullptr;
        const int id = ultimaFactura();
        ASSERT_GT(id, 0) << mensajes().toStdString();
        const QString numero = numeroDe(id);
        EXPECT_TRUE(
            dlg->lastText().startsWith(QStringLiteral("La factura A%1 quedó guardada sin timbrar: ").arg(numero)))
            << mensajes().toStdString();
        const QString copia = texto(QStringLiteral("SELECT xmlsellado FROM \"facturas xml\" WHERE idfactura = :v"), id);
        EXPECT_TRUE(copia.contains(QStringLiteral(" Sello=\""))) << copia.toStdString();
        EXPECT_FALSE(copia.contains(QStringLiteral("TimbreFiscalDigital")));
        const QString sinTimbrar = salida() + QStringLiteral("/A") + numero + QStringLiteral(" (Sin Timbrar).xml");
        if (c.lleno) {
            EXPECT_FALSE(QFileInfo::exists(sinTimbrar));
        } else {
            ASSERT_EQ(test::readFile(sinTimbrar), copia.toUtf8());
            QFile f(sinTimbrar);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.resize(f.size() / 2));  // what a full disk leaves of a write
        }
        delete frmAltaFacElecV33;

        modo = Modo::Timbra;
        w = consulta(numero);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(GuardadoVentanaFactura(*w).FacturaGuardada(), id) << mensajes().toStdString();
        ASSERT_NE(w->btnTimbrar, nullptr);
        EXPECT_FALSE(w->btnTimbrar->isHidden());
        const int antes = int(servidor->peticiones().size());
        dlg->clear();
        QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se timbró correctamente")) << mensajes().toStdString();
        ASSERT_EQ(servidor->peticiones().size(), antes + 1);
        EXPECT_EQ(QByteArray::fromBase64(
                      prueba::valorDePeticion(servidor->peticiones().last(), QStringLiteral("text2CFDI")).toLatin1()),
                  copia.toUtf8());
        EXPECT_EQ(test::readFile(sinTimbrar), copia.toUtf8());  // written again from the copy
        EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id), kUUID());
        EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM \"facturas timbrado\" WHERE idfactura = :v"), id), kUUID());
        compruebaConLaSAT(salida() + QStringLiteral("/A") + numero + QStringLiteral(".xml"), false);
        delete frmAltaFacElecV33;
    }
}

// The database cannot keep the sealed copy as the invoice is sealed: nothing
// is sent and no file stands for it; the invoice is not saved.  An invoice
// sealed before the database kept its copy (its file alone) gets the copy
// from that file when the consult's "Timbrar" sends it.
TEST_F(CfdiFactura, NothingIsSentThatTheDatabaseDoesNotKeep) {
    TfrmAltaFacElecV33 *w = asesoria();
    ASSERT_NE(w, nullptr);
    const int antes = int(servidor->peticiones().size());
    const qint64 facturas = uno(QStringLiteral("SELECT COUNT(*) FROM facturas"));
    TimbradoCFDI::FallaRegistro = [](TimbradoCFDI::PasoRegistro p) { return p == TimbradoCFDI::PasoRegistro::Sellado; };
    dlg->clear();
    guarda(w);
    TimbradoCFDI::FallaRegistro = nullptr;
    EXPECT_TRUE(mensajes().contains(QStringLiteral("No se pudo guardar el comprobante sellado en la base de datos.")))
        << mensajes().toStdString();
    EXPECT_EQ(int(servidor->peticiones().size()), antes);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), facturas);
    EXPECT_TRUE(QDir(salida()).entryList({QStringLiteral("*Sin Timbrar*")}, QDir::Files).isEmpty());
    delete frmAltaFacElecV33;

    modo = Modo::Calla;
    segunda = Modo::Calla;
    w = asesoria();
    ASSERT_NE(w, nullptr);
    guarda(w);
    const int id = ultimaFactura();
    ASSERT_GT(id, 0) << mensajes().toStdString();
    const QString numero = numeroDe(id);
    delete frmAltaFacElecV33;
    db::Query q(firm(), QStringLiteral("UPDATE \"facturas xml\" SET xmlsellado = NULL WHERE idfactura = :v"));
    q.bind(QStringLiteral("v"), id);
    q.exec();
    const QByteArray sellado =
        test::readFile(salida() + QStringLiteral("/A") + numero + QStringLiteral(" (Sin Timbrar).xml"));
    ASSERT_TRUE(sellado.contains(" Sello=\""));

    modo = Modo::Timbra;
    w = consulta(numero);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(GuardadoVentanaFactura(*w).FacturaGuardada(), id);
    ASSERT_NE(w->btnTimbrar, nullptr);
    const int pedidas = int(servidor->peticiones().size());
    dlg->clear();
    QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se timbró correctamente")) << mensajes().toStdString();
    ASSERT_EQ(int(servidor->peticiones().size()), pedidas + 1);
    EXPECT_EQ(QByteArray::fromBase64(
                  prueba::valorDePeticion(servidor->peticiones().last(), QStringLiteral("text2CFDI")).toLatin1()),
              sellado);
    EXPECT_EQ(texto(QStringLiteral("SELECT xmlsellado FROM \"facturas xml\" WHERE idfactura = :v"), id).toUtf8(),
              sellado);
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id), kUUID());
}

// The provider answers while the disk is full: the stamp is in the database
// before any file, the clerk is told the file could not be written, and the
// stamped file is written from the record when the invoice is looked up.
TEST_F(CfdiFactura, AStampAnsweredWhileTheDiskIsFullIsRecordedAndItsFileWrittenAfterwards) {
    TfrmAltaFacElecV33 *w = asesoria();
    ASSERT_NE(w, nullptr);
    TimbradoCFDI::FallaEscritura = [](const QString &) { return true; };
    dlg->clear();
    guarda(w);
    TimbradoCFDI::FallaEscritura = nullptr;
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente")))
        << mensajes().toStdString();
    EXPECT_TRUE(mensajes().contains(QStringLiteral("No space left on device"))) << mensajes().toStdString();
    const int id = ultimaFactura();
    const QString numero = numeroDe(id);
    const QString timbrado = salida() + QStringLiteral("/A") + numero + QStringLiteral(".xml");
    EXPECT_FALSE(QFileInfo::exists(timbrado));
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id), kUUID());
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM \"facturas timbrado\" WHERE idfactura = :v"), id), kUUID());
    const QString xml = texto(QStringLiteral("SELECT xml FROM \"facturas xml\" WHERE idfactura = :v"), id);
    ASSERT_TRUE(xml.contains(kUUID()));
    delete frmAltaFacElecV33;

    w = consulta(numero);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(GuardadoVentanaFactura(*w).FacturaGuardada(), id);
    EXPECT_TRUE(w->btnTimbrar == nullptr || w->btnTimbrar->isHidden());
    EXPECT_EQ(QString::fromUtf8(test::readFile(timbrado)).trimmed(), xml.trimmed());
    compruebaConLaSAT(timbrado, false);
}

// An unstamped invoice whose sealed document is nowhere whole (its file lost
// or cut short, and no copy in the database): it was never sent, so the consult's "Timbrar"
// seals it again from the stored invoice, asking the key's password, keeps
// the new copy and stamps it.  Without the password it says why, and sends
// nothing.
TEST_F(CfdiFactura, TimbrarWithoutTheSealedDocumentSealsItAgainFromTheStoredInvoice) {
    for (const bool cortado : {false, true}) {
        SCOPED_TRACE(cortado ? "archivo cortado" : "archivo perdido");
        modo = Modo::Calla;
        segunda = Modo::Calla;
        TfrmAltaFacElecV33 *w = asesoria();
        ASSERT_NE(w, nullptr);
        guarda(w);
        const int id = GuardadoVentanaFactura(*w).FacturaGuardada();
        ASSERT_GT(id, 0);
        const QString numero = numeroDe(id);
        delete frmAltaFacElecV33;
        const QString sinTimbrar = salida() + QStringLiteral("/A") + numero + QStringLiteral(" (Sin Timbrar).xml");
        if (cortado) {
            // What a full disk leaves of a write that was not made whole.
            QFile f(sinTimbrar);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.resize(f.size() / 2));
        } else {
            ASSERT_TRUE(QFile::remove(sinTimbrar));
        }
        db::Query q(firm(), QStringLiteral("UPDATE \"facturas xml\" SET xmlsellado = NULL WHERE idfactura = :v"));
        q.bind(QStringLiteral("v"), id);
        q.exec();
        // The window keeps no password of the key for this part: it is asked.
        const QString clave = texto(QStringLiteral("SELECT clavecsd FROM empresas WHERE idempresa = :v"), 1);
        db::Query k(firm(), QStringLiteral("UPDATE empresas SET clavecsd = '' WHERE idempresa = 1"));
        k.exec();

        modo = Modo::Timbra;
        w = consulta(numero);
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->btnTimbrar, nullptr);
        EXPECT_FALSE(w->btnTimbrar->isHidden());
        const int antes = int(servidor->peticiones().size());
        if (!cortado) {
            // The password box cancelled: nothing sealed, nothing sent, and said.
            dlg->clear();
            dlg->answerInput(std::nullopt);
            QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
            EXPECT_EQ(dlg->lastText(),
                      QStringLiteral("No se pudo sellar de nuevo la factura A%1 (sin la clave privada del "
                                     "certificado no se sella). La factura sigue guardada sin timbrar; "
                                     "intente timbrarla de nuevo.")
                          .arg(numero))
                << mensajes().toStdString();
            EXPECT_EQ(int(servidor->peticiones().size()), antes);
            EXPECT_TRUE(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id).isEmpty());
        }

        dlg->clear();
        dlg->answerInput(QStringLiteral("12345678a"));
        QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se timbró correctamente")) << mensajes().toStdString();
        ASSERT_EQ(int(servidor->peticiones().size()), antes + 1);
        // What was sent is the new sealed copy, kept before it went.
        const QString copia = texto(QStringLiteral("SELECT xmlsellado FROM \"facturas xml\" WHERE idfactura = :v"), id);
        EXPECT_TRUE(copia.contains(QStringLiteral(" Sello=\""))) << copia.toStdString();
        EXPECT_EQ(QByteArray::fromBase64(
                      prueba::valorDePeticion(servidor->peticiones().last(), QStringLiteral("text2CFDI")).toLatin1()),
                  copia.toUtf8());
        EXPECT_TRUE(copia.contains(QStringLiteral("Folio=\"%1\"").arg(numero)));
        EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id), kUUID());
        EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM \"facturas timbrado\" WHERE idfactura = :v"), id), kUUID());
        compruebaConLaSAT(salida() + QStringLiteral("/A") + numero + QStringLiteral(".xml"), false);
        // The sealed file written again whole from the new copy.
        EXPECT_EQ(test::readFile(sinTimbrar), copia.toUtf8());
        delete frmAltaFacElecV33;
        db::Query r(firm(), QStringLiteral("UPDATE empresas SET clavecsd = :c WHERE idempresa = 1"));
        r.bind(QStringLiteral("c"), clave);
        r.exec();
    }
}

// A full disk at each step of the road holds the database and the folder
// alike: every file write fails ("No space left on device") and so does the
// database's write of that step.  Whatever the step, no stamp the provider
// gave is lost, the invoice stays saved and named to the clerk, and the
// consult's "Timbrar" (the disk free again) ends it stamped with one stamp.
TEST_F(CfdiFactura, AFullDiskAtEachStepOfTheRoadLosesNoStampAndTimbrarEndsIt) {
    struct Caso {
        const char *nombre;
        TimbradoCFDI::PasoRegistro paso;  // the database write the full disk refuses
        bool timbra;                      // the provider stamps during the save
    };
    const Caso casos[] = {
        // Sealed: neither the copy nor the file is kept, so nothing is sent;
        // the deletion is refused too, so the invoice stays without a seal.
        {"entre el sello y el timbre", TimbradoCFDI::PasoRegistro::Sellado, false},
        // Stamped at the provider, the answer's record refused: the stamp
        // lives only at the provider; the copy sent again brings it back.
        {"entre el timbre y su registro", TimbradoCFDI::PasoRegistro::XML, true},
        // Recorded, the stamp data row refused.
        {"al registrar los datos del timbre", TimbradoCFDI::PasoRegistro::Timbre, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        modo = c.timbra ? Modo::Timbra : Modo::Calla;
        segunda = modo.load();
        TfrmAltaFacElecV33 *w = asesoria();
        ASSERT_NE(w, nullptr);
        const int dados = timbres;
        const int antes = int(servidor->peticiones().size());
        TimbradoCFDI::FallaEscritura = [](const QString &) { return true; };
        const TimbradoCFDI::PasoRegistro paso = c.paso;
        TimbradoCFDI::FallaRegistro = [paso](TimbradoCFDI::PasoRegistro p) { return p == paso; };
        test::rechazaEscrituras(firm(), QStringLiteral("facturas"), test::Escritura::Baja,
                                QStringLiteral("database or disk is full"));
        dlg->clear();
        guarda(w);
        test::quitaRechazo(firm(), QStringLiteral("facturas"));
        TimbradoCFDI::FallaEscritura = nullptr;
        TimbradoCFDI::FallaRegistro = nullptr;
        const int id = ultimaFactura();
        const QString numero = numeroDe(id);
        ASSERT_EQ(GuardadoVentanaFactura(*w).FacturaGuardada(), id) << mensajes().toStdString();
        // The clerk is told which invoice and what to do.
        EXPECT_TRUE(mensajes().contains(QStringLiteral("A") + numero)) << mensajes().toStdString();
        EXPECT_TRUE(mensajes().contains(QStringLiteral("Timbrar")) || mensajes().contains(QStringLiteral("Guardar")))
            << mensajes().toStdString();
        EXPECT_EQ(int(servidor->peticiones().size()), antes + (c.timbra ? 1 : 0));
        EXPECT_EQ(int(timbres), dados + (c.timbra ? 1 : 0));
        const QString dado = c.timbra ? kUUID() : QString();
        // The window is closed as a clerk killed would leave it: what is
        // pending lives only in the database and at the provider.
        delete frmAltaFacElecV33;

        // The provider answers a document it stamped before with that stamp.
        modo = c.timbra ? Modo::Previo : Modo::Timbra;
        segunda = modo.load();
        if (c.timbra) timbres = timbres - 1;  // the same stamp, not a new one
        w = consulta(numero);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(GuardadoVentanaFactura(*w).FacturaGuardada(), id);
        if (texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id).isEmpty() ||
            (w->btnTimbrar && !w->btnTimbrar->isHidden())) {
            ASSERT_NE(w->btnTimbrar, nullptr) << mensajes().toStdString();
            ASSERT_FALSE(w->btnTimbrar->isHidden()) << mensajes().toStdString();
            dlg->clear();
            dlg->answerInput(QStringLiteral("12345678a"));
            QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
            EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se timbró correctamente"))
                << mensajes().toStdString();
        }
        const QString uuid = texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id);
        EXPECT_FALSE(uuid.isEmpty());
        if (c.timbra) {
            EXPECT_EQ(uuid, dado);  // the stamp the provider gave, never a second one
        }
        EXPECT_EQ(int(timbres), dados + 1);
        EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM \"facturas timbrado\" WHERE idfactura = :v"), id), uuid);
        compruebaConLaSAT(salida() + QStringLiteral("/A") + numero + QStringLiteral(".xml"), false);
        delete frmAltaFacElecV33;
        timbres = std::max(int(timbres), dados + 1);
    }
}

TEST_F(CfdiFactura, AFaultAtTheFirstAddressIsStampedAtTheSecondExceptForATestUserOn40) {
    const struct Caso {
        const char *nombre;
        const char *tipoUsuario;
        bool timbrada;
        int peticiones;
    } casos[] = {{"usuario normal", "", true, 2}, {"usuario de pruebas", "PRUEBAS", false, 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        delete frmAltaFacElecV33;
        folio(QStringLiteral("4.0"));
        modo = Modo::Falla;
        segunda = Modo::Timbra;
        dbmAdministrativo->TipoUsuario = QString::fromLatin1(c.tipoUsuario);
        fijo(QStringLiteral("Asesorias"));
        TfrmAltaFacElecV33 *w = abre(QStringLiteral("4.0"));
        ASSERT_NE(w, nullptr);
        linea(w, "1", "1000", "Asesoría");
        const int antes = int(servidor->peticiones().size());
        dlg->clear();
        guarda(w);
        const QList<PeticionHttp> p = servidor->peticiones();
        ASSERT_EQ(p.size(), antes + c.peticiones);
        EXPECT_TRUE(p[antes].ruta.endsWith("/primera"));
        if (c.timbrada) {
            EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
                << mensajes().toStdString();
            EXPECT_TRUE(p.last().ruta.endsWith("/segunda"));
            EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), ultimaFactura()),
                      kUUID());
        } else {
            EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral("La factura A%1 quedó guardada sin timbrar: 301 XML "
                                                                  "mal formado; ")
                                                       .arg(numeroDe(ultimaFactura()))))
                << mensajes().toStdString();
            EXPECT_TRUE(w->ui->mmoXML->toPlainText().startsWith(QStringLiteral(" Respuesta SOAP: ")));
            EXPECT_FALSE(w->ui->btnGuardarError->isHidden());
            EXPECT_GT(GuardadoVentanaFactura(*w).FacturaGuardada(), 0);
        }
        // The window showed the last exchange, without the provider's password.
        EXPECT_TRUE(w->ui->mmoPeticion->toPlainText().contains(QStringLiteral("requestTimbrarCFDI")));
        EXPECT_FALSE(w->ui->mmoPeticion->toPlainText().contains(QStringLiteral("DEMO</UserPass>")));
    }
    dbmAdministrativo->TipoUsuario.clear();
}

TEST_F(CfdiFactura, ASecondPressWhileTheProviderHasNotAnsweredDoesNothing) {
    demora = 400;
    // The fixture's one-second wait would, on a loaded machine, let the
    // client move on to the second address and count a second request.
    qputenv("QUORVANTA_PAC_TIMEOUT", "30");
    TfrmAltaFacElecV33 *w = asesoria();
    ASSERT_NE(w, nullptr);
    const qint64 facturas = uno(QStringLiteral("SELECT COUNT(*) FROM facturas"));
    int segundas = 0;
    QTimer::singleShot(150, w, [&] {
        ++segundas;
        w->ui->btnGuardar->click();
    });
    dlg->clear();
    guarda(w);
    EXPECT_EQ(segundas, 1);
    EXPECT_EQ(servidor->peticiones().size(), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), facturas + 1);
    EXPECT_EQ(dlg->texts().count(QStringLiteral("La factura se guardó correctamente")), 1) << mensajes().toStdString();
}

// ------------------------------------------------------------ the external program of "FEL"

TEST_F(CfdiFactura, FelRunsItsProgramWithOneArgumentAndAMissingProgramIsReported) {
    folio(QStringLiteral("4.0"), QStringLiteral("FEL"));
    fijo(QStringLiteral("Asesorias"));
    TfrmAltaFacElecV33::AjustarTimbrado = [](TimbradoCFDI::Opciones &o) { o.esperaFEL = 200; };

    // Missing: said clearly, and the invoice stays saved without its stamp.
    qputenv("QUORVANTA_PROGRAMA_FEL", carpeta.filePath(QStringLiteral("no existe/Timbrado.exe")).toUtf8());
    TfrmAltaFacElecV33 *w = abre(QStringLiteral("4.0"));
    ASSERT_NE(w, nullptr);
    linea(w, "1", "1000", "Asesoría");
    dlg->clear();
    guarda(w);
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("No se encontró el programa de timbrado")))
        << mensajes().toStdString();
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("sin timbrar")));
    EXPECT_GT(GuardadoVentanaFactura(*w).FacturaGuardada(), 0);

    // Present: started with one argument (file, folder, name), never a shell
    // line, and the XML is kept under the name with "__Timbrado".
    const QString programa = carpeta.filePath(QStringLiteral("Timbrado.sh"));
    const QString argumentos = carpeta.filePath(QStringLiteral("argumentos.txt"));
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + argumentos.toUtf8() + "'\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    qputenv("QUORVANTA_PROGRAMA_FEL", programa.toUtf8());
    dlg->clear();
    QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se timbró correctamente")) << mensajes().toStdString();
    for (int i = 0; i < 100 && !QFileInfo::exists(argumentos); ++i) QTest::qWait(20);
    QTest::qWait(50);
    QFile leidos(argumentos);
    ASSERT_TRUE(leidos.open(QIODevice::ReadOnly));
    const QStringList l = QString::fromUtf8(leidos.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const int id = ultimaFactura();
    const QString nombre =
        QStringLiteral("A") +
        QString::number(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :v"), id));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0], QStringLiteral("1"));
    EXPECT_EQ(l[1], salida() + QLatin1Char('/') + nombre + QStringLiteral(" (Sin Timbrar).xml,") + salida() +
                        QStringLiteral("/,") + nombre);
    EXPECT_EQ(texto(QStringLiteral("SELECT nomarchivoxml FROM \"facturas xml\" WHERE idfactura = :v"), id),
              nombre + QStringLiteral("__Timbrado"));
    // The unstamped file starts with the UTF-8 mark the program expects.
    EXPECT_TRUE(test::readFile(salida() + QLatin1Char('/') + nombre + QStringLiteral(" (Sin Timbrar).xml"))
                    .startsWith("\xEF\xBB\xBF<?xml"));
}

}  // namespace

namespace {

// The stamp is kept before anything else is done with it: when the stamped
// file cannot be written (a folder stands where it goes), the database still
// holds the stamped XML, the UUID and the stamp data, and the user is told.
TEST_F(CfdiFactura, TheStampIsKeptEvenWhenItsFileCannotBeWritten) {
    TfrmAltaFacElecV33 *w = asesoria();
    ASSERT_NE(w, nullptr);
    const QString nombre = QStringLiteral("A") + w->ui->edtNumFactura->text().trimmed();
    ASSERT_TRUE(QDir(salida()).mkpath(nombre + QStringLiteral(".xml")));
    dlg->clear();
    guarda(w);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();
    EXPECT_TRUE(mensajes().contains(QStringLiteral("No fue posible escribir el archivo"))) << mensajes().toStdString();
    const int id = ultimaFactura();
    EXPECT_EQ(QStringLiteral("A") + QString::number(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE "
                                                                       "idfactura = :v"),
                                                        id)),
              nombre);
    EXPECT_TRUE(texto(QStringLiteral("SELECT xml FROM \"facturas xml\" WHERE idfactura = :v"), id).contains(kUUID()));
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id), kUUID());
    EXPECT_EQ(texto(QStringLiteral("SELECT fechatimbrado FROM \"facturas timbrado\" WHERE idfactura = :v"), id),
              QStringLiteral("2026-06-15T10:00:05"));
}

}  // namespace

namespace {

// The XML of an invoice is kept once: a second store (a stamp that came back
// later) replaces the first; an invoice that does not exist is refused.
TEST_F(CfdiFactura, TheInvoiceXmlIsKeptOncePerInvoiceAndReplaced) {
    TfrmAltaFacElecV33 *w = asesoria();
    ASSERT_NE(w, nullptr);
    guarda(w);
    const int id = ultimaFactura();
    ASSERT_GT(id, 0);
    const qint64 fila = uno(QStringLiteral("SELECT idfacturaxml FROM \"facturas xml\" WHERE idfactura = :v"), id);
    ASSERT_GT(fila, 0);
    const auto almacena = [](int idFactura, const QString &nombre, const QString &xml) {
        db::StoredProc &sp = stp->AltaFacXML;
        sp.clearParams();
        sp.setParam(QStringLiteral("pIDFactura"), idFactura);
        sp.setParam(QStringLiteral("pNomArchivoXML"), nombre);
        sp.setParam(QStringLiteral("pXML"), xml);
        sp.execute();
        return sp.returnValue();
    };
    const struct Caso {
        int idFactura;
        const char *nombre, *xml;
        bool guardado;
    } casos[] = {{0, "A1", "<a/>", false},
                 {id + 100000, "A1", "<a/>", false},
                 {id, "EKU9003173C9 - A1 (Sin Timbrar)", "<sin/>", true},
                 {id, "EKU9003173C9 - A1", "<timbrado/>", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const int r = almacena(c.idFactura, QString::fromUtf8(c.nombre), QString::fromUtf8(c.xml));
        EXPECT_EQ(r > 0, c.guardado) << r;
        if (r > 0) {
            EXPECT_EQ(r, fila);
        }  // the invoice's row, replaced
    }
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas xml\" WHERE idfactura = :v"), id), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT xml FROM \"facturas xml\" WHERE idfactura = :v"), id),
              QStringLiteral("<timbrado/>"));
    EXPECT_EQ(texto(QStringLiteral("SELECT nomarchivoxml FROM \"facturas xml\" WHERE idfactura = :v"), id),
              QStringLiteral("EKU9003173C9 - A1"));
}

}  // namespace

namespace {

// ------------------------------------------------------------ a stamp is never lost

// What the database holds of an invoice's stamp.
struct Registro {
    QString uuid, xml, timbrado;
};

class TimbreFactura : public CfdiFactura {
protected:
    Registro registro(int id) {
        return {texto(QStringLiteral("SELECT COALESCE(uuid, '') FROM facturas WHERE idfactura = :v"), id),
                texto(QStringLiteral("SELECT COALESCE(MAX(xml), '') FROM \"facturas xml\" WHERE idfactura = :v"), id),
                texto(QStringLiteral("SELECT COALESCE(MAX(uuid), '') FROM \"facturas timbrado\" WHERE idfactura = :v"),
                      id)};
    }
    // A 4.0 invoice saved and stamped while the record of its stamp fails at
    // that step: the window keeps it "stamped, not recorded".
    TfrmAltaFacElecV33 *timbradaSinRegistrar(TimbradoCFDI::PasoRegistro paso) {
        TfrmAltaFacElecV33 *w = asesoria();
        if (!w) return nullptr;
        TimbradoCFDI::FallaRegistro = [paso](TimbradoCFDI::PasoRegistro p) { return p == paso; };
        dlg->clear();
        guarda(w);
        TimbradoCFDI::FallaRegistro = nullptr;
        return w;
    }
    QString archivoTimbrado(int id) {
        return salida() + QStringLiteral("/A") +
               QString::number(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :v"), id)) +
               QStringLiteral(".xml");
    }
};

TEST_F(TimbreFactura, ARecordThatFailsAfterTheProviderAnsweredIsMadeByTheNextActionWithoutStampingAgain) {
    using Paso = TimbradoCFDI::PasoRegistro;
    const struct Caso {
        const char *nombre;
        Paso paso;
        bool conTimbrar;  // the next action: "Timbrar" (else Guardar)
    } casos[] = {{"XML, Guardar", Paso::XML, false},       {"UUID, Guardar", Paso::UUID, false},
                 {"timbre, Guardar", Paso::Timbre, false}, {"XML, Timbrar", Paso::XML, true},
                 {"UUID, Timbrar", Paso::UUID, true},      {"timbre, Timbrar", Paso::Timbre, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        delete frmAltaFacElecV33;
        const qint64 facturas = uno(QStringLiteral("SELECT COUNT(*) FROM facturas"));
        const int antes = int(servidor->peticiones().size());
        TfrmAltaFacElecV33 *w = timbradaSinRegistrar(c.paso);
        ASSERT_NE(w, nullptr);
        const int id = GuardadoVentanaFactura(*w).FacturaGuardada();
        ASSERT_GT(id, 0) << mensajes().toStdString();
        EXPECT_EQ(servidor->peticiones().size(), antes + 1);
        EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("pero no se pudo registrar en la base de datos")))
            << mensajes().toStdString();
        EXPECT_TRUE(dlg->lastText().contains(kUUID()));
        // Nothing of the stamp is recorded (one unit of work), the invoice
        // stays, and its stamped file is written.
        const Registro antesDeRegistrar = registro(id);
        EXPECT_TRUE(antesDeRegistrar.uuid.isEmpty());
        EXPECT_FALSE(antesDeRegistrar.xml.contains(kUUID()));
        EXPECT_TRUE(antesDeRegistrar.timbrado.isEmpty());
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), facturas + 1);
        EXPECT_TRUE(test::readFile(archivoTimbrado(id)).contains(kUUID().toUtf8()));
        ASSERT_NE(w->btnTimbrar, nullptr);
        EXPECT_FALSE(w->btnTimbrar->isHidden());

        dlg->clear();
        if (c.conTimbrar)
            QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
        else
            guarda(w);
        EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se timbró correctamente")) << mensajes().toStdString();
        EXPECT_EQ(servidor->peticiones().size(), antes + 1);  // the provider is never asked twice
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), facturas + 1);
        const Registro r = registro(id);
        EXPECT_EQ(r.uuid, kUUID());
        EXPECT_TRUE(r.xml.contains(kUUID()));
        EXPECT_EQ(r.timbrado, kUUID());
        EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM facturas WHERE idfactura = :v"), id), 4);
    }
}

TEST_F(TimbreFactura, ASavedInvoiceWithAStampedFileButNoRecordedUuidOffersToRecordIt) {
    TfrmAltaFacElecV33 *w = timbradaSinRegistrar(TimbradoCFDI::PasoRegistro::UUID);
    ASSERT_NE(w, nullptr);
    const int id = ultimaFactura();
    ASSERT_GT(id, 0);
    const QString numero =
        QString::number(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :v"), id));
    const QString uuid = kUUID();
    // The window goes away (the program ended) with the stamp unrecorded.
    delete frmAltaFacElecV33;
    const int peticiones = int(servidor->peticiones().size());

    for (const auto respuesta : {qv::ui::Answer::No, qv::ui::Answer::Yes}) {
        SCOPED_TRACE(respuesta == qv::ui::Answer::Yes ? "sí" : "no");
        delete frmAltaFacElecV33;
        frmMenuPublico->ItemClick(QStringLiteral("mniConsultaCFDV40"));
        w = frmAltaFacElecV33;
        ASSERT_NE(w, nullptr);
        dlg->clear();
        dlg->answer(respuesta);
        w->ui->edtSerie->setText(QStringLiteral("A"));
        w->ui->edtNumFactura->setText(numero);
        QTest::keyClick(w->ui->edtNumFactura, Qt::Key_Return);
        ASSERT_EQ(GuardadoVentanaFactura(*w).FacturaGuardada(), id) << mensajes().toStdString();
        ASSERT_FALSE(dlg->shown().isEmpty());
        EXPECT_EQ(dlg->shown().first().buttons, qv::ui::Buttons::YesNo);
        EXPECT_EQ(dlg->shown().first().text,
                  QStringLiteral("La factura A") + numero + QStringLiteral(" tiene timbre fiscal (folio fiscal ") +
                      uuid +
                      QStringLiteral("), pero su timbre no está registrado en la base de datos. ¿Desea registrarlo "
                                     "ahora?"));
        if (respuesta == qv::ui::Answer::No) {
            EXPECT_TRUE(registro(id).uuid.isEmpty());
            // "Timbrar" records it too, without the provider.
            ASSERT_NE(w->btnTimbrar, nullptr);
            EXPECT_FALSE(w->btnTimbrar->isHidden());
            continue;
        }
        const Registro r = registro(id);
        EXPECT_EQ(r.uuid, uuid);
        EXPECT_TRUE(r.xml.contains(uuid));
        EXPECT_EQ(r.timbrado, uuid);
        EXPECT_TRUE(w->btnTimbrar == nullptr || w->btnTimbrar->isHidden());
    }
    EXPECT_EQ(servidor->peticiones().size(), peticiones);
}

TEST_F(TimbreFactura, AnInvoiceWhoseStoredXmlIsStampedIsNeverSentAgain) {
    modo = Modo::Calla;
    segunda = Modo::Calla;
    TfrmAltaFacElecV33 *w = asesoria();
    ASSERT_NE(w, nullptr);
    guarda(w);
    const int id = ultimaFactura();
    ASSERT_GT(id, 0) << mensajes().toStdString();
    // The stamp reached the stored XML (another station recorded it).
    const QString uuid = QStringLiteral("11111111-2222-4333-8444-555555555555");
    const QString xml = QStringLiteral(
                            "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/4\"><cfdi:Complemento>"
                            "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" "
                            "UUID=\"%1\" FechaTimbrado=\"2026-06-15T10:00:05\"/></cfdi:Complemento>"
                            "</cfdi:Comprobante>")
                            .arg(uuid);
    // The save keeps the row (its sealed copy): the other station's record
    // writes over its XML, as the XML procedure does.
    db::Query q(firm(),
                QStringLiteral("UPDATE \"facturas xml\" SET nomarchivoxml = :n, xml = :x WHERE idfactura = :f"));
    q.bind(QStringLiteral("x"), xml).bind(QStringLiteral("f"), id).bind(QStringLiteral("n"), QStringLiteral("A1"));
    q.exec();
    ASSERT_EQ(registro(id).xml, xml);
    const int peticiones = int(servidor->peticiones().size());
    modo = Modo::Timbra;
    dlg->clear();
    QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se timbró correctamente")) << mensajes().toStdString();
    EXPECT_EQ(servidor->peticiones().size(), peticiones);
    EXPECT_EQ(registro(id).uuid, uuid);
    EXPECT_EQ(registro(id).timbrado, uuid);
}

TEST_F(TimbreFactura, ACancelledWaitLeavesTheInvoiceSavedAndALaterTimbrarTakesTheProvidersEarlierStamp) {
    modo = Modo::Calla;
    segunda = Modo::Calla;
    qputenv("QUORVANTA_PAC_TIMEOUT", "30");
    TfrmAltaFacElecV33 *w = asesoria();
    ASSERT_NE(w, nullptr);
    qv::ui::Espera::UmbralMs = 200;
    int mostradas = 0;
    qv::ui::Espera::AlMostrar = [&](QProgressDialog &d) {
        ++mostradas;
        QTimer::singleShot(100, &d, [&d] { d.cancel(); });
    };
    QElapsedTimer reloj;
    reloj.start();
    dlg->clear();
    guarda(w);
    EXPECT_LT(reloj.elapsed(), 10000);  // not the 30 s time-out
    EXPECT_EQ(mostradas, 1);
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("Se canceló la espera"))) << mensajes().toStdString();
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral(" quedó guardada sin timbrar: ")));
    EXPECT_EQ(servidor->peticiones().size(), 1);  // no second address after a cancel
    const int id = ultimaFactura();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(w->isEnabled());

    // The provider stamped it meanwhile: "Timbrar" gets that stamp back.
    qv::ui::Espera::AlMostrar = nullptr;
    modo = Modo::Previo;
    dlg->clear();
    QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se timbró correctamente")) << mensajes().toStdString();
    EXPECT_EQ(registro(id).uuid, kUUID());
    EXPECT_EQ(registro(id).timbrado, kUUID());
    EXPECT_TRUE(test::readFile(archivoTimbrado(id)).contains(kUUID().toUtf8()));
}

}  // namespace

// The folio row keeps the provider's password enciphered: the window sends it
// deciphered to the provider and shows the exchange without it.
TEST_F(CfdiFactura, TheProviderPasswordIsSentDecipheredAndShownNowhere) {
    folio(QStringLiteral("4.0"));
    const QString clave = QStringLiteral("Clave&PAC<9>");
    db::Query q(firm(),
                QStringLiteral("UPDATE \"empresas folios\" SET userpass = :p WHERE nomcomprobante = 'Factura CFD'"));
    q.bind(QStringLiteral("p"), func->EncriptaTexto(clave));
    q.exec();
    fijo(QStringLiteral("Asesorias"));
    TfrmAltaFacElecV33 *w = abre(QStringLiteral("4.0"));
    ASSERT_NE(w, nullptr);
    linea(w, "1", "1000", "Asesoría");
    dlg->clear();
    guarda(w);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();
    const QList<PeticionHttp> p = servidor->peticiones();
    ASSERT_FALSE(p.isEmpty());
    EXPECT_TRUE(p.last().cuerpo.contains(">Clave&amp;PAC&lt;9&gt;</UserPass>"))
        << p.last().cuerpo.left(2000).toStdString();
    const QString mostrada = w->ui->mmoPeticion->toPlainText();
    EXPECT_TRUE(mostrada.contains(QStringLiteral("requestTimbrarCFDI")));
    for (const QString &secreto : {QStringLiteral("Clave&amp;PAC"), QStringLiteral("Clave&PAC")}) {
        EXPECT_FALSE(mostrada.contains(secreto));
        EXPECT_FALSE(w->ui->mmoXML->toPlainText().contains(secreto));
        EXPECT_FALSE(mensajes().contains(secreto));
    }
}
