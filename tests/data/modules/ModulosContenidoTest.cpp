/*
 * Runs the data modules' queries, functions, tables and stored procedure components against the
 * fixture's database and compares what they return with hand-computed figures. Where a test needs
 * its own rows it inserts them through exec, then takes a component from a module (qry, conta,
 * fnc, tbl, stp, stpAgcia), closes it, binds its parameters, opens it and reads the current row.
 * The components belong to the modules and keep their SQL text and filter settings between uses,
 * so a test that changes these must set them back or set them anew. Money travels as a Currency
 * whose raw value counts ten-thousandths, and several expectations are written in that raw form.
 */
#include "tests/data/modules/ModulosFixture.h"
#include "tests/support/LibrosCuadran.h"

#include "platform/db/Numbering.h"
#include "platform/db/ProcedureRegistry.h"

#include <QSet>

using qv::Currency;
using qv::db::Query;

namespace qv::test {
namespace {

// Turns an amount into a bindable Currency, rounding half away from zero to four decimals. The
// half is added with the sign of v because the cast to qint64 cuts towards zero: 17.28 becomes
// 172800 even if the product falls a hair short, and -0.00005 becomes -1 rather than 0.
QVariant pesos(double v) {
    return QVariant::fromValue(Currency::fromRaw(qint64(v * 10000 + (v < 0 ? -0.5 : 0.5))));
}

// Ids far from anything the demo firm holds.
constexpr int Empresa = 71;
// The neighbour company: either it has no row, to show a lookup that finds nothing, or it has rows
// that a query or update for Empresa must leave alone.
constexpr int OtraEmpresa = 72;

}  // namespace

// The company row the main menu copies into the login state.
TEST_F(ModulosDb, CompanyRowByIdAndHighestNumber) {
    // The IVA rate is stored like money, as a raw count, so 16 % goes in through pesos() as
    // 160000. The number 9001 is what the numbering check at the end builds on.
    exec(QStringLiteral("INSERT INTO empresas (idempresa, numempresa, claveempresa, razonsocial, rfcempresa, "
                        "porcentajeiva, tieneretenciones) VALUES (:id, 9001, 'TDN', 'TRANSPORTES DEL NORTE SA DE CV', "
                        "'TNO010101AB1', :iva, 1)"),
         {{"id", Empresa}, {"iva", pesos(16)}});
    Query &q = qry->EmpresasporID;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), Empresa);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("razonsocial")).asString(), QStringLiteral("TRANSPORTES DEL NORTE SA DE CV"));
    EXPECT_EQ(q.field(QStringLiteral("rfcempresa")).asString(), QStringLiteral("TNO010101AB1"));
    EXPECT_EQ(q.field(QStringLiteral("claveempresa")).asString(), QStringLiteral("TDN"));
    EXPECT_EQ(q.field(QStringLiteral("porcentajeiva")).asCurrency(), Currency::fromRaw(160000));
    EXPECT_TRUE(q.field(QStringLiteral("tieneretenciones")).asBoolean());
    // Stepping past the first row must reach the end, which proves the id selects exactly one
    // company.
    q.next();
    EXPECT_TRUE(q.eof());

    // Not found: the key column of the first row reads NULL.
    q.close();
    // No company 72 is inserted here, so the result is empty. Reading a field must then give NULL
    // instead of failing, which lets a caller test the key column without asking eof() first.
    q.bind(QStringLiteral("pIDEmpresa"), OtraEmpresa);
    q.open();
    EXPECT_TRUE(q.field(QStringLiteral("idempresa")).isNull());
    q.close();

    // The number a new company is shown: one past the highest stored (9001).
    EXPECT_EQ(qv::db::Numbering::shown(dbmAdministrativo->cnnAdministrativo, QStringLiteral("empresas"),
                                       QStringLiteral("numempresa")),
              9002);
}

// The folio settings of one company, not of another.
TEST_F(ModulosDb, FolioSettingsOfTheCompany) {
    // The table name contains a blank, so it has to stay in double quotes inside the SQL; the raw
    // string literal avoids escaping them.
    const QString alta = QStringLiteral(
        R"(INSERT INTO "empresas folios" (idempresa, tipocomprobante, nomcomprobante, serie, folioinicial, foliofinal,
                                          version, activo, nomarchivorave)
           VALUES (:e, 'Factura', 'Factura electrónica', :serie, 1, 1000, :version, :activo, 'factura.rep'))");
    exec(alta, {{"e", Empresa}, {"serie", QStringLiteral("A")}, {"version", QStringLiteral("4.0")}, {"activo", 1}});
    exec(alta, {{"e", Empresa}, {"serie", QStringLiteral("B")}, {"version", QStringLiteral("3.3")}, {"activo", 0}});
    // Same version and state as series A but another company: if the company condition were lost,
    // Z would turn up as a third entry in the map below.
    exec(alta, {{"e", OtraEmpresa}, {"serie", QStringLiteral("Z")}, {"version", QStringLiteral("4.0")}, {"activo", 1}});
    Query &q = qry->EmpresasFolios;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), Empresa);
    q.open();
    // Keyed by series, so the comparison does not depend on the order in which the query returns
    // its rows.
    QMap<QString, std::pair<QString, bool>> folios;
    for (; !q.eof(); q.next())
        folios.insert(q.field(QStringLiteral("serie")).asString(),
                      {q.field(QStringLiteral("version")).asString(), q.field(QStringLiteral("activo")).asBoolean()});
    q.close();
    const QMap<QString, std::pair<QString, bool>> esperados{{QStringLiteral("A"), {QStringLiteral("4.0"), true}},
                                                            {QStringLiteral("B"), {QStringLiteral("3.3"), false}}};
    EXPECT_EQ(folios, esperados);
}

