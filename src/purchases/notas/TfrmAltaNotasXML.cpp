/*
 * Sets up the credit-note window and keeps its fields in step with its controls. The constructor
 * wires the signals; the first showing runs FormShow, which picks the supplier type, fills the
 * lists and blanks the capture. From there a change in a control ends in a handler that copies it
 * into plain fields, which the check and the save read instead of the combos. Supplier and concept
 * go through hidden lists that run parallel to the visible combos, so one index finds the name and
 * its ids. The period must be read before a file is chosen or the notes are saved, because it
 * fixes the month's accounting entry.
 */
#include "purchases/notas/TfrmAltaNotasXML.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/AlSalir.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaNotasXML.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QUrl>

using qv::Currency;

// Null until a window is registered; the destructor resets it when it points at the window being
// destroyed, since WA_DeleteOnClose frees the window once it closes.
TfrmAltaNotasXML *frmAltaNotasXML = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaNotasXML, frmAltaNotasXML, QV_MODO(TipoNota), QV_MODO(TipoProducto), QV_MODO(TipoProveedor),
                    QV_MODO(TipoPersona), QV_MODO(TipoMoneda))

namespace {

// The visible part of a combo's choice: its index past "[Seleccione]".
bool elegido(const QComboBox *c) {
    // Qt gives -1 for an empty combo, so an empty list and the placeholder at 0 both count as no
    // choice.
    return c->currentIndex() > 0;
}

// Reads an id from a hidden list. Text that is not a number gives 0, which the handlers take as
// "nothing chosen".
int enteroDeLista(const qv::ui::Lista &l, int i) {
    bool ok = false;
    const int n = l.item(i).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Moves the focus when the widget can take it now; on a hidden or disabled one the call does
// nothing and the focus stays where it was.
void focoSiSePuede(QWidget *w) {
    if (w->isVisible() && w->isEnabled()) w->setFocus();
}

}  // namespace

// The combos are connected through activated, which Qt sends for a choice by the user and not for
// setCurrentIndex. The handlers can therefore set one another's combos without calling themselves
// again, but code that sets an index must call the matching handler itself.
TfrmAltaNotasXML::TfrmAltaNotasXML(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaNotasXML>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    qv::ui::anchoDeImportes(this);
    ui->edtEjercicio->clear();
    ui->edtMes->clear();
    ui->edtNomMes->clear();
    ui->cbxTipoProveedor->addItems(
        {QStringLiteral("[Seleccione]"), QStringLiteral("Bienes"), QStringLiteral("Servicios")});
    PreparaRejillas();
    // These ids are read once per window and handed to the save later. FormShow warns when the IVA
    // account came back as 0 or less.
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    IDCtaMayorIVA = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR"));

    // Wraps the handlers that read amounts, so a text that is not a number ends in a message and
    // the rest of the handler does not run.
    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    connect(ui->cbxTipoProveedor, &QComboBox::activated, this, [this] { cbxTipoProveedorChange(); });
    qv::ui::onEnter(ui->cbxTipoProveedor, [this] { ui->edtEjercicio->setFocus(); });
    connect(ui->edtEjercicio, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    qv::ui::onEnter(ui->edtEjercicio, [this] {
        // The year is read first because ValidaEjercicio tests the Ejercicio field, not the text.
        // When it refuses, the focus stays and MensajeError says why.
        edtEjercicioExit();
        if (func->ValidaEjercicio(Ejercicio))
            ui->edtMes->setFocus();
        else
            qv::ui::message(func->MensajeError);
    });
    connect(ui->edtMes, &QLineEdit::editingFinished, this, [this] { edtMesExit(); });
    qv::ui::onEnter(ui->edtMes, [this] {
        edtMesExit();
        // edtMesExit leaves Mes at 0 when it rejects the month, and then the focus does not
        // advance.
        if (Mes < 1) return;
        if (ui->cbxCtaMayor->isVisible() && ui->cbxCtaMayor->isEnabled())
            ui->cbxCtaMayor->setFocus();
        else
            focoSiSePuede(ui->btnSelCFDI);
    });
    connect(ui->cbxCtaMayor, &QComboBox::activated, this, [this] { cbxCtaMayorChange(); });
    qv::ui::onEnter(ui->cbxCtaMayor, [this] { focoSiSePuede(ui->btnSelCFDI); });
    connect(ui->cbxTipoGasto, &QComboBox::activated, this, [this] { cbxTipoGastoChange(); });
    qv::ui::onEnter(ui->cbxTipoGasto, [this] {
        cbxTipoGastoChange();
        focoSiSePuede(ui->edtTotal);
    });
    connect(ui->cbxNomProveedor, &QComboBox::activated, this, [this] { cbxNomProveedorChange(); });
    connect(ui->cbxRFCProveedor, &QComboBox::activated, this, [this] { cbxRFCProveedorChange(); });
    for (QComboBox *c : {ui->cbxNomProveedor, ui->cbxRFCProveedor})
        qv::ui::onEnter(c, [this] {
            // Without a supplier Enter does not move on; with one it goes to the concept, or to
            // the total when the concept list cannot be used.
            if (IDProveedor <= 0) return;
            if (ui->cbxTipoGasto->isEnabled() && ui->cbxTipoGasto->isVisible())
                ui->cbxTipoGasto->setFocus();
            else
                focoSiSePuede(ui->edtTotal);
        });
    connect(ui->cbxTipoMoneda, &QComboBox::activated, this, [this] { cbxTipoMonedaChange(); });
    connect(ui->edtNumNota, &QLineEdit::editingFinished, this, [this] { edtNumNotaExit(); });
    qv::ui::onEnter(ui->edtNumNota, [this] {
        edtNumNotaExit();
        ui->edtFecha->setFocus();
    });
    connect(ui->edtFecha, &QLineEdit::editingFinished, this, [this] { edtFechaExit(); });
    qv::ui::onEnter(ui->edtFecha, [this] {
        edtFechaExit();
        ui->cbxNomProveedor->setFocus();
    });
    // The amounts: each read strictly when left, then the recalculation;
    // Enter goes on to the next one and from the total to "Agregar".
    QLineEdit *importes[] = {ui->edtSubtotal, ui->edtIVA, ui->edtRetIVA, ui->edtRetISR, ui->edtIEPS, ui->edtTotal};
    QWidget *siguientes[] = {ui->edtIVA, ui->edtRetIVA, ui->edtRetISR, ui->edtIEPS, ui->edtTotal, ui->btnAgregar};
    // The position i is also the argument of LeeImporte, which holds its own arrays of boxes and
    // fields. All of these must keep the same order, or an amount typed in one box would land in
    // another field.
    for (int i = 0; i < 6; ++i) {
        connect(importes[i], &QLineEdit::editingFinished, this, cn([this, i] { LeeImporte(i); }));
        QWidget *siguiente = siguientes[i];
        qv::ui::onEnter(importes[i], [this, i, siguiente] {
            // The focus moves on only if the amount could be read, so a mistyped one keeps the
            // clerk in its box.
            if (qv::ui::capturaNumerica(this, [this, i] { LeeImporte(i); })) siguiente->setFocus();
        });
    }
    connect(ui->edtTipoCambio, &QLineEdit::editingFinished, this,
            cn([this] { TipoCambio = qv::ui::importeDe(ui->edtTipoCambio); }));
    connect(ui->btnSelCFDI, &QPushButton::clicked, this, [this] { btnSelCFDIClick(); });
    connect(ui->btnLimpiarCap, &QPushButton::clicked, this, [this] {
        LimpiaCaptura();
        ui->edtNumNota->setFocus();
    });
    connect(ui->btnAgregar, &QPushButton::clicked, this, cn([this] { btnAgregarClick(); }));
    qv::ui::onEnter(ui->btnAgregar, cn([this] { btnAgregarClick(); }));
    connect(ui->btnCargarBD, &QPushButton::clicked, this, cn([this] { btnCargarBDClick(); }));
    connect(ui->btnSalida, &QPushButton::clicked, this, [this] { close(); });
    // The pending list is neither exported nor trimmed here: those two buttons
    // of the form stay hidden; the help opens the window's document.
    connect(ui->btnHelp, &QPushButton::clicked, this, [] {
        const QString doc = func->BuscaDocAyuda(QStringLiteral("frmAltaNotasXML"), QString());
        if (!doc.trimmed().isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(doc));
    });
}

TfrmAltaNotasXML::~TfrmAltaNotasXML() {
    // The field with the focus reports losing it as the window hides in the
    // QWidget destructor (an edited cell commits then too): none of this
    // window's handlers may run on it half destroyed.
    for (QObject *o : findChildren<QObject *>()) QObject::disconnect(o, nullptr, this, nullptr);
    qv::ui::quitaSalidas(this);
    if (frmAltaNotasXML == this) frmAltaNotasXML = nullptr;
}

void TfrmAltaNotasXML::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Qt sends a show event again whenever the window is hidden and shown. Without this flag
    // FormShow would run again and wipe a half-captured note.
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

void TfrmAltaNotasXML::closeEvent(QCloseEvent *event) {
    // Closing the window brings its parent back on screen; a window opened without a parent skips
    // this.
    if (parentWidget()) parentWidget()->show();
    QWidget::closeEvent(event);
}

// Prepares the window for its first showing. The supplier list is loaded before the capture is
// blanked, because LimpiaCaptura selects entry 0 of the combos and derives the currency fields
// from it.
void TfrmAltaNotasXML::FormShow() {
    Titulo = QStringLiteral("NOTAS DE CRÉDITO");
    ui->lblTitulo->setText(Titulo);
    FiltroCuentas = QStringLiteral("filtronotacredprov");
    TipoPoliza = QStringLiteral("Dev. S/Compras");
    IDTipoPoliza = func->IDTipoPolizaPorTipo(TipoPoliza);
    if (IDTipoPoliza <= 0) qv::ui::message(QStringLiteral("No está seleccionado el tipo de póliza"));
    if (IDCtaMayorIVA <= 0)
        qv::ui::message(QStringLiteral("No se encontró la cuenta de mayor del iva, consulte a su Administrador"));
    // Index 1 is "Bienes". Setting it sends no activated signal, so the handler is called by hand
    // to load the suppliers.
    ui->cbxTipoProveedor->setCurrentIndex(1);
    cbxTipoProveedorChange();
    ui->lblNomProveedor->setText(QStringLiteral("Proveedor"));
    ui->cbxTipoMoneda->clear();
    ui->cbxTipoMoneda->addItems({QStringLiteral("M.N."), QStringLiteral("Dlls"), QStringLiteral("Convertir a Pesos")});
    // Runs after the currency list is refilled, so that its index 0 stands for "M.N." and
    // TipoMoneda is worked out from that.
    LimpiaCaptura();
    qv::ui::Lista nombres(ui->cbxCtaMayor);
    func->LlenaCuentasMayor(nombres, cbxIDCtaMayor, FiltroCuentas);
    ui->cbxCtaMayor->setCurrentIndex(0);
    ui->edtEjercicio->setFocus();
}

// Suppliers of every currency are listed: a supplier billed in dollars
// issues its notes in dollars, and they apply to its dollar invoices.
void TfrmAltaNotasXML::cbxTipoProveedorChange() {
    // With the placeholder chosen the type is passed on as an empty string.
    TipoProveedor = elegido(ui->cbxTipoProveedor) ? ui->cbxTipoProveedor->currentText().trimmed() : QString();
    qv::ui::Lista nombres(ui->cbxNomProveedor), rfcs(ui->cbxRFCProveedor);
    // One call fills the visible and the hidden lists, so position i must mean the same supplier
    // in all of them; ProveedorEnIndice depends on it.
    func->LlenaProveedores(nombres, cbxNumProveedor, rfcs, cbxIDProveedor, cbxIDCtaProv, cbxMonProveedor, cbxTipoProv,
                           cbxIDAntProv, cbxIDCtaFlucProv, cbxIDCtaProvDlls, cbxRegimen, TipoProveedor, 0);
    ui->cbxNomProveedor->setCurrentIndex(ui->cbxNomProveedor->count() ? 0 : -1);
    ui->cbxRFCProveedor->setCurrentIndex(ui->cbxRFCProveedor->count() ? 0 : -1);
    // The previous supplier belonged to the old list, so its ids are dropped together with it.
    ProveedorEnIndice(0);
}

void TfrmAltaNotasXML::edtEjercicioExit() {
    int anio = 0;
    if (!qv::ui::enteroDe(ui->edtEjercicio, anio)) return;
    Ejercicio = anio;
    // The year's IVA rate is loaded here and nowhere else in the window. It goes into the pending
    // rows of notes that carry IVA and into the period data given to the save.
    PorcIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), Ejercicio);
}

