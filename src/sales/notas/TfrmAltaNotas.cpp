/*
 * Runs the window that captures credit and charge notes of customers or suppliers, lists those of
 * a month and deletes the marked ones. The constructor connects the boxes to their handlers and
 * prepares what does not depend on the kind of note. When the window is shown, FormShow turns
 * TipoNota and TipoPersona into Modo, which decides the titles, accounts, policy type and person
 * lists, so both must be set before then. Year and month are shared by the capture and the list:
 * their exit handlers keep Ejercicio and Mes, which CargarNotas passes to the model.
 */
#include "sales/notas/TfrmAltaNotas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatosFactura.h"
#include "parties/AbreClientes.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaNotas.h"

#include <QHeaderView>
#include <QShowEvent>

TfrmAltaNotas *frmAltaNotas = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaNotas, frmAltaNotas, QV_MODO(TipoNota), QV_MODO(TipoPersona), QV_MODO(TipoProveedor),
                    QV_MODO(TipoProducto), QV_MODO(TipoMoneda))

using namespace qv::sales;
using namespace qv::documents;

TfrmAltaNotas::TfrmAltaNotas(QWidget *parent) : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaNotas>()) {
    ui->setupUi(this);
    // close() therefore destroys the window, and pointers to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    qv::ui::anchoDeImportes(this);
    auto *u = ui.get();
    modelo_ = new ModeloNotas(this);
    u->grdNotas->setModel(modelo_);
    preparaRejillas();

    // Wraps handlers that work with amounts in the numeric capture. Where the next step depends on
    // the outcome, the code calls capturaNumerica directly and tests its result, as Enter in
    // edtTotal does before moving to the concept.
    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    // QComboBox emits activated only for a choice of the user, not for setCurrentIndex. Code that
    // selects an item itself has to call the handler too, as FormShow does.
    connect(u->cbxTipoProveedor, &QComboBox::activated, this, [this] { cbxTipoProveedorChange(); });
    qv::ui::onEnter(u->cbxTipoProveedor, [this] { ui->edtEjercicio->setFocus(); });
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    // Enter loads the month's notes; leaving the box in another way only takes the month.
    qv::ui::onEnter(u->edtMes, [this] {
        CargarNotas();
        ui->edtNumNota->setFocus();
    });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { edtMesExit(); });
    // The exit handler runs first so that the test sees the number just typed. Without a number
    // above zero the focus is not sent on; the day box does the same with FechaNota.
    qv::ui::onEnter(u->edtNumNota, [this] {
        edtNumNotaExit();
        if (NumNota > 0) ui->edtDia->setFocus();
    });
    connect(u->edtNumNota, &QLineEdit::editingFinished, this, [this] { edtNumNotaExit(); });
    qv::ui::onEnter(u->edtDia, [this] {
        edtDiaExit();
        if (FechaNota.isValid()) ui->cbxNumCliente->setFocus();
    });
    connect(u->edtDia, &QLineEdit::editingFinished, this, [this] { edtDiaExit(); });
    connect(u->cbxNumCliente, &QComboBox::activated, this, [this] { cbxNumClienteChange(); });
    connect(u->cbxNomCliente, &QComboBox::activated, this, [this] { cbxNomClienteChange(); });
    qv::ui::onEnter(u->cbxNumCliente, [this] {
        (Persona.elegida() ? static_cast<QWidget *>(ui->cbxTieneIVA) : ui->cbxNomCliente)->setFocus();
    });
    qv::ui::onEnter(u->cbxNomCliente, [this] {
        if (Persona.elegida()) ui->cbxTieneIVA->setFocus();
    });
    connect(u->cbxTieneIVA, &QComboBox::activated, this, cn([this] {
                ui->cbxPorcIVA->setEnabled(ui->cbxTieneIVA->currentText() != QLatin1String("No"));
                CalcularImportes();
            }));
    // A combo box and a line edit have no common type for the conditional, hence the cast to
    // QWidget.
    qv::ui::onEnter(u->cbxTieneIVA, [this] {
        (ui->cbxPorcIVA->isEnabled() ? static_cast<QWidget *>(ui->cbxPorcIVA) : ui->edtTotal)->setFocus();
    });
    connect(u->cbxPorcIVA, &QComboBox::activated, this, cn([this] { CalcularImportes(); }));
    qv::ui::onEnter(u->cbxPorcIVA, [this] { ui->edtTotal->setFocus(); });
    qv::ui::onEnter(u->edtSubtotal, [this] { ui->edtIVA->setFocus(); });
    connect(u->edtSubtotal, &QLineEdit::editingFinished, this, cn([this] { edtSubtotalExit(); }));
    qv::ui::onEnter(u->edtIVA, [this] { ui->edtTotal->setFocus(); });
    qv::ui::onEnter(u->edtTotal, [this] {
        if (qv::ui::capturaNumerica(this, [this] { edtTotalExit(); })) ui->cbxConcepto->setFocus();
    });
    connect(u->edtTotal, &QLineEdit::editingFinished, this, cn([this] { edtTotalExit(); }));
    connect(u->cbxConcepto, &QComboBox::activated, this, cn([this] { cbxConceptoChange(); }));
    // The amounts must compute before the focus enters the invoice grid, where it lands on the
    // concept of the last row.
    qv::ui::onEnter(u->cbxConcepto, [this] {
        if (!qv::ui::capturaNumerica(this, [this] { CalcularImportes(); })) return;
        qv::ui::Grid *g = ui->grdFacturas;
        g->setFocus();
        g->setCurrentCell(g->rowCount() - 1, gConcepto);
    });
    connect(u->btnEliminarFac, &QPushButton::clicked, this, cn([this] { btnEliminarFacClick(); }));
    connect(u->btnGuardar, &QPushButton::clicked, this, cn([this] { btnGuardarClick(); }));
    qv::ui::enterClicks(u->btnGuardar);
    connect(u->btnEliminarSel, &QPushButton::clicked, this, [this] { btnEliminarSelClick(); });
    connect(u->btnAltaCliente, &QPushButton::clicked, this, [this] { btnAltaClienteClick(); });
    connect(u->btnSalida, &QPushButton::clicked, this, [this] { close(); });
    qv::ui::enterClicks(u->btnSalida);
    FormCreate();
}

