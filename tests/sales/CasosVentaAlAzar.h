#pragma once

// Sales documents drawn at random with figures as offices have them, for the
// property tests of the sales arithmetic: a published rate of four decimals
// between 10 and 25 (or pesos), one to thirty lines, quantities of three
// decimals, prices of four, IVA at 16, 8, 0 or exempt, IEPS, IVA and ISR
// withheld, discounts written as negative lines.  A case prints as a row of
// a table of cases, so that one that once failed stays in the suite.
#include "documents/AsientoVenta.h"
#include "documents/TotalesFactura.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace qv::test::ventas {

using qv::Currency;
using namespace qv::documents;

inline Currency c(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}
inline QString texto(Currency v, int decimales) {
    return v.toString(decimales);
}

struct Caso {
    Currency tipoCambio;  // zero: pesos
    struct Linea {
        Currency cantidad, precio, descuento;
        int porcIVA = 16;  // -1 exempt
        Currency porcIEPS, porcRetIVA, porcRetISR;
    };
    std::vector<Linea> lineas;
    Currency aplicado;
};

// The case as a row of a table of cases (AsientoVentaPropiedadesTest's
// kCasosFijos).
inline std::string fila(const Caso &k) {
    QStringList lineas;
    for (const Caso::Linea &l : k.lineas)
        lineas << QStringLiteral("{\"%1\", \"%2\", \"%3\", %4, \"%5\", \"%6\", \"%7\"}")
                      .arg(texto(l.cantidad, 3), texto(l.precio, 4), texto(l.descuento, 2))
                      .arg(l.porcIVA)
                      .arg(texto(l.porcIEPS, 4), texto(l.porcRetIVA, 4), texto(l.porcRetISR, 4));
    return QStringLiteral("{\"%1\", {%2}, \"%3\"},")
        .arg(texto(k.tipoCambio, 4), lineas.join(QStringLiteral(", ")), texto(k.aplicado, 2))
        .toStdString();
}

// A random case: a line in twelve a discount of the line before it.
inline Caso casoAlAzar(std::mt19937_64 &rng) {
    const auto entre = [&](std::int64_t a, std::int64_t b) {
        return std::uniform_int_distribution<std::int64_t>(a, b)(rng);
    };
    const auto una = [&](int enCien) { return entre(1, 100) <= enCien; };
    Caso k;
    k.tipoCambio = una(85) ? Currency::fromRaw(entre(100000, 250000)) : Currency();
    const int n = int(entre(1, 30));
    const int ivas[] = {16, 8, 0, -1};
    const char *ieps[] = {"0.08", "0.265", "0.30", "0.53", "0.07"};
    for (int i = 0; i < n; ++i) {
        Caso::Linea l;
        if (i > 0 && k.lineas.back().precio > Currency() && una(8)) {
            // A discount on the line before: 1 % to 60 % of its subtotal.
            l = k.lineas.back();
            const Currency sub = TotalesFactura::multiplica(l.cantidad, l.precio, 2) - l.descuento;
            l.cantidad = Currency(1);
            l.precio = -Currency::fromRaw(std::max<std::int64_t>(1, sub.raw() * entre(1, 60) / 100));
            l.descuento = Currency();
            k.lineas.push_back(l);
            continue;
        }
        l.cantidad = Currency::fromRaw(entre(1, una(50) ? 9999 : 9999999) * 10);
        l.precio = Currency::fromRaw(entre(1, una(30) ? 99999 : 99999999));
        l.porcIVA = ivas[entre(0, 3)];
        if (una(20)) l.porcIEPS = c(ieps[entre(0, 4)]);
        if (una(15)) l.porcRetIVA = una(50) ? c("10.6667") : c("4");
        if (una(15)) l.porcRetISR = una(50) ? c("10") : c("1.25");
        const Currency importe = TotalesFactura::multiplica(l.cantidad, l.precio, 2);
        if (una(20)) l.descuento = Currency::fromRaw(importe.raw() * entre(0, 30) / 100).rounded(2);
        k.lineas.push_back(l);
    }
    return k;
}

// The case as a sales document: each line's amounts as TotalesFactura
// works them at cents, the document's totals, and the fluctuation its header
// would store.
struct Documento {
    DocumentoVenta venta;
    std::vector<ImportesLinea> importes;
    TotalesComprobante totales;
};

inline Documento documento(const Caso &k) {
    Documento r;
    DocumentoVenta &d = r.venta;
    d.tipoMoneda = k.tipoCambio.isZero() ? QStringLiteral("Pesos") : QStringLiteral("Dólares");
    d.tipoCambio = k.tipoCambio;
    TotalesFactura suma(2);
    for (const Caso::Linea &x : k.lineas) {
        LineaFactura f;
        f.cantidad = x.cantidad;
        f.valorUnitario = x.precio;
        f.descuento = x.descuento;
        f.porcIVA = Currency(std::max(x.porcIVA, 0));
        f.exenta = x.porcIVA < 0;
        f.porcIEPS = x.porcIEPS;
        f.porcRetIVA = x.porcRetIVA;
        f.porcRetISR = x.porcRetISR;
        const ImportesLinea i = TotalesFactura::calculaLinea(f, 2);
        r.importes.push_back(i);
        suma.agrega(i);
        LineaDocumento l;
        l.cantidad = x.cantidad;
        l.importe = i.importe;
        l.descuento = i.descuento;
        l.base = i.subtotal;
        l.iva = i.iva;
        l.ieps = i.ieps;
        l.retIVA = i.retIVA;
        l.retISR = i.retISR;
        l.total = i.total;
        l.porcIVA = f.porcIVA;
        l.porcIEPS = f.porcIEPS;
        l.exenta = f.exenta;
        l.idCuentaVentas = 500;
        l.idCuentaIVA = 600;
        d.lineas.push_back(l);
    }
    r.totales = suma.calcula();
    d.totalPagar = r.totales.TotalComprobante;
    d.fluctuacion = fluctuacionVenta(d);
    return r;
}

// A number from the environment (a seed, a count of rounds), or `omision`.
inline std::uint64_t numeroDeEntorno(const char *nombre, std::uint64_t omision) {
    const QByteArray v = qgetenv(nombre);
    bool ok = false;
    const std::uint64_t n = v.toULongLong(&ok);
    return ok ? n : omision;
}

}  // namespace qv::test::ventas
