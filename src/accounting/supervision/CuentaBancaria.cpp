/*
 * Fills a list with bank accounts and turns a chosen item's text back into an account with its
 * ledger id. The two functions are tied by the "bank - number" text alone, so a change to the
 * separator in one has to be made in the other.
 */
#include "accounting/supervision/CuentaBancaria.h"

#include "platform/db/Query.h"

#include <QComboBox>

void CuentaBancaria::Llena(qv::db::Connection &cnn, QComboBox *lista, int idEmpresa, int idSucursal) {
    lista->clear();
    lista->addItem(QStringLiteral("[Seleccione]"));
    qv::db::Query q(cnn, QStringLiteral("SELECT nombanco, cuentabancaria FROM vista_bancos_cuentas "
                                        "WHERE idempresa = :e AND idsucursal = :s AND estadoregistro = 'Activo' "
                                        "AND filtrobancos = 1 ORDER BY nombanco, cuentabancaria"));
    q.bind(QStringLiteral("e"), idEmpresa);
    q.bind(QStringLiteral("s"), idSucursal);
    q.open();
    for (; !q.eof(); q.next())
        lista->addItem(q.field(QStringLiteral("nombanco")).asString().trimmed() + QStringLiteral(" - ") +
                       q.field(QStringLiteral("cuentabancaria")).asString().trimmed());
}

CuentaBancaria CuentaBancaria::Elige(qv::db::Connection &cnn, const QString &texto, int idEmpresa, int idSucursal) {
    CuentaBancaria c;
    // The item reads "bank - number": the blank before the dash and the one
    // after it belong to neither.
    const int guion = texto.indexOf(u'-');
    if (guion < 0) return c;
    // In "ABC - 123" the dash is at 4: the bank is left(3), "ABC", and the number is mid(6),
    // "123". With the dash at 0, qMax gives an empty bank, since left(-1) would return the whole
    // text.
    c.Banco = texto.left(qMax(0, guion - 1));
    c.Cuenta = texto.mid(guion + 2);
    qv::db::Query q(cnn, QStringLiteral("SELECT idcuentacontable FROM vista_bancos_cuentas WHERE idempresa = :e "
                                        "AND idsucursal = :s AND nombanco = :b AND cuentabancaria = :c "
                                        "AND estadoregistro = 'Activo'"));
    q.bind(QStringLiteral("e"), idEmpresa);
    q.bind(QStringLiteral("s"), idSucursal);
    q.bind(QStringLiteral("b"), c.Banco);
    q.bind(QStringLiteral("c"), c.Cuenta);
    q.open();
    // With no row or a null subaccount the id stays 0 while Banco and Cuenta keep the parsed text,
    // so callers must test the id and not the names.
    if (!q.eof() && !q.field(QStringLiteral("idcuentacontable")).isNull())
        c.IDBancoCuenta = int(q.field(QStringLiteral("idcuentacontable")).asInt64());
    return c;
}
