// Hostile input typed where the clerk types a payment receipt: every value is
// refused with its Spanish message on saving and nothing of the receipt is
// written.
#include "tests/sales/pagos/ReciboFixture.h"
#include "ui_TfrmAltaFacPagosV33.h"

using namespace qv;

namespace {

class ReciboEntradaHostil : public test::ReciboTest {
protected:
    void SetUp() override {
        test::ReciboTest::SetUp();
        // With today fixed at 20 June 2026, the payment date of 15/06/2026 stays in the past and
        // 2099 stays a future year, whenever the test runs.
        TfrmAltaFacPagosV33::Ahora = [] { return QDateTime(QDate(2026, 6, 20), QTime(10, 0)); };
        TfrmAltaFacPagosV33::GenerarCFDI = [](TfrmAltaFacPagosV33 &w) {
            // The invoice id, padded with zeros to 12 digits, ends the UUID: id 57 gives
            // "000000000057", so two receipts never share one.
            w.UUID = QStringLiteral("AAAAAAAA-BBBB-4CCC-8DDD-%1").arg(w.IDFactura, 12, 10, QLatin1Char('0'));
            return true;
        };
    }
    void TearDown() override {
        // The base TearDown resets the other hooks but not this one, which would otherwise stay
        // set for later tests.
        TfrmAltaFacPagosV33::GenerarCFDI = nullptr;
        test::ReciboTest::TearDown();
    }
    // The order of the tables is fixed, so two results can be compared position by position.
    QList<qint64> filas() {
        QList<qint64> r;
        for (const char *t : {"facturas", "fichas deposito", "fichas deposito detalles", "depositos detalles",
                              "facturas complpago", "facturas complpago doctorel", "facturas registro", "contabilidad",
                              "estados cuenta detalles", "clientes ctabanco"})
            r << uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(t)));
        return r;
    }
};

struct EntradaHostil {
    const char *nombre;
    // A pointer to member names the field without a window, since the table is built before any
    // window is opened.
    QLineEdit *Ui::TfrmAltaFacPagosV33::*campo;
    QString valor;
    QString mensaje;  // among the texts shown
};

