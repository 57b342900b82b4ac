// Fixed assets and loans: the asset register with its property data, the
// split of a cheque that pays a financed asset, loan headers, their payments,
// the monthly statements of a credit line and the loans between linked
// companies.  None of them posts: their windows post the ledger lines of the
// operation through the posting procedure.
#include "database/procedures/ContabilidadComun.h"

namespace qv::procedures {

// Adds and changes rows through handlers that take their parameters by name from a procedure
// context and answer with one integer: the new or changed row's id, 1 for a deletion, or a
// negative code that tells which check refused the call. A handler tests its parameters first,
// then writes, and after a refused insert may read the tables again to tell a duplicate from
// another cause. The handlers are private to the file, so they are reached only through the
// procedure registry, once the registration function at the end has run. Values, refusal codes and
// parameter names are the whole contract with the callers; the handlers share no state but the
// database.
void registraActivosDepreciacion();

namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

// The property-register date keeps only its day.
QVariant soloFecha(db::ProcContext &ctx, const char *parametro) {
    // An absent or unreadable date becomes an empty QVariant, so the column gets null and not an
    // empty text. A valid one is written as year, month and day, for example 2024-03-09, which
    // drops any time of day.
    const QDate d = ctx.date(QString::fromLatin1(parametro));
    return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
}

// The property data of an asset, written for a new asset or rewritten for
// one that has them already.
bool guardaDetalle(db::ProcContext &ctx, qint64 idActivo, bool nuevo, qint64 &idDetalle) {
    // The pairs of column and value serve both the update and the insert below, so a new property
    // column is added here once. The asset's id, the commercial value and the user are left out on
    // purpose: they are appended only for an insert, and an update therefore never touches them.
    conta::Fila fila = {{QStringLiteral("calle"), ctx.value(QStringLiteral("pCalle"))},
                        {QStringLiteral("numexterior"), ctx.value(QStringLiteral("pNumExterior"))},
                        {QStringLiteral("numinterior"), ctx.value(QStringLiteral("pNumInterior"))},
                        {QStringLiteral("colonia"), ctx.value(QStringLiteral("pColonia"))},
                        {QStringLiteral("codigopostal"), ctx.value(QStringLiteral("pCodigoPostal"))},
                        {QStringLiteral("localidad"), ctx.value(QStringLiteral("pLocalidad"))},
                        {QStringLiteral("estado"), ctx.value(QStringLiteral("pEstado"))},
                        {QStringLiteral("pais"), ctx.value(QStringLiteral("pPais"))},
                        {QStringLiteral("terrenomts2"), ctx.value(QStringLiteral("pTerrenoMts2"))},
                        {QStringLiteral("construccionmts2"), ctx.value(QStringLiteral("pConstruccionMts2"))},
                        {QStringLiteral("numregistro"), ctx.value(QStringLiteral("pNumRegistro"))},
                        {QStringLiteral("numlibro"), ctx.value(QStringLiteral("pNumLibro"))},
                        {QStringLiteral("numfolio"), ctx.value(QStringLiteral("pNumFolio"))},
                        {QStringLiteral("numescritura"), ctx.value(QStringLiteral("pNumEscritura"))},
                        {QStringLiteral("fechaseccpropiedad"), soloFecha(ctx, "pFechaSeccPropiedad")},
                        {QStringLiteral("numnotaria"), ctx.value(QStringLiteral("pNumNotaria"))}};
    // A change first looks for the property row the asset already has. If there is none, control
    // falls through to the insert at the end, so an asset registered without property data gains
    // its row on its first change.
    if (!nuevo) {
        // The id goes straight into the caller's variable, because the caller writes it into the
        // asset's own row afterwards.
        idDetalle = conta::cuenta(ctx.conn, QStringLiteral("SELECT idactivodetalle FROM \"activos detalle\" WHERE idactivo = :a"),
                                  {{"a", idActivo}});
        if (idDetalle > 0) {
            QStringList sets;
            // The markers are numbered by position: calle = :v0, numexterior = :v1 and so on to
            // numnotaria = :v15. Column names go into the statement's text, which works because
            // they are literals of this function; the values are bound.
            for (std::size_t i = 0; i < fila.size(); ++i) sets << QStringLiteral("%1 = :v%2").arg(fila[i].first).arg(i);
            bool ok = ctx.attempt([&] {
                db::Query q(ctx.conn, QStringLiteral("UPDATE \"activos detalle\" SET %1 WHERE idactivodetalle = :d")
                                          .arg(sets.join(QStringLiteral(", "))));
                // Runs over the same list in the same order as the loop that wrote the markers, so
                // value i meets column i. Changing the list between the two loops would shift
                // values into other columns.
                for (std::size_t i = 0; i < fila.size(); ++i) q.bind(QStringLiteral("v%1").arg(i), fila[i].second);
                q.bind(QStringLiteral("d"), idDetalle);
                q.exec();
            });
            // False means the statement failed inside the attempt; the caller turns it into its
            // own code. The insert below is not tried in that case, since the asset already has a
            // row.
            return ok;
        }
    }
    // The tie to the asset is set only when the row is created, so a later change cannot move the
    // property data to another asset.
    fila.emplace_back(QStringLiteral("idactivo"), idActivo);
    if (nuevo) {  // only the registration carries the commercial value and the user
        fila.emplace_back(QStringLiteral("valorcomercial"), ctx.value(QStringLiteral("pValorComercial")));
        fila.emplace_back(QStringLiteral("usuario"), conta::noNulo(ctx.text(QStringLiteral("pUsuario")).left(30)));
    }
    // An id that is not above zero stands for a refused insert and gives false, leaving the code
    // to the caller.
    idDetalle = conta::insertaFila(ctx, QStringLiteral("activos detalle"), QStringLiteral("idactivodetalle"), fila);
    return idDetalle > 0;
}

// A new asset: its type must exist within a class; its number is unique over
// the register.  The year of land and buildings is 0.
int altaActivos(db::ProcContext &ctx) {
    // The checks on the parameters alone come before those that read tables, so a call with
    // several defects gets the code of the first: -300 for the type, -301 for the number, -302 for
    // the year, and only then -303 and -304.
    const qint64 tipo = ctx.int64(QStringLiteral("pIDTipoActivo"));
    if (tipo <= 0) return -300;
    const qint64 numero = ctx.int64(QStringLiteral("pNumActivo"));
    if (numero <= 0) return -301;
    // Only a negative year is refused; 0 has to pass, since it is what land and buildings carry.
    if (ctx.integer(QStringLiteral("pEjercicio")) < 0) return -302;
    // The search has no company or type in its condition, so a number used by any asset at all
    // blocks the new one.
    if (conta::cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) FROM activos WHERE numactivo = :n"), {{"n", numero}}) > 0)
        return -303;
    // The inner join makes a type whose class is gone count as 0, the same as a type that does not
    // exist; both give -304.
    if (conta::cuenta(ctx.conn,
                      QStringLiteral("SELECT COUNT(*) FROM \"tipos activos\" t JOIN \"clasificacion activos\" c "
                                     "ON c.idclasificacionactivo = t.idclasificacionactivo WHERE t.idtipoactivo = :t"),
                      {{"t", tipo}}) == 0)
        return -304;
    // A refusal is asked about below: the number taken meanwhile, or another cause.
    const qint64 id = conta::insertaYPregunta(ctx, QStringLiteral("activos"), QStringLiteral("idactivo"),
                                              {{"idtipoactivo", "pIDTipoActivo"},
                                               {"numactivo", "pNumActivo"},
                                               {"tipouso", "pTipoUso"},
                                               {"modelo", "pModelo"},
                                               {"marca", "pMarca"},
                                               {"ejercicio", "pEjercicio"},
                                               {"serie", "pSerie"},
                                               {"descripcion", "pDescripcion"},
                                               {"idactivodetalle", "pIDActivoDetalle"},
                                               {"idcuentacontable", "pIDCuentaContable"},
                                               {"idacreedor", "pIDAcreedor"},
                                               {"idbancocuenta", "pIDBancoCuenta"},
                                               {"fechautilizacion", "pFechaUtilizacion"},
                                               {"usuario", "pUsuario"}});
    // Two users may both pass the earlier count with number 120. The first insert succeeds, the
    // second is refused, and this second count then finds 1 and gives -303, so the user learns
    // that the number is the trouble. A count of 0 means some other cause, -305.
    if (id <= 0) return conta::cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) FROM activos WHERE numactivo = :n"),
                                      {{"n", numero}}) > 0
                            ? -303  // another user took the number meanwhile
                            : -305;
    qint64 detalle = 0;
    // The asset's row has to exist before this call, because the property row stores the asset's
    // id. A refusal here is -306, which the caller must not read as the asset's number or type
    // being wrong.
    if (!guardaDetalle(ctx, id, true, detalle)) return -306;
    // The two rows point at each other, so the link back can only be written once both ids are
    // known. It replaces whatever pIDActivoDetalle put in the column at the insert.
    ejecuta(ctx.conn, QStringLiteral("UPDATE activos SET idactivodetalle = :d WHERE idactivo = :a"),
            {{"d", detalle}, {"a", id}});
    return int(id);
}

