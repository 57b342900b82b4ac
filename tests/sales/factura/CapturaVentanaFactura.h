#pragma once

// What the invoice window's tests do on its form as a clerk does it, and
// the firm's accounts they expect, read from the catalogue as the window
// reads them: never from the window's fields.
#include "data/Tfunc.h"
#include "sales/factura/GuardadoVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "tests/sales/LineasVentaPrueba.h"
#include "tests/support/ClaveCatalogo.h"
#include "tests/support/Teclado.h"
#include "tests/support/TecladoRejilla.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace qv::test {

// The totals under the grid follow its lines as after a clerk's correction
// in the grid: the quantity of the first line typed again as it stands
// on the lines' tab (the grid refreshes the totals once an edited value
// is in).
inline void totalesSiguenLineas(TfrmAltaFacElecV33 *w) {
    qv::ui::Grid *g = w->ui->grdDetalleFactura;
    if (!w->isVisible()) w->show();
    QApplication::setActiveWindow(w);
    w->ui->pgcFactura->setCurrentWidget(w->ui->tbsDetFac);
    tecleaCelda(g, 1, int(CV::Cantidad), campoLinea(g, 1, CV::Cantidad));
}

// Text typed in a capture field (the line is worked again as the field is
// left, or as "Agregar" takes it).
inline void teclea(QLineEdit *e, const QString &t) { escribeComoUsuario(e, t); }
inline void teclea(QLineEdit *e, const char *t) { teclea(e, QString::fromLatin1(t)); }
// Typed and Enter pressed: a key field's lookup (the sales account by its
// position, the customer by number).
inline void tecleaYEnter(QLineEdit *e, const QString &t) {
    escribeComoUsuario(e, t);
    QTest::keyClick(e, Qt::Key_Return);
}
inline void tecleaYEnter(QLineEdit *e, const char *t) { tecleaYEnter(e, QString::fromLatin1(t)); }

// The concept picker's answer naming the catalogue's product `idProducto`
// alone: the line's account and prices stay as they are.
inline void eligeProducto(TfrmAltaFacElecV33 *w, int idProducto) {
    ProductoElegido p;
    p.origen = QStringLiteral("FacturaElec3");
    p.idProducto = idProducto;
    w->RecibeProducto(p);
}

// The firm's account of that fixed name ("VENTAS", "IVA POR COBRAR").
inline int cuentaFija(const char *nombre) { return func->IDCuentaPorNomFijo(QString::fromLatin1(nombre)); }
// The subaccount of that fixed name under the account of that fixed name
// ("IVA POR COBRAR" / "16").
inline int subcuentaFija(const char *cuenta, const char *subcuenta) {
    return func->IDSubCuentaPorNomFijo(cuentaFija(cuenta), QString::fromUtf8(subcuenta));
}

}  // namespace qv::test
