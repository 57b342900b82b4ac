/*
 * Pays the federal taxes of a pending declaration. Year and month load the list of declarations, a
 * click on one fills the grid with its outstanding balances, and the user may change the amount to
 * pay. The grid is the store of the amounts: Filas reads it for the total, the check and the
 * posting. EjercicioImpuesto and MesImpuesto keep the period between the two queries, so the list
 * has to be loaded before a declaration is picked.
 */
#include "payments/TfrmImpuestosFederales.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/RejillaPago.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_TfrmImpuestosFederales.h"

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmImpuestosFederales, 10, QStringLiteral("Impuestos Federales del SAT"))

namespace {

// The balance, the amount and the id are adjacent and in this order because they are written
// together as three cells starting at column 1.
enum ColImpuesto { iTipo = 0, iSaldo = 1, iImporte = 2, iID = 3 };

}  // namespace

TfrmImpuestosFederales::TfrmImpuestosFederales(QWidget *parent, MarcoPago &marco)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmImpuestosFederales>()), marco_(marco) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    qv::ui::Lista meses(ui->cbxMesImp);
    func->LlenaMeses(meses);
    PreparaGrid();
    // The editor is set up for the amount column, and its callback renews the total and the
    // payment's balance after an edit.
    ui->grdImpFed->setItemDelegate(
        new EditorImportePago(ui->grdImpFed, this, {iImporte}, [this](int) { CalculaTotalImpuestosFederales(); }));
    connect(ui->edtEjercicioImp, &QLineEdit::editingFinished, this, [this] { edtEjercicioImpExit(); });
    connect(ui->cbxMesImp, &QComboBox::activated, this, [this] { cbxMesImpChange(); });
    connect(ui->lbxTiposDeclaracion, &QListWidget::itemClicked, this, [this] { lbxTiposDeclaracionClick(); });
    qv::ui::onEnter(ui->edtEjercicioImp, [this] { ui->cbxMesImp->setFocus(); });
    // Enter reloads the declarations for the month shown, even if the user has not picked another
    // one.
    qv::ui::onEnter(ui->cbxMesImp, [this] {
        cbxMesImpChange();
        ui->lbxTiposDeclaracion->setFocus();
    });
}

TfrmImpuestosFederales::~TfrmImpuestosFederales() = default;

QWidget *TfrmImpuestosFederales::primerControl() {
    return ui->edtEjercicioImp;
}

// One row per federal tax type, in the order of the tax table.
void TfrmImpuestosFederales::PreparaGrid() {
    qv::ui::Grid *g = ui->grdImpFed;
    g->clear();
    g->setColCount(4);
    // The grid starts with the heading alone and gets a row for each tax the query returns.
    g->setRowCount(1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setRow(0, {QStringLiteral("Tipo Impuesto"), QStringLiteral("Total Contribuciones"),
                  QStringLiteral("Importe a pagar"), QStringLiteral("IDImpuesto")});
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT tipoimpuesto FROM \"tipos impuesto\" WHERE esfederalsat "
                                                     "= 1 ORDER BY numtipoimpuesto"));
    for (q.open(); !q.eof(); q.next()) {
        const int r = g->addRow();
        g->setCell(iTipo, r, q.field(QStringLiteral("tipoimpuesto")).asString());
        g->setRowHeight(r, 21);
    }
    g->setColWidth(iTipo, 220);
    g->setColWidth(iSaldo, 140);
    g->setColWidth(iImporte, 120);
    // The id is hidden from the user but kept in the row, where Filas picks it up for the posting.
    g->setColHidden(iID, true);
}

void TfrmImpuestosFederales::limpia() {
    ui->edtEjercicioImp->clear();
    ui->cbxMesImp->setCurrentIndex(0);
    ui->lbxTiposDeclaracion->clear();
    ui->edtTotalImpFed->clear();
    EjercicioImpuesto = MesImpuesto = 0;
    // Clearing starts at column 1: the tax names in column 0 are the grid's fixed rows of taxes
    // and are needed to match the next declaration.
    for (int r = 1; r < ui->grdImpFed->rowCount(); ++r) ui->grdImpFed->setRow(r, {QString(), QString(), QString()}, 1);
}

// Takes the year over from its edit. If it is not a whole number, the focus returns to the field,
// EjercicioImpuesto keeps its earlier value and false tells cbxMesImpChange to stop.
bool TfrmImpuestosFederales::edtEjercicioImpExit() {
    int ejercicio = 0;
    if (!qv::ui::enteroDe(ui->edtEjercicioImp, ejercicio)) {
        ui->edtEjercicioImp->setFocus();
        return false;
    }
    EjercicioImpuesto = ejercicio;
    return true;
}

