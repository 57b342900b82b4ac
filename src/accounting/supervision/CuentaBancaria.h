#pragma once

#include <QString>

class QComboBox;
namespace qv::db {
class Connection;
}

// The bank account a supervision window reviews, chosen in its list of
// "bank - account number" items.  The payments, deposits and statements
// carry the account's ledger subaccount as their bank account, so that is
// the id the windows look them up by.
struct CuentaBancaria {
    int IDBancoCuenta = 0;  // the ledger subaccount; 0 when it has none
    QString Banco;
    QString Cuenta;

    // "[Seleccione]" and the company's and branch's active accounts that
    // take part in the bank lists, as "bank - account number".
    static void Llena(qv::db::Connection &cnn, QComboBox *lista, int idEmpresa, int idSucursal);
    // The account of an item's text (the bank before the first "-", the
    // number after it); "[Seleccione]" or an unknown account gives id 0.
    static CuentaBancaria Elige(qv::db::Connection &cnn, const QString &texto, int idEmpresa, int idSucursal);
};
