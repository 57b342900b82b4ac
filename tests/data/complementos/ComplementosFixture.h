#pragma once

// The library on a fresh demo firm with the design-time procedures, and the
// rows the complement records hang on, written with plain SQL.
#include "data/Tstp.h"
#include "tests/data/TfuncFixture.h"

#include <QVariantMap>

namespace qv::test {

class ComplementosDb : public TfuncDb {
protected:

    // A customer invoice of company 1 (or a payment receipt); its id.
    int factura(const QString &serie, int numero, const QString &estado = QStringLiteral("Activo"),
                const QString &uuid = QString()) {
        db::Query q(business(),
                    QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, tipofactura, serie, numfactura, "
                                   "fechafactura, estadofactura, uuid, eselectronica, totalpagar) "
                                   "VALUES (1, 1, 'Cliente', :s, :n, '2024-06-01 10:00:00', :e, :u, 1, 11600000) "
                                   "RETURNING idfactura"));
        q.bind(QStringLiteral("s"), serie);
        q.bind(QStringLiteral("n"), numero);
        q.bind(QStringLiteral("e"), estado);
        q.bind(QStringLiteral("u"), uuid.isNull() ? QStringLiteral("") : uuid);
        q.open();
        return q.field(QStringLiteral("idfactura")).asInteger();
    }

    // The first row of a query, its fields by name.
    QVariantMap fila(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        QVariantMap m;
        if (q.eof()) return m;
        for (const QString &c : q.fieldNames()) m.insert(c.toLower(), q.field(c).value());
        return m;
    }
    qint64 uno(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    qint64 cuenta(const char *tabla, const char *clave, qint64 id) {
        return uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\" WHERE %2 = :i")
                       .arg(QString::fromLatin1(tabla), QString::fromLatin1(clave)),
                   {{"i", id}});
    }

    // Typed readers of a row's field.
    static Currency dinero(const QVariantMap &m, const char *c) { return db::Field::toCurrency(m.value(QString::fromLatin1(c))); }
    static Rate tasa(const QVariantMap &m, const char *c) { return db::Field::toRate(m.value(QString::fromLatin1(c))); }
    static QString texto(const QVariantMap &m, const char *c) { return m.value(QString::fromLatin1(c)).toString(); }
    static qint64 entero(const QVariantMap &m, const char *c) { return m.value(QString::fromLatin1(c)).toLongLong(); }

};

// A row of a code table: what the call returns and the text it leaves.
struct Caso {
    const char *nombre;
    std::function<int()> llamada;
    int codigo;
    const char *mensaje;
};

inline void revisa(Tfunc &f, std::initializer_list<Caso> casos) {
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(c.llamada(), c.codigo);
        EXPECT_EQ(f.MensajeError, QString::fromUtf8(c.mensaje));
    }
}

}  // namespace qv::test
