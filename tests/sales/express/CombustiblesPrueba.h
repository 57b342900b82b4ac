#pragma once

// The demo firm made a fuel station for July 2026: the three fuels as
// incomes under VENTAS (offered to the sales windows), each with its
// product and its July price with IEPS (Magna 24.00, Premium 26.50, Diesel
// 25.80; the demo holds July's IEPS per litre).  Returns the three income
// subaccounts, in that order.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QList>
#include <QString>

namespace qv::test {

inline qint64 unoDe(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
}

inline QList<int> combustiblesDeJulio(db::Connection &c, int idSucursal) {
    const char *fuels[][3] = {{"Gasolina Magna", "GASOLINA MAGNA", "240000"},
                              {"Gasolina Premium", "GASOLINA PREMIUM", "265000"},
                              {"Diesel", "Diesel", "258000"}};
    QList<int> cuentas;
    int posicion = 95;
    for (const auto &f : fuels) {
        c.execute(QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, "
                                 "numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, "
                                 "naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, "
                                 "esctatitulo, esfiscal, esexenta, usuario) SELECT idempresa, idsucursal, "
                                 "nivelcuenta, %1, %1, '401.%1', '%2', '%3', naturaleza, tipocuenta, idantecesor, "
                                 "idctamayor, idctatitulo, 0, 0, esfiscal, 0, usuario FROM \"catalogo cuentas "
                                 "contables\" WHERE idempresa = 1 AND numcuentacontable = '401.3'")
                      .arg(posicion)
                      .arg(QString::fromLatin1(f[0]), QString::fromLatin1(f[1])));
        const qint64 cuenta = unoDe(c, QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                                                      "WHERE idempresa = 1 AND numcuentacontable = '401.%1'")
                                           .arg(posicion));
        cuentas << int(cuenta);
        c.execute(QStringLiteral("INSERT INTO productos (idempresa, idsucursal, numproducto, claveproducto, "
                                 "nomproducto, descripcion, tipoproducto, tipofactura, fecharegistro, "
                                 "idcuentacontable, idcliente, usuario) VALUES (1, %1, %2, 'C%2', '%3', '%4', "
                                 "'Bienes', 'Proveedor', '2026-01-02', 0, 0, 'admin')")
                      .arg(idSucursal)
                      .arg(posicion)
                      .arg(QString::fromLatin1(f[1]), QString::fromLatin1(f[0])));
        const qint64 producto =
            unoDe(c, QStringLiteral("SELECT idproducto FROM productos WHERE numproducto = %1").arg(posicion));
        c.execute(QStringLiteral("INSERT INTO \"productos cuentas\" (idproducto, idcuentacontable, usuario) "
                                 "VALUES (%1, %2, 'admin')")
                      .arg(producto)
                      .arg(cuenta));
        c.execute(QStringLiteral("INSERT INTO \"productos cuentas precios\" (idproductocuenta, precio, fecha, "
                                 "usuario) SELECT idproductocuenta, %1, '2026-07-01', 'admin' FROM \"productos "
                                 "cuentas\" WHERE idcuentacontable = %2")
                      .arg(QString::fromLatin1(f[2]))
                      .arg(cuenta));
        ++posicion;
    }
    return cuentas;
}

}  // namespace qv::test
