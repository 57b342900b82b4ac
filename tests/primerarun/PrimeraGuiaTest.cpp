// The demo carrier's main job done once as a newcomer does it on a fresh
// installation, with the mouse and the keyboard from the login window: the
// freight user lands on "Transportes Demo", opens the waybill with its carta
// porte from the menu bar, captures sender, receiver, route, weight, the
// freight line, the goods, the truck and its operator, and saves; the demo
// stamping service stamps it and its PDF is printed.
#include "app/Arranque.h"
#include "cfdi/TCFD.h"
#include "data/TdbmAdministrativo.h"
#include "database/DatabaseBuilder.h"
#include "database/DemoData.h"
#include "freight/TfrmAltaGuiaV33.h"
#include "platform/ui/Modal.h"
#include "shell/TfrmPassword.h"
#include "tests/primerarun/ComoPersona.h"
#include "tests/support/CfdiTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tools/pacdemo/ServicioTimbradoDemo.h"
#include "ui_TfrmAltaGuiaV33.h"

#include <QDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <iostream>
#include <memory>

using namespace qv;
using namespace qv::test::persona;

namespace {

const char *const kCentralGuia[] = {"QUORVANTA_CENTRAL_SERVER", "QUORVANTA_CENTRAL_USER", "QUORVANTA_CENTRAL_PASSWORD"};

// The program as its own start leaves it (its objects, the login window) on
// a fresh demo installation that holds the carrier.
class PersonaGuia : public test::DatabaseTest {
protected:
    PersonaGuia() { withCarrier_ = true; }
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<ui::ScriptedDialogs>();
        const QString valores[] = {endpoint().server, endpoint().user, endpoint().password};
        for (int i = 0; i < 3; ++i) qputenv(kCentralGuia[i], valores[i].toUtf8());
        TfrmMenuPublico::LeeUsuarioSistema = [] { return QString(); };
        ASSERT_TRUE(carpeta.isValid());
        // The certificate where a first start puts it, in the data folder
        // the waybill takes as its own.
        ASSERT_TRUE(database::DatabaseBuilder::installDemoCertificate(carpeta.path()));
        const QString ruta = carpeta.path() + QLatin1Char('/');
        TfrmAltaGuiaV33::CarpetaPrograma = [ruta] { return ruta; };
        // The demo's own stamping service, on a free port.
        servicio = std::make_shared<pacdemo::ServicioTimbradoDemo>(
            pacdemo::OpcionesServicio{carpeta.filePath(QStringLiteral("pac")), 0});
        transportes = install_->connect(QString::fromLatin1(database::FreightFirmDatabase));
        transportes->execute(QStringLiteral("UPDATE \"empresas folios\" SET urltimbrado = '%1', urltimbradoresp = '%1'")
                                 .arg(servicio->url()));
        app::creaObjetos();
        frmPassword->show();
    }
    void TearDown() override {
        QList<QPointer<QWidget>> guias;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (dynamic_cast<TfrmAltaGuiaV33 *>(w)) guias << w;
        for (const QPointer<QWidget> &w : guias) delete w.data();
        delete frmMenuPublico;
        frmMenuPublico = nullptr;
        if (frmPassword) app::liberaObjetos();
        for (const char *k : kCentralGuia) qunsetenv(k);
        TfrmAltaGuiaV33::CarpetaPrograma = [] { return db::Connection::workFolder(); };
        transportes.reset();
        servicio.reset();
        dlg.reset();
        DatabaseTest::TearDown();
    }
    QString mensajes() const { return dlg->texts().join(QLatin1Char('|')); }
    // The waybill window the menu opened.
    static TfrmAltaGuiaV33 *ventanaGuia() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *g = dynamic_cast<TfrmAltaGuiaV33 *>(w); g && g->isVisible()) return g;
        return nullptr;
    }
    // A tab chosen by a click on its title.
    static void pestana(QTabWidget *t, QWidget *pagina) {
        QTabBar *barra = t->tabBar();
        const int i = t->indexOf(pagina);
        ASSERT_GE(i, 0);
        ASSERT_TRUE(t->isTabVisible(i)) << pagina->objectName().toStdString();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
        ASSERT_EQ(t->currentWidget(), pagina);
    }
    static void tecleaYEnter(QLineEdit *e, const QString &t) {
        teclea(e, t);
        QTest::keyClick(e, Qt::Key_Return);
    }
    QString texto(const QString &sql, int id) {
        db::Query q(*transportes, sql);
        q.bind(QStringLiteral("v"), id);
        q.open();
        return q.eof() ? QString() : q.field(q.fieldNames().first()).asString();
    }
    qint64 numero(const QString &sql, int id = 0) {
        db::Query q(*transportes, sql);
        if (id) q.bind(QStringLiteral("v"), id);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }

    std::unique_ptr<ui::ScriptedDialogs> dlg;
    QTemporaryDir carpeta;
    std::shared_ptr<pacdemo::ServicioTimbradoDemo> servicio;
    std::unique_ptr<db::Connection> transportes;
    QStringList vistas;
    ui::ScopedModalDriver modal{[this](QDialog &d) { vistas << d.windowTitle(); }};
};

