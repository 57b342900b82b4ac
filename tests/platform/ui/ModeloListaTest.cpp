// The combo box of a list filled in one go: it shows its items from a
// ModeloLista holding the very texts the group of lists read, in step with
// the hidden lists; what a window does by hand through the combo box gives
// what the combo box's own item model gives.
#include "platform/ui/Lista.h"
#include "platform/ui/ListasParalelas.h"
#include "platform/ui/ModeloLista.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>

#include <functional>
#include <optional>

using namespace qv::ui;

namespace {

struct Fila {
    const char16_t *texto;
    const char16_t *id;
};

struct Caso {
    const char *nombre;
    std::vector<Fila> filas;
};

const Caso Casos[] = {
    {"vacía", {}},
    {"una", {{u"ACEROS DEL NORTE - 301", u"4"}}},
    {"repetidas",
     {{u"CARLOS CORTÉS SOTO - 3", u"3"}, {u"CARLOS CORTÉS SOTO - 3", u"9"}, {u"CARLOS CORTÉS SOTO - 3", u"12"}}},
    {"acentos y eñes",
     {{u"ÁNGEL NÚÑEZ - 7", u"7"}, {u"ANGEL NUNEZ - 8", u"8"}, {u"ñandú sa - 10", u"10"}, {u"Ölmez - 11", u"11"}}},
    {"textos vacíos", {{u"", u"20"}, {u"", u"21"}, {u"  ", u"22"}}},
};

QString t(const char16_t *s) {
    return QString::fromUtf16(s);
}

}  // namespace

TEST(ModeloLista, TheComboBoxShowsTheGroupsTextsInStepWithItsHiddenLists) {
    for (const Caso &c : Casos) {
        SCOPED_TRACE(c.nombre);
        QComboBox combo;
        Lista display(&combo), id;
        {
            ListasParalelas g({{display, QStringLiteral("[Seleccione]")}, {id, QStringLiteral("0")}});
            g.limpia();
            for (const Fila &f : c.filas) g.agrega(QStringList{t(f.texto), t(f.id)});
            g.publica(0);
        }
        // The same rows written straight into a group's buffers.
        QComboBox escrito;
        Lista escritoDisplay(&escrito), escritoId;
        {
            ListasParalelas g({{escritoDisplay, QStringLiteral("[Seleccione]")}, {escritoId, QStringLiteral("0")}});
            g.limpia();
            for (const Fila &f : c.filas)
                g.agregaEscrita([&](ListasParalelas::Fila &fila) { fila << t(f.texto) << t(f.id); });
            g.publica(0);
        }
        EXPECT_EQ(escritoDisplay.items(), display.items());
        EXPECT_EQ(escritoId.items(), id.items());
        EXPECT_EQ(escrito.currentIndex(), 0);
        const auto *m = qobject_cast<const ModeloLista *>(combo.model());
        ASSERT_NE(m, nullptr);
        // The same texts as a combo box over Qt's own model given them.
        QComboBox propio;
        propio.addItem(QStringLiteral("[Seleccione]"));
        for (const Fila &f : c.filas) propio.addItem(t(f.texto));
        ASSERT_EQ(combo.count(), int(c.filas.size()) + 1);
        ASSERT_EQ(id.count(), combo.count());
        EXPECT_EQ(combo.currentIndex(), 0);
        EXPECT_EQ(combo.currentText(), QStringLiteral("[Seleccione]"));
        for (int i = 0; i < combo.count(); ++i) {
            SCOPED_TRACE(i);
            const QString esperado = i == 0 ? QStringLiteral("[Seleccione]") : t(c.filas[size_t(i) - 1].texto);
            EXPECT_EQ(combo.itemText(i), esperado);
            EXPECT_EQ(m->data(m->index(i, 0)).toString(), esperado);
            EXPECT_EQ(m->data(m->index(i, 0), Qt::EditRole).toString(), esperado);
            EXPECT_EQ(display.item(i), esperado);
            EXPECT_EQ(id.item(i), i == 0 ? QStringLiteral("0") : t(c.filas[size_t(i) - 1].id));
            // Looking an entry up finds the first of equal texts, as Qt's model does.
            EXPECT_EQ(display.indexOf(esperado), propio.findText(esperado, Qt::MatchExactly | Qt::MatchCaseSensitive));
            EXPECT_EQ(combo.findText(esperado), propio.findText(esperado));
            EXPECT_EQ(combo.findText(esperado, Qt::MatchFixedString), propio.findText(esperado, Qt::MatchFixedString));
            EXPECT_TRUE(m->flags(m->index(i, 0)) & Qt::ItemIsEnabled);
        }
        QStringList todos;
        for (int i = 0; i < propio.count(); ++i) todos.append(propio.itemText(i));
        EXPECT_EQ(display.items(), todos);
        EXPECT_EQ(display.indexOf(QStringLiteral("NADIE")), -1);
        // A refill replaces every entry and the group's first entry stays chosen.
        ListasParalelas g({{display, QStringLiteral("[Seleccione]")}, {id, QStringLiteral("0")}});
        g.limpia();
        g.agrega(QStringList{QStringLiteral("OTRO - 1"), QStringLiteral("99")});
        g.publica(1);
        EXPECT_EQ(combo.model(), m);
        ASSERT_EQ(combo.count(), 2);
        EXPECT_EQ(combo.currentText(), QStringLiteral("OTRO - 1"));
        EXPECT_EQ(id.item(combo.currentIndex()), QStringLiteral("99"));
    }
}

