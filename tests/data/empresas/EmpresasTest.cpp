// The company set-up procedures through their wrappers: companies, folio and
// stamping settings, branches, users' settings, units of measure, month
// closing per company and the copy of the base chart of accounts.
#include "tests/data/TfuncFixture.h"

#include "platform/os/PasswordHash.h"
#include "platform/os/StoredPassword.h"

using namespace qv;

namespace {

// Calls the set-up procedures with small valid records, then repeats the calls with one value
// changed to reach each refusal. Most procedures act on the current company, held in
// dbm().IDEmpresa, so a test that switches company must set it back before working on the first
// one again. Results are read straight from the tables and views, as a number or as a text. After
// a successful call MensajeError is expected to be empty, and after a refusal to hold its text,
// except where the procedure gives none.
class Empresas : public test::TfuncDb {
protected:
    // Returns the first column of the first row as an integer, and 0 when there is no row. An
    // expected 0 is therefore only conclusive with a COUNT or a similar aggregate. Currency
    // columns come back raw, in ten-thousandths: 30 reads as 300000.
    qint64 valor(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> v = {}) {
        db::Query q(business(), sql);
        // The names are given without the colon, so {"i", id} fills :i in the SQL.
        for (const auto &[n, x] : v) q.bind(QString::fromLatin1(n), x);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().value(0)).asInt64();
    }
    // The text counterpart of valor. A missing row gives an empty string, which compares equal to
    // an empty column, so tests that expect an empty text need another sign that the row exists.
    QString texto(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> v = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, x] : v) q.bind(QString::fromLatin1(n), x);
        q.open();
        return q.eof() ? QString() : q.field(q.fieldNames().value(0)).asString();
    }
    // Number and company name are the only parameters because they are the values that must be
    // unique; the rest is fixed and valid.
    static Tfunc::DatosEmpresa empresa(int numero, const QString &nombre) {
        Tfunc::DatosEmpresa e;
        e.numEmpresa = numero;
        e.razonSocial = nombre;
        e.rfcEmpresa = QStringLiteral("XAXX010101000");
        e.tipoPersona = QStringLiteral("Moral");
        e.fechaInicio = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        e.diasPago = Currency::fromString(QStringLiteral("30"));
        e.claveCSD = QStringLiteral("cifrada");
        return e;
    }
    // A valid folio setting for company 1, where the tests vary just the range. It cannot be
    // static like the other builders, because the provider's id is looked up in the database.
    Tfunc::FolioEmpresa folio(int inicial, int final) {
        Tfunc::FolioEmpresa f;
        f.idEmpresa = 1;
        f.tipoComprobante = QStringLiteral("ingreso");
        f.nomComprobante = QStringLiteral("Factura CFD");
        f.folioInicial = inicial;
        f.folioFinal = final;
        f.serie = QStringLiteral("B");
        f.fecha = f.fechaInicio = f.fechaFinal = QDateTime(QDate(2024, 6, 1), QTime(0, 0));
        f.version = QStringLiteral("4.0");
        // The lowest provider id is taken, and the password test picks its provider with the same
        // query, so both speak of the same row.
        f.idPac = int(valor(QStringLiteral("SELECT MIN(idpac) FROM conta_general.pacs")));
        return f;
    }
    // The name of the invoice report is left unset, which the branch test relies on.
    static Tfunc::DatosSucursal sucursal(int numero, const QString &nombre) {
        Tfunc::DatosSucursal s;
        s.numSucursal = numero;
        s.razonSocial = nombre;
        s.pais = QStringLiteral("México");
        return s;
    }
};

}  // namespace

