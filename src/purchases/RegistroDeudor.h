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
    bool esMatriz = true;  // what "¿Es matriz?" shows; a new subaccount is stored as head office whatever it says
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

    // A subaccount that exists at a number: its details as stored, and the
    // RFC of its RFC record.
    struct Guardado {
        Tfunc::CuentaDetalle detalle;
        QString rfc;
    };
    // The subaccount at `numero` under the major account, in the company,
    // branch and currency; false when there is none.
    static bool Existente(int idCtaMayor, int idMoneda, int numero, Guardado &g);
    // Whether the capture differs from what is stored, in anything the
    // window shows.
    static bool Difiere(const Guardado &g, const DatosDeudor &d);
    // The stored details with the names, number, address (but state and
    // country), phones and e-mail of the capture: a correction keeps the
    // person type, the RFC record, the flags, the state and the country.
    static Tfunc::CuentaDetalle Corregida(const Tfunc::CuentaDetalle &guardada, const DatosDeudor &d);
    // Writes a correction; false with Mensaje set and nothing changed.
    bool Corrige(const Tfunc::CuentaDetalle &c);

    QString Mensaje;

private:
    // Name fields and full name from the capture: a moral person's name
    // cut into the surname fields, the given names left as they are.
    static void PonNombres(const DatosDeudor &d, Tfunc::CuentaDetalle &c);
    // The state or country as stored: "Mexico" when none is chosen.
    static QString LugarGuardado(const QString &elegido);
};
