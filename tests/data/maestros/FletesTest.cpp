// Freight records: trucks and their assignments, drivers, permit holders,
// the tariff catalogues, load reports and gas-unit settlements.
#include "tests/data/maestros/MaestrosFixture.h"

using qv::Currency;

namespace {

// The two helpers differ in effect: `camion` writes a truck at once and returns the result code,
// while `chofer` only fills a struct that the test then passes on.
class Fletes : public qv::test::MaestrosDb {
protected:
    // A fixed moment shared by the tests, so no result depends on the day they run.
    const QDateTime hoy{QDate(2024, 6, 15), QTime(8, 0)};
    // The number also becomes the text key and the plate (901 gives ABC901), so trucks with
    // different numbers share none of these. The result is returned unchecked, which lets a
    // refusal case call it for a number already taken.
    int camion(int numero) {
        return f().AltaCamiones(1, 1, QString(), numero, QString::number(numero), QString(), QStringLiteral("KW"),
                                QStringLiteral("2020"), QStringLiteral("ISX"), QString(),
                                QStringLiteral("ABC%1").arg(numero), Currency(), Currency(), hoy);
    }
    // `idChofer` and `idCamion` are left unset; a test that goes on to `ModChoferes` has to fill
    // them in itself.
    Tfunc::Chofer chofer(int numero, const QString &nombre) {
        Tfunc::Chofer c;
        c.numChofer = numero;
        c.nomChofer = nombre;
        c.paterno = nombre;
        c.tipoChofer = QStringLiteral("Operador");
        c.tipoPersona = QStringLiteral("Física");
        c.fechaRegistro = hoy;
        c.usuario = QStringLiteral("prueba");
        return c;
    }
};

TEST_F(Fletes, TrucksDriversAndAssignments) {
    const int c1 = camion(901);
    ASSERT_GT(c1, 0) << f().MensajeError.toStdString();
    const int d1 = f().AltaChoferes(1, 1, chofer(901, QStringLiteral("PEDRO RUIZ")));
    const int d2 = f().AltaChoferes(1, 1, chofer(902, QStringLiteral("LUIS GOMEZ")));
    ASSERT_GT(d1, 0);
    ASSERT_GT(d2, 0);
    // The number 901, the key P901 and this RFC are what the three permit holder refusals below
    // collide with, one at a time.
    const int p = f().AltaPermisionarios(901, QStringLiteral("P901"), QStringLiteral("Física"),
                                         QStringLiteral("PER010101AB1"), QStringLiteral("PEREZ"), QString(),
                                         QStringLiteral("ANA"), QStringLiteral("ANA PEREZ"), Currency(10), hoy);
    ASSERT_GT(p, 0);
    EXPECT_GT(f().AltaCamionPermisionarioChofer(c1, p, d1, hoy, QStringLiteral("prueba")), 0);
    // This call names no permit holder. The order matters: the assignment before it set one, and
    // the checks below expect the new assignment to have taken it over.
    EXPECT_GT(f().AltaCamionChofer(c1, d2, hoy), 0);
    // One current assignment, the earlier one ended, the permit holder kept.
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"camiones choferes\" WHERE idcamion = :c AND esactivo = 1"),
            {{"c", c1}}),
        1);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT idpermisionario FROM \"camiones choferes\" WHERE idcamion = :c AND esactivo = 1"),
            {{"c", c1}}),
        p);
    // The ended assignment must leave exactly one Baja entry in the register, found through the
    // assignments of this truck.
    EXPECT_EQ(uno(QStringLiteral(
                      "SELECT COUNT(*) AS n FROM \"camiones choferes registro\" r JOIN \"camiones choferes\" a "
                      "ON a.idcamionchofer = r.idcamionchofer WHERE a.idcamion = :c AND r.estadoregistro = 'Baja'"),
                  {{"c", c1}}),
              1);

    // Same number as the stored driver, new name: keeping one's own number is not a duplicate.
    auto d = chofer(901, QStringLiteral("PEDRO RUIZ DIAZ"));
    d.idChofer = d1;
    d.idCamion = c1;
    EXPECT_GT(f().ModChoferes(d), 0);
    // The struct is reused for two failures in turn, so the valid id has to be restored before the
    // number is changed. Otherwise the second failure would again be about the id.
    d.idChofer = 999999;
    EXPECT_EQ(f().ModChoferes(d), -1);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se encontró al Chofer seleccionado. "));
    d.idChofer = d1;
    d.numChofer = 902;  // the other driver's number
    // A refusal here returns 0, not a negative code, so a caller that only tests for values below
    // zero would take it for success. The message carries the new name from the struct.
    EXPECT_EQ(f().ModChoferes(d), 0);
    EXPECT_EQ(f().MensajeError,
              QStringLiteral("Hubo errores en la actualización de información del chofer PEDRO RUIZ DIAZ, favor de "
                             "consultar a su administrador de sistemas. "));

    EXPECT_GT(f().ModCamiones(c1, QStringLiteral("901"), QStringLiteral("Tractocamión"), QStringLiteral("KW"),
                              QStringLiteral("2021"), QStringLiteral("ISX"), QString(), QStringLiteral("XYZ1"),
                              Currency(30000), Currency(28000)),
              0);
    // Two different capacities were passed, 30000 and 28000, so this also catches the two being
    // swapped.
    EXPECT_EQ(uno(QStringLiteral("SELECT capacidadmax FROM camiones WHERE idcamion = :c"), {{"c", c1}}),
              Currency(30000).raw());

    // Taken after all the valid changes, so that only what the refused calls write could move
    // them.
    const qint64 camiones = cuenta("camiones"), registros = cuenta("camiones registro");
    compruebaCasos({
        {"camión repetido", [&] { return camion(901); }, -200, "Ya se encuentra un camión con ese número. "},
        {"camión inexistente",
         [&] { return f().ModCamiones(999999, {}, {}, {}, {}, {}, {}, {}, Currency(), Currency()); }, -1,
         "Error al modificar la información del camión. "},
        {"chofer repetido", [&] { return f().AltaChoferes(1, 1, chofer(901, QStringLiteral("OTRO"))); }, -202,
         "No se pudo insertar el registro del Chofer. "},
        {"permisionario número",
         [&] {
             // The key P9 and the RFC X1 are free, so only the number collides.
             return f().AltaPermisionarios(901, QStringLiteral("P9"), {}, QStringLiteral("X1"), {}, {}, {},
                                           QStringLiteral("X"), Currency(), hoy);
         },
         -374, "Ya se encuentra ese número de permisionario. "},
        {"permisionario rfc",
         [&] {
             // Number and key are free here; only the RFC is already held by permit holder 901.
             return f().AltaPermisionarios(902, QStringLiteral("P9"), {}, QStringLiteral("PER010101AB1"), {}, {}, {},
                                           QStringLiteral("X"), Currency(), hoy);
         },
         -375, "Ya se encuentra ese rfc para un permisionario. "},
        {"permisionario clave",
         [&] {
             // Only the key is taken. Each of the three duplicates has its own code, -374, -375
             // and -376, so a caller can tell which field to correct.
             return f().AltaPermisionarios(902, QStringLiteral("P901"), {}, QStringLiteral("X1"), {}, {}, {},
                                           QStringLiteral("X"), Currency(), hoy);
         },
         -376, "Ya se encuentra ese clave para un permisionario. "},
    });
    // Covers both truck refusals: neither the repeated number nor the change to a missing truck
    // may add a truck or a register entry.
    EXPECT_EQ(cuenta("camiones"), camiones);
    EXPECT_EQ(cuenta("camiones registro"), registros);
}

