/*
 * Pays payroll tax entries that the user selects by period. Applying a period queries its entries
 * and adds those not yet in the grid, each with a proposed amount that can be edited. The grid
 * holds the state: Filas() reads it back for the total, the check and the posting. Applying,
 * editing and deleting all end in grd2porEditingDone(), which refreshes the total field and then
 * the balance of the payment frame.
 */
#include "payments/TfrmDosPorCientoNominas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/RejillaPago.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "ui_TfrmDosPorCientoNominas.h"

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmDosPorCientoNominas, 11, QStringLiteral("Pago 2% S/Nóminas"))

namespace {

// Column 0, left out here, holds the checkbox. pColumnas is the number of columns, so a new column
// must go before it and have its title in PreparaGrid().
enum ColPoliza2 { pDescripcion = 1, pTotal = 2, pSaldo = 3, pImporte = 4, pIDPoliza = 5, pColumnas = 6 };

}  // namespace

TfrmDosPorCientoNominas::TfrmDosPorCientoNominas(QWidget *parent, MarcoPago &marco)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmDosPorCientoNominas>()), marco_(marco) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    PreparaGrid();
    ui->grd2por->setItemDelegate(
        new EditorImportePago(ui->grd2por, this, {pImporte}, [this](int) { grd2porEditingDone(); }));
    connect(ui->btnAplicar2por, &QPushButton::clicked, this, [this] { btnAplicar2porClick(); });
    connect(ui->btnEliminar2por, &QPushButton::clicked, this, [this] { btnEliminar2porClick(); });
    qv::ui::enterClicks(ui->btnAplicar2por);
    qv::ui::onEnter(ui->lbxPoliza2Porc, [this] { ui->btnAplicar2por->click(); });
    LlenaPeriodos();
}

TfrmDosPorCientoNominas::~TfrmDosPorCientoNominas() = default;

QWidget *TfrmDosPorCientoNominas::primerControl() {
    return ui->lbxPoliza2Porc;
}

void TfrmDosPorCientoNominas::LlenaPeriodos() {
    qv::ui::Lista periodos(ui->lbxPoliza2Porc);
    func->LlenaPeriodosPolizasPorPagar(QStringLiteral("2% S/Nominas"), periodos);
    // The filler gives a period once per entry; applying a period adds all
    // of its entries, so each period is offered once.
    QStringList unicos = periodos.items();
    unicos.removeDuplicates();
    periodos.assign(unicos);
}

// Leaves a header and one blank row. btnAplicar2porClick() detects that row by its empty pIDPoliza
// cell and fills it before adding others.
void TfrmDosPorCientoNominas::PreparaGrid() {
    qv::ui::Grid *g = ui->grd2por;
    g->clear();
    g->setColCount(pColumnas);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("Descripción"), QStringLiteral("Total"), QStringLiteral("Saldo"),
                  QStringLiteral("Importe a pagar"), QStringLiteral("IDPoliza")});
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->setRowHeight(0, 25);
    // Widths for columns 0 to 4; the remaining one, pIDPoliza, is hidden and needs none.
    const QList<int> anchos{25, 230, 120, 120, 120};
    for (int c = 0; c < anchos.size(); ++c) g->setColWidth(c, anchos[c]);
    g->setColHidden(pIDPoliza, true);
    g->addCheckBox(0, 1, false);
}

// Besides emptying the grid, reads the periods again, so the list shows what is payable at that
// moment.
void TfrmDosPorCientoNominas::limpia() {
    PreparaGrid();
    ui->edtTotal2por->clear();
    LlenaPeriodos();
}

