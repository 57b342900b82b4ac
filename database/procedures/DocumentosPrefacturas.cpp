// Pre-invoices and proformas: the header (created or rewritten as a whole),
// its lines (added one by one, removed all at once) and the deletion.  An
// approved pre-invoice, or one whose invoice is stamped, stays as it is.
#include "database/procedures/DocumentosComun.h"
#include "database/procedures/FacturasComun.h"

#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/ValuePack.h"

namespace qv::procedures {
namespace documentos {
namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

// -557 when the pre-invoice is not there, -558 when approved, -559 when an
// invoice made from it is stamped and not cancelled; 0 when it may change.
int bloqueo(db::ProcContext &ctx, const QVariant &id) {
    const QVariant aprobada =
        valor(ctx.conn, QStringLiteral("SELECT aprobada FROM prefacturas WHERE idprefactura = :p"), {{"p", id}});
    if (!aprobada.isValid()) return -557;
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE idprefactura = :p AND uuid <> '' "
                                        "AND estadofactura <> 'Cancelado'"),
               {{"p", id}}) > 0)
        return -559;
    if (aprobada.toLongLong() != 0) return -558;
    return 0;
}

int partes(db::ProcContext &ctx) {
    if (ctx.int64(QStringLiteral("pIDEmpresa")) <= 0) return -550;
    if (ctx.int64(QStringLiteral("pIDCliente")) <= 0) return -551;
    return 0;
}

// A folio used by another document of the company and type.
bool folioTomado(db::ProcContext &ctx, const QString &tipo, qint64 propio) {
    const QString folio = ctx.text(QStringLiteral("pFolio")).trimmed();
    if (folio.isEmpty()) return false;
    return cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM prefacturas WHERE idempresa = :e AND tipoprefactura = :t "
                                           "AND folio = :f AND idprefactura <> :p"),
                  {{"e", ctx.value(QStringLiteral("pIDEmpresa"))}, {"t", tipo}, {"f", folio}, {"p", propio}}) > 0;
}

int altaPrefactura(db::ProcContext &ctx) {
    if (const int rc = partes(ctx); rc < 0) return rc;
    QString tipo = ctx.text(QStringLiteral("pTipoPrefactura")).trimmed();
    if (tipo.isEmpty()) tipo = QStringLiteral("Prefactura");
    // A folio another document of the company and type holds is refused by
    // the table's unique key (prefacturas_folio), and asked about after the
    // refusal: no read of it before the row.
    qint64 numero = ctx.int64(QStringLiteral("pNumPrefactura"));
    if (numero <= 0)
        numero = db::Numbering::next(ctx.conn, QStringLiteral("prefacturas"), QStringLiteral("numprefactura"),
                                     {{QStringLiteral("idempresa"), ctx.value(QStringLiteral("pIDEmpresa"))},
                                      {QStringLiteral("tipoprefactura"), tipo},
                                      {QStringLiteral("serie"), ctx.value(QStringLiteral("pSerie"))}});
    // The type, the folio and the number as worked out above (nullptr).
    static const conta::ColumnasDeParametros columnas{
        {"tipoprefactura", nullptr},              {"idempresa", "pIDEmpresa"},           {"idcliente", "pIDCliente"},
        {"idvendedor", "pIDVendedor"},            {"version", "pVersion"},               {"serie", "pSerie"},
        {"folio", nullptr},                       {"numprefactura", nullptr},            {"fecha", "pFecha"},
        {"fechavenc", "pFechaVenc"},              {"idcatformapago", "pIDCatFormaPago"},
        {"condicionesdepago", "pCondicionesdePago"}, {"subtotal", "pSubtotal"},          {"descuento", "pDescuento"},
        {"iva", "pIVA"},                          {"retiva", "pRetIVA"},                 {"retisr", "pRetISR"},
        {"ieps", "pIEPS"},                        {"totimplocal", "pTotImpLocal"},       {"idcatmoneda", "pIDCatMoneda"},
        {"tipocambio", "pTipoCambio"},            {"totalpagar", "pTotalPagar"},
        {"idcattipocomprobante", "pIDCatTipoComprobante"}, {"idcatexportacion", "pIDCatExportacion"},
        {"idcatmetodopago", "pIDCatMetodoPago"},  {"lugarexp", "pLugarExp"},             {"idcatusocfdi", "pIDCatUsoCFDI"},
        {"totalpagarletra", "pTotalPagarLetra"},  {"ordencompra", "pOrdenCompra"},       {"observaciones", "pObservaciones"},
        {"aprobada", "pAprobada"},                {"usuario", "pUsuario"},               {"referencia", "pReferencia"}};
    // A refusal is asked about below: the folio taken meanwhile, or another cause.
    const qint64 id = conta::insertaYPregunta(
        ctx, QStringLiteral("prefacturas"), QStringLiteral("idprefactura"),
        columnas.fila(ctx, {QVariant(tipo), QVariant(ctx.text(QStringLiteral("pFolio")).trimmed()), QVariant(numero)}));
    return id > 0 ? int(id) : (folioTomado(ctx, tipo, 0) ? -555 : -553);
}

