#pragma once

#include <QString>

// The operator (driver) of a carta porte as the invoice and the waybill take
// it from the company's transport figures: by its id, as the figure dialogs
// hand it back, or by its number, as the clerk types it.
namespace qv::documents {

struct OperadorCP {
    int idFigura = 0, numFigura = 0;
    QString rfc, nombre, numLicencia, numRegIdTrib, calle, numExterior, numInterior, colonia, localidad, referencia,
        municipio, estado, codigoPostal, cveColonia, cveLocalidad, cveMunicipio, cveEstado, cvePais, nomPais;
    int idCatPais = 0;
};

// The operator of that id or number among the figures of type "Operador";
// false (and `o` untouched) when there is none.
bool leeOperadorPorID(int idFigura, OperadorCP &o);
bool leeOperadorPorNumero(int numFigura, OperadorCP &o);
// The operator's address in one line: the street, then each part only when
// it is not blank (" # " exterior, interior, ", COL. " colonia, locality,
// municipality, ", " state, " C.P. " postcode, country, " Ref: " reference).
QString domicilioOperador(const OperadorCP &o);
// "RFC  NAME", as the operator edit shows it.
inline QString textoOperador(const OperadorCP &o) {
    return o.rfc + QStringLiteral("  ") + o.nombre;
}

}  // namespace qv::documents
