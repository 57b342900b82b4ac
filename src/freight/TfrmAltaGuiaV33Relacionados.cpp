// The waybill's related CFDI ("CFDI RELACIONADOS") and the replacing invoice
// of its cancellation ("MOTIVO CANCELACIÓN").  The look-up, the memo lines,
// the customer warning and the grid rows are the invoice window's
// (sales/CFDIRelacionado).
//
// Choices left open by the design of the window, and taken here:
// - Answering "No" clears the related-CFDI flag as well as hiding the tab, so
//   a waybill answered "Sí" and then "No" carries no related CFDI.
// - The two yes/no questions (details page and operator page) are one
//   answer: choosing on either marks the other, so the save, which reads the
//   details page's answer, sees the clerk's last choice.
// - Invoices are looked up in the current company only (the shared query
//   reads every company of the firm).
#include "freight/TfrmAltaGuiaV33.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_TfrmAltaGuiaV33.h"

void TfrmAltaGuiaV33::ConectaRelacionados() {
    auto *u = ui.get();
    for (QRadioButton *r : {u->rbtRelSi, u->rbtRelNo})
        connect(r, &QRadioButton::clicked, this, [this, r] { ContestaCFDIRel(r->text()); });
    for (QRadioButton *r : {u->rbCFDIRelCPSi, u->rbCFDIRelCPNo})
        connect(r, &QRadioButton::clicked, this, [this, r] { ContestaCFDIRel(r->text()); });
    connect(u->pgcGuia, &QTabWidget::currentChanged, this, [this, u](int i) {
        if (u->pgcGuia->widget(i) == u->tbsCFDIRel) tbsCFDIRelShow();
        if (u->pgcGuia->widget(i) == u->tbsCartaPorte) tbsCartaPorteShow();
    });
    connect(u->btnSelFac, &QPushButton::clicked, this, [this] { btnSelFacClick(); });
    connect(u->btnAgregarCFDIRel, &QPushButton::clicked, this, [this] { btnAgregarCFDIRelClick(); });
    connect(u->btnQuitarCFDIRel, &QPushButton::clicked, this, [this] { btnQuitarCFDIRelClick(); });
    connect(u->btnSelFacSus, &QPushButton::clicked, this, [this] { btnSelFacSusClick(); });
    connect(u->cbxMotivoCancel, &QComboBox::currentIndexChanged, this, [this] { cbxMotivoCancelChange(); });
    // Only the check box of a row is edited in place.
    u->grdCFDIRel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    using qv::ui::onEnter;
    onEnter(u->edtSerieCFDIRel, [u] { u->edtNumFacCFDIRel->setFocus(); });
    onEnter(u->edtNumFacCFDIRel, [u] { u->btnSelFac->click(); });
    onEnter(u->cbxTipoRelacion, [u] { u->btnAgregarCFDIRel->click(); });
    onEnter(u->btnAgregarCFDIRel, [u] { u->btnAgregarCFDIRel->click(); });
    onEnter(u->edtSerieCFDISus, [u] { u->edtNumFacCFDISus->setFocus(); });
    onEnter(u->edtNumFacCFDISus, [u] { u->btnSelFacSus->click(); });
}

void TfrmAltaGuiaV33::ContestaCFDIRel(const QString &respuesta) {
    auto *u = ui.get();
    const QString r = respuesta.trimmed().toUpper();
    TieneCFDIRel = r == QStringLiteral("SÍ") || r == QStringLiteral("SI");
    (TieneCFDIRel ? u->rbtRelSi : u->rbtRelNo)->setChecked(true);
    (TieneCFDIRel ? u->rbCFDIRelCPSi : u->rbCFDIRelCPNo)->setChecked(true);
    u->pgcGuia->setTabVisible(u->pgcGuia->indexOf(u->tbsCFDIRel), TieneCFDIRel);
    if (TieneCFDIRel) u->pgcGuia->setCurrentWidget(u->tbsCFDIRel);
}

void TfrmAltaGuiaV33::rgpTieneCFDIRelClick() {
    ContestaCFDIRel(ui->rbtRelSi->isChecked() ? ui->rbtRelSi->text() : ui->rbtRelNo->text());
}

void TfrmAltaGuiaV33::tbsCFDIRelShow() {
    auto *u = ui.get();
    if (!ModoConsulta) u->pnlCatalogosFiltros->setVisible(true);
    if (u->cbxTipoRelacion->isVisibleTo(this) && u->cbxTipoRelacion->isEnabled()) u->cbxTipoRelacion->setFocus();
}

