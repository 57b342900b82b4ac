/*
 * Fills the IETU payment format of one year in two grids, one by account statement and one by
 * cheque, with the declarations in columns. Ejecuta reads the rate, refuses a year without IETU
 * and loads both grids. CalculaIETU writes the stored procedure's results after the saved columns,
 * carrying totals over from the previous month, and RecalculaColumna works out an open column
 * again from its own cells. The grid itself is the working store, so both methods depend on the
 * same row numbers and on the order in which cells are written.
 */
#include "taxes/TfrmRepPagoRefIETU.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "database/procedures/Determinaciones.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepPagoRefIETU.h"

#include <QTableView>

TfrmRepPagoRefIETU *frmRepPagoRefIETU = nullptr;

QV_REGISTRA_VENTANA(TfrmRepPagoRefIETU, frmRepPagoRefIETU)

using C = qv::Currency;

namespace {

// Currency's raw value counts ten-thousandths, so this is 100, the divisor that turns
// PorcentajeIETU into a fraction.
const C kCienIETU = C::fromRaw(100 * 10000);
const QString kNoAplicaIETU = QStringLiteral("N A");

// Rows of the IETU format.
namespace fila {
// RecalculaColumna walks from kPrimerCredito to kUltimoCredito as one unbroken run of credits, so
// no other kind of row may be placed between them. Rows 27 to 30, between the difference and the
// charge, have no name and are used by number.
enum : int {
    kIngAnt = 6,
    kIngMes = 7,
    kIngTotal = 8,
    kExentos = 9,
    kDedAnt = 10,
    kDedMes = 11,
    kDedTotal = 12,
    kBase = 13,
    kCausado = 14,
    kPrimerCredito = 15,
    kUltimoCredito = 25,
    kDiferencia = 26,
    kACargo = 31,
    kACargoPago = 44,
    kActualizacion = 46,
    kRecargos = 48,
    kContribuciones = 49,
    kCompensaciones = 50,
    kAplicaciones = 51,
    kAPagar = 52,
    kLineaCaptura = 53,
};
}  // namespace fila
using namespace fila;

}  // namespace

TfrmRepPagoRefIETU::TfrmRepPagoRefIETU(QWidget *parent)
    : MarcoDeterminacion(parent), ui(std::make_unique<Ui::TfrmRepPagoRefIETU>()) {
    ui->setupUi(this);
    P.nomDeclaracionFijo = QStringLiteral("PAGO REFERENCIADO IETU");
    P.textoCalculo = QStringLiteral("Calculando el IETU del ejercicio...");
    P.filasTitulo = 6;
    P.tituloEdoCta = P.tituloCheque = QStringLiteral("PAGOS REFERENCIADOS (IETU)");
    P.tituloEjercicioEdoCta = P.tituloLimpiaEdoCta = QStringLiteral("PAGOS REFERENCIADOS (IETU) POR EDO CTA");
    P.tituloEjercicioCheque = P.tituloLimpiaCheque = QStringLiteral("PAGOS REFERENCIADOS (IETU) POR CH GIRADO");
    P.prefijoEdoCta = P.prefijoCheque = QStringLiteral("PAGOS REF. IETU ");
    P.tituloImpreso = QStringLiteral("PAGOS REFERENCIADOS (IETU) ");
    P.filaImporte = kAPagar;
    P.filaLineaCaptura = kLineaCaptura;
    P.azulSiVacia = true;
    qv::ui::anchoDeImportes(this);
    // Both arguments have the same type, so the compiler would not notice a swap: the
    // account-statement grid goes first, the cheque grid second.
    Conecta(ui->grdIETUEdoCta, ui->grdIETU);
}

// Clears the global pointer only when it refers to this window, so that it neither dangles nor
// loses another instance.
TfrmRepPagoRefIETU::~TfrmRepPagoRefIETU() {
    if (frmRepPagoRefIETU == this) frmRepPagoRefIETU = nullptr;
}

void TfrmRepPagoRefIETU::FormShow() {
    ui->PageControl->setCurrentIndex(0);
    ui->edtEjercicio->setFocus();
}

void TfrmRepPagoRefIETU::LeeEjercicio() {
    const std::optional<qint64> tasa = qv::procedures::tasaIETU(Ejercicio);
    // A missing rate becomes zero, with which RecalculaColumna would work out no tax.
    PorcentajeIETU = C::fromRaw(tasa.value_or(0));
    // A year without IETU keeps no months of another year on the grids: a
    // save after changing the year would file them under this one.
    if (!tasa) btnCancelarClick();
}

void TfrmRepPagoRefIETU::Ejecuta() {
    LeeEjercicio();
    const QString sinIETU = qv::procedures::sinIETU(Ejercicio);
    if (!sinIETU.isEmpty()) {
        qv::ui::message(sinIETU);
        ui->edtEjercicio->setFocus();
        return;
    }
    const QString titulo = QStringLiteral("PAGOS REFERENCIADOS (IETU) EJERCICIO ") + QString::number(Ejercicio);
    PonTitulo(grdCheque, titulo);
    PonTitulo(grdEdoCta, titulo);
    // Both grids are one computation: what the two bases share is read once.
    const qv::procedures::AmbasBases ambas;
    // The object ambas is not mentioned again but has to live until both loads have ended, so it
    // must stay in this scope.
    CargaDeclaraciones(grdCheque, false);
    CargaDeclaraciones(grdEdoCta, true);
}

