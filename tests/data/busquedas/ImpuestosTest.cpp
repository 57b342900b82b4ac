// Tax payments, the IVA applied, journal entries and their types, and the
// DIOT operation type of a supplier RFC.
#include "tests/data/busquedas/BusquedasFixture.h"

#include "data/TfuncPrestamos.h"

#include "platform/db/ProcedureRegistry.h"

using qv::Currency;

namespace {

// Runs the tax, journal entry and DIOT lookups reached through f() against rows that each test
// writes itself. SetUp swaps the tax payments view for a plain table, and some tests swap further
// views, so a test can insert exactly the rows a lookup will read. Expected ids come from the
// insert helpers or from direct queries, and are then compared with the lookup's answer. The
// current company and branch live in dbm(), which the lookups consult, so a test changes the scope
// by assigning IDEmpresa or IDSucursal between calls. Amounts are stored as raw Currency integers,
// 10000 to the peso.
class Impuestos : public qv::test::Busquedas {
protected:
    void SetUp() override {
        Busquedas::SetUp();
        // A skip raised in the base SetUp only ends that function, so control still comes back
        // here. Without this return, the table would be created even though the base fixture had
        // given up on its setup.
        if (IsSkipped()) return;
        // The column order matters: pago inserts by position, without naming columns, so a column
        // added or moved here must be moved there too.
        replaceRelation(QStringLiteral("vista_impuestos_datos_principales"),
                        QStringLiteral("CREATE TABLE vista_impuestos_datos_principales (idimpuesto INTEGER, "
                                       "idempresa INTEGER, idsucursal INTEGER, ejercicio INTEGER, mes INTEGER, "
                                       "tipoimpuesto VARCHAR(50), tipodeclaracion VARCHAR(30), fechaop TIMESTAMP, "
                                       "numoperacion VARCHAR(30), fechapago TIMESTAMP, lineacaptura VARCHAR(50), "
                                       "totalimpuesto BIGINT, totalcontribuciones BIGINT, cantidadpagada BIGINT)"));
    }
    // Inserts one payment for branch 1 in 2024. The three amounts are peso texts in the order
    // total, contributions, paid, and are converted to raw integers: "100" is stored as 1000000.
    // The operation number and capture line are built from the id, so payment 12 carries OP-12 and
    // LC-12 and a test can tell which row was read. The payment date is always NULL, and the
    // operation date is NULL unless one is passed.
    void pago(int id, int empresa, int mes, const char *tipo, const char *total, const char *contribuciones,
              const char *pagada, const QVariant &fechaOp = QVariant()) {
        exec(QStringLiteral("INSERT INTO vista_impuestos_datos_principales VALUES (:id, :e, 1, 2024, :m, :t, "
                            "'Normal', :fo, :num, NULL, :lc, :ti, :tc, :cp)"),
             {{"id", id},
              {"e", empresa},
              {"m", mes},
              {"t", QString::fromUtf8(tipo)},
              {"fo", fechaOp},
              {"num", QStringLiteral("OP-%1").arg(id)},
              {"lc", QStringLiteral("LC-%1").arg(id)},
              {"ti", qlonglong(Currency::fromString(QString::fromLatin1(total)).raw())},
              {"tc", qlonglong(Currency::fromString(QString::fromLatin1(contribuciones)).raw())},
              {"cp", qlonglong(Currency::fromString(QString::fromLatin1(pagada)).raw())}});
    }
    // An account of the company under a fixed name.
    int cuentaFija(const QString &fijo) {
        // The same text goes into both the visible name and the fixed name, while the account
        // number comes from the counter: T-1, T-2 and so on. The id of the new account is
        // returned, ready to be used in detail rows.
        return inserta(
            QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, "
                           "numcuentacontable, nomcuentacontable, nomcuentafijo) VALUES (1, 1, :num, :n, :n)"),
            {{"n", fijo}, {"num", QStringLiteral("T-%1").arg(++cuentas_)}},
            QStringLiteral("\"catalogo cuentas contables\""), QStringLiteral("idcuentacontable"));
    }
    // Number of accounts made so far. GoogleTest builds a new fixture object for each test, so the
    // numbering restarts at T-1 every time.
    int cuentas_ = 0;
};

