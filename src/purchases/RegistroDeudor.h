#pragma once

#include "data/Tfunc.h"

#include <QString>

// A sundry debtor as the register captures it.
struct DatosDeudor {
    int numero = 0;
    QString tipoPersona;  // "Física" or "Moral"
    QString paterno, materno, nombres, razonSocial;
    QString rfc;  // as typed, dashes allowed
    bool tieneSucursales = false;
    QString domicilio, numExterior, numInterior, colonia;
    int codigoPostal = 0;
    QString localidad, estado, pais, telefono1, telefono2, telefono3, email;
};

// The registration of a sundry debtor without widgets: the subaccount under
// its major account, its details and, for an RFC not registered yet, its
// RFC record, as one unit of work.
class RegistroDeudor {
public:
    // The RFC as stored: upper case without dashes; a moral person's 12
    // characters carry one leading blank.
    static QString RFCGuardado(const QString &tecleado, const QString &tipoPersona);
    // Surnames and given names joined as the full name ("A B C", an empty
    // part keeping its blanks), or the company name trimmed.
    static QString NombreCompleto(const DatosDeudor &d);
    // The moral person's name cut at blanks into the two surname fields.
    static void PartesRazonSocial(const QString &razon, QString &paterno, QString &materno);

    // Checks before anything is written: the message, empty when it may go on.
    static QString Revisa(const DatosDeudor &d);
    // The new subaccount's id, or 0 with Mensaje set and nothing written.
    int Guarda(int idCtaMayor, int idMoneda, const DatosDeudor &d);

    QString Mensaje;
};
