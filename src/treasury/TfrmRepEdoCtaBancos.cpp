/*
 * Shows a bank account statement in a grid and lets the user export, preview or print it. The
 * constructor lays out the grid and wires the controls, and FormShow sets the starting mode and
 * date. btnEjecutarClick reads the criteria into members and, once they pass its checks, calls
 * LlenaEstadoCuenta, which hands them to the stored procedure and rebuilds the grid from the rows
 * it returns. The output buttons work on the grid as it stands, while ArmaTitulo words the export
 * title from the same members and the chosen mode.
 */
#include "treasury/TfrmRepEdoCtaBancos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TstpAgcia.h"
#include "platform/db/StoredProc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "treasury/AltaCuentaBanco.h"
#include "ui_TfrmRepEdoCtaBancos.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QPalette>
#include <QTableView>

TfrmRepEdoCtaBancos *frmRepEdoCtaBancos = nullptr;

QV_REGISTRA_VENTANA(TfrmRepEdoCtaBancos, frmRepEdoCtaBancos)

namespace {

// Grid columns, starting at 1 because column 0 is a narrow blank margin. The last two are hidden
// and carry the account of each row.
enum ColEdoCtaBancos { eFecha = 1, eReferencia, eCliente, eDepositos, ePagos, eSaldo, eIDCuenta, eNomCuenta };

const QStringList TitulosEdoCtaBancos = {QStringLiteral("FECHA"),         QStringLiteral("REF."),
                                         QStringLiteral("CLIENTE"),       QStringLiteral("DEPOSITOS"),
                                         QStringLiteral("PAGOS"),         QStringLiteral("SALDO"),
                                         QStringLiteral("IDBANCOCUENTA"), QStringLiteral("NOMCUENTABANCARIA")};
// Indexed by grid column from 0, so it has one entry more than the titles: 25 is the margin, 90
// the date, and the two zeros belong to the hidden columns.
const QList<int> AnchosEdoCtaBancos = {25, 90, 130, 250, 100, 100, 100, 0, 0};

// Title c goes to column eFecha + c, so the first lands in column 1 and the eighth in column 8.
// The list of titles must therefore keep the order of ColEdoCtaBancos.
void ponTitulosEdoCta(ModeloRejilla *m, int fila) {
    for (int c = 0; c < TitulosEdoCtaBancos.size(); ++c) m->ponCelda(eFecha + c, fila, TitulosEdoCtaBancos[c]);
}

}  // namespace

TfrmRepEdoCtaBancos::TfrmRepEdoCtaBancos(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepEdoCtaBancos>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    Fecha = Hoy();
    QList<Encabezado> encabezados{{0, 0, func->QuitaSufijoSociedad(QString()).toUpper(), 1, 7}};
    for (int c = 0; c < TitulosEdoCtaBancos.size(); ++c)
        encabezados << Encabezado{1, eFecha + c, TitulosEdoCtaBancos[c]};
    ModeloRejilla *m = PreparaRejilla(u->grdEdoCta, 9, 2, func->QuitaSufijoSociedad(QString()).toUpper(), QString(),
                                      encabezados, AnchosEdoCtaBancos);
    for (int c : {eDepositos, ePagos, eSaldo}) m->alineacion.insert(c, Qt::AlignRight);
    // Hidden but still filled: grdEdoCtaSelectCell reads the account name from the clicked row.
    u->grdEdoCta->setColumnHidden(eIDCuenta, true);
    u->grdEdoCta->setColumnHidden(eNomCuenta, true);
    u->grdEdoCta->setRowHeight(0, 28);
    u->grdEdoCta->setRowHeight(1, 28);

    qv::ui::Lista cuentas(u->cbxNomBanco);
    func->LlenaCuentasBancarias(cuentas, true);
    // clicked comes from the user and not from setChecked, which is why FormShow calls
    // rgpTipoPeriodoClick itself.
    connect(u->rbtPorPeriodo, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    connect(u->rbtALaFecha, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    // Enter reads the choice again and stays on the list while no account is chosen. Otherwise it
    // goes to the first field of whichever panel is showing.
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        if (IDCuentaBanco <= 0) return;
        if (u->pnlPeriodo->isVisible())
            u->edtInicial->setFocus();
        else if (u->pnlFecha->isVisible())
            u->edtFecha->setFocus();
    });
    // Enter walks from the initial month to the final month, the year and the run button. A blank
    // field keeps the focus.
    qv::ui::onEnter(u->edtInicial, [u] {
        if (!u->edtInicial->text().trimmed().isEmpty()) u->edtFinal->setFocus();
    });
    qv::ui::onEnter(u->edtFinal, [u] {
        if (!u->edtFinal->text().trimmed().isEmpty()) u->edtEjercicio->setFocus();
    });
    qv::ui::onEnter(u->edtEjercicio, [u] {
        if (!u->edtEjercicio->text().trimmed().isEmpty()) u->btnEjecutar->setFocus();
    });
    connect(u->edtFecha, &QLineEdit::editingFinished, this, [this] { edtFechaExit(); });
    // Moves on only when the text is a date after 01/01/1900, the same floor btnEjecutarClick
    // applies.
    qv::ui::onEnter(u->edtFecha, [this, u] {
        if (edtFechaExit() && Fecha > QDate(1900, 1, 1)) u->btnEjecutar->setFocus();
    });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepEdoCtaBancos::btnEjecutarClick);
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepEdoCtaBancos::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepEdoCtaBancos::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepEdoCtaBancos::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepEdoCtaBancos::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(u->grdEdoCta, &QTableView::clicked, this, [this](const QModelIndex &i) { grdEdoCtaSelectCell(i.row()); });
}

