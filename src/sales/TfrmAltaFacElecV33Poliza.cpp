// The ledger movements of a sales invoice: the customer's cargo for the total
// (and, in another currency, the cargo that brings it to pesos on the
// fluctuation account), then for each saved line the abono to its sales
// subaccount with the abonos of its IVA and IEPS and the cargos of its
// retentions and local tax.  Every movement of one save shares one movement
// number and forms the "CDO" entry numbered with the invoice number.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "sales/TfrmAltaFacElecV33.h"

using qv::Currency;

namespace {
bool esPesos(const QString &moneda) {
    return moneda.trimmed().toUpper() == QLatin1String("PESOS");
}
}  // namespace

bool TfrmAltaFacElecV33::ContabilizarCliente() {
    const auto cargo = [this](int cuenta, Currency importe) {
        return func->AltaContabilidad(dbmAdministrativo->IDEmpresa, NumMovimiento, QStringLiteral("Cargo"), cuenta,
                                      importe, IDFactura, QStringLiteral("Fac"), 0, QString(), TipoPoliza, NumPoliza,
                                      FechaHoraFactura, Ejercicio, Mes, IDRFC, DescripcionMovimiento, Currency(),
                                      false, QString(), QString(), 0, 0, 0, QString(), qv::Rate(), QString(), 0,
                                      QString(), 0);
    };
    if (cargo(IDCuentaCargo, Total) < 1) {
        MensajeValidacion += func->MensajeError + QStringLiteral("No se guardó el movimiento de cargo al cliente. ");
        return false;
    }
    if (FallaGuardado && FallaGuardado(PasoGuardado::CargoCliente, 0)) {
        MensajeValidacion += QStringLiteral("Falla provocada en el guardado. ");
        return false;
    }
    if (!esPesos(TipoMoneda)) {
        // Posted whatever the fluctuation is: an exchange rate of 1.00 or
        // less gives no fluctuation and the posting refuses it.
        if (cargo(IDCuentaFluctuacionCliente, Fluctuacion) < 1) {
            MensajeValidacion += func->MensajeError + QStringLiteral("No se guardó el movimiento de la Fluctuacion. ");
            return false;
        }
        if (FallaGuardado && FallaGuardado(PasoGuardado::CargoFluctuacion, 0)) {
            MensajeValidacion += QStringLiteral("Falla provocada en el guardado. ");
            return false;
        }
    }
    return true;
}

void TfrmAltaFacElecV33::ContabilizarLinea(const LineaPoliza &l) {
    const qv::Rate cambio = qv::Rate::fromCurrency(TipoCambio);
    const auto mueve = [&](const char *tipo, int cuenta, Currency importe, Currency porcIVA) {
        return func->AltaContabilidad(dbmAdministrativo->IDEmpresa, NumMovimiento, QString::fromLatin1(tipo), cuenta,
                                      importe, IDFactura, QStringLiteral("Fac"), 0, QString(), TipoPoliza, NumPoliza,
                                      FechaHoraFactura, Ejercicio, Mes, IDRFC, DescripcionMovimiento, porcIVA, false,
                                      QString(), QString(), 0, 0, 0, QString(), cambio, QString(), 0, QString(), 0);
    };
    const auto error = [this](const QString &texto) {
        MensajeValidacion += func->MensajeError + texto;
        HuboError = true;
    };
    if (mueve("Abono", l.idCuentaVentas, l.subtotal, l.porcIVA) < 1)
        return error(QStringLiteral("No se guardó el movimiento de abono a la subcuenta de ventas. "));
    if (l.iva > Currency() && mueve("Abono", l.idCuentaIVA, l.iva, Currency()) < 1)
        return error(QStringLiteral("No se guardó el movimiento de abono al iva. "));
    if (l.ieps > Currency() && mueve("Abono", IDSubCuentaIEPS, l.ieps, Currency()) < 1)
        return error(QStringLiteral("Error al guardar el abono al IEPS. "));
    if (l.retIVA > Currency()) {
        if (IDSubCuentaAnticiposIVA < 1) {
            MensajeValidacion += QStringLiteral("No se encontró la cuenta de Retención del IVA. ");
            HuboError = true;
            return;
        }
        if (mueve("Cargo", IDSubCuentaAnticiposIVA, l.retIVA, Currency()) < 1)
            return error(QStringLiteral("Error al guardar el abono a la Rentención del IVA. "));
    }
    if (l.retISR > Currency()) {
        if (IDSubCuentaAnticiposISR < 1) {
            MensajeValidacion += QStringLiteral("No se encontró la cuenta de Retención del ISR. ");
            HuboError = true;
            return;
        }
        if (mueve("Cargo", IDSubCuentaAnticiposISR, l.retISR, Currency()) < 1)
            return error(QStringLiteral("Error al guardar el abono a la Rentención del ISR. "));
    }
    if (l.impLocal > Currency()) {
        if (IDSubCuenta3SobreNominas < 1) {
            MensajeValidacion += QStringLiteral("No se encontró la cuenta del Impuesto Sobre Nominas. ");
            HuboError = true;
            return;
        }
        if (mueve("Cargo", IDSubCuenta3SobreNominas, l.impLocal, Currency()) < 1)
            return error(QStringLiteral("Error al guardar el cargo del Impuesto Sobre Nominas. "));
    }
    func->ActualizaNumLogFactura(IDFactura, 3);
}
