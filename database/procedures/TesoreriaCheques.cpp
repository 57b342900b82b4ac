// Payments that leave a bank account: cheques, transfers and card payments,
// their lines, concept, cancellation, deletion and return; beneficiaries and
// cards.
#include "database/procedures/ContabilidadCuadre.h"
#include "database/procedures/TesoreriaComun.h"

#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/money/Rate.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace qv::procedures {
namespace tesoreria {
namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

// Cheques are numbered per bank account; transfers and card payments per
// account, type, year and month (the keys behind code -161).
db::Numbering::Scope alcanceNumero(const QVariant &cuenta, const QString &tipo, int ejercicio, int mes) {
    if (tipo == QLatin1String("Cheque"))
        return {{QStringLiteral("idbancocuenta"), cuenta}, {QStringLiteral("tipocheque"), tipo}};
    return {{QStringLiteral("idbancocuenta"), cuenta},
            {QStringLiteral("tipocheque"), tipo},
            {QStringLiteral("ejercicio"), ejercicio},
            {QStringLiteral("mes"), mes}};
}

// A new payment's registration row and the payment's link to it: they need
// no answer and go with the caller's next wait; refused they answer -163.
int registraCheque(db::ProcContext &ctx, qint64 id) {
    const conta::Fila registro = conta::filaDe(ctx, {{"idcheque", QVariant(id)},
                                                     {"fecharegistro", "pFecha"},
                                                     {"tiporegistro", QVariant(QStringLiteral("Alta"))},
                                                     {"estadoregistro", "pEstadoRegistro"},
                                                     {"usuario", "pUsuario"}});
    db::Query alta(ctx.conn, conta::textoInsercion(QStringLiteral("cheques registro"), registro, QString()));
    for (std::size_t i = 0; i < registro.size(); ++i) alta.bindAt(int(i), registro[i].second);
    // A new payment has this one registration row.
    db::Query liga(ctx.conn, QStringLiteral("UPDATE cheques SET idchequeregistro = (SELECT MAX(idchequeregistro) FROM "
                                            "\"cheques registro\" WHERE idcheque = :c) WHERE idcheque = :c"));
    liga.setPlanKept(true);
    liga.bind(QStringLiteral("c"), id);
    db::Pipeline envio(ctx.conn);
    db::queue(alta);
    db::queue(liga);
    ctx.leaveForUnit(envio, -163);
    return int(id);
}

int altaCheques(db::ProcContext &ctx) {
    const QVariant cuenta = ctx.value(QStringLiteral("pIDBancoCuenta"));
    const QString tipo = ctx.text(QStringLiteral("pTipoCheque")).trimmed();
    const QDate fecha = ctx.date(QStringLiteral("pFecha"));
    if (tipo.isEmpty() || !fecha.isValid()) return -163;
    const db::Numbering::Scope alcance = alcanceNumero(cuenta, tipo, fecha.year(), fecha.month());
    qint64 numero = ctx.int64(QStringLiteral("pNumCheque"));
    // The account's first cheque number and the kind's key: one batch.  A
    // number given that another payment holds is refused by the number's
    // unique key (cheques_numero, cheques_numero_mes), scoped as the
    // numbering is: no count is read before the row.
    // A transfer or card payment numbered here starts at 1, whatever the
    // account's first cheque: its number goes in that batch too.
    const bool esCheque = tipo == QLatin1String("Cheque");
    // The payment's row but its number's composed text ("CH 15").
    const auto filaCon = [&](qint64 numero) {
        return conta::filaDe(ctx, {{"idempresa", "pIDEmpresa"},
                                   {"idsucursal", "pIDSucursal"},
                                   {"idbancocuenta", "pIDBancoCuenta"},
                                   {"tipocheque", QVariant(tipo)},
                                   {"idtarjeta", "pIDTarjeta"},
                                   {"numcheque", QVariant(numero)},
                                   {"ejercicio", QVariant(fecha.year())},
                                   {"mes", QVariant(fecha.month())},
                                   {"fecha", "pFecha"},
                                   {"totalcheque", "pTotalCheque"},
                                   {"beneficiario", "pBeneficiario"},
                                   {"descripcion", "pDescripcion"},
                                   {"estadoregistro", "pEstadoRegistro"},
                                   {"iddeposito", "pIDDeposito"},
                                   {"posfechado", "pPosFechado"},
                                   {"fechapos", "pFechaPos"},
                                   {"liberado", "pLiberado"},
                                   {"lineacaptura", "pLineaCaptura"},
                                   {"idbancosatdest", "pIDBancoSATDest"},
                                   {"numctadest", "pNumCtaDest"},
                                   {"rfc", "pRFC"},
                                   {"tipocambio", "pTipoCambio"},
                                   {"usuario", "pUsuario"}});
    };
    // A number the caller's unit took from the payments' counter (no other
    // payment can hold it): the row goes with the unit's next wait, its
    // composed number made of the kind's key by the statement itself, and
    // the account checked by it too.
    const auto tomadoEnUnidad = [&](qint64 n) {
        return conta::enColaDeUnidad(ctx) &&
               db::Numbering::takenInUnit(ctx.conn, QStringLiteral("cheques"), QStringLiteral("numcheque"), alcance, n);
    };
    if (numero > 0 && tomadoEnUnidad(numero)) {
        conta::Encolada mas;
        mas.extras = {{QStringLiteral("numchequecomp"),
                       QStringLiteral("left(COALESCE((SELECT clavecheque FROM \"tipos cheque\" WHERE tipocheque = "
                                      ":tipoclave LIMIT 1), :tipoclave) || ' ' || :numeroclave, 23)")}};
        mas.condicion = QStringLiteral(
            "EXISTS (SELECT 1 FROM \"bancos cuentas\" WHERE idcuentacontable = :cuentainicio AND iniciocheques >= 0)");
        mas.marcas = {{"tipoclave", tipo}, {"numeroclave", QString::number(numero)}, {"cuentainicio", cuenta}};
        mas.codigoEstado = -163;
        const qint64 id =
            conta::encolaFila(ctx, QStringLiteral("cheques"), QStringLiteral("idcheque"), filaCon(numero), -161, mas);
        return id > 0 ? registraCheque(ctx, id) : -163;
    }
    db::Answer inicioLeido, claveLeida;
    std::optional<db::Numbering::Queued> tomado;
    {
        db::Pipeline envio(ctx.conn);
        db::Query i(ctx.conn,
                    QStringLiteral("SELECT iniciocheques FROM \"bancos cuentas\" WHERE idcuentacontable = :c"));
        i.bind(QStringLiteral("c"), cuenta);
        i.setPlanKept(true);
        inicioLeido = db::queueAnswer(i);
        db::Query k(ctx.conn, QStringLiteral("SELECT clavecheque FROM \"tipos cheque\" WHERE tipocheque = :t"));
        k.bind(QStringLiteral("t"), tipo);
        k.setPlanKept(true);
        claveLeida = db::queueAnswer(k);
        if (numero <= 0 && !esCheque)
            tomado = db::Numbering::queueNext(ctx.conn, QStringLiteral("cheques"), QStringLiteral("numcheque"), alcance);
        envio.finish();
    }
    const db::Field inicioCampo = inicioLeido.field(QStringLiteral("iniciocheques"));
    const qint64 inicio = inicioCampo.isNull() ? -1 : inicioCampo.asInt64();
    if (inicio < 0) return -163;
    if (tomado)
        numero = tomado->value();
    else if (numero <= 0)
        numero = db::Numbering::next(ctx.conn, QStringLiteral("cheques"), QStringLiteral("numcheque"), alcance,
                                     std::max<qint64>(1, inicio));
    const db::Field claveCampo = claveLeida.field(QStringLiteral("clavecheque"));
    const QString clave = claveCampo.isNull() ? tipo : claveCampo.asString();
    const QString compuesto = QStringLiteral("%1 %2").arg(clave).arg(numero).left(23);
    conta::Fila fila = filaCon(numero);
    fila.emplace_back(QStringLiteral("numchequecomp"), QVariant(compuesto));
    // Numbered here from the counter, inside the caller's unit: the row
    // goes with the unit's next wait too.
    const bool enCola = tomado && conta::enColaDeUnidad(ctx);
    const qint64 id = enCola ? conta::encolaFila(ctx, QStringLiteral("cheques"), QStringLiteral("idcheque"), fila, -161)
                             : conta::insertaFila(ctx, QStringLiteral("cheques"), QStringLiteral("idcheque"), fila);
    if (id <= 0) return -161;  // the number's key refused it: another user took it
    return registraCheque(ctx, id);
}

int altaChequesDetalles(db::ProcContext &ctx) {
    const QVariant cheque = ctx.value(QStringLiteral("pIDCheque"));
    if (ctx.int64(QStringLiteral("pIDCheque")) <= 0) return -162;
    // Whether the payment is there and its line go in one batch; a line of
    // no payment is undone with the call's refusal.
    const conta::Fila fila = filaChequeDetalle(ctx);
    // A line of a payment its caller's unit queued goes with the unit's next
    // wait, the payment's presence checked by the line's own statement.
    if (conta::enColaDeUnidad(ctx) && conta::encoladaEnUnidad(ctx, QStringLiteral("cheques"), cheque.toLongLong())) {
        conta::Encolada mas;
        mas.condicion = QStringLiteral("EXISTS (SELECT 1 FROM cheques WHERE idcheque = :hay)");
        mas.marcas = {{"hay", cheque}};
        mas.codigoEstado = -162;
        const qint64 id = conta::encolaFila(ctx, QStringLiteral("cheques detalles"), QStringLiteral("idchequedetalle"),
                                            fila, -163, mas);
        return id > 0 ? int(id) : -163;
    }
    db::Answer hay, linea;
    const bool escrita = ctx.attempt([&] {
        db::Pipeline envio(ctx.conn);
        db::Query h(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM cheques WHERE idcheque = :c"));
        h.setPlanKept(true);
        h.bind(QStringLiteral("c"), cheque);
        hay = db::queueAnswer(h);
        db::Query q(ctx.conn,
                    conta::textoInsercion(QStringLiteral("cheques detalles"), fila, QStringLiteral("idchequedetalle")));
        for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
        linea = db::queueAnswer(q);
        envio.finish();
    });
    if (hay.answered() && hay.field(QStringLiteral("n")).asInt64() == 0) return -162;
    const qint64 id = escrita ? linea.field(QStringLiteral("idchequedetalle")).asInt64() : 0;
    return id > 0 ? int(id) : -163;
}

// The concept text of a payment: what its lines pay, e.g. "Pago de A-15, A-16".
// Whether the payment is there and what its lines pay are one reading; the
// concept's write goes with the caller's next wait (the unit's, inside one).
int altaChequeConcepto(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDCheque"));
    // Inside the caller's unit on PostgreSQL the statement writes the same
    // concept itself and goes with the unit's next wait: each text once, in
    // the order of the lines that first name it, trimmed as below; no
    // payment refuses it (-1), by a division by zero.
    if (conta::enColaDeUnidad(ctx)) {
        db::Query u(
            ctx.conn,
            QStringLiteral(
                "WITH u AS (UPDATE cheques SET concepto = COALESCE((SELECT left('Pago de ' || string_agg(p, "
                "', ' ORDER BY primera), 1000) FROM (SELECT p, min(id) AS primera FROM (SELECT "
                "d.idchequedetalle AS id, COALESCE(NULLIF(btrim(COALESCE(f.numfaccomp, ''), E' \\t\\n\\r\\f\\x0B'), "
                "''), btrim(COALESCE(d.referencia, ''), E' \\t\\n\\r\\f\\x0B')) AS p FROM \"cheques detalles\" d "
                "LEFT JOIN facturas f ON f.idfactura = d.idfactura AND d.idfactura > 0 WHERE d.idcheque = "
                ":c) l WHERE p <> '' GROUP BY p) k), '') WHERE idcheque = :c RETURNING 1) SELECT 1 / "
                "(SELECT count(*) FROM u) AS hecho"));
        u.setPlanKept(true);
        u.bind(QStringLiteral("c"), id);
        db::Pipeline envio(ctx.conn);
        db::queue(u);
        ctx.leaveForUnit(envio, -1, conta::CondicionEnCola, -1);
        return 1;
    }
    // The payment with what its lines pay, in one reading: no row, no
    // payment; one row with no line, a payment without lines.
    db::Query q(ctx.conn,
                QStringLiteral("SELECT d.idchequedetalle, COALESCE(f.numfaccomp, '') AS folio, d.referencia FROM "
                               "cheques c LEFT JOIN \"cheques detalles\" d ON d.idcheque = c.idcheque LEFT JOIN "
                               "facturas f ON f.idfactura = d.idfactura AND d.idfactura > 0 WHERE c.idcheque = :c "
                               "ORDER BY d.idchequedetalle"));
    q.setPlanKept(true);
    q.bind(QStringLiteral("c"), id);
    const db::Answer lineas = db::queueAnswer(q);
    if (lineas.rowCount() == 0) return -1;
    QStringList partes;
    const int folio = lineas.column(QStringLiteral("folio")), referencia = lineas.column(QStringLiteral("referencia"));
    for (int r = 0; r < lineas.rowCount(); ++r) {
        QString p = lineas.text(r, folio).trimmed();
        if (p.isEmpty()) p = lineas.text(r, referencia).trimmed();
        if (!p.isEmpty() && !partes.contains(p)) partes << p;
    }
    // A payment without lines (a cancelled cheque number) keeps an empty
    // concept: the column takes no NULL.
    const QString concepto = partes.isEmpty()
                                 ? QStringLiteral("")
                                 : (QStringLiteral("Pago de ") + partes.join(QStringLiteral(", "))).left(1000);
    db::Query u(ctx.conn, QStringLiteral("UPDATE cheques SET concepto = :t WHERE idcheque = :c"));
    u.setPlanKept(true);
    u.bind(QStringLiteral("t"), concepto).bind(QStringLiteral("c"), id);
    db::Pipeline envio(ctx.conn);
    db::queue(u);
    ctx.leaveForUnit(envio, -1);
    return 1;
}

// Cancels an active payment: each invoice it paid gets the amount back and
// its payment row is marked cancelled; the payment's registration row is
// closed and a cancellation row opened.
int cancelarCheques(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDCheque"));
    db::Query c(ctx.conn, QStringLiteral("SELECT estadoregistro, idchequeregistro FROM cheques WHERE idcheque = :c"));
    c.bind(QStringLiteral("c"), id);
    c.open();
    if (c.eof() || c.field(QStringLiteral("estadoregistro")).asString() == QLatin1String("Cancelado")) return -814;
    const qint64 regActual = c.field(QStringLiteral("idchequeregistro")).asInt64();
    c.close();

    bool ok = ctx.attempt([&] {
        db::Query r(ctx.conn,
                    QStringLiteral("SELECT idfacturaregistro, idfactura, cantidadpagada FROM \"facturas registro\" "
                                   "WHERE idcheque = :c AND estadoregistropago = 'Activo'"));
        r.bind(QStringLiteral("c"), id);
        r.open();
        std::vector<std::tuple<qint64, qint64, qint64>> filas;
        for (; !r.eof(); r.next())
            filas.emplace_back(r.field(QStringLiteral("idfacturaregistro")).asInt64(),
                               r.field(QStringLiteral("idfactura")).asInt64(),
                               r.field(QStringLiteral("cantidadpagada")).asCurrency().raw());
        r.close();
        for (const auto &[reg, fac, monto] : filas) {
            ejecuta(ctx.conn,
                    QStringLiteral("UPDATE \"facturas registro\" SET estadoregistropago = 'Cancelado' "
                                   "WHERE idfacturaregistro = :r"),
                    {{"r", reg}});
            ejecuta(ctx.conn,
                    QStringLiteral("UPDATE facturas SET saldoapagar = saldoapagar + :m, "
                                   "cantidadpagada = cantidadpagada - :m, estadoregistro = 'Pendiente de pago' "
                                   "WHERE idfactura = :f"),
                    {{"m", monto}, {"f", fac}});
        }
    });
    if (!ok) return -811;
    ok = ctx.attempt([&] {
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE \"cheques registro\" SET estadoregistro = 'Cancelado', fechabaja = :f "
                               "WHERE idchequeregistro = :r"),
                {{"f", ctx.value(QStringLiteral("pFecha"))}, {"r", regActual}});
    });
    if (!ok) return -812;
    const qint64 nuevo = inserta(ctx, QStringLiteral("cheques registro"), QStringLiteral("idchequeregistro"),
                                 {{"idcheque", id},
                                  {"fecharegistro", "pFecha"},
                                  {"tiporegistro", QVariant(QStringLiteral("Cancelación"))},
                                  {"tipomovimiento", "pTipoMovimiento"},
                                  {"estadoregistro", QVariant(QStringLiteral("Cancelado"))},
                                  {"usuario", "pUsuario"}});
    if (nuevo <= 0) return -813;
    ok = ctx.attempt([&] {
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE cheques SET estadoregistro = 'Cancelado', idchequeregistro = :r "
                               "WHERE idcheque = :c"),
                {{"r", nuevo}, {"c", id}});
    });
    return ok ? 1 : -813;
}

