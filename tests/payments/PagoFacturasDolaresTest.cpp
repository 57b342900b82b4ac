// A dollar supplier invoice at a published rate paid off in two parts from a
// peso account: each payment's movement balances to the cent with no
// fraction of a cent, and once the invoice is paid its dollar account, its
// fluctuation and its IVA por recuperar hold nothing of it.
#include "payments/GuardaPago.h"
#include "tests/payments/PagoFixture.h"

using qv::Currency;
using namespace qv::payments;

namespace qv::test {
namespace {

class PagoDolares : public PagoDb {
protected:
    // What the ledger holds on an account for an invoice: its charges less
    // its credits, every movement of the document or referring to it.
    Currency neto(int idCuenta, int idFactura) {
        return Currency::fromRaw(uno(
            QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END), 0) "
                           "FROM contabilidad WHERE idcuentacontable = :k AND documento = 'Fac' AND iddocumento = :f"),
            {{"k", idCuenta}, {"f", idFactura}}));
    }
    qint64 conFraccion(int idCheque) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documentoref = 'CH' AND iddocumentoref = :c "
                                  "AND importe % 100 <> 0"),
                   {{"c", idCheque}});
    }
};

// The invoice: one line of 10.00 + 1.60 IVA at 17.2345, in pesos 172.35 and
// 27.58 (10 × 17.2345 = 172.345, 1.6 × 17.2345 = 27.5752), the supplier's
// 199.93 and the fluctuation 199.93 − 11.60 = 188.33.  Paid at 18.0123:
// - 3.33 of 11.60: the fluctuation 188.33 × 3.33 ÷ 11.60 = 54.0637 → 54.06,
//   the IVA 27.58 × 3.33 ÷ 11.60 = 7.9174 → 7.92, the bank 3.33 × 18.0123 =
//   59.980959 → 59.98, the loss 59.98 − 3.33 − 54.06 = 2.59;
// - the 8.27 left: what is left of each, 188.33 − 54.06 = 134.27 and 27.58 −
//   7.92 = 19.66, the bank 8.27 × 18.0123 = 148.961721 → 148.96, the loss
//   148.96 − 8.27 − 134.27 = 6.42.
TEST_F(PagoDolares, AnInvoicePaidOffInTwoPartsLeavesItsAccountsClear) {
    const Currency F = pesos("17.2345"), T = pesos("18.0123"), total = pesos("11.60");
    FacturaProveedor fa = facturaPrueba(business(), QStringLiteral("IIA040805DZ4"), 950);
    fa.tipoMoneda = fa.monedaProveedor = QStringLiteral("Dólares");
    fa.tipoCambio = F;
    fa.lineas << lineaHonorarios(gasto, iva16, "10", "1.60", "11.60");
    GuardaFacturaProveedor g;
    ASSERT_TRUE(g.Revisa(fa).mensaje.isEmpty()) << g.Revisa(fa).mensaje.toStdString();
    ASSERT_TRUE(g.Guarda(fa)) << g.Mensaje.toStdString();
    const int idFactura = g.IDFactura;
    const Currency fluctFactura = Currency::fromRaw(
        uno(QStringLiteral("SELECT fluctuacion FROM facturas WHERE idfactura = :f"), {{"f", idFactura}}));
    ASSERT_EQ(fluctFactura, pesos("188.33"));
    // The IVA the entry charged, as the payment window reads it.
    const Currency ivaPesos = Currency::fromRaw(uno(
        QStringLiteral("SELECT COALESCE(SUM(importe), 0) FROM contabilidad WHERE documento = 'Fac' AND iddocumento = "
                       ":f AND idcuentacontable = :k AND tipomovimiento = 'Cargo'"),
        {{"f", idFactura}, {"k", iva16}}));
    ASSERT_EQ(ivaPesos, pesos("27.58"));
    const int idRFC = int(uno(QStringLiteral("SELECT MIN(idrfc) FROM rfc WHERE rfc = 'IIA040805DZ4'")));

    struct Parte {
        const char *pagado, *saldo, *fluct, *perdida, *cheque, *iva;
    };
    int numero = 960;
    for (const Parte &k : {Parte{"3.33", "11.60", "54.06", "2.59", "59.98", "7.92"},
                           Parte{"8.27", "8.27", "134.27", "6.42", "148.96", "19.66"}}) {
        SCOPED_TRACE(k.pagado);
        const PropuestaFila pr = revaluaDP(pesos(k.pagado), T, F, fluctFactura, pesos(k.saldo), total);
        EXPECT_EQ(pr.fluctuacion, pesos(k.fluct));
        EXPECT_EQ(pr.perdidaUtilidad, pesos(k.perdida));
        PanelFilas facturas;
        FilaFactura ff;
        ff.idFactura = idFactura;
        ff.numero = QString::number(950);
        ff.fecha = QDate(2024, 6, 1);
        ff.total = total;
        ff.saldo = pesos(k.saldo);
        ff.pagado = pr.W;
        ff.fluctuacion = pr.fluctuacion;
        ff.perdidaUtilidad = pr.perdidaUtilidad;
        ff.enDolares = true;
        ff.pagaEnPesos = true;
        ff.tipoCambioFactura = F;
        ff.subCtaIVA = QStringLiteral("16");
        ff.ivaFactura = pesos("1.60");
        ff.ivaPesosFactura = ivaPesos;
        ff.idProveedor = fa.idProveedor;
        ff.idCtaProveedor = fa.idCtaProveedor;
        ff.idCtaProveedorDlls = fa.idCtaProveedorDlls;
        ff.idRFC = idRFC;
        facturas.filas << ff;
        EXPECT_EQ(facturas.total(), pesos(k.cheque));
        Pago p = cheque(numero++, k.cheque);
        p.TipoCambio = T;
        ASSERT_TRUE(facturas.valida(p)) << p.Errores.toStdString();
        GuardaPago guarda;
        ASSERT_TRUE(guarda.Guarda(p, {&facturas})) << (p.Errores + p.Avisos.join(QLatin1Char('|'))).toStdString();
        EXPECT_EQ(movido(p.IDCheque, "Cargo", 0), movido(p.IDCheque, "Abono", 0));
        EXPECT_EQ(movido(p.IDCheque, "Abono", banco), pesos(k.cheque));
        EXPECT_EQ(movido(p.IDCheque, "Abono", iva16), pesos(k.iva));
        EXPECT_EQ(movido(p.IDCheque, "Cargo", ivaRec16), pesos(k.iva));
        EXPECT_EQ(conFraccion(p.IDCheque), 0);
    }
    EXPECT_EQ(saldo(idFactura), Currency());
    EXPECT_EQ(neto(fa.idCtaProveedorDlls, idFactura), Currency());
    EXPECT_EQ(neto(fa.idCtaFluctuacion, idFactura), Currency());
    EXPECT_EQ(neto(iva16, idFactura), pesos("0"));
}

}  // namespace
}  // namespace qv::test
