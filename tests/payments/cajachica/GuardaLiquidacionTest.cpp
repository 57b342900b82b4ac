// Saving a driver settlement: expenses posted under one movement of journal
// type "Liq", advances paying the driver's open documents oldest first, the
// balance owed to him as a sundry-creditor document, the checks before the
// save, and the unit of work that leaves nothing (or the stored settlement
// whole) when a step fails.
#include "data/Tconta.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "payments/cajachica/Liquidacion.h"
#include "payments/cajachica/TfrmRepLiqChofer.h"
#include "platform/db/Transaction.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "tests/payments/cajachica/LiquidacionFixture.h"
#include "tests/support/LineasImpresas.h"
#include "tests/support/RechazoPorPaso.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <optional>
#include <tuple>

using qv::Currency;
using qv::cajachica::AnticipoCaja;
using qv::cajachica::CajaChica;
using qv::cajachica::GuardaCajaChica;
using qv::test::mx;

namespace {

class GuardaLiquidacion : public qv::test::LiquidacionDb {};

// The whole road of one settlement: lines, advances, creditor document and a
// balanced entry under one movement.
TEST_F(GuardaLiquidacion, DosRecibosConAnticipoYSaldoAlChofer) {
    CajaChica c = liquidacion();
    GuardaCajaChica g;
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    ASSERT_GT(c.IDCajaChica, 0);
    EXPECT_EQ(c.NumCajaChica, 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"caja chica\" WHERE idcajachica = :c AND tipocaja = 'Liq' AND "
                                 "idchofer = :ch AND total = :t"),
                  {{"c", c.IDCajaChica}, {"ch", chofer}, {"t", qlonglong(mx("1740").raw())}}),
              1);
    // The driver's creditor subaccount was made and bound to him.
    ASSERT_GT(c.IDCuentaAcreedor, 0);
    EXPECT_EQ(f().IDSubCuentaChofer(chofer, QStringLiteral("ACREEDORES DIVERSOS")), c.IDCuentaAcreedor);
    const int acreedor = int(uno(QStringLiteral("SELECT idacreedordiverso FROM \"acreedores diversos\" WHERE "
                                                "documento = 'Caja' AND iddocumento = :c AND totalpagar = :t"),
                                 {{"c", c.IDCajaChica}, {"t", qlonglong(mx("1040").raw())}}));
    EXPECT_GT(acreedor, 0);
    QStringList esperados{mov("Abono", c.IDCuentaAcreedor, "1040.00"),
                          mov("Abono", deudores, "200.00"),
                          mov("Abono", deudores, "300.00"),
                          mov("Abono", guias, "200.00"),
                          mov("Cargo", papeleria, "1000.00"),
                          mov("Cargo", papeleria, "500.00"),
                          mov("Cargo", iva16, "160.00"),
                          mov("Cargo", iva16, "80.00")};
    esperados.sort();
    EXPECT_EQ(movimientos(g.NumMovimiento), esperados);
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) FROM "
                                 "contabilidad WHERE nummovimiento = :m"),
                  {{"m", g.NumMovimiento}}),
              0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :m AND (tipopoliza <> 'Liq' "
                                 "OR numpoliza <> 1 OR descripcion <> 'Liq: 1')"),
                  {{"m", g.NumMovimiento}}),
              0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :m AND documento = 'Pres "
                                 "ext' AND iddocumento = :a AND documentoref = 'Caja' AND iddocumentoref = :c"),
                  {{"m", g.NumMovimiento}, {"a", acreedor}, {"c", c.IDCajaChica}}),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :m AND documentoref = "
                                 "'Pres Otros'"),
                  {{"m", g.NumMovimiento}}),
              3);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :m AND idcuentacontable = "
                                 ":i AND documentoref = 'CH'"),
                  {{"m", g.NumMovimiento}, {"i", iva16}}),
              2);
    // Oldest document first: 300.00 pays document 1, 200.00 part of 2.
    EXPECT_EQ(saldosDeudores(),
              (QStringList{QStringLiteral("1 0.00"), QStringLiteral("2 200.00"), QStringLiteral("3 0.00")}));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"caja chica registro\" WHERE idcajachica = :c AND "
                                 "tiporegistro = 'Abono' AND formapago = 'Deudor Div'"),
                  {{"c", c.IDCajaChica}}),
              3);
    EXPECT_EQ(uno(QStringLiteral("SELECT cantidadpagada FROM \"caja chica registro\" WHERE idcajachica = :c AND "
                                 "formapago = 'Acreed Div' AND iddocumento = :a"),
                  {{"c", c.IDCajaChica}, {"a", acreedor}}),
              mx("1040").raw());

    // The driver's next settlement takes number 2.
    CajaChica otra = liquidacion();
    otra.Anticipos.clear();
    otra.IDCuentaAcreedor = c.IDCuentaAcreedor;
    ASSERT_TRUE(g.Guarda(otra, cuentas)) << g.Errores.toStdString();
    EXPECT_EQ(otra.NumCajaChica, 2);
}

