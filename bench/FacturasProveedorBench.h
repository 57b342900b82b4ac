#pragma once

// Supplier invoices for the benchmarks that look among many: `propias` open
// invoices of the supplier `idProveedor`, then `otras` more of `proveedores`
// other supplier ids, half of them paid, written in multi-row inserts inside
// one transaction; `uuid(i)`, when given, is invoice i's UUID.  Gives the
// id before the first invoice written (invoice i has id base + i).
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/Currency.h"

#include <functional>

namespace qv::bench {

inline qint64 insertaFacturasProveedor(db::Connection &cnn, int idProveedor, int propias, int otras, int proveedores,
                                       const std::function<QString(int)> &uuid = {}) {
    qint64 base = 0;
    {
        db::Query q(cnn, QStringLiteral("SELECT COALESCE(MAX(idfactura), 0) FROM facturas"));
        q.open();
        base = q.value(0).toLongLong();
    }
    const int pesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    constexpr int kLote = 250;
    const auto sql = [](int n) {
        QString s = QStringLiteral(
            "INSERT INTO facturas (idfactura, idempresa, idsucursal, idproveedor, tipofactura, tipocomprobante, serie, "
            "numfactura, numfaccomp, idmoneda, fechafactura, subtotal, iva, totalpagar, cantidadpagada, saldoapagar, "
            "estadofactura, estadoregistro, uuid) VALUES ");
        for (int k = 0; k < n; ++k)
            s += QStringLiteral(
                     "%1(:id%2, 1, 1, :p%2, 'Proveedor', 'ingreso', 'P', :n%2, :nc%2, :m, "
                     "'2024-06-10 00:00:00', 10000000, 1600000, 11600000, :c%2, :s%2, 'Activo', :e%2, :u%2)")
                     .arg(k ? QStringLiteral(", ") : QString())
                     .arg(k);
        return s;
    };
    db::Transaction t(cnn);
    db::Query ins(cnn, sql(kLote));
    const int total = propias + otras;
    for (int desde = 1; desde <= total; desde += kLote) {
        const int n = std::min(kLote, total - desde + 1);
        if (n < kLote) ins.setSql(sql(n));
        ins.bind(QStringLiteral("m"), pesos);
        for (int k = 0; k < n; ++k) {
            const int i = desde + k;
            const QString x = QString::number(k);
            const bool nuestra = i <= propias, pagada = !nuestra && i % 2 == 0;
            ins.bind(QStringLiteral("id") + x, base + i);
            ins.bind(QStringLiteral("p") + x, nuestra ? idProveedor : 100000 + i % proveedores);
            ins.bind(QStringLiteral("n") + x, i);
            ins.bind(QStringLiteral("nc") + x, QStringLiteral("P%1").arg(i));
            ins.bind(QStringLiteral("c") + x, pagada ? Currency(1160) : Currency());
            ins.bind(QStringLiteral("s") + x, pagada ? Currency() : Currency(1160));
            ins.bind(QStringLiteral("e") + x, pagada ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago"));
            ins.bind(QStringLiteral("u") + x, uuid ? uuid(i) : QStringLiteral(""));
        }
        ins.exec();
    }
    t.commit();
    cnn.execute(QStringLiteral("ANALYZE"));
    return base;
}

}  // namespace qv::bench
