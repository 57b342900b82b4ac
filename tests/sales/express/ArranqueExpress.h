#pragma once

// What the express registers' window tests start from: the company's sales
// accounts as the only ones offered to invoicing, the month typed into the
// window's period fields, and the stamped samples with a few texts changed.
#include "platform/db/Connection.h"
#include "tests/support/CfdiTestSupport.h"
#include "tests/support/Teclado.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace qv::test {

// The register's two customers of its own: "CANCELADA" (number 0, in
// pesos, for cancelled numbers) and "CLIENTE EN DOLARES" (number 50, billed
// in dollars, customer 2's account and RFC).
inline void clientesDelRegistro(db::Connection &c) {
    c.execute(QStringLiteral(
        "INSERT INTO clientes (idempresa, idsucursal, numcliente, idmoneda, nomcliente, rfc, tipopersona, "
        "tipocliente, fecharegistro, usuario) VALUES (1, 0, 0, (SELECT idmoneda FROM monedas WHERE tipomoneda "
        "= 'Pesos'), 'CANCELADA', '', 'Moral', 'Cliente', '2024-01-02', 'admin')"));
    c.execute(QStringLiteral(
        "INSERT INTO clientes (idempresa, idsucursal, numcliente, idmoneda, nomcliente, rfc, tipopersona, "
        "tipocliente, fecharegistro, idcuentacontable, idrfc, usuario) SELECT idempresa, idsucursal, 50, "
        "(SELECT idmoneda FROM monedas WHERE tipomoneda = 'Dólares'), 'CLIENTE EN DOLARES', rfc, tipopersona, "
        "tipocliente, fecharegistro, idcuentacontable, idrfc, usuario FROM clientes WHERE idempresa = 1 AND "
        "numcliente = 2"));
}

// VENTAS and its subaccounts (company 1) the only accounts offered to the
// sales windows.
inline void ofreceSoloVentas(db::Connection &c) {
    c.execute(QStringLiteral("INSERT INTO \"cuentas contables filtro\" (idcuentacontable) SELECT idcuentacontable FROM "
                             "\"catalogo cuentas contables\" c WHERE idempresa = 1 AND NOT EXISTS (SELECT 1 FROM "
                             "\"cuentas contables filtro\" f WHERE f.idcuentacontable = c.idcuentacontable)"));
    c.execute(QStringLiteral(
        "UPDATE \"cuentas contables filtro\" SET filtrofacturacion = CASE WHEN idcuentacontable IN (SELECT "
        "s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m ON "
        "m.idcuentacontable = s.idctamayor OR m.idcuentacontable = s.idcuentacontable WHERE s.idempresa = 1 "
        "AND m.nomcuentafijo = 'VENTAS' AND m.esctamayor = 1) THEN 1 ELSE 0 END"));
}

// The year and the month typed as the clerk types them, Enter after each.
inline void tecleaPeriodo(QLineEdit *ejercicio, QLineEdit *mes, const QString &anio, const QString &numMes) {
    escribeComoUsuario(ejercicio, anio);
    QTest::keyClick(ejercicio, Qt::Key_Return);
    escribeComoUsuario(mes, numMes);
    QTest::keyClick(mes, Qt::Key_Return);
}

// A stamped sample (samples/`muestra`) with its texts `cambios` replaced,
// written into `dir` as `nombre`; each text replaced must be there.
inline QString varianteCFDI(const QTemporaryDir &dir, const QString &nombre,
                            const QList<std::pair<QString, QString>> &cambios,
                            const QString &muestra = QStringLiteral("cfdiutils_cfdi40-real.xml")) {
    QFile f(satPath(QStringLiteral("samples/") + muestra));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QString texto = QString::fromUtf8(f.readAll());
    for (const auto &[de, a] : cambios) {
        EXPECT_TRUE(texto.contains(de)) << de.toStdString();
        texto.replace(de, a);
    }
    const QString ruta = dir.filePath(nombre);
    QFile o(ruta);
    EXPECT_TRUE(o.open(QIODevice::WriteOnly));
    o.write(texto.toUtf8());
    return ruta;
}

}  // namespace qv::test
