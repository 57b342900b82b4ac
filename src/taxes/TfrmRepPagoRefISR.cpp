/*
 * Fills two grids with a year's monthly ISR payment declarations, one column per declaration and
 * one row per concept. Ejecuta validates or loads what the year needs, then starts the base
 * class's load; Calcula fills the computed columns from the stored procedure, and RecalculaColumna
 * reworks a single column from its own cells. Fisica selects between two row layouts and two tax
 * methods in nearly all of this, so a row number means something only together with it. The
 * procedure's results are accumulated from January, and a month's own amount comes from
 * subtracting the previous month's column.
 */
#include "taxes/TfrmRepPagoRefISR.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "database/procedures/Determinaciones.h"
#include "database/procedures/LecturaISR.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "taxes/SaldoGuardado.h"
#include "ui_TfrmRepPagoRefISR.h"

#include <QTableView>

#include <optional>

TfrmRepPagoRefISR *frmRepPagoRefISR = nullptr;

QV_REGISTRA_VENTANA(TfrmRepPagoRefISR, frmRepPagoRefISR)

using C = qv::Currency;

namespace {

// Currency counts in ten-thousandths, so this is 100.0000, the divisor for rates kept as
// percentages (30 means 30 %).
const C kCien = C::fromRaw(100 * 10000);

// Floors an amount at zero: a tax of 500 against payments of 700 gives 0, not -200, so an excess
// of credits does not turn into a negative charge.
C noNegativo(C v) {
    return std::max(C(), v);
}

// Written as text in rows for which the computed column has no figure. Some of these rows, such as
// 12 and 13 of a legal person, are later read back through N by the recalculation.
const QString kNA = QStringLiteral("N A");

}  // namespace

TfrmRepPagoRefISR::TfrmRepPagoRefISR(QWidget *parent)
    : MarcoDeterminacion(parent), ui(std::make_unique<Ui::TfrmRepPagoRefISR>()) {
    ui->setupUi(this);
    // Decided once, at construction, ignoring case and outer spaces. Any text other than this one
    // takes the legal person's computation, and the row numbers set in P below depend on the
    // result.
    Fisica = dbmAdministrativo->TipoPersona.trimmed().compare(QStringLiteral("Física"), Qt::CaseInsensitive) == 0;
    P.nomDeclaracionFijo =
        Fisica ? QStringLiteral("PAGO REFERENCIADO ISR P FISICA") : QStringLiteral("PAGO REFERENCIADO ISR");
    P.filasTitulo = 7;
    P.textoCalculo = QStringLiteral("Calculando el ISR del ejercicio...");
    P.regimen = Fisica ? QStringLiteral("PERSONAS FÍSICAS REGIMEN GENERAL ")
                       : QStringLiteral("PERSONAS MORALES REGIMEN GENERAL ");
    P.tituloEdoCta = P.tituloLimpiaEdoCta = QStringLiteral("PAGOS REFERENCIADOS DEL (ISR) POR EDO CTA");
    P.tituloCheque = P.tituloLimpiaCheque = QStringLiteral("PAGOS REFERENCIADOS DEL (ISR)");
    P.tituloEjercicioEdoCta = QStringLiteral("PAGOS REFERENCIADOS DEL (ISR) EDO CTA ");
    P.tituloEjercicioCheque = QStringLiteral("PAGOS REFERENCIADOS DEL (ISR) CH GIRADO ");
    P.prefijoCheque = QStringLiteral("PAGOS REF. ISR ");
    P.prefijoEdoCta = QStringLiteral("PAGOS REF. ISR (EDO CTA) ");
    P.tituloImpreso = QStringLiteral("PAGOS REFERENCIADOS DEL (ISR) ");
    P.amarillos = {QStringLiteral("INGRESOS DEL PERIODO"),     QStringLiteral("DEDUCC. AUTORIZADAS"),
                   QStringLiteral("BASE GRAV.DEL PAGO PROV."), QStringLiteral("IMPUESTO DEL PERIODO"),
                   QStringLiteral("IMPUESTO A CARGO"),         QStringLiteral("A CARGO"),
                   QStringLiteral("TOTAL DE CONTRIBUCIONES"),  QStringLiteral("CANTIDAD A PAGAR")};
    P.azules = {QStringLiteral("ISR CAUSADO"),
                QStringLiteral("R2  ISR    PERSONAS MORALES, REGIMEN SIMPLIFICADO IMPUESTO PROPIO")};
    // The row where both the computation and the recalculation write the amount to pay: 52 for a
    // natural person, 49 for a legal one. It has to move together with the row numbers in those
    // methods.
    P.filaImporte = Fisica ? 52 : 49;
    P.filaLineaCaptura = Fisica ? 53 : 50;
    P.tasaConPorcentaje = Fisica;
    qv::ui::anchoDeImportes(this);
    qv::ui::onEnter(ui->edtCoEneFeb, [this] { ui->edtCoMarDic->setFocus(); });
    qv::ui::onEnter(ui->edtCoMarDic, [this] { ui->btnEjecutar->setFocus(); });
    Conecta(ui->grdPagoRefISREdoCta, ui->grdPagoRefISR);
}