TEST_F(ReciboEntradaHostil, EveryHostileValueIsRefusedAndNothingIsWritten) {
    factura(3, false, Currency(4640), Currency(4000));
    const QString sql = QStringLiteral("1'); DELETE FROM facturas; --");
    const QString noNumerico = QStringLiteral("'%1' no es un valor numérico válido.");
    const QString sinMonto = QStringLiteral("Debe capturar el monto de pago del complemento. ");
    const QString sinFecha = QStringLiteral("Debe capturar una fecha de pago válida. ");
    // Only the start of the message; the cases on length, the bar and control characters each add
    // their own ending.
    const QString operacion = QStringLiteral("El campo No. Operacion ");
    const QString cuenta = QStringLiteral(
        "No es válida la cuenta ordenante o de origen, sólo puede tener letras "
        "mayúsculas, dígitos y guion bajo, hasta 50 caracteres. ");
    const QString rfc = QStringLiteral("No es válido el rfc de la cuenta ordenante o de origen. ");
    using U = Ui::TfrmAltaFacPagosV33;
    // Values that cannot be read and values that can be read but not accepted get different texts:
    // "4O00" has a letter O and is not numeric, while "0" and "-4000" are numbers but count as no
    // amount. Likewise 32/13/2026 is no date, while 15/06/1990 is a real one refused for its year.
    const QList<EntradaHostil> casos = {
        {"monto con letras", &U::edtMonto, QStringLiteral("4O00"), noNumerico.arg(QStringLiteral("4O00"))},
        {"monto con símbolos", &U::edtMonto, QStringLiteral("4000#"), noNumerico.arg(QStringLiteral("4000#"))},
        {"monto sql", &U::edtMonto, sql, noNumerico.arg(sql)},
        {"monto fuera de rango", &U::edtMonto, QStringLiteral("9999999999999999999"),
         QStringLiteral("El importe 9999999999999999999 está fuera del rango que se admite")},
        {"monto negativo", &U::edtMonto, QStringLiteral("-4000"), sinMonto},
        {"monto cero", &U::edtMonto, QStringLiteral("0"), sinMonto},
        {"fecha con letras", &U::edtFechaPago, QStringLiteral("ab/cd/efgh"), sinFecha},
        {"fecha imposible", &U::edtFechaPago, QStringLiteral("32/13/2026"), sinFecha},
        {"fecha de otro ejercicio", &U::edtFechaPago, QStringLiteral("15/06/1990"),
         QStringLiteral("El ejercicio debe estar en un rango entre")},
        {"fecha futura", &U::edtFechaPago, QStringLiteral("15/06/2099"),
         QStringLiteral("El ejercicio no debe ser mayor al actual. ")},
        {"hora imposible", &U::edtHora, QStringLiteral("25:61:99"),
         QStringLiteral("Debe capturar una hora de pago válida. ")},
        {"operación de mil caracteres", &U::edtNumOperacion, QString(1000, QLatin1Char('7')),
         operacion + QStringLiteral("no debe tener más de 100 caracteres. ")},
        {"operación con barra", &U::edtNumOperacion, QStringLiteral("OP|1"),
         operacion + QStringLiteral("no puede tener el carácter \"|\". ")},
        {"operación con control", &U::edtNumOperacion, QStringLiteral("OP\x01-1"),
         operacion + QStringLiteral("tiene caracteres no válidos. ")},
        {"cuenta ordenante con comillas", &U::edtCtaOrdenante, QStringLiteral("0123'; --56"), cuenta},
        {"cuenta ordenante de sesenta", &U::edtCtaOrdenante, QString(60, QLatin1Char('1')), cuenta},
        {"rfc ordenante con comillas", &U::edtRFCCtaOrd, QStringLiteral("BNM'40101AB1"), rfc},
    };
    const auto captura = [this](QLineEdit *Ui::TfrmAltaFacPagosV33::*campo, const QString &valor) {
        delete frmAltaFacPagosV33;
        TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
        // An empty result contains none of the expected messages, so a window that fails to open
        // also fails the case.
        if (!w) return QString();
        capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("4000"), QStringLiteral("MXN"), QString(),
                    QStringLiteral("03"));
        // "R3" is the series and number of the invoice inserted at the start of the test. The
        // field under test is replaced only after this step, so the invoice is brought in with
        // good values.
        enviaFacturas(w, {QStringLiteral("R3")});
        // As typed: a masked edit takes what its mask lets through.
        QLineEdit *e = w->ui.get()->*campo;
        if (!e->inputMask().isEmpty())
            escribe(e, valor);
        else
            e->setText(valor);
        // Drops the texts shown while opening and filling in the window, leaving those of the
        // save.
        dlg->clear();
        dlg->answer(ui::Answer::No);  // no mail, should it save
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        return dlg->texts().join(QLatin1Char('|'));
    };
    // Taken after the invoice is inserted, so that row is part of the baseline.
    const QList<qint64> antes = filas();
    for (const EntradaHostil &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString vistos = captura(c.campo, c.valor);
        EXPECT_TRUE(vistos.contains(c.mensaje)) << vistos.toStdString();
        EXPECT_FALSE(vistos.contains(QStringLiteral("se guardó correctamente"))) << vistos.toStdString();
        EXPECT_EQ(filas(), antes);
    }
    // The same capture with a clean value is saved, and a quote in the
    // operation number is kept as typed.
    const QString vistos = captura(&Ui::TfrmAltaFacPagosV33::edtNumOperacion, QStringLiteral("O'Brien 7"));
    // Shows that the common values are enough to save, so the refusals above come from the
    // replaced field and not from an incomplete capture.
    EXPECT_TRUE(vistos.contains(QStringLiteral("El complemento de pago se guardó correctamente")))
        << vistos.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas complpago\" WHERE numoperacion = :v"),
                  QStringLiteral("O'Brien 7")),
              1);
}

}  // namespace
