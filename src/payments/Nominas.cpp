/*
 * Pays payrolls and social-security settlements against a saved cheque. Weekly and fortnightly
 * payrolls share one check and one booking routine; a ClaseNomina supplies the texts that differ.
 * Social security splits a settlement into an IMSS and an Infonavit part: proponeSeguroSocial
 * suggests the amounts from a budget, RevisaSeguroSocial checks them, and ContabilizarSeguroSocial
 * books each part on its own. Both booking routines write the register row, then the payment line
 * that holds its id, then the charge, and stop at the first failure.
 */
#include "payments/Nominas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"

#include <algorithm>

using qv::Currency;

namespace qv::payments {

// Built once on first use and shared, so the reference stays valid while the program runs. The
// values go by position: swapping two strings here would still compile and show the wrong message.
const ClaseNomina &ClaseNomina::Semanal() {
    static const ClaseNomina c{
        QStringLiteral("Nóminas Semanales"),
        QStringLiteral("Sueldos semanales"),
        QStringLiteral("No está la subcuenta de Sueldos semanales (Incentivos por pagar)"),
        QStringLiteral("El importe a pagar a la nómina no debe ser mayor al saldo: "),
        QStringLiteral("No está seleccionada la cuenta de Sueldos semanales"),
        QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Sueldos semanales"),
        false};
    return c;
}

// The closing true, puntoTrasPeriodo, makes ContabilizarNominas end its missing-period message
// with ". "; the weekly class leaves the period bare.
const ClaseNomina &ClaseNomina::Quincenal() {
    static const ClaseNomina c{
        QStringLiteral("Nóminas Quincenales"),
        QStringLiteral("Sueldos quincenales"),
        QStringLiteral("No está la subcuenta de Sueldos quincenales (Incentivos por pagar)"),
        QStringLiteral("El importe a pagar de la nómina, no debe ser mayor al saldo: "),
        QStringLiteral("No está seleccionada la cuenta de Sueldos quincenales"),
        QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Sueldos quincenales"),
        true};
    return c;
}

// The subaccount is required even when no row has an amount. After that the first bad row decides
// the message: with a balance of 1000.00, paying 1000.00 passes and 1000.01 is refused.
QString RevisaNominas(const ClaseNomina &clase, const QVector<FilaNomina> &filas, int idSubCuenta) {
    if (idSubCuenta <= 0) return clase.sinSubcuenta;
    for (const FilaNomina &f : filas) {
        if (f.importe <= Currency()) continue;
        if (f.idNomina < 1) return QStringLiteral("No se encontró el periodo de nómina: ") + f.periodo;
        if (f.saldo < f.importe) return clase.mayorAlSaldo + f.periodo;
    }
    return {};
}

void ContabilizarNominas(Pago &p, const ClaseNomina &clase, const QVector<FilaNomina> &filas, int idSubCuenta) {
    p.TipoOperacion = clase.tipoOperacion;
    p.IDTipoOperacion = Pago::IDTipoOperacionDe(p.TipoOperacion);
    if (p.IDCheque <= 0) {
        p.HayError = true;
        return;
    }
    for (const FilaNomina &f : filas) {
        if (f.idNomina <= 0)
            return p.Agrega(QStringLiteral("No se encontró el periodo de nómina: ") + f.periodo +
                            (clase.puntoTrasPeriodo ? QStringLiteral(". ") : QString()));
        if (f.importe <= Currency()) continue;
        const QString descripcion = QStringLiteral("Pago: ") + f.periodo;
        // Emptied so that a failure reports only this call's text. A false Escribe() skips the
        // call and yields -1, which leaves by the same test.
        func->MensajeError.clear();
        const int registro = p.Escribe() ? func->AltaNominaRegistro(f.idNomina, QStringLiteral("Pagado"), p.FechaCheque,
                                                                    QStringLiteral("Abono"), QStringLiteral("Cheque"),
                                                                    f.importe, Currency(), f.importe, Currency(),
                                                                    p.IDCheque, 0, 0, dbmAdministrativo->NomUsuario)
                                         : -1;
        if (registro <= 0) return p.Agrega(func->MensajeError);
        Tfunc::ChequeDetalle d = p.Detalle(idSubCuenta, f.importe, descripcion);
        d.idNomina = f.idNomina;
        d.idNominaReg = registro;
        if (!p.AltaDetalle(d)) return;
        // The charge is handed over as a lambda that returns true only when AsientaSinRFC gives a
        // result above 0; each false follows a Falla with its reason.
        ContabilizarCargosOperacion(p, [&] {
            if (p.IDBancoCuenta <= 0 || idSubCuenta <= 0) {
                func->MensajeError.clear();
                p.Falla(p.IDBancoCuenta <= 0 ? QStringLiteral("No está seleccionada una cuenta de banco")
                                             : clase.sinCuenta);
                return false;
            }
            const int r = p.AsientaSinRFC(QStringLiteral("Cargo"), idSubCuenta, f.importe, f.idNomina,
                                          QStringLiteral("Nom"), descripcion);
            if (r > 0) return true;
            p.Falla(clase.noGuardado);
            return false;
        });
        if (p.HayError) return;
    }
}

// Fills the IMSS part first and gives Infonavit what remains. With both flags on, balances of
// 600.00 and 500.00 and a budget of 800.00, IMSS gets 600.00, Infonavit 200.00 and presupuesto
// ends at 0. The budget is changed in place, so calls over several rows share it by passing the
// same variable, and the first rows are served first.
void proponeSeguroSocial(FilaSeguroSocial &f, Currency &presupuesto) {
    const auto parte = [&presupuesto](Currency saldo) {
        // A balance at or below zero takes nothing, so it cannot raise the budget for the next
        // part.
        if (saldo <= Currency() || presupuesto <= Currency()) return Currency();
        const Currency importe = std::min(saldo, presupuesto);
        presupuesto = std::max(Currency(), presupuesto - importe);
        return importe;
    };
    f.importeIMSS = f.conIMSS ? parte(f.saldoIMSS) : Currency();
    f.importeInfo = f.conInfo ? parte(f.saldoInfo) : Currency();
}

QString RevisaSeguroSocial(const QVector<FilaSeguroSocial> &filas, int idSubCtaIMSS, int idSubCtaInfonavit) {
    // Both subaccounts are needed even if only one part is paid; the booking routine asks the
    // same.
    if (idSubCtaIMSS <= 0) return QStringLiteral("Falta la cuenta de Seguro Social Patron");
    if (idSubCtaInfonavit <= 0) return QStringLiteral("Falta la cuenta de infonavit y RCV");
    for (const FilaSeguroSocial &f : filas) {
        if (f.importeIMSS > Currency() && f.saldoIMSS <= Currency())
            return QStringLiteral("No se puede aplicar el pago del IMSS porque ya está saldada la cantidad: ") +
                   f.liquidacion;
        if (f.importeInfo > Currency() && f.saldoInfo <= Currency())
            return QStringLiteral("No se puede aplicar el pago del Infonavit porque ya está saldada la cantidad: ") +
                   f.liquidacion;
        if ((f.importeIMSS > Currency() || f.importeInfo > Currency()) && f.idPoliza < 1)
            return QStringLiteral("No se encontró la liquidación: ") + f.liquidacion;
    }
    return {};
}

void ContabilizarSeguroSocial(Pago &p, const QVector<FilaSeguroSocial> &filas, int idSubCtaIMSS,
                              int idSubCtaInfonavit) {
    p.TipoOperacion = QStringLiteral("Seg. Social e Infonavit");
    p.IDTipoOperacion = Pago::IDTipoOperacionDe(p.TipoOperacion);
    // Tested once before the loop and before any write, as the charges below go straight to
    // AsientaSinRFC with no account test of their own.
    if (p.IDBancoCuenta <= 0) return p.Agrega(QStringLiteral("No está seleccionada una cuenta de banco. "));
    if (p.IDCheque <= 0)
        return p.Agrega(QStringLiteral("No está guardado el cheque, para usarlo en la contabilidad. "));
    if (idSubCtaIMSS <= 0) return p.Agrega(QStringLiteral("Falta la cuenta de Seguro Social Patrón. "));
    if (idSubCtaInfonavit <= 0) return p.Agrega(QStringLiteral("Falta la cuenta de Infonavit y RCV. "));
    for (const FilaSeguroSocial &f : filas) {
        if (f.importeIMSS <= Currency() && f.importeInfo <= Currency()) continue;
        if (f.idPoliza <= 0)
            return p.Agrega(QStringLiteral("No se encontró la liquidación: ") + f.liquidacion + QStringLiteral(". "));
        const QString descripcion = QStringLiteral("Pago de ") + f.liquidacion;
        // One table drives the same steps for both parts. Amounts of 600.00 and 200.00 give two
        // register rows, two payment lines and two charges under one idPoliza; 600.00 and 0 give
        // only the IMSS set.
        const struct {
            Currency importe;
            int cuenta;
            QString falla;
        } partes[] = {{f.importeIMSS, idSubCtaIMSS,
                       QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Seguro Social Patron. ")},
                      {f.importeInfo, idSubCtaInfonavit,
                       QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Infonavit y RCV. ")}};
        for (const auto &parte : partes) {
            if (parte.importe <= Currency()) continue;
            func->MensajeError.clear();
            const int registro = p.Escribe()
                                     ? func->AltaPolizaRegistro(f.idPoliza, QStringLiteral("Abono"), p.FechaCheque,
                                                                QStringLiteral("Cheque"), parte.importe, p.IDCheque, 0,
                                                                0, dbmAdministrativo->NomUsuario)
                                     : -1;
            if (registro <= 0) return p.Agrega(func->MensajeError);
            Tfunc::ChequeDetalle d = p.Detalle(parte.cuenta, parte.importe, descripcion);
            d.idPoliza = f.idPoliza;
            d.idPolizaReg = registro;
            if (!p.AltaDetalle(d)) return;
            const int r = p.AsientaSinRFC(QStringLiteral("Cargo"), parte.cuenta, parte.importe, f.idPoliza,
                                          QStringLiteral("SS Info"), descripcion, f.idPoliza);
            // MensajeError goes before the part's own text; the other part and later settlements
            // are then not booked.
            if (r <= 0) return p.Agrega(func->MensajeError + parte.falla);
        }
    }
}

}  // namespace qv::payments
