// A firm database built before its tables gained columns gets them at its
// entry, once: the rows it holds read the new columns' defaults (a payment's
// taxes NULL: not kept).
#include "database/ColumnasNuevas.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

class ColumnasNuevas : public test::DatabaseTest {
protected:
    // An index's definition as the engine keeps it; empty when there is none.
    QString definicion(const char *nombre) {
        db::Query q(firm(), firm().engine() == db::Engine::PostgreSQL
                                ? QStringLiteral("SELECT indexdef AS d FROM pg_indexes WHERE schemaname = "
                                                 "current_schema() AND indexname = :n")
                                : QStringLiteral("SELECT sql AS d FROM sqlite_master WHERE type = 'index' AND "
                                                 "name = :n"));
        q.bind(QStringLiteral("n"), QString::fromLatin1(nombre));
        q.open();
        return q.eof() ? QString() : q.field(QStringLiteral("d")).asString();
    }
};

TEST_F(ColumnasNuevas, AnOlderDatabaseGetsTheMissingColumnsOnceWithTheirDefaults) {
    // The demo already has them.
    EXPECT_EQ(database::agregaColumnasNuevas(firm()), 0);

    // An older database: an invoice line and header without them (on
    // PostgreSQL the views over the tables go with them, as a database of
    // then would not have them in its views either).
    const QString cascada = firm().engine() == db::Engine::PostgreSQL ? QStringLiteral(" CASCADE") : QString();
    for (const char *columna : {"cveperiodicidadglobal", "cvemesesglobal", "aniofacglobal", "cveregimenreceptor"})
        firm().execute(QStringLiteral("ALTER TABLE facturas DROP COLUMN %1").arg(QString::fromLatin1(columna)) +
                       cascada);
    firm().execute(QStringLiteral("ALTER TABLE \"facturas detalles\" DROP COLUMN preciounitarioexacto") + cascada);
    const char *const impuestosPago[] = {"impretiva",    "impretisr",         "impieps",      "basetrasiva16",
                                         "imptrasiva16", "basetrasiva8",      "imptrasiva8",  "basetrasiva0",
                                         "imptrasiva0",  "basetrasivaexento", "tipocambiodia"};
    for (const char *columna : impuestosPago)
        firm().execute(
            QStringLiteral("ALTER TABLE \"facturas complpago\" DROP COLUMN %1").arg(QString::fromLatin1(columna)) +
            cascada);
    firm().execute(QStringLiteral("INSERT INTO facturas (idempresa, fechafactura) VALUES (1, '2026-06-15 10:00:00')"));
    firm().execute(QStringLiteral("INSERT INTO \"facturas complpago\" (idfactura) VALUES (1)"));

    EXPECT_EQ(database::agregaColumnasNuevas(firm()), 16);
    EXPECT_EQ(database::agregaColumnasNuevas(firm()), 0);
    db::Query q(firm(),
                QStringLiteral("SELECT cveperiodicidadglobal, cvemesesglobal, aniofacglobal, cveregimenreceptor "
                               "FROM facturas WHERE idfactura = (SELECT MAX(idfactura) FROM facturas)"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("cveperiodicidadglobal")).asString(), QString());
    EXPECT_EQ(q.field(QStringLiteral("cvemesesglobal")).asString(), QString());
    EXPECT_EQ(q.field(QStringLiteral("aniofacglobal")).asInteger(), 0);
    EXPECT_EQ(q.field(QStringLiteral("cveregimenreceptor")).asString(), QString());
    q.close();
    db::Query d(firm(), QStringLiteral("SELECT COUNT(*) AS n, SUM(CASE WHEN preciounitarioexacto = '' THEN 1 ELSE 0 "
                                       "END) AS vacios FROM \"facturas detalles\""));
    d.open();
    EXPECT_GT(d.field(QStringLiteral("n")).asInteger(), 0);
    EXPECT_EQ(d.field(QStringLiteral("vacios")).asInteger(), d.field(QStringLiteral("n")).asInteger());
    d.close();
    // A payment recorded before: its taxes read NULL (not kept), never 0.
    QStringList conValor;
    for (const char *columna : impuestosPago) conValor << QString::fromLatin1(columna) + QStringLiteral(" IS NOT NULL");
    db::Query p(firm(), QStringLiteral("SELECT COUNT(*) AS n, SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS guardados "
                                       "FROM \"facturas complpago\"")
                            .arg(conValor.join(QStringLiteral(" OR "))));
    p.open();
    EXPECT_GT(p.field(QStringLiteral("n")).asInteger(), 0);
    EXPECT_EQ(p.field(QStringLiteral("guardados")).asInt64(), 0);
}

