// The checks of the invoice window on the demo firm: moving on from the
// header and the detail tabs, the retention rules of a row, and every check
// that runs before an invoice is written, each with its exact sentence.  Also
// the UTF-8 mark routine.
#include "data/TdbmAdministrativo.h"
#include "sales/factura/GuardadoVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/factura/PolizaFactura.h"
#include "sales/factura/ValidacionFactura.h"
#include "shell/VentanasRegistro.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/RechazoPorPaso.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "tests/sales/LineasVentaPrueba.h"
#include "tests/support/ClaveCatalogo.h"
#include "documents/ModeloLineasVenta.h"
#include "tests/sales/factura/CapturaVentanaFactura.h"
#include "tests/sales/factura/FacturaAGuardar.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

using namespace qv;

namespace {

// Fixture for the window tests. SetUp logs in, opens the invoice from the menu and leaves w on the
// window and u on its controls; facturaCompleta then fills it in so that it passes the checks, and
// each test spoils one thing at a time. The hooks it replaces are static members of the window
// class, so they outlive the fixture and TearDown has to put them back. The firm's and the central
// database are changed directly by some cases, which restore what later cases depend on.
class FacturaValidacion : public test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be asked
        // about here; otherwise the login below would run in a test that was already given up.
        if (IsSkipped()) return;
        login(database::DemoData::Usuario);
        ASSERT_NE(frmMenuPublico, nullptr);
        ASSERT_TRUE(onFirm());
        ASSERT_TRUE(carpeta.isValid());
        const QString ruta = carpeta.path() + QLatin1Char('/');
        // The path is captured by value because the lambda is called long after this function and
        // its local variable are gone. It ends in a slash, as the one TearDown puts back does.
        TfrmAltaFacElecV33::CarpetaPrograma = [ruta] { return ruta; };
        // The clock stands still on 15 June 2026. The closed month case further down depends on
        // it: it closes month 6 of 2026, which is the month this date falls in.
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
        // The records are looked at here, not the electronic document.
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
        // The window is opened only now, so that it finds the folder, the clock and the missing
        // document generator already in place.
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
        w = frmAltaFacElecV33;
        ASSERT_NE(w, nullptr);
        u = w->ui.get();
        // Drops whatever was said during the login and the opening, so that a test compares only
        // the dialogs it caused itself.
        dlg->clear();
        // These two settings fix the arithmetic of the tests. With prices taken as net of tax, the
        // standard line of 2 x 500 gives 1,000.00, its 16 percent of IVA 160.00 and its total
        // 1,160.00.
        dbm->TipoPersona = QStringLiteral("Moral");
        dbm->PrecioConImpuesto = false;
        // The account sought is the one in position 1 under the account whose fixed name is
        // VENTAS. Its id is kept because fijo renames this row to bring the retention rules into
        // play.
        idSubcuenta = int(uno(QStringLiteral(
            "SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m "
            "ON m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' "
            "AND s.posicion = 1")));
        // The demo's school fees are exempt; these lines are taxed.
        sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = 0, estasacero = 0 "
                               "WHERE idcuentacontable = ") + QString::number(idSubcuenta));
        idProducto = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'ASESORIA'")));
    }
    // Runs also when SetUp stopped halfway or the test failed. The window goes first, while the
    // session and the databases of the base fixture still stand; then the static hooks return to
    // the program's folder and the real clock, so that tests run later in the same process do not
    // inherit this folder or date.
    void TearDown() override {
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        ShellTest::TearDown();
    }
    // Gives the first column of the first row as a number. No row gives 0, the same as a stored 0,
    // so a caller that needs the row to exist has to check the result.
    qint64 uno(const QString &sql) {
        db::Query q(firm(), sql);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    // The same reading for text: no row gives an empty string, which cannot be told from an empty
    // column.
    QString textoDe(const QString &sql) {
        db::Query q(firm(), sql);
        q.open();
        return q.eof() ? QString() : q.field(q.fieldNames().first()).asString();
    }
    // The invoice opened anew from the menu.
    void abreOtra() {
        // The old window is destroyed before the menu opens the new one. From here until the lines
        // below, w and u point to freed objects, and so does any control a test has kept, such as
        // the grid, which must be read again from u afterwards.
        delete frmAltaFacElecV33;
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
        w = frmAltaFacElecV33;
        ASSERT_NE(w, nullptr);
        u = w->ui.get();
    }
    // Chooses the entry of a list by its catalogue key. ASSERT macros return from the function
    // they stand in, so the helpers that use them return void, and a failure leaves the helper,
    // not the test that called it.
    void clave(QComboBox *c, const char *k) { ASSERT_TRUE(qv::test::eligeClave(c, QString::fromLatin1(k))) << k; }
    // The demo's municipality as customer, its payment data, and one line.
    void facturaCompleta() {
        // Setting the text alone does not take the customer; the Return key does, as when the
        // clerk types it. The id read back from the window is what shows that the customer was
        // found.
        u->edtNumCliente->setText(QStringLiteral("2"));
        QTest::keyClick(u->edtNumCliente, Qt::Key_Return);
        dlg->clear();
        ASSERT_GT(qv::test::facturaAGuardar(w).idCliente, 0);
        // A company's RFC is written with a leading blank (twelve characters).
        if (u->edtRFCCliente->text().size() == 12)
            u->edtRFCCliente->setText(QLatin1Char(' ') + u->edtRFCCliente->text());
        // A combination that satisfies the checks: PUE requires a form of payment other than 99,
        // and 99 is what PPD would require. The cases that spoil one of the two depend on this
        // pair.
        clave(u->cbxMetodoPago, "PUE");
        clave(u->cbxFormaPago, "03");
        clave(u->cbxUsoCFDI, "G03");
        clave(u->cbxNomExportacion, "01");
        // An invoice in pesos passes with the exchange rate empty; the case in dollars is the one
        // that is refused for lacking it.
        u->edtTipoCambio->clear();
        linea();
        ASSERT_FALSE(qv::documents::ModeloLineasVenta::de(w->ui->grdDetalleFactura)->sinLineas()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    }
    // Adds one row through the window's own controls, so its amounts are the ones the window works
    // out. The default values give an amount of 1,000.00, IVA of 160.00 and a total of 1,160.00,
    // figures that the tests repeat literally; changing the defaults means changing those too.
    void linea(const char *cantidad = "2", const char *precio = "500") {
        qv::test::eligeProducto(w, idProducto);
        qv::test::tecleaYEnter(u->edtCuentaVenta, "1");
        u->mmoConcepto->setPlainText(QStringLiteral("Asesoría"));
        u->cbxClaveProdServ->setCurrentIndex(1);
        u->cbxUniMedS->setCurrentIndex(1);
        u->edtCantidad->setText(QString::fromLatin1(cantidad));
        u->edtPrecio->setText(QString::fromLatin1(precio));
        w->ui->btnAgregar->click();
    }
    // Changes the fixed name in the firm's chart of accounts and not in the window. It takes
    // effect on a row that is already in the grid, because the retention check reads the name of
    // the row's account when it runs.
    void fijo(const QString &nombre) {
        db::Query q(firm(), QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = :n "
                                           "WHERE idcuentacontable = :id"));
        q.bind(QStringLiteral("n"), nombre).bind(QStringLiteral("id"), idSubcuenta);
        q.exec();
    }

    // Stands in for the program's folder and is removed from disk together with the fixture.
    QTemporaryDir carpeta;
    // Both point to the window that is open now. The window owns the object behind u, so deleting
    // the window ends both, and whoever reopens it has to assign the two again.
    TfrmAltaFacElecV33 *w = nullptr;
    Ui::TfrmAltaFacElecV33 *u = nullptr;
    int idSubcuenta = 0, idProducto = 0;
};