TfrmRepPagoRefISR::~TfrmRepPagoRefISR() {
    // Another instance may have taken over the global pointer, so it is cleared only while it
    // still refers to this window.
    if (frmRepPagoRefISR == this) frmRepPagoRefISR = nullptr;
}

// Restores tabs, page and check boxes before hiding what does not apply, so a second showing does
// not inherit the state of the first. The coefficients belong to legal persons and the choice of
// basis to natural ones.
void TfrmRepPagoRefISR::FormShow() {
    ui->PageControl->setTabVisible(0, true);
    ui->PageControl->setTabVisible(1, true);
    ui->PageControl->setCurrentIndex(0);
    ui->chkEdoCta->setChecked(true);
    ui->chkCHReg->setChecked(false);
    for (QWidget *w : {static_cast<QWidget *>(ui->edtCoEneFeb), static_cast<QWidget *>(ui->edtCoMarDic),
                       static_cast<QWidget *>(ui->lblCoEneFeb), static_cast<QWidget *>(ui->lblCoMarDic)})
        w->setVisible(!Fisica);
    ui->chkEdoCta->setVisible(Fisica);
    ui->chkCHReg->setVisible(Fisica);
    // The first page is hidden because a legal person's run fills only the second. This compares
    // the text again instead of using Fisica.
    if (dbmAdministrativo->TipoPersona.trimmed().compare(QStringLiteral("Moral"), Qt::CaseInsensitive) == 0) {
        ui->PageControl->setTabVisible(0, false);
        ui->PageControl->setCurrentIndex(1);
    }
    ui->edtEjercicio->setFocus();
}

// Brings in the year's rate and the two stored coefficients. The boxes show four decimals, the
// same precision Ejecuta rounds to, so running without editing stores the same four-decimal values
// again. The keys must be the ones Ejecuta saves under.
void TfrmRepPagoRefISR::LeeEjercicio() {
    PorcentajeISR = func->PorcentajeAnual(QStringLiteral("ISR"), Ejercicio);
    CoeficienteEneFeb = func->SaldoEjercicio(QString::fromUtf8(kCoefEneFeb), Ejercicio);
    CoeficienteMarDic = func->SaldoEjercicio(QString::fromUtf8(kCoefMarDic), Ejercicio);
    ui->edtCoEneFeb->setText(CoeficienteEneFeb.toString(4));
    ui->edtCoMarDic->setText(CoeficienteMarDic.toString(4));
}

// A legal person's run computes the registration grid alone.
int TfrmRepPagoRefISR::RejillasPorCalcular() const {
    if (!Fisica) return 1;
    // Gives 0, 1 or 2, and has to agree with the number of CargaDeclaraciones calls Ejecuta makes
    // for the same check boxes.
    return int(ui->chkEdoCta->isChecked()) + int(ui->chkCHReg->isChecked());
}

