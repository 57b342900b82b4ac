/*
 * Checks the lookups of Tfunc, which turn a number, key or name into an id, or an id into a name,
 * against rows seeded in the test database. The first test is a table: a case is a closure that
 * makes one call and gives its answer as text, and one loop compares it with the expected text. An
 * id lookup answers 0 when nothing matches; a cheque number held by two rows answers -1. The last
 * test seeds catalogue rows for a second company and runs the same closures before and after
 * dbm().IDEmpresa changes.
 */
#include "platform/ui/Lista.h"
#include "tests/data/listas/ListasFixture.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace qv::test {

namespace {

// One lookup call and its answer (ids and numbers written in decimal).
struct CasoConsulta {
    // Label for SCOPED_TRACE; it tells a failing case from the others, since they share one
    // EXPECT_EQ.
    const char *nombre;
    // Takes the account id as an argument because it is known only at run time; the catalogue
    // cases ignore it.
    std::function<QString(Tfunc &, int banco)> consulta;
    QString esperado;
};

QString n(int v) {
    return QString::number(v);
}

// Adapts the lookups that hand a name back through a reference, so that a case can return it as
// text like the others.
QString nombre(const std::function<void(QString &)> &lee) {
    // Starts filled, so a lookup that finds nothing must clear it.
    QString s = u"viejo"_s;
    lee(s);
    return s;
}

// Amounts are raw ten-thousandths, so 100 is 0.01: 12345000 + 100 = 12345100 turns 1,234.50 into
// 1,234.51.
const qv::Currency Centavo = qv::Currency::fromRaw(100);

}  // namespace

