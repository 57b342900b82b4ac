// The same electronic invoice saved through its window (typed into the
// capture, "Guardar" clicked) and through the invoice's save called with the
// document described line by line by name: both leave the same header, the
// same lines, the same entry and the same purchase-order row, column by
// column, each under a number and a movement of its own.
#include "documents/GuardadoFactura.h"
#include "platform/db/Query.h"
#include "sales/factura/GuardadoVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "tests/sales/factura/CapturaVentanaFactura.h"
#include "tests/sales/factura/VentanaFacturaFixture.h"
#include "tests/support/FilasDocumento.h"
#include "ui_TfrmAltaFacElecV33.h"
#include "tests/sales/LineasVentaPrueba.h"

#include <QApplication>
#include <QTest>

#include <optional>

#include <vector>

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

using namespace qv;

namespace factura_contra_guardado {

using Paso = TfrmAltaFacElecV33::PasoGuardado;
using test::TablaDocumento;

// A line as the clerk types it: its quantity of three decimals, its price,
// and its amounts worked by hand (in the case).
struct Renglon {
    const char *cantidad, *precio, *importe, *iva, *retIVA, *total;
    const char *descripcion;
};

struct Caso {
    const char *nombre;
    bool dolares;
    const char *tipoCambio;
    std::vector<Renglon> renglones;
    // The header's figures worked by hand from the lines.
    const char *subtotal, *iva, *retIVA, *total;
    const char *fluctuacion;  // what the header stores and the entry charges
};

// The rows of one invoice, every column but those each save has of its own:
// the ids, the invoice's number and folio, the movement number and the
// moments rows are made.
const QStringList kDeCadaGuardado{QStringLiteral("fechacreado"), QStringLiteral("fechamodificado")};
QStringList mas(QStringList l) {
    return l << kDeCadaGuardado;
}
const std::vector<TablaDocumento> &tablasFactura() {
    static const std::vector<TablaDocumento> t{
        {"facturas", "SELECT * FROM facturas WHERE idfactura = :v",
         mas({QStringLiteral("idfactura"), QStringLiteral("numfactura"), QStringLiteral("folio"),
              QStringLiteral("numfaccomp"), QStringLiteral("idfacturaregistro")})},
        {"facturas detalles", "SELECT * FROM \"facturas detalles\" WHERE idfactura = :v ORDER BY numpartida",
         mas({QStringLiteral("idfacturadetalle"), QStringLiteral("idfactura")})},
        {"contabilidad",
         "SELECT * FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v ORDER BY idcontabilidad",
         mas({QStringLiteral("idcontabilidad"), QStringLiteral("iddocumento"), QStringLiteral("nummovimiento"),
              QStringLiteral("numpoliza"), QStringLiteral("descripcion")})},
        {"facturas compras", "SELECT * FROM \"facturas compras\" WHERE idfactura = :v",
         mas({QStringLiteral("idfacturacompra"), QStringLiteral("idfactura")})},
        {"facturas registro", "SELECT * FROM \"facturas registro\" WHERE idfactura = :v ORDER BY idfacturaregistro",
         mas({QStringLiteral("idfacturaregistro"), QStringLiteral("idfactura")})},
    };
    return t;
}

class FacturaVentanaContraGuardado : public test::VentanaFacturaTest {
protected:
    TfrmAltaFacElecV33 *abre(const Caso &c) {
        delete frmAltaFacElecV33;
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
        TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
        if (!w) return nullptr;
        eligeCliente2(w, true);
        if (c.dolares) {
            // Chosen as the clerk does, so the invoice is stored in dollars.
            w->ui->cbxTipoMoneda->setCurrentIndex(1);
            emit w->ui->cbxTipoMoneda->activated(w->ui->cbxTipoMoneda->currentIndex());
            w->ui->edtTipoCambio->setText(QString::fromLatin1(c.tipoCambio));
        }
        return w;
    }

