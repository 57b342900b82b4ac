// Invoice lines: one line at a time (plain and imported, the imported one
// posting its own ledger movements), and the lines of an electronic invoice
// saved together with the wording products they make.
#include "database/procedures/FacturasComun.h"
#include "platform/db/MemTable.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/ValuePack.h"
#include "platform/money/Rate.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::valor;
using facturas::Fila;
using facturas::insertaFilas;
using facturas::param;

struct ColFacturasDetalles {
    const char *columna;
    const char *parametro;
};

// Columns of a line shared by the plain, electronic and imported line procedures.
const ColFacturasDetalles columnasDetalle[] = {
    {"idfactura", "pIDFactura"},
    {"idproducto", "pIDProducto"},
    {"numproducto", "pNumProducto"},
    {"cantidad", "pCantidad"},
    {"importe", "pImporte"},
    {"importedescto", "pImporteDescto"},
    {"subtotal", "pSubtotal"},
    {"iva", "pIVA"},
    {"subtotalantret", "pSubtotalAntRet"},
    {"tieneretenciones", "pTieneRetenciones"},
    {"retiva", "pRetIVA"},
    {"retisr", "pRetISR"},
    {"ieps", "pIEPS"},
    {"totalpagar", "pTotalPagar"},
    {"tipomovimiento", "pTipoMovimiento"},
    {"idcuentacontable", "pIDCuentaContable"},
    {"unimedproducto", "pUniMedProducto"},
    {"idactivo", "pIDActivo"},
    {"idfacturaorig", "pIDFacturaOrig"},
    {"idproveedorext", "pIDProveedorExt"},
    {"numrecepcion", "pNumRecepcion"},
    {"idcatprodserv", "pIDCatProdServ"},
    {"idcatclaveunidad", "pIDCatClaveUnidad"},
    {"esexenta", "pEsExenta"},
    {"estasacero", "pEsTasaCero"},
    {"idcatobjimp", "pIDCatObjImp"},
    {"porcretloc", "pPorcRetLoc"},
    {"importeretloc", "pImporteRetLoc"},
    {"usuario", "pUsuario"},
};

// Where a line's values come from: the running call's parameters, or one
// line of a batch (stored values by normalised parameter name), read through
// the single line procedure's declarations.
struct FuenteLinea {
    const db::ProcedureInfo &info;
    std::function<QVariant(const QString &)> almacenado;  // the stored value, null when not given
    QVariant crudo(const char *nombre) const { return almacenado(QString::fromLatin1(nombre)); }
    // As facturas::param: the value, or the empty value of its kind.
    QVariant param(const QString &nombre) const {
        const QVariant v = almacenado(nombre);
        if (!v.isNull() && v.isValid()) return v;
        return facturas::vacioDeTipo(info.param(nombre));
    }
    QVariant param(const char *nombre) const { return param(QString::fromLatin1(nombre)); }
    qint64 moneda(const char *nombre) const {
        const db::ProcParam *p = info.param(QString::fromLatin1(nombre));
        const QVariant v = crudo(nombre);
        if (!p || v.isNull()) return 0;
        return db::readParamAs(info, *p, v, db::ParamKind::Currency).toLongLong();
    }
};

FuenteLinea fuenteDe(db::ProcContext &ctx) {
    return {ctx.procedure(), [&ctx](const QString &n) { return ctx.isNull(n) ? QVariant() : ctx.value(n); }};
}

// A price given with more than four decimals, whole (to the six a CFDI
// concept's unit value takes) as plain decimal text; empty when the money
// column keeps it as given.  Worked on the exact price, never a float.
QString precioExacto(const FuenteLinea &f, const char *nombre) {
    const db::ProcParam *p = f.info.param(QString::fromLatin1(nombre));
    const QVariant v = f.crudo(nombre);
    if (!p || v.isNull() || !v.isValid()) return QStringLiteral("");
    const Rate precio = Rate::fromRaw(db::readParamAs(f.info, *p, v, db::ParamKind::Rate).toLongLong()).rounded(6);
    if (Rate::fromCurrency(precio.toCurrency()) == precio) return QStringLiteral("");
    return precio.toShortString();
}

// A line's columns (all but its number).
Fila filaDetalle(const FuenteLinea &f, bool importada) {
    // The names as texts made once: a save of many invoices builds a row for
    // each of their lines.
    static const std::vector<std::pair<QString, QString>> columnas = [] {
        std::vector<std::pair<QString, QString>> t;
        for (const ColFacturasDetalles &c : columnasDetalle)
            t.emplace_back(QString::fromLatin1(c.columna), QString::fromLatin1(c.parametro));
        return t;
    }();
    Fila fila;
    fila.reserve(columnas.size() + 12);
    for (const auto &[columna, parametro] : columnas) fila.emplace_back(columna, f.param(parametro));
    const auto nombre = [importada](const char *plano, const char *importado) { return importada ? importado : plano; };
    fila.emplace_back(QStringLiteral("descripcion"), f.param(nombre("pDescripcion", "pDescProd")));
    // The unit price is money in the table whatever the caller's kind.
    fila.emplace_back(QStringLiteral("preciounitario"),
                      QVariant::fromValue(f.moneda(nombre("pPrecioUnitario", "pPrecioUnit"))));
    fila.emplace_back(QStringLiteral("preciounitarioexacto"),
                      precioExacto(f, nombre("pPrecioUnitario", "pPrecioUnit")));
    fila.emplace_back(QStringLiteral("porcentajeiva"), f.param(nombre("pPorcentajeIVA", "pPorcIVA")));
    fila.emplace_back(QStringLiteral("porcentajeretiva"), f.param(nombre("pPorcentajeRetIVA", "pPorcRetIVA")));
    fila.emplace_back(QStringLiteral("porcentajeretisr"), f.param(nombre("pPorcentajeRetISR", "pPorcRetISR")));
    fila.emplace_back(QStringLiteral("porcentajeieps"), f.param(nombre("pPorcentajeIEPS", "pPorcIEPS")));
    fila.emplace_back(QStringLiteral("idcuentaiva"), f.param(nombre("pIDCuentaIVA", "pIDSubCtaIVA")));
    fila.emplace_back(QStringLiteral("idcuentaretiva"), f.param(nombre("pIDCuentaRetIVA", "pIDSubCtaRetIVA")));
    fila.emplace_back(QStringLiteral("idcuentaretisr"), f.param(nombre("pIDCuentaRetISR", "pIDSubCtaRetISR")));
    fila.emplace_back(QStringLiteral("fecharegistro"), f.crudo(nombre("pFechaRegistro", "pFecha")));
    return fila;
}

