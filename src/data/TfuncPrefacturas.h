#pragma once

#include "data/Tfunc.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

// The business functions of pre-invoices and proformas
// (TfuncPrefacturas.cpp).  Each procedure runs in one transaction: a result
// of 0 or less leaves nothing written.  The wrappers run through the Tfunc
// they are made on and leave their text in its MensajeError.
class TfuncPrefacturas {
public:
    explicit TfuncPrefacturas(Tfunc &f = *func) : f_(f) {}

    // A pre-invoice header; rewritten as a whole by ModPrefactura (which keeps
    // its type and reference).  Refused once approved or once an invoice made
    // from it is stamped.
    struct Prefactura {
        QString tipoPrefactura = QStringLiteral("Prefactura");  // or "Proforma"
        int idCliente = 0, idVendedor = 0;
        QString version = QStringLiteral("4.0"), serie, folio;
        int numPrefactura = 0;
        QDateTime fecha, fechaVenc;
        int idCatFormaPago = 0;
        QString condicionesdePago;
        qv::Currency subtotal, descuento, iva, retIVA, retISR, ieps, totImpLocal;
        int idCatMoneda = 0;
        qv::Rate tipoCambio = qv::Rate(1);
        qv::Currency totalPagar;
        int idCatTipoComprobante = 0, idCatExportacion = 0, idCatMetodoPago = 0;
        QString lugarExp;
        int idCatUsoCFDI = 0;
        QString totalPagarLetra, ordenCompra, observaciones;
        bool aprobada = false;
        QString referencia;
    };
    int AltaPrefactura(const Prefactura &p);
    int ModPrefactura(int idPrefactura, const Prefactura &p);
    struct PrefacturaDetalle {
        int idPrefactura = 0, idProducto = 0;
        QString claveProducto, descripcion;
        qv::Currency precioUnitario, cantidad, importe, importeDescto, subtotal, porcentajeIVA, iva, subtotalAntRet;
        qv::Currency porcentajeRetIVA, porcentajeRetISR;  // percentages (10.6667 for 10.6667 %)
        qv::Currency retIVA, retISR;
        qv::Currency porcentajeIEPS;  // the line's IEPS factor (0.08 for 8 %), as the invoice's line keeps it
        qv::Currency ieps;
        qv::Currency porcRetLoc;  // percentage of the local retention
        qv::Currency importeRetLoc, totalPagar;
        int idCatProdServ = 0, idCatClaveUnidad = 0, idCatObjImp = 0;
        bool esExenta = false, esTasaCero = false;
        int idCuentaContable = 0;
    };
    int AltaPrefacturaDet(const PrefacturaDetalle &d);
    // Every line of the pre-invoice at once, each as AltaPrefacturaDet writes
    // it (and refused as it would refuse it): the count of lines, or 0 or
    // less with MensajeError.  Their document is `idPrefactura`.
    int AltaPrefacturaDetalles(int idPrefactura, const std::vector<PrefacturaDetalle> &lineas);
    // Removes every line (before the lines are written again).
    int EliminarPrefacturaDet(int idPrefactura);
    int EliminarPrefactura(int idPrefactura);
    // Marks a completed save (step 4); returns 1.
    int ActualizaNumLogPrefactura(int idPrefactura, int paso);

private:
    Tfunc &f_;
};
