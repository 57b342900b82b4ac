/*
 * Resolves the account from the list's current text, not from a stored id, and treats row 0 as no
 * choice; it also fills that list.
 */
#include "treasury/registros/CuentaRegistro.h"

#include "data/Tfunc.h"
#include "platform/ui/Lista.h"
#include "treasury/AltaCuentaBanco.h"

#include <QComboBox>

namespace qv::registros {

CuentaRegistro cuentaElegida(const QComboBox *lista) {
    const auto c = qv::treasury::cuentaDeLista(lista->currentText(), lista->currentIndex() > 0);
    CuentaRegistro r;
    r.idBancoCuenta = c.idCuentaContable;
    r.banco = c.banco;
    r.numero = c.numero;
    // Left empty for row 0, so no lone blank reaches the print title.
    if (lista->currentIndex() > 0) r.subtitulo = c.banco + u' ' + c.numero;
    return r;
}

void llenaCuentas(QComboBox *lista) {
    qv::ui::Lista cuentas(lista);
    func->LlenaCuentasBancarias(cuentas, true);
}

}  // namespace qv::registros