// Runs the year. A legal person's coefficients are parsed and stored first; a natural person's
// tariff is loaded first. A failure in either step returns before a grid is loaded.
void TfrmRepPagoRefISR::Ejecuta() {
    if (!Fisica) {
        // The coefficients typed are the year's: stored before computing.
        C eneFeb, marDic;
        // Both texts are parsed before either is stored, so an unreadable second coefficient
        // leaves the first one's stored value as it was.
        for (auto [campo, valor] : {std::pair{ui->edtCoEneFeb, &eneFeb}, std::pair{ui->edtCoMarDic, &marDic}}) {
            try {
                *valor = qv::importeDeTexto(campo->text()).rounded(4);
            } catch (const qv::TextConversionError &e) {
                qv::ui::message(e.message());
                campo->setFocus();
                return;
            }
        }
        // Read again for the year being run, since RecalculaColumnaMoral applies this rate to
        // later edits.
        PorcentajeISR = func->PorcentajeAnual(QStringLiteral("ISR"), Ejercicio);
        CoeficienteEneFeb = eneFeb;
        CoeficienteMarDic = marDic;
        // The procedure reads the stored coefficients: one not kept would
        // compute the months with the old one, so a refusal stops here.
        if (!qv::taxes::guardaSaldoEjercicio(QString::fromUtf8(kCoefEneFeb), Ejercicio, eneFeb,
                                             qv::taxes::noSeGuardoCoeficiente(true)) ||
            !qv::taxes::guardaSaldoEjercicio(QString::fromUtf8(kCoefMarDic), Ejercicio, marDic,
                                             qv::taxes::noSeGuardoCoeficiente(false))) {
            // The focus goes to the first coefficient whichever one was refused. The saves run in
            // order, so the first may already be stored when the second fails.
            ui->edtCoEneFeb->setFocus();
            return;
        }
        CargaDeclaraciones(grdCheque, false);
        return;
    }
    // A natural person's tax needs the year's tariff: without it every
    // month would read as a tax of 0.
    Tarifas = qv::taxes::isr::leeTarifas(func->Conexion(), Ejercicio);
    if (Tarifas.empty()) {
        qv::ui::message(QStringLiteral("No hay tarifa de ISR registrada para el año %1").arg(Ejercicio));
        ui->edtEjercicio->setFocus();
        return;
    }
    // Both grids are one computation: what the two bases share is read once.
    std::optional<qv::procedures::AmbasBases> ambas;
    // Declared outside the conditions so that it lives until the function returns, covering both
    // loads. With a single basis there is nothing to share and it stays empty.
    if (ui->chkEdoCta->isChecked() && ui->chkCHReg->isChecked()) ambas.emplace();
    if (ui->chkEdoCta->isChecked()) CargaDeclaraciones(grdEdoCta, true);
    if (ui->chkCHReg->isChecked()) CargaDeclaraciones(grdCheque, false);
}

// Nothing precedes January, so its accumulated income from earlier months is 0, and so are a
// natural person's accumulated deductions in row 11. The computed columns do the same for month 1.
void TfrmRepPagoRefISR::EneroCargado(QTableView *grid, int col) {
    PonCelda(grid, col, 7, QStringLiteral("0"));
    if (Fisica) PonCelda(grid, col, 11, QStringLiteral("0"));
}

void TfrmRepPagoRefISR::Calcula(QTableView *grid, bool edoCta) {
    if (Fisica)
        CalculaISRFisica(grid, edoCta);
    else
        CalculaISRMoral(grid, edoCta);
}

void TfrmRepPagoRefISR::RecalculaColumna(QTableView *grid, int col) {
    if (Fisica)
        RecalculaColumnaFisica(grid, col);
    else
        RecalculaColumnaMoral(grid, col);
}

