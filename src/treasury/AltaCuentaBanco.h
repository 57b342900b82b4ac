#pragma once

// What the two bank-account windows share: the next consecutive number of the
// company, the registration of an account through its stored procedure, the
// message of each refusal and the display form of the bank's RFC.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace qv::treasury {

// The values of one new account; the CLABE and the account type stay null
// for a non-fiscal account (the procedure then takes blank and 0).
struct CuentaBancoNueva {
    int numBanco = 0;
    QString nomBanco;
    int idMoneda = 0;
    QString cuentaBancaria;
    QString clabe;  // null: not sent
    QDateTime fechaRegistro;
    bool esFiscal = true;
    int idRFC = 0;
    int idTipoCuentaBanco = -1;  // below 0: not sent
    int idBancoSAT = 0;
};

// The number a window shows for a new account of the current company and
// branch (the scope of the number's unique key), from the numbering helper.
// A proposal: the save gives the real one.
int siguienteNumBanco();

// Runs the registration for the current company, branch and user in one unit
// of work and gives the procedure's result (the new account's id, or a code
// below 1).  The number shown becomes the real one inside that unit: when
// another user took it meanwhile the account gets the next free one, and
// `cuenta.numBanco` carries the number saved.
int registraCuentaBanco(CuentaBancoNueva &cuenta);

// A collection bank of the firm's catalogue (its banks are one list for
// every company) in one unit of work: `numero`, as shown, becomes the real
// one inside it (the next free one when another user took it meanwhile) and
// goes out as saved.  Gives the procedure's result: above 0 registered, -85
// the number taken, -86 the name.
int registraBancoCobro(int &numero, const QString &nombre, const QString &clave);

// The message of a refusal code of the registration.
QString mensajeAltaBancos(int codigo);

// The bank account of an item of the bank-account lists ("BANCO - 0123"):
// its ledger subaccount (0 when there is none, or for "[Seleccione]"), that
// subaccount's name and the account's RFC, for the current company and branch.
struct CuentaDeLista {
    int idCuentaContable = 0;
    QString nomCuentaContable;
    int idRFC = 0;
    QString banco, numero;  // the item's two parts
};
CuentaDeLista cuentaDeLista(const QString &item, bool elegida);

// "ABCD-123456-XYZ": the first four characters, the next six and the rest.
QString rfcConGuiones(const QString &rfc);

}  // namespace qv::treasury