// A line of an invoice; the line number follows the invoice's last one.
// Gives its id, or 1 when it is left queued for the caller's next wait
// (`sinEsperar` with a Pipeline of the caller's open, on PostgreSQL): its id
// is not waited for, and refused there it refuses the call with -133.
qint64 insertaDetalle(db::ProcContext &ctx, bool importada, bool sinEsperar = false) {
    const Fila fila = filaDetalle(fuenteDe(ctx), importada);
    // The line number is worked out by the INSERT itself (one statement per
    // line): the one after the invoice's last line, or no number at all when
    // the invoice does not exist, which the column refuses.
    static const QString numero = QStringLiteral(
        "(SELECT (SELECT COALESCE(MAX(d.numpartida), 0) + 1 FROM \"facturas detalles\" d "
        "WHERE d.idfactura = f.idfactura) FROM facturas f WHERE f.idfactura = :factura)");
    try {
        db::Query q(ctx.conn, conta::textoInsercion(QStringLiteral("facturas detalles"), fila,
                                                    QStringLiteral("idfacturadetalle"), false,
                                                    QStringLiteral("numpartida"), numero));
        // The values by position: :v0 … in order, then :factura.
        for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
        q.bindAt(int(fila.size()), ctx.value(QStringLiteral("pIDFactura")));
        // The line number's read is the invoice's row by its key and its
        // lines by their invoice: the same plan whatever the invoice.
        q.setPlanKept(true);
        // Sent on the pipeline: what the caller queued before it (the save's
        // movement number) is answered in the same wait.
        db::Pipeline envio(ctx.conn);
        const db::Answer nueva = db::queueAnswer(q);
        if (!sinEsperar) {
            envio.finish();
        } else {
            ctx.leaveQueued(envio, -133);
            if (!nueva.answered()) return 1;
        }
        return nueva.rows().isEmpty() ? 0 : nueva.field(QStringLiteral("idfacturadetalle")).asInt64();
    } catch (const db::DbError &) {
        // No savepoint of its own: the procedure answers with its refusal
        // code, which rolls its whole call back.
        return 0;
    }
}

}  // namespace

