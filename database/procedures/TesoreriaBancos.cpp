// Bank statements and their lines, the payment receipts of a statement's
// period, reconciliation clean-ups and bank-account changes.
#include "database/procedures/ContabilidadCuadre.h"
#include "database/procedures/ContabilidadSubcuentas.h"
#include "database/procedures/TesoreriaComun.h"

namespace qv::procedures {
namespace tesoreria {
namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

// The statement of a bank account's month: the one stored, or a new one.
// Given balances (either one not zero) are written on the stored one too.
int altaEstadoCuenta(db::ProcContext &ctx) {
    // Read once, because the checked value is also what goes into the row.
    const int mes = ctx.integer(QStringLiteral("pMes"));
    // Account, year and month form part of the key that finds the stored statement, so a value out
    // of range is refused before it can create a statement of its own.
    if (ctx.int64(QStringLiteral("pIDBancoCuenta")) <= 0 || ctx.integer(QStringLiteral("pEjercicio")) <= 0 || mes < 1 ||
        mes > 12)
        return -332;
    // The month's statement found or made in one statement: a stored one is
    // the unique key's (estados_cuenta_periodo), and the row's own balances
    // stay unless the call gives new ones.
    const bool saldos = !ctx.currency(QStringLiteral("pSaldoAnterior")).isZero() ||
                        !ctx.currency(QStringLiteral("pSaldoActual")).isZero();
    // The number and order of these columns are fixed, which lets the SQL text below be built a
    // single time.
    const conta::Fila fila = conta::filaDe(ctx, {{"idbancocuenta", "pIDBancoCuenta"},
                                                 {"idempresa", "pIDEmpresa"},
                                                 {"idsucursal", "pIDSucursal"},
                                                 {"ejercicio", "pEjercicio"},
                                                 {"mes", QVariant(mes)},
                                                 {"saldoanterior", "pSaldoAnterior"},
                                                 {"saldoactual", "pSaldoActual"},
                                                 {"usuario", "pUsuario"}});
    // On a conflict, `excluded` is the row the call proposed and the CASE picks between it and the
    // stored one. With 100 and 250 stored, a call with 0 and 0 leaves them; a call with 0 and 300
    // writes both, so the opening balance becomes 0. The update runs even when nothing changes,
    // because DO NOTHING would return no id for a stored statement.
    static const QString sql = [&fila] {
        const auto [cols, marcas] = conta::columnasYMarcas(fila);
        return QStringLiteral(
                   "INSERT INTO \"estados cuenta\" (%1) VALUES (%2) ON CONFLICT (idbancocuenta, ejercicio, mes, "
                   "idempresa, idsucursal) DO UPDATE SET saldoanterior = CASE WHEN :saldos = 1 THEN "
                   "excluded.saldoanterior ELSE \"estados cuenta\".saldoanterior END, saldoactual = CASE WHEN "
                   ":saldos = 1 THEN excluded.saldoactual ELSE \"estados cuenta\".saldoactual END RETURNING "
                   "idestadocuenta")
            .arg(cols, marcas);
    }();
    qint64 id = 0;
    // A database error inside the attempt answers -332, the same code as bad input.
    if (!ctx.attempt([&] {
            db::Query q(ctx.conn, sql);
            // The row's values go by position, matching the marks that columnasYMarcas made from
            // the same `fila`; :saldos stands after them and is bound by name.
            for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
            q.bind(QStringLiteral("saldos"), saldos ? 1 : 0);
            q.open();
            id = q.eof() ? 0 : q.field(QStringLiteral("idestadocuenta")).asInt64();
        }))
        return -332;
    // The caller gets the statement's key and no sign of whether it was found or created.
    return id > 0 ? int(id) : -332;
}

// A statement line.  Its checks (the statement is there, the movement type
// has a fixed name, a customer's returned cheque carries its voucher, number
// and bank, no stored line repeats it) ride on the INSERT itself, so a line
// costs one statement; only a line left out is asked again, check by check,
// for its answer.
int altaEstadoCuentaDetalles(db::ProcContext &ctx) {
    const QVariant estado = ctx.value(QStringLiteral("pIDEstadoCuenta"));
    // Caught here without a query; a positive id that does not exist is found out by the INSERT
    // and gets the same -333.
    if (ctx.int64(QStringLiteral("pIDEstadoCuenta")) <= 0) return -333;
    // Worked out for any line, but it counts just for movement type 'CHDC'. There, voucher, bank
    // and a number that is not blank are all needed.
    const bool chequeCompleto = ctx.int64(QStringLiteral("pIDFicha")) > 0 &&
                                ctx.int64(QStringLiteral("pIDBanco")) > 0 &&
                                !ctx.text(QStringLiteral("pNumero")).trimmed().isEmpty();
    // A null cheque register id is stored as 0. The choice changes the value and not the column,
    // so the columns stay the same from call to call, as the SQL built once below requires.
    const conta::Fila fila = conta::filaDe(
        ctx, {{"idestadocuenta", "pIDEstadoCuenta"},
              {"fecha", "pFecha"},
              {"idtipomovimiento", "pIDTipoMovimiento"},
              {"numero", "pNumero"},
              {"referencia", "pReferencia"},
              {"cargo", "pCargo"},
              {"abono", "pAbono"},
              {"saldoactual", "pSaldoActual"},
              {"idcheque", "pIDCheque"},
              {"idficha", "pIDFicha"},
              {"idcliente", "pIDCliente"},
              {"idproveedor", "pIDProveedor"},
              {"idprestamo", "pIDPrestamo"},
              {"idacreedordiverso", "pIDAcreedorDiverso"},
              {"idimpuesto", "pIDImpuesto"},
              {"idbancocuenta", "pIDBancoCuenta"},
              ctx.isNull(QStringLiteral("pIDChequeRegistro")) ? conta::Valor("idchequeregistro", QVariant(0))
                                                              : conta::Valor("idchequeregistro", "pIDChequeRegistro"),
              {"idbanco", "pIDBanco"},
              {"usuario", "pUsuario"}});
    // A line is a repeat when statement, date, type, number, reference, charge and credit all
    // match a stored one. The running balance and the linked ids are not compared, so a second
    // line that differs just in those is still refused.
    static const QString sql = [&fila] {
        const auto [cols, marcas] = conta::columnasYMarcas(fila);
        return QStringLiteral(
                   "INSERT INTO \"estados cuenta detalles\" (%1) SELECT %2 WHERE EXISTS (SELECT 1 FROM \"estados "
                   "cuenta\" WHERE idestadocuenta = :ce) AND EXISTS (SELECT 1 FROM \"tipos movimiento\" WHERE "
                   "idtipomovimiento = :ct AND COALESCE(tipomovimientofijo, '') <> '' AND (tipomovimientofijo <> "
                   "'CHDC' OR :cheque = 1)) AND NOT EXISTS (SELECT 1 FROM \"estados cuenta detalles\" WHERE "
                   "idestadocuenta = :ce AND fecha = :cf AND idtipomovimiento = :ct AND numero = :cn AND referencia "
                   "= :cr AND cargo = :cc AND abono = :ca) RETURNING idestadocuentadetalle")
            .arg(cols, marcas);
    }();
    qint64 id = 0;
    // An error from the database gives -338. A line refused by the conditions is no error: the
    // statement runs, returns no row and leaves `id` at 0.
    if (!ctx.attempt([&] {
            db::Query q(ctx.conn, sql);
            for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
            // :ce and :ct appear more than once in the text, and one bind by name covers each of
            // their uses.
            q.bind(QStringLiteral("ce"), estado);
            q.bind(QStringLiteral("ct"), ctx.value(QStringLiteral("pIDTipoMovimiento")));
            // The flag goes in as 1 or 0 because the SQL compares it with 1.
            q.bind(QStringLiteral("cheque"), chequeCompleto ? 1 : 0);
            q.bind(QStringLiteral("cf"), ctx.value(QStringLiteral("pFecha")));
            q.bind(QStringLiteral("cn"), ctx.value(QStringLiteral("pNumero")));
            q.bind(QStringLiteral("cr"), ctx.value(QStringLiteral("pReferencia")));
            q.bind(QStringLiteral("cc"), ctx.value(QStringLiteral("pCargo")));
            q.bind(QStringLiteral("ca"), ctx.value(QStringLiteral("pAbono")));
            q.open();
            id = q.eof() ? 0 : q.field(QStringLiteral("idestadocuentadetalle")).asInt64();
        }))
        return -338;
    // The usual path ends here after a single statement.
    if (id > 0) return int(id);
    // Left out: which check refused it.
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"estados cuenta\" WHERE idestadocuenta = :e"),
               {{"e", estado}}) == 0)
        return -333;
    // A movement type that is not stored and one without a fixed name both come out empty, and
    // both answer -334.
    const QString fijo =
        valor(ctx.conn,
              QStringLiteral("SELECT tipomovimientofijo FROM \"tipos movimiento\" WHERE idtipomovimiento = :t"),
              {{"t", ctx.value(QStringLiteral("pIDTipoMovimiento"))}})
            .toString();
    if (fijo.isEmpty()) return -334;
    // For example, a 'CHDC' line with voucher and number but with pIDBanco at 0 ends here.
    if (fijo == QLatin1String("CHDC") && !chequeCompleto) return -335;
    // Reached by elimination: the other conditions have passed, so what is left is a stored line
    // with the same data.
    return -336;
}

