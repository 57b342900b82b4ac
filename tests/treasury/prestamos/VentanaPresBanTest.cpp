// The bank-loan payment window driven as a clerk drives it, opened from the
// menu's registry: the bank, the loan subaccount, the period, the breakdown,
// the bank's charge and a drawing line by line, "Guardar"; the entry number
// typed again loads the month locked in "Modificar", "Enviar a Excel" writes
// its preview and "Eliminar Póliza" takes it away.
#include "platform/sheet/LectorLibro.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Teclado.h"
#include "tests/treasury/prestamos/PresBanFixture.h"
#include "treasury/prestamos/TfrmAltaPagosPresBan.h"
#include "ui_TfrmAltaPagosPresBan.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
namespace {

// SetUp opens the window from the registry, and the helpers then follow the order of its fields:
// encabezado, desglose, and linea once for each bank line. Each helper ends by asserting where the
// focus is, because the next one starts typing there.
class VentanaPresBan : public PresBanDb {
protected:
    void SetUp() override {
        PresBanDb::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
        menu->show();
        ventana = qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmAltaPagosPresBan"), menu.get(),
                                                    QStringLiteral("  -  CAPTURA DEL PAGO DE PRÉSTAMOS BANCARIOS"));
        ASSERT_TRUE(ventana);
        // Without an active window the hasFocus checks of the helpers would fail.
        QApplication::setActiveWindow(ventana);
        // Both pointers are borrowed from the window and are valid until TearDown deletes it.
        w = static_cast<TfrmAltaPagosPresBan *>(ventana.data());
        u = w->ui.get();
    }
    // The window is deleted before the menu, the dialogs and the database it works with. The
    // QPointer is null if the window has already gone, so it is not deleted twice.
    void TearDown() override {
        if (ventana) delete ventana.data();
        menu.reset();
        dlg.reset();
        PresBanDb::TearDown();
    }
    void enter(QWidget *x) { QTest::keyClick(x, Qt::Key_Return); }
    void teclea(QLineEdit *e, const QString &t) { escribeComoUsuario(e, t); }
    void eligeConTeclas(QComboBox *c, const QString &inicio) {
        c->setFocus();
        // A combo box joins keys that arrive within this interval into one search text. Waiting a
        // little longer makes the new letters start a fresh search instead of continuing an
        // earlier one.
        QTest::qWait(QApplication::keyboardInputInterval() + 20);
        QTest::keyClicks(c, inicio);
        ASSERT_TRUE(c->currentText().startsWith(inicio)) << inicio.toStdString();
        enter(c);
    }
    // Bank and loan subaccount chosen, June 2024 with its number proposed.
    void encabezado() {
        ASSERT_TRUE(u->cbxNomBanco->hasFocus());
        QTest::keyClick(u->cbxNomBanco, Qt::Key_Down);
        enter(u->cbxNomBanco);
        ASSERT_GT(w->IDCuentaBanco, 0);
        ASSERT_TRUE(u->edtEjercicio->hasFocus());
        teclea(u->edtEjercicio, QStringLiteral("2024"));
        enter(u->edtEjercicio);
        ASSERT_TRUE(u->edtMes->hasFocus());
        teclea(u->edtMes, QStringLiteral("6"));
        enter(u->edtMes);
        EXPECT_EQ(u->edtFechaPol->text(), QStringLiteral("30/06/2024"));
        eligeConTeclas(u->cbxNomCtaPrestamos, QStringLiteral("Banco Demo"));
        ASSERT_EQ(w->IDCuentaPrestamo, prestamo);
        ASSERT_TRUE(u->edtNumPoliza->hasFocus());
        // The proposed number is accepted unchanged, which starts a new entry; typing a number
        // already saved would load that month instead.
        enter(u->edtNumPoliza);
        ASSERT_TRUE(u->edtLimCredito->hasFocus());
    }
    // The breakdown typed field by field with Enter.
    void desglose(const char *limite, const char *capital, const char *intereses, const char *iva) {
        teclea(u->edtLimCredito, QString::fromLatin1(limite));
        enter(u->edtLimCredito);
        enter(u->edtFechaLim);
        teclea(u->edtCapital, QString::fromLatin1(capital));
        enter(u->edtCapital);
        teclea(u->edtIntereses, QString::fromLatin1(intereses));
        enter(u->edtIntereses);
        enter(u->edtComisiones);
        teclea(u->edtIVA, QString::fromLatin1(iva));
        enter(u->edtIVA);
        enter(u->edtCredUtiliz);
        enter(u->edtMasCom);
        ASSERT_TRUE(u->edtFecha->hasFocus());
    }
    // One bank line: date, concept by its first letters, amount, Enter on "Agregar".
    void linea(const char *fecha, const char *concepto, const char *importe) {
        teclea(u->edtFecha, QString::fromLatin1(fecha));
        enter(u->edtFecha);
        eligeConTeclas(u->cbxConceptoPres, QString::fromUtf8(concepto));
        ASSERT_TRUE(u->edtImporte->hasFocus());
        teclea(u->edtImporte, QString::fromLatin1(importe));
        enter(u->edtImporte);
        ASSERT_TRUE(u->btnAgregar->hasFocus());
        enter(u->btnAgregar);
        ASSERT_TRUE(u->edtImporte->hasFocus());
    }
    // Column first and row second, the opposite of the workbook cells read further down.
    QString vista(int col, int fila) const { return u->grdConta->cell(col, fila); }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    QPointer<QWidget> ventana;
    TfrmAltaPagosPresBan *w = nullptr;
    Ui::TfrmAltaPagosPresBan *u = nullptr;
};

