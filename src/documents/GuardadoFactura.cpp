#include "documents/GuardadoFactura.h"

#include "data/CatalogoAdelantado.h"
#include "data/ComisionesVenta.h"
#include "data/DetalleFacturaEnCola.h"
#include "data/MovimientosContables.h"
#include "data/RedaccionCuenta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/AsientoVenta.h"
#include "documents/PiezasGuardadoFactura.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/Rate.h"

#include <QHash>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace qv::documents {

// The pieces the save shares with its batch variant (GuardadoFacturaLote.cpp).
namespace piezas {

const QString TablaFacturas = QStringLiteral("facturas");
const QString ColumnaNumFactura = QStringLiteral("numfactura");

// The key behind a printed customer document's number.
db::Numbering::Scope ambitoFacturacion(const QString &serie) {
    return ambitoFacturaCliente(dbmAdministrativo->IDEmpresa, serie, false);
}

bool enPesosFac(const QString &tipoMoneda) {
    return tipoMoneda.trimmed().toUpper() == QLatin1String("PESOS");
}

// The document as its entry reads it: in its own currency, the lines
// converted to pesos by the entry at the document's rate, with the
// fluctuation that entry charges (the header stores it).
DocumentoVenta documentoFacturacion(const CabeceraFacturacion &c, const std::vector<LineaFacturacion> &lineas,
                                    const TotalesCotizacion &t) {
    DocumentoVenta d = documentoFacturacion(lineas, c.tipoMoneda, c.tipoCambio);
    d.fecha = c.fecha;
    d.totalPagar = t.total;
    d.fluctuacion = fluctuacionVenta(d);
    return d;
}

bool vendedorConSubcuenta(db::Connection &cn, int idVendedor) {
    db::Query q(cn, QStringLiteral("SELECT idcuentacontable FROM vendedores WHERE idvendedor = :v"));
    q.bind(QStringLiteral("v"), idVendedor);
    q.open();
    return !q.eof() && q.field(QStringLiteral("idcuentacontable")).asInt64() > 0;
}

// What the header of an invoice and of a remission state alike: company,
// parties, payment conditions, the lines' rates and withholdings, their
// totals, the exchange rate and fluctuation, the amount in words.
template <class Encabezado>
void encabezadoFacturacion(Encabezado &e, const CabeceraFacturacion &c, const std::vector<LineaFacturacion> &lineas,
                           const TotalesCotizacion &t, Currency fluctuacion) {
    e.idEmpresa = dbmAdministrativo->IDEmpresa;
    e.idSucursal = dbmAdministrativo->IDSucursal;
    e.idCliente = c.idCliente;
    e.idVendedor = c.idVendedor;
    e.tipoPago = c.tipoPago;
    e.idMoneda = c.idMoneda;
    e.diasCondPago = c.diasCondPago;
    e.diasCondEntrega = c.diasCondEntrega;
    e.diasProntoPago = c.diasProntoPago;
    e.descProntoPago = c.descProntoPago;
    e.porcIVA = porcIVAEncabezado(lineas);
    for (const LineaFacturacion &l : lineas)
        if (l.retenciones.tiene) {
            e.tieneRetenciones = true;
            e.porcRetIVA = l.retenciones.porcIVA;
            e.porcRetISR = l.retenciones.porcISR;
        }
    e.importe = t.importe;
    e.importeDescto = t.descuento;
    e.subtotal = t.subtotal;
    e.iva = t.iva;
    e.subtotalAntRet = t.subtotal + t.iva;
    e.retIVA = t.retIVA;
    e.retISR = t.retISR;
    e.totalPagar = t.total;
    e.tipoCambio = Rate::fromCurrency(enPesosFac(c.tipoMoneda) ? Currency() : c.tipoCambio);
    e.fluctuacion = fluctuacion;
    e.totalPagarLetra = c.totalLetra;
}

// The unit a line is stored with: a services line's own; a goods line's
// the unit it was added with (its product's, or the gas company's litres or
// kilograms), else the document's goods unit.
QString unidadFacturacion(const CabeceraFacturacion &c, const LineaFacturacion &l) {
    if (c.tipoProducto.trimmed().toUpper() != QLatin1String("BIENES")) return l.unidad;
    return l.unidad.trimmed().isEmpty() ? c.unidadBienes : l.unidad;
}

// A gas salesman's goods line as a remission of his: header, line, its entry
// under a movement number of its own, and its tie to the invoice.  0 with
// the reason in `mensaje` when refused.
int remisionFacturacion(const CabeceraFacturacion &c, const LineaFacturacion &l, int idFactura, int idRFC,
                        const CuentasVenta &cuentas, QString &mensaje) {
    const std::vector<LineaFacturacion> una{l};
    const TotalesCotizacion t = totalesFacturacion(una, c.tipoMoneda, QString());
    const DocumentoVenta documento = documentoFacturacion(c, una, t);
    Tfunc::DocumentoVenta d;
    encabezadoFacturacion(d, c, una, t, documento.fluctuacion);
    d.tipo = QStringLiteral("Cliente");
    d.numero = l.numRemision;
    d.fecha = c.fecha;
    d.clasificacion = c.tipoProducto;
    d.estadoRegistro = QStringLiteral("Pendiente de pago");
    d.idRFC = idRFC;
    const int idRemision = func->AltaRemision(d);
    if (idRemision <= 0) {
        mensaje = func->MensajeError;
        return 0;
    }
    Tfunc::LineaVenta x;
    x.idDocumento = idRemision;
    x.idProducto = l.idProducto;
    func->ClaveProductoPorID(l.idProducto, x.claveProducto);
    x.descripcion = l.redaccion.trimmed();
    importesADetalle(x, l);
    x.fechaRegistro = c.fecha;
    x.uniMedProducto = unidadFacturacion(c, l);
    if (func->AltaRemisionDetalle(x) < 1) {
        mensaje = func->MensajeError;
        return 0;
    }
    const AsientoVenta a = asientoVenta(documento, cuentas);
    if (!a.error.isEmpty()) {
        mensaje = a.error;
        return 0;
    }
    const PolizaVenta p{dbmAdministrativo->IDEmpresa,
                        func->SiguienteNumMovimiento(),
                        idRemision,
                        QStringLiteral("Rem"),
                        QStringLiteral("CDO"),
                        l.numRemision,
                        c.fecha,
                        idRFC,
                        QStringLiteral("Remision: ") + QString::number(l.numRemision),
                        nombreDocumentoVenta(QStringLiteral("remisión"), QString(), l.numRemision)};
    if (!posteaAsientoVenta(*func, p, a, mensaje)) return 0;
    if (func->AltaFacturaRemision(idFactura, idRemision, true, dbmAdministrativo->NomUsuario) < 1) {
        mensaje = func->MensajeError + QStringLiteral(" No se registró la relación de la factura-remisión: Rem:") +
                  QString::number(l.numRemision) + QStringLiteral(". ");
        return 0;
    }
    return idRemision;
}

// The lines a document stores: none when cancelled, else those with an amount.
std::vector<LineaFacturacion> lineasGuardadas(const CabeceraFacturacion &c,
                                              const std::vector<LineaFacturacion> &todas) {
    std::vector<LineaFacturacion> lineas;
    if (!c.cancelada)
        for (const LineaFacturacion &l : todas)
            if (l.total > Currency()) lineas.push_back(l);
    return lineas;
}

// What a register of invoices issued elsewhere states of its own on the
// header and lines (nothing for any other document).
void datosDelRegistro(Tfunc::FacturaMaestro &f, const CabeceraFacturacion &c) {
    if (c.idMonedaPago > 0) f.idMonedaPago = c.idMonedaPago;
    if (c.numAprobacion > 0) f.numAprobacion = c.numAprobacion;
}
void datosDelRegistro(Tfunc::FacturaDetalle &d, const CabeceraFacturacion &c) {
    if (!c.usuario.isEmpty()) d.usuario = c.usuario;
    if (!c.tipoMovimientoLineas.isEmpty()) d.tipoMovimiento = c.tipoMovimientoLineas;
}
QString tipoPolizaFacturacion(const CabeceraFacturacion &c) {
    return c.tipoPoliza.isEmpty() ? QStringLiteral("CDO") : c.tipoPoliza;
}

// The customer's account charged in another currency: the one the caller
// found, else the one the customer's record names (made under "CLIENTES
// DOLARES" the first time), which its collections credit.
int cuentaClienteEnMoneda(const CabeceraFacturacion &c) {
    return c.idCtaClienteEnDolares > 0 ? c.idCtaClienteEnDolares
                                       : func->BuscaOAltaCuentaDolares(QStringLiteral("Cliente"), c.idCliente);
}

// The header's call, all but its number.
Tfunc::FacturaMaestro maestroFacturacion(const CabeceraFacturacion &c, const std::vector<LineaFacturacion> &lineas,
                                         const TotalesCotizacion &t, Currency fluctuacion) {
    Tfunc::FacturaMaestro f;
    encabezadoFacturacion(f, c, lineas, t, fluctuacion);
    f.tipoFactura = QStringLiteral("Cliente");
    f.fechaFactura = c.fecha;
    f.estadoRegistro = c.cancelada ? QStringLiteral("Cancelado") : QStringLiteral("Pendiente de pago");
    f.idMonedaPago = c.idMoneda;
    f.clasificacionFac = c.tipoProducto;
    f.ieps = t.ieps;
    f.idTipoFac = c.idTipoFactura;
    for (const LineaFacturacion &l : lineas) f.totImpLocal += l.impLocal;
    f.idRFC = c.idRFC;
    f.serie = c.serie;
    f.tipoComprobante = QStringLiteral("ingreso");
    f.esElectronica = false;
    f.condPago = c.tipoPago;
    f.metodoPago = c.metodoPago;
    f.numCtaPago = c.numCtaPago;
    f.lugarExp = c.lugarExp;
    if (c.importada) {
        f.esElectronica = c.electronica;
        f.idSucursalComp = c.idSucursalComp;
        f.ejAprobacion = c.ejAprobacion;
        f.uuid = c.uuid;
        f.formaPagoFac = c.formaPagoFac;
        f.condPago = c.condPago;
        f.idCatFormaPago = c.idCatFormaPago;
        f.idCatMetodoPago = c.idCatMetodoPago;
        f.referencia = c.referencia;
        f.numeroRevisado = c.numeroRevisado;
    }
    datosDelRegistro(f, c);
    return f;
}

// A line's call, its concept the line's own.
Tfunc::FacturaDetalle detalleFacturacion(const CabeceraFacturacion &c, const LineaFacturacion &l, int idFactura) {
    Tfunc::FacturaDetalle d;
    d.idFactura = idFactura;
    d.idProducto = l.idProducto;
    d.descripcion = l.redaccion;
    while (d.descripcion.endsWith(QLatin1Char(' '))) d.descripcion.chop(1);
    d.numProducto = l.numPartida;
    importesADetalle(d, l);
    d.fechaRegistro = c.fecha;
    d.usuario = dbmAdministrativo->NomUsuario;
    d.uniMedProducto = unidadFacturacion(c, l);
    d.esExenta = l.exenta;
    d.idFacturaOrig = l.idFacturaOriginal;
    d.porcRetLoc = l.porcRetLocal;
    d.importeRetLoc = l.impLocal;
    d.idSubCtaImpSobNom = c.idCtaImpLocal;
    datosDelRegistro(d, c);
    return d;
}

}  // namespace piezas

