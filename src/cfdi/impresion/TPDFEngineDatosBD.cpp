/*
 * Answers the engine's reads from the company database, using the shared queries of qry, private
 * queries on the same connection and the lookups of func. Reads test hayBase first and give an
 * empty answer, zero or the built-in table when it fails. Stored rows pass through Fila, which
 * turns amounts and rates into exact decimal text. Single-row reads rebind and close the shared
 * query they use. The line and notary reads instead take the id a window left bound on its open
 * query, so that query must still be open when printing.
 */
#include "cfdi/impresion/TPDFEngineDatosBD.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QSet>

namespace {

// Columns stored as ten-thousandths (amounts, percentages, quantities,
// weights) that the engine reads as numbers.
const QSet<QString> &columnasDinero() {
    // Names must be in lower case, because Fila lowers a column's name before looking it up. The
    // set matters for computed columns, which are not reported as fixed point: one missing here
    // would reach the map as its raw field value.
    static const QSet<QString> c = {
        // invoices, notes and their lines
        QStringLiteral("importe"), QStringLiteral("importedescto"), QStringLiteral("subtotal"), QStringLiteral("iva"),
        QStringLiteral("subtotalantret"), QStringLiteral("retiva"), QStringLiteral("retisr"), QStringLiteral("ieps"),
        QStringLiteral("totimplocal"), QStringLiteral("totalpagar"), QStringLiteral("total"),
        QStringLiteral("cantidadpagada"), QStringLiteral("saldoapagar"), QStringLiteral("fluctuacion"),
        QStringLiteral("ajustecantidad"), QStringLiteral("mermas"), QStringLiteral("fletes"),
        QStringLiteral("descprontopago"), QStringLiteral("porcentajeiva"), QStringLiteral("porcentajeretiva"),
        QStringLiteral("porcentajeretisr"), QStringLiteral("porcentajeieps"), QStringLiteral("porcinteres"),
        QStringLiteral("preciounitario"), QStringLiteral("cantidad"), QStringLiteral("descuento"),
        QStringLiteral("porcentajedescto"), QStringLiteral("diascondpago"), QStringLiteral("diascondentrega"),
        QStringLiteral("diasprontopago"),
        // freight invoices
        QStringLiteral("peso"), QStringLiteral("pesoest"), QStringLiteral("volumen"), QStringLiteral("valordeclarado"),
        QStringLiteral("tarfiafrac"), QStringLiteral("tarifafrac"), QStringLiteral("tarifarec"),
        QStringLiteral("tarifaent"), QStringLiteral("flete"), QStringLiteral("seguro"), QStringLiteral("recoleccion"),
        QStringLiteral("entrega"), QStringLiteral("maniobrasc"), QStringLiteral("maniobrasd"),
        QStringLiteral("autopistas"), QStringLiteral("libramientos"), QStringLiteral("transbordadores"),
        QStringLiteral("otros"), QStringLiteral("maniobras")};
    return c;
}

// Exchange rates are kept apart from the amounts because Fila reads them with asRate instead of
// asCurrency.
const QSet<QString> &columnasTipoCambio() {
    static const QSet<QString> c = {QStringLiteral("tipocambio"), QStringLiteral("tipocambiopago")};
    return c;
}

// Uses dbmAdministrativo without testing it, so call it only after hayBase has returned true.
qv::db::Connection &conexion() {
    return dbmAdministrativo->cnnAdministrativo;
}

// Reads the first row of a shared named query with one parameter, leaving it
// closed.
QVariantMap primeraFila(qv::db::Query &q, const QString &parametro, int valor) {
    // The query is shared and may still be open from an earlier use, so it is closed before the
    // new id is bound. Nobody should count on a cursor left open on a query passed here.
    q.close();
    q.bind(parametro, valor);
    q.open();
    // The row is copied into the map before the query closes. No row gives an empty map, the same
    // answer as having no database.
    const QVariantMap r = q.eof() ? QVariantMap() : TPDFEngineDatosBD::Fila(q);
    q.close();
    return r;
}

// Every row of a private query.
QList<QVariantMap> filas(qv::db::Query &q) {
    // The caller binds the parameters beforehand. Rows keep the order of the query, and no rows
    // gives an empty list.
    QList<QVariantMap> r;
    q.open();
    for (; !q.eof(); q.next()) r.append(TPDFEngineDatosBD::Fila(q));
    q.close();
    return r;
}

// The parameter a window bound on a shared query it opened; 0 when the query
// is not open (nothing was opened for this print).
int parametroAbierto(const qv::db::Query &q, const QString &nombre) {
    // The active test comes first so that an id still bound from an earlier, closed opening is not
    // taken for the current one.
    return q.active() ? q.boundValue(nombre).toInt() : 0;
}

// The SQL must name its result column n and take the single parameter given, since the count is
// read by that name.
int contar(const QString &sql, const QString &parametro, int valor) {
    qv::db::Query q(conexion(), sql);
    q.bind(parametro, valor);
    q.open();
    const int n = q.eof() ? 0 : q.field(QStringLiteral("n")).asInteger();
    q.close();
    return n;
}

}  // namespace

