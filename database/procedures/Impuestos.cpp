// Federal taxes of a period with their payment rows and the posting of a
// payment, their deletion, and the provisional-payment declarations with
// their concept lines.
#include "database/procedures/CajaChicaComun.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "database/procedures/FacturasComun.h"

#include "platform/db/Field.h"

#include <algorithm>

namespace qv::procedures::cajaimpuestos {
namespace {

using K = db::ParamKind;
using conta::cuenta;
using conta::ejecuta;
using conta::Fila;
using conta::valor;

// Hands the amount over as its raw integer, for rows built by hand as in
// generarCalculoAplicacionIVA; the other procedures take their amounts straight from the
// parameters through filaDe.
QVariant raw(Currency c) { return QVariant::fromValue(c.raw()); }

// Rewrites the columns of one row; false when the database refused it.
bool actualizaFila(db::ProcContext &ctx, const QString &tabla, const QString &id, const QVariant &valorId, const Fila &fila) {
    // The position of a column in the row names its placeholder: a row of mes and usuario becomes
    // "mes = :v0,usuario = :v1". Table and column names go into the SQL text as they come, so they
    // must be fixed names from the code; the values are bound.
    QStringList sets;
    for (std::size_t i = 0; i < fila.size(); ++i) sets << QStringLiteral("%1 = :v%2").arg(fila[i].first).arg(i);
    int filas = 0;
    const bool ok = ctx.attempt([&] {
        db::Query q(ctx.conn, QStringLiteral("UPDATE \"%1\" SET %2 WHERE %3 = :id").arg(tabla, sets.join(u','), id));
        // Must walk the row in the same order as the loop that built the SET list, since the index
        // is the one link between a column and its value.
        for (std::size_t i = 0; i < fila.size(); ++i) q.bind(QStringLiteral("v%1").arg(i), fila[i].second);
        q.bind(QStringLiteral("id"), valorId);
        filas = q.exec();
    });
    // An UPDATE that matches no row is no database error, so the count is tested too: a row
    // deleted in the meantime gives 0 and the caller reports a failure instead of an id that no
    // longer exists.
    return ok && filas == 1;
}

// Builds a row from pairs whose second part is either the name of a parameter, read from the call
// here, or a fixed value. A fixed value is taken when the parameter name is empty, which is how a
// caller stores text it has already trimmed or a date it has decided itself.
Fila filaDe(db::ProcContext &ctx, std::initializer_list<conta::Valor> valores) {
    Fila fila;
    for (const conta::Valor &v : valores) fila.emplace_back(v.columna, v.parametro.isEmpty() ? v.fijo : ctx.value(v.parametro));
    return fila;
}

// Accepts four-digit years from 1900 and months 1 to 12. A caller with a year alone passes month 1
// to test just the year.
bool periodoValido(qint64 ejercicio, qint64 mes) { return ejercicio >= 1900 && ejercicio <= 9999 && mes >= 1 && mes <= 12; }

// What has been paid of a tax: the amount its registration carried and its
// "Abono" rows.
qint64 pagadoImpuesto(db::Connection &c, const QVariant &id) {
    // Both amounts are added in the database and come back as one raw integer. COALESCE matters
    // for a tax without payment rows: SUM gives NULL there, and NULL plus the registered amount
    // would lose that amount. Rows whose type is not "Abono", whatever its case or outer blanks,
    // do not count as paid.
    return cuenta(c, QStringLiteral("SELECT i.cantidadpagada + COALESCE((SELECT SUM(r.cantidadpagada) FROM \"impuestos registro\" r "
                                    "WHERE r.idimpuesto = i.idimpuesto AND upper(trim(r.tiporegistro)) = 'ABONO'), 0) AS n "
                                    "FROM impuestos i WHERE i.idimpuesto = :i"),
                  {{"i", id}});
}

// A tax of one period: new, or the same company, branch, type, period and
// declaration written again while it has no payments.
int altaImpuesto(db::ProcContext &ctx) {
    // The checks run before anything is written and each has its own negative code; a positive
    // result is the idimpuesto of the row inserted or rewritten.
    const qint64 tipo = ctx.int64(QStringLiteral("pIDTipoImpuesto"));
    if (tipo <= 0 || cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"tipos impuesto\" WHERE idtipoimpuesto = :t"),
                            {{"t", tipo}}) == 0)
        return -180;
    // The trimmed text goes both into the row and into the search for an existing tax, so "Normal
    // " and "Normal" are the same declaration. Using the raw parameter in one of the two places
    // would let a second row in.
    const QString declaracion = ctx.text(QStringLiteral("pTipoDeclaracion")).trimmed();
    if (declaracion.isEmpty()) return -181;
    if (!periodoValido(ctx.int64(QStringLiteral("pEjercicio")), ctx.int64(QStringLiteral("pMes")))) return -182;
    // Decides fechapago alone: the payment date is stored there when an amount was paid and left
    // null otherwise. The same parameter goes to fechaop in either case.
    const bool conPago = ctx.currency(QStringLiteral("pCantidadPagada")).raw() > 0;
    const Fila fila = filaDe(ctx, {{"idempresa", "pIDEmpresa"},
                                   {"idsucursal", "pIDSucursal"},
                                   {"idtipoimpuesto", "pIDTipoImpuesto"},
                                   {"ejercicio", "pEjercicio"},
                                   {"mes", "pMes"},
                                   {"tipodeclaracion", QVariant(declaracion)},
                                   {"numdeclaracion", "pNumDeclaracion"},
                                   {"fechaop", "pFechaPago"},
                                   {"numoperacion", "pNumOperacion"},
                                   {"idbanco", "pIDBanco"},
                                   {"totalimpuesto", "pTotalImpuesto"},
                                   {"actualizacion", "pActualizacion"},
                                   {"recargos", "pRecargos"},
                                   {"totalcontribuciones", "pTotalContribuciones"},
                                   {"cantidadpagada", "pCantidadPagada"},
                                   {"estadoregistro", "pEstadoRegistro"},
                                   {"formapago", "pFormaPago"},
                                   {"impuesto", "pImpuesto"},
                                   {"ivaafavor", "pIVAAFavor"},
                                   {"ivaacargo", "pIVAACargo"},
                                   {"pagoant", "pPagoAnt"},
                                   {"fechaopant", "pFechaPagoAnt"},
                                   {"numoperacionant", "pNumOperacionAnt"},
                                   {"impacargo", "pImpACargo"},
                                   {"total", "pTotal"},
                                   {"subsidio", "pSubsidio"},
                                   {"compensacionisr", "pCompensacionISR"},
                                   {"compensacionide", "pCompensacionIDE"},
                                   {"activopagsis", "pActivoPagSis"},
                                   {"ivaacredsis", "pIVAAcredSis"},
                                   {"activopagdec", "pActivoPagDec"},
                                   {"ivaacreddec", "pIVAAcredDec"},
                                   {"lineacaptura", "pLineaCaptura"},
                                   {"iddeclaracion", "pIDDeclaracion"},
                                   {"fechapago", conPago ? ctx.value(QStringLiteral("pFechaPago")) : QVariant()},
                                   {"usuario", "pUsuario"}});
    // Kept as a function because it is asked twice, before the insert and again after a refused
    // one. The seven columns together identify a tax, so a second declaration number of the same
    // month is a tax of its own.
    auto existente = [&] {
        return cuenta(ctx.conn, QStringLiteral("SELECT idimpuesto FROM impuestos WHERE idempresa = :e AND idsucursal = :s "
                                               "AND idtipoimpuesto = :t AND ejercicio = :a AND mes = :m "
                                               "AND tipodeclaracion = :d AND numdeclaracion = :n"),
                      {{"e", ctx.value(QStringLiteral("pIDEmpresa"))},
                       {"s", ctx.value(QStringLiteral("pIDSucursal"))},
                       {"t", tipo},
                       {"a", ctx.value(QStringLiteral("pEjercicio"))},
                       {"m", ctx.value(QStringLiteral("pMes"))},
                       {"d", declaracion},
                       {"n", ctx.value(QStringLiteral("pNumDeclaracion"))}});
    };
    qint64 id = existente();
    if (id <= 0) {
        // A refusal is asked about below: the same tax recorded meanwhile.
        id = conta::insertaYPregunta(ctx, QStringLiteral("impuestos"), QStringLiteral("idimpuesto"), fila);
        // A row just inserted needs no payment test: that test protects rows that were there
        // before.
        if (id > 0) return int(id);
        id = existente();  // another user recorded it meanwhile
        // The insert was refused and the same tax is still not there, so the refusal had another
        // cause and there is no row to rewrite.
        if (id <= 0) return -183;
    }
    // The amount stored at registration counts here as well as the payment rows. A tax first saved
    // with 500.00 paid therefore cannot be written again, even with no row in "impuestos
    // registro"; one saved with 0 paid can be, until its first "Abono".
    if (pagadoImpuesto(ctx.conn, id) > 0) return -184;
    // Rewrites the whole row, not just the amounts that changed, so a column whose parameter comes
    // empty loses its earlier value. The id stays, which keeps other rows that point to the tax
    // valid.
    return actualizaFila(ctx, QStringLiteral("impuestos"), QStringLiteral("idimpuesto"), id, fila) ? int(id) : -185;
}

