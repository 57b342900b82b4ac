// Catalogue entries, rows of the shared carta porte catalogues, each
// company's SAT catalogue filters and its units of measure.
#include "tests/data/maestros/MaestrosFixture.h"

#include "platform/db/Transaction.h"

namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class Catalogos : public qv::test::MaestrosDb {};

// The successful entries at the top also prepare the rejections below: keys 99999901, Z9 and
// 99999999 and the name "Grupo Z" must already exist for the repeated cases to fail as expected.
TEST_F(Catalogos, EntryCodes) {
    EXPECT_GT(f().AltaCatalogoProdServ(QStringLiteral("99999901"), QStringLiteral("Servicio de prueba")), 0);
    // This wrapper leaves its general text on success too.
    EXPECT_EQ(f().MensajeError,
              QStringLiteral("Hubo errores en el registro del catálogo, favor de consultar a su administrador de "
                             "sistemas. "));
    EXPECT_GT(f().AltaCatalogoDivision(QStringLiteral("Producto"), QStringLiteral("Z9"), QStringLiteral("División Z")),
              0);
    // Unlike the product wrapper above, this one leaves the message empty on success, so the text
    // alone cannot tell success from failure across wrappers.
    EXPECT_EQ(f().MensajeError, QString());
    EXPECT_GT(f().AltaCatalogoGrupo(QStringLiteral("Z999"), QStringLiteral("Grupo Z")), 0);
    EXPECT_GT(f().AltaCatalogoFraccionAran(QStringLiteral("99999999"), QStringLiteral("Fracción Z"), QStringLiteral("01")),
              0);
    const char *general = "Hubo errores en el registro del catálogo, favor de consultar a su administrador de sistemas. ";
    // Each entry holds a label, the call, the expected code and the expected message. The third
    // call returns a comparison, so its 1 means true, not a row id. Repeats are judged differently
    // per catalogue: a division clashes on key Z9 although its name is new, and "producto" in
    // lower case passes as a type; a group clashes on its name alone, ignoring case, although key
    // Z998 is new; a product may share its description with another key. The blank arguments are
    // single spaces, which count as missing.
    compruebaCasos({
        {"prodserv vacío", [&] { return f().AltaCatalogoProdServ(QStringLiteral(" "), QStringLiteral("x")); }, -220,
         "Debe de indicar una clave o descripcion del producto o servicio. "},
        {"prodserv repetido",
         [&] { return f().AltaCatalogoProdServ(QStringLiteral("99999901"), QStringLiteral("Otro")); }, -221,
         "Ya se encuentra registrada esa descripcion o clave del producto o servicio. "},
        // The SAT gives one text to several keys: another key with the same
        // description is a concept of its own.
        {"prodserv de otra clave con la misma descripción",
         [&] { return f().AltaCatalogoProdServ(QStringLiteral("99999902"), QStringLiteral("servicio de prueba")) > 0; },
         1, "Hubo errores en el registro del catálogo, favor de consultar a su administrador de sistemas. "},
        {"división sin tipo", [&] { return f().AltaCatalogoDivision(QStringLiteral(" "), QStringLiteral("Z8"), QStringLiteral("x")); },
         -218, "Debe de indicar una tipo ya sea producto o servicio. "},
        {"división de otro tipo",
         [&] { return f().AltaCatalogoDivision(QStringLiteral("Mueble"), QStringLiteral("Z8"), QStringLiteral("x")); },
         -219, "El campo tipo solo debe ser producto o servicio. "},
        {"división sin clave",
         [&] { return f().AltaCatalogoDivision(QStringLiteral("Servicio"), QStringLiteral(" "), QStringLiteral("x")); },
         -220, "Debe de indicar una clave de la divisióno servicio. "},
        {"división sin nombre",
         [&] { return f().AltaCatalogoDivision(QStringLiteral("Servicio"), QStringLiteral("Z8"), QStringLiteral(" ")); },
         -222, general},
        {"división repetida",
         [&] { return f().AltaCatalogoDivision(QStringLiteral("producto"), QStringLiteral("Z9"), QStringLiteral("y")); },
         -221, "Ya se encuentra registrada esa descripcion o clave de la division. "},
        {"grupo repetido", [&] { return f().AltaCatalogoGrupo(QStringLiteral("Z998"), QStringLiteral("grupo z")); },
         -221, "Ya se encuentra registrada esa descripcion o clave del grupo. "},
        {"fracción sin clave",
         [&] { return f().AltaCatalogoFraccionAran(QStringLiteral(" "), QStringLiteral("x"), QStringLiteral("01")); },
         -250, "Debe de proporcionar la clave de la fracción arancelaria. "},
        {"fracción sin descripción",
         [&] { return f().AltaCatalogoFraccionAran(QStringLiteral("99999998"), QStringLiteral(" "), QStringLiteral("01")); },
         -251, "Debe de proporcionar la descripción de la fracción arancelaria. "},
        {"fracción repetida",
         [&] { return f().AltaCatalogoFraccionAran(QStringLiteral("99999999"), QStringLiteral("x"), QStringLiteral("01")); },
         -252, "Ya se encuentra registrada esa fracción arancelaria. "},
    });
}

