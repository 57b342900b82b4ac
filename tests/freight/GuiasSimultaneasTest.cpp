// Two users saving waybills at once, each in a process of its own: the
// carta porte locations numbered by the save never share a number of their
// type, on either engine.
#include "database/procedures/Procedures.h"
#include "tests/freight/GuiaGuardadaFixture.h"
#include "tests/support/Simultaneos.h"

#include <QThread>

namespace {

using namespace qv::freight;

const char *const VariableGuiasHijo = "QV_GUIAS_HIJO";
constexpr int GuiasPorUsuario = 8;

// Run only as a child process of the test below: saves waybills whose
// locations bring no number, as the user named by the parent, in a series of
// its own and without an entry, so that no folio or movement counter keeps
// the two users' saves apart: only the locations' numbering is shared.  Each
// save stays open a moment after its carta porte is written, so the other
// user's save numbers its locations meanwhile.
TEST(GuiasHijo, Guarda) {
    const QStringList destino = qEnvironmentVariable(VariableGuiasHijo).split(u'\n');
    if (destino.size() < 6) GTEST_SKIP() << "solo como proceso hijo";
    qv::procedures::registerAll();
    TdbmAdministrativo dbm;
    qv::database::DatabaseBuilder::connect(dbm.cnnAdministrativo, {destino[0], destino[1], destino[2]}, destino[3]);
    dbm.IDEmpresa = dbm.IDSucursal = 1;
    dbm.NomUsuario = destino[4];
    dbm.EjercicioMin = 2010;
    dbm.EjercicioMax = 2025;
    dbmAdministrativo = &dbm;
    Tfunc fn;
    func = &fn;
    fn.Reloj = [] { return QDate(2024, 6, 15); };
    Tqry consultas;
    qry = &consultas;
    FallaGuardadoGuia = [](PasoGuia paso) {
        if (paso == PasoGuia::CartaPorte) QThread::msleep(100);
        return false;
    };
    QStringList errores;
    for (int i = 0; i < GuiasPorUsuario; ++i) {
        GuiaAGuardar g = qv::test::guiaDePrueba(dbm.cnnAdministrativo);
        g.maestro.serie = destino[5];
        g.maestro.numFactura = 0;
        g.asiento.movimientos.clear();
        for (Tfunc::CartaPorteUbicacion &u : g.cartaPorte->ubicaciones) u.numUbicacion = 0;
        const GuiaGuardada r = guardaGuia(g);
        if (r.idFactura <= 0) errores << r.error;
    }
    FallaGuardadoGuia = nullptr;
    qry = nullptr;
    func = nullptr;
    dbmAdministrativo = nullptr;
    EXPECT_TRUE(errores.isEmpty()) << errores.join(QStringLiteral(" | ")).toStdString();
}

class GuiasSimultaneas : public qv::test::GuiaGuardadaTest {};

TEST_F(GuiasSimultaneas, TwoUsersNeverShareALocationNumber) {
    const qint64 antes =
        uno(QStringLiteral("SELECT COALESCE(MAX(idfacturacpubicacion), 0) FROM \"facturas carta "
                           "porte ubicaciones\""));
    const QStringList fallas = qv::test::enProcesos(
        2, QStringLiteral("GuiasHijo.Guarda"), VariableGuiasHijo,
        [&](int p) {
            return qv::test::destinoHijo(endpoint(),
                                         {QStringLiteral("usuario%1").arg(p), QStringLiteral("S%1").arg(p)});
        },
        180000);
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(QStringLiteral(" | ")).toStdString();
    for (const char *tipo : {"Origen", "Destino"}) {
        SCOPED_TRACE(tipo);
        const auto cuenta = [&](const char *que) {
            return uno(QStringLiteral("SELECT %1 FROM \"facturas carta porte ubicaciones\" WHERE tipoubicacion = :t "
                                      "AND idfacturacpubicacion > :a")
                           .arg(QString::fromLatin1(que)),
                       {{"t", QString::fromLatin1(tipo)}, {"a", antes}});
        };
        EXPECT_EQ(cuenta("COUNT(*)"), 2 * GuiasPorUsuario);
        EXPECT_EQ(cuenta("COUNT(DISTINCT numubicacion)"), 2 * GuiasPorUsuario);
        EXPECT_EQ(cuenta("COUNT(DISTINCT idubicacion)"), 2 * GuiasPorUsuario);
        EXPECT_EQ(cuenta("COUNT(DISTINCT usuario)"), 2);
        // Nor a number a location stored before them holds.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas carta porte ubicaciones\" n JOIN \"facturas "
                                     "carta porte ubicaciones\" v ON v.tipoubicacion = n.tipoubicacion AND "
                                     "v.numubicacion = n.numubicacion AND v.idfacturacpubicacion <= :a WHERE "
                                     "n.tipoubicacion = :t AND n.idfacturacpubicacion > :a"),
                      {{"t", QString::fromLatin1(tipo)}, {"a", antes}}),
                  0);
    }
}

}  // namespace
