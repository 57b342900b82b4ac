/*
 * Numbers and stores one customer invoice with its header, lines, accounting entry, commission,
 * lease and purchase data. guardaFacturacion works out totals and header in memory first, then
 * does its writing inside one transaction, where the header comes first because the later records
 * need its id. Each refusal returns before the commit with the reason in mensaje and idFactura
 * still 0, so callers tell success by idFactura. The number proposed on screen and the one taken
 * by the save use the same table, column and scope, which must stay alike for both to agree.
 */
#include "documents/GuardadoFacturacion.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/AsientoVenta.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/Rate.h"

namespace qv::sales {

namespace {

const QString TablaFacturas = QStringLiteral("facturas");
const QString ColumnaNumFactura = QStringLiteral("numfactura");

// The key behind a printed customer document's number, as the header's
// procedure numbers it.
db::Numbering::Scope ambitoFacturacion(const QString &serie) {
    // Company, invoice type, electronic flag and series together delimit one sequence, so series A
    // and B may both hold number 15. The flag is fixed at 0, which keeps electronic invoices out
    // of this count.
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("tipofactura"), QStringLiteral("Cliente")},
            {QStringLiteral("eselectronica"), 0},
            {QStringLiteral("serie"), serie}};
}

// Blanks and case are ignored, so " Pesos" and "PESOS" are equal; other text, the empty one
// included, counts as another currency.
bool enPesosFac(const QString &tipoMoneda) {
    return tipoMoneda.trimmed().toUpper() == QLatin1String("PESOS");
}

// The document as its entry reads it: in its own currency, the lines
// converted to pesos by the entry at the document's rate.
DocumentoVenta documentoFacturacion(const CabeceraFacturacion &c, const std::vector<LineaFacturacion> &lineas,
                                    const TotalesCotizacion &t, Currency fluctuacion) {
    DocumentoVenta d;
    d.tipoMoneda = c.tipoMoneda;
    // A document in pesos carries a rate of zero instead of one.
    d.tipoCambio = enPesosFac(c.tipoMoneda) ? Currency() : c.tipoCambio;
    d.fecha = c.fecha;
    d.totalPagar = t.total;
    d.fluctuacion = fluctuacion;
    for (const LineaFacturacion &l : lineas) {
        // Lines without a positive total add nothing to the entry and are left out, so d.lineas
        // can be shorter than the list received and their indexes need not match.
        if (l.total <= Currency()) continue;
        LineaDocumento x;
        x.cantidad = l.cantidad;
        x.importe = l.importe;
        x.descuento = l.descuento;
        x.base = l.subtotal;
        x.iva = l.iva;
        x.ieps = l.ieps;
        x.retIVA = l.retIVA;
        x.retISR = l.retISR;
        x.total = l.total;
        x.porcIVA = l.porcIVA;
        x.exenta = l.exenta;
        x.idCuentaVentas = l.idCuentaPartida;
        x.idCuentaIVA = l.idCuentaIVA;
        d.lineas.push_back(x);
    }
    return d;
}

// An unknown salesman gives no row and answers false, the same as one whose account is zero.
bool vendedorConSubcuenta(db::Connection &cn, int idVendedor) {
    db::Query q(cn, QStringLiteral("SELECT idcuentacontable FROM vendedores WHERE idvendedor = :v"));
    q.bind(QStringLiteral("v"), idVendedor);
    q.open();
    return !q.eof() && q.field(QStringLiteral("idcuentacontable")).asInt64() > 0;
}

}  // namespace

// Only a proposal for the screen: the save asks the numbering again, as another clerk may have
// taken the number meanwhile. A series without a usable first number starts at 1.
qint64 numeroPropuestoFacturacion(const QString &serie, qint64 folioInicial) {
    return db::Numbering::shown(func->Conexion(), TablaFacturas, ColumnaNumFactura, ambitoFacturacion(serie),
                                std::max<qint64>(folioInicial, 1));
}