// The loop has no early exit, so a later match replaces an earlier one: for March, with February
// in columns 2 and 3, the value comes from column 3. It reads cells already in the grid, so the
// earlier month must be written first.
C TfrmRepPagoRefISR::DelMesAnterior(const QTableView *grid, int col, int mes, int fila) const {
    const Disposicion *d = DisposicionDe(grid);
    C v;
    if (col <= 1 || !d) return v;
    for (int c = 1; c < d->colReserva; ++c)
        if (func->NumeroMes(Celda(grid, c, FilaMes())) == mes - 1) v = N(grid, c, fila);
    return v;
}

// With conCero, an amount that rounds to zero is written as an explicit 0: 0.40 gives "0". Without
// it, the text for zero is left to Enteros.
void TfrmRepPagoRefISR::Escribe(QTableView *grid, int col, int fila, C v, bool conCero) {
    PonCelda(grid, col, fila, conCero && v.rounded(0) == C() ? QStringLiteral("0") : Enteros(v));
}

// Runs the procedure once for the grid's basis and walks its months.
namespace {
// Asks for the twelve months in one execution and hands the open procedure to the callback,
// positioned on the current row. The callback must only read from it; returning from the callback
// skips that month and the walk goes on.
template <typename F>
void corre(bool edoCta, int ejercicio, F &&mes) {
    qv::db::StoredProc &sp = stp->GenCalcISR;
    // The procedure object is shared through stp, so the previous result and parameters are
    // dropped before new ones are set.
    sp.close();
    sp.clearParams();
    sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .setParam(QStringLiteral("pEjercicio"), ejercicio)
        .setParam(QStringLiteral("pMesIni"), 1)
        .setParam(QStringLiteral("pMesFin"), 12)
        .setParam(QStringLiteral("pEsEdoCta"), edoCta);
    sp.execute();
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        // A row flagged seencuentra goes on only if tienedif is set too; a row without seencuentra
        // goes on whatever tienedif says.
        if (sp.field(QStringLiteral("seencuentra")).asBoolean() && !sp.field(QStringLiteral("tienedif")).asBoolean())
            continue;
        mes(sp);
    }
    sp.close();
}
}  // namespace

// Writes a legal person's computed months. Base, tax and amount to pay are taken from the
// procedure; the rows between them are derived here. Months have to arrive in ascending order,
// because row 7 is read from the previous month's column.
void TfrmRepPagoRefISR::CalculaISRMoral(QTableView *grid, bool edoCta) {
    // Computed columns start right after the last saved one, leaving the saved declarations in
    // place.
    int siguiente = DisposicionDe(grid)->ultimaColumnaGuardada + 1;
    corre(edoCta, Ejercicio, [&](qv::db::StoredProc &sp) {
        auto f = [&sp](const char *c) { return sp.field(QString::fromLatin1(c)).asCurrency(); };
        const int mes = sp.field(QStringLiteral("mes")).asInteger();
        const QString tipo = sp.field(QStringLiteral("tipodeclaracion")).asString();
        const int col = ColumnaComputada(grid, siguiente, mes, tipo);
        // Column 0 means there is no place for this month, which is then left out.
        if (!col) return;
        const C p = DelMesAnterior(grid, col, mes, 9);
        const C ing = f("ingfacacum"), coef = f("coefutilidad");
        if (mes == 1)
            PonCelda(grid, col, 7, QStringLiteral("0"));
        else
            Escribe(grid, col, 7, p);
        // The month's own income is the accumulated figure less the previous month's: 250,000 to
        // February with 100,000 to January gives 150,000 here, and row 9 keeps the 250,000.
        Escribe(grid, col, 8, ing - p);
        Escribe(grid, col, 9, ing);
        PonCelda(grid, col, 10, Coeficiente(coef));
        const C utilidad = coef * ing;
        Escribe(grid, col, 11, utilidad);
        for (int r : {12, 13, 15, 16, 17, 20, 27, 28, 29, 41, 42, 43, 44, 45, 46, 47}) PonCelda(grid, col, r, kNA);
        Escribe(grid, col, 14, f("perdidafisejant"));
        // The base, the tax and the amount to pay are the procedure's (a
        // base below zero is none, LISR art. 14 fr. II): the declaration
        // files what the determination computed.
        Escribe(grid, col, 18, f("basegrav"));
        const C causado = f("isrcausado");
        Escribe(grid, col, 19, causado);
        Escribe(grid, col, 21, causado);
        const C pagos = f("pagosprovisrantacum"), retenido = f("retisracum");
        Escribe(grid, col, 22, pagos);
        Escribe(grid, col, 23, retenido);
        // With 15,000 of tax, 9,000 already paid and 1,000 withheld, 5,000 remains, repeated in
        // rows 26, 30, 32 and 38 because the rows in between add nothing in a computed column.
        const C diferencia = noNegativo(causado - pagos - retenido);
        Escribe(grid, col, 26, diferencia, true);
        Escribe(grid, col, 30, diferencia, true);
        Escribe(grid, col, 32, diferencia);
        PonCelda(grid, col, 33, QStringLiteral("0.0000"));
        PonCelda(grid, col, 35, QStringLiteral("0"));
        PonCelda(grid, col, 36, QStringLiteral("0"));
        Escribe(grid, col, 38, diferencia);
        const C subsidio = f("subsidioempleoacum"), ide = f("retideacum");
        Escribe(grid, col, 39, subsidio);
        Escribe(grid, col, 40, ide);
        Escribe(grid, col, 48, subsidio + ide);
        const C aPagar = f("cantidadapagar");
        Escribe(grid, col, 49, aPagar);
        BloqueAnterior(grid, col, mes, tipo, aPagar);
    });
}

