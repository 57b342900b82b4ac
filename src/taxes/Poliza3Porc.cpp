/*
 * Looks up the accounts of the monthly 3% policy and builds its lines, leaving storage and
 * deletion to PolizaMensual. Guarda turns the amounts into charge lines and one closing credit
 * line for the total, each with its own failure messages. `cuentas` must be filled beforehand, as
 * Guarda does not check it.
 */
#include "taxes/Poliza3Porc.h"

#include "data/Tfunc.h"
#include "taxes/PolizaMensual.h"

namespace qv::taxes {

using qv::Currency;

CuentasPoliza3Porc CuentasPoliza3Porc::Busca() {
    CuentasPoliza3Porc c;
    const int porPagar = func->IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR"));
    const int gastos = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
    const int noDeducibles = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES"));
    // The policy type doubles as the fixed name of the sub-account, here and under the expense
    // account, so changing TipoPoliza changes these searches too. When the parent account's id is
    // not positive, the sub-account is not searched and stays 0.
    c.porPagar = porPagar > 0 ? func->IDSubCuentaPorNomFijo(porPagar, Poliza3Porc::TipoPoliza) : 0;
    c.gasto = gastos > 0 ? func->IDSubCuentaPorNomFijo(gastos, Poliza3Porc::TipoPoliza) : 0;
    c.actualizacion =
        gastos > 0 ? func->IDSubCuentaPorNomFijo(gastos, QStringLiteral("Actualizaciones de impuestos")) : 0;
    c.recargos =
        noDeducibles > 0 ? func->IDSubCuentaPorNomFijo(noDeducibles, QStringLiteral("Gastos No Deducibles")) : 0;
    return c;
}

bool Poliza3Porc::Elimina(int idPoliza, QString &error) {
    return PolizaMensual::Elimina(TipoPoliza, idPoliza, error);
}

int Poliza3Porc::Guarda() {
    error.clear();
    // A zero or negative total returns 0 with `error` blank and writes nothing.
    if (total() <= Currency()) return 0;
    const QString falloMov = QStringLiteral("No se guardó el movimiento del total de 3% S/Nóminas. ");
    const QString falloDet = QStringLiteral("No se guardó el detalle del total de 3% S/Nóminas. ");
    PolizaMensual p;
    p.tipoPoliza = TipoPoliza;
    p.ejercicio = ejercicio;
    p.mes = mes;
    p.descripcion = TipoPoliza + QLatin1Char(' ') + nomMes + QLatin1Char('-') + QString::number(ejercicio);
    p.total = total();
    p.idPoliza = idPoliza;
    p.avisoPagos =
        QStringLiteral("No se puede modificar la póliza de 3%, debido a que tiene los siguientes pagos registrados: ");
    p.fallaEnEscritura = fallaEnEscritura;
    // The tax and the total always; the updating and surcharges when there
    // are any.
    const QString cargo = QStringLiteral("Cargo");
    p.lineas.push_back({cargo, cuentas.gasto, importe, falloMov, falloDet});
    if (actualizacion > Currency())
        p.lineas.push_back({cargo, cuentas.actualizacion, actualizacion, falloMov,
                            QStringLiteral("No se guardó La Actualización del total de 3% S/Nóminas. ")});
    if (recargos > Currency()) p.lineas.push_back({cargo, cuentas.recargos, recargos, falloMov, falloDet});
    p.lineas.push_back({QStringLiteral("Abono"), cuentas.porPagar, total(),
                        QStringLiteral("No se guardó la movimiento del total de 3% S/Nóminas. "), falloDet});
    const int nueva = p.Guarda();
    // `p` ends with this call, so its message has to be copied out here for the caller to see why
    // a save failed.
    error = p.error;
    return nueva;
}

}  // namespace qv::taxes
