// The 3% state wage-tax entry on the demo firm: a capture posts one balanced
// movement with its header and entry lines; a second save of the month
// replaces the first; every refusal, and a failure at each write, leaves the
// ledger as it was (the earlier entry whole).
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "taxes/LiquidacionSSInfo.h"
#include "taxes/Poliza3Porc.h"
#include "taxes/TfrmAltaPoliza2porc.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/taxes/PolizasMensualesFixture.h"
#include "ui_TfrmAltaPoliza2porc.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

using qv::Currency;
using qv::taxes::Poliza3Porc;

namespace {

class Poliza3PorcDb : public qv::test::PolizasMensualesDb {
protected:
    void SetUp() override {
        PolizasMensualesDb::SetUp();
        if (IsSkipped()) return;
        subcuenta("IMPUESTOS POR PAGAR", "2% S/Nominas", ".91");
        subcuenta("GASTOS ADMINISTRATIVOS", "2% S/Nominas", ".92");
        subcuenta("GASTOS ADMINISTRATIVOS", "Actualizaciones de impuestos", ".93");
        cuentas = qv::taxes::CuentasPoliza3Porc::Busca();
        ASSERT_GT(cuentas.porPagar, 0);
        ASSERT_GT(cuentas.gasto, 0);
        ASSERT_GT(cuentas.actualizacion, 0);
        ASSERT_GT(cuentas.recargos, 0);
    }
    Poliza3Porc captura(const char *importe, const char *actualizacion, const char *recargos) {
        Poliza3Porc p;
        p.ejercicio = 2024;
        p.mes = 5;
        p.nomMes = QStringLiteral("Mayo");
        p.importe = Currency::fromString(QString::fromLatin1(importe));
        p.actualizacion = Currency::fromString(QString::fromLatin1(actualizacion));
        p.recargos = Currency::fromString(QString::fromLatin1(recargos));
        p.cuentas = cuentas;
        return p;
    }
    QStringList lineas(int idPoliza, bool *cuadra = nullptr) {
        return PolizasMensualesDb::lineas(Poliza3Porc::TipoPoliza, idPoliza, cuadra);
    }
    qv::taxes::CuentasPoliza3Porc cuentas;
};

// The demo firm holds, as it comes, every subaccount the monthly 3 % entry,
// the social-security settlement, the IEPS shares and the bank commissions
// post to: a clean installation saves them.
using CuentasDemoMensuales = qv::test::PolizasMensualesDb;
TEST_F(CuentasDemoMensuales, TheDemoChartHoldsTheSubaccountsOfTheMonthlyEntries) {
    const qv::taxes::CuentasPoliza3Porc tres = qv::taxes::CuentasPoliza3Porc::Busca();
    const qv::taxes::CuentasLiquidacionSSInfo ss = qv::taxes::CuentasLiquidacionSSInfo::Busca();
    const struct {
        const char *cuenta;
        int id;
    } casos[] = {{"3% por pagar", tres.porPagar},
                 {"3% gasto", tres.gasto},
                 {"actualizacion", tres.actualizacion},
                 {"recargos", tres.recargos},
                 {"IMSS patronal", ss.imssPatronal},
                 {"Infonavit y RCV", ss.infonavitRCV},
                 {"IMSS trabajador", ss.imssTrabajador},
                 {"Seguro Social patron", ss.seguroSocialPatron},
                 {"Infonavit por pagar", ss.infonavitPorPagar},
                 {"actualizacion SS", ss.actualizacion},
                 {"recargos SS", ss.recargos},
                 // The IEPS share of a collection, a payment or a write-off.
                 {"IEPS por cobrar", f().IDSubCuentaPorNomFijoMayor(QStringLiteral("IEPS"), QStringLiteral("IEPS POR COBRAR"))},
                 {"IEPS por pagar",
                  f().IDSubCuentaPorNomFijoMayor(QStringLiteral("IEPS"), QStringLiteral("IMPUESTOS POR PAGAR"))},
                 {"IEPS por acreditar",
                  f().IDSubCuentaPorNomFijoMayor(QStringLiteral("IEPS"), QStringLiteral("IEPS POR ACREDITAR"))},
                 // A financed asset's and a loan's bank commissions.
                 {"comisiones bancarias", f().IDSubCuentaComisionesBancarias()}};
    for (const auto &c : casos) EXPECT_GT(c.id, 0) << c.cuenta;
    // The tax payable is a liability and the expense an expense.
    qv::db::Query q(business(), QStringLiteral("SELECT numcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                           "idcuentacontable IN (:a, :b) ORDER BY numcuentacontable"));
    q.bind(QStringLiteral("a"), tres.porPagar).bind(QStringLiteral("b"), tres.gasto);
    QStringList numeros;
    for (q.open(); !q.eof(); q.next()) numeros << q.field(QStringLiteral("numcuentacontable")).asString();
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("210.14"), QStringLiteral("601.12")}));
}

