/*
 * Helpers shared by the collection windows: tolerant reading of typed numbers, lookups of a
 * deposit and of its next voucher number, the bank list, and the Enter key of a year field. They
 * keep no state of their own; the company, the branch and the connections come from the global
 * data modules.
 */
#include "treasury/vtagral/CapturaVtaGral.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"

#include <QComboBox>
#include <QLineEdit>

namespace qv::vtagral {

bool enteroAlSalir(const QLineEdit *campo, int &valor) {
    if (campo->text().trimmed().isEmpty()) {
        valor = 0;
        return true;
    }
    return qv::ui::esEnteroEn(campo, valor);
}

qv::Currency importeVivo(const QString &texto) {
    // The tolerant mode lasts as long as this object lives, so it must be a named local that is
    // still alive while the text is converted.
    const qv::LecturaTolerante tolerante;
    return qv::importeDeTexto(texto);
}

int IDDepositoDe(int idCuentaBanco, int ejercicio, int mes, int numDeposito) {
    // An incomplete key cannot identify a deposit, so it answers 0 without a query, the same
    // result as when no row matches.
    if (idCuentaBanco <= 0 || ejercicio <= 0 || mes <= 0 || numDeposito <= 0) return 0;
    db::Query q(dbmAdministrativo->cnnAdministrativo,
                QStringLiteral("SELECT iddeposito FROM depositos WHERE idempresa = :e AND idsucursal = :s AND "
                               "idbancocuenta = :b AND ejercicio = :a AND mes = :m AND numdeposito = :n"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("b"), idCuentaBanco)
        .bind(QStringLiteral("a"), ejercicio)
        .bind(QStringLiteral("m"), mes)
        .bind(QStringLiteral("n"), numDeposito);
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("iddeposito")).asInteger();
}

int SiguienteFicha(int idDeposito) {
    return int(db::Numbering::shown(func->Conexion(), QStringLiteral("fichas deposito"), QStringLiteral("numficha"),
                                    {{QStringLiteral("iddeposito"), idDeposito}}));
}

QList<int> LlenaCuentasBanco(QComboBox *lista) {
    // The loader fills six parallel lists, but only the first is tied to the combo box; the ids
    // are returned in list order, so positions correspond.
    qv::ui::Lista cuentas(lista), ids, monedas, simbolos, bancos, numeros;
    func->LlenaCuentasBancariasMoneda(cuentas, ids, monedas, simbolos, bancos, numeros, true);
    QList<int> r;
    for (const QString &id : ids.items()) r << id.toInt();
    return r;
}

void EnterEjercicio(QLineEdit *ejercicio, QWidget *siguiente, std::function<int()> sale) {
    // The handler outlives this call, so it takes ownership of `sale` and holds the two widgets by
    // pointer; they must exist for as long as Enter can fire.
    qv::ui::onEnter(ejercicio, [ejercicio, siguiente, sale = std::move(sale)] {
        // A year that is not a whole number is refused by its reader, the
        // focus staying on the field.
        int anio = 0;
        // Leaving here keeps the placeholder year 0 from reaching ValidaEjercicio and adding a
        // second message.
        if (!qv::ui::capturaNumerica(ejercicio->window(), [&] { anio = sale(); })) return;
        if (func->ValidaEjercicio(anio))
            siguiente->setFocus();
        else
            qv::ui::message(func->MensajeError);
    });
}

}  // namespace qv::vtagral
