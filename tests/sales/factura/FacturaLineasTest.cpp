// Concept lines of the invoice window on the demo firm: the amounts and the
// transferred and withheld taxes of one line, the refusals of "Agregar", the
// rows it writes into the detail grid and the totals they give, removing rows
// and rewriting row totals.
#include "cfdi/TCFD.h"
#include "cfdi/bindings/cfdv3340.h"
#include "data/TdbmAdministrativo.h"
#include "documents/CFDIVenta.h"
#include "documents/FormatosFactura.h"
#include "platform/ui/Modal.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/factura/ValidacionFactura.h"
#include "tests/sales/factura/CapturaVentanaFactura.h"
#include "tests/sales/factura/FacturaAGuardar.h"
#include "shell/VentanasRegistro.h"
#include "tests/shell/ShellFixture.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "tests/sales/LineasVentaPrueba.h"
#include "documents/ModeloLineasVenta.h"
#include "tests/support/ClaveCatalogo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

using namespace qv;

namespace {

class FacturaLineas : public test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        login(database::DemoData::Usuario);
        ASSERT_NE(frmMenuPublico, nullptr);
        ASSERT_TRUE(onFirm());
        dlg->clear();
        ASSERT_TRUE(carpeta.isValid());
        const QString ruta = carpeta.path() + QLatin1Char('/');
        TfrmAltaFacElecV33::CarpetaPrograma = [ruta] { return ruta; };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
        // The records are looked at here, not the electronic document.
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
        w = frmAltaFacElecV33;
        ASSERT_NE(w, nullptr);
        u = w->ui.get();
        dlg->clear();
        dbm->PrecioConImpuesto = false;
        idSubcuenta = int(uno(QStringLiteral(
            "SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m "
            "ON m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' "
            "AND s.posicion = 1")));
        ASSERT_GT(idSubcuenta, 0);
        // The demo's school fees are exempt; these lines are taxed.
        sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = 0, estasacero = 0 "
                               "WHERE idcuentacontable = ") +
                QString::number(idSubcuenta));
        idProducto = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'ASESORIA'")));
        ASSERT_GT(idProducto, 0);
        // A company of the general regime (601) invoicing a Mexican company
        // in pesos; the rules below change them.
        empiezaFactura("Moral", "601", "Moral");
    }
    void TearDown() override {
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        ShellTest::TearDown();
    }
    qint64 uno(const QString &sql) {
        db::Query q(firm(), sql);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    void fijo(const QString &nombre) {
        db::Query q(firm(), QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = :n "
                                           "WHERE idcuentacontable = :id"));
        q.bind(QStringLiteral("n"), nombre).bind(QStringLiteral("id"), idSubcuenta);
        q.exec();
    }
    // The invoice started again with "Limpiar" once the firm's settings
    // changed, as the window reads them then: the firm's person type and its
    // regime, by the SAT key.  Customer 3 chosen by his number: a company of
    // RFC AAA010101AAA, an individual of his own RFC (COSC8001137NA), or the
    // RFC given.  The currency chosen in its list.  The lines' tab in front.
    void empiezaFactura(const char *empresa, const char *regimen, const char *cliente, const char *moneda = "Pesos",
                        const QString &rfc = {}) {
        const QString persona = QString::fromUtf8(empresa), tipoCliente = QString::fromUtf8(cliente);
        dbm->TipoPersona = persona;
        {
            db::Query q(firm(), QStringLiteral("UPDATE empresas SET tipopersona = :t, idregimen = (SELECT idregimenisr "
                                               "FROM \"regimen isr\" WHERE cveregimen = :r) WHERE idempresa = 1"));
            q.bind(QStringLiteral("t"), persona).bind(QStringLiteral("r"), QString::fromLatin1(regimen));
            q.exec();
        }
        {
            const QString propio = tipoCliente == QStringLiteral("Moral") ? QStringLiteral("AAA010101AAA")
                                                                          : QStringLiteral("COSC8001137NA");
            db::Query q(firm(), QStringLiteral("UPDATE clientes SET tipopersona = :t, rfc = :r "
                                               "WHERE idempresa = 1 AND numcliente = 3"));
            q.bind(QStringLiteral("t"), tipoCliente).bind(QStringLiteral("r"), rfc.isEmpty() ? propio : rfc);
            q.exec();
        }
        QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
        u->pgcFactura->setCurrentWidget(u->tbsInfoFac);
        qv::test::tecleaYEnter(u->edtNumCliente, "3");
        ASSERT_EQ(u->edtRFCCliente->text().trimmed(), rfc.isEmpty() ? (tipoCliente == QStringLiteral("Moral")
                                                                          ? QStringLiteral("AAA010101AAA")
                                                                          : QStringLiteral("COSC8001137NA"))
                                                                    : rfc);
        // Pesos first in the list, dollars second.
        qv::test::eligeEnLista(u->cbxTipoMoneda, QString::fromUtf8(moneda) == QStringLiteral("Pesos") ? 0 : 1);
        u->pgcFactura->setCurrentWidget(u->tbsDetFac);
    }
    // The line's figures typed, the discount last and left with Enter.
    void cifras(const char *cantidad, const char *precio, const char *descuento = "", const char *subtotal = "") {
        qv::test::teclea(u->edtCantidad, cantidad);
        qv::test::teclea(u->edtPrecio, precio);
        qv::test::teclea(u->edtValorRedac, subtotal);
        qv::test::tecleaYEnter(u->edtDescuento, descuento);
    }
    // The sales subaccount by its position, as the user types it.
    void cuenta() {
        u->edtCuentaVenta->setText(QStringLiteral("1"));
        QTest::keyClick(u->edtCuentaVenta, Qt::Key_Return);
    }
    // The concept picked, its account typed, then its figures typed, the
    // discount last and left with Enter (the line is worked out then).
    void captura(const char *cantidad, const char *precio, const char *descuento = "", const char *subtotal = "") {
        qv::test::eligeProducto(w, idProducto);
        cuenta();
        cifras(cantidad, precio, descuento, subtotal);
    }
    // A complete line, ready for "Agregar".
    void lineaCompleta(const char *cantidad, const char *precio) {
        captura(cantidad, precio);
        u->mmoConcepto->setPlainText(QStringLiteral("Asesoría de junio"));
        u->cbxClaveProdServ->setCurrentIndex(1);
        u->cbxUniMedS->setCurrentIndex(1);
    }
    static Currency c(const char *t) { return Currency::fromString(QString::fromLatin1(t)); }
    // A rate chosen as the user chooses it: the combo's list opened with a
    // click and the entry clicked (after the opening click's own release).
    static void eligeTasaEnLista(QComboBox *combo, const char *tasa) {
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView *v = combo->view();
        ASSERT_TRUE(v->isVisible());
        const int fila = combo->findText(QString::fromLatin1(tasa), Qt::MatchExactly);
        ASSERT_GE(fila, 0) << tasa;
        const QModelIndex ix = v->model()->index(fila, combo->modelColumn());
        // In the open list the arrows go to the entry and Enter takes it.
        for (int d = fila - v->currentIndex().row(); d != 0; d += d > 0 ? -1 : 1)
            QTest::keyClick(v, d > 0 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(v->currentIndex(), ix);
        QTest::keyClick(v, Qt::Key_Return);
        ASSERT_FALSE(v->isVisible());
    }

    QTemporaryDir carpeta;
    TfrmAltaFacElecV33 *w = nullptr;
    Ui::TfrmAltaFacElecV33 *u = nullptr;
    int idSubcuenta = 0, idProducto = 0;
};

