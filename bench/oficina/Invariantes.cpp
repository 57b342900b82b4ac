#include "bench/oficina/Invariantes.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>
#include <QSet>

using namespace qv;

namespace oficina {
namespace {

// Each invariant is one query counting what breaks it.
struct Consulta {
    const char *nombre;
    const char *sql;
};

const Consulta kConsultas[] = {
    {"folio no repetido",
     "SELECT COUNT(*) AS n FROM (SELECT idempresa FROM facturas GROUP BY idempresa, tipofactura, tipocomprobante, "
     "serie, numfactura HAVING COUNT(*) > 1) x"},
    {"número de póliza no repetido",
     "SELECT COUNT(*) AS n FROM (SELECT idempresa FROM polizas GROUP BY idempresa, idsucursal, idtipopoliza, "
     "ejercicio, mes, numpoliza HAVING COUNT(*) > 1) x"},
    {"número de movimiento de un solo documento",
     "SELECT COUNT(*) AS n FROM (SELECT nummovimiento FROM contabilidad GROUP BY idempresa, nummovimiento "
     "HAVING COUNT(DISTINCT tipopoliza || '/' || CAST(numpoliza AS TEXT) || '/' || CAST(ejercicio AS TEXT) || '/' || "
     "CAST(mes AS TEXT)) > 1) x"},
    {"ficha de depósito no repetida",
     "SELECT COUNT(*) AS n FROM (SELECT iddeposito FROM \"fichas deposito\" GROUP BY iddeposito, numficha "
     "HAVING COUNT(*) > 1) x"},
    {"movimiento cuadrado",
     "SELECT COUNT(*) AS n FROM (SELECT nummovimiento FROM contabilidad GROUP BY idempresa, nummovimiento "
     "HAVING SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) <> 0) x"},
    {"factura completa (renglones, registro, movimiento)",
     "SELECT COUNT(*) AS n FROM facturas f WHERE f.idfactura > :desde AND f.tipocomprobante = 'ingreso' AND ("
     "NOT EXISTS (SELECT 1 FROM \"facturas detalles\" d WHERE d.idfactura = f.idfactura) OR "
     "NOT EXISTS (SELECT 1 FROM \"facturas registro\" r WHERE r.idfactura = f.idfactura) OR "
     "NOT EXISTS (SELECT 1 FROM contabilidad c WHERE c.documento = 'Fac' AND c.iddocumento = f.idfactura))"},
    {"complemento de pago completo (pago, documento pagado, ficha, movimiento)",
     "SELECT COUNT(*) AS n FROM facturas f WHERE f.idfactura > :desde AND f.tipocomprobante = 'pago' AND ("
     "NOT EXISTS (SELECT 1 FROM \"facturas complpago\" p WHERE p.idfactura = f.idfactura) OR "
     "NOT EXISTS (SELECT 1 FROM \"facturas complpago doctorel\" d WHERE d.idfactura = f.idfactura) OR "
     "EXISTS (SELECT 1 FROM \"facturas complpago\" p WHERE p.idfactura = f.idfactura AND NOT EXISTS "
     "(SELECT 1 FROM \"fichas deposito\" x WHERE x.idficha = p.idficha)) OR "
     "NOT EXISTS (SELECT 1 FROM contabilidad c JOIN \"facturas complpago\" p ON p.idficha = c.iddocumentoref "
     "WHERE c.documentoref = 'Ficha' AND p.idfactura = f.idfactura))"},
    {"póliza completa (documentos, movimientos)",
     "SELECT COUNT(*) AS n FROM polizas p WHERE p.idpoliza > :desdepol AND (NOT EXISTS (SELECT 1 FROM contabilidad c "
     "WHERE c.idpoliza = p.idpoliza) OR NOT EXISTS (SELECT 1 FROM \"polizas documentos\" d WHERE d.idpoliza = "
     "p.idpoliza))"},
    {"UUID registrado una sola vez",
     "SELECT COUNT(*) AS n FROM (SELECT uuid FROM \"facturas timbrado\" WHERE uuid <> '' GROUP BY uuid "
     "HAVING COUNT(*) > 1) x"},
    {"saldo de cada factura igual a su total menos sus pagos",
     "SELECT COUNT(*) AS n FROM facturas f WHERE f.idfactura > :desde AND f.tipocomprobante = 'ingreso' AND "
     "f.saldoapagar <> f.totalpagar - COALESCE((SELECT SUM(d.imppagado) FROM \"facturas complpago doctorel\" d "
     "JOIN facturas r ON r.idfactura = d.idfactura WHERE d.idfacturadr = f.idfactura), 0)"},
    {"saldo del cliente igual a sus facturas menos sus pagos",
     "SELECT COUNT(*) AS n FROM (SELECT f.idcliente FROM facturas f WHERE f.idfactura > :desde AND "
     "f.tipocomprobante = 'ingreso' GROUP BY f.idcliente HAVING SUM(f.saldoapagar) <> SUM(f.totalpagar) - "
     "COALESCE((SELECT SUM(d.imppagado) FROM \"facturas complpago doctorel\" d JOIN facturas g ON "
     "g.idfactura = d.idfacturadr WHERE g.idcliente = f.idcliente AND g.idfactura > :desde), 0)) x"},
    {"balanza: cargos igual a abonos",
     "SELECT COUNT(*) AS n FROM (SELECT idempresa FROM contabilidad GROUP BY idempresa, ejercicio "
     "HAVING SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE 0 END) <> "
     "SUM(CASE WHEN tipomovimiento = 'Abono' THEN importe ELSE 0 END)) x"},
};

}  // namespace

QList<Invariante> revisaInvariantes(db::Connection &firma, bool sqlite, qint64 desde, qint64 desdePoliza,
                                    const QMap<QString, QString> &timbres, const QString &carpetaTimbrados) {
    QList<Invariante> r;
    for (const Consulta &c : kConsultas) {
        Invariante i;
        i.nombre = QString::fromUtf8(c.nombre);
        try {
            db::Query q(firma, QString::fromUtf8(c.sql));
            const QString sql = QString::fromUtf8(c.sql);
            if (sql.contains(QLatin1String(":desde "))) q.bind(QStringLiteral("desde"), desde);
            if (sql.contains(QLatin1String(":desdepol"))) q.bind(QStringLiteral("desdepol"), desdePoliza);
            q.open();
            const qint64 n = q.field(QStringLiteral("n")).asInt64();
            i.cumple = n == 0;
            if (n) i.detalle = QStringLiteral("%1 casos").arg(n);
        } catch (const std::exception &e) {
            i.detalle = QString::fromUtf8(e.what());
        }
        r << i;
    }

    // Every stamp the provider gave: recorded on exactly one document, or
    // (its clerk killed between the answer and the record) in its stamped
    // file, waiting to be recorded by the document's next action.
    {
        Invariante i;
        i.nombre = QStringLiteral("cada timbre dado registrado una vez");
        QMap<QString, int> registrados;
        db::Query q(firma, QStringLiteral("SELECT uuid FROM facturas WHERE idfactura > :desde AND uuid <> ''"));
        q.bind(QStringLiteral("desde"), desde);
        q.open();
        for (; !q.eof(); q.next()) ++registrados[q.field(QStringLiteral("uuid")).asString().trimmed().toUpper()];
        QString archivos;
        // The stamped files (the sealed ones before the stamp are not).
        for (const QFileInfo &f : QDir(carpetaTimbrados).entryInfoList({QStringLiteral("*.xml")}, QDir::Files)) {
            if (f.fileName().contains(QLatin1String("Sin Timbrar")) || f.fileName().endsWith(QLatin1String("_.xml")))
                continue;
            QFile x(f.absoluteFilePath());
            if (x.open(QIODevice::ReadOnly)) archivos += QString::fromUtf8(x.readAll()).toUpper();
        }
        int perdidos = 0, repetidos = 0, pendientes = 0;
        QStringList cuales;
        for (auto t = timbres.begin(); t != timbres.end(); ++t) {
            const int n = registrados.value(t.key());
            if (n > 1) ++repetidos;
            if (n == 0 && archivos.contains(t.key()))
                ++pendientes;
            else if (n == 0) {
                ++perdidos;
                cuales << t.value();
            }
        }
        // A UUID on a document that the provider never gave.
        int ajenos = 0;
        for (auto u = registrados.begin(); u != registrados.end(); ++u)
            if (!timbres.contains(u.key())) ++ajenos;
        i.cumple = perdidos == 0 && repetidos == 0 && ajenos == 0;
        i.detalle = QStringLiteral(
                        "%1 dados, %2 registrados, %3 en su archivo por registrar, %4 perdidos, %5 repetidos, "
                        "%6 ajenos")
                        .arg(timbres.size())
                        .arg(registrados.size())
                        .arg(pendientes)
                        .arg(perdidos)
                        .arg(repetidos)
                        .arg(ajenos);
        if (!cuales.isEmpty()) i.detalle += QStringLiteral(": ") + cuales.join(QStringLiteral(", "));
        r << i;
    }
    {
        Invariante i;
        i.nombre = QStringLiteral("ningún documento timbrado dos veces");
        QSet<QString> vistos;
        int dobles = 0;
        for (const QString &d : timbres)
            if (vistos.contains(d))
                ++dobles;
            else
                vistos.insert(d);
        i.cumple = dobles == 0;
        if (dobles) i.detalle = QStringLiteral("%1 documentos").arg(dobles);
        r << i;
    }
    if (sqlite) {
        Invariante i;
        i.nombre = QStringLiteral("integridad de SQLite");
        try {
            db::Query q(firma, QStringLiteral("PRAGMA integrity_check"));
            q.open();
            QStringList t;
            for (; !q.eof(); q.next()) t << q.field(q.fieldNames().first()).asString();
            i.cumple = t == QStringList{QStringLiteral("ok")};
            if (!i.cumple) i.detalle = t.join(QStringLiteral("; ")).left(300);
        } catch (const std::exception &e) {
            i.detalle = QString::fromUtf8(e.what());
        }
        r << i;
    }
    return r;
}

}  // namespace oficina
