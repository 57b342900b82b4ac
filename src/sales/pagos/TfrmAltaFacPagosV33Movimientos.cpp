// The journal movements of one document paid by a receipt, under the save's
// movement number: the paid share of the invoice's IVA passes from "IVA POR
// COBRAR" to "IVA COBRADO", the paid share of its retained IVA from
// "ANTICIPOS DE IMPUESTOS" to "IVA RECUPERADO", the IEPS share from its
// subaccount under "IEPS POR COBRAR" to the one under "IMPUESTOS POR PAGAR",
// the customer is credited with the amount paid and, when the
// currencies differ, the bank's and the customer's exchange fluctuation and
// the exchange gain or loss are posted; the last takes up a small rounding
// gap of the movement so that it balances.
//
// A dollar amount is carried in the books as its nominal amount plus a
// fluctuation: the nominal amount in the customer's or bank's account and,
// in the matching fluctuation account, the amount times (rate - 1).
#include "data/FluctuacionCobro.h"
#include "data/MovimientosContables.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"

#include <optional>

using qv::Currency;
using qv::Rate;

namespace {
Currency max0(Currency x) {
    return x > Currency() ? x : Currency();
}
}  // namespace

void TfrmAltaFacPagosV33::AgrupaLineasRecibo(const std::vector<int> &facturas) {
    SueltaLineasRecibo();
    AgrupaLineas = true;
    PartesIEPSRecibo = qv::cobros::PartesIEPS();
    if (!IEPSPorLlamada) PartesIEPSRecibo.lee(facturas);
}

void TfrmAltaFacPagosV33::SueltaLineasRecibo() {
    AgrupaLineas = false;
    LineasRecibo.clear();
    FallasRecibo.clear();
}

bool TfrmAltaFacPagosV33::PosteaLineasRecibo() {
    if (LineasRecibo.empty()) return true;
    const std::vector<Tfunc::MovimientoContable> lineas = std::move(LineasRecibo);
    const QStringList fallas = FallasRecibo;
    LineasRecibo.clear();
    FallasRecibo.clear();
    int rechazada = 0;
    if (qv::data::altaContabilidadMovimientos(dbmAdministrativo->IDEmpresa, lineas, &rechazada) > 0) return true;
    const std::optional<std::size_t> k = qv::data::indiceRechazado(rechazada, std::size_t(fallas.size()));
    MensajeValidacion += func->MensajeError + (k ? fallas[qsizetype(*k)] : QString());
    HuboError = true;
    return false;
}

bool TfrmAltaFacPagosV33::AsientaRecibo(Tfunc::MovimientoContable m, const QString &falla) {
    // A line the posting refuses on its face is posted on its own, after the
    // kept ones, so its refusal reads as it always did.
    if (AgrupaLineas && m.idCuentaContable > 0 && m.importe > Currency() && m.numMovimiento > 0) {
        LineasRecibo.push_back(std::move(m));
        FallasRecibo << falla;
        return true;
    }
    if (!PosteaLineasRecibo()) return false;
    m.idEmpresa = dbmAdministrativo->IDEmpresa;
    if (func->AltaContabilidad(m) > 0) return true;
    MensajeValidacion += func->MensajeError + falla;
    HuboError = true;
    return false;
}

Tfunc::MovimientoContable TfrmAltaFacPagosV33::LineaRecibo(const QString &tipo, int cuenta, Currency importe,
                                                           int idDocumento, const QString &documento,
                                                           const QString &descripcion) const {
    Tfunc::MovimientoContable m;
    m.numMovimiento = NumMovimiento;
    m.tipoMovimiento = tipo;
    m.idCuentaContable = cuenta;
    m.importe = importe;
    m.idDocumento = idDocumento;
    m.documento = documento;
    m.idDocumentoRef = IDFicha;
    m.documentoRef = QStringLiteral("Ficha");
    m.tipoPoliza = QStringLiteral("Pago");
    m.numPoliza = NumFactura;
    m.fecha = FechaPago;
    m.ejercicio = Ejercicio;
    m.mes = Mes;
    m.idRFC = IDRFC;
    m.descripcion = descripcion;
    return m;
}

