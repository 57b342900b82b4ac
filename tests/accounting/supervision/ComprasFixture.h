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
    int moneda(const char *tipo) {
        return int(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = :t"),
                       {{"t", QString::fromUtf8(tipo)}}));
    }
    // An advance of a supplier or a customer (`tipo` "Proveedor" or
    // "Cliente") through the write routine; gives its id.
    int anticipo(const char *tipo, int numero, int idParte, const QDate &fecha, const char *total,
                 const char *tipoCambio, int idMoneda, int idCheque = 0) {
        const bool cliente = QByteArray(tipo) == "Cliente";
        const int id =
            f().AltaAnticipo(QString::fromLatin1(tipo), cliente ? idParte : 0, cliente ? 0 : idParte, numero,
                             QDateTime(fecha, QTime(9, 0)), qv::Currency::fromString(QString::fromLatin1(total)),
                             qv::Rate::fromString(QString::fromLatin1(tipoCambio)), qv::Currency(), idMoneda, idCheque,
                             0, QStringLiteral("Anticipo"), 0);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // An application of an advance to an invoice (or a receipt) and its
    // ledger lines, which name the document and, as reference, the advance.
    void aplica(int idAnticipo, int idDocumento, const char *importe, const QDate &dia,
                std::initializer_list<Linea> lineas, bool recibo = false,
                const QString &tipoPoliza = QStringLiteral("Egresos")) {
        ASSERT_GT(
            f().AltaAnticipoDetalle(idAnticipo, recibo ? 0 : idDocumento, 0, 0, 0, recibo ? idDocumento : 0, 0,
                                    recibo ? QStringLiteral("Recibo") : QStringLiteral("Factura"), idDocumento,
                                    qv::Currency::fromString(QString::fromLatin1(importe)), QStringLiteral("Prueba")),
            0)
            << f().MensajeError.toStdString();
        const int mov = f().SiguienteNumMovimiento();
        for (const auto &[numero, tipo, monto] : lineas)
            linea(mov, dia, numero, tipo, monto, tipoPoliza, idDocumento,
                  recibo ? QStringLiteral("Rec") : QStringLiteral("Fac"), idAnticipo, QStringLiteral("Anti"));
    }
};

}  // namespace qv::test
