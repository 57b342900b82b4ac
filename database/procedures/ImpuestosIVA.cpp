// The monthly IVA on the cash basis and the return of operations with third
// parties, laid out over the one cash-basis read (IVAFlujo).
#include "database/procedures/AvanceCalculo.h"
#include "database/procedures/IVAFlujo.h"
#include "database/procedures/SaldoMesIVA.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/money/Proporcion.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <tuple>

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using namespace ivaflujo;

const QStringList kColumnasCalculoIVA = {
    QStringLiteral("mes"),
    QStringLiteral("inggravcob16"),
    QStringLiteral("inggravcob10"),
    QStringLiteral("inggravcob11"),
    QStringLiteral("inggravcob8"),
    QStringLiteral("ingexecob0"),
    QStringLiteral("inggravcob0"),
    QStringLiteral("ingexento"),
    QStringLiteral("totalinggravyexe"),
    QStringLiteral("impcausado16"),
    QStringLiteral("impcausado10"),
    QStringLiteral("impcausado11"),
    QStringLiteral("impcausado8"),
    QStringLiteral("totalimpcausado"),
    QStringLiteral("impuestoivaretcte"),
    QStringLiteral("impuestoivaret"),
    QStringLiteral("actospag16"),
    QStringLiteral("actospag10"),
    QStringLiteral("actospag11"),
    QStringLiteral("actospag0"),
    QStringLiteral("actospagexento"),
    QStringLiteral("baseivapres"),
    QStringLiteral("actospag8"),
    QStringLiteral("totalactospag"),
    QStringLiteral("totalivaactospag"),
    QStringLiteral("ivaimp"),
    QStringLiteral("ivapres"),
    QStringLiteral("ivaactospag8"),
    QStringLiteral("proporcioniva"),
    QStringLiteral("ivaacreditable"),
    QStringLiteral("ivaacargo"),
    QStringLiteral("saldoafavor"),
    QStringLiteral("saldoafavoraplicado"),
    QStringLiteral("pagosproviva"),
    QStringLiteral("cantidadacargo"),
    QStringLiteral("ivaretacreditable"),
};

struct Tercero {
    int idRfc = 0;
    QString rfc, nombre, pais;
    bool extranjero = false;
};

// The company's suppliers by id, with the RFC record that makes them one
// third party.
QHash<int, Tercero> tercerosDe(db::Connection &conn, int idEmpresa) {
    QHash<int, Tercero> terceros;
    db::Query q(conn, QStringLiteral("SELECT idproveedor, idrfc, rfc, nomproveedor, pais FROM proveedores "
                                     "WHERE idempresa = :e"));
    q.bind(QStringLiteral("e"), idEmpresa);
    q.open();
    for (; !q.eof(); q.next()) {
        Tercero t;
        const int id = q.field(QStringLiteral("idproveedor")).asInteger();
        const int idRfc = q.field(QStringLiteral("idrfc")).asInteger();
        // A supplier without an RFC record is a third party of its own; the
        // offset keeps its key apart from the RFC records' ids.
        t.idRfc = idRfc > 0 ? idRfc : 1000000000 + id;
        t.rfc = q.field(QStringLiteral("rfc")).asString().trimmed();
        t.nombre = q.field(QStringLiteral("nomproveedor")).asString();
        t.pais = q.field(QStringLiteral("pais")).asString().trimmed();
        const QString pais = t.pais.toUpper();
        t.extranjero = !(pais.isEmpty() || pais == QLatin1String("MEXICO") || pais == QStringLiteral("MÉXICO"));
        terceros.insert(id, t);
    }
    return terceros;
}

// A payment is an import of goods or services when its third party is
// foreign: a foreign supplier named on the line, or a supplier whose country
// is not Mexico (the foreign group of the return of operations).
bool esImportacion(const Renglon &r, const QHash<int, Tercero> &terceros) {
    return r.lado == Lado::Pago && (r.lineaExtranjera || terceros.value(r.idTercero).extranjero);
}

