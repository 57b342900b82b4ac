/*
 * Captures a guarantee deposit in steps that build on each other: a radio button sets supplier
 * type and currency and loads the matching suppliers, the combo picks one and finds its
 * subaccount, and the amount field completes the data. The choices gather in Deposito, where each
 * step clears what depended on the earlier choice. The amount stays in its edit field until
 * contabiliza() copies it into the deposit to post.
 */
#include "payments/TfrmDepositosGarantia.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "payments/RejillaPago.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "ui_TfrmDepositosGarantia.h"

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmDepositosGarantia, 40, QStringLiteral("Depósitos en garantía"))

TfrmDepositosGarantia::TfrmDepositosGarantia(QWidget *parent, MarcoPago &marco)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmDepositosGarantia>()), marco_(marco) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    IDCtaDepositosGarantia = func->IDCuentaPorNomFijo(QStringLiteral("DEPOSITOS EN GARANTIA ACTIVO"));
    // clicked is emitted for the user's action and not by setChecked(), so limpia() can uncheck
    // the buttons without starting a supplier query.
    for (QRadioButton *b : {ui->rbtBienes, ui->rbtServicios, ui->rbtBienesDlls, ui->rbtServiciosDlls})
        connect(b, &QRadioButton::clicked, this, [this] { rgpTipoProvClick(); });
    connect(ui->cbxDepositosGar, &QComboBox::activated, this, [this] { cbxDepositosGarChange(); });
    qv::ui::onEnter(ui->cbxDepositosGar, [this] { ui->edtImporteDepGar->setFocus(); });
    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    connect(ui->edtImporteDepGar, &QLineEdit::editingFinished, this, cn([this] { edtImporteDepGarExit(); }));
    qv::ui::onEnter(ui->edtImporteDepGar, cn([this] {
                        marco_.CalculaSaldoPorAplicar();
                        enfocaGuardarSiSaldado(this, marco_);
                    }));
    limpia();
}

TfrmDepositosGarantia::~TfrmDepositosGarantia() = default;

QWidget *TfrmDepositosGarantia::primerControl() {
    return ui->rbtBienes;
}

void TfrmDepositosGarantia::limpia() {
    for (QRadioButton *b : {ui->rbtBienes, ui->rbtServicios, ui->rbtBienesDlls, ui->rbtServiciosDlls}) {
        // An auto-exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for the change and restored afterwards.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    ui->cbxDepositosGar->clear();
    ui->cbxDepositosGar->addItem(QStringLiteral("[Seleccione]"));
    ui->edtImporteDepGar->clear();
    ui->edtImporteDepGar2->clear();
    // Drops currency, supplier and subaccounts together, so nothing of the previous deposit
    // remains for the next one.
    Deposito = DepositoGarantia();
    TipoProveedorDeposito.clear();
}

// Turns the four buttons into two independent answers, type and currency: rbtServiciosDlls gives
// "Servicios" and "Dólares", rbtBienes gives "Bienes" and "Pesos". The supplier list is then
// loaded for that pair.
void TfrmDepositosGarantia::rgpTipoProvClick() {
    const bool servicios = ui->rbtServicios->isChecked() || ui->rbtServiciosDlls->isChecked();
    const bool dolares = ui->rbtBienesDlls->isChecked() || ui->rbtServiciosDlls->isChecked();
    TipoProveedorDeposito = servicios ? QStringLiteral("Servicios") : QStringLiteral("Bienes");
    Deposito.tipoMoneda = dolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos");
    Deposito.idMoneda = func->IDMonedaPorTipo(Deposito.tipoMoneda);
    ui->cbxDepositosGar->clear();
    ui->cbxDepositosGar->addItem(QStringLiteral("[Seleccione]"));
    qv::db::Query &q = qry->ProveedoresList;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("pTipoProveedor"), TipoProveedorDeposito)
        .bind(QStringLiteral("pIDMoneda"), Deposito.idMoneda);
    QStringList nombres;
    for (q.open(); !q.eof(); q.next()) nombres << q.field(QStringLiteral("nomproveedor")).asString();
    q.close();
    // Only the names are sorted; the placeholder is already in the combo and keeps index 0, which
    // cbxDepositosGarChange() reads as no choice.
    nombres.sort();
    ui->cbxDepositosGar->addItems(nombres);
    ui->cbxDepositosGar->setCurrentIndex(0);
    // The supplier chosen before belonged to the previous type and currency, so it is forgotten
    // along with the old list.
    Deposito.idProveedor = Deposito.idSubCuenta = 0;
    Deposito.proveedor.clear();
    // The exchange fluctuation subaccount is looked up unless both the payment and the deposit are
    // in pesos. A dollar deposit paid in pesos needs it, and so does a deposit in pesos paid from
    // an account in another currency.
    if (!(marco_.pago().enPesos() && Deposito.tipoMoneda == u"Pesos")) {
        Deposito.idSubCtaFluctuacion = CuentaFluctuacionDepositos(IDCtaDepositosGarantia);
        if (Deposito.idSubCtaFluctuacion <= 0)
            qv::ui::message(
                QStringLiteral("No se localizó la subcuenta de Fluctuacion Cambiaria para los Depósitos en Garantía"));
    }
}

