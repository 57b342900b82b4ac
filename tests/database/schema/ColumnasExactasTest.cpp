// A firm database built when an account's IEPS rate was kept as a floating
// number gets it as an exact count at its entry, once: every stored rate
// reads back as the decimal it was written as (0.265 as 0.265000, not
// 0.26500000000000001), and the views over the table are there again.
#include "database/ColumnasExactas.h"
#include "platform/db/Query.h"
#include "platform/money/Rate.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <utility>
#include <vector>

using namespace qv;

namespace {

class ColumnasExactas : public test::DatabaseTest {
protected:
    bool pg() { return firm().engine() == db::Engine::PostgreSQL; }

    QString tipo() {
        db::Query q(firm(), pg() ? QStringLiteral("SELECT format_type(atttypid, atttypmod) AS t FROM pg_attribute "
                                                  "WHERE attrelid = to_regclass('\"cuentas contables ieps\"') AND "
                                                  "attname = 'porcentajeieps' AND NOT attisdropped")
                                 : QStringLiteral("SELECT type AS t FROM pragma_table_info('cuentas contables "
                                                  "ieps') WHERE name = 'porcentajeieps'"));
        q.open();
        return q.eof() ? QString() : q.field(QStringLiteral("t")).asString().toUpper();
    }

    // The view's CREATE statement as the engine gives it back (empty when
    // the firm lacks it).
    QString creacion(const QString &vista) {
        db::Query q(firm(), pg() ? QStringLiteral("SELECT pg_get_viewdef(to_regclass(:n)) AS d")
                                 : QStringLiteral("SELECT sql AS d FROM sqlite_master WHERE type = 'view' AND "
                                                  "name = :n"));
        q.bind(QStringLiteral("n"), vista);
        q.open();
        const QString d = q.eof() ? QString() : q.field(QStringLiteral("d")).asString();
        if (d.isEmpty() || !pg()) return d;
        return QStringLiteral("CREATE VIEW %1 AS %2").arg(vista, d);
    }

    // A column kept as a Rate's count of 10^-10 (the others as a
    // Currency's ten-thousandths).
    static bool deTasa(const QString &tabla, const QString &columna) {
        return (tabla == QLatin1String("cuentas contables ieps") && columna == QLatin1String("porcentajeieps")) ||
               (tabla == QLatin1String("productos precios") && columna == QLatin1String("porcentajeieps")) ||
               (tabla == QLatin1String("tarifas seguro") && columna == QLatin1String("tarifa"));
    }