namespace {

using namespace piezas;

using Paso = PasoFacturaElectronica;

QString filaElectronica(int r) {
    return QStringLiteral(" Fila: ") + QString::number(r) + QStringLiteral(". ");
}

QString sinEspaciosFinales(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

// A customer invoice as the one save writes it, whichever road it comes by:
// the header, the lines as their detail rows are written, the document its
// entry reads and what else goes with it.  Each road fills it from its own
// capture; the save itself knows only the procedures it writes through.
struct FacturaAGuardar {
    ProcedimientosFactura procedimientos = ProcedimientosFactura::Impresos;
    bool electronica() const { return procedimientos == ProcedimientosFactura::Electronicos; }
    // The header, its number the one proposed (printed), the one it is
    // stored under (imported) or 0 (electronic: the series' next).
    Tfunc::FacturaMaestro maestro;
    Tfunc::InstantaneasFactura *instantaneas = nullptr;
    // Printed: the number shown is taken when free, else the next one,
    // which must still lie in the authorised range.
    bool numeraEnSuRango = false;
    FoliosFacturacion folios;
    // The lines, in order.  A line with `redaccionNueva` registers a
    // concept of the customer's under the number `codigo` proposes (the
    // next free one when another concept of the customer holds it), made
    // with `redaccion` under the sales subaccount `idCuentaRedaccion`;
    // `descripcion` (non-null) is the wording its concept keeps.
    struct Linea {
        int fila = 0;
        Tfunc::FacturaDetalle detalle;
        bool redaccionNueva = false;
        QString codigo, redaccion, descripcion;
        int idCuentaRedaccion = 0;
    };
    std::vector<Linea> lineas;
    // Electronic: each line's product, sales subaccount and IVA checked
    // before any is written (a foreign receiver: no line carries IVA).
    bool validaLineas = false, receptorExtranjero = false;
    // The document its entry reads (its fluctuation worked by the save).
    DocumentoVenta documento;
    bool conAsiento = false;
    CuentasVenta cuentas;
    // In another currency the customer's own subaccount in it is charged:
    // the one given (above 0), else found or made by the save.
    bool buscaCuentaEnMoneda = false;
    int idCuentaEnMoneda = 0;
    QString tipoPoliza = QStringLiteral("CDO");
    // The customer's RFC: registered when new (`altaRFC`, with `rfc`),
    // required unless `rfcOpcional`, registered again when the document
    // states another name or address (`datosCliente`).
    bool revisaRFC = true, exigeRFC = false, altaRFC = false, rfcOpcional = false, datosCliente = true;
    QString rfc;
    DatosRFCDocumento datosRFC;
    std::shared_ptr<const qv::db::MemTable> filaRFC;
    // Electronic: the customer's payment data, the movement number taken in
    // its wait; the chart's accounts of the entry read ahead.
    bool conPagoCliente = false;
    QString numCtaPago;
    // The salesman's commission (printed).
    bool comision = false, comisionPorLlamada = false;
    // A gas salesman's goods lines as remissions, after the lines.
    std::function<bool(int idFactura, int idRFC, const CuentasVenta &cuentas, QString &mensaje)> remisiones;
    bool conRelacionados = false;
    std::vector<CFDIRelacionadoFactura> relacionados;
    bool conCompra = true;
    FacturaElectronica::Compra compra;
    bool arrendamiento = false;
    QString numPredial, ubicacion;
    const ComplementosFactura *complementos = nullptr;
    bool nivelDelLlamador = false;
    bool conElCommit = false;  // CabeceraFacturacion::conElCommit
    // One part of a larger document's save (FacturaParte): its number and
    // fluctuation the caller's, no movement number taken, its related CFDIs
    // written as given, its refusals told with the procedures' own words.
    bool parte = false;
    std::function<bool(PasoFacturaElectronica, int fila, const FacturaGuardada &hasta)> falla;
};

// The one body of the save.
FacturaGuardada guardaEnUnidad(const FacturaAGuardar &g) {
    FacturaGuardada r;
    QString &mensaje = r.mensaje;
    const bool electronica = g.electronica();
    // An electronic invoice's refusal tells the step it came at; a part
    // of another document's save answers the procedures' words as they are.
    const bool conPaso = electronica && !g.parte;
    const auto falla = [&](Paso paso, int fila = 0) {
        if (!g.falla || !g.falla(paso, fila, r)) return false;
        mensaje += QStringLiteral("Falla provocada en el guardado. ");
        if (paso == Paso::Detalle) mensaje += QStringLiteral("Fila: ") + QString::number(fila) + QStringLiteral(". ");
        return true;
    };
    // What a refused save answers: nothing of it was kept, no clean-up is
    // due (an electronic one tells what it had reached).
    const auto rehusa = [&r, conPaso] {
        if (!conPaso) {
            FacturaGuardada nada;
            nada.mensaje = r.mensaje;
            return nada;
        }
        r.idFactura = 0;
        r.redacciones.clear();
        r.avisos.clear();
        return r;
    };
    Tfunc::FacturaMaestro f = g.maestro;
    db::Connection &cn = func->Conexion();
    const auto escribe = [&]() -> bool {
        if (g.numeraEnSuRango) {
            // The number shown when it is still free, else the next one: of
            // two clerks saving at once the second waits here and takes the
            // next, which must still lie in the authorised range.
            f.numFactura = db::Numbering::proposed(cn, TablaFacturas, ColumnaNumFactura, ambitoFacturacion(f.serie),
                                                   g.maestro.numFactura, std::max<qint64>(g.folios.folioInicial, 1));
            if (const QString rango = validaRangoFolios(g.folios, f.numFactura, f.fechaFactura.date()); !rango.isEmpty()) {
                mensaje += rango;
                return false;
            }
        }
        CuentasVenta cuentas = g.cuentas;
        if (g.buscaCuentaEnMoneda) {
            // The customer's own subaccount under "CLIENTES DOLARES", which
            // its collections credit.
            cuentas.idCuentaCliente = g.idCuentaEnMoneda > 0
                                          ? g.idCuentaEnMoneda
                                          : func->BuscaOAltaCuentaDolares(QStringLiteral("Cliente"), f.idCliente);
            if (cuentas.idCuentaCliente <= 0) {
                mensaje += func->MensajeError + QStringLiteral("No se encontró la cuenta en dólares del cliente. ");
                return false;
            }
        }
        // The customer's RFC as the document states it.
        if (g.revisaRFC) {
            const int dado = f.idRFC;
            if (f.idRFC < 1 && g.altaRFC) {
                const DatosRFCDocumento &k = g.datosRFC;
                f.idRFC = func->AltaRFC(g.rfc, k.nombre, k.tipoPersona, k.calle, k.numExterior, QString(), k.colonia,
                                        k.codigoPostal.trimmed().toInt(), k.localidad, k.estado, k.pais, false, true);
            }
            if (g.exigeRFC && f.idRFC < 1 && !(g.rfcOpcional && dado <= 0)) {
                mensaje += func->MensajeError + QStringLiteral("No se encuentra el rfc seleccionado. ");
                return false;
            }
            const bool leida = g.filaRFC && f.idRFC == dado;
            if (g.datosCliente && (f.idRFC > 0 || !g.exigeRFC) &&
                !(leida ? ActualizaRFCDocumento(*g.filaRFC, g.datosRFC) : ActualizaRFCDocumento(f.idRFC, g.datosRFC))) {
                mensaje += func->MensajeError;
                return false;
            }
        }

        // The document the entry reads: the exchange fluctuation that brings
        // the customer's cargo to pesos is worked here once, stored with the
        // header and posted by the entry.
        DocumentoVenta documento = g.documento;
        if (g.parte)
            r.fluctuacion = f.fluctuacion;  // the caller's entry charges it
        else
            documento.fluctuacion = f.fluctuacion = r.fluctuacion = fluctuacionVenta(documento);

        // The entry's movement number is taken after the invoice's inside
        // the unit (two saves then take their counters in the same order).
        // A printed header given its number takes no counter of its own:
        // the movement number then goes in the header's wait, and the lines,
        // whose ids a save that goes with the caller's COMMIT does not read,
        // go with that COMMIT too.
        const bool numeroConLineas = !g.conPagoCliente && !g.parte;
        // The lines and the entry go with the caller's COMMIT (no test's fault
        // injected between the steps).
        const bool conElCommit = g.conElCommit && !g.falla;
        const bool numeroConMaestro =
            numeroConLineas && conElCommit && g.procedimientos == ProcedimientosFactura::Impresos && f.numFactura > 0;
        if (numeroConMaestro)
            db::Numbering::takeAhead(cn, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));

        qint64 numeroGuardado = 0;
        r.idFactura = escribeMaestroFactura(g.procedimientos, f, &numeroGuardado, g.instantaneas);
        if (r.idFactura <= 0) {
            mensaje += func->MensajeError;
            return false;
        }
        // The number the header was stored with, as its call gives it back.
        r.numero = numeroGuardado > 0 ? numeroGuardado
                   : f.numFactura > 0 ? f.numFactura
                                      : func->NumFacturaPorID(r.idFactura);
        r.idRFC = f.idRFC;
        if (falla(Paso::Maestro)) return false;

        if (g.conPagoCliente) {
            // The entry's movement number, taken inside the unit of work so
            // two saves never share one, goes in the wait of the customer's
            // payment data (taken after the invoice's number).
            db::Pipeline envioPago(cn);
            db::Numbering::Queued numMovimiento =
                db::Numbering::queueNext(cn, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
            r.idClienteMetodoPago = func->AltaClientesMetodoPago(f.idCliente, f.formaPago, g.numCtaPago, f.idCatUsoCFDI,
                                                                 f.idCatFormaPago, f.idCatMetodoPago, f.condPago);
            // A number refused made the server skip the payment data: its
            // own text is the refusal (value() throws it).
            if (r.idClienteMetodoPago <= 0 && !numMovimiento.answered() && db::queuedStatements(cn) == 0)
                numMovimiento.value();
            if (r.idClienteMetodoPago <= 0) {
                mensaje += func->MensajeError;
                return false;
            }
            envioPago.finish();
            r.numMovimiento = int(numMovimiento.value());
            if (falla(Paso::MetodoPagoCliente)) return false;
        }

        // The writes whose answers the save does not read (the concepts'
        // wordings, the save log's step) go with the next statements that
        // wait (the entry's, the purchase order's) instead of waiting alone.
        db::Pipeline envio(cn);
        // Else the movement number goes in the lines' wait; the entry asks
        // for it once they are in.
        if (numeroConLineas && !numeroConMaestro)
            db::Numbering::takeAhead(cn, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));

        // The lines.  A product's SAT keys are written once per save whatever
        // the number of its lines, and a keyless line writes none (the
        // procedure refuses keys of 0 without touching the product).  A
        // concept takes the wording of its last line, written once at the
        // end.  The lines are written together once every one has passed its
        // checks; a new concept of the customer is registered with its line,
        // as it numbers within the customer's catalogue.
        std::optional<AsientoVenta> asiento;
        std::optional<data::CatalogoAdelantado> catalogo;
        const auto detalle = [&]() -> bool {
            const auto enFila = [&](int fila) { return electronica ? filaElectronica(fila) : QStringLiteral(". "); };
            std::set<std::tuple<int, int, int>> clavesPuestas;
            QHash<int, QString> descripciones;
            QList<int> ordenDescripciones;
            std::vector<Tfunc::LineaFacturaElec> lineas;
            for (const FacturaAGuardar::Linea &l : g.lineas) {
                const int fila = l.fila;
                Tfunc::FacturaDetalle d = l.detalle;
                d.idFactura = r.idFactura;
                if (g.validaLineas) {
                    if (d.idProducto <= 0 && !l.redaccionNueva) {
                        mensaje += QStringLiteral("No está seleccionado el producto.") + filaElectronica(fila);
                        return false;
                    }
                    if (d.idCuentaContable <= 0) {
                        mensaje += QStringLiteral("No está seleccionada la subcuenta de ventas.") + filaElectronica(fila);
                        return false;
                    }
                }
                // A new concept's line names the concept it came from (another
                // customer's, or none): the keys go to the concept registered below.
                if (!l.redaccionNueva && d.idProducto > 0 && d.idCatProdServ > 0 && d.idCatClaveUnidad > 0) {
                    const std::tuple<int, int, int> clave{d.idProducto, d.idCatProdServ, d.idCatClaveUnidad};
                    if (clavesPuestas.insert(clave).second &&
                        func->AltaProductoClave(d.idProducto, d.idCatProdServ, d.idCatClaveUnidad) <= 0) {
                        mensaje += func->MensajeError + filaElectronica(fila);
                        return false;
                    }
                }
                if (g.validaLineas) {
                    if (d.esExenta || d.esTasaCero || (g.receptorExtranjero && d.totalPagar > Currency())) {
                        if (d.iva > Currency()) {
                            mensaje += QStringLiteral("Este producto debe estar exento de IVA, verifique.") +
                                       filaElectronica(fila);
                            return false;
                        }
                    } else if (d.totalPagar > Currency()) {
                        if (d.iva <= Currency()) {
                            mensaje += QStringLiteral("Este producto debe tener IVA, verifique.") + filaElectronica(fila);
                            return false;
                        }
                        if (d.idCuentaIVA < 1) {
                            mensaje += QStringLiteral("No está seleccionada la subcuenta de IVA, verifique.") +
                                       filaElectronica(fila);
                            return false;
                        }
                    }
                }
                if (l.redaccionNueva) {
                    // The code the line shows is only the number proposed:
                    // kept when no concept of the customer holds it, else the
                    // next free one (another line of this invoice, or another
                    // clerk's meanwhile).
                    const QString codigo = l.codigo.trimmed();
                    bool numerico = true;
                    const qint64 propuesto = codigo.isEmpty() ? 0 : codigo.toLongLong(&numerico);
                    if (!numerico) {
                        mensaje += QStringLiteral("El código de la redacción no es un número: ") + codigo + enFila(fila);
                        return false;
                    }
                    qint64 numero = 0;
                    d.idProducto = AltaRedaccionDelCliente(propuesto, numero, l.redaccion, l.idCuentaRedaccion,
                                                           f.idCliente, f.clasificacionFac, f.tipoFactura,
                                                           f.fechaFactura);
                    if (d.idProducto <= 0) {
                        mensaje += func->MensajeError + QStringLiteral(" la redacción") +
                                   (electronica ? filaElectronica(fila) : QString());
                        return false;
                    }
                    if (electronica) d.numProducto = int(numero);
                    // The concept keeps the SAT key and unit of its line: the
                    // next document that picks it offers them again.
                    if (d.idCatProdServ > 0 && d.idCatClaveUnidad > 0 &&
                        func->AltaProductoClave(d.idProducto, d.idCatProdServ, d.idCatClaveUnidad) <= 0) {
                        mensaje += func->MensajeError + filaElectronica(fila);
                        return false;
                    }
                    if (const QString aviso =
                            db::Numbering::takenNotice(propuesto, numero, QStringLiteral("la redacción"));
                        !aviso.isEmpty())
                        r.avisos << aviso;
                    r.redacciones.push_back({fila, d.idProducto, numero});
                }
                if (!l.descripcion.isNull() && d.idProducto > 0) {
                    if (!descripciones.contains(d.idProducto)) ordenDescripciones << d.idProducto;
                    descripciones.insert(d.idProducto, l.descripcion);
                }
                lineas.push_back({d, false, {}});
                r.lineas.push_back(lineaAsiento(d));
                r.filas.push_back(fila);
                if (falla(Paso::Detalle, fila)) return false;
            }
            // The entry, made once every line has passed its checks: the
            // chart's read of its accounts goes in the lines' wait, and the
            // entry's lines, the chart checked, are left queued for the next
            // one (the purchase order's).
            if (g.conAsiento) {
                asiento = asientoVenta(documento, cuentas);
                if (electronica && asiento->error.isEmpty() && !asiento->movimientos.isEmpty()) {
                    std::vector<qint64> leidas;
                    leidas.reserve(std::size_t(asiento->movimientos.size()));
                    for (const MovimientoVenta &m : asiento->movimientos) leidas.push_back(m.cuenta);
                    catalogo.emplace(cn, dbmAdministrativo->IDEmpresa, leidas);
                }
            }
            if (!lineas.empty()) {
                std::vector<Tfunc::IdsLineaFactura> ids;
                int rechazada = 0;
                // The invoice was written in this unit of work and has no
                // line yet: its lines take 1, 2, ... without reading it.
                const int escritas =
                    escribeLineasFactura(g.procedimientos, r.idFactura, lineas, ids, &rechazada, conElCommit, true);
                if (escritas < 1 || (!conElCommit && ids.size() != lineas.size())) {
                    mensaje += func->MensajeError;
                    return false;
                }
                for (const Tfunc::IdsLineaFactura &i : ids) r.idsDetalle.push_back(i.idFacturaDetalle);
                if (!ids.empty()) r.idFacturaDetalle = ids.back().idFacturaDetalle;
            }
            if (g.remisiones && !g.remisiones(r.idFactura, f.idRFC, cuentas, mensaje)) return false;
            for (int idProducto : ordenDescripciones)
                func->ActualizaDescripcionProducto(idProducto, descripciones.value(idProducto));
            return true;
        };
        if (!detalle()) {
            if (conPaso) mensaje += QStringLiteral(" Errores en el detalle de la factura. ");
            return false;
        }
        if (numeroConLineas) r.numMovimiento = func->SiguienteNumMovimiento();
        if (asiento) {
            const PolizaVenta p = polizaFactura(r.numMovimiento, r.idFactura, r.numero, f.serie, f.fechaFactura,
                                                f.idRFC, g.tipoPoliza);
            if (!asiento->error.isEmpty() && !electronica) {
                mensaje += asiento->error;
                return false;
            }
            // The salesman's commission is worked out on what is collected;
            // one without a subaccount of his own earns none in the books.
            // It is recorded here and its lines posted with the entry's, the
            // salesmen and the commission accounts read once per save (once
            // per run with the run's snapshot); what its call would refuse
            // goes through the call after the entry, which answers it.
            const QString falloComision = QStringLiteral("No se guardó la comisión. ");
            bool comisionPorLlamada = g.comision && g.comisionPorLlamada;
            std::vector<Tfunc::MovimientoContable> lineasComision;
            if (g.comision && !g.comisionPorLlamada) {
                data::ComisionesVenta propias;
                data::ComisionesVenta *comisiones = &propias;
                if (g.instantaneas) {
                    if (!g.instantaneas->comisiones)
                        g.instantaneas->comisiones = std::make_shared<data::ComisionesVenta>();
                    comisiones = g.instantaneas->comisiones.get();
                }
                const data::ComisionesVenta::Vendedor v = comisiones->vendedor(f.idVendedor);
                if (v == data::ComisionesVenta::Vendedor::ConSubcuenta) {
                    data::ComisionesVenta::Cobro k;
                    k.idFactura = r.idFactura;
                    k.numMovimiento = r.numMovimiento;
                    k.idSucursal = f.idSucursal;
                    k.idMoneda = f.idMoneda;
                    k.numFactura = QString::number(r.numero);
                    k.cobrado = f.cantidadPagada;
                    k.subtotal = f.subtotal;
                    k.total = f.totalPagar;
                    try {
                        comisionPorLlamada = comisiones->registra(f.idVendedor, k, lineasComision) <= 0;
                    } catch (const db::DbError &x) {
                        mensaje += x.text() + QStringLiteral(" ") + falloComision;
                        return false;
                    }
                } else {
                    comisionPorLlamada = v == data::ComisionesVenta::Vendedor::NoLeido;
                }
            }
            const auto fallaMovimiento = [&](Paso paso, int fila) { return g.falla && g.falla(paso, fila, r); };
            if (electronica ? !contabilizaFacturaElectronica(p, *asiento, r.filas, fallaMovimiento, mensaje)
                            : !posteaAsientoVenta(*func, p, *asiento, lineasComision, falloComision, mensaje)) {
                r.errorAsiento = !asiento->error.isEmpty();
                return false;
            }
            if (comisionPorLlamada && vendedorConSubcuenta(cn, f.idVendedor) &&
                func->AltaComisionesConta(r.idFactura, func->IDFacturaRegistroAlta(r.idFactura), r.numMovimiento, 0) <
                    0) {
                mensaje += func->MensajeError + falloComision;
                return false;
            }
        }

        if (g.conRelacionados && g.parte) {
            for (const CFDIRelacionadoFactura &c : g.relacionados)
                if (func->AltaFacturaCFDIRel(r.idFactura, c.idFacturaRelacionada, c.idTipoRelacion) <= 0) {
                    mensaje += func->MensajeError;
                    return false;
                }
        } else if (g.conRelacionados) {
            const int antes = int(mensaje.size());
            const QString sinCFDI = QStringLiteral("No está seleccionada correctamente el CFDI a relacionar. Fila: ");
            if (f.idCatTipoRelacion <= 0) mensaje += QStringLiteral("No está seleccionado el tipo de relacion. ");
            for (const CFDIRelacionadoFactura &c : g.relacionados) {
                const QString fila = QString::number(c.fila) + QStringLiteral(". ");
                if (c.idFacturaRelacionada <= 0) mensaje += sinCFDI + fila;
                if (c.uuid.trimmed().isEmpty()) mensaje += sinCFDI + fila;
                // A row refused by the procedure fails the save with its message.
                if (c.idFacturaRelacionada > 0 &&
                    func->AltaFacturaCFDIRel(r.idFactura, c.idFacturaRelacionada, c.idTipoRelacion) <= 0)
                    mensaje += func->MensajeError;
            }
            if (g.relacionados.empty()) mensaje += QStringLiteral("No hay CFDIs relacionados. ");
            if (int(mensaje.size()) != antes || falla(Paso::CFDIRelacionados)) {
                mensaje += QStringLiteral(" Errores en el registro de los cfdis relacionados. ");
                return false;
            }
        }

        if (g.conCompra) {
            const FacturaElectronica::Compra &k = g.compra;
            r.idFacturaCompra =
                func->AltaFacturaCompra(r.idFactura, k.ordenCompra, k.numRequisicion, k.numProveedor, k.idPedido,
                                        k.numTienda.trimmed(), k.numTicket.trimmed(), k.quienSolicita.trimmed());
            if (r.idFacturaCompra <= 0) {
                mensaje += func->MensajeError;
                return false;
            }
        }
        if (conElCommit)
            envio.leaveForUnit();
        else
            envio.finish();
        if (falla(Paso::Compra)) return false;

        if (g.arrendamiento) {
            r.idFacturaArrendamiento = func->AltaFacturaArrendamiento(r.idFactura, g.numPredial, g.ubicacion);
            if (r.idFacturaArrendamiento <= 0) {
                mensaje += func->MensajeError;
                return false;
            }
            if (falla(Paso::Arrendamiento)) return false;
        }
        // The complements' records join here, inside the same unit of work.
        if (g.complementos) {
            if (!registraComplementosFactura(r.idFactura, *g.complementos, r.complementos, mensaje)) return false;
            if (falla(Paso::Complementos)) return false;
        }
        return true;
    };
    try {
        // A save whose caller commits next opens no level at all: the end of
        // a level would wait for what is queued, and the caller's unit,
        // rolled back on a refusal, is this document's alone.
        std::optional<db::Transaction> tr;
        if (!g.conElCommit) tr.emplace(cn, g.nivelDelLlamador);
        if (!escribe()) return rehusa();  // rolled back as it goes out of scope
        if (tr) tr->commit();
    } catch (const db::DbError &e) {
        if (conPaso)
            mensaje += e.text() + QLatin1Char(' ');
        else
            mensaje = e.text();
        return rehusa();
    } catch (const std::exception &e) {
        if (!conPaso) throw;
        mensaje += QString::fromUtf8(e.what()) + QLatin1Char(' ');
        return rehusa();
    }
    return r;
}

}  // namespace

