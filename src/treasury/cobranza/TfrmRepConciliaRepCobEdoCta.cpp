/*
 * Lays side by side, for each month and kind of income, the amounts a stored procedure marks "DEP"
 * and its other amounts, with their difference. The constructor builds the fixed layout once;
 * later only amounts and title rows change. Picking a bank or leaving the year box updates
 * IDBancoCuenta, NomCuentaBanco, Ejercicio and the titles. Ejecutar reads both controls again,
 * checks them and calls LlenaConciliacion, which empties the amounts, runs the procedure and
 * derives differences and totals from the cells. Export, preview and printing take the grid as it
 * stands.
 */
#include "treasury/cobranza/TfrmRepConciliaRepCobEdoCta.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/StoredProc.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/AnchoDeEncabezados.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "treasury/AltaCuentaBanco.h"
#include "ui_TfrmRepConciliaRepCobEdoCta.h"

#include <QApplication>
#include <QPalette>
#include <QTableView>

TfrmRepConciliaRepCobEdoCta *frmRepConciliaRepCobEdoCta = nullptr;

QV_REGISTRA_VENTANA(TfrmRepConciliaRepCobEdoCta, frmRepConciliaRepCobEdoCta)

namespace {

// One month column, five groups of three amounts and the four narrow separators between them make
// 1 + 15 + 4 = 20. Rows run from 0 to 33, so TotalB is the last.
constexpr int ColumnasConcilia = 20;
constexpr int FilasConcilia = 34;
// The first month row and the "TOTAL" row of each block.
constexpr int EneroA = 5, TotalA = 17, EneroB = 21, TotalB = 33;

// tipo has to equal the tipocobranza text the procedure returns, accents included, because
// ColumnaDeTipo compares them exactly; titulo is only the heading shown.
struct TipoConcilia {
    const char *tipo;
    const char *titulo;
};
// Five kinds per block, three columns each from column 1, 5, 9, 13, 17.
const TipoConcilia TiposBloqueA[] = {{"Facturas", "FACTURACIÓN"},
                                     {"Anticipo de clientes", "ANT.DE CLIENTES"},
                                     {"Préstamos bancarios", "PREST.BANCARIOS"},
                                     {"Préstamos externos", "PREST.EXTERNOS"},
                                     {"Traspaso Cta.", "TRASPASOS"}};
// An entry's position in either array fixes its columns, so reordering moves heading and amounts
// together. The loops over k run to a literal 5.
const TipoConcilia TiposBloqueB[] = {{"Aportación de un socio", "APORT.CAPITAL"},
                                     {"Pagos de otros", "PAGOS DE OTROS"},
                                     {"Pagos de trabajadores(infonavit)", "PAGOS TRAB.INF."},
                                     {"Pagos de trabajadores(préstamos)", "PAGOS TRAB.PREST."},
                                     {"Otros ingresos", "OTROS ING. (INTS GAN.,CHDC,DIF.EN COBZA)"}};
const char *const MesesConcilia[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL",   "MAYO", "JUNIO",
                                     "JULIO", "AGOSTO",  "SEPT.", "OCTUBRE", "NOV.", "DIC."};

const QString TituloSupervision = QStringLiteral("SUPERVISIÓN DE LA COBRANZA");
const QString BancoVacio = QStringLiteral("BANCO CTA.");

// k goes from 0 to 4. The column returned takes the "DEP" amount, the next one the other source
// and the third the difference: k = 2 gives 9, 10 and 11.
int primeraColumna(int k) {
    return 1 + 4 * k;
}

}  // namespace

// Searches both blocks in one pass, since entry k of either starts at the same column and only
// filaEnero tells them apart: "Anticipo de clientes" gives column 5 and row 5, "Pagos de otros"
// column 5 and row 21. For an unknown kind filaEnero is left untouched, so test for -1 first.
int TfrmRepConciliaRepCobEdoCta::ColumnaDeTipo(const QString &tipo, int *filaEnero) {
    for (int k = 0; k < 5; ++k) {
        if (tipo == QString::fromUtf8(TiposBloqueA[k].tipo)) {
            if (filaEnero) *filaEnero = EneroA;
            return primeraColumna(k);
        }
        if (tipo == QString::fromUtf8(TiposBloqueB[k].tipo)) {
            if (filaEnero) *filaEnero = EneroB;
            return primeraColumna(k);
        }
    }
    return -1;
}