// Fees of an individual: two thirds of the IVA withheld (RLIVA art. 3),
// 160.00 x 2 / 3 = 106.6667 at the line's four decimals (a 10.6667 % rate
// gave 106.667, a tenth of a cent over); 1,000.00 + 160.00 - 106.6667 less
// the ISR of each regime: 12.50 (1.25 %) 1,040.8333, none 1,053.3333,
// 100.00 (10 %) 953.3333.  The firm's regime by its SAT key: 601 general of
// companies, 612 business and professional activities, 626 simplified trust
// (RESICO), 621 fiscal incorporation.
TEST_F(FacturaLineas, LineAmountsAndTaxes) {
    struct Caso {
        const char *nombre;
        const char *empresa, *cliente, *regimen, *moneda, *fijoCuenta;
        const char *cantidad, *precio, *descuento, *subtotalEdit;
        const char *importe, *subtotal, *iva, *retIVA, *retISR, *total;
    } casos[] = {
        {"descuento", "Moral", "Moral", "601", "Pesos", "Colegiaturas", "3", "10.50", "1.50", "", "31.50", "30.00", "4.80",
         "0", "0", "34.80"},
        {"sin cantidad: el subtotal capturado", "Moral", "Moral", "601", "Pesos", "Colegiaturas", "", "", "50.00",
         "250.00", "250.00", "200.00", "32.00", "0", "0", "232.00"},
        {"fletes", "Física", "Moral", "612", "Pesos", "Fletes y acarreos", "1", "1000", "", "", "1000.00",
         "1000.00", "160.00", "40.00", "0", "1120.00"},
        {"fletes en dólares", "Física", "Moral", "612", "Dólares", "Fletes y acarreos", "1", "1000", "", "",
         "1000.00", "1000.00", "160.00", "0", "0", "1160.00"},
        {"honorarios RESICO", "Física", "Moral", "626", "Pesos",
         "Honorarios externos personas físicas", "1", "1000", "", "", "1000.00", "1000.00", "160.00", "106.6667",
         "12.50", "1040.8333"},
        {"honorarios incorporación fiscal", "Física", "Moral", "621", "Pesos",
         "Honorarios externos personas físicas", "1", "1000", "", "", "1000.00", "1000.00", "160.00", "106.6667", "0",
         "1053.3333"},
        {"honorarios régimen general", "Física", "Moral", "612", "Pesos", "Honorarios externos personas físicas",
         "1", "1000", "", "", "1000.00", "1000.00", "160.00", "106.6667", "100.00", "953.3333"},
        {"comisiones a persona física", "Moral", "Física", "601", "Pesos", "Comisiones RetIVA", "2", "500", "", "",
         "1000.00", "1000.00", "160.00", "100.00", "0", "1060.00"},
        {"gastos médicos", "Física", "Moral", "612", "Pesos", "Gastos médicos", "1", "1000", "", "", "1000.00",
         "1000.00", "160.00", "0", "100.00", "1060.00"},
        {"chatarra", "Moral", "Moral", "601", "Pesos", "Chatarra", "1", "1000", "", "", "1000.00", "1000.00", "160.00",
         "160.00", "0", "1000.00"},
        {"precio negativo: nada se retiene ni se ajusta", "Física", "Moral", "612", "Pesos", "Fletes y acarreos",
         "1", "-100", "", "", "-100.00", "-100.00", "-16.00", "0", "0", "-116.00"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        empiezaFactura(k.empresa, k.regimen, k.cliente, k.moneda);
        if (HasFatalFailure()) return;
        fijo(QString::fromUtf8(k.fijoCuenta));
        captura(k.cantidad, k.precio, k.descuento, k.subtotalEdit);
        EXPECT_EQ(qv::test::facturaAGuardar(w).importe, c(k.importe));
        EXPECT_EQ(qv::test::facturaAGuardar(w).subtotal, c(k.subtotal));
        EXPECT_EQ(qv::test::facturaAGuardar(w).iva, c(k.iva));
        EXPECT_EQ(qv::test::facturaAGuardar(w).retIVA, c(k.retIVA));
        EXPECT_EQ(qv::test::facturaAGuardar(w).retISR, c(k.retISR));
        EXPECT_EQ(qv::test::facturaAGuardar(w).totalPagar, c(k.total));
        EXPECT_EQ(u->edtTotalServ->text(), qv::documents::conMascara(c(k.total)));
        EXPECT_EQ(qv::test::facturaAGuardar(w).porcIVA, Currency(16));
    }
    // The line without quantity became one unit at the net price.
    fijo(QStringLiteral("Colegiaturas"));
    captura("", "", "50.00", "250.00");
    EXPECT_EQ(u->edtCantidad->text(), QStringLiteral("1.00"));
    EXPECT_EQ(u->edtPrecio->text(), QStringLiteral("200.00"));
}

TEST_F(FacturaLineas, RfcListedWithoutRetentionsAndExemptAccounts) {
    empiezaFactura("Física", "612", "Moral");
    if (HasFatalFailure()) return;
    fijo(QStringLiteral("Honorarios externos personas físicas"));
    // Only the IVA column set: the IVA retention stays and the ISR one goes.
    sqlCentral(
        QStringLiteral("INSERT INTO \"rfc sin retenciones\" (rfc, nombre, sinretiva, sinretisr, usuario) "
                       "VALUES ('AAA010101AAA', 'PRUEBA', 1, 0, 'ADMIN')"));
    captura("1", "1000");
    EXPECT_EQ(qv::test::facturaAGuardar(w).retIVA, c("106.6667"));
    EXPECT_EQ(qv::test::facturaAGuardar(w).retISR, Currency());
    // A customer listed with both columns keeps no retention at all: the
    // demo's municipality, chosen by his number.
    u->pgcFactura->setCurrentWidget(u->tbsInfoFac);
    qv::test::tecleaYEnter(u->edtNumCliente, "2");
    ASSERT_EQ(u->edtRFCCliente->text(), QStringLiteral(" MCI7306249Y1"));
    u->pgcFactura->setCurrentWidget(u->tbsDetFac);
    lineaCompleta("1", "1000");
    EXPECT_EQ(qv::test::facturaAGuardar(w).retIVA, Currency());
    EXPECT_EQ(qv::test::facturaAGuardar(w).retISR, Currency());
    // The line still comes under the subaccount's withholding rule, its
    // rates cleared by the list: added, it is marked as withheld, of zero.
    qv::ui::Grid *g = u->grdDetalleFactura;
    dlg->clear();
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(campoLinea(g, 1, CV::TieneRetencion), QStringLiteral("-1"));
    EXPECT_EQ(campoLinea(g, 1, CV::RetIVA), QStringLiteral("0.00"));
    EXPECT_EQ(campoLinea(g, 1, CV::RetISR), QStringLiteral("0.00"));
    qv::documents::ModeloLineasVenta::de(g)->soloLineaEnBlanco();

    // An exempt subaccount turns "¿IVA?" to "No" and the rate to 0.
    sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = 1 WHERE idcuentacontable = ") +
            QString::number(idSubcuenta));
    lineaCompleta("1", "1000");
    EXPECT_EQ(u->cbxTieneIVAS->currentText(), QStringLiteral("No"));
    EXPECT_EQ(qv::test::facturaAGuardar(w).iva, Currency());
    EXPECT_EQ(qv::test::facturaAGuardar(w).porcIVA, Currency());
    // Added, the line is marked exempt.
    dlg->clear();
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(campoLinea(g, 1, CV::EsExenta), qv::documents::booleano(true));
    EXPECT_EQ(campoLinea(g, 1, CV::IVA), QStringLiteral("0.00"));
}