TfrmRepEdoCtaBancos::~TfrmRepEdoCtaBancos() {
    // The child widgets are destroyed by the base class, after ui is gone. A date field losing
    // focus at that point could still emit editingFinished and run edtFechaExit on a destroyed ui,
    // so the link is cut first.
    QObject::disconnect(ui->edtFecha, nullptr, this, nullptr);
    // Cleared only when it points here, so that destroying one window does not drop the pointer to
    // another.
    if (frmRepEdoCtaBancos == this) frmRepEdoCtaBancos = nullptr;
}

void TfrmRepEdoCtaBancos::FormShow() {
    ui->rbtPorPeriodo->setChecked(true);
    rgpTipoPeriodoClick();
    Fecha = Hoy();
    ui->edtFecha->setText(Fecha.toString(QStringLiteral("dd/MM/yyyy")));
    ui->cbxNomBanco->setFocus();
}

// The caption of the chosen button is itself the search type sent to the procedure, so rewording a
// caption in the form changes the parameter. Empty when neither button is checked.
QString TfrmRepEdoCtaBancos::TipoBusqueda() const {
    if (ui->rbtPorPeriodo->isChecked()) return ui->rbtPorPeriodo->text();
    if (ui->rbtALaFecha->isChecked()) return ui->rbtALaFecha->text();
    return {};
}

void TfrmRepEdoCtaBancos::rgpTipoPeriodoClick() {
    const bool porPeriodo = ui->rbtPorPeriodo->isChecked();
    ui->pnlPeriodo->setVisible(porPeriodo);
    // With neither button checked both panels stay hidden.
    ui->pnlFecha->setVisible(!porPeriodo && ui->rbtALaFecha->isChecked());
}

void TfrmRepEdoCtaBancos::cbxNomBancoChange() {
    QComboBox *c = ui->cbxNomBanco;
    // Entry 0 of the list counts as no choice, so the flag is true from entry 1 on.
    const auto cuenta = qv::treasury::cuentaDeLista(c->currentText(), c->currentIndex() > 0);
    IDCuentaBanco = cuenta.idCuentaContable;
    NomCuentaBanco = IDCuentaBanco > 0 ? cuenta.nomCuentaContable : QString();
}

// When the text is no date, Fecha keeps its earlier value.
bool TfrmRepEdoCtaBancos::edtFechaExit() {
    const QDate d = FechaDeCampo(ui->edtFecha);
    if (!d.isValid()) {
        qv::ui::message(QStringLiteral("'%1' no es una fecha válida.").arg(ui->edtFecha->text()));
        return false;
    }
    Fecha = d;
    return true;
}

