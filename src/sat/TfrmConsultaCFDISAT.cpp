/*
 * Follows up cancellation requests: lists them, asks the provider for the SAT status of the ticked
 * ones, stores the answer and cancels the invoice in the books once the SAT reports it cancelled.
 * llena fills the grid for both the pending list and the search by number. btnAgregarClick then
 * works from the grid's cells, including hidden ones that carry ids, tax ids and the plain total.
 * It relies on pac_, which FormShow loads before the first list is filled.
 */
#include "sat/TfrmConsultaCFDISAT.h"

#include "cfdi/ClientePAC.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmConsultaCFDISAT.h"

#include <QTextCursor>

TfrmConsultaCFDISAT *frmConsultaCFDISAT = nullptr;

QV_REGISTRA_VENTANA(TfrmConsultaCFDISAT, frmConsultaCFDISAT)

TfrmConsultaCFDISAT::TfrmConsultaCFDISAT(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmConsultaCFDISAT>()) {
    ui->setupUi(this);
    // The window is deleted when it closes, so a reopened one starts with a fresh list and newly
    // loaded provider settings.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->btnBuscar, &QPushButton::clicked, this, &TfrmConsultaCFDISAT::btnBuscarClick);
    connect(ui->btnActualizar, &QPushButton::clicked, this, &TfrmConsultaCFDISAT::btnActualizarClick);
    connect(ui->btnAgregar, &QPushButton::clicked, this, &TfrmConsultaCFDISAT::btnAgregarClick);
    connect(ui->btnRepFacCanceladas, &QPushButton::clicked, this, &TfrmConsultaCFDISAT::btnRepFacCanceladasClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmConsultaCFDISAT::btnSalirClick);
    qv::ui::onEnter(ui->edtNumFactura, [this] { btnBuscarClick(); });
    FormCreate();
}

// Resets the global only if it still refers to this window, so a newer instance keeps its pointer.
TfrmConsultaCFDISAT::~TfrmConsultaCFDISAT() {
    if (frmConsultaCFDISAT == this) frmConsultaCFDISAT = nullptr;
}

