#include "purchases/notas/NotaProveedorXML.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"

#include <QFile>

namespace qv::purchases {

int numeroDeFolioNota(const QString &folio) {
    QString digitos;
    for (const QChar ch : folio.trimmed())
        if (ch.isDigit() && digitos.size() < 10) digitos += ch;
    bool ok = false;
    const qint64 n = digitos.toLongLong(&ok);
    return ok && n <= std::numeric_limits<int>::max() ? int(n) : 0;
}

FacturaRelacionada facturaProveedorPorUUID(const QString &uuid) {
    FacturaRelacionada f;
    f.uuid = uuid.trimmed();
    qv::db::Query &q = qry->FacturasProvporUUID;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pUUID"), f.uuid.toUpper());
    q.bind(QStringLiteral("pUUIDMin"), f.uuid.toLower());
    q.open();
    if (!q.eof()) {
        f.idFactura = q.field(QStringLiteral("idfactura")).asInteger();
        f.numero = q.field(QStringLiteral("serie")).asString().trimmed() +
                   QString::number(q.field(QStringLiteral("numfactura")).asInt64());
        f.subtotal = q.field(QStringLiteral("subtotal")).asCurrency();
        f.iva = q.field(QStringLiteral("iva")).asCurrency();
        f.total = q.field(QStringLiteral("totalpagar")).asCurrency();
        f.saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
        f.porcIVA = q.field(QStringLiteral("porcentajeiva")).asCurrency();
        f.idMoneda = q.field(QStringLiteral("idmoneda")).asInteger();
        f.tipoCambio = q.field(QStringLiteral("tipocambio")).asRate().toCurrency();
        f.tipoMoneda = q.field(QStringLiteral("tipomoneda")).asString().trimmed();
    }
    q.close();
    return f;
}

Currency reparteCredito(Currency total, std::vector<FacturaRelacionada> &facturas) {
    Currency resto = total;
    for (FacturaRelacionada &f : facturas) {
        f.credito = Currency();
        if (f.idFactura <= 0 || f.saldo <= Currency() || resto <= Currency()) continue;
        f.credito = resto < f.saldo ? resto : f.saldo;
        resto = resto - f.credito;
    }
    return resto;
}

LecturaNotaXML leeNotaProveedorArchivo(const QString &archivo, const QString &tipoProveedor, NotaProveedorXML &nota) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return leeNotaProveedor(f.readAll(), tipoProveedor, nota);
}

LecturaNotaXML leeNotaProveedor(const QByteArray &xml, const QString &tipoProveedor, NotaProveedorXML &nota) {
    LecturaNotaXML r;
    const QString rfcEmpresa = dbmAdministrativo->RFCEmpresa.trimmed();
    GastoCFDI g;
    // The issuer is compared below, after the receiver: the reading is given
    // no company so that it reads every party.
    if (LectorGastoCFDI::LeerBytes(xml, QString(), g) != LectorGastoCFDI::Leido) return r;
    if (g.Version != cfdi33 && g.Version != cfdi40) return r;
    if (g.RFCReceptor != rfcEmpresa) {
        r.mensaje = QStringLiteral("Este documento no pertenece a esta empresa, es de ") + g.NomReceptor +
                    QStringLiteral(". Seleccione otro documento. ");
        return r;
    }
    if (g.TipoComprobante.toUpper() != u"E") {
        r.mensaje = QStringLiteral(
            "El documento no es una nota de crédito (comprobante de tipo \"E\"). "
            "Seleccione otro documento. ");
        return r;
    }
    if (!g.UUID.isEmpty() && (func->IDNotaPorUUID(QStringLiteral("Proveedor"), g.UUID) > 0 ||
                              func->IDFacturaPorUUID(QStringLiteral("Proveedor"), g.UUID) > 0)) {
        r.mensaje = QStringLiteral("Ya se encuenta registrado el documento con ese UUID");
        return r;
    }
    if (!g.RFCEmisor.isEmpty() && g.RFCEmisor == rfcEmpresa) {
        r.mensaje = QStringLiteral("El emisor de esta factura, es usted mismo RFC: ") + rfcEmpresa +
                    QStringLiteral(". Seleccione otro documento. ");
        return r;
    }
    NotaProveedorXML n;
    n.serie = g.Serie;
    if (!g.Folio.isEmpty()) {
        n.numero = numeroDeFolioNota(g.Folio);
    } else {
        n.numero = func->UltimoNumNotaTipoFactura(QStringLiteral("Proveedor")) + 1;
    }
    n.texto = n.serie + QString::number(n.numero);
    n.fecha = QDate::fromString(g.Fecha.left(10), QStringLiteral("yyyy-MM-dd"));
    func->BuscaProveedorPorRFC(g.RFCEmisor, tipoProveedor, n.idProveedor, n.numProveedor, n.idCuentaProveedor, n.idRFC,
                               n.nomProveedor);
    if (n.idProveedor <= 0) n.nomProveedor = g.NomEmisor.trimmed();
    for (const QString &uuid : g.Relacionados) n.facturas.push_back(facturaProveedorPorUUID(uuid));
    reparteCredito(g.Total, n.facturas);
    n.cfdi = g;
    nota = n;
    r.leida = true;
    return r;
}

}  // namespace qv::purchases
