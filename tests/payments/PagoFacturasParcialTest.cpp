// A peso supplier invoice paid by several cheques: each moves its share of
// the invoice's IVA from "IVA POR RECUPERAR" to "IVA RECUPERADO", rounded
// once to cents, and the one that settles it what the earlier ones left, so
// nothing of its IVA stays "por recuperar".
#include "payments/GuardaPago.h"
#include "tests/payments/PagoFixture.h"
#include "tests/payments/PagosParcialesIVA.h"

using qv::Currency;
using namespace qv::payments;

namespace qv::test {
namespace {

class PagoFacturasParcial : public PagoDb {
protected:
    // What of the invoice's IVA is still in "IVA POR RECUPERAR" 16.
    Currency porRecuperar(int idFactura) {
        return Currency::fromRaw(uno(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN "
                                                    "importe ELSE -importe END), 0) FROM contabilidad WHERE documento "
                                                    "= 'Fac' AND iddocumento = :f AND idcuentacontable = :c"),
                                     {{"f", idFactura}, {"c", iva16}}));
    }
};

TEST_F(PagoFacturasParcial, TheChequeThatSettlesTheInvoiceTakesWhatIsLeftOfItsIVA) {
    const int idRFC = int(uno(QStringLiteral("SELECT MIN(idrfc) FROM rfc WHERE rfc = 'IIA040805DZ4'")));
    int numero = 960, cheque = 960;
    for (const CasoPagosParcialesIVA &k : casosPagosParcialesIVA()) {
        const int idFactura = factura(++numero, k.subtotal, k.iva, k.total);
        ASSERT_GT(idFactura, 0);
        for (const PagoParcialIVA &x : k.pagos) {
            PanelFilas facturas;
            FilaFactura ff;
            ff.idFactura = idFactura;
            ff.numero = QString::number(numero);
            ff.fecha = QDate(2024, 6, 1);
            ff.total = pesos(k.total);
            ff.saldo = saldo(idFactura);
            ff.pagado = pesos(x.importe);
            ff.ivaFactura = pesos(k.iva);
            ff.subCtaIVA = QStringLiteral("16");
            ff.idProveedor = idProveedor;
            ff.idCtaProveedor = idCtaProveedor;
            ff.idRFC = idRFC;
            facturas.filas << ff;
            qv::payments::Pago p = this->cheque(++cheque, x.importe);
            ASSERT_TRUE(facturas.valida(p)) << p.Errores.toStdString();
            GuardaPago g;
            ASSERT_TRUE(g.Guarda(p, {&facturas})) << (p.Errores + p.Avisos.join(u' ')).toStdString();
            EXPECT_EQ(movido(p.IDCheque, "Abono", iva16), pesos(x.iva)) << k.total << " " << x.importe;
            EXPECT_EQ(movido(p.IDCheque, "Cargo", ivaRec16), pesos(x.iva)) << k.total << " " << x.importe;
            EXPECT_EQ(movido(p.IDCheque, "Cargo", 0), movido(p.IDCheque, "Abono", 0)) << x.importe;
        }
        EXPECT_EQ(saldo(idFactura), Currency()) << k.total;
        EXPECT_EQ(porRecuperar(idFactura), Currency()) << k.total;
    }
}

}  // namespace
}  // namespace qv::test
