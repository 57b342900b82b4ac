/*
 * Works the amounts of quotation lines and their totals, and decides which withholdings a line
 * must carry. A captured line goes through calculaPartida, which splits out or adds the IEPS and
 * leaves IVA and withholdings to TotalesFactura; the resulting lines are then added up by
 * totalesCotizacion. Converting a line to pesos works on finished amounts, while spreading a
 * discount sends each affected line through calculaPartida again. The withholding rules serve
 * twice: to give the rates, and to check lines that already have amounts. The functions share no
 * mutable state beyond the lines passed to them.
 */
#include "documents/CalculoCotizacion.h"

#include <algorithm>

namespace qv::documents {

namespace {

const Currency CeroCalculoCot;

Currency centavosCot(Currency a, Currency b, int divisor = 1) {
    return TotalesFactura::multiplica(a, b, 2, divisor);
}

Currency noNegativoCot(Currency v) {
    return v < CeroCalculoCot ? CeroCalculoCot : v;
}

// Two thirds of the 16 % IVA as a rate is shown; the amount is worked as
// two thirds of the line's own IVA.
const Currency DosTerciosIVACot = Currency::fromRaw(106667);

// Lets texts be compared without regard to case or outer spaces; the literals they are compared
// with must be in capitals, accents included.
QString normalCot(const QString &s) {
    return s.trimmed().toUpper();
}

}  // namespace

RetencionesPartida retencionesCotizacion(const QString &nomFijoCuenta, const QString &tipoPersonaEmpresa,
                                         const QString &tipoPersonaCliente, const QString &tipoMoneda,
                                         const QString &regimenEmpresa) {
    RetencionesPartida r;
    if (normalCot(tipoMoneda) != QStringLiteral("PESOS")) return r;
    // The account and the regime are only trimmed, so their names must match letter for letter,
    // while the person types ignore case.
    const QString f = nomFijoCuenta.trimmed(), empresa = normalCot(tipoPersonaEmpresa),
                  cliente = normalCot(tipoPersonaCliente), regimen = regimenEmpresa.trimmed();
    const QString moral = QStringLiteral("MORAL"), fisica = QStringLiteral("FÍSICA");
    const bool resico = regimen == QStringLiteral("Régimen Simplificado de Confianza");
    const bool incorporacion = regimen == QStringLiteral("Incorporación Fiscal");
    // Overwrites all the fields, so rules do not add up: the last one that matches decides. An
    // individual in the simplified regime quoting "Comisionista" to a company first gets an ISR of
    // 1.25, then ends with the two-thirds IVA and no ISR.
    const auto retiene = [&r](Currency iva, Currency isr, bool dosTercios = false) {
        r.tiene = true;
        r.porcIVA = iva;
        r.porcISR = isr;
        r.dosTercios = dosTercios;
    };
    const Currency isrFisica = resico ? Currency::fromString(QStringLiteral("1.25")) : Currency(10);
    if (empresa == moral && cliente == fisica && f == QStringLiteral("Comisiones RetIVA")) retiene(Currency(10), {});
    const bool fisicaAMoral = empresa == fisica && cliente == moral;
    if (fisicaAMoral) {
        // The default for this regime, whatever the account; it has to come before the account
        // rules so that they can replace it.
        if (resico) retiene({}, isrFisica);
        if (f == QStringLiteral("Arrendamiento de local") || f == QStringLiteral("Honorarios externos personas físicas"))
            retiene(DosTerciosIVACot, incorporacion ? Currency() : isrFisica, true);
        else if (f == QStringLiteral("Comisionista"))
            retiene(DosTerciosIVACot, {}, true);
        else if (f == QStringLiteral("Gastos médicos"))
            retiene({}, isrFisica);
        else if (f == QStringLiteral("Arrendamiento casa habitación"))
            retiene({}, isrFisica);
    }
    // Depends on the customer alone, so it applies to either type of issuer and replaces what was
    // set above: freight from an individual in the simplified regime ends with an IVA of 4 and no
    // ISR.
    if (cliente == moral) {
        if (f == QStringLiteral("Fletes y acarreos") || f == QStringLiteral("Flete") ||
            f == QStringLiteral("Transportes de Fletes"))
            retiene(Currency(4), {});
        else if (esChatarra(f))
            retiene(Currency(16), {});
    }
    return r;
}

bool esChatarra(const QString &nomFijoCuenta) {
    return normalCot(nomFijoCuenta) == QStringLiteral("CHATARRA");
}

QString observacionesConLeyendaChatarra(const QString &observaciones) {
    const QString leyenda =
        QStringLiteral("Impuesto Retenido de Conformidad con la Ley del Impuesto al Valor Agregado");
    // Calling this again on its own result changes nothing, since the legend contains the words
    // searched for. The search is case sensitive.
    if (observaciones.isEmpty()) return leyenda;
    if (observaciones.contains(QStringLiteral("Impuesto Retenido"))) return observaciones;
    return observaciones + QStringLiteral(". ") + leyenda;
}

QStringList revisaRetencionesLinea(const LineaCotizacion &l, const QString &tipoPersonaEmpresa,
                                   const QString &tipoPersonaCliente, const QString &tipoMoneda,
                                   const QString &regimenEmpresa) {
    // Only the presence of a withholding is checked here, not its amount.
    const bool retieneIVA = l.retIVA > CeroCalculoCot, retieneISR = l.retISR > CeroCalculoCot;
    if (normalCot(tipoMoneda) != QStringLiteral("PESOS")) {
        if (retieneIVA || retieneISR)
            return {QStringLiteral("No debe haber retenciones cuando la factura no es de moneda nacional.")};
        return {};
    }
    const RetencionesPartida debidas =
        retencionesCotizacion(l.nomFijoCuenta, tipoPersonaEmpresa, tipoPersonaCliente, tipoMoneda, regimenEmpresa);
    const bool debeIVA = debidas.tiene && debidas.porcIVA > CeroCalculoCot;
    const bool debeISR = debidas.tiene && debidas.porcISR > CeroCalculoCot;
    QStringList m;
    // When both taxes are due, one message covers either or both missing, so the single checks
    // below are not reached.
    if (debeIVA && debeISR) {
        if (!retieneIVA || !retieneISR)
            m << QStringLiteral("Este tipo de gasto debe tener retenciones de iva e isr, verifique.");
        return m;
    }
    // At most one tax is due from here on. Two messages can still come out: a line that owes IVA
    // but withholds only ISR is told both that the IVA is missing and that the ISR should not be
    // there.
    if (debeIVA && !retieneIVA) m << QStringLiteral("Este tipo de gasto debe tener retenciones de iva, verifique.");
    if (debeISR && !retieneISR) m << QStringLiteral("Este tipo de gasto debe tener retenciones de isr, verifique.");
    if (!debeIVA && retieneIVA) m << QStringLiteral("Este tipo de gasto NO debe tener retenciones de iva, verifique.");
    if (!debeISR && retieneISR) m << QStringLiteral("Este tipo de gasto NO debe tener retenciones de isr, verifique.");
    return m;
}

// Gives the name of the IEPS rate to look up and the warning for a month without it; nullopt means
// the account is not one of the three fuels. The whole name must match, ignoring case and outer
// spaces.
std::optional<CombustibleIEPS> combustibleIEPS(const QString &nomFijoCuenta) {
    static const struct {
        const char *cuenta, *tasa, *aviso;
    } combustibles[] = {
        {"GASOLINA MAGNA", "IEPS Magna", "No está capturado el factor de IEPS de la gasolina Magna para este mes"},
        {"GASOLINA PREMIUM", "IEPS Premium",
         "No está capturado el factor de IEPS de la gasolina Premium para este mes"},
        {"DIESEL", "IEPS Diesel", "No está capturado el factor de IEPS del Diesel para este mes"}};
    const QString n = nomFijoCuenta.trimmed().toUpper();
    for (const auto &c : combustibles)
        if (n == QString::fromLatin1(c.cuenta))
            return CombustibleIEPS{QString::fromLatin1(c.tasa), QString::fromUtf8(c.aviso)};
    return std::nullopt;
}

LineaCotizacion calculaPartida(const PartidaCapturada &p) {
    LineaCotizacion l;
    l.cantidad = p.cantidad;
    l.precio = p.precio;
    // Both must be missing for the typed amount to be used: 500 typed alone becomes 1 x 500, but a
    // quantity of 3 with no price keeps its 3 and its zero price. The test reads p, not l, so that
    // it gives the same answer again at the end.
    if (p.precio <= CeroCalculoCot && p.cantidad <= CeroCalculoCot) {
        l.cantidad = Currency(1);
        l.precio = p.importeTecleado;
    }
    l.porcIVA = p.exenta ? CeroCalculoCot : p.porcIVA;
    l.exenta = p.exenta;
    l.porcIEPS = p.porcIEPS;
    l.modoIEPS = p.modoIEPS;
    l.retenciones = p.retenciones;
    // A zero or negative IEPS goes to the other branch whatever the mode, so the price is not
    // split without a tax to take out.
    if (p.porcIEPS > CeroCalculoCot && p.modoIEPS != ModoIEPS::Tasa) {
        // The IEPS is inside the price typed: it is taken out of the price,
        // and what the price with tax adds over the subtotal is the IEPS.
        // A discount is not taken off such a line.
        l.precioConIEPS = l.precio;
        const Currency importeConIEPS = centavosCot(l.precio, l.cantidad);
        // With the tax as a factor, a price of 108 at 0.08 for 2 units gives 216 with tax, a price
        // of 100, a subtotal of 200 and an IEPS of 16. In the other mode porcIEPS is an amount per
        // unit: 25 less 5 for 10 units gives 250, 200 and 50. If that amount exceeds the price,
        // the price stops at zero.
        l.precio = p.modoIEPS == ModoIEPS::PrecioConImpuesto ? l.precio / (Currency(1) + p.porcIEPS)
                                                             : noNegativoCot(l.precio - p.porcIEPS);
        l.subtotal = centavosCot(l.precio, l.cantidad);
        l.importe = l.subtotal;
        // Taken as a difference, not as a product, so subtotal and IEPS add up exactly to what the
        // customer was quoted.
        l.ieps = importeConIEPS - l.subtotal;
        // The IVA and the withholdings as any line works them, over the
        // subtotal and IEPS split out of the price.
        LineaFactura f;
        f.porcIVA = l.porcIVA;
        f.exenta = l.exenta;
        if (l.retenciones.tiene) {
            f.porcRetIVA = l.retenciones.porcIVA;
            f.porcRetISR = l.retenciones.porcISR;
            f.retIVADosTercios = l.retenciones.dosTercios;
        }
        // The importe, subtotal and IEPS are set before the call because completaLinea works the
        // remaining taxes over them.
        ImportesLinea i;
        i.importe = l.importe;
        i.subtotal = l.subtotal;
        i.ieps = l.ieps;
        TotalesFactura::completaLinea(i, f, 2);
        l.iva = i.iva;
        l.retIVA = i.retIVA;
        l.retISR = i.retISR;
    } else {
        LineaFactura f;
        f.cantidad = l.cantidad;
        f.valorUnitario = l.precio;
        f.descuento = p.descuento;
        f.porcIVA = l.porcIVA;
        f.exenta = l.exenta;
        // A negative IEPS rate counts as none.
        f.porcIEPS = p.porcIEPS > CeroCalculoCot ? p.porcIEPS : CeroCalculoCot;
        if (l.retenciones.tiene) {
            f.porcRetIVA = l.retenciones.porcIVA;
            f.porcRetISR = l.retenciones.porcISR;
            f.retIVADosTercios = l.retenciones.dosTercios;
        }
        const ImportesLinea i = TotalesFactura::calculaLinea(f, 2);
        l.importe = i.importe;
        l.descuento = i.descuento;
        l.subtotal = noNegativoCot(i.subtotal);
        l.ieps = i.ieps;
        l.iva = i.iva;
        l.retIVA = i.retIVA;
        l.retISR = i.retISR;
    }
    // An amount typed without quantity or price is one unit at the amount
    // left after its discount.
    if (p.precio <= CeroCalculoCot && p.cantidad <= CeroCalculoCot) l.precio = l.subtotal;
    // Uses the amounts already rounded on the line, so the printed figures add up; withholdings
    // larger than the rest give zero, not a negative total.
    l.total = noNegativoCot(l.subtotal + l.iva + l.ieps - l.retIVA - l.retISR);
    return l;
}

TotalesCotizacion totalesCotizacion(const std::vector<LineaCotizacion> &lineas, const QString &tipoMoneda,
                                    const QString &simbolo) {
    // Adds the lines' finished amounts at two decimals; nothing is worked again from price and
    // quantity, so the totals agree with the lines shown.
    TotalesFactura tf(2);
    for (const LineaCotizacion &l : lineas) {
        ImportesLinea i;
        i.importe = l.importe;
        i.descuento = l.descuento;
        i.subtotal = l.subtotal;
        i.ieps = l.ieps;
        i.iva = l.iva;
        i.retIVA = l.retIVA;
        i.retISR = l.retISR;
        i.total = l.total;
        tf.agrega(i);
    }
    const TotalesComprobante c = tf.calcula();
    TotalesCotizacion t;
    t.importe = c.SubTotalComprobante;
    t.descuento = c.DescuentoComprobante;
    t.subtotal = c.SubtotalNetoComprobante;
    t.ieps = c.IEPSComprobante;
    t.iva = c.IVAComprobante;
    t.retIVA = c.RetIVAComprobante;
    t.retISR = c.RetISRComprobante;
    t.total = c.TotalComprobante;
    // Written out from the total just computed, so words and figures cannot differ.
    t.totalLetra = TotalesFactura::TotalEnLetra(t.total, tipoMoneda, simbolo);
    return t;
}

LineaCotizacion lineaEnPesos(const LineaCotizacion &l, Currency tipoCambio) {
    // Starts from a copy, so quantity, rates and identifiers stay as they were and only the money
    // fields change.
    LineaCotizacion r = l;
    r.precio = centavosCot(l.precio, tipoCambio);
    r.precioConIEPS = centavosCot(l.precioConIEPS, tipoCambio);
    r.importe = centavosCot(l.importe, tipoCambio);
    r.descuento = centavosCot(l.descuento, tipoCambio);
    // Subtotal and total are derived from converted amounts, not converted themselves, so the line
    // still adds up in pesos. At 17.35, an importe of 10.01 gives 173.67 and a discount of 3.33
    // gives 57.78, leaving 115.89; converting the 6.68 directly would give 115.90.
    r.subtotal = noNegativoCot(r.importe - r.descuento);
    r.ieps = centavosCot(l.ieps, tipoCambio);
    r.iva = centavosCot(l.iva, tipoCambio);
    r.retIVA = centavosCot(l.retIVA, tipoCambio);
    r.retISR = centavosCot(l.retISR, tipoCambio);
    r.total = noNegativoCot(r.subtotal + r.iva + r.ieps - r.retIVA - r.retISR);
    return r;
}

// Spreads one discount over the lines in proportion to their importe, replacing the discount each
// had. Lines with the IEPS inside the price take no part. On false the lines are untouched.
bool repartirDescuento(std::vector<LineaCotizacion> &lineas, Currency descuento) {
    Currency base;
    for (const LineaCotizacion &l : lineas)
        if (l.modoIEPS == ModoIEPS::Tasa || l.porcIEPS <= CeroCalculoCot) base += l.importe;
    if (descuento < CeroCalculoCot || descuento > base) return false;
    // With nothing to discount only a zero discount is accepted, and returning here also avoids a
    // division by a zero base.
    if (base <= CeroCalculoCot) return descuento == CeroCalculoCot;
    Currency repartido;
    int ultima = -1;
    for (int i = 0; i < int(lineas.size()); ++i)
        if (lineas[size_t(i)].modoIEPS == ModoIEPS::Tasa || lineas[size_t(i)].porcIEPS <= CeroCalculoCot) ultima = i;
    // Lines after ultima take no share, so the loop can end there; if no line qualified, the base
    // was zero and the function has already returned.
    for (int i = 0; i <= ultima; ++i) {
        LineaCotizacion &l = lineas[size_t(i)];
        if (l.modoIEPS != ModoIEPS::Tasa && l.porcIEPS > CeroCalculoCot) continue;
        // The last line takes the remainder so the parts add up to the discount: 10 over three
        // lines of 100 gives 3.33, 3.33 and 3.34.
        const Currency parte = i == ultima ? descuento - repartido : l.importe.share(descuento, base).rounded(2);
        repartido += parte;
        PartidaCapturada p;
        p.cantidad = l.cantidad;
        p.precio = l.precio;
        p.descuento = parte;
        p.porcIVA = l.porcIVA;
        p.exenta = l.exenta;
        p.porcIEPS = l.porcIEPS;
        p.modoIEPS = l.modoIEPS;
        p.retenciones = l.retenciones;
        LineaCotizacion n = calculaPartida(p);
        // calculaPartida returns amounts and rates only, so the product, account and text fields
        // are carried over by hand. A field added to LineaCotizacion that it does not fill must be
        // copied here too, or it is lost when a discount is spread.
        n.codigo = l.codigo;
        n.redaccion = l.redaccion;
        n.unidad = l.unidad;
        n.idProducto = l.idProducto;
        n.idCuentaPartida = l.idCuentaPartida;
        n.nomFijoCuenta = l.nomFijoCuenta;
        n.idCuentaIVA = l.idCuentaIVA;
        n.redaccionEncontrada = l.redaccionEncontrada;
        l = n;
    }
    return true;
}

}  // namespace qv::documents
