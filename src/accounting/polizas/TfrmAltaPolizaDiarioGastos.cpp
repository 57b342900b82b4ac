// The expense panel of the "Deudores Div" tab: the expense's major account and
// subaccount, the counterpart's RFC, the supplier invoice number, and the
// amounts worked out from the total (or from the parts typed) with the
// company's retention rules; and the filling of the panel from a CFDI file.
#include "accounting/polizas/TfrmAltaPolizaDiario.h"

#include "accounting/polizas/CamposPoliza.h"
#include "accounting/polizas/TfrmAltaRFC.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "documents/LectorGastoCFDI.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lista.h"
#include "ui_TfrmAltaPolizaDiario.h"
#include "ui_TfrmAltaRFC.h"

#include <algorithm>

using namespace qv::documents;

using qv::Currency;

using qv::accounting::campos::idEn;
using qv::accounting::campos::importeDe;
namespace {

// Reads a flag kept as text in a parallel list: "1", "-1" and "true" in any case mean yes. An
// index outside the list, such as the -1 of a combo with nothing chosen, gives no instead of an
// error.
bool banderaEn(const QComboBox *c, int i) {
    if (i < 0 || i >= c->count()) return false;
    const QString t = c->itemText(i).trimmed();
    return t == u"1" || t == u"-1" || t.compare(u"true", Qt::CaseInsensitive) == 0;
}

// The list items are trimmed before comparing but texto is not. When nothing matches, the
// selection stays where it was and the caller is not told.
void seleccionaTexto(QComboBox *c, const QString &texto) {
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).trimmed() == texto) {
            c->setCurrentIndex(i);
            return;
        }
}

// The split of an expense that carries IEPS lies in the database.  A
// refusal leaves the amounts at 0.
void desglosaIEPS(int idGasto, Currency porcIVA, Currency iva, Currency total, ImportesGasto &s, Currency &porcIEPS) {
    // The outcome is not passed back: callers carry on with s and porcIEPS as they stand, which is
    // why they reset both before calling.
    QString error;
    if (!CalculoGasto::DesglosaIEPS(idGasto, porcIVA, iva, total, s, porcIEPS, error)) qv::ui::message(error);
}

}  // namespace

// --- Major account and expense ------------------------------------------------

void TfrmAltaPolizaDiario::cbxCtasMayorChange() {
    // The steps below depend on each other: the id comes from the name, the IVA subaccount and the
    // fixed name come from the id, and the expense lists must be filled before cbxTipoGastoChange
    // reads them.
    ConectaPaneles();
    auto *u = ui.get();
    NomCtaMayorGasto = u->cbxCtasMayor->currentText();
    IDCtaMayorGasto = NomCtaMayorGasto.isEmpty() ? 0 : func->IDCuentaPorNombre(NomCtaMayorGasto);
    // Holds an account only when the company posts IVA to the expense itself. CalculaImportes then
    // uses it as the IVA account, whatever the rate.
    IDSubCtaIVAMayor =
        dbmAdministrativo->IVAAlGasto ? func->IDSubCuentaPorNomFijo(IDCtaMayorGasto, QStringLiteral("IVA")) : 0;
    NomFijoCtaMayorGasto =
        IDCtaMayorGasto > 0 ? func->NomCtaMayorFijoPorID(IDCtaMayorGasto).toUpper().trimmed() : QString();
    ClasificaCuentaMayor(NomFijoCtaMayorGasto);
    {
        // Six lists read by one shared index: position i in each describes the same expense. They
        // have to be filled, cleared and extended together, or an expense would get the id or
        // flags of its neighbour.
        qv::ui::Lista nombres(u->cbxTipoGasto), ids(u->cbxIDSubCta), numeros(u->cbxNumSubCta),
            fijos(u->cbxSubCtaNomFijo), exentas(u->cbxIDSubCtaExe), sinRFC(u->cbxSinRFC);
        if (IDCtaMayorGasto > 0) {
            func->LlenaSubCuentasFiltro(IDCtaMayorGasto, nombres, ids, numeros, fijos, exentas, sinRFC,
                                        QStringLiteral("filtrocajachica"));
        } else {
            for (auto *l : {&nombres, &ids, &numeros, &fijos, &exentas, &sinRFC}) l->clear();
            // Position 0 is a placeholder with id 0. The other four lists get an empty entry so
            // that all six keep the same length.
            nombres.add(QStringLiteral("[Seleccione]"));
            ids.add(QStringLiteral("0"));
            for (auto *l : {&numeros, &fijos, &exentas, &sinRFC}) l->add(QString());
        }
        nombres.setItemIndex(0);
    }
    // Index 0 is selected by now, so this call drops the expense of the previous major account:
    // its id becomes 0 and its names and flags are emptied.
    cbxTipoGastoChange();
    if (NomCtaMayorGasto.toUpper() == u"GASTOS NO DEDUCIBLES" && SumaAplicadoPendiente > Currency())
        for (QLineEdit *e : {u->edtSubtotal, u->edtIVA, u->edtRetIVA, u->edtRetISR, u->edtIEPS, u->edtTotal})
            e->clear();
}

