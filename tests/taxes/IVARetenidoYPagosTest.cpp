// The monthly IVA's creditable IVA withheld from suppliers (the month after
// it was paid over) and the provisional payments registered against the
// months' payables and the credit carried, from the procedures over the
// fixture's small year.
#include "tests/taxes/IVAFixture.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class IVARetenidoYPagos : public IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        anioIVA();
    }
    // A column of each month of the computation, in pesos with two decimals
    // ("0.00" when zero).
    QMap<int, QMap<QString, QString>> calcula(const char *procedimiento, bool edoCta, const char *saldoAnt = "0") {
        db::StoredProc sp(business(), QString::fromLatin1(procedimiento));
        sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pIDSucursal"), 1);
        sp.setParam(QStringLiteral("pEjercicio"), 2025).setParam(QStringLiteral("pMes"), 1);
        sp.setParam(QStringLiteral("pEsEdoCta"), edoCta);
        sp.setParam(QStringLiteral("pSaldoaFavorEjAnt"), Currency::fromString(QString::fromLatin1(saldoAnt)));
        sp.setParam(QStringLiteral("pDecimales"), 2).setParam(QStringLiteral("pUsuario"), QStringLiteral("Prueba"));
        sp.execute();
        EXPECT_EQ(sp.returnValue(), 1);
        QMap<int, QMap<QString, QString>> meses;
        for (sp.rows().first(); !sp.eof(); sp.next()) {
            const int mes = sp.field(QStringLiteral("mes")).asInteger();
            for (const QString &c : sp.rows().columns())
                if (c != QLatin1String("mes")) meses[mes][c] = sp.field(c).asCurrency().toString(2);
        }
        return meses;
    }
    // A provisional IVA payment of the month, registered as paid.
    void pagoIVA(int mes, double pagado) {
        exec(QStringLiteral("INSERT INTO impuestos (idempresa, idsucursal, idtipoimpuesto, ejercicio, mes, "
                            "tipodeclaracion, totalimpuesto, totalcontribuciones, cantidadpagada) "
                            "SELECT 1, 1, idtipoimpuesto, 2025, :m, 'Normal', :p, :p, :p FROM \"tipos impuesto\" "
                            "WHERE tipoimpuesto = 'IVA'"),
             {{"m", mes}, {"p", QVariant::fromValue(r(pagado))}});
    }
};