namespace {

// Few enough bound values for either engine; each value is bound by its
// position (row by row, column by column, as the text names them).
constexpr std::size_t FilasPorSentencia = 16;

// The INSERT of the `n` rows of `filas` from `desde` on (RETURNING
// `devuelve` when given), its values bound; kept in `q` and used again while
// its text stays the same.
db::Query &insercionFilas(std::unique_ptr<db::Query> &q, db::Connection &c, const QString &tabla,
                          const std::vector<Fila> &filas, std::size_t desde, std::size_t n, const QString &devuelve,
                          const facturas::PosicionFilas *posicion = nullptr, qint64 primera = 0) {
    // The texts made once per table, columns, row count, form of the rows'
    // positions and RETURNING list: a save of many lines asks for the same
    // few again and again.
    thread_local QHash<QString, QString> textos;
    QString cols;
    for (const auto &[col, v] : filas.front()) {
        if (!cols.isEmpty()) cols += u',';
        cols += col;
    }
    const std::size_t porFila = filas.front().size();
    if (posicion) cols += u',' + posicion->columna;
    QString clave = tabla + u'\x1f' + cols + u'\x1f' + QString::number(n) + u'\x1f' + devuelve;
    if (posicion)
        clave += primera > 0 ? QStringLiteral("\x1f=")
                             : (posicion->sigue ? QStringLiteral("\x1f+") : QStringLiteral("\x1f:")) + posicion->ultimo;
    // The last position read once, by the statement's WITH, for all its rows.
    const bool unaLectura = posicion && primera <= 0 && posicion->sigue;
    auto texto = textos.constFind(clave);
    if (texto == textos.constEnd()) {
        QString valores;
        for (std::size_t i = 0; i < n; ++i) {
            valores += i == 0 ? QStringLiteral("(") : QStringLiteral(",(");
            for (std::size_t j = 0; j < porFila; ++j) {
                if (j > 0) valores += u',';
                valores += QStringLiteral(":f%1c%2").arg(i).arg(j);
            }
            // Every row of a statement sees the scope as it was before the
            // statement: the row's place in it is added to that last
            // position, read once for the statement.  Once the first position
            // is known, the rows' positions are bound.
            if (posicion)
                valores += u',' + (primera > 0  ? QStringLiteral(":f%1p").arg(i)
                                   : unaLectura ? QStringLiteral("((SELECT ultimo FROM qv_ultimo) + %1)").arg(i + 1)
                                                : u'(' + posicion->ultimo.arg(QStringLiteral(":f%1p").arg(i)) + u')');
            valores += u')';
        }
        QString sql;
        if (unaLectura)
            sql = QStringLiteral("WITH qv_ultimo AS (SELECT (%1) AS ultimo) ")
                      .arg(posicion->ultimo.arg(QStringLiteral(":fp")));
        sql += QStringLiteral("INSERT INTO \"%1\" (%2) VALUES %3").arg(tabla, cols, valores);
        if (!devuelve.isEmpty()) sql += QStringLiteral(" RETURNING ") + devuelve;
        texto = textos.insert(clave, sql);
    }
    const QString &sql = *texto;
    if (!q || q->sql() != sql) q = std::make_unique<db::Query>(c, sql);
    // The WITH's marker comes first; then each row's values (and its own
    // position, when it has one).
    const std::size_t marcasPorFila = porFila + (posicion && !unaLectura ? 1 : 0), base = unaLectura ? 1 : 0;
    if (unaLectura) q->bindAt(0, posicion->ambito);
    for (std::size_t i = 0; i < n; ++i) {
        const Fila &f = filas[desde + i];
        for (std::size_t j = 0; j < f.size(); ++j) q->bindAt(int(base + i * marcasPorFila + j), f[j].second);
        if (posicion && !unaLectura)
            q->bindAt(int(base + i * marcasPorFila + f.size()),
                      primera > 0 ? QVariant(primera + qint64(desde + i)) : posicion->ambito);
    }
    return *q;
}

// The rows of `filas` from `desde` on, every statement sent together and
// their ids read once all have answered (one wait on PostgreSQL).  A
// statement of rows stays alive while it is queued: a new text takes a new one.
bool insertaJuntas(db::Connection &c, const QString &tabla, const std::vector<Fila> &filas, std::size_t desde0,
                   const QString &devuelve, std::vector<std::vector<qint64>> &devueltas, std::size_t &primero,
                   const facturas::PosicionFilas *posicion, qint64 primera) {
    const QStringList columnasDevueltas = devuelve.split(u',');
    std::vector<std::unique_ptr<db::Query>> sentencias(1);
    std::vector<db::Answer> respuestas;
    std::vector<std::size_t> desdes;
    try {
        db::Pipeline envio(c);
        for (std::size_t desde = desde0; desde < filas.size(); desde += FilasPorSentencia) {
            primero = desde;
            const std::size_t n = std::min(FilasPorSentencia, filas.size() - desde);
            if (sentencias.back() && desde + n == filas.size() && n != FilasPorSentencia)
                sentencias.emplace_back();
            desdes.push_back(desde);
            respuestas.push_back(db::queueAnswer(
                insercionFilas(sentencias.back(), c, tabla, filas, desde, n, devuelve, posicion, primera)));
        }
        try {
            envio.finish();
        } catch (const db::DbError &) {
            const qint64 i = envio.refusedStatement();
            if (i >= 0 && std::size_t(i) < desdes.size()) primero = desdes[std::size_t(i)];
            throw;
        }
    } catch (const db::DbError &) {
        return false;
    }
    for (std::size_t k = 0; k < respuestas.size(); ++k) {
        primero = desdes[k];
        const db::MemTable &r = respuestas[k].rows();
        const std::size_t n = std::min(FilasPorSentencia, filas.size() - desdes[k]);
        if (!respuestas[k].answered() || std::size_t(r.rowCount()) != n) return false;
        for (int i = 0; i < r.rowCount(); ++i) {
            std::vector<qint64> ids;
            for (const QString &col : columnasDevueltas) ids.push_back(r.fieldAt(i, col.trimmed()).asInt64());
            devueltas.push_back(std::move(ids));
        }
    }
    return true;
}

bool insertaFilasEn(db::Connection &c, const QString &tabla, const std::vector<Fila> &filas, const QString &devuelve,
                    std::vector<std::vector<qint64>> &devueltas, std::size_t &primero,
                    const facturas::PosicionFilas *posicion) {
    if (filas.empty()) return true;
    if (!posicion) return insertaJuntas(c, tabla, filas, 0, devuelve, devueltas, primero, nullptr, 0);
    // The rows' positions: the first statement works them out and is waited
    // for; the next ones, sent together, take theirs from its first row's
    // (the column given back when asked; else each works its own out).
    const QStringList columnasDevueltas = devuelve.split(u',');
    const qsizetype columnaPosicion = columnasDevueltas.indexOf(posicion->columna);
    qint64 primera = 0;
    primero = 0;
    const std::size_t n = std::min(FilasPorSentencia, filas.size());
    try {
        std::unique_ptr<db::Query> q;
        db::Query &ins = insercionFilas(q, c, tabla, filas, 0, n, devuelve, posicion, 0);
        // Sent on the pipeline: what the caller queued before it is answered
        // in the same wait.
        db::Pipeline envio(c);
        const db::Answer respuesta = db::queueAnswer(ins);
        envio.finish();
        const db::MemTable &filasDevueltas = respuesta.rows();
        if (!respuesta.answered() || std::size_t(filasDevueltas.rowCount()) != n) return false;
        qint64 menor = 0;
        for (int i = 0; i < filasDevueltas.rowCount(); ++i) {
            std::vector<qint64> r;
            for (const QString &col : columnasDevueltas)
                r.push_back(filasDevueltas.fieldAt(i, col.trimmed()).asInt64());
            if (columnaPosicion >= 0 && (menor == 0 || r[std::size_t(columnaPosicion)] < menor))
                menor = r[std::size_t(columnaPosicion)];
            devueltas.push_back(std::move(r));
        }
        if (columnaPosicion >= 0) primera = menor;
    } catch (const db::DbError &) {
        return false;
    }
    if (n == filas.size()) return true;
    return insertaJuntas(c, tabla, filas, n, devuelve, devueltas, primero, posicion, primera);
}

}  // namespace

