#include "platform/db/SerialSequence.h"

#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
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
};
std::mutex reservasMutex;
std::unordered_map<const Connection *, QHash<QString, Reserva>> &reservas() {
    static std::unordered_map<const Connection *, QHash<QString, Reserva>> r;
    return r;
}

QString claveReserva(const QString &table, const QString &column) {
    return table + u'\x1f' + column;
}

}  // namespace

qint64 nextReservedId(Connection &c, const QString &table, const QString &column, int block) {
    const QString clave = claveReserva(table, column);
    {
        std::lock_guard<std::mutex> lock(reservasMutex);
        Reserva &r = reservas()[&c][clave];
        if (r.session == c.generation() && r.next < r.ids.size()) return r.ids[r.next++];
    }
    Query q(
        c,
        QStringLiteral("SELECT nextval(%1) AS id FROM generate_series(1, :n)").arg(serialSequence(c, table, column)));
    q.bind(QStringLiteral("n"), qint64(std::max(block, 1)));
    Pipeline envio(c);
    const Answer a = queueAnswer(q, AnswerForm::Binary);
    envio.finish();
    std::vector<qint64> ids;
    ids.reserve(std::size_t(a.rowCount()));
    for (int i = 0; i < a.rowCount(); ++i) ids.push_back(a.integer(i, 0));
    if (ids.empty()) throw DbError(QStringLiteral("No se reservaron los registros de %1.").arg(table));
    std::sort(ids.begin(), ids.end());
    std::lock_guard<std::mutex> lock(reservasMutex);
    Reserva &r = reservas()[&c][clave];
    r.session = c.generation();
    r.ids = std::move(ids);
    r.next = 1;
    return r.ids.front();
}

void forgetReservedIds(const Connection &c, const QString &table, const QString &column) {
    std::lock_guard<std::mutex> lock(reservasMutex);
    auto it = reservas().find(&c);
    if (it != reservas().end()) it->second.remove(claveReserva(table, column));
}

}  // namespace qv::db