int modPrefactura(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDPrefactura"));
    if (ctx.int64(QStringLiteral("pIDPrefactura")) <= 0) return -557;
    if (const int rc = partes(ctx); rc < 0) return rc;
    if (const int rc = bloqueo(ctx, id); rc < 0) return rc;
    const QString tipo =
        valor(ctx.conn, QStringLiteral("SELECT tipoprefactura FROM prefacturas WHERE idprefactura = :p"), {{"p", id}}).toString();
    if (folioTomado(ctx, tipo, ctx.int64(QStringLiteral("pIDPrefactura")))) return -555;
    const char *columnas[][2] = {
        {"idempresa", "pIDEmpresa"},       {"idcliente", "pIDCliente"},         {"idvendedor", "pIDVendedor"},
        {"version", "pVersion"},           {"serie", "pSerie"},                 {"folio", "pFolio"},
        {"numprefactura", "pNumPrefactura"}, {"fecha", "pFecha"},               {"fechavenc", "pFechaVenc"},
        {"idcatformapago", "pIDCatFormaPago"}, {"condicionesdepago", "pCondicionesdePago"},
        {"subtotal", "pSubtotal"},         {"descuento", "pDescuento"},         {"iva", "pIVA"},
        {"retiva", "pRetIVA"},             {"retisr", "pRetISR"},               {"ieps", "pIEPS"},
        {"totimplocal", "pTotImpLocal"},   {"idcatmoneda", "pIDCatMoneda"},     {"tipocambio", "pTipoCambio"},
        {"totalpagar", "pTotalPagar"},     {"idcattipocomprobante", "pIDCatTipoComprobante"},
        {"idcatexportacion", "pIDCatExportacion"}, {"idcatmetodopago", "pIDCatMetodoPago"},
        {"lugarexp", "pLugarExp"},         {"idcatusocfdi", "pIDCatUsoCFDI"},   {"totalpagarletra", "pTotalPagarLetra"},
        {"ordencompra", "pOrdenCompra"},   {"observaciones", "pObservaciones"}, {"aprobada", "pAprobada"},
        {"usuario", "pUsuario"}};
    QStringList sets;
    for (const auto &c : columnas) sets << QStringLiteral("%1 = :%1").arg(QLatin1String(c[0]));
    db::Query q(ctx.conn, QStringLiteral("UPDATE prefacturas SET %1 WHERE idprefactura = :idprefactura").arg(sets.join(u',')));
    for (const auto &c : columnas) q.bind(QLatin1String(c[0]), ctx.value(QLatin1String(c[1])));
    q.bind(QStringLiteral("idprefactura"), id);
    int n = 0;
    if (!ctx.attempt([&] { n = q.exec(); })) return -555;
    return n == 1 ? 1 : -557;
}

// A line's row: its columns and the parameters of stpAltaPrefacturaDet
// they take (all but the pre-invoice's key, which the INSERT reads).
const conta::ColumnasDeParametros &columnasDetalle() {
    static const conta::ColumnasDeParametros columnas{
        {"idproducto", "pIDProducto"},       {"claveproducto", "pClaveProducto"},
        {"descripcion", "pDescripcion"},       {"preciounitario", "pPrecioUnitario"}, {"cantidad", "pCantidad"},
        {"importe", "pImporte"},               {"importedescto", "pImporteDescto"}, {"subtotal", "pSubtotal"},
        {"porcentajeiva", "pPorcentajeIVA"},   {"iva", "pIVA"},                     {"subtotalantret", "pSubtotalAntRet"},
        {"porcentajeretiva", "pPorcentajeRetIVA"}, {"porcentajeretisr", "pPorcentajeRetISR"},
        {"retiva", "pRetIVA"},                 {"retisr", "pRetISR"},               {"porcentajeieps", "pPorcentajeIEPS"},
        {"ieps", "pIEPS"},                     {"porcretloc", "pPorcRetLoc"},       {"importeretloc", "pImporteRetLoc"},
        {"totalpagar", "pTotalPagar"},         {"idcatprodserv", "pIDCatProdServ"}, {"idcatclaveunidad", "pIDCatClaveUnidad"},
        {"idcatobjimp", "pIDCatObjImp"},       {"esexenta", "pEsExenta"},           {"estasacero", "pEsTasaCero"},
        {"idcuentacontable", "pIDCuentaContable"}, {"usuario", "pUsuario"}};
    return columnas;
}