// Of the two ISR payments of company 1 in March, the one with id 12 must win over id 10. Id 15 is
// higher but belongs to company 2, and id 11 is another tax, so dropping either filter or the
// ordering changes the answer.
TEST_F(Impuestos, LastPaymentOfATaxInAMonth) {
    pago(10, 1, 3, "ISR", "100", "100", "100", QDate(2024, 4, 17));
    pago(12, 1, 3, "ISR", "100", "100", "100", QDate(2024, 4, 18));
    pago(15, 2, 3, "ISR", "100", "100", "100");  // another company
    pago(11, 1, 3, "IVA", "100", "100", "100");
    int id = -1;
    QString decl, num, linea;
    QDate fop, fpago;
    EXPECT_EQ(f().BuscaUltimoPagoImpuesto(2024, 3, QStringLiteral("ISR"), id, decl, fop, num, fpago, linea), 1);
    EXPECT_EQ(id, 12);
    // The payment date is NULL in the table and comes back as 1900-01-01, the value the lookup
    // uses for "no date".
    EXPECT_EQ(std::tuple(decl, num, linea, fop, fpago),
              std::tuple(QStringLiteral("Normal"), QStringLiteral("OP-12"), QStringLiteral("LC-12"), QDate(2024, 4, 18),
                         QDate(1900, 1, 1)));
    // A month without payments also returns 1, so the return value does not tell a hit from a
    // miss; the caller has to look at id. The outputs are overwritten with 0, empty texts and
    // 1900-01-01, and nothing of payment 12 remains in them.
    EXPECT_EQ(f().BuscaUltimoPagoImpuesto(2024, 4, QStringLiteral("ISR"), id, decl, fop, num, fpago, linea), 1);
    EXPECT_EQ(std::tuple(id, decl, num, linea, fop), std::tuple(0, QString(), QString(), QString(), QDate(1900, 1, 1)));
}

// Each payment contributes total × contributions / paid, and the month is the sum of these. Row 1
// gives 1000 × 500 / 1000 = 500.00 and row 2 gives 100 × 100 / 300 = 33.33, together 533.33. A
// paid amount of 0 would be a division by zero, so such a row has to count as 0 without spoiling
// the rest of the sum.
TEST_F(Impuestos, MonthlyChargeOfATax) {
    pago(1, 1, 3, "IVA", "1000", "500", "1000");   // half: 500.00
    pago(2, 1, 3, "IVA", "100", "100", "300");     // a third: 33.3333...
    pago(3, 1, 3, "IVA", "999", "999", "0");       // nothing paid: adds 0
    pago(4, 2, 3, "IVA", "5000", "5000", "5000");  // another company
    pago(5, 1, 5, "IVA", "100", "100", "0");
    EXPECT_EQ(f().CargoImpuestoMes(2024, 3, QStringLiteral("IVA")), Currency::fromString(QStringLiteral("533.33")));
    EXPECT_EQ(f().CargoImpuestoMes(2024, 5, QStringLiteral("IVA")), Currency());  // all unpaid
    EXPECT_EQ(f().CargoImpuestoMes(2024, 4, QStringLiteral("IVA")), Currency());  // no payment
}

