/*
 * Shows the notaries of vista_notarios in a grid and hands the one chosen to the opener. The
 * constructor lays out the columns, and each show reads the rows again. A double click copies the
 * row into the public fields and accepts the dialog; done() then calls Receptor while those fields
 * still hold the choice. The dialog deletes itself on closing, so the receiver has to copy what it
 * needs during that call.
 */
#include "sales/factura/TfrmSelNotarios.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "ui_TfrmSelNotarios.h"

#include <QHeaderView>

TfrmSelNotarios::TfrmSelNotarios(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmSelNotarios>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->btnSalir, &QPushButton::clicked, this, [this] { reject(); });
    connect(ui->grdNotarios, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
        grdNotariosDblClick(fila);
    });
    FormCreate();
}

TfrmSelNotarios::~TfrmSelNotarios() = default;

void TfrmSelNotarios::FormCreate() {
    qv::ui::Grid *g = ui->grdNotarios;
    g->clear();
    g->setColCount(8);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(0);
    const char *titulos[] = {"No.", "Nombre", "CURP", "No. Notaría", "IDNotario", "IDEntidadSAT", "Clave",
                             "Adscripcion"};
    // Widths are given for the four visible columns alone; columns 4 to 7 are hidden and just
    // carry the ids, key and assignment that the double click reads back. The c < 4 test keeps the
    // index inside this array.
    const int anchos[] = {50, 220, 110, 90};
    for (int c = 0; c < 8; ++c) {
        g->setCell(c, 0, QString::fromUtf8(titulos[c]));
        if (c < 4) g->setColWidth(c, anchos[c]);
        g->setColHidden(c, c >= 4);
    }
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setSectionsClickable(false);
}

void TfrmSelNotarios::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmSelNotarios::FormShow() {
    qv::ui::Grid *g = ui->grdNotarios;
    // Back to the header and one blank row, so that a second show does not add to the rows of the
    // first.
    g->setRowCount(2);
    for (int c = 0; c < g->colCount(); ++c) g->setCell(c, 1, QString());
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idnotario, numnotario, nomnotario, curp, numnotaria, identidadsat, clave, "
                                   "adscripcion FROM vista_notarios ORDER BY numnotario"));
    q.open();
    int fila = 0;
    for (; !q.eof(); q.next()) {
        // The first record fills the blank row 1 and later ones add rows. An empty catalogue
        // therefore leaves the header and one blank row.
        fila = fila == 0 ? 1 : g->addRow();
        const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
        g->setRow(fila, {t("numnotario"), t("nomnotario"), t("curp"), t("numnotaria"), t("idnotario"),
                         t("identidadsat"), t("clave"), t("adscripcion")});
    }
    for (int r = 1; r < g->rowCount(); ++r)
        for (int c = 0; c < g->colCount(); ++c)
            if (QTableWidgetItem *it = g->item(r, c)) it->setTextAlignment(Qt::AlignCenter);
}

void TfrmSelNotarios::grdNotariosDblClick(int fila) {
    qv::ui::Grid *g = ui->grdNotarios;
    // Row 0 holds the titles and is not a notary.
    if (fila < 1 || fila >= g->rowCount()) return;
    const auto n = [&](int c) { return g->cell(c, fila).trimmed().toInt(); };
    const auto t = [&](int c) { return g->cell(c, fila).trimmed(); };
    NumNotario = n(0);
    NomNotario = t(1);
    CURP = t(2);
    NumNotaria = n(3);
    IDNotario = n(4);
    IDEntidadSAT = n(5);
    Clave = t(6);
    Adscripcion = t(7);
    // The blank row of an empty catalogue gives id 0, and the dialog stays open.
    if (IDNotario > 0) accept();
}

// Both accept() and reject() end here. The flag is raised before Receptor runs, so the notary is
// handed over at most once even if done() is entered again.
void TfrmSelNotarios::done(int result) {
    if (!entregado_) {
        entregado_ = true;
        if (Origen == QLatin1String("FacturaElec3") && IDNotario > 0 && Receptor) Receptor(*this);
    }
    QDialog::done(result);
}
