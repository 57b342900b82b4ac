// The waybill's invoice part is a customer invoice like any other: its
// header and lines reach the books through the one save of the sales
// invoices (documents/GuardadoFactura), the freight record, packages and
// entry staying the waybill's own, in the same unit of work.  A waybill in
// dollars, saved by the waybill's save, writes the very rows the invoice
// procedures write when called one after the other for the same header and
// lines, column by column (what differs by design: the row's own key, its
// number and folio, the times of each write).
#include "documents/GuardadoFactura.h"
#include "platform/db/Transaction.h"
#include "tests/freight/GuiaGuardadaFixture.h"
#include "tests/support/FilasDocumento.h"
#include "tests/support/LibrosCuadran.h"

namespace {

using namespace qv::freight;
using qv::Currency;
using qv::Rate;
using qv::test::conDeSuGuardado;
using qv::test::TablaDocumento;

class GuiaComoFactura : public qv::test::GuiaGuardadaTest {
protected:
    // A waybill in dollars at 17.2345 pesos, of two freight lines of
    // three-decimal quantities:
    //   12.375 t x 80.4567 = 995.6516625 -> 995.65, IVA 16% 159.304  -> 159.30
    //    3.250 t x 410.1234 = 1332.90105 -> 1332.90, IVA 16% 213.264 -> 213.26
    //   header: importe 2,328.55, IVA 372.56, total 2,701.11 dollars.
    // The entry in pesos, each piece converted once and rounded to cents:
    //   subtotal 2,328.55 x 17.2345 = 39,585.35 + 546.044975 = 40,131.394975 -> 40,131.39
    //   IVA        372.56 x 17.2345 =  6,333.52 +  87.36532  =  6,420.88532  ->  6,420.89
    //   in pesos 40,131.39 + 6,420.89 = 46,552.28
    //   (the total 2,701.11 x 17.2345 = 45,918.87 + 633.410295 = 46,552.280295 -> 46,552.28)
    //   the customer: 2,701.11 on his account and the fluctuation
    //   46,552.28 - 2,701.11 = 43,851.17; the credits 46,552.28.
    GuiaAGuardar enDolares() {
        GuiaAGuardar g = guia();
        Tfunc::FacturaMaestro &m = g.maestro;
        m.idMoneda = m.idMonedaPago =
            int(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Dólares'")));
        m.tipoCambio = Rate::fromString(QStringLiteral("17.2345"));
        m.importe = m.subtotal = Currency::fromString(QStringLiteral("2328.55"));
        m.iva = Currency::fromString(QStringLiteral("372.56"));
        m.porcIVA = Currency(16);
        m.subtotalAntRet = m.totalPagar = Currency::fromString(QStringLiteral("2701.11"));
        m.totalPagarLetra = QStringLiteral("DOS MIL SETECIENTOS UN DÓLARES 11/100 USD");
        const Tfunc::FacturaDetalle base = g.lineas.front();
        const struct {
            const char *descripcion, *cantidad, *precio, *importe, *iva, *total;
        } lineas[] = {{"Flete Monterrey - Laredo", "12.375", "80.4567", "995.65", "159.30", "1154.95"},
                      {"Maniobras de carga", "3.250", "410.1234", "1332.90", "213.26", "1546.16"}};
        g.lineas.clear();
        for (const auto &l : lineas) {
            Tfunc::FacturaDetalle d = base;
            d.descripcion = QString::fromUtf8(l.descripcion);
            d.cantidad = Currency::fromString(QString::fromLatin1(l.cantidad));
            d.precioUnitario = qv::Rate::fromString(QString::fromLatin1(l.precio));
            d.importe = d.subtotal = Currency::fromString(QString::fromLatin1(l.importe));
            d.porcentajeIVA = Currency(16);
            d.iva = Currency::fromString(QString::fromLatin1(l.iva));
            d.subtotalAntRet = d.totalPagar = Currency::fromString(QString::fromLatin1(l.total));
            g.lineas.push_back(d);
        }
        g.flete.flete = m.subtotal;
        const int cuentaIVA = int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas "
                                                     "contables\" WHERE idempresa = 1 AND nomcuentafijo LIKE 'IVA%'")));
        const int cliente = g.asiento.movimientos[0].cuenta, flete = g.asiento.movimientos[1].cuenta;
        // The entry as the save's callers build it: the freight and the
        // handling charges, each on the freight subaccount here.
        TotalesGuia t;
        t.Cargos[0] = Currency::fromString(QStringLiteral("995.65"));
        t.IVACargos[0] = Currency::fromString(QStringLiteral("159.30"));
        t.Cargos[4] = Currency::fromString(QStringLiteral("1332.90"));
        t.IVACargos[4] = Currency::fromString(QStringLiteral("213.26"));
        t.Importe = t.Subtotal = m.subtotal;
        t.PorcentajeIVA = Currency(16);
        t.IVA = m.iva;
        t.SubtotalAntesRet = t.TotalPagar = m.totalPagar;
        CuentasGuia cu;
        cu.IDSubCtaCargo[0] = cu.IDSubCtaCargo[4] = flete;
        cu.IDSubCtaIVAPorCobrar = cuentaIVA > 0 ? cuentaIVA : flete;
        MonedaGuia moneda;
        moneda.tipoMoneda = QStringLiteral("Dólares");
        moneda.tipoCambio = m.tipoCambio;
        // The customer's fluctuation account, as a sale in dollars finds
        // or opens it.
        moneda.idCuentaFluctuacion = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), m.idCliente);
        g.asiento = asientoGuia(t, cu, cliente, false, moneda);
        g.maestro.fluctuacion = g.asiento.fluctuacion;
        g.cartaPorte.reset();
        return g;
    }
};