// The comparison is exact and the literals are in capitals, so nomFijo must arrive trimmed and
// upper-cased. No name is in two groups, so at most one of the three account flags is true; an
// empty name turns them all off.
void TfrmAltaPolizaDiario::ClasificaCuentaMayor(const QString &nomFijo) {
    EsCtaProveedor = nomFijo == u"PROVEEDORES DE BIENES" || nomFijo == u"PROVEEDORES DE SERVICIOS" ||
                     nomFijo == u"PROVEEDORES DE BIENES DOLARES" || nomFijo == u"PROVEEDORES DE SERVICIOS DOLARES";
    EsCtaAnticipo = nomFijo == u"ANTICIPOS A PROVEEDORES BIENES" || nomFijo == u"ANTICIPOS A PROVEEDORES SERVICIOS" ||
                    nomFijo == u"ANTICIPOS A PROVEEDORES BIENES DOLARES" ||
                    nomFijo == u"ANTICIPOS A PROVEEDORES SERVICIOS DOLARES";
    EsCtaDeudorDiv = nomFijo == u"DEUDORES VARIOS";
    HintFacturaProveedor = EsCtaProveedor;
}

// Rebuilds whatever hangs on the expense chosen, using the combo's index to read the parallel
// lists filled by cbxCtasMayorChange. Index 0 is the placeholder and counts as no expense.
void TfrmAltaPolizaDiario::cbxTipoGastoChange() {
    auto *u = ui.get();
    const int i = u->cbxTipoGasto->currentIndex();
    IDGasto = i > 0 ? idEn(u->cbxIDSubCta, i) : 0;
    if (IDGasto > 0) {
        NomGasto = u->cbxTipoGasto->itemText(i);
        NomFijoGasto = u->cbxSubCtaNomFijo->itemText(i);
    } else {
        NomGasto.clear();
        NomFijoGasto.clear();
    }
    // Cleared before the new expense is looked up, so that going back to the placeholder leaves no
    // flag of the previous one.
    GastoFlete = GastoExento = GastoSinRFC = GastoTieneIEPS = false;
    // Parts typed under the previous expense stop counting as typed; the next CalculaImportes
    // works from the total unless a part is typed again.
    ImportesTecleados = false;
    if (IDGasto > 0) {
        GastoExento = banderaEn(u->cbxIDSubCtaExe, i);
        GastoSinRFC = banderaEn(u->cbxSinRFC, i);
        GastoTieneIEPS = func->TieneIEPS(IDGasto);
        Tfunc::FiltrosCuenta filtros;
        func->FiltrosCuentaPorID(IDGasto, filtros);
        GastoFlete = filtros.gastosFlete;
    }
    u->cbxTipoGasto->setToolTip(NomGasto);
    // These expenses carry no IVA and start with blank amounts. ImportesDeCFDI has to go off as
    // well, or CalculaImportes would return early and hold on to a document whose figures are no
    // longer on screen.
    if (NomFijoGasto.trimmed().toUpper() == u"GASTOS NO DEDUCIBLES" || GastoExento) {
        ImportesDeCFDI = false;
        u->cbxTieneIVA->setCurrentIndex(u->cbxTieneIVA->findText(QStringLiteral("No")));
        u->cbxPorcIVA->setCurrentIndex(u->cbxPorcIVA->count() > 0 ? 0 : -1);
        for (QLineEdit *e : {u->edtSubtotal, u->edtIVA, u->edtRetIVA, u->edtRetISR, u->edtIEPS, u->edtTotal})
            e->clear();
    } else if (!ImportesDeCFDI) {
        // The year's rate is proposed only when the amounts did not come from a CFDI, since
        // CargaGastoCFDI selects the document's own rate. A rate missing from the list leaves the
        // selection alone.
        u->cbxTieneIVA->setCurrentIndex(u->cbxTieneIVA->findText(QStringLiteral("Sí")));
        const int p = u->cbxPorcIVA->findText(CalculoGasto::TextoPorcentaje(PorcIVAAnual.toDouble()));
        if (p >= 0) u->cbxPorcIVA->setCurrentIndex(p);
    }
    // A freight expense borrows two fields: edtSubtotal holds the freight and edtIEPS the other
    // charges. CalculaImportes writes Importes.Fletes and Importes.Otros there, so the labels must
    // follow GastoFlete.
    u->lblSubtotal->setText(GastoFlete ? QStringLiteral("Fletes") : QStringLiteral("Subtotal"));
    u->lblIEPS->setText(GastoFlete ? QStringLiteral("Otros") : QStringLiteral("IEPS"));
}

