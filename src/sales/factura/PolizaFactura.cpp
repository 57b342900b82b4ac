// The ledger entry of a sales invoice: built from the header and lines the
// save has just written (or, for an invoice stored earlier, read back from
// its rows) and posted in one call, still inside the save's unit of work.  Every movement shares one movement number and forms
// the "CDO" entry numbered with the invoice number.  What the entry holds is
// AsientoVenta's.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/AsientoVenta.h"
#include "sales/factura/PolizaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"

bool PolizaFactura::ContabilizarFactura() {
    QString error;
    const std::optional<qv::sales::DocumentoVenta> d =
        qv::sales::leeFacturaGuardada(func->Conexion(), w.IDFactura, {}, &error);
    if (!d) {
        w.MensajeValidacion += error;
        return false;
    }
    return ContabilizarFactura(*d);
}

qv::sales::CuentasVenta PolizaFactura::CuentasFactura() const {
    return {w.IDCuentaCargo,           w.IDCuentaFluctuacionCliente, w.IDSubCuentaIEPS,
            w.IDSubCuentaAnticiposIVA, w.IDSubCuentaAnticiposISR,    w.IDSubCuenta3SobreNominas};
}

qv::sales::AsientoVenta PolizaFactura::AsientoFactura(const qv::sales::DocumentoVenta &d) const {
    return qv::sales::asientoVenta(d, CuentasFactura());
}

bool PolizaFactura::ContabilizarFactura(const qv::sales::DocumentoVenta &d) {
    return ContabilizarFactura(d.fecha, AsientoFactura(d));
}

bool PolizaFactura::ContabilizarFactura(const QDateTime &fecha, const qv::sales::AsientoVenta &a) {
    if (!a.error.isEmpty()) w.HuboError = true;
    const qv::sales::PolizaVenta p{dbmAdministrativo->IDEmpresa,
                                   w.NumMovimiento,
                                   w.IDFactura,
                                   QStringLiteral("Fac"),
                                   w.TipoPoliza,
                                   w.NumPoliza,
                                   fecha,
                                   w.IDRFC,
                                   w.DescripcionMovimiento,
                                   qv::sales::nombreDocumentoVenta(QStringLiteral("factura"), w.Serie, w.NumPoliza)};
    std::function<bool(TfrmAltaFacElecV33::PasoGuardado, int)> falla;
    if (w.FallaGuardado) falla = w.FallaGuardado;
    return qv::sales::contabilizaFacturaElectronica(p, a, w.FilasDetalle, falla, w.MensajeValidacion);
}
