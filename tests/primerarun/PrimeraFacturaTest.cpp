// The demo company's main job done once, the whole way through the windows,
// as a newcomer does it on a fresh installation: log in as the accountant,
// open the CFDI 4.0 invoice from the menu, choose the customer through its
// search, add two lines through the concept picker and the SAT key search,
// save; the invoice comes back stamped, its PDF and XML pass what the SAT
// asks; a payment receipt for half of it is stamped, the customer statement
// shows the other half owed, and cancelling the receipt gives the whole
// total back.
#include "accounting/cuentas/TfrmBusquedaCuentas.h"
#include "cfdi/TCFD.h"
#include "cfdi/TSelloDigital.h"
#include "cfdi/bindings/cfdv3340.h"
#include "database/DatabaseBuilder.h"
#include "parties/TfrmBusquedaClientes.h"
#include "pickers/TfrmBusquedaClaveProdServ.h"
#include "pickers/TfrmBusquedaProductos.h"
#include "platform/crypto/TOpenSSL.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "sales/factura/ClavesVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "sales/reportes/TfrmRepEdoCtaCtesDet.h"
#include "tests/primerarun/ComoPersona.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/support/CfdiTestSupport.h"
#include "tools/pacdemo/ServicioTimbradoDemo.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacPagosV33.h"
#include "ui_TfrmBusquedaClaveProdServ.h"
#include "ui_TfrmBusquedaClientes.h"
#include "ui_TfrmBusquedaCuentas.h"
#include "ui_TfrmBusquedaProductos.h"
#include "ui_TfrmRepEdoCtaCtesDet.h"
#include "tests/support/ClaveCatalogo.h"
#include "documents/ModeloLineasVenta.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

#include <iostream>
#include <memory>

using namespace qv;