// Once a session has saved a settlement of many receipts, the next ones reuse
// its statements whatever their number of receipts: none is prepared again
// per save, per receipt or per number of ledger lines.
TEST_F(GuardaLiquidacion, LasSiguientesNoPreparanSentenciasDeNuevo) {
    GuardaCajaChica g;
    CajaChica primera = liquidacion();
    ASSERT_TRUE(g.Guarda(primera, cuentas)) << g.Errores.toStdString();
    const auto sinAnticipos = [&](int recibos) {
        CajaChica c = nueva({});
        for (int i = 1; i <= recibos; ++i)
            c.Recibos << recibo(qPrintable(QStringLiteral("G-%1").arg(i)), "116", papeleria,
                                QStringLiteral("Papelería"), moral, QStringLiteral("Moral"));
        c.EsLiquidacion = true;
        c.IDChofer = chofer;
        c.NomChofer = QStringLiteral("Martínez López Juan");
        c.IDCuentaAcreedor = primera.IDCuentaAcreedor;
        return c;
    };
    CajaChica segunda = sinAnticipos(31);
    ASSERT_TRUE(g.Guarda(segunda, cuentas)) << g.Errores.toStdString();
    const struct {
        const char *caso;
        int recibos;
    } casos[] = {{"dos recibos", 2}, {"un recibo", 1}, {"siete recibos", 7}, {"veinte recibos", 20}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        CajaChica c = sinAnticipos(k.recibos);
        const quint64 antes = business().prepareCount();
        ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
        EXPECT_EQ(business().prepareCount() - antes, 0u);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"caja chica detalles\" WHERE idcajachica = :c"),
                      {{"c", c.IDCajaChica}}),
                  k.recibos);
    }
}

// The checks before saving: each case's messages in one text.
// His second settlement, saved without naming his creditor subaccount as
// the first one was, lands on the subaccount the first one bound to him.
TEST_F(GuardaLiquidacion, SegundaLiquidacionUsaSuSubcuentaAcreedora) {
    const QString cuenta = QStringLiteral(
        "SELECT COUNT(*) FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m ON "
        "m.idcuentacontable = s.idctamayor WHERE m.nomcuentafijo = 'ACREEDORES DIVERSOS' AND s.nomcuentacontable = "
        "'Martínez López Juan'");
    int subcuenta = 0;
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        CajaChica c = liquidacion();
        c.Anticipos.clear();
        GuardaCajaChica g;
        ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
        EXPECT_EQ(c.NumCajaChica, n);
        if (n == 1) subcuenta = c.IDCuentaAcreedor;
        ASSERT_GT(subcuenta, 0);
        EXPECT_EQ(c.IDCuentaAcreedor, subcuenta);
        EXPECT_EQ(uno(QStringLiteral("SELECT idcuentacontable FROM \"acreedores diversos\" WHERE documento = 'Caja' "
                                     "AND iddocumento = :c AND totalpagar = :t"),
                      {{"c", c.IDCajaChica}, {"t", qlonglong(mx("1740").raw())}}),
                  subcuenta);
    }
    EXPECT_EQ(uno(cuenta), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT idcuentaacreddiv FROM vista_choferes_datos_completos WHERE idchofer = :c"),
                  {{"c", chofer}}),
              subcuenta);
}

TEST_F(GuardaLiquidacion, RevisionAntesDeGuardar) {
    struct Caso {
        const char *nombre;
        std::function<void(CajaChica &, qv::cajachica::CapturaLiquidacion &)> prepara;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"correcta", [](CajaChica &, qv::cajachica::CapturaLiquidacion &) {}, ""},
        {"sin importe",
         [](CajaChica &, qv::cajachica::CapturaLiquidacion &k) {
             k.hayImporte = false;
             k.importe = Currency();
         },
         "Debe capturar el importe a liquidar. El importe de la liquidación no concuerda con el desglose de los "
         "gastos. El saldo debe ser igual a 0 (cero). "},
        {"importe distinto", [](CajaChica &, qv::cajachica::CapturaLiquidacion &k) { k.importe = mx("1739.99"); },
         "El importe de la liquidación no concuerda con el desglose de los gastos. El saldo debe ser igual a 0 "
         "(cero). "},
        {"saldo negativo",
         [](CajaChica &c, qv::cajachica::CapturaLiquidacion &) { c.Anticipos[0].importe = mx("1600"); },
         "No debe haber saldo negativo de la liquidación, favor de aplicar solo los anticipos necesarios para saldar "
         "la liquidación. "},
        {"anticipo sin cuenta", [](CajaChica &c, qv::cajachica::CapturaLiquidacion &) { c.Anticipos[1].idSubCta = 0; },
         "No está seleccionada la cuenta para el anticipo. Fila (2). "},
        {"anticipo de otra cuenta",
         [](CajaChica &c, qv::cajachica::CapturaLiquidacion &) {
             c.Anticipos[1].nomCtaMayor = QStringLiteral("BANCOS");
         },
         "El anticipo no es de Deudores varios ni de Documentos por cobrar. Fila (2). "},
        {"sin chofer ni número",
         [](CajaChica &c, qv::cajachica::CapturaLiquidacion &) {
             c.IDChofer = 0;
             c.NumCajaChica = 0;
         },
         "Seleccione el chofer. Seleccione correctamente el número de liquidación. "},
        {"periodo cerrado",
         [](CajaChica &, qv::cajachica::CapturaLiquidacion &k) {
             k.errorPeriodo = QStringLiteral("Periodo cerrado. ");
         },
         "Periodo cerrado. "},
        {"sin acreedores", [](CajaChica &, qv::cajachica::CapturaLiquidacion &k) { k.idAcreedores = 0; },
         "No se encuentra la cuenta de mayor de Acreedores diversos. "},
        {"renglón sin gasto", [](CajaChica &c, qv::cajachica::CapturaLiquidacion &) { c.Recibos[1].idCuenta = 0; },
         "No esta seleccionado correctamente el tipo de gasto: Fila (2). "},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        CajaChica c = liquidacion();
        qv::cajachica::CapturaLiquidacion captura;
        captura.hayImporte = true;
        captura.importe = mx("1740");
        captura.idAcreedores = cuentas.AcreedoresDiversos;
        k.prepara(c, captura);
        EXPECT_EQ(qv::cajachica::RevisaLiquidacion(c, captura), QString::fromUtf8(k.mensaje));
    }
    const qv::cajachica::TotalesLiquidacion t = qv::cajachica::CalculaLiquidacion(mx("1500"), liquidacion().Anticipos);
    EXPECT_EQ(t.antGastos, mx("500"));
    EXPECT_EQ(t.cobroGuias, mx("200"));
    EXPECT_EQ(t.aplicado, mx("700"));
    EXPECT_EQ(t.saldoCargo, mx("800"));
}