// Turns year and month into the entry the notes will go to. Everything derived from the old month
// is cleared before the new one is tested, so after a rejected month Mes is 0 and callers can test
// just that.
void TfrmAltaNotasXML::edtMesExit() {
    int anio = 0, mes = 0;
    if (!qv::ui::enteroDe(ui->edtEjercicio, anio) || !qv::ui::enteroDe(ui->edtMes, mes)) return;
    Ejercicio = anio;
    // The same period read again keeps its entry. The opening of a file and the save both call
    // this method, and would otherwise repeat the lookups.
    if (mes == Mes && NumPoliza > 0 && FechaPoliza.year() == anio) return;
    Mes = 0;
    NumPoliza = IDPoliza = 0;
    FechaPoliza = QDate();
    ui->edtNomMes->clear();
    ui->edtFechaPol->clear();
    if (ui->edtMes->text().trimmed().isEmpty()) return;
    // The last day of the month and the date conversions need a real month.
    if (mes < 1 || mes > 12 || anio < 1900) {
        qv::ui::message(QStringLiteral("Capture un mes válido (de 1 a 12). "));
        ui->edtMes->setFocus();
        return;
    }
    Mes = mes;
    ui->edtNomMes->setText(func->NombreMes(Mes));
    // The first of the month plus one month minus one day gives its last day without a table of
    // lengths: for 2 and 2024, 1 March less a day is 29 February; December passes through 1
    // January of the next year.
    FechaPoliza = QDate(Ejercicio, Mes, 1).addMonths(1).addDays(-1);
    ui->edtFechaPol->setText(FechaPoliza.toString(QStringLiteral("dd/MM/yyyy")));
    // The month's entry: the last one of its type, or number 1.  A missing
    // entry is created by the save, inside its unit of work.
    NumPoliza = func->UltimoNumPoliza(Ejercicio, Mes, TipoPoliza);
    if (NumPoliza <= 0) NumPoliza = 1;
    // The id belongs to the number just settled, so it has to be looked up last.
    IDPoliza = func->IDPoliza(Ejercicio, Mes, IDTipoPoliza, NumPoliza);
}

