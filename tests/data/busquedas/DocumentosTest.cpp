// Attributes of accounts, documents, types and prices; documents by UUID,
// invoice balances and the direct update of an invoice line.
#include "tests/data/busquedas/BusquedasFixture.h"

#include "data/TfuncPrestamos.h"
#include "platform/db/Transaction.h"

using qv::Currency;
using qv::Rate;

namespace {

// Adds to the shared fixture an invoice that already exists in company 1, for the cases that need
// a complete one with lines and balance.
class Documentos : public qv::test::Busquedas {
protected:
    // Lowest invoice id of company 1, set before each test body; 0 only until SetUp() has run.
    int factura_ = 0;
    void SetUp() override {
        Busquedas::SetUp();
        // A skip raised in the base SetUp() ends only that function, so control comes back here.
        // Without this return the query below would run even though the test is being skipped.
        if (IsSkipped()) return;
        factura_ = valor(QStringLiteral("SELECT MIN(idfactura) FROM facturas WHERE idempresa = 1")).toInt();
        // A fatal failure in SetUp() keeps the test body from running, so the bodies can use
        // factura_ without checking it.
        ASSERT_GT(factura_, 0);
    }
};

TEST_F(Documentos, AccountAttributes) {
    // Takes a detail account whose major account has a name. With an empty name, a routine that
    // found nothing would pass the first comparison unnoticed.
    qv::db::Query q(business(), QStringLiteral("SELECT idcuentacontable, nomctamayor, nomctamayorfijo, "
                                               "numcuentacontable, nomcuentacontable, nomcuentafijo "
                                               "FROM vista_cuentas_contables WHERE idempresa = 1 AND esctamayor = 0 "
                                               "AND nomctamayor <> '' ORDER BY idcuentacontable LIMIT 1"));
    q.open();
    ASSERT_FALSE(q.eof());
    const int id = q.field(QStringLiteral("idcuentacontable")).asInteger();
    // The five routines are compared with the same row of the view, so the expected texts follow
    // the firm's own catalogue.
    EXPECT_EQ(f().NomCtaMayorPorID(id), q.field(QStringLiteral("nomctamayor")).asString());
    EXPECT_EQ(f().NomCtaMayorFijoPorID(id), q.field(QStringLiteral("nomctamayorfijo")).asString());
    EXPECT_EQ(f().NumCuentaPorID(id), q.field(QStringLiteral("numcuentacontable")).asString());
    EXPECT_EQ(f().NomCuentaPorID(id), q.field(QStringLiteral("nomcuentacontable")).asString());
    EXPECT_EQ(f().NomCuentaFijoPorID(id), q.field(QStringLiteral("nomcuentafijo")).asString());
    q.close();
    // Id 0 and an id far above those of the small firm both stand for an account that does not
    // exist.
    for (int missing : {0, 99999}) {
        // The joined text is empty only if each of the five routines gives an empty text for a
        // missing account.
        EXPECT_EQ(f().NomCtaMayorPorID(missing) + f().NomCtaMayorFijoPorID(missing) + f().NumCuentaPorID(missing) +
                      f().NomCuentaPorID(missing) + f().NomCuentaFijoPorID(missing),
                  QString());
        EXPECT_EQ(f().PorcentajeIEPSCuenta(missing), Rate());
        EXPECT_EQ(f().TasaIEPSCuenta(missing), Rate());
    }
    EXPECT_EQ(f().PorcentajeIEPSCuenta(id), Rate());  // no IEPS row: null
    // 26.5 % kept as its count of 10^-10: 26.5 × 10^10 = 265,000,000,000.
    exec(QStringLiteral("INSERT INTO \"cuentas contables ieps\" (idcuentacontable, porcentajeieps) VALUES (:c, "
                        "265000000000)"),
         {{"c", id}});
    EXPECT_EQ(f().PorcentajeIEPSCuenta(id), Rate::fromString(QStringLiteral("26.5")));
    // The line's factor: 26.5 ÷ 100 = 0.265, six decimals 0.265000.
    EXPECT_EQ(f().TasaIEPSCuenta(id), Rate::fromString(QStringLiteral("0.265")));
    // The text form pads with zeros up to the decimals asked for, a thing the comparison of values
    // above cannot show.
    EXPECT_EQ(f().TasaIEPSCuenta(id).toString(6), QStringLiteral("0.265000"));

    // Any product will do, as the IEPS percentage comes from the price row added for it below.
    const int producto = valor(QStringLiteral("SELECT MIN(idproducto) FROM productos")).toInt();
    // 8 kept as its count of 10^-10: 8 × 10^10 = 80,000,000,000.
    exec(QStringLiteral("INSERT INTO \"productos precios\" (idproducto, porcentajeieps) VALUES (:p, 80000000000)"),
         {{"p", producto}});
    EXPECT_EQ(f().PorcentajeIEPSProducto(producto), Rate(8));
    EXPECT_EQ(f().PorcentajeIEPSProducto(99999), Rate());
}

TEST_F(Documentos, DocumentNumbersAndNames) {
    EXPECT_EQ(f().NumFacturaPorID(factura_),
              valor(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :f"), {{"f", factura_}}).toInt());
    EXPECT_EQ(f().NumFacturaPorID(99999), 0);
    // One row serves two checks: the negative number tests the filter on numfactura, and the name,
    // stored as ÑANDÚ D'ORO, tests accents and quotes.
    const int negativa = inserta(QStringLiteral("INSERT INTO facturas (idempresa, fechafactura, numfactura, "
                                                "tipofactura, nomproveedor) VALUES (1, '2024-03-01', -4, "
                                                "'Proveedor', 'ÑANDÚ D''ORO')"),
                                 {}, QStringLiteral("facturas"), QStringLiteral("idfactura"));
    EXPECT_EQ(f().NumFacturaPorID(negativa), 0);  // positive only
    EXPECT_EQ(f().NomProveedorFactura(negativa), QStringLiteral("ÑANDÚ D'ORO"));
    EXPECT_EQ(f().NomProveedorFactura(99999), QString());
    const int pre = inserta(QStringLiteral("INSERT INTO prefacturas (idempresa, fecha, numprefactura) "
                                           "VALUES (1, '2024-03-01', 31)"),
                            {}, QStringLiteral("prefacturas"), QStringLiteral("idprefactura"));
    // The routine has to return the number 31, not the id it was asked with; an unknown id gives
    // 0.
    EXPECT_EQ(f().NumPrefacturaPorID(pre), 31);
    EXPECT_EQ(f().NumPrefacturaPorID(99999), 0);

    EXPECT_EQ(f().IDTipoFactura(QStringLiteral("Fiscal")),
              valor(QStringLiteral("SELECT idtipofac FROM \"tipos facturas\" WHERE tipofac = 'Fiscal'")).toInt());
    // The type must be written as stored: "fiscal" does not find "Fiscal".
    EXPECT_EQ(f().IDTipoFactura(QStringLiteral("fiscal")), 0);
    // The query can return several rows, and valor() keeps the first, the type with the lowest id.
    const QVariant tipoUsuario =
        valor(QStringLiteral("SELECT tipousuario FROM conta_general.vista_tipos_usuario "
                             "ORDER BY idtipousuario"));
    // The view may have no rows, and then there is no name to look up; the unknown name further
    // down is tested in either case.
    if (!tipoUsuario.isNull()) {
        EXPECT_GT(f().IDTipoUsuario(tipoUsuario.toString()), 0);
    }
    EXPECT_EQ(f().IDTipoUsuario(QStringLiteral("Nadie")), 0);
    EXPECT_EQ(
        f().ClaveChequePorTipo(QStringLiteral("Cheque")),
        valor(QStringLiteral("SELECT clavecheque FROM vista_tipos_cheque WHERE tipocheque = 'Cheque'")).toString());
    EXPECT_EQ(f().ClaveChequePorTipo(QStringLiteral("Vale")), QString());
    // This lookup ignores case and returns the name in its stored spelling, so capitals go in and
    // "Gastos directos" comes out.
    EXPECT_EQ(f().TipoOperacionPorNombre(QStringLiteral("GASTOS DIRECTOS")), QStringLiteral("Gastos directos"));
    // The whole name has to match; the beginning of "Gastos directos" is not enough.
    EXPECT_EQ(f().TipoOperacionPorNombre(QStringLiteral("Gastos")), QString());

    // A country with a suffix is chosen so that an empty result cannot pass as a right one.
    const QVariant pais = valor(QStringLiteral("SELECT nompais FROM vista_paises WHERE sufijo <> '' ORDER BY idpais"));
    if (!pais.isNull()) {
        EXPECT_EQ(
            f().SufijoPaisPorNombre(pais.toString()),
            valor(QStringLiteral("SELECT sufijo FROM vista_paises WHERE nompais = :n"), {{"n", pais}}).toString());
        EXPECT_EQ(f().NacionalidadPaisPorNombre(pais.toString()),
                  valor(QStringLiteral("SELECT nacionalidad FROM vista_paises WHERE nompais = :n"), {{"n", pais}})
                      .toString());
    }
    // An unknown country gives empty texts for both suffix and nationality.
    EXPECT_EQ(f().SufijoPaisPorNombre(QStringLiteral("Atlántida")), QString());
    EXPECT_EQ(f().NacionalidadPaisPorNombre(QStringLiteral("Atlántida")), QString());
}

TEST_F(Documentos, LedgerMovementNumbers) {
    const int cuenta = valor(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                            "WHERE idempresa = 1"))
                           .toInt();
    // Adds one ledger movement to company 1 in March 2024. Only the values that decide the lookups
    // vary: movement number, policy, document with its id, and document reference.
    auto mov = [&](int num, int idpoliza, const char *doc, int iddoc, const char *ref) {
        exec(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                            "fecha, ejercicio, mes, idpoliza, documento, iddocumento, documentoref) "
                            "VALUES (1, :n, 'Cargo', :c, '2024-03-01', 2024, 3, :p, :d, :id, :r)"),
             {{"n", num},
              {"c", cuenta},
              {"p", idpoliza},
              {"d", QString::fromLatin1(doc)},
              {"id", iddoc},
              {"r", QString::fromLatin1(ref)}});
    };
    mov(40, 0, "Caja", 5, "Cheque");  // a reference row: ignored
    // Two rows for cash document 5 without a reference: the lower number, 41, is the expected
    // answer, although the ignored row 40 is lower still.
    mov(41, 0, "Caja", 5, "");
    mov(42, 0, "Caja", 5, "");
    mov(-3, 0, "Caja", 6, "");
    // Found through idpoliza, here 77; its document id is 0, so only the policy can lead to it.
    mov(50, 77, "Poliza", 0, "");
    EXPECT_EQ(f().NumMovimientoCaja(5), 41);
    EXPECT_EQ(f().NumMovimientoCaja(6), 0);  // positive only
    // Cash document 7 has no movement at all and gives the same 0 as document 6, whose only number
    // is negative.
    EXPECT_EQ(f().NumMovimientoCaja(7), 0);
    EXPECT_EQ(f().NumMovimientoPoliza(77), 50);
    EXPECT_EQ(f().NumMovimientoPoliza(78), 0);
}

TEST_F(Documentos, RemissionsSubtotalsAndLoans) {
    // A plain table with these three columns takes the place of the relation the routine reads, so
    // each remission can be given exactly the rows it needs.
    replaceRelation(
        QStringLiteral("vista_facturas_remision"),
        QStringLiteral("CREATE TABLE vista_facturas_remision (idfacturaremision INTEGER, idremision INTEGER, "
                       "numfactura INTEGER)"));
    // Remission 9 has a first row with number 0 and a second with 15, so skipping zeros would give
    // 15 where 0 is expected. Remission 10 has a NULL, which reads as 0, and 11 has no row.
    exec(QStringLiteral("INSERT INTO vista_facturas_remision VALUES (1, 9, 0), (2, 9, 15), (3, 10, NULL)"));
    EXPECT_EQ(f().NumFacturaRemision(9), 0);  // the first row, read as stored
    EXPECT_EQ(f().NumFacturaRemision(10), 0);
    EXPECT_EQ(f().NumFacturaRemision(11), 0);

    replaceRelation(QStringLiteral("vista_liquidaciones_de_camiones_registro"),
                    QStringLiteral("CREATE TABLE vista_liquidaciones_de_camiones_registro (idliquidacionregistro "
                                   "INTEGER, idremision INTEGER, numliquidacion INTEGER, fechaliquidacion TIMESTAMP, "
                                   "tipocamion VARCHAR(30), numcamion INTEGER)"));
    // The first row fills every column; the second leaves truck type and number NULL to show what
    // the text looks like without them.
    exec(
        QStringLiteral("INSERT INTO vista_liquidaciones_de_camiones_registro VALUES "
                       "(1, 9, 12, '2024-03-05', 'Torton', 7), (2, 10, 3, '2024-01-02', NULL, NULL)"));
    // The text is the number, two blanks, the date as day/month/year, a comma, the truck type, a
    // colon and the truck number.
    EXPECT_EQ(f().TextoLiquidacionRemision(9), QStringLiteral("12  05/03/2024, Torton: 7"));
    // NULLs do not shorten the text: the type becomes empty and the number 0, which leaves ", : 0"
    // at the end.
    EXPECT_EQ(f().TextoLiquidacionRemision(10), QStringLiteral("3  02/01/2024, : 0"));
    EXPECT_EQ(f().TextoLiquidacionRemision(11), QString());

    replaceRelation(QStringLiteral("vista_facturas_detalles_porcentajes"),
                    QStringLiteral("CREATE TABLE vista_facturas_detalles_porcentajes (idfactura INTEGER, "
                                   "porcentajeiva BIGINT, subtotal BIGINT)"));
    // Percentages and subtotals are counts of ten-thousandths: 160000 is 16 % and 2500 is 0.25.
    // Invoice 5 has two lines at 16 % and one each at 0 % and 7.5 %.
    exec(
        QStringLiteral("INSERT INTO vista_facturas_detalles_porcentajes VALUES (5, 160000, 1000000), "
                       "(5, 160000, 2500), (5, 0, 70000), (5, 75000, 10000)"));
    // The lines of one percentage are added up: 1,000,000 + 2,500 = 1,002,500 ten-thousandths, or
    // 100.25. The 70000 of the 0 % line stays out.
    EXPECT_EQ(f().SubtotalFacturaPorIVA(5, Currency::fromString(QStringLiteral("16"))),
              Currency::fromString(QStringLiteral("100.25")));
    EXPECT_EQ(f().SubtotalFacturaPorIVA(5, Currency::fromString(QStringLiteral("7.5"))),
              Currency::fromString(QStringLiteral("1")));
    // No line of the invoice carries 10 %, so the sum is zero.
    EXPECT_EQ(f().SubtotalFacturaPorIVA(5, Currency::fromString(QStringLiteral("10"))), Currency());

    int mes = 0;
    // Two months of the same loan, since ++mes gives 1 and then 2: a limit of 500,000 in January
    // and 750,000 in February. The amounts are bound as raw counts because that is what the column
    // stores.
    for (const char *limite : {"500000", "750000"})
        exec(QStringLiteral("INSERT INTO \"prestamos detalles\" (idprestamo, ejercicio, mes, limitecredito) "
                            "VALUES (3, 2024, :m, :l)"),
             {{"m", ++mes}, {"l", QVariant::fromValue(Currency::fromString(QString::fromLatin1(limite)).raw())}});
    // The loan routines live in a class of their own, built on the same Tfunc object and so
    // working on the same data.
    EXPECT_EQ(TfuncPrestamos(f()).LimiteCreditoPrestamo(3), Currency::fromString(QStringLiteral("750000")));
    EXPECT_EQ(TfuncPrestamos(f()).LimiteCreditoPrestamo(4), Currency());
}

TEST_F(Documentos, PricesOfAnAccount) {
    // The account gets its own fixed name because the monthly lookup finds it by nomcuentafijo,
    // while the lookup by date uses its id.
    const int cuenta =
        inserta(QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, "
                               "numcuentacontable, nomcuentacontable, nomcuentafijo) "
                               "VALUES (1, 1, 'P-1', 'Venta de gas', 'Venta de gas')"),
                {}, QStringLiteral("\"catalogo cuentas contables\""), QStringLiteral("idcuentacontable"));
    // Prices hang from this link row and not from the account itself, so account, link and prices
    // have to be added in that order.
    const int pc =
        inserta(QStringLiteral("INSERT INTO \"productos cuentas\" (idproducto, idcuentacontable) "
                               "VALUES (0, :c)"),
                {{"c", cuenta}}, QStringLiteral("\"productos cuentas\""), QStringLiteral("idproductocuenta"));
    // Prices in ten-thousandths: 105000 is 10.5 and 112500 is 11.25, both in March, and 120000 is
    // 12 in April. The second has a time of day, which the check for 15 March relies on.
    for (const auto &[fecha, precio] : {std::pair{"2024-03-01 00:00:00", 105000}, std::pair{"2024-03-15 09:30:00", 112500},
                                        std::pair{"2024-04-02 00:00:00", 120000}})  // ten-thousandths
        exec(QStringLiteral("INSERT INTO \"productos cuentas precios\" (idproductocuenta, precio, fecha) "
                            "VALUES (:pc, :p, :f)"),
             {{"pc", pc}, {"p", precio}, {"f", QString::fromLatin1(fecha)}});
    // The price at a date is the latest one not after it: on 10 March that is still the 10.5 of 1
    // March.
    EXPECT_EQ(f().PrecioCuentaAFecha(cuenta, QDate(2024, 3, 10)), qv::Currency::fromString(QStringLiteral("10.5")));
    EXPECT_EQ(f().PrecioCuentaAFecha(cuenta, QDate(2024, 3, 15)),
              qv::Currency::fromString(QStringLiteral("11.25")));  // that day, at any hour
    EXPECT_EQ(f().PrecioCuentaAFecha(cuenta, QDate(2024, 12, 31)), qv::Currency(12));
    // Before the first price there is nothing to carry forward, and the result is zero.
    EXPECT_EQ(f().PrecioCuentaAFecha(cuenta, QDate(2024, 2, 28)), qv::Currency());
    // For a month the last price within it counts: March gives 11.25, neither its first price nor
    // the 12 of April.
    EXPECT_EQ(f().PrecioCuentaFijaMes(QStringLiteral("Venta de gas"), 2024, 3),
              qv::Currency::fromString(QStringLiteral("11.25")));
    // Unlike the lookup by date, the monthly one does not reach back: May has no price of its own
    // and gives zero, although April has one.
    EXPECT_EQ(f().PrecioCuentaFijaMes(QStringLiteral("Venta de gas"), 2024, 5), qv::Currency());
    EXPECT_EQ(f().PrecioCuentaFijaMes(QStringLiteral("VENTA DE GAS"), 2024, 3), qv::Currency());
    // The lookup by fixed name works within the current company. The account belongs to company 1,
    // so after this change the same name and month give zero.
    dbm().IDEmpresa = 2;
    EXPECT_EQ(f().PrecioCuentaFijaMes(QStringLiteral("Venta de gas"), 2024, 3), qv::Currency());
}

