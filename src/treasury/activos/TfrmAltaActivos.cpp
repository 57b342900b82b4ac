/*
 * Runs the window that records the purchase of a fixed asset from a creditor, and reopens, changes
 * or deletes a saved one. The widgets feed one record, Compra: the change handlers resolve chosen
 * texts to ids as the clerk moves on, CalculaTotales fills the amounts, and leeCaptura reads the
 * remaining fields just before a save. GuardadoActivo does the checks and the writes, and its
 * answers become messages and focus here. Registrado holds the saved purchase on display, with
 * idFactura 0 during a new capture. Class must be resolved before type, and type before amounts,
 * because each step uses what the one before it left.
 */
#include "treasury/activos/TfrmAltaActivos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncActivos.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "purchases/TfrmAltaCuentasDetalles.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaActivos.h"

#include <QDesktopServices>
#include <QStyle>
#include <QUrl>
#include <vector>

using namespace qv::documents;

// The destructor sets this back to null. The window deletes itself on close, so the pointer would
// otherwise be left dangling.
TfrmAltaActivos *frmAltaActivos = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaActivos, frmAltaActivos)

using qv::Currency;

namespace {

// First item of the class, type, use and state lists. The class and type handlers take either
// index 0 or this text as no choice made.
const QString Seleccione = QStringLiteral("[Seleccione]");
const QString Acreedor = QStringLiteral("Acreedor");
// Sent to the windows opened from here and compared again in RecibeCuentaDet, so both ends must
// use this same constant.
const char *const Origen = "Alta Activos";

QString conFormato(Currency v) {
    return qv::conMascara(v, 2);
}

// The property-section date of a mask "00/00/0000": empty (01/01/1900) when
// nothing was typed, invalid when something was and is not a date.
QDate fechaDeMascara(const QString &texto) {
    // A line edit with this mask returns its separators even when nothing was typed, so an
    // untouched field reads "//" and not an empty string.
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QStringLiteral("//")) return QDate(1900, 1, 1);
    // The whole text must match: "05/03/2020" gives 5 March 2020, while "31/02/2020" or a
    // half-typed date gives an invalid QDate, which leeCaptura refuses.
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

// Enter in each field moves the focus to the one after it.
void cadena(std::initializer_list<QWidget *> campos) {
    // Links each field to its successor only: {A, B, C} joins A to B and B to C. The last field
    // gets no handler here, so the caller decides where it leads. Testing i + 1 against the size
    // also keeps an empty list from underflowing.
    const std::vector<QWidget *> v(campos);
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        QWidget *siguiente = v[i + 1];
        qv::ui::onEnter(v[i], [siguiente] { siguiente->setFocus(); });
    }
}

// Selects by exact text; a text missing from the list leaves the current choice as it was.
// Selecting from code does not emit activated, so callers that need the ids behind the choice must
// call the matching change handler themselves.
void eligeTexto(QComboBox *c, const QString &texto) {
    const int i = c->findText(texto);
    if (i >= 0) c->setCurrentIndex(i);
}

}  // namespace