TEST_F(FacturaValidacion, HeaderTabRefusesWithEverySentenceAndStays) {
    facturaCompleta();
    // This check answers the other way round from ValidarDetalle and ValidarFacturaAlGuardar:
    // false means that there is nothing to refuse. The complete header therefore has to give false
    // here.
    EXPECT_FALSE(ValidacionFactura(*w).ValidarPantallaPrincipal()) << RespuestaVentanaFactura(*w).Mensaje().toStdString();
    struct Caso {
        const char *nombre;
        std::function<void()> estropea;
        const char *mensaje;
    } casos[] = {
        // A number no customer has leaves none: nor his RFC nor his name.
        {"sin cliente", [this] { qv::test::tecleaYEnter(u->edtNumCliente, "99999"); },
         "No está seleccionado el cliente o receptor. No está seleccionado el rfc del cliente o receptor. "
         "No está seleccionado el nombre del cliente o receptor. "},
        {"sin rfc", [this] { qv::test::tecleaYEnter(u->edtRFCCliente, "  "); },
         "No está seleccionado el rfc del cliente o receptor. "},
        {"sin nombre",
         [this] {
             // The customer's record without its name, the customer taken again.
             sqlFirm(QStringLiteral("UPDATE clientes SET nomcliente = '' WHERE idcliente = %1")
                         .arg(qv::test::facturaAGuardar(w).idCliente));
             // Emptying the record does not change what the window already holds. The number is
             // entered again so that the window reads the customer without a name.
             qv::test::tecleaYEnter(u->edtNumCliente, "2");
         },
         "No está seleccionado el nombre del cliente o receptor. "},
        {"sin método de pago", [this] { u->cbxMetodoPago->setCurrentIndex(-1); },
         "Debe seleccionar un método de pago. Debe seleccionar la clave del método de pago. "},
        {"sin forma de pago", [this] { u->cbxFormaPago->setCurrentIndex(-1); }, "Debe seleccionar una forma de pago. "},
        {"99 con PUE", [this] { clave(u->cbxFormaPago, "99"); },
         "Si es pago en una sola exhibición debe especificar la forma de pago. "},
        {"sin uso", [this] { u->cbxUsoCFDI->setCurrentIndex(-1); }, "Debe indicar el uso que se le dará el CFDI. "},
        {"sin lugar", [this] { u->edtLugarExpedicion->setText(QStringLiteral(" ")); },
         "Debe indicar el código postal del lugar de expedición del CFDI. "},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        // The cases of this test share one window, so what a case may spoil is noted before it
        // runs and put back after it. A new case that touches another control has to add it both
        // here and to the restoration below.
        const int id = qv::test::facturaAGuardar(w).idCliente;
        const QString nombre = qv::test::facturaAGuardar(w).nomCliente, lugar = u->edtLugarExpedicion->text();
        const int im = u->cbxMetodoPago->currentIndex(), ifp = u->cbxFormaPago->currentIndex(),
                  iu = u->cbxUsoCFDI->currentIndex();
        k.estropea();
        // Cleared after the damage, because entering an unknown customer or RFC may open dialogs
        // of its own. What remains to be compared is what the button says.
        dlg->clear();
        // Set for each case, so that a case which wrongly moved on does not make the following
        // ones start from another tab.
        u->pgcFactura->setCurrentWidget(u->tbsInfoFac);
        QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
        // Refused with the sentence alone in its dialog.
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
        EXPECT_EQ(u->pgcFactura->currentWidget(), u->tbsInfoFac);
        // The customer as it was, taken again as the clerk does.
        {
            // Runs for each case, though only one empties the name; for the others it writes the
            // same value. It must come before the customer is taken again, since the window reads
            // the name from this record.
            db::Query q(firm(), QStringLiteral("UPDATE clientes SET nomcliente = :n WHERE idcliente = :c"));
            q.bind(QStringLiteral("n"), nombre).bind(QStringLiteral("c"), id);
            q.exec();
        }
        qv::test::tecleaYEnter(u->edtNumCliente, "2");
        // Taking the customer writes the RFC anew, without the leading blank that facturaCompleta
        // had added, so the blank is added again. Twelve characters become thirteen; an RFC that
        // already has thirteen is left as it is.
        if (u->edtRFCCliente->text().size() == 12)
            u->edtRFCCliente->setText(QLatin1Char(' ') + u->edtRFCCliente->text());
        ASSERT_EQ(qv::test::facturaAGuardar(w).idCliente, id);
        // The place and the three lists are set after the customer, so that these values stand
        // whatever taking him changed in the window.
        u->edtLugarExpedicion->setText(lugar);
        u->cbxMetodoPago->setCurrentIndex(im);
        u->cbxFormaPago->setCurrentIndex(ifp);
        u->cbxUsoCFDI->setCurrentIndex(iu);
    }
    // Everything in place: on to the detail.
    dlg->clear();
    // The same button on the same window that refused each case. Passing now also proves that the
    // restoration left nothing spoiled.
    QTest::mouseClick(u->btnSiguiente, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty());
    EXPECT_EQ(u->pgcFactura->currentWidget(), u->tbsDetFac);
}

