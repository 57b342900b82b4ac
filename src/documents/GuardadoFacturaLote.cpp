/*
 * Saves a set of imported, already numbered customer invoices through bulk calls instead of one at
 * a time. guardaFacturaLote checks the whole set against entraEnLote, settles the accounts in
 * other currencies, prepares the documents in memory, reserves their movement numbers, stores the
 * invoices and then posts the entries together. The vectors built on the way run parallel to the
 * input, so index i means the same document in each of them. A refusal is a thrown DbError, and
 * the caller must already hold the transaction that it ends. cuentasAsientoFactura builds one
 * document's entry in memory and returns just the accounts it would touch.
 */
#include "documents/GuardadoFactura.h"

#include "data/FacturasProveedorLote.h"
#include "data/MovimientosContables.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/AsientoVenta.h"
#include "documents/PiezasGuardadoFactura.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"

#include <map>

// The batch variant of the customer invoices' save, beside the one save and
// built from the same pieces: what each document's own save would write.
namespace qv::documents {

using namespace piezas;

// A document fits when nothing is left to settle for it alone: its number is fixed and above zero,
// and no customer data, RFC registration, salesman, lease, gas or remisiones are involved. A
// cancelled one passes without an RFC or a customer account because it posts no entry, yet in
// another currency it still needs a rate above zero.
bool entraEnLote(const CabeceraFacturacion &c) {
    // In another currency the customer's subaccount in it, or the major
    // account the set makes it under.
    const bool moneda =
        enPesosFac(c.tipoMoneda) ||
        (c.tipoCambio > Currency() && (c.cancelada || c.idCtaClienteEnDolares > 0 || c.idCtaClientesDolares > 0));
    return c.importada && c.numeroRevisado && c.numero > 0 && !c.datosCliente && moneda &&
           (c.cancelada || c.idRFC > 0) && c.idVendedor <= 0 && !c.arrendamiento && !c.gas && !c.remisiones &&
           !c.altaRFC;
}

std::vector<FacturacionGuardada> guardaFacturaLote(const std::vector<FacturacionLote> &documentos) {
    std::vector<FacturacionGuardada> r;
    if (documentos.empty()) return r;
    db::Connection &cn = func->Conexion();
    // No transaction is opened here, so one must already be running: a refusal halfway through
    // would otherwise leave accounts or invoices already written behind it.
    if (cn.transactionDepth() <= 0)
        throw db::DbError(QStringLiteral("Un lote de facturas se guarda dentro de su unidad."));
    // MensajeError may be blank after a failed call, so the fallback text keeps the exception from
    // reaching the caller without a reason.
    const auto rehusa = [](const QString &texto) {
        throw db::DbError(texto.trimmed().isEmpty() ? QStringLiteral("No se guardó la factura. ") : texto);
    };
    // What each document's own save would write, in the same order: its
    // header, its lines and its entry under the next movement number.
    struct Preparado {
        std::vector<LineaFacturacion> lineas;
        TotalesCotizacion totales;
        DocumentoVenta documento;
        Tfunc::FacturaMaestro maestro;
    };
    std::vector<Preparado> preparados(documentos.size());
    std::vector<data::FacturaProveedorLote> lote(documentos.size());
    // The whole set is checked before an account is made or a number taken, so one unfit document
    // refuses all of them early.
    for (const FacturacionLote &d : documentos)
        if (!entraEnLote(d.cabecera)) rehusa(QStringLiteral("La factura no se guarda en lote. "));
    // A customer's accounts in another currency not made yet, made first, in
    // the documents' order, by the calls that make them for each document
    // saved alone (its import its fluctuation account, its save its
    // subaccount), once per customer for the set.
    struct CuentasEnMoneda {
        int fluctuacion = 0, cliente = 0;
    };
    std::vector<CuentasEnMoneda> enMoneda(documentos.size());
    {
        std::map<int, CuentasEnMoneda> hechas;
        for (std::size_t i = 0; i < documentos.size(); ++i) {
            const CabeceraFacturacion &c = documentos[i].cabecera;
            if (enPesosFac(c.tipoMoneda)) continue;
            CuentasEnMoneda &h = hechas[c.idCliente];
            CuentasEnMoneda &e = enMoneda[i];
            // The document's own account wins, then one made earlier in this loop for the same
            // customer. If two documents of customer 7 bring none and the first call returns 51, h
            // keeps 51 and the second document reads it without another call.
            e.fluctuacion = c.idCtaFluctuacion > 0 ? c.idCtaFluctuacion : h.fluctuacion;
            if (e.fluctuacion <= 0)
                h.fluctuacion = e.fluctuacion =
                    func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), c.idCliente);
            // A cancelled document posts no entry, so its customer subaccount stays 0 and none is
            // made for it.
            if (c.cancelada) continue;
            e.cliente = c.idCtaClienteEnDolares > 0 ? c.idCtaClienteEnDolares : h.cliente;
            if (e.cliente <= 0) {
                h.cliente = e.cliente = cuentaClienteEnMoneda(c);
                if (e.cliente <= 0)
                    rehusa(func->MensajeError + QStringLiteral("No se encontró la cuenta en dólares del cliente. "));
            }
        }
    }
    for (std::size_t i = 0; i < documentos.size(); ++i) {
        const CabeceraFacturacion &c = documentos[i].cabecera;
        Preparado &p = preparados[i];
        p.lineas = lineasGuardadas(c, documentos[i].lineas);
        p.totales = totalesFacturacion(p.lineas, c.tipoMoneda, QString());
        p.documento = documentoFacturacion(c, p.lineas, p.totales);
        p.maestro = maestroFacturacion(c, p.lineas, p.totales, p.documento.fluctuacion);
        p.maestro.numFactura = c.numero;
        lote[i].maestro = p.maestro;
        for (const LineaFacturacion &l : p.lineas) lote[i].lineas.push_back(detalleFacturacion(c, l, 0));
        lote[i].conCompra = !c.sinDatosCompra;
        lote[i].ordenCompra = c.ordenCompra;
        lote[i].numRequisicion = c.numRequisicion;
        lote[i].numProveedor = c.numProveedor;
        lote[i].numPedido = c.numPedido;
    }
    // One number per document by position, cancelled ones included: with 500 as the first of
    // three, they get 500, 501 and 502 even if the second posts nothing. The entries and the
    // results both rely on this offset.
    const qint64 primerMovimiento = db::Numbering::nextBlock(
        cn, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"), qint64(documentos.size()));
    std::vector<int> ids;
    // The ids are matched to the documents by position from here on, so a differing count has to
    // refuse the set before an entry is tied to the wrong invoice.
    if (data::altaFacturasProveedor(lote, 0, ids) < 1 || ids.size() != documentos.size()) rehusa(func->MensajeError);

    // Each concept's last wording, once for the set.
    std::map<int, QString> redacciones;
    std::vector<Tfunc::MovimientoContable> movimientos;
    for (std::size_t i = 0; i < documentos.size(); ++i) {
        const CabeceraFacturacion &c = documentos[i].cabecera;
        const Preparado &p = preparados[i];
        // Later documents overwrite earlier ones, as successive saves would: if two of them word
        // product 9 as A and then B, a single update with B is sent.
        if (c.tipoProducto.trimmed().toUpper() == QLatin1String("SERVICIOS"))
            for (const LineaFacturacion &l : p.lineas)
                if (l.idProducto > 0) redacciones[l.idProducto] = l.redaccion;
        if (c.cancelada || p.lineas.empty()) continue;
        // In another currency the customer's cargo goes to its own
        // subaccount in that currency, as its own save finds it.
        const bool pesos = enPesosFac(c.tipoMoneda);
        const CuentasVenta cuentas{pesos ? c.idCtaCliente : enMoneda[i].cliente,
                                   pesos ? c.idCtaFluctuacion : enMoneda[i].fluctuacion,
                                   c.idCtaIEPS,
                                   c.idCtaRetIVA,
                                   c.idCtaRetISR,
                                   c.idCtaImpLocal};
        const AsientoVenta a = asientoVenta(p.documento, cuentas);
        if (!a.error.isEmpty()) rehusa(a.error);
        const PolizaVenta poliza = polizaFactura(int(primerMovimiento + qint64(i)), ids[i], c.numero, c.serie,
                                                 c.fecha, p.maestro.idRFC, tipoPolizaFacturacion(c));
        // Each entry is checked on its own before it joins the common list, where the movements of
        // several documents are posted in one call.
        if (const QString q = descuadreAsientoVenta(poliza, a); !q.isEmpty()) rehusa(q);
        const std::vector<Tfunc::MovimientoContable> m = movimientosAsientoVenta(poliza, a);
        movimientos.insert(movimientos.end(), m.begin(), m.end());
    }
    db::Pipeline envio(cn);
    for (const auto &[idProducto, redaccion] : redacciones) func->ActualizaDescripcionProducto(idProducto, redaccion);
    // A set with only cancelled or empty documents has no movements; the call is skipped then,
    // because a result below 1 counts as a refusal.
    if (!movimientos.empty() && data::altaContabilidadMovimientos(dbmAdministrativo->IDEmpresa, movimientos) < 1)
        rehusa(func->MensajeError);
    envio.finish();
    r.resize(documentos.size());
    for (std::size_t i = 0; i < documentos.size(); ++i) {
        r[i].idFactura = ids[i];
        r[i].numero = documentos[i].cabecera.numero;
        r[i].numMovimiento = int(primerMovimiento + qint64(i));
        r[i].idRFC = preparados[i].maestro.idRFC;
    }
    return r;
}

