/*
 * Builds the fixed-asset sale window: the constructor loads the form, and FormCreate then gives
 * its asset grid a heading row, one empty row and the column widths. Headings and widths follow
 * the order of the column enum, so a column added there needs an entry in both lists.
 */
#include "treasury/activos/TfrmAltaVtaActivoFijo.h"

#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaVtaActivoFijo.h"

#include <QHeaderView>

TfrmAltaVtaActivoFijo *frmAltaVtaActivoFijo = nullptr;

// The start-up creates it through the registry (app/Arranque.cpp).
QV_REGISTRA_VENTANA(TfrmAltaVtaActivoFijo, frmAltaVtaActivoFijo)

TfrmAltaVtaActivoFijo::TfrmAltaVtaActivoFijo(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaVtaActivoFijo>()) {
    ui->setupUi(this);
    FormCreate();
}

TfrmAltaVtaActivoFijo::~TfrmAltaVtaActivoFijo() = default;

// Lays out the asset grid; nothing is read.
void TfrmAltaVtaActivoFijo::FormCreate() {
    qv::ui::Grid *g = ui->grdActivos;
    g->setColCount(cColumnas);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0,
              {QStringLiteral("No. Activo"), QStringLiteral("Fecha"), QStringLiteral("Factura"),
               QStringLiteral("Descrpción"), QStringLiteral("Marca"), QStringLiteral("Modelo"), QStringLiteral("Año"),
               QStringLiteral("N° de Serie"), QStringLiteral("Importe"), QStringLiteral("idactivo")});
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    // One width per enum column: the loop runs to cColumnas, so a shorter list would be read past
    // its end.
    const int anchos[] = {70, 80, 70, 260, 100, 100, 50, 110, 100, 0};
    for (int c = 0; c < cColumnas; ++c) g->setColWidth(c, anchos[c]);
    g->setColHidden(cIDActivo, true);
}
