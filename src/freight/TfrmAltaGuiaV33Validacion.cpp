// The waybill's checks before saving: the window reads its controls into the
// values the checks of ValidacionGuia take and gathers their sentences.
#include "data/Tfunc.h"
#include "freight/TfrmAltaGuiaV33.h"
#include "freight/ValidacionGuia.h"
#include "platform/ui/CapturaNumerica.h"
#include "documents/FormatosFactura.h"
#include "ui_TfrmAltaGuiaV33.h"

namespace {
// The code lists run parallel to their combo's rows, so the combo's index picks the entry. With
// nothing chosen Qt gives index -1, which yields an empty string instead of reading the list out
// of range.
QString enIndiceValida(const QComboBox *c, const qv::ui::Lista &l) {
    return c->currentIndex() >= 0 ? l.item(c->currentIndex()) : QString();
}
// Text that is empty or not a number turns into 0, so the checks receive 0 as the id when nothing
// is chosen.
int idEnIndiceValida(const QComboBox *c, const qv::ui::Lista &l) {
    return enIndiceValida(c, l).trimmed().toInt();
}
// The checks of ValidacionGuia return their sentences, and an empty text means the check passed.
// Appending rather than assigning keeps what earlier checks found, so the clerk gets the whole
// list in one message.
bool agrega(QString &mensaje, const QString &sentencias) {
    mensaje += sentencias;
    return sentencias.isEmpty();
}
// A null pointer is accepted because findChild may find nothing; hidden or disabled controls are
// left alone.
void enfocaSiSePuede(QWidget *w) {
    if (w && w->isVisible() && w->isEnabled()) w->setFocus();
}
}  // namespace

// Number, RFC and route failures only lower ok and let the checks go on, while a failure in the
// CFDI fields or the related documents returns at once and leaves the route unchecked. ValidaGuia
// still runs its other checks after either kind of failure.
bool TfrmAltaGuiaV33::ValidaDatosGuia() {
    auto *u = ui.get();
    bool ok = true;
    NumFactura = qv::ui::enteroDe(u->edtNumGuia);
    if (NumFactura <= 0) {
        enfocaSiSePuede(u->edtNumGuia);
        MensajeErrorGuia += QStringLiteral(" Debe capturar el número de la guía. ");
        ok = false;
    }
    // ValidaRFC leaves its sentence in func->MensajeError, which has to be copied before another
    // call on func can replace it.
    if (!func->ValidaRFC(func->TipoPersonaClienteProveedor(QStringLiteral("Cliente"), IDCliente), RFCCliente)) {
        MensajeErrorGuia += func->MensajeError;
        ok = false;
    }
    qv::freight::CamposCFDIGuia c;
    c.CveRegimenEmisor = enIndiceValida(u->cbxRegimen, cbxCveRegimen);
    c.CveFormaPago = enIndiceValida(u->cbxFormaPago, cbxCveFormaPago);
    // Both payment method values come from the same combo through two parallel lists, so those
    // lists must be filled in the same order.
    c.MetodoPagoCliente = enIndiceValida(u->cbxMetodoPago, cbxNomMetodoPago);
    c.CveMetodoPago = enIndiceValida(u->cbxMetodoPago, cbxCveMetodoPago);
    c.CveUsoCFDI = enIndiceValida(u->cbxUsoCFDI, cbxCveUsoCFDI);
    c.LugarExpedicion = u->edtLugarExp->text().trimmed();
    c.IDCatProdServDet = idEnIndiceValida(u->cbxClaveProdServ, cbxIDCatProdServ);
    c.CveProdServDet = enIndiceValida(u->cbxClaveProdServ, cbxCveProdServ);
    c.IDCatUnidadMedDet = idEnIndiceValida(u->cbxUniMedS, cbxIDCatUnidadMed);
    c.CveUnidadMedDet = enIndiceValida(u->cbxUniMedS, cbxCveUnidadMed);
    c.NomUnidadMedDet = enIndiceValida(u->cbxUniMedS, cbxNomUnidadMed);
    if (!agrega(MensajeErrorGuia, qv::freight::validaCamposCFDI(c))) return false;
    // Related documents: their grid is captured on the "CFDI RELACIONADOS" page.
    if (u->rbtRelSi->isChecked() &&
        !agrega(MensajeErrorGuia, qv::freight::validaCFDIRelacionados(
                                      idEnIndiceValida(u->cbxTipoRelacion, cbxIDCatTipoRelacion),
                                      enIndiceValida(u->cbxTipoRelacion, cbxCveTipoRelacion), FilasCFDIRel()))) {
        MensajeErrorGuia += QStringLiteral("Error en los CFDIs relacionados. ");
        return false;
    }
    QString foco;
    // The window itself supplies three of the arguments; foco comes back with the object name of
    // the control to correct.
    const QString ruta = qv::freight::validaRutaRequerida(*this, *this, *this, Totales.TotalPagar, &foco);
    if (!ruta.isEmpty()) {
        MensajeErrorGuia += ruta;
        // The page is changed before the focus, since enfocaSiSePuede ignores a control on a page
        // that is not showing.
        u->pgcGuia->setCurrentWidget(u->tbsGuia);
        enfocaSiSePuede(findChild<QWidget *>(foco));
        ok = false;
    }
    return ok;
}

