// The cash-flow income statement over the cash-basis year: its lines in
// display order on each dating basis, the expense lines equal to the
// payments of each ledger account.
#include "tests/taxes/IVAFixture.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Runs the income statement procedure against the cash-basis year that the base fixture seeds, and
// compares the rows as flat text. SetUp loads the year, then each test calls estado() with one
// dating basis and gets one string per row. The first test fixes the whole list and its order by
// bank statement. The second looks lines up by name on the cheque basis, then sets three expense
// lines against a sum taken straight from the invoice tables.
class EdoResultadosFlujoProc : public IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the year would still be loaded.
        if (IsSkipped()) return;
        anioIVA();
    }
    // Each line as "T|posición|nombre|mes:importe ... acumulado" (T a heading
    // or total, L an account), the months without amount left out.
    QStringList estado(bool edoCta) {
        db::StoredProc sp(business(), QStringLiteral("stpGenerarEdoCta;1"));
        sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pIDSucursal"), 1);
        // The month does not cut the result: with pMes at 1 the expected rows still carry February
        // and March.
        sp.setParam(QStringLiteral("pEjercicio"), 2025).setParam(QStringLiteral("pMes"), 1);
        sp.setParam(QStringLiteral("pEsEdoCta"), edoCta).setParam(QStringLiteral("pDecimales"), 2);
        sp.execute();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; the rows are still read after a mismatch.
        EXPECT_EQ(sp.returnValue(), 1);
        // Column names of the result, in calendar order: index m is month m + 1.
        static const char *const meses[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                            "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
        QStringList lineas;
        for (sp.rows().first(); !sp.eof(); sp.next()) {
            QString l = QStringLiteral("%1|%2|%3|")
                            .arg(QChar(sp.field(QStringLiteral("estitulo")).asBoolean() ? u'T' : u'L'))
                            .arg(sp.field(QStringLiteral("posicion")).asInteger())
                            .arg(sp.field(QStringLiteral("nomcuentacontable")).asString());
            for (int m = 0; m < 12; ++m) {
                const Currency v = sp.field(QString::fromLatin1(meses[m])).asCurrency();
                // Tested against zero, not for being positive, so a loss stays in the text, as in
                // "3:-5500.00".
                if (v != Currency()) l += QStringLiteral("%1:%2 ").arg(m + 1).arg(v.toString(2));
            }
            // Taken from the procedure, not added up here, and written even when zero. It is thus
            // the last space-separated piece of each line, which the account check below relies
            // on.
            l += sp.field(QStringLiteral("acumulado")).asCurrency().toString(2);
            lineas << l;
        }
        return lineas;
    }
};

TEST_F(EdoResultadosFlujoProc, LasLineasEnOrdenPorEstadoDeCuenta) {
    // The figures tie together: 1500.00 of costs and 9000.00 of expenses give 10500.00, and
    // 20000.00 less that leaves 9500.00.
    const QStringList esperado = {
        "T|401|VENTAS|0.00",
        "L|1|Colegiaturas|2:20000.00 20000.00",
        "T|0|TOTAL DE INGRESOS BRUTOS|2:20000.00 20000.00",
        "T|0|TOTAL DE GANANCIA CAMBIARIA|0.00",
        "T|0|TOTAL DE DESCTOS Y DEV. S/VENTAS|0.00",
        "T|0|TOTAL DE INGRESOS NETOS|2:20000.00 20000.00",
        "T|501|COSTOS DE VENTA|0.00",
        "L|1|Libros y uniformes|3:1500.00 1500.00",
        "T|0|TOTAL DE COSTOS DE VENTAS PAGADOS|3:1500.00 1500.00",
        "T|0|TOTAL DE DESCTOS Y DEV S./COMPRAS|0.00",
        "T|0|TOTAL DE COMPRAS EXTRANJERAS PAGADAS|0.00",
        "T|0|TOTAL DE DESCTOS Y DEV. S/COMPRAS EXTRANJERAS|0.00",
        "T|0|TOTAL DE COSTOS NETOS|3:1500.00 1500.00",
        "T|0|TOTAL DE COSTOS OPERATIVOS SIMPL. PAG.|0.00",
        "T|0|TOTAL DE ANTICIPOS A PROVEEDORES|0.00",
        "T|0|TOTAL DE SUELDOS Y SALARIOS GRAV PAGADOS|0.00",
        "T|0|TOTAL DE SEGURO SOCIAL Y RCV PAGADO|0.00",
        "T|0|TOTAL DE PERDIDA CAMBIARIA|0.00",
        "T|601|GASTOS ADMINISTRATIVOS|0.00",
        "L|1|Honorarios externos personas físicas|2:5000.00 5000.00",
        "L|9|Teléfono e internet|3:4000.00 4000.00",
        "T|0|TOTAL DE GASTOS ADMINISTRATIVOS PAGADOS|2:5000.00 3:4000.00 9000.00",
        "T|0|GRAN TOTAL DE GASTOS Y COSTOS PAGADOS|2:5000.00 3:5500.00 10500.00",
        "T|0|TOTAL DE GASTOS FINANCIEROS PAGADOS|0.00",
        "T|0|TOTAL DE OTROS GASTOS PAGADOS|0.00",
        "T|0|TOTAL DE GASTOS NO DEDUCIBLES PAGADOS|0.00",
        "T|0|UTILIDAD FISCAL PARA IETU POR MES|2:15000.00 3:-5500.00 9500.00",
        "T|0|UTILIDAD FISCAL POR FLUJO|2:15000.00 3:-5500.00 9500.00",
    };
    EXPECT_EQ(estado(true), esperado);
}

