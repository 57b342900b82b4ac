// Many supplier invoices of one save written together: each invoice's header,
// its opening register row and its lines, as the single calls write them,
// in a few round trips for the whole save.
#include "database/procedures/FacturasComun.h"
#include "platform/db/MemTable.h"
#include "platform/db/Pipeline.h"
#include "platform/db/SerialSequence.h"
#include "platform/db/ValuePack.h"

#include <QMutex>
#include <QSet>

#include <algorithm>
#include <map>
#include <memory>

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using facturas::Fila;

// The step a supplier invoice's save records once every write of it landed.
constexpr int PasoFacturaTerminada = 4;
// Invoices whose register link one UPDATE sets.
constexpr std::size_t FacturasPorLigaRegistro = 100;

// An invoice's header and lines as the package gives them: each record's
// values in the order of its call's names.
struct FacturaProveedorLote {
    QVariantList maestro;
    std::vector<QVariantList> lineas, compras;
};

// What guards a supplier invoice's number: its supplier (or, for a sundry
// creditor without one, its subaccount), series, voucher type and number,
// as the single header call counts them.
QString claveNumeroProveedor(qint64 idProveedor, const QVariant &idCuenta, const QVariant &serie, const QVariant &tipo,
                             qint64 numero) {
    const QString quien =
        idProveedor > 0 ? QStringLiteral("p%1").arg(idProveedor) : QStringLiteral("c%1").arg(idCuenta.toLongLong());
    return quien + QChar(0x1f) + serie.toString() + QChar(0x1f) + tipo.toString() + QChar(0x1f) +
           QString::number(numero);
}

// The numbers a group of the batch's invoices takes: one supplier (or, for a
// sundry creditor, one subaccount), series and voucher type of a company.
struct GrupoNumeros {
    qint64 empresa = 0;
    bool acreedor = false;
    qint64 quien = 0;  // the supplier, or the creditor's subaccount
    QVariant serie, tipo;
    qint64 menor = 0, mayor = 0;
};

// The numbers of the batch already held by invoices of their company, as the
// single header call counts them: one read per group over the range of its
// numbers, through the index that guards them, all read with one wait.
QSet<QString> numerosProveedorOcupados(db::Connection &c, const QHash<QString, GrupoNumeros> &grupos) {
    QSet<QString> ocupados;
    if (grupos.isEmpty()) return ocupados;
    db::Query proveedor(c, QStringLiteral("SELECT idproveedor, idcuentacontable, serie, tipocomprobante, numfactura "
                                          "FROM facturas WHERE idempresa = :e AND tipofactura = 'Proveedor' AND "
                                          "idproveedor > 0 AND idproveedor = :p AND serie = :s AND tipocomprobante = "
                                          ":t AND numfactura > 0 AND numfactura BETWEEN :a AND :b"));
    db::Query acreedor(c, QStringLiteral("SELECT idproveedor, idcuentacontable, serie, tipocomprobante, numfactura "
                                         "FROM facturas WHERE idempresa = :e AND tipofactura = 'Proveedor' AND "
                                         "idproveedor = 0 AND idcuentacontable = :p AND serie = :s AND tipocomprobante "
                                         "= :t AND numfactura > 0 AND numfactura BETWEEN :a AND :b"));
    std::vector<db::Answer> respuestas;
    {
        db::Pipeline envio(c);
        for (const GrupoNumeros &g : grupos) {
            db::Query &q = g.acreedor ? acreedor : proveedor;
            q.bind(QStringLiteral("e"), g.empresa)
                .bind(QStringLiteral("p"), g.quien)
                .bind(QStringLiteral("s"), g.serie)
                .bind(QStringLiteral("t"), g.tipo)
                .bind(QStringLiteral("a"), g.menor)
                .bind(QStringLiteral("b"), g.mayor);
            respuestas.push_back(db::queueAnswer(q));
        }
        envio.finish();
    }
    for (const db::Answer &r : respuestas) {
        const db::MemTable &filas = r.rows();
        for (int i = 0; i < filas.rowCount(); ++i)
            ocupados.insert(claveNumeroProveedor(filas.fieldAt(i, QStringLiteral("idproveedor")).asInt64(),
                                                 filas.fieldAt(i, QStringLiteral("idcuentacontable")).value(),
                                                 filas.fieldAt(i, QStringLiteral("serie")).value(),
                                                 filas.fieldAt(i, QStringLiteral("tipocomprobante")).value(),
                                                 filas.fieldAt(i, QStringLiteral("numfactura")).asInt64()));
    }
    return ocupados;
}