    // What the lines name, looked up once: the first sales subaccount, the
    // 16 % IVA subaccount, a product and its SAT keys.
    struct Claves {
        qint64 idVentas = 0, idIVA = 0, idProducto = 0, idProdServ = 0, idUnidad = 0, idObjeto = 0;
    };
    Claves claves() {
        Claves k;
        k.idVentas = uno(
            QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" WHERE idantecesor = %1 "
                           "AND esexenta = 0 AND estasacero = 0")
                .arg(test::cuentaFija("VENTAS")));
        k.idIVA = test::subcuentaFija("IVA POR COBRAR", "16");
        k.idProducto = uno(QStringLiteral("SELECT MIN(idproducto) FROM productos"));
        k.idProdServ =
            uno(QStringLiteral("SELECT MIN(idcatalogoprodserv) FROM \"cat claveprodserv\" WHERE claveprodserv = :v"),
                QStringLiteral("78101800"));
        k.idUnidad = uno(QStringLiteral("SELECT MIN(idcatclaveunidad) FROM \"cat claveunidad\" WHERE claveunidad = :v"),
                         QStringLiteral("E48"));
        k.idObjeto = uno(QStringLiteral("SELECT MIN(idcatobjetoimp) FROM \"cat objetoimp\" WHERE cveobjetoimp = :v"),
                         QStringLiteral("02"));
        return k;
    }

    // The lines typed into the capture's grid.
    void captura(TfrmAltaFacElecV33 *w, const Claves &k, const std::vector<Renglon> &renglones) {
        qv::ui::Grid *g = w->ui->grdDetalleFactura;
        g->setRowCount(int(renglones.size()) + 1);
        int r = 1;
        const auto t = [](const char *s) { return QString::fromUtf8(s); };
        for (const Renglon &l : renglones) {
            const bool retiene = qstrcmp(l.retIVA, "0") != 0;
            const QStringList celdas = {QStringLiteral("78101800"),
                                        t(l.descripcion),
                                        t(l.cantidad),
                                        t(l.precio),
                                        t(l.importe),
                                        QStringLiteral("0"),
                                        t(l.iva),
                                        t(l.retIVA),
                                        QStringLiteral("0"),
                                        QStringLiteral("0"),
                                        t(l.total),
                                        QString::number(k.idProducto),
                                        QString::number(k.idVentas),
                                        QString::number(k.idIVA),
                                        QString::fromLatin1(retiene ? "-1" : "0"),
                                        QStringLiteral("0"),
                                        QStringLiteral("16"),
                                        QString::fromLatin1(retiene ? "4" : "0"),
                                        QStringLiteral("0")};
            qv::test::ponCamposLinea(g, r, celdas, 1);
            ponCampoLinea(g, r, CV::Descuento, QStringLiteral("0"));
            ponCampoLinea(g, r, CV::Importe, t(l.importe));
            ponCampoLinea(g, r, CV::UnidadMedida, QStringLiteral("Servicio"));
            ponCampoLinea(g, r, CV::ClaveUnidad, QStringLiteral("E48"));
            ponCampoLinea(g, r, CV::IDCatProdServ, QString::number(k.idProdServ));
            ponCampoLinea(g, r, CV::IDCatClaveUnidad, QString::number(k.idUnidad));
            ponCampoLinea(g, r, CV::EsTasaCero, QStringLiteral("0"));
            ponCampoLinea(g, r, CV::IDObjImpuesto, QString::number(k.idObjeto));
            ponCampoLinea(g, r, CV::CveObjImpuesto, QStringLiteral("02"));
            ++r;
        }
        test::totalesSiguenLineas(w);
    }

