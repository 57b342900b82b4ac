// A payment by a post-dated cheque counts in one month for every "cheque
// issued" figure: the IVA computation, the return of operations with third
// parties and the ISR's deductions paid all date it by the cheque's post
// date, the first day the cheque can be cashed (LIVA art. 1-B, LISR art. 27
// fr. VIII: a payment by cheque is made when the cheque is collected).
#include "tests/support/LibrosCuadran.h"
#include "tests/taxes/IVAFixture.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class ChequePosfechado : public IVAFlujoDb {
protected:
    // The year's figures of the supplier's payment, by month: the base paid
    // at 0 % in the IVA computation, the base of the supplier's rows of the
    // return of operations, and the ISR's deductions paid (goods and other).
    struct PorMes {
        QMap<int, qint64> iva, diot, isr;
    };
    PorMes lee(int ejercicio) {
        PorMes m;
        {
            db::StoredProc sp(business(), QStringLiteral("stpGenerarCalculoIVA;1"));
            sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pIDSucursal"), 1);
            sp.setParam(QStringLiteral("pEjercicio"), ejercicio).setParam(QStringLiteral("pMes"), 1);
            sp.setParam(QStringLiteral("pEsEdoCta"), false).setParam(QStringLiteral("pSaldoaFavorEjAnt"), Currency());
            sp.setParam(QStringLiteral("pDecimales"), 2).setParam(QStringLiteral("pUsuario"), QStringLiteral("Prueba"));
            sp.execute();
            for (sp.rows().first(); !sp.eof(); sp.next()) {
                const qint64 v = sp.field(QStringLiteral("totalactospag")).asCurrency().raw();
                if (v) m.iva[sp.field(QStringLiteral("mes")).asInteger()] = v;
            }
        }
        for (int mes = 1; mes <= 12; ++mes) {
            db::StoredProc sp(business(), QStringLiteral("stpGenerarDecOpTerceros;1"));
            sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pIDSucursal"), 1);
            sp.setParam(QStringLiteral("pEjercicio"), ejercicio).setParam(QStringLiteral("pMes"), mes);
            sp.setParam(QStringLiteral("pEsEdoCta"), false);
            sp.execute();
            for (sp.rows().first(); !sp.eof(); sp.next())
                m.diot[mes] += sp.field(QStringLiteral("importe")).asCurrency().raw();
        }
        db::Query &q = conta->MercDeducPag;
        q.close();
        q.bind(QStringLiteral("pEjercicio"), ejercicio)
            .bind(QStringLiteral("pIDEmpresa"), 1)
            .bind(QStringLiteral("pIDSucursal"), 1);
        for (q.open(); !q.eof(); q.next()) {
            const qint64 v = q.field(QStringLiteral("costos")).asCurrency().raw() +
                             q.field(QStringLiteral("gastos")).asCurrency().raw();
            if (v) m.isr[q.field(QStringLiteral("mes")).asInteger()] = v;
        }
        q.close();
        return m;
    }
};

// One supplier invoice of 1,234.56 at 0 % (IVA 0, so the base paid is the
// whole payment), paid by one cheque registered on `registro` and
// post-dated (or not) to `posfechado`.  Each figure must hold the 1,234.56
// in the month the cheque can be cashed, and only there.
TEST_F(ChequePosfechado, CuentaEnElMesDeSuFechaPosteriorEnISRIVAYDIOT) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    proveedorIVA(950, "Refacciones del Valle", "RVA030303EF3");
    const qint64 pago = r(1234.56);
    struct Caso {
        const char *nombre;
        QDate registro, posfechado;
        int ejercicio, mes;  // where it counts; mes 0: not in that year
    } casos[] = {
        {"sin posfechar", QDate(2025, 2, 5), {}, 2025, 2},
        {"posfechado al mes siguiente", QDate(2025, 2, 5), QDate(2025, 3, 1), 2025, 3},
        {"posfechado dentro del mes", QDate(2025, 2, 5), QDate(2025, 2, 27), 2025, 2},
        {"de diciembre posfechado a enero", QDate(2024, 12, 20), QDate(2025, 1, 8), 2025, 1},
        {"de diciembre posfechado a enero, ya no es de diciembre", QDate(2024, 12, 20), QDate(2025, 1, 8), 2024, 0},
        {"de diciembre posfechado al año siguiente", QDate(2025, 12, 25), QDate(2026, 1, 5), 2025, 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        exec(QStringLiteral("DELETE FROM \"cheques detalles\""));
        exec(QStringLiteral("DELETE FROM \"facturas registro\""));
        exec(QStringLiteral("DELETE FROM cheques"));
        const int factura = facturaIVA("Proveedor", 950, k.registro.addDays(-3), {{1234.56, 0}});
        IVAFlujoDb::pago(factura, 1234.56, k.registro, k.posfechado.isValid() ? k.posfechado : k.registro,
                         k.posfechado);
        const PorMes m = lee(k.ejercicio);
        const QMap<int, qint64> esperado = k.mes ? QMap<int, qint64>{{k.mes, pago}} : QMap<int, qint64>{};
        EXPECT_EQ(m.iva, esperado);
        EXPECT_EQ(m.diot, esperado);
        EXPECT_EQ(m.isr, esperado);
    }
}

// An expense paid by cheque (no supplier invoice behind it) is a deduction
// paid on the same rule: 500.00 registered on 5 February and paid by a
// cheque post-dated to 1 March is March's; not post-dated, February's.
TEST_F(ChequePosfechado, UnGastoPagadoConChequePosfechadoCuentaEnElMesDelCheque) {
    const qint64 gasto = r(500.00);
    struct Caso {
        const char *nombre;
        QDate posfechado;
        int mes;
    } casos[] = {
        {"sin posfechar", {}, 2},
        {"posfechado al mes siguiente", QDate(2025, 3, 1), 3},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        exec(QStringLiteral("DELETE FROM \"gastos detalles\""));
        exec(QStringLiteral("DELETE FROM gastos"));
        exec(QStringLiteral("DELETE FROM cheques"));
        const int cheque = chequeIVA(500.00, QDate(2025, 2, 5), k.posfechado);
        exec(QStringLiteral("INSERT INTO gastos (idgasto, idempresa, idsucursal, idcheque, fecha) VALUES "
                            "(1, 1, 1, :c, '2025-02-05 10:00:00')"),
             {{"c", cheque}});
        exec(QStringLiteral("INSERT INTO \"gastos detalles\" (idgasto, subtotal, idtipogastond) VALUES (1, :s, 0)"),
             {{"s", gasto}});
        EXPECT_EQ(lee(2025).isr, (QMap<int, qint64>{{k.mes, gasto}}));
    }
}

}  // namespace
}  // namespace qv::test