Fila facturas::filaDetalleFactura(const db::ProcedureInfo &info, const db::ParamValues &valores) {
    return filaDetalle({info,
                        [&valores, &info](const QString &n) {
                            const db::ProcParam *p = info.param(n);
                            return p ? valores.value(info.positionOf(*p)) : QVariant();
                        }},
                       false);
}

bool facturas::insertaFilas(db::Connection &c, const QString &tabla, const std::vector<Fila> &filas,
                            const QString &devuelve, std::vector<std::vector<qint64>> &devueltas,
                            std::size_t &primero) {
    return insertaFilasEn(c, tabla, filas, devuelve, devueltas, primero, nullptr);
}

bool facturas::insertaFilas(db::Connection &c, const QString &tabla, const std::vector<Fila> &filas,
                            const QString &devuelve, std::vector<std::vector<qint64>> &devueltas,
                            std::size_t &primero, const PosicionFilas &posicion) {
    return insertaFilasEn(c, tabla, filas, devuelve, devueltas, primero, &posicion);
}

namespace {

bool encolaFilasEn(db::Connection &c, const QString &tabla, const std::vector<Fila> &filas,
                   std::vector<std::size_t> &primeras, std::size_t &primero, const facturas::PosicionFilas *posicion) {
    std::unique_ptr<db::Query> q;
    for (std::size_t desde = 0; desde < filas.size(); desde += FilasPorSentencia) {
        primero = desde;
        const std::size_t n = std::min(FilasPorSentencia, filas.size() - desde);
        try {
            db::queue(insercionFilas(q, c, tabla, filas, desde, n, {}, posicion));
        } catch (const db::DbError &) {
            return false;
        }
        primeras.push_back(desde);
    }
    return true;
}

}  // namespace

bool facturas::encolaFilas(db::Connection &c, const QString &tabla, const std::vector<Fila> &filas,
                           std::vector<std::size_t> &primeras, std::size_t &primero) {
    return encolaFilasEn(c, tabla, filas, primeras, primero, nullptr);
}

bool facturas::encolaFilas(db::Connection &c, const QString &tabla, const std::vector<Fila> &filas,
                           std::vector<std::size_t> &primeras, std::size_t &primero, const PosicionFilas &posicion) {
    return encolaFilasEn(c, tabla, filas, primeras, primero, &posicion);
}

