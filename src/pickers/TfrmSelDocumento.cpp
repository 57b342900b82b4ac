/*
 * Offers the documents of one type in a grid and reports the chosen one through a callback.
 * Showing the dialog runs a first search as of the reference date, and the number field runs a
 * narrower one; both fill the grid from the same stored procedure. A double click or a ticked row
 * copies the row's hidden id into IDDocumento, and closing passes it with TipoDocumento to
 * Receptor. TipoDocumento and FechaReferencia are read by that first search, so they must be set
 * before the dialog is shown.
 */
#include "pickers/TfrmSelDocumento.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tstp.h"
#include "documents/FormatosFactura.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "ui_TfrmSelDocumento.h"

#include <QShowEvent>

using namespace qv::documents;

TfrmSelDocumento::TfrmSelDocumento(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmSelDocumento>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    qv::ui::Grid *g = ui->grdDocumentos;
    g->setColCount(10);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    const QStringList titulos = {QString(),
                                 QStringLiteral(" No."),
                                 QStringLiteral("Fecha"),
                                 QStringLiteral("Cliente"),
                                 QStringLiteral("Descripción"),
                                 QStringLiteral("Subtotal"),
                                 QStringLiteral("IVA"),
                                 QStringLiteral("Total"),
                                 QStringLiteral("IDDocumento"),
                                 QStringLiteral("TipoDocumento")};
    const int anchos[] = {25, 70, 70, 160, 180, 70, 60, 70};
    for (int c = 0; c < 10; ++c) {
        g->setCell(c, 0, titulos[c]);
        // There are widths for the first eight columns; the test keeps the index inside the array,
        // and the other two columns are hidden anyway.
        if (c < 8) g->setColWidth(c, anchos[c]);
    }
    // Columns 8 and 9 carry the id and type of the row's document, which the double click and
    // apply handlers read back from the grid.
    g->setColHidden(8, true);
    g->setColHidden(9, true);
    g->addCheckBox(0, 1);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(ui->btnBuscar, &QPushButton::clicked, this, [this] { btnBuscarClick(); });
    connect(ui->btnAplicar, &QPushButton::clicked, this, [this] { btnAplicarClick(); });
    connect(ui->btnSalir, &QPushButton::clicked, this, [this] { close(); });
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) { grdDocumentosDblClick(fila); });
    qv::ui::onEnter(ui->edtNumFactura, [this] { btnBuscarClick(); });
}

// Defined here, where the generated Ui class is complete, because destroying the owned ui object
// needs its full type.
TfrmSelDocumento::~TfrmSelDocumento() = default;

void TfrmSelDocumento::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Restoring a minimized window does not repeat the search, which would drop the user's ticks.
    if (!event->spontaneous()) FormShow();
}

void TfrmSelDocumento::FormShow() {
    BuscarDocumentos(QStringLiteral("A la fecha"), QString());
    ui->edtNumDocumento->clear();
    ui->edtNumFactura->setFocus();
}

void TfrmSelDocumento::BuscarDocumentos(const QString &tipoBusqueda, const QString &numero) {
    qv::ui::Grid *g = ui->grdDocumentos;
    g->setCell(1, 0, TipoDocumento + QStringLiteral(" No."));
    // Drops every row but the heading, so results of an earlier search do not mix with the new
    // ones.
    g->setRowCount(1);
    qv::db::StoredProc &sp = stp->RepTipoDocto;
    // The procedure object is shared through stp, so values left from a previous call are removed
    // first.
    sp.clearParams();
    sp.setParam(QStringLiteral("pTipoDocumento"), TipoDocumento);
    sp.setParam(QStringLiteral("pTipoBusqueda"), tipoBusqueda);
    sp.setParam(QStringLiteral("pNumDocComp"), numero);
    sp.setParam(QStringLiteral("pFecha"), FechaReferencia);
    sp.setParam(QStringLiteral("pFechaIni"), QDate(1900, 1, 1));
    sp.setParam(QStringLiteral("pFechaFin"), QDate(1900, 1, 1));
    sp.setParam(QStringLiteral("pIDEmpresa"), qint64(dbmAdministrativo->IDEmpresa));
    sp.setParam(QStringLiteral("pIDSucursal"), qint64(dbmAdministrativo->IDSucursal));
    sp.execute();
    for (; !sp.eof(); sp.next()) {
        const auto s = [&](const char *c) { return sp.field(QString::fromLatin1(c)).asString(); };
        const int r = g->addRow();
        g->addCheckBox(0, r);
        // Series and number are joined without a gap: "A " and "125" show as "A125".
        g->setCell(1, r, s("serie").trimmed() + s("numdocumento"));
        g->setCell(2, r,
                   sp.field(QStringLiteral("fechadocumento")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")));
        g->setCell(3, r, s("numcliente") + QLatin1Char(' ') + s("nomcliente"));
        g->setCell(4, r, s("descripcion"));
        g->setCell(5, r, conMascara(sp.field(QStringLiteral("subtotal")).asCurrency()));
        g->setCell(6, r, conMascara(sp.field(QStringLiteral("iva")).asCurrency()));
        g->setCell(7, r, conMascara(sp.field(QStringLiteral("totalpagar")).asCurrency()));
        g->setCell(8, r, s("iddocumento"));
        g->setCell(9, r, TipoDocumento);
    }
    // Only the heading is left when nothing was found. A blank row with a check box is put back;
    // its empty id reads as 0, so ticking it and applying gives the not found message.
    if (g->rowCount() == 1) {
        g->setRowCount(2);
        g->addCheckBox(0, 1);
    }
}

void TfrmSelDocumento::btnBuscarClick() {
    const QString numero = ui->edtNumFactura->text().trimmed();
    if (numero.isEmpty()) {
        qv::ui::message(QStringLiteral("Capture el número de documento"));
        return;
    }
    BuscarDocumentos(QStringLiteral("Por numero"), numero);
}

void TfrmSelDocumento::grdDocumentosDblClick(int fila) {
    // Row 0 is the heading and holds no document.
    if (fila < 1) return;
    IDDocumento = ui->grdDocumentos->cell(8, fila).trimmed().toInt();
    const QString tipo = ui->grdDocumentos->cell(9, fila).trimmed();
    // The blank row has no type, and the current one is kept so that later searches still ask for
    // the right kind of document.
    if (!tipo.isEmpty()) TipoDocumento = tipo;
}

void TfrmSelDocumento::btnAplicarClick() {
    qv::ui::Grid *g = ui->grdDocumentos;
    bool cierra = false;
    // The scan goes on after a valid tick, so with rows 2 and 5 ticked, both with ids, the
    // document of row 5 is the one delivered.
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!g->isChecked(0, r)) continue;
        IDDocumento = g->cell(8, r).trimmed().toInt();
        if (IDDocumento <= 0) {
            qv::ui::message(QStringLiteral("No se encontró el documento seleccionado"));
            break;
        }
        cierra = true;
    }
    if (cierra) close();
}

// However the dialog closes, the current document goes to the opener once.
void TfrmSelDocumento::done(int result) {
    // Closing a visible QDialog, by close() or by Escape, passes through reject() and so ends up
    // here. Delivery comes before the base call, which hides the dialog and can lead to its
    // deletion.
    FormClose();
    QDialog::done(result);
}

void TfrmSelDocumento::FormClose() {
    if (entregado_) return;
    // Marked before the callback runs, so a callback that closes the dialog again does not receive
    // the document twice.
    entregado_ = true;
    if (Receptor) Receptor(TipoDocumento, IDDocumento);
}
