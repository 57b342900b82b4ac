// Money that enters a bank account: deposits, deposit vouchers and their
// lines, the vouchers' deletion and the exchange-rate adjustment of vouchers
// and payments.
#include "database/procedures/ContabilidadCuadre.h"
#include "database/procedures/TesoreriaComun.h"

#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/money/Rate.h"

#include <algorithm>
#include <tuple>

namespace qv::procedures {
namespace tesoreria {
namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::inserta;
using conta::noNulo;
using conta::valor;

// Whether the collection report :d is there (its count of rows).
const QString hayDepositoTexto = QStringLiteral("SELECT COUNT(*) AS n FROM depositos WHERE iddeposito = :d");

// A deposit is found by its six values, or created (numbered within its bank
// account and month when no number is given).
int altaDepositos(db::ProcContext &ctx) {
    if (ctx.int64(QStringLiteral("pIDBancoCuenta")) <= 0 || ctx.integer(QStringLiteral("pEjercicio")) <= 0) return -1;
    const int mes = ctx.integer(QStringLiteral("pMes"));
    if (mes < 1 || mes > 12) return -1;
    const db::Numbering::Scope alcance = {
        {QStringLiteral("idbancocuenta"), ctx.value(QStringLiteral("pIDBancoCuenta"))},
        {QStringLiteral("ejercicio"), ctx.value(QStringLiteral("pEjercicio"))},
        {QStringLiteral("mes"), mes},
        {QStringLiteral("idempresa"), ctx.value(QStringLiteral("pIDEmpresa"))},
        {QStringLiteral("idsucursal"), ctx.value(QStringLiteral("pIDSucursal"))}};
    const auto guardado = [&](qint64 numero) -> qint64 {
        QString sql = QStringLiteral("SELECT iddeposito FROM depositos WHERE numdeposito = :n");
        for (const auto &[col, v] : alcance) sql += QStringLiteral(" AND %1 = :%1").arg(col);
        db::Query q(ctx.conn, sql);
        q.bind(QStringLiteral("n"), numero);
        for (const auto &[col, v] : alcance) q.bind(col, v);
        q.open();
        return q.eof() ? 0 : q.field(QStringLiteral("iddeposito")).asInt64();
    };
    qint64 numero = ctx.int64(QStringLiteral("pNumDeposito"));
    if (numero <= 0) {
        numero = db::Numbering::next(ctx.conn, QStringLiteral("depositos"), QStringLiteral("numdeposito"), alcance);
    } else if (const qint64 hay = guardado(numero); hay > 0) {
        return int(hay);
    }
    // Another user's save may create the deposit of that number meanwhile
    // (the month's deposit of the receipts): the number's key then leaves our
    // row out without refusing the call, and the voucher joins theirs.
    const qint64 id = conta::insertaSiFalta(ctx, QStringLiteral("depositos"), QStringLiteral("iddeposito"),
                                            conta::filaDe(ctx, {{"idempresa", "pIDEmpresa"},
                                                                {"idsucursal", "pIDSucursal"},
                                                                {"idbancocuenta", "pIDBancoCuenta"},
                                                                {"numdeposito", QVariant(numero)},
                                                                {"ejercicio", "pEjercicio"},
                                                                {"mes", QVariant(mes)}}));
    if (id < 0) return -1;
    if (id > 0) return int(id);
    const qint64 otro = ctx.int64(QStringLiteral("pNumDeposito")) > 0 ? guardado(numero) : 0;
    return otro > 0 ? int(otro) : -1;
}

// The voucher's link to its monthly collection report, written when both
// exist and the voucher has none yet, and the report's total grows by the
// voucher's inside the same call (the total follows its vouchers as they
// come and go; it is never summed again).  A voucher already linked keeps
// its link and gives its id.
int altaDepositosDetalles(db::ProcContext &ctx) {
    const QVariant deposito = ctx.value(QStringLiteral("pIDDeposito")), ficha = ctx.value(QStringLiteral("pIDFicha"));
    static const QString alta = QStringLiteral(
        "INSERT INTO \"depositos detalles\" (iddeposito, idficha, usuario) SELECT :d, :f, :u WHERE EXISTS "
        "(SELECT 1 FROM depositos WHERE iddeposito = :d) AND EXISTS (SELECT 1 FROM \"fichas deposito\" WHERE "
        "idficha = :f) AND NOT EXISTS (SELECT 1 FROM \"depositos detalles\" WHERE idficha = :f) "
        "RETURNING iddepositodetalle");
    static const QString suma = QStringLiteral(
        "UPDATE depositos SET totaldeposito = totaldeposito + COALESCE((SELECT totalficha FROM \"fichas deposito\" "
        "WHERE idficha = :f), 0) WHERE iddeposito = :d");
    // On PostgreSQL the link and the total go in one statement (the total
    // grows only when the link was written); SQLite runs them in turn.
    static const QString altaYSuma =
        QStringLiteral("WITH alta AS (") + alta + QStringLiteral("), suma AS (") + suma +
        QStringLiteral(" AND EXISTS (SELECT 1 FROM alta)) SELECT iddepositodetalle FROM alta");
    const bool juntos = ctx.conn.engine() == db::Engine::PostgreSQL;
    qint64 id = 0;
    if (!ctx.attempt([&] {
            db::Query q(ctx.conn, juntos ? altaYSuma : alta);
            q.bind(QStringLiteral("d"), deposito).bind(QStringLiteral("f"), ficha);
            q.bind(QStringLiteral("u"), ctx.value(QStringLiteral("pUsuario")));
            q.open();
            id = q.eof() ? 0 : q.field(QStringLiteral("iddepositodetalle")).asInt64();
        }))
        return -1;
    if (id > 0) {
        if (!juntos) ejecuta(ctx.conn, suma, {{"f", ficha}, {"d", deposito}});
        return int(id);
    }
    // Nothing written: the report or the voucher is missing, or the voucher
    // is linked already.
    if (cuenta(ctx.conn, hayDepositoTexto, {{"d", deposito}}) == 0)
        return -1;
    id = cuenta(ctx.conn, QStringLiteral("SELECT iddepositodetalle FROM \"depositos detalles\" WHERE idficha = :f"),
                {{"f", ficha}});
    return id > 0 ? int(id) : -1;
}

// The voucher, numbered within its report when no number is given.  One
// statement checks the report and the number and writes the row; only a row
// not written asks why (-156: no such report, -157: the number is taken).
int altaFichas(db::ProcContext &ctx) {
    const QVariant deposito = ctx.value(QStringLiteral("pIDDeposito"));
    const auto hayDeposito = [&] {
        return cuenta(ctx.conn, hayDepositoTexto, {{"d", deposito}}) > 0;
    };
    qint64 numero = ctx.int64(QStringLiteral("pNumFicha"));
    if (numero <= 0) {
        // The report's check and the voucher's number in one wait: a missing
        // report refuses the call, and the number goes back with it.
        db::Query q(ctx.conn, hayDepositoTexto);
        q.bind(QStringLiteral("d"), deposito);
        db::Answer hay;
        db::Numbering::Queued siguiente;
        {
            db::Pipeline juntos(ctx.conn);
            hay = db::queueAnswer(q);
            siguiente = db::Numbering::queueNext(ctx.conn, QStringLiteral("fichas deposito"),
                                                 QStringLiteral("numficha"), {{QStringLiteral("iddeposito"), deposito}});
            juntos.finish();
        }
        if (hay.rowCount() == 0 || hay.integer(0, 0) <= 0) return -156;
        numero = siguiente.value();
    }
    // A number the caller's unit took from the vouchers' counter (none of
    // the report's other vouchers can hold it): the voucher goes with the
    // unit's next wait; no such report refuses it there (-156), the number
    // held after all is the unique key's refusal (-157).
    if (conta::enColaDeUnidad(ctx) &&
        db::Numbering::takenInUnit(ctx.conn, QStringLiteral("fichas deposito"), QStringLiteral("numficha"),
                                   {{QStringLiteral("iddeposito"), deposito}}, numero)) {
        const conta::Fila fila =
            conta::filaDe(ctx, {{"iddeposito", "pIDDeposito"},
                                {"idempresa", "pIDEmpresa"},
                                {"idsucursal", "pIDSucursal"},
                                {"numficha", QVariant(numero)},
                                {"numfichacomp", QVariant(QStringLiteral("Ficha %1").arg(numero).left(23))},
                                {"fecha", "pFecha"},
                                {"totalficha", "pTotalFicha"},
                                {"tipocambio", "pTipoCambio"},
                                {"comisiongrav", "pComisionGrav"},
                                {"comisionexe", "pComisionExe"},
                                {"iva", "pIVA"},
                                {"usuario", "pUsuario"}});
        conta::Encolada mas;
        mas.condicion = QStringLiteral("EXISTS (SELECT 1 FROM depositos WHERE iddeposito = :deposito)");
        mas.marcas = {{"deposito", deposito}};
        mas.estado = "23505";
        mas.codigoEstado = -157;
        const qint64 id =
            conta::encolaFila(ctx, QStringLiteral("fichas deposito"), QStringLiteral("idficha"), fila, -156, mas);
        return id > 0 ? int(id) : -156;
    }
    static const QString alta = QStringLiteral(
        "INSERT INTO \"fichas deposito\" (iddeposito, idempresa, idsucursal, numficha, numfichacomp, fecha, "
        "totalficha, tipocambio, comisiongrav, comisionexe, iva, usuario) SELECT :d, :e, :s, :n, :nc, :fecha, :t, "
        ":tc, :cg, :ce, :iva, :u WHERE EXISTS (SELECT 1 FROM depositos WHERE iddeposito = :d) AND NOT EXISTS "
        "(SELECT 1 FROM \"fichas deposito\" WHERE iddeposito = :d AND numficha = :n) RETURNING idficha");
    qint64 id = 0;
    const bool ok = ctx.attempt([&] {
        db::Query q(ctx.conn, alta);
        q.bind(QStringLiteral("d"), deposito);
        q.bind(QStringLiteral("e"), ctx.value(QStringLiteral("pIDEmpresa")));
        q.bind(QStringLiteral("s"), ctx.value(QStringLiteral("pIDSucursal")));
        q.bind(QStringLiteral("n"), numero);
        q.bind(QStringLiteral("nc"), QStringLiteral("Ficha %1").arg(numero).left(23));
        q.bind(QStringLiteral("fecha"), ctx.value(QStringLiteral("pFecha")));
        q.bind(QStringLiteral("t"), ctx.value(QStringLiteral("pTotalFicha")));
        q.bind(QStringLiteral("tc"), ctx.value(QStringLiteral("pTipoCambio")));
        q.bind(QStringLiteral("cg"), ctx.value(QStringLiteral("pComisionGrav")));
        q.bind(QStringLiteral("ce"), ctx.value(QStringLiteral("pComisionExe")));
        q.bind(QStringLiteral("iva"), ctx.value(QStringLiteral("pIVA")));
        q.bind(QStringLiteral("u"), ctx.value(QStringLiteral("pUsuario")));
        q.open();
        id = q.eof() ? 0 : q.field(QStringLiteral("idficha")).asInt64();
    });
    if (id > 0) return int(id);
    if (ok && !hayDeposito()) return -156;
    return -157;  // the number is taken (or its key refused it: another user took it meanwhile)
}

// A charge note's amount collected, balance and state worked out again from
// the voucher lines that collected it without a register row (lines written
// before notes had a register): the lines of vouchers not cancelled, a
// subtracting line taking off, plus what its register rows collected.  A
// cancelled note owes nothing.
void recalculaSaldoNota(db::Connection &c, qint64 idNota) {
    ejecuta(c, QStringLiteral(R"(UPDATE notas SET cantidadpagada = COALESCE((
    SELECT SUM(r.cantidadpagada) FROM "notas registro" r WHERE r.idnota = notas.idnota), 0) + COALESCE((
    SELECT SUM(CASE WHEN d.restar = 1 THEN -d.cantidadpagada ELSE d.cantidadpagada END)
    FROM "fichas deposito detalles" d JOIN "fichas deposito" f ON f.idficha = d.idficha
    WHERE d.idnota = notas.idnota AND d.idnotaregistro = 0 AND f.estadoregistro <> 'Cancelado'), 0)
WHERE idnota = :n AND tiponota = 'Cargo')"),
            {{"n", idNota}});
    ejecuta(c, QStringLiteral(R"(UPDATE notas SET
    saldoapagar = CASE WHEN estadonota = 'Cancelado' THEN 0 ELSE totalpagar - cantidadpagada END,
    estadoregistro = CASE WHEN estadonota = 'Cancelado' THEN 'Cancelado'
                          WHEN totalpagar - cantidadpagada <= 0 THEN 'Pagado' ELSE 'Pendiente de pago' END
WHERE idnota = :n AND tiponota = 'Cargo')"),
            {{"n", idNota}});
}

