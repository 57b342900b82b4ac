/*
 * Turns period or number filters into a query, shows the resulting invoices in a grid and cancels
 * the ticked ones. btnEjecutarClick checks the input and stores it in members, and LlenarFacturas
 * reads those members to build the query and fill the rows. After that the grid is the working
 * data: brnCancelarSelClick takes ids, UUIDs and statuses back from its cells, not from the
 * database. It also needs the provider settings in pac_, which FormShow loads the first time the
 * window is shown.
 */
#include "sat/TfrmCancelarFacMasivo.h"

#include "cfdi/ClientePAC.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmCancelarFacMasivo.h"

#include <QDate>

TfrmCancelarFacMasivo *frmCancelarFacMasivo = nullptr;

QV_REGISTRA_VENTANA(TfrmCancelarFacMasivo, frmCancelarFacMasivo)

TfrmCancelarFacMasivo::TfrmCancelarFacMasivo(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmCancelarFacMasivo>()) {
    ui->setupUi(this);
    // Closing the window also deletes it, which is why the destructor has to clear the global
    // pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // The radio buttons are wired to clicked, which fires on user action and not on setChecked.
    // Code that sets them itself must call rgpTipoPeriodoClick afterwards, as FormShow does.
    connect(ui->rbtPorMes, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    connect(ui->rbtPorNumero, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    connect(ui->cbxTipoFacturas, &QComboBox::currentIndexChanged, this, [this] { cbxTipoFacturasChange(); });
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmCancelarFacMasivo::btnEjecutarClick);
    connect(ui->brnCancelarSel, &QPushButton::clicked, this, &TfrmCancelarFacMasivo::brnCancelarSelClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmCancelarFacMasivo::btnCancelarClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmCancelarFacMasivo::btnSalirClick);
    connect(ui->chkSelectTodos, &QCheckBox::clicked, this, &TfrmCancelarFacMasivo::chkSelectTodosClick);
    qv::ui::onEnter(ui->edtEjercicio, [this] { ui->edtMesIni->setFocus(); });
    qv::ui::onEnter(ui->edtMesIni, [this] { ui->edtMesFin->setFocus(); });
    qv::ui::onEnter(ui->edtMesFin, [this] { ui->btnEjecutar->setFocus(); });
    qv::ui::onEnter(ui->edtNumIni, [this] { ui->edtNumFin->setFocus(); });
    qv::ui::onEnter(ui->edtNumFin, [this] { ui->btnEjecutar->setFocus(); });
    qv::ui::enterClicks(ui->btnEjecutar);
    // Runs last because it fills widgets that setupUi creates, and because the combo box signal
    // must already be connected when FormCreate changes its index.
    FormCreate();
}

// The comparison leaves the global alone if it already points to another instance of the window.
TfrmCancelarFacMasivo::~TfrmCancelarFacMasivo() {
    if (frmCancelarFacMasivo == this) frmCancelarFacMasivo = nullptr;
}

void TfrmCancelarFacMasivo::FormCreate() {
    const QDate hoy = QDate::currentDate();
    Ejercicio = hoy.year();
    // Both months start as the current one, so the default range is a single month: in May it runs
    // from 5 to 5.
    MesIni = MesFin = hoy.month();
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->edtMesIni->setText(QString::number(MesIni));
    ui->edtMesFin->setText(QString::number(MesFin));
    ui->stxCliente->clear();
    ui->stxCliente->setFrameShape(QFrame::NoFrame);

    qv::ui::Grid *g = ui->grdFacturas;
    // Cells are read back as input when cancelling, so the user must not be able to type over an
    // id, a UUID or a status.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->clearCells();
    g->setColCount(numColumnas);
    // Row 0 holds the titles and row 1 stays blank. Data rows therefore start at 1, and the loops
    // over invoices begin there.
    g->setRowCount(2);
    g->setRow(0, {QString(), QStringLiteral("Serie"), QStringLiteral("Factura No."), QStringLiteral("Fecha"),
                  QStringLiteral("Cliente"), QStringLiteral("RFC"), QStringLiteral("Total"), QStringLiteral("Saldo"),
                  QStringLiteral("Estado Factura"), QStringLiteral("Cancelación SAT"),
                  QStringLiteral("Folio Fiscal (UUID)"), QStringLiteral("PAC"), QStringLiteral("IDFactura")});
    g->setFixedRows(1);
    QFont negrita = g->font();
    negrita.setBold(true);
    for (int c = 0; c < numColumnas; ++c) {
        if (QTableWidgetItem *it = g->item(0, c)) {
            it->setFont(negrita);
            it->setTextAlignment(Qt::AlignCenter);
        }
    }
    // Ten widths for columns 0 to 9, from the tick box to colCancelacionSAT. The UUID and provider
    // columns keep the width they had, and the id column is hidden below.
    const int anchos[] = {25, 60, 85, 75, 155, 75, 90, 90, 75, 75};
    for (int c = 0; c < 10; ++c) g->setColWidth(c, anchos[c]);
    // Hidden but needed: brnCancelarSelClick identifies the invoice in the books by this column.
    g->setColHidden(colIDFactura, true);

    TipoComprobante = QStringLiteral("Factura CFD");
    ui->cbxTipoFacturas->addItems({QStringLiteral("Todas"), QStringLiteral("Canceladas Sistema")});
    // Index -1 leaves no type chosen. The change signal empties TipoFacturas, which LlenarFacturas
    // treats like "Todas": no condition on the status.
    ui->cbxTipoFacturas->setCurrentIndex(-1);
}

void TfrmCancelarFacMasivo::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A window can receive several show events, for instance when it is hidden and shown again.
    // The flag limits FormShow to the first, so later ones do not wipe the filters the user typed.
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void TfrmCancelarFacMasivo::FormShow() {
    CargarDatosPAC();
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->edtMesIni->setText(QString::number(MesIni));
    ui->edtMesFin->setText(QString::number(MesFin));
    ui->edtNumIni->clear();
    ui->edtNumFin->clear();
    ui->rbtPorMes->setChecked(true);
    rgpTipoPeriodoClick();
    ui->rbtGeneral->setChecked(true);
    // isVisible is true only when the parents are visible too, so this test works because FormShow
    // runs from the show event. Called from the constructor it would always pick the number box.
    if (ui->pnlPorMes->isVisible())
        ui->edtEjercicio->setFocus();
    else
        ui->edtNumIni->setFocus();
}

// The settings are those of the current company at the first showing. The cancel run uses this
// copy and does not load them again.
void TfrmCancelarFacMasivo::CargarDatosPAC() {
    pac_ = qv::servicios::cargaDatosPAC(dbmAdministrativo->IDEmpresa);
}

void TfrmCancelarFacMasivo::rgpTipoPeriodoClick() {
    const bool porMes = ui->rbtPorMes->isChecked();
    ui->pnlPorMes->setVisible(porMes);
    ui->pnlPorNumero->setVisible(!porMes);
}

void TfrmCancelarFacMasivo::cbxTipoFacturasChange() {
    TipoFacturas = ui->cbxTipoFacturas->currentIndex() >= 0 ? ui->cbxTipoFacturas->currentText() : QString();
}

void TfrmCancelarFacMasivo::btnEjecutarClick() {
    // Takes the type from the combo box once more, so the query uses what is on screen at this
    // moment.
    cbxTipoFacturasChange();
    if (!ui->rbtPorMes->isChecked()) {
        // The || stops at the first box that cannot be read, and the list on screen stays as it
        // was because LlenarFacturas has not been called.
        if (!qv::servicios::enteroDeEdit(ui->edtNumIni, NumIni) || !qv::servicios::enteroDeEdit(ui->edtNumFin, NumFin))
            return;
        LlenarFacturas(QStringLiteral("Por Num Fac"));
        return;
    }
    if (!qv::servicios::enteroDeEdit(ui->edtEjercicio, Ejercicio) ||
        !qv::servicios::enteroDeEdit(ui->edtMesIni, MesIni) || !qv::servicios::enteroDeEdit(ui->edtMesFin, MesFin))
        return;
    const auto falla = [](const char *texto, QLineEdit *edit) {
        qv::ui::message(QString::fromUtf8(texto), qv::ui::Icon::Warning);
        edit->setFocus();
    };
    // The months belong to a single year, so a range cannot cross into the next one: 11 to 2 is
    // refused by the last check, while 3 to 5 passes. Each refusal puts the cursor in the box to
    // correct.
    if (Ejercicio <= 1900) return falla("Seleccione un ejercicio válido", ui->edtEjercicio);
    if (MesIni < 1 || MesIni > 12) return falla("Seleccione un mes inicial válido", ui->edtMesIni);
    if (MesFin < 1 || MesFin > 12) return falla("Seleccione un mes final válido", ui->edtMesFin);
    if (MesFin < MesIni) return falla("El mes final debe ser mayor o igual al inicial", ui->edtMesFin);
    LlenarFacturas(QStringLiteral("Por Mes"));
}

// Leaves one blank row under the titles when there is nothing to list. Its tick box is removed so
// that the row does not count as selected in brnCancelarSelClick.
void TfrmCancelarFacMasivo::dejaFilaVacia() {
    qv::ui::Grid *g = ui->grdFacturas;
    g->setRowCount(2);
    for (int c = 0; c < numColumnas; ++c) g->setCell(c, 1, QString());
    g->removeCheckBox(colSel, 1);
}

void TfrmCancelarFacMasivo::LlenarFacturas(const QString &modo) {
    qv::ui::Grid *g = ui->grdFacturas;
    // Drops the old rows and keeps the titles; addRow then appends below them.
    g->setRowCount(1);
    // The list offers every customer invoice of the range, so that invoices
    // still active can be cancelled at the SAT and then in the books;
    // "Canceladas Sistema" narrows it to those already cancelled in the books.
    QString sql = QStringLiteral(
        "SELECT idfactura, fechafactura, serie, numfactura, idcliente, numcliente, nomcliente, rfccliente, "
        "totalpagar, saldoapagar, uuid, estadofactura, cancelacionsat, nompac FROM vista_facturas_datos_principales "
        "WHERE tipofactura = 'Cliente' AND idempresa = :e AND idsucursal = :s");
    // Any mode other than "Por Mes", ignoring case and outer spaces, selects by invoice number.
    // Both ends of BETWEEN are included, so 10 to 12 lists 10, 11 and 12 of every series.
    const bool porMes = modo.trimmed().toUpper() == QLatin1String("POR MES");
    if (porMes)
        sql += QStringLiteral(" AND ejercicio = :ej AND mes BETWEEN :m1 AND :m2");
    else
        sql += QStringLiteral(" AND numfactura BETWEEN :n1 AND :n2");
    if (TipoFacturas.trimmed().toUpper() == QLatin1String("CANCELADAS SISTEMA"))
        sql += QStringLiteral(" AND estadofactura = 'Cancelado'");
    const bool individual = ui->rbtIndividual->isChecked();
    if (individual) sql += QStringLiteral(" AND idcliente = :c");
    sql += QStringLiteral(" ORDER BY eselectronica, serie, numfactura");

    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    // Binds follow the same conditions that added the placeholders above. A new filter has to be
    // changed in both places, or a placeholder and its value no longer match.
    if (porMes) {
        q.bind(QStringLiteral("ej"), Ejercicio);
        q.bind(QStringLiteral("m1"), MesIni);
        q.bind(QStringLiteral("m2"), MesFin);
    } else {
        q.bind(QStringLiteral("n1"), NumIni);
        q.bind(QStringLiteral("n2"), NumFin);
    }
    if (individual) q.bind(QStringLiteral("c"), IDCliente);
    q.open();
    for (; !q.eof(); q.next()) {
        const int r = g->addRow();
        g->addCheckBox(colSel, r, false);
        // The values go in from colSerie onwards, leaving column 0 to the tick box. Their order
        // must follow the Columna enum, because the cancel code looks cells up by those names.
        g->setRow(r,
                  {q.field(QStringLiteral("serie")).asString(),
                   q.field(QStringLiteral("numfactura")).asString(),
                   q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                   q.field(QStringLiteral("nomcliente")).asString(),
                   q.field(QStringLiteral("rfccliente")).asString(),
                   qv::servicios::formatoImporte(q.field(QStringLiteral("totalpagar")).asCurrency()),
                   qv::servicios::formatoImporte(q.field(QStringLiteral("saldoapagar")).asCurrency()),
                   q.field(QStringLiteral("estadofactura")).asString(),
                   q.field(QStringLiteral("cancelacionsat")).asBoolean() ? QStringLiteral("SI") : QStringLiteral("NO"),
                   q.field(QStringLiteral("uuid")).asString(),
                   q.field(QStringLiteral("nompac")).asString(),
                   q.field(QStringLiteral("idfactura")).asString()},
                  colSerie);
    }
    // A count of 1 means only the titles are there, so the query returned nothing.
    if (g->rowCount() == 1) dejaFilaVacia();
}

void TfrmCancelarFacMasivo::chkSelectTodosClick() {
    qv::ui::Grid *g = ui->grdFacturas;
    const bool todos = ui->chkSelectTodos->isChecked();
    // Starts at 1 to skip the titles, and gives each row below them the state of the top box.
    for (int r = 1; r < g->rowCount(); ++r) g->addCheckBox(colSel, r, todos);
}

// Only empties the list on screen; no invoice is cancelled here.
void TfrmCancelarFacMasivo::btnCancelarClick() {
    ui->grdFacturas->setRowCount(1);
    dejaFilaVacia();
}

void TfrmCancelarFacMasivo::btnSalirClick() {
    close();
}

void TfrmCancelarFacMasivo::brnCancelarSelClick() {
    using qv::ui::Answer;
    // "No" and "Cancel" have the same effect: nothing is touched.
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se cancelará(n) la(s) factura(s) seleccionada(s) ¿Desea continuar?")) !=
        Answer::Yes)
        return;
    qv::ui::Grid *g = ui->grdFacturas;
    const auto marcada = [g](int r) { return g->hasCheckBox(colSel, r) && g->isChecked(colSel, r); };
    // toInt gives 0 for blank or non-numeric text, so a row without an invoice reads as id 0.
    const auto entero = [g](int c, int r) { return g->cell(c, r).trimmed().toInt(); };

    QString rechazo;
    // A first pass over all ticked rows, made before any request goes out. One row without a valid
    // id stops the whole run, so no invoice is cancelled while another in the selection is
    // unusable.
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!marcada(r) || entero(colIDFactura, r) > 0) continue;
        if (rechazo.isEmpty()) rechazo = QStringLiteral("No se puede(n) cancelar la(s) factura(s): ");
        rechazo += g->cell(colNumero, r) + QStringLiteral("; ");
    }
    if (!rechazo.isEmpty()) {
        qv::ui::message(rechazo, qv::ui::Icon::Warning);
        return;
    }

    QString resumen;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!marcada(r)) continue;
        const QString factura = g->cell(colSerie, r).trimmed() + g->cell(colNumero, r).trimmed();
        const QString estado = g->cell(colEstado, r).trimmed();
        const QString uuid = g->cell(colUUID, r).trimmed();
        const QString nomPAC = g->cell(colPAC, r).trimmed();
        const int idFactura = entero(colIDFactura, r);

        QString mensajePAC;
        bool canceladaSAT = false;
        // The provider is the one recorded on the invoice itself, while the credentials come from
        // the company's settings. Without a UUID or with another provider no request is made, and
        // canceladaSAT stays false with an empty message.
        if (!uuid.isEmpty() && nomPAC == qv::servicios::kFacturacionModerna) {
            const QStringList configuracion{QStringLiteral("emisorRFC=") + pac_.rfcEmpresa.trimmed(),
                                            QStringLiteral("userPass=") + pac_.userPass.trimmed(),
                                            QStringLiteral("userId=") + pac_.userId.trimmed(),
                                            QStringLiteral("urlCancelado=") + pac_.url.trimmed()};
            mensajePAC = ValorDeLista(qv::servicios::cancelaEnPAC(uuid, configuracion), QStringLiteral("message"))
                             .trimmed();
            // Success is recognised by the text of the answer, with or without the final period
            // and in any case: "CFDI cancelado." counts. Any other wording is taken as not
            // cancelled.
            const QString m = mensajePAC.toUpper();
            canceladaSAT = m == QLatin1String("CFDI CANCELADO.") || m == QLatin1String("CFDI CANCELADO");
        }
        if (!canceladaSAT)
            resumen += QStringLiteral(" %1 no se canceló en SAT. (%2) ").arg(factura, mensajePAC);

        // The books follow the SAT: an invoice the SAT did not cancel is
        // cancelled here only when the user says so, and one already
        // cancelled in the books is never cancelled again.
        bool canceladaSistema = true;
        QString mensajeSistema;
        if (idFactura <= 0) {
            canceladaSistema = false;
        } else if (estado.toUpper() != QLatin1String("CANCELADO") && estado.toUpper() != QLatin1String("CANCELADA")) {
            // A cancellation at the SAT is carried into the books without asking. Otherwise the
            // user decides invoice by invoice, and answering "Cancel" skips only this one, not the
            // rest of the run.
            bool aplicar = canceladaSAT;
            if (!aplicar)
                aplicar = qv::ui::confirmYesNoCancel(QStringLiteral(
                              "No se canceló en el SAT la factura, ¿Desea cancelarla en el sistema de todos modos?")) ==
                          Answer::Yes;
            if (aplicar) {
                if (func->CancelarFactura(idFactura) <= 0) {
                    canceladaSistema = false;
                    mensajeSistema = func->MensajeError;
                } else {
                    // Keeps the grid in step with the books, so a second run over the same list
                    // finds the status and does not call CancelarFactura again.
                    g->setCell(colEstado, r, QStringLiteral("Cancelado"));
                }
            } else {
                canceladaSistema = false;
            }
        }
        if (!canceladaSistema)
            resumen += QStringLiteral(" %1 no se canceló en SISTEMA. (%2) ").arg(factura, mensajeSistema);
    }
    // An empty summary means neither step noted a failure. An invoice cancelled only in the books
    // still leaves its SAT line here, so the user sees the warning and not the success text.
    if (!resumen.trimmed().isEmpty())
        qv::ui::message(resumen, qv::ui::Icon::Warning);
    else
        qv::ui::message(QStringLiteral("Se aplicó la cancelación correctamente"), qv::ui::Icon::Information);
}
