/*
 * Reads suppliers' credit notes from CFDI files and matches them against the company's data
 * without writing to it. leeNotasProveedor works in two passes: the first parses the documents
 * with revisaDocumento and collects their UUIDs, then batched lookups run, and the second fills in
 * supplier, number and related invoices for the documents still valid. The single-note and file
 * functions are wrappers around it. UUIDs are trimmed and upper-cased for comparison, while the
 * related invoices keep the letter case of the file. Company id and RFC come from
 * dbmAdministrativo at the time of the call.
 */
#include "purchases/notas/NotaProveedorXML.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"

#include <QFile>
#include <QHash>
#include <QSet>

using namespace qv::documents;

namespace qv::purchases {

namespace {

// A related invoice's values from the current row of a query over
// vista_facturas_datos_principales.
void leeFacturaRelacionada(const qv::db::Query &q, FacturaRelacionada &f) {
    // The columns are taken by name, so a query passed here must select all of them under these
    // names, tipomoneda included. The UUID and the credit are left to the caller.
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

}  // namespace

// Characters other than digits are skipped: "A-00123" gives 123. Digits past the tenth are
// ignored, and a ten-digit value above the int maximum, such as 9999999999, gives 0, as does a
// text with no digit, where toLongLong fails.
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
    // This query object is shared through qry and may still be open from an earlier use, so it is
    // closed before binding and again once read.
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pUUID"), f.uuid.toUpper());
    q.open();
    if (!q.eof()) leeFacturaRelacionada(q, f);
    q.close();
    return f;
}

FacturaRelacionada facturaProveedorPorNumero(int idProveedor, qint64 numero, const QString &serie) {
    FacturaRelacionada f;
    if (idProveedor <= 0 || numero < 1) return f;
    // The series only sets a preference and doesn't filter: with number 15 under series A and B,
    // asking for B gives B, and asking for C gives the one with the lower idfactura.
    qv::db::Query q(
        func->Conexion(),
        QStringLiteral("SELECT idfactura, serie, numfactura, uuid, subtotal, iva, porcentajeiva, totalpagar, "
                       "saldoapagar, idmoneda, tipocambio, tipomoneda FROM vista_facturas_datos_principales "
                       "WHERE idempresa = :e AND idproveedor = :p AND numfactura = :n AND tipofactura = "
                       "'Proveedor' ORDER BY CASE WHEN serie = :s THEN 0 ELSE 1 END, idfactura LIMIT 1"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("p"), idProveedor);
    q.bind(QStringLiteral("n"), numero);
    q.bind(QStringLiteral("s"), serie.trimmed());
    q.open();
    if (!q.eof()) {
        leeFacturaRelacionada(q, f);
        f.uuid = q.field(QStringLiteral("uuid")).asString().trimmed();
    }
    return f;
}

// A credit of 1000 over balances of 600, 300 and 500 is applied as 600, 300 and 100, returning 0;
// over the first two alone it returns 100. An invoice that isn't registered or has no balance is
// passed over with credit 0 and uses up nothing.
Currency reparteCredito(Currency total, std::vector<FacturaRelacionada> &facturas) {
    Currency resto = total;
    for (FacturaRelacionada &f : facturas) {
        // Cleared first so that a repeated call doesn't keep shares of an earlier one.
        f.credito = Currency();
        if (f.idFactura <= 0 || f.saldo <= Currency() || resto <= Currency()) continue;
        f.credito = resto < f.saldo ? resto : f.saldo;
        resto = resto - f.credito;
    }
    return resto;
}

namespace {

// The UUIDs compared as their lookup indexes hold them, upper(trim(uuid)),
// so that a UUID stored in lower case or with blanks is found too; bound
// upper-cased as ":<prefijo>0, :<prefijo>1, ..." in chunks large enough for
// a folder of notes to cost one statement per lookup.
constexpr int kPorConsulta = 1000;

// For prefix a and n = 3 the result is ":a0, :a1, :a2"; bindUUIDs numbers its parameters the same
// way, so both need the same prefix and list.
QString marcas(QChar prefijo, int n) {
    QStringList m;
    m.reserve(n);
    for (int i = 0; i < n; ++i) m << u':' + prefijo + QString::number(i);
    return m.join(QStringLiteral(", "));
}

void bindUUIDs(qv::db::Query &q, QChar prefijo, const QStringList &uuids) {
    for (int i = 0; i < uuids.size(); ++i) q.bind(prefijo + QString::number(i), uuids[i].trimmed().toUpper());
}

// The UUIDs (upper-cased) of the list that the company already registered
// as a supplier invoice or note, both tables in one statement per chunk.
QSet<QString> registrados(const QStringList &uuids) {
    QSet<QString> r;
    // With 2500 UUIDs the chunks start at 0, 1000 and 2000, the last holding 500. An empty list
    // runs no statement, so an empty IN () is never built.
    for (int desde = 0; desde < uuids.size(); desde += kPorConsulta) {
        const QStringList parte = uuids.mid(desde, kPorConsulta);
        const int n = int(parte.size());
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT uuid FROM facturas WHERE upper(trim(uuid)) IN (%1) AND tipofactura = "
                                       "'Proveedor' AND idempresa = :e UNION ALL SELECT uuid FROM notas WHERE "
                                       "upper(trim(uuid)) IN (%2) AND tipofactura = 'Proveedor' AND idempresa = :e2")
                            .arg(marcas(u'a', n), marcas(u'b', n)));
        // Each half of the UNION has parameters of its own, so the same UUIDs are bound twice,
        // under a and b, and the company under e and e2.
        bindUUIDs(q, u'a', parte);
        bindUUIDs(q, u'b', parte);
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("e2"), dbmAdministrativo->IDEmpresa);
        for (q.open(); !q.eof(); q.next()) r.insert(q.field(QStringLiteral("uuid")).asString().trimmed().toUpper());
    }
    return r;
}

