#pragma once

#include "payments/Pago.h"
#include "platform/ui/PanelesPorTipo.h"

#include <QWidget>

namespace qv::payments {

// What the payment window offers every kind's panel: the payment being
// captured, and the recomputation of the balance still to apply that a panel
// runs after any change of its lines, amounts or selections.
class MarcoPago {
public:
    virtual ~MarcoPago() = default;
    virtual Pago &pago() = 0;
    // Recomputes every kind's total and the balance still to apply.
    virtual void CalculaSaldoPorAplicar() = 0;
    // The balance still to apply (in the account's currency).
    virtual qv::Currency SaldoPorAplicar() const = 0;
    // The payment-day rate as typed in the header (blank is 0; letters throw
    // qv::ui::CampoNoNumerico naming the field).
    virtual qv::Currency TipoCambioCapturado() const = 0;
};

// The contract of one operation kind's panel: its group box, the part of the
// amount it applies, its validation block and its posting routine.  The
// window hosts the panels in the order of the kind table and never names
// one, so a new kind adds its panel (and registers it) without touching the
// window.
class PanelPago {
public:
    virtual ~PanelPago() = default;
    // The group box shown while one of the panel's kinds is chosen.
    virtual QWidget *panel() = 0;
    // The control Enter in the amount (or in the kind list) goes to; null
    // when none.
    virtual QWidget *primerControl() = 0;
    // The part of the payment the panel's lines apply, in the account's currency.
    virtual qv::Currency total() const = 0;
    // Empties the panel's lines and amounts (LimpiaPaneles of its kind).
    virtual void limpia() = 0;
    // The beneficiary changed: the panel refills the documents it offers.
    virtual void beneficiarioCambio() {}
    // Payments were deleted: the panel refills its lists of documents
    // pending payment (nóminas, petty cash, invoices), which they may have paid.
    virtual void refrescaPendientes() {}
    // Moves a remaining cent into the panel's exchange gain or loss; true
    // when it did (supplier invoices only).
    virtual bool ajustaCentavo(qv::Currency) { return false; }
    // The validation block, before anything is written: false when it
    // refused (the panel has shown its message and set the focus).
    virtual bool valida(Pago &p) = 0;
    // The posting routine, inside the save's unit of work; failures set
    // p.HayError and leave their messages in p.Errores or p.Avisos.
    virtual void contabiliza(Pago &p) = 0;
};

// The kinds of the table: each kind's place in the save's order, the kind
// codes (`TipoOperacion`) whose choice shows its panel, and how the window
// builds it.
using PanelesPago = qv::ui::PanelesPorTipo<PanelPago, QWidget *, MarcoPago &>;
using ClasePanelPago = PanelesPago::Clase;

}  // namespace qv::payments

// In a panel's .cpp, at namespace scope:
//   QV_REGISTRA_PANEL_PAGO(TfrmPagoFacturas, 1, "Proveedores de Bienes", "Proveedores de Servicios")
#define QV_REGISTRA_PANEL_PAGO(Clase, orden, ...)                                             \
    namespace {                                                                               \
    [[maybe_unused]] const bool qvPanelPagoRegistrado_##Clase = [] {                          \
        qv::payments::PanelesPago::registra(qv::payments::ClasePanelPago{                     \
            orden, QStringList{__VA_ARGS__},                                                  \
            [](QWidget *padre, qv::payments::MarcoPago &marco) -> qv::payments::PanelPago * { \
                return new Clase(padre, marco);                                               \
            }});                                                                              \
        return true;                                                                          \
    }();                                                                                      \
    }