// Writes a natural person's computed months. Both income (rows 7 to 9) and deductions (rows 11 to
// 14) are split into earlier months and the month itself, and the tariff bracket is the one the
// procedure returned.
void TfrmRepPagoRefISR::CalculaISRFisica(QTableView *grid, bool edoCta) {
    int siguiente = DisposicionDe(grid)->ultimaColumnaGuardada + 1;
    corre(edoCta, Ejercicio, [&](qv::db::StoredProc &sp) {
        auto f = [&sp](const char *c) { return sp.field(QString::fromLatin1(c)).asCurrency(); };
        const int mes = sp.field(QStringLiteral("mes")).asInteger();
        const QString tipo = sp.field(QStringLiteral("tipodeclaracion")).asString();
        const int col = ColumnaComputada(grid, siguiente, mes, tipo);
        if (!col) return;
        const C p = DelMesAnterior(grid, col, mes, 9), dAnt = DelMesAnterior(grid, col, mes, 14);
        const C ing = f("ingcobacum"), ded = f("totaldeducacum");
        if (mes == 1) {
            PonCelda(grid, col, 7, QStringLiteral("0"));
            PonCelda(grid, col, 11, QStringLiteral("0"));
        } else {
            Escribe(grid, col, 7, p);
            Escribe(grid, col, 11, dAnt);
        }
        Escribe(grid, col, 8, ing - p);
        Escribe(grid, col, 9, ing);
        // The same subtraction as for income: 80,000 of deductions to date with 50,000 to the
        // month before leaves 30,000 for the month.
        Escribe(grid, col, 12, ded - dAnt);
        Escribe(grid, col, 14, ded);
        Escribe(grid, col, 18, f("basegrav"));
        Escribe(grid, col, 19, f("isrcausado"));
        Escribe(grid, col, 20, f("limiteinf"));
        Escribe(grid, col, 21, f("excedente"));
        PonCelda(grid, col, 22, Enteros(f("porcexcedente")) + QStringLiteral("%"));
        Escribe(grid, col, 23, f("impexcedente"));
        Escribe(grid, col, 24, f("cuotafija"));
        const C causado = f("impcausado");
        Escribe(grid, col, 25, causado);
        Escribe(grid, col, 27, causado);
        const C pagos = f("pagosprovisrantacum"), retenido = f("retisr");
        Escribe(grid, col, 28, pagos);
        Escribe(grid, col, 29, retenido);
        // Only payments and withholdings reduce the tax here; the subsidy and ide are listed
        // further down as credits and totalled in row 51.
        const C cargo = noNegativo(causado - pagos - retenido);
        Escribe(grid, col, 34, cargo, true);
        Escribe(grid, col, 36, cargo, true);
        PonCelda(grid, col, 37, QStringLiteral("0"));
        PonCelda(grid, col, 39, QStringLiteral("0"));
        Escribe(grid, col, 41, cargo);
        for (int r = 44; r <= 50; ++r) PonCelda(grid, col, r, kNA);
        const C subsidio = f("subsidioempleoacum"), ide = f("retideacum");
        Escribe(grid, col, 42, subsidio);
        Escribe(grid, col, 43, ide);
        Escribe(grid, col, 51, subsidio + ide);
        // What is left after every credit, never below zero (LISR art. 106):
        // the procedure's, as the determination computed it.
        const C aPagar = f("cantidadapagar");
        Escribe(grid, col, 52, aPagar);
        BloqueAnterior(grid, col, mes, tipo, aPagar);
    });
}