// Takes one entry through saving, loading, changing, exporting and deleting. The number proposed
// at the start is kept throughout, since saving moves the field on to the next one.
TEST_F(VentanaPresBan, GuardaCargaExportaYElimina) {
    EXPECT_TRUE(ventana->windowTitle().endsWith(QStringLiteral("CAPTURA DEL PAGO DE PRÉSTAMOS BANCARIOS")));
    EXPECT_FALSE(u->btnEliminar->isVisible());
    encabezado();
    // A loan without a payment deadline shows none (not 01/01/1900).
    const auto sinFecha = [this] {
        return !QDate::fromString(u->edtFechaLim->text(), QStringLiteral("dd/MM/yyyy")).isValid() &&
               !u->edtFechaLim->text().contains(QStringLiteral("1900"));
    };
    EXPECT_TRUE(sinFecha()) << u->edtFechaLim->text().toStdString();
    const int numero = u->edtNumPoliza->text().toInt();
    desglose("50000", "900", "100", "16");
    // 900 + 100 + 16 = 1,016.00, the amount the bank then charges in the first line.
    EXPECT_EQ(u->edtCredUtiliz->text(), QStringLiteral("1,016.00"));
    linea("10/06/2024", "Intereses", "1016");
    linea("12/06/2024", "Pago", "500");
    // The 500.00 of "Pago" is a drawing and does not enter the total of charges.
    EXPECT_EQ(u->edtTotCargos->text(), QStringLiteral("1,016.00"));
    // Left: the breakdown against the bank; right: the drawing.
    const int izq = u->grdConta->rowCount() - 1;
    EXPECT_EQ(vista(0, 3), QStringLiteral("PRESTAMOS BANCARIOS "));
    EXPECT_EQ(vista(4, 3), QStringLiteral("BANCOS"));
    EXPECT_EQ(vista(1, izq), QStringLiteral("1,016.00"));
    EXPECT_EQ(vista(2, izq), QStringLiteral("1,016.00"));
    EXPECT_EQ(vista(5, 7), QStringLiteral("500.00"));
    EXPECT_EQ(vista(6, 7), QStringLiteral("500.00"));

    // Letters in an amount are refused at the field, nothing written.
    teclea(u->edtIntereses, QStringLiteral("1O0"));
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'1O0' no es un valor numérico válido."));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prestamos detalles\"")), 0);
    // The valid amount is put back so that the next save meets no other obstacle.
    teclea(u->edtIntereses, QStringLiteral("100"));

    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Los datos se registraron correctamente"));
    const int idPrestamo =
        int(uno(QStringLiteral("SELECT idprestamo FROM prestamos WHERE idcuentaprestamo = :p"), {{"p", prestamo}}));
    ASSERT_GT(idPrestamo, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prestamos detalles\" WHERE idprestamo = :l AND numpoliza = "
                                 ":n AND limitecredito = :c"),
                  {{"l", idPrestamo}, {"n", numero}, {"c", qlonglong(C("50000").raw())}}),
              1);
    // The capital is emptied for the next month, but the credit limit remains, now formatted, and
    // the number moves on by one.
    EXPECT_TRUE(u->edtCapital->text().isEmpty());
    EXPECT_EQ(u->edtLimCredito->text(), QStringLiteral("50,000.00"));
    EXPECT_EQ(u->edtNumPoliza->text(), QString::number(numero + 1));

    // The number typed again loads the month, its key fields locked.
    teclea(u->edtNumPoliza, QString::number(numero));
    enter(u->edtNumPoliza);
    EXPECT_TRUE(u->btnEliminar->isVisible());
    EXPECT_EQ(u->btnGuardar->text(), QStringLiteral("Modificar"));
    EXPECT_FALSE(u->cbxNomBanco->isEnabled());
    EXPECT_EQ(u->edtCapital->text(), QStringLiteral("900.00"));
    // Row 0 holds the headings and row 1 the charge, so the drawing is in row 2.
    EXPECT_EQ(u->grdCargos->cell(TfrmAltaPagosPresBan::cDescripcion, 2), QStringLiteral("Pago"));
    EXPECT_TRUE(sinFecha()) << u->edtFechaLim->text().toStdString();

    // Modified: the interest and the bank's charge grow; No keeps the month.
    teclea(u->edtIntereses, QStringLiteral("200"));
    enter(u->edtIntereses);
    // Interest of 200 brings the breakdown to 900 + 200 + 16 = 1,116.00, so the bank's charge is
    // raised to the same amount. The cell is set from code, and the handler for the end of editing
    // is therefore called by hand.
    u->grdCargos->setCell(TfrmAltaPagosPresBan::cCargos, 1, QStringLiteral("1,116.00"));
    w->grdCargosEditingDone();
    // The answer has to be ready before the click, because the question comes up while the click
    // is being handled.
    dlg->answer(qv::ui::Answer::No);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT intereses FROM \"prestamos detalles\" WHERE idprestamo = :l"), {{"l", idPrestamo}}),
        C("100").raw());
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Los datos se registraron correctamente"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prestamos detalles\" WHERE idprestamo = :l AND intereses = "
                                 ":i AND numpoliza = :n"),
                  {{"l", idPrestamo}, {"i", qlonglong(C("200").raw())}, {"n", numero}}),
              1);
    // Counted without the interest and the number, to show that the month was changed in place and
    // no second row was added.
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM \"prestamos detalles\" WHERE idprestamo = :l"), {{"l", idPrestamo}}),
        1);

    // The entry is loaded again because export and deletion are meant to work on the saved month,
    // and "Eliminar Póliza" is shown for a loaded one.
    teclea(u->edtNumPoliza, QString::number(numero));
    enter(u->edtNumPoliza);
    ASSERT_TRUE(u->btnEliminar->isVisible());

    // The preview goes to a workbook under the name proposed.
    QTemporaryDir dir;
    QString propuesto;
    const QString archivo = dir.filePath(QStringLiteral("prestamo.xlsx"));
    // This function takes the place of the file dialog: it receives the proposed name and returns
    // the path to write. It refers to variables of this test, so it must not be called after the
    // test ends.
    w->ArchivoExcel = [&](const QString &p) {
        propuesto = p;
        return archivo;
    };
    QTest::mouseClick(u->btnEnviarXLS, Qt::LeftButton);
    // The name is made of the month, the entry number and the year.
    EXPECT_EQ(propuesto, QStringLiteral("Conta. Préstamos Pol. 6 %1 2024.xlsx").arg(numero));
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(archivo, hoja, error)) << error.toStdString();
    EXPECT_EQ(hoja.celda(0, 0), QStringLiteral("CONTABILIDAD"));
    EXPECT_EQ(hoja.celda(2, 4), QStringLiteral("NOMBRE DE CUENTA"));
    EXPECT_TRUE(hoja.celda(3, 0).startsWith(QStringLiteral("PRESTAMOS BANCARIOS")));

    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(u->btnEliminar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se eliminará la póliza ¿Desea continuar?"));
    EXPECT_FALSE(u->btnEliminar->isVisible());
    // These tables must hold no row of the loan once its one entry is gone. The row in "prestamos"
    // itself is not checked here.
    for (const char *tabla : {"polizas", "prestamos detalles", "prestamos registro", "estados cuenta detalles"})
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE idprestamo = :l").arg(QLatin1String(tabla)),
                      {{"l", idPrestamo}}),
                  0)
            << tabla;
    EXPECT_EQ(dlg->unscripted(), 0);
}

