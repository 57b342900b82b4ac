// Sundry creditors and debtors with their payment rows, advances and their
// applications, and balance write-offs of invoices.
#include "database/procedures/TesoreriaComun.h"

#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"

namespace qv::procedures {
namespace tesoreria {
namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

// The document's number: the one given, refused when taken (`repetido`), or
// the next one of its scope.
qint64 numeroDocumento(db::ProcContext &ctx, const char *parametro, const QString &tabla, const QString &columna,
                       const db::Numbering::Scope &alcance, bool &repetido) {
    // Callers must test `repetido` before they use the result, because a taken number is still
    // returned. With 15 given and already stored in the scope, the call returns 15 and sets
    // `repetido` to true.
    repetido = false;
    // Zero or a negative value counts as no number given, so the counter supplies one and no
    // duplicate check runs on it.
    qint64 numero = ctx.int64(QString::fromLatin1(parametro));
    // The table's own counter, the one the windows propose from.
    if (numero <= 0) return ctx.nextNumber(tabla, columna, alcance);
    // The table and column names are pasted into the text because SQL cannot bind them; they come
    // from literals in the callers. The quotes are needed for table names with a blank, such as
    // "acreedores diversos".
    QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\" WHERE %2 = :numero").arg(tabla, columna);
    // Each scope column serves as column and as parameter name. A scope of idempresa and
    // tipoanticipo adds " AND idempresa = :idempresa AND tipoanticipo = :tipoanticipo", and the
    // second loop binds the values under those same names.
    for (const auto &[col, v] : alcance) sql += QStringLiteral(" AND %1 = :%1").arg(col);
    db::Query q(ctx.conn, sql);
    q.bind(QStringLiteral("numero"), numero);
    for (const auto &[col, v] : alcance) q.bind(col, v);
    q.open();
    repetido = q.field(QStringLiteral("n")).asInt64() > 0;
    return numero;
}

// Turns a null parameter into 0 for columns that hold 0 when there is no linked row; other values
// pass unchanged.
QVariant ceroSiNulo(db::ProcContext &ctx, const char *parametro) {
    const QString p = QString::fromLatin1(parametro);
    return ctx.isNull(p) ? QVariant(0) : ctx.value(p);
}

// Stores a creditor document numbered within its company. It returns the new key, -251 when the
// given number is taken there, or -252 when the row could not be written.
int altaAcreedoresDiversos(db::ProcContext &ctx) {
    bool repetido = false;
    const qint64 numero =
        numeroDocumento(ctx, "pNumDocumento", QStringLiteral("acreedores diversos"), QStringLiteral("numdocumento"),
                        {{QStringLiteral("idempresa"), ctx.value(QStringLiteral("pIDEmpresa"))}}, repetido);
    // Tested before the row is built, since `numero` holds the refused number at this point.
    if (repetido) return -251;
    // Inside the caller's unit the row goes with its next wait.
    const conta::Fila fila = conta::filaDe(ctx, {{"idempresa", "pIDEmpresa"},
                                                 {"idsucursal", "pIDSucursal"},
                                                 {"idcuentacontable", "pIDCuentaContable"},
                                                 {"idrfc", "pIDRFC"},
                                                 {"numdocumento", QVariant(numero)},
                                                 {"ejercicio", "pEjercicio"},
                                                 {"mes", "pMes"},
                                                 {"fecha", "pFecha"},
                                                 {"totalpagar", "pTotalPagar"},
                                                 {"usuario", "pUsuario"},
                                                 {"idficha", "pIDFicha"},
                                                 {"documento", "pDocumento"},
                                                 {"iddocumento", "pIDDocumento"},
                                                 {"idmoneda", "pIDMoneda"},
                                                 {"tipocambio", "pTipoCambio"},
                                                 {"fluctuacion", "pFluctuacion"},
                                                 // The linked company's twin does not send it.
                                                 {"idcuentafluctuacion", ceroSiNulo(ctx, "pIDCuentaFluctuacion")}});
    // The -252 handed to escribeFila is the same code returned below, so a failure has one answer
    // whichever way it is noticed.
    const qint64 id =
        conta::escribeFila(ctx, QStringLiteral("acreedores diversos"), QStringLiteral("idacreedordiverso"), fila, -252);
    // Callers tell results apart by sign: a positive value is the new key, a negative one a
    // refusal.
    return id > 0 ? int(id) : -252;
}

// A payment row of a creditor or debtor document, refused above its balance
// or on a settled document. A debtor's row also names the document that paid.
struct CodigosPago {
    // Filled by position, so the order matters: payment above the balance, document already
    // settled, row not inserted. {-253, -254, -255} therefore answers -254 for a settled document.
    int mayorAlSaldo, pagado, noInsertado;
};
// A named type instead of a plain bool, so that the calls read as Si or No and a stray number
// cannot be passed by mistake.
enum class ConDocumento : bool { No, Si };

// Builds the parameter list shared by the two payment procedures. `parametro` is the name of the
// document's key and has to be the same one the matching function hands to registroPago, which
// reads it by that name.
std::vector<db::ProcParam> parametrosPago(const char *parametro, ConDocumento conDocumento) {
    std::vector<db::ProcParam> p = {{parametro, K::Integer},          {"pFechaRegistro", K::DateTime},
                                    {"pTipoRegistro", K::Text},       {"pFormaPago", K::Text},
                                    {"pCantidadPagada", K::Currency}, {"pIDCheque", K::Integer},
                                    {"pIDFichaDeposito", K::Integer}, {"pIDTarjetaCredito", K::Integer}};
    // Goes in ahead of pUsuario, so a debtor's list ends with pIDDocumento and then pUsuario.
    if (conDocumento == ConDocumento::Si) p.emplace_back("pIDDocumento", K::Integer);
    p.emplace_back("pUsuario", K::Text);
    return p;
}

// Works out the document's balance in the database, checks the payment against it and then inserts
// the row in the table's "registro" companion. For a total of 1000 with active payments of 600 the
// balance is 400: a payment of 500 gets mayorAlSaldo, one of 400 is stored, and the next one gets
// pagado.
int registroPago(db::ProcContext &ctx, const QString &tabla, const QString &clave, const char *parametro,
                 const CodigosPago &codigos, ConDocumento conDocumento) {
    const QVariant doc = ctx.value(QString::fromLatin1(parametro));
    // Only rows in state 'Activo' lower the balance, so a payment in another state frees its
    // amount. Without COALESCE a document with no payments would give a null balance instead of
    // its full total.
    db::Query q(ctx.conn,
                QStringLiteral("SELECT d.totalpagar - COALESCE((SELECT SUM(r.cantidadpagada) FROM \"%1 registro\" r "
                               "WHERE r.%2 = d.%2 AND r.estadoregistro = 'Activo'), 0) AS saldo "
                               "FROM \"%1\" d WHERE d.%2 = :d")
                    .arg(tabla, clave));
    q.bind(QStringLiteral("d"), doc);
    q.open();
    // A document that does not exist has no code of its own and answers as a row not inserted.
    if (q.eof()) return codigos.noInsertado;
    const Currency saldo = q.field(QStringLiteral("saldo")).asCurrency();
    q.close();
    const Currency pago = ctx.currency(QStringLiteral("pCantidadPagada"));
    // Has to come before the comparison with the payment: on a balance of 0 a positive payment
    // would otherwise be reported as above the balance instead of as settled.
    if (saldo.raw() <= 0) return codigos.pagado;
    // A payment equal to the balance passes and settles the document.
    if (pago > saldo) return codigos.mayorAlSaldo;
    // A payment of zero or less shares the code of a failed insert. A negative one would raise the
    // balance again.
    if (pago.raw() <= 0) return codigos.noInsertado;
    conta::Fila fila = conta::filaDe(ctx, {{"fecharegistro", "pFechaRegistro"},
                                           {"tiporegistro", "pTipoRegistro"},
                                           {"formapago", "pFormaPago"},
                                           {"cantidadpagada", "pCantidadPagada"},
                                           {"idcheque", "pIDCheque"},
                                           {"idfichadeposito", "pIDFichaDeposito"},
                                           {"idtarjetacredito", "pIDTarjetaCredito"},
                                           {"usuario", "pUsuario"}});
    // The payment table's link column has the same name as the document's key, so `clave` serves
    // both tables.
    fila.emplace_back(clave, doc);
    // The creditor payment procedure does not declare pIDDocumento, so it is read only for
    // debtors.
    if (conDocumento == ConDocumento::Si)
        fila.emplace_back(QStringLiteral("iddocumento"), ctx.value(QStringLiteral("pIDDocumento")));
    // Table and key names follow from the document's own: "acreedores diversos" and
    // idacreedordiverso give "acreedores diversos registro" and idacreedordiversoregistro.
    const qint64 id =
        conta::insertaFila(ctx, tabla + QStringLiteral(" registro"), clave + QStringLiteral("registro"), fila);
    return id > 0 ? int(id) : codigos.noInsertado;
}

// The codes are -253 for a payment above the balance, -254 for a settled document, and -255 for a
// missing document, an amount of zero or less or a failed insert.
int altaAcreedoresDiversosRegistro(db::ProcContext &ctx) {
    return registroPago(ctx, QStringLiteral("acreedores diversos"), QStringLiteral("idacreedordiverso"),
                        "pIDAcreedorDiverso", {-253, -254, -255}, ConDocumento::No);
}

// Stores a debtor document. Its number is unique within company, debtor type and series together,
// so number 15 may exist once in each series of the same type. A taken number gives -258 and a
// failed write -259.
int altaDeudoresDiversos(db::ProcContext &ctx) {
    bool repetido = false;
    const qint64 numero =
        numeroDocumento(ctx, "pNumDocumento", QStringLiteral("deudores diversos"), QStringLiteral("numdocumento"),
                        {{QStringLiteral("idempresa"), ctx.value(QStringLiteral("pIDEmpresa"))},
                         {QStringLiteral("tipodeudor"), ctx.value(QStringLiteral("pTipoDeudor"))},
                         {QStringLiteral("seriedoc"), ctx.value(QStringLiteral("pSerieDoc"))}},
                        repetido);
    if (repetido) return -258;
    // Inside the caller's unit the row goes with its next wait.
    const conta::Fila fila = conta::filaDe(ctx, {{"idempresa", "pIDEmpresa"},
                                                 {"idsucursal", "pIDSucursal"},
                                                 {"idcuentacontable", "pIDCuentaContable"},
                                                 {"idrfc", "pIDRFC"},
                                                 {"seriedoc", "pSerieDoc"},
                                                 {"numdocumento", QVariant(numero)},
                                                 {"ejercicio", "pEjercicio"},
                                                 {"mes", "pMes"},
                                                 {"fecha", "pFecha"},
                                                 {"totalpagar", "pTotalPagar"},
                                                 {"idcheque", "pIDCheque"},
                                                 {"estado", "pEstado"},
                                                 {"tipodeudor", "pTipoDeudor"},
                                                 {"documento", "pDocumento"},
                                                 {"iddocumento", "pIDDocumento"},
                                                 {"usuario", "pUsuario"}});
    // `fila` carries the number settled above, not the raw pNumDocumento, which may have been
    // zero.
    const qint64 id =
        conta::escribeFila(ctx, QStringLiteral("deudores diversos"), QStringLiteral("iddeudordiverso"), fila, -259);
    return id > 0 ? int(id) : -259;
}

// Same path as a creditor payment, with -260 above the balance, -261 settled and -262 not
// inserted; the row also keeps pIDDocumento.
int altaDeudoresDiversosRegistro(db::ProcContext &ctx) {
    return registroPago(ctx, QStringLiteral("deudores diversos"), QStringLiteral("iddeudordiverso"), "pIDDeudorDiverso",
                        {-260, -261, -262}, ConDocumento::Si);
}

// Stores an advance, numbered within its company and advance type, so the types keep separate
// sequences. It returns the key, -270 for a taken number or -271 when the insert gives no row.
int altaAnticipo(db::ProcContext &ctx) {
    bool repetido = false;
    const qint64 numero =
        numeroDocumento(ctx, "pNumAnticipo", QStringLiteral("anticipos"), QStringLiteral("numanticipo"),
                        {{QStringLiteral("idempresa"), ctx.value(QStringLiteral("pIDEmpresa"))},
                         {QStringLiteral("tipoanticipo"), ctx.value(QStringLiteral("pTipoAnticipo"))}},
                        repetido);
    if (repetido) return -270;
    // The total stored here is the ceiling that altaAnticipoDetalle later measures the
    // applications against.
    const qint64 id = inserta(ctx, QStringLiteral("anticipos"), QStringLiteral("idanticipo"),
                              {{"idempresa", "pIDEmpresa"},
                               {"idsucursal", "pIDSucursal"},
                               {"tipoanticipo", "pTipoAnticipo"},
                               {"idcliente", "pIDCliente"},
                               {"idproveedor", "pIDProveedor"},
                               {"numanticipo", QVariant(numero)},
                               {"fechaanticipo", "pFechaAnticipo"},
                               {"totalanticipo", "pTotalAnticipo"},
                               {"tipocambio", "pTipoCambio"},
                               {"fluctuacion", "pFluctuacion"},
                               {"idmoneda", "pIDMoneda"},
                               {"idcheque", "pIDCheque"},
                               {"idficha", "pIDFicha"},
                               {"tipodocumento", "pTipoDocumento"},
                               {"idcuentacontable", "pIDCuentaContable"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -271;
}

// An application of an advance, refused beyond what it still has to apply.
int altaAnticipoDetalle(db::ProcContext &ctx) {
    const QVariant anticipo = ctx.value(QStringLiteral("pIDAnticipo"));
    // What is left to apply is the advance's total less its active applications. An advance with
    // none yet keeps its full total through COALESCE.
    db::Query q(
        ctx.conn,
        QStringLiteral("SELECT a.totalanticipo - COALESCE((SELECT SUM(d.cantidadpagada) FROM \"anticipos detalles\" d "
                       "WHERE d.idanticipo = a.idanticipo AND d.estadoregistro = 'Activo'), 0) AS saldo "
                       "FROM anticipos a WHERE a.idanticipo = :a"));
    q.bind(QStringLiteral("a"), anticipo);
    q.open();
    // The refusals of this procedure share -1, so the caller cannot tell a missing advance from an
    // amount out of range.
    if (q.eof()) return -1;
    const Currency saldo = q.field(QStringLiteral("saldo")).asCurrency();
    q.close();
    const Currency pago = ctx.currency(QStringLiteral("pCantidadPagada"));
    // With a total of 500 and 450 already applied, 50 is left: 60 is refused, 50 is accepted and
    // uses the advance up.
    if (pago.raw() <= 0 || pago > saldo) return -1;
    // The receipt ids are stored as 0 when null. eliminarAnticipoDetalle later restores just the
    // register ids above 0, so a 0 there means there is no receipt to restore.
    const qint64 id = inserta(ctx, QStringLiteral("anticipos detalles"), QStringLiteral("idanticipodetalle"),
                              {{"idanticipo", "pIDAnticipo"},
                               {"idfactura", "pIDFactura"},
                               {"idfacturaregistro", "pIDFacturaReg"},
                               {"idremision", "pIDRemision"},
                               {"idremisionregistro", "pIDRemisionReg"},
                               {"idrecibo", ceroSiNulo(ctx, "pIDRecibo")},
                               {"idreciboregistro", ceroSiNulo(ctx, "pIDReciboReg")},
                               {"tipodocumento", "pTipoDocumento"},
                               {"iddocumento", "pIDDocumento"},
                               {"cantidadpagada", "pCantidadPagada"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -1;
}

// Removes an application: the invoice, remission or receipt it paid goes back
// to the register row it had before.
int eliminarAnticipoDetalle(db::ProcContext &ctx) {
    // The LEFT JOIN keeps an application whose advance is gone, with `existe` null. That case and
    // a missing application both answer -282 below.
    db::Query q(ctx.conn,
                QStringLiteral("SELECT d.idanticipo, d.tipodocumento, d.idfacturaregistro, d.idremisionregistro, "
                               "d.idreciboregistro, a.idanticipo AS existe FROM \"anticipos detalles\" d "
                               "LEFT JOIN anticipos a ON a.idanticipo = d.idanticipo WHERE d.idanticipodetalle = :d"));
    q.bind(QStringLiteral("d"), ctx.value(QStringLiteral("pIDAnticipoDetalle")));
    q.open();
    if (q.eof() || q.field(QStringLiteral("existe")).isNull()) return -282;
    // The values are copied out before the query closes, as the restoring below needs them.
    const qint64 anticipo = q.field(QStringLiteral("idanticipo")).asInt64();
    const QString tipo = q.field(QStringLiteral("tipodocumento")).asString().trimmed();
    const qint64 fac = q.field(QStringLiteral("idfacturaregistro")).asInt64();
    const qint64 rem = q.field(QStringLiteral("idremisionregistro")).asInt64();
    const qint64 rec = q.field(QStringLiteral("idreciboregistro")).asInt64();
    q.close();
    // An application without a document type is refused before anything is changed.
    if (tipo.isEmpty()) return -283;
    // These are the codes restauraRegistro answers with, given by position. -285 is also the
    // answer when the final delete does not remove its row.
    const CodigosRestauracion codigos{-284, -284, -285, -284, -284};
    // Goes through invoice, remission and receipt in that order and skips those with no register
    // row. The first failure returns at once, before the application itself is deleted.
    for (const auto &[doc, reg] : {std::pair{&Facturas, fac}, std::pair{&Remisiones, rem}, std::pair{&Recibos, rec}})
        if (reg > 0)
            if (const int rc = restauraRegistro(ctx, *doc, reg, "idanticipo", anticipo, codigos); rc < 0) return rc;
    // Comes last, so the application is still stored while its documents are being restored.
    // Exactly one row has to go for the call to succeed.
    const int n = ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"anticipos detalles\" WHERE idanticipodetalle = :d"),
                          {{"d", ctx.value(QStringLiteral("pIDAnticipoDetalle"))}});
    return n == 1 ? 1 : -285;
}

// Deletes a creditor document together with its payment rows, unless a cheque is linked to one of
// them. Codes are read per procedure: -258 means "not found" here, while altaDeudoresDiversos
// gives it for a taken number.
int eliminarAcreedoresDiv(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDAcreedorDiv"));
    if (cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"acreedores diversos\" WHERE idacreedordiverso = :d"),
               {{"d", id}}) == 0)
        return -258;
    // Looks at payment rows in any state, so a row that no longer counts towards the balance still
    // blocks the delete if it names a cheque.
    if (cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"acreedores diversos registro\" WHERE idacreedordiverso = :d "
                              "AND idcheque > 0"),
               {{"d", id}}) > 0)
        return -256;
    // Payment rows go before their document, so none is left pointing at a deleted one. An error
    // in either statement gives -257.
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"acreedores diversos registro\" WHERE idacreedordiverso = :d"),
                {{"d", id}});
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"acreedores diversos\" WHERE idacreedordiverso = :d"),
                {{"d", id}});
    });
    return ok ? 1 : -257;
}