TEST_F(Empresas, CompanyRegistrationChangeAndCodes) {
    // Number 2, because company 1 is already in the test database.
    const int id = f().AltaEmpresas(empresa(2, QStringLiteral("SEGUNDA EMPRESA")));
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // Registration row linked; report files empty; the key password stored as given.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM vista_empresas_datos_completos WHERE idempresa = :i "
                                   "AND estadoregistro = 'Activo' AND fecharegistro IS NOT NULL"),
                    {{"i", id}}),
              1);
    EXPECT_EQ(texto(QStringLiteral("SELECT clavecsd FROM empresas WHERE idempresa = :i"), {{"i", id}}),
              QStringLiteral("cifrada"));
    // The 30 days are stored as a currency value: 30 times 10000.
    EXPECT_EQ(valor(QStringLiteral("SELECT diaspago FROM empresas WHERE idempresa = :i"), {{"i", id}}), 300000);

    // Each case shares one value with the new company and no more: the first its name with a free
    // number 3, the second its number 2 with a free name. The code then tells which rule refused
    // it.
    struct Caso {
        int numero;
        const char *nombre;
        int codigo;
        const char *mensaje;
    } casos[] = {
        {3, "SEGUNDA EMPRESA", -600, "Ya se encuentra una empresa con la misma razon social. "},
        {2, "OTRA", -604, "Ya se encuenta una empresa con ese número. "},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(f().AltaEmpresas(empresa(c.numero, QString::fromUtf8(c.nombre))), c.codigo) << c.nombre;
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje));
    }
    // The company that was there and the new one; neither refusal added a row.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM empresas")), 2);

    // The number stays 2, the company's own, which must not count as taken when that same company
    // is changed.
    Tfunc::DatosEmpresa cambio = empresa(2, QStringLiteral("SEGUNDA EMPRESA SA"));
    cambio.calle = QStringLiteral("REFORMA");
    EXPECT_EQ(f().ModEmpresas(id, cambio), id);
    // The last refusal left its text behind, so an empty one here shows that a successful change
    // clears it.
    EXPECT_EQ(f().MensajeError, QString());
    EXPECT_EQ(texto(QStringLiteral("SELECT calle FROM empresas WHERE idempresa = :i"), {{"i", id}}),
              QStringLiteral("REFORMA"));
    // The change never touches the stored key password.
    EXPECT_EQ(texto(QStringLiteral("SELECT clavecsd FROM empresas WHERE idempresa = :i"), {{"i", id}}),
              QStringLiteral("cifrada"));
    // Taking the demo company's number is refused, with no text.
    EXPECT_LE(f().ModEmpresas(id, empresa(1, QStringLiteral("SEGUNDA EMPRESA SA"))), 0);
    EXPECT_EQ(f().MensajeError, QString());
    // No company has the id 999, so the change must report failure although its data are valid.
    EXPECT_LE(f().ModEmpresas(999, cambio), 0);

    // The certificate of the current company.
    EXPECT_EQ(f().ModEmpresaCSD(QStringLiteral("/csd/EKU.cer"), QStringLiteral("OTRA")), 1);
    // Both columns are read in one text. A NULL in either would make the whole concatenation NULL
    // and the comparison would fail.
    EXPECT_EQ(texto(QStringLiteral("SELECT nomarchivocsd || '|' || clavecsd FROM empresas WHERE idempresa = 1")),
              QStringLiteral("/csd/EKU.cer|OTRA"));
}

