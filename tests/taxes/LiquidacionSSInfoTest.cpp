// The social-security liquidation ("SS Info") on the demo firm: the month's
// IMSS and INFONAVIT fees posted as one balanced movement with the entry's
// breakdown row and lines, the INFONAVIT amortization on the employees'
// subaccounts; a second save of the month replaces the first; every
// refusal, and a failure at each write, leaves the ledger as it was.  The
// capture window and its amortization detail, by keys and mouse.
#include "accounting/cuentas/TfrmAltaSubCtas.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "taxes/LiquidacionSSInfo.h"
#include "taxes/TfrmAltaLiquidacionesSSInfo.h"
#include "taxes/TfrmDetalleAmortizacion.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/taxes/PolizasMensualesFixture.h"
#include "ui_TfrmAltaLiquidacionesSSInfo.h"
#include "ui_TfrmAltaSubCtas.h"
#include "ui_TfrmDetalleAmortizacion.h"

#include <QDateTime>
#include <QPointer>
#include <QPushButton>

#include <map>

using qv::Currency;
using qv::taxes::AmortizacionEmpleado;
using qv::taxes::LiquidacionSSInfo;

namespace {

Currency pesosSS(const char *texto) {
    return Currency::fromString(QString::fromLatin1(texto));
}

// Fixture for saving without a window. Each test starts from the demo firm plus three fee
// subaccounts and three employee subaccounts, so the expected lines can name accounts by id. The
// helpers build a capture, read back what was posted and write out the lines expected for it.
class LiquidacionSSInfoDb : public qv::test::PolizasMensualesDb {
protected:
    void SetUp() override {
        PolizasMensualesDb::SetUp();
        // A skip in the base SetUp() returns from that function alone, so this one must stop by
        // itself before it touches the database.
        if (IsSkipped()) return;
        subcuenta("APORTACION DE IMSS E INFONAVIT", "IMSS patronal", ".91");
        subcuenta("APORTACION DE IMSS E INFONAVIT", "Infonavit y RCV", ".92");
        subcuenta("GASTOS ADMINISTRATIVOS", "Actualizaciones de impuestos", ".93");
        empleados = {subcuenta("CREDITOS INFONAVIT EMPLEADOS", "Ana López", ".1"),
                     subcuenta("CREDITOS INFONAVIT EMPLEADOS", "Benito Ruiz", ".2"),
                     subcuenta("CREDITOS INFONAVIT EMPLEADOS", "Carla Díaz", ".3")};
        // Busca() takes no arguments and finds the accounts in the chart, so it runs after the
        // subaccounts above exist. The loop below stops the test at once if an id is not positive;
        // otherwise a missing account would show up later as a refused save.
        cuentas = qv::taxes::CuentasLiquidacionSSInfo::Busca();
        for (int c : {cuentas.imssPatronal, cuentas.infonavitRCV, cuentas.imssTrabajador, cuentas.seguroSocialPatron,
                      cuentas.infonavitPorPagar, cuentas.actualizacion, cuentas.recargos, empleados[0], empleados[1],
                      empleados[2]})
            ASSERT_GT(c, 0);
    }
    // A capture of 2024 with the amounts by grid row.
    LiquidacionSSInfo captura(int mes, std::map<int, const char *> filas) {
        LiquidacionSSInfo l;
        l.ejercicio = 2024;
        l.mes = mes;
        l.nomMes = f().NombreMes(mes);
        // The index is the row of the capture grid, which counts from 1 for the amounts. Rows not
        // in the map keep the value they had on construction, and the totals are not set here:
        // rows such as 3, 8, 16 and 21 are left to the code under test.
        for (const auto &[fila, texto] : filas) l.fila[std::size_t(fila)] = pesosSS(texto);
        l.cuentas = cuentas;
        return l;
    }
    // The even month of the examples: IMSS, INFONAVIT with updating, and
    // 600.00 of amortization over the three employees.
    LiquidacionSSInfo completa() {
        // Row 1 is the whole IMSS side, 1,000. On the INFONAVIT side 300 + 200 + 100 + 500 + 600 =
        // 1,700, plus 7 of updating gives 1,707, so the entry totals 2,707.
        LiquidacionSSInfo l =
            captura(4, {{1, "1000"}, {10, "300"}, {12, "200"}, {13, "100"}, {14, "500"}, {15, "600"}, {17, "7"}});
        // The three amounts must add up to row 15 (100 + 200 + 300 = 600); a capture whose detail
        // gives another sum is refused. Tests that change row 15 must change this list with it.
        l.amortizaciones = {{empleados[0], pesosSS("100"), QStringLiteral("Cargo"), QStringLiteral("1 Ana López")},
                            {empleados[1], pesosSS("200"), QStringLiteral("Cargo"), QStringLiteral("2 Benito Ruiz")},
                            {empleados[2], pesosSS("300"), QStringLiteral("Cargo"), QStringLiteral("3 Carla Díaz")}};
        return l;
    }
    // This overload hides the one of the base class, so the call has to be qualified; an
    // unqualified one with three arguments would not compile.
    QStringList lineas(int idPoliza, bool *cuadra = nullptr) {
        return PolizasMensualesDb::lineas(LiquidacionSSInfo::TipoPoliza, idPoliza, cuadra);
    }
    // One line is expected per captured row, not per account: infonavitRCV is charged three times
    // (rows 10, 12 and 14). Row 13 goes to imssTrabajador, and row 15 has no line of its own
    // because the employees' lines replace it. With the default fee the charges are 2,707 against
    // credits of 1,000 + 1,707. The fee enters on both sides, so "1100.00" still balances, at
    // 2,807.
    QStringList esperadoCompleta(const char *imss = "1000.00") {
        return ordenada({mov("Cargo", cuentas.imssPatronal, imss), mov("Abono", cuentas.seguroSocialPatron, imss),
                         mov("Cargo", cuentas.infonavitRCV, "300.00"), mov("Cargo", cuentas.infonavitRCV, "200.00"),
                         mov("Cargo", cuentas.imssTrabajador, "100.00"), mov("Cargo", cuentas.infonavitRCV, "500.00"),
                         mov("Cargo", empleados[0], "100.00"), mov("Cargo", empleados[1], "200.00"),
                         mov("Cargo", empleados[2], "300.00"), mov("Cargo", cuentas.actualizacion, "7.00"),
                         mov("Abono", cuentas.infonavitPorPagar, "1707.00")});
    }
    // A column name can't be a bound parameter, so it is put into the SQL text; pass literals
    // only. Amounts come back as the raw integer of Currency and are compared with raw(). For an
    // entry that is gone the result is 0, which the tests use to check a deletion.
    qint64 dePoliza(const char *columna, int id) {
        return uno(QStringLiteral("SELECT %1 FROM polizas WHERE idpoliza = :i").arg(QString::fromLatin1(columna)),
                   {{"i", id}});
    }
    // uno() yields a number, so the text column needs a query of its own.
    QString descripcion(int id) {
        qv::db::Query q(business(), QStringLiteral("SELECT descripcion FROM polizas WHERE idpoliza = :i"));
        q.bind(QStringLiteral("i"), id);
        q.open();
        return q.field(QStringLiteral("descripcion")).asString();
    }
    // Copied into each capture. A test that blanks an account does it in its copy, and the next
    // capture gets the full set again.
    qv::taxes::CuentasLiquidacionSSInfo cuentas;
    // Ids in the order Ana, Benito, Carla, matching the prefixes 1, 2 and 3 of the names in
    // completa().
    std::vector<int> empleados;
};

// INFONAVIT at zero is accepted in an odd month, while the refusal cases further down show it
// rejected in an even one. May therefore posts four charges and a single credit: 1,000 + 250 + 10
// + 5 = 1,265.
TEST_F(LiquidacionSSInfoDb, UnMesImparSoloConImssPostaLasLineasDelImss) {
    LiquidacionSSInfo l = captura(5, {{1, "1000"}, {2, "250"}, {4, "10"}, {5, "5"}});
    // Guarda() returns the id of the new entry, or 0 with the reason in error, which is why each
    // save is checked as greater than 0 and prints that text.
    const int id = l.Guarda();
    ASSERT_GT(id, 0) << l.error.toStdString();
    bool cuadra = false;
    EXPECT_EQ(lineas(id, &cuadra),
              ordenada({mov("Cargo", cuentas.imssPatronal, "1000.00"), mov("Cargo", cuentas.imssTrabajador, "250.00"),
                        mov("Cargo", cuentas.actualizacion, "10.00"), mov("Cargo", cuentas.recargos, "5.00"),
                        mov("Abono", cuentas.seguroSocialPatron, "1265.00")}));
    EXPECT_TRUE(cuadra);
    // The description follows what was captured: "IMSS" alone here, "IMSS e Infonavit" when both
    // sides have amounts.
    EXPECT_EQ(descripcion(id), QStringLiteral("IMSS ") + f().NombreMes(5) + QStringLiteral("-2024"));
    EXPECT_EQ(dePoliza("numpoliza", id), 5);
    EXPECT_EQ(dePoliza("total", id), pesosSS("1265").raw());
    EXPECT_EQ(dePoliza("subtotal", id), pesosSS("1265").raw());
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"polizas detalles\" WHERE idpoliza = :i"), {{"i", id}}), 5);
    // The breakdown row keeps the two sides apart: the whole 1,265 is in totalimss, and totalinfo
    // must be 0.
    EXPECT_EQ(uno(QStringLiteral("SELECT totalimss FROM \"polizas detalles imss infonavit\" WHERE idpoliza = :i"),
                  {{"i", id}}),
              pesosSS("1265").raw());
    EXPECT_EQ(uno(QStringLiteral("SELECT totalinfo FROM \"polizas detalles imss infonavit\" WHERE idpoliza = :i"),
                  {{"i", id}}),
              0);

    // Deleted, the entry goes with its movement and breakdown; the capture
    // still on screen saves a new one.
    QString error;
    ASSERT_TRUE(LiquidacionSSInfo::Elimina(id, error)) << error.toStdString();
    EXPECT_TRUE(lineas(id).isEmpty());
    // Counted without a filter, so it also proves that no other breakdown row is in the table at
    // this point.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"polizas detalles imss infonavit\"")), 0);
    // The capture now carries the id of an entry that no longer exists. Guarda() must take that as
    // nothing to replace and post the month afresh, with its five lines.
    l.idPoliza = id;
    const int otra = l.Guarda();
    ASSERT_GT(otra, 0) << l.error.toStdString();
    EXPECT_EQ(lineas(otra).size(), 5);
}