// The provisional IVA payments registered for each month of the year.
std::array<qint64, 13> pagosProvisionalesIVA(db::Connection &conn, int idEmpresa, int idSucursal, int ejercicio) {
    std::array<qint64, 13> pagos{};
    db::Query q(conn,
                QStringLiteral("SELECT mes, CAST(SUM(COALESCE(cantidadpagada, 0)) AS BIGINT) AS pagado "
                               "FROM vista_impuestos_datos_principales WHERE tipoimpuesto = 'IVA' AND ejercicio = :y "
                               "AND idempresa = :e AND idsucursal = :s GROUP BY mes"));
    q.bind(QStringLiteral("y"), ejercicio).bind(QStringLiteral("e"), idEmpresa).bind(QStringLiteral("s"), idSucursal);
    q.open();
    for (; !q.eof(); q.next()) {
        const int mes = q.field(QStringLiteral("mes")).asInteger();
        if (mes >= 1 && mes <= 12) pagos[size_t(mes)] += q.field(QStringLiteral("pagado")).asCurrency().raw();
    }
    return pagos;
}

// The month's proportion of taxable acts (16, 10, 11, 8 and 0 %) to all
// acts, taxable and exempt, by the values collected (LIVA art. 5 fr. V d),
// with art. 1-B for the cash basis), in ten-thousandths: 1.0000 when the
// month has no exempt acts.  Rounded half away from zero to the fourth
// decimal, the figure the return shows.
qint64 proporcionGravados(qint64 gravados, qint64 exentos) {
    if (exentos <= 0) return Currency::Scale;
    if (gravados <= 0) return 0;
    return Currency::fromRaw(Currency::Scale)
        .share(Currency::fromRaw(gravados), Currency::fromRaw(gravados + exentos))
        .raw();
}

// The creditable IVA not identified with taxable acts, prorated: the IVA
// times the taxable acts over all acts, the exact quotient rounded once to
// the cent, half away from zero (not the IVA times the four-decimal
// proportion shown: 800 x 15,000 / 17,000 is 705.88, where 800 x 0.8824
// would give 705.92).
qint64 ivaProrrateado(qint64 iva, qint64 gravados, qint64 exentos) {
    if (exentos <= 0) return iva;
    if (gravados <= 0) return 0;
    return parteProporcional(Currency::fromRaw(iva), Currency::fromRaw(gravados), Currency::fromRaw(gravados + exentos))
        .raw();
}

// The IVA the company withheld from its suppliers in the month before the
// period's first (December of the year before for January), on the
// period's dating basis: paid over with that month's return, it is
// creditable in the period's first month (LIVA art. 5 fr. IV).
qint64 retenidoMesAnterior(db::Connection &conn, const Periodo &p) {
    Periodo anterior = p;
    anterior.lados = Lados::Pagos;
    anterior.soloPosiblesExtranjeros = false;
    if (p.mesIni <= 1) {
        anterior.ejercicio = p.ejercicio - 1;
        anterior.mesIni = anterior.mesFin = 12;
    } else {
        anterior.mesIni = anterior.mesFin = p.mesIni - 1;
    }
    qint64 retenido = 0;
    for (const Renglon &r : lee(conn, anterior))
        if (r.lado == Lado::Pago) retenido += r.importes.retIva;
    return retenido;
}

