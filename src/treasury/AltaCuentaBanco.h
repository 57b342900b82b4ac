#pragma once

// What the two bank-account windows share: the next consecutive number of the
// company, the registration of an account through its stored procedure, the
// message of each refusal and the display form of the bank's RFC.
#include <QDateTime>
#include <QString>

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

// The largest number of the company's accounts (every branch, fiscal or
// not) plus one; 1 when it has none.  A proposal: the unique key of the
// account rows refuses a number another user took meanwhile.
int siguienteNumBanco();

// Runs the registration for the current company, branch and user and gives
// the procedure's result (the new account's id, or a code below 1).
int registraCuentaBanco(const CuentaBancoNueva &cuenta);

// The message of a refusal code of the registration.
QString mensajeAltaBancos(int codigo);

// "ABCD-123456-XYZ": the first four characters, the next six and the rest.
QString rfcConGuiones(const QString &rfc);

}  // namespace qv::treasury
