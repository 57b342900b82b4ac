#include "documents/ConsultaEdoCtaCtes.h"

namespace qv::documents {

namespace {
const QDate kSinFecha(1900, 1, 1);

using Doc = ParametrosEdoCta::Documento;
using Per = ParametrosEdoCta::Periodo;
using Mie = ParametrosEdoCta::Miembro;

// The columns every layout reads, under the same names for the three kinds.
// The dates come as their "yyyy-mm-dd hh:mm:ss" text: the statement only
// shows them, and a date-time value per row costs the PostgreSQL driver a
// time-zone look-up each.  The payment references (slip, cheque, note,
// advance, payment complement) are not here: they come from a second read
// of only the register rows that have one (see referencias).
QString columnas(const ParametrosEdoCta &p) {
    QString id, num, serie, fecha, registro;
    switch (p.documento) {
        case Doc::Facturas:
            id = QStringLiteral("idfactura"), num = QStringLiteral("numfactura"), serie = QStringLiteral("v.serie");
            fecha = QStringLiteral("fechafactura"), registro = QStringLiteral("idfacturaregistro");
            break;
        case Doc::Recibos:
            id = QStringLiteral("idrecibo"), num = QStringLiteral("numrecibo"), serie = QStringLiteral("''");
            fecha = QStringLiteral("fecharecibo"), registro = QStringLiteral("idreciboregistro");
            break;
        case Doc::Remisiones:
            id = QStringLiteral("idremision"), num = QStringLiteral("numremision"), serie = QStringLiteral("''");
            fecha = QStringLiteral("fecharemision"), registro = QStringLiteral("idremisionregistro");
            break;
    }
    QString s =
        QStringLiteral(
            "SELECT v.%1 AS iddocumento, v.%2 AS numdocumento, %3 AS serie, CAST(v.%4 AS VARCHAR(19)) AS "
            "fechadocumento, "
            "v.idcliente, v.numcliente, v.nomcliente, v.totalpagar, v.diasvencidos, "
            "v.numvendedor, v.nomvendedor, CAST(v.fecharegistro AS VARCHAR(19)) AS fecharegistro, v.tiporegistro, "
            "v.formapago, v.cantidadpagada, v.%5 AS idregistro")
            .arg(id, num, serie, fecha, registro);
    const bool facturas = p.documento == Doc::Facturas;
    // Receipts and remissions are peso documents: no currency name.
    s += facturas ? QStringLiteral(", v.documento, v.tipomoneda")
                  : QStringLiteral(", '' AS documento, '' AS tipomoneda");
    // The exchange rates, for the layouts that convert to pesos (receipts and
    // remissions are at rate 1 without fluctuation).
    if (p.conPrefacturas)
        s += facturas ? QStringLiteral(", COALESCE(pfc.ordencompra, '') AS ordencompra, pf.referencia")
                      : QStringLiteral(", '' AS ordencompra, '' AS referencia");
    if (p.miembro != Mie::Pesos)
        s += facturas ? QStringLiteral(", v.tipocambio, v.fluctuacion")
                      : QStringLiteral(", CAST(10000000000 AS BIGINT) AS tipocambio, CAST(0 AS BIGINT) AS fluctuacion");
    return s;
}

// The payment references of one register row: what its slip, cheque, note,
// advance or payment complement says.  Receipts' and remissions' cheque
// payments show no cheque reference, so their rows leave those columns out
// (and the reader takes them as empty).
QString columnasReferencia(const ParametrosEdoCta &p, int parte, const QString &registro, bool conCheques) {
    const QString a = parte == 1 ? QStringLiteral("v") : QStringLiteral("r");
    QString s = QStringLiteral(
                    "SELECT %1 AS parte, %2.%3 AS idregistro, %2.formapago, %2.clavepagoficha, %2.numcobroficha, "
                    "%2.nomcuentabancoficha, %2.numficha, %2.tiponota, %2.numnota, %2.tipochequeanticipo, "
                    "%2.numchequeanticipo, %2.numtarjetaanticipo, %2.meschequeanticipo, %2.nomcuentabancoantich")
                    .arg(QString::number(parte), a, registro);
    s += conCheques ? QStringLiteral(
                          ", %1.tipocheque, %1.numcheque, %1.numtarjeta, %1.mescheque, %1.nomcuentabancoch, "
                          "%1.documento, %1.seriecomplpago, %1.numfacturacomplpago")
                          .arg(a)
                    : QStringLiteral(
                          ", '' AS tipocheque, 0 AS numcheque, 0 AS numtarjeta, 0 AS mescheque, "
                          "'' AS nomcuentabancoch, '' AS documento, '' AS seriecomplpago, "
                          "0 AS numfacturacomplpago");
    if (p.miembro != Mie::Pesos)
        s += QStringLiteral(", %1.tipocambioficha, %1.tipocambionota, %1.tipocambioantficha, %1.tipocambioch").arg(a);
    return s;
}

// The register rows that name a voucher: the only ones with a reference.
QString conReferencia(const QString &alias, bool facturas) {
    QString s = QStringLiteral(
                    " AND %1.tiporegistro <> 'Alta' AND (%1.idcheque > 0 OR %1.idfichadeposito > 0 OR "
                    "%1.idnota > 0 OR %1.idanticipo > 0")
                    .arg(alias);
    if (facturas) s += QStringLiteral(" OR upper(%1.documento) = 'COMPLPAGO'").arg(alias);
    return s + u')';
}

QString registro(Doc d) {
    switch (d) {
        case Doc::Facturas:
            return QStringLiteral("idfacturaregistro");
        case Doc::Recibos:
            return QStringLiteral("idreciboregistro");
        case Doc::Remisiones:
            return QStringLiteral("idremisionregistro");
    }
    return {};
}

// The rows come from the register views without the vouchers' data, the
// references from those with it.
QString vista(Doc d, bool referencias) {
    switch (d) {
        case Doc::Facturas:
            return referencias ? QStringLiteral("vista_facturas_cobros_pagos")
                               : QStringLiteral("vista_facturas_registro_lista");
        case Doc::Recibos:
            return referencias ? QStringLiteral("vista_recibos_cobros_pagos")
                               : QStringLiteral("vista_recibos_registro_lista");
        case Doc::Remisiones:
            return referencias ? QStringLiteral("vista_remisiones_cobros_pagos")
                               : QStringLiteral("vista_remisiones_registro_lista");
    }
    return {};
}

QString orden(const ParametrosEdoCta &p) {
    const QString desempate = QStringLiteral(", v.fecharegistro");
    if (p.miembro == Mie::Pesos) {
        switch (p.documento) {
            case Doc::Facturas:
                return QStringLiteral(
                           " ORDER BY v.numcliente, v.nomcliente, v.idcliente, v.serie, v.numfactura, v.idfactura") +
                       desempate + QStringLiteral(", v.idfacturaregistro");
            case Doc::Recibos:
                return QStringLiteral(" ORDER BY v.numcliente, v.nomcliente, v.numrecibo, v.idrecibo") + desempate +
                       QStringLiteral(", v.idreciboregistro");
            case Doc::Remisiones:
                return QStringLiteral(
                           " ORDER BY v.numcliente, v.nomcliente, v.idcliente, v.fecharemision, v.idremision") +
                       desempate + QStringLiteral(", v.idremisionregistro");
        }
    }
    switch (p.documento) {
        case Doc::Facturas:
            return QStringLiteral(" ORDER BY v.numcliente, v.serie, v.numfactura, v.idfactura") + desempate +
                   QStringLiteral(", v.idfacturaregistro");
        case Doc::Recibos:
            return QStringLiteral(" ORDER BY v.numcliente, v.nomcliente, v.numrecibo, v.idrecibo") + desempate +
                   QStringLiteral(", v.idreciboregistro");
        case Doc::Remisiones:
            return QStringLiteral(" ORDER BY v.numcliente, v.fecharemision, v.idremision") + desempate +
                   QStringLiteral(", v.idremisionregistro");
    }
    return {};
}

// A supplier statement's rows: the invoice, its supplier under the
// customer's names, and each payment with what its voucher says.
QString columnasProveedores(const ParametrosEdoCta &p) {
    QString s = QStringLiteral(
        "SELECT v.idfactura AS iddocumento, v.numfaccomp AS numdocumento, '' AS serie, "
        "CAST(v.fechafactura AS VARCHAR(19)) AS fechadocumento, v.idproveedor AS idcliente, "
        "v.numproveedor AS numcliente, v.nomproveedorprov AS nomcliente, v.totalpagar, %1 AS diasvencidos, "
        "0 AS numvendedor, '' AS nomvendedor, CAST(v.fecharegistro AS VARCHAR(19)) AS fecharegistro, "
        "v.tiporegistro, v.formapago, v.cantidadpagada, v.idfacturaregistro AS idregistro, v.documento, "
        "v.tipomoneda, v.tipocheque, v.numcheque, v.numtarjeta, v.mescheque, v.nomcuentabancoch, "
        "v.formapagoficha, v.numcobroficha, v.nomcuentabancoficha, v.numficha, v.tiponota, v.numnota, "
        "v.numcajacomp, v.tipochequeanticipo, v.numchequeanticipo, v.numtarjetaanticipo, v.meschequeanticipo, "
        "v.nomcuentabancoantich");
    s = s.arg(p.miembro == Mie::Pesos ? QStringLiteral("v.diasporvencer") : QStringLiteral("v.diasvencidos"));
    if (p.miembro != Mie::Pesos)
        s += QStringLiteral(", v.tipocambio, v.fluctuacion, v.tipocambioficha, v.tipocambioch, v.tipocambioanticipo");
    return s;
}

// The invoices that bill remissions, one row per row of the remission's
// payment register, under the same columns in the same order as the
// invoice select of the pesos layout (which has no rates).
QString columnasFacturasRemision(bool conPrefacturas) {
    return QStringLiteral(
               "SELECT r.idfactura AS iddocumento, r.numfactura AS numdocumento, r.serie, "
               "CAST(r.fechafactura AS VARCHAR(19)) AS fechadocumento, "
               "r.idcliente, r.numcliente, r.nomcliente, r.totalpagar, r.diasvencidos, "
               "r.numvendedor, r.nomvendedor, CAST(r.fecharegistro AS VARCHAR(19)) AS fecharegistro, r.tiporegistro, "
               "r.formapago, r.cantidadpagada, r.idremisionregistro AS idregistro, '' AS documento, '' AS tipomoneda") +
           (conPrefacturas ? QStringLiteral(", '' AS ordencompra, '' AS referencia") : QString()) +
           QStringLiteral(", 2 AS parte");
}

// The document table and key of a kind, for the salesman's condition.
QString tablaDocumento(Doc d) {
    switch (d) {
        case Doc::Facturas:
            return QStringLiteral("facturas");
        case Doc::Recibos:
            return QStringLiteral("recibos");
        case Doc::Remisiones:
            return QStringLiteral("remisiones");
    }
    return {};
}

// What one reading of the statement asks for: its rows in their order, or
// the references of the rows that have one.
enum class Lectura { Filas, Referencias };

// The period condition (on the alias `%1`) of a statement, and the cut-off
// of its balance filter.
QString condicionPeriodo(const ParametrosEdoCta &p, QDate &fechaCorteSaldo, QVariantMap &valores);
// The invoices pending or settled at the cut-off.
QString condicionSaldo(const ParametrosEdoCta &p, QDate fechaCorteSaldo, QVariantMap &valores);

QString armaProveedores(const ParametrosEdoCta &p, QDate &fechaCorteSaldo, QVariantMap &valores) {
    // Companies that invoice remissions see, in pesos, the invoices that
    // bill their suppliers' remissions with the payments of those
    // remissions, as payments of the invoice.
    const bool conRemisiones = p.miembro == Mie::Pesos && p.esEmpresaRezeve;
    QString sql = columnasProveedores(p);
    // The invoice's own rows sort with its remissions' by its folio.
    if (conRemisiones) sql += QStringLiteral(", 1 AS parte, v.numfaccomp AS foliodoc");
    sql += QStringLiteral(
        " FROM vista_facturas_cobros_pagos v WHERE v.numproveedor <> 0 AND v.idempresa = :empresa "
        "AND v.idsucursal = :sucursal AND v.idmoneda = :moneda AND v.estadofactura NOT IN ('Cancelado') "
        "AND v.estadoregistropago NOT IN ('Cancelado', 'Devuelto') AND v.tipofactura = 'Proveedor' "
        "AND v.tipoproveedor = :tipoproveedor");
    valores.insert(QStringLiteral("empresa"), p.idEmpresa);
    valores.insert(QStringLiteral("sucursal"), p.idSucursal);
    valores.insert(QStringLiteral("moneda"), p.idMoneda);
    valores.insert(QStringLiteral("tipoproveedor"), p.tipoProveedor);
    const QString periodo = condicionPeriodo(p, fechaCorteSaldo, valores);
    sql += QString(periodo).replace(QStringLiteral("%1"), QStringLiteral("v"));
    sql += condicionSaldo(p, fechaCorteSaldo, valores);
    if (p.idCliente > 0) {
        sql += QStringLiteral(" AND v.idproveedor = :proveedor");
        valores.insert(QStringLiteral("proveedor"), p.idCliente);
    }
    if (!conRemisiones)
        return sql + QStringLiteral(
                         " ORDER BY v.numproveedor, v.nomproveedorprov, v.idproveedor, v.serie, v.numfaccomp, "
                         "v.idfactura, v.fecharegistro, v.idfacturaregistro");

    // The remissions' rows, under the same columns: their vouchers' data as
    // the view gives it, no cheque, no petty cash.  A supplier's invoice
    // names no customer: its remission rows are those of a supplier, as the
    // invoice's own, under the same currency and supplier type (an invoice
    // the statement leaves out leaves its remissions' payments out too).
    QString rem = QStringLiteral(
        "SELECT r.idfactura AS iddocumento, CAST(r.numfactura AS TEXT) AS numdocumento, '' AS serie, "
        "CAST(r.fechafactura AS VARCHAR(19)) AS fechadocumento, r.idproveedor AS idcliente, "
        "r.numproveedor AS numcliente, r.nomproveedor AS nomcliente, r.totalpagar, r.diasporvencer AS diasvencidos, "
        "0 AS numvendedor, '' AS nomvendedor, CAST(r.fecharegistro AS VARCHAR(19)) AS fecharegistro, "
        "r.tiporegistro, r.formapago, r.cantidadpagada, r.idremisionregistro AS idregistro, '' AS documento, "
        "'' AS tipomoneda, '' AS tipocheque, 0 AS numcheque, 0 AS numtarjeta, 0 AS mescheque, "
        "'' AS nomcuentabancoch, r.formapagoficha, r.numcobroficha, r.nomcuentabancoficha, r.numficha, r.tiponota, "
        "r.numnota, '' AS numcajacomp, r.tipochequeanticipo, r.numchequeanticipo, r.numtarjetaanticipo, "
        "r.meschequeanticipo, r.nomcuentabancoantich, 2 AS parte, r.numfaccomp AS foliodoc "
        "FROM vista_facturas_remision_cobros r LEFT JOIN proveedores rp ON rp.idproveedor = r.idproveedor "
        "WHERE r.numproveedor <> 0 AND r.idempresa = :empresa "
        "AND r.idsucursal = :sucursal AND r.idmoneda = :moneda AND r.estadoregistropago NOT IN ('Cancelado', "
        "'Devuelto') AND r.tipofactura = 'Proveedor' AND COALESCE(rp.tipoproveedor, '') = :tipoproveedor");
    if (!p.estadoPago.trimmed().isEmpty()) {
        rem += QStringLiteral(" AND r.estadoregistrofac = :estadopagorem");
        valores.insert(QStringLiteral("estadopagorem"), p.estadoPago);
    }
    rem += QString(periodo).replace(QStringLiteral("%1"), QStringLiteral("r"));
    if (p.idCliente > 0) rem += QStringLiteral(" AND r.idproveedor = :proveedor");
    return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(" UNION ALL ") + rem +
           QStringLiteral(
               ") u ORDER BY numcliente, nomcliente, idcliente, foliodoc, iddocumento, parte, fecharegistro, "
               "idregistro");
}

QString arma(const ParametrosEdoCta &p, QDate &fechaCorteSaldo, QVariantMap &valores, Lectura lectura) {
    const bool clientesMoneda = p.miembro == Mie::ClientesMN || p.miembro == Mie::ClientesDlls;
    // Companies that invoice their remissions see those invoices too, with
    // the remissions' collections (pesos layout only).
    const bool conRemisiones = p.miembro == Mie::Pesos && p.documento == Doc::Facturas && p.esEmpresaRezeve;
    const bool referencias = lectura == Lectura::Referencias;
    if (p.proveedores) return armaProveedores(p, fechaCorteSaldo, valores);
    QString sql =
        referencias ? columnasReferencia(p, 1, registro(p.documento), p.documento == Doc::Facturas) : columnas(p);
    if (conRemisiones && !referencias) sql += QStringLiteral(", 1 AS parte");
    sql += QStringLiteral(" FROM ") + vista(p.documento, referencias) + QStringLiteral(" v");
    if (clientesMoneda && p.documento == Doc::Facturas)
        sql += QStringLiteral(" JOIN clientes cm ON cm.idcliente = v.idcliente");
    if (p.conPrefacturas && p.documento == Doc::Facturas && !referencias)
        sql += QStringLiteral(
            " JOIN facturas pf ON pf.idfactura = v.idfactura"
            " LEFT JOIN \"facturas compras\" pfc ON pfc.idfactura = v.idfactura");
    sql += QStringLiteral(" WHERE v.numcliente <> 0 AND v.idempresa = :empresa AND v.idsucursal = :sucursal");
    valores.insert(QStringLiteral("empresa"), p.idEmpresa);
    valores.insert(QStringLiteral("sucursal"), p.idSucursal);
    const bool hayEstado = !p.estadoPago.trimmed().isEmpty();
    switch (p.documento) {
        case Doc::Facturas:
            // The customer-currency layouts take the customer's currency, the
            // others the invoice's.
            sql += clientesMoneda ? QStringLiteral(" AND cm.idmoneda = :moneda")
                                  : QStringLiteral(" AND v.idmoneda = :moneda");
            valores.insert(QStringLiteral("moneda"), p.idMoneda);
            sql += QStringLiteral(
                " AND v.estadofactura NOT IN ('Cancelado') AND v.estadoregistropago NOT IN ('Cancelado', "
                "'Devuelto') AND v.tipofactura = 'Cliente' AND v.tipocomprobante <> 'pago'");
            break;
        case Doc::Recibos:
            sql += QStringLiteral(
                " AND v.estadorecibo NOT IN ('Cancelado') AND v.estadoregistropago NOT IN ('Cancelado', "
                "'Devuelto') AND v.tiporecibo = 'Cliente'");
            if (hayEstado) sql += QStringLiteral(" AND v.estadoregistrorec = :estadopago");
            break;
        case Doc::Remisiones:
            sql += QStringLiteral(
                " AND v.estadoremision NOT IN ('Cancelado') AND v.estadoregistropago NOT IN ('Cancelado', "
                "'Devuelto') AND v.tiporemision = 'Cliente'");
            if (hayEstado) sql += QStringLiteral(" AND v.estadoregistrorem = :estadopago");
            break;
    }
    if (hayEstado && p.documento != Doc::Facturas) valores.insert(QStringLiteral("estadopago"), p.estadoPago);

    const QString periodo = condicionPeriodo(p, fechaCorteSaldo, valores);
    sql += QString(periodo).replace(QStringLiteral("%1"), QStringLiteral("v"));

    sql += condicionSaldo(p, fechaCorteSaldo, valores);
    if (p.idCliente > 0) {
        sql += QStringLiteral(" AND v.idcliente = :cliente");
        valores.insert(QStringLiteral("cliente"), p.idCliente);
    }
    // One salesman's documents: the register views do not carry the
    // salesman's id, the documents do.
    const QString vendedor = QStringLiteral(" AND %1.%2 IN (SELECT %2 FROM %3 WHERE idvendedor = :vendedor)");
    const QString idDocumento = p.documento == Doc::Facturas  ? QStringLiteral("idfactura")
                                : p.documento == Doc::Recibos ? QStringLiteral("idrecibo")
                                                              : QStringLiteral("idremision");
    if (p.idVendedor > 0) {
        sql += vendedor.arg(QStringLiteral("v"), idDocumento, tablaDocumento(p.documento));
        valores.insert(QStringLiteral("vendedor"), p.idVendedor);
    }
    if (referencias) sql += conReferencia(QStringLiteral("v"), p.documento == Doc::Facturas);
    if (!conRemisiones) return referencias ? sql : sql + orden(p);

    QString rem = (referencias ? columnasReferencia(p, 2, QStringLiteral("idremisionregistro"), false)
                               : columnasFacturasRemision(p.conPrefacturas)) +
                  QStringLiteral(
                      " FROM vista_facturas_remision_cobros r WHERE r.numcliente <> 0 AND r.idempresa = :empresa AND "
                      "r.idsucursal = :sucursal "
                      "AND r.estadoregistropago NOT IN ('Cancelado', 'Devuelto') AND r.tipofactura = 'Cliente'");
    if (hayEstado) {
        rem += QStringLiteral(" AND r.estadoregistrofac = :estadopagorem");
        valores.insert(QStringLiteral("estadopagorem"), p.estadoPago);
    }
    rem += QString(periodo).replace(QStringLiteral("%1"), QStringLiteral("r"));
    if (p.idCliente > 0) rem += QStringLiteral(" AND r.idcliente = :cliente");
    if (p.idVendedor > 0)
        rem += vendedor.arg(QStringLiteral("r"), QStringLiteral("idfactura"), tablaDocumento(Doc::Facturas));
    if (referencias) return sql + QStringLiteral(" UNION ALL ") + rem + conReferencia(QStringLiteral("r"), false);
    // @choice One customer's rows together, each invoice's own rows first
    // and then those of the remissions it bills, each part by date.
    return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(" UNION ALL ") + rem +
           QStringLiteral(
               ") u ORDER BY numcliente, nomcliente, idcliente, serie, numdocumento, iddocumento, parte, "
               "fecharegistro, idregistro");
}

QString condicionPeriodo(const ParametrosEdoCta &p, QDate &fechaCorteSaldo, QVariantMap &valores) {
    QString periodo;
    switch (p.periodo) {
        case Per::ALaFecha:
            // Up to the end of the cut-off day, whatever the time of the row.
            periodo = QStringLiteral(" AND %1.fecharegistro < :hastadia");
            valores.insert(QStringLiteral("hastadia"), p.fechaCorte.addDays(1));
            fechaCorteSaldo = p.fechaCorte;
            break;
        case Per::PorPeriodo: {
            const QDate desde(p.ejercicio, p.valorInicial, 1);
            const QDate fin(p.ejercicio, p.valorFinal, 1);
            periodo = QStringLiteral(" AND %1.fecharegistro >= :desde AND %1.fecharegistro < :hasta");
            valores.insert(QStringLiteral("desde"), desde);
            valores.insert(QStringLiteral("hasta"), fin.addMonths(1));
            if (p.numReporte == 4)
                periodo += QStringLiteral(" AND %1.tiporegistro <> 'Alta' AND %1.formapago <> 'Nota'");
            fechaCorteSaldo = fin.addMonths(1).addDays(-1);
            break;
        }
        case Per::PorNoDocumento: {
            const QString num = p.documento == Doc::Facturas  ? QStringLiteral("numfactura")
                                : p.documento == Doc::Recibos ? QStringLiteral("numrecibo")
                                                              : QStringLiteral("numremision");
            periodo = QStringLiteral(" AND %1.") + num + QStringLiteral(" BETWEEN :docini AND :docfin");
            valores.insert(QStringLiteral("docini"), p.valorInicial);
            valores.insert(QStringLiteral("docfin"), p.valorFinal);
            fechaCorteSaldo = kSinFecha;
            break;
        }
        case Per::PorConsecutivo:
            // @choice No period of its own: the previous run's cut-off stays;
            // before any run the pending / paid state is taken as of today.
            if (!fechaCorteSaldo.isValid()) fechaCorteSaldo = QDate::currentDate();
            break;
    }

    return periodo;
}

QString condicionSaldo(const ParametrosEdoCta &p, QDate fechaCorteSaldo, QVariantMap &valores) {
    QString sql;
    const bool hayEstado = !p.estadoPago.trimmed().isEmpty();
    if (hayEstado && fechaCorteSaldo.isValid() && fechaCorteSaldo != kSinFecha) {
        // The balance of each invoice at the cut-off: its total less what
        // its live register rows up to that day paid.
        const QString saldos = QStringLiteral(
            "SELECT fr.idfactura FROM \"facturas registro\" fr JOIN facturas f ON f.idfactura = fr.idfactura "
            "WHERE fr.fecharegistro < :cortesaldo AND fr.estadoregistropago NOT IN ('Cancelado', 'Devuelto') "
            "GROUP BY fr.idfactura, f.totalpagar HAVING f.totalpagar - SUM(fr.cantidadpagada) %1 0");
        if (p.documento == Doc::Facturas || p.proveedores) {
            if (p.estadoPago == QStringLiteral("Pendiente de pago")) {
                sql += QStringLiteral(" AND v.idfactura IN (") + saldos.arg(QStringLiteral(">")) + u')';
                valores.insert(QStringLiteral("cortesaldo"), fechaCorteSaldo.addDays(1));
            } else if (p.estadoPago == QStringLiteral("Pagado")) {
                sql += QStringLiteral(" AND v.idfactura IN (") + saldos.arg(QStringLiteral("<=")) + u')';
                valores.insert(QStringLiteral("cortesaldo"), fechaCorteSaldo.addDays(1));
            }
        }
    }
    return sql;
}

}  // namespace

QString ConsultaEdoCtaCtes::compone(const ParametrosEdoCta &p, QDate &fechaCorteSaldo, QVariantMap &valores) {
    return arma(p, fechaCorteSaldo, valores, Lectura::Filas);
}

QString ConsultaEdoCtaCtes::referencias(const ParametrosEdoCta &p, QDate fechaCorteSaldo, QVariantMap &valores) {
    return arma(p, fechaCorteSaldo, valores, Lectura::Referencias);
}

}  // namespace qv::documents