TEST_F(Poliza3PorcDb, UnaCapturaPostaUnMovimientoCuadradoConSuEncabezadoYSusLineas) {
    Poliza3Porc p = captura("1000", "15", "0");
    const int id = p.Guarda();
    ASSERT_GT(id, 0) << p.error.toStdString();
    bool cuadra = false;
    const QStringList esperado =
        ordenada({mov("Abono", cuentas.porPagar, "1015.00"), mov("Cargo", cuentas.actualizacion, "15.00"),
                  mov("Cargo", cuentas.gasto, "1000.00")});
    EXPECT_EQ(lineas(id, &cuadra), esperado);
    EXPECT_TRUE(cuadra);
    EXPECT_EQ(uno(QStringLiteral("SELECT subtotal FROM polizas WHERE idpoliza = :i"), {{"i", id}}),
              (Currency::fromString(QStringLiteral("1015")).raw()));
    EXPECT_EQ(uno(QStringLiteral("SELECT total FROM polizas WHERE idpoliza = :i"), {{"i", id}}),
              (Currency::fromString(QStringLiteral("1015")).raw()));
    EXPECT_EQ(uno(QStringLiteral("SELECT numpoliza FROM polizas WHERE idpoliza = :i"), {{"i", id}}), 5);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"polizas detalles\" WHERE idpoliza = :i"), {{"i", id}}), 3);
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(cargo) - SUM(abono) FROM \"polizas detalles\" WHERE idpoliza = :i"),
                  {{"i", id}}),
              0);

    // Saved again with other amounts, the month holds the new entry only.
    Poliza3Porc otra = captura("2000", "0", "30");
    otra.idPoliza = id;
    const int id2 = otra.Guarda();
    ASSERT_GT(id2, 0) << otra.error.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM polizas WHERE idpoliza = :i"), {{"i", id}}), 0);
    EXPECT_TRUE(lineas(id).isEmpty());
    EXPECT_EQ(lineas(id2, &cuadra),
              ordenada({mov("Abono", cuentas.porPagar, "2030.00"), mov("Cargo", cuentas.gasto, "2000.00"),
                        mov("Cargo", cuentas.recargos, "30.00")}));
    EXPECT_TRUE(cuadra);
}

struct CasoRechazo {
    const char *nombre;
    const char *importe, *actualizacion, *recargos;
    bool sinCuentaPorPagar;
    int fallaEnEscritura;
    const char *mensaje;  // contained in the error; "" for a silent refusal
};