    // The same lines described by name, as a caller without the window
    // gives them to the save.
    static std::vector<qv::documents::LineaFacturaElectronica> descritas(const Claves &k,
                                                                     const std::vector<Renglon> &renglones) {
        std::vector<qv::documents::LineaFacturaElectronica> r;
        int fila = 1;
        for (const Renglon &l : renglones) {
            qv::documents::LineaFacturaElectronica x;
            x.fila = fila++;
            Tfunc::FacturaDetalle &d = x.detalle;
            d.idProducto = int(k.idProducto);
            d.idCuentaContable = int(k.idVentas);
            d.idCuentaIVA = int(k.idIVA);
            d.descripcion = QString::fromUtf8(l.descripcion);
            d.cantidad = Currency::fromString(QString::fromLatin1(l.cantidad));
            d.precioUnitario = qv::Rate::fromString(QString::fromLatin1(l.precio));
            d.importe = d.subtotal = Currency::fromString(QString::fromLatin1(l.importe));
            d.iva = Currency::fromString(QString::fromLatin1(l.iva));
            d.retIVA = Currency::fromString(QString::fromLatin1(l.retIVA));
            d.totalPagar = Currency::fromString(QString::fromLatin1(l.total));
            d.tieneRetenciones = d.retIVA > Currency();
            d.porcentajeIVA = Currency(16);
            d.porcentajeRetIVA = d.tieneRetenciones ? Currency(4) : Currency();
            d.uniMedProducto = QStringLiteral("Servicio");
            d.idCatProdServ = int(k.idProdServ);
            d.idCatClaveUnidad = int(k.idUnidad);
            d.idCatObjImp = int(k.idObjeto);
            r.push_back(x);
        }
        return r;
    }
};

// Two lines of odd quantities and prices, one with the 4 % IVA retention:
//   2.125 x 1,234.56 = 2,623.44; IVA 16 % = 419.7504 -> 419.75;
//     total 2,623.44 + 419.75 = 3,043.19
//   0.375 x 815.33 = 305.74875 -> 305.75; IVA 16 % = 48.92;
//     retained 4 % = 12.23; total 305.75 + 48.92 - 12.23 = 342.44
//   subtotal 2,623.44 + 305.75 = 2,929.19; IVA 419.75 + 48.92 = 468.67;
//   total 3,043.19 + 342.44 = 3,385.63
const std::vector<Renglon> kDosRenglones{
    {"2.125", "1234.56", "2623.44", "419.75", "0", "3043.19", "Asesoría contable"},
    {"0.375", "815.33", "305.75", "48.92", "12.23", "342.44", "Maniobra de carga"},
};

// In dollars no line carries a withholding:
//   2.125 x 1,234.56 = 2,623.44; IVA 419.75; total 3,043.19
//   0.375 x 815.33 = 305.75; IVA 48.92; total 354.67
//   subtotal 2,929.19; IVA 468.67; total 3,397.86
// At 19.8735 the document's pieces are each brought to pesos once, to the
// cent, and the lines share them:
//   subtotal 2,929.19 x 19.8735 = 58,213.257465 -> 58,213.26
//   IVA        468.67 x 19.8735 =  9,314.113245 ->  9,314.11
//   together 67,527.37; the fluctuation charged beside the customer's
//   3,397.86 is 67,527.37 - 3,397.86 = 64,129.51.
const std::vector<Renglon> kDosRenglonesDolares{
    {"2.125", "1234.56", "2623.44", "419.75", "0", "3043.19", "Asesoría contable"},
    {"0.375", "815.33", "305.75", "48.92", "0", "354.67", "Maniobra de carga"},
};