// The capital split in three through its dialog and a concept added from the
// payment window, both handing back to it.
TEST_F(VentanaPresBan, CapitalEnTresYConcepto) {
    encabezado();
    desglose("50000", "9000", "0", "0");
    {
        qv::ui::ScopedModalDriver driver([&](QDialog &d) {
            auto *g = d.findChild<qv::ui::Grid *>(QStringLiteral("grdCapital"));
            ASSERT_TRUE(g);
            // Nothing split yet: the whole capital in "Capital 1".
            EXPECT_EQ(g->cell(1, 0), QStringLiteral("9,000.00"));
            EXPECT_EQ(g->cell(1, 9), QStringLiteral("9,000.00"));
            g->setCell(1, 0, QStringLiteral("3000"));
            g->setCell(1, 1, QStringLiteral("4000"));
            g->setCell(1, 2, QStringLiteral("2500"));
            // Row 9 is the total: 3,000 + 4,000 + 2,500 = 9,500.00. It need not equal the 9,000.00
            // typed before, and the capital field takes the new sum when the dialog closes.
            EXPECT_EQ(g->cell(1, 9), QStringLiteral("9,500.00"));
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnTeminarDet")), Qt::LeftButton);
        });
        QTest::mouseClick(u->btnMasCapital, Qt::LeftButton);
        // The checks inside the driver run only if the dialog opens, so the count shows that they
        // did.
        EXPECT_EQ(driver.opened(), 1);
    }
    EXPECT_EQ(u->edtCapital->text(), QStringLiteral("9,500.00"));
    EXPECT_EQ(vista(0, 3), QStringLiteral("PRESTAMOS BANCARIOS "));
    // Each portion has its own row in the preview, from row 4 down, below the block's title in row
    // 3.
    EXPECT_EQ(vista(1, 4), QStringLiteral("3,000.00"));
    EXPECT_EQ(vista(1, 5), QStringLiteral("4,000.00"));
    EXPECT_EQ(vista(1, 6), QStringLiteral("2,500.00"));

    // Opens the concept dialog, types the name, marks it as charge or credit and adds it. The
    // driver lives for one call, so a second concept gets a fresh one.
    const auto concepto = [&](const QString &nombre, bool cargo) {
        qv::ui::ScopedModalDriver driver([&](QDialog &d) {
            auto *e = d.findChild<QLineEdit *>(QStringLiteral("edtConceptoPres"));
            e->setFocus();
            QTest::keyClicks(e, nombre);
            auto *tipo = d.findChild<QRadioButton *>(cargo ? QStringLiteral("rbCargo") : QStringLiteral("rbAbono"));
            // On its round indicator: the button takes clicks on its text and mark only.
            QTest::mouseClick(tipo, Qt::LeftButton, {}, QPoint(8, tipo->height() / 2));
            EXPECT_TRUE(tipo->isChecked());
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnAgregar")), Qt::LeftButton);
        });
        QTest::mouseClick(u->btnAgregarConc, Qt::LeftButton);
    };
    concepto(QStringLiteral("Cargo linea de credito"), true);
    EXPECT_EQ(u->cbxConceptoPres->currentText(), QStringLiteral("Cargo linea de credito"));
    // A name already registered is refused and the list stays as it was.
    u->cbxConceptoPres->setCurrentIndex(0);
    concepto(QStringLiteral("Intereses"), true);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No se registró el concepto"));
    EXPECT_EQ(u->cbxConceptoPres->currentIndex(), 0);
    EXPECT_EQ(dlg->unscripted(), 0);
}

}  // namespace
}  // namespace qv::test