namespace {

// The lines of an electronic invoice saved together, each as
// stpAltaFacturaDetalle would save it, with the wording product that a typed
// line makes first as stpAltaProductos would make it.  pLineas, packed by
// Tfunc::AltaFacturaDetallesElec (db::PackWriter): a count, the normalised
// parameter names of the product's values and of the line's, then per line
// a flag (a wording product is made), that product's values and the line's
// in their names' order, in the stored forms of those two procedures.
// Gives back one row per line (linea, idproducto, idfacturadetalle), none
// with pSinEsperar (the lines queued, see below).  pFacturaNueva: the
// invoice is the caller's, written in its unit with no line yet; the lines
// take 1, 2, ... without reading anything.  A
// refusal answers that procedure's code (-173 a product, -133 a line) with the
// line's number (from 1) in pLinea; its call is rolled back whole.
int altaFacturaDetallesElec(db::ProcContext &ctx) {
    // The package: the names of the wordings' product values and of the
    // lines' values once, then per line whether it registers a wording, the
    // wording's values (when it does) and the line's, in their names' order.
    struct Linea {
        bool redaccion = false;
        QVariantList producto, detalle;
        qint64 idProducto = 0, idDetalle = 0;
    };
    std::vector<Linea> lineas;
    QHash<QString, qsizetype> posProducto, posDetalle;
    {
        db::PackReader in(ctx.value(QStringLiteral("pLineas")).toByteArray());
        const quint32 n = in.count();
        const QStringList nombresProducto = in.strings(), nombresDetalle = in.strings();
        for (qsizetype k = 0; k < nombresProducto.size(); ++k) posProducto.insert(nombresProducto[k], k);
        for (qsizetype k = 0; k < nombresDetalle.size(); ++k) posDetalle.insert(nombresDetalle[k], k);
        for (quint32 i = 0; i < n && in.ok(); ++i) {
            Linea l;
            l.redaccion = in.value().toBool();
            if (l.redaccion) l.producto = in.list();
            l.detalle = in.list();
            if (l.detalle.size() != nombresDetalle.size() ||
                (l.redaccion && l.producto.size() != nombresProducto.size()))
                return -133;
            lineas.push_back(std::move(l));
        }
        if (!in.ok() || lineas.size() != n || lineas.empty()) return -133;
    }
    // A value by its normalised name (none when the package has no such name).
    const auto de = [](const QHash<QString, qsizetype> &pos, const QVariantList &valores, const QString &clave) {
        const qsizetype k = pos.value(clave, -1);
        return k >= 0 && k < valores.size() ? valores[k] : QVariant();
    };
    const auto pon = [](QHash<QString, qsizetype> &pos, QVariantList &valores, const QString &clave,
                        const QVariant &v) {
        qsizetype k = pos.value(clave, -1);
        if (k < 0) {
            k = pos.size();
            pos.insert(clave, k);
        }
        while (valores.size() <= k) valores.append(QVariant());
        valores[k] = v;
    };
    const auto rechaza = [&ctx](int codigo, std::size_t linea) {
        ctx.setOutput(QStringLiteral("pLinea"), int(linea + 1));
        return codigo;
    };
    const auto &registro = db::ProcedureRegistry::instance();
    const auto infoDetalle = registro.find(QStringLiteral("stpAltaFacturaDetalle;1"));
    const auto infoProducto = registro.find(QStringLiteral("stpAltaProductos;1"));
    if (!infoDetalle || !infoProducto) return -133;

    // Wording products, numbered within their scope: the first number and the
    // last are taken from the counter (so it ends where one call per product
    // would leave it), those between follow the first while the counter's
    // row stays locked by this transaction.
    static const char *const columnasProducto[][2] = {{"pNumProducto", "numproducto"},
                                                      {"pClaveProducto", "claveproducto"},
                                                      {"pMarcaProducto", "marcaproducto"},
                                                      {"pNomProducto", "nomproducto"},
                                                      {"pDescripcion", "descripcion"},
                                                      {"pUniMedProducto", "unimedproducto"},
                                                      {"pPresentacion", "presentacion"},
                                                      {"pEsInventario", "esinventario"},
                                                      {"pEsDesgloseIVA", "esdesgloseiva"},
                                                      {"pTipoProducto", "tipoproducto"},
                                                      {"pTipoFactura", "tipofactura"},
                                                      {"pFamilia", "familia"},
                                                      {"pFechaRegistro", "fecharegistro"},
                                                      {"pIDEmpresa", "idempresa"},
                                                      {"pIDSucursal", "idsucursal"},
                                                      {"pIDCuentaContable", "idcuentacontable"},
                                                      {"pIDCliente", "idcliente"},
                                                      {"pEsFijo", "esfijo"},
                                                      {"pUsuario", "usuario"}};
    static const char *const ambito[][2] = {{"idempresa", "pIDEmpresa"},
                                            {"idsucursal", "pIDSucursal"},
                                            {"tipoproducto", "pTipoProducto"},
                                            {"tipofactura", "pTipoFactura"},
                                            {"idcliente", "pIDCliente"},
                                            {"esfijo", "pEsFijo"},
                                            {"idcuentacontable", "pIDCuentaContable"}};
    const auto valorProducto = [&](const Linea &l, const char *p) {
        return de(posProducto, l.producto, db::normaliseParamName(QString::fromLatin1(p)));
    };
    const auto valorDetalle = [&](const Linea &l, const char *n) {
        const QString nombre = QString::fromLatin1(n);
        const db::ProcParam *p = infoDetalle->param(nombre);
        return de(posDetalle, l.detalle, p ? infoDetalle->keyOf(*p) : db::normaliseParamName(nombre));
    };
    // The wording keeps the SAT key and unit of the line it comes from: the
    // next document that picks it offers them again.
    const auto filaProducto = [&](const Linea &l, qint64 numero) {
        Fila f;
        for (const auto &[p, col] : columnasProducto)
            f.emplace_back(QString::fromLatin1(col),
                           qstrcmp(p, "pNumProducto") == 0 ? QVariant(numero) : valorProducto(l, p));
        f.emplace_back(QStringLiteral("idcatalogoprodserv"), valorDetalle(l, "pIDCatProdServ").toLongLong());
        f.emplace_back(QStringLiteral("idcatclaveunidad"), valorDetalle(l, "pIDCatClaveUnidad").toLongLong());
        return f;
    };
    // Lines by scope, in order; a line with its own number keeps it (and is
    // refused when a product of its scope holds it).
    QList<QString> ordenAmbitos;
    QHash<QString, std::vector<std::size_t>> porAmbito;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const Linea &l = lineas[i];
        if (!l.redaccion) continue;
        QStringList clave;
        for (const auto &[col, p] : ambito) clave << valorProducto(l, p).toString();
        const qint64 propio = valorProducto(l, "pNumProducto").toLongLong();
        if (propio > 0) {
            QStringList cond;
            for (const auto &[col, p] : ambito)
                cond << QString::fromLatin1(col) + QStringLiteral(" = :") + QString::fromLatin1(col);
            db::Query q(ctx.conn,
                        QStringLiteral("SELECT COUNT(*) AS n FROM productos WHERE %1 AND numproducto = :numero "
                                       "AND eliminado = 0")
                            .arg(cond.join(QStringLiteral(" AND "))));
            for (const auto &[col, p] : ambito) q.bind(QString::fromLatin1(col), valorProducto(l, p));
            q.bind(QStringLiteral("numero"), propio);
            q.open();
            if (q.field(QStringLiteral("n")).asInt64() > 0) return rechaza(-173, i);
            clave << QStringLiteral("#%1").arg(i);  // a scope of its own: inserted alone
        }
        const QString k = clave.join(QChar(0x1f));
        if (!porAmbito.contains(k)) ordenAmbitos << k;
        porAmbito[k].push_back(i);
    }
    for (const QString &k : ordenAmbitos) {
        const std::vector<std::size_t> &indices = porAmbito[k];
        const Linea &primera = lineas[indices.front()];
        std::vector<std::pair<QString, QVariant>> alcance;
        for (const auto &[col, p] : ambito) alcance.emplace_back(QString::fromLatin1(col), valorProducto(primera, p));
        const auto inserta = [&](std::size_t desde, std::size_t hasta, qint64 numero) -> int {
            std::vector<Fila> filas;
            for (std::size_t j = desde; j < hasta; ++j)
                filas.push_back(filaProducto(lineas[indices[j]], numero + qint64(j - desde)));
            std::vector<std::vector<qint64>> ids;
            std::size_t fallida = 0;
            if (!insertaFilas(ctx.conn, QStringLiteral("productos"), filas, QStringLiteral("idproducto,numproducto"),
                              ids, fallida))
                return rechaza(-173, indices[desde + fallida]);
            for (const auto &r : ids) {
                const qint64 j = desde + (r[1] - numero);
                if (j < qint64(desde) || j >= qint64(hasta)) return rechaza(-173, indices[desde]);
                lineas[indices[std::size_t(j)]].idProducto = r[0];
            }
            return 1;
        };
        const qint64 propio = valorProducto(primera, "pNumProducto").toLongLong();
        if (propio > 0) {
            if (const int r = inserta(0, 1, propio); r < 1) return r;
            continue;
        }
        const qint64 n = ctx.nextNumber(QStringLiteral("productos"), QStringLiteral("numproducto"), alcance);
        if (indices.size() > 1) {
            if (const int r = inserta(0, indices.size() - 1, n); r < 1) return r;
            const qint64 ultimo = ctx.nextNumber(QStringLiteral("productos"), QStringLiteral("numproducto"), alcance);
            if (const int r = inserta(indices.size() - 1, indices.size(), ultimo); r < 1) return r;
        } else if (const int r = inserta(0, 1, n); r < 1) {
            return r;
        }
    }