// The list of RFCs without withholdings follows the customer the invoice
// carries, however he was chosen: a line is worked out with the RFC of the
// customer on the invoice when it is added, and the checks before saving
// read the list for that RFC, not for the one the last line was worked out
// with.  Customer 2 (MCI7306249Y1, written " MCI7306249Y1" on the invoice)
// is listed with both columns: nothing withheld.  Customer 3, made a company
// of RFC AAA010101AAA here, is not listed.  A service of an individual to a
// company, 1 x 1,000.00: IVA withheld two thirds of the 16 % IVA (LIVA art.
// 1-A II a)), 1,000.00 x 16 / 100 x 2 / 3 = 106.6667 (106.67 in cents); ISR
// withheld 1,000.00 x 10 % = 100.00 (LISR art. 106).
TEST_F(FacturaLineas, WithholdingsFollowTheCustomerChosenOnTheInvoice) {
    empiezaFactura("Física", "612", "Moral");
    if (HasFatalFailure()) return;
    fijo(QStringLiteral("Honorarios externos personas físicas"));
    sqlFirm(QStringLiteral("UPDATE clientes SET tipopersona = 'Moral', rfc = 'AAA010101AAA', "
                           "nomcliente = 'SERVICIOS AAA' WHERE idempresa = 1 AND numcliente = 3"));
    w->show();
    QApplication::setActiveWindow(w);
    const char *faltan = "Este tipo de gasto debe tener retenciones de iva e isr, verifique. Fila: 1. ";
    struct Caso {
        const char *nombre, *antes, *rfcAntes, *despues, *rfcDespues;
        const char *ivaAntes, *isrAntes, *ivaDespues, *isrDespues;
        const char *filaUnoTrasCambio;  // the check of the first line once the customer changed
    } casos[] = {
        // Listed first: the first line withholds nothing; once a customer
        // not listed is chosen, that line lacks what the law withholds and
        // the check says so before any other line is worked out.
        {"de la lista a fuera de ella", "2", " MCI7306249Y1", "3", " AAA010101AAA", "0", "0", "106.6667", "100.00",
         faltan},
        // Not listed first: the first line withholds and keeps it; the line
        // added for the listed customer withholds nothing.
        {"de fuera de la lista a ella", "3", " AAA010101AAA", "2", " MCI7306249Y1", "106.6667", "100.00", "0", "0",
         ""},
    };
    qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(u->grdDetalleFactura);
    const auto agrega = [this] {
        u->pgcFactura->setCurrentWidget(u->tbsDetFac);
        dlg->clear();
        lineaCompleta("1", "1000");
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    };
    const auto eligeCliente = [this](const char *numero) {
        u->pgcFactura->setCurrentWidget(u->tbsInfoFac);
        qv::test::tecleaYEnter(u->edtNumCliente, numero);
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        lineas->soloLineaEnBlanco();
        eligeCliente(k.antes);
        ASSERT_EQ(u->edtRFCCliente->text(), QString::fromLatin1(k.rfcAntes));
        agrega();
        EXPECT_EQ(campoLinea(u->grdDetalleFactura, 1, CV::RetIVA), qv::documents::conMascara(c(k.ivaAntes)));
        EXPECT_EQ(campoLinea(u->grdDetalleFactura, 1, CV::RetISR), qv::documents::conMascara(c(k.isrAntes)));
        EXPECT_EQ(ValidacionFactura(*w).RetencionesFila(1), QString());

        // The other customer chosen by his number, no line worked out since.
        eligeCliente(k.despues);
        ASSERT_EQ(u->edtRFCCliente->text(), QString::fromLatin1(k.rfcDespues));
        EXPECT_EQ(ValidacionFactura(*w).RetencionesFila(1), QString::fromLatin1(k.filaUnoTrasCambio));
        ValidacionFactura detalle(*w);
        const qsizetype antes = detalle.Mensaje().size();
        detalle.ValidarDetalleAlGuardar();
        const QString dice = detalle.Mensaje().mid(antes);
        EXPECT_EQ(dice.contains(QString::fromLatin1(faltan)), *k.filaUnoTrasCambio != '\0') << dice.toStdString();

        // A line added after the change is worked out for the new customer.
        agrega();
        EXPECT_EQ(campoLinea(u->grdDetalleFactura, 2, CV::RetIVA), qv::documents::conMascara(c(k.ivaDespues)));
        EXPECT_EQ(campoLinea(u->grdDetalleFactura, 2, CV::RetISR), qv::documents::conMascara(c(k.isrDespues)));
        EXPECT_EQ(ValidacionFactura(*w).RetencionesFila(2), QString());
        // The first line is still judged by the customer on the invoice.
        EXPECT_EQ(ValidacionFactura(*w).RetencionesFila(1), QString::fromLatin1(k.filaUnoTrasCambio));
    }
}