    // The tables as databases of then have them: the rates DOUBLE
    // PRECISION (each value the decimal of its count), with the views over
    // them built on that.
    void ponFormaAnterior(const std::vector<std::pair<QString, QStringList>> &tablas) {
        QStringList vistas;
        for (const auto &[tabla, columnas] : tablas)
            for (const QString &v : database::vistasSobre(tabla))
                if (!vistas.contains(v)) vistas << v;
        std::vector<std::pair<QString, QString>> guardadas;
        for (const QString &v : vistas) {
            const QString s = creacion(v);
            if (!s.isEmpty()) guardadas.emplace_back(v, s);
        }
        // Dropped from the last made: a view built on another goes first.
        for (int quedan = int(guardadas.size()); quedan > 0;) {
            bool alguna = false;
            for (const auto &[v, s] : guardadas) {
                if (creacion(v).isEmpty()) continue;
                try {
                    firm().execute(QStringLiteral("DROP VIEW %1").arg(v));
                    --quedan;
                    alguna = true;
                } catch (const std::exception &) {
                }
            }
            ASSERT_TRUE(alguna);
        }
        for (const auto &[tabla, columnas] : tablas) {
            const QString t = QStringLiteral("\"%1\"").arg(tabla);
            if (pg()) {
                for (const QString &c : columnas) {
                    firm().execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT").arg(t, c));
                    firm().execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE DOUBLE PRECISION USING %2 / "
                                                  "%3.0")
                                       .arg(t, c, deTasa(tabla, c) ? QStringLiteral("10000000000")
                                                                   : QStringLiteral("10000")));
                    firm().execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT 0").arg(t, c));
                }
                continue;
            }
            db::Query q(firm(), QStringLiteral("SELECT sql AS s FROM sqlite_master WHERE type = 'table' AND name = :n"));
            q.bind(QStringLiteral("n"), tabla);
            q.open();
            QString creada = q.field(QStringLiteral("s")).asString();
            q.close();
            for (const QString &c : columnas) {
                const QString antes = creada;
                creada.replace(QRegularExpression(QStringLiteral("\\b%1\\s+BIGINT\\b").arg(c)),
                               c + QStringLiteral(" DOUBLE PRECISION"));
                ASSERT_NE(creada, antes) << c.toStdString();
            }
            firm().execute(QStringLiteral("ALTER TABLE %1 RENAME TO \"%2 antes\"").arg(t, tabla));
            firm().execute(creada);
            firm().execute(QStringLiteral("INSERT INTO %1 SELECT * FROM \"%2 antes\"").arg(t, tabla));
            firm().execute(QStringLiteral("DROP TABLE \"%1 antes\"").arg(tabla));
        }
        for (const auto &[nombre, sentencia] : guardadas) firm().execute(sentencia);
        for (const auto &[nombre, sentencia] : guardadas) ASSERT_FALSE(creacion(nombre).isEmpty()) << nombre.toStdString();
    }

    qint64 numero(const QString &sql) {
        db::Query q(firm(), sql);
        q.open();
        return q.eof() ? -1 : q.field(QStringLiteral("n")).asInt64();
    }

    std::vector<int> cuentas(int n) {
        std::vector<int> out;
        db::Query q(firm(), QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" ORDER BY "
                                           "idcuentacontable LIMIT %1")
                                .arg(n));
        for (q.open(); !q.eof(); q.next()) out.push_back(q.field(QStringLiteral("idcuentacontable")).asInteger());
        return out;
    }

    Rate leida(int cuenta) {
        db::Query q(firm(), QStringLiteral("SELECT porcentajeieps FROM vista_cuentas_contables WHERE "
                                           "idcuentacontable = :c"));
        q.bind(QStringLiteral("c"), cuenta);
        q.open();
        return q.eof() ? Rate::fromRaw(-1) : q.field(QStringLiteral("porcentajeieps")).asRate();
    }
};

TEST_F(ColumnasExactas, TheViewsOverTheTableAreFoundThroughTheScripts) {
    const QStringList vistas = database::vistasSobre(QStringLiteral("cuentas contables ieps"));
    ASSERT_FALSE(vistas.isEmpty());
    EXPECT_EQ(vistas.first(), QStringLiteral("vista_cuentas_contables"));
    // A view that does not read the table nor a view over it is not among them.
    EXPECT_FALSE(vistas.contains(QStringLiteral("vista_facturas_cobros_pagos")));
}

