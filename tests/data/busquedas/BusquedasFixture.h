/*
 * Test cases build on a firm's database by inserting their own rows and reading single values
 * back. Inserts go through one helper that returns the new row's id, and the client and RFC
 * helpers feed it their SQL and bound values. Reads return the first column of the first row, so a
 * query with several rows needs its own ORDER BY.
 */
#pragma once

#include "tests/data/TfuncFixture.h"

#include <QVariant>
#include <utility>

namespace qv::test {

// The library on a fresh demo firm (company 1, branch 1), with small helpers
// to add the rows a case needs.
class Busquedas : public TfuncDb {
protected:
    using Valores = std::initializer_list<std::pair<const char *, QVariant>>;

    // Runs an INSERT and gives the new row's id (the highest of its column).
    int inserta(const QString &sql, Valores valores, const QString &tabla, const QString &columnaID) {
        exec(sql, valores);
        // The id is read back as the column's maximum, so it is the new row's only while ids grow
        // with each insert.
        return valor(QStringLiteral("SELECT MAX(%1) AS id FROM %2").arg(columnaID, tabla)).toInt();
    }
    QVariant valor(const QString &sql, Valores valores = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
        q.open();
        // No row gives a null QVariant, which toInt() turns into 0 and toString() into an empty
        // text.
        return q.eof() ? QVariant() : q.field(q.fieldNames().value(0)).value();
    }
    int pesos() { return valor(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'")).toInt(); }

    // A negative moneda means pesos. The account id is made from the number: client 5 gets 905.
    int cliente(int empresa, int num, const QString &nombre, const QString &rfc,
                const QString &tipo = QStringLiteral("Cliente"), int moneda = -1) {
        return inserta(QStringLiteral("INSERT INTO clientes (idempresa, numcliente, idmoneda, nomcliente, rfc, "
                                      "tipocliente, tipopersona, idcuentacontable) "
                                      "VALUES (:e, :n, :m, :nom, :rfc, :t, 'Moral', :cta)"),
                       {{"e", empresa},
                        {"n", num},
                        {"m", moneda < 0 ? pesos() : moneda},
                        {"nom", nombre},
                        {"rfc", rfc},
                        {"t", tipo},
                        {"cta", 900 + num}},
                       QStringLiteral("clientes"), QStringLiteral("idcliente"));
    }
    int rfc(const QString &rfc, const QString &nombre) {
        return inserta(QStringLiteral("INSERT INTO rfc (rfc, nombre, tipopersona) VALUES (:r, :n, 'Moral')"),
                       {{"r", rfc}, {"n", nombre}}, QStringLiteral("rfc"), QStringLiteral("idrfc"));
    }
};

}  // namespace qv::test