// A new major account invalidates the concept below it, so the subaccount and its names are reset
// before the list is rebuilt.
void TfrmAltaNotasXML::cbxCtaMayorChange() {
    const int i = ui->cbxCtaMayor->currentIndex();
    IDCtaMayor = i > 0 ? enteroDeLista(cbxIDCtaMayor, i) : 0;
    IDSubCta = 0;
    NomSubCta.clear();
    NomFijoSubCta.clear();
    qv::ui::Lista gastos(ui->cbxTipoGasto);
    gastos.clear();
    cbxIDSubCta.clear();
    // A blank name with id 0 takes position 0 in both lists. It keeps them aligned and makes index
    // 0 mean "no concept".
    gastos.add(QString());
    cbxIDSubCta.add(QStringLiteral("0"));
    if (IDCtaMayor > 0 && func->TotalSubCuentas(IDCtaMayor, FiltroCuentas) == 1) {
        // The single subaccount is chosen without opening the list.
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT idcuentacontable, nomcuentacontable, nomcuentafijo FROM "
                                       "vista_cuentas_contables WHERE idempresa = :e AND idctamayor = :m AND "
                                       "esctamayor = 0 AND esctatitulo = 0 AND ") +
                            FiltroCuentas + QStringLiteral(" = 1"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("m"), IDCtaMayor);
        q.open();
        if (!q.eof() && q.field(QStringLiteral("idcuentacontable")).asInteger() > 0) {
            IDSubCta = q.field(QStringLiteral("idcuentacontable")).asInteger();
            NomSubCta = q.field(QStringLiteral("nomcuentacontable")).asString();
            NomFijoSubCta = q.field(QStringLiteral("nomcuentafijo")).asString();
            gastos.add(NomSubCta);
            cbxIDSubCta.add(QString::number(IDSubCta));
            // No activated signal follows, which is why the id and both names were set by hand
            // above.
            ui->cbxTipoGasto->setCurrentIndex(1);
        }
        q.close();
    } else if (IDCtaMayor > 0) {
        func->LlenaSubCuentas(IDCtaMayor, gastos, cbxIDSubCta, FiltroCuentas);
    }
    ui->cbxTipoGasto->setToolTip(NomSubCta);
}