// `n` ids of new register rows taken from the table's own sequence, in
// increasing order (PostgreSQL; empty on SQLite, whose register rows take
// their ids as they are written, and then the headers are linked after).
std::vector<qint64> idsRegistroReservados(db::Connection &c, std::size_t n) {
    std::vector<qint64> ids;
    if (c.engine() != db::Engine::PostgreSQL || n == 0) return ids;
    // The sequence as this session names it (db::serialSequence): looked up
    // once a session, not at every block.
    db::Query q(c, QStringLiteral("SELECT nextval(%1) AS id FROM generate_series(1, :n)")
                       .arg(db::serialSequence(c, QStringLiteral("facturas registro"),
                                               QStringLiteral("idfacturaregistro"))));
    q.bind(QStringLiteral("n"), qint64(n));
    ids.reserve(n);
    for (q.open(); !q.eof(); q.next()) ids.push_back(q.field(QStringLiteral("id")).asInt64());
    // Fewer than asked (never expected): the headers are linked after, as on SQLite.
    if (ids.size() != n) return {};
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The INSERT of one row of `fila`'s columns, answering `devuelve` when given;
// the columns marked in `omitidas` are left to their defaults.
QString textoInsercionFila(const QString &tabla, const Fila &fila, const QString &devuelve,
                           const std::vector<bool> &omitidas = {}) {
    QStringList cols, marcas;
    for (std::size_t i = 0; i < fila.size(); ++i) {
        if (i < omitidas.size() && omitidas[i]) continue;
        cols << fila[i].first;
        marcas << QStringLiteral(":v%1").arg(marcas.size());
    }
    QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(tabla, cols.join(u','), marcas.join(u','));
    if (!devuelve.isEmpty()) sql += QStringLiteral(" RETURNING ") + devuelve;
    return sql;
}

// The columns of `tabla` whose default is the empty value of their kind (''
// or 0), as the schema of the connection's firm declares them.
QSet<QString> leeColumnasDeValorVacio(db::Connection &c, const QString &tabla) {
    db::Query q(c, c.engine() == db::Engine::PostgreSQL
                       ? QStringLiteral("SELECT column_name AS nombre, column_default AS valor FROM "
                                        "information_schema.columns WHERE table_schema = current_schema() AND "
                                        "table_name = :t")
                       : QStringLiteral("SELECT name AS nombre, dflt_value AS valor FROM pragma_table_info(:t)"));
    q.bind(QStringLiteral("t"), tabla);
    QSet<QString> vacias;
    for (q.open(); !q.eof(); q.next()) {
        const QString v = q.field(QStringLiteral("valor")).asString().trimmed();
        if (v == QLatin1String("0") || v == QLatin1String("''") || v == QLatin1String("''::text"))
            vacias.insert(q.field(QStringLiteral("nombre")).asString().toLower());
    }
    return vacias;
}

// The same, read once per session and table: a session's schema keeps its
// defaults, and on PostgreSQL the catalogue's read is one of the dearest
// statements of a save.  A column added later in the session is missing
// here, so it is written, never left out.
QSet<QString> columnasDeValorVacio(db::Connection &c, const QString &tabla) {
    static QMutex cerrojo;
    static QHash<QString, QSet<QString>> leidas;
    const QString clave = QString::number(c.generation()) + QChar(0x1f) + tabla;
    {
        const QMutexLocker l(&cerrojo);
        if (auto it = leidas.constFind(clave); it != leidas.constEnd()) return *it;
    }
    QSet<QString> vacias = leeColumnasDeValorVacio(c, tabla);
    const QMutexLocker l(&cerrojo);
    leidas.insert(clave, vacias);
    return vacias;
}

// A stored value that is the empty one of its kind: an empty text (not a
// null) or the number 0.
bool valorVacio(const QVariant &v) {
    if (v.isNull() || !v.isValid()) return false;
    switch (v.typeId()) {
        case QMetaType::QString:
            return v.toString().isEmpty();
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Bool:
            return v.toLongLong() == 0;
        default:
            return false;
    }
}

// The columns of the rows (all with the same columns, in the same order)
// that every row leaves at the column's default: an INSERT without them
// writes the same rows and binds far fewer values (a supplier's invoice
// leaves the customer's snapshot, the seal and most CFDI data empty).
std::vector<bool> columnasPorDefecto(db::Connection &c, const QString &tabla, const std::vector<Fila> &filas) {
    if (filas.empty()) return {};
    const Fila &primera = filas.front();
    std::vector<bool> omitidas(primera.size(), true);
    for (const Fila &f : filas) {
        if (f.size() != primera.size()) return {};
        for (std::size_t j = 0; j < f.size(); ++j)
            if (omitidas[j] && (f[j].first != primera[j].first || !valorVacio(f[j].second))) omitidas[j] = false;
    }
    if (std::none_of(omitidas.begin(), omitidas.end(), [](bool b) { return b; })) return omitidas;
    const QSet<QString> vacias = columnasDeValorVacio(c, tabla);
    for (std::size_t j = 0; j < omitidas.size(); ++j)
        if (omitidas[j] && !vacias.contains(primera[j].first.toLower())) omitidas[j] = false;
    return omitidas;
}

// The supplier invoices of one save, each as stpAltaFacturaMaestro writes its
// header and opening register row and stpAltaFacturaDetalle each of its
// lines, with the header linked to the save's entry (pIDPoliza) and marked
// finished.  The package (pFacturas), packed by qv::data::altaFacturasProveedor
// (db::PackWriter): a count, the header call's normalised parameter names,
// the line call's and the purchase-order call's (stpAltaFacturaCompra), then
// per invoice the header's values in their stored forms in the order of those
// names, the number of its lines and each line's values, the number of its
// purchase orders (0 or 1) and their values (the line's and the purchase
// order's invoice is this call's).  The checks are
// the header call's, every invoice's before anything is written: -130 not a
// supplier invoice, -109 no currency, -129 a number its supplier's invoices
// already hold (or an earlier invoice of the package takes).  Every
// statement is one row, prepared once and sent without waiting for each
// answer, so a refused one names its invoice.  Answers the number of
// invoices with their ids in its rows (idfactura, in order); or the first
// refusal's code with the invoice's number (from 1) in pFactura: also -131 a
// header, -132 a register row, -133 a line refused (its number in its invoice,
// from 1, in pLinea), -134 a purchase order refused, -405 the package is cut.
// Customer invoices go too when every invoice of the package is one whose
// number its caller has just found free in the same unit of work
// (pNumeroRevisado, an imported document's own number): not counted again
// (the table's unique key still guards it), not linked to pIDPoliza nor
// marked, as their single header call leaves them.
// @choice Any other customer invoice, or a package mixing both kinds, is
// refused (-130): its number comes from its series' counter, which this save
// does not take.
int altaFacturasProveedor(db::ProcContext &ctx) {
    const auto infoMaestro = db::ProcedureRegistry::instance().find(QStringLiteral("stpAltaFacturaMaestro;1"));
    const auto infoCompra = db::ProcedureRegistry::instance().find(QStringLiteral("stpAltaFacturaCompra;1"));
    const auto infoLinea = db::ProcedureRegistry::instance().find(QStringLiteral("stpAltaFacturaDetalle;1"));
    std::vector<FacturaProveedorLote> facturas;
    QStringList nombresMaestro, nombresLinea, nombresCompra;
    {
        db::PackReader in(ctx.value(QStringLiteral("pFacturas")).toByteArray());
        const quint32 n = in.count();
        nombresMaestro = in.strings();
        nombresLinea = in.strings();
        nombresCompra = in.strings();
        const auto lee = [&in](const QStringList &nombres, QVariantList &v) {
            v = in.list();
            return in.ok() && v.size() == nombres.size();
        };
        bool entero = in.ok();
        facturas.reserve(std::min<quint32>(n, 100000));
        for (quint32 i = 0; i < n && entero; ++i) {
            FacturaProveedorLote f;
            entero = lee(nombresMaestro, f.maestro);
            const quint32 lineas = entero ? in.count() : 0;
            for (quint32 j = 0; j < lineas && entero; ++j) {
                QVariantList l;
                entero = lee(nombresLinea, l);
                f.lineas.push_back(std::move(l));
            }
            const quint32 compras = entero ? in.count() : 0;
            for (quint32 j = 0; j < compras && entero; ++j) {
                QVariantList l;
                entero = lee(nombresCompra, l);
                f.compras.push_back(std::move(l));
            }
            entero = entero && in.ok();
            facturas.push_back(std::move(f));
        }
        if (!infoMaestro || !infoCompra || !infoLinea || !entero || facturas.size() != n) return -405;
    }
    if (facturas.empty()) return 0;
    const auto rechaza = [&ctx](std::size_t i, int codigo) {
        ctx.setOutput(QStringLiteral("pFactura"), int(i + 1));
        return codigo;
    };
    db::MemTable sinFilas;
    // Each record's values placed by declared position, the package's names
    // looked up once; the header of invoice i.
    const db::NamedOrder ordenMaestro(*infoMaestro, nombresMaestro), ordenLinea(*infoLinea, nombresLinea),
        ordenCompra(*infoCompra, nombresCompra);
    db::ParamValues valoresMaestro, valoresCompra;
    const qsizetype facturaDeLinea = infoLinea->positionOf(*infoLinea->param(QStringLiteral("pIDFactura")));
    const qsizetype facturaDeCompra = infoCompra->positionOf(*infoCompra->param(QStringLiteral("pIDFactura")));
    const auto maestro = [&](std::size_t i) {
        valoresMaestro = ordenMaestro.place(facturas[i].maestro);
        return db::ProcContext(ctx.conn, *infoMaestro, valoresMaestro, sinFilas);
    };

    // What the checks read of each invoice, taken in one pass: filling an
    // invoice's values is most of the cost of reading them.
    struct Revision {
        qint64 empresa = 0, numero = 0;
        bool proveedor = false, venta = false, moneda = false;
        QString clave;
    };
    std::vector<Revision> revisiones(facturas.size());
    QHash<QString, GrupoNumeros> grupos;
    for (std::size_t i = 0; i < facturas.size(); ++i) {
        db::ProcContext m = maestro(i);
        Revision &r = revisiones[i];
        r.empresa = m.int64(QStringLiteral("pIDEmpresa"));
        r.numero = m.int64(QStringLiteral("pNumFactura"));
        const QString tipoFactura = m.text(QStringLiteral("pTipoFactura")).trimmed();
        r.proveedor = tipoFactura == QLatin1String("Proveedor");
        r.venta = tipoFactura == QLatin1String("Cliente") && r.numero > 0 &&
                  m.procedure().param(QStringLiteral("pNumeroRevisado")) &&
                  m.boolean(QStringLiteral("pNumeroRevisado"));
        r.moneda = m.int64(QStringLiteral("pIDMoneda")) > 0;
        if (r.numero <= 0 || !r.proveedor) continue;
        const qint64 proveedor = m.int64(QStringLiteral("pIDProveedor"));
        const QVariant cuenta = facturas::param(m, "pIDCuentaContable"), serie = facturas::param(m, "pSerie"),
                       tipo = facturas::param(m, "pTipoComprobante");
        r.clave = claveNumeroProveedor(proveedor, cuenta, serie, tipo, r.numero);
        const bool acreedor = proveedor <= 0;
        const qint64 quien = acreedor ? cuenta.toLongLong() : proveedor;
        const QString clave =
            QStringLiteral("%1/%2/%3").arg(r.empresa).arg(acreedor ? QChar(u'c') : QChar(u'p')).arg(quien) +
            QChar(0x1f) + serie.toString() + QChar(0x1f) + tipo.toString();
        auto g = grupos.find(clave);
        if (g == grupos.end()) {
            g = grupos.insert(clave, {r.empresa, acreedor, quien, serie, tipo, r.numero, r.numero});
        } else {
            g->menor = std::min(g->menor, r.numero);
            g->mayor = std::max(g->mayor, r.numero);
        }
    }
    // The checks, in the order of the invoices.
    const QSet<QString> ocupados = numerosProveedorOcupados(ctx.conn, grupos);
    QSet<QString> tomados;
    const bool ventas = revisiones.front().venta;
    for (std::size_t i = 0; i < facturas.size(); ++i) {
        const Revision &r = revisiones[i];
        if (ventas ? !r.venta : !r.proveedor) return rechaza(i, -130);
        if (!r.moneda) return rechaza(i, -109);
        if (r.numero <= 0 || ventas) continue;
        if (ocupados.contains(r.clave) || tomados.contains(r.clave)) return rechaza(i, -129);
        tomados.insert(r.clave);
    }

    // The headers, linked to the entry and marked finished; their ids are
    // read once every answer is in.
    const QVariant poliza = ctx.value(QStringLiteral("pIDPoliza"));
    std::vector<db::Answer> ids;
    std::size_t fallida = 0;
    std::vector<Fila> encabezados;
    encabezados.reserve(facturas.size());
    // Each invoice's opening register row is made with its header, its
    // invoice (the first column) set once the header's id is read.
    std::vector<Fila> registros;
    registros.reserve(facturas.size());
    // On PostgreSQL the register rows' ids are taken from their sequence
    // first, so each header is written with its register row's id instead
    // of being updated after (there an UPDATE writes the wide row and every
    // index entry of it again); SQLite links them after, in place.
    const std::vector<qint64> idsRegistro = idsRegistroReservados(ctx.conn, facturas.size());
    for (std::size_t i = 0; i < facturas.size(); ++i) {
        db::ProcContext m = maestro(i);
        Fila fila = facturas::filaMaestroFactura(m, revisiones[i].numero);
        if (!ventas) {
            fila.emplace_back(QStringLiteral("idpoliza"), poliza);
            fila.emplace_back(QStringLiteral("numlog"), PasoFacturaTerminada);
        }
        registros.push_back(facturas::filaRegistroAltaFactura(m, QVariant()));
        if (!idsRegistro.empty()) {
            fila.emplace_back(QStringLiteral("idfacturaregistro"), idsRegistro[i]);
            registros.back().emplace_back(QStringLiteral("idfacturaregistro"), idsRegistro[i]);
        }
        encabezados.push_back(std::move(fila));
    }
    const std::vector<bool> omitidas = columnasPorDefecto(ctx.conn, QStringLiteral("facturas"), encabezados);
    // SQLite writes each header at once and its id is the rowid it took: no
    // result set built and read back per header.
    const bool sqlite = ctx.conn.engine() == db::Engine::SQLite;
    std::vector<qint64> idsSQLite;
    bool ok = ctx.attempt([&] {
        db::Query inserta(ctx.conn, textoInsercionFila(QStringLiteral("facturas"), encabezados.front(),
                                                       sqlite ? QString() : QStringLiteral("idfactura"), omitidas));
        db::Pipeline envio(ctx.conn);
        try {
            for (std::size_t i = 0; i < encabezados.size(); ++i) {
                const Fila &fila = encabezados[i];
                int k = 0;
                for (std::size_t j = 0; j < fila.size(); ++j)
                    if (j >= omitidas.size() || !omitidas[j]) inserta.bindAt(k++, fila[j].second);
                fallida = i;
                if (sqlite)
                    idsSQLite.push_back(inserta.execRowId());
                else
                    ids.push_back(db::queueAnswer(inserta));
            }
            envio.finish();
        } catch (const db::DbError &) {
            if (const qint64 k = envio.refusedStatement(); k >= 0) fallida = std::size_t(k);
            throw;
        }
    });
    if (!ok) return rechaza(fallida, -131);
    std::vector<qint64> id(facturas.size());
    for (std::size_t i = 0; i < facturas.size(); ++i) {
        id[i] = sqlite ? idsSQLite[i] : ids[i].field(QStringLiteral("idfactura")).asInt64();
        if (id[i] <= 0) return rechaza(i, -131);
    }

    // Each invoice's opening register row and its lines, numbered from 1 (the
    // invoice is new), then the headers' link to their register rows where
    // the headers were written without it (SQLite).  Which invoice each
    // statement writes for, so a refused one names it.
    struct Escrito {
        std::size_t factura;
        int codigo;
        qint64 linea;  // from 1; 0 for the register row and the link
    };
    std::vector<Escrito> escritos;
    std::size_t refusado = 0;
    // Every invoice's lines, in order, numbered from 1 in each invoice.
    std::vector<Fila> lineas;
    for (std::size_t i = 0; i < facturas.size(); ++i) {
        qint64 partida = 0;
        for (const QVariantList &l : facturas[i].lineas) {
            db::ParamValues valores = ordenLinea.place(l);
            valores[facturaDeLinea] = id[i];
            lineas.push_back(facturas::filaDetalleFactura(*infoLinea, valores));
            lineas.back().emplace_back(QStringLiteral("numpartida"), ++partida);
        }
    }
    const std::vector<bool> omitidasLinea = columnasPorDefecto(ctx.conn, QStringLiteral("facturas detalles"), lineas);
    ok = ctx.attempt([&] {
        std::unique_ptr<db::Query> registro, linea, compra, liga, ligaCorta;
        db::Pipeline envio(ctx.conn);
        std::size_t siguienteLinea = 0;
        try {
            for (std::size_t i = 0; i < facturas.size(); ++i) {
                Fila &fila = registros[i];
                fila.front().second = id[i];
                if (!registro)
                    registro = std::make_unique<db::Query>(
                        ctx.conn, textoInsercionFila(QStringLiteral("facturas registro"), fila, {}));
                for (std::size_t j = 0; j < fila.size(); ++j) registro->bindAt(int(j), fila[j].second);
                escritos.push_back({i, -132, 0});
                db::queue(*registro);
                for (qint64 partida = 1; partida <= qint64(facturas[i].lineas.size()); ++partida) {
                    const Fila &f = lineas[siguienteLinea++];
                    if (!linea)
                        linea = std::make_unique<db::Query>(
                            ctx.conn, textoInsercionFila(QStringLiteral("facturas detalles"), f, {}, omitidasLinea));
                    int k = 0;
                    for (std::size_t j = 0; j < f.size(); ++j)
                        if (j >= omitidasLinea.size() || !omitidasLinea[j]) linea->bindAt(k++, f[j].second);
                    escritos.push_back({i, -133, partida});
                    db::queue(*linea);
                }
                // Its purchase order, as its own call writes it for a new
                // invoice (which holds none to replace).
                for (const QVariantList &l : facturas[i].compras) {
                    valoresCompra = ordenCompra.place(l);
                    valoresCompra[facturaDeCompra] = id[i];
                    db::ProcContext m(ctx.conn, *infoCompra, valoresCompra, sinFilas);
                    const Fila f = facturas::filaFacturaCompra(m);
                    if (!compra)
                        compra = std::make_unique<db::Query>(
                            ctx.conn, textoInsercionFila(QStringLiteral("facturas compras"), f, {}));
                    for (std::size_t j = 0; j < f.size(); ++j) compra->bindAt(int(j), f[j].second);
                    escritos.push_back({i, -134, 0});
                    db::queue(*compra);
                }
            }
            const auto textoLiga = [](std::size_t n) {
                QStringList marcas;
                for (std::size_t i = 0; i < n; ++i) marcas << QStringLiteral(":f%1").arg(i);
                return QStringLiteral(
                           "UPDATE facturas SET idfacturaregistro = (SELECT MAX(r.idfacturaregistro) FROM "
                           "\"facturas registro\" r WHERE r.idfactura = facturas.idfactura) WHERE "
                           "idfactura IN (%1)")
                    .arg(marcas.join(u','));
            };
            for (std::size_t desde = 0; idsRegistro.empty() && desde < facturas.size();
                 desde += FacturasPorLigaRegistro) {
                const std::size_t n = std::min(FacturasPorLigaRegistro, facturas.size() - desde);
                std::unique_ptr<db::Query> &q = n == FacturasPorLigaRegistro ? liga : ligaCorta;
                if (!q) q = std::make_unique<db::Query>(ctx.conn, textoLiga(n));
                for (std::size_t i = 0; i < n; ++i) q->bindAt(int(i), id[desde + i]);
                escritos.push_back({desde, -132, 0});
                db::queue(*q);
            }
            envio.finish();
        } catch (const db::DbError &) {
            // Sent one by one (SQLite), the refused statement is the last one.
            const qint64 k = envio.refusedStatement();
            refusado = k >= 0 && std::size_t(k) < escritos.size() ? std::size_t(k) : escritos.size();
            throw;
        }
    });
    if (!ok) {
        if (refusado >= escritos.size()) refusado = escritos.empty() ? 0 : escritos.size() - 1;
        if (escritos.empty()) return rechaza(0, -132);
        if (escritos[refusado].linea > 0) ctx.setOutput(QStringLiteral("pLinea"), int(escritos[refusado].linea));
        return rechaza(escritos[refusado].factura, escritos[refusado].codigo);
    }

    db::MemTable &filas = ctx.rows();
    filas.setColumns({QStringLiteral("idfactura")});
    for (qint64 i : id) filas.appendRow({QVariant(i)});
    filas.first();
    return int(facturas.size());
}

}  // namespace