// The ledger by account: balances before a date counted on the day (a time
// of day does not move a movement), the trial balance's before and current
// sums, the year-closing exclusion, and the accounts found by fixed name.
TEST_F(ModulosDb, LedgerByAccount) {
    // The movements below are single entries on one account, 1,099 of debits against 290 of
    // credits, so this company's books do not balance. The reason is declared before the first of
    // them is written.
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    // The parameter :nom fills both the visible name and the fixed name, so the searches by
    // pNomCuentaFijo further down find these accounts under the names given here.
    const QString cuenta = QStringLiteral(
        R"(INSERT INTO "catalogo cuentas contables" (idcuentacontable, idempresa, idsucursal, nivelcuenta, posicion,
              numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, idctamayor, esctamayor, esctatitulo,
              esfiscal)
           VALUES (:id, :e, 1, :nivel, :pos, :num, :nom, :nom, 'Deudora', :mayor, :esmayor, 0, 1))");
    exec(cuenta, {{"id", 9100},
                  {"e", Empresa},
                  {"nivel", 1},
                  {"pos", 102},
                  {"num", QStringLiteral("102")},
                  {"nom", QStringLiteral("BANCOS")},
                  {"mayor", 0},
                  {"esmayor", 1}});
    // The subaccount hangs from the major account through idctamayor = 9100. All movements are
    // booked on 9101, so any figure for 9100 has to be reached through this link.
    exec(cuenta, {{"id", 9101},
                  {"e", Empresa},
                  {"nivel", 2},
                  {"pos", 1},
                  {"num", QStringLiteral("102.1")},
                  {"nom", QStringLiteral("Banco Uno")},
                  {"mayor", 9100},
                  {"esmayor", 0}});
    const QString movimiento = QStringLiteral(
        R"(INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, importe, iddocumento,
                                     documento, tipopoliza, fecha, ejercicio, mes)
           VALUES (:e, :num, :tipo, 9101, :importe, 500, 'Fac', :poliza, :fecha, :ej, :mes))");
    // Books one movement on account 9101 under document 'Fac' 500. Fiscal year and month are cut
    // from the text of the date, so it must begin with yyyy-MM-dd: "2024-01-31 23:00:00" gives
    // 2024 and 1.
    auto mueve = [&](int num, const char *tipo, double importe, const char *fecha, const char *poliza = "Diario") {
        const QString f = QString::fromLatin1(fecha);
        exec(movimiento, {{"e", Empresa},
                          {"num", num},
                          {"tipo", QString::fromLatin1(tipo)},
                          {"importe", pesos(importe)},
                          {"poliza", QString::fromLatin1(poliza)},
                          {"fecha", f},
                          {"ej", f.left(4).toInt()},
                          {"mes", f.mid(5, 2).toInt()}});
    };
    // The four movements sit around the cut-off of 1 February 2024. The first two lie before it,
    // the second just one hour short of midnight; the third falls on the cut-off day itself; the
    // fourth belongs to February but to the year-closing policy.
    mueve(1, "Cargo", 1000, "2024-01-10");
    mueve(2, "Abono", 250, "2024-01-31 23:00:00");
    mueve(3, "Cargo", 99, "2024-02-01 08:15:00");
    mueve(4, "Abono", 40, "2024-02-20", "Cierre Anual");

    // The same balance asked for by account and by major account. 9101 is the sole subaccount of
    // 9100 here, so both queries must give the same figures; they differ just in the name and
    // value of the key parameter.
    for (Query *q : {&qry->SaldoCuenta, &qry->SaldoCtaMay}) {
        q->close();
        q->bind(q == &qry->SaldoCuenta ? QStringLiteral("pIDCuentaContable") : QStringLiteral("pIDCtaMayor"),
                q == &qry->SaldoCuenta ? 9101 : 9100);
        // The end date is exclusive. The 99 booked on 1 February at 08:15 stays out, leaving 1000
        // - 250 = 750; an inclusive comparison would give debits of 1099.
        q->bind(QStringLiteral("pFechaFinal"), QDate(2024, 2, 1));
        q->open();
        EXPECT_EQ(q->field(QStringLiteral("cargo")).asCurrency(), Currency(1000));
        EXPECT_EQ(q->field(QStringLiteral("abono")).asCurrency(), Currency(250));
        EXPECT_EQ(q->field(QStringLiteral("saldo")).asCurrency(), Currency(750));
        q->close();
    }

    // Opens a trial balance for February 2024: pFecha separates the earlier balance from the
    // current one and pFechaFin is the last day of the month. The rows are fetched into a MemTable
    // before the query is closed, so the caller can search them afterwards.
    auto balanza = [&](Query &q) {
        q.close();
        q.bind(QStringLiteral("pFecha"), QDate(2024, 2, 1));
        q.bind(QStringLiteral("pEjercicio"), 2024);
        q.bind(QStringLiteral("pMes"), 2);
        q.bind(QStringLiteral("pFechaFin"), QDate(2024, 2, 29));
        // The three trial balances do not all have to declare this parameter, so it is bound just
        // where the query has it.
        if (q.hasParam(QStringLiteral("pIDCtaMayor"))) q.bind(QStringLiteral("pIDCtaMayor"), 9100);
        q.open();
        db::MemTable filas;
        q.fetchAll(filas);
        q.close();
        return filas;
    };
    for (Query *q : {&conta->BalanzaComp, &conta->BalanzaCompSinC}) {
        SCOPED_TRACE(q == &conta->BalanzaComp ? "BalanzaComp" : "BalanzaCompSinC");
        db::MemTable filas = balanza(*q);
        // Fatal on purpose: the field checks that follow read the located row and would mean
        // nothing if the account were missing.
        ASSERT_TRUE(filas.locate(QStringLiteral("idcuentacontable"), 9101));
        EXPECT_EQ(filas.field(QStringLiteral("cargoant")).asCurrency(), Currency(1000));
        EXPECT_EQ(filas.field(QStringLiteral("abonoant")).asCurrency(), Currency(250));
        EXPECT_EQ(filas.field(QStringLiteral("saldoant")).asCurrency(), Currency(750));
        EXPECT_EQ(filas.field(QStringLiteral("cargoact")).asCurrency(), Currency(99));
        // The closing credit of 40 counts in BalanzaComp and is left out of BalanzaCompSinC. The
        // current balance is therefore 99 - 40 = 59 in the first and 99 in the second, while the
        // earlier sums are the same in both.
        const Currency cierre = q == &conta->BalanzaComp ? Currency(40) : Currency(0);
        EXPECT_EQ(filas.field(QStringLiteral("abonoact")).asCurrency(), cierre);
        EXPECT_EQ(filas.field(QStringLiteral("saldoact")).asCurrency(), Currency(99) - cierre);
        EXPECT_EQ(filas.field(QStringLiteral("nomctamayor")).asString(), QStringLiteral("BANCOS"));
    }
    // The balance by major account folds the subaccount's movements into a single row for 9100:
    // 750 before February, and 99 - 40 = 59 within it, the closing entry included.
    db::MemTable mayor = balanza(conta->BalanzaCompMay);
    ASSERT_EQ(mayor.rowCount(), 1);
    EXPECT_EQ(mayor.field(QStringLiteral("saldoant")).asCurrency(), Currency(750));
    EXPECT_EQ(mayor.field(QStringLiteral("saldoact")).asCurrency(), Currency(59));

    Query &cm = qry->CtaMayor;
    cm.close();
    cm.bind(QStringLiteral("pIDEmpresa"), Empresa);
    cm.bind(QStringLiteral("pIDSucursal"), 1);
    cm.bind(QStringLiteral("pNomCuentaFijo"), QStringLiteral("BANCOS"));
    cm.open();
    EXPECT_EQ(cm.field(QStringLiteral("idcuentacontable")).asInteger(), 9100);
    cm.close();
    // A subaccount is looked up by its fixed name together with its major account, the company and
    // the branch; the major account query above needs no parent.
    Query &sc = qry->SubCuenta;
    sc.close();
    sc.bind(QStringLiteral("pIDEmpresa"), Empresa);
    sc.bind(QStringLiteral("pIDSucursal"), 1);
    sc.bind(QStringLiteral("pNomCuentaFijo"), QStringLiteral("Banco Uno"));
    sc.bind(QStringLiteral("pIDCtaMayor"), 9100);
    sc.open();
    EXPECT_EQ(sc.field(QStringLiteral("idcuentacontable")).asInteger(), 9101);
    sc.close();

    // A document's own lines on the major account, summed per subaccount and
    // movement type, debits first.
    Query &doc = qry->ContabilidadDoc;
    doc.close();
    doc.bind(QStringLiteral("pIDEmpresa"), Empresa);
    doc.bind(QStringLiteral("pDocumento"), QStringLiteral("Fac"));
    doc.bind(QStringLiteral("pIDDocumento"), 500);
    doc.bind(QStringLiteral("pIDCtaMayor"), 9100);
    doc.open();
    ASSERT_FALSE(doc.eof());
    EXPECT_EQ(doc.field(QStringLiteral("tipomovimiento")).asString(), QStringLiteral("Cargo"));
    // 1000 + 99: both debits of document 500 are summed into one row. No date is bound, so the
    // January and February movements count together.
    EXPECT_EQ(doc.field(QStringLiteral("cargo")).asCurrency(), Currency(1099));
    doc.next();
    ASSERT_FALSE(doc.eof());
    // 250 + 40: the credits make the second row, and the year-closing entry is not excluded here.
    EXPECT_EQ(doc.field(QStringLiteral("abono")).asCurrency(), Currency(290));
    doc.next();
    EXPECT_TRUE(doc.eof());
    doc.close();
}