// Saves the full even month, reads it back into an empty object and saves it again from there.
// This covers the round trip: whatever Carga() failed to restore would be missing from the second
// entry's lines.
TEST_F(LiquidacionSSInfoDb, UnMesParConAmortizacionDeTresEmpleadosCuadraYSeReemplaza) {
    LiquidacionSSInfo l = completa();
    const int id = l.Guarda();
    ASSERT_GT(id, 0) << l.error.toStdString();
    bool cuadra = false;
    EXPECT_EQ(lineas(id, &cuadra), esperadoCompleta());
    EXPECT_TRUE(cuadra);
    EXPECT_EQ(descripcion(id), QStringLiteral("IMSS e Infonavit ") + f().NombreMes(4) + QStringLiteral("-2024"));
    EXPECT_EQ(dePoliza("total", id), pesosSS("2707").raw());
    // Checks the balance straight from the table, apart from the flag that lineas() sets.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(cargo) - SUM(abono) FROM \"polizas detalles\" WHERE idpoliza = :i"),
                  {{"i", id}}),
              0);

    // Loaded back: the breakdown by row and the employees' lines.
    LiquidacionSSInfo cargada;
    // Carga() needs just the id. The period and the accounts are set by hand further down, before
    // the second save.
    cargada.idPoliza = id;
    ASSERT_TRUE(cargada.Carga());
    // Row 8 is the IMSS total, 16 the INFONAVIT sum before updating (1,700) and 21 the sum with it
    // (1,707). None of the three was given in the capture, so they must come from the stored
    // breakdown or be worked out on loading.
    EXPECT_EQ(cargada.fila[8], pesosSS("1000"));
    EXPECT_EQ(cargada.fila[15], pesosSS("600"));
    EXPECT_EQ(cargada.fila[16], pesosSS("1700"));
    EXPECT_EQ(cargada.fila[21], pesosSS("1707"));
    ASSERT_EQ(cargada.amortizaciones.size(), 3u);
    EXPECT_EQ(cargada.amortizaciones[1].idCuentaContable, empleados[1]);
    EXPECT_EQ(cargada.amortizaciones[1].importe, pesosSS("200"));

    // Saved again as loaded with another IMSS fee: the month holds the new
    // entry only, its employees' lines posted again.
    cargada.ejercicio = 2024;
    cargada.mes = 4;
    cargada.nomMes = f().NombreMes(4);
    cargada.cuentas = cuentas;
    cargada.fila[1] = pesosSS("1100");
    const int id2 = cargada.Guarda();
    ASSERT_GT(id2, 0) << cargada.error.toStdString();
    // A modification deletes the old entry and posts another, so ids held from before the save
    // stop being valid.
    EXPECT_EQ(dePoliza("idpoliza", id), 0);
    EXPECT_TRUE(lineas(id).isEmpty());
    EXPECT_EQ(lineas(id2, &cuadra), esperadoCompleta("1100.00"));
    EXPECT_TRUE(cuadra);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"polizas detalles imss infonavit\"")), 1);
}

