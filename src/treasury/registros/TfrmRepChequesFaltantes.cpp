/*
 * Finds the numbers missing from one bank account's cheques, by months or by a range of numbers.
 * btnEjecutarClick empties the grid, resolves the account into Cuenta and hands over to
 * BuscaPorMes or BuscaPorNumero. Both check their inputs, get the cheques sorted by number and
 * without repeats from chequesDelRango, walk the numbers, write a row for a gap and finish in
 * Termina. Cuenta outlives the search: printing and export take their titles from it.
 */
#include "treasury/registros/TfrmRepChequesFaltantes.h"

#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepChequesFaltantes.h"

#include <QTableView>
#include <algorithm>
#include <vector>

TfrmRepChequesFaltantes *frmRepChequesFaltantes = nullptr;

QV_REGISTRA_VENTANA(TfrmRepChequesFaltantes, frmRepChequesFaltantes)

namespace {

using CF = TfrmRepChequesFaltantes;

// Company name, bank account and column headings.
constexpr int FilasFijasFaltantes = 3;

// A cheque as the search needs it; the first one the read gives for a
// number (the oldest) judges it.
struct ChequeNumerado {
    qint64 numero;
    // Both stay 0, with an invalid fecha, when the list is read for the numbers alone.
    int ejercicio, mes;
    QDate fecha;
};

// The account's cheques numbered from `desde` to `hasta`, by number, one
// per number: one read, however long the span.
// `conFecha` false: the numbers alone (the search by number needs no more).
std::vector<ChequeNumerado> chequesDelRango(int idBancoCuenta, qint64 desde, qint64 hasta, bool conFecha) {
    // The order has two duties: ascending numbers are what busca and BuscaPorNumero rely on, and
    // idcheque breaks ties so that the lowest id comes first. BETWEEN takes in both ends.
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT numcheque%1 FROM cheques WHERE idbancocuenta = :c "
                                                     "AND tipocheque = 'Cheque' AND numcheque BETWEEN :d AND :h "
                                                     "ORDER BY numcheque, idcheque")
                                          .arg(conFecha ? QStringLiteral(", ejercicio, mes, fecha") : QString()));
    q.bind(QStringLiteral("c"), idBancoCuenta).bind(QStringLiteral("d"), desde).bind(QStringLiteral("h"), hasta);
    std::vector<ChequeNumerado> l;
    const QString numcheque = QStringLiteral("numcheque");
    for (q.open(); !q.eof(); q.next()) {
        const qint64 n = q.field(numcheque).asInt64();
        // Repeats are adjacent thanks to the ORDER BY: 101, 101, 102 becomes 101, 102, and the
        // second 101 is dropped.
        if (!l.empty() && l.back().numero == n) continue;
        // The short query has no ejercicio, mes or fecha column, so these must not be asked for.
        if (!conFecha) {
            l.push_back({n, 0, 0, QDate()});
            continue;
        }
        l.push_back({n, q.field(QStringLiteral("ejercicio")).asInteger(), q.field(QStringLiteral("mes")).asInteger(),
                     q.field(QStringLiteral("fecha")).asDate()});
    }
    return l;
}

// Binary search, so the list must be in ascending order. The pointer goes into the vector and is
// good only while that is neither changed nor destroyed; null means no such cheque.
const ChequeNumerado *busca(const std::vector<ChequeNumerado> &l, qint64 n) {
    const auto it =
        std::lower_bound(l.begin(), l.end(), n, [](const ChequeNumerado &c, qint64 v) { return c.numero < v; });
    // lower_bound stops at the first number not below n: in 101, 104 a search for 102 lands on
    // 104, which the comparison rejects.
    return it != l.end() && it->numero == n ? &*it : nullptr;
}

}  // namespace