namespace facturas {

Fila filaFacturaCompra(db::ProcContext &ctx) {
    return {{QStringLiteral("idfactura"), param(ctx, "pIDFactura")},
            {QStringLiteral("ordencompra"), param(ctx, "pOrdenCompra").toString().left(30)},
            {QStringLiteral("numrequisicion"), param(ctx, "pNumRequisicion").toString().left(30)},
            {QStringLiteral("numproveedorcompra"), param(ctx, "pNumProveedor").toString().left(10)},
            {QStringLiteral("pedido"), param(ctx, "pNumPedido")},
            {QStringLiteral("numtienda"), param(ctx, "pNumTienda").toString().left(10)},
            {QStringLiteral("numticket"), param(ctx, "pNumTicket").toString().left(20)},
            {QStringLiteral("solicito"), param(ctx, "pSolicito").toString().left(150)}};
}

void registraFacturasProveedor() {
    db::ProcedureRegistry::instance().add(QStringLiteral("stpAltaFacturasProveedor;1"),
                                          {{"pFacturas", K::Blob},
                                           {"pIDPoliza", K::Integer},
                                           {"pFactura", K::Integer, db::ParamDir::InOut},
                                           {"pLinea", K::Integer, db::ParamDir::InOut}},
                                          altaFacturasProveedor);
}

}  // namespace facturas
}  // namespace qv::procedures