// The asset bought with an invoice: the first asset its lines name.
qint64 activoDeFactura(db::Connection &c, const QVariant &idFactura) {
    // The lowest asset id is taken, not the first in the order of the lines: lines naming assets
    // 45, 12 and 0 give 12. The join leaves out ids that no longer have an asset. With no match
    // the minimum is null, and the caller treats a result not above zero as no asset.
    return conta::cuenta(c,
                         QStringLiteral("SELECT MIN(a.idactivo) FROM \"facturas detalles\" d JOIN activos a "
                                        "ON a.idactivo = d.idactivo WHERE d.idfactura = :f AND d.idactivo > 0"),
                         {{"f", idFactura}});
}

// Changes the asset bought with an invoice, found through the invoice's lines, since the caller
// gives no asset id. It gives back the id of the asset it changed, or -308 without an invoice and
// -309 when no asset is found or its property data cannot be written.
int modActivos(db::ProcContext &ctx) {
    const QVariant factura = ctx.value(QStringLiteral("pIDFactura"));
    if (factura.toLongLong() <= 0) return -308;
    const qint64 activo = activoDeFactura(ctx.conn, factura);
    if (activo <= 0) return -309;
    // Only the descriptive columns are rewritten. The type, number, ledger account, creditor and
    // bank account stay as they were registered, and the values are set as they come, so the
    // caller sends the full set and not just the changed ones.
    ejecuta(ctx.conn,
            QStringLiteral("UPDATE activos SET modelo = :mo, marca = :ma, ejercicio = :y, serie = :s, descripcion = :d "
                           "WHERE idactivo = :a"),
            {{"mo", ctx.value(QStringLiteral("pModelo"))},
             {"ma", ctx.value(QStringLiteral("pMarca"))},
             {"y", ctx.value(QStringLiteral("pEjercicio"))},
             {"s", ctx.value(QStringLiteral("pSerie"))},
             {"d", ctx.value(QStringLiteral("pDescripcion"))},
             {"a", activo}});
    qint64 detalle = 0;
    // With the flag false the existing property row is rewritten, or one is created if the asset
    // had none; either way detalle holds its id afterwards.
    if (!guardaDetalle(ctx, activo, false, detalle)) return -309;
    // Needed when the property row has just been created, as the asset does not point to it yet.
    // When the row was already there, this sets the link to that same row.
    ejecuta(ctx.conn, QStringLiteral("UPDATE activos SET idactivodetalle = :d WHERE idactivo = :a"),
            {{"d", detalle}, {"a", activo}});
    return int(activo);
}

