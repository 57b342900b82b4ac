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
    const std::optional<qv::documents::DocumentoVenta> d =
        qv::documents::leeFacturaGuardada(func->Conexion(), w.IDFactura, {}, &error);
    if (!d) {
        w.MensajeValidacion += error;
        return false;
    }
    return ContabilizarFactura(*d);
}

qv::documents::CuentasVenta PolizaFactura::CuentasFactura() const {
    return {w.IDCuentaCargo,           w.IDCuentaFluctuacionCliente, w.IDSubCuentaIEPS,
            w.IDSubCuentaAnticiposIVA, w.IDSubCuentaAnticiposISR,    w.IDSubCuenta3SobreNominas};
}

qv::documents::AsientoVenta PolizaFactura::AsientoFactura(const qv::documents::DocumentoVenta &d) const {
    return qv::documents::asientoVenta(d, CuentasFactura());
}

bool PolizaFactura::ContabilizarFactura(const qv::documents::DocumentoVenta &d) {
    return ContabilizarFactura(d.fecha, AsientoFactura(d));
}

bool PolizaFactura::ContabilizarFactura(const QDateTime &fecha, const qv::documents::AsientoVenta &a) {
    if (!a.error.isEmpty()) w.HuboError = true;
    const qv::documents::PolizaVenta p{dbmAdministrativo->IDEmpresa,
                                   w.NumMovimiento,
                                   w.IDFactura,
                                   QStringLiteral("Fac"),
                                   w.TipoPoliza,
                                   w.NumPoliza,
                                   fecha,
                                   w.IDRFC,
                                   w.DescripcionMovimiento,
                                   qv::documents::nombreDocumentoVenta(QStringLiteral("factura"), w.Serie, w.NumPoliza)};
    std::function<bool(TfrmAltaFacElecV33::PasoGuardado, int)> falla;
    if (w.FallaGuardado) falla = w.FallaGuardado;
    return qv::documents::contabilizaFacturaElectronica(p, a, w.FilasDetalle, falla, w.MensajeValidacion);
}

int PolizaFactura::NumeroMovimiento() const {
    return w.NumMovimiento;
}

ResultadoPaso PolizaFactura::ContabilizarGuardadaComo(int numMovimiento) {
    const int propio = w.NumMovimiento;
    const QString mostrado = w.MensajeValidacion;
    w.NumMovimiento = numMovimiento;
    w.MensajeValidacion.clear();
    ResultadoPaso r;
    r.hecho = ContabilizarFactura();
    r.mensaje = w.MensajeValidacion;
    w.NumMovimiento = propio;
    w.MensajeValidacion = mostrado;
    return r;
}
