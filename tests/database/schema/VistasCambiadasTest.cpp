// A firm database built when the payment registers' views reached a
// payment's slip line otherwise gets them again at its entry, once, and they
// give the rows they gave: each slip payment with the first line of its own
// invoice on its slip.
#include "database/VistasCambiadas.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace qv;

namespace {

class VistasCambiadas : public test::DatabaseTest {
protected:
    bool pg() { return firm().engine() == db::Engine::PostgreSQL; }
    QString definicion(const char *vista) {
        db::Query q(firm(), pg() ? QStringLiteral("SELECT pg_get_viewdef(to_regclass(:n)) AS d")
                                 : QStringLiteral("SELECT sql AS d FROM sqlite_master WHERE type = 'view' AND "
                                                  "name = :n"));
        q.bind(QStringLiteral("n"), QString::fromLatin1(vista));
        q.open();
        return q.eof() ? QString() : q.field(QStringLiteral("d")).asString();
    }
    // Register row → the slip, slip line number and collection form the
    // invoices' view gives it.
    QStringList filas() {
        QStringList out;
        db::Query q(firm(), QStringLiteral("SELECT idfacturaregistro, numficha, numcobroficha, formapagoficha FROM "
                                           "vista_facturas_cobros_pagos WHERE idfactura IN (990001, 990002) "
                                           "ORDER BY idfacturaregistro"));
        for (q.open(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.field(QStringLiteral("idfacturaregistro")).asInt64())
                       .arg(q.field(QStringLiteral("numficha")).asInteger())
                       .arg(q.field(QStringLiteral("numcobroficha")).asInteger())
                       .arg(q.field(QStringLiteral("formapagoficha")).asString());
        return out;
    }
};

TEST_F(VistasCambiadas, AnOlderDatabaseGetsThePaymentViewsAgainOnceWithTheSameRows) {
    // A database built from the scripts has them as they are.
    EXPECT_EQ(database::rehaceVistasCambiadas(firm()), 0);

    // Two invoices on one slip: the second one's line first, then two lines
    // of the first; each paid by a register row naming the slip, the first
    // one's registration row naming none.
    for (const char *sql : {
             "INSERT INTO facturas (idfactura, idempresa, idsucursal, tipofactura, numfactura, fechafactura) VALUES "
             "(990001, 1, 1, 'Cliente', 990001, '2024-05-01 09:00:00'), "
             "(990002, 1, 1, 'Cliente', 990002, '2024-05-01 09:00:00')",
             "INSERT INTO depositos (iddeposito, idempresa, idsucursal, idbancocuenta, numdeposito, ejercicio, mes) "
             "VALUES (990001, 1, 1, 1, 990001, 2024, 5)",
             "INSERT INTO \"fichas deposito\" (idficha, iddeposito, idempresa, idsucursal, numficha, fecha) VALUES "
             "(990001, 990001, 1, 1, 77, '2024-05-06 10:00:00')",
             "INSERT INTO \"fichas deposito detalles\" (idfichadetalle, idficha, idfactura, formapago, numcobro) "
             "VALUES (990001, 990001, 990002, 'Cheque', 11), (990002, 990001, 990001, 'Efectivo', 12), "
             "(990003, 990001, 990001, 'Transferencia', 13)",
             "INSERT INTO \"facturas registro\" (idfacturaregistro, idfactura, fecharegistro, tiporegistro, formapago, "
             "cantidadpagada, idfichadeposito) VALUES (990001, 990001, '2024-05-01 09:00:00', 'Alta', '', 0, 0), "
             "(990002, 990001, '2024-05-06 12:00:00', 'Abono', 'Ficha', 10000, 990001), "
             "(990003, 990002, '2024-05-06 12:00:00', 'Abono', 'Ficha', 10000, 990001)",
         })
        firm().execute(QString::fromLatin1(sql));
    const QStringList esperadas = {QStringLiteral("990001 0 0 "), QStringLiteral("990002 77 12 Efectivo"),
                                   QStringLiteral("990003 77 11 Cheque")};
    ASSERT_EQ(filas(), esperadas);

    // An older database: the invoices' view reached the slip line through a
    // grouped pass over every slip line.
    QFile f(QStringLiteral(":/qv/schema/firm/76_cobros_pagos_vistas.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString anterior;
    for (const QString &s : db::SchemaRunner::splitStatements(QString::fromUtf8(f.readAll())))
        if (s.startsWith(QStringLiteral("CREATE VIEW vista_facturas_cobros_pagos "))) anterior = s;
    const qsizetype desde = anterior.indexOf(QStringLiteral("LEFT JOIN \"fichas deposito detalles\" fl"));
    const qsizetype hasta = anterior.indexOf(QStringLiteral("LEFT JOIN cobranzas cob"));
    ASSERT_GT(desde, 0);
    ASSERT_GT(hasta, desde);
    anterior.replace(desde, hasta - desde,
                     QStringLiteral("LEFT JOIN (SELECT l2.idficha, l2.idfactura, MIN(l2.idfichadetalle) AS "
                                    "idfichadetalle FROM \"fichas deposito detalles\" l2 GROUP BY l2.idficha, "
                                    "l2.idfactura) fm ON fm.idficha = fi.idficha AND fm.idfactura = fr.idfactura "
                                    "LEFT JOIN \"fichas deposito detalles\" fl ON fl.idfichadetalle = "
                                    "fm.idfichadetalle\n"));
    if (pg())
        anterior.replace(QStringLiteral("CREATE VIEW"), QStringLiteral("CREATE OR REPLACE VIEW"));
    else
        firm().execute(QStringLiteral("DROP VIEW vista_facturas_cobros_pagos"));
    firm().execute(db::SchemaRunner::translate(anterior, firm().engine()));
    ASSERT_TRUE(definicion("vista_facturas_cobros_pagos").contains(QStringLiteral("min(l2.idfichadetalle)"),
                                                                    Qt::CaseInsensitive));
    ASSERT_EQ(filas(), esperadas);

    EXPECT_EQ(database::rehaceVistasCambiadas(firm()), 1);
    EXPECT_EQ(database::rehaceVistasCambiadas(firm()), 0);
    EXPECT_FALSE(definicion("vista_facturas_cobros_pagos").contains(QStringLiteral("min(l2.idfichadetalle)"),
                                                                     Qt::CaseInsensitive));
    EXPECT_EQ(filas(), esperadas);
    // The view built on it reads on.
    db::Query activos(firm(), QStringLiteral("SELECT COUNT(*) AS n FROM vista_activos_cobros_pagos"));
    EXPECT_NO_THROW(activos.open());
}

}  // namespace
