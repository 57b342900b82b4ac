/*
 * Turns a typed discount into an amount and a percentage of `ImporteBase`, for the opener to read
 * once the dialog is accepted. The radio buttons decide `TipoDescto` through rgpTipoDesctoClick,
 * and edtDesctoExit reads that text to know which figure was typed and which one to derive.
 * Leaving the edit, pressing Enter in it and clicking the button all end in edtDesctoExit, so the
 * results follow the last text read.
 */
#include "sales/cotizacion/TfrmAplicarDescto.h"

#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/EnterKey.h"
#include "ui_TfrmAplicarDescto.h"

#include <QShowEvent>

TfrmAplicarDescto::TfrmAplicarDescto(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmAplicarDescto>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    connect(u->rbtPorCantidad, &QRadioButton::toggled, this, [this] { rgpTipoDesctoClick(); });
    connect(u->rbtPorPorcentaje, &QRadioButton::toggled, this, [this] { rgpTipoDesctoClick(); });
    // edtDesctoExit throws on text that is not a number, so the slots that reach it are wrapped in
    // conCapturaNumerica.
    connect(u->edtDescto, &QLineEdit::editingFinished, this,
            qv::ui::conCapturaNumerica(this, [this] { edtDesctoExit(); }));
    qv::ui::onEnter(u->edtDescto, qv::ui::conCapturaNumerica(this, [this] {
                        edtDesctoExit();
                        ui->btnAplicar->setFocus();
                    }));
    // The figures are computed from what is typed before the dialog closes.
    connect(u->btnAplicar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnAplicarClick(); }));
    qv::ui::anchoDeImportes(this);
}

TfrmAplicarDescto::~TfrmAplicarDescto() = default;

void TfrmAplicarDescto::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored;
    // resetting then would wipe what the user has typed.
    if (!event->spontaneous()) FormShow();
}

void TfrmAplicarDescto::FormShow() {
    ui->edtDescto->clear();
    ui->edtTotalDescto->clear();
    ui->rbtPorCantidad->setChecked(true);
    // setChecked emits toggled only when the state changes, so with the amount option already
    // checked this call is what sets `TipoDescto` and the labels.
    rgpTipoDesctoClick();
    ui->edtDescto->setFocus();
}

void TfrmAplicarDescto::rgpTipoDesctoClick() {
    const bool porcentaje = ui->rbtPorPorcentaje->isChecked();
    TipoDescto = porcentaje ? QStringLiteral("POR PORCENTAJE") : QStringLiteral("POR CANTIDAD");
    ui->lbledtDescto->setText(porcentaje ? QStringLiteral("(%)") : QStringLiteral("Descto."));
    ui->edtTotalDescto->setVisible(porcentaje);
}

void TfrmAplicarDescto::edtDesctoExit() {
    const qv::Currency valor = qv::ui::importeDe(ui->edtDescto);
    if (TipoDescto == QStringLiteral("POR CANTIDAD")) {
        ImporteDescto = valor;
        // 500 off a base of 2,000 gives 100 × 500 ÷ 2,000 = 25 %. The test on the base keeps a
        // zero out of the division.
        PorcentajeDescto =
            ImporteBase > qv::Currency() ? qv::Currency(100).share(ImporteDescto, ImporteBase) : qv::Currency();
        // A base or an amount not above zero leaves no percentage, and the amount is then dropped
        // too: 50 typed over a base of 0 ends as 0 and 0.
        if (PorcentajeDescto <= qv::Currency()) {
            ImporteDescto = qv::Currency();
            PorcentajeDescto = qv::Currency();
        }
        ui->edtDescto->setText(qv::conMascara(ImporteDescto));
    } else if (TipoDescto == QStringLiteral("POR PORCENTAJE")) {
        PorcentajeDescto = valor;
        // 12.5 % of 199.99 is 24.99875, held as 25.00.
        ImporteDescto = ImporteBase.share(PorcentajeDescto, qv::Currency(100)).rounded(2);
        ui->edtTotalDescto->setText(qv::conMascara(ImporteDescto));
    } else {
        ImporteDescto = qv::Currency();
    }
}

void TfrmAplicarDescto::btnAplicarClick() {
    // Worked again here because the option may have changed since the edit was last read. If the
    // text is refused, the exception skips accept() and the dialog stays open.
    edtDesctoExit();
    accept();
}