// January has no earlier month in the year, so its two carried-over rows hold a written 0, as
// CalculaIETU also does for a normal January.
void TfrmRepPagoRefIETU::EneroCargado(QTableView *grid, int col) {
    PonCelda(grid, col, kIngAnt, QStringLiteral("0"));
    PonCelda(grid, col, kDedAnt, QStringLiteral("0"));
}

// Reads a row from the column of the month before mes. The scan does not stop at the first match,
// so the rightmost column wins: for March, with February in columns 2 and 3, the value comes from
// column 3. The result is zero for January, for the first column and when the previous month has
// no column.
C TfrmRepPagoRefIETU::DelMesAnterior(const QTableView *grid, int col, int mes, int fila) const {
    const Disposicion *d = DisposicionDe(grid);
    C v;
    if (col <= 1 || mes <= 1 || !d) return v;
    for (int c = 1; c < d->colReserva; ++c)
        if (func->NumeroMes(Celda(grid, c, FilaMes())) == mes - 1) v = N(grid, c, fila);
    return v;
}

// With conCero, an amount that rounds to zero is written as "0", for example 0.40; otherwise the
// text is whatever Enteros gives.
void TfrmRepPagoRefIETU::Escribe(QTableView *grid, int col, int fila, C v, bool conCero) {
    PonCelda(grid, col, fila, conCero && v.rounded(0) == C() ? QStringLiteral("0") : Enteros(v));
}

void TfrmRepPagoRefIETU::CalculaIETU(QTableView *grid, bool edoCta) {
    int siguiente = DisposicionDe(grid)->ultimaColumnaGuardada + 1;
    qv::db::StoredProc &sp = stp->GenCalcIETU;
    // The procedure object belongs to stp and is reused, so it is closed and its parameters
    // cleared before new ones are set.
    sp.close();
    sp.clearParams();
    sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .setParam(QStringLiteral("pEjercicio"), Ejercicio)
        .setParam(QStringLiteral("pMesIni"), 1)
        .setParam(QStringLiteral("pMesFin"), 12)
        .setParam(QStringLiteral("pEsEdoCta"), edoCta);
    sp.execute();
    // The rows need to come in month order, because DelMesAnterior takes the carried totals from
    // columns already on the grid.
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        // A declaration that was found and shows no difference needs no new column; one that was
        // found but differs goes on.
        if (sp.field(QStringLiteral("seencuentra")).asBoolean() && !sp.field(QStringLiteral("tienedif")).asBoolean())
            continue;
        auto f = [&sp](const char *c) { return sp.field(QString::fromLatin1(c)).asCurrency(); };
        const int mes = sp.field(QStringLiteral("mes")).asInteger();
        const QString tipo = sp.field(QStringLiteral("tipodeclaracion")).asString();
        const int col = ColumnaComputada(grid, siguiente, mes, tipo);
        // Every write below needs a real column, so a zero ends the filling.
        if (!col) break;
        const bool normal = tipo == QLatin1String("Normal");
        const C p = DelMesAnterior(grid, col, mes, kIngTotal), pd = DelMesAnterior(grid, col, mes, kDedTotal);
        // A normal month adds its own amount to the carried total: 1,000 before and 300 now give
        // 1,300. Other types start from the procedure's accumulated figure and get the month by
        // subtraction: 1,500 accumulated less 1,000 before leaves 500.
        if (normal) {
            if (mes == 1)
                PonCelda(grid, col, kIngAnt, QStringLiteral("0"));
            else
                Escribe(grid, col, kIngAnt, p);
            Escribe(grid, col, kIngMes, f("ingcob"));
            Escribe(grid, col, kIngTotal, p + f("ingcob"));
            if (mes == 1)
                PonCelda(grid, col, kDedAnt, QStringLiteral("0"));
            else
                Escribe(grid, col, kDedAnt, pd);
            Escribe(grid, col, kDedMes, f("totaldeducmes"));
            Escribe(grid, col, kDedTotal, pd + f("totaldeducmes"));
        } else {
            Escribe(grid, col, kIngAnt, p, true);
            Escribe(grid, col, kIngMes, f("ingcobacum") - p);
            Escribe(grid, col, kIngTotal, f("ingcobacum"));
            Escribe(grid, col, kDedAnt, pd);
            Escribe(grid, col, kDedMes, f("totaldeducacum") - pd);
            Escribe(grid, col, kDedTotal, f("totaldeducacum"));
        }
        PonCelda(grid, col, kExentos, kNoAplicaIETU);
        Escribe(grid, col, kBase, f("baseietu"));
        Escribe(grid, col, kCausado, f("impuestoietu"));
        // The credit for deductions above income carried from earlier years
        // is one of the credits the first difference already subtracts.
        Escribe(grid, col, 15, f("creditoexceso"));
        Escribe(grid, col, 16, f("credsueldos"));
        Escribe(grid, col, 17, f("credssinfo"));
        // Rows 18 to 24 lie inside the run of credits, so RecalculaColumna still passes through
        // them when the column is worked out again.
        for (int r : {18, 19, 20, 21, 22, 23, 24, 27, 29, 30, 33, 34, 35, 36, 37, 40, 41})
            PonCelda(grid, col, r, kNoAplicaIETU);
        Escribe(grid, col, 25, f("pagosprovisracum"));
        Escribe(grid, col, kDiferencia, f("diferencia"));
        Escribe(grid, col, 28, f("pagosprovietuacum"));
        // One amount feeds the charge, its repetition in the payment section, the contributions
        // and the amount to pay, since no surcharge or compensation is added here. The first two
        // show a written 0 when nothing is due.
        const C aPagar = f("ietupagarmes");
        Escribe(grid, col, kACargo, aPagar, true);
        Escribe(grid, col, 38, f("sueldosacum"));
        Escribe(grid, col, 39, f("ssinfoacum"));
        Escribe(grid, col, kACargoPago, aPagar, true);
        Escribe(grid, col, kContribuciones, aPagar);
        Escribe(grid, col, kAPagar, aPagar);
        BloqueAnterior(grid, col, mes, tipo, aPagar);
    }
    sp.close();
}