TEST_F(Poliza3PorcDb, LosRechazosDejanLaPolizaAnteriorEntera) {
    Poliza3Porc previa = captura("500", "0", "0");
    const int idPrevia = previa.Guarda();
    ASSERT_GT(idPrevia, 0) << previa.error.toStdString();
    const CasoRechazo casos[] = {
        {"total en cero", "0", "0", "0", false, 0, ""},
        {"importe en cero con actualización", "0", "15", "0", false, 0,
         "No se guardó el movimiento del total de 3% S/Nóminas. "},
        {"sin la cuenta de impuestos por pagar", "100", "0", "0", true, 0,
         "No se guardó la movimiento del total de 3% S/Nóminas. "},
        {"falla al borrar la anterior", "100", "0", "0", false, 1, ". "},
        {"falla el número", "100", "0", "0", false, 2, ". "},
        {"falla el encabezado", "100", "0", "0", false, 3, ". "},
        // Failed after the posting, no line refused: no line is named.
        {"falla el movimiento", "100", "0", "0", false, 4, "No se guardaron los movimientos de la póliza. "},
        {"falla la primera línea", "100", "0", "0", false, 5, "No se guardó el detalle del total de 3% S/Nóminas. "},
        {"falla la actualización", "100", "7", "0", false, 6,
         "No se guardó La Actualización del total de 3% S/Nóminas. "},
        {"falla la última línea", "100", "0", "0", false, 6, "No se guardó el detalle del total de 3% S/Nóminas. "},
    };
    const QStringList antes = huella();
    for (const CasoRechazo &c : casos) {
        SCOPED_TRACE(c.nombre);
        Poliza3Porc p = captura(c.importe, c.actualizacion, c.recargos);
        p.idPoliza = idPrevia;
        if (c.sinCuentaPorPagar) p.cuentas.porPagar = 0;
        p.fallaEnEscritura = c.fallaEnEscritura;
        EXPECT_EQ(p.Guarda(), 0);
        if (*c.mensaje)
            EXPECT_TRUE(p.error.contains(QString::fromUtf8(c.mensaje))) << p.error.toStdString();
        else
            EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
        EXPECT_EQ(huella(), antes);
        EXPECT_EQ(lineas(idPrevia).size(), 2);
    }
}

// ---- The window, by keys and mouse ----------------------------------------

class Ventana3PorcDb : public Poliza3PorcDb {
protected:
    void SetUp() override {
        Poliza3PorcDb::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
        menu->show();
        w = static_cast<TfrmAltaPoliza2porc *>(qv::shell::VentanasRegistro::abre(
            QStringLiteral("TfrmAltaPoliza2porc"), menu.get(), QStringLiteral("  -  PÓLIZA 3% S/NÓMINAS")));
        ASSERT_NE(w.data(), nullptr);
        QApplication::setActiveWindow(w);
    }
    void TearDown() override {
        delete w.data();
        menu.reset();
        dlg.reset();
        qry = nullptr;
        qry_.reset();
        Poliza3PorcDb::TearDown();
    }
    void campo(QLineEdit *e, const char *texto) { qv::test::teclea(e, texto); }
    void celda(int fila, const char *texto) { qv::test::tecleaCelda(w->ui->grdPoliza2Porc, fila, texto); }
    void guarda() { qv::test::pulsa(w->ui->btnGuardar); }
    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    QPointer<TfrmAltaPoliza2porc> w;
};

TEST_F(Ventana3PorcDb, UnMesCapturadoSeGuardaYSeVuelveACargar) {
    EXPECT_TRUE(w->isVisible());
    campo(w->ui->edtEjercicio, "2024");
    campo(w->ui->edtMes, "5");
    EXPECT_EQ(w->ui->lblNomMes->text(), f().NombreMes(5));
    celda(1, "1000");
    EXPECT_EQ(w->ui->grdPoliza2Porc->currentRow(), 2);
    celda(2, "15");
    EXPECT_EQ(w->ui->grdPoliza2Porc->cell(1, 4), QStringLiteral("1,015.00"));
    guarda();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    const int id = int(uno(QStringLiteral("SELECT idpoliza FROM polizas WHERE ejercicio = 2024 AND mes = 5")));
    ASSERT_GT(id, 0);
    bool cuadra = false;
    EXPECT_EQ(lineas(id, &cuadra),
              ordenada({mov("Abono", cuentas.porPagar, "1015.00"), mov("Cargo", cuentas.actualizacion, "15.00"),
                        mov("Cargo", cuentas.gasto, "1000.00")}));
    EXPECT_TRUE(cuadra);
    // Cleared after the save; the month loads again as saved.
    EXPECT_TRUE(w->ui->edtMes->text().isEmpty());
    campo(w->ui->edtEjercicio, "2024");
    campo(w->ui->edtMes, "5");
    EXPECT_EQ(w->ui->grdPoliza2Porc->cell(1, 1), QStringLiteral("1,000.00"));
    EXPECT_EQ(w->ui->grdPoliza2Porc->cell(1, 2), QStringLiteral("15.00"));
    EXPECT_EQ(w->ui->grdPoliza2Porc->cell(1, 3), QStringLiteral("0.00"));
    EXPECT_EQ(w->ui->grdPoliza2Porc->cell(1, 4), QStringLiteral("1,015.00"));
    EXPECT_EQ(w->ui->btnGuardar->text(), QStringLiteral("&Modificar"));
}

