// The paper waybill's save as one unit of work on the demo firm: remission,
// freight record, packages and one line per charge, read back through the
// queries its printout uses; refusals leave nothing written.
#include "freight/GuardadoCartaPorte.h"
#include "tests/freight/GuiaGuardadaFixture.h"

namespace {

using namespace qv::freight;
using qv::Currency;

// Builds one paper waybill in memory and saves it, changed or not, through guardaCartaPorte. Each
// test counts the rows of the four tables before and after, so a save has to add exactly its own
// and a refusal none.
class GuardadoCartaPorte : public qv::test::GuiaGuardadaTest {
protected:
    // The order of the tables is the order of the result: the test of a good save adds 1, 2, 1 and
    // 2 to it by position.
    QList<qint64> cuentaFilas() {
        QList<qint64> r;
        for (const char *t : {"remisiones", "remisiones detalles", "transportes", "transportes detalles"})
            r << uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromLatin1(t)));
        return r;
    }
    // Freight 1,000 less 100 of discount and 50 of other charges, paid by a
    // legal person; two packages and a blank row.
    CartaPorteNoFiscal cartaPorte() {
        CartaPorteNoFiscal cp;
        Tfunc::DocumentoVenta &d = cp.remision;
        const int cliente = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE numcliente = 301")));
        d.idEmpresa = 1;
        d.idSucursal = 1;
        d.idCliente = cliente;
        d.idMoneda = int(uno(QStringLiteral("SELECT idmoneda FROM clientes WHERE idcliente = :c"), {{"c", cliente}}));
        d.tipoPago = QStringLiteral("CRÉDITO");
        d.prefijo = QStringLiteral("CPN");
        d.fecha = QDateTime(QDate(2024, 6, 3), QTime(10, 0));
        d.condPago = QStringLiteral("30 días");
        d.lugarExp = QStringLiteral("Monterrey, Nuevo León");
        // shown only proposes the number, it does not take it. Until a save takes it, the number
        // is free; a second save of the same waybill then finds it used, which both tests rely on.
        d.numero = int(qv::db::Numbering::shown(business(), QStringLiteral("remisiones"), QStringLiteral("numremision"),
                                                ambitoRemision(1, d.prefijo)));
        cp.folioInicial = 1;
        cp.folioFinal = 500;
        // The totals come from 1000 - 100 + 50 = 950 of subtotal: IVA at 16 % is 152, the
        // retention of 4 % falls on the net freight of 900 and is 36, and the total to pay is 950
        // + 152 - 36 = 1066.
        CargosGuia g;
        g.Flete = Currency(1000);
        g.CargoOtros = Currency(50);
        DatosTotalesGuia dt;
        dt.ImporteDescuento = Currency(100);
        dt.PorcentajeIVAAnual = Currency(16);
        dt.ClienteMoral = true;
        dt.IVASobreSubtotal = true;
        cp.totales = CalculoGuia::CalculaTotales(g, dt);
        cp.flete.idRemitente = cp.flete.idDestinatario = cliente;
        cp.flete.idOrigen = int(uno(QStringLiteral("SELECT MIN(idciudad) FROM ciudades WHERE idempresa = 1")));
        cp.flete.idDestino = int(uno(QStringLiteral("SELECT MAX(idciudad) FROM ciudades WHERE idempresa = 1")));
        cp.flete.idTipoCobro = int(uno(QStringLiteral("SELECT MIN(idtipocobro) FROM \"tipos cobro\"")));
        cp.flete.flete = g.Flete;
        cp.flete.otros = g.CargoOtros;
        // The middle row has a weight of 5 but no number, class or description, and is not saved.
        // The last has a description and no number or class, and is saved: a row counts as a
        // package without those two.
        cp.bultos = {{QStringLiteral("1"), QStringLiteral("CG"), QStringLiteral("Tarimas"), Currency(120), Currency(2),
                      Currency(130)},
                     {{}, {}, {}, Currency(5), {}, {}},
                     {{}, {}, QStringLiteral("Rollos"), Currency(80), Currency(1), Currency(90)}};
        return cp;
    }
};

