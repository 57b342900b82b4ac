#pragma once

// A new product typed in the quick product dialog as a clerk does: key
// LIMP01, brand Brillo, family Limpieza (the description "Limpieza Brillo"),
// unit E48, the price and the SAT key given.
#include "pickers/TfrmAltaProductosExpress.h"
#include "ui_TfrmAltaProductosExpress.h"

#include <QTest>

namespace qv::test {

inline void capturaProductoExpress(TfrmAltaProductosExpress *a, const QString &precio, const QString &claveProdServ) {
    auto *u = a->ui.get();
    u->edtClave->setText(QStringLiteral("LIMP01"));
    u->edtMarca->setText(QStringLiteral("Brillo"));
    u->edtFamilia->setText(QStringLiteral("Limpieza"));
    u->edtFamilia->setFocus();
    QTest::keyClick(u->edtFamilia, Qt::Key_Return);
    u->cbxUnidadMed->setCurrentIndex(a->cbxCveUnidad.indexOf(QStringLiteral("E48")));
    u->edtPrecio->setText(precio);
    u->edtClaveProdServ->setText(claveProdServ);
    QTest::keyClick(u->edtClaveProdServ, Qt::Key_Return);
}

}  // namespace qv::test
