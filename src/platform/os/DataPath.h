#pragma once

#include <QString>
#include <QStringList>

namespace qv::os {

// Files the program reads at run time (SAT catalogues, report templates…)
// are looked up by a name relative to the data folder, e.g.
// dataPath("reports/factura.qvr") or dataPath("sat/catalogs").  The folders
// tried, in order:
//   <exe dir>/../share/quorvanta   an installed program (cmake --install)
//   <exe dir>, <exe dir>/..        a program unpacked into one folder
//   <source tree>,                 only for a program run from its own build
//   <source tree>/data             tree, so an installed copy never depends on
//                                  the sources still being there
// Gives the absolute path of the first that exists (file or folder), or an
// empty string when none does.
QString dataPath(const QString &relative);

// The folders dataPath() tries, in order (existing or not).
QStringList dataFolders();

}  // namespace qv::os