TfrmRepConciliaRepCobEdoCta::TfrmRepConciliaRepCobEdoCta(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepConciliaRepCobEdoCta>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    empresa_ = func->QuitaSufijoSociedad(QString());
    QList<Encabezado> enc{{2, 0, BancoVacio, 1, ColumnasConcilia}};
    for (int k = 0; k < 5; ++k) {
        enc << Encabezado{3, primeraColumna(k), QString::fromUtf8(TiposBloqueA[k].titulo), 1, 3}
            << Encabezado{19, primeraColumna(k), QString::fromUtf8(TiposBloqueB[k].titulo), 1, 3};
        for (int fila : {4, 20}) {
            enc << Encabezado{fila, primeraColumna(k), QStringLiteral("REP. COBZA")}
                << Encabezado{fila, primeraColumna(k) + 1, QStringLiteral("EDO. CTA")}
                << Encabezado{fila, primeraColumna(k) + 2, QStringLiteral("DIF.")};
        }
    }
    // Widths follow the column order: the months, then two amounts, a difference and a separator
    // per group. That makes 21 entries, and the last separator is dropped to match the 20 columns.
    QList<int> anchos{60};
    for (int k = 0; k < 5; ++k) anchos << (k == 0 ? 79 : 72) << (k == 0 ? 79 : 65) << 46 << 2;
    anchos.removeLast();
    // The layout is fixed: the title rows and the 31 rows below them stay.
    ModeloRejilla *m =
        PreparaRejilla(u->grdConcilia, ColumnasConcilia, 3, empresa_.toUpper(), TituloSupervision, {}, anchos);
    m->inicia();
    while (m->rowCount() < FilasConcilia) m->agregaFila();
    for (const Encabezado &e : enc) m->ponCelda(e.columna, e.fila, e.texto);
    for (int fila : {4, 20}) m->ponCelda(0, fila, QStringLiteral("MES"));
    for (int i = 0; i < 12; ++i) {
        m->ponCelda(0, EneroA + i, QString::fromLatin1(MesesConcilia[i]));
        m->ponCelda(0, EneroB + i, QString::fromLatin1(MesesConcilia[i]));
    }
    m->ponCelda(0, TotalA, QStringLiteral("TOTAL"));
    m->ponCelda(0, TotalB, QStringLiteral("TOTAL"));
    const QColor cara = QApplication::palette().color(QPalette::Button);
    for (int fila = 0; fila < FilasConcilia; ++fila) m->ponNegrita(fila);
    for (int fila : {2, 3, 4, 19, 20}) m->ponFondo(fila, 0, ColumnasConcilia - 1, cara);
    for (int c = 1; c < ColumnasConcilia; ++c) m->alineacion.insert(c, Qt::AlignRight);
    m->termina();
    for (const Encabezado &e : enc)
        if (e.columnas > 1) UneCeldas(u->grdConcilia, e.fila, e.columna, e.columnas);
    PonBordes(u->grdConcilia, [](int, int) { return int(Todos); });
    // The headings and month names written in the sheet's body show whole.
    qv::sheet::anchoDeFilas(u->grdConcilia, 0, FilasConcilia);

    qv::ui::Lista cuentas(u->cbxNomBanco);
    func->LlenaCuentasBancarias(cuentas, true);
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        if (IDBancoCuenta > 0 && u->edtEjercicio->isVisible() && u->edtEjercicio->isEnabled())
            u->edtEjercicio->setFocus();
    });
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, &TfrmRepConciliaRepCobEdoCta::edtEjercicioExit);
    // Enter runs edtEjercicioExit itself so that Ejercicio is current when ValidaEjercicio judges
    // it; the click then passes the same checks as one made with the mouse.
    qv::ui::onEnter(u->edtEjercicio, [this, u] {
        edtEjercicioExit();
        if (func->ValidaEjercicio(Ejercicio))
            u->btnEjecutar->click();
        else
            qv::ui::message(func->MensajeError);
    });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepConciliaRepCobEdoCta::btnEjecutarClick);
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepConciliaRepCobEdoCta::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepConciliaRepCobEdoCta::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepConciliaRepCobEdoCta::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepConciliaRepCobEdoCta::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
}

