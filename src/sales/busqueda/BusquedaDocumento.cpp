#include "sales/busqueda/BusquedaDocumento.h"

#include "documents/FormatosFactura.h"
#include "platform/db/Query.h"

#include <iterator>
#include <set>

namespace qv::sales {

namespace {

// The columns of the document's statement (sqlDocumento), in its order: the
// rows are read by these places, never by name.
namespace docCol {
enum Col : int {
    cParte,
    cId,
    cNum,
    cNumCliente,
    cNomCliente,
    cRfcCliente,
    cNumProveedor,
    cNomProveedor,
    cRfcProveedor,
    cFecha,
    cTotalPagar,
    cClasificacion,
    cNumFactura,
    cIdLiquidacion,
    cNumLiquidacion,
    cFechaLiquidacion,
    cTipoCamion,
    cNumCamion,
    cDescripcion,
    cCantidad,
    cPrecioUnitario,
    cSubtotal,
    cIva,
    cIeps,
    cRetIva,
    cRetIsr,
    cFechaRegistro,
    cTipoRegistro,
    cFormaPago,
    cCantidadPagada,
    cTipoCheque,
    cNumCheque,
    cMesCheque,
    cNumTarjeta,
    cNumFicha,
    cFormaPagoFicha,
    cNumCobroFicha,
    cTipoNota,
    cNumNota,
    cTipoChequeAnticipo,
    cNumChequeAnticipo,
    cMesChequeAnticipo,
    cNumTarjetaAnticipo,
    cOrden,
    NumCols
};
}  // namespace docCol

db::Field campoEn(const db::Query &q, docCol::Col c) {
    return db::Field(QString(), q.value(c));
}

QString campoDoc(const db::Query &q, docCol::Col c) {
    const db::Field f = campoEn(q, c);
    return f.isNull() ? QString() : f.asString().trimmed();
}

Currency importeDoc(const db::Query &q, docCol::Col c) {
    const db::Field f = campoEn(q, c);
    return f.isNull() ? Currency() : f.asCurrency();
}

int enteroDoc(const db::Query &q, docCol::Col c) {
    const db::Field f = campoEn(q, c);
    return f.isNull() ? 0 : f.asInteger();
}

QDate fechaDoc(const db::Query &q, docCol::Col c) {
    const db::Field f = campoEn(q, c);
    return f.isNull() ? QDate() : f.asDateTime().date();
}

QString campoDoc(const db::Query &q, const char *nombre) {
    const db::Field f = q.field(QString::fromLatin1(nombre));
    return f.isNull() ? QString() : f.asString().trimmed();
}

Currency importeDoc(const db::Query &q, const char *nombre) {
    const db::Field f = q.field(QString::fromLatin1(nombre));
    return f.isNull() ? Currency() : f.asCurrency();
}

int enteroDoc(const db::Query &q, const char *nombre) {
    const db::Field f = q.field(QString::fromLatin1(nombre));
    return f.isNull() ? 0 : f.asInteger();
}

QDate fechaDoc(const db::Query &q, const char *nombre) {
    const db::Field f = q.field(QString::fromLatin1(nombre));
    return f.isNull() ? QDate() : f.asDateTime().date();
}

QString lineaPersona(const QString &numero, const QString &nombre, const QString &rfc) {
    return QStringLiteral("No: ") + numero + QStringLiteral(",    ") + nombre + QStringLiteral(",    RFC: ") +
           rfcConGuiones(rfc);
}

// What a payment row of the history says of its instrument.
QString descripcionPago(const db::Query &q, bool muestraRC) {
    const QString forma = campoDoc(q, docCol::cFormaPago);
    if (forma == QLatin1String("Ficha")) {
        QString d = campoDoc(q, docCol::cFormaPagoFicha) + QStringLiteral("   ") + campoDoc(q, docCol::cNumCobroFicha);
        if (muestraRC) d += QStringLiteral("  (RC: ") + campoDoc(q, docCol::cNumFicha) + QLatin1Char(')');
        return d;
    }
    if (forma == QLatin1String("Cheque")) {
        const QString tipo = campoDoc(q, docCol::cTipoCheque);
        if (tipo == QLatin1String("Cheque")) return QStringLiteral("Cheque No. ") + campoDoc(q, docCol::cNumCheque);
        if (tipo == QStringLiteral("Tarjeta de Débito"))
            return QStringLiteral("Tarjeta No. ") + campoDoc(q, docCol::cNumTarjeta);
        if (tipo == QLatin1String("Transferencia"))
            return QStringLiteral("Tran ") + campoDoc(q, docCol::cMesCheque) + QStringLiteral(" - ") +
                   campoDoc(q, docCol::cNumCheque);
        if (tipo == QLatin1String("CDO"))
            return QStringLiteral("VTA CDO ") +
                   fechaDoc(q, docCol::cFechaRegistro).toString(QStringLiteral("dd/MM/yyyy"));
        return {};
    }
    if (forma == QLatin1String("Nota"))
        return QStringLiteral("Nota de ") + campoDoc(q, docCol::cTipoNota) + QStringLiteral(" No. ") +
               campoDoc(q, docCol::cNumNota);
    if (forma == QLatin1String("Anticipo")) {
        const QString tipo = campoDoc(q, docCol::cTipoChequeAnticipo);
        QString d = QStringLiteral("Anticipo");
        if (tipo == QLatin1String("Cheque"))
            d += QStringLiteral(" del Cheque No. ") + campoDoc(q, docCol::cNumChequeAnticipo);
        else if (tipo == QStringLiteral("Tarjeta de Débito"))
            d += QStringLiteral(" de la Tarjeta No. ") + campoDoc(q, docCol::cNumTarjetaAnticipo);
        else if (tipo == QLatin1String("Transferencia"))
            d += QStringLiteral(" de la Tran ") + campoDoc(q, docCol::cMesChequeAnticipo) + QLatin1Char('-') +
                 campoDoc(q, docCol::cNumChequeAnticipo);
        return d;
    }
    return {};
}

// How one kind of document is stored: its header (a remission's or
// receipt's own table with its customer, an invoice's view), its lines
// table and its payment register.
struct FormaDocumento {
    const char *doc;       // remision, recibo, factura
    const char *tabla;     // header table or view
    const char *lineas;    // lines table
    const char *registro;  // payment register
    bool conIEPS;
    bool conAnticipo;  // the history names the advance's cheque or card
};

const FormaDocumento formaRemision{"remision", "remisiones", "\"remisiones detalles\"", "\"remisiones registro\"",
                                   false,      true};
const FormaDocumento formaRecibo{"recibo", "recibos", "\"recibos detalles\"", "\"recibos registro\"", false, true};
const FormaDocumento formaFactura{
    "factura", "vista_facturas_datos_principales", "\"facturas detalles\"", "\"facturas registro\"", true, false};

// One column of the search's statement: its value in the header row, in a
// line row and in a payment row (NULL where the row has none), and the type
// of the header row's NULL for a column only payments fill (PostgreSQL
// matches the types of a UNION's first two parts before the third's).
struct ColumnaBusqueda {
    const char *nombre, *cabecera, *linea, *pago;
    const char *tipo = nullptr;
};

// The whole document in one statement: the header row (with a remission's
// invoice and truck settlement), then its lines, then its payment register
// with the instrument of each payment.  The document is found once, by its
// company, branch and number through their index; lines and payments are
// read by the document's id through theirs; a deposit voucher's line by the
// voucher and the document (never the whole voucher-lines table).
QString sqlDocumento(const FormaDocumento &f, bool proveedor, bool conProveedor) {
    const QString doc = QString::fromLatin1(f.doc);
    const bool remision = doc == QLatin1String("remision");
    const bool factura = doc == QLatin1String("factura");
    QString cabecera;
    if (factura) {
        cabecera = QStringLiteral(
                       "SELECT idfactura AS id, numfaccomp AS num, numcliente, nomcliente, rfccliente, numproveedor, "
                       "nomproveedor, rfcproveedor, fechafactura AS fecha, totalpagar, clasificacionfac AS "
                       "clasificacion FROM %1 WHERE idempresa = :e AND idsucursal = :s AND numfaccomp = :n AND "
                       "tipofactura = :t")
                       .arg(QString::fromLatin1(f.tabla));
        if (proveedor && conProveedor) cabecera += QStringLiteral(" AND idproveedor = :p");
    } else {
        cabecera = QStringLiteral(
                       "SELECT r.id%2 AS id, r.num%2 AS num, COALESCE(c.numcliente, 0) AS numcliente, "
                       "COALESCE(c.nomcliente, '') AS nomcliente, COALESCE(c.rfc, '') AS rfccliente, '' AS "
                       "numproveedor, '' AS nomproveedor, '' AS rfcproveedor, r.fecha%2 AS fecha, r.totalpagar, "
                       "'' AS clasificacion FROM %1 r LEFT JOIN clientes c ON c.idcliente = r.idcliente WHERE "
                       "r.idempresa = :e AND r.idsucursal = :s AND r.num%2 = :n")
                       .arg(QString::fromLatin1(f.tabla), doc);
    }
    cabecera += QStringLiteral(" ORDER BY 1 LIMIT 1");
    const ColumnaBusqueda columnas[] = {
        {"parte", "0", "1", "2"},
        {"id", "doc.id", nullptr, nullptr},
        {"num", "doc.num", nullptr, nullptr},
        {"numcliente", "doc.numcliente", nullptr, nullptr},
        {"nomcliente", "doc.nomcliente", nullptr, nullptr},
        {"rfccliente", "doc.rfccliente", nullptr, nullptr},
        {"numproveedor", "doc.numproveedor", nullptr, nullptr},
        {"nomproveedor", "doc.nomproveedor", nullptr, nullptr},
        {"rfcproveedor", "doc.rfcproveedor", nullptr, nullptr},
        {"fecha", "doc.fecha", nullptr, nullptr},
        {"totalpagar", "doc.totalpagar", "d.totalpagar", nullptr},
        {"clasificacion", "doc.clasificacion", nullptr, nullptr},
        {"numfactura",
         remision ? "(SELECT fa.numfactura FROM \"facturas remision\" fr JOIN facturas fa ON fa.idfactura = "
                    "fr.idfactura WHERE fr.idremision = doc.id ORDER BY fr.idfacturaremision LIMIT 1)"
                  : nullptr,
         nullptr, nullptr},
        {"idliquidacion", remision ? "lq.idliquidacion" : nullptr, nullptr, nullptr},
        {"numliquidacion", remision ? "lq.numliquidacion" : nullptr, nullptr, nullptr},
        {"fechaliquidacion", remision ? "lq.fecha" : nullptr, nullptr, nullptr},
        {"tipocamion", remision ? "COALESCE(ca.tipocamion, '')" : nullptr, nullptr, nullptr},
        {"numcamion", remision ? "COALESCE(ca.numcamion, 0)" : nullptr, nullptr, nullptr},
        {"descripcion", nullptr, "d.descripcion", nullptr},
        {"cantidad", nullptr, "d.cantidad", nullptr},
        {"preciounitario", nullptr, "d.preciounitario", nullptr},
        {"subtotal", nullptr, "d.subtotal", nullptr},
        {"iva", nullptr, "d.iva", nullptr},
        {"ieps", nullptr, f.conIEPS ? "d.ieps" : nullptr, nullptr},
        {"retiva", nullptr, "d.retiva", nullptr},
        {"retisr", nullptr, "d.retisr", nullptr},
        {"fecharegistro", nullptr, nullptr, "rg.fecharegistro", "TIMESTAMP"},
        {"tiporegistro", nullptr, nullptr, "rg.tiporegistro"},
        {"formapago", nullptr, nullptr, "rg.formapago"},
        {"cantidadpagada", nullptr, nullptr, "rg.cantidadpagada", "BIGINT"},
        {"tipocheque", nullptr, nullptr, "COALESCE(ch.tipocheque, '')"},
        {"numcheque", nullptr, nullptr, "COALESCE(ch.numcheque, 0)", "BIGINT"},
        {"mescheque", nullptr, nullptr, "COALESCE(ch.mes, 0)", "BIGINT"},
        {"numtarjeta", nullptr, nullptr, "COALESCE(t.numtarjeta, 0)", "BIGINT"},
        {"numficha", nullptr, nullptr, "COALESCE(fi.numficha, 0)", "BIGINT"},
        {"formapagoficha", nullptr, nullptr, "COALESCE(fl.formapago, '')"},
        {"numcobroficha", nullptr, nullptr, "COALESCE(fl.numcobro, 0)", "BIGINT"},
        {"tiponota", nullptr, nullptr, "COALESCE(n.tiponota, '')"},
        {"numnota", nullptr, nullptr, "COALESCE(n.numnota, 0)", "BIGINT"},
        {"tipochequeanticipo", nullptr, nullptr, f.conAnticipo ? "COALESCE(ach.tipocheque, '')" : "''"},
        {"numchequeanticipo", nullptr, nullptr, f.conAnticipo ? "COALESCE(ach.numcheque, 0)" : "0", "BIGINT"},
        {"meschequeanticipo", nullptr, nullptr, f.conAnticipo ? "COALESCE(ach.mes, 0)" : "0", "BIGINT"},
        {"numtarjetaanticipo", nullptr, nullptr, f.conAnticipo ? "COALESCE(at.numtarjeta, 0)" : "0", "BIGINT"},
        {"orden", nullptr, "d.id%1detalle", "rg.id%1registro"},
    };
    static_assert(std::size(columnas) == docCol::NumCols, "one column of the statement for each place of Col");
    QStringList partes[3];
    for (const ColumnaBusqueda &c : columnas) {
        const char *exprs[3] = {c.cabecera, c.linea, c.pago};
        for (int i = 0; i < 3; ++i) {
            QString e = exprs[i]           ? QString::fromLatin1(exprs[i])
                        : i == 0 && c.tipo ? QStringLiteral("CAST(NULL AS %1)").arg(QString::fromLatin1(c.tipo))
                                           : QStringLiteral("NULL");
            if (e.contains(QLatin1String("%1"))) e = e.arg(doc);
            if (i == 0) e += QStringLiteral(" AS ") + QString::fromLatin1(c.nombre);
            partes[i] << e;
        }
    }
    QString sql = QStringLiteral("WITH doc AS (") + cabecera + QStringLiteral(")\nSELECT ") +
                  partes[0].join(QStringLiteral(", ")) + QStringLiteral(" FROM doc");
    // A remission is in one truck settlement at most (its register's key).
    if (remision)
        sql += QStringLiteral(
            " LEFT JOIN \"liquidaciones de camiones registro\" lr ON lr.idremision = doc.id AND lr.idremision > 0"
            " LEFT JOIN \"liquidaciones de camiones\" lq ON lq.idliquidacion = lr.idliquidacion"
            " LEFT JOIN camiones ca ON ca.idcamion = lq.idcamion");
    sql += QStringLiteral("\nUNION ALL SELECT ") + partes[1].join(QStringLiteral(", ")) +
           QStringLiteral(" FROM doc JOIN %1 d ON d.id%2 = doc.id").arg(QString::fromLatin1(f.lineas), doc);
    sql += QStringLiteral("\nUNION ALL SELECT ") + partes[2].join(QStringLiteral(", ")) +
           QStringLiteral(
               " FROM doc JOIN %1 rg ON rg.id%2 = doc.id"
               " LEFT JOIN cheques ch ON ch.idcheque = rg.idcheque AND rg.idcheque > 0"
               " LEFT JOIN tarjetas t ON t.idtarjeta = ch.idtarjeta"
               " LEFT JOIN \"fichas deposito\" fi ON fi.idficha = rg.idfichadeposito AND rg.idfichadeposito > 0"
               " LEFT JOIN \"fichas deposito detalles\" fl ON fl.idfichadetalle = (SELECT MIN(l2.idfichadetalle) "
               "FROM \"fichas deposito detalles\" l2 WHERE l2.idficha = fi.idficha AND l2.id%2 = doc.id)"
               " LEFT JOIN notas n ON n.idnota = rg.idnota AND rg.idnota > 0")
               .arg(QString::fromLatin1(f.registro), doc);
    if (f.conAnticipo)
        sql += QStringLiteral(
            " LEFT JOIN anticipos an ON an.idanticipo = rg.idanticipo AND rg.idanticipo > 0"
            " LEFT JOIN cheques ach ON ach.idcheque = an.idcheque AND an.idcheque > 0"
            " LEFT JOIN tarjetas at ON at.idtarjeta = ach.idtarjeta");
    sql += QStringLiteral("\nORDER BY parte, fecharegistro, orden");
    return sql;
}

void sumaLinea(DocumentoBuscado &d, const LineaBuscada &l) {
    d.subtotal = d.subtotal + l.subtotal;
    d.iva = d.iva + l.iva;
    d.ieps = d.ieps + l.ieps;
    d.retIVA = d.retIVA + l.retIVA;
    d.retISR = d.retISR + l.retISR;
    d.total = d.total + l.total;
    d.lineas.push_back(l);
}

// The document of the statement above: the header, its lines and sums, its
// payment history from the document's own total down (the register's
// opening row left out).
void leeDocumento(db::Query &q, bool conIEPS, bool remision, bool proveedor, bool muestraRC, DocumentoBuscado &d) {
    Currency saldo, pagado;
    // A handful of rows, read to the end: in one piece from the server.
    q.setFetchWhole(true);
    for (q.open(); !q.eof(); q.next()) {
        const int parte = enteroDoc(q, docCol::cParte);
        if (parte == 0) {
            d.id = enteroDoc(q, docCol::cId);
            d.clasificacion = campoDoc(q, docCol::cClasificacion);
            d.numero = campoDoc(q, docCol::cNum);
            d.fecha = fechaDoc(q, docCol::cFecha);
            d.persona = proveedor ? lineaPersona(campoDoc(q, docCol::cNumProveedor), campoDoc(q, docCol::cNomProveedor),
                                                 campoDoc(q, docCol::cRfcProveedor))
                                  : lineaPersona(campoDoc(q, docCol::cNumCliente), campoDoc(q, docCol::cNomCliente),
                                                 campoDoc(q, docCol::cRfcCliente));
            saldo = importeDoc(q, docCol::cTotalPagar);
            if (remision) {
                if (enteroDoc(q, docCol::cIdLiquidacion) > 0) {
                    const QDate f = fechaDoc(q, docCol::cFechaLiquidacion);
                    d.liquidacion = QString::number(enteroDoc(q, docCol::cNumLiquidacion)) + QStringLiteral("  ") +
                                    (f.isValid() ? f.toString(QStringLiteral("dd/MM/yyyy")) : QString()) +
                                    QStringLiteral(", ") + campoDoc(q, docCol::cTipoCamion) + QStringLiteral(": ") +
                                    QString::number(enteroDoc(q, docCol::cNumCamion));
                }
                const int factura = enteroDoc(q, docCol::cNumFactura);
                if (factura > 0) d.factura = QString::number(factura);
            }
        } else if (parte == 1) {
            LineaBuscada l;
            l.descripcion = campoDoc(q, docCol::cDescripcion);
            l.cantidad = plano(importeDoc(q, docCol::cCantidad));
            l.precio = plano(importeDoc(q, docCol::cPrecioUnitario));
            l.subtotal = importeDoc(q, docCol::cSubtotal);
            l.iva = importeDoc(q, docCol::cIva);
            if (conIEPS) l.ieps = importeDoc(q, docCol::cIeps);
            l.retIVA = importeDoc(q, docCol::cRetIva);
            l.retISR = importeDoc(q, docCol::cRetIsr);
            l.total = importeDoc(q, docCol::cTotalPagar);
            sumaLinea(d, l);
        } else if (campoDoc(q, docCol::cTipoRegistro) != QLatin1String("Alta")) {
            PagoBuscado p;
            p.descripcion = descripcionPago(q, muestraRC);
            p.fecha = fechaDoc(q, docCol::cFechaRegistro);
            p.saldo = saldo;
            p.cantidad = importeDoc(q, docCol::cCantidadPagada);
            saldo = saldo - p.cantidad;
            pagado = pagado + p.cantidad;
            d.pagos.push_back(p);
        }
    }
    q.close();
    d.conIEPS = conIEPS;
    d.saldoActual = saldo;
    d.pagado = pagado;
}

bool numeroEntero(const QString &t, qint64 &n) {
    bool ok = false;
    n = t.toLongLong(&ok);
    return ok;
}

void buscaFactura(db::Connection &c, int e, int s, const PeticionBusqueda &p, DocumentoBuscado &d) {
    const bool proveedor = p.tipo == TipoBusqueda::FacturaProveedor;
    // A number several suppliers hold goes to the picker first.
    if (proveedor && p.idProveedor <= 0) {
        std::set<int> proveedores;
        db::Query todos(c, QStringLiteral("SELECT DISTINCT idproveedor FROM facturas WHERE idempresa = :e AND "
                                          "idsucursal = :s AND numfaccomp = :n AND tipofactura = 'Proveedor'"));
        todos.bind(QStringLiteral("e"), e).bind(QStringLiteral("s"), s).bind(QStringLiteral("n"), p.numero);
        for (todos.open(); !todos.eof(); todos.next()) proveedores.insert(todos.value(0).toInt());
        if (proveedores.size() > 1) {
            d.variosProveedores = true;
            return;
        }
    }
    const bool conProveedor = proveedor && p.idProveedor > 0;
    static const QString sqls[3] = {sqlDocumento(formaFactura, false, false), sqlDocumento(formaFactura, true, false),
                                    sqlDocumento(formaFactura, true, true)};
    db::Query q(c, sqls[proveedor ? (conProveedor ? 2 : 1) : 0]);
    q.bind(QStringLiteral("e"), e).bind(QStringLiteral("s"), s).bind(QStringLiteral("n"), p.numero);
    q.bind(QStringLiteral("t"), proveedor ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"));
    if (conProveedor) q.bind(QStringLiteral("p"), p.idProveedor);
    leeDocumento(q, true, false, proveedor, p.muestraRC, d);
    if (d.id <= 0) d.mensaje = QStringLiteral("No se localizó la factura");
}

void buscaRemisionORecibo(db::Connection &c, int e, int s, const PeticionBusqueda &p, DocumentoBuscado &d) {
    const bool remision = p.tipo == TipoBusqueda::Remision;
    const QString no =
        remision ? QStringLiteral("No se localizó la remisión") : QStringLiteral("No se localizó el recibo");
    qint64 numero = 0;
    if (!numeroEntero(p.numero, numero)) {
        d.mensaje = no;
        return;
    }
    // The statement's text is built once per kind.
    static const QString sqlRemision = sqlDocumento(formaRemision, false, false);
    static const QString sqlRecibo = sqlDocumento(formaRecibo, false, false);
    db::Query q(c, remision ? sqlRemision : sqlRecibo);
    q.bind(QStringLiteral("e"), e).bind(QStringLiteral("s"), s).bind(QStringLiteral("n"), numero);
    leeDocumento(q, false, remision, false, p.muestraRC, d);
    if (d.id <= 0) d.mensaje = no;
}

void buscaBancario(db::Connection &c, int e, int s, const PeticionBusqueda &p, DocumentoBuscado &d) {
    const bool ficha = p.tipo == TipoBusqueda::Ficha;
    const QString no =
        ficha ? QStringLiteral("No se localizó la ficha") : QStringLiteral("No se localizó el documento");
    qint64 numero = 0;
    if (!numeroEntero(p.numero, numero) || p.idCuentaBanco <= 0) {
        d.mensaje = no;
        return;
    }
    QString sql = ficha ? QStringLiteral(
                              "SELECT idficha AS id, numficha AS num, fecha, '' AS beneficiario FROM "
                              "vista_fichas_deposito WHERE numficha = :n AND mes = :mes")
                        : QStringLiteral(
                              "SELECT idcheque AS id, numcheque AS num, fecha, beneficiario FROM "
                              "vista_cheques_datos_principales WHERE numcheque = :n AND "
                              "UPPER(tipocheque) = :tipo");
    if (p.tipo == TipoBusqueda::Transferencia) sql += QStringLiteral(" AND mes = :mes");
    db::Query q(c, sql + QStringLiteral(" AND idbancocuenta = :b AND idempresa = :e AND idsucursal = :s ORDER BY 1"));
    q.bind(QStringLiteral("n"), numero).bind(QStringLiteral("b"), p.idCuentaBanco);
    q.bind(QStringLiteral("e"), e).bind(QStringLiteral("s"), s);
    if (p.tipo != TipoBusqueda::Cheque) q.bind(QStringLiteral("mes"), p.mes);
    if (!ficha)
        q.bind(QStringLiteral("tipo"),
               p.tipo == TipoBusqueda::Cheque ? QStringLiteral("CHEQUE") : QStringLiteral("TRANSFERENCIA"));
    q.open();
    d.id = q.eof() ? 0 : enteroDoc(q, "id");
    if (d.id <= 0) {
        d.mensaje = no;
        return;
    }
    d.numero = p.tipo == TipoBusqueda::Cheque ? campoDoc(q, "num")
                                              : QString::number(p.mes) + QLatin1Char('-') + campoDoc(q, "num");
    d.fecha = fechaDoc(q, "fecha");
    d.persona = ficha ? QString() : QStringLiteral("  ") + campoDoc(q, "beneficiario");
    q.close();
    db::Query l(c, ficha ? QStringLiteral("SELECT descripcion, cantidadpagada FROM vista_fichas_detalles WHERE "
                                          "idficha = :id ORDER BY idfichadetalle")
                         : QStringLiteral("SELECT referencia AS descripcion, cantidadpagada FROM "
                                          "vista_cheques_detalles WHERE idcheque = :id ORDER BY idchequedetalle"));
    l.bind(QStringLiteral("id"), d.id);
    for (l.open(); !l.eof(); l.next()) {
        LineaBuscada x;
        x.descripcion = campoDoc(l, "descripcion");
        x.total = importeDoc(l, "cantidadpagada");
        sumaLinea(d, x);
    }
}

}  // namespace

const QStringList &nombresTipoBusqueda() {
    static const QStringList n = {QStringLiteral("Facturas (Clientes)"),
                                  QStringLiteral("Facturas (Proveedores)"),
                                  QStringLiteral("Remisiones"),
                                  QStringLiteral("Recibos"),
                                  QStringLiteral("Cheque"),
                                  QStringLiteral("Transferencia"),
                                  QStringLiteral("Ficha")};
    return n;
}

bool esBancario(TipoBusqueda t) {
    return t == TipoBusqueda::Cheque || t == TipoBusqueda::Transferencia || t == TipoBusqueda::Ficha;
}

QString rfcConGuiones(const QString &rfc) {
    const QString r = rfc.trimmed();
    return r.mid(0, 4) + QLatin1Char('-') + r.mid(4, 6) + QLatin1Char('-') + r.mid(10, 3);
}

DocumentoBuscado buscaDocumento(db::Connection &c, int idEmpresa, int idSucursal, const PeticionBusqueda &p) {
    DocumentoBuscado d;
    PeticionBusqueda x = p;
    x.numero = p.numero.trimmed();
    const QString tipo = nombresTipoBusqueda().value(int(p.tipo));
    if (p.tipo == TipoBusqueda::Ficha || p.tipo == TipoBusqueda::Transferencia) {
        if (p.mes < 1 || p.mes > 12) {
            d.mensaje = QStringLiteral("Capture un mes válido para la ") + tipo;
            return d;
        }
    } else if (x.numero.isEmpty()) {
        d.mensaje = QStringLiteral("Capture un número de documento válido");
        return d;
    }
    switch (p.tipo) {
        case TipoBusqueda::FacturaCliente:
        case TipoBusqueda::FacturaProveedor:
            buscaFactura(c, idEmpresa, idSucursal, x, d);
            break;
        case TipoBusqueda::Remision:
        case TipoBusqueda::Recibo:
            buscaRemisionORecibo(c, idEmpresa, idSucursal, x, d);
            break;
        default:
            buscaBancario(c, idEmpresa, idSucursal, x, d);
            break;
    }
    return d;
}

}  // namespace qv::sales
