// The journal cases of the collection types that are not customer
// documents: each requires its accounts and documents, then posts its lines
// in order, the first refused line ending the case.
#include "treasury/depositos/ContabilidadCobro.h"

#include "data/Tfunc.h"
#include "platform/money/Reparto.h"

using qv::Currency;

namespace qv::depositos {

// Picks the journal case by comparing e.TipoCobranza with fixed texts, so a type must match one
// exactly, accents included. A case first checks the ids it needs and then posts through linea(),
// with && or early returns stopping it at the first failure. Subaccounts, documents and amounts
// are read from the shared state e, which must be filled for the chosen type beforehand. A false
// return means a known case failed; for true, the caller must also read conocido to tell a posted
// case from an unmatched type.
bool ContabilidadCobro::otroDeposito(bool &conocido) {
    const QString &t = e.TipoCobranza;
    // An id of zero or below counts as not selected. The result of falla() then becomes the result
    // of the check, so a chain of checks reports just the first missing item.
    const auto requiere = [this](int id, const char *texto) { return id > 0 || falla(QString::fromUtf8(texto)); };
    // Passes false for conTipoCambio; a case that needs the exchange rate on its line has to call
    // linea() directly.
    const auto abono = [this](int cuenta, Currency importe, const char *documento, int idDocumento, const char *texto) {
        return linea("Abono", cuenta, importe, QString::fromUtf8(documento), idDocumento, false,
                     QString::fromUtf8(texto));
    };
    // Set before the comparisons, so a case that is refused halfway is still reported as known.
    conocido = true;
    // Document id 0 is passed because a transfer has no document of its own to name.
    if (t == QLatin1String("Traspaso Cta."))
        return requiere(e.IDCuentaTraspaso, "No está seleccionada la cuenta de Cheques. ") &&
               abono(e.IDCuentaTraspaso, e.TotalTraspaso, "Tras Cta CH", 0,
                     "No se guardó el movimiento de Traspaso a Cta. de Cheques. ");
    if (t == QStringLiteral("Aportación de un socio")) {
        if (!requiere(e.IDSubCtaAportacion, "No está seleccionada la subcuenta de aportación de un socio. "))
            return false;
        // Both lines of this case pass true for conTipoCambio, unlike the other cases here.
        const QString ap = QStringLiteral("Ap soc");
        // The cargo needs a bank account not in pesos, a fluctuation account and a positive
        // amount. If one of these is absent, the contribution is posted as a single abono.
        if (!e.cuentaEnPesos() && e.IDCuentaFluctuacionBanco > 0 && e.FluctuacionDolares > Currency() &&
            !linea("Cargo", e.IDCuentaFluctuacionBanco, e.FluctuacionDolares, ap, 0, true,
                   QStringLiteral("No se guardó el movimiento de la fluctuacion en Bancos en Aportación. ")))
            return false;
        return linea("Abono", e.IDSubCtaAportacion, e.ImporteAportacion, ap, 0, true,
                     QStringLiteral("No se guardó el movimiento de aportación de un socio. "));
    }
    if (t == QLatin1String("Pagos de trabajadores(infonavit)"))
        return requiere(e.IDSubCtaInfonavit, "No está seleccionada la subcuenta de pagos de trabajadores. ") &&
               abono(e.IDSubCtaInfonavit, e.TotalInfonavit, "Pagos trab", 0,
                     "No se guardó el movimiento de pagos de trabajadores(infonavit). ");
    if (t == QStringLiteral("Pagos de trabajadores(préstamos)"))
        return requiere(e.IDSubCtaPrestamosTrab, "No está seleccionada la subcuenta de Pagos de terceros. ") &&
               requiere(e.IDDeudorDiverso, "No está seleccionada ningun doc. de deudores diversos empleados. ") &&
               abono(e.IDSubCtaPrestamosTrab, e.ImporteCobrado, "Pagos ter", e.IDDeudorDiverso,
                     "No se guardó el movimiento de pagos de trabajadores(préstamos). ");
    if (t == QLatin1String("Pagos de otros")) {
        // A row names its own document: a sundry-debtor document or a
        // receipt, never the one an earlier row of the other kind left.
        const bool esRecibo = e.IDDeudorDiverso <= 0 && e.IDRecibo > 0;
        // With IDDeudorDiverso 0 and IDRecibo 57 the line names receipt 57. If both are positive
        // the sundry debtor wins, and if neither is, idDoc is not positive and the check below
        // refuses the case.
        const int idDoc = esRecibo ? e.IDRecibo : e.IDDeudorDiverso;
        const char *doc = esRecibo ? "Rec" : "Pagos Otros";
        if (!requiere(e.IDSubCtaPagosOtros, "No está seleccionada la subcuenta de Pagos de Otros. ") ||
            !requiere(idDoc, "No está seleccionada ningun doc. de deudores diversos otros. "))
            return false;
        const char *texto = "No se guardó el movimiento de pagos de otros. ";
        // Case and surrounding spaces are ignored, so " pesos " skips the fluctuation. Any other
        // text, an empty one included, takes the foreign currency path.
        if (e.TipoMonedaBanco.trimmed().toUpper() != QLatin1String("PESOS")) {
            // Must come before the cargo below, which uses e.IDCuentaFluctuacionBanco. It runs
            // even when there is no rate, and a false result ends the case before any of its lines
            // is posted.
            if (!fluctuacionBanco()) return false;
            // @choice Without the day's rate the pesos cannot be valued: no
            // fluctuation line (the voucher balance counts them as 0 too).
            Currency f;
            if (e.TipoCambio > qv::Rate()) {
                // ImporteCobrado is in pesos here: 1,850.00 at a rate of 18.50 is 100.00 dollars,
                // so f is 1,750.00. The quotient is rounded to cents before subtracting, which
                // keeps f in whole cents: 1,000.00 at 18.50 gives 54.05 and f = 945.95.
                f = e.ImporteCobrado - (e.ImporteCobrado / e.TipoCambio).rounded(2);
                // A rate below 1 makes the quotient larger than the amount and f negative; it is
                // cut to zero, and then no cargo is posted.
                if (f < Currency()) f = Currency();
            }
            if (f > Currency() && !linea("Cargo", e.IDCuentaFluctuacionBanco, f, QString::fromLatin1(doc), idDoc, false,
                                         QString::fromUtf8(texto)))
                return false;
        }
        // The abono carries the full peso amount whatever the bank's currency. In the example
        // above, 1,850.00 less the 1,750.00 cargo leaves 100.00, the dollar figure, for the bank's
        // side.
        return abono(e.IDSubCtaPagosOtros, e.ImporteCobrado, doc, idDoc, texto);
    }
    if (t == QStringLiteral("Préstamos bancarios")) {
        if (!requiere(e.IDSubCtaPrestamoBancario, "No está seleccionada la subcuenta de Préstamos bancarios. ") ||
            !requiere(e.IDPrestamo, "No está seleccionada ningun doc. de préstamo bancario. "))
            return false;
        const QString pres = QStringLiteral("Pres ban");
        // A renewal moves the old capital balance from the previous loan document to the new one.
        // With a balance of 50,000.00, the loan subaccount and the bank each get one cargo and one
        // abono of 50,000.00, so both net to zero and only the document behind the balance
        // changes.
        if (e.InicialRenovado.trimmed().toUpper() == QLatin1String("RENOVADO")) {
            // The bank account is required only for a renewal, since the plain loan line does not
            // use it.
            if (!requiere(e.IDCuentaBanco, "No está seleccionada la subcuenta de Bancos. ")) return false;
            const QString cargo = QStringLiteral("No se guardó el cargo al préstamo anterior. ");
            const Currency s = e.SaldoCapitalAnterior;
            if (!linea("Cargo", e.IDSubCtaPrestamoBancario, s, pres, e.IDPrestamoAnterior, false, cargo) ||
                !linea("Abono", e.IDCuentaBanco, s, pres, e.IDPrestamoAnterior, false,
                       QStringLiteral("No se guardó el abono al préstamo anterior. ")) ||
                !linea("Cargo", e.IDCuentaBanco, s, pres, e.IDPrestamo, false, cargo) ||
                !linea("Abono", e.IDSubCtaPrestamoBancario, s, pres, e.IDPrestamo, false, cargo))
                return false;
        }
        // Posted for new and renewed loans alike, after the renewal's four lines and against the
        // new document.
        return abono(e.IDSubCtaPrestamoBancario, e.TotalPrestamoBancario, "Pres ban", e.IDPrestamo,
                     "No se guardó el movimiento de Préstamos bancarios. ");
    }
    if (t == QStringLiteral("Préstamos externos")) {
        if (!requiere(e.IDSubCtaPrestamoExterno, "No está seleccionada la subcuenta de Préstamos externos. ") ||
            !requiere(e.IDAcreedorDiverso, "No está seleccionada ningun doc. de acreedores diversos. "))
            return false;
        // Without a dollar amount the loan is credited in one line, and the fluctuation account is
        // neither looked up nor required.
        if (e.TotalPrestamoExternoDlls <= Currency())
            return abono(e.IDSubCtaPrestamoExterno, e.TotalPrestamoExterno, "Pres ext", e.IDAcreedorDiverso,
                         "No se guardó el movimiento de Préstamos externos. ");
        // The account found is stored in e, so a later posting with the same state skips the
        // search. A search that yields no positive id is caught by the check that follows.
        if (e.IDCuentaFluctAcreedor <= 0)
            e.IDCuentaFluctAcreedor =
                func->BuscaOAltaCuentaFluctuacion(QStringLiteral("ACREEDORES DIVERSOS"), e.IDSubCtaPrestamoExterno);
        if (!requiere(e.IDCuentaFluctAcreedor,
                      "No está seleccionada la cuenta de Fluctuacion de Acreedores Diversos. "))
            return false;
        const char *texto = "No se guardó el movimiento de Préstamos externos Fluctuación. ";
        // Compares the loan's value in pesos with its dollar figure: 1,000.00 dollars at 18.50 are
        // passed as 18,500.00 and 1,000.00.
        Currency f =
            fluctuacionCambiaria(enPesos(e.TotalPrestamoExternoDlls, e.TipoCambio), e.TotalPrestamoExternoDlls);
        if (f < Currency()) f = Currency();
        // The loan subaccount receives the bare dollar figure and the fluctuation account the rest
        // of the peso value, both against the same creditor document.
        return abono(e.IDSubCtaPrestamoExterno, e.TotalPrestamoExternoDlls, "Pres ext", e.IDAcreedorDiverso, texto) &&
               abono(e.IDCuentaFluctAcreedor, f, "Pres ext", e.IDAcreedorDiverso, texto);
    }
    if (t == QStringLiteral("Dev. del Prov. Pago Indebido"))
        return requiere(e.IDSubCtaDevProveedor,
                        "No está seleccionada la subcuenta de Devolución para el Proveedor. ") &&
               requiere(e.IDProveedorDev, "No está seleccionada el Proveedor. ") &&
               abono(e.IDSubCtaDevProveedor, e.TotalDevProveedor, "Prov", e.IDProveedorDev,
                     "No se guardó el movimiento de devolución del Proveedor. ");
    // The supplier must be selected although the line does not name it; the document written is
    // the advance.
    if (t == QStringLiteral("Dev. Depósitos en Garantía"))
        return requiere(e.IDSubCtaDevDepGarantia,
                        "No está seleccionada la subcuenta de Devolución de Depósitos en Garantía. ") &&
               requiere(e.IDAnticipoDepGarantia, "No está seleccionada el Anticipo del Depósito en Garantía. ") &&
               requiere(e.IDProveedorDepGarantia, "No está seleccionado el Proveedor del Depósito en Garantía. ") &&
               abono(e.IDSubCtaDevDepGarantia, e.TotalDevDepGarantia, "Anti", e.IDAnticipoDepGarantia,
                     "No se guardó el movimiento de Devolución de Depósitos en Garantía. ");
    if (t == QLatin1String("Otros ingresos"))
        return requiere(e.IDSubCtaOtrosIngresos, "No está seleccionada la subcuenta de Otros ingresos. ") &&
               abono(e.IDSubCtaOtrosIngresos, e.TotalOtrosIngresos, "Otros Ing", 0,
                     "No se guardó el movimiento de Otros ingresos. ");
    // The sign picks the side and the amount is posted as an absolute value: -12.50 becomes a
    // cargo of 12.50, while 12.50 or zero goes as an abono. The subaccount is the one the
    // non-deductible expenses case uses.
    if (t == QLatin1String("Otros ingresos dif"))
        return requiere(e.IDSubCtaGastosND, "No está seleccionada la subcuenta de Otros ingresos. ") &&
               linea(e.DiferenciaGastosND >= Currency() ? "Abono" : "Cargo", e.IDSubCtaGastosND,
                     e.DiferenciaGastosND.abs(), QStringLiteral("Dif Dep"), 0, false,
                     QStringLiteral("No se guardó el movimiento de Otros ingresos. "));
    if (t == QLatin1String("Gastos No Deducibles"))
        return requiere(e.IDSubCtaGastosND, "No está seleccionada la subcuenta de Gastos No Deducibles. ") &&
               abono(e.IDSubCtaGastosND, e.TotalGastosND, "Gastos ND", 0,
                     "No se guardó el movimiento de Gastos No Deducibles. ");
    // No type matched: nothing was posted and falla() was not called, so the true below means only
    // that no error arose.
    conocido = false;
    return true;
}

}  // namespace qv::depositos
