/*
 * Leads from a bank account to one of its loans, from the loan to its months in a year, and from a
 * month to the diary entry behind it. The combos and term buttons settle ids and names, with
 * IDPrestamo as the result; btnEjecutarClick then lists the months and makes the first one
 * current. A change of current row reaches grdPrestamosSelectCell, which reads the month from a
 * hidden column and rebuilds the entry. An id of 0 means nothing chosen, and the queries are then
 * skipped.
 */
#include "treasury/prestamos/TfrmSupervisionPresBan.h"

#include "accounting/supervision/PolizaRejilla.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "treasury/prestamos/GuardadoPresBan.h"
#include "treasury/prestamos/PlazoPrestamo.h"
#include "ui_TfrmSupervisionPresBan.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTableView>

TfrmSupervisionPresBan *frmSupervisionPresBan = nullptr;

QV_REGISTRA_VENTANA(TfrmSupervisionPresBan, frmSupervisionPresBan)

TfrmSupervisionPresBan::TfrmSupervisionPresBan(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmSupervisionPresBan>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        u->edtEjercicio->setFocus();
    });
    qv::ui::onEnter(u->edtEjercicio, [u] { u->btnEjecutar->click(); });
    // activated comes from a pick by the user, not from setCurrentIndex, so code that moves a
    // combo has to call its handler as well.
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    connect(u->rbCortoPlazo, &QRadioButton::clicked, this, [this] { rgpTipoPlazoClick(); });
    connect(u->rbLargoPlazo, &QRadioButton::clicked, this, [this] { rgpTipoPlazoClick(); });
    connect(u->cbxNomCtaPrestamos, &QComboBox::activated, this, [this] { cbxNomCtaPrestamosChange(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmSupervisionPresBan::btnEjecutarClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, [this] { VistaPrevia(ui->grdPolPrestamos, titulos()); });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { Imprime(ui->grdPolPrestamos, titulos()); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] {
        ExportaExcel(ui->grdPolPrestamos, QStringLiteral("SUP. PRES BAN. DE LA CTA. ") + NomBanco,
                     {PolizaRejilla::CARGOS, PolizaRejilla::ABONOS});
    });
    // Clearing leaves the month list and the entry as a new window shows them.
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] {
        DejaRenglonVacio(ui->grdPrestamos);
        // Row 0 is the heading, so Mes falls to 0 and the entry is rebuilt with its plain title
        // and no movements.
        grdPrestamosSelectCell(0);
    });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);

    {
        qv::ui::Lista display(u->cbxNomBanco), ids, monedas, simbolos, bancos, cuentas;
        func->LlenaCuentasBancariasMoneda(display, ids, monedas, simbolos, bancos, cuentas, true);
        IDsBanco = ids.items();
    }

    QList<Encabezado> lista;
    // Indexed by column number, so it needs NOMMES + 1 entries in the order of the enum; the
    // first, blank one is for column 0.
    const char *const encabezados[] = {"", "MES", "TOTAL PRESTAMO", "IDPRESTAMO", "MES", "NOM MES"};
    for (int c = 0; c <= NOMMES; ++c) lista << Encabezado{0, c, QString::fromUtf8(encabezados[c])};
    PreparaRejilla(u->grdPrestamos, NOMMES + 1, 1, QString(), QString(), lista, {25, 125, 130, 0, 0, 0});
    // The hidden columns still carry data: grdPrestamosSelectCell takes the month from NUMMES
    // instead of parsing the visible name.
    for (int c : {ID, NUMMES, NOMMES}) u->grdPrestamos->setColumnHidden(c, true);
    u->grdPrestamos->setSelectionBehavior(QAbstractItemView::SelectRows);
    u->grdPrestamos->setSelectionMode(QAbstractItemView::SingleSelection);

    PolizaRejilla::PreparaMovimientos(*this, u->grdPolPrestamos, dbmAdministrativo->NombreCorto.toUpper(),
                                      QStringLiteral("POLIZA DE DIARIO PRÉSTAMOS BANCARIOS"));
    PonBordes(u->grdPolPrestamos, [](int, int fila) { return fila < 3 ? int(Todos) : 0; });
    // A view gets a new selection model whenever it is given another model, so this connection
    // comes after the grid has been prepared.
    connect(u->grdPrestamos->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { grdPrestamosSelectCell(i.row()); });
}