// A foreign-trade complement saved before the addresses it states and its
// foreign receiver's tax id were kept keeps every value it had; the columns
// added read empty: 4 for each of the three addresses, the addressee's name
// and tax id, and the receiver's tax id, 3 × 4 + 2 + 1 = 15.
TEST_F(ColumnasNuevas, AnOlderForeignTradeComplementKeepsItsRowAndReadsTheAddressesEmpty) {
    const QString cascada = firm().engine() == db::Engine::PostgreSQL ? QStringLiteral(" CASCADE") : QString();
    const char *const domicilios[] = {"calleemisor",     "estadoemisor",      "paisemisor",         "cpemisor",
                                      "callereceptor",   "estadoreceptor",    "paisreceptor",       "cpreceptor",
                                      "nomdestinatario", "numregidtrib",      "calledestinatario",  "estadodestinatario",
                                      "paisdestinatario", "cpdestinatario",   "numregidtribreceptor"};
    for (const char *columna : domicilios)
        firm().execute(QStringLiteral("ALTER TABLE \"facturas comext\" DROP COLUMN %1").arg(QString::fromLatin1(columna)) +
                       cascada);
    firm().execute(QStringLiteral("INSERT INTO facturas (idempresa, fechafactura) VALUES (1, '2026-06-15 10:00:00')"));
    // 17.2345 pesos a dollar (ten decimals kept: 172345000000) and 212.50
    // dollars (four kept: 2125000).
    firm().execute(QStringLiteral("INSERT INTO \"facturas comext\" (idfactura, version, numexportador, tipocambiousd, "
                                  "totalusd, iddestinatario) SELECT MAX(idfactura), '4.0', 'EXP-9', 172345000000, "
                                  "2125000, 77 FROM facturas"));

    EXPECT_EQ(database::agregaColumnasNuevas(firm()), 15);
    EXPECT_EQ(database::agregaColumnasNuevas(firm()), 0);
    QStringList columnas;
    for (const char *columna : domicilios) columnas << QString::fromLatin1(columna);
    db::Query q(firm(), QStringLiteral("SELECT version, numexportador, tipocambiousd, totalusd, iddestinatario, %1 "
                                       "FROM \"facturas comext\" WHERE idfactura = (SELECT MAX(idfactura) FROM "
                                       "facturas)")
                            .arg(columnas.join(QStringLiteral(", "))));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("version")).asString(), QStringLiteral("4.0"));
    EXPECT_EQ(q.field(QStringLiteral("numexportador")).asString(), QStringLiteral("EXP-9"));
    EXPECT_EQ(q.field(QStringLiteral("tipocambiousd")).asInt64(), 172345000000LL);
    EXPECT_EQ(q.field(QStringLiteral("totalusd")).asInt64(), 2125000);
    EXPECT_EQ(q.field(QStringLiteral("iddestinatario")).asInteger(), 77);
    for (const QString &c : columnas) {
        SCOPED_TRACE(c.toStdString());
        EXPECT_FALSE(q.field(c).isNull());
        EXPECT_EQ(q.field(c).asString(), QString());
    }
}

// A carta porte location stored before its municipality key and its
// locality's name were kept keeps its row; the two columns added read empty.
TEST_F(ColumnasNuevas, AnOlderCartaPorteLocationKeepsItsRowAndReadsTheKeysEmpty) {
    const QString cascada = firm().engine() == db::Engine::PostgreSQL ? QStringLiteral(" CASCADE") : QString();
    for (const char *columna : {"clavemunicipio", "nombrelocalidad"})
        firm().execute(QStringLiteral("ALTER TABLE \"facturas carta porte ubicaciones\" DROP COLUMN %1")
                           .arg(QString::fromLatin1(columna)) +
                       cascada);
    firm().execute(QStringLiteral("INSERT INTO \"facturas carta porte ubicaciones\" (idfacturacartaporte, "
                                  "idfactura, tipoubicacion, numubicacion, idubicacion, municipio, localidad) "
                                  "VALUES (91, 92, 'Origen', 3, 'OR000003', 'Guadalajara', '03')"));

    EXPECT_EQ(database::agregaColumnasNuevas(firm()), 2);
    EXPECT_EQ(database::agregaColumnasNuevas(firm()), 0);
    db::Query q(firm(), QStringLiteral("SELECT idubicacion, municipio, localidad, clavemunicipio, nombrelocalidad "
                                       "FROM \"facturas carta porte ubicaciones\" WHERE idfacturacartaporte = 91"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("idubicacion")).asString(), QStringLiteral("OR000003"));
    EXPECT_EQ(q.field(QStringLiteral("municipio")).asString(), QStringLiteral("Guadalajara"));
    EXPECT_EQ(q.field(QStringLiteral("localidad")).asString(), QStringLiteral("03"));
    for (const char *c : {"clavemunicipio", "nombrelocalidad"}) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(q.field(QString::fromLatin1(c)).isNull());
        EXPECT_EQ(q.field(QString::fromLatin1(c)).asString(), QString());
    }
}

