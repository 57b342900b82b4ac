// Saving an invoice from the window on the demo firm: the invoice records and
// their ledger movements (accounts, amounts, one movement number, a balanced
// "CDO" entry), the detail rules, and a failure made at every step of the
// save leaving neither records nor movements behind.
#include "data/RedaccionCuenta.h"
#include "data/Tfunc.h"
#include "documents/FormatosFactura.h"
#include "documents/TimbradoCFDI.h"
#include "pickers/TfrmBusquedaProductos.h"
#include "platform/db/Query.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/PolizaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "tests/sales/factura/CapturaVentanaFactura.h"
#include "shell/VentanasRegistro.h"
#include "tests/sales/factura/VentanaFacturaFixture.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Descuadre.h"
#include "tests/support/RechazoPorPaso.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "tests/sales/LineasVentaPrueba.h"
#include "tests/support/ClaveCatalogo.h"
#include "tests/sales/factura/FacturaAGuardar.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace qv::documents;

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

using namespace qv;
using qv::Currency;
using Paso = TfrmAltaFacElecV33::PasoGuardado;

namespace qv::test {
QString satPath(const QString &relative);
}  // namespace qv::test

namespace {

// One concept line as the capture writes it into the grid.
struct Linea {
    // Amounts are the text that goes into the cells, in the invoice's own currency, and nothing
    // here adds them up. The test must give figures that agree: 1000 of subtotal plus 160 of IVA
    // less 40 withheld makes the 1120 it states as total. A field left out stays at "0".
    const char *subtotal = "0";
    const char *iva = "0";
    const char *retIVA = "0";
    const char *retISR = "0";
    const char *total = "0";
    // The rate does not follow from the flags below. An exempt or zero-rate line has to state "0"
    // here as well as set its flag, or it is captured as a 16 % line.
    const char *porcIVA = "16";
    bool exenta = false, tasaCero = false;
    const char *ieps = "0";
    const char *impLocal = "0";
};

// A movement of the ledger.
struct Mov {
    // Holds "Cargo" or "Abono" exactly as the ledger stores it; the balance sums below take
    // whatever is not "Cargo" as an abono.
    QString tipo;
    int cuenta = 0;
    qint64 importe = 0;  // ten-thousandths
    // Both are read as raw integers on the same scale as the amount, so a 16 % rate compares as 16
    // * K and not as 16. A peso entry is expected to carry 0 as its exchange rate.
    qint64 porcIVA = 0, tipoCambio = 0;
    // Lets a test compare a whole entry in one EXPECT_EQ of two lists. Lists compare position by
    // position, so a right movement in the wrong place also fails.
    bool operator==(const Mov &o) const {
        return tipo == o.tipo && cuenta == o.cuenta && importe == o.importe && porcIVA == o.porcIVA &&
               tipoCambio == o.tipoCambio;
    }
};
// GoogleTest finds this through the namespace of Mov and prints a readable movement when a
// comparison fails. The amounts come out raw, so 1120 pesos read as 11200000.
std::ostream &operator<<(std::ostream &os, const Mov &m) {
    return os << m.tipo.toStdString() << " " << m.cuenta << " " << m.importe << " iva " << m.porcIVA << " tc "
              << m.tipoCambio;
}
// One peso, or one dollar, in the raw integers read from the database: 1120 * K is 11,200,000 and
// stands for 1,120.0000. It is 64 bits wide so that products with it are computed in 64 bits.
constexpr qint64 K = 10000;

// The usual order is abre, captura, guarda, and then a look at the dialogs and the tables. abre
// must come before captura, because it finds the account and product ids that captura writes into
// the lines. Tests that open several windows delete the previous one themselves, as abre does not.
class FacturaGuardar : public test::VentanaFacturaTest {
protected:
    // The name is put between double quotes, which lets it hold a blank, as "facturas detalles"
    // does. It is pasted into the statement and not bound, so it is meant for the table names
    // written in these tests.
    qint64 cuenta(const char *tabla) {
        return uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\"").arg(QString::fromLatin1(tabla)));
    }

    // The window in capture mode with customer 2 (a company) and PUE / 03.
    // The account of the customer chosen, as the customers' catalogue keeps it.
    int cuentaDelCliente(TfrmAltaFacElecV33 *w) {
        // Goes from the customer held by the window to the account in the customer's row, so it
        // follows whichever customer is chosen at the moment of the call. The tests ask for it
        // before saving, while the capture is still on screen.
        return int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :v"),
                       qv::test::facturaAGuardar(w).idCliente));
    }
    // Opens the window through the menu item, as a clerk would, and returns null if none appeared,
    // so callers assert on it before going on. With `dolares` the invoice is set to dollars at
    // 20.00, which a test may overwrite afterwards.
    TfrmAltaFacElecV33 *abre(bool dolares = false) {
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
        TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
        if (!w) return nullptr;
        eligeCliente2(w, true);
        auto *u = w->ui.get();
        if (dolares) {
            // Chosen as the clerk does, so the invoice is stored in dollars.
            u->cbxTipoMoneda->setCurrentIndex(1);
            // In Qt setCurrentIndex does not emit activated, which is sent only when the user
            // picks an entry, so the test emits it for the window's handler to run. The rate is
            // typed after that, so 20.00 is the value that stands.
            emit w->ui->cbxTipoMoneda->activated(w->ui->cbxTipoMoneda->currentIndex());
            u->edtTipoCambio->setText(QStringLiteral("20.00"));
        }
        // Takes a sales subaccount that is neither exempt nor zero-rate, to suit the taxed lines.
        // MIN makes the choice the same on every run instead of leaving it to the order in which
        // the engine returns rows.
        idVentas = int(uno(
            QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" WHERE idantecesor = %1 "
                           "AND esexenta = 0 AND estasacero = 0")
                .arg(qv::test::cuentaFija("VENTAS"))));
        // The account that captura gives to lines bearing IVA, and the one the IVA abonos are
        // later compared with. It belongs to the 16 % rate, the default of a captured line.
        idIVA = qv::test::subcuentaFija("IVA POR COBRAR", "16");
        idProducto = int(uno(QStringLiteral("SELECT MIN(idproducto) FROM productos")));
        return w;
    }
    // Writes the lines into the grid as the capture does.
    void captura(TfrmAltaFacElecV33 *w, const std::vector<Linea> &lineas) {
        // Fills the grid cell by cell, without going through the entry boxes or their checks. That
        // is how a test can place a line the boxes might not accept, such as a zero-rate line that
        // bears IVA, and see what the save itself says of it.
        qv::ui::Grid *g = w->ui->grdDetalleFactura;
        // One row more than there are lines, since row 0 is not a line: the lines run from row 1,
        // and the row numbers in the save's messages count the same way. Two lines need three
        // rows.
        g->setRowCount(int(lineas.size()) + 1);
        // The SAT key's catalogue id, as the capture's key list gives it.
        const qint64 idClaveProdServ = uno(
            QStringLiteral("SELECT idcatalogoprodserv FROM \"cat claveprodserv\" WHERE claveprodserv = '86121500'"));
        int r = 1;
        for (const Linea &l : lineas) {
            const auto m = [](const char *t) { return QString::fromLatin1(t); };
            g->addCheckBox(0, r);
            // A typed wording: registered as the customer's new concept.
            qv::documents::ModeloLineasVenta::de(g)->ponPropia(r, TfrmAltaFacElecV33::PropiaRedaccionNueva, QStringLiteral("-1"));
            ponCampoLinea(g, r, CV::ClaveProdServ, QStringLiteral("86121500"));
            ponCampoLinea(g, r, CV::IDCatProdServ, QString::number(idClaveProdServ));
            // The two trailing blanks are deliberate. The long invoice test checks that the
            // wording reaches the product list with them, so trimming the text here or in the save
            // would make it fail.
            ponCampoLinea(g, r, CV::Redaccion, QStringLiteral("Flete de prueba  "));
            ponCampoLinea(g, r, CV::Cantidad, QStringLiteral("1"));
            // With a quantity of 1 and no discount, the unit price, the subtotal and the amount
            // before discount are one figure, so the three cells take the same text. A line with
            // another quantity would need them apart.
            ponCampoLinea(g, r, CV::Precio, m(l.subtotal));
            ponCampoLinea(g, r, CV::Subtotal, m(l.subtotal));
            ponCampoLinea(g, r, CV::IEPS, m(l.ieps));
            ponCampoLinea(g, r, CV::IVA, m(l.iva));
            ponCampoLinea(g, r, CV::RetIVA, m(l.retIVA));
            ponCampoLinea(g, r, CV::RetISR, m(l.retISR));
            ponCampoLinea(g, r, CV::ImpLocal, m(l.impLocal));
            ponCampoLinea(g, r, CV::Total, m(l.total));
            ponCampoLinea(g, r, CV::IDProducto, QString::number(idProducto));
            ponCampoLinea(g, r, CV::IDCuentaContable, QString::number(idVentas));
            // An exempt or zero-rate line posts no IVA, so its account cell stays empty instead of
            // holding an id that would contradict its flags.
            ponCampoLinea(g, r, CV::IDCtaIVA, l.exenta || l.tasaCero ? QString() : QString::number(idIVA));
            // The grid keeps a yes as "-1" and a no as "0". The flag comes from comparing the text
            // of the withheld IVA with "0" character by character, so a test without retention
            // must leave exactly "0"; "0.00" would mark the line as withheld.
            ponCampoLinea(g, r, CV::TieneRetencion, QString::fromLatin1(qstrcmp(l.retIVA, "0") ? "-1" : "0"));
            ponCampoLinea(g, r, CV::EsExenta, QString::fromLatin1(l.exenta ? "-1" : "0"));
            ponCampoLinea(g, r, CV::PorcIVA, m(l.porcIVA));
            // Uses the same comparison as the flag above, so the two cells cannot disagree. The 4
            // fits the figures the tests give: 40 withheld on a subtotal of 1000.
            ponCampoLinea(g, r, CV::PorcRetIVA, QString::fromLatin1(qstrcmp(l.retIVA, "0") ? "4" : "0"));
            ponCampoLinea(g, r, CV::PorcRetISR, QStringLiteral("0"));
            ponCampoLinea(g, r, CV::IEPSPlano, m(l.ieps));
            ponCampoLinea(g, r, CV::Descuento, QStringLiteral("0"));
            ponCampoLinea(g, r, CV::Importe, m(l.subtotal));
            ponCampoLinea(g, r, CV::UnidadMedida, QStringLiteral("Servicio"));
            ponCampoLinea(g, r, CV::EsTasaCero, QString::fromLatin1(l.tasaCero ? "-1" : "0"));
            ponCampoLinea(g, r, CV::ImporteRetLocal, m(l.impLocal));
            ++r;
        }
        // Must come after the loop: the header totals have to take in the last line written, or
        // the save would work with a total that does not match the grid.
        qv::test::totalesSiguenLineas(w);
    }
    // Reads back the entry of one invoice in the order its rows were made, which is what lets the
    // tests address movements by position. The filter on documento is needed because iddocumento
    // alone does not tell an invoice from another kind of document with the same number.
    QList<Mov> movimientos(int idFactura) {
        db::Query q(firm(), QStringLiteral("SELECT tipomovimiento, idcuentacontable, importe, porciva, tipocambio "
                                           "FROM contabilidad WHERE iddocumento = :f AND documento = 'Fac' "
                                           "ORDER BY idcontabilidad"));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        QList<Mov> r;
        for (; !q.eof(); q.next())
            r << Mov{q.field(QStringLiteral("tipomovimiento")).asString(),
                     int(q.field(QStringLiteral("idcuentacontable")).asInt64()),
                     q.field(QStringLiteral("importe")).asInt64(), q.field(QStringLiteral("porciva")).asInt64(),
                     q.field(QStringLiteral("tipocambio")).asInt64()};
        return r;
    }
    // Takes the highest id as the invoice just saved, so it is only meaningful right after a save
    // that succeeded. After a refused save it returns an earlier invoice.
    int ultimaFactura() { return int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"))); }
    // How many stored invoices carry the series and number the window shows: none while it holds a new
    // invoice, one once it shows a saved one.
    qint64 guardadasConSuFolio(TfrmAltaFacElecV33 *w) {
        // A series stored as NULL, as blanks or with blanks around it is brought to the same form
        // as the trimmed text of the box, so an invoice without series is found too. COUNT returns
        // one row even when nothing matches, which is why the field is read without asking for the
        // end.
        db::Query q(firm(),
                    QStringLiteral(
                        "SELECT COUNT(*) AS n FROM facturas WHERE COALESCE(TRIM(serie), '') = :s AND numfactura = :n"));
        q.bind(QStringLiteral("s"), w->ui->edtSerie->text().trimmed())
            .bind(QStringLiteral("n"), w->ui->edtNumFactura->text().toLongLong());
        q.open();
        return q.field(QStringLiteral("n")).asInt64();
    }
    // Clicks the real button instead of calling the save, so the window's own handler and its
    // dialogs take part. The tests read the dialogs and tables on the next line and count on the
    // save having ended within the click.
    void guarda(TfrmAltaFacElecV33 *w) { QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton); }

    // Set by abre and still 0 if it was not called or found nothing, which is why the first test
    // asserts that the accounts are above 0 before relying on them.
    int idVentas = 0, idIVA = 0, idProducto = 0;
};

