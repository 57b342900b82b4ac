/*
 * Lists one account's post-dated cheques for a span of months within one year, then works out the
 * bank balance once the released ones are taken off. The bank list and the three text boxes feed
 * members, which btnEjecutarClick checks, binds to the query and turns into grid rows followed by
 * two footer rows. CalcularSaldos then reads those rows back from the grid, so it has to run after
 * they are complete. Export, preview and print work on the grid as it stands and query nothing.
 */
#include "treasury/TfrmChequesPosfechados.h"

#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "treasury/AltaCuentaBanco.h"
#include "ui_TfrmChequesPosfechados.h"

#include <QTableView>

TfrmChequesPosfechados *frmChequesPosfechados = nullptr;

QV_REGISTRA_VENTANA(TfrmChequesPosfechados, frmChequesPosfechados)

namespace {

// Column positions in the grid. The order has to match the headings and widths passed to
// PreparaRejilla, nine of each counting from cFecha at 0 to cID at 8.
enum ColPos { cFecha = 0, cNumero, cBeneficiario, cConcepto, cImporte, cCobro, cCambio, cLiberar, cID };

// Footer labels. The second one is also a marker: CalcularSaldos compares the last row's text with
// it before writing the closing balance there.
const QString TotalPosfechados = QStringLiteral("TOTAL CHEQUES POSFECHADOS");
const QString SaldoBancarioActual = QStringLiteral("SALDO BANCARIO ACTUAL");

}  // namespace

TfrmChequesPosfechados::TfrmChequesPosfechados(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmChequesPosfechados>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    const QDate hoy = Hoy();
    Ejercicio = hoy.year();
    MesInicial = MesFinal = hoy.month();
    u->edtEjercicio->setText(QString::number(Ejercicio));
    u->edtInicial->setText(QString::number(MesInicial));
    u->edtFinal->setText(QString::number(MesFinal));
    // Nine columns under four fixed rows, so cheques start at row 4. Heading entries give the row
    // first and then the column, the reverse of ponCelda. Row 2 carries the label of the opening
    // balance, whose amount goes beside it in cImporte.
    ModeloRejilla *m =
        PreparaRejilla(u->grdCheques, 9, 4, func->QuitaSufijoSociedad(dbmAdministrativo->RazonSocial).toUpper(),
                       QStringLiteral("CHEQUES POSFECHADOS"),
                       {{2, 3, QStringLiteral("SALDO BANCARIO ANTERIOR")},
                        {3, 0, QStringLiteral("FECHA")},
                        {3, 1, QStringLiteral("CH No.")},
                        {3, 2, QStringLiteral("BENEFICIARIO")},
                        {3, 3, QStringLiteral("CONCEPTO")},
                        {3, 4, QStringLiteral("IMPORTE")},
                        {3, 5, QStringLiteral("FECHA COBRO")},
                        {3, 6, QStringLiteral("CAMBIO FECHA")},
                        {3, 7, QStringLiteral("LIBERAR")},
                        {3, 8, QStringLiteral("IDCHEQUE")}},
                       {80, 80, 200, 200, 90, 80, 80, 80, 0});
    m->alineacion.insert(cImporte, Qt::AlignRight);
    m->alineacion.insert(cLiberar, Qt::AlignCenter);
    // The cheque id stays in the model but out of sight.
    u->grdCheques->setColumnHidden(cID, true);
    // The last row gets its border only from column 3 on and only when it lies below the fixed
    // rows, so a grid with headings alone draws no footer line.
    PonBordes(u->grdCheques, [this](int col, int fila) {
        const ModeloRejilla *r = Modelo(ui->grdCheques);
        if (fila == 0)
            return col == 0 ? Izquierda | Arriba | Abajo : col == 8 ? Izquierda | Derecha | Abajo : Izquierda | Abajo;
        if (fila == 1) return int(Izquierda);
        return fila == r->rowCount() - 1 && fila >= 4 && col >= 3 ? Izquierda | Abajo : 0;
    });
    qv::ui::Lista cuentas(u->cbxNomBanco);
    func->LlenaCuentasBancarias(cuentas, true);
    // Qt emits activated only for a choice made by the user; a selection changed from code has to
    // call cbxNomBancoChange itself.
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        u->edtEjercicio->setFocus();
    });
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { LeeEntero(ui->edtEjercicio, Ejercicio); });
    qv::ui::onEnter(u->edtEjercicio, [this, u] { EjercicioValidadoEnter(u->edtEjercicio, u->edtInicial); });
    connect(u->edtInicial, &QLineEdit::editingFinished, this, [this] { LeeEntero(ui->edtInicial, MesInicial); });
    qv::ui::onEnter(u->edtInicial, [this, u] {
        if (LeeEntero(u->edtInicial, MesInicial)) u->edtFinal->setFocus();
    });
    connect(u->edtFinal, &QLineEdit::editingFinished, this, [this] { LeeEntero(ui->edtFinal, MesFinal); });
    qv::ui::onEnter(u->edtFinal, [this, u] {
        if (LeeEntero(u->edtFinal, MesFinal)) btnEjecutarClick();
    });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmChequesPosfechados::btnEjecutarClick);
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmChequesPosfechados::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmChequesPosfechados::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmChequesPosfechados::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmChequesPosfechados::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
}