void TfrmRepEdoCtaBancos::btnEjecutarClick() {
    auto *u = ui.get();
    // Returns void, so "return falla(...)" tells the user, moves the focus and leaves the handler
    // in one statement.
    const auto falla = [](const QString &texto, QWidget *foco) {
        qv::ui::message(texto);
        foco->setFocus();
    };
    if (TipoBusqueda().isEmpty()) return falla(QStringLiteral("Seleccione un tipo de búsqueda"), u->rgpTipoPeriodo);
    if (u->rbtPorPeriodo->isChecked()) {
        // A blank field, or one that is not a whole number, reads as 0.
        const auto lee = [](const QLineEdit *e) { return qv::ui::enteroDe(e); };
        Ejercicio = lee(u->edtEjercicio);
        MesInicial = lee(u->edtInicial);
        MesFinal = lee(u->edtFinal);
        if (Ejercicio <= 1900) return falla(QStringLiteral("Seleccione un ejercicio válido"), u->edtEjercicio);
        if (MesInicial < 1 || MesInicial > 12)
            return falla(QStringLiteral("Seleccione un mes incial válido"), u->edtInicial);
        if (MesFinal < 1 || MesFinal > 12) return falla(QStringLiteral("Seleccione un mes final válido"), u->edtFinal);
        // Equal months are accepted and mean a single month: 3 to 3 runs, 3 to 2 is refused.
        if (MesFinal < MesInicial)
            return falla(QStringLiteral("El mes inicial debe ser menor o igual al mes final, verifique"),
                         u->edtInicial);
    } else {
        // Read again here, so the run uses the text now in the field whether or not it was left
        // before.
        if (!edtFechaExit()) return;
        if (Fecha <= QDate(1900, 1, 1)) return falla(QStringLiteral("Seleccione una fecha válida"), u->edtFecha);
    }
    LlenaEstadoCuenta();
}