// Follows the simplest complete save from the grid to the tables: header, line, purchase order
// row, entry, and the window made ready for another invoice. The other tests vary one condition of
// this road.
TEST_F(FacturaGuardar, FreightInvoiceStoresItsRecordsAndABalancedEntry) {
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    ASSERT_GT(qv::test::facturaAGuardar(w).idCliente, 0);
    ASSERT_GT(idVentas, 0);
    ASSERT_GT(idIVA, 0);
    const int idRetIVA = qv::test::subcuentaFija("ANTICIPOS DE IMPUESTOS", "Anticipos IVA");
    ASSERT_GT(idRetIVA, 0);
    captura(w, {{.subtotal = "1000", .iva = "160", .retIVA = "40", .total = "1120"}});
    // Read before the save, because afterwards the box already shows the number of the next
    // invoice.
    const int numero = w->ui->edtNumFactura->text().toInt();
    const int idCliente = cuentaDelCliente(w);
    dlg->clear();
    guarda(w);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const int id = ultimaFactura();
    db::Query f(firm(), QStringLiteral("SELECT numfactura, serie, totalpagar, estadoregistro, numlog FROM facturas "
                                       "WHERE idfactura = :f"));
    f.bind(QStringLiteral("f"), id);
    f.open();
    // Stops the test here if the header is not found, as the fields below can only be read from a
    // row.
    ASSERT_FALSE(f.eof());
    EXPECT_EQ(f.field(QStringLiteral("numfactura")).asInt64(), numero);
    EXPECT_EQ(f.field(QStringLiteral("totalpagar")).asInt64(), 1120 * K);
    EXPECT_EQ(f.field(QStringLiteral("estadoregistro")).asString(), QStringLiteral("Pendiente de pago"));
    // The same 4 is expected of the 41-line invoice further down, so the figure must not grow with
    // the number of lines.
    EXPECT_EQ(f.field(QStringLiteral("numlog")).asInt64(), 4);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = %1").arg(id)), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas compras\" WHERE idfactura = %1").arg(id)), 1);

    // The customer's cargo for the total comes first, followed by the movements of the line:
    // sales, IVA and IVA withheld. The cargos 1120 + 40 and the abonos 1000 + 160 both make 1160.
    // Only the sales movement carries the IVA rate.
    const QList<Mov> esperado = {{QStringLiteral("Cargo"), idCliente, 1120 * K, 0, 0},
                                 {QStringLiteral("Abono"), idVentas, 1000 * K, 16 * K, 0},
                                 {QStringLiteral("Abono"), idIVA, 160 * K, 0, 0},
                                 {QStringLiteral("Cargo"), idRetIVA, 40 * K, 0, 0}};
    EXPECT_EQ(movimientos(id), esperado);
    // One movement number, the "CDO" entry numbered with the invoice, and its text.
    db::Query m(firm(), QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) AS n, MIN(tipopoliza) AS t, "
                                       "MAX(tipopoliza) AS t2, MIN(numpoliza) AS p, MAX(descripcion) AS d, "
                                       "MIN(descripcion) AS d2 FROM contabilidad WHERE iddocumento = :f AND "
                                       "documento = 'Fac'"));
    m.bind(QStringLiteral("f"), id);
    m.open();
    // A single distinct number shows that the movements belong to one entry. For the text columns
    // the smallest and the largest value are both compared with the expected one, which proves
    // that the rows between them hold it too.
    EXPECT_EQ(m.field(QStringLiteral("n")).asInt64(), 1);
    EXPECT_EQ(m.field(QStringLiteral("t")).asString(), QStringLiteral("CDO"));
    EXPECT_EQ(m.field(QStringLiteral("t2")).asString(), QStringLiteral("CDO"));
    EXPECT_EQ(m.field(QStringLiteral("p")).asInt64(), numero);
    EXPECT_EQ(m.field(QStringLiteral("d")).asString(), QStringLiteral("Factura: ") + QString::number(numero));
    EXPECT_EQ(m.field(QStringLiteral("d2")).asString(), QStringLiteral("Factura: ") + QString::number(numero));
    // The window is cleared for the next invoice of the series.
    EXPECT_EQ(guardadasConSuFolio(w), 0);
    // A total of zero, the next number in the box and an empty first line together show that
    // nothing of the saved invoice stays behind to be saved again under a new folio.
    EXPECT_EQ(qv::test::facturaAGuardar(w).totalPagar, Currency());
    EXPECT_EQ(w->ui->edtNumFactura->text().toInt(), numero + 1);
    EXPECT_TRUE(campoLinea(w->ui->grdDetalleFactura, 1, CV::Total).isEmpty());
}