// One payment row, never above what the tax still owes.
int altaImpuestoRegistro(db::ProcContext &ctx) {
    const QVariant impuesto = ctx.value(QStringLiteral("pIDImpuesto"));
    // No valid total, as for a tax that does not exist, ends the procedure with -187. The same
    // code answers an amount out of range and a refused insert, so the caller cannot tell the
    // three apart.
    const QVariant total =
        valor(ctx.conn, QStringLiteral("SELECT totalcontribuciones FROM impuestos WHERE idimpuesto = :i"), {{"i", impuesto}});
    if (!total.isValid()) return -187;
    // Subtraction in raw integers, so no cents are lost. With contributions of 1,000.00, 200.00
    // paid at registration and one "Abono" of 300.00, the balance is 500.00: a payment of 500.00
    // is taken, 500.01 gives -187, and once the 500.00 is stored as an "Abono" the next attempt
    // gives -186.
    const qint64 saldo = total.toLongLong() - pagadoImpuesto(ctx.conn, impuesto);
    if (saldo <= 0) return -186;
    const qint64 pago = ctx.currency(QStringLiteral("pCantidadPagada")).raw();
    // Zero and negative payments are refused along with those above the balance; a negative one
    // would raise what the tax owes in later calls.
    if (pago <= 0 || pago > saldo) return -187;
    // tiporegistro is stored as the caller sends it, and pagadoImpuesto counts the "Abono" rows
    // alone. A row of another type is saved here but leaves the balance as it was.
    const qint64 id = conta::inserta(ctx, QStringLiteral("impuestos registro"), QStringLiteral("idimpuestoregistro"),
                                     {{"idimpuesto", "pIDImpuesto"},
                                      {"fecharegistro", "pFechaRegistro"},
                                      {"estadoregistro", "pEstadoRegistro"},
                                      {"tiporegistro", "pTipoRegistro"},
                                      {"formapago", "pFormaPago"},
                                      {"cantidadpagada", "pCantidadPagada"},
                                      {"idcheque", "pIDCheque"},
                                      {"idfichadeposito", "pIDFichaDeposito"},
                                      {"idtarjetacredito", "pIDTarjetaCredito"},
                                      {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -187;
}

// The company's subaccounts for one part of a tax payment, in the order of
// "impuestos cuentas" (the type's own rows before the rows of every type).
std::vector<qint64> cuentasImpuesto(db::Connection &c, qint64 empresa, const QString &tipo, const char *parte) {
    // "impuestos cuentas" names accounts by their fixed names, not by id, so one set of rows
    // serves several companies. The first join finds the company's major account with that name
    // and the second its subaccount below it; a company lacking either one simply gets no row, and
    // the caller decides what an empty list means.
    db::Query q(c, QStringLiteral(
                       "SELECT s.idcuentacontable FROM \"impuestos cuentas\" ic "
                       "JOIN \"catalogo cuentas contables\" m ON m.idempresa = :e AND m.esctamayor = 1 "
                       "AND upper(m.nomcuentafijo) = upper(ic.nomctamayorfijo) "
                       "JOIN \"catalogo cuentas contables\" s ON s.idctamayor = m.idcuentacontable AND s.esctamayor = 0 "
                       "AND upper(s.nomcuentafijo) = upper(ic.nomcuentafijo) "
                       "WHERE ic.parte = :p AND (ic.tipoimpuesto = :t OR ic.tipoimpuesto = '*') "
                       "ORDER BY CASE WHEN ic.tipoimpuesto = '*' THEN 1 ELSE 0 END, ic.orden, s.idcuentacontable"));
    q.bind(QStringLiteral("e"), empresa).bind(QStringLiteral("p"), QString::fromLatin1(parte)).bind(QStringLiteral("t"), tipo);
    std::vector<qint64> ids;
    for (q.open(); !q.eof(); q.next()) {
        const qint64 id = q.field(QStringLiteral("idcuentacontable")).asInt64();
        // A subaccount can be reached through the type's own row and again through a '*' row.
        // Keeping the first appearance preserves the order: 7, 9, 7 gives 7, 9. A repeated id
        // would make altaImpuestoConta use the same credit balance twice and see several accounts
        // where there is one.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

// Posts the cargos of a tax paid by a cheque under the caller's movement: the
// amount paid split over the tax, its updating and its surcharges; the bank's
// abono is the paying window's.
int altaImpuestoConta(db::ProcContext &ctx) {
    // Works in three stages: it checks the tax, the payment and the policy data; splits the amount
    // into a list of accounts and amounts; and only then posts, one ledger line per entry. Nothing
    // is written before the list is complete, so a missing account is found in time.
    const QVariant impuesto = ctx.value(QStringLiteral("pIDImpuesto"));
    if (ctx.int64(QStringLiteral("pIDImpuesto")) <= 0) return -180;
    db::Query i(ctx.conn, QStringLiteral("SELECT i.idempresa, t.tipoimpuesto, i.tipodeclaracion, i.ejercicio, i.mes, "
                                         "i.totalimpuesto, i.actualizacion, i.recargos, i.totalcontribuciones, i.lineacaptura "
                                         "FROM impuestos i JOIN \"tipos impuesto\" t ON t.idtipoimpuesto = i.idtipoimpuesto "
                                         "WHERE i.idimpuesto = :i"));
    i.bind(QStringLiteral("i"), impuesto);
    i.open();
    if (i.eof()) return -180;
    // The company is the tax row's own, and the accounts and their balances are looked up under
    // it.
    const qint64 empresa = i.field(QStringLiteral("idempresa")).asInt64();
    const QString tipo = i.field(QStringLiteral("tipoimpuesto")).asString().trimmed();
    const QString declaracion = i.field(QStringLiteral("tipodeclaracion")).asString().trimmed();
    const qint64 ejercicio = i.field(QStringLiteral("ejercicio")).asInt64();
    const qint64 mes = i.field(QStringLiteral("mes")).asInt64();
    const Currency actualizacion = i.field(QStringLiteral("actualizacion")).asCurrency();
    const Currency recargos = i.field(QStringLiteral("recargos")).asCurrency();
    const Currency total = i.field(QStringLiteral("totalcontribuciones")).asCurrency();
    const QString lineaCaptura = i.field(QStringLiteral("lineacaptura")).asString().trimmed();
    // The fields are copied out before this point, and the read is closed before the further
    // queries and postings.
    i.close();
    if (declaracion.isEmpty()) return -181;
    if (!periodoValido(ejercicio, mes)) return -182;

    const Currency pago = ctx.currency(QStringLiteral("pCantidadPagada"));
    // Also guards the split below, which divides by the total contributions. A payment of zero
    // passes here even when the total is zero, since it never reaches the split.
    if (pago.raw() > 0 && total.raw() <= 0) return -183;
    const qint64 cheque = ctx.int64(QStringLiteral("pIDCheque"));
    // A cheque is required, and must exist, only when an amount is paid; a declaration in zeros
    // needs none.
    if (pago.raw() > 0 &&
        (cheque <= 0 ||
         cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM cheques WHERE idcheque = :c"), {{"c", cheque}}) == 0))
        return -184;
    // Negative amounts get through the two tests above, which look at positive payments, and are
    // stopped here together with those larger than the total contributions.
    if (pago.raw() < 0 || pago.raw() > total.raw()) return -185;
    if (ctx.int64(QStringLiteral("pNumMovimiento")) <= 0) return -186;
    if (ctx.text(QStringLiteral("pTipoPoliza")).trimmed().isEmpty()) return -187;
    if (ctx.int64(QStringLiteral("pNumPoliza")) <= 0) return -188;
    // Comes after the movement and policy checks, so a declaration in zeros must still bring a
    // movement, a policy type and a policy number. The 1 means success, not the id of a ledger
    // line.
    if (pago.raw() == 0) return 1;  // declared in zeros: nothing moves

    // The parts of the payment in the proportion of the contributions.
    const Currency parteActualizacion = pago.share(actualizacion, total).rounded(2);
    // The surcharges' part is rounded to cents on its own, as is the updating's. Paying 600.00 of
    // 1,200.00 in contributions, with 50.00 of updating and 150.00 of surcharges, gives 25.00 and
    // 75.00, and leaves 500.00 for the tax.
    const Currency parteRecargos = pago.share(recargos, total).rounded(2);
    // The tax takes what is left instead of a third rounded share, so the parts add up to the
    // payment to the cent. For 100.00 paid of 300.00 in three equal parts, the accessories get
    // 33.33 each and the tax 33.34.
    Currency parteImpuesto = pago - parteActualizacion - parteRecargos;

    const std::vector<qint64> propias = cuentasImpuesto(ctx.conn, empresa, tipo, "Impuesto");
    // The tax needs an account of its own type or of '*' before anything else is worked out: it
    // also receives the accessories that have no account and whatever the credit balances do not
    // cover.
    if (propias.empty()) return -189;
    std::vector<std::pair<qint64, Currency>> cargos;
    // The two accessories follow the same path: their account is asked for without a tax type and
    // the first one found takes the whole part. Several accounts are not shared out here as they
    // are for the tax itself.
    for (const auto &[parte, importe] : {std::pair{"Actualizacion", parteActualizacion}, std::pair{"Recargos", parteRecargos}}) {
        // A part that is zero, or that rounds to zero on a small payment, gets no ledger line.
        if (importe.raw() <= 0) continue;
        const std::vector<qint64> c = cuentasImpuesto(ctx.conn, empresa, QString(), parte);
        if (c.empty())
            parteImpuesto = parteImpuesto + importe;  // no accessory account: it stays with the tax
        else
            cargos.emplace_back(c.front(), importe);
    }
    // Several accounts of the tax (the retained IVA paid): each clears up to
    // the credit balance it holds at the payment date, the rest on the first.
    std::vector<std::pair<qint64, Currency>> delImpuesto;
    // Must be read after the accessories' loop, which may have added their amounts to
    // parteImpuesto; taken earlier, those amounts would be missing from the postings.
    Currency resto = parteImpuesto;
    // With a single account there is nothing to distribute, so its balance is not asked for and
    // the whole amount falls through to the step that charges the first account.
    if (propias.size() > 1) {
        for (const qint64 c : propias) {
            if (resto.raw() <= 0) break;
            // Abonos less cargos up to and including the payment date, so a positive figure is
            // what the account still owes. Movements dated later do not count, even if they are
            // already posted.
            const qint64 saldo = cuenta(ctx.conn,
                                        QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Abono' THEN importe ELSE -importe END) "
                                                       "AS n FROM contabilidad WHERE idempresa = :e AND idcuentacontable = :c "
                                                       "AND fecha <= :f"),
                                        {{"e", empresa}, {"c", c}, {"f", ctx.dateTime(QStringLiteral("pFecha"))}});
            // Takes no more than the balance and no more than what is left to pay. With 900.00 to
            // pay and balances of 500.00 and 300.00, the accounts take 500.00 and 300.00 and
            // 100.00 remains. A debit balance counts as 0, so that account is passed over.
            const qint64 toma = std::min<qint64>(resto.raw(), std::max<qint64>(saldo, 0));
            if (toma <= 0) continue;
            delImpuesto.emplace_back(c, Currency::fromRaw(toma));
            resto = resto - Currency::fromRaw(toma);
        }
    }
    if (resto.raw() > 0) {
        // The remainder joins the first account's line when it already has one, so that account is
        // not posted twice. In the example above, 500.00 becomes 600.00. If the first account had
        // no credit balance it has no line yet, and one is put at the front with the remainder.
        auto primera = std::find_if(delImpuesto.begin(), delImpuesto.end(), [&](const auto &p) { return p.first == propias.front(); });
        if (primera != delImpuesto.end())
            primera->second = primera->second + resto;
        else
            delImpuesto.insert(delImpuesto.begin(), {propias.front(), resto});
    }
    // The tax lines are placed before those of the accessories, and this is the order in which
    // they are posted.
    cargos.insert(cargos.begin(), delImpuesto.begin(), delImpuesto.end());

    int ultimo = 1;
    for (const auto &[cuentaContable, importe] : cargos) {
        facturas::LineaConta l;
        l.idEmpresa = empresa;
        l.numMovimiento = ctx.int64(QStringLiteral("pNumMovimiento"));
        l.tipoMovimiento = QStringLiteral("Cargo");
        l.idCuentaContable = cuentaContable;
        l.importe = importe;
        l.idDocumento = impuesto;
        // This text and the tax id in idDocumento are the pair by which eliminarImpuesto finds the
        // lines to delete. Changing it here alone would leave ledger lines behind when a tax is
        // deleted.
        l.documento = QStringLiteral("Imp Fed.");
        l.idDocumentoRef = cheque;
        l.documentoRef = QStringLiteral("CH");
        l.tipoPoliza = ctx.text(QStringLiteral("pTipoPoliza"));
        l.numPoliza = ctx.value(QStringLiteral("pNumPoliza"));
        l.fecha = ctx.dateTime(QStringLiteral("pFecha"));
        // Type, year and month, as in "IVA 2024 3".
        l.descripcion = QStringLiteral("%1 %2 %3").arg(tipo).arg(ejercicio).arg(mes);
        l.numDocumento = lineaCaptura.left(30);
        l.usuario = ctx.value(QStringLiteral("pUsuario"));
        ultimo = facturas::postea(ctx, l);
        // A refused line ends the loop and its own code goes back to the caller, so results of
        // this procedure can include codes of facturas::postea besides the ones above.
        if (ultimo <= 0) return ultimo;
    }
    return ultimo;
}

// A tax with its payment rows and its own ledger lines; refused while a
// cheque paid it.
int eliminarImpuesto(db::ProcContext &ctx) {
    const QVariant impuesto = ctx.value(QStringLiteral("pIDImpuesto"));
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM impuestos WHERE idimpuesto = :i"), {{"i", impuesto}}) == 0)
        return -250;
    // A cheque can be tied to the tax in two places: the payment row's idcheque and the cheque's
    // own detail lines. Either one blocks the deletion. A payment row whose idcheque is null or 0
    // does not, and is deleted with the tax.
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"impuestos registro\" WHERE idimpuesto = :i AND idcheque > 0"),
               {{"i", impuesto}}) > 0 ||
        cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"cheques detalles\" WHERE idimpuesto = :i"),
               {{"i", impuesto}}) > 0)
        return -249;
    bool borrado = false;
    const bool ok = ctx.attempt([&] {
        // The ledger lines and the payment rows go first and the tax last, so the rows that refer
        // to the tax are gone by the time it is deleted.
        cambiaContabilidad(ctx.conn,
                           QStringLiteral("DELETE FROM contabilidad WHERE documento = 'Imp Fed.' AND iddocumento = :i"),
                           {{"i", impuesto}});
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"impuestos registro\" WHERE idimpuesto = :i"), {{"i", impuesto}});
        borrado = ejecuta(ctx.conn, QStringLiteral("DELETE FROM impuestos WHERE idimpuesto = :i"), {{"i", impuesto}}) == 1;
        // No row deleted is not an error to the database, so it is turned into one here. It covers
        // a tax that disappeared after the check at the top, and the attempt then ends as a
        // failure instead of a success.
        if (!borrado) throw db::DbError(QStringLiteral("impuesto no encontrado"));
    });
    return ok && borrado ? 1 : -250;
}