TfrmAltaActivos::TfrmAltaActivos(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaActivos>()) {
    ui->setupUi(this);
    // Closing destroys the object, so nothing may use the window after close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::anchoDeImportes(this);
    u->btnAlta->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    connect(u->btnGuardar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(u->btnEliminar, &QPushButton::clicked, this, &TfrmAltaActivos::btnEliminarClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &TfrmAltaActivos::btnLimpiarClick);
    connect(u->btnGenRepCob, &QPushButton::clicked, this, &TfrmAltaActivos::btnGenRepCobClick);
    connect(u->btnHelp, &QPushButton::clicked, this, &TfrmAltaActivos::btnHelpClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(u->btnAlta, &QPushButton::clicked, this, &TfrmAltaActivos::btnAltaClick);
    connect(u->btnSelCFDI, &QPushButton::clicked, this, &TfrmAltaActivos::btnSelCFDIClick);
    // The combos are wired to activated, which fires only when the user chooses. That lets the
    // number and name lists reset each other without calling back and forth, and it is why code
    // that sets an index calls the handler explicitly.
    connect(u->cbxTipoCompra, &QComboBox::activated, this, &TfrmAltaActivos::cbxTipoCompraChange);
    connect(u->cbxNumAcreedor, &QComboBox::activated, this, &TfrmAltaActivos::cbxNumAcreedorChange);
    connect(u->cbxNomAcreedor, &QComboBox::activated, this, &TfrmAltaActivos::cbxNomAcreedorChange);
    connect(u->cbxClasifActivos, &QComboBox::activated, this, &TfrmAltaActivos::cbxClasifActivosChange);
    connect(u->cbxTipoActivo, &QComboBox::activated, this, &TfrmAltaActivos::cbxTipoActivoChange);
    connect(u->cbxTipoMoneda, &QComboBox::activated, this, &TfrmAltaActivos::cbxTipoMonedaChange);
    // Unlike activated, dateChanged also fires when code sets the date. Places that must not have
    // the year's rate selected as a side effect block the signal first.
    connect(u->dtpFecha, &QDateEdit::dateChanged, this, &TfrmAltaActivos::dtpFechaChange);
    connect(u->cbxPorcIVA, &QComboBox::activated, this, qv::ui::conCapturaNumerica(this, [this] { CalculaTotales(); }));
    // Leaving the total recomputes with the flag as it is; leaving subtotal
    // or IVA makes the amounts typed by hand.
    connect(u->edtTotal, &QLineEdit::editingFinished, this,
            qv::ui::conCapturaNumerica(this, [this] { CalculaTotales(); }));
    for (QLineEdit *e : {u->edtSubtotal, u->edtIVA})
        connect(e, &QLineEdit::editingFinished, this, qv::ui::conCapturaNumerica(this, [this, e] {
                    // editingFinished also fires when the field is merely passed through. Only
                    // typing sets the modified flag (setText clears it), so tabbing across
                    // subtotal or IVA does not switch the window to hand-typed amounts.
                    if (!e->isModified()) return;
                    e->setModified(false);
                    ImportesManuales = true;
                    CalculaTotales();
                }));

    // Enter moves on in capture order.
    qv::ui::onEnter(u->cbxTipoCompra, [this, u] {
        cbxTipoCompraChange();
        u->cbxNumAcreedor->setFocus();
    });
    qv::ui::onEnter(u->cbxNumAcreedor, [this, u] {
        // The creditor is resolved first because the next focus depends on it: the invoice number
        // when one was found, otherwise the name list.
        cbxNumAcreedorChange();
        (Compra.idAcreedor > 0 ? static_cast<QWidget *>(u->edtNumFactura) : u->cbxNomAcreedor)->setFocus();
    });
    qv::ui::onEnter(u->cbxNomAcreedor, [this, u] {
        // A creditor already resolved is not looked up a second time. If the lookup finds none,
        // the focus stays on the name.
        if (Compra.idAcreedor <= 0) cbxNomAcreedorChange();
        if (Compra.idAcreedor > 0) u->edtNumFactura->setFocus();
    });
    qv::ui::onEnter(u->edtNumFactura, [this] { edtNumFacturaKeyPress(); });
    qv::ui::onEnter(u->dtpFecha, [this, u] {
        // A date in a year that ValidaEjercicio rejects keeps the focus here after the message.
        if (!func->ValidaEjercicio(u->dtpFecha->date().year())) {
            qv::ui::message(func->MensajeError);
            return;
        }
        if (u->cbxClasifActivos->isEnabled() && u->cbxClasifActivos->isVisible()) u->cbxClasifActivos->setFocus();
    });
    qv::ui::onEnter(u->cbxClasifActivos, [this, u] {
        cbxClasifActivosChange();
        u->edtNumActivo->setFocus();
    });
    qv::ui::onEnter(u->edtNumActivo, [u] { u->cbxTipoActivo->setFocus(); });
    qv::ui::onEnter(u->cbxTipoActivo, [this, u] {
        // Runs before the branch below: property goes on to its address, a class with a visible
        // use list to that list, and anything else to the model.
        cbxTipoActivoChange();
        if (Compra.esInmueble())
            u->edtCalleA->setFocus();
        else if (u->cbxTipoUso->isVisible())
            u->cbxTipoUso->setFocus();
        else
            u->edtModelo->setFocus();
    });
    cadena({u->cbxTipoUso, u->edtModelo, u->edtMarca, u->edtEjercicio, u->edtSerie, u->mmoDescripcion, u->edtTotal});
    cadena({u->edtCalleA, u->edtNumExtA, u->edtNumIntA, u->edtColoniaA, u->edtLocalidadA, u->cbxEntidadA, u->edtCPA});
    // The address chain ends at the postal code without a handler. From there the visible panel
    // decides between the building's and the land's first field.
    qv::ui::onEnter(u->edtCPA, [u] { (u->pnlDetEdificio->isVisible() ? u->edtTerrenoE : u->edtTerrenoT)->setFocus(); });
    cadena({u->edtTerrenoE, u->edtConstruccE, u->edtNumRegistroE, u->edtNumLibroE, u->edtNumFolioE, u->edtNumEscrituraE,
            u->edtFechaSeccPropE, u->edtNumNotariaE});
    cadena({u->edtTerrenoT, u->edtNumRegistroT, u->edtNumLibroT, u->edtFechaSeccPropT, u->edtNumNotariaT});
    // Building and land have separate chains, and both rejoin the common path at the commercial
    // value.
    for (QLineEdit *e : {u->edtNumNotariaE, u->edtNumNotariaT})
        qv::ui::onEnter(e, [u] { u->edtValorComercial->setFocus(); });
    qv::ui::onEnter(u->edtValorComercial, [u] { u->edtTotal->setFocus(); });
    qv::ui::onEnter(u->cbxPorcIVA, [this, u] {
        qv::ui::capturaNumerica(this, [this] { CalculaTotales(); });
        u->edtTotal->setFocus();
    });
    qv::ui::onEnter(u->edtSubtotal, [u] { u->edtIVA->setFocus(); });
    qv::ui::onEnter(u->edtIVA, [u] { u->edtTotal->setFocus(); });
    qv::ui::onEnter(u->edtTotal, [this, u] {
        // Enter on the total makes the total the source again, so subtotal and IVA typed by hand
        // are replaced by amounts worked out from it. The focus reaches the save button only if
        // the calculation went through.
        ImportesManuales = false;
        if (qv::ui::capturaNumerica(this, [this] { CalculaTotales(); })) u->btnGuardar->setFocus();
    });
    qv::ui::onEnter(u->cbxTipoMoneda, [this, u] {
        // The handler shows or hides the exchange rate, so it has to run before the visibility
        // test.
        cbxTipoMonedaChange();
        if (u->edtTipoCambio->isVisible()) u->edtTipoCambio->setFocus();
    });
    qv::ui::enterClicks(u->btnGuardar);
    // Fills the lists. The first show relies on them, since FormShow selects entries by index.
    FormCreate();
}

TfrmAltaActivos::~TfrmAltaActivos() {
    // Cleared only if it points at this object, so destroying one window does not lose track of
    // another.
    if (frmAltaActivos == this) frmAltaActivos = nullptr;
}

void TfrmAltaActivos::FormCreate() {
    auto *u = ui.get();
    Compra.idMoneda = func->IDMonedaPorTipo(Compra.moneda);
    u->cbxTipoCompra->addItem(Acreedor);
    // Must be set before llenaAcreedores, which uses it to list only the subaccounts of this
    // account.
    idCtaAcreedores_ = func->IDCuentaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS"));
    llenaAcreedores();
    {
        // Asset classes are the main, non-title accounts of the current company and branch that
        // carry the asset filter.
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT nomcuentacontable FROM vista_cuentas_contables WHERE idempresa = :e "
                                       "AND idsucursal = :s AND esctamayor = 1 AND esctatitulo = 0 "
                                       "AND filtroactivos = 1 ORDER BY nomcuentacontable"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
        QStringList clases{Seleccione};
        for (q.open(); !q.eof(); q.next()) clases << q.field(QStringLiteral("nomcuentacontable")).asString();
        u->cbxClasifActivos->addItems(clases);
    }
    idCtaIVA_ = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR"));
    {
        qv::ui::Lista tasas;
        func->LlenaNomCuentaFijo(idCtaIVA_, tasas);
        // Blank entry at index 0, which CalculaTotales reads as a rate of zero.
        u->cbxPorcIVA->addItem(QString());
        u->cbxPorcIVA->addItems(tasas.items());
    }
    u->cbxTipoUso->addItems({Seleccione, QStringLiteral("De pasajeros"), QStringLiteral("De carga")});
    {
        qv::ui::Lista entidades;
        func->LlenaEntidadesFederativas(entidades);
        u->cbxEntidadA->addItem(Seleccione);
        u->cbxEntidadA->addItems(entidades.items());
    }
    // The order matters: index 0 is pesos and index 1 dollars. cbxTipoMonedaChange shows the
    // exchange rate for any index above 0, and btnSelCFDIClick selects by these positions.
    u->cbxTipoMoneda->addItems({QStringLiteral("MXN"), QStringLiteral("USD")});
}

// Fills the number and name lists from one query, so the same row means the same creditor in both.
// It runs again after a creditor is added, which is why both lists are cleared before being
// filled.
void TfrmAltaActivos::llenaAcreedores() {
    auto *u = ui.get();
    qv::db::Query q(
        func->Conexion(),
        QStringLiteral("SELECT nomcuentacontable, posicion FROM vista_cuentas_contables WHERE idempresa = :e "
                       "AND idsucursal = :s AND esctamayor = 0 AND esctatitulo = 0 AND idctamayor = :m "
                       "AND filtroacreeddiv = 1 ORDER BY nomcuentacontable"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("m"), idCtaAcreedores_);
    // The single blank at index 0 stands for no creditor; the change handlers test the index and
    // the trimmed text.
    QStringList numeros{QStringLiteral(" ")}, nombres{QStringLiteral(" ")};
    for (q.open(); !q.eof(); q.next()) {
        numeros << QString::number(q.field(QStringLiteral("posicion")).asInteger());
        nombres << q.field(QStringLiteral("nomcuentacontable")).asString();
    }
    u->cbxNumAcreedor->clear();
    u->cbxNomAcreedor->clear();
    u->cbxNumAcreedor->addItems(numeros);
    u->cbxNomAcreedor->addItems(nombres);
}

void TfrmAltaActivos::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A show event can come again, for instance when the window is restored after being minimised.
    // Without this flag FormShow would wipe a capture in progress.
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

void TfrmAltaActivos::FormShow() {
    auto *u = ui.get();
    LimpiaActivo();
    u->cbxTipoMoneda->setCurrentIndex(0);
    u->cbxTipoMoneda->setEnabled(true);
    u->edtTipoCambio->hide();
    u->lblTipoCambio->hide();
    // Called by hand because setting the index does not trigger it. It leaves the currency's name,
    // symbol and id in Compra, along with the label of the total.
    cbxTipoMonedaChange();
    u->edtNumFactura->clear();
    u->cbxTipoCompra->setCurrentIndex(0);
    cbxTipoCompraChange();
    u->cbxNumAcreedor->setFocus();
}

// ---- Creditor ----

void TfrmAltaActivos::cbxTipoCompraChange() {
    // The creditor box is shown only for this kind of purchase, and the kind's text is what
    // edtNumFacturaKeyPress later tests.
    ui->gbxAcreedor->setVisible(ui->cbxTipoCompra->currentText() == Acreedor);
    Compra.tipoCompra = ui->cbxTipoCompra->currentIndex() >= 0 ? ui->cbxTipoCompra->currentText() : QString();
}

void TfrmAltaActivos::ponAcreedor(int idCuenta) {
    Compra.idAcreedor = idCuenta;
    // Reset before the query so that a creditor without a tax id row, or with a null in it, does
    // not keep the id of the one chosen before.
    Compra.idRFC = 0;
    if (idCuenta <= 0) return;
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idrfc FROM \"cuentas contables detalles\" "
                                                     "WHERE idcuentacontable = :c"));
    q.bind(QStringLiteral("c"), idCuenta);
    q.open();
    if (!q.eof() && !q.field(QStringLiteral("idrfc")).isNull())
        Compra.idRFC = q.field(QStringLiteral("idrfc")).asInteger();
}

void TfrmAltaActivos::cbxNumAcreedorChange() {
    auto *u = ui.get();
    // The name goes blank first, so a number that matches no subaccount does not stay beside the
    // previous creditor's name.
    u->cbxNomAcreedor->setCurrentIndex(0);
    const QString numero = u->cbxNumAcreedor->currentText().trimmed();
    if (u->cbxNumAcreedor->currentIndex() <= 0 || numero.isEmpty()) {
        ponAcreedor(0);
        return;
    }
    // The list shows the subaccount's position under the creditors account, not its id, so the
    // number has to be translated.
    ponAcreedor(func->IDSubCuentaPorPosicion(idCtaAcreedores_, numero.toInt()));
    if (Compra.idAcreedor > 0) eligeTexto(u->cbxNomAcreedor, func->NomCuentaPorID(Compra.idAcreedor));
}

// Mirror of cbxNumAcreedorChange: resolves the name to an id and then shows its position in the
// number list.
void TfrmAltaActivos::cbxNomAcreedorChange() {
    auto *u = ui.get();
    u->cbxNumAcreedor->setCurrentIndex(0);
    const QString nombre = u->cbxNomAcreedor->currentText();
    if (u->cbxNomAcreedor->currentIndex() <= 0 || nombre.trimmed().isEmpty()) {
        ponAcreedor(0);
        return;
    }
    ponAcreedor(func->IDSubCuentaPorNombre(idCtaAcreedores_, nombre));
    if (Compra.idAcreedor > 0)
        eligeTexto(u->cbxNumAcreedor, QString::number(func->PosicionCuentaPorID(Compra.idAcreedor)));
}

// show() returns at once even though the window is modal, so there is no result to read here. The
// new account comes back through RecibeCuentaDet, called on the object set as Receptor.
void TfrmAltaActivos::btnAltaClick() {
    auto *a = new TfrmAltaCuentasDetalles(this);
    frmAltaCuentasDetalles = a;
    a->Origen = QString::fromLatin1(Origen);
    a->NomCtaMayor = QStringLiteral("ACREEDORES DIVERSOS");
    a->Receptor = this;
    a->setWindowModality(Qt::ApplicationModal);
    a->show();
}

void TfrmAltaActivos::RecibeCuentaDet(const CuentaDetDevuelta &cuenta) {
    // Answers meant for another origin, or carrying no account, leave the capture untouched.
    if (cuenta.origen != QLatin1String(Origen) || cuenta.idCuentaContable <= 0) return;
    // The lists must be reloaded before selecting, because the new account is not in them yet and
    // eligeTexto would find nothing. The name handler then sets the creditor as if the clerk had
    // picked it.
    llenaAcreedores();
    eligeTexto(ui->cbxNomAcreedor, func->NomCuentaPorID(cuenta.idCuentaContable));
    cbxNomAcreedorChange();
    ui->edtNumFactura->setFocus();
}

// ---- Invoice look-up ----

void TfrmAltaActivos::edtNumFacturaKeyPress() {
    auto *u = ui.get();
    const QString texto = u->edtNumFactura->text();
    if (texto.trimmed().isEmpty()) return;
    // A text that yields no number of at least 1 is refused before any search.
    if (GuardadoActivo::NumeroFactura(texto) < 1) {
        qv::ui::message(QStringLiteral("No se localizó en número en la factura. Fac(") + texto + QStringLiteral("). "));
        return;
    }
    ActivoRegistrado r;
    const int acreedor = Compra.tipoCompra.toUpper() == QStringLiteral("ACREEDOR") ? Compra.idAcreedor : 0;
    if (!GuardadoActivo::Busca(GuardadoActivo::NumeroFactura(texto), acreedor, r)) {
        // An invoice not on record starts a new capture. LimpiaActivo keeps the creditor and the
        // invoice number, so what was just typed stays.
        LimpiaActivo();
        u->dtpFecha->setFocus();
        return;
    }
    CargaActivo(r);
    BloqueaCaptura();
}

void TfrmAltaActivos::CargaActivo(const ActivoRegistrado &r) {
    auto *u = ui.get();
    Registrado = r;
    Compra.idRFC = r.idRFC;
    // Setting the date can select that year's IVA rate through dtpFechaChange. The invoice's own
    // rate is therefore selected later, near the end of this method.
    u->dtpFecha->setDate(r.fechaFactura);
    // Order matters: the class handler rebuilds the type list and resets the use list, so type and
    // use can be selected only afterwards. The type handler then sets Limite and tipoFijo, which
    // the amounts below need.
    eligeTexto(u->cbxClasifActivos, r.clase);
    cbxClasifActivosChange();
    eligeTexto(u->cbxTipoActivo, r.tipo);
    cbxTipoActivoChange();
    eligeTexto(u->cbxTipoUso, r.tipoUso);
    u->edtNumActivo->setText(QString::number(r.numActivo));
    Compra.tasa = r.porcIVA;
    Compra.tieneRetenciones = r.tieneRetenciones;
    Compra.retIVA = r.retIVA;
    Compra.retISR = r.retISR;
    // The split is worked out from the total first, and the stored subtotal, IVA and subtotal
    // before withholdings then replace the computed ones. The saved figures are shown as they were
    // recorded, and only the other parts come from the calculation.
    Compra.importes = CalculoActivo::DesdeTotal(r.totalPagar, r.porcIVA, Limite, Compra.tipoFijo);
    Compra.importes.subtotal = r.subtotal;
    Compra.importes.iva = r.iva;
    Compra.importes.subtotalAntRet = r.subtotalAntRet;
    u->edtModelo->setText(r.modelo);
    u->edtMarca->setText(r.marca);
    u->edtEjercicio->setText(r.ejercicio > 0 ? QString::number(r.ejercicio) : QString());
    u->edtSerie->setText(r.serie);
    u->mmoDescripcion->setPlainText(r.descripcion);
    if (r.conDetalle) {
        u->edtCalleA->setText(r.calle);
        u->edtNumExtA->setText(r.numExterior);
        u->edtNumIntA->setText(r.numInterior);
        u->edtColoniaA->setText(r.colonia);
        u->edtLocalidadA->setText(r.localidad);
        eligeTexto(u->cbxEntidadA, r.estado);
        u->edtCPA->setText(r.codigoPostal > 0 ? QString::number(r.codigoPostal) : QString());
        // Zero means not given and is shown as an empty field.
        const auto numero = [](int n) { return n > 0 ? QString::number(n) : QString(); };
        // 01/01/1900 is the stored form of an empty date, as fechaDeMascara produces it, so it
        // goes back to a blank field.
        const QString fecha = r.fechaSeccPropiedad.year() > 1900
                                  ? r.fechaSeccPropiedad.toString(QStringLiteral("dd/MM/yyyy"))
                                  : QString();
        // Values that building and land share go to both panels. Only the panel of the asset's
        // class is visible, and leeCaptura reads that same one.
        for (QLineEdit *e : {u->edtTerrenoE, u->edtTerrenoT}) e->setText(conFormato(r.terrenoMts2));
        u->edtConstruccE->setText(conFormato(r.construccionMts2));
        for (QLineEdit *e : {u->edtNumRegistroE, u->edtNumRegistroT}) e->setText(numero(r.numRegistro));
        for (QLineEdit *e : {u->edtNumLibroE, u->edtNumLibroT}) e->setText(numero(r.numLibro));
        u->edtNumFolioE->setText(numero(r.numFolio));
        u->edtNumEscrituraE->setText(numero(r.numEscritura));
        for (QLineEdit *e : {u->edtFechaSeccPropE, u->edtFechaSeccPropT}) e->setText(fecha);
        for (QLineEdit *e : {u->edtNumNotariaE, u->edtNumNotariaT}) e->setText(numero(r.numNotaria));
        u->edtValorComercial->setText(conFormato(r.valorComercial));
    }
    // The list holds whole percentages as text. Dividing the scaled value by Scale turns a rate of
    // 16 into "16", which is the text to match.
    eligeTexto(u->cbxPorcIVA, QString::number(r.porcIVA.raw() / Currency::Scale));
    muestraImportes();
    u->edtTotal->setText(conFormato(r.totalPagar));
    // Only the caption changes. Whether a save modifies or inserts is decided in btnGuardarClick
    // by searching for the invoice again.
    u->btnGuardar->setText(QStringLiteral("Modificar"));
    u->btnEliminar->show();
}

// On a saved purchase the creditor, date, class, type, use and amounts are closed to editing, and
// the asset number becomes read-only. Descriptive fields stay open so they can be modified.
void TfrmAltaActivos::BloqueaCaptura() {
    auto *u = ui.get();
    for (QWidget *w : std::initializer_list<QWidget *>{u->gbxAcreedor, u->dtpFecha, u->cbxClasifActivos,
                                                       u->cbxTipoActivo, u->cbxTipoUso, u->pnlTotalFactura})
        w->setEnabled(false);
    u->edtNumActivo->setReadOnly(true);
}

// Must release exactly what BloqueaCaptura locks. A widget added to only one of the two lists
// would stay locked for the next capture or never lock at all.
void TfrmAltaActivos::DesbloqueaCaptura() {
    auto *u = ui.get();
    for (QWidget *w : std::initializer_list<QWidget *>{u->gbxAcreedor, u->dtpFecha, u->cbxClasifActivos,
                                                       u->cbxTipoActivo, u->cbxTipoUso, u->pnlTotalFactura})
        w->setEnabled(true);
    u->edtNumActivo->setReadOnly(false);
}

// ---- Class and type ----

void TfrmAltaActivos::cbxClasifActivosChange() {
    auto *u = ui.get();
    const QString texto = u->cbxClasifActivos->currentText();
    Compra.claseTexto = texto;
    // Index 0 or the placeholder gives id 0, which leaves the fixed name empty and the type list
    // with only its placeholder.
    Compra.idClase =
        (u->cbxClasifActivos->currentIndex() <= 0 || texto == Seleccione) ? 0 : func->IDCuentaPorNombre(texto);
    Compra.claseFijo = Compra.idClase > 0 ? func->NomCuentaFijoPorID(Compra.idClase) : QString();
    // The panels follow the account's fixed name, not the text shown in the list. Land and
    // buildings use the property panel, each with its own subpanel, and every other class uses the
    // general one.
    const bool terreno = Compra.claseFijo == QLatin1String(CompraActivo::Terrenos);
    const bool edificio = Compra.claseFijo == QLatin1String(CompraActivo::Edificios);
    u->pnlDetalles->setVisible(!terreno && !edificio);
    u->pnlDetalles2->setVisible(terreno || edificio);
    u->pnlDetTerreno->setVisible(terreno);
    u->pnlDetEdificio->setVisible(edificio);
    u->cbxTipoUso->setVisible(Compra.esTransporte());
    u->lblTipoUso->setVisible(Compra.esTransporte());
    // The use list starts at its placeholder when it applies and has no selection at all (-1) when
    // it does not.
    u->cbxTipoUso->setCurrentIndex(Compra.esTransporte() ? 0 : -1);
    u->cbxTipoActivo->clear();
    u->cbxTipoActivo->addItem(Seleccione);
    if (Compra.idClase > 0) {
        qv::ui::Lista tipos;
        func->LlenaSubCuentasSucursal(Compra.idClase, tipos);
        u->cbxTipoActivo->addItems(tipos.items());
    }
    u->cbxTipoActivo->setCurrentIndex(0);
    // Clears the type ids and the limit left by the previous class, since refilling the list does
    // not trigger the handler.
    cbxTipoActivoChange();
}

void TfrmAltaActivos::cbxTipoActivoChange() {
    auto *u = ui.get();
    const QString texto = u->cbxTipoActivo->currentText();
    Compra.tipoTexto = texto;
    // Start of a chain: text to subaccount, subaccount to fixed name, fixed names of class and
    // type to asset type, and asset type to depreciation limit. A step that finds nothing leaves 0
    // or empty, and the following ones do the same without a lookup.
    Compra.idTipoCuenta = (u->cbxTipoActivo->currentIndex() <= 0 || texto == Seleccione || Compra.idClase <= 0)
                              ? 0
                              : func->IDSubCuentaPorNombre(Compra.idClase, texto);
    Compra.tipoFijo = Compra.idTipoCuenta > 0 ? func->NomCuentaFijoPorID(Compra.idTipoCuenta) : QString();
    Compra.idTipoActivo = Compra.idTipoCuenta > 0 ? TfuncActivos().IDTipoActivo(Compra.claseFijo, Compra.tipoFijo) : 0;
    // CalculaTotales and CargaActivo pass this limit to DesdeTotal, so the type has to be chosen
    // before the total is split.
    Limite = Compra.idTipoActivo > 0 ? TfuncActivos().LimiteDepreciacionTipoActivo(Compra.idTipoActivo) : Currency();
}

// ---- Amounts ----

void TfrmAltaActivos::tasaDelAnio(int anio) {
    // Selects the rate of the given year if the list has it; otherwise the current selection
    // stays.
    const Currency tasa = func->PorcentajeAnual(QStringLiteral("IVA"), anio);
    eligeTexto(ui->cbxPorcIVA, QString::number(tasa.raw() / Currency::Scale));
}

void TfrmAltaActivos::dtpFechaChange() {
    tasaDelAnio(ui->dtpFecha->date().year());
}

void TfrmAltaActivos::cbxTipoMonedaChange() {
    auto *u = ui.get();
    const bool dolares = u->cbxTipoMoneda->currentText().trimmed().toUpper() == QStringLiteral("USD");
    Compra.moneda = dolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos");
    // The exchange rate is shown only: the amounts stay in the invoice's currency.
    u->edtTipoCambio->setVisible(u->cbxTipoMoneda->currentIndex() > 0);
    u->lblTipoCambio->setVisible(u->cbxTipoMoneda->currentIndex() > 0);
    Compra.simbolo = func->SimboloMoneda(Compra.moneda);
    u->lblTotal->setText(QStringLiteral("Total(") + Compra.simbolo + QStringLiteral(")"));
    Compra.idMoneda = func->IDMonedaPorTipo(Compra.moneda);
}

void TfrmAltaActivos::muestraImportes() {
    auto *u = ui.get();
    const ImportesActivo &m = Compra.importes;
    u->edtSubtotal->setText(conFormato(m.subtotal));
    u->edtIVA->setText(conFormato(m.iva));
    // The non-deductible part is shown only when it is above zero, so an empty field means there
    // is none.
    u->edtImporteNoDeduc->setText(m.noDeducible > Currency() ? conFormato(m.noDeducible) : QString());
}

void TfrmAltaActivos::CalculaTotales() {
    auto *u = ui.get();
    // Any recalculation drops the withholding flag and percentages held in Compra until then.
    Compra.tieneRetenciones = false;
    Compra.porcRetIVA = Compra.porcRetISR = Currency();
    // Index 0 is the blank entry and gives rate 0; choosing "16" gives 16.
    Compra.tasa = (u->cbxPorcIVA->currentIndex() >= 1 && !u->cbxPorcIVA->currentText().trimmed().isEmpty())
                      ? qv::importeDeTexto(u->cbxPorcIVA->currentText())
                      : Currency();
    if (ImportesManuales) {
        // By hand, subtotal and IVA are the source and the total is the result. In the other
        // branch the total is the source and the rest is derived from it. With an empty total and
        // no manual amounts, the previous amounts stay.
        Compra.importes =
            CalculoActivo::Manual(qv::ui::importeDe(u->edtSubtotal), qv::ui::importeDe(u->edtIVA), Compra.importes);
        muestraImportes();
        u->edtTotal->setText(conFormato(Compra.importes.total));
    } else if (!u->edtTotal->text().trimmed().isEmpty()) {
        const Currency total = qv::ui::importeDe(u->edtTotal);
        Compra.importes = CalculoActivo::DesdeTotal(total, Compra.tasa, Limite, Compra.tipoFijo);
        Compra.retIVA = Compra.retISR = Currency();
        muestraImportes();
        // Writes back the total that was typed, only formatted, so rounding in the split cannot
        // change the figure the clerk entered.
        u->edtTotal->setText(conFormato(total));
    }
    // The IVA account depends on the rate, so it is looked up again on each calculation.
    Compra.idCuentaIVA = GuardadoActivo::CuentaIVA(Compra.tasa);
}

// ---- Reset ----

void TfrmAltaActivos::LimpiaActivo() {
    auto *u = ui.get();
    // The form is unlocked first, because it may still be showing a saved purchase with its fields
    // disabled.
    DesbloqueaCaptura();
    {
        // The rate is selected explicitly below. dateChanged does not fire when the date is
        // already the same, so relying on the signal could leave the last invoice's rate selected.
        const QSignalBlocker b(u->dtpFecha);
        // A clock set in func->Reloj takes the place of the system date. The capture starts on the
        // first day of that year: on 15 June 2024 the field shows 01/01/2024.
        u->dtpFecha->setDate(QDate((func->Reloj ? func->Reloj() : QDate::currentDate()).year(), 1, 1));
    }
    u->edtUUID->clear();
    tasaDelAnio(u->dtpFecha->date().year());
    u->cbxClasifActivos->setCurrentIndex(0);
    cbxClasifActivosChange();
    // Only a proposal. The number can be taken before the save, and btnGuardarClick then reports
    // the one used.
    u->edtNumActivo->setText(QString::number(GuardadoActivo::NumActivoPropuesto()));
    u->gbxActivo->show();
    u->cbxTipoUso->setCurrentIndex(u->cbxTipoUso->isVisible() ? 0 : -1);
    for (QLineEdit *e :
         {u->edtModelo,         u->edtMarca,         u->edtEjercicio,      u->edtSerie,        u->edtCalleA,
          u->edtNumExtA,        u->edtNumIntA,       u->edtColoniaA,       u->edtLocalidadA,   u->edtCPA,
          u->edtValorComercial, u->edtTerrenoE,      u->edtConstruccE,     u->edtNumRegistroE, u->edtNumLibroE,
          u->edtNumFolioE,      u->edtNumEscrituraE, u->edtFechaSeccPropE, u->edtNumNotariaE,  u->edtTerrenoT,
          u->edtNumRegistroT,   u->edtNumLibroT,     u->edtFechaSeccPropT, u->edtNumNotariaT,  u->edtSubtotal,
          u->edtImporteNoDeduc, u->edtIVA,           u->edtTotal})
        e->clear();
    u->cbxEntidadA->setCurrentIndex(0);
    u->mmoDescripcion->clear();
    // Creditor, invoice number and currency are left alone, because the invoice lookup calls this
    // after the clerk has entered them.
    Compra.importes = ImportesActivo();
    Compra.activo = TfuncActivos::Activo();
    Compra.idProveedor = 0;
    Compra.tieneRetenciones = false;
    Compra.porcRetIVA = Compra.porcRetISR = Compra.retIVA = Compra.retISR = Currency();
    // Back to idFactura 0, which tells btnEliminarClick and btnGuardarClick that no saved purchase
    // is on display.
    Registrado = ActivoRegistrado();
    ImportesManuales = false;
    u->btnGuardar->setText(QStringLiteral("Guardar"));
    u->btnEliminar->hide();
}

void TfrmAltaActivos::btnLimpiarClick() {
    LimpiaActivo();
    // Goes one step further than LimpiaActivo by clearing the invoice number too. The creditor
    // stays, ready for another of its invoices.
    ui->edtNumFactura->clear();
    ui->edtNumFactura->setFocus();
}

// ---- Save ----

bool TfrmAltaActivos::leeCaptura() {
    auto *u = ui.get();
    // Reads into Compra what the change handlers have not already stored. Returning false stops
    // the save, so no later step runs on a partial reading.
    CompraActivo &c = Compra;
    TfuncActivos::Activo &a = c.activo;
    const bool edificio = c.claseFijo == QLatin1String(CompraActivo::Edificios);
    c.numFacturaTexto = u->edtNumFactura->text();
    c.uuid = u->edtUUID->text();
    c.fecha = u->dtpFecha->date();
    c.numActivoTexto = u->edtNumActivo->text();
    c.ejercicioTexto = u->edtEjercicio->text();
    a.tipoUso = u->cbxTipoUso->isVisible() ? u->cbxTipoUso->currentText() : QString();
    a.modelo = u->edtModelo->text();
    a.marca = u->edtMarca->text();
    a.serie = u->edtSerie->text();
    a.descripcion = u->mmoDescripcion->toPlainText();
    a.calle = u->edtCalleA->text();
    a.numExterior = u->edtNumExtA->text();
    a.numInterior = u->edtNumIntA->text();
    a.colonia = u->edtColoniaA->text();
    a.localidad = u->edtLocalidadA->text();
    a.estado = u->cbxEntidadA->currentText();
    // Numbers, areas and the property date are set to neutral values before being read. Fields
    // that do not apply to the class therefore cannot carry over a value from an earlier attempt.
    a.ejercicio = 0;
    if (!c.esInmueble() && !qv::ui::enteroDe(u->edtEjercicio, a.ejercicio)) return false;
    a.codigoPostal = 0;
    a.numRegistro = a.numLibro = a.numFolio = a.numEscritura = a.numNotaria = 0;
    a.terrenoMts2 = a.construccionMts2 = a.valorComercial = Currency();
    a.fechaSeccPropiedad = QDate(1900, 1, 1);
    // Everything below belongs to land and buildings only; other assets keep the neutral values.
    if (!c.esInmueble()) return true;
    if (!qv::ui::enteroDe(u->edtCPA, a.codigoPostal)) return false;
    a.valorComercial = qv::ui::importeDe(u->edtValorComercial);
    // Both panels have their own widgets for the same data, so each value must come from the panel
    // that matches the class.
    QLineEdit *fecha = edificio ? u->edtFechaSeccPropE : u->edtFechaSeccPropT;
    a.terrenoMts2 = qv::ui::importeDe(edificio ? u->edtTerrenoE : u->edtTerrenoT);
    if (!qv::ui::enteroDe(edificio ? u->edtNumRegistroE : u->edtNumRegistroT, a.numRegistro) ||
        !qv::ui::enteroDe(edificio ? u->edtNumLibroE : u->edtNumLibroT, a.numLibro) ||
        !qv::ui::enteroDe(edificio ? u->edtNumNotariaE : u->edtNumNotariaT, a.numNotaria))
        return false;
    // Built area, folio and deed number exist only in the building panel; for land they stay at
    // zero.
    if (edificio) {
        a.construccionMts2 = qv::ui::importeDe(u->edtConstruccE);
        if (!qv::ui::enteroDe(u->edtNumFolioE, a.numFolio) || !qv::ui::enteroDe(u->edtNumEscrituraE, a.numEscritura))
            return false;
    }
    a.fechaSeccPropiedad = fechaDeMascara(fecha->text());
    // An empty mask has already become 01/01/1900, which is valid, so only text that is not a real
    // date ends up here.
    if (!a.fechaSeccPropiedad.isValid()) {
        qv::ui::message(QStringLiteral("'") + fecha->text() + QStringLiteral("' no es una fecha válida"));
        fecha->setFocus();
        return false;
    }
    return true;
}

void TfrmAltaActivos::enfoca(const QString &campo) {
    if (campo.isEmpty()) return;
    // The property panels' fields carry the panel's suffix.
    QWidget *w = findChild<QWidget *>(campo);
    // The name comes from the check that failed. If no such widget exists, or it is hidden or
    // disabled, the focus stays where it is.
    if (w && w->isVisible() && w->isEnabled()) w->setFocus();
}

void TfrmAltaActivos::btnGuardarClick() {
    auto *u = ui.get();
    // A total typed and not yet left is computed as leaving it would.
    if (u->edtTotal->isModified() && !Registrado.idFactura) {
        // Done only for a new capture, so a saved invoice keeps its recorded amounts.
        u->edtTotal->setModified(false);
        ImportesManuales = false;
        CalculaTotales();
    }
    if (!leeCaptura()) return;
    GuardadoActivo g;
    // The rejection converts to true when a check failed. These checks cover new and saved
    // purchases alike, and g.NumFactura, used for the search below, is read only once they have
    // passed.
    if (const RechazoFactura r = g.Revisa(Compra)) {
        qv::ui::message(r.mensaje);
        enfoca(r.foco);
        return;
    }
    ActivoRegistrado registrado;
    // The invoice is searched for again instead of relying on Registrado, because its number may
    // have been typed without pressing Enter. The result separates a modification from a new
    // purchase.
    if (GuardadoActivo::Busca(g.NumFactura, Compra.idAcreedor, registrado)) {
        // With nothing changed, the save ends silently without asking or writing.
        if (!GuardadoActivo::HayCambios(Compra, registrado)) return;
        if (qv::ui::confirmYesNoCancel(QStringLiteral("Se actualizará la información del activo ¿Desea continuar?")) !=
            qv::ui::Answer::Yes)
            return;
        if (!g.Modifica(registrado.idFactura, Compra)) {
            qv::ui::message(g.Mensaje);
            return;
        }
        qv::ui::message(QStringLiteral("Se actualizó correctamente la información"));
        btnLimpiarClick();
        return;
    }
    // Further checks that apply only to a purchase not yet on record.
    if (const RechazoFactura r = g.RevisaNueva(Compra)) {
        qv::ui::message(r.mensaje);
        enfoca(r.foco);
        return;
    }
    // Read before saving, because Guarda can put a different number in Compra.activo.numActivo.
    const int mostrado = qv::ui::enteroDe(u->edtNumActivo);
    if (!g.Guarda(Compra)) {
        qv::ui::message(g.Mensaje.trimmed().isEmpty() ? QStringLiteral("Hubo errores, no se registró la factura")
                                                      : g.Mensaje);
        return;
    }
    QString mensaje = QStringLiteral("Se registró correctamente la compra del Activo");
    // If the window showed 15 and the asset was saved as 16, the message names both numbers so the
    // clerk can note the right one.
    if (Compra.activo.numActivo != mostrado)
        mensaje += QStringLiteral(". El número de activo ") + QString::number(mostrado) +
                   QStringLiteral(" ya estaba ocupado: el activo se guardó con el número ") +
                   QString::number(Compra.activo.numActivo) + QStringLiteral(".");
    qv::ui::message(mensaje);
    btnLimpiarClick();
}

void TfrmAltaActivos::btnEliminarClick() {
    // Deletion acts on the purchase loaded on screen, not on whatever invoice number is typed at
    // the moment.
    if (Registrado.idFactura <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada ninguna factura de activo"));
        return;
    }
    if (qv::ui::confirmYesNoCancel(
            QStringLiteral("Se eliminará el activo completamente, con todas sus depreciaciones ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    // Reached only after an explicit Yes; No and Cancel both leave the asset in place.
    GuardadoActivo g;
    qv::ui::message(g.Elimina(Registrado.idFactura) ? QStringLiteral("Se eliminó correctamente el activo") : g.Mensaje);
    btnLimpiarClick();
}

void TfrmAltaActivos::btnSelCFDIClick() {
    auto *u = ui.get();
    const QString archivo =
        qv::ui::openFileName(QStringLiteral("Seleccionar CFDI"), QString(), QStringLiteral("XML files (*.xml *.XML)"));
    if (archivo.isEmpty()) return;
    GastoCFDI g;
    bool leido = false;
    // Three outcomes: a text is a rejection to show, an empty text with leido still false ends
    // quietly, and leido true means the document's data can be put on screen.
    const QString rechazo = GuardadoActivo::LeeCFDI(archivo, Compra, g, leido);
    if (!rechazo.isEmpty()) {
        qv::ui::message(rechazo);
        return;
    }
    if (!leido) return;
    // A currency other than these two leaves the selection as it was.
    if (g.Moneda == QStringLiteral("Pesos") || g.Moneda == QStringLiteral("Dólares")) {
        u->cbxTipoMoneda->setCurrentIndex(g.Moneda == QStringLiteral("Pesos") ? 0 : 1);
        cbxTipoMonedaChange();
        if (g.Moneda != QStringLiteral("Pesos")) u->edtTipoCambio->setText(qv::conMascara(g.TipoCambio, 4));
    }
    u->edtNumFactura->setText(Compra.numFacturaTexto);
    u->edtUUID->setText(Compra.uuid);
    {
        // Blocked so that the date does not select its year's rate; the rate comes from the
        // document just below.
        const QSignalBlocker b(u->dtpFecha);
        u->dtpFecha->setDate(Compra.fecha);
    }
    if (Compra.tasa > Currency()) eligeTexto(u->cbxPorcIVA, QString::number(Compra.tasa.raw() / Currency::Scale));
    muestraImportes();
    // Setting the text leaves the field unmodified, so btnGuardarClick keeps the document's
    // amounts instead of splitting the total again.
    u->edtTotal->setText(conFormato(Compra.importes.total));
    // The amounts stay as the document gives them until one is typed again.
    u->edtSubtotal->setModified(false);
    u->edtIVA->setModified(false);
}

void TfrmAltaActivos::btnGenRepCobClick() {
    // The report is opened through the window registry by class name, with the origin passed as a
    // named value, so its header is not needed here.
    qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmRepRelActivos"),
                                             {{QStringLiteral("Origen"), QString::fromLatin1(Origen)}});
}

void TfrmAltaActivos::btnHelpClick() {
    const QString doc = func->BuscaDocAyuda(QStringLiteral("TfrmAltaActivos"), QString());
    if (doc.trimmed().isEmpty()) return;
    // Text containing "://" is taken as a URL and anything else as a local path. Parsing a path as
    // a URL could mistake a drive letter for the scheme.
    QDesktopServices::openUrl(doc.contains(QLatin1String("://")) ? QUrl(doc) : QUrl::fromLocalFile(doc));
}
