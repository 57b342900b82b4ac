/*
 * Runs the weekly and the fortnightly payroll panels on one shared base, set apart by a
 * ClaseNomina and a few texts handed to its constructor. The grid is the working state: applying,
 * editing and deleting change its cells and then go through grdNominasEditingDone, which rewrites
 * the total and has the payment window recompute what is left to apply. Filas turns the cells back
 * into rows for total, valida and contabiliza. List lines and lbxNominasID are paired by index, so
 * they have to be refilled together.
 */
#include "payments/TfrmNominas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/RejillaPago.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_TfrmNominas.h"

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmNominasSemanales, 20, QStringLiteral("Nóminas Semanales"))
QV_REGISTRA_PANEL_PAGO(TfrmNominasQuincenales, 21, QStringLiteral("Nóminas Quincenales"))

namespace {
// Column 0 holds the tick box. The order here must match the headings in PreparaGrid and the
// values written by btnSeleccionarNomClick, which fill cells by position.
enum ColNomina { nPeriodo = 1, nTotal = 2, nSaldo = 3, nImporte = 4, nIDNomina = 5, nColumnas = 6 };
}  // namespace

TfrmNominasSemanales::TfrmNominasSemanales(QWidget *parent, MarcoPago &marco)
    : TfrmNominas(parent, marco, ClaseNomina::Semanal(), QStringLiteral("Semana"), QStringLiteral("Sem"),
                  QStringLiteral("Total de Nóminas")) {
    setTitle(QStringLiteral("Nóminas Semanales"));
}

TfrmNominasQuincenales::TfrmNominasQuincenales(QWidget *parent, MarcoPago &marco)
    : TfrmNominas(parent, marco, ClaseNomina::Quincenal(), QStringLiteral("Quincena"), QStringLiteral("Quin"),
                  QStringLiteral("Total de Nómina")) {
    setTitle(QStringLiteral("Nóminas Quincenales"));
}

// clase_ keeps a reference, so the ClaseNomina passed in has to outlive the panel. PreparaGrid and
// LlenaPeriodos read clase_ and tipoNomina_, both set in the initialiser list before the body
// runs.
TfrmNominas::TfrmNominas(QWidget *parent, MarcoPago &marco, const ClaseNomina &clase, const QString &tipoNomina,
                         const QString &sufijo, const QString &textoTotal)
    : QGroupBox(parent),
      ui(std::make_unique<Ui::TfrmNominas>()),
      marco_(marco),
      clase_(clase),
      tipoNomina_(tipoNomina) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("gbxNominas") + sufijo);
    ui->lbxNominas->setObjectName(QStringLiteral("lbxNominas") + sufijo);
    ui->grdNominas->setObjectName(QStringLiteral("grdNominas") + sufijo);
    ui->btnSeleccionarNom->setObjectName(QStringLiteral("btnSeleccionarNom") + sufijo);
    ui->btnEliminarNom->setObjectName(
        (sufijo == u"Sem" ? QStringLiteral("btnEliminarNom") : QStringLiteral("btmEliminarNom")) + sufijo);
    ui->edtTotalNom->setObjectName(QStringLiteral("edtTotalNom") + sufijo);
    ui->lblTotalNom->setText(textoTotal);
    qv::ui::anchoDeImportes(this);
    PreparaGrid();
    ui->grdNominas->setItemDelegate(
        new EditorImportePago(ui->grdNominas, this, {nImporte}, [this](int) { grdNominasEditingDone(); }));
    connect(ui->btnSeleccionarNom, &QPushButton::clicked, this, [this] { btnSeleccionarNomClick(); });
    connect(ui->btnEliminarNom, &QPushButton::clicked, this, [this] { btnEliminarNomClick(); });
    qv::ui::enterClicks(ui->btnSeleccionarNom);
    qv::ui::onEnter(ui->lbxNominas, [this] { ui->btnSeleccionarNom->click(); });
    // Looked up once and kept: valida and contabiliza both use this id, so the rows are checked
    // and posted against the same subaccount.
    IDSubCtaSueldos =
        func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("INCENTIVOS POR PAGAR")), clase_.subcuenta);
    LlenaPeriodos();
}

TfrmNominas::~TfrmNominas() = default;

QWidget *TfrmNominas::primerControl() {
    return ui->lbxNominas;
}

void TfrmNominas::LlenaPeriodos() {
    qv::ui::Lista periodos(ui->lbxNominas);
    lbxNominasID.clear();
    func->LlenaNominasPorPagar(tipoNomina_, periodos, lbxNominasID);
}

// Leaves a heading row and one blank data row. That blank row, recognised by its empty id cell, is
// reused by the first period applied.
void TfrmNominas::PreparaGrid() {
    qv::ui::Grid *g = ui->grdNominas;
    g->clear();
    g->setColCount(nColumnas);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("Periodos de Nómina"), QStringLiteral("Total"), QStringLiteral("Saldo"),
                  QStringLiteral("Importe a pagar"),
                  clase_.puntoTrasPeriodo ? QStringLiteral("IDNominaQuin") : QStringLiteral("IDNominaSem")});
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->setRowHeight(0, 25);
    const QList<int> anchos{25, 280, 90, 90, 112};
    for (int c = 0; c < anchos.size(); ++c) g->setColWidth(c, anchos[c]);
    g->setColHidden(nIDNomina, true);
    g->addCheckBox(0, 1, false);
}