// An invoice saved before it kept whether it carries the retail complement
// keeps its row and its receiver's regime; the column added reads 0 (none),
// never NULL.
TEST_F(ColumnasNuevas, AnOlderInvoiceKeepsItsRowAndReadsNoRetailComplement) {
    const QString cascada = firm().engine() == db::Engine::PostgreSQL ? QStringLiteral(" CASCADE") : QString();
    firm().execute(QStringLiteral("ALTER TABLE facturas DROP COLUMN detallista") + cascada);
    firm().execute(QStringLiteral("INSERT INTO facturas (idempresa, fechafactura, serie, numfactura, "
                                  "cveregimenreceptor) VALUES (1, '2026-06-15 10:00:00', 'R', 4471, '601')"));

    EXPECT_EQ(database::agregaColumnasNuevas(firm()), 1);
    EXPECT_EQ(database::agregaColumnasNuevas(firm()), 0);
    db::Query q(firm(), QStringLiteral("SELECT numfactura, cveregimenreceptor, detallista FROM facturas "
                                       "WHERE serie = 'R' AND numfactura = 4471"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("cveregimenreceptor")).asString(), QStringLiteral("601"));
    EXPECT_FALSE(q.field(QStringLiteral("detallista")).isNull());
    EXPECT_EQ(q.field(QStringLiteral("detallista")).asInteger(), 0);
}

TEST_F(ColumnasNuevas, AnOlderDatabaseGetsTheCreditorInvoiceKeyOnce) {
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 0);
    // An older database: one key over every supplier-type invoice number.
    firm().execute(QStringLiteral("DROP INDEX facturas_acreedor_numero"));
    firm().execute(QStringLiteral("DROP INDEX facturas_proveedor_numero"));
    firm().execute(
        QStringLiteral("CREATE UNIQUE INDEX facturas_proveedor_numero ON facturas (idempresa, idproveedor, "
                       "serie, tipocomprobante, numfactura) WHERE tipofactura = 'Proveedor' AND numfactura "
                       "> 0"));
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 1);
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 0);
    // Two creditors' invoices with one number now stand; the same
    // creditor's number twice is still refused.
    const auto factura = [this](int acreedor) {
        firm().execute(QStringLiteral("INSERT INTO facturas (idempresa, tipofactura, tipocomprobante, serie, "
                                      "numfactura, idproveedor, idcuentacontable, fechafactura) VALUES (1, "
                                      "'Proveedor', 'ingreso', 'ZZ', 77, 0, %1, '2026-06-15 10:00:00')")
                           .arg(acreedor));
    };
    factura(990001);
    factura(990002);
    EXPECT_ANY_THROW(factura(990001));
}

TEST_F(ColumnasNuevas, AnOlderDatabaseGetsTheUuidLookupIndexesOnce) {
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 0);
    firm().execute(QStringLiteral("DROP INDEX facturas_uuid_busqueda"));
    firm().execute(QStringLiteral("DROP INDEX notas_uuid_busqueda"));
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 2);
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 0);
    db::Query q(firm(), firm().engine() == db::Engine::PostgreSQL
                            ? QStringLiteral("SELECT COUNT(*) AS n FROM pg_indexes WHERE schemaname = "
                                             "current_schema() AND indexname IN ('facturas_uuid_busqueda', "
                                             "'notas_uuid_busqueda')")
                            : QStringLiteral("SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'index' AND "
                                             "name IN ('facturas_uuid_busqueda', 'notas_uuid_busqueda')"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("n")).asInteger(), 2);
}