// A collection of the note that comes (`signo` 1) or goes (-1): the note's
// amount collected, balance and state move by its amount, so a balance the
// note carried before its first register row is kept.
void mueveSaldoNota(db::Connection &c, qint64 idNota, Currency cantidad, int signo) {
    ejecuta(c, QStringLiteral(R"(UPDATE notas SET
    cantidadpagada = cantidadpagada + :m,
    saldoapagar = saldoapagar - :m,
    estadoregistro = CASE WHEN saldoapagar - :m <= 0 THEN 'Pagado' ELSE 'Pendiente de pago' END
WHERE idnota = :n AND tiponota = 'Cargo' AND estadonota <> 'Cancelado')"),
            {{"m", QVariant::fromValue(signo * cantidad.raw())}, {"n", idNota}});
}

// The register rows of a voucher (all, or the one of a line) go, newest
// first, each giving its note back what it collected.
void quitaRegistrosNotas(db::Connection &c, qint64 idFicha, qint64 idRegistro) {
    std::vector<std::tuple<qint64, qint64, Currency>> filas;
    {
        db::Query q(c, QStringLiteral("SELECT idnotaregistro, idnota, cantidadpagada FROM \"notas registro\" "
                                      "WHERE idfichadeposito = :f AND (:r = 0 OR idnotaregistro = :r) "
                                      "ORDER BY idnotaregistro DESC"));
        q.bind(QStringLiteral("f"), idFicha).bind(QStringLiteral("r"), idRegistro);
        for (q.open(); !q.eof(); q.next())
            filas.emplace_back(q.field(QStringLiteral("idnotaregistro")).asInt64(),
                               q.field(QStringLiteral("idnota")).asInt64(),
                               q.field(QStringLiteral("cantidadpagada")).asCurrency());
    }
    for (const auto &[registro, nota, cantidad] : filas) {
        ejecuta(c, QStringLiteral("DELETE FROM \"notas registro\" WHERE idnotaregistro = :r"), {{"r", registro}});
        mueveSaldoNota(c, nota, cantidad, -1);
    }
}

