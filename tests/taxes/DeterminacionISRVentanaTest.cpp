// The ISR provisional-payment determination of a legal entity: the months
// computed from the books laid out by the format's rows, a corrected cell
// recomputing its column, the save of a completed month (declaration and
// lines, all or nothing) coming back locked, the accountant's key, and the
// refusals that leave nothing written.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepPagoRefISR.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/Teclado.h"
#include "tests/taxes/VentanaImpuestosFixture.h"
#include "ui_TfrmRepPagoRefISR.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

class DeterminacionISRVentana : public qv::test::VentanaImpuestos<TfrmRepPagoRefISR> {
public:
    void SetUp() override {
        VentanaImpuestos::SetUp();
        if (IsSkipped()) return;
        // Financial yields of 10,000 in January and 20,000 in March, and
        // 1,000 paid for January's ISR.
        poliza(QDate(2025, 1, 20), {{"102.1", "Cargo", "10000"}, {"408", "Abono", "10000"}});
        poliza(QDate(2025, 3, 20), {{"102.1", "Cargo", "20000"}, {"408", "Abono", "20000"}});
        Tfunc::Impuesto i;
        i.idEmpresa = i.idSucursal = 1;
        i.idTipoImpuesto = f().IDTipoImpuestoPorNombre(QStringLiteral("ISR"));
        i.ejercicio = 2025;
        i.mes = 1;
        i.fechaPago = QDateTime(QDate(2025, 2, 17), QTime(0, 0));
        i.numOperacion = QStringLiteral("OP1");
        i.totalImpuesto = i.totalContribuciones = i.cantidadPagada = pesos(1000);
        ASSERT_GT(f().AltaImpuesto(i), 0) << f().MensajeError.toStdString();
    }
    void persona(const char *tipo) {
        exec(QStringLiteral("UPDATE empresas SET tipopersona = :t WHERE idempresa = 1"),
             {{"t", QString::fromUtf8(tipo)}});
        dbm().TipoPersona = QString::fromUtf8(tipo);
    }
    void abre(const char *tipo = "Moral") {
        persona(tipo);
        abreVentana();
    }
    // The year, then the coefficients (0.2000 and 0.1500), and Ejecutar.
    void ejecuta(const char *eneFeb = "0.2", const char *marDic = "0.15") {
        qv::test::escribeComoUsuario(w->ui->edtEjercicio, QStringLiteral("2025"));
        qv::test::escribeComoUsuario(w->ui->edtCoEneFeb, QString::fromLatin1(eneFeb));
        qv::test::escribeComoUsuario(w->ui->edtCoMarDic, QString::fromLatin1(marDic));
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QTableView *grid() const { return w->ui->grdPagoRefISR; }
    QString celda(int col, int fila) const { return w->Celda(grid(), col, fila); }
    // Double click on the cell, the text typed and Enter, as a clerk does;
    // false when no editor opened (a locked cell).
    bool teclea(int col, int fila, const QString &texto) { return tecleaCelda(grid(), col, fila, texto); }
    void pagoDe(int col, const char *fecha, const char *operacion) {
        ASSERT_TRUE(teclea(col, 5, QString::fromLatin1(fecha)));
        ASSERT_TRUE(teclea(col, 6, QString::fromLatin1(operacion)));
    }
    void guarda() {
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    qint64 declaraciones(int idEmpresa = 1) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM declaraciones WHERE idempresa = :e"), {{"e", idEmpresa}});
    }
    qint64 lineas() { return uno(QStringLiteral("SELECT COUNT(*) FROM \"declaraciones detalles\"")); }
    // An authorised declaration written straight into the firm.
    void declarada(int mes, double pagado, int idEmpresa) {
        exec(QStringLiteral("INSERT INTO declaraciones (iddeclaracioncatalogo, idempresa, idsucursal, ejercicio, mes, "
                            "tipodeclaracion, cantidadapagar, fechapago, numoperacion, autorizado) SELECT "
                            "iddeclaracioncatalogo, :e, 1, 2025, :m, 'Normal', :c, :f, 'X', 1 FROM "
                            "\"declaraciones catalogo\" WHERE nomdeclaracionfijo = 'PAGO REFERENCIADO ISR'"),
             {{"e", idEmpresa},
              {"m", mes},
              {"c", QVariant::fromValue(r(pagado))},
              {"f", QDateTime(QDate(2025, mes + 1, 10), QTime(0, 0))}});
    }
};

// LISR art. 14: the nominal income accumulated from January times the
// coefficient of its months, at the year's 30 %, less the payments before.
//   month  income acc.  profit    ISR       paid before  to pay
//   Jan      10,000     2,000      600           -         600
//   Feb      10,000     2,000      600        1,000          0
//   Mar      30,000     4,500    1,350        1,000        350
TEST_F(DeterminacionISRVentana, PersonaMoralPorCoeficienteConSusFilas) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepPagoRefISR")));
    abre();
    EXPECT_FALSE(w->ui->PageControl->isTabVisible(0));
    ejecuta();
    EXPECT_EQ(celda(0, 1), QStringLiteral("PAGOS REFERENCIADOS DEL (ISR) CH GIRADO  EJERCICIO 2025"));
    EXPECT_EQ(celda(0, 2), QStringLiteral("PERSONAS MORALES REGIMEN GENERAL "));
    EXPECT_EQ(celda(0, 9), QStringLiteral("TOTAL DE INGRESOS NOMINALES"));
    EXPECT_EQ(celda(0, 49), QStringLiteral("CANTIDAD A PAGAR"));
    // The coefficients typed are the year's balances now.
    EXPECT_EQ(f().SaldoEjercicio(QString::fromUtf8(TfrmRepPagoRefISR::kCoefMarDic), 2025), pesos(0.15));
    const struct {
        int fila;
        const char *enero, *febrero, *marzo;
    } filas[] = {
        {3, "ENERO", "FEBRERO", "MARZO"}, {4, "NORMAL", "NORMAL", "NORMAL"},  {7, "0", "10,000", "10,000"},
        {8, "10,000", "", "20,000"},      {9, "10,000", "10,000", "30,000"},  {10, "0.2000", "0.2000", "0.1500"},
        {11, "2,000", "2,000", "4,500"},  {12, "N A", "N A", "N A"},          {18, "2,000", "2,000", "4,500"},
        {19, "600", "600", "1,350"},      {22, "", "1,000", "1,000"},         {26, "600", "0", "350"},
        {30, "600", "0", "350"},          {33, "0.0000", "0.0000", "0.0000"}, {49, "600", "", "350"},
    };
    for (const auto &f : filas) {
        EXPECT_EQ(celda(1, f.fila), QString::fromUtf8(f.enero)) << f.fila;
        EXPECT_EQ(celda(2, f.fila), QString::fromUtf8(f.febrero)) << f.fila;
        EXPECT_EQ(celda(3, f.fila), QString::fromUtf8(f.marzo)) << f.fila;
    }
    const auto *d = w->DisposicionDe(grid());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->separador, 51);
    EXPECT_EQ(celda(1, d->filaMontoAnt), QStringLiteral("---"));

    // A correction recomputes the column, in whole pesos: 1,234.56 more of
    // March's income counts 1,235.
    ASSERT_TRUE(teclea(3, 8, QStringLiteral("21,234.56")));
    EXPECT_EQ(celda(3, 8), QStringLiteral("21,235"));
    EXPECT_EQ(celda(3, 9), QStringLiteral("31,235"));
    EXPECT_EQ(celda(3, 11), QStringLiteral("4,685"));  // 31,235 × 0.15 = 4,685.25
    EXPECT_EQ(celda(3, 19), QStringLiteral("1,406"));  // 30 % of 4,685 = 1,405.50
    EXPECT_EQ(celda(3, 49), QStringLiteral("406"));
    EXPECT_EQ(celda(3, d->filaModifica), QStringLiteral("Modifica"));
    // Amounts in the taxpayer's charge add to the difference.
    ASSERT_TRUE(teclea(3, 24, QStringLiteral("100")));
    EXPECT_EQ(celda(3, 26), QStringLiteral("506"));
    EXPECT_EQ(celda(3, d->filaNeto), QStringLiteral("506"));

    // "Limpiar pantalla" empties the figures and keeps the layout: a save
    // then finds no payment data.
    QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
    EXPECT_EQ(celda(0, 1), QStringLiteral("PAGOS REFERENCIADOS DEL (ISR)"));
    EXPECT_TRUE(celda(3, 9).isEmpty());
    EXPECT_TRUE(celda(1, 3).isEmpty());
    EXPECT_EQ(celda(0, 9), QStringLiteral("TOTAL DE INGRESOS NOMINALES"));
    guarda();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Debe capturar el número de operación y la fecha de pago. "));
    EXPECT_EQ(declaraciones(), 0);
}

