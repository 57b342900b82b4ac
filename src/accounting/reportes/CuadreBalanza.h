#pragma once

#include <QString>

class ModeloRejilla;
namespace qv::db {
class Connection;
}

// The reconciliation sheet of a month's trial balance: every journal line of
// the month, document by document (cheques and deposit vouchers first, then
// notes and advances, then the lines without a paying document), each
// document closed by its debit and credit subtotals and, when its entry does
// not balance, their difference; then "SUMAS IGUALES".  The summary lists the
// month's debits and credits per major account.  No widget: the window and
// the benchmark fill their models with it.
class CuadreBalanza {
public:
    CuadreBalanza(qv::db::Connection &conn, int ejercicio, int mes, int idEmpresa = 1);

    // Appends the rows below the models' own: `detalle` has 9 columns
    // (column 0 empty), `resumen` 4.
    void llena(ModeloRejilla &detalle, ModeloRejilla &resumen);

    // Ten-thousandths: every line counted once.
    qint64 TotalCargos = 0;
    qint64 TotalAbonos = 0;
    // The "SUMAS IGUALES" row of the detail (its columns 1-5 are one cell).
    int FilaSumas = -1;

private:
    enum class Bloque { ChequesFichas, NotasAnticipos, Documentos };
    void llenaBloque(ModeloRejilla &m, Bloque bloque);
    void llenaResumen(ModeloRejilla &m);

    qv::db::Connection &conn_;
    int ejercicio_, mes_, idEmpresa_;
};