TEST_F(Catalogos, SharedCartaPorteRowsKeepQuotes) {
    {
        // The block closes the transaction before the rows are read back and before the insert
        // that is expected to throw.
        qv::db::Transaction carga(business());
        EXPECT_EQ(f().InsertaCatCPMunicipio(1, QStringLiteral("901"), QStringLiteral("TAB"),
                                            QStringLiteral("Villa de O'Higgins")),
                  1);
        // The return value is not the first argument: 2 is passed and 1 is expected. The duplicate
        // insert further down changes only the first argument, from 2 to 3, and the last, from 1
        // to 0, so its clash comes from the values both calls share.
        EXPECT_EQ(f().InsertaCatCPCodigoPostal(2, QStringLiteral("99001"), QStringLiteral("TAB"), QStringLiteral("004"),
                                               QStringLiteral("01"), 1),
                  1);
        carga.commit();
    }
    // The apostrophe would end a SQL literal if the name were pasted in unescaped; reading the
    // same text back shows it was stored once and whole.
    EXPECT_EQ(texto(QStringLiteral("SELECT descripcion FROM conta_general.\"catcp municipio\" WHERE cvemunicipio = '901' "
                                   "AND cveestado = 'TAB'")),
              QStringLiteral("Villa de O'Higgins"));
    EXPECT_EQ(uno(QStringLiteral("SELECT estimulofiscal FROM conta_general.\"catcp codigospostales\" "
                                 "WHERE cvecodpostal = '99001'")),
              1);
    // A duplicate key reaches the caller as a database error.
    EXPECT_THROW(f().InsertaCatCPCodigoPostal(3, QStringLiteral("99001"), QStringLiteral("TAB"), QStringLiteral("004"),
                                              QStringLiteral("01"), 0),
                 qv::db::DbError);
}

TEST_F(Catalogos, FilterOfOneCompanyLeavesTheOthers) {
    // The company filters pick from the shared catalogues, so both keys must exist there before
    // any company can add them.
    exec(QStringLiteral("INSERT INTO \"cat usocfdi\" (cveusocfdi, descripcion) VALUES ('ZZ1', 'Uso de prueba')"));
    ASSERT_EQ(f().InsertaCatCPClaveUnidadPeso(1, QStringLiteral("ZZ9"), QStringLiteral("Unidad Z"), QString(), QString(),
                                              QString(), QString()),
              1);
    // A table name cannot be a bound parameter, so it is inserted into the text, while the company
    // is bound.
    auto filas = [&](const char *tabla, int empresa) {
        return uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\" WHERE idempresa = :e").arg(QString::fromLatin1(tabla)),
                   {{"e", empresa}});
    };
    // Company 1 may already have entries from the demo, so later counts are compared with this
    // one. For company 2 the test expects exactly 1, which relies on it starting with none.
    const qint64 usosDe1 = filas("cat usocfdi empresa", 1);
    // Company 2 takes both entries.
    dbm().IDEmpresa = 2;
    // The wrappers take no company argument; they act on the one set in dbm().IDEmpresa, so every
    // switch of company must come before the calls it is meant for.
    EXPECT_GT(f().AltaCatUsoCFDIEmp(QStringLiteral("ZZ1"), QStringLiteral("Uso de prueba")), 0);
    EXPECT_EQ(f().MensajeError, QString());
    EXPECT_GT(f().AltaCatCPCveUnidadPesoEmp(QStringLiteral("ZZ9")), 0);
    // Only the key ZZ9 was passed, so the name must have been copied from the catalogue row
    // inserted above.
    EXPECT_EQ(texto(QStringLiteral("SELECT nomunidad FROM \"catcp clave unidad peso empresa\" WHERE idempresa = 2")),
              QStringLiteral("Unidad Z"));
    // Company 1 switches them on and off.
    dbm().IDEmpresa = 1;
    EXPECT_GT(f().AltaCatUsoCFDIEmp(QStringLiteral("ZZ1"), QStringLiteral("Uso de prueba")), 0);
    // Adding an entry the company already has still returns a positive value but creates no second
    // row: the count below rises by 1, not 2.
    EXPECT_GT(f().AltaCatUsoCFDIEmp(QStringLiteral("ZZ1"), QStringLiteral("Uso de prueba")), 0);
    EXPECT_EQ(filas("cat usocfdi empresa", 1), usosDe1 + 1);
    EXPECT_GT(f().AltaCatCPCveUnidadPesoEmp(QStringLiteral("ZZ9")), 0);
    EXPECT_GT(f().EliminarCatUsoCFDIEmp(QStringLiteral("ZZ1"), QStringLiteral("Uso de prueba")), 0);
    EXPECT_GT(f().EliminarCatCPClaveUnidadPesoEmp(QStringLiteral("ZZ9")), 0);
    EXPECT_EQ(filas("cat usocfdi empresa", 1), usosDe1);
    EXPECT_EQ(filas("catcp clave unidad peso empresa", 1), 0);
    // Both of company 2's rows must outlive company 1's removals of the same keys.
    EXPECT_EQ(filas("cat usocfdi empresa", 2), 1);
    EXPECT_EQ(filas("catcp clave unidad peso empresa", 2), 1);
    // A key that is not in the catalogue, or an empty one, is not added.
    EXPECT_EQ(f().AltaCatUsoCFDIEmp(QStringLiteral("NOEX"), QStringLiteral("x")), 0);
    // Zero, not a negative code, reports that nothing was added.
    EXPECT_EQ(f().AltaCatMonedaEmp(QString()), 0);
}

