/*
 * Runs the window where a month's supplier charge notes are captured, listed and deleted. A valid
 * year and month must come first: edtMesExit sets Ejercicio and Mes and loads the month's grid.
 * The note's amounts and its concept lines then meet in CalcularSaldo, which keeps what is left to
 * distribute. Saving gathers the edits and the grid into a NotaCargo, which has to pass
 * revisaNotaCargo before guardaNotaCargo gets it. The flag escribiendo_ tells the code's own
 * writes to the concept grid from the operator's, and SubtotalTecleado decides whether the total
 * gives the parts or the parts give the total.
 */
#include "purchases/notas/TfrmAltaNotaCargo.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/money/AmountText.h"
#include "platform/ui/AlSalir.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditoresLista.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaNotaCargo.h"

#include <QCloseEvent>

using qv::Currency;

TfrmAltaNotaCargo *frmAltaNotaCargo = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaNotaCargo, frmAltaNotaCargo, QV_MODO(TipoNota), QV_MODO(TipoProducto), QV_MODO(TipoPersona))

namespace {

// The concept grid.
enum ColConceptoCargo { ccConcepto = 1, ccCargo, ccIDCuenta, ccSubtotal, ccIVA, ccTotal, ccPorcIVA, ccColumnas = 11 };
// The month's notes.
enum ColNotaCargo {
    // Column 0 holds the check box, so the names start at 1. CargarNotas writes a whole row in
    // this order from ncNumero on, and PreparaRejillas writes the headings by position, so a
    // column moved here has to move in both.
    ncNumero = 1,
    ncFecha,
    ncProveedor,
    ncFacturas,
    ncConcepto,
    ncPorcIVA,
    ncSubtotal,
    ncIVA,
    ncTotal,
    // Hidden column with the id that btnEliminarSelClick hands to eliminaNotaCargo. On the blank
    // row of an empty month it reads as 0.
    ncIDFactura,
    ncColumnas
};

const QColor kNotaCargoGuardada(216, 228, 248);

// Text that is not a whole number gives 0, which the callers take as "no account".
int enteroDeListaCargo(const qv::ui::Lista &l, int i) {
    bool ok = false;
    const int n = l.item(i).trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

TfrmAltaNotaCargo::TfrmAltaNotaCargo(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaNotaCargo>()) {
    // The widgets must exist before anything below: PreparaRejillas and the connections all reach
    // them through ui.
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    ui->cbxTipoProveedor->addItems(
        {QStringLiteral("[Seleccione]"), QStringLiteral("Bienes"), QStringLiteral("Servicios")});
    // Read here because cbxTipoProveedorChange, first run from FormShow, filters the suppliers by
    // this currency.
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    PreparaRejillas();
    // Wraps the handlers that read typed amounts, so that they all run under conCapturaNumerica.
    // Handlers that just move the focus or change a selection are connected without it.
    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    // QComboBox::activated fires on the operator's choice and not on setCurrentIndex, so code that
    // selects an item must call the handler itself, as FormShow does.
    connect(ui->cbxTipoProveedor, &QComboBox::activated, this, [this] { cbxTipoProveedorChange(); });
    qv::ui::onEnter(ui->edtEjercicio, [this] { ui->edtMes->setFocus(); });
    // Mes is above 0 after edtMesExit when the period was accepted; with month 13, for example, it
    // is 0 and the focus stays where it is.
    qv::ui::onEnter(ui->edtMes, [this] {
        edtMesExit();
        if (Mes > 0) ui->edtNumNota->setFocus();
    });
    qv::ui::onEnter(ui->edtNumNota, [this] { ui->edtDia->setFocus(); });
    qv::ui::onEnter(ui->edtDia, [this] { ui->cbxNumProveedor->setFocus(); });
    connect(ui->cbxNumProveedor, &QComboBox::activated, this, [this] { cbxProveedorChange(true); });
    connect(ui->cbxNomProveedor, &QComboBox::activated, this, [this] { cbxProveedorChange(false); });
    qv::ui::onEnter(ui->cbxNumProveedor, [this] {
        (ui->cbxNumProveedor->currentIndex() > 0 ? static_cast<QWidget *>(ui->cbxTieneIVA) : ui->cbxNomProveedor)
            ->setFocus();
    });
    qv::ui::onEnter(ui->cbxNomProveedor, [this] {
        if (ui->cbxNomProveedor->currentIndex() > 0) ui->cbxTieneIVA->setFocus();
    });
    // "¿Tiene IVA?" or the rate changed after the lines: the note and every
    // line are split again.
    connect(ui->cbxTieneIVA, &QComboBox::activated, this, cn([this] {
                ui->cbxPorcIVA->setEnabled(ui->cbxTieneIVA->currentText() != QLatin1String("No"));
                CalcularImportes();
            }));
    connect(ui->cbxPorcIVA, &QComboBox::activated, this, cn([this] { CalcularImportes(); }));
    qv::ui::onEnter(ui->cbxTieneIVA, [this] {
        (ui->cbxPorcIVA->isVisible() && ui->cbxPorcIVA->isEnabled() ? static_cast<QWidget *>(ui->cbxPorcIVA)
                                                                    : ui->edtTotal)
            ->setFocus();
    });
    qv::ui::onEnter(ui->cbxPorcIVA, [this] { ui->edtTotal->setFocus(); });
    qv::ui::onEnter(ui->edtSubtotal, [this] { ui->edtIVA->setFocus(); });
    qv::ui::onEnter(ui->edtIVA, [this] { ui->edtTotal->setFocus(); });
    // A typed subtotal (and IVA) gives the total from then on.
    connect(ui->edtSubtotal, &QLineEdit::editingFinished, this, cn([this] { edtSubtotalExit(); }));
    // An IVA typed by hand changes the total when a subtotal was typed too. Without one, the next
    // split of the total writes over it.
    connect(ui->edtIVA, &QLineEdit::editingFinished, this, cn([this] {
                if (!ui->edtIVA->isModified()) return;
                ui->edtIVA->setModified(false);
                if (SubtotalTecleado) CalcularImportes();
            }));
    connect(ui->edtTotal, &QLineEdit::editingFinished, this, cn([this] { CalcularImportes(); }));
    // The focus moves on to the concept when capturaNumerica gives true, so a calculation that did
    // not go through leaves the operator in the total.
    qv::ui::onEnter(ui->edtTotal, [this] {
        if (qv::ui::capturaNumerica(this, [this] { CalcularImportes(); })) ui->cbxConcepto->setFocus();
    });
    connect(ui->cbxConcepto, &QComboBox::activated, this, [this] { cbxConceptoChange(); });
    qv::ui::onEnter(ui->cbxConcepto, [this] {
        cbxConceptoChange();
        ui->grdFacturas->setFocus();
        ui->grdFacturas->setCurrentCell(1, ccConcepto);
    });
    connect(ui->btnEliminarFac, &QPushButton::clicked, this, cn([this] { btnEliminarFacClick(); }));
    connect(ui->btnGuardar, &QPushButton::clicked, this, cn([this] { btnGuardarClick(); }));
    qv::ui::onEnter(ui->btnGuardar, cn([this] { btnGuardarClick(); }));
    connect(ui->btnEliminarSel, &QPushButton::clicked, this, [this] { btnEliminarSelClick(); });
    connect(ui->btnAltaProveedor, &QPushButton::clicked, this, [this] {
        qv::shell::VentanasRegistro::abreDialogo(
            this, QStringLiteral("TfrmAltaProveedores"),
            {{QStringLiteral("Origen"), QStringLiteral("Notas-Proveedores-Express")},
             {QStringLiteral("TipoProveedor"), TipoProducto},
             {QStringLiteral("TipoMoneda"), QStringLiteral("Pesos")},
             {QStringLiteral("IDMoneda"), IDMonedaPesos}});
    });
    connect(ui->btnSalida, &QPushButton::clicked, this, [this] { close(); });
}

// The global pointer is cleared if it still points at this window; a newer window that has taken
// it over keeps it.
TfrmAltaNotaCargo::~TfrmAltaNotaCargo() {
    // The field with the focus reports losing it as the window hides in the
    // QWidget destructor (an edited cell commits then too): none of this
    // window's handlers may run on it half destroyed.
    for (QObject *o : findChildren<QObject *>()) QObject::disconnect(o, nullptr, this, nullptr);
    qv::ui::quitaSalidas(this);
    if (frmAltaNotaCargo == this) frmAltaNotaCargo = nullptr;
}

// A window can be shown several times, but FormShow runs on the first one alone; running it again
// would wipe a half-typed note through LimpiarCaptura.
void TfrmAltaNotaCargo::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

void TfrmAltaNotaCargo::closeEvent(QCloseEvent *event) {
    if (parentWidget()) parentWidget()->show();
    QWidget::closeEvent(event);
}

// Called once from the constructor, before FormShow fills any list. The cellChanged handler is
// connected before the first blank line is written, which is why FilaConceptoVacia raises
// escribiendo_.
void TfrmAltaNotaCargo::PreparaRejillas() {
    qv::ui::Grid *g = ui->grdFacturas;
    // Eleven columns, although the enum names seven: 8 to 10 have a heading and no name.
    g->setColCount(ccColumnas);
    g->setRowCount(1);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("Concepto"), QStringLiteral("Cargo"), QStringLiteral("IDCuentaContable"),
                  QStringLiteral("Subtotal"), QStringLiteral("IVA"), QStringLiteral("Total"), QStringLiteral("PorcIVA"),
                  QStringLiteral("IDMoneda"), QStringLiteral("Tipo Cambio"), QStringLiteral("Tipo Moneda")});
    g->setColWidth(0, 21);
    g->setColWidth(ccConcepto, 250);
    g->setColWidth(ccCargo, 120);
    // From the account id on, the columns are hidden and carry the values worked out for each
    // line; the operator sees the concept and the charge.
    for (int c = ccIDCuenta; c < ccColumnas; ++c) g->setColHidden(c, true);
    g->setRowHeight(0, 25);
    auto *editores = new qv::ui::EditoresLista(
        this, [](int fila, int col) { return fila > 0 && (col == int(ccConcepto) || col == int(ccCargo)); },
        [this](const QModelIndex &i) -> std::optional<QStringList> {
            // ListaConceptos is read when a cell is edited, so the choices follow the major
            // account last picked in cbxConcepto.
            if (i.column() == int(ccConcepto)) return ListaConceptos;
            return std::nullopt;
        });
    g->setItemDelegate(editores);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // setCell also raises cellChanged. Without the test on escribiendo_, each value
    // CalcularRenglon writes would start another calculation of the same line.
    connect(g, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        if (escribiendo_) return;
        qv::ui::capturaNumerica(this, [&] { grdFacturasEditCellDone(fila, col); });
    });
    FilaConceptoVacia();

    qv::ui::Grid *n = ui->grdNotas;
    n->setColCount(ncColumnas);
    n->setRowCount(2);
    n->setFixedRows(1);
    n->setRow(0,
              {QString(), QStringLiteral("Nota No."), QStringLiteral("Fecha"), QStringLiteral("Proveedor"),
               QStringLiteral("Aplicado a Factura(s) No."), QStringLiteral("Concepto"), QStringLiteral("% IVA"),
               QStringLiteral("Subtotal"), QStringLiteral("IVA"), QStringLiteral("Total"), QStringLiteral("IDNota")});
    n->setColHidden(ncIDFactura, true);
    n->addCheckBox(0, 1);
    n->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Shrinking to the heading row first discards the old lines with their hidden values; growing to
