// Hostile input typed where the accountant types a diary entry: every value
// is refused with its Spanish message and nothing of the entry is written.
#include "accounting/polizas/TfrmAltaPolizaDiario.h"
#include "data/Tfunc.h"
#include "tests/accounting/polizas/PolizasFixture.h"
#include "ui_TfrmAltaPolizaDiario.h"

#include <QPointer>
#include <QTest>

namespace {

using W = TfrmAltaPolizaDiario;

// Opens the entry window over the test database and offers helpers that type as the accountant
// would. The row counts taken before and after are what prove that a refusal left nothing behind.
class PolizaEntradaHostil : public qv::test::PolizasDb {
protected:
    void SetUp() override {
        PolizasDb::SetUp();
        if (IsSkipped()) return;
        // The year on this date is what makes 2099 a future one and 15/03/2024 a valid one for the
        // cases below.
        func->Reloj = [] { return QDate(2024, 3, 15); };
        dbm().TipoPersona = QStringLiteral("Moral");
        // With no WHERE clause this switches on both filters for all the accounts, so the ones
        // used by the helpers do not depend on how the base data marks them.
        exec(QStringLiteral("UPDATE \"cuentas contables filtro\" SET filtrocajachica = 1, filtropolizasdiario = 1"));
    }
    void TearDown() override {
        // Each case opens a window of its own; this removes the last one before the database goes
        // away.
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
        if (func) func->Reloj = nullptr;
        PolizasDb::TearDown();
    }
    // The handler runs after the index is set, so it sees the new choice. A failed assertion
    // returns from this helper alone: the caller goes on, with the failure already recorded.
    void elige(QComboBox *c, const QString &texto, void (W::*cambio)()) {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        (w->*cambio)();
    }
    // One free line as typed: reference, description, cargo or abono.
    void linea(const char *subcuenta, const QString &ref, const QString &desc, const QString &cargo,
               const QString &abono) {
        // The main account goes first because the sub-account is then searched among what its
        // handler leaves in the second list.
        elige(w->ui->cbxCtasMayorCapLib, QStringLiteral("GASTOS ADMINISTRATIVOS"), &W::cbxCtasMayorCapLibChange);
        elige(w->ui->cbxNomSubCtaCap, QString::fromUtf8(subcuenta), &W::cbxNomSubCtaCapChange);
        w->ui->edtReferencia->setText(ref);
        w->ui->edtDescripcion->setText(desc);
        w->ui->edtCargo->setText(cargo);
        w->ui->edtAbono->setText(abono);
        w->ui->btnEnviarCapLib->click();
    }
    // The order of the tables is part of the result: the test reads position 0 as the number of
    // entries.
    QList<qint64> filas() {
        QList<qint64> r;
        for (const char *t : {"polizas", "polizas documentos", "polizas detalles", "contabilidad",
                              "polizas documentos registro"})
            r << uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(t)));
        return r;
    }
    QPointer<W> w;
};

struct EntradaPoliza {
    const char *nombre;
    QString referencia, descripcion, cargo, fecha;  // the cargo line and its abono; fecha dd/MM/yyyy
    QString mensaje;                                // among the texts shown
};

