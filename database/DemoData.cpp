#include "database/DemoData.h"

namespace qv::database {

void DemoData::load(db::Connection &, db::Connection &, const Endpoint &) {}

QString DemoData::version() { return QStringLiteral("1"); }

}  // namespace qv::database
