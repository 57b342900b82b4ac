// The ledger entry of a sales invoice: built from the header and lines the
// save has just written (or, for an invoice stored earlier, read back from
// its rows) and posted in one call, still inside the save's unit of work.  Every movement shares one movement number and forms
// the "CDO" entry numbered with the invoice number.  What the entry holds is
// AsientoVenta's.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/AsientoVenta.h"
#include "sales/factura/TfrmAltaFacElecV33.h"

bool TfrmAltaFacElecV33::ContabilizarFactura() {
    QString error;
    const std::optional<qv::sales::DocumentoVenta> d =
        qv::sales::leeFacturaGuardada(func->Conexion(), IDFactura, {}, &error);
    if (!d) {
        MensajeValidacion += error;
        return false;
    }
    return ContabilizarFactura(*d);
}

qv::sales::CuentasVenta TfrmAltaFacElecV33::CuentasFactura() const {
    return {IDCuentaCargo,           IDCuentaFluctuacionCliente, IDSubCuentaIEPS,
            IDSubCuentaAnticiposIVA, IDSubCuentaAnticiposISR,    IDSubCuenta3SobreNominas};
}

qv::sales::AsientoVenta TfrmAltaFacElecV33::AsientoFactura(const qv::sales::DocumentoVenta &d) const {
    return qv::sales::asientoVenta(d, CuentasFactura());
}

bool TfrmAltaFacElecV33::ContabilizarFactura(const qv::sales::DocumentoVenta &d) {
    return ContabilizarFactura(d.fecha, AsientoFactura(d));
}

bool TfrmAltaFacElecV33::ContabilizarFactura(const QDateTime &fecha, const qv::sales::AsientoVenta &a) {
    if (!a.error.isEmpty()) HuboError = true;
    const qv::sales::PolizaVenta p{dbmAdministrativo->IDEmpresa,
                                   NumMovimiento,
                                   IDFactura,
                                   QStringLiteral("Fac"),
                                   TipoPoliza,
                                   NumPoliza,
                                   fecha,
                                   IDRFC,
                                   DescripcionMovimiento,
                                   qv::sales::nombreDocumentoVenta(QStringLiteral("factura"), Serie, NumPoliza)};
    std::function<bool(PasoGuardado, int)> falla;
    if (FallaGuardado) falla = FallaGuardado;
    return qv::sales::contabilizaFacturaElectronica(p, a, FilasDetalle, falla, MensajeValidacion);
}
