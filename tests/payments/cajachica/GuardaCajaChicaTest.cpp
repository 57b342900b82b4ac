// Saving a reimbursement: its posting under one movement, the retention
// accounts, freight details, and the unit of work that leaves nothing (or the
// loaded reimbursement unchanged) when a receipt fails.
#include "data/DetallesCajaChica.h"
#include "platform/db/Numbering.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/StoredProc.h"
#include "platform/db/ValuePack.h"
#include "tests/payments/cajachica/CajaChicaFixture.h"
#include "tests/support/Descuadre.h"
#include "tests/support/FilasContables.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/Rechazos.h"
#include "tests/support/Repreparadas.h"

#include <limits>
#include <optional>

using qv::Currency;
using qv::cajachica::CajaChica;
using qv::cajachica::GuardaCajaChica;
using qv::cajachica::ReciboCaja;
using qv::test::mx;

namespace {

class GuardaCaja : public qv::test::CajaChicaDb {};

// Two receipts of 1,160.00 and 580.00: one abono of 1,740.00 to "CAJAS
// CHICAS", the expense cargos at 16 % and their IVA, one movement, the
// reimbursement's description and journal number.
TEST_F(GuardaCaja, EjemploDosRecibos) {
    CajaChica c = nueva({recibo("F-1", "1160", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral")),
                         recibo("F-2", "580", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"))});
    GuardaCajaChica g;
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    ASSERT_GT(c.IDCajaChica, 0);
    EXPECT_EQ(lineas(c.IDCajaChica),
              QStringList({linea("Abono", cuentas.CajasChicas, "1740.00"), linea("Cargo", papeleria, "1000.00", 16),
                           linea("Cargo", iva16, "160.00"), linea("Cargo", papeleria, "500.00", 16),
                           linea("Cargo", iva16, "80.00")}));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE documento = 'Caja' "
                                 "AND iddocumento = :c AND nummovimiento = :m AND tipopoliza = 'Caja' AND numpoliza = "
                                 ":n AND descripcion = :d"),
                  {{"c", c.IDCajaChica},
                   {"m", g.NumMovimiento},
                   {"n", c.NumCajaChica},
                   {"d", GuardaCajaChica::DescripcionPoliza(c.Fecha, c.NumCajaChica)}}),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE iddocumento = :c AND documento = 'Caja'"),
                  {{"c", c.IDCajaChica}}),
              5);
    for (const ReciboCaja &r : c.Recibos) EXPECT_GT(r.idDetalle, 0);
    EXPECT_EQ(GuardaCajaChica::DescripcionPoliza(QDate(2024, 3, 1), 7), QStringLiteral("Caja: 3 - 7"));
}

// The detail rows of a save written together are the rows the single call
// writes, in order, with their ids; a line whose document is not stored
// refuses the whole call, names the line and writes nothing.
TEST_F(GuardaCaja, DetallesJuntosComoUnoPorUno) {
    CajaChica c = nueva({recibo("1", "1160", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"))});
    GuardaCajaChica g;
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    Tfunc::ComprobanteGasto a;
    a.idDocumento = c.IDCajaChica;
    a.numFactura = 7;
    a.descripcion = QStringLiteral("Pago fac 7 de Papelería");
    a.importe = a.subtotal = mx("100");
    a.porcentajeIVA = Currency(16);
    a.iva = mx("16");
    a.subtotalAntRet = mx("116");
    a.tieneRetenciones = true;
    a.porcentajeRetIVA = mx("10.6667");
    a.porcentajeRetISR = Currency(10);
    a.retIVA = mx("10.67");
    a.retISR = mx("10");
    a.total = mx("96.33");
    a.idRFC = fisica;
    a.idCuentaContable = arrendamiento;
    a.idCuentaIVA = iva16;
    a.porcIEPS = 8;
    a.ieps = mx("1");
    a.serie = QStringLiteral("B");
    a.uuid = QStringLiteral("ABC");
    Tfunc::ComprobanteGasto b = a;
    b.numFactura = 8;
    b.esFactura = true;
    const int solo = f().AltaCajaChicaDetalle(a);
    ASSERT_GT(solo, 0);
    std::vector<int> ids;
    int rechazada = -1;
    ASSERT_EQ(qv::data::altaCajaChicaDetalles({a, b}, ids, &rechazada), 2) << func->MensajeError.toStdString();
    EXPECT_EQ(rechazada, 0);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_GT(ids[0], solo);
    EXPECT_GT(ids[1], ids[0]);
    const auto fila = [&](int id) {
        qv::db::Query q(business(),
                        QStringLiteral("SELECT * FROM \"caja chica detalles\" WHERE idcajachicadetalle = :d"));
        q.bind(QStringLiteral("d"), id);
        q.open();
        QStringList l;
        for (const QString &n : q.fieldNames())
            if (n != u"idcajachicadetalle" && n != u"fechacreado") l << n + u'=' + q.field(n).asString();
        return l;
    };
    EXPECT_EQ(fila(ids[0]), fila(solo));
    {
        // The IEPS percentage as its readers take it: 8 % is 8 × 10^4 = 80,000 ten-thousandths.
        qv::db::Query q(business(), QStringLiteral("SELECT porcentajeieps FROM \"caja chica detalles\" WHERE "
                                                   "idcajachicadetalle = :d"));
        q.bind(QStringLiteral("d"), solo);
        q.open();
        EXPECT_EQ(q.field(QStringLiteral("porcentajeieps")).asInt64(), 80000);
        EXPECT_EQ(q.field(QStringLiteral("porcentajeieps")).asCurrency(), Currency(8));
    }
    EXPECT_TRUE(fila(ids[1]).contains(QStringLiteral("esfactura=1")));

    Tfunc::ComprobanteGasto fuera = a;
    fuera.idDocumento = c.IDCajaChica + 1000;
    const qint64 antes = escritos();
    EXPECT_EQ(qv::data::altaCajaChicaDetalles({a, fuera}, ids, &rechazada), -238);
    EXPECT_EQ(rechazada, 2);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(func->MensajeError, QStringLiteral("No se pudo registrar el detalle de la caja chica."));
    EXPECT_EQ(escritos(), antes);
}

// Receipts whose values differ where a packing could lose something (texts
// with accents and emoji, empty and null ones, the largest amounts, a
// fractional IEPS rate) are stored by the call of many value for value as
// one call each stores them; a package cut at any byte, or with a line of
// another length, is refused (-405) and writes nothing.
TEST_F(GuardaCaja, DetallesJuntosGuardanCadaValorComoUnoPorUno) {
    CajaChica c = nueva({recibo("1", "1160", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"))});
    GuardaCajaChica g;
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    const qint64 maximo = std::numeric_limits<qint64>::max();
    struct Caso {
        QString descripcion, serie, uuid;
        Currency importe;
        Currency porcIEPS;  // a percentage, kept to four decimals as every rate of the books
        bool esFactura;
    };
    const Caso casos[] = {
        {QStringLiteral("Café ñandú 🧾 «recibo»"), QString(), QStringLiteral(""), Currency::fromRaw(maximo),
         mx("0.1"), true},
        {QString(), QStringLiteral(""), QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"), Currency::fromRaw(1),
         mx("26.5"), false},
        {QStringLiteral(""), QStringLiteral("Ñ-🚚"), QString(), mx("99999999999.9999"), Currency(), false},
        {QStringLiteral("  espacios  "), QStringLiteral("B"), QStringLiteral("中文"), mx("0.5"), Currency::fromRaw(1), true},
    };
    std::vector<Tfunc::ComprobanteGasto> lineas;
    for (const Caso &k : casos) {
        Tfunc::ComprobanteGasto a;
        a.idDocumento = c.IDCajaChica;
        a.numFactura = int(lineas.size()) + 20;
        a.descripcion = k.descripcion;
        a.importe = a.subtotal = a.total = k.importe;
        a.porcentajeIVA = Currency(16);
        a.iva = Currency::fromRaw(maximo - 1);
        a.idRFC = fisica;
        a.idCuentaContable = arrendamiento;
        a.idCuentaIVA = iva16;
        a.porcIEPS = k.porcIEPS;
        a.serie = k.serie;
        a.uuid = k.uuid;
        a.esFactura = k.esFactura;
        lineas.push_back(a);
    }
    const auto fila = [&](int id) {
        qv::db::Query q(business(),
                        QStringLiteral("SELECT * FROM \"caja chica detalles\" WHERE idcajachicadetalle = :d"));
        q.bind(QStringLiteral("d"), id);
        return qv::test::filasComoTexto(q, {"idcajachicadetalle", "fechacreado"}).value(0);
    };
    QStringList solos;
    for (const Tfunc::ComprobanteGasto &a : lineas) {
        const int id = f().AltaCajaChicaDetalle(a);
        ASSERT_GT(id, 0) << func->MensajeError.toStdString();
        solos << fila(id);
    }
    EXPECT_TRUE(solos.join(u'|').contains(QStringLiteral("Café ñandú 🧾 «recibo»")));
    EXPECT_FALSE(solos.join(u'|').contains(QStringLiteral("<NULL>")));
    std::vector<int> ids;
    int rechazada = -1;
    ASSERT_EQ(qv::data::altaCajaChicaDetalles(lineas, ids, &rechazada), int(lineas.size()))
        << func->MensajeError.toStdString();
    QStringList juntos;
    for (const int id : ids) juntos << fila(id);
    EXPECT_EQ(juntos, solos);

    // The package as the call sends it: the single call's names once, then
    // each line's values (here every one a plain value of its kind).
    const auto llama = [&](const QByteArray &paquete) {
        qv::db::StoredProc sp(business(), QStringLiteral("stpAltaCajaChicaDetalles;1"));
        sp.setParam(QStringLiteral("pDetalles"), QVariant(paquete)).setParam(QStringLiteral("pLinea"), 0);
        sp.execute();
        return sp.returnValue();
    };
    const auto info = qv::db::ProcedureRegistry::instance().find(QStringLiteral("stpAltaCajaChicaDetalle;1"));
    ASSERT_TRUE(info);
    QStringList nombres;
    QVariantList valores;
    for (const qv::db::ProcParam &p : info->params) {
        nombres << info->keyOf(p);
        if (p.name.compare(QLatin1String("pIDCajaChica"), Qt::CaseInsensitive) == 0)
            valores << qint64(c.IDCajaChica);
        else if (p.kind == qv::db::ParamKind::Text || p.kind == qv::db::ParamKind::LongText)
            valores << QStringLiteral("ñ 🧾");
        else if (p.kind == qv::db::ParamKind::Float)
            valores << 0.25;
        else
            valores << qint64(1);
    }
    const auto paquete = [&](quint32 cuenta, const QVariantList &segunda) {
        qv::db::PackWriter w;
        w.count(cuenta);
        w.strings(nombres);
        w.list(valores);
        w.list(segunda);
        return w.bytes();
    };
    const qint64 antes = escritos();
    const QByteArray entero = paquete(2, valores);
    for (qsizetype corte = 0; corte < entero.size(); ++corte) {
        SCOPED_TRACE(corte);
        ASSERT_EQ(llama(entero.left(corte)), -405);
    }
    EXPECT_EQ(llama(paquete(3, valores)), -405);
    EXPECT_EQ(llama(paquete(0, valores)), -405);
    EXPECT_EQ(llama(paquete(2, valores.mid(1))), -405);
    EXPECT_EQ(llama(paquete(2, valores + QVariantList{qint64(1)})), -405);
    EXPECT_EQ(escritos(), antes);
    // The same package whole is written.
    EXPECT_EQ(llama(entero), 2);
    EXPECT_EQ(escritos(), antes + 2);
}

// Receipts of documents without folio: a number the counter gave is not
// shown again even when no receipt holds it, and two reimbursements saved
// with the same number shown (two clerks who read it at once) store two
// numbers, the second the counter's next.
TEST_F(GuardaCaja, UnNumeroSinFolioNoSeDaDosVeces) {
    const int dado = int(qv::db::Numbering::reserve(func->Conexion(), QStringLiteral("caja chica detalles"),
                                                    QStringLiteral("numfacturacaja")));
    const int mostrado = qv::cajachica::NumeroReciboMostrado();
    ASSERT_EQ(mostrado, dado + 1);
    const QByteArray texto = (QStringLiteral("H") + QString::number(mostrado)).toLatin1();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ReciboCaja r =
            recibo(texto.constData(), "116", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"));
        r.numeroPropuesto = true;
        CajaChica c = nueva({r});
        GuardaCajaChica g;
        ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
        EXPECT_EQ(c.Recibos[0].numFactura, QStringLiteral("H") + QString::number(mostrado + i));
        EXPECT_EQ(uno(QStringLiteral("SELECT numfacturacaja FROM \"caja chica detalles\" WHERE idcajachicadetalle = "
                                     ":d"),
                      {{"d", c.Recibos[0].idDetalle}}),
                  mostrado + i);
    }
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM \"caja chica detalles\" WHERE numfacturacaja = :n"), {{"n", dado}}),
        0);
    EXPECT_EQ(qv::cajachica::NumeroReciboMostrado(), mostrado + 2);
}

// The retentions of a receipt go to the account its expense and rate name.
TEST_F(GuardaCaja, RetencionesArrendamiento) {
    ReciboCaja r = recibo("R-9", "1000", arrendamiento, QStringLiteral("Arrendamiento de local"), fisica,
                          QStringLiteral("Física"));
    ASSERT_GT(r.retIVA, Currency());
    ASSERT_GT(r.retISR, Currency());
    CajaChica c = nueva({r});
    GuardaCajaChica g;
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    const int retIVA = cuentas.Retencion(QStringLiteral("Retenciones IVA 10% Arrendamiento"));
    const int retISR = cuentas.Retencion(QStringLiteral("Retenciones ISR 10% Arrendamiento"));
    ASSERT_GT(retIVA, 0);
    ASSERT_GT(retISR, 0);
    const QStringList l = lineas(c.IDCajaChica);
    EXPECT_TRUE(l.contains(linea("Abono", retIVA, qPrintable(r.retIVA.toString(2))))) << l.join(u'|').toStdString();
    EXPECT_TRUE(l.contains(linea("Abono", retISR, qPrintable(r.retISR.toString(2))))) << l.join(u'|').toStdString();
}

// Refusals leave nothing: a retention without its account, a receipt that
// fails after the first one was written, a missing "CAJAS CHICAS".
TEST_F(GuardaCaja, FallasNoDejanNada) {
    struct Caso {
        const char *nombre;
        std::function<void(CajaChica &, qv::cajachica::CuentasCaja &)> prepara;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"retencion sin cuenta",
         [](CajaChica &c, qv::cajachica::CuentasCaja &) {
             // A withheld IVA typed on an expense no rule withholds.
             c.Recibos[0].retIVA = mx("10");
             c.Recibos[0].iva += mx("10");
         },
         "No se encontró la cuenta de Retención del IVA. "},
        {"segundo recibo",
         [](CajaChica &c, qv::cajachica::CuentasCaja &) {
             // The first receipt is written before the second one fails.
             c.Recibos[1].retIVA = mx("10");
             c.Recibos[1].iva += mx("10");
         },
         "Fila: 2"},
        {"sin cajas chicas", [](CajaChica &, qv::cajachica::CuentasCaja &k) { k.CajasChicas = 0; },
         "Falta la cuenta de Cajas Chicas en el catálogo"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CajaChica c =
            nueva({recibo("1", "1160", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral")),
                   recibo("2", "580", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"))});
        qv::cajachica::CuentasCaja k = cuentas;
        caso.prepara(c, k);
        const qint64 antes = escritos();
        GuardaCajaChica g;
        EXPECT_FALSE(g.Guarda(c, k));
        EXPECT_TRUE(g.Errores.contains(QString::fromUtf8(caso.mensaje))) << g.Errores.toStdString();
        EXPECT_EQ(escritos(), antes);
        EXPECT_EQ(c.IDCajaChica, 0);
    }
}

// The database refusing one ledger line of the save names that line and its
// receipt: the library's text first, then the line's own (the retentions'
// words as the window has them), the receipt's row after; nothing is left.
// On PostgreSQL the lines go with the unit's last wait, where the refused
// one is no longer known: the text names no line rather than a wrong one.
// A rent of 1,000.00 by an individual withholds 10 % ISR (100.00) and two
// thirds of its 160.00 IVA (106.67), a total of 1,000.00 + 160.00 - 100.00 -
// 106.67 = 953.33; each case refuses only the rows of one subaccount, which
// only one line of the save carries.
TEST_F(GuardaCaja, UnaLineaRechazadaSeNombraAsiMisma) {
    const int retIVA = cuentas.Retencion(QStringLiteral("Retenciones IVA 10% Arrendamiento"));
    const int retISR = cuentas.Retencion(QStringLiteral("Retenciones ISR 10% Arrendamiento"));
    ASSERT_GT(retIVA, 0);
    ASSERT_GT(retISR, 0);
    const QString biblioteca = QStringLiteral("No se pudo registrar el movimiento de contabilidad en la BD. ");
    struct Caso {
        const char *nombre;
        int cuenta;
        QString propio;  // the line's own text, after the library's
        QString antes;   // or before it
    };
    const Caso casos[] = {
        {"retencion del IVA", retIVA, QStringLiteral("Error al guardar el abono a la Rentención del IVA"), {}},
        {"retencion del ISR", retISR, QStringLiteral("Error al guardar el abono a la Rentención del ISR"), {}},
        {"gasto", arrendamiento, {}, QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de gasto. ")},
    };
    const bool pg = business().engine() == qv::db::Engine::PostgreSQL;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ReciboCaja renta = recibo("R-9", "953.33", arrendamiento, QStringLiteral("Arrendamiento de local"), fisica,
                                  QStringLiteral("Física"));
        ASSERT_EQ(renta.subtotal, mx("1000.00"));
        ASSERT_EQ(renta.retISR, mx("100.00"));
        ASSERT_EQ(renta.retIVA, mx("106.67"));
        CajaChica c = nueva(
            {recibo("1", "1160", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral")), renta});
        qv::test::rechazaEscrituras(business(), QStringLiteral("contabilidad"), qv::test::Escritura::Alta,
                                    QStringLiteral("linea rechazada"),
                                    QStringLiteral("NEW.idcuentacontable = ") + QString::number(caso.cuenta));
        const qint64 antes = escritos();
        GuardaCajaChica g;
        EXPECT_FALSE(g.Guarda(c, cuentas));
        qv::test::quitaRechazo(business(), QStringLiteral("contabilidad"));
        EXPECT_EQ(g.Errores, pg ? biblioteca.trimmed()
                                : QStringLiteral("Error al guardar: ") + caso.antes + biblioteca + caso.propio +
                                      QStringLiteral("Fila: 2"));
        EXPECT_EQ(escritos(), antes);
        EXPECT_EQ(c.IDCajaChica, 0);
    }
}

// Each procedure call of the save refused in turn: the reimbursement is not
// saved and no table keeps anything of it.
TEST_F(GuardaCaja, ARefusalAtAnyProcedureCallLeavesNothing) {
    CajaChica c;
    std::optional<GuardaCajaChica> g;
    bool guardada = false;
    const int pasos = qv::test::rechazaCadaPaso(
        business(),
        [&] {
            c = nueva({recibo("1", "1160", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral")),
                       recibo("2", "580", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"))});
            g.emplace();
        },
        [&] { guardada = g->Guarda(c, cuentas); },
        [&](const qv::test::PasoRechazado &) {
            EXPECT_FALSE(guardada);
            EXPECT_FALSE(g->Errores.isEmpty());
            EXPECT_EQ(c.IDCajaChica, 0);
        });
    EXPECT_GE(pasos, 4);
    EXPECT_TRUE(guardada) << g->Errores.toStdString();
}

// An entry that does not balance (the petty cash's credit two cents over the
// 1,000.00 + 160.00 + 500.00 + 80.00 of the two receipts) is refused with
// the reimbursement named and nothing written; balanced, it is saved.
TEST_F(GuardaCaja, AnEntryThatDoesNotBalanceIsRefused) {
    CajaChica c;
    std::optional<GuardaCajaChica> g;
    bool guardada = false;
    qv::test::rechazaDescuadre(
        business(),
        [&] {
            c = nueva({recibo("1", "1160", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral")),
                       recibo("2", "580", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"))});
            g.emplace();
        },
        [&] { guardada = g->Guarda(c, cuentas); },
        [&](bool descuadrada) {
            EXPECT_EQ(guardada, !descuadrada) << g->Errores.toStdString();
            if (descuadrada) {
                EXPECT_TRUE(g->Errores.contains(QStringLiteral("La póliza de la caja chica ")))
                    << g->Errores.toStdString();
                EXPECT_TRUE(g->Errores.contains(QStringLiteral(" no cuadra: cargos 1740.00, abonos 1740.02")))
                    << g->Errores.toStdString();
                EXPECT_EQ(c.IDCajaChica, 0);
            }
        });
}

// A loaded reimbursement whose new receipt fails stays as it was: no receipt,
// no line, the same total; one that passes adds its lines under the
// reimbursement's movement and brings the total up.
TEST_F(GuardaCaja, ModificacionUnaUnidad) {
    CajaChica c = nueva({recibo("1", "1160", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"))});
    GuardaCajaChica g;
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    const int movimiento = g.NumMovimiento;
    c.EsModificacion = true;
    c.FechaConsulta = c.Fecha;
    c.NumCajaConsulta = c.NumCajaChica;

    CajaChica mala = c;
    mala.Recibos << recibo("2", "580", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"));
    mala.Recibos.back().retIVA = mx("10");
    mala.Recibos.back().iva += mx("10");
    mala.ImporteReembolso += mx("580");
    const qint64 antes = escritos();
    EXPECT_FALSE(g.Guarda(mala, cuentas));
    EXPECT_EQ(escritos(), antes);
    EXPECT_EQ(mala.Recibos[1].idDetalle, 0);

    c.Recibos << recibo("3", "580", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"));
    c.ImporteReembolso += mx("580");
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    EXPECT_EQ(g.NumMovimiento, movimiento);
    EXPECT_EQ(uno(QStringLiteral("SELECT total FROM \"caja chica\" WHERE idcajachica = :c"), {{"c", c.IDCajaChica}}),
              mx("1740").raw());
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Caja' AND iddocumento = :c "
                                 "AND nummovimiento = :m"),
                  {{"c", c.IDCajaChica}, {"m", movimiento}}),
              5);
}

// A freight receipt: three details, cargos of freight, IVA and other
// charges, the 4 % withheld to its account.
TEST_F(GuardaCaja, Flete) {
    const int fletes =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                               "idempresa = 1 AND nomcuentafijo = 'Fletes y acarreos'")));
    const int ivaFlete = iva16;
    const int otros =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                               "idempresa = 1 AND nomcuentafijo = 'Envios Monterrey'")));
    ASSERT_GT(fletes, 0);
    ASSERT_GT(otros, 0);
    qv::cajachica::CapturaRecibo e;
    e.flete = true;
    e.subtotal = mx("1000");
    e.iva = mx("160");
    e.total = mx("1200");
    e.totalVacio = false;
    const qv::cajachica::ResultadoRecibo s = qv::cajachica::CalculaRecibo(e);
    ReciboCaja r;
    r.numFactura = QStringLiteral("FL-5");
    r.flete = true;
    r.idCuenta = fletes;
    r.idRFC = moral;
    r.tieneIVA = QStringLiteral("Sí");
    r.idCuentaIVA = iva16;
    qv::cajachica::AplicaCalculo(r, s);
    r.idCtaIVAFlete = ivaFlete;
    r.idCtaOtrosFlete = otros;
    r.nomFijo = QStringLiteral("Flete");
    CajaChica c = nueva({r});
    GuardaCajaChica g;
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"caja chica detalles\" WHERE idcajachica = :c"),
                  {{"c", c.IDCajaChica}}),
              3);
    const int ret4 = cuentas.Retencion(QStringLiteral("Retenciones IVA 4% Fletes"));
    EXPECT_EQ(lineas(c.IDCajaChica), QStringList({linea("Abono", cuentas.CajasChicas, "1200.00"),
                                                  linea("Cargo", fletes, "1000.00"), linea("Abono", ret4, "40.00"),
                                                  linea("Cargo", ivaFlete, "160.00"), linea("Cargo", otros, "80.00")}));
}

}  // namespace

namespace {

// An account with an exempt part: what the IVA does not cover is stored as a
// detail of its own and charged apart.
TEST_F(GuardaCaja, ParteExenta) {
    ReciboCaja r = recibo("E-1", "1660", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"));
    r.parteExenta = true;
    r.subtotal = mx("1500");
    r.iva = mx("160");
    r.total = mx("1660");
    CajaChica c = nueva({r});
    GuardaCajaChica g;
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"caja chica detalles\" WHERE idcajachica = :c AND subtotal = "
                                 ":s AND iva = 0"),
                  {{"c", c.IDCajaChica}, {"s", qlonglong(mx("500").raw())}}),
              1);
    EXPECT_EQ(lineas(c.IDCajaChica),
              QStringList({linea("Abono", cuentas.CajasChicas, "1660.00"), linea("Cargo", papeleria, "1000.00", 16),
                           linea("Cargo", papeleria, "500.00"), linea("Cargo", iva16, "160.00")}));
}

// Reimbursements of one month each proposing number 1: the first keeps it,
// each later one takes the month's next (the highest, 1, 2, 3, plus one).
// Past the first two (the first makes the counter row, the second reads a
// taken number), no save prepares its number's statements again on SQLite:
// the type of the reimbursement is the text the month's key requires, read
// with it written in, and the plan kept holds from one save to the next.
TEST_F(GuardaCaja, LaterSavesPrepareTheirNumbersReadOnce) {
    qv::db::Connection &cn = func->Conexion();
    const auto guarda = [&](int esperado) {
        CajaChica c =
            nueva({recibo("F-1", "1160", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"))});
        c.Recibos[0].numFactura += QString::number(esperado);
        GuardaCajaChica g;
        ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
        EXPECT_EQ(c.NumCajaChica, esperado);
        EXPECT_EQ(uno(QStringLiteral("SELECT numcajachica FROM \"caja chica\" WHERE idcajachica = :c"),
                      {{"c", c.IDCajaChica}}),
                  esperado);
    };
    guarda(1);
    guarda(2);
    if (cn.engine() != qv::db::Engine::SQLite) {
        guarda(3);
        guarda(4);
        return;
    }
    const qv::test::Preparaciones p = qv::test::preparacionesDe(cn, [&] {
        guarda(3);
        guarda(4);
    });
    EXPECT_GT(p.corridas, 0);
    const QStringList propias = qv::test::queNombran(p.textos, {"\"caja chica\"", "qv_numeradores"});
    EXPECT_TRUE(propias.isEmpty()) << propias.join(u'\n').toStdString();
}

}  // namespace
