/*
 * Edits the links between registered windows, or their references, and help documents.
 * btnActualizarClick loads the rows into modelo_, the drop-down passes a choice to EligeDocumento,
 * which changes only the model, and btnGuardarClick walks the model and sends the links to
 * func->AltaFormaDocAyuda. The grid shows modelo_ through filtro_, so a row number coming from the
 * grid must be mapped, while loading, colouring and saving use model rows directly. Hidden columns
 * carry the ids and the stored document name that saving depends on.
 */
#include "shell/menu/TfrmSelDocAyuda.h"
#include "shell/VentanasRegistro.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "shell/EntradaEmpresa.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "shell/menu/TfrmRegistrarDocumento.h"
#include "shell/menu/TfrmRegistrarForma.h"
#include "ui_TfrmSelDocAyuda.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

// The destructor sets this back to null, and TfrmRegistrarForma tests it before asking for a
// reload.
TfrmSelDocAyuda *frmSelDocAyuda = nullptr;

QV_REGISTRA_VENTANA(TfrmSelDocAyuda, frmSelDocAyuda)

namespace {

// Background of the rows that have a link in the database.
const QColor ColorRegistrado(0xD8, 0xE4, 0xF8);

// The document column is chosen from a drop-down of the registered documents
// (read each time it opens); no free text.
class DocumentoDelegate : public QStyledItemDelegate {
public:
    // The window is also the delegate's parent, so the delegate is destroyed with it and ventana_
    // stays valid for as long as the delegate lives.
    explicit DocumentoDelegate(TfrmSelDocAyuda *ventana) : QStyledItemDelegate(ventana), ventana_(ventana) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override {
        auto *cbx = new QComboBox(parent);
        cbx->addItems(ventana_->DocumentosRegistrados());
        return cbx;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        auto *cbx = static_cast<QComboBox *>(editor);
        const int i = cbx->findText(index.data().toString());
        // A name that is not in the list selects the blank first entry. This is the usual case for
        // a row without a link, whose empty text does not equal the " " entry.
        cbx->setCurrentIndex(i < 0 ? 0 : i);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override {
        // The name and its id have to change together, so the window does the writing instead of
        // the model received here. The row is that of the filtered grid.
        ventana_->EligeDocumento(index.row(), static_cast<QComboBox *>(editor)->currentText());
    }

private:
    TfrmSelDocAyuda *ventana_;
};

// Reads a cell as a number; a missing item, blank text or text that is not a number gives 0, which
// the callers treat as no id.
int entero(const QStandardItemModel *m, int fila, int col) {
    const QString t = m->item(fila, col) ? m->item(fila, col)->text().trimmed() : QString();
    return t.isEmpty() ? 0 : t.toInt();
}

}  // namespace

TfrmSelDocAyuda::TfrmSelDocAyuda(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmSelDocAyuda>()) {
    ui->setupUi(this);
    // Closing destroys the window, so it must be created with new, and pointers to it are not
    // valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    modelo_ = new QStandardItemModel(this);
    filtro_ = new QSortFilterProxyModel(this);
    filtro_->setSourceModel(modelo_);
    filtro_->setFilterCaseSensitivity(Qt::CaseSensitive);
    ui->grdFormas->setModel(filtro_);
    ui->grdFormas->setItemDelegateForColumn(ColDocumento, new DocumentoDelegate(this));

    connect(ui->btnActualizar, &QPushButton::clicked, this, &TfrmSelDocAyuda::btnActualizarClick);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmSelDocAyuda::btnGuardarClick);
    connect(ui->btnAgregarForma, &QPushButton::clicked, this, &TfrmSelDocAyuda::btnAgregarFormaClick);
    connect(ui->btnAgregarDocumento, &QPushButton::clicked, this, &TfrmSelDocAyuda::btnAgregarDocumentoClick);
    connect(ui->edtBuscarForma, &QLineEdit::textChanged, this, &TfrmSelDocAyuda::edtBuscarFormaChange);
    connect(ui->btnBuscarForma, &QPushButton::clicked, this, &TfrmSelDocAyuda::edtBuscarFormaChange);
    connect(ui->edtBuscarDocumento, &QLineEdit::textChanged, this, &TfrmSelDocAyuda::edtBuscarDocumentoChange);
    connect(ui->btnBuscarDocumento, &QPushButton::clicked, this, &TfrmSelDocAyuda::edtBuscarDocumentoChange);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmSelDocAyuda::btnSalirClick);
    FormCreate();
}

TfrmSelDocAyuda::~TfrmSelDocAyuda() {
    // The comparison keeps the pointer intact when it refers to a different instance.
    if (frmSelDocAyuda == this) frmSelDocAyuda = nullptr;
}