// What a window does through the combo box, on a combo filled from a list
// and on one over Qt's own model: the same entries, values and answers.
TEST(ModeloLista, TheComboBoxsOwnCallsGiveWhatQtsOwnModelGives) {
    struct Paso {
        const char *nombre;
        std::function<void(QComboBox &)> haz;
    };
    const Paso pasos[] = {
        {"addItem con valor", [](QComboBox &c) { c.addItem(QStringLiteral("ZETA - 5"), 55); }},
        {"insertItem", [](QComboBox &c) { c.insertItem(1, QStringLiteral("ALFA - 6"), 66); }},
        {"setItemText", [](QComboBox &c) { c.setItemText(2, QStringLiteral("CAMBIADO")); }},
        {"setItemData", [](QComboBox &c) { c.setItemData(3, QStringLiteral("tip"), Qt::ToolTipRole); }},
        {"removeItem", [](QComboBox &c) { c.removeItem(2); }},
        {"sort", [](QComboBox &c) { c.model()->sort(0); }},
        {"sort descendente", [](QComboBox &c) { c.model()->sort(0, Qt::DescendingOrder); }},
        {"setCurrentIndex", [](QComboBox &c) { c.setCurrentIndex(2); }},
        {"clear y addItems",
         [](QComboBox &c) {
             c.clear();
             c.addItems({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B")});
         }},
    };
    const QStringList iniciales{QStringLiteral("ÑANDÚ - 1"), QStringLiteral("ACEROS - 2"), QStringLiteral("ÁRBOL - 3"),
                                QStringLiteral("ACEROS - 2")};
    QComboBox nuestro, propio;
    Lista lista(&nuestro);
    lista.assign(iniciales);
    lista.setItemIndex(1);
    propio.addItems(iniciales);
    propio.setCurrentIndex(1);
    ASSERT_NE(qobject_cast<ModeloLista *>(nuestro.model()), nullptr);
    ASSERT_NE(qobject_cast<QStandardItemModel *>(propio.model()), nullptr);
    QSignalSpy cambiosN(&nuestro, &QComboBox::currentIndexChanged), cambiosP(&propio, &QComboBox::currentIndexChanged);
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.nombre);
        p.haz(nuestro);
        p.haz(propio);
        ASSERT_EQ(nuestro.count(), propio.count());
        EXPECT_EQ(nuestro.currentIndex(), propio.currentIndex());
        EXPECT_EQ(nuestro.currentText(), propio.currentText());
        EXPECT_EQ(cambiosN.count(), cambiosP.count());
        for (int i = 0; i < propio.count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(nuestro.itemText(i), propio.itemText(i));
            EXPECT_EQ(lista.item(i), propio.itemText(i));
            EXPECT_EQ(nuestro.itemData(i), propio.itemData(i));
            EXPECT_EQ(nuestro.itemData(i, Qt::ToolTipRole), propio.itemData(i, Qt::ToolTipRole));
            EXPECT_EQ(nuestro.findData(propio.itemData(i)), propio.findData(propio.itemData(i)));
            EXPECT_EQ(nuestro.findText(propio.itemText(i)), propio.findText(propio.itemText(i)));
        }
    }
}

