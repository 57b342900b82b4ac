// The four tariff routines of the business functions on tariffs of their
// own: the tariff in force at a date (and for a lower limit of the charged
// base), 0 before any tariff applies or for a handling name the catalogue
// lacks, the insurance rate to its fourth decimal.
#include "data/Tfnc.h"
#include "tests/data/maestros/MaestrosFixture.h"

#include <QDirIterator>
#include <QFile>

#include <functional>
#include <memory>

using qv::Currency;

namespace {

class Tarifas : public qv::test::MaestrosDb {
protected:
    void SetUp() override {
        MaestrosDb::SetUp();
        if (IsSkipped()) return;
        fnc_ = std::make_unique<Tfnc>();
        fnc = fnc_.get();
    }
    void TearDown() override {
        fnc = nullptr;
        fnc_.reset();
        MaestrosDb::TearDown();
    }
    void inserta(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores) {
        qv::db::Query q(business(), sql);
        for (const auto &[k, v] : valores) q.bind(QString::fromLatin1(k), v);
        q.exec();
    }
    static Currency pesos(const char *t) { return Currency::fromString(QString::fromLatin1(t)); }
    std::unique_ptr<Tfnc> fnc_;
};

TEST_F(Tarifas, EachTariffInForceAtItsDateAndLimit) {
    const QDateTime vigencia(QDate(2030, 1, 1), QTime(0, 0));
    const int ciudad = int(uno(QStringLiteral("SELECT idciudad FROM ciudades ORDER BY idciudad LIMIT 1")));
    ASSERT_GT(ciudad, 0);
    ASSERT_GT(f().AltaTarifaClaseCiudad(ciudad, 2, pesos("1234.56"), vigencia), 0) << f().MensajeError.toStdString();
    const int recoleccion = int(uno(QStringLiteral(
        "SELECT idrecoleccion FROM vista_tipos_recoleccion_entrega WHERE tiporecoleccion = 'Recolección' AND "
        "idempresa = 1 ORDER BY idrecoleccion LIMIT 1")));
    ASSERT_GT(recoleccion, 0);
    ASSERT_GT(f().AltaTarifaRecEntrega(recoleccion, Currency(2000), pesos("475.50"), vigencia), 0)
        << f().MensajeError.toStdString();
    // The insurance rate as the catalogue keeps it, a fraction with six
    // decimals (0.012345 × 10^10 = 123,450,000 of 10^-10), for a base from
    // 50.00 on.
    inserta(QStringLiteral("INSERT INTO \"tarifas seguro\" (limiteinferior, tarifa, fecha) VALUES (:l, :t, :f)"),
            {{"l", qlonglong(Currency(50).raw())}, {"t", qlonglong(123450000)}, {"f", vigencia}});
    const int carga = f().IDManiobraPorNombre(QStringLiteral("Carga"));
    ASSERT_GT(carga, 0);
    inserta(QStringLiteral("INSERT INTO \"tarifas maniobras\" (idmaniobra, limiteinferior, tarifa, fecha) VALUES "
                           "(:m, :l, :t, :f)"),
            {{"m", carga}, {"l", qlonglong(Currency(50).raw())}, {"t", qlonglong(pesos("275.25").raw())}, {"f", vigencia}});

    const QDate despues(2030, 2, 1), antes(1990, 1, 1);
    struct Caso {
        const char *caso;
        std::function<Currency()> tarifa;
        const char *esperada;
    };
    const std::vector<Caso> casos = {
        {"clase 2 de la ciudad", [&] { return f().TarifaClaseCiudad(ciudad, 2, despues); }, "1234.56"},
        {"clase antes de su vigencia", [&] { return f().TarifaClaseCiudad(ciudad, 2, antes); }, "0"},
        // Up to 2,000 kg: 1,500 kg take the tariff of that range.
        {"recolección de 1,500 kg",
         [&] { return f().TarifaRecEntrega(QStringLiteral("Recolección"), recoleccion, despues, Currency(1500)); },
         "475.50"},
        {"recolección antes de su vigencia",
         [&] { return f().TarifaRecEntrega(QStringLiteral("Recolección"), recoleccion, antes, Currency(1500)); },
         "0"},
        // 0.012345 read to four decimals: 0.0123.
        {"seguro", [&] { return f().TarifaSeguro(despues, Currency(50)); }, "0.0123"},
        {"seguro antes de su vigencia", [&] { return f().TarifaSeguro(antes, Currency(50)); }, "0"},
        {"maniobra de carga", [&] { return f().TarifaManiobra(QStringLiteral("Carga"), despues, Currency(50)); },
         "275.25"},
        {"maniobra que no existe",
         [&] { return f().TarifaManiobra(QStringLiteral("Maniobra inexistente"), despues, Currency(50)); }, "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(c.tarifa(), pesos(c.esperada));
    }
}

// The tariff module is read only through the business functions: a window
// that binds its queries itself (or includes it) prices a waybill its own way.
TEST(TarifasFuente, OnlyTheDataLayerReadsTheTariffModule) {
    const QString raiz = qEnvironmentVariable("QV_SOURCE_DIR", QStringLiteral(QV_SOURCE_DIR_DEFAULT)) + QStringLiteral("/src");
    QStringList fuera;
    for (QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString ruta = it.next();
        if (ruta.startsWith(raiz + QStringLiteral("/data/"))) continue;
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        const QByteArray texto = f.readAll();
        if (texto.contains("fnc->") || texto.contains("#include \"data/Tfnc.h\"")) fuera << ruta.mid(raiz.size() + 1);
    }
    EXPECT_TRUE(fuera.isEmpty()) << fuera.join(u'\n').toStdString();
}

}  // namespace
