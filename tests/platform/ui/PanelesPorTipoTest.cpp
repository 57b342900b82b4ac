// The panel framework of the windows whose kinds are panels: the kinds
// registered from anywhere come out in the save's order, the window's panels
// are found and shown by kind, the checks stop at the first refusal and the
// save gets what each panel hands it in the same order.
#include "platform/ui/PanelesPorTipo.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A panel of a made-up document: it records what the window asked of it.
struct PanelDePrueba {
    QString nombre;
    bool acepta = true;
    int validado = 0;
};

struct Bitacora {
    QStringList construidos;
};

using PanelesDePrueba = qv::ui::PanelesPorTipo<PanelDePrueba, Bitacora &>;

PanelesDePrueba::Clase claseDePrueba(int orden, QStringList tipos, const QString &nombre) {
    return {orden, std::move(tipos), [nombre](Bitacora &b) {
                b.construidos << nombre;
                return new PanelDePrueba{nombre};
            }};
}

// Registered out of order, as static initializers of several libraries run;
// "notas" and "notas bis" share an order and keep the order they came in.
const bool registradosDePrueba = [] {
    PanelesDePrueba::registra(claseDePrueba(30, {QStringLiteral("Otros")}, QStringLiteral("otros")));
    PanelesDePrueba::registra(
        claseDePrueba(10, {QStringLiteral("Facturas"), QStringLiteral("Facturas MN")}, QStringLiteral("facturas")));
    PanelesDePrueba::registra(claseDePrueba(20, {QStringLiteral("Notas")}, QStringLiteral("notas")));
    PanelesDePrueba::registra(claseDePrueba(20, {QStringLiteral("Notas bis")}, QStringLiteral("notas bis")));
    return true;
}();

class PanelesPorTipoVentana : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registradosDePrueba);
        paneles.construye(bitacora);
        for (PanelDePrueba *p : paneles) propios.emplace_back(p);
        paneles.presenta = [this](PanelDePrueba *p) { presentados << (p ? p->nombre : QStringLiteral("ninguno")); };
    }
    PanelDePrueba *de(const char *tipo) const { return paneles.deTipo(QString::fromUtf8(tipo)); }

    Bitacora bitacora;
    PanelesDePrueba paneles;
    std::vector<std::unique_ptr<PanelDePrueba>> propios;
    QStringList presentados;
};

TEST_F(PanelesPorTipoVentana, BuildsEveryKindOnceInTheSavesOrderWithWhatTheWindowHands) {
    const QStringList orden{"facturas", "notas", "notas bis", "otros"};
    EXPECT_EQ(bitacora.construidos, orden);
    QStringList hospedados;
    for (const PanelDePrueba *p : paneles) hospedados << p->nombre;
    EXPECT_EQ(hospedados, orden);
    EXPECT_EQ(paneles.size(), 4u);
}

TEST_F(PanelesPorTipoVentana, FindsThePanelOfEachKindNameAndNoneForAnUnknownOne) {
    struct Caso {
        const char *tipo;
        const char *panel;  // null: none
    };
    for (const Caso &c :
         {Caso{"Facturas", "facturas"}, Caso{"Facturas MN", "facturas"}, Caso{"Notas bis", "notas bis"},
          Caso{"Otros", "otros"}, Caso{"[Seleccione]", nullptr}, Caso{"", nullptr}, Caso{"facturas", nullptr}}) {
        SCOPED_TRACE(c.tipo);
        PanelDePrueba *p = de(c.tipo);
        EXPECT_EQ(p ? p->nombre : QString(), c.panel ? QString::fromUtf8(c.panel) : QString());
    }
    EXPECT_EQ(paneles.tiposDe(de("Facturas")), (QStringList{"Facturas", "Facturas MN"}));
}

TEST_F(PanelesPorTipoVentana, ShowsThePanelOfTheKindChosenAndRemembersIt) {
    EXPECT_EQ(paneles.actual(), nullptr);
    EXPECT_EQ(paneles.muestra(QStringLiteral("Notas")), de("Notas"));
    EXPECT_EQ(paneles.actual(), de("Notas"));
    // A kind without a panel shows none, not the last one.
    EXPECT_EQ(paneles.muestra(QStringLiteral("Cheques")), nullptr);
    EXPECT_EQ(paneles.actual(), nullptr);
    paneles.muestra(QStringLiteral("Otros"));
    paneles.oculta();
    EXPECT_EQ(paneles.actual(), nullptr);
    EXPECT_EQ(presentados, (QStringList{"notas", "ninguno", "otros", "ninguno"}));
}

TEST_F(PanelesPorTipoVentana, ChecksInTheSavesOrderAndStopsAtTheFirstRefusal) {
    de("Notas")->acepta = false;
    const auto valida = [](PanelDePrueba &p) {
        ++p.validado;
        return p.acepta;
    };
    EXPECT_FALSE(paneles.aceptan(valida));
    EXPECT_EQ(de("Facturas")->validado, 1);
    EXPECT_EQ(de("Notas")->validado, 1);
    EXPECT_EQ(de("Notas bis")->validado, 0);
    EXPECT_EQ(de("Otros")->validado, 0);

    // Only the panels that take part are asked, in the same order.
    const std::vector<PanelDePrueba *> activos =
        paneles.que([](const PanelDePrueba &p) { return p.nombre != QLatin1String("notas bis"); });
    ASSERT_EQ(activos.size(), 3u);
    de("Notas")->acepta = true;
    EXPECT_TRUE(PanelesDePrueba::aceptan(activos, valida));
    EXPECT_EQ(de("Facturas")->validado, 2);
    EXPECT_EQ(de("Notas")->validado, 2);
    EXPECT_EQ(de("Notas bis")->validado, 0);
    EXPECT_EQ(de("Otros")->validado, 1);
}

TEST_F(PanelesPorTipoVentana, GathersWhatEachPanelHandsToTheSaveInItsOrder) {
    const std::vector<QString> datos = paneles.recoge([](PanelDePrueba &p) { return p.nombre.toUpper(); });
    EXPECT_EQ(datos, (std::vector<QString>{"FACTURAS", "NOTAS", "NOTAS BIS", "OTROS"}));
}

}  // namespace
