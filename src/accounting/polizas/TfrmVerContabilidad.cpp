/*
 * Lists the ledger movements of one document in a grid under major account headings, with column
 * totals at the foot. FormCreate sets up the two fixed heading rows once; each non-spontaneous
 * show runs FormShow, which cuts the grid back to those rows and reads vista_contabilidad again.
 * The opener must therefore set TipoDocContable and IDDocumento before showing the window.
 */
#include "accounting/polizas/TfrmVerContabilidad.h"

#include "accounting/polizas/ModeloAuxiliar.h"
#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "ui_TfrmVerContabilidad.h"

#include <QHeaderView>
#include <QShowEvent>

TfrmVerContabilidad *frmVerContabilidad = nullptr;

namespace {
// Does nothing when the cell has no item, so a cell's text has to be set before it is styled; the
// same holds for derecha. The helpers take column then row, while item() takes row then column.
void negrita(qv::ui::Grid *g, int col, int row, bool subrayado = false) {
    if (QTableWidgetItem *it = g->item(row, col)) {
        QFont f = it->font();
        f.setBold(true);
        f.setUnderline(subrayado);
        it->setFont(f);
    }
}
void derecha(qv::ui::Grid *g, int col, int row) {
    if (QTableWidgetItem *it = g->item(row, col)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
}  // namespace

TfrmVerContabilidad::TfrmVerContabilidad(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmVerContabilidad>()) {
    ui->setupUi(this);
    // Blocks the application's other windows while this one is open.
    setWindowModality(Qt::ApplicationModal);
    FormCreate();
}

// Defined here because the unique_ptr needs the complete Ui class. The global is reset only when
// it refers to this instance.
TfrmVerContabilidad::~TfrmVerContabilidad() {
    if (frmVerContabilidad == this) frmVerContabilidad = nullptr;
}

void TfrmVerContabilidad::FormCreate() {
    qv::ui::Grid *g = ui->grdConta;
    g->setColCount(5);
    g->setRowCount(2);
    g->setCell(0, 0, QStringLiteral("CONTABILIDAD"));
    g->setSpan(0, 0, 1, 5);
    g->setRow(1, {QStringLiteral("CTA"), QStringLiteral("SUB"), QStringLiteral("NOMBRE DE CUENTA"),
                  QStringLiteral("CARGOS"), QStringLiteral("ABONOS")});
    // Title and column captions both count as fixed, which is why FormShow goes back to two rows
    // and not one.
    g->setFixedRows(2);
    for (int c = 0; c < 5; ++c) {
        if (QTableWidgetItem *it = g->item(1, c)) it->setTextAlignment(Qt::AlignCenter);
    }
    if (QTableWidgetItem *it = g->item(0, 0)) it->setTextAlignment(Qt::AlignCenter);
    negrita(g, 0, 0);
    const int anchos[] = {50, 50, 300, 100, 100};
    for (int c = 0; c < 5; ++c) g->setColWidth(c, anchos[c]);
    g->setWordWrap(true);
    g->verticalHeader()->setDefaultSectionSize(25);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TfrmVerContabilidad::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Only shows requested by the program reload the data; restoring a minimised window doesn't
    // run the query again.
    if (!event->spontaneous()) FormShow();
}

void TfrmVerContabilidad::FormShow() {
    qv::ui::Grid *g = ui->grdConta;
    g->setRowCount(2);
    // Sorting tipomovimiento downwards puts CARGO before ABONO. Within a kind, lines of one major
    // account come together, which the heading test below depends on.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idcontabilidad, nummovimiento, tipomovimiento, idcuentacontable, "
                                   "posicionctamayor, numctamayor, nomctamayor, posicion, numcuentacontable, "
                                   "nomcuentacontable, importe, nivelcuenta, esctamayor FROM vista_contabilidad "
                                   "WHERE iddocumentoref = :id AND documentoref = :doc "
                                   "ORDER BY tipomovimiento DESC, posicionctamayor, nivelcuenta, posicion"));
    q.bind(QStringLiteral("id"), IDDocumento).bind(QStringLiteral("doc"), TipoDocContable);
    QString mayorAnterior;
    qv::Currency cargos, abonos;
    for (q.open(); !q.eof(); q.next()) {
        const QString mayor = q[QStringLiteral("nomctamayor")].asString();
        const bool enMayor = q[QStringLiteral("esctamayor")].asBoolean();
        int fila = 0;
        // Headings follow changes in the major's name. With cargos to Bancos and Proveedores and
        // then an abono to Bancos, the Bancos heading appears twice, once in each part.
        if (mayor != mayorAnterior) {
            fila = g->addRow();
            g->setCell(0, fila, q[QStringLiteral("numctamayor")].asString());
            g->setCell(2, fila, mayor);
            negrita(g, 0, fila);
            negrita(g, 2, fila);
            // After this branch fila is the row that takes the amount. A movement posted to the
            // major itself puts it on the heading row; one posted to a subaccount adds a second
            // row, with number and name, and puts it there.
            if (!enMayor) {
                fila = g->addRow();
                g->setCell(1, fila, q[QStringLiteral("posicion")].asString());
                g->setCell(2, fila, q[QStringLiteral("nomcuentacontable")].asString());
            }
        } else {
            fila = g->addRow();
            // A further movement on the major itself gets a row with just its amount, as the
            // heading above already names the account.
            if (!enMayor) {
                g->setCell(1, fila, q[QStringLiteral("posicion")].asString());
                g->setCell(2, fila, q[QStringLiteral("nomcuentacontable")].asString());
            }
        }
        mayorAnterior = mayor;
        // Upper case makes the comparison ignore how the kind is written. A kind other than these
        // two leaves its row without an amount and out of both sums.
        const QString tipo = q[QStringLiteral("tipomovimiento")].asString().toUpper();
        const qv::Currency importe = q[QStringLiteral("importe")].asCurrency();
        if (tipo == QLatin1String("CARGO")) {
            g->setCell(3, fila, ModeloAuxiliar::formato(importe));
            derecha(g, 3, fila);
            cargos += importe;
        } else if (tipo == QLatin1String("ABONO")) {
            g->setCell(4, fila, ModeloAuxiliar::formato(importe));
            derecha(g, 4, fila);
            abonos += importe;
        }
    }
    q.close();
    // The foot is written even when the query returns no movements. The two sums are shown as
    // added up; nothing here compares them.
    const int fila = g->addRow();
    g->setCell(2, fila, QStringLiteral("SUMAS IGUALES"));
    g->setCell(3, fila, ModeloAuxiliar::formato(cargos));
    g->setCell(4, fila, ModeloAuxiliar::formato(abonos));
    negrita(g, 2, fila);
    derecha(g, 2, fila);
    for (int c = 3; c < 5; ++c) {
        negrita(g, c, fila, true);
        derecha(g, c, fila);
    }
}