// Refusals inside the save leave no table touched.
TEST_F(GuardaLiquidacion, RechazosNoDejanNada) {
    struct Caso {
        const char *nombre;
        std::function<void(CajaChica &, qv::cajachica::CuentasCaja &)> prepara;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"anticipo mayor a sus documentos",
         [](CajaChica &c, qv::cajachica::CuentasCaja &) { c.Anticipos[0].importe = mx("800"); },
         "El anticipo de Anticipos Juan es mayor al saldo de sus documentos. "},
        {"retención sin cuenta",
         [](CajaChica &c, qv::cajachica::CuentasCaja &) {
             c.Recibos[1].retIVA = mx("10");
             c.Recibos[1].iva += mx("10");
         },
         "No se encontró la cuenta de Retención del IVA. "},
        // 1.25 % of 500.00 = 6.25 withheld: only a 10 % retention has an
        // account on a settlement's lines.
        {"ISR a otra tasa",
         [](CajaChica &c, qv::cajachica::CuentasCaja &) {
             c.Recibos[1].porcRetISR = mx("1.25");
             c.Recibos[1].retISR = mx("6.25");
             c.Recibos[1].subtotal += mx("6.25");
         },
         "No se encontró la cuenta para este porcentaje de Retención del ISR"},
        {"sin cajas chicas", [](CajaChica &, qv::cajachica::CuentasCaja &k) { k.CajasChicas = 0; },
         "Falta la cuenta de Cajas Chicas en el catálogo"},
        {"sin acreedores diversos", [](CajaChica &, qv::cajachica::CuentasCaja &k) { k.AcreedoresDiversos = 0; },
         "No se encuentra la cuenta de mayor de Acreedores diversos. "},
        {"saldo negativo", [](CajaChica &c, qv::cajachica::CuentasCaja &) { c.Recibos.removeFirst(); },
         "No debe haber saldo negativo"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        CajaChica c = liquidacion();
        if (QByteArray(k.nombre) == "saldo negativo") c.Anticipos[0].importe = mx("700");
        qv::cajachica::CuentasCaja cu = cuentas;
        k.prepara(c, cu);
        const QStringList antes = qv::test::huellaTablas(business());
        GuardaCajaChica g;
        EXPECT_FALSE(g.Guarda(c, cu));
        EXPECT_TRUE(g.Errores.contains(QString::fromUtf8(k.mensaje))) << g.Errores.toStdString();
        EXPECT_EQ(qv::test::huellaTablas(business()), antes);
        EXPECT_EQ(c.IDCajaChica, 0);
    }
}

// Each procedure call of the save refused in turn leaves nothing.
TEST_F(GuardaLiquidacion, ARefusalAtAnyStepLeavesNothing) {
    CajaChica c;
    std::optional<GuardaCajaChica> g;
    bool guardada = false;
    const int pasos = qv::test::rechazaCadaPaso(
        business(),
        [&] {
            c = liquidacion();
            g.emplace();
        },
        [&] { guardada = g->Guarda(c, cuentas); },
        [&](const qv::test::PasoRechazado &) {
            EXPECT_FALSE(guardada);
            EXPECT_FALSE(g->Errores.isEmpty());
            EXPECT_EQ(c.IDCajaChica, 0);
        });
    // Header, the two lines' details in one call and their movements in
    // another, three advance payments of three calls each, subaccount,
    // binding, creditor document, its register and movement.
    EXPECT_GE(pasos, 17);
    EXPECT_TRUE(guardada) << g->Errores.toStdString();
}

// A row the server refuses (a trigger here) wherever the save meets its
// answer, its own step's wait or a later one, the COMMIT included: the save
// says so, leaves no table touched and no unit open, and the same settlement
// saves afterwards on the same session.
TEST_F(GuardaLiquidacion, UnaFilaRechazadaPorElServidorNoDejaNada) {
    struct Caso {
        const char *nombre, *tabla, *cuando;
    };
    const Caso casos[] = {
        {"renglón de alta", "caja chica registro", "NEW.tiporegistro = 'Alta'"},
        {"segundo detalle", "caja chica detalles", "NEW.numfacturacaja = 2"},
        {"partida de un gasto", "contabilidad", "NEW.documentodet = 'Caja' AND NEW.idcuentacontable = %IVA%"},
        {"documento del acreedor", "acreedores diversos", "NEW.documento = 'Caja'"},
        {"renglón del acreedor", "caja chica registro", "NEW.formapago = 'Acreed Div'"},
        {"abono del saldo al chofer", "contabilidad", "NEW.documento = 'Pres ext'"},
    };
    const bool pg = business().engine() == qv::db::Engine::PostgreSQL;
    const auto ejecuta = [this](const QString &sql) { business().execute(sql); };
    if (pg)
        ejecuta(
            QStringLiteral("CREATE FUNCTION rechaza_fila() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE "
                           "EXCEPTION 'fila rechazada'; END $$"));
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        const QString tabla = QString::fromUtf8(k.tabla);
        const QString cuando = QString::fromUtf8(k.cuando).replace(QStringLiteral("%IVA%"), QString::number(iva16));
        if (pg)
            ejecuta(QStringLiteral("CREATE TRIGGER rechaza_fila BEFORE INSERT ON \"%1\" FOR EACH ROW WHEN (%2) "
                                   "EXECUTE FUNCTION rechaza_fila()")
                        .arg(tabla, cuando));
        else
            ejecuta(QStringLiteral("CREATE TRIGGER rechaza_fila BEFORE INSERT ON \"%1\" WHEN %2 BEGIN SELECT "
                                   "RAISE(ABORT, 'fila rechazada'); END")
                        .arg(tabla, cuando));
        CajaChica c = liquidacion();
        const QStringList antes = qv::test::huellaTablas(business());
        GuardaCajaChica g;
        const bool guardada = g.Guarda(c, cuentas);
        ejecuta(pg ? QStringLiteral("DROP TRIGGER rechaza_fila ON \"%1\"").arg(tabla)
                   : QStringLiteral("DROP TRIGGER rechaza_fila"));
        EXPECT_FALSE(guardada);
        EXPECT_FALSE(g.Errores.trimmed().isEmpty());
        EXPECT_EQ(c.IDCajaChica, 0);
        EXPECT_EQ(business().transactionDepth(), 0);
        EXPECT_EQ(qv::test::huellaTablas(business()), antes);
        // Nothing of the refusal stays on the session.
        CajaChica otra = liquidacion();
        otra.Anticipos.clear();
        GuardaCajaChica h;
        ASSERT_TRUE(h.Guarda(otra, cuentas)) << h.Errores.toStdString();
        EXPECT_GT(f().EliminarCajaChica(otra.IDCajaChica), 0) << f().MensajeError.toStdString();
    }
    if (pg) ejecuta(QStringLiteral("DROP FUNCTION rechaza_fila()"));
}