// Replaces the stored procedure with a lambda that writes known rows, so only the wrapper is under
// test: it must run the procedure first and then read its result for the month asked.
TEST_F(Impuestos, IvaAppliedAfterTheCalculation) {
    replaceRelation(QStringLiteral("vista_reportes_iva_detalles"),
                    QStringLiteral("CREATE TABLE vista_reportes_iva_detalles (idcalculoiva INTEGER, idempresa INTEGER, "
                                   "idsucursal INTEGER, ejercicio INTEGER, mes INTEGER, esedocta INTEGER, "
                                   "cantidadaplicada BIGINT, idcalculoivadetalle INTEGER)"));
    // Declared before the registry because the registered lambda keeps a reference to it; the
    // counter is then destroyed after the registry.
    int llamadas = 0;
    qv::db::ScopedProcedureRegistry procs;
    procs.add(QStringLiteral("stpGenerarCalculoAplicacionIVA"),
              {{QStringLiteral("pIDEmpresa"), qv::db::ParamKind::Int64},
               {QStringLiteral("pIDSucursal"), qv::db::ParamKind::Int64},
               {QStringLiteral("pEjercicio"), qv::db::ParamKind::Int64},
               {QStringLiteral("pEsEdoCta"), qv::db::ParamKind::Boolean},
               {QStringLiteral("pDecimales"), qv::db::ParamKind::Int64},
               {QStringLiteral("pUsuario"), qv::db::ParamKind::Text}},
              [&llamadas](qv::db::ProcContext &c) {
                  ++llamadas;
                  // Both rows are for month 3, whatever month the caller wants, since the
                  // procedure receives a year but no month. The row with idcalculoiva 2 is
                  // inserted first on purpose: a reader that took rows in insertion order would
                  // return 1234.50, while ordering by id gives row 1 with 5000 raw, which is 0.50
                  // and rounds to 1.
                  qv::db::Query q(
                      c.conn,
                      QStringLiteral("INSERT INTO vista_reportes_iva_detalles VALUES "
                                     "(2, :e, :s, :ej, 3, :edo, 12345000, 1), (1, :e, :s, :ej, 3, :edo, 5000, 2)"));
                  q.bind(QStringLiteral("e"), c.integer(QStringLiteral("pIDEmpresa")));
                  q.bind(QStringLiteral("s"), c.integer(QStringLiteral("pIDSucursal")));
                  q.bind(QStringLiteral("ej"), c.integer(QStringLiteral("pEjercicio")));
                  q.bind(QStringLiteral("edo"), c.boolean(QStringLiteral("pEsEdoCta")) ? 1 : 0);
                  q.exec();
                  return 1;
              });
    // The first row in (year, month, id) order, rounded to whole pesos.
    EXPECT_EQ(f().GenerarCalculoAplicacionIVA(2024, 3, true, QStringLiteral("IVA")),
              Currency::fromString(QStringLiteral("1")));
    // April has no rows, so the answer is zero, yet the procedure still runs: the count of 2 below
    // shows that it is called on each request.
    EXPECT_EQ(f().GenerarCalculoAplicacionIVA(2024, 4, false, QStringLiteral("IVA")), Currency());
    EXPECT_EQ(llamadas, 2);
}