// Records how a cheque that pays a financed asset divides into capital, interest, commissions,
// late charges, tax and other amounts. The amounts are stored as given; they are not added up or
// compared with the cheque here.
int altaChequeFinActivo(db::ProcContext &ctx) {
    const QVariant cheque = ctx.value(QStringLiteral("pIDCheque"));
    // The sign test comes first, so a missing id is refused without a query. A cheque that is not
    // in its table gives the same code, -450.
    if (cheque.toLongLong() <= 0 ||
        conta::cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) FROM cheques WHERE idcheque = :c"), {{"c", cheque}}) == 0)
        return -450;
    const QVariant factura = ctx.value(QStringLiteral("pIDFactura"));
    // The invoice is checked in the same way as the cheque, with its own code, so the caller can
    // tell which of the two ids is wrong.
    if (factura.toLongLong() <= 0 ||
        conta::cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = :f"), {{"f", factura}}) == 0)
        return -451;
    const qint64 id = inserta(ctx, QStringLiteral("cheques fin activo"), QStringLiteral("idchequefinactivo"),
                              {{"idcheque", "pIDCheque"},
                               {"idfactura", "pIDFactura"},
                               {"valoractivo", "pValorActivo"},
                               {"capitalfin", "pCapitalFin"},
                               {"anticipos", "pAnticipos"},
                               {"capital", "pCapital"},
                               {"intereses", "pIntereses"},
                               {"comisiones", "pComisiones"},
                               {"moras", "pMoras"},
                               {"iva", "pIVA"},
                               {"otros", "pOtros"},
                               {"usuario", "pUsuario"}});
    // Both references were found above, so -452 stands for a refusal of the insert itself.
    return id > 0 ? int(id) : -452;
}

// A loan's number is unique for its company, lender account and loan account.
int altaPrestamo(db::ProcContext &ctx) {
    // Kept in a variable because the same question is asked twice, before the insert and after a
    // refused one; both must test the same four columns or the two answers could disagree.
    const QString repetido = QStringLiteral(
        "SELECT COUNT(*) FROM prestamos WHERE idempresa = :e AND idcuentacontable = :c AND idcuentaprestamo = :p "
        "AND numprestamo = :n");
    // The list's elements live as long as this variable, so it may be used again after the insert.
    // It must not be returned or kept beyond the function.
    const std::initializer_list<std::pair<const char *, QVariant>> clave = {
        {"e", ctx.value(QStringLiteral("pIDEmpresa"))},
        {"c", ctx.value(QStringLiteral("pIDCuentaContable"))},
        {"p", ctx.value(QStringLiteral("pIDCuentaPrestamo"))},
        {"n", ctx.value(QStringLiteral("pNumPrestamo"))}};
    // Asked before the amount is looked at, so a repeated loan with an amount of 0 gives -320 and
    // not -321.
    if (conta::cuenta(ctx.conn, repetido, clave) > 0) return -320;
    // Looks at the amount's raw integer, so the test is exact; zero is refused along with negative
    // amounts.
    if (ctx.currency(QStringLiteral("pImportePrestamo")).raw() <= 0) return -321;
    // A refusal is asked about below: the number taken meanwhile, or another cause.
    const qint64 id = conta::insertaYPregunta(ctx, QStringLiteral("prestamos"), QStringLiteral("idprestamo"),
                                              {{"idempresa", "pIDEmpresa"},
                                               {"idsucursal", "pIDSucursal"},
                                               {"tipoprestamo", "pTipoPrestamo"},
                                               {"tipodocumento", "pTipoDocumento"},
                                               {"idcuentacontable", "pIDCuentaContable"},
                                               {"numprestamo", "pNumPrestamo"},
                                               {"fecha", "pFecha"},
                                               {"tipoplazo", "pTipoPlazo"},
                                               {"tipointeres", "pTipoInteres"},
                                               {"porcentajeinteres", "pPorcentajeInteres"},
                                               {"cantidadpagos", "pCantidadPagos"},
                                               {"importeprestamo", "pImportePrestamo"},
                                               {"totalpagar", "pTotalPagar"},
                                               {"fechavencimiento", "pFechaVencimiento"},
                                               {"porcentajeiva", "pPorcentajeIVA"},
                                               {"idprestamoant", "pIDPrestamoAnt"},
                                               {"idficha", "pIDFicha"},
                                               {"idcuentaprestamo", "pIDCuentaPrestamo"},
                                               {"usuario", "pUsuario"}});
    // If the key is found now, another entry took it between the first count and the insert, and
    // the answer is the same -320 as for a number already known. Otherwise the cause is something
    // else, -322. The return also keeps a refused renewal from closing the old loan.
    if (id <= 0) return conta::cuenta(ctx.conn, repetido, clave) > 0 ? -320 : -322;
    // A renewal replaces the loan it names: the old one leaves the lists of
    // open loans, so it is neither renewed nor paid a second time.
    if (const QVariant anterior = ctx.value(QStringLiteral("pIDPrestamoAnt")); anterior.toLongLong() > 0)
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE prestamos SET activo = 0, estadoregistro = 'Renovado' "
                               "WHERE idprestamo = :a AND idempresa = :e AND idprestamo <> :n"),
                {{"a", anterior}, {"e", ctx.value(QStringLiteral("pIDEmpresa"))}, {"n", id}});
    // The answer is the new loan's id whether or not the renewal closed a row: the update above is
    // limited to the same company and its count of rows does not enter into the result.
    return int(id);
}