// One refused save: the changes made to completa(), the write that is made to fail, and the text
// expected in the error.
struct CasoRechazoSS {
    const char *nombre;
    std::map<int, const char *> filas;  // over the complete capture ("" empties the row)
    int sinCuenta;                      // 1: no "Seguro Social Patron"; 2: no "IMSS Trabajador"; 3: an employee's
                                        // account absent from the chart; 4: no employees' lines; 5: the
                                        // month's entry not seen (saved meanwhile by another user)
    int fallaEnEscritura;
    const char *mensaje;  // contained in the error; nullptr: any text
};

// A valid entry is saved first so that each refused save has something to lose: replacing it
// begins by deleting it, and a failure after that must bring it back with its lines.
TEST_F(LiquidacionSSInfoDb, LosRechazosDejanLaPolizaAnteriorEntera) {
    LiquidacionSSInfo previa = completa();
    const int idPrevia = previa.Guarda();
    ASSERT_GT(idPrevia, 0) << previa.error.toStdString();
    // The two zero cases empty each row of their side that completa() fills. The INFONAVIT one
    // also drops the employees' lines (4), since a detail of 600 would no longer match an
    // amortization of 0. An expected text of ". " asks merely for a message that contains a full
    // stop and a space.
    const CasoRechazoSS casos[] = {
        {"imss en cero", {{1, ""}}, 0, 0, "El total de imss debe ser mayor a 0 (cero). "},
        {"infonavit en cero en mes par",
         {{10, ""}, {12, ""}, {13, ""}, {14, ""}, {15, ""}, {17, ""}},
         4,
         0,
         "El total de infonavit debe ser mayor a 0 (cero). "},
        {"importe negativo", {{4, "-10"}}, 0, 0, "El importe de IMSS Actualización no puede ser negativo. "},
        {"amortización sin su detalle",
         {},
         4,
         0,
         "El detalle de amortización por empleado suma 0.00 y la amortización es 600.00, verifique el detalle. "},
        {"sin la cuenta del seguro social", {}, 1, 0, "No se guardó la movimiento de Seguro Social Patrón. "},
        {"cesantía obrera sin cuenta",
         {},
         2,
         0,
         "El parámetro pIDCuentaContable debe ser mayor a 0 (cero). No se guardó la movimiento de Cesantía obrera. "},
        {"empleado fuera del catálogo",
         {},
         3,
         0,
         "La cuenta contable no existe en el catálogo de cuentas. No se guardó el movimiento de Amortizacion de 9 "
         "Nadie en [Contabilidad], [polizas detalles]. "},
        {"la póliza del mes no vista", {}, 5, 0, "Ya existe esa póliza y no se pudo modificar. "},
        {"falla al borrar la anterior", {}, 0, 1, ". "},
        {"falla el número", {}, 0, 2, ". "},
        {"falla el encabezado", {}, 0, 3, ". "},
        {"falla el desglose", {}, 0, 4, nullptr},
        {"falla el movimiento", {}, 0, 5, nullptr},
        {"falla la primera línea", {}, 0, 6, "Error al guardar el detalle del IMSS patronal. "},
        {"falla la cesantía obrera", {}, 0, 10, "No se guardó el detalle de Cesantia obrera. "},
        {"falla una amortización", {}, 0, 13, "No se guardó el detalle de Amortización. "},
        {"falla la última línea", {}, 0, 16, "No se guardó el detalle del total de Infonavit. "},
    };
    // Taken after the earlier entry is saved, so the state compared against includes it.
    const QStringList antes = huella();
    const QStringList lineasPrevias = lineas(idPrevia);
    for (const CasoRechazoSS &c : casos) {
        SCOPED_TRACE(c.nombre);
        LiquidacionSSInfo l = completa();
        // An empty text in the table stands for zero.
        for (const auto &[fila, texto] : c.filas) l.fila[std::size_t(fila)] = pesosSS(*texto ? texto : "0");
        if (c.sinCuenta == 1) l.cuentas.seguroSocialPatron = 0;
        if (c.sinCuenta == 2) l.cuentas.imssTrabajador = 0;
        // The amount stays at 300 so the detail still adds up to 600 and passes the sum check; the
        // refusal then comes from the account, when that line is posted.
        if (c.sinCuenta == 3)
            l.amortizaciones[2] = {999999, pesosSS("300"), QStringLiteral("Cargo"), QStringLiteral("9 Nadie")};
        if (c.sinCuenta == 4) l.amortizaciones.clear();
        // With 0 the capture claims that the month has no entry, although one is stored. The save
        // must refuse rather than post a second one or overwrite the first.
        l.idPoliza = c.sinCuenta == 5 ? 0 : idPrevia;
        // The position of the write that fails, 0 for none: 1 deletes the previous entry, 2 takes
        // the number, 3 writes the header, 4 the breakdown, 5 the movement, and 6 to 16 are the
        // eleven lines in posting order. So 10 is the fifth line (row 13, 100.00) and 13 the
        // second employee's. A line added to or taken from completa() shifts these numbers.
        l.fallaEnEscritura = c.fallaEnEscritura;
        EXPECT_EQ(l.Guarda(), 0);
        if (c.mensaje) {
            EXPECT_TRUE(l.error.contains(QString::fromUtf8(c.mensaje))) << l.error.toStdString();
        }
        // Checked inside the loop, since each case builds on the state the one before it left.
        EXPECT_EQ(huella(), antes);
        EXPECT_EQ(lineas(idPrevia), lineasPrevias);
    }
}