// A company's RFC shows on the form with the leading blank that makes it
// thirteen positions (customer 2, "MCI7306249Y1", twelve characters, is
// stored without it); the invoice's row keeps the RFC as the SAT writes it,
// the twelve characters and nothing more.
TEST_F(FacturaGuardar, ACompanysRFCIsStoredWithoutTheFormsLeadingBlank) {
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    // The blank has to be on the form first. Without it the stored value would be right even if
    // the save never took the blank off.
    ASSERT_EQ(w->ui->edtRFCCliente->text(), QStringLiteral(" MCI7306249Y1"));
    captura(w, {{.subtotal = "100", .iva = "16", .total = "116"}});
    dlg->clear();
    guarda(w);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    db::Query f(firm(), QStringLiteral("SELECT rfccliente, numcliente FROM facturas WHERE idfactura = :f"));
    f.bind(QStringLiteral("f"), ultimaFactura());
    f.open();
    ASSERT_FALSE(f.eof());
    EXPECT_EQ(f.field(QStringLiteral("numcliente")).asInt64(), 2);
    EXPECT_EQ(f.field(QStringLiteral("rfccliente")).asString(), QStringLiteral("MCI7306249Y1"));
}

// Another user saved an invoice under the folio the window proposed: the save
// takes the next folio of the series, leaves the other invoice as it was and
// says so once the unit of work has ended.
TEST_F(FacturaGuardar, FolioTakenMeanwhileSavesUnderTheNext) {
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    captura(w, {{.subtotal = "1000", .iva = "160", .total = "1160"}});
    const int numero = w->ui->edtNumFactura->text().toInt();
    ASSERT_GT(numero, 0);
    // Stands for the other user's invoice. It takes the customer, currency, date and series from
    // the window, and above all the same series and number, since it is that pair that makes the
    // folio collide.
    Tfunc::FacturaMaestro otra;
    otra.idEmpresa = 1;
    otra.idSucursal = 1;
    otra.idCliente = qv::test::facturaAGuardar(w).idCliente;
    otra.tipoPago = QStringLiteral("CRÉDITO");
    otra.tipoFactura = QStringLiteral("Cliente");
    otra.numFactura = numero;
    otra.idMoneda = otra.idMonedaPago = qv::test::facturaAGuardar(w).idMoneda;
    otra.fechaFactura = w->ui->dtpFecha->dateTime();
    otra.totalPagarLetra = QStringLiteral("CERO PESOS");
    otra.clasificacionFac = QStringLiteral("Bienes");
    otra.serie = qv::test::facturaAGuardar(w).serie;
    otra.tipoComprobante = QStringLiteral("ingreso");
    otra.esElectronica = true;
    otra.version = QStringLiteral("4.0");
    // Written straight through the data layer, so the open window does not learn of it and still
    // shows the folio as its own. Only the header is made, which is why this invoice is later
    // expected to have no lines.
    const int idOtra = func->AltaFacturaMaestroElec(otra);
    ASSERT_GT(idOtra, 0) << func->MensajeError.toStdString();
    dlg->clear();
    guarda(w);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    // Looked for among all the texts and not as the last one, because the confirmation of the save
    // is the message that closes the sequence.
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó con el folio ") + qv::test::facturaAGuardar(w).serie.trimmed() +
                                      QString::number(numero + 1)))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const int id = ultimaFactura();
    ASSERT_NE(id, idOtra);
    EXPECT_EQ(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = %1").arg(id)), numero + 1);
    // The entry must be numbered with the folio finally kept. A movement still bearing the number
    // first shown would be counted here and fail the test.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE iddocumento = %1 AND documento = 'Fac' "
                                 "AND numpoliza <> %2")
                      .arg(id)
                      .arg(numero + 1)),
              0);
    // The other user's invoice: its folio and nothing of this save.
    EXPECT_EQ(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = %1").arg(idOtra)), numero);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = %1").arg(idOtra)), 0);
}

// At 20.00 the 116 dollars are worth 2320 pesos. The customer's cargo stays at 116, the figure in
// dollars, and a second cargo of 2320 − 116 = 2204 makes up the difference. Sales of 2000 and IVA
// of 320 are posted in pesos, so both sides reach 2320.
TEST_F(FacturaGuardar, DollarInvoicePostsTheFluctuationAndLinesInPesos) {
    TfrmAltaFacElecV33 *w = abre(true);
    ASSERT_NE(w, nullptr);
    captura(w, {{.subtotal = "100", .iva = "16", .total = "116"}});
    dlg->clear();
    guarda(w);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const int id = ultimaFactura();
    const QList<Mov> movs = movimientos(id);
    ASSERT_EQ(movs.size(), 4);
    EXPECT_EQ(movs[0].importe, 116 * K);
    EXPECT_EQ(movs[0].tipoCambio, 0);
    EXPECT_EQ(movs[1], (Mov{QStringLiteral("Cargo"), PolizaFactura(*w).CuentasFactura().idCuentaFluctuacion, 2204 * K, 0, 0}));
    EXPECT_EQ(movs[2].importe, 2000 * K);
    EXPECT_EQ(movs[3].importe, 320 * K);
    // The two abonos converted to pesos record the rate they were converted at, and it must be the
    // same one. The customer's cargo and the fluctuation carry 0.
    EXPECT_EQ(movs[2].tipoCambio, movs[3].tipoCambio);
    EXPECT_GT(movs[2].tipoCambio, 0);
    // The lines stay in dollars.
    EXPECT_EQ(uno(QStringLiteral("SELECT subtotal FROM \"facturas detalles\" WHERE idfactura = %1").arg(id)), 100 * K);
    // Cargos and abonos balance in pesos.
    qint64 cargos = 0, abonos = 0;
    // The conditional picks the variable itself, not its value, so the amount is added to one sum
    // or the other in a single statement.
    for (const Mov &m : movs) (m.tipo == QLatin1String("Cargo") ? cargos : abonos) += m.importe;
    EXPECT_EQ(cargos, abonos);
}

// At a published rate of four decimals: two lines of USD 10.00 + 1.60 at
// 17.2345.  The invoice states 20.00 of subtotal and 3.20 of IVA: 20 ×
// 17.2345 = 344.69 of sales (172.35 + 172.34) and 3.20 × 17.2345 = 55.1504
// → 55.15 of IVA (27.58 + 27.57); the customer's 23.20 dollars and 399.84 −
// 23.20 = 376.64 of fluctuation, the figure the header stores.
TEST_F(FacturaGuardar, DollarInvoiceAtAFourDecimalRateBalancesAndStoresItsFluctuation) {
    TfrmAltaFacElecV33 *w = abre(true);
    ASSERT_NE(w, nullptr);
    // Replaces the 20.00 that abre typed. It has to be done before the save, which converts with
    // whatever rate the box holds.
    w->ui->edtTipoCambio->setText(QStringLiteral("17.2345"));
    captura(w, {{.subtotal = "10", .iva = "1.6", .total = "11.6"}, {.subtotal = "10", .iva = "1.6", .total = "11.6"}});
    dlg->clear();
    guarda(w);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const int id = ultimaFactura();
    const QList<Mov> movs = movimientos(id);
    ASSERT_EQ(movs.size(), 6);
    // A hundred raw units, so the expected figures can be written in whole cents: 37664 * c is
    // 3,766,400, the raw form of 376.64.
    const qint64 c = K / 100;  // a cent
    EXPECT_EQ(movs[0].importe, 2320 * c);
    EXPECT_EQ(movs[1], (Mov{QStringLiteral("Cargo"), PolizaFactura(*w).CuentasFactura().idCuentaFluctuacion, 37664 * c, 0, 0}));
    // One line alone gives 172.345 of sales and 27.5752 of IVA. Rounding both lines alike would
    // make 344.70 and 55.16, a cent over each converted total, so the second line must take what
    // is left: 344.69 − 172.35 = 172.34 and 55.15 − 27.58 = 27.57.
    EXPECT_EQ(movs[2].importe, 17235 * c);
    EXPECT_EQ(movs[3].importe, 2758 * c);
    EXPECT_EQ(movs[4].importe, 17234 * c);
    EXPECT_EQ(movs[5].importe, 2757 * c);
    qint64 cargos = 0, abonos = 0;
    for (const Mov &m : movs) (m.tipo == QLatin1String("Cargo") ? cargos : abonos) += m.importe;
    // Both sums are held to the figure and not only to each other: 23.20 + 376.64 on one side and
    // 344.69 + 55.15 on the other make 399.84.
    EXPECT_EQ(cargos, 39984 * c);
    EXPECT_EQ(abonos, 39984 * c);
    EXPECT_EQ(uno(QStringLiteral("SELECT fluctuacion FROM facturas WHERE idfactura = %1").arg(id)), 37664 * c);
}

