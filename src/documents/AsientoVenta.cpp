#include "documents/AsientoVenta.h"

#include "data/MovimientosContables.h"
#include "data/Tfunc.h"
#include "platform/money/Proporcion.h"
#include "platform/money/Rate.h"
#include "platform/money/Reparto.h"

#include <algorithm>
#include <vector>

namespace qv::documents {

bool AsientoVenta::cuadra() const {
    return descuadreAsientoVenta({}, *this).isEmpty();
}

namespace {

// One line's amounts as the ledger takes them, in pesos.
struct ImportesAsiento {
    int linea = -1;
    Currency subtotal, iva, ieps, retIVA, retISR, impLocal;
};

using Pieza = Currency ImportesAsiento::*;
constexpr Pieza kImpuestos[] = {&ImportesAsiento::iva, &ImportesAsiento::ieps, &ImportesAsiento::retIVA,
                                &ImportesAsiento::retISR, &ImportesAsiento::impLocal};

// What a line's movements add to the entry's credits less its line cargos:
// the pieces it posts (a subtotal that is not zero, each tax above zero).
Currency netoPosteado(const ImportesAsiento &x) {
    const auto si = [](Currency v) { return v > Currency() ? v : Currency(); };
    return x.subtotal + si(x.iva) + si(x.ieps) - si(x.retIVA) - si(x.retISR) - si(x.impLocal);
}

// The pieces of the entry's lines, in pesos.  The document's own pieces
// (its net subtotal, IVA, IEPS, withholdings and local tax, as TotalesFactura
// adds them up from the lines and its CFDI states them) are each converted
// once (enPesos, rounded once to cents), and each is split over the lines
// (reparte) in proportion to the lines' own amounts: every piece is whole
// cents, the lines' pieces add up to the document's, and each tax in pesos
// is the document's tax at the rate.  With negative lines a positive line
// takes the negative lines that follow it (those that lead go to the first
// one): their subtotals come off its own, and each of its taxes shrinks in
// the proportion its subtotal keeps.
std::vector<ImportesAsiento> piezasAsiento(const DocumentoVenta &d) {
    const auto aPesos = [&](Currency v) { return d.enPesos() ? v : enPesos(v, d.tipoCambio); };
    bool hayNegativos = false;
    for (const LineaDocumento &l : d.lineas) hayNegativos = hayNegativos || l.total < Currency();
    // The lines in the document's currency, each negative one folded into
    // its positive line; `propios` each one's own subtotal.
    std::vector<ImportesAsiento> grupos;
    std::vector<Currency> propios;
    Currency negativos;  // the negative subtotals not given to a line yet
    for (std::size_t i = 0; i < d.lineas.size(); ++i) {
        const LineaDocumento &l = d.lineas[i];
        const ImportesAsiento x{int(i), l.base, l.iva, l.ieps, l.retIVA, l.retISR, l.impLocal};
        if (!hayNegativos || l.total > Currency()) {
            grupos.push_back(x);
            propios.push_back(x.subtotal);
            // Those before the first positive line come off it.
            if (grupos.size() > 1) {
                grupos[grupos.size() - 2].subtotal += negativos;
                negativos = Currency();
            }
        } else {
            negativos += x.subtotal;
        }
    }
    if (grupos.empty()) return {};
    grupos.back().subtotal += negativos;
    if (hayNegativos) {
        for (std::size_t g = 0; g < grupos.size(); ++g) {
            const Currency propio = propios[g], neto = grupos[g].subtotal;
            for (Pieza p : kImpuestos)
                grupos[g].*p = propio > Currency() && neto > Currency() ? parteProporcional(grupos[g].*p, neto, propio)
                                                                        : Currency();
        }
    }

    const TotalesComprobante t = d.totalesLineas();
    const ImportesAsiento documento{-1,
                                    aPesos(t.SubtotalNetoComprobante),
                                    aPesos(t.IVAComprobante),
                                    aPesos(t.IEPSComprobante),
                                    aPesos(t.RetIVAComprobante),
                                    aPesos(t.RetISRComprobante),
                                    aPesos(t.ImpLocalComprobante)};
    std::vector<ImportesAsiento> piezas = grupos;
    const auto reparteEnPesos = [&](Pieza p) {
        std::vector<Currency> pesos(grupos.size());
        Currency suma;
        for (std::size_t g = 0; g < grupos.size(); ++g) {
            pesos[g] = grupos[g].*p;
            suma += pesos[g];
        }
        // Without a line to weigh it, the document's piece stays on the last one.
        if (suma.isZero()) {
            std::fill(pesos.begin(), pesos.end(), Currency());
            pesos.back() = Currency(1);
        }
        const std::vector<Currency> partes = reparte(documento.*p, pesos);
        for (std::size_t g = 0; g < grupos.size(); ++g) piezas[g].*p = partes[g];
    };
    reparteEnPesos(&ImportesAsiento::subtotal);
    for (Pieza p : kImpuestos) reparteEnPesos(p);
    return piezas;
}

class ArmadoAsiento {
public:
    ArmadoAsiento(const DocumentoVenta &d, const CuentasVenta &c) : d_(d), c_(c) {}