// Once a cheque is registered against the entry, both ways of removing it must refuse: saving over
// it, which would delete it, and Elimina(). Each gives its own message.
TEST_F(LiquidacionSSInfoDb, UnaLiquidacionYaPagadaNoSeModificaNiSeElimina) {
    LiquidacionSSInfo previa = completa();
    const int id = previa.Guarda();
    ASSERT_GT(id, 0) << previa.error.toStdString();
    exec(QStringLiteral("INSERT INTO cheques (idempresa, idbancocuenta, tipocheque, numcheque, ejercicio, mes, fecha) "
                        "VALUES (1, 0, 'Cheque', 78, 2024, 5, :f)"),
         {{"f", QDateTime(QDate(2024, 5, 10), QTime(0, 0))}});
    // The id of the cheque just inserted, taken as the highest in the table.
    const int cheque = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    // This links the cheque to the entry as a payment. The cheque row alone says nothing about the
    // entry, so without this call there would be nothing to refuse.
    ASSERT_GT(f().AltaPolizaRegistro(id, QStringLiteral("Pago"), QDateTime(QDate(2024, 5, 10), QTime(0, 0)),
                                     QStringLiteral("Cheque"), pesosSS("1000"), cheque, 0, 0, QStringLiteral("prueba")),
              0)
        << f().MensajeError.toStdString();
    // Taken after the payment is registered; both refusals are compared with it at the end.
    const QStringList antes = huella();
    LiquidacionSSInfo otra = completa();
    otra.idPoliza = id;
    EXPECT_EQ(otra.Guarda(), 0);
    EXPECT_EQ(otra.error, QStringLiteral("No se puede modificar la póliza de Seg. Soc. e Info, debido a que tiene los "
                                         "siguientes pagos registrados: CH No. 78. "));
    QString error;
    EXPECT_FALSE(LiquidacionSSInfo::Elimina(id, error));
    EXPECT_EQ(error, QStringLiteral("La póliza tiene cheques relacionados. "));
    EXPECT_EQ(huella(), antes);
}