// One amount collected of a customer charge note: its register row, with the
// balance before and after, and the note's new balance.  Refused (below 1,
// nothing written) for a note that is not an active customer charge note, an
// amount of 0 or less, a settled note or an amount above its balance.
int altaNotaRegistro(db::ProcContext &ctx) {
    const qint64 nota = ctx.int64(QStringLiteral("pIDNota"));
    if (nota <= 0) return -160;
    Currency saldo;
    {
        db::Query q(ctx.conn, QStringLiteral("SELECT saldoapagar FROM notas WHERE idnota = :n AND tiponota = 'Cargo' "
                                             "AND tipofactura = 'Cliente' AND estadonota <> 'Cancelado'"));
        q.bind(QStringLiteral("n"), nota);
        q.open();
        if (q.eof()) return -160;
        saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
    }
    const Currency pago = ctx.currency(QStringLiteral("pCantidadPagada"));
    if (pago.raw() <= 0) return -161;
    if (saldo.raw() <= 0) return -162;
    if (pago > saldo) return -163;
    const qint64 id = inserta(ctx, QStringLiteral("notas registro"), QStringLiteral("idnotaregistro"),
                              {{"idnota", "pIDNota"},
                               {"fecharegistro", "pFechaRegistro"},
                               {"estadoregistro", noNulo(ctx.text(QStringLiteral("pEstadoRegistro")))},
                               {"tiporegistro", noNulo(ctx.text(QStringLiteral("pTipoRegistro")))},
                               {"formapago", noNulo(ctx.text(QStringLiteral("pFormaPago")))},
                               {"cantidadpagada", "pCantidadPagada"},
                               {"saldoanterior", QVariant::fromValue(saldo.raw())},
                               {"saldonuevo", QVariant::fromValue((saldo - pago).raw())},
                               {"idcheque", "pIDCheque"},
                               {"idfichadeposito", "pIDFichaDeposito"},
                               {"idanticipo", "pIDAnticipo"},
                               {"iddocumento", "pIDDocumento"},
                               {"idcaja", "pIDCaja"},
                               {"documento", noNulo(ctx.text(QStringLiteral("pDocumento")))},
                               {"usuario", noNulo(ctx.text(QStringLiteral("pUsuario")))}});
    if (id <= 0) return -164;
    mueveSaldoNota(ctx.conn, nota, pago, 1);
    return int(id);
}

// A note's register row written by a voucher (all its rows, or the one of a
// line) cannot go while a later collection of the note by another document
// stands on the balance it left.
bool notaCobradaDespues(db::Connection &c, qint64 idFicha, qint64 idRegistro) {
    return cuenta(c,
                  QStringLiteral("SELECT COUNT(*) AS n FROM \"notas registro\" r JOIN \"notas registro\" p "
                                 "ON p.idnota = r.idnota AND p.idnotaregistro > r.idnotaregistro "
                                 "AND p.idfichadeposito <> :f WHERE r.idfichadeposito = :f "
                                 "AND (:r = 0 OR r.idnotaregistro = :r)"),
                  {{"f", idFicha}, {"r", idRegistro}}) > 0;
}

// The notes the lines of a voucher (all, or one) collect without a register
// row.
std::vector<qint64> notasDeLaFicha(db::Connection &c, qint64 idFicha, qint64 idLinea) {
    db::Query q(c, QStringLiteral("SELECT DISTINCT idnota FROM \"fichas deposito detalles\" WHERE idficha = :f "
                                  "AND idnota > 0 AND idnotaregistro = 0 AND (:l = 0 OR idfichadetalle = :l)"));
    q.bind(QStringLiteral("f"), idFicha).bind(QStringLiteral("l"), idLinea);
    std::vector<qint64> notas;
    for (q.open(); !q.eof(); q.next()) notas.push_back(q.field(QStringLiteral("idnota")).asInt64());
    return notas;
}