    AsientoVenta arma() {
        const std::vector<ImportesAsiento> lineas = piezasAsiento(d_);
        cargo(MovimientoVenta::Origen::Cliente, c_.idCuentaCliente, d_.totalPagar,
              QStringLiteral("No se guardó el movimiento de cargo al cliente. "));
        // Posted whatever the fluctuation is: an exchange rate of 1.00 or
        // less gives none and the posting refuses it.
        if (!d_.enPesos())
            cargo(MovimientoVenta::Origen::Fluctuacion, c_.idCuentaFluctuacion, fluctuacion(lineas, d_.totalPagar),
                  QStringLiteral("No se guardó el movimiento de la Fluctuacion. "));
        for (const ImportesAsiento &x : lineas) {
            if (!a_.error.isEmpty()) break;
            linea(x);
        }
        if (!a_.error.isEmpty()) a_.movimientos.clear();
        return a_;
    }

    static Currency fluctuacion(const std::vector<ImportesAsiento> &lineas, Currency total) {
        Currency pesos;
        for (const ImportesAsiento &x : lineas) pesos += netoPosteado(x);
        return fluctuacionCambiaria(pesos, total);
    }

private:
    void cargo(MovimientoVenta::Origen origen, int cuenta, Currency importe, const QString &fallo) {
        a_.movimientos.append({QStringLiteral("Cargo"), cuenta, importe, Currency(), Currency(), fallo, origen, -1});
    }

    void mueve(const char *tipo, int cuenta, Currency importe, Currency porcIVA, int linea, const QString &fallo) {
        a_.movimientos.append({QString::fromLatin1(tipo), cuenta, importe, porcIVA, d_.tipoCambio, fallo,
                               MovimientoVenta::Origen::Linea, linea});
    }

    bool falta(int cuenta, const char *texto, int linea) {
        if (cuenta >= 1) return false;
        a_.error = QString::fromUtf8(texto);
        a_.lineaError = linea;
        return true;
    }