TEST_F(FacturaVentanaContraGuardado, TheWindowAndTheSaveWriteTheSameRows) {
    const Caso casos[] = {
        {"in pesos", false, "", kDosRenglones, "2929.19", "468.67", "12.23", "3385.63", "0"},
        {"in dollars at a four-decimal rate", true, "19.8735", kDosRenglonesDolares, "2929.19", "468.67", "0",
         "3397.86", "64129.51"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TfrmAltaFacElecV33 *w = abre(c);
        ASSERT_NE(w, nullptr);
        const Claves k = claves();
        captura(w, k, c.renglones);
        // The document as the window hands it to the save, taken as the
        // save starts.
        std::optional<qv::documents::FacturaElectronica> descrita;
        TfrmAltaFacElecV33::FallaGuardado = [&](Paso p, int) {
            if (p == Paso::Maestro && !descrita) descrita = GuardadoVentanaFactura(*w).FacturaAGuardar();
            return false;
        };
        dlg->clear();
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        TfrmAltaFacElecV33::FallaGuardado = nullptr;
        ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        const qint64 porVentana = uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"));
        ASSERT_TRUE(descrita);

        // The header's figures, as worked above.
        qv::documents::FacturaElectronica e = *descrita;
        EXPECT_EQ(e.maestro.subtotal, Currency::fromString(QString::fromLatin1(c.subtotal)));
        EXPECT_EQ(e.maestro.iva, Currency::fromString(QString::fromLatin1(c.iva)));
        EXPECT_EQ(e.maestro.retIVA, Currency::fromString(QString::fromLatin1(c.retIVA)));
        EXPECT_EQ(e.maestro.totalPagar, Currency::fromString(QString::fromLatin1(c.total)));
        if (c.dolares) {
            EXPECT_EQ(e.maestro.tipoCambio.toCurrency(), Currency::fromString(QStringLiteral("19.8735")));
            EXPECT_NE(e.tipoMoneda.trimmed().toUpper(), QStringLiteral("PESOS"));
        }
        // The lines by name instead of the grid's: the save is handed no
        // widget, and writes what the window wrote.
        e.lineas = descritas(k, c.renglones);
        const qv::documents::FacturaElectronicaGuardada g = qv::documents::guardaFactura(e);
        ASSERT_GT(g.idFactura, 0) << g.mensaje.toStdString();
        // The step of the save's log the window takes once it has committed.
        func->ActualizaNumLogFactura(g.idFactura, 4);
        EXPECT_EQ(firm().transactionDepth(), 0);
        test::mismasFilas(firm(), tablasFactura(), porVentana, g.idFactura);
        EXPECT_EQ(g.fluctuacion, Currency::fromString(QString::fromLatin1(c.fluctuacion)));
        EXPECT_EQ(uno(QStringLiteral("SELECT fluctuacion FROM facturas WHERE idfactura = :v"), porVentana),
                  Currency::fromString(QString::fromLatin1(c.fluctuacion)).raw());

        // Each entry balances in pesos.
        for (const qint64 id : {porVentana, qint64(g.idFactura)}) {
            db::Query q(firm(), QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE "
                                               "-importe END) AS cuadre, COUNT(DISTINCT nummovimiento) AS n FROM "
                                               "contabilidad WHERE documento = 'Fac' AND iddocumento = :v"));
            q.bind(QStringLiteral("v"), id);
            q.open();
            EXPECT_EQ(q.field(QStringLiteral("cuadre")).asCurrency(), Currency());
            EXPECT_EQ(q.field(QStringLiteral("n")).asInt64(), 1);
        }
    }
}