TEST_F(Fletes, TariffCatalogues) {
    // The number 901, the key VSA and the name are each reused by one refusal case below.
    const int ciudad =
        f().AltaCiudades(0, 901, QStringLiteral("VSA"), QStringLiteral("VILLAHERMOSA"), QString(), Currency(0), hoy);
    ASSERT_GT(ciudad, 0) << f().MensajeError.toStdString();
    const int tipo = f().AltaTiposRecEntrega(QStringLiteral("Recolección"), 901, QStringLiteral("Andén 1"), hoy);
    ASSERT_GT(tipo, 0);
    ASSERT_GT(f().AltaFraccionClase(901, 1, QStringLiteral("F901"), QStringLiteral("Fracción 901")), 0);
    // The id is read back from the table by number; the creation above is only checked for
    // success.
    const int fraccion =
        int(uno(QStringLiteral("SELECT idfraccion FROM \"fracciones clase\" WHERE numfraccion = 901")));
    // Where a case is about a duplicate, the other values are free, so each code belongs to one
    // field. The rest point at a missing record or leave a required id at 0.
    compruebaCasos({
        {"ciudad número",
         [&] { return f().AltaCiudades(0, 901, QStringLiteral("X"), QStringLiteral("X"), {}, Currency(), hoy); }, -360,
         "Ya se encuentra ese número de ciudad. "},
        {"ciudad clave",
         [&] { return f().AltaCiudades(0, 902, QStringLiteral("VSA"), QStringLiteral("X"), {}, Currency(), hoy); },
         -361, "Ya se encuentra esa clave de ciudad. "},
        {"ciudad nombre",
         [&] {
             // Number 902 and key X are free, so only the name collides.
             return f().AltaCiudades(0, 902, QStringLiteral("X"), QStringLiteral("VILLAHERMOSA"), {}, Currency(), hoy);
         },
         -362, "Ya se encuentra ese nombre de ciudad. "},
        {"cambio desconocido",
         [&] {
             // The last argument selects what is changed. The city and its values are the stored
             // ones, so the unknown word COLOR is the only reason to refuse; the same call with
             // KMS succeeds below.
             return f().ModCiudades(ciudad, 0, 901, QStringLiteral("VSA"), QStringLiteral("VILLAHERMOSA"), {},
                                    Currency(), QStringLiteral("COLOR"));
         },
         -378, "No está indicado un tipo de cambio correcto. "},
        {"fracción número", [&] { return f().AltaFraccionClase(901, 1, QStringLiteral("F9"), QStringLiteral("x")); },
         -370, "Ya se encuentra ese número de fracción. "},
        {"fracción clave", [&] { return f().AltaFraccionClase(902, 1, QStringLiteral("F901"), QStringLiteral("x")); },
         -371, "Ya se encuentra esa clave de fracción. "},
        {"fracción descripción",
         [&] { return f().AltaFraccionClase(902, 1, QStringLiteral("F902"), QStringLiteral("Fracción 901")); }, -372,
         "Ya se encuentra esa descripción para una fracción. "},
        {"fracción inexistente", [&] { return f().ModFracciones(999999, 1, 1, {}, {}); }, -380,
         "No se modificó el tipo de fracción seleccionado. "},
        {"recolección número",
         [&] { return f().AltaTiposRecEntrega(QStringLiteral("Recolección"), 901, QStringLiteral("X"), hoy); }, -365,
         "Ya se encuentra ese número de recolección o entrega. "},
        {"recolección nombre",
         [&] { return f().AltaTiposRecEntrega(QStringLiteral("Recolección"), 902, QStringLiteral("Andén 1"), hoy); },
         -366, "Ya se encuentra ese nombre de recolección o entrega. "},
        {"tipo inexistente", [&] { return f().ModTipoRecEntrega(999999, 1, QStringLiteral("x")); }, -379,
         "No se modificó el tipo de recolección o entrega. "},
        {"tarifa sin tipo", [&] { return f().AltaTarifaRecEntrega(999999, Currency(), Currency(10), hoy); }, -369,
         "No se registró la nueva tarifa. "},
        {"tarifa sin ciudad", [&] { return f().AltaTarifaClaseCiudad(0, 1, Currency(10), hoy); }, -381,
         "Debe estar seleccionada la ciudad. "},
        {"tarifa sin clase", [&] { return f().AltaTarifaClaseCiudad(ciudad, 0, Currency(10), hoy); }, -382,
         "Debe estar seleccionada la clase. "},
    });
    // A code outside the table leaves the text without a trailing blank.
    EXPECT_GT(f().ModCiudades(ciudad, 0, 901, QStringLiteral("VSA"), QStringLiteral("VILLAHERMOSA"), {}, Currency(120),
                              QStringLiteral("KMS")),
              0);
    // Amounts are stored as raw integers, so the expected 120 is converted before comparing.
    EXPECT_EQ(uno(QStringLiteral("SELECT kms FROM ciudades WHERE idciudad = :c"), {{"c", ciudad}}),
              Currency(120).raw());
    // The fraction keeps its own number and key while other values change, and that must not count
    // as a duplicate of itself.
    EXPECT_GT(f().ModFracciones(fraccion, 901, 2, QStringLiteral("F901"), QStringLiteral("Fracción 901 B")), 0);
    EXPECT_GT(f().ModTipoRecEntrega(tipo, 901, QStringLiteral("Andén 2")), 0);
    EXPECT_GT(f().AltaTarifaRecEntrega(tipo, Currency(100), Currency(350), hoy), 0);
    // The counterpart of the two refusals above: with both the city and the class given, the
    // tariff is accepted.
    EXPECT_GT(f().AltaTarifaClaseCiudad(ciudad, 1, Currency(1200), hoy), 0);
}