    const QString claveIDProducto = db::normaliseParamName(QStringLiteral("pIDProducto")),
                  claveIDFactura = db::normaliseParamName(QStringLiteral("pIDFactura"));
    // No line: the invoice is still checked, as a call with lines checks it.
    if (lineas.empty() &&
        valor(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE idfactura = :f"),
              {{"f", ctx.value(QStringLiteral("pIDFactura"))}}, 0)
                .toLongLong() <= 0)
        return rechaza(-133, 0);
    // The lines, numbered after the invoice's last one by their INSERTs.
    std::vector<Fila> filas;
    filas.reserve(lineas.size());
    const QVariant idFactura = ctx.value(QStringLiteral("pIDFactura"));
    for (Linea &l : lineas) {
        if (l.redaccion) pon(posDetalle, l.detalle, claveIDProducto, l.idProducto);
        pon(posDetalle, l.detalle, claveIDFactura, idFactura);
    }
    // The lines' values at their declared places (the names looked up once
    // for every line), each row then made as a single call's.
    QStringList nombresDetalle(posDetalle.size());
    for (auto it = posDetalle.cbegin(); it != posDetalle.cend(); ++it) nombresDetalle[it.value()] = it.key();
    const db::NamedOrder orden(*infoDetalle, nombresDetalle);
    for (const Linea &l : lineas) filas.push_back(facturas::filaDetalleFactura(*infoDetalle, orden.place(l.detalle)));
    // An invoice the caller has just written in its unit, with no line yet
    // (pFacturaNueva): its lines are numbered from 1 in their rows, and the
    // statements read neither the invoice nor its lines.
    const bool nueva =
        ctx.procedure().param(QStringLiteral("pFacturaNueva")) && ctx.boolean(QStringLiteral("pFacturaNueva"));
    if (nueva)
        for (std::size_t i = 0; i < filas.size(); ++i)
            filas[i].emplace_back(QStringLiteral("numpartida"), QVariant::fromValue(qint64(i + 1)));
    const facturas::PosicionFilas partida{
        QStringLiteral("numpartida"),
        QStringLiteral("SELECT (SELECT COALESCE(MAX(d.numpartida), 0) FROM \"facturas detalles\" d "
                       "WHERE d.idfactura = f.idfactura) FROM facturas f WHERE f.idfactura = %1"),
        ctx.value(QStringLiteral("pIDFactura"))};
    std::size_t fallida = 0;
    // A caller that reads no ids back (no line makes a wording) lets the
    // lines go with its next wait: queued in its db::Pipeline, their
    // positions worked out by their own statements; a line the server
    // refuses there answers -133 in the wrapper's words, wherever the
    // connection next waits (ProcContext::leaveQueued).
    const bool sinEsperar = ctx.procedure().param(QStringLiteral("pSinEsperar")) &&
                            ctx.boolean(QStringLiteral("pSinEsperar")) &&
                            std::none_of(lineas.begin(), lineas.end(), [](const Linea &l) { return l.redaccion; });
    if (sinEsperar) {
        std::vector<std::size_t> primeras;
        db::Pipeline envio(ctx.conn);
        if (!(nueva ? facturas::encolaFilas(ctx.conn, QStringLiteral("facturas detalles"), filas, primeras, fallida)
                    : facturas::encolaFilas(ctx.conn, QStringLiteral("facturas detalles"), filas, primeras, fallida,
                                            partida)))
            return rechaza(-133, fallida);
        try {
            ctx.leaveQueued(envio, -133);
        } catch (const db::DbError &) {
            // No Pipeline of the caller's open: answered here.
            const qint64 i = envio.refusedStatement();
            return rechaza(-133, i >= 0 && std::size_t(i) < primeras.size() ? primeras[std::size_t(i)] : 0);
        }
        return int(lineas.size());
    }
    std::vector<std::vector<qint64>> ids;
    const QString devuelve = QStringLiteral("idfacturadetalle,numpartida");
    if (!(nueva ? insertaFilas(ctx.conn, QStringLiteral("facturas detalles"), filas, devuelve, ids, fallida)
                : insertaFilas(ctx.conn, QStringLiteral("facturas detalles"), filas, devuelve, ids, fallida, partida)))
        return rechaza(-133, fallida);
    // The call's lines hold consecutive numbers from its first one.
    qint64 base = 0;
    for (const auto &r : ids)
        if (base == 0 || r[1] < base) base = r[1];
    for (const auto &r : ids) {
        const qint64 i = r[1] - base;
        if (base <= 0 || i < 0 || i >= qint64(lineas.size())) return rechaza(-133, 0);
        lineas[std::size_t(i)].idDetalle = r[0];
    }
    db::MemTable &salida = ctx.rows();
    salida.setColumns({QStringLiteral("linea"), QStringLiteral("idproducto"), QStringLiteral("idfacturadetalle")});
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const Linea &l = lineas[i];
        const qint64 idProducto =
            l.redaccion ? l.idProducto : de(posDetalle, l.detalle, claveIDProducto).toLongLong();
        salida.appendRow({qint64(i + 1), idProducto, l.idDetalle});
    }
    return int(lineas.size());
}

