// The entry a printed invoice's save posts (the windows' and the workbook
// import's) is built from the header and lines the save has in hand; the
// entry of the same invoice built from its stored rows is the same, column
// for column.
#include "tests/sales/facturacion/FacturacionFixture.h"

#include "documents/AsientoVenta.h"
#include "documents/DocumentoVenta.h"
#include "documents/GuardadoFactura.h"
#include "platform/db/Transaction.h"
#include "tests/sales/CasosVentaAlAzar.h"
#include "tests/support/FilasContables.h"

namespace qv::test {
namespace {

// The rows come back as a list of texts, so comparing two movements checks the number of rows and
// their order as well as the contents.
QStringList filasMovimiento(db::Connection &c, int numMovimiento) { return filasDelMovimiento(c, numMovimiento); }

// One line of an invoice as the case table writes it. Amounts are decimal text, so no binary
// rounding enters before they are parsed, and each defaults to zero, so a case names just the
// figures that matter to it. The figures are stated, not computed: a new case has to add up by
// itself, as in subtotal 100 + IVA 17.28 + IEPS 8 − withholdings 10.67 and 10 = total 104.61.
struct LineaCaso {
    const char *importe = "0", *descuento = "0", *subtotal = "0", *iva = "0", *ieps = "0", *retIVA = "0",
               *retISR = "0", *total = "0";
    // The two rates are on different scales: IVA is a percentage and IEPS a fraction. With 16 and
    // 0.08, a subtotal of 100 bears 100 × 0.08 = 8 of IEPS, and the IVA is taken on both, 108 × 16
    // / 100 = 17.28.
    const char *porcIVA = "16", *porcIEPS = "0";
    bool exenta = false;
};

// Invoices in pesos and dollars, with discounts, IEPS, withholdings, an
// exempt line and a discount written as a negative line, saved as a window
// saves them and as the import stores a document issued elsewhere; after
// each, its stored rows are read back, their entry posted under another
// movement number and compared with the save's, and undone.
TEST_F(Facturacion, ElAsientoDelGuardadoEsElDeLaFacturaLeida) {
    cuentaFluctuacion();
    const int clientesDolares = func->IDCuentaPorNomFijo(QStringLiteral("CLIENTES DOLARES"));
    const int fluctuacion = subcuenta("CLIENTES DOLARES", "Fluctuacion Cambiaria");
    const int iva16 = subcuenta("IVA POR COBRAR", "16");
    const int ieps = subcuenta("IEPS POR COBRAR", "IEPS");
    const int retIVA = subcuenta("ANTICIPOS DE IMPUESTOS", "Anticipos IVA");
    const int retISR = subcuenta("ANTICIPOS DE IMPUESTOS", "Anticipos ISR");
    // An account that was not found would otherwise surface later as a puzzling difference between
    // entries, so the test stops here.
    for (const int c : {fluctuacion, iva16, ieps, retIVA, retISR}) ASSERT_GT(c, 0);
    const auto [pesos, dolares, cuentaCliente, rfc] = datosCliente(c2);
    ASSERT_GT(rfc, 0);

    // Each case becomes one invoice of one or two lines. A peso case gives "0" as its exchange
    // rate, and the currency flag picks both the currency id and the currency's name further down,
    // so the flag and the rate must be changed together.
    const struct {
        const char *nombre;
        bool enDolares, importada;
        const char *tipoCambio;
        std::vector<LineaCaso> lineas;
    } casos[] = {
        {"pesos con descuento", false, false, "0",
         {{.importe = "120", .descuento = "20", .subtotal = "100", .iva = "16", .total = "116"}}},
        {"pesos con IEPS y retenciones",
         false,
         false,
         "0",
         {{.importe = "100",
           .subtotal = "100",
           .iva = "17.28",
           .ieps = "8",
           .retIVA = "10.67",
           .retISR = "10",
           .total = "104.61",
           .porcIEPS = "0.08"},
          {.importe = "50", .subtotal = "50", .total = "50", .porcIVA = "0", .exenta = true}}},
        {"pesos con una línea negativa",
         false,
         false,
         "0",
         {{.importe = "1000", .subtotal = "1000", .iva = "160", .total = "1160"},
          {.importe = "-100", .subtotal = "-100", .iva = "-16", .total = "-116"}}},
        {"dólares con descuento e IEPS",
         true,
         false,
         "19.8765",
         {{.importe = "120", .descuento = "20", .subtotal = "100", .iva = "17.28", .ieps = "8", .total = "125.28",
           .porcIEPS = "0.08"}}},
        {"importada en pesos con retenciones",
         false,
         true,
         "0",
         {{.importe = "1000", .subtotal = "1000", .iva = "160", .retIVA = "106.67", .retISR = "100",
           .total = "953.33"}}},
        {"importada en dólares",
         true,
         true,
         "20.5",
         {{.importe = "300", .subtotal = "300", .iva = "48", .total = "348"},
          {.importe = "10", .subtotal = "10", .total = "10", .porcIVA = "0", .exenta = true}}},
    };
    const auto m = [](const char *t) { return Currency::fromString(QString::fromLatin1(t)); };
    // Incremented before use, so the cases take 901, 902 and so on, each invoice with a number of
    // its own in the series.
    qint64 numero = 900;
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        documents::CabeceraFacturacion c;
        c.serie = QStringLiteral("FA");
        c.numero = ++numero;
        c.idCliente = c2;
        c.idCtaCliente = cuentaCliente;
        c.idMoneda = k.enDolares ? dolares : pesos;
        c.idRFC = rfc;
        c.idTipoFactura = 1;
        c.tipoMoneda = k.enDolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos");
        c.tipoCambio = m(k.tipoCambio);
        c.idCtaClientesDolares = clientesDolares;
        c.idCtaFluctuacion = fluctuacion;
        c.idCtaIEPS = ieps;
        c.idCtaRetIVA = retIVA;
        c.idCtaRetISR = retISR;
        c.tipoPago = QStringLiteral("Crédito");
        c.totalLetra = QStringLiteral("CIEN");
        c.fecha = QDateTime(QDate(2026, 6, 15), QTime(10, 0, 7));
        c.datosCliente = false;
        // Only an imported document brings a UUID. Its last two digits come from the invoice
        // number, padded to two places to keep the length of a UUID: number 905 ends it in 05 and
        // 906 in 06, so the two imported cases never share one.
        if (k.importada) {
            c.importada = true;
            c.uuid = QStringLiteral("6F1B2C3D-0000-4000-8000-0000000000%1").arg(numero % 100, 2, 10, QLatin1Char('0'));
        }
        std::vector<documents::LineaFacturacion> lineas;
        int partida = 0;
        for (const LineaCaso &x : k.lineas) {
            documents::LineaFacturacion l;
            l.cantidad = Currency(1);
            l.importe = m(x.importe);
            l.descuento = m(x.descuento);
            l.subtotal = m(x.subtotal);
            l.iva = m(x.iva);
            l.ieps = m(x.ieps);
            l.retIVA = m(x.retIVA);
            l.retISR = m(x.retISR);
            l.total = m(x.total);
            l.porcIVA = m(x.porcIVA);
            l.porcIEPS = m(x.porcIEPS);
            l.exenta = x.exenta;
            // The withholding percentages go with the line only when something is withheld. They
            // have to agree with the amounts in the table: on a subtotal of 1000, 10.6667 % gives
            // 106.67 of IVA and 10 % gives 100 of ISR; on 100 they give 10.67 and 10.
            if (l.retIVA > Currency() || l.retISR > Currency()) l.retenciones = {true, Currency::fromString(QStringLiteral("10.6667")), Currency(10)};
            l.idCuentaPartida = idCuenta;
            // An exempt line has no IVA to post, so it names no IVA account.
            l.idCuentaIVA = x.exenta ? 0 : iva16;
            l.redaccion = QStringLiteral("Servicio de consultoría");
            l.numPartida = ++partida;
            lineas.push_back(l);
        }
        const documents::FacturacionGuardada g = documents::guardaFactura(c, lineas);
        ASSERT_GT(g.idFactura, 0) << g.mensaje.toStdString();
        db::Connection &cn = func->Conexion();
        // Read before the second entry is posted; these rows are the expected side of the
        // comparison.
        const QStringList guardadas = filasMovimiento(cn, g.numMovimiento);
        // Two empty lists would compare equal, so the save is first required to have posted a real
        // entry: at the least a charge to the customer, the sale and its IVA.
        EXPECT_GE(guardadas.size(), 3);

        // Opened after the save and on the same connection, so the rollback at the end of the
        // round takes back the second entry and whatever else is written from here on, while the
        // saved invoice stays.
        db::Transaction nivel(cn);
        QString error;
        const std::optional<documents::DocumentoVenta> d = documents::leeFacturaGuardada(cn, g.idFactura, {}, &error);
        ASSERT_TRUE(d) << error.toStdString();
        // In dollars the customer's own dollar account, the one its record
        // names and its collections credit.
        const int cliente =
            k.enDolares ? func->BuscaOAltaCuentaDolares(QStringLiteral("Cliente"), c2) : cuentaCliente;
        // Built from the document as read back and not from the header and lines above, which is
        // the point of the test: a figure the save posts but does not store, or stores
        // differently, shows up as a difference in the rows.
        const documents::AsientoVenta a = documents::asientoVenta(*d, {cliente, fluctuacion, ieps, retIVA, retISR, 0});
        ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
        // A second movement number keeps the two entries of the same invoice apart, so that each
        // can be read back alone.
        const int otro = func->SiguienteNumMovimiento();
        // Everything but the movement number has to repeat what the save wrote, since the rows are
        // compared whole. The date is therefore the stored one, and the text "Factura: 901" must
        // match the save's to the letter. The last field names the document in the message of a
        // refused entry.
        const documents::PolizaVenta p{1,
                                   otro,
                                   g.idFactura,
                                   QStringLiteral("Fac"),
                                   QStringLiteral("CDO"),
                                   int(g.numero),
                                   d->fecha,
                                   g.idRFC,
                                   QStringLiteral("Factura: ") + QString::number(g.numero),
                                   QStringLiteral("la factura ") + QString::number(g.numero)};
        QString mensaje;
        ASSERT_TRUE(documents::posteaAsientoVenta(*func, p, a, mensaje)) << mensaje.toStdString();
        // Must come before the rollback, which removes the rows being read.
        EXPECT_EQ(filasMovimiento(cn, otro), guardadas);
        nivel.rollback();
    }
}

// A dollar invoice at a published rate of four decimals: two lines of USD
// 10.00 + 1.60 IVA at 17.2345.  The document states a subtotal of 20.00 and
// an IVA of 3.20; in pesos 20.00 × 17.2345 = 344.69 of sales and 3.20 ×
// 17.2345 = 55.1504 → 55.15 of IVA, split over the two lines: 172.35 +
// 172.34 and 27.58 + 27.57.  The customer's 23.20 dollars take 399.84 −
// 23.20 = 376.64 of fluctuation, the figure the header stores: charges
// 23.20 + 376.64 = 399.84 = credits 344.69 + 55.15.  (Each line converted on
// its own would credit 172.35 + 27.58 twice, 399.86, against the total's
// 399.84.)
TEST_F(Facturacion, UnaFacturaEnDolaresATipoDeCuatroDecimalesCuadra) {
    cuentaFluctuacion();
    const int clientesDolares = func->IDCuentaPorNomFijo(QStringLiteral("CLIENTES DOLARES"));
    const int fluctuacion = subcuenta("CLIENTES DOLARES", "Fluctuacion Cambiaria");
    const int iva16 = subcuenta("IVA POR COBRAR", "16");
    ASSERT_GT(fluctuacion, 0);
    const auto [pesos, dolares, cuentaCliente, rfc] = datosCliente(c2);
    const auto m = [](const char *t) { return Currency::fromString(QString::fromLatin1(t)); };
    documents::CabeceraFacturacion c;
    c.serie = QStringLiteral("FA");
    c.numero = 12;
    c.idCliente = c2;
    c.idCtaCliente = cuentaCliente;
    c.idMoneda = dolares;
    c.idRFC = rfc;
    c.idTipoFactura = 1;
    c.tipoMoneda = QStringLiteral("Dólares");
    // Four decimals are all that Currency holds, so the rate itself enters exactly and the
    // rounding to cents happens in the products.
    c.tipoCambio = m("17.2345");
    c.idCtaClientesDolares = clientesDolares;
    c.idCtaFluctuacion = fluctuacion;
    c.tipoPago = QStringLiteral("Crédito");
    c.totalLetra = QStringLiteral("VEINTITRES");
    c.fecha = QDateTime(QDate(2026, 6, 15), QTime(10, 0, 7));
    c.datosCliente = false;
    std::vector<documents::LineaFacturacion> lineas;
    for (int partida = 1; partida <= 2; ++partida) {
        documents::LineaFacturacion l;
        l.cantidad = Currency(1);
        l.importe = l.subtotal = m("10.00");
        l.iva = m("1.60");
        l.total = m("11.60");
        l.porcIVA = Currency(16);
        l.idCuentaPartida = idCuenta;
        l.idCuentaIVA = iva16;
        l.redaccion = QStringLiteral("Servicio de consultoría");
        l.numPartida = partida;
        lineas.push_back(l);
    }
    const documents::FacturacionGuardada g = documents::guardaFactura(c, lineas);
    ASSERT_GT(g.idFactura, 0) << g.mensaje.toStdString();
    // Equal sides alone would not prove the split right, so the accounts are checked one by one
    // below. Rounding line by line would show there as 344.70 of sales and 55.16 of IVA, one cent
    // over in each.
    EXPECT_EQ(movido(g.idFactura, "Cargo"), m("399.84"));
    EXPECT_EQ(movido(g.idFactura, "Abono"), m("399.84"));
    EXPECT_EQ(movido(g.idFactura, "Cargo", fluctuacion), m("376.64"));
    EXPECT_EQ(movido(g.idFactura, "Abono", idCuenta), m("344.69"));
    EXPECT_EQ(movido(g.idFactura, "Abono", iva16), m("55.15"));
    // The header keeps the fluctuation in a column apart from the entry, as a raw integer with
    // four implied decimals: 376.64 is stored as 3766400. The same scale makes a movement of whole
    // cents a multiple of 100 in the query below.
    EXPECT_EQ(
        Currency::fromRaw(uno(QStringLiteral("SELECT fluctuacion FROM facturas WHERE idfactura = :v"), g.idFactura)),
        m("376.64"));
    // Each movement at cents.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE iddocumento = :v AND documento = 'Fac' "
                                 "AND importe % 100 <> 0"),
                  g.idFactura),
              0);
}