TEST_F(FacturaValidacion, DetailTabChecksEachRow) {
    facturaCompleta();
    qv::ui::Grid *g = u->grdDetalleFactura;
    ASSERT_TRUE(ValidacionFactura(*w).ValidarDetalle()) << RespuestaVentanaFactura(*w).Mensaje().toStdString();
    // The row as the window built it, field by field. It is written back before each case, so the
    // damage of one does not add to that of the next.
    const QStringList bueno = qv::test::camposLinea(g, 1);
    struct Caso {
        const char *nombre;
        std::function<void()> estropea;
        const char *mensaje;
        // True for the one fault that the button corrects by itself instead of refusing.
        // ValidarDetalle reports it like the others; the difference lies in what the window does
        // with it.
        bool noConcuerdan;
    } casos[] = {
        {"sin clave", [g] { ponCampoLinea(g, 1, CV::ClaveProdServ, QString()); },
         "Seleccione correctamente la clave de producto o servicio. Fila: 1. ", false},
        {"clave sin su id", [g] { ponCampoLinea(g, 1, CV::IDCatProdServ, QStringLiteral("0")); },
         "Seleccione correctamente la clave de producto o servicio. Fila: 1. ", false},
        {"clave sin id alguno", [g] { ponCampoLinea(g, 1, CV::IDCatProdServ, QString()); },
         "Seleccione correctamente la clave de producto o servicio. Fila: 1. ", false},
        {"sin redacción", [g] { ponCampoLinea(g, 1, CV::Redaccion, QStringLiteral(" ")); },
         "Seleccione correctamente la redacción. Fila: 1. ", false},
        {"sin cuenta de venta", [g] { ponCampoLinea(g, 1, CV::IDCuentaContable, QStringLiteral("0")); },
         "Seleccione correctamente la redacción. Fila: 1. ", false},
        {"sin clave ni cuenta de venta", [g] {
             // Two faults in one row do not hide each other: the sentences are joined, first the
             // key and then the account, and each carries its row number.
             ponCampoLinea(g, 1, CV::IDCatProdServ, QStringLiteral("0"));
             ponCampoLinea(g, 1, CV::IDCuentaContable, QStringLiteral("0"));
         },
         "Seleccione correctamente la clave de producto o servicio. Fila: 1. Seleccione correctamente la redacción. "
         "Fila: 1. ",
         false},
        {"iva en cero", [g] {
             // The total is lowered along with the tax, so that 1,000.00 + 0.00 = 1,000.00 still
             // agrees. Otherwise the sentence about the operations could mix with the one about
             // the IVA.
             ponCampoLinea(g, 1, CV::IVA, QStringLiteral("0.00"));
             ponCampoLinea(g, 1, CV::Total, QStringLiteral("1,000.00"));
         },
         "El iva debe ser mayor a cero. Fila: 1. ", false},
        {"sin cuenta de iva", [g] { ponCampoLinea(g, 1, CV::IDCtaIVA, QStringLiteral("0")); },
         "No está seleccionada correctamente la cuenta de iva. Fila: 1. ", false},
        {"exenta con iva", [g] { ponCampoLinea(g, 1, CV::EsExenta, QStringLiteral("-1")); }, "El iva debe estar en cero. Fila: 1. ",
         false},
        {"importe distinto", [g] { ponCampoLinea(g, 1, CV::Importe, QStringLiteral("1002")); },
         "El importe no corresponde a esa cantidad y precio. Fila: 1. ", false},
        {"total distinto", [g] { ponCampoLinea(g, 1, CV::Total, QStringLiteral("1,100.00")); },
         "Las operaciones no concuerdan. Fila: 1. ", true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        qv::test::ponCamposLinea(g, 1, bueno);
        k.estropea();
        ValidacionFactura v(*w);
        EXPECT_FALSE(v.ValidarDetalle());
        // The whole text is compared, including the blank that ends each sentence, which is what
        // separates them when there are several.
        EXPECT_EQ(v.Mensaje(), QString::fromUtf8(k.mensaje));
        // "Siguiente" repairs the row's total when the operations disagree
        // (1,000.00 + 160.00 = 1,160.00) and moves on; any other fault is
        // said and the row stays as it is, on the tab.
        const QStringList estropeada = qv::test::camposLinea(g, 1);
        dlg->clear();
        u->pgcFactura->setCurrentWidget(u->tbsDetFac);
        QTest::mouseClick(u->btnSiguienteDet, Qt::LeftButton);
        if (k.noConcuerdan) {
            EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(campoLinea(g, 1, CV::Total), QStringLiteral("1,160.00"));
            EXPECT_EQ(u->pgcFactura->currentWidget(), u->tbsDocElec);
        } else {
            EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
            EXPECT_EQ(qv::test::camposLinea(g, 1), estropeada);
            EXPECT_EQ(u->pgcFactura->currentWidget(), u->tbsDetFac);
        }
    }
    // "Siguiente" over a row whose key lost its catalogue id says so, and
    // the tab stays.
    qv::test::ponCamposLinea(g, 1, bueno);
    ponCampoLinea(g, 1, CV::IDCatProdServ, QStringLiteral("0"));
    dlg->clear();
    u->pgcFactura->setCurrentWidget(u->tbsDetFac);
    QTest::mouseClick(u->btnSiguienteDet, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("Seleccione correctamente la clave de producto o servicio. Fila: 1. ")});
    EXPECT_EQ(u->pgcFactura->currentWidget(), u->tbsDetFac);
    // A row within a peso of price x quantity passes.
    qv::test::ponCamposLinea(g, 1, bueno);
    // Two at 500 make 1,000, so this amount is off by 0.99 and is accepted. The case above with
    // 1002 is off by 2 and is refused.
    ponCampoLinea(g, 1, CV::Importe, QStringLiteral("1000.99"));
    EXPECT_TRUE(ValidacionFactura(*w).ValidarDetalle());
    // "Siguiente" repairs a row total that disagrees and moves on.
    qv::test::ponCamposLinea(g, 1, bueno);
    ponCampoLinea(g, 1, CV::Total, QStringLiteral("1,100.00"));
    dlg->clear();
    // No tab is set first: the refusal just above left the window on the detail tab, and the press
    // starts from there.
    QTest::mouseClick(u->btnSiguienteDet, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(campoLinea(g, 1, CV::Total), QStringLiteral("1,160.00"));
    EXPECT_EQ(u->pgcFactura->currentWidget(), u->tbsDocElec);
    // Without lines: its own sentence, and the tab stays.
    qv::documents::ModeloLineasVenta::de(g)->soloLineaEnBlanco();
    // The previous press had moved on to the next tab, so the window is brought back. The dialogs
    // need no clearing, as they were just found empty.
    u->pgcFactura->setCurrentWidget(u->tbsDetFac);
    QTest::mouseClick(u->btnSiguienteDet, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("La factura no tiene detalle, debe agregar al menos un concepto a la factura. ")});
    EXPECT_EQ(u->pgcFactura->currentWidget(), u->tbsDetFac);
}

