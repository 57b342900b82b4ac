// Related CFDIs of the invoice ("CFDI RELACIONADOS") and the replacement
// invoice of a cancellation ("MOTIVO CANCELACIÓN"): both find an invoice of
// the company by series and number.  Each related row keeps the relation type
// chosen when it was added, so one invoice may relate to several CFDI with
// different relation types.
#include "data/Tfunc.h"
#include "documents/CFDIRelacionado.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/factura/ValidacionFactura.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QKeyEvent>

namespace {
// Looks up invoices by series and number and keeps each result in fields of the window: the Rel
// set for the related CFDI, the Sus set for the replacement invoice. A lookup must come before an
// add, because the row is built from the Rel fields and not from the edit boxes. The rest moves
// between the tabs and shows the replacement controls when the cancellation reason calls for them.
// This helper guards a focus change: it asks whether the control is shown within its window and
// enabled.
bool disponibleRelacionados(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}

}  // namespace

// Meant to run once per window: a second call would connect every button again and each click
// would act twice.
void TfrmAltaFacElecV33::ConectarRelacionados() {
    auto *u = ui.get();
    connect(u->btnSelFac, &QPushButton::clicked, this, [this] { btnSelFacClick(); });
    connect(u->btnAgregarRel, &QPushButton::clicked, this, [this] { btnAgregarCFDIRelClick(); });
    connect(u->btnQuitarRel, &QPushButton::clicked, this, [this] { btnQuitarCFDIRelClick(); });
    connect(u->btnAnteriorCFDIRel, &QPushButton::clicked, this, [this] { btnAnteriorCFDIRelClick(); });
    connect(u->btnSiguienteCFDIRel, &QPushButton::clicked, this, [this] { btnSiguienteCFDIRelClick(); });
    connect(u->btnSelFacSus, &QPushButton::clicked, this, [this] { btnSelFacSusClick(); });
    connect(u->cbxMotivoCancel, &QComboBox::currentIndexChanged, this, [this] { cbxMotivoCancelChange(); });
    connect(u->pgcFactura, &QTabWidget::currentChanged, this, [this, u](int i) {
        // Compared by widget and not by position, so hidden or reordered tabs do not matter.
        if (u->pgcFactura->widget(i) == u->tbsCFDIRel) tbsCFDIRelShow();
    });
    // Only the check box of a row is edited in place.
    u->grdCFDIRel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Enter walks the capture: series, number, lookup; on the relation type it adds the row.
    qv::ui::onEnter(u->edtSerieCFDIRel, [u] { u->edtNumFacCFDIRel->setFocus(); });
    qv::ui::onEnter(u->edtNumFacCFDIRel, [this] { btnSelFacClick(); });
    qv::ui::onEnter(u->cbxTipoRelacion, [this] { btnAgregarCFDIRelClick(); });
    qv::ui::onEnter(u->btnAgregarRel, [this] { btnAgregarCFDIRelClick(); });
    qv::ui::onEnter(u->edtSerieSust, [u] { u->edtNumFacturaSust->setFocus(); });
    qv::ui::onEnter(u->edtNumFacturaSust, [this] { btnSelFacSusClick(); });
    // Connecting does not fire the signal, so the handler is called once to match the replacement
    // controls to the initial reason.
    cbxMotivoCancelChange();
}

void TfrmAltaFacElecV33::tbsCFDIRelShow() {
    if (!ModoConsulta) ui->pnlCatalogosFiltros->setVisible(true);
    if (disponibleRelacionados(ui->cbxTipoRelacion)) ui->cbxTipoRelacion->setFocus();
}

void TfrmAltaFacElecV33::btnSelFacClick() {
    auto *u = ui.get();
    const QString serie = u->edtSerieCFDIRel->text().trimmed();
    const int numero = qv::documents::numeroDeFacturaRelacionada(u->edtNumFacCFDIRel->text());
    SerieRel = serie;
    NumFacturaRel = numero;
    const qv::documents::FacturaEncontrada f = qv::documents::buscaFacturaRelacionada(SerieRel, NumFacturaRel, EsElectronica);
    // All the Rel fields are overwritten by each search, so data of two invoices never mix. An id
    // of 0 or less is what the add step takes as no invoice.
    IDFacturaRel = f.idFactura;
    IDClienteRel = f.idCliente;
    UUIDRel = f.uuid;
    FolioRel = f.folio;
    ClienteRel = f.cliente;
    TotalRel = f.total;
    FechaRel = f.fecha;
    EstatusRel = f.estatus;
    qv::documents::muestraFacturaRelacionada(u->mmoDatosFac, f, true, IDCliente);
}