// What the save writes of the balance owed to the driver and of the
// settlement's register, column by column: the abono as the single posting
// writes that same line, the opening row with the whole total owed, the
// creditor's row with the document that took the balance.
TEST_F(GuardaLiquidacion, ElSaldoYSuRegistroColumnaPorColumna) {
    CajaChica c = liquidacion();
    GuardaCajaChica g;
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    const qint64 acreedor = uno(QStringLiteral("SELECT idacreedordiverso FROM \"acreedores diversos\" WHERE "
                                               "documento = 'Caja' AND iddocumento = :c"),
                                {{"c", c.IDCajaChica}});
    ASSERT_GT(acreedor, 0);
    // The row's columns but its key and when it was made, as "columna=valor".
    const auto fila = [this](const QString &tabla, const QString &clave, qint64 id) {
        qv::db::Query q(business(), QStringLiteral("SELECT * FROM %1 WHERE %2 = :i").arg(tabla, clave));
        q.bind(QStringLiteral("i"), id);
        QStringList l;
        q.open();
        if (q.eof()) return l;
        for (int i = 0; i < q.fieldNames().size(); ++i) {
            const QString n = q.fieldNames()[i];
            if (n == clave || n == QStringLiteral("fechacreado")) continue;
            l << n + u'=' + (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        }
        return l;
    };
    const qint64 abono = uno(QStringLiteral("SELECT idcontabilidad FROM contabilidad WHERE documento = 'Pres ext' AND "
                                            "iddocumento = :a"),
                             {{"a", acreedor}});
    ASSERT_GT(abono, 0);
    const QStringList escrita = fila(QStringLiteral("contabilidad"), QStringLiteral("idcontabilidad"), abono);
    {
        qv::db::Transaction aparte(business());
        // Test data written line by line: each line alone is an entry that does not balance, on purpose.
        qv::procedures::DescuadreDeliberado lineaSuelta380(f().Conexion());
        const int sencilla = f().AltaContabilidad(
            1, g.NumMovimiento, QStringLiteral("Abono"), c.IDCuentaAcreedor, mx("1040"), int(acreedor),
            QStringLiteral("Pres ext"), c.IDCajaChica, QStringLiteral("Caja"), QStringLiteral("Liq"), c.NumCajaChica,
            c.Fecha.startOfDay(), c.Fecha.year(), c.Fecha.month(), 0, QStringLiteral("Liq: 1"), Currency(), false,
            QString(), QString(), 0, 0, 0, QString(), qv::Rate(), QString(), 0, QString(), 0);
        ASSERT_GT(sencilla, 0) << f().MensajeError.toStdString();
        EXPECT_EQ(escrita, fila(QStringLiteral("contabilidad"), QStringLiteral("idcontabilidad"), sencilla));
        aparte.rollback();
    }
    const auto registro = [&](const char *condicion) {
        return fila(QStringLiteral("\"caja chica registro\""), QStringLiteral("idcajachicaregistro"),
                    uno(QStringLiteral("SELECT idcajachicaregistro FROM \"caja chica registro\" WHERE idcajachica = "
                                       ":c AND %1")
                            .arg(QString::fromLatin1(condicion)),
                        {{"c", c.IDCajaChica}}));
    };
    const QStringList alta = registro("tiporegistro = 'Alta'"), delAcreedor = registro("formapago = 'Acreed Div'");
    const auto valor = [](const QStringList &l, const char *columna) {
        const QString p = QString::fromLatin1(columna) + u'=';
        for (const QString &v : l)
            if (v.startsWith(p)) return v.mid(p.size());
        return QStringLiteral("(falta)");
    };
    const QString total = QString::number(mx("1740").raw()), saldo = QString::number(mx("1040").raw());
    const QString id = QString::number(c.IDCajaChica);
    const struct {
        const QStringList &renglon;
        const char *columna;
        QString esperado;
    } columnas[] = {
        {alta, "idcajachica", id},
        {alta, "estadoregistro", QStringLiteral("Pendiente de pago")},
        {alta, "saldoapagar", total},
        {alta, "saldoanterior", total},
        {alta, "saldonuevo", total},
        {alta, "cantidadpagada", QStringLiteral("0")},
        {delAcreedor, "idcajachica", id},
        {delAcreedor, "tiporegistro", QStringLiteral("Abono")},
        {delAcreedor, "estadoregistro", QStringLiteral("Pendiente de Pago")},
        {delAcreedor, "cantidadpagada", saldo},
        {delAcreedor, "iddocumento", QString::number(acreedor)},
        {delAcreedor, "idcheque", QStringLiteral("0")},
    };
    for (const auto &k : columnas) EXPECT_EQ(valor(k.renglon, k.columna), k.esperado) << k.columna;
    EXPECT_EQ(valor(alta, "fecharegistro"), valor(delAcreedor, "fecharegistro"));
    EXPECT_EQ(valor(alta, "usuario"), valor(delAcreedor, "usuario"));
}

// A stored settlement saved again is replaced whole; a failure keeps the
// stored one as it was; once a cheque paid its balance it can be neither
// changed nor deleted.
TEST_F(GuardaLiquidacion, CambioUnaUnidadYChequeLoImpide) {
    CajaChica c = liquidacion();
    GuardaCajaChica g;
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    const int primera = c.IDCajaChica;

    CajaChica mala = c;
    mala.Recibos[0].retIVA = mx("10");
    mala.Recibos[0].iva += mx("10");
    const QStringList antes = qv::test::huellaTablas(business());
    EXPECT_FALSE(g.Guarda(mala, cuentas));
    EXPECT_EQ(qv::test::huellaTablas(business()), antes);

    c.Recibos << recibo("F-3", "116", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"));
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    EXPECT_NE(c.IDCajaChica, primera);
    EXPECT_EQ(c.NumCajaChica, 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"caja chica\" WHERE idcajachica = :c"), {{"c", primera}}), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"caja chica detalles\" WHERE idcajachica = :c"),
                  {{"c", c.IDCajaChica}}),
              3);
    EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM \"acreedores diversos\" WHERE documento = 'Caja' AND "
                                 "iddocumento = :c"),
                  {{"c", c.IDCajaChica}}),
              mx("1156").raw());
    EXPECT_EQ(saldosDeudores(),
              (QStringList{QStringLiteral("1 0.00"), QStringLiteral("2 200.00"), QStringLiteral("3 0.00")}));
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) FROM "
                                 "contabilidad WHERE nummovimiento = :m"),
                  {{"m", g.NumMovimiento}}),
              0);

    // A cheque pays the balance owed to the driver.
    qv::db::Query pago(business(), QStringLiteral("INSERT INTO \"acreedores diversos registro\" (idacreedordiverso, "
                                                  "fecharegistro, tiporegistro, formapago, idcheque, cantidadpagada) "
                                                  "SELECT idacreedordiverso, '2024-03-20', 'Abono', 'Cheque', 77, "
                                                  "totalpagar FROM \"acreedores diversos\" WHERE documento = 'Caja' "
                                                  "AND iddocumento = :c"));
    pago.bind(QStringLiteral("c"), c.IDCajaChica);
    pago.exec();
    EXPECT_TRUE(GuardaCajaChica::PagadaConCheque(c.IDCajaChica));
    const QStringList pagada = qv::test::huellaTablas(business());
    EXPECT_FALSE(g.Guarda(c, cuentas));
    EXPECT_EQ(g.Errores,
              QStringLiteral("No se puede modificar la caja chica seleccionada, tiene cheque(s) relacionado(s)"));
    EXPECT_LT(f().EliminarCajaChica(c.IDCajaChica), 1);
    EXPECT_EQ(qv::test::huellaTablas(business()), pagada);
}