// The declaration of one kind and month: new (id 0, unless that month is
// saved already) or rewritten under its id.  Its payment data, once
// authorised, change only with the accountant's key.
int altaDeclaraciones(db::ProcContext &ctx) {
    const qint64 catalogo = ctx.int64(QStringLiteral("pIDDecCatalogo"));
    if (catalogo <= 0 ||
        cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"declaraciones catalogo\" WHERE iddeclaracioncatalogo = :c"),
               {{"c", catalogo}}) == 0)
        return -10;
    const qint64 ejercicio = ctx.int64(QStringLiteral("pEjercicio"));
    if (ejercicio < 1900 || ejercicio > 9999) return -11;
    const qint64 mes = ctx.int64(QStringLiteral("pMes"));
    if (mes < 1 || mes > 12) return -12;
    if (ctx.int64(QStringLiteral("pIDEmpresa")) <= 0) return -13;
    const QString tipo = ctx.text(QStringLiteral("pTipoDeclaracion")).trimmed();
    if (tipo.isEmpty()) return -14;
    // Either word is accepted in any mix of upper and lower case and is stored as typed, which is
    // why the search below compares both sides in upper case.
    if (tipo.compare(QLatin1String("Normal"), Qt::CaseInsensitive) != 0 &&
        tipo.compare(QLatin1String("Complementaria"), Qt::CaseInsensitive) != 0)
        return -15;

    qint64 id = ctx.int64(QStringLiteral("pIDDeclaracion"));
    // Without an id, a declaration already saved for the same kind, company, branch, year, month
    // and type is taken over and rewritten instead of duplicated; MIN settles on the lowest id if
    // there are several. An id sent by the caller is used directly and skips this search.
    if (id <= 0)
        id = cuenta(ctx.conn, QStringLiteral("SELECT MIN(iddeclaracion) AS n FROM declaraciones WHERE iddeclaracioncatalogo = :c "
                                             "AND idempresa = :e AND idsucursal = :s AND ejercicio = :a AND mes = :m "
                                             "AND upper(tipodeclaracion) = :t"),
                    {{"c", catalogo},
                     {"e", ctx.value(QStringLiteral("pIDEmpresa"))},
                     {"s", ctx.value(QStringLiteral("pIDSucursal"))},
                     {"a", ejercicio},
                     {"m", mes},
                     {"t", tipo.toUpper()}});
    // One row serves both the insert and the rewrite, so a column added here reaches both.
    const Fila fila = filaDe(ctx, {{"iddeclaracioncatalogo", "pIDDecCatalogo"},
                                   {"idempresa", "pIDEmpresa"},
                                   {"idsucursal", "pIDSucursal"},
                                   {"ejercicio", "pEjercicio"},
                                   {"mes", "pMes"},
                                   {"tipodeclaracion", QVariant(tipo)},
                                   {"cantidadapagar", "pCantidadPagar"},
                                   {"fechapago", "pFechaPago"},
                                   {"numoperacion", "pNumOperacion"},
                                   {"fechapagoant", "pFechaPagoAnt"},
                                   {"numoperacionant", "pNumOperacionAnt"},
                                   {"cantidadapagarant", "pCantidadPagarAnt"},
                                   {"autorizado", "pAutorizado"},
                                   {"autorizacp", "pAutorizaCP"},
                                   {"lineacaptura", "pLineaCaptura"},
                                   {"usuario", "pUsuario"}});
    // A new declaration can be saved as authorised at once; the key is asked for only when stored
    // payment data would change.
    if (id <= 0) {
        const qint64 nuevo = conta::insertaFila(ctx, QStringLiteral("declaraciones"), QStringLiteral("iddeclaracion"), fila);
        return nuevo > 0 ? int(nuevo) : -17;
    }
    db::Query d(ctx.conn, QStringLiteral("SELECT autorizado, fechapago, numoperacion, cantidadapagar FROM declaraciones "
                                         "WHERE iddeclaracion = :d"));
    d.bind(QStringLiteral("d"), id);
    d.open();
    // An id that does not exist gets the same -17 as a refused write; it is not turned into a new
    // declaration.
    if (d.eof()) return -17;
    const bool autorizado = d.field(QStringLiteral("autorizado")).asInt64() != 0;
    const QDateTime fechaAntes = d.field(QStringLiteral("fechapago")).asDateTime();
    const QString operacionAntes = d.field(QStringLiteral("numoperacion")).asString().trimmed();
    const qint64 cantidadAntes = d.field(QStringLiteral("cantidadapagar")).asInt64();
    d.close();
    // Three things count as payment data: the date, compared by day so that a different hour is no
    // change; the operation number without outer blanks; and the amount in raw units. The previous
    // payment's columns and the capture line are not compared and can change freely.
    const bool cambiaPago = fechaAntes.date() != ctx.dateTime(QStringLiteral("pFechaPago")).date() ||
                            operacionAntes != ctx.text(QStringLiteral("pNumOperacion")).trimmed() ||
                            cantidadAntes != ctx.currency(QStringLiteral("pCantidadPagar")).raw();
    // What matters is the authorisation stored before this call, not the one it brings: clearing
    // pAutorizado in the same call does not open the payment data. An authorised 1,500.00
    // rewritten as 1,500.01 gives -16 unless pAutorizaCP is set, while a new capture line alone
    // goes through.
    if (autorizado && cambiaPago && !ctx.boolean(QStringLiteral("pAutorizaCP"))) return -16;
    return actualizaFila(ctx, QStringLiteral("declaraciones"), QStringLiteral("iddeclaracion"), id, fila) ? int(id) : -17;
}