TEST_F(Empresas, FolioSettingsCopyTheProviderAndRefuseAnInvertedRange) {
    const qint64 antes = valor(QStringLiteral("SELECT COUNT(*) FROM \"empresas folios\""));
    const int id = f().AltaEmpresasFolios(folio(1, 500));
    ASSERT_GT(id, 0);
    EXPECT_EQ(f().MensajeError, QString());
    // Brings the provider's name twice: nompac as copied into the folio row, and nombrepac from
    // the provider registry. Comparing them proves the copy without writing a provider's name in
    // the test.
    db::Query q(business(), QStringLiteral("SELECT f.*, p.nompac AS nombrepac FROM vista_empresas_folios f "
                                           "JOIN conta_general.pacs p ON p.idpac = f.idpac WHERE idempresafolio = :i"));
    q.bind(QStringLiteral("i"), id);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("nompac")).asString(), q.field(QStringLiteral("nombrepac")).asString());
    EXPECT_EQ(q.field(QStringLiteral("serie")).asString(), QStringLiteral("B"));
    // No "FEL" password was given, so the row must hold an empty one and not an enciphered empty
    // text.
    EXPECT_EQ(q.field(QStringLiteral("passfel")).asString(), QString());
    q.close();

    // A range whose first folio is above its last: refused, nothing written.
    EXPECT_EQ(f().AltaEmpresasFolios(folio(600, 500)), -378);
    EXPECT_EQ(f().MensajeError, QStringLiteral("El folio inicial es mayor al folio final. "));
    // One more than at the start: the valid setting was added and the refused one was not.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"empresas folios\"")), antes + 1);
    // A change goes through the same range check as a registration: 600 is above 500, so it gives
    // the same -378.
    EXPECT_EQ(f().ModEmpresasFolios(id, folio(600, 500)), -378);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT foliofinal FROM \"empresas folios\" WHERE idempresafolio = :i"), {{"i", id}}),
        500);

    Tfunc::FolioEmpresa sinPac = folio(1, 900);
    // With provider 0 there is no name to copy, and the one copied at registration must be
    // cleared. The text read back is "|900|0": empty name, last folio 900, inactive.
    sinPac.idPac = 0;
    sinPac.activo = false;
    EXPECT_EQ(f().ModEmpresasFolios(id, sinPac), id);
    EXPECT_EQ(texto(QStringLiteral("SELECT nompac || '|' || foliofinal || '|' || activo FROM \"empresas folios\" "
                                   "WHERE idempresafolio = :i"),
                    {{"i", id}}),
              QStringLiteral("|900|0"));
    // The range is valid this time, so -379 can only come from the id that does not exist.
    EXPECT_EQ(f().ModEmpresasFolios(99999, sinPac), -379);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se modificaron los Folios de la Empresa. "));
}

// The provider's password reaches the folio row enciphered even when its
// registry row still holds it in clear, and so does the "FEL" password; a
// password that arrives enciphered is kept as it came, not enciphered again.
TEST_F(Empresas, FolioRowsHoldNoPasswordInClear) {
    const qint64 pac = valor(QStringLiteral("SELECT MIN(idpac) FROM conta_general.pacs"));
    // Puts a password in clear in the registry of the provider that folio() will choose, so the
    // copy has something to encipher.
    db::Query p(business(), QStringLiteral("UPDATE conta_general.pacs SET userpass = 'Secreta#PAC' WHERE idpac = :i"));
    p.bind(QStringLiteral("i"), pac);
    // exec returns the number of rows changed; anything but 1 would mean the rest of the test has
    // no password to look for.
    ASSERT_EQ(p.exec(), 1);
    Tfunc::FolioEmpresa alta = folio(1, 500);
    alta.passFel = QStringLiteral("ClaveFEL-9");
    const int id = f().AltaEmpresasFolios(alta);
    ASSERT_GT(id, 0);
    // Reads the whole folio row as texts. The column names are lowered so that the lookups below
    // do not depend on the case the database returns them in.
    auto fila = [&] {
        db::Query q(business(), QStringLiteral("SELECT * FROM \"empresas folios\" WHERE idempresafolio = :i"));
        q.bind(QStringLiteral("i"), id);
        q.open();
        QHash<QString, QString> r;
        for (const QString &c : q.fieldNames()) r.insert(c.toLower(), q.field(c).asString());
        return r;
    };
    const QHash<QString, QString> guardada = fila();
    // Looks in every column and not just the two password ones, so a password copied anywhere in
    // the row is found. The column's name is printed on failure.
    for (auto c = guardada.cbegin(); c != guardada.cend(); ++c) {
        EXPECT_FALSE(c.value().contains(QStringLiteral("Secreta#PAC"))) << c.key().toStdString();
        EXPECT_FALSE(c.value().contains(QStringLiteral("ClaveFEL-9"))) << c.key().toStdString();
    }
    EXPECT_TRUE(os::StoredPassword::isEnciphered(guardada.value(QStringLiteral("userpass"))));
    // Not showing the password is not enough: ClaveGuardada must give back the original, or the
    // stored text would be of no use to stamp with.
    EXPECT_EQ(Tfunc::ClaveGuardada(guardada.value(QStringLiteral("userpass"))), QStringLiteral("Secreta#PAC"));
    EXPECT_EQ(Tfunc::ClaveGuardada(guardada.value(QStringLiteral("passfel"))), QStringLiteral("ClaveFEL-9"));

    // Saved again with what the row holds: the same texts, not enciphered twice.
    Tfunc::FolioEmpresa cambio = folio(1, 600);
    // Passes back the stored, already enciphered text, as happens when a row is read and saved
    // unchanged.
    cambio.passFel = guardada.value(QStringLiteral("passfel"));
    // The registry gets the enciphered text too, so both passwords now reach the procedure
    // enciphered.
    db::Query c(business(), QStringLiteral("UPDATE conta_general.pacs SET userpass = :p WHERE idpac = :i"));
    c.bind(QStringLiteral("p"), guardada.value(QStringLiteral("userpass"))).bind(QStringLiteral("i"), pac);
    ASSERT_EQ(c.exec(), 1);
    ASSERT_EQ(f().ModEmpresasFolios(id, cambio), id);
    const QHash<QString, QString> otra = fila();
    // Compares the stored texts themselves and not what they decipher to, since a second
    // enciphering would give a different text.
    EXPECT_EQ(otra.value(QStringLiteral("userpass")), guardada.value(QStringLiteral("userpass")));
    EXPECT_EQ(otra.value(QStringLiteral("passfel")), guardada.value(QStringLiteral("passfel")));
    // The new last folio proves that the row really was written; without it, equal passwords could
    // also mean that nothing was saved.
    EXPECT_EQ(otra.value(QStringLiteral("foliofinal")), QStringLiteral("600"));
}

