// The fuel-station side of the express sales register on the demo firm: the
// lines of the three fuels (the IEPS split out of the price by the litre)
// against hand figures, an invoice of three lines saved with its lines and
// one balanced entry, and the refusals that write nothing.
#include "data/Tfunc.h"
#include "platform/db/ProcedureRegistry.h"
#include "sales/express/CombustibleExpress.h"
#include "sales/express/GuardadoVentaExpress.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/sales/express/CombustiblesPrueba.h"

using namespace qv;

namespace {

Currency c(const char *texto) {
    return Currency::fromString(QString::fromLatin1(texto));
}

// Each line worked by hand: subtotal = (price - IEPS per litre) x litres at
// cents, IEPS = litres x IEPS per litre at cents, IVA on the subtotal with
// the IEPS (LIVA art. 18), the IVA withheld on that value too, the ISR
// withheld on the subtotal.
TEST(CalculoCombustible, LineasContraCifrasAMano) {
    struct Caso {
        const char *nombre, *precio, *litros, *factor, *porcIVA;
        const char *porcRetIVA;
        const char *porcRetISR;
        const char *subtotal, *ieps, *iva, *retIVA, *retISR, *total;
    } casos[] = {
        // 4.50 x 10 = 45.00; 15.50 x 10 = 155.00; 16 % of 200.00.
        {"diez litros a 20.00", "20", "10", "4.5", "16", "0", "0", "155.00", "45.00", "32.00", "0", "0", "232.00"},
        // 17.5445 x 40 = 701.78; 6.4555 x 40 = 258.22; 16 % of 960.00.
        {"Magna", "24.00", "40", "6.4555", "16", "0", "0", "701.78", "258.22", "153.60", "0", "0", "1113.60"},
        // 21.0487 x 30 = 631.461; 5.4513 x 30 = 163.539; 16 % of 795.00.
        {"Premium", "26.50", "30", "5.4513", "16", "0", "0", "631.46", "163.54", "127.20", "0", "0", "922.20"},
        // 18.7054 x 100 = 1,870.54; 7.0946 x 100 = 709.46; 16 % of 2,580.00.
        {"Diesel", "25.80", "100", "7.0946", "16", "0", "0", "1870.54", "709.46", "412.80", "0", "0", "2992.80"},
        // A price under the IEPS: no subtotal, the IEPS all the same.
        {"precio bajo el IEPS", "4.00", "10", "4.5", "16", "0", "0", "0", "45.00", "7.20", "0", "0", "52.20"},
        // Without IVA.
        {"Diesel sin IVA", "25.80", "10", "7.0946", "0", "0", "0", "187.05", "70.95", "0", "0", "0", "258.00"},
        // No fuel: scrap to a legal person withholds all of its IVA.
        {"chatarra", "1000", "1", "0", "16", "16", "0", "1000.00", "0", "160.00", "160.00", "0", "1000.00"},
        // Rent of a natural person: two thirds of the IVA and 10 % of ISR.
        {"arrendamiento", "1000", "1", "0", "16", "10.6666667", "10", "1000.00", "0", "160.00", "106.67", "100.00",
         "953.33"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        const documents::ImportesLinea r =
            sales::importesLineaCombustible(c(k.precio), c(k.litros), c(k.factor), c(k.porcIVA),
                                            qv::Rate::fromString(QString::fromLatin1(k.porcRetIVA)), c(k.porcRetISR));
        EXPECT_EQ(r.subtotal, c(k.subtotal));
        EXPECT_EQ(r.ieps, c(k.ieps));
        EXPECT_EQ(r.iva, c(k.iva));
        EXPECT_EQ(r.retIVA, c(k.retIVA));
        EXPECT_EQ(r.retISR, c(k.retISR));
        EXPECT_EQ(r.total, c(k.total));
        EXPECT_EQ(r.total, r.subtotal + r.ieps + r.iva - r.retIVA - r.retISR);
    }
    // The fuel by the income's fixed name, its IEPS from the month.
    sales::MesCombustible mes;
    mes.tasaIEPS[0] = c("6.4555");
    EXPECT_EQ(sales::combustibleDe(QStringLiteral(" gasolina magna ")), sales::Combustible::Magna);
    EXPECT_EQ(sales::combustibleDe(QStringLiteral("Diesel")), sales::Combustible::Diesel);
    EXPECT_EQ(sales::combustibleDe(QStringLiteral("Chatarra")), sales::Combustible::Ninguno);
    EXPECT_EQ(mes.factorIEPS(sales::Combustible::Magna), c("6.4555"));
    EXPECT_EQ(mes.factorIEPS(sales::Combustible::Premium), Currency());  // not captured
    // A line typed by hand keeps its amounts; only the total follows them.
    sales::LineaCombustible l;
    l.nomFijo = QStringLiteral("GASOLINA MAGNA");
    l.manual = true;
    l.importes.subtotal = c("100");
    l.importes.ieps = c("30");
    l.importes.iva = c("20.80");
    l.calcula(mes);
    EXPECT_EQ(l.importes.total, c("150.80"));
    EXPECT_EQ(l.factorIEPS, c("6.4555"));
}

class VentasCombustible : public test::RegistroCombustibleTest {
public:
    // Magna 40 L at 24.00, Premium 30 L at 26.50, Diesel 100 L at 25.80.
    sales::FacturaCombustible factura(qint64 numero) {
        sales::FacturaCombustible f;
        f.numFactura = numero;
        f.dia = 14;
        f.idCliente = idCliente;
        f.idRFC = idRFC;
        const sales::MesCombustible m = sales::cargaMesCombustible(*func, 2026, mes.mes);
        const char *lineas[][4] = {{"Gasolina Magna", "GASOLINA MAGNA", "24.00", "40"},
                                   {"Gasolina Premium", "GASOLINA PREMIUM", "26.50", "30"},
                                   {"Diesel", "Diesel", "25.80", "100"}};
        for (int i = 0; i < 3; ++i) {
            sales::LineaCombustible l;
            l.idCuentaIngreso = cuentas.value(i);
            l.idCtaIVA = idIVA16;
            l.nomIngreso = QString::fromLatin1(lineas[i][0]);
            l.nomFijo = QString::fromLatin1(lineas[i][1]);
            l.porcIVA = Currency(16);
            l.precioConIEPS = c(lineas[i][2]);
            l.cantidad = c(lineas[i][3]);
            l.calcula(m);
            f.lineas << l;
        }
        return f;
    }
    qint64 escritas() {
        return uno(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM facturas WHERE tipofactura = 'Cliente') + (SELECT "
                           "COUNT(*) FROM \"facturas detalles\") + (SELECT COUNT(*) FROM contabilidad)"));
    }

};

// Three fuels on one invoice: the header with the invoice's IEPS, a line per
// fuel with its product, litres and IEPS per litre, and one entry under one
// movement number whose charges equal its credits, the IEPS credited whole.
TEST_F(VentasCombustible, FacturaDeTresCombustiblesConUnAsientoQueCuadra) {
    sales::FacturaCombustible f = factura(9101);
    const documents::ImportesLinea t = f.totales();
    EXPECT_EQ(t.subtotal, c("3203.78"));
    EXPECT_EQ(t.ieps, c("1131.22"));
    EXPECT_EQ(t.iva, c("693.60"));
    EXPECT_EQ(t.total, c("5028.60"));
    sales::GuardadoVentaExpress g(mes);
    ASSERT_TRUE(g.GuardaCombustible(f)) << g.Mensaje.toStdString();
    ASSERT_GT(f.idFactura, 0);
    db::Query h(firm(), QStringLiteral("SELECT numfactura, subtotal, ieps, iva, totalpagar, clasificacionfac, "
                                       "estadoregistro FROM facturas WHERE idfactura = :f"));
    h.bind(QStringLiteral("f"), f.idFactura);
    h.open();
    ASSERT_FALSE(h.eof());
    EXPECT_EQ(h.field(QStringLiteral("numfactura")).asInt64(), 9101);
    EXPECT_EQ(h.field(QStringLiteral("subtotal")).asCurrency(), c("3203.78"));
    EXPECT_EQ(h.field(QStringLiteral("ieps")).asCurrency(), c("1131.22"));
    EXPECT_EQ(h.field(QStringLiteral("iva")).asCurrency(), c("693.60"));
    EXPECT_EQ(h.field(QStringLiteral("totalpagar")).asCurrency(), c("5028.60"));
    EXPECT_EQ(h.field(QStringLiteral("clasificacionfac")).asString(), QStringLiteral("Bienes"));
    EXPECT_EQ(h.field(QStringLiteral("estadoregistro")).asString(), QStringLiteral("Pendiente de pago"));
    db::Query d(firm(), QStringLiteral("SELECT cantidad, ieps, porcentajeieps, idproducto, totalpagar FROM "
                                       "\"facturas detalles\" WHERE idfactura = :f ORDER BY idfacturadetalle"));
    d.bind(QStringLiteral("f"), f.idFactura);
    const char *esperadas[][4] = {{"40", "258.22", "6.4555", "1113.60"},
                                  {"30", "163.54", "5.4513", "922.20"},
                                  {"100", "709.46", "7.0946", "2992.80"}};
    int n = 0;
    for (d.open(); !d.eof(); d.next(), ++n) {
        ASSERT_LT(n, 3);
        SCOPED_TRACE(n);
        EXPECT_EQ(d.field(QStringLiteral("cantidad")).asCurrency(), c(esperadas[n][0]));
        EXPECT_EQ(d.field(QStringLiteral("ieps")).asCurrency(), c(esperadas[n][1]));
        EXPECT_EQ(d.field(QStringLiteral("porcentajeieps")).asCurrency(), c(esperadas[n][2]));
        EXPECT_EQ(d.field(QStringLiteral("totalpagar")).asCurrency(), c(esperadas[n][3]));
        EXPECT_GT(d.field(QStringLiteral("idproducto")).asInteger(), 0);
    }
    EXPECT_EQ(n, 3);
    const QString deFactura =
        QStringLiteral(" FROM contabilidad WHERE documento = 'Fac' AND iddocumento = %1 ").arg(f.idFactura);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento)") + deFactura), 1);
    db::Query s(firm(), QStringLiteral("SELECT tipomovimiento, SUM(importe) AS suma") + deFactura +
                            QStringLiteral("GROUP BY tipomovimiento ORDER BY tipomovimiento"));
    s.open();
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.field(QStringLiteral("tipomovimiento")).asString(), QStringLiteral("Abono"));
    EXPECT_EQ(s.field(QStringLiteral("suma")).asCurrency(), c("5028.60"));
    s.next();
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.field(QStringLiteral("tipomovimiento")).asString(), QStringLiteral("Cargo"));
    EXPECT_EQ(s.field(QStringLiteral("suma")).asCurrency(), c("5028.60"));
    db::Query i(firm(), QStringLiteral("SELECT SUM(importe) AS suma") + deFactura +
                            QStringLiteral("AND tipomovimiento = 'Abono' AND idcuentacontable = :c"));
    i.bind(QStringLiteral("c"), mes.idCtaIEPS);
    i.open();
    EXPECT_EQ(i.field(QStringLiteral("suma")).asCurrency(), c("1131.22"));
    for (db::Query *q : {&h, &d, &s, &i}) q->close();
    // Deleted with its lines and entry.
    ASSERT_TRUE(g.Elimina(f.idFactura)) << g.Mensaje.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*)") + deFactura), 0);
    // Deleting it again deletes nothing, and is no success.
    EXPECT_FALSE(g.Elimina(f.idFactura));
    EXPECT_EQ(g.Mensaje, QStringLiteral("No se eliminó la factura: ya no está registrada. "));
}