// --- RFC -------------------------------------------------------------------------

void TfrmAltaPolizaDiario::cbxRFCChange() {
    auto *u = ui.get();
    const int i = u->cbxRFC->currentIndex();
    IDRFCSeleccionado = i > 0 ? idEn(u->cbxIDRFC, i) : 0;
    NomRFCSeleccionado = i >= 0 ? u->cbxNomRFC->itemText(i) : QString();
    // This entry is a command, not an RFC. RFCSeleccionado, TipoPersonaRFC and the label keep
    // their values until RecibeRFCAlta moves the selection and calls this method again.
    if (u->cbxRFC->currentText().trimmed() == u"[Alta RFC]") {
        btnAltaRFCClick();
        return;
    }
    // TipoPersonaRFC is an input of the retention rules, so it is emptied together with the RFC; a
    // leftover would apply the retentions of the previous counterpart.
    if (IDRFCSeleccionado <= 0) {
        RFCSeleccionado.clear();
        TipoPersonaRFC.clear();
    } else {
        RFCSeleccionado = u->cbxRFC->itemText(i);
        TipoPersonaRFC = u->cbxTipoPersona->itemText(i);
    }
    const QString nombre = NomRFCSeleccionado.trimmed();
    u->txtRFC->setText(QStringLiteral("RFC Seleccionado: ") +
                       (nombre.isEmpty() ? QStringLiteral("NINGUNO") : nombre.toUpper()));
}

namespace {

// The RFC register dialog hands its RFC back to the first ancestor that
// receives it: this small child of the diary window is that ancestor.
class ReceptorRFCDiario : public QWidget, public ReceptorRFC {
public:
    // Parented to the window, so Qt deletes it along with the window and receptorRFC_ needs no
    // delete. It is hidden because it serves as a link in the parent chain, not as something to
    // look at.
    ReceptorRFCDiario(TfrmAltaPolizaDiario *ventana) : QWidget(ventana), ventana_(ventana) { hide(); }
    void RecibeRFC(const RFCDevuelto &r) override { ventana_->RecibeRFCAlta(r); }

private:
    TfrmAltaPolizaDiario *ventana_;
};

}  // namespace

