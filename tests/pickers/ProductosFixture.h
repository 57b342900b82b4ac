#pragma once

// What the concept picker's and the quick product dialog's tests share: the
// demo firm, concepts made through the real product procedures, a sales
// subaccount whose tax flags a test sets.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "pickers/ReceptorProducto.h"
#include "pickers/TfrmBusquedaProductos.h"
#include "platform/db/Query.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "ui_TfrmBusquedaProductos.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <array>
#include <vector>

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
    // Another customer's concepts (7 to 10, at the price given) that a
    // document of the customer picks from every customer's list; their ids.
    std::vector<int> conceptosDeOtroCliente(int idCliente, double precio) {
        std::vector<int> ids;
        int numero = 7;
        for (const char *texto : {"Auditoría", "Asesoría fiscal", "Peritaje", "Avalúo"})
            ids.push_back(concepto(numero++, QString::fromUtf8(texto), idCliente, idCuenta, precio));
        return ids;
    }
    // Two of those concepts on one document: both are shown under the
    // customer's next number, and the save stores them under numbers of
    // their own; a number another clerk took meanwhile moves on to the next
    // free one.  What the clerk is told after the save, in order.
    struct CasoConceptosDeOtroCliente {
        const char *primero, *segundo;
        int propuesto;
        bool otroEmpleado;  // another clerk takes the proposed number before the save
        int numeros[2];
        QStringList avisos;
    };
    static std::vector<CasoConceptosDeOtroCliente> casosConceptosDeOtroCliente() {
        const QString movido =
            QStringLiteral("El número %1 ya estaba ocupado: la redacción se guardó con el número %2.");
        return {{"Auditoría", "Asesoría fiscal", 6, false, {6, 7}, {movido.arg(6).arg(7)}},
                {"Peritaje", "Avalúo", 8, true, {9, 10}, {movido.arg(8).arg(9), movido.arg(8).arg(10)}}};
    }
    // The concept of that text picked from every customer's list through the
    // picker the button opens: the line shows the number proposed.
    static void eligeDeTodos(QAbstractButton *buscar, QLineEdit *numero, const char *texto, const QString &propuesto) {
        QTest::mouseClick(buscar, Qt::LeftButton);
        QPointer<TfrmBusquedaProductos> b = frmBusquedaProductos;
        ASSERT_FALSE(b.isNull());
        QTest::mouseClick(b->ui->rbTodas, Qt::LeftButton);
        ASSERT_TRUE(dobleClic(b->ui->grdProd, 2, QString::fromUtf8(texto))) << texto;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(numero->text(), propuesto);  // the customer's next number
    }
    // The document's lines, as `q` reads them (numproducto, clave,
    // descripcion and idcliente of each line's concept, in line order): a
    // concept of the customer's own per line, with the line's wording, under
    // the number the save took, the line keeping that number as its code.
    static void esperaConceptosGuardados(qv::db::Query &q, const CasoConceptosDeOtroCliente &k, int idCliente) {
        q.open();
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            ASSERT_FALSE(q.eof());
            EXPECT_EQ(q.field(QStringLiteral("numproducto")).asInt64(), k.numeros[i]);
            EXPECT_EQ(q.field(QStringLiteral("clave")).asString(), QString::number(k.numeros[i]));
            EXPECT_EQ(q.field(QStringLiteral("descripcion")).asString(),
                      QString::fromUtf8(i == 0 ? k.primero : k.segundo));
            EXPECT_EQ(q.field(QStringLiteral("idcliente")).asInt64(), idCliente);
            q.next();
        }
        EXPECT_TRUE(q.eof());
        q.close();
    }
    int idCliente(int numero) {
        return int(
            uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = :v"), numero));
    }

    int idCuenta = 0;
};

}  // namespace qv::test