// One concept line at its position of the grid (rewritten when the position
// is written again).
int altaDeclaracionesDet(db::ProcContext &ctx) {
    const QVariant declaracion = ctx.value(QStringLiteral("pIDDeclaracion"));
    if (ctx.int64(QStringLiteral("pIDDeclaracion")) <= 0 ||
        cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM declaraciones WHERE iddeclaracion = :d"),
               {{"d", declaracion}}) == 0)
        return -10;
    // Checks just that a concept was chosen; its name is stored as the caller sends it.
    if (ctx.int64(QStringLiteral("pIDConcepto")) <= 0) return -11;
    const Fila fila = filaDe(ctx, {{"iddeclaracion", "pIDDeclaracion"},
                                   {"orden", "pOrden"},
                                   {"nomconcepto", "pNomConcepto"},
                                   {"idconcepto", "pIDConcepto"},
                                   {"importe", "pImporte"},
                                   {"usuario", "pUsuario"}});
    // The declaration and the position identify a line, not the concept. Writing a different
    // concept at position 3 replaces the one that was there, and the line keeps its id.
    const qint64 existente =
        cuenta(ctx.conn, QStringLiteral("SELECT iddeclaraciondetalle AS n FROM \"declaraciones detalles\" "
                                        "WHERE iddeclaracion = :d AND orden = :o"),
               {{"d", declaracion}, {"o", ctx.value(QStringLiteral("pOrden"))}});
    if (existente > 0)
        return actualizaFila(ctx, QStringLiteral("declaraciones detalles"), QStringLiteral("iddeclaraciondetalle"), existente,
                             fila)
                   ? int(existente)
                   : -12;
    const qint64 id =
        conta::insertaFila(ctx, QStringLiteral("declaraciones detalles"), QStringLiteral("iddeclaraciondetalle"), fila);
    return id > 0 ? int(id) : -12;
}