// One deposit line per payment receipt of the statement's account and month
// whose voucher is not on the statement yet.
int agregaComplPagoaEdoCta(db::ProcContext &ctx) {
    // Account, year and month are taken from the stored statement, so the caller cannot ask for
    // slips of another period.
    db::Query e(
        ctx.conn,
        QStringLiteral("SELECT idbancocuenta, ejercicio, mes FROM \"estados cuenta\" WHERE idestadocuenta = :e"));
    e.bind(QStringLiteral("e"), ctx.value(QStringLiteral("pIDEstadoCuenta")));
    e.open();
    if (e.eof()) return -10;
    // Copied out before the query closes; these three values select the deposits below.
    const qint64 banco = e.field(QStringLiteral("idbancocuenta")).asInt64();
    const qint64 ejercicio = e.field(QStringLiteral("ejercicio")).asInt64();
    const qint64 mes = e.field(QStringLiteral("mes")).asInt64();
    e.close();
    // The two checks have separate codes, -11 for the year and -14 for the month.
    if (ejercicio <= 0) return -11;
    if (mes < 1 || mes > 12) return -14;
    // `cuenta` reads an id here, not a count. The new lines need the movement type with fixed name
    // 'DEP.', and without it the call stops with -15.
    const qint64 tipo = cuenta(ctx.conn, QStringLiteral("SELECT idtipomovimiento FROM \"tipos movimiento\" "
                                                        "WHERE tipomovimientofijo = 'DEP.'"));
    if (tipo <= 0) return -15;
    // A slip that paid several invoices comes out of the joins once per invoice, and the GROUP BY
    // folds it back: a slip of 900 for three invoices gives one credit of 900, not three. MAX then
    // settles on one customer for the line. The NOT EXISTS makes a second run skip the slips
    // already on the statement.
    const bool ok = ctx.attempt([&] {
        ejecuta(
            ctx.conn,
            QStringLiteral(
                "INSERT INTO \"estados cuenta detalles\" (idestadocuenta, fecha, idtipomovimiento, numero, referencia, "
                "cargo, abono, saldoactual, idficha, idcliente, usuario) "
                "SELECT CAST(:e AS INTEGER), fd.fecha, CAST(:t AS INTEGER), fd.numfichacomp, 'Complemento de pago', 0, "
                "fd.totalficha, 0, fd.idficha, MAX(f.idcliente), CAST(:u AS VARCHAR(30)) FROM \"facturas complpago\" "
                "cp "
                "JOIN \"fichas deposito\" fd ON fd.idficha = cp.idficha "
                "JOIN depositos d ON d.iddeposito = fd.iddeposito "
                "JOIN facturas f ON f.idfactura = cp.idfactura "
                "WHERE cp.idficha > 0 AND d.idbancocuenta = :b AND d.ejercicio = :y AND d.mes = :m "
                "AND NOT EXISTS (SELECT 1 FROM \"estados cuenta detalles\" x WHERE x.idestadocuenta = :e "
                "AND x.idficha = fd.idficha) "
                "GROUP BY fd.idficha, fd.fecha, fd.numfichacomp, fd.totalficha"),
            {{"e", ctx.value(QStringLiteral("pIDEstadoCuenta"))},
             {"t", tipo},
             {"u", ctx.value(QStringLiteral("pUsuario"))},
             {"b", banco},
             {"y", ejercicio},
             {"m", mes}});
    });
    // 1 means that the statement ran, not how many lines it added; it is also the answer when no
    // slip was pending.
    return ok ? 1 : -16;
}