// The columns of a voucher line and the parameter each one takes.
const std::pair<const char *, const char *> columnasFichaDetalle[] = {
    {"idficha", "pIDFicha"},
    {"idfactura", "pIDFactura"},
    {"idfacturaregistro", "pIDFacturaRegistro"},
    {"idremision", "pIDRemision"},
    {"idremisionregistro", "pIDRemisionRegistro"},
    {"idrecibo", "pIDRecibo"},
    {"idreciboregistro", "pIDReciboRegistro"},
    {"idanticipo", "pIDAnticipo"},
    {"idprestamo", "pIDPrestamo"},
    {"iddeudordiverso", "pIDDeudorDiv"},
    {"iddeudordiversoregistro", "pIDDeudorDivRegistro"},
    {"idacreedordiverso", "pIDAcreedorDiv"},
    {"idcomision", "pIDComision"},
    {"idcuentacontable", "pIDCuentaContable"},
    {"cantidadpagada", "pCantidadPagada"},
    {"formapago", "pFormaPago"},
    {"numcobro", "pNumCobro"},
    {"idcobranza", "pIDCobranza"},
    {"idbanco", "pIDBanco"},
    {"idcheque", "pIDCheque"},
    {"idtarjetacredito", "pIDTarjetaCredito"},
    {"descripcion", "pDescripcion"},
    {"usuario", "pUsuario"},
    {"idbancosatorig", "pIDBancoSATOrig"},
    {"numctaorig", "pNumCtaOrig"},
    {"rfc", "pRFC"},
    {"comisiongrav", "pComisionGrav"},
    {"comisionexe", "pComisionExe"},
    {"ivacomision", "pIVAComision"},
    {"restar", "pRestar"},
    {"idnota", "pIDNota"},
    {"idnotaregistro", "pIDNotaRegistro"}};

// The line is written only when its voucher exists: one statement checks and
// writes, and no row back means the voucher was not found.
QString textoFichaDetalle() {
    QStringList cols, vals;
    for (std::size_t i = 0; i < std::size(columnasFichaDetalle); ++i) {
        cols << QString::fromLatin1(columnasFichaDetalle[i].first);
        vals << QStringLiteral(":v%1").arg(i);
    }
    return QStringLiteral(
               "INSERT INTO \"fichas deposito detalles\" (%1) SELECT %2 WHERE EXISTS (SELECT 1 FROM "
               "\"fichas deposito\" WHERE idficha = :ficha) RETURNING idfichadetalle")
        .arg(cols.join(u','), vals.join(u','));
}

int altaFichasDetalles(db::ProcContext &ctx) {
    const QVariant ficha = ctx.value(QStringLiteral("pIDFicha"));
    if (ctx.int64(QStringLiteral("pIDFicha")) <= 0) return -158;
    // A voucher that is not there answers -158 before an amount of 0 does.
    if (ctx.currency(QStringLiteral("pCantidadPagada")).raw() <= 0)
        return cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"fichas deposito\" WHERE idficha = :f"),
                      {{"f", ficha}}) == 0
                   ? -158
                   : -159;
    // A plain line (no note or advance to follow it) of a voucher its
    // caller's unit queued goes with the unit's next wait, the voucher's
    // presence checked by the line's own statement (-158).
    if (conta::enColaDeUnidad(ctx) &&
        conta::encoladaEnUnidad(ctx, QStringLiteral("fichas deposito"), ctx.int64(QStringLiteral("pIDFicha"))) &&
        ctx.int64(QStringLiteral("pIDNota")) <= 0 && ctx.int64(QStringLiteral("pIDAnticipo")) <= 0) {
        conta::Fila fila;
        for (const auto &[columna, parametro] : columnasFichaDetalle)
            fila.emplace_back(QString::fromLatin1(columna), ctx.value(QString::fromLatin1(parametro)));
        conta::Encolada mas;
        mas.condicion = QStringLiteral("EXISTS (SELECT 1 FROM \"fichas deposito\" WHERE idficha = :ficha)");
        mas.marcas = {{"ficha", ficha}};
        mas.codigoEstado = -158;
        const qint64 id = conta::encolaFila(ctx, QStringLiteral("fichas deposito detalles"),
                                            QStringLiteral("idfichadetalle"), fila, -156, mas);
        return id > 0 ? int(id) : -156;
    }
    // A refused row needs no savepoint of its own.  Called on its own the
    // answer -156 rolls the call's transaction back; inside a unit of work
    // the line shares the unit (every caller gives up its voucher, payment
    // or statement when a line is refused), so the refusal cancels the unit.
    static const QString sql = textoFichaDetalle();
    qint64 id = 0;
    try {
        db::Query q(ctx.conn, sql);
        for (std::size_t i = 0; i < std::size(columnasFichaDetalle); ++i)
            q.bindAt(int(i), ctx.value(QString::fromLatin1(columnasFichaDetalle[i].second)));
        q.bind(QStringLiteral("ficha"), ficha);
        q.open();
        if (q.eof()) return -158;
        id = q.field(QStringLiteral("idfichadetalle")).asInt64();
    } catch (const db::DbError &) {
        return -156;
    }
    if (id <= 0) return -156;
    // A charge note collected by this line without a register row owes that
    // much less (with a register row, the row already lowered it).
    if (const qint64 nota = ctx.int64(QStringLiteral("pIDNota")); nota > 0) {
        if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM notas WHERE idnota = :n"), {{"n", nota}}) == 0)
            return -156;
        if (ctx.int64(QStringLiteral("pIDNotaRegistro")) <= 0) recalculaSaldoNota(ctx.conn, nota);
    }
    // A customer advance collected by this line: its collection row, by which
    // the voucher's deletion finds it again.
    if (ctx.int64(QStringLiteral("pIDAnticipo")) > 0) {
        db::Query a(
            ctx.conn,
            QStringLiteral("SELECT idcliente FROM anticipos WHERE idanticipo = :a AND tipoanticipo = 'Cliente'"));
        a.bind(QStringLiteral("a"), ctx.value(QStringLiteral("pIDAnticipo")));
        a.open();
        if (!a.eof()) {
            const qint64 cliente = a.field(QStringLiteral("idcliente")).asInt64();
            a.close();
            const QVariant fecha = valor(
                ctx.conn, QStringLiteral("SELECT fecha FROM \"fichas deposito\" WHERE idficha = :f"), {{"f", ficha}});
            if (inserta(ctx, QStringLiteral("anticipo clientes"), QStringLiteral("idanticipoclieregistro"),
                        {{"idanticipo", "pIDAnticipo"},
                         {"idcliente", QVariant(cliente)},
                         {"idficha", "pIDFicha"},
                         {"idfichadetalle", QVariant(id)},
                         {"fecharegistro", fecha},
                         {"cantidadpagada", "pCantidadPagada"},
                         {"usuario", "pUsuario"}}) <= 0)
                return -156;
        }
    }
    return int(id);
}

