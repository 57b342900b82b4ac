// The journal movements of one paid document, as a table: each case posts
// under a fresh movement and the lines are compared, in order, with the
// amounts worked out by hand (currencies of invoice and payment, exchange
// fluctuation, gain or loss, the 0.10 threshold, the rounding gap under
// 5.00 the loss takes up, the IVA share).
#include "data/Tfunc.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Transaction.h"
#include "tests/sales/pagos/ReciboFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include <QStringList>

using namespace qv;

namespace {

enum class Cuenta { Cliente, FluctCliente, FluctBanco, Perdida, Ganancia, IVAPorCobrar, IVACobrado };

struct Linea {
    QString tipo;
    Cuenta cuenta;
    Currency importe;
    bool operator==(const Linea &o) const { return tipo == o.tipo && cuenta == o.cuenta && importe == o.importe; }
};

std::ostream &operator<<(std::ostream &os, const Linea &l) {
    return os << l.tipo.toStdString() << " " << int(l.cuenta) << " " << l.importe.toString(2).toStdString();
}

Linea cargo(Cuenta c, const char *importe) {
    return {QStringLiteral("Cargo"), c, Currency::fromString(QString::fromLatin1(importe))};
}
Linea abono(Cuenta c, const char *importe) {
    return {QStringLiteral("Abono"), c, Currency::fromString(QString::fromLatin1(importe))};
}

struct CasoReciboGuardarMovimientos {
    const char *nombre;
    bool enDolares, enPesos;
    const char *pagado, *total, *iva, *tcFactura, *tcPago, *fluctuacion, *enMonedaPago;
    bool conIVA;
    // A cargo already in the movement (the bank's line, say); "0": none.
    const char *previo;
    QList<Linea> esperado;
};

class ReciboMovimientos : public test::ReciboTest {
protected:
    // The receipt's header as its save sets it before moving one invoice:
    // a new movement number, the 15th of June 2026, the payment's rate.
    static void encabezadoPago(TfrmAltaFacPagosV33 *w, int numero, const char *tcPago, int banco) {
        w->NumMovimiento = func->SiguienteNumMovimiento();
        w->IDFicha = 999;
        w->IDFacturaComplPago = 999;
        w->NumFactura = 1;
        w->FechaPago = QDateTime(QDate(2026, 6, 15), QTime(12, 0));
        w->Ejercicio = 2026;
        w->Mes = 6;
        w->IDRFC = func->BuscaRFC(QStringLiteral("MCI7306249Y1"));
        w->DescripcionMov = QStringLiteral("Fac R") + QString::number(numero);
        w->TipoCambio = Rate::fromString(QString::fromLatin1(tcPago));
        w->IDBancoCtaBen = banco;
        w->HuboError = false;
        w->MensajeValidacion.clear();
    }
    // The paid document as the save sets it before moving one invoice, from
    // a case's amounts as text: the customer's accounts, what is paid of the
    // total and in the payment's currency, the rates and the fluctuation.
    template <class Caso>
    TfrmAltaFacPagosV33::DocumentoPagado &documentoPagado(TfrmAltaFacPagosV33 *w, int idFactura, int cuentaCliente,
                                                          int fluctuacionCliente, const Caso &c) const {
        const auto m = [](const char *t) { return Currency::fromString(QString::fromLatin1(t)); };
        TfrmAltaFacPagosV33::DocumentoPagado &d = w->DocPagado;
        d = TfrmAltaFacPagosV33::DocumentoPagado();
        d.idFactura = idFactura;
        d.idCliente = idCliente;
        d.idCuentaCliente = cuentaCliente;
        d.idCuentaFluctuacionCliente = fluctuacionCliente;
        d.pagado = m(c.pagado);
        d.total = m(c.total);
        d.tipoCambioFactura = Rate::fromString(QString::fromLatin1(c.tcFactura));
        d.fluctuacion = m(c.fluctuacion);
        d.enMonedaPago = m(c.enMonedaPago);
        d.cobrado = d.enMonedaPago;
        d.enDolares = c.enDolares;
        d.enPesos = c.enPesos;
        return d;
    }
};

TEST_F(ReciboMovimientos, EachCurrencyCaseMovesItsAccountsByHand) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    using C = Cuenta;
    const QList<CasoReciboGuardarMovimientos> casos = {
        {"pesos pagada en pesos, con IVA",
         false,
         true,
         "1000",
         "1160",
         "160",
         "1",
         "1",
         "0",
         "1000",
         true,
         "0",
         {cargo(C::IVAPorCobrar, "137.93"), abono(C::IVACobrado, "137.93"), abono(C::Cliente, "1000")}},
        {"IVA en cero no mueve nada",
         false,
         true,
         "1000",
         "1000",
         "0",
         "1",
         "1",
         "0",
         "1000",
         true,
         "0",
         {abono(C::Cliente, "1000")}},
        {"dólares pagada en dólares: pérdida",
         true,
         false,
         "100",
         "100",
         "0",
         "18",
         "17.5",
         "0",
         "100",
         false,
         "0",
         {abono(C::Cliente, "100"), cargo(C::FluctBanco, "1650"), abono(C::FluctCliente, "1700"),
          cargo(C::Perdida, "50")}},
        {"dólares pagada en dólares: ganancia",
         true,
         false,
         "100",
         "100",
         "0",
         "17.5",
         "18",
         "0",
         "100",
         false,
         "0",
         {abono(C::Cliente, "100"), cargo(C::FluctBanco, "1700"), abono(C::FluctCliente, "1650"),
          abono(C::Ganancia, "50")}},
        {"diferencia de 0.09 no se registra",
         true,
         false,
         "100",
         "100",
         "0",
         "18.0009",
         "18",
         "0",
         "100",
         false,
         "0",
         {abono(C::Cliente, "100"), cargo(C::FluctBanco, "1700"), abono(C::FluctCliente, "1700.09")}},
        {"diferencia de 0.10 sí",
         true,
         false,
         "100",
         "100",
         "0",
         "18.001",
         "18",
         "0",
         "100",
         false,
         "0",
         {abono(C::Cliente, "100"), cargo(C::FluctBanco, "1700"), abono(C::FluctCliente, "1700.10"),
          cargo(C::Perdida, "0.10")}},
        {"dólares pagada en pesos al mismo tipo",
         true,
         true,
         "100",
         "100",
         "0",
         "18",
         "18",
         "1700",
         "1800",
         false,
         "0",
         {abono(C::Cliente, "100"), abono(C::FluctCliente, "1700")}},
        {"la pérdida absorbe un descuadre de 4.99",
         true,
         false,
         "100",
         "100",
         "0",
         "18",
         "17.5",
         "0",
         "100",
         false,
         "95.01",
         {abono(C::Cliente, "100"), cargo(C::FluctBanco, "1650"), abono(C::FluctCliente, "1700"),
          cargo(C::Perdida, "54.99")}},
        {"un descuadre de 5.00 queda",
         true,
         false,
         "100",
         "100",
         "0",
         "18",
         "17.5",
         "0",
         "100",
         false,
         "95",
         {abono(C::Cliente, "100"), cargo(C::FluctBanco, "1650"), abono(C::FluctCliente, "1700"),
          cargo(C::Perdida, "50")}},
        {"pesos pagada en dólares",
         false,
         false,
         "1950",
         "1950",
         "0",
         "1",
         "19.5",
         "0",
         "100",
         false,
         "0",
         {abono(C::Cliente, "1950"), cargo(C::FluctBanco, "1850")}},
    };

    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    const int idCuentaCliente =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :v"), idCliente));
    ASSERT_GT(idCuentaCliente, 0);
    const int fluctCliente = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), idCliente);
    ASSERT_GT(fluctCliente, 0);
    const int banco = w->cbxNomBancoID.item(1).toInt();
    ASSERT_GT(banco, 0);
    const int fluctBanco = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Banco"), banco);
    ASSERT_GT(fluctBanco, 0);
    // An IVA subaccount name found under both IVA majors.
    const QString nomIVA = texto(QStringLiteral(
        "SELECT s.nomcuentafijo FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m ON "
        "m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'IVA POR COBRAR' AND "
        "s.nomcuentafijo <> '' AND s.nomcuentafijo IN (SELECT s2.nomcuentafijo FROM \"catalogo cuentas contables\" s2 "
        "JOIN \"catalogo cuentas contables\" m2 ON m2.idcuentacontable = s2.idctamayor WHERE s2.idempresa = 1 AND "
        "m2.nomcuentafijo = 'IVA COBRADO') ORDER BY s.idcuentacontable"));
    ASSERT_FALSE(nomIVA.isEmpty());
    const int ivaPorCobrar = func->IDSubCuentaPorNomFijo(w->IDCuentaIVAPorCobrar, nomIVA);
    const int ivaCobrado = func->IDSubCuentaPorNomFijo(w->IDCuentaIVACobrado, nomIVA);
    const QMap<qint64, Cuenta> cuentas{{idCuentaCliente, Cuenta::Cliente},
                                       {fluctCliente, Cuenta::FluctCliente},
                                       {fluctBanco, Cuenta::FluctBanco},
                                       {w->IDSubCuentaPerdidaCambiaria, Cuenta::Perdida},
                                       {w->IDSubCuentaGananciaCambiaria, Cuenta::Ganancia},
                                       {ivaPorCobrar, Cuenta::IVAPorCobrar},
                                       {ivaCobrado, Cuenta::IVACobrado}};

    int numero = 20;
    for (const CasoReciboGuardarMovimientos &c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto m = [](const char *t) { return Currency::fromString(QString::fromLatin1(t)); };
        const int idFactura = factura(++numero, c.enDolares, m(c.total), m(c.total), QString::fromLatin1(c.tcFactura));
        encabezadoPago(w, numero, c.tcPago, banco);
        if (m(c.previo) > Currency()) {
            // Test data written line by line: each line alone is an entry that does not balance, on purpose.
            qv::procedures::DescuadreDeliberado lineaSuelta267(func->Conexion());
            ASSERT_GT(func->AltaContabilidad(1, w->NumMovimiento, QStringLiteral("Cargo"), idCuentaCliente, m(c.previo),
                                             0, QStringLiteral("Prueba"), 0, QString(), QString(), 0, w->FechaPago,
                                             2026, 6, w->IDRFC, QStringLiteral("previo"), Currency(), false, QString(),
                                             QString(), 0, 0, 0, QString(), Rate(), QString(), 0, QString(), 0),
                      0);
        }
        TfrmAltaFacPagosV33::DocumentoPagado &d = documentoPagado(w, idFactura, idCuentaCliente, fluctCliente, c);
        d.iva = m(c.iva);
        d.nomCtaIVA = c.conIVA ? nomIVA : QString();
        // One document's lines of the receipt's entry, without the bank's:
        // they do not balance alone, on purpose.
        qv::procedures::DescuadreDeliberado soloElDocumento(func->Conexion());
        w->GuardaContabilidadDocumento();
        EXPECT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();

        QList<Linea> lineas;
        db::Query q(firm(),
                    QStringLiteral("SELECT tipomovimiento, idcuentacontable, importe, documentoref2, tipopoliza "
                                   "FROM contabilidad WHERE nummovimiento = :m AND documento = 'Fac' "
                                   "ORDER BY idcontabilidad"));
        q.bind(QStringLiteral("m"), w->NumMovimiento);
        for (q.open(); !q.eof(); q.next()) {
            const qint64 cuenta = q.field(QStringLiteral("idcuentacontable")).asInt64();
            ASSERT_TRUE(cuentas.contains(cuenta)) << cuenta;
            EXPECT_EQ(q.field(QStringLiteral("documentoref2")).asString(), QStringLiteral("ComplPago"));
            EXPECT_EQ(q.field(QStringLiteral("tipopoliza")).asString(), QStringLiteral("Pago"));
            lineas << Linea{q.field(QStringLiteral("tipomovimiento")).asString(), cuentas.value(cuenta),
                            q.field(QStringLiteral("importe")).asCurrency()};
        }
        EXPECT_EQ(lineas, c.esperado);
    }
}

