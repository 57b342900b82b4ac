// A fixed-asset invoice owed to a sundry creditor, paid from the payment
// window's asset kind: register row with its new balance and state, the cargo
// to the creditor and the IVA moved to "IVA RECUPERADO" in proportion.
#include "payments/ActivoFijo.h"
#include "tests/payments/PagoFixture.h"
#include "tests/payments/PanelActivosPrueba.h"

using qv::Currency;
using qv::payments::FilaActivo;

namespace qv::test {
namespace {

class PagoActivo : public PagoDb {};

TEST_F(PagoActivo, PagoParcialYTotal) {
    const int idFactura = factura(7001, "1000", "160", "1160");
    ASSERT_GT(idFactura, 0);
    const int acreedores = f().IDCuentaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS"));
    const int acreedor =
        f().AltaSubCtas(acreedores, 0, QStringLiteral("ACREEDOR DE ACTIVOS"), false, false, false, false);
    ASSERT_GT(acreedor, 0) << f().MensajeError.toStdString();
    const qint64 activo = uno(QStringLiteral("SELECT COUNT(*) FROM activos")) + 1;
    qv::db::Query ins(business(), QStringLiteral("INSERT INTO activos (idtipoactivo, numactivo, idacreedor, "
                                                 "idcuentacontable) VALUES (1, :n, :a, :c)"));
    ins.bind(QStringLiteral("n"), activo).bind(QStringLiteral("a"), acreedor).bind(QStringLiteral("c"), gasto);
    ins.exec();
    qv::db::Query liga(business(), QStringLiteral("UPDATE \"facturas detalles\" SET idactivo = (SELECT MAX(idactivo) "
                                                  "FROM activos) WHERE idfactura = :f"));
    liga.bind(QStringLiteral("f"), idFactura);
    liga.exec();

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

}  // namespace
}  // namespace qv::test