// Petty cash charged to sundry debtors: the debtors' rows take the whole
// expense (nothing to "CAJAS CHICAS"), and rows short of it are refused.
TEST_F(GuardaLiquidacion, CajaCargadaADeudores) {
    CajaChica c = nueva({recibo("F-9", "580", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"))});
    c.ADeudores = true;
    c.Anticipos = {
        AnticipoCaja{QStringLiteral("Anticipos Juan"), mx("300"), deudores, QStringLiteral("DEUDORES VARIOS")},
        AnticipoCaja{QStringLiteral("Guias Juan"), mx("200"), guias, QStringLiteral("DOCUMENTOS POR COBRAR")}};
    const QStringList antes = qv::test::huellaTablas(business());
    GuardaCajaChica g;
    EXPECT_FALSE(g.Guarda(c, cuentas));
    EXPECT_TRUE(g.Errores.contains(
        QStringLiteral("Se debe aplicar el total de la caja a una subcuenta de Deudores Diversos. ")))
        << g.Errores.toStdString();
    EXPECT_EQ(qv::test::huellaTablas(business()), antes);

    c.Anticipos[0].importe = mx("380");
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    QStringList esperados{mov("Abono", deudores, "300.00"), mov("Abono", deudores, "80.00"),
                          mov("Abono", guias, "200.00"), mov("Cargo", papeleria, "500.00"),
                          mov("Cargo", iva16, "80.00")};
    esperados.sort();
    EXPECT_EQ(movimientos(g.NumMovimiento), esperados);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :m AND (tipopoliza <> 'Caja' "
                                 "OR descripcion <> 'Caja: 3 - 1')"),
                  {{"m", g.NumMovimiento}}),
              0);
    EXPECT_EQ(saldosDeudores(),
              (QStringList{QStringLiteral("1 0.00"), QStringLiteral("2 320.00"), QStringLiteral("3 0.00")}));
}

// The pending settlements report counts a settlement's advances once, however
// many expense lines it has.
TEST_F(GuardaLiquidacion, ReporteCuentaLosAnticiposUnaVez) {
    CajaChica c = liquidacion();
    c.Recibos << recibo("F-3", "116", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"));
    GuardaCajaChica g;
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    Tconta reportes;
    qv::db::Query &q = reportes.RepLiqChoferesPend;
    q.bind(QStringLiteral("pDesde"), QDate(2024, 3, 1))
        .bind(QStringLiteral("pHasta"), QDate(2024, 4, 1))
        .bind(QStringLiteral("pIDEmpresa"), 1)
        .bind(QStringLiteral("pIDSucursal"), 1);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("idcajachica")).asInt64(), c.IDCajaChica);
    EXPECT_EQ(q.field(QStringLiteral("anticipos")).asCurrency(), mx("700"));
    EXPECT_EQ(q.field(QStringLiteral("gastos")).asCurrency(), mx("1600"));
    EXPECT_EQ(q.field(QStringLiteral("iva")).asCurrency(), mx("256"));
    q.next();
    EXPECT_TRUE(q.eof());
    q.close();

    // Paid by a cheque through its creditor document: listed once, with its
    // advances once too.
    qv::db::Query ch(business(), QStringLiteral("INSERT INTO cheques (idempresa, idbancocuenta, tipocheque, numcheque, "
                                                "numchequecomp, ejercicio, mes, fecha) VALUES (1, 0, 'Cheque', 901, "
                                                "'901', 2024, 3, '2024-03-20')"));
    ch.exec();
    qv::db::Query pago(business(),
                       QStringLiteral("INSERT INTO \"acreedores diversos registro\" (idacreedordiverso, fecharegistro, "
                                      "tiporegistro, formapago, idcheque, cantidadpagada) SELECT a.idacreedordiverso, "
                                      "'2024-03-20', 'Abono', 'Cheque', c.idcheque, a.totalpagar FROM \"acreedores "
                                      "diversos\" a, cheques c WHERE a.documento = 'Caja' AND a.iddocumento = :c AND "
                                      "c.numcheque = 901"));
    pago.bind(QStringLiteral("c"), c.IDCajaChica);
    pago.exec();
    qv::db::Query &p = reportes.RepLiqChoferesPag;
    p.bind(QStringLiteral("pDesde"), QDate(2024, 3, 1))
        .bind(QStringLiteral("pHasta"), QDate(2024, 4, 1))
        .bind(QStringLiteral("pIDEmpresa"), 1)
        .bind(QStringLiteral("pIDSucursal"), 1);
    p.open();
    ASSERT_FALSE(p.eof());
    EXPECT_EQ(p.field(QStringLiteral("idcajachica")).asInt64(), c.IDCajaChica);
    EXPECT_EQ(p.field(QStringLiteral("anticipos")).asCurrency(), mx("700"));
    p.next();
    EXPECT_TRUE(p.eof());
}

