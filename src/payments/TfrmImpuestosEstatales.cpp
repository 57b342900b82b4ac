/*
 * Captures one state-tax payment, a concept and an amount, and posts it to a fixed subaccount. The
 * amount is kept in its edit: leaving the field or pressing Enter formats it and updates the
 * balance, and total reads it again for the balance and the posting. The subaccount's id is found
 * once in the constructor and used by both valida and contabiliza.
 */
#include "payments/TfrmImpuestosEstatales.h"

#include "data/Tfunc.h"
#include "payments/Impuestos.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "ui_TfrmImpuestosEstatales.h"

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmImpuestosEstatales, 12, QStringLiteral("Impuestos Estatales"))

TfrmImpuestosEstatales::TfrmImpuestosEstatales(QWidget *parent, MarcoPago &marco)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmImpuestosEstatales>()), marco_(marco) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    connect(ui->edtImporteImpEst, &QLineEdit::editingFinished, this, cn([this] { edtImporteImpEstExit(); }));
    qv::ui::onEnter(ui->mmoConceptoImpEst, [this] { ui->edtImporteImpEst->setFocus(); });
    // Enter runs the same step as leaving the field, so the balance is updated even while the
    // focus stays here.
    qv::ui::onEnter(ui->edtImporteImpEst, cn([this] { edtImporteImpEstExit(); }));
    // The lookup has two steps, the major account by its fixed name and then the subaccount under
    // it. Both texts are search keys and must match the stored names.
    IDSubCtaImpuestosEstatales =
        func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS")),
                                    QStringLiteral("Impuestos municipales y federales"));
}

TfrmImpuestosEstatales::~TfrmImpuestosEstatales() = default;

QWidget *TfrmImpuestosEstatales::primerControl() {
    return ui->mmoConceptoImpEst;
}

Currency TfrmImpuestosEstatales::total() const {
    qv::LecturaTolerante tolerante;
    return qv::ui::importeDe(ui->edtImporteImpEst);
}

// Empties the two fields; the subaccount's id does not depend on the capture and is kept.
void TfrmImpuestosEstatales::limpia() {
    ui->mmoConceptoImpEst->clear();
    ui->edtImporteImpEst->clear();
}

void TfrmImpuestosEstatales::edtImporteImpEstExit() {
    ui->edtImporteImpEst->setText(qv::conMascara(qv::ui::importeDe(ui->edtImporteImpEst)));
    marco_.CalculaSaldoPorAplicar();
}

bool TfrmImpuestosEstatales::valida(Pago &) {
    (void)qv::ui::importeDe(ui->edtImporteImpEst);
    // The check answers with a text, and an empty one means the capture is accepted. The id goes
    // along so that the subaccount is checked too.
    const QString m = RevisaImpuestosEstatales(ui->mmoConceptoImpEst->toPlainText(), IDSubCtaImpuestosEstatales);
    if (m.isEmpty()) return true;
    qv::ui::message(m);
    // The focus goes to the concept when it is what is missing, and just while the panel is
    // visible.
    if (ui->mmoConceptoImpEst->toPlainText().trimmed().isEmpty() && isVisible()) ui->mmoConceptoImpEst->setFocus();
    return false;
}

void TfrmImpuestosEstatales::contabiliza(Pago &p) {
    ContabilizarImpuestosEstatales(p, total(), ui->mmoConceptoImpEst->toPlainText(), IDSubCtaImpuestosEstatales);
}