void TfrmAltaNotasXML::cbxTipoGastoChange() {
    const int i = ui->cbxTipoGasto->currentIndex();
    NomSubCta.clear();
    NomFijoSubCta.clear();
    // Index 0 is the blank entry, so it gives id 0 and leaves both names empty; ValidaCaptura then
    // asks for the concept.
    IDSubCta = i > 0 ? enteroDeLista(cbxIDSubCta, i) : 0;
    if (IDSubCta > 0) {
        NomSubCta = func->NomCuentaPorID(IDSubCta);
        NomFijoSubCta = func->NomCuentaFijoPorID(IDSubCta);
    }
    ui->cbxTipoGasto->setToolTip(NomSubCta);
}

// The one place where a supplier is set or dropped: both combos, a loaded file and the clearing
// all end here. It copies the ids found at position i into the fields and moves the two combos
// together. Index 0, -1 or an unusable id clears everything, so no account of an earlier supplier
// can stay behind.
void TfrmAltaNotasXML::ProveedorEnIndice(int i) {
    IDProveedor = i > 0 ? enteroDeLista(cbxIDProveedor, i) : 0;
    if (IDProveedor <= 0) {
        IDProveedor = NumProveedor = IDCuentaProveedor = IDCuentaDolares = IDCuentaFluctuacion = IDRFC = 0;
        NomProveedor.clear();
        RFCProveedor.clear();
        MonedaProveedor.clear();
        if (ui->cbxNomProveedor->count()) ui->cbxNomProveedor->setCurrentIndex(0);
        if (ui->cbxRFCProveedor->count()) ui->cbxRFCProveedor->setCurrentIndex(0);
    } else {
        NumProveedor = enteroDeLista(cbxNumProveedor, i);
        NomProveedor = ui->cbxNomProveedor->itemText(i);
        RFCProveedor = ui->cbxRFCProveedor->itemText(i).trimmed();
        MonedaProveedor = cbxMonProveedor.item(i).trimmed();
        IDCuentaProveedor = enteroDeLista(cbxIDCtaProv, i);
        IDCuentaDolares = enteroDeLista(cbxIDCtaProvDlls, i);
        IDCuentaFluctuacion = enteroDeLista(cbxIDCtaFlucProv, i);
        ui->cbxNomProveedor->setCurrentIndex(i);
        ui->cbxRFCProveedor->setCurrentIndex(i);
        IDRFC = func->BuscaRFC(RFCProveedor);
    }
    // The supplier's own currency is proposed. A caller that knows better, such as CargaXML, must
    // set the currency after this call.
    ui->cbxTipoMoneda->setCurrentIndex(MonedaProveedor == u"Dólares" ? 1 : 0);
    cbxTipoMonedaChange();
    ui->cbxNomProveedor->setToolTip(NomProveedor);
}