// Reworks an open column from its cells after a change, without running the procedure: the tax
// comes from PorcentajeISR. Most steps are cut to whole amounts through Entero before the next one
// uses them, so the printed rows add up. A column that is not open is left untouched.
void TfrmRepPagoRefISR::RecalculaColumnaMoral(QTableView *grid, int col) {
    if (!ColumnaAbierta(grid, col)) return;
    auto in = [&](int fila) { return Entero(N(grid, col, fila)); };
    auto suma = [&](int desde, int hasta) {
        C s;
        for (int r = desde; r <= hasta; ++r) s += in(r);
        return s;
    };
    const C ingresos = in(7) + in(8);
    Escribe(grid, col, 9, ingresos);
    // Read without Entero, unlike the other inputs: a coefficient of 0.2 taken as a whole number
    // would become 0 and wipe out the profit.
    const C coef = N(grid, col, 10);
    PonCelda(grid, col, 10, Coeficiente(coef));
    // Income of 250,000 at a coefficient of 0.2 gives a profit of 50,000.
    const C utilidad = Entero(ingresos * coef);
    Escribe(grid, col, 11, utilidad);
    // Rows 12 to 17 reduce the profit: 50,000 less 8,000 leaves a base of 42,000, and reductions
    // above the profit leave 0.
    const C base = Entero(noNegativo(utilidad - suma(12, 17)));
    Escribe(grid, col, 18, base, true);
    // At 30 %, a base of 42,000 gives a tax of 12,600.
    const C causado = Entero(base.share(PorcentajeISR, kCien));
    Escribe(grid, col, 19, causado, true);
    const C periodo = Entero(noNegativo(causado - in(20)));
    Escribe(grid, col, 21, periodo, true);
    // Other amounts payable by the taxpayer add to the difference; those in
    // its favour and the credits subtract.
    const C diferencia = Entero(noNegativo(periodo - in(22) - in(23) + in(24) - in(25)));
    Escribe(grid, col, 26, diferencia, true);
    const C cargo = Entero(noNegativo(diferencia - suma(27, 29)));
    Escribe(grid, col, 30, cargo, true);
    Escribe(grid, col, 32, cargo, true);
    const C contribuciones = cargo + in(34) + in(37);
    Escribe(grid, col, 38, contribuciones);
    const C aplicaciones = suma(39, 47);
    Escribe(grid, col, 48, aplicaciones);
    // Credits count only up to the amount owed: 5,200 of contributions against 6,000 of credits
    // gives 0, and the 800 left over is not recorded here.
    const C aPagar = Entero(noNegativo(contribuciones - aplicaciones));
    Escribe(grid, col, 49, aPagar);
    // The layout's net row repeats the amount to pay, so both change together.
    Escribe(grid, col, DisposicionDe(grid)->filaNeto, aPagar);
}