TEST_F(Catalogos, EveryFilterAddsAndRemoves) {
    // One entry per catalogue, switched on and off through its pair of wrappers.
    exec(QStringLiteral("INSERT INTO \"catcp configautotransporte\" (cveconfigauto) VALUES ('ZZC2')"));
    EXPECT_GT(f().AltaCatCPConfigAutotransporteEmp(QStringLiteral("ZZC2"), QString(), 0), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT aniomodelovm FROM \"catcp configautotransporte empresa\" WHERE idempresa = 1")), 0);
    // Adding the same key again carries a new plate and year: the year read back goes from 0 to
    // 2020. The removal afterwards needs the key alone.
    EXPECT_GT(f().AltaCatCPConfigAutotransporteEmp(QStringLiteral("ZZC2"), QStringLiteral("ABC123"), 2020), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT aniomodelovm FROM \"catcp configautotransporte empresa\" WHERE idempresa = 1")),
              2020);
    EXPECT_GT(f().EliminarCatCPConfigAutoEmp(QStringLiteral("ZZC2")), 0);
    EXPECT_EQ(cuenta("catcp configautotransporte empresa"), 0);

    exec(QStringLiteral("INSERT INTO \"cat moneda\" (cvemoneda, descripcion) VALUES ('ZZM', 'Moneda Z')"));
    EXPECT_GT(f().AltaCatMonedaEmp(QStringLiteral("ZZM")), 0);
    EXPECT_GT(f().EliminarCatMonedaEmp(QStringLiteral("ZZM")), 0);
    // The count is limited to ZZM because the company may hold other currencies. It has no company
    // condition, so a ZZM row left under any company would fail it.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat moneda empresa\" WHERE cvemoneda = 'ZZM'")), 0);
}

TEST_F(Catalogos, CompanyUnitsOfMeasure) {
    auto unidades = [&](int empresa) {
        return uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"unidades medida empresas\" WHERE idempresa = :e"),
                   {{"e", empresa}});
    };
    // Clears company 1's units first, so the counts that follow start from zero whatever the demo
    // brought. Success is told by the positive result, since the message reads like an error even
    // then.
    EXPECT_GT(f().EliminarUniMedEmp(), 0);
    EXPECT_EQ(f().MensajeError,
              QStringLiteral("Error desconocido, no se eliminaron correctamente los registros de unidades de medida de "
                             "la Empresa. "));
    EXPECT_EQ(unidades(1), 0);
    EXPECT_GT(f().AltaUnidadesMedEmp(QStringLiteral("Pieza")), 0);
    EXPECT_GT(f().AltaUnidadesMedEmp(QStringLiteral("Pieza")), 0);
    EXPECT_GT(f().AltaUnidadesMedEmp(QStringLiteral(" Tarima ")), 0);
    // Three adds give two rows: the second "Pieza" is accepted without a new row, and " Tarima "
    // is the other unit.
    EXPECT_EQ(unidades(1), 2);
    // The shared table holds the name once and without the surrounding spaces it was passed with.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"unidades medida\" WHERE nomunidadmed = 'Tarima'")), 1);
    dbm().IDEmpresa = 2;
    // Company 2 may already have units, so its count is taken before the add. The +1 at the end
    // holds only if "Tarima" was not among them.
    const qint64 deDos = unidades(2);
    EXPECT_GT(f().AltaUnidadesMedEmp(QStringLiteral("Tarima")), 0);
    dbm().IDEmpresa = 1;
    // The removal takes no unit and clears the whole list of the current company, which is why
    // company 1 is selected again first; company 2 must keep its units, the new one included.
    EXPECT_GT(f().EliminarUniMedEmp(), 0);
    EXPECT_EQ(unidades(1), 0);
    EXPECT_EQ(unidades(2), deDos + 1);
}

}  // namespace