// A service of an individual to a company typed through the capture line,
// its withholdings chosen on the line (the sales subaccount's rule withholds
// nothing): two thirds of the IVA (LIVA art. 1-A II a), RLIVA art. 3) and
// ISR 10 % (LISR art. 106).  Worked by hand:
//   1 x 12,345.67; IVA 16 % = 1,975.3072 -> 1,975.31;
//   IVA withheld 1,975.3072 x 2 / 3 = 1,316.8715 -> 1,316.87;
//   ISR withheld 12,345.67 x 10 % = 1,234.567 -> 1,234.57;
//   total 12,345.67 + 1,975.31 - 1,316.87 - 1,234.57 = 11,769.54.
// The entry charges the customer the total and each withholding to its
// account, and credits the sale and its IVA:
//   11,769.54 + 1,316.87 + 1,234.57 = 14,320.98 = 12,345.67 + 1,975.31.
TEST_F(FacturaVentanaContraGuardado, AWithholdingTypedOnTheLineIsSavedWithItsEntry) {
    int idSubcuenta = 0, idProducto = 0;
    ventaGravada(idSubcuenta, idProducto);
    if (HasFatalFailure()) return;
    sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'Colegiaturas' "
                           "WHERE idcuentacontable = ") +
            QString::number(idSubcuenta));
    // The firm an individual in the regime of business and professional
    // activities (612), as its settings hold it when the window opens.
    sqlFirm(QStringLiteral("UPDATE empresas SET tipopersona = 'Física', idregimen = (SELECT idregimenisr FROM "
                           "\"regimen isr\" WHERE cveregimen = '612') WHERE idempresa = 1"));
    const Caso pesos{"in pesos", false, "", {}, "", "", "", "", "0"};
    TfrmAltaFacElecV33 *w = abre(pesos);
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    w->show();
    QApplication::setActiveWindow(w);
    dbmAdministrativo->TipoPersona = QStringLiteral("Física");
    ASSERT_EQ(GuardadoVentanaFactura(*w).FacturaAGuardar().datosRFC.tipoPersona.trimmed().toUpper(),
              QStringLiteral("MORAL"));
    u->pgcFactura->setCurrentWidget(u->tbsDetFac);
    test::eligeProducto(w, idProducto);
    test::tecleaYEnter(u->edtCuentaVenta, "1");
    test::teclea(u->edtCantidad, QStringLiteral("1"));
    test::teclea(u->edtPrecio, QStringLiteral("12345.67"));
    u->mmoConcepto->setPlainText(QStringLiteral("Honorarios por asesoría fiscal"));
    u->cbxClaveProdServ->setCurrentIndex(1);
    u->cbxUniMedS->setCurrentIndex(1);
    // The rates as the clerk picks them in the combos' lists.
    for (const auto &[combo, tasa] : {std::pair{u->cbxPorcRetIVAS, "10.6667"}, std::pair{u->cbxPorcRetISRS, "10"}}) {
        combo->setCurrentIndex(combo->findText(QString::fromLatin1(tasa)));
        emit combo->activated(combo->currentIndex());
    }
    dlg->clear();
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const qint64 id = uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"));
    const auto dinero = [this, id](const char *sql) { return uno(QString::fromLatin1(sql), id); };
    const auto c = [](const char *t) { return Currency::fromString(QString::fromLatin1(t)).raw(); };
    EXPECT_EQ(dinero("SELECT subtotal FROM facturas WHERE idfactura = :v"), c("12345.67"));
    EXPECT_EQ(dinero("SELECT iva FROM facturas WHERE idfactura = :v"), c("1975.31"));
    EXPECT_EQ(dinero("SELECT retiva FROM facturas WHERE idfactura = :v"), c("1316.87"));
    EXPECT_EQ(dinero("SELECT retisr FROM facturas WHERE idfactura = :v"), c("1234.57"));
    EXPECT_EQ(dinero("SELECT totalpagar FROM facturas WHERE idfactura = :v"), c("11769.54"));
    EXPECT_EQ(dinero("SELECT tieneretenciones FROM \"facturas detalles\" WHERE idfactura = :v") != 0, true);
    EXPECT_EQ(dinero("SELECT retiva FROM \"facturas detalles\" WHERE idfactura = :v"), c("1316.87"));
    EXPECT_EQ(dinero("SELECT retisr FROM \"facturas detalles\" WHERE idfactura = :v"), c("1234.57"));

    // The entry, movement by movement: the charges and the credits.
    db::Query q(firm(), QStringLiteral("SELECT tipomovimiento, importe FROM contabilidad WHERE documento = 'Fac' AND "
                                       "iddocumento = :v ORDER BY tipomovimiento, importe"));
    q.bind(QStringLiteral("v"), id);
    q.open();
    QStringList movimientos;
    for (; !q.eof(); q.next())
        movimientos << q.field(QStringLiteral("tipomovimiento")).asString() + QLatin1Char(' ') +
                           q.field(QStringLiteral("importe")).asCurrency().toString(2);
    EXPECT_EQ(movimientos, (QStringList{QStringLiteral("Abono 1975.31"), QStringLiteral("Abono 12345.67"),
                                        QStringLiteral("Cargo 1234.57"), QStringLiteral("Cargo 1316.87"),
                                        QStringLiteral("Cargo 11769.54")}));
}

}  // namespace factura_contra_guardado