// @choice One row per month from pMes to December, months without movement
// included.  Income collected at the border rate of 8 % has its own base and
// caused tax (inggravcob8, impcausado8; LIVA art. 1 with the northern and
// southern border stimulus), apart from the general rate; both count in the
// total caused and as taxable acts.  Income at 0 % (inggravcob0) and
// exempt income (ingexento) are apart, as are acts paid at 0 % (actospag0)
// and exempt (actospagexento); ingexecob0 keeps the two incomes together,
// as the ISR's income reads them.  Loans carry no invoice here, so their
// base and IVA rows are zero.
//
// The IVA paid (totalivaactospag) is not identified with taxable or exempt
// acts, so in a month with exempt income the creditable IVA (ivaacreditable)
// is the IVA effectively paid times the month's proportion of taxable acts
// (proporcioniva, LIVA art. 5 fr. V); without exempt income the proportion
// is 1.  The IVA effectively paid is the IVA of the month's payments less
// the part the company withheld from the supplier, which it pays over with
// this month's return and may credit only in the return after that one
// (art. 5 fr. IV), plus the IVA it withheld the month before (ivaretacreditable;
// December's for January), prorated in the month it is credited.  The IVA
// payable (ivaacargo) is the IVA caused less the IVA the customers withheld
// (paid over by them, art. 1-A) plus the IVA withheld from suppliers (the
// company pays it over, art. 1-A) less the creditable IVA.  The provisional
// payments registered for the month (pagosproviva) cover the IVA payable
// first; the credit carried from pSaldoaFavorEjAnt and the months' credits
// are applied to what they leave unpaid (saldoafavoraplicado, art. 6), so
// the amount payable (cantidadacargo) is never below zero, and a payment
// beyond the month's IVA is a balance in the company's favour (CFF art. 22)
// carried to the next months.  These are the formulas of the window's
// recalculation, so a first run already shows them; every amount is rounded
// to pDecimales.
//
// The IVA paid on imports (ivaimp) is the IVA of the month's payments to
// foreign third parties, as the return of operations groups them; it is
// part of the IVA paid (totalivaactospag), not added to it.  pUsuario is not used:
// nothing is written.
int calculoIVA(db::ProcContext &ctx, Base base) {
    Periodo p;
    p.idEmpresa = ctx.integer(QStringLiteral("pIDEmpresa"));
    p.idSucursal = ctx.integer(QStringLiteral("pIDSucursal"));
    p.ejercicio = ctx.integer(QStringLiteral("pEjercicio"));
    p.mesIni = std::clamp(ctx.integer(QStringLiteral("pMes")), 1, 12);
    p.base = base;
    // The payments that may be to foreign third parties keep their third
    // party, so those are told apart; the others are one row a month and rate.
    p.soloPosiblesExtranjeros = true;
    p.soloIva = true;
    const int decimales = std::clamp(ctx.integer(QStringLiteral("pDecimales")), 0, 4);
    // The period is read in steps of the progress a window shows
    // (AvanceCalculo): the period's rows, then the third parties, then the
    // provisional payments.  On SQLite the statement basis reads its rows in
    // two statements, a step each, neither reading a row the other reads:
    // the collections apart from the payments, each side by its own first
    // statement lines (the third parties and the provisional payments are
    // then one step).  Otherwise the period is one statement: on PostgreSQL
    // each statement pays for scanning the invoices and their lines, and on
    // the cheque bases for hashing the cheques and looking for cheques of the
    // period that pay rows registered outside it, whatever months or sides
    // it reads.
    std::vector<Periodo> partes(1, p);
    if (base == Base::EdoCta && ctx.conn.engine() != db::Engine::PostgreSQL) {
        partes.push_back(p);
        partes[0].lados = Lados::Cobros;
        partes[1].lados = Lados::Pagos;
    }
    PasosCalculo pasos(3);
    std::vector<Renglon> renglones;
    for (const Periodo &parte : partes) {
        const std::vector<Renglon> leidos = lee(ctx.conn, parte);
        renglones.insert(renglones.end(), leidos.begin(), leidos.end());
        pasos.avanza();
    }
    const auto meses = porMes(renglones);
    std::array<qint64, 13> ivaImportaciones{};
    {
        const QHash<int, Tercero> terceros = tercerosDe(ctx.conn, p.idEmpresa);
        for (const Renglon &r : renglones)
            if (r.mes >= 1 && r.mes <= 12 && esImportacion(r, terceros))
                ivaImportaciones[size_t(r.mes)] += r.importes.iva;
    }
    if (partes.size() == 1) pasos.avanza();
    qint64 retenidoAnterior = retenidoMesAnterior(ctx.conn, p);
    const auto pagos = pagosProvisionalesIVA(ctx.conn, p.idEmpresa, p.idSucursal, p.ejercicio);
    pasos.avanza();

    db::MemTable &t = ctx.rows();
    t.setColumns(kColumnasCalculoIVA);
    auto r = [decimales](qint64 v) { return QVariant::fromValue(Currency::fromRaw(v).rounded(decimales).raw()); };
    qint64 remanente = std::max<qint64>(0, ctx.currency(QStringLiteral("pSaldoaFavorEjAnt")).raw());
    for (int m = p.mesIni; m <= 12; ++m) {
        const auto &c = meses[size_t(m)].cobros;
        const auto &g = meses[size_t(m)].pagos;
        const qint64 ing16 = c[T16].base, ing10 = c[T10].base, ing11 = c[T11].base, ing8 = c[T8].base;
        const qint64 ing0 = c[T0].base, ingExento = c[Exento].base;
        const qint64 imp16 = c[T16].iva, imp10 = c[T10].iva, imp11 = c[T11].iva, imp8 = c[T8].iva;
        const qint64 totalImp = imp16 + imp10 + imp11 + imp8;
        qint64 retCte = 0, retProv = 0, ivaPagado = 0;
        for (int k = 0; k < NumTasas; ++k) {
            retCte += c[size_t(k)].retIva;
            retProv += g[size_t(k)].retIva;
            ivaPagado += g[size_t(k)].iva;
        }
        const qint64 pag16 = g[T16].base, pag10 = g[T10].base, pag11 = g[T11].base;
        const qint64 pag0 = g[T0].base, pagExento = g[Exento].base, pag8 = g[T8].base;
        const qint64 gravados = ing16 + ing10 + ing11 + ing8 + ing0;
        const qint64 retAcreditable = retenidoAnterior;
        retenidoAnterior = retProv;
        const qint64 acreditable = ivaProrrateado(ivaPagado - retProv + retAcreditable, gravados, ingExento);
        const qint64 neto = totalImp - retCte + retProv - acreditable;
        const qint64 aCargo = neto > 0 ? neto : 0;
        const qint64 aFavor = neto > 0 ? 0 : -neto;
        const qint64 pagado = pagos[size_t(m)];
        const SaldoMesIVA s = saldoMesIVA(aCargo, aFavor, pagado, remanente);
        const qint64 aplicado = s.aplicado, cantidad = s.cantidad;
        t.appendRow({m,
                     r(ing16),
                     r(ing10),
                     r(ing11),
                     r(ing8),
                     r(ing0 + ingExento),
                     r(ing0),
                     r(ingExento),
                     r(gravados + ingExento),
                     r(imp16),
                     r(imp10),
                     r(imp11),
                     r(imp8),
                     r(totalImp),
                     r(retCte),
                     r(retProv),
                     r(pag16),
                     r(pag10),
                     r(pag11),
                     r(pag0),
                     r(pagExento),
                     r(0),
                     r(pag8),
                     r(pag16 + pag10 + pag11 + pag0 + pagExento + pag8),
                     r(ivaPagado),
                     r(ivaImportaciones[size_t(m)]),
                     r(0),
                     r(g[T8].iva),
                     QVariant::fromValue(proporcionGravados(gravados, ingExento)),
                     r(acreditable),
                     r(aCargo),
                     r(aFavor),
                     r(aplicado),
                     r(pagado),
                     r(cantidad),
                     r(retAcreditable)});
    }
    t.first();
    return 1;
}