TEST_F(FacturaLineas, IepsIncludedInThePriceOrAdded) {
    sqlFirm(QStringLiteral("INSERT INTO \"cuentas contables ieps\" (idcuentacontable, porcentajeieps, usuario) "
                           "VALUES (") +
            // 8 % kept as its count of 10^-10: 8 × 10^10
            QString::number(idSubcuenta) + QStringLiteral(", 80000000000, 'ADMIN')"));
    dbm->PrecioConImpuesto = true;
    captura("1", "108.00");
    EXPECT_EQ(qv::test::facturaAGuardar(w).subtotal, Currency(100));
    EXPECT_EQ(qv::test::facturaAGuardar(w).ieps, Currency(8));
    // The IVA is on the subtotal with its IEPS (LIVA art. 12): 16 % of 108.00.
    EXPECT_EQ(qv::test::facturaAGuardar(w).iva, Currency::fromString(QStringLiteral("17.28")));
    EXPECT_EQ(qv::test::facturaAGuardar(w).totalPagar, Currency::fromString(QStringLiteral("125.28")));
    EXPECT_EQ(u->edtPrecioBase->text(), QStringLiteral("100.00"));
    EXPECT_EQ(u->lbledtPorcIEPS->text(), QStringLiteral("(8%) IEPS"));
    // Added, the line carries the rate as the fraction 0.08.
    u->mmoConcepto->setPlainText(QStringLiteral("Asesoría de junio"));
    u->cbxClaveProdServ->setCurrentIndex(1);
    u->cbxUniMedS->setCurrentIndex(1);
    dlg->clear();
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(c(campoLinea(u->grdDetalleFactura, 1, CV::PorcIEPS).toLatin1().constData()), c("0.08"));
    qv::documents::ModeloLineasVenta::de(u->grdDetalleFactura)->soloLineaEnBlanco();
    // Prices without the tax: IEPS on top of the subtotal.
    dbm->PrecioConImpuesto = false;
    captura("2", "50.00");
    EXPECT_EQ(qv::test::facturaAGuardar(w).subtotal, Currency(100));
    EXPECT_EQ(qv::test::facturaAGuardar(w).ieps, Currency(8));
    EXPECT_EQ(qv::test::facturaAGuardar(w).iva, Currency::fromString(QStringLiteral("17.28")));
    EXPECT_EQ(qv::test::facturaAGuardar(w).totalPagar, Currency::fromString(QStringLiteral("125.28")));
}

TEST_F(FacturaLineas, AddRefusesAnIncompleteLineWithItsMessageAndFocus) {
    fijo(QStringLiteral("Colegiaturas"));
    w->show();
    u->pgcFactura->setCurrentWidget(u->tbsDetFac);
    struct Caso {
        const char *nombre;
        std::function<void()> estropea;
        const char *mensaje;
        QWidget *foco;
    } casos[] = {
        // A code typed that names no concept (a line typed without a code
        // is a new wording of the customer).
        {"código sin concepto",
         [this] { qv::test::tecleaYEnter(u->edtCodigo, "999"); },
         "No está seleccionado correctamente el número de redacción", u->edtCodigo},
        {"sin cuenta",
         [this] {
             u->edtCuentaVenta->clear();
             QTest::keyClick(u->edtCuentaVenta, Qt::Key_Return);
             qv::test::eligeProducto(w, idProducto);
         },
         "No está seleccionado correctamente el código de venta", u->edtCuentaVenta},
        {"sin clave SAT", [this] { u->cbxClaveProdServ->setCurrentIndex(-1); },
         "Debe capturar la clave de producto o servicio", u->cbxClaveProdServ},
        {"sin unidad", [this] { u->cbxUniMedS->setCurrentIndex(-1); }, "Debe seleccionar una unidad de medida válida",
         u->cbxUniMedS},
        {"sin objeto de impuesto", [this] { u->cbxObjImp->setCurrentIndex(-1); },
         "Debe seleccionar si es objeto de impuesto o no", u->cbxObjImp},
        {"sin precio", [this] { u->edtPrecio->setText(QStringLiteral("0")); },
         "Debe capturar el precio del producto o servicio", u->edtPrecio},
        // Typed text that is not a number is never read as 0.
        {"cantidad con letras", [this] { u->edtCantidad->setText(QStringLiteral("12abc")); },
         "'12abc' no es un valor numérico válido.", u->edtCantidad},
        {"precio con dos puntos", [this] { u->edtPrecio->setText(QStringLiteral("1.2.3")); },
         "'1.2.3' no es un valor numérico válido.", u->edtPrecio},
        {"descuento que no es número", [this] { u->edtDescuento->setText(QStringLiteral("abc")); },
         "'abc' no es un valor numérico válido.", u->edtDescuento},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        dlg->clear();
        lineaCompleta("1", "100");
        k.estropea();
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
        EXPECT_EQ(w->focusWidget(), k.foco);
        EXPECT_TRUE(qv::documents::ModeloLineasVenta::de(w->ui->grdDetalleFactura)->sinLineas());
    }
}

