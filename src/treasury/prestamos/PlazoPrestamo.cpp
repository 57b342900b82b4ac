/*
 * Fills a combo with the subaccounts of one fixed major account, and finds which of the two terms
 * holds a given subaccount by switching the term and searching the list refilled for it.
 */
#include "treasury/prestamos/PlazoPrestamo.h"

#include "data/Tfunc.h"
#include "platform/ui/Lista.h"

#include <QComboBox>
#include <QRadioButton>

#include <algorithm>

namespace PlazoPrestamo {

QStringList LlenaSubCuentas(QComboBox *cuentas, bool largoPlazo) {
    const QString mayor = largoPlazo ? QStringLiteral("PRESTAMOS BANCARIOS LARGO PLAZO")
                                     : QStringLiteral("PRESTAMOS BANCARIOS CORTO PLAZO");
    qv::ui::Lista nombres(cuentas), ids, numeros, fijos, exentas, sinRFC;
    func->LlenaSubCuentasFiltro(std::max(0, func->IDCuentaPorNomFijo(mayor)), nombres, ids, numeros, fijos, exentas,
                                sinRFC, QString());
    cuentas->setCurrentIndex(0);
    return ids.items();
}

int EligePlazoDeCuenta(QRadioButton *corto, QRadioButton *largo, const std::function<void()> &eligePlazo,
                       const QStringList &ids, int cuenta) {
    for (QRadioButton *plazo : {corto, largo}) {
        plazo->setChecked(true);
        eligePlazo();
        // `ids` refers to the caller's own list, so this search sees what eligePlazo has just
        // refilled. Index 0 is the placeholder's and counts as not found.
        const int j = int(ids.indexOf(QString::number(cuenta)));
        if (j > 0) return j;
    }
    return 0;
}

}  // namespace PlazoPrestamo