TEST_F(FacturaGuardar, DetailRowsSkippedPostedOrRefused) {
    struct Caso {
        const char *nombre;
        std::vector<Linea> lineas;
        const char *mensaje;  // empty: saved
        // Compared only when the case saves. A refused case is judged by the table counts taken
        // before it, so the zeros given there are never read.
        int filas, movimientos;
    };
    // In the first case three grid rows leave two stored lines. Its four movements are the
    // customer's cargo, sales and IVA for the taxed row, and sales alone for the exempt one. In
    // the third case the row at fault is the second, to show that the message counts grid rows
    // from 1.
    const std::vector<Caso> casos = {
        {"a zero row is not stored; an exempt row posts only its sales abono",
         {{.subtotal = "100", .iva = "16", .total = "116"},
          {.total = "0"},
          {.subtotal = "50", .total = "50", .porcIVA = "0", .exenta = true}},
         "",
         2,
         1 + 2 + 1},
        {"a zero-rate row with IVA is refused",
         {{.subtotal = "100", .iva = "16", .total = "116", .porcIVA = "0", .tasaCero = true}},
         "El iva debe estar en cero. Fila: 1. ",
         0,
         0},
        {"a taxed row without IVA is refused at its row",
         {{.subtotal = "100", .iva = "16", .total = "116"}, {.subtotal = "10", .total = "10"}},
         "El iva debe ser mayor a cero. Fila: 2. ",
         0,
         0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A refused case leaves its lines on screen, so each round drops the window and starts
        // with a new one. The counts are then taken anew, as a case that saved has added rows.
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33 *w = abre();
        ASSERT_NE(w, nullptr);
        const qint64 facturas = cuenta("facturas"), movs = cuenta("contabilidad");
        captura(w, c.lineas);
        dlg->clear();
        guarda(w);
        if (*c.mensaje) {
            // Refused by the checks before anything is written.
            EXPECT_TRUE(dlg->lastText().startsWith(QString::fromUtf8(c.mensaje)))
                << dlg->texts().join(QLatin1Char('|')).toStdString();
            // The message opens with the rule that was broken and its row, and ends with this
            // sentence, so the clerk learns both the cause and that the invoice does not exist.
            EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral(" No se guardó la factura")));
            EXPECT_EQ(cuenta("facturas"), facturas);
            EXPECT_EQ(cuenta("contabilidad"), movs);
            EXPECT_EQ(guardadasConSuFolio(w), 0);
            continue;
        }
        ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        const int id = ultimaFactura();
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE idfactura = %1").arg(id)),
                  c.filas);
        EXPECT_EQ(movimientos(id).size(), c.movimientos);
    }
}

// A rate or a line amount typed as text that is not a number refuses the save
// at its field before anything is written.
TEST_F(FacturaGuardar, AMistypedRateOrLineAmountRefusesTheSaveAtItsField) {
    struct Caso {
        const char *nombre;
        bool dolares;
        std::function<void(TfrmAltaFacElecV33 *)> teclea;
        const char *texto;
        int columna;  // the grid cell that takes the focus; -1: the rate
    };
    // The mistyped texts have the letter O where a zero belongs, "2O.00" and "1OO", which are easy
    // to overlook on screen. Read leniently they could pass as 2 or 1, so the save has to refuse
    // them and not convert what it can.
    const std::vector<Caso> casos = {
        {"tipo de cambio", true, [](auto *w) { w->ui->edtTipoCambio->setText(QStringLiteral("2O.00")); }, "2O.00", -1},
        {"subtotal de la línea", false, [](auto *w) { ponCampoLinea(w->ui->grdDetalleFactura, 1, CV::Subtotal, QStringLiteral("1OO")); },
         "1OO", 5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33 *w = abre(c.dolares);
        ASSERT_NE(w, nullptr);
        const qint64 facturas = cuenta("facturas"), detalles = cuenta("facturas detalles"),
                     movs = cuenta("contabilidad");
        captura(w, {{.subtotal = "100", .iva = "16", .total = "116"}});
        // Runs after the capture, because captura writes the subtotal cell itself and would put
        // the proper amount back over the mistyped one.
        c.teclea(w);
        dlg->clear();
        guarda(w);
        // The whole list is compared, so the message about the text must be the only one shown,
        // without a second notice that the invoice was not saved.
        EXPECT_EQ(
            dlg->texts(),
            QStringList{QStringLiteral("'%1' no es un valor numérico válido.").arg(QString::fromLatin1(c.texto))});
        // For the line amount the cursor must land on the very cell to correct: row 1, the first
        // line, and the column stated in the case.
        if (c.columna >= 0) {
            EXPECT_EQ(w->focusWidget(), w->ui->grdDetalleFactura);
            EXPECT_EQ(w->ui->grdDetalleFactura->currentRow(), 1);
            EXPECT_EQ(w->ui->grdDetalleFactura->currentColumn(), c.columna);
        }
        EXPECT_EQ(cuenta("facturas"), facturas);
        EXPECT_EQ(cuenta("facturas detalles"), detalles);
        EXPECT_EQ(cuenta("contabilidad"), movs);
        EXPECT_EQ(guardadasConSuFolio(w), 0);
    }
}

TEST_F(FacturaGuardar, AFailureAtAnyStepLeavesNeitherRecordsNorMovements) {
    struct Caso {
        Paso paso;
        int fila;
    };
    const std::vector<Caso> casos = {{Paso::Maestro, 0},
                                     {Paso::MetodoPagoCliente, 0},
                                     {Paso::CargoCliente, 0},
                                     {Paso::Detalle, 1},
                                     {Paso::MovimientosDetalle, 1},
                                     {Paso::Detalle, 2},
                                     {Paso::MovimientosDetalle, 2},
                                     {Paso::Compra, 0},
                                     {Paso::Complementos, 0},
                                     {Paso::Documento, 0}};
    // The electronic document is made after the commit: its failure is
    // cleaned up by deleting the invoice.
    TfrmAltaFacElecV33::GenerarDocumento = [](TfrmAltaFacElecV33 &) { return true; };
    for (const Caso &c : casos) {
        // Step and row are folded into one number for the trace: the tens give the step and the
        // last digit the row. With rows 0 to 2 no two cases share a number.
        SCOPED_TRACE(int(c.paso) * 10 + c.fila);
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33 *w = abre();
        ASSERT_NE(w, nullptr);
        captura(w, {{.subtotal = "1000", .iva = "160", .retIVA = "40", .total = "1120"},
                    {.subtotal = "10", .iva = "1.6", .total = "11.6"}});
        // A name typed anew registers the customer's RFC again, with the
        // invoice's other writes.
        w->ui->edtNomCliente->setText(w->ui->edtNomCliente->text() + QStringLiteral(" NUEVO"));
        // Taken after the capture and just before the save, so any difference seen below comes
        // from the save itself.
        const qint64 facturas = cuenta("facturas"), detalles = cuenta("facturas detalles"),
                     compra = cuenta("facturas compras"), movs = cuenta("contabilidad"), rfcs = cuenta("rfc");
        // Counts the calls to the hook, to tell a failure provoked here from a save refused before
        // it got that far. The hook refers to this variable and to the current case, which end
        // with the round, so each round sets its own and it is cleared after the loop.
        int vistos = 0;
        TfrmAltaFacElecV33::FallaGuardado = [&](Paso p, int fila) {
            ++vistos;
            return p == c.paso && fila == c.fila;
        };
        dlg->clear();
        guarda(w);
        EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral(" No se guardó la factura")))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("Falla provocada en el guardado.")));
        EXPECT_GT(vistos, 0);
        EXPECT_EQ(cuenta("facturas"), facturas);
        EXPECT_EQ(cuenta("facturas detalles"), detalles);
        EXPECT_EQ(cuenta("facturas compras"), compra);
        EXPECT_EQ(cuenta("contabilidad"), movs);
        // Only a failure after the commit (the document) keeps the register's new row.
        EXPECT_EQ(cuenta("rfc"), rfcs + (c.paso == Paso::Documento ? 1 : 0));
        EXPECT_EQ(guardadasConSuFolio(w), 0);
        // The capture stays on screen for another try.
        EXPECT_EQ(campoLinea(w->ui->grdDetalleFactura, 1, CV::Total), QStringLiteral("1120"));
        // Together with the line still in the grid, this shows that the clerk can press the button
        // again without capturing anything anew.
        EXPECT_TRUE(w->ui->btnGuardar->isEnabled());
    }
    // And once nothing fails, the same capture saves.
    TfrmAltaFacElecV33::FallaGuardado = nullptr;
    dlg->clear();
    // The counts start after the last round, the one that failed at the document and left a row in
    // the register. The window of that round is still open with the altered customer name, so this
    // save adds one invoice and one more register row.
    const qint64 facturas = cuenta("facturas"), rfcs = cuenta("rfc");
    guarda(frmAltaFacElecV33);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cuenta("facturas"), facturas + 1);
    EXPECT_EQ(cuenta("rfc"), rfcs + 1);
}

