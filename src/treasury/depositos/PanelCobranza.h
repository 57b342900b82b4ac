#pragma once

// One collection type's panel of the deposit window: its own Designer form
// and its saver.  Panels register themselves (PanelesCobranza), so a new
// collection type adds its panel without editing the window or its form.
#include "platform/ui/PanelesPorTipo.h"
#include "treasury/depositos/EstadoDeposito.h"
#include "treasury/depositos/GuardadoFicha.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qv::ui {
class Grid;
}

namespace qv::depositos {

class PanelCobranza : public QWidget {
public:
    PanelCobranza(EstadoDeposito &estado, QWidget *parent) : QWidget(parent), e(estado) {}

    // Shown for its type (the first steps of the panel).
    virtual void muestra() {}
    // Back to empty, its amounts to 0.
    virtual void limpia() = 0;
    // Its applied amounts into the voucher state (before the balance).
    virtual void totales() = 0;
    // The checks of the save (the first failure: its message and focus);
    // true when it may be saved.
    virtual bool valida() = 0;
    // The header check's tolerance test of what the panel forgave; true
    // when it forgives nothing.
    virtual bool toleranciaValida() { return true; }
    // The payment data record its voucher lines carry.
    virtual DatosCobro *datosCobro() = 0;
    // Its saver, in the save's order.
    virtual GuardadorCobranza guardador() = 0;
    // The field Enter goes to from the header.
    virtual QWidget *primerCampo() = 0;
    // Its grid, or null.
    virtual QWidget *grid() { return nullptr; }

    // The window's voucher balance (reads the header and every panel).
    std::function<void()> calculaSaldo;
    // Where the focus goes when the day's rate is missing.
    std::function<void()> enfocaTipoCambio;

protected:
    EstadoDeposito &e;
};

// The data rows of a panel's grid for `filas` rows: one empty row when
// there is none (every cell emptied), the fixed header kept.
void dimensionaRejilla(qv::ui::Grid *g, std::size_t filas);
// The removal check box in column 0 of every data row that lacks one.
void marcasRejilla(qv::ui::Grid *g);
// A flag as its grid cell shows it: "-1", "0", or empty when unknown.
QString textoBandera(const std::optional<bool> &b);

// The collection types of the table: each one's place in the saver order of
// the voucher save, the names of the main collection-type list that show its
// panel, and how the window builds it.
using PanelesCobranza = qv::ui::PanelesPorTipo<PanelCobranza, EstadoDeposito &, QWidget *>;

}  // namespace qv::depositos