// The application of credit balances, worked out by hand: January leaves
// 500.00 in favour and February 300.00; March's charge of 600.00 takes
// January's 500.00 and 100.00 of February's; April's 400.00 takes the 200.00
// February has left and nothing more.  Running it again gives the same rows.
TEST_F(Impuestos, CreditBalancesAppliedOldestFirst) {
    // The type id is looked up by name, so the test does not depend on the order in which the tax
    // types were loaded.
    const qint64 iva =
        valor(QStringLiteral("SELECT idtipoimpuesto FROM \"tipos impuesto\" WHERE tipoimpuesto = 'IVA'")).toLongLong();
    // Inserts a declaration for one month of 2024. Two declarations of the same month are told
    // apart by numero, and the higher number is the one in force.
    const auto declara = [&](int mes, const char *cargo, const char *favor, int numero = 0) {
        exec(QStringLiteral(
                 "INSERT INTO impuestos (idempresa, idsucursal, idtipoimpuesto, ejercicio, mes, tipodeclaracion, "
                 "numdeclaracion, ivaacargo, ivaafavor) VALUES (1, 1, :t, 2024, :m, 'Normal', :n, :c, :f)"),
             {{"t", iva},
              {"m", mes},
              {"n", numero},
              {"c", qlonglong(Currency::fromString(QString::fromLatin1(cargo)).raw())},
              {"f", qlonglong(Currency::fromString(QString::fromLatin1(favor)).raw())}});
    };
    declara(1, "0", "500");
    declara(2, "0", "999");
    declara(2, "0", "300", 1);  // the complementary declaration replaces the first
    declara(3, "600", "0");
    declara(4, "400", "0");
    // Packs each application into one text: month charged, month the credit came from, amount
    // applied, credit available before, credit left after. For example, 3:2:100:300:200 means that
    // March took 100 of February's 300 and left 200. Dividing by 10000 turns raw amounts into
    // pesos and drops cents, which is harmless here because the amounts are whole pesos.
    const QString aplicaciones = QStringLiteral(
        "SELECT mes || ':' || mesref || ':' || (cantidadaplicada / 10000) || ':' || (remanhistorico / 10000) || ':' || "
        "(saldoremanporaplicar / 10000) AS fila FROM vista_reportes_iva_detalles WHERE idempresa = 1 AND ejercicio = "
        "2024 "
        "AND esedocta = 1 AND idcalculoivadetalle > 0 ORDER BY mes, idcalculoivadetalle");
    // Collects the fila column in the order of the query, so the comparison checks the sequence of
    // the applications as well as their contents.
    const auto filas = [&](const QString &sql) {
        QStringList out;
        qv::db::Query q(business(), sql);
        for (q.open(); !q.eof(); q.next()) out << q.field(QStringLiteral("fila")).asString();
        return out;
    };
    const auto cuenta = [&](const QString &sql) { return valor(sql).toLongLong(); };
    const QStringList esperadas = {QStringLiteral("3:1:500:500:0"), QStringLiteral("3:2:100:300:200"),
                                   QStringLiteral("4:2:200:200:0")};
    // The second pass checks that a rerun replaces the earlier rows: if they were added again, the
    // list would have six entries. April's row is already expected although only March was
    // requested, because the calculation covers the year and the month only selects the amount
    // returned.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_EQ(f().GenerarCalculoAplicacionIVA(2024, 3, true, QStringLiteral("IVA")), Currency(500));
        EXPECT_EQ(filas(aplicaciones), esperadas);
    }
    EXPECT_EQ(f().GenerarCalculoAplicacionIVA(2024, 4, true, QStringLiteral("IVA")), Currency(200));
    // A month with only a credit balance applies nothing; a month without a
    // declaration has no row; the other basis is kept apart.
    EXPECT_EQ(f().GenerarCalculoAplicacionIVA(2024, 1, true, QStringLiteral("IVA")), Currency());
    EXPECT_EQ(f().GenerarCalculoAplicacionIVA(2024, 5, true, QStringLiteral("IVA")), Currency());
    // One header row for each month with a declaration, January to April, even after several runs.
    // The request for May has added none.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM \"calculo iva\" WHERE esedocta = 1")), 4);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM \"calculo iva\" WHERE esedocta = 0")), 0);
    // Calculating the other basis adds its own three applications and keeps the existing three,
    // hence 6 detail rows in total.
    EXPECT_EQ(f().GenerarCalculoAplicacionIVA(2024, 3, false, QStringLiteral("IVA")), Currency(500));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM \"calculo iva detalles\"")), 6);
}