// Removes a statement line; a returned-cheque line first undoes the return.
int eliminarEstadoCtaDetalle(db::ProcContext &ctx) {
    // The line has to belong to the given statement. The LEFT JOIN still finds it when its
    // movement type is gone; `fijo` is then empty and the line is deleted with nothing else
    // undone.
    db::Query l(ctx.conn, QStringLiteral("SELECT d.idcheque, d.idficha, d.idbanco, d.numero, t.tipomovimientofijo "
                                         "FROM \"estados cuenta detalles\" d LEFT JOIN \"tipos movimiento\" t "
                                         "ON t.idtipomovimiento = d.idtipomovimiento "
                                         "WHERE d.idestadocuenta = :e AND d.idestadocuentadetalle = :d"));
    l.bind(QStringLiteral("e"), ctx.value(QStringLiteral("pIDEstadoCuenta")))
        .bind(QStringLiteral("d"), ctx.value(QStringLiteral("pIDEstadoCuentaDetalle")));
    l.open();
    if (l.eof()) return -337;
    // All that the later steps need is read here, because the line no longer exists when the loan
    // payment is handled at the end.
    const QString fijo = l.field(QStringLiteral("tipomovimientofijo")).asString();
    const qint64 cheque = l.field(QStringLiteral("idcheque")).asInt64();
    const qint64 ficha = l.field(QStringLiteral("idficha")).asInt64();
    const qint64 banco = l.field(QStringLiteral("idbanco")).asInt64();
    const QString numero = l.field(QStringLiteral("numero")).asString().trimmed();
    l.close();
    // For a cheque of the cheque register, the latest 'Devolución' and the latest 'Alta' rows are
    // both looked up before anything is written. A missing cheque, return or registration
    // therefore answers -346, -347 or -348 with the data untouched.
    if (fijo == QLatin1String("CHDP")) {
        if (cheque <= 0) return -346;
        const qint64 devolucion =
            cuenta(ctx.conn,
                   QStringLiteral("SELECT MAX(idchequeregistro) FROM \"cheques registro\" WHERE idcheque = :c "
                                  "AND tiporegistro = 'Devolución'"),
                   {{"c", cheque}});
        if (devolucion <= 0) return -347;
        // This is the row that becomes the cheque's current one again once the return is gone.
        const qint64 alta =
            cuenta(ctx.conn,
                   QStringLiteral("SELECT MAX(idchequeregistro) FROM \"cheques registro\" WHERE idcheque = :c "
                                  "AND tiporegistro = 'Alta'"),
                   {{"c", cheque}});
        if (alta <= 0) return -348;
        // The four steps belong together: the return row goes, the 'Alta' row is active again with
        // no end date, the cheque points to it, and the invoice payments made with the cheque
        // count once more.
        const bool ok = ctx.attempt([&] {
            ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"cheques registro\" WHERE idchequeregistro = :r"),
                    {{"r", devolucion}});
            ejecuta(ctx.conn,
                    QStringLiteral("UPDATE \"cheques registro\" SET estadoregistro = 'Activo', fechabaja = NULL "
                                   "WHERE idchequeregistro = :r"),
                    {{"r", alta}});
            ejecuta(ctx.conn, QStringLiteral("UPDATE cheques SET idchequeregistro = :r WHERE idcheque = :c"),
                    {{"r", alta}, {"c", cheque}});
            // Limited to 'Devuelto' so that payments in another state keep it.
            ejecuta(ctx.conn,
                    QStringLiteral("UPDATE \"facturas registro\" SET estadoregistropago = 'Activo' "
                                   "WHERE idcheque = :c AND estadoregistropago = 'Devuelto'"),
                    {{"c", cheque}});
        });
        if (!ok) return -1;
    } else if (fijo == QLatin1String("CHDC") && ficha > 0) {
        // A customer's cheque has no row of its own here: it is found among the slip's lines by
        // bank and number. A line without a voucher skips this step and is just deleted.
        const bool ok = ctx.attempt([&] {
            // The line's number is text and numcobro is not, hence the CAST. A line numbered "1204
            // " was trimmed when read and so matches numcobro 1204.
            ejecuta(
                ctx.conn,
                QStringLiteral(
                    "UPDATE \"facturas registro\" SET estadoregistropago = 'Activo' WHERE estadoregistropago = "
                    "'Devuelto' AND idfacturaregistro IN (SELECT idfacturaregistro FROM \"fichas deposito detalles\" "
                    "WHERE idficha = :f AND idbanco = :b AND CAST(numcobro AS VARCHAR(20)) = :n)"),
                {{"f", ficha}, {"b", banco}, {"n", numero}});
        });
        if (!ok) return -1;
    }
    // Filtered by statement and line, as in the first query, so exactly one row is expected to go.
    const int n = conta::ejecuta(ctx.conn,
                                 QStringLiteral("DELETE FROM \"estados cuenta detalles\" WHERE idestadocuenta = :e "
                                                "AND idestadocuentadetalle = :d"),
                                 {{"e", ctx.value(QStringLiteral("pIDEstadoCuenta"))},
                                  {"d", ctx.value(QStringLiteral("pIDEstadoCuentaDetalle"))}});
    if (n != 1) return -1;
    // A loan charge paid from the statement: the payment the line made (a
    // statement payment, with its loan register row and ledger lines) goes
    // with it.  A line a loan month wrote carries that month's transfer,
    // which the month itself deletes.
    if ((fijo == QLatin1String("PAGO PB") || fijo == QLatin1String("INT.PB")) && cheque > 0 &&
        cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM cheques WHERE idcheque = :c AND tipocheque = 'EDO CTA'"),
               {{"c", cheque}}) > 0 &&
        cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"estados cuenta detalles\" WHERE idcheque = :c"),
               {{"c", cheque}}) == 0) {
        // The count of lines on this payment runs after the delete, so it no longer includes the
        // line just removed. With two lines on one payment, the first removal counts 1 and keeps
        // it; the second counts 0 and removes it.
        const int rc = eliminaPago(ctx, cheque);
        // Zero counts as a failure too, and the code of eliminaPago is passed on unchanged.
        if (rc <= 0) return rc;
    }
    return 1;
}