TEST_F(PolizaEntradaHostil, EveryHostileValueIsRefusedAndNothingIsWritten) {
    // Ten times the limit of 100 characters that the messages name.
    const QString mil(1000, QLatin1Char('A'));
    const QString sql = QStringLiteral("1'); DELETE FROM polizas; --");
    const QString noNumerico = QStringLiteral("'%1' no es un valor numérico válido.");
    // An entry whose lines are all zero is refused as having nothing to save, not as having a bad
    // number.
    const QString vacia = QStringLiteral("No hay documentos con importe para guardar en la póliza");
    const QString ref = QStringLiteral("R-1"), desc = QStringLiteral("Pago"), cien = QStringLiteral("100"),
                  hoy = QStringLiteral("15/03/2024");
    // Each row spoils one value and leaves the others valid, so the message can be put down to
    // that value. "1O0" has a letter O in the middle. The control character is written as two
    // joined literals because in "\x011" the last digit would be taken as part of the escape.
    const QList<EntradaPoliza> casos = {
        {"cargo con letras", ref, desc, QStringLiteral("1O0"), hoy, noNumerico.arg(QStringLiteral("1O0"))},
        {"cargo con símbolos", ref, desc, QStringLiteral("100%"), hoy, noNumerico.arg(QStringLiteral("100%"))},
        {"cargo sql", ref, desc, sql, hoy, noNumerico.arg(sql)},
        {"cargo fuera de rango", ref, desc, QStringLiteral("99999999999999999"), hoy,
         noNumerico.arg(QStringLiteral("99999999999999999"))},
        {"cargo negativo", ref, desc, QStringLiteral("-100"), hoy,
         QStringLiteral("El cargo o el abono no puede ser negativo")},
        {"cargo cero", ref, desc, QStringLiteral("0"), hoy, vacia},
        {"referencia de mil", mil, desc, cien, hoy,
         QStringLiteral("El campo Referencia no debe tener más de 100 caracteres. ")},
        {"descripción de mil", ref, mil, cien, hoy,
         QStringLiteral("El campo Descripción no debe tener más de 100 caracteres. ")},
        {"referencia con control", QStringLiteral("R\x01" "1"), desc, cien, hoy,
         QStringLiteral("El campo Referencia tiene caracteres no válidos. ")},
        {"fecha de otro ejercicio", ref, desc, cien, QStringLiteral("15/03/1990"),
         QStringLiteral("El ejercicio debe estar en un rango entre: 2010 y 2025. ")},
        {"fecha futura", ref, desc, cien, QStringLiteral("15/03/2099"),
         QStringLiteral("El ejercicio no debe ser mayor al actual. ")},
    };
    // Destroys the previous window and opens a new one, so the lines of a refused case cannot
    // reach the next.
    const auto captura = [this](const EntradaPoliza &c) {
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
        w = new W();
        w->show();
        w->ui->dtpFecha->setDate(QDate::fromString(c.fecha, QStringLiteral("dd/MM/yyyy")));
        // Discards earlier texts just before typing, since a refusal may come when a line is sent
        // as well as when the entry is saved.
        dlg->clear();
        linea("Papelería y artículos de oficina", c.referencia, c.descripcion, c.cargo, QString());
        // The opposite line repeats the same amount as abono, so a valid amount gives a balanced
        // entry and the lack of balance is not what stops it.
        linea("Energía eléctrica", QStringLiteral("R-1"), QStringLiteral("Pago"), QString(), c.cargo);
        dlg->answerChoice(1);  // "Continuar", should it save
        w->ui->btnGuardar->click();
        return dlg->texts().join(QLatin1Char('|'));
    };
    const QList<qint64> antes = filas();
    for (const EntradaPoliza &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString vistos = captura(c);
        // Looks for the message among all the texts shown, because one bad value can raise others
        // after it, on the second line or on saving.
        EXPECT_TRUE(vistos.contains(c.mensaje)) << vistos.toStdString();
        // The question asked before saving must not appear, so the refusal has to come earlier
        // than the prepared answer.
        EXPECT_FALSE(vistos.contains(QStringLiteral("¿Desea terminar la póliza"))) << vistos.toStdString();
        // Compares all five tables, which would also reveal an entry written in part.
        EXPECT_EQ(filas(), antes);
    }
    // Quotes and SQL are text like any other: kept as typed, and the same
    // capture otherwise clean is saved (the refusals above were the values').
    const QString vistos = captura({"sql como texto", sql, sql, cien, hoy, {}});
    EXPECT_TRUE(vistos.contains(QStringLiteral("¿Desea terminar la póliza"))) << vistos.toStdString();
    // Finds the text through a bound parameter in both columns. Just the cargo line carries it, as
    // the abono line is fixed to "R-1", hence the count of 1.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE referencia = :r AND descripcion = :r"),
                  {{"r", sql}}),
              1);
    // One more entry than at the start: it was added, and the DELETE inside the text removed none.
    EXPECT_EQ(filas()[0], antes[0] + 1);
}

}  // namespace
