// The bank reconciliation of an account's month: the books (the ledger lines
// of the account's subaccount) against the captured bank statements, with
// what stays pending on either side.
#include "database/procedures/TesoreriaComun.h"
#include "database/procedures/TesoreriaConciliacionTablas.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Pipeline.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv::procedures {
namespace tesoreria {
namespace {

using K = db::ParamKind;
using conciliacion::abreFilasPorEscribir, conciliacion::abreGrupos, conciliacion::escribeLlevados,
    conciliacion::esTexto, conciliacion::kColumnas, conciliacion::kFilasPorEscribir, conciliacion::kGrupos,
    conciliacion::kLlevados, conciliacion::kRanuraTexto, conciliacion::kTextos, conciliacion::textoEscribeFilas;

// What takes part in a reconciliation: a payment, a deposit voucher, another
// ledger operation on the bank subaccount, or a statement line that points
// at none of them.  Amounts are raw Currency; the book side is the net of
// its ledger lines (cargo positive), the statement side the net of its
// statement lines (abono positive), so both read "money into the account".
struct PartidaConcilia {
    enum Clase { Pago = 0, Ficha = 1, Poliza = 2, SoloBanco = 3 };
    Clase clase = Pago;
    qint64 id = 0;
    qint64 libro = 0, banco = 0;
    bool enLibros = false, enBanco = false;
    // Dates as the database gives them (written back as they came); whether
    // each lies before the month is asked of the database too.
    QVariant fechaConta, fechaEdo;
    bool contaAnterior = false, edoAnterior = false;
    QString numero;  // the payment's or voucher's number, as statement lines write it
    QString refConta, refEdo, tipo, nomTipo, nomTipoLibro, beneficiario, concepto;
    bool esCheque = false;  // a payment of kind "Cheque"
    qint64 idEstadoCuenta = 0, idDetalle = 0;
};

// The items of a reconciliation by their kind and key: found by a hash of
// the key while they are gathered (a busy month is thousands of them), read
// in the order of their keys, as their rows are written and the lines
// linked to nothing are matched.
class Partidas {
public:
    using Clave = std::pair<int, qint64>;
    void reserva(std::size_t n) {
        items_.reserve(n);
        indice_.reserve(n);
    }
    // The item of the key (made empty when new) and whether it is new.
    std::pair<PartidaConcilia &, bool> busca(const Clave &k) {
        const auto [it, nueva] = indice_.try_emplace(k, items_.size());
        if (nueva) items_.emplace_back(k, PartidaConcilia{});
        return {items_[it->second].second, nueva};
    }
    PartidaConcilia &operator[](const Clave &k) { return busca(k).first; }
    std::size_t size() const { return items_.size(); }
    // Each item with its key, in the order of the keys.
    std::vector<const std::pair<Clave, PartidaConcilia> *> enOrden() const {
        std::vector<const std::pair<Clave, PartidaConcilia> *> r;
        r.reserve(items_.size());
        for (const auto &i : items_) r.push_back(&i);
        std::sort(r.begin(), r.end(), [](const auto *a, const auto *b) { return a->first < b->first; });
        return r;
    }

private:
    struct Hash {
        std::size_t operator()(const Clave &k) const { return std::hash<qint64>{}(k.second * 8 + k.first); }
    };
    std::vector<std::pair<Clave, PartidaConcilia>> items_;
    std::unordered_map<Clave, std::size_t, Hash> indice_;
};

// The seven pending columns of a detail row, in the table's order.
struct Pendientes {
    qint64 chTransito = 0, retirosCheques = 0, retirosOtros = 0, retirosDifCh = 0, abonosNoRetirados = 0,
           depTransito = 0, otrosDep = 0;
    // What the pending amounts add to the statement balance to give the books'.
    qint64 efecto() const {
        return -chTransito - abonosNoRetirados + depTransito + retirosCheques + retirosOtros + retirosDifCh - otrosDep;
    }
};

const QStringList codigosDeposito = {QStringLiteral("DEP."),    QStringLiteral("CHDP"),
                                     QStringLiteral("P.BANC."), QStringLiteral("P.EXT."),
                                     QStringLiteral("INT.GAN"), QStringLiteral("TRAS.CTA.INV.A.CH")};

// @choice a difference between the books and the statement goes to the
// pending column that moves the statement balance towards the books': a book
// withdrawal the bank has not made is a cheque in transit (a payment of kind
// "Cheque") or a book abono not withdrawn (any other); a book deposit not on
// the statement is a deposit in transit; a bank withdrawal not booked is a
// withdrawal for a cheque (code "CH") or another one; a bank deposit not
// booked is another deposit not booked; when both sides hold the item and
// differ, the bank withdrawing more is a withdrawal by cheque difference,
// withdrawing less a book abono not withdrawn, depositing more another
// deposit not booked and depositing less a deposit in transit.
Pendientes pendientesDe(const PartidaConcilia &p) {
    Pendientes r;
    const qint64 d = p.libro - p.banco;
    if (d == 0) return r;
    const bool deposito = p.libro > 0 || (p.libro == 0 && p.banco > 0);
    if (deposito) {
        (d > 0 ? r.depTransito : r.otrosDep) = d > 0 ? d : -d;
        return r;
    }
    if (d > 0) {
        if (p.enLibros)
            r.retirosDifCh = d;
        else
            (p.tipo == QLatin1String("CH") ? r.retirosCheques : r.retirosOtros) = d;
    } else {
        (p.esCheque && !p.enBanco ? r.chTransito : r.abonosNoRetirados) = -d;
    }
    return r;
}

// A statement line as the matching takes it: its net (abono positive), its
// date as the database gives it and whether that lies before the month.
struct Linea {
    qint64 id, idEstado, neto;
    QVariant fecha;
    bool anterior;
    QString numero, referencia, fijo, nombre;
};

// The items a reconciliation left pending, as the next month starts from
// them: a payment or voucher by its id, another book operation on its own,
// and a statement line linked to nothing added to `sueltas` to be matched
// again.  A row's side signs follow its movement type (a deposit code is
// money in).  The opening-balance gap is not carried: it is worked out again.
// In binary form, its dates cast to text.
db::Answer pidePendientes(db::Connection &c, qint64 idConciliacion) {
    db::Query q(
        c, QStringLiteral(
               "SELECT d.idcheque, d.idficha, CAST(d.fechaconta AS TEXT) AS fechaconta, d.referenciaconta, "
               "d.cantidadconta, CAST(d.fechaedo AS TEXT) AS fechaedo, "
               "d.referenciaedo, d.cantidadedo, d.idestadocuenta, d.idestadocuentadetalle, d.encontabilidad, "
               "d.enestadocuenta, d.tipomovimiento, d.nomtipomovimiento, d.beneficiario, d.concepto, "
               "ch.numcheque, ch.tipocheque, f.numficha, CAST(l.fecha AS TEXT) AS lineafecha, l.numero AS lineanumero, "
               "l.referencia AS lineareferencia, l.cargo AS lineacargo, l.abono AS lineaabono, "
               "tm.tipomovimientofijo AS lineafijo, tm.tipomovimiento AS lineanombre "
               "FROM \"conciliacion bancaria detalles\" d "
               "LEFT JOIN cheques ch ON d.idcheque > 0 AND ch.idcheque = d.idcheque "
               "LEFT JOIN \"fichas deposito\" f ON d.idficha > 0 AND f.idficha = d.idficha "
               "LEFT JOIN \"estados cuenta detalles\" l ON l.idestadocuentadetalle = d.idestadocuentadetalle "
               "AND d.idcheque = 0 AND d.idficha = 0 AND d.encontabilidad = 0 "
               "LEFT JOIN \"tipos movimiento\" tm ON tm.idtipomovimiento = l.idtipomovimiento "
               "WHERE d.idconciliacion = :i AND (d.chtransitonocob <> 0 OR d.retiroschequesnocontabilizados <> 0 "
               "OR d.retirosotrosnocontabilizados <> 0 OR d.retirospordifchnocontabilizados <> 0 "
               "OR d.abonoscontanoretiradosporbanco <> 0 OR d.depentransito <> 0 "
               "OR d.otrosdepnocontabilizados <> 0) "
               "AND NOT (d.idcheque = 0 AND d.idficha = 0 AND d.enestadocuenta = 0 "
               "AND d.referenciaconta = 'SALDO INICIAL' AND d.nomtipomovimiento = 'Diferencia de saldos iniciales') "
               "ORDER BY d.idconciliaciondetalle"));
    q.bind(QStringLiteral("i"), idConciliacion);
    q.setFetchWhole(true);
    return db::queueAnswer(q, db::AnswerForm::Binary);
}

void cargaPendientes(const db::Answer &t, Partidas &partidas, std::vector<Linea> &sueltas) {
    // Columns by position, each name looked up once for the whole read.
    const auto col = [&t](const char *n) { return t.column(QString::fromLatin1(n)); };
    const int iCheque = col("idcheque"), iFicha = col("idficha"), iFechaConta = col("fechaconta"),
              iRefConta = col("referenciaconta"), iConta = col("cantidadconta"), iFechaEdo = col("fechaedo"),
              iRefEdo = col("referenciaedo"), iEdo = col("cantidadedo"), iEstado = col("idestadocuenta"),
              iDetalle = col("idestadocuentadetalle"), iEnLibros = col("encontabilidad"),
              iEnBanco = col("enestadocuenta"), iTipo = col("tipomovimiento"), iNombre = col("nomtipomovimiento"),
              iBenef = col("beneficiario"), iConcepto = col("concepto"), iNumCheque = col("numcheque"),
              iTipoCheque = col("tipocheque"), iNumFicha = col("numficha"), iLineaFecha = col("lineafecha"),
              iLineaNumero = col("lineanumero"), iLineaRef = col("lineareferencia"), iLineaCargo = col("lineacargo"),
              iLineaAbono = col("lineaabono"), iLineaFijo = col("lineafijo"), iLineaNombre = col("lineanombre");
    qint64 propia = 0;
    for (int f = 0, n = t.rowCount(); f < n; ++f) {
        const auto entero = [&t, f](int i) { return t.integer(f, i); };
        const auto texto = [&t, f](int i) { return t.text(f, i); };
        PartidaConcilia p;
        const qint64 cheque = entero(iCheque), ficha = entero(iFicha);
        p.enLibros = int(entero(iEnLibros)) != 0;
        p.enBanco = int(entero(iEnBanco)) != 0;
        if (cheque <= 0 && ficha <= 0 && !p.enLibros) {
            sueltas.push_back(Linea{entero(iDetalle), entero(iEstado), entero(iLineaAbono) - entero(iLineaCargo),
                                    t.value(f, iLineaFecha), true, texto(iLineaNumero).trimmed(), texto(iLineaRef),
                                    texto(iLineaFijo), texto(iLineaNombre)});
            continue;
        }
        const QString tipo = texto(iTipo);
        const qint64 signo = codigosDeposito.contains(tipo) ? 1 : -1;
        p.libro = signo * entero(iConta);
        p.banco = signo * entero(iEdo);
        p.fechaConta = t.value(f, iFechaConta);
        p.fechaEdo = t.value(f, iFechaEdo);
        p.contaAnterior = p.edoAnterior = true;
        p.refConta = texto(iRefConta);
        p.refEdo = texto(iRefEdo);
        const QString nombre = texto(iNombre);
        p.nomTipoLibro = nombre;
        if (p.enBanco) {
            p.tipo = tipo;
            p.nomTipo = nombre;
        }
        p.beneficiario = texto(iBenef);
        p.concepto = texto(iConcepto);
        p.idEstadoCuenta = entero(iEstado);
        p.idDetalle = entero(iDetalle);
        if (cheque > 0) {
            p.clase = PartidaConcilia::Pago;
            p.id = cheque;
            p.numero = QString::number(entero(iNumCheque));
            p.esCheque = texto(iTipoCheque) == QLatin1String("Cheque");
        } else if (ficha > 0) {
            p.clase = PartidaConcilia::Ficha;
            p.id = ficha;
            p.numero = QString::number(entero(iNumFicha));
        } else {
            // Another operation: its number is not kept, so it stands on its own.
            p.clase = PartidaConcilia::Poliza;
            p.id = -(++propia);
            p.numero = p.refConta.trimmed();
        }
        partidas[{int(p.clase), p.id}] = std::move(p);
    }
}

QDateTime fechaVacia() {
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

// Text columns are NOT NULL: an absent text is written empty.
QString textoCortado(const QString &t, int largo) {
    return t.isNull() ? QStringLiteral("") : t.left(largo);
}
QVariant texto(const QString &t, int largo) {
    return QVariant(textoCortado(t, largo));
}

// The plain payments of the month, staged as the rows the matching below
// would build for them: a payment booked in the month that leaves money,
// not carried from the month before, with exactly one statement line of the
// month linked to it for the same amount, whose number is all digits, and
// whose texts are short enough that no cut-off applies.  Anything else (or
// anything whose texts are long) is left to the matching.  `pagos` is the
// books' grouping of the payments' ledger lines; `lineas(alias)` says which
// statement lines take part.  Each payment finds its line, and that no other
// line takes part, by the lines' payment index, however many rows the
// planner expects of the grouping.  Parameters: the grouping's and the
// lines', :d0 … the deposit codes and :u the user; when carrying, the
// payments carried are in `conciliacion_llevados`.  The conditions on the
// payment's own figures are put on its line's (equal to them by the join),
// and its first day is only asked when the books are read from before the
// month: the planner then expects as many payments as the month has.
QString textoPagosLlanos(const QString &pagos, const std::function<QString(const char *)> &lineas, bool desdeAnterior) {
    QStringList codigos;
    for (qsizetype k = 0; k < codigosDeposito.size(); ++k) codigos << QStringLiteral(":d%1").arg(k);
    return QStringLiteral(
               "INSERT INTO %1 (grupo, orden, fechaconta, referenciaconta, cantidadconta, fechaedo, referenciaedo, "
               "cantidadedo, idcheque, idestadocuenta, idestadocuentadetalle, encontabilidad, enestadocuenta, "
               "tipomovimiento, nomtipomovimiento, beneficiario, concepto, usuario) "
               "SELECT 0, g.id, g.fecha, CAST(COALESCE(ch.numcheque, 0) AS TEXT), -g.neto, l.fecha, l.numero, "
               "-g.neto, g.id, l.idestadocuenta, l.idestadocuentadetalle, 1, 1, "
               "CASE WHEN COALESCE(l.tipomovimientofijo, '') IN ('', %2) THEN 'CH' ELSE l.tipomovimientofijo END, "
               "CASE WHEN COALESCE(l.tipomovimiento, '') <> '' THEN l.tipomovimiento "
               "WHEN COALESCE(ch.tipocheque, '') <> '' THEN ch.tipocheque ELSE 'Cheque' END, "
               "COALESCE(ch.beneficiario, ''), COALESCE(ch.descripcion, ''), CAST(:u AS VARCHAR(30)) "
               "FROM (%3) g "
               "JOIN vista_estados_cuenta_detalles l ON l.idcheque = g.id AND %4 "
               "LEFT JOIN cheques ch ON ch.idcheque = g.id "
               "WHERE l.idcheque > 0 AND l.abono - l.cargo < 0 AND l.abono - l.cargo = g.neto%7 "
               "AND l.fecha >= :mi AND l.numero <> '' AND TRIM(l.numero, '0123456789') = '' "
               "AND LENGTH(l.numero) <= 200 AND COALESCE(LENGTH(l.tipomovimientofijo), 0) <= 15 "
               "AND COALESCE(LENGTH(l.tipomovimiento), 0) <= 50 AND COALESCE(LENGTH(ch.tipocheque), 0) <= 50 "
               "AND COALESCE(LENGTH(ch.beneficiario), 0) <= 250 AND COALESCE(LENGTH(ch.descripcion), 0) <= 250 "
               "AND NOT EXISTS (SELECT 1 FROM \"estados cuenta detalles\" o%5)%6")
        .arg(
            QLatin1String(kFilasPorEscribir), codigos.join(QStringLiteral(", ")), pagos, lineas("l"),
            // The month alone when carrying: the line's own statement, and
            // the other line told apart by the payment index's own key
            // before its row is read.
            desdeAnterior ? QStringLiteral(" WHERE o.idcheque = g.id AND o.idestadocuentadetalle <> "
                                           "l.idestadocuentadetalle AND o.idestadocuenta = l.idestadocuenta")
                          : QStringLiteral(" JOIN \"estados cuenta\" oe ON oe.idestadocuenta = o.idestadocuenta "
                                           "WHERE o.idcheque = g.id AND %1 "
                                           "AND o.idestadocuentadetalle <> l.idestadocuentadetalle")
                                .arg(lineas("oe")),
            desdeAnterior
                ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 k WHERE k.id = g.id)").arg(QLatin1String(kLlevados))
                : QString(),
            desdeAnterior ? QString() : QStringLiteral(" AND g.fecha >= :mi"));
}

// The reconciliation of the account, year and month, rebuilt whole with its
// detail rows in the procedure's one transaction; gives its id.
// @choice the books are the ledger lines of the bank subaccount from the
// first month with a captured statement to the end of the month, grouped by
// the payment ("CH") or deposit voucher ("Ficha") they belong to, else by
// their operation; the ledger's "Saldo Inicial" lines and everything before
// that first month are covered by the statements' opening balance.
// @choice the statement side is every line of the account's statements up to
// the month; a line first joins the payment or voucher it is linked to, and a
// line linked to nothing joins a book item of the same net amount whose
// number (payment or voucher number, or the operation's reference) equals the
// line's number; what is left stays a statement item of its own.
// @choice an item whose book and statement sides agree and that has nothing
// in the month is left out; every other item is a detail row.  A row whose
// first date lies before the month is carried: conciliacionanterior 1 and the
// previous month in ejercicioconcant and mesconcant.
// @choice what the captured opening balances do not explain (the books before
// the first statement differing from its opening balance, or opening balances
// typed that do not follow the month before) is one more pending row,
// "SALDO INICIAL", so that the book balance of the reconciliation is always
// the ledger balance of the subaccount at the end of the month.
// @choice diferencia is the statement amount less the booked one (what a
// clean-up adds to the payment or voucher), 0 when either side is missing.
// @choice -354 when the month before has a captured statement of the account
// and no reconciliation; -351 and -352 never arise (a failed write throws and
// the transaction rolls back); -353 when the stored reconciliation vanished
// while it was rebuilt.
int generarConciliacion(db::ProcContext &ctx) {
    const QVariant cta = ctx.value(QStringLiteral("pIDBancoCuenta"));
    const QVariant emp = ctx.value(QStringLiteral("pIDEmpresa"));
    const QVariant suc = ctx.value(QStringLiteral("pIDSucursal"));
    const int ejercicio = ctx.integer(QStringLiteral("pEjercicio"));
    const int mes = ctx.integer(QStringLiteral("pMes"));
    const QString usuario = conta::noNulo(ctx.text(QStringLiteral("pUsuario"))).toString();
    if (cta.toLongLong() <= 0 || ejercicio <= 0 || mes < 1 || mes > 12) return -350;
    const int anteriorY = mes == 1 ? ejercicio - 1 : ejercicio, anteriorM = mes == 1 ? 12 : mes - 1;
    const QDateTime inicioMes(QDate(ejercicio, mes, 1), QTime(0, 0));
    const QDateTime fin = inicioMes.addMonths(1);
    // The month's and the month before's statement and reconciliation, the
    // first statement's month and the subaccount's ledger balance before the
    // month and within it: reads that do not depend on one another, sent
    // together (one round trip on PostgreSQL).
    db::Answer estadoMes, estadoPrevio, conciliacionMes, conciliacionPrevia, primerMes, libros;
    {
        db::Pipeline envio(ctx.conn);
        const QString textoEstado = QStringLiteral(
            "SELECT idestadocuenta, saldoactual FROM \"estados cuenta\" WHERE idbancocuenta = :c AND ejercicio = :y "
            "AND mes = :m AND idempresa = :e AND idsucursal = :s");
        const QString textoConciliacion = QStringLiteral(
            "SELECT idconciliacion, saldocontable, saldoestadocuenta FROM \"conciliacion bancaria\" "
            "WHERE idbancocuenta = :c AND ejercicio = :y AND mes = :m AND idempresa = :e AND idsucursal = :s");
        const auto delMes = [&](const QString &texto, int y, int m) {
            db::Query q(ctx.conn, texto);
            q.bind(QStringLiteral("c"), cta).bind(QStringLiteral("y"), y).bind(QStringLiteral("m"), m);
            q.bind(QStringLiteral("e"), emp).bind(QStringLiteral("s"), suc);
            return db::queueAnswer(q);
        };
        estadoMes = delMes(textoEstado, ejercicio, mes);
        estadoPrevio = delMes(textoEstado, anteriorY, anteriorM);
        conciliacionMes = delMes(textoConciliacion, ejercicio, mes);
        conciliacionPrevia = delMes(textoConciliacion, anteriorY, anteriorM);
        db::Query p(ctx.conn, QStringLiteral("SELECT MIN(ejercicio * 100 + mes) AS primero FROM \"estados cuenta\" "
                                             "WHERE idbancocuenta = :c AND idempresa = :e AND idsucursal = :s"));
        p.bind(QStringLiteral("c"), cta).bind(QStringLiteral("e"), emp).bind(QStringLiteral("s"), suc);
        primerMes = db::queueAnswer(p);
        // Each sum over its own range of the account's dates: a date is not
        // compared line by line (a text date against a date column is
        // tried as a number each time).
        db::Query l(ctx.conn,
                    QStringLiteral("SELECT (SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe "
                                   "END) FROM contabilidad WHERE idcuentacontable = :c AND fecha < :i "
                                   "AND idempresa = :e) AS antes, "
                                   "(SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) "
                                   "FROM contabilidad WHERE idcuentacontable = :c AND fecha >= :i AND fecha < :f "
                                   "AND idempresa = :e) AS mes"));
        l.bind(QStringLiteral("i"), inicioMes).bind(QStringLiteral("e"), emp).bind(QStringLiteral("c"), cta);
        l.bind(QStringLiteral("f"), fin);
        libros = db::queueAnswer(l);
        envio.finish();
    }
    const auto entero = [](const db::Answer &a, const char *columna) {
        const db::Field f = a.field(QString::fromLatin1(columna));
        return f.isNull() ? qint64(0) : f.asInt64();
    };
    const auto importe = [](const db::Answer &a, const char *columna) {
        const db::Field f = a.field(QString::fromLatin1(columna));
        return f.isNull() ? qint64(0) : f.asCurrency().raw();
    };
    const qint64 idEstado = entero(estadoMes, "idestadocuenta");
    if (idEstado <= 0) return -350;
    // The window reads a statement balance of 0 or below as 0: so does the reconciliation.
    const qint64 saldoBanco = std::max<qint64>(importe(estadoMes, "saldoactual"), 0);
    if (entero(estadoPrevio, "idestadocuenta") > 0 && entero(conciliacionPrevia, "idconciliacion") <= 0) return -354;

    const qint64 primero = entero(primerMes, "primero");
    const QDateTime inicio(QDate(int(primero / 100), int(primero % 100), 1), QTime(0, 0));
    // @choice a month after January starts from the stored reconciliation of
    // the month before (its pending rows and book balance stand for the whole
    // history, and only the month's own lines are read) when that one still
    // agrees with the books and the statement: the ledger balance of the
    // subaccount before the month equals its book balance and the statement
    // balance is the one it used.  Otherwise, and for January, the history
    // since the first statement is read again.  The windows rebuild January
    // to the month in order, so each month finds the one before fresh.
    const qint64 idPrevio = mes > 1 ? entero(conciliacionPrevia, "idconciliacion") : 0;
    const qint64 librosAntes = entero(libros, "antes");
    const bool desdeAnterior =
        idPrevio > 0 && librosAntes == importe(conciliacionPrevia, "saldocontable") &&
        std::max<qint64>(importe(estadoPrevio, "saldoactual"), 0) == importe(conciliacionPrevia, "saldoestadocuenta");
    const QDateTime inicioLectura = desdeAnterior ? inicioMes : inicio;
    const qint64 saldoLibros = librosAntes + entero(libros, "mes");

    // The month before's pending rows (when carrying), the books, the
    // statement lines and the header's refresh depend only on the reads
    // above and not on one another: sent together (one round trip on
    // PostgreSQL).  The header kept (its id stays), its rows rebuilt.
    qint64 idConciliacion = entero(conciliacionMes, "idconciliacion");
    // The period's ledger lines of the subaccount grouped by the item they
    // belong to (the plain payments' write and the books' read share it).
    // A line's kind of item and the lines of the period, for the lines
    // under the alias given ("" or "x.").
    const auto claseDe = [](const QString &a) {
        return QStringLiteral("CASE WHEN %1documentoref = 'CH' OR %1documento = 'CH' THEN 0 "
                              "WHEN %1documentoref = 'Ficha' OR %1documento = 'Ficha' THEN 1 ELSE 2 END")
            .arg(a);
    };
    const auto delPeriodo = [](const QString &a) {
        return QStringLiteral("%1idempresa = :e AND %1idcuentacontable = :c AND %1fecha >= :i AND %1fecha < :f "
                              "AND %1documento <> 'Saldo Inicial'")
            .arg(a);
    };
    // The reference and description only an operation of its own uses
    // (kind 2, by its movement number) are looked up for those few after
    // the grouping, not carried through it for every payment.
    const QString grupos =
        QStringLiteral("SELECT ") + claseDe(QString()) +
        QStringLiteral(
            " AS clase, "
            "CASE WHEN documentoref = 'CH' THEN iddocumentoref WHEN documento = 'CH' THEN iddocumento "
            "WHEN documentoref = 'Ficha' THEN iddocumentoref WHEN documento = 'Ficha' THEN iddocumento "
            "ELSE nummovimiento END AS id, "
            "CAST(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) AS BIGINT) AS neto, "
            "MIN(fecha) AS fecha, "
            "CASE WHEN MIN(fecha) < :mi THEN 1 ELSE 0 END AS anterior FROM contabilidad WHERE ") +
        delPeriodo(QString()) + QStringLiteral(" GROUP BY 1, 2");
    // The same grouping made on SQLite straight into its kept table, line by
    // line on the table's key (a line of an item already there adds to its
    // net, keeps the earlier date and marks it as reaching before the month):
    // no sort of the period's lines by their item first, as a GROUP BY over
    // the two worked-out keys has.
    const QString gruposLineaALinea =
        QStringLiteral("INSERT INTO %1 (clase, id, neto, fecha, anterior) SELECT ").arg(QLatin1String(kGrupos)) +
        claseDe(QString()) +
        QStringLiteral(
            ", CASE WHEN documentoref = 'CH' THEN iddocumentoref WHEN documento = 'CH' THEN iddocumento "
            "WHEN documentoref = 'Ficha' THEN iddocumentoref WHEN documento = 'Ficha' THEN iddocumento "
            "ELSE nummovimiento END, "
            "CAST(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END AS BIGINT), fecha, "
            "CASE WHEN fecha < :mi THEN 1 ELSE 0 END FROM contabilidad WHERE ") +
        delPeriodo(QString()) +
        QStringLiteral(" ON CONFLICT (clase, id) DO UPDATE SET neto = neto + excluded.neto, "
                       "fecha = MIN(fecha, excluded.fecha), anterior = MAX(anterior, excluded.anterior)");
    const auto deLaOperacion = [&](const char *columna) {
        return QStringLiteral("CASE WHEN g.clase = 2 THEN (SELECT MIN(x.%1) FROM contabilidad x WHERE "
                              "x.nummovimiento = g.id AND %2 AND %3 = 2) END AS %1")
            .arg(QLatin1String(columna), delPeriodo(QStringLiteral("x.")), claseDe(QStringLiteral("x.")));
    };
    const auto ligaGrupos = [&](db::Query &q) {
        q.bind(QStringLiteral("e"), emp).bind(QStringLiteral("c"), cta);
        q.bind(QStringLiteral("i"), inicioLectura).bind(QStringLiteral("f"), fin).bind(QStringLiteral("mi"), inicioMes);
    };
    // The statement lines taking part: the month alone when carrying (the
    // period's own statement, by its key); every statement up to the month
    // otherwise.
    const auto lineasDe = [desdeAnterior](const char *a) {
        return QStringLiteral("%1.idbancocuenta = :c AND %1.idempresa = :e AND %1.idsucursal = :s AND %2")
            .arg(QLatin1String(a), desdeAnterior ? QStringLiteral("%1.ejercicio = :y AND %1.mes = :m")
                                                 : QStringLiteral("%1.ejercicio * 100 + %1.mes <= :p"))
            .arg(QLatin1String(a));
    };
    const auto ligaLineas = [&](db::Query &q) {
        q.bind(QStringLiteral("c"), cta).bind(QStringLiteral("e"), emp).bind(QStringLiteral("s"), suc);
        if (desdeAnterior)
            q.bind(QStringLiteral("y"), ejercicio).bind(QStringLiteral("m"), mes);
        else
            q.bind(QStringLiteral("p"), ejercicio * 100 + mes);
    };
    // @choice the plain payments are written by the database itself on
    // SQLite, where reading them and writing them back costs the program
    // more than the statement costs the engine (a year of 24,000 payments:
    // 0.54 s against 1.05 s); on PostgreSQL the staged rows and the second
    // write cost the server more than the reading and copying they save
    // (0.63 s against 0.5 s), so there every row is worked out here and
    // written by COPY.
    const bool llanos = ctx.conn.engine() != db::Engine::PostgreSQL;
    db::Answer pendientes, librosMes, lineas;
    // A new month's header goes first in the same batch (its id is only
    // needed by the rows written after the matching); a refused one refuses
    // the call.
    std::optional<db::Answer> cabecera;
    {
        db::Pipeline envio(ctx.conn);
        if (idConciliacion <= 0) {
            const conta::Fila fila = conta::filaDe(ctx, {{"idbancocuenta", cta},
                                                         {"idempresa", emp},
                                                         {"idsucursal", suc},
                                                         {"ejercicio", QVariant(ejercicio)},
                                                         {"mes", QVariant(mes)},
                                                         {"idestadocuenta", QVariant(idEstado)},
                                                         {"saldoestadocuenta", QVariant(saldoBanco)},
                                                         {"saldocontable", QVariant(saldoLibros)},
                                                         {"usuario", QVariant(usuario)}});
            db::Query h(ctx.conn, conta::textoInsercion(QStringLiteral("conciliacion bancaria"), fila,
                                                        QStringLiteral("idconciliacion")));
            for (std::size_t i = 0; i < fila.size(); ++i) h.bindAt(int(i), fila[i].second);
            if (!ctx.attempt([&] { cabecera = db::queueAnswer(h); })) return -353;
        } else {
            db::Query u(ctx.conn, QStringLiteral("UPDATE \"conciliacion bancaria\" SET idestadocuenta = :d, "
                                                 "saldoestadocuenta = :b, saldocontable = :l, usuario = :u "
                                                 "WHERE idconciliacion = :i"));
            u.bind(QStringLiteral("d"), idEstado).bind(QStringLiteral("b"), saldoBanco);
            u.bind(QStringLiteral("l"), saldoLibros).bind(QStringLiteral("u"), usuario);
            u.bind(QStringLiteral("i"), idConciliacion);
            db::queue(u);
            db::Query x(ctx.conn,
                        QStringLiteral("DELETE FROM \"conciliacion bancaria detalles\" WHERE idconciliacion = :i"));
            x.bind(QStringLiteral("i"), idConciliacion);
            db::queue(x);
        }
        if (desdeAnterior) pendientes = pidePendientes(ctx.conn, idPrevio);
        // The plain payments written by the database itself (most of a
        // month), before the reads, which then leave them out.
        if (llanos) {
            if (desdeAnterior) escribeLlevados(ctx.conn, pendientes);
            abreFilasPorEscribir(ctx.conn);
            // The grouping once, kept for both: the plain payments are its
            // first kind.
            abreGrupos(ctx.conn);
            db::Query g(ctx.conn, gruposLineaALinea);
            ligaGrupos(g);
            db::queue(g);
            db::Query q(ctx.conn,
                        textoPagosLlanos(QStringLiteral("SELECT * FROM %1 WHERE clase = 0").arg(QLatin1String(kGrupos)),
                                         lineasDe, desdeAnterior));
            q.bind(QStringLiteral("mi"), inicioMes);
            ligaLineas(q);
            for (qsizetype k = 0; k < codigosDeposito.size(); ++k)
                q.bind(QStringLiteral("d%1").arg(k), codigosDeposito[k]);
            q.bind(QStringLiteral("u"), texto(usuario, 30));
            db::queue(q);
        }
        db::Query q(ctx.conn,
                    QStringLiteral("SELECT g.clase, g.id, g.neto, CAST(g.fecha AS TEXT) AS fecha, g.anterior, "
                                   "%3, %4, ch.numcheque, ch.tipocheque, ch.beneficiario, "
                                   "ch.descripcion AS concepto, f.numficha, f.numfichacomp FROM (%1) g "
                                   "LEFT JOIN cheques ch ON g.clase = 0 AND ch.idcheque = g.id "
                                   "LEFT JOIN \"fichas deposito\" f ON g.clase = 1 AND f.idficha = g.id "
                                   "%2")
                        .arg(llanos ? QStringLiteral("SELECT * FROM %1").arg(QLatin1String(kGrupos)) : grupos,
                             llanos ? QStringLiteral("WHERE NOT (g.clase = 0 AND EXISTS (SELECT 1 FROM %1 s WHERE "
                                                     "s.grupo = 0 AND s.orden = g.id))")
                                          .arg(QLatin1String(kFilasPorEscribir))
                                    : QString(),
                             deLaOperacion("referencia"), deLaOperacion("descripcion")));
        if (llanos) {
            q.bind(QStringLiteral("e"), emp).bind(QStringLiteral("c"), cta);
            q.bind(QStringLiteral("i"), inicioLectura).bind(QStringLiteral("f"), fin);
        } else {
            ligaGrupos(q);
        }
        q.setFetchWhole(true);
        // The month's readings come in binary form (their thousands of
        // integers read without digits; every date is cast to text, as it
        // is written back).
        librosMes = db::queueAnswer(q, db::AnswerForm::Binary);
        db::Query e(ctx.conn,
                    QStringLiteral("SELECT idestadocuentadetalle, idestadocuenta, CAST(fecha AS TEXT) AS fechatexto, "
                                   "numero, referencia, cargo, abono, idcheque, idficha, tipomovimientofijo, "
                                   "tipomovimiento, CASE WHEN fecha < :mi THEN 1 ELSE 0 END AS anterior "
                                   "FROM vista_estados_cuenta_detalles v WHERE %1%2 "
                                   "ORDER BY fecha, idestadocuentadetalle")
                        .arg(lineasDe("v"),
                             llanos ? QStringLiteral(" AND NOT (idcheque > 0 AND idcheque IN (SELECT orden FROM %1))")
                                          .arg(QLatin1String(kFilasPorEscribir))
                                    : QString()));
        ligaLineas(e);
        e.bind(QStringLiteral("mi"), inicioMes);
        e.setFetchWhole(true);
        lineas = db::queueAnswer(e, db::AnswerForm::Binary);
        try {
            envio.finish();
        } catch (const db::DbError &x) {
            if (!cabecera || envio.refusedStatement() != 0) throw;
            ctx.conn.markRefused(x.text());
            return -353;
        }
    }

    Partidas partidas;
    partidas.reserva(
        std::size_t((desdeAnterior ? pendientes.rowCount() : 0) + librosMes.rowCount() + lineas.rowCount()) + 1);
    // Statement lines linked to nothing; a carried one comes first, as its date does.
    std::vector<Linea> sueltas;
    if (desdeAnterior) cargaPendientes(pendientes, partidas, sueltas);
    {
        const db::Answer &t = librosMes;
        // Columns by position: a year of payments is read once per month of the run.
        const auto col = [&t](const char *n) { return t.column(QString::fromLatin1(n)); };
        const int iClase = col("clase"), iId = col("id"), iNeto = col("neto"), iFecha = col("fecha"),
                  iAnt = col("anterior"), iNumCheque = col("numcheque"), iTipo = col("tipocheque"),
                  iBenef = col("beneficiario"), iConcepto = col("concepto"), iNumFicha = col("numficha"),
                  iComp = col("numfichacomp"), iRef = col("referencia"), iDesc = col("descripcion");
        for (int f = 0, n = t.rowCount(); f < n; ++f) {
            PartidaConcilia p;
            p.clase = PartidaConcilia::Clase(int(t.integer(f, iClase)));
            p.id = t.integer(f, iId);
            p.libro = t.integer(f, iNeto);
            p.enLibros = true;
            p.fechaConta = t.value(f, iFecha);
            p.contaAnterior = int(t.integer(f, iAnt)) != 0;
            if (p.clase == PartidaConcilia::Pago) {
                const QString tipoCheque = t.text(f, iTipo);
                p.numero = QString::number(t.integer(f, iNumCheque));
                p.refConta = p.numero;
                p.esCheque = tipoCheque == QLatin1String("Cheque");
                p.nomTipoLibro = tipoCheque.isEmpty() ? QStringLiteral("Cheque") : tipoCheque;
                p.beneficiario = t.text(f, iBenef);
                p.concepto = t.text(f, iConcepto);
            } else if (p.clase == PartidaConcilia::Ficha) {
                p.numero = QString::number(t.integer(f, iNumFicha));
                const QString comp = t.text(f, iComp);
                p.refConta = comp.isEmpty() ? p.numero : comp;
                p.nomTipoLibro = QStringLiteral("Depósito");
            } else {
                p.numero = t.text(f, iRef).trimmed();
                p.refConta = p.numero;
                p.nomTipoLibro = t.text(f, iDesc);
                p.concepto = p.nomTipoLibro;
            }
            // A carried item keeps its first date and its statement side; the month adds to its books.
            const auto [e, nueva] = partidas.busca({int(p.clase), p.id});
            if (nueva) {
                e = std::move(p);
            } else {
                if (!e.enLibros) {
                    e.fechaConta = p.fechaConta;
                    e.contaAnterior = p.contaAnterior;
                    e.refConta = p.refConta;
                    e.nomTipoLibro = p.nomTipoLibro;
                }
                e.libro += p.libro;
                e.enLibros = true;
                e.numero = p.numero;
                e.esCheque = p.esCheque;
                e.beneficiario = p.beneficiario;
                e.concepto = p.concepto;
            }
        }
    }

    // Statement lines, linked ones joining their payment or voucher.
    // A statement line joins its item: the first one gives the statement side's date, reference and type.
    const auto suma = [](PartidaConcilia &p, const Linea &x) {
        p.banco += x.neto;
        if (!p.enBanco) {
            p.fechaEdo = x.fecha;
            p.edoAnterior = x.anterior;
            p.refEdo = x.numero.isEmpty() ? x.referencia : x.numero;
            p.tipo = x.fijo;
            p.nomTipo = x.nombre;
            p.idDetalle = x.id;
        }
        p.idEstadoCuenta = x.idEstado;
        p.enBanco = true;
    };
    {
        const db::Answer &t = lineas;
        const auto col = [&t](const char *n) { return t.column(QString::fromLatin1(n)); };
        const int iId = col("idestadocuentadetalle"), iEdo = col("idestadocuenta"), iAbono = col("abono"),
                  iCargo = col("cargo"), iFecha = col("fechatexto"), iNum = col("numero"), iRef = col("referencia"),
                  iFijo = col("tipomovimientofijo"), iNombre = col("tipomovimiento"), iCheque = col("idcheque"),
                  iFicha = col("idficha"), iAnt = col("anterior");
        for (int f = 0, n = t.rowCount(); f < n; ++f) {
            Linea l{t.integer(f, iId),
                    t.integer(f, iEdo),
                    t.integer(f, iAbono) - t.integer(f, iCargo),
                    t.value(f, iFecha),
                    int(t.integer(f, iAnt)) != 0,
                    t.text(f, iNum).trimmed(),
                    t.text(f, iRef),
                    t.text(f, iFijo),
                    t.text(f, iNombre)};
            const qint64 cheque = t.integer(f, iCheque);
            const qint64 ficha = t.integer(f, iFicha);
            if (cheque <= 0 && ficha <= 0) {
                sueltas.push_back(l);
                continue;
            }
            const std::pair<int, qint64> clave = cheque > 0 ? std::pair<int, qint64>{PartidaConcilia::Pago, cheque}
                                                            : std::pair<int, qint64>{PartidaConcilia::Ficha, ficha};
            PartidaConcilia &p = partidas[clave];
            if (!p.enLibros && !p.enBanco) {
                p.clase = PartidaConcilia::Clase(clave.first);
                p.id = clave.second;
            }
            suma(p, l);
        }
        // Lines linked to nothing: a book item of the same amount and number not on any statement.
        std::multimap<std::pair<qint64, QString>, std::pair<int, qint64>> libres;
        for (const auto *i : partidas.enOrden()) {
            const auto &[k, p] = *i;
            if (p.enLibros && !p.enBanco && !p.numero.isEmpty()) libres.insert({{p.libro, p.numero}, k});
        }
        qint64 propio = 0;
        for (const Linea &l : sueltas) {
            auto it = libres.find({l.neto, l.numero});
            std::pair<int, qint64> clave{PartidaConcilia::SoloBanco, ++propio};
            if (it != libres.end() && !l.numero.isEmpty()) {
                clave = it->second;
                libres.erase(it);
            }
            PartidaConcilia &p = partidas[clave];
            if (clave.first == PartidaConcilia::SoloBanco) {
                p.clase = PartidaConcilia::SoloBanco;
                p.id = l.id;
            }
            if (!p.enBanco && p.concepto.isEmpty()) p.concepto = l.referencia;
            suma(p, l);
        }
    }

    if (cabecera) idConciliacion = cabecera->field(QStringLiteral("idconciliacion")).asInt64();
    if (idConciliacion <= 0) return -353;

    // The month's other rows, built first and then staged beside the plain
    // payments in blocks (a month of a busy account is thousands of them)
    // with the columns some row needs: a column every row leaves at the
    // table's default (0, or empty text) is not sent, so most months carry
    // no voucher, payee, concept or most of the pending columns.  The two
    // dates always go.  Each row goes with its place: a payment's by its id
    // (among the plain ones), any other after every payment in the order
    // of its kind and key.
    constexpr std::size_t nColumnas = std::size(kColumnas);
    // A row's values: the two dates as they came, each text (cut to its
    // column's length) in its place among the texts, each number by column.
    struct Fila {
        QVariant fechaConta, fechaEdo;
        std::array<QString, kTextos> texto;
        std::array<qint64, nColumnas> numero{};
    };
    std::vector<Fila> filas;
    std::vector<std::pair<int, qint64>> lugares;
    filas.reserve(partidas.size() + 1);
    lugares.reserve(partidas.size() + 1);
    std::array<bool, nColumnas> usada{};
    usada[0] = usada[3] = true;
    const QVariant sinFecha(fechaVacia());
    const auto escribe = [&](const PartidaConcilia &p, const Pendientes &r, std::pair<int, qint64> lugar) {
        lugares.push_back(lugar);
        const qint64 conta = p.libro < 0 ? -p.libro : p.libro, edo = p.banco < 0 ? -p.banco : p.banco;
        const bool anterior = (p.enLibros && p.contaAnterior) || (p.enBanco && p.edoAnterior);
        const bool deposito = p.libro > 0 || (p.libro == 0 && p.banco > 0);
        QString tipo = p.tipo;
        if (deposito && !codigosDeposito.contains(tipo))
            tipo = QStringLiteral("DEP.");
        else if (!deposito && (tipo.isEmpty() || codigosDeposito.contains(tipo)))
            tipo = p.clase == PartidaConcilia::Pago ? QStringLiteral("CH") : QStringLiteral("POLIZA");
        Fila &f = filas.emplace_back();
        f.fechaConta = p.enLibros ? p.fechaConta : sinFecha;
        f.fechaEdo = p.enBanco ? p.fechaEdo : sinFecha;
        // Each value in its column, the column marked as needed when the
        // value is not the column's default.
        const auto txt = [&](std::size_t k, const QString &t, int largo) {
            QString &v = f.texto[std::size_t(kRanuraTexto[k])];
            v = textoCortado(t, largo);
            if (!usada[k]) usada[k] = !v.isEmpty();
        };
        const auto num = [&](std::size_t k, qint64 v) {
            f.numero[k] = v;
            if (v != 0) usada[k] = true;
        };
        txt(1, p.refConta, 100);
        num(2, conta);
        txt(4, p.refEdo, 200);
        num(5, edo);
        num(6, p.enLibros && p.enBanco ? edo - conta : 0);
        num(7, p.clase == PartidaConcilia::Pago ? p.id : 0);
        num(8, p.clase == PartidaConcilia::Ficha ? p.id : 0);
        num(9, p.idEstadoCuenta);
        num(10, p.idDetalle);
        num(11, r.chTransito);
        num(12, r.retirosCheques);
        num(13, r.retirosOtros);
        num(14, r.retirosDifCh);
        num(15, r.abonosNoRetirados);
        num(16, r.depTransito);
        num(17, r.otrosDep);
        num(18, p.enLibros ? 1 : 0);
        num(19, p.enBanco ? 1 : 0);
        num(20, anterior ? 1 : 0);
        num(21, anterior ? anteriorY : 0);
        num(22, anterior ? anteriorM : 0);
        txt(23, tipo, 30);
        txt(24, p.nomTipo.isEmpty() ? p.nomTipoLibro : p.nomTipo, 100);
        txt(25, p.beneficiario, 500);
        txt(26, p.concepto, 500);
        txt(27, usuario, 30);
    };
    qint64 efecto = 0, orden = 0;
    for (const auto *i : partidas.enOrden()) {
        const auto &[k, p] = *i;
        const Pendientes r = pendientesDe(p);
        efecto += r.efecto();
        const bool enElMes = (p.enLibros && !p.contaAnterior) || (p.enBanco && !p.edoAnterior);
        if (r.efecto() == 0 && !enElMes && p.libro == p.banco) continue;
        escribe(p, r, {k.first, k.first == PartidaConcilia::Pago ? k.second : ++orden});
    }
    const qint64 residuo = saldoLibros - (saldoBanco + efecto);
    if (residuo != 0) {
        PartidaConcilia p;
        p.clase = PartidaConcilia::Poliza;
        p.libro = residuo;
        p.enLibros = true;
        p.fechaConta = inicio;
        p.contaAnterior = inicio < inicioMes;
        p.refConta = QStringLiteral("SALDO INICIAL");
        p.tipo = residuo > 0 ? QStringLiteral("DEP.") : QStringLiteral("POLIZA");
        p.nomTipoLibro = QStringLiteral("Diferencia de saldos iniciales");
        Pendientes r;
        (residuo > 0 ? r.depTransito : r.abonosNoRetirados) = residuo > 0 ? residuo : -residuo;
        escribe(p, r, {PartidaConcilia::SoloBanco + 1, 0});
    }
    // Staged beside the plain payments, each row with its place; else
    // straight into the reconciliation, in the items' order.
    QStringList enviadas = llanos ? QStringList{QStringLiteral("grupo"), QStringLiteral("orden")}
                                  : QStringList{QStringLiteral("idconciliacion")};
    std::vector<std::size_t> posiciones;
    for (std::size_t k = 0; k < nColumnas; ++k)
        if (usada[k]) {
            enviadas << QLatin1String(kColumnas[k].nombre);
            posiciones.push_back(k);
        }
    {
        db::BulkInsert ins(ctx.conn,
                           llanos ? QLatin1String(kFilasPorEscribir) : QStringLiteral("conciliacion bancaria detalles"),
                           enviadas);
        for (std::size_t i = 0; i < filas.size(); ++i) {
            const Fila &f = filas[i];
            if (llanos) {
                ins.put(qint64(lugares[i].first));
                ins.put(lugares[i].second);
            } else {
                ins.put(idConciliacion);
            }
            for (const std::size_t k : posiciones) {
                if (k == 0)
                    ins.put(f.fechaConta);
                else if (k == 3)
                    ins.put(f.fechaEdo);
                else if (esTexto(k))
                    ins.put(f.texto[std::size_t(kRanuraTexto[k])]);
                else
                    ins.put(f.numero[k]);
            }
            ins.endRow();
        }
        ins.finish();
    }
    if (!llanos) return int(idConciliacion);
    // Every row of the month into the reconciliation in its place, the
    // staged rows let go.
    db::Pipeline envio(ctx.conn);
    db::Query w(ctx.conn, textoEscribeFilas());
    w.bind(QStringLiteral("i"), idConciliacion);
    db::queue(w);
    db::Query x(ctx.conn, QStringLiteral("DELETE FROM %1").arg(QLatin1String(kFilasPorEscribir)));
    db::queue(x);
    envio.finish();
    return int(idConciliacion);
}

}  // namespace

void registraTesoreriaConciliacion() {
    db::ProcedureRegistry::instance().add(QStringLiteral("stpGenerarConciliacion;1"),
                                          {{"pIDBancoCuenta", K::Int64},
                                           {"pEjercicio", K::Int64},
                                           {"pMes", K::Int64},
                                           {"pIDEmpresa", K::Int64},
                                           {"pIDSucursal", K::Int64},
                                           {"pUsuario", K::Text}},
                                          generarConciliacion);
}

}  // namespace tesoreria
}  // namespace qv::procedures