// The header and lines, as the waybill's save writes them and as the
// invoice procedures write them one after the other.
const std::vector<TablaDocumento> kFacturaGuia{
    {"facturas", "SELECT * FROM facturas WHERE idfactura = :v",
     conDeSuGuardado({"idfactura", "numfactura", "numfaccomp", "folio", "idfacturaregistro"})},
    {"facturas detalles", "SELECT * FROM \"facturas detalles\" WHERE idfactura = :v ORDER BY idfacturadetalle",
     conDeSuGuardado({"idfacturadetalle", "idfactura", "idproducto"})},
};

TEST_F(GuiaComoFactura, HeaderAndLinesAreTheInvoiceSavesRows) {
    const GuiaAGuardar g = enDolares();
    ASSERT_GT(g.maestro.idMoneda, 0);
    ASSERT_TRUE(g.asiento.cuadra());
    const GuiaGuardada r = guardaGuia(g);
    ASSERT_GT(r.idFactura, 0) << r.error.toStdString();

    // The same header and lines through the procedures, under the next folio.
    int otra = 0;
    {
        qv::db::Transaction tr(business());
        Tfunc::FacturaMaestro m = g.maestro;
        m.tipoFactura = QStringLiteral("Cliente");
        m.esElectronica = true;
        m.numFactura = r.numFactura + 1;
        m.folio = m.serie.trimmed() + QString::number(m.numFactura);
        otra = func->AltaFacturaMaestroElec(m);
        ASSERT_GT(otra, 0) << func->MensajeError.toStdString();
        std::vector<Tfunc::LineaFacturaElec> lineas;
        for (Tfunc::FacturaDetalle d : g.lineas) {
            d.idFactura = otra;
            d.fechaRegistro = m.fechaFactura;
            d.usuario = dbmAdministrativo->NomUsuario;
            lineas.push_back({d, false, {}});
        }
        std::vector<Tfunc::IdsLineaFactura> ids;
        ASSERT_EQ(func->AltaFacturaDetallesElec(otra, lineas, ids, nullptr, false, true), 2)
            << func->MensajeError.toStdString();
        tr.commit();
    }
    qv::test::mismasFilas(business(), kFacturaGuia, r.idFactura, otra);

    // The figures as worked above, stored as the office reads them.
    const auto campo = [&](const char *sql) {
        qv::db::Query q(business(), QString::fromLatin1(sql));
        q.bind(QStringLiteral("f"), r.idFactura);
        q.open();
        return q.field(q.fieldNames().first());
    };
    EXPECT_EQ(campo("SELECT totalpagar FROM facturas WHERE idfactura = :f").asCurrency(),
              Currency::fromString(QStringLiteral("2701.11")));
    EXPECT_EQ(campo("SELECT tipocambio FROM facturas WHERE idfactura = :f").asRate(),
              Rate::fromString(QStringLiteral("17.2345")));
    // 12.375 + 3.250 = 15.625 tonnes.
    EXPECT_EQ(campo("SELECT SUM(cantidad) FROM \"facturas detalles\" WHERE idfactura = :f").asCurrency(),
              Currency::fromString(QStringLiteral("15.625")));
    // The entry in pesos, as worked above.
    ASSERT_GT(g.asiento.movimientos.size(), 1);
    EXPECT_EQ(campo("SELECT fluctuacion FROM facturas WHERE idfactura = :f").asCurrency(),
              Currency::fromString(QStringLiteral("43851.17")));
    const auto suma = [&](const char *tipo, const char *cuentas) {
        qv::db::Query q(business(),
                        QStringLiteral("SELECT SUM(importe) AS s FROM contabilidad WHERE iddocumento = :f AND documento "
                                       "= 'Fac' AND tipomovimiento = :t%1")
                            .arg(QString::fromLatin1(cuentas)));
        q.bind(QStringLiteral("f"), r.idFactura);
        q.bind(QStringLiteral("t"), QString::fromLatin1(tipo));
        q.open();
        return q.field(QStringLiteral("s")).asCurrency();
    };
    EXPECT_EQ(suma("Cargo", ""), Currency::fromString(QStringLiteral("46552.28")));
    EXPECT_EQ(suma("Abono", ""), Currency::fromString(QStringLiteral("46552.28")));
    EXPECT_EQ(suma("Cargo", " AND idcuentacontable = (SELECT idcuentacontable FROM clientes WHERE idcliente = "
                            "(SELECT idcliente FROM facturas WHERE idfactura = :f))"),
              Currency::fromString(QStringLiteral("2701.11")));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas transportes\" WHERE idfactura = :f"),
                  {{"f", r.idFactura}}),
              1);
}