TEST_F(FacturaValidacion, RetentionRulesOfARow) {
    facturaCompleta();
    qv::ui::Grid *g = u->grdDetalleFactura;
    // A customer not in the list of RFCs without retentions: the demo's
    // municipality taken off it (the checks read the list for the RFC the
    // invoice carries).
    sqlCentral(QStringLiteral("DELETE FROM \"rfc sin retenciones\" WHERE rfc = 'MCI7306249Y1'"));
    // The customer's person type is his record's, the firm's regime the
    // firm's record's (by its SAT key: 612 or 621, whose catalogue name is
    // "Incorporación Fiscal"; empty: the demo's own), both read as the
    // invoice opens and takes the customer; the currency is chosen in its list.
    const int idCliente = qv::test::facturaAGuardar(w).idCliente;
    // The name and the regime are read before the loop changes them. Each case starts from these
    // values, whatever the case before it had written.
    const QString fijoDemo =
        textoDe(QStringLiteral("SELECT nomcuentafijo FROM \"catalogo cuentas contables\" WHERE idcuentacontable = %1")
                    .arg(idSubcuenta));
    const qint64 regimenDemo = uno(QStringLiteral("SELECT idregimen FROM empresas WHERE idempresa = 1"));
    struct Caso {
        // The person types of the firm and the customer, the firm's regime, the currency and the
        // account's fixed name decide which rule applies; the two retentions are what that rule
        // judges. An empty regime keeps the demo's own.
        const char *nombre, *empresa, *cliente, *regimen, *moneda, *fijoCuenta, *retIVA, *retISR;
        const char *mensaje;  // empty: passes
    } casos[] = {
        {"dólares con retención", "Moral", "Moral", "", "Dólares", "Colegiaturas", "10.00", "0",
         "No debe haber retenciones cuando la factura no es de moneda nacional. Fila: 1. "},
        {"dólares sin retención", "Moral", "Moral", "", "Dólares", "Fletes y acarreos", "0", "0", ""},
        {"comisiones sin iva retenido", "Moral", "Física", "", "Pesos", "Comisiones RetIVA", "0", "5.00",
         "Este tipo de gasto debe tener retenciones de iva, verifique. Fila: 1. "
         "Este tipo de gasto NO debe tener retenciones de isr, verifique. Fila: 1. "},
        {"honorarios sin isr", "Física", "Moral", "612", "Pesos", "Honorarios externos personas físicas", "106.67", "0",
         "Este tipo de gasto debe tener retenciones de iva e isr, verifique. Fila: 1. "},
        {"honorarios incorporación", "Física", "Moral", "621", "Pesos", "Honorarios externos personas físicas",
         "106.67", "0", ""},
        {"gastos médicos con iva", "Física", "Moral", "612", "Pesos", "Gastos médicos", "10.00", "100.00",
         "Este tipo de gasto NO debe tener retenciones de iva, verifique. Fila: 1. "},
        {"fletes con isr y sin iva", "Moral", "Moral", "", "Pesos", "Flete", "0", "10.00",
         "Este tipo de gasto NO debe tener retenciones de isr, verifique. Fila: 1. "
         "Este tipo de gasto debe tener retenciones de iva, verifique. Fila: 1. "},
        {"chatarra correcta", "Moral", "Moral", "", "Pesos", "Chatarra", "160.00", "0", ""},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        dbm->TipoPersona = QString::fromUtf8(k.empresa);
        {
            db::Query q(firm(), QStringLiteral("UPDATE clientes SET tipopersona = :t WHERE idcliente = :c"));
            q.bind(QStringLiteral("t"), QString::fromUtf8(k.cliente)).bind(QStringLiteral("c"), idCliente);
            q.exec();
        }
        // An empty string in the table has a null first character and selects the regime saved
        // above; a key such as 612 is looked up in the catalogue to obtain its id.
        sqlFirm(QStringLiteral("UPDATE empresas SET idregimen = %1 WHERE idempresa = 1")
                    .arg(*k.regimen
                             ? uno(QStringLiteral("SELECT idregimenisr FROM \"regimen isr\" WHERE cveregimen = '") +
                                   QString::fromLatin1(k.regimen) + QLatin1Char('\''))
                             : regimenDemo));
        // The account gets its own name back before the invoice is filled in, so the row is
        // entered under the same conditions in each case. The name under test is set once the row
        // is in the grid.
        fijo(fijoDemo);
        abreOtra();
        facturaCompleta();
        // Reopening destroyed the previous grid; the pointer kept from before would refer to freed
        // memory.
        g = u->grdDetalleFactura;
        // The list's first entry is the national currency, the second dollars.
        const int moneda = QString::fromUtf8(k.moneda) == QStringLiteral("Pesos") ? 0 : 1;
        // The currency is chosen by position, so the position is confirmed first. If the list were
        // reordered, the test would stop here and not judge the wrong currency.
        ASSERT_EQ(u->cbxTipoMoneda->itemText(1), QStringLiteral("Dólares"));
        u->cbxTipoMoneda->setCurrentIndex(moneda);
        // Qt emits activated only when a user chooses an entry, not when the index is set from
        // code. It is emitted by hand so that the window reacts to the new currency.
        emit u->cbxTipoMoneda->activated(moneda);
        fijo(QString::fromUtf8(k.fijoCuenta));
        // The retentions are written straight into the row, with no recalculation of its total.
        // That does not matter here because only the retention rules are asked for, not the whole
        // check of the detail.
        ponCampoLinea(g, 1, CV::RetIVA, QString::fromLatin1(k.retIVA));
        ponCampoLinea(g, 1, CV::RetISR, QString::fromLatin1(k.retISR));
        EXPECT_EQ(ValidacionFactura(*w).RetencionesFila(1), QString::fromUtf8(k.mensaje));
    }
    // The listed RFC's ISR flag excuses the missing IVA retention of freight;
    // the check reads the list for the RFC the invoice carries.
    sqlCentral(QStringLiteral("INSERT INTO \"rfc sin retenciones\" (rfc, nombre, sinretiva, sinretisr, usuario) "
                              "VALUES ('") +
               u->edtRFCCliente->text() + QStringLiteral("', 'PRUEBA', 0, 1, 'ADMIN')"));
    // The window is still that of the last case: firm and customer are both companies and the
    // currency is pesos. Freight with no IVA retained would be refused there, as another test
    // shows, so the empty answer comes from the row just added to the list.
    fijo(QStringLiteral("Flete"));
    ponCampoLinea(g, 1, CV::RetIVA, QStringLiteral("0"));
    ponCampoLinea(g, 1, CV::RetISR, QStringLiteral("0"));
    EXPECT_EQ(ValidacionFactura(*w).RetencionesFila(1), QString());
}