// The line edits are children that outlive ui, which is released before the base class deletes
// them. One that loses focus while being destroyed can still emit editingFinished, and its lambda
// would then go through a ui that is gone, so the connections are cut first.
TfrmChequesPosfechados::~TfrmChequesPosfechados() {
    QObject::disconnect(ui->edtEjercicio, nullptr, this, nullptr);
    QObject::disconnect(ui->edtInicial, nullptr, this, nullptr);
    QObject::disconnect(ui->edtFinal, nullptr, this, nullptr);
    // Cleared only when it still points here, so closing an older window does not drop the pointer
    // to a newer one.
    if (frmChequesPosfechados == this) frmChequesPosfechados = nullptr;
}

void TfrmChequesPosfechados::FormShow() {
    ui->cbxNomBanco->setFocus();
}

// Takes the account id and title from the text of the chosen item. The title stays empty when no
// id results and the selection is the first item or none.
void TfrmChequesPosfechados::cbxNomBancoChange() {
    QComboBox *c = ui->cbxNomBanco;
    const auto cuenta = qv::treasury::cuentaDeLista(c->currentText(), c->currentIndex() > 0);
    IDCuentaBanco = cuenta.idCuentaContable;
    TituloCuenta = IDCuentaBanco > 0 || c->currentIndex() > 0 ? cuenta.banco + u' ' + cuenta.numero : QString();
}

// Rows are removed before anything is checked, so a refused request leaves no cheques from an
// earlier one on display.
void TfrmChequesPosfechados::btnEjecutarClick() {
    auto *u = ui.get();
    QTableView *g = u->grdCheques;
    QuitaRenglones(g);
    if (!LeeEntero(u->edtEjercicio, Ejercicio) || !LeeEntero(u->edtInicial, MesInicial) ||
        !LeeEntero(u->edtFinal, MesFinal))
        return;
    const auto falla = [](const QString &texto, QWidget *foco) {
        qv::ui::message(texto);
        foco->setFocus();
    };
    // Each refusal shows its message, puts the focus on the field to correct and leaves before the
    // query is touched.
    if (IDCuentaBanco <= 0) return falla(QStringLiteral("Seleccione una cuenta de banco"), u->cbxNomBanco);
    if (MesInicial < 1 || MesInicial > 12)
        return falla(QStringLiteral("Seleccione correctamente el mes inicial"), u->edtInicial);
    if (MesFinal < 1 || MesFinal > 12)
        return falla(QStringLiteral("Seleccione correctamente el mes final"), u->edtFinal);
    // Both months belong to the same year, so a span from November to February is refused here and
    // needs two runs.
    if (MesFinal < MesInicial)
        return falla(QStringLiteral("El mes final debe ser mayor o igual al inicial"), u->edtFinal);
    // One month gives its name alone; months 3 to 5 give the two names joined by a dash.
    Periodo = MesInicial == MesFinal ? NombreMesMayus(MesInicial)
                                     : NombreMesMayus(MesInicial) + QStringLiteral(" - ") + NombreMesMayus(MesFinal);
    // Declared ahead of c and q because q refers to a member of the Tconta in use; if that object
    // is held by propio, it must live until the function ends.
    std::unique_ptr<Tconta> propio;
    Tconta *c = &contaOPropia(propio);
    qv::db::Query &q = c->ChequesPos;
    q.close();
    q.bind(QStringLiteral("pIDBancoCuenta"), IDCuentaBanco)
        .bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("pEjercicioIni"), Ejercicio)
        .bind(QStringLiteral("pEjercicioFin"), Ejercicio)
        .bind(QStringLiteral("pMesIni"), MesInicial)
        .bind(QStringLiteral("pMesFin"), MesFinal);
    ModeloRejilla *m = Modelo(g);
    m->inicia();
    TotalCheques = 0;
    // Row 2 is a fixed row, so the previous opening balance is blanked by hand until
    // CalcularSaldos writes the new one.
    m->ponCelda(cImporte, 2, QString());
    for (q.open(); !q.eof(); q.next()) {
        const int f = m->agregaFila();
        const QString fecha = q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        const qint64 total = q.field(QStringLiteral("totalcheque")).asCurrency().raw();
        // A cheque without a changed date yields an invalid QDate, shown as a blank cell.
        const QDate pos = q.field(QStringLiteral("fechapos")).asDate();
        m->ponCelda(cFecha, f, fecha);
        m->ponCelda(cNumero, f, q.field(QStringLiteral("numcheque")).asString());
        m->ponCelda(cBeneficiario, f, q.field(QStringLiteral("beneficiario")).asString());
        // Nothing else describes the cheque here: its date, as it was always shown.
        m->ponCelda(cConcepto, f, fecha);
        m->ponCelda(cImporte, f, Importe(total));
        m->ponCelda(cCobro, f, fecha);
        m->ponCelda(cCambio, f, pos.isValid() ? pos.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        // A non-zero flag becomes text and zero becomes a blank. CalcularSaldos relies on exactly
        // this: a filled cell means released.
        m->ponCelda(cLiberar, f, q.field(QStringLiteral("liberado")).asInteger() ? QStringLiteral("Sí") : QString());
        m->ponCelda(cID, f, q.field(QStringLiteral("idcheque")).asString());
        TotalCheques += total;
    }
    q.close();
    // The balance row must be added last, since CalcularSaldos looks for it at the end. Its zero
    // is a placeholder.
    const int t = m->agregaFila(), s = m->agregaFila();
    m->ponCelda(cConcepto, t, TotalPosfechados);
    m->ponCelda(cImporte, t, Importe(TotalCheques));
    m->ponCelda(cConcepto, s, SaldoBancarioActual);
    m->ponCelda(cImporte, s, Importe(0));
    for (int f = 0; f < m->rowCount(); ++f) m->ponNegrita(f);
    m->termina();
    PonTitulo(g, QStringLiteral("CHEQUES POSFECHADOS ") + Periodo + u' ' + QString::number(Ejercicio));
    CalcularSaldos();
}