// A price saved through the prices window's procedure reads back to the
// ten-thousandth: 1,234.5678 is 12,345,678 ten-thousandths in the column
// and the same amount at its date and after; the day before it has none.
TEST_F(Documentos, APriceOfAnAccountSurvivesSaveAndReload) {
    // A separate account with no price yet, so that the single price saved below is the only one
    // the checks can read.
    const int cuenta =
        inserta(QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, "
                               "numcuentacontable, nomcuentacontable, nomcuentafijo) "
                               "VALUES (1, 1, 'P-2', 'Venta de diésel', 'Venta de diésel')"),
                {}, QStringLiteral("\"catalogo cuentas contables\""), QStringLiteral("idcuentacontable"));
    const int pc =
        inserta(QStringLiteral("INSERT INTO \"productos cuentas\" (idproducto, idcuentacontable) VALUES (0, :c)"),
                {{"c", cuenta}}, QStringLiteral("\"productos cuentas\""), QStringLiteral("idproductocuenta"));
    // Uses the four decimals a Currency keeps; rounding to cents anywhere on the way would lose
    // the last two digits.
    const qv::Currency precio = qv::Currency::fromString(QStringLiteral("1234.5678"));
    // The price is dated at the very start of the day, which the check for 15 June below must
    // still include. If saving fails, the routine's own message is shown and the test stops, as
    // nothing could be read back.
    ASSERT_GT(f().AltaProdCtasPrecios(pc, precio, QDateTime(QDate(2026, 6, 15), QTime(0, 0)), QStringLiteral("p")), 0)
        << f().MensajeError.toStdString();
    // Reads the column directly, so that two errors cancelling out between save and lookup would
    // still be seen.
    EXPECT_EQ(valor(QStringLiteral("SELECT precio FROM \"productos cuentas precios\" WHERE idproductocuenta = :p"),
                    {{"p", pc}})
                  .toLongLong(),
              12345678);
    EXPECT_EQ(f().PrecioCuentaAFecha(cuenta, QDate(2026, 6, 15)), precio);
    EXPECT_EQ(f().PrecioCuentaAFecha(cuenta, QDate(2026, 7, 1)).raw(), 12345678);
    // One day earlier the price does not apply yet, and with no older one the result is zero.
    EXPECT_EQ(f().PrecioCuentaAFecha(cuenta, QDate(2026, 6, 14)), qv::Currency());
}

