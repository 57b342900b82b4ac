/*
 * Holds the loan rows in a grid and keeps the total, the payment's balance and the subaccount
 * behind each name in step with what is entered. TfrmPrestamos does the work, while its two
 * subclasses supply the loan kind, object names and texts. EditorDeudor offers the names from
 * Nombres() and hands the pick to EligeNombre(). Filas() reads the grid back for total(), valida()
 * and contabiliza(), and the last of these writes debtor ids into a hidden column.
 */
#include "payments/TfrmPrestamos.h"

#include "data/Tfunc.h"
#include "payments/RejillaPago.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "purchases/TfrmAltaCuentasDetalles.h"
#include "ui_TfrmPrestamos.h"

#include <QComboBox>
#include <QKeyEvent>

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmPrestamosEmpleados, 30, QStringLiteral("Préstamos a empleados"))
QV_REGISTRA_PANEL_PAGO(TfrmPrestamosOtros, 31, QStringLiteral("Préstamos a otros"))

namespace {

// The pick-only list of debtors of column 1, refilled each time it opens so
// a debtor registered meanwhile is offered.
class EditorDeudor : public QStyledItemDelegate {
public:
    explicit EditorDeudor(TfrmPrestamos *panel) : QStyledItemDelegate(panel), panel_(panel) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override {
        // Row 0 holds the headings, and returning no editor keeps it from being edited.
        if (index.row() < 1) return nullptr;
        auto *c = new QComboBox(parent);
        c->addItems(panel_->Nombres());
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        auto *c = static_cast<QComboBox *>(editor);
        // findText gives -1 for a name no longer in the list; that becomes 0, the blank entry
        // Nombres() puts first.
        c->setCurrentIndex(std::max(0, c->findText(index.data().toString())));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override {
        // Goes through the panel and not the model, so the hidden subaccount id is looked up along
        // with the name.
        panel_->EligeNombre(index.row(), static_cast<QComboBox *>(editor)->currentText());
    }

private:
    TfrmPrestamos *panel_;
};

}  // namespace

TfrmPrestamosEmpleados::TfrmPrestamosEmpleados(QWidget *parent, MarcoPago &marco)
    : TfrmPrestamos(parent, marco, ClasePrestamo::Empleados(), QStringLiteral("Emp"),
                    QStringLiteral("aIDSubCtaPresPer"), QStringLiteral("Total Prést. a Emp.")) {
    setObjectName(QStringLiteral("gbxPrestamosPersonales"));
    setTitle(QStringLiteral("Préstamos a Empleados"));
    ui->edtImportePres->setObjectName(QStringLiteral("edtImportePresPer"));
    ui->btnAltaDeudoresDiv->hide();
}

TfrmPrestamosOtros::TfrmPrestamosOtros(QWidget *parent, MarcoPago &marco)
    : TfrmPrestamos(parent, marco, ClasePrestamo::Otros(), QStringLiteral("Otros"),
                    QStringLiteral("aIDSubCtaPresOtros"), QStringLiteral("Total Prés. a Otros")) {
    setObjectName(QStringLiteral("gbxPrestamosOtros"));
    setTitle(QStringLiteral("Préstamos a Otros"));
    ui->edtImportePres->setObjectName(QStringLiteral("edtImportePresOtros"));
}

// clase_ is kept as a reference, so the object passed in has to outlive the panel.
TfrmPrestamos::TfrmPrestamos(QWidget *parent, MarcoPago &marco, const ClasePrestamo &clase, const QString &sufijo,
                             const QString &columnaID, const QString &textoTotal)
    : QGroupBox(parent),
      ui(std::make_unique<Ui::TfrmPrestamos>()),
      marco_(marco),
      clase_(clase),
      columnaID_(columnaID) {
    ui->setupUi(this);
    ui->grdPres->setObjectName(QStringLiteral("grdPres") + sufijo);
    ui->btnElimPres->setObjectName(QStringLiteral("btnElimPres") + sufijo);
    ui->lblImportePres->setText(textoTotal);
    qv::ui::anchoDeImportes(this);
    IDCtaMayor = func->IDCuentaPorNomFijo(clase_.ctaMayor);
    PreparaGrid();
    ui->grdPres->setItemDelegateForColumn(cNombre, new EditorDeudor(this));
    ui->grdPres->setItemDelegateForColumn(
        cImporte, new EditorImportePago(ui->grdPres, this, {cImporte}, [this](int) { EditingDone(); }));
    connect(ui->btnElimPres, &QPushButton::clicked, this, [this] { btnElimPresClick(); });
    connect(ui->btnAltaDeudoresDiv, &QToolButton::clicked, this, [this] { btnAltaDeudoresDivClick(); });
    // Enter adds a row when the current row is the last one; on a row above it nothing is added.
    qv::ui::onEnter(ui->grdPres, [this] {
        qv::ui::Grid *g = ui->grdPres;
        if (g->currentRow() == g->rowCount() - 1) AgregaFila();
    });
    qv::ui::onEnter(ui->edtImportePres, [this] {
        marco_.CalculaSaldoPorAplicar();
        // This compares addresses, so ClasePrestamo::Empleados() has to return the same object
        // each time. In the panel for other loans, Enter here recomputes the balance and does no
        // more.
        if (&clase_ == &ClasePrestamo::Empleados()) enfocaGuardarSiSaldado(this, marco_);
    });
}

TfrmPrestamos::~TfrmPrestamos() = default;

QWidget *TfrmPrestamos::primerControl() {
    return ui->grdPres;
}

void TfrmPrestamos::PreparaGrid() {
    qv::ui::Grid *g = ui->grdPres;
    g->clear();
    g->setColCount(cColumnas);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("Empleado"), QStringLiteral("Importe"), QStringLiteral("No."), columnaID_,
                  QStringLiteral("aIDDeudorDiv")});
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    const QList<int> anchos{30, 365, 130, 73};
    for (int c = 0; c < anchos.size(); ++c) g->setColWidth(c, anchos[c]);
    g->setColHidden(cIDSubCta, true);
    g->setColHidden(cIDDeudor, true);
    g->addCheckBox(0, 1, false);
    // The first row takes its number from PrimerNumeroPrestamo, and AgregaFila counts on from
    // there. limpia comes through here too, so the number is asked for again whenever the panel is
    // cleared.
    g->setCell(cNumero, 1, QString::number(PrimerNumeroPrestamo()));
}