// Adds up the released cheques from the grid and subtracts them from the opening balance. With
// 10,000 before the period, a released cheque of 1,500 and an unreleased one of 700, the current
// balance is 8,500. The footer rows have a blank cLiberar and so do not count.
void TfrmChequesPosfechados::CalcularSaldos() {
    ModeloRejilla *m = Modelo(ui->grdCheques);
    // The opening balance is taken at the start of the first day of the initial month. A year that
    // makes no valid date, such as 0, gives a balance of zero.
    const QDate inicio(Ejercicio, std::clamp(MesInicial, 1, 12), 1);
    SaldoAnterior = inicio.isValid() ? func->SaldoBancoCHPos(inicio.startOfDay()).raw() : 0;
    TotalLiberados = 0;
    for (int f = m->filasFijas; f < m->rowCount(); ++f)
        if (!m->celda(cLiberar, f).isEmpty()) TotalLiberados += ImporteDeCelda(m->celda(cImporte, f));
    SaldoActual = SaldoAnterior - TotalLiberados;
    m->inicia();
    m->ponCelda(cImporte, 2, Importe(SaldoAnterior));
    const int ultima = m->rowCount() - 1;
    // The label check keeps the balance from overwriting another row when the footer is absent.
    if (m->celda(cConcepto, ultima) == SaldoBancarioActual) m->ponCelda(cImporte, ultima, Importe(SaldoActual));
    m->termina();
}

// Resets the period only; the account and the rows on display stay. With the months at zero, a new
// period has to be typed before another run.
void TfrmChequesPosfechados::btnCancelarClick() {
    Ejercicio = MesInicial = MesFinal = 0;
    for (QLineEdit *e : {ui->edtEjercicio, ui->edtInicial, ui->edtFinal}) e->clear();
}

// Title lines shared by preview and print. Periodo holds the month names set by the last accepted
// run.
QStringList TfrmChequesPosfechados::titulos() const {
    return {TituloCuenta, QStringLiteral(" CHEQUES POSFECHADOS "), Periodo + u' ' + QString::number(Ejercicio)};
}

void TfrmChequesPosfechados::btnEnviarXLSClick() {
    ExportaExcel(ui->grdCheques, QStringLiteral("CHEQUES POSFECHADOS ") + Periodo + u' ' + QString::number(Ejercicio),
                 {cImporte});
}

void TfrmChequesPosfechados::btnVistaPreviaClick() {
    VistaPrevia(ui->grdCheques, titulos(), true);
}

void TfrmChequesPosfechados::btnImprimirClick() {
    Imprime(ui->grdCheques, titulos(), true);
}
