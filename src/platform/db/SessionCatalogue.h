#pragma once

#include "platform/db/MemTable.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

namespace qv::db {

class Connection;

// A firm catalogue that saves look up (the kinds of entry, of operation, of
// statement movement): one reading of its rows kept per session of a
// connection, so a save reads none of it.  The rows kept are forgotten when
//  - the program writes one of the catalogue's tables, on any connection and
//    by any road a statement takes (db::Query, its queueing, a bulk load,
//    Connection::execute: noteTableWrite hears them all), so the next lookup
//    sees a row added, changed or deleted;
//  - a level is rolled back after such a write (a row read back inside the
//    level that wrote it and then undone is not kept);
//  - the session ends (a reconnect, another database): Connection::generation.
// Another program's write of a catalogue is seen by the next session; the
// catalogues are the installation's and change seldom.
//
//   static db::SessionCatalogue tipos(QStringLiteral("SELECT id, nombre FROM vista_x ORDER BY id"),
//                                     {QStringLiteral("x")});
//   const db::MemTable &filas = *tipos.rows(conn);
class SessionCatalogue {
public:
    // `select` reads the whole catalogue (no parameters); `tables` names, in
    // lower case without quotes, the tables its rows come from.
    SessionCatalogue(QString select, QStringList tables);
    ~SessionCatalogue();
    SessionCatalogue(const SessionCatalogue &) = delete;
    SessionCatalogue &operator=(const SessionCatalogue &) = delete;

    // The rows for the connection's session: read at the first call, or
    // the first after a write of the catalogue; kept until then.
    std::shared_ptr<const MemTable> rows(Connection &c);
    // Readings of the database this catalogue has made (for tests).
    int readings() const;

    // A statement of the program is about to write `table` (lower case).
    static void noteWrite(const QString &table);
    // A level of a transaction is being rolled back.
    static void noteRollback();

private:
    struct Kept {
        quint64 generation = 0;
        quint64 epoch = 0;
        std::shared_ptr<const MemTable> rows;
    };
    const QString select_;
    const QStringList tables_;
    mutable std::mutex mutex_;
    std::vector<Kept> kept_;
    int readings_ = 0;
};

}  // namespace qv::db
