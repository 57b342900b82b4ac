/*
 * Splits one capital amount over nine typed rows and keeps their sum in a tenth. The first show
 * loads the stored split from GuardadoPresBan, or puts CapitalCapturado in the first row when that
 * split adds up to nothing, so the caller sets Origen and CapitalCapturado before showing the
 * dialog. Each edit of a portion recomputes TotalCapital; closing with the button stores the nine
 * portions and, for one origin, hands the total to the parent window.
 */
#include "treasury/prestamos/TfrmCapitalPres.h"

#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Grid.h"
#include "treasury/prestamos/GuardadoPresBan.h"
#include "treasury/prestamos/ReceptorPresBan.h"
#include "ui_TfrmCapitalPres.h"

#include <QKeyEvent>

using qv::Currency;

namespace {

// Row index of the total and also the number of portions: rows 0 to 8 are typed, row 9 is the sum.
const int FilaTotalCapital = 9;
const QString OrigenPagosPres = QStringLiteral("Alta Pagos Prestamos");

// Enter in the grid moves down a row, as the split is typed portion after portion.
class EnterBajaCapital : public QObject {
public:
    explicit EnterBajaCapital(qv::ui::Grid *g) : QObject(g), g_(g) {}
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
        // Stops at the last portion, so Enter does not reach the total: from row 3 it goes to 4,
        // from row 8 it stays on 8.
        const int fila = std::min(g_->currentRow() + 1, FilaTotalCapital - 1);
        g_->setCurrentCell(fila, 1);
        return true;
    }

private:
    qv::ui::Grid *g_;
};

}  // namespace

TfrmCapitalPres::TfrmCapitalPres(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmCapitalPres>()) {
    ui->setupUi(this);
    connect(ui->btnTeminarDet, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnTeminarDetClick(); }));
    connect(ui->grdCapital, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        if (i->column() == 1 && i->row() < FilaTotalCapital) grdCapitalEditingDone();
    });
    ui->grdCapital->installEventFilter(new EnterBajaCapital(ui->grdCapital));
    FormCreate();
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// forward-declares it.
TfrmCapitalPres::~TfrmCapitalPres() = default;

void TfrmCapitalPres::FormCreate() {
    qv::ui::Grid *g = ui->grdCapital;
    g->setColCount(2);
    g->setRowCount(10);
    g->setFixedCols(1);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(22);
    g->setColWidth(0, 110);
    g->setColWidth(1, 110);
    for (int r = 0; r < FilaTotalCapital; ++r) g->setCell(0, r, QStringLiteral("Capital %1").arg(r + 1));
    g->setCell(0, FilaTotalCapital, QStringLiteral("Total"));
    for (int r = 0; r <= FilaTotalCapital; ++r)
        if (auto *i = g->item(r, 0))
            i->setTextAlignment((r == FilaTotalCapital ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
}

void TfrmCapitalPres::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time the dialog is shown again; loading only once keeps portions
    // already typed.
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

void TfrmCapitalPres::FormShow() {
    qv::ui::Grid *g = ui->grdCapital;
    const std::array<Currency, 9> porciones = GuardadoPresBan::DesgloseCapital();
    for (int r = 0; r < FilaTotalCapital; ++r)
        if (porciones[std::size_t(r)] > Currency()) g->setCell(1, r, qv::conMascara(porciones[std::size_t(r)]));
    grdCapitalEditingDone();
    if (TotalCapital <= Currency() && CapitalCapturado > Currency()) {
        g->setCell(1, 0, qv::conMascara(CapitalCapturado));
        grdCapitalEditingDone();
    }
    g->setCurrentCell(0, 1);
    g->setFocus();
}

void TfrmCapitalPres::grdCapitalEditingDone() {
    qv::ui::Grid *g = ui->grdCapital;
    qv::LecturaTolerante tolerante;
    TotalCapital = Currency();
    for (int r = 0; r < FilaTotalCapital; ++r) TotalCapital += qv::ui::importeDe(g, 1, r);
    // setFlags and setTextAlignment emit itemChanged, which is connected to this method; without
    // the blocker, formatting the portions would call it again from inside.
    const QSignalBlocker quieto(g);
    g->setCell(1, FilaTotalCapital, qv::conMascara(TotalCapital));
    if (auto *t = g->item(FilaTotalCapital, 1)) t->setFlags(t->flags() & ~Qt::ItemIsEditable);
    for (int r = 0; r <= FilaTotalCapital; ++r)
        if (auto *i = g->item(r, 1)) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The portions are read strictly: letters in one are refused at it.
void TfrmCapitalPres::btnTeminarDetClick() {
    qv::ui::Grid *g = ui->grdCapital;
    std::array<Currency, 9> porciones{};
    for (int r = 0; r < FilaTotalCapital; ++r) porciones[std::size_t(r)] = qv::ui::importeDe(g, 1, r);
    GuardadoPresBan::GuardaDesgloseCapital(porciones);
    grdCapitalEditingDone();
    // The parent gets the total only after the split is stored and TotalCapital recomputed. A
    // parent that is null or no ReceptorPresBan is skipped by the cast.
    if (Origen.trimmed() == OrigenPagosPres)
        if (auto *r = dynamic_cast<ReceptorPresBan *>(parentWidget())) r->CapitalCapturado(TotalCapital);
    accept();
}
