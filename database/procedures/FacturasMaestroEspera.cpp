// The header's writes of stpAltaFacturaMaestro on PostgreSQL, in one wait
// (declared in FacturasComun.h).
#include "database/procedures/FacturasComun.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/SerialSequence.h"

namespace qv::procedures::facturas {

std::unique_ptr<db::Query> consultaDuplicados(db::ProcContext &ctx, bool venta, qint64 numero) {
    if (venta) {  // "numfactura > 0" lets the count read the partial unique index, not every invoice
        auto q = std::make_unique<db::Query>(
            ctx.conn,
            QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE idempresa = :e AND tipofactura = 'Cliente' "
                           "AND eselectronica = :x AND serie = :s AND numfactura = :n AND numfactura > 0"));
        q->bind(QStringLiteral("e"), ctx.value(QStringLiteral("pIDEmpresa")))
            .bind(QStringLiteral("x"), ctx.boolean(QStringLiteral("pEsElectronica")) ? 1 : 0)
            .bind(QStringLiteral("s"), param(ctx, "pSerie"))
            .bind(QStringLiteral("n"), numero);
        return q;
    }
    // A supplier numbers its own invoices; a sundry creditor (no supplier,
    // its subaccount as the invoice's account) numbers its own too, so two
    // creditors may both send an invoice 100.
    const bool acreedor =
        param(ctx, "pIDProveedor").toLongLong() <= 0 && ctx.procedure().param(QStringLiteral("pIDCuentaContable"));
    auto q = std::make_unique<db::Query>(
        ctx.conn, acreedor ? QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE idempresa = :e AND tipofactura = "
                                            "'Proveedor' AND idproveedor = 0 AND idcuentacontable = :p AND serie = :s "
                                            "AND tipocomprobante = :t AND numfactura = :n")
                           : QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE idempresa = :e AND tipofactura = "
                                            "'Proveedor' AND idproveedor = :p AND serie = :s AND tipocomprobante = :t "
                                            "AND numfactura = :n"));
    q->bind(QStringLiteral("e"), ctx.value(QStringLiteral("pIDEmpresa")))
        .bind(QStringLiteral("p"), acreedor ? param(ctx, "pIDCuentaContable") : param(ctx, "pIDProveedor"))
        .bind(QStringLiteral("s"), param(ctx, "pSerie"))
        .bind(QStringLiteral("t"), param(ctx, "pTipoComprobante"))
        .bind(QStringLiteral("n"), numero);
    return q;
}

QString textoRegistroAlta(const Fila &registro, const QString &idFactura, const QString &idRegistro) {
    // Made once per column list and form of the ids on this thread: every
    // header of a save writes the same row.
    thread_local QHash<QString, QString> textos;
    QString clave = idFactura + u'\x1f' + idRegistro;
    for (const auto &[columna, valor] : registro) clave += u'\x1f' + columna;
    if (const auto t = textos.constFind(clave); t != textos.constEnd()) return *t;
    QStringList cols, marcas;
    if (!idRegistro.isEmpty()) {
        cols << QStringLiteral("idfacturaregistro");
        marcas << idRegistro;
    }
    for (std::size_t i = 0; i < registro.size(); ++i) {
        cols << registro[i].first;
        marcas << (registro[i].first == QLatin1String("idfactura") ? idFactura : QStringLiteral(":v%1").arg(i));
    }
    return *textos.insert(clave, QStringLiteral("INSERT INTO \"facturas registro\" (%1) VALUES (%2) RETURNING idfacturaregistro")
                                     .arg(cols.join(u','), marcas.join(u',')));
}

EscrituraMaestro escribeMaestroEnUnaEspera(db::ProcContext &ctx, bool venta, qint64 numero, const Fila &fila,
                                           const Fila &r, bool contar) {
    // The header goes in already linked to its opening register row: the
    // row's id is taken from its sequence by the header's INSERT and given
    // to the row by its own.  Linking afterwards (an UPDATE of the wide
    // header) wrote the header twice.
    db::Answer cuenta, cabecera, registro;
    bool rechazada = false;
    QString texto;
    {
        db::Pipeline envio(ctx.conn);
        try {
            // The sequences as this session names them (their lookup, until
            // the session knows them, goes in this wait).
            const QString idNuevo =
                QStringLiteral("currval(") +
                db::serialSequence(ctx.conn, QStringLiteral("facturas"), QStringLiteral("idfactura")) + u')';
            const QString sucesion =
                db::serialSequence(ctx.conn, QStringLiteral("facturas registro"), QStringLiteral("idfacturaregistro"));
            const QString idRegistroNuevo = QStringLiteral("nextval(") + sucesion + u')';
            const QString idRegistroTomado = QStringLiteral("currval(") + sucesion + u')';
            if (contar && numero > 0) {
                const std::unique_ptr<db::Query> q = consultaDuplicados(ctx, venta, numero);
                // A count by the unique key's columns: at most one row, whatever the values.
                q->setPlanKept(true);
                cuenta = db::queueAnswer(*q);
            }
            db::Query alta(ctx.conn, conta::textoInsercion(QStringLiteral("facturas"), fila, QStringLiteral("idfactura"),
                                                           false, QStringLiteral("idfacturaregistro"), idRegistroNuevo));
            for (std::size_t i = 0; i < fila.size(); ++i) alta.bindAt(int(i), fila[i].second);
            cabecera = db::queueAnswer(alta);
            db::Query altaRegistro(ctx.conn, textoRegistroAlta(r, idNuevo, idRegistroTomado));
            // The row's marks in its columns' order, the invoice's id (an
            // expression) left out.
            int marca = 0;
            for (std::size_t i = 0; i < r.size(); ++i)
                if (r[i].first != QLatin1String("idfactura")) altaRegistro.bindAt(marca++, r[i].second);
            registro = db::queueAnswer(altaRegistro);
            envio.finish();
        } catch (const db::DbError &e) {
            rechazada = true;
            texto = e.text();
        }
    }
    const auto respuesta = [](const db::Answer &a, const char *columna) {
        return a.answered() && a.rows().rowCount() > 0 ? a.field(QString::fromLatin1(columna)).asInt64() : 0;
    };
    EscrituraMaestro e;
    if (respuesta(cuenta, "n") > 0) {
        e.codigo = venta ? -128 : -129;
        return e;
    }
    e.idFactura = respuesta(cabecera, "idfactura");
    if (e.idFactura <= 0) {
        if (rechazada) ctx.conn.markRefused(texto);
        e.codigo = -131;
        return e;
    }
    if (respuesta(registro, "idfacturaregistro") <= 0) {
        e.idFactura = 0;
        e.codigo = -132;
        return e;
    }
    if (rechazada) throw db::DbError(texto);
    return e;
}

}  // namespace qv::procedures::facturas
