// The IEPS share of a supplier invoice paid by a cheque, as a table of
// currency cases: the lines between "IMPUESTOS POR PAGAR" and "IEPS POR
// ACREDITAR" are in pesos, a dollar invoice's share at the invoice's own
// rate and a peso invoice paid from a dollar account on the pesos paid.
#include "payments/GuardaPago.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Transaction.h"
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
        // The same at four-decimal rates, 17.2345 and 18.0123: 4.00 USD ×
        // 17.2345 = 68.938, posted once to cents, 68.94.
        {"dólares a cuatro decimales", true, false, "116", "8", "17.2345", "18.0123", "58", "68.94"},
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

// A payment's IEPS shares kept with its other lines are the lines their calls
// write: a table of payments (pesos; peso invoices paid from a dollar
// account; dollar invoices from a dollar account and from a peso account;
// part payments; invoices with and without IEPS), each saved twice on the
// same invoices, packed and with a call per invoice (each save rolled back),
// every ledger line compared column by column, the rows counted, and no IEPS
// call on the packed side.
TEST_F(PagoIEPS, PackedSharesWriteWhatTheirCallsWrite) {
    struct Factura {
        bool enDolares;
        const char *subtotal, *iva, *total, *ieps, *tcFactura;
        const char *S;  // its balance to pay, in the payment's currency
    };
    struct Cheque {
        const char *nombre;
        bool pagaEnPesos;
        const char *tcPago;
        std::vector<Factura> facturas;
        int conIEPS;  // the invoices whose share moves something
    };
    // clang-format off
    const Cheque cheques[] = {
        {"pesos, una en parte y una sin IEPS", true, "0",
         {{false, "1000", "160", "1160", "80", "0", "1160"},
          {false, "1000", "160", "1160", "80.50", "0", "500"},
          {false, "1000", "160", "1160", "0", "0", "1160"}}, 2},
        {"facturas en pesos desde cuenta en dólares", false, "20",
         {{false, "1000", "160", "1160", "80", "0", "1160"},
          {false, "2000", "320", "2320", "160", "0", "700"}}, 2},
        {"facturas en dólares desde cuenta en dólares, en parte", false, "18.5",
         {{true, "100", "16", "116", "8", "17", "58"},
          {true, "100", "16", "116", "8", "17.25", "116"}}, 2},
        {"en dólares y en pesos desde cuenta en pesos", true, "18.5",
         {{true, "100", "16", "116", "8", "17", "50"},
          {false, "1000", "160", "1160", "80", "0", "1160"}}, 2},
    };
    // clang-format on
    const int idRFC = int(uno(QStringLiteral("SELECT MIN(idrfc) FROM rfc WHERE rfc = 'IIA040805DZ4'")));
    const auto contabilidad = [&](int idCheque) {
        db::Query q(business(), QStringLiteral("SELECT * FROM contabilidad WHERE documentoref = 'CH' AND "
                                               "iddocumentoref = :c ORDER BY idcontabilidad"));
        q.bind(QStringLiteral("c"), idCheque);
        QStringList r;
        for (q.open(); !q.eof(); q.next()) {
            QStringList fila;
            const bool delCheque = q.field(QStringLiteral("documento")).asString() == QLatin1String("CH");
            for (const QString &c : q.fieldNames()) {
                if (c == QLatin1String("idcontabilidad") || c == QLatin1String("nummovimiento") ||
                    c == QLatin1String("fechacreado"))
                    continue;
                // The cheque's own id differs between the two saves.
                const bool idCheque =
                    c == QLatin1String("iddocumentoref") || (delCheque && c == QLatin1String("iddocumento"));
                fila << c + u'=' + (idCheque ? QStringLiteral("cheque") : q.field(c).asString());
            }
            r << fila.join(u'|');
        }
        return r;
    };
    int numero = 940;
    for (const Cheque &k : cheques) {
        SCOPED_TRACE(k.nombre);
        const Currency T = pesos(k.tcPago);
        PanelFilas panel;
        Currency R = pesos("100000"), RD = pesos("100000");
        for (const Factura &c : k.facturas) {
            const int idFactura = factura(++numero, c.subtotal, c.iva, c.total);
            ASSERT_GT(idFactura, 0);
            exec(QStringLiteral("UPDATE facturas SET ieps = :e WHERE idfactura = :f"),
                 {{"e", qlonglong(pesos(c.ieps).raw())}, {"f", idFactura}});
            const CasoMoneda caso = casoMoneda(c.enDolares, k.pagaEnPesos);
            const Currency F = pesos(c.tcFactura), total = pesos(c.total);
            const PropuestaFila pr = proponeFila(caso, R, RD, pesos(c.S), T, F, total * F - total, total);
            FilaFactura ff;
            ff.idFactura = idFactura;
            ff.numero = QString::number(numero);
            ff.fecha = QDate(2024, 6, 1);
            ff.total = total;
            ff.saldo = total;
            ff.pagado = pr.W;
            ff.fluctuacion = pr.fluctuacion;
            ff.perdidaUtilidad = pr.perdidaUtilidad;
            ff.enDolares = c.enDolares;
            ff.pagaEnPesos = k.pagaEnPesos;
            ff.tipoCambioFactura = F;
            ff.idProveedor = idProveedor;
            ff.idCtaProveedor = idCtaProveedor;
            ff.idRFC = idRFC;
            if (c.enDolares)
                ff.idCtaProveedorDlls = func->BuscaOAltaCuentaDolares(QStringLiteral("Proveedor"), idProveedor);
            panel.filas << ff;
        }
        // The accounts a save would open on the way, opened before both.
        ASSERT_GT(func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Proveedor"), idProveedor), 0);
        ASSERT_GT(func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Banco"), banco), 0);

        struct Guardado {
            QStringList lineas;
            qint64 escritas = 0;
            int llamadas = 0;
        };
        // The same cheque number on both sides (each save is rolled back).
        const int numCheque = ++numero;
        const auto guarda = [&](bool porLlamada) {
            Guardado r;
            db::Transaction prueba(business());
            Pago p = cheque(numCheque, "0");
            p.ImporteCheque = panel.total();
            if (!k.pagaEnPesos) p.TipoMonedaBanco = QStringLiteral("Dólares");
            p.TipoCambio = T;
            p.IEPSPorLlamada = porLlamada;
            EXPECT_TRUE(panel.valida(p)) << p.Errores.toStdString();
            const qint64 antes = escritos();
            {
                db::ScopedProcedureHook cuenta(
                    [&](const db::ProcedureInfo &info, db::Connection &) -> std::optional<int> {
                        if (db::normaliseProcedureName(info.name).contains(QLatin1String("guardarcontaieps"),
                                                                           Qt::CaseInsensitive))
                            ++r.llamadas;
                        return std::nullopt;
                    });
                GuardaPago g;
                EXPECT_TRUE(g.Guarda(p, {&panel})) << (p.Errores + p.Avisos.join(QLatin1Char('|'))).toStdString();
            }
            r.escritas = escritos() - antes;
            r.lineas = contabilidad(p.IDCheque);
            prueba.rollback();
            return r;
        };
        const Guardado agrupado = guarda(false), porLlamada = guarda(true);
        EXPECT_EQ(agrupado.llamadas, 0);
        EXPECT_EQ(porLlamada.llamadas, int(k.facturas.size()));
        EXPECT_EQ(agrupado.escritas, porLlamada.escritas);
        EXPECT_EQ(agrupado.lineas, porLlamada.lineas);
        // Two IEPS lines per invoice whose share moves.
        const int porPagar = f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR")),
                                                       QStringLiteral("IEPS"));
        EXPECT_EQ(agrupado.lineas.filter(QStringLiteral("|idcuentacontable=%1|").arg(porPagar)).size(), k.conIEPS);
    }
}

// An invoice the packed save cannot work out (here: no "IEPS" subaccount
// under "IEPS POR ACREDITAR") goes through its call, which refuses it as
// always: the same message on both sides, and nothing written.
TEST_F(PagoIEPS, AShareTheCallRefusesIsRefusedAsBefore) {
    const int idRFC = int(uno(QStringLiteral("SELECT MIN(idrfc) FROM rfc WHERE rfc = 'IIA040805DZ4'")));
    const int idFactura = factura(960, "1000", "160", "1160");
    ASSERT_GT(idFactura, 0);
    exec(QStringLiteral("UPDATE facturas SET ieps = 8000000 WHERE idfactura = :f"), {{"f", idFactura}});
    exec(
        QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'IEPS-' WHERE nomcuentafijo = "
                       "'IEPS' AND idctamayor IN (SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                       "WHERE nomcuentafijo = 'IEPS POR ACREDITAR')"));
    PanelFilas panel;
    FilaFactura ff;
    ff.idFactura = idFactura;
    ff.numero = QStringLiteral("960");
    ff.fecha = QDate(2024, 6, 1);
    ff.total = ff.saldo = ff.pagado = pesos("1160");
    ff.idProveedor = idProveedor;
    ff.idCtaProveedor = idCtaProveedor;
    ff.idRFC = idRFC;
    panel.filas << ff;
    QStringList mensajes;
    for (const bool porLlamada : {false, true}) {
        SCOPED_TRACE(porLlamada ? "por llamada" : "agrupado");
        Pago p = cheque(961 + porLlamada, "1160");
        p.IEPSPorLlamada = porLlamada;
        ASSERT_TRUE(panel.valida(p)) << p.Errores.toStdString();
        const qint64 antes = escritos();
        GuardaPago g;
        EXPECT_FALSE(g.Guarda(p, {&panel}));
        EXPECT_EQ(escritos(), antes);
        mensajes << p.Errores + p.Avisos.join(QLatin1Char('|'));
        EXPECT_TRUE(mensajes.last().contains(QStringLiteral("Hubo errores en la contabilidad de ieps")))
            << mensajes.last().toStdString();
    }
    EXPECT_EQ(mensajes[0], mensajes[1]);
}

}  // namespace
}  // namespace qv::test
