#pragma once

#include <QString>

// What a sales document states for its customer: name and address as the
// clerk left them on the window (a general-public RFC takes them typed).
struct DatosRFCDocumento {
    QString nombre, tipoPersona, calle, numExterior, numInterior, colonia, codigoPostal, localidad, estado, pais;
};

// Brings the RFC register's row `idRFC` to what the document states when its
// name or any part of its address differs; the RFC and the supplier flag
// are kept and the row is marked as a customer's.  True when nothing needed
// changing or the register took it; false when the register refused, its
// text in func->MensajeError.
bool ActualizaRFCDocumento(int idRFC, const DatosRFCDocumento &d);