    void linea(const ImportesAsiento &x) {
        const LineaDocumento &l = d_.lineas[std::size_t(x.linea)];
        // A line without a sale (a complementary document's IVA difference)
        // credits only its taxes.
        if (x.subtotal != Currency())
            mueve("Abono", l.idCuentaVentas, x.subtotal, l.porcIVA, x.linea,
                  QStringLiteral("No se guardó el movimiento de abono a la subcuenta de ventas. "));
        if (x.iva > Currency())
            mueve("Abono", l.idCuentaIVA, x.iva, Currency(), x.linea,
                  QStringLiteral("No se guardó el movimiento de abono al iva. "));
        if (x.ieps > Currency())
            mueve("Abono", c_.idSubCuentaIEPS, x.ieps, Currency(), x.linea,
                  QStringLiteral("Error al guardar el abono al IEPS. "));
        if (x.retIVA > Currency()) {
            if (falta(c_.idSubCuentaRetIVA, "No se encontró la cuenta de Retención del IVA. ", x.linea)) return;
            mueve("Cargo", c_.idSubCuentaRetIVA, x.retIVA, Currency(), x.linea,
                  QStringLiteral("Error al guardar el abono a la Rentención del IVA. "));
        }
        if (x.retISR > Currency()) {
            if (falta(c_.idSubCuentaRetISR, "No se encontró la cuenta de Retención del ISR. ", x.linea)) return;
            mueve("Cargo", c_.idSubCuentaRetISR, x.retISR, Currency(), x.linea,
                  QStringLiteral("Error al guardar el abono a la Rentención del ISR. "));
        }
        if (x.impLocal > Currency()) {
            if (falta(c_.idSubCuentaImpLocal, "No se encontró la cuenta del Impuesto Sobre Nominas. ", x.linea)) return;
            mueve("Cargo", c_.idSubCuentaImpLocal, x.impLocal, Currency(), x.linea,
                  QStringLiteral("Error al guardar el cargo del Impuesto Sobre Nominas. "));
        }
    }

