#include "documents/AsientoVenta.h"

#include "data/MovimientosContables.h"
#include "data/Tfunc.h"
#include "platform/money/Rate.h"

#include <vector>

namespace qv::sales {

bool AsientoVenta::cuadra() const {
    Currency cargos, abonos;
    for (const MovimientoVenta &m : movimientos) (m.tipo == QLatin1String("Cargo") ? cargos : abonos) += m.importe;
    return cargos == abonos;
}

namespace {

// One line's amounts as the ledger takes them, in pesos.
struct ImportesAsiento {
    int linea = -1;
    Currency subtotal, iva, ieps, retIVA, retISR, impLocal;
};

class ArmadoAsiento {
public:
    ArmadoAsiento(const DocumentoVenta &d, const CuentasVenta &c) : d_(d), c_(c) {}

    AsientoVenta arma() {
        cargo(MovimientoVenta::Origen::Cliente, c_.idCuentaCliente, d_.totalPagar,
              QStringLiteral("No se guardó el movimiento de cargo al cliente. "));
        // Posted whatever the fluctuation is: an exchange rate of 1.00 or
        // less gives none and the posting refuses it.
        if (!d_.enPesos())
            cargo(MovimientoVenta::Origen::Fluctuacion, c_.idCuentaFluctuacion, d_.fluctuacion,
                  QStringLiteral("No se guardó el movimiento de la Fluctuacion. "));
        bool hayNegativos = false;
        for (const LineaDocumento &l : d_.lineas) hayNegativos = hayNegativos || l.total < Currency();
        ImportesAsiento pendiente;
        bool hayPendiente = false;
        Currency negativos;
        for (std::size_t i = 0; i < d_.lineas.size() && a_.error.isEmpty(); ++i) {
            const LineaDocumento &l = d_.lineas[i];
            const ImportesAsiento x{int(i),           aPesos(l.base),   aPesos(l.iva),     aPesos(l.ieps),
                                    aPesos(l.retIVA), aPesos(l.retISR), aPesos(l.impLocal)};
            if (!hayNegativos) {
                linea(x);
            } else if (l.total > Currency()) {
                // Negative lines before the first positive one come off it.
                if (hayPendiente) {
                    linea(proporcion(pendiente, negativos));
                    negativos = Currency();
                }
                pendiente = x;
                hayPendiente = true;
            } else {
                // Their subtotals in pesos: their own taxes shrink the
                // line's in proportion, so the entry still balances.
                negativos += x.subtotal;
            }
        }
        if (hayPendiente && a_.error.isEmpty()) linea(proporcion(pendiente, negativos));
        if (!a_.error.isEmpty()) a_.movimientos.clear();
        return a_;
    }

private:
    Currency aPesos(Currency v) const { return d_.enPesos() ? v : (v * d_.tipoCambio).rounded(2); }

    // A line with the negative lines that follow it taken off: its taxes in
    // the proportion its subtotal keeps.
    static ImportesAsiento proporcion(ImportesAsiento l, Currency negativos) {
        const Currency base = l.subtotal + negativos;
        if (l.subtotal > Currency()) {
            const auto parte = [&](Currency v) { return (v * base / l.subtotal).rounded(4); };
            l.iva = parte(l.iva);
            l.ieps = parte(l.ieps);
            l.retIVA = parte(l.retIVA);
            l.retISR = parte(l.retISR);
        } else {
            l.iva = l.ieps = l.retIVA = l.retISR = Currency();
        }
        l.subtotal = base;
        return l;
    }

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

bool posteaAsientoVenta(Tfunc &func, const PolizaVenta &p, const AsientoVenta &a, QString &mensaje) {
    if (a.movimientos.isEmpty()) return true;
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

}  // namespace qv::sales
