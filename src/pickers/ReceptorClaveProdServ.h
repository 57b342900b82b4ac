#pragma once

#include <QString>

// Implemented by the windows that open the SAT product/service key search
// with a caller key: as the search closes it calls the window once, so the
// window refills its product/service key lists from the company's keys (which
// the search may have changed) and, when `claveElegida` is not blank,
// selects that key in them.
class ReceptorClaveProdServ {
public:
    virtual ~ReceptorClaveProdServ() = default;
    virtual void RecibeClavesProdServ(const QString &origen, const QString &claveElegida) = 0;
};