TEST_F(Impuestos, JournalEntriesAndTheirTypes) {
    // The type lookup ignores case but compares the whole text. The name lookup further down also
    // ignores case, Ó included, while the movement type lookup is case-sensitive.
    const int prov = f().IDTipoPolizaPorTipo(QStringLiteral("Prov"));
    ASSERT_GT(prov, 0);
    EXPECT_EQ(f().IDTipoPolizaPorTipo(QStringLiteral("PROV")), prov);
    EXPECT_EQ(f().IDTipoPolizaPorTipo(QStringLiteral("Pro")), 0);  // a whole value, not a prefix
    EXPECT_GT(f().IDTipoPolizaPorTipo(QStringLiteral("dev. s/ventas")), 0);
    const int nomina = f().IDTipoPolizaPorNombre(QStringLiteral("NÓMINA"));
    EXPECT_GT(nomina, 0);
    EXPECT_EQ(f().NomTipoPolizaPorID(nomina), QStringLiteral("Nómina"));
    EXPECT_EQ(f().IDTipoPolizaPorNombre(QStringLiteral("Nomina")), 0);  // accents count
    EXPECT_EQ(f().NomTipoPolizaPorID(99999), QString());
    EXPECT_GT(f().IDTipoMovimientoPorFijo(QStringLiteral("DEP.")), 0);
    EXPECT_EQ(f().IDTipoMovimientoPorFijo(QStringLiteral("dep.")), 0);

    // Inserts an entry of type prov for 2024 and returns its id. The date is fixed, so the month
    // searched for comes from the mes column alone. A prestamo of 0 stands for an entry without a
    // loan.
    auto poliza = [&](int empresa, int num, int mes, int prestamo) {
        return inserta(
            QStringLiteral("INSERT INTO polizas (idempresa, idsucursal, numpoliza, ejercicio, mes, "
                           "idtipopoliza, fecha, idprestamo) VALUES (:e, 1, :n, 2024, :m, :t, '2024-03-01', :p)"),
            {{"e", empresa}, {"n", num}, {"m", mes}, {"t", prov}, {"p", prestamo}}, QStringLiteral("polizas"),
            QStringLiteral("idpoliza"));
    };
    // Inserted first, with the same number, month and type as p1 but in company 2, so a lookup
    // that forgot the company would find this one.
    poliza(2, 1, 3, 0);
    const int p1 = poliza(1, 1, 3, 0);
    const int p2 = poliza(1, 2, 3, 8);
    EXPECT_EQ(f().IDPoliza(2024, 3, prov, 2), p2);
    // Number 0 means that no particular number is asked for, and here it gives p1, the first of
    // the company's two entries. A number that is given must match: 3 finds nothing.
    EXPECT_EQ(f().IDPoliza(2024, 3, prov, 0), p1);
    EXPECT_EQ(f().IDPoliza(2024, 3, prov, 3), 0);
    EXPECT_EQ(f().IDPoliza(2024, 4, prov, 0), 0);
    // With a loan the same 0 skips the number test, and loan 8 leads to p2. Asking for number 1
    // with loan 8 gives 0, because entry 1 has no loan: both conditions have to hold on the same
    // row.
    EXPECT_EQ(TfuncPrestamos(f()).IDPolizaPrestamo(2024, 3, prov, 0, 8), p2);
    EXPECT_EQ(TfuncPrestamos(f()).IDPolizaPrestamo(2024, 3, prov, 1, 8), 0);
    dbm().IDEmpresa = 3;
    EXPECT_EQ(f().IDPoliza(2024, 3, prov, 1), 0);
}

TEST_F(Impuestos, TaxTypes) {
    // Takes a name that is really in the view, so the test works with whatever tax types the
    // database holds. The assertion below stops the test early if there are none.
    const QVariant tipo =
        valor(QStringLiteral("SELECT tipoimpuesto FROM vista_tipos_impuesto ORDER BY idtipoimpuesto"));
    ASSERT_FALSE(tipo.isNull());
    EXPECT_GT(f().IDTipoImpuestoPorNombre(tipo.toString()), 0);
    EXPECT_EQ(f().IDTipoImpuestoPorNombre(QStringLiteral("No existe")), 0);
}