// Each procedure call of the save refused in turn: the window says the invoice
// was not saved and no table keeps anything of it.
TEST_F(FacturaGuardar, ARefusalAtAnyProcedureCallLeavesNothing) {
    // Declared outside the lambdas because they share it: the first opens a new window for each
    // round, and the others press its button and look at its folio.
    TfrmAltaFacElecV33 *w = nullptr;
    const int pasos = qv::test::rechazaCadaPaso(
        func->Conexion(),
        [&] {
            delete frmAltaFacElecV33;
            w = abre();
            // In a lambda an ASSERT only leaves the lambda, not the test, so it keeps the capture
            // from using a null window but does not stop the rounds.
            ASSERT_NE(w, nullptr);
            captura(w, {{.subtotal = "1000", .iva = "160", .retIVA = "40", .total = "1120"},
                        {.subtotal = "10", .iva = "1.6", .total = "11.6"}});
            dlg->clear();
        },
        [&] { guarda(w); },
        [&](const qv::test::PasoRechazado &) {
            EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral(" No se guardó la factura")))
                << dlg->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(guardadasConSuFolio(w), 0);
        });
    // A lower bound on the calls refused. Without it the test could pass with no call refused at
    // all, and so prove nothing.
    EXPECT_GE(pasos, 4);
    // The dialogs still hold the texts of the last round. It is expected to have saved, which
    // shows that the refusals before it were the only obstacle.
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
}

// An entry that does not balance (its first credit two cents over the
// customer's 1,131.60 and the 40.00 of IVA withheld) is refused with the
// invoice named, and nothing of it is written; balanced, it is saved.
TEST_F(FacturaGuardar, AnEntryThatDoesNotBalanceIsRefused) {
    TfrmAltaFacElecV33 *w = nullptr;
    qv::test::rechazaDescuadre(
        func->Conexion(),
        [&] {
            delete frmAltaFacElecV33;
            w = abre();
            ASSERT_NE(w, nullptr);
            // Balanced, the entry has 1131.60 + 40.00 = 1171.60 of cargos against 1000 + 160 + 10
            // + 1.60 = 1171.60 of abonos. Two cents more on the first abono make 1171.62, a small
            // gap that the save must still refuse.
            captura(w, {{.subtotal = "1000", .iva = "160", .retIVA = "40", .total = "1120"},
                        {.subtotal = "10", .iva = "1.6", .total = "11.6"}});
            dlg->clear();
        },
        [&] { guarda(w); },
        [&](bool descuadrada) {
            const QString dicho = dlg->texts().join(QLatin1Char('|'));
            // The same check serves both rounds, and the flag tells which one it is: with the
            // altered credit the message must name the invoice and leave its folio free, and with
            // the entry as the save makes it the invoice must be stored.
            if (descuadrada) {
                EXPECT_TRUE(qv::test::nombraDescuadre(dicho, QStringLiteral("de la factura ")));
                EXPECT_EQ(guardadasConSuFolio(w), 0);
            } else {
                EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << dicho.toStdString();
            }
        });
}

// A long invoice goes to the database in a few statements: every line in
// grid order with its own wording product (numbered one after another, the
// counter left at the last, as one product at a time would leave it) and
// every movement in order; a second save of it numbers on from there.
TEST_F(FacturaGuardar, ALongInvoiceKeepsItsLinesProductsAndMovementsInOrder) {
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    constexpr int N = 41;  // more than one statement's worth of lines and of movements
    captura(w, std::vector<Linea>(N, Linea{.subtotal = "1000", .iva = "160", .retIVA = "40", .total = "1120"}));
    const int idCliente = cuentaDelCliente(w),
              idRetIVA = qv::test::subcuentaFija("ANTICIPOS DE IMPUESTOS", "Anticipos IVA");
    qint64 ultimoAnterior = 0;
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        const qint64 productos = cuenta("productos");
        // The lines all start from one catalogue concept, so a stored line that points to a
        // different product shows that one was made for it.
        for (int r = 1; r <= N; ++r) ponCampoLinea(w->ui->grdDetalleFactura, r, CV::IDProducto, QString::number(idProducto));
        std::vector<QString> celdas31;
        dlg->clear();
        // The grid as it stands once the save wrote its ids (the window is cleared after).
        TfrmAltaFacElecV33::FallaGuardado = [&](Paso p, int) {
            // The hook is used here only to look, and returns false so that nothing fails. The
            // purchase step comes after the lines, when their new ids are already in the grid and
            // the window has not yet been cleared, which makes it the moment to copy them.
            if (p != Paso::Compra) return false;
            for (int r = 1; r <= N; ++r) celdas31.push_back(campoLinea(w->ui->grdDetalleFactura, r, CV::IDFacturaDetalle));
            return false;
        };
        guarda(w);
        // Cleared in each round because the hook refers to the list of ids, which ceases to exist
        // when the round ends.
        TfrmAltaFacElecV33::FallaGuardado = nullptr;
        ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        const int id = ultimaFactura();
        db::Query d(firm(), QStringLiteral("SELECT d.idfacturadetalle, d.numpartida, d.idproducto, p.numproducto, "
                                           "p.descripcion FROM \"facturas detalles\" d JOIN productos p ON "
                                           "p.idproducto = d.idproducto WHERE d.idfactura = :f ORDER BY d.numpartida"));
        d.bind(QStringLiteral("f"), id);
        d.open();
        int n = 0;
        qint64 primerNumero = 0, ultimoNumero = 0;
        for (; !d.eof(); d.next(), ++n) {
            EXPECT_EQ(d.field(QStringLiteral("numpartida")).asInt64(), n + 1);
            // Guards the index on the next line: if the hook copied fewer ids than there are
            // stored lines, the test stops here instead of reading past the end of the list.
            ASSERT_LT(n, int(celdas31.size()));
            EXPECT_EQ(QString::number(d.field(QStringLiteral("idfacturadetalle")).asInt64()), celdas31[std::size_t(n)]);
            EXPECT_NE(d.field(QStringLiteral("idproducto")).asInt64(), idProducto);
            // The wording as typed, trailing blanks included.
            EXPECT_EQ(d.field(QStringLiteral("descripcion")).asString(), QStringLiteral("Flete de prueba  "));
            const qint64 numero = d.field(QStringLiteral("numproducto")).asInt64();
            // The first line has nothing before it to be compared with, so its number is only
            // noted. From the second on, each number must be one more than the previous, which
            // rules out gaps and repeats.
            if (n == 0)
                primerNumero = numero;
            else
                EXPECT_EQ(numero, ultimoNumero + 1);
            ultimoNumero = numero;
        }
        EXPECT_EQ(n, N);
        EXPECT_EQ(cuenta("productos"), productos + N);
        EXPECT_GT(primerNumero, 0);
        // The counter must rest exactly at the last number given out. Lower, the next product
        // would repeat a number; higher, it would leave a gap.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM qv_numeradores WHERE tabla = 'productos' AND "
                                     "columna = 'numproducto' AND ultimo = %1")
                          .arg(ultimoNumero)),
                  1);
        // If the first round used numbers 100 to 140, the second has to begin at 141.
        if (vuelta == 1) {
            EXPECT_EQ(primerNumero, ultimoAnterior + 1);
        }
        ultimoAnterior = ultimoNumero;
        const QList<Mov> movs = movimientos(id);
        // One cargo to the customer for the whole invoice and three movements for each line: 1 + 3
        // × 41 = 124.
        ASSERT_EQ(movs.size(), 1 + 3 * N);
        EXPECT_EQ(movs[0], (Mov{QStringLiteral("Cargo"), idCliente, 1120 * N * K, 0, 0}));
        for (int i = 0; i < N; ++i) {
            EXPECT_EQ(movs[1 + 3 * i], (Mov{QStringLiteral("Abono"), idVentas, 1000 * K, 16 * K, 0}));
            EXPECT_EQ(movs[2 + 3 * i], (Mov{QStringLiteral("Abono"), idIVA, 160 * K, 0, 0}));
            EXPECT_EQ(movs[3 + 3 * i], (Mov{QStringLiteral("Cargo"), idRetIVA, 40 * K, 0, 0}));
        }
        EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM facturas WHERE idfactura = %1").arg(id)), 4);
        // The window was cleared for the next invoice: the same capture again.
        eligeCliente2(w, true);
        captura(w, std::vector<Linea>(N, Linea{.subtotal = "1000", .iva = "160", .retIVA = "40", .total = "1120"}));
    }
}