// A payment of a loan: the capital amortised by the payments not cancelled
// never exceeds the amount lent.  A credit line (no payment plan, no voucher
// of its own, as the bank-loan month opens it) lends anew every month: its
// amount is only the first month's used credit, so a payment of it takes
// back at most what it pays, not its running sum against that amount.
// @choice A credit line is told by cantidadpagos = 0 and idficha = 0.
int altaPrestamoRegistro(db::ProcContext &ctx) {
    const QVariant prestamo = ctx.value(QStringLiteral("pIDPrestamo"));
    const QVariant pago = ctx.value(QStringLiteral("pNumPago"));
    // Both amounts are taken as raw integers, the form in which the statements below compare them
    // with the stored columns, so no rounding enters into the limit.
    const qint64 capital = ctx.currency(QStringLiteral("pAmortCapital")).raw();
    const qint64 pagada = ctx.currency(QStringLiteral("pCantidadPagada")).raw();
    // The checks ride on the INSERT: the loan is there and its capital holds
    // this payment's (a credit line's, the amount paid); a number taken is
    // the unique key's, which leaves the row out.  Only a row left out is
    // asked again for its code.
    if (prestamo.toLongLong() > 0 && ctx.int64(QStringLiteral("pNumPago")) > 0) {
        // On a loan of 10,000 with 7,000 amortised, a payment of 3,000 in capital goes in, because
        // reaching the amount exactly is allowed; 3,000.01 is left out. For a credit line, capital
        // of 500 within a payment of 520 goes in and within one of 480 does not. COALESCE makes
        // the first payment start from 0. The casts give both markers a type, without which
        // PostgreSQL may compare them as text.
        const qint64 id = conta::insertaSi(
            ctx, QStringLiteral("prestamos registro"), QStringLiteral("idprestamoregistro"),
            conta::filaDe(ctx, {{"idprestamo", "pIDPrestamo"},
                                {"numpago", "pNumPago"},
                                {"fecharegistro", "pFechaRegistro"},
                                {"estadoregistro", "pEstadoRegistro"},
                                {"tiporegistro", "pTipoRegistro"},
                                {"formapago", "pFormaPago"},
                                {"amortcapital", "pAmortCapital"},
                                {"interes", "pInteres"},
                                {"ivaint", "pIVAInt"},
                                {"moratorios", "pMoratorios"},
                                {"ivamoratorios", "pIVAMoratorios"},
                                {"otros", "pOtros"},
                                {"ivaotros", "pIVAOtros"},
                                {"cantidadpagada", "pCantidadPagada"},
                                {"idcheque", "pIDCheque"},
                                {"idfichadeposito", "pIDFichaDeposito"},
                                {"porcentajeiva", "pPorcentajeIVA"},
                                {"usuario", "pUsuario"}}),
            QStringLiteral(
                "EXISTS (SELECT 1 FROM prestamos p WHERE p.idprestamo = :cp AND CASE WHEN p.cantidadpagos = 0 "
                "AND p.idficha = 0 THEN CAST(:cc AS BIGINT) <= CAST(:cq AS BIGINT) ELSE (SELECT "
                "COALESCE(SUM(r.amortcapital), 0) FROM \"prestamos registro\" r WHERE r.idprestamo = "
                "p.idprestamo AND r.estadoregistro <> 'Cancelado') + CAST(:cc AS BIGINT) <= "
                "p.importeprestamo END)"),
            {{"cp", prestamo}, {"cc", capital}, {"cq", pagada}}, true);
        // The insert has three outcomes: above zero is the new row's id, below zero is a refusal
        // for another cause, and zero is a row left out by the condition or the unique key. Only
        // zero goes on to the reading below.
        if (id > 0) return int(id);
        if (id < 0) return -328;
    }
    // The loan, whether the payment's number is taken and the capital paid
    // so far, in one read: which check left the row out.
    qint64 importe = 0, tomados = 0, amortizado = 0;
    // The starting values describe a loan that was not found, so skipping the query for an id of 0
    // or less leads to -324 without a special case.
    bool existe = false, lineaCredito = false;
    if (prestamo.toLongLong() > 0) {
        db::Query q(ctx.conn,
                    QStringLiteral("SELECT importeprestamo, cantidadpagos, idficha, (SELECT COUNT(*) FROM "
                                   "\"prestamos registro\" r WHERE r.idprestamo = p.idprestamo AND r.numpago = :n) AS "
                                   "tomados, (SELECT COALESCE(SUM(r.amortcapital), 0) FROM \"prestamos registro\" r "
                                   "WHERE r.idprestamo = p.idprestamo AND r.estadoregistro <> 'Cancelado') AS "
                                   "amortizado FROM prestamos p WHERE p.idprestamo = :p"));
        q.bind(QStringLiteral("p"), prestamo).bind(QStringLiteral("n"), pago);
        q.open();
        // The fields may be read only when there is a row, hence the test before them.
        existe = !q.eof();
        if (existe) {
            importe = q.field(QStringLiteral("importeprestamo")).asInt64();
            // Must stay the same test as the CASE in the insert's condition. If the two differed,
            // a row left out by one rule would be explained by the other and get the wrong code.
            lineaCredito = q.field(QStringLiteral("cantidadpagos")).asInt64() == 0 &&
                           q.field(QStringLiteral("idficha")).asInt64() == 0;
            // Cancelled payments count here but not in the amortised sum: a cancelled payment
            // number 3 gives its capital back to the loan, yet its number stays taken and a new
            // payment needs another.
            tomados = q.field(QStringLiteral("tomados")).asInt64();
            amortizado = q.field(QStringLiteral("amortizado")).asInt64();
        }
    }
    // From here the order of the tests decides the code when several apply: the loan first, then
    // the payment's number, then whether it is taken, and last the capital.
    if (!existe) return -324;
    // Also reached without any insert having been tried, since a payment number not above zero
    // skips that block.
    if (ctx.int64(QStringLiteral("pNumPago")) <= 0) return -325;
    if (tomados > 0) return -326;
    // Repeats the two limits of the insert in their negated form: more capital than was paid for a
    // credit line, more than the amount lent in total for any other loan.
    if (lineaCredito) {
        if (capital > pagada) return -327;
    } else if (amortizado + capital > importe) {
        return -327;
    }
    // The values read now explain nothing, as can happen when another session changed the loan or
    // its payments between the two statements. The caller gets the general refusal.
    return -328;
}