// One row per IVA rate; zero-rate lines count only when exempt or zero-rated.
TEST_F(ModulosDb, TaxSummaryOfAnInvoice) {
    // The column estasacero is fixed at 0 for all four lines, so a line with a 0 % rate can
    // qualify for the summary just by being exempt.
    const QString linea = QStringLiteral(
        R"(INSERT INTO "facturas detalles" (idfactura, subtotal, porcentajeiva, iva, ieps, porcentajeieps, esexenta,
                                           estasacero)
           VALUES (9001, :sub, :porc, :iva, :ieps, :porcieps, :exenta, 0))");
    // The IVA of a line with IEPS is charged on its subtotal with the IEPS
    // (LIVA art. 12): 16 % of 108.00.
    exec(linea, {{"sub", pesos(100)},
                 {"porc", pesos(16)},
                 {"iva", pesos(17.28)},
                 {"ieps", pesos(8)},
                 {"porcieps", pesos(8)},
                 {"exenta", 0}});
    exec(linea, {{"sub", pesos(50)},
                 {"porc", pesos(16)},
                 {"iva", pesos(8)},
                 {"ieps", pesos(0)},
                 {"porcieps", pesos(0)},
                 {"exenta", 0}});
    exec(linea, {{"sub", pesos(30)},
                 {"porc", pesos(0)},
                 {"iva", pesos(0)},
                 {"ieps", pesos(0)},
                 {"porcieps", pesos(0)},
                 {"exenta", 1}});
    // Rate 0 but neither exempt nor zero-rated. This line must drop out of the summary: its 20 may
    // neither form a third row nor be added to the exempt 30.
    exec(linea, {{"sub", pesos(20)},
                 {"porc", pesos(0)},
                 {"iva", pesos(0)},
                 {"ieps", pesos(0)},
                 {"porcieps", pesos(0)},
                 {"exenta", 0}});
    Query &q = qry->TasasIVAFac;
    q.close();
    q.bind(QStringLiteral("pIDFactura"), 9001);
    q.open();
    db::MemTable filas;
    q.fetchAll(filas);
    q.close();
    // Four lines become two rows: the 16 % rate and the exempt one.
    ASSERT_EQ(filas.rowCount(), 2);
    ASSERT_TRUE(filas.locate(QStringLiteral("esexenta"), 1));
    EXPECT_EQ(filas.field(QStringLiteral("subtotal")).asCurrency(), Currency(30));
    // The rate is searched as the raw count held in the column, 16 × 10000 = 160000, and not as
    // the number 16.
    ASSERT_TRUE(filas.locate(QStringLiteral("porcentajeiva"), QVariant::fromValue(qint64(160000))));
    // The rate's base: 100.00 + its IEPS 8.00 + 50.00.
    EXPECT_EQ(filas.field(QStringLiteral("subtotal")).asCurrency(), Currency(158));
    // 17.28 + 8.00. The expected value is parsed from text, so no binary fraction takes part in
    // the comparison.
    EXPECT_EQ(filas.field(QStringLiteral("iva")).asCurrency(), Currency::fromString(QStringLiteral("25.28")));

    // The IEPS summary takes a different base from the IVA one: the plain subtotal of 100 without
    // the tax added. The three lines with no IEPS give no row.
    Query &ieps = qry->TasasIEPSFac;
    ieps.close();
    ieps.bind(QStringLiteral("pIDFactura"), 9001);
    ieps.open();
    ASSERT_FALSE(ieps.eof());
    EXPECT_EQ(ieps.field(QStringLiteral("ieps")).asCurrency(), Currency(8));
    EXPECT_EQ(ieps.field(QStringLiteral("subtotal")).asCurrency(), Currency(100));
    ieps.next();
    EXPECT_TRUE(ieps.eof());
    ieps.close();
}