TEST_F(FacturaLineas, EnterOnAMistypedPriceRefusesTheLineAtThePrice) {
    fijo(QStringLiteral("Colegiaturas"));
    w->show();
    u->pgcFactura->setCurrentWidget(u->tbsDetFac);
    lineaCompleta("2", "");
    // Leaving the field refuses the text there.
    u->edtPrecio->setFocus();
    QTest::keyClicks(u->edtPrecio, QStringLiteral("1O0"));
    emit u->edtPrecio->editingFinished();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'1O0' no es un valor numérico válido.")});
    dlg->clear();
    QTest::keyClick(u->edtPrecio, Qt::Key_Return);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'1O0' no es un valor numérico válido.")});
    EXPECT_EQ(w->focusWidget(), u->edtPrecio);
    EXPECT_EQ(u->edtPrecio->text(), QStringLiteral("1O0"));
    EXPECT_TRUE(qv::documents::ModeloLineasVenta::de(w->ui->grdDetalleFactura)->sinLineas());
    // Mended, Enter adds the line.
    dlg->clear();
    u->edtPrecio->setText(QStringLiteral("100"));
    QTest::keyClick(u->edtPrecio, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(qv::documents::ModeloLineasVenta::de(w->ui->grdDetalleFactura)->sinLineas());
    EXPECT_EQ(campoLinea(u->grdDetalleFactura, 1, CV::Subtotal), QStringLiteral("200.00"));
}

// A typed quantity, price, discount or amount that is not a number is refused
// as its field is left (Tab or Enter), the focus back on it and the text as
// typed: never read as 0 and turned into a quantity of one.
TEST_F(FacturaLineas, TypedNumbersAreRefusedAtTheirField) {
    fijo(QStringLiteral("Colegiaturas"));
    w->show();
    QApplication::setActiveWindow(w);
    u->pgcFactura->setCurrentWidget(u->tbsDetFac);
    struct Caso {
        QLineEdit *campo;
        const char *texto;
        Qt::Key tecla;
    } casos[] = {{u->edtCantidad, "abc", Qt::Key_Tab},
                 {u->edtCantidad, "abc", Qt::Key_Return},
                 {u->edtPrecio, "12x3", Qt::Key_Tab},
                 {u->edtDescuento, "1,0,0.5.", Qt::Key_Return},
                 {u->edtValorRedac, "uno", Qt::Key_Tab}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(testing::Message() << k.texto << " " << k.tecla);
        lineaCompleta("2", "100");
        dlg->clear();
        k.campo->setFocus();
        k.campo->clear();
        QTest::keyClicks(k.campo, QString::fromUtf8(k.texto));
        QTest::keyClick(k.campo, k.tecla);
        EXPECT_EQ(dlg->texts(),
                  QStringList{QStringLiteral("'%1' no es un valor numérico válido.").arg(QString::fromUtf8(k.texto))});
        EXPECT_EQ(QApplication::focusWidget(), k.campo);
        EXPECT_EQ(k.campo->text(), QString::fromUtf8(k.texto));
        EXPECT_NE(u->edtCantidad->text(), QStringLiteral("1.00"));
        EXPECT_TRUE(qv::documents::ModeloLineasVenta::de(w->ui->grdDetalleFactura)->sinLineas());
        // Mended, the line reads it.
        dlg->clear();
        k.campo->clear();
        QTest::keyClicks(k.campo, QStringLiteral("3"));
        QTest::keyClick(k.campo, Qt::Key_Tab);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    }
}

// The IVA a line may carry follows its sales subaccount and the customer:
// choosing it on an exempt or zero-rated subaccount, or for a foreign
// customer, is refused at the choice with the reason and the line goes back
// to no IVA; on a taxed subaccount it is kept.
TEST_F(FacturaLineas, IvaTheLineCannotCarryIsRefusedAtTheChoiceWithTheReason) {
    fijo(QStringLiteral("Colegiaturas"));
    w->show();
    QApplication::setActiveWindow(w);
    u->pgcFactura->setCurrentWidget(u->tbsDetFac);
    QString extranjero;
    func->RFCGenerico(QStringLiteral("Extranjero"), extranjero);
    ASSERT_FALSE(extranjero.trimmed().isEmpty());
    struct Caso {
        const char *nombre;
        const char *exenta, *tasaCero;
        bool extranjero;
        const char *mensaje;  // %1: the subaccount's name
    } casos[] = {
        {"exenta", "1", "0", false, "La subcuenta de ventas \"%1\" está exenta de IVA: la línea no lleva IVA."},
        {"tasa cero", "0", "1", false, "La subcuenta de ventas \"%1\" es de tasa 0%: la línea no lleva IVA."},
        {"cliente extranjero", "0", "0", true, "El cliente es extranjero: la venta no lleva IVA."},
        {"gravada", "0", "0", false, ""},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = %1, estasacero = %2 "
                               "WHERE idcuentacontable = %3")
                    .arg(QLatin1String(k.exenta), QLatin1String(k.tasaCero), QString::number(idSubcuenta)));
        empiezaFactura("Moral", "601", "Moral", "Pesos", k.extranjero ? extranjero.trimmed() : QString());
        if (HasFatalFailure()) return;
        lineaCompleta("1", "100");
        // The line starts with no IVA; the user picks "Sí" with the keyboard.
        u->cbxTieneIVAS->setCurrentIndex(u->cbxTieneIVAS->findText(QStringLiteral("No")));
        dlg->clear();
        u->cbxTieneIVAS->setFocus();
        QTest::keyClick(u->cbxTieneIVAS, Qt::Key_Up);
        const QString esperado = QString::fromUtf8(k.mensaje).arg(u->lblSubCuentaVentas->text().trimmed());
        if (esperado.isEmpty()) {
            EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(u->cbxTieneIVAS->currentText(), QStringLiteral("Sí"));
            EXPECT_EQ(u->edtIVAServ->text(), QStringLiteral("16.00"));
            continue;
        }
        EXPECT_EQ(dlg->texts(), QStringList{esperado});
        EXPECT_EQ(u->cbxTieneIVAS->currentText(), QStringLiteral("No"));
        EXPECT_EQ(QApplication::focusWidget(), u->cbxTieneIVAS);
        EXPECT_EQ(u->edtIVAServ->text(), QStringLiteral("0.00"));
        // "Agregar" takes the line without IVA; at the save nothing is refused.
        dlg->clear();
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(campoLinea(u->grdDetalleFactura, 1, CV::IVA), QStringLiteral("0.00"));
        qv::documents::ModeloLineasVenta::de(u->grdDetalleFactura)->soloLineaEnBlanco();
    }
}