// The month's statement of a credit line: one per loan, year, month and
// journal-entry number.
int altaPrestamoDet(db::ProcContext &ctx) {
    const QVariant prestamo = ctx.value(QStringLiteral("pIDPrestamo"));
    // These four values are the statement's key. They are used only in the last query, to tell a
    // month already taken from a missing loan.
    const std::initializer_list<std::pair<const char *, QVariant>> clave = {
        {"p", prestamo},
        {"y", ctx.value(QStringLiteral("pEjercicio"))},
        {"m", ctx.value(QStringLiteral("pMes"))},
        {"n", ctx.value(QStringLiteral("pNumPoliza"))}};
    // The row goes in when the loan is there; the month already taken is the
    // unique key's (prestamos_detalles_poliza), which leaves the row out.
    const conta::Fila fila = conta::filaDe(ctx, {{"idprestamo", "pIDPrestamo"},
                                                 {"numpoliza", "pNumPoliza"},
                                                 {"limitecredito", "pLimCredito"},
                                                 {"fechalimite", "pFechaLimite"},
                                                 {"fechacorte", "pFechaCorte"},
                                                 {"prestamoinicial", "pPrestamoIni"},
                                                 {"capital", "pCapital"},
                                                 {"intereses", "pIntereses"},
                                                 {"comisiones", "pComisiones"},
                                                 {"iva", "pIVA"},
                                                 {"credutilizado", "pCredUtilizado"},
                                                 {"mascomisiones", "pMasComisiones"},
                                                 {"compras", "pCompras"},
                                                 {"idpoliza", "pIDPoliza"},
                                                 {"idficha", "pIDFicha"},
                                                 {"idcheque", "pIDCheque"},
                                                 {"ejercicio", "pEjercicio"},
                                                 {"mes", "pMes"},
                                                 {"capital1", "pCapital1"},
                                                 {"capital2", "pCapital2"},
                                                 {"capital3", "pCapital3"},
                                                 {"capital4", "pCapital4"},
                                                 {"capital5", "pCapital5"},
                                                 {"capital6", "pCapital6"},
                                                 {"capital7", "pCapital7"},
                                                 {"capital8", "pCapital8"},
                                                 {"capital9", "pCapital9"},
                                                 {"usuario", "pUsuario"}});
    // Inside the caller's unit the row goes with its next wait: no such
    // loan refuses it (-322), the month taken is the unique key's refusal.
    if (conta::enColaDeUnidad(ctx)) {
        // The caller cannot be asked to wait for a second query here, so the causes travel with
        // the queued row: the condition covers the loan's existence, and 23505, PostgreSQL's state
        // for a unique violation, is turned into -320.
        conta::Encolada mas;
        mas.condicion = QStringLiteral("EXISTS (SELECT 1 FROM prestamos WHERE idprestamo = :p)");
        mas.marcas = {{"p", prestamo}};
        mas.estado = "23505";
        mas.codigoEstado = -320;
        const qint64 id = conta::encolaFila(ctx, QStringLiteral("prestamos detalles"),
                                            QStringLiteral("idprestamodetalle"), fila, -322, mas);
        // A positive answer means the row has been queued under that id; whether the database
        // accepts it is known only when the unit next waits.
        return id > 0 ? int(id) : -322;
    }
    // Outside a unit the row is written at once, under the same condition as the queued one. The
    // two paths must be changed together, or a statement would be accepted in one and refused in
    // the other.
    const qint64 id = conta::insertaSi(ctx, QStringLiteral("prestamos detalles"), QStringLiteral("idprestamodetalle"),
                                       fila, QStringLiteral("EXISTS (SELECT 1 FROM prestamos WHERE idprestamo = :p)"),
                                       {{"p", prestamo}}, true);
    if (id > 0) return int(id);
    // Below zero is a refusal by the database and is answered right away; only zero, a row left
    // out, needs the query that follows.
    if (id < 0) return -322;
    // Left out: the month taken, else no such loan.
    db::Query q(
        ctx.conn,
        QStringLiteral("SELECT (SELECT COUNT(*) FROM \"prestamos detalles\" WHERE idprestamo = :p AND ejercicio = "
                       ":y AND mes = :m AND numpoliza = :n) AS tomados"));
    // Binds by the names in the key list, which have to match the markers p, y, m and n in the
    // text above.
    for (const auto &[n, v] : clave) q.bind(QString::fromLatin1(n), v);
    q.open();
    // No test for an empty result is needed: a SELECT without a FROM of its own gives exactly one
    // row, whose count may be 0.
    return q.field(QStringLiteral("tomados")).asInt64() > 0 ? -320 : -322;
}

