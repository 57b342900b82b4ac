/*
 * Checks the firm's database after a load run and returns a list of named results, each with a
 * pass mark and a detail text. Most rules sit in a table of SQL queries that count offending rows,
 * run one after another by a single loop. The rest need more than one query can see: they compare
 * the invoices with the stamps the provider gave, the cancellations the SAT holds and the stamped
 * files on disk. Rules about completeness and balances look only at rows above the ids in `desde`,
 * so older data does not count against the run.
 */
#include "bench/oficina/Invariantes.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

using namespace qv;

namespace oficina {
namespace {

// Each invariant is one query counting what breaks it.
struct Consulta {
    // Shown as the name of the result. It is UTF-8 with accents, so it has to be read with
    // fromUtf8.
    const char *nombre;
    // Must return one row with a column `n`, where 0 means the rule holds. It may name the limits
    // :desde, :desdepol, :desdech, :desdefi and :desdecaja; a placeholder of another name would
    // stay unbound.
    const char *sql;
};

// Number and duplicate rules group by the whole key of a number and count the groups with more
// than one row, so three invoices sharing a folio are one case, not three. They carry no limit,
// because a new number may clash with an old one. Balance rules add charges as positive and
// credits as negative and want zero: charges of 340 and 8 against credits of 200, 100 and 48 give
// 0. COALESCE turns the null SUM of no rows into 0, without which an unpaid invoice would compare
// with null and never be counted.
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
     "SELECT COUNT(*) AS n FROM facturas f WHERE f.idfactura > :desde AND f.tipofactura = 'Cliente' AND "
     "f.tipocomprobante = 'ingreso' AND ("
     "NOT EXISTS (SELECT 1 FROM \"facturas detalles\" d WHERE d.idfactura = f.idfactura) OR "
     "NOT EXISTS (SELECT 1 FROM \"facturas registro\" r WHERE r.idfactura = f.idfactura) OR "
     "NOT EXISTS (SELECT 1 FROM contabilidad c WHERE c.documento = 'Fac' AND c.iddocumento = f.idfactura))"},
    // The seal reads a line's SAT keys back through the ids the save kept.
    {"renglón de factura con su clave de producto o servicio, su unidad y su objeto de impuesto",
     "SELECT COUNT(*) AS n FROM vista_facturas_detalles d WHERE d.idfactura > :desde AND "
     "d.tipofactura = 'Cliente' AND d.tipocomprobante = 'ingreso' AND NOT EXISTS (SELECT 1 FROM "
     "\"facturas transportes\" t WHERE t.idfactura = d.idfactura) AND (d.claveprodserv = '' OR "
     "COALESCE(d.idcatclaveunidad, 0) <= 0 OR COALESCE(d.idcatobjimp, 0) <= 0)"},
    {"complemento de pago completo (pago, documento pagado, ficha, movimiento)",
     "SELECT COUNT(*) AS n FROM facturas f WHERE f.idfactura > :desde AND f.tipocomprobante = 'pago' AND ("
     "NOT EXISTS (SELECT 1 FROM \"facturas complpago\" p WHERE p.idfactura = f.idfactura) OR "
     "NOT EXISTS (SELECT 1 FROM \"facturas complpago doctorel\" d WHERE d.idfactura = f.idfactura) OR "
     "EXISTS (SELECT 1 FROM \"facturas complpago\" p WHERE p.idfactura = f.idfactura AND NOT EXISTS "
     "(SELECT 1 FROM \"fichas deposito\" x WHERE x.idficha = p.idficha)) OR "
     "NOT EXISTS (SELECT 1 FROM contabilidad c JOIN \"facturas complpago\" p ON p.idficha = c.iddocumentoref "
     "WHERE c.documentoref = 'Ficha' AND p.idfactura = f.idfactura))"},
    // A diary entry holds its documents and its movements; the month's
    // supplier-invoice entry holds the invoices recorded under it.
    {"póliza completa (documentos y movimientos, o facturas)",
     "SELECT COUNT(*) AS n FROM polizas p WHERE p.idpoliza > :desdepol AND NOT ((EXISTS (SELECT 1 FROM contabilidad "
     "c WHERE c.idpoliza = p.idpoliza) AND EXISTS (SELECT 1 FROM \"polizas documentos\" d WHERE d.idpoliza = "
     "p.idpoliza)) OR EXISTS (SELECT 1 FROM facturas f WHERE f.idpoliza = p.idpoliza))"},
    {"UUID registrado una sola vez",
     "SELECT COUNT(*) AS n FROM (SELECT uuid FROM \"facturas timbrado\" WHERE uuid <> '' GROUP BY uuid "
     "HAVING COUNT(*) > 1) x"},
    // A cancelled invoice owes nothing; the others owe their total less
    // what their receipts paid.
    {"factura cancelada sin saldo",
     "SELECT COUNT(*) AS n FROM facturas f WHERE f.idfactura > :desde AND f.tipofactura = 'Cliente' AND "
     "f.estadofactura = 'Cancelado' AND f.saldoapagar <> 0"},
    {"saldo de cada factura igual a su total menos sus pagos",
     "SELECT COUNT(*) AS n FROM facturas f WHERE f.idfactura > :desde AND f.tipofactura = 'Cliente' AND "
     "f.tipocomprobante = 'ingreso' AND f.estadofactura <> 'Cancelado' AND "
     "f.saldoapagar <> f.totalpagar - COALESCE((SELECT SUM(d.imppagado) FROM "
     "\"facturas complpago doctorel\" d "
     "JOIN facturas r ON r.idfactura = d.idfactura WHERE d.idfacturadr = f.idfactura), 0)"},
    {"saldo del cliente igual a sus facturas menos sus pagos",
     "SELECT COUNT(*) AS n FROM (SELECT f.idcliente FROM facturas f WHERE f.idfactura > :desde AND "
     "f.tipofactura = 'Cliente' AND f.tipocomprobante = 'ingreso' AND f.estadofactura <> 'Cancelado' GROUP BY "
     "f.idcliente HAVING SUM(f.saldoapagar) <> SUM(f.totalpagar) - "
     "COALESCE((SELECT SUM(d.imppagado) FROM \"facturas complpago doctorel\" d JOIN facturas g ON "
     "g.idfactura = d.idfacturadr WHERE g.idcliente = f.idcliente AND g.idfactura > :desde AND "
     "g.estadofactura <> 'Cancelado'), 0)) x"},
    {"número de cheque no repetido en su cuenta",
     "SELECT COUNT(*) AS n FROM (SELECT idbancocuenta FROM cheques WHERE tipocheque = 'Cheque' "
     "GROUP BY idbancocuenta, numcheque HAVING COUNT(*) > 1) x"},
    {"número de transferencia no repetido en su cuenta y mes",
     "SELECT COUNT(*) AS n FROM (SELECT idbancocuenta FROM cheques WHERE tipocheque <> 'Cheque' "
     "GROUP BY idbancocuenta, tipocheque, ejercicio, mes, numcheque HAVING COUNT(*) > 1) x"},
    {"número de caja chica no repetido en su mes",
     "SELECT COUNT(*) AS n FROM (SELECT idempresa FROM \"caja chica\" WHERE tipocaja = 'Caja' "
     "GROUP BY idempresa, ejercicio, mes, numcajachica HAVING COUNT(*) > 1) x"},
    {"cheque completo (abono al banco por su total, movimiento cuadrado)",
     "SELECT COUNT(*) AS n FROM cheques ch WHERE ch.idcheque > :desdech AND ch.beneficiario <> 'Cancelado' AND ("
     "COALESCE((SELECT SUM(CASE WHEN c.tipomovimiento = 'Abono' THEN c.importe ELSE -c.importe END) "
     "FROM contabilidad c WHERE c.documentoref = 'CH' AND c.iddocumentoref = ch.idcheque AND "
     "c.idcuentacontable = ch.idbancocuenta), 0) <> ch.totalcheque OR EXISTS (SELECT 1 FROM contabilidad c "
     "WHERE c.documentoref = 'CH' AND c.iddocumentoref = ch.idcheque AND (SELECT SUM(CASE WHEN "
     "m.tipomovimiento = 'Cargo' THEN m.importe ELSE -m.importe END) FROM contabilidad m WHERE "
     "m.idempresa = c.idempresa AND m.nummovimiento = c.nummovimiento) <> 0))"},
    // A voucher's lines carry it as their document, or (a transfer's voucher
    // in the destination account) as their second reference.
    {"ficha completa (cargo al banco por su total, movimiento cuadrado, en su depósito)",
     "SELECT COUNT(*) AS n FROM \"fichas deposito\" f WHERE f.idficha > :desdefi AND f.estadoregistro = 'Activo' "
     "AND (COALESCE((SELECT SUM(CASE WHEN c.tipomovimiento = 'Cargo' THEN c.importe ELSE -c.importe END) "
     "FROM contabilidad c JOIN depositos d ON d.iddeposito = f.iddeposito WHERE ((c.documentoref = 'Ficha' AND "
     "c.iddocumentoref = f.idficha) OR (c.documentoref2 = 'Ficha' AND c.iddocumentoref2 = f.idficha)) AND "
     "c.idcuentacontable = d.idbancocuenta), 0) <> f.totalficha OR "
     "EXISTS (SELECT 1 FROM contabilidad c WHERE ((c.documentoref = 'Ficha' AND c.iddocumentoref = f.idficha) OR "
     "(c.documentoref2 = 'Ficha' AND c.iddocumentoref2 = f.idficha)) AND "
     "(SELECT SUM(CASE WHEN m.tipomovimiento = 'Cargo' THEN m.importe ELSE -m.importe END) FROM contabilidad m "
     "WHERE m.idempresa = c.idempresa AND m.nummovimiento = c.nummovimiento) <> 0) OR "
     "NOT EXISTS (SELECT 1 FROM \"depositos detalles\" x WHERE x.idficha = f.idficha AND "
     "x.iddeposito = f.iddeposito))"},
    {"renglones de la ficha suman la ficha",
     "SELECT COUNT(*) AS n FROM \"fichas deposito\" f WHERE f.idficha > :desdefi AND f.estadoregistro = 'Activo' "
     "AND f.totalficha <> COALESCE((SELECT SUM(CASE WHEN r.restar = 1 THEN -r.cantidadpagada ELSE r.cantidadpagada "
     "END) FROM \"fichas deposito detalles\" r WHERE r.idficha = f.idficha), 0)"},
    {"fichas del depósito suman el depósito",
     "SELECT COUNT(*) AS n FROM depositos d WHERE EXISTS (SELECT 1 FROM \"fichas deposito\" f WHERE "
     "f.iddeposito = d.iddeposito AND f.idficha > :desdefi) AND d.totaldeposito <> COALESCE((SELECT "
     "SUM(f.totalficha) FROM \"depositos detalles\" x JOIN \"fichas deposito\" f ON f.idficha = x.idficha "
     "WHERE x.iddeposito = d.iddeposito), 0)"},
    {"saldo de cada factura de proveedor igual a su total menos sus pagos y anticipos, nunca negativo",
     "SELECT COUNT(*) AS n FROM facturas f WHERE f.idfactura > :desde AND f.tipofactura = 'Proveedor' AND "
     "(f.saldoapagar < 0 OR f.saldoapagar <> f.totalpagar - COALESCE((SELECT SUM(d.cantidadpagada) FROM "
     "\"cheques detalles\" d JOIN cheques c ON c.idcheque = d.idcheque WHERE d.idfactura = f.idfactura AND "
     "c.estadoregistro = 'Activo'), 0) - COALESCE((SELECT SUM(r.cantidadpagada) FROM \"facturas registro\" r "
     "WHERE r.idfactura = f.idfactura AND r.tiporegistro = 'Abono' AND r.idanticipo > 0), 0))"},
    {"saldo del proveedor igual a sus facturas menos sus pagos y anticipos aplicados",
     "SELECT COUNT(*) AS n FROM (SELECT f.idproveedor FROM facturas f WHERE f.idfactura > :desde AND "
     "f.tipofactura = 'Proveedor' GROUP BY f.idproveedor HAVING SUM(f.saldoapagar) <> SUM(f.totalpagar) - "
     "COALESCE((SELECT SUM(d.cantidadpagada) FROM \"cheques detalles\" d JOIN cheques c ON c.idcheque = "
     "d.idcheque JOIN facturas g ON g.idfactura = d.idfactura WHERE g.idproveedor = f.idproveedor AND "
     "g.idfactura > :desde AND g.tipofactura = 'Proveedor' AND c.estadoregistro = 'Activo'), 0) - "
     "COALESCE((SELECT SUM(r.cantidadpagada) FROM \"facturas registro\" r JOIN facturas h ON h.idfactura = "
     "r.idfactura WHERE h.idproveedor = f.idproveedor AND h.idfactura > :desde AND h.tipofactura = 'Proveedor' "
     "AND r.tiporegistro = 'Abono' AND r.idanticipo > 0), 0)) x"},
    // The reimbursement's own lines; its payment's cheque posts to it too
    // (by the cheque's reference), in the cheque's own movement.
    {"caja chica completa (movimiento propio cuadrado)",
     "SELECT COUNT(*) AS n FROM \"caja chica\" c WHERE c.idcajachica > :desdecaja AND c.estadoregistro = 'Activo' "
     "AND (NOT EXISTS (SELECT 1 FROM contabilidad m WHERE m.documento = 'Caja' AND m.iddocumento = c.idcajachica "
     "AND COALESCE(m.documentoref, '') <> 'CH') OR (SELECT SUM(CASE WHEN m.tipomovimiento = 'Cargo' THEN m.importe "
     "ELSE -m.importe END) FROM contabilidad m WHERE m.documento = 'Caja' AND m.iddocumento = c.idcajachica AND "
     "COALESCE(m.documentoref, '') <> 'CH') <> 0)"},
    {"caja chica pagada a lo más por su total",
     "SELECT COUNT(*) AS n FROM \"caja chica\" c WHERE c.idcajachica > :desdecaja AND c.total < COALESCE((SELECT "
     "SUM(d.cantidadpagada) FROM \"cheques detalles\" d JOIN cheques ch ON ch.idcheque = d.idcheque WHERE "
     "d.idcajachica = c.idcajachica AND ch.estadoregistro = 'Activo'), 0)"},
    // A waybill takes its folio from the series the invoices number too.
    {"número de guía no repetido en su serie",
     "SELECT COUNT(*) AS n FROM facturas f JOIN \"facturas transportes\" t ON t.idfactura = f.idfactura WHERE "
     "EXISTS (SELECT 1 FROM facturas o WHERE o.idfactura <> f.idfactura AND o.idempresa = f.idempresa AND "
     "o.tipofactura = f.tipofactura AND o.eselectronica = f.eselectronica AND o.serie = f.serie AND "
     "o.numfactura = f.numfactura)"},
    {"guía completa (movimiento cuadrado, carta porte)",
     "SELECT COUNT(*) AS n FROM facturas f JOIN \"facturas transportes\" t ON t.idfactura = f.idfactura WHERE "
     "f.idfactura > :desde AND (NOT EXISTS (SELECT 1 FROM contabilidad c WHERE c.documento = 'Fac' AND "
     "c.iddocumento = f.idfactura) OR (SELECT SUM(CASE WHEN c.tipomovimiento = 'Cargo' THEN c.importe ELSE "
     "-c.importe END) FROM contabilidad c WHERE c.documento = 'Fac' AND c.iddocumento = f.idfactura) <> 0 OR "
     "NOT EXISTS (SELECT 1 FROM \"facturas carta porte\" p WHERE p.idfactura = f.idfactura))"},
    {"guía timbrada con su carta porte en el CFDI guardado",
     "SELECT COUNT(*) AS n FROM facturas f JOIN \"facturas transportes\" t ON t.idfactura = f.idfactura WHERE "
     "f.idfactura > :desde AND COALESCE(f.uuid, '') <> '' AND NOT EXISTS (SELECT 1 FROM \"facturas xml\" x "
     "WHERE x.idfactura = f.idfactura AND x.xml LIKE '%:CartaPorte %' AND x.xml LIKE '%IdCCP=%' AND "
     "x.xml LIKE '%UUID=%')"},
    {"balanza: cargos igual a abonos",
     "SELECT COUNT(*) AS n FROM (SELECT idempresa FROM contabilidad GROUP BY idempresa, ejercicio "
     "HAVING SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE 0 END) <> "
     "SUM(CASE WHEN tipomovimiento = 'Abono' THEN importe ELSE 0 END)) x"},
};

}  // namespace