namespace {

// The stamping provider: the demo's own stamping service (the one
// scripts/run starts), on a free port in the test's folder; it checks the
// schema and the seal and signs a real TimbreFiscalDigital.
struct Proveedor {
    std::shared_ptr<pacdemo::ServicioTimbradoDemo> servicio;
    QString url;
};
Proveedor arrancaProveedor(const QString &carpeta) {
    // Its clock stands an hour after the receipt the test dates 11:00 on
    // 15/06/2026, within the 72 hours of both documents.
    auto s = std::make_shared<pacdemo::ServicioTimbradoDemo>(
        pacdemo::OpcionesServicio{carpeta, 0, test::relojFijo(QDateTime(QDate(2026, 6, 15), QTime(12, 0)))});
    return {s, s->url()};
}

// Keys the lines take from the whole SAT catalogue: the tuition's is one
// of the company's keys already, the advice's only the full catalogue holds
// and is added through the key search.
const QString kClaveColegiatura = QStringLiteral("86121500");
const QString kClaveAsesoria = QStringLiteral("80101504");

class PrimeraFactura : public test::VentanaVentasTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        // The demo company's seal certificate and key, put where a first
        // start puts them.
        ASSERT_TRUE(carpeta.isValid());
        ASSERT_TRUE(database::DatabaseBuilder::installDemoCertificate(carpeta.path()));
        const QString ruta = rutaPrograma();
        TfrmAltaFacElecV33::CarpetaPrograma = [ruta] { return ruta; };
        TfrmAltaFacPagosV33::CarpetaPrograma = [ruta] { return ruta; };
        // Inside the certificate's validity.
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
        TfrmAltaFacPagosV33::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(11, 0)); };
        TfrmAltaFacElecV33::GenerarDocumento = &TfrmAltaFacElecV33::DocumentoCFDI;
        TfrmAltaFacPagosV33::GenerarDocumento = nullptr;
        proveedor = arrancaProveedor(carpeta.filePath(QStringLiteral("pac")));
        // The demo's provider listens on a fixed port; this one on a free one.
        sqlFirm(QStringLiteral("UPDATE \"empresas folios\" SET urltimbrado = '%1', urltimbradoresp = '%1'")
                    .arg(proveedor.url));
    }
    void TearDown() override {
        delete frmRepEdoCtaCtesDet;
        delete frmAltaFacPagosV33;
        delete frmAltaFacElecV33;
        for (auto *v : {&TfrmAltaFacElecV33::CarpetaPrograma, &TfrmAltaFacPagosV33::CarpetaPrograma})
            *v = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        TfrmAltaFacPagosV33::Ahora = [] { return QDateTime::currentDateTime(); };
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
        proveedor = {};
        ShellTest::TearDown();
    }

    // A menu item chosen as the user chooses it.
    void menu(const char *item) {
        QAction *a = frmMenuPublico->Item(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        ASSERT_TRUE(frmMenuPublico->ItemVisible(QString::fromLatin1(item))) << item;
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
    }
    // The entry whose hidden value is `valor`, chosen in a combo.
    static void elige(QComboBox *c, const ui::Lista &oculta, const QString &valor) {
        const int i = oculta.indexOf(valor);
        ASSERT_GE(i, 0) << valor.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // The entry of a SAT catalogue whose text starts with `clave`, chosen in a combo.
    static void elige(QComboBox *c, const QString &clave) {
        const int i = qv::test::indiceClave(c, clave);
        ASSERT_GE(i, 0) << clave.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static void escribe(QLineEdit *e, const QString &t) {
        e->setFocus();
        e->clear();
        QString teclas = t;
        if (!e->inputMask().isEmpty()) teclas.remove(QLatin1Char('/'));
        QTest::keyClicks(e, teclas);
    }
    static void enter(QWidget *w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
    QString mensajes() const { return dlg->texts().join(QLatin1Char('|')); }

    // A concept line: the demo concept "ASESORIA" from the concept picker,
    // its text, sales subaccount (by position), quantity and price typed, the
    // key chosen in the key list (first added to the company's keys in the
    // SAT key search when `buscarClave`), and "Agregar".
    void linea(TfrmAltaFacElecV33 *w, const char *texto, const char *subcuenta, const char *precio,
               const QString &clave, bool buscarClave) {
        auto *u = w->ui.get();
        QTest::mouseClick(u->btnBuscaProducto, Qt::LeftButton);
        QPointer<TfrmBusquedaProductos> b = frmBusquedaProductos;
        ASSERT_FALSE(b.isNull());
        // The demo's concepts belong to no customer: all of them are listed.
        QTest::mouseClick(b->ui->rbTodas, Qt::LeftButton);
        ASSERT_TRUE(dobleClic(b->ui->grdProd, 2, QStringLiteral("Asesoría administrativa mensual")))
            << b->Filas() << " " << mensajes().toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The concept picked is on the line, with its code.
        ASSERT_EQ(u->mmoConcepto->toPlainText(), QStringLiteral("Asesoría administrativa mensual"));
        ASSERT_FALSE(u->edtCodigo->text().trimmed().isEmpty());
        u->mmoConcepto->setPlainText(QString::fromUtf8(texto));
        escribe(u->edtCuentaVenta, QString::fromLatin1(subcuenta));
        enter(u->edtCuentaVenta);
        // The subaccount is found: its name beside it.
        ASSERT_FALSE(u->lblSubCuentaVentas->text().trimmed().isEmpty());
        escribe(u->edtCantidad, QStringLiteral("1"));
        enter(u->edtCantidad);
        if (buscarClave) agregaClaveDeLaEmpresa(w, clave);
        if (HasFatalFailure()) return;
        const int i = qv::test::indiceClave(u->cbxClaveProdServ, clave);
        ASSERT_GE(i, 0) << clave.toStdString();
        u->cbxClaveProdServ->setCurrentIndex(i);
        escribe(u->edtPrecio, QString::fromLatin1(precio));
        const int filas = lineas(w);
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
        ASSERT_EQ(lineas(w), filas + 1) << mensajes().toStdString();
    }
    // A new invoice window from the menu, its customer picked in the customer
    // search, on the lines' page; the window in `frmAltaFacElecV33`.
    void facturaConCliente() {
        delete frmAltaFacElecV33;
        menu("mniFacElecCFDIVer40");
        TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
        ASSERT_NE(w, nullptr) << mensajes().toStdString();
        auto *u = w->ui.get();
        QTest::mouseClick(u->btnBuscarClientes, Qt::LeftButton);
        QPointer<TfrmBusquedaClientes> b = frmBusquedaClientes;
        ASSERT_FALSE(b.isNull());
        eligeEnBusqueda(b);
        if (HasFatalFailure()) return;
        u->pgcFactura->setCurrentWidget(u->tbsDetFac);
    }
    // A line of the demo concept `descripcion` picked in the concept search,
    // one unit at the concept's price, accepted with "Agregar"; or, with no
    // concept, a wording typed on the line under the first sales subaccount.
    // Gives back the code the line shows.
    QString lineaDelConcepto(TfrmAltaFacElecV33 *w, const QString &descripcion) {
        auto *u = w->ui.get();
        if (descripcion.isEmpty()) {
            u->mmoConcepto->setFocus();
            QTest::keyClicks(u->mmoConcepto, QStringLiteral("Curso de verano"));
            escribe(u->edtCuentaVenta, QStringLiteral("1"));
            enter(u->edtCuentaVenta);
            escribe(u->edtPrecio, QStringLiteral("1500"));
            // The typed line's SAT key and unit, chosen in their lists.
            const int k = qv::test::indiceClave(u->cbxClaveProdServ, kClaveColegiatura);
            const int m = qv::test::indiceClave(u->cbxUniMedS, QStringLiteral("E48"));
            if (k < 0 || m < 0) return QStringLiteral("(sin clave o unidad)");
            u->cbxClaveProdServ->setCurrentIndex(k);
            u->cbxUniMedS->setCurrentIndex(m);
        } else {
            QTest::mouseClick(u->btnBuscaProducto, Qt::LeftButton);
            QPointer<TfrmBusquedaProductos> b = frmBusquedaProductos;
            if (b.isNull()) return QStringLiteral("(sin búsqueda)");
            QTest::mouseClick(b->ui->rbTodas, Qt::LeftButton);
            if (!dobleClic(b->ui->grdProd, 2, descripcion)) return QStringLiteral("(sin concepto) ") + descripcion;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (u->mmoConcepto->toPlainText() != descripcion) return QStringLiteral("(otra redacción)");
        }
        escribe(u->edtCantidad, QStringLiteral("1"));
        enter(u->edtCantidad);
        const QString codigo = u->edtCodigo->text();
        const int filas = lineas(w);
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
        if (lineas(w) != filas + 1) return QStringLiteral("(no agregada) ") + mensajes();
        return codigo;
    }
    // The key found in the SAT key search opened from the line, ticked and
    // added to the company's keys; closing the search refills the window's
    // key list.
    void agregaClaveDeLaEmpresa(TfrmAltaFacElecV33 *w, const QString &clave) {
        QTest::mouseClick(w->ui->btnCveProdServ, Qt::LeftButton);
        QPointer<TfrmBusquedaClaveProdServ> k = frmBusquedaClaveProdServ;
        ASSERT_FALSE(k.isNull());
        escribe(k->ui->edtClaveProdServ, clave);
        k->ui->btnBuscaClave->click();
        QTreeWidgetItem *item = nullptr;
        for (QTreeWidgetItemIterator it(k->ui->trvCatalogoFiltro); *it; ++it)
            if (TfrmBusquedaClaveProdServ::ClaveDeNodo(*it) == clave) item = *it;
        ASSERT_NE(item, nullptr) << clave.toStdString();
        item->setCheckState(0, Qt::Checked);
        dlg->clear();
        k->ui->btnAgregar->click();
        EXPECT_EQ(mensajes(), QStringLiteral("Se aplicaron los cambios correctamente"));
        k->ui->btnSalir->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(k.isNull());
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"cat claveprodserv empresa\" WHERE idempresa = 1 AND "
                                     "claveprodserv = :v"),
                      clave),
                  1);
    }
    // The first attribute of that name in a document's text.
    static QString atributo(const QString &xml, const char *nombre) {
        const QRegularExpression re(QStringLiteral("\\s%1=\"([^\"]*)\"").arg(QLatin1String(nombre)));
        return re.match(xml).captured(1);
    }
    // The grid's data rows (an empty grid keeps one empty row).
    static int lineas(TfrmAltaFacElecV33 *w) {
        return qv::documents::ModeloLineasVenta::de(w->ui->grdDetalleFactura)->sinLineas() ? 0 : w->ui->grdDetalleFactura->rowCount() - 1;
    }
    // The stamped file passes the SAT schema, and its seal verifies over the
    // original string the SAT's XSLT makes of it.
    void compruebaConLaSAT(const QString &archivo) {
        SCOPED_TRACE(archivo.toStdString());
        ASSERT_TRUE(QFileInfo::exists(archivo));
        const test::ToolResult esquema = test::validateFile(archivo, QStringLiteral("cfdi40-with-complements.xsd"));
        if (esquema.found)
            EXPECT_EQ(esquema.exitCode, 0) << esquema.output().toStdString();
        else
            std::cerr << "Sin xmllint: el esquema del SAT no se comprobó." << std::endl;
        const test::ToolResult sat = test::runTool(
            QStringLiteral("xsltproc"),
            {QStringLiteral("--nonet"),
             test::satPath(QStringLiteral("xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt")),
             archivo});
        TCFD leido(cfdi40);
        ASSERT_TRUE(leido.CargarArchivo(archivo));
        EXPECT_TRUE(leido.TieneTimbre());
        if (!sat.found) {
            std::cerr << "Sin xsltproc: la cadena original del SAT no se comprobó." << std::endl;
            return;
        }
        ASSERT_EQ(sat.exitCode, 0) << sat.output().toStdString();
        EXPECT_EQ(leido.CadenaOriginalUtf8().toStdString(), sat.out.toStdString());
        EXPECT_TRUE(VerificarSello(sat.out, leido.Comprobante->Get_Sello(),
                                   TOpenSSL().LeerCertificado(test::satCsd().cer), tdSHA256));
    }

    // The balance the detailed customer statement, opened from the menu for
    // the customer chosen in its search, shows for the document `folio`.
    QString saldoEnEstadoDeCuenta(const QString &folio) {
        delete frmRepEdoCtaCtesDet;
        menu("mniRepEdoCtaCtesDet");
        TfrmRepEdoCtaCtesDet *e = frmRepEdoCtaCtesDet;
        if (!e) return QStringLiteral("(sin ventana) ") + mensajes();
        e->ui->rbIndividual->click();
        QPointer<TfrmBusquedaClientes> b = frmBusquedaClientes;
        if (b.isNull()) return QStringLiteral("(sin búsqueda de clientes)");
        eligeEnBusqueda(b);
        e->ui->rbALaFecha->click();
        e->ui->edtFecha->setText(QStringLiteral("30/06/2026"));
        dlg->clear();
        e->ui->btnEjecutar->click();
        if (!dlg->texts().isEmpty()) return QStringLiteral("(mensajes) ") + mensajes();
        auto *m = static_cast<ModeloRejilla *>(e->ui->grdFacCte->model());
        // A document's balance stands on its last row.
        QString doc, saldo;
        for (int r = 4; r < m->rowCount(); ++r) {
            if (m->celda(0, r).contains(QStringLiteral("TOTAL"))) continue;
            if (!m->celda(1, r).isEmpty() && m->celda(0, r).contains(u'/')) doc = m->celda(1, r);
            if (doc.endsWith(folio) && !m->celda(6, r).isEmpty()) saldo = m->celda(6, r);
        }
        return saldo;
    }
    // Customer 2 chosen in a customer search as the clerk does.
    static void eligeEnBusqueda(TfrmBusquedaClientes *b) {
        QComboBox *lista = b->ui->cbxNomCliente;
        const int i = lista->findText(QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"), Qt::MatchStartsWith);
        ASSERT_GE(i, 0);
        lista->setCurrentIndex(i);
        QTest::keyClick(lista, Qt::Key_Return);
    }

    Proveedor proveedor;
    // Every preview window the saves show, closed at once.
    ui::ScopedModalDriver vistas{[](QDialog &d) { d.reject(); }};
};

TEST_F(PrimeraFactura, InvoiceStampedPrintedPaidHalfAndTheReceiptCancelled) {
    // The office withholds from the municipality (the demo lists it among
    // the RFCs without withholdings; this office's list does not).
    sqlCentral(QStringLiteral("DELETE FROM \"rfc sin retenciones\" WHERE rfc = 'MCI7306249Y1'"));
    // ---- The accountant logs in and reaches the demo company's menu.
    login(database::DemoData::Contador);
    ASSERT_NE(frmMenuPublico, nullptr) << mensajes().toStdString();
    ASSERT_TRUE(onFirm());
    EXPECT_EQ(dbm->RazonSocial, QStringLiteral("ESCUELA KEMPER URGATE"));
    EXPECT_TRUE(dlg->shown().isEmpty()) << mensajes().toStdString();

    // ---- The invoice window: certificate found, no warning.
    menu("mniFacElecCFDIVer40");
    TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
    ASSERT_NE(w, nullptr) << mensajes().toStdString();
    EXPECT_TRUE(dlg->shown().isEmpty()) << mensajes().toStdString();
    EXPECT_TRUE(w->isVisible());
    auto *u = w->ui.get();
    EXPECT_EQ(u->edtCertificado->text(), QStringLiteral("EKU9003173C9.cer"));

    // ---- The customer through the search opened from the customer field.
    QTest::mouseClick(u->btnBuscarClientes, Qt::LeftButton);
    QPointer<TfrmBusquedaClientes> b = frmBusquedaClientes;
    ASSERT_FALSE(b.isNull());
    eligeEnBusqueda(b);
    if (HasFatalFailure()) return;
    EXPECT_EQ(u->edtNomCliente->text(), QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"));
    EXPECT_EQ(u->edtRFCCliente->text(), QStringLiteral(" MCI7306249Y1"));
    // Paid later, in parts: a payment receipt will follow.
    elige(u->cbxFormaPago, QStringLiteral("99"));
    elige(u->cbxMetodoPago, QStringLiteral("PPD"));
    elige(u->cbxUsoCFDI, QStringLiteral("G03"));
    elige(u->cbxNomExportacion, QStringLiteral("01"));

    // ---- The lines, on their page.
    u->pgcFactura->setCurrentWidget(u->tbsDetFac);
    dlg->clear();
    // Tuition is exempt (subaccount 1, "Colegiaturas"); the advice carries
    // IVA and the 4 % withheld (subaccount 4, "Flete").
    linea(w, "Colegiatura de junio", "1", "3000", kClaveColegiatura, false);
    if (HasFatalFailure()) return;
    linea(w, "Asesoría administrativa de junio", "4", "1000", kClaveAsesoria, true);
    if (HasFatalFailure()) return;
    EXPECT_EQ(u->edtSubtotal->text(), QStringLiteral("4,000.00"));
    EXPECT_EQ(u->edtIVA->text(), QStringLiteral("160.00"));
    EXPECT_EQ(u->edtRetIVA->text(), QStringLiteral("40.00"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("4,120.00"));

    // ---- Saved, stamped by the provider, printed.
    const int numero = u->edtNumFactura->text().toInt();
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente")))
        << mensajes().toStdString();
    const int idFactura = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE tipocomprobante = 'ingreso' AND "
                                                 "serie = 'A' AND numfactura = :v"),
                                  numero));
    ASSERT_GT(idFactura, 0);
    const QString uuid = texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), idFactura);
    ASSERT_EQ(uuid.size(), 36);
    EXPECT_EQ(
        Currency::fromRaw(uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :v"), idFactura)),
        Currency(4120));
    const QString nombre =
        texto(QStringLiteral("SELECT nomarchivoxml FROM \"facturas xml\" WHERE idfactura = :v"), idFactura);
    // Named like the payment receipts: the firm's RFC, the series and the folio.
    EXPECT_EQ(nombre, QStringLiteral("EKU9003173C9 - A%1").arg(numero));
    const QString xml = carpeta.filePath(QStringLiteral("FAC/") + nombre + QStringLiteral(".xml"));
    const QString pdf = carpeta.filePath(QStringLiteral("FAC/") + nombre + QStringLiteral(".pdf"));
    compruebaConLaSAT(xml);
    const QString documento = QString::fromUtf8(test::readFile(xml));
    EXPECT_EQ(atributo(documento, "MetodoPago"), QStringLiteral("PPD"));
    for (const auto &[nombre, importe] :
         {std::pair{"SubTotal", 4000}, std::pair{"Total", 4120}, std::pair{"TotalImpuestosTrasladados", 160},
          std::pair{"TotalImpuestosRetenidos", 40}})
        EXPECT_EQ(atributo(documento, nombre).toDouble(), importe) << nombre;
    EXPECT_TRUE(documento.contains(QStringLiteral("UUID=\"") + uuid + u'"'));
    // The tuition is exempt, not zero-rated: its transfer (on the line and
    // in the summary) says so, with no rate and no amount.
    const QRegularExpression exento(QStringLiteral("<cfdi:Traslado [^>]*TipoFactor=\"Exento\"[^>]*>"));
    int exentos = 0;
    for (auto m = exento.globalMatch(documento); m.hasNext(); ++exentos) {
        const QString t = m.next().captured();
        EXPECT_FALSE(t.contains(QStringLiteral("TasaOCuota")) || t.contains(QStringLiteral("Importe=")))
            << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Base=\"3000"))) << t.toStdString();
    }
    EXPECT_EQ(exentos, 2);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const test::ToolResult leido = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (leido.found) {
        const QString t = QString::fromUtf8(leido.out).simplified();
        for (const QString &s : {uuid, QStringLiteral("4,000.00"), QStringLiteral("160.00"), QStringLiteral("40.00"),
                                 QStringLiteral("4,120.00")})
            EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    } else {
        std::cerr << "Sin pdftotext: el texto del PDF no se leyó." << std::endl;
    }
    const QString folio = texto(QStringLiteral("SELECT numfaccomp FROM facturas WHERE idfactura = :v"), idFactura);
    delete frmAltaFacElecV33;
    EXPECT_EQ(saldoEnEstadoDeCuenta(folio), QStringLiteral("4,120.00"));

    // ---- A payment receipt for half of the invoice, stamped.
    delete frmRepEdoCtaCtesDet;
    menu("mniComplPagoV40");
    TfrmAltaFacPagosV33 *p = frmAltaFacPagosV33;
    ASSERT_NE(p, nullptr) << mensajes().toStdString();
    auto *up = p->ui.get();
    escribe(up->edtFechaPago, QStringLiteral("15/06/2026"));
    escribe(up->edtMonto, QStringLiteral("2060"));
    enter(up->edtMonto);
    elige(up->cbxMoneda, p->cbxCveMoneda, QStringLiteral("MXN"));
    elige(up->cbxFormaPago, p->cbxCveFormaPago, QStringLiteral("03"));
    if (up->cbxCtaBancoBen->count() > 1 && p->cbxNomBancoID.item(0).toInt() <= 0)
        up->cbxCtaBancoBen->setCurrentIndex(1);
    escribe(up->edtFactura1, folio);
    enter(up->edtFactura2);
    const int recibo = up->edtNumFactura->text().toInt();
    dlg->clear();
    dlg->answerInput(test::satCsd().password);  // the key's password, asked at every receipt
    QTest::mouseClick(up->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), (QStringList{QStringLiteral("Introduzca su Clave Privada del Certificado"),
                                         QStringLiteral("El complemento de pago se guardó correctamente")}));
    EXPECT_EQ(vistas.opened(), 2);
    const int idRecibo = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE tipocomprobante = 'pago' AND "
                                                "numfactura = :v"),
                                 recibo));
    ASSERT_GT(idRecibo, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), idRecibo).size(), 36);
    const QString pago = texto(QStringLiteral("SELECT xml FROM \"facturas xml\" WHERE idfactura = :v"), idRecibo);
    EXPECT_TRUE(pago.contains(QStringLiteral("IdDocumento=\"") + uuid + u'"')) << pago.toStdString();
    EXPECT_EQ(atributo(pago, "ImpSaldoAnt").toDouble(), 4120);
    EXPECT_EQ(atributo(pago, "ImpPagado").toDouble(), 2060);
    EXPECT_EQ(atributo(pago, "ImpSaldoInsoluto").toDouble(), 2060);
    EXPECT_EQ(
        Currency::fromRaw(uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :v"), idFactura)),
        Currency(2060));
    delete frmAltaFacPagosV33;

    // ---- The statement shows half owed.
    EXPECT_EQ(saldoEnEstadoDeCuenta(folio), QStringLiteral("2,060.00"));
    delete frmRepEdoCtaCtesDet;

    // ---- The receipt shown again and cancelled: the whole total is owed.
    menu("mniConsComplPagoV40");
    p = frmAltaFacPagosV33;
    ASSERT_NE(p, nullptr);
    escribe(p->ui->edtSerie, QStringLiteral("A"));
    escribe(p->ui->edtNumFactura, QString::number(recibo));
    enter(p->ui->edtNumFactura);
    ASSERT_EQ(p->IDFactura, idRecibo) << mensajes().toStdString();
    elige(p->ui->cbxMotivoCancel, p->cbxCveMotivoCancel, QStringLiteral("02"));
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(p->ui->btnCancelarComplemento, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), (QStringList{QStringLiteral("Se cancelará el complemento seleccionado y lo tendrá que "
                                                        "sustituir por otro inmediatamente ¿Desea continuar?"),
                                         QStringLiteral("CFDI cancelado.")}));
    EXPECT_EQ(texto(QStringLiteral("SELECT estadofactura FROM facturas WHERE idfactura = :v"), idRecibo),
              QStringLiteral("Cancelado"));
    delete frmAltaFacPagosV33;
    EXPECT_EQ(saldoEnEstadoDeCuenta(folio), QStringLiteral("4,120.00"));
}