// Records a clean-up for a payment or a voucher, with at most one for each of them: -410 when the
// cheque already has one, -411 when the slip has, -412 when neither is given.
int altaDepuraConcilia(db::ProcContext &ctx) {
    const qint64 cheque = ctx.int64(QStringLiteral("pIDCheque")), ficha = ctx.int64(QStringLiteral("pIDFicha"));
    // An id of zero means no cheque and is not looked up; otherwise the clean-ups made for slips,
    // with 0 in this column, would seem to be repeats.
    if (cheque > 0 &&
        cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"depuracion conciliacion\" WHERE idcheque = :c"),
               {{"c", cheque}}) > 0)
        return -410;
    if (ficha > 0 &&
        cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"depuracion conciliacion\" WHERE idficha = :f"),
               {{"f", ficha}}) > 0)
        return -411;
    if (cheque <= 0 && ficha <= 0) return -412;
    // The ids of the lines the clean-up added (pIDChequeDetalle, pIDFichaDetalle) are kept with
    // it, because eliminarDepuraConcilia needs them to take those lines out again.
    const qint64 id = inserta(ctx, QStringLiteral("depuracion conciliacion"), QStringLiteral("iddepuraconcilia"),
                              {{"fecha", "pFecha"},
                               {"idcheque", "pIDCheque"},
                               {"idficha", "pIDFicha"},
                               {"idestadocuenta", "pIDEdoCta"},
                               {"cantconta", "pCantConta"},
                               {"cantedocta", "pCantEdoCta"},
                               {"dif", "pDif"},
                               {"idcuentadepuracion", "pIDCuentaDepuracion"},
                               {"idcuentabanco", "pIDCuentaBanco"},
                               {"idchequedetalle", "pIDChequeDetalle"},
                               {"idfichadetalle", "pIDFichaDetalle"},
                               {"usuario", "pUsuario"}});
    if (id > 0) return int(id);
    return cheque > 0 ? -410 : -411;  // the one-per-document key refused it
}

