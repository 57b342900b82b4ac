// Ledger posting: one cargo or abono line of an operation's movement.
#include "database/procedures/CatalogoAdelantado.h"
#include "database/procedures/ContabilidadComun.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "database/procedures/ParteIEPS.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/LecturaPorFilas.h"
#include "platform/db/Pipeline.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/db/SerialSequence.h"
#include "platform/db/ValuePack.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace qv::procedures {
namespace {

using K = db::ParamKind;

// The columns of [contabilidad] each parameter fills, in declaration order;
// pIDPolizaDet is kept for callers that pass it (always 0).
struct Columna {
    const char *parametro;
    const char *columna;
};
const Columna columnas[] = {
    {"pIDEmpresa", "idempresa"},
    {"pNumMovimiento", "nummovimiento"},
    {"pTipoMovimiento", "tipomovimiento"},
    {"pIDCuentaContable", "idcuentacontable"},
    {"pImporte", "importe"},
    {"pIDDocumento", "iddocumento"},
    {"pDocumento", "documento"},
    {"pIDDocumentoRef", "iddocumentoref"},
    {"pDocumentoRef", "documentoref"},
    {"pTipoPoliza", "tipopoliza"},
    {"pNumPoliza", "numpoliza"},
    {"pFecha", "fecha"},
    {"pEjercicio", "ejercicio"},
    {"pMes", "mes"},
    {"pIDRFC", "idrfc"},
    {"pDescripcion", "descripcion"},
    {"pPorcIVA", "porciva"},
    {"pEsExenta", "esexenta"},
    {"pNumDocumento", "numdocumento"},
    {"pNumDocumentoRef", "numdocumentoref"},
    {"pIDPoliza", "idpoliza"},
    {"pIDPolizaDet", "idpolizadet"},
    {"pIDPolizaDoc", "idpolizadoc"},
    {"pReferencia", "referencia"},
    {"pTipoCambio", "tipocambio"},
    {"pDocumentoDet", "documentodet"},
    {"pIDDocumentoDet", "iddocumentodet"},
    {"pIDDocumentoRef2", "iddocumentoref2"},
    {"pDocumentoRef2", "documentoref2"},
    {"pUsuario", "usuario"},
};

// The line with its id named (the ledger's own sequence reserved it ahead,
// db::nextReservedId), written only when its account is in the company's
// chart: a ledger line on an account nobody can find, or on another
// company's, would never show in any of the company's reports.  Waited for,
// the statement answers the id of the line it wrote (none when the chart
// lacks the account).  Queued, its answer is read later, after the call
// has answered: the chart lacking the account refuses the statement itself
// (a division by zero, SQLSTATE 22012, told apart from the write's own
// refusals), so that the unit fails with the chart's message.
QString textoInsercion(bool enCola) {
    QStringList cols, vals;
    for (const Columna &c : columnas) {
        cols << QString::fromLatin1(c.columna);
        vals << u':' + QString::fromLatin1(c.columna);
    }
    cols << QStringLiteral("idcontabilidad");
    vals << QStringLiteral(":idcontabilidad");
    const QString insercion =
        QStringLiteral("INSERT INTO contabilidad (%1) SELECT %2 ").arg(cols.join(u','), vals.join(u','));
    if (enCola)
        return insercion + QStringLiteral(
                               "WHERE 1 / (SELECT count(*) FROM \"catalogo cuentas contables\" WHERE "
                               "idcuentacontable = :cuentaexiste AND idempresa = :empresaexiste) = 1");
    return insercion + QStringLiteral(
                           "WHERE EXISTS (SELECT 1 FROM \"catalogo cuentas contables\" WHERE "
                           "idcuentacontable = :cuentaexiste AND idempresa = :empresaexiste) RETURNING "
                           "idcontabilidad");
}

// The refusal of a queued line whose account the chart lacks.
constexpr const char *SinCuentaEnCola = conta::CondicionEnCola;

// The code of a ledger write whose own wait (the chart read, a new block of
// ids) met the refusal of a line an earlier call left queued: that line's,
// the chart's when its account had left the chart.
int codigoDelRechazoEnCola(const db::ProcContext &ctx, quint64 rechazosAntes) {
    return !ctx.conn.queuedRefusal(rechazosAntes).isEmpty() && db::pipeline::refusedState(ctx.conn) == SinCuentaEnCola
               ? -406
               : -404;
}

// Ids reserved at a time for the single postings of a session.
constexpr int IdsPorReserva = 256;

qint64 idReservado(db::Connection &c) {
    return db::nextReservedId(c, QStringLiteral("contabilidad"), QStringLiteral("idcontabilidad"), IdsPorReserva);
}

// The accounts of each company's chart as this session last read them
// (PostgreSQL): a line on one of them is queued without waiting for the
// chart's answer, which the queued statement still checks (an account
// taken out of the chart since refuses the unit).  A line on an account not
// among them reads the company's chart again first, so a missing account
// answers -406 at once.
struct Conocidas {
    quint64 sesion = 0;
    QSet<QPair<qint64, qint64>> cuentas;
};
std::mutex conocidasMutex;
std::unordered_map<const db::Connection *, Conocidas> &conocidas() {
    static std::unordered_map<const db::Connection *, Conocidas> t;
    return t;
}
bool conocida(const db::Connection &c, qint64 empresa, qint64 cuenta) {
    std::lock_guard<std::mutex> lock(conocidasMutex);
    auto it = conocidas().find(&c);
    return it != conocidas().end() && it->second.sesion == c.generation() &&
           it->second.cuentas.contains({empresa, cuenta});
}
void aprende(const db::Connection &c, qint64 empresa, const std::vector<qint64> &cuentas) {
    std::lock_guard<std::mutex> lock(conocidasMutex);
    Conocidas &k = conocidas()[&c];
    if (k.sesion != c.generation()) {
        k.sesion = c.generation();
        k.cuentas.clear();
    }
    for (const qint64 cuenta : cuentas) k.cuentas.insert({empresa, cuenta});
}
// Whether the company's chart holds the account: known, or read now (the
// whole chart of the company, in one wait with whatever is queued).
bool enCatalogo(db::Connection &c, qint64 empresa, qint64 cuenta) {
    if (conocida(c, empresa, cuenta)) return true;
    db::Query q(c, QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = :e"));
    q.bind(QStringLiteral("e"), empresa);
    db::Pipeline envio(c);
    const db::Answer a = db::queueAnswer(q, db::AnswerForm::Binary);
    envio.finish();
    std::vector<qint64> cuentas;
    cuentas.reserve(std::size_t(a.rowCount()));
    for (int i = 0; i < a.rowCount(); ++i) cuentas.push_back(a.integer(i, 0));
    aprende(c, empresa, cuentas);
    return std::find(cuentas.begin(), cuentas.end(), cuenta) != cuentas.end();
}

// The same line as one row of plain values, its chart check read first: the
// columns' places are those of textoInsercion().  SQLite writes a single line
// this way, in a savepoint (db::rowByRow) or not: an INSERT ... SELECT with
// RETURNING keeps a statement journal and a table of its answers, and costs
// it more than the lookup and the plain row together (the unit holds the
// file's write lock from its start, so nothing moves between the two).
QString textoValores() {
    QStringList cols, vals;
    for (const Columna &c : columnas) {
        cols << QString::fromLatin1(c.columna);
        vals << u':' + QString::fromLatin1(c.columna);
    }
    return QStringLiteral("INSERT INTO contabilidad (%1) VALUES (%2)").arg(cols.join(u','), vals.join(u','));
}

// One ledger line with its chart check: its id, or 0 when its account is not
// in the company's chart; a refused write throws DbError.  `liga` binds the
// columns' values (by their names or by their places in `columnas`).
qint64 escribeLinea(db::Connection &c, qint64 cuenta, qint64 empresa, const std::function<void(db::Query &)> &liga) {
    if (c.engine() == db::Engine::PostgreSQL) {
        // Its id from the session's reservation, as a queued line's: the
        // lines of a movement keep the order of their calls in their ids.
        const qint64 id = idReservado(c);
        static const QString sql = textoInsercion(false);
        db::Query q(c, sql);
        liga(q);
        q.bindAt(int(std::size(columnas)), id);
        q.bindAt(int(std::size(columnas)) + 1, cuenta);
        q.bindAt(int(std::size(columnas)) + 2, empresa);
        q.open();
        if (q.eof()) return 0;
        return q.field(QStringLiteral("idcontabilidad")).asInt64();
    }
    {
        db::Query hay(c, QStringLiteral("SELECT 1 FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :c "
                                        "AND idempresa = :e"));
        hay.bind(QStringLiteral("c"), cuenta).bind(QStringLiteral("e"), empresa);
        hay.open();
        if (hay.eof()) return 0;
    }
    static const QString sql = textoValores();
    db::Query q(c, sql);
    liga(q);
    return q.execRowId();
}

// The line queued in the caller's unit on PostgreSQL, its id answered at
// once: it goes with the unit's next wait, and a refusal there fails the
// unit with the wrapper's text of -404, or of -406 when the chart no longer
// holds the account.  `liga` as escribeLinea's, called in place (a posting
// queues one line a call).
template <typename Liga>
qint64 encolaLinea(db::ProcContext &ctx, qint64 cuenta, qint64 empresa, const Liga &liga) {
    const qint64 id = idReservado(ctx.conn);
    static const QString sql = textoInsercion(true);
    db::Pipeline envio(ctx.conn);
    db::Query q(ctx.conn, sql);
    // The chart's check is one account's row by its key.
    q.setPlanKept(true);
    liga(q);
    q.bindAt(int(std::size(columnas)), id);
    q.bindAt(int(std::size(columnas)) + 1, cuenta);
    q.bindAt(int(std::size(columnas)) + 2, empresa);
    db::queue(q);
    ctx.leaveForUnit(envio, -404, SinCuentaEnCola, -406);
    return id;
}

int altaContabilidad(db::ProcContext &ctx) {
    // The statement's values go by position, each column's in declaration
    // order, then the chart check's; each column's parameter looked up once
    // per declaration, and the checked ones read through it too.
    static const QStringList nombres = [] {
        QStringList n;
        for (const Columna &c : columnas) n << QString::fromLatin1(c.parametro);
        return n;
    }();
    const std::vector<const db::ProcParam *> &parametros = db::declaredParams(ctx.procedure(), nombres);
    // columnas' first five: company, movement, type, account, amount.
    const auto entero = [&](std::size_t i) {
        return parametros[i] ? ctx.int64(*parametros[i]) : ctx.int64(nombres[qsizetype(i)]);
    };
    const qint64 cuenta = entero(3);
    if (cuenta <= 0) return -400;
    if ((parametros[4] ? ctx.currency(*parametros[4]) : ctx.currency(nombres[4])).raw() <= 0) return -401;
    if ((parametros[2] ? ctx.text(*parametros[2]) : ctx.text(nombres[2])).trimmed().isEmpty()) return -402;
    if (entero(1) <= 0) return -403;

    // A refused row needs no savepoint of its own: the answer -404 makes the
    // procedure's call roll back to where it began, which also clears an
    // aborted PostgreSQL transaction.  One write per line keeps posting cheap.
    const qint64 empresa = entero(0);
    anotaMovimiento(ctx.conn, empresa, entero(1));
    const auto liga = [&](db::Query &q) {
        // One not declared is refused as a write is.
        for (std::size_t i = 0; i < parametros.size(); ++i) {
            if (parametros[i])
                q.bindAt(int(i), ctx.held(*parametros[i]));
            else
                q.bindAt(int(i), ctx.value(nombres[qsizetype(i)]));
        }
    };
    // Inside the caller's unit on PostgreSQL the line does not wait for its
    // answer: its account is looked up in the chart as this session knows
    // it, and it goes with the unit's next wait (a reading still streaming
    // its rows on the connection has it run at once instead).
    const bool enCola = conta::enColaDeUnidad(ctx);
    qint64 id = 0;
    const quint64 rechazosAntes = ctx.conn.refusalCount();
    try {
        if (enCola && !enCatalogo(ctx.conn, empresa, cuenta)) return -406;
        id = enCola ? encolaLinea(ctx, cuenta, empresa, liga) : escribeLinea(ctx.conn, cuenta, empresa, liga);
    } catch (const db::DbError &) {
        return enCola ? codigoDelRechazoEnCola(ctx, rechazosAntes) : -404;
    }
    if (id == 0) return -406;
    if (id < 0) return -404;
    return int(id);
}

// Ledger lines posted at once, each with every column a single posting
// gives it.  Three procedures take them, each in a package of one layout
// (db::PackWriter: a count, then per line the values of the columns the call
// carries, in the order of `columnasMovimiento`, a text column's as a text
// and any other's as a qint64 in its stored form), and write them alike:
//
// stpAltaContabilidadMovimientos: the company and the user as parameters,
// each line with every column of its own (qv::data::altaContabilidadMovimientos,
// the depreciation run), so a save posts the movements it collected, several
// of them, in one call.
//
// stpAltaContabilidadPartidas: the lines of one movement of one document;
// what they share (company, movement, document, entry, date, period, RFC,
// text, user) as parameters, and each line's type, account, amount, IVA rate
// and exchange rate in pPartidas (Tfunc::AltaContabilidadPartidas).
//
// stpAltaContabilidadLineas: the lines of one movement that name each its
// own document, RFC and text, all under one reference document (a deposit
// voucher posts every collected invoice's lines this way): the shared values
// as parameters, and each line's type, account, amount, exchange rate,
// document id, document, RFC, text and document number in pLineas
// (Tfunc::AltaContabilidadLineas).
//
// The columns a call does not carry take the neutral values a single posting
// of such a line gets (0, empty texts), and a null text in a package is the
// empty one.  Every line passes the single posting's checks before any write
// stays; the first refused one answers that posting's code (-400 … -403,
// -406) with its number (from 1) in pPartida; a refused write answers -404
// and a package cut, damaged (a value of another kind than its column's, a
// typed null) or empty -405.
struct ColumnaMovimiento {
    const char *nombre;
    bool texto;
};
const ColumnaMovimiento columnasMovimiento[] = {
    {"nummovimiento", false},
    {"tipomovimiento", true},
    {"idcuentacontable", false},
    {"importe", false},
    {"iddocumento", false},
    {"documento", true},
    {"iddocumentoref", false},
    {"documentoref", true},
    {"tipopoliza", true},
    {"numpoliza", false},
    {"fecha", true},
    {"ejercicio", false},
    {"mes", false},
    {"idrfc", false},
    {"descripcion", true},
    {"porciva", false},
    {"esexenta", false},
    {"numdocumento", true},
    {"numdocumentoref", true},
    {"idpoliza", false},
    {"idpolizadoc", false},
    {"referencia", true},
    {"tipocambio", false},
    {"documentodet", true},
    {"iddocumentodet", false},
    {"iddocumentoref2", false},
    {"documentoref2", true},
};
constexpr int ValoresMovimiento = int(std::size(columnasMovimiento));
// Lines per statement: under the 999 bound values an older SQLite allows.
constexpr int MovimientosPorSentencia = 32;
// From this many lines a posting is a bulk load (a depreciation run, a
// year's closing): written through db::BulkInsert, COPY on PostgreSQL.
constexpr std::size_t MovimientosEnBloque = 512;

int posicionMovimiento(const char *columna) {
    for (int i = 0; i < ValoresMovimiento; ++i)
        if (qstrcmp(columnasMovimiento[i].nombre, columna) == 0) return i;
    return -1;
}

struct Movimiento {
    QVariant valores[ValoresMovimiento];
    // Every column at its neutral value (0, or an empty text).
    Movimiento() {
        for (int i = 0; i < ValoresMovimiento; ++i)
            valores[i] = columnasMovimiento[i].texto ? QVariant(QStringLiteral("")) : QVariant(qint64(0));
    }
    void pon(const char *columna, const QVariant &v) { valores[posicionMovimiento(columna)] = v; }
    // What the checks read (the positions in columnasMovimiento).
    qint64 numMovimiento() const { return valores[0].toLongLong(); }
    QString tipo() const { return valores[1].toString(); }
    qint64 cuenta() const { return valores[2].toLongLong(); }
    qint64 importe() const { return valores[3].toLongLong(); }
};

// How a statement of lines checks their accounts: not at all (the chart is
// read apart), or by itself, on each engine's terms; or, queued in the
// caller's unit on PostgreSQL (EnCola), each line with its id reserved
// ahead and a missing account refusing the statement (SinCuentaEnCola),
// as a single queued line does.
enum class Catalogo { Aparte, EnSQLite, EnPostgreSQL, EnCola };

// The type PostgreSQL is told a line's value has (numbers in their stored
// form, the date as a timestamp, the rest as texts).
QString tipoServidor(const ColumnaMovimiento &c) {
    if (!c.texto) return QStringLiteral("bigint");
    return qstrcmp(c.nombre, "fecha") == 0 ? QStringLiteral("timestamp") : QStringLiteral("text");
}

// `filas` lines in one statement.  With the chart checked by the statement
// itself, a line is written only when its account is in the company's chart
// (looked up by its key and the company, as the lines are written) and the
// statement answers the accounts of the lines it wrote: the line refused is
// the first whose account is not among them.  The values then go through a
// list of rows, which gives PostgreSQL no column to take their types from:
// the first row names them, the others take them from it.
QString textoMovimientos(int filas, Catalogo catalogo = Catalogo::Aparte) {
    QStringList cols{QStringLiteral("idempresa"), QStringLiteral("usuario"), QStringLiteral("idpolizadet")};
    for (const ColumnaMovimiento &c : columnasMovimiento) cols << QString::fromLatin1(c.nombre);
    // The shared values named once (the first places of paramNames()), then
    // each line's in order.
    QStringList valores;
    for (int i = 0; i < filas; ++i) {
        const bool tipos = i == 0 && (catalogo == Catalogo::EnPostgreSQL || catalogo == Catalogo::EnCola);
        QStringList marcas;
        for (int j = 0; j < ValoresMovimiento; ++j) {
            marcas << QStringLiteral(":m%1_%2").arg(i).arg(j);
            if (tipos) marcas.last() += QStringLiteral("::") + tipoServidor(columnasMovimiento[j]);
        }
        // The line's own id last, after its values (bound in that order).
        if (catalogo == Catalogo::EnCola)
            marcas << QStringLiteral(":m%1_id").arg(i) + (tipos ? QStringLiteral("::bigint") : QString());
        valores << (tipos ? QStringLiteral("(:idempresa::bigint,:usuario::text,0,")
                          : QStringLiteral("(:idempresa,:usuario,0,")) +
                       marcas.join(u',') + u')';
    }
    if (catalogo == Catalogo::Aparte)
        return QStringLiteral("INSERT INTO contabilidad (%1) VALUES %2").arg(cols.join(u','), valores.join(u','));
    if (catalogo == Catalogo::EnCola) {
        cols << QStringLiteral("idcontabilidad");
        return QStringLiteral(
                   "WITH v (%1) AS (VALUES %2) INSERT INTO contabilidad (%1) SELECT %1 FROM v WHERE 1 / "
                   "(SELECT count(*) FROM \"catalogo cuentas contables\" s WHERE s.idcuentacontable = "
                   "v.idcuentacontable AND s.idempresa = v.idempresa) = 1")
            .arg(cols.join(u','), valores.join(u','));
    }
    // Each line's lookup by itself (the LIMIT keeps it one): as a join,
    // PostgreSQL may walk the chart and meet the lines out of their order,
    // and they are to be written (and numbered) in it.
    return QStringLiteral("WITH v (%1) AS (VALUES %2) INSERT INTO contabilidad (%1) SELECT %1 FROM v WHERE (SELECT 1 "
                          "FROM \"catalogo cuentas contables\" s WHERE s.idcuentacontable = v.idcuentacontable AND "
                          "s.idempresa = v.idempresa LIMIT 1) = 1 RETURNING idcuentacontable")
        .arg(cols.join(u','), valores.join(u','));
}

// The accounts the lines name, once each, and the read of those of them the
// company's chart holds, queued (its answer read with the writes' answers).
struct LecturaCuentas {
    qint64 empresa = 0;
    std::vector<qint64> ids;
    db::Answer halladas;
};
std::vector<qint64> unaVezCada(std::vector<qint64> cuentas) {
    std::sort(cuentas.begin(), cuentas.end());
    cuentas.erase(std::unique(cuentas.begin(), cuentas.end()), cuentas.end());
    return cuentas;
}
LecturaCuentas leeCuentas(db::Connection &c, qint64 empresa, const std::vector<qint64> &cuentas) {
    LecturaCuentas l;
    l.empresa = empresa;
    l.ids = unaVezCada(cuentas);
    QStringList marcas;
    for (std::size_t i = 0; i < l.ids.size(); ++i) marcas << QStringLiteral(":a%1").arg(i);
    // On PostgreSQL each account is looked up by its key and the company
    // (the LIMIT keeps each lookup apart): given an IN list, the planner
    // scans a small chart whole and tests every row against every account,
    // several times the cost of the lookups.  SQLite looks each one up by
    // itself.
    db::Query q(c, c.engine() == db::Engine::PostgreSQL
                       ? QStringLiteral("SELECT c.idcuentacontable FROM unnest(ARRAY[%1]::bigint[]) AS k(id) CROSS "
                                        "JOIN LATERAL (SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" "
                                        "s WHERE s.idcuentacontable = k.id AND s.idempresa = :e LIMIT 1) c")
                             .arg(marcas.join(u','))
                       : QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                        "idcuentacontable IN (%1) AND idempresa = :e")
                             .arg(marcas.join(u',')));
    for (std::size_t i = 0; i < l.ids.size(); ++i) q.bindAt(int(i), l.ids[i]);
    q.bindAt(int(l.ids.size()), empresa);
    // Each account one row by its key: the same plan whatever the accounts.
    q.setPlanKept(true);
    l.halladas = db::queueAnswer(q);
    return l;
}

// The read a CatalogoAdelantado queued, until a posting takes it or it ends.
struct Adelanto {
    bool hay = false;
    const db::Connection *conexion = nullptr;
    LecturaCuentas lectura;
};
thread_local Adelanto adelanto;

// The chart read ahead on this connection for exactly the company and the
// accounts the lines name, taken (once); false when there is none.
bool tomaAdelanto(const db::Connection &c, qint64 empresa, const std::vector<qint64> &cuentas, LecturaCuentas &l) {
    if (!adelanto.hay || adelanto.conexion != &c || adelanto.lectura.empresa != empresa ||
        adelanto.lectura.ids != unaVezCada(cuentas))
        return false;
    l = std::exchange(adelanto, Adelanto()).lectura;
    return true;
}

// The number (from 1) of the first line whose account is not in the
// company's chart, or 0 (-1 when the read got no answer): one read of the
// accounts the lines name, whatever their number.
int primeraSinCuenta(const LecturaCuentas &l, const std::vector<qint64> &cuentas) {
    if (!l.halladas.answered()) return -1;
    const db::MemTable &filas = l.halladas.rows();
    std::vector<qint64> halladas;
    for (int i = 0; i < filas.rowCount(); ++i)
        halladas.push_back(filas.fieldAt(i, QStringLiteral("idcuentacontable")).asInt64());
    if (halladas.size() == l.ids.size()) return 0;
    std::sort(halladas.begin(), halladas.end());
    for (std::size_t i = 0; i < cuentas.size(); ++i)
        if (!std::binary_search(halladas.begin(), halladas.end(), cuentas[i])) return int(i + 1);
    return 0;
}

// The packed lines of a posting in `parametro`, each line the values of the
// columns `llevadas` (places in columnasMovimiento) read into a Movimiento
// that starts as `comun` (what the lines share already in); false when the
// package is cut, damaged or empty.
bool leeMovimientos(db::ProcContext &ctx, const char *parametro, const Movimiento &comun,
                    const std::vector<int> &llevadas, std::vector<Movimiento> &movimientos) {
    const QByteArray paquete = ctx.value(QString::fromLatin1(parametro)).toByteArray();
    db::PackReader in(paquete);
    const quint32 n = in.count();
    if (!in.ok() || n == 0) return false;
    // Room for no more lines than the package can hold (a value takes a
    // byte at least): a damaged count reserves nothing it cannot fill.
    const std::size_t caben = std::size_t(paquete.size()) / std::max<std::size_t>(llevadas.size(), 1);
    movimientos.reserve(std::min<std::size_t>(n, caben));
    // Each value read as its column's kind straight into the line's place
    // (no packer writes a null of a type; a null text is a text).
    for (quint32 i = 0; i < n; ++i) {
        QVariant *valores = movimientos.emplace_back(comun).valores;
        for (const int k : llevadas) {
            if (columnasMovimiento[k].texto) {
                QString t = in.string();
                if (!in.ok()) return false;
                valores[k] = t.isNull() ? QVariant(QStringLiteral("")) : QVariant(std::move(t));
            } else {
                const qint64 v = in.int64();
                if (!in.ok()) return false;
                valores[k] = QVariant(v);
            }
        }
    }
    return true;
}

// The places in columnasMovimiento of the columns a package carries.
std::vector<int> posiciones(std::initializer_list<const char *> columnas) {
    std::vector<int> p;
    for (const char *c : columnas) p.push_back(posicionMovimiento(c));
    return p;
}

// What the lines share, from the call's parameters (column, parameter).
Movimiento comunes(db::ProcContext &ctx, std::initializer_list<std::pair<const char *, const char *>> columnas) {
    Movimiento m;
    for (const auto &[columna, parametro] : columnas) m.pon(columna, ctx.value(QString::fromLatin1(parametro)));
    return m;
}

// The lines in multi-row statements of a few lines each, queued; on SQLite
// inside a savepoint (db::rowByRow) one prepared row of values a line: a
// statement of many rows gets a statement journal there that costs more
// with every statement the savepoint holds, a row of values needs none, and
// a refused line refuses the posting, whose unit or own transaction undoes
// its lines.  With the chart checked by the statements themselves, their
// answers (the accounts of the lines each wrote) in order.
std::vector<db::Answer> enviaMovimientos(db::ProcContext &ctx, const std::vector<Movimiento> &movimientos,
                                         Catalogo catalogo = Catalogo::Aparte) {
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa")), usuario = ctx.value(QStringLiteral("pUsuario"));
    // Each statement's text made the first time its number of lines is
    // written, for each way of checking.  Past the full statements the rest
    // goes in halving ones (16, 8, 4, 2, 1 lines), so a session prepares one
    // statement per power of two whatever its postings' sizes, not one per
    // size it meets.
    static_assert((MovimientosPorSentencia & (MovimientosPorSentencia - 1)) == 0);
    thread_local std::vector<QString> textos[4] = {
        std::vector<QString>(MovimientosPorSentencia + 1), std::vector<QString>(MovimientosPorSentencia + 1),
        std::vector<QString>(MovimientosPorSentencia + 1), std::vector<QString>(MovimientosPorSentencia + 1)};
    const auto texto = [catalogo](int filas) -> const QString & {
        QString &t = textos[int(catalogo)][std::size_t(filas)];
        if (t.isEmpty()) t = textoMovimientos(filas, catalogo);
        return t;
    };
    const std::size_t porSentencia = db::rowByRow(ctx.conn) ? 1 : MovimientosPorSentencia;
    std::vector<db::Answer> escritas;
    std::unique_ptr<db::Query> llenas;
    int filas = 0;
    for (std::size_t desde = 0; desde < movimientos.size(); desde += std::size_t(filas)) {
        std::size_t enEsta = porSentencia;
        while (enEsta > movimientos.size() - desde) enEsta /= 2;
        filas = int(enEsta);
        std::unique_ptr<db::Query> corta;
        db::Query *q = nullptr;
        if (filas == int(porSentencia)) {
            if (!llenas) llenas = std::make_unique<db::Query>(ctx.conn, texto(filas));
            q = llenas.get();
        } else {
            corta = std::make_unique<db::Query>(ctx.conn, texto(filas));
            q = corta.get();
        }
        // Each line's chart check, when the statement makes it, is one
        // account's row by its key.
        q->setPlanKept(true);
        int k = 0;
        q->bindAt(k++, empresa);
        q->bindAt(k++, usuario);
        for (int i = 0; i < filas; ++i) {
            for (const QVariant &v : movimientos[desde + std::size_t(i)].valores) q->bindAt(k++, v);
            if (catalogo == Catalogo::EnCola) q->bindAt(k++, idReservado(ctx.conn));
        }
        if (catalogo == Catalogo::Aparte || catalogo == Catalogo::EnCola)
            db::queue(*q);
        else
            escritas.push_back(db::queueAnswer(*q));
    }
    return escritas;
}

// The number (from 1) of the first line the statements that checked the
// chart themselves did not write, or 0 (-1 when one of them got no answer).
int primeraNoEscrita(const std::vector<db::Answer> &escritas, const std::vector<qint64> &cuentas) {
    std::vector<qint64> halladas;
    halladas.reserve(cuentas.size());
    for (const db::Answer &a : escritas) {
        if (!a.answered()) return -1;
        const db::MemTable &filas = a.rows();
        for (int i = 0; i < filas.rowCount(); ++i)
            halladas.push_back(filas.fieldAt(i, QStringLiteral("idcuentacontable")).asInt64());
    }
    if (halladas.size() == cuentas.size()) return 0;
    std::sort(halladas.begin(), halladas.end());
    for (std::size_t i = 0; i < cuentas.size(); ++i)
        if (!std::binary_search(halladas.begin(), halladas.end(), cuentas[i])) return int(i + 1);
    return 0;
}

// The lines of a bulk load through db::BulkInsert (COPY on PostgreSQL).
void cargaMovimientos(db::ProcContext &ctx, const std::vector<Movimiento> &movimientos) {
    QStringList columnas{QStringLiteral("idempresa"), QStringLiteral("usuario"), QStringLiteral("idpolizadet")};
    for (const ColumnaMovimiento &c : columnasMovimiento) columnas << QString::fromLatin1(c.nombre);
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa")), usuario = ctx.value(QStringLiteral("pUsuario"));
    db::BulkInsert carga(ctx.conn, QStringLiteral("contabilidad"), columnas);
    // A load larger than the ledger it goes into (a new firm's first year)
    // builds the ledger's indexes once after its rows.
    carga.expect(qint64(movimientos.size()));
    // Each line's values handed over one by one, no list made of them.
    for (const Movimiento &m : movimientos) {
        carga.put(empresa);
        carga.put(usuario);
        carga.put(qint64(0));
        for (const QVariant &v : m.valores) carga.put(v);
        carga.endRow();
    }
    carga.finish();
}

// The checks, then the lines: in statements of a few lines each, sent
// without waiting for each answer (they are read together at the end), or
// a bulk load's in blocks.
int escribeMovimientos(db::ProcContext &ctx, const std::vector<Movimiento> &movimientos) {
    std::vector<qint64> cuentas;
    cuentas.reserve(movimientos.size());
    for (std::size_t i = 0; i < movimientos.size(); ++i) {
        const Movimiento &m = movimientos[i];
        const int codigo = m.cuenta() <= 0                ? -400
                           : m.importe() <= 0             ? -401
                           : m.tipo().trimmed().isEmpty() ? -402
                           : m.numMovimiento() <= 0       ? -403
                                                          : 0;
        if (codigo) {
            ctx.setOutput(QStringLiteral("pPartida"), int(i + 1));
            return codigo;
        }
        cuentas.push_back(m.cuenta());
    }
    const qint64 empresa = ctx.int64(QStringLiteral("pIDEmpresa"));
    for (const Movimiento &m : movimientos) anotaMovimiento(ctx.conn, empresa, m.numMovimiento());
    // The chart's check and the writes go together, one wait for all their
    // answers: the statements of a few lines check their accounts themselves,
    // and a bulk load, or one row of values a line (db::rowByRow), has the
    // chart read beside them (a bulk load waits for the read first).  A line
    // whose account the chart lacks refuses the call after the writes, which
    // the refusal rolls back with the call (-406), as a refused statement
    // needs no savepoint of its own (-404).  The chart read ahead by the
    // caller (CatalogoAdelantado) is not read again: once answered, a missing
    // account refuses before anything is written, and with every account
    // there the lines are left to the caller's pipeline.
    LecturaCuentas lectura;
    const bool adelantada = tomaAdelanto(ctx.conn, empresa, cuentas, lectura);
    const bool revisada = adelantada && lectura.halladas.answered();
    if (revisada) {
        if (const int sinCuenta = primeraSinCuenta(lectura, cuentas); sinCuenta > 0) {
            ctx.setOutput(QStringLiteral("pPartida"), sinCuenta);
            return -406;
        }
    }
    const bool enBloque = movimientos.size() >= MovimientosEnBloque;
    // Inside the caller's unit on PostgreSQL, with every account in the
    // company's chart as this session last read it, the lines go with the
    // unit's next wait, as a single posting's line goes (altaContabilidad):
    // their ids from the session's reservation, their accounts checked by
    // the statements themselves, a missing one refusing the unit with -406.
    if (!adelantada && !enBloque && conta::enColaDeUnidad(ctx) &&
        std::all_of(cuentas.begin(), cuentas.end(), [&](qint64 c) { return conocida(ctx.conn, empresa, c); })) {
        const quint64 rechazosAntes = ctx.conn.refusalCount();
        try {
            db::Pipeline envio(ctx.conn);
            enviaMovimientos(ctx, movimientos, Catalogo::EnCola);
            ctx.leaveForUnit(envio, -404, SinCuentaEnCola, -406);
        } catch (const db::DbError &) {
            return codigoDelRechazoEnCola(ctx, rechazosAntes);
        }
        return int(movimientos.size());
    }
    const Catalogo catalogo = adelantada || enBloque || db::rowByRow(ctx.conn) ? Catalogo::Aparte
                              : ctx.conn.engine() == db::Engine::PostgreSQL    ? Catalogo::EnPostgreSQL
                                                                               : Catalogo::EnSQLite;
    std::vector<db::Answer> escritas;
    bool escrito = true;
    try {
        db::Pipeline envio(ctx.conn);
        if (!adelantada && catalogo == Catalogo::Aparte) lectura = leeCuentas(ctx.conn, empresa, cuentas);
        if (enBloque) {
            cargaMovimientos(ctx, movimientos);
        } else {
            escritas = enviaMovimientos(ctx, movimientos, catalogo);
            if (revisada) {
                ctx.leaveQueued(envio, -404);
                return int(movimientos.size());
            }
        }
        envio.finish();
    } catch (const db::DbError &) {
        escrito = false;
    }
    // Statements that check their accounts themselves tell a missing one
    // only when they all ran: one the database refused wrote nothing for
    // another reason (-404), the lines after it were never tried.
    if (const int sinCuenta = catalogo == Catalogo::Aparte ? primeraSinCuenta(lectura, cuentas)
                              : escrito                    ? primeraNoEscrita(escritas, cuentas)
                                                           : 0;
        sinCuenta > 0) {
        ctx.setOutput(QStringLiteral("pPartida"), sinCuenta);
        return -406;
    }
    if (!escrito) return -404;
    return int(movimientos.size());
}

int altaContabilidadMovimientos(db::ProcContext &ctx) {
    static const std::vector<int> todas = [] {
        std::vector<int> p;
        for (int k = 0; k < ValoresMovimiento; ++k) p.push_back(k);
        return p;
    }();
    std::vector<Movimiento> movimientos;
    if (!leeMovimientos(ctx, "pMovimientos", Movimiento(), todas, movimientos)) return -405;
    return escribeMovimientos(ctx, movimientos);
}

int altaContabilidadPartidas(db::ProcContext &ctx) {
    const Movimiento comun = comunes(ctx, {{"nummovimiento", "pNumMovimiento"},
                                           {"iddocumento", "pIDDocumento"},
                                           {"documento", "pDocumento"},
                                           {"tipopoliza", "pTipoPoliza"},
                                           {"numpoliza", "pNumPoliza"},
                                           {"fecha", "pFecha"},
                                           {"ejercicio", "pEjercicio"},
                                           {"mes", "pMes"},
                                           {"idrfc", "pIDRFC"},
                                           {"descripcion", "pDescripcion"}});
    static const std::vector<int> llevadas =
        posiciones({"tipomovimiento", "idcuentacontable", "importe", "porciva", "tipocambio"});
    std::vector<Movimiento> movimientos;
    if (!leeMovimientos(ctx, "pPartidas", comun, llevadas, movimientos)) return -405;
    return escribeMovimientos(ctx, movimientos);
}

int altaContabilidadLineas(db::ProcContext &ctx) {
    const Movimiento comun = comunes(ctx, {{"nummovimiento", "pNumMovimiento"},
                                           {"iddocumentoref", "pIDDocumentoRef"},
                                           {"documentoref", "pDocumentoRef"},
                                           {"tipopoliza", "pTipoPoliza"},
                                           {"numpoliza", "pNumPoliza"},
                                           {"fecha", "pFecha"},
                                           {"ejercicio", "pEjercicio"},
                                           {"mes", "pMes"}});
    static const std::vector<int> llevadas =
        posiciones({"tipomovimiento", "idcuentacontable", "importe", "tipocambio", "iddocumento", "documento", "idrfc",
                    "descripcion", "numdocumento"});
    std::vector<Movimiento> movimientos;
    if (!leeMovimientos(ctx, "pLineas", comun, llevadas, movimientos)) return -405;
    return escribeMovimientos(ctx, movimientos);
}

// The IEPS share of a payment or collection of an invoice: the invoice's IEPS
// in the proportion of the amount paid now to its total, moved from the
// account where the invoice left it pending to the one where it is settled.
// A sale's IEPS passes from "IEPS POR COBRAR" (transferred, not collected) to
// the IEPS owed under "IMPUESTOS POR PAGAR"; a purchase's paid IEPS, kept in
// "IEPS POR ACREDITAR", is credited against that same IEPS owed.  A dollar
// invoice's share is posted in pesos at pTipoCambioFactura, its own rate (0
// or absent: a peso invoice).
int guardarContaIEPS(db::ProcContext &ctx) {
    db::Query f(ctx.conn, QStringLiteral("SELECT idempresa, tipofactura, ieps, totalpagar, numfaccomp "
                                         "FROM facturas WHERE idfactura = :f"));
    f.bind(QStringLiteral("f"), ctx.value(QStringLiteral("pIDFactura")));
    f.open();
    if (f.eof()) return -1001;
    const qint64 empresa = f.field(QStringLiteral("idempresa")).asInt64();
    const int clase = ieps::clase(f.field(QStringLiteral("tipofactura")).asString());
    const qint64 iepsFactura = f.field(QStringLiteral("ieps")).asInt64();
    const qint64 totalFactura = f.field(QStringLiteral("totalpagar")).asInt64();
    const QString numFactura = f.field(QStringLiteral("numfaccomp")).asString();
    f.close();
    if (clase < 0) return clase;

    // An invoice without IEPS moves nothing: a firm that has no IEPS
    // accounts pays, collects and writes off such invoices all the same.
    const qint64 parte = ieps::partePesos(iepsFactura, ctx.currency(QStringLiteral("pImporteAPag")).raw(),
                                          ctx.currency(QStringLiteral("pTotalPagar")).raw(), totalFactura,
                                          ctx.rate(QStringLiteral("pTipoCambioFactura")));
    if (parte <= 0) return 1;  // nothing to move

    static const QString textoSubcuenta = ieps::textoSubcuenta();
    auto subcuenta = [&](const char *mayor) {
        return conta::valor(ctx.conn, textoSubcuenta, {{"e", empresa}, {"m", QString::fromLatin1(mayor)}}, 0)
            .toLongLong();
    };
    // Cargo on the first account, abono on the second.
    const auto [mayorCargo, mayorAbono] = ieps::mayores(clase == 1);
    const qint64 primera = subcuenta(mayorCargo);
    if (primera <= 0) return -1004;
    const qint64 segunda = subcuenta(mayorAbono);
    if (segunda <= 0) return -1005;
    anotaMovimiento(ctx.conn, empresa, ctx.int64(QStringLiteral("pNumMovimiento")));

    qint64 ultimo = 0;
    for (const auto &lado : {std::pair{"Cargo", primera}, std::pair{"Abono", segunda}}) {
        const char *const tipoMov = lado.first;
        const qint64 cuenta = lado.second;
        const auto liga = [&](db::Query &q) {
            for (const Columna &c : columnas) {
                const QString col = QString::fromLatin1(c.columna);
                const QString par = QString::fromLatin1(c.parametro);
                QVariant v;
                if (col == QLatin1String("idempresa"))
                    v = empresa;
                else if (col == QLatin1String("tipomovimiento"))
                    v = QString::fromLatin1(tipoMov);
                else if (col == QLatin1String("idcuentacontable"))
                    v = cuenta;
                else if (col == QLatin1String("importe"))
                    v = parte;
                else if (col == QLatin1String("iddocumento"))
                    v = ctx.value(QStringLiteral("pIDFactura"));
                else if (col == QLatin1String("documento"))
                    v = QStringLiteral("Fac");
                else if (col == QLatin1String("numdocumento"))
                    v = conta::noNulo(numFactura.left(30));
                else if (ctx.procedure().param(par))
                    v = ctx.value(par);
                else if (col == QLatin1String("tipocambio"))
                    v = 0;
                else
                    v = QVariant();
                if (v.isNull()) {
                    // Columns the call does not carry take their neutral value.
                    static const QStringList textos = {QStringLiteral("numdocumentoref"), QStringLiteral("referencia"),
                                                       QStringLiteral("documentodet"), QStringLiteral("documentoref2")};
                    v = textos.contains(col) ? QVariant(QStringLiteral("")) : QVariant(0);
                }
                q.bind(col, v);
            }
        };
        try {
            ultimo = escribeLinea(ctx.conn, cuenta, empresa, liga);
        } catch (const db::DbError &) {
            return -404;
        }
        if (ultimo <= 0) return -404;
    }
    return int(ultimo);
}

}  // namespace

