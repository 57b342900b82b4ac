// Hostile input typed where the clerk types a credit note: every value is
// refused with its Spanish message and nothing of the note is written.
#include "sales/notas/TfrmAltaNotaElecV33.h"
#include "ui_TfrmAltaNotaElecV33.h"
// (the form first: the fixture drives its controls)
#include "NotaFixture.h"

using namespace qv;
using namespace qv::test;

namespace {

// Adds nothing to NotaTest but a suite name. Its SetUp leaves GenerarDocumento null, so a save
// here ends with the records and asks for no stamp.
class NotaEntradaHostil : public NotaTest {};

// One line typed field by field; the hostile value replaces one of them.
struct LineaNota {
    // The defaults make a line that can be saved, so a refusal comes from the one field a case
    // changes. An empty retIVA or descripcion means that captura leaves that control as the window
    // has it.
    QString cantidad = QStringLiteral("1"), precio = QStringLiteral("1000"), retIVA, retISR, descripcion;
};

// cambia edits a fresh LineaNota, and mensaje is looked for inside the joined dialog texts, so
// other messages may appear beside it.
struct EntradaNota {
    const char *nombre;
    std::function<void(LineaNota &)> cambia;
    QString mensaje;  // among the texts shown
};

TEST_F(NotaEntradaHostil, EveryHostileValueIsRefusedAndNothingIsWritten) {
    const QString sql = QStringLiteral("1'); DELETE FROM notas; --");
    const QString noNumerico = QStringLiteral("'%1' no es un valor numérico válido.");
    // A line whose credit is not above zero is never added.
    const QString sinLinea = QStringLiteral("Debe capturar una cantidad para la nota de Crédito. ");
    const QString retencion = QStringLiteral("El porcentaje de retención debe estar entre 0 y 100.");
    // These makers capture v by value because the returned function outlives the call that
    // received the string; a reference would dangle by the time the loop runs it.
    const auto cantidad = [](QString v) { return [v](LineaNota &l) { l.cantidad = v; }; };
    const auto precio = [](QString v) { return [v](LineaNota &l) { l.precio = v; }; };
    const auto retIVA = [](QString v) { return [v](LineaNota &l) { l.retIVA = v; }; };
    const auto descripcion = [](QString v) { return [v](LineaNota &l) { l.descripcion = v; }; };
    // The first value is a digit one followed by a capital letter O. The out-of-range cases fail
    // at different points: one price too large by itself, and two factors that are too large only
    // once multiplied.
    const std::vector<EntradaNota> casos = {
        {"cantidad con letras", cantidad(QStringLiteral("1O")), noNumerico.arg(QStringLiteral("1O"))},
        {"cantidad sql", cantidad(sql), noNumerico.arg(sql)},
        {"cantidad negativa", cantidad(QStringLiteral("-1")), sinLinea},
        {"cantidad cero", cantidad(QStringLiteral("0")), sinLinea},
        {"precio con símbolos", precio(QStringLiteral("1000%")), noNumerico.arg(QStringLiteral("1000%"))},
        {"precio fuera de rango", precio(QStringLiteral("99999999999999999")),
         QStringLiteral("El importe 99999999999999999 está fuera del rango que se admite")},
        {"precio negativo", precio(QStringLiteral("-1000")), sinLinea},
        {"importe fuera de rango",
         [](LineaNota &l) {
             // Each factor fits by itself, 8e12 in ten-thousandths, but the product is 6.4e17
             // units or 6.4e21 ten-thousandths, beyond the 9.2e18 or so a qint64 holds.
             l.cantidad = QStringLiteral("800000000");
             l.precio = QStringLiteral("800000000");
         },
         QStringLiteral("El importe de la línea es mayor al máximo permitido.")},
        {"retención con letras", retIVA(QStringLiteral("4a")), noNumerico.arg(QStringLiteral("4a"))},
        {"retención negativa", retIVA(QStringLiteral("-4")), retencion},
        {"retención de más de cien", retIVA(QStringLiteral("250")), retencion},
        {"descripción de mil uno", descripcion(QString(1001, QLatin1Char('D'))),
         QStringLiteral("El campo Descripción no debe tener más de 1000 caracteres. ")},
        {"descripción con barra", descripcion(QStringLiteral("Devolución | parcial")),
         QStringLiteral("El campo Descripción no puede tener el carácter \"|\". ")},
        {"descripción con control", descripcion(QStringLiteral("Devolución\x02")),
         QStringLiteral("El campo Descripción tiene caracteres no válidos. ")},
    };
    // Types one whole note and returns what the dialogs said, joined into one string. It presses
    // Agregar and Guardar even after a field was refused, like a clerk who ignores the message, so
    // the save itself is tested too.
    const auto captura = [this](const LineaNota &l) {
        TfrmAltaNotaElecV33 *w = abre();
        // An empty string makes the caller's check for the expected message fail, with no null
        // window touched.
        if (!w) return QString();
        auto *u = w->ui.get();
        capturaCabecera(w);
        CuentaDevuelta c;
        c.idCuenta = idCuenta;
        c.numCuenta = QStringLiteral("401.1");
        c.nomCuenta = QStringLiteral("Devolución sobre ventas");
        w->RecibeCuenta(c);
        if (!l.descripcion.isEmpty()) u->mmoDescripcion->setPlainText(l.descripcion);
        u->edtSerieFac->setText(QStringLiteral("A"));
        u->edtNumFactura->setText(QStringLiteral("1"));
        QTest::keyClick(u->edtNumFactura, Qt::Key_Return);
        // Drops whatever the header and the invoice lookup showed, so the result covers only the
        // quantity onwards.
        dlg->clear();
        u->edtCantidad->setText(l.cantidad);
        QTest::keyClick(u->edtCantidad, Qt::Key_Return);
        if (!l.retIVA.isEmpty()) u->edtPorcRetIVA->setText(l.retIVA);
        u->edtPrecio->setText(l.precio);
        QTest::keyClick(u->edtPrecio, Qt::Key_Return);
        u->btnAgregar->click();
        guarda(w);
        const QString vistos = dlg->texts().join(QLatin1Char('|'));
        // Each capture gets a window of its own, so no line left from one case can be saved by the
        // next.
        delete w;
        return vistos;
    };
    // One baseline serves the whole table, since no case may write; a row written by an early case
    // also fails the later ones.
    const Huella antes = huella();
    for (const EntradaNota &c : casos) {
        SCOPED_TRACE(c.nombre);
        LineaNota l;
        c.cambia(l);
        const QString vistos = captura(l);
        EXPECT_TRUE(vistos.contains(c.mensaje)) << vistos.toStdString();
        // Catches a save that went through although the refusal was shown as well.
        EXPECT_FALSE(vistos.contains(QStringLiteral("Se guardó"))) << vistos.toStdString();
        EXPECT_EQ(huella(), antes);
    }
    // The month of the note's date closed: refused, nothing written.
    exec(QStringLiteral("INSERT INTO \"mes cierres\" (idempresa, ejercicio, mes, cerrado) VALUES (1, 2026, 6, 1)"));
    // The line is the default, valid one, which leaves the closed month as the reason for refusal.
    const QString enCerrado = captura(LineaNota{});
    EXPECT_TRUE(enCerrado.contains(QStringLiteral("Ya está cerrado el mes, no puede agregar más información. ")))
        << enCerrado.toStdString();
    EXPECT_EQ(huella(), antes);
    // The last capture has to succeed, so the month is opened again first.
    exec(QStringLiteral("DELETE FROM \"mes cierres\" WHERE ejercicio = 2026 AND mes = 6"));

    // other and the description keeps them.
    LineaNota limpia;
    // Quotes, a semicolon and dashes are ordinary text in a description, unlike in a quantity:
    // this note must be saved.
    limpia.descripcion = QStringLiteral("O'Brien \"devolución\"; --");
    const QString vistos = captura(limpia);
    EXPECT_TRUE(vistos.contains(QStringLiteral("Se guardó exitosamente la nota de Crédito"))) << vistos.toStdString();
    // The doubled quote is SQL for a single one, and the final % allows text after the typed part.
    // A count of 1 shows that the apostrophe was stored as typed.
    EXPECT_EQ(uno(QStringLiteral(
                  "SELECT COUNT(*) FROM \"notas detalles\" WHERE descripcion LIKE 'O''Brien \"devolución\"; --%'")),
              1);
}

}  // namespace
