#pragma once

#include "documents/GuardadoPrefactura.h"

#include <vector>

class TfrmAltaPrefactura;

// The pre-invoice window's save as the save stores it: the header and the
// lines described from the capture, and the pre-invoice the window's save
// wrote (or the one it shows).  The window's save writes these; whoever
// needs to know what it would write reads them here, not the window's
// fields.
class GuardadoVentanaPrefactura {
public:
    explicit GuardadoVentanaPrefactura(const TfrmAltaPrefactura &ventana) : w(ventana) {}

    qv::documents::CabeceraPrefactura CabeceraAGuardar() const;
    // The grid's lines (its empty rows left out).
    std::vector<qv::documents::LineaPrefactura> LineasAGuardar() const;
    // The pre-invoice stored: 0 while nothing is.
    int PrefacturaGuardada() const;

    // A grid cell as the pre-invoice keeps it: a flag ("-1", "1" or "true")
    // and an id (0 when the cell holds no whole number).
    static bool BanderaDeCelda(const QString &texto);
    static int EnteroDeCelda(const QString &texto);

private:
    const TfrmAltaPrefactura &w;
};
