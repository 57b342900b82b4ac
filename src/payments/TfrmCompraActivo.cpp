/*
 * Lists the pending asset invoices of a chosen creditor and lets the user change how much each one
 * is paid. The vector Filas holds the truth and the grid is its picture: muestra() redraws the
 * grid from the vector, and an edited amount travels back through the cellChanged handler. Grid
 * row r stands for Filas[r - 1], a link that holds as long as each change to the vector is
 * followed by muestra(). Total, check and posting work on Filas and not on the cells.
 */
#include "payments/TfrmCompraActivo.h"

#include "data/Tfunc.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "ui_TfrmCompraActivo.h"

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmCompraActivo, 14, QStringLiteral("Compra de activo fijo"))

namespace {

// The order fixes the column numbers used below: 0 is the checkbox, 5 the editable amount, and
// those from 6 on are hidden. muestra() writes its values in this same order, starting at column
// 1.
const QStringList kTitulosActivo = {QString(),
                                    QStringLiteral("Fecha"),
                                    QStringLiteral("No."),
                                    QStringLiteral("Importe"),
                                    QStringLiteral("Saldo actual"),
                                    QStringLiteral("Importe a pagar"),
                                    QStringLiteral("IDFactura"),
                                    QStringLiteral("Nom subcuenta de IVA"),
                                    QStringLiteral("IVA"),
                                    QStringLiteral("IDRFC")};

}  // namespace

TfrmCompraActivo::TfrmCompraActivo(QWidget *parent, MarcoPago &marco)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmCompraActivo>()), marco_(marco) {
    ui->setupUi(this);
    connect(ui->cbxNomAcreedor, &QComboBox::activated, this, [this] { cbxNomAcreedorChange(); });
    connect(ui->btnEliminarActivos, &QPushButton::clicked, this, [this] { btnEliminarActivosClick(); });
    qv::ui::Grid *g = ui->grdFacturasActivos;
    g->setColCount(kTitulosActivo.size());
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, kTitulosActivo);
    for (int c = 6; c < kTitulosActivo.size(); ++c) g->setColHidden(c, true);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    connect(g, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        // Lets through only the amount column of rows backed by an invoice. With Filas empty the
        // grid still shows a blank row 1, and since 1 > 0 an edit there is dropped instead of
        // indexing past the vector.
        if (col != 5 || fila < 1 || fila > Filas.size()) return;
        qv::ui::capturaNumerica(this, [&] {
            Filas[fila - 1].importe = qv::ui::importeDe(ui->grdFacturasActivos, 5, fila);
            ui->edtTotalActivos->setText(qv::conMascara(total()));
            marco_.CalculaSaldoPorAplicar();
        });
    });
    qv::ui::Lista nombres(ui->cbxNomAcreedor);
    idCtaAcreedoresDiversos_ = func->IDCuentaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS"));
    // Fills the combo and cbxIDAcreedor side by side, so the id of a chosen name is found at the
    // same index.
    func->LlenaSubCuentas(idCtaAcreedoresDiversos_, nombres, cbxIDAcreedor, QStringLiteral("filtroacreeddiv"));
    if (ui->cbxNomAcreedor->count() > 0) ui->cbxNomAcreedor->setCurrentIndex(0);
    muestra();
}

TfrmCompraActivo::~TfrmCompraActivo() = default;

QWidget *TfrmCompraActivo::primerControl() {
    return ui->cbxNomAcreedor;
}

Currency TfrmCompraActivo::total() const {
    return TotalActivosPago(Filas);
}

void TfrmCompraActivo::muestra() {
    // Writing cells emits cellChanged, whose handler would read amounts back into Filas and
    // recalculate the balance in the middle of the redraw. Blocking the grid's signals prevents
    // that.
    const QSignalBlocker b(ui->grdFacturasActivos);
    qv::ui::Grid *g = ui->grdFacturasActivos;
    // One row for the header plus one per invoice, but at least two: three invoices give 4 rows,
    // none gives 2.
    g->setRowCount(std::max<int>(2, Filas.size() + 1));
    g->clearCells();
    g->setRow(0, kTitulosActivo);
    for (int i = 0; i < Filas.size(); ++i) {
        const FilaActivo &f = Filas[i];
        // Checkboxes are created unchecked, so marks made by the user do not survive a redraw.
        g->addCheckBox(0, i + 1, false);
        g->setRow(i + 1,
                  {f.fecha.toString(QStringLiteral("dd/MM/yyyy")), QString::number(f.numero), qv::conMascara(f.total),
                   qv::conMascara(f.saldo), qv::conMascara(f.importe), QString::number(f.idFactura), f.nomSubCtaIVA,
                   qv::conMascara(f.iva), QString::number(f.idRFC)},
                  1);
    }
    ui->edtTotalActivos->setText(Filas.isEmpty() ? QString() : qv::conMascara(total()));
}

// Loads the invoices of the newly chosen creditor. The order matters: the old rows are dropped and
// the balance recalculated without them, so FacturasActivo receives what is free for the new
// creditor; the last recalculation then takes in the new rows.
void TfrmCompraActivo::cbxNomAcreedorChange() {
    Filas.clear();
    muestra();
    if (idCtaAcreedoresDiversos_ <= 0) {
        qv::ui::message(QStringLiteral("No se encuentra en el catálogo la cuenta de Acreedores Diversos"));
        return;
    }
    const int i = ui->cbxNomAcreedor->currentIndex();
    // Index 0 and "nothing selected" (-1) both mean no creditor, giving id 0.
    IDCtaAcreedor = i > 0 ? cbxIDAcreedor.item(i).toInt() : 0;
    marco_.CalculaSaldoPorAplicar();
    Filas = FacturasActivo(IDCtaAcreedor, marco_.SaldoPorAplicar());
    muestra();
    marco_.CalculaSaldoPorAplicar();
}

void TfrmCompraActivo::btnEliminarActivosClick() {
    // Goes from the bottom up because each removal shifts the later elements. With rows 1 and 3
    // marked, index 2 goes first and then index 0; the other way round, the third invoice would
    // already have moved to index 1. The grid stays unchanged until muestra(), so the marks still
    // match their rows.
    for (int f = ui->grdFacturasActivos->rowCount() - 1; f >= 1; --f)
        if (f - 1 < Filas.size() && ui->grdFacturasActivos->isChecked(0, f)) Filas.remove(f - 1);
    muestra();
    marco_.CalculaSaldoPorAplicar();
}

// Empties the invoices and the total; the creditor in the combo and IDCtaAcreedor stay as they
// are.
void TfrmCompraActivo::limpia() {
    Filas.clear();
    muestra();
}

bool TfrmCompraActivo::valida(Pago &) {
    const QString m = RevisaActivosPago(Filas, IDCtaAcreedor);
    if (m.isEmpty()) return true;
    qv::ui::message(m);
    // The focus moves to the creditor combo only when the creditor is what is lacking.
    if (IDCtaAcreedor < 1 && ui->cbxNomAcreedor->isVisible()) ui->cbxNomAcreedor->setFocus();
    return false;
}

void TfrmCompraActivo::contabiliza(Pago &p) {
    ContabilizarActivoFijo(p, Filas, IDCtaAcreedor);
}
