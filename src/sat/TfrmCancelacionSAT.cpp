/*
 * Lists the cancelled electronic customer invoices and records, for each, its UUID and whether the
 * SAT has cancelled it too. A query fills the grid; edits are then either stored by hand for the
 * listed rows or made by asking the provider to cancel the ticked ones. Hidden columns keep the
 * id, the stored cancellation state and the stored UUID, while the visible cells hold what the
 * user sees and changes. Comparing the two sides decides which cells stay open and whether closing
 * must ask first, so every successful save has to update the hidden side and then reapply the cell
 * flags.
 */
#include "sat/TfrmCancelacionSAT.h"

#include "cfdi/ClientePAC.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/CancelacionCFDI.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "sat/ServiciosSAT.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmCancelacionSAT.h"

#include <QCloseEvent>

using namespace qv::documents;

TfrmCancelacionSAT *frmCancelacionSAT = nullptr;

QV_REGISTRA_VENTANA(TfrmCancelacionSAT, frmCancelacionSAT)

namespace {
const QColor kGrisCancelacionSAT(216, 228, 248);

// Reads the state text kept in the hidden column. Blank or unknown text counts as false, so a row
// without data passes for not cancelled.
bool verdadero(const QString &texto) {
    const QString t = texto.trimmed().toLower();
    return t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("-1");
}
}  // namespace

TfrmCancelacionSAT::TfrmCancelacionSAT(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmCancelacionSAT>()) {
    ui->setupUi(this);
    // Closing destroys the window, which is why the destructor has to reset the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmCancelacionSAT::btnEjecutarClick);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmCancelacionSAT::btnGuardarClick);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmCancelacionSAT::BitBtn1Click);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmCancelacionSAT::btnSalirClick);
    FormCreate();
}

TfrmCancelacionSAT::~TfrmCancelacionSAT() {
    // The global is reset only if it still points here, so destroying one window does not lose
    // track of another.
    if (frmCancelacionSAT == this) frmCancelacionSAT = nullptr;
}

void TfrmCancelacionSAT::FormCreate() {
    qv::ui::Grid *g = ui->grdFacturas;
    g->clearCells();
    g->setColCount(numColumnas);
    g->setRowCount(2);
    g->setRow(0, {QString(), QStringLiteral("FACTURA No."), QStringLiteral("FECHA"), QStringLiteral("VERSION"),
                  QStringLiteral("UUID"), QStringLiteral("CANCELADA"), QStringLiteral("IDFACTURA"),
                  QStringLiteral("CANCELACION SAT"), QStringLiteral("UUID SAT")});
    g->setFixedRows(1);
    g->setRowHeight(0, 28);
    g->setWordWrap(true);
    for (int c = 0; c < numColumnas; ++c)
        if (QTableWidgetItem *it = g->item(0, c)) it->setTextAlignment(Qt::AlignCenter);
    // One width for each of the six visible columns, 0 to 5; the columns from colIDFactura on
    // carry row state and are hidden below.
    const int anchos[] = {25, 80, 80, 60, 250, 80};
    for (int c = 0; c < 6; ++c) g->setColWidth(c, anchos[c]);
    for (int c = colIDFactura; c < numColumnas; ++c) g->setColHidden(c, true);
    // Only the UUID cell is typed into, and only while the rules allow it.
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);

    // The company RFC and the provider account are read once, at construction, and the
    // cancellation run reuses them. Settings changed while the window is open are not picked up
    // here.
    rfcEmpresa_ = dbmAdministrativo->RFCEmpresa.trimmed();
    const int idPAC = func->IDPACPorNombre(qv::servicios::kFacturacionModerna, false);
    int numPAC = 0;
    QString numAut;
    bool esPrueba = false;
    func->BuscaPAC(idPAC, numPAC, nomPAC_, numAut, userId_, userPass_, url_, esPrueba);
}

// Turns the rules of grdFacturasCanEditCell into item flags for one row. It reads the hidden
// columns, so call it after they are written; it both opens and locks cells.
void TfrmCancelacionSAT::aplicaEdicion(int r) {
    qv::ui::Grid *g = ui->grdFacturas;
    for (int c = 0; c < numColumnas; ++c) {
        // item() takes the row first, whereas cell(), setCell() and the check box calls take the
        // column first.
        QTableWidgetItem *it = g->item(r, c);
        if (!it) continue;
        Qt::ItemFlags f = it->flags();
        f.setFlag(Qt::ItemIsEditable, c == colUUID && grdFacturasCanEditCell(r, c));
        if (c == colCancelada) f.setFlag(Qt::ItemIsUserCheckable, grdFacturasCanEditCell(r, c));
        it->setFlags(f);
    }
}