// @choice Statement basis (pEsEdoCta true): collections by the statement of
// their deposit slip, payments by that of their cheque.  Otherwise payments
// count on the cheque's applied date, a post-dated cheque on its post date.
int generarCalculoIVA(db::ProcContext &ctx) {
    return calculoIVA(ctx, ctx.boolean(QStringLiteral("pEsEdoCta")) ? Base::EdoCta : Base::Aplicado);
}

// @choice Statement basis as stpGenerarCalculoIVA; otherwise payments count on
// the date the cheque was registered with, post-dated or not.
int generarCalculoIVAFechaReg(db::ProcContext &ctx) {
    return calculoIVA(ctx, ctx.boolean(QStringLiteral("pEsEdoCta")) ? Base::EdoCta : Base::Registro);
}

// @choice The paid activities of each month from pMes to December, months
// without payments included: the paid base of every rate (16, 10, 11, 8, 0 %
// and exempt) and the IVA paid on them, on the dating basis of
// stpGenerarCalculoIVA (the statement, or the cheque's applied date), so the
// status of the return shows the totalactospag and totalivaactospag that
// the IVA computation shows for the same month.  Amounts rounded to
// pDecimales.
int genActivosPageIVA(db::ProcContext &ctx) {
    Periodo p;
    p.idEmpresa = ctx.integer(QStringLiteral("pIDEmpresa"));
    p.idSucursal = ctx.integer(QStringLiteral("pIDSucursal"));
    p.ejercicio = ctx.integer(QStringLiteral("pEjercicio"));
    p.mesIni = std::clamp(ctx.integer(QStringLiteral("pMes")), 1, 12);
    p.base = ctx.boolean(QStringLiteral("pEsEdoCta")) ? Base::EdoCta : Base::Aplicado;
    p.lados = Lados::Pagos;
    const int decimales = std::clamp(ctx.integer(QStringLiteral("pDecimales")), 0, 4);
    const auto meses = porMes(lee(ctx.conn, p));
    db::MemTable &t = ctx.rows();
    t.setColumns({QStringLiteral("mes"), QStringLiteral("totalactospag"), QStringLiteral("totalivaactospag")});
    auto r = [decimales](qint64 v) { return QVariant::fromValue(Currency::fromRaw(v).rounded(decimales).raw()); };
    for (int m = p.mesIni; m <= 12; ++m) {
        const auto &g = meses[size_t(m)].pagos;
        qint64 iva = 0;
        for (int k = 0; k < NumTasas; ++k) iva += g[size_t(k)].iva;
        const qint64 actos = g[T16].base + g[T10].base + g[T11].base + g[T0].base + g[Exento].base + g[T8].base;
        t.appendRow({m, r(actos), r(iva)});
    }
    t.first();
    return 1;
}

