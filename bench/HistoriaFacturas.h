#pragma once

// Years of customer invoices behind a save benchmark's firm: the invoices,
// their lines and their register rows an office holds after several years
// of sales, loaded before the timed rounds so that the save's statements on
// those tables (the number's check against the ones held, the header's and
// register's writes into their indexes, the line's position) are planned
// and run as on tables of that size, not on the demo's few rows.
//
// Every month of the years asked gets its share of printed invoices of
// company 1 and branch 1 in one series, numbered in date order after the
// highest number the series holds, to the firm's customers in turn: one
// line each (an income subaccount and its IVA subaccount, 16 %), the
// opening register row, and for three of every four a collection that paid
// it (the header then "Pagado" with nothing owed); the header names its
// latest register row, as the register keeps it.  Years before the ones a
// benchmark writes, so that no round's month, delete or count of its own
// rows reaches them.  Written by the bulk road in one transaction (each
// table's indexes built once over its rows); on PostgreSQL then vacuumed and
// analysed as the server's own vacuum does after a load that size.  On
// SQLite nothing is analysed, as in an office's file.
#include "platform/db/BulkInsert.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace qv::bench {

struct HistoriaFacturas {
    qint64 facturas = 0, lineas = 0, registros = 0;  // rows loaded
    qint64 primerNumero = 0, ultimoNumero = 0;        // the series' numbers they took
    qint64 primerId = 0, ultimoId = 0;                // and their invoices' ids
    qint64 porMes = 0;                                // invoices of each month
    QString serie;
};

// The currency of the history's invoices (its customers are the firm's in
// it) and the subaccounts their lines are booked to.
struct DatosHistoriaFacturas {
    qint64 idMoneda = 0, idCuentaIngreso = 0, idCuentaIVA = 0;
};