// A movement of a loan between companies.  A journal-entry number of 0 takes
// the company's next one inside this write.
int altaPresEntreEmp(db::ProcContext &ctx) {
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa"));
    // This variable, and not the parameter, goes into the row below, so that a number chosen here
    // is the one stored. With pNumPoliza at 0 and 41 as the company's highest number, the row gets
    // 42; a given 17 stays 17 if it is free.
    qint64 numero = ctx.int64(QStringLiteral("pNumPoliza"));
    // Numbers are counted within one company, so two companies may hold the same one. The text is
    // used again after a refused insert.
    const QString repetido =
        QStringLiteral("SELECT COUNT(*) FROM \"prestamos entre empresas\" WHERE idempresa = :e AND numpoliza = :n");
    // A number taken here is above every one the company holds; only one
    // given by the caller may be taken already.
    if (numero <= 0)
        numero = ctx.nextNumber(QStringLiteral("prestamos entre empresas"), QStringLiteral("numpoliza"),
                                {{QStringLiteral("idempresa"), empresa}});
    else if (conta::cuenta(ctx.conn, repetido, {{"e", empresa}, {"n", numero}}) > 0)
        return -320;
    // A refusal is asked about below: the number taken meanwhile, or another cause.
    const qint64 id = conta::insertaYPregunta(ctx, QStringLiteral("prestamos entre empresas"),
                                              QStringLiteral("idpresentreemp"),
                                              conta::filaDe(ctx, {{"idempresa", "pIDEmpresa"},
                               {"idsucursal", "pIDSucursal"},
                               {"idempresaligada", "pIDEmpresaLigada"},
                               {"tipomov", "pTipoMov"},
                               {"numpoliza", QVariant(numero)},
                               {"idcheque", "pIDCheque"},
                               {"idficha", "pIDFicha"},
                               {"iddeudordiv", "pIDDeudorDiv"},
                               {"iddeudordivreg", "pIDDeudorDivReg"},
                               {"idfichaempliga", "pIDFichaEmpLiga"},
                               {"idchequeempliga", "pIDChequeEmpLiga"},
                               {"idacreedordivempliga", "pIDAcreedDivEmpLiga"},
                               {"idacreedordivregempliga", "pIDAcreedDivRegEmpLiga"},
                               {"usuario", "pUsuario"},
                               {"fecha", "pFecha"}}));
    // The answer is the row's id and not the journal-entry number, so a caller that sent 0 does
    // not learn the chosen number from it.
    if (id > 0) return int(id);
    // Applies to a number chosen here too: if another entry stored the same one first, the answer
    // is -320.
    return conta::cuenta(ctx.conn, repetido, {{"e", empresa}, {"n", numero}}) > 0 ? -320 : -321;
}