bool TfrmCancelacionSAT::grdFacturasCanEditCell(int fila, int columna) const {
    if (fila < 1) return false;
    const qv::ui::Grid *g = ui->grdFacturas;
    switch (columna) {
        case colSel:
            return true;
        case colUUID:
            // Tests the stored UUID, not the visible one: a UUID typed into an empty cell can
            // still be corrected until a save copies it to the hidden column.
            return g->cell(colUUIDSAT, fila).trimmed().isEmpty();
        case colCancelada:
            return !verdadero(g->cell(colCancelacionSAT, fila));
        default:
            return false;
    }
}

void TfrmCancelacionSAT::btnEjecutarClick() {
    QString sql = QStringLiteral(
        "SELECT idfactura, numfaccomp, fechafactura, version, uuid, cancelacionsat FROM "
        "vista_facturas_datos_principales "
        "WHERE tipofactura = 'Cliente' AND estadofactura = 'Cancelado' AND eselectronica = 1 AND version LIKE '3%'");
    // Each option narrows the base filter; with none of the three checked, all the cancelled
    // invoices are listed.
    if (ui->rbtFaltanPorCancelar->isChecked())
        sql += QStringLiteral(" AND cancelacionsat = 0");
    else if (ui->rbtCanceladasSAT->isChecked())
        sql += QStringLiteral(" AND cancelacionsat = 1");
    else if (ui->rbtFaltaUUID->isChecked())
        sql += QStringLiteral(" AND TRIM(COALESCE(uuid, '')) = ''");
    sql += QStringLiteral(" ORDER BY serie, numfactura");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.open();
    qv::ui::Grid *g = ui->grdFacturas;
    // Keeps only the header row, so results of an earlier query do not mix with the new ones.
    g->setRowCount(1);
    for (; !q.eof(); q.next()) {
        const int r = g->addRow();
        const bool cancelada = q.field(QStringLiteral("cancelacionsat")).asBoolean();
        const QString uuid = q.field(QStringLiteral("uuid")).asString();
        // The UUID goes in twice, as the visible cell and as the hidden stored copy, so a fresh
        // row has nothing pending.
        g->setRow(r, {QString(), q.field(QStringLiteral("numfaccomp")).asString(),
                      q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                      q.field(QStringLiteral("version")).asString(), uuid, QString(),
                      q.field(QStringLiteral("idfactura")).asString(),
                      cancelada ? QStringLiteral("true") : QStringLiteral("false"), uuid});
        g->addCheckBox(colSel, r, false);
        g->addCheckBox(colCancelada, r, cancelada);
        for (int c = 0; c <= colIDFactura; ++c) g->setCellColor(c, r, kGrisCancelacionSAT);
        aplicaEdicion(r);
    }
    // An empty result still shows one blank row. It has no id, which reads as 0, so saving and
    // cancelling pass over it.
    if (g->rowCount() == 1) g->addRow();
}

// Looks for a UUID typed where none was stored, or a cancelled tick where the stored state is
// false. The opposite changes need no test because those cells are locked. Ticks in the selection
// column do not count.
bool TfrmCancelacionSAT::HayCambiosPendientes() const {
    const qv::ui::Grid *g = ui->grdFacturas;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (g->cell(colUUIDSAT, r).trimmed().isEmpty() && !g->cell(colUUID, r).trimmed().isEmpty()) return true;
        if (!verdadero(g->cell(colCancelacionSAT, r)) && g->hasCheckBox(colCancelada, r) &&
            g->isChecked(colCancelada, r))
            return true;
    }
    return false;
}

void TfrmCancelacionSAT::btnGuardarClick() {
    qv::ui::Grid *g = ui->grdFacturas;
    QString mensaje;
    for (int r = 1; r < g->rowCount(); ++r) {
        const int id = g->cell(colIDFactura, r).trimmed().toInt();
        // Blank or non-numeric ids convert to 0 and are skipped. Other rows are all sent, changed
        // or not.
        if (id <= 0) continue;
        const QString folio = g->cell(colFactura, r).trimmed();
        const QString uuid = g->cell(colUUID, r).trimmed();
        const bool cancelada = g->hasCheckBox(colCancelada, r) && g->isChecked(colCancelada, r);
        // A result of zero or less is a failure: its text is collected and the loop goes on. That
        // row keeps its old hidden values, so its edits remain pending.
        if (func->AltaCancelaSATUUID(id, uuid, cancelada) <= 0) {
            mensaje += func->MensajeError + QStringLiteral(" Fac: ") + folio + QStringLiteral(". ");
            continue;
        }
        // The saved values become the new stored state before the flags are recomputed; in the
        // other order, a UUID just saved would stay editable.
        g->setCell(colCancelacionSAT, r, cancelada ? QStringLiteral("true") : QStringLiteral("false"));
        g->setCell(colUUIDSAT, r, uuid);
        aplicaEdicion(r);
    }
    qv::ui::message(mensaje.isEmpty() ? QStringLiteral("Se guardaron correctamente los registros") : mensaje,
                    mensaje.isEmpty() ? qv::ui::Icon::Information : qv::ui::Icon::Warning);
}

