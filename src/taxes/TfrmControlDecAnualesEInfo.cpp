/*
 * Lays out a fixed sheet of 44 rows and 11 columns on which declarations are noted by hand, and
 * sends it to a workbook, a preview or the printer. FormCreate writes the headings, merges cells
 * and installs the editing hooks. From then on a cell's meaning depends only on its position:
 * TipoEditor maps column and row to a kind of editor, and the delegate, the permission to edit and
 * the acceptance of typed text all ask it, so they agree. Hidden columns 9 and 10 hold row marks
 * that restrict editing. The row numbers in FormCreate and in the EsMes, EsAnualISR, EsSueldos and
 * EsOtras ranges must change together.
 */
#include "taxes/TfrmControlDecAnualesEInfo.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/sheet/AnchoDeEncabezados.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "taxes/CeldaImporte.h"
#include "taxes/ClaveContador.h"
#include "ui_TfrmControlDecAnualesEInfo.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

TfrmControlDecAnualesEInfo *frmControlDecAnualesEInfo = nullptr;

QV_REGISTRA_VENTANA(TfrmControlDecAnualesEInfo, frmControlDecAnualesEInfo)

namespace {

const QString kTituloControl = QStringLiteral("CONTROL DE DECLARACIONES ANUALES E INFORMATIVAS");
// Stands for an empty date, so that an empty cell can be told from text that is not a date. A
// typed 01/01/1900 is therefore stored as empty too.
const QDate kSinFechaControl(1900, 1, 1);

// Has three outcomes: the marker date for blank text, the date read, or an invalid QDate when
// neither pattern fits. "5/3/2024" fails the two-digit pattern and is read by the second as 5
// March 2024.
QDate fechaDeControl(const QString &texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return kSinFechaControl;
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

// The declaration-type cells open a list of " ", "Normal" and
// "Complementaria"; every other cell a plain editor.
class EditoresControl : public QStyledItemDelegate {
public:
    EditoresControl(TfrmControlDecAnualesEInfo *w, QTableView *grid) : QStyledItemDelegate(grid), w_(w) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        // TipoEditor takes the column first and the row second, the reverse of the usual Qt order.
        if (w_->TipoEditor(index.column(), index.row()) != TfrmControlDecAnualesEInfo::Editor::Lista)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("cmbTipoDeclaracion"));
        c->addItems({QStringLiteral(" "), QStringLiteral("Normal"), QStringLiteral("Complementaria")});
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            const int i = c->findText(index.data(Qt::EditRole).toString());
            // An empty cell does not match the " " entry, so findText gives -1 and the list opens
            // on entry 0, the blank one.
            c->setCurrentIndex(i < 0 ? 0 : i);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            // Trimming turns the blank entry " " into empty text, one of the three values
            // grdImpuestosEditCellDone accepts for a list cell.
            model->setData(index, c->currentText().trimmed());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TfrmControlDecAnualesEInfo *w_;
};

}  // namespace

TfrmControlDecAnualesEInfo::TfrmControlDecAnualesEInfo(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmControlDecAnualesEInfo>()) {
    ui->setupUi(this);
    connect(ui->btnEjecutar, &QPushButton::clicked, this, [this] { btnEjecutarClick(); });
    connect(ui->btnModificar, &QPushButton::clicked, this, [this] { btnModificarClick(); });
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, [this] { btnEnviarXLSClick(); });
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, [this] { btnVistaPreviaClick(); });
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(ui->btnSalir, &QPushButton::clicked, this, [this] { close(); });
    // The sheet keeps nothing in the firm: there is nothing to save.
    connect(ui->btnGuardar, &QPushButton::clicked, this, [] {});
    connect(ui->btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    qv::ui::onEnter(ui->edtEjercicio, [this] { btnEjecutarClick(); });
    FormCreate();
}

TfrmControlDecAnualesEInfo::~TfrmControlDecAnualesEInfo() {
    // Cleared only if it still points to this window, since another instance may have taken its
    // place.
    if (frmControlDecAnualesEInfo == this) frmControlDecAnualesEInfo = nullptr;
}

void TfrmControlDecAnualesEInfo::FormShow() {
    ui->edtEjercicio->setFocus();
}

