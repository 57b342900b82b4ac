#include "freight/AsientoGuia.h"

namespace qv::freight {

namespace {
// Per charge: its missing-subaccount text, and the texts of a failed credit
// and a failed IVA credit.
struct TextosCargo {
    const char *falta, *abono, *iva;
};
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
    for (const MovimientoGuia &m : movimientos) (m.tipo == QLatin1String("Cargo") ? cargos : abonos) += m.importe;
    return cargos == abonos;
}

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

AsientoGuia asientoGuia(const TotalesGuia &t, const CuentasGuia &c, int idCuentaCliente, bool guiaCancelada) {
    AsientoGuia a;
    if (guiaCancelada) return a;
    const auto falta = [&a](const QString &texto) {
        a.movimientos.clear();
        a.error = texto;
        return a;
    };
    // The tax accounts, first missing only.
    if (t.IVA > Currency() && c.IDSubCtaIVAPorCobrar < 1)
        return falta(QStringLiteral("No está seleccionada la subuenta de IVA. "));
    if (t.RetIVA > Currency() && c.IDSubCtaAnticipoIVA < 1)
        return falta(QStringLiteral("No está seleccionada la subuenta de Retenciones de IVA. "));
    if (idCuentaCliente < 1) return falta(QStringLiteral(" No está seleccionada la cuenta del cliente. "));
    a.movimientos.append({QStringLiteral("Cargo"), idCuentaCliente, t.TotalPagar, Currency(),
                          QStringLiteral("No se guardó el movimiento de cargo al cliente. ")});
    for (int i = 0; i < NumCargos; ++i) {
        if (t.Cargos[i] <= Currency()) continue;
        const TextosCargo &x = kTextosCargos[i];
        if (c.IDSubCtaCargo[i] < 1) return falta(textoGuia(x.falta));
        a.movimientos.append(
            {QStringLiteral("Abono"), c.IDSubCtaCargo[i], t.Cargos[i], t.PorcentajeIVA, textoGuia(x.abono)});
        if (t.IVACargos[i] > Currency())
            a.movimientos.append(
                {QStringLiteral("Abono"), c.IDSubCtaIVAPorCobrar, t.IVACargos[i], Currency(), textoGuia(x.iva)});
        if (t.RetIVACargos[i] > Currency())
            a.movimientos.append({QStringLiteral("Cargo"), c.IDSubCtaAnticipoIVA, t.RetIVACargos[i], Currency(),
                                  QStringLiteral("Error al guardar el Anticipo al IVA. ")});
    }
    return a;
}

}  // namespace qv::freight
