// Chart of accounts writes: creation with registration and filters, the
// one-attribute changes, filters, IEPS, entities and deletion.
#include "data/Tstp.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/LibrosCuadran.h"

using qv::Currency;
using qv::Rate;

namespace {

// Fixture for the account tests. Its helpers write accounts through f(), the procedures under
// test, while uno() reads the tables directly, so a result is checked against what was stored and
// not only against what the call returned.
class Cuentas : public qv::test::TfuncDb {
protected:
    // Creates a level 2 account with no parent, using the number both as text and as position:
    // "8801" gives position 8801. The upper-cased name is stored as the fixed name, which the
    // IDCuentaPorNomFijo lookups match later. Returns the new id, or the negative refusal code.
    int mayor(const QString &num, const QString &nom) {
        return f().AltaCuentas(2, 1, num.toInt(), num, nom, nom.toUpper(), QStringLiteral("Deudora"),
                               QStringLiteral("Activo Circulante"), 0, 0, 0, true, false, 1, 1, false, false);
    }
    // Creates a level 3 account under idMayor. The number's prefix is the literal 8801 whatever
    // the parent is, so position 2 gives "8801-2" even under account 8803.
    int sub(int idMayor, int pos, const QString &nom) {
        return f().AltaCuentas(3, 1, pos, QStringLiteral("8801-%1").arg(pos), nom, nom.toUpper(),
                               QStringLiteral("Deudora"), QStringLiteral("Activo Circulante"), idMayor, idMayor, 0,
                               false, false, 1, 1, false, false);
    }
    // Reads the first column of the first row, whatever its name. No row also gives 0, so an
    // expected 0 is conclusive only for queries that always return a row, such as COUNT(*).
    qint64 uno(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        qv::db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
};

TEST_F(Cuentas, CreateChangeFilterDelete) {
    // The charge inserted further down for s2 has no matching credit, so the books of this test
    // would not balance when they are checked at teardown.
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    const int m = mayor(QStringLiteral("8801"), QStringLiteral("Prueba mayor"));
    ASSERT_GT(m, 0) << f().MensajeError.toStdString();
    // This text is expected although the id above is positive: success is told by the return
    // value, not by an empty MensajeError.
    EXPECT_EQ(f().MensajeError,
              QStringLiteral("Hubo errores en el registro de la cuenta, favor de consultar a su administrador de "
                             "sistemas. "));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM vista_cuentas_contables WHERE idcuentacontable = :c"),
                  {{"c", m}}),
              1);
    EXPECT_GT(uno(QStringLiteral("SELECT idcuentacontableregistro FROM \"catalogo cuentas contables\" "
                                 "WHERE idcuentacontable = :c"),
                  {{"c", m}}),
              0);
    // s1 receives the changes below, while s2 keeps its name and position 2 and serves both as the
    // duplicate to collide with and as the unchanged control.
    const int s1 = sub(m, 1, QStringLiteral("Sub uno"));
    const int s2 = sub(m, 2, QStringLiteral("Sub dos"));
    ASSERT_GT(s1, 0);
    ASSERT_GT(s2, 0);

