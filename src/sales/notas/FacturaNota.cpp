/*
 * Finds the invoice typed in a note's row, decides whether the note may use it, and gives the
 * amount the row takes and the total in words. A refusal travels in the result's mensaje, so
 * callers ask ok() before they use the figures.
 */
#include "sales/notas/FacturaNota.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/money/TLetras.h"

namespace qv::sales {

FacturaNota buscaFacturaNota(const ModoNota &modo, const QString &numero, int idPersona) {
    FacturaNota f;
    const QString folio = numero.trimmed();
    QString aviso;
    // The customer search does not take idPersona, so ownership is checked after the read; the
    // supplier search already narrows by it.
    const int id = modo.cliente ? func->IDFacturaClientePorNumFacComp(folio, aviso)
                                : func->IDFacturaProveedorPorNumFacComp(folio, idPersona);
    if (id > 0) {
        db::Query &q = qry->FacturasporID;
        // This query object is shared, so it is closed before new values are bound and again after
        // the read.
        q.close();
        q.bind(QStringLiteral("pIDFactura"), id);
        q.open();
        // An invoice of another company leaves idFactura at 0 and is reported as not found.
        if (!q.eof() && q.field(QStringLiteral("idempresa")).asInteger() == dbmAdministrativo->IDEmpresa) {
            f.idFactura = id;
            f.fecha = q.field(QStringLiteral("fechafactura")).asDateTime().date();
            f.total = q.field(QStringLiteral("totalpagar")).asCurrency();
            f.saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
            f.idMoneda = q.field(QStringLiteral("idmoneda")).asInteger();
            f.tipoCambio = q.field(QStringLiteral("tipocambio")).asCurrency();
            f.tipoMoneda = q.field(QStringLiteral("tipomoneda")).asString();
            f.simbolo = q.field(QStringLiteral("simbolo")).asString();
            if (modo.cliente && q.field(QStringLiteral("idcliente")).asInteger() != idPersona)
                f.mensaje = QStringLiteral("La factura no corresponde a ese Cliente");
        }
        q.close();
    }
    if (f.idFactura <= 0) {
        f = FacturaNota();
        f.mensaje = QStringLiteral("La factura no se encuentra en el sistema");
    } else if (f.mensaje.isEmpty() && modo.credito && f.saldo <= Currency()) {
        // A wrong customer is reported ahead of a settled balance, because this test runs only
        // while mensaje is empty.
        f.mensaje = QStringLiteral("La factura ya está saldada o cancelada");
    }
    return f;
}

Currency aplicadoDeFila(const ModoNota &modo, const FacturaNota &factura, Currency saldoPorAplicar,
                        Currency enRenglon) {
    if (!modo.credito) return enRenglon;
    return aplicadoPropuesto(saldoPorAplicar, enRenglon, factura.saldo, modo.cliente);
}

QString totalLetraNota(Currency total, const QString &tipoMoneda) {
    return TLetras::ImporteEnLetra(total, tipoMoneda, func->SimboloMoneda(tipoMoneda));
}

}  // namespace qv::sales
