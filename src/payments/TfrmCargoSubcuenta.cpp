/*
 * Runs two panels that charge one amount to a subaccount picked from a combo, the shared work
 * sitting in a base class and the filling of the combo in each subclass. The subclass constructor
 * sets titles and object names and loads the list; a choice in the combo then sets IDSubCuenta,
 * and leaving the amount field reformats it and has the payment frame recalculate its balance. On
 * saving, valida() checks amount and subaccount, and contabiliza() posts them from the same
 * fields.
 */
#include "payments/TfrmCargoSubcuenta.h"

#include "data/Tfunc.h"
#include "payments/RejillaPago.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "ui_TfrmCargoSubcuenta.h"

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmRentasAnticipadas, 41, QStringLiteral("Rentas anticipadas"))
QV_REGISTRA_PANEL_PAGO(TfrmDevolucionCliente, 43, QStringLiteral("Dev. Al cliente por cobro duplicado"))

TfrmRentasAnticipadas::TfrmRentasAnticipadas(QWidget *parent, MarcoPago &marco)
    : TfrmCargoSubcuenta(parent, marco, ClaseCargoSubcuenta::RentasAnticipadas(),
                         QStringLiteral("RENTAS ANTICIPADAS")) {
    setObjectName(QStringLiteral("gbxRentasAnticipadas"));
    setTitle(QStringLiteral("Rentas Anticipadas"));
    ui->cbxSubcuenta->setObjectName(QStringLiteral("cbxRentasAnticipadas"));
    ui->edtImporte->setObjectName(QStringLiteral("edtImporteRenAnti"));
    ui->lblSubcuenta->setText(QStringLiteral("Seleccione el Nombre o Razón Social"));
    // Called here and not in the base constructor because it runs the virtual llena(), which has
    // no body to dispatch to until the subclass is under construction.
    LlenaSubcuentas();
}

void TfrmRentasAnticipadas::llena() {
    qv::ui::Lista lista(ui->cbxSubcuenta);
    func->LlenaSubCuentasSucursal(std::max(0, IDCtaMayor), lista);
    // Index 0 must be the placeholder, since cbxSubcuentaChange() takes an index below 1 as no
    // choice. It is inserted only when the filler has not already put it there. This panel leaves
    // ids empty, so its choices are resolved by name.
    if (ui->cbxSubcuenta->count() == 0 || ui->cbxSubcuenta->itemText(0) != u"[Seleccione]")
        ui->cbxSubcuenta->insertItem(0, QStringLiteral("[Seleccione]"));
}

TfrmDevolucionCliente::TfrmDevolucionCliente(QWidget *parent, MarcoPago &marco)
    : TfrmCargoSubcuenta(parent, marco, ClaseCargoSubcuenta::DevolucionCliente(), QStringLiteral("OTROS INGRESOS")) {
    setObjectName(QStringLiteral("gbxDevCliente"));
    setTitle(QStringLiteral("Dev. Al cliente por cobro duplicado"));
    ui->cbxSubcuenta->setObjectName(QStringLiteral("cbxDevCliente"));
    ui->edtImporte->setObjectName(QStringLiteral("edtImporteDevCte"));
    ui->lblSubcuenta->setText(QStringLiteral("Seleccione el nombre del cliente"));
    LlenaSubcuentas();
}

void TfrmDevolucionCliente::llena() {
    qv::ui::Lista nombres(ui->cbxSubcuenta);
    for (qv::ui::Lista *l : {&ids, &numeros, &nomFijos, &exentas, &sinRFC}) l->clear();
    func->LlenaSubCuentasFiltro(std::max(0, IDCtaMayor), nombres, ids, numeros, nomFijos, exentas, sinRFC, QString());
    if (ui->cbxSubcuenta->count() == 0 || ui->cbxSubcuenta->itemText(0) != u"[Seleccione]") {
        ui->cbxSubcuenta->insertItem(0, QStringLiteral("[Seleccione]"));
        // The names have just moved down one place, so ids gets a leading "0" to stay level with
        // the combo. With names A, B and ids 7, 9, the combo becomes placeholder, A, B and ids 0,
        // 7, 9; picking A at index 1 still gives 7.
        QStringList v = ids.items();
        v.prepend(QStringLiteral("0"));
        ids.assign(v);
    }
}