// Concepts of other customers' lists become the customer's own inside the
// save: each line shows the number the capture proposes (the customer's next
// one, one more for each new concept above it), the save keeps it when it is
// free and else takes the next free one, and the clerk is told after the
// commit.  The invoice line states the number kept.
TEST_F(FacturaGuardar, ConceptsOfOtherCustomersTakeTheirNumberAtTheSave) {
    const QString movido = QStringLiteral("El número %1 ya estaba ocupado: la redacción se guardó con el número %2.");
    const struct {
        const char *nombre;
        bool otroEmpleado;      // another clerk takes the first number shown before the save
        int desplazamiento[2];  // number kept minus the first shown
        int avisos;
    } casos[] = {{"numbers free", false, {0, 1}, 0}, {"first number taken meanwhile", true, {1, 2}, 2}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33 *w = abre();
        ASSERT_NE(w, nullptr);
        captura(w,
                {{.subtotal = "100", .iva = "16", .total = "116"}, {.subtotal = "200", .iva = "32", .total = "232"}});
        qv::ui::Grid *g = w->ui->grdDetalleFactura;
        // What the capture shows on each new concept's line.
        for (int r = 1; r <= 2; ++r)
            ponCampoLinea(g, r, CV::Codigo,
                       QString::number(GuardadoVentanaFactura(*w).NumeroRedaccionNueva(
                           TfrmBusquedaProductos::SiguienteNumero(qv::test::facturaAGuardar(w).clasificacionFac,
                                                      qv::test::facturaAGuardar(w).tipoFactura,
                                                      qv::test::facturaAGuardar(w).idCliente))));
        const int mostrado = campoLinea(g, 1, CV::Codigo).toInt();
        ASSERT_GT(mostrado, 0);
        // The lines carry a SAT key and unit: the new concepts take them, the
        // concept they came from keeps its own.
        const qint64 prodServ = uno(QStringLiteral("SELECT MAX(idcatalogoprodserv) FROM \"cat claveprodserv\"")),
                     unidad = uno(QStringLiteral("SELECT MAX(idcatclaveunidad) FROM \"cat claveunidad\""));
        ASSERT_GT(prodServ, 0);
        ASSERT_GT(unidad, 0);
        // Packs the key and the unit into one number so that a single comparison notices a change
        // in either: key 12 with unit 34 gives 1200034. The packing is unambiguous while unit ids
        // stay below 100000, and a missing id counts as 0.
        const QString clavesOrigen = QStringLiteral(
                                         "SELECT COALESCE(idcatalogoprodserv, 0) * 100000 + "
                                         "COALESCE(idcatclaveunidad, 0) FROM productos WHERE idproducto = %1")
                                         .arg(idProducto);
        const qint64 origen = uno(clavesOrigen);
        // Done after reading the keys of the original concept. The save must give these keys to
        // the new concepts only; were they written to the concept the lines came from, the
        // comparison at the end of the round would notice.
        for (int r = 1; r <= 2; ++r) {
            ponCampoLinea(g, r, CV::IDCatProdServ, QString::number(prodServ));
            ponCampoLinea(g, r, CV::IDCatClaveUnidad, QString::number(unidad));
        }
        ASSERT_EQ(campoLinea(g, 2, CV::Codigo).toInt(), mostrado + 1);
        // The number is taken for the same customer, class and kind of invoice as the window's,
        // and after the grid already shows it. That is the only way the save can find it occupied.
        if (k.otroEmpleado) {
            ASSERT_GT(AltaRedaccion(mostrado, QStringLiteral("Traducción"), idVentas, qv::test::facturaAGuardar(w).idCliente,
                                    qv::test::facturaAGuardar(w).clasificacionFac,
                                    qv::test::facturaAGuardar(w).tipoFactura, QDateTime(QDate(2026, 6, 1), QTime(9, 0))),
                      0);
        }
        dlg->clear();
        guarda(w);
        const QStringList dichos = dlg->texts();
        ASSERT_TRUE(dichos.contains(QStringLiteral("La factura se guardó correctamente")))
            << dichos.join(QLatin1Char('|')).toStdString();
        // The notices are counted and not just looked for, so that a round with free numbers shows
        // none and a shifted one shows exactly one for each line that moved.
        EXPECT_EQ(dichos.filter(QStringLiteral("ya estaba ocupado: la redacción")).size(), k.avisos)
            << dichos.join(QLatin1Char('|')).toStdString();
        if (k.avisos > 0) {
            EXPECT_TRUE(dichos.contains(movido.arg(mostrado).arg(mostrado + 1)));
            EXPECT_TRUE(dichos.contains(movido.arg(mostrado + 1).arg(mostrado + 2)));
        }
        // Reads the number twice, from the invoice line and from the product it points to. The two
        // must agree on the number kept; a line still stating the number first shown would differ
        // after a shift.
        db::Query q(
            firm(),
            QStringLiteral("SELECT d.numproducto AS numlinea, p.numproducto, p.claveproducto, "
                           "p.idcliente, p.idcatalogoprodserv, p.idcatclaveunidad FROM \"facturas detalles\" d JOIN "
                           "productos p ON p.idproducto = d.idproducto WHERE d.idfactura = :f "
                           "ORDER BY d.numpartida"));
        q.bind(QStringLiteral("f"), ultimaFactura());
        q.open();
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            ASSERT_FALSE(q.eof());
            const qint64 numero = mostrado + k.desplazamiento[i];
            EXPECT_EQ(q.field(QStringLiteral("numproducto")).asInt64(), numero);
            EXPECT_EQ(q.field(QStringLiteral("numlinea")).asInt64(), numero);
            EXPECT_EQ(q.field(QStringLiteral("claveproducto")).asString(), QString::number(numero));
            EXPECT_EQ(q.field(QStringLiteral("idcliente")).asInt64(), qv::test::facturaAGuardar(w).idCliente);
            EXPECT_EQ(q.field(QStringLiteral("idcatalogoprodserv")).asInt64(), prodServ);
            EXPECT_EQ(q.field(QStringLiteral("idcatclaveunidad")).asInt64(), unidad);
            q.next();
        }
        // With the check at the start of each turn, this makes it exactly two lines, neither fewer
        // nor more.
        EXPECT_TRUE(q.eof());
        EXPECT_EQ(uno(clavesOrigen), origen);
    }
}

// Lines that name a concept of the catalogue (picked or found by its code)
// register nothing at the save: two lines of one concept leave the product
// list as it was, and each line states the concept and its own code.
TEST_F(FacturaGuardar, LinesOfACatalogueConceptRegisterNoNewConcept) {
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    captura(w, {{.subtotal = "100", .iva = "16", .total = "116"}, {.subtotal = "200", .iva = "32", .total = "232"}});
    qv::ui::Grid *g = w->ui->grdDetalleFactura;
    for (int r = 1; r <= 2; ++r) {
        // Takes back the mark of a new wording that captura puts on its lines, so that they count
        // as lines of the catalogue concept whose id they carry. With the mark left on, the save
        // would register two products.
        qv::documents::ModeloLineasVenta::de(g)->ponPropia(r, TfrmAltaFacElecV33::PropiaRedaccionNueva, qv::documents::booleano(false));
        ponCampoLinea(g, r, CV::Codigo, QStringLiteral("1"));
    }
    const qint64 productos = cuenta("productos");
    dlg->clear();
    guarda(w);
    ASSERT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cuenta("productos"), productos);
    db::Query q(firm(), QStringLiteral("SELECT idproducto, numproducto FROM \"facturas detalles\" "
                                       "WHERE idfactura = :f ORDER BY numpartida"));
    q.bind(QStringLiteral("f"), ultimaFactura());
    int lineas = 0;
    for (q.open(); !q.eof(); q.next(), ++lineas) {
        EXPECT_EQ(q.field(QStringLiteral("idproducto")).asInt64(), idProducto);
        EXPECT_EQ(q.field(QStringLiteral("numproducto")).asInt64(), 1);
    }
    EXPECT_EQ(lineas, 2);
}

// A movement the posting refuses stops the save with the posting's text and
// the movement's own, and leaves nothing: a dollar invoice at 1.00 has no
// fluctuation to post.
TEST_F(FacturaGuardar, ARefusedMovementLeavesNothing) {
    TfrmAltaFacElecV33 *w = abre(true);
    ASSERT_NE(w, nullptr);
    // At 1.00 the difference between pesos and dollars is 116 × 1 − 116 = 0, and the posting does
    // not accept a movement of zero. The customer's cargo comes before it in the entry, so the
    // refusal falls in the middle of the save.
    w->ui->edtTipoCambio->setText(QStringLiteral("1.00"));
    captura(w, {{.subtotal = "100", .iva = "16", .total = "116"}});
    const qint64 facturas = cuenta("facturas"), detalles = cuenta("facturas detalles"), movs = cuenta("contabilidad"),
                 productos = cuenta("productos");
    dlg->clear();
    guarda(w);
    EXPECT_TRUE(
        dlg->lastText().contains(QStringLiteral("El parámetro pImporte debe ser mayor a 0 (cero). No se "
                                                "guardó el movimiento de la Fluctuacion. ")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral(" No se guardó la factura")));
    EXPECT_EQ(cuenta("facturas"), facturas);
    EXPECT_EQ(cuenta("facturas detalles"), detalles);
    EXPECT_EQ(cuenta("contabilidad"), movs);
    // The captured line is marked as a new wording, so a successful save would have added a
    // product. The count shows that the refused one leaves none behind.
    EXPECT_EQ(cuenta("productos"), productos);
    EXPECT_EQ(guardadasConSuFolio(w), 0);
}