// The application of IVA credit balances to later months' IVA charges, for one
// company, branch, year and basis (bank statement or cheques drawn).
//
// 1. The year's month rows of "calculo iva" are rewritten from the IVA tax
//    rows of "impuestos" (the latest declaration of each month): the charge
//    (ivaacargo) and the credit balance (ivaafavor), rounded to pDecimales.
//    A month without an IVA tax row loses its row.
// 2. The year's applications ("calculo iva detalles") are built again: each
//    month's charge takes, oldest first, what is left of the credit balances
//    of earlier months (of this year and the years before), one row per
//    balance applied, with the balance's original amount, its remnant before
//    the application and what remains of it after.
// @choice Both bases read the same IVA tax rows: the basis only keys the
// stored calculation, so the report can be asked for either one.
// @choice What is left of an earlier balance is its amount less every
// application already stored against it (this year's are rebuilt first), so a
// rerun gives the same rows; a balance is never applied to its own month or
// an earlier one.
int generarCalculoAplicacionIVA(db::ProcContext &ctx) {
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa")),
                   sucursal = ctx.value(QStringLiteral("pIDSucursal"));
    const qint64 ejercicio = ctx.int64(QStringLiteral("pEjercicio"));
    // There is no month in this call, so month 1 stands in and only the year is tested.
    if (!periodoValido(ejercicio, 1)) return -1;
    const int esEdoCta = ctx.boolean(QStringLiteral("pEsEdoCta")) ? 1 : 0;
    // No value means 2 decimals, and others are brought into 0 to 4: 6 becomes 4 and -1 becomes 0.
    const int decimales =
        std::clamp(ctx.isNull(QStringLiteral("pDecimales")) ? 2 : ctx.integer(QStringLiteral("pDecimales")), 0, 4);
    const QVariant usuario = conta::noNulo(ctx.text(QStringLiteral("pUsuario")));
    // The company, branch and year (:e, :s, :a) and, when the query names it,
    // the basis (:b).
    const auto delPeriodo = [&](db::Query &q, bool conBase) -> db::Query & {
        // Returns the query itself so that the caller can go on binding or run it in the same
        // expression.
        q.bind(QStringLiteral("e"), empresa).bind(QStringLiteral("s"), sucursal).bind(QStringLiteral("a"), ejercicio);
        if (conBase) q.bind(QStringLiteral("b"), esEdoCta);
        return q;
    };
    {
        // Comes first for two reasons: the balances read in step 2 would otherwise count this
        // year's old applications as used, and a month row deleted in step 1 would leave its
        // applications behind. The rows are chosen by the month that was charged, so what later
        // years took from this year's balances stays stored and is still deducted.
        db::Query q(ctx.conn,
                    QStringLiteral("DELETE FROM \"calculo iva detalles\" WHERE idcalculoiva IN (SELECT "
                                   "idcalculoiva FROM \"calculo iva\" WHERE idempresa = :e AND idsucursal = :s "
                                   "AND ejercicio = :a AND esedocta = :b)"));
        delPeriodo(q, true).exec();
    }

    // 1. The month rows.
    for (int mes = 1; mes <= 12; ++mes) {
        // The highest declaration number wins, and the highest id among equals, so a later
        // declaration replaces the figures of an earlier one instead of adding to them. Cancelled
        // taxes are left out, which lets the previous declaration count again.
        db::Query iva(ctx.conn,
                      QStringLiteral("SELECT i.ivaacargo, i.ivaafavor FROM impuestos i "
                                     "JOIN \"tipos impuesto\" t ON t.idtipoimpuesto = i.idtipoimpuesto "
                                     "WHERE t.tipoimpuesto = 'IVA' AND i.idempresa = :e AND i.idsucursal = :s "
                                     "AND i.ejercicio = :a AND i.mes = :m AND i.estadoregistro <> 'Cancelado' "
                                     "ORDER BY i.numdeclaracion DESC, i.idimpuesto DESC LIMIT 1"));
        delPeriodo(iva, false).bind(QStringLiteral("m"), mes);
        iva.open();
        // The month's row is looked up so that it can be updated under its own id. Applications of
        // later years refer to that id in idcalculoivaref, and a delete followed by an insert
        // would cut them off from their balance.
        const qint64 existente =
            cuenta(ctx.conn,
                   QStringLiteral("SELECT idcalculoiva FROM \"calculo iva\" WHERE idempresa = :e AND idsucursal = :s "
                                  "AND ejercicio = :a AND mes = :m AND esedocta = :b"),
                   {{"e", empresa}, {"s", sucursal}, {"a", ejercicio}, {"m", mes}, {"b", esEdoCta}});
        if (iva.eof()) {
            if (existente > 0)
                ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"calculo iva\" WHERE idcalculoiva = :c"),
                        {{"c", existente}});
            continue;
        }
        // Rounded before it is stored, so the applications, which read the stored rows, are worked
        // out with the same decimals the report shows.
        const Currency cargo = iva.field(QStringLiteral("ivaacargo")).asCurrency().rounded(decimales);
        const Currency favor = iva.field(QStringLiteral("ivaafavor")).asCurrency().rounded(decimales);
        if (existente > 0) {
            ejecuta(ctx.conn,
                    QStringLiteral("UPDATE \"calculo iva\" SET ivaacargo = :c, saldoafavor = :f, decimales = :d, "
                                   "usuario = :u WHERE idcalculoiva = :id"),
                    {{"c", raw(cargo)}, {"f", raw(favor)}, {"d", decimales}, {"u", usuario}, {"id", existente}});
        } else if (conta::insertaFila(ctx, QStringLiteral("calculo iva"), QStringLiteral("idcalculoiva"),
                                      {{QStringLiteral("idempresa"), empresa},
                                       {QStringLiteral("idsucursal"), sucursal},
                                       {QStringLiteral("ejercicio"), ejercicio},
                                       {QStringLiteral("mes"), mes},
                                       {QStringLiteral("esedocta"), esEdoCta},
                                       {QStringLiteral("ivaacargo"), raw(cargo)},
                                       {QStringLiteral("saldoafavor"), raw(favor)},
                                       {QStringLiteral("decimales"), decimales},
                                       {QStringLiteral("usuario"), usuario}}) <= 0) {
            return -2;
        }
    }

    // 2. The applications, month by month, oldest balance first.
    struct Saldo {
        // The period is the year times 100 plus the month, which makes periods comparable across
        // years: December 2023 is 202312 and comes before January 2024, 202401.
        qint64 id, periodo;
        Currency original, resto;
    };
    std::vector<Saldo> saldos;
    {
        // Reads the balances of this year and the earlier ones on the chosen basis, each with the
        // sum of the applications stored against it. The order by year and month is what makes the
        // loop below use the oldest balance first.
        db::Query q(ctx.conn, QStringLiteral("SELECT c.idcalculoiva, c.ejercicio, c.mes, c.saldoafavor, "
                                             "COALESCE((SELECT SUM(d.cantidadaplicada) FROM \"calculo iva detalles\" d "
                                             "WHERE d.idcalculoivaref = c.idcalculoiva), 0) AS aplicado "
                                             "FROM \"calculo iva\" c WHERE c.idempresa = :e AND c.idsucursal = :s "
                                             "AND c.esedocta = :b AND c.ejercicio <= :a AND c.saldoafavor > 0 "
                                             "ORDER BY c.ejercicio, c.mes, c.idcalculoiva"));
        delPeriodo(q, true);
        for (q.open(); !q.eof(); q.next()) {
            const Currency original = q.field(QStringLiteral("saldoafavor")).asCurrency();
            // The remnant may already be zero, or below it when a balance was lowered after being
            // applied. Such entries stay in the list and are passed over when applying.
            saldos.push_back(
                {q.field(QStringLiteral("idcalculoiva")).asInt64(),
                 q.field(QStringLiteral("ejercicio")).asInt64() * 100 + q.field(QStringLiteral("mes")).asInt64(),
                 original, original - q.field(QStringLiteral("aplicado")).asCurrency()});
        }
    }
    // The months with a charge, read whole before any application is written
    // (a result set left open while writing does not survive on PostgreSQL).
    struct Mes {
        qint64 id, periodo;
        Currency cargo;
    };
    std::vector<Mes> meses;
    {
        // Reads this year's rows as step 1 left them; months without a charge have nothing to
        // cover and are left out.
        db::Query q(ctx.conn,
                    QStringLiteral("SELECT idcalculoiva, mes, ivaacargo FROM \"calculo iva\" WHERE idempresa = :e "
                                   "AND idsucursal = :s AND ejercicio = :a AND esedocta = :b AND ivaacargo > 0 "
                                   "ORDER BY mes"));
        delPeriodo(q, true);
        for (q.open(); !q.eof(); q.next())
            meses.push_back({q.field(QStringLiteral("idcalculoiva")).asInt64(),
                             ejercicio * 100 + q.field(QStringLiteral("mes")).asInt64(),
                             q.field(QStringLiteral("ivaacargo")).asCurrency()});
    }
    for (const Mes &mes : meses) {
        Currency pendiente = mes.cargo;
        // By reference, because the list is shared by the months: what March takes from a balance
        // must be gone when April looks at it. A copy would apply the same credit again every
        // month.
        for (Saldo &saldo : saldos) {
            if (pendiente <= Currency()) break;
            // Goes on to the next balance instead of stopping, since a used-up one may stand
            // before others with something left. Equal periods are skipped as well, so a month's
            // own credit does not cover its own charge.
            if (saldo.periodo >= mes.periodo || saldo.resto <= Currency()) continue;
            // With credits of 300.00 in January and 200.00 in February, a March charge of 400.00
            // takes 300.00 and then 100.00. An April charge of 250.00 finds 100.00 left in
            // February and takes it; the other 150.00 stays uncovered and gets no row.
            const Currency aplicado = std::min(pendiente, saldo.resto);
            if (conta::insertaFila(ctx, QStringLiteral("calculo iva detalles"), QStringLiteral("idcalculoivadetalle"),
                                   {{QStringLiteral("idcalculoiva"), mes.id},
                                    {QStringLiteral("idcalculoivaref"), saldo.id},
                                    {QStringLiteral("cantidadaplicada"), raw(aplicado)},
                                    {QStringLiteral("montosaldooriginal"), raw(saldo.original)},
                                    {QStringLiteral("remanhistorico"), raw(saldo.resto)},
                                    {QStringLiteral("saldoremanporaplicar"), raw(saldo.resto - aplicado)},
                                    {QStringLiteral("usuario"), usuario}}) <= 0)
                return -3;
            // Lowered after the insert, because the row stores the remnant both before and after
            // this application. In the example, February's first row has 200.00 before and 100.00
            // after, and its second 100.00 and 0.
            saldo.resto -= aplicado;
            pendiente -= aplicado;
        }
    }
    // A charge that the balances do not cover in full is no failure, nor is a year without charges
    // or credits: the result is 1 in these cases too.
    return 1;
}

}  // namespace

