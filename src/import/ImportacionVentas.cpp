// The sales invoices of a workbook ("Facturas (Ventas)", general layout):
// invoices issued and stamped elsewhere, consecutive rows of one key one
// invoice with a line per row that carries an amount, saved through the
// invoicing save (guardaFacturacion) with its entry under one movement
// number.  No CFDI is built or stamped.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/TotalesFactura.h"
#include "import/ImportacionDocumentos.h"
#include "platform/money/AmountText.h"
#include "sales/facturacion/GuardadoFacturacion.h"

#include <QHash>

namespace qv::importacion {
namespace {

using qv::Currency;

struct ClienteVenta {
    int id = 0, cuenta = 0;
};

// A SAT catalogue text (its key or its description) as "key - description",
// with its id; the text as read when neither finds it.
struct ClaveSAT {
    int id = 0;
    QString texto;
};

}  // namespace

// Two passes: every row's customer (by number, "MOSTR" the counter
// customer 1, else by RFC, else by name) must be registered before anything
// is written; then each invoice is one record at its last row.  An invoice
// already in the books under its series and number is passed over; one
// whose UUID is already registered, whose rows do not add up, in dollars
// without exchange rate or in a closed month is refused with nothing of it
// written, and the run goes on.
FinImportacion ImportacionDocumentos::Ventas() {
    Tfunc &f = i_.f_;
    i_.preparaErrores({"SERIE", "FAC No.", "Cliente No.", "NOMBRE", "RFC", "Error"}, {20, 70, 70, 150, 50, 180});
    const auto t = [&](int c, int fila) { return i_.texto(c, fila); };
    const auto numeroCliente = [&](int fila) {
        const QString n = t(3, fila).toUpper();
        return n == u"MOSTR" || n == u"MOSTRADOR" ? 1 : i_.entero(3, fila);
    };
    const auto identidad = [&](int fila) {
        return QStringList{t(1, fila), t(2, fila), QString::number(numeroCliente(fila)), t(4, fila), t(5, fila)};
    };
    const auto moneda = [&](int fila) { return t(23, fila).toUpper() == u"USD" ? 2 : 1; };
    QHash<QString, ClienteVenta> clientes;
    const auto cliente = [&](int fila) {
        const int numero = numeroCliente(fila), idMoneda = moneda(fila);
        const QString rfc = t(5, fila), nombre = t(4, fila);
        const QString llave = QStringLiteral("%1|%2|%3|%4").arg(numero).arg(idMoneda).arg(rfc, nombre);
        auto c = clientes.constFind(llave);
        if (c != clientes.constEnd()) return *c;
        ClienteVenta r;
        if (numero >= 1)
            r.id = f.IDClientePorNum(numero, QStringLiteral("Cliente"), idMoneda, r.cuenta);
        else if (!rfc.isEmpty())
            r.id = f.IDClientePorRFC(rfc, r.cuenta);
        else if (!nombre.isEmpty())
            r.id = f.IDClientePorNombre(nombre, r.cuenta);
        if (r.id <= 0) r = ClienteVenta();
        return *clientes.insert(llave, r);
    };

    // The check pass.
    bool rechazado = false;
    for (int fila = 1; fila <= i_.archivo_->filas; ++fila) {
        if (i_.filaEnBlanco(fila) || t(2, fila).isEmpty()) continue;
        if (cliente(fila).id > 0) continue;
        rechazado = true;
        i_.estado_.HayErrores = true;
        i_.errores_->filas << (identidad(fila) << QStringLiteral("Cte. %1, no está capturado en el sistema. ")
                                                      .arg(numeroCliente(fila)));
    }
    if (rechazado) {
        i_.estado_.TextoErrores = QStringLiteral("No están capturados los clientes de la lista. ");
        return FinImportacion::Detenida;
    }

    const int ventas = f.IDCuentaPorNomFijo(QStringLiteral("VENTAS"));
    const int ivaPorCobrar = f.IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR"));
    const int clientesDolares = f.IDCuentaPorNomFijo(QStringLiteral("CLIENTES DOLARES"));
    const Currency tasaAnual = f.PorcentajeAnual(QStringLiteral("IVA"), i_.sesion_.hoy.year());
    QHash<int, int> cuentasVenta, productos;
    QHash<QString, int> cuentasIVA;
    QHash<QString, ClaveSAT> metodos, formas;
    const auto claveSAT = [&](QHash<QString, ClaveSAT> &cache, const QString &texto, bool metodo) {
        auto c = cache.constFind(texto);
        if (c != cache.constEnd()) return *c;
        ClaveSAT r{0, texto};
        if (!texto.isEmpty()) {
            QString clave = texto, descripcion = texto;
            r.id = metodo ? f.IDCatMetodoPagoPorDesc(texto, clave) : f.IDCatFormaPagoPorDesc(texto, clave);
            if (r.id < 1) {
                clave = texto;
                r.id = metodo ? f.IDCatMetodoPagoPorClave(texto, descripcion)
                              : f.IDCatFormaPagoPorClave(texto, descripcion);
            }
            if (r.id < 1) r.id = 0;
            if (r.id > 0 && !clave.trimmed().isEmpty() && !descripcion.trimmed().isEmpty())
                r.texto = clave.trimmed() + QStringLiteral(" - ") + descripcion.trimmed();
        }
        return *cache.insert(texto, r);
    };

    return i_.corre(true, [&](int fila, QStringList &ident, QString &mensaje) {
        ident = identidad(fila);
        const QString clave = t(2, fila);
        if (clave.isEmpty()) return Paso::Omitida;
        // The invoice is written at its last row.
        int siguiente = fila + 1;
        while (siguiente <= i_.archivo_->filas && i_.filaEnBlanco(siguiente)) ++siguiente;
        if (siguiente <= i_.archivo_->filas && t(2, siguiente) == clave) return Paso::Omitida;
        int primera = fila;
        for (int r = fila - 1; r >= 1; --r) {
            if (i_.filaEnBlanco(r)) continue;
            if (t(2, r) != clave) break;
            primera = r;
        }
        const auto rehusa = [&](int r, const QString &texto) {
            ident = identidad(r);
            mensaje = texto;
            return Paso::Rechazada;
        };
        // The number: from the key's first digit to its end.
        int d = 0;
        while (d < clave.size() && !clave.at(d).isDigit()) ++d;
        bool esNumero = false;
        const qint64 numero = clave.mid(d).toLongLong(&esNumero);
        if (!esNumero || numero < 1) {
            mensaje = QStringLiteral("No se localizó en número consecutivo de la factura. Fac(%1). ").arg(clave);
            return Paso::Detiene;
        }
        const QString serie = t(1, primera);
        QString aviso;
        if (f.IDFacturaClientePorNum(int(numero), serie, true, aviso) > 0) return Paso::Omitida;
        const QString uuid = t(13, primera);
        if (!uuid.isEmpty() && f.IDFacturaPorUUID(QStringLiteral("Cliente"), uuid) > 0)
            return rehusa(primera,
                          QStringLiteral("Ya se encuentra registrado el documento con el UUID %1. ").arg(uuid));
        const QDate fecha = Fecha(t(7, primera).left(10), i_.estado_.FechaAmericana, i_.sesion_.hoy);
        if (!fecha.isValid())
            return rehusa(primera, QStringLiteral("La fecha '%1' no es una fecha válida. ").arg(t(7, primera)));
        if (!f.ValidaPeriodoAbierto(fecha.year(), fecha.month())) return rehusa(primera, f.MensajeError);
        const ClienteVenta cte = cliente(primera);
        const int idMoneda = moneda(primera);
        const bool dolares = idMoneda != 1;
        const Currency tipoCambio = qv::importeDeTexto(t(24, primera));
        if (dolares && tipoCambio <= Currency())
            return rehusa(primera, QStringLiteral("Falta el tipo de cambio de la factura. "));
        const QString estatus = t(6, primera).toUpper();
        const Currency totalPrimera = qv::importeDeTexto(t(11, primera));

        sales::CabeceraFacturacion c;
        c.importada = true;
        c.serie = serie;
        c.numero = numero;
        c.idCliente = cte.id;
        c.idCtaCliente = cte.cuenta;
        c.idMoneda = idMoneda;
        c.idRFC = f.IDRFCCliente(cte.id);
        c.idTipoFactura = 1;
        c.tipoMoneda = dolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos");
        c.tipoCambio = dolares ? tipoCambio : Currency();
        c.idCtaClientesDolares = clientesDolares;
        if (dolares) c.idCtaFluctuacion = f.BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), cte.id);
        c.fecha = fecha.startOfDay();
        c.cancelada = totalPrimera <= Currency() || estatus == u"CANCELADO" || estatus == u"CANCELADA";
        c.uuid = uuid;
        const ClaveSAT metodo = claveSAT(metodos, t(14, primera), true);
        const ClaveSAT forma = claveSAT(formas, t(16, primera), false);
        c.metodoPago = metodo.texto;
        c.idCatMetodoPago = metodo.id;
        c.formaPagoFac = forma.texto;
        c.idCatFormaPago = forma.id;
        c.condPago = t(15, primera);
        c.referencia = t(21, primera);
        c.ordenCompra = t(22, primera);

        std::vector<sales::LineaFacturacion> lineas;
        Currency total;
        for (int r = primera; r <= fila && !c.cancelada; ++r) {
            if (i_.filaEnBlanco(r)) continue;
            const Currency importe = qv::importeDeTexto(t(9, r)), iva = qv::importeDeTexto(t(10, r));
            const Currency totalFila = qv::importeDeTexto(t(11, r)), descuento = qv::importeDeTexto(t(12, r));
            if (qv::importeDeTexto(t(20, r)) != Currency())
                return rehusa(r, QStringLiteral("La importación no registra retenciones locales. "));
            const QString descripcion = t(18, r).isEmpty() ? QString() : t(19, r);
            if (importe <= Currency()) {
                // The row only extends the description of the last line.
                if (!lineas.empty()) lineas.back().redaccion += u' ' + descripcion;
                continue;
            }
            sales::LineaFacturacion l;
            l.importe = importe;
            l.descuento = descuento;
            l.subtotal = importe - descuento;
            l.iva = iva;
            l.total = totalFila;
            if (l.total != l.subtotal + l.iva)
                return rehusa(r, QStringLiteral("El total de la fila (%1) no es el subtotal menos el descuento más el "
                                                "IVA (%2). ")
                                     .arg(qv::conMascara(l.total), qv::conMascara(l.subtotal + l.iva)));
            l.porcIVA = iva != Currency() ? tasaAnual : Currency();
            l.cantidad = Currency(1);
            l.precio = importe;
            l.redaccion = descripcion;
            int posicion = i_.entero(17, r);
            if (posicion < 1) posicion = 1;
            auto v = cuentasVenta.constFind(posicion);
            if (v == cuentasVenta.constEnd())
                v = cuentasVenta.insert(posicion,
                                        ventas > 0 ? std::max(0, f.IDSubCuentaPorPosicion(ventas, posicion)) : 0);
            l.idCuentaPartida = *v;
            if (l.idCuentaPartida < 1)
                return rehusa(r, QStringLiteral("No se encontró la subcuenta %1 de VENTAS. ").arg(posicion));
            const QString tasaTexto = QString::number(l.porcIVA.toDouble(), 'f', 0);
            auto i = cuentasIVA.constFind(tasaTexto);
            if (i == cuentasIVA.constEnd())
                i = cuentasIVA.insert(
                    tasaTexto, ivaPorCobrar > 0 ? std::max(0, f.IDSubCuentaPorNomFijo(ivaPorCobrar, tasaTexto)) : 0);
            l.idCuentaIVA = *i;
            auto p = productos.constFind(l.idCuentaPartida);
            if (p == productos.constEnd())
                p = productos.insert(l.idCuentaPartida,
                                     std::max(0, f.IDProductoPorCuenta(QStringLiteral("Servicios"),
                                                                       QStringLiteral("Cliente"), l.idCuentaPartida)));
            l.idProducto = *p;
            total += l.total;
            lineas.push_back(l);
        }
        if (!c.cancelada && lineas.empty()) return rehusa(primera, QStringLiteral("La factura no tiene importes. "));
        c.totalLetra = qv::sales::TotalesFactura::TotalEnLetra(
            total, c.tipoMoneda, dolares ? QStringLiteral("USD") : QStringLiteral("M.N."));
        const sales::FacturacionGuardada g = sales::guardaFacturacion(c, lineas);
        if (g.idFactura > 0) return Paso::Registrada;
        return rehusa(primera, g.mensaje);
    });
}

}  // namespace qv::importacion
