#pragma once

#include <QString>

class TfrmAltaFacElecV33;

// A step's own answer: whether it went through and, when not, the reason
// it gives ("" when it stops without one, as when a question is cancelled).
struct ResultadoPaso {
    bool hecho = false;
    QString mensaje;
};

// What a helper over the invoice window hands back besides its yes or no:
// the reason its last check or step refused with, as the window's dialog
// shows it, and whether it stopped on an error.  The window keeps that
// reason where its handlers show it; whoever runs a helper reads it here,
// so the caller never depends on where the window keeps its state.
class RespuestaVentanaFactura {
public:
    explicit RespuestaVentanaFactura(const TfrmAltaFacElecV33 &ventana) : v(ventana) {}

    // The reason given ("" when nothing was refused).
    QString Mensaje() const;
    // Whether the last check or step stopped on an error.
    bool HuboError() const;

private:
    const TfrmAltaFacElecV33 &v;
};