TEST_F(Empresas, BranchesAreUniqueWithinTheirCompany) {
    const int id =
        f().AltaSucursales(1, sucursal(2, QStringLiteral("SUCURSAL NORTE")), QDateTime(QDate(2024, 6, 1), QTime(0, 0)));
    ASSERT_GT(id, 0);
    // The result is just the country because the report name is empty. It must be empty and not
    // NULL, as a NULL would make the whole concatenation NULL.
    EXPECT_EQ(texto(QStringLiteral("SELECT nomreportefac || pais FROM vista_sucursales_datos_completos "
                                   "WHERE idsucursal = :i"),
                    {{"i", id}}),
              QStringLiteral("México"));
    // One clash in each case: number 2 belongs to the branch just added, and "MATRIZ PACHUCA" is a
    // branch that company 1 already had.
    struct Caso {
        int numero;
        const char *nombre;
        int codigo;
        const char *mensaje;
    } casos[] = {
        {2, "OTRA", -170, "Ya existe una sucursal con ese número registrado. "},
        {3, "MATRIZ PACHUCA", -171, "Ya existe una sucursal con ese nombre registrado. "},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(f().AltaSucursales(1, sucursal(c.numero, QString::fromUtf8(c.nombre)), QDateTime::currentDateTime()),
                  c.codigo);
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje));
        // For a change the number has to be chosen again, since 2 is now the branch's own and
        // would not clash. The first case uses 1, another branch's number; the second keeps 2 so
        // that only the name clashes.
        EXPECT_EQ(f().ModSucursales(id, sucursal(c.numero == 2 ? 1 : 2, QString::fromUtf8(c.nombre))), c.codigo);
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje));
    }
    // Another company may use the same number and name.
    const int otra = f().AltaEmpresas(empresa(2, QStringLiteral("OTRA EMPRESA")));
    ASSERT_GT(otra, 0);
    // The same number and name as the first branch, accepted because both are compared within one
    // company.
    EXPECT_GT(f().AltaSucursales(otra, sucursal(2, QStringLiteral("SUCURSAL NORTE")), QDateTime::currentDateTime()), 0);

    // Keeps its own number and changes the name, which must not be taken as a clash with itself.
    EXPECT_EQ(f().ModSucursales(id, sucursal(2, QStringLiteral("SUCURSAL NORTE II"))), id);
    EXPECT_EQ(f().MensajeError, QString());
    EXPECT_EQ(texto(QStringLiteral("SELECT razonsocial FROM sucursales WHERE idsucursal = :i"), {{"i", id}}),
              QStringLiteral("SUCURSAL NORTE II"));
}