TfrmSupervisionPresBan::~TfrmSupervisionPresBan() = default;

void TfrmSupervisionPresBan::FormShow() {
    ui->edtEjercicio->setText(QString::number(Hoy().year()));
    ui->rbCortoPlazo->setChecked(true);
    // setChecked does not emit clicked, so the loan accounts of the preselected term are loaded by
    // hand.
    rgpTipoPlazoClick();
    ui->cbxNomBanco->setFocus();
}

void TfrmSupervisionPresBan::cbxNomBancoChange() {
    auto *u = ui.get();
    // Reset before anything can return early, so a bank account with no loan, or with several,
    // does not keep the loan of the previous one.
    IDPrestamo = IDCuentaPrestamo = 0;
    const int i = u->cbxNomBanco->currentIndex();
    IDCuentaBanco = i > 0 && i < IDsBanco.size() ? IDsBanco.at(i).toInt() : 0;
    NomBanco = i > 0 ? u->cbxNomBanco->currentText() : QString();
    if (IDCuentaBanco <= 0) return;
    const QVector<PrestamoBanco> v = GuardadoPresBan::Prestamos(IDCuentaBanco);
    // An account with several loans leaves the choice to the clerk.
    if (v.size() != 1) return;
    IDPrestamo = v.first().idPrestamo;
    IDCuentaPrestamo = v.first().idCuentaPrestamo;
    // The loan's account may belong to the other term, hence the callback that refills combo and
    // ids. A result of 0 or less leaves the combo alone, and the loan ids set above stay.
    const int j = PlazoPrestamo::EligePlazoDeCuenta(
        u->rbCortoPlazo, u->rbLargoPlazo, [this] { rgpTipoPlazoClick(); }, IDsSubCtaPres, IDCuentaPrestamo);
    if (j <= 0) return;
    u->cbxNomCtaPrestamos->setCurrentIndex(j);
    // Called by hand because setCurrentIndex does not emit activated; it sets the name and looks
    // the loan up again by both accounts.
    cbxNomCtaPrestamosChange();
}

void TfrmSupervisionPresBan::rgpTipoPlazoClick() {
    // Combo and ids are replaced together, since rows are matched to ids by position.
    IDsSubCtaPres = PlazoPrestamo::LlenaSubCuentas(ui->cbxNomCtaPrestamos, ui->rbLargoPlazo->isChecked());
}

void TfrmSupervisionPresBan::cbxNomCtaPrestamosChange() {
    auto *u = ui.get();
    const int i = u->cbxNomCtaPrestamos->currentIndex();
    IDCuentaPrestamo = i > 0 && i < IDsSubCtaPres.size() ? IDsSubCtaPres.at(i).toInt() : 0;
    NomCuentaPrestamo = IDCuentaPrestamo > 0 ? u->cbxNomCtaPrestamos->currentText() : QString();
    // With either account missing the list stays empty and no lookup is made; where several loans
    // share both accounts, the first one returned is used.
    const QVector<PrestamoBanco> v = IDCuentaBanco > 0 && IDCuentaPrestamo > 0
                                         ? GuardadoPresBan::Prestamos(IDCuentaBanco, IDCuentaPrestamo)
                                         : QVector<PrestamoBanco>();
    IDPrestamo = v.isEmpty() ? 0 : v.first().idPrestamo;
}

