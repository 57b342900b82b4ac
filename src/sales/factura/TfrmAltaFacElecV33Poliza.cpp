// The ledger movements of a sales invoice: the customer's cargo for the total
// (and, in another currency, the cargo that brings it to pesos on the
// fluctuation account), then for each saved line the abono to its sales
// subaccount with the abonos of its IVA and IEPS and the cargos of its
// retentions and local tax.  Every movement of one save shares one movement
// number and forms the "CDO" entry numbered with the invoice number.
//
// The movements are gathered as the save goes and posted together at its end
// (still inside its unit of work), in the order gathered: on the server each
// posting call is a round trip, and a 500-line invoice has 1,500 movements.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "sales/factura/TfrmAltaFacElecV33.h"

using qv::Currency;

namespace {
bool esPesosPoliza(const QString &moneda) {
    return moneda.trimmed().toUpper() == QLatin1String("PESOS");
}
}  // namespace

bool TfrmAltaFacElecV33::ContabilizarCliente() {
    const auto cargo = [this](int cuenta, Currency importe, const QString &mensaje) {
        PartidasPendientes.push_back({QStringLiteral("Cargo"), cuenta, importe, Currency(), Currency(), mensaje});
    };
    cargo(IDCuentaCargo, Total, QStringLiteral("No se guardó el movimiento de cargo al cliente. "));
    if (FallaGuardado && FallaGuardado(PasoGuardado::CargoCliente, 0)) {
        MensajeValidacion += QStringLiteral("Falla provocada en el guardado. ");
        return false;
    }
    if (!esPesosPoliza(TipoMoneda)) {
        // Posted whatever the fluctuation is: an exchange rate of 1.00 or
        // less gives no fluctuation and the posting refuses it.
        cargo(IDCuentaFluctuacionCliente, Fluctuacion, QStringLiteral("No se guardó el movimiento de la Fluctuacion. "));
        if (FallaGuardado && FallaGuardado(PasoGuardado::CargoFluctuacion, 0)) {
            MensajeValidacion += QStringLiteral("Falla provocada en el guardado. ");
            return false;
        }
    }
    return true;
}

void TfrmAltaFacElecV33::ContabilizarLinea(const LineaPoliza &l) {
    const auto mueve = [&](const char *tipo, int cuenta, Currency importe, Currency porcIVA, const QString &mensaje) {
        PartidasPendientes.push_back({QString::fromLatin1(tipo), cuenta, importe, porcIVA, TipoCambio, mensaje});
    };
    mueve("Abono", l.idCuentaVentas, l.subtotal, l.porcIVA,
          QStringLiteral("No se guardó el movimiento de abono a la subcuenta de ventas. "));
    if (l.iva > Currency())
        mueve("Abono", l.idCuentaIVA, l.iva, Currency(), QStringLiteral("No se guardó el movimiento de abono al iva. "));
    if (l.ieps > Currency())
        mueve("Abono", IDSubCuentaIEPS, l.ieps, Currency(), QStringLiteral("Error al guardar el abono al IEPS. "));
    if (l.retIVA > Currency()) {
        if (IDSubCuentaAnticiposIVA < 1) {
            MensajeValidacion += QStringLiteral("No se encontró la cuenta de Retención del IVA. ");
            HuboError = true;
            return;
        }
        mueve("Cargo", IDSubCuentaAnticiposIVA, l.retIVA, Currency(),
              QStringLiteral("Error al guardar el abono a la Rentención del IVA. "));
    }
    if (l.retISR > Currency()) {
        if (IDSubCuentaAnticiposISR < 1) {
            MensajeValidacion += QStringLiteral("No se encontró la cuenta de Retención del ISR. ");
            HuboError = true;
            return;
        }
        mueve("Cargo", IDSubCuentaAnticiposISR, l.retISR, Currency(),
              QStringLiteral("Error al guardar el abono a la Rentención del ISR. "));
    }
    if (l.impLocal > Currency()) {
        if (IDSubCuenta3SobreNominas < 1) {
            MensajeValidacion += QStringLiteral("No se encontró la cuenta del Impuesto Sobre Nominas. ");
            HuboError = true;
            return;
        }
        mueve("Cargo", IDSubCuenta3SobreNominas, l.impLocal, Currency(),
              QStringLiteral("Error al guardar el cargo del Impuesto Sobre Nominas. "));
    }
}

bool TfrmAltaFacElecV33::PostearPartidas() {
    if (PartidasPendientes.empty()) return true;
    std::vector<Tfunc::PartidaContable> partidas;
    partidas.reserve(PartidasPendientes.size());
    for (const PartidaPendiente &p : PartidasPendientes)
        partidas.push_back({p.tipo, p.cuenta, p.importe, p.porcIVA, qv::Rate::fromCurrency(p.tipoCambio)});
    int rechazada = 0;
    const int r = func->AltaContabilidadPartidas(dbmAdministrativo->IDEmpresa, NumMovimiento, IDFactura,
                                                 QStringLiteral("Fac"), TipoPoliza, NumPoliza, FechaHoraFactura,
                                                 Ejercicio, Mes, IDRFC, DescripcionMovimiento, partidas, &rechazada);
    if (r < 1) {
        MensajeValidacion += func->MensajeError;
        if (rechazada >= 1 && rechazada <= int(PartidasPendientes.size()))
            MensajeValidacion += PartidasPendientes[std::size_t(rechazada - 1)].mensaje;
        PartidasPendientes.clear();
        return false;
    }
    PartidasPendientes.clear();
    // The lines' movements are in: the invoice's save log moves on.
    func->ActualizaNumLogFactura(IDFactura, 3);
    return true;
}
