#pragma once

#include <QString>
#include <QStringList>

namespace qv::report {

// The folders searched for report templates, in order: "reports" beside the
// executable, "reports" in the executable's parent folder (an installed
// bin/ + reports/ layout), "reports" in the source tree named by
// QV_SOURCE_DIR, and the source tree this program was built from.
QStringList templateFolders();

// The file of a report template.  A name without "." gets ".rav"; a path
// that exists is used as it is; otherwise the file name is looked up in
// templateFolders().  When no folder has it the first candidate is returned,
// so that opening it reports the missing file by name.
QString templatePath(const QString &name);

}  // namespace qv::report