void TfrmSelDocAyuda::FormCreate() {
    ui->edtBuscarForma->clear();
    ui->edtBuscarDocumento->clear();
    modelo_->setColumnCount(NumColumnas);
    // The labels follow the order of the Columna enum, as do the items built in
    // btnActualizarClick; a new column has to be added in all three places.
    modelo_->setHorizontalHeaderLabels({QString(), QStringLiteral("Forma"), QStringLiteral("Referencia"),
                                        QStringLiteral("Documento"), QStringLiteral("IDForma"),
                                        QStringLiteral("IDFormaReferencia"), QStringLiteral("IDDocumento"),
                                        QStringLiteral("IDDFormaDocAyuda"), QStringLiteral("DocAyuda Actual")});
    QHeaderView *h = ui->grdFormas->horizontalHeader();
    h->setDefaultAlignment(Qt::AlignCenter);
    h->setMinimumHeight(35);
    ui->grdFormas->setColumnWidth(ColFijo, 17);
    for (int c : {ColForma, ColReferencia, ColDocumento}) ui->grdFormas->setColumnWidth(c, 250);
    // Everything from ColIDForma on is internal data, so a column meant to be seen must come
    // before it in the enum.
    for (int c = ColIDForma; c < NumColumnas; ++c) ui->grdFormas->setColumnHidden(c, true);
}

void TfrmSelDocAyuda::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmSelDocAyuda::FormShow() {
    btnActualizarClick();
}

// Rebuilds the grid from the database. The old rows are removed first, so choices that have not
// been saved are dropped, also when the reload comes from closing the window registry.
void TfrmSelDocAyuda::btnActualizarClick() {
    modelo_->removeRows(0, modelo_->rowCount());
    // Every registered window, without and with each of its references, and
    // the document linked to it when there is one: a window that has no link
    // yet is listed so that one can be chosen.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, QStringLiteral(R"(
SELECT x.nomforma, x.referencia, COALESCE(d.nomdocayuda, '') AS nomdocayuda, x.idforma, x.idformareferencia,
       COALESCE(l.iddocayuda, 0) AS iddocayuda, l.idformadocayuda
FROM (SELECT f.idforma, f.nomforma, 0 AS idformareferencia, '' AS referencia FROM conta_general.formas f
      UNION ALL
      SELECT r.idforma, f.nomforma, r.idformareferencia, r.referencia
      FROM conta_general."formas referencias" r JOIN conta_general.formas f ON f.idforma = r.idforma) x
LEFT JOIN conta_general."formas documentos ayuda" l
       ON l.idforma = x.idforma AND l.idformareferencia = x.idformareferencia
LEFT JOIN conta_general."documentos ayuda" d ON d.iddocayuda = l.iddocayuda
ORDER BY x.nomforma, x.referencia)"));
    // Each window gives a row with idformareferencia 0, plus one for each reference: a window with
    // two references and at most one link for each gives three rows. Links are matched on both
    // ids, so the window's own document does not show up on its references.
    q.open();
    for (; !q.eof(); q.next()) {
        auto texto = [&](const char *n) { return new QStandardItem(q.field(QString::fromLatin1(n)).asString()); };
        // The link's id tells whether there is a link, because iddocayuda has already been turned
        // from null into 0 by COALESCE.
        const bool enlazado = !q.field(QStringLiteral("idformadocayuda")).isNull();
        // The document name goes in twice: ColDocumento is the one the user changes, and the
        // hidden ColDocActual keeps the loaded one for the comparison in btnGuardarClick.
        QList<QStandardItem *> fila{
            new QStandardItem(),
            texto("nomforma"),
            texto("referencia"),
            texto("nomdocayuda"),
            texto("idforma"),
            texto("idformareferencia"),
            texto("iddocayuda"),
            new QStandardItem(enlazado ? q.field(QStringLiteral("idformadocayuda")).asString() : QString()),
            texto("nomdocayuda")};
        // Leaves the document as the one cell that can be edited.
        for (int c = 0; c < NumColumnas; ++c)
            if (c != ColDocumento) fila[c]->setFlags(fila[c]->flags() & ~Qt::ItemIsEditable);
        modelo_->appendRow(fila);
        // The colour is set after appendRow because colorea finds the items through the model.
        if (enlazado) colorea(modelo_->rowCount() - 1);
    }
    // With nothing registered the grid gets one blank row that cannot be edited. Its ids read as
    // 0, so saving passes over it.
    if (modelo_->rowCount() == 0) {
        QList<QStandardItem *> vacia;
        for (int c = 0; c < NumColumnas; ++c) {
            vacia << new QStandardItem();
            vacia.last()->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        modelo_->appendRow(vacia);
    }
}

void TfrmSelDocAyuda::colorea(int fila) {
    for (int c = 0; c < NumColumnas; ++c)
        if (QStandardItem *i = modelo_->item(fila, c)) i->setBackground(ColorRegistrado);
}

QStringList TfrmSelDocAyuda::DocumentosRegistrados() const {
    // The blank entry lets the user take back a choice; EligeDocumento trims it to nothing.
    QStringList nombres{QStringLiteral(" ")};
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT nomdocayuda FROM conta_general.\"documentos ayuda\" ORDER BY nomdocayuda"));
    for (q.open(); !q.eof(); q.next()) nombres << q.field(QStringLiteral("nomdocayuda")).asString();
    return nombres;
}