// ---- The window and its amortization detail, by keys and mouse ------------

class VentanaSSInfoDb : public LiquidacionSSInfoDb {
protected:
    void SetUp() override {
        LiquidacionSSInfoDb::SetUp();
        // A failed ASSERT in the parent's SetUp() returns from that function alone, like a skip,
        // so both are checked before a window is opened over incomplete data.
        if (IsSkipped() || HasFatalFailure()) return;
        qry_ = std::make_unique<Tqry>();
        // The global qry points to the object owned by qry_. It is set before the window opens and
        // cleared after the window is gone, so the window has it for its whole life.
        qry = qry_.get();
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
        menu->show();
        w = static_cast<TfrmAltaLiquidacionesSSInfo *>(
            qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmAltaLiquidacionesSSInfo"), menu.get(),
                                              QStringLiteral("  -  CAPTURA DE LIQ. SEG. SOCIAL E INFONAVIT")));
        // The cast above is unchecked, and the window is opened by its class name; a null result
        // must stop the test here, before any helper uses it.
        ASSERT_NE(w.data(), nullptr);
        // Qt reports a focus widget only for the active window, and the tests type keys and check
        // the focus.
        QApplication::setActiveWindow(w);
    }
    void TearDown() override {
        // The reverse of SetUp(): the window goes first, while its menu, the scripted dialogs and
        // qry still exist, and the base fixture last. If the window has already been destroyed the
        // QPointer is null, and deleting null does nothing.
        delete w.data();
        menu.reset();
        dlg.reset();
        qry = nullptr;
        qry_.reset();
        LiquidacionSSInfoDb::TearDown();
    }
    // Year before month: finishing the month is what shows its name and loads the entry saved for
    // that period, if there is one.
    void periodo(const char *ejercicio, const char *mes) {
        qv::test::teclea(w->ui->edtEjercicio, ejercicio);
        qv::test::teclea(w->ui->edtMes, mes);
    }
    void celda(int fila, const char *texto) { qv::test::tecleaCelda(w->ui->grdImpuestos, fila, texto); }
    // Grid::cell() takes the column first and then the row; column 1 holds the amounts.
    QString cel(int fila) { return w->ui->grdImpuestos->cell(1, fila); }
    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    QPointer<TfrmAltaLiquidacionesSSInfo> w;
};

