#include "sales/busqueda/BusquedaDocumento.h"

#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/FormatosFactura.h"
#include "platform/db/Query.h"

#include <set>

namespace qv::sales {

namespace {

QString campoDoc(const db::Query &q, const char *nombre) {
    const QString n = QString::fromLatin1(nombre);
    if (!q.fieldNames().contains(n)) return {};
    const db::Field f = q.field(n);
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
    const QString forma = campoDoc(q, "formapago");
    if (forma == QLatin1String("Ficha")) {
        QString d = campoDoc(q, "formapagoficha") + QStringLiteral("   ") + campoDoc(q, "numcobroficha");
        if (muestraRC) d += QStringLiteral("  (RC: ") + campoDoc(q, "numficha") + QLatin1Char(')');
        return d;
    }
    if (forma == QLatin1String("Cheque")) {
        const QString tipo = campoDoc(q, "tipocheque");
        if (tipo == QLatin1String("Cheque")) return QStringLiteral("Cheque No. ") + campoDoc(q, "numcheque");
        if (tipo == QStringLiteral("Tarjeta de Débito"))
            return QStringLiteral("Tarjeta No. ") + campoDoc(q, "numtarjeta");
        if (tipo == QLatin1String("Transferencia"))
            return QStringLiteral("Tran ") + campoDoc(q, "mescheque") + QStringLiteral(" - ") +
                   campoDoc(q, "numcheque");
        if (tipo == QLatin1String("CDO"))
            return QStringLiteral("VTA CDO ") + fechaDoc(q, "fecharegistro").toString(QStringLiteral("dd/MM/yyyy"));
        return {};
    }
    if (forma == QLatin1String("Nota"))
        return QStringLiteral("Nota de ") + campoDoc(q, "tiponota") + QStringLiteral(" No. ") + campoDoc(q, "numnota");
    if (forma == QLatin1String("Anticipo")) {
        const QString tipo = campoDoc(q, "tipochequeanticipo");
        QString d = QStringLiteral("Anticipo");
        if (tipo == QLatin1String("Cheque"))
            d += QStringLiteral(" del Cheque No. ") + campoDoc(q, "numchequeanticipo");
        else if (tipo == QStringLiteral("Tarjeta de Débito"))
            d += QStringLiteral(" de la Tarjeta No. ") + campoDoc(q, "numtarjetaanticipo");
        else if (tipo == QLatin1String("Transferencia"))
            d += QStringLiteral("de la Tran ") + campoDoc(q, "meschequeanticipo") + QLatin1Char('-') +
                 campoDoc(q, "numchequeanticipo");
        return d;
    }
    return {};
}

// The payment history from the document's own total down.
void llenaPagos(db::Connection &c, const QString &vista, const QString &columna, DocumentoBuscado &d, Currency total,
                bool muestraRC) {
    db::Query q(c, QStringLiteral("SELECT * FROM %1 WHERE %2 = :id ORDER BY fecharegistro").arg(vista, columna));
    q.bind(QStringLiteral("id"), d.id);
    Currency saldo = total, pagado;
    for (q.open(); !q.eof(); q.next()) {
        if (campoDoc(q, "tiporegistro") == QLatin1String("Alta")) continue;
        PagoBuscado p;
        p.descripcion = descripcionPago(q, muestraRC);
        p.fecha = fechaDoc(q, "fecharegistro");
        p.saldo = saldo;
        p.cantidad = importeDoc(q, "cantidadpagada");
        saldo = saldo - p.cantidad;
        pagado = pagado + p.cantidad;
        d.pagos.push_back(p);
    }
    d.saldoActual = saldo;
    d.pagado = pagado;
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

// The lines of an invoice, remission or receipt through its named query.
void llenaLineas(db::Query &q, const char *parametro, int id, bool conIEPS, DocumentoBuscado &d) {
    q.close();
    q.bind(QString::fromLatin1(parametro), id);
    for (q.open(); !q.eof(); q.next()) {
        LineaBuscada l;
        l.descripcion = campoDoc(q, "descripcion");
        l.cantidad = plano(importeDoc(q, "cantidad"));
        l.precio = plano(importeDoc(q, "preciounitario"));
        l.subtotal = importeDoc(q, "subtotal");
        l.iva = importeDoc(q, "iva");
        if (conIEPS) l.ieps = importeDoc(q, "ieps");
        l.retIVA = importeDoc(q, "retiva");
        l.retISR = importeDoc(q, "retisr");
        l.total = importeDoc(q, "totalpagar");
        sumaLinea(d, l);
    }
    q.close();
    d.conIEPS = conIEPS;
}

bool numeroEntero(const QString &t, qint64 &n) {
    bool ok = false;
    n = t.toLongLong(&ok);
    return ok;
}

void buscaFactura(db::Connection &c, int e, int s, const PeticionBusqueda &p, DocumentoBuscado &d) {
    const bool proveedor = p.tipo == TipoBusqueda::FacturaProveedor;
    QString sql = QStringLiteral(
        "SELECT idfactura, numfaccomp, numcliente, nomcliente, rfccliente, fechafactura, idproveedor, "
        "numproveedor, nomproveedor, rfcproveedor, totalpagar, clasificacionfac FROM "
        "vista_facturas_datos_principales WHERE idempresa = :e AND idsucursal = :s AND numfaccomp = :n AND "
        "tipofactura = :t");
    if (proveedor && p.idProveedor > 0) sql += QStringLiteral(" AND idproveedor = :p");
    // A number several suppliers hold goes to the picker first (read before
    // the invoice's query opens: one query streams at a time).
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
    db::Query q(c, sql + QStringLiteral(" ORDER BY idfactura"));
    q.bind(QStringLiteral("e"), e).bind(QStringLiteral("s"), s).bind(QStringLiteral("n"), p.numero);
    q.bind(QStringLiteral("t"), proveedor ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"));
    if (proveedor && p.idProveedor > 0) q.bind(QStringLiteral("p"), p.idProveedor);
    q.open();
    if (q.eof()) {
        d.mensaje = QStringLiteral("No se localizó la factura");
        return;
    }
    d.id = enteroDoc(q, "idfactura");
    d.clasificacion = campoDoc(q, "clasificacionfac");
    d.numero = campoDoc(q, "numfaccomp");
    d.fecha = fechaDoc(q, "fechafactura");
    d.persona =
        proveedor ? lineaPersona(campoDoc(q, "numproveedor"), campoDoc(q, "nomproveedor"), campoDoc(q, "rfcproveedor"))
                  : lineaPersona(campoDoc(q, "numcliente"), campoDoc(q, "nomcliente"), campoDoc(q, "rfccliente"));
    const Currency total = importeDoc(q, "totalpagar");
    q.close();
    llenaLineas(qry->FacturasDet, "pIDFactura", d.id, true, d);
    llenaPagos(c, QStringLiteral("vista_facturas_cobros_pagos"), QStringLiteral("idfactura"), d, total, p.muestraRC);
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
    const QString doc = remision ? QStringLiteral("remision") : QStringLiteral("recibo");
    db::Query q(c, QStringLiteral("SELECT id%1 AS id, num%1 AS num, numcliente, nomcliente, rfccliente, fecha%1 AS "
                                  "fecha, totalpagar FROM vista_%1%2_datos_principales WHERE idempresa = :e AND "
                                  "idsucursal = :s AND num%1 = :n ORDER BY id%1")
                       .arg(doc, remision ? QStringLiteral("es") : QStringLiteral("s")));
    q.bind(QStringLiteral("e"), e).bind(QStringLiteral("s"), s).bind(QStringLiteral("n"), numero);
    q.open();
    d.id = q.eof() ? 0 : enteroDoc(q, "id");
    if (d.id <= 0) {
        d.mensaje = no;
        return;
    }
    d.numero = campoDoc(q, "num");
    d.fecha = fechaDoc(q, "fecha");
    d.persona = lineaPersona(campoDoc(q, "numcliente"), campoDoc(q, "nomcliente"), campoDoc(q, "rfccliente"));
    const Currency total = importeDoc(q, "totalpagar");
    q.close();
    if (remision) {
        d.liquidacion = func->TextoLiquidacionRemision(d.id);
        const int factura = func->NumFacturaRemision(d.id);
        if (factura > 0) d.factura = QString::number(factura);
        llenaLineas(qry->RemisionesDet, "pIDRemision", d.id, false, d);
        llenaPagos(c, QStringLiteral("vista_remisiones_cobros_pagos"), QStringLiteral("idremision"), d, total,
                   p.muestraRC);
    } else {
        llenaLineas(qry->RecibosDet, "pIDRecibo", d.id, false, d);
        llenaPagos(c, QStringLiteral("vista_recibos_cobros_pagos"), QStringLiteral("idrecibo"), d, total, p.muestraRC);
    }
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