// The pending settlements read from the tables give what the settlements
// view gives, value for value: one with advances and two lines, one without
// IVA and one in May listed; one paid in part by two cheques through its
// creditor document and one paid whole left out.  Over March, the year and
// April, each run nine times on one report (a reused statement would be
// planned once for any period by then).  Rows of one month come in no set
// order in either reading, so both are compared sorted.
TEST_F(GuardaLiquidacion, PendientesDeLasTablasComoDeLaVista) {
    const auto guarda = [&](CajaChica c, QDate fecha, int numero) { return guardaEl(c, fecha, numero); };
    const auto paga = [&](qint64 caja, int cheque, const char *fecha, const char *importe) {
        pagaAlAcreedor(caja, cheque, fecha, importe);
    };
    guarda(liquidacion(), QDate(2024, 3, 10), 1);
    CajaChica sinAnticipos = liquidacion();
    sinAnticipos.Anticipos.clear();
    const qint64 enPartes = guarda(sinAnticipos, QDate(2024, 3, 25), 2);
    paga(enPartes, 902, "2024-03-28", "500");
    paga(enPartes, 903, "2024-04-02", "300");
    CajaChica sinIVA = liquidacion();
    sinIVA.Anticipos.clear();
    sinIVA.Recibos = {
        recibo("R-1", "1000", arrendamiento, QStringLiteral("Arrendamiento"), fisica, QStringLiteral("Física"), false)};
    sinIVA.ImporteReembolso = sinIVA.Recibos[0].total;
    guarda(sinIVA, QDate(2024, 3, 30), 3);
    const qint64 pagada = guarda(sinAnticipos, QDate(2024, 3, 12), 4);
    paga(pagada, 904, "2024-03-15", "1040");
    guarda(sinAnticipos, QDate(2024, 5, 2), 5);

    const auto filas = &GuardaLiquidacion::renglones;
    Tconta reportes;
    qv::db::Query &q = reportes.RepLiqChoferesPend;
    qv::db::Query v(business(), vistaPendientes());
    for (const auto &[ini, fin, renglones] : {std::tuple{3, 3, 2}, std::tuple{1, 12, 3}, std::tuple{4, 4, 0}}) {
        v.bind(QStringLiteral("ej"), 2024).bind(QStringLiteral("ini"), ini).bind(QStringLiteral("fin"), fin);
        const QStringList esperadas = filas(v);
        EXPECT_EQ(esperadas.size(), renglones) << esperadas.join(u'\n').toStdString();
        for (int vez = 0; vez < 9; ++vez) {
            periodo(q, ini, fin);
            ASSERT_EQ(filas(q), esperadas) << ini << "-" << fin << " vez " << vez;
        }
    }
}