FacturacionGuardada guardaFacturacion(const CabeceraFacturacion &c, const std::vector<LineaFacturacion> &todas) {
    FacturacionGuardada r;
    std::vector<LineaFacturacion> lineas;
    // A cancelled document keeps no lines, so its totals are worked on an empty list and neither
    // details nor an entry follow. Otherwise lines totalling zero or less are dropped here, before
    // the totals, so header, details and entry all rest on the same lines.
    if (!c.cancelada)
        for (const LineaFacturacion &l : todas)
            if (l.total > Currency()) lineas.push_back(l);
    const TotalesCotizacion t = totalesFacturacion(lineas, c.tipoMoneda, QString());
    const bool pesos = enPesosFac(c.tipoMoneda);
    // Worked once and used for both the header and the entry, so the two cannot differ; in pesos
    // it is zero.
    const Currency fluctuacion = pesos ? Currency() : fluctuacionFacturacion(t.total, c.tipoCambio);

    Tfunc::FacturaMaestro f;
    f.idEmpresa = dbmAdministrativo->IDEmpresa;
    f.idSucursal = dbmAdministrativo->IDSucursal;
    f.idCliente = c.idCliente;
    f.idVendedor = c.idVendedor;
    f.tipoPago = c.tipoPago;
    f.tipoFactura = QStringLiteral("Cliente");
    f.idMoneda = c.idMoneda;
    f.fechaFactura = c.fecha;
    f.diasCondPago = c.diasCondPago;
    f.diasCondEntrega = c.diasCondEntrega;
    f.diasProntoPago = c.diasProntoPago;
    f.descProntoPago = c.descProntoPago;
    f.porcIVA = porcIVAEncabezado(lineas);
    for (const LineaFacturacion &l : lineas)
        if (l.retenciones.tiene) {
            // The header has room for one pair of rates, so with several withholding lines the
            // last one's rates stay. The amounts below come from the totals and cover all the
            // lines.
            f.tieneRetenciones = true;
            f.porcRetIVA = l.retenciones.porcIVA;
            f.porcRetISR = l.retenciones.porcISR;
        }
    f.importe = t.importe;
    f.importeDescto = t.descuento;
    f.subtotal = t.subtotal;
    f.iva = t.iva;
    // The amount before withholdings: a subtotal of 1,000.00 with IVA of 160.00 gives 1,160.00.
    // IEPS is not part of it and travels in its own field.
    f.subtotalAntRet = t.subtotal + t.iva;
    f.retIVA = t.retIVA;
    f.retISR = t.retISR;
    f.totalPagar = t.total;
    f.estadoRegistro = c.cancelada ? QStringLiteral("Cancelado") : QStringLiteral("Pendiente de pago");
    f.totalPagarLetra = c.totalLetra;
    f.idMonedaPago = c.idMoneda;
    f.tipoCambio = Rate::fromCurrency(pesos ? Currency() : c.tipoCambio);
    f.fluctuacion = fluctuacion;
    f.clasificacionFac = c.tipoProducto;
    f.ieps = t.ieps;
    f.idTipoFac = c.idTipoFactura;
    f.idRFC = c.idRFC;
    f.serie = c.serie;
    f.tipoComprobante = QStringLiteral("ingreso");
    f.esElectronica = false;
    f.condPago = c.tipoPago;
    f.metodoPago = c.metodoPago;
    f.numCtaPago = c.numCtaPago;
    f.lugarExp = c.lugarExp;
    // These values replace some set above, condPago and esElectronica among them, so this block
    // has to stay after the general assignments.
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
    }

    db::Connection &cn = func->Conexion();
    try {
        // The number is taken inside the transaction that stores the header, so both stand or fall
        // together.
        db::Transaction tr(cn);
        // The number shown when it is still free, else the next one: of two
        // clerks saving at once the second waits here and takes the next,
        // which must still lie in the authorised range.
        f.numFactura = c.importada
                           ? c.numero
                           : db::Numbering::proposed(cn, TablaFacturas, ColumnaNumFactura, ambitoFacturacion(c.serie),
                                                     c.numero, std::max<qint64>(c.folios.folioInicial, 1));
        // Checked after the number is settled, since it may differ from the one shown: if 120 was
        // proposed, is taken by now and the range ends at 120, the save gets 121 and is refused.
        // An imported document keeps its own number and skips this check.
        if (const QString rango = c.importada ? QString() : validaRangoFolios(c.folios, f.numFactura, c.fecha.date());
            !rango.isEmpty()) {
            r.mensaje = rango;
            return r;
        }
        CuentasVenta cuentas{c.idCtaCliente, c.idCtaFluctuacion, c.idCtaIEPS, c.idCtaRetIVA, c.idCtaRetISR, 0};
        // Done before the header is stored, and only when an entry may follow; the subaccount
        // replaces the customer's peso account in the cargo.
        if (!pesos && !c.cancelada) {
            // The customer's own subaccount under "CLIENTES DOLARES".
            cuentas.idCuentaCliente = func->BuscaOAltaSubCtaCliente(c.idCliente, c.idCtaClientesDolares);
            if (cuentas.idCuentaCliente <= 0) {
                r.mensaje = func->MensajeError + QStringLiteral("No se encontró la cuenta en dólares del cliente. ");
                return r;
            }
        }
        const int idFactura = func->AltaFacturaMaestro(f);
        if (idFactura <= 0) {
            r.mensaje = func->MensajeError;
            return r;
        }
        // Taken for cancelled documents too, so numMovimiento in the result does not prove that an
        // entry exists.
        const int numMovimiento = func->SiguienteNumMovimiento();
        const QString descripcion = QStringLiteral("Factura: ") + QString::number(f.numFactura);

        for (const LineaFacturacion &l : lineas) {
            Tfunc::FacturaDetalle d;
            d.idFactura = idFactura;
            d.idProducto = l.idProducto;
            d.numProducto = l.numPartida;
            // Trailing blanks are cut only in the stored detail; the catalogue update further down
            // receives the wording as captured.
            d.descripcion = l.redaccion;
            while (d.descripcion.endsWith(QLatin1Char(' '))) d.descripcion.chop(1);
            d.precioUnitario = l.precio.toDouble();
            d.cantidad = l.cantidad;
            d.importe = l.importe;
            d.importeDescto = l.descuento;
            d.subtotal = l.subtotal;
            d.porcentajeIVA = l.porcIVA;
            d.iva = l.iva;
            d.subtotalAntRet = l.subtotal + l.iva;
            d.tieneRetenciones = l.retenciones.tiene;
            d.porcentajeRetIVA = l.retenciones.porcIVA;
            d.porcentajeRetISR = l.retenciones.porcISR;
            d.retIVA = l.retIVA;
            d.retISR = l.retISR;
            d.porcentajeIEPS = l.porcIEPS;
            d.ieps = l.ieps;
            d.totalPagar = l.total;
            d.idCuentaContable = l.idCuentaPartida;
            d.fechaRegistro = c.fecha;
            d.usuario = dbmAdministrativo->NomUsuario;
            // For BIENES the unit is the one given for the whole document; for other product types
            // each line brings its own.
            d.uniMedProducto =
                c.tipoProducto.trimmed().toUpper() == QLatin1String("BIENES") ? c.unidadBienes : l.unidad;
            d.idCuentaIVA = l.idCuentaIVA;
            d.esExenta = l.exenta;
            if (func->AltaFacturaDetalle(d) < 1) {
                r.mensaje = func->MensajeError;
                return r;
            }
            // The catalogue keeps the wording last invoiced.
            if (c.tipoProducto.trimmed().toUpper() == QLatin1String("SERVICIOS") && l.idProducto > 0)
                func->ActualizaDescripcionProducto(l.idProducto, l.redaccion);
        }

        // Without lines there is nothing to post, and a cancelled invoice is stored with no
        // accounting effect. The accounts in use are those settled before the header was written.
        if (!c.cancelada && !lineas.empty()) {
            const AsientoVenta a = asientoVenta(documentoFacturacion(c, lineas, t, fluctuacion), cuentas);
            if (!a.error.isEmpty()) {
                r.mensaje = a.error;
                return r;
            }
            const PolizaVenta p{dbmAdministrativo->IDEmpresa,
                                numMovimiento,
                                idFactura,
                                QStringLiteral("Fac"),
                                QStringLiteral("CDO"),
                                int(f.numFactura),
                                c.fecha,
                                c.idRFC,
                                descripcion};
            // The posting receives r.mensaje to fill in, so the reason is already in place when
            // this returns.
            if (!posteaAsientoVenta(*func, p, a, r.mensaje)) return r;
            // The salesman's commission is worked out on what is collected;
            // one without a subaccount of his own earns none in the books.
            if (c.idVendedor > 0 && vendedorConSubcuenta(cn, c.idVendedor) &&
                func->AltaComisionesConta(idFactura, func->IDFacturaRegistroAlta(idFactura), numMovimiento, 0) < 0) {
                r.mensaje = func->MensajeError + QStringLiteral("No se guardó la comisión. ");
                return r;
            }
        }
        if (c.arrendamiento && func->AltaFacturaArrendamiento(idFactura, c.numPredial, c.ubicacion) < 1) {
            r.mensaje = func->MensajeError;
            return r;
        }
        // Stored for every invoice, cancelled ones included and even when the order data are
        // blank, so a failure here refuses the whole save.
        if (func->AltaFacturaCompra(idFactura, c.ordenCompra, c.numRequisicion, c.numProveedor, c.numPedido, QString(),
                                    QString(), QString()) < 1) {
            r.mensaje = func->MensajeError;
            return r;
        }
        // The result is filled only after the commit has gone through; if it throws, the catch
        // returns the error text with idFactura at 0.
        tr.commit();
        r.idFactura = idFactura;
        r.numero = f.numFactura;
        r.numMovimiento = numMovimiento;
    } catch (const db::DbError &e) {
        r.mensaje = e.text();
        r.idFactura = 0;
    }
    return r;
}

}  // namespace qv::sales