// The record of a loan between companies of the company; what it tied
// together goes through the transfer's and voucher's own deletions.
int eliminarPresEntreEmp(db::ProcContext &ctx) {
    // The company is part of the key, so an id that belongs to another company is treated as not
    // there and nothing of it is deleted.
    const std::initializer_list<std::pair<const char *, QVariant>> clave = {
        {"i", ctx.value(QStringLiteral("pIDPresEntreEmp"))}, {"e", ctx.value(QStringLiteral("pIDEmpresa"))}};
    // The count and the deletion share this text, so the row that was checked is the row that is
    // deleted.
    const QString donde =
        QStringLiteral(" FROM \"prestamos entre empresas\" WHERE idpresentreemp = :i AND idempresa = :e");
    // A separate count lets a record that is not there (-322) be told from a deletion that failed
    // (-323).
    if (conta::cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*)") + donde, clave) == 0) return -322;
    int borrados = 0;
    // The counter starts at 0 and is set inside the attempt, so a failed statement and a row that
    // vanished after the count both end in -323. Success requires exactly one row.
    if (!ctx.attempt([&] { borrados = ejecuta(ctx.conn, QStringLiteral("DELETE") + donde, clave); }) || borrados != 1)
        return -323;
    // The 1 stands for the deleted record, not for an id.
    return 1;
}

// Deletes one monthly statement of a credit line, in the same two steps as the deletion above:
// -300 when it is not there, -301 when the deletion fails or does not remove exactly one row. The
// loan itself is not touched.
int eliminarPrestamoDetalle(db::ProcContext &ctx) {
    const std::initializer_list<std::pair<const char *, QVariant>> clave = {
        {"p", ctx.value(QStringLiteral("pIDPrestamo"))}, {"d", ctx.value(QStringLiteral("pIDPrestamoDet"))}};
    // The statement has to belong to the loan named, so a statement's id paired with the wrong
    // loan deletes nothing.
    const QString donde = QStringLiteral(" FROM \"prestamos detalles\" WHERE idprestamo = :p AND idprestamodetalle = :d");
    if (conta::cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*)") + donde, clave) == 0) return -300;
    int borrados = 0;
    if (!ctx.attempt([&] { borrados = ejecuta(ctx.conn, QStringLiteral("DELETE") + donde, clave); }) || borrados != 1)
        return -301;
    return 1;
}

}  // namespace