// Works from top to bottom, each result feeding the next. A column that is not open is left
// untouched.
void TfrmRepPagoRefIETU::RecalculaColumna(QTableView *grid, int col) {
    if (!ColumnaAbierta(grid, col)) return;
    // Reads the cell at the moment of the call, so a row written earlier in this method returns
    // its new value.
    auto in = [&](int fila) { return Entero(N(grid, col, fila)); };
    const bool normal = Celda(grid, col, FilaTipo()).trimmed().toUpper() == QLatin1String("NORMAL");
    const C ingresos = Entero(in(kIngAnt) + in(kIngMes));
    Escribe(grid, col, kIngTotal, ingresos);
    const C deducciones = Entero(in(kDedAnt) + in(kDedMes));
    Escribe(grid, col, kDedTotal, deducciones);
    // Exempt income and deductions can exceed the income; the base then stops at zero and no
    // negative tax arises.
    const C base = Entero(std::max(C(), ingresos - in(kExentos)-deducciones));
    Escribe(grid, col, kBase, base);
    // Base times rate over 100: a base of 1,000 at a rate of 17.5 gives 175.
    const C causado = Entero(base.share(PorcentajeIETU, kCienIETU));
    Escribe(grid, col, kCausado, causado);
    // The credits in their order, each up to what is left of the tax.
    C resto = causado > C() ? causado : C();
    // With a tax of 100 and credits of 60, 70 and 10, the cells end as 60, 40 and 0 and nothing is
    // left. The capped figure replaces the one in the cell, so the next recalculation starts from
    // it.
    for (int r = kPrimerCredito; r <= kUltimoCredito; ++r) {
        C credito = in(r);
        if (resto <= C()) {
            credito = C();
        } else if (credito >= resto) {
            credito = resto;
            resto = C();
        } else {
            resto = Entero(resto - credito);
        }
        Escribe(grid, col, r, credito);
    }
    Escribe(grid, col, kDiferencia, resto);
    for (int r = 27; r <= 30; ++r) Escribe(grid, col, r, in(r));
    // Only row 29 adds to the charge; rows 27, 28 and 30 reduce it, never below zero. A remainder
    // of 100 with 20, 50, 5 and 0 in rows 27 to 30 gives 35.
    const C cargo = std::max(C(), resto - in(27) - in(28) + in(29) - in(30));
    Escribe(grid, col, kACargo, cargo, true);
    Escribe(grid, col, kACargoPago, cargo, true);
    const C contribuciones = Entero(cargo + in(kActualizacion) + in(kRecargos));
    Escribe(grid, col, kContribuciones, contribuciones);
    const C compensaciones = in(kCompensaciones);
    // Both stay zero when there are no contributions. Against 80 of contributions, compensations
    // of 100 apply 80 and leave nothing to pay, while 30 apply in full and leave 50.
    C aplicadas, aPagar;
    if (contribuciones > C()) {
        if (compensaciones >= contribuciones) {
            aplicadas = contribuciones;
        } else {
            aplicadas = compensaciones;
            aPagar = Entero(contribuciones - compensaciones);
        }
    }
    Escribe(grid, col, kAplicaciones, aplicadas);
    Escribe(grid, col, kAPagar, aPagar);
    // What is left to pay of a complementary month after its earlier payment.
    if (!normal) {
        const Disposicion *d = DisposicionDe(grid);
        // With 500 to pay now and 300 paid before, the net is 200; an earlier payment above the
        // new amount gives zero.
        Escribe(grid, col, d->filaNeto, std::max(C(), Entero(aPagar - in(d->filaMontoAnt))));
    }
}
