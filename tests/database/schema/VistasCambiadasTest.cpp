// A firm database built when the payment registers' views reached a
// payment's slip line otherwise gets them again at its entry, once, and they
// give the rows they gave: each slip payment with the first line of its own
// invoice on its slip, each payment complement's row with its receipt.
#include "database/VistasCambiadas.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "tests/support/LibrosCuadran.h"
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
    // The invoices' view as the scripts once had it: its slip line through a
    // grouped pass over every slip line (`fichaAgrupada`), its payment
    // records joined to their receipts right after the register row instead
    // of last (`complementoUnido`), put in place of the current one.
    void ponFormaAnterior(bool fichaAgrupada, bool complementoUnido) {
        QFile f(QStringLiteral(":/qv/schema/firm/76_cobros_pagos_vistas.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString anterior;
        for (const QString &s : db::SchemaRunner::splitStatements(QString::fromUtf8(f.readAll())))
            if (s.startsWith(QStringLiteral("CREATE VIEW vista_facturas_cobros_pagos "))) anterior = s;
        auto cambia = [&](const QString &desde, const QString &hasta, const QString &por) {
            const qsizetype i = anterior.indexOf(desde);
            const qsizetype j = anterior.indexOf(hasta, i);
            ASSERT_GT(i, 0) << desde.toStdString();
            ASSERT_GT(j, i) << hasta.toStdString();
            anterior.replace(i, j - i, por);
        };
        if (fichaAgrupada)
            cambia(QStringLiteral("LEFT JOIN \"fichas deposito detalles\" fl"),
                   QStringLiteral("LEFT JOIN cobranzas cob"),
                   QStringLiteral("LEFT JOIN (SELECT l2.idficha, l2.idfactura, MIN(l2.idfichadetalle) AS "
                                  "idfichadetalle FROM \"fichas deposito detalles\" l2 GROUP BY l2.idficha, "
                                  "l2.idfactura) fm ON fm.idficha = fi.idficha AND fm.idfactura = fr.idfactura "
                                  "LEFT JOIN \"fichas deposito detalles\" fl ON fl.idfichadetalle = "
                                  "fm.idfichadetalle\n"));
        if (complementoUnido) {
            cambia(QStringLiteral("COALESCE(cpr.serie, '')"), QStringLiteral(" AS numfacturacomplpago"),
                   QStringLiteral("COALESCE(cp.serie, '') AS seriecomplpago, COALESCE(cp.numfactura, 0)"));
            const qsizetype final = anterior.indexOf(QStringLiteral("LEFT JOIN \"facturas complpago\" pc"));
            ASSERT_GT(final, 0);
            anterior.truncate(final);
            const qsizetype caja = anterior.indexOf(QStringLiteral("LEFT JOIN \"caja chica\" cj"));
            ASSERT_GT(caja, 0);
            anterior.insert(caja, QStringLiteral("LEFT JOIN \"facturas complpago\" fcp ON fcp.idfacturacomplpago = "
                                                 "fr.iddocumento AND upper(fr.documento) = 'COMPLPAGO'\nLEFT JOIN "
                                                 "facturas cp ON cp.idfactura = fcp.idfactura\n"));
        }
        if (pg())
            anterior.replace(QStringLiteral("CREATE VIEW"), QStringLiteral("CREATE OR REPLACE VIEW"));
        else
            firm().execute(QStringLiteral("DROP VIEW vista_facturas_cobros_pagos"));
        firm().execute(db::SchemaRunner::translate(anterior, firm().engine()));
    }
};

TEST_F(VistasCambiadas, AnOlderDatabaseGetsThePaymentViewsAgainOnceWithTheSameRows) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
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
    ponFormaAnterior(true, false);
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

// A payment complement's row reads the series and number of the receipt its
// payment record belongs to: a record paying invoices of two customers, an
// invoice paid in part by two receipts (one of them cancelled), the form's
// name in other case, a record whose receipt is gone, a record that is not
// there and a row naming a record's id without being a complement.  A
// database with the view in its former form (with or without the older slip
// form) gets it again once, with the same rows, and the view built on it
// still reads.
TEST_F(VistasCambiadas, AnOlderDatabaseGetsTheComplementReceiptsJoinedLastWithTheSameRows) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    for (const char *sql : {
             "INSERT INTO facturas (idfactura, idempresa, idsucursal, idcliente, tipofactura, tipocomprobante, serie, "
             "numfactura, estadofactura, fechafactura) VALUES "
             "(990011, 1, 1, 1, 'Cliente', 'pago', 'P', 41, 'Activo', '2024-05-10 09:00:00'), "
             "(990012, 1, 1, 1, 'Cliente', 'pago', 'Q', 42, 'Cancelado', '2024-05-11 09:00:00'), "
             "(990013, 1, 1, 1, 'Cliente', 'ingreso', 'T', 43, 'Activo', '2024-05-01 09:00:00'), "
             "(990014, 1, 1, 2, 'Cliente', 'ingreso', 'T', 44, 'Activo', '2024-05-01 09:00:00')",
             "INSERT INTO \"facturas complpago\" (idfacturacomplpago, idfactura) VALUES (990011, 990011), "
             "(990012, 990012), (990013, 990099)",
             "INSERT INTO \"facturas registro\" (idfacturaregistro, idfactura, fecharegistro, tiporegistro, formapago, "
             "cantidadpagada, documento, iddocumento, estadoregistropago) VALUES "
             "(990011, 990013, '2024-05-01 09:00:00', 'Alta', '', 0, '', 0, 'Activo'), "
             "(990012, 990013, '2024-05-10 12:00:00', 'Abono', 'Ficha', 5000, 'ComplPago', 990011, 'Activo'), "
             "(990013, 990014, '2024-05-10 12:00:00', 'Abono', 'Ficha', 11600, 'ComplPago', 990011, 'Activo'), "
             "(990014, 990013, '2024-05-11 12:00:00', 'Abono', 'Ficha', 3000, 'complpago', 990012, 'Cancelado'), "
             "(990015, 990013, '2024-05-12 12:00:00', 'Abono', 'Ficha', 1000, 'ComplPago', 990013, 'Activo'), "
             "(990016, 990013, '2024-05-13 12:00:00', 'Abono', 'Ficha', 1000, 'ComplPago', 990077, 'Activo'), "
             "(990017, 990013, '2024-05-14 12:00:00', 'Abono', 'Nota', 1000, 'Nota', 990011, 'Activo')",
         })
        firm().execute(QString::fromLatin1(sql));
    // Register row → the complement's record, series and number.
    auto filasComplemento = [&] {
        QStringList out;
        db::Query q(firm(), QStringLiteral("SELECT idfacturaregistro, idfacturacomplpago, seriecomplpago, "
                                           "numfacturacomplpago FROM vista_facturas_cobros_pagos WHERE idfactura IN "
                                           "(990013, 990014) ORDER BY idfacturaregistro"));
        for (q.open(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.field(QStringLiteral("idfacturaregistro")).asInt64())
                       .arg(q.field(QStringLiteral("idfacturacomplpago")).asInt64())
                       .arg(q.field(QStringLiteral("seriecomplpago")).asString())
                       .arg(q.field(QStringLiteral("numfacturacomplpago")).asInt64());
        return out;
    };
    const QStringList esperadas = {QStringLiteral("990011 0  0"),        QStringLiteral("990012 990011 P 41"),
                                   QStringLiteral("990013 990011 P 41"), QStringLiteral("990014 990012 Q 42"),
                                   QStringLiteral("990015 990013  0"),   QStringLiteral("990016 990077  0"),
                                   QStringLiteral("990017 0  0")};
    ASSERT_EQ(filasComplemento(), esperadas);
    struct Caso {
        const char *nombre;
        bool fichaAgrupada;
    };
    for (const Caso &c :
         {Caso{"el complemento unido", false}, Caso{"el complemento unido y la ficha agrupada", true}}) {
        SCOPED_TRACE(c.nombre);
        ponFormaAnterior(c.fichaAgrupada, true);
        ASSERT_TRUE(definicion("vista_facturas_cobros_pagos")
                        .contains(QStringLiteral("\"facturas complpago\" fcp on"), Qt::CaseInsensitive));
        EXPECT_EQ(filasComplemento(), esperadas);
        EXPECT_EQ(database::rehaceVistasCambiadas(firm()), 1);
        EXPECT_EQ(database::rehaceVistasCambiadas(firm()), 0);
        const QString ahora = definicion("vista_facturas_cobros_pagos");
        EXPECT_FALSE(ahora.contains(QStringLiteral("\"facturas complpago\" fcp on"), Qt::CaseInsensitive));
        EXPECT_FALSE(ahora.contains(QStringLiteral("min(l2.idfichadetalle)"), Qt::CaseInsensitive));
        EXPECT_EQ(filasComplemento(), esperadas);
        db::Query activos(firm(), QStringLiteral("SELECT COUNT(*) AS n FROM vista_activos_cobros_pagos"));
        EXPECT_NO_THROW(activos.open());
    }
}

}  // namespace
