#pragma once

#include <QList>
#include <QString>

class ModeloRejilla;
namespace qv::db {
class Connection;
}

// The cheque entries of a bank account's month, one block after the other
// (header with date and number, the movements in the movement layout, its
// own "SUMAS IGUALES"), or of the payments the user marked; for the bank
// statement ("EDO CTA") the month's charges as one summed entry.
struct PolizasCheques {
    int IDEmpresa = 0;
    int IDSucursal = 0;
    int IDBancoCuenta = 0;
    int Ejercicio = 0;
    int Mes = 0;
    QString TipoCheque;
    // Marked payments ("Seleccion individual"); empty for the whole month.
    QList<qint64> Marcados;
    bool Individual = false;
    // The month's name in capitals for the statement's header.
    QString NombreMes;

    // Replaces the entry rows of `m` (below its three title rows).
    void Llena(qv::db::Connection &cnn, ModeloRejilla &m) const;

    // The month's statement movements whose entries the statement view
    // shows (bank charges, their IVA is posted with them).
    static QStringList TiposEdoCta();
};