// Tests that the data module and the shared queries exist, not that the connection is open.
// Methods that use func test it separately.
bool TPDFEngineDatosBD::hayBase() {
    return dbmAdministrativo && qry;
}

// Copies the query's current row without moving the cursor. Keys are lower case whatever the
// spelling in the SQL; two columns differing only in case would share one key, and the later one
// would stay.
QVariantMap TPDFEngineDatosBD::Fila(const qv::db::Query &q) {
    QVariantMap r;
    const QStringList nombres = q.fieldNames();
    for (int i = 0; i < nombres.size(); ++i) {
        const QString &nombre = nombres[i];
        const qv::db::Field f = q.field(nombre);
        const QString clave = nombre.toLower();
        // Amounts and rates as their exact decimal text: the print formats
        // them from it, never through a double.  A column stored as fixed
        // point is one whatever its name; the names serve for the sums and
        // expressions of the queries, which carry no declared type.
        const bool fijo = q.storedAsFixedPoint(i);
        // The order of the tests matters. A null stays in the map as an invalid value, so it is
        // not turned into a zero amount. Rates come before amounts, because a fixed-point column
        // starting with "tipocambio" would otherwise be read as currency. A computed "subtotal"
        // without a declared type is still caught by its name.
        if (f.isNull()) r.insert(clave, QVariant());
        else if (columnasTipoCambio().contains(clave) || (fijo && clave.startsWith(QLatin1String("tipocambio"))))
            r.insert(clave, f.asRate().toString());
        else if (fijo || columnasDinero().contains(clave))
            r.insert(clave, f.asCurrency().toString());
        else
            r.insert(clave, f.value());
    }
    return r;
}

QVariantMap TPDFEngineDatosBD::FacturasCompl(int idFactura) {
    if (!hayBase()) return {};
    return primeraFila(qry->FacturasCompl, QStringLiteral("pIDFactura"), idFactura);
}

QVariantMap TPDFEngineDatosBD::FacturasTrans(int idFactura) {
    if (!hayBase()) return {};
    QVariantMap r = primeraFila(qry->FacturasTrans, QStringLiteral("pIDFactura"), idFactura);
    // With no freight row the distance is not looked up, so the map stays empty and callers can
    // still test it with isEmpty.
    if (r.isEmpty()) return r;
    // The distance the waybill travels: its carta porte's total, as exact
    // decimal text (none without a carta porte).
    qv::db::Query q(conexion(),
                    QStringLiteral("SELECT totaldistreckm FROM \"facturas carta porte\" WHERE idfactura = :pIDFactura"));
    q.bind(QStringLiteral("pIDFactura"), idFactura);
    q.open();
    if (!q.eof()) r.insert(QStringLiteral("totaldistreckm"), q.field(QStringLiteral("totaldistreckm")).asCurrency().toString());
    return r;
}

QVariantMap TPDFEngineDatosBD::NotaCompl(int idNota) {
    if (!hayBase()) return {};
    return primeraFila(qry->NotaCompl, QStringLiteral("pIDNota"), idNota);
}

QVariantMap TPDFEngineDatosBD::EmpresasporID(int idEmpresa) {
    if (!hayBase()) return {};
    return primeraFila(qry->EmpresasporID, QStringLiteral("pIDEmpresa"), idEmpresa);
}

// A positive idFactura wins over idNota. Each pair holds the rate first, the reverse of the
// SELECT: a row with subtotal 500 and rate 0.16 becomes (0.16, 500).
QList<QPair<qv::Currency, qv::Currency>> TPDFEngineDatosBD::SubtotalesPorTasa(int idFactura, int idNota) {
    if (!hayBase()) return {};
    qv::db::Query q(conexion());
    if (idFactura > 0) {
        q.setSql(
            QStringLiteral("SELECT subtotal, porcentajeiva FROM vista_facturas_detalles_porcentajes "
                           "WHERE idfactura = :pIDFactura ORDER BY porcentajeiva"));
        q.bind(QStringLiteral("pIDFactura"), idFactura);
    } else {
        q.setSql(
            QStringLiteral("SELECT subtotal, porcentajeiva FROM vista_notas_detalles "
                           "WHERE idnota = :pIDNota ORDER BY porcentajeiva"));
        q.bind(QStringLiteral("pIDNota"), idNota);
    }
    QList<QPair<qv::Currency, qv::Currency>> r;
    q.open();
    // Rows are not merged here: two with the same rate stay two pairs, next to each other thanks
    // to the ORDER BY.
    for (; !q.eof(); q.next())
        r.append(
            {q.field(QStringLiteral("porcentajeiva")).asCurrency(), q.field(QStringLiteral("subtotal")).asCurrency()});
    q.close();
    return r;
}

