/*
 * Checks a transfer between bank accounts, works out its amounts and posts it.
 * ContabilizarTraspasoCuenta first settles the accounts and amounts it needs, then stores the
 * detail line, has RegistrarDepositoTraspaso create the deposit voucher in the destination, and
 * writes the ledger lines through asientaTraspaso. The voucher has to come before those lines,
 * because each carries p.IDFicha as its second reference. Failures are reported by adding text to
 * the payment with p.Agrega, not by a return value.
 */
#include "payments/Traspasos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"

#include <algorithm>

using qv::Currency;

namespace qv::payments {

namespace {

// Case and outer spaces do not matter; any other name, a blank one included, counts as foreign
// currency.
bool enPesosTraspaso(const QString &tipo) {
    return tipo.trimmed().toUpper() == u"PESOS";
}

// A line of the transfer: document "Traspaso Cta" and, as second reference,
// the voucher it created.
int asientaTraspaso(Pago &p, const QString &tipo, int cuenta, Currency importe, const QString &descripcion, int idRFC) {
    // Cleared first so that the text callers add to their own message comes from this line and not
    // from an earlier call. When p.Escribe() refuses, the result is -1, which callers treat as a
    // failed insert.
    func->MensajeError.clear();
    if (!p.Escribe()) return -1;
    return func->AltaContabilidad(dbmAdministrativo->IDEmpresa, p.NumMovimiento, tipo, cuenta, importe, 0,
                                  QStringLiteral("Traspaso Cta"), p.IDCheque, QStringLiteral("CH"), p.TipoPoliza,
                                  p.NumPoliza, p.FechaCheque, p.Ejercicio, p.Mes, idRFC, descripcion, Currency(), false,
                                  QString(), QString(), 0, 0, 0, QString(), qv::Rate(), QString(), 0,
                                  QStringLiteral("Ficha"), p.IDFicha);
}

}  // namespace

ImportesTraspaso importesTraspaso(bool origenPesos, bool destinoPesos, bool misma, Currency a, Currency t) {
    ImportesTraspaso r;
    r.ficha = a;
    const auto r2 = [](Currency v) { return v.rounded(2); };
    // Same currency: in pesos nothing is converted. In a foreign one, 100 at 20 gives destino
    // 2,000 and fluctuacion 1,900, the peso value beyond the nominal 100, while ficha stays at
    // 100.
    if (misma) {
        if (!origenPesos) {
            r.destino = t > Currency() ? r2(a * t) : Currency();
            r.fluctuacion = r2(r.destino - a);
        }
    } else if (!origenPesos) {
        // From foreign currency to another account, 100 at 20 gives destino and ficha 2,000 and
        // fluctuacion 1,900, so a cargo of 2,000 is matched by 100 + 1,900.
        r.destino = r2(a * t);
        r.fluctuacion = r2(r.destino - a);
        r.diferencia = r.destino - a - r.fluctuacion;
        r.ficha = r.destino;
    } else {
        // From pesos, 2,000 at 20 gives destino and ficha 100 and fluctuacion 1,900. A rate of
        // zero or less yields 0 instead of dividing.
        r.destino = t > Currency() ? r2(a / t) : Currency();
        r.fluctuacion = r2(a - r.destino);
        // What rounding left over; it is zero unless the amount has more than two decimals. For
        // 100.004 at 20, destino is 5.00 and fluctuacion 95.00, which leaves 0.004.
        r.diferencia = a - r.fluctuacion - r.destino;
        r.ficha = r.destino;
    }
    // The destination is charged the source amount when both sides are pesos or both are foreign,
    // and the converted amount when just one of them is pesos.
    r.cargo = origenPesos == destinoPesos ? a : r.destino;
    return r;
}

QString RevisaTraspaso(const Pago &p, const Traspaso &t) {
    if (t.idCuentaDestino <= 0) return QStringLiteral("Debe seleccionar la cuenta de traspaso");
    if (!t.conImporte) return QStringLiteral("Debe capturar la cantidad del traspaso");
    // With either currency unknown, no rate is asked for. Two equal foreign currencies need a
    // rate; different currencies also need a converted amount above zero, which catches a typed
    // rate of 0.
    if (p.IDMonedaBanco > 0 && t.idMonedaDestino > 0) {
        if (p.IDMonedaBanco == t.idMonedaDestino) {
            if (!enPesosTraspaso(p.TipoMonedaBanco) && !t.conTipoCambio)
                return QStringLiteral("Debe capturar el tipo de cambio del traspaso");
        } else {
            if (!t.conTipoCambio) return QStringLiteral("Debe capturar el tipo de cambio del traspaso");
            if (t.importeDestino <= Currency())
                return QStringLiteral("Debe mostrarse la cantidad de traspaso al tipo de cambio");
        }
    }
    return {};
}

void RegistrarDepositoTraspaso(Pago &p, int idCuenta, Currency importe) {
    // Reset first, so that if no voucher gets created, later ledger lines do not point to one from
    // before.
    p.IDFicha = 0;
    const TdbmAdministrativo &dbm = *dbmAdministrativo;
    // The month's deposit is found or created by the procedure inside this
    // save's write, and the voucher takes the deposit's next number there
    // too (0: numbered as it is stored), so a receipt or a voucher saved at
    // the same time into the same deposit waits for this one.
    func->MensajeError.clear();
    const int deposito =
        p.Escribe() ? func->AltaDepositos(p.Mes, dbm.IDEmpresa, dbm.IDSucursal, idCuenta, p.Ejercicio, p.Mes) : -1;
    if (deposito <= 0)
        return p.Agrega(
            QStringLiteral("Hubo errores en el registro del depósito, favor de consultar a su "
                           "administrador de sistemas. "));
    func->MensajeError.clear();
    const int ficha = p.Escribe() ? func->AltaFichas(deposito, dbm.IDEmpresa, dbm.IDSucursal, 0, p.FechaCheque, importe,
                                                     qv::Rate(), dbm.NomUsuario, Currency(), Currency(), Currency())
                                  : -1;
    // The voucher is needed by all that follows: the link with the cheque, its detail and the
    // deposit's detail.
    if (ficha <= 0) return p.Agrega(QLatin1Char(' ') + func->MensajeError);
    p.IDFicha = ficha;
    p.NumFicha = func->NumFichaPorID(ficha);
    func->MensajeError.clear();
    if (!func->ActualizaRefFichaCheque(p.IDCheque, ficha))
        return p.Agrega(QStringLiteral("No se ligó la ficha del traspaso con los movimientos del cheque. ") +
                        func->MensajeError);
    qv::db::Query &c = qry->CobranzasTipo;
    // This query object is shared, so it is closed before binding and again after reading. A
    // collection type that is not found leaves the id at 0 and the voucher goes on.
    c.close();
    c.bind(QStringLiteral("pTipoCobranza"), QStringLiteral("Traspaso Cta."));
    c.open();
    const int cobranza = c.isEmpty() ? 0 : c.field(QStringLiteral("idcobranza")).asInteger();
    c.close();
    Tfunc::FichaDetalle d;
    d.idFicha = ficha;
    // The detail describes where the money came from, that is, the source bank account, its cheque
    // and its bank; the destination account is already on the deposit.
    d.idCuentaContable = p.IDBancoCuenta;
    d.cantidadPagada = importe;
    d.formaPago = p.TipoCheque;
    d.numCobro = p.NumCheque;
    d.idCobranza = cobranza;
    d.idBanco = p.IDBanco;
    d.idBancoSATOrig = p.IDBanco;
    d.descripcion = QStringLiteral("Traspaso de ") + p.NomBanco;
    d.rfc = p.RFC;
    func->MensajeError.clear();
    if (!p.Escribe() || func->AltaFichasDetalles(d) <= 0)
        return p.Agrega(QStringLiteral("Hubo errores al guardar el detalle de la ficha del traspaso. "));
    // Unlike the inserts above, a result of 0 is accepted here; a negative one is an error.
    if (!p.Escribe() || func->AltaDepositosDetalles(deposito, ficha) < 0)
        p.Agrega(QStringLiteral("Hubo errores en el registro de detalle del depósito. "));
}

void ContabilizarTraspasoCuenta(Pago &p, const Traspaso &t) {
    p.TipoOperacion = QStringLiteral("Traspaso Cta");
    p.IDTipoOperacion = Pago::IDTipoOperacionDe(p.TipoOperacion);
    // The cheque must already be stored, as the ledger lines and the voucher link refer to its id.
    if (p.IDCheque <= 0)
        return p.Agrega(QStringLiteral("No está guardado el cheque, para usarlo en la contabilidad. "));
    if (p.IDBancoCuenta <= 0) return p.Agrega(QStringLiteral("No está seleccionada la cuenta de banco. "));
    const bool origenPesos = enPesosTraspaso(p.TipoMonedaBanco);
    // A foreign source needs a fluctuation account, which is looked up or created when the payment
    // does not bring one; a peso source needs none. The destination follows the same rule below.
    if (!origenPesos && p.IDCuentaFluctuacion < 1)
        p.IDCuentaFluctuacion = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Banco"), p.IDBancoCuenta);
    if (!origenPesos && p.IDCuentaFluctuacion < 1)
        return p.Agrega(QStringLiteral("No está seleccionada una cuenta de fluctuación del banco para el traspaso. "));
    if (t.idCuentaDestino <= 0)
        return p.Agrega(QStringLiteral("No está seleccionada la cuenta de banco para el traspaso. "));
    const bool destinoPesos = enPesosTraspaso(t.tipoMonedaDestino);
    int fluctDestino = 0;
    if (!destinoPesos) {
        fluctDestino = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Banco"), t.idCuentaDestino);
        if (fluctDestino < 1)
            return p.Agrega(
                QStringLiteral("No está seleccionada la cuenta de Fluctuacion de Bancos Dlls para el traspaso. "));
    }
    const Currency a = t.importe;
    if (a <= Currency())
        return p.Agrega(QStringLiteral("Debe estar capturada la cantidad para el traspaso a la Cta. "));
    ImportesTraspaso im;
    // Values used when either currency is unknown: the full amount goes to voucher and cargo, with
    // no fluctuation or remainder.
    im.ficha = im.cargo = a;
    if (p.IDMonedaBanco > 0 && t.idMonedaDestino > 0) {
        p.TipoCambio = t.tipoCambio;
        im = importesTraspaso(origenPesos, destinoPesos, p.IDMonedaBanco == t.idMonedaDestino, a, t.tipoCambio);
    }
    int cuentaDiferencia = 0;
    // The account for rounding remainders is sought, and created if missing, when there is a
    // remainder to post. This comes before the detail and the voucher, so a missing account stops
    // the transfer before either is written.
    if (!im.diferencia.isZero()) {
        const QString nombre = QStringLiteral("Diferencias en Depositos");
        const int mayor = p.Cuentas.IDCtaGastosNoDeducibles;
        cuentaDiferencia = mayor > 0 ? func->IDSubCuentaPorNomFijo(mayor, nombre) : 0;
        if (cuentaDiferencia < 1 && mayor > 0)
            cuentaDiferencia = func->AltaSubCtas(mayor, 0, nombre, false, false, false, false);
        if (cuentaDiferencia < 1)
            return p.Agrega(
                QStringLiteral("No está encontró la cuenta de Diferencias en Depositos de Gastos No Deduc. "));
    }
    const QString descripcion = QStringLiteral("Traspaso A Cta: ") + t.nomCuentaDestino;
    if (!p.AltaDetalle(p.Detalle(t.idCuentaDestino, a, descripcion))) return;
    // Sets p.IDFicha, which the ledger lines below carry, so it cannot be moved after them.
    RegistrarDepositoTraspaso(p, t.idCuentaDestino, im.ficha);
    if (asientaTraspaso(p, QStringLiteral("Cargo"), t.idCuentaDestino, im.cargo, descripcion, 0) <= 0)
        return p.Agrega(func->MensajeError +
                        QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de traspaso. "));
    // A foreign destination is charged the fluctuation and a foreign source is credited with it.
    // With 2,000 pesos to a dollar account at 20, the cargos are 100 and 1,900; between two dollar
    // accounts the same 1,900 appears once as cargo and once as abono.
    if (!destinoPesos && fluctDestino > 0 && im.fluctuacion > Currency() &&
        asientaTraspaso(p, QStringLiteral("Cargo"), fluctDestino, im.fluctuacion, descripcion, p.IDRFC) <= 0)
        return p.Agrega(
            func->MensajeError +
            QStringLiteral("No se guardó el movimiento de cargo de la fluctuación en Bancos del traspaso. "));
    if (!origenPesos && p.IDCuentaFluctuacion > 0 && im.fluctuacion > Currency() &&
        asientaTraspaso(p, QStringLiteral("Abono"), p.IDCuentaFluctuacion, im.fluctuacion, descripcion, p.IDRFC) <= 0)
        return p.Agrega(
            func->MensajeError +
            QStringLiteral("No se guardó el movimiento de abono de la fluctuación en Bancos del traspaso. "));
    if (!im.diferencia.isZero()) {
        // The remainder goes to the side that balances the entry: from pesos
        // the destination side falls short of the abono, from another
        // currency the destination's cargo exceeds the abonos.
        const bool cargo = origenPesos ? im.diferencia > Currency() : im.diferencia < Currency();
        if (asientaTraspaso(p, cargo ? QStringLiteral("Cargo") : QStringLiteral("Abono"), cuentaDiferencia,
                            im.diferencia.abs(), descripcion, p.IDRFC) <= 0)
            return p.Agrega(func->MensajeError);
    }
}

}  // namespace qv::payments