TfrmRepConciliaRepCobEdoCta::~TfrmRepConciliaRepCobEdoCta() {
    // ui is a member and is destroyed before the QWidget base deletes its child widgets. An
    // editingFinished sent by the dying edit would otherwise run edtEjercicioExit with ui already
    // gone.
    QObject::disconnect(ui->edtEjercicio, nullptr, this, nullptr);
    if (frmRepConciliaRepCobEdoCta == this) frmRepConciliaRepCobEdoCta = nullptr;
}

void TfrmRepConciliaRepCobEdoCta::FormShow() {
    ui->cbxNomBanco->setFocus();
}

void TfrmRepConciliaRepCobEdoCta::cbxNomBancoChange() {
    QComboBox *c = ui->cbxNomBanco;
    // Entry 0 counts as no choice, the same as an empty list.
    if (c->currentIndex() <= 0) {
        IDBancoCuenta = 0;
        NomCuentaBanco.clear();
        return;
    }
    const auto cuenta = qv::treasury::cuentaDeLista(c->currentText(), true);
    IDBancoCuenta = cuenta.idCuentaContable;
    NomCuentaBanco = IDBancoCuenta > 0 ? cuenta.nomCuentaContable : QString();
    ModeloRejilla *m = Modelo(ui->grdConcilia);
    m->ponCelda(0, 2, NomCuentaBanco.trimmed().isEmpty() ? BancoVacio : NomCuentaBanco.toUpper());
    m->avisaFilas(2, 2);
}

void TfrmRepConciliaRepCobEdoCta::edtEjercicioExit() {
    Ejercicio = qv::ui::enteroDe(ui->edtEjercicio);
    PonTitulo(ui->grdConcilia,
              Ejercicio > 1900 ? TituloSupervision + u' ' + QString::number(Ejercicio) : TituloSupervision);
}

void TfrmRepConciliaRepCobEdoCta::btnEjecutarClick() {
    auto *u = ui.get();
    // Read again because QComboBox::activated answers only to the user: when btnCancelarClick
    // moves the list to entry 0, cbxNomBancoChange does not run.
    cbxNomBancoChange();
    if (IDBancoCuenta <= 0) {
        qv::ui::message(QStringLiteral("Seleccione la cuenta de banco"));
        u->cbxNomBanco->setFocus();
        return;
    }
    Ejercicio = qv::ui::enteroDe(u->edtEjercicio);
    if (Ejercicio <= 1900) {
        qv::ui::message(QStringLiteral("Capture correctamente el ejercicio"));
        u->edtEjercicio->setFocus();
        return;
    }
    LlenaConciliacion();
}

// Empties rows 5 to 17 and 21 to 33, totals included. Rows 18 to 20 hold the gap and the second
// block's headings, and column 0 the month names, so both are passed over. Callers wrap it in
// inicia and termina.
void TfrmRepConciliaRepCobEdoCta::limpiaImportes() {
    ModeloRejilla *m = Modelo(ui->grdConcilia);
    for (int fila = EneroA; fila <= TotalB; ++fila) {
        if (fila > TotalA && fila < EneroB) continue;
        for (int c = 1; c < ColumnasConcilia; ++c) m->ponCelda(c, fila, QString());
    }
}

