/*
 * Lists a bank account's deposits of one year and, below them, the ledger movements behind the
 * deposit on the current row. The account combo sets IDBancoCuenta through cbxNomBancoChange, the
 * year field supplies Ejercicio, and btnEjecutarClick queries with both. Making a row current, by
 * the user or by the code, calls grdDepositosSelectCell, which takes the deposit's id and month
 * from hidden cells of that row and rebuilds the lower grid. Those hidden cells are the link
 * between the two grids.
 */
#include "accounting/supervision/TfrmSupervisionDepositos.h"

#include "accounting/supervision/CuentaBancaria.h"
#include "accounting/supervision/PolizaRejilla.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmSupervisionDepositos.h"

#include <QTableView>

TfrmSupervisionDepositos *frmSupervisionDepositos = nullptr;

QV_REGISTRA_VENTANA(TfrmSupervisionDepositos, frmSupervisionDepositos)

TfrmSupervisionDepositos::TfrmSupervisionDepositos(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmSupervisionDepositos>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::onEnter(u->cbxNomBanco, [u] { u->edtEjercicio->setFocus(); });
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmSupervisionDepositos::btnEjecutarClick);
    connect(u->btnVistaPrevia2, &QPushButton::clicked, this, [this] { VistaPrevia(ui->grdDetDepositos, titulos()); });
    connect(u->btnImprimir2, &QPushButton::clicked, this, [this] { Imprime(ui->grdDetDepositos, titulos()); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] {
        ExportaExcel(ui->grdDetDepositos, QStringLiteral("SUP. DEPÓSITOS DE LA CTA. ") + NomBancoCuenta,
                     {PolizaRejilla::CARGOS, PolizaRejilla::ABONOS});
    });
    // Clearing leaves the list and the entry as a new window shows them.
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] {
        DejaRenglonVacio(ui->grdDepositos);
        ModeloRejilla *m = Modelo(ui->grdDetDepositos);
        m->inicia();
        // The first three rows are the headings of the entry; what lies below them goes.
        m->recorta(3);
        m->termina();
    });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);

    CuentaBancaria::Llena(dbmAdministrativo->cnnAdministrativo, u->cbxNomBanco, dbmAdministrativo->IDEmpresa,
                          dbmAdministrativo->IDSucursal);
    // Connected after the combo is filled, so filling it runs no account lookup and IDBancoCuenta
    // keeps its 0 until the selection changes.
    connect(u->cbxNomBanco, &QComboBox::currentIndexChanged, this, [this] { cbxNomBancoChange(); });

    QList<Encabezado> lista;
    const char *const encabezados[] = {"", "REP. COBRANZA", "TOTAL COBRADO", "IDDEPOSITO", "MES", "NOM MES"};
    // Titles go by position, so the array needs a text for each column from 0 to NOMMES (5), in
    // the order of the enum.
    for (int c = 0; c <= NOMMES; ++c) lista << Encabezado{0, c, QString::fromUtf8(encabezados[c])};
    PreparaRejilla(u->grdDepositos, NOMMES + 1, 1, QString(), QString(), lista, {25, 125, 130, 0, 0, 0});
    // Hidden, not removed: grdDepositosSelectCell reads these cells back to know which deposit and
    // month a row stands for.
    for (int c : {ID, MES, NOMMES}) u->grdDepositos->setColumnHidden(c, true);
    u->grdDepositos->setSelectionBehavior(QAbstractItemView::SelectRows);
    u->grdDepositos->setSelectionMode(QAbstractItemView::SingleSelection);

    PolizaRejilla::PreparaMovimientos(*this, u->grdDetDepositos, dbmAdministrativo->RazonSocial.toUpper(),
                                      QStringLiteral("POLIZA DE INGRESOS"));
    PonBordes(u->grdDetDepositos, [](int, int fila) { return fila < 3 ? int(Todos) : 0; });
    // Qt gives a view a new selection model when a model is set on it, so this connection has to
    // follow the preparation of the grid.
    connect(u->grdDepositos->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { grdDepositosSelectCell(i.row()); });
}

// Defaulted here and not in the header, where the Ui class is merely declared: unique_ptr needs
// the complete type to delete it.
TfrmSupervisionDepositos::~TfrmSupervisionDepositos() = default;

void TfrmSupervisionDepositos::FormShow() {
    ui->cbxNomBanco->setFocus();
}

void TfrmSupervisionDepositos::cbxNomBancoChange() {
    const CuentaBancaria c = CuentaBancaria::Elige(dbmAdministrativo->cnnAdministrativo, ui->cbxNomBanco->currentText(),
                                                   dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal);
    IDBancoCuenta = c.IDBancoCuenta;
    // When just one of the two parts is known, the separating space stays in the name.
    NomBancoCuenta = c.Banco.isEmpty() && c.Cuenta.isEmpty() ? QString() : c.Banco + QLatin1Char(' ') + c.Cuenta;
}