using namespace piezas;

db::Numbering::Scope ambitoFacturaCliente(int idEmpresa, const QString &serie, bool electronica) {
    return {{QStringLiteral("idempresa"), idEmpresa},
            {QStringLiteral("tipofactura"), db::Numbering::Fixed("Cliente")},
            {QStringLiteral("eselectronica"), electronica ? 1 : 0},
            {QStringLiteral("serie"), serie}};
}

int escribeMaestroFactura(ProcedimientosFactura p, const Tfunc::FacturaMaestro &f, qint64 *numero,
                          Tfunc::InstantaneasFactura *instantaneas) {
    if (p == ProcedimientosFactura::Electronicos) return func->AltaFacturaMaestroElec(f, numero);
    return instantaneas ? func->AltaFacturaMaestro(f, *instantaneas) : func->AltaFacturaMaestro(f);
}

int escribeLineasFactura(ProcedimientosFactura p, int idFactura, const std::vector<Tfunc::LineaFacturaElec> &lineas,
                         std::vector<Tfunc::IdsLineaFactura> &ids, int *rechazada, bool sinEsperar,
                         bool facturaNueva) {
    if (p == ProcedimientosFactura::Electronicos)
        return func->AltaFacturaDetallesElec(idFactura, lineas, ids, rechazada, sinEsperar, facturaNueva);
    ids.clear();
    int escritas = 0;
    for (const Tfunc::LineaFacturaElec &l : lineas) {
        Tfunc::FacturaDetalle d = l.detalle;
        d.idFactura = idFactura;
        const int id = sinEsperar ? data::altaFacturaDetalleSinEsperar(d) : func->AltaFacturaDetalle(d);
        if (id < 1) {
            if (rechazada) *rechazada = escritas + 1;
            return id;
        }
        if (!sinEsperar) ids.push_back({d.idProducto, id});
        ++escritas;
    }
    return escritas;
}