// two rows then gives one clean line. It leaves escribiendo_ false, so a caller that still has
// cells to write must raise it again.
void TfrmAltaNotaCargo::FilaConceptoVacia() {
    qv::ui::Grid *g = ui->grdFacturas;
    escribiendo_ = true;
    g->setRowCount(1);
    g->setRowCount(2);
    g->addCheckBox(0, 1);
    escribiendo_ = false;
}

// The order matters: the IVA account is found before the rates are filled from it, and
// LimpiarCaptura comes last because it selects items in lists that must already be filled. A
// missing entry type or IVA account is reported and the window stays open.
void TfrmAltaNotaCargo::FormShow() {
    ui->lblTitulo->setText(QStringLiteral("NOTAS DE CARGO"));
    IDCtaMayorIVA = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR"));
    IDTipoPoliza = func->IDTipoPolizaPorTipo(QStringLiteral("Nota Cargo"));
    // Falls back to the general "Nota" type where the database has no type of its own for charge
    // notes.
    if (IDTipoPoliza <= 0) IDTipoPoliza = func->IDTipoPolizaPorTipo(QStringLiteral("Nota"));
    if (IDTipoPoliza <= 0) qv::ui::message(QStringLiteral("No está seleccionado el tipo de póliza"));
    if (IDCtaMayorIVA <= 0)
        qv::ui::message(QStringLiteral("No se encontró la cuenta de mayor del iva, consulte a su Administrador"));
    ui->cbxTipoProveedor->setCurrentIndex(1);
    cbxTipoProveedorChange();
    ui->cbxTieneIVA->clear();
    ui->cbxTieneIVA->addItems({QStringLiteral("Sí"), QStringLiteral("No")});
    qv::ui::Lista tasas(ui->cbxPorcIVA);
    func->LlenaNomCuentaFijo(IDCtaMayorIVA, tasas);
    // findText matches the whole text, so a rate listed as "16.00" is not found and the first item
    // is selected, which TasaIVA reads as no rate chosen.
    const int t16 = ui->cbxPorcIVA->findText(QStringLiteral("16"));
    ui->cbxPorcIVA->setCurrentIndex(t16 >= 0 ? t16 : 0);
    qv::ui::Lista mayores(ui->cbxConcepto);
    func->LlenaCuentasMayor(mayores, cbxIDCtaMayor, FiltroCuentas);
    LimpiarCaptura();
    ui->edtEjercicio->setFocus();
}

