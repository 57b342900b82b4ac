// The sales and purchase reports open from their menu items by class name:
// the caption names the report after the company, the menu hides while the
// window is open and comes back when it closes.
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

class MenuReportesVentas : public qv::test::Facturas {};

TEST_F(MenuReportesVentas, EachReportOpensFromItsMenuItemAndGivesTheMenuBack) {
    qv::ui::ScriptedDialogs dlg;
    QWidget menu;
    menu.show();
    const std::pair<const char *, const char *> items[] = {
        {"TfrmRepDiarioVtasGral", "  -  DIARIO DE VENTAS GENERAL"},
        {"TfrmRepRelacionFactura", "  -  RELACIÓN DE FACTURAS"},
        {"TfrmRepComplPago", "  -  REPORTE DE COMPLEMENTOS DE PAGO"},
        {"TfrmRepComprasDiarias", "  -  ESTADO DE COMPRAS DIARIAS"},
        {"TfrmEdoCtaGralProv", "  -  ESTADO DE COMPRAS DIARIAS"},
        {"TfrmEdoCta", "  -  EDO. DE CUENTA DE CLIENTES"},
        {"TfrmRepGuiasDeCamion", "  -  REPORTE DE CARGAS DE CAMIONES"},
        {"TfrmConciliaArchivos", "  -  CONCILIACIÓN DE ARCHIVOS"},
        {"TfrmRepDiarioPALVO", "  -  DEIARIO DE VENTAS"},
    };
    for (const auto &[clase, titulo] : items) {
        SCOPED_TRACE(clase);
        QPointer<QWidget> v =
            qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), &menu, QString::fromUtf8(titulo));
        ASSERT_TRUE(v);
        EXPECT_TRUE(v->windowTitle().endsWith(QString::fromUtf8(titulo))) << v->windowTitle().toStdString();
        EXPECT_FALSE(menu.isVisible());
        EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(u'\n').toStdString();
        v->close();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(menu.isVisible());
        EXPECT_TRUE(v.isNull());
    }
}

}  // namespace