TfrmAltaNotas::~TfrmAltaNotas() {
    // A field that loses the focus while the window goes must not run its
    // handler on a form already destroyed.
    for (QObject *o : findChildren<QObject *>()) QObject::disconnect(o, nullptr, this, nullptr);
    // The pointer may already name another window, so it is cleared only when it names this one.
    if (frmAltaNotas == this) frmAltaNotas = nullptr;
}

// Runs once, from the constructor, when the kind of note is not yet known. What depends on Modo
// belongs in FormShow.
void TfrmAltaNotas::FormCreate() {
    auto *u = ui.get();
    u->edtEjercicio->clear();
    u->edtMes->clear();
    u->edtNomMes->clear();
    QTableView *t = u->grdNotas;
    t->verticalHeader()->hide();
    t->horizontalHeader()->setMinimumHeight(38);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // There are ten widths, so the loop needs ColIDNota to be no greater than 10. A visible column
    // added before it needs its width here.
    const int anchos[] = {25, 80, 70, 160, 100, 150, 80, 55, 80, 85};
    for (int c = 0; c < ModeloNotas::ColIDNota; ++c) t->setColumnWidth(c, anchos[c]);
    t->setColumnHidden(ModeloNotas::ColIDNota, true);
    IDCuentaIVARecuperado = func->IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO"));
    IDCuentaIVAPorRecuperar = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR"));
    IDCuentaIVAPorCobrar = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR"));
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    // Filling the list must not fire signals as if a supplier type had been chosen.
    const QSignalBlocker b(u->cbxTipoProveedor);
    u->cbxTipoProveedor->clear();
    u->cbxTipoProveedor->addItems(
        {QStringLiteral("[Seleccione]"), QStringLiteral("Bienes"), QStringLiteral("Servicios")});
}