TEST_F(Documentos, DocumentsByUuid) {
    const QString uuid = QStringLiteral("6F2A1C3E-8B4D-4E5F-9A0B-1C2D3E4F5A6B");
    // Fixes both the UUID and the type of the invoice, because the lookup asks for the two
    // together.
    exec(QStringLiteral("UPDATE facturas SET uuid = :u, tipofactura = 'Cliente' WHERE idfactura = :f"),
         {{"u", uuid}, {"f", factura_}});
    // Stored in lower case with a leading blank and under company 2, while the test works as
    // company 1: the lookup has to normalise the stored text and must not filter by company.
    const int nota = inserta(QStringLiteral("INSERT INTO notas (idempresa, fecha, tipofactura, uuid) "
                                            "VALUES (2, '2024-03-01', 'Proveedor', :u)"),
                             {{"u", u' ' + uuid.toLower()}}, QStringLiteral("notas"), QStringLiteral("idnota"));
    exec(QStringLiteral("INSERT INTO \"caja chica detalles\" (idcajachica, uuid) VALUES (44, :u)"), {{"u", uuid}});
    exec(QStringLiteral("INSERT INTO \"gastos detalles\" (idgasto, uuid) VALUES (45, :u)"), {{"u", uuid}});
    // The same UUID as somebody might type it, in lower case and with blanks on both sides.
    // Finding the rows with it shows that the searched text is normalised too.
    const QString escrito = QStringLiteral("  ") + uuid.toLower() + QStringLiteral(" ");
    EXPECT_EQ(f().IDFacturaPorUUID(QStringLiteral("Cliente"), escrito), factura_);
    // The UUID exists but on a client invoice, so asking for a supplier's gives 0.
    EXPECT_EQ(f().IDFacturaPorUUID(QStringLiteral("Proveedor"), uuid), 0);
    EXPECT_EQ(f().IDNotaPorUUID(QStringLiteral("Proveedor"), uuid), nota);  // whichever company registered it
    EXPECT_EQ(f().IDNotaPorUUID(QStringLiteral("Cliente"), uuid), 0);
    EXPECT_EQ(f().IDCajaChicaPorUUID(escrito), 44);
    EXPECT_EQ(f().IDGastoPorUUID(escrito), 45);
    const QString otro = QStringLiteral("00000000-0000-0000-0000-000000000000");
    // Ids are positive, so the sum is 0 only if none of the four lookups finds a row.
    EXPECT_EQ(f().IDFacturaPorUUID(QStringLiteral("Cliente"), otro) +
                  f().IDNotaPorUUID(QStringLiteral("Cliente"), otro) + f().IDCajaChicaPorUUID(otro) +
                  f().IDGastoPorUUID(otro),
              0);
    EXPECT_EQ(f().IDGastoPorUUID(QString()), 0);  // empty UUIDs of other rows are not a match
}