// Ties each procedure name to its function and declares its parameters with their types. The
// functions ask for their values by these same names as text, so a name changed here must be
// changed in the function as well, and a new column in filaDe needs its parameter declared here.
void registraImpuestos() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaImpuesto;1"),
          {{"pIDEmpresa", K::Integer},         {"pIDSucursal", K::Integer},        {"pIDTipoImpuesto", K::Integer},
           {"pEjercicio", K::Integer},         {"pMes", K::Integer},               {"pTipoDeclaracion", K::Text},
           {"pNumDeclaracion", K::Integer},    {"pFechaPago", K::DateTime},        {"pNumOperacion", K::Text},
           {"pIDBanco", K::Integer},           {"pTotalImpuesto", K::Currency},    {"pActualizacion", K::Currency},
           {"pRecargos", K::Currency},         {"pTotalContribuciones", K::Currency}, {"pCantidadPagada", K::Currency},
           {"pEstadoRegistro", K::Text},       {"pFormaPago", K::Text},            {"pImpuesto", K::Currency},
           {"pIVAAFavor", K::Currency},        {"pIVAACargo", K::Currency},        {"pPagoAnt", K::Currency},
           {"pFechaPagoAnt", K::DateTime},     {"pNumOperacionAnt", K::Text},      {"pImpACargo", K::Currency},
           {"pTotal", K::Currency},            {"pSubsidio", K::Currency},         {"pCompensacionISR", K::Currency},
           {"pCompensacionIDE", K::Currency},  {"pActivoPagSis", K::Currency},     {"pIVAAcredSis", K::Currency},
           {"pActivoPagDec", K::Currency},     {"pIVAAcredDec", K::Currency},      {"pLineaCaptura", K::Text},
           {"pIDDeclaracion", K::Integer},     {"pUsuario", K::Text}},
          altaImpuesto);
    r.add(QStringLiteral("stpAltaImpuestoRegistro;1"),
          {{"pIDImpuesto", K::Integer},      {"pFechaRegistro", K::DateTime}, {"pEstadoRegistro", K::Text},
           {"pTipoRegistro", K::Text},       {"pFormaPago", K::Text},         {"pCantidadPagada", K::Currency},
           {"pIDCheque", K::Integer},        {"pIDFichaDeposito", K::Integer}, {"pIDTarjetaCredito", K::Integer},
           {"pUsuario", K::Text}},
          altaImpuestoRegistro);
    r.add(QStringLiteral("stpAltaImpuestoConta;1"),
          {{"pIDImpuesto", K::Integer},    {"pIDCheque", K::Integer},    {"pCantidadPagada", K::Currency},
           {"pIDEmpresa", K::Integer},     {"pFecha", K::DateTime},      {"pNumMovimiento", K::Integer},
           {"pTipoPoliza", K::Text},       {"pNumPoliza", K::Integer},   {"pUsuario", K::Text}},
          altaImpuestoConta);
    r.add(QStringLiteral("stpEliminarImpuestoError;1"), {{"pIDImpuesto", K::Int64}}, eliminarImpuesto);
    // Year, company and branch choose what is calculated, and pEsEdoCta which of the two stored
    // calculations is rebuilt; the other basis keeps its rows. pDecimales may come null.
    r.add(QStringLiteral("stpGenerarCalculoAplicacionIVA;1"),
          {{"pIDEmpresa", K::Int64},
           {"pIDSucursal", K::Int64},
           {"pEjercicio", K::Int64},
           {"pEsEdoCta", K::Boolean},
           {"pDecimales", K::Integer},
           {"pUsuario", K::Text}},
          generarCalculoAplicacionIVA);
}

