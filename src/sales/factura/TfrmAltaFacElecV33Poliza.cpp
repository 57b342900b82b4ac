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

qv::sales::AsientoVenta TfrmAltaFacElecV33::AsientoFactura(const qv::sales::DocumentoVenta &d) const {
    return qv::sales::asientoVenta(d, {IDCuentaCargo, IDCuentaFluctuacionCliente, IDSubCuentaIEPS,
                                       IDSubCuentaAnticiposIVA, IDSubCuentaAnticiposISR, IDSubCuenta3SobreNominas});
}

bool TfrmAltaFacElecV33::ContabilizarFactura(const qv::sales::DocumentoVenta &d) {
    return ContabilizarFactura(d.fecha, AsientoFactura(d));
}

bool TfrmAltaFacElecV33::ContabilizarFactura(const QDateTime &fecha, const qv::sales::AsientoVenta &a) {
    using qv::sales::MovimientoVenta;
    if (!a.error.isEmpty()) {
        MensajeValidacion += a.error + QStringLiteral(" Errores en el detalle de la factura. ");
        HuboError = true;
        return false;
    }
    // The tests' failures at each movement's step: the customer's cargos,
    // then each line's movements by its grid row.
    if (FallaGuardado) {
        int ultima = -1;
        for (const MovimientoVenta &m : a.movimientos) {
            QString falla;
            if (m.origen == MovimientoVenta::Origen::Cliente && FallaGuardado(PasoGuardado::CargoCliente, 0))
                falla = QStringLiteral("Falla provocada en el guardado. ");
            else if (m.origen == MovimientoVenta::Origen::Fluctuacion &&
                     FallaGuardado(PasoGuardado::CargoFluctuacion, 0))
                falla = QStringLiteral("Falla provocada en el guardado. ");
            else if (m.origen == MovimientoVenta::Origen::Linea && m.linea != ultima) {
                ultima = m.linea;
                const int fila = m.linea < int(FilasDetalle.size()) ? FilasDetalle[std::size_t(m.linea)] : 0;
                if (FallaGuardado(PasoGuardado::MovimientosDetalle, fila))
                    falla = QStringLiteral("Falla provocada en el guardado. Fila: ") + QString::number(fila) +
                            QStringLiteral(". ");
            }
            if (!falla.isEmpty()) {
                MensajeValidacion += falla;
                return false;
            }
        }
    }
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
    if (!qv::sales::posteaAsientoVenta(*func, p, a, MensajeValidacion)) return false;
    // The lines' movements are in: the invoice's save log moves on.
    func->EnviaNumLogFactura(IDFactura, 3);
    return true;
}