void TfrmSupervisionPresBan::btnEjecutarClick() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    QuitaRenglones(ui->grdPrestamos);
    ModeloRejilla *m = Modelo(ui->grdPrestamos);
    m->inicia();
    if (IDPrestamo > 0) {
        // The loan's months in one query, the loan checked against the company.
        qv::db::Query q(
            dbmAdministrativo->cnnAdministrativo,
            QStringLiteral("SELECT d.idprestamodetalle, d.prestamoinicial, d.mes FROM \"prestamos detalles\" d "
                           "JOIN prestamos p ON p.idprestamo = d.idprestamo "
                           "WHERE d.idprestamo = :p AND d.ejercicio = :y AND p.idempresa = :e "
                           "ORDER BY d.mes, d.idprestamodetalle"));
        q.bind(QStringLiteral("p"), IDPrestamo);
        q.bind(QStringLiteral("y"), Ejercicio);
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.open();
        for (; !q.eof(); q.next()) {
            const int f = m->agregaFila();
            const int mes = q.field(QStringLiteral("mes")).asInteger();
            m->ponCelda(MES, f, NombreMesMayus(mes));
            m->ponCelda(TOTAL, f, Importe(q.field(QStringLiteral("prestamoinicial")).asInt64()));
            m->ponCelda(ID, f, q.field(QStringLiteral("idprestamodetalle")).asString());
            m->ponCelda(NUMMES, f, QString::number(mes));
            m->ponCelda(NOMMES, f, NombreMesMayus(mes));
        }
    }
    // Row 0 is the heading; a blank row 1 is added when there are no months to list, so the index
    // taken below exists.
    if (m->rowCount() < 2) m->agregaFila();
    m->termina();
    const QModelIndex primero = m->index(1, MES);
    // currentChanged is not emitted when row 1 is already current, as after a second run for
    // another year, so the entry is then refreshed directly; otherwise setCurrentIndex triggers
    // it.
    if (ui->grdPrestamos->currentIndex() == primero)
        grdPrestamosSelectCell(1);
    else
        ui->grdPrestamos->setCurrentIndex(primero);
}

void TfrmSupervisionPresBan::grdPrestamosSelectCell(int fila) {
    const ModeloRejilla *l = Modelo(ui->grdPrestamos);
    ModeloRejilla &m = *Modelo(ui->grdPolPrestamos);
    m.inicia();
    PolizaRejilla p(m, PolizaRejilla::Movimientos);
    p.Limpia();
    // A row for May holds 5 in NUMMES and gives Mes = 5; the heading, a row out of range or the
    // blank filler gives 0 and skips the query.
    Mes = fila >= 1 && fila < l->rowCount() ? l->celda(NUMMES, fila).toInt() : 0;
    m.ponCelda(0, 1, QStringLiteral("POLIZA DE DIARIO PRÉSTAMOS BANCARIOS"));
    if (IDPrestamo > 0 && Mes > 0) {
        m.ponCelda(0, 1,
                   QStringLiteral("POLIZA DE DIARIO PRÉSTAMOS BANC. DE ") + NombreMesMayus(Mes) + QLatin1Char(' ') +
                       ui->edtEjercicio->text());
        // The loan's movements, and the whole posting of its monthly entries:
        // the transfer's abono to the bank is the payment's own, under the
        // month's movement number.
        qv::db::Query q(
            dbmAdministrativo->cnnAdministrativo,
            QStringLiteral("SELECT tipomovimiento, esctamayor, idctamayor, numctamayor, nomctamayor, posicion, "
                           "nomcuentacontable, importe FROM vista_contabilidad "
                           "WHERE idempresa = :e AND ejercicio = :y AND mes = :m AND (idprestamo = :p OR "
                           "nummovimiento IN (SELECT c.nummovimiento FROM contabilidad c WHERE c.idempresa = :e2 "
                           "AND c.ejercicio = :y2 AND c.mes = :m2 AND c.tipopoliza = :t "
                           "AND upper(c.documento) = 'PRES BAN' AND c.iddocumento = :p2)) "
                           "ORDER BY idcontabilidad"));
        // These values appear in the outer query and again in the subquery under a second name, so
        // both names have to be bound. The loop variables p and m hide the entry and its model
        // only inside these loops.
        for (const char *e : {"e", "e2"}) q.bind(QString::fromLatin1(e), dbmAdministrativo->IDEmpresa);
        for (const char *p : {"p", "p2"}) q.bind(QString::fromLatin1(p), IDPrestamo);
        for (const char *y : {"y", "y2"}) q.bind(QString::fromLatin1(y), Ejercicio);
        for (const char *m : {"m", "m2"}) q.bind(QString::fromLatin1(m), Mes);
        q.bind(QStringLiteral("t"), QStringLiteral("Pres Ban"));
        q.open();
        for (; !q.eof(); q.next()) p.Movimiento(q);
        q.close();
        p.SumasIguales();
    }
    // Three fixed rows plus one: an entry without movements still gets a blank row to show.
    if (m.rowCount() < 4) m.agregaFila();
    m.termina();
}

QStringList TfrmSupervisionPresBan::titulos() const {
    return {QStringLiteral(" SUPERVISIÓN DE PRESTAMOS BANCARIOS "),
            QStringLiteral("CTA: ") + NomBanco + QStringLiteral("  PRES: ") + NomCuentaPrestamo};
}