// @choice Groups (orden): 1 acts at 16 % (and the older 15, 10 and 11 %),
// 2 foreign third parties (a foreign supplier named on the line, or a
// supplier whose country is not Mexico) whatever the rate, 3 acts at 0 %,
// 4 the border rate of 8 %, 5 exempt acts (listed and filed as 0 %).
// Withheld IVA is a column of each row, so groups 6 and 7 hold no rows.
// Within a group the third parties come by RFC, each with its rows together
// (rate 16, 11, 10, 8, 0, exempt).  "total" is the paid share of the
// documents' total.  The cheque basis counts payments on the cheque's
// applied date.
int generarDecOpTerceros(db::ProcContext &ctx) {
    Periodo p;
    p.idEmpresa = ctx.integer(QStringLiteral("pIDEmpresa"));
    p.idSucursal = ctx.integer(QStringLiteral("pIDSucursal"));
    p.ejercicio = ctx.integer(QStringLiteral("pEjercicio"));
    p.mesIni = p.mesFin = ctx.integer(QStringLiteral("pMes"));
    p.base = ctx.boolean(QStringLiteral("pEsEdoCta")) ? Base::EdoCta : Base::Aplicado;
    p.porTercero = true;
    const std::vector<Renglon> renglones = lee(ctx.conn, p);
    const QHash<int, Tercero> terceros = tercerosDe(ctx.conn, p.idEmpresa);

    // (orden, rfc, idrfc, tasa) → sums; the map gives the order of the rows.
    std::map<std::tuple<int, QString, int, int>, std::pair<Tercero, Importes>> filas;
    for (const Renglon &r : renglones) {
        if (r.lado != Lado::Pago) continue;
        Tercero t = terceros.value(r.idTercero);
        if (t.idRfc == 0) t.idRfc = 1000000000 + r.idTercero;
        const bool extranjero = esImportacion(r, terceros);
        int orden = 1;
        if (extranjero)
            orden = 2;
        else if (r.tasa == T0)
            orden = 3;
        else if (r.tasa == T8)
            orden = 4;
        else if (r.tasa == Exento)
            orden = 5;
        t.extranjero = extranjero;
        auto &f = filas[{orden, t.rfc, t.idRfc, int(r.tasa)}];
        f.first = t;
        f.second += r.importes;
    }

    db::MemTable &out = ctx.rows();
    out.setColumns({QStringLiteral("idrfc"), QStringLiteral("orden"), QStringLiteral("rfc"), QStringLiteral("importe"),
                    QStringLiteral("tasastr"), QStringLiteral("ivatrasladado"), QStringLiteral("retiva"),
                    QStringLiteral("total"), QStringLiteral("tipotercero"), QStringLiteral("tasa"),
                    QStringLiteral("nombre"), QStringLiteral("pais")});
    for (const auto &[clave, valor] : filas) {
        const auto &[orden, rfc, idRfc, tasaNum] = clave;
        const Tasa tasa = Tasa(tasaNum);
        const Tercero &t = valor.first;
        const Importes &i = valor.second;
        const int porcentaje = tasa == Exento ? 0 : porcentajeDe(tasa);
        const QString tasaTexto = tasa == Exento ? QStringLiteral("EXENTO") : QStringLiteral("%1%").arg(porcentaje);
        out.appendRow({idRfc, orden, rfc, QVariant::fromValue(i.base), tasaTexto, QVariant::fromValue(i.iva),
                       QVariant::fromValue(i.retIva), QVariant::fromValue(i.total),
                       t.extranjero ? QStringLiteral("EXTRANJERO") : QStringLiteral("NACIONAL"), porcentaje, t.nombre,
                       t.pais});
    }
    out.first();
    return 1;
}

}  // namespace