// The same waybill's invoice part and the electronic invoice window's save
// of the same header and lines (guardaFactura of a FacturaElectronica, its
// entry worked by the invoices' own entry from the lines): the header and
// the lines are the same rows, column by column, the fluctuation included:
// the waybill's entry, worked from its charges, states the 43,851.17 the
// invoice's entry works from its lines (as worked above), so the header of
// either road states what its entry posts.
TEST_F(GuiaComoFactura, TheWaybillsInvoiceIsTheElectronicInvoiceSavesRows) {
    GuiaAGuardar g = enDolares();
    const int cuentaIVA = int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas "
                                                 "contables\" WHERE idempresa = 1 AND nomcuentafijo LIKE 'IVA%'")));
    const int producto = int(uno(QStringLiteral("SELECT MIN(idproducto) FROM productos WHERE idempresa = 1")));
    ASSERT_GT(cuentaIVA, 0);
    ASSERT_GT(producto, 0);
    // Each line on a product of the firm, its IVA on the IVA subaccount (as
    // the electronic invoice's checks want them).
    for (Tfunc::FacturaDetalle &d : g.lineas) {
        d.idProducto = producto;
        d.idCuentaIVA = cuentaIVA;
    }
    // The payment the invoice's window records as the customer's.
    g.maestro.formaPago = QStringLiteral("Transferencia");
    const GuiaGuardada r = guardaGuia(g);
    ASSERT_GT(r.idFactura, 0) << r.error.toStdString();

    qv::documents::FacturaElectronica e;
    e.numCtaPago = QStringLiteral("4567");
    e.maestro = g.maestro;
    e.maestro.tipoFactura = QStringLiteral("Cliente");
    e.maestro.esElectronica = true;
    e.maestro.fluctuacion = Currency();  // worked by the save from the lines
    e.tipoMoneda = QStringLiteral("Dólares");
    int fila = 0;
    for (const Tfunc::FacturaDetalle &d : g.lineas) e.lineas.push_back({++fila, false, QString(), d});
    e.cuentas.idCuentaCliente = func->BuscaOAltaCuentaDolares(QStringLiteral("Cliente"), g.maestro.idCliente);
    e.cuentas.idCuentaFluctuacion = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), g.maestro.idCliente);
    ASSERT_GT(e.cuentas.idCuentaCliente, 0);
    ASSERT_GT(e.cuentas.idCuentaFluctuacion, 0);
    const qv::documents::FacturaGuardada f = qv::documents::guardaFactura(e);
    ASSERT_GT(f.idFactura, 0) << f.mensaje.toStdString();
    // 2,328.55 + 372.56 dollars at 17.2345: 46,552.28 pesos less 2,701.11.
    EXPECT_EQ(f.fluctuacion, Currency::fromString(QStringLiteral("43851.17")));
    // Beside what differs between any two saves, the header's count of the
    // log's steps: the waybill's own records (freight record, packages)
    // are steps of its log too.
    const std::vector<TablaDocumento> tablas{
        {"facturas", "SELECT * FROM facturas WHERE idfactura = :v",
         conDeSuGuardado({"idfactura", "numfactura", "numfaccomp", "folio", "idfacturaregistro", "numlog"})},
        kFacturaGuia[1],
    };
    qv::test::mismasFilas(business(), tablas, r.idFactura, f.idFactura);
}

}  // namespace