// Removes a clean-up and what it added: its line on the payment or voucher
// (whose total goes back without it) and its ledger lines.
int eliminarDepuraConcilia(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDDepuraConcilia"));
    db::Query q(ctx.conn, QStringLiteral("SELECT idcheque, idficha, idchequedetalle, idfichadetalle "
                                         "FROM \"depuracion conciliacion\" WHERE iddepuraconcilia = :i"));
    q.bind(QStringLiteral("i"), id);
    q.open();
    // -811 means there is no such clean-up; an error during the removal itself gives -810.
    if (q.eof()) return -811;
    // A clean-up keeps 0 or less in the ids that do not apply, and the two blocks below run just
    // for the pairs that are filled in.
    const qint64 cheque = q.field(QStringLiteral("idcheque")).asInt64(),
                 ficha = q.field(QStringLiteral("idficha")).asInt64();
    const qint64 chDet = q.field(QStringLiteral("idchequedetalle")).asInt64();
    const qint64 fiDet = q.field(QStringLiteral("idfichadetalle")).asInt64();
    q.close();
    const bool ok = ctx.attempt([&] {
        // The total is corrected before the line is deleted, because the UPDATE reads the line's
        // amount. With a total of 1050 and a line of 50 it becomes 1000; in the other order the
        // subquery would find nothing and the total would stay at 1050.
        if (cheque > 0 && chDet > 0) {
            ejecuta(ctx.conn,
                    QStringLiteral(
                        "UPDATE cheques SET totalcheque = totalcheque - COALESCE((SELECT cantidadpagada FROM "
                        "\"cheques detalles\" WHERE idchequedetalle = :d AND idcheque = :c), 0) WHERE idcheque = :c"),
                    {{"d", chDet}, {"c", cheque}});
            // The cheque is part of the condition here and in the UPDATE above, so both act on the
            // same line and do nothing if it belongs to another cheque.
            ejecuta(ctx.conn,
                    QStringLiteral("DELETE FROM \"cheques detalles\" WHERE idchequedetalle = :d AND idcheque = :c"),
                    {{"d", chDet}, {"c", cheque}});
        }
        // Two totals hold the line's amount, the deposit's and the slip's. Both updates read the
        // line, so its delete has to stay after them.
        if (ficha > 0 && fiDet > 0) {
            // The voucher's monthly report loses what the voucher loses.
            ejecuta(ctx.conn,
                    QStringLiteral("UPDATE depositos SET totaldeposito = totaldeposito - COALESCE((SELECT "
                                   "cantidadpagada FROM \"fichas deposito detalles\" WHERE idfichadetalle = :d AND "
                                   "idficha = :f), 0) WHERE iddeposito IN (SELECT iddeposito FROM \"depositos "
                                   "detalles\" WHERE idficha = :f)"),
                    {{"d", fiDet}, {"f", ficha}});
            // COALESCE takes 0 when the line is already gone, which leaves the total as it was; a
            // null would wipe it out.
            ejecuta(
                ctx.conn,
                QStringLiteral(
                    "UPDATE \"fichas deposito\" SET totalficha = totalficha - COALESCE((SELECT cantidadpagada FROM "
                    "\"fichas deposito detalles\" WHERE idfichadetalle = :d AND idficha = :f), 0) WHERE idficha = :f"),
                {{"d", fiDet}, {"f", ficha}});
            ejecuta(
                ctx.conn,
                QStringLiteral("DELETE FROM \"fichas deposito detalles\" WHERE idfichadetalle = :d AND idficha = :f"),
                {{"d", fiDet}, {"f", ficha}});
        }
        // The clean-up's ledger lines are picked by document kind and id together, since the id by
        // itself is just a number that another kind of document may also have.
        cambiaContabilidad(ctx.conn,
                           QStringLiteral("DELETE FROM contabilidad WHERE documento = 'Depura' AND iddocumento = :i"),
                           {{"i", id}});
        // The clean-up row goes last, inside the same attempt as the changes it stands for.
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"depuracion conciliacion\" WHERE iddepuraconcilia = :i"),
                {{"i", id}});
    });
    return ok ? 1 : -810;
}

// After a clean-up has corrected its total, a payment or voucher whose lines
// add up to that total takes the book amount of its reconciliation rows again.
int actualizarConciliaCHFicha(db::ProcContext &ctx) {
    // Just one of the two is handled per call. When both ids are given the cheque wins and the
    // slip is ignored.
    const qint64 cheque = ctx.int64(QStringLiteral("pIDCheque")), ficha = ctx.int64(QStringLiteral("pIDFicha"));
    const bool esCheque = cheque > 0;
    if (!esCheque && ficha <= 0) return -472;
    const qint64 id = esCheque ? cheque : ficha;
    // An invalid value means that the cheque or slip does not exist. It shares its code with a
    // total that does not match the lines: -470 for a cheque, -471 for a slip.
    const QVariant total =
        valor(ctx.conn,
              esCheque ? QStringLiteral("SELECT totalcheque FROM cheques WHERE idcheque = :i")
                       : QStringLiteral("SELECT totalficha FROM \"fichas deposito\" WHERE idficha = :i"),
              {{"i", id}});
    if (!total.isValid()) return esCheque ? -470 : -471;
    // Slip lines marked `restar` count against the total: lines of 500 and 300 and a marked one of
    // 100 add up to 700. Cheque lines are added as they are.
    const qint64 lineas =
        valor(ctx.conn,
              esCheque
                  ? QStringLiteral(
                        "SELECT COALESCE(SUM(cantidadpagada), 0) AS s FROM \"cheques detalles\" WHERE idcheque = :i")
                  : QStringLiteral(
                        "SELECT COALESCE(SUM(CASE WHEN restar = 1 THEN -cantidadpagada ELSE cantidadpagada END), 0) "
                        "AS s FROM \"fichas deposito detalles\" WHERE idficha = :i"),
              {{"i", id}}, 0)
            .toLongLong();
    // The header and its lines have to agree before the reconciliation is touched; otherwise a
    // wrong total would be copied into it.
    if (lineas != total.toLongLong()) return esCheque ? -470 : -471;
    // The difference is the bank's amount less the corrected book amount: 1000 at the bank against
    // 980 gives 20, and against 1000 gives 0. The next statement depends on this new value, so the
    // order of the two matters.
    ejecuta(ctx.conn,
            QStringLiteral(
                "UPDATE \"conciliacion bancaria detalles\" SET cantidadconta = :t, diferencia = cantidadedo - :t "
                "WHERE %1 = :i")
                .arg(esCheque ? QStringLiteral("idcheque") : QStringLiteral("idficha")),
            {{"t", total}, {"i", id}});
    // A difference cleared leaves nothing pending on the rows that hold both sides.
    ejecuta(
        ctx.conn,
        QStringLiteral(
            "UPDATE \"conciliacion bancaria detalles\" SET chtransitonocob = 0, retiroschequesnocontabilizados = 0, "
            "retirosotrosnocontabilizados = 0, retirospordifchnocontabilizados = 0, "
            "abonoscontanoretiradosporbanco = 0, depentransito = 0, otrosdepnocontabilizados = 0 "
            "WHERE %1 = :i AND diferencia = 0 AND encontabilidad = 1 AND enestadocuenta = 1")
            .arg(esCheque ? QStringLiteral("idcheque") : QStringLiteral("idficha")),
        {{"i", id}});
    // Also the answer when the document has no reconciliation rows, as the number of rows changed
    // is not checked.
    return 1;
}

