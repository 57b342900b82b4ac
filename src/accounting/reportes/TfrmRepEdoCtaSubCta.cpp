/*
 * Lists ledger movements by subaccount, with running balances, in a grid that can be exported,
 * previewed or printed. The constructor wires the controls and prepares both grids, and showing
 * the window sets today's date and month in the period fields. A run first settles FechaCorte,
 * FechaSaldoInicial and TextoFecha from the chosen kind of period, then LlenaEstadoCuenta joins
 * the accounts of saldos::lee with the movements of one query and writes the rows. Export, preview
 * and print take the finished grid and the TextoFecha of the last run, so they depend on a run
 * having gone before.
 */
#include "accounting/reportes/TfrmRepEdoCtaSubCta.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "database/procedures/SaldosCuentas.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepEdoCtaSubCta.h"

#include <QHash>
#include <QSet>
#include <QTableView>
#include <vector>

TfrmRepEdoCtaSubCta *frmRepEdoCtaSubCta = nullptr;

QV_REGISTRA_VENTANA(TfrmRepEdoCtaSubCta, frmRepEdoCtaSubCta)

namespace {
// Rows 0 to 2 hold the titles and the column headings, so the first row of data is row 3.
constexpr int kFijasEdoCta = 3;
constexpr int kColumnasEdoCta = 6;
const QString kTituloEdoCta = QStringLiteral("ESTADO DE CUENTA POR SUBCUENTA");
// One width per column in grid order; btnEnviarXLSClick also uses the list to put the widths back
// after an export.
const QList<int> kAnchosEdoCta{80, 160, 90, 95, 95, 95};
// The background of the account heading rows.
const QColor kAzulCielo(0xA6, 0xCA, 0xF0);
}  // namespace

// One ledger row already reduced to what the grid shows. The account is not stored here, because
// the movements are kept in one vector per account.
struct TfrmRepEdoCtaSubCta::Movimiento {
    // The day as the grid shows it, "dd/MM/yyyy".
    QString fecha;
    QString descripcion, referencia;
    // Ten-thousandths, so 12.50 is held as 125000. At most one of the two is filled; a movement of
    // an unknown kind leaves both at zero.
    qint64 cargo = 0, abono = 0;
};

TfrmRepEdoCtaSubCta::TfrmRepEdoCtaSubCta(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepEdoCtaSubCta>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    connect(u->rbtALaFecha, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    connect(u->rbtPorPeriodo, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    connect(u->edtFecha, &QLineEdit::editingFinished, this, [this] { edtFechaExit(); });
    // Enter walks the period fields; in the date and year fields it does nothing.
    qv::ui::onEnter(u->edtFecha, [] {});
    qv::ui::onEnter(u->edtMesIni, [u] { u->edtMesFin->setFocus(); });
    qv::ui::onEnter(u->edtMesFin, [u] { u->edtEjercicio->setFocus(); });
    qv::ui::onEnter(u->edtEjercicio, [] {});
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepEdoCtaSubCta::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepEdoCtaSubCta::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepEdoCtaSubCta::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepEdoCtaSubCta::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepEdoCtaSubCta::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TfrmRepEdoCtaSubCta::btnSalirClick);
    // Runs last, because it fills and formats widgets that setupUi has to create first.
    FormCreate();
}

// Defined here and not in the header, where the Ui class is only declared: unique_ptr needs the
// complete type to delete it.
TfrmRepEdoCtaSubCta::~TfrmRepEdoCtaSubCta() = default;

// One-time preparation of the two grids. The figures themselves wait for btnEjecutarClick; only
// the list of major accounts is read here.
void TfrmRepEdoCtaSubCta::FormCreate() {
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    const QList<Encabezado> encabezados{{2, 0, QStringLiteral("Fecha")},      {2, 1, QStringLiteral("Descripción")},
                                        {2, 2, QStringLiteral("Póliza No.")}, {2, 3, QStringLiteral("Cargo")},
                                        {2, 4, QStringLiteral("Abono")},      {2, 5, QStringLiteral("Saldo")}};
    ModeloRejilla *m = PreparaRejilla(ui->grdEdoCtaSub, kColumnasEdoCta, kFijasEdoCta, NombreEmpresa.toUpper(),
                                      QStringLiteral("AUXILIAR DE CUENTAS "), encabezados, kAnchosEdoCta);
    for (int c = 3; c <= 5; ++c) m->alineacion.insert(c, Qt::AlignRight);
    // The rule looks up RenglonesTotales and the row count each time it is called, so it follows
    // the rows of the latest run without being set again. Below the headings, row 3 gets a line on
    // top, and so do the amount columns of the totals rows and of the last row.
    PonBordes(ui->grdEdoCtaSub, [this](int columna, int fila) {
        if (fila < kFijasEdoCta) return int(Todos);
        if (fila == kFijasEdoCta) return int(Arriba);
        const ModeloRejilla *mr = Modelo(ui->grdEdoCtaSub);
        if (columna >= 3 && (RenglonesTotales.contains(fila) || fila == mr->rowCount() - 1)) return int(Arriba);
        return 0;
    });

    qv::ui::Grid *g = ui->grdSubcuentas;
    g->setColCount(4);
    g->setRowCount(2);
    g->setRow(0, {QString(), QStringLiteral("No."), QStringLiteral("Nombre"), QStringLiteral("IDSubcuenta")});
    g->setFixedRows(1);
    g->setColWidth(colMarca, 24);
    g->setColWidth(colPosicion, 40);
    g->setColWidth(colNombre, 320);
    // The hidden column carries the account id that LlenaEstadoCuenta reads for each ticked row.
    g->setColHidden(colIDSubcuenta, true);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QLineEdit *e : {ui->edtTotCargosMay, ui->edtTotAbonosMay, ui->edtTotSaldosMay}) e->clear();
    LlenaGridMayores();
}

