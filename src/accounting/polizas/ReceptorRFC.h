#pragma once

#include <QString>

// The RFC the register dialog hands back as it closes.
struct RFCDevuelto {
    QString origen;       // the caller key the opener gave the dialog
    int idRFC = 0;        // 0: no registered RFC
    QString rfc;          // as held: a moral RFC keeps its leading blank
    QString tipoPersona;  // the type of the last save (the opener's until then)
    QString nombre;       // the name last loaded or saved
    bool listado = false; // the opener's list already holds it (found by the moral lookup)
};

// Implemented by every window that opens the RFC register dialog with a
// caller key: the dialog calls it once, as it closes, so a new caller adds
// itself without the dialog knowing it.
class ReceptorRFC {
public:
    virtual ~ReceptorRFC() = default;
    virtual void RecibeRFC(const RFCDevuelto &rfc) = 0;
};
