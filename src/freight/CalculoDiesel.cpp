#include "freight/CalculoDiesel.h"

#include "platform/money/AmountText.h"

namespace qv::freight {

ResultadoDiesel calculaDiesel(const EntradasDiesel &e) {
    ResultadoDiesel r;
    r.KmRecorridos = e.KmLlegada - e.KmSalida;
    // The quotients round once to a ten-thousandth (Currency's division).
    r.LitrosPromedio = e.Rendimiento > Currency() ? r.KmRecorridos / e.Rendimiento : Currency();
    r.LitrosGastados = e.LitrosSalida + e.LitrosRellenados - e.LitrosLlegada;
    r.RendimientoReal = r.LitrosGastados > Currency() ? r.KmRecorridos / r.LitrosGastados : Currency();
    r.Diferencia = r.LitrosPromedio - r.LitrosGastados;
    r.Pago = r.Diferencia * e.CostoLitro;
    return r;
}

QString textoDiesel(Currency valor) {
    if (valor == Currency()) return {};
    QString t = conMascara(valor);
    // Digit placeholders only: no trailing zeros of the decimals.
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t;
}

}  // namespace qv::freight
