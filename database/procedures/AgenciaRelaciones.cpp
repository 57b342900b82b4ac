// The links between the travel agency's purchase folios and the sale
// receipts and invoices that sell them: the documents of a period with the
// folio each belongs to, and the links of one folio, receipt or invoice.
// Both read in one set-based query, bound to the company and branch of the
// purchase and of the document.
#include "database/procedures/FilasConsulta.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QStringList>

namespace qv::procedures {
namespace {

using K = db::ParamKind;

// The sale receipts ("Recibo") and sale invoices ("Factura") of the company
// and branch in the months of a year ("Por Periodo") or up to a date ("A la
// fecha"), with the folio of the purchase each is linked to (null when none);
// "NO RELACIONADOS" keeps only the documents without a purchase, any other
// search text ("Todos ") all of them.  By kind (invoices, then receipts),
// then date and number, so a listing by kind shows each kind once.
// @choice Cancelled sale documents are left out: they sell nothing.
int repRelComprasRecFac(db::ProcContext &ctx) {
    db::MemTable &t = ctx.rows();
    const QStringList columnas{QStringLiteral("tipodocumento"), QStringLiteral("numdoc"),
                               QStringLiteral("nomcliente"),    QStringLiteral("fecha"),
                               QStringLiteral("subtotal"),      QStringLiteral("iva"),
                               QStringLiteral("totalpagar"),    QStringLiteral("numcompra"),
                               QStringLiteral("iddocumento"),   QStringLiteral("idcompra")};
    t.setColumns(columnas);
    const QString periodo = ctx.text(QStringLiteral("pTipoPeriodo")).trimmed().toUpper();
    QDate desde, hasta;
    if (periodo == QStringLiteral("POR PERIODO")) {
        const int ejercicio = int(ctx.int64(QStringLiteral("pEjercicio")));
        const int mesIni = int(ctx.int64(QStringLiteral("pMesInicial")));
        const int mesFin = int(ctx.int64(QStringLiteral("pMesFinal")));
        if (ejercicio <= 0 || mesIni < 1 || mesFin > 12 || mesIni > mesFin) return 1;
        desde = QDate(ejercicio, mesIni, 1);
        hasta = QDate(ejercicio, mesFin, 1).addMonths(1);
    } else if (periodo == QStringLiteral("A LA FECHA")) {
        hasta = ctx.value(QStringLiteral("pFecha")).toDateTime().date().addDays(1);
        if (!hasta.isValid()) return 1;
    } else {
        return 1;
    }
    const bool sinCompra =
        ctx.text(QStringLiteral("pTipoBusqueda")).trimmed().toUpper() == QStringLiteral("NO RELACIONADOS");
    const QString rango =
        desde.isValid() ? QStringLiteral("AND %1 >= :desde AND %1 < :hasta ") : QStringLiteral("AND %1 < :hasta ");
    const QString libres = sinCompra ? QStringLiteral("AND d.idcompradetalle IS NULL ") : QString();
    const QString sql =
        QStringLiteral(
            "SELECT 'Recibo' AS tipodocumento, r.numrecibo AS numdoc, COALESCE(cl.nomcliente, '') AS nomcliente, "
            "r.fecharecibo AS fecha, r.subtotal, r.iva, r.totalpagar, c.numcompra, r.idrecibo AS iddocumento, "
            "c.idcompra FROM recibos r LEFT JOIN clientes cl ON cl.idcliente = r.idcliente "
            "LEFT JOIN \"compras detalles\" d ON d.tipodocumento = 'Recibo' AND d.iddocumento = r.idrecibo "
            "LEFT JOIN compras c ON c.idcompra = d.idcompra "
            "WHERE r.idempresa = :e AND r.idsucursal = :s AND r.tiporecibo = 'Cliente' "
            "AND r.estadoregistro <> 'Cancelado' AND r.estadorecibo <> 'Cancelado' AND r.eliminado = 0 ") +
        rango.arg(QStringLiteral("r.fecharecibo")) + libres +
        QStringLiteral(
            "UNION ALL SELECT 'Factura', f.numfactura, f.nomcliente, f.fechafactura, f.subtotal, f.iva, "
            "f.totalpagar, c.numcompra, f.idfactura, c.idcompra FROM facturas f "
            "LEFT JOIN \"compras detalles\" d ON d.tipodocumento = 'Factura' AND d.iddocumento = f.idfactura "
            "LEFT JOIN compras c ON c.idcompra = d.idcompra "
            "WHERE f.idempresa = :e AND f.idsucursal = :s AND f.tipofactura = 'Cliente' "
            "AND f.estadofactura <> 'Cancelado' ") +
        rango.arg(QStringLiteral("f.fechafactura")) + libres + QStringLiteral("ORDER BY 1, 4, 2, 9");
    db::Query q(ctx.conn, sql);
    q.bind(QStringLiteral("e"), ctx.int64(QStringLiteral("pIDEmpresa")));
    q.bind(QStringLiteral("s"), ctx.int64(QStringLiteral("pIDSucursal")));
    if (desde.isValid()) q.bind(QStringLiteral("desde"), desde);
    q.bind(QStringLiteral("hasta"), hasta);
    copiaFilas(q, t, columnas);
    return 1;
}

// The links of one purchase folio ("Por compra"), one receipt ("Por recibo")
// or one sale invoice ("Por factura", electronic or not as pEsElectronica
// says, of the series given when one is), of the company and branch.  A
// purchase's own supplier invoices are its lines, not links to a sale, and
// are not listed.
int repRelComprasporFolio(db::ProcContext &ctx) {
    db::MemTable &t = ctx.rows();
    const QStringList columnas{QStringLiteral("numcompra"), QStringLiteral("tipodocumento"),
                               QStringLiteral("seriedoc"),  QStringLiteral("numdoc"),
                               QStringLiteral("fecha"),     QStringLiteral("totalpagar"),
                               QStringLiteral("idcompra"),  QStringLiteral("idcompradetalle")};
    t.setColumns(columnas);
    const QString busqueda = ctx.text(QStringLiteral("pTipoBusqueda")).trimmed().toUpper();
    const QString serie = ctx.text(QStringLiteral("pSerie")).trimmed();
    QString recibos, facturas;
    if (busqueda == QStringLiteral("POR COMPRA")) {
        recibos = facturas = QStringLiteral("AND c.numcompra = :folio ");
    } else if (busqueda == QStringLiteral("POR RECIBO")) {
        recibos = QStringLiteral("AND r.numrecibo = :folio ");
        if (!serie.isEmpty()) recibos += QStringLiteral("AND r.prefijo = :serie ");
        facturas = QStringLiteral("AND 1 = 0 ");
    } else if (busqueda == QStringLiteral("POR FACTURA")) {
        recibos = QStringLiteral("AND 1 = 0 ");
        facturas = QStringLiteral("AND f.numfactura = :folio AND f.eselectronica = :x ");
        if (!serie.isEmpty()) facturas += QStringLiteral("AND f.serie = :serie ");
    } else {
        return 1;
    }
    const QString sql =
        QStringLiteral(
            "SELECT c.numcompra, d.tipodocumento, r.prefijo AS seriedoc, r.numrecibo AS numdoc, "
            "r.fecharecibo AS fecha, r.totalpagar, c.idcompra, d.idcompradetalle FROM \"compras detalles\" d "
            "JOIN compras c ON c.idcompra = d.idcompra "
            "JOIN recibos r ON d.tipodocumento = 'Recibo' AND r.idrecibo = d.iddocumento "
            "AND r.idempresa = c.idempresa AND r.idsucursal = c.idsucursal "
            "WHERE c.idempresa = :e AND c.idsucursal = :s ") +
        recibos +
        QStringLiteral(
            "UNION ALL SELECT c.numcompra, d.tipodocumento, f.serie, f.numfactura, f.fechafactura, f.totalpagar, "
            "c.idcompra, d.idcompradetalle FROM \"compras detalles\" d JOIN compras c ON c.idcompra = d.idcompra "
            "JOIN facturas f ON d.tipodocumento = 'Factura' AND f.idfactura = d.iddocumento "
            "AND f.tipofactura = 'Cliente' AND f.idempresa = c.idempresa AND f.idsucursal = c.idsucursal "
            "WHERE c.idempresa = :e AND c.idsucursal = :s ") +
        facturas + QStringLiteral("ORDER BY 1, 2, 5, 4, 8");
    db::Query q(ctx.conn, sql);
    q.bind(QStringLiteral("e"), ctx.int64(QStringLiteral("pIDEmpresa")));
    q.bind(QStringLiteral("s"), ctx.int64(QStringLiteral("pIDSucursal")));
    q.bind(QStringLiteral("folio"), ctx.int64(QStringLiteral("pFolio")));
    if (busqueda == QStringLiteral("POR FACTURA"))
        q.bind(QStringLiteral("x"), ctx.boolean(QStringLiteral("pEsElectronica")) ? 1 : 0);
    if (!serie.isEmpty() && busqueda != QStringLiteral("POR COMPRA")) q.bind(QStringLiteral("serie"), serie);
    copiaFilas(q, t, columnas);
    return 1;
}

}  // namespace

void registraAgenciaRelaciones() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpRepRelComprasRecFac;1"),
          {{"pTipoPeriodo", K::Text},
           {"pTipoBusqueda", K::Text},
           {"pEjercicio", K::Int64},
           {"pMesInicial", K::Int64},
           {"pMesFinal", K::Int64},
           {"pFecha", K::DateTime},
           {"pIDEmpresa", K::Int64},
           {"pIDSucursal", K::Int64}},
          repRelComprasRecFac);
    r.add(QStringLiteral("stpRepRelComprasporFolio;1"),
          {{"pTipoBusqueda", K::Text},
           {"pSerie", K::Text},
           {"pFolio", K::Int64},
           {"pEsElectronica", K::Boolean},
           {"pIDEmpresa", K::Int64},
           {"pIDSucursal", K::Int64}},
          repRelComprasporFolio);
}

}  // namespace qv::procedures