// The order matters: rows are created, then filled, and the spans, heights and widths are applied
// once the model is finished. The editing hooks go in last, so none of the layout writes pass
// through them.
void TfrmControlDecAnualesEInfo::FormCreate() {
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    QTableView *g = ui->grdImpuestos;
    const QString empresa = NombreEmpresa.toUpper();
    const QList<Encabezado> enc = {
        {0, 0, empresa, 1, 9},
        {1, 0, kTituloControl + QStringLiteral(" "), 1, 9},
        {2, 0, QStringLiteral("DECLARACION DE OPERACIONES CON TERCEROS"), 1, 9},
    };
    ModeloRejilla *m = PreparaRejilla(g, kColumnas, 2, empresa, kTituloControl + QStringLiteral(" "), enc,
                                      {72, 90, 90, 16, 90, 70, 90, 90, 90, 90, 75});
    // The cells below are written by fixed row number up to row 43, so rows are added until there
    // are kFilas before any of them is filled.
    m->inicia();
    while (m->rowCount() < kFilas) m->agregaFila();
    // Writes several headings of one row, each given as a column and its text. Columns left out
    // stay as they are.
    auto pon = [m](int fila, std::initializer_list<std::pair<int, const char *>> celdas) {
        for (const auto &[col, texto] : celdas) m->ponCelda(col, fila, QString::fromUtf8(texto));
    };
    pon(3, {{1, "DATOS DEL SISTEMA"}, {4, "DECLARADO AL SAT"}});
    pon(4, {{0, "MES"},
            {1, "TIPO DECL."},
            {2, "IVA ACRED."},
            {4, "IVA ACRED."},
            {6, "TIPO DE PAGO"},
            {7, "F.PREST."},
            {8, "No DE OP."}});
    const char *meses[] = {"Enero", "Febrero", "Marzo", "Abril",   "Mayo", "Junio",
                           "Julio", "Agosto",  "Sep.",  "Octubre", "Nov.", "Dic."};
    // January goes to row 5 and December to row 16, exactly the range that EsMes accepts.
    for (int i = 0; i < 12; ++i) m->ponCelda(0, 5 + i, QString::fromLatin1(meses[i]));
    pon(18, {{0, "DECLARACIONES ANUALES DE ISR, IETU"}});
    pon(19, {{1, "DECLARADO AL SAT "}});
    pon(20, {{0, "EJERICIO"},
             {1, "TIPO DECL."},
             {2, "FECHA PREST."},
             {3, "No DE OP."},
             {5, "LINEA DE CAPTURA"},
             {7, "FECHA DE PAGO"},
             {8, "BANCO"}});
    pon(27, {{0, "DECLARACIONES ANUALES DE SUELDOS Y SALARIOS"}});
    pon(36, {{0, "DECLARACIONES ANUALES DE OTRAS RETENCIONES "}});
    // The wages and other withholdings blocks share these two heading rows. In each annual block
    // the data starts three rows below its title: 18 gives 21, 27 gives 30 and 36 gives 39.
    for (int f : {28, 37}) pon(f, {{1, "DECLARADO AL SAT"}});
    for (int f : {29, 38}) pon(f, {{0, "EJERICIO"}, {1, "TIPO DECL."}, {2, "FECHA PREST."}, {3, "No DE OP."}});
    // The annual blocks show the five years up to the last one closed, until
    // a year is typed.
    PonEjercicios((func->Reloj ? func->Reloj() : QDate::currentDate()).year() - 1);
    const QColor cara = QApplication::palette().color(QPalette::Button);
    for (int f : {0, 1}) {
        m->ponNegrita(f);
        m->ponCentrada(f);
    }
    // Each block has three heading rows, for example 18 to 20, and its data starts on the next
    // one. The background covers columns 0 to 8, the visible ones.
    for (int desde : {2, 18, 27, 36})
        for (int f = desde; f <= desde + 2; ++f) {
            m->ponNegrita(f);
            m->ponCentrada(f);
            m->ponFondo(f, 0, 8, cara);
        }
    m->alineacion[2] = Qt::AlignRight | Qt::AlignVCenter;
    m->alineacion[4] = Qt::AlignRight | Qt::AlignVCenter;
    m->termina();
    // The arguments are row, first column and number of columns, so 0 and 9 cover the whole
    // visible width, columns 0 to 8.
    for (int f : {18, 27, 36}) UneCeldas(g, f, 0, 9);
    UneCeldas(g, 3, 1, 2);
    UneCeldas(g, 3, 4, 2);
    UneCeldas(g, 19, 1, 2);
    UneCeldas(g, 20, 3, 2);
    UneCeldas(g, 20, 5, 2);
    for (int f : {28, 37}) UneCeldas(g, f, 1, 4);
    for (int f : {29, 38}) UneCeldas(g, f, 3, 2);
    for (int f = 2; f < kFilas; ++f) g->setRowHeight(f, 18);
    // The given widths are the least: each block's headings show whole.
    for (int desde : {3, 19, 28, 37}) qv::sheet::anchoDeFilas(g, desde, desde + 2);
    // The two mark columns stay in the model, where grdImpuestosCanEditCell reads them, but are
    // not shown.
    g->setColumnHidden(kColRegistro, true);
    g->setColumnHidden(kColModifica, true);
    // On paper every cell of the sheet is boxed.
    PonBordes(g, [](int col, int) { return col <= 8 ? int(Todos) : 0; });
    g->setItemDelegate(new EditoresControl(this, g));
    // The model asks these two functions whether a cell may be edited and what to do with the
    // typed text. They capture this, so they are valid only while the window lives.
    m->editable = [this](int col, int fila) { return grdImpuestosCanEditCell(col, fila); };
    m->editado = [this](int col, int fila, const QString &t) { return grdImpuestosEditCellDone(col, fila, t); };
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    PonModificable(false);
}