// Changes one field of a bank account, named by `pCambio` from a fixed list.
int modBancos(db::ProcContext &ctx) {
    // Despite its name, this parameter is first of all the id of the account's ledger subaccount,
    // as the query below shows.
    const QVariant id = ctx.value(QStringLiteral("pIDBancoCuenta"));
    // With 40 given, the account whose subaccount is 40 matches, and so does account 40 itself if
    // it has no subaccount. Should both exist, the lower account id is taken.
    db::Query q(ctx.conn, QStringLiteral("SELECT idbancocuenta, idcuentacontable FROM \"bancos cuentas\" "
                                         "WHERE idcuentacontable = :i OR (idcuentacontable = 0 AND idbancocuenta = :i) "
                                         "ORDER BY idbancocuenta LIMIT 1"));
    q.bind(QStringLiteral("i"), id);
    q.open();
    if (q.eof()) return -78;
    // From here on the account's own id is used, whichever way it was found.
    const qint64 cuentaBanco = q.field(QStringLiteral("idbancocuenta")).asInt64();
    const qint64 subcuenta = q.field(QStringLiteral("idcuentacontable")).asInt64();
    q.close();
    // An account without a subaccount skips this check; one that names a subaccount missing from
    // the catalogue is refused with -79.
    if (subcuenta > 0 && cuenta(ctx.conn,
                                QStringLiteral("SELECT COUNT(*) AS n FROM \"catalogo cuentas contables\" "
                                               "WHERE idcuentacontable = :c"),
                                {{"c", subcuenta}}) == 0)
        return -79;
    // Trimmed and lowercased, so " IDMoneda " selects the same field as "idmoneda".
    const QString cambio = ctx.text(QStringLiteral("pCambio")).trimmed().toLower();
    // A column name cannot be bound, so it is pasted into the UPDATE. It is set from the literals
    // below and not from the text of pCambio.
    QString columna, parametro;
    if (cambio == QLatin1String("numbanco")) {
        // Each field checks just its own parameter, with its own code from -80 to -84. The
        // parameters of the other fields are not looked at.
        if (ctx.int64(QStringLiteral("pNumBanco")) <= 0) return -80;
        columna = QStringLiteral("numbanco"), parametro = QStringLiteral("pNumBanco");
    } else if (cambio == QLatin1String("cuentabancaria")) {
        if (ctx.text(QStringLiteral("pCuentaBancaria")).trimmed().isEmpty()) return -81;
        columna = QStringLiteral("cuentabancaria"), parametro = QStringLiteral("pCuentaBancaria");
    } else if (cambio == QLatin1String("idmoneda")) {
        if (ctx.int64(QStringLiteral("pIDMoneda")) <= 0) return -82;
        columna = QStringLiteral("idmoneda"), parametro = QStringLiteral("pIDMoneda");
    } else if (cambio == QLatin1String("idbanco")) {
        if (ctx.int64(QStringLiteral("pIDBanco")) <= 0) return -83;
        columna = QStringLiteral("idbanco"), parametro = QStringLiteral("pIDBanco");
    } else if (cambio == QLatin1String("idrfc")) {
        if (ctx.int64(QStringLiteral("pIDRFC")) <= 0) return -84;
        columna = QStringLiteral("idrfc"), parametro = QStringLiteral("pIDRFC");
    } else {
        // A field name outside the list; a failed UPDATE below gives the same -85.
        return -85;
    }
    // A single column of a single account changes per call, so changing two fields takes two
    // calls.
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn, QStringLiteral("UPDATE \"bancos cuentas\" SET %1 = :v WHERE idbancocuenta = :i").arg(columna),
                {{"v", ctx.value(parametro)}, {"i", cuentaBanco}});
    });
    return ok ? 1 : -85;
}

