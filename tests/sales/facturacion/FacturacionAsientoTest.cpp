// The entry a printed invoice's save posts (the windows' and the workbook
// import's) is built from the header and lines the save has in hand; the
// entry of the same invoice built from its stored rows is the same, column
// for column.
#include "tests/sales/facturacion/FacturacionFixture.h"

#include "documents/AsientoVenta.h"
#include "documents/DocumentoVenta.h"
#include "documents/GuardadoFacturacion.h"
#include "platform/db/Transaction.h"
#include "tests/support/FilasContables.h"

namespace qv::test {
namespace {

QStringList filasMovimiento(db::Connection &c, int numMovimiento) { return filasDelMovimiento(c, numMovimiento); }

struct LineaCaso {
    const char *importe = "0", *descuento = "0", *subtotal = "0", *iva = "0", *ieps = "0", *retIVA = "0",
               *retISR = "0", *total = "0";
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
    for (const int c : {fluctuacion, iva16, ieps, retIVA, retISR}) ASSERT_GT(c, 0);
    const auto [pesos, dolares, cuentaCliente, rfc] = datosCliente(c2);
    ASSERT_GT(rfc, 0);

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
    qint64 numero = 900;
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        sales::CabeceraFacturacion c;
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
        if (k.importada) {
            c.importada = true;
            c.uuid = QStringLiteral("6F1B2C3D-0000-4000-8000-0000000000%1").arg(numero % 100, 2, 10, QLatin1Char('0'));
        }
        std::vector<sales::LineaFacturacion> lineas;
        int partida = 0;
        for (const LineaCaso &x : k.lineas) {
            sales::LineaFacturacion l;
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
            if (l.retIVA > Currency() || l.retISR > Currency()) l.retenciones = {true, Currency::fromString(QStringLiteral("10.6667")), Currency(10)};
            l.idCuentaPartida = idCuenta;
            l.idCuentaIVA = x.exenta ? 0 : iva16;
            l.redaccion = QStringLiteral("Servicio de consultoría");
            l.numPartida = ++partida;
            lineas.push_back(l);
        }
        const sales::FacturacionGuardada g = sales::guardaFacturacion(c, lineas);
        ASSERT_GT(g.idFactura, 0) << g.mensaje.toStdString();
        db::Connection &cn = func->Conexion();
        const QStringList guardadas = filasMovimiento(cn, g.numMovimiento);
        EXPECT_GE(guardadas.size(), 3);

        db::Transaction nivel(cn);
        QString error;
        const std::optional<sales::DocumentoVenta> d = sales::leeFacturaGuardada(cn, g.idFactura, {}, &error);
        ASSERT_TRUE(d) << error.toStdString();
        const int cliente = k.enDolares ? func->BuscaOAltaSubCtaCliente(c2, clientesDolares) : cuentaCliente;
        const sales::AsientoVenta a = sales::asientoVenta(*d, {cliente, fluctuacion, ieps, retIVA, retISR, 0});
        ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
        const int otro = func->SiguienteNumMovimiento();
        const sales::PolizaVenta p{1,
                                   otro,
                                   g.idFactura,
                                   QStringLiteral("Fac"),
                                   QStringLiteral("CDO"),
                                   int(g.numero),
                                   d->fecha,
                                   g.idRFC,
                                   QStringLiteral("Factura: ") + QString::number(g.numero)};
        QString mensaje;
        ASSERT_TRUE(sales::posteaAsientoVenta(*func, p, a, mensaje)) << mensaje.toStdString();
        EXPECT_EQ(filasMovimiento(cn, otro), guardadas);
        nivel.rollback();
    }
}

}  // namespace
}  // namespace qv::test