TEST_F(ColumnasNuevas, AnOlderDatabaseGetsTheRemissionNumberIndexOnce) {
    // An older database: remissions keyed by prefix and number only.
    firm().execute(QStringLiteral("DROP INDEX remisiones_numero"));
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 1);
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 0);
    db::Query q(firm(), firm().engine() == db::Engine::PostgreSQL
                            ? QStringLiteral("SELECT indexdef AS d FROM pg_indexes WHERE schemaname = current_schema() "
                                             "AND indexname = 'remisiones_numero'")
                            : QStringLiteral("SELECT sql AS d FROM sqlite_master WHERE name = 'remisiones_numero'"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_TRUE(q.field(QStringLiteral("d")).asString().contains(QStringLiteral("idempresa, numremision")));
}

TEST_F(ColumnasNuevas, AnOlderDatabaseGetsTheCompanyChartLookupIndexOnce) {
    // An older database: the chart's accounts by their id alone.
    firm().execute(QStringLiteral("DROP INDEX catalogo_cuentas_empresa_id"));
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 1);
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 0);
    db::Query q(firm(), firm().engine() == db::Engine::PostgreSQL
                            ? QStringLiteral("SELECT indexdef AS d FROM pg_indexes WHERE schemaname = current_schema() "
                                             "AND indexname = 'catalogo_cuentas_empresa_id'")
                            : QStringLiteral("SELECT sql AS d FROM sqlite_master WHERE name = "
                                             "'catalogo_cuentas_empresa_id'"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_TRUE(q.field(QStringLiteral("d")).asString().contains(QStringLiteral("idempresa, idcuentacontable")));
}

TEST_F(ColumnasNuevas, AnOlderDatabaseGetsTheRegisterDateIndexOnce) {
    // An older database: the register rows by their date alone.
    firm().execute(QStringLiteral("DROP INDEX facturas_registro_fecha_pago"));
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 1);
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 0);
    db::Query q(firm(), firm().engine() == db::Engine::PostgreSQL
                            ? QStringLiteral("SELECT indexdef AS d FROM pg_indexes WHERE schemaname = current_schema() "
                                             "AND indexname = 'facturas_registro_fecha_pago'")
                            : QStringLiteral("SELECT sql AS d FROM sqlite_master WHERE name = "
                                             "'facturas_registro_fecha_pago'"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_TRUE(q.field(QStringLiteral("d")).asString().contains(
        QStringLiteral("fecharegistro, idfactura, tiporegistro, estadoregistropago, formapago, cantidadpagada, "
                       "idcheque, idfichadeposito")));
}

// An older database's settlement register has no index of its rows handing
// a balance to a sundry-creditor document: it gets it once, with its
// condition, over the rows already there.
TEST_F(ColumnasNuevas, AnOlderDatabaseGetsTheSettlementCreditorRowsIndexOnce) {
    firm().execute(QStringLiteral("DROP INDEX caja_chica_registro_acreedor"));
    firm().execute(QStringLiteral("INSERT INTO \"caja chica registro\" (idcajachica, tiporegistro, formapago, "
                                  "iddocumento) VALUES (990001, 'Abono', 'Acreed Div', 77), (990001, 'Alta', '', 0)"));
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 1);
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 0);
    const QString d = definicion("caja_chica_registro_acreedor");
    EXPECT_TRUE(d.contains(QStringLiteral("(idcajachica, iddocumento)"))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("'ACREED DIV'"))) << d.toStdString();
    db::Query q(firm(), QStringLiteral("SELECT iddocumento FROM \"caja chica registro\" WHERE idcajachica = 990001 "
                                       "AND upper(formapago) = 'ACREED DIV'"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("iddocumento")).asInt64(), 77);
    q.next();
    EXPECT_TRUE(q.eof());
}

TEST_F(ColumnasNuevas, AnOlderDatabaseLosesTheLedgerIndexNoQueryReadsOnce) {
    const auto tiene = [this] {
        db::Query q(firm(), firm().engine() == db::Engine::PostgreSQL
                                ? QStringLiteral("SELECT COUNT(*) AS n FROM pg_indexes WHERE schemaname = "
                                                 "current_schema() AND indexname = "
                                                 "'caja_impuestos_contabilidad_detalle'")
                                : QStringLiteral("SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'index' AND "
                                                 "name = 'caja_impuestos_contabilidad_detalle'"));
        q.open();
        return q.field(QStringLiteral("n")).asInteger() > 0;
    };
    EXPECT_FALSE(tiene());  // a new database is built without it
    // An older database: the petty-cash receipt's lines had an index of their own.
    firm().execute(QStringLiteral(
        "CREATE INDEX caja_impuestos_contabilidad_detalle ON contabilidad (iddocumentodet, documentodet)"));
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 1);
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 0);
    EXPECT_FALSE(tiene());
}