// The refusal codes of a voucher's deletion by document kind: the whole
// voucher, or one of its lines.
struct CodigosFicha {
    CodigosRestauracion facturas, remisiones, recibos;
    int anticipos, prestamos, registros;
};
const CodigosFicha CodigosEliminarFicha{
    {-801, -802, -803, -805, -806}, {-846, -846, -847, -848, -848}, {-830, -830, -831, -832, -832}, -842, -845, -804};
const CodigosFicha CodigosEliminarLinea{
    {-801, -802, -803, -834, -835}, {-846, -846, -847, -848, -848}, {-830, -830, -831, -832, -832}, -842, -845, -833};

// What a voucher refuses before anything changes: a payment complement, a
// bank statement or a reconciliation clean-up that refers to it.
int ligadaAOtros(db::ProcContext &ctx, qint64 idFicha) {
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"facturas complpago\" WHERE idficha = :f"),
               {{"f", idFicha}}) > 0)
        return -801;
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"estados cuenta detalles\" WHERE idficha = :f"),
               {{"f", idFicha}}) > 0 ||
        cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"depuracion conciliacion\" WHERE idficha = :f"),
               {{"f", idFicha}}) > 0)
        return -804;
    return 0;
}

// The applications of a customer advance that the voucher's own save made
// (they name the voucher) go with the advance: each invoice goes back to its
// register row before, newest first, and the applications' movements go.
// 0, or the invoice's refusal (a later payment of it).
int deshaceAplicacionesFicha(db::ProcContext &ctx, qint64 idFicha, qint64 idAnticipo,
                             const CodigosRestauracion &codigos) {
    std::vector<std::pair<qint64, qint64>> aplicaciones;
    {
        db::Query q(ctx.conn, QStringLiteral("SELECT idanticipodetalle, idfacturaregistro FROM \"anticipos detalles\" "
                                             "WHERE idanticipo = :a AND iddocumento = :f AND tipodocumento = 'Factura' "
                                             "ORDER BY idanticipodetalle DESC"));
        q.bind(QStringLiteral("a"), idAnticipo).bind(QStringLiteral("f"), idFicha);
        for (q.open(); !q.eof(); q.next())
            aplicaciones.emplace_back(q.field(QStringLiteral("idanticipodetalle")).asInt64(),
                                      q.field(QStringLiteral("idfacturaregistro")).asInt64());
    }
    if (aplicaciones.empty()) return 0;
    for (const auto &[detalle, registro] : aplicaciones) {
        if (registro > 0)
            if (const int rc = restauraRegistro(ctx, Facturas, registro, "idanticipo", idAnticipo, codigos); rc < 0)
                return rc;
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"anticipos detalles\" WHERE idanticipodetalle = :d"),
                {{"d", detalle}});
    }
    cambiaContabilidad(ctx.conn,
                       QStringLiteral("DELETE FROM contabilidad WHERE documento = 'Fac' AND documentoref = 'Anti' "
                                      "AND iddocumentoref = :a"),
                       {{"a", idAnticipo}});
    return 0;
}

// Rolls back what the lines of a voucher (all of them, or one) did to the
// documents they collected.  0, or the refusal.
int deshaceLineas(db::ProcContext &ctx, qint64 idFicha, qint64 idLinea, const CodigosFicha &codigos) {
    const QString filtro = idLinea > 0 ? QStringLiteral(" AND idfichadetalle = :l") : QString();
    struct Linea {
        qint64 id, factura, facturaReg, remision, remisionReg, recibo, reciboReg, anticipo, prestamo, deudorReg;
    };
    std::vector<Linea> lineas;
    {
        db::Query q(
            ctx.conn,
            QStringLiteral("SELECT idfichadetalle, idfactura, idfacturaregistro, idremision, idremisionregistro, "
                           "idrecibo, idreciboregistro, idanticipo, idprestamo, iddeudordiversoregistro "
                           "FROM \"fichas deposito detalles\" WHERE idficha = :f") +
                filtro + QStringLiteral(" ORDER BY idfichadetalle DESC"));
        q.bind(QStringLiteral("f"), idFicha);
        if (idLinea > 0) q.bind(QStringLiteral("l"), idLinea);
        q.open();
        for (; !q.eof(); q.next()) {
            auto v = [&](const char *c) { return q.field(QString::fromLatin1(c)).asInt64(); };
            lineas.push_back({v("idfichadetalle"), v("idfactura"), v("idfacturaregistro"), v("idremision"),
                              v("idremisionregistro"), v("idrecibo"), v("idreciboregistro"), v("idanticipo"),
                              v("idprestamo"), v("iddeudordiversoregistro")});
        }
    }
    if (idLinea > 0 && lineas.empty()) return codigos.registros;

    // Register rows newest first, so that two lines of the voucher on one
    // document come off in order.
    struct Fila {
        const DocumentoConRegistro *doc;
        const CodigosRestauracion *cod;
        qint64 reg;
    };
    std::vector<Fila> filas;
    for (const Linea &l : lineas) {
        if (l.factura > 0 && l.facturaReg > 0) filas.push_back({&Facturas, &codigos.facturas, l.facturaReg});
        if (l.factura > 0 && l.facturaReg <= 0) return codigos.facturas.noEncontrado;
        if (l.remision > 0 && l.remisionReg > 0) filas.push_back({&Remisiones, &codigos.remisiones, l.remisionReg});
        if (l.recibo > 0 && l.reciboReg > 0) filas.push_back({&Recibos, &codigos.recibos, l.reciboReg});
    }
    std::sort(filas.begin(), filas.end(), [](const Fila &a, const Fila &b) { return a.reg > b.reg; });
    for (const Fila &f : filas)
        if (const int rc = restauraRegistro(ctx, *f.doc, f.reg, "idfichadeposito", idFicha, *f.cod); rc < 0) return rc;

    for (const Linea &l : lineas) {
        if (l.anticipo > 0) {
            // A customer advance that has been applied since cannot lose its money.
            if (cuenta(ctx.conn,
                       QStringLiteral("SELECT COUNT(*) AS n FROM \"anticipos detalles\" WHERE idanticipo = :a "
                                      "AND estadoregistro = 'Activo' AND iddocumento <> :f"),
                       {{"a", l.anticipo}, {"f", idFicha}}) > 0)
                return codigos.anticipos;
            if (const int rc = deshaceAplicacionesFicha(ctx, idFicha, l.anticipo, codigos.facturas); rc < 0) return rc;
            const bool ok = ctx.attempt([&] {
                ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"anticipo clientes\" WHERE idfichadetalle = :l"),
                        {{"l", l.id}});
                ejecuta(ctx.conn, QStringLiteral("DELETE FROM anticipos WHERE idanticipo = :a AND idficha = :f"),
                        {{"a", l.anticipo}, {"f", idFicha}});
            });
            if (!ok) return codigos.anticipos;
        }
        if (l.prestamo > 0) {
            if (cuenta(ctx.conn,
                       QStringLiteral("SELECT COUNT(*) AS n FROM \"prestamos registro\" WHERE idprestamo = :p "
                                      "AND idfichadeposito <> :f AND idfichadeposito > 0 AND idprestamoregistro > "
                                      "COALESCE((SELECT MAX(idprestamoregistro) FROM \"prestamos registro\" "
                                      "WHERE idprestamo = :p AND idfichadeposito = :f), 0)"),
                       {{"p", l.prestamo}, {"f", idFicha}}) > 0)
                return codigos.prestamos;
            // The loan owes again what this voucher paid of it: its payment
            // rows of the voucher go (the balance is the amount lent less
            // the capital of the payments that remain).
            if (!ctx.attempt([&] {
                    ejecuta(ctx.conn,
                            QStringLiteral(
                                "DELETE FROM \"prestamos registro\" WHERE idprestamo = :p AND idfichadeposito = :f"),
                            {{"p", l.prestamo}, {"f", idFicha}});
                }))
                return codigos.prestamos;
        }
        if (l.deudorReg > 0)
            ejecuta(ctx.conn,
                    QStringLiteral("DELETE FROM \"deudores diversos registro\" WHERE iddeudordiversoregistro = :r"),
                    {{"r", l.deudorReg}});
    }
    return 0;
}