QVariantMap TPDFEngineDatosBD::FacDetalle(int idFacturaDet) {
    if (!hayBase()) return {};
    return primeraFila(qry->FacDetalle, QStringLiteral("pIDFacturaDet"), idFacturaDet);
}

QList<QVariantMap> TPDFEngineDatosBD::FacturasDet() {
    if (!hayBase()) return {};
    const int id = parametroAbierto(qry->FacturasDet, QStringLiteral("pIDFactura"));
    // Also covers a query no window has opened, for which parametroAbierto gives 0.
    if (id <= 0) return {};
    // A query of our own: the window's cursor stays where it is.
    qv::db::Query q(conexion(), qry->FacturasDet.sql());
    q.bind(QStringLiteral("pIDFactura"), id);
    return filas(q);
}

// Works as FacturasDet does, with the id and SQL of the FacDetTrans query, so each list depends on
// its own query being open.
QList<QVariantMap> TPDFEngineDatosBD::FacDetTrans() {
    if (!hayBase()) return {};
    const int id = parametroAbierto(qry->FacDetTrans, QStringLiteral("pIDFactura"));
    if (id <= 0) return {};
    qv::db::Query q(conexion(), qry->FacDetTrans.sql());
    q.bind(QStringLiteral("pIDFactura"), id);
    return filas(q);
}

// The bound id is that of the invoice's notary record, not of the invoice. The count is run afresh
// in the database, leaving the window's cursor alone.
int TPDFEngineDatosBD::FacNotariosInm() {
    if (!hayBase()) return 0;
    const int id = parametroAbierto(qry->FacNotariosInm, QStringLiteral("pIDFacturaNotario"));
    if (id <= 0) return 0;
    return contar(QStringLiteral("SELECT COUNT(*) AS n FROM vista_facturas_notarios_inmuebles "
                                 "WHERE idfacturanotario = :pIDFacturaNotario"),
                  QStringLiteral("pIDFacturaNotario"), id);
}

// Depends only on its own window query: if that one is closed the answer is 0, even while the
// other notary queries are open.
int TPDFEngineDatosBD::FacNotariosEnaj() {
    if (!hayBase()) return 0;
    const int id = parametroAbierto(qry->FacNotariosEnaj, QStringLiteral("pIDFacturaNotario"));
    if (id <= 0) return 0;
    return contar(QStringLiteral("SELECT COUNT(*) AS n FROM \"facturas notarios enajenantes\" "
                                 "WHERE idfacturanotario = :pIDFacturaNotario"),
                  QStringLiteral("pIDFacturaNotario"), id);
}

int TPDFEngineDatosBD::FacNotariosAdq() {
    if (!hayBase()) return 0;
    const int id = parametroAbierto(qry->FacNotariosAdq, QStringLiteral("pIDFacturaNotario"));
    if (id <= 0) return 0;
    return contar(QStringLiteral("SELECT COUNT(*) AS n FROM \"facturas notarios adquirientes\" "
                                 "WHERE idfacturanotario = :pIDFacturaNotario"),
                  QStringLiteral("pIDFacturaNotario"), id);
}

void TPDFEngineDatosBD::ClavesSATPrimerDetalle(int idFactura, QString &claveProdServ, QString &claveUnidad,
                                               QString &nomUnidad) {
    // On this early return the three output strings keep whatever the caller put in them, so they
    // should be initialised before the call.
    if (!hayBase() || !func) return;
    func->ClavesSATPrimerDetalle(idFactura, claveProdServ, claveUnidad, nomUnidad);
}

QString TPDFEngineDatosBD::FolioFacturaRelacionada(int idFactura, int /*idNota*/, const QString &tipoRelacion) {
    if (!hayBase() || !func) return {};
    // The search goes by the invoice and the relation type; the note id plays no part in it.
    return func->FolioFacturaRelacionada(idFactura, 0, tipoRelacion);
}

QString TPDFEngineDatosBD::DescFormaPagoPorClave(const QString &clave) {
    QString d;
    if (hayBase() && func) d = func->DescFormaPagoPorClave(clave);
    // An empty answer from the database counts as not found and goes to the built-in table. The
    // class name in the call is needed, since without it this method would call itself endlessly.
    return d.isEmpty() ? TPDFEngineDatos::DescFormaPagoPorClave(clave) : d;
}