TEST_F(FacturaGuardar, FirstChecksAndLeavingWithPendingData) {
    // The output folder gone since the window opened and no regime in the
    // firm's settings, in one message, in that order.
    sqlFirm(QStringLiteral("UPDATE empresas SET idregimen = 0 WHERE idempresa = 1"));
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    // Asked of the same options that serve the electronic document, so the folder removed is the
    // one the save will look for. It must exist first, or its absence would not be due to this
    // test.
    const QString falta = CFDIFactura(*w).OpcionesTimbrado(QStringLiteral("4.0")).rutaSalida;
    ASSERT_TRUE(QDir(falta).exists()) << falta.toStdString();
    ASSERT_TRUE(QDir(falta).removeRecursively());
    const qint64 facturas = cuenta("facturas");
    dlg->clear();
    guarda(w);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No existe el directorio: ") + falta +
                                   QStringLiteral(". No está indicado el tipo de regimen. "));
    EXPECT_EQ(cuenta("facturas"), facturas);

    // "&Salir" with a customer and lines not saved asks; No keeps the window.
    captura(w, {{.subtotal = "100", .iva = "16", .total = "116"}});
    dlg->clear();
    // The answer is set before the click, because the question is asked and answered while the
    // click is still being handled.
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(u->btnSalir, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?"));
    // Checked before touching `w`: had the window closed, the pointer could refer to an object
    // that no longer exists.
    ASSERT_NE(frmAltaFacElecV33, nullptr);
    EXPECT_TRUE(w->isVisible());
}

// The provider stamped the invoice but its stamp data row cannot be
// written: the save warns (never "…correctamente"), the invoice stays saved
// and stamped; the next "Guardar", or closing the window, writes the row
// without stamping again.
class FacturaTimbreSinRegistrar : public FacturaGuardar {
protected:
    // Runs the whole story: the save stamps but cannot record the stamp, the clerk is warned, and
    // a second action records it. The parameter chooses that second action, closing the window or
    // pressing the button again; what must be in the tables afterwards is the same for both.
    void prueba(bool alCerrar) {
        // The provider's stamp of the invoice just committed, taken by the
        // window as the stamping road hands it over.
        TfrmAltaFacElecV33::GenerarDocumento = [this](TfrmAltaFacElecV33 &w) {
            // Counts how often a stamp is asked for. It must still be 1 after the second action,
            // since recording a pending stamp must not request another.
            ++timbradas;
            TimbradoCFDI road(CFDIFactura(w).OpcionesTimbrado(QStringLiteral("4.0")));
            // Makes a fiscal folio that the test can predict: the last group is the invoice id
            // filled with zeros to twelve digits, so id 57 ends in 000000000057.
            road.UUID = QStringLiteral("ABCDEF01-2345-4678-89AB-%1").arg(ultimaFactura(), 12, 10, QLatin1Char('0'));
            road.FechaTimbrado = QStringLiteral("2026-06-15T10:00:05");
            CFDIFactura(w).TomarTimbre(road);
            return true;
        };
        TfrmAltaFacElecV33 *w = abre();
        ASSERT_NE(w, nullptr);
        captura(w, {{.subtotal = "1000", .iva = "160", .total = "1160"}});
        TimbradoCFDI::FallaRegistro = [](TimbradoCFDI::PasoRegistro p) {
            return p == TimbradoCFDI::PasoRegistro::Timbre;
        };
        dlg->clear();
        guarda(w);
        // The failure lasts for the first attempt only. With it still set, the second action could
        // not write the row either.
        TimbradoCFDI::FallaRegistro = nullptr;
        const int id = ultimaFactura();
        const QString uuid = QStringLiteral("ABCDEF01-2345-4678-89AB-%1").arg(id, 12, 10, QLatin1Char('0'));
        EXPECT_FALSE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente")))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dlg->lastText().startsWith(
            QStringLiteral("La factura quedó timbrada con el folio fiscal %1, pero no se pudo registrar su timbre en "
                           "la base de datos: falla provocada.")
                .arg(uuid)))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        // After an ordinary save the box moves on to the next number. Here it must stay at the
        // saved invoice, as the window still has a stamp to record for it.
        EXPECT_EQ(w->ui->edtNumFactura->text().toLongLong(),
                  uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = %1").arg(id)));
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = %1").arg(id)), 1);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas timbrado\" WHERE idfactura = %1").arg(id)), 0);
        EXPECT_EQ(timbradas, 1);
        dlg->clear();
        if (alCerrar) {
            w->close();
        } else {
            guarda(w);
        }
        EXPECT_EQ(timbradas, 1);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas timbrado\" WHERE idfactura = %1 AND uuid = '%2'")
                          .arg(id)
                          .arg(uuid)),
                  1)
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        // On closing, the row is written without showing any dialog; the button, which the clerk
        // pressed expecting an answer, reports the stamping.
        if (alCerrar) {
            EXPECT_EQ(dlg->texts(), QStringList());
        } else {
            EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La factura se timbró correctamente")))
                << dlg->texts().join(QLatin1Char('|')).toStdString();
        }
    }
    // The hook belongs to the class and not to an object, so if it were left set it would make the
    // stamp records of later tests fail. It is cleared before the base class tears down.
    void TearDown() override {
        TimbradoCFDI::FallaRegistro = nullptr;
        FacturaGuardar::TearDown();
    }
    int timbradas = 0;
};

TEST_F(FacturaTimbreSinRegistrar, RecordedByTheNextGuardar) {
    prueba(false);
}

TEST_F(FacturaTimbreSinRegistrar, RecordedWhenTheWindowCloses) {
    prueba(true);
}

// A product key the catalogue refuses stops the save with the procedure's
// message once the unit of work has rolled back: no invoice, line, movement
// or key is left.
TEST_F(FacturaGuardar, ARefusedProductKeyLeavesNothing) {
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    captura(w, {{.subtotal = "100", .iva = "16", .total = "116"}});
    // A unit that does exist, so that the product key on the next line is the only thing the
    // catalogue can refuse.
    const int unidad = int(uno(QStringLiteral("SELECT MIN(idcatclaveunidad) FROM \"cat claveunidad\"")));
    ASSERT_GT(unidad, 0);
    ponCampoLinea(w->ui->grdDetalleFactura, 1, CV::IDCatProdServ, QStringLiteral("999999999"));
    ponCampoLinea(w->ui->grdDetalleFactura, 1, CV::IDCatClaveUnidad, QString::number(unidad));
    const qint64 facturas = cuenta("facturas"), detalles = cuenta("facturas detalles"), movs = cuenta("contabilidad");
    // Read beforehand because the save also writes keys to products that already exist; the value
    // must be the same once the refused save has been undone.
    const qint64 clave =
        uno(QStringLiteral("SELECT COALESCE(idcatalogoprodserv, 0) FROM productos WHERE idproducto = :v"), idProducto);
    dlg->clear();
    guarda(w);
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("Debe seleccionar una clave válida.")))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral(" No se guardó la factura")));
    EXPECT_EQ(cuenta("facturas"), facturas);
    EXPECT_EQ(cuenta("facturas detalles"), detalles);
    EXPECT_EQ(cuenta("contabilidad"), movs);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COALESCE(idcatalogoprodserv, 0) FROM productos WHERE idproducto = :v"), idProducto),
        clave);
    EXPECT_EQ(guardadasConSuFolio(w), 0);
}

struct EntradaFactura {
    // The defaults describe a capture that saves: 2 at 500 with no discount, and a header left
    // alone. A case changes what it wants refused, so the message it gets can only come from that
    // change.
    const char *nombre;
    QString cantidad = QStringLiteral("2"), precio = QStringLiteral("500"), descuento,
            concepto = QStringLiteral("Asesoría");
    QString mensaje;  // among the texts shown
    std::function<void(TfrmAltaFacElecV33 *)> cabecera = [](TfrmAltaFacElecV33 *) {};
};

