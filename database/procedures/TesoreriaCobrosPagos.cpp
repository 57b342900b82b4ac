// The register rows and lines of many invoices in one call: the deposit
// voucher's collections and the supplier payment's invoices.
#include "database/procedures/FacturasComun.h"
#include "database/procedures/TesoreriaComun.h"

#include "platform/db/Pipeline.h"
#include "platform/db/ValuePack.h"

#include <map>
#include <memory>
#include <set>

namespace qv::procedures {
namespace tesoreria {
namespace {

using K = db::ParamKind;

// The lines a voucher or a payment writes beside each invoice's register
// row, as their own procedure writes one.
struct LineaDeFactura {
    const char *procedimiento;  // the line's own procedure
    const char *registro;       // its parameter naming the register row
    const char *documento;      // its parameter naming the voucher or payment
    const char *tablaDocumento, *claveDocumento;
    const char *tabla, *clave;  // the lines' table and id
    conta::Fila (*fila)(db::ProcContext &);
    // The line's own checks before anything is written: 0, or its code.
    int (*revisa)(db::ProcContext &);
    const char *salida;  // the output naming the refused invoice
    int sinDocumento, rechazada;
};

int revisaFichaDetalle(db::ProcContext &ctx) {
    if (ctx.currency(QStringLiteral("pCantidadPagada")).raw() <= 0)
        return cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"fichas deposito\" WHERE idficha = :f"),
                      {{"f", ctx.value(QStringLiteral("pIDFicha"))}}) == 0
                   ? -158
                   : -159;
    // A line of a note or an advance has its own call.
    if (ctx.int64(QStringLiteral("pIDNota")) > 0 || ctx.int64(QStringLiteral("pIDAnticipo")) > 0) return -156;
    return 0;
}

int sinRevision(db::ProcContext &) {
    return 0;
}

const LineaDeFactura LineasFicha{"stpAltaFichasDetalles;1",
                                 "pIDFacturaRegistro",
                                 "pIDFicha",
                                 "fichas deposito",
                                 "idficha",
                                 "fichas deposito detalles",
                                 "idfichadetalle",
                                 filaFichaDetalle,
                                 revisaFichaDetalle,
                                 "pCobro",
                                 -158,
                                 -156};
const LineaDeFactura LineasCheque{
    "stpAltaChequesDetalles;1", "pIDFacturaReg",   "pIDCheque", "cheques", "idcheque", "cheques detalles",
    "idchequedetalle",          filaChequeDetalle, sinRevision, "pPago",   -162,       -163};

// The invoices one voucher collects, or one payment pays, in one call: per
// invoice its register row as stpAltaFacturaRegistro writes it and its line
// as the line's own procedure (stpAltaFichasDetalles, stpAltaChequesDetalles)
// writes it, pointing at that row.  The package (pCobros, pPagos), packed by
// Tfunc::AltaCobrosFacturas or Tfunc::AltaPagosFacturas (db::PackWriter): a
// count, the normalised parameter names of those two procedures (as two
// string lists), then per invoice their values in that order in their stored
// forms (two lists; the line's register row is this call's).  The checks are theirs: every invoice is taken and its balance
// read before anything is written, each payment against what the earlier
// ones of this call left of it (-132 settled, -131 above the balance), each
// line with its voucher or payment (-158, -162) and a voucher line with an
// amount (-159).  The statements of every invoice go together, a few round
// trips for the whole document.  Answers the number of invoices with their
// ids in its rows (idfacturaregistro and the line's id, in order); or the
// first refusal's code with the invoice's number (from 1) in the output
// (pCobro, pPago): also -133 the invoice is not there or its register row
// was refused, -156 or -163 the line was refused (a voucher line of a note
// or an advance has its own call), -405 the package is cut.
int altaRegistrosYLineas(db::ProcContext &ctx, const char *paquete, const LineaDeFactura &l) {
    const auto infoReg = db::ProcedureRegistry::instance().find(QStringLiteral("stpAltaFacturaRegistro;1"));
    const auto infoDet = db::ProcedureRegistry::instance().find(QString::fromLatin1(l.procedimiento));
    if (!infoReg || !infoDet) return -405;
    struct Cobro {
        db::ParamValues registro, detalle;  // by declared position
    };
    std::vector<Cobro> cobros;
    {
        db::PackReader in(ctx.value(QString::fromLatin1(paquete)).toByteArray());
        const quint32 n = in.count();
        const QStringList delRegistro = in.strings(), deLaLinea = in.strings();
        const db::NamedOrder ordenRegistro(*infoReg, delRegistro), ordenLinea(*infoDet, deLaLinea);
        for (quint32 i = 0; i < n && in.ok(); ++i) {
            const QVariantList registro = in.list(), linea = in.list();
            if (!in.ok() || registro.size() != delRegistro.size() || linea.size() != deLaLinea.size()) return -405;
            cobros.push_back({ordenRegistro.place(registro), ordenLinea.place(linea)});
        }
        if (!in.ok() || cobros.size() != n) return -405;
    }
    if (cobros.empty()) return 0;
    const auto rechaza = [&ctx, &l](std::size_t i, int codigo) {
        ctx.setOutput(QString::fromLatin1(l.salida), int(i + 1));
        return codigo;
    };
    db::MemTable sinFilas;
    const auto registro = [&](std::size_t i) {
        return db::ProcContext(ctx.conn, *infoReg, cobros[i].registro, sinFilas);
    };
    const auto detalle = [&](std::size_t i) {
        return db::ProcContext(ctx.conn, *infoDet, cobros[i].detalle, sinFilas);
    };
    const QString documento = QString::fromLatin1(l.documento);

    // Each invoice taken once, its balance read under the lock: two
    // payments of one invoice saved at once wait for each other.  A few
    // statements of many invoices each, taking the rows' lock without
    // writing a new version of each row.  SQLite's write transaction already
    // holds the file's write lock (it begins IMMEDIATE): the balances are
    // read without writing every invoice's row again.
    const bool sqlite = ctx.conn.engine() == db::Engine::SQLite;
    std::map<qint64, Currency> tomadas;
    std::set<qint64> cancelando;  // invoices whose cancellation is under way at the SAT
    {
        std::vector<QVariant> facturas;
        std::map<qint64, bool> vistas;
        for (std::size_t i = 0; i < cobros.size(); ++i) {
            const db::ProcContext r = registro(i);
            if (vistas.emplace(r.int64(QStringLiteral("pIDFactura")), true).second)
                facturas.push_back(r.value(QStringLiteral("pIDFactura")));
        }
        constexpr std::size_t Lote = 500;
        for (std::size_t desde = 0; desde < facturas.size(); desde += Lote) {
            const std::size_t n = std::min(Lote, facturas.size() - desde);
            QStringList marcas;
            for (std::size_t k = 0; k < n; ++k) marcas << QStringLiteral(":f%1").arg(k);
            db::Query toma(ctx.conn,
                           (sqlite ? QStringLiteral("SELECT idfactura, saldoapagar, %2 AS cancelando FROM facturas "
                                                    "WHERE idfactura IN (%1)")
                                   : QStringLiteral("SELECT idfactura, saldoapagar, %2 AS cancelando FROM facturas "
                                                    "WHERE idfactura IN (%1) FOR NO KEY UPDATE"))
                               .arg(marcas.join(u','),
                                    // Its cancellation under way at the SAT: no movement.
                                    QStringLiteral("CASE WHEN estadofactura = 'Activo' AND fechacancelacion IS NOT "
                                                   "NULL THEN 1 ELSE 0 END")));
            for (std::size_t k = 0; k < n; ++k) toma.bindAt(int(k), facturas[desde + k]);
            for (toma.open(); !toma.eof(); toma.next()) {
                tomadas.emplace(toma.field(QStringLiteral("idfactura")).asInt64(),
                                toma.field(QStringLiteral("saldoapagar")).asCurrency());
                if (toma.field(QStringLiteral("cancelando")).asInteger() == 1)
                    cancelando.insert(toma.field(QStringLiteral("idfactura")).asInt64());
            }
        }
    }
    std::map<qint64, Currency> saldos;
    for (std::size_t i = 0; i < cobros.size(); ++i) {
        db::ProcContext r = registro(i), d = detalle(i);
        const qint64 f = r.int64(QStringLiteral("pIDFactura"));
        const auto tomada = tomadas.find(f);
        if (tomada == tomadas.end()) return rechaza(i, -133);
        if (cancelando.count(f)) return rechaza(i, -134);
        Currency &saldo = saldos.try_emplace(f, tomada->second).first->second;
        const Currency pago = r.currency(QStringLiteral("pCantidadPagada"));
        if (saldo.raw() <= 0) return rechaza(i, -132);
        if (pago > saldo) return rechaza(i, -131);
        saldo = saldo - pago;
        if (d.int64(documento) <= 0) return rechaza(i, l.sinDocumento);
        if (const int codigo = l.revisa(d); codigo < 0) return rechaza(i, codigo);
    }

    // The register rows, then their invoices' balances worked out again from
    // their registers (a few statements of many invoices each); the rows'
    // ids are read once every answer is in.  SQLite writes each at once and
    // its id is the rowid it took: no result set built and read back per row.
    std::vector<db::Answer> registros;
    std::vector<qint64> idsRegistro;
    const auto idRegistro = [&](std::size_t i) {
        return sqlite ? idsRegistro[i] : registros[i].field(QStringLiteral("idfacturaregistro")).asInt64();
    };
    std::size_t fallido = 0;
    bool ok = ctx.attempt([&] {
        db::Query inserta(ctx.conn, facturas::textoRegistroFactura(!sqlite));
        db::Pipeline envio(ctx.conn);
        // The first collection of each balances' statement's first invoice.
        std::vector<std::size_t> desdeLote;
        try {
            std::vector<QVariant> facturasCobradas;
            std::vector<std::size_t> primerCobro;
            std::map<qint64, bool> vistas;
            for (std::size_t i = 0; i < cobros.size(); ++i) {
                db::ProcContext r = registro(i);
                const conta::Fila fila = facturas::filaRegistroFactura(r);
                for (std::size_t j = 0; j < fila.size(); ++j) inserta.bindAt(int(j), fila[j].second);
                fallido = i;
                if (sqlite)
                    idsRegistro.push_back(inserta.execRowId());
                else
                    registros.push_back(db::queueAnswer(inserta));
                if (vistas.emplace(r.int64(QStringLiteral("pIDFactura")), true).second) {
                    facturasCobradas.push_back(r.value(QStringLiteral("pIDFactura")));
                    primerCobro.push_back(i);
                }
            }
            constexpr std::size_t Lote = 500;
            std::unique_ptr<db::Query> llenas;
            for (std::size_t desde = 0; desde < facturasCobradas.size(); desde += Lote) {
                const std::size_t n = std::min(Lote, facturasCobradas.size() - desde);
                std::unique_ptr<db::Query> corta;
                db::Query *q = nullptr;
                if (n == Lote) {
                    if (!llenas)
                        llenas = std::make_unique<db::Query>(ctx.conn, facturas::textoRecalculaSaldosFacturas(int(n)));
                    q = llenas.get();
                } else {
                    corta = std::make_unique<db::Query>(ctx.conn, facturas::textoRecalculaSaldosFacturas(int(n)));
                    q = corta.get();
                }
                for (std::size_t k = 0; k < n; ++k) q->bindAt(int(k), facturasCobradas[desde + k]);
                desdeLote.push_back(primerCobro[desde]);
                db::queue(*q);
            }
            envio.finish();
        } catch (const db::DbError &) {
            if (const qint64 k = envio.refusedStatement(); k >= 0)
                fallido = std::size_t(k) < cobros.size()
                              ? std::size_t(k)
                              : desdeLote.at(std::min(std::size_t(k) - cobros.size(), desdeLote.size() - 1));
            throw;
        }
    });
    if (!ok) return rechaza(fallido, -133);
    for (std::size_t i = 0; i < cobros.size(); ++i)
        if (idRegistro(i) <= 0) return rechaza(i, -133);

    // The lines, each pointing at its register row; a line whose voucher or
    // payment is not there is not written.
    const db::ProcParam &regDelDetalle = *infoDet->param(QString::fromLatin1(l.registro));
    const QString clave = QString::fromLatin1(l.clave);
    std::vector<db::Answer> lineas;
    std::vector<qint64> idsLinea;
    // SQLite: the vouchers or payments looked up once, a few statements of
    // many each, and every line written with its plain values (an insert
    // from a select that looks its document up costs many times a plain
    // one there).  The write transaction holds the file's write lock: no
    // document goes away between the look-up and the lines.
    std::set<qint64> documentos;
    if (sqlite) {
        std::vector<QVariant> buscados;
        std::set<qint64> vistos;
        for (std::size_t i = 0; i < cobros.size(); ++i) {
            const db::ProcContext d = detalle(i);
            if (vistos.insert(d.int64(documento)).second) buscados.push_back(d.value(documento));
        }
        constexpr std::size_t Lote = 500;
        for (std::size_t desde = 0; desde < buscados.size(); desde += Lote) {
            const std::size_t n = std::min(Lote, buscados.size() - desde);
            QStringList marcas;
            for (std::size_t k = 0; k < n; ++k) marcas << QStringLiteral(":d%1").arg(k);
            db::Query hay(ctx.conn, QStringLiteral("SELECT %1 AS id FROM \"%2\" WHERE %1 IN (%3)")
                                        .arg(QString::fromLatin1(l.claveDocumento),
                                             QString::fromLatin1(l.tablaDocumento), marcas.join(u',')));
            for (std::size_t k = 0; k < n; ++k) hay.bindAt(int(k), buscados[desde + k]);
            for (hay.open(); !hay.eof(); hay.next()) documentos.insert(hay.field(QStringLiteral("id")).asInt64());
        }
    }
    ok = ctx.attempt([&] {
        std::unique_ptr<db::Query> linea;
        db::Pipeline envio(ctx.conn);
        try {
            for (std::size_t i = 0; i < cobros.size(); ++i) {
                cobros[i].detalle[infoDet->positionOf(regDelDetalle)] =
                    db::convertParam(*infoDet, regDelDetalle, idRegistro(i));
                db::ProcContext d = detalle(i);
                const conta::Fila fila = l.fila(d);
                if (!linea) {
                    QStringList cols, marcas;
                    for (std::size_t j = 0; j < fila.size(); ++j) {
                        cols << fila[j].first;
                        marcas << QStringLiteral(":v%1").arg(j);
                    }
                    linea = std::make_unique<db::Query>(
                        ctx.conn, sqlite
                                      ? QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                            .arg(QString::fromLatin1(l.tabla), cols.join(u','), marcas.join(u','))
                                      : QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3 WHERE EXISTS (SELECT 1 FROM "
                                                       "\"%4\" WHERE %5 = :doc) RETURNING %6")
                                            .arg(QString::fromLatin1(l.tabla), cols.join(u','), marcas.join(u','),
                                                 QString::fromLatin1(l.tablaDocumento),
                                                 QString::fromLatin1(l.claveDocumento), clave));
                }
                fallido = i;
                // A line left out (no voucher or payment) takes no id: 0.
                if (sqlite && !documentos.count(d.int64(documento))) {
                    idsLinea.push_back(0);
                    continue;
                }
                for (std::size_t j = 0; j < fila.size(); ++j) linea->bindAt(int(j), fila[j].second);
                if (sqlite) {
                    idsLinea.push_back(linea->execRowId());
                } else {
                    linea->bind(QStringLiteral("doc"), d.value(documento));
                    lineas.push_back(db::queueAnswer(*linea));
                }
            }
            envio.finish();
        } catch (const db::DbError &) {
            if (const qint64 k = envio.refusedStatement(); k >= 0) fallido = std::size_t(k);
            throw;
        }
    });
    if (!ok) return rechaza(fallido, l.rechazada);
    db::MemTable &ids = ctx.rows();
    ids.setColumns({QStringLiteral("idfacturaregistro"), clave});
    for (std::size_t i = 0; i < cobros.size(); ++i) {
        const qint64 id = sqlite ? idsLinea[i] : lineas[i].field(clave).asInt64();
        if (id <= 0) return rechaza(i, l.sinDocumento);
        ids.appendRow({QVariant(idRegistro(i)), QVariant(id)});
    }
    ids.first();
    return int(cobros.size());
}

}  // namespace

void registraTesoreriaCobrosPagos() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaCobrosFacturas;1"),
          {{"pCobros", K::Blob}, {"pCobro", K::Integer, db::ParamDir::InOut}},
          [](db::ProcContext &ctx) { return altaRegistrosYLineas(ctx, "pCobros", LineasFicha); });
    r.add(QStringLiteral("stpAltaPagosFacturas;1"), {{"pPagos", K::Blob}, {"pPago", K::Integer, db::ParamDir::InOut}},
          [](db::ProcContext &ctx) { return altaRegistrosYLineas(ctx, "pPagos", LineasCheque); });
}

}  // namespace tesoreria
}  // namespace qv::procedures