void TfrmDepositosGarantia::cbxDepositosGarChange() {
    // Cleared before anything else, so each early return below leaves no supplier or subaccount
    // from the previous choice.
    Deposito.idSubCuenta = 0;
    Deposito.idProveedor = 0;
    Deposito.proveedor.clear();
    if (ui->cbxDepositosGar->currentIndex() < 1) return;
    Deposito.proveedor = ui->cbxDepositosGar->currentText();
    qv::db::Query &q = qry->ProveedoresporNom;
    q.close();
    // Type and currency narrow the search along with the name, the same values that
    // rgpTipoProvClick() used to fill the combo.
    q.bind(QStringLiteral("pNomProveedor"), Deposito.proveedor)
        .bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("pTipoProveedor"), TipoProveedorDeposito)
        .bind(QStringLiteral("pIDMoneda"), Deposito.idMoneda);
    q.open();
    Deposito.idProveedor = q.isEmpty() ? 0 : q.field(QStringLiteral("idproveedor")).asInteger();
    q.close();
    if (Deposito.idProveedor <= 0) return;
    // A negative result becomes 0, so 0 is the one value that stands for "no subaccount".
    Deposito.idSubCuenta = std::max(0, func->IDEntidadCtaMayor(Deposito.idProveedor, QStringLiteral("PROVEEDOR"),
                                                               QStringLiteral("DEPOSITOS EN GARANTIA ACTIVO"), 0));
    if (Deposito.idSubCuenta <= 0)
        qv::ui::message(QStringLiteral("No hay una subcuenta de Depósitos en Garantía para este proveedor. "));
}

Currency TfrmDepositosGarantia::total() const {
    qv::LecturaTolerante tolerante;
    return qv::ui::importeDe(ui->edtImporteDepGar);
}

void TfrmDepositosGarantia::edtImporteDepGarExit() {
    const Currency t = marco_.TipoCambioCapturado();
    const Currency a = qv::ui::importeDe(ui->edtImporteDepGar);
    if (!ui->edtImporteDepGar->text().trimmed().isEmpty()) ui->edtImporteDepGar->setText(qv::conMascara(a));
    if (!Deposito.tipoMoneda.isEmpty() && Deposito.tipoMoneda != u"Pesos") {
        // The amount typed is in the payment's currency and the second field shows the other one.
        // At a rate of 18.50, 100 paid in dollars shows 1,850 pesos, and 1,850 paid in pesos shows
        // 100 dollars. With no rate the division is avoided and zero is shown.
        const Currency otra = !marco_.pago().enPesos() ? a * t : (t > Currency() ? a / t : Currency());
        ui->edtImporteDepGar2->setText(qv::conMascara(otra));
    }
    marco_.CalculaSaldoPorAplicar();
    enfocaGuardarSiSaldado(this, marco_);
}

bool TfrmDepositosGarantia::valida(Pago &) {
    (void)qv::ui::importeDe(ui->edtImporteDepGar);
    const QString m = RevisaDepositoGarantia(Deposito);
    if (m.isEmpty()) return true;
    qv::ui::message(m);
    // Focus is requested only when the panel is on screen.
    if (isVisible()) ui->cbxDepositosGar->setFocus();
    return false;
}

void TfrmDepositosGarantia::contabiliza(Pago &p) {
    p.TipoCambio = marco_.TipoCambioCapturado();
    // The amount is added to a copy, so Deposito keeps only what the type and supplier handlers
    // put there.
    DepositoGarantia d = Deposito;
    d.importe = total();
    ContabilizarDepositosGarantia(p, d);
}