namespace {

// The books are kept in pesos: the check of the books run on every firm at
// the end of a test refuses a waybill in dollars whose entry is posted in
// the document's own figures (balanced, with no fluctuation), as any road
// that posts a foreign-currency document so.
TEST_F(GuiaComoFactura, TheBooksCheckRefusesAnEntryInTheDocumentsCurrency) {
    GuiaAGuardar g = enDolares();
    // The same charges posted as if the document were in pesos:
    // cargo 2,701.11 = abonos 2,328.55 + 372.56, fluctuation 0, while
    // 2,701.11 dollars at 17.2345 are 46,552.28 pesos.
    TotalesGuia t;
    t.Cargos[0] = g.maestro.subtotal;
    t.IVACargos[0] = g.maestro.iva;
    t.Importe = t.Subtotal = g.maestro.subtotal;
    t.PorcentajeIVA = Currency(16);
    t.IVA = g.maestro.iva;
    t.SubtotalAntesRet = t.TotalPagar = g.maestro.totalPagar;
    CuentasGuia cu;
    cu.IDSubCtaCargo[0] = cu.IDSubCtaIVAPorCobrar = g.asiento.movimientos[1].cuenta;
    g.asiento = asientoGuia(t, cu, g.asiento.movimientos[0].cuenta, false);
    g.maestro.fluctuacion = g.asiento.fluctuacion;
    ASSERT_EQ(g.asiento.fluctuacion, Currency());
    const GuiaGuardada r = guardaGuia(g);
    ASSERT_GT(r.idFactura, 0) << r.error.toStdString();
    const QStringList faltas = qv::test::faltasDeLosLibros(business());
    const QString id = QStringLiteral("(idfactura %1)").arg(r.idFactura);
    int halladas = 0;
    for (const QString &f : faltas)
        if (f.contains(id)) {
            ++halladas;
            EXPECT_TRUE(f.contains(QStringLiteral("que no es su total en pesos al tipo de cambio 17.2345")))
                << f.toStdString();
        }
    EXPECT_EQ(halladas, 1) << faltas.join(u'\n').toStdString();
    qv::test::librosRotosAProposito("a waybill in dollars posted in its own figures, refused by the check");
}

}  // namespace