// The debtor's counterpart of eliminarAcreedoresDiv. Here the link that blocks the delete is a
// deposit slip, because a debtor's payment comes in: -265 not found, -263 slip linked, -264 delete
// failed.
int eliminarDeudoresDiv(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDDeudorDiv"));
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"deudores diversos\" WHERE iddeudordiverso = :d"),
               {{"d", id}}) == 0)
        return -265;
    if (cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"deudores diversos registro\" WHERE iddeudordiverso = :d "
                              "AND idfichadeposito > 0"),
               {{"d", id}}) > 0)
        return -263;
    // Same order as for creditors, payment rows first and the document after them.
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"deudores diversos registro\" WHERE iddeudordiverso = :d"),
                {{"d", id}});
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"deudores diversos\" WHERE iddeudordiverso = :d"), {{"d", id}});
    });
    return ok ? 1 : -264;
}

// Records an amount written off an invoice and returns its key. An amount of zero or less gives
// -159; a missing invoice and a database error both give -160.
int altaDepuraSaldos(db::ProcContext &ctx) {
    if (ctx.currency(QStringLiteral("pCantidadPagada")).raw() <= 0) return -159;
    // The row written only for an invoice that is there, in one statement.
    const conta::Fila fila = conta::filaDe(ctx, {{"idfactura", "pIDFactura"},
                                                 {"idmoneda", "pIDMoneda"},
                                                 {"tipocambio", "pTipoCambio"},
                                                 {"fecha", "pFecha"},
                                                 {"cantidadpagada", "pCantidadPagada"},
                                                 {"idcuentadepuracion", "pIDCuentaDepuracion"},
                                                 {"usuario", "pUsuario"}});
    // Built once, on the first call, and reused after that. This works because `fila` names the
    // same columns in the same order on each call; a column added conditionally would break the
    // match between text and values.
    static const QString texto = [&fila] {
        QStringList cols, marcas;
        // The seven columns give the marks :v0 to :v6. They stand first in the text, so position i
        // in bindAt is column i of `fila`, and :factura comes after them.
        for (std::size_t i = 0; i < fila.size(); ++i) {
            cols << fila[i].first;
            marcas << QStringLiteral(":v%1").arg(i);
        }
        // With no such invoice the SELECT yields no row, so nothing is inserted and RETURNING
        // gives nothing back.
        return QStringLiteral("INSERT INTO \"depuracion saldos\" (%1) SELECT %2 WHERE EXISTS (SELECT 1 FROM facturas "
                              "WHERE idfactura = :factura) RETURNING iddepuracionsaldos")
            .arg(cols.join(u','), marcas.join(u','));
    }();
    // Sent on the connection's pipeline: what the caller queued before the
    // call (the movement number of the write-off) comes back in its wait.
    db::Answer escrita;
    // The pipeline lives inside the try, so an error raised while queuing or while waiting ends in
    // the catch. `escrita` is declared outside because it is read afterwards.
    try {
        db::Pipeline envio(ctx.conn);
        db::Query q(ctx.conn, texto);
        for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
        q.bind(QStringLiteral("factura"), ctx.value(QStringLiteral("pIDFactura")));
        // This only queues the statement; its answer can be read once finish() has returned.
        escrita = db::queueAnswer(q);
        envio.finish();
    } catch (const db::DbError &) {
        return -160;
    }
    // No answer and no row (the invoice is not there) both become 0, which turns into -160 below.
    const qint64 nuevo = escrita.answered() && escrita.rows().rowCount() > 0
                             ? escrita.field(QStringLiteral("iddepuracionsaldos")).asInt64()
                             : 0;
    return nuevo > 0 ? int(nuevo) : -160;
}