// IVA withheld from a supplier and paid over with a month's return is
// creditable in the return after that one (LIVA art. 5 fr. IV).  The
// fixture's fees of 5,000 carry 800 of IVA, 500 of them withheld; each case
// moves when those 500 are withheld and works the month withheld and the
// next by hand:
// - withheld in January (cheque bases): January credits 800 - 500 = 300,
//   prorated 300 x 15,000 / 17,000 = 264.71 (art. 5 fr. V d)); payable
//   1,600 + 500 - 264.71 = 1,835.29.  February credits the 500 whole (no
//   exempt acts): 480 - 320 - 500 = -340, a credit.
// - withheld in February (the statement basis: the cheque is on February's
//   statement): February credits (800 - 500) x 18,000 / 20,000 = 270;
//   2,080 - 320 + 500 - 270 = 1,990.  March credits 680 + 500 = 1,180.
// - withheld in December 2024 (the fees paid then): January credits those
//   500 only, prorated 500 x 15,000 / 17,000 = 441.18; 1,600 - 441.18 =
//   1,158.82 (nothing withheld in January: the fees are December's).
TEST_F(IVARetenidoYPagos, LoRetenidoAlProveedorSeAcreditaElMesSiguiente) {
    struct Caso {
        const char *nombre, *procedimiento;
        bool edoCta, pagoEnDiciembre;
        int mes;
        const char *retenido, *retAcreditable, *acreditable, *aCargo, *aFavor;
    } casos[] = {
        {"enero cheque", "stpGenerarCalculoIVA;1", false, false, 1, "500.00", "0.00", "264.71", "1835.29", "0.00"},
        {"febrero cheque", "stpGenerarCalculoIVA;1", false, false, 2, "0.00", "500.00", "500.00", "0.00", "340.00"},
        {"enero fecha", "stpGenerarCalculoIVAFechaReg;1", false, false, 1, "500.00", "0.00", "264.71", "1835.29",
         "0.00"},
        {"febrero edo cta", "stpGenerarCalculoIVA;1", true, false, 2, "500.00", "0.00", "270.00", "1990.00", "0.00"},
        {"marzo edo cta", "stpGenerarCalculoIVA;1", true, false, 3, "0.00", "500.00", "1180.00", "0.00", "1180.00"},
        {"diciembre anterior", "stpGenerarCalculoIVA;1", false, true, 1, "0.00", "500.00", "441.18", "1158.82", "0.00"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        if (k.pagoEnDiciembre) {
            // The fees' invoice, register row and cheque moved to December.
            exec(QStringLiteral("UPDATE facturas SET fechafactura = :d WHERE idproveedor = 901"),
                 {{"d", QDateTime(QDate(2024, 12, 10), QTime(10, 0))}});
            exec(QStringLiteral("UPDATE \"facturas registro\" SET fecharegistro = :d WHERE idfactura IN "
                                "(SELECT idfactura FROM facturas WHERE idproveedor = 901)"),
                 {{"d", QDateTime(QDate(2024, 12, 20), QTime(11, 0))}});
            exec(QStringLiteral("UPDATE cheques SET fecha = :d WHERE idcheque IN (SELECT idcheque FROM "
                                "\"facturas registro\" r JOIN facturas f ON f.idfactura = r.idfactura "
                                "WHERE f.idproveedor = 901)"),
                 {{"d", QDateTime(QDate(2024, 12, 20), QTime(9, 0))}});
        }
        const auto meses = calcula(k.procedimiento, k.edoCta);
        const auto &m = meses[k.mes];
        EXPECT_EQ(m.value(QStringLiteral("impuestoivaret")), QString::fromLatin1(k.retenido));
        EXPECT_EQ(m.value(QStringLiteral("ivaretacreditable")), QString::fromLatin1(k.retAcreditable));
        EXPECT_EQ(m.value(QStringLiteral("ivaacreditable")), QString::fromLatin1(k.acreditable));
        EXPECT_EQ(m.value(QStringLiteral("ivaacargo")), QString::fromLatin1(k.aCargo));
        EXPECT_EQ(m.value(QStringLiteral("saldoafavor")), QString::fromLatin1(k.aFavor));
    }
}

// A provisional payment registered for a month covers its payable before
// the credit carried does; the credit is applied (LIVA art. 6) only to what
// the payment left unpaid, so the amount payable is never below zero and no
// credit is lost; a payment beyond the payable is a balance in favour (CFF
// art. 22) carried with the months' credits.  On the applied-cheque basis
// January's payable is 1,835.29, February leaves a credit of 340 and March
// one of 680; April adds a sale of 10,000 at 16 % (1,600 caused, nothing
// creditable) that takes what is carried:
//   case                     January applied / to pay   carried to April       April applied / to pay
//   nothing paid, 1,000      1,000 / 835.29             340 + 680 = 1,020      1,020 / 580
//   1,394 paid, 1,000        441.29 / 0                 558.71 + 1,020         1,578.71 / 21.29
//   1,835.29 paid, 1,000     0 / 0                      1,000 + 1,020          1,600 / 0
//   1,900 paid, no credit    0 / 0 (64.71 paid over)    64.71 + 1,020          1,084.71 / 515.29
//   100 paid in February     0 / 1,835.29               340 + 100 + 680        1,120 / 480
TEST_F(IVARetenidoYPagos, ElPagoRegistradoCubreElMesYElSaldoAFavorNoSePierde) {
    const int venta = facturaIVA("Cliente", 0, QDate(2025, 4, 2), {{10000, 16}});
    cobro(venta, 11600, QDate(2025, 4, 10), QDate(2025, 4, 11));
    struct Caso {
        const char *nombre;
        int mesPago;
        double pagado;
        const char *saldoAnt, *eneAplicado, *eneCantidad, *abrAplicado, *abrCantidad;
    } casos[] = {
        {"sin pago", 0, 0, "1000", "1000.00", "835.29", "1020.00", "580.00"},
        {"pago de lo mostrado sin saldo", 1, 1394, "1000", "441.29", "0.00", "1578.71", "21.29"},
        {"pago completo", 1, 1835.29, "1000", "0.00", "0.00", "1600.00", "0.00"},
        {"pago de más", 1, 1900, "0", "0.00", "0.00", "1084.71", "515.29"},
        {"pago en un mes a favor", 2, 100, "0", "0.00", "1835.29", "1120.00", "480.00"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        exec(QStringLiteral("DELETE FROM impuestos"));
        if (k.mesPago) pagoIVA(k.mesPago, k.pagado);
        const auto meses = calcula("stpGenerarCalculoIVA;1", false, k.saldoAnt);
        EXPECT_EQ(meses[1].value(QStringLiteral("ivaacargo")), QStringLiteral("1835.29"));
        EXPECT_EQ(meses[1].value(QStringLiteral("saldoafavoraplicado")), QString::fromLatin1(k.eneAplicado));
        EXPECT_EQ(meses[1].value(QStringLiteral("cantidadacargo")), QString::fromLatin1(k.eneCantidad));
        EXPECT_EQ(meses[4].value(QStringLiteral("saldoafavoraplicado")), QString::fromLatin1(k.abrAplicado));
        EXPECT_EQ(meses[4].value(QStringLiteral("cantidadacargo")), QString::fromLatin1(k.abrCantidad));
        for (int mes = 1; mes <= 12; ++mes)
            EXPECT_FALSE(meses[mes].value(QStringLiteral("cantidadacargo")).startsWith(u'-')) << mes;
    }
}

}  // namespace
}  // namespace qv::test