void TfrmAltaNotas::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Running FormShow for them would clear a capture in progress.
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaNotas::FormShow() {
    auto *u = ui.get();
    // Modo comes first because nearly everything below reads it. Missing settings are reported
    // with a message, but the window still opens.
    Modo = ModoNota::de(TipoNota, TipoPersona);
    u->lblTitulo->setText(Modo.titulo);
    if (TipoNota.trimmed().isEmpty())
        qv::ui::message(QStringLiteral("No está seleccionado el tipo de nota, consulte a su Administrador"));
    if (TipoPersona.trimmed().isEmpty())
        qv::ui::message(
            QStringLiteral("Debe estar seleccionado si el tipo de nota es de Cliente o Proveedor, "
                           "consulte a su Administrador"));
    IDCtaMayorConcepto = 0;
    // Must be found before the rate box is filled below, which lists the rates of this account.
    IDCuentaIVA = func->IDCuentaPorNomFijo(Modo.cuentaIVA);
    u->grdFacturas->setCell(gAplicado, 0, Modo.columnaAplicado);
    IDTipoPoliza = func->IDTipoPolizaPorTipo(Modo.tipoPoliza);
    if (IDTipoPoliza <= 0) qv::ui::message(QStringLiteral("No está seleccionado el tipo de póliza"));
    if (IDCuentaIVA <= 0)
        qv::ui::message(QStringLiteral("No se encontró la cuenta de mayor del iva, consulte a su Administrador"));
    u->lblNomCliente->setText(Modo.persona);
    u->btnAltaCliente->setText(Modo.botonAlta);
    u->lblTipoProveedor->setVisible(!Modo.cliente);
    u->cbxTipoProveedor->setVisible(!Modo.cliente);
    if (Modo.cliente) {
        qv::ui::Lista num(u->cbxNumCliente), nom(u->cbxNomCliente);
        // One call fills the visible names and numbers together with the lists of RFC, IDs and
        // currency that accompany them.
        func->LlenaClientes(QStringLiteral("Cliente"), nom, num, cbxRFCCliente, cbxIDCliente, cbxIDCtaCte, cbxMoneda,
                            cbxIDAntProv, cbxIDCtaFlucProv, cbxIDCtaProvDlls);
    } else {
        // The handler is called by hand to set TipoProveedor from "Bienes", which the second load
        // below needs. That load passes the pesos ID where the handler passes 0, and its result is
        // the list the window opens with.
        u->cbxTipoProveedor->setCurrentIndex(u->cbxTipoProveedor->findText(QStringLiteral("Bienes")));
        cbxTipoProveedorChange();
        u->cbxTipoProveedor->setFocus();
        qv::ui::Lista num(u->cbxNumCliente), nom(u->cbxNomCliente);
        func->LlenaProveedores(nom, num, cbxRFCCliente, cbxIDCliente, cbxIDCtaCte, cbxMoneda, cbxTipoProv, cbxIDAntProv,
                               cbxIDCtaFlucProv, cbxIDCtaProvDlls, cbxRegimen, TipoProveedor, IDMonedaPesos);
    }
    u->cbxNomCliente->setCurrentIndex(0);
    // Selecting index 0 in code does not emit activated, so the handler is called directly.
    cbxNomClienteChange();
    {
        // The blockers last only for this block, so refilling both boxes triggers no handler and
        // later choices by the user work normally.
        const QSignalBlocker b1(u->cbxTieneIVA), b2(u->cbxPorcIVA);
        u->cbxTieneIVA->clear();
        u->cbxTieneIVA->addItems({QStringLiteral("Sí"), QStringLiteral("No")});
        qv::ui::Lista tasas(u->cbxPorcIVA);
        func->LlenaNomCuentaFijo(IDCuentaIVA, tasas);
    }
    {
        const QSignalBlocker b(u->cbxConcepto);
        qv::ui::Lista conceptos(u->cbxConcepto);
        func->LlenaCuentasMayor(conceptos, cbxIDCtaMayor, Modo.filtro);
    }
    LimpiarCaptura();
    u->edtEjercicio->setFocus();
}