// Copies the major accounts of the current company and branch into the tick grid, all unticked.
// The rows are gathered first, because the grid's row count has to be set before they are written.
void TfrmRepEdoCtaSubCta::LlenaGridMayores() {
    qv::ui::Grid *g = ui->grdSubcuentas;
    QList<QStringList> mayores;
    if (qry && dbmAdministrativo) {
        qv::db::Query &q = qry->CtasMayorList;
        // The query object belongs to qry and is used again, so it is closed before the new values
        // are bound and once more after its rows are copied.
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        for (q.open(); !q.eof(); q.next())
            mayores.append({QString(), q[QStringLiteral("posicion")].asString(),
                            q[QStringLiteral("nomcuentacontable")].asString(),
                            q[QStringLiteral("idcuentacontable")].asString()});
        q.close();
    }
    // One row is kept below the heading even with no accounts. That blank row may be ticked
    // without effect: its id cell reads as 0 and the run ignores it.
    g->setRowCount(1 + std::max<int>(1, int(mayores.size())));
    for (int i = 0; i < mayores.size(); ++i) g->setRow(i + 1, mayores[i]);
    for (int r = 1; r < g->rowCount(); ++r) g->addCheckBox(colMarca, r, false);
    g->setFixedRows(1);
}

void TfrmRepEdoCtaSubCta::FormShow() {
    const QDate hoy = Hoy();
    ui->edtFecha->setText(hoy.toString(QStringLiteral("dd/MM/yyyy")));
    ui->edtEjercicio->setText(QString::number(hoy.year()));
    ui->edtMesIni->setText(QString::number(hoy.month()));
    ui->edtMesFin->setText(QString::number(hoy.month()));
    ui->rbtALaFecha->setChecked(true);
    // Called by hand because setChecked does not emit clicked, the signal the radio buttons are
    // connected to. Without it the panels could stay on the previous choice.
    rgpTipoPeriodoClick();
    ui->edtFecha->setFocus();
}

// Shows the panel of the chosen period and moves the focus to its first field. Both panels are set
// on each call, so exactly one is left enabled for showing.
void TfrmRepEdoCtaSubCta::rgpTipoPeriodoClick() {
    const bool porPeriodo = ui->rbtPorPeriodo->isChecked();
    ui->pnlFecha->setVisible(!porPeriodo);
    ui->pnlPeriodo->setVisible(porPeriodo);
    QLineEdit *e = porPeriodo ? ui->edtMesIni : ui->edtFecha;
    // A field inside a window or panel not yet on screen reports itself as not visible, and then
    // the focus stays where it is.
    if (e->isVisible() && e->isEnabled()) e->setFocus();
}

