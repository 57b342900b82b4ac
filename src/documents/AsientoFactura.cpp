// The entry of a customer invoice as its save posts it: the policy it is
// posted under and, for the electronic invoice, the posting with the tests'
// failures at each movement's step and the save log's step once it is in.
#include "documents/GuardadoFactura.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"

namespace qv::documents {

PolizaVenta polizaFactura(int numMovimiento, int idFactura, qint64 numero, const QString &serie,
                          const QDateTime &fecha, int idRFC, const QString &tipoPoliza) {
    return {dbmAdministrativo->IDEmpresa,
            numMovimiento,
            idFactura,
            QStringLiteral("Fac"),
            tipoPoliza,
            int(numero),
            fecha,
            idRFC,
            QStringLiteral("Factura: ") + QString::number(numero),
            nombreDocumentoVenta(QStringLiteral("factura"), serie, numero)};
}

bool contabilizaFacturaElectronica(const PolizaVenta &p, const AsientoVenta &a, const std::vector<int> &filas,
                                   const std::function<bool(PasoFacturaElectronica, int)> &falla, QString &mensaje) {
    if (!a.error.isEmpty()) {
        mensaje += a.error + QStringLiteral(" Errores en el detalle de la factura. ");
        return false;
    }
    // The tests' failures at each movement's step: the customer's cargos,
    // then each line's movements by its capture row.
    if (falla) {
        int ultima = -1;
        for (const MovimientoVenta &m : a.movimientos) {
            QString texto;
            if (m.origen == MovimientoVenta::Origen::Cliente && falla(PasoFacturaElectronica::CargoCliente, 0))
                texto = QStringLiteral("Falla provocada en el guardado. ");
            else if (m.origen == MovimientoVenta::Origen::Fluctuacion && falla(PasoFacturaElectronica::CargoFluctuacion, 0))
                texto = QStringLiteral("Falla provocada en el guardado. ");
            else if (m.origen == MovimientoVenta::Origen::Linea && m.linea != ultima) {
                ultima = m.linea;
                const int fila = m.linea >= 0 && m.linea < int(filas.size()) ? filas[std::size_t(m.linea)] : 0;
                if (falla(PasoFacturaElectronica::MovimientosDetalle, fila))
                    texto = QStringLiteral("Falla provocada en el guardado. Fila: ") + QString::number(fila) +
                            QStringLiteral(". ");
            }
            if (!texto.isEmpty()) {
                mensaje += texto;
                return false;
            }
        }
    }
    if (!posteaAsientoVenta(*func, p, a, mensaje)) return false;
    // The lines' movements are in: the invoice's save log moves on.
    func->EnviaNumLogFactura(p.idDocumento, 3);
    return true;
}

}  // namespace qv::documents
