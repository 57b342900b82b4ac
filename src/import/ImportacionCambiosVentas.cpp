// The registered sales a workbook changes: "Ventas Modificar Cliente" moves
// each invoice to the customer of its row (registered on the way when the
// firm lacks it), "Cancelar facturas" cancels each one through the
// cancellation procedure.  Each invoice one record; an invoice already as
// the row wants it is passed over, so a second run changes nothing.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "import/ImportacionDocumentos.h"
#include "parties/GuardadoCliente.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "treasury/depositos/CobranzaFacturas.h"

namespace qv::importacion {

// Runs two import types over one row layout start: columns 1 and 2 give series and folio, which
// lead to the invoice id, its present customer and its state. From there `cancela` picks the
// branch, cancelling the invoice or finding (or registering) the row's customer and moving the
// invoice to it. Rows run under corre(true, ...), so a Rechazada row is listed and the next one
// follows, while Detiene ends the run; the customer branch uses Detiene once its invoice is found.
FinImportacion ImportacionDocumentos::CambiosVentas(bool cancela) {
    Tfunc &f = i_.f_;
    i_.preparaErrores({"No. FACTURA", "ERROR"}, {90, 450});
    const auto t = [&](int c, int fila) { return i_.texto(c, fila); };
    const int idPesos = f.IDMonedaPorTipo(QStringLiteral("Pesos"));
    i_.estado_.IDMoneda = idPesos;
    // Declared outside the row lambda so that every row binds its own id to the same query.
    qv::db::Query datosFactura(i_.c_, QStringLiteral("SELECT idcliente, estadoregistro FROM facturas WHERE "
                                                     "idfactura = :id"));
    GuardadoCliente guardado(f, i_.c_);
    return i_.corre(true, [&](int fila, QStringList &ident, QString &mensaje) {
        const QString serie = t(1, fila), clave = t(2, fila);
        ident = {clave};
        if (clave.isEmpty()) return Paso::Omitida;
        const int numero = qv::depositos::NumDocumentoBuscado(clave).second;
        if (numero < 1) {
            // The folio alone may not tell rows apart, so the listed identity is replaced by one
            // that also carries the row number.
            ident = {QStringLiteral("No se localizó en número consecutivo de la factura. Fac(%1). Fila: %2")
                         .arg(clave)
                         .arg(fila)};
            mensaje = QStringLiteral("La factura no se encuentra");
            return Paso::Rechazada;
        }
        // The electronic mark sits in column 3 for cancellations and column 6 for customer
        // changes. Blank or exactly "No" means not electronic; other text, "NO" included, counts
        // as electronic.
        const QString marca = t(cancela ? 3 : 6, fila);
        const bool electronica = !marca.isEmpty() && marca != u"No";
        QString aviso;
        const int idFactura = f.IDFacturaClientePorNum(numero, serie, electronica, aviso);
        if (idFactura <= 0) {
            ident = {QStringLiteral("%1 Fila: %2").arg(clave).arg(fila)};
            mensaje = QStringLiteral("La factura no se encuentra");
            return Paso::Rechazada;
        }
        datosFactura.bind(QStringLiteral("id"), idFactura);
        datosFactura.open();
        const int clienteActual = datosFactura.field(QStringLiteral("idcliente")).asInteger();
        const QString estado = datosFactura.field(QStringLiteral("estadoregistro")).asString().trimmed();
        // Closed before the branches, since several of them return early and the next row binds it
        // again.
        datosFactura.close();
        if (cancela) {
            if (estado == u"Cancelado" || estado == u"Cancelada") return Paso::Omitida;
            if (f.CancelarFactura(idFactura) > 0) return Paso::Registrada;
            mensaje = f.MensajeError;
            return Paso::Rechazada;
        }
        // The customer of the row, registered when the firm lacks it.
        const QString numeroTexto = t(3, fila).toUpper();
        // Counter sales name customer 1 by word, which entero would throw on; a blank cell gives 0
        // and leaves the search to RFC or name.
        const int numCliente = numeroTexto == u"MOSTR" || numeroTexto == u"MOSTRADOR" ? 1 : i_.entero(3, fila);
        const QString nombre = t(4, fila), rfc = t(5, fila);
        int cuenta = 0, idCliente = 0;
        // Just one key is tried, in the order number, RFC, name.
        if (numCliente >= 1)
            idCliente = f.IDClientePorNum(numCliente, QStringLiteral("Cliente"), idPesos, cuenta);
        else if (!rfc.isEmpty())
            idCliente = f.IDClientePorRFC(rfc, cuenta);
        else if (!nombre.isEmpty())
            idCliente = f.IDClientePorNombre(nombre, cuenta);
        if (idCliente <= 0) {
            Tfunc::Cliente c;
            c.tipoCliente = QStringLiteral("Cliente");
            c.idMoneda = idPesos;
            c.nomCliente = nombre;
            GuardadoCliente::DivideNombre(c.nomCliente, c.paterno, c.materno, c.nombre);
            // A 12-character RFC marks a company; other lengths, blank included, give a natural
            // person.
            c.tipoPersona = rfc.size() == 12 ? QStringLiteral("Moral") : QStringLiteral("Física");
            // An RFC under 13 characters gains one leading space: 12 become 13, and a blank one
            // becomes a single space.
            c.rfc = rfc.size() < 13 ? QLatin1Char(' ') + rfc : rfc;
            c.tieneSucursales = true;
            c.fechaRegistro = QDateTime(i_.sesion_.hoy, QTime::currentTime());
            c.idEmpresa = i_.sesion_.idEmpresa;
            c.idSucursal = i_.sesion_.idSucursal;
            // The company's next customer number, taken inside the record.
            c.numCliente = int(qv::db::Numbering::next(
                i_.c_, QStringLiteral("clientes"), QStringLiteral("numcliente"),
                {{QStringLiteral("idempresa"), i_.sesion_.idEmpresa}, {QStringLiteral("tipocliente"), c.tipoCliente}}));
            idCliente = guardado.Alta(c);
        }
        // Reached with no id only when Alta gave none, so its Mensaje explains the refusal.
        if (idCliente <= 0) {
            mensaje = QStringLiteral("No está registrado el cliente %1. ").arg(numCliente) + guardado.Mensaje;
            return Paso::Detiene;
        }
        if (idCliente == clienteActual) return Paso::Omitida;
        // A customer registered above belongs to this same record, so a refusal here undoes that
        // registration too.
        if (f.ModFacturasClientes(idFactura, QStringLiteral("idcliente"), QDateTime(i_.sesion_.hoy, QTime(0, 0)),
                                  idCliente, 0, qv::Currency(), qv::Currency(), qv::Currency(), QString()) > 0)
            return Paso::Registrada;
        mensaje = f.MensajeError;
        return Paso::Detiene;
    });
}

}  // namespace qv::importacion