// `facturas` invoices (at least one a month; rounded up to whole months)
// over the years `desde`..`hasta` in series `serie`, printed (not
// electronic).
inline HistoriaFacturas cargaHistoriaFacturas(db::Connection &c, int desde, int hasta, qint64 facturas,
                                              const DatosHistoriaFacturas &datos,
                                              const QString &serieDada = QString()) {
    // Texts go as the empty text where there is none: a null one would be
    // stored as NULL, which these columns refuse.
    const auto texto = [](const QString &t) { return t.isNull() ? QStringLiteral("") : t; };
    const QString serie = texto(serieDada);
    struct Cliente {
        qint64 id, numero, idRFC, idMoneda;
        QString nombre, rfc;
    };
    std::vector<Cliente> clientes;
    {
        db::Query q(c, QStringLiteral("SELECT idcliente, numcliente, nomcliente, rfc, idrfc, idmoneda FROM clientes "
                                      "WHERE idempresa = 1 AND idcuentacontable > 0 AND idmoneda = :m "
                                      "ORDER BY idcliente"));
        q.bind(QStringLiteral("m"), datos.idMoneda);
        for (q.open(); !q.eof(); q.next())
            clientes.push_back({q.field(QStringLiteral("idcliente")).asInt64(),
                                q.field(QStringLiteral("numcliente")).asInt64(),
                                q.field(QStringLiteral("idrfc")).asInt64(), q.field(QStringLiteral("idmoneda")).asInt64(),
                                texto(q.field(QStringLiteral("nomcliente")).asString()),
                                texto(q.field(QStringLiteral("rfc")).asString())});
    }
    if (clientes.empty()) throw db::DbError(QStringLiteral("La empresa no tiene clientes para su historia de facturas."));
    const QString alcance = QStringLiteral("FROM facturas WHERE idempresa = 1 AND tipofactura = 'Cliente' AND "
                                           "eselectronica = 0 AND serie = :s AND numfactura > 0");
    qint64 ultimo = 0;
    {
        db::Query q(c, QStringLiteral("SELECT COALESCE(MAX(numfactura), 0) AS n ") + alcance);
        q.bind(QStringLiteral("s"), serie);
        q.open();
        ultimo = q.field(QStringLiteral("n")).asInt64();
    }
    const int meses = 12 * (hasta - desde + 1);
    const qint64 porMes = std::max<qint64>(1, (facturas + meses - 1) / meses);
    const qint64 total = porMes * meses;

    HistoriaFacturas h;
    h.serie = serie;
    h.porMes = porMes;
    h.primerNumero = ultimo + 1;
    h.ultimoNumero = ultimo + total;
    const QString usuario = QStringLiteral("admin"), cliente = QStringLiteral("Cliente"),
                  credito = QStringLiteral("CRÉDITO"), pendiente = QStringLiteral("Pendiente de pago"),
                  pagado = QStringLiteral("Pagado"), servicios = QStringLiteral("Servicios"),
                  ingreso = QStringLiteral("ingreso"), alta = QStringLiteral("Alta"), abono = QStringLiteral("Abono"),
                  salida = QStringLiteral("Salida"), transferencia = QStringLiteral("Transferencia"),
                  descripcion = QStringLiteral("Servicios del mes"), vacio = QStringLiteral("");
    // The k-th invoice's date, amounts and whether a collection paid it.
    struct Factura {
        QDateTime fecha, cobro;
        qint64 subtotal, iva, total;
        bool pagada;
    };
    const auto factura = [&](qint64 k) {
        const int m = int(k / porMes);
        const QDate dia(desde + m / 12, 1 + m % 12, 1 + int((k % porMes) * 28 / porMes));
        Factura f;
        f.fecha = QDateTime(dia, QTime(0, 0));
        // Collected two to six weeks later, within the history's years.
        f.cobro = QDateTime(std::min(dia.addDays(15 + int(k % 30)), QDate(hasta, 12, 31)), QTime(0, 0));
        // Whole cents (stored with four decimals); IVA at 16 % of them.
        const qint64 centavos = 50000 + (k * 7919) % 5000000;
        f.subtotal = centavos * 100;
        f.iva = (centavos * 16 + 50) / 100 * 100;
        f.total = f.subtotal + f.iva;
        f.pagada = k % 4 != 3;
        return f;
    };

    db::Transaction tr(c);
    {
        db::BulkInsert carga(
            c, QStringLiteral("facturas"),
            {QStringLiteral("idempresa"), QStringLiteral("idsucursal"), QStringLiteral("idcliente"),
             QStringLiteral("numcliente"), QStringLiteral("nomcliente"), QStringLiteral("rfccliente"),
             QStringLiteral("tipopago"), QStringLiteral("tipofactura"), QStringLiteral("numfactura"),
             QStringLiteral("numfaccomp"), QStringLiteral("idmoneda"), QStringLiteral("idmonedapago"),
             QStringLiteral("fechafactura"), QStringLiteral("fechavenc"), QStringLiteral("porcentajeiva"),
             QStringLiteral("importe"), QStringLiteral("subtotal"), QStringLiteral("iva"),
             QStringLiteral("subtotalantret"), QStringLiteral("totalpagar"), QStringLiteral("estadoregistro"),
             QStringLiteral("cantidadpagada"), QStringLiteral("saldoapagar"), QStringLiteral("clasificacionfac"),
             QStringLiteral("idtipofac"), QStringLiteral("idrfc"), QStringLiteral("serie"),
             QStringLiteral("tipocomprobante"), QStringLiteral("eselectronica"), QStringLiteral("usuario")});
        carga.expect(total);
        for (qint64 k = 0; k < total; ++k) {
            const Factura f = factura(k);
            const Cliente &cl = clientes[std::size_t(k % qint64(clientes.size()))];
            const qint64 numero = ultimo + 1 + k;
            carga.put(qint64(1));
            carga.put(qint64(1));
            carga.put(cl.id);
            carga.put(cl.numero);
            carga.put(cl.nombre);
            carga.put(cl.rfc);
            carga.put(credito);
            carga.put(cliente);
            carga.put(numero);
            carga.put(serie.trimmed() + QString::number(numero));
            carga.put(cl.idMoneda);
            carga.put(cl.idMoneda);
            carga.put(QVariant(f.fecha));
            carga.put(QVariant(f.fecha));
            carga.put(qint64(16) * 10000);
            carga.put(f.subtotal);
            carga.put(f.subtotal);
            carga.put(f.iva);
            carga.put(f.total);
            carga.put(f.total);
            carga.put(f.pagada ? pagado : pendiente);
            carga.put(f.pagada ? f.total : qint64(0));
            carga.put(f.pagada ? qint64(0) : f.total);
            carga.put(servicios);
            carga.put(qint64(1));
            carga.put(cl.idRFC);
            carga.put(serie);
            carga.put(ingreso);
            carga.put(qint64(0));
            carga.put(usuario);
            carga.endRow();
        }
        carga.finish();
        h.facturas = carga.written();
    }
    // The ids the headers took, in number order (the order they went in).
    std::vector<qint64> ids;
    ids.reserve(std::size_t(total));
    {
        db::Query q(c, QStringLiteral("SELECT idfactura ") + alcance +
                           QStringLiteral(" AND numfactura BETWEEN :a AND :b ORDER BY numfactura"));
        q.bind(QStringLiteral("s"), serie)
            .bind(QStringLiteral("a"), h.primerNumero)
            .bind(QStringLiteral("b"), h.ultimoNumero);
        q.setFetchWhole(true);
        for (q.open(); !q.eof(); q.next()) ids.push_back(q.field(QStringLiteral("idfactura")).asInt64());
    }
    if (qint64(ids.size()) != total)
        throw db::DbError(QStringLiteral("La historia de facturas guardó %1 de sus %2 facturas").arg(ids.size()).arg(total));
    h.primerId = *std::min_element(ids.begin(), ids.end());
    h.ultimoId = *std::max_element(ids.begin(), ids.end());
    {
        db::BulkInsert carga(
            c, QStringLiteral("facturas detalles"),
            {QStringLiteral("idfactura"), QStringLiteral("numpartida"), QStringLiteral("descripcion"),
             QStringLiteral("preciounitario"), QStringLiteral("cantidad"), QStringLiteral("importe"),
             QStringLiteral("subtotal"), QStringLiteral("porcentajeiva"), QStringLiteral("iva"),
             QStringLiteral("subtotalantret"), QStringLiteral("totalpagar"), QStringLiteral("tipomovimiento"),
             QStringLiteral("idcuentacontable"), QStringLiteral("idcuentaiva"), QStringLiteral("fecharegistro"),
             QStringLiteral("usuario")});
        carga.expect(total);
        for (qint64 k = 0; k < total; ++k) {
            const Factura f = factura(k);
            carga.put(ids[std::size_t(k)]);
            carga.put(qint64(1));
            carga.put(descripcion);
            carga.put(f.subtotal);
            carga.put(qint64(10000));
            carga.put(f.subtotal);
            carga.put(f.subtotal);
            carga.put(qint64(16) * 10000);
            carga.put(f.iva);
            carga.put(f.total);
            carga.put(f.total);
            carga.put(salida);
            carga.put(datos.idCuentaIngreso);
            carga.put(datos.idCuentaIVA);
            carga.put(QVariant(f.fecha));
            carga.put(usuario);
            carga.endRow();
        }
        carga.finish();
        h.lineas = carga.written();
    }
    {
        db::BulkInsert carga(c, QStringLiteral("facturas registro"),
                             {QStringLiteral("idfactura"), QStringLiteral("fecharegistro"),
                              QStringLiteral("estadoregistro"), QStringLiteral("tiporegistro"),
                              QStringLiteral("formapago"), QStringLiteral("cantidadpagada"),
                              QStringLiteral("saldoapagar"), QStringLiteral("saldoanterior"),
                              QStringLiteral("saldonuevo"), QStringLiteral("usuario")});
        carga.expect(total * 2);
        // The opening rows, then the collections: each invoice's rows in
        // the order the register wrote them.
        for (int paso = 0; paso < 2; ++paso)
            for (qint64 k = 0; k < total; ++k) {
                const Factura f = factura(k);
                if (paso == 1 && !f.pagada) continue;
                carga.put(ids[std::size_t(k)]);
                carga.put(QVariant(paso == 0 ? f.fecha : f.cobro));
                carga.put(paso == 0 ? pendiente : pagado);
                carga.put(paso == 0 ? alta : abono);
                carga.put(paso == 0 ? vacio : transferencia);
                carga.put(paso == 0 ? qint64(0) : f.total);
                carga.put(paso == 0 ? f.total : qint64(0));
                carga.put(f.total);
                carga.put(paso == 0 ? f.total : qint64(0));
                carga.put(usuario);
                carga.endRow();
            }
        carga.finish();
        h.registros = carga.written();
    }
    // Each header names its latest register row.
    {
        db::Query q(c, QStringLiteral("UPDATE facturas SET idfacturaregistro = (SELECT MAX(r.idfacturaregistro) FROM "
                                      "\"facturas registro\" r WHERE r.idfactura = facturas.idfactura) WHERE "
                                      "idfactura BETWEEN :a AND :b"));
        q.bind(QStringLiteral("a"), h.primerId).bind(QStringLiteral("b"), h.ultimoId);
        q.exec();
    }
    tr.commit();
    if (c.engine() == db::Engine::PostgreSQL)
        for (const char *t : {"facturas", "\"facturas detalles\"", "\"facturas registro\""})
            c.execute(QStringLiteral("VACUUM (ANALYZE) ") + QString::fromLatin1(t));
    return h;
}