TEST_F(ColumnasExactas, AnOlderRateReadsBackAsTheDecimalItWasWrittenAs) {
    // The scripts give the exact column: nothing to do.
    EXPECT_EQ(database::exactaColumnasFlotantes(firm()), 0);
    EXPECT_EQ(tipo(), QStringLiteral("BIGINT"));

    const QStringList vistas = database::vistasSobre(QStringLiteral("cuentas contables ieps"));
    firm().execute(QStringLiteral("DELETE FROM \"cuentas contables ieps\""));
    ponFormaAnterior({{QStringLiteral("cuentas contables ieps"), {QStringLiteral("porcentajeieps")}}});
    ASSERT_TRUE(tipo().contains(QLatin1String("DOUBLE"))) << tipo().toStdString();
    const std::vector<int> c = cuentas(4);
    ASSERT_EQ(c.size(), 4u);
    // Rates as clerks typed them into the floating column.
    const char *const tecleadas[] = {"0.265", "26.5", "0.2988", "8"};
    for (int i = 0; i < 4; ++i)
        firm().execute(QStringLiteral("INSERT INTO \"cuentas contables ieps\" (idcuentacontable, porcentajeieps, "
                                      "usuario) VALUES (%1, %2, 'ADMIN')")
                           .arg(c[size_t(i)])
                           .arg(QString::fromLatin1(tecleadas[i])));

    EXPECT_EQ(database::exactaColumnasFlotantes(firm()), 1);
    EXPECT_EQ(database::exactaColumnasFlotantes(firm()), 0);
    EXPECT_EQ(tipo(), QStringLiteral("BIGINT"));
    for (const QString &v : vistas) EXPECT_FALSE(creacion(v).isEmpty()) << v.toStdString();

    // 0.265 × 10^10 = 2,650,000,000; 26.5 × 10^10 = 265,000,000,000;
    // 0.2988 × 10^10 = 2,988,000,000; 8 × 10^10 = 80,000,000,000.
    EXPECT_EQ(leida(c[0]).raw(), 2650000000LL);
    EXPECT_EQ(leida(c[0]).toString(6), QStringLiteral("0.265000"));
    EXPECT_EQ(leida(c[1]).raw(), 265000000000LL);
    EXPECT_EQ(leida(c[2]).raw(), 2988000000LL);
    EXPECT_EQ(leida(c[2]).toString(6), QStringLiteral("0.298800"));
    EXPECT_EQ(leida(c[3]), Rate(8));

    // The table keeps taking rows: the default, and a new key past the old ones.
    const int otra = cuentas(5).back();
    firm().execute(QStringLiteral("INSERT INTO \"cuentas contables ieps\" (idcuentacontable) VALUES (%1)").arg(otra));
    EXPECT_EQ(leida(otra), Rate());
    db::Query n(firm(), QStringLiteral("SELECT COUNT(DISTINCT idcuentacontableieps) AS n, COUNT(*) AS filas FROM "
                                       "\"cuentas contables ieps\""));
    n.open();
    EXPECT_EQ(n.field(QStringLiteral("n")).asInteger(), n.field(QStringLiteral("filas")).asInteger());
}

// The rates of a pre-invoice's line and of a petty-cash or cheque-expense
// receipt, once floating, become the ten-thousandths every reader of them
// takes (a petty-cash receipt's 8 % read as a count gave 0.0008 %).
TEST_F(ColumnasExactas, DocumentLineRatesBecomeTenThousandths) {
    ponFormaAnterior({{QStringLiteral("prefacturas detalles"),
                       {QStringLiteral("porcentajeretiva"), QStringLiteral("porcentajeretisr"),
                        QStringLiteral("porcentajeieps"), QStringLiteral("porcretloc")}},
                      {QStringLiteral("caja chica detalles"), {QStringLiteral("porcentajeieps")}},
                      {QStringLiteral("gastos detalles"), {QStringLiteral("porcieps")}}});
    firm().execute(QStringLiteral("INSERT INTO \"prefacturas detalles\" (idprefactura, porcentajeretiva, "
                                  "porcentajeretisr, porcentajeieps, porcretloc) VALUES (990001, 10.6667, 1.25, "
                                  "0.265, 3)"));
    firm().execute(QStringLiteral("INSERT INTO \"caja chica detalles\" (idcajachica, porcentajeieps) VALUES "
                                  "(990001, 26.5)"));
    firm().execute(QStringLiteral("INSERT INTO \"gastos detalles\" (idgasto, porcieps) VALUES (990001, 8)"));

    EXPECT_EQ(database::exactaColumnasFlotantes(firm()), 6);
    EXPECT_EQ(database::exactaColumnasFlotantes(firm()), 0);
    for (const char *v : {"vista_prefacturas_detalles", "vista_prefacturas_completo"})
        EXPECT_FALSE(creacion(QString::fromLatin1(v)).isEmpty()) << v;

    // 10.6667 × 10^4 = 106,667; 1.25 × 10^4 = 12,500; 0.265 × 10^4 = 2,650; 3 × 10^4 = 30,000.
    const QString linea = QStringLiteral("SELECT %1 AS n FROM \"prefacturas detalles\" WHERE idprefactura = 990001");
    EXPECT_EQ(numero(linea.arg(QStringLiteral("porcentajeretiva"))), 106667);
    EXPECT_EQ(numero(linea.arg(QStringLiteral("porcentajeretisr"))), 12500);
    EXPECT_EQ(numero(linea.arg(QStringLiteral("porcentajeieps"))), 2650);
    EXPECT_EQ(numero(linea.arg(QStringLiteral("porcretloc"))), 30000);
    // 26.5 × 10^4 = 265,000; 8 × 10^4 = 80,000.
    EXPECT_EQ(numero(QStringLiteral("SELECT porcentajeieps AS n FROM \"caja chica detalles\" WHERE idcajachica = "
                                    "990001")),
              265000);
    EXPECT_EQ(numero(QStringLiteral("SELECT porcieps AS n FROM \"gastos detalles\" WHERE idgasto = 990001")), 80000);
    // The pre-invoice's views read the line as it is now kept.
    EXPECT_EQ(numero(QStringLiteral("SELECT porcentajeieps AS n FROM vista_prefacturas_detalles WHERE idprefactura "
                                    "= 990001")),
              2650);
}