    struct Caso {
        const char *nombre;
        std::function<int()> llamada;
        int codigo;
        const char *mensaje;
    };
    // Each case is refused for one reason and relies on the rows created above. The repeated
    // subaccount asks for the free position 3, so its name alone causes -51. The repeated number
    // moves s1 to position 2, held by s2; its text is empty, yet a nonzero position is enough to
    // get past the -74 check for an empty number.
    const Caso casos[] = {
        {"mayor repetida", [&] { return mayor(QStringLiteral("8801"), QStringLiteral("Otra")); }, -50,
         "Ya existe una cuenta de mayor con ese número o nombre. "},
        {"subcuenta repetida", [&] { return sub(m, 3, QStringLiteral("Sub uno")); }, -51,
         "Ya existe una subcuenta con ese número o nombre en esa cuenta de mayor. "},
        {"cambio desconocido",
         [&] { return f().ModCuentas(s1, QStringLiteral("color"), {}, 0, {}, {}, 0, false, false); }, -68,
         "No es un tipo de cambio válido. "},
        {"cuenta inexistente",
         [&] { return f().ModCuentas(999999, QStringLiteral("nombre"), QStringLiteral("x"), 0, {}, {}, 0, false,
                                     false); },
         -69, "No se encontraron los datos para la cuenta de mayor de la cuenta seleccionada. "},
        {"nombre vacío", [&] { return f().ModCuentas(s1, QStringLiteral("nombre"), {}, 0, {}, {}, 0, false, false); },
         -70, "No debe estar vacío el parámetro del cambio nombre. "},
        {"número vacío", [&] { return f().ModCuentas(s1, QStringLiteral("número"), {}, 0, {}, {}, 0, false, false); },
         -74, "No debe estar vacío el parámetro del cambio número. "},
        {"número repetido",
         [&] { return f().ModCuentas(s1, QStringLiteral("número"), {}, 2, {}, {}, 0, false, false); }, -76,
         "Ya existe una subcuenta con ese número o posicion en esa cuenta de mayor. "},
        {"ieps sin cuenta", [&] { return f().AltaCuentasIEPS(0, Rate(8)); }, -66,
         "No está seleccionada la cuenta contable. "},
        {"entidad sin cuenta", [&] { return f().AltaCuentasEntidades(0, 5, QStringLiteral("Cliente")); }, -66,
         "Debe estar seleccionada la cuenta. "},
        {"eliminar sin cuenta", [&] { return f().EliminarCuentasContables(0); }, -5,
         "No tiene ninguna pIDCuentaContable seleccionada "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The call must run before the message is read, because MensajeError is shared by the
        // calls and describes the latest refusal.
        EXPECT_EQ(c.llamada(), c.codigo);
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje));
    }

    EXPECT_EQ(f().ModCuentas(s1, QStringLiteral("nombre"), QStringLiteral("Sub renombrada"), 0, {}, {}, 0, false,
                             false),
              1);
    // The new position travels in the numeric argument, with the text left empty; the query below
    // confirms that 7 was stored.
    EXPECT_EQ(f().ModCuentas(s1, QStringLiteral("número"), {}, 7, {}, {}, 0, false, false), 1);
    EXPECT_EQ(f().ModCuentas(s1, QStringLiteral("esexenta"), {}, 0, {}, {}, 0, true, false), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT posicion FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :c"),
                  {{"c", s1}}),
              7);
    EXPECT_TRUE(f().TieneParteExenta(s1));
    // The exemption was set on s1 only, so a change that reached its sibling would show here.
    EXPECT_FALSE(f().TieneParteExenta(s2));

    EXPECT_FALSE(f().TieneIEPS(s1));
    // A quota of six decimals is kept whole: 0.298800, not the double 0.29880000000000001.
    EXPECT_GT(f().AltaCuentasIEPS(s1, Rate::fromString(QStringLiteral("0.298800"))), 0);
    EXPECT_TRUE(f().TieneIEPS(s1));
    EXPECT_EQ(f().PorcentajeIEPSCuenta(s1).raw(), 2988000000);  // 0.2988 × 10^10
    EXPECT_EQ(f().PorcentajeIEPSCuenta(s1).toString(6), QStringLiteral("0.298800"));
    // A second quota for the same account is accepted, and from then on the account reads as 8
    // instead of 0.2988.
    EXPECT_GT(f().AltaCuentasIEPS(s1, Rate(8)), 0);
    EXPECT_EQ(f().PorcentajeIEPSCuenta(s1), Rate(8));

    // Filters by number and by column name; an unknown name changes nothing.
    EXPECT_EQ(f().ModFiltroCuentas(s1, 10, QString(), true), 1);
    EXPECT_EQ(f().ModFiltroCuentas(s1, 0, QStringLiteral("filtrocajachica"), true), 1);
    EXPECT_EQ(f().ModFiltroCuentas(s1, 0, QStringLiteral("filtrocajachica = 1; --"), false), 1);
    // Both flags set gives 1 + 1 = 2. Had the malformed name been applied with its false value,
    // filtrocajachica would be cleared and the sum would be 1, even though that call also returned
    // 1.
    EXPECT_EQ(uno(QStringLiteral("SELECT filtroacreeddiv + filtrocajachica AS n FROM \"cuentas contables filtro\" "
                                 "WHERE idcuentacontable = :c"),
                  {{"c", s1}}),
              2);

    // Deletion: refused with ledger lines or a customer link; a free account goes with its rows.
    exec(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                        "importe, fecha, ejercicio, mes) VALUES (1, 1, 'Cargo', :c, 10000, '2024-01-01', 2024, 1)"),
         {{"c", s2}});
    // The ledger line inserted just above is what blocks s2.
    EXPECT_EQ(f().EliminarCuentasContables(s2), -820);
    EXPECT_GT(f().AltaCuentasEntidades(s1, 5, QStringLiteral("Cliente")), 0);
    // s1 has no ledger lines, so this refusal comes from the customer link and has its own code.
    EXPECT_EQ(f().EliminarCuentasContables(s1), -821);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se puede eliminar la cuenta, es una cuenta de Clientes. "));
    // Both earlier subaccounts are now blocked, so the successful deletion needs a fresh one;
    // position 9 is free, with s1 at 7 and s2 at 2.
    const int s3 = sub(m, 9, QStringLiteral("Libre"));
    EXPECT_EQ(f().EliminarCuentasContables(s3), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :c"),
                  {{"c", s3}}),
              0);
}