// Opens the register without waiting for it: show() returns at once and the RFC comes back later
// through RecibeRFC and RecibeRFCAlta. The dialog deletes itself on closing, so f must not be
// kept. The receiver is created on the first click and reused afterwards.
void TfrmAltaPolizaDiario::btnAltaRFCClick() {
    if (!receptorRFC_) receptorRFC_ = new ReceptorRFCDiario(this);
    auto *f = new TfrmAltaRFC(receptorRFC_);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA RFC "));
    f->Origen = QStringLiteral("Poliza Diario");
    f->ui->btnGuardar->setText(QStringLiteral("&Aplicar"));
    f->show();
}

void TfrmAltaPolizaDiario::RecibeRFCAlta(const RFCDevuelto &r) {
    auto *u = ui.get();
    // No RFC came back. The selection has to leave "[Alta RFC]" before cbxRFCChange is called, or
    // that call would open the register again.
    if (r.idRFC <= 0) {
        u->txtRFC->setText(QStringLiteral("RFC Seleccionado: NINGUNO"));
        u->cbxRFC->setCurrentIndex(u->cbxRFC->count() > 0 ? 0 : -1);
        cbxRFCChange();
        u->cbxRFC->setFocus();
        return;
    }
    if (r.listado) {
        seleccionaTexto(u->cbxRFC, r.rfc.trimmed());
    } else {
        // An RFC that is not listed yet goes into all four parallel lists at the same position,
        // just before the "[Alta RFC]" entry, which stays last. With 5 entries, the one at index 4
        // is removed, the new RFC takes index 4 and "[Alta RFC]" returns at index 5.
        QComboBox *listas[] = {u->cbxRFC, u->cbxIDRFC, u->cbxTipoPersona, u->cbxNomRFC};
        const QString nuevos[] = {r.rfc.trimmed(), QString::number(r.idRFC), r.tipoPersona.trimmed(),
                                  r.nombre.trimmed()};
        const QString alta[] = {QStringLiteral("[Alta RFC]"), QStringLiteral("0"), QString(), QString()};
        for (int k = 0; k < 4; ++k) {
            // Removing and adding items can move the current index. Without the blocker a change
            // handler could run while the lists differ in length, or with "[Alta RFC]" as the
            // current entry.
            const QSignalBlocker b(listas[k]);
            if (listas[k]->count() > 0) listas[k]->removeItem(listas[k]->count() - 1);
            listas[k]->addItem(nuevos[k]);
            listas[k]->addItem(alta[k]);
        }
        const QSignalBlocker b(u->cbxRFC);
        // The new RFC is next to last: with 6 entries, index 4. The signal is blocked so that the
        // change is handled once, by the explicit call below.
        u->cbxRFC->setCurrentIndex(u->cbxRFC->count() - 2);
    }
    cbxRFCChange();
    const QString nombre = r.nombre.trimmed();
    // Comes after cbxRFCChange, which has just written the list's name in capitals; here the name
    // is shown as the register returned it.
    u->txtRFC->setText(QStringLiteral("RFC Seleccionado: ") + (nombre.isEmpty() ? QStringLiteral("NINGUNO") : nombre));
    u->cbxRFC->setFocus();
}

// --- Invoice number ----------------------------------------------------------------

void TfrmAltaPolizaDiario::edtNumFacturaExit() {
    // Series and number are emptied before anything is read, so a blank field or a text without a
    // number cannot leave those of an earlier invoice behind.
    const QString t = ui->edtNumFactura->text().trimmed();
    SerieFactura.clear();
    NumFactura = 0;
    if (t.isEmpty()) return;
    CalculoGasto::SeparaNumFactura(t, SerieFactura, NumFactura);
    // A number below 1 means none was found in the text. The user is told, but what was typed
    // stays in the field.
    if (NumFactura < 1)
        qv::ui::message(QStringLiteral("No se localizó el número en la factura. Fac(") + t + QStringLiteral("). "));
}

// --- Amounts -----------------------------------------------------------------------------