// Repeats the save's calculation for one document without posting it. The accounts come back in
// the order of the movements and may repeat. The result is empty for a cancelled or gas document,
// for one without lines to store, and when the entry itself cannot be built, so an empty answer
// carries no reason.
std::vector<qint64> cuentasAsientoFactura(const CabeceraFacturacion &c, const std::vector<LineaFacturacion> &todas) {
    const std::vector<LineaFacturacion> lineas = lineasGuardadas(c, todas);
    if (c.cancelada || lineas.empty() || c.gas) return {};
    const TotalesCotizacion t = totalesFacturacion(lineas, c.tipoMoneda, QString());
    const DocumentoVenta documento = documentoFacturacion(c, lineas, t);
    CuentasVenta cuentas{c.idCtaCliente, c.idCtaFluctuacion, c.idCtaIEPS, c.idCtaRetIVA, c.idCtaRetISR, 0};
    if (!documento.enPesos()) cuentas.idCuentaCliente = c.idCtaClienteEnDolares;
    const AsientoVenta a = asientoVenta(documento, cuentas);
    std::vector<qint64> r;
    if (!a.error.isEmpty()) return r;
    for (const MovimientoVenta &m : a.movimientos) r.push_back(m.cuenta);
    return r;
}

}  // namespace qv::documents