// The IEPS and retained-IVA shares of a paid document are posted in pesos,
// the IEPS between "IEPS POR COBRAR" and "IMPUESTOS POR PAGAR", the retained
// IVA between "ANTICIPOS DE IMPUESTOS" and "IVA RECUPERADO": a dollar
// invoice's at its own rate; a peso invoice's paid amount is in pesos
// whatever currency paid it. The movement balances with the bank's line.
TEST_F(ReciboMovimientos, TheIEPSAndRetainedIVASharesArePostedInPesos) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    struct Caso {
        const char *nombre;
        bool enDolares, enPesos;
        const char *pagado, *total, *ieps, *retIVA, *tcFactura, *tcPago, *fluctuacion, *enMonedaPago;
        const char *parte, *parteRet;  // by hand, in pesos
    };
    // A legal person's invoice: subtotal 1,000.00 (100.00 USD), IEPS 8%, IVA
    // 16% on both, two thirds of the IVA retained.
    // clang-format off
    const Caso casos[] = {
        // Half of 1,137.60 pesos: 80.00 and 115.20 x 568.80 / 1,137.60.
        {"pesos pagada en pesos", false, true, "568.80", "1137.60", "80", "115.20", "1", "1", "0", "568.80",
         "40.00", "57.60"},
        // 56.88 of 113.76 USD (IEPS 8.00, retained 11.52 USD at 17.00) paid at 18.50: half of each x 17.00.
        {"dólares pagada en dólares, en parte", true, false, "56.88", "113.76", "8", "11.52", "17", "18.5", "0",
         "56.88", "68.00", "97.92"},
        // 1,137.60 pesos paid with 60.00 USD at 18.96: all its IEPS and retained IVA.
        {"pesos pagada en dólares", false, false, "1137.60", "1137.60", "80", "115.20", "1", "18.96", "0", "60",
         "80.00", "115.20"},
    };
    // clang-format on
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    const int idCuentaCliente =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :v"), idCliente));
    const int fluctCliente = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), idCliente);
    const int banco = w->cbxNomBancoID.item(1).toInt();
    ASSERT_GT(idCuentaCliente, 0);
    ASSERT_GT(fluctCliente, 0);
    ASSERT_GT(banco, 0);
    const auto ieps = [](const char *mayor) {
        return func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QString::fromLatin1(mayor)),
                                           QStringLiteral("IEPS"));
    };
    const int porCobrar = ieps("IEPS POR COBRAR"), porPagar = ieps("IMPUESTOS POR PAGAR");
    ASSERT_GT(porCobrar, 0);
    ASSERT_GT(porPagar, 0);
    // The retained IVA's subaccount, "Ret 6", under both majors: a copy of
    // each major's first subaccount.
    const QString nomRet = QStringLiteral("Ret 6");
    for (const int mayor : {w->IDCuentaAnticiposImpuestos, w->IDCuentaIVARecuperado}) {
        ASSERT_GT(mayor, 0);
        db::Query q(firm(), QStringLiteral(R"(INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal,
 nivelcuenta, numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta,
 idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat,
 codigoagrupadorsat, nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
 SELECT idempresa, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable || '.90', :n, :f, naturaleza,
 tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat,
 idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, 0, usuario
 FROM "catalogo cuentas contables" WHERE idcuentacontable = (SELECT MIN(idcuentacontable) FROM
 "catalogo cuentas contables" WHERE idempresa = 1 AND idsucursal = 1 AND idctamayor = :m AND esctamayor = 0))"));
        q.bind(QStringLiteral("n"), nomRet).bind(QStringLiteral("f"), nomRet).bind(QStringLiteral("m"), mayor).exec();
    }
    const int anticipos = func->IDSubCuentaPorNomFijo(w->IDCuentaAnticiposImpuestos, nomRet);
    const int recuperado = func->IDSubCuentaPorNomFijo(w->IDCuentaIVARecuperado, nomRet);
    ASSERT_GT(anticipos, 0);
    ASSERT_GT(recuperado, 0);
    const auto m = [](const char *t) { return Currency::fromString(QString::fromLatin1(t)); };
    const auto movido = [&](const char *tipo, int cuenta) {
        db::Query q(firm(), QStringLiteral("SELECT COALESCE(SUM(importe), 0) AS s FROM contabilidad WHERE "
                                           "nummovimiento = :m AND tipomovimiento = :t AND idcuentacontable = :c"));
        q.bind(QStringLiteral("m"), w->NumMovimiento);
        q.bind(QStringLiteral("t"), QString::fromLatin1(tipo));
        q.bind(QStringLiteral("c"), cuenta);
        q.open();
        return q.field(QStringLiteral("s")).asCurrency();
    };
    const auto suma = [&](const char *tipo) {
        db::Query q(firm(), QStringLiteral("SELECT COALESCE(SUM(importe), 0) AS s FROM contabilidad WHERE "
                                           "nummovimiento = :m AND tipomovimiento = :t"));
        q.bind(QStringLiteral("m"), w->NumMovimiento);
        q.bind(QStringLiteral("t"), QString::fromLatin1(tipo));
        q.open();
        return q.field(QStringLiteral("s")).asCurrency();
    };
    int numero = 60;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const int idFactura = factura(++numero, c.enDolares, m(c.total), m(c.total), QString::fromLatin1(c.tcFactura));
        ASSERT_GT(idFactura, 0);
        sqlFirm(
            QStringLiteral("UPDATE facturas SET ieps = %1 WHERE idfactura = %2").arg(m(c.ieps).raw()).arg(idFactura));
        encabezadoPago(w, numero, c.tcPago, banco);
        TfrmAltaFacPagosV33::DocumentoPagado &d = documentoPagado(w, idFactura, idCuentaCliente, fluctCliente, c);
        d.ieps = m(c.ieps);
        d.nomCtaRetIVA = nomRet;
        d.retIVA = m(c.retIVA);
        // One document's lines of the receipt's entry, without the bank's:
        // they do not balance alone, on purpose.
        qv::procedures::DescuadreDeliberado soloElDocumento(func->Conexion());
        w->GuardaContabilidadDocumento();
        EXPECT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();
        EXPECT_EQ(movido("Cargo", porCobrar), m(c.parte));
        EXPECT_EQ(movido("Abono", porPagar), m(c.parte));
        EXPECT_EQ(movido("Cargo", recuperado), m(c.parteRet));
        EXPECT_EQ(movido("Abono", anticipos), m(c.parteRet));
        // The bank's line, posted with the receipt's header, is charged with
        // what the voucher collects in the payment's currency.
        EXPECT_EQ(suma("Cargo") + d.cobrado, suma("Abono"));
    }
}

