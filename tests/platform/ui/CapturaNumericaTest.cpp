#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Grid.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace qv::ui;

namespace {

// A capture with two amount edits, a hidden one and a grid, like a window's.
struct Captura : QWidget {
    QLineEdit *cantidad = new QLineEdit(this);
    QLineEdit *oculto = new QLineEdit(this);
    QLineEdit *precio = new QLineEdit(this);
    Grid *grid = new Grid(this);
    QPushButton *guardar = new QPushButton(QStringLiteral("Guardar"), this);
    Captura() {
        auto *l = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{cantidad, oculto, precio, grid, guardar}) l->addWidget(w);
        oculto->hide();
        grid->setColCount(4);
        grid->setRowCount(3);
        grid->setFixedRows(1);
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
    }
};

const QString mensaje = QStringLiteral("'12abc' no es un valor numérico válido.");

}  // namespace

TEST(CapturaNumerica, TheHandlerStopsShowsTheMessageAndFocusesTheEditNamed) {
    ScriptedDialogs dlg;
    Captura c;
    c.cantidad->setText(QStringLiteral("2"));
    c.precio->setText(QStringLiteral("12abc"));
    c.guardar->setFocus();
    bool escrito = false;
    const bool ok = capturaNumerica(&c, [&] {
        importeDe(c.cantidad);
        importeDe(c.precio);
        escrito = true;
    });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(escrito);
    EXPECT_EQ(dlg.texts(), QStringList{mensaje});
    EXPECT_EQ(c.focusWidget(), c.precio);
    EXPECT_EQ(c.precio->selectedText(), QStringLiteral("12abc"));
    EXPECT_EQ(c.precio->text(), QStringLiteral("12abc"));  // kept for the user to mend

    // Blank is 0 and numbers pass.
    dlg.clear();
    c.precio->setText(QStringLiteral(" $1,000.50 "));
    c.cantidad->clear();
    qv::Currency leido;
    EXPECT_TRUE(capturaNumerica(&c, [&] { leido = importeDe(c.precio) + importeDe(c.cantidad); }));
    EXPECT_EQ(leido, qv::Currency::fromRaw(10005000));
    EXPECT_TRUE(dlg.texts().isEmpty());
}

TEST(CapturaNumerica, AReaderOfTextFindsTheFieldThatHoldsIt) {
    ScriptedDialogs dlg;
    Captura c;
    // The hidden edit holds the same text: the visible one takes the focus.
    c.oculto->setText(QStringLiteral("12abc"));
    c.precio->setText(QStringLiteral("12abc"));
    c.guardar->setFocus();
    EXPECT_FALSE(capturaNumerica(&c, [&] { qv::importeDeTexto(c.precio->text()); }));
    EXPECT_EQ(dlg.texts(), QStringList{mensaje});
    EXPECT_EQ(c.focusWidget(), c.precio);

    // A grid cell read as text: the grid takes the focus on that cell.
    dlg.clear();
    c.precio->clear();
    c.oculto->clear();
    c.grid->setCell(2, 2, QStringLiteral("12abc"));
    c.guardar->setFocus();
    EXPECT_FALSE(capturaNumerica(&c, [&] { qv::tasaDeTexto(c.grid->cell(2, 2)); }));
    EXPECT_EQ(dlg.texts(), QStringList{mensaje});
    EXPECT_EQ(c.focusWidget(), c.grid);
    EXPECT_EQ(c.grid->currentRow(), 2);
    EXPECT_EQ(c.grid->currentColumn(), 2);
}

TEST(CapturaNumerica, AGridCheckNamesTheCellTyped) {
    ScriptedDialogs dlg;
    Captura c;
    c.grid->setCell(1, 1, QStringLiteral("1,000.00"));
    c.grid->setCell(3, 1, QStringLiteral("abc"));  // not a checked column
    c.grid->setCell(1, 2, QStringLiteral("1.2.3"));
    c.grid->setCell(1, 0, QStringLiteral("Monto"));  // the title row is not read
    EXPECT_FALSE(capturaNumerica(&c, [&] { compruebaNumeros(c.grid, {1, 2}); }));
    EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("'1.2.3' no es un valor numérico válido.")});
    EXPECT_EQ(c.focusWidget(), c.grid);
    EXPECT_EQ(c.grid->currentRow(), 2);
    EXPECT_EQ(c.grid->currentColumn(), 1);
}

