/*
 * Adds a loan concept from a name and a movement type, and tells the parent window of it as the
 * dialog closes. IDConcepto links the two steps: btnAgregarClick sets it and closes, and
 * closeEvent reports only when it is above zero. The opener has to set Origen before showing the
 * dialog, or nothing is reported.
 */
#include "treasury/prestamos/TfrmAltaConceptoPres.h"

#include "data/Tfunc.h"
#include "platform/ui/Dialogs.h"
#include "treasury/prestamos/ReceptorPresBan.h"
#include "ui_TfrmAltaConceptoPres.h"

#include <QCloseEvent>

TfrmAltaConceptoPres::TfrmAltaConceptoPres(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmAltaConceptoPres>()) {
    ui->setupUi(this);
    connect(ui->btnAgregar, &QPushButton::clicked, this, [this] { btnAgregarClick(); });
}

TfrmAltaConceptoPres::~TfrmAltaConceptoPres() = default;

void TfrmAltaConceptoPres::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmAltaConceptoPres::FormShow() {
    // No movement type is chosen until the clerk picks one.
    for (QRadioButton *b : {ui->rbCargo, ui->rbAbono}) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for the change and then restored.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    ui->edtConceptoPres->setFocus();
}

void TfrmAltaConceptoPres::btnAgregarClick() {
    TipoMovimiento = ui->rbCargo->isChecked()   ? ui->rbCargo->text()
                     : ui->rbAbono->isChecked() ? ui->rbAbono->text()
                                                : QString();
    NomConcepto = ui->edtConceptoPres->text().trimmed();
    const QString tipo = TipoMovimiento.trimmed().toUpper();
    // The type is the button's own caption, so changing a caption on the form to anything but
    // these two words, in whatever case, makes this check refuse it.
    if (tipo != QStringLiteral("CARGO") && tipo != QStringLiteral("ABONO")) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de movimiento"));
        ui->rbCargo->setFocus();
        return;
    }
    if (NomConcepto.isEmpty()) {
        qv::ui::message(QStringLiteral("Debe capturar el nombre del concepto"));
        ui->edtConceptoPres->setFocus();
        return;
    }
    IDConcepto = func->AltaConceptoPres(NomConcepto, TipoMovimiento);
    // The dialog stays open with its capture, so the clerk can try again.
    if (IDConcepto <= 0) {
        qv::ui::message(QStringLiteral("No se registró el concepto"));
        return;
    }
    close();
}

void TfrmAltaConceptoPres::closeEvent(QCloseEvent *event) {
    if (Origen.trimmed() == QStringLiteral("Alta Pagos Prestamos") && IDConcepto > 0)
        if (auto *r = dynamic_cast<ReceptorPresBan *>(parentWidget())) r->ConceptoAgregado(NomConcepto);
    QDialog::closeEvent(event);
}