// A settlement with "Alta" rows in two spellings (two typed in capitals by
// hand, one of them in May) listed as the view lists it, once per spelling
// of the period, each with the settlement's advances; another one paid in
// part through its creditor document by a cheque of April left out.
TEST_F(GuardaLiquidacion, PendientesConAltasEnDosLetras) {
    CajaChica c = liquidacion();
    c.Fecha = QDate(2024, 3, 10);
    GuardaCajaChica g;
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    CajaChica otra = liquidacion();
    otra.Anticipos.clear();
    otra.Fecha = QDate(2024, 3, 20);
    ASSERT_TRUE(g.Guarda(otra, cuentas)) << g.Errores.toStdString();
    for (const char *fecha : {"2024-03-15", "2024-05-01"})
        altaAMano(c.IDCajaChica, "ALTA", QDate::fromString(QString::fromLatin1(fecha), Qt::ISODate).startOfDay());
    qv::db::Query ch(business(), QStringLiteral("INSERT INTO cheques (idempresa, idbancocuenta, tipocheque, numcheque, "
                                                "numchequecomp, ejercicio, mes, fecha) VALUES (1, 0, 'Cheque', 905, "
                                                "'905', 2024, 4, '2024-04-03')"));
    ch.exec();
    qv::db::Query pago(business(),
                       QStringLiteral("INSERT INTO \"acreedores diversos registro\" (idacreedordiverso, fecharegistro, "
                                      "tiporegistro, formapago, idcheque, cantidadpagada) SELECT a.idacreedordiverso, "
                                      "'2024-04-03', 'Abono', 'Cheque', c.idcheque, 400 FROM \"acreedores diversos\" "
                                      "a, cheques c WHERE a.documento = 'Caja' AND a.iddocumento = :c AND "
                                      "c.numcheque = 905"));
    pago.bind(QStringLiteral("c"), otra.IDCajaChica);
    EXPECT_EQ(pago.exec(), 1);
    Tconta reportes;
    qv::db::Query &q = reportes.RepLiqChoferesPend;
    qv::db::Query v(business(), vistaPendientes());
    for (const auto &[ini, fin, cuantos] : {std::tuple{3, 3, 2}, std::tuple{1, 12, 2}, std::tuple{5, 5, 1}}) {
        v.bind(QStringLiteral("ej"), 2024).bind(QStringLiteral("ini"), ini).bind(QStringLiteral("fin"), fin);
        const QStringList esperadas = renglones(v);
        EXPECT_EQ(esperadas.size(), cuantos) << esperadas.join(u'\n').toStdString();
        periodo(q, ini, fin);
        EXPECT_EQ(renglones(q), esperadas) << ini << "-" << fin;
    }
}

// The pending rows in the report's order with their sums, the same on both
// engines: settlements whose "Alta" rows fall on the period's edges (the
// first instant in, the first instant after out, whatever the settlement's
// own date; the rows of one month listed by the settlement's month), a
// second "Alta" row of one spelling counting its lines twice, a
// line of simplified operating costs kept apart from the expenses; then,
// after every row no cheque paid, the cheques and transfers paying a
// settlement whose own payment row was cancelled (a cancelled cheque among
// them: the register still shows it), by month, kind and number.  A
// settlement paid whole by a cheque is left out.  The rows are those the
// settlements view gives.
TEST_F(GuardaLiquidacion, PendientesEnSuOrdenConSusSumas) {
    const int simplificados = f().AltaSubCtas(f().IDCuentaPorNomFijo(QStringLiteral("COSTOS OPERATIVOS SIMPLIFICADOS")),
                                              0, QStringLiteral("Fletes simplificados"), false, false, false, false);
    ASSERT_GT(simplificados, 0) << f().MensajeError.toStdString();
    CajaChica sinAnticipos = liquidacion();
    sinAnticipos.Anticipos.clear();
    const qint64 febrero = guardaEl(liquidacion(), QDate(2024, 2, 29), 1);
    altaAMano(febrero, "Alta", QDate(2024, 3, 1).startOfDay());
    const qint64 marzo = guardaEl(sinAnticipos, QDate(2024, 3, 1), 2);
    CajaChica conSimplificados = sinAnticipos;
    conSimplificados.Recibos << recibo("F-3", "232", simplificados, QStringLiteral("Fletes simplificados"), moral,
                                       QStringLiteral("Moral"));
    conSimplificados.ImporteReembolso += conSimplificados.Recibos.last().total;
    const qint64 junio = guardaEl(conSimplificados, QDate(2024, 6, 15), 3);
    const qint64 noviembre = guardaEl(sinAnticipos, QDate(2024, 11, 30), 4);
    altaAMano(noviembre, "Alta", QDateTime(QDate(2024, 11, 30), QTime(23, 59, 59)));
    altaAMano(noviembre, "Alta", QDate(2024, 12, 1).startOfDay());
    const qint64 diciembre = guardaEl(sinAnticipos, QDate(2024, 12, 1), 5);
    const qint64 porCheques = guardaEl(sinAnticipos, QDate(2024, 4, 10), 6);
    qv::db::Query cancela(business(), QStringLiteral("UPDATE \"caja chica registro\" SET estadoregistro = "
                                                     "'Cancelado' WHERE idcajachica = :c AND tiporegistro = 'Abono'"));
    cancela.bind(QStringLiteral("c"), porCheques);
    EXPECT_EQ(cancela.exec(), 1);
    pagaAlAcreedor(porCheques, 912, "2024-05-02", "540");
    pagaAlAcreedor(porCheques, 911, "2024-04-20", "200", "Transferencia");
    pagaAlAcreedor(porCheques, 910, "2024-04-20", "300");
    business().execute(QStringLiteral("UPDATE cheques SET estadoregistro = 'Cancelado' WHERE numcheque = 912"));
    pagaAlAcreedor(guardaEl(sinAnticipos, QDate(2024, 7, 1), 7), 913, "2024-07-05", "1740");

    const auto de = [&](const char *sql, qint64 id) {
        qv::db::Query q(business(), QString::fromLatin1(sql));
        q.bind(QStringLiteral("i"), id);
        q.open();
        return q.eof() ? QString() : q.value(0).toString();
    };
    const QString nombre = de("SELECT nomchofer FROM choferes WHERE idchofer = :i", chofer);
    const auto fila = [&](qint64 caja, const char *gastos, const char *iva, const char *simpl, const char *anticipos,
                          int cheque) {
        return QStringLiteral(
                   "idcajachica=%1 numchofer=1 nomchofer=%2 numcajacomp=%3 gastos=%4 iva=%5 costosimpl=%6 "
                   "anticipos=%7 idchequeacred=%8")
            .arg(caja)
            .arg(nombre, de("SELECT numcajacomp FROM \"caja chica\" WHERE idcajachica = :i", caja))
            .arg(mx(gastos).raw())
            .arg(mx(iva).raw())
            .arg(mx(simpl).raw())
            .arg(mx(anticipos).raw())
            .arg(cheque ? de("SELECT idcheque FROM cheques WHERE numcheque = :i", cheque) : QStringLiteral("0"));
    };
    const QStringList cheques{fila(porCheques, "1500", "240", "", "", 910),
                              fila(porCheques, "1500", "240", "", "", 911),
                              fila(porCheques, "1500", "240", "", "", 912)};
    const QStringList marzoANoviembre =
        QStringList{fila(febrero, "1500", "240", "", "700", 0), fila(marzo, "1500", "240", "", "", 0),
                    fila(junio, "1500", "272", "200", "", 0), fila(noviembre, "3000", "480", "", "", 0)} +
        cheques;
    const QStringList diciembreSolo{fila(noviembre, "1500", "240", "", "", 0),
                                    fila(diciembre, "1500", "240", "", "", 0)};
    Tconta reportes;
    qv::db::Query &q = reportes.RepLiqChoferesPend;
    qv::db::Query v(business(), vistaPendientes());
    for (const auto &[ini, fin, esperadas] :
         {std::tuple{3, 11, marzoANoviembre}, std::tuple{4, 4, cheques}, std::tuple{12, 12, diciembreSolo}}) {
        periodo(q, ini, fin);
        q.open();
        EXPECT_EQ(q.fieldNames(), columnasPendientes());
        q.close();
        EXPECT_EQ(enOrden(q), esperadas) << ini << "-" << fin;
        v.bind(QStringLiteral("ej"), 2024).bind(QStringLiteral("ini"), ini).bind(QStringLiteral("fin"), fin);
        EXPECT_EQ(renglones(q), renglones(v)) << ini << "-" << fin;
    }
}
}  // namespace