TEST_F(FacturaValidacion, EveryCheckBeforeSavingInOrder) {
    facturaCompleta();
    // Here true means that the invoice may be saved. This first pass matters for the cases below:
    // since the complete invoice passes, a refusal can only come from what each case spoils.
    ASSERT_TRUE(ValidacionFactura(*w).ValidarFacturaAlGuardar())
        << RespuestaVentanaFactura(*w).Mensaje().toStdString() << " | " << dlg->texts().join(QLatin1Char('|')).toStdString();
    // What the save would store after the checks.
    const Tfunc::FacturaMaestro revisada = qv::test::facturaAGuardar(w);
    // The checks also leave data ready for the save: the state of the record, the rate of 16 as a
    // percentage (160.00 over 1,000.00) and the id under which the typed RFC is registered.
    EXPECT_EQ(revisada.estadoRegistro, QStringLiteral("Pendiente de pago"));
    EXPECT_EQ(revisada.porcIVA, Currency(16));
    EXPECT_GT(revisada.idRFC, 0);
    // Charged to the customer's own account (an invoice in pesos).
    EXPECT_EQ(PolizaFactura(*w).CuentasFactura().idCuentaCliente,
              uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = %1").arg(revisada.idCliente)));
    EXPECT_EQ(revisada.tipoPago, QStringLiteral("PUE"));
    // The customer's record as it is, put back after each case that changes it.
    const QString rfcDemo =
        textoDe(QStringLiteral("SELECT rfc FROM clientes WHERE idcliente = %1").arg(revisada.idCliente));
    const qint64 cuentaDemo =
        uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = %1").arg(revisada.idCliente));
    // The RFC is kept in two tables, the customer's record and the register its idrfc points to.
    // Both are changed, so that the new RFC is found in the register and the check under test is
    // reached, not the one for an unknown RFC.
    const auto rfcDelCliente = [this, id = revisada.idCliente](const QString &rfc) {
        for (const char *sql :
             {"UPDATE clientes SET rfc = :r WHERE idcliente = :c",
              "UPDATE rfc SET rfc = :r WHERE idrfc IN (SELECT idrfc FROM clientes WHERE idcliente = :c)"}) {
            db::Query q(firm(), QString::fromLatin1(sql));
            q.bind(QStringLiteral("r"), rfc).bind(QStringLiteral("c"), id);
            q.exec();
        }
    };
    struct Caso {
        const char *nombre;
        // Clearing the customer number without pressing Return leaves the customer taken and only
        // the box empty, while entering 99999 leaves no customer at all. That is why the two cases
        // expect different sentences.
        std::function<void()> estropea;
        const char *mensaje;
    } casos[] = {
        {"sin cliente", [this] { qv::test::tecleaYEnter(u->edtNumCliente, "99999"); },
         "No ha seleccionado correctamente al cliente. "},
        {"tipo de cambio alto", [this] { u->edtTipoCambio->setText(QStringLiteral("150.00")); },
         "El tipo de cambio es muy alto, verifique. "},
        {"dólares sin tipo de cambio",
         [this] {
             // The index and the signal go together, as setting the index alone does not emit
             // activated. The rate is cleared last, so that nothing the change of currency wrote
             // in the box remains.
             u->cbxTipoMoneda->setCurrentIndex(1);
             emit u->cbxTipoMoneda->activated(1);
             u->edtTipoCambio->clear();
         },
         "Debe indicar el tipo de cambio del día. "},
        {"sin número", [this] { u->edtNumFactura->clear(); }, "Debe estar seleccionado el número de la factura. "},
        {"cliente sin cuenta",
         [&] {
             // An account id of 0 counts as having none. The customer is then taken again so that
             // the window holds the 0, and the refusal is the same sentence as for a missing
             // customer.
             sqlFirm(QStringLiteral("UPDATE clientes SET idcuentacontable = 0 WHERE idcliente = %1")
                         .arg(revisada.idCliente));
             qv::test::tecleaYEnter(u->edtNumCliente, "2");
         },
         "No ha seleccionado correctamente al cliente. "},
        {"rfc desconocido", [this] { qv::test::tecleaYEnter(u->edtRFCCliente, "ZZZ990101ZZ9"); },
         "No se encuentra el rfc seleccionado. "},
        {"sin régimen del emisor", [this] { u->cbxRegimenEmpresa->setCurrentIndex(-1); },
         "Debe seleccionar un regimen fiscal para el emisor. "},
        {"99 con PUE", [this] { clave(u->cbxFormaPago, "99"); },
         "Si es pago en una sola exhibición debe especificar la forma de pago. "},
        {"PPD sin 99", [this] { clave(u->cbxMetodoPago, "PPD"); },
         "La forma de pago debe ser: 99-Por definir cuando el método de pago sea: PPD-Pago en parcialidades o "
         "diferido. "},
        {"sin uso", [this] { u->cbxUsoCFDI->setCurrentIndex(-1); }, "Debe indicar el uso que se le dará el CFDI. "},
        {"sin lugar", [this] { u->edtLugarExpedicion->clear(); },
         "Debe indicar el código postal del lugar de expedición del CFDI. "},
        {"sin exportación", [this] { u->cbxNomExportacion->setCurrentIndex(-1); },
         "Debe indicar la clave de exportación. "},
        {"global sin periodicidad",
         [this] {
             u->chkEsFacGlobal->setChecked(true);
             // Marking the invoice as global is what makes the period compulsory, so the list is
             // emptied after the mark, whatever the mark selected in it.
             u->cbxPeriodicidad->setCurrentIndex(-1);
         },
         "Debe indicar la periocidad en la factura global. "},
        // The customer's record with the generic RFC of a foreigner, taken again.
        {"extranjero con IVA",
         [&] {
             rfcDelCliente(QStringLiteral("XEXX010101000"));
             qv::test::tecleaYEnter(u->edtNumCliente, "2");
             ASSERT_EQ(u->edtRFCCliente->text(), QStringLiteral("XEXX010101000"));
         },
         "No debe tener IVA la factura cuando el Cliente es extranjero. "},
        {"sin número de cliente", [this] { u->edtNumCliente->clear(); }, "Debe capturar el número de cliente. "},
        {"sin régimen del cliente", [this] { u->cbxRegimenCliente->setCurrentIndex(0); },
         "Debe seleccionar el régimen fiscal del cliente. "},
        {"fila sin cuenta de iva",
         [this] { ponCampoLinea(u->grdDetalleFactura, 1, CV::IDCtaIVA, QStringLiteral("0")); },
         "No está seleccionada correctamente la cuenta de iva. Fila: 1. "},
        {"total de una fila alterado",
         [this] { ponCampoLinea(u->grdDetalleFactura, 1, CV::Total, QStringLiteral("1.00")); },
         "Las operaciones no concuerdan. "},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        // A fresh window state for each case.
        abreOtra();
        // The damage goes on top of a complete invoice, and the checks stop at the first fault
        // with its sentence alone. A case that spoiled two things would show only the one that is
        // checked earlier.
        facturaCompleta();
        k.estropea();
        dlg->clear();
        ValidacionFactura v(*w);
        EXPECT_FALSE(v.ValidarFacturaAlGuardar());
        EXPECT_EQ(v.Mensaje(), QString::fromUtf8(k.mensaje));
        // Reopening the window does not undo changes in the database, so the RFC and the account
        // are written back after each case. Left as they were, the next invoice would take a
        // foreign customer or one without an account.
        rfcDelCliente(rfcDemo);
        sqlFirm(QStringLiteral("UPDATE clientes SET idcuentacontable = %1 WHERE idcliente = %2")
                    .arg(cuentaDemo)
                    .arg(revisada.idCliente));
    }
    // The last case's row total was repaired: the next attempt passes.
    EXPECT_EQ(campoLinea(u->grdDetalleFactura, 1, CV::Total), QStringLiteral("1,160.00"));
    // This depends on the altered total being the last case of the table, since the window is not
    // reopened after the loop. The refused attempt had corrected 1.00 to 1,160.00, so a second
    // check of the same window passes. New cases belong before that one.
    ValidacionFactura otra(*w);
    EXPECT_TRUE(otra.ValidarFacturaAlGuardar()) << otra.Mensaje().toStdString();
}

// The checks that read the firm (the month's closing, the customer's RFC
// register, the fixed name of a line's account) read it together before any
// of them runs: through the save, each fails with its own sentence, the first
// of several in the checks' order, and nothing is written, not even the
// customer's RFC registered again under a name typed anew.
TEST_F(FacturaValidacion, TheChecksThatReadTheFirmFailThroughTheSaveAndWriteNothing) {
    // Closes June 2026 for firm 1, the month in which the fixed clock places the invoice. The row
    // is removed at the end of each pass of the loop.
    const auto cierraJunio = [this] {
        sqlFirm(
            QStringLiteral("INSERT INTO \"mes cierres\" (idempresa, ejercicio, mes, cerrado) VALUES (1, 2026, 6, 1)"));
    };
    const auto rfcAjeno = [this] { qv::test::tecleaYEnter(u->edtRFCCliente, "ZZZ990101ZZ9"); };
    const struct Caso {
        const char *nombre;
        std::function<void()> estropea;
        const char *mensaje;
    } casos[] = {
        {"mes cerrado", cierraJunio, "Ya está cerrado el mes, no puede agregar más información. "},
        {"rfc desconocido", rfcAjeno, "No se encuentra el rfc seleccionado. "},
        {"flete sin iva retenido",
         [this] {
             // The demo's municipality is a company (its record's person type).
             ASSERT_EQ(textoDe(QStringLiteral("SELECT tipopersona FROM clientes WHERE idcliente = %1")
                                   .arg(qv::test::facturaAGuardar(w).idCliente)),
                       QStringLiteral("Moral"));
             // The demo's municipality taken off the list of RFCs without
             // retentions.
             sqlCentral(QStringLiteral("DELETE FROM \"rfc sin retenciones\" WHERE rfc = 'MCI7306249Y1'"));
             // Renamed with the row already in the grid and with no retention on it. The expected
             // refusal shows that the save reads the account's name from the firm at that moment.
             fijo(QStringLiteral("Flete"));
         },
         "Este tipo de gasto debe tener retenciones de iva, verifique. Fila: 1. "},
        {"mes cerrado y rfc desconocido",
         [&] {
             // Each of the two faults has its own sentence in the cases above. Together only the
             // closed month is reported, which fixes its place before the RFC.
             cierraJunio();
             rfcAjeno();
         },
         "Ya está cerrado el mes, no puede agregar más información. "},
        {"una fila sin el id de su clave",
         [this] { ponCampoLinea(u->grdDetalleFactura, 1, CV::IDCatProdServ, QStringLiteral("0")); },
         "Seleccione correctamente la clave de producto o servicio. Fila: 1. "},
        {"otro nombre y sin uso",
         [this] {
             // The new name alone would be accepted and the RFC registered again under it. The
             // missing use makes the save refuse, and the comparison of the tables then shows that
             // this registration did not take place.
             u->edtNomCliente->setText(u->edtNomCliente->text() + QStringLiteral(" OTRO"));
             u->cbxUsoCFDI->setCurrentIndex(-1);
         },
         "Debe indicar el uso que se le dará el CFDI. "},
    };
    QString fijoDemo;
    {
        // Read before the loop, while no case has renamed the account yet. The lambdas above are
        // only defined at this point, not run.
        db::Query q(firm(), QStringLiteral("SELECT nomcuentafijo FROM \"catalogo cuentas contables\" WHERE "
                                           "idcuentacontable = :id"));
        q.bind(QStringLiteral("id"), idSubcuenta);
        q.open();
        fijoDemo = q.field(QStringLiteral("nomcuentafijo")).asString();
    }
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        // The same steps as abreOtra, but written in the test itself, where a failed ASSERT_NE
        // ends the whole test and not just a helper.
        delete frmAltaFacElecV33;
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
        w = frmAltaFacElecV33;
        ASSERT_NE(w, nullptr);
        u = w->ui.get();
        facturaCompleta();
        k.estropea();
        // Taken after the damage, because some cases write to the firm themselves. Any difference
        // found later can then come only from the attempt to save.
        const QStringList estropeada = qv::test::huellaTablas(firm());
        dlg->clear();
        GuardadoVentanaFactura v(*w);
        EXPECT_FALSE(v.GuardarFactura());
        EXPECT_EQ(v.Mensaje(), QString::fromUtf8(k.mensaje));
        EXPECT_EQ(GuardadoVentanaFactura(*w).FacturaGuardada(), 0);
        EXPECT_EQ(qv::test::huellaTablas(firm()), estropeada);
        // A refusal must not leave a transaction open: the restoring statements below would become
        // part of it and could be lost with it.
        EXPECT_EQ(firm().transactionDepth(), 0);
        // The month opened again and the account's name put back.
        sqlFirm(QStringLiteral("DELETE FROM \"mes cierres\" WHERE idempresa = 1 AND ejercicio = 2026 AND mes = 6"));
        fijo(fijoDemo);
    }
}