void TfrmAltaNotaCargo::cbxTipoProveedorChange() {
    const int i = ui->cbxTipoProveedor->currentIndex();
    // With "[Seleccione]" the supplier list is unfiltered, while TipoProducto keeps its last value
    // and is still what a saved note carries.
    if (i > 0) TipoProducto = ui->cbxTipoProveedor->currentText().trimmed();
    qv::ui::Lista numeros(ui->cbxNumProveedor), nombres(ui->cbxNomProveedor);
    // One call fills all these lists in parallel: the same index means the same supplier in each.
    // Sorting or filtering one alone would pair a name with another supplier's RFC.
    func->LlenaProveedores(nombres, numeros, cbxRFCProv, cbxIDProv, cbxIDCtaProv, cbxMoneda, cbxTipoProv, cbxIDAntProv,
                           cbxIDCtaFlucProv, cbxIDCtaProvDlls, cbxRegimen, i > 0 ? TipoProducto : QString(),
                           IDMonedaPesos);
    ui->cbxNomProveedor->setCurrentIndex(ui->cbxNomProveedor->count() ? 0 : -1);
    ui->cbxNumProveedor->setCurrentIndex(ui->cbxNumProveedor->count() ? 0 : -1);
}

void TfrmAltaNotaCargo::edtMesExit() {
    int anio = 0, mes = 0;
    if (!qv::ui::enteroDe(ui->edtEjercicio, anio) || !qv::ui::enteroDe(ui->edtMes, mes)) return;
    // Cleared before the checks, so a rejected period leaves no month in force: a note for month
    // 13 gets no date in btnGuardarClick.
    Mes = 0;
    ui->edtNomMes->clear();
    if (mes < 1 || mes > 12 || anio < 1900) {
        qv::ui::message(QStringLiteral("Capture un mes válido (de 1 a 12). "));
        return;
    }
    if (!func->ValidaEjercicio(anio)) {
        qv::ui::message(func->MensajeError);
        return;
    }
    Ejercicio = anio;
    Mes = mes;
    ui->edtNomMes->setText(func->NombreMes(Mes));
    CargarNotas();
}