// Registers the declarations apart from the taxes, so both functions must run for the two groups
// to be callable. A header has to be saved before its concept lines, since altaDeclaracionesDet
// refuses an unknown pIDDeclaracion; the id to pass is the positive result of altaDeclaraciones.
void registraDeclaraciones() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaDeclaraciones;1"),
          {{"pIDDeclaracion", K::Integer},  {"pIDDecCatalogo", K::Integer},  {"pIDEmpresa", K::Integer},
           {"pIDSucursal", K::Integer},     {"pEjercicio", K::Integer},      {"pMes", K::Integer},
           {"pTipoDeclaracion", K::Text},   {"pCantidadPagar", K::Currency}, {"pFechaPago", K::DateTime},
           {"pNumOperacion", K::Text},      {"pFechaPagoAnt", K::DateTime},  {"pNumOperacionAnt", K::Text},
           {"pCantidadPagarAnt", K::Currency}, {"pAutorizado", K::Boolean},  {"pAutorizaCP", K::Boolean},
           {"pLineaCaptura", K::Text},      {"pUsuario", K::Text}},
          altaDeclaraciones);
    r.add(QStringLiteral("stpAltaDeclaracionesDet;1"),
          {{"pIDDeclaracion", K::Integer},
           {"pOrden", K::Integer},
           {"pNomConcepto", K::Text},
           {"pIDConcepto", K::Integer},
           {"pImporte", K::Currency},
           {"pUsuario", K::Text}},
          altaDeclaracionesDet);
}

}  // namespace qv::procedures::cajaimpuestos
