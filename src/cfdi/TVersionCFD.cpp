/*
 * Converts version codes to texts and back through one table indexed by the enum value, so its
 * order must follow TVersionCFD and end at cfdi40.
 */
#include "cfdi/TVersionCFD.h"

namespace {

const char *const kTextos[] = {"2.0", "2.2", "3.0", "3.2", "3.3", "4.0"};

}  // namespace

QString TextoVersionCFD(TVersionCFD version) {
    return version <= cfdi40 ? QString::fromLatin1(kTextos[version]) : QString();
}

bool VersionCFDDeTexto(const QString &texto, TVersionCFD &version) {
    for (int i = 0; i <= cfdi40; ++i) {
        if (texto == QLatin1String(kTextos[i])) {
            version = static_cast<TVersionCFD>(i);
            return true;
        }
    }
    return false;
}