TEST_F(Ventana3PorcDb, UnaPolizaYaPagadaNoSeModifica) {
    Poliza3Porc previa = captura("500", "0", "0");
    const int id = previa.Guarda();
    ASSERT_GT(id, 0) << previa.error.toStdString();
    {
        qv::db::Query q(business(), QStringLiteral("INSERT INTO cheques (idempresa, idbancocuenta, tipocheque, numcheque, "
                                                   "ejercicio, mes, fecha) VALUES (1, 0, 'Cheque', 77, 2024, 6, :f)"));
        q.bind(QStringLiteral("f"), QDateTime(QDate(2024, 6, 10), QTime(0, 0)));
        q.exec();
    }
    const int cheque = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    ASSERT_GT(f().AltaPolizaRegistro(id, QStringLiteral("Pago"), QDateTime(QDate(2024, 6, 10), QTime(0, 0)),
                                     QStringLiteral("Cheque"), Currency::fromString(QStringLiteral("500")), cheque, 0, 0,
                                     QStringLiteral("prueba")),
              0)
        << f().MensajeError.toStdString();
    const QStringList antes = huella();
    campo(w->ui->edtEjercicio, "2024");
    campo(w->ui->edtMes, "5");
    EXPECT_EQ(w->ui->btnGuardar->text(), QStringLiteral("&Modificar"));
    dlg->clear();
    celda(1, "900");
    // Pressed twice, refused each time; the capture stays.
    for (int vez = 0; vez < 2; ++vez) {
        guarda();
        ASSERT_EQ(dlg->texts().size(), vez + 1);
        EXPECT_EQ(dlg->lastText(), QStringLiteral("No se puede modificar la póliza de 3%, debido a que tiene los "
                                                  "siguientes pagos registrados: CH No. 77. "));
    }
    EXPECT_EQ(w->ui->edtMes->text(), QStringLiteral("5"));
    EXPECT_EQ(huella(), antes);
    // The save itself refuses too, whoever calls it.
    Poliza3Porc otra = captura("900", "0", "0");
    otra.idPoliza = id;
    EXPECT_EQ(otra.Guarda(), 0);
    EXPECT_TRUE(otra.error.contains(QStringLiteral("CH No. 77"))) << otra.error.toStdString();
    EXPECT_EQ(huella(), antes);
}

// Captures typed in the window, each in its own month: the entry's lines,
// its header total and the grid as the month loads again.
struct Caso3Porc {
    const char *mes, *importe, *actualizacion, *recargos;
    const char *total;
    std::vector<std::pair<const char *, const char *>> lineas;  // role ("gasto", "actualizacion", ...), amount
};