// Blanks around a stored tax id do not hide it; year and month ranges are
// compared separately.
TEST_F(ModulosDb, LookupConventions) {
    // The stored value has two blanks at the end and the search text below has one at the front.
    // Neither equals the other as written, so the match holds only if blanks are ignored on both
    // sides.
    exec(QStringLiteral("INSERT INTO rfc (rfc, nombre) VALUES ('CACX7605101P8  ', 'XOCHILT CASAS')"));
    Query &r = qry->RFC;
    r.close();
    r.bind(QStringLiteral("pRFC"), QStringLiteral(" CACX7605101P8"));
    r.open();
    EXPECT_EQ(r.field(QStringLiteral("nombre")).asString(), QStringLiteral("XOCHILT CASAS"));
    r.close();

    exec(QStringLiteral("INSERT INTO notas (idempresa, idsucursal, numnota, tiponota, tipofactura, fecha) "
                        "VALUES (:e, 1, 7, 'Crédito', 'Cliente', '2023-12-15')"),
         {{"e", Empresa}});
    // Counts the credit notes to customers in a span of years and a span of months. The years stay
    // at 2023 to 2024 in both calls, so the months alone decide the result.
    auto cuenta = [&](int mesIni, int mesFin) {
        Query &n = qry->Notas;
        n.close();
        n.bind(QStringLiteral("pIDEmpresa"), Empresa);
        n.bind(QStringLiteral("pIDSucursal"), 1);
        n.bind(QStringLiteral("pEjercicioIni"), 2023);
        n.bind(QStringLiteral("pEjercicioFin"), 2024);
        n.bind(QStringLiteral("pMesIni"), mesIni);
        n.bind(QStringLiteral("pMesFin"), mesFin);
        n.bind(QStringLiteral("pTipoNota"), QStringLiteral("Crédito"));
        n.bind(QStringLiteral("pTipoFactura"), QStringLiteral("Cliente"));
        n.open();
        db::MemTable filas;
        n.fetchAll(filas);
        n.close();
        return filas.rowCount();
    };
    // A note of 15 December 2023 lies between November 2023 and February 2024 on the calendar, yet
    // it is not found: the month is tested by itself, and no month is both at least 11 and at most
    // 2. Treating the pair as one continuous period would break this rule.
    EXPECT_EQ(cuenta(11, 2), 0);
    EXPECT_EQ(cuenta(11, 12), 1);
}

