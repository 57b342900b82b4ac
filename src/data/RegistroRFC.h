#pragma once

#include <QString>

namespace qv::db {
class MemTable;
}

// What a sales document states for its customer: name and address as the
// clerk left them on the window (a general-public RFC takes them typed).
struct DatosRFCDocumento {
    QString nombre, tipoPersona, calle, numExterior, numInterior, colonia, codigoPostal, localidad, estado, pais;
};

// Registers the customer's RFC again when the document's name or any part
// of its address differs from the register's row `idRFC`: a new row with
// that row's RFC and supplier flag, the document's name and address, marked
// as a customer's.  The row `idRFC` itself is left as it was, and so is the
// row the document points to.  True when nothing differed or the register
// took the new row; false when the register refused, its text in
// func->MensajeError.
bool ActualizaRFCDocumento(int idRFC, const DatosRFCDocumento &d);
// The same against the register's row already read (its first row; none:
// nothing to compare, true), as a read sent ahead gives it
// (data/LecturasFactura.h).
bool ActualizaRFCDocumento(const qv::db::MemTable &fila, const DatosRFCDocumento &d);