void TfrmAltaNotasXML::cbxNomProveedorChange() {
    ProveedorEnIndice(ui->cbxNomProveedor->currentIndex());
}

void TfrmAltaNotasXML::cbxRFCProveedorChange() {
    ProveedorEnIndice(ui->cbxRFCProveedor->currentIndex());
}

// Index 1 is a note kept in dollars. Index 2 already sets TipoMoneda to pesos but still needs an
// exchange rate, because btnAgregarClick converts the amounts when ConvertirAPesos is set.
void TfrmAltaNotasXML::cbxTipoMonedaChange() {
    const int i = ui->cbxTipoMoneda->currentIndex();
    ui->edtTipoCambio->setVisible(i == 1 || i == 2);
    ui->lblTipoCambio->setVisible(i == 1 || i == 2);
    TipoMoneda = i == 1 ? QStringLiteral("Dólares") : QStringLiteral("Pesos");
    ConvertirAPesos = i == 2;
    ui->lblTotal->setText(QStringLiteral(" Total (") + func->SimboloMoneda(TipoMoneda) + QLatin1Char(')'));
}

// Splits the note text at its first digit: "NC-45" gives series "NC-" and number 45. Anything
// after the digits spoils the number, so "NC-45B" gives 0 and the message. An empty box also gives
// 0 but without a message, since the clerk may just be passing through.
void TfrmAltaNotasXML::edtNumNotaExit() {
    NumNotaTexto = ui->edtNumNota->text();
    int k = 0;
    while (k < NumNotaTexto.size() && !NumNotaTexto[k].isDigit()) ++k;
    Serie = NumNotaTexto.left(k);
    bool ok = false;
    NumNota = NumNotaTexto.mid(k).trimmed().toInt(&ok);
    if (!ok) NumNota = 0;
    if (NumNota < 1 && !NumNotaTexto.trimmed().isEmpty())
        qv::ui::message(QStringLiteral("No se localizó en número en la Nota. Nota(") + NumNotaTexto +
                        QStringLiteral("). "));
}