int eliminarFicha(db::ProcContext &ctx) {
    const qint64 id = ctx.int64(QStringLiteral("pIDFicha"));
    db::Query f(ctx.conn, QStringLiteral("SELECT iddeposito FROM \"fichas deposito\" WHERE idficha = :f"));
    f.bind(QStringLiteral("f"), id);
    f.open();
    if (f.eof()) return -804;
    f.close();
    if (const int rc = ligadaAOtros(ctx, id); rc < 0) return rc;
    // A loan received through this voucher that cheques have started to pay
    // back.  (A loan the voucher paid may have cheque payments of its own:
    // deleting the voucher only gives the loan back what the voucher paid.)
    if (cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"prestamos registro\" r JOIN prestamos p "
                              "ON p.idprestamo = r.idprestamo WHERE p.idficha = :f AND r.idcheque > 0"),
               {{"f", id}}) > 0)
        return -256;
    // Creditor documents born of this voucher that have been paid since.
    if (cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"acreedores diversos registro\" r "
                              "JOIN \"acreedores diversos\" a ON a.idacreedordiverso = r.idacreedordiverso "
                              "WHERE a.idficha = :f"),
               {{"f", id}}) > 0)
        return -804;
    if (notaCobradaDespues(ctx.conn, id, 0)) return CodigosEliminarFicha.registros;
    if (const int rc = deshaceLineas(ctx, id, 0, CodigosEliminarFicha); rc < 0) return rc;
    const std::vector<qint64> notas = notasDeLaFicha(ctx.conn, id, 0);
    const bool ok = ctx.attempt([&] {
        // The notes' collections by this voucher go: each note owes again
        // what the voucher collected of it.
        quitaRegistrosNotas(ctx.conn, id, 0);
        for (const char *tabla : {"prestamos registro", "deudores diversos registro", "comisiones registro"})
            ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"%1\" WHERE idfichadeposito = :f").arg(QLatin1String(tabla)),
                    {{"f", id}});
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"anticipo clientes\" WHERE idficha = :f"), {{"f", id}});
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"acreedores diversos\" WHERE idficha = :f"), {{"f", id}});
        // The voucher's movement: its own lines and those of the documents it
        // collected, which name it as their reference.
        cambiaContabilidad(
            ctx.conn,
            QStringLiteral("DELETE FROM contabilidad WHERE (documento = 'Ficha' AND iddocumento = :f) OR "
                           "(documentoref = 'Ficha' AND iddocumentoref = :f)"),
            {{"f", id}});
        // The monthly report loses the voucher's total with its link.
        quitaFichaDelDeposito(ctx.conn, id);
        for (const char *tabla : {"fichas deposito detalles", "depositos detalles", "fichas deposito"})
            ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"%1\" WHERE idficha = :f").arg(QLatin1String(tabla)),
                    {{"f", id}});
        for (qint64 nota : notas) recalculaSaldoNota(ctx.conn, nota);
    });
    return ok ? 1 : -804;
}

// The documents a voucher line collected, by the code its ledger lines
// carry in `documento` (the collection journal writes them under the
// voucher's movement with the voucher as reference).
struct DocumentosLinea {
    qint64 factura = 0, remision = 0, nota = 0, anticipo = 0, prestamo = 0;
};