// Called from the constructor after setupUi. It leaves the invoice grid with its title row and one
// empty row ready for capture.
void TfrmAltaNotas::preparaRejillas() {
    qv::ui::Grid *g = ui->grdFacturas;
    escribiendo_ = true;
    g->setColCount(gColumnas);
    g->setRowCount(1);
    g->setFixedRows(1);
    // The titles follow the order of the column constants, so a new column must be added at the
    // same place in both. FormShow later replaces the title of gAplicado with the one of the mode.
    g->setRow(0, {QString(), QStringLiteral("Concepto"), QStringLiteral("Factura No."), QStringLiteral("Fecha"),
                  QStringLiteral("Total Fac."), QStringLiteral("Saldo Fac."), QStringLiteral("Crédito"),
                  QStringLiteral("IDFactura"), QStringLiteral("Subtotal"), QStringLiteral("IVA"),
                  QStringLiteral("Total"), QStringLiteral("PorcIVA"), QStringLiteral("IDCuentaContable"),
                  QStringLiteral("IDMoneda"), QStringLiteral("Tipo Cambio"), QStringLiteral("Tipo Moneda")});
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setRowHeight(0, 25);
    // Seven widths serve columns 0 to 6, so gAplicado must not exceed 6.
    const int anchos[] = {21, 200, 100, 90, 90, 90, 90};
    for (int c = 0; c <= gAplicado; ++c) g->setColWidth(c, anchos[c]);
    // From gIDFactura on, the columns hold working data of each row that the user does not see.
    for (int c = gIDFactura; c < gColumnas; ++c) g->setColHidden(c, true);
    // Lowered before filaVacia, which raises and lowers the flag on its own.
    escribiendo_ = false;
    preparaEditores();
    filaVacia();
}

// Appends a blank row at the end. It always leaves escribiendo_ false, so a caller that had raised
// the flag must raise it again after the call.
void TfrmAltaNotas::filaVacia() {
    qv::ui::Grid *g = ui->grdFacturas;
    escribiendo_ = true;
    const int r = g->addRow();
    for (int c = gConcepto; c < gColumnas; ++c) g->setCell(c, r, QString());
    g->addCheckBox(gMarca, r, false);
    // The flags come after the cells are written, because they belong to the items; a cell without
    // an item is skipped. Only the concept, the invoice and the applied amount can be typed, and
    // the rest are closed to editing.
    for (int c = gConcepto; c < gColumnas; ++c) {
        QTableWidgetItem *i = g->item(r, c);
        const bool editable = c == gConcepto || c == gFactura || c == gAplicado;
        if (i) i->setFlags(editable ? (i->flags() | Qt::ItemIsEditable) : (i->flags() & ~Qt::ItemIsEditable));
    }
    escribiendo_ = false;
}

// --- The period and the list ------------------------------------------------------

void TfrmAltaNotas::cbxTipoProveedorChange() {
    const QString t = ui->cbxTipoProveedor->currentText().trimmed();
    // The "[Seleccione]" entry is no type: it becomes an empty string, and that is what the
    // supplier query receives.
    TipoProveedor = t == QLatin1String("[Seleccione]") ? QString() : t;
    qv::ui::Lista num(ui->cbxNumCliente), nom(ui->cbxNomCliente);
    func->LlenaProveedores(nom, num, cbxRFCCliente, cbxIDCliente, cbxIDCtaCte, cbxMoneda, cbxTipoProv, cbxIDAntProv,
                           cbxIDCtaFlucProv, cbxIDCtaProvDlls, cbxRegimen, TipoProveedor, 0);
}