TEST_F(GuardadoCartaPorte, SavedAndReadBackThroughItsQueries) {
    const CartaPorteNoFiscal cp = cartaPorte();
    const QList<qint64> antes = cuentaFilas();
    const CartaPorteGuardada r = guardaCartaPorte(cp);
    ASSERT_GT(r.idRemision, 0) << r.error.toStdString();
    EXPECT_EQ(r.numRemision, cp.remision.numero);
    EXPECT_EQ(cuentaFilas(), (QList<qint64>{antes[0] + 1, antes[1] + 2, antes[2] + 1, antes[3] + 2}));

    qv::db::Query &rem = qry->TransportesRem;
    // The query is shared through qry, so it is closed before its parameter is bound again, and
    // closed once read, leaving it ready for whoever uses it next.
    rem.close();
    rem.bind(QStringLiteral("pIDRemision"), r.idRemision);
    rem.open();
    ASSERT_FALSE(rem.eof());
    EXPECT_EQ(rem.field(QStringLiteral("idtransporte")).asInteger(), r.idTransporte);
    EXPECT_EQ(rem.field(QStringLiteral("prefijo")).asString(), QStringLiteral("CPN"));
    EXPECT_EQ(rem.field(QStringLiteral("subtotal")).asCurrency(), Currency(950));
    EXPECT_EQ(rem.field(QStringLiteral("iva")).asCurrency(), Currency(152));
    EXPECT_EQ(rem.field(QStringLiteral("retiva")).asCurrency(), Currency(36));
    EXPECT_EQ(rem.field(QStringLiteral("totalpagar")).asCurrency(), Currency(1066));
    EXPECT_EQ(rem.field(QStringLiteral("flete")).asCurrency(), Currency(1000));
    EXPECT_EQ(rem.field(QStringLiteral("otros")).asCurrency(), Currency(50));
    rem.close();

    qv::db::Query &det = qry->TransportesDet;
    det.close();
    det.bind(QStringLiteral("pIDTransporte"), r.idTransporte);
    det.open();
    QStringList bultos;
    for (; !det.eof(); det.next())
        bultos << det.field(QStringLiteral("descripcion")).asString() + QLatin1Char('/') +
                      det.field(QStringLiteral("peso")).asCurrency().toString(2);
    det.close();
    EXPECT_EQ(bultos.join(QLatin1Char(' ')).toStdString(), "Tarimas/120.00 Rollos/80.00");

    // One line per charge: the freight net of the discount carries it and
    // the retention; the lines' IVA adds up to the remission's.
    qv::db::Query l(business(), QStringLiteral("SELECT descripcion, subtotal, importedescto, iva, retiva, totalpagar, "
                                               "unimedproducto FROM \"remisiones detalles\" WHERE idremision = :r "
                                               "ORDER BY idremisiondetalle"));
    l.bind(QStringLiteral("r"), r.idRemision);
    l.open();
    QStringList lineas;
    for (; !l.eof(); l.next()) {
        QStringList f;
        f << l.field(QStringLiteral("descripcion")).asString();
        for (const char *c : {"subtotal", "importedescto", "iva", "retiva", "totalpagar"})
            f << l.field(QString::fromLatin1(c)).asCurrency().toString(2);
        f << l.field(QStringLiteral("unimedproducto")).asString();
        lineas << f.join(QLatin1Char('|'));
    }
    ASSERT_EQ(lineas.size(), 2) << lineas.join(QLatin1Char('\n')).toStdString();
    // Subtotals are net of the discount: 900 with IVA of 144 less 36 retained gives 1008, and the
    // other charges give 50 + 8 = 58. The two lines add up to the 1066 of the remission. Each
    // prefix ends with a bar, so the last amount cannot match a longer one.
    EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("Flete|900.00|100.00|144.00|36.00|1008.00|")))
        << lineas[0].toStdString();
    EXPECT_TRUE(lineas[0].endsWith(QStringLiteral("No aplica"))) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("Otros|50.00|0.00|8.00|0.00|58.00|"))) << lineas[1].toStdString();
    // uno gives the stored integer, so the sum is compared with Currency's raw value; the match is
    // exact, with no rounding between lines and header.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(iva) FROM \"remisiones detalles\" WHERE idremision = :r"),
                  {{"r", r.idRemision}}),
              Currency(152).raw());
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(retiva) FROM \"remisiones detalles\" WHERE idremision = :r"),
                  {{"r", r.idRemision}}),
              Currency(36).raw());

    // The number the window proposed, taken meanwhile, moves to the next.
    const CartaPorteGuardada otra = guardaCartaPorte(cp);
    ASSERT_GT(otra.idRemision, 0) << otra.error.toStdString();
    EXPECT_EQ(otra.numRemision, cp.remision.numero + 1);
}

// One refusal: a name for the trace, the change that spoils a good waybill, and a piece of the
// message expected, which is looked for inside the error and not compared whole.
struct Rechazo {
    const char *nombre;
    std::function<void(CartaPorteNoFiscal &)> cambia;
    const char *mensaje;
};

TEST_F(GuardadoCartaPorte, RefusalsWriteNothing) {
    const CartaPorteNoFiscal base = cartaPorte();
    // Saved once so that its number is in use; the last two cases depend on it.
    ASSERT_GT(guardaCartaPorte(base).idRemision, 0);
    // With the number n already used and a range of 1 to 500: 0 and 501 fall outside, and so does
    // n when the range starts at n + 10. Typed by hand, n is refused and not moved. Proposed, it
    // moves to n + 1, which is past a range that ends at n.
    const Rechazo casos[] = {
        {"no number", [](CartaPorteNoFiscal &c) { c.remision.numero = 0; }, "rango autorizados"},
        {"above the range", [](CartaPorteNoFiscal &c) { c.remision.numero = 501; }, "rango autorizados"},
        {"below the range",
         [](CartaPorteNoFiscal &c) {
             c.folioInicial = c.remision.numero + 10;
             c.folioFinal = c.folioInicial + 5;
         },
         "rango autorizados"},
        {"typed number already used", [](CartaPorteNoFiscal &c) { c.numeroTecleado = true; },
         "Ya existe ese número de remisión de clientes"},
        {"proposed number moves past the range", [](CartaPorteNoFiscal &c) { c.folioFinal = c.remision.numero; },
         "rango autorizados"},
    };
    for (const Rechazo &k : casos) {
        SCOPED_TRACE(k.nombre);
        CartaPorteNoFiscal cp = base;
        k.cambia(cp);
        const QList<qint64> antes = cuentaFilas();
        const CartaPorteGuardada r = guardaCartaPorte(cp);
        EXPECT_EQ(r.idRemision, 0);
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(k.mensaje))) << r.error.toStdString();
        EXPECT_EQ(cuentaFilas(), antes);
    }
}

}  // namespace
