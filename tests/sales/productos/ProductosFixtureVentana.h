#pragma once

// What the tests of the product, price and wording windows share: the demo
// firm with the concept helpers of the pickers' tests, and the product
// window opened from the menu.  Each test source includes
// ui_TfrmAltaProductos.h first, which AUTOUIC makes for it.
#include "sales/productos/ModeloProductos.h"
#include "sales/productos/TfrmAltaProductos.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/pickers/ProductosFixture.h"
#include "tests/support/Teclado.h"

#include <QPointer>

namespace qv::test {

class CatalogoProductosTest : public ProductosTest {
protected:
    void TearDown() override {
        delete frmAltaProductos;
        ProductosTest::TearDown();
    }
    // "CATALOGOS" > "Productos".
    TfrmAltaProductos *abreProductos() {
        frmMenuPublico->ItemClick(QStringLiteral("mnnProductos"));
        EXPECT_NE(frmAltaProductos, nullptr);
        return frmAltaProductos;
    }
    // Types a new product as the clerk does, field after field with Enter.
    static void capturaProducto(TfrmAltaProductos *w, const QString &clave, const QString &descripcion,
                                const QString &precio) {
        auto *u = w->ui.get();
        escribeComoUsuario(u->edtClave, clave);
        QTest::keyClick(u->edtClave, Qt::Key_Return);
        escribeComoUsuario(u->edtMarca, QStringLiteral("Marca ") + clave);
        QTest::keyClick(u->edtMarca, Qt::Key_Return);
        escribeComoUsuario(u->edtFamilia, QStringLiteral("Servicios"));
        QTest::keyClick(u->edtFamilia, Qt::Key_Return);
        QTest::keyClicks(u->mmoDescripcion, descripcion);
        escribeComoUsuario(u->edtPrecio, precio);
        QTest::keyClick(u->edtPrecio, Qt::Key_Return);
    }
    qint64 productosConClave(const QString &clave) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM productos WHERE idempresa = 1 AND claveproducto = :v"), clave);
    }
};

}  // namespace qv::test