TEST_F(Fletes, LoadReportsAndSettlements) {
    const int c1 = camion(905);
    ASSERT_GT(c1, 0);
    const int informe = f().AltaInformeCarga(0, c1, 0, 9901, 1, 2, hoy);
    ASSERT_GT(informe, 0) << f().MensajeError.toStdString();
    // Registering the number again in the same company returns the existing report, even though
    // one argument differs (3 instead of 2).
    EXPECT_EQ(f().AltaInformeCarga(0, c1, 0, 9901, 1, 3, hoy), informe);
    EXPECT_EQ(f().IDInformeCargaPorNum(9901), informe);
    // An unknown number gives 0, not a negative code.
    EXPECT_EQ(f().IDInformeCargaPorNum(9902), 0);
    EXPECT_GT(f().AltaInformeCargaDetalle(informe, 501), 0);
    // Unlike the report itself, a repeated detail is refused.
    EXPECT_EQ(f().AltaInformeCargaDetalle(informe, 501), -399);
    // The result is the number of details removed. Getting 1 also shows that the refused duplicate
    // was not stored, and the second call finds nothing left.
    EXPECT_EQ(f().EliminaInformeCargaDetalles(informe), 1);
    EXPECT_EQ(f().EliminaInformeCargaDetalles(informe), 0);
    // The same number in another company is taken.
    dbm().IDEmpresa = 2;
    // The arguments are those of the first call; only the current company differs. The number is
    // therefore unique across companies, and the other company gets a refusal instead of the id.
    EXPECT_EQ(f().AltaInformeCarga(0, c1, 0, 9901, 1, 2, hoy), -399);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Ya se encuentra ese número de informe. "));
    // The company is state shared by later calls, so it is put back before the settlements.
    dbm().IDEmpresa = 1;

    compruebaCasos({
        {"lectura final menor",
         [&] {
             // The final reading of 400 lies below the initial 500.
             return f().AltaLiquidacionCamiones(1, 1, QStringLiteral("Lectura"), c1, 1, 1, Currency(500), Currency(400),
                                                hoy, QStringLiteral("prueba"), 0, 0);
         },
         -207, "La lectura final debe ser mayor a la inicial. "},
    });
    const int liq = f().AltaLiquidacionCamiones(1, 1, QStringLiteral("Lectura"), c1, 1, 1, Currency(400), Currency(500),
                                                hoy, QStringLiteral("prueba"), 0, 0);
    ASSERT_GT(liq, 0);
    // The litres are derived from the readings: 500 - 400 = 100.
    EXPECT_EQ(uno(QStringLiteral("SELECT litrosvendidos FROM \"liquidaciones de camiones\" WHERE idliquidacion = :l"),
                  {{"l", liq}}),
              Currency(100).raw());
    // The readings 500 to 600 are valid and follow on from the previous ones. All other arguments
    // repeat those of the stored settlement, so -208 comes from them and not from the readings.
    EXPECT_EQ(f().AltaLiquidacionCamiones(1, 1, QStringLiteral("Lectura"), c1, 1, 1, Currency(500), Currency(600), hoy,
                                          QStringLiteral("prueba"), 0, 0),
              -208);
    EXPECT_GT(f().AltaLiquidacionCamionesReg(liq, hoy, QStringLiteral("Abono"), QStringLiteral("Abono"),
                                             QStringLiteral("Rem"), Currency(900), 77, QStringLiteral("prueba")),
              0);
    // An exact repeat of the entry above, refused so that the same payment is not entered twice in
    // the settlement.
    EXPECT_EQ(f().AltaLiquidacionCamionesReg(liq, hoy, QStringLiteral("Abono"), QStringLiteral("Abono"),
                                             QStringLiteral("Rem"), Currency(900), 77, QStringLiteral("prueba")),
              -208);
}

}  // namespace