void TfrmAltaGuiaV33::btnSelFacClick() {
    auto *u = ui.get();
    BuscaFacturaRelacionada(u->edtSerieCFDIRel, u->edtNumFacCFDIRel, EsElectronica, u->mmoDatosFac, false, SerieRel,
                            NumFacturaRel, FacturaRel);
}

// A look-up of either page: a number that is not whole is told and nothing
// changes.
void TfrmAltaGuiaV33::BuscaFacturaRelacionada(QLineEdit *serie, QLineEdit *numero, bool esElectronica,
                                              QPlainTextEdit *memo, bool conEstatus, QString &serieBuscada,
                                              int &numeroBuscado, qv::documents::FacturaEncontrada &encontrada) {
    int n = 0;
    if (!qv::ui::enteroDe(numero, n)) return;
    serieBuscada = serie->text().trimmed();
    numeroBuscado = n;
    encontrada = qv::documents::buscaFacturaRelacionada(serieBuscada, numeroBuscado, esElectronica);
    qv::documents::muestraFacturaRelacionada(memo, encontrada, conEstatus, IDCliente);
}

void TfrmAltaGuiaV33::btnAgregarCFDIRelClick() {
    auto *u = ui.get();
    qv::documents::agregaFilaRelacionada(u->grdCFDIRel, FacturaRel,
                                     u->cbxTipoRelacion->currentIndex() >= 0
                                         ? cbxCveTipoRelacion.item(u->cbxTipoRelacion->currentIndex())
                                         : QString());
}

void TfrmAltaGuiaV33::btnQuitarCFDIRelClick() {
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se eliminarán las líneas seleccionadas, ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    qv::documents::quitaFilasRelacionadasMarcadas(ui->grdCFDIRel);
}

QList<qv::freight::RelacionadoGuia> TfrmAltaGuiaV33::FilasCFDIRel() const {
    QList<qv::freight::RelacionadoGuia> filas;
    const qv::ui::Grid *g = ui->grdCFDIRel;
    for (int r = 1; r < g->rowCount(); ++r) {
        bool vacia = true;
        for (int c = qv::documents::RelFolio; c < g->colCount() && vacia; ++c) vacia = g->cell(c, r).trimmed().isEmpty();
        if (vacia) continue;
        filas.append({g->cell(qv::documents::RelIDFactura, r).trimmed().toInt(), g->cell(qv::documents::RelUUID, r).trimmed(),
                      g->cell(qv::documents::RelCveTipoRelacion, r).trimmed()});
    }
    return filas;
}

void TfrmAltaGuiaV33::cbxMotivoCancelChange() {
    auto *u = ui.get();
    u->gbxDatosFacCFDISus->setVisible(false);
    const int i = u->cbxMotivoCancel->currentIndex();
    CveMotivoCancelacion = i >= 0 ? cbxCveMotivoCancel.item(i) : QString();
    if (CveMotivoCancelacion.trimmed() == QLatin1String("01")) u->gbxDatosFacCFDISus->setVisible(true);
}

void TfrmAltaGuiaV33::btnSelFacSusClick() {
    auto *u = ui.get();
    BuscaFacturaRelacionada(u->edtSerieCFDISus, u->edtNumFacCFDISus, true, u->mmoDatosFacSus, true, SerieSustitucion,
                            NumFacturaSustitucion, FacturaSustitucion);
}

void TfrmAltaGuiaV33::LimpiarCFDIRel() {
    auto *u = ui.get();
    TieneCFDIRel = false;
    u->rbtRelNo->setChecked(true);
    u->rbCFDIRelCPNo->setChecked(true);
    u->pgcGuia->setTabVisible(u->pgcGuia->indexOf(u->tbsCFDIRel), false);
    qv::documents::preparaGridRelacionados(u->grdCFDIRel);
    u->grdCFDIRel->addCheckBox(0, 1, false);
    SerieRel.clear();
    NumFacturaRel = 0;
    FacturaRel = {};
    SerieSustitucion.clear();
    NumFacturaSustitucion = 0;
    FacturaSustitucion = {};
    for (QPlainTextEdit *m : {u->mmoDatosFac, u->mmoDatosFacSus}) m->clear();
    for (QLineEdit *e : {u->edtSerieCFDIRel, u->edtNumFacCFDIRel, u->edtSerieCFDISus, u->edtNumFacCFDISus}) e->clear();
}