// A UUID stored in lower case or with blanks is found, and the lookup reads
// its index instead of the whole table (each engine's plan of the lookup's
// statement; on PostgreSQL with the table scan priced out, as a demo firm is
// too small for the planner to prefer any index).
TEST_F(Documentos, UuidLookupsFindStoredLowerCaseThroughTheirIndex) {
    const QString uuid = QStringLiteral("0B1C2D3E-4F5A-4B6C-8D7E-9F0A1B2C3D4E");
    // The invoice is stored with blanks on both sides and the note without any, both in lower
    // case; the searches below use the plain upper-case form.
    exec(QStringLiteral("UPDATE facturas SET uuid = :u, tipofactura = 'Proveedor' WHERE idfactura = :f"),
         {{"u", QStringLiteral(" ") + uuid.toLower() + QStringLiteral("  ")}, {"f", factura_}});
    const int nota = inserta(QStringLiteral("INSERT INTO notas (idempresa, fecha, tipofactura, uuid) "
                                            "VALUES (1, '2024-03-01', 'Proveedor', :u)"),
                             {{"u", uuid.toLower()}}, QStringLiteral("notas"), QStringLiteral("idnota"));
    struct Caso {
        // indice is the index name that must appear in the engine's plan for the lookup on tabla.
        const char *tabla, *columna, *indice;
        int esperado;
    };
    const Caso casos[] = {{"facturas", "idfactura", "facturas_uuid_busqueda", factura_},
                          {"notas", "idnota", "notas_uuid_busqueda", nota}};
    const bool pg = business().engine() == qv::db::Engine::PostgreSQL;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabla);
        const QString tabla = QString::fromLatin1(c.tabla);
        // Runs the real lookup first, to show that the row is found; the plan is examined
        // separately below.
        const int hallado = tabla == QLatin1String("facturas") ? f().IDFacturaPorUUID(QStringLiteral("Proveedor"), uuid)
                                                               : f().IDNotaPorUUID(QStringLiteral("Proveedor"), uuid);
        EXPECT_EQ(hallado, c.esperado);
        // SET LOCAL lasts only until its transaction ends, so each pass opens one and the setting
        // does not reach the later tests or lookups on this connection.
        qv::db::Transaction tr(business());
        // This text, not the lookup itself, is what gets explained, so it has to stay in step with
        // the lookup's statement. An index on an expression serves only queries with the same
        // expression, here upper(trim(uuid)). The placeholders are $1 and $2 on PostgreSQL, where
        // EXECUTE fills them from its USING list, and named ones elsewhere.
        const QString consulta =
            QStringLiteral(
                "SELECT %1 FROM %2 WHERE upper(trim(uuid)) = %3 AND tipofactura "
                "= %4 ORDER BY %1 LIMIT 1")
                .arg(QString::fromLatin1(c.columna), tabla, pg ? QStringLiteral("$1") : QStringLiteral(":uuid"),
                     pg ? QStringLiteral("$2") : QStringLiteral(":tipo"));
        // PostgreSQL prepares no EXPLAIN: a function of the session runs it
        // with the values bound.
        if (pg) {
            business().execute(QStringLiteral("SET LOCAL enable_seqscan = off"));
            // A pg_temp function lives as long as the session, so the second table finds it
            // already there; OR REPLACE keeps that from being an error. Each line of the plan
            // comes back as a row.
            business().execute(QStringLiteral(
                "CREATE OR REPLACE FUNCTION pg_temp.plan_uuid(consulta text, a text, b text) RETURNS SETOF text "
                "LANGUAGE plpgsql AS $f$ DECLARE r text; BEGIN FOR r IN EXECUTE 'EXPLAIN ' || consulta USING a, "
                "b LOOP RETURN NEXT r; END LOOP; END $f$"));
        }
        qv::db::Query q(business(), pg ? QStringLiteral("SELECT * FROM pg_temp.plan_uuid(:c, :uuid, :tipo)")
                                       : QStringLiteral("EXPLAIN QUERY PLAN ") + consulta);
        // On PostgreSQL the statement travels as a value for the function to run; on the other
        // engine it is already part of the query's text and there is no :c to bind.
        if (pg) q.bind(QStringLiteral("c"), consulta);
        q.bind(QStringLiteral("uuid"), uuid).bind(QStringLiteral("tipo"), QStringLiteral("Proveedor"));
        QString plan;
        // The engines give their plans in different columns, so every field of every row is joined
        // into one text and searched for the index name.
        for (q.open(); !q.eof(); q.next())
            for (const QString &campo : q.fieldNames()) plan += q.field(campo).asString() + u'\n';
        EXPECT_TRUE(plan.contains(QString::fromLatin1(c.indice))) << plan.toStdString();
    }
}