// Each ticked row goes to the provider through the cancellation helper: its
// answer is recorded with the invoice's requests, a cancellation recorded as
// accepted before is not asked again, and an accepted one marks the invoice
// cancelled at the SAT.  A refusal stops the run at its row.
void TfrmCancelacionSAT::BitBtn1Click() {
    qv::ui::Grid *g = ui->grdFacturas;
    QStringList noCanceladas;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!g->hasCheckBox(colSel, r) || !g->isChecked(colSel, r)) continue;
        const int id = g->cell(colIDFactura, r).trimmed().toInt();
        const QString folio = g->cell(colFactura, r).trimmed();
        // Taken from the visible cell, so a UUID typed but not yet saved is the one sent, and the
        // one stored if the cancellation succeeds.
        const QString uuid = g->cell(colUUID, r).trimmed();
        // Without the provider this window asks, nothing is cancelled: the
        // row is named with those that lack a UUID.
        if (id <= 0 || uuid.isEmpty() || nomPAC_ != qv::servicios::kFacturacionModerna) {
            noCanceladas << folio;
            continue;
        }
        // A new helper for each row keeps one invoice's answer and errors apart from the next
        // one's. Its callbacks must be set before Ejecutar runs.
        CancelacionCFDI c;
        c.Proveedor = [this](const QString &u) {
            return qv::servicios::cancelaEnPAC(
                u, CancelacionCFDI::Ajustes(rfcEmpresa_, userPass_, userId_, url_, QString(), QString()));
        };
        // Tells the helper whether the answer was recorded; on failure the reason travels back
        // through porque.
        c.Registrar = [id](const QString &u, const QString &code, const QString &message, QString &porque) {
            if (func->AltaFacturaCancelacion(id, u, QDateTime::currentDateTime(), code, message) > 0) return true;
            porque = func->MensajeError;
            return false;
        };
        c.CanceladaAntes = CancelacionCFDI::RegistroFacturas(dbmAdministrativo->cnnAdministrativo);
        // Marks the invoice through the same call that Guardar uses, with the cancelled state
        // fixed to true.
        c.Libros = [id, uuid](QString &porque) {
            return CancelacionCFDI::Hecho(func->AltaCancelaSATUUID(id, uuid, true), porque);
        };
        // The SAT keeps an invoice that documents in force relate: named
        // before the provider is asked.
        c.Impedimento = [id] {
            return CancelacionCFDI::RelacionadosVigentes(dbmAdministrativo->cnnAdministrativo, id);
        };
        const CancelacionCFDI::Resultado resultado = c.Ejecutar(uuid);
        if (resultado == CancelacionCFDI::Resultado::Cancelada) {
            // Hidden state and visible tick change together, so the row is not reported as pending
            // on closing, and its cells lock.
            g->setCell(colCancelacionSAT, r, QStringLiteral("true"));
            g->setCell(colUUIDSAT, r, uuid);
            g->setChecked(colCancelada, r, true);
            aplicaEdicion(r);
            continue;
        }
        // Picks the text by how far the run got: a notice when the books are still pending, the
        // provider's own message if it was consulted, otherwise the local error that prevented
        // asking.
        QString texto = resultado == CancelacionCFDI::Resultado::PendienteLibros
                            ? CancelacionCFDI::AvisoPendiente(c.ErrorLibros)
                        : c.ConsultoPAC ? ValorDeLista(c.Respuesta, QStringLiteral("message"))
                                        : c.ErrorLibros;
        if (!c.ErrorRegistro.isEmpty()) texto += QLatin1Char(' ') + c.ErrorRegistro;
        qv::ui::message(texto + QStringLiteral(" Fac: ") + folio, qv::ui::Icon::Warning);
        // Rows cancelled earlier in the loop keep their new state; later ticked rows are not sent.
        return;
    }
    if (!noCanceladas.isEmpty())
        qv::ui::message(QStringLiteral("No se cancelaron las sig. fac.: ") + noCanceladas.join(QStringLiteral(", ")),
                        qv::ui::Icon::Warning);
    else
        qv::ui::message(QStringLiteral("Se guardaron correctamente los registros"), qv::ui::Icon::Information);
}

void TfrmCancelacionSAT::btnSalirClick() {
    // Goes through closeEvent, so this button asks the same question as closing the window
    // directly.
    close();
}

void TfrmCancelacionSAT::closeEvent(QCloseEvent *event) {
    // The question appears only when something is pending. Anything but Yes, including Cancel,
    // keeps the window open and moves the focus to the save button.
    if (HayCambiosPendientes() && qv::ui::confirmYesNoCancel(QStringLiteral(
                                      "Tiene información pendiente de guardar ¿Desea salir?")) != qv::ui::Answer::Yes) {
        event->ignore();
        ui->btnGuardar->setFocus();
        return;
    }
    QWidget::closeEvent(event);
}