// Deletes a payment with its lines, registers and ledger lines.  Every
// document it paid goes back to the register row it had before; a payment a
// bank statement or a reconciliation clean-up already refers to, or whose
// document has moved on since, is refused before anything changes.
int eliminarCheque(db::ProcContext &ctx) {
    return eliminaPago(ctx, ctx.int64(QStringLiteral("pIDCheque")));
}

}  // namespace

int eliminaPago(db::ProcContext &ctx, qint64 id) {
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM cheques WHERE idcheque = :c"), {{"c", id}}) == 0)
        return -814;
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"estados cuenta detalles\" WHERE idcheque = :c"),
               {{"c", id}}) > 0 ||
        cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"depuracion conciliacion\" WHERE idcheque = :c"),
               {{"c", id}}) > 0)
        return -812;
    // Documents born of this payment that something else has used since.
    if (cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"deudores diversos registro\" r "
                              "JOIN \"deudores diversos\" d ON d.iddeudordiverso = r.iddeudordiverso "
                              "WHERE d.idcheque = :c"),
               {{"c", id}}) > 0 ||
        cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"anticipos detalles\" a "
                              "JOIN anticipos n ON n.idanticipo = a.idanticipo WHERE n.idcheque = :c"),
               {{"c", id}}) > 0)
        return -812;

    // The deposit voucher a transfer between own accounts left in the
    // destination account goes with the payment, unless a bank statement
    // already matched it.
    std::vector<qint64> fichasTraspaso;
    {
        db::Query q(ctx.conn,
                    QStringLiteral("SELECT DISTINCT iddocumentoref2 FROM contabilidad WHERE documento = 'CH' "
                                   "AND iddocumento = :c AND documentoref2 = 'Ficha' AND iddocumentoref2 > 0"));
        q.bind(QStringLiteral("c"), id);
        for (q.open(); !q.eof(); q.next())
            fichasTraspaso.push_back(q.field(QStringLiteral("iddocumentoref2")).asInt64());
    }
    for (const qint64 ficha : fichasTraspaso)
        if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"estados cuenta detalles\" WHERE idficha = :f"),
                   {{"f", ficha}}) > 0 ||
            cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"depuracion conciliacion\" WHERE idficha = :f"),
                   {{"f", ficha}}) > 0)
            return -812;

    const CodigosRestauracion codigos{-812, -812, -812, -812, -812};
    for (const DocumentoConRegistro *d : {&Facturas, &Remisiones, &Recibos})
        if (const int rc = restauraPagados(ctx, *d, "idcheque", id, codigos); rc < 0) return rc;

    const bool ok = ctx.attempt([&] {
        // Amount-kept documents give the payment back to their balance.
        ejecuta(ctx.conn,
                QStringLiteral(
                    "UPDATE polizas SET cantidadpagada = cantidadpagada - COALESCE((SELECT SUM(r.cantidadpagada) "
                    "FROM \"polizas registro\" r WHERE r.idpoliza = polizas.idpoliza AND r.idcheque = :c), 0), "
                    "saldoapagar = saldoapagar + COALESCE((SELECT SUM(r.cantidadpagada) FROM \"polizas registro\" r "
                    "WHERE r.idpoliza = polizas.idpoliza AND r.idcheque = :c), 0) "
                    "WHERE idpoliza IN (SELECT idpoliza FROM \"polizas registro\" WHERE idcheque = :c)"),
                {{"c", id}});
        // A tax's paid amount is its registration's plus its register rows
        // (vista_impuestos_datos_principales): removing the rows gives it back.
        // Registers whose balances the views add up lose the payment's rows.
        for (const char *tabla :
             {"polizas registro", "impuestos registro", "caja chica registro", "nominas registro", "prestamos registro",
              "acreedores diversos registro", "comisiones registro", "deudores diversos registro"})
            ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"%1\" WHERE idcheque = :c").arg(QLatin1String(tabla)),
                    {{"c", id}});
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"deudores diversos\" WHERE idcheque = :c"), {{"c", id}});
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM anticipos WHERE idcheque = :c AND tipoanticipo = 'Proveedor'"),
                {{"c", id}});
        // The bank line is the payment's own; every other line of the payment
        // (an invoice's cargo and IVA, a tax's cargo, the difference sent to
        // non-deductible expenses) names the paying cheque as reference.
        cambiaContabilidad(ctx.conn,
                           QStringLiteral("DELETE FROM contabilidad WHERE (documento = 'CH' AND iddocumento = :c) "
                                          "OR (documentoref = 'CH' AND iddocumentoref = :c)"),
                           {{"c", id}});
        // The expense a difference of the payment was sent to.
        ejecuta(ctx.conn,
                QStringLiteral("DELETE FROM \"gastos detalles\" WHERE idgasto IN (SELECT idgasto FROM gastos "
                               "WHERE idcheque = :c)"),
                {{"c", id}});
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM gastos WHERE idcheque = :c"), {{"c", id}});
        for (const qint64 ficha : fichasTraspaso) {
            // The month's deposit keeps its other vouchers; its total loses this one.
            quitaFichaDelDeposito(ctx.conn, ficha);
            for (const char *tabla : {"fichas deposito detalles", "depositos detalles"})
                ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"%1\" WHERE idficha = :f").arg(QLatin1String(tabla)),
                        {{"f", ficha}});
            ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", ficha}});
        }
    });
    if (!ok) return -812;
    const bool borrado = ctx.attempt([&] {
        for (const char *tabla :
             {"cheques detalles", "cheques polizas", "cheques fin activo", "cheques registro", "cheques"})
            ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"%1\" WHERE idcheque = :c").arg(QLatin1String(tabla)),
                    {{"c", id}});
    });
    return borrado ? 1 : -813;
}