// A bank account of the company and branch: its ledger subaccount under the
// major account "BANCOS", the account row and its registration row, all in
// the procedure's one transaction (a refusal at any step leaves none).
// @choice the subaccount takes the bank's name; a second account at the same
// bank, whose name already hangs from "BANCOS", takes the bank's name, a blank
// and the account number, so each account keeps a subaccount of its own.
// @choice -101, -102, -104 and -107 (looking up an account of the same bank to
// hang the new one from) never arise: every account hangs from "BANCOS".
int altaBancos(db::ProcContext &ctx) {
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa"));
    // The major account is recognised by its fixed name in any letter case. MIN yields a single id
    // if the company has more than one; with none there is nowhere to hang the subaccount and the
    // answer is -100.
    const qint64 mayor =
        cuenta(ctx.conn,
               QStringLiteral("SELECT MIN(idcuentacontable) AS id FROM \"catalogo cuentas contables\" "
                              "WHERE idempresa = :e AND esctamayor = 1 AND upper(nomcuentafijo) = 'BANCOS'"),
               {{"e", empresa}});
    if (mayor <= 0) return -100;
    // The trimmed name is used from here on, in the comparisons as well as in the stored row, so
    // surrounding blanks do not make a bank look new.
    const QString nombre = ctx.text(QStringLiteral("pNomBanco")).trimmed();
    // The first pair spells out its type so that the compiler can deduce the list; the other
    // entries take that type from it.
    const auto params = {std::pair<const char *, QVariant>{"e", empresa},
                         {"s", ctx.value(QStringLiteral("pIDSucursal"))},
                         {"n", nombre},
                         {"ns", ctx.value(QStringLiteral("pNumSucursal"))},
                         {"m", ctx.value(QStringLiteral("pIDMoneda"))}};
    // Bank name, branch number and currency together identify an account within the company and
    // branch. The same bank in another currency is therefore accepted.
    if (cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"bancos cuentas\" WHERE idempresa = :e AND idsucursal = :s "
                              "AND nombanco = :n AND numsucursal = :ns AND idmoneda = :m"),
               params) > 0)
        return -103;
    // A number another account of the company and branch holds is refused,
    // never shared: the caller takes its number from the numbering helper.
    if (cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"bancos cuentas\" WHERE idempresa = :e AND idsucursal = :s "
                              "AND numbanco = :nb"),
               {{"e", empresa},
                {"s", ctx.value(QStringLiteral("pIDSucursal"))},
                {"nb", ctx.value(QStringLiteral("pNumBanco"))}}) > 0)
        return -103;
    // Created before the account row, which has to store the subaccount's id.
    conta::SubCuentaNueva nueva;
    nueva.idAntecesor = mayor;
    nueva.nombre = nombre;
    nueva.usuario = ctx.text(QStringLiteral("pUsuario"));
    // Looks just at direct children of the major account. If "Banco Uno" is already there, account
    // 0123 gets the subaccount "Banco Uno 0123"; the account row itself still keeps the plain bank
    // name.
    if (cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"catalogo cuentas contables\" WHERE idantecesor = :a "
                              "AND nomcuentacontable = :n"),
               {{"a", mayor}, {"n", nombre}}) > 0)
        nueva.nombre = nombre + u' ' + ctx.text(QStringLiteral("pCuentaBancaria")).trimmed();
    const qint64 subcuenta = conta::altaSubCuenta(ctx, nueva);
    // Without a subaccount nothing more is written, and the answer is -108.
    if (subcuenta <= 0) return -108;
    // For columns that hold 0 when the caller leaves the parameter null.
    const auto opcional = [&](const char *p) {
        return ctx.isNull(QString::fromLatin1(p)) ? QVariant(0) : ctx.value(QString::fromLatin1(p));
    };
    // The key column takes the bank's name too, as this procedure has no parameter for it. The
    // balance is stored as given, and the subaccount is the one just created.
    const qint64 id = inserta(ctx, QStringLiteral("bancos cuentas"), QStringLiteral("idbancocuenta"),
                              {{"idempresa", "pIDEmpresa"},
                               {"idsucursal", "pIDSucursal"},
                               {"idbanco", "pIDBanco"},
                               {"numbanco", "pNumBanco"},
                               {"nombanco", QVariant(nombre)},
                               {"clave", QVariant(nombre)},
                               {"numsucursal", "pNumSucursal"},
                               {"nomsucursal", conta::noNulo(ctx.text(QStringLiteral("pNomSucursal")))},
                               {"idmoneda", "pIDMoneda"},
                               {"cuentabancaria", conta::noNulo(ctx.text(QStringLiteral("pCuentaBancaria")))},
                               {"clabe", ctx.isNull(QStringLiteral("pCLABE")) ? QVariant(QStringLiteral(""))
                                                                              : ctx.value(QStringLiteral("pCLABE"))},
                               {"saldo", "pSaldo"},
                               {"esfiscal", QVariant(ctx.boolean(QStringLiteral("pEsFiscal")) ? 1 : 0)},
                               {"idrfc", opcional("pIDRFC")},
                               {"idtipocuentabanco", opcional("pIDTipoCuentaBanco")},
                               {"idbancosat", opcional("pIDBancoSAT")},
                               {"idcuentacontable", QVariant(subcuenta)},
                               {"usuario", conta::noNulo(ctx.text(QStringLiteral("pUsuario")))}});
    // The unique keys (number, or bank, branch and currency) refuse what another user added meanwhile.
    if (id <= 0) return -105;
    // The registration row needs the account's id, so it can only be written after the account.
    const qint64 registro =
        inserta(ctx, QStringLiteral("bancos cuentas registro"), QStringLiteral("idbancocuentaregistro"),
                {{"idbancocuenta", QVariant(id)},
                 {"fecharegistro", "pFechaRegistro"},
                 {"tiporegistro", QVariant(QStringLiteral("Alta"))},
                 {"estadoregistro", QVariant(QStringLiteral("Activo"))},
                 {"usuario", conta::noNulo(ctx.text(QStringLiteral("pUsuario")))}});
    // At this point the account and its subaccount are already written, so this code has to undo
    // them along with the call.
    if (registro <= 0) return -106;
    // Account and registration point at each other. The account went in first without its
    // registration id, and this fills it in to close the pair.
    ejecuta(ctx.conn,
            QStringLiteral("UPDATE \"bancos cuentas\" SET idbancocuentaregistro = :r WHERE idbancocuenta = :i"),
            {{"r", registro}, {"i", id}});
    return int(id);
}

// A collection bank; a blank key takes the name (the window sends it so).
int altaBancosCobros(db::ProcContext &ctx) {
    // The number is checked before the name, so a bank that repeats both is reported with -85 and
    // not -86.
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM bancos WHERE banco = :b"),
               {{"b", ctx.value(QStringLiteral("pNumBanco"))}}) > 0)
        return -85;
    // The name is compared and stored as it comes, without trimming, unlike in altaBancos.
    const QString nombre = ctx.text(QStringLiteral("pNomBanco"));
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM bancos WHERE nombanco = :n"), {{"n", nombre}}) > 0)
        return -86;
    // Trimming serves just to tell whether the key is blank; a key that has text is stored with
    // its blanks.
    const QString clave =
        ctx.text(QStringLiteral("pClave")).trimmed().isEmpty() ? nombre : ctx.text(QStringLiteral("pClave"));
    const qint64 id = conta::insertaYPregunta(ctx, QStringLiteral("bancos"), QStringLiteral("idbanco"),
                                              {{"banco", "pNumBanco"},
                                               {"nombanco", QVariant(nombre)},
                                               {"clave", QVariant(clave)},
                                               {"usuario", conta::noNulo(ctx.text(QStringLiteral("pUsuario")))}});
    // Another user took the number or the name first: the unique keys tell which.
    if (id <= 0)
        return cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM bancos WHERE banco = :b"),
                      {{"b", ctx.value(QStringLiteral("pNumBanco"))}}) > 0
                   ? -85
                   : -86;
    // The positive key of the new bank; the refusals above are negative.
    return int(id);
}

}  // namespace

