/*
 * Keeps a catalogue table and its grid model in step: each change goes into the model first, and
 * then the column widths are fitted again. Bulk changes run between the model's inicia and
 * termina, while single-row changes are announced with avisaFilas. Two helpers serve the windows
 * around the list: one opens a query for the current company and branch, the other decides whether
 * a typed number needs a lookup.
 */
#include "freight/ListaCatalogo.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>

namespace qv::freight {

namespace {
// The colour of a record saved in this sitting.
const QColor kAzulNuevo(216, 228, 248);

// The grid model with the list's captions as its header row.
class ModeloCatalogo : public ModeloRejilla {
public:
    ModeloCatalogo(const QStringList &titulos, QObject *parent)
        : ModeloRejilla(int(titulos.size()), parent), titulos_(titulos) {}
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titulos_.size())
            return titulos_[section];
        // Blank text replaces the row numbers a vertical header would show by default.
        if (orientation == Qt::Vertical && role == Qt::DisplayRole) return QString();
        return ModeloRejilla::headerData(section, orientation, role);
    }

private:
    QStringList titulos_;
};

QStringList titulosDe(const QList<ListaCatalogo::Columna> &columnas) {
    QStringList t;
    for (const auto &c : columnas) t << c.titulo;
    return t;
}
}  // namespace

ListaCatalogo::ListaCatalogo(QTableView *vista, const QList<Columna> &columnas)
    : vista_(vista), modelo_(new ModeloCatalogo(titulosDe(columnas), vista)), columnas_(columnas) {
    modelo_->filasFijas = 0;
    // The model goes in before the columns are hidden, since the view's header takes its sections
    // from it.
    vista_->setModel(modelo_);
    vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista_->setSelectionMode(QAbstractItemView::SingleSelection);
    vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista_->horizontalHeader()->setFixedHeight(28);
    vista_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    vista_->verticalHeader()->setDefaultSectionSize(21);
    vista_->verticalHeader()->setFixedWidth(25);
    vista_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < columnas_.size(); ++c) vista_->setColumnHidden(c, columnas_[c].oculta);
    vacia();
}

void ListaCatalogo::vacia() {
    modelo_->inicia();
    modelo_->recorta(0);
    modelo_->agregaFila();
    modelo_->termina();
    ajusta();
}

void ListaCatalogo::llena(db::Query &q, const std::function<QStringList(db::Query &)> &fila) {
    modelo_->inicia();
    modelo_->recorta(0);
    // A query from consultaEmpresa arrives already open and is read from where it stands. `fila`
    // must only read the current record, because the loop does the advancing.
    if (!q.active()) q.open();
    for (; !q.eof(); q.next()) {
        const QStringList celdas = fila(q);
        const int f = modelo_->agregaFila();
        for (int c = 0; c < celdas.size() && c < columnas_.size(); ++c) modelo_->ponCelda(c, f, celdas[c]);
    }
    q.close();
    // With no records the list still gets its one empty row, which agrega later fills.
    if (modelo_->rowCount() == 0) modelo_->agregaFila();
    modelo_->termina();
    ajusta();
}

bool ListaCatalogo::filaVacia(int fila) const {
    // Hidden columns count too, so a row holding nothing but an id is not empty.
    for (int c = 0; c < columnas_.size(); ++c)
        if (!modelo_->celda(c, fila).isEmpty()) return false;
    return true;
}

int ListaCatalogo::agrega(const QStringList &celdas) {
    const int ultima = modelo_->rowCount() - 1;
    modelo_->inicia();
    // In an emptied list the first record saved takes row 0, in place of the empty row, and the
    // next one gets row 1.
    const int f = ultima >= 0 && filaVacia(ultima) ? ultima : modelo_->agregaFila();
    // Missing cells are blanked here, whereas reescribe leaves the columns beyond `celdas` as they
    // were.
    for (int c = 0; c < columnas_.size(); ++c) modelo_->ponCelda(c, f, c < celdas.size() ? celdas[c] : QString());
    modelo_->ponFondo(f, 0, int(columnas_.size()) - 1, kAzulNuevo);
    modelo_->termina();
    vista_->scrollTo(modelo_->index(f, 0));
    ajusta();
    return f;
}

int ListaCatalogo::reescribe(int col, const QString &valor, const QStringList &celdas) {
    const int f = filaDe(col, valor);
    if (f < 0) return f;
    for (int c = 0; c < celdas.size() && c < columnas_.size(); ++c) modelo_->ponCelda(c, f, celdas[c]);
    modelo_->avisaFilas(f, f);
    ajusta();
    return f;
}

int ListaCatalogo::filaDe(int col, const QString &valor) const {
    for (int f = 0; f < modelo_->rowCount(); ++f)
        if (modelo_->celda(col, f) == valor) return f;
    return -1;
}

QString ListaCatalogo::celda(int col, int fila) const {
    return modelo_->celda(col, fila);
}

void ListaCatalogo::ponCelda(int col, int fila, const QString &texto) {
    modelo_->ponCelda(col, fila, texto);
    modelo_->avisaFilas(fila, fila);
    ajusta();
}

int ListaCatalogo::filas() const {
    // An emptied list gives 1 here because its empty row counts; filasConDatos gives 0 for it.
    return modelo_->rowCount();
}

int ListaCatalogo::filasConDatos() const {
    int n = 0;
    for (int f = 0; f < modelo_->rowCount(); ++f) n += filaVacia(f) ? 0 : 1;
    return n;
}

std::unique_ptr<db::Query> consultaEmpresa(const QString &sql,
                                           std::initializer_list<std::pair<const char *, QVariant>> valores) {
    auto q = std::make_unique<db::Query>(func->Conexion(), sql);
    // Both are bound on every call, so the names "e" and "s" are taken; `valores` gives its names
    // the same way, without the colon.
    q->bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q->bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    for (const auto &[nombre, valor] : valores) q->bind(QString::fromLatin1(nombre), valor);
    q->open();
    return q;
}

bool numeroPorBuscar(const QLineEdit *edit, QString &buscado) {
    const QString texto = edit->text().trimmed();
    if (texto == buscado) return false;
    // Empty text matches as well, so clearing the edit counts as a change. After a lookup of "12",
    // typing "12a" gives false and keeps "12" as the last one, so going back to "12" does not look
    // it up again.
    static const QRegularExpression entero(QStringLiteral("^\\d*$"));
    if (!entero.match(texto).hasMatch()) return false;
    buscado = texto;
    return true;
}

void ListaCatalogo::ajusta() {
    for (int c = 0; c < columnas_.size(); ++c) {
        if (columnas_[c].oculta) continue;
        // The width the list is laid out with, or more when its text needs it.
        vista_->resizeColumnToContents(c);
        // With an `ancho` of 100, text needing 80 leaves the column at 100 and text needing 130
        // leaves it at 130. Each call starts again from the contents, so a width dragged by the
        // user is not kept.
        if (vista_->columnWidth(c) < columnas_[c].ancho) vista_->setColumnWidth(c, columnas_[c].ancho);
    }
}

}  // namespace qv::freight
