// Assets bought through the purchase save and depreciated by the monthly run:
// the first month depreciated at the edges of a month, a year's figures
// worked by hand from the rates of LISR art. 34 (only whole months of use,
// art. 31), a second run that replaces and never doubles, a closed month
// refused.
#include "tests/treasury/activos/ActivosFixture.h"

#include "data/TfuncActivos.h"
#include "platform/db/StoredProc.h"

using qv::Currency;

namespace qv::test {
namespace {

class Depreciacion : public ActivosDb {
protected:
    // The first month of 2024 with a depreciation row, and the year's sum.
    std::pair<int, QString> delAnio(int idActivo) {
        const int primero =
            int(uno(QStringLiteral("SELECT MIN(mes) FROM \"activos depreciaciones\" WHERE idactivo = :a "
                                   "AND ejercicio = 2024"),
                    {{"a", idActivo}}));
        const qint64 suma =
            uno(QStringLiteral("SELECT depejercicioc FROM \"activos depreciaciones\" WHERE idactivo = :a "
                               "AND ejercicio = 2024 AND mes = 12"),
                {{"a", idActivo}});
        return {primero, Currency::fromRaw(suma).toString(2)};
    }
    qint64 asentado() {
        return uno(
            QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE documento = 'Activo' AND "
                           "tipomovimiento = 'Cargo' AND ejercicio = 2024"));
    }
};

TEST_F(Depreciacion, PrimerMesYFigurasDelAnio) {
    struct Caso {
        const char *nombre;
        QDate fecha;
        const char *total;
        int clase;    // 0 computer, 1 building, 2 car
        QDate enUso;  // invalid: as the save leaves it (first day of the next month)
        int primerMes;
        const char *anio;
    };
    const Caso casos[] = {
        // 30 % of 1,000.00: 25.00 a month.
        {"ultimo dia de enero", {2024, 1, 31}, "1160", 0, {}, 2, "275.00"},
        {"ultimo dia del anio anterior", {2023, 12, 31}, "1160", 0, {}, 1, "300.00"},
        {"primer dia de marzo", {2024, 3, 1}, "1160", 0, {}, 4, "225.00"},
        // Put to use in the middle of March: April is its first whole month.
        {"en uso a media quincena", {2024, 2, 10}, "1160", 0, {2024, 3, 15}, 4, "225.00"},
        // 5 % of 1,000,000.00: 4,166.67 a month.
        {"edificio", {2024, 6, 30}, "1160000", 1, {}, 7, "25000.02"},
        // 25 % of the deductible 175,000.00: 3,645.83 a month.
        {"auto sobre el limite", {2024, 5, 20}, "250000", 2, {}, 6, "25520.81"},
    };
    qint64 numero = 9700;
    std::vector<std::pair<int, const Caso *>> activos;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CompraActivo c = compra(++numero, caso.total);
        c.fecha = caso.fecha;
        if (caso.clase == 1) inmueble(c, true, "1200000");
        if (caso.clase == 2) automovil(c, caso.total);
        importes(c, caso.total, "16");
        GuardadoActivo g;
        ASSERT_EQ(guarda(c, g), QString());
        if (caso.enUso.isValid())
            ejecuta(QStringLiteral("UPDATE activos SET fechautilizacion = :u WHERE idactivo = :a"),
                    {{"u", caso.enUso.startOfDay()}, {"a", g.IDActivo}});
        activos.emplace_back(g.IDActivo, &caso);
    }
    ASSERT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2024, 1, 12), 1) << f().MensajeError.toStdString();
    qint64 esperado = 0;
    for (const auto &[id, caso] : activos) {
        SCOPED_TRACE(caso->nombre);
        EXPECT_EQ(delAnio(id), std::make_pair(caso->primerMes, QString::fromLatin1(caso->anio)));
        esperado += Currency::fromString(QString::fromLatin1(caso->anio)).raw();
    }
    // The entry holds the year's depreciation, balanced.
    EXPECT_EQ(asentado(), esperado);
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE documento = 'Activo' AND "
                                 "tipomovimiento = 'Abono'")),
              esperado);

    // A second run of the same months replaces them.
    const qint64 filas = uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Activo'"));
    ASSERT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2024, 1, 12), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Activo'")), filas);
    EXPECT_EQ(asentado(), esperado);

    // A closed month is refused, and what was run stays.
    ejecuta(QStringLiteral("DELETE FROM \"mes cierres\" WHERE idempresa = 1 AND ejercicio = 2024 AND mes = 11"));
    ejecuta(QStringLiteral("INSERT INTO \"mes cierres\" (idempresa, ejercicio, mes, cerrado) VALUES (1, 2024, 11, 1)"));
    EXPECT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2024, 10, 12), -310);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Ya está cerrado el mes, no puede agregar más información. "));
    EXPECT_EQ(asentado(), esperado);
}

// A run called without a user writes its entry's lines and its control rows
// with the empty user their columns take (both refuse NULL), on both engines.
TEST_F(Depreciacion, ARunWithoutAUserWritesItEmpty) {
    CompraActivo c = compra(9800, "1160");
    c.fecha = QDate(2024, 1, 31);
    importes(c, "1160", "16");
    GuardadoActivo g;
    ASSERT_EQ(guarda(c, g), QString());
    db::StoredProc sp(business(), QStringLiteral("stpGenerarPolDepActivos;1"));
    sp.setParam(QStringLiteral("pIDEmpresa"), 1)
        .setParam(QStringLiteral("pEjercicio"), 2024)
        .setParam(QStringLiteral("pMesIni"), 1)
        .setParam(QStringLiteral("pMesFin"), 12);
    sp.execute();
    ASSERT_EQ(sp.returnValue(), 1);
    EXPECT_GT(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Activo' AND usuario = ''")), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"activos depreciaciones\" WHERE idactivo = :a AND "
                                 "ejercicio = 2024 AND usuario = ''"),
                  {{"a", g.IDActivo}}),
              11);
}

}  // namespace
}  // namespace qv::test