void TfrmPrestamos::limpia() {
    PreparaGrid();
    ui->edtImportePres->clear();
}

QStringList TfrmPrestamos::Nombres() const {
    QStringList nombres;
    qv::ui::Lista lista(&nombres);
    if (IDCtaMayor > 0) func->LlenaGridSubCuentas(IDCtaMayor, lista, QString());
    // A blank is added unless the list already starts with one. Without a major account the list
    // is just that blank.
    if (nombres.isEmpty() || !nombres.first().isEmpty()) nombres.prepend(QString());
    return nombres;
}

void TfrmPrestamos::EligeNombre(int fila, const QString &nombre) {
    qv::ui::Grid *g = ui->grdPres;
    g->setCell(cNombre, fila, nombre);
    if (nombre.isEmpty()) return;
    const int id = func->IDSubCuentaPorNombre(IDCtaMayor, nombre);
    // A name with no subaccount leaves the cell empty, which Filas() reads as 0.
    g->setCell(cIDSubCta, fila, id > 0 ? QString::number(id) : QString());
}

void TfrmPrestamos::AgregaFila() {
    qv::ui::Grid *g = ui->grdPres;
    int numero = 1;
    // Searches upwards for the nearest positive number: with rows numbered 57 and 58 and a last
    // row without a number, the new row gets 59. If no row has one, it gets 1.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (const int n = g->cell(cNumero, r).toInt(); n > 0) {
            numero = n + 1;
            break;
        }
    const int fila = g->addRow();
    g->addCheckBox(0, fila, false);
    g->setCell(cNumero, fila, QString::number(numero));
    g->setCurrentCell(fila, cNombre);
}

QVector<FilaPrestamo> TfrmPrestamos::Filas() const {
    QVector<FilaPrestamo> filas;
    const qv::ui::Grid *g = ui->grdPres;
    for (int r = 1; r < g->rowCount(); ++r) {
        FilaPrestamo f;
        // Remembers the grid row so that contabiliza can write the debtor id back to it.
        f.fila = r;
        f.nombre = g->cell(cNombre, r);
        f.importe = celdaTolerante(g, cImporte, r);
        f.numero = g->cell(cNumero, r).toInt();
        f.idSubCuenta = g->cell(cIDSubCta, r).toInt();
        f.idDeudor = g->cell(cIDDeudor, r).toInt();
        filas << f;
    }
    return filas;
}

Currency TfrmPrestamos::total() const {
    Currency t;
    for (const FilaPrestamo &f : Filas()) t += f.importe;
    return t;
}

void TfrmPrestamos::EditingDone() {
    ui->edtImportePres->setText(qv::conMascara(total()));
    marco_.CalculaSaldoPorAplicar();
    enfocaGuardarSiSaldado(this, marco_);
}

void TfrmPrestamos::btnElimPresClick() {
    qv::ui::Grid *g = ui->grdPres;
    // Goes from the last row up because a removal shifts the rows below it. The remaining rows
    // keep their numbers: dropping 58 from 57, 58 and 59 leaves 57 and 59.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->isChecked(0, r)) g->removeRowAt(r);
    if (g->rowCount() < 2) {
        g->setRowCount(2);
        g->addCheckBox(0, 1, false);
    }
    EditingDone();
}

void TfrmPrestamos::btnAltaDeudoresDivClick() {
    TfrmAltaCuentasDetalles alta(this);
    // The dialog's texts are set before exec, which blocks until it closes. Nothing is refreshed
    // afterwards, since EditorDeudor asks for the names each time it opens.
    alta.Origen = QStringLiteral("Alta Cheques CFDI");
    alta.NomCtaMayor = QStringLiteral("DEUDORES VARIOS");
    alta.exec();
}

bool TfrmPrestamos::valida(Pago &) {
    qv::ui::compruebaNumeros(ui->grdPres, {cImporte});
    // Stays 0 unless RevisaPrestamos sets a row, and with 0 the cursor is not moved.
    int fila = 0;
    const QString m = RevisaPrestamos(clase_, Filas(), &fila);
    if (m.isEmpty()) return true;
    qv::ui::message(m);
    if (isVisible() && fila > 0) {
        ui->grdPres->setCurrentCell(fila, cNombre);
        ui->grdPres->setFocus();
    }
    return false;
}

void TfrmPrestamos::contabiliza(Pago &p) {
    // A local copy that the posting can fill with debtor ids. Positive ids then go to the hidden
    // column, where the next Filas() finds them. f.fila is a grid row, so no row may be added or
    // removed before that loop ends.
    QVector<FilaPrestamo> filas = Filas();
    ContabilizarPrestamos(p, clase_, filas);
    for (const FilaPrestamo &f : filas)
        if (f.idDeudor > 0) ui->grdPres->setCell(cIDDeudor, f.fila, QString::number(f.idDeudor));
}