// Saved with its payment data, January comes back locked on the next run
// (declared without a difference, it is not computed again); the key opens
// it, and an edited saved column is sent again under its id.
// The declaration takes the determination's base, tax and amount to pay
// rather than working them again: a February yield given back (25,000
// charged to the yields) leaves an accumulated income below zero, whose
// profit is shown but is no base (LISR art. 14 fr. II: the tax is the rate
// of the base; a loss gives none).
//   month  income acc.            profit                 base   ISR 30 %  paid before  to pay
//   Jan    10,000                 10,000 x 0.2 = 2,000   2,000    600          -         600
//   Feb    10,000 - 25,000        -15,000 x 0.2 = -3,000     0      0        1,000         0
//   Mar    -15,000 + 20,000       5,000 x 0.15 = 750       750    225        1,000         0
TEST_F(DeterminacionISRVentana, LaDeclaracionTomaLasCifrasDelCalculoConSuPisoEnCero) {
    poliza(QDate(2025, 2, 20), {{"408", "Cargo", "25000"}, {"102.1", "Abono", "25000"}});
    abre();
    ejecuta();
    const struct {
        int fila;
        const char *enero, *febrero, *marzo;
    } filas[] = {
        {9, "10,000", "-15,000", "5,000"},
        {11, "2,000", "-3,000", "750"},
        {18, "2,000", "", "750"},
        {19, "600", "", "225"},
        {21, "600", "", "225"},
        {26, "600", "0", "0"},
        {49, "600", "", ""},
    };
    for (const auto &f : filas) {
        SCOPED_TRACE(f.fila);
        EXPECT_EQ(celda(1, f.fila), QString::fromLatin1(f.enero));
        EXPECT_EQ(celda(2, f.fila), QString::fromLatin1(f.febrero));
        EXPECT_EQ(celda(3, f.fila), QString::fromLatin1(f.marzo));
    }
}

