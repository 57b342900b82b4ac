// The withholding the customer makes on the line being captured: the rates
// the sales subaccount's rule gives, or the ones the user chooses when the
// customer and the firm allow them (the reason shown at the choice when not).
#include "data/TdbmAdministrativo.h"
#include "platform/ui/Dialogs.h"
#include "documents/FormatosFactura.h"
#include "sales/RetencionesVenta.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QSignalBlocker>

#include <cmath>

namespace {

// The rate a withholding combo stands on (0 without a choice).
double tasaElegida(const QComboBox *c) {
    const qv::LecturaTolerante alTeclear;
    return c->currentIndex() < 0 ? 0 : qv::documents::importeDe(c->currentText()).toDouble();
}

// The combo on the entry of `tasa`, added when the rule gives a rate the
// list does not offer.
void muestraTasa(QComboBox *c, double tasa) {
    const QString texto = qv::sales::textoTasaRetencion(tasa);
    int i = c->findText(texto, Qt::MatchExactly);
    if (i < 0) {
        c->addItem(texto);
        i = c->count() - 1;
    }
    const QSignalBlocker b(c);
    c->setCurrentIndex(i);
}

}  // namespace

void TfrmAltaFacElecV33::ConectarRetencionesLinea() {
    auto *u = ui.get();
    u->cbxPorcRetIVAS->clear();
    u->cbxPorcRetIVAS->addItems(qv::sales::tasasRetencionIVA());
    u->cbxPorcRetISRS->clear();
    u->cbxPorcRetISRS->addItems(qv::sales::tasasRetencionISR());
    for (QComboBox *c : {u->cbxPorcRetIVAS, u->cbxPorcRetISRS}) {
        c->setCurrentIndex(0);
        connect(c, &QComboBox::activated, this, [this, c] {
            if (RevisarRetencionLinea(c)) CalcularLineaAlTeclear();
        });
    }
}

qv::sales::PartesRetencion TfrmAltaFacElecV33::PartesRetencionLinea() const {
    qv::sales::PartesRetencion p;
    p.tipoPersonaEmpresa = dbmAdministrativo->TipoPersona;
    p.tipoPersonaCliente = TipoPersonaCliente;
    p.regimenEmpresa = NomRegimenEmpresa;
    p.tipoMoneda = TipoMoneda;
    p.clienteExtranjero = !RFCExtranjero.trimmed().isEmpty() && RFCCliente.trimmed() == RFCExtranjero.trimmed();
    p.tasaIVALinea = PorcIVA.toDouble();
    return p;
}

// The rate chosen in a withholding combo: kept for the line when the
// customer and the firm allow it; else the reason is shown, the line goes
// back to the rate of its subaccount's rule and the focus to the choice.
bool TfrmAltaFacElecV33::RevisarRetencionLinea(QComboBox *combo) {
    auto *u = ui.get();
    const bool iva = combo == u->cbxPorcRetIVAS;
    const double tasa = tasaElegida(combo);
    // The line's IVA rate as it stands now (the combos show the line's rates
    // again).
    CalcularLineaAlTeclear();
    AplicarReglasRetencion();
    const double regla = iva ? PorcRetIVA : PorcRetISR;
    // The subaccount's own rule decides its rate.
    const bool deLaRegla = std::abs(tasa - regla) < 0.00005;
    const qv::sales::PartesRetencion partes = PartesRetencionLinea();
    const QString motivo = deLaRegla ? QString()
                           : iva     ? qv::sales::motivoRetencionIVA(partes, tasa)
                                     : qv::sales::motivoRetencionISR(partes, tasa);
    bool &capturada = iva ? RetIVACapturada : RetISRCapturada;
    if (motivo.isEmpty()) {
        capturada = !deLaRegla;
        if (iva)
            PorcRetIVACapturada = qv::sales::tasaRetencionIVALinea(tasa);
        else
            PorcRetISRCapturada = tasa;
        return true;
    }
    qv::ui::message(motivo);
    capturada = false;
    CalcularLineaAlTeclear();
    combo->setFocus();
    return false;
}

// A rate chosen by the user, still allowed, stands for the rule's; the
// combos show the rates the line carries.
void TfrmAltaFacElecV33::AplicarRetencionesCapturadas() {
    auto *u = ui.get();
    const qv::sales::PartesRetencion partes = PartesRetencionLinea();
    if (RetIVACapturada && qv::sales::motivoRetencionIVA(partes, PorcRetIVACapturada).isEmpty())
        PorcRetIVA = PorcRetIVACapturada;
    if (RetISRCapturada && qv::sales::motivoRetencionISR(partes, PorcRetISRCapturada).isEmpty())
        PorcRetISR = PorcRetISRCapturada;
    if (RetIVACapturada || RetISRCapturada) TieneRetenciones = PorcRetIVA > 0 || PorcRetISR > 0;
    muestraTasa(u->cbxPorcRetIVAS, TieneRetenciones ? PorcRetIVA : 0);
    muestraTasa(u->cbxPorcRetISRS, TieneRetenciones ? PorcRetISR : 0);
}

// A chosen rate the line can no longer carry (its IVA or the customer
// changed since): the reason, and the focus on its choice.
bool TfrmAltaFacElecV33::RetencionesCapturadasValidas() {
    auto *u = ui.get();
    const qv::sales::PartesRetencion partes = PartesRetencionLinea();
    const struct {
        bool capturada;
        QString motivo;
        QComboBox *combo;
    } casos[] = {
        {RetIVACapturada, qv::sales::motivoRetencionIVA(partes, PorcRetIVACapturada), u->cbxPorcRetIVAS},
        {RetISRCapturada, qv::sales::motivoRetencionISR(partes, PorcRetISRCapturada), u->cbxPorcRetISRS},
    };
    for (const auto &c : casos)
        if (c.capturada && !c.motivo.isEmpty()) {
            qv::ui::message(c.motivo);
            c.combo->setFocus();
            return false;
        }
    return true;
}
