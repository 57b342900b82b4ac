// A row the database refuses, in the saves that then read to tell which cause
// refused it (the number or key taken meanwhile, or another): each answers
// the code of "another cause" on both engines, inside a unit of work that
// then still reads (and rolls back on that code) as well as on its own, and
// stores nothing.  The refusal here is a trigger of the test's own that
// refuses every row of the table, a cause none of the saves asks about.
#include "database/procedures/Procedures.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "tests/data/TfuncFixture.h"

#include <functional>
#include <vector>

namespace {

using qv::db::ParamDir;
using qv::db::ParamKind;
using qv::db::StoredProc;
using qv::test::onPostgres;

const QDateTime Dia(QDate(2031, 6, 20), QTime(9, 0));

class PasosRechazados : public qv::test::TfuncDb {
protected:
    // Every row inserted into `tabla` refused by the server, whatever it holds.
    void rechazaFilas(const QString &tabla) {
        if (onPostgres()) {
            business().execute(QStringLiteral(
                "CREATE OR REPLACE FUNCTION prueba_rechaza() RETURNS trigger LANGUAGE plpgsql AS "
                "$$ BEGIN RAISE EXCEPTION 'fila rechazada por la prueba'; END $$"));
            business().execute(QStringLiteral("CREATE TRIGGER prueba_rechaza BEFORE INSERT ON \"%1\" FOR EACH ROW "
                                              "EXECUTE FUNCTION prueba_rechaza()")
                                   .arg(tabla));
        } else {
            business().execute(QStringLiteral("CREATE TRIGGER prueba_rechaza BEFORE INSERT ON \"%1\" BEGIN "
                                              "SELECT RAISE(ABORT, 'fila rechazada por la prueba'); END")
                                   .arg(tabla));
        }
    }

public:
    // A call with every declared parameter given a plain value (texts empty,
    // numbers 0, dates the test's day), then the case's own.
    int llama(const char *procedimiento, const std::vector<std::pair<const char *, QVariant>> &valores) {
        StoredProc sp(business(), QString::fromLatin1(procedimiento));
        for (const qv::db::ProcParam &p : sp.declaredParams()) {
            if (p.dir == ParamDir::Out) continue;
            if (p.kind == ParamKind::Text || p.kind == ParamKind::LongText)
                sp.setParam(p.name, QStringLiteral(""));
            else if (p.kind == ParamKind::DateTime || p.kind == ParamKind::Date)
                sp.setParam(p.name, Dia);
            else if (p.kind != ParamKind::Blob)
                sp.setParam(p.name, 0);
        }
        for (const auto &[nombre, valor] : valores) sp.setParam(QString::fromLatin1(nombre), valor);
        sp.execute();
        return sp.returnValue();
    }
};

struct Caso {
    const char *procedimiento;
    const char *tabla;
    // What the save needs stored first (a document its line hangs from).
    std::function<void(PasosRechazados &, std::vector<std::pair<const char *, QVariant>> &)> prepara;
    std::vector<std::pair<const char *, QVariant>> valores;
    // The body's code when the row is refused and the read that follows finds
    // neither the number nor the key taken.
    int codigo;
    // Whether the unit still reads after it: the refused row alone undone
    // (the body asked about it), not the whole unit refused (the body
    // answered at once).
    bool sigueLeyendo = true;
};

TEST_F(PasosRechazados, ARefusedRowAnswersItsCodeAndTheSessionGoesOn) {
    const qint64 tipoActivo = uno(QStringLiteral(
        "SELECT MIN(t.idtipoactivo) FROM \"tipos activos\" t JOIN \"clasificacion activos\" c "
        "ON c.idclasificacionactivo = t.idclasificacionactivo"));
    const qint64 tipoImpuesto = uno(QStringLiteral("SELECT MIN(idtipoimpuesto) FROM \"tipos impuesto\""));
    ASSERT_GT(tipoActivo, 0);
    ASSERT_GT(tipoImpuesto, 0);
    const std::vector<Caso> casos = {
        // No asset numbered 9001: the read after the refusal finds none, -305.
        {"stpAltaActivos;1", "activos", {},
         {{"pIDTipoActivo", tipoActivo}, {"pNumActivo", 9001}, {"pEjercicio", 2031}}, -305},
        // No loan of that key numbered 9001: -322.
        {"stpAltaPrestamo;1", "prestamos", {},
         {{"pIDEmpresa", 1}, {"pNumPrestamo", 9001}, {"pImportePrestamo", 1000.0}}, -322},
        // No expense for payment 990001: -222.
        {"stpAltaGastos;1", "gastos", {}, {{"pIDEmpresa", 1}, {"pIDCheque", 990001}}, -222},
        // The expense is there and no line holds the UUID: -223.
        {"stpAltaGastosDetalle;1", "gastos detalles",
         [](PasosRechazados &t, std::vector<std::pair<const char *, QVariant>> &v) {
             const int gasto = t.llama("stpAltaGastos;1", {{"pIDEmpresa", 1},
                                                           {"pTipoDocumento", QStringLiteral("Diario")}});
             ASSERT_GT(gasto, 0);
             v.push_back({"pIDGasto", gasto});
         },
         {{"pUUID", QStringLiteral("0A1B2C3D-0000-4000-8000-000000009001")}}, -223},
        // A number given for a new entry, its row refused for no key of the
        // number: -231, the number not asked about.
        {"stpAltaPoliza;1", "polizas", {},
         {{"pIDEmpresa", 1}, {"pIDSucursal", 1}, {"pNumPoliza", 9001}, {"pEjercicio", 2031}, {"pMes", 6},
          {"pIDTipoPoliza", 1}},
         -231, false},
        // The folio is nobody's: -553.
        {"stpAltaPrefactura;1", "prefacturas", {},
         {{"pIDEmpresa", 1}, {"pIDCliente", 1}, {"pFolio", QStringLiteral("PRUEBA-9001")}}, -553},
        // No tax of that kind, month and declaration recorded meanwhile: -183.
        {"stpAltaImpuesto;1", "impuestos", {},
         {{"pIDEmpresa", 1}, {"pIDSucursal", 1}, {"pIDTipoImpuesto", tipoImpuesto},
          {"pTipoDeclaracion", QStringLiteral("Normal")}, {"pEjercicio", 2031}, {"pMes", 6}},
         -183},
        // No customer's note numbered 9001: -294.
        {"stpAltaNota;1", "notas", {},
         {{"pIDEmpresa", 1}, {"pTipoNota", QStringLiteral("Crédito")}, {"pTipoFactura", QStringLiteral("Cliente")},
          {"pNumNota", 9001}},
         -294},
        // Neither the number nor the name taken: the body's last code, -86.
        {"stpAltaBancosCobros;1", "bancos", {},
         {{"pNumBanco", 9001}, {"pNomBanco", QStringLiteral("BANCO DE PRUEBA")}}, -86},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.procedimiento);
        std::vector<std::pair<const char *, QVariant>> valores = c.valores;
        if (c.prepara) c.prepara(*this, valores);
        const QString filas = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromLatin1(c.tabla));
        const qint64 antes = uno(filas);
        rechazaFilas(QString::fromLatin1(c.tabla));
        try {
            {
                qv::db::Transaction unidad(business());
                EXPECT_EQ(llama(c.procedimiento, valores), c.codigo);
                // The session still reads inside the unit.
                if (c.sigueLeyendo) {
                    EXPECT_EQ(uno(filas), antes);
                }
                unidad.rollback();
            }
            EXPECT_EQ(uno(filas), antes);
            // The same refusal with no unit around: its code, nothing stored.
            EXPECT_EQ(llama(c.procedimiento, valores), c.codigo);
            EXPECT_EQ(uno(filas), antes);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
        business().execute(onPostgres() ? QStringLiteral("DROP TRIGGER prueba_rechaza ON \"%1\"")
                                              .arg(QString::fromLatin1(c.tabla))
                                        : QStringLiteral("DROP TRIGGER prueba_rechaza"));
    }
}

}  // namespace