// An entry whose charges are not its credits is refused before anything is
// written, naming the document and both sides.
TEST_F(Facturacion, UnaPolizaQueNoCuadraNoSeEscribe) {
    // Built by hand with the sides two cents apart, 399.84 against 399.86, so the refusal is
    // tested without depending on how an entry is computed.
    documents::AsientoVenta a;
    a.movimientos = {{QStringLiteral("Cargo"),
                      idCuenta,
                      Currency::fromString(QStringLiteral("399.84")),
                      {},
                      {},
                      {},
                      documents::MovimientoVenta::Origen::Cliente,
                      -1},
                     {QStringLiteral("Abono"),
                      idCuenta,
                      Currency::fromString(QStringLiteral("399.86")),
                      {},
                      {},
                      {},
                      documents::MovimientoVenta::Origen::Linea,
                      0}};
    EXPECT_FALSE(a.cuadra());
    // Taken before the next movement number is asked for, so the comparison at the end covers that
    // request as well as both refused postings.
    const Huella antes = huella();
    // There is no stored invoice behind this entry, hence the zero ids. The name built in the last
    // field is what the message shows as "la factura A-12".
    const documents::PolizaVenta p{1,
                               func->SiguienteNumMovimiento(),
                               0,
                               QStringLiteral("Fac"),
                               QStringLiteral("CDO"),
                               12,
                               QDateTime(QDate(2026, 6, 15), QTime(10, 0)),
                               0,
                               QStringLiteral("Factura: 12"),
                               documents::nombreDocumentoVenta(QStringLiteral("factura"), QStringLiteral("A"), 12)};
    QString mensaje;
    EXPECT_FALSE(documents::posteaAsientoVenta(*func, p, a, mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("La póliza de la factura A-12 no cuadra: cargos 399.84, abonos 399.86. "));
    // Cleared so that the second check cannot pass on the text left by the first.
    mensaje.clear();
    // The overload that also receives accounting movements has to refuse in the same way, with the
    // same text.
    EXPECT_FALSE(documents::posteaAsientoVenta(*func, p, a, {Tfunc::MovimientoContable()}, {}, mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("La póliza de la factura A-12 no cuadra: cargos 399.84, abonos 399.86. "));
    EXPECT_EQ(huella(), antes);
}

// Invoices drawn at random with the figures offices have (CasosVentaAlAzar;
// the seed fixed, QV_PROPIEDADES_SEMILLA changes it), saved as the window
// saves a printed invoice: each save's entry balances to the cent, every
// movement is whole cents, and the header stores the fluctuation its entry
// posts.  Dollar customers withhold nothing.  A case that fails prints as
// a row of the table of AsientoVentaPropiedadesTest.
TEST_F(Facturacion, CadaFacturaAlAzarGuardaUnaPolizaQueCuadra) {
    cuentaFluctuacion();
    const int clientesDolares = func->IDCuentaPorNomFijo(QStringLiteral("CLIENTES DOLARES"));
    const int fluctuacion = subcuenta("CLIENTES DOLARES", "Fluctuacion Cambiaria");
    const int iva16 = subcuenta("IVA POR COBRAR", "16");
    const int ieps = subcuenta("IEPS POR COBRAR", "IEPS");
    const int retIVA = subcuenta("ANTICIPOS DE IMPUESTOS", "Anticipos IVA");
    const int retISR = subcuenta("ANTICIPOS DE IMPUESTOS", "Anticipos ISR");
    for (const int c : {fluctuacion, iva16, ieps, retIVA, retISR}) ASSERT_GT(c, 0);
    const auto [pesos, dolares, cuentaCliente, rfc] = datosCliente(c2);
    const std::uint64_t semilla = ventas::numeroDeEntorno("QV_PROPIEDADES_SEMILLA", 20261230);
    const std::uint64_t vueltas = ventas::numeroDeEntorno("QV_PROPIEDADES_VUELTAS_BD", 25);
    // One generator serves all the rounds, so a round depends on every draw before it. To repeat a
    // failure, run with the printed seed and with more rounds than the printed round number, which
    // counts from zero.
    std::mt19937_64 rng(semilla);
    std::uint64_t guardadas = 0;
    for (std::uint64_t i = 0; i < vueltas; ++i) {
        ventas::Caso k = ventas::casoAlAzar(rng);
        // A zero exchange rate stands for pesos. The withholdings are removed before the amounts
        // are worked out; done afterwards, the totals would still have them deducted. The printed
        // row also shows the case as it was really used.
        if (!k.tipoCambio.isZero())
            for (ventas::Caso::Linea &l : k.lineas) l.porcRetIVA = l.porcRetISR = Currency();
        const ventas::Documento d = ventas::documento(k);
        // Skipped rounds are not counted as saved, and the check after the loop limits them: with
        // the default 25 rounds at least 23 must be saved, since 23 × 10 = 230 reaches 25 × 9 =
        // 225 and 220 does not.
        if (d.totales.TotalComprobante <= Currency()) continue;
        documents::CabeceraFacturacion c;
        c.serie = QStringLiteral("FP");
        c.numero = qint64(3000 + i);
        c.idCliente = c2;
        c.idCtaCliente = cuentaCliente;
        c.idMoneda = k.tipoCambio.isZero() ? pesos : dolares;
        c.idRFC = rfc;
        c.idTipoFactura = 1;
        c.tipoMoneda = d.venta.tipoMoneda;
        c.tipoCambio = k.tipoCambio;
        c.idCtaClientesDolares = clientesDolares;
        c.idCtaFluctuacion = fluctuacion;
        c.idCtaIEPS = ieps;
        c.idCtaRetIVA = retIVA;
        c.idCtaRetISR = retISR;
        c.tipoPago = QStringLiteral("Crédito");
        c.totalLetra = QStringLiteral("TOTAL");
        c.fecha = QDateTime(QDate(2026, 6, 15), QTime(10, 0, 7));
        c.datosCliente = false;
        std::vector<documents::LineaFacturacion> lineas;
        for (std::size_t j = 0; j < k.lineas.size(); ++j) {
            const ventas::Caso::Linea &x = k.lineas[j];
            // The amounts are paired with the drawn lines by position, so both lists must keep the
            // same order and length.
            const documents::ImportesLinea &m = d.importes[j];
            documents::LineaFacturacion l;
            l.cantidad = x.cantidad;
            l.precio = x.precio;
            l.importe = m.importe;
            l.descuento = m.descuento;
            l.subtotal = m.subtotal;
            l.iva = m.iva;
            l.ieps = m.ieps;
            l.retIVA = m.retIVA;
            l.retISR = m.retISR;
            l.total = m.total;
            // A negative drawn rate marks an exempt line: it is stored as rate 0 with the exempt
            // flag and no IVA account. A drawn rate of 0 also gives 0, but the line is not exempt
            // and keeps its IVA account.
            l.porcIVA = Currency(std::max(x.porcIVA, 0));
            l.porcIEPS = x.porcIEPS;
            l.exenta = x.porcIVA < 0;
            if (m.retIVA > Currency() || m.retISR > Currency()) l.retenciones = {true, x.porcRetIVA, x.porcRetISR};
            l.idCuentaPartida = idCuenta;
            l.idCuentaIVA = l.exenta ? 0 : iva16;
            l.redaccion = QStringLiteral("Servicio de consultoría");
            l.numPartida = int(j + 1);
            lineas.push_back(l);
        }
        const documents::FacturacionGuardada g = documents::guardaFactura(c, lineas);
        // The text is put together only when an assertion fails, and it describes the current
        // round because the lambda captures by reference.
        const auto caso = [&] {
            return "semilla " + std::to_string(semilla) + ", vuelta " + std::to_string(i) + "\n  " + ventas::fila(k);
        };
        ASSERT_GT(g.idFactura, 0) << g.mensaje.toStdString() << "\n" << caso();
        const Currency cargos = movido(g.idFactura, "Cargo"), abonos = movido(g.idFactura, "Abono");
        ASSERT_EQ(cargos, abonos) << caso();
        // An invoice without any movement would balance at zero, so the charges must also be
        // positive.
        ASSERT_GT(cargos, Currency()) << caso();
        ASSERT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE iddocumento = :v AND documento = "
                                     "'Fac' AND importe % 100 <> 0"),
                      g.idFactura),
                  0)
            << caso();
        // In pesos the header must store zero; in dollars, exactly what the entry charged to the
        // fluctuation account.
        ASSERT_EQ(Currency::fromRaw(
                      uno(QStringLiteral("SELECT fluctuacion FROM facturas WHERE idfactura = :v"), g.idFactura)),
                  k.tipoCambio.isZero() ? Currency() : movido(g.idFactura, "Cargo", fluctuacion))
            << caso();
        ++guardadas;
    }
    // Hardly a drawn document totals zero or less.
    EXPECT_GE(guardadas * 10, vueltas * 9);
}

}  // namespace
}  // namespace qv::test