void TfrmSelDocAyuda::EligeDocumento(int fila, const QString &documento) {
    // The row is a position in the filtered grid and may be another one in the model: with a
    // filter on, grid row 0 can be model row 5. A row out of range maps to -1 and is ignored, as
    // is the blank filler row.
    const int f = filtro_->mapToSource(filtro_->index(fila, 0)).row();
    if (f < 0 || entero(modelo_, f, ColIDForma) <= 0) return;
    // The new text can make an active document filter hide this row. f is a model row, so the id
    // below still goes to the right one.
    modelo_->item(f, ColDocumento)->setText(documento.trimmed().isEmpty() ? QString() : documento);
    int id = 0;
    if (!documento.trimmed().isEmpty()) {
        // Several documents may share a name; the lowest id is taken, so with ids 4 and 9 the
        // choice is 4.
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT iddocayuda FROM conta_general.\"documentos ayuda\" "
                                       "WHERE nomdocayuda = :n ORDER BY iddocayuda LIMIT 1"));
        q.bind(QStringLiteral("n"), documento);
        q.open();
        id = q.field(QStringLiteral("iddocayuda")).asInteger();
    }
    // Saving sends this id and not the name, so it has to match the text set above; a blank choice
    // leaves 0.
    modelo_->item(f, ColIDDocumento)->setText(QString::number(id));
}

void TfrmSelDocAyuda::btnGuardarClick() {
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    // The connection is opened again if it has dropped, before the first link is sent.
    if (!dbm.cnnAdministrativo.connected()) dbm.cnnAdministrativo.connect();
    QString errores;
    bool fallo = false;
    // Goes through the model and not the filter, so choices in rows that a search has hidden are
    // saved too.
    for (int f = 0; f < modelo_->rowCount(); ++f) {
        // A row is skipped when it has a link and its name is unchanged. A link with "Ventas" in
        // both columns is passed over; once the user picks "Compras", it goes on to be registered.
        const QString idLiga = modelo_->item(f, ColIDFormaDocAyuda)->text().trimmed();
        if (!idLiga.isEmpty() &&
            modelo_->item(f, ColDocumento)->text().trimmed() == modelo_->item(f, ColDocActual)->text().trimmed())
            continue;
        const int idForma = entero(modelo_, f, ColIDForma);
        const int idReferencia = entero(modelo_, f, ColIDFormaReferencia);
        const int idDocumento = entero(modelo_, f, ColIDDocumento);
        // Rows where no document has been chosen end here. idReferencia is not tested, because 0
        // is a valid value that stands for the window itself.
        if (idForma <= 0 || idDocumento <= 0) continue;
        const int id = func->AltaFormaDocAyuda(idForma, idReferencia, idDocumento, dbm.NomUsuario);
        // The returned id marks the row as linked and gives it the colour, without reloading the
        // grid.
        if (id > 0) {
            modelo_->item(f, ColIDFormaDocAyuda)->setText(QString::number(id));
            colorea(f);
        } else {
            // A failure does not stop the loop: the remaining rows are still tried, and the
            // collected messages are shown together at the end.
            fallo = true;
            errores += func->MensajeError;
        }
    }
    qv::ui::message(fallo ? errores + QStringLiteral(". Hubo errores al registrar")
                          : QStringLiteral("Registro completado correctamente"));
}

// The proxy holds one column and one pattern, so a search in one box replaces the search made in
// the other. The text "fac" is passed on as "fac*", and an empty box as "*".
void TfrmSelDocAyuda::filtra(int columna, const QString &texto) {
    filtro_->setFilterKeyColumn(columna);
    filtro_->setFilterRegularExpression(qv::shell::patronFiltro(texto.trimmed() + QStringLiteral("*")));
}

void TfrmSelDocAyuda::edtBuscarFormaChange() {
    filtra(ColForma, ui->edtBuscarForma->text());
}

void TfrmSelDocAyuda::edtBuscarDocumentoChange() {
    // The document column, as the label says.
    filtra(ColDocumento, ui->edtBuscarDocumento->text());
}

void TfrmSelDocAyuda::btnAgregarFormaClick() {
    TfrmRegistrarForma dlg(this);
    dlg.setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  REGISTRAR FORMA"));
    // This key makes the dialog call btnActualizarClick here when it closes, so no reload is
    // needed after showModal.
    dlg.Origen = QStringLiteral("SelDocAyuda");
    qv::ui::showModal(dlg);
}

// The grid is not reloaded afterwards: the drop-down reads the documents each time it opens, so a
// new one is offered at the next edit.
void TfrmSelDocAyuda::btnAgregarDocumentoClick() {
    TfrmRegistrarDocumento dlg(this);
    dlg.setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  REGISTRAR DOCUMENTO"));
    dlg.Origen = QStringLiteral("SelDocAyuda");
    qv::ui::showModal(dlg);
}

void TfrmSelDocAyuda::btnSalirClick() {
    // Leads to closeEvent and then, through WA_DeleteOnClose, to the destruction of the window.
    close();
}

void TfrmSelDocAyuda::closeEvent(QCloseEvent *event) {
    FormClose();
    event->accept();
}

void TfrmSelDocAyuda::FormClose() {
    // The opener shows the main menu again once the window has closed.
}