void TfrmImpuestosFederales::cbxMesImpChange() {
    // The list is emptied before the year is checked, so an unusable year leaves no declarations
    // of another period to click.
    ui->lbxTiposDeclaracion->clear();
    if (!edtEjercicioImpExit()) return;
    // The combo's position is used directly as the month in the queries; no selection, -1, becomes
    // 0.
    MesImpuesto = std::max(0, ui->cbxMesImp->currentIndex());
    // DISTINCT is needed because one declaration can have several taxes with a balance, and it
    // should be listed once.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT DISTINCT tipodeclaracion, numdeclaracion FROM "
                                   "vista_impuestos_datos_principales WHERE idempresa = :e AND idsucursal = :s AND "
                                   "ejercicio = :a AND mes = :m AND estadoregistro = 'Pendiente de pago' AND "
                                   "saldoapagar > 0 ORDER BY tipodeclaracion, numdeclaracion"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("a"), EjercicioImpuesto)
        .bind(QStringLiteral("m"), MesImpuesto);
    for (q.open(); !q.eof(); q.next()) {
        const QString tipo = q.field(QStringLiteral("tipodeclaracion")).asString();
        const int num = q.field(QStringLiteral("numdeclaracion")).asInteger();
        // The number is added to the text when it is above 0: a type T with number 2 is listed as
        // "T: 2", with number 0 as "T". lbxTiposDeclaracionClick takes this text apart again, so
        // the two must change together.
        ui->lbxTiposDeclaracion->addItem(num > 0 ? tipo + QStringLiteral(": ") + QString::number(num) : tipo);
    }
}

void TfrmImpuestosFederales::lbxTiposDeclaracionClick() {
    qv::ui::Grid *g = ui->grdImpFed;
    // Removes the amounts of the declaration chosen before; a tax missing from the new one would
    // otherwise keep its old figures.
    for (int r = 1; r < g->rowCount(); ++r) g->setRow(r, {QString(), QString(), QString()}, 1);
    QListWidgetItem *item = ui->lbxTiposDeclaracion->currentItem();
    if (item) {
        const QString texto = item->text();
        // Splits the listed text back into the query's keys: "T: 2" gives type T and number 2,
        // while a text without a colon gives number 0.
        const int dos = texto.indexOf(QLatin1Char(':'));
        const QString tipo = dos >= 0 ? texto.left(dos).trimmed() : texto;
        const int num = dos >= 0 ? texto.mid(dos + 1).trimmed().toInt() : 0;
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT idimpuesto, tipoimpuesto, saldoapagar FROM "
                                       "vista_impuestos_datos_principales WHERE idempresa = :e AND idsucursal = :s "
                                       "AND ejercicio = :a AND mes = :m AND estadoregistro = 'Pendiente de pago' AND "
                                       "saldoapagar > 0 AND tipodeclaracion = :t AND numdeclaracion = :n"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
            .bind(QStringLiteral("a"), EjercicioImpuesto)
            .bind(QStringLiteral("m"), MesImpuesto)
            .bind(QStringLiteral("t"), tipo)
            .bind(QStringLiteral("n"), num);
        for (q.open(); !q.eof(); q.next()) {
            const QString impuesto = q.field(QStringLiteral("tipoimpuesto")).asString();
            const QString saldo = qv::conMascara(q.field(QStringLiteral("saldoapagar")).asCurrency());
            // The tax is found by its name, which must equal the text in column 0. A tax of the
            // declaration that has no row in the grid is passed over.
            for (int r = 1; r < g->rowCount(); ++r)
                if (g->cell(iTipo, r) == impuesto)
                    g->setRow(r, {saldo, saldo, QString::number(q.field(QStringLiteral("idimpuesto")).asInteger())},
                              iSaldo);
        }
    }
    // Runs even when no item is selected, so the total also follows the clearing of the rows.
    CalculaTotalImpuestosFederales();
}

// Returns a line for every tax row, including those the declaration does not touch; their blank id
// cell becomes 0. Whoever uses the result has to expect such lines.
QVector<FilaImpuesto> TfrmImpuestosFederales::Filas() const {
    QVector<FilaImpuesto> filas;
    const qv::ui::Grid *g = ui->grdImpFed;
    for (int r = 1; r < g->rowCount(); ++r) {
        FilaImpuesto f;
        f.tipoImpuesto = g->cell(iTipo, r);
        f.saldo = celdaTolerante(g, iSaldo, r);
        f.importe = celdaTolerante(g, iImporte, r);
        f.idImpuesto = g->cell(iID, r).toInt();
        filas << f;
    }
    return filas;
}

// Adds the amounts to pay, not the balances: a tax owing 1500 with 1000 entered counts as 1000.
Currency TfrmImpuestosFederales::total() const {
    Currency t;
    for (const FilaImpuesto &f : Filas()) t += f.importe;
    return t;
}

void TfrmImpuestosFederales::CalculaTotalImpuestosFederales() {
    ui->edtTotalImpFed->setText(qv::conMascara(total()));
    marco_.CalculaSaldoPorAplicar();
}

bool TfrmImpuestosFederales::valida(Pago &) {
    // Filas reads the cells with celdaTolerante, so the amount column gets its own number check
    // before the lines are reviewed.
    qv::ui::compruebaNumeros(ui->grdImpFed, {iImporte});
    const QString m = RevisaImpuestosFederales(Filas());
    if (m.isEmpty()) return true;
    qv::ui::message(m);
    return false;
}

// The lines are read from the grid again, so the posting takes the amounts as they stand at this
// moment.
void TfrmImpuestosFederales::contabiliza(Pago &p) {
    ContabilizarImpuestosFederales(p, Filas());
}
