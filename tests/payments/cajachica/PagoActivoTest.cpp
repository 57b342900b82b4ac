// A fixed-asset invoice owed to a sundry creditor, paid from the payment
// window's asset kind: register row with its new balance and state, the cargo
// to the creditor and the IVA moved to "IVA RECUPERADO" in proportion.
#include "payments/ActivoFijo.h"
#include "tests/payments/PagoFixture.h"
#include "tests/payments/PagosParcialesIVA.h"
#include "tests/payments/PanelActivosPrueba.h"

using qv::Currency;
using qv::payments::FilaActivo;

namespace qv::test {
namespace {

class PagoActivo : public PagoDb {
protected:
    // The sundry creditor of the fixed assets, made once.
    int acreedor() {
        if (acreedor_ > 0) return acreedor_;
        const int acreedores = f().IDCuentaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS"));
        acreedor_ = f().AltaSubCtas(acreedores, 0, QStringLiteral("ACREEDOR DE ACTIVOS"), false, false, false, false);
        EXPECT_GT(acreedor_, 0) << f().MensajeError.toStdString();
        return acreedor_;
    }
    // A supplier invoice whose line is a fixed asset owed to the creditor.
    int facturaDeActivo(qint64 numero, const char *subtotal, const char *iva, const char *total) {
        const int idFactura = factura(numero, subtotal, iva, total);
        if (idFactura <= 0) return 0;
        const qint64 activo = uno(QStringLiteral("SELECT COUNT(*) FROM activos")) + 1;
        qv::db::Query ins(business(), QStringLiteral("INSERT INTO activos (idtipoactivo, numactivo, idacreedor, "
                                                     "idcuentacontable) VALUES (1, :n, :a, :c)"));
        ins.bind(QStringLiteral("n"), activo).bind(QStringLiteral("a"), acreedor()).bind(QStringLiteral("c"), gasto);
        ins.exec();
        qv::db::Query liga(business(), QStringLiteral("UPDATE \"facturas detalles\" SET idactivo = (SELECT "
                                                      "MAX(idactivo) FROM activos) WHERE idfactura = :f"));
        liga.bind(QStringLiteral("f"), idFactura);
        liga.exec();
        return idFactura;
    }
    // What of the invoice's IVA is still in "IVA POR RECUPERAR" 16.
    Currency porRecuperar(int idFactura) {
        return Currency::fromRaw(uno(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN "
                                                    "importe ELSE -importe END), 0) FROM contabilidad WHERE documento "
                                                    "= 'Fac' AND iddocumento = :f AND idcuentacontable = :c"),
                                     {{"f", idFactura}, {"c", iva16}}));
    }
    int acreedor_ = 0;
};

TEST_F(PagoActivo, PagoParcialYTotal) {
    const int idFactura = facturaDeActivo(7001, "1000", "160", "1160");
    ASSERT_GT(idFactura, 0);
    const int acreedor = this->acreedor();

    // 580.00 of 1,160.00: half the IVA moves, the invoice stays pending.
    PanelActivos panel;
    panel.acreedor = acreedor;
    panel.filas = qv::payments::FacturasActivo(acreedor, pesos("580"));
    ASSERT_EQ(panel.filas.size(), 1);
    EXPECT_EQ(panel.filas[0].importe.toString(2), QStringLiteral("580.00"));
    EXPECT_EQ(panel.filas[0].nomSubCtaIVA, QStringLiteral("16"));
    EXPECT_EQ(qv::payments::RevisaActivosPago(panel.filas, acreedor), QString());
    EXPECT_EQ(qv::payments::RevisaActivosPago(panel.filas, 0),
              QStringLiteral("Seleccione correctamente al acreedor. "));
    qv::payments::Pago p = cheque(801, "580");
    qv::payments::GuardaPago g;
    ASSERT_TRUE(g.Guarda(p, {&panel})) << (p.Errores + p.Avisos.join(u' ')).toStdString();
    EXPECT_EQ(saldo(idFactura).toString(2), QStringLiteral("580.00"));
    EXPECT_EQ(movido(p.IDCheque, "Cargo", acreedor).toString(2), QStringLiteral("580.00"));
    EXPECT_EQ(movido(p.IDCheque, "Cargo", ivaRec16).toString(2), QStringLiteral("80.00"));
    EXPECT_EQ(movido(p.IDCheque, "Abono", iva16).toString(2), QStringLiteral("80.00"));

    // The rest settles it.
    panel.filas = qv::payments::FacturasActivo(acreedor, pesos("580"));
    ASSERT_EQ(panel.filas.size(), 1);
    qv::payments::Pago p2 = cheque(802, "580");
    ASSERT_TRUE(g.Guarda(p2, {&panel})) << (p2.Errores + p2.Avisos.join(u' ')).toStdString();
    EXPECT_EQ(saldo(idFactura).toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(estado(idFactura), QStringLiteral("Pagado"));
    EXPECT_TRUE(qv::payments::FacturasActivo(acreedor, pesos("1")).isEmpty());
}

// Payments of odd amounts, one after the other: each moves IVA × paid ÷
// total, rounded once to cents, from "por recuperar" to "recuperado", and
// the one that settles the invoice takes what the earlier ones left, so
// all of the invoice's IVA is recovered and nothing stays behind.
TEST_F(PagoActivo, ElUltimoPagoTomaLoQueQuedaDelIVA) {
    int numero = 7100, cheque = 810;
    for (const CasoPagosParcialesIVA &k : casosPagosParcialesIVA()) {
        const int idFactura = facturaDeActivo(++numero, k.subtotal, k.iva, k.total);
        ASSERT_GT(idFactura, 0);
        for (const PagoParcialIVA &x : k.pagos) {
            PanelActivos panel;
            panel.acreedor = acreedor();
            panel.filas = qv::payments::FacturasActivo(acreedor(), pesos(x.importe));
            ASSERT_EQ(panel.filas.size(), 1) << k.total << " " << x.importe;
            qv::payments::Pago p = this->cheque(++cheque, x.importe);
            qv::payments::GuardaPago g;
            ASSERT_TRUE(g.Guarda(p, {&panel})) << (p.Errores + p.Avisos.join(u' ')).toStdString();
            EXPECT_EQ(movido(p.IDCheque, "Cargo", ivaRec16), pesos(x.iva)) << k.total << " " << x.importe;
            EXPECT_EQ(movido(p.IDCheque, "Abono", iva16), pesos(x.iva)) << k.total << " " << x.importe;
        }
        EXPECT_EQ(saldo(idFactura), Currency()) << k.total;
        EXPECT_EQ(porRecuperar(idFactura), Currency()) << k.total;
    }
}

}  // namespace
}  // namespace qv::test