// Adds column 6 of the detail grid and has the sum compared with the net freight of Totales. Rows
// of 1000 and 250 send 1250; a row without an item in that column adds nothing.
bool TfrmAltaGuiaV33::ValidaImporteFlete() {
    QTableWidget *g = ui->grdDetalleFactura;
    qv::Currency importe;
    for (int r = 0; r < g->rowCount(); ++r)
        if (auto *i = g->item(r, 6)) importe += qv::documents::importeDe(i->text());
    return agrega(MensajeErrorGuia, qv::freight::validaImporteFlete(importe, Totales.FleteNeto()));
}

bool TfrmAltaGuiaV33::ValidaCliente() {
    auto *u = ui.get();
    // Here index 0 counts as no regime chosen, unlike enIndiceValida, which accepts it: both 0 and
    // -1 give id 0 and an empty code.
    const int i = u->cbxRegimenCte->currentIndex();
    // IDRegimenCliente is a member of the window, so it changes even when the check then fails.
    IDRegimenCliente = i > 0 ? cbxIDRegimenCte.item(i).toInt() : 0;
    const QString cveRegimen = i > 0 ? cbxCveRegimenCte.item(i) : QString();
    return agrega(MensajeErrorGuia, qv::freight::validaCliente(*this, IDRegimenCliente, cveRegimen, CPCliente,
                                                               VersionCFDI == QLatin1String("4.0")));
}

bool TfrmAltaGuiaV33::ValidaTotalesCartaPorte() {
    auto *u = ui.get();
    qv::freight::TotalesCartaPorte t;
    t.TotalDistRec = qv::ui::importeDe(u->edtTotalDistRec);
    t.NumTotalMerc = qv::ui::enteroDe(u->edtNumTotalMerc);
    t.PesoBrutoTotal = qv::ui::importeDe(u->edtPesoBrutoTotal);
    t.IDUnidadPeso = idEnIndiceValida(u->cbxUnidadPeso, ListasCP.cbxIDUnidadPeso);
    t.CveUnidadPeso = enIndiceValida(u->cbxUnidadPeso, ListasCP.cbxCveUnidadPeso);
    t.NomUnidadMerc = Mercancia.NomUnidadMerc;
    return agrega(MensajeErrorGuia, qv::freight::validaTotalesCartaPorte(t));
}

// The international data and both dates are read into the window first, because the location check
// takes its values from the window itself. The two checks are joined with + so that both run and
// either one's sentences make the result false.
bool TfrmAltaGuiaV33::ValidaUbicacionesCartaPorte() {
    auto *u = ui.get();
    LeerDatosInternacionales();
    FechaHoraSalida = qv::freight::fechaHoraCartaPorte(u->edtFechaSal->text(), u->edtHoraSal->text());
    FechaHoraLlegada = qv::freight::fechaHoraCartaPorte(u->edtFechaLlega->text(), u->edtHoraLlega->text());
    return agrega(MensajeErrorGuia, qv::freight::validaUbicacionesCartaPorte(*this) +
                                        qv::freight::validaFechasCartaPorte(FechaHoraSalida, FechaHoraLlegada));
}