TEST_F(Empresas, UserSettingsAndUnitsOfMeasure) {
    // A type made only of a space counts as missing.
    EXPECT_EQ(f().AltaUsuariosConfig(7, QStringLiteral(" "), 0, QStringLiteral("A")), -50);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Debe estar seleccionado el tipo de configuracion. "));
    EXPECT_EQ(f().AltaUsuariosConfig(7, QStringLiteral("Serie"), 0, QStringLiteral("")), -51);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Debe estar seleccionado algun documento. "));
    const int id = f().AltaUsuariosConfig(7, QStringLiteral("Serie"), 0, QStringLiteral("A"));
    ASSERT_GT(id, 0);
    // The type differs in case and the document in case and outer spaces, yet both are matched to
    // the existing setting: its id comes back and no second row is added.
    EXPECT_EQ(f().AltaUsuariosConfig(7, QStringLiteral("serie"), 0, QStringLiteral(" a ")), id);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"usuarios configuracion\" WHERE idusuario = 7")), 1);

    // Empties the current company's units first, so the final count depends only on what is added
    // below.
    EXPECT_GT(f().EliminarUniMedEmp(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"unidades medida empresas\" WHERE idempresa = 1")), 0);
    const int pieza = f().AltaUnidadesMedEmp(QStringLiteral("Pieza"));
    EXPECT_GT(pieza, 0);
    EXPECT_GT(f().AltaUnidadesMedEmp(QStringLiteral("Kilogramo")), 0);
    // A unit the company already has returns its existing id. Three calls therefore leave two
    // units.
    EXPECT_EQ(f().AltaUnidadesMedEmp(QStringLiteral("Pieza")), pieza);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM vista_unidades_medida_empresas WHERE idempresa = 1 "
                                   "AND idunidadmed > 0")),
              2);
}

// Closing a month of one company leaves the other companies of the firm
// database free to save in it.
TEST_F(Empresas, MonthsAreClosedPerCompany) {
    // Created as a second company, but the current company is still 1 until IDEmpresa is changed
    // further down.
    const int otra = f().AltaEmpresas(empresa(2, QStringLiteral("OTRA EMPRESA")));
    ASSERT_GT(otra, 0);
    EXPECT_EQ(f().PasarMeses(2024), 1);
    EXPECT_GT(f().AltaCierresMes(2024, 3, true, QDateTime(QDate(2024, 4, 5), QTime(0, 0))), 0);
    EXPECT_TRUE(f().MesCerrado(2024, 3));
    // MesCerrado only answers the question, while ValidaPeriodoAbierto also leaves the text for
    // the user when the month is closed.
    EXPECT_FALSE(f().ValidaPeriodoAbierto(2024, 3));
    EXPECT_EQ(f().MensajeError, QStringLiteral("Ya está cerrado el mes, no puede agregar más información. "));
    // Only the first ten characters are compared, so the time part of the stored date does not
    // matter.
    EXPECT_EQ(texto(QStringLiteral("SELECT fechacierre FROM \"mes cierres\" WHERE idempresa = 1 AND mes = 3")).left(10),
              QStringLiteral("2024-04-05"));

    // The procedures take the company from here and not from a parameter, so from this line the
    // same calls concern the second company.
    dbm().IDEmpresa = otra;
    EXPECT_FALSE(f().MesCerrado(2024, 3));
    EXPECT_TRUE(f().ValidaPeriodoAbierto(2024, 3));
    EXPECT_EQ(f().PasarMeses(2024), 1);
    // Twelve months for each of the two companies. Running PasarMeses for the second added its own
    // rows and did not reuse or double the first's.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"mes cierres\" WHERE ejercicio = 2024")), 24);
    // Opening it again for the first company.
    dbm().IDEmpresa = 1;
    // The same procedure opens and closes; false opens March again. It needs IDEmpresa back at 1,
    // or it would act on the second company's month.
    EXPECT_GT(f().AltaCierresMes(2024, 3, false, QDateTime(QDate(1900, 1, 1), QTime(0, 0))), 0);
    EXPECT_FALSE(f().MesCerrado(2024, 3));
}