// A receipt's IEPS shares kept with its other lines (and written with them
// in one call) are the lines the old save wrote with a call per line and
// per share: a table of receipts (pesos; a peso invoice paid in dollars;
// dollar invoices in part, one of them with a rounding gap the exchange
// gain takes up; a dollar invoice paid in pesos), each posted three ways on
// the same invoices (each rolled back): packed, gathered with the shares
// through their calls, and line by line as before; every ledger line of the
// movement compared column by column, the rows counted, no IEPS call on the
// packed side.
TEST_F(ReciboMovimientos, PackedIEPSSharesPostWhatTheirCallsPost) {
    struct Documento {
        bool enDolares, enPesos;
        const char *pagado, *total, *iva, *ieps, *tcFactura, *fluctuacion, *enMonedaPago;
    };
    struct Recibo {
        const char *nombre, *tcPago;
        const char *hueco;  // what the bank received besides the documents' amounts
        std::vector<Documento> documentos;
    };
    // clang-format off
    const Recibo recibos[] = {
        {"pesos, una en parte y una sin IEPS", "1", "0",
         {{false, true, "568.80", "1137.60", "157.60", "80", "1", "0", "568.80"},
          {false, true, "1160", "1160", "160", "0", "1", "0", "1160"},
          {false, true, "333.33", "1137.60", "157.60", "80.50", "1", "0", "333.33"}}},
        {"factura en pesos pagada en dólares", "18.96", "0",
         {{false, false, "1137.60", "1137.60", "157.60", "80", "1", "0", "60"},
          {false, false, "568.80", "1137.60", "157.60", "80", "1", "0", "30"}}},
        {"facturas en dólares en parte, con hueco de redondeo", "18.5", "0.03",
         {{true, false, "56.88", "113.76", "15.76", "8", "17", "0", "56.88"},
          {true, false, "40", "113.76", "15.76", "8", "17.25", "0", "40"}}},
        {"factura en dólares pagada en pesos", "18.5", "0",
         {{true, true, "50", "113.76", "15.76", "8", "17", "800", "925"}}},
    };
    // clang-format on
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    const int idCuentaCliente =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :v"), idCliente));
    const int fluctCliente = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), idCliente);
    const int banco = w->cbxNomBancoID.item(1).toInt();
    ASSERT_GT(idCuentaCliente, 0);
    ASSERT_GT(fluctCliente, 0);
    ASSERT_GT(banco, 0);
    ASSERT_GT(func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Banco"), banco), 0);
    const QString nomIVA = texto(QStringLiteral(
        "SELECT s.nomcuentafijo FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m ON "
        "m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'IVA POR COBRAR' AND "
        "s.nomcuentafijo <> '' AND s.nomcuentafijo IN (SELECT s2.nomcuentafijo FROM \"catalogo cuentas contables\" s2 "
        "JOIN \"catalogo cuentas contables\" m2 ON m2.idcuentacontable = s2.idctamayor WHERE s2.idempresa = 1 AND "
        "m2.nomcuentafijo = 'IVA COBRADO') ORDER BY s.idcuentacontable"));
    ASSERT_FALSE(nomIVA.isEmpty());
    const auto m = [](const char *t) { return Currency::fromString(QString::fromLatin1(t)); };
    enum class Modo { Agrupado, IEPSPorLlamada, LineaPorLinea };
    int numero = 80;
    for (const Recibo &k : recibos) {
        SCOPED_TRACE(k.nombre);
        std::vector<int> ids;
        int conIEPS = 0;
        for (const Documento &c : k.documentos) {
            const int id = factura(++numero, c.enDolares, m(c.total), m(c.total), QString::fromLatin1(c.tcFactura));
            ASSERT_GT(id, 0);
            sqlFirm(QStringLiteral("UPDATE facturas SET ieps = %1 WHERE idfactura = %2").arg(m(c.ieps).raw()).arg(id));
            ids.push_back(id);
            conIEPS += m(c.ieps) > Currency();
        }
        struct Posteado {
            QStringList lineas;
            int llamadas = 0;
        };
        const auto postea = [&](Modo modo) {
            Posteado r;
            // On the window's own connection, which the postings use.
            db::Connection &cnn = func->Conexion();
            db::Transaction prueba(cnn);
            encabezadoPago(w, numero, k.tcPago, banco);
            w->IEPSPorLlamada = modo == Modo::IEPSPorLlamada;
            if (modo != Modo::LineaPorLinea) w->AgrupaLineasRecibo(ids);
            {
                db::ScopedProcedureHook cuenta(
                    [&](const db::ProcedureInfo &info, db::Connection &) -> std::optional<int> {
                        if (db::normaliseProcedureName(info.name).contains(QLatin1String("guardarcontaieps"),
                                                                           Qt::CaseInsensitive))
                            ++r.llamadas;
                        return std::nullopt;
                    });
                // The bank's line first, as the save posts it.
                Currency recibido = m(k.hueco);
                for (const Documento &c : k.documentos) recibido += m(c.enMonedaPago);
                Tfunc::MovimientoContable b;
                b.numMovimiento = w->NumMovimiento;
                b.tipoMovimiento = QStringLiteral("Cargo");
                b.idCuentaContable = banco;
                b.importe = recibido;
                b.documento = QStringLiteral("RC");
                b.idDocumentoRef = w->IDFicha;
                b.documentoRef = QStringLiteral("Ficha");
                b.fecha = w->FechaPago;
                EXPECT_TRUE(w->AsientaRecibo(b, QString()));
                for (std::size_t i = 0; i < k.documentos.size(); ++i) {
                    const Documento &c = k.documentos[i];
                    w->DescripcionMov = QStringLiteral("Fac R") + QString::number(ids[i]);
                    TfrmAltaFacPagosV33::DocumentoPagado &d =
                        documentoPagado(w, ids[i], idCuentaCliente, fluctCliente, c);
                    d.iva = m(c.iva);
                    d.nomCtaIVA = nomIVA;
                    d.ieps = m(c.ieps);
                    w->GuardaContabilidadDocumento();
                    EXPECT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();
                }
                EXPECT_TRUE(w->PosteaLineasRecibo()) << w->MensajeValidacion.toStdString();
            }
            w->SueltaLineasRecibo();
            db::Query q(cnn, QStringLiteral("SELECT * FROM contabilidad WHERE nummovimiento = :m "
                                            "ORDER BY idcontabilidad"));
            q.bind(QStringLiteral("m"), w->NumMovimiento);
            for (q.open(); !q.eof(); q.next()) {
                QStringList fila;
                for (const QString &c : q.fieldNames())
                    if (c != QLatin1String("idcontabilidad") && c != QLatin1String("nummovimiento") &&
                        c != QLatin1String("fechacreado"))
                        fila << c + u'=' + q.field(c).asString();
                r.lineas << fila.join(u'|');
            }
            // Balanced, the rounding gap taken up.
            db::Query saldo(cnn, QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe "
                                                "ELSE -importe END), 0) FROM contabilidad WHERE nummovimiento = :m"));
            saldo.bind(QStringLiteral("m"), w->NumMovimiento);
            saldo.open();
            EXPECT_EQ(saldo.value(0).toLongLong(), 0);
            EXPECT_FALSE(r.lineas.isEmpty());
            prueba.rollback();
            return r;
        };
        const Posteado agrupado = postea(Modo::Agrupado), porLlamada = postea(Modo::IEPSPorLlamada),
                       porLinea = postea(Modo::LineaPorLinea);
        w->IEPSPorLlamada = false;
        EXPECT_EQ(agrupado.llamadas, 0);
        EXPECT_EQ(porLlamada.llamadas, int(k.documentos.size()));
        EXPECT_EQ(porLinea.llamadas, int(k.documentos.size()));
        EXPECT_EQ(agrupado.lineas.size(), porLinea.lineas.size());
        EXPECT_EQ(agrupado.lineas, porLlamada.lineas);
        EXPECT_EQ(agrupado.lineas, porLinea.lineas);
        EXPECT_EQ(agrupado.lineas.filter(QStringLiteral("numdocumento=R")).size(), 2 * conIEPS);
    }
}

}  // namespace