// pSinEsperar: the caller reads no id back, and the line may go with its
// next wait (insertaDetalle).
int altaFacturaDetalle(db::ProcContext &ctx) {
    const qint64 id = insertaDetalle(ctx, false, ctx.boolean(QStringLiteral("pSinEsperar")));
    return id > 0 ? int(id) : -133;
}

// An imported line posts its own movements under the operation's number:
// the subtotal (with its IEPS) and IVA on the sales side, the retentions on
// the other; a purchase line the other way round.
int altaFacDetConta(db::ProcContext &ctx) {
    const bool venta =
        ctx.text(QStringLiteral("pTipoMovimiento")).trimmed().compare(QLatin1String("Entrada"), Qt::CaseInsensitive) !=
        0;
    const auto hay = [&ctx](const char *p) { return ctx.currency(QString::fromLatin1(p)).raw() != 0; };
    const auto cuenta = [&ctx](const char *p) { return ctx.int64(QString::fromLatin1(p)) > 0; };
    if (!cuenta("pIDCuentaContable")) return -26;
    if (hay("pIVA") && !cuenta("pIDSubCtaIVA")) return -27;
    if (hay("pRetIVA") && !cuenta("pIDSubCtaRetIVA")) return -28;
    if (hay("pRetISR") && !cuenta("pIDSubCtaRetISR")) return -29;
    if (hay("pImporteRetLoc") && !cuenta("pIDSubCtaImpSobNom")) return -133;
    const qint64 id = insertaDetalle(ctx, true);
    if (id <= 0) return -133;

    db::Query q(ctx.conn,
                QStringLiteral("SELECT idempresa, numfaccomp, tipocambio FROM facturas WHERE idfactura = :f"));
    q.bind(QStringLiteral("f"), ctx.value(QStringLiteral("pIDFactura")));
    q.open();
    facturas::LineaConta base;
    base.idEmpresa = q.field(QStringLiteral("idempresa")).value();
    base.numDocumento = q.field(QStringLiteral("numfaccomp")).asString();
    base.tipoCambio = q.field(QStringLiteral("tipocambio")).value();
    q.close();
    base.numMovimiento = ctx.int64(QStringLiteral("pNumMovimiento"));
    base.idDocumento = ctx.value(QStringLiteral("pIDFactura"));
    base.documento = QStringLiteral("Fac");
    base.tipoPoliza = param(ctx, "pTipoPoliza").toString();
    base.numPoliza = param(ctx, "pNumPoliza");
    base.fecha = ctx.dateTime(QStringLiteral("pFecha"));
    base.idRFC = param(ctx, "pIDRFC");
    base.descripcion = param(ctx, "pDescripcion").toString();
    base.usuario = param(ctx, "pUsuario");
    const QString lado = venta ? QStringLiteral("Abono") : QStringLiteral("Cargo");
    const QString contra = venta ? QStringLiteral("Cargo") : QStringLiteral("Abono");
    const struct {
        const QString &tipo;
        const char *cuenta;
        Currency importe;
    } lineas[] = {
        {lado, "pIDCuentaContable", ctx.currency(QStringLiteral("pSubtotal")) + ctx.currency(QStringLiteral("pIEPS"))},
        {lado, "pIDSubCtaIVA", ctx.currency(QStringLiteral("pIVA"))},
        {contra, "pIDSubCtaRetIVA", ctx.currency(QStringLiteral("pRetIVA"))},
        {contra, "pIDSubCtaRetISR", ctx.currency(QStringLiteral("pRetISR"))},
        {contra, "pIDSubCtaImpSobNom", ctx.currency(QStringLiteral("pImporteRetLoc"))},
    };
    if (base.numMovimiento <= 0) return -133;
    for (const auto &l : lineas) {
        facturas::LineaConta linea = base;
        linea.tipoMovimiento = l.tipo;
        linea.idCuentaContable = param(ctx, l.cuenta);
        linea.importe = l.importe;
        if (facturas::postea(ctx, linea) <= 0) return -133;
    }
    return int(id);
}