void TfrmAltaPolizaDiario::CalculaRetenciones() {
    // The rates depend on three things: the company's kind of taxpayer, the counterpart's kind and
    // the expense's fixed name. CalculaImportes calls this first, so a change in any of them is
    // picked up before amounts are worked out.
    RetencionesActuales = CalculoGasto::Retenciones(dbmAdministrativo->TipoPersona, TipoPersonaRFC, NomFijoGasto);
    ui->lblRetIVA->setText(RetencionesActuales.EtiquetaIVA);
    ui->lblRetISR->setText(RetencionesActuales.EtiquetaISR);
}

// Picks one source for the amounts, in this order: a CFDI already read, a freight expense, parts
// typed by the user, and last the total to be split. Outside freight, the typed paths switch
// ImportesTecleados off once used, so leaving the total field afterwards splits it afresh.
void TfrmAltaPolizaDiario::CalculaImportes() {
    auto *u = ui.get();
    CalculaRetenciones();
    GastoTieneIEPS = IDGasto > 0 && func->TieneIEPS(IDGasto);
    GastoParteExenta = IDGasto > 0 && func->TieneParteExenta(IDGasto);
    PorcIEPSGasto = Currency();

    // Rule (a): the IVA rate chosen, with a word when "Sí" has no rate.
    auto porcentajeIVA = [u]() -> Currency {
        const QString tiene = u->cbxTieneIVA->currentText();
        // Anything other than "Sí", with or without the accent, is a rate of 0 and brings no
        // message.
        if (tiene != u"Sí" && tiene != u"Si") return Currency();
        const int i = u->cbxPorcIVA->currentIndex();
        const QString texto = u->cbxPorcIVA->currentText().trimmed();
        // Index 0 of the list does not count as a rate. Text that cannot be read as a number
        // throws, and the empty catch lets it fall through to the same message as a missing
        // choice.
        if (i > 0 && !texto.isEmpty()) {
            try {
                return Currency::fromString(texto);
            } catch (const std::exception &) {
            }
        }
        qv::ui::message(QStringLiteral("Debe seleccionar el porcentaje de IVA"));
        return Currency();
    };
    // Rule (b): the IVA account of that rate.
    auto cuentaIVA = [this](Currency porcentaje) {
        if (dbmAdministrativo->IVAAlGasto) return IDSubCtaIVAMayor;
        // The subaccount is found by the rate's whole part used as its fixed name: 16.00 looks for
        // "16" under IDCtaIVAPorRecuperar.
        return func->IDSubCuentaPorNomFijo(IDCtaIVAPorRecuperar, porcentaje.truncated(0).toString(0));
    };

    if (ImportesDeCFDI) {
        // The document's own amounts stay; only their IVA account follows
        // the expense chosen since.
        IDCuentaIVAGasto = cuentaIVA(PorcIVAGasto);
        return;
    }

    EntradaGasto e;
    e.Subtotal = importeDe(u->edtSubtotal);
    e.IVA = importeDe(u->edtIVA);
    e.RetIVA = importeDe(u->edtRetIVA);
    // An amount of 0 cannot tell a blank field from a typed 0.00, so blankness travels separately
    // for the IVA retention and, below, for the total.
    e.RetIVAVacio = u->edtRetIVA->text().trimmed().isEmpty();
    e.RetISR = importeDe(u->edtRetISR);
    e.IEPS = importeDe(u->edtIEPS);
    e.Total = importeDe(u->edtTotal);
    e.TotalVacio = u->edtTotal->text().trimmed().isEmpty();
    e.Flete = GastoFlete;
    e.ParteExenta = GastoParteExenta;
    e.Tecleados = ImportesTecleados;
    e.Retenciones = RetencionesActuales;

    // Decided before the typed and IEPS cases, so a freight expense does not reach the database
    // split. This branch writes its own fields because two of them mean something else here.
    if (GastoFlete) {
        Importes = CalculoGasto::Calcula(e);
        IDCtaIVAFleteGasto = func->IDSubCuentaPorNomFijo(IDCtaMayorGasto, QStringLiteral("IVA"));
        IDCtaOtrosFleteGasto = func->IDSubCuentaPorNomFijo(IDCtaMayorGasto, QStringLiteral("Envios Monterrey"));
        // Fixed at 16 whatever the IVA combos show; the account below is looked up under the same
        // "16".
        PorcIVAGasto = Currency(16);
        IDCuentaIVAGasto = dbmAdministrativo->IVAAlGasto
                               ? IDSubCtaIVAMayor
                               : func->IDSubCuentaPorNomFijo(IDCtaIVAPorRecuperar, QStringLiteral("16"));
        u->edtSubtotal->setText(Formato(Importes.Fletes));
        u->edtIEPS->setText(Formato(Importes.Otros));
        u->edtIVA->setText(Formato(Importes.IVA));
        u->edtRetIVA->setText(Formato(Importes.RetIVA));
        u->edtRetISR->setText(Formato(Importes.RetISR));
        u->edtTotal->setText(Formato(Importes.Total));
        return;
    }
    if (ImportesTecleados && GastoTieneIEPS) {
        PorcIVAGasto = porcentajeIVA();
        IDCuentaIVAGasto = cuentaIVA(PorcIVAGasto);
        Importes = ImportesGasto{};
        Importes.Calculado = true;
        Importes.PorcIVA = PorcIVAGasto;
        Importes.IVA = e.IVA;
        desglosaIEPS(IDGasto, PorcIVAGasto, e.IVA, importeDe(u->edtTotal), Importes, PorcIEPSGasto);
        // Here the total is rebuilt from its parts. With a subtotal of 100.00, IVA of 16.00, IEPS
        // of 8.00 and no retentions, SubtotalMasIVA is 116.00 and the total 124.00. The floor of
        // zero keeps retentions larger than the rest from giving a negative total.
        Importes.SubtotalMasIVA = std::max((Importes.Subtotal + Importes.IVA).rounded(2), Currency());
        Importes.Total = std::max(
            (Importes.SubtotalMasIVA + Importes.IEPS - Importes.RetIVA - Importes.RetISR).rounded(2), Currency());
        ImportesTecleados = false;
    } else if (ImportesTecleados) {
        // Uses the rate left by the last calculation or CFDI and does not ask the combo, so typing
        // a part does not bring up the message about a missing rate.
        e.PorcIVA = PorcIVAGasto;
        Importes = CalculoGasto::Calcula(e);
        ImportesTecleados = false;
        // Amounts typed before any total was split still need the account
        // their IVA goes to.
        if (IDCuentaIVAGasto <= 0 && Importes.IVA > Currency()) IDCuentaIVAGasto = cuentaIVA(PorcIVAGasto);
    } else {
        // With no total there is nothing to split: the fields, Importes and the IVA account stay
        // as they are.
        if (e.TotalVacio) return;
        PorcIVAGasto = porcentajeIVA();
        e.PorcIVA = PorcIVAGasto;
        if (GastoTieneIEPS) {
            // The database splits the total; the IVA as typed takes what
            // the split leaves, as it takes the rounding of any expense.
            Importes = ImportesGasto{};
            Importes.Calculado = true;
            Importes.PorcIVA = PorcIVAGasto;
            Importes.IVA = e.IVA;
            desglosaIEPS(IDGasto, PorcIVAGasto, e.IVA, e.Total, Importes, PorcIEPSGasto);
            Importes.Total = e.Total;
            // The difference goes to IVA so that the parts add up to the total typed. For a total
            // of 124.00 split into 100.01 and IEPS of 8.00 with a typed IVA of 16.00, the sum is
            // 124.01, and IVA becomes 15.99. Retentions are added back because they lower the
            // total.
            if (e.Total != Importes.Subtotal + Importes.IVA + Importes.IEPS - Importes.RetIVA - Importes.RetISR)
                Importes.IVA = e.Total - Importes.Subtotal - Importes.IEPS + Importes.RetIVA + Importes.RetISR;
            Importes.SubtotalMasIVA = std::max((Importes.Subtotal + Importes.IVA).rounded(2), Currency());
        } else {
            Importes = CalculoGasto::Calcula(e);
        }
        IDCuentaIVAGasto = cuentaIVA(PorcIVAGasto);
    }
    u->edtSubtotal->setText(Formato(Importes.Subtotal));
    u->edtIVA->setText(Formato(Importes.IVA));
    u->edtRetIVA->setText(Formato(Importes.RetIVA));
    u->edtRetISR->setText(Formato(Importes.RetISR));
    u->edtIEPS->setText(Formato(Importes.IEPS));
    u->edtTotal->setText(Formato(Importes.Total));
}

