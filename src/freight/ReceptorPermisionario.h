#pragma once

#include <QString>

// A permit holder just registered, as the permit-holder window hands it back.
struct PermisionarioDevuelto {
    QString origen;
    int idPermisionario = 0;
    QString cvePermisionario, nomPermisionario;
};

// Implemented by the windows that open the permit-holder window as their
// registration dialog ("Camiones Trans"): called once as it closes, when a
// permit holder was saved.
class ReceptorPermisionario {
public:
    virtual ~ReceptorPermisionario() = default;
    virtual void RecibePermisionario(const PermisionarioDevuelto &permisionario) = 0;
};