CatalogoAdelantado::CatalogoAdelantado(db::Connection &c, qint64 empresa, const std::vector<qint64> &cuentas) {
    adelanto = {true, &c, leeCuentas(c, empresa, cuentas)};
}

CatalogoAdelantado::~CatalogoAdelantado() {
    adelanto = Adelanto();
}

void registraContabilidadMovimientos() {
    auto &registro = db::ProcedureRegistry::instance();
    registro.add(QStringLiteral("stpAltaContabilidad;1"),
                 {{"pIDEmpresa", K::Integer},      {"pNumMovimiento", K::Integer},
                  {"pTipoMovimiento", K::Text},    {"pIDCuentaContable", K::Integer},
                  {"pImporte", K::Currency},       {"pIDDocumento", K::Integer},
                  {"pDocumento", K::Text},         {"pIDDocumentoRef", K::Integer},
                  {"pDocumentoRef", K::Text},      {"pTipoPoliza", K::Text},
                  {"pNumPoliza", K::Integer},      {"pFecha", K::DateTime},
                  {"pEjercicio", K::Integer},      {"pMes", K::Integer},
                  {"pIDRFC", K::Integer},          {"pDescripcion", K::Text},
                  {"pPorcIVA", K::Currency},       {"pEsExenta", K::Boolean},
                  {"pNumDocumento", K::Text},      {"pNumDocumentoRef", K::Text},
                  {"pIDPoliza", K::Integer},       {"pIDPolizaDet", K::Integer},
                  {"pIDPolizaDoc", K::Integer},    {"pReferencia", K::Text},
                  {"pTipoCambio", K::Rate},        {"pDocumentoDet", K::Text},
                  {"pIDDocumentoDet", K::Integer}, {"pIDDocumentoRef2", K::Integer},
                  {"pDocumentoRef2", K::Text},     {"pUsuario", K::Text}},
                 altaContabilidad);
    registro.add(QStringLiteral("stpAltaContabilidadPartidas;1"),
                 {{"pIDEmpresa", K::Integer},
                  {"pNumMovimiento", K::Integer},
                  {"pIDDocumento", K::Integer},
                  {"pDocumento", K::Text},
                  {"pTipoPoliza", K::Text},
                  {"pNumPoliza", K::Integer},
                  {"pFecha", K::DateTime},
                  {"pEjercicio", K::Integer},
                  {"pMes", K::Integer},
                  {"pIDRFC", K::Integer},
                  {"pDescripcion", K::Text},
                  {"pUsuario", K::Text},
                  {"pPartidas", K::Blob},
                  {"pPartida", K::Integer, db::ParamDir::InOut}},
                 altaContabilidadPartidas);
    registro.add(QStringLiteral("stpAltaContabilidadLineas;1"),
                 {{"pIDEmpresa", K::Integer},
                  {"pNumMovimiento", K::Integer},
                  {"pIDDocumentoRef", K::Integer},
                  {"pDocumentoRef", K::Text},
                  {"pTipoPoliza", K::Text},
                  {"pNumPoliza", K::Integer},
                  {"pFecha", K::DateTime},
                  {"pEjercicio", K::Integer},
                  {"pMes", K::Integer},
                  {"pUsuario", K::Text},
                  {"pLineas", K::Blob},
                  {"pPartida", K::Integer, db::ParamDir::InOut}},
                 altaContabilidadLineas);
    registro.add(QStringLiteral("stpAltaContabilidadMovimientos;1"),
                 {{"pIDEmpresa", K::Integer},
                  {"pUsuario", K::Text},
                  {"pMovimientos", K::Blob},
                  {"pPartida", K::Integer, db::ParamDir::InOut}},
                 altaContabilidadMovimientos);
    registro.add(QStringLiteral("stpGuardarContaIEPS;1"),
                 {{"pIDFactura", K::Integer},
                  {"pImporteAPag", K::Currency},
                  {"pTotalPagar", K::Currency},
                  {"pNumMovimiento", K::Integer},
                  {"pIDDocumentoRef", K::Integer},
                  {"pDocumentoRef", K::Text},
                  {"pTipoPoliza", K::Text},
                  {"pNumPoliza", K::Integer},
                  {"pFecha", K::DateTime},
                  {"pEjercicio", K::Integer},
                  {"pMes", K::Integer},
                  {"pIDRFC", K::Integer},
                  {"pDescripcion", K::Text},
                  {"pPorcIVA", K::Currency},
                  {"pEsExenta", K::Boolean},
                  {"pUsuario", K::Text},
                  {"pTipoCambioFactura", K::Rate}},
                 guardarContaIEPS);
}

}  // namespace qv::procedures