TEST_F(DeterminacionISRVentana, GuardaElMesYVuelveBloqueado) {
    abre();
    ejecuta();
    pagoDe(1, "17/02/2025", " OP-77 ");
    ASSERT_TRUE(teclea(1, 50, QStringLiteral("0125 ABCD 1234")));
    guarda();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se registró correctamente la declaración"));
    EXPECT_EQ(declaraciones(), 1);
    EXPECT_EQ(lineas(), 44);
    EXPECT_EQ(uno(QStringLiteral("SELECT cantidadapagar FROM declaraciones")), r(600));
    EXPECT_EQ(uno(QStringLiteral("SELECT importe FROM \"declaraciones detalles\" WHERE orden = 9")), r(10000));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM declaraciones WHERE autorizado = 1 AND mes = 1 AND "
                                 "numoperacion = 'OP-77' AND lineacaptura = '0125 ABCD 1234'")),
              1);
    const auto *d = w->DisposicionDe(grid());
    EXPECT_EQ(celda(1, d->filaAutorizado), QStringLiteral("-1"));
    EXPECT_FALSE(teclea(1, 8, QStringLiteral("1")));
    // Saving again sends nothing: every saved column is locked.
    dlg->clear();
    guarda();
    EXPECT_TRUE(dlg->texts().isEmpty() || dlg->lastText().startsWith(QStringLiteral("Debe capturar")));
    EXPECT_EQ(declaraciones(), 1);

    ejecuta();
    d = w->DisposicionDe(grid());
    EXPECT_EQ(celda(1, 3), QStringLiteral("ENERO"));
    EXPECT_EQ(celda(1, 5), QStringLiteral("17/02/2025"));
    EXPECT_EQ(celda(1, 6), QStringLiteral("OP-77"));
    EXPECT_EQ(celda(1, 9), QStringLiteral("10,000"));
    EXPECT_EQ(celda(1, 50), QStringLiteral("0125 ABCD 1234"));
    EXPECT_EQ(celda(1, d->filaAutorizado), QStringLiteral("1"));
    EXPECT_EQ(celda(2, 3), QStringLiteral("FEBRERO"));
    EXPECT_EQ(d->ultimaColumnaGuardada, 1);
    EXPECT_FALSE(teclea(1, 8, QStringLiteral("1")));

    // The accountant's key: a wrong one leaves the column locked.
    dlg->answerInput(QStringLiteral("otra"));
    QTest::mouseClick(w->ui->btnModificar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La clave no es correcta"));
    EXPECT_FALSE(w->ui->stxEsModificable->isVisible());
    EXPECT_FALSE(teclea(1, 8, QStringLiteral("1")));
    dlg->answerInput(QStringLiteral("conta77"));
    QTest::mouseClick(w->ui->btnModificar, Qt::LeftButton);
    EXPECT_TRUE(w->EsModificable);
    EXPECT_TRUE(w->ui->stxEsModificable->isVisible());
    ASSERT_TRUE(teclea(1, 8, QStringLiteral("20000")));
    EXPECT_EQ(celda(1, 49), QStringLiteral("1,200"));
    guarda();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se registró correctamente la declaración"));
    EXPECT_EQ(declaraciones(), 1);
    EXPECT_EQ(lineas(), 44);
    EXPECT_EQ(uno(QStringLiteral("SELECT cantidadapagar FROM declaraciones")), r(1200));
    EXPECT_EQ(uno(QStringLiteral("SELECT autorizacp FROM declaraciones")), 1);
}

