// Deleting freight and gas catalogue records: an unused record goes with its
// history and tariffs; one a document uses (a load report naming a city, a
// settlement of a gas unit, a truck assignment of a driver) is refused and
// stays whole; another company's record is not found.  The city window
// offers the deletion for a city it shows.
#include "freight/TfrmAltaCiudades.h"
#include "tests/freight/CatalogosFletesFixture.h"
#include "ui_TfrmAltaCiudades.h"

namespace {

using qv::ui::Answer;
using C = Tfunc::CatalogoFletes;

class EliminacionCatalogos : public qv::test::CatalogosFletesFixture {
protected:
    qint64 uno(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> v = {}) {
        qv::db::Query q(business(), sql);
        for (const auto &[n, x] : v) q.bind(QString::fromLatin1(n), x);
        q.open();
        return q.eof() ? 0 : q.value(0).toLongLong();
    }
    int inserta(const QString &sql, const QString &tabla, const QString &id) {
        business().execute(sql);
        return int(uno(QStringLiteral("SELECT MAX(%1) FROM %2").arg(id, tabla)));
    }
};

TEST_F(EliminacionCatalogos, UnusedGoesWithItsOwnRowsUsedIsRefused) {
    struct Caso {
        const char *nombre;
        C catalogo;
        QString alta, tabla, id;
        QStringList propias;  // rows of its own, each an INSERT with %1 for the id
        QString uso;          // a document naming it, %1 for the id
        QString rechazo;
    };
    const Caso casos[] = {
        {"ciudad", C::Ciudad,
         QStringLiteral("INSERT INTO ciudades (idempresa, idsucursal, numciudad, claveciudad, nomciudad) "
                        "VALUES (1, 1, 57, 'SLT', 'Saltillo')"),
         QStringLiteral("ciudades"), QStringLiteral("idciudad"),
         {QStringLiteral("INSERT INTO \"tarifas clase ciudad\" (idciudad, numclase, tarifa, fecha) "
                         "VALUES (%1, 2, 1234500, '2024-03-01')")},
         QStringLiteral("INSERT INTO \"informe carga\" (idempresa, idsucursal, numinforme, idorigen, iddestino) "
                        "VALUES (1, 1, 901, 0, %1)"),
         QStringLiteral("No se puede eliminar la ciudad porque tiene documentos relacionados. ")},
        {"chofer", C::Chofer,
         QStringLiteral("INSERT INTO choferes (idempresa, idsucursal, numchofer, nomchofer) "
                        "VALUES (1, 1, 77, 'Rutilio Garza')"),
         QStringLiteral("choferes"), QStringLiteral("idchofer"),
         {QStringLiteral("INSERT INTO \"choferes registro\" (idchofer) VALUES (%1)")},
         QStringLiteral("INSERT INTO \"camiones choferes\" (idcamion, idchofer, esactivo) VALUES (1, %1, 0)"),
         QStringLiteral("No se puede eliminar el chofer porque tiene documentos relacionados. ")},
        {"unidad de gas", C::Camion,
         QStringLiteral("INSERT INTO camiones (idempresa, idsucursal, tipocamion, numcamion) "
                        "VALUES (1, 1, 'Carburación', 88)"),
         QStringLiteral("camiones"), QStringLiteral("idcamion"),
         {QStringLiteral("INSERT INTO \"camiones registro\" (idcamion) VALUES (%1)")},
         QStringLiteral("INSERT INTO \"liquidaciones de camiones\" (idempresa, idsucursal, idcamion, numliquidacion) "
                        "VALUES (1, 1, %1, 3)"),
         QStringLiteral("No se puede eliminar la unidad porque tiene documentos relacionados. ")},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        const auto filas = [&](int id) {
            return uno(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :i").arg(k.tabla, k.id), {{"i", id}});
        };
        // Unused: it goes, and so do its own rows.
        const int libre = inserta(k.alta, k.tabla, k.id);
        ASSERT_GT(libre, 0);
        for (const QString &p : k.propias) business().execute(p.arg(libre));
        EXPECT_GT(f().EliminarCatalogoFletes(k.catalogo, libre), 0) << f().MensajeError.toStdString();
        EXPECT_EQ(filas(libre), 0);
        for (const QString &p : k.propias) {
            const QString tabla = p.section(u'(', 0, 0).mid(QStringLiteral("INSERT INTO ").size()).trimmed();
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :i").arg(tabla, k.id), {{"i", libre}}), 0)
                << tabla.toStdString();
        }
        // Used by a document: refused, nothing goes.
        const int usado = inserta(k.alta, k.tabla, k.id);
        for (const QString &p : k.propias) business().execute(p.arg(usado));
        business().execute(k.uso.arg(usado));
        EXPECT_EQ(f().EliminarCatalogoFletes(k.catalogo, usado), -2);
        EXPECT_EQ(f().MensajeError, k.rechazo);
        EXPECT_EQ(filas(usado), 1);
    }
    // Another company's city is not found.
    const int ajena = inserta(QStringLiteral("INSERT INTO ciudades (idempresa, idsucursal, numciudad, claveciudad, "
                                             "nomciudad) VALUES (2, 1, 58, 'TIJ', 'Tijuana')"),
                              QStringLiteral("ciudades"), QStringLiteral("idciudad"));
    EXPECT_EQ(f().EliminarCatalogoFletes(C::Ciudad, ajena), -1);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se localizó la ciudad. "));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM ciudades WHERE idciudad = :i"), {{"i", ajena}}), 1);
}

// The city window: "Eliminar" shows for a stored city only; answering No
// keeps it, Yes deletes it and clears the capture.
TEST_F(EliminacionCatalogos, CityWindowDeletesTheCityShown) {
    business().execute(QStringLiteral("INSERT INTO ciudades (idempresa, idsucursal, numciudad, claveciudad, nomciudad) "
                                      "VALUES (1, 1, 57, 'SLT', 'Saltillo')"));
    auto *w = abre<TfrmAltaCiudades>("TfrmAltaCiudades", "  -  ALTA DE CIUDADES");
    ASSERT_TRUE(w);
    auto *u = w->ui.get();
    auto *eliminar = w->findChild<QPushButton *>(QStringLiteral("btnEliminar"));
    ASSERT_TRUE(eliminar);
    EXPECT_FALSE(eliminar->isVisible());
    teclea(u->edtNumCiudad, QStringLiteral("57"));
    ASSERT_EQ(u->edtCveCiudad->text(), QStringLiteral("SLT"));
    EXPECT_TRUE(eliminar->isVisible());
    const auto hay = [&] {
        return uno(QStringLiteral("SELECT COUNT(*) FROM ciudades WHERE claveciudad = 'SLT' AND idempresa = 1"));
    };
    dlg->answer(Answer::No);
    clic(eliminar);
    EXPECT_EQ(hay(), 1);
    dlg->clear();
    dlg->answer(Answer::Yes);
    clic(eliminar);
    EXPECT_EQ(hay(), 0);
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se eliminó correctamente la ciudad"));
    EXPECT_TRUE(u->edtCveCiudad->text().isEmpty());
    EXPECT_FALSE(eliminar->isVisible());
}

}  // namespace
