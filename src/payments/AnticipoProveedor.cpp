/*
 * Works out what a supplier's advance is worth in the bank's currency and in pesos, estimates how
 * far it covers the supplier's invoices, and posts it. importesAnticipo feeds
 * ContabilizarAnticipos, which writes in a fixed order: the advance account, the advance document,
 * its payment line and its ledger lines, since each step needs an id from an earlier one.
 * revaluaAnticipo and cubreFacturaAnticipo only calculate and write nothing; the second is called
 * invoice by invoice, passing on the budget that is left.
 */
#include "payments/AnticipoProveedor.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Numbering.h"
#include "platform/money/Reparto.h"

#include <algorithm>

using qv::Currency;

namespace qv::payments {

// For a pesos account both amounts equal the total and the rate is not used. For a dollar account,
// 100 dollars at 18.50 give 1,850 pesos and a fluctuation of 1,750.
ImportesAnticipo importesAnticipo(Currency total, Currency T, bool bancoEnPesos) {
    ImportesAnticipo a;
    if (bancoEnPesos) {
        a.MonedaBanco = a.Pesos = total;
        return a;
    }
    a.MonedaBanco = total;
    const Currency pesos = enPesos(total, T);
    // A rate below 1 would make the pesos smaller than the dollars; the fluctuation then stays at
    // zero instead of going negative.
    a.Fluctuacion = std::max(fluctuacionCambiaria(pesos, total), Currency());
    a.Pesos = pesos;
    return a;
}

// The three parts always add up to the dollars valued at T, which is what the caller takes from
// its budget. For 100 dollars with TF 18.00 and T 18.50 they are 100, 1,700 and 50, in all 1,850.
// The last part is negative when T is below TF.
CoberturaAnticipo revaluaAnticipo(Currency importe, Currency T, Currency TF) {
    CoberturaAnticipo c;
    c.Importe = importe;
    c.Fluctuacion = fluctuacionCambiaria(enPesos(importe, TF), importe);
    c.UtilidadPerdida = enPesos(importe, T) - (importe + c.Fluctuacion);
    return c;
}

CoberturaAnticipo cubreFacturaAnticipo(bool dolaresDesdePesos, Currency saldo, Currency T, Currency TF,
                                       Currency &presupuesto, Currency &presupuestoDlls) {
    CoberturaAnticipo c;
    // With the budget used up the invoice gets zeros, and both budgets stay as they were.
    if (presupuesto <= Currency()) return c;
    // The dollars the pesos left buy, in whole cents.
    if (dolaresDesdePesos)
        c = revaluaAnticipo(std::min(saldo, presupuestoDlls.truncated(2)), T, TF);
    else
        c.Importe = std::min(saldo, presupuesto);
    // Takes off the full cost in the bank's currency, stopping at zero so that rounding cannot
    // leave a negative budget. With 1,850 pesos, T at 18.50 and a balance of 60 dollars, the
    // invoice costs 1,110 and leaves 740.
    presupuesto = std::max(Currency(), presupuesto - (c.Importe + c.Fluctuacion + c.UtilidadPerdida));
    // Derived again from the pesos left (740 / 18.50 = 40 dollars) so the two budgets stay in step
    // for the next invoice. A zero rate gives zero instead of a division by zero.
    presupuestoDlls = T > Currency() ? presupuesto / T : Currency();
    return c;
}

void ContabilizarAnticipos(Pago &p, Currency totalAnticipo, bool proveedorEnDolares, const QString &beneficiario) {
    p.TipoOperacion = p.TipoProducto.trimmed() == u"Servicios" ? QStringLiteral("Anticipos de Proveedores de Servicios")
                                                               : QStringLiteral("Anticipos de Proveedores de Bienes");
    p.IDTipoOperacion = Pago::IDTipoOperacionDe(p.TipoOperacion);
    if (p.IDTipoOperacion <= 0) return p.Agrega(QStringLiteral("No se encontró el tipo de operación seleccionado. "));
    if (p.IDCheque <= 0) {
        p.HayError = true;
        return;
    }
    if (p.IDProveedor <= 0) return p.Agrega(QStringLiteral("No está seleccionado correctamente el proveedor. "));
    // The account is looked up, or created if there is none, before the amounts are checked; a
    // later refusal therefore relies on the caller undoing its unit of work.
    const int cuenta = p.Escribe() ? func->BuscaOAltaCuentaAnticipo(QStringLiteral("Proveedor"), p.IDProveedor) : -1;
    if (cuenta <= 0)
        return p.Agrega(QStringLiteral("No está seleccionado correctamente la cuenta de anticipo del proveedor. "));
    QString descripcion =
        proveedorEnDolares ? QStringLiteral("Anticipo Prov. Dlls.") : QStringLiteral("Anticipo Prov.");
    if (!beneficiario.trimmed().isEmpty()) descripcion += QStringLiteral(": ") + beneficiario.trimmed();
    // Only a bank account that is not in pesos needs a rate.
    if (!p.enPesos() && p.TipoCambio <= Currency())
        return p.Agrega(QStringLiteral("Debe especificar el tipo de cambio. "));
    const ImportesAnticipo a = importesAnticipo(totalAnticipo, p.TipoCambio, p.enPesos());
    // Both amounts are checked, because a tiny dollar total can still come to zero once turned
    // into pesos.
    if (a.MonedaBanco <= Currency() || a.Pesos <= Currency())
        return p.Agrega(QStringLiteral("El total del anticipo debe ser mayor a cero. "));
    // The number is taken inside the save, so two savers never share one.
    const int numero =
        int(qv::db::Numbering::next(func->Conexion(), QStringLiteral("anticipos"), QStringLiteral("numanticipo"),
                                    {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
                                     {QStringLiteral("tipoanticipo"), QStringLiteral("Proveedor")}}));
    func->MensajeError.clear();
    // The document is kept in pesos whatever the bank's currency, with the rate passed to four
    // decimals.
    const int idAnticipo =
        p.Escribe() ? func->AltaAnticipo(QStringLiteral("Proveedor"), 0, p.IDProveedor, numero, p.FechaCheque, a.Pesos,
                                         qv::Rate::fromString(p.TipoCambio.toString(4)), Currency(),
                                         func->IDMonedaPorTipo(QStringLiteral("Pesos")), p.IDCheque, 0,
                                         QStringLiteral("Anticipo"), cuenta)
                    : -1;
    if (idAnticipo <= 0) return p.Agrega(func->MensajeError);
    // The payment line carries the total in the bank's currency, while the document and the ledger
    // lines use pesos.
    Tfunc::ChequeDetalle d = p.Detalle(cuenta, totalAnticipo, descripcion);
    d.idAnticipo = idAnticipo;
    if (!p.AltaDetalle(d)) return;
    ContabilizarCargosOperacion(p, [&] {
        const QString doc = QStringLiteral("Anti");
        if (!p.Mueve(QStringLiteral("Cargo"), cuenta, a.Pesos, idAnticipo, doc, descripcion, Currency(), false,
                     QStringLiteral("No se guardó el movimiento de cargo al anticipo a proveedores")))
            return false;
        // The fluctuation line belongs to dollar accounts with a positive fluctuation; in other
        // cases the cargo above completes the posting.
        if (p.TipoMonedaBanco.trimmed() != u"Dólares" || a.Fluctuacion <= Currency()) return true;
        // The account found or created is kept in p, so later steps of the same payment do not
        // look for it again.
        if (p.IDCuentaFluctuacion <= 0)
            p.IDCuentaFluctuacion =
                p.Escribe() ? func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Banco"), p.IDBancoCuenta) : -1;
        if (p.IDCuentaFluctuacion <= 0) {
            func->MensajeError.clear();
            p.Falla(QStringLiteral("No está seleccionada la cuenta de Fluctuacion de Bancos Dlls"));
            return false;
        }
        // For 100 dollars at 18.50 the cargo is 1,850 and this abono 1,750; the difference is the
        // 100 dollars themselves.
        return p.Mueve(QStringLiteral("Abono"), p.IDCuentaFluctuacion, a.Fluctuacion, idAnticipo, doc, descripcion,
                       Currency(), false,
                       QStringLiteral("No se guardó el movimiento de abono a la fluctuación de Bancos"));
    });
}

}  // namespace qv::payments