// A combo box taken over keeps what it held and what serves it: the entries
// the window added by hand (with their values), the chosen one, the
// completer of an editable one; a window's own model is left alone, and so
// is one with an entry the window disabled.
TEST(ModeloLista, TakingTheComboBoxOverKeepsItsEntriesChoiceCompleterAndAWindowsOwnModel) {
    QComboBox combo;
    combo.setEditable(true);
    combo.addItem(QStringLiteral("[Seleccione]"), 0);
    combo.addItem(QStringLiteral("PRIMERO"), 1);
    combo.setCurrentIndex(1);
    QCompleter *completer = combo.completer();
    ASSERT_NE(completer, nullptr);
    Lista lista(&combo);
    lista.append(QStringList{QStringLiteral("SEGUNDO"), QStringLiteral("ÚLTIMO")});
    auto *m = qobject_cast<ModeloLista *>(combo.model());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textos(), (QStringList{QStringLiteral("[Seleccione]"), QStringLiteral("PRIMERO"),
                                        QStringLiteral("SEGUNDO"), QStringLiteral("ÚLTIMO")}));
    EXPECT_EQ(combo.itemData(0), QVariant(0));
    EXPECT_EQ(combo.itemData(1), QVariant(1));
    EXPECT_FALSE(combo.itemData(2).isValid());
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("PRIMERO"));
    EXPECT_EQ(combo.completer(), completer);
    EXPECT_EQ(completer->model(), m);
    // The completer offers the entries added now.
    completer->setCompletionPrefix(QStringLiteral("ú"));
    EXPECT_EQ(completer->currentCompletion(), QStringLiteral("ÚLTIMO"));

    // A completer over a list of the window's own keeps its list.
    QComboBox otra;
    otra.setEditable(true);
    QStringListModel suya({QStringLiteral("DEL SERVIDOR")});
    auto *suyo = new QCompleter(&suya, &otra);
    otra.setCompleter(suyo);
    Lista deOtra(&otra);
    deOtra.assign({QStringLiteral("UNO")});
    EXPECT_NE(qobject_cast<ModeloLista *>(otra.model()), nullptr);
    EXPECT_EQ(otra.completer(), suyo);
    EXPECT_EQ(suyo->model(), &suya);

    // A model the window set, and a list with a disabled entry, stay.
    QComboBox conModelo;
    auto *propio = new QStringListModel(&conModelo);
    conModelo.setModel(propio);
    Lista deConModelo(&conModelo);
    deConModelo.assign({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(conModelo.model(), propio);
    EXPECT_EQ(propio->stringList(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    QComboBox conApagada;
    conApagada.addItem(QStringLiteral("APAGADA"));
    qobject_cast<QStandardItemModel *>(conApagada.model())->item(0)->setEnabled(false);
    Lista deConApagada(&conApagada);
    deConApagada.append(QStringList{QStringLiteral("B")});
    EXPECT_NE(qobject_cast<QStandardItemModel *>(conApagada.model()), nullptr);
    EXPECT_EQ(conApagada.count(), 2);
}

// A row written straight into the buffers that comes out short, long, or
// whose writer throws, is taken back: the lists keep the rows before it, in
// step, and the fill goes on or stops as the writer says.
TEST(ModeloLista, AnUnfinishedWrittenRowIsTakenBackAndTheListsStayInStep) {
    enum class Mal { Corta, Larga, Lanza, LanzaAlPrincipio };
    const struct {
        const char *nombre;
        Mal mal;
        const char *error;
    } Casos[] = {
        {"corta", Mal::Corta, "ListasParalelas: una fila con otro número de columnas que listas"},
        {"larga", Mal::Larga, "ListasParalelas: una fila con más columnas que listas"},
        {"lanza", Mal::Lanza, "NULL"},
        {"lanza al principio", Mal::LanzaAlPrincipio, "NULL"},
    };
    for (const auto &c : Casos) {
        SCOPED_TRACE(c.nombre);
        QComboBox combo;
        Lista display(&combo), numero, id;
        {
            ListasParalelas g(
                {{display, QStringLiteral("[Seleccione]")}, {numero, QString()}, {id, QStringLiteral("0")}});
            g.limpia();
            g.agregaEscrita([](ListasParalelas::Fila &f) {
                f << QStringLiteral("ACEROS - 1") << QStringLiteral("1") << QStringLiteral("11");
            });
            try {
                g.agregaEscrita([&](ListasParalelas::Fila &f) {
                    if (c.mal == Mal::LanzaAlPrincipio) throw std::runtime_error("NULL");
                    f << QStringLiteral("BARROS - 2") << QStringLiteral("2");
                    if (c.mal == Mal::Larga) f << QStringLiteral("12") << QStringLiteral("de más");
                    if (c.mal == Mal::Lanza) throw std::runtime_error("NULL");
                });
                ADD_FAILURE() << "the row was taken";
            } catch (const std::exception &e) {
                EXPECT_STREQ(e.what(), c.error);
            }
            EXPECT_EQ(g.filas(), 1);
            // The fill goes on after a refused row.
            g.agregaEscrita([](ListasParalelas::Fila &f) {
                f << QStringLiteral("CASAS - 3") << QStringLiteral("3") << QStringLiteral("13");
            });
            g.publica(0);
        }
        EXPECT_EQ(display.items(), (QStringList{QStringLiteral("[Seleccione]"), QStringLiteral("ACEROS - 1"),
                                                QStringLiteral("CASAS - 3")}));
        EXPECT_EQ(numero.items(), (QStringList{QString(), QStringLiteral("1"), QStringLiteral("3")}));
        EXPECT_EQ(id.items(), (QStringList{QStringLiteral("0"), QStringLiteral("11"), QStringLiteral("13")}));
        EXPECT_EQ(combo.currentIndex(), 0);
    }
}

// A long list replaced by the next fill is let go of away from the window:
// whoever kept a copy of its texts still reads them whole, and the lists
// hold the new fill at once.
TEST(ModeloLista, ALongListReplacedLeavesTheCopiesKeptWhole) {
    for (const int n : {10, 10000, 120000}) {
        SCOPED_TRACE(n);
        QComboBox combo;
        Lista display(&combo), id;
        const auto llena = [&](const QString &prefijo) {
            ListasParalelas g({{display, QStringLiteral("[Seleccione]")}, {id, QStringLiteral("0")}});
            g.limpia();
            g.reserva(n);
            for (int i = 0; i < n; ++i)
                g.agregaEscrita(
                    [&](ListasParalelas::Fila &f) { f << prefijo + QString::number(i) << QString::number(i); });
            g.publica(0);
        };
        llena(QStringLiteral("CLIENTE "));
        const QStringList guardados = display.items();
        const QStringList ids = id.items();
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            llena(QStringLiteral("OTRO %1 ").arg(vuelta));
            ASSERT_EQ(combo.count(), n + 1);
            EXPECT_EQ(combo.itemText(n), QStringLiteral("OTRO %1 %2").arg(vuelta).arg(n - 1));
            EXPECT_EQ(id.item(n), QString::number(n - 1));
        }
        ASSERT_EQ(guardados.size(), n + 1);
        ASSERT_EQ(ids.size(), n + 1);
        for (int i = 1; i <= n; ++i) {
            ASSERT_EQ(guardados[i], QStringLiteral("CLIENTE %1").arg(i - 1));
            ASSERT_EQ(ids[i], QString::number(i - 1));
        }
    }
}

// The long lists a fill replaces are let go of only once it has handed its
// new rows over, never while it writes them: until then a text kept from the
// old lists is still shared with them, whether the fill stands alone or
// inside a longer one.
TEST(ModeloLista, AFillLetsGoOfTheListsItReplacesOnlyOnceItsRowsAreIn) {
    constexpr int n = 20000;
    QComboBox combo;
    Lista display(&combo), id;
    const auto llena = [&](const QString &prefijo, const std::function<void()> &enMedio) {
        ListasParalelas g({{display, QStringLiteral("[Seleccione]")}, {id, QStringLiteral("0")}});
        g.limpia();
        for (int i = 0; i < n; ++i)
            g.agregaEscrita([&](ListasParalelas::Fila &f) { f << prefijo + QString::number(i) << QString::number(i); });
        enMedio();
        g.publica(0);
    };
    for (const bool anidada : {false, true}) {
        SCOPED_TRACE(anidada);
        llena(QStringLiteral("VIEJO "), [] {});
        const QString texto = display.item(5), clave = id.item(5);
        ASSERT_EQ(texto, QStringLiteral("VIEJO 4"));
        ASSERT_FALSE(texto.isDetached());
        std::optional<SueltaAlTerminar> fuera;
        if (anidada) fuera.emplace();
        llena(QStringLiteral("NUEVO "), [&] {
            EXPECT_EQ(combo.count(), 1);
            EXPECT_FALSE(texto.isDetached()) << "the old list was freed while the fill wrote its rows";
            EXPECT_FALSE(clave.isDetached());
        });
        if (anidada) {
            EXPECT_FALSE(texto.isDetached()) << "the old list was freed inside the longer fill";
            EXPECT_FALSE(clave.isDetached());
        }
        ASSERT_EQ(combo.count(), n + 1);
        EXPECT_EQ(display.item(5), QStringLiteral("NUEVO 4"));
        EXPECT_EQ(texto, QStringLiteral("VIEJO 4"));
    }
}