using P = std::vector<db::ProcParam>;

}  // namespace

namespace facturas {

void registraFacturasDetalles() {
    auto &r = db::ProcedureRegistry::instance();
    const P detalle = {{"pIDFactura", K::Integer},
                       {"pIDProducto", K::Integer},
                       {"pDescripcion", K::Text},
                       {"pPrecioUnitario", K::Rate},
                       {"pCantidad", K::Currency},
                       {"pImporte", K::Currency},
                       {"pImporteDescto", K::Currency},
                       {"pSubtotal", K::Currency},
                       {"pPorcentajeIVA", K::Currency},
                       {"pIVA", K::Currency},
                       {"pSubtotalAntRet", K::Currency},
                       {"pTieneRetenciones", K::Boolean},
                       {"pPorcentajeRetIVA", K::Currency},
                       {"pPorcentajeRetISR", K::Currency},
                       {"pRetIVA", K::Currency},
                       {"pRetISR", K::Currency},
                       {"pPorcentajeIEPS", K::Currency},
                       {"pIEPS", K::Currency},
                       {"pTotalPagar", K::Currency},
                       {"pTipoMovimiento", K::Text},
                       {"pIDCuentaContable", K::Integer},
                       {"pFechaRegistro", K::DateTime},
                       {"pUsuario", K::Text},
                       {"pUniMedProducto", K::Text},
                       {"pIDActivo", K::Integer},
                       {"pIDFacturaOrig", K::Integer},
                       {"pNumProducto", K::Integer},
                       {"pIDCuentaIVA", K::Integer},
                       {"pIDCuentaRetIVA", K::Integer},
                       {"pIDCuentaRetISR", K::Integer},
                       {"pIDProveedorExt", K::Integer},
                       {"pNumRecepcion", K::Text},
                       {"pIDCatProdServ", K::Integer},
                       {"pIDCatClaveUnidad", K::Integer},
                       {"pEsExenta", K::Boolean},
                       {"pEsTasaCero", K::Boolean},
                       {"pIDCatObjImp", K::Integer},
                       {"pPorcRetLoc", K::Currency},
                       {"pImporteRetLoc", K::Currency},
                       {"pSinEsperar", K::Boolean}};
    r.add(QStringLiteral("stpAltaFacturaDetalle;1"), detalle, altaFacturaDetalle);
    r.add(QStringLiteral("stpAltaFacturaDetallesElec;1"),
          {{"pIDFactura", K::Integer},
           {"pLineas", K::Blob},
           {"pLinea", K::Integer, db::ParamDir::InOut},
           {"pSinEsperar", K::Boolean},
           {"pFacturaNueva", K::Boolean}},
          altaFacturaDetallesElec);
    r.add(QStringLiteral("stpAltaFacDetConta;1"),
          {{"pIDFactura", K::Integer},      {"pIDProducto", K::Integer},      {"pDescProd", K::Text},
           {"pPrecioUnit", K::Currency},    {"pCantidad", K::Currency},       {"pImporte", K::Currency},
           {"pImporteDescto", K::Currency}, {"pSubtotal", K::Currency},       {"pPorcIVA", K::Currency},
           {"pIVA", K::Currency},           {"pSubtotalAntRet", K::Currency}, {"pTieneRetenciones", K::Boolean},
           {"pPorcRetIVA", K::Currency},    {"pPorcRetISR", K::Currency},     {"pRetIVA", K::Currency},
           {"pRetISR", K::Currency},        {"pPorcIEPS", K::Currency},       {"pIEPS", K::Currency},
           {"pTotalPagar", K::Currency},    {"pTipoMovimiento", K::Text},     {"pIDCuentaContable", K::Integer},
           {"pIDSubCtaIVA", K::Integer},    {"pIDSubCtaRetIVA", K::Integer},  {"pIDSubCtaRetISR", K::Integer},
           {"pFecha", K::DateTime},         {"pUniMedProducto", K::Text},     {"pIDActivo", K::Integer},
           {"pIDFacturaOrig", K::Integer},  {"pNumMovimiento", K::Integer},   {"pNumPoliza", K::Integer},
           {"pTipoPoliza", K::Text},        {"pIDRFC", K::Integer},           {"pDescripcion", K::Text},
           {"pUsuario", K::Text},           {"pNumProducto", K::Integer},     {"pIDProveedorExt", K::Integer},
           {"pNumRecepcion", K::Text},      {"pIDCatProdServ", K::Integer},   {"pIDCatClaveUnidad", K::Integer},
           {"pEsExenta", K::Boolean},       {"pEsTasaCero", K::Boolean},      {"pIDCatObjImp", K::Integer},
           {"pPorcRetLoc", K::Currency},    {"pImporteRetLoc", K::Currency},  {"pIDSubCtaImpSobNom", K::Integer}},
          altaFacDetConta);
}

}  // namespace facturas
}  // namespace qv::procedures