// The company's supplier invoices of the list, by upper-cased UUID (the
// first registered when two share one), read from the table itself.
QHash<QString, FacturaRelacionada> facturasPorUUID(const QStringList &uuids) {
    QHash<QString, FacturaRelacionada> r;
    for (int desde = 0; desde < uuids.size(); desde += kPorConsulta) {
        const QStringList parte = uuids.mid(desde, kPorConsulta);
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT f.idfactura, f.uuid, f.serie, f.numfactura, f.subtotal, f.iva, "
                                       "f.porcentajeiva, f.totalpagar, f.saldoapagar, f.idmoneda, f.tipocambio, "
                                       "COALESCE(m.tipomoneda, '') AS tipomoneda FROM facturas f LEFT JOIN monedas m "
                                       "ON m.idmoneda = f.idmoneda WHERE upper(trim(f.uuid)) IN (%1) AND "
                                       "f.tipofactura = 'Proveedor' AND f.idempresa = :e ORDER BY f.idfactura")
                            .arg(marcas(u'u', int(parte.size()))));
        bindUUIDs(q, u'u', parte);
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        for (q.open(); !q.eof(); q.next()) {
            const QString clave = q.field(QStringLiteral("uuid")).asString().trimmed().toUpper();
            if (r.contains(clave)) continue;
            FacturaRelacionada f;
            leeFacturaRelacionada(q, f);
            r.insert(clave, f);
        }
    }
    return r;
}

// The checks a document passes without the database; empty when it may be
// read as a note of the company.
bool revisaDocumento(const QByteArray &xml, const QString &archivo, GastoCFDI &g, LecturaNotaXML &r) {
    // Returning true doesn't mark the note as read: leeNotasProveedor sets leida after the
    // database checks. On false, r.mensaje holds the reason.
    const QString rfcEmpresa = dbmAdministrativo->RFCEmpresa.trimmed();
    // The issuer is compared below, after the receiver: the reading is given
    // no company so that it reads every party.
    if (LectorGastoCFDI::LeerBytes(xml, QString(), g, &r.mensaje, archivo, LectorGastoCFDI::Vigentes) !=
        LectorGastoCFDI::Leido)
        return false;
    if (g.RFCReceptor != rfcEmpresa) {
        r.mensaje = QStringLiteral("Este documento no pertenece a esta empresa, es de ") + g.NomReceptor +
                    QStringLiteral(". Seleccione otro documento. ");
        return false;
    }
    if (g.TipoComprobante.toUpper() != u"E") {
        r.mensaje = QStringLiteral(
            "El documento no es una nota de crédito (comprobante de tipo \"E\"). "
            "Seleccione otro documento. ");
        return false;
    }
    if (!g.RFCEmisor.isEmpty() && g.RFCEmisor == rfcEmpresa) {
        r.mensaje = QStringLiteral("El emisor de esta factura, es usted mismo RFC: ") + rfcEmpresa +
                    QStringLiteral(". Seleccione otro documento. ");
        return false;
    }
    return true;
}

}  // namespace

bool uuidRegistradoProveedor(const QString &uuid) {
    const QString u = uuid.trimmed();
    // A blank UUID answers false without a query.
    return !u.isEmpty() && registrados({u}).contains(u.toUpper());
}

namespace {
// Supplier notes are numbered among the company's supplier notes.
db::Numbering::Scope ambitoNotas() {
    // The shown and the proposed number must be sought in the same scope, so both functions below
    // take it from here.
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("tipofactura"), db::Numbering::Fixed("Proveedor")}};
}
}  // namespace

int numeroNotaSinFolioMostrado() {
    return int(db::Numbering::shown(func->Conexion(), QStringLiteral("notas"), QStringLiteral("numnota"), ambitoNotas()));
}

int numeroNotaSinFolio(int mostrado) {
    return int(db::Numbering::proposed(func->Conexion(), QStringLiteral("notas"), QStringLiteral("numnota"),
                                       ambitoNotas(), mostrado));
}