void TfrmConsultaCFDISAT::FormCreate() {
    TipoComprobante = QStringLiteral("Factura CFD");
    qv::ui::Grid *g = ui->grdFacturas;
    // btnAgregarClick sends and stores what it reads from the cells, so they must stay as the
    // query filled them.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->clearCells();
    g->setColCount(numColumnas);
    g->setRowCount(2);
    g->setRow(0, {QString(), QStringLiteral("Fecha Factura"), QStringLiteral("Factura No."), QStringLiteral("UUID"),
                  QStringLiteral("Cliente"), QStringLiteral("Total"), QStringLiteral("Solicitud Enviada"),
                  QStringLiteral("Fecha Solicitud"), QStringLiteral("Estatus Sistema"), QStringLiteral("Estatus SAT"),
                  QStringLiteral("Días Transcurridos"), QStringLiteral("IDFactura"),
                  QStringLiteral("IDFacturaCancelacion"), QStringLiteral("Total Fac"), QStringLiteral("RFC Emisor"),
                  QStringLiteral("RFC Receptor")});
    g->setFixedRows(1);
    g->setRowHeight(0, 32);
    for (int c = 0; c < numColumnas; ++c)
        if (QTableWidgetItem *it = g->item(0, c)) it->setTextAlignment(Qt::AlignCenter);
    const int anchos[] = {25, 80, 80, 205, 200, 85, 60, 80, 70, 70, 90};
    for (int c = 0; c < 11; ++c) g->setColWidth(c, anchos[c]);
    // From colIDFactura to the last column the cells are not for the user. They hold what the
    // status request and the updates need, so they are hidden and not dropped.
    for (int c = colIDFactura; c < numColumnas; ++c) g->setColHidden(c, true);
    g->addCheckBox(colSel, 1, false);
    // The report button works only if that window has been registered under this name; otherwise
    // it stays disabled.
    ui->btnRepFacCanceladas->setEnabled(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepFacCanceladas")));
}

void TfrmConsultaCFDISAT::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Only the first show event loads data. Later ones leave the list, the ticks and a search
    // result in place.
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void TfrmConsultaCFDISAT::FormShow() {
    CargarDatosPAC();
    LlenarSolicitudes();
}

void TfrmConsultaCFDISAT::CargarDatosPAC() {
    pac_ = qv::servicios::cargaDatosPAC(dbmAdministrativo->IDEmpresa);
}

// Unlike a data row, the blank one has no ids. It keeps a tick box, and if it is ticked
// btnAgregarClick reads id 0 and stops with a message.
void TfrmConsultaCFDISAT::dejaFilaVacia() {
    qv::ui::Grid *g = ui->grdFacturas;
    g->setRowCount(2);
    for (int c = 0; c < numColumnas; ++c) g->setCell(c, 1, QString());
    g->addCheckBox(colSel, 1, false);
}

// A null numFactura asks for the pending requests and any other value for one invoice number. The
// test is isNull and not isEmpty, so an empty but non-null string would search for an empty
// number.
void TfrmConsultaCFDISAT::llena(const QString &numFactura) {
    qv::ui::Grid *g = ui->grdFacturas;
    g->setRowCount(1);
    QString sql = QStringLiteral(
        "SELECT idfacturacancelacion, idfactura, uuid, numsolicitud, fechasolicitud, diastranscurridos, code, "
        "message, consultado, http_code, escancelable, estatuscancelacion, serie, numfactura, rfcempresa, "
        "rfccliente, numcliente, nomcliente, fechafactura, totalpagar, estadofactura, estado "
        "FROM vista_facturas_cancelacion WHERE ");
    // Pending means that the SAT's status differs from the one in the books, or that the request
    // was never consulted. The second condition is needed because comparing a null estado with <>
    // is not true in SQL and would leave the row out.
    sql += numFactura.isNull() ? QStringLiteral("(estado <> estadofactura OR consultado = 0)")
                               : QStringLiteral("numfaccomp = :n");
    sql += QStringLiteral(" ORDER BY fechasolicitud, idfacturacancelacion");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    // The :n placeholder exists only in the search form of the query, so it is bound under the
    // same condition.
    if (!numFactura.isNull()) q.bind(QStringLiteral("n"), numFactura);
    q.open();
    for (; !q.eof(); q.next()) {
        const int r = g->addRow();
        g->addCheckBox(colSel, r, false);
        // The total is kept twice: formatted for the visible column, and as total.toString(2) in
        // the hidden colTotalFac, which is the text sent to the provider.
        const qv::Currency total = q.field(QStringLiteral("totalpagar")).asCurrency();
        // Values start at colFecha, after the tick box, and follow the order of the titles. "Sí"
        // is fixed because each row of this query is a cancellation request, and a request not yet
        // consulted shows "Sin consultar" in place of a SAT status.
        g->setRow(r,
                  {q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                   q.field(QStringLiteral("serie")).asString() + q.field(QStringLiteral("numfactura")).asString(),
                   q.field(QStringLiteral("uuid")).asString(),
                   q.field(QStringLiteral("numcliente")).asString() + QLatin1Char(' ') +
                       q.field(QStringLiteral("nomcliente")).asString(),
                   qv::servicios::formatoImporte(total), QStringLiteral("Sí"),
                   q.field(QStringLiteral("fechasolicitud")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                   q.field(QStringLiteral("estadofactura")).asString(),
                   q.field(QStringLiteral("consultado")).asInteger() != 0 ? q.field(QStringLiteral("estado")).asString()
                                                                          : QStringLiteral("Sin consultar"),
                   q.field(QStringLiteral("diastranscurridos")).asString(),
                   q.field(QStringLiteral("idfactura")).asString(),
                   q.field(QStringLiteral("idfacturacancelacion")).asString(), total.toString(2),
                   q.field(QStringLiteral("rfcempresa")).asString(), q.field(QStringLiteral("rfccliente")).asString()},
                  colFecha);
        // Alignment and font belong to the cell items, so they are set after setRow has filled the
        // row.
        for (int c = colFecha; c <= colFechaSolicitud; ++c)
            if (QTableWidgetItem *it = g->item(r, c)) it->setTextAlignment(Qt::AlignCenter);
        if (QTableWidgetItem *it = g->item(r, colUUID)) {
            QFont f = it->font();
            f.setPointSize(7);
            it->setFont(f);
        }
    }
    // With no rows found, only the titles remain and a blank row is added below them.
    if (g->rowCount() == 1) dejaFilaVacia();
}

// Clears the search box as well, so that the screen does not show a number next to the unfiltered
// list.
void TfrmConsultaCFDISAT::LlenarSolicitudes() {
    ui->edtNumFactura->clear();
    llena(QString());
}

void TfrmConsultaCFDISAT::btnActualizarClick() {
    LlenarSolicitudes();
}

void TfrmConsultaCFDISAT::btnBuscarClick() {
    // Trimming first means that spaces alone count as no number. What reaches llena is never null,
    // so a search cannot turn into the pending list.
    const QString numero = ui->edtNumFactura->text().trimmed();
    if (numero.isEmpty()) {
        qv::ui::message(QStringLiteral("Capture el número de documento"), qv::ui::Icon::Warning);
        ui->edtNumFactura->setFocus();
        return;
    }
    llena(numero);
}

// Handles each ticked row in a fixed order: ask the provider, show the answer, store it, then
// cancel in the books if the SAT has done so. The steps are separate per row, so a failed update
// is noted in errores and the loop goes on.
void TfrmConsultaCFDISAT::btnAgregarClick() {
    bool hayError = false;
    QString errores;
    ui->rdtResultadoSAT->clear();
    int bloques = 0;
    qv::ui::Grid *g = ui->grdFacturas;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!g->hasCheckBox(colSel, r) || !g->isChecked(colSel, r)) continue;
        const QString fecha = g->cell(colFecha, r).trimmed();
        const QString factura = g->cell(colFactura, r).trimmed();
        const QString uuid = g->cell(colUUID, r).trimmed();
        const QString cliente = g->cell(colCliente, r).trimmed();
        const int idFactura = g->cell(colIDFactura, r).trimmed().toInt();
        const int idCancelacion = g->cell(colIDCancelacion, r).trimmed().toInt();
        const QString total = g->cell(colTotalFac, r).trimmed();
        const QString rfcEmisor = g->cell(colRFCEmisor, r).trimmed();
        const QString rfcReceptor = g->cell(colRFCReceptor, r).trimmed();
        // A row without an id ends the whole run, not just its own turn. Rows above it have
        // already been handled, and those below are not consulted.
        if (idFactura <= 0) {
            qv::ui::message(QStringLiteral("No se encontró la factura seleccionada"), qv::ui::Icon::Warning);
            return;
        }
        if (uuid.isEmpty()) {
            qv::ui::message(QStringLiteral("No se localizó el folio UUID de la factura seleccionada"),
                            qv::ui::Icon::Warning);
            return;
        }
        // Here the company's provider decides, not one recorded on the invoice. With a different
        // one the row is passed over before anything is shown or stored.
        if (pac_.nomPAC != qv::servicios::kFacturacionModerna) continue;

        // The SAT identifies an invoice by issuer, receiver and total together with the UUID, so
        // these travel with the credentials as name=value entries.
        const QStringList configuracion{
            QStringLiteral("emisorRFC=") + rfcEmisor,          QStringLiteral("receptorRFC=") + rfcReceptor,
            QStringLiteral("total=") + total,                  QStringLiteral("urlCancelado=") + pac_.url.trimmed(),
            QStringLiteral("userPass=") + pac_.userPass.trimmed(), QStringLiteral("userId=") + pac_.userId.trimmed()};
        const QStringList respuesta = qv::servicios::consultaEstatusEnPAC(uuid, configuracion);
        const QString httpCode = ValorDeLista(respuesta, QStringLiteral("http_code"));
        const QString estado = ValorDeLista(respuesta, QStringLiteral("estado"));
        const QString esCancelable = ValorDeLista(respuesta, QStringLiteral("esCancelable"));
        const QString estatusCancelacion = ValorDeLista(respuesta, QStringLiteral("estatusCancelacion"));

        QTextCursor cursor(ui->rdtResultadoSAT->document());
        cursor.movePosition(QTextCursor::End);
        // Each insertText below gets its format explicitly; without that, the bold of the first
        // line would carry over to the lines after it.
        QTextCharFormat normal;
        QTextCharFormat negrita;
        negrita.setFontWeight(QFont::Bold);
        if (bloques > 0) {  // an empty line between two results
            cursor.insertBlock();
            cursor.insertBlock();
        }
        cursor.insertText(QStringLiteral("Factura: ") + factura, negrita);
        for (const QString &linea :
             {QStringLiteral("Cliente: ") + cliente, QStringLiteral("Total: ") + total, QStringLiteral("Fecha: ") + fecha,
              QStringLiteral("UUID: ") + uuid, QStringLiteral("Estado actual del CFDI: ") + estado,
              QStringLiteral("Estado de cancelación del CFDI: ") + esCancelable,
              QStringLiteral("Estado del proceso de cancelación del CFDI: ") + estatusCancelacion}) {
            cursor.insertBlock();
            cursor.insertText(linea, normal);
        }
        // Counts the results written in this run, so the separator is left out before the first
        // one.
        ++bloques;

        // Compared without outer spaces or case: "Vigente" becomes "VIGENTE" and goes on to be
        // stored, while an unknown or empty status stops here and leaves the row's SAT status
        // unchanged.
        const QString estadoSAT = estado.trimmed().toUpper();
        if (estadoSAT != QLatin1String("CANCELADO") && estadoSAT != QLatin1String("VIGENTE") &&
            estadoSAT != QLatin1String("ACTIVO"))
            continue;  // the client's own failure texts are shown, never stored
        // Both ids are passed: the invoice's and that of this particular request, since one
        // invoice may have several. A result of 0 or less is a failure.
        if (func->ModFacturaCancelacionSAT(idFactura, idCancelacion, httpCode, estado, esCancelable,
                                           estatusCancelacion) <= 0) {
            // The row is not abandoned when storing fails: if the SAT says cancelled, the books
            // are still updated below.
            hayError = true;
            errores += func->MensajeError.trimmed().isEmpty()
                           ? QStringLiteral("Error al guardar el resultado de la consulta en el sistema Fac: ") +
                                 factura + QStringLiteral(". ")
                           : func->MensajeError + QStringLiteral(" Fac: ") + factura + QStringLiteral(". ");
        } else {
            g->setCell(colEstatusSAT, r, estado);
        }
        // Only a cancelled invoice goes further. For "Vigente" or "Activo" the work on the row
        // ends once the answer is stored.
        if (estado.toUpper() != QLatin1String("CANCELADO")) continue;
        // The books follow the SAT once, never twice.
        if (g->cell(colEstatusSistema, r).trimmed().compare(QLatin1String("Cancelado"), Qt::CaseInsensitive) == 0)
            continue;
        if (func->CancelarFactura(idFactura) <= 0) {
            // MensajeError is used when it has text, and a general sentence when it is blank.
            // Either way the invoice number is added, because several failures may end up in the
            // same message.
            hayError = true;
            errores += func->MensajeError.trimmed().isEmpty()
                           ? QStringLiteral("Error al cancelar en el sistema la factura: ") + factura +
                                 QStringLiteral(". ")
                           : func->MensajeError + QStringLiteral(" Fac: ") + factura + QStringLiteral(". ");
        } else {
            // Every row of that invoice now shows it cancelled in the books.
            const QString id = QString::number(idFactura);
            // This also protects later turns of the loop. If invoice 40 has two ticked requests,
            // the first cancels it and marks both rows; the second then finds "Cancelado" in its
            // status cell and does not call CancelarFactura again.
            for (int k = 1; k < g->rowCount(); ++k)
                if (g->cell(colIDFactura, k).trimmed() == id) g->setCell(colEstatusSistema, k, QStringLiteral("Cancelado"));
        }
    }
    // Failures are shown together after the last row, so the run is not interrupted by a message
    // for each one.
    if (hayError) qv::ui::message(errores, qv::ui::Icon::Warning);
}

void TfrmConsultaCFDISAT::btnRepFacCanceladasClick() {
    // The report of cancelled invoices, when its window is part of the program.
    qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmRepFacCanceladas"), this,
                                      QStringLiteral("  -  REPORTE DE FACTURAS CANCELADAS"),
                                      {{QStringLiteral("Origen"), QStringLiteral("ConsultaCFDISAT")}});
}

void TfrmConsultaCFDISAT::btnSalirClick() {
    close();
}
