#pragma once

#include <QString>
#include <functional>

namespace qv::documents {

// Runs `escribe` as one unit of work on the business connection: committed
// when it answers true, rolled back when it answers false or throws (the
// exception's text then appended to `mensaje`).  True when committed.
bool escribeEnUnidad(QString &mensaje, const std::function<bool()> &escribe);

}  // namespace qv::documents