// The tariffs of the waybill: the tariff in force on the date, by weight
// range or lower limit, NULL (0) where none applies.
TEST_F(ModulosDb, FreightTariffs) {
    exec(QStringLiteral("INSERT INTO ciudades (idciudad, idempresa, idsucursal, numciudad, nomciudad) "
                        "VALUES (9200, :e, 1, 1, 'MONTERREY')"),
         {{"e", Empresa}});
    const QString clase = QStringLiteral(
        R"(INSERT INTO "tarifas clase ciudad" (idciudad, numclase, tarifa, fecha) VALUES (9200, 1, :t, :f))");
    exec(clase, {{"t", pesos(1500)}, {"f", QStringLiteral("2024-01-02")}});
    // Carries a time of day, to check below that the tariff already applies to a query for 1
    // March, which has a date and no time.
    exec(clase, {{"t", pesos(1600.5)}, {"f", QStringLiteral("2024-03-01 08:30:00")}});
    // Reads the class tariff for a date. Tfnc::Tarifa takes the value from the open query, so it
    // has to run before close().
    auto claseCiudad = [&](const QDate &fecha) {
        Query &q = fnc->TarifaClaseCiudad;
        q.close();
        q.bind(QStringLiteral("pIDCiudad"), 9200);
        q.bind(QStringLiteral("pNumClase"), 1);
        q.bind(QStringLiteral("pFecha"), fecha);
        q.open();
        const Currency t = Tfnc::Tarifa(q);
        q.close();
        return t;
    };
    // The day before the first tariff gives 0. On 15 February the January tariff of 1500 is in
    // force, and on 1 March the new one of 1600.50, raw 16005000.
    EXPECT_EQ(claseCiudad(QDate(2024, 1, 1)), Currency(0));
    EXPECT_EQ(claseCiudad(QDate(2024, 2, 15)), Currency(1500));
    EXPECT_EQ(claseCiudad(QDate(2024, 3, 1)), Currency::fromRaw(16005000));

    exec(QStringLiteral(R"(INSERT INTO "tipos recoleccion entrega" (idrecoleccion, idempresa, idsucursal,
                               tiporecoleccion, numrecoleccion, recoleccion)
                           VALUES (9300, :e, 1, 'Entrega', 1, 'Mismo domicilio'))"),
         {{"e", Empresa}});
    const QString rec = QStringLiteral(
        R"(INSERT INTO "tarifas recoleccion entrega" (idrecoleccion, limiteinferior, tarifa, fecha)
           VALUES (9300, :l, :t, '2024-01-02'))");
    exec(rec, {{"l", pesos(1000)}, {"t", pesos(350)}});
    exec(rec, {{"l", pesos(5000)}, {"t", pesos(500)}});
    // Besides the id, the query is given the kind of service. The text is decoded as UTF-8 because
    // "Recolección" contains an accented letter.
    auto recEntrega = [&](const char *tipo, double peso) {
        Query &q = fnc->TarifaRecEntrega;
        q.close();
        q.bind(QStringLiteral("pTipoRecEntrega"), QString::fromUtf8(tipo));
        q.bind(QStringLiteral("pIDRecEntrega"), 9300);
        q.bind(QStringLiteral("pFecha"), QDate(2024, 6, 1));
        q.bind(QStringLiteral("pLimInferior"), pesos(peso));
        q.open();
        const Currency t = Tfnc::Tarifa(q);
        q.close();
        return t;
    };
    // Here limiteinferior works as the top of a weight range, whatever its name suggests: the row
    // chosen has the smallest limit that is not below the weight. So 800 and 1000 fall under the
    // limit 1000 and pay 350, 1200 moves up to the limit 5000 and pays 500, and 6000 exceeds the
    // last limit and gets 0.
    EXPECT_EQ(recEntrega("Entrega", 800), Currency(350));
    EXPECT_EQ(recEntrega("Entrega", 1000), Currency(350));
    EXPECT_EQ(recEntrega("Entrega", 1200), Currency(500));
    EXPECT_EQ(recEntrega("Entrega", 6000), Currency(0));
    // Tariff 9300 is registered as 'Entrega', so asking for it as a collection finds no row,
    // although the id and the weight would fit.
    EXPECT_EQ(recEntrega("Recolección", 800), Currency(0));

    // Dated after the demo's own rows, so these are the ones in force.
    const QString seguro =
        QStringLiteral(R"(INSERT INTO "tarifas seguro" (limiteinferior, tarifa, fecha) VALUES (:l, :t, '2030-01-01'))");
    // Rates as counts of 10^-10: 0.012345 × 10^10 = 123,450,000; 0.02 × 10^10 = 200,000,000.
    exec(seguro, {{"l", pesos(0)}, {"t", qlonglong(123450000)}});
    // These rates are bound as plain integers because pesos() would scale them to four decimals
    // instead of ten.
    exec(seguro, {{"l", pesos(100000)}, {"t", qlonglong(200000000)}});
    auto tarifaSeguro = [&](const QDate &fecha, double valor) {
        Query &q = fnc->TarifaSeguro;
        q.close();
        q.bind(QStringLiteral("pFecha"), fecha);
        q.bind(QStringLiteral("pLimInferior"), pesos(valor));
        q.open();
        const Currency t = Tfnc::Tarifa(q);
        q.close();
        return t;
    };
    // The insurance limit is a true lower bound: 500 takes the row that starts at 0, and 200000
    // the one that starts at 100000. The result is a Currency with four decimals, so 0.012345
    // arrives as 0.0123, raw 123, and 0.02 as raw 200.
    EXPECT_EQ(tarifaSeguro(QDate(2030, 6, 1), 500), Currency::fromRaw(123));
    EXPECT_EQ(tarifaSeguro(QDate(2030, 6, 1), 200000), Currency::fromRaw(200));
    EXPECT_EQ(tarifaSeguro(QDate(2000, 1, 1), 500), Currency(0));

    // The handling operation comes from the data already in the database. It must have a positive
    // id, because 0 is used below as the id that matches nothing.
    const qint64 carga = scalar(QStringLiteral("SELECT idmaniobra FROM maniobras WHERE nommaniobra = 'Carga'"));
    ASSERT_GT(carga, 0);
    const QString maniobra = QStringLiteral(
        R"(INSERT INTO "tarifas maniobras" (idmaniobra, limiteinferior, tarifa, fecha) VALUES (:m, :l, :t, '2030-01-01'))");
    exec(maniobra, {{"m", carga}, {"l", pesos(0)}, {"t", pesos(300)}});
    exec(maniobra, {{"m", carga}, {"l", pesos(20000)}, {"t", pesos(250)}});
    auto tarifaManiobra = [&](qint64 id, double valor) {
        Query &q = fnc->TarifaManiobra;
        q.close();
        q.bind(QStringLiteral("pIDManiobra"), id);
        q.bind(QStringLiteral("pFecha"), QDate(2030, 6, 1));
        q.bind(QStringLiteral("pLimInferior"), pesos(valor));
        q.open();
        const Currency t = Tfnc::Tarifa(q);
        q.close();
        return t;
    };
    // Lower bounds again, as with the insurance: 500 lies in the band from 0 and pays 300, while
    // 25000 has passed 20000 and pays 250. Id 0 matches no operation and gives 0.
    EXPECT_EQ(tarifaManiobra(carga, 500), Currency(300));
    EXPECT_EQ(tarifaManiobra(carga, 25000), Currency(250));
    EXPECT_EQ(tarifaManiobra(0, 500), Currency(0));
}