// Withholding chosen on the line, by the keyboard, on a subtotal of 1,000.00
// whose subaccount's rule withholds nothing.  Each accepted row is worked by
// hand from the law: LIVA art. 1-A with RLIVA art. 3 (two thirds of the 16 %
// IVA, chosen as "10.6667" and worked as two thirds of the line's IVA:
// 160.00 x 2 / 3 = 106.6667), 1-A II c) (road freight 4 %: 40.00),
// LISR art. 106 (fees of an individual 10 %: 100.00) and art. 113-J (an
// individual in the simplified trust regime 1.25 %: 12.50).  A rate the
// customer and the firm do not allow is refused at its choice with the
// reason, and the line keeps no withholding.
TEST_F(FacturaLineas, WithholdingChosenOnTheLineFollowsTheCustomerAndTheFirm) {
    fijo(QStringLiteral("Colegiaturas"));
    w->show();
    QApplication::setActiveWindow(w);
    u->pgcFactura->setCurrentWidget(u->tbsDetFac);
    struct Caso {
        const char *nombre;
        const char *empresa, *cliente;
        const char *regimen;            // the firm's, by its SAT key
        const char *moneda;
        bool conIVA;
        bool isr;                       // the ISR combo, else the IVA one
        const char *tasa;               // typed on the combo
        const char *mensaje;            // empty: accepted
        const char *retencion, *total;  // the rate left: that of the subaccount's or the regime's rule
    } casos[] = {
        {"honorarios: dos terceras partes del IVA", "Física", "Moral", "612", "Pesos", true, false, "10.6667", "",
         "106.6667", "1053.3333"},  // 1,000.00 + 160.00 - 106.6667
        {"honorarios: ISR 10%", "Física", "Moral", "612", "Pesos", true, true, "10", "", "100.00", "1060.00"},
        {"RESICO: ISR 1.25%", "Física", "Moral", "626", "Pesos", true, true, "1.25", "", "12.50", "1147.50"},
        {"flete de una persona moral: 4%", "Moral", "Moral", "601", "Pesos",
         true, false, "4", "", "40.00", "1120.00"},
        {"RESICO: ISR 10% no", "Física", "Moral", "626", "Pesos", true, true, "10",
         "La empresa tributa en el Régimen Simplificado de Confianza: su cliente le retiene el 1.25% de ISR.", "12.50",
         "1147.50"},
        {"persona moral: ISR no", "Moral", "Moral", "601", "Pesos", true,
         true, "10", "La empresa es persona moral: su cliente no le retiene ISR.", "0", "1160.00"},
        {"persona moral: dos terceras partes no", "Moral", "Moral", "601",
         "Pesos", true, false, "10.6667",
         "La empresa es persona moral: su cliente solo le retiene el IVA de fletes (4%) o de personal puesto a su "
         "disposición (6%).",
         "0", "1160.00"},
        {"Incorporación Fiscal: ISR no", "Física", "Moral", "621", "Pesos", true, true,
         "10", "La empresa tributa en el Régimen de Incorporación Fiscal: su cliente no le retiene ISR.", "0",
         "1160.00"},
        {"cliente persona física", "Física", "Física", "612", "Pesos", true, false, "10.6667",
         "El cliente no es persona moral: no retiene impuestos en la venta.", "0", "1160.00"},
        {"línea sin IVA", "Física", "Moral", "612", "Pesos", false, false, "10.6667",
         "La línea no lleva IVA: no hay IVA que retener.", "0", "1000.00"},
        {"en dólares", "Física", "Moral", "612", "Dólares", true, true, "10",
         "La factura no es en moneda nacional: no lleva retenciones.", "0", "1160.00"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        empiezaFactura(k.empresa, k.regimen, k.cliente, k.moneda);
        if (HasFatalFailure()) return;
        lineaCompleta("1", "1000");
        qv::test::eligeEnLista(u->cbxTieneIVAS,
                               u->cbxTieneIVAS->findText(k.conIVA ? QStringLiteral("Sí") : QStringLiteral("No")));
        QComboBox *combo = k.isr ? u->cbxPorcRetISRS : u->cbxPorcRetIVAS;
        QLineEdit *importe = k.isr ? u->edtRetISRServ : u->edtRetIVAServ;
        dlg->clear();
        eligeTasaEnLista(combo, k.tasa);
        if (HasFatalFailure()) return;
        // What the line withholds after the choice, as a rate of its subtotal.
        const Currency tasaQueda = Currency::fromDouble(c(k.retencion).toDouble() / 10.0);
        if (*k.mensaje) {
            EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
            EXPECT_EQ(c(combo->currentText().toLatin1().constData()), tasaQueda);
            EXPECT_EQ(QApplication::focusWidget(), combo);
        } else {
            EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(combo->currentText(), QString::fromLatin1(k.tasa));
        }
        EXPECT_EQ(k.isr ? qv::test::facturaAGuardar(w).retISR : qv::test::facturaAGuardar(w).retIVA, c(k.retencion));
        EXPECT_EQ(importe->text(), qv::documents::conMascara(c(k.retencion)));
        EXPECT_EQ(qv::test::facturaAGuardar(w).totalPagar, c(k.total));
        // The line keeps what was accepted; the grid carries it and its rate.
        dlg->clear();
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(campoLinea(u->grdDetalleFactura, 1, k.isr ? CV::RetISR : CV::RetIVA),
                  qv::documents::conMascara(c(k.retencion)));
        EXPECT_EQ(c(campoLinea(u->grdDetalleFactura, 1, k.isr ? CV::PorcRetISR : CV::PorcRetIVA).toLatin1().constData()),
                  tasaQueda);
        EXPECT_EQ(u->cbxPorcRetIVAS->currentText(), QStringLiteral("0"));
        EXPECT_EQ(u->cbxPorcRetISRS->currentText(), QStringLiteral("0"));
        qv::documents::ModeloLineasVenta::de(u->grdDetalleFactura)->soloLineaEnBlanco();
    }
}

// A rate chosen on the line that the line can no longer carry (its IVA taken
// away after the choice) is refused at "Agregar" with the reason.
TEST_F(FacturaLineas, ChosenWithholdingTheLineNoLongerCarriesIsRefusedAtAdd) {
    fijo(QStringLiteral("Colegiaturas"));
    w->show();
    QApplication::setActiveWindow(w);
    empiezaFactura("Física", "612", "Moral");
    if (HasFatalFailure()) return;
    lineaCompleta("1", "1000");
    eligeTasaEnLista(u->cbxPorcRetIVAS, "10.6667");
    if (HasFatalFailure()) return;
    ASSERT_EQ(qv::test::facturaAGuardar(w).retIVA, c("106.6667"));  // 160.00 x 2 / 3
    qv::test::eligeEnLista(u->cbxTieneIVAS, u->cbxTieneIVAS->findText(QStringLiteral("No")));
    dlg->clear();
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La línea no lleva IVA: no hay IVA que retener.")});
    EXPECT_EQ(QApplication::focusWidget(), u->cbxPorcRetIVAS);
    EXPECT_TRUE(qv::documents::ModeloLineasVenta::de(w->ui->grdDetalleFactura)->sinLineas());
}

// A service of an individual to a company, its withholdings typed on the
// line though the sales subaccount's rule withholds nothing: IVA withheld
// two thirds of the IVA (LIVA art. 1-A II a), RLIVA art. 3), ISR 10 % (LISR
// art. 106).  The line keeps four decimals; the grid, the totals panel and
// the CFDI state cents.  Worked by hand:
//  1 x 12,345.67: IVA 16 % = 1,975.3072; withheld 1,975.3072 x 2 / 3 =
//    1,316.8715 (1,316.87; at 10.6667 % of the price it would be
//    1,316.8756, 1,316.88); ISR 12,345.67 x 10 % = 1,234.567 (1,234.57);
//    line total 12,345.67 + 1,975.3072 - 1,316.8715 - 1,234.567 =
//    11,769.5387; CFDI total 12,345.67 + 1,975.31 - 1,316.87 - 1,234.57 =
//    11,769.54, withholdings 1,316.87 + 1,234.57 = 2,551.44.
//  3.125 x 2,718.40 = 8,495.00: IVA 1,359.20; withheld 1,359.20 x 2 / 3 =
//    906.1333 (906.13; 10.6667 % would give 906.1362, 906.14); ISR 849.50;
//    total 8,495.00 + 1,359.20 - 906.1333 - 849.50 = 8,098.5667 (8,098.57);
//    withholdings 906.13 + 849.50 = 1,755.63.
//  4.000 x 3,750.00 = 15,000.00: IVA 2,400.00; withheld 15,000.00 x 16 x 2
//    / 300 = 1,600.0000 (at 10.6667 % it would be 1,600.005, the cent over:
//    1,600.01); ISR 1,500.00; total 15,000.00 + 2,400.00 - 1,600.00 -
//    1,500.00 = 14,300.00; withholdings 1,600.00 + 1,500.00 = 3,100.00.
TEST_F(FacturaLineas, WithholdingTypedOnAServiceToACompanyFollowsToTheTotalsAndTheCfdi) {
    using namespace cfdv3340;
    fijo(QStringLiteral("Colegiaturas"));
    w->show();
    QApplication::setActiveWindow(w);
    empiezaFactura("Física", "612", "Moral");
    if (HasFatalFailure()) return;
    ASSERT_EQ(qv::test::facturaAGuardar(w).rfcCliente.trimmed().size(), 12);  // a company's RFC
    const struct Caso {
        const char *cantidad, *precio;
        const char *subtotal, *iva, *retIVA, *retISR, *total;  // the line's four decimals
        const char *ivaC, *retIVAC, *retISRC, *retenidosC, *totalC;  // the CFDI's cents
    } casos[] = {
        {"1", "12345.67", "12345.67", "1975.3072", "1316.8715", "1234.567", "11769.5387", "1975.31", "1316.87",
         "1234.57", "2551.44", "11769.54"},
        {"3.125", "2718.40", "8495", "1359.2", "906.1333", "849.5", "8098.5667", "1359.2", "906.13", "849.5",
         "1755.63", "8098.57"},
        {"4.000", "3750.00", "15000", "2400", "1600", "1500", "14300", "2400", "1600", "1500", "3100", "14300"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.precio);
        lineaCompleta(k.cantidad, k.precio);
        dlg->clear();
        eligeTasaEnLista(u->cbxPorcRetIVAS, "10.6667");
        if (HasFatalFailure()) return;
        eligeTasaEnLista(u->cbxPorcRetISRS, "10");
        if (HasFatalFailure()) return;
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(qv::test::facturaAGuardar(w).iva, c(k.iva));
        EXPECT_EQ(qv::test::facturaAGuardar(w).retIVA, c(k.retIVA));
        EXPECT_EQ(qv::test::facturaAGuardar(w).retISR, c(k.retISR));
        EXPECT_EQ(qv::test::facturaAGuardar(w).totalPagar, c(k.total));
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
        ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
        qv::ui::Grid *g = u->grdDetalleFactura;
        EXPECT_EQ(campoLinea(g, 1, CV::RetIVA), qv::documents::conMascara(c(k.retIVAC)));
        EXPECT_EQ(campoLinea(g, 1, CV::RetISR), qv::documents::conMascara(c(k.retISRC)));
        EXPECT_EQ(campoLinea(g, 1, CV::TieneRetencion), QStringLiteral("-1"));
        EXPECT_EQ(campoLinea(g, 1, CV::PorcRetIVA), QStringLiteral("10.666667"));
        EXPECT_EQ(campoLinea(g, 1, CV::PorcRetISR), QStringLiteral("10.000000"));
        EXPECT_EQ(u->edtRetIVA->text(), qv::documents::conMascara(c(k.retIVAC)));
        EXPECT_EQ(u->edtRetISR->text(), qv::documents::conMascara(c(k.retISRC)));
        EXPECT_EQ(u->edtTotal->text(), qv::documents::conMascara(c(k.totalC)));

        // The CFDI states each withholding on its concept and in the total.
        const qv::documents::CFDIVenta armado = qv::documents::cfdiVenta(CFDIFactura(*w).DocumentoCapturado(true), true);
        ASSERT_TRUE(armado) << armado.error.toStdString();
        TXMLComprobante *cfdi = armado.cfd->Comprobante;
        ASSERT_EQ(cfdi->Get_Conceptos()->Count(), 1);
        TXMLRetencionesC *rc = cfdi->Get_Conceptos()->Get_Concepto(0)->Get_Impuestos()->Get_Retenciones();
        QStringList concepto;
        for (int i = 0; i < rc->Count(); ++i) {
            TXMLRetencionC *x = rc->Get_Retencion(i);
            concepto << QStringList{x->Get_Base(), x->Get_Impuesto(), x->Get_TipoFactor(), x->Get_TasaOCuota(),
                                    x->Get_Importe()}
                            .join(QLatin1Char('|'));
        }
        const QString base = qv::documents::textoDecimal(c(k.subtotal));
        EXPECT_EQ(concepto, (QStringList{base + QStringLiteral("|002|Tasa|0.106667|") + QString::fromLatin1(k.retIVAC),
                                         base + QStringLiteral("|001|Tasa|0.100000|") +
                                             QString::fromLatin1(k.retISRC)}));
        TXMLImpuestos *imp = cfdi->Get_Impuestos();
        EXPECT_EQ(imp->Get_TotalImpuestosRetenidos(), QString::fromLatin1(k.retenidosC));
        QStringList documento;
        for (int i = 0; i < imp->Get_Retenciones()->Count(); ++i) {
            TXMLRetencion *x = imp->Get_Retenciones()->Get_Retencion(i);
            documento << x->Get_Impuesto() + QLatin1Char('|') + x->Get_Importe();
        }
        EXPECT_EQ(documento, (QStringList{QStringLiteral("002|") + QString::fromLatin1(k.retIVAC),
                                          QStringLiteral("001|") + QString::fromLatin1(k.retISRC)}));
        EXPECT_EQ(cfdi->Get_Total(), QString::fromLatin1(k.totalC));

        // The line removed as the clerk does: the totals follow.
        g->setCurrentCell(1, 2);
        dlg->answer(ui::Answer::Yes);
        QTest::mouseClick(u->btnQuitar, Qt::LeftButton);
        ASSERT_TRUE(qv::documents::ModeloLineasVenta::de(g)->sinLineas());
        EXPECT_EQ(u->edtTotal->text(), QStringLiteral("0.00"));
    }
}

// A concept picked in the concept search names itself on its line, from the
// customer's own list or from every customer's: its own code (what the CFDI
// states as NoIdentificacion) and its id, and no new concept for the save to
// register; only a wording typed without a code is a new concept of the
// customer.  The search hands the customer's next number with a pick from
// every customer's list: the line does not take it.
TEST_F(FacturaLineas, APickedConceptKeepsItsOwnCodeAndOnlyATypedWordingIsANewConcept) {
    const struct {
        const char *nombre;
        bool soloDelCliente;
    } casos[] = {{"from the customer's list", true}, {"from every customer's list", false}};
    qv::ui::Grid *g = u->grdDetalleFactura;
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        ProductoElegido p;
        p.origen = QStringLiteral("FacturaElec3");
        p.idProducto = idProducto;
        p.codigo = QStringLiteral("1");  // ASESORIA is number 1 of the demo
        p.numRedaccion = k.soloDelCliente ? p.codigo : QStringLiteral("57");
        p.redaccion = QStringLiteral("Asesoría administrativa mensual");
        p.soloDelCliente = k.soloDelCliente;
        w->RecibeProducto(p);
        lineaCompleta("1", "5000");
        u->mmoConcepto->setPlainText(p.redaccion);
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
        ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
        const int r = g->rowCount() - 1;
        EXPECT_EQ(campoLinea(g, r, CV::IDProducto), QString::number(idProducto));
        EXPECT_EQ(campoLinea(g, r, CV::Codigo), QStringLiteral("1"));
        EXPECT_EQ(qv::documents::ModeloLineasVenta::de(g)->propia(r, TfrmAltaFacElecV33::PropiaRedaccionNueva), qv::documents::booleano(false));
    }
    // A wording typed with no code and no concept: the customer's new one
    // (the capture forgot the last line's concept once it was added).
    ASSERT_TRUE(u->edtCodigo->text().isEmpty());
    cuenta();
    cifras("1", "250");
    u->mmoConcepto->setPlainText(QStringLiteral("Revisión de inventario de diciembre"));
    u->cbxClaveProdServ->setCurrentIndex(1);
    u->cbxUniMedS->setCurrentIndex(1);
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(qv::documents::ModeloLineasVenta::de(g)->propia(g->rowCount() - 1, TfrmAltaFacElecV33::PropiaRedaccionNueva), qv::documents::booleano(true));
    EXPECT_EQ(campoLinea(g, g->rowCount() - 1, CV::IDProducto).toInt(), 0);
}