// The operation type is worked out from the set of expense accounts found in the supplier's
// invoices, petty cash and expenses. Rent alone gives "06"; one honorarios account together with
// medical expenses gives "03"; mixed classes, two honorarios accounts, three accounts, other
// accounts or no purchases all fall back to "85".
TEST_F(Impuestos, DiotOperationType) {
    replaceRelation(QStringLiteral("vista_facturas_detalles"),
                    QStringLiteral("CREATE TABLE vista_facturas_detalles (idfacturadetalle INTEGER, idfactura INTEGER, "
                                   "idempresa INTEGER, idsucursal INTEGER, tipofactura VARCHAR(20), idmoneda INTEGER, "
                                   "fechafactura TIMESTAMP, idproveedor INTEGER, idcuentacontable INTEGER, "
                                   "totalpagar BIGINT)"));
    // Petty cash and expenses share one column list, which lets the fila helper below insert into
    // either table with the same statement.
    const char *detalle =
        "(idcajachicadetalle INTEGER, idempresa INTEGER, idsucursal INTEGER, ejercicio INTEGER, "
        "mes INTEGER, idrfc INTEGER, idcuentacontable INTEGER, total BIGINT)";
    replaceRelation(QStringLiteral("vista_caja_chica_detalles"),
                    QStringLiteral("CREATE TABLE vista_caja_chica_detalles ") + QString::fromLatin1(detalle));
    replaceRelation(QStringLiteral("vista_gastos_detalles"),
                    QStringLiteral("CREATE TABLE vista_gastos_detalles ") + QString::fromLatin1(detalle));
    const int pf = cuentaFija(QStringLiteral("Honorarios externos personas físicas"));
    const int pm = cuentaFija(QStringLiteral("Honorarios externos personas morales"));
    const int medicos = cuentaFija(QStringLiteral("Gastos médicos"));
    const int renta = cuentaFija(QStringLiteral("Arrendamiento de local"));
    const int papeleria = cuentaFija(QStringLiteral("Papelería"));
    // The RFC record and the supplier below must carry the same RFC text. Invoices point to the
    // supplier id and the other two tables to the RFC id, so this text is what joins the three
    // sources.
    const int idrfc = rfc(QStringLiteral("DIO800101AB1"), QStringLiteral("PROVEEDOR DIOT"));
    const int proveedor = inserta(
        QStringLiteral("INSERT INTO proveedores (idempresa, numproveedor, idmoneda, nomproveedor, rfc, tipoproveedor) "
                       "VALUES (1, 90, :m, 'PROVEEDOR DIOT', 'DIO800101AB1', 'Proveedor de servicios')"),
        {{"m", pesos()}}, QStringLiteral("proveedores"), QStringLiteral("idproveedor"));

    // Empties the three sources. Rows accumulate between checks otherwise, and an account left
    // from the previous case would change the combination being tested.
    auto limpia = [&] {
        for (const char *t : {"vista_facturas_detalles", "vista_caja_chica_detalles", "vista_gastos_detalles"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    };
    // A currency of 0 means pesos. The invoice is placed in March by its date, whereas the rows
    // made by fila carry year and month in separate columns.
    auto factura = [&](int cuenta, int moneda = 0) {
        exec(QStringLiteral("INSERT INTO vista_facturas_detalles VALUES (1, 1, 1, 1, 'Proveedor', :m, '2024-03-10', "
                            ":p, :c, 10000)"),
             {{"m", moneda ? moneda : pesos()}, {"p", proveedor}, {"c", cuenta}});
    };
    auto fila = [&](const char *tabla, int cuenta) {
        exec(QStringLiteral("INSERT INTO %1 VALUES (1, 1, 1, 2024, 3, :r, :c, 10000)").arg(QString::fromLatin1(tabla)),
             {{"r", idrfc}, {"c", cuenta}});
    };
    // Captures nothing of the rows: every call queries the tables as they are at that moment, for
    // March 2024 only.
    auto tipo = [&] { return f().TipoOperacionDIOT(0, 2024, 2024, 3, 3, idrfc); };

    EXPECT_EQ(tipo(), QStringLiteral("85"));  // no purchases
    factura(renta);
    EXPECT_EQ(tipo(), QStringLiteral("06"));
    limpia();
    factura(pm);
    fila("vista_caja_chica_detalles", medicos);
    EXPECT_EQ(tipo(), QStringLiteral("03"));
    limpia();
    factura(pf);
    factura(pm);
    EXPECT_EQ(tipo(), QStringLiteral("85"));  // two honorarios accounts
    limpia();
    factura(pf);
    factura(medicos);
    EXPECT_EQ(tipo(), QStringLiteral("03"));
    limpia();
    factura(renta);
    fila("vista_gastos_detalles", medicos);
    EXPECT_EQ(tipo(), QStringLiteral("85"));  // "06" against "03"
    limpia();
    fila("vista_gastos_detalles", pf);
    fila("vista_gastos_detalles", medicos);
    fila("vista_gastos_detalles", renta);
    EXPECT_EQ(tipo(), QStringLiteral("85"));  // three accounts
    limpia();
    factura(papeleria);
    EXPECT_EQ(tipo(), QStringLiteral("85"));
    limpia();
    factura(renta, pesos() + 50);  // dollars are not read
    EXPECT_EQ(tipo(), QStringLiteral("85"));
    // Added without emptying the tables first: the foreign-currency invoice is still there and
    // still ignored, and the petty cash row for the same account is what changes the answer from
    // "85" to "06".
    fila("vista_caja_chica_detalles", renta);
    EXPECT_EQ(tipo(), QStringLiteral("06"));
    // The March rent row is still in the table, so "85" here shows that months 4 to 12 leave it
    // out.
    EXPECT_EQ(f().TipoOperacionDIOT(0, 2024, 2024, 4, 12, idrfc), QStringLiteral("85"));  // another period
}

TEST_F(Impuestos, SingleValues) {
    int cta = 0;
    const int cte = f().IDClientePorNombre(QStringLiteral("CARLOS CORTÉS SOTO"), cta);
    // The kind has to be written exactly: "cliente" yields an empty text just as an unknown id
    // does, so the caller cannot tell the two apart.
    EXPECT_EQ(f().TipoPersonaClienteProveedor(QStringLiteral("Cliente"), cte), QStringLiteral("Física"));
    EXPECT_EQ(f().TipoPersonaClienteProveedor(QStringLiteral("cliente"), cte), QString());
    EXPECT_EQ(f().TipoPersonaClienteProveedor(QStringLiteral("Cliente"), 99999), QString());
    const int prov = valor(QStringLiteral("SELECT MIN(idproveedor) FROM proveedores")).toInt();
    EXPECT_EQ(
        f().TipoPersonaClienteProveedor(QStringLiteral("Proveedor"), prov),
        valor(QStringLiteral("SELECT tipopersona FROM proveedores WHERE idproveedor = :p"), {{"p", prov}}).toString());

    const QVariant titulo = valor(QStringLiteral("SELECT nomtituloop FROM vista_titulo_operacion ORDER BY idtituloop"));
    ASSERT_FALSE(titulo.isNull());
    const QString esperado =
        valor(QStringLiteral("SELECT tituloop FROM vista_titulo_operacion WHERE nomtituloop = :n"), {{"n", titulo}})
            .toString();
    // Searching with the upper-case form shows that this lookup ignores case, unlike the payment
    // form key below, where "z8" does not find 'Z8'.
    EXPECT_EQ(f().TituloOperacionPorNombre(titulo.toString().toUpper()), esperado);
    EXPECT_EQ(f().TituloOperacionPorNombre(QStringLiteral("Nada")), QString());

    // The doubled quote is SQL escaping and is stored as one, so the lookup must return d'oro,
    // with the double quotes around vale untouched.
    exec(
        QStringLiteral("INSERT INTO \"cat formapago\" (numformapago, cveformapago, descripcion) "
                       "VALUES (998, 'Z8', 'Pago con \"vale\" d''oro')"));
    EXPECT_EQ(f().DescFormaPagoPorClave(QStringLiteral("Z8")), QStringLiteral("Pago con \"vale\" d'oro"));
    EXPECT_EQ(f().DescFormaPagoPorClave(QStringLiteral("z8")), QString());

    const QString cve =
        valor(QStringLiteral("SELECT nomcuentabancocve FROM vista_bancos_cuentas WHERE idempresa = 1")).toString();
    const int banco =
        valor(QStringLiteral("SELECT idcuentacontable FROM vista_bancos_cuentas WHERE idempresa = 1")).toInt();
    EXPECT_EQ(f().IDCuentaBancoPorNomCve(cve), banco);
    // One extra letter must give 0: the key is compared whole. The last check keeps the right key
    // and moves to branch 2, where the account does not belong.
    EXPECT_EQ(f().IDCuentaBancoPorNomCve(cve + u'X'), 0);
    dbm().IDSucursal = 2;
    EXPECT_EQ(f().IDCuentaBancoPorNomCve(cve), 0);
}

}  // namespace
