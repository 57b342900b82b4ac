#pragma once

#include <QStringList>
#include <functional>

class QComboBox;
class QRadioButton;

// The loan subaccount of the bank-loan windows: the subaccounts of the term
// chosen ("PRESTAMOS BANCARIOS CORTO PLAZO" or "... LARGO PLAZO") and the
// term that holds a loan's subaccount.
namespace PlazoPrestamo {

// Fills the combo with the subaccounts of the term, the placeholder first;
// their ids at the same index.
QStringList LlenaSubCuentas(QComboBox *cuentas, bool largoPlazo);

// Checks each term in turn (short, then long), running `eligePlazo` (the
// window's own term handler, which refills `ids`), until the term's list holds
// `cuenta`; its index there, the term left checked, or 0 when neither does.
int EligePlazoDeCuenta(QRadioButton *corto, QRadioButton *largo, const std::function<void()> &eligePlazo,
                       const QStringList &ids, int cuenta);

}  // namespace PlazoPrestamo
