#pragma once

#include <QStyledItemDelegate>

#include <functional>
#include <utility>

class QLineEdit;

// A year, month or number field of the express registers read as the whole
// number typed: a text that is no number is told ("'x' no es un valor entero
// válido") and keeps the focus in its field, and `valor` keeps what it held.
// The message box takes the focus, and the field's leaving would tell it
// again: while `leyendo` is set (by the reading itself) nothing is read.  A
// text told a moment ago (the field left by a click on a button that reads it
// again) is refused without telling it twice.
bool leeEnteroExpress(QLineEdit *campo, int &valor, bool &leyendo);

// The lists the express registers offer, a blank item first: the income
// subaccounts of a major account open to invoicing, the IVA rates (the fixed
// names of the subaccounts of "IVA POR COBRAR").
QStringList listaIngresosExpress(int idCtaMayorIngresos);
QStringList listaTasasIVAExpress(int idCtaIVAPorCobrar);

// The list of a capture grid's column: the income subaccounts in its income
// column, "Sí" and "No" in its IVA column, the rates in its rate column,
// none in any other.  The columns' places are the window's.
struct ColumnasListaExpress {
    int ingreso = -1, tieneIVA = -1, porcIVA = -1;
};
QStringList listaColumnaExpress(int columna, const ColumnasListaExpress &columnas, int idCtaMayorIngresos,
                                int idCtaIVAPorCobrar);

// The cell editors of the express registers' grids: a list where the window
// offers one (its blank item leaves the cell as it was), digits only where
// the window says so, free text elsewhere (the amounts, read strictly when
// the row is worked out or saved).  Enter in an editor writes the cell,
// closes the editor and hands the cell to `avanza`, wherever the cell's
// handler moved the cursor, all of it before the next key is read.
class EditorCeldaExpress : public QStyledItemDelegate {
public:
    struct Reglas {
        std::function<bool(int columna, int fila)> puedeEditar;
        std::function<QStringList(int columna)> lista;
        std::function<void(int fila, int columna)> avanza;
        std::function<bool(int columna)> soloDigitos;
    };
    EditorCeldaExpress(QObject *padre, Reglas reglas) : QStyledItemDelegate(padre), reglas_(std::move(reglas)) {}

    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
    void setEditorData(QWidget *editor, const QModelIndex &i) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *m, const QModelIndex &i) const override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    Reglas reglas_;
    // The cell of the editor open last (row, column).
    mutable std::pair<int, int> editada_{-1, -1};
};