// Removes a write-off; the invoice's "Depura" row, when it was recorded,
// comes off with it and the invoice takes its balance back.
int eliminarDepuraSaldos(db::ProcContext &ctx) {
    // Every refusal in this procedure is -1, whether the write-off is missing, the restore fails
    // or the delete does.
    const qint64 id = ctx.int64(QStringLiteral("pIDDepuracionSaldos"));
    if (cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"depuracion saldos\" WHERE iddepuracionsaldos = :d"),
               {{"d", id}}) == 0)
        return -1;
    // `cuenta` serves here to read a single integer, not to count. The row has to be of type
    // 'Depura', carry this write-off's id and belong to its invoice; MAX takes the latest if there
    // are several.
    const qint64 reg =
        cuenta(ctx.conn,
               QStringLiteral("SELECT MAX(idfacturaregistro) FROM \"facturas registro\" WHERE tiporegistro = 'Depura' "
                              "AND iddocumento = :d AND idfactura = (SELECT idfactura FROM \"depuracion saldos\" "
                              "WHERE iddepuracionsaldos = :d)"),
               {{"d", id}});
    // Done before the delete, so a failed restore returns with the write-off still stored. Without
    // a recorded row there is nothing to restore and the write-off is simply deleted.
    if (reg > 0)
        if (restauraRegistro(ctx, Facturas, reg, "iddocumento", id, {-1, -1, -1, -1, -1}) < 0) return -1;
    const int n = ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"depuracion saldos\" WHERE iddepuracionsaldos = :d"),
                          {{"d", id}});
    return n == 1 ? 1 : -1;
}

}  // namespace

