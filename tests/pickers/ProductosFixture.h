#pragma once

// What the concept picker's and the quick product dialog's tests share: the
// demo firm, concepts made through the real product procedures, a sales
// subaccount whose tax flags a test sets.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "pickers/ReceptorProducto.h"
#include "tests/sales/VentanaVentasFixture.h"

#include <QAbstractItemView>
#include <QTest>

#include <array>

namespace qv::test {

// Records what a dialog hands back.
struct ReceptorDePrueba : ReceptorProducto, ReceptorAltaProducto {
    QList<ProductoElegido> elegidos;
    QList<ProductoRegistrado> registrados;
    void RecibeProducto(const ProductoElegido &p) override { elegidos << p; }
    void RecibeProductoRegistrado(const ProductoRegistrado &p) override { registrados << p; }
};

class ProductosTest : public VentanaVentasTest {
protected:
    void SetUp() override {
        VentanaVentasTest::SetUp();
        if (IsSkipped()) return;
        preparaEmpresaDemo();
        if (HasFatalFailure()) return;
        dbm->PrecioConImpuesto = false;
        idCuenta = int(uno(QStringLiteral(
            "SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m "
            "ON m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' "
            "AND s.posicion = 1")));
        ASSERT_GT(idCuenta, 0);
        cuentaConIVA(false, false);
        dlg->clear();
    }

    void cuentaConIVA(bool exenta, bool tasaCero) {
        sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = %1, estasacero = %2 "
                               "WHERE idcuentacontable = %3")
                    .arg(int(exenta))
                    .arg(int(tasaCero))
                    .arg(idCuenta));
    }

    // A service concept of the company through the product procedures, with
    // its price row when the price is above 0.
    int concepto(int numero, const QString &descripcion, int idCliente, int cuenta = 0, double precio = 0,
                 const QString &tipo = QStringLiteral("Servicios")) {
        Tfunc::Producto p;
        p.numProducto = numero;
        p.claveProducto = QString::number(numero);
        p.nomProducto = QStringLiteral("Redacción");
        p.descripcion = descripcion;
        p.uniMedProducto = QStringLiteral("No aplica");
        p.presentacion = QStringLiteral("No Aplica");
        p.tipoProducto = tipo;
        p.tipoFactura = QStringLiteral("Cliente");
        p.fechaRegistro = QDateTime(QDate(2026, 6, 1), QTime(9, 0));
        p.idEmpresa = dbm->IDEmpresa;
        p.idSucursal = dbm->IDSucursal;
        p.idCuentaContable = cuenta;
        p.idCliente = idCliente;
        p.usuario = QStringLiteral("admin");
        const int id = func->AltaProductos(p);
        EXPECT_GT(id, 0) << func->MensajeError.toStdString();
        if (id > 0 && precio > 0) {
            std::array<Currency, 11> precios{};
            precios[0] = Currency::fromDouble(precio);
            EXPECT_GT(func->AltaProductosPrecios(id, p.fechaRegistro, precios, 8, Currency::fromDouble(precio * 0.08),
                                                 Currency::fromDouble(precio * 1.08)),
                      0);
        }
        return id;
    }
    int idCliente(int numero) {
        return int(
            uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = :v"), numero));
    }

    int idCuenta = 0;
};

}  // namespace qv::test
