#pragma once

#include <QList>
#include <QString>

namespace qv::ui {
class Grid;
}

// A sundry-debtor balance picked in the apply-advances dialog, as the
// balances grids hold it: "Nombre", "Ref.", "Importe", "Saldo actual", the
// amount to apply, the hidden subaccount id and the major account's fixed
// name (columns 1 to 7; column 0 is the tick box).
struct SaldoPorAplicar {
    QString nombre, importe, saldo, aplicar;
    int idSubCta = 0;
    QString nomCtaMayor;
};

// Implemented by the windows that open the apply-advances dialog (caller
// keys "Alta Liq" and "Caja Deudores"): it hands the picked balances over
// once, as the user presses "Aplicar".  The opener writes them into its
// balances grid with aplicaSaldos and recomputes its totals.
class ReceptorAnticipos {
public:
    virtual ~ReceptorAnticipos() = default;
    virtual void RecibeAnticipos(const QString &origen, const QList<SaldoPorAplicar> &saldos) = 0;
};

namespace qv::cajachica {

// Writes the balances into a balances grid (one fixed header row): a
// subaccount already there takes the new amount, formatted; any other goes
// into the last row when that row is blank, else into a new row with an
// unticked box.
void aplicaSaldos(qv::ui::Grid *grid, const QList<SaldoPorAplicar> &saldos);

}  // namespace qv::cajachica