// Enters each procedure in the registry with its name, parameter list and function. The functions
// read parameters by text, so a name changed here has to change there too; the compiler does not
// notice a mismatch.
void registraTesoreriaAcreedores() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaAcreedoresDiversos;1"),
          {{"pIDEmpresa", K::Integer},
           {"pIDSucursal", K::Integer},
           {"pIDCuentaContable", K::Integer},
           {"pIDRFC", K::Integer},
           {"pNumDocumento", K::Integer},
           {"pEjercicio", K::Integer},
           {"pMes", K::Integer},
           {"pFecha", K::DateTime},
           {"pTotalPagar", K::Currency},
           {"pUsuario", K::Text},
           {"pIDFicha", K::Integer},
           {"pDocumento", K::Text},
           {"pIDDocumento", K::Integer},
           {"pIDMoneda", K::Integer},
           {"pTipoCambio", K::Rate},
           {"pFluctuacion", K::Currency},
           {"pIDCuentaFluctuacion", K::Integer}},
          altaAcreedoresDiversos);
    // The key name given here is the one altaAcreedoresDiversosRegistro passes on to registroPago.
    r.add(QStringLiteral("stpAltaAcreedoresDiversosRegistro;1"), parametrosPago("pIDAcreedorDiverso", ConDocumento::No),
          altaAcreedoresDiversosRegistro);
    // pTipoDeudor and pSerieDoc are more than stored data: together with pIDEmpresa they set the
    // scope in which pNumDocumento has to be unique.
    r.add(QStringLiteral("stpAltaDeudoresDiversos;1"),
          {{"pIDEmpresa", K::Integer},
           {"pIDSucursal", K::Integer},
           {"pIDCuentaContable", K::Integer},
           {"pIDRFC", K::Integer},
           {"pSerieDoc", K::Text},
           {"pNumDocumento", K::Integer},
           {"pEjercicio", K::Integer},
           {"pMes", K::Integer},
           {"pFecha", K::DateTime},
           {"pTotalPagar", K::Currency},
           {"pIDCheque", K::Integer},
           {"pEstado", K::Text},
           {"pTipoDeudor", K::Text},
           {"pDocumento", K::Text},
           {"pIDDocumento", K::Integer},
           {"pUsuario", K::Text}},
          altaDeudoresDiversos);
    r.add(QStringLiteral("stpAltaDeudoresDiversosRegistro;1"), parametrosPago("pIDDeudorDiverso", ConDocumento::Si),
          altaDeudoresDiversosRegistro);
    // pNumAnticipo sent as 0 asks for the next number of the company and pTipoAnticipo.
    r.add(QStringLiteral("stpAltaAnticipo;1"),
          {{"pIDEmpresa", K::Integer},
           {"pIDSucursal", K::Integer},
           {"pTipoAnticipo", K::Text},
           {"pIDCliente", K::Integer},
           {"pIDProveedor", K::Integer},
           {"pNumAnticipo", K::Integer},
           {"pFechaAnticipo", K::DateTime},
           {"pTotalAnticipo", K::Currency},
           {"pTipoCambio", K::Rate},
           {"pFluctuacion", K::Currency},
           {"pIDMoneda", K::Integer},
           {"pIDCheque", K::Integer},
           {"pIDFicha", K::Integer},
           {"pTipoDocumento", K::Text},
           {"pIDCuentaContable", K::Integer},
           {"pUsuario", K::Text}},
          altaAnticipo);
    // The "Reg" parameters name register rows, not documents; they are what
    // eliminarAnticipoDetalle uses to undo the application.
    r.add(QStringLiteral("stpAltaAnticipoDetalle;1"),
          {{"pIDAnticipo", K::Integer},
           {"pIDFactura", K::Integer},
           {"pIDFacturaReg", K::Integer},
           {"pIDRemision", K::Integer},
           {"pIDRemisionReg", K::Integer},
           {"pIDRecibo", K::Integer},
           {"pIDReciboReg", K::Integer},
           {"pTipoDocumento", K::Text},
           {"pIDDocumento", K::Integer},
           {"pCantidadPagada", K::Currency},
           {"pUsuario", K::Text}},
          altaAnticipoDetalle);
    r.add(QStringLiteral("stpEliminarAnticipoDetalle;1"), {{"pIDAnticipoDetalle", K::Int64}}, eliminarAnticipoDetalle);
    r.add(QStringLiteral("stpEliminarAcredoresDivError;1"), {{"pIDAcreedorDiv", K::Int64}}, eliminarAcreedoresDiv);
    r.add(QStringLiteral("stpEliminarDeudoresDivError;1"), {{"pIDDeudorDiv", K::Int64}}, eliminarDeudoresDiv);
    // The parameters match the seven columns of the row; pIDFactura is also bound a second time
    // for the check that the invoice exists.
    r.add(QStringLiteral("stpAltaDepuraSaldos;1"),
          {{"pIDFactura", K::Integer},
           {"pIDMoneda", K::Integer},
           {"pTipoCambio", K::Rate},
           {"pFecha", K::DateTime},
           {"pCantidadPagada", K::Currency},
           {"pIDCuentaDepuracion", K::Integer},
           {"pUsuario", K::Text}},
          altaDepuraSaldos);
    r.add(QStringLiteral("stpEliminarDepuraSaldos;1"), {{"pIDDepuracionSaldos", K::Integer}}, eliminarDepuraSaldos);
}

}  // namespace tesoreria
}  // namespace qv::procedures