TEST_F(FacturaValidacion, ZeroTotalAsksAndNoStops) {
    facturaCompleta();
    qv::ui::Grid *g = u->grdDetalleFactura;
    // The parts of the sum go to 0 together with the total, so the row still agrees with itself
    // and what remains to be noticed is an invoice worth nothing.
    for (CV c : {CV::Subtotal, CV::IEPS, CV::IVA, CV::RetIVA, CV::RetISR, CV::ImpLocal, CV::Total, CV::Descuento,
                 CV::Importe})
        ponCampoLinea(g, 1, c, QStringLiteral("0"));
    // The answer is prepared beforehand because the question is put in the middle of the check,
    // which needs it to continue. With No the check fails and leaves its own sentence.
    dlg->answer(ui::Answer::No);
    ValidacionFactura v(*w);
    EXPECT_FALSE(v.ValidarFacturaAlGuardar());
    EXPECT_EQ(v.Mensaje(), QStringLiteral("No se ha generado el total de la factura. "));
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("El Total de la factura está en ceros, ¿Desea continuar?")));
    // The record the save would build does not carry the mark for zeros after the No.
    EXPECT_FALSE(GuardadoVentanaFactura(*w).FacturaAGuardar().ceros);
}

// A plain test without the fixture: the routine is static and works on a file path, so neither the
// window nor the database is needed.
TEST(AgregarBOMUTF8, AddsTheMarkOnceAndLeavesEmptyFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Caso {
        const char *nombre;
        // The literal of the first case is split in two because a hexadecimal escape takes as many
        // hexadecimal digits as follow it, and A is one of them: joined, the last byte and the
        // letter would be read as a single number. The other texts begin with a character that is
        // not such a digit.
        QByteArray antes, despues;
    } casos[] = {
        {"un byte", QByteArray("A"), QByteArray("\xEF\xBB\xBF" "A")},
        {"ya marcado", QByteArray("\xEF\xBB\xBF<x/>"), QByteArray("\xEF\xBB\xBF<x/>")},
        {"vacío", QByteArray(), QByteArray()},
        {"xml", QByteArray("<?xml version=\"1.0\"?>"), QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?>")},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        const QString archivo = dir.filePath(QString::fromUtf8(k.nombre));
        {
            // The inner block closes the file, and so writes its contents to disk, before the
            // routine opens it by name.
            QFile f(archivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(k.antes);
        }
        TfrmAltaFacElecV33::AgregarBOMUTF8(archivo);
        TfrmAltaFacElecV33::AgregarBOMUTF8(archivo);  // twice: still one mark
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Opened without text mode, so the bytes are compared as they are on disk. For the single
        // letter that means four bytes, three of the mark and one of content; for the empty file,
        // none.
        EXPECT_EQ(f.readAll(), k.despues);
    }
    // A missing file is left alone.
    TfrmAltaFacElecV33::AgregarBOMUTF8(dir.filePath(QStringLiteral("no-existe")));
    // The call on a missing path must not create the file, not even one that holds only the mark.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no-existe"))));
}

}  // namespace