// The filter reset takes only a known filter column and touches only the
// company's accounts.
TEST_F(ModulosDb, AccountFilterResetIsSafe) {
    const QString cuenta = QStringLiteral(
        R"(INSERT INTO "catalogo cuentas contables" (idcuentacontable, idempresa, idsucursal, nomcuentacontable)
           VALUES (:id, :e, 1, 'CUENTA'))");
    const QString filtro = QStringLiteral(
        R"(INSERT INTO "cuentas contables filtro" (idcuentacontable, filtrobancos, filtroactivos) VALUES (:id, 1, 1))");
    // Both companies get an account with the two flags set to 1, so a change to the wrong column
    // or the wrong company would show as a 0.
    for (const auto &[id, e] : {std::pair{9400, Empresa}, std::pair{9401, OtraEmpresa}}) {
        exec(cuenta, {{"id", id}, {"e", e}});
        exec(filtro, {{"id", id}});
    }
    // The column name is accepted with blanks around it and in mixed case. The returned 1 is the
    // number of accounts changed: 9400 and not 9401.
    EXPECT_EQ(qry->EjecutaUpdateFiltro(QStringLiteral(" FiltroBancos "), Empresa), 1);
    // Reads one flag of one account. A column name cannot be a bound parameter, so it is placed
    // into the text; the callers pass fixed literals.
    auto bandera = [&](int id, const char *columna) {
        return scalar(QStringLiteral(R"(SELECT %1 FROM "cuentas contables filtro" WHERE idcuentacontable = :id)")
                          .arg(QString::fromLatin1(columna)),
                      {{"id", id}});
    };
    EXPECT_EQ(bandera(9400, "filtrobancos"), 0);
    EXPECT_EQ(bandera(9400, "filtroactivos"), 1);
    EXPECT_EQ(bandera(9401, "filtrobancos"), 1);

    // None of these is exactly a filter column: two carry more SQL after a valid name, one is a
    // real column that is not a filter, and one is empty. All must end in a DbError.
    for (const char *malo : {"filtrobancos = 0, filtroactivos", "filtrobancos = 0 --", "idcuentacontable", ""}) {
        SCOPED_TRACE(malo);
        EXPECT_THROW(qry->EjecutaUpdateFiltro(QString::fromLatin1(malo), Empresa), db::DbError);
    }
    // The first rejected text names filtroactivos as a second column to assign, so this flag would
    // have dropped to 0 had the text reached the UPDATE.
    EXPECT_EQ(bandera(9400, "filtroactivos"), 1);
    EXPECT_EQ(bandera(9401, "filtroactivos"), 1);
}