TEST_F(Ventana3PorcDb, CadaCapturaPostaSusLineasYSeVuelveACargar) {
    const Caso3Porc casos[] = {
        {"1",
         "1000",
         "15",
         "",
         "1,015.00",
         {{"gasto", "1000.00"}, {"actualizacion", "15.00"}, {"porPagar", "1015.00"}}},
        {"2", "2000", "0", "30", "2,030.00", {{"gasto", "2000.00"}, {"recargos", "30.00"}, {"porPagar", "2030.00"}}},
        {"3",
         "1234.56",
         "12.34",
         "5.5",
         "1,252.40",
         {{"gasto", "1234.56"}, {"actualizacion", "12.34"}, {"recargos", "5.50"}, {"porPagar", "1252.40"}}},
        {"4", "0.01", "", "", "0.01", {{"gasto", "0.01"}, {"porPagar", "0.01"}}},
        {"10", "35000", "0.00", "0", "35,000.00", {{"gasto", "35000.00"}, {"porPagar", "35000.00"}}},
    };
    const auto cuenta = [this](const std::string &rol) {
        return rol == "gasto"           ? cuentas.gasto
               : rol == "actualizacion" ? cuentas.actualizacion
               : rol == "recargos"      ? cuentas.recargos
                                        : cuentas.porPagar;
    };
    for (const Caso3Porc &c : casos) {
        SCOPED_TRACE(c.mes);
        campo(w->ui->edtEjercicio, "2024");
        campo(w->ui->edtMes, c.mes);
        celda(1, c.importe);
        celda(2, c.actualizacion);
        celda(3, c.recargos);
        EXPECT_EQ(w->ui->grdPoliza2Porc->cell(1, 4), QString::fromLatin1(c.total));
        dlg->clear();
        guarda();
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
        const int id = int(uno(QStringLiteral("SELECT idpoliza FROM polizas WHERE ejercicio = 2024 AND mes = :m AND "
                                              "idtipopoliza IN (SELECT idtipopoliza FROM \"tipos polizas\" WHERE "
                                              "tipopoliza = '2% S/Nominas')"),
                               {{"m", QString::fromLatin1(c.mes).toInt()}}));
        ASSERT_GT(id, 0);
        QStringList esperado;
        for (const auto &[rol, importe] : c.lineas)
            esperado << mov(std::string(rol) == "porPagar" ? "Abono" : "Cargo", cuenta(rol), importe);
        bool cuadra = false;
        EXPECT_EQ(lineas(id, &cuadra), ordenada(esperado));
        EXPECT_TRUE(cuadra);
        EXPECT_EQ(Currency::fromRaw(uno(QStringLiteral("SELECT total FROM polizas WHERE idpoliza = :i"), {{"i", id}})),
                  Currency::fromString(QString::fromLatin1(c.total).remove(u',')));

        campo(w->ui->edtEjercicio, "2024");
        campo(w->ui->edtMes, c.mes);
        EXPECT_EQ(w->ui->grdPoliza2Porc->cell(1, 4), QString::fromLatin1(c.total));
        EXPECT_EQ(w->ui->btnGuardar->text(), QStringLiteral("&Modificar"));
        w->LimpiarPantalla();
    }
}

struct CasoVentana {
    const char *nombre, *ejercicio, *mes, *importe;
    const char *mensaje;
    const char *foco = nullptr;  // the field that keeps the focus, when checked
};

TEST_F(Ventana3PorcDb, LasCapturasRechazadasNoEscribenNada) {
    const CasoVentana casos[] = {
        {"ejercicio no válido", "1800", "5", "100", "Capture un ejercicio válido", "edtEjercicio"},
        {"mes fuera de rango", "2024", "13", "100", "Capture un mes válido", "edtMes"},
        {"letras en el importe", "2024", "5", "1O0", "'1O0' no es un valor numérico válido."},
        {"letras en la actualización", "2024", "5", "100|1.5O", "'1.5O' no es un valor numérico válido."},
        {"letras en los recargos", "2024", "5", "100|0|3%", "'3%' no es un valor numérico válido."},
        {"letras en el ejercicio", "2O24", "5", "", "'2O24' no es un valor entero válido", "edtEjercicio"},
        {"letras en el mes", "2024", "5a", "", "'5a' no es un valor entero válido", "edtMes"},
    };
    const QStringList antes = huella();
    for (const CasoVentana &c : casos) {
        SCOPED_TRACE(c.nombre);
        w->LimpiarPantalla();
        dlg->clear();
        campo(w->ui->edtEjercicio, c.ejercicio);
        campo(w->ui->edtMes, c.mes);
        dlg->clear();
        // The amounts of rows 1 to 3, separated by "|".
        const QStringList importes = QString::fromUtf8(c.importe).split(u'|');
        for (int r = 0; r < importes.size(); ++r)
            if (!importes[r].isEmpty()) celda(r + 1, importes[r].toUtf8().constData());
        guarda();
        ASSERT_FALSE(dlg->texts().isEmpty());
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(c.mensaje));
        if (c.foco) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
        }
        EXPECT_EQ(huella(), antes);
    }
}

}  // namespace