// Turns the typed text into FechaCorte. btnEjecutarClick calls it as well, so a run uses the text
// in the field at that moment.
void TfrmRepEdoCtaSubCta::edtFechaExit() {
    FechaCorte = FechaDeCampo(ui->edtFecha);
}

// The period of "Por Periodo": the checks in the order the user fills the
// fields; false after the message.  A month outside 1-12 never makes a date.
bool TfrmRepEdoCtaSubCta::LeePeriodo() {
    // The table keeps field and message together; its order decides which empty field is reported
    // first.
    const struct {
        QLineEdit *campo;
        const char *mensaje;
    } vacios[] = {{ui->edtMesIni, "Capture el mes inicial"},
                  {ui->edtMesFin, "Capture el mes final"},
                  {ui->edtEjercicio, "Capture el ejercicio"}};
    for (const auto &v : vacios)
        if (v.campo->text().trimmed().isEmpty()) {
            qv::ui::message(QString::fromUtf8(v.mensaje));
            v.campo->setFocus();
            return false;
        }
    // The short circuit stops at the first field that cannot be read, so the later members are not
    // touched in that case.
    if (!LeeEntero(ui->edtMesIni, MesInicial) || !LeeEntero(ui->edtMesFin, MesFinal) ||
        !LeeEntero(ui->edtEjercicio, Ejercicio))
        return false;
    // Both months are checked before they are compared or used in a QDate, and the focus goes to
    // the one that is out of range.
    for (QLineEdit *campo : {ui->edtMesIni, ui->edtMesFin}) {
        const int mes = campo == ui->edtMesIni ? MesInicial : MesFinal;
        if (mes < 1 || mes > 12) {
            qv::ui::message(QStringLiteral("Capture un mes válido"));
            campo->setFocus();
            return false;
        }
    }
    if (MesFinal < MesInicial) {
        qv::ui::message(QStringLiteral("El mes final debe ser mayor o igual al mes inicial"));
        ui->edtMesFin->setFocus();
        return false;
    }
    if (!PeriodoValido(false)) {
        ui->edtEjercicio->setFocus();
        return false;
    }
    // For months 2 to 3 of 2024, FechaCorte is 31/03/2024 and FechaSaldoInicial is 31/01/2024.
    // Stepping back from the first day also handles January, which gives 31 December of the year
    // before.
    FechaCorte = QDate(Ejercicio, MesFinal, DiasDelMes(Ejercicio, MesFinal));
    FechaSaldoInicial = QDate(Ejercicio, MesInicial, 1).addDays(-1);
    return true;
}

// Clears the last result, settles the dates, the title and TextoFecha, and only then fills the
// grid. An invalid date or period returns before TextoFecha and the title change.
void TfrmRepEdoCtaSubCta::btnEjecutarClick() {
    // LlenaEstadoCuenta only sets the flag and appends to the text, so both must start afresh on
    // each run or old errors would be told again.
    HuboError = false;
    MensajeErrores = QStringLiteral("Faltaron las sig. subcuentas: ");
    // The old rows and sums go before the checks, so a refused period does not leave the last
    // run's figures beside the new fields.
    QuitaRenglones(ui->grdEdoCtaSub);
    for (QLineEdit *e : {ui->edtTotCargosMay, ui->edtTotAbonosMay, ui->edtTotSaldosMay})
        e->setText(QStringLiteral("0.00"));
    const bool porPeriodo = ui->rbtPorPeriodo->isChecked();
    QString titulo;
    if (!porPeriodo) {
        edtFechaExit();
        if (!FechaCorte.isValid() || FechaCorte <= QDate(1900, 1, 1)) {
            qv::ui::message(QStringLiteral("Capture una fecha válida"));
            return;
        }
        titulo = kTituloEdoCta + QStringLiteral(" AL ") + FechaCorte.toString(QStringLiteral("dd/MM/yyyy"));
        // A null date marks that this kind of run has no opening balance; the query then gets no
        // lower limit either.
        FechaSaldoInicial = QDate();
    } else {
        if (!LeePeriodo()) return;
        titulo = kTituloEdoCta + QStringLiteral(" AL ");
    }
    // The end date in words, also for "A la Fecha": the print title and the
    // proposed file name cannot carry the slashes of a date.
    TextoFecha = QStringLiteral("%1 DE %2 DE %3")
                     .arg(FechaCorte.day())
                     .arg(NombreMesMayus(FechaCorte.month()))
                     .arg(FechaCorte.year());
    // Only now is the title of a period complete, since its closing date comes from LeePeriodo.
    // The title of "A la Fecha" already has its date in digits.
    if (porPeriodo) titulo += TextoFecha;
    PonTitulo(ui->grdEdoCtaSub, titulo);
    LlenaEstadoCuenta(porPeriodo);
}