// An older database's customer list index lacks the id, so PostgreSQL
// sorted the list instead of reading it from the index: at the entry it
// gets the index with the id, and the old one goes.
TEST_F(ColumnasNuevas, AnOlderDatabaseGetsTheCustomerListIndexWithTheIdOnce) {
    EXPECT_TRUE(definicion("clientes_lista").isEmpty());  // a new database has the new one only
    EXPECT_TRUE(definicion("clientes_lista_orden").contains(QStringLiteral("idcuentacontabledlls, idcliente)")));
    firm().execute(QStringLiteral("DROP INDEX clientes_lista_orden"));
    firm().execute(
        QStringLiteral("CREATE INDEX clientes_lista ON clientes (idempresa, nomcliente, tipocliente, numcliente, rfc, "
                       "idcuentacontable, idmoneda, idcuentaanticipo, idcuentafluctuacion, idcuentacontabledlls)"));
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 2);
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 0);
    EXPECT_TRUE(definicion("clientes_lista").isEmpty());
    EXPECT_TRUE(definicion("clientes_lista_orden").contains(QStringLiteral("idcuentacontabledlls, idcliente)")));
}

// The register's indexes whose columns a longer index leads with: a new
// database is built without them; an older one loses them at its entry,
// once, and keeps the longer ones.  One whose longer index is missing, or
// holds only some rows (a condition), stays.
TEST_F(ColumnasNuevas, AnOlderDatabaseLosesTheRegisterIndexesALongerOneLeadsWithOnce) {
    const struct {
        const char *nombre, *columnas, *cubridor;
    } casos[] = {
        {"facturas_registro_factura", "idfactura, tiporegistro", "cobranza_facturas_registro_abonos"},
        {"facturas_registro_cheque", "idcheque", "facturas_registro_cheque_fecha"},
        {"facturas_registro_fecha", "fecharegistro", "facturas_registro_fecha_pago"},
        {"facturas_registro_ficha", "idfichadeposito", "facturas_registro_ficha_fecha"},
    };
    const auto crea = [this](const char *nombre, const char *columnas) {
        firm().execute(QStringLiteral("CREATE INDEX %1 ON \"facturas registro\" (%2)")
                           .arg(QString::fromLatin1(nombre), QString::fromLatin1(columnas)));
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_TRUE(definicion(c.nombre).isEmpty()) << "a new database is built without it";
        EXPECT_FALSE(definicion(c.cubridor).isEmpty());
        crea(c.nombre, c.columnas);  // as an older database has it
    }
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 4);
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 0);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_TRUE(definicion(c.nombre).isEmpty());
        EXPECT_FALSE(definicion(c.cubridor).isEmpty());
    }
    // Without the longer one, or with a longer one of some rows only, the
    // shorter one is what serves its reads: it stays.
    firm().execute(QStringLiteral("DROP INDEX facturas_registro_cheque_fecha"));
    crea("facturas_registro_cheque", "idcheque");
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 0);
    EXPECT_FALSE(definicion("facturas_registro_cheque").isEmpty());
    firm().execute(QStringLiteral("CREATE INDEX facturas_registro_cheque_fecha ON \"facturas registro\" "
                                  "(idcheque, fecharegistro) WHERE idcheque > 0"));
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 0);
    EXPECT_FALSE(definicion("facturas_registro_cheque").isEmpty());
}

// An older database finds a deposit slip's register rows by the slip alone:
// at the entry it gets the index with their dates, and the slip's own index
// goes with it, once.
TEST_F(ColumnasNuevas, AnOlderDatabaseGetsTheSlipRegisterIndexWithTheDatesOnce) {
    EXPECT_TRUE(definicion("facturas_registro_ficha").isEmpty());  // a new database has the new one only
    EXPECT_TRUE(definicion("facturas_registro_ficha_fecha").contains(QStringLiteral("idfichadeposito, fecharegistro")));
    firm().execute(QStringLiteral("DROP INDEX facturas_registro_ficha_fecha"));
    firm().execute(QStringLiteral("CREATE INDEX facturas_registro_ficha ON \"facturas registro\" (idfichadeposito)"));
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 2);
    EXPECT_EQ(database::ajustaIndicesNuevos(firm()), 0);
    EXPECT_TRUE(definicion("facturas_registro_ficha").isEmpty());
    EXPECT_TRUE(definicion("facturas_registro_ficha_fecha").contains(QStringLiteral("idfichadeposito, fecharegistro")));
}

}  // namespace