std::vector<NotaLeida> leeNotasProveedor(const std::vector<QByteArray> &xmls, const QString &tipoProveedor,
                                         const QStringList &archivos) {
    // These vectors share the index of xmls, so a rejected document keeps its place and its
    // message.
    std::vector<NotaLeida> r(xmls.size());
    std::vector<GastoCFDI> g(xmls.size());
    std::vector<bool> vale(xmls.size());
    QStringList propios, relacionados;
    for (size_t i = 0; i < xmls.size(); ++i) {
        vale[i] = revisaDocumento(xmls[i], archivos.value(qsizetype(i)), g[i], r[i].lectura);
        if (!vale[i]) continue;
        if (!g[i].UUID.isEmpty()) propios << g[i].UUID.trimmed();
        relacionados << g[i].Relacionados;
    }
    const QSet<QString> yaRegistrados = registrados(propios);
    const QHash<QString, FacturaRelacionada> facturas = facturasPorUUID(relacionados);
    struct Proveedor {
        int id = 0, numero = 0, idCuenta = 0, idRFC = 0;
        QString nombre;
    };
    QHash<QString, Proveedor> proveedores;
    for (size_t i = 0; i < xmls.size(); ++i) {
        if (!vale[i]) continue;
        // Registration is checked here and not in the first pass, so that the whole batch shares
        // its lookups; the entry keeps leida false and an empty nota.
        if (yaRegistrados.contains(g[i].UUID.trimmed().toUpper())) {
            r[i].lectura.mensaje = QStringLiteral("Ya se encuenta registrado el documento con ese UUID");
            continue;
        }
        NotaProveedorXML &n = r[i].nota;
        n.serie = g[i].Serie;
        n.numeroPropuesto = g[i].Folio.isEmpty();
        // The number shown isn't reserved, so several notes without folio in one batch can show
        // the same one; numeroNotaSinFolio settles it on saving.
        n.numero = n.numeroPropuesto ? numeroNotaSinFolioMostrado() : numeroDeFolioNota(g[i].Folio);
        n.texto = n.serie + QString::number(n.numero);
        n.fecha = QDate::fromString(g[i].Fecha.left(10), QStringLiteral("yyyy-MM-dd"));
        auto p = proveedores.constFind(g[i].RFCEmisor);
        if (p == proveedores.constEnd()) {
            Proveedor x;
            // One search per issuer and batch: an RFC that finds no supplier is cached as well,
            // and its notes fall back to the issuer's name in the file.
            func->BuscaProveedorPorRFC(g[i].RFCEmisor, tipoProveedor, x.id, x.numero, x.idCuenta, x.idRFC, x.nombre);
            p = proveedores.insert(g[i].RFCEmisor, x);
        }
        n.idProveedor = p->id;
        n.numProveedor = p->numero;
        n.idCuentaProveedor = p->idCuenta;
        n.idRFC = p->idRFC;
        n.nomProveedor = p->id > 0 ? p->nombre : g[i].NomEmisor.trimmed();
        for (const QString &uuid : g[i].Relacionados) {
            // value() gives a default entry for an invoice that isn't registered, so idFactura
            // stays 0; the UUID is set afterwards because that entry has none.
            FacturaRelacionada f = facturas.value(uuid.trimmed().toUpper());
            f.uuid = uuid.trimmed();
            n.facturas.push_back(f);
        }
        reparteCredito(g[i].Total, n.facturas);
        n.cfdi = g[i];
        r[i].lectura.leida = true;
    }
    return r;
}

std::vector<NotaLeida> leeNotasProveedorArchivos(const QStringList &archivos, const QString &tipoProveedor) {
    std::vector<QByteArray> xmls;
    xmls.reserve(size_t(archivos.size()));
    std::vector<bool> abiertos;
    for (const QString &a : archivos) {
        QFile f(a);
        abiertos.push_back(f.open(QIODevice::ReadOnly));
        // An unopened file still adds empty bytes, so that xmls, abiertos and archivos keep the
        // same index.
        xmls.push_back(abiertos.back() ? f.readAll() : QByteArray());
    }
    std::vector<NotaLeida> r = leeNotasProveedor(xmls, tipoProveedor, archivos);
    // Whatever the reading said about those empty bytes gives way to the message that the file
    // couldn't be opened.
    for (size_t i = 0; i < r.size(); ++i)
        if (!abiertos[i]) r[i].lectura = {false, LectorGastoCFDI::MensajeSinAbrir(archivos[qsizetype(i)])};
    return r;
}

LecturaNotaXML leeNotaProveedorArchivo(const QString &archivo, const QString &tipoProveedor, NotaProveedorXML &nota) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return {false, LectorGastoCFDI::MensajeSinAbrir(archivo)};
    NotaLeida l = std::move(leeNotasProveedor({f.readAll()}, tipoProveedor, {archivo}).front());
    // nota is replaced only on success; after a failure the caller still has its earlier contents.
    if (l.lectura.leida) nota = std::move(l.nota);
    return l.lectura;
}

LecturaNotaXML leeNotaProveedor(const QByteArray &xml, const QString &tipoProveedor, NotaProveedorXML &nota) {
    // One document in gives one result out, so front() has an element even when the reading fails.
    NotaLeida l = std::move(leeNotasProveedor({xml}, tipoProveedor).front());
    if (l.lectura.leida) nota = std::move(l.nota);
    return l.lectura;
}

}  // namespace qv::purchases