// The same even month as completa(), typed by hand, so esperadoCompleta() serves for both the
// window and the class.
TEST_F(VentanaSSInfoDb, UnMesParConSuDetalleDeAmortizacionSeGuardaYSeVuelveACargar) {
    EXPECT_TRUE(w->isVisible());
    periodo("2024", "4");
    EXPECT_EQ(w->ui->edtNomMes->text(), f().NombreMes(4));
    EXPECT_EQ(w->ui->grdImpuestos->currentRow(), 1);
    // Enter moves down the amounts, over the totals and headings.
    const std::pair<int, int> pasos[] = {{1, 2}, {2, 4}, {7, 10}, {10, 12}, {14, 17}};
    // Each pair is the row typed in and the row where Enter must leave the cursor. From 14 it
    // jumps to 17 because row 15 is filled from the amortization window and 16 is a sum.
    for (const auto &[fila, siguiente] : pasos) {
        celda(fila, fila == 1 ? "1000" : fila == 10 ? "300" : fila == 14 ? "500" : "0");
        EXPECT_EQ(w->ui->grdImpuestos->currentRow(), siguiente) << fila;
    }
    celda(12, "200");
    celda(13, "100");
    celda(17, "7");
    EXPECT_EQ(cel(3), QStringLiteral("1,000.00"));
    EXPECT_EQ(cel(8), QStringLiteral("1,000.00"));
    // 300 + 200 + 100 + 500 = 1,100: the amortization is still missing, and will raise it to 1,700
    // when the detail is finished.
    EXPECT_EQ(cel(16), QStringLiteral("1,100.00"));

    // The amortization detail: three employees typed, Terminar.
    qv::test::pulsa(w->BTN1);
    // The detail window is reached through its global pointer. The QPointer copy becomes null if
    // the window is deleted on closing, so the check after Terminar can't touch freed memory.
    QPointer<TfrmDetalleAmortizacion> d = frmDetalleAmortizacion;
    ASSERT_NE(d.data(), nullptr);
    EXPECT_TRUE(d->isVisible());
    QApplication::setActiveWindow(d);
    EXPECT_EQ(d->IDPoliza, 0);
    qv::ui::Grid *g = d->ui->grdDetAmort;
    // Four rows: the heading and the three employees of the fixture.
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->cell(0, 2), QStringLiteral("2 Benito Ruiz"));
    qv::test::tecleaCelda(g, 1, "100");
    EXPECT_EQ(g->currentRow(), 2);
    qv::test::tecleaCelda(g, 2, "200");
    qv::test::tecleaCelda(g, 3, "300");
    EXPECT_EQ(d->ui->edtTotalAmort->text(), QStringLiteral("600.00"));
    qv::test::pulsa(d->ui->btnTeminarDet);
    // Lets pending events run before looking at the window; hidden and already deleted both count
    // as closed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.isNull() || !d->isVisible());
    EXPECT_EQ(w->ED1->text(), QStringLiteral("600.00"));
    EXPECT_EQ(cel(16), QStringLiteral("1,700.00"));
    EXPECT_EQ(cel(21), QStringLiteral("1,707.00"));

    qv::test::pulsa(w->ui->btnGuardar);
    // A new month is saved with no question and no message; the question belongs to a
    // modification.
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    const int id = int(uno(QStringLiteral("SELECT idpoliza FROM polizas WHERE ejercicio = 2024 AND mes = 4")));
    ASSERT_GT(id, 0);
    bool cuadra = false;
    EXPECT_EQ(lineas(id, &cuadra), esperadoCompleta());
    EXPECT_TRUE(cuadra);
    EXPECT_TRUE(w->ui->edtMes->text().isEmpty());

    // Loaded again as saved; saved again after the question, still one entry.
    periodo("2024", "4");
    EXPECT_EQ(w->ui->btnGuardar->text(), QStringLiteral("&Modificar"));
    EXPECT_EQ(cel(1), QStringLiteral("1,000.00"));
    // A row saved as zero is shown empty, not as 0.00.
    EXPECT_EQ(cel(2), QString());
    EXPECT_EQ(cel(21), QStringLiteral("1,707.00"));
    EXPECT_EQ(w->ED1->text(), QStringLiteral("600.00"));
    celda(1, "1100");
    // The answer is queued before the click, because the question appears while the click is being
    // handled.
    dlg->answer(qv::ui::Answer::Yes);
    qv::test::pulsa(w->ui->btnGuardar);
    ASSERT_EQ(dlg->texts(),
              QStringList{QStringLiteral("¿Desea modificar la póliza de liquidación de Seg. Social e Info?")});
    const int id2 = int(uno(QStringLiteral("SELECT idpoliza FROM polizas WHERE ejercicio = 2024 AND mes = 4")));
    EXPECT_NE(id2, id);
    EXPECT_EQ(lineas(id2, &cuadra), esperadoCompleta("1100.00"));
    EXPECT_TRUE(cuadra);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM polizas WHERE ejercicio = 2024 AND mes = 4")), 1);

    // The detail of the saved month shows what each employee was charged.
    periodo("2024", "4");
    qv::test::pulsa(w->BTN1);
    d = frmDetalleAmortizacion;
    ASSERT_NE(d.data(), nullptr);
    EXPECT_EQ(d->ui->grdDetAmort->cell(1, 3), QStringLiteral("300.00"));
    EXPECT_EQ(d->ui->edtTotalAmort->text(), QStringLiteral("600.00"));
    d->close();
}