// The same column changes meaning with the block: column 2 is an amount in month row 5 but a date
// in annual rows 21, 30 and 39. Column 0, the hidden columns and the heading rows give Ninguno,
// which makes them read-only.
TfrmControlDecAnualesEInfo::Editor TfrmControlDecAnualesEInfo::TipoEditor(int col, int fila) const {
    if (col < 1 || col > 8) return Editor::Ninguno;
    if (col == 1 && (EsMes(fila) || EsAnualISR(fila) || EsSueldos(fila) || EsOtras(fila))) return Editor::Lista;
    if (EsMes(fila)) {
        if (col == 2 || col == 4) return Editor::Importe;
        // The remaining month columns, 3, 5, 6 and 8, are free text.
        return col == 7 ? Editor::Fecha : Editor::Texto;
    }
    if (EsAnualISR(fila)) return col == 2 || col == 7 ? Editor::Fecha : Editor::Texto;
    if (EsSueldos(fila) || EsOtras(fila)) {
        if (col == 2) return Editor::Fecha;
        // In these two blocks columns 5 to 8 hold amounts, and columns 3 and 4, under the
        // operation number heading, hold text.
        return col >= 5 ? Editor::Importe : Editor::Texto;
    }
    return Editor::Ninguno;
}

bool TfrmControlDecAnualesEInfo::grdImpuestosCanEditCell(int col, int fila) const {
    if (TipoEditor(col, fila) == Editor::Ninguno) return false;
    const ModeloRejilla *m = Modelo(ui->grdImpuestos);
    // Any text in column 9 counts as a stored row. Such a row opens only while EsModificable is
    // on; a row without it can be edited from the start.
    const bool registrada = !m->celda(kColRegistro, fila).trimmed().isEmpty();
    if (registrada && !EsModificable) return false;
    // A stored row once changed waits for its save (the other withholdings
    // stay open).
    if (!EsOtras(fila) && !m->celda(kColModifica, fila).trimmed().isEmpty()) return false;
    return true;
}