void registraImpuestosIVA() {
    auto &r = db::ProcedureRegistry::instance();
    const std::vector<db::ProcParam> calculo = {{"pIDEmpresa", K::Int64},   {"pIDSucursal", K::Int64},
                                                {"pEjercicio", K::Int64},   {"pMes", K::Int64},
                                                {"pEsEdoCta", K::Boolean},  {"pSaldoaFavorEjAnt", K::Currency},
                                                {"pDecimales", K::Integer}, {"pUsuario", K::Text}};
    r.add(QStringLiteral("stpGenerarCalculoIVA;1"), calculo, generarCalculoIVA);
    r.add(QStringLiteral("stpGenerarCalculoIVAFechaReg;1"), calculo, generarCalculoIVAFechaReg);
    r.add(QStringLiteral("stpGenerarDecOpTerceros;1"),
          {{"pIDEmpresa", K::Int64},
           {"pIDSucursal", K::Int64},
           {"pEjercicio", K::Int64},
           {"pMes", K::Int64},
           {"pEsEdoCta", K::Boolean}},
          generarDecOpTerceros);
    r.add(QStringLiteral("stpGenActivosPageIVA"),
          {{"pIDEmpresa", K::Int64},
           {"pIDSucursal", K::Int64},
           {"pEjercicio", K::Int64},
           {"pMes", K::Int64},
           {"pEsEdoCta", K::Boolean},
           {"pDecimales", K::Integer}},
          genActivosPageIVA);
}

}  // namespace qv::procedures