// Hostile values typed into the line capture and the header: each refused
// with its Spanish message, and the save that follows writes nothing.
TEST_F(FacturaGuardar, HostileCaptureIsRefusedAndNothingIsWritten) {
    // Both settings are fixed before any window opens, so that the outcome of the cases does not
    // depend on what the fixture left in them.
    dbm->TipoPersona = QStringLiteral("Moral");
    dbm->PrecioConImpuesto = false;
    const auto filas = [this] {
        QList<qint64> r;
        for (const char *t : {"facturas", "facturas detalles", "facturas registro", "contabilidad", "polizas"})
            r << cuenta(t);
        return r;
    };
    // Text that would end a statement and delete the invoices if it were ever run as SQL. The row
    // counts compared after each case would show it, and the message must quote it back whole.
    const QString sql = QStringLiteral("1'); DELETE FROM facturas; --");
    const QString noNumerico = QStringLiteral("'%1' no es un valor numérico válido.");
    const auto caso = [](const char *nombre, const std::function<void(EntradaFactura &)> &cambia,
                         const QString &mensaje) {
        EntradaFactura e;
        e.nombre = nombre;
        cambia(e);
        e.mensaje = mensaje;
        return e;
    };
    // Puts a case on top of `caso` that leaves the line as it is and alters only the header, so
    // the line is accepted and the save gets as far as checking the header.
    const auto cabecera = [&](const char *nombre, std::function<void(TfrmAltaFacElecV33 *)> teclea,
                              const QString &mensaje) {
        return caso(
            nombre, [&](EntradaFactura &e) { e.cabecera = teclea; }, mensaje);
    };
    // Fills in the other data a global invoice asks for, so that the year is the only thing wrong.
    // The returned function keeps the pointer to the year, which is valid because the cases pass
    // string literals.
    const auto global = [](const char *anio) {
        return [anio](TfrmAltaFacElecV33 *w) {
            w->ui->chkEsFacGlobal->setChecked(true);
            w->ui->cbxPeriodicidad->setCurrentIndex(1);
            w->ui->cbxMeses->setCurrentIndex(1);
            qv::test::eligeClave(w->ui->cbxUsoCFDI, QStringLiteral("S01"));
            w->ui->edtAnioFacGlobal->setText(QString::fromLatin1(anio));
        };
    };
    // A quantity of zero means a line typed by its amount, here none.
    const QString sinPrecio = QStringLiteral("Debe capturar el precio del producto o servicio");
    // Several values sit just past a limit. 800,000,000 is acceptable by itself, but times itself
    // gives 6.4 × 10^17, beyond the 9.2 × 10^14 or so that 64 bits hold in ten-thousandths. The
    // concept has 1001 characters against 1000, and the discount of 5000 exceeds the line's 1000.
    const std::vector<EntradaFactura> casos = {
        caso(
            "cantidad con letras", [](auto &e) { e.cantidad = QStringLiteral("2O"); },
            noNumerico.arg(QStringLiteral("2O"))),
        caso(
            "cantidad sql", [&](auto &e) { e.cantidad = sql; }, noNumerico.arg(sql)),
        caso(
            "cantidad negativa", [](auto &e) { e.cantidad = QStringLiteral("-2"); },
            QStringLiteral("La cantidad no puede ser negativa")),
        caso(
            "cantidad cero", [](auto &e) { e.cantidad = QStringLiteral("0"); }, sinPrecio),
        caso(
            "precio con símbolos", [](auto &e) { e.precio = QStringLiteral("500#"); },
            noNumerico.arg(QStringLiteral("500#"))),
        caso(
            "precio fuera de rango", [](auto &e) { e.precio = QStringLiteral("99999999999999999"); },
            QStringLiteral("El importe 99999999999999999 está fuera del rango que se admite")),
        caso(
            "precio negativo", [](auto &e) { e.precio = QStringLiteral("-500"); },
            QStringLiteral("El precio no puede ser negativo")),
        caso(
            "importe fuera de rango", [](auto &e) { e.cantidad = e.precio = QStringLiteral("800000000"); },
            QStringLiteral("El importe de la línea es mayor al máximo permitido.")),
        caso(
            "descuento con letras", [](auto &e) { e.descuento = QStringLiteral("1O"); },
            noNumerico.arg(QStringLiteral("1O"))),
        caso(
            "descuento negativo", [](auto &e) { e.descuento = QStringLiteral("-100"); },
            QStringLiteral("El descuento no puede ser negativo")),
        caso(
            "descuento mayor al importe", [](auto &e) { e.descuento = QStringLiteral("5000"); },
            QStringLiteral("El descuento no puede ser mayor al importe")),
        caso(
            "concepto de mil uno", [](auto &e) { e.concepto = QString(1001, QLatin1Char('C')); },
            QStringLiteral("El campo Concepto no debe tener más de 1000 caracteres. ")),
        caso(
            "concepto con barra", [](auto &e) { e.concepto = QStringLiteral("Asesoría | fiscal"); },
            QStringLiteral("El campo Concepto no puede tener el carácter \"|\". ")),
        caso(
            "concepto con control", [](auto &e) { e.concepto = QStringLiteral("Asesoría\x0B"); },
            QStringLiteral("El campo Concepto tiene caracteres no válidos. ")),
        cabecera(
            "predial sql", [&](auto *w) { w->ui->edtNumPredial->setText(sql); },
            QStringLiteral("El número de cuenta predial sólo puede tener letras y dígitos, hasta 150. ")),
        cabecera(
            "predial de mil", [](auto *w) { w->ui->edtNumPredial->setText(QString(1000, QLatin1Char('7'))); },
            QStringLiteral("El número de cuenta predial sólo puede tener letras y dígitos, hasta 150. ")),
        cabecera("global con letras", global("2O26"),
                 QStringLiteral("Debe indicar el ejercicio en la factura global. ")),
        cabecera("global de otro ejercicio", global("1990"),
                 QStringLiteral("El ejercicio de la factura global debe ser el actual o el anterior. ")),
        cabecera("global futura", global("2099"),
                 QStringLiteral("El ejercicio de la factura global debe ser el actual o el anterior. ")),
    };
    // Unlike the fixture's method of the same name, this goes through the entry boxes and the
    // button that adds the line, so the checks made while capturing take part too. It returns the
    // texts shown on the way, joined into one string.
    const auto captura = [this](const EntradaFactura &c) {
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33 *w = abre();
        // Without a window it returns an empty text, in which the expected message cannot be
        // found, so the case fails instead of passing unnoticed.
        if (!w) return QString();
        auto *u = w->ui.get();
        dlg->clear();
        qv::test::eligeProducto(w, idProducto);
        // The account and the values of the case are entered after choosing the product, so they
        // are what the boxes hold when the line is added.
        qv::test::tecleaYEnter(u->edtCuentaVenta, "1");
        u->mmoConcepto->setPlainText(c.concepto);
        u->cbxClaveProdServ->setCurrentIndex(1);
        u->cbxUniMedS->setCurrentIndex(1);
        u->edtCantidad->setText(c.cantidad);
        u->edtPrecio->setText(c.precio);
        u->edtDescuento->setText(c.descuento);
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
        // The header is altered once the line is in. The save button is pressed even when the line
        // was refused, to show that such a capture writes nothing either.
        c.cabecera(w);
        dlg->answer(ui::Answer::No);  // no mail, should it save
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        return dlg->texts().join(QLatin1Char('|'));
    };
    // Taken once for the whole list and never renewed: a single row left by any case would make
    // that case and the ones after it fail.
    const QList<qint64> antes = filas();
    for (const EntradaFactura &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString vistos = captura(c);
        EXPECT_TRUE(vistos.contains(c.mensaje)) << vistos.toStdString();
        EXPECT_FALSE(vistos.contains(QStringLiteral("se guardó correctamente"))) << vistos.toStdString();
        EXPECT_EQ(filas(), antes);
    }
    // The month of the invoice's date closed: refused, nothing written.
    firm().execute(
        QStringLiteral("INSERT INTO \"mes cierres\" (idempresa, ejercicio, mes, cerrado) VALUES (1, 2026, 6, 1)"));
    // The capture uses the defaults, which have nothing to refuse, so the closed month is the only
    // possible reason for the message.
    const QString enCerrado = captura(EntradaFactura{});
    EXPECT_TRUE(enCerrado.contains(QStringLiteral("Ya está cerrado el mes, no puede agregar más información. ")))
        << enCerrado.toStdString();
    EXPECT_EQ(filas(), antes);
    // The month has to be open again, or the last capture, which must be saved, would be refused
    // for the same reason.
    firm().execute(QStringLiteral("DELETE FROM \"mes cierres\" WHERE ejercicio = 2026 AND mes = 6"));
    // The same capture with clean values is saved; quotes are text like any
    // other and the concept keeps them.
    EntradaFactura limpia;
    limpia.concepto = QStringLiteral("O'Brien \"asesoría\"; --");
    const QString vistos = captura(limpia);
    EXPECT_TRUE(vistos.contains(QStringLiteral("La factura se guardó correctamente"))) << vistos.toStdString();
    // Looks the concept up by its exact text, passed as a bound value. Finding it once shows that
    // quotes, semicolon and dashes were stored as typed, neither cut nor doubled.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE descripcion = :v"), limpia.concepto),
              1);
}

}  // namespace
