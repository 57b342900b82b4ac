/*
 * Checks and books three kinds of tax payment: federal taxes, a state tax and the 2% payroll tax.
 * The Revisa functions write nothing and return the first refusal as text, empty when the input
 * passes. The Contabilizar functions stamp the operation type on the Pago and need its IDCheque
 * already set. Federal and payroll rows go one at a time: the register row, then the payment line
 * that carries its id, then the ledger charge. A failed write ends the routine, so later rows are
 * not booked.
 */
#include "payments/Impuestos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"

using qv::Currency;

namespace qv::payments {

QString RevisaImpuestosFederales(const QVector<FilaImpuesto> &filas) {
    // A row with no amount may lack its tax; only a positive importe requires an idImpuesto above
    // 0.
    for (const FilaImpuesto &f : filas)
        if (f.importe > Currency() && f.idImpuesto <= 0)
            return QStringLiteral("Seleccione correctamente los impuestos a pagar");
    return {};
}

void ContabilizarImpuestosFederales(Pago &p, const QVector<FilaImpuesto> &filas) {
    p.TipoOperacion = QStringLiteral("Impuestos Federales del SAT");
    p.IDTipoOperacion = Pago::IDTipoOperacionDe(p.TipoOperacion);
    if (p.IDCheque <= 0) {
        p.HayError = true;
        return;
    }
    for (const FilaImpuesto &f : filas) {
        if (f.importe <= Currency()) continue;
        // With a saldo of 100.00, an importe of 100.00 leaves zero and registers "Pagado", 60.00
        // leaves 40.00 and registers "Pendiente de pago", and 120.00 gives -20.00, so the row is
        // passed over without an error.
        const Currency nuevo = f.saldo - f.importe;
        if (nuevo < Currency()) continue;
        // Without a reference, type "ISR" in Ejercicio 2024 and Mes 3 gives "ISR 2024 3"; the
        // month gets no leading zero.
        const QString descripcion = !f.referencia.isEmpty()
                                        ? f.referencia
                                        : f.tipoImpuesto.trimmed() + QLatin1Char(' ') + QString::number(p.Ejercicio) +
                                              QLatin1Char(' ') + QString::number(p.Mes);
        const QDateTime fecha = f.fecha.isValid() ? f.fecha : p.FechaCheque;
        // Cleared first so that the text handed to Agrega belongs to this call. When Escribe() is
        // false the call is not made, and -1 takes the same exit.
        func->MensajeError.clear();
        const int registro = p.Escribe()
                                 ? func->AltaImpuestoRegistro(
                                       f.idImpuesto, fecha,
                                       nuevo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago"),
                                       QStringLiteral("Abono"), p.FormaPago, f.importe, p.IDCheque, 0, 0)
                                 : -1;
        if (registro <= 0) return p.Agrega(func->MensajeError);
        // The subaccount is 0 here, where the other kinds pass one; idImpuesto and the register
        // row's id tie the line to its tax.
        Tfunc::ChequeDetalle d = p.Detalle(0, f.importe, descripcion);
        d.idImpuesto = f.idImpuesto;
        d.idImpuestoReg = registro;
        if (!p.AltaDetalle(d)) return;
        func->MensajeError.clear();
        // The short circuit keeps the ledger call from running when Escribe() is false.
        if (!p.Escribe() || func->AltaImpuestoConta(f.idImpuesto, p.IDCheque, f.importe, fecha, p.NumMovimiento,
                                                    p.TipoPoliza, p.NumPoliza) <= 0)
            return p.Agrega(func->MensajeError);
    }
}

QString RevisaImpuestosEstatales(const QString &concepto, int idSubCuenta) {
    if (concepto.trimmed().isEmpty())
        return QStringLiteral("Capture el concepto por el que se paga el Impuesto Estatal");
    if (idSubCuenta <= 0) return QStringLiteral("Falta la cuenta de Impuestos estatales");
    return {};
}

void ContabilizarImpuestosEstatales(Pago &p, Currency importe, const QString &concepto, int idSubCuenta) {
    p.TipoOperacion = QStringLiteral("Impuestos Estatales");
    p.IDTipoOperacion = Pago::IDTipoOperacionDe(p.TipoOperacion);
    if (p.IDCheque <= 0) {
        p.HayError = true;
        return;
    }
    // Tested again before anything is written, since the payment line and the charge below both
    // use this subaccount.
    if (idSubCuenta <= 0) return p.Agrega(QStringLiteral("Falta la cuenta de Impuestos Estatales. "));
    const QString descripcion = QStringLiteral("Imp. Estatal: ") + concepto;
    if (!p.AltaDetalle(p.Detalle(idSubCuenta, importe, descripcion))) return;
    const int r =
        p.AsientaSinRFC(QStringLiteral("Cargo"), idSubCuenta, importe, 0, QStringLiteral("Imp Est"), descripcion);
    if (r <= 0)
        p.Agrega(func->MensajeError +
                 QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Impuestos Estatales. "));
}

QString RevisaDosPorCiento(const QVector<FilaPolizaNomina> &filas, int idSubCuenta) {
    if (idSubCuenta <= 0) return QStringLiteral("No está la subcuenta de 2% S/Nominas (Incentivos por pagar)");
    // Rows without an amount pass untested. A balance of 500.00 accepts 500.00 and refuses 500.01.
    for (const FilaPolizaNomina &f : filas) {
        if (f.importe <= Currency()) continue;
        if (f.idPoliza < 1) return QStringLiteral("No se encontró la póliza seleccionada: ") + f.descripcion;
        if (f.saldo < f.importe)
            return QStringLiteral("El importe a pagar a la póliza no debe ser mayor al saldo: ") + f.descripcion;
    }
    return {};
}

void ContabilizarDosPorCientoNominas(Pago &p, const QVector<FilaPolizaNomina> &filas) {
    p.TipoOperacion = QStringLiteral("Pago 2% S/Nóminas");
    p.IDTipoOperacion = Pago::IDTipoOperacionDe(p.TipoOperacion);
    if (p.IDCheque <= 0) {
        p.HayError = true;
        return;
    }
    const int cuenta = p.Cuentas.IDSubCtaDosPorCientoNominas;
    for (const FilaPolizaNomina &f : filas) {
        if (f.idPoliza <= 0)
            return p.Agrega(QStringLiteral("No se encontró la póliza seleccionada: ") + f.descripcion +
                            QStringLiteral(". "));
        if (f.importe <= Currency()) continue;
        const QString descripcion = QStringLiteral("Pago: ") + f.descripcion;
        func->MensajeError.clear();
        const int registro = p.Escribe() ? func->AltaPolizaRegistro(f.idPoliza, QStringLiteral("Abono"), p.FechaCheque,
                                                                    QStringLiteral("Cheque"), f.importe, p.IDCheque, 0,
                                                                    0, dbmAdministrativo->NomUsuario)
                                         : -1;
        if (registro <= 0) return p.Agrega(func->MensajeError);
        Tfunc::ChequeDetalle d = p.Detalle(cuenta, f.importe, descripcion);
        d.idPoliza = f.idPoliza;
        d.idPolizaReg = registro;
        if (!p.AltaDetalle(d)) return;
        ContabilizarCargosOperacion(p, [&] {
            // Neither refusal comes from a func call, so MensajeError is emptied to keep an
            // earlier text from being taken for its cause.
            const auto falta = [&p](const QString &m) {
                func->MensajeError.clear();
                p.Falla(m);
                return false;
            };
            if (p.IDBancoCuenta <= 0) return falta(QStringLiteral("No está seleccionada una cuenta de banco"));
            if (cuenta <= 0) return falta(QStringLiteral("No está seleccionada la cuenta de 2% S/Nóminas"));
            const int r = p.AsientaSinRFC(QStringLiteral("Cargo"), cuenta, f.importe, f.idPoliza, QStringLiteral("Pol"),
                                          descripcion, f.idPoliza);
            if (r > 0) return true;
            p.Falla(QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de 2% S/Nóminas"));
            return false;
        });
        // The lambda's result goes to ContabilizarCargosOperacion, so HayError is what tells this
        // loop to stop before the next entry.
        if (p.HayError) return;
    }
}

}  // namespace qv::payments