// Each refusal is told, with nothing written.
TEST_F(DeterminacionISRVentana, RechazosSinEscribirNada) {
    const struct Caso {
        const char *nombre;
        std::function<void()> prepara, accion;
        const char *mensaje;
    } casos[] = {
        {"letras en una celda",
         {},
         [this] { ASSERT_TRUE(teclea(3, 8, QStringLiteral("2O000"))); },
         "'2O000' no es un valor numérico válido."},
        {"fecha que no es fecha",
         {},
         [this] { ASSERT_TRUE(teclea(1, 5, QStringLiteral("31/02/2025"))); },
         "'31/02/2025' no es una fecha válida."},
        {"sin datos del pago", {}, [this] { guarda(); }, "Debe capturar el número de operación y la fecha de pago. "},
        {"sin operación",
         {},
         [this] {
             ASSERT_TRUE(teclea(1, 5, QStringLiteral("17/02/2025")));
             guarda();
         },
         "Debe capturar el número de operación y la fecha de pago. "},
        // February declared paying 500: its complementary column owes 0,
        // less than what was paid before.
        {"pago anterior mayor", [this] { declarada(2, 500, 1); },
         [this] {
             pagoDe(3, "17/03/2025", "OP2");
             guarda();
         },
         "El monto pagado con anterioridad es mayor que la cantidad a pagar del mes de FEBRERO."},
        // A column left without its month ("Limpiar pantalla") is no month
        // of the year.
        {"mes fuera del año",
         {},
         [this] {
             QTest::mouseClick(w->ui->btnCancelar, Qt::LeftButton);
             pagoDe(1, "17/02/2025", "OP1");
             guarda();
         },
         "Debe seleccionar un mes válido. "},
        {"clave equivocada",
         {},
         [this] {
             dlg->answerInput(QStringLiteral("CONTA77"));
             QTest::mouseClick(w->ui->btnModificar, Qt::LeftButton);
         },
         "La clave no es correcta"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        exec(QStringLiteral("DELETE FROM declaraciones"));
        delete w.data();
        if (c.prepara) c.prepara();
        const qint64 antes = declaraciones();
        abre();
        ejecuta();
        dlg->clear();
        c.accion();
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(declaraciones(), antes);
        EXPECT_EQ(lineas(), 0);
    }
    EXPECT_FALSE(w->EsModificable);
}

// A natural person's year without tariff: nothing is computed.
TEST_F(DeterminacionISRVentana, PersonaFisicaSinTarifaDelAnio) {
    abre("Física");
    EXPECT_TRUE(w->ui->PageControl->isTabVisible(0));
    EXPECT_FALSE(w->ui->edtCoEneFeb->isVisible());
    qv::test::escribeComoUsuario(w->ui->edtEjercicio, QStringLiteral("2025"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No hay tarifa de ISR registrada para el año 2025"));
    EXPECT_EQ(w->DisposicionDe(w->ui->grdPagoRefISREdoCta), nullptr);
}

// Another company's declarations never show, and a declaration the
// database refuses stops the save with nothing of its column.
TEST_F(DeterminacionISRVentana, OtraEmpresaYRechazoDeLaBase) {
    declarada(1, 600, 2);
    abre();
    ejecuta();
    const auto *d = w->DisposicionDe(grid());
    EXPECT_EQ(d->ultimaColumnaGuardada, 0);
    EXPECT_TRUE(celda(1, d->filaAutorizado).isEmpty());
    EXPECT_EQ(celda(1, 4), QStringLiteral("NORMAL"));

    pagoDe(1, "17/02/2025", "OP1");
    pagoDe(2, "17/03/2025", "OP2");
    const int catalogo = w->IDDecCatalogo;
    w->IDDecCatalogo = 0;  // a firm whose catalogue lacks the kind
    guarda();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Debe seleccionar el tipo catálogo de declaración. . "));
    EXPECT_EQ(declaraciones(), 0);
    EXPECT_EQ(declaraciones(2), 1);
    w->IDDecCatalogo = catalogo;

    // Every step of January's save refused in turn leaves nothing.
    const int pasos = qv::test::rechazaCadaPaso(
        business(),
        [&] {
            exec(QStringLiteral("DELETE FROM \"declaraciones detalles\""));
            exec(QStringLiteral("DELETE FROM declaraciones WHERE idempresa = 1"));
            ejecuta();
            pagoDe(1, "17/02/2025", "OP1");
        },
        [&] { guarda(); });
    EXPECT_EQ(pasos, 45);
    EXPECT_EQ(declaraciones(), 1);
}

// A natural person by cheque issued (LISR art. 106) over the cash year:
// 17,000 collected and 5,000 of fees paid in January, 3,000 collected in
// February, 4,000 of services and 1,500 of goods in March (their cheque of
// February is post-dated to March 1: paid when it can be cashed, art. 27
// fr. VIII); the test tariff has a bracket from 12,000.00 with a fee of
// 1,300.00 at 20 %, and 10 % from 0.01; January's 1,000 paid is credited
// from February: 1,900 - 1,000 = 900 to pay.
//   month  base      bracket    excess    on excess  fee      tax
//   Jan    12,000    12,000          0          0    1,300    1,300
//   Feb    15,000    12,000      3,000        600    1,300    1,900
//   Mar     9,500      0.01   9,499.99        950        0      950
// A base equal to a lower limit falls in the bracket that starts there, on
// the run and on a correction alike; the workbook reads back as shown.
// A natural person's amount to pay after the IDE withheld is the
// determination's, never below zero (LISR art. 106: what the credits exceed
// the tax by is a balance in favour, not a negative amount).  The books of
// the test above with 5,000.00 of IDE withheld in March:
//   Mar: tax 950, paid before 1,000: 0 left; IDE 5,000 leaves 0 to pay
//   (the window's own arithmetic gave 0 - 5,000 = -5,000).
TEST_F(DeterminacionISRVentana, PersonaFisicaElIDENoDejaUnPagoNegativo) {
    anioIVA();
    for (const char *tabla : {"ENERO", "FEBRERO", "MARZO"})
        for (const auto &[limite, cuota, porcentaje] : {std::tuple{0.01, 0.0, 10.0}, std::tuple{12000.0, 1300.0, 20.0}})
            exec(QStringLiteral("INSERT INTO ispt (tipotabla, fecha, limiteinferior, cuotafija, porcentaje) "
                                "VALUES (:t, :f, :l, :c, :p)"),
                 {{"t", QString::fromLatin1(tabla)},
                  {"f", QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
                  {"l", QVariant::fromValue(r(limite))},
                  {"c", QVariant::fromValue(r(cuota))},
                  {"p", QVariant::fromValue(r(porcentaje))}});
    Tfunc::Impuesto i;
    i.idEmpresa = i.idSucursal = 1;
    i.idTipoImpuesto = f().IDTipoImpuestoPorNombre(QStringLiteral("IDE"));
    ASSERT_GT(i.idTipoImpuesto, 0);
    i.ejercicio = 2025;
    i.mes = 3;
    i.fechaPago = QDateTime(QDate(2025, 4, 17), QTime(0, 0));
    i.numOperacion = QStringLiteral("OP-IDE");
    i.totalImpuesto = i.totalContribuciones = i.cantidadPagada = pesos(5000);
    ASSERT_GT(f().AltaImpuesto(i), 0) << f().MensajeError.toStdString();
    abre("Física");
    QTest::mouseClick(w->ui->chkEdoCta, Qt::LeftButton, {}, QPoint(5, w->ui->chkEdoCta->height() / 2));
    QTest::mouseClick(w->ui->chkCHReg, Qt::LeftButton, {}, QPoint(5, w->ui->chkCHReg->height() / 2));
    ASSERT_TRUE(w->ui->chkCHReg->isChecked());
    qv::test::escribeComoUsuario(w->ui->edtEjercicio, QStringLiteral("2025"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    const struct {
        int fila;
        const char *marzo;
    } filas[] = {{25, "950"}, {28, "1,000"}, {34, "0"}, {43, "5,000"}, {51, "5,000"}, {52, ""}};
    for (const auto &k : filas) EXPECT_EQ(celda(3, k.fila), QString::fromLatin1(k.marzo)) << k.fila;
    // January and February keep their amounts (February: 1,900 - 1,000 = 900,
    // as in the test above).
    EXPECT_EQ(celda(1, 52), QStringLiteral("1,300"));
    EXPECT_EQ(celda(2, 52), QStringLiteral("900"));
}

TEST_F(DeterminacionISRVentana, PersonaFisicaPorTarifaYSuLibro) {
    anioIVA();
    for (const char *tabla : {"ENERO", "FEBRERO", "MARZO"})
        for (const auto &[limite, cuota, porcentaje] : {std::tuple{0.01, 0.0, 10.0}, std::tuple{12000.0, 1300.0, 20.0}})
            exec(QStringLiteral("INSERT INTO ispt (tipotabla, fecha, limiteinferior, cuotafija, porcentaje) "
                                "VALUES (:t, :f, :l, :c, :p)"),
                 {{"t", QString::fromLatin1(tabla)},
                  {"f", QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
                  {"l", QVariant::fromValue(r(limite))},
                  {"c", QVariant::fromValue(r(cuota))},
                  {"p", QVariant::fromValue(r(porcentaje))}});
    abre("Física");
    QTest::mouseClick(w->ui->chkEdoCta, Qt::LeftButton, {}, QPoint(5, w->ui->chkEdoCta->height() / 2));
    QTest::mouseClick(w->ui->chkCHReg, Qt::LeftButton, {}, QPoint(5, w->ui->chkCHReg->height() / 2));
    ASSERT_FALSE(w->ui->chkEdoCta->isChecked());
    ASSERT_TRUE(w->ui->chkCHReg->isChecked());
    qv::test::escribeComoUsuario(w->ui->edtEjercicio, QStringLiteral("2025"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(w->DisposicionDe(w->ui->grdPagoRefISREdoCta), nullptr);
    EXPECT_EQ(celda(0, 2), QStringLiteral("PERSONAS FÍSICAS REGIMEN GENERAL "));
    const struct {
        int fila;
        const char *enero, *febrero, *marzo;
    } filas[] = {
        {7, "0", "17,000", "20,000"},      {8, "17,000", "3,000", ""},   {9, "17,000", "20,000", "20,000"},
        {11, "0", "5,000", "5,000"},       {12, "5,000", "", "5,500"},   {14, "5,000", "5,000", "10,500"},
        {18, "12,000", "15,000", "9,500"}, {20, "12,000", "12,000", ""}, {21, "", "3,000", "9,500"},
        {22, "20%", "20%", "10%"},         {23, "", "600", "950"},       {24, "1,300", "1,300", ""},
        {25, "1,300", "1,900", "950"},     {28, "", "1,000", "1,000"},   {34, "1,300", "900", "0"},
        {52, "1,300", "900", ""},
    };
    for (const auto &f : filas) {
        EXPECT_EQ(celda(1, f.fila), QString::fromUtf8(f.enero)) << f.fila;
        EXPECT_EQ(celda(2, f.fila), QString::fromUtf8(f.febrero)) << f.fila;
        EXPECT_EQ(celda(3, f.fila), QString::fromUtf8(f.marzo)) << f.fila;
    }
    // Corrections: January's base stays on the 12,000 lower limit; one peso
    // less falls to the 10 % bracket.
    ASSERT_TRUE(teclea(1, 13, QStringLiteral("0")));
    EXPECT_EQ(celda(1, 18), QStringLiteral("12,000"));
    EXPECT_EQ(celda(1, 25), QStringLiteral("1,300"));
    EXPECT_EQ(celda(1, 52), QStringLiteral("1,300"));
    ASSERT_TRUE(teclea(1, 13, QStringLiteral("1")));
    EXPECT_EQ(celda(1, 18), QStringLiteral("11,999"));
    EXPECT_EQ(celda(1, 20), QStringLiteral("0.01"));
    EXPECT_EQ(celda(1, 22), QStringLiteral("10%"));
    EXPECT_EQ(celda(1, 25), QStringLiteral("1,200"));  // 10 % of 11,998.99
    EXPECT_EQ(celda(1, w->DisposicionDe(grid())->filaNeto), QStringLiteral("1,200"));

    QTemporaryDir dir;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &x) {
            auto &archivo = static_cast<QFileDialog &>(x);
            archivo.selectFile(dir.filePath(QStringLiteral("isr.xlsx")));
            static_cast<QDialog &>(archivo).accept();
        });
        w->ui->PageControl->setCurrentIndex(1);
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    }
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(w->ArchivoExportado, hoja, error)) << error.toStdString();
    EXPECT_EQ(hoja.celda(3, 1), QStringLiteral("ENERO"));
    EXPECT_EQ(hoja.celda(25, 2), QStringLiteral("1,900"));  // February's tax, as above
    EXPECT_EQ(hoja.celda(52, 0), QStringLiteral("CANTIDAD A PAGAR"));

    // Preview and printing go through their dialogs (closed here); the grid
    // on paper renders.
    int dialogos = 0;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &x) {
            ++dialogos;
            x.reject();
        });
        QTest::mouseClick(w->ui->btnVistaPrevia, Qt::LeftButton);
        QTest::mouseClick(w->ui->btnImprimir, Qt::LeftButton);
    }
    EXPECT_EQ(dialogos, 2);
    const QString pdf = dir.filePath(QStringLiteral("isr.pdf"));
    w->Reporte(grid(), {QStringLiteral("PAGOS REFERENCIADOS DEL (ISR) 2025")}, true)->exportaPdf(pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

}  // namespace