TfrmRepChequesFaltantes::TfrmRepChequesFaltantes(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepChequesFaltantes>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    ModeloRejilla *m = PreparaRejilla(
        u->grdCheques, 3, FilasFijasFaltantes, func->QuitaSufijoSociedad(QString()).toUpper(), QString(),
        {{2, 1, QStringLiteral("CHEQUES FALTANTES")}, {2, 2, QStringLiteral("OBSERVACIONES")}}, {25, 150, 430});
    for (int f = 0; f < FilasFijasFaltantes; ++f) m->ponFondo(f, 0, 2, Amarillo());
    PonBordes(u->grdCheques, [](int, int) { return int(Todos); });
    qv::registros::llenaCuentas(u->cbxNomBanco);

    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        if (u->edtInicial->isVisible() && u->edtInicial->isEnabled())
            u->edtInicial->setFocus();
        else
            u->edtEjercicio->setFocus();
    });
    connect(u->rbtPorMes, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    connect(u->rbtPorNoCH, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    qv::ui::onEnter(u->edtEjercicio, [this, u] { EjercicioValidadoEnter(u->edtEjercicio, u->edtMesIni); });
    qv::ui::onEnter(u->edtMesIni, [u] { u->edtMesFin->setFocus(); });
    qv::ui::onEnter(u->edtMesFin, [u] { u->btnEjecutar->setFocus(); });
    qv::ui::onEnter(u->edtInicial, [u] { u->edtFinal->setFocus(); });
    qv::ui::onEnter(u->edtFinal, [this] { btnEjecutarClick(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &CF::btnEjecutarClick);
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &CF::btnLimpiarClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &CF::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &CF::btnImprimirClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &CF::btnEnviarXLSClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
}

TfrmRepChequesFaltantes::~TfrmRepChequesFaltantes() {
    // The test keeps a window from clearing the pointer of another instance; without the reset it
    // would point at a destroyed window.
    if (frmRepChequesFaltantes == this) frmRepChequesFaltantes = nullptr;
}

void TfrmRepChequesFaltantes::FormShow() {
    ui->rbtPorMes->setChecked(true);
    rgpTipoReporteClick();
    ui->cbxNomBanco->setFocus();
}

bool TfrmRepChequesFaltantes::PorMes() const {
    return ui->rbtPorMes->isChecked();
}

void TfrmRepChequesFaltantes::cbxNomBancoChange() {
    ModeloRejilla *m = Modelo(ui->grdCheques);
    Cuenta = qv::registros::cuentaElegida(ui->cbxNomBanco);
    m->ponCelda(0, 1, Cuenta.idBancoCuenta > 0 ? Cuenta.banco + QStringLiteral(": ") + Cuenta.numero : QString());
    m->avisaFilas(1, 1);
}

void TfrmRepChequesFaltantes::rgpTipoReporteClick() {
    auto *u = ui.get();
    const bool mes = PorMes();
    for (QWidget *w : {static_cast<QWidget *>(u->edtEjercicio), static_cast<QWidget *>(u->lblEjercicio),
                       static_cast<QWidget *>(u->edtMesIni), static_cast<QWidget *>(u->lblMesIni),
                       static_cast<QWidget *>(u->edtMesFin), static_cast<QWidget *>(u->lblMesFin)})
        w->setVisible(mes);
    for (QWidget *w : {static_cast<QWidget *>(u->edtInicial), static_cast<QWidget *>(u->lblInicial),
                       static_cast<QWidget *>(u->edtFinal), static_cast<QWidget *>(u->lblFinal)})
        w->setVisible(!mes);
}

void TfrmRepChequesFaltantes::btnEjecutarClick() {
    // Emptied before the checks, so a rejected search does not leave old results on screen under
    // new inputs.
    QuitaRenglones(ui->grdCheques);
    cbxNomBancoChange();
    if (Cuenta.idBancoCuenta <= 0) {
        qv::ui::message(QStringLiteral("Seleccione la cuenta de banco"));
        ui->cbxNomBanco->setFocus();
        return;
    }
    if (PorMes())
        BuscaPorMes();
    else
        BuscaPorNumero();
}

void TfrmRepChequesFaltantes::BuscaPorMes() {
    auto *u = ui.get();
    if (!LeeEntero(u->edtEjercicio, Ejercicio) || !LeeEntero(u->edtMesIni, MesIni) || !LeeEntero(u->edtMesFin, MesFin))
        return;
    // Returns void, which lets the checks below report and leave in one statement. Focus goes only
    // to a field that can take it.
    const auto falla = [](const char *texto, QWidget *foco) {
        qv::ui::message(QString::fromUtf8(texto));
        if (foco->isVisible() && foco->isEnabled()) foco->setFocus();
    };
    if (Ejercicio <= 1900) return falla("Capture un ejercicio válido", u->edtEjercicio);
    if (MesIni < 1 || MesIni > 12) return falla("Capture un mes inicial válido", u->edtMesIni);
    if (MesFin < 1 || MesFin > 12) return falla("Capture un mes final válido", u->edtMesFin);
    if (MesFin < MesIni) return falla("El mes final debe ser mayor o igual al mes inicial", u->edtMesFin);
    // Each month's span first; then every cheque of all the spans in one read.
    std::vector<std::pair<int, int>> rangos;
    int desde = 0, hasta = 0;
    const QString tipo = QStringLiteral("Cheque");
    for (int mes = MesIni; mes <= MesFin; ++mes) {
        // Passing mes as both ends limits the span to that month; 0 and 0 is taken as a month
        // without cheques.
        const int lo = func->PrimerNumChequePeriodo(tipo, Ejercicio, mes, mes, Cuenta.idBancoCuenta);
        const int hi = func->UltimoNumChequePeriodo(tipo, Ejercicio, mes, mes, Cuenta.idBancoCuenta);
        // Stored for empty months too, so that month mes is found at mes - MesIni: with MesIni =
        // 3, April is entry 1.
        rangos.emplace_back(lo, hi);
        if (lo == 0 && hi == 0) continue;
        // Spans 101-120 and 95-130 with an empty month between them give desde 95 and hasta 130; 0
        // in desde means no span yet.
        desde = desde == 0 ? lo : std::min(desde, lo);
        hasta = std::max(hasta, hi);
    }
    // With no cheque in the chosen months hasta is still 0 and the query is spared.
    const std::vector<ChequeNumerado> cheques =
        hasta > 0 ? chequesDelRango(Cuenta.idBancoCuenta, desde, hasta, true) : std::vector<ChequeNumerado>{};
    ModeloRejilla *m = Modelo(u->grdCheques);
    m->inicia();
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    for (int mes = MesIni; mes <= MesFin; ++mes) {
        const auto [lo, hi] = rangos[size_t(mes - MesIni)];
        const int fm = m->agregaFila();
        m->ponCelda(1, fm, NombreMesMayus(mes));
        m->ponNegrita(fm);
        if (lo == 0 && hi == 0) {
            m->ponCelda(2, fm, QStringLiteral("No hay cheques capturados en este mes"));
            continue;
        }
        for (qint64 n = lo; n <= hi; ++n) {
            // Spans of different months can overlap. If March runs from 101 to 120 and cheque 110
            // is registered in April, March's block lists it as entered in another month, and
            // April's block passes over it. The year is compared first, so a cheque of another
            // year is not reported as merely one of another month.
            const ChequeNumerado *c = busca(cheques, n);
            QString obs;
            if (!c)
                obs = QStringLiteral("No está registrado el cheque");
            else if (c->ejercicio != Ejercicio)
                obs = QStringLiteral("Este cheque está capturado en otro ejercicio. Fecha: ") + c->fecha.toString(fmt);
            else if (c->mes != mes)
                obs = QStringLiteral("Este cheque está capturado en otro mes. Fecha: ") + c->fecha.toString(fmt);
            else
                continue;
            const int f = m->agregaFila();
            m->ponCelda(1, f, QString::number(n));
            m->ponCelda(2, f, obs);
            m->ponNegrita(f);
        }
    }
    Termina();
}

// Lists bare numbers, with no remark: a cheque of the account with that number fills the gap
// whatever its date.
void TfrmRepChequesFaltantes::BuscaPorNumero() {
    auto *u = ui.get();
    if (!LeeEntero(u->edtInicial, Inicial) || !LeeEntero(u->edtFinal, Final)) return;
    if (Final < Inicial) {
        qv::ui::message(QStringLiteral("El número final debe ser mayor o igual al inicial"));
        u->edtFinal->setFocus();
        return;
    }
    const std::vector<ChequeNumerado> cheques = chequesDelRango(Cuenta.idBancoCuenta, Inicial, Final, false);
    ModeloRejilla *m = Modelo(u->grdCheques);
    m->inicia();
    // Walk the numbers and the ordered cheques together.
    auto it = cheques.begin();
    // For 100 to 104 with cheques 101 and 103, the rows are 100, 102 and 104. The iterator never
    // goes back, so one pass is enough.
    for (qint64 n = Inicial; n <= Final; ++n) {
        while (it != cheques.end() && it->numero < n) ++it;
        if (it != cheques.end() && it->numero == n) continue;
        const int f = m->agregaFila();
        m->ponCelda(1, f, QString::number(n));
        m->ponNegrita(f);
    }
    Termina();
}

// Closes the inicia of both searches, so each has to end here once it has begun writing.
void TfrmRepChequesFaltantes::Termina() {
    ModeloRejilla *m = Modelo(ui->grdCheques);
    // Three fixed rows plus one, so a search without gaps still shows an empty row.
    if (m->rowCount() < 4) m->agregaFila();
    for (int f = FilasFijasFaltantes; f < m->rowCount(); ++f) m->ponFondo(f, 0, 0, Amarillo());
    m->termina();
}

void TfrmRepChequesFaltantes::btnLimpiarClick() {
    DejaRenglonVacio(ui->grdCheques);
}

void TfrmRepChequesFaltantes::btnVistaPreviaClick() {
    VistaPrevia(ui->grdCheques, {Cuenta.subtitulo, QStringLiteral(" CHEQUES FALTANTES ")});
}

void TfrmRepChequesFaltantes::btnImprimirClick() {
    Imprime(ui->grdCheques, {Cuenta.subtitulo, QStringLiteral(" CHEQUES FALTANTES ")});
}

void TfrmRepChequesFaltantes::btnEnviarXLSClick() {
    // The empty list names no amount columns: the grid holds cheque numbers and remarks.
    ExportaExcel(ui->grdCheques, QStringLiteral("Rep. CH. Faltantes ") + Cuenta.subtitulo, {});
}
