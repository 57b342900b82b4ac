#pragma once

#include <QList>
#include <QString>

class ModeloRejilla;
namespace qv::db {
class Connection;
}
namespace qv::report {
class TableConnection;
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

    // The rows of the printed cheque entries, one block per payment (the
    // month's payments of the kind, or the marked ones): the payment's data
    // on every row (idcheque, fecha, documento, beneficiario, concepto,
    // totalcheque), the movement placed as on screen (cta, sub, nombre,
    // cargo, abono, negrita) and the payment's sums (sumacargos,
    // sumaabonos).
    void Impresion(qv::db::Connection &cnn, qv::report::TableConnection &filas) const;

    // The entry of one payment or statement movement below the title rows
    // of `m`: its movements with the exchange differences last, the major
    // account compared by id, and "SUMAS IGUALES".  An id not above 0 leaves
    // the title rows alone.
    static void LlenaUna(qv::db::Connection &cnn, int idEmpresa, qint64 idCheque, ModeloRejilla &m);

    // The number a payment shows in its entry's header: "CH 15",
    // "Tran 3 - 15", "T.D. 4321 - 7"; empty for another kind.
    static QString Documento(const QString &tipo, const QString &numero, int mes, const QString &tarjeta);

    // The month's statement movements whose entries the statement view
    // shows (bank charges, their IVA is posted with them).
    static QStringList TiposEdoCta();
};
