#pragma once

#include "database/DatabaseBuilder.h"

#include <optional>

namespace qv::app {

// The options of a run without windows, read from the application's
// arguments (Qt's own options already removed):
//   --version      prints the version and ends
//   --help         prints the options and ends
//   --crear-demo   creates the demo databases (central database and demo
//                  firm) where the central server points when they are
//                  missing, says where on standard output and ends
// Called with the arguments before the application object exists: a run
// without windows needs no display, so it gets the offscreen platform unless
// QT_QPA_PLATFORM names one.
void preparaLineaDeComandos(int argc, char **argv);

// Gives the exit code when the run ends here, nothing for a normal start.
// Errors go to standard error with the central login masked; no message box
// ever waits for an answer.  Unknown arguments are left alone.
std::optional<int> atiendeLineaDeComandos(const database::Endpoint &central);

}  // namespace qv::app