TEST_F(Empresas, BaseChartIsCopiedOnceWithItsTree) {
    const int otra = f().AltaEmpresas(empresa(2, QStringLiteral("OTRA EMPRESA")));
    ASSERT_GT(otra, 0);
    const qint64 base = valor(QStringLiteral("SELECT COUNT(*) FROM conta_general.\"catalogo muestra\""));
    // With an empty base chart the comparisons below would hold as 0 equals 0 and prove nothing.
    ASSERT_GT(base, 0);
    // A reference to the procedure object that dbm() owns, not a copy. It is run twice here, so it
    // is closed after each run and its parameters are set again before the second.
    db::StoredProc &sp = dbm().stpTraspasoCatalogo;
    sp.setParam(QStringLiteral("pIDEmpresa"), otra);
    sp.setParam(QStringLiteral("pIDSucursal"), 0);
    sp.execute();
    // The return value is the number of accounts copied, confirmed just below by counting the
    // company's rows.
    EXPECT_EQ(sp.returnValue(), base);
    sp.close();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\" WHERE idempresa = :e"),
                    {{"e", otra}}),
              base);
    // Every parent of a copied account is an account of the same company.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\" c "
                                   "LEFT JOIN \"catalogo cuentas contables\" p ON p.idcuentacontable = c.idantecesor "
                                   "WHERE c.idempresa = :e AND c.idantecesor > 0 AND "
                                   "(p.idempresa IS NULL OR p.idempresa <> :e)"),
                    {{"e", otra}}),
              0);
    // Exactly the same call as before; the only difference is that the company now has a chart.
    sp.setParam(QStringLiteral("pIDEmpresa"), otra);
    sp.setParam(QStringLiteral("pIDSucursal"), 0);
    sp.execute();
    EXPECT_EQ(sp.returnValue(), -2);  // a company that has a chart keeps it
    sp.close();
}

// A login made for a salesman keeps a salted hash of its password, which the
// login checks; a name in use is refused.
TEST_F(Empresas, ProgramLoginKeepsAHashOfItsPassword) {
    // The login must belong to an existing customer of the program, so one is taken from the
    // logins already there.
    const int cliente = int(valor(QStringLiteral("SELECT MIN(idcliente) FROM conta_general.usuarios_contabilidad")));
    ASSERT_GT(cliente, 0);
    const int id = f().AltaUsuariosConta(QStringLiteral("vendedor2"), QStringLiteral("secreto9"), false, false, false,
                                         false, 1, 1, cliente, 0, 1, 0, 0, 5);
    ASSERT_GT(id, 0);
    EXPECT_EQ(f().MensajeError, QString());
    const QString guardada = texto(
        QStringLiteral("SELECT password FROM conta_general.usuarios_contabilidad WHERE idusuario = :i"), {{"i", id}});
    EXPECT_FALSE(guardada.contains(QStringLiteral("secreto9")));
    // The stored text is salted, so it cannot be compared with a fixed value; verify checks the
    // password against it.
    EXPECT_TRUE(os::PasswordHash::verify(QStringLiteral("secreto9"), guardada));
    // Adding the four role columns checks them at once: the sum is 0 when the login was given none
    // of those roles.
    EXPECT_EQ(valor(QStringLiteral("SELECT esadmon + escontador + esdirector + esusuario FROM "
                                   "conta_general.usuarios_contabilidad WHERE idusuario = :i"),
                    {{"i", id}}),
              0);
    // Another password does not make it another login: the name alone decides. Any result of 0 or
    // less counts as the refusal.
    EXPECT_LE(f().AltaUsuariosConta(QStringLiteral("vendedor2"), QStringLiteral("otra"), false, false, false, false, 1,
                                    1, cliente, 0, 1, 0, 0, 6),
              0);
}