// By the cheque issued the same payments fall in the months of their
// cheques (the post-dated one in February) and the collections in those of
// their registration.
TEST_F(EdoResultadosFlujoProc, LosGastosPorChequeGiradoSonLosPagosDeCadaCuenta) {
    const QStringList lineas = estado(false);
    // Gives everything after the third bar, months and total, for the first line with that exact
    // name. A missing name gives a text that equals no amount, so the comparison fails and shows
    // it.
    const auto linea = [&lineas](const char *nombre) {
        for (const QString &l : lineas)
            if (l.section(u'|', 2, 2) == QString::fromUtf8(nombre)) return l.section(u'|', 3);
        return QStringLiteral("(no está)");
    };
    // Only the months differ from the statement basis: January is 17000.00 - 5000.00 = 12000.00,
    // and the year still ends at 9500.00.
    const std::pair<const char *, const char *> casos[] = {
        {"Colegiaturas", "1:17000.00 2:3000.00 20000.00"},
        {"Honorarios externos personas físicas", "1:5000.00 5000.00"},
        {"Libros y uniformes", "2:1500.00 1500.00"},
        {"Teléfono e internet", "3:4000.00 4000.00"},
        {"TOTAL DE GASTOS ADMINISTRATIVOS PAGADOS", "1:5000.00 3:4000.00 9000.00"},
        {"GRAN TOTAL DE GASTOS Y COSTOS PAGADOS", "1:5000.00 2:1500.00 3:4000.00 10500.00"},
        {"UTILIDAD FISCAL POR FLUJO", "1:12000.00 2:1500.00 3:-4000.00 9500.00"},
    };
    for (const auto &[nombre, esperado] : casos) EXPECT_EQ(linea(nombre), QString::fromUtf8(esperado)) << nombre;
    // The expense lines equal the payments of their accounts, read apart.
    for (const char *numero : {"601.1", "601.9", "501.1"}) {
        // Each payment counts for its share of the line's subtotal, leaving tax out: 1540.00 paid
        // of a 3080.00 invoice takes 1500.00 from a 3000.00 line. No date filter applies, so it
        // matches only while the fixture holds a single year.
        const qint64 pagado = uno(QStringLiteral("SELECT SUM(d.subtotal * r.cantidadpagada / f.totalpagar) FROM "
                                                 "\"facturas registro\" r JOIN facturas f ON f.idfactura = r.idfactura "
                                                 "JOIN \"facturas detalles\" d ON d.idfactura = f.idfactura "
                                                 "WHERE d.idcuentacontable = :c"),
                                  {{"c", cuenta(QString::fromLatin1(numero))}});
        // QByteArray makes this compare the text, not the pointers. The last branch takes any
        // other number, so an account added to the loop needs its own name here.
        const QString nombre = QString::fromUtf8(numero == QByteArray("601.1") ? "Honorarios externos personas físicas"
                                                 : numero == QByteArray("601.9") ? "Teléfono e internet"
                                                                                 : "Libros y uniformes");
        EXPECT_EQ(linea(nombre.toUtf8().constData()).section(u' ', -1), Currency::fromRaw(pagado).toString(2))
            << numero;
    }
}

}  // namespace
}  // namespace qv::test