void TfrmRepConciliaRepCobEdoCta::LlenaConciliacion() {
    ModeloRejilla *m = Modelo(ui->grdConcilia);
    m->inicia();
    // The procedure's rows fill only the cells they name, so the amounts of the previous account
    // or year have to go first.
    limpiaImportes();
    qv::db::StoredProc sp(func->Conexion(), QStringLiteral("stpGenerarRepConciliaRepCobEdoCta;1"));
    sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .setParam(QStringLiteral("pIDBancoCuenta"), IDBancoCuenta)
        .setParam(QStringLiteral("pEjercicio"), Ejercicio);
    sp.execute();
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        const int mes = sp.field(QStringLiteral("mes")).asInteger();
        int enero = 0;
        const int col = ColumnaDeTipo(sp.field(QStringLiteral("tipocobranza")).asString(), &enero);
        // A kind or month with no place in the grid is skipped and therefore does not enter the
        // totals either.
        if (col < 0 || mes < 1 || mes > 12) continue;
        const bool deposito = sp.field(QStringLiteral("reporte")).asString() == QLatin1String("DEP");
        // March of "Préstamos bancarios" lands in row 5 + 3 - 1 = 7, in column 9 for "DEP" and 10
        // otherwise. The cell is set, not added to, so the code counts on one row per month, kind
        // and source.
        m->ponCelda(deposito ? col : col + 1, enero + mes - 1,
                    qv::conMascara(sp.field(QStringLiteral("cantidadpagada")).asCurrency(), 2));
    }
    sp.close();
    for (int enero : {EneroA, EneroB}) {
        for (int k = 0; k < 5; ++k) {
            const int col = primeraColumna(k);
            qint64 totalRep = 0, totalEdo = 0;
            // Done after all rows are in, because the two sources of a month arrive in separate
            // rows. Reports of 1,500.00 against a statement of 1,200.00 show 300.00, the reverse a
            // negative amount, and equal months keep the blank left by limpiaImportes. The total
            // row gets no difference.
            for (int fila = enero; fila < enero + 12; ++fila) {
                const qint64 rep = ImporteDeCelda(m->celda(col, fila)), edo = ImporteDeCelda(m->celda(col + 1, fila));
                if (rep != edo) m->ponCelda(col + 2, fila, Importe(rep - edo));
                totalRep += rep;
                totalEdo += edo;
            }
            m->ponCelda(col, enero + 12, Importe(totalRep));
            m->ponCelda(col + 1, enero + 12, Importe(totalEdo));
        }
    }
    m->termina();
}

void TfrmRepConciliaRepCobEdoCta::btnCancelarClick() {
    ui->cbxNomBanco->setCurrentIndex(0);
    ui->edtEjercicio->clear();
    ModeloRejilla *m = Modelo(ui->grdConcilia);
    m->inicia();
    // setCurrentIndex and clear emit neither activated nor editingFinished, so the title and bank
    // rows are put back by hand.
    m->ponCelda(0, 1, TituloSupervision);
    m->ponCelda(0, 2, BancoVacio);
    limpiaImportes();
    m->termina();
}

void TfrmRepConciliaRepCobEdoCta::btnEnviarXLSClick() {
    QSet<int> importes;
    // Column 0 is left out because it holds the month names; the other columns are passed as
    // amounts, separators included.
    for (int c = 1; c < ColumnasConcilia; ++c) importes << c;
    ExportaExcel(ui->grdConcilia,
                 QStringLiteral("CONCILIACION COBRANZA Y EDO CTA ") + ui->edtEjercicio->text().trimmed() + u' ' +
                     empresa_.toUpper(),
                 importes);
}

void TfrmRepConciliaRepCobEdoCta::btnVistaPreviaClick() {
    VistaPrevia(ui->grdConcilia,
                {QStringLiteral("CONCILIACION REP. COBRANZA VS EDO CTA ") + QString::number(Ejercicio)}, true);
}

void TfrmRepConciliaRepCobEdoCta::btnImprimirClick() {
    Imprime(ui->grdConcilia, {QStringLiteral("CONCILIACION REP. COBRANZA VS EDO CTA ") + QString::number(Ejercicio)});
}
