/*
 * Lets the user pick one cheque from those that match an account and an amount. The opener sets
 * Origen, IDCuentaBanco and Importe before showing the window, because the query runs on show. A
 * double click copies the row into the choice members and closes the window, and closeEvent passes
 * them to the receiver. The window then deletes itself, so the choice has to be taken from that
 * call.
 */
#include "treasury/TfrmSelCheque.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Grid.h"
#include "treasury/ReceptorCheque.h"
#include "ui_TfrmSelCheque.h"

#include <QCloseEvent>

TfrmSelCheque *frmSelCheque = nullptr;

namespace {
enum ColCheque {
    colVacia = 0,
    colNo,
    colBanco,
    colTotal,
    colFecha,
    colDescripcion,
    colIDFicha,
    colIDBanco,
    numColsCheque
};
}

TfrmSelCheque::TfrmSelCheque(QWidget *parent) : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmSelCheque>()) {
    ui->setupUi(this);
    // The object does not outlive its closing, so closeEvent is the last place to hand over the
    // choice.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->btnSalida, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->grdCheques, &QTableWidget::cellDoubleClicked, this,
            [this](int fila, int) { grdChequesDblClickCell(fila); });
    qv::ui::Grid *g = ui->grdCheques;
    g->setColCount(numColsCheque);
    g->setRowCount(2);
    g->setRow(0, {QString(), QStringLiteral("No."), QStringLiteral("Banco"), QStringLiteral("Total Cheque"),
                  QStringLiteral("Fecha"), QStringLiteral("Descripcion"), QStringLiteral("IDFicha"),
                  QStringLiteral("IDBanco")});
    g->setFixedRows(1);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One width for each visible column, 0 to colDescripcion; the loop bound and this list must
    // change together.
    const int anchos[] = {35, 90, 110, 90, 90, 210};
    for (int c = 0; c <= colDescripcion; ++c) g->setColWidth(c, anchos[c]);
    // Not shown, but grdChequesDblClickCell reads the ids back from these columns.
    g->setColHidden(colIDFicha, true);
    g->setColHidden(colIDBanco, true);
}

TfrmSelCheque::~TfrmSelCheque() {
    if (frmSelCheque == this) frmSelCheque = nullptr;
}

void TfrmSelCheque::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    FormShow();
}

// The account's cheques of exactly the amount that no statement line carries yet.
void TfrmSelCheque::FormShow() {
    // The left join with the IS NULL test keeps cheques without a matching statement line. A match
    // needs the same bank, amount, slip and number; the number is cast because the statement side
    // is compared as text.
    qv::db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral(
            "SELECT f.idficha, f.numcobro, f.idbanco, f.nombancocheque, f.fecha, f.cantidadpagada, f.descficha "
            "FROM vista_fichas_cheques f LEFT JOIN \"estados cuenta detalles\" e "
            "ON f.banco = e.idbanco AND f.cantidadpagada = e.cargo AND f.idficha = e.idficha "
            "AND CAST(f.numcobro AS VARCHAR(50)) = e.numero "
            "WHERE e.idestadocuentadetalle IS NULL AND f.idempresa = :e AND f.idsucursal = :s "
            "AND f.idbancocuenta = :c AND f.cantidadpagada = :i "
            "ORDER BY f.fecha, f.numcobro, f.idbanco"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("c"), IDCuentaBanco)
        .bind(QStringLiteral("i"), QVariant::fromValue(Importe));
    q.open();
    qv::ui::Grid *g = ui->grdCheques;
    // Drops the rows of an earlier show and keeps the headings.
    g->setRowCount(1);
    for (; !q.eof(); q.next()) {
        const int ficha = q.field(QStringLiteral("idficha")).asInteger();
        const int cobro = q.field(QStringLiteral("numcobro")).asInteger();
        const int banco = q.field(QStringLiteral("idbanco")).asInteger();
        const int r = g->addRow();
        g->setRow(r, {QString(), QString::number(cobro), q.field(QStringLiteral("nombancocheque")).asString(),
                      qv::conMascara(q.field(QStringLiteral("cantidadpagada")).asCurrency(), 2),
                      q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                      q.field(QStringLiteral("descficha")).asString(), QString::number(ficha), QString::number(banco)});
    }
    // With no cheques found, one blank row stays under the headings.
    if (g->rowCount() == 1) g->setRowCount(2);
}

void TfrmSelCheque::grdChequesDblClickCell(int fila) {
    const qv::ui::Grid *g = ui->grdCheques;
    // Row 0 holds the headings.
    if (fila < 1) return;
    IDFicha = g->cell(colIDFicha, fila).toInt();
    IDBanco = g->cell(colIDBanco, fila).toInt();
    NomBanco = g->cell(colBanco, fila);
    NumCobro = g->cell(colNo, fila).toInt();
    // Must come after the members are set, since closeEvent reads them.
    close();
}

void TfrmSelCheque::closeEvent(QCloseEvent *event) {
    // Climbs from the parent to the nearest ancestor that is a ReceptorCheque and stops there.
    // Closing without a choice also calls it, with ids 0 and an empty name.
    if (Origen.trimmed() == QLatin1String("EdoCtaBancario"))
        for (QObject *o = parent(); o; o = o->parent())
            if (auto *r = dynamic_cast<ReceptorCheque *>(o)) {
                r->RecibeCheque({Origen, IDFicha, IDBanco, NumCobro, NomBanco});
                break;
            }
    QWidget::closeEvent(event);
}
