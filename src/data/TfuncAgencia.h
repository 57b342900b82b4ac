#pragma once

#include "data/Tfunc.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The business functions of the travel agency's purchases (TfuncAgencia.cpp).
// Each procedure runs in one transaction: a result of 0 or less leaves
// nothing written, ledger lines included.  MensajeError (of the Tfunc they
// are made on) takes the code's text, or the default text for any other
// result.
class TfuncAgencia {
public:
    explicit TfuncAgencia(Tfunc &f = *func) : f_(f) {}

    struct Compra {
        int idEmpresa = 0, idSucursal = 0;
        QString serie;
        int idProveedor = 0, idCliente = 0;
        qv::Currency importe, importeDescto, subtotal, iva, subtotalAntRet, retIVA, retISR, totalPagar;
        QString totalPagarLetra;
        qv::Currency porcentajeIVA, porcentajeRetIVA, porcentajeRetISR;
        int idMoneda = 0;
        qv::Currency tipoCambio, fluctuacion;
        // A purchase saved earlier whose header is rewritten (0: a new one).
        int idCompra = 0;
    };
    // The new purchase id; a number of 0 takes the next of the series.  With
    // idCompra set: that purchase's header rewritten, its id.
    int AltaCompras(int numCompra, const Compra &compra);
    // tipoDocumento: "Factura", "Recibo" or "Cotizacion".
    int AltaComprasDet(int idCompra, int idDocumento, const QString &tipoDocumento);
    // The purchase's ledger lines under the given movement number.
    int AltaComprasConta(int idCompra, int idFactura, int numMovimiento);
    // The sale document (one of the two ids is 0) to the customer's debtor subaccount.
    int AltaComprasContaRecFac(int idFactura, int idRecibo);
    // The cheque that pays agency purchases.
    int AltaComprasContaPago(int idCheque);
    int EliminarCompra(int idCompra);
    int EliminarCompraDet(int idCompra, int idCompraDet);
    // One row of the purchase files, in the procedure's order.
    struct ArchivoCompra {
        QString tipoArchivo, numFactura, numNota, sucursal;
        QDateTime fecha;
        QString nomCompleto, rfc;
        qv::Currency importe;
        QString tipoPeriodo;
        int ejercicio = 0, mesIni = 0, mesFin = 0;
        QDateTime fechaRep;
    };
    int AltaArchivosComp(const ArchivoCompra &a);
    // The purchase of a number among its supplier invoices (any company); 0 when none.
    int IDCompraPorNum(int numCompra);
    // The purchase branch by key and name (both when both are given), by key
    // alone, or by name alone (an empty name included); 0 when none.
    int IDSucursalCompra(const QString &clave, const QString &nombre);

private:
    Tfunc &f_;
};