void TfrmAltaNotaCargo::CargarNotas() {
    qv::ui::Grid *n = ui->grdNotas;
    const std::vector<qv::purchases::FilaNotaCargo> filas = qv::purchases::notasCargoDelMes(Ejercicio, Mes);
    // Cutting down to the heading drops the previous month's rows and their check marks. The grid
    // then keeps at least one row under it: 0 notes give 2 rows, 3 notes give 4.
    n->setRowCount(1);
    n->setRowCount(int(std::max<size_t>(filas.size(), 1)) + 1);
    Currency total;
    for (size_t k = 0; k < filas.size(); ++k) {
        const qv::purchases::FilaNotaCargo &f = filas[k];
        const int r = int(k) + 1;
        n->setRowLook(r,
                      {f.numero, f.fecha.toString(QStringLiteral("dd/MM/yyyy")), f.proveedor, QString(), f.concepto,
                       QStringLiteral("% ") + f.porcIVA.toString(0), qv::conMascara(f.subtotal), qv::conMascara(f.iva),
                       qv::conMascara(f.total), QString::number(f.idFactura)},
                      ncNumero, Qt::AlignLeft | Qt::AlignVCenter, kNotaCargoGuardada);
        total = total + f.total;
    }
    for (int r = 1; r < n->rowCount(); ++r) n->addCheckBox(0, r);
    ui->edtTotales->setText(qv::conMascara(total));
}