// What keeps an invoice off the books, each with its reason, and nothing
// of it written; a posting refused halfway leaves nothing either.
TEST_F(VentasCombustible, RechazosNoEscribenNada) {
    struct Caso {
        const char *nombre;
        std::function<void(sales::FacturaCombustible &)> cambia;
        const char *mensaje;
    } casos[] = {
        {"combustible sin el precio del mes",
         [this](sales::FacturaCombustible &) {
             sqlFirm(QStringLiteral("DELETE FROM \"productos cuentas precios\" WHERE idproductocuenta IN (SELECT "
                                    "idproductocuenta FROM \"productos cuentas\" WHERE idcuentacontable = %1)")
                         .arg(cuentas.value(2)));
         },
         "No está capturado el precio del Diesel para este mes. Fila: 3. "},
        {"mes sin factor de IEPS",
         [this](sales::FacturaCombustible &) {
             sqlFirm(
                 QStringLiteral("DELETE FROM \"porcentajes tasas\" WHERE ejercicio = 2026 AND mes = 7 AND "
                                "tipoporcentaje = 'IEPS Premium'"));
         },
         "No está capturado el factor de IEPS de la gasolina Premium para este mes. Fila: 2. "},
        {"día fuera del mes", [](sales::FacturaCombustible &f) { f.dia = 32; }, "Capture un número válido del día. "},
        {"total que no cuadra", [](sales::FacturaCombustible &f) { f.lineas[1].importes.total += Currency(1); },
         "Algunas operaciones no concuerdan: Fila: 2. "},
        {"sin cliente", [](sales::FacturaCombustible &f) { f.idCliente = 0; }, "Seleccione correctamente al cliente. "},
        {"sin RFC", [](sales::FacturaCombustible &f) { f.idRFC = 0; }, "Seleccione el rfc correctamente. Fila: 1. "},
        {"cancelada con importes", [](sales::FacturaCombustible &f) { f.cancelada = true; },
         "Las facturas canceladas se guardan en cero"},
        {"sin número", [](sales::FacturaCombustible &f) { f.numFactura = 0; }, "Capture el número de factura. "},
    };
    qint64 numero = 9200;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        sales::FacturaCombustible f = factura(++numero);
        k.cambia(f);
        const qint64 antes = escritas();
        sales::GuardadoVentaExpress g(mes);
        EXPECT_FALSE(g.GuardaCombustible(f));
        EXPECT_TRUE(g.Mensaje.contains(QString::fromUtf8(k.mensaje))) << g.Mensaje.toStdString();
        EXPECT_EQ(f.idFactura, 0);
        EXPECT_EQ(escritas(), antes);
    }
    // The entry refused by the ledger: the header and lines go with it.
    sqlFirm(
        QStringLiteral("INSERT INTO \"porcentajes tasas\" (fecha, ejercicio, mes, tipoporcentaje, porcentaje, "
                       "usuario) VALUES ('2026-07-01', 2026, 7, 'IEPS Premium', 54513, 'ADMIN')"));
    sqlFirm(QStringLiteral("INSERT INTO \"productos cuentas precios\" (idproductocuenta, precio, fecha, usuario) "
                           "SELECT idproductocuenta, 258000, '2026-07-01', 'admin' FROM \"productos cuentas\" WHERE "
                           "idcuentacontable = %1")
                .arg(cuentas.value(2)));
    sales::FacturaCombustible f = factura(9300);
    const qint64 antes = escritas();
    {
        db::ScopedProcedureHook gancho([](const db::ProcedureInfo &info, db::Connection &) -> std::optional<int> {
            if (db::normaliseProcedureName(info.name).contains(QStringLiteral("contabilidadpartidas"),
                                                               Qt::CaseInsensitive))
                return -404;
            return std::nullopt;
        });
        sales::GuardadoVentaExpress g(mes);
        EXPECT_FALSE(g.GuardaCombustible(f));
        EXPECT_FALSE(g.Mensaje.isEmpty());
    }
    EXPECT_EQ(f.idFactura, 0);
    EXPECT_EQ(escritas(), antes);
    // Then saved as it is.
    sales::GuardadoVentaExpress g(mes);
    EXPECT_TRUE(g.GuardaCombustible(f)) << g.Mensaje.toStdString();
    EXPECT_EQ(escritas(), antes + 1 + 3 + 10);  // the customer's cargo and three abonos per line
}

}  // namespace