    const DocumentoVenta &d_;
    const CuentasVenta &c_;
    AsientoVenta a_;
};

}  // namespace

AsientoVenta asientoVenta(const DocumentoVenta &d, const CuentasVenta &c) {
    return ArmadoAsiento(d, c).arma();
}

Currency fluctuacionVenta(const DocumentoVenta &d) {
    if (d.enPesos()) return {};
    return ArmadoAsiento::fluctuacion(piezasAsiento(d), d.totalPagar);
}

Currency fluctuacionVenta(const QString &tipoMoneda, Currency tipoCambio, const LineaDocumento &l) {
    DocumentoVenta d;
    d.tipoMoneda = tipoMoneda;
    d.tipoCambio = tipoCambio;
    d.totalPagar = l.total;
    d.lineas.push_back(l);
    return fluctuacionVenta(d);
}

LineaDocumento lineaAsiento(const Tfunc::FacturaDetalle &x) {
    LineaDocumento l;
    l.cantidad = x.cantidad;
    l.importe = x.importe;
    l.descuento = x.importeDescto;
    l.base = x.subtotal;
    l.iva = x.iva;
    l.ieps = x.ieps;
    l.retIVA = x.retIVA;
    l.retISR = x.retISR;
    l.impLocal = x.importeRetLoc;
    l.total = x.totalPagar;
    l.porcIVA = x.porcentajeIVA;
    l.porcRetIVA = x.porcentajeRetIVA;
    l.porcRetISR = x.porcentajeRetISR;
    l.porcIEPS = x.porcentajeIEPS;
    l.porcRetLocal = x.porcRetLoc;
    l.exenta = x.esExenta;
    l.tasaCero = x.esTasaCero;
    l.idCuentaVentas = x.idCuentaContable;
    l.idCuentaIVA = x.idCuentaIVA;
    return l;
}

DocumentoVenta documentoAsiento(const Tfunc::FacturaMaestro &f, const QString &tipoMoneda,
                                std::vector<LineaDocumento> lineas) {
    DocumentoVenta d;
    d.fecha = f.fechaFactura;
    d.tipoMoneda = tipoMoneda;
    d.tipoCambio = f.tipoCambio.toCurrency();
    d.totalPagar = f.totalPagar;
    d.fluctuacion = f.fluctuacion;
    d.lineas = std::move(lineas);
    for (const LineaDocumento &l : d.lineas)
        if (l.impLocal > Currency()) d.complementos.impuestosLocales = true;
    return d;
}

QString nombreDocumentoVenta(const QString &clase, const QString &serie, qint64 numero) {
    const QString s = serie.trimmed();
    return QStringLiteral("la ") + clase + QLatin1Char(' ') + (s.isEmpty() ? QString() : s + QLatin1Char('-')) +
           QString::number(numero);
}

QString descuadreAsientoVenta(const PolizaVenta &p, const AsientoVenta &a) {
    Currency cargos, abonos;
    for (const MovimientoVenta &m : a.movimientos) (m.tipo == QLatin1String("Cargo") ? cargos : abonos) += m.importe;
    if (cargos == abonos) return {};
    const QString nombre =
        p.nombre.isEmpty() ? nombreDocumentoVenta(QStringLiteral("factura"), {}, p.numPoliza) : p.nombre;
    return QStringLiteral("La póliza de ") + nombre + QStringLiteral(" no cuadra: cargos ") + cargos.toString(2) +
           QStringLiteral(", abonos ") + abonos.toString(2) + QStringLiteral(". ");
}

bool posteaAsientoVenta(Tfunc &func, const PolizaVenta &p, const AsientoVenta &a, QString &mensaje) {
    if (a.movimientos.isEmpty()) return true;
    if (const QString q = descuadreAsientoVenta(p, a); !q.isEmpty()) {
        mensaje += q;
        return false;
    }
    std::vector<Tfunc::PartidaContable> partidas;
    partidas.reserve(std::size_t(a.movimientos.size()));
    for (const MovimientoVenta &m : a.movimientos)
        partidas.push_back({m.tipo, m.cuenta, m.importe, m.porcIVA, Rate::fromCurrency(m.tipoCambio)});
    int rechazada = 0;
    // The period is the document's date's.
    const Tfunc::EncabezadoPartidas e{
        p.idEmpresa, p.numMovimiento,       p.idDocumento,          p.documento, p.tipoPoliza, p.numPoliza,
        p.fecha,     p.fecha.date().year(), p.fecha.date().month(), p.idRFC,     p.descripcion};
    const int r = func.AltaContabilidadPartidas(e, partidas, &rechazada);
    if (r >= 1) return true;
    mensaje += func.MensajeError;
    if (rechazada >= 1 && rechazada <= a.movimientos.size()) mensaje += a.movimientos[rechazada - 1].fallo;
    return false;
}

bool posteaAsientoVenta(Tfunc &func, const PolizaVenta &p, const AsientoVenta &a,
                        const std::vector<Tfunc::MovimientoContable> &otras, const QString &falloOtras,
                        QString &mensaje) {
    if (otras.empty()) return posteaAsientoVenta(func, p, a, mensaje);
    if (const QString q = descuadreAsientoVenta(p, a); !q.isEmpty()) {
        mensaje += q;
        return false;
    }
    std::vector<Tfunc::MovimientoContable> lineas = movimientosAsientoVenta(p, a);
    lineas.insert(lineas.end(), otras.begin(), otras.end());
    int rechazada = 0;
    if (qv::data::altaContabilidadMovimientos(p.idEmpresa, lineas, &rechazada) >= 1) return true;
    mensaje += func.MensajeError;
    if (rechazada >= 1 && rechazada <= a.movimientos.size())
        mensaje += a.movimientos[rechazada - 1].fallo;
    else if (rechazada > a.movimientos.size())
        mensaje += falloOtras;
    return false;
}

std::vector<Tfunc::MovimientoContable> movimientosAsientoVenta(const PolizaVenta &p, const AsientoVenta &a) {
    // Each line of the entry whole, as the batch posting writes it.
    std::vector<Tfunc::MovimientoContable> lineas;
    lineas.reserve(std::size_t(a.movimientos.size()));
    for (const MovimientoVenta &m : a.movimientos) {
        Tfunc::MovimientoContable l;
        l.numMovimiento = p.numMovimiento;
        l.tipoMovimiento = m.tipo;
        l.idCuentaContable = m.cuenta;
        l.importe = m.importe;
        l.idDocumento = p.idDocumento;
        l.documento = p.documento;
        l.tipoPoliza = p.tipoPoliza;
        l.numPoliza = p.numPoliza;
        l.fecha = p.fecha;
        l.ejercicio = p.fecha.date().year();
        l.mes = p.fecha.date().month();
        l.idRFC = p.idRFC;
        l.descripcion = p.descripcion;
        l.porcIVA = m.porcIVA;
        l.tipoCambio = Rate::fromCurrency(m.tipoCambio);
        lineas.push_back(std::move(l));
    }
    return lineas;
}

}  // namespace qv::documents