// Each checked note is deleted by its own call, so one that fails does not stop the rest. The
// error texts are joined with their note numbers into one message, and the grid is reloaded in
// either case.
void TfrmAltaNotaCargo::btnEliminarSelClick() {
    qv::ui::Grid *n = ui->grdNotas;
    QString mensajes;
    for (int r = 1; r < n->rowCount(); ++r) {
        const int id = n->cell(ncIDFactura, r).toInt();
        // The blank row of an empty month has a check box but no id, and is passed over here.
        if (!n->isChecked(0, r) || id <= 0) continue;
        const QString error = qv::purchases::eliminaNotaCargo(id);
        if (!error.isEmpty()) mensajes += error + u' ' + n->cell(ncNumero, r) + QStringLiteral(". ");
    }
    if (!mensajes.isEmpty()) qv::ui::message(mensajes);
    CargarNotas();
}

// Year and month are kept, so that several notes of one month can be entered in a row.
void TfrmAltaNotaCargo::LimpiarCaptura() {
    ui->edtNumNota->clear();
    ui->edtDia->clear();
    ui->edtUUID->clear();
    for (QLineEdit *e : {ui->edtSubtotal, ui->edtIVA, ui->edtTotal, ui->edtSaldo}) e->clear();
    Subtotal = IVA = Total = Saldo = Currency();
    if (ui->cbxNomProveedor->count()) ui->cbxNomProveedor->setCurrentIndex(0);
    if (ui->cbxNumProveedor->count()) ui->cbxNumProveedor->setCurrentIndex(0);
    ui->cbxTieneIVA->setCurrentIndex(0);
    ui->cbxPorcIVA->setEnabled(true);
    FilaConceptoVacia();
}

// Number and name are two views of one supplier: the list the operator used sets the index of
// both. There is no echo, since setCurrentIndex does not raise activated.
void TfrmAltaNotaCargo::cbxProveedorChange(bool porNumero) {
    const int i = (porNumero ? ui->cbxNumProveedor : ui->cbxNomProveedor)->currentIndex();
    ui->cbxNumProveedor->setCurrentIndex(i);
    ui->cbxNomProveedor->setCurrentIndex(i);
}

// Gives 0 both for "No" and for a rate not yet chosen; item 0 of the rate list counts as not
// chosen. With avisa the second case is also reported; the value returned is the same.
Currency TfrmAltaNotaCargo::TasaIVA(bool avisa) {
    const QString tiene = ui->cbxTieneIVA->currentText().trimmed();
    if (tiene != QStringLiteral("Sí") && tiene != QLatin1String("Si")) return Currency();
    const QString t = ui->cbxPorcIVA->currentText().trimmed();
    if (ui->cbxPorcIVA->currentIndex() > 0 && !t.isEmpty()) return qv::importeDeTexto(t);
    if (avisa) qv::ui::message(QStringLiteral("Debe seleccionar el porcentaje de IVA"));
    return Currency();
}

void TfrmAltaNotaCargo::edtSubtotalExit() {
    // Leaving the field without typing in it changes nothing.
    if (!ui->edtSubtotal->isModified()) return;
    // The flag is lowered by hand so that leaving the field again without typing does not count as
    // a new subtotal. Text written with setText does not raise it either.
    ui->edtSubtotal->setModified(false);
    ui->edtSubtotal->setText(qv::conMascara(qv::ui::importeDe(ui->edtSubtotal)));
    SubtotalTecleado = true;
    CalcularImportes();
}