// The table protocol: filter on and off, located search without regard to
// case, order fields; the in-memory table keeps its rows while closed.
TEST_F(ModulosDb, TablesFilterLocateAndMemoryRows) {
    db::Table &monedas = tbl->Monedas;
    monedas.close();
    // The table may come with a filter left by an earlier user. It is switched off, given its new
    // text and switched on while the table is closed, and the open that follows applies it.
    monedas.setFiltered(false);
    monedas.setFilter(QStringLiteral("tipomoneda = 'Dólares'"));
    monedas.setFiltered(true);
    monedas.open();
    ASSERT_EQ(monedas.recordCount(), 1);
    EXPECT_EQ(monedas.field(QStringLiteral("tipomoneda")).asString(), QStringLiteral("Dólares"));
    monedas.close();

    // The next user switches the filter off and sees every row.
    monedas.setFiltered(false);
    monedas.setOrderFields(QStringLiteral("nummoneda"));
    monedas.open();
    EXPECT_GE(monedas.recordCount(), 2);
    // The search text is in capitals while the stored currency is 'Pesos'; the locate must still
    // find it and move to that row, since the symbol is read from there.
    EXPECT_TRUE(monedas.locate(QStringLiteral("tipomoneda"), QStringLiteral("PESOS")));
    EXPECT_EQ(monedas.field(QStringLiteral("simbolo")).asString(), QStringLiteral("$"));
    monedas.close();

    db::MemTable &v = tbl->vtbIDCantidad;
    // Clears rows left from earlier use. Each append() then starts a new row, and the setValue and
    // setCurrency calls after it write to that row. The table is never opened here.
    v.empty();
    v.append();
    v.setValue(QStringLiteral("id"), 3);
    v.setValue(QStringLiteral("idfactura"), 10);
    v.setCurrency(QStringLiteral("cantidad"), Currency(125));
    v.append();
    v.setValue(QStringLiteral("id"), 3);
    v.setValue(QStringLiteral("idremision"), 20);
    v.setCurrency(QStringLiteral("cantidad"), Currency(75));
    // Both rows have id 3, so the second column decides: the values pair up with the names by
    // position, and the blank after the semicolon must not spoil the second name.
    ASSERT_TRUE(v.locate(QStringLiteral("id; idremision"), QVariantList{3, 20}));
    EXPECT_EQ(v.field(QStringLiteral("cantidad")).asCurrency(), Currency(75));
    EXPECT_EQ(v.rowCount(), 2);
}

// Every prepared procedure call is known to the registry with parameters;
// one whose body is not written yet refuses to run and names itself.
TEST_F(ModulosDb, EveryProcedureComponentIsDeclared) {
    // The two macros turn a member name into the address of that component, P for the stp module
    // and A for stpAgcia. A new component has to be added to this list by hand, and the expected
    // count below raised with it.
    const QList<db::StoredProc *> componentes = {
#define P(m) &stp->m
        P(EliminarRemision),
        P(CancelarFactura),
        P(EliminarFactura),
        P(EliminarRecibo),
        P(CancelarRecibo),
        P(EliminarFicha),
        P(ModProveedores),
        P(EliminarCheque),
        P(EliminarCajaChica),
        P(modFiltroCuentas),
        P(AltaCuentasMuestra),
        P(AltaEmpresaSucNom),
        P(AltaPolizaReg),
        P(EliminarImpuesto),
        P(EliminarAcreedDiv),
        P(EliminarDeudorDiv),
        P(EliminarNomConta),
        P(AltaSaldosEj),
        P(AltaCtaAntProv),
        P(EliminarAnticipoDetalle),
        P(ModFiltroCtasMuestra),
        P(EliminarNota),
        P(ModCamiones),
        P(ModChoferes),
        P(ModBancos),
        P(AltaCtaAntCtes),
        P(EliminarFichaDet),
        P(ModVendedores),
        P(EliminarEdoCtaDet),
        P(DevolucionCheque),
        P(GenerarConciliacion),
        P(ModCiudades),
        P(ModTipoRecEntrega),
        P(ModFracciones),
        P(AltaFacXML),
        P(EliminarProducto),
        P(AltaNotaXML),
        P(CancelarNota),
        P(EliminarCuenta),
        P(CalcDesgIEPS),
        P(ConvFichaDep),
        P(ModFacturasCte),
        P(GenPolDepActivos),
        P(GenCalcISR),
        P(GenFacturasInfo),
        P(GenCalcIETU),
        P(GenCalcIVA),
        P(GenRepCobranza),
        P(AltaEmpresasConnADO),
        P(GenRepConciliaRepCobEdoCta),
        P(RepFacturasVta),
        P(ModEmpresasFolios),
        P(RepTipoDocto),
        P(AltaFacturaTimbrado),
        P(EliminarCotizacion),
        P(AltaUnidadMedEmp),
        P(GenActivosPageIVA),
        P(RepTipoDoctoID),
        P(EliminarUniMedEmp),
        P(AltaNotarios),
        P(ModNotarios),
        P(AltaFacNotariosInm),
        P(AltaFacNotariosEnaj),
        P(AltaFacNotariosAdq),
#undef P
#define A(m) &stpAgcia->m
        A(AltaCompras),
        A(AltaComprasDet),
        A(AltaComprasConta),
        A(EliminarCompra),
        A(AltaRecibosConta),
        A(AltaComprasPagoConta),
        A(RepComprasEdoCta),
        A(RepComprasFecha),
        A(RepComprasUtilidad),
        A(AltaComprasContaRecFac),
        A(RepRelComprasRecFac),
        A(EliminarCompraDet),
        A(RepRelComprasporFolio),
#undef A
    };
    // 64 components from stp and 13 from stpAgcia.
    EXPECT_EQ(componentes.size(), 77);
    for (db::StoredProc *sp : componentes) {
        SCOPED_TRACE(sp->procedureName().toStdString());
        const auto info = db::ProcedureRegistry::instance().find(sp->procedureName());
        // Fatal, since the lines after it read through info. The trace above tells which procedure
        // was being checked.
        ASSERT_NE(info, nullptr);
        EXPECT_FALSE(sp->declaredParams().empty());
        // A procedure that has a body is not executed here, as no parameter values have been bound
        // for it; for those, being registered with parameters is enough.
        if (info->body) continue;
        try {
            sp->close();
            sp->execute();
            ADD_FAILURE() << "ran without a body";
        } catch (const db::DbError &e) {
            // The refusal is recognised by this piece of the message and by the registered name,
            // so rewording the message means changing this check too.
            EXPECT_TRUE(e.text().contains(QStringLiteral("no está disponible en esta versión")))
                << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(info->name)) << e.text().toStdString();
        }
    }

    // The IEPS breakdown hands five values back.
    QStringList entradaSalida;
    for (const db::ProcParam &p : stp->CalcDesgIEPS.declaredParams())
        if (p.dir == db::ParamDir::InOut) entradaSalida << p.name;
    // Compared as a list, so the order in which the parameters are declared counts as well as
    // their names.
    EXPECT_EQ(entradaSalida,
              (QStringList{QStringLiteral("pSubtotal"), QStringLiteral("pIEPS"), QStringLiteral("pRetIVA"),
                           QStringLiteral("pRetISR"), QStringLiteral("pPorcIEPS")}));
    // A name without ";1" is the same procedure.
    EXPECT_NE(db::ProcedureRegistry::instance().find(QStringLiteral("stpRepTipoDocumento;1")), nullptr);
}