// Works in three steps: the accounts with their balances, then the movements grouped by account id
// in a hash, then one pass over the accounts that writes headings, movements and totals. The order
// of the report is therefore the order of the accounts read, not that of the movements.
void TfrmRepEdoCtaSubCta::LlenaEstadoCuenta(bool porPeriodo) {
    namespace saldos = qv::procedures::saldos;
    // The members are added to during the run and shown at the end, so they start from zero each
    // time.
    TotalCargos = TotalAbonos = SaldoActualMayor = 0;
    QList<int> elegidas;
    // Row 0 is the heading. If no valid id is ticked the list stays empty, which means no filter
    // by major account.
    for (int r = 1; r < ui->grdSubcuentas->rowCount(); ++r)
        if (ui->grdSubcuentas->isChecked(colMarca, r)) {
            const int id = ui->grdSubcuentas->cell(colIDSubcuenta, r).toInt();
            if (id > 0) elegidas << id;
        }
    const QSet<int> mayoresElegidas(elegidas.cbegin(), elegidas.cend());

    // The accounts, their nature and their opening balance at the end of the
    // month before the range, from the ledger aggregate of the trial balance.
    // The current company only: another company's accounts have no movement
    // of this one.
    saldos::Periodo p;
    p.idEmpresa = dbmAdministrativo->IDEmpresa;
    p.ejercicio = porPeriodo ? Ejercicio : FechaCorte.year();
    p.mesIni = porPeriodo ? MesInicial : 1;
    p.mesFin = porPeriodo ? MesFinal : FechaCorte.month();
    p.deMayores = elegidas;
    const std::vector<saldos::Cuenta> cuentas = saldos::lee(dbmAdministrativo->cnnAdministrativo, p);

    // Every movement of the chosen subaccounts in one query; the chosen
    // major accounts go in as bound values.  The day comes as its
    // "yyyy-mm-dd" text (the grid shows the day alone; the order still
    // follows the stored timestamp), and the rows are read by position and
    // mostly as texts: a year of a major account is a hundred thousand rows.
    QString sql = QStringLiteral(
        "SELECT co.idcuentacontable, co.tipomovimiento, co.importe, co.tipopoliza, co.numpoliza, "
        "substr(CAST(co.fecha AS TEXT), 1, 10) AS fecha, co.descripcion, co.mes "
        "FROM contabilidad co JOIN \"catalogo cuentas contables\" c "
        "ON c.idcuentacontable = co.idcuentacontable "
        "WHERE co.idempresa = :e AND c.esctamayor = 0 AND co.fecha < :hasta");
    // The upper limit is exclusive and bound to the day after FechaCorte, so movements stored with
    // a time on the last day still count. With a closing date of 31/03/2024 the condition is fecha
    // < 01/04/2024.
    if (porPeriodo) sql += QStringLiteral(" AND co.fecha >= :desde");
    if (!elegidas.isEmpty()) {
        QStringList marcas;
        // The names :m0, :m1 and so on must match those of the bind loop below, which goes through
        // the same list by the same index.
        for (int i = 0; i < elegidas.size(); ++i) marcas << QStringLiteral(":m%1").arg(i);
        sql += QStringLiteral(" AND c.idctamayor IN (%1)").arg(marcas.join(QStringLiteral(", ")));
    }
    // The grouping below relies on the rows of an account being together, and the running balance
    // on their date order; idcontabilidad settles movements with the same timestamp.
    sql += QStringLiteral(" ORDER BY co.idcuentacontable, co.fecha, co.idcontabilidad");
    QHash<int, std::vector<Movimiento>> movimientos;
    size_t totalMovimientos = 0;
    {
        // The inner block ends the query's life before the grid is filled; from then on only the
        // copied movements are needed.
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("hasta"), FechaCorte.addDays(1));
        // The day after the opening balance is the first day of the range, so no movement falls in
        // both: 31/01/2024 gives 01/02/2024.
        if (porPeriodo) q.bind(QStringLiteral("desde"), FechaSaldoInicial.addDays(1));
        for (int i = 0; i < elegidas.size(); ++i) q.bind(QStringLiteral("m%1").arg(i), elegidas[i]);
        q.setFetchWhole(true);
        q.setReadDirect(true);
        q.open();
        const auto columna = [&q](const char *nombre) { return q.fieldIndex(QString::fromLatin1(nombre)); };
        // The positions are looked up once, before the loop, so that no row pays for a search by
        // name.
        const int fId = columna("idcuentacontable"), fTipo = columna("tipomovimiento"), fImporte = columna("importe"),
                  fTipoPoliza = columna("tipopoliza"), fNumPoliza = columna("numpoliza"), fFecha = columna("fecha"),
                  fDescripcion = columna("descripcion"), fMes = columna("mes");
        std::vector<Movimiento> *cuenta = nullptr;
        int idCuenta = 0;
        for (; !q.eof(); q.next()) {
            Movimiento mv;
            mv.fecha = qv::db::Field::dateText(qv::db::Field::toDate(QVariant(q.text(fFecha))));
            mv.descripcion = q.text(fDescripcion);
            const QString tipoPoliza = q.text(fTipoPoliza);
            const QString numPoliza = q.text(fNumPoliza);
            // For "Tran" and "Tarj." the month goes into the reference: "Tran", month 3 and number
            // 15 give "Tran 3 - 15". Other types give just the type and the number. The three
            // texts are replaced in a single arg call, so a percent sign inside one of them is not
            // taken for a marker.
            mv.referencia = tipoPoliza == QLatin1String("Tran") || tipoPoliza == QLatin1String("Tarj.")
                                ? QStringLiteral("%1 %2 - %3").arg(tipoPoliza, q.text(fMes), numPoliza)
                                : tipoPoliza + u' ' + numPoliza;
            const qint64 importe = qv::db::Field(QString(), q.value(fImporte)).asInt64();
            // The kinds as the ledger stores them, any other spelling by its
            // capitals.
            const QString tipo = q.text(fTipo);
            if (tipo == QLatin1String("Cargo")) {
                mv.cargo = importe;
            } else if (tipo == QLatin1String("Abono")) {
                mv.abono = importe;
            } else {
                // A kind that matches neither word leaves both amounts at zero; the movement is
                // still listed, without an amount and without changing the balance.
                const QString mayusculas = tipo.toUpper();
                if (mayusculas == QLatin1String("CARGO")) mv.cargo = importe;
                if (mayusculas == QLatin1String("ABONO")) mv.abono = importe;
            }
            // The rows come account after account.
            const int id = q.value(fId).toInt();
            // The hash is searched only when the account changes. An insertion may move the stored
            // vectors, but the pointer is taken anew at that same moment, so an older one is never
            // used afterwards.
            if (!cuenta || id != idCuenta) {
                cuenta = &movimientos[id];
                idCuenta = id;
            }
            cuenta->push_back(std::move(mv));
            ++totalMovimientos;
        }
    }

    ModeloRejilla *m = Modelo(ui->grdEdoCtaSub);
    // A pair of cells to join, given by its row and left column. The pairs are collected while the
    // rows are written and joined after termina, when the row count is final.
    struct Union {
        int fila, columna;
    };
    QList<Union> uniones;
    // The row numbers belong to the previous run and would draw lines above the wrong rows of this
    // one.
    RenglonesTotales.clear();
    // The rows whose description column says "Totales" get the totals'
    // rule above their amounts: the totals rows, and so a movement whose
    // description says it.
    const auto marcaTotales = [this](int fila, const QString &descripcion) {
        if (descripcion.contains(QLatin1String("Totales"), Qt::CaseInsensitive)) RenglonesTotales << fila;
    };
    // Opens an account: its name spans columns 0 and 1, the words for the opening balance span 3
    // and 4, and the balance stands in 5.
    const auto encabezado = [&](const QString &texto, qint64 saldo) {
        const int r = m->agregaFila();
        m->ponCelda(0, r, texto);
        m->ponFondo(r, 0, 1, kAzulCielo);
        m->ponCelda(3, r, QStringLiteral("Saldo inicial: "));
        m->ponImporte(5, r, saldo);
        uniones << Union{r, 0} << Union{r, 3};
        return r;
    };
    // Leaves the balance column empty, as the last movement above already shows it; cierraMayor
    // uses the returned row to add the balance of the major account.
    const auto totales = [&](const QString &texto, qint64 cargos, qint64 abonos) {
        const int r = m->agregaFila();
        m->ponCelda(1, r, texto);
        m->ponImporte(3, r, cargos);
        m->ponImporte(4, r, abonos);
        m->ponFondo(r, 1, 4, Amarillo());
        m->ponNegrita(r);
        uniones << Union{r, 1};
        marcaTotales(r, texto);
        return r;
    };
    // The side of an account's nature, read once per account.
    enum class Lado { Deudora, Acreedora, Ninguno };
    const auto ladoDe = [](const saldos::Cuenta &c) {
        const QString n = c.naturaleza.trimmed().toUpper();
        if (n == QLatin1String("DEUDORA")) return Lado::Deudora;
        if (n == QLatin1String("ACREEDORA")) return Lado::Acreedora;
        return Lado::Ninguno;
    };
    // An account of no known nature keeps its balance, and every movement
    // of it is told at the end of the run.
    const auto porNaturaleza = [this](Lado lado, const saldos::Cuenta &c, qint64 &saldo, qint64 cargo, qint64 abono) {
        if (lado == Lado::Deudora) {
            saldo += cargo - abono;
        } else if (lado == Lado::Acreedora) {
            saldo += abono - cargo;
        } else {
            HuboError = true;
            MensajeErrores +=
                QStringLiteral("No se pudo determinar el tipo de cuenta: %1 %2. ").arg(c.posicion).arg(c.nombre);
        }
    };

    m->inicia();
    m->reservaFilas(int(totalMovimientos + 2 * cuentas.size()) + 1);
    // Points into cuentas, which is const and outlives the loop, so the pointer stays valid until
    // the last closing.
    const saldos::Cuenta *mayor = nullptr;
    qint64 cargosMayor = 0, abonosMayor = 0;
    // Runs when the next major account begins and once more after the loop for the last one. The
    // first call finds no open account and writes nothing.
    const auto cierraMayor = [&] {
        if (!mayor) return;
        // One closing row per major account: its own cargos, abonos and
        // balance by its nature.
        qint64 saldo = porPeriodo ? mayor->saldoAnt() : 0;
        porNaturaleza(ladoDe(*mayor), *mayor, saldo, cargosMayor, abonosMayor);
        SaldoActualMayor = saldo;
        const int r = totales(QStringLiteral("Totales cuenta de mayor: "), cargosMayor, abonosMayor);
        m->ponImporte(5, r, saldo);
    };
    // Stands in for an account without movements. Both arms of the choice below are existing
    // vectors, so movs is a reference and a long list is not copied.
    static const std::vector<Movimiento> kSinMovimientos;
    for (const saldos::Cuenta &c : cuentas) {
        if (!mayoresElegidas.isEmpty() && !mayoresElegidas.contains(c.idMayor)) continue;
        // The subaccounts add to whichever major account was opened last, so each major row must
        // come before its subaccounts in the list.
        if (c.esMayor) {
            cierraMayor();
            mayor = &c;
            cargosMayor = abonosMayor = 0;
            // A blank row sets each major account apart from what is above it.
            m->agregaFila();
            encabezado(QStringLiteral("   %1  %2").arg(c.posicionMayor).arg(c.nomMayor), porPeriodo ? c.saldoAnt() : 0);
            continue;
        }
        // The major account's own movements have no statement here, in line with the query, which
        // takes only accounts with esctamayor = 0.
        if (c.propiaDeMayor || c.id <= 0) continue;
        const auto it = movimientos.constFind(c.id);
        const std::vector<Movimiento> &movs = it == movimientos.cend() ? kSinMovimientos : *it;
        // "A la Fecha" lists the accounts that moved by the day; the
        // aggregate's month may hold later days.
        if (!porPeriodo && movs.empty()) continue;
        // In "Por Periodo" an account without movements is still listed, with its opening balance
        // and a totals row of zeros.
        qint64 saldo = porPeriodo ? c.saldoAnt() : 0;
        qint64 cargos = 0, abonos = 0;
        const Lado lado = ladoDe(c);
        encabezado(QStringLiteral("          %1 %2").arg(c.posicion).arg(c.nombre), saldo);
        for (const Movimiento &mv : movs) {
            const int r = m->agregaFila();
            m->ponCelda(0, r, mv.fecha);
            m->ponCelda(1, r, mv.descripcion);
            m->ponCelda(2, r, mv.referencia);
            // A zero amount leaves its cell blank, so a movement shows a figure only on its own
            // side.
            if (mv.cargo) m->ponImporte(3, r, mv.cargo);
            if (mv.abono) m->ponImporte(4, r, mv.abono);
            cargos += mv.cargo;
            abonos += mv.abono;
            porNaturaleza(lado, c, saldo, mv.cargo, mv.abono);
            m->ponImporte(5, r, saldo);
            marcaTotales(r, mv.descripcion);
        }
        // The sums grow from subaccounts only; adding the closing rows of the major accounts as
        // well would count each movement twice.
        TotalCargos += cargos;
        TotalAbonos += abonos;
        cargosMayor += cargos;
        abonosMayor += abonos;
        totales(QStringLiteral("Totales: "), cargos, abonos);
    }
    cierraMayor();
    m->termina();
    // No row was added beyond the fixed ones, so there is nothing to join and the grid gets its
    // empty row.
    if (m->rowCount() == kFijasEdoCta) {
        DejaRenglonVacio(ui->grdEdoCtaSub);
    } else {
        for (const Union &u : uniones) UneCeldas(ui->grdEdoCtaSub, u.fila, u.columna, 2);
    }
    ui->edtTotCargosMay->setText(Importe(TotalCargos));
    ui->edtTotAbonosMay->setText(Importe(TotalAbonos));
    ui->edtTotSaldosMay->setText(Importe(SaldoActualMayor));
    if (HuboError) qv::ui::message(QStringLiteral("Hubo un error: ") + MensajeErrores);
}