// An employee added from the detail window must appear in its grid at once, without reopening it.
// Nothing but the name is typed, and no button is pressed in the subaccount window: finishing the
// field saves it.
TEST_F(VentanaSSInfoDb, UnEmpleadoSeAgregaDesdeElDetalle) {
    periodo("2024", "5");
    qv::test::pulsa(w->BTN1);
    QPointer<TfrmDetalleAmortizacion> d = frmDetalleAmortizacion;
    ASSERT_NE(d.data(), nullptr);
    qv::test::pulsa(d->ui->btnAltaSubCtaOtrosIng);
    QPointer<TfrmAltaSubCtas> s = frmAltaSubCtas;
    ASSERT_NE(s.data(), nullptr);
    EXPECT_EQ(s->ui->lblNomSubcuenta->text(), QStringLiteral("Capture el nombre del empleado que desea agregar"));
    EXPECT_EQ(s->Origen, QStringLiteral("Detalle Amortizacion"));
    qv::test::teclea(s->ui->edtNomSubcuenta, "Diego Mora");
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.isNull() || !s->isVisible());
    const int nueva =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                               "nomcuentacontable = 'Diego Mora'")));
    ASSERT_GT(nueva, 0);
    qv::ui::Grid *g = d->ui->grdDetAmort;
    // The heading and four employees. The new row has the account id in column 2, and an empty
    // amount in column 1 until someone types it.
    ASSERT_EQ(g->rowCount(), 5);
    EXPECT_TRUE(g->cell(0, 4).endsWith(QStringLiteral(" Diego Mora"))) << g->cell(0, 4).toStdString();
    EXPECT_EQ(g->cell(2, 4), QString::number(nueva));
    EXPECT_TRUE(g->cell(1, 4).isEmpty());
    d->close();
}

// One capture typed in the window, with the single message that Guardar must show and the place
// where the cursor must end.
struct CasoVentanaSS {
    const char *nombre, *ejercicio, *mes;
    std::map<int, const char *> filas;
    const char *mensaje;
    const char *foco;  // object name of the widget that keeps the focus
};