// Rebuilds the grid: row 0 stays, and each run of rows with the same account gets a name row, a
// titles row and then its movements.
void TfrmRepEdoCtaBancos::LlenaEstadoCuenta() {
    QTableView *g = ui->grdEdoCta;
    QuitaRenglones(g);
    ModeloRejilla *m = Modelo(g);
    m->inicia();
    // Leaves row 0 alone. The rowCount() == 1 test in the loop depends on this to recognise the
    // first record.
    m->recorta(1);
    // The module's prepared call when it is loaded; one of its own otherwise.
    std::unique_ptr<qv::db::StoredProc> propio;
    qv::db::StoredProc *sp = stpAgcia ? &stpAgcia->RepComprasEdoCta : nullptr;
    if (!sp) {
        propio = std::make_unique<qv::db::StoredProc>(func->Conexion(), QStringLiteral("stpRepComprasEdoCta;1"));
        sp = propio.get();
    }
    // All seven parameters are set in either mode, so a shared call keeps nothing from its
    // previous run. Those of the mode not chosen carry whatever the members last held.
    sp->setParam(QStringLiteral("pTipoBusqueda"), TipoBusqueda())
        .setParam(QStringLiteral("pVarios"), false)
        .setParam(QStringLiteral("pIDBancoCuenta"), qint64(IDCuentaBanco))
        .setParam(QStringLiteral("pEjercicio"), qint64(Ejercicio))
        .setParam(QStringLiteral("pMesInicial"), qint64(MesInicial))
        .setParam(QStringLiteral("pMesFinal"), qint64(MesFinal))
        .setParam(QStringLiteral("pFecha"), Fecha.startOfDay());
    sp->execute();
    qv::db::MemTable &t = sp->rows();
    // Amounts are added as raw integers of Currency, so the balance gathers no rounding error.
    qint64 saldo = 0, anterior = 0;
    const QColor fondoCuenta = QApplication::palette().color(QPalette::Button);
    for (t.first(); !t.eof(); t.next()) {
        const qint64 id = t.field(QStringLiteral("idbancocuenta")).asInt64();
        const QString nombre = t.field(QStringLiteral("nomcuentacontable")).asString();
        // A change of account opens a new block. The row count test opens one for the first record
        // even if its id is 0, which would equal the starting value of anterior. An account whose
        // rows were not adjacent would get a second block.
        if (id != anterior || m->rowCount() == 1) {
            const int c = m->agregaFila(), h = m->agregaFila();
            m->ponCelda(eFecha, c, nombre);
            // Six columns, from eFecha to eSaldo.
            UneCeldas(g, c, eFecha, 6);
            m->ponFondo(c, eFecha, eSaldo, fondoCuenta);
            ponTitulosEdoCta(m, h);
            // The name and titles rows also carry the hidden account, so a click on them shows it
            // as a click on a movement does.
            for (int f : {c, h}) {
                m->ponNegrita(f);
                m->ponCelda(eIDCuenta, f, QString::number(id));
                m->ponCelda(eNomCuenta, f, nombre);
            }
            // The last two widths are left out: 9 - 2 covers columns 0 to 6, the visible ones.
            for (int k = 0; k < AnchosEdoCtaBancos.size() - 2; ++k) g->setColumnWidth(k, AnchosEdoCtaBancos[k]);
            anterior = id;
        }
        const qint64 depositos = t.field(QStringLiteral("depositos")).asCurrency().raw();
        const qint64 pagos = t.field(QStringLiteral("pagos")).asCurrency().raw();
        // From a balance of 0, a deposit of 500.00 gives 500.00, and a payment of 120.00 on the
        // next row leaves 380.00.
        saldo += depositos - pagos;
        const int f = m->agregaFila();
        m->ponCelda(eFecha, f, t.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        m->ponCelda(eReferencia, f, t.field(QStringLiteral("referencia")).asString());
        m->ponCelda(eCliente, f, t.field(QStringLiteral("nomcliente")).asString());
        m->ponCelda(eDepositos, f, Importe(depositos));
        m->ponCelda(ePagos, f, Importe(pagos));
        m->ponCelda(eSaldo, f, Importe(saldo));
        m->ponCelda(eIDCuenta, f, QString::number(id));
        m->ponCelda(eNomCuenta, f, nombre);
    }
    // Reached only without records, since one record already makes four rows. The grid is padded
    // to row 0, the titles and one blank row.
    if (m->rowCount() < 3) {
        while (m->rowCount() < 3) m->agregaFila();
        ponTitulosEdoCta(m, 1);
    }
    m->filasFijas = std::min(m->filasFijas, 2);
    m->termina();
}

// For an account named "Cuenta 1": "EDO CTA CUENTA 1 AL 05-03-2024" up to a date. For a period it
// ends in the month names joined by a hyphen and the year, with the name given once when both
// months are equal.
QString TfrmRepEdoCtaBancos::ArmaTitulo() const {
    const QString base = QStringLiteral("EDO CTA ") + NomCuentaBanco.toUpper();
    if (ui->rbtALaFecha->isChecked())
        return base + QStringLiteral(" AL ") + Fecha.toString(QStringLiteral("dd-MM-yyyy"));
    const QString periodo = MesInicial == MesFinal ? func->NombreMes(MesInicial)
                                                   : func->NombreMes(MesInicial) + u'-' + func->NombreMes(MesFinal);
    return base + u' ' + periodo + u' ' + QString::number(Ejercicio);
}

// Resets the typed criteria; the chosen account, the mode and the rows already in the grid stay.
void TfrmRepEdoCtaBancos::btnCancelarClick() {
    for (QLineEdit *e : {ui->edtInicial, ui->edtFinal, ui->edtEjercicio}) e->clear();
    Fecha = Hoy();
    ui->edtFecha->setText(Fecha.toString(QStringLiteral("dd/MM/yyyy")));
    ui->cbxNomBanco->setFocus();
}

void TfrmRepEdoCtaBancos::btnEnviarXLSClick() {
    ExportaExcel(ui->grdEdoCta, ArmaTitulo(), {eDepositos, ePagos, eSaldo});
}

void TfrmRepEdoCtaBancos::btnVistaPreviaClick() {
    VistaPrevia(ui->grdEdoCta, {QStringLiteral("ESTADOS DE CUENTA BANCOS")}, true);
}

void TfrmRepEdoCtaBancos::btnImprimirClick() {
    Imprime(ui->grdEdoCta, {QStringLiteral("ESTADOS DE CUENTA BANCOS")}, true);
}

void TfrmRepEdoCtaBancos::grdEdoCtaSelectCell(int fila) {
    QPalette p = ui->lblBanco->palette();
    p.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));
    ui->lblBanco->setPalette(p);
    // The name comes from the hidden column of the clicked row, not from the drop-down, which may
    // have changed since the run.
    ui->lblBanco->setText(Modelo(ui->grdEdoCta)->celda(eNomCuenta, fila));
}