TEST_F(Cuentas, PersonData) {
    const int m = mayor(QStringLiteral("8802"), QStringLiteral("Deudores prueba"));
    const int s = sub(m, 1, QStringLiteral("Juan Pérez"));
    Tfunc::CuentaDetalle d;
    d.idCuentaContable = s;
    d.nombre = QStringLiteral("Juan");
    d.paterno = QStringLiteral("Pérez");
    d.nomCompleto = QStringLiteral("Juan Pérez");
    d.tipoPersona = QStringLiteral("Física");
    d.usuario = QStringLiteral("prueba");
    EXPECT_GT(f().AltaCuentasDetalles(d), 0);
    EXPECT_GT(f().AltaCuentasDetalles(d), 0);  // stored again: one row
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"cuentas contables detalles\" "
                                 "WHERE idcuentacontable = :c"),
                  {{"c", s}}),
              1);
    // Only the account id is cleared; the rest of the record was accepted twice, so the refusal
    // can only come from the missing account.
    d.idCuentaContable = 0;
    EXPECT_EQ(f().AltaCuentasDetalles(d), -66);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Debe estar seleccionada la cuenta. "));
}

}  // namespace

namespace {

TEST_F(Cuentas, Lookups) {
    const int m = mayor(QStringLiteral("8803"), QStringLiteral("Busquedas prueba"));
    ASSERT_GT(m, 0);
    EXPECT_EQ(f().IDCuentaPorNomFijo(QStringLiteral("BUSQUEDAS PRUEBA")), m);
    // The text differs from the stored fixed name in case and by a trailing blank, and the lookup
    // answers 0 for no match.
    EXPECT_EQ(f().IDCuentaPorNomFijo(QStringLiteral("busquedas prueba ")), 0);
    EXPECT_EQ(f().IDCuentaPorNombre(QStringLiteral("Busquedas prueba")), m);
    const int s1 = sub(m, 1, QStringLiteral("Uno"));
    // Must be checked before s2 exists: the lookup gives an id only while the parent has a single
    // subaccount, and 0 once there are two.
    EXPECT_EQ(f().IDSubCuentaUnica(m), s1);
    const int s2 = sub(m, 2, QStringLiteral("Dos"));
    EXPECT_EQ(f().IDSubCuentaUnica(m), 0);
    EXPECT_EQ(f().IDSubCuentaPorNomFijo(m, QStringLiteral("DOS")), s2);
    EXPECT_EQ(f().IDSubCuentaPorNomFijoMayor(QStringLiteral("DOS"), QStringLiteral("BUSQUEDAS PRUEBA")), s2);
    EXPECT_EQ(f().IDSubCuentaPorNombre(m, QStringLiteral("Uno")), s1);
    EXPECT_EQ(f().IDSubCuentaPorPosicion(m, 2), s2);
    EXPECT_EQ(f().PosicionCuentaPorID(s2), 2);
    QString num, nom;
    EXPECT_EQ(f().DatosCuentaPorID(s2, num, nom), s2);
    // The prefix comes from the sub() helper, not from the parent, whose number is 8803.
    EXPECT_EQ(num, QStringLiteral("8801-2"));
    EXPECT_EQ(nom, QStringLiteral("Dos"));
    // Returns the id it was given, but fills in the name of the parent account.
    EXPECT_EQ(f().DatosCtaMayorPorID(s2, num, nom), s2);
    EXPECT_EQ(nom, QStringLiteral("Busquedas prueba"));

    // Filters by column name; a text that is not a filter column matches nothing.
    f().ModFiltroCuentas(s1, 0, QStringLiteral("filtrofacturacion"), true);
    // An empty filter name counts both subaccounts; naming the column leaves only s1, the one
    // flagged above.
    EXPECT_EQ(f().TotalSubCuentas(m, QString()), 2);
    EXPECT_EQ(f().TotalSubCuentas(m, QStringLiteral("filtrofacturacion")), 1);
    EXPECT_EQ(f().TotalSubCuentas(m, QStringLiteral("1 = 1 OR filtrofacturacion")), 0);
    EXPECT_EQ(f().IDSubCuentaFiltroPorNombre(m, QStringLiteral("filtrofacturacion"), QStringLiteral("Uno")), s1);
    // "Dos" exists under this parent but lacks the flag, so the name alone does not find it.
    EXPECT_EQ(f().IDSubCuentaFiltroPorNombre(m, QStringLiteral("filtrofacturacion"), QStringLiteral("Dos")), 0);
    EXPECT_FALSE(f().CuentaEsExenta(s1));
    EXPECT_EQ(f().IDRFCCuenta(s1), 0);

    EXPECT_EQ(f().UltimoNumPoliza(2024, 5, QStringLiteral("Diario")), 0);
    ASSERT_GT(f().AltaPoliza(4, 2024, 5, 1, QStringLiteral("x"), Currency(), Currency(), Currency(),
                             QDateTime(QDate(2024, 5, 1), QTime()), 0, QString()),
              0);
    EXPECT_EQ(f().UltimoNumPoliza(2024, 5, QStringLiteral("Diario")), 4);
    // Zero for year and month does not restrict the search, so the May entry is found; a real
    // month without entries, as June below, gives 0.
    EXPECT_EQ(f().UltimoNumPoliza(0, 0, QStringLiteral("Diario")), 4);
    EXPECT_EQ(f().UltimoNumPoliza(2024, 6, QStringLiteral("Diario")), 0);
}

}  // namespace