TEST_F(VentanaSSInfoDb, LasCapturasRechazadasNoEscribenNada) {
    // The cases depend on the current date the fixture works with: July 2024 must be in the future
    // and June must not, or June would fail on its date before reaching the INFONAVIT check. In
    // "1O0" and "2O24" the middle character is the letter O, not a zero.
    const CasoVentanaSS casos[] = {
        {"mes futuro", "2024", "7", {{1, "100"}}, "La fecha es mayor a la fecha actual, verifique. ", "edtEjercicio"},
        {"letras en un importe", "2024", "5", {{5, "1O0"}}, "'1O0' no es un valor numérico válido.", "grdImpuestos"},
        {"imss en cero", "2024", "5", {{10, "100"}}, "El total de imss debe ser mayor a 0 (cero). ", "grdImpuestos"},
        {"infonavit en cero en mes par",
         "2024",
         "6",
         {{1, "100"}},
         "El total de infonavit debe ser mayor a 0 (cero). ",
         "grdImpuestos"},
        {"letras en el ejercicio", "2O24", "5", {}, "'2O24' no es un valor entero válido", "edtEjercicio"},
        {"letras en el mes", "2024", "5a", {}, "'5a' no es un valor entero válido", "edtMes"},
    };
    const QStringList antes = huella();
    for (const CasoVentanaSS &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A refused capture stays on screen, so it is cleared before the next case is typed.
        qv::test::pulsa(w->ui->btnCancelar);
        periodo(c.ejercicio, c.mes);
        for (const auto &[fila, texto] : c.filas) celda(fila, texto);
        // Drops whatever was shown while typing, so the count below covers just the messages of
        // Guardar.
        dlg->clear();
        qv::test::pulsa(w->ui->btnGuardar);
        ASSERT_EQ(dlg->texts().size(), 1) << dlg->texts().join(u'|').toStdString();
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(c.mensaje));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
        // The capture stays to be mended.
        EXPECT_EQ(w->ui->edtMes->text(), QString::fromLatin1(c.mes));
        EXPECT_EQ(huella(), antes);
    }
}

}  // namespace

namespace {

// April is paid and May is not. The paid one warns on loading and refuses both changes; the other
// is deleted, which shows that the refusal depends on the entry and not on the window.
TEST_F(VentanaSSInfoDb, UnaLiquidacionPagadaSeAvisaAlCargarYNoSeModificaLaOtraSeElimina) {
    LiquidacionSSInfo pagada = completa();
    const int id = pagada.Guarda();
    ASSERT_GT(id, 0) << pagada.error.toStdString();
    exec(QStringLiteral("INSERT INTO cheques (idempresa, idbancocuenta, tipocheque, numcheque, ejercicio, mes, fecha) "
                        "VALUES (1, 0, 'Cheque', 79, 2024, 5, :f)"),
         {{"f", QDateTime(QDate(2024, 5, 10), QTime(0, 0))}});
    const int cheque = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    ASSERT_GT(f().AltaPolizaRegistro(id, QStringLiteral("Pago"), QDateTime(QDate(2024, 5, 10), QTime(0, 0)),
                                     QStringLiteral("Cheque"), pesosSS("1000"), cheque, 0, 0, QStringLiteral("prueba")),
              0)
        << f().MensajeError.toStdString();
    LiquidacionSSInfo otra = captura(5, {{1, "400"}});
    const int idOtra = otra.Guarda();
    ASSERT_GT(idOtra, 0) << otra.error.toStdString();
    const QStringList antes = huella();

    periodo("2024", "4");
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("Esta tiene los siguientes pagos registrados: CH No. 79")))
        << dlg->texts().join(u'|').toStdString();
    dlg->clear();
    celda(1, "900");
    qv::test::pulsa(w->ui->btnGuardar);
    // The list has the refusal alone: the payment is checked before the user is asked whether to
    // modify.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se puede modificar la póliza de Seg. Soc. e Info, debido a "
                                                       "que tiene los siguientes pagos registrados: CH No. 79. ")});
    dlg->clear();
    dlg->answer(qv::ui::Answer::Yes);
    qv::test::pulsa(w->ui->btnEliminar);
    // Here the question does come first and is answered Yes, so the refusal is looked for as the
    // last text.
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("La póliza tiene cheques relacionados. "));
    EXPECT_EQ(huella(), antes);

    // The unpaid month goes with its movement and breakdown; the window
    // keeps what it showed.
    periodo("2024", "5");
    // Clears the texts of the steps before, so the list compared below holds the deletion question
    // and nothing else.
    dlg->clear();
    dlg->answer(qv::ui::Answer::Yes);
    qv::test::pulsa(w->ui->btnEliminar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se eliminará la póliza de liquidación de Seg. Social e Info y "
                                                       "2% S/Nóminas, ¿Desea continuar?")});
    EXPECT_EQ(dePoliza("idpoliza", idOtra), 0);
    EXPECT_TRUE(lineas(idOtra).isEmpty());
    EXPECT_EQ(cel(1), QStringLiteral("400.00"));
}

}  // namespace
