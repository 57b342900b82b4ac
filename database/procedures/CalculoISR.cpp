/*
 * Works out the provisional ISR month by month on a Hoja, where each step writes rows that later
 * steps read back, so the cells themselves are the state shared between the functions. For
 * individuals, baseGravable fills the income, deduction and base rows, then calculaFisica applies
 * the tariff, the running credits and the amount to pay; recalculaFisica repeats that work from
 * the cells alone. calculaRepsico needs only the base row. Legal persons take ingresosMoral before
 * calculaMoral, or the EdoCta pair in the same order, because the coefficient is applied to the
 * accumulated income row. Amounts are rounded to the cent as they enter a cell, so totals built
 * from cells agree with what is shown.
 */
#include "database/procedures/CalculoISR.h"

#include <algorithm>

namespace qv::taxes::isr {

// Division truncates toward zero and the remainder takes the sign of the product, so the
// remainder's size decides whether to move one unit further from zero: -5 × 1 / 10 gives quotient
// 0 and remainder -5, twice 5 reaches 10, and the result is -1. The divisor must not be zero, and
// the final quotient must fit in 64 bits even though the product need not.
qint64 multiplica(qint64 a, qint64 b, qint64 divisor) {
    const __int128 p = __int128(a) * b;
    const __int128 d = divisor;
    __int128 q = p / d;
    const __int128 r = p % d;
    // Half away from zero.
    if (2 * (r < 0 ? -r : r) >= (d < 0 ? -d : d)) q += ((p < 0) != (d < 0)) ? -1 : 1;
    return qint64(q);
}

// Divides to whole cents and scales back, so the unit stays the ten-thousandth: 12345 becomes
// 12300 and 12350 becomes 12400.
qint64 aCentavos(qint64 diezmilesimos) {
    return multiplica(diezmilesimos, 1, 100) * 100;
}

// Looks the row up with find, so reading never creates it. A missing row, an empty cell and a
// month outside 1..12 all read as 0; use hay to tell an empty cell from a written zero.
qint64 Hoja::v(int fila, int mes) const {
    const auto it = filas.find(fila);
    if (it == filas.end() || mes < 1 || mes > 12) return 0;
    return it->second[size_t(mes)].value_or(0);
}

bool Hoja::hay(int fila, int mes) const {
    const auto it = filas.find(fila);
    return it != filas.end() && mes >= 1 && mes <= 12 && it->second[size_t(mes)].has_value();
}

void Hoja::pon(int fila, int mes, qint64 importe) {
    ponExacto(fila, mes, aCentavos(importe));
}

// The test is on the rounded amount, so 49 ten-thousandths counts as zero. A zero writes nothing
// and does not clear the cell: a value already there stays.
void Hoja::ponSiNoCero(int fila, int mes, qint64 importe) {
    if (aCentavos(importe) != 0) pon(fila, mes, importe);
}

// The other writers end here. The first write to a row creates it with its remaining months empty;
// a month outside 1..12 is ignored.
void Hoja::ponExacto(int fila, int mes, qint64 valor) {
    if (mes >= 1 && mes <= 12) filas[fila][size_t(mes)] = valor;
}

void Hoja::vacia(int fila, int mes) {
    const auto it = filas.find(fila);
    if (it != filas.end() && mes >= 1 && mes <= 12) it->second[size_t(mes)].reset();
}

// Adds the rounded cells, not the source figures, and writes every month up to ultimoMes, so an
// empty origin month repeats the previous total instead of leaving a gap.
void Hoja::acumula(int origen, int destino) {
    qint64 suma = 0;
    for (int m = 1; m <= ultimoMes; ++m) {
        suma += v(origen, m);
        pon(destino, m, suma);
    }
}

QString nombreTabla(int mes) {
    static const char *const nombres[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                          "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(nombres[mes - 1]) : QString();
}

// The year must match exactly, so a table from an earlier year does not carry over. Limits are not
// looked at: a month can pass here and still get a bracket of zeros from buscaTarifa, which shows
// as a tax of 0.00 rather than as empty cells.
bool hayTarifa(const std::vector<Tarifa> &tablas, int ejercicio, int mes) {
    const QString tipo = nombreTabla(mes);
    const QDate inicio(ejercicio, std::clamp(mes, 1, 12), 1);
    return std::any_of(tablas.begin(), tablas.end(), [&](const Tarifa &t) {
        return t.tipoTabla.trimmed().compare(tipo, Qt::CaseInsensitive) == 0 && t.fecha.year() == ejercicio &&
               t.fecha <= inicio;
    });
}

QString mensajeSinTarifa(int mes, int ejercicio) {
    return QStringLiteral("No hay tarifa de ISR para %1 %2").arg(nombreTabla(mes)).arg(ejercicio);
}

// One of the two fields is always zero: a tax of 100 with credits of 130 gives nothing to pay and
// 30 in favour.
Resultado resta(qint64 impuesto, qint64 acreditamientos) {
    const qint64 diferencia = impuesto - acreditamientos;
    return diferencia >= 0 ? Resultado{diferencia, 0} : Resultado{0, -diferencia};
}

Tramo buscaTarifa(const std::vector<Tarifa> &tablas, int ejercicio, int mes, qint64 base) {
    const QString tipo = nombreTabla(mes);
    const QDate inicio(ejercicio, std::clamp(mes, 1, 12), 1);
    const Tarifa *mejor = nullptr;
    // A base reaches a bracket from its lower limit on (LISR art. 96: from
    // the lower limit to the upper one), so a base equal to a lower limit is
    // taxed by the bracket it opens; a base of zero or less has none.
    if (base <= 0) return {};
    for (const Tarifa &t : tablas) {
        if (t.tipoTabla.trimmed().compare(tipo, Qt::CaseInsensitive) != 0) continue;
        if (t.fecha.year() != ejercicio || t.fecha > inicio || t.limiteInferior > base) continue;
        // The date outranks the limit, so a higher limit in an older table cannot displace a row
        // of a newer one. With limits of 0.01 and 1,000.00 in the same table, a base of 1,000.00
        // takes the second.
        if (!mejor || t.fecha > mejor->fecha || (t.fecha == mejor->fecha && t.limiteInferior > mejor->limiteInferior))
            mejor = &t;
    }
    if (!mejor) return {};
    return {mejor->limiteInferior, mejor->cuotaFija, mejor->porcentaje};
}

// Sums the unrounded month amounts and rounds only on writing, unlike acumula. With sinEnero
// January's cell is emptied but its amount still counts: 100 in January and 50 in February show as
// empty and 150.
void totalCorrido(Hoja &h, int fila, const Mensual &m, bool sinEnero) {
    qint64 r = 0;
    for (int mes = 1; mes <= h.ultimoMes; ++mes) {
        r += m.v[size_t(mes)];
        if (mes == 1 && sinEnero)
            h.vacia(fila, mes);
        else
            h.pon(fila, mes, r);
    }
}

void baseGravable(Hoja &h, const Figuras &f) {
    qint64 acumulado = 0;
    for (int m = 1; m <= h.ultimoMes; ++m) {
        const size_t i = size_t(m);
        // Each figure is rounded before it is added, so the month and accumulated totals equal the
        // sum of the cells shown.
        const qint64 g = aCentavos(f.gravado.v[i]), e = aCentavos(f.exento.v[i]);
        const qint64 gc = aCentavos(f.ganancia.v[i]), a = aCentavos(f.anticipoCte.v[i]);
        const qint64 d = aCentavos(f.devoluciones.v[i]);
        const qint64 im = g + e + gc + a;
        const qint64 t = im - d;
        acumulado += t;
        h.ponSiNoCero(kGravados, m, g);
        h.ponSiNoCero(kExentos, m, e);
        h.ponSiNoCero(kGanancia, m, gc);
        h.ponSiNoCero(kAnticipoCte, m, a);
        h.ponSiNoCero(kIngresosMes, m, im);
        h.ponSiNoCero(kTotalIngresosMes, m, t);
        h.ponSiNoCero(kIngresosAcum, m, acumulado);
        h.ponSiNoCero(kDevoluciones, m, d);
    }
    // Rows 11 to 17: costs, exchange loss, supplier advances, expenses,
    // salaries, social security, depreciation.
    const struct {
        // The order of this list is the row order: entry k goes to row kCostos + k and its running
        // total to kCostosAcum + k. Moving an entry shifts both, and also the salary and
        // social-security checks at offsets 4 and 5.
        const Mensual *m;
        bool todoMes;
    } deducciones[] = {{&f.costos, false},           {&f.perdida, false},        {&f.anticipoProv, false},
                       {&f.gastos, f.gastosTodoMes}, {&f.sueldos, f.conSueldos}, {&f.imss, f.conImss},
                       {&f.depreciacion, true}};
    for (int k = 0; k < 7; ++k) {
        const int fila = kCostos + k;
        const Mensual &d = *deducciones[k].m;
        const bool todoMes = deducciones[k].todoMes;
        // A missing salary or social-security account leaves its row empty.
        if ((fila == kCostos + 4 && !f.conSueldos) || (fila == kCostos + 5 && !f.conImss)) continue;
        for (int m = 1; m <= h.ultimoMes; ++m)
            if (todoMes || d.hay[size_t(m)]) h.pon(fila, m, d.v[size_t(m)]);
    }
    for (int m = 1; m <= h.ultimoMes; ++m) {
        qint64 total = 0;
        for (int fila = kCostos; fila < kDeduccionesMes; ++fila) total += h.v(fila, m);
        h.pon(kDeduccionesMes, m, total);
    }
    for (int k = 0; k < 7; ++k) h.acumula(kCostos + k, kCostosAcum + k);
    // The PTU paid counts from the month it was paid; the losses of earlier
    // years are the same amount every month (LISR art. 106).
    qint64 ptu = 0;
    for (int m = 1; m <= h.ultimoMes; ++m) {
        ptu += aCentavos(f.ptuPagada.v[size_t(m)]);
        h.ponSiNoCero(kPTUPagada, m, ptu);
        h.ponSiNoCero(kPerdidasAnteriores, m, f.perdidasAnteriores);
    }
    baseDesdeCeldas(h);
}

// Works only from cells, so an amount changed in an accumulated row, the PTU or the earlier losses
// enters the base. The base may be negative; the tariff then gives it no bracket.
void baseDesdeCeldas(Hoja &h) {
    for (int m = 1; m <= h.ultimoMes; ++m) {
        qint64 total = 0;
        for (int fila = kCostosAcum; fila < kDeduccionesAcum; ++fila) total += h.v(fila, m);
        h.pon(kDeduccionesAcum, m, total);
    }
    for (int m = 1; m <= h.ultimoMes; ++m)
        h.pon(kBase, m,
              h.v(kIngresosAcum, m) - h.v(kDeduccionesAcum, m) - h.v(kPTUPagada, m) - h.v(kPerdidasAnteriores, m));
}

void impuestoPorTarifa(Hoja &h, const std::vector<Tarifa> &tablas, int ejercicio, QStringList *sinTarifa) {
    for (int m = 1; m <= h.ultimoMes; ++m) {
        if (!hayTarifa(tablas, ejercicio, m)) {
            // Clears what an earlier run may have left. The empty kCausado is also the signal by
            // which pagoFisica leaves its own rows empty.
            for (int fila = kLimiteInf; fila <= kCausado; ++fila) h.vacia(fila, m);
            if (sinTarifa) *sinTarifa << mensajeSinTarifa(m, ejercicio);
            continue;
        }
        const qint64 base = h.v(kBase, m);
        const Tramo t = buscaTarifa(tablas, ejercicio, m, base);
        const qint64 l = std::max<qint64>(0, t.limiteInferior);
        const qint64 x = std::max<qint64>(0, base - l);
        const qint64 p = std::max<qint64>(0, t.porcentaje);
        const qint64 c = std::max<qint64>(0, t.cuotaFija);
        h.pon(kLimiteInf, m, l);
        h.pon(kExcedente, m, x);
        h.pon(kPorcentaje, m, p);
        // The divisor takes off the percent (100) and the rate's scale (10000). An excess of
        // 5,000.00 at 10.88 % is 50000000 × 108800 / 1000000 = 5440000, or 544.00. The rate used
        // is p itself, not the cell, which keeps only two decimals.
        h.pon(kImpExcedente, m, multiplica(x, p, 100 * 10000));
        h.pon(kCuotaFija, m, c);
        h.pon(kCausado, m, h.v(kImpExcedente, m) + h.v(kCuotaFija, m));
    }
}

void pagoFisica(Hoja &h) {
    for (int m = 1; m <= h.ultimoMes; ++m) {
        // No tax worked out (no tariff): nothing to pay or to carry either.
        if (!h.hay(kCausado, m)) {
            for (int fila : {int(kAPagarMes), int(kDespuesAcred), int(kAPagar), int(kSaldoFavor)}) h.vacia(fila, m);
            continue;
        }
        // LISR art. 106: the tax less the provisional payments of the year
        // and the ISR withheld; then the credits and the compensation.  Each
        // step shows what is left to pay; the excess is the balance in favour.
        qint64 creditos = h.v(kISRPagado, m) + h.v(kIDERetenido, m) + h.v(kISRRetenido, m);
        // Each step starts again from the full tax with all credits so far. Continuing from the
        // previous row would lose the excess, since that row stops at zero: a tax of 1,000 with
        // 1,200 paid and 100 of subsidy must end with 300 in favour.
        h.pon(kAPagarMes, m, resta(h.v(kCausado, m), creditos).aPagar);
        creditos += h.v(kSubsidio, m) + h.v(kDiesel, m);
        h.pon(kDespuesAcred, m, resta(h.v(kCausado, m), creditos).aPagar);
        creditos += h.v(kCompensacion, m);
        const Resultado r = resta(h.v(kCausado, m), creditos);
        h.pon(kAPagar, m, r.aPagar);
        h.pon(kSaldoFavor, m, r.saldoAFavor);
    }
}

// Expects the base row to be filled already. pagoFisica goes last because it reads the tax and the
// four running totals; the diesel and compensation rows are read as they stand in the sheet.
void calculaFisica(Hoja &h, const Figuras &f, const std::vector<Tarifa> &tablas, int ejercicio,
                   QStringList *sinTarifa) {
    impuestoPorTarifa(h, tablas, ejercicio, sinTarifa);
    totalCorrido(h, kISRPagado, f.isrPagado, true);
    totalCorrido(h, kIDERetenido, f.ideRetenido);
    totalCorrido(h, kISRRetenido, f.isrRetenido);
    totalCorrido(h, kSubsidio, f.subsidio);
    pagoFisica(h);
}

// Takes no Figuras and so does not rewrite the running totals, which lets edited credit cells
// survive. The order matters: base, then tax, then payment.
void recalculaFisica(Hoja &h, const std::vector<Tarifa> &tablas, int ejercicio, QStringList *sinTarifa) {
    baseDesdeCeldas(h);
    impuestoPorTarifa(h, tablas, ejercicio, sinTarifa);
    pagoFisica(h);
}

// Row 31 is the excess over the lower limit in the individuals' layout, so one sheet cannot hold
// both computations.
void calculaRepsico(Hoja &h) {
    for (int m = 1; m <= h.ultimoMes; ++m) {
        const qint64 base = h.v(kBase, m);
        h.pon(kISRRepsico, m, base >= 0 ? multiplica(base, 3, 100) : 0);
    }
}

void ingresosMoral(Hoja &h, const Mensual &facturado, const Mensual &rendimientos, const Mensual &otros) {
    for (int m = 1; m <= h.ultimoMes; ++m) {
        const size_t i = size_t(m);
        h.pon(kMFacturados, m, facturado.v[i]);
        h.ponSiNoCero(kMRendimientos, m, rendimientos.v[i]);
        h.ponSiNoCero(kMOtros, m, otros.v[i]);
        // A negative amount in the other-income row stays visible but does not lower the month:
        // 1,000 invoiced, 50 of yields and -20 of others give 1,050.
        h.pon(kMIngresosMes, m, h.v(kMFacturados, m) + h.v(kMRendimientos, m) + std::max<qint64>(0, h.v(kMOtros, m)));
    }
    h.acumula(kMIngresosMes, kMIngresosAcum);
}

namespace {
// The rate of a base that is not negative: a loss gives no tax, and neither
// does a year without a rate stored (read as -1 %).
qint64 impuestoDeTasaIsr(qint64 base, qint64 porcentajeISR) {
    // Both factors are floored at zero, so two negatives cannot multiply into a positive tax. A
    // base of 1,000.00 at 30 % (300000) gives 300.00.
    return multiplica(std::max<qint64>(0, base), std::max<qint64>(0, porcentajeISR), 100 * 10000);
}
}  // namespace

void calculaMoral(Hoja &h, const Coeficientes &c, qint64 porcentajeISR) {
    for (int m = 1; m <= h.ultimoMes; ++m) {
        // Written exactly because pon would round a coefficient of 0.1234 (1234) to 0.12 (1200).
        h.ponExacto(kMCoeficiente, m, c.coeficiente(m));
        h.pon(kMUtilidad, m, multiplica(h.v(kMIngresosAcum, m), c.coeficiente(m), 10000));
        h.pon(kMUtilidadBase, m, h.v(kMUtilidad, m) + h.v(kMInventario, m));
        qint64 base = h.v(kMUtilidadBase, m);
        // Subtracts every row from kMAnticipos to kMPrimerEmpleo, so a row number added between
        // them becomes a deduction; the credits loop below depends on its range in the same way.
        // The resulting base is shown even when negative, while its tax is zero.
        for (int f = kMAnticipos; f <= kMPrimerEmpleo; ++f) base -= h.v(f, m);
        h.pon(kMBasePago, m, base);
        h.ponExacto(kMTasa, m, porcentajeISR);
        h.pon(kMDeterminado, m, impuestoDeTasaIsr(base, porcentajeISR));
        qint64 creditos = 0;
        for (int f = kMPagosAnt; f <= kMCompensacion; ++f) creditos += h.v(f, m);
        const Resultado r = resta(h.v(kMDeterminado, m), creditos);
        h.pon(kMNeto, m, r.aPagar);
        h.pon(kMSaldoFavor, m, r.saldoAFavor);
    }
}

// The three kinds of income share one row here, each rounded before adding, and negative other
// income counts as zero. Returns are then subtracted, so a month's income can be negative and
// lower the accumulated row.
void ingresosMoralEdoCta(Hoja &h, const Mensual &facturado, const Mensual &rendimientos, const Mensual &otros,
                         const Mensual &devoluciones) {
    for (int m = 1; m <= h.ultimoMes; ++m) {
        const size_t i = size_t(m);
        h.pon(kEFacturados, m,
              aCentavos(facturado.v[i]) + aCentavos(rendimientos.v[i]) + std::max<qint64>(0, aCentavos(otros.v[i])));
        h.ponSiNoCero(kEDevoluciones, m, devoluciones.v[i]);
        h.pon(kEIngresosMes, m, h.v(kEFacturados, m) - h.v(kEDevoluciones, m));
    }
    h.acumula(kEIngresosMes, kEIngresosAcum);
}

void calculaMoralEdoCta(Hoja &h, const Coeficientes &c, qint64 porcentajeISR) {
    for (int m = 1; m <= h.ultimoMes; ++m) {
        h.ponExacto(kECoeficiente, m, c.coeficiente(m));
        h.pon(kEUtilidad, m, multiplica(h.v(kEIngresosAcum, m), c.coeficiente(m), 10000));
        h.pon(kEUtilidadFiscal, m, h.v(kEUtilidad, m) - h.v(kEPerdidas, m));
        h.pon(kECausado, m, impuestoDeTasaIsr(h.v(kEUtilidadFiscal, m), porcentajeISR));
        qint64 creditos = 0;
        for (int f = kEPagosAnt; f <= kECompensacion; ++f) creditos += h.v(f, m);
        const Resultado r = resta(h.v(kECausado, m), creditos);
        h.pon(kENeto, m, r.aPagar);
        h.pon(kESaldoFavor, m, r.saldoAFavor);
    }
}

// Four decimals are always printed, so stripping zeros stops at the point and cannot eat into the
// whole part: 300000 goes from 30.0000 to 30. and then 30%, and 285000 ends as 28.5%.
QString textoTasa(qint64 porcentajeISR) {
    QString t = QString::number(double(porcentajeISR) / 10000.0, 'f', 4);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    return t + u'%';
}

}  // namespace qv::taxes::isr
