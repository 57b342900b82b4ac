#include "platform/db/SessionCatalogue.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <atomic>

namespace qv::db {

namespace {

// Goes up with every write of a catalogue's table: rows kept under an
// earlier value are read again.
std::atomic<quint64> epoca{1};
// A catalogue's table was written since the last rollback.
std::atomic<bool> escritoSinDeshacer{false};
// The catalogues alive, to match a written table against theirs.
std::mutex registroMutex;
std::vector<const QStringList *> &registro() {
    static std::vector<const QStringList *> r;
    return r;
}
std::atomic<int> vivos{0};

}  // namespace

SessionCatalogue::SessionCatalogue(QString select, QStringList tables)
    : select_(std::move(select)), tables_(std::move(tables)) {
    std::lock_guard<std::mutex> lock(registroMutex);
    registro().push_back(&tables_);
    vivos.fetch_add(1, std::memory_order_relaxed);
}

SessionCatalogue::~SessionCatalogue() {
    std::lock_guard<std::mutex> lock(registroMutex);
    auto &r = registro();
    r.erase(std::remove(r.begin(), r.end(), &tables_), r.end());
    vivos.fetch_sub(1, std::memory_order_relaxed);
}

void SessionCatalogue::noteWrite(const QString &table) {
    if (vivos.load(std::memory_order_relaxed) == 0 || table.isEmpty()) return;
    std::lock_guard<std::mutex> lock(registroMutex);
    for (const QStringList *t : registro()) {
        if (!t->contains(table)) continue;
        epoca.fetch_add(1);
        escritoSinDeshacer.store(true);
        return;
    }
}

void SessionCatalogue::noteRollback() {
    if (escritoSinDeshacer.exchange(false)) epoca.fetch_add(1);
}

std::shared_ptr<const MemTable> SessionCatalogue::rows(Connection &c) {
    const quint64 generacion = c.generation();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const quint64 ahora = epoca.load();
        for (const Kept &k : kept_)
            if (k.generation == generacion && k.epoch == ahora) return k.rows;
    }
    // Read outside the lock: the epoch taken before the reading, so a write
    // that lands while it runs leaves the rows to be read again.
    const quint64 antes = epoca.load();
    auto filas = std::make_shared<MemTable>();
    Query q(c, select_);
    q.open();
    q.fetchAll(*filas);
    std::lock_guard<std::mutex> lock(mutex_);
    ++readings_;
    // A session keeps one reading; sessions that ended leave theirs behind
    // (bounded: the oldest go first).
    kept_.erase(std::remove_if(kept_.begin(), kept_.end(), [&](const Kept &k) { return k.generation == generacion; }),
                kept_.end());
    if (kept_.size() >= 16) kept_.erase(kept_.begin());
    kept_.push_back({generacion, antes, filas});
    return filas;
}

int SessionCatalogue::readings() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return readings_;
}

}  // namespace qv::db