qint64 numeroPropuestoFacturacion(const QString &serie, qint64 folioInicial) {
    return db::Numbering::shown(func->Conexion(), TablaFacturas, ColumnaNumFactura, ambitoFacturacion(serie),
                                std::max<qint64>(folioInicial, 1));
}


FacturaGuardada guardaFactura(const CabeceraFacturacion &c, const std::vector<LineaFacturacion> &todas) {
    FacturaAGuardar g;
    g.procedimientos = ProcedimientosFactura::Impresos;
    const std::vector<LineaFacturacion> lineas = lineasGuardadas(c, todas);
    const TotalesCotizacion t = totalesFacturacion(lineas, c.tipoMoneda, QString());
    g.documento = documentoFacturacion(c, lineas, t);
    g.maestro = maestroFacturacion(c, lineas, t, g.documento.fluctuacion);
    g.maestro.numFactura = c.numero;
    g.instantaneas = c.instantaneas;
    g.numeraEnSuRango = !c.importada;
    g.folios = c.folios;
    const bool servicios = c.tipoProducto.trimmed().toUpper() == QLatin1String("SERVICIOS");
    for (const LineaFacturacion &l : lineas) {
        FacturaAGuardar::Linea x;
        x.detalle = detalleFacturacion(c, l, 0);
        // Another customer's concept becomes this customer's, with the
        // line's wording; the line then names the new concept.
        x.redaccionNueva = servicios && l.redaccionDeOtroCliente;
        x.codigo = l.codigo;
        x.redaccion = x.detalle.descripcion;
        x.idCuentaRedaccion = l.idCuentaPartida;
        // The catalogue keeps the wording last invoiced.
        if (servicios) x.descripcion = l.redaccion.isNull() ? QStringLiteral("") : l.redaccion;
        g.lineas.push_back(x);
    }
    g.conAsiento = !c.cancelada && !lineas.empty() && !c.gas;
    g.cuentas = {c.idCtaCliente, c.idCtaFluctuacion, c.idCtaIEPS, c.idCtaRetIVA, c.idCtaRetISR, c.idCtaImpLocal};
    g.buscaCuentaEnMoneda = !g.documento.enPesos() && !c.cancelada;
    g.idCuentaEnMoneda = c.idCtaClienteEnDolares;
    g.tipoPoliza = tipoPolizaFacturacion(c);
    g.revisaRFC = !c.cancelada;
    g.exigeRFC = true;
    g.altaRFC = c.altaRFC;
    g.rfcOpcional = c.rfcOpcional;
    g.datosCliente = c.datosCliente;
    g.rfc = c.rfc;
    g.datosRFC = c.datosRFC;
    g.filaRFC = c.filaRFC;
    g.comision = c.idVendedor > 0;
    g.comisionPorLlamada = c.comisionPorLlamada;
    if (c.remisiones && c.tipoProducto.trimmed().toUpper() == QLatin1String("BIENES"))
        g.remisiones = [&c, lineas](int idFactura, int idRFC, const CuentasVenta &cuentas, QString &mensaje) {
            for (const LineaFacturacion &l : lineas)
                if (remisionFacturacion(c, l, idFactura, idRFC, cuentas, mensaje) <= 0) return false;
            return true;
        };
    g.conCompra = !c.sinDatosCompra;
    g.compra.ordenCompra = c.ordenCompra;
    g.compra.numRequisicion = c.numRequisicion;
    g.compra.numProveedor = c.numProveedor;
    g.compra.idPedido = c.numPedido;
    g.arrendamiento = c.arrendamiento;
    g.numPredial = c.numPredial;
    g.ubicacion = c.ubicacion;
    g.nivelDelLlamador = c.nivelDelLlamador;
    g.conElCommit = c.vaConElCommit();
    return guardaEnUnidad(g);
}

