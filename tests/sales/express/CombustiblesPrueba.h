/*
 * Builds test data in the firm's database through plain SQL and hands back the ids.
 * combustiblesDeJulio inserts an income account, a product, their link and a price per fuel,
 * reading back through unoDe the ids that later inserts need, so the order of its statements
 * matters. RegistroCombustibleTest runs it once the demo firm is ready, then gathers into its
 * fields the ids that a test of the register works with.
 */
#pragma once

// The demo firm made a fuel station for July 2026: the three fuels as
// incomes under VENTAS (offered to the sales windows), each with its
// product and its July price with IEPS (Magna 24.00, Premium 26.50, Diesel
// 25.80; the demo holds July's IEPS per litre).  Returns the three income
// subaccounts, in that order.
#include "data/Tfunc.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "sales/express/GuardadoVentaExpress.h"
#include "tests/sales/VentanaVentasFixture.h"

#include <QList>
#include <QString>

namespace qv::test {

// Takes the first column of the first row, whatever its name; a query without rows gives 0, which
// the fixture below treats as a missing id.
inline qint64 unoDe(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
}

inline QList<int> combustiblesDeJulio(db::Connection &c, int idSucursal) {
    // Account name, fixed account name and July price, the last with four implied decimals: 24.00
    // is written 240000.
    const char *fuels[][3] = {{"Gasolina Magna", "GASOLINA MAGNA", "240000"},
                              {"Gasolina Premium", "GASOLINA PREMIUM", "265000"},
                              {"Diesel", "Diesel", "258000"}};
    QList<int> cuentas;
    // Serves as account suffix, position and product number: the fuels take 401.95, 401.96 and
    // 401.97.
    int posicion = 95;
    for (const auto &f : fuels) {
        // Copies level, nature and parents from account 401.3 of company 1, so the new account
        // hangs where that one does. Without a 401.3 row the SELECT inserts nothing, and the id
        // read next is 0.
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
        // The product's own idcuentacontable stays 0: its income is tied to it through "productos
        // cuentas" below.
        c.execute(QStringLiteral("INSERT INTO productos (idempresa, idsucursal, numproducto, claveproducto, "
                                 "nomproducto, descripcion, tipoproducto, tipofactura, fecharegistro, "
                                 "idcuentacontable, idcliente, usuario) VALUES (1, %1, %2, 'C%2', '%3', '%4', "
                                 "'Bienes', 'Proveedor', '2026-01-02', 0, 0, 'admin')")
                      .arg(idSucursal)
                      .arg(posicion)
                      .arg(QString::fromLatin1(f[1]), QString::fromLatin1(f[0])));
        // Found by number alone, whatever the company or branch, so 95 to 97 must be free in the
        // whole table.
        const qint64 producto =
            unoDe(c, QStringLiteral("SELECT idproducto FROM productos WHERE numproducto = %1").arg(posicion));
        c.execute(QStringLiteral("INSERT INTO \"productos cuentas\" (idproducto, idcuentacontable, usuario) "
                                 "VALUES (%1, %2, 'admin')")
                      .arg(producto)
                      .arg(cuenta));
        // The account was made in this pass and has one link, so the SELECT yields one row and the
        // fuel gets one price, dated the first of July.
        c.execute(QStringLiteral("INSERT INTO \"productos cuentas precios\" (idproductocuenta, precio, fecha, "
                                 "usuario) SELECT idproductocuenta, %1, '2026-07-01', 'admin' FROM \"productos "
                                 "cuentas\" WHERE idcuentacontable = %2")
                      .arg(QString::fromLatin1(f[2]))
                      .arg(cuenta));
        ++posicion;
    }
    return cuentas;
}

// The demo firm as a fuel station on July 2026 (the clock on the 15th):
// the three fuels (combustiblesDeJulio), customer 2 with its RFC, the 16 %
// IVA subaccount and the month the register saves with, the IEPS
// subaccount of "IMPUESTOS POR PAGAR" its own.
class RegistroCombustibleTest : public VentanaVentasTest {
public:
    void SetUp() override {
        VentanaVentasTest::SetUp();
        // A skip or a fatal assertion inside a called function ends that function alone, so both
        // are asked for before going on.
        if (IsSkipped()) return;
        preparaEmpresaDemo();
        if (HasFatalFailure()) return;
        func->Reloj = [] { return QDate(2026, 7, 15); };
        cuentas = combustiblesDeJulio(firm(), dbm->IDSucursal);
        // A zero means that the account could not be copied from 401.3.
        for (int cuenta : cuentas) ASSERT_GT(cuenta, 0);
        idCliente = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
        idRFC = int(uno(QStringLiteral("SELECT idrfc FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
        ASSERT_GT(idCliente, 0);
        ASSERT_GT(idRFC, 0);
        const int ivaPorCobrar = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR"));
        idIVA16 = func->IDSubCuentaPorNomFijo(ivaPorCobrar, QStringLiteral("16"));
        ASSERT_GT(idIVA16, 0);
        mes.idEmpresa = 1;
        mes.idSucursal = dbm->IDSucursal;
        mes.ejercicio = 2026;
        mes.mes = 7;
        mes.idMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
        // The subaccount is searched under the id of its major account, so the inner call comes
        // first.
        mes.idCtaIEPS = func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR")),
                                                    QStringLiteral("IEPS"));
        ASSERT_GT(mes.idCtaIEPS, 0);
        mes.usuario = QStringLiteral("admin");
    }
    void TearDown() override {
        // The fixed date is taken off here so that it cannot reach a later test; func may be null
        // if the set-up stopped early.
        if (func) func->Reloj = nullptr;
        VentanaVentasTest::TearDown();
    }

    // Describes July 2026 like the clock and the prices; a test for another month has to change
    // the three together.
    sales::MesVentaExpress mes;
    QList<int> cuentas;
    int idCliente = 0, idRFC = 0, idIVA16 = 0;
};

}  // namespace qv::test
