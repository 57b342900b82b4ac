/*
 * Keeps the lines of bank charges in a grid, which is their only store: row 0 is the heading,
 * column 0 holds a check box, and the columns from cbFecha on hold date, description, cargos and
 * abonos as text. EditoresCargosBanco lets the user edit the cells in place, while the free
 * functions add lines, check a captured one and write its cells. leeLineasCargo turns the text
 * back into dates and amounts, so whatever is written here must be readable by it.
 */
#include "payments/CargosBanco.h"

#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"

#include <QComboBox>
#include <QLineEdit>

namespace qv::payments {

namespace {

// Marks a missing date: fechaCargoDe returns it for unreadable text, and textoFechaCargo shows it
// as an empty cell.
const QDate FechaVaciaCargo(1900, 1, 1);
const QString FormatoFechaCargo = QStringLiteral("dd/MM/yyyy");

void ponCelda(qv::ui::Grid *g, int col, int fila, const QString &texto, bool derecha) {
    g->setCell(col, fila, texto);
    // setCell takes the column first, whereas item takes the row first. A cell may have no item,
    // hence the check before aligning.
    if (auto *i = g->item(fila, col); i && derecha) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

// Empty, half-typed or impossible dates such as "31/02/2024" all give the empty date, so callers
// compare with it rather than test isValid.
QDate fechaCargoDe(const QString &texto) {
    const QDate d = QDate::fromString(texto.trimmed(), FormatoFechaCargo);
    return d.isValid() ? d : FechaVaciaCargo;
}

QString textoFechaCargo(const QDate &d) {
    return d.isValid() && d > FechaVaciaCargo ? d.toString(FormatoFechaCargo) : QString();
}

EditoresCargosBanco::EditoresCargosBanco(qv::ui::Grid *grid, QWidget *ventana, QStringList conceptos,
                                         std::function<void()> hecho)
    : QStyledItemDelegate(grid),
      grid_(grid),
      ventana_(ventana),
      conceptos_(std::move(conceptos)),
      hecho_(std::move(hecho)) {}

QWidget *EditoresCargosBanco::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &index) const {
    // The heading row and the columns before cbFecha, the check box among them, get no editor and
    // cannot be typed over.
    if (index.row() < 1 || index.column() < cbFecha) return nullptr;
    if (index.column() == cbDescripcion) {
        auto *c = new QComboBox(parent);
        c->addItems(conceptos_);
        return c;
    }
    auto *e = new QLineEdit(parent);
    // The mask admits digits only but not just real dates; the value is judged when fechaCargoDe
    // reads the cell.
    if (index.column() == cbFecha) e->setInputMask(QStringLiteral("00/00/0000"));
    return e;
}

void EditoresCargosBanco::setEditorData(QWidget *editor, const QModelIndex &index) const {
    if (auto *c = qobject_cast<QComboBox *>(editor)) {
        // findText gives -1 for a text that is not in the list; the first concept is then
        // selected, and is stored if the editor commits.
        c->setCurrentIndex(std::max(0, c->findText(index.data().toString())));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

// Stores the editor's text first, then has capturaNumerica reformat an amount and tell the window.
// That order matters, because the amount is read back from the cell.
void EditoresCargosBanco::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const {
    if (auto *c = qobject_cast<QComboBox *>(editor))
        model->setData(index, c->currentText());
    else
        QStyledItemDelegate::setModelData(editor, model, index);
    const int fila = index.row(), col = index.column();
    qv::ui::Grid *g = grid_;
    // The grid, the callback and the position are captured by value, so the lambda uses neither
    // the delegate nor the index.
    const std::function<void()> hecho = hecho_;
    qv::ui::capturaNumerica(ventana_, [g, hecho, fila, col] {
        if (col == cbCargos || col == cbAbonos)
            ponCelda(g, col, fila, qv::conMascara(qv::ui::importeDe(g, col, fila)), true);
        // Runs after an edit in any column, and last, so the window sees the cell already
        // formatted.
        hecho();
    });
}

// Cutting the grid to one row drops all the lines but keeps the heading; a blank line with its
// check box is then added for typing.
void filaVaciaCargos(qv::ui::Grid *g) {
    g->setRowCount(1);
    g->addRow();
    g->addCheckBox(0, 1, false);
}

void ponLineaCargo(qv::ui::Grid *g, int fila, const QString &fecha, const QString &descripcion, Currency cargos,
                   Currency abonos) {
    ponCelda(g, cbFecha, fila, fecha, false);
    ponCelda(g, cbDescripcion, fila, descripcion, false);
    ponCelda(g, cbCargos, fila, qv::conMascara(cargos), true);
    ponCelda(g, cbAbonos, fila, qv::conMascara(abonos), true);
}

void agregaLineaCargo(qv::ui::Grid *g, const QDate &fecha, const QString &descripcion, Currency cargos,
                      Currency abonos) {
    const int r = g->addRow();
    g->addCheckBox(0, r, false);
    ponLineaCargo(g, r, textoFechaCargo(fecha), descripcion, cargos, abonos);
}

// Refuses a line with a message and puts the focus on the control to correct. `cargo` is written
// only when the line passes; on false it keeps its earlier value.
bool revisaLineaCargo(Currency importe, QLineEdit *edtImporte, QComboBox *conceptos, const QStringList &tipos,
                      bool &cargo) {
    const auto rechaza = [](const QString &m, QWidget *foco) {
        qv::ui::message(m);
        foco->setFocus();
        return false;
    };
    if (importe <= Currency()) return rechaza(QStringLiteral("Capture el importe"), edtImporte);
    const int c = conceptos->currentIndex();
    // Position 0 counts as nothing chosen, as does -1.
    if (c <= 0) return rechaza(QStringLiteral("Debe seleccionar una descripcion del cargo"), conceptos);
    // `tipos` runs parallel to the combo's items. A position beyond its end gives an empty type,
    // which is refused below like an unknown one; case and outer spaces do not matter.
    const QString tipo = c < tipos.size() ? tipos.at(c).trimmed().toUpper() : QString();
    if (tipo != QStringLiteral("CARGO") && tipo != QStringLiteral("ABONO"))
        return rechaza(
            QStringLiteral("El concepto no tiene indicado el tipo de movimiento de cargo o abono, verifique"),
            conceptos);
    cargo = tipo == QStringLiteral("CARGO");
    return true;
}

void ponLineaDeConcepto(qv::ui::Grid *g, const QDate &fecha, const QString &concepto, bool cargo, Currency importe) {
    int fila = g->rowCount() - 1;
    // A last row that is blank in all its data columns, such as the one filaVaciaCargos leaves, is
    // filled instead of adding another. With only the heading, `fila` is 0 and a row is added.
    bool vacia = fila >= 1;
    for (int col = cbFecha; col < cbColumnas && vacia; ++col) vacia = g->cell(col, fila).trimmed().isEmpty();
    if (!vacia) {
        fila = g->addRow();
        g->addCheckBox(0, fila, false);
    }
    // The amount goes to one column and zero to the other: a cargo of 250 is written as 250 in
    // cargos and zero in abonos.
    ponLineaCargo(g, fila, fecha.toString(FormatoFechaCargo), concepto, cargo ? importe : Currency(),
                  cargo ? Currency() : importe);
}

// Returns one entry per row below the heading, blank rows included; those come with the empty date
// and an empty description, and it is up to the caller to skip them.
QVector<CeldasCargo> leeLineasCargo(const qv::ui::Grid *g) {
    QVector<CeldasCargo> v;
    for (int r = 1; r < g->rowCount(); ++r) {
        CeldasCargo l;
        l.fecha = fechaCargoDe(g->cell(cbFecha, r));
        l.descripcion = g->cell(cbDescripcion, r).trimmed();
        l.cargos = qv::ui::importeDe(g, cbCargos, r);
        l.abonos = qv::ui::importeDe(g, cbAbonos, r);
        v.append(l);
    }
    return v;
}

}  // namespace qv::payments