namespace {

// The return of a bounced cheque.  "Proveedor": one of the company's own
// payments, whose registration row is closed and a return row opened.
// "Cliente": a customer's cheque carried by a deposit voucher (`pIDCheque` is
// the voucher), whose lines paid with that cheque number and bank are
// marked returned on the invoices' payment rows.
int devolucionCheque(db::ProcContext &ctx) {
    const QString tipo = ctx.text(QStringLiteral("pTipoCheque")).trimmed();
    if (tipo != QLatin1String("Cliente") && tipo != QLatin1String("Proveedor")) return -340;
    const qint64 id = ctx.int64(QStringLiteral("pIDCheque"));
    if (id <= 0) return -341;
    if (tipo == QLatin1String("Proveedor")) {
        db::Query c(ctx.conn, QStringLiteral("SELECT idchequeregistro FROM cheques WHERE idcheque = :c"));
        c.bind(QStringLiteral("c"), id);
        c.open();
        if (c.eof()) return -341;
        const qint64 reg = c.field(QStringLiteral("idchequeregistro")).asInt64();
        c.close();
        const qint64 nuevo = inserta(ctx, QStringLiteral("cheques registro"), QStringLiteral("idchequeregistro"),
                                     {{"idcheque", QVariant(id)},
                                      {"fecharegistro", "pFecha"},
                                      {"tiporegistro", QVariant(QStringLiteral("Devolución"))},
                                      {"tipomovimiento", QVariant(QStringLiteral("Devolución"))},
                                      {"estadoregistro", QVariant(QStringLiteral("Devuelto"))},
                                      {"usuario", "pUsuario"}});
        const bool ok = nuevo > 0 && ctx.attempt([&] {
            ejecuta(ctx.conn,
                    QStringLiteral("UPDATE \"cheques registro\" SET estadoregistro = 'Devuelto', fechabaja = :f "
                                   "WHERE idchequeregistro = :r"),
                    {{"f", ctx.value(QStringLiteral("pFecha"))}, {"r", reg}});
            ejecuta(ctx.conn, QStringLiteral("UPDATE cheques SET idchequeregistro = :r WHERE idcheque = :c"),
                    {{"r", nuevo}, {"c", id}});
            ejecuta(ctx.conn,
                    QStringLiteral("UPDATE \"facturas registro\" SET estadoregistropago = 'Devuelto' "
                                   "WHERE idcheque = :c"),
                    {{"c", id}});
        });
        return ok ? 1 : -344;
    }
    if (ctx.int64(QStringLiteral("pIDBanco")) <= 0) return -342;
    if (ctx.int64(QStringLiteral("pNumCheque")) <= 0) return -343;
    const qint64 lineas = cuenta(
        ctx.conn,
        QStringLiteral("SELECT COUNT(*) AS n FROM \"fichas deposito detalles\" WHERE idficha = :f "
                       "AND idbanco = :b AND numcobro = :n"),
        {{"f", id}, {"b", ctx.value(QStringLiteral("pIDBanco"))}, {"n", ctx.value(QStringLiteral("pNumCheque"))}});
    if (lineas == 0) return -344;
    const bool ok = ctx.attempt([&] {
        ejecuta(
            ctx.conn,
            QStringLiteral(
                "UPDATE \"facturas registro\" SET estadoregistropago = 'Devuelto' WHERE idfacturaregistro IN "
                "(SELECT idfacturaregistro FROM \"fichas deposito detalles\" WHERE idficha = :f "
                "AND idbanco = :b AND numcobro = :n AND idfacturaregistro > 0)"),
            {{"f", id}, {"b", ctx.value(QStringLiteral("pIDBanco"))}, {"n", ctx.value(QStringLiteral("pNumCheque"))}});
    });
    return ok ? 1 : -344;
}

int altaBeneficiarios(db::ProcContext &ctx) {
    if (ctx.text(QStringLiteral("pNomBeneficiario")).trimmed().isEmpty()) return -229;
    const qint64 id = inserta(ctx, QStringLiteral("beneficiarios"), QStringLiteral("idbeneficiario"),
                              {{"idempresa", "pIDEmpresa"},
                               {"idsucursal", "pIDSucursal"},
                               {"nombeneficiario", "pNomBeneficiario"},
                               {"fecharegistro", "pFechaRegistro"}});
    return id > 0 ? int(id) : -229;
}

int altaTarjetas(db::ProcContext &ctx) {
    const QVariant cuenta_ = ctx.value(QStringLiteral("pIDBancoCuenta"));
    if (ctx.int64(QStringLiteral("pIDBancoCuenta")) <= 0 ||
        cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"bancos cuentas\" WHERE idcuentacontable = :c"),
               {{"c", cuenta_}}) == 0)
        return -241;
    if (ctx.int64(QStringLiteral("pNumTarjeta")) <= 0) return -242;
    if (cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM tarjetas WHERE idbancocuenta = :c AND numtarjeta = :n"),
               {{"c", cuenta_}, {"n", ctx.value(QStringLiteral("pNumTarjeta"))}}) > 0)
        return -243;
    const qint64 id = inserta(ctx, QStringLiteral("tarjetas"), QStringLiteral("idtarjeta"),
                              {{"idbancocuenta", "pIDBancoCuenta"},
                               {"tipotarjeta", "pTipoTarjeta"},
                               {"numtarjeta", "pNumTarjeta"},
                               {"activa", "pActiva"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -244;
}

}  // namespace

conta::Fila filaChequeDetalle(db::ProcContext &ctx) {
    return conta::filaDe(ctx, {{"idcheque", "pIDCheque"},
                               {"idfactura", "pIDFactura"},
                               {"idfacturaregistro", "pIDFacturaReg"},
                               {"idgasto", "pIDGasto"},
                               {"idgastoregistro", "pIDGastoReg"},
                               {"idcajachica", "pIDCajaChica"},
                               {"idcajachicaregistro", "pIDCajaChicaReg"},
                               {"idprestamo", "pIDPrestamo"},
                               {"idprestamoregistro", "pIDPrestamoReg"},
                               {"idimpuesto", "pIDImpuesto"},
                               {"idimpuestoregistro", "pIDImpuestoReg"},
                               {"idnomina", "pIDNomina"},
                               {"idnominaregistro", "pIDNominaReg"},
                               {"idpoliza", "pIDPoliza"},
                               {"idpolizaregistro", "pIDPolizaReg"},
                               {"idacreedordiverso", "pIDAcreedorDiv"},
                               {"idacreedordiversoregistro", "pIDAcreedorDivReg"},
                               {"iddeudordiverso", "pIDDeudorDiv"},
                               {"idanticipo", "pIDAnticipo"},
                               {"idcomision", "pIDComision"},
                               {"idcomisionregistro", "pIDComisionReg"},
                               {"idcuentacontable", "pIDCuentaContable"},
                               {"cantidadpagada", "pCantidadPagada"},
                               {"idtipooperacion", "pIDTipoOperacion"},
                               {"idficha", "pIDFicha"},
                               {"referencia", "pReferencia"},
                               {"usuario", "pUsuario"}});
}

void registraTesoreriaCheques() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaCheques;1"), {{"pIDEmpresa", K::Integer},     {"pIDSucursal", K::Integer},
                                               {"pIDBancoCuenta", K::Integer}, {"pTipoCheque", K::Text},
                                               {"pIDTarjeta", K::Integer},     {"pNumCheque", K::Integer},
                                               {"pFecha", K::DateTime},        {"pTotalCheque", K::Currency},
                                               {"pBeneficiario", K::Text},     {"pDescripcion", K::Text},
                                               {"pEstadoRegistro", K::Text},   {"pUsuario", K::Text},
                                               {"pIDDeposito", K::Integer},    {"pPosFechado", K::Boolean},
                                               {"pFechaPos", K::DateTime},     {"pLiberado", K::Boolean},
                                               {"pLineaCaptura", K::Text},     {"pIDBancoSATDest", K::Integer},
                                               {"pNumCtaDest", K::Text},       {"pRFC", K::Text},
                                               {"pTipoCambio", K::Rate}},
          altaCheques);
    r.add(QStringLiteral("stpAltaChequesDetalles;1"),
          {{"pIDCheque", K::Integer},         {"pIDFactura", K::Integer},        {"pIDFacturaReg", K::Integer},
           {"pIDGasto", K::Integer},          {"pIDGastoReg", K::Integer},       {"pIDCajaChica", K::Integer},
           {"pIDCajaChicaReg", K::Integer},   {"pIDPrestamo", K::Integer},       {"pIDPrestamoReg", K::Integer},
           {"pIDImpuesto", K::Integer},       {"pIDImpuestoReg", K::Integer},    {"pIDNomina", K::Integer},
           {"pIDNominaReg", K::Integer},      {"pIDPoliza", K::Integer},         {"pIDPolizaReg", K::Integer},
           {"pIDAcreedorDiv", K::Integer},    {"pIDAcreedorDivReg", K::Integer}, {"pIDDeudorDiv", K::Integer},
           {"pIDAnticipo", K::Integer},       {"pIDComision", K::Integer},       {"pIDComisionReg", K::Integer},
           {"pIDCuentaContable", K::Integer}, {"pCantidadPagada", K::Currency},  {"pIDTipoOperacion", K::Integer},
           {"pIDFicha", K::Integer},          {"pReferencia", K::Text},          {"pUsuario", K::Text}},
          altaChequesDetalles);
    r.add(QStringLiteral("stpAltaChequeConcepto;1"), {{"pIDCheque", K::Integer}}, altaChequeConcepto);
    r.add(QStringLiteral("stpCancelarCheques;1"),
          {{"pIDCheque", K::Integer}, {"pFecha", K::DateTime}, {"pTipoMovimiento", K::Text}, {"pUsuario", K::Text}},
          cancelarCheques);
    r.add(QStringLiteral("stpEliminarChequeError;1"), {{"pIDCheque", K::Int64}, {"pUsuario", K::Text}}, eliminarCheque);
    r.add(QStringLiteral("stpDevolucionCheque;1"),
          {{"pIDCheque", K::Integer},
           {"pNumCheque", K::Integer},
           {"pIDBanco", K::Integer},
           {"pTipoCheque", K::Text},
           {"pFecha", K::DateTime},
           {"pUsuario", K::Text}},
          devolucionCheque);
    r.add(QStringLiteral("stpAltaBeneficiarios;1"),
          {{"pIDEmpresa", K::Integer},
           {"pIDSucursal", K::Integer},
           {"pNomBeneficiario", K::Text},
           {"pFechaRegistro", K::DateTime}},
          altaBeneficiarios);
    r.add(QStringLiteral("stpAltaTarjetas;1"),
          {{"pIDBancoCuenta", K::Integer},
           {"pTipoTarjeta", K::Text},
           {"pNumTarjeta", K::Integer},
           {"pActiva", K::Boolean},
           {"pUsuario", K::Text}},
          altaTarjetas);
}

}  // namespace tesoreria

// Every treasury procedure: payments, deposits, statements, creditors and debtors.
void registraTesoreria() {
    tesoreria::registraTesoreriaCheques();
    tesoreria::registraTesoreriaDepositos();
    tesoreria::registraTesoreriaCobrosPagos();
    tesoreria::registraTesoreriaBancos();
    tesoreria::registraTesoreriaConciliacion();
    tesoreria::registraTesoreriaConversion();
    tesoreria::registraTesoreriaEdoCtaLibros();
    tesoreria::registraTesoreriaRepCobranza();
    tesoreria::registraTesoreriaAcreedores();
    tesoreria::registraTesoreriaDescripciones();
}

}  // namespace qv::procedures
