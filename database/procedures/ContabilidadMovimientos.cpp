// Ledger posting: one cargo or abono line of an operation's movement.
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;

// The columns of [contabilidad] each parameter fills, in declaration order;
// pIDPolizaDet is kept for callers that pass it (always 0).
struct Columna {
    const char *parametro;
    const char *columna;
};
const Columna columnas[] = {
    {"pIDEmpresa", "idempresa"},
    {"pNumMovimiento", "nummovimiento"},
    {"pTipoMovimiento", "tipomovimiento"},
    {"pIDCuentaContable", "idcuentacontable"},
    {"pImporte", "importe"},
    {"pIDDocumento", "iddocumento"},
    {"pDocumento", "documento"},
    {"pIDDocumentoRef", "iddocumentoref"},
    {"pDocumentoRef", "documentoref"},
    {"pTipoPoliza", "tipopoliza"},
    {"pNumPoliza", "numpoliza"},
    {"pFecha", "fecha"},
    {"pEjercicio", "ejercicio"},
    {"pMes", "mes"},
    {"pIDRFC", "idrfc"},
    {"pDescripcion", "descripcion"},
    {"pPorcIVA", "porciva"},
    {"pEsExenta", "esexenta"},
    {"pNumDocumento", "numdocumento"},
    {"pNumDocumentoRef", "numdocumentoref"},
    {"pIDPoliza", "idpoliza"},
    {"pIDPolizaDet", "idpolizadet"},
    {"pIDPolizaDoc", "idpolizadoc"},
    {"pReferencia", "referencia"},
    {"pTipoCambio", "tipocambio"},
    {"pDocumentoDet", "documentodet"},
    {"pIDDocumentoDet", "iddocumentodet"},
    {"pIDDocumentoRef2", "iddocumentoref2"},
    {"pDocumentoRef2", "documentoref2"},
    {"pUsuario", "usuario"},
};

QString textoInsercion() {
    QStringList cols, vals;
    for (const Columna &c : columnas) {
        cols << QString::fromLatin1(c.columna);
        vals << u':' + QString::fromLatin1(c.columna);
    }
    return QStringLiteral("INSERT INTO contabilidad (%1) VALUES (%2) RETURNING idcontabilidad")
        .arg(cols.join(u','), vals.join(u','));
}

int altaContabilidad(db::ProcContext &ctx) {
    if (ctx.int64(QStringLiteral("pIDCuentaContable")) <= 0) return -400;
    if (ctx.currency(QStringLiteral("pImporte")).raw() <= 0) return -401;
    if (ctx.text(QStringLiteral("pTipoMovimiento")).trimmed().isEmpty()) return -402;
    if (ctx.int64(QStringLiteral("pNumMovimiento")) <= 0) return -403;

    static const QString sql = textoInsercion();
    // A refused row needs no savepoint of its own: the answer -404 makes the
    // procedure's call roll back to where it began, which also clears an
    // aborted PostgreSQL transaction.  One write per line keeps posting cheap.
    qint64 id = 0;
    bool stored = true;
    try {
        db::Query q(ctx.conn, sql);
        for (const Columna &c : columnas)
            q.bind(QString::fromLatin1(c.columna), ctx.value(QString::fromLatin1(c.parametro)));
        q.open();
        id = q.eof() ? 0 : q.field(QStringLiteral("idcontabilidad")).asInt64();
    } catch (const db::DbError &) {
        stored = false;
    }
    if (!stored || id <= 0) return -404;
    return int(id);
}

}  // namespace

void registraContabilidadMovimientos() {
    auto &registro = db::ProcedureRegistry::instance();
    registro.add(QStringLiteral("stpAltaContabilidad;1"),
                 {{"pIDEmpresa", K::Integer},      {"pNumMovimiento", K::Integer},  {"pTipoMovimiento", K::Text},
                  {"pIDCuentaContable", K::Integer}, {"pImporte", K::Currency},     {"pIDDocumento", K::Integer},
                  {"pDocumento", K::Text},         {"pIDDocumentoRef", K::Integer}, {"pDocumentoRef", K::Text},
                  {"pTipoPoliza", K::Text},        {"pNumPoliza", K::Integer},      {"pFecha", K::DateTime},
                  {"pEjercicio", K::Integer},      {"pMes", K::Integer},            {"pIDRFC", K::Integer},
                  {"pDescripcion", K::Text},       {"pPorcIVA", K::Currency},       {"pEsExenta", K::Boolean},
                  {"pNumDocumento", K::Text},      {"pNumDocumentoRef", K::Text},   {"pIDPoliza", K::Integer},
                  {"pIDPolizaDet", K::Integer},    {"pIDPolizaDoc", K::Integer},    {"pReferencia", K::Text},
                  {"pTipoCambio", K::Rate},        {"pDocumentoDet", K::Text},      {"pIDDocumentoDet", K::Integer},
                  {"pIDDocumentoRef2", K::Integer}, {"pDocumentoRef2", K::Text},    {"pUsuario", K::Text}},
                 altaContabilidad);
}

}  // namespace qv::procedures
