#include "sales/cotizacion/GuardadoCotizacion.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncAgencia.h"
#include "data/TfuncBusquedas.h"
#include "data/TfuncCotizaciones.h"
#include "documents/TotalesFactura.h"
#include "pickers/NumeroProducto.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Transaction.h"

#include <QHash>

#include <algorithm>

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {

namespace {

const QString TablaCotizaciones = QStringLiteral("cotizaciones");
const QString ColumnaNumCotizacion = QStringLiteral("numcotizacion");

// The key behind a customer quotation number, as its procedure numbers it
// (the same counter row).  The type is written in the text: the customers'
// key holds only their rows (WHERE tipocotizacion = 'Cliente'), and SQLite
// reaches its index for a bound type only by looking at the value bound,
// which makes it prepare the read of the highest again at every save.
db::Numbering::Scope ambitoCotizacion(const QString &serie) {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("tipocotizacion"), db::Numbering::Fixed("Cliente")},
            {QStringLiteral("serie"), serie}};
}

// The catalogue a typed line's wording is registered in (its subaccount's).
CatalogoProducto catalogoRedaccion(const CabeceraCotizacion &c, int idCuentaPartida) {
    return {QStringLiteral("Servicios"), QStringLiteral("Cliente"), c.redaccionesDelCliente ? c.idCliente : 0,
            idCuentaPartida, false};
}

// The number a typed line's wording is registered under: its code when it
// is a number, else 0 (the customer's next number, taken with the others').
int codigoRedaccion(const LineaCotizacion &l) {
    bool numerico = false;
    const int numero = l.codigo.trimmed().toInt(&numerico);
    return numerico && numero > 0 ? numero : 0;
}

// The redaction a typed line stands for, registered under `numero`
// (`tomado`: taken from the counter in this unit of work).
int registraRedaccionCotizacion(const CabeceraCotizacion &c, const LineaCotizacion &l, int numero, bool tomado) {
    Tfunc::Producto p = catalogoRedaccion(c, l.idCuentaPartida).producto(numero, l.redaccion, c.fecha);
    p.numeroTomado = tomado;
    return func->AltaProductos(p);
}

// The wordings of the catalogue items the lines name, queued.
db::Answer pideRedacciones(db::Connection &cn, const std::vector<LineaCotizacion> &lineas) {
    QList<int> ids;
    for (const LineaCotizacion &l : lineas)
        if (l.idProducto > 0 && !ids.contains(l.idProducto)) ids << l.idProducto;
    if (ids.isEmpty()) return {};
    QStringList marcas;
    for (qsizetype k = 0; k < ids.size(); ++k) marcas << QStringLiteral(":p%1").arg(k);
    db::Query q(cn, QStringLiteral("SELECT idproducto, descripcion FROM productos WHERE idproducto IN (%1)")
                        .arg(marcas.join(QStringLiteral(", "))));
    for (qsizetype k = 0; k < ids.size(); ++k) q.bind(QStringLiteral("p%1").arg(k), ids[k]);
    return db::queueAnswer(q);
}

// Each item's wording as read (none when the read was not answered).
QHash<int, QString> redaccionesTenidas(const db::Answer &a) {
    QHash<int, QString> r;
    if (!a.answered()) return r;
    for (int f = 0, n = a.rowCount(); f < n; ++f)
        if (!a.isNull(f, 1)) r.insert(int(a.integer(f, 0)), a.text(f, 1));
    return r;
}

}  // namespace

int numeroPropuestoCotizacion(const QString &serie) {
    return int(
        db::Numbering::shown(func->Conexion(), TablaCotizaciones, ColumnaNumCotizacion, ambitoCotizacion(serie)));
}