// The payment lookups over the statement fixture's payments, and the
// freight catalogue lookups over the demo firm, with a few rows of another
// company or branch that must not count.
TEST_F(ListasDb, TablaDeConsultas) {
    const int banco = cuentaBanco();
    // A second cheque 101 (another year) of the account, a cheque of another
    // company and a card payment of another card.
    exec(
        u"INSERT INTO vista_cheques_datos_principales VALUES "
        "(11, 1, 1, :b, 'Cheque', 0, 101, 3, 2023, '2023-03-01 00:00:00', 12345000, 'Papelería', 'Activo', ''),"
        "(12, 2, 1, :b, 'Cheque', 0, 108, 5, 2024, '2024-05-05 00:00:00', 10000, 'Otra empresa', 'Activo', ''),"
        "(13, 1, 1, :b, 'Tarjeta de Débito', 1111, 302, 5, 2024, '2024-05-06 00:00:00', 10000, 'Caseta', "
        "'Activo', '')"_s,
        {{"b", banco}});
    // 5001 differs from the 1 that an unknown account gets, so the expected answer can only come
    // from this column.
    exec(u"UPDATE \"bancos cuentas\" SET iniciocheques = 5001 WHERE idcuentacontable = :b"_s, {{"b", banco}});
    // A city of another company (higher number, its own key) and a truck of
    // another branch.
    exec(
        u"INSERT INTO ciudades (idempresa, idsucursal, numciudad, claveciudad, nomciudad) "
        "VALUES (2, 1, 9, 'TIJ', 'Tijuana')"_s);
    exec(u"INSERT INTO camiones (idempresa, idsucursal, tipocamion, numcamion) VALUES (1, 2, '', 7)"_s);
    // The database assigns the id, so it is read back by key. A name is found by id even for a
    // city of another company, while the lookup of the key TIJ answers 0.
    const int tijuana = contar(u"SELECT idciudad AS n FROM ciudades WHERE claveciudad = 'TIJ'"_s);

    // The closures that use these texts hold them by reference, as with tijuana, so they must stay
    // in scope until the loop has run.
    const QString cheque = u"Cheque"_s, tarjeta = u"Tarjeta de Débito"_s, transf = u"Transferencia"_s;
    // The extra arguments count by kind of payment. Transfer 201 is found for April 2024 (id 4)
    // but not for May 2024 or April 2023, and card payment 301 is found with card 4321 but not
    // with 1111. The cheque cases pass 0 for card, year and month.
    const std::vector<CasoConsulta> casos{
        // By number: a cheque by its number within the company, whatever the branch or month.
        {"cheque unico", [&](Tfunc &f, int b) { return n(f.IDChequePorNumero(b, 102, 0, 0, 0, cheque)); }, u"2"_s},
        {"cheque de otra sucursal", [&](Tfunc &f, int b) { return n(f.IDChequePorNumero(b, 107, 0, 0, 0, cheque)); },
         u"10"_s},
        {"cheque repetido", [&](Tfunc &f, int b) { return n(f.IDChequePorNumero(b, 101, 0, 0, 0, cheque)); }, u"-1"_s},
        {"cheque inexistente", [&](Tfunc &f, int b) { return n(f.IDChequePorNumero(b, 999, 0, 0, 0, cheque)); },
         u"0"_s},
        {"cheque de otra empresa", [&](Tfunc &f, int b) { return n(f.IDChequePorNumero(b, 108, 0, 0, 0, cheque)); },
         u"0"_s},
        {"cheque de otra cuenta",
         [&](Tfunc &f, int b) { return n(f.IDChequePorNumero(b + 100000, 102, 0, 0, 0, cheque)); }, u"0"_s},
        {"numero de transferencia como cheque",
         [&](Tfunc &f, int b) { return n(f.IDChequePorNumero(b, 201, 0, 0, 0, cheque)); }, u"0"_s},
        {"tarjeta", [&](Tfunc &f, int b) { return n(f.IDChequePorNumero(b, 301, 4321, 0, 0, tarjeta)); }, u"6"_s},
        {"tarjeta equivocada", [&](Tfunc &f, int b) { return n(f.IDChequePorNumero(b, 301, 1111, 0, 0, tarjeta)); },
         u"0"_s},
        {"transferencia del mes", [&](Tfunc &f, int b) { return n(f.IDChequePorNumero(b, 201, 0, 2024, 4, transf)); },
         u"4"_s},
        {"transferencia de otro mes",
         [&](Tfunc &f, int b) { return n(f.IDChequePorNumero(b, 201, 0, 2024, 5, transf)); }, u"0"_s},
        {"transferencia de otro ejercicio",
         [&](Tfunc &f, int b) { return n(f.IDChequePorNumero(b, 201, 0, 2023, 4, transf)); }, u"0"_s},
        {"otro tipo sin numero", [&](Tfunc &f, int b) { return n(f.IDChequePorNumero(b, 0, 0, 0, 0, u"Efectivo"_s)); },
         u"0"_s},

        // By number and amount within the month.
        {"cheque por importe",
         [&](Tfunc &f, int b) {
             // Cheque 101 exists twice with this same amount of 1,234.50: id 1 and the seeded id
             // 11 of March 2023. Asking for May 2024 leaves id 1, where the lookup by number alone
             // answers -1.
             return n(f.IDChequePorImporte(2024, 5, b, 101, 0, cheque, {}, qv::Currency::fromRaw(12345000)));
         },
         u"1"_s},
        {"cheque con otro importe",
         [&](Tfunc &f, int b) {
             // Number, account and month still match here, so the one centavo of difference is
             // what turns the answer into 0.
             return n(f.IDChequePorImporte(2024, 5, b, 101, 0, cheque, {}, qv::Currency::fromRaw(12345000) + Centavo));
         },
         u"0"_s},
        {"cheque de otro mes",
         [&](Tfunc &f, int b) {
             return n(f.IDChequePorImporte(2024, 4, b, 101, 0, cheque, {}, qv::Currency::fromRaw(12345000)));
         },
         u"0"_s},
        {"tarjeta por importe",
         [&](Tfunc &f, int b) {
             return n(f.IDChequePorImporte(2024, 5, b, 301, 4321, tarjeta, {}, qv::Currency::fromRaw(2500000)));
         },
         u"6"_s},
        {"tarjeta con otro importe",
         [&](Tfunc &f, int b) {
             // 240.00 against the 250.00 of the payment found above: for a card the amount must
             // agree, as for a cheque. The transfer in the next case is found by number and month
             // even though it is asked for with a mere 0.01.
             return n(f.IDChequePorImporte(2024, 5, b, 301, 4321, tarjeta, {}, qv::Currency::fromRaw(2400000)));
         },
         u"0"_s},
        {"transferencia sin importe",
         [&](Tfunc &f, int b) { return n(f.IDChequePorImporte(2024, 4, b, 201, 0, transf, u"x"_s, Centavo)); }, u"4"_s},
        {"cheque de otra empresa por importe",
         [&](Tfunc &f, int b) {
             // Seeded row 12 matches in account, number, month and amount (10000 is 1.00), so the
             // company is what keeps it out.
             return n(f.IDChequePorImporte(2024, 5, b, 108, 0, cheque, {}, qv::Currency::fromRaw(10000)));
         },
         u"0"_s},

        {"inicio de cheques", [&](Tfunc &f, int b) { return n(f.InicioChequesBancoCuenta(b)); }, u"5001"_s},
        {"inicio de cheques sin cuenta", [&](Tfunc &f, int b) { return n(f.InicioChequesBancoCuenta(b + 100000)); },
         u"1"_s},

        // Ids by key, number or name; names by id.
        {"ciudad por clave", [](Tfunc &f, int) { return n(f.IDCiudadPorClave(u"GDL"_s)); }, u"2"_s},
        {"ciudad de otra empresa por clave", [](Tfunc &f, int) { return n(f.IDCiudadPorClave(u"TIJ"_s)); }, u"0"_s},
        {"ciudad por clave en minusculas", [](Tfunc &f, int) { return n(f.IDCiudadPorClave(u"gdl"_s)); }, u"0"_s},
        {"clave con comilla", [](Tfunc &f, int) { return n(f.IDCiudadPorClave(u"X' OR '1' = '1"_s)); }, u"0"_s},
        {"nombre de ciudad", [](Tfunc &f, int) { return nombre([&](QString &s) { f.NomCiudadPorID(1, s); }); },
         u"Monterrey"_s},
        {"nombre de ciudad de otra empresa",
         [&](Tfunc &f, int) { return nombre([&](QString &s) { f.NomCiudadPorID(tijuana, s); }); }, u"Tijuana"_s},
        {"nombre de ciudad inexistente",
         [](Tfunc &f, int) { return nombre([&](QString &s) { f.NomCiudadPorID(999, s); }); }, u""_s},
        {"camion por numero", [](Tfunc &f, int) { return n(f.IDCamionPorNum(1)); }, u"1"_s},
        {"camion inexistente", [](Tfunc &f, int) { return n(f.IDCamionPorNum(99)); }, u"0"_s},
        {"chofer por numero", [](Tfunc &f, int) { return n(f.IDChoferPorNum(1)); }, u"1"_s},
        {"chofer por nombre", [](Tfunc &f, int) { return n(f.IDChoferPorNombre(u"Martínez López Juan"_s)); }, u"1"_s},
        {"chofer inexistente", [](Tfunc &f, int) { return n(f.IDChoferPorNombre(u"Martínez"_s)); }, u"0"_s},
        {"recoleccion por numero", [](Tfunc &f, int) { return n(f.IDRecoleccionPorNum(u"Recolección"_s, 1)); }, u"1"_s},
        {"entrega por numero", [](Tfunc &f, int) { return n(f.IDRecoleccionPorNum(u"Entrega"_s, 1)); }, u"2"_s},
        {"entrega inexistente", [](Tfunc &f, int) { return n(f.IDRecoleccionPorNum(u"Entrega"_s, 5)); }, u"0"_s},
        {"entrega por nombre",
         [](Tfunc &f, int) { return n(f.IDRecoleccionPorNombre(u"Entrega"_s, u"Mismo domicilio"_s)); }, u"2"_s},
        {"nombre de entrega como recoleccion",
         [](Tfunc &f, int) { return n(f.IDRecoleccionPorNombre(u"Recolección"_s, u"Mismo domicilio"_s)); }, u"0"_s},
        {"fraccion por numero", [](Tfunc &f, int) { return n(f.IDFraccionPorNum(1)); }, u"1"_s},
        {"fraccion inexistente", [](Tfunc &f, int) { return n(f.IDFraccionPorNum(2)); }, u"0"_s},
        {"maniobra por numero", [](Tfunc &f, int) { return n(f.IDManiobraPorNum(2)); }, u"2"_s},
        {"maniobra por nombre", [](Tfunc &f, int) { return n(f.IDManiobraPorNombre(u"Carga"_s)); }, u"1"_s},
        {"maniobra inexistente", [](Tfunc &f, int) { return n(f.IDManiobraPorNombre(u"Carga%"_s)); }, u"0"_s},
        {"nombre de maniobra", [](Tfunc &f, int) { return nombre([&](QString &s) { f.NomManiobraPorID(2, s); }); },
         u"Descarga"_s},
        {"nombre de maniobra inexistente",
         [](Tfunc &f, int) { return nombre([&](QString &s) { f.NomManiobraPorID(0, s); }); }, u""_s},
        {"tipo de cobro por numero", [](Tfunc &f, int) { return n(f.IDTipoCobroPorNum(2)); }, u"2"_s},
        {"tipo de cobro inexistente", [](Tfunc &f, int) { return n(f.IDTipoCobroPorNum(3)); }, u"0"_s},
        {"permisionario por clave", [](Tfunc &f, int) { return n(f.IDPermisionarioPorClave(u"P01"_s)); }, u"1"_s},
        {"permisionario por nombre",
         [](Tfunc &f, int) { return n(f.IDPermisionarioPorNombre(u"Pérez Luna Roberto"_s)); }, u"1"_s},
        {"permisionario sin nombre", [](Tfunc &f, int) { return n(f.IDPermisionarioPorNombre(QString())); }, u"0"_s},
    };
    // Twice: the second round runs on the statements prepared by the first.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const CasoConsulta &caso : casos) {
            SCOPED_TRACE(caso.nombre);
            EXPECT_EQ(caso.consulta(f(), banco), caso.esperado);
        }
    }
}