// The natural person's counterpart, with deductions in place of the coefficient and the monthly
// tariff in place of the flat rate. It relies on the Tarifas loaded by Ejecuta.
void TfrmRepPagoRefISR::RecalculaColumnaFisica(QTableView *grid, int col) {
    if (!ColumnaAbierta(grid, col)) return;
    auto in = [&](int fila) { return Entero(N(grid, col, fila)); };
    auto suma = [&](int desde, int hasta) {
        C s;
        for (int r = desde; r <= hasta; ++r) s += in(r);
        return s;
    };
    const C ingresos = in(7) + in(8);
    Escribe(grid, col, 9, ingresos);
    const C deducciones = in(11) + in(12) + in(13);
    Escribe(grid, col, 14, deducciones);
    // Income of 90,000 less 60,000 of deductions and 5,000 in rows 15 to 17 gives a base of
    // 25,000.
    const C base = Entero(noNegativo(ingresos - deducciones - suma(15, 17)));
    Escribe(grid, col, 18, base, true);
    // The bracket by the same tariff search as the procedure: the month's
    // table in force, its highest lower limit not above the base (LISR
    // art. 96: a bracket runs from its lower limit).
    const int mes = func->NumeroMes(Celda(grid, col, FilaMes()));
    // The search compares raw ten-thousandths, so a base of 5,000 is passed as 50,000,000, and the
    // bracket's fields come back in the same unit.
    const qv::taxes::isr::Tramo t = qv::taxes::isr::buscaTarifa(Tarifas, Ejercicio, mes, base.raw());
    const C limite = C::fromRaw(t.limiteInferior), porcentaje = C::fromRaw(t.porcentaje),
            cuota = C::fromRaw(t.cuotaFija);
    // Limit and fixed fee keep two decimals, unlike the whole amounts around them; a zero leaves
    // the cell blank.
    PonCelda(grid, col, 20, limite == C() ? QString() : qv::conMascara(limite, 2));
    const C excedente = noNegativo(base - limite);
    Escribe(grid, col, 21, excedente);
    PonCelda(grid, col, 22, Enteros(porcentaje) + QStringLiteral("%"));
    // Only the part above the lower limit is taxed at the bracket's rate: an excess of 12,000 at
    // 20 % gives 2,400.
    const C impExcedente = Entero(excedente.share(porcentaje, kCien));
    Escribe(grid, col, 23, impExcedente);
    PonCelda(grid, col, 24, cuota == C() ? QString() : qv::conMascara(cuota, 2));
    // The fixed fee keeps its cents in this sum: 2,400 plus 350.75 is 2,750.75, and Entero is
    // applied only once row 26 has been subtracted.
    const C causado = impExcedente + cuota;
    Escribe(grid, col, 25, causado);
    const C periodo = Entero(noNegativo(causado - in(26)));
    Escribe(grid, col, 27, periodo, true);
    // Row 30 adds to what is owed, while rows 28, 29 and 31 subtract from it.
    const C diferencia = Entero(noNegativo(periodo - in(28) - in(29) + in(30) - in(31)));
    Escribe(grid, col, 32, diferencia, true);
    const C cargo = Entero(noNegativo(diferencia - in(33)));
    Escribe(grid, col, 34, cargo, true);
    Escribe(grid, col, 36, cargo);
    // Rows 38 and 40 are added on top of the charge before the credits of rows 42 to 50 are taken
    // off, so those credits can cover them too.
    const C contribuciones = cargo + in(38) + in(40);
    Escribe(grid, col, 41, contribuciones, true);
    const C aplicaciones = suma(42, 50);
    Escribe(grid, col, 51, aplicaciones);
    const C aPagar = Entero(noNegativo(contribuciones - aplicaciones));
    Escribe(grid, col, 52, aPagar);
    Escribe(grid, col, DisposicionDe(grid)->filaNeto, aPagar);
}