// A product's dated IEPS rate and the insurance rate of the declared value,
// once floating, become a Rate's count of 10^-10, each the decimal it was
// written as; the product's view reads the rate so.
TEST_F(ColumnasExactas, ProductAndInsuranceRatesBecomeRateCounts) {
    ponFormaAnterior({{QStringLiteral("productos precios"), {QStringLiteral("porcentajeieps")}},
                      {QStringLiteral("tarifas seguro"), {QStringLiteral("tarifa")}}});
    const qint64 producto = numero(QStringLiteral("SELECT MIN(idproducto) AS n FROM productos"));
    ASSERT_GT(producto, 0);
    // A product's price 1,234.5678 with its 26.5 % IEPS (the fraction 0.265),
    // and a later row of the same product at 8 % (0.08).
    firm().execute(QStringLiteral("INSERT INTO \"productos precios\" (idproducto, fecharegistroprecio, preciobase, "
                                  "porcentajeieps) VALUES (%1, '2031-01-01 00:00:00', 12345678, 0.265)")
                       .arg(producto));
    firm().execute(QStringLiteral("INSERT INTO \"productos precios\" (idproducto, fecharegistroprecio, preciobase, "
                                  "porcentajeieps) VALUES (%1, '2031-02-01 00:00:00', 12345678, 0.08)")
                       .arg(producto));
    firm().execute(QStringLiteral("INSERT INTO \"tarifas seguro\" (limiteinferior, tarifa, fecha) VALUES "
                                  "(990001, 0.012345, '2031-01-01 00:00:00')"));

    EXPECT_EQ(database::exactaColumnasFlotantes(firm()), 2);
    EXPECT_EQ(database::exactaColumnasFlotantes(firm()), 0);
    EXPECT_FALSE(creacion(QStringLiteral("vista_productos_datos_completos")).isEmpty());

    // 0.265 × 10^10 = 2,650,000,000; 0.08 × 10^10 = 800,000,000;
    // 0.012345 × 10^10 = 123,450,000; the price stays 12,345,678
    // ten-thousandths (1,234.5678).
    const QString precio = QStringLiteral("SELECT %1 AS n FROM \"productos precios\" WHERE idproducto = %2 AND "
                                          "fecharegistroprecio = '%3'");
    EXPECT_EQ(numero(precio.arg(QStringLiteral("porcentajeieps")).arg(producto).arg(QStringLiteral("2031-01-01 00:00:00"))),
              2650000000LL);
    EXPECT_EQ(numero(precio.arg(QStringLiteral("porcentajeieps")).arg(producto).arg(QStringLiteral("2031-02-01 00:00:00"))),
              800000000LL);
    EXPECT_EQ(numero(precio.arg(QStringLiteral("preciobase")).arg(producto).arg(QStringLiteral("2031-02-01 00:00:00"))),
              12345678);
    EXPECT_EQ(numero(QStringLiteral("SELECT tarifa AS n FROM \"tarifas seguro\" WHERE limiteinferior = 990001")),
              123450000);
    // The view gives the newest row: 8 %.
    db::Query q(firm(), QStringLiteral("SELECT porcentajeieps FROM vista_productos_datos_completos WHERE idproducto "
                                       "= :p"));
    q.bind(QStringLiteral("p"), producto);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("porcentajeieps")).asRate().toString(6), QStringLiteral("0.080000"));
}

}  // namespace
