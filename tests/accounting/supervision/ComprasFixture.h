#pragma once

// The 2024 ledger with suppliers and supplier invoices written as plain
// bound rows, for the reviews of supplier invoices and advances.
#include "tests/accounting/reportes/ReportesFixture.h"

namespace qv::test {

class ComprasProveedor : public LibroMayor {
protected:
    void proveedor(int id, int numero, const char *nombre, int moneda, const char *tipo) {
        exec(QStringLiteral("INSERT INTO proveedores (idproveedor, idempresa, idsucursal, numproveedor, idmoneda, "
                            "nomproveedor, tipoproveedor) VALUES (:id, 1, 1, :n, :m, :nom, :t)"),
             {{"id", id},
              {"n", numero},
              {"m", moneda},
              {"nom", QString::fromUtf8(nombre)},
              {"t", QString::fromUtf8(tipo)}});
    }
    // A supplier invoice header, amounts in its currency, the rate in
    // ten-thousandths; gives its id.
    int factura(int numero, int idProveedor, int moneda, const QDate &fecha, double subtotal, double iva, double retIva,
                double total, qint64 tipoCambio) {
        exec(
            QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, idproveedor, numproveedor, nomproveedor, "
                           "tipofactura, numfactura, numfaccomp, fechafactura, importe, subtotal, iva, retiva, "
                           "totalpagar, saldoapagar, tipocomprobante, usuario, idmoneda, tipocambio) VALUES (1, 1, "
                           ":p, :p + 500, 'X', 'Proveedor', :n, :nc, :f, :s, :s, :i, :ri, :t, :t, 'ingreso', 'Prueba', "
                           ":m, :tc)"),
            {{"p", idProveedor},
             {"n", numero},
             {"nc", QStringLiteral("P%1").arg(numero)},
             {"f", QDateTime(fecha, QTime(10, 0))},
             {"s", QVariant::fromValue(qint64(subtotal * 10000))},
             {"i", QVariant::fromValue(qint64(iva * 10000))},
             {"ri", QVariant::fromValue(qint64(retIva * 10000))},
             {"t", QVariant::fromValue(qint64(total * 10000))},
             {"m", moneda},
             {"tc", QVariant::fromValue(tipoCambio * 1000000)}});
        return int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"), {}));
    }
};

}  // namespace qv::test