// A voucher line's ledger lines go with it: the lines of the documents it
// collected under the voucher's movement, and the voucher's bank cargo ('RC')
// drops by what they credited net, so the movement stays balanced.  A
// voucher left without lines loses its whole movement.
// @choice The journal lines name the document, not the voucher line: two
// lines of one voucher on the same document lose their ledger lines
// together, and amounts without a document (contributions, other income)
// leave theirs until the voucher's last line goes.
void quitaContabilidadLinea(db::Connection &c, qint64 ficha, const DocumentosLinea &d) {
    const QVariant f(ficha);
    if (cuenta(c, QStringLiteral("SELECT COUNT(*) AS n FROM \"fichas deposito detalles\" WHERE idficha = :f"),
               {{"f", f}}) == 0) {
        cambiaContabilidad(
            c, QStringLiteral("DELETE FROM contabilidad WHERE documentoref = 'Ficha' AND iddocumentoref = :f"),
            {{"f", f}});
        return;
    }
    const QString propias = QStringLiteral(
        " FROM contabilidad WHERE documentoref = 'Ficha' AND iddocumentoref = :f AND documento <> 'RC' AND "
        "((documento = 'Fac' AND iddocumento = :fac) OR (documento = 'Rem' AND iddocumento = :rem) OR "
        "(documento = 'Nota' AND iddocumento = :nota) OR (documento = 'Anti' AND iddocumento = :anti) OR "
        "(documento = 'Pres ban' AND iddocumento = :pres))");
    // An id the line lacks (0) matches nothing.
    const auto id = [](qint64 v) { return QVariant::fromValue(v > 0 ? v : qint64(-1)); };
    const QList<std::pair<QString, QVariant>> params{{QStringLiteral("f"), f},
                                                     {QStringLiteral("fac"), id(d.factura)},
                                                     {QStringLiteral("rem"), id(d.remision)},
                                                     {QStringLiteral("nota"), id(d.nota)},
                                                     {QStringLiteral("anti"), id(d.anticipo)},
                                                     {QStringLiteral("pres"), id(d.prestamo)}};
    qint64 neto = 0;
    {
        db::Query q(c, QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Abono' THEN importe ELSE "
                                      "-importe END), 0) AS neto") +
                           propias);
        for (const auto &[n, v] : params) q.bind(n, v);
        q.open();
        neto = q.field(QStringLiteral("neto")).asInt64();
    }
    {
        // The voucher's entry loses the line's own: what is left of it is
        // checked when the unit commits.
        anotaMovimientosDe(c, QStringLiteral("documentoref = 'Ficha' AND iddocumentoref = :f"), {{"f", f}});
        db::Query q(c, QStringLiteral("DELETE") + propias);
        for (const auto &[n, v] : params) q.bind(n, v);
        q.exec();
    }
    if (neto == 0) return;
    cambiaContabilidad(c,
                       QStringLiteral("UPDATE contabilidad SET importe = importe - :m WHERE documentoref = 'Ficha' AND "
                                      "iddocumentoref = :f AND documento = 'RC' AND tipomovimiento = 'Cargo'"),
                       {{"m", QVariant::fromValue(neto)}, {"f", f}});
    cambiaContabilidad(
        c,
        QStringLiteral("DELETE FROM contabilidad WHERE documentoref = 'Ficha' AND iddocumentoref = :f AND "
                       "documento = 'RC' AND importe = 0"),
        {{"f", f}});
}

int eliminarFichaDetalle(db::ProcContext &ctx) {
    const qint64 ficha = ctx.int64(QStringLiteral("pIDFicha")), linea = ctx.int64(QStringLiteral("pIDFichaDetalle"));
    if (const int rc = ligadaAOtros(ctx, ficha); rc < 0) return rc;
    Currency importe;
    bool restar = false;
    qint64 registroNota = 0;
    DocumentosLinea docs;
    {
        db::Query q(ctx.conn, QStringLiteral("SELECT cantidadpagada, restar, idnotaregistro, idfactura, idremision, "
                                             "idnota, idanticipo, idprestamo FROM \"fichas deposito detalles\" "
                                             "WHERE idficha = :f AND idfichadetalle = :l"));
        q.bind(QStringLiteral("f"), ficha).bind(QStringLiteral("l"), linea);
        q.open();
        if (q.eof()) return -833;
        const auto id = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asInt64(); };
        docs = {id("idfactura"), id("idremision"), id("idnota"), id("idanticipo"), id("idprestamo")};
        importe = q.field(QStringLiteral("cantidadpagada")).asCurrency();
        restar = q.field(QStringLiteral("restar")).asInt64() != 0;
        registroNota = q.field(QStringLiteral("idnotaregistro")).asInt64();
    }
    if (registroNota > 0 && notaCobradaDespues(ctx.conn, ficha, registroNota)) return CodigosEliminarLinea.registros;
    if (const int rc = deshaceLineas(ctx, ficha, linea, CodigosEliminarLinea); rc < 0) return rc;
    const std::vector<qint64> notas = notasDeLaFicha(ctx.conn, ficha, linea);
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"fichas deposito detalles\" WHERE idfichadetalle = :l"),
                {{"l", linea}});
        quitaContabilidadLinea(ctx.conn, ficha, docs);
        if (registroNota > 0) quitaRegistrosNotas(ctx.conn, ficha, registroNota);
        for (qint64 nota : notas) recalculaSaldoNota(ctx.conn, nota);
        const qint64 cambio = (restar ? importe : -importe).raw();
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE \"fichas deposito\" SET totalficha = totalficha + :m WHERE idficha = :f"),
                {{"m", QVariant::fromValue(cambio)}, {"f", ficha}});
        mueveTotalDeposito(ctx.conn, ficha, cambio);
    });
    return ok ? 1 : -833;
}

// The exchange-rate adjustment of each invoice a voucher (or a payment)
// paid: the amount paid, in the invoice's currency, times the difference
// between the paying rate and the invoice's rate, in exact rates; kept on
// the invoice's payment row.
int modAjusteFichaCH(db::ProcContext &ctx) {
    const qint64 ficha = ctx.int64(QStringLiteral("pIDFicha")), cheque = ctx.int64(QStringLiteral("pIDCheque"));
    const bool esFicha = ficha > 0;
    const int fallo = esFicha ? -809 : -810;
    if (!esFicha && cheque <= 0) return fallo;
    // The paying rate and the invoices paid, read together (one row with no
    // invoice when none was paid): no row, or no rate, means no such voucher
    // or payment.
    db::Query q(ctx.conn,
                esFicha ? QStringLiteral("SELECT p.tipocambio AS pago, d.idfacturaregistro AS reg, d.cantidadpagada, "
                                         "f.idfactura, f.tipocambio, r.ajustes FROM \"fichas deposito\" p LEFT JOIN "
                                         "\"fichas deposito detalles\" d ON d.idficha = p.idficha AND "
                                         "d.idfacturaregistro > 0 LEFT JOIN facturas f ON f.idfactura = d.idfactura "
                                         "LEFT JOIN \"facturas registro\" r ON r.idfacturaregistro = "
                                         "d.idfacturaregistro WHERE p.idficha = :i")
                        : QStringLiteral("SELECT p.tipocambio AS pago, d.idfacturaregistro AS reg, d.cantidadpagada, "
                                         "f.idfactura, f.tipocambio, r.ajustes FROM cheques p LEFT JOIN \"cheques "
                                         "detalles\" d ON d.idcheque = p.idcheque AND d.idfacturaregistro > 0 LEFT "
                                         "JOIN facturas f ON f.idfactura = d.idfactura LEFT JOIN \"facturas "
                                         "registro\" r ON r.idfacturaregistro = d.idfacturaregistro WHERE "
                                         "p.idcheque = :i"));
    q.setPlanKept(true);
    q.bind(QStringLiteral("i"), esFicha ? ficha : cheque);
    // Sent in a batch: whatever the caller left queued goes in the same wait.
    db::Answer filas;
    {
        db::Pipeline envio(ctx.conn);
        filas = db::queueAnswer(q);
        envio.finish();
    }
    const int cPago = filas.column(QStringLiteral("pago")), cReg = filas.column(QStringLiteral("reg")),
              cPagada = filas.column(QStringLiteral("cantidadpagada")),
              cFactura = filas.column(QStringLiteral("idfactura")), cTipo = filas.column(QStringLiteral("tipocambio")),
              cAjustes = filas.column(QStringLiteral("ajustes"));
    if (filas.rowCount() == 0 || filas.isNull(0, cPago)) return fallo;
    const Rate pago = Rate::fromRaw(filas.integer(0, cPago));
    std::vector<std::pair<qint64, Currency>> ajustes;
    for (int r = 0; r < filas.rowCount(); ++r) {
        if (filas.isNull(r, cFactura)) continue;  // no invoice paid on this row
        const Rate factura = Rate::fromRaw(filas.integer(r, cTipo));
        Currency ajuste;
        if (pago.raw() > 0 && factura.raw() > 0)
            ajuste = Currency::fromRaw(filas.integer(r, cPagada)) * Rate::fromRaw(pago.raw() - factura.raw());
        // A register row that already holds its adjustment (a peso invoice
        // paid in pesos: 0, as a new row has it) or is not there is left.
        if (filas.isNull(r, cAjustes) || filas.integer(r, cAjustes) == ajuste.raw()) continue;
        ajustes.emplace_back(filas.integer(r, cReg), ajuste);
    }
    if (ajustes.empty()) return 1;
    // One statement prepared for every row, the rows sent together.
    const bool ok = ctx.attempt([&] {
        db::Query ajusta(ctx.conn,
                         QStringLiteral("UPDATE \"facturas registro\" SET ajustes = :a WHERE idfacturaregistro = :r"));
        db::Pipeline envio(ctx.conn);
        for (const auto &[reg, ajuste] : ajustes) {
            ajusta.bind(QStringLiteral("a"), QVariant::fromValue(ajuste.raw())).bind(QStringLiteral("r"), reg);
            db::queue(ajusta);
        }
        envio.finish();
    });
    return ok ? 1 : fallo;
}

}  // namespace