void TfrmSupervisionDepositos::edtEjercicioKeyPress() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    // The year is validated on this path; click() then enters btnEjecutarClick, which reads the
    // field again.
    if (func->ValidaEjercicio(Ejercicio))
        ui->btnEjecutar->click();
    else
        qv::ui::message(func->MensajeError);
}

void TfrmSupervisionDepositos::btnEjecutarClick() {
    // The button itself checks nothing: a year of 0 finds nothing.
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    ModeloRejilla *m = Modelo(ui->grdDepositos);
    QuitaRenglones(ui->grdDepositos);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT iddeposito, numdeposito, mes, totaldeposito FROM vista_depositos "
                                   "WHERE idempresa = :e AND idsucursal = :s AND ejercicio = :y "
                                   "AND idbancocuenta = :b ORDER BY mes, numdeposito"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("y"), Ejercicio);
    q.bind(QStringLiteral("b"), IDBancoCuenta);
    q.open();
    // Two firms number their collection reports per month.
    const QString clave = dbmAdministrativo->ClaveEmpresa.toUpper();
    // For these two, deposit 15 of March reads "3 - 15"; for other firms it reads "15".
    const bool conMes = clave == QLatin1String("VAZID") || clave == QLatin1String("REZEVE");
    m->inicia();
    m->recorta(1);
    for (; !q.eof(); q.next()) {
        const int f = m->agregaFila();
        const int mes = q.field(QStringLiteral("mes")).asInteger();
        const QString numero = q.field(QStringLiteral("numdeposito")).asString();
        // ponCelda takes the column first and the row second, the reverse of Qt's index().
        m->ponCelda(NUMERO, f, conMes ? QStringLiteral("%1 - %2").arg(mes).arg(numero) : numero);
        m->ponCelda(TOTAL, f, Importe(q.field(QStringLiteral("totaldeposito")).asInt64()));
        m->ponCelda(ID, f, q.field(QStringLiteral("iddeposito")).asString());
        m->ponCelda(MES, f, QString::number(mes));
        m->ponCelda(NOMMES, f, NombreMesMayus(mes));
    }
    // With no deposits a blank row is still added, so that row 1 exists to be made current; its
    // empty id cell reads as 0 and no entry is looked up for it.
    if (m->rowCount() < 2) m->agregaFila();
    m->termina();
    // The first deposit is selected as a click would.
    const QModelIndex primero = m->index(1, NUMERO);
    // Setting an index that is already current emits no currentChanged, so in that case the entry
    // is loaded by a direct call.
    if (ui->grdDepositos->currentIndex() == primero)
        grdDepositosSelectCell(1);
    else
        ui->grdDepositos->setCurrentIndex(primero);
    ui->grdDepositos->setFocus();
}

void TfrmSupervisionDepositos::grdDepositosSelectCell(int fila) {
    const ModeloRejilla *l = Modelo(ui->grdDepositos);
    // Row 0 holds the titles and an invalid index gives row -1; neither is a deposit.
    if (fila < 1 || fila >= l->rowCount()) return;
    ModeloRejilla &m = *Modelo(ui->grdDetDepositos);
    m.inicia();
    m.recorta(3);
    IDDeposito = l->celda(ID, fila).toLongLong();
    Mes = l->celda(MES, fila).toInt();
    const QString nombreMes = l->celda(NOMMES, fila);
    if (IDDeposito > 0) {
        qv::db::Query &q = qry->ContabilidadDep;
        // The query object belongs to qry and is reused from one deposit to the next, so it is
        // closed before new values are bound.
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        q.bind(QStringLiteral("pIDDeposito"), IDDeposito);
        q.open();
        PolizaRejilla p(m, PolizaRejilla::Movimientos);
        p.Limpia();
        bool titulo = false;
        for (; !q.eof(); q.next()) {
            p.Movimiento(q);
            titulo = true;
        }
        q.close();
        // Comes after the loop, since the closing sums cover the movements passed in it.
        p.SumasIguales();
        // The title names the deposit's month only when it has movements.
        if (titulo)
            m.ponCelda(
                0, 1,
                QStringLiteral("POLIZA DE INGRESOS DE ") + nombreMes + QLatin1Char(' ') + ui->edtEjercicio->text());
    }
    m.termina();
}

QStringList TfrmSupervisionDepositos::titulos() const {
    return {QStringLiteral(" SUPERVISIÓN DE DEPÓSITOS "), QStringLiteral("CTA: ") + NomBancoCuenta};
}
