/*
 * Builds the cell editors of a capture grid and reads its whole-number fields. createEditor asks
 * the optional rules whether a cell opens and which widget it gets, and notes the cell so that
 * eventFilter can hand it on after Enter. The list functions fill a QStringList through the shared
 * func object and put a blank item first, the one setModelData refuses to write.
 */
#include "sales/express/EditorCeldaExpress.h"

#include "data/Tfunc.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Lista.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>

QWidget *EditorCeldaExpress::createEditor(QWidget *padre, const QStyleOptionViewItem &, const QModelIndex &i) const {
    // A rule left unset sets no limit; it is tested first because calling an empty std::function
    // throws.
    if (reglas_.puedeEditar && !reglas_.puedeEditar(i.column(), i.row())) return nullptr;
    editada_ = {i.row(), i.column()};
    const QStringList lista = reglas_.lista ? reglas_.lista(i.column()) : QStringList();
    if (!lista.isEmpty()) {
        auto *c = new QComboBox(padre);
        c->addItems(lista);
        return c;
    }
    auto *e = new QLineEdit(padre);
    if (reglas_.soloDigitos && reglas_.soloDigitos(i.column()))
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    return e;
}

void EditorCeldaExpress::setEditorData(QWidget *editor, const QModelIndex &i) const {
    if (auto *c = qobject_cast<QComboBox *>(editor)) {
        const int k = c->findText(i.data().toString());
        // findText gives -1 for a value not in the list; the first item is shown then, which in
        // the account and rate lists is the blank.
        c->setCurrentIndex(std::max(k, 0));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, i);
}

void EditorCeldaExpress::setModelData(QWidget *editor, QAbstractItemModel *m, const QModelIndex &i) const {
    if (auto *c = qobject_cast<QComboBox *>(editor)) {
        if (c->currentText().trimmed().isEmpty()) return;
        m->setData(i, c->currentText());
        return;
    }
    QStyledItemDelegate::setModelData(editor, m, i);
}

bool EditorCeldaExpress::eventFilter(QObject *objeto, QEvent *evento) {
    auto *editor = qobject_cast<QWidget *>(objeto);
    if (editor && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Copied before the commit, since a handler it triggers may open another editor and
            // overwrite editada_.
            const auto [fila, columna] = editada_;
            emit commitData(editor);
            // The commit's handlers may already have closed the editor; closing it again is
            // skipped once it is hidden.
            if (editor->isVisible()) emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (reglas_.avanza) reglas_.avanza(fila, columna);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

namespace {

// The field and text refused last, until the events queued when it was told
// have run: a click on a button leaves the field (told there) and then runs
// the button, whose own reading of the same text keeps quiet.
QPointer<QLineEdit> avisado;
QString textoAvisado;

}  // namespace

bool leeEnteroExpress(QLineEdit *campo, int &valor, bool &leyendo) {
    if (leyendo) return false;
    const QScopedValueRollback<bool> guarda(leyendo, true);
    if (avisado == campo && textoAvisado == campo->text()) {
        campo->setFocus();
        return false;
    }
    int leido = 0;
    if (!qv::ui::enteroDe(campo, leido)) {
        // Queued only after enteroDe has returned, and only when no refusal is still remembered,
        // so one pending timer clears it.
        if (avisado.isNull()) QTimer::singleShot(0, [] { avisado.clear(); });
        avisado = campo;
        textoAvisado = campo->text();
        campo->setFocus();
        return false;
    }
    valor = leido;
    return true;
}

namespace {

QStringList conBlanco(QStringList items) {
    // An empty list becomes one blank item, so createEditor still opens a combo box there instead
    // of a free text field.
    if (items.isEmpty() || !items.first().trimmed().isEmpty()) items.prepend(QStringLiteral(" "));
    return items;
}

}  // namespace

QStringList listaIngresosExpress(int idCtaMayorIngresos) {
    QStringList items;
    qv::ui::Lista lista(&items);
    func->LlenaGridSubCuentas(idCtaMayorIngresos, lista, QStringLiteral("filtrofacturacion"));
    return conBlanco(items);
}

QStringList listaTasasIVAExpress(int idCtaIVAPorCobrar) {
    QStringList items;
    qv::ui::Lista lista(&items);
    func->LlenaGridNomCuentaFijo(idCtaIVAPorCobrar, lista, QString());
    return conBlanco(items);
}

QStringList listaColumnaExpress(int columna, const ColumnasListaExpress &columnas, int idCtaMayorIngresos,
                                int idCtaIVAPorCobrar) {
    // A place left at -1 matches no real column, so a window without that column gets no list for
    // it.
    if (columna == columnas.ingreso) return listaIngresosExpress(idCtaMayorIngresos);
    if (columna == columnas.tieneIVA) return {QStringLiteral("Sí"), QStringLiteral("No")};
    if (columna == columnas.porcIVA) return listaTasasIVAExpress(idCtaIVAPorCobrar);
    return {};
}