// The rows are read back as the save reads them.
bool TfrmAltaGuiaV33::ValidaMercanciasCartaPorte() {
    QTableWidget *g = ui->grdMercancias;
    QList<qv::documents::MercanciaCP> filas;
    // A cell that was never filled has no item; it reads as empty text, which becomes 0 in the id
    // columns.
    const auto celda = [g](int r, int c) { return g->item(r, c) ? g->item(r, c)->text().trimmed() : QString(); };
    for (int r = 0; r < g->rowCount(); ++r) {
        qv::documents::MercanciaCP m;
        m.CveBienesTransp = celda(r, 2);
        m.CantidadMerc = qv::documents::importeDe(celda(r, 3));
        m.CveUnidadMerc = celda(r, 4);
        m.PesoKgMerc = qv::documents::importeDe(celda(r, 8));
        // Only "NO", in upper or lower case, clears the hazardous mark: "no" gives false, while
        // "Sí" and an empty cell both give true.
        m.EsMatPeligroso = celda(r, 13).toUpper() != QLatin1String("NO");
        m.IDCatBienesTransp = celda(r, 19).toInt();
        m.IDUnidadMerc = celda(r, 20).toInt();
        m.NomBienesTransp = celda(r, 26);
        m.NomUnidadMerc = celda(r, 27);
        filas << m;
    }
    // The window's Mercancia ends up holding the last row read; with an empty grid it stays as it
    // was.
    if (!filas.isEmpty()) Mercancia = filas.last();
    return agrega(MensajeErrorGuia, qv::freight::validaMercanciasCartaPorte(filas));
}

bool TfrmAltaGuiaV33::ValidaAutotransporteCartaPorte() {
    auto *u = ui.get();
    auto &l = ListasCP;
    qv::freight::AutotransporteCartaPorte a;
    a.NumPermisoSCT = u->edtNumPermSCT->text().trimmed();
    a.IDCatTipoPermiso = idEnIndiceValida(u->cbxTipoPermSCT, l.cbxIDPermiso);
    a.CveTipoPermiso = enIndiceValida(u->cbxTipoPermSCT, l.cbxCvePermiso).trimmed();
    a.NomTipoPermiso = enIndiceValida(u->cbxTipoPermSCT, l.cbxNomPermiso).trimmed();
    a.CveConfigAuto = enIndiceValida(u->cbxConfigAuto, l.cbxCveConfigAuto).trimmed();
    a.PlacaVM = u->edtPlacaVM->text().trimmed();
    a.AnioVM = u->edtAnioVM->text().trimmed();
    a.PesoBrutoVehicular = qv::ui::importeDe(u->edtPesoBrutoVe);
    a.NomAsegRespCivil = u->edtNomAsegRespCiv->text().trimmed();
    a.PolizaRespCivil = u->edtNumPolizaRespCiv->text().trimmed();
    // These members are set before the check and whatever its result. A model year that is not a
    // number is stored as 0, although the check gets the text as typed. The trailer subtype is
    // only stored here, not passed to the check.
    IDCatTipoPermiso = a.IDCatTipoPermiso;
    IDCatConfigAuto = idEnIndiceValida(u->cbxConfigAuto, l.cbxIDConfigAuto);
    AnioModeloVM = a.AnioVM.toInt();
    IDCatSubtipoRem = idEnIndiceValida(u->cbxRemolque, l.cbxIDRemolque);
    return agrega(MensajeErrorGuia, qv::freight::validaAutotransporteCartaPorte(a));
}

bool TfrmAltaGuiaV33::ValidaOperadorCartaPorte() {
    auto *u = ui.get();
    auto &l = ListasCP;
    return agrega(MensajeErrorGuia,
                  qv::freight::validaOperadorCartaPorte(idEnIndiceValida(u->cbxFiguraTrans, l.cbxIDFiguraTrans),
                                                        enIndiceValida(u->cbxFiguraTrans, l.cbxCveFiguraTrans), *this,
                                                        u->edtNumLicenciaOp->text()));
}

// Clears the message first because each check appends to it. A false return means MensajeErrorGuia
// holds the reasons.
bool TfrmAltaGuiaV33::ValidaGuia() {
    MensajeErrorGuia.clear();
    HuboError = false;
    bool ok = ValidaDatosGuia();
    // The call stands to the left of && on purpose: with "ok && ValidaImporteFlete()" an earlier
    // failure would skip the check and its sentences would be missing from the message.
    ok = ValidaImporteFlete() && ok;
    ok = ValidaCliente() && ok;
    if (ConCartaPorte) {
        bool cp = ValidaTotalesCartaPorte();
        cp = ValidaUbicacionesCartaPorte() && cp;
        cp = ValidaMercanciasCartaPorte() && cp;
        cp = ValidaAutotransporteCartaPorte() && cp;
        cp = ValidaOperadorCartaPorte() && cp;
        // HuboError reports the carta porte group alone; a failure in the waybill's own data shows
        // in the return value and the message.
        HuboError = !cp;
        ok = ok && cp;
    }
    return ok;
}