// The calculated fields of the cheque voucher.
TEST_F(ModulosDb, ChequeVoucherAmountInWordsAndDate) {
    Query &q = qry->ChequesContaporID;
    // The test swaps the query's SQL for constant rows and puts this text back at the end, because
    // the component outlives the test's use of it.
    const QString texto = q.sql();
    q.setSql(QStringLiteral("SELECT 12000500 AS totalcheque, 'Pesos' AS tipomoneda, '2024-01-05' AS fecha"));
    q.open();
    // Raw 12000500 is 1200.05. The cents are written without a leading zero, as 5/100, while no
    // cents at all are written 00/100, as the dollar case shows. The currency name selects both
    // the noun and the ending, M.N. or US$.
    EXPECT_EQ(qry->ChequesContaporIDtotalchequeletra(), QStringLiteral("MIL DOSCIENTOS PESOS 5/100 M.N."));
    EXPECT_EQ(qry->ChequesContaporIDfechaletra(), QStringLiteral("5-Enero de 2024"));
    q.close();
    q.setSql(QStringLiteral("SELECT 3000000 AS totalcheque, 'Dólares' AS tipomoneda, '2024-12-31' AS fecha"));
    q.open();
    EXPECT_EQ(qry->ChequesContaporIDtotalchequeletra(), QStringLiteral("TRESCIENTOS DÓLARES 00/100 US$"));
    EXPECT_EQ(qry->ChequesContaporIDfechaletra(), QStringLiteral("31-Diciembre de 2024"));
    q.close();
    // Cents that round to a whole unit carry into the whole part.
    struct Caso {
        const char *total;
        const char *letra;
    };
    // Amounts have four decimals and the words two, so the rounding comes before the split into
    // units and cents. 12.9950 becomes 13.00, 12.9949 stays at 12.99, 999.9950 carries into a
    // thousand, and 0.0050 gives one cent. Rounding the cents alone would yield 100/100 in the
    // first and third cases.
    const Caso casos[] = {
        {"129950", "TRECE PESOS 00/100 M.N."},
        {"129949", "DOCE PESOS 99/100 M.N."},
        {"9999950", "MIL PESOS 00/100 M.N."},
        {"50", "CERO PESOS 1/100 M.N."},
    };
    for (const Caso &c : casos) {
        q.setSql(QStringLiteral("SELECT %1 AS totalcheque, 'Pesos' AS tipomoneda, '2024-01-05' AS fecha")
                     .arg(QLatin1String(c.total)));
        // The calculated fields read the row the query stands on, so it must be open before they
        // are called.
        q.open();
        EXPECT_EQ(qry->ChequesContaporIDtotalchequeletra(), QString::fromUtf8(c.letra)) << c.total;
        q.close();
    }
    // The checks above are EXPECTs, so a failed comparison does not stop the test before the
    // original SQL is restored.
    q.setSql(texto);
}

// A re-pointed business connection: the queries prepare themselves again.
TEST_F(ModulosDb, QueriesSurviveARepointedConnection) {
    Query &q = qry->Monedas;
    // The first round prepares the query on the original connection; the second runs the same
    // object after the reconnect, when a statement prepared on the old connection would no longer
    // serve.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        q.close();
        q.bind(QStringLiteral("pTipoMoneda"), QStringLiteral("Pesos"));
        q.open();
        EXPECT_EQ(q.field(QStringLiteral("simbolo")).asString(), QStringLiteral("$"));
        // Closed before the connection is dropped, so no open result is left on it.
        q.close();
        business().disconnect();
        // Connects again to the same demo firm, so the second round expects the same symbol, and
        // the last round also leaves the connection open.
        database::DatabaseBuilder::connect(business(), endpoint(), QString::fromLatin1(database::DemoFirmDatabase));
    }
}

}  // namespace qv::test