// A line of a pre-invoice: -553 when the pre-invoice is not there or the row
// is refused.  The pre-invoice's key is read by the INSERT itself (one
// statement a line): with no pre-invoice there is no key, and the column,
// which refuses nulls, refuses the row.  With a Pipeline of the caller's open
// on PostgreSQL the line goes with the caller's next wait and the call
// answers 1 (its id not waited for); refused there, it refuses with -553.
int altaPrefacturaDet(db::ProcContext &ctx) {
    const conta::Fila fila = columnasDetalle().fila(ctx);
    static const QString cabecera =
        QStringLiteral("(SELECT h.idprefactura FROM prefacturas h WHERE h.idprefactura = :prefactura)");
    try {
        db::Query q(ctx.conn, conta::textoInsercion(QStringLiteral("prefacturas detalles"), fila,
                                                    QStringLiteral("idprefacturadetalle"), false,
                                                    QStringLiteral("idprefactura"), cabecera));
        // The values by position: :v0 … in order, then :prefactura.
        for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
        q.bindAt(int(fila.size()), ctx.value(QStringLiteral("pIDPrefactura")));
        db::Pipeline envio(ctx.conn);
        const db::Answer nueva = db::queueAnswer(q);
        ctx.leaveQueued(envio, -553);
        if (!nueva.answered()) return 1;
        const qint64 id = nueva.rows().isEmpty() ? 0 : nueva.field(QStringLiteral("idprefacturadetalle")).asInt64();
        return id > 0 ? int(id) : -553;
    } catch (const db::DbError &) {
        // No savepoint of its own: the code refuses the whole call.
        return -553;
    }
}

// The lines of a pre-invoice saved together, each row as stpAltaPrefacturaDet
// would write it, in statements of a few rows each; -553 when the
// pre-invoice is not there or a row is refused (the call rolled back whole).
// pLineas, packed by TfuncPrefacturas::AltaPrefacturaDetalles
// (db::PackWriter): a count, the normalised names of a line's values, then
// each line's values in their names' order, in the stored forms of
// stpAltaPrefacturaDet.  The pre-invoice's key is read by each row's INSERT
// itself, as a single line's is.  With a Pipeline of the caller's open on
// PostgreSQL the rows go with the caller's next wait and the call answers
// the count of lines; refused there, it refuses with -553.
int altaPrefacturaDetalles(db::ProcContext &ctx) {
    const std::shared_ptr<const db::ProcedureInfo> linea =
        db::ProcedureRegistry::lookup(QStringLiteral("stpAltaPrefacturaDet;1"));
    if (!linea) return -553;
    std::vector<conta::Fila> filas;
    {
        db::PackReader in(ctx.value(QStringLiteral("pLineas")).toByteArray());
        const quint32 n = in.count();
        const QStringList nombres = in.strings();
        // Where each column's value comes in a line's list: found once per
        // declaration and names while the registry stays as it is (every
        // save hands over the same names).
        struct Hallados {
            const db::ProcedureInfo *info = nullptr;
            quint64 generacion = 0;
            QStringList nombres;
            std::vector<qsizetype> lugares;
        };
        thread_local Hallados hallados;
        const quint64 generacion = db::ProcedureRegistry::generation();
        if (hallados.info != linea.get() || hallados.generacion != generacion || hallados.nombres != nombres) {
            hallados = {linea.get(), generacion, nombres,
                        columnasDetalle().lugares(*linea, db::NamedOrder(*linea, nombres))};
        }
        const std::vector<qsizetype> &lugares = hallados.lugares;
        filas.reserve(n);
        for (quint32 i = 0; i < n && in.ok(); ++i) {
            const QVariantList valores = in.list();
            if (valores.size() != nombres.size()) return -553;
            filas.push_back(columnasDetalle().fila(valores, lugares));
        }
        if (!in.ok() || filas.size() != n || filas.empty()) return -553;
    }
    const facturas::PosicionFilas cabecera{
        QStringLiteral("idprefactura"), QStringLiteral("SELECT h.idprefactura FROM prefacturas h WHERE h.idprefactura = %1"),
        ctx.value(QStringLiteral("pIDPrefactura")), false};
    std::vector<std::size_t> primeras;
    std::size_t fallida = 0;
    db::Pipeline envio(ctx.conn);
    if (!facturas::encolaFilas(ctx.conn, QStringLiteral("prefacturas detalles"), filas, primeras, fallida, cabecera))
        return -553;
    try {
        ctx.leaveQueued(envio, -553);
    } catch (const db::DbError &) {
        // No Pipeline of the caller's open: answered here.
        return -553;
    }
    return int(filas.size());
}

int eliminarPrefacturaDet(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDPrefactura"));
    if (ctx.int64(QStringLiteral("pIDPrefactura")) <= 0) return -557;
    if (const int rc = bloqueo(ctx, id); rc < 0) return rc;
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"prefacturas detalles\" WHERE idprefactura = :p"), {{"p", id}});
    });
    return ok ? 1 : -810;
}