TEST_F(PersonaGuia, TheFreightUserIssuesAWaybillWithItsCartaPorteStampedAndPrinted) {
    // ---- The login window: the freight user lands on the carrier.
    teclea(frmPassword->edtUsuario, QString::fromUtf8(database::DemoData::Fletes.name));
    teclea(frmPassword->edtPassword, QString::fromUtf8(database::DemoData::Fletes.password));
    pulsa(frmPassword->btnConectar);
    ASSERT_NE(frmMenuPublico, nullptr) << mensajes().toStdString();
    ASSERT_TRUE(frmMenuPublico->isVisible());
    EXPECT_EQ(dbmAdministrativo->cnnAdministrativo.database(), QString::fromLatin1(database::FreightFirmDatabase));
    EXPECT_TRUE(frmMenuPublico->windowTitle().startsWith(QStringLiteral("TRANSPORTES DEMO")))
        << frmMenuPublico->windowTitle().toStdString();

    // ---- FACTURACION → Guía → "Electrónica (CFDI Ver 4.0) con Carta porte".
    eligeEnMenu("mniFacGuiaElecV40CP");
    if (HasFatalFailure()) return;
    TfrmAltaGuiaV33 *w = ventanaGuia();
    ASSERT_NE(w, nullptr) << mensajes().toStdString();
    auto *u = w->ui.get();
    EXPECT_EQ(u->edtSerie->text(), QStringLiteral("G"));

    // ---- The waybill: sender 301 pays, receiver 401, Monterrey to
    // Guadalajara, general cargo, one ton.
    tecleaYEnter(u->edtNumRemitente, QStringLiteral("301"));
    tecleaYEnter(u->edtNumDestinatario, QStringLiteral("401"));
    ASSERT_GT(w->IDRemitente, 0) << mensajes().toStdString();
    ASSERT_GT(w->IDDestinatario, 0) << mensajes().toStdString();
    eligeEnCombo(u->cbxCveOrigen, QStringLiteral("MTY"));
    eligeEnCombo(u->cbxCveDestino, QStringLiteral("GDL"));
    eligeEnCombo(u->cbxNumFraccion, QStringLiteral("1"));
    tecleaYEnter(u->edtPesoKg, QStringLiteral("1000"));
    eligeEnCombo(u->cbxTipoCobro, QStringLiteral("1"));
    if (HasFatalFailure()) return;
    ASSERT_EQ(w->IDCliente, w->IDRemitente);
    // The carta porte's departure and arrival, today and tomorrow.
    const QDate hoy = QDate::currentDate();
    teclea(u->edtFechaSal, hoy.toString(QStringLiteral("dd/MM/yyyy")));
    teclea(u->edtHoraSal, QStringLiteral("08:00:00"));
    teclea(u->edtFechaLlega, hoy.addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
    teclea(u->edtHoraLlega, QStringLiteral("09:30:00"));
    dlg->clear();
    pulsa(u->btnSiguiente);
    ASSERT_EQ(u->pgcGuia->currentWidget(), u->tbsDetGuia) << mensajes().toStdString();

    // ---- The freight line: its wording, the freight's SAT key and unit.
    pulsa(u->mmoRedaccion);
    QTest::keyClicks(u->mmoRedaccion, QStringLiteral("Flete Monterrey - Guadalajara"));
    pulsa(u->btnAgregarDet);
    eligeEnCombo(u->cbxClaveProdServ, QStringLiteral("78101802"));
    eligeEnCombo(u->cbxUniMedS, QStringLiteral("E48"));
    if (HasFatalFailure()) return;

    // ---- Carta porte: the distance, the goods, the truck and its operator.
    pestana(u->pgcGuia, u->tbsCartaPorte);
    if (HasFatalFailure()) return;
    teclea(u->edtTotalDistRec, QStringLiteral("790"));
    pestana(u->PageCP, u->tbsMercancias);
    if (HasFatalFailure()) return;
    teclea(u->edtNumTotalMerc, QStringLiteral("1"));
    teclea(u->edtPesoBrutoTotal, QStringLiteral("900"));
    eligeEnCombo(u->cbxUnidadPeso, QStringLiteral("KGM"));
    eligeEnCombo(u->cbxBienesTransp, QStringLiteral("10101500"));
    eligeEnCombo(u->cbxUnidadMerc, QStringLiteral("H87"));
    if (HasFatalFailure()) return;
    teclea(u->edtCantidadMerc, QStringLiteral("3"));
    teclea(u->edtValorMerc, QStringLiteral("1500"));
    teclea(u->edtPesoKgMerc, QStringLiteral("900"));
    pulsa(u->btnAgregarMerc);
    ASSERT_EQ(u->grdMercancias->rowCount(), 1) << mensajes().toStdString();
    pestana(u->PageCP, u->tbsPermLic);
    if (HasFatalFailure()) return;
    eligeEnCombo(u->cbxNumCamion, QStringLiteral("1"));
    if (HasFatalFailure()) return;
    teclea(u->edtPesoBrutoVe, QStringLiteral("12.5"));
    pestana(u->PageCP, u->tbsOperador);
    if (HasFatalFailure()) return;
    tecleaYEnter(u->edtNumOperador, QStringLiteral("1"));
    ASSERT_GT(w->IDOperador, 0) << mensajes().toStdString();

    // ---- The electronic document: paid in one go by transfer, for
    // expenses; "Guardar" seals, the demo service stamps, the PDF prints.
    pestana(u->pgcGuia, u->tbsCSD);
    if (HasFatalFailure()) return;
    eligeEnCombo(u->cbxMetodoPago, QStringLiteral("PUE"));
    eligeEnCombo(u->cbxFormaPago, QStringLiteral("03"));
    eligeEnCombo(u->cbxUsoCFDI, QStringLiteral("G03"));
    if (u->cbxRegimenCte->currentIndex() < 1) eligeEnCombo(u->cbxRegimenCte, QStringLiteral("601"));
    if (HasFatalFailure()) return;
    dlg->clear();
    pulsa(u->btnGuardar);
    ASSERT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente.")))
        << mensajes().toStdString();

    const int id = int(numero(QStringLiteral("SELECT MAX(idfactura) FROM facturas WHERE serie = 'G'")));
    ASSERT_GT(id, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id).size(), 36);
    EXPECT_EQ(texto(QStringLiteral("SELECT usuario FROM facturas WHERE idfactura = :v"), id), QStringLiteral("fletes"));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM \"facturas carta porte\" WHERE idfactura = :v"), id), 1);
    const QString nombre =
        texto(QStringLiteral("SELECT nomarchivoxml FROM \"facturas xml\" WHERE idfactura = :v"), id).trimmed();
    // Named like the payment receipts: the RFC, the series and the folio.
    EXPECT_EQ(nombre, QStringLiteral("EKU9003173C9 - G1__Timbrado"));
    // The files go to the folder "FAC" of the data folder, as the invoices'.
    const QString xml = carpeta.filePath(QStringLiteral("FAC/") + nombre + QStringLiteral(".xml"));
    const QString pdf = carpeta.filePath(QStringLiteral("FAC/") + nombre + QStringLiteral(".pdf"));
    ASSERT_TRUE(QFileInfo::exists(xml)) << xml.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
    EXPECT_EQ(vistas.size(), 1) << "the PDF is shown";
    const QString documento = QString::fromUtf8(test::readFile(xml));
    EXPECT_TRUE(documento.contains(QStringLiteral("cartaporte"))) << documento.toStdString();
    EXPECT_TRUE(documento.contains(QStringLiteral("TimbreFiscalDigital"))) << documento.toStdString();
    EXPECT_TRUE(documento.contains(QStringLiteral("Rfc=\"EKU9003173C9\"")));
    TCFD leido(cfdi40);
    ASSERT_TRUE(leido.CargarArchivo(xml));
    EXPECT_TRUE(leido.TieneTimbre());
    const test::ToolResult esquema = test::validateFile(xml, QStringLiteral("cfdi40-with-complements.xsd"));
    if (esquema.found)
        EXPECT_EQ(esquema.exitCode, 0) << esquema.output().toStdString();
    else
        std::cerr << "Sin xmllint: el esquema del SAT no se comprobó." << std::endl;
    const test::ToolResult leidoPdf = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (leidoPdf.found) {
        const QString t = QString::fromUtf8(leidoPdf.out).simplified();
        const QString uuid = texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), id);
        EXPECT_TRUE(t.contains(uuid)) << t.toStdString();
        // The sender's address is the sender's.
        EXPECT_TRUE(t.contains(QStringLiteral("AV. INDUSTRIAL # 500"))) << t.toStdString();
    }
    // The carrier has its own address, not its sender's (a steel works of the
    // same postal code).
    EXPECT_EQ(texto(QStringLiteral("SELECT calle || ' ' || numexterior || ', ' || colonia AS t FROM empresas WHERE "
                                   "numempresa = :v"),
                    1),
              QStringLiteral("AV. FIDEL VELÁZQUEZ 3100, OBISPADO"));
    EXPECT_EQ(dlg->pending(), 0);
}

}  // namespace
