// The IEPS share of a supplier invoice paid by a cheque, as a table of
// currency cases: the lines between "IMPUESTOS POR PAGAR" and "IEPS POR
// ACREDITAR" are in pesos, a dollar invoice's share at the invoice's own
// rate and a peso invoice paid from a dollar account on the pesos paid.
#include "payments/GuardaPago.h"
#include "tests/payments/PagoFixture.h"

using qv::Currency;
using namespace qv::payments;

namespace qv::test {
namespace {

class PagoIEPS : public PagoDb {};

TEST_F(PagoIEPS, TheShareIsPostedInPesosInEachCurrencyCase) {
    struct Caso {
        const char *nombre;
        bool enDolares, pagaEnPesos;
        const char *total, *ieps, *tcFactura, *tcPago;
        const char *S;      // what the row is given to pay, in the payment's currency
        const char *parte;  // the IEPS share in pesos, by hand
    };
    // clang-format off
    const Caso casos[] = {
        // Half of 1,160.00 pesos paid in pesos: 80.00 × 580 / 1,160.
        {"pesos pagada en pesos", false, true, "1160", "80", "0", "0", "580", "40.00"},
        // 58.00 of 116.00 USD (IEPS 8.00 USD at 17.00) paid from a dollar
        // account at 18.50: 4.00 USD × 17.00.
        {"dólares pagada en dólares, en parte", true, false, "116", "8", "17", "18.5", "58", "68.00"},
        // 1,160.00 pesos paid with 58.00 USD at 20.00: all its IEPS.
        {"pesos pagada desde cuenta en dólares", false, false, "1160", "80", "0", "20", "1160", "80.00"},
    };
    // clang-format on
    const int porPagar = f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR")),
                                                   QStringLiteral("IEPS"));
    const int porAcreditar =
        f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IEPS POR ACREDITAR")), QStringLiteral("IEPS"));
    ASSERT_GT(porPagar, 0);
    ASSERT_GT(porAcreditar, 0);
    const int idRFC = int(uno(QStringLiteral("SELECT MIN(idrfc) FROM rfc WHERE rfc = 'IIA040805DZ4'")));
    int numero = 900;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        ++numero;
        const int idFactura = factura(numero, "1000", "160", "1160");
        ASSERT_GT(idFactura, 0);
        uno(QStringLiteral("UPDATE facturas SET ieps = :e WHERE idfactura = :f RETURNING idfactura"),
            {{"e", qlonglong(pesos(k.ieps).raw())}, {"f", idFactura}});

        const CasoMoneda caso = casoMoneda(k.enDolares, k.pagaEnPesos);
        const Currency T = pesos(k.tcPago), F = pesos(k.tcFactura), total = pesos(k.total);
        const PropuestaFila pr =
            proponeFila(caso, pesos("100000"), pesos("100000"), pesos(k.S), T, F, total * F - total, total);
        PanelFilas facturas;
        FilaFactura ff;
        ff.idFactura = idFactura;
        ff.numero = QString::number(numero);
        ff.fecha = QDate(2024, 6, 1);
        ff.total = ff.saldo = total;
        ff.pagado = pr.W;
        ff.fluctuacion = pr.fluctuacion;
        ff.perdidaUtilidad = pr.perdidaUtilidad;
        ff.enDolares = k.enDolares;
        ff.pagaEnPesos = k.pagaEnPesos;
        ff.tipoCambioFactura = F;
        ff.idProveedor = idProveedor;
        ff.idCtaProveedor = idCtaProveedor;
        ff.idRFC = idRFC;
        if (k.enDolares)
            ff.idCtaProveedorDlls = func->BuscaOAltaCuentaDolares(QStringLiteral("Proveedor"), idProveedor);
        facturas.filas << ff;

        Pago p = cheque(numero, "0");
        p.ImporteCheque = facturas.total();
        if (!k.pagaEnPesos) p.TipoMonedaBanco = QStringLiteral("Dólares");
        p.TipoCambio = T;
        ASSERT_TRUE(facturas.valida(p)) << p.Errores.toStdString();
        GuardaPago guarda;
        ASSERT_TRUE(guarda.Guarda(p, {&facturas})) << (p.Errores + p.Avisos.join(QLatin1Char('|'))).toStdString();
        EXPECT_EQ(movido(p.IDCheque, "Cargo", porPagar), pesos(k.parte));
        EXPECT_EQ(movido(p.IDCheque, "Abono", porAcreditar), pesos(k.parte));
    }
}

}  // namespace
}  // namespace qv::test
