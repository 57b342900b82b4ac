#pragma once

#include "platform/db/Connection.h"

#include <memory>

namespace qv::db {

// What a unit of work notes beside its statements for its own later calls
// (the numbers it took, the rows it queued): kept as a commit check that
// sends and refuses nothing, so it goes when the unit ends either way.
template <typename T>
class UnitNote final : public Connection::CommitCheck {
public:
    T value;
    void send(Connection &) override {}
    QString refusal() override { return {}; }
};

// The open unit's note kept under `key` (the address of something of its
// writer's), made empty the first time; null outside a unit of work.
template <typename T>
T *unitNote(Connection &c, const void *key) {
    if (c.transactionDepth() <= 0) return nullptr;
    if (auto *hay = static_cast<UnitNote<T> *>(c.commitCheck(key))) return &hay->value;
    auto nueva = std::make_unique<UnitNote<T>>();
    T *valor = &nueva->value;
    c.addCommitCheck(key, std::move(nueva));
    return valor;
}

// The same when noted already: null when the unit noted nothing under `key`.
template <typename T>
T *findUnitNote(const Connection &c, const void *key) {
    auto *hay = static_cast<UnitNote<T> *>(c.commitCheck(key));
    return hay ? &hay->value : nullptr;
}

}  // namespace qv::db