// Works in two directions. Normally the total is split by the chosen rate, for the note and for
// each line with a charge; once SubtotalTecleado is set, the total is the sum of the typed parts
// and the lines are left alone.
void TfrmAltaNotaCargo::CalcularImportes() {
    if (SubtotalTecleado) {
        // The typed subtotal and IVA give the total; nothing else moves.
        Subtotal = qv::ui::importeDe(ui->edtSubtotal);
        IVA = qv::ui::importeDe(ui->edtIVA);
        // Rounded to cents and never negative: 1000 + 160 gives 1160, while a subtotal of -50 with
        // no IVA gives 0.
        Total = std::max(Currency(), (Subtotal + IVA).rounded(2));
        ui->edtSubtotal->setText(qv::conMascara(Subtotal));
        ui->edtIVA->setText(qv::conMascara(IVA));
        ui->edtTotal->setText(qv::conMascara(Total));
        CalcularSaldo();
        return;
    }
    // An empty total leaves the members and the other edits as they were, so passing through the
    // blank field raises no notice about the rate.
    if (ui->edtTotal->text().trimmed().isEmpty()) return;
    Total = qv::ui::importeDe(ui->edtTotal);
    // Read once and handed to every line, so a missing rate is reported a single time however many
    // lines there are.
    const Currency tasa = TasaIVA(true);
    const qv::purchases::ImportesLineaCargo i = qv::purchases::ImportesLineaCargo::de(Total, tasa);
    Subtotal = i.subtotal;
    IVA = i.iva;
    ui->edtTotal->setText(qv::conMascara(Total));
    ui->edtSubtotal->setText(qv::conMascara(Subtotal));
    ui->edtIVA->setText(qv::conMascara(IVA));
    // The lines typed before take the rate now chosen.
    for (int r = 1; r < ui->grdFacturas->rowCount(); ++r)
        if (!ui->grdFacturas->cell(ccCargo, r).trimmed().isEmpty()) CalcularRenglon(r, tasa);
    CalcularSaldo();
}

// The typed charge is stored as the line's total, and its subtotal and IVA are split from it with
// the note's rate.
void TfrmAltaNotaCargo::CalcularRenglon(int fila, Currency tasa) {
    qv::ui::Grid *g = ui->grdFacturas;
    const Currency importe = qv::ui::importeDe(g, ccCargo, fila);
    const qv::purchases::ImportesLineaCargo i = qv::purchases::ImportesLineaCargo::de(importe, tasa);
    // The earlier value is restored instead of writing false: grdFacturasEditCellDone calls this
    // with the flag already raised and goes on writing to the grid afterwards.
    const bool antes = escribiendo_;
    escribiendo_ = true;
    g->setCell(ccSubtotal, fila, i.subtotal.toString());
    g->setCell(ccIVA, fila, i.iva.toString());
    g->setCell(ccTotal, fila, importe.toString());
    g->setCell(ccPorcIVA, fila, tasa.toString());
    escribiendo_ = antes;
}

// Changes the concepts on offer and the account under which later names are looked up. Lines
// already in the grid keep the account id they were given.
void TfrmAltaNotaCargo::cbxConceptoChange() {
    const int i = ui->cbxConcepto->currentIndex();
    IDCtaMayor = i > 0 ? enteroDeListaCargo(cbxIDCtaMayor, i) : 0;
    qv::ui::Lista conceptos(&ListaConceptos);
    func->LlenaGridSubCuentas(IDCtaMayor, conceptos, FiltroCuentas);
}

void TfrmAltaNotaCargo::grdFacturasEditCellDone(int fila, int col) {
    qv::ui::Grid *g = ui->grdFacturas;
    if (fila < 1) return;
    escribiendo_ = true;
    if (col == ccConcepto) {
        // The typed name is turned into an account under the current major account. A name not
        // found leaves the id blank, which btnGuardarClick reads as 0.
        const int id = func->IDSubCuentaFiltroPorNombre(IDCtaMayor, FiltroCuentas, g->cell(ccConcepto, fila).trimmed());
        g->setCell(ccIDCuenta, fila, id > 0 ? QString::number(id) : QString());
    } else if (col == ccCargo) {
        const Currency importe = qv::ui::importeDe(g, ccCargo, fila);
        CalcularRenglon(fila, TasaIVA(true));
        // Moving on from the last line opens a new one.
        if (fila == g->rowCount() - 1 && importe > Currency()) g->addCheckBox(0, g->addRow());
    }
    escribiendo_ = false;
    CalcularSaldo();
}