void TfrmAltaNotasXML::edtFechaExit() {
    const QString t = ui->edtFecha->text();
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    // 01/01/1900 stands for "no date". A text such as 31/02/2024 is no real day and ends there
    // too, and ValidaCaptura refuses it.
    FechaNota = d.isValid() ? d : QDate(1900, 1, 1);
}

// Blanks the note but leaves the period and the concept, so that several notes for the same
// account can follow one another.
void TfrmAltaNotasXML::LimpiaCaptura() {
    ui->edtNumNota->clear();
    ui->edtFecha->setText(QStringLiteral("01/01/1900"));
    NumNotaTexto.clear();
    NotaPropuesta.clear();
    Serie.clear();
    NumNota = 0;
    FechaNota = QDate(1900, 1, 1);
    for (QLineEdit *e : {ui->edtSubtotal, ui->edtIVA, ui->edtRetIVA, ui->edtRetISR, ui->edtIEPS, ui->edtTotal})
        e->clear();
    Subtotal = IVA = RetIVA = RetISR = IEPS = Total = SubtotalMasIVA = TipoCambio = Currency();
    // The next amounts come from a file until one is typed; CalculaTotales picks its way of
    // working by this flag.
    ModificaImportes = false;
    ui->edtTipoCambio->clear();
    ProveedorEnIndice(0);
    ui->cbxTipoMoneda->setCurrentIndex(0);
    cbxTipoMonedaChange();
    FilaFacturasVacia();
}