CotizacionGuardada guardaCotizacion(const CabeceraCotizacion &c, const std::vector<LineaCotizacion> &capturadas) {
    CotizacionGuardada r;
    // A foreign-currency quotation is stored in pesos at the rate given.
    const bool enPesos = c.tipoMoneda != QStringLiteral("Pesos");
    std::vector<LineaCotizacion> lineas;
    lineas.reserve(capturadas.size());
    for (const LineaCotizacion &l : capturadas) lineas.push_back(enPesos ? lineaEnPesos(l, c.tipoCambio) : l);
    // The amount in words takes the peso's symbol, read in the save's first
    // wait (below).
    const QString pesos = QStringLiteral("Pesos");
    r.totales = totalesCotizacion(lineas, pesos, QString());
    const TotalesCotizacion &t = r.totales;

    Tfunc::DocumentoVenta d;
    d.idCliente = c.idCliente;
    d.idVendedor = c.idVendedor;
    d.tipoPago = c.formaPago;
    d.tipo = QStringLiteral("Cliente");
    d.prefijo = c.serie;
    d.idMoneda = c.idMoneda;
    d.fecha = c.fecha;
    d.diasCondPago = c.diasCondPago;
    d.diasCondEntrega = c.diasCondEntrega;
    d.diasProntoPago = c.diasProntoPago;
    d.descProntoPago = c.descProntoPago;
    // The document's rate: the first line's, or the first one above 0.
    for (const LineaCotizacion &l : lineas)
        if (l.porcIVA > Currency()) {
            d.porcIVA = l.porcIVA;
            break;
        }
    for (const LineaCotizacion &l : lineas)
        if (l.retenciones.tiene) {
            d.tieneRetenciones = true;
            d.porcRetIVA = l.retenciones.porcIVA;
            d.porcRetISR = l.retenciones.porcISR;
            break;
        }
    d.importe = t.importe;
    d.importeDescto = t.descuento;
    d.subtotal = t.subtotal;
    d.iva = t.iva;
    d.subtotalAntRet = t.subtotal + t.iva;
    d.retIVA = t.retIVA;
    d.retISR = t.retISR;
    d.ieps = t.ieps;
    d.totalPagar = t.total;
    d.totalPagarLetra = t.totalLetra;
    d.tipoCambio = Rate::fromCurrency(enPesos ? c.tipoCambio : Currency());
    d.idRFC = c.idRFC;
    d.formaPago = c.formaPago;
    d.condPago = c.condPago;
    d.metodoPago = c.metodoPago;
    d.numCtaPago = c.numCtaPago;
    d.lugarExp = c.lugarExp;
    d.observaciones = c.observaciones;
    d.ordenCompra = c.ordenCompra;
    d.numRequisicion = c.numRequisicion;
    d.numProveedorCompra = c.numProveedorCompra;
    d.numPredial = c.numPredial;
    d.ubicacion = c.ubicacion;

    TfuncCotizaciones fc;
    db::Connection &cn = func->Conexion();
    try {
        db::Transaction tr(cn);
        // The statements that need no answer (the counter's move, the lines,
        // the catalogue's wordings) go without waiting for it (PostgreSQL):
        // with the next read, or with the unit's commit.
        db::Pipeline envio(cn);
        db::Query simbolo(cn, QString::fromLatin1(sqlSimboloMoneda));
        simbolo.bind(QStringLiteral("tipo"), pesos);
        const db::Answer aSimbolo = db::queueAnswer(simbolo);
        // The wordings the catalogue items hold now, read in the same wait:
        // an item that holds its line's wording is not written again.
        const db::Answer aRedacciones = pideRedacciones(cn, lineas);
        // The numbers of the typed lines' new wordings, taken in the same
        // wait as the quotation's: one block per catalogue (the lines'
        // subaccount names it), its numbers in the lines' order.
        struct Bloque {
            int idCuenta = 0;
            qint64 cuantos = 0;
            db::Numbering::Queued numeros;
        };
        std::vector<Bloque> bloques;
        std::vector<std::pair<std::size_t, qint64>> numeroDeLinea;  // each new wording: its block and place there
        for (const LineaCotizacion &l : lineas) {
            if (l.idProducto > 0 || codigoRedaccion(l) != 0) continue;
            auto b = std::find_if(bloques.begin(), bloques.end(),
                                  [&](const Bloque &x) { return x.idCuenta == l.idCuentaPartida; });
            if (b == bloques.end()) b = bloques.insert(bloques.end(), Bloque{l.idCuentaPartida, 0, {}});
            numeroDeLinea.emplace_back(std::size_t(b - bloques.begin()), b->cuantos++);
        }
        for (Bloque &b : bloques)
            b.numeros = db::Numbering::queueBlock(cn, QStringLiteral("productos"), QStringLiteral("numproducto"),
                                                  b.cuantos, catalogoRedaccion(c, b.idCuenta).ambito());
        // The number shown when it is still free, else the next one: of two
        // clerks saving at once the second waits here and takes the next.
        d.numero = int(
            db::Numbering::proposed(cn, TablaCotizaciones, ColumnaNumCotizacion, ambitoCotizacion(c.serie), c.numero));
        const QString simboloPesos = !aSimbolo.answered()   ? func->SimboloMoneda(pesos)
                                     : aSimbolo.rowCount() > 0 ? aSimbolo.field(QStringLiteral("simbolo")).asString()
                                                               : QString();
        r.totales.totalLetra = d.totalPagarLetra = TotalesFactura::TotalEnLetra(t.total, pesos, simboloPesos);
        const QHash<int, QString> redacciones = redaccionesTenidas(aRedacciones);
        std::size_t siguienteNuevo = 0;
        if (c.idRFC > 0 && !ActualizaRFCDocumento(c.idRFC, c.datosRFC)) {
            r.mensaje = func->MensajeError;
            return r;
        }
        const int id = fc.AltaCotizaciones(d);
        if (id <= 0) {
            r.mensaje = func->MensajeError;
            return r;
        }
        for (const LineaCotizacion &l : lineas) {
            int idProducto = l.idProducto;
            int numProducto = 0;
            if (idProducto <= 0) {
                numProducto = codigoRedaccion(l);
                const bool tomado = numProducto == 0;
                if (tomado) {
                    const auto [bloque, lugar] = numeroDeLinea[siguienteNuevo++];
                    numProducto = int(bloques[bloque].numeros.value() + lugar);
                }
                idProducto = registraRedaccionCotizacion(c, l, numProducto, tomado);
                if (idProducto < 1) {
                    r.mensaje = func->MensajeError + QStringLiteral(" la redacción");
                    return r;
                }
            } else if (const auto tenida = redacciones.constFind(idProducto);
                       tenida == redacciones.cend() || *tenida != l.redaccion) {
                // The catalogue keeps the wording last quoted.
                func->ActualizaDescripcionProducto(idProducto, l.redaccion);
            }
            Tfunc::LineaVenta v;
            v.idDocumento = id;
            v.idProducto = idProducto;
            v.claveProducto = numProducto > 0 ? QString::number(numProducto) : l.codigo;
            v.descripcion = l.redaccion;
            while (v.descripcion.endsWith(QLatin1Char(' '))) v.descripcion.chop(1);
            importesADetalle(v, l);
            v.fechaRegistro = c.fecha;
            v.uniMedProducto = l.unidad;
            v.numProducto = numProducto;
            v.idCuentaRetIVA = c.idCtaRetIVA;
            v.idCuentaRetISR = c.idCtaRetISR;
            if (fc.AltaCotizacionDetalle(v) < 1) {
                r.mensaje = func->MensajeError;
                return r;
            }
        }
        if (c.idCompra > 0 && TfuncAgencia().AltaComprasDet(c.idCompra, id, QStringLiteral("Cotizacion")) < 1) {
            r.mensaje = func->MensajeError;
            return r;
        }
        envio.leaveForUnit();
        tr.commit();
        r.idCotizacion = id;
        r.numero = d.numero;
    } catch (const db::DbError &e) {
        r.mensaje = e.text();
        r.idCotizacion = 0;
    }
    return r;
}

}  // namespace qv::sales