// Enters the bank procedures in the registry. The parameter names here and the texts the functions
// read have to stay the same, and so do the kinds: a function asks for its amounts as currency and
// its ids as integers.
void registraTesoreriaBancos() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaEstadoCuenta;1"),
          {{"pIDBancoCuenta", K::Integer},
           {"pIDEmpresa", K::Integer},
           {"pIDSucursal", K::Integer},
           {"pEjercicio", K::Integer},
           {"pMes", K::Integer},
           {"pSaldoAnterior", K::Currency},
           {"pSaldoActual", K::Currency},
           {"pUsuario", K::Text}},
          altaEstadoCuenta);
    // pIDChequeRegistro may arrive null, and the function then stores 0. pIDFicha, pIDBanco and
    // pNumero become compulsory together when the movement type is 'CHDC'.
    r.add(QStringLiteral("stpAltaEstadoCuentaDetalles;1"),
          {{"pIDEstadoCuenta", K::Integer},
           {"pFecha", K::DateTime},
           {"pIDTipoMovimiento", K::Integer},
           {"pNumero", K::Text},
           {"pReferencia", K::Text},
           {"pCargo", K::Currency},
           {"pAbono", K::Currency},
           {"pSaldoActual", K::Currency},
           {"pIDCheque", K::Integer},
           {"pIDFicha", K::Integer},
           {"pIDCliente", K::Integer},
           {"pIDProveedor", K::Integer},
           {"pIDPrestamo", K::Integer},
           {"pIDAcreedorDiverso", K::Integer},
           {"pIDImpuesto", K::Integer},
           {"pIDBancoCuenta", K::Integer},
           {"pIDChequeRegistro", K::Integer},
           {"pIDBanco", K::Integer},
           {"pUsuario", K::Text}},
          altaEstadoCuentaDetalles);
    // The statement alone decides which slips are added; the user is just written on the new
    // lines.
    r.add(QStringLiteral("stpAgregaComplPagoaEdoCta;1"), {{"pIDEstadoCuenta", K::Integer}, {"pUsuario", K::Text}},
          agregaComplPagoaEdoCta);
    r.add(QStringLiteral("stpEliminarEstadoCtaDetalle;1"),
          {{"pIDEstadoCuenta", K::Integer}, {"pIDEstadoCuentaDetalle", K::Integer}, {"pUsuario", K::Text}},
          eliminarEstadoCtaDetalle);
    // Either pIDCheque or pIDFicha has to be above zero, and the matching detail id is what later
    // lets the clean-up be undone.
    r.add(QStringLiteral("stpAltaDepuraConcilia;1"),
          {{"pFecha", K::DateTime},
           {"pIDCheque", K::Integer},
           {"pIDFicha", K::Integer},
           {"pIDEdoCta", K::Integer},
           {"pCantConta", K::Currency},
           {"pCantEdoCta", K::Currency},
           {"pDif", K::Currency},
           {"pIDCuentaDepuracion", K::Integer},
           {"pIDCuentaBanco", K::Integer},
           {"pIDChequeDetalle", K::Integer},
           {"pIDFichaDetalle", K::Integer},
           {"pUsuario", K::Text}},
          altaDepuraConcilia);
    r.add(QStringLiteral("stpEliminarDepuraConcilia;1"), {{"pIDDepuraConcilia", K::Integer}}, eliminarDepuraConcilia);
    // These are the same two ids that a clean-up carries; one of them above zero is enough.
    r.add(QStringLiteral("stpActualizarConciliaCHFicha;1"), {{"pIDCheque", K::Integer}, {"pIDFicha", K::Integer}},
          actualizarConciliaCHFicha);
    // pCambio names the field to change, and just the parameter that goes with it is read. The
    // remaining ones can hold anything.
    r.add(QStringLiteral("stpModBancos;1"),
          {{"pIDBancoCuenta", K::Integer},
           {"pNumBanco", K::Integer},
           {"pCuentaBancaria", K::Text},
           {"pIDMoneda", K::Integer},
           {"pIDBanco", K::Integer},
           {"pIDRFC", K::Integer},
           {"pCambio", K::Text}},
          modBancos);
    // pNumBanco has to be free within the company and branch, since this procedure refuses a taken
    // number and does not look for the next one.
    r.add(QStringLiteral("stpAltaBancos;1"),
          {{"pIDEmpresa", K::Integer},
           {"pIDSucursal", K::Integer},
           {"pIDBanco", K::Integer},
           {"pNumBanco", K::Integer},
           {"pNomBanco", K::Text},
           {"pNumSucursal", K::Integer},
           {"pNomSucursal", K::Text},
           {"pIDMoneda", K::Integer},
           {"pCuentaBancaria", K::Text},
           {"pCLABE", K::Text},
           {"pSaldo", K::Currency},
           {"pFechaRegistro", K::DateTime},
           {"pEsFiscal", K::Boolean},
           {"pUsuario", K::Text},
           {"pIDRFC", K::Integer},
           {"pIDTipoCuentaBanco", K::Integer},
           {"pIDBancoSAT", K::Integer}},
          altaBancos);
    // pNumBanco goes to the column `banco` here, while in stpAltaBancos it goes to `numbanco` of
    // another table; the two numberings are separate.
    r.add(QStringLiteral("stpAltaBancosCobros;1"),
          {{"pNumBanco", K::Integer}, {"pNomBanco", K::Text}, {"pClave", K::Text}, {"pUsuario", K::Text}},
          altaBancosCobros);
}

}  // namespace tesoreria
}  // namespace qv::procedures
