#include "documents/GuardadoFactura.h"

#include "data/ComisionesVenta.h"
#include "data/FacturasProveedorLote.h"
#include "data/MovimientosContables.h"
#include "data/RedaccionCuenta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/AsientoVenta.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/Rate.h"

#include <map>

namespace qv::sales {

namespace {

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

// The number the header was stored with when it came without one (the
// header's call numbered it).
qint64 numeroGuardado(db::Connection &cn, int idFactura) {
    db::Query q(cn, QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :f"));
    q.bind(QStringLiteral("f"), idFactura);
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("numfactura")).asInt64();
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

}  // namespace

db::Numbering::Scope ambitoFacturaCliente(int idEmpresa, const QString &serie, bool electronica) {
    return {{QStringLiteral("idempresa"), idEmpresa},
            {QStringLiteral("tipofactura"), db::Numbering::Fixed("Cliente")},
            {QStringLiteral("eselectronica"), electronica ? 1 : 0},
            {QStringLiteral("serie"), serie}};
}

PolizaVenta polizaFactura(int numMovimiento, int idFactura, qint64 numero, const QString &serie,
                          const QDateTime &fecha, int idRFC, const QString &tipoPoliza) {
    return {dbmAdministrativo->IDEmpresa,
            numMovimiento,
            idFactura,
            QStringLiteral("Fac"),
            tipoPoliza,
            int(numero),
            fecha,
            idRFC,
            QStringLiteral("Factura: ") + QString::number(numero),
            nombreDocumentoVenta(QStringLiteral("factura"), serie, numero)};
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
        const int id = func->AltaFacturaDetalle(d);
        if (id < 1) {
            if (rechazada) *rechazada = escritas + 1;
            return id;
        }
        ids.push_back({d.idProducto, id});
        ++escritas;
    }
    return escritas;
}

qint64 numeroPropuestoFacturacion(const QString &serie, qint64 folioInicial) {
    return db::Numbering::shown(func->Conexion(), TablaFacturas, ColumnaNumFactura, ambitoFacturacion(serie),
                                std::max<qint64>(folioInicial, 1));
}

FacturacionGuardada guardaFactura(const CabeceraFacturacion &c, const std::vector<LineaFacturacion> &todas) {
    FacturacionGuardada r;
    const std::vector<LineaFacturacion> lineas = lineasGuardadas(c, todas);
    const TotalesCotizacion t = totalesFacturacion(lineas, c.tipoMoneda, QString());
    const DocumentoVenta documento = documentoFacturacion(c, lineas, t);
    Tfunc::FacturaMaestro f = maestroFacturacion(c, lineas, t, documento.fluctuacion);

    db::Connection &cn = func->Conexion();
    try {
        db::Transaction tr(cn, c.nivelDelLlamador);
        // The number shown when it is still free, else the next one: of two
        // clerks saving at once the second waits here and takes the next,
        // which must still lie in the authorised range.
        f.numFactura = c.importada
                           ? c.numero
                           : db::Numbering::proposed(cn, TablaFacturas, ColumnaNumFactura, ambitoFacturacion(c.serie),
                                                     c.numero, std::max<qint64>(c.folios.folioInicial, 1));
        if (const QString rango = c.importada ? QString() : validaRangoFolios(c.folios, f.numFactura, c.fecha.date());
            !rango.isEmpty()) {
            r.mensaje = rango;
            return r;
        }
        CuentasVenta cuentas{c.idCtaCliente, c.idCtaFluctuacion, c.idCtaIEPS,
                             c.idCtaRetIVA,  c.idCtaRetISR,      c.idCtaImpLocal};
        if (!documento.enPesos() && !c.cancelada) {
            // The customer's own subaccount under "CLIENTES DOLARES".
            cuentas.idCuentaCliente = cuentaClienteEnMoneda(c);
            if (cuentas.idCuentaCliente <= 0) {
                r.mensaje = func->MensajeError + QStringLiteral("No se encontró la cuenta en dólares del cliente. ");
                return r;
            }
        }
        // The customer's RFC as the document states it.
        if (!c.cancelada) {
            if (f.idRFC < 1 && c.altaRFC) {
                const DatosRFCDocumento &k = c.datosRFC;
                f.idRFC = func->AltaRFC(c.rfc, k.nombre, k.tipoPersona, k.calle, k.numExterior, QString(), k.colonia,
                                        k.codigoPostal.trimmed().toInt(), k.localidad, k.estado, k.pais, false, true);
            }
            if (f.idRFC < 1 && !(c.rfcOpcional && c.idRFC <= 0)) {
                r.mensaje = func->MensajeError + QStringLiteral("No se encuentra el rfc seleccionado. ");
                return r;
            }
            const bool leida = c.filaRFC && f.idRFC == c.idRFC;
            if (c.datosCliente && f.idRFC > 0 &&
                !(leida ? ActualizaRFCDocumento(*c.filaRFC, c.datosRFC) : ActualizaRFCDocumento(f.idRFC, c.datosRFC))) {
                r.mensaje = func->MensajeError;
                return r;
            }
        }
        const int idFactura = escribeMaestroFactura(ProcedimientosFactura::Impresos, f, nullptr, c.instantaneas);
        if (idFactura <= 0) {
            r.mensaje = func->MensajeError;
            return r;
        }
        if (f.numFactura <= 0) f.numFactura = numeroGuardado(cn, idFactura);
        const int numMovimiento = func->SiguienteNumMovimiento();

        const bool servicios = c.tipoProducto.trimmed().toUpper() == QLatin1String("SERVICIOS");
        QStringList avisos;
        std::map<int, QString> redacciones;
        for (const LineaFacturacion &l : lineas) {
            Tfunc::FacturaDetalle d = detalleFacturacion(c, l, idFactura);
            // Another customer's concept becomes this customer's, with the
            // line's wording; the line then names the new concept.  Its
            // code is the number proposed: taken here, the next free one
            // when another concept of the customer holds it (another line
            // of this invoice, or another clerk's meanwhile).
            if (servicios && l.redaccionDeOtroCliente) {
                bool numerico = true;
                const qint64 propuesto = l.codigo.trimmed().isEmpty() ? 0 : l.codigo.trimmed().toLongLong(&numerico);
                if (!numerico) {
                    r.mensaje = QStringLiteral("El código de la redacción no es un número: ") + l.codigo.trimmed() +
                                QStringLiteral(". ");
                    return r;
                }
                qint64 numero = 0;
                d.idProducto = AltaRedaccionDelCliente(propuesto, numero, d.descripcion, l.idCuentaPartida, c.idCliente,
                                                       c.tipoProducto, QStringLiteral("Cliente"), c.fecha);
                if (d.idProducto <= 0) {
                    r.mensaje = func->MensajeError + QStringLiteral(" la redacción");
                    return r;
                }
                if (const QString aviso = db::Numbering::takenNotice(propuesto, numero, QStringLiteral("la redacción"));
                    !aviso.isEmpty())
                    avisos << aviso;
            }
            std::vector<Tfunc::IdsLineaFactura> ids;
            if (escribeLineasFactura(ProcedimientosFactura::Impresos, idFactura, {{d, false, {}}}, ids) < 1) {
                r.mensaje = func->MensajeError;
                return r;
            }
            if (c.remisiones && c.tipoProducto.trimmed().toUpper() == QLatin1String("BIENES") &&
                remisionFacturacion(c, l, idFactura, f.idRFC, cuentas, r.mensaje) <= 0)
                return r;
            // The catalogue keeps the wording last invoiced.
            if (servicios && d.idProducto > 0) redacciones[d.idProducto] = l.redaccion;
        }
        // Each concept's last wording, once: what an earlier line of the same
        // concept wrote would never be seen.  The updates go with the next
        // statements that wait (the entry's) instead of waiting alone.
        db::Pipeline envio(cn);
        for (const auto &[idProducto, redaccion] : redacciones)
            func->ActualizaDescripcionProducto(idProducto, redaccion);

        if (!c.cancelada && !lineas.empty() && !c.gas) {
            const AsientoVenta a = asientoVenta(documento, cuentas);
            if (!a.error.isEmpty()) {
                r.mensaje = a.error;
                return r;
            }
            const PolizaVenta p = polizaFactura(numMovimiento, idFactura, f.numFactura, c.serie, c.fecha, f.idRFC,
                                                tipoPolizaFacturacion(c));
            // The salesman's commission is worked out on what is collected;
            // one without a subaccount of his own earns none in the books.
            // It is recorded here and its lines posted with the entry's, the
            // salesmen and the commission accounts read once per save (once
            // per run with the run's snapshot); what its call would refuse
            // goes through the call after the entry, which answers it.
            const QString falloComision = QStringLiteral("No se guardó la comisión. ");
            bool comisionPorLlamada = c.idVendedor > 0 && c.comisionPorLlamada;
            std::vector<Tfunc::MovimientoContable> lineasComision;
            if (c.idVendedor > 0 && !c.comisionPorLlamada) {
                data::ComisionesVenta propias;
                data::ComisionesVenta *comisiones = &propias;
                if (c.instantaneas) {
                    if (!c.instantaneas->comisiones)
                        c.instantaneas->comisiones = std::make_shared<data::ComisionesVenta>();
                    comisiones = c.instantaneas->comisiones.get();
                }
                const data::ComisionesVenta::Vendedor v = comisiones->vendedor(c.idVendedor);
                if (v == data::ComisionesVenta::Vendedor::ConSubcuenta) {
                    data::ComisionesVenta::Cobro k;
                    k.idFactura = idFactura;
                    k.numMovimiento = numMovimiento;
                    k.idSucursal = f.idSucursal;
                    k.idMoneda = f.idMoneda;
                    k.numFactura = QString::number(f.numFactura);
                    k.cobrado = f.cantidadPagada;
                    k.subtotal = f.subtotal;
                    k.total = f.totalPagar;
                    try {
                        comisionPorLlamada = comisiones->registra(c.idVendedor, k, lineasComision) <= 0;
                    } catch (const db::DbError &x) {
                        r.mensaje = x.text() + QStringLiteral(" ") + falloComision;
                        return r;
                    }
                } else {
                    comisionPorLlamada = v == data::ComisionesVenta::Vendedor::NoLeido;
                }
            }
            if (!posteaAsientoVenta(*func, p, a, lineasComision, falloComision, r.mensaje)) return r;
            if (comisionPorLlamada && vendedorConSubcuenta(cn, c.idVendedor) &&
                func->AltaComisionesConta(idFactura, func->IDFacturaRegistroAlta(idFactura), numMovimiento, 0) < 0) {
                r.mensaje = func->MensajeError + falloComision;
                return r;
            }
        }
        if (c.arrendamiento && func->AltaFacturaArrendamiento(idFactura, c.numPredial, c.ubicacion) < 1) {
            r.mensaje = func->MensajeError;
            return r;
        }
        if (!c.sinDatosCompra && func->AltaFacturaCompra(idFactura, c.ordenCompra, c.numRequisicion, c.numProveedor, c.numPedido, QString(),
                                    QString(), QString()) < 1) {
            r.mensaje = func->MensajeError;
            return r;
        }
        envio.finish();
        tr.commit();
        r.avisos = avisos;
        r.idFactura = idFactura;
        r.numero = f.numFactura;
        r.numMovimiento = numMovimiento;
        r.idRFC = f.idRFC;
    } catch (const db::DbError &e) {
        r.mensaje = e.text();
        r.idFactura = 0;
    }
    return r;
}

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
    if (cn.transactionDepth() <= 0)
        throw db::DbError(QStringLiteral("Un lote de facturas se guarda dentro de su unidad."));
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
            e.fluctuacion = c.idCtaFluctuacion > 0 ? c.idCtaFluctuacion : h.fluctuacion;
            if (e.fluctuacion <= 0)
                h.fluctuacion = e.fluctuacion =
                    func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), c.idCliente);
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
    const qint64 primerMovimiento = db::Numbering::nextBlock(
        cn, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"), qint64(documentos.size()));
    std::vector<int> ids;
    if (data::altaFacturasProveedor(lote, 0, ids) < 1 || ids.size() != documentos.size()) rehusa(func->MensajeError);

    // Each concept's last wording, once for the set.
    std::map<int, QString> redacciones;
    std::vector<Tfunc::MovimientoContable> movimientos;
    for (std::size_t i = 0; i < documentos.size(); ++i) {
        const CabeceraFacturacion &c = documentos[i].cabecera;
        const Preparado &p = preparados[i];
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
        if (const QString q = descuadreAsientoVenta(poliza, a); !q.isEmpty()) rehusa(q);
        const std::vector<Tfunc::MovimientoContable> m = movimientosAsientoVenta(poliza, a);
        movimientos.insert(movimientos.end(), m.begin(), m.end());
    }
    db::Pipeline envio(cn);
    for (const auto &[idProducto, redaccion] : redacciones) func->ActualizaDescripcionProducto(idProducto, redaccion);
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

}  // namespace qv::sales