// Lines of concepts picked in the concept search from every customer's list
// (a concept picked again, past the fourth line), and one wording typed
// without a code, make one invoice: a picked concept's line shows the
// concept's own code, the same each time it is picked, and names that
// concept; the save registers only the typed wording as the customer's new
// concept (the catalogue is not filled with a copy of each line's concept).
TEST_F(PrimeraFactura, LinesOfDifferentConceptsSaveTogether) {
    const QStringList conceptos = {
        QStringLiteral("Asesoría administrativa mensual"), QStringLiteral("Colegiatura mensual de educación primaria"),
        QStringLiteral("Colegiatura mensual de educación secundaria"), QStringLiteral("Inscripción al ciclo escolar")};
    struct Caso {
        int delCatalogo;
        bool tecleada;
    } casos[] = {{2, false}, {3, false}, {10, false}, {0, true}, {2, true}};
    // The program runs under an operating-system account of its own; the
    // records carry the user who logged in.
    TfrmMenuPublico::LeeUsuarioSistema = [] { return QStringLiteral("root"); };
    login(database::DemoData::Contador);
    ASSERT_NE(frmMenuPublico, nullptr) << mensajes().toStdString();
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.delCatalogo << " del catálogo, tecleada " << c.tecleada);
        facturaConCliente();
        if (HasFatalFailure()) return;
        TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
        auto *u = w->ui.get();
        dlg->clear();
        QMap<QString, QString> codigos;  // concept -> the code its line shows
        for (int i = 0; i < c.delCatalogo + (c.tecleada ? 1 : 0); ++i) {
            const QString concepto = i < c.delCatalogo ? conceptos[i % conceptos.size()] : QString();
            const QString codigo = lineaDelConcepto(w, concepto);
            ASSERT_FALSE(codigo.startsWith(u'(')) << i << " " << codigo.toStdString();
            if (concepto.isEmpty()) continue;
            ASSERT_FALSE(codigo.trimmed().isEmpty()) << concepto.toStdString();
            if (codigos.contains(concepto))
                EXPECT_EQ(codigo, codigos.value(concepto)) << "the same concept, the same code";
            else
                EXPECT_FALSE(codigos.values().contains(codigo)) << codigo.toStdString();
            codigos.insert(concepto, codigo);
        }
        const int numero = u->edtNumFactura->text().toInt();
        const int productos = int(uno(QStringLiteral("SELECT COUNT(*) FROM productos WHERE idempresa = :v"), 1));
        dlg->clear();
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        ASSERT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente")))
            << mensajes().toStdString();
        const int idFactura = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE tipocomprobante = "
                                                     "'ingreso' AND serie = 'A' AND numfactura = :v"),
                                      numero));
        const int total = c.delCatalogo + (c.tecleada ? 1 : 0);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = :v"), idFactura),
                  total);
        // Each line names its concept: the picked ones as they are, the typed
        // wording as the one concept the save registered.
        const int nuevos = c.tecleada ? 1 : 0;
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT idproducto) FROM \"facturas detalles\" WHERE "
                                     "idfactura = :v"),
                      idFactura),
                  codigos.size() + nuevos);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM productos WHERE idempresa = :v"), 1), productos + nuevos);
        // Every line states its concept's own number.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" d JOIN productos p ON p.idproducto = "
                                     "d.idproducto WHERE d.idfactura = :v AND d.numproducto <> p.numproducto"),
                      idFactura),
                  0);
        // The wordings keep their lines' SAT key and unit: the next invoice
        // that picks one of them offers both again.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM productos WHERE idempresa = :v AND idcliente > 0 AND "
                                     "(idcatalogoprodserv = 0 OR idcatclaveunidad = 0)"),
                      1),
                  0);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = :v AND usuario = 'contador'"),
                      idFactura),
                  1);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = :v AND usuario "
                                     "= 'contador'"),
                      idFactura),
                  total);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM productos WHERE idempresa = :v AND idcliente > 0 AND "
                                     "usuario <> 'contador'"),
                      1),
                  0);
    }
}

