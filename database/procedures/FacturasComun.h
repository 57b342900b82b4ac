#pragma once

// Helpers shared by the invoice, note and cancellation procedures: a row
// insert from declared parameters (a parameter the caller left unset takes
// the column's empty value), the invoice's balance worked out again from its
// register, and ledger lines posted through the books' own posting procedure.
#include "database/procedures/ContabilidadComun.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDateTime>
#include <memory>
#include <utility>
#include <vector>

namespace qv::procedures::facturas {

using conta::Fila;
using conta::insertaFila;

// The count of the invoices that already hold `numero` (a customer's in its
// company, series and electronic flag; a supplier's or a sundry creditor's
// among its own), bound and ready to run (FacturasMaestroEspera.cpp).
std::unique_ptr<db::Query> consultaDuplicados(db::ProcContext &ctx, bool venta, qint64 numero);

// The INSERT of an invoice's opening register row `registro`, its columns in
// the row's order; `idFactura` is the text that gives the invoice's id (a
// mark, or an expression), `idRegistro` the row's own id when given (an
// expression; empty: the table's default).
QString textoRegistroAlta(const Fila &registro, const QString &idFactura, const QString &idRegistro = {});

// On PostgreSQL the header's writes of stpAltaFacturaMaestro go in one wait:
// the count of the invoices holding its number (`numero` above 0), the
// header `fila` already linked to its opening register row, and that row
// `registro`.  The header takes the row's id from the register's sequence,
// and the row names the header by the id its INSERT has just taken on this
// session (its sequence's currval), as it would name it by the id read back.
// Each answer is read once all are in: a number already held refuses the
// call (-128 for a sale, -129) though the header was written meanwhile, for
// the refusal rolls the call's writes back with it; a header refused is -131
// (the call refused), a register row refused -132.
struct EscrituraMaestro {
    qint64 idFactura = 0;  // 0 with the code in `codigo` when refused
    int codigo = 0;
};
// `contar` false: the caller has just counted the number's holders.
EscrituraMaestro escribeMaestroEnUnaEspera(db::ProcContext &ctx, bool venta, qint64 numero, const Fila &fila,
                                           const Fila &registro, bool contar = true);

// Registers the invoice line procedures (FacturasDetalles.cpp); called from
// the invoices' own registration.
void registraFacturasDetalles();

// Registers the invoice deletion (FacturasEliminar.cpp); called from the
// invoices' own registration.
void registraEliminarFactura();

// Registers the packed save of many supplier invoices
// (FacturasProveedor.cpp); called from the invoices' own registration.
void registraFacturasProveedor();

// The header's row that a call of stpAltaFacturaMaestro writes, under the
// number given, and its opening register row (Facturas.cpp).
Fila filaMaestroFactura(db::ProcContext &ctx, qint64 numero);
Fila filaRegistroAltaFactura(db::ProcContext &ctx, const QVariant &idFactura);
// The row (all but its number) that a call of stpAltaFacturaDetalle (its
// declaration `info`) with these values writes: stored values by declared
// position (FacturasDetalles.cpp).
Fila filaDetalleFactura(const db::ProcedureInfo &info, const db::ParamValues &valores);
// The purchase-order row a call of stpAltaFacturaCompra writes
// (FacturasProveedor.cpp).
Fila filaFacturaCompra(db::ProcContext &ctx);

// Rows of one table written in statements of a few rows each (every row with
// the same columns), the statements sent together; the RETURNING columns of
// every row, in no set order.
// False when the database refuses a statement; `primero` then holds the
// index of the first row of that statement (FacturasDetalles.cpp).
bool insertaFilas(db::Connection &c, const QString &tabla, const std::vector<Fila> &filas, const QString &devuelve,
                  std::vector<std::vector<qint64>> &devueltas, std::size_t &primero);
// The position the statements themselves give each row in `columna`, in the
// rows' order after the last one the scope holds: `ultimo` is a SELECT of
// that last position (0 when the scope holds none, NULL when the scope does
// not exist, which the column refuses), `%1` standing for the marker that
// takes `ambito`.  No read of its own before the rows: the first statement
// works its rows' positions out, the next ones are given theirs from its
// first (when `devuelve` names the column).
struct PosicionFilas {
    QString columna, ultimo;
    QVariant ambito;
    // False: every row takes the value `ultimo` reads as it is, not a place
    // after it (a key the statements look up themselves, such as that of a
    // header written in the same wait).
    bool sigue = true;
};
bool insertaFilas(db::Connection &c, const QString &tabla, const std::vector<Fila> &filas, const QString &devuelve,
                  std::vector<std::vector<qint64>> &devueltas, std::size_t &primero, const PosicionFilas &posicion);
// The same rows written without reading anything back: the statements are
// queued (db::queue) in the caller's db::Pipeline, and each one's first row
// is appended to `primeras`, so the caller tells the row of a statement the
// server refuses (Pipeline::refusedStatement).  False when a statement run
// at once (SQLite) is refused; `primero` then holds its first row.
bool encolaFilas(db::Connection &c, const QString &tabla, const std::vector<Fila> &filas,
                 std::vector<std::size_t> &primeras, std::size_t &primero);
// The same, `posicion.columna` worked out by each statement as above.
bool encolaFilas(db::Connection &c, const QString &tabla, const std::vector<Fila> &filas,
                 std::vector<std::size_t> &primeras, std::size_t &primero, const PosicionFilas &posicion);

// The empty value of a declared parameter's kind ("" for texts, 1 for rates,
// null for dates and blobs, 0 otherwise).
inline QVariant vacioDeTipo(const db::ProcParam *p) {
    switch (p ? p->kind : db::ParamKind::Text) {
        case db::ParamKind::Text:
        case db::ParamKind::LongText:
            return QStringLiteral("");
        case db::ParamKind::Rate:
            return QVariant::fromValue(Rate::fromDouble(1.0).raw());
        case db::ParamKind::Date:
        case db::ParamKind::DateTime:
        case db::ParamKind::Blob:
            return {};
        default:
            return QVariant::fromValue(qint64(0));
    }
}

// A declared parameter's stored value, or the empty value of its kind when the
// caller did not set it: the wrappers of one procedure send different
// parameter sets, and a column never receives a null.
// The same for a parameter the body has looked up, read by its position.
inline QVariant param(db::ProcContext &ctx, const db::ProcParam &p) {
    QVariant v = ctx.value(p);
    if (!v.isNull() && v.isValid()) return v;
    return vacioDeTipo(&p);
}
inline QVariant param(db::ProcContext &ctx, const QString &n) {
    // Looked up once: an undeclared name raises as ctx.value() does.
    const db::ProcParam *p = ctx.procedure().param(n);
    return p ? param(ctx, *p) : ctx.value(n);
}
inline QVariant param(db::ProcContext &ctx, const char *nombre) {
    return param(ctx, QString::fromLatin1(nombre));
}

// A date-time parameter that is empty or the system's empty date (01/01/1900).
inline bool fechaVacia(db::ProcContext &ctx, const char *nombre) {
    const QString n = QString::fromLatin1(nombre);
    if (ctx.isNull(n)) return true;
    const QDateTime d = ctx.dateTime(n);
    return !d.isValid() || d.date() <= db::emptyDate();
}

// Inserts one row without a savepoint of its own: a refusal answers 0, and
// the procedure then answers with a code of 0 or less, which rolls its whole
// call back (and clears an aborted PostgreSQL transaction).  For the rows
// after which the procedure reads nothing more.
inline qint64 insertaFilaFinal(db::ProcContext &ctx, const QString &tabla, const QString &id, const Fila &fila) {
    try {
        db::Query q(ctx.conn, conta::textoInsercion(tabla, fila, id));
        for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
        q.open();
        return q.eof() ? 0 : q.field(id).asInt64();
    } catch (const db::DbError &) {
        return 0;
    }
}

// The stamp data of a document (invoice or note): what its procedure
// declares, the document's id parameter first, and the row it writes, with
// the UUID as the procedure takes it.
inline std::vector<db::ProcParam> parametrosTimbrado(const char *documento) {
    using K = db::ParamKind;
    return {{documento, K::Integer},
            {"pIDPac", K::Integer},
            {"pIDEmpresaFolio", K::Integer},
            {"pVersion", K::Text},
            {"pUUID", K::Text},
            {"pFechaTimbrado", K::Text},
            {"pSelloCFD", K::Text},
            {"pNoCertificadoSAT", K::Text},
            {"pSelloSAT", K::Text},
            {"pUsuario", K::Text}};
}
inline Fila filaTimbrado(db::ProcContext &ctx, const char *documento, const char *columna, const QVariant &uuid) {
    return {{QString::fromLatin1(columna), param(ctx, documento)},
            {QStringLiteral("idpac"), param(ctx, "pIDPac")},
            {QStringLiteral("idempresafolio"), param(ctx, "pIDEmpresaFolio")},
            {QStringLiteral("version"), param(ctx, "pVersion")},
            {QStringLiteral("uuid"), uuid},
            {QStringLiteral("fechatimbrado"), param(ctx, "pFechaTimbrado")},
            {QStringLiteral("sellocfd"), param(ctx, "pSelloCFD")},
            {QStringLiteral("nocertificadosat"), param(ctx, "pNoCertificadoSAT")},
            {QStringLiteral("sellosat"), param(ctx, "pSelloSAT")},
            {QStringLiteral("usuario"), param(ctx, "pUsuario")}};
}

// One cancellation request of a document (invoice or note) with the
// provider's answer; its number counts the document's attempts.  The row's
// id; -800 no document, -801 no UUID, -802 the row was refused.
struct TablaCancelacion {
    const char *parametro;  // e.g. "pIDFactura"
    const char *columna;    // e.g. "idfactura"
    const char *tabla;      // e.g. "facturas cancelacion"
    const char *id;         // e.g. "idfacturacancelacion"
};
inline std::vector<db::ProcParam> parametrosCancelacion(const char *documento) {
    using K = db::ParamKind;
    return {{documento, K::Integer}, {"pUUID", K::Text},    {"pFechaSolicitud", K::DateTime},
            {"pCode", K::Text},      {"pMessage", K::Text}, {"pUsuario", K::Text}};
}
inline int altaCancelacion(db::ProcContext &ctx, const TablaCancelacion &t) {
    const QString parametro = QString::fromLatin1(t.parametro);
    const QString columna = QString::fromLatin1(t.columna);
    const QString tabla = QString::fromLatin1(t.tabla);
    if (ctx.int64(parametro) <= 0) return -800;
    const QString uuid = ctx.text(QStringLiteral("pUUID")).trimmed();
    if (uuid.isEmpty()) return -801;
    const qint64 intento = ctx.nextNumber(tabla, QStringLiteral("numsolicitud"), {{columna, ctx.value(parametro)}});
    const qint64 id = insertaFila(ctx, tabla, QString::fromLatin1(t.id),
                                  {{columna, param(ctx, t.parametro)},
                                   {QStringLiteral("uuid"), uuid},
                                   {QStringLiteral("numsolicitud"), intento},
                                   {QStringLiteral("fechasolicitud"), ctx.value(QStringLiteral("pFechaSolicitud"))},
                                   {QStringLiteral("code"), param(ctx, "pCode")},
                                   {QStringLiteral("message"), param(ctx, "pMessage")},
                                   {QStringLiteral("usuario"), param(ctx, "pUsuario")}});
    return id > 0 ? int(id) : -802;
}

// The invoice's paid amount, balance, state and latest register row worked
// out again from its active register rows (the opening row carries what was
// paid when the invoice was recorded).  A cancelled invoice keeps its state
// and owes nothing.
inline const QString &textoRecalculaSaldoFactura() {
    // One statement: the register's sums are read once and every column set
    // from them (a statement's SET sees the row as it was, so the balance is
    // worked from the new paid amount, not the stored one).
    static const QString sql = QStringLiteral(R"(UPDATE facturas SET
    cantidadpagada = r.pagado,
    idfacturaregistro = r.ultimo,
    saldoapagar = CASE WHEN estadofactura = 'Cancelado' THEN 0 ELSE totalpagar - r.pagado END,
    estadoregistro = CASE WHEN estadofactura = 'Cancelado' THEN 'Cancelado'
                          WHEN totalpagar - r.pagado <= 0 THEN 'Pagado' ELSE 'Pendiente de pago' END
FROM (SELECT COALESCE(SUM(cantidadpagada), 0) AS pagado, COALESCE(MAX(idfacturaregistro), 0) AS ultimo
      FROM "facturas registro" WHERE idfactura = :f AND estadoregistropago = 'Activo') r
WHERE idfactura = :f)");
    return sql;
}
// The same for many invoices in one statement: their ids bound by position
// (`facturas` of them, written where the list says), each invoice's sums
// read from its own register rows as the one-invoice statement reads them.
inline QString textoRecalculaSaldosFacturas(int facturas) {
    QStringList marcas;
    for (int k = 0; k < facturas; ++k) marcas << QStringLiteral(":f%1").arg(k);
    return QStringLiteral(R"(UPDATE facturas SET
    cantidadpagada = r.pagado,
    idfacturaregistro = r.ultimo,
    saldoapagar = CASE WHEN estadofactura = 'Cancelado' THEN 0 ELSE totalpagar - r.pagado END,
    estadoregistro = CASE WHEN estadofactura = 'Cancelado' THEN 'Cancelado'
                          WHEN totalpagar - r.pagado <= 0 THEN 'Pagado' ELSE 'Pendiente de pago' END
FROM (SELECT i.idfactura AS id, COALESCE(SUM(g.cantidadpagada), 0) AS pagado,
             COALESCE(MAX(g.idfacturaregistro), 0) AS ultimo
      FROM facturas i LEFT JOIN "facturas registro" g ON g.idfactura = i.idfactura AND g.estadoregistropago = 'Activo'
      WHERE i.idfactura IN (%1) GROUP BY i.idfactura) r
WHERE facturas.idfactura = r.id)")
        .arg(marcas.join(u','));
}
inline void recalculaSaldoFactura(db::Connection &c, const QVariant &idFactura) {
    conta::ejecuta(c, textoRecalculaSaldoFactura(), {{"f", idFactura}});
}

// The columns of an invoice's register row, each from its parameter of
// stpAltaFacturaRegistro, and the statement that writes one and answers its
// id (Facturas.cpp); `conId` false: one that answers nothing (an SQLite
// insert whose rowid is read, Query::execRowId).
Fila filaRegistroFactura(db::ProcContext &ctx);
QString textoRegistroFactura(bool conId = true);

// One ledger line as the books' posting procedure takes it.
struct LineaConta {
    QVariant idEmpresa;
    qint64 numMovimiento = 0;
    QString tipoMovimiento;  // "Cargo" or "Abono"
    QVariant idCuentaContable;
    Currency importe;
    QVariant idDocumento;
    QString documento;
    QVariant idDocumentoRef = 0;
    QString documentoRef;
    QString tipoPoliza;
    QVariant numPoliza = 0;
    QDateTime fecha;
    QVariant idRFC = 0;
    QString descripcion;
    QString numDocumento;
    QVariant idPoliza = 0;
    QVariant tipoCambio;  // raw Rate; empty: 1
    QVariant usuario;
};

// Posts one line through "stpAltaContabilidad;1" inside the running
// procedure's transaction; a line of amount 0 is not posted.  Its result
// (the line id, or the posting's own refusal code).
inline QString noNulo(const QString &s) {
    return s.isNull() ? QStringLiteral("") : s;
}

inline int postea(db::ProcContext &ctx, const LineaConta &l) {
    if (l.importe.raw() == 0) return 1;
    db::StoredProc sp(ctx.conn, QStringLiteral("stpAltaContabilidad;1"));
    sp.setParam(QStringLiteral("pIDEmpresa"), l.idEmpresa)
        .setParam(QStringLiteral("pNumMovimiento"), l.numMovimiento)
        .setParam(QStringLiteral("pTipoMovimiento"), l.tipoMovimiento)
        .setParam(QStringLiteral("pIDCuentaContable"), l.idCuentaContable)
        .setParam(QStringLiteral("pImporte"), l.importe)
        .setParam(QStringLiteral("pIDDocumento"), l.idDocumento)
        .setParam(QStringLiteral("pDocumento"), noNulo(l.documento))
        .setParam(QStringLiteral("pIDDocumentoRef"), l.idDocumentoRef)
        .setParam(QStringLiteral("pDocumentoRef"), noNulo(l.documentoRef))
        .setParam(QStringLiteral("pTipoPoliza"), noNulo(l.tipoPoliza))
        .setParam(QStringLiteral("pNumPoliza"), l.numPoliza)
        .setParam(QStringLiteral("pFecha"), l.fecha)
        .setParam(QStringLiteral("pEjercicio"), l.fecha.date().year())
        .setParam(QStringLiteral("pMes"), l.fecha.date().month())
        .setParam(QStringLiteral("pIDRFC"), l.idRFC)
        .setParam(QStringLiteral("pDescripcion"), noNulo(l.descripcion.left(100)))
        .setParam(QStringLiteral("pPorcIVA"), Currency())
        .setParam(QStringLiteral("pEsExenta"), false)
        .setParam(QStringLiteral("pNumDocumento"), noNulo(l.numDocumento))
        .setParam(QStringLiteral("pNumDocumentoRef"), QStringLiteral(""))
        .setParam(QStringLiteral("pIDPoliza"), l.idPoliza)
        .setParam(QStringLiteral("pIDPolizaDet"), 0)
        .setParam(QStringLiteral("pIDPolizaDoc"), 0)
        .setParam(QStringLiteral("pReferencia"), QStringLiteral(""))
        .setParam(QStringLiteral("pDocumentoDet"), QStringLiteral(""))
        .setParam(QStringLiteral("pIDDocumentoDet"), 0)
        .setParam(QStringLiteral("pIDDocumentoRef2"), 0)
        .setParam(QStringLiteral("pDocumentoRef2"), QStringLiteral(""))
        .setParam(QStringLiteral("pUsuario"), l.usuario);
    if (l.tipoCambio.isValid())
        sp.setParam(QStringLiteral("pTipoCambio"), Rate::fromRaw(l.tipoCambio.toLongLong()));
    else
        sp.setParam(QStringLiteral("pTipoCambio"), Rate::fromDouble(1.0));
    sp.execute();
    return sp.returnValue();
}

// The ledger line read from the current row of `q` with its movement turned
// round (a cargo becomes an abono and the other way round): the account,
// amount, document number, RFC, policy type and exchange rate of the row.
inline LineaConta lineaInvertida(db::Query &q) {
    LineaConta l;
    l.idEmpresa = q.field(QStringLiteral("idempresa")).value();
    const bool cargo =
        q.field(QStringLiteral("tipomovimiento")).asString().compare(QLatin1String("Cargo"), Qt::CaseInsensitive) == 0;
    l.tipoMovimiento = cargo ? QStringLiteral("Abono") : QStringLiteral("Cargo");
    l.idCuentaContable = q.field(QStringLiteral("idcuentacontable")).value();
    l.importe = q.field(QStringLiteral("importe")).asCurrency();
    l.numDocumento = q.field(QStringLiteral("numdocumento")).asString();
    l.idRFC = q.field(QStringLiteral("idrfc")).value();
    l.tipoPoliza = q.field(QStringLiteral("tipopoliza")).asString();
    const qint64 tc = q.field(QStringLiteral("tipocambio")).asInt64();
    if (tc > 0) l.tipoCambio = tc;
    return l;
}

// Reverses every ledger line of a document (its code and id) under a new
// movement number of the running transaction, dated `fecha`: each cargo
// becomes an abono and the other way round, so the accounts come back to
// where they were and the history stays.  False when a line is refused.
inline bool reversaDocumento(db::ProcContext &ctx, const QString &documento, const QVariant &idDocumento,
                             const QDateTime &fecha, const QVariant &usuario) {
    std::vector<LineaConta> lineas;
    {
        db::Query q(ctx.conn,
                    QStringLiteral("SELECT idempresa, tipomovimiento, idcuentacontable, importe, numdocumento, idrfc, "
                                   "tipopoliza, tipocambio FROM contabilidad WHERE documento = :d AND iddocumento = :i "
                                   "ORDER BY idcontabilidad"));
        q.bind(QStringLiteral("d"), documento).bind(QStringLiteral("i"), idDocumento);
        for (q.open(); !q.eof(); q.next()) lineas.push_back(lineaInvertida(q));
    }
    if (lineas.empty()) return true;
    const qint64 mov = ctx.nextNumber(QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
    for (LineaConta &l : lineas) {
        l.numMovimiento = mov;
        l.idDocumento = idDocumento;
        l.documento = documento;
        l.fecha = fecha;
        l.descripcion = QStringLiteral("Cancelación %1 %2").arg(documento, l.numDocumento);
        l.usuario = usuario;
        if (postea(ctx, l) <= 0) return false;
    }
    return true;
}

// Where a document's CFDI XML is kept: its own table and id column, the XML
// table and its id column, and the procedure parameter carrying the id.
struct TablaXML {
    const char *parametro;   // e.g. "pIDFactura"
    const char *tabla;       // e.g. "facturas"
    const char *columna;     // e.g. "idfactura"
    const char *tablaXML;    // e.g. "facturas xml"
    const char *columnaXML;  // e.g. "idfacturaxml"
};

// Stores (or replaces) the XML of a document.  A stamp that comes back for a
// document saved earlier without one replaces the text kept then, so the row
// always holds the latest document the program had for it.  The XML row's id;
// -1 no id, -2 no such document, -3 the row could not be written.
// @choice The full file name is kept whatever its length.
inline int altaXML(db::ProcContext &ctx, const TablaXML &t) {
    const QString parametro = QString::fromLatin1(t.parametro);
    const QString tabla = QString::fromLatin1(t.tabla);
    const QString columna = QString::fromLatin1(t.columna);
    const QString tablaXML = QString::fromLatin1(t.tablaXML);
    const QVariant id = ctx.value(parametro);
    if (ctx.int64(parametro) <= 0) return -1;
    // Table and column names are this file's constants, never input.
    if (conta::valor(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = :d").arg(tabla, columna),
                     {{"d", id}}, 0)
            .toLongLong() == 0)
        return -2;
    const QString nombre = ctx.text(QStringLiteral("pNomArchivoXML"));
    const QString xml = ctx.text(QStringLiteral("pXML"));
    qint64 idXML = 0;
    const bool ok = ctx.attempt([&] {
        if (conta::ejecuta(
                ctx.conn,
                QStringLiteral("UPDATE \"%1\" SET nomarchivoxml = :a, xml = :x WHERE %2 = :d").arg(tablaXML, columna),
                {{"a", nombre}, {"x", xml}, {"d", id}}) == 0)
            conta::ejecuta(ctx.conn,
                           QStringLiteral("INSERT INTO \"%1\" (%2, nomarchivoxml, xml) VALUES (:d, :a, :x)")
                               .arg(tablaXML, columna),
                           {{"a", nombre}, {"x", xml}, {"d", id}});
        idXML = conta::valor(ctx.conn,
                             QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3 = :d")
                                 .arg(QString::fromLatin1(t.columnaXML), tablaXML, columna),
                             {{"d", id}}, 0)
                    .toLongLong();
    });
    return ok && idXML > 0 ? int(idXML) : -3;
}

}  // namespace qv::procedures::facturas