// Makes the procedures callable, those of depreciation first and then the ones above. Handlers
// fetch parameters by name, so a name changed in one of these lists must be changed in its handler
// as well; the order within a list need not follow that of the columns.
void registraActivos() {
    registraActivosDepreciacion();
    auto &r = db::ProcedureRegistry::instance();
    // The property-register date is declared as a plain date while the date of first use keeps its
    // time, in line with the way the handler cuts the first to its day.
    r.add(QStringLiteral("stpAltaActivos;1"),
          {{"pIDTipoActivo", K::Int64},       {"pNumActivo", K::Int64},          {"pTipoUso", K::Text},
           {"pModelo", K::Text},              {"pMarca", K::Text},               {"pEjercicio", K::Integer},
           {"pSerie", K::Text},               {"pDescripcion", K::Text},         {"pIDActivoDetalle", K::Int64},
           {"pIDCuentaContable", K::Int64},   {"pUsuario", K::Text},             {"pIDAcreedor", K::Int64},
           {"pIDBancoCuenta", K::Int64},      {"pCalle", K::Text},               {"pNumExterior", K::Text},
           {"pNumInterior", K::Text},         {"pColonia", K::Text},             {"pCodigoPostal", K::Integer},
           {"pLocalidad", K::Text},           {"pEstado", K::Text},              {"pPais", K::Text},
           {"pTerrenoMts2", K::Currency},     {"pConstruccionMts2", K::Currency}, {"pNumRegistro", K::Integer},
           {"pNumLibro", K::Integer},         {"pNumFolio", K::Integer},         {"pNumEscritura", K::Integer},
           {"pFechaSeccPropiedad", K::Date},  {"pNumNotaria", K::Integer},       {"pValorComercial", K::Currency},
           {"pFechaUtilizacion", K::DateTime}},
          altaActivos);
    // There is no pValorComercial or pUsuario here. The shared property function reads those two
    // only for a new asset, so that condition must stay as long as this list lacks them.
    r.add(QStringLiteral("stpModActivos;1"),
          {{"pIDFactura", K::Int64},         {"pModelo", K::Text},               {"pMarca", K::Text},
           {"pEjercicio", K::Integer},       {"pSerie", K::Text},                {"pDescripcion", K::Text},
           {"pCalle", K::Text},              {"pNumExterior", K::Text},          {"pNumInterior", K::Text},
           {"pColonia", K::Text},            {"pCodigoPostal", K::Integer},      {"pLocalidad", K::Text},
           {"pEstado", K::Text},             {"pPais", K::Text},                 {"pTerrenoMts2", K::Currency},
           {"pConstruccionMts2", K::Currency}, {"pNumRegistro", K::Integer},     {"pNumLibro", K::Integer},
           {"pNumFolio", K::Integer},        {"pNumEscritura", K::Integer},      {"pFechaSeccPropiedad", K::Date},
           {"pNumNotaria", K::Integer}},
          modActivos);
    r.add(QStringLiteral("stpAltaChequeFinActivo;1"),
          {{"pIDCheque", K::Int64},
           {"pIDFactura", K::Int64},
           {"pValorActivo", K::Currency},
           {"pCapitalFin", K::Currency},
           {"pAnticipos", K::Currency},
           {"pCapital", K::Currency},
           {"pIntereses", K::Currency},
           {"pComisiones", K::Currency},
           {"pMoras", K::Currency},
           {"pIVA", K::Currency},
           {"pOtros", K::Currency},
           {"pUsuario", K::Text}},
          altaChequeFinActivo);
    // The percentages are declared as Currency like the amounts, so they arrive as exact decimals
    // and not as floating-point numbers.
    r.add(QStringLiteral("stpAltaPrestamo;1"),
          {{"pIDEmpresa", K::Int64},         {"pIDSucursal", K::Int64},         {"pTipoPrestamo", K::Text},
           {"pTipoDocumento", K::Text},      {"pIDCuentaContable", K::Int64},   {"pNumPrestamo", K::Integer},
           {"pFecha", K::DateTime},          {"pTipoPlazo", K::Text},           {"pTipoInteres", K::Text},
           {"pPorcentajeInteres", K::Currency}, {"pCantidadPagos", K::Integer}, {"pImportePrestamo", K::Currency},
           {"pTotalPagar", K::Currency},     {"pFechaVencimiento", K::DateTime}, {"pPorcentajeIVA", K::Currency},
           {"pIDPrestamoAnt", K::Int64},     {"pIDFicha", K::Int64},            {"pIDCuentaPrestamo", K::Int64},
           {"pUsuario", K::Text}},
          altaPrestamo);
    // pAmortCapital and pCantidadPagada have to keep the same kind, since the credit-line limit
    // compares their raw integers directly.
    r.add(QStringLiteral("stpAltaPrestamoRegistro;1"),
          {{"pIDPrestamo", K::Int64},        {"pNumPago", K::Integer},          {"pFechaRegistro", K::DateTime},
           {"pEstadoRegistro", K::Text},     {"pTipoRegistro", K::Text},        {"pFormaPago", K::Text},
           {"pAmortCapital", K::Currency},   {"pInteres", K::Currency},         {"pIVAInt", K::Currency},
           {"pMoratorios", K::Currency},     {"pIVAMoratorios", K::Currency},   {"pOtros", K::Currency},
           {"pIVAOtros", K::Currency},       {"pCantidadPagada", K::Currency},  {"pIDCheque", K::Int64},
           {"pIDFichaDeposito", K::Int64},   {"pPorcentajeIVA", K::Currency},   {"pUsuario", K::Text}},
          altaPrestamoRegistro);
    // pIDPrestamo, pEjercicio, pMes and pNumPoliza together form the key that makes a statement
    // unique; the other parameters are only stored.
    r.add(QStringLiteral("stpAltaPrestamoDet;1"),
          {{"pIDPrestamo", K::Int64},      {"pNumPoliza", K::Integer},      {"pLimCredito", K::Currency},
           {"pFechaLimite", K::DateTime},  {"pFechaCorte", K::DateTime},    {"pPrestamoIni", K::Currency},
           {"pCapital", K::Currency},      {"pIntereses", K::Currency},     {"pComisiones", K::Currency},
           {"pIVA", K::Currency},          {"pCredUtilizado", K::Currency}, {"pMasComisiones", K::Currency},
           {"pCompras", K::Currency},      {"pIDPoliza", K::Int64},         {"pIDFicha", K::Int64},
           {"pIDCheque", K::Int64},        {"pEjercicio", K::Integer},      {"pMes", K::Integer},
           {"pCapital1", K::Currency},     {"pCapital2", K::Currency},      {"pCapital3", K::Currency},
           {"pCapital4", K::Currency},     {"pCapital5", K::Currency},      {"pCapital6", K::Currency},
           {"pCapital7", K::Currency},     {"pCapital8", K::Currency},      {"pCapital9", K::Currency},
           {"pUsuario", K::Text}},
          altaPrestamoDet);
    // pNumPoliza is the one value here that the handler may replace before storing it; 0 asks for
    // the company's next number.
    r.add(QStringLiteral("stpAltaPresEntreEmp;1"),
          {{"pIDEmpresa", K::Int64},          {"pIDSucursal", K::Int64},         {"pIDEmpresaLigada", K::Int64},
           {"pTipoMov", K::Text},             {"pNumPoliza", K::Integer},        {"pIDCheque", K::Int64},
           {"pIDFicha", K::Int64},            {"pIDDeudorDiv", K::Int64},        {"pIDDeudorDivReg", K::Int64},
           {"pIDFichaEmpLiga", K::Int64},     {"pIDChequeEmpLiga", K::Int64},    {"pIDAcreedDivEmpLiga", K::Int64},
           {"pIDAcreedDivRegEmpLiga", K::Int64}, {"pUsuario", K::Text},          {"pFecha", K::DateTime}},
          altaPresEntreEmp);
    r.add(QStringLiteral("stpEliminarPresEntreEmp;1"), {{"pIDPresEntreEmp", K::Int64}, {"pIDEmpresa", K::Int64}},
          eliminarPresEntreEmp);
    // Takes the loan as well as the statement, where the deletion before it takes the company; in
    // both, the second key confirms that the row belongs where the caller says.
    r.add(QStringLiteral("stpEliminarPrestamoDetalle;1"), {{"pIDPrestamo", K::Int64}, {"pIDPrestamoDet", K::Int64}},
          eliminarPrestamoDetalle);
}

}  // namespace qv::procedures