// marco and clase are kept as references, so both must outlive the panel.
TfrmCargoSubcuenta::TfrmCargoSubcuenta(QWidget *parent, MarcoPago &marco, const ClaseCargoSubcuenta &clase,
                                       const QString &ctaMayor)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmCargoSubcuenta>()), marco_(marco), clase_(clase) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    IDCtaMayor = func->IDCuentaPorNomFijo(ctaMayor);
    // activated fires on a user's choice, not on setCurrentIndex(), so code that moves the index
    // must set IDSubCuenta itself, as limpia() does.
    connect(ui->cbxSubcuenta, &QComboBox::activated, this, [this] { cbxSubcuentaChange(); });
    qv::ui::onEnter(ui->cbxSubcuenta, [this] { ui->edtImporte->setFocus(); });
    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    connect(ui->edtImporte, &QLineEdit::editingFinished, this, cn([this] { edtImporteExit(); }));
    qv::ui::onEnter(ui->edtImporte, cn([this] {
                        marco_.CalculaSaldoPorAplicar();
                        enfocaGuardarSiSaldado(this, marco_);
                    }));
}

// Defined here, where the Ui class is complete; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
TfrmCargoSubcuenta::~TfrmCargoSubcuenta() = default;

void TfrmCargoSubcuenta::LlenaSubcuentas() {
    ui->cbxSubcuenta->clear();
    llena();
    ui->cbxSubcuenta->setCurrentIndex(0);
}

QWidget *TfrmCargoSubcuenta::primerControl() {
    return ui->cbxSubcuenta;
}

void TfrmCargoSubcuenta::limpia() {
    ui->cbxSubcuenta->setCurrentIndex(0);
    IDSubCuenta = 0;
    ui->edtImporte->clear();
}

// Resolves the choice in three ways: the placeholder or no entry gives 0, an index covered by ids
// takes the id stored there, and otherwise the name is looked up under IDCtaMayor, with a negative
// result turned into 0.
void TfrmCargoSubcuenta::cbxSubcuentaChange() {
    const int i = ui->cbxSubcuenta->currentIndex();
    if (i < 1)
        IDSubCuenta = 0;
    else if (ids.count() > i)
        IDSubCuenta = ids.item(i).toInt();
    else
        IDSubCuenta = std::max(0, func->IDSubCuentaPorNombre(IDCtaMayor, ui->cbxSubcuenta->currentText()));
}

Currency TfrmCargoSubcuenta::total() const {
    qv::LecturaTolerante tolerante;
    return qv::ui::importeDe(ui->edtImporte);
}

void TfrmCargoSubcuenta::edtImporteExit() {
    const Currency a = qv::ui::importeDe(ui->edtImporte);
    // An empty field stays empty instead of showing a formatted zero. The balance is recalculated
    // before the focus test, which depends on it.
    if (!ui->edtImporte->text().trimmed().isEmpty()) ui->edtImporte->setText(qv::conMascara(a));
    marco_.CalculaSaldoPorAplicar();
    enfocaGuardarSiSaldado(this, marco_);
}

// An empty message from RevisaCargoSubcuenta means the data passed. Otherwise the message is shown
// and the combo gets the focus, provided it can take it.
bool TfrmCargoSubcuenta::valida(Pago &) {
    const QString m = RevisaCargoSubcuenta(clase_, qv::ui::importeDe(ui->edtImporte), IDSubCuenta);
    if (m.isEmpty()) return true;
    qv::ui::message(m);
    if (isVisible() && ui->cbxSubcuenta->isEnabled()) ui->cbxSubcuenta->setFocus();
    return false;
}

void TfrmCargoSubcuenta::contabiliza(Pago &p) {
    ContabilizarCargoSubcuenta(p, clase_, total(), IDSubCuenta,
                               ui->cbxSubcuenta->currentIndex() >= 0 ? ui->cbxSubcuenta->currentText() : QString());
}