// Returning false refuses the text and leaves the cell as it was. Returning true means the value
// has been stored here, in its normal form where the kind has one.
bool TfrmControlDecAnualesEInfo::grdImpuestosEditCellDone(int col, int fila, const QString &texto) {
    ModeloRejilla *m = Modelo(ui->grdImpuestos);
    switch (TipoEditor(col, fila)) {
        case Editor::Ninguno:
            return false;
        case Editor::Importe:
            // The helper receives the model and the cell along with the text, so an accepted
            // amount needs no ponCelda here.
            if (!qv::taxes::guardaImporteTecleado(m, col, fila, texto)) return false;
            break;
        case Editor::Fecha: {
            const QDate d = fechaDeControl(texto);
            if (!d.isValid()) {
                qv::ui::message(QStringLiteral("'%1' no es una fecha válida.").arg(texto));
                return false;
            }
            // The marker date goes back to an empty cell, and any other date is written with
            // two-digit day and month: "5/3/2024" becomes "05/03/2024".
            m->ponCelda(col, fila, d == kSinFechaControl ? QString() : d.toString(QStringLiteral("dd/MM/yyyy")));
            break;
        }
        case Editor::Lista: {
            const QString t = texto.trimmed();
            // Empty text is allowed, as it clears the type. The comparison is exact, so "normal"
            // in lower case is refused.
            if (!t.isEmpty() && t != QLatin1String("Normal") && t != QLatin1String("Complementaria")) return false;
            m->ponCelda(col, fila, t);
            break;
        }
        case Editor::Texto:
            m->ponCelda(col, fila, texto);
            break;
    }
    // Only a stored row gets the change mark. Once it is there, grdImpuestosCanEditCell closes the
    // row, except in the other withholdings block.
    if (!m->celda(kColRegistro, fila).trimmed().isEmpty()) m->ponCelda(kColModifica, fila, QStringLiteral("Modifica"));
    m->avisaFilas(fila, fila);
    return true;
}

void TfrmControlDecAnualesEInfo::btnEjecutarClick() {
    // The year names the workbook and the printed sheet, and closes the five
    // years of the annual blocks.
    if (LeeEntero(ui->edtEjercicio, Ejercicio) && Ejercicio > 4) PonEjercicios(Ejercicio);
}

// Writes the same five years in the three annual blocks, oldest first. With 2023, row 21 gets 2019
// and row 25 gets 2023. Only column 0 changes; what was typed beside it stays on its row.
void TfrmControlDecAnualesEInfo::PonEjercicios(int ultimo) {
    ModeloRejilla *m = Modelo(ui->grdImpuestos);
    for (int desde : {21, 30, 39})
        for (int i = 0; i < 5; ++i) m->ponCelda(0, desde + i, QString::number(ultimo - 4 + i));
    // One notice from the first row of the first block to the last row of the third covers all
    // three.
    m->avisaFilas(21, 43);
}

void TfrmControlDecAnualesEInfo::btnCancelarClick() {
    // What was typed goes; the layout stays.
    ModeloRejilla *m = Modelo(ui->grdImpuestos);
    // Starts at column 1 to keep the months and years, and runs through the hidden columns, so the
    // row marks go as well and the rows open again for typing.
    for (int f = 0; f < kFilas; ++f)
        if (EsMes(f) || EsAnualISR(f) || EsSueldos(f) || EsOtras(f))
            for (int c = 1; c < kColumnas; ++c) m->ponCelda(c, f, QString());
    m->avisaFilas(0, kFilas - 1);
}

// The flag and the label that shows it change together; other code should set EsModificable
// through here.
void TfrmControlDecAnualesEInfo::PonModificable(bool si) {
    EsModificable = si;
    ui->stxEsModificable->setVisible(si);
}

void TfrmControlDecAnualesEInfo::btnModificarClick() {
    // Locked before the key is asked for, so a wrong or abandoned key leaves stored rows closed
    // even if they were open before.
    PonModificable(false);
    if (qv::taxes::claveContadorCorrecta()) PonModificable(true);
}

QStringList TfrmControlDecAnualesEInfo::TitulosImpresos() const {
    // Uses Ejercicio as it stands, so the callers read the year field first.
    return {QStringLiteral("CONTROL DEC. INFORMATIVAS EJERCICIO ") + QString::number(Ejercicio)};
}

void TfrmControlDecAnualesEInfo::btnEnviarXLSClick() {
    // The year is read again because the field may have changed since Ejecutar. If it is not a
    // whole number, nothing is exported. The year rows of the sheet are not touched by this
    // reading.
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    ExportaExcel(ui->grdImpuestos,
                 QStringLiteral("CONTROL DEC. INFORMATIVAS EJERCICIO ") + QString::number(Ejercicio) +
                     QStringLiteral(" ") + NombreEmpresa.toUpper(),
                 {});
}

void TfrmControlDecAnualesEInfo::btnVistaPreviaClick() {
    // Same rule as for the workbook: without a readable year there is no title, so no preview
    // opens.
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    VistaPrevia(ui->grdImpuestos, TitulosImpresos());
}

void TfrmControlDecAnualesEInfo::btnImprimirClick() {
    // Reads the year before building the title, so the printed heading matches the field at this
    // moment.
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    Imprime(ui->grdImpuestos, TitulosImpresos());
}
