// The demo school's concepts as the invoice window offers them: each posts to
// an income subaccount of its own kind, so a taxed concept carries IVA and
// only the school's teaching (tuition and enrolment, exempt by article 15,
// XII of the IVA law) goes to an exempt subaccount.
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using qv::db::Query;

class ConceptosDemo : public qv::test::DatabaseTest {};

TEST_F(ConceptosDemo, EachConceptPostsToTheIncomeSubaccountOfItsKind) {
    const struct {
        const char *clave, *nombre, *cuenta, *nomCuenta;
        int exenta;
    } casos[] = {
        {"ASESORIA", "Asesoría", "401.13", "Asesorías", 0},
        {"GAMEPAD007", "Control de juego", "401.14", "Venta de accesorios", 0},
        {"UNIFORME", "Uniforme escolar", "401.3", "Venta de uniformes y libros", 0},
        {"INSCRIPCION", "Inscripción", "401.2", "Inscripciones", 1},
        {"COLEG-PRIM", "Colegiatura primaria", "401.1", "Colegiaturas", 1},
        {"COLEG-SEC", "Colegiatura secundaria", "401.1", "Colegiaturas", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clave);
        Query q(firm(), QStringLiteral("SELECT p.nomproducto, s.numcuentacontable, s.nomcuentacontable, s.esexenta, s.esctamayor, "
                                       "m.nomcuentafijo AS mayor FROM productos p "
                                       "JOIN \"catalogo cuentas contables\" s ON s.idcuentacontable = p.idcuentacontable "
                                       "JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = s.idctamayor "
                                       "WHERE p.idempresa = 1 AND p.claveproducto = :c"));
        q.bind(QStringLiteral("c"), QString::fromLatin1(c.clave));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(QStringLiteral("nomproducto")).asString(), QString::fromUtf8(c.nombre));
        EXPECT_EQ(q.field(QStringLiteral("numcuentacontable")).asString(), QString::fromLatin1(c.cuenta));
        EXPECT_EQ(q.field(QStringLiteral("nomcuentacontable")).asString(), QString::fromUtf8(c.nomCuenta));
        EXPECT_EQ(q.field(QStringLiteral("esexenta")).asInteger(), c.exenta);
        EXPECT_EQ(q.field(QStringLiteral("esctamayor")).asInteger(), 0);
        EXPECT_EQ(q.field(QStringLiteral("mayor")).asString(), QStringLiteral("VENTAS"));
    }
    // The invoice window offers the income subaccounts by their filter.
    Query f(firm(), QStringLiteral("SELECT COUNT(*) AS n FROM \"cuentas contables filtro\" x "
                                   "JOIN \"catalogo cuentas contables\" s ON s.idcuentacontable = x.idcuentacontable "
                                   "WHERE s.idempresa = 1 AND s.numcuentacontable IN ('401.13', '401.14') "
                                   "AND x.filtrofacturacion = 1"));
    f.open();
    EXPECT_EQ(f.field(QStringLiteral("n")).asInteger(), 2);
}

}  // namespace