TEST_F(FacturaLineas, AddWritesRowsRemoveKeepsOneEmptyRowAndTotalsFollow) {
    fijo(QStringLiteral("Colegiaturas"));
    qv::ui::Grid *g = u->grdDetalleFactura;
    ASSERT_TRUE(qv::documents::ModeloLineasVenta::de(w->ui->grdDetalleFactura)->sinLineas());
    lineaCompleta("3", "10.50");
    u->edtDescuento->setText(QStringLiteral("1.50"));
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(g->rowCount(), 2);  // the empty row was reused
    EXPECT_EQ(campoLinea(g, 1, CV::ClaveProdServ), qv::test::claveEn(u->cbxClaveProdServ, 1));
    EXPECT_EQ(campoLinea(g, 1, CV::ClaveUnidad), qv::test::claveEn(u->cbxUniMedS, 1));
    EXPECT_EQ(campoLinea(g, 1, CV::Redaccion), QStringLiteral("Asesoría de junio"));
    EXPECT_EQ(campoLinea(g, 1, CV::Cantidad), QStringLiteral("3"));
    EXPECT_EQ(campoLinea(g, 1, CV::Precio), QStringLiteral("10.5"));
    EXPECT_EQ(campoLinea(g, 1, CV::Subtotal), QStringLiteral("30.00"));
    EXPECT_EQ(campoLinea(g, 1, CV::IVA), QStringLiteral("4.80"));
    EXPECT_EQ(campoLinea(g, 1, CV::Total), QStringLiteral("34.80"));
    EXPECT_EQ(campoLinea(g, 1, CV::IDProducto), QString::number(idProducto));
    EXPECT_EQ(campoLinea(g, 1, CV::IDCuentaContable), QString::number(idSubcuenta));
    const int iva16 = qv::test::subcuentaFija("IVA POR COBRAR", "16");
    ASSERT_GT(iva16, 0);
    EXPECT_EQ(campoLinea(g, 1, CV::IDCtaIVA).toInt(), iva16);
    EXPECT_EQ(campoLinea(g, 1, CV::TieneRetencion), QStringLiteral("0"));
    EXPECT_EQ(campoLinea(g, 1, CV::PorcIVA), QStringLiteral("16.00"));
    EXPECT_EQ(campoLinea(g, 1, CV::PorcRetIVA), QStringLiteral("0.000000"));
    EXPECT_EQ(campoLinea(g, 1, CV::ModificaSubtotal), QStringLiteral("0"));
    EXPECT_EQ(campoLinea(g, 1, CV::Descuento), QStringLiteral("1.5"));
    EXPECT_EQ(campoLinea(g, 1, CV::Importe), QStringLiteral("31.5"));
    EXPECT_EQ(campoLinea(g, 1, CV::CveObjImpuesto), QStringLiteral("02"));
    // The capture was cleared and the totals panel shows the line.
    EXPECT_TRUE(u->edtCantidad->text().isEmpty());
    EXPECT_TRUE(u->edtCodigo->text().isEmpty());
    EXPECT_TRUE(u->mmoConcepto->toPlainText().isEmpty());
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("34.80"));

    // A second line with retentions goes below (road freight to a company
    // withholds 4 % of IVA whatever the firm's regime).
    dbm->TipoPersona = QStringLiteral("Física");
    fijo(QStringLiteral("Fletes y acarreos"));
    lineaCompleta("1", "1000");
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(campoLinea(g, 2, CV::RetIVA), QStringLiteral("40.00"));
    EXPECT_EQ(campoLinea(g, 2, CV::TieneRetencion), QStringLiteral("-1"));
    EXPECT_EQ(campoLinea(g, 2, CV::PorcRetIVA), QStringLiteral("4.000000"));
    EXPECT_EQ(campoLinea(g, 2, CV::IDCtaIVA).toInt(), iva16);
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,154.80"));
    EXPECT_EQ(u->edtRetIVA->text(), QStringLiteral("40.00"));

    // A wrong row total is rewritten from its parts; a zero one is left.
    ponCampoLinea(g, 2, CV::Total, QStringLiteral("5.00"));
    u->btnCorregir->click();
    EXPECT_EQ(campoLinea(g, 2, CV::Total), QStringLiteral("1,120.00"));

    // Removing: No keeps the rows; Yes removes the selected ones; removing
    // every row leaves one empty data row.
    g->setCurrentCell(1, 2);
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(u->btnQuitar, Qt::LeftButton);
    EXPECT_EQ(g->rowCount(), 3);
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(u->btnQuitar, Qt::LeftButton);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(campoLinea(g, 1, CV::RetIVA), QStringLiteral("40.00"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,120.00"));
    g->setCurrentCell(1, 2);
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(u->btnQuitar, Qt::LeftButton);
    EXPECT_TRUE(qv::documents::ModeloLineasVenta::de(w->ui->grdDetalleFactura)->sinLineas());
    EXPECT_EQ(campoLinea(g, 0, CV::Marca), QString());
    EXPECT_EQ(campoLinea(g, 0, CV::Total), QStringLiteral("Total($)"));  // the title names the peso
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("0.00"));
    EXPECT_EQ(dlg->texts().size(), 3);  // the three questions
}

