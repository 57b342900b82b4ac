/*
 * Turns typed texts, dates and amounts into plain result structs for the notes, with no window, no
 * stored state and no required order of calls. Typing errors come back as text in mensaje, not as
 * exceptions. Amounts are worked out on whole raw values, so cents don't drift through floating
 * point.
 */
#include "sales/notas/CalculoNota.h"

#include <algorithm>

namespace qv::sales {

ModoNota ModoNota::de(const QString &tipoNota, const QString &tipoPersona) {
    ModoNota m;
    const QString nota = tipoNota.trimmed().toUpper();
    m.credito = nota == QStringLiteral("CRÉDITO") || nota == QLatin1String("CREDITO");
    // Whatever is not PROVEEDOR, an empty text included, counts as a customer.
    m.cliente = tipoPersona.trimmed().toUpper() != QLatin1String("PROVEEDOR");
    if (m.credito)
        m.cuentaIVA = m.cliente ? QStringLiteral("IVA RECUPERADO") : QStringLiteral("IVA POR RECUPERAR");
    else
        m.cuentaIVA = m.cliente ? QStringLiteral("IVA POR COBRAR") : QStringLiteral("IVA POR RECUPERAR");
    m.filtro = QStringLiteral("filtronota") + (m.credito ? QStringLiteral("cred") : QStringLiteral("cargo")) +
               (m.cliente ? QStringLiteral("cte") : QStringLiteral("prov"));
    m.tipoPoliza = m.cliente ? QStringLiteral("Dev. S/Ventas") : QStringLiteral("Dev. S/Compras");
    m.columnaAplicado = m.credito ? QStringLiteral("Crédito") : QStringLiteral("Cargo");
    // The + binds before the ?:, so the typed kind is appended for charge notes only.
    m.titulo = m.credito ? QStringLiteral("NOTAS DE CRÉDITO") : QStringLiteral("NOTAS DE ") + nota;
    m.persona = m.cliente ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
    m.botonAlta = m.cliente ? QStringLiteral("Alta de Clientes") : QStringLiteral("Alta de Proveedores");
    return m;
}

NumeroNota NumeroNota::de(const QString &texto) {
    NumeroNota n;
    const QString t = texto.trimmed();
    if (t.isEmpty()) return n;
    // "A-105" gives series "A-" and 105; without a digit the whole text becomes the series and the
    // number stays 0.
    qsizetype i = 0;
    while (i < t.size() && !t.at(i).isDigit()) ++i;
    n.serie = t.left(i);
    bool ok = false;
    const int numero = t.mid(i).toInt(&ok);
    n.numero = ok ? numero : 0;
    if (n.numero < 1)
        n.mensaje = QStringLiteral("No se localizó en número de la nota. Nota (") + texto + QStringLiteral("). ");
    return n;
}

DiaNota DiaNota::de(int ejercicio, int mes, int dia) {
    DiaNota d;
    const QDate primero(ejercicio, mes, 1);
    if (primero.isValid() && dia > primero.daysInMonth()) {
        d.mensaje = QStringLiteral("Capture un número válido de día");
        return d;
    }
    d.fecha = QDate(ejercicio, mes, dia);
    return d;
}

namespace {

// a / b rounded half away from zero (b > 0).
qint64 divideRedondeando(__int128 a, __int128 b) {
    // Adding b to the doubled magnitude supplies the half before truncation: 5 / 2 gives 12 / 4 =
    // 3, and -5 / 2 gives -3.
    const __int128 q = (a < 0 ? -a : a) * 2 + b;
    const __int128 r = q / (2 * b);
    return qint64(a < 0 ? -r : r);
}

}  // namespace

// For 100.00 at 16, 10^12 / 116,000,000 rounds to 8621 cents. The 128-bit product keeps large
// totals from overflowing.
ImportesNota ImportesNota::deTotal(Currency total, Currency tasa) {
    // In ten-thousandths: 100 % is 1,000,000; the subtotal in cents.
    const qint64 centavos = divideRedondeando(__int128(total.raw()) * 1000000, (__int128(1000000) + tasa.raw()) * 100);
    ImportesNota r;
    r.subtotal = Currency::fromRaw(std::max<qint64>(0, centavos) * 100);
    r.total = total;
    // Taken by subtraction, so subtotal and IVA add up exactly to the total.
    r.iva = total - r.subtotal;
    return r;
}

ImportesNota ImportesNota::deSubtotal(Currency subtotal, Currency iva) {
    ImportesNota r;
    r.subtotal = subtotal;
    r.iva = iva;
    r.total = std::max(Currency(), (subtotal + iva).rounded(2));
    return r;
}

QString nomFijoIVA(Currency tasa) {
    // Integer division drops decimals: 8.5 gives "8".
    return QString::number(tasa.raw() / 10000);
}

Currency aplicadoPropuesto(Currency saldoPorAplicar, Currency enRenglon, Currency saldoFactura, bool cliente) {
    // With 200 left, 300 in the row and an invoice balance of 450, 500 is available and 450 is
    // proposed.
    const Currency disponible = saldoPorAplicar + enRenglon;
    if (cliente && disponible <= Currency()) return Currency();
    return std::min(disponible, saldoFactura);
}

}  // namespace qv::sales