void TfrmDosPorCientoNominas::btnAplicar2porClick() {
    qv::ui::Grid *g = ui->grd2por;
    // Every entry added by one click is measured against the balance as it
    // stood before the click.
    const Currency porAplicar = marco_.SaldoPorAplicar();
    // The statement is prepared once and serves every selected period. Each pass closes it and
    // binds a new year and month.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idpoliza, descripcion, total, saldoapagar FROM vista_polizas WHERE "
                                   "idempresa = :e AND idsucursal = :s AND ejercicio = :a AND mes = :m AND tipopoliza "
                                   "= '2% S/Nominas' ORDER BY numpoliza"));
    for (int i = 0; i < ui->lbxPoliza2Porc->count(); ++i) {
        if (!ui->lbxPoliza2Porc->item(i)->isSelected()) continue;
        // A period reads as year and month with " - " between them: "2015 - 4" gives year 2015 and
        // month 4. Text that does not split into exactly two parts is skipped.
        const QStringList partes = ui->lbxPoliza2Porc->item(i)->text().split(QStringLiteral(" - "));
        if (partes.size() != 2) continue;
        q.close();
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
            .bind(QStringLiteral("a"), partes.at(0).trimmed().toInt())
            .bind(QStringLiteral("m"), partes.at(1).trimmed().toInt());
        for (q.open(); !q.eof(); q.next()) {
            const int id = q.field(QStringLiteral("idpoliza")).asInteger();
            // Starting from id <= 0 discards entries without a usable id. An id of 0 would also be
            // confused with the blank row, whose empty cell reads as 0.
            bool yaEsta = id <= 0;
            // Checks all rows, including those added earlier in this click, so applying a period
            // twice does not duplicate its entries.
            for (int r = 1; r < g->rowCount(); ++r) yaEsta = yaEsta || g->cell(pIDPoliza, r).toInt() == id;
            if (yaEsta) continue;
            const Currency saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
            int fila = g->rowCount() - 1;
            // True for any grid other than the untouched header and blank row. In that case a row
            // is added, while the blank row is reused with the checkbox it already has.
            if (!(g->rowCount() == 2 && g->cell(pIDPoliza, 1).trimmed().isEmpty())) {
                fila = g->addRow();
                g->addCheckBox(0, fila, false);
            }
            // The proposed payment is the smaller of the entry's balance and porAplicar. With 1000
            // to apply, an entry owing 800 gets 800 and one owing 1300 gets 1000.
            g->setRow(fila,
                      {q.field(QStringLiteral("descripcion")).asString(),
                       qv::conMascara(q.field(QStringLiteral("total")).asCurrency()), qv::conMascara(saldo),
                       qv::conMascara(saldo > porAplicar ? porAplicar : saldo), QString::number(id)},
                      pDescripcion);
        }
        q.close();
    }
    grd2porEditingDone();
}

QVector<FilaPolizaNomina> TfrmDosPorCientoNominas::Filas() const {
    QVector<FilaPolizaNomina> filas;
    const qv::ui::Grid *g = ui->grd2por;
    for (int r = 1; r < g->rowCount(); ++r) {
        // Leaves out the blank starting row, so an empty grid yields no rows and a total of zero.
        // A row with either a description or an id is kept.
        if (g->cell(pDescripcion, r).trimmed().isEmpty() && g->cell(pIDPoliza, r).trimmed().isEmpty()) continue;
        FilaPolizaNomina f;
        f.descripcion = g->cell(pDescripcion, r);
        f.total = celdaTolerante(g, pTotal, r);
        f.saldo = celdaTolerante(g, pSaldo, r);
        f.importe = celdaTolerante(g, pImporte, r);
        f.idPoliza = g->cell(pIDPoliza, r).toInt();
        filas << f;
    }
    return filas;
}

Currency TfrmDosPorCientoNominas::total() const {
    Currency t;
    for (const FilaPolizaNomina &f : Filas()) t += f.importe;
    return t;
}

void TfrmDosPorCientoNominas::grd2porEditingDone() {
    ui->edtTotal2por->setText(qv::conMascara(total()));
    marco_.CalculaSaldoPorAplicar();
}

void TfrmDosPorCientoNominas::btnEliminar2porClick() {
    // Takes out the checked rows; the total and the balance must follow, since both depend on the
    // rows that remain.
    quitaFilasMarcadas(ui->grd2por, pColumnas);
    grd2porEditingDone();
}

// Checks the editable amounts first, because Filas() reads them through celdaTolerante. The rows
// then go to RevisaDosPorCiento with the payment's subaccount for this tax, and an empty message
// means they passed.
bool TfrmDosPorCientoNominas::valida(Pago &p) {
    qv::ui::compruebaNumeros(ui->grd2por, {pImporte});
    const QString m = RevisaDosPorCiento(Filas(), p.Cuentas.IDSubCtaDosPorCientoNominas);
    if (m.isEmpty()) return true;
    qv::ui::message(m);
    return false;
}

// Reads the rows from the grid again at posting time, so edits made up to that moment are
// included.
void TfrmDosPorCientoNominas::contabiliza(Pago &p) {
    ContabilizarDosPorCientoNominas(p, Filas());
}