void TfrmAltaFacElecV33::btnSelFacSusClick() {
    auto *u = ui.get();
    const QString serie = u->edtSerieSust->text().trimmed();
    const int numero = qv::documents::numeroDeFacturaRelacionada(u->edtNumFacturaSust->text());
    SerieSus = serie;
    NumFacturaSus = numero;
    // Always searched with true, where the related search passes EsElectronica.
    const qv::documents::FacturaEncontrada f = qv::documents::buscaFacturaRelacionada(SerieSus, NumFacturaSus, true);
    IDFacturaSus = f.idFactura;
    IDClienteSus = f.idCliente;
    UUIDSus = f.uuid;
    FolioSus = f.folio;
    ClienteSus = f.cliente;
    TotalSus = f.total;
    FechaSus = f.fecha;
    EstatusSus = f.estatus;
    qv::documents::muestraFacturaRelacionada(u->mmoMotivoCancel, f, true, IDCliente);
}

void TfrmAltaFacElecV33::btnAgregarCFDIRelClick() {
    auto *u = ui.get();
    // Read before the check below, so the field follows the combo even when no row is added.
    CveTipoRelacion = cbxCveTipoRelacion.item(u->cbxTipoRelacion->currentIndex());
    if (IDFacturaRel <= 0) return;
    // Rebuilt from the last search: after finding number 120, typing 121 without searching still
    // adds 120. The Rel fields are not cleared afterwards.
    qv::documents::FacturaEncontrada f;
    f.idFactura = IDFacturaRel;
    f.uuid = UUIDRel;
    f.folio = FolioRel;
    f.cliente = ClienteRel;
    f.fecha = FechaRel;
    f.total = TotalRel;
    f.estatus = EstatusRel;
    qv::documents::agregaFilaRelacionada(u->grdCFDIRel, f, CveTipoRelacion);
}

void TfrmAltaFacElecV33::btnQuitarCFDIRelClick() {
    // No and Cancel both leave the rows as they are.
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se eliminarán las líneas seleccionadas, ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    qv::documents::quitaFilasRelacionadasMarcadas(ui->grdCFDIRel);
}

void TfrmAltaFacElecV33::btnAnteriorCFDIRelClick() {
    ui->pgcFactura->setCurrentWidget(ui->tbsDetFac);
}

void TfrmAltaFacElecV33::btnSiguienteCFDIRelClick() {
    auto *u = ui.get();
    if (ModoConsulta) return;
    // The check may write to MensajeValidacion; its text is put back because here the outcome only
    // decides whether to ask, and must not linger among the window's messages.
    const QString antes = MensajeValidacion;
    const bool ok = ValidacionFactura(*this).ValidarCFDIRelacionados();
    MensajeValidacion = antes;
    if (!ok && qv::ui::confirmYesNoCancel(QStringLiteral("No hay CFDIs relacionados, ¿Desea continuar?")) !=
                   qv::ui::Answer::Yes)
        return;
    // Goes to the first of these two tabs that is visible, in this order. With tbsNotarios hidden
    // and tbsComplComExt visible it opens the latter; with both hidden, tbsDocElec.
    for (QWidget *p : {u->tbsNotarios, u->tbsComplComExt})
        if (u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(p))) {
            u->pgcFactura->setCurrentWidget(p);
            return;
        }
    u->pgcFactura->setCurrentWidget(u->tbsDocElec);
}

void TfrmAltaFacElecV33::cbxMotivoCancelChange() {
    auto *u = ui.get();
    CveMotivoCancelacion = cbxCveMotivoCancel.item(u->cbxMotivoCancel->currentIndex());
    // The field keeps the key as listed; only the comparison trims it. Changing the reason hides
    // the controls but leaves the Sus fields with their last search, so those fields alone do not
    // tell that "01" is chosen.
    const bool reemplazo = CveMotivoCancelacion.trimmed() == QLatin1String("01");
    // The replacement invoice is looked up only for reason "01".
    for (QWidget *w : {static_cast<QWidget *>(u->lbledtSerieSust), static_cast<QWidget *>(u->edtSerieSust),
                       static_cast<QWidget *>(u->lbledtNumFacturaSust), static_cast<QWidget *>(u->edtNumFacturaSust),
                       static_cast<QWidget *>(u->btnSelFacSus), static_cast<QWidget *>(u->mmoMotivoCancel)})
        w->setVisible(reemplazo);
}