// The history's rows still in the firm, counted as they were loaded (a
// round that removed, wrote or renumbered any of them would change them).
inline HistoriaFacturas filasDeHistoriaFacturas(db::Connection &c, const HistoriaFacturas &h) {
    HistoriaFacturas r = h;
    const auto cuenta = [&](const QString &sql) {
        db::Query q(c, sql);
        q.bind(QStringLiteral("a"), h.primerId).bind(QStringLiteral("b"), h.ultimoId);
        if (sql.contains(QLatin1String(":s")))
            q.bind(QStringLiteral("s"), h.serie)
                .bind(QStringLiteral("n1"), h.primerNumero)
                .bind(QStringLiteral("n2"), h.ultimoNumero);
        q.open();
        return q.field(QStringLiteral("n")).asInt64();
    };
    r.facturas = cuenta(
        QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE idfactura BETWEEN :a AND :b AND idempresa = 1 AND "
                       "tipofactura = 'Cliente' AND eselectronica = 0 AND serie = :s AND numfactura BETWEEN :n1 AND :n2"));
    r.lineas = cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM \"facturas detalles\" WHERE idfactura BETWEEN :a AND :b"));
    r.registros =
        cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM \"facturas registro\" WHERE idfactura BETWEEN :a AND :b"));
    return r;
}

inline bool mismasFilas(const HistoriaFacturas &a, const HistoriaFacturas &b) {
    return a.facturas == b.facturas && a.lineas == b.lineas && a.registros == b.registros;
}

}  // namespace qv::bench