// Handles Enter in the year box. The focus moves to the month only for a whole number that
// ValidaEjercicio accepts; otherwise the user stays on the year.
void TfrmAltaNotas::edtEjercicioKeyPress() {
    int ejercicio = 0;
    if (!qv::ui::enteroDe(ui->edtEjercicio, ejercicio)) return;
    if (!func->ValidaEjercicio(ejercicio)) {
        qv::ui::message(func->MensajeError);
        return;
    }
    edtEjercicioExit();
    ui->edtMes->setFocus();
}

void TfrmAltaNotas::edtEjercicioExit() {
    int ejercicio = 0;
    // Text that is not a whole number leaves the previous year and rate as they were.
    if (!qv::ui::enteroDe(ui->edtEjercicio, ejercicio)) return;
    Ejercicio = ejercicio;
    PorcIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), Ejercicio);
    // Taking the year puts the IVA choice back to "Sí" and the rate to that of the year, replacing
    // what was selected. This also happens through CargarNotas, so it has to precede the capture
    // of the IVA. The signals are blocked, so no amounts are recomputed from here.
    const QSignalBlocker b1(ui->cbxTieneIVA), b2(ui->cbxPorcIVA);
    ui->cbxTieneIVA->setCurrentIndex(0);
    ui->cbxPorcIVA->setEnabled(true);
    // The rate is searched by its text, so plano must write it as the list does. Without a match
    // findText gives -1 and no rate is selected.
    ui->cbxPorcIVA->setCurrentIndex(ui->cbxPorcIVA->findText(plano(PorcIVAAnual)));
    recomponeFecha();
}

void TfrmAltaNotas::edtMesExit() {
    int mes = 0;
    if (!qv::ui::enteroDe(ui->edtMes, mes)) return;
    Mes = mes;
    // NombreMes is asked only for 1 to 12; with 13, for example, the name box is left blank.
    ui->edtNomMes->setText(mes >= 1 && mes <= 12 ? func->NombreMes(mes) : QString());
    recomponeFecha();
}

void TfrmAltaNotas::CargarNotas() {
    // Both exit handlers run first so that Ejercicio and Mes match the boxes, even if Enter
    // arrives before the focus has left them.
    edtEjercicioExit();
    edtMesExit();
    modelo_->llena(func->Conexion(), dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, Ejercicio, Mes,
                   Modo.credito ? QStringLiteral("Crédito") : QStringLiteral("Cargo"), Modo.persona);
    ui->edtTotales->setText(qv::conMascara(modelo_->totalNotas()));
}

void TfrmAltaNotas::btnEliminarSelClick() {
    // The ledger refuses a note of a closed month as it refuses its save.
    const QString avisos = modelo_->eliminaMarcadas([](const FilaNota &f, QString &error) {
        // The month checked is that of the note's own date, not the one typed in the boxes.
        // Returning false with the reason in error reports the note as not deleted.
        if (!func->ValidaPeriodoAbierto(f.fecha.year(), f.fecha.month())) {
            error = func->MensajeError.trimmed();
            return false;
        }
        if (func->EliminarNota(f.idNota) > 0) return true;
        error = func->MensajeError.trimmed();
        return false;
    });
    if (!avisos.isEmpty()) qv::ui::message(avisos);
    // The total is refreshed even after a warning, since other marked notes may have been deleted.
    ui->edtTotales->setText(qv::conMascara(modelo_->totalNotas()));
}

void TfrmAltaNotas::btnAltaClienteClick() {
    if (Modo.cliente) {
        qv::parties::abreAltaClientes(this, QStringLiteral("Notas-Clientes-Express"), IDMonedaPesos);
        return;
    }
    // The supplier window is opened by its class name and gets its starting values as name and
    // value pairs. The currency's name is looked up from the same ID that is passed, so the two
    // agree.
    qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmAltaProveedores"),
                                             {{QStringLiteral("Origen"), QStringLiteral("Notas-Proveedores-Express")},
                                              {QStringLiteral("TipoProveedor"), TipoProveedor},
                                              {QStringLiteral("TipoMoneda"), func->TipoMonedaPorID(IDMonedaPesos)},
                                              {QStringLiteral("IDMoneda"), IDMonedaPesos}});
}
