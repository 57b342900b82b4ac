#include "platform/db/SerialSequence.h"

#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/SessionCatalogue.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace qv::db {
namespace {

// What a session knows of one column: the name once its answer is in.
struct Sabida {
    QString literal;
    Answer pendiente;
    bool preguntada = false;
};

// Keyed by the session (Connection::generation, unique in the process), the
// table and the column: a session's answers are never another's.
std::mutex sabidasMutex;
QHash<QString, Sabida> &sabidas() {
    static QHash<QString, Sabida> s;
    return s;
}

QString nombreLlano(const QString &nombre, bool tabla) {
    static const QRegularExpression columna(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    static const QRegularExpression deTabla(QStringLiteral("^[a-z_][a-z0-9_]*( [a-z0-9_]+)*$"));
    if (!(tabla ? deTabla : columna).match(nombre).hasMatch())
        throw DbError(QStringLiteral("'%1' no es un nombre válido de columna numerada.").arg(nombre));
    return nombre;
}

}  // namespace

QString serialSequence(Connection &c, const QString &table, const QString &column) {
    if (c.engine() != Engine::PostgreSQL)
        throw DbError(QStringLiteral("La columna %1.%2 no se numera con una secuencia.").arg(table, column));
    const QString clave = QString::number(c.generation()) + u'\x1f' + table + u'\x1f' + column;
    std::lock_guard<std::mutex> lock(sabidasMutex);
    Sabida &s = sabidas()[clave];
    // A name already learnt was checked when it was asked for: a save asks
    // for the same two at every invoice.
    if (!s.literal.isEmpty()) return s.literal;
    // The table as the server reads a name (quoted: it may hold blanks).
    const QString tabla = u'"' + nombreLlano(table, true) + u'"';
    const QString col = nombreLlano(column, false);
    const auto aprende = [&s] {
        if (!s.literal.isEmpty() || !s.pendiente.answered() || s.pendiente.rowCount() == 0 ||
            s.pendiente.isNull(0, 0))
            return;
        // The server's own name, quoted where it needs it; as a text
        // literal its single quotes go doubled.
        s.literal = u'\'' + s.pendiente.text(0, 0).replace(u'\'', QStringLiteral("''")) + QStringLiteral("'::regclass");
        s.pendiente = Answer();
    };
    aprende();
    if (!s.literal.isEmpty()) return s.literal;
    // Asked once; an answer lost with a refused batch (nothing in flight,
    // and still no answer) is asked again.
    if (!s.preguntada || (!s.pendiente.answered() && queuedStatements(c) == 0)) {
        s.preguntada = true;
        Query q(c, QStringLiteral("SELECT pg_get_serial_sequence(:t, :c) AS s"));
        q.bind(QStringLiteral("t"), tabla).bind(QStringLiteral("c"), col);
        s.pendiente = queueAnswer(q);
        // Outside a pipeline it ran at once.
        aprende();
        if (!s.literal.isEmpty()) return s.literal;
    }
    return QStringLiteral("pg_get_serial_sequence('%1', '%2')::regclass").arg(tabla, col);
}

namespace {

// The ids a session reserved and has not handed out yet, by column.
struct Reserva {
    quint64 session = 0;
    std::vector<qint64> ids;
    std::size_t next = 0;
    // How many of the last block were handed out before it was forgotten
    // (-1: it was not; the next block is a whole one).
    qint64 usadosAlOlvidar = -1;
};
std::mutex reservasMutex;
// How many reservations (of any session) hold ids: none, and a write is not
// looked up.
std::atomic<int> reservasVivas{0};

// The smallest block after a forgotten one.
constexpr qint64 BloqueMinimo = 16;

// Forgets what is left of a reservation; the next block is sized by what
// this one gave.  Each block forgotten leaves its ids not handed out as a
// gap in the column, which is an int4 on PostgreSQL (the schema's INTEGER):
// a session that alternates single postings with other writers takes
// blocks of about twice what it posts between them, not whole ones, so the
// gaps stay within a few times the lines written.
void olvida(Reserva &r) {
    if (r.ids.empty()) return;
    r.usadosAlOlvidar = qint64(r.next);
    r.ids.clear();
    r.next = 0;
    reservasVivas.fetch_sub(1, std::memory_order_relaxed);
}

// A session's by column: few (one or two), looked up by every posting and
// walked by every write of a table, so a plain list compared name by name
// without a key text made a call.
struct Reservada {
    QString table, column;
    Reserva reserva;
};
std::unordered_map<const Connection *, std::vector<Reservada>> &reservas() {
    static std::unordered_map<const Connection *, std::vector<Reservada>> r;
    return r;
}

Reserva *reservaDe(std::vector<Reservada> &deSesion, const QString &table, const QString &column) {
    for (Reservada &r : deSesion)
        if (r.table == table && r.column == column) return &r.reserva;
    return nullptr;
}

}  // namespace

qint64 nextReservedId(Connection &c, const QString &table, const QString &column, int block) {
    qint64 bloque = std::max(block, 1);
    {
        std::lock_guard<std::mutex> lock(reservasMutex);
        auto deSesion = reservas().find(&c);
        if (deSesion != reservas().end()) {
            Reserva *r = reservaDe(deSesion->second, table, column);
            if (r && r->session == c.generation() && r->next < r->ids.size()) return r->ids[r->next++];
            // After a forgotten block, twice what it gave (the session posts
            // in runs of about that many between other writes).
            if (r && r->session == c.generation() && r->usadosAlOlvidar >= 0)
                bloque = std::min(bloque, std::max(BloqueMinimo, 2 * r->usadosAlOlvidar));
        }
    }
    Query q(
        c,
        QStringLiteral("SELECT nextval(%1) AS id FROM generate_series(1, :n)").arg(serialSequence(c, table, column)));
    q.bind(QStringLiteral("n"), bloque);
    Pipeline envio(c);
    const Answer a = queueAnswer(q, AnswerForm::Binary);
    envio.finish();
    std::vector<qint64> ids;
    ids.reserve(std::size_t(a.rowCount()));
    for (int i = 0; i < a.rowCount(); ++i) ids.push_back(a.integer(i, 0));
    if (ids.empty()) throw DbError(QStringLiteral("No se reservaron los registros de %1.").arg(table));
    std::sort(ids.begin(), ids.end());
    std::lock_guard<std::mutex> lock(reservasMutex);
    std::vector<Reservada> &deSesion = reservas()[&c];
    Reserva *hallada = reservaDe(deSesion, table, column);
    if (!hallada) hallada = &deSesion.emplace_back(Reservada{table, column, {}}).reserva;
    Reserva &r = *hallada;
    if (r.ids.empty()) reservasVivas.fetch_add(1, std::memory_order_relaxed);
    r.session = c.generation();
    r.ids = std::move(ids);
    r.next = 1;
    r.usadosAlOlvidar = -1;
    return r.ids.front();
}

void forgetReservedIds(const Connection &c, const QString &table, const QString &column) {
    std::lock_guard<std::mutex> lock(reservasMutex);
    auto it = reservas().find(&c);
    if (it == reservas().end()) return;
    if (Reserva *r = reservaDe(it->second, table, column)) olvida(*r);
}

namespace {

bool letraDeNombre(QChar ch) {
    return ch.isLetterOrNumber() || ch == u'_' || ch == u'$';
}

// A name at `i` (plain or in double quotes), in lower case unless quoted;
// `i` left after it.
QString nombreEn(const QString &t, qsizetype &i) {
    QString nombre;
    if (i < t.size() && t[i] == u'"') {
        for (++i; i < t.size(); ++i) {
            if (t[i] == u'"') {
                if (i + 1 < t.size() && t[i + 1] == u'"') {
                    nombre += u'"';
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            nombre += t[i];
        }
        return nombre;
    }
    const qsizetype desde = i;
    while (i < t.size() && letraDeNombre(t[i])) ++i;
    return t.mid(desde, i - desde).toLower();
}

void saltaBlancos(const QString &t, qsizetype &i) {
    while (i < t.size() && t[i].isSpace()) ++i;
}

// Whether the word `w` (lower case) stands at `i` as a whole word.
bool palabraEn(const QString &t, qsizetype i, QLatin1StringView w) {
    if (i > 0 && letraDeNombre(t[i - 1])) return false;
    if (QStringView(t).mid(i, w.size()).compare(w, Qt::CaseInsensitive) != 0) return false;
    return i + w.size() >= t.size() || !letraDeNombre(t[i + w.size()]);
}

}  // namespace

QList<TableWrite> tablesWrittenBy(const QString &sql) {
    QList<TableWrite> escritas;
    // Only texts that hold an INSERT, a COPY, an UPDATE or a DELETE are walked.
    const bool inserta = sql.contains(QLatin1String("insert"), Qt::CaseInsensitive);
    const bool copia = sql.contains(QLatin1String("copy"), Qt::CaseInsensitive);
    const bool cambia = sql.contains(QLatin1String("update"), Qt::CaseInsensitive);
    const bool borra = sql.contains(QLatin1String("delete"), Qt::CaseInsensitive);
    if (!inserta && !copia && !cambia && !borra) return escritas;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar ch = sql[i];
        if (ch == u'\'') {  // a literal: its text is no statement
            for (++i; i < sql.size() && sql[i] != u'\''; ++i) {
            }
            continue;
        }
        qsizetype j = i;
        bool filas = true;
        if (inserta && palabraEn(sql, i, QLatin1StringView("insert"))) {
            j += 6;
            saltaBlancos(sql, j);
            if (!palabraEn(sql, j, QLatin1StringView("into"))) continue;
            j += 4;
        } else if (copia && palabraEn(sql, i, QLatin1StringView("copy"))) {
            j += 4;
        } else if (cambia && palabraEn(sql, i, QLatin1StringView("update"))) {
            // UPDATE name [alias] SET; an upsert's DO UPDATE SET and a
            // reading's FOR UPDATE name no table.
            j += 6;
            filas = false;
        } else if (borra && palabraEn(sql, i, QLatin1StringView("delete"))) {
            j += 6;
            saltaBlancos(sql, j);
            if (!palabraEn(sql, j, QLatin1StringView("from"))) continue;
            j += 4;
            filas = false;
        } else {
            continue;
        }
        if (!filas) {
            saltaBlancos(sql, j);
            TableWrite w;
            w.rows = false;
            for (;;) {
                w.table = nombreEn(sql, j);
                if (j < sql.size() && sql[j] == u'.') {
                    ++j;
                    continue;
                }
                break;
            }
            if (w.table.isEmpty() || w.table == QLatin1String("set")) continue;
            escritas << w;
            i = j - 1;
            continue;
        }
        saltaBlancos(sql, j);
        TableWrite w;
        // schema.table: the last name is the table.
        for (;;) {
            w.table = nombreEn(sql, j);
            if (j < sql.size() && sql[j] == u'.') {
                ++j;
                continue;
            }
            break;
        }
        if (w.table.isEmpty()) continue;
        saltaBlancos(sql, j);
        if (j < sql.size() && sql[j] == u'(') {
            for (++j;;) {
                saltaBlancos(sql, j);
                const QString columna = nombreEn(sql, j);
                if (columna.isEmpty()) break;
                w.columns << columna;
                saltaBlancos(sql, j);
                if (j < sql.size() && sql[j] == u',') {
                    ++j;
                    continue;
                }
                break;
            }
        }
        escritas << w;
        i = j - 1;
    }
    return escritas;
}

void noteTableWrite(const Connection &c, const TableWrite &write) {
    SessionCatalogue::noteWrite(write.table);
    // Rows changed or deleted take no id.
    if (!write.rows) return;
    if (reservasVivas.load(std::memory_order_relaxed) == 0 || write.table.isEmpty()) return;
    std::lock_guard<std::mutex> lock(reservasMutex);
    auto it = reservas().find(&c);
    if (it == reservas().end()) return;
    for (Reservada &r : it->second) {
        if (r.table != write.table) continue;
        // The column looked for from the end: a write that names the id
        // names it last (the reserved road's own).
        if (std::find(write.columns.crbegin(), write.columns.crend(), r.column) == write.columns.crend())
            olvida(r.reserva);
    }
}

}  // namespace qv::db