FacturaGuardada guardaFactura(const FacturaElectronica &e) {
    FacturaAGuardar g;
    g.procedimientos = ProcedimientosFactura::Electronicos;
    g.maestro = e.maestro;
    g.maestro.numFactura = 0;  // the next of the series, taken inside the unit
    // The lines the invoice stores: those with an amount (all in an
    // invoice in zeros), as their detail rows are written.
    std::vector<LineaDocumento> lineasAsiento;
    for (const LineaFacturaElectronica &l : e.lineas) {
        if (!e.ceros && l.detalle.totalPagar == Currency()) continue;
        FacturaAGuardar::Linea x;
        x.fila = l.fila;
        x.detalle = l.detalle;
        x.detalle.descripcion = sinEspaciosFinales(x.detalle.descripcion);
        x.detalle.subtotalAntRet = x.detalle.subtotal + x.detalle.iva;
        x.detalle.fechaRegistro = e.maestro.fechaFactura;
        x.detalle.usuario = dbmAdministrativo->NomUsuario;
        x.redaccionNueva = l.redaccionNueva;
        x.codigo = l.codigo;
        // Made with the line's text as typed: the description the product
        // is left with once its line is saved.
        x.redaccion = l.detalle.descripcion;
        x.idCuentaRedaccion = l.detalle.idCuentaContable;
        // With the product catalogue the catalogue keeps its own descriptions.
        if (!l.redaccionNueva && !e.catalogoProductos)
            x.descripcion = l.detalle.descripcion.isNull() ? QStringLiteral("") : l.detalle.descripcion;
        lineasAsiento.push_back(lineaAsiento(x.detalle));
        g.lineas.push_back(x);
    }
    Tfunc::FacturaMaestro sinFluctuacion = e.maestro;
    sinFluctuacion.fluctuacion = Currency();
    g.documento = documentoAsiento(sinFluctuacion, e.tipoMoneda, lineasAsiento);
    g.validaLineas = true;
    g.receptorExtranjero = e.receptorExtranjero;
    g.conAsiento = !e.ceros;
    g.cuentas = e.cuentas;
    g.datosRFC = e.datosRFC;
    g.filaRFC = e.filaRFC;
    g.conPagoCliente = true;
    g.numCtaPago = e.numCtaPago;
    g.conRelacionados = e.conRelacionados;
    g.relacionados = e.relacionados;
    g.compra = e.compra;
    // The order the invoice comes from names nothing else.
    if (g.compra.idPedido > 0) g.compra = FacturaElectronica::Compra{g.compra.idPedido, {}, {}, {}, {}, {}, {}};
    g.arrendamiento = e.arrendamiento;
    g.numPredial = e.numPredial;
    g.ubicacion = e.ubicacion;
    g.complementos = &e.complementos;
    g.falla = e.falla;
    return guardaEnUnidad(g);
}

FacturaGuardada guardaFactura(const FacturaParte &p) {
    FacturaAGuardar g;
    g.procedimientos = ProcedimientosFactura::Electronicos;
    g.parte = true;
    g.nivelDelLlamador = true;
    g.maestro = p.maestro;
    for (const Tfunc::FacturaDetalle &d : p.lineas) {
        FacturaAGuardar::Linea x;
        x.detalle = d;
        if (!x.detalle.fechaRegistro.isValid()) x.detalle.fechaRegistro = p.maestro.fechaFactura;
        if (x.detalle.usuario.isEmpty()) x.detalle.usuario = dbmAdministrativo->NomUsuario;
        g.lineas.push_back(x);
    }
    g.revisaRFC = false;
    g.conCompra = false;
    g.conRelacionados = !p.relacionados.empty();
    g.relacionados = p.relacionados;
    return guardaEnUnidad(g);
}

}  // namespace qv::documents