void TfrmAltaFacPagosV33::GuardaContabilidadDocumento() {
    const DocumentoPagado &d = DocPagado;
    const auto error = [this](const QString &texto) {
        MensajeValidacion += texto;
        HuboError = true;
    };
    const auto r2 = [](Currency x) { return func->Redondea2Decimales(x); };
    // One line of the document's movement; false (with the posting's text and
    // the given message) when it is refused.
    const auto linea = [&](const char *tipo, int cuenta, Currency importe) {
        return LineaRecibo(QString::fromLatin1(tipo), cuenta, importe, d.idFactura, QStringLiteral("Fac"),
                           DescripcionMov);
    };
    const auto mueve = [&](const char *tipo, int cuenta, Currency importe, const QString &mensaje) {
        Tfunc::MovimientoContable m = linea(tipo, cuenta, importe);
        m.tipoCambio = TipoCambio;
        m.documentoRef2 = QStringLiteral("ComplPago");
        m.idDocumentoRef2 = IDFacturaComplPago;
        return AsientaRecibo(std::move(m), mensaje);
    };

    const Currency p = d.pagado, T = d.total;
    const Rate r = TipoCambio, ri = d.tipoCambioFactura;
    const bool D = d.enDolares, P = d.enPesos;

    if (d.idCuentaCliente <= 0) return error(QStringLiteral("No está seleccionada la cuenta del cliente. "));
    if (d.idFactura <= 0) return error(QStringLiteral("No está seleccionada ninguna factura. "));
    int idCuentaFluctuacionCliente = d.idCuentaFluctuacionCliente;
    const auto fluctuacionBanco = [&] {
        if (IDCuentaFluctuacionBanco <= 0)
            IDCuentaFluctuacionBanco = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Banco"), IDBancoCtaBen);
        return IDCuentaFluctuacionBanco > 0;
    };
    if (D) {
        if (idCuentaFluctuacionCliente <= 0)
            idCuentaFluctuacionCliente = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), d.idCliente);
        if (idCuentaFluctuacionCliente <= 0)
            return error(QStringLiteral("Falta la cuenta de Fluctuación del Cliente. "));
        if (!fluctuacionBanco())
            return error(QStringLiteral("No está seleccionada la cuenta de Fluctuacion de Bancos Dlls. "));
        if (IDSubCuentaPerdidaCambiaria <= 0)
            return error(QStringLiteral("No está seleccionada la cuenta de Pérdida Cambiaria. "));
        if (IDSubCuentaGananciaCambiaria <= 0)
            return error(QStringLiteral("No está seleccionada la cuenta de Utilidad Cambiaria. "));
    }
    if (!P && !fluctuacionBanco())
        return error(QStringLiteral("No está seleccionada la cuenta de Fluctuacion de Bancos Dlls. "));

    // The paid share of the invoice's IVA.
    if (!d.nomCtaIVA.trimmed().isEmpty()) {
        const int porCobrar = func->IDSubCuentaPorNomFijo(IDCuentaIVAPorCobrar, d.nomCtaIVA);
        if (porCobrar <= 0) return error(QStringLiteral("No existe la subcuenta de IVA por cobrar. "));
        const int cobrado = func->IDSubCuentaPorNomFijo(IDCuentaIVACobrado, d.nomCtaIVA);
        if (cobrado <= 0) return error(QStringLiteral("No existe la subcuenta de IVA cobrado. "));
        Currency t = T > Currency() ? r2(d.iva.share(p, T)) : Currency();
        if (D) t = t * ri;
        // An invoice at rate 0 has nothing to move (a line of 0 would be
        // refused and stop the save).
        if (t > Currency() &&
            !mueve("Cargo", porCobrar, t, QStringLiteral("No se guardó el movimiento de cargo al IVA por Cobrar. ")))
            return;
        if (t > Currency() &&
            !mueve("Abono", cobrado, t, QStringLiteral("No se guardo el movimiento de abono al IVA Cobrado. ")))
            return;
    }
    // The paid share of the retained IVA.
    if (!d.nomCtaRetIVA.trimmed().isEmpty()) {
        const int anticipos = func->IDSubCuentaPorNomFijo(IDCuentaAnticiposImpuestos, d.nomCtaRetIVA);
        if (anticipos <= 0)
            return error(QStringLiteral("No existe la subcuenta de Ret. IVA en Anticipos de Impuestos. "));
        const int recuperado = func->IDSubCuentaPorNomFijo(IDCuentaIVARecuperado, d.nomCtaRetIVA);
        if (recuperado <= 0)
            return error(QStringLiteral("No existe la subcuenta de IVA Recuperado para la retención. "));
        // In pesos as the IVA share above: a dollar invoice's at its own
        // rate; a peso invoice's paid amount is already in pesos, whatever
        // currency paid it.
        Currency s = T > Currency() ? r2(d.retIVA.share(p, T)) : Currency();
        if (D) s = s * ri;
        if (s > Currency() && (!mueve("Cargo", recuperado, s, QString()) || !mueve("Abono", anticipos, s, QString())))
            return;
    }
    // The IEPS share in pesos: a dollar invoice's at its own rate, as its IVA
    // above; a peso invoice's paid amount is already in pesos, whatever
    // currency paid it.  Kept with the other lines, as its call posts it,
    // when it can be worked out here.
    const Rate tcIEPS = D ? ri : Rate();
    const QString fallaIEPS = QStringLiteral("Hubo errores en la contabilidad de ieps. ");
    const std::optional<qv::cobros::PartesIEPS::Parte> parte =
        AgrupaLineas && !IEPSPorLlamada ? PartesIEPSRecibo.parte(d.idFactura, p, T, tcIEPS) : std::nullopt;
    if (parte) {
        if (parte->importe > Currency())
            for (const auto &[tipo, cuenta] : {std::pair{"Cargo", parte->cargo}, std::pair{"Abono", parte->abono}}) {
                Tfunc::MovimientoContable m = linea(tipo, cuenta, parte->importe);
                m.numDocumento = parte->numero;
                if (!AsientaRecibo(std::move(m), fallaIEPS)) return;
            }
    } else {
        if (!PosteaLineasRecibo()) return;
        if (func->GuardarContaIEPS(d.idFactura, NumMovimiento, p, T, IDFicha, QStringLiteral("Ficha"),
                                   QStringLiteral("Pago"), NumFactura, FechaPago, Ejercicio, Mes, IDRFC, DescripcionMov,
                                   Currency(), false, tcIEPS) < 1)
            return error(func->MensajeError + fallaIEPS);
    }
    if (!mueve("Abono", d.idCuentaCliente, p, QStringLiteral("No se guardó el movimiento de abono al cliente. ")))
        return;

    if (!D && !P) {
        const Currency b = d.cobrado;
        const Currency fb = max0(b * r - b);
        mueve("Cargo", IDCuentaFluctuacionBanco, fb,
              QStringLiteral("No se guardó el movimiento de la fluctuacion en Bancos. "));
        return;
    }
    if (!D) return;

    // The exchange lines every collection of a dollar document posts.
    qv::cobros::FluctuacionCobro f;
    f.pagado = p;
    f.tipoCambioDia = r;
    f.tipoCambioDocumento = ri;
    f.sePagaEnPesos = P;
    f.fluctuacionCapturada = true;
    f.fluctuacionCliente = d.fluctuacion;
    f.umbral = Currency::fromRaw(1000);
    f.numMovimiento = NumMovimiento;
    // The kept lines count as written in the balance check.
    f.guardadas = [this] {
        std::pair<Currency, Currency> r;
        for (const Tfunc::MovimientoContable &m : LineasRecibo)
            if (m.numMovimiento == NumMovimiento)
                (m.tipoMovimiento == QLatin1String("Cargo") ? r.first : r.second) += m.importe;
        return r;
    };
    f.cuentaFluctBanco = IDCuentaFluctuacionBanco;
    f.cuentaFluctCliente = idCuentaFluctuacionCliente;
    f.cuentaPerdida = IDSubCuentaPerdidaCambiaria;
    f.cuentaGanancia = IDSubCuentaGananciaCambiaria;
    qv::cobros::posteaFluctuacionCobro(f, [&](const char *tipo, int cuenta, Currency importe, const QString &mensaje) {
        return mueve(tipo, cuenta, importe, mensaje);
    });
}