void TfrmNominas::limpia() {
    PreparaGrid();
    ui->edtTotalNom->clear();
    LlenaPeriodos();
}

void TfrmNominas::btnSeleccionarNomClick() {
    qv::ui::Grid *g = ui->grdNominas;
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT nomperiodo, totalpagar, saldoapagar, estadoregistro FROM "
                                   "vista_nominas_datos_principales WHERE idempresa = :e AND idsucursal = :s AND "
                                   "idnomina = :n"));
    for (int i = 0; i < ui->lbxNominas->count(); ++i) {
        if (!ui->lbxNominas->item(i)->isSelected()) continue;
        const QString etiqueta = ui->lbxNominas->item(i)->text();
        const int id = lbxNominasID.item(i).toInt();
        bool yaEsta = false;
        // A period already in the grid is skipped, so applying the same selection twice neither
        // doubles it nor overwrites an amount that was edited.
        for (int r = 1; r < g->rowCount(); ++r) yaEsta = yaEsta || g->cell(nIDNomina, r).toInt() == id;
        if (yaEsta) continue;
        // Closed before rebinding because the query is reused on each pass, and the empty-result
        // branch below goes on without closing it.
        q.close();
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
            .bind(QStringLiteral("n"), id);
        q.open();
        if (q.isEmpty()) continue;
        const Currency saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
        // Either sign of payment is enough: "Pagado " becomes PAGADO and is refused even with a
        // balance, and a balance of 0.00 is refused whatever the state. The remaining selected
        // periods are still processed.
        if (q.field(QStringLiteral("estadoregistro")).asString().trimmed().toUpper() == u"PAGADO" ||
            saldo <= Currency()) {
            q.close();
            qv::ui::message(QStringLiteral("El periodo de nómina: ") + etiqueta + QStringLiteral(" ya está pagado."));
            continue;
        }
        // With just the blank row, rowCount is 2 and fila is 1, so that row is filled and keeps
        // its tick box. Otherwise a row is appended and needs a box of its own.
        int fila = g->rowCount() - 1;
        if (!(g->rowCount() == 2 && g->cell(nIDNomina, 1).trimmed().isEmpty())) {
            fila = g->addRow();
            g->addCheckBox(0, fila, false);
        }
        g->setRow(fila,
                  {q.field(QStringLiteral("nomperiodo")).asString(),
                   qv::conMascara(q.field(QStringLiteral("totalpagar")).asCurrency()), qv::conMascara(saldo),
                   qv::conMascara(saldo), QString::number(id)},
                  nPeriodo);
        q.close();
    }
    grdNominasEditingDone();
    // The call above has just had the remaining balance recomputed. For this kind, once it is
    // zero, the focus goes to btnGuardar if that button is visible and enabled.
    if (clase_.puntoTrasPeriodo && marco_.SaldoPorAplicar().isZero())
        if (auto *guardar = window()->findChild<QWidget *>(QStringLiteral("btnGuardar"));
            guardar && guardar->isVisible() && guardar->isEnabled())
            guardar->setFocus();
}

// A row is dropped when both period and id are blank, which removes the placeholder row. One with
// a period but no id is kept with idNomina 0, so the check gets to see it.
QVector<FilaNomina> TfrmNominas::Filas() const {
    QVector<FilaNomina> filas;
    const qv::ui::Grid *g = ui->grdNominas;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (g->cell(nPeriodo, r).trimmed().isEmpty() && g->cell(nIDNomina, r).trimmed().isEmpty()) continue;
        FilaNomina f;
        f.periodo = g->cell(nPeriodo, r);
        f.total = celdaTolerante(g, nTotal, r);
        f.saldo = celdaTolerante(g, nSaldo, r);
        f.importe = celdaTolerante(g, nImporte, r);
        f.idNomina = g->cell(nIDNomina, r).toInt();
        filas << f;
    }
    return filas;
}

Currency TfrmNominas::total() const {
    Currency t;
    for (const FilaNomina &f : Filas()) t += f.importe;
    return t;
}

void TfrmNominas::grdNominasEditingDone() {
    ui->edtTotalNom->setText(qv::conMascara(total()));
    marco_.CalculaSaldoPorAplicar();
}

void TfrmNominas::btnEliminarNomClick() {
    quitaFilasMarcadas(ui->grdNominas, nColumnas);
    grdNominasEditingDone();
}

bool TfrmNominas::valida(Pago &) {
    // The typed amounts are checked first because Filas reads them through celdaTolerante.
    qv::ui::compruebaNumeros(ui->grdNominas, {nImporte});
    const QString m = RevisaNominas(clase_, Filas(), IDSubCtaSueldos);
    if (m.isEmpty()) return true;
    qv::ui::message(m);
    return false;
}

void TfrmNominas::contabiliza(Pago &p) {
    ContabilizarNominas(p, clase_, Filas(), IDSubCtaSueldos);
}