void TfrmAltaPolizaDiario::edtImporteExit(QLineEdit *edit) {
    const Currency v = importeDe(edit);
    if (!edit->text().trimmed().isEmpty()) edit->setText(Formato(v));
    ImportesDeCFDI = false;
    // With IEPS, leaving the subtotal or the IVA does not mark the amounts as typed, so
    // CalculaImportes splits the total again. Leaving a retention or the IEPS field does mark
    // them.
    const bool parteConIEPS = (edit == ui->edtSubtotal || edit == ui->edtIVA) && GastoTieneIEPS;
    if (!parteConIEPS) ImportesTecleados = true;
    CalculaImportes();
}

void TfrmAltaPolizaDiario::edtTotalExit() {
    // Merely passing through the field must not discard a document's amounts. If the CFDI total
    // was 1160.00 and still reads so, they stay; changed to 1200.00, the new total is split by the
    // panel's rates.
    if (ImportesDeCFDI && importeDe(ui->edtTotal) != Importes.Total) ImportesDeCFDI = false;
    if (!ui->edtTotal->text().trimmed().isEmpty()) ui->edtTotal->setText(Formato(importeDe(ui->edtTotal)));
    CalculaImportes();
}

// Resets the screen and the members behind it together. The combos come first and the amounts and
// state after them, so that anything a change handler sets on the way is overwritten.
void TfrmAltaPolizaDiario::LimpiarGasto() {
    auto *u = ui.get();
    ConectaPaneles();
    u->edtNumFactura->clear();
    u->edtUUID->clear();
    if (u->cbxTipoGasto->count() > 0) u->cbxTipoGasto->setCurrentIndex(0);
    u->cbxTieneIVA->setCurrentIndex(u->cbxTieneIVA->findText(QStringLiteral("Sí")));
    const int p = u->cbxPorcIVA->findText(CalculoGasto::TextoPorcentaje(PorcIVAAnual.toDouble()));
    if (p >= 0) u->cbxPorcIVA->setCurrentIndex(p);
    if (u->cbxRFC->count() > 0) {
        // The signal is held back because the RFC members are emptied by hand further down.
        const QSignalBlocker b(u->cbxRFC);
        u->cbxRFC->setCurrentIndex(0);
    }
    for (QLineEdit *e : {u->edtSubtotal, u->edtIVA, u->edtRetIVA, u->edtRetISR, u->edtIEPS, u->edtTotal}) e->clear();
    Importes = ImportesGasto();
    PorcIEPSGasto = PorcIVAGasto = Currency();
    RetencionesActuales = RetencionesGasto();
    IDCuentaIVAGasto = IDGasto = IDRFCSeleccionado = 0;
    NomGasto.clear();
    NomFijoGasto.clear();
    NomRFCSeleccionado.clear();
    RFCSeleccionado.clear();
    TipoPersonaRFC.clear();
    // With both marks off, the next calculation starts from the total, as on a newly opened panel.
    ImportesTecleados = ImportesDeCFDI = false;
    GastoFlete = GastoExento = GastoSinRFC = GastoTieneIEPS = GastoParteExenta = false;
    u->lblSubtotal->setText(QStringLiteral("Subtotal"));
    u->lblIEPS->setText(QStringLiteral("IEPS"));
}