TEST_F(Documentos, InvoiceBalanceAndLineDescription) {
    // The expected balance is read from the view as a raw count, so the check follows whatever the
    // firm's invoice holds.
    const QVariant saldo = valor(QStringLiteral("SELECT saldoapagar FROM vista_facturas_datos_principales "
                                                "WHERE idfactura = :f"),
                                 {{"f", factura_}});
    const Currency esperado = Currency::fromRaw(saldo.toLongLong());
    // A negative balance is reported as zero: a stored -5.00 would be expected as 0, and 5.00 as
    // 5.00.
    EXPECT_EQ(f().SaldoAPagarFactura(factura_), esperado > Currency() ? esperado : Currency());
    EXPECT_EQ(f().SaldoAPagarFactura(99999), Currency());

    const int linea =
        valor(QStringLiteral("SELECT MIN(idfacturadetalle) FROM \"facturas detalles\" WHERE idfactura = :f"),
              {{"f", factura_}})
            .toInt();
    ASSERT_GT(linea, 0);
    // Returns the number of lines changed. The text mixes double quotes, an apostrophe and an
    // accent, which must be stored unaltered.
    EXPECT_EQ(f().ActualizaDescripcionFacturaDetalle(linea, QStringLiteral("Servicio de \"mantenimiento\" d'ábaco")),
              1);
    // Reads the description again at each call, so every check sees what the table holds at that
    // moment.
    auto descripcion = [&] {
        return valor(QStringLiteral("SELECT descripcion FROM \"facturas detalles\" WHERE idfacturadetalle = :l"),
                     {{"l", linea}})
            .toString();
    };
    EXPECT_EQ(descripcion(), QStringLiteral("Servicio de \"mantenimiento\" d'ábaco"));
    EXPECT_EQ(f().ActualizaDescripcionFacturaDetalle(linea, QString()), 1);  // the empty text, not NULL
    EXPECT_EQ(descripcion(), QString());
    // The line still belongs to an invoice of company 1. With company 2 current the update must
    // change no line, and the description stays empty from the step before.
    dbm().IDEmpresa = 2;
    EXPECT_EQ(f().ActualizaDescripcionFacturaDetalle(linea, QStringLiteral("ajena")), 0);
    EXPECT_EQ(descripcion(), QString());  // another company's invoice is left alone
}

TEST_F(Documentos, FreeUserNames) {
    // The user with the lowest id, taken from the database so that the test depends on no
    // particular name.
    const QString usuario = valor(QStringLiteral("SELECT nomusuario FROM conta_general.vista_usuarios "
                                                 "ORDER BY idusuario"))
                                .toString();
    // An empty name would make the three checks that follow meaningless, so the test stops here.
    ASSERT_FALSE(usuario.isEmpty());
    EXPECT_FALSE(f().NomUsuarioDisponible(usuario));
    // A name is taken whatever its case, so nobody can register one that differs from an existing
    // name only in capitals.
    EXPECT_FALSE(f().NomUsuarioDisponible(usuario.toUpper()));
    EXPECT_FALSE(f().NomUsuarioDisponible(usuario.toLower()));
    // The apostrophe must reach the query as part of the name; if it ended the SQL text early, the
    // lookup would fail instead of reporting the name as free.
    EXPECT_TRUE(f().NomUsuarioDisponible(QStringLiteral("o'neill.nuevo")));
}

}  // namespace
