#pragma once

#include "database/DatabaseBuilder.h"

namespace qv::shell {

// On the embedded engine with its default data folder (an empty central
// server), a first start finds no databases: builds the demo installation
// (central database and demo firm) in a scratch folder inside the data folder
// and moves it in only when complete, so a failed build never leaves half an
// installation behind.  Does nothing for any other server, or when the data
// folder already holds a central database.  Gives true when it built one.
// Shows its progress (qv::ui::Progreso); a cancel throws qv::ui::Cancelada
// and leaves the data folder as it was.  Throws on failure.
bool preparaInstalacionDemo(const database::Endpoint &central);

}  // namespace qv::shell