// The settlement's printout: its lines and their total, the advances and the
// collected waybills deducted, the balance and the creditor document, and
// its ledger movements adding up to equal sums; sent to Excel under "LIQ No."
// and its number.
TEST_F(GuardaLiquidacion, ImpresionConSumasIguales) {
    CajaChica c = liquidacion();
    GuardaCajaChica g;
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    dbm().RazonSocial = QStringLiteral("Empresa Demo S.A. de C.V.");
    QPointer<TfrmRepLiqChofer> w = static_cast<TfrmRepLiqChofer *>(
        qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmRepLiqChofer"), nullptr, QString()));
    ASSERT_TRUE(w);
    w->Origen = QStringLiteral("Alta Liq");
    w->IDCajaChica = c.IDCajaChica;
    w->FormShow();
    const ModeloRejilla *m = TfrmRepLiqChofer::Modelo(w->Rejilla());
    const auto fila = [&](int col, const QString &texto) {
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->celda(col, r) == texto) return r;
        return -1;
    };
    EXPECT_EQ(m->celda(0, 0), QStringLiteral("  CHOFER: MARTÍNEZ LÓPEZ JUAN"));
    EXPECT_EQ(m->celda(0, 1), QStringLiteral("  FECHA: 10/03/2024        LIQUIDACIÓN No. 1"));
    const int total = fila(2, QStringLiteral(" TOTAL DE GASTOS REPORTADOS"));
    ASSERT_EQ(total, 5);
    EXPECT_EQ((QStringList{m->celda(5, total), m->celda(6, total), m->celda(7, total)}),
              (QStringList{QStringLiteral("1,500.00"), QStringLiteral("240.00"), QStringLiteral("1,740.00")}));
    EXPECT_EQ(m->celda(7, fila(2, QStringLiteral("(-) Anticipo a Choferes"))), QStringLiteral("500.00"));
    EXPECT_EQ(m->celda(7, fila(2, QStringLiteral("(-) Cobro de Guías"))), QStringLiteral("200.00"));
    EXPECT_EQ(m->celda(7, fila(2, QStringLiteral(" = Saldo a cargo y/o a favor"))), QStringLiteral("1,040.00"));
    EXPECT_EQ(m->celda(7, fila(2, QStringLiteral(" (-) Acreedores Diversos"))), QStringLiteral("1,040.00"));
    const int sumas = fila(1, QStringLiteral("SUMAS IGUALES"));
    ASSERT_GT(sumas, total);
    EXPECT_EQ(m->celda(3, sumas), QStringLiteral("1,740.00"));
    EXPECT_EQ(m->celda(4, sumas), QStringLiteral("1,740.00"));
    // On paper (preview and print alike) under the print date and the
    // company, once each, then the driver and the settlement's number.
    EXPECT_EQ(qv::test::lineasImpresas(*w, w->Rejilla(), w->Titulos()),
              (QStringList{ReporteRejilla::lineaFechaImpresion(w->Hoy()), QStringLiteral("EMPRESA DEMO S.A. DE C.V."),
                           QStringLiteral("CHOFER: MARTÍNEZ LÓPEZ JUAN"), QStringLiteral("LIQUIDACIÓN No. 1")}));

    QTemporaryDir dir;
    QString propuesto;
    w->ArchivoExcel = [&](const QString &p) {
        propuesto = p;
        return QDir(dir.path()).filePath(p + QStringLiteral(".xlsx"));
    };
    w->btnEnviarXLSClick();
    EXPECT_EQ(propuesto, QStringLiteral("LIQ No. 1"));
    EXPECT_TRUE(QFileInfo::exists(w->ArchivoExportado));
    delete w.data();
}