TEST(CapturaNumerica, AClickWhoseHandlerReadsATypoShowsItAndFocusesTheField) {
    // A handler that no wrapper guards: the application's event handling
    // does the same, so a window not yet wrapped still tells the user.
    ScriptedDialogs dlg;
    Captura c;
    c.cantidad->setText(QStringLiteral("12abc"));
    int guardados = 0;
    QObject::connect(c.guardar, &QPushButton::clicked, &c, [&] {
        importeDe(c.cantidad);
        ++guardados;
    });
    QTest::mouseClick(c.guardar, Qt::LeftButton);
    EXPECT_EQ(guardados, 0);
    EXPECT_EQ(dlg.texts(), QStringList{mensaje});
    EXPECT_EQ(c.focusWidget(), c.cantidad);
    // The window goes on working.
    c.cantidad->setText(QStringLiteral("12"));
    QTest::mouseClick(c.guardar, Qt::LeftButton);
    EXPECT_EQ(guardados, 1);
}

TEST(CapturaNumerica, AProductPastWhatAnAmountHoldsStopsTheLineAtThePrice) {
    ScriptedDialogs dlg;
    Captura c;
    c.precio->setText(QStringLiteral("800000000"));
    struct Caso {
        double cantidad, precio;
        bool cabe;
    } casos[] = {{2, 1234.5, true},
                 {-3, 100, true},
                 {1000, 899999999999.0, true},
                 {800000000, 800000000, false},
                 {-800000000, 800000000, false},
                 {1e300, 1e300, false}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.cantidad);
        dlg.clear();
        c.cantidad->setFocus();
        qv::Currency importe;
        const bool ok = capturaNumerica(&c, [&] { importe = importeDeProducto(k.cantidad, k.precio, c.precio); });
        EXPECT_EQ(ok, k.cabe);
        if (k.cabe) {
            EXPECT_EQ(importe, qv::Currency::fromDouble(k.cantidad * k.precio));
            EXPECT_TRUE(dlg.texts().isEmpty());
        } else {
            EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("El importe de la línea es mayor al máximo permitido.")});
            EXPECT_EQ(c.focusWidget(), c.precio);
        }
    }
    // While totals refresh as the user types, nothing is shown.
    qv::LecturaTolerante tolerante;
    EXPECT_EQ(importeDeProducto(800000000, 800000000, c.precio), qv::Currency());
}

// Whole numbers typed (a folio, a year, a month, a count) read strictly:
// blank is 0, blanks around the digits are allowed, and anything else stops
// the handler naming the field instead of reading as 0.
TEST(CapturaNumerica, WholeNumbersTypedAreReadOrRefusedNamingTheField) {
    struct Caso {
        const char *texto;
        bool lee;       // enteroDe / folioDe read it
        qint64 valor;   // what they give
        bool esEntero;  // esEnteroEn (blank is no number there)
    } casos[] = {
        {"", true, 0, false},
        {"   ", true, 0, false},
        {" 12 ", true, 12, true},
        {"-7", true, -7, true},
        {"+2026", true, 2026, true},
        {"12abc", false, 0, false},
        {"1,234", false, 0, false},
        {"12.5", false, 0, false},
        {"1e3", false, 0, false},
        {"NaN", false, 0, false},
        // Past an int: a folio only.
        {"3000000000", false, 3000000000LL, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        ScriptedDialogs dlg;
        Captura w;
        w.precio->setText(QString::fromLatin1(c.texto));
        w.guardar->setFocus();
        int leido = -1;
        const bool ok = capturaNumerica(&w, [&] { leido = enteroDe(w.precio); });
        EXPECT_EQ(ok, c.lee);
        if (c.lee) {
            EXPECT_EQ(leido, int(c.valor));
            EXPECT_TRUE(dlg.texts().isEmpty());
        } else {
            EXPECT_EQ(leido, -1);
            EXPECT_EQ(
                dlg.texts(),
                QStringList{
                    QStringLiteral("'%1' no es un valor entero válido").arg(QString::fromLatin1(c.texto).trimmed())});
            EXPECT_EQ(w.focusWidget(), w.precio);
        }
        int quieto = -1;
        EXPECT_EQ(esEnteroEn(w.precio, quieto), c.esEntero);
        EXPECT_EQ(quieto, c.esEntero ? int(c.valor) : -1);
    }
    // A folio holds what an int does not; the live totals read a typo as 0.
    Captura w;
    w.precio->setText(QStringLiteral("3000000000"));
    EXPECT_EQ(folioDe(w.precio), 3000000000LL);
    qint64 folio = 0;
    EXPECT_TRUE(esEnteroEn(w.precio, folio));
    EXPECT_EQ(folio, 3000000000LL);
    w.precio->setText(QStringLiteral("12abc"));
    EXPECT_THROW(folioDe(w.precio), CampoNoNumerico);
    const qv::LecturaTolerante alTeclear;
    EXPECT_EQ(enteroDe(w.precio), 0);
}
