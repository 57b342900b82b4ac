#pragma once

#include "platform/money/Currency.h"

#include <QDate>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVector>
#include <functional>

class QComboBox;
class QLineEdit;

namespace qv::ui {
class Grid;
}

// The grid of the bank's charges of a loan payment or of a fixed asset's
// financing: row 0 holds the titles; each line has its check box in column
// 0, then the date, the description, the charges and the credits.
namespace qv::payments {

enum ColumnaCargoBanco { cbFecha = 1, cbDescripcion, cbCargos, cbAbonos, cbColumnas };

// A date typed through the mask "00/00/0000": 01/01/1900 when nothing
// valid was typed, and written back blank for that date.
QDate fechaCargoDe(const QString &texto);
QString textoFechaCargo(const QDate &d);

// The editors of the lines: the date through its mask, the description
// from `conceptos`, the amounts as numbers rewritten with their mask; the
// end of an edit runs `hecho` (letters refused with the focus on the cell).
class EditoresCargosBanco : public QStyledItemDelegate {
public:
    EditoresCargosBanco(qv::ui::Grid *grid, QWidget *ventana, QStringList conceptos, std::function<void()> hecho);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    qv::ui::Grid *grid_;
    QWidget *ventana_;
    QStringList conceptos_;
    std::function<void()> hecho_;
};

// Leaves the titles and one blank line with its check box.
void filaVaciaCargos(qv::ui::Grid *g);

// Writes a line in `fila`: its date and description, and both amounts with
// their mask to the right.
void ponLineaCargo(qv::ui::Grid *g, int fila, const QString &fecha, const QString &descripcion, Currency cargos,
                   Currency abonos);

// Appends a line with its check box and writes it.
void agregaLineaCargo(qv::ui::Grid *g, const QDate &fecha, const QString &descripcion, Currency cargos,
                      Currency abonos);

// The checks of a line about to be added from the concept list: the amount
// typed and a concept whose kind of movement (`tipos`, parallel to the list)
// is a charge or a credit.  A refusal is told with the focus on its field
// and gives false; otherwise `cargo` tells which of the two it is.
bool revisaLineaCargo(Currency importe, QLineEdit *edtImporte, QComboBox *conceptos, const QStringList &tipos,
                      bool &cargo);

// Puts the line checked above on the grid's last row when that one is
// blank, else on a new one: the date, the concept and the amount as a
// charge or a credit.
void ponLineaDeConcepto(qv::ui::Grid *g, const QDate &fecha, const QString &concepto, bool cargo, Currency importe);

// The lines as typed, every row below the titles, blank ones included; the
// amounts are read strictly (letters throw qv::ui::CampoNoNumerico naming
// the cell).
struct CeldasCargo {
    QDate fecha;
    QString descripcion;
    Currency cargos, abonos;
};
QVector<CeldasCargo> leeLineasCargo(const qv::ui::Grid *g);

}  // namespace qv::payments