// The SAT key search sits beside the line's key and leaves the line's key
// list whole when it closes (the keys its concepts brought, the key chosen);
// the "..." beside the line's account opens the account search and the
// subaccount picked there fills the line.
TEST_F(PrimeraFactura, KeyAndAccountSearchesBesideTheirFieldsKeepAndFillTheLine) {
    login(database::DemoData::Contador);
    ASSERT_NE(frmMenuPublico, nullptr) << mensajes().toStdString();
    facturaConCliente();
    if (HasFatalFailure()) return;
    TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
    auto *u = w->ui.get();
    QTest::mouseClick(u->btnBuscaProducto, Qt::LeftButton);
    QPointer<TfrmBusquedaProductos> c = frmBusquedaProductos;
    ASSERT_FALSE(c.isNull());
    QTest::mouseClick(c->ui->rbTodas, Qt::LeftButton);
    ASSERT_TRUE(dobleClic(c->ui->grdProd, 2, QStringLiteral("Asesoría administrativa mensual")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString clave = QStringLiteral("80101500");
    const auto claveDeLaLinea = [u] { return qv::test::claveElegida(u->cbxClaveProdServ); };
    ASSERT_EQ(claveDeLaLinea(), clave);

    // The key search, on the line's own page, opened and left.
    EXPECT_TRUE(u->btnCveProdServ->isVisible());
    EXPECT_EQ(u->btnCveProdServ->parentWidget(), u->cbxClaveProdServ->parentWidget());
    QTest::mouseClick(u->btnCveProdServ, Qt::LeftButton);
    QPointer<TfrmBusquedaClaveProdServ> k = frmBusquedaClaveProdServ;
    ASSERT_FALSE(k.isNull());
    k->ui->btnSalir->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_GE(qv::test::indiceClave(u->cbxClaveProdServ, clave), 0);
    EXPECT_EQ(u->cbxClaveProdServ->count(), ClavesVentanaFactura(*w).Claves(u->cbxClaveProdServ).size());
    EXPECT_EQ(claveDeLaLinea(), clave);

    // The account search beside the account: "Inscripciones" is 401.2.
    EXPECT_TRUE(u->btnCodCta->isVisible());
    EXPECT_EQ(u->btnCodCta->parentWidget(), u->edtCuentaVenta->parentWidget());
    QTest::mouseClick(u->btnCodCta, Qt::LeftButton);
    QPointer<TfrmBusquedaCuentas> a = frmBusquedaCuentas;
    ASSERT_FALSE(a.isNull());
    bool hallada = false;
    for (int col = 0; col < a->ui->grdBusquedaCuentas->model()->columnCount() && !hallada; ++col)
        hallada = dobleClic(a->ui->grdBusquedaCuentas, col, QStringLiteral("Inscripciones"));
    ASSERT_TRUE(hallada);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(u->edtCuentaVenta->text(), QStringLiteral("2"));
    EXPECT_EQ(u->lblSubCuentaVentas->text(), QStringLiteral("Inscripciones"));
}

// ---------------------------------------------------------------------------
// The same job driven only as a person drives it: the mouse on visible
// widgets and the keyboard, from the login window; answers only through the
// scripted dialogs.

using namespace qv::test::persona;

class PersonaFactura : public PrimeraFactura {
protected:
    // The customer chosen in the customer search by typing its whole name.
    void clienteEnBusqueda() {
        QPointer<TfrmBusquedaClientes> b = frmBusquedaClientes;
        ASSERT_FALSE(b.isNull());
        QComboBox *lista = b->ui->cbxNomCliente;
        eligeEnCombo(lista, QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"));
        if (HasFatalFailure()) return;
        QTest::keyClick(lista, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(b.isNull());
    }
    // A concept picked in the concept search opened beside the line's code:
    // "Todas", a double click on its row.
    void conceptoEnBusqueda(TfrmAltaFacElecV33 *w, const QString &descripcion) {
        pulsa(w->ui->btnBuscaProducto);
        if (HasFatalFailure()) return;
        QPointer<TfrmBusquedaProductos> b = frmBusquedaProductos;
        ASSERT_FALSE(b.isNull());
        pulsa(b->ui->rbTodas);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(dobleClic(b->ui->grdProd, 2, descripcion)) << descripcion.toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(b.isNull());
        ASSERT_EQ(w->ui->mmoConcepto->toPlainText(), descripcion);
    }
    // A key of the whole SAT catalogue found in the key search beside the
    // line's key, ticked with the space bar and added to the company's keys.
    void claveEnBusqueda(TfrmAltaFacElecV33 *w, const QString &clave) {
        pulsa(w->ui->btnCveProdServ);
        if (HasFatalFailure()) return;
        QPointer<TfrmBusquedaClaveProdServ> k = frmBusquedaClaveProdServ;
        ASSERT_FALSE(k.isNull());
        teclea(k->ui->edtClaveProdServ, clave);
        pulsa(k->ui->btnBuscaClave);
        QTreeWidget *arbol = k->ui->trvCatalogoFiltro;
        QTreeWidgetItem *item = nullptr;
        for (QTreeWidgetItemIterator it(arbol); *it; ++it)
            if (TfrmBusquedaClaveProdServ::ClaveDeNodo(*it) == clave) item = *it;
        ASSERT_NE(item, nullptr) << clave.toStdString();
        arbol->scrollToItem(item);
        QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(item).center());
        QTest::keyClick(arbol, Qt::Key_Space);
        ASSERT_EQ(item->checkState(0), Qt::Checked);
        dlg->clear();
        pulsa(k->ui->btnAgregar);
        EXPECT_EQ(mensajes(), QStringLiteral("Se aplicaron los cambios correctamente"));
        pulsa(k->ui->btnSalir);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(k.isNull());
    }
    // One unit typed, Enter, and "Agregar".
    void unaUnidadYAgregar(TfrmAltaFacElecV33 *w) {
        auto *u = w->ui.get();
        teclea(u->edtCantidad, QStringLiteral("1"));
        QTest::keyClick(u->edtCantidad, Qt::Key_Return);
        const int filas = lineas(w);
        pulsa(u->btnAgregar);
        ASSERT_EQ(lineas(w), filas + 1) << mensajes().toStdString();
    }
    // The balance the detailed customer statement shows for the document
    // `folio`, the statement opened from the menu bar, the customer chosen in
    // its search, "A la fecha" 30/06/2026 typed and "Ejecutar" pressed; the
    // window left with "Salir".
    QString saldoPorPersona(const QString &folio) {
        eligeEnMenu("mniRepEdoCtaCtesDet");
        if (HasFatalFailure()) return QStringLiteral("(sin menú)");
        QPointer<TfrmRepEdoCtaCtesDet> e = frmRepEdoCtaCtesDet;
        if (e.isNull()) return QStringLiteral("(sin ventana) ") + mensajes();
        pulsa(e->ui->rbIndividual);
        clienteEnBusqueda();
        if (HasFatalFailure()) return QStringLiteral("(sin cliente)");
        pulsa(e->ui->rbALaFecha);
        teclea(e->ui->edtFecha, QStringLiteral("30/06/2026"));
        dlg->clear();
        pulsa(e->ui->btnEjecutar);
        if (HasFatalFailure()) return QStringLiteral("(sin ejecutar)");
        if (!dlg->texts().isEmpty()) return QStringLiteral("(mensajes) ") + mensajes();
        auto *m = static_cast<ModeloRejilla *>(e->ui->grdFacCte->model());
        // A document's balance stands on its last row.
        QString doc, saldo;
        for (int r = 4; r < m->rowCount(); ++r) {
            if (m->celda(0, r).contains(QStringLiteral("TOTAL"))) continue;
            if (!m->celda(1, r).isEmpty() && m->celda(0, r).contains(u'/')) doc = m->celda(1, r);
            if (doc.endsWith(folio) && !m->celda(6, r).isEmpty()) saldo = m->celda(6, r);
        }
        pulsa(e->ui->btnSalir);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return saldo;
    }
};

TEST_F(PersonaFactura, TwoConceptsAKeyAndAWithholdingStampedByKeyboardAndMouse) {
    // ---- The login window: user, password, "Conectar".
    teclea(frm->edtUsuario, QString::fromUtf8(database::DemoData::Contador.name));
    teclea(frm->edtPassword, QString::fromUtf8(database::DemoData::Contador.password));
    pulsa(frm->btnConectar);
    ASSERT_NE(frmMenuPublico, nullptr) << mensajes().toStdString();
    ASSERT_TRUE(frmMenuPublico->isVisible());

    // ---- FACTURACION → Facturación → "Electrónica (CFDI Ver 4.0)".
    eligeEnMenu("mniFacElecCFDIVer40");
    if (HasFatalFailure()) return;
    TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
    ASSERT_NE(w, nullptr) << mensajes().toStdString();
    ASSERT_TRUE(w->isVisible());
    auto *u = w->ui.get();

    // ---- The customer through its search; paid later (PPD, form 99).
    pulsa(u->btnBuscarClientes);
    clienteEnBusqueda();
    if (HasFatalFailure()) return;
    EXPECT_EQ(u->edtNomCliente->text(), QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"));
    eligeEnCombo(u->cbxMetodoPago, QStringLiteral("PPD"));
    eligeEnCombo(u->cbxFormaPago, QStringLiteral("99"));
    if (HasFatalFailure()) return;
    dlg->clear();
    pulsa(u->btnSiguiente);
    ASSERT_EQ(u->pgcFactura->currentWidget(), u->tbsDetFac) << mensajes().toStdString();

    // ---- Line 1: the advice at its catalogue price, 5,000.00, under a key
    // of the whole SAT catalogue found in the key search.  Advice is no
    // teaching service (the exemption of LIVA art. 15, XII is the school's
    // teaching): it bears 16 % (LIVA arts. 1 and 14), 5,000.00 x 0.16 = 800.00.
    conceptoEnBusqueda(w, QStringLiteral("Asesoría administrativa mensual"));
    if (HasFatalFailure()) return;
    claveEnBusqueda(w, kClaveAsesoria);
    if (HasFatalFailure()) return;
    eligeEnCombo(u->cbxClaveProdServ, kClaveAsesoria);
    if (HasFatalFailure()) return;
    unaUnidadYAgregar(w);
    if (HasFatalFailure()) return;

    // ---- Line 2: the demo's freight, 1,000.00 with IVA; the municipality
    // withholds 4 % of it (LIVA art. 1-A, II c): 40.00.
    conceptoEnBusqueda(w, QStringLiteral("Flete de material didáctico"));
    if (HasFatalFailure()) return;
    EXPECT_EQ(u->lblSubCuentaVentas->text(), QStringLiteral("Flete"));
    eligeEnCombo(u->cbxPorcRetIVAS, QStringLiteral("4"));
    if (HasFatalFailure()) return;
    teclea(u->edtCantidad, QStringLiteral("1"));
    QTest::keyClick(u->edtCantidad, Qt::Key_Return);
    teclea(u->edtPrecio, QStringLiteral("1000"));
    QTest::keyClick(u->edtPrecio, Qt::Key_Tab);
    EXPECT_EQ(u->edtRetIVAServ->text(), QStringLiteral("40.00"));
    pulsa(u->btnAgregar);
    ASSERT_EQ(lineas(w), 2) << mensajes().toStdString();
    // Subtotal 5,000.00 + 1,000.00 = 6,000.00; IVA 800.00 + 160.00 = 960.00;
    // total 6,000.00 + 960.00 - 40.00 = 6,920.00.
    const QString subtotal = u->edtSubtotal->text();
    EXPECT_EQ(subtotal, QStringLiteral("6,000.00"));
    EXPECT_EQ(u->edtIVA->text(), QStringLiteral("960.00"));
    EXPECT_EQ(u->edtRetIVA->text(), QStringLiteral("40.00"));
    const Currency total = Currency::fromString(u->edtTotal->text().remove(u','));
    EXPECT_EQ(total, Currency::fromString(QStringLiteral("6920")));

    // ---- "Guardar": stamped by the demo service, XML and PDF written.
    const int numero = u->edtNumFactura->text().toInt();
    // "Siguiente" to the page of the electronic document, past the related
    // documents' page when it shows.
    dlg->clear();
    pulsa(u->btnSiguienteDet);
    if (!u->btnGuardar->isVisible() && u->btnSiguienteCFDIRel->isVisible()) pulsa(u->btnSiguienteCFDIRel);
    if (HasFatalFailure()) return;
    pulsa(u->btnGuardar);
    ASSERT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente")))
        << mensajes().toStdString();
    const int idFactura = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE tipocomprobante = 'ingreso' AND "
                                                 "serie = 'A' AND numfactura = :v"),
                                  numero));
    ASSERT_GT(idFactura, 0);
    const QString uuid = texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), idFactura);
    ASSERT_EQ(uuid.size(), 36);
    const QString nombre =
        texto(QStringLiteral("SELECT nomarchivoxml FROM \"facturas xml\" WHERE idfactura = :v"), idFactura);
    const QString xml = carpeta.filePath(QStringLiteral("FAC/") + nombre + QStringLiteral(".xml"));
    compruebaConLaSAT(xml);
    const QString documento = QString::fromUtf8(test::readFile(xml));
    // The withholding on the freight's concept and in the document's taxes.
    const QRegularExpression retencion(
        QStringLiteral("<cfdi:Retencion Base=\"1000(\\.0+)?\" Impuesto=\"002\" TipoFactor=\"Tasa\" "
                       "TasaOCuota=\"0.040000\" Importe=\"40(\\.0+)?\""));
    EXPECT_TRUE(retencion.match(documento).hasMatch()) << documento.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<cfdi:Retencion Impuesto=\"002\" Importe=\"40(\\.0+)?\""))
                    .match(documento)
                    .hasMatch())
        << documento.toStdString();
    EXPECT_EQ(atributo(documento, "TotalImpuestosRetenidos").toDouble(), 40);
    EXPECT_EQ(atributo(documento, "ClaveProdServ"), kClaveAsesoria);
    const QString pdf = carpeta.filePath(QStringLiteral("FAC/") + nombre + QStringLiteral(".pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const test::ToolResult leido = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (leido.found) {
        const QString t = QString::fromUtf8(leido.out).simplified();
        for (const QString &s : {uuid, QStringLiteral("960.00"), QStringLiteral("40.00"), qv::conMascara(total)})
            EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    }
    // The entry: the 4 % withheld charged to the IVA paid in advance.
    EXPECT_EQ(Currency::fromRaw(uno(QStringLiteral("SELECT SUM(m.importe) FROM contabilidad m JOIN \"catalogo cuentas "
                                                   "contables\" c ON c.idcuentacontable = m.idcuentacontable WHERE "
                                                   "m.iddocumento = :v AND m.documento = 'Fac' AND m.tipomovimiento = "
                                                   "'Cargo' AND "
                                                   "c.nomcuentacontable = 'Anticipos IVA'"),
                                    idFactura)),
              Currency(40));

    // ---- "Salir": back on the menu window.
    const QString folio = texto(QStringLiteral("SELECT numfaccomp FROM facturas WHERE idfactura = :v"), idFactura);
    QPointer<TfrmAltaFacElecV33> factura = w;
    pulsa(u->btnSalir);
    if (HasFatalFailure()) return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(factura.isNull() || !factura->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([] { return frmMenuPublico && frmMenuPublico->isVisible(); }, 2000));
    ASSERT_EQ(saldoPorPersona(folio), qv::conMascara(total));

    // ---- A receipt for half of it, as the README tells: date, amount,
    // currency, form of payment, the beneficiary account and the invoice's
    // folio on "Factura 1".
    const Currency mitad = total / Currency(2);
    eligeEnMenu("mniComplPagoV40");
    if (HasFatalFailure()) return;
    QPointer<TfrmAltaFacPagosV33> p = frmAltaFacPagosV33;
    ASSERT_FALSE(p.isNull()) << mensajes().toStdString();
    auto *up = p->ui.get();
    teclea(up->edtFechaPago, QStringLiteral("15/06/2026"));
    teclea(up->edtMonto, qv::conMascara(mitad).remove(u','));
    QTest::keyClick(up->edtMonto, Qt::Key_Return);
    eligeEnCombo(up->cbxMoneda, QStringLiteral("MXN"));
    eligeEnCombo(up->cbxFormaPago, QStringLiteral("03"));
    if (HasFatalFailure()) return;
    if (up->cbxCtaBancoBen->count() > 1 && up->cbxCtaBancoBen->currentIndex() <= 0)
        eligeEnCombo(up->cbxCtaBancoBen, up->cbxCtaBancoBen->itemText(1));
    if (HasFatalFailure()) return;
    teclea(up->edtFactura1, folio);
    QTest::keyClick(up->edtFactura1, Qt::Key_Return);
    const int recibo = up->edtNumFactura->text().toInt();
    dlg->clear();
    dlg->answerInput(test::satCsd().password);  // the key's password, asked at every receipt
    // "Siguiente" on each page up to the electronic document's.
    for (int pagina = 0; pagina < 3 && !up->btnGuardar->isVisible(); ++pagina)
        for (QPushButton *siguiente : {up->btnSigPrincipal, up->btnSigComplPago, up->btnSigPagos})
            if (siguiente->isVisible()) {
                pulsa(siguiente);
                break;
            }
    pulsa(up->btnGuardar);
    ASSERT_TRUE(dlg->texts().contains(QStringLiteral("El complemento de pago se guardó correctamente")))
        << mensajes().toStdString();
    const int idRecibo = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE tipocomprobante = 'pago' AND "
                                                "numfactura = :v"),
                                 recibo));
    ASSERT_GT(idRecibo, 0);
    const QString pago = texto(QStringLiteral("SELECT xml FROM \"facturas xml\" WHERE idfactura = :v"), idRecibo);
    EXPECT_TRUE(pago.contains(QStringLiteral("IdDocumento=\"") + uuid + u'"')) << pago.toStdString();
    EXPECT_EQ(Currency::fromString(atributo(pago, "ImpPagado")), mitad);
    EXPECT_EQ(Currency::fromString(atributo(pago, "ImpSaldoInsoluto")), total - mitad);
    pulsa(up->btnSalir);
    if (HasFatalFailure()) return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // ---- The statement shows the other half owed.
    EXPECT_EQ(saldoPorPersona(folio), qv::conMascara(total - mitad));

    // ---- The receipt brought back by its series and number and cancelled
    // (reason 02): the whole total is owed again.
    eligeEnMenu("mniConsComplPagoV40");
    if (HasFatalFailure()) return;
    p = frmAltaFacPagosV33;
    ASSERT_FALSE(p.isNull()) << mensajes().toStdString();
    up = p->ui.get();
    teclea(up->edtSerie, QStringLiteral("A"));
    teclea(up->edtNumFactura, QString::number(recibo));
    QTest::keyClick(up->edtNumFactura, Qt::Key_Return);
    // The reason on its own tab, clicked by its title.
    QTabBar *pestanas = up->pgcFactura->tabBar();
    QTest::mouseClick(pestanas, Qt::LeftButton, {},
                      pestanas->tabRect(up->pgcFactura->indexOf(up->tbsMotivoCancel)).center());
    ASSERT_EQ(up->pgcFactura->currentWidget(), up->tbsMotivoCancel);
    eligeEnCombo(up->cbxMotivoCancel, QStringLiteral("02"));
    if (HasFatalFailure()) return;
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    pulsa(up->btnCancelarComplemento);
    EXPECT_EQ(dlg->texts().value(1), QStringLiteral("CFDI cancelado.")) << mensajes().toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT estadofactura FROM facturas WHERE idfactura = :v"), idRecibo),
              QStringLiteral("Cancelado"));
    pulsa(up->btnSalir);
    if (HasFatalFailure()) return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(saldoPorPersona(folio), qv::conMascara(total));
}

}  // namespace