void TfrmRepEdoCtaSubCta::btnCancelarClick() {
    for (QLineEdit *e : {ui->edtTotCargosMay, ui->edtTotAbonosMay, ui->edtTotSaldosMay}) e->clear();
    // Emptied together with the rows, since the border rule would otherwise still mark the old row
    // numbers.
    RenglonesTotales.clear();
    DejaRenglonVacio(ui->grdEdoCtaSub);
    PonTitulo(ui->grdEdoCtaSub, kTituloEdoCta);
}

void TfrmRepEdoCtaSubCta::btnEnviarXLSClick() {
    // Columns 3, 4 and 5 are the cargo, abono and balance, the ones handed over as amounts.
    ExportaExcel(ui->grdEdoCtaSub, kTituloEdoCta + QStringLiteral(" AL ") + TextoFecha, {3, 4, 5});
    for (int c = 0; c < kColumnasEdoCta; ++c) ui->grdEdoCtaSub->setColumnWidth(c, kAnchosEdoCta[c]);
}

void TfrmRepEdoCtaSubCta::btnVistaPreviaClick() {
    VistaPrevia(ui->grdEdoCtaSub, {QStringLiteral("AUXILIAR DE CUENTAS AL ") + TextoFecha});
}

void TfrmRepEdoCtaSubCta::btnImprimirClick() {
    Imprime(ui->grdEdoCtaSub, {QStringLiteral("AUXILIAR DE CUENTAS AL ") + TextoFecha});
}

void TfrmRepEdoCtaSubCta::btnSalirClick() {
    close();
}