// `timbres` maps each UUID the provider gave to the document it was given for. Its keys and the
// UUIDs in `canceladosSAT` must be in upper case, since the ones read from the database and the
// files are turned to upper case before they are compared. `desde` holds the last ids that do not
// belong to the run. The SQLite check is added only when `sqlite` is set.
QList<Invariante> revisaInvariantes(db::Connection &firma, bool sqlite, const Desde &desde,
                                    const QMap<QString, QString> &timbres, const QSet<QString> &canceladosSAT,
                                    const QString &carpetaTimbrados) {
    QList<Invariante> r;
    // Results keep the order of the table. The try is inside the loop, so a query that throws
    // leaves its error as the detail of its own rule and the next ones still run.
    for (const Consulta &c : kConsultas) {
        Invariante i;
        i.nombre = QString::fromUtf8(c.nombre);
        try {
            db::Query q(firma, QString::fromUtf8(c.sql));
            const QString sql = QString::fromUtf8(c.sql);
            // Ties each placeholder to its limit. The ids of invoices, entries, cheques, vouchers
            // and petty cash come from separate tables, so no single limit would serve them all.
            const std::pair<const char *, qint64> limites[] = {{"desde", desde.factura},
                                                               {"desdepol", desde.poliza},
                                                               {"desdech", desde.cheque},
                                                               {"desdefi", desde.ficha},
                                                               {"desdecaja", desde.caja}};
            // Binds just the limits the query names. The word boundary is needed because `desde`
            // begins all the other names: without it a query holding only :desdepol would also
            // seem to ask for :desde. One bind serves a name used several times, as in the
            // customer and supplier balances.
            for (const auto &[nombre, valor] : limites)
                if (sql.contains(QRegularExpression(QStringLiteral(":%1\\b").arg(QLatin1String(nombre)))))
                    q.bind(QString::fromLatin1(nombre), valor);
            q.open();
            const qint64 n = q.field(QStringLiteral("n")).asInt64();
            // The detail stays empty when the rule holds and otherwise gives the number of cases
            // the query counted.
            i.cumple = n == 0;
            if (n) i.detalle = QStringLiteral("%1 casos").arg(n);
        } catch (const std::exception &e) {
            i.detalle = QString::fromUtf8(e.what());
        }
        r << i;
    }

    // The recovery clerk has pressed "Timbrar" on every document a fault
    // left unstamped: the sealed copy the database keeps is sent, and a
    // document sealed while the database refused that copy (a full disk) is
    // sealed again from its stored rows, so none may stay without its stamp.
    {
        Invariante i;
        i.nombre = QStringLiteral("ningún documento sin timbre tras el repaso");
        try {
            // COALESCE lets a null UUID count as missing just like an empty one. Cancelled
            // documents are left out, as are supplier invoices, which the firm does not stamp
            // itself.
            db::Query q(firma, QStringLiteral("SELECT f.tipocomprobante, f.serie, f.numfactura FROM facturas f WHERE "
                                              "f.idfactura > :desde AND f.tipofactura = 'Cliente' AND "
                                              "f.tipocomprobante IN ('ingreso', 'pago') AND f.estadofactura <> "
                                              "'Cancelado' AND COALESCE(f.uuid, '') = '' ORDER BY f.idfactura"));
            q.bind(QStringLiteral("desde"), desde.factura);
            q.open();
            QStringList cuales;
            // Names each document by type, series and number: type "ingreso", series "A" with
            // trailing blanks and number 15 read "ingreso A15".
            for (; !q.eof(); q.next())
                cuales << q.field(QStringLiteral("tipocomprobante")).asString() + QLatin1Char(' ') +
                              q.field(QStringLiteral("serie")).asString().trimmed() +
                              QString::number(q.field(QStringLiteral("numfactura")).asInteger());
            i.cumple = cuales.isEmpty();
            // The count is complete but the list stops at the first twelve, so 30 unstamped
            // documents give "30 casos" and twelve names, the oldest ids first.
            if (!cuales.isEmpty())
                i.detalle =
                    QStringLiteral("%1 casos: %2").arg(cuales.size()).arg(cuales.mid(0, 12).join(QStringLiteral(", ")));
        } catch (const std::exception &e) {
            i.detalle = QString::fromUtf8(e.what());
        }
        r << i;
    }

    // The books and the SAT never apart: a document of the run is cancelled
    // in the books exactly when the SAT holds it cancelled, and no receipt
    // in force pays an invoice the books cancelled.
    {
        Invariante i;
        i.nombre = QStringLiteral("libros y SAT a la par en las cancelaciones");
        try {
            // Only documents with a UUID can be compared, because the UUID is what the set of SAT
            // cancellations is searched by. Both invoices and payment receipts come in, as there
            // is no filter on the type.
            db::Query q(firma,
                        QStringLiteral("SELECT f.tipocomprobante, f.serie, f.numfactura, f.uuid, f.estadofactura "
                                       "FROM facturas f WHERE f.idfactura > :desde AND f.tipofactura = "
                                       "'Cliente' AND COALESCE(f.uuid, '') <> '' ORDER BY f.idfactura"));
            q.bind(QStringLiteral("desde"), desde.factura);
            q.open();
            QStringList apartes;
            int cancelados = 0;
            for (; !q.eof(); q.next()) {
                // The state is trimmed before comparing, so padding in the column does not make a
                // cancelled document look in force.
                const bool libros =
                    q.field(QStringLiteral("estadofactura")).asString().trimmed() == QLatin1String("Cancelado");
                const bool sat = canceladosSAT.contains(q.field(QStringLiteral("uuid")).asString().trimmed().toUpper());
                // Adds one when both sides say cancelled. Documents in force on both sides agree
                // as well but are not counted.
                cancelados += libros && sat;
                // Either direction is a break, and the text says which side holds the
                // cancellation: cancelled at the SAT and alive in the books, or the reverse.
                if (libros != sat)
                    apartes << q.field(QStringLiteral("tipocomprobante")).asString() + QLatin1Char(' ') +
                                   q.field(QStringLiteral("serie")).asString().trimmed() +
                                   QString::number(q.field(QStringLiteral("numfactura")).asInteger()) +
                                   (sat ? QStringLiteral(" cancelada ante el SAT y vigente en los libros")
                                        : QStringLiteral(" cancelada en los libros y vigente ante el SAT"));
            }
            q.close();
            // The second half of the rule: receipts still in force joined to the invoices they
            // pay, where the invoice is cancelled. The join gives a row for each paid document, so
            // a receipt that pays two cancelled invoices is listed twice.
            db::Query r2(firma, QStringLiteral("SELECT p.serie, p.numfactura FROM facturas p JOIN \"facturas "
                                               "complpago doctorel\" d ON d.idfactura = p.idfactura JOIN facturas f ON "
                                               "f.idfactura = d.idfacturadr WHERE p.idfactura > :desde AND "
                                               "p.tipocomprobante = 'pago' AND p.estadofactura <> 'Cancelado' AND "
                                               "f.estadofactura = 'Cancelado'"));
            r2.bind(QStringLiteral("desde"), desde.factura);
            r2.open();
            for (; !r2.eof(); r2.next())
                apartes << QStringLiteral("pago ") + r2.field(QStringLiteral("serie")).asString().trimmed() +
                               QString::number(r2.field(QStringLiteral("numfactura")).asInteger()) +
                               QStringLiteral(" vigente sobre una factura cancelada");
            // Both kinds of break share one list, so the rule holds only when neither query added
            // to it.
            i.cumple = apartes.isEmpty();
            // Written even when the rule holds, so the report shows whether the run had any
            // cancellations to compare; 0 means the agreement was never put to the test by one.
            i.detalle = QStringLiteral("%1 canceladas en ambos").arg(cancelados);
            if (!apartes.isEmpty())
                i.detalle += QStringLiteral("; %1 apartes: %2")
                                 .arg(apartes.size())
                                 .arg(apartes.mid(0, 12).join(QStringLiteral(", ")));
        } catch (const std::exception &e) {
            i.detalle = QString::fromUtf8(e.what());
        }
        r << i;
    }

    // Every stamp the provider gave recorded on exactly one document.  A
    // clerk killed between the answer and the record leaves it in its
    // stamped file; the clerk of the end of the run has taken the
    // document's recovery action on each, so none may be left pending.
    {
        Invariante i;
        i.nombre = QStringLiteral("cada timbre dado registrado una vez, ninguno pendiente");
        // How many documents carry each UUID. More than 1 means a stamp recorded twice, and a UUID
        // that is absent was not recorded at all.
        QMap<QString, int> registrados;
        // A null UUID drops out here as well, since comparing null with '' is not true in SQL. The
        // count is taken over customer documents of the run, cancelled ones included, because a
        // cancelled document keeps the stamp it was given.
        db::Query q(
            firma,
            QStringLiteral(
                "SELECT uuid FROM facturas WHERE idfactura > :desde AND tipofactura = 'Cliente' AND uuid <> ''"));
        q.bind(QStringLiteral("desde"), desde.factura);
        q.open();
        // The index operator creates a missing UUID with 0 before adding one, so the first
        // document leaves 1 and a second leaves 2.
        for (; !q.eof(); q.next()) ++registrados[q.field(QStringLiteral("uuid")).asString().trimmed().toUpper()];
        // The text of all the stamped files joined together in upper case. It is enough to know
        // that a UUID appears in some file, so the files are not parsed or told apart.
        QString archivos;
        // The stamped files (the sealed ones before the stamp are not).
        for (const QFileInfo &f : QDir(carpetaTimbrados).entryInfoList({QStringLiteral("*.xml")}, QDir::Files)) {
            // A sealed file is not proof of a stamp, so both name patterns of such files are
            // passed over.
            if (f.fileName().contains(QLatin1String("Sin Timbrar")) || f.fileName().endsWith(QLatin1String("_.xml")))
                continue;
            QFile x(f.absoluteFilePath());
            // A file that cannot be opened adds nothing, and an unrecorded stamp that sits only in
            // it is then counted as lost rather than pending.
            if (x.open(QIODevice::ReadOnly)) archivos += QString::fromUtf8(x.readAll()).toUpper();
        }
        int perdidos = 0, repetidos = 0, pendientes = 0;
        QStringList cuales;
        // Sorts each stamp given by what became of it. Say A, B and C were given, A is on two
        // documents, B is on none but in a file, and C is nowhere: that makes one repeated, one
        // pending and one lost. A stamp on exactly one document adds to none of the counts.
        for (auto t = timbres.begin(); t != timbres.end(); ++t) {
            // value() gives 0 for a UUID that is not there and, unlike the index operator, does
            // not insert it. That matters below, where the keys of `registrados` are gone through
            // and counted.
            const int n = registrados.value(t.key());
            if (n > 1) ++repetidos;
            // The file is searched only for stamps that no document carries, so a recorded stamp
            // whose file is still on disk is not taken as pending.
            if (n == 0 && archivos.contains(t.key()))
                ++pendientes;
            else if (n == 0) {
                // Lost stamps are listed by their document, the value in `timbres`, since no row
                // or file is left to find them by.
                ++perdidos;
                cuales << t.value();
            }
        }
        // A UUID on a document that the provider never gave.
        int ajenos = 0;
        // The opposite direction: from the UUIDs in the database to the stamps given. The loop
        // above starts from `timbres` and could not notice a UUID that is missing there.
        for (auto u = registrados.begin(); u != registrados.end(); ++u)
            if (!timbres.contains(u.key())) ++ajenos;
        // A pending stamp fails the rule too, although it could still be recorded from its file,
        // because the recovery at the end of the run should have taken it in.
        i.cumple = perdidos == 0 && repetidos == 0 && ajenos == 0 && pendientes == 0;
        // The figures are given whether or not the rule holds. The second one counts different
        // UUIDs, not documents: a UUID found on two documents adds one there and one to the
        // repeated.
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
        // The check above looks for one UUID on several documents; this one looks for several
        // UUIDs given for one document. It needs no query, since `timbres` already says which
        // document each stamp was for.
        Invariante i;
        i.nombre = QStringLiteral("ningún documento timbrado dos veces");
        QSet<QString> vistos;
        int dobles = 0;
        // Going through the map yields its values, the documents. The first stamp of a document
        // puts it in `vistos` and each further one adds to `dobles`, so three stamps for the same
        // document count 2.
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
            // A sound database answers with the single row "ok". Comparing the whole list means
            // that no rows at all, or "ok" among other rows, does not pass.
            i.cumple = t == QStringList{QStringLiteral("ok")};
            // The problems are joined and cut to 300 characters, as a badly damaged file can
            // report a great many.
            if (!i.cumple) i.detalle = t.join(QStringLiteral("; ")).left(300);
        } catch (const std::exception &e) {
            i.detalle = QString::fromUtf8(e.what());
        }
        r << i;
    }
    // The order is fixed: the table's rules, then unstamped documents, cancellations, recorded
    // stamps, double stamps and, for SQLite, the integrity of the file.
    return r;
}

}  // namespace oficina