int eliminarPrefactura(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDPrefactura"));
    if (ctx.int64(QStringLiteral("pIDPrefactura")) <= 0) return -557;
    if (const int rc = bloqueo(ctx, id); rc < 0) return rc;
    int n = 0;
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"prefacturas detalles\" WHERE idprefactura = :p"), {{"p", id}});
        n = ejecuta(ctx.conn, QStringLiteral("DELETE FROM prefacturas WHERE idprefactura = :p"), {{"p", id}});
    });
    return ok && n == 1 ? 1 : -810;
}

std::vector<db::ProcParam> cabecera(bool alta) {
    std::vector<db::ProcParam> p;
    if (alta) p.push_back({QStringLiteral("pTipoPrefactura"), K::Text});
    else p.push_back({QStringLiteral("pIDPrefactura"), K::Integer});
    const std::pair<const char *, K> campos[] = {
        {"pIDEmpresa", K::Integer},       {"pIDCliente", K::Integer},         {"pIDVendedor", K::Integer},
        {"pVersion", K::Text},            {"pSerie", K::Text},                {"pFolio", K::Text},
        {"pNumPrefactura", K::Integer},   {"pFecha", K::DateTime},            {"pFechaVenc", K::DateTime},
        {"pIDCatFormaPago", K::Integer},  {"pCondicionesdePago", K::Text},    {"pSubtotal", K::Currency},
        {"pDescuento", K::Currency},      {"pIVA", K::Currency},              {"pRetIVA", K::Currency},
        {"pRetISR", K::Currency},         {"pIEPS", K::Currency},             {"pTotImpLocal", K::Currency},
        {"pIDCatMoneda", K::Integer},     {"pTipoCambio", K::Rate},           {"pTotalPagar", K::Currency},
        {"pIDCatTipoComprobante", K::Integer}, {"pIDCatExportacion", K::Integer}, {"pIDCatMetodoPago", K::Integer},
        {"pLugarExp", K::Text},           {"pIDCatUsoCFDI", K::Integer},      {"pTotalPagarLetra", K::Text},
        {"pOrdenCompra", K::Text},        {"pObservaciones", K::Text},        {"pAprobada", K::Boolean},
        {"pUsuario", K::Text}};
    for (const auto &[n, k] : campos) p.push_back({QString::fromLatin1(n), k});
    if (alta) p.push_back({QStringLiteral("pReferencia"), K::Text});
    return p;
}

}  // namespace

void registraDocumentosPrefacturas() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaPrefactura;1"), cabecera(true), altaPrefactura);
    r.add(QStringLiteral("stpModPrefactura;1"), cabecera(false), modPrefactura);
    r.add(QStringLiteral("stpAltaPrefacturaDet;1"),
          {{"pIDPrefactura", K::Integer},      {"pIDProducto", K::Integer},         {"pClaveProducto", K::Text},
           {"pDescripcion", K::Text},          {"pPrecioUnitario", K::Currency},    {"pCantidad", K::Currency},
           {"pImporte", K::Currency},          {"pImporteDescto", K::Currency},     {"pSubtotal", K::Currency},
           {"pPorcentajeIVA", K::Currency},    {"pIVA", K::Currency},               {"pSubtotalAntRet", K::Currency},
           {"pPorcentajeRetIVA", K::Currency},    {"pPorcentajeRetISR", K::Currency},     {"pRetIVA", K::Currency},
           {"pRetISR", K::Currency},           {"pPorcentajeIEPS", K::Currency},       {"pIEPS", K::Currency},
           {"pPorcRetLoc", K::Currency},          {"pImporteRetLoc", K::Currency},     {"pTotalPagar", K::Currency},
           {"pIDCatProdServ", K::Integer},     {"pIDCatClaveUnidad", K::Integer},   {"pIDCatObjImp", K::Integer},
           {"pEsExenta", K::Boolean},          {"pEsTasaCero", K::Boolean},         {"pIDCuentaContable", K::Integer},
           {"pUsuario", K::Text}},
          altaPrefacturaDet);
    r.add(QStringLiteral("stpAltaPrefacturaDetalles;1"), {{"pIDPrefactura", K::Integer}, {"pLineas", K::Blob}},
          altaPrefacturaDetalles);
    r.add(QStringLiteral("stpEliminarPrefacturaDet;1"), {{"pIDPrefactura", K::Integer}}, eliminarPrefacturaDet);
    r.add(QStringLiteral("stpEliminarPrefactura;1"), {{"pIDPrefactura", K::Integer}}, eliminarPrefactura);
}

}  // namespace documentos
}  // namespace qv::procedures