TEST_F(FacturaLineas, ExcelExportProposesTheInvoiceNameAndWritesTheGrid) {
    // The window's folio settings made series B, whose first folio is 120,
    // with no invoice of that series yet: the next invoice is B120.
    sqlFirm(QStringLiteral("UPDATE \"empresas folios\" SET serie = 'B' WHERE nomcomprobante = 'Factura CFD' "
                           "AND serie = 'A'"));
    sqlFirm(QStringLiteral("INSERT INTO \"empresas folios iniciales\" (idempresa, nomcomprobante, serie, folioinicial, "
                           "usuario) VALUES (1, 'Factura CFD', 'B', 120, 'ADMIN')"));
    empiezaFactura("Moral", "601", "Moral");
    if (HasFatalFailure()) return;
    ASSERT_EQ(u->edtSerie->text(), QStringLiteral("B"));
    ASSERT_EQ(u->edtNumFactura->text(), QStringLiteral("120"));
    fijo(QStringLiteral("Colegiaturas"));
    lineaCompleta("1", "100");
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    const QString xlsx = carpeta.filePath(QStringLiteral("detalle.xlsx"));
    QString propuesto;
    {
        // Cancelled: nothing written.
        ui::ScopedModalDriver driver([&](QDialog &d) {
            auto *fd = qobject_cast<QFileDialog *>(&d);
            ASSERT_NE(fd, nullptr);
            propuesto = fd->selectedFiles().value(0);
            d.reject();
        });
        QTest::mouseClick(u->btnExcel, Qt::LeftButton);
        EXPECT_EQ(driver.opened(), 1);
    }
    EXPECT_TRUE(QFileInfo(propuesto).fileName().startsWith(QStringLiteral("DET. FAC B120"))) << propuesto.toStdString();
    EXPECT_FALSE(QFileInfo::exists(xlsx));
    ui::ScopedModalDriver driver([&](QDialog &d) {
        auto *fd = qobject_cast<QFileDialog *>(&d);
        ASSERT_NE(fd, nullptr);
        fd->selectFile(xlsx);
        d.accept();
    });
    QTest::mouseClick(u->btnExcel, Qt::LeftButton);
    EXPECT_GT(QFileInfo(xlsx).size(), 0);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
