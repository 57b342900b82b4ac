/*
 * Groups the goods by trimmed NoIdentificacion, converts the summed importe of the matching
 * concepts once per group, and divides the result among the group's rows. The check then compares
 * the typed figures with that result by position, so it needs the values worked out for the same
 * goods in the same order. Neither function keeps state between calls.
 */
#include "documents/DolaresComercioExterior.h"

#include "platform/money/AmountText.h"
#include "platform/money/Reparto.h"

#include <QHash>

namespace qv::documents {

DolaresComercioExterior dolaresComercioExterior(const DocumentoVenta &d, const std::vector<MercanciaDolares> &m,
                                                Currency tipoCambioUSD) {
    // The amounts of the concepts by NoIdentificacion, in the document's currency.
    QHash<QString, Currency> importes;
    // Concepts that repeat a key add up here, and importe is the amount before discount.
    for (const LineaDocumento &l : d.lineas) importes[l.noIdentificacion.trimmed()] += l.importe;
    // A rate of zero counts as 1, as pesos do, so the amounts are not scaled.
    const Rate tipoCambio = d.enPesos() || d.tipoCambio.isZero() ? Rate(1) : Rate::fromCurrency(d.tipoCambio);
    const Rate dolar = Rate::fromCurrency(tipoCambioUSD);

    // The goods of each NoIdentificacion, in row order.
    QHash<QString, std::vector<std::size_t>> filas;
    for (std::size_t i = 0; i < m.size(); ++i) filas[m[i].noIdentificacion.trimmed()].push_back(i);

    DolaresComercioExterior r;
    r.valores.assign(m.size(), Currency());
    for (auto it = filas.cbegin(); it != filas.cend(); ++it) {
        // A key that no concept has brings a zero amount here.
        const Currency dolares = enDolares(importes.value(it.key()), tipoCambio, dolar);
        const std::vector<std::size_t> &idx = it.value();
        if (idx.size() == 1) {
            r.valores[idx.front()] = dolares;
            continue;
        }
        std::vector<Currency> pesos;
        bool tecleados = false;
        for (std::size_t i : idx) {
            // A negative value weighs zero, as a blank one does.
            pesos.push_back(m[i].valorTecleado > Currency() ? m[i].valorTecleado : Currency());
            tecleados = tecleados || m[i].valorTecleado > Currency();
        }
        // With nothing typed the rows weigh the same: 100 dollars over two rows give 50 each,
        // where typed values of 30 and 10 give 75 and 25.
        if (!tecleados) pesos.assign(idx.size(), Currency(1));
        const std::vector<Currency> piezas = reparte(dolares, pesos);
        for (std::size_t k = 0; k < idx.size(); ++k) r.valores[idx[k]] = piezas[k];
    }
    for (const Currency v : r.valores) r.totalUSD += v;
    return r;
}

QString revisaDolaresTecleados(const std::vector<MercanciaDolares> &m, Currency totalTecleado,
                               const DolaresComercioExterior &debidos) {
    QString frases;
    // Typed figures are rounded before comparing, so 10.004 matches 10.00.
    for (std::size_t i = 0; i < m.size() && i < debidos.valores.size(); ++i)
        if (m[i].valorTecleado.rounded(2) != debidos.valores[i])
            frases += QStringLiteral(
                          " El valor en dólares de la fila %1 (%2) no corresponde al importe de sus "
                          "conceptos convertido a dólares (importe × tipo de cambio ÷ tipo de cambio "
                          "USD): %3. ")
                          .arg(i + 1)
                          .arg(conMascara(m[i].valorTecleado), conMascara(debidos.valores[i]));
    if (totalTecleado.rounded(2) != debidos.totalUSD)
        frases += QStringLiteral(" El total USD (%1) no es la suma del valor en dólares de las mercancías: %2. ")
                      .arg(conMascara(totalTecleado), conMascara(debidos.totalUSD));
    return frases;
}

}  // namespace qv::documents