conta::Fila filaFichaDetalle(db::ProcContext &ctx) {
    conta::Fila fila;
    for (const auto &[columna, parametro] : columnasFichaDetalle)
        fila.emplace_back(QString::fromLatin1(columna), ctx.value(QString::fromLatin1(parametro)));
    return fila;
}

void registraTesoreriaDepositos() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaDepositos;1"),
          {{"pNumDeposito", K::Integer},
           {"pIDEmpresa", K::Integer},
           {"pIDSucursal", K::Integer},
           {"pIDBancoCuenta", K::Integer},
           {"pEjercicio", K::Integer},
           {"pMes", K::Integer}},
          altaDepositos);
    r.add(QStringLiteral("stpAltaDepositosDetalles;1"),
          {{"pIDDeposito", K::Integer}, {"pIDFicha", K::Integer}, {"pUsuario", K::Text}}, altaDepositosDetalles);
    r.add(QStringLiteral("stpAltaFichas;1"),
          {{"pIDDeposito", K::Integer},
           {"pIDEmpresa", K::Integer},
           {"pIDSucursal", K::Integer},
           {"pNumFicha", K::Integer},
           {"pFecha", K::DateTime},
           {"pTotalFicha", K::Currency},
           {"pTipoCambio", K::Rate},
           {"pUsuario", K::Text},
           {"pComisionGrav", K::Currency},
           {"pComisionExe", K::Currency},
           {"pIVA", K::Currency}},
          altaFichas);
    r.add(QStringLiteral("stpAltaFichasDetalles;1"),
          {{"pIDFicha", K::Integer},
           {"pIDFactura", K::Integer},
           {"pIDFacturaRegistro", K::Integer},
           {"pIDRemision", K::Integer},
           {"pIDRemisionRegistro", K::Integer},
           {"pIDRecibo", K::Integer},
           {"pIDReciboRegistro", K::Integer},
           {"pIDAnticipo", K::Integer},
           {"pIDPrestamo", K::Integer},
           {"pIDDeudorDiv", K::Integer},
           {"pIDDeudorDivRegistro", K::Integer},
           {"pIDAcreedorDiv", K::Integer},
           {"pIDComision", K::Integer},
           {"pIDCuentaContable", K::Integer},
           {"pCantidadPagada", K::Currency},
           {"pFormaPago", K::Text},
           {"pNumCobro", K::Integer},
           {"pIDCobranza", K::Integer},
           {"pIDBanco", K::Integer},
           {"pIDCheque", K::Integer},
           {"pIDTarjetaCredito", K::Integer},
           {"pDescripcion", K::Text},
           {"pUsuario", K::Text},
           {"pIDBancoSATOrig", K::Integer},
           {"pNumCtaOrig", K::Text},
           {"pRFC", K::Text},
           {"pComisionGrav", K::Currency},
           {"pComisionExe", K::Currency},
           {"pIVAComision", K::Currency},
           {"pRestar", K::Boolean},
           {"pIDNota", K::Integer},
           {"pIDNotaRegistro", K::Integer}},
          altaFichasDetalles);
    r.add(QStringLiteral("stpAltaNotaRegistro;1"),
          {{"pIDNota", K::Integer},
           {"pFechaRegistro", K::DateTime},
           {"pEstadoRegistro", K::Text},
           {"pTipoRegistro", K::Text},
           {"pFormaPago", K::Text},
           {"pCantidadPagada", K::Currency},
           {"pIDCheque", K::Integer},
           {"pIDFichaDeposito", K::Integer},
           {"pIDAnticipo", K::Integer},
           {"pIDDocumento", K::Integer},
           {"pIDCaja", K::Integer},
           {"pDocumento", K::Text},
           {"pUsuario", K::Text}},
          altaNotaRegistro);
    r.add(QStringLiteral("stpEliminarFichaError;1"), {{"pIDFicha", K::Int64}, {"pUsuario", K::Text}}, eliminarFicha);
    r.add(QStringLiteral("stpEliminarFichaDetalle;1"), {{"pIDFicha", K::Integer}, {"pIDFichaDetalle", K::Integer}},
          eliminarFichaDetalle);
    r.add(QStringLiteral("stpModAjusteFichaCH;1"), {{"pIDFicha", K::Integer}, {"pIDCheque", K::Integer}},
          modAjusteFichaCH);
}

}  // namespace tesoreria
}  // namespace qv::procedures
