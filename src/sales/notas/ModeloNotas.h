#pragma once

#include "platform/money/Currency.h"
#include "sales/ModeloMarcable.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace qv::db {
class Connection;
}

namespace qv::sales {

// One note of the period as the notes list shows it.
struct FilaNota {
    bool marcada = false;
    int idNota = 0;  // 0: the empty row
    int numNota = 0;
    QDate fecha;
    QString persona;   // customer or supplier name
    QString facturas;  // invoice numbers of its lines, joined by ","
    QString concepto;  // account name of its first line
    Currency porcIVA;  // IVA rate of its first line
    Currency subtotal, iva, total;
};

// The notes of one kind and person type in a period (year and month) of the
// company and branch, read with their lines in one query, ordered by
// customer number, supplier number and note number; a check column marks
// notes for deletion and at least one (empty) row stays.  Stored rows are
// painted light blue.
class ModeloNotas : public ModeloMarcable<FilaNota> {
public:
    enum Columna {
        ColMarca = 0,
        ColNumero,
        ColFecha,
        ColPersona,
        ColFacturas,
        ColConcepto,
        ColSubtotal,
        ColPorcIVA,
        ColIVA,
        ColTotal,
        ColIDNota,
        NumColumnas
    };
    using ModeloMarcable::ModeloMarcable;

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // `cliente` names column 3 "Cliente" (else "Proveedor") and shows the
    // customer's name (else the supplier's).
    void llena(db::Connection &c, int idEmpresa, int idSucursal, int ejercicio, int mes, const QString &tipoNota,
               const QString &tipoPersona);
    // The note just saved, read as llena reads a note, joins the end of the
    // list (the list's only row when that one is empty), showing `persona`:
    // the entry chosen in the name list ("name - code").  False when the
    // note is not found in the company and branch.
    bool agrega(db::Connection &c, int idEmpresa, int idSucursal, int idNota, const QString &persona);
    // Deletes the marked stored notes through `elimina` (true when it
    // deleted, else it gives the refusal's text); a refused note is unmarked
    // and stays, the answer holding its text, a blank, its number and ". ";
    // then the rows still marked go.  Rows without a note only go.
    QString eliminaMarcadas(const std::function<bool(const FilaNota &, QString &)> &elimina);
    // "Total Notas": the sum of the totals shown.
    Currency totalNotas() const;

private:
    bool cliente_ = true;
};

}  // namespace qv::sales