// What is left of the total after the charges: 1160 with lines of 1000 and 100 leaves 60. It turns
// negative when the lines exceed the total.
void TfrmAltaNotaCargo::CalcularSaldo() {
    Currency aplicado;
    for (int r = 1; r < ui->grdFacturas->rowCount(); ++r)
        aplicado = aplicado + qv::ui::importeDe(ui->grdFacturas, ccCargo, r);
    Saldo = Total - aplicado;
    ui->edtSaldo->setText(qv::conMascara(Saldo));
    // Once everything is distributed the focus jumps to the save button. The test on Total keeps a
    // blank form, whose balance is also 0, from doing the same.
    if (Saldo.isZero() && Total > Currency()) ui->btnGuardar->setFocus();
}

void TfrmAltaNotaCargo::btnEliminarFacClick() {
    qv::ui::Grid *g = ui->grdFacturas;
    escribiendo_ = true;
    // From the bottom up, because removing a row shifts those below it: going down, with rows 2
    // and 3 checked, removing 2 would move 3 into its place and skip it.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->isChecked(0, r)) g->removeRowAt(r);
    escribiendo_ = false;
    // Keeps at least one line to type in. It comes after escribiendo_ is lowered because
    // FilaConceptoVacia handles the flag itself.
    if (g->rowCount() < 2) FilaConceptoVacia();
    CalcularSaldo();
}

void TfrmAltaNotaCargo::btnGuardarClick() {
    // Brings Subtotal, IVA and Total up to date with the edits before the note is built from them.
    CalcularImportes();
    qv::purchases::NotaCargo n;
    n.ejercicio = Ejercicio;
    n.mes = Mes;
    const QString texto = ui->edtNumNota->text().trimmed();
    int k = 0;
    while (k < texto.size() && !texto[k].isDigit()) ++k;
    // Everything before the first digit is the series: "NC-15" gives "NC-" and 15, and "15" an
    // empty series. The rest must be a whole number, so "A12B" gives series "A" and number 0.
    n.serie = texto.left(k);
    bool ok = false;
    n.numero = texto.mid(k).toInt(&ok);
    if (!ok) n.numero = 0;
    int dia = 0;
    if (!qv::ui::enteroDe(ui->edtDia, dia)) return;
    // A day the month lacks, such as 31 in June, leaves the date invalid for revisaNotaCargo to
    // judge, instead of rolling into the next month.
    if (Mes > 0 && dia >= 1 && dia <= QDate(Ejercicio, Mes, 1).daysInMonth()) n.fecha = QDate(Ejercicio, Mes, dia);
    n.uuid = ui->edtUUID->text();
    const int i = ui->cbxNomProveedor->currentIndex();
    n.rfcProveedor = i > 0 ? cbxRFCProv.item(i) : QString();
    n.tipoProducto = TipoProducto;
    // Relies on "Sí" being the first item FormShow adds to the list.
    n.tieneIVA = ui->cbxTieneIVA->currentIndex() == 0;
    n.porcIVA = TasaIVA(false);
    n.total = Total;
    // A subtotal and IVA typed from the supplier's paper are kept as typed.
    n.importesTecleados = SubtotalTecleado;
    n.subtotal = Subtotal;
    n.iva = IVA;
    for (int r = 1; r < ui->grdFacturas->rowCount(); ++r) {
        qv::purchases::LineaNotaCargo l;
        l.concepto = ui->grdFacturas->cell(ccConcepto, r).trimmed();
        l.idCuenta = ui->grdFacturas->cell(ccIDCuenta, r).toInt();
        l.importe = qv::ui::importeDe(ui->grdFacturas, ccCargo, r);
        // The blank line left at the end is dropped. A half-filled one, with a concept and no
        // charge or the reverse, goes along so that revisaNotaCargo sees it.
        if (l.importe > Currency() || !l.concepto.isEmpty()) n.lineas.push_back(l);
    }
    const QString revision = qv::purchases::revisaNotaCargo(n);
    if (!revision.isEmpty()) {
        qv::ui::message(revision);
        return;
    }
    const qv::purchases::NotaCargoGuardada r = qv::purchases::guardaNotaCargo(n);
    // A failed save returns before LimpiarCaptura, so what was typed stays on screen and can be
    // corrected and saved again.
    if (!r.ok()) {
        qv::ui::message(r.mensaje);
        return;
    }
    CargarNotas();
    LimpiarCaptura();
    ui->edtNumNota->setFocus();
}