// A pick-up place is found by its type and name.
TEST_F(ListasDb, RecoleccionPorNombre) {
    exec(
        u"INSERT INTO \"tipos recoleccion entrega\" (idempresa, idsucursal, tiporecoleccion, numrecoleccion, "
        "recoleccion) VALUES (1, 1, 'Entrega', 4, 'Bodega')"_s);
    EXPECT_EQ(f().IDRecoleccionPorNombre(u"Entrega"_s, u"Bodega"_s),
              contar(u"SELECT idrecoleccion AS n FROM \"tipos recoleccion entrega\" WHERE recoleccion = 'Bodega'"_s));
}

}  // namespace qv::test

namespace qv::test {

// Trucks, drivers, pick-up places and permit holders of another company of
// the firm, each with a number, key or name the login company lacks: no
// lookup or list of the login company answers with them, and the other
// company, logged in, finds them.
TEST_F(ListasDb, LosCatalogosDeFletesSonDeCadaEmpresa) {
    exec(u"INSERT INTO camiones (idempresa, idsucursal, tipocamion, numcamion) VALUES (2, 1, '', 55)"_s);
    exec(u"INSERT INTO choferes (idempresa, idsucursal, numchofer, nomchofer) VALUES (2, 1, 55, 'Chofer Ajeno')"_s);
    exec(
        u"INSERT INTO \"tipos recoleccion entrega\" (idempresa, idsucursal, tiporecoleccion, numrecoleccion, "
        "recoleccion) VALUES (2, 1, 'Recolección', 55, 'Bodega ajena')"_s);
    exec(
        u"INSERT INTO permisionarios (idempresa, idsucursal, numpermisionario, cvepermisionario, nompermisionario, "
        "estadoregistro) VALUES (2, 1, 55, 'P55', 'Permisionario Ajeno', 'Activo')"_s);
    // The value bound to :t is used twice, as the record type and as the start of the plate, which
    // gives 'Camión AJENO' and 'Remolque AJENO'. Both rows share the table and number 55, so the
    // type alone tells truck from trailer.
    for (const char *tipo : {"Camión", "Remolque"})
        exec(
            u"INSERT INTO \"camiones remolques cp\" (idempresa, idsucursal, tiporegistro, numcamion, placa) "
            "VALUES (2, 1, :t, 55, :t || ' AJENO')"_s,
            {{"t", QString::fromUtf8(tipo)}});

    // Kept as a closure so that identical calls can run under either login company, which is read
    // when the calls are made.
    const auto consultas = [this] {
        return QStringList{n(f().IDCamionPorNum(55)),
                           n(f().IDChoferPorNum(55)),
                           n(f().IDChoferPorNombre(u"Chofer Ajeno"_s)),
                           n(f().IDRecoleccionPorNum(u"Recolección"_s, 55)),
                           n(f().IDRecoleccionPorNombre(u"Recolección"_s, u"Bodega ajena"_s)),
                           n(f().IDPermisionarioPorClave(u"P55"_s)),
                           n(f().IDPermisionarioPorNombre(u"Permisionario Ajeno"_s))};
    };
    const auto listas = [this] {
        qv::ui::Lista camiones, permisionarios, recolecciones, nombres, ids;
        // LlenaCamionesCP fills nine lists and LlenaRemolquesCP four. Of these, just the plates,
        // cp[5] and rem[3], go into the result, whose order the value(0) to value(5) checks below
        // rely on.
        std::vector<qv::ui::Lista> cp(9), rem(4);
        f().LlenaCamiones(camiones, u"todos"_s);
        f().LlenaPermisionarios(permisionarios, u"todos"_s);
        f().LlenaRecoleccionEntrega(u"Recolección"_s, recolecciones);
        f().LlenaRecoleccionEntregaID(u"Recolección"_s, nombres, ids);
        f().LlenaCamionesCP(cp[0], cp[1], cp[2], cp[3], cp[4], cp[5], cp[6], cp[7], cp[8]);
        f().LlenaRemolquesCP(rem[0], rem[1], rem[2], rem[3]);
        return QStringList{camiones.items().join(u'|'),      permisionarios.items().join(u'|'),
                           recolecciones.items().join(u'|'), nombres.items().join(u'|'),
                           cp[5].items().join(u'|'),         rem[3].items().join(u'|')};
    };

    for (const QString &c : consultas()) EXPECT_EQ(c, u"0"_s);
    for (const QString &l : listas()) {
        // Catches the number 55 and the key P55 alike. A row of the login company with 55 in its
        // text would fail here too, so the fixture's own rows must not contain it.
        EXPECT_FALSE(l.contains(u"55"_s)) << l.toStdString();
        EXPECT_FALSE(l.contains(u"AJENO"_s)) << l.toStdString();
        // contains() is case-sensitive by default: AJENO covers the plates, and this check is
        // needed for 'Bodega ajena'.
        EXPECT_FALSE(l.contains(u"ajen"_s)) << l.toStdString();
    }

    // From here the same closures answer as company 2, which proves that the zeros above were due
    // to the company and not to absent rows.
    dbm().IDEmpresa = 2;
    // The ids are assigned on insert, so the check asks for something found and not for a fixed
    // number.
    for (const QString &c : consultas()) EXPECT_NE(c, u"0"_s);
    // value() gives an empty text for an index out of range, so a short result fails its
    // comparison and does not abort the run.
    const QStringList deLaOtra = listas();
    EXPECT_EQ(deLaOtra.value(0), u"[Seleccione]|55"_s);
    EXPECT_EQ(deLaOtra.value(1), u"[Seleccione]|P55"_s);
    EXPECT_EQ(deLaOtra.value(2), u"[Seleccione]|55|Agregar..."_s);
    EXPECT_EQ(deLaOtra.value(3), u"[Seleccione]|Bodega ajena"_s);
    // The plate lists open with an empty entry in place of [Seleccione], so the joined text starts
    // with the separator.
    EXPECT_EQ(deLaOtra.value(4), u"|Camión AJENO"_s);
    EXPECT_EQ(deLaOtra.value(5), u"|Remolque AJENO"_s);
}

}  // namespace qv::test
