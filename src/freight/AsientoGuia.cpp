/*
 * Turns a waybill's totals into the ledger movements that record it. asientoGuia checks the
 * accounts, copies each charge with an amount into a line of a sales document, and has
 * asientoVenta work out the movements. It then swaps the failure texts of the line movements for
 * ones that name the charge. validaIVADetalle and cuadra are separate checks that asientoGuia does
 * not call, so a caller that wants them must run them itself.
 */
#include "freight/AsientoGuia.h"

#include "documents/AsientoVenta.h"

namespace qv::freight {

namespace {
// Per charge: its missing-subaccount text, and the texts of a failed credit
// and a failed IVA credit.
struct TextosCargo {
    const char *falta, *abono, *iva;
};
// Indexed by the same charge number as Cargos in the totals and IDSubCtaCargo in the accounts; a
// row out of place would make the messages blame another charge.
const TextosCargo kTextosCargos[NumCargos] = {
    {"No está seleccionada la subcuenta de Flete. ", "No se guardó el movimiento de abono a la subcuenta de flete. ",
     "No se guardó el movimiento de abono a la subcuenta de iva de flete. "},
    {"No está seleccionada la subcuenta de Seguro. ", "No se guardó el movimiento de abono a la subcuenta de seguro. ",
     "No se guardó el movimiento de abono a la subcuenta de iva de seguro. "},
    {"No está seleccionada la subcuenta de Recolección. ",
     "No se guardó el movimiento de abono a la subcuenta de recolección. ",
     "No se guardó el movimiento de abono a la subcuenta de iva de recolección. "},
    {"No está seleccionada la subcuenta de Entrega. ",
     "No se guardó el movimiento de abono a la subcuenta de entrega. ",
     "No se guardó el movimiento de abono a la subcuenta de iva de entrega. "},
    {"No está seleccionada la subcuenta de Maniobras. ",
     "No se guardó el movimiento de abono a la subcuenta de maniobras. ",
     "No se guardó el movimiento de abono a la subcuenta de iva de maniobras. "},
    {"No está seleccionada la subcuenta de Autopistas. ",
     "No se guardó el movimiento de abono a la subcuenta de autopistas. ",
     "No se guardó el movimiento de abono a la subcuenta de iva de autopistas. "},
    {"No está seleccionada la subcuenta de Libramientos. ",
     "No se guardó el movimiento de abono a la subcuenta de libramientos. ",
     "No se guardó el movimiento de abono a la subcuenta de iva de libramientos. "},
    {" No está seleccionada la subcuenta de Transbordadores. ",
     "No se guardó el movimiento de abono a la subcuenta de Transbordadores. ",
     "No se guardó el movimiento de abono a la subcuenta de iva de Transbordadores. "},
    {"No está seleccionada la subcuenta de Otros. ", "No se guardó el movimiento de abono a la subcuenta de otros. ",
     "No se guardó el movimiento de abono a la subcuenta de iva de otros. "},
};
QString textoGuia(const char *t) {
    return QString::fromUtf8(t);
}
}  // namespace

bool AsientoGuia::cuadra() const {
    Currency cargos, abonos;
    // The conditional picks which of the two sums receives the amount; every type other than
    // "Cargo" counts as a credit.
    for (const MovimientoGuia &m : movimientos) (m.tipo == QLatin1String("Cargo") ? cargos : abonos) += m.importe;
    // An entry without movements also balances, 0 against 0, so true does not mean there is
    // something to post.
    return cargos == abonos;
}

// Adds up the charges and compares without tolerance: IVA of 160 and 16 passes against a global
// 176, while a global 170 gives the IVA sentence plus the closing advice. Both differences are
// reported together.
QString validaIVADetalle(const TotalesGuia &t) {
    Currency iva, retIVA;
    for (int i = 0; i < NumCargos; ++i) {
        iva += t.IVACargos[i];
        retIVA += t.RetIVACargos[i];
    }
    QString m;
    if (iva != t.IVA) m += QStringLiteral("El IVA global es diferente al IVA detalle. ");
    if (retIVA != t.RetIVA)
        m += QStringLiteral("La Retención del IVA global es diferente a la Retención del IVA detalle. ");
    if (!m.isEmpty()) m += QStringLiteral("Verifique que estén correctos el IVA y/o Retención de IVA. ");
    return m;
}

AsientoGuia asientoGuia(const TotalesGuia &t, const CuentasGuia &c, int idCuentaCliente, bool guiaCancelada,
                        const MonedaGuia &moneda) {
    AsientoGuia a;
    // Leaves before the account checks, so such a waybill gives no error even when no account is
    // chosen.
    if (guiaCancelada) return a;
    // Every use returns at once, so error holds one sentence and never comes together with
    // movements.
    const auto falta = [&a](const QString &texto) {
        a.movimientos.clear();
        a.error = texto;
        return a;
    };
    // The tax accounts, first missing only.
    if (t.IVA > Currency() && c.IDSubCtaIVAPorCobrar < 1)
        return falta(QStringLiteral("No está seleccionada la subuenta de IVA. "));
    // The withholding account is demanded only when there is an amount to post to it.
    if (t.RetIVA > Currency() && c.IDSubCtaAnticipoIVA < 1)
        return falta(QStringLiteral("No está seleccionada la subuenta de Retenciones de IVA. "));
    if (idCuentaCliente < 1) return falta(QStringLiteral(" No está seleccionada la cuenta del cliente. "));
    // The document the sales entry reads: one line per charge with an
    // amount, crediting the charge's subaccount and the IVA receivable.
    documents::DocumentoVenta d;
    d.tipoMoneda = moneda.tipoMoneda;
    d.tipoCambio = moneda.tipoCambio.toCurrency();
    d.totalPagar = t.TotalPagar;
    std::vector<int> cargos;  // the charge of each line
    for (int i = 0; i < NumCargos; ++i) {
        if (t.Cargos[i] <= Currency()) continue;
        if (c.IDSubCtaCargo[i] < 1) return falta(textoGuia(kTextosCargos[i].falta));
        documents::LineaDocumento l;
        l.importe = l.base = t.Cargos[i];
        l.iva = t.IVACargos[i];
        l.retIVA = t.RetIVACargos[i];
        // What the charge adds to the customer's debt: 1000 with IVA 160 and 40 withheld gives
        // 1120.
        l.total = l.base + l.iva - l.retIVA;
        l.porcIVA = t.PorcentajeIVA;
        l.idCuentaVentas = c.IDSubCtaCargo[i];
        l.idCuentaIVA = c.IDSubCtaIVAPorCobrar;
        d.lineas.push_back(l);
        cargos.push_back(i);
    }
    // Comes after the loop, so a charge without its subaccount is reported before a missing
    // fluctuation account.
    if (!d.enPesos() && moneda.idCuentaFluctuacion < 1)
        return falta(QStringLiteral("No está seleccionada la cuenta de fluctuación cambiaria del cliente. "));
    documents::CuentasVenta cv;
    cv.idCuentaCliente = idCuentaCliente;
    cv.idCuentaFluctuacion = moneda.idCuentaFluctuacion;
    cv.idSubCuentaRetIVA = c.IDSubCtaAnticipoIVA;
    const documents::AsientoVenta v = documents::asientoVenta(d, cv);
    if (!v.error.isEmpty()) return falta(v.error);
    for (const documents::MovimientoVenta &mv : v.movimientos) {
        // Movements that do not come from a line keep the text asientoVenta gave them.
        QString fallo = mv.fallo;
        if (mv.origen == documents::MovimientoVenta::Origen::Linea) {
            // Turns the line number back into the charge number. A line's credit is then either
            // the charge itself or its IVA, told apart by account and rate together, and a
            // movement that is not a credit gets the withheld IVA text.
            const int i = cargos[std::size_t(mv.linea)];
            const TextosCargo &x = kTextosCargos[i];
            // The charge's credit carries its IVA rate; its IVA's does not.
            if (mv.tipo == QLatin1String("Abono") && mv.cuenta == c.IDSubCtaCargo[i] && mv.porcIVA == t.PorcentajeIVA)
                fallo = textoGuia(x.abono);
            else if (mv.tipo == QLatin1String("Abono"))
                fallo = textoGuia(x.iva);
            else
                fallo = QStringLiteral("Error al guardar el Anticipo al IVA. ");
        }
        a.movimientos.append({mv.tipo, mv.cuenta, mv.importe, mv.porcIVA, fallo});
    }
    // Worked out from the same document as the movements, so the header's figure and the entry
    // rest on the same lines and rate.
    a.fluctuacion = documents::fluctuacionVenta(d);
    return a;
}

}  // namespace qv::freight