// --- Reading a CFDI -----------------------------------------------------------------------

void TfrmAltaPolizaDiario::btnSelCFDIClick() {
    // ElegirXML, when set, supplies the path in place of the file dialog. An empty path means
    // nothing was chosen, and the panel stays untouched.
    const QString archivo =
        ElegirXML ? ElegirXML() : qv::ui::openFileName(QString(), QString(), QStringLiteral("XML files (*.xml *.XML)"));
    if (archivo.isEmpty()) return;
    CargaGastoCFDI(archivo);
}

// Returns true only when the document was read and the panel filled. The reader works on the local
// g, and members and fields are assigned after the switch, so a rejected file changes nothing in
// the panel.
bool TfrmAltaPolizaDiario::CargaGastoCFDI(const QString &archivo) {
    auto *u = ui.get();
    GastoCFDI g;
    QString ilegible;
    switch (LectorGastoCFDI::Leer(archivo, dbmAdministrativo->RFCEmpresa, g, &ilegible)) {
        case LectorGastoCFDI::Ignorado:
            qv::ui::message(ilegible);
            return false;
        case LectorGastoCFDI::EmisorPropio:
            qv::ui::message(LectorGastoCFDI::MensajeEmisorPropio(dbmAdministrativo->RFCEmpresa));
            return false;
        case LectorGastoCFDI::Leido:
            break;
    }
    SerieFactura = g.Serie;
    NumFactura = g.NumFactura;
    UltimoUUID = g.UUID;

    seleccionaTexto(u->cbxRFC, g.RFCEmisor);
    if (u->cbxRFC->currentIndex() > 1) cbxRFCChange();

    // Starts from an empty record so that no figure of an earlier expense survives. The values are
    // copied as read and not calculated, yet Calculado is set because they are ready for use.
    Importes = ImportesGasto();
    Importes.Calculado = true;
    Importes.Subtotal = g.Subtotal;
    Importes.Total = g.Total;
    Importes.IVA = g.IVA;
    Importes.SubtotalMasIVA = g.SubtotalMasIVA;
    Importes.RetIVA = g.IVARetenido;
    Importes.RetISR = g.ISRRetenido;
    Importes.IEPS = g.IEPS;
    Importes.PorcIVA = g.PorcIVA;
    Importes.PorcRetIVA = g.PorcRetIVA;
    Importes.PorcRetISR = g.PorcRetISR;
    RetencionesActuales.PorcIVA = g.PorcRetIVA;
    RetencionesActuales.PorcISR = g.PorcRetISR;
    PorcIEPSGasto = g.PorcIEPS;
    PorcIVAGasto = g.PorcIVA;
    // The same rule as cuentaIVA in CalculaImportes; the two have to change together, since that
    // method picks the account again for a CFDI when the expense changes later.
    IDCuentaIVAGasto = dbmAdministrativo->IVAAlGasto
                           ? IDSubCtaIVAMayor
                           : func->IDSubCuentaPorNomFijo(IDCtaIVAPorRecuperar, g.PorcIVA.truncated(0).toString(0));

    u->edtNumFactura->setText(g.NumFacturaTexto());
    u->edtUUID->setText(g.UUID);
    // A document that names no currency leaves the entry's currency as it was.
    if (!g.Moneda.isEmpty()) Moneda = g.Moneda;
    const int p = u->cbxPorcIVA->findText(CalculoGasto::TextoPorcentaje(g.PorcIVA.toDouble()));
    if (p >= 0) u->cbxPorcIVA->setCurrentIndex(p);
    // Decided by the amount of IVA and not by the rate, so a document with IVA of 0.00 shows "No"
    // whatever rate it states.
    u->cbxTieneIVA->setCurrentIndex(
        u->cbxTieneIVA->findText(g.IVA > Currency() ? QStringLiteral("Sí") : QStringLiteral("No")));
    u->edtSubtotal->setText(Formato(g.Subtotal));
    u->edtIVA->setText(Formato(g.IVA));
    u->edtRetIVA->setText(Formato(g.IVARetenido));
    u->edtRetISR->setText(Formato(g.ISRRetenido));
    u->edtIEPS->setText(Formato(g.IEPS));
    u->edtTotal->setText(Formato(g.Total));
    // The amounts are the document's: adding the expense takes them as read
    // instead of splitting the total again by the panel's rates.
    ImportesDeCFDI = true;
    return true;
}
