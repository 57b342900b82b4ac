#pragma once

#include <QString>
#include <cstdint>

// Version of a CFD/CFDI document; the engine and the windows compare these codes.
enum TVersionCFD : std::uint8_t { cfd20 = 0, cfd22 = 1, cfdi30 = 2, cfdi32 = 3, cfdi33 = 4, cfdi40 = 5 };

// "2.0", "2.2", "3.0", "3.2", "3.3", "4.0".
QString TextoVersionCFD(TVersionCFD version);
// The code of a version text; false when the text is none of the six.
bool VersionCFDDeTexto(const QString &texto, TVersionCFD &version);
