/*
 * Shows the vouchers of one bank deposit and deletes those the user ticks. MuestraFichas takes
 * account, year, month and report number from the fields, queries the voucher lines and folds them
 * into one grid row per voucher. btnEliminarFichaClick works from the ticks and the hidden voucher
 * id of those rows, then calls MuestraFichas again to reload the list. Row 0 of the grid is the
 * heading, so the loops over vouchers start at 1, and a grid without vouchers is given one blank
 * row.
 */
#include "treasury/cobranza/TfrmModDepositos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "treasury/AltaCuentaBanco.h"
#include "ui_TfrmModDepositos.h"

#include <QDate>
#include <QHeaderView>

TfrmModDepositos *frmModDepositos = nullptr;

QV_REGISTRA_VENTANA(TfrmModDepositos, frmModDepositos, QV_MODO(Origen), QV_MODO(CuentaBanco), QV_MODO(Ejercicio),
                    QV_MODO(Mes))

TfrmModDepositos::TfrmModDepositos(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmModDepositos>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::anchoDeImportes(this);
    qv::ui::Lista cuentas(u->cbxNomBanco);
    func->LlenaCuentasBancarias(cuentas, true);
    u->edtEjercicio->setText(QString::number(QDate::currentDate().year()));
    preparaRejilla();

    // activated fires only when the user picks an entry, not on setCurrentIndex, so showEvent has
    // to call cbxNomBancoChange itself.
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        if (IDCuentaBanco > 0) u->edtEjercicio->setFocus();
    });
    qv::ui::onEnter(u->edtEjercicio, [u] {
        if (!u->edtEjercicio->text().trimmed().isEmpty()) u->edtMes->setFocus();
    });
    connect(u->edtMes, &QLineEdit::editingFinished, this, &TfrmModDepositos::edtMesExit);
    // The month is copied to the report number before the click, because MuestraFichas refuses a
    // blank number.
    qv::ui::onEnter(u->edtMes, [this, u] {
        if (u->edtMes->text().trimmed().isEmpty()) return;
        edtMesExit();
        u->btnEjecutar->click();
    });
    // Enter in either field runs the query, but the condition is on the report number in both
    // cases.
    for (QLineEdit *e : {u->edtRepCob, u->edtTotalDeposito})
        qv::ui::onEnter(e, [u] {
            if (!u->edtRepCob->text().trimmed().isEmpty()) u->btnEjecutar->click();
        });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmModDepositos::MuestraFichas);
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEliminarFicha, &QPushButton::clicked, this, &TfrmModDepositos::btnEliminarFichaClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
}

TfrmModDepositos::~TfrmModDepositos() {
    // The ui member is destroyed before the QWidget base deletes the child widgets. An
    // editingFinished sent by edtMes in between, for instance on losing the focus, would run
    // edtMesExit with ui already gone.
    QObject::disconnect(ui->edtMes, nullptr, this, nullptr);
    if (frmModDepositos == this) frmModDepositos = nullptr;
}

void TfrmModDepositos::preparaRejilla() {
    qv::ui::Grid *g = ui->grdDepositos;
    g->setColCount(6);
    g->setRowCount(1);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("N° FICHA"), QStringLiteral("FECHA"), QStringLiteral("CONCEPTO"),
                  QStringLiteral("TOTAL FICHA"), QStringLiteral("IDFICHA")});
    // Five widths for six columns: the last one, the voucher id, is hidden and needs none.
    const int anchos[] = {40, 70, 80, 290, 100};
    for (int c = 0; c < 5; ++c) g->setColWidth(c, anchos[c]);
    g->setColHidden(colIDFicha, true);
    g->setRowHeight(0, 38);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dejaRenglonVacio();
}

// The empty state: one blank row with its check box.
void TfrmModDepositos::dejaRenglonVacio() {
    qv::ui::Grid *g = ui->grdDepositos;
    g->setRowCount(2);
    for (int c = 0; c < g->colCount(); ++c) g->setCell(c, 1, QString());
    g->addCheckBox(colMarca, 1);
}

// The opener's values are applied here because they are public members that can only be filled
// once the constructor has finished. A window can be shown more than once, so mostrado_ limits
// this to the first time and keeps what the user typed later.
void TfrmModDepositos::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (mostrado_) return;
    mostrado_ = true;
    auto *u = ui.get();
    u->cbxNomBanco->setCurrentIndex(0);
    if (!CuentaBanco.trimmed().isEmpty()) {
        // An account that is not in the list leaves entry 0 selected, which counts as no account.
        const int i = u->cbxNomBanco->findText(CuentaBanco.trimmed());
        if (i >= 0) u->cbxNomBanco->setCurrentIndex(i);
    }
    cbxNomBancoChange();
    // Any other value keeps the current year, already written by the constructor.
    if (Ejercicio > 1900) u->edtEjercicio->setText(QString::number(Ejercicio));
    // setText does not emit editingFinished, so the report number is filled in here together with
    // the month.
    if (Mes >= 1 && Mes <= 12) {
        u->edtMes->setText(QString::number(Mes));
        u->edtRepCob->setText(QString::number(Mes));
    }
    // The focus goes to the first thing missing: the account, or the run button when account, year
    // and month are all there. If only the year or month is blank, the focus is left alone.
    if (IDCuentaBanco <= 0)
        u->cbxNomBanco->setFocus();
    else if (!u->edtEjercicio->text().trimmed().isEmpty() && !u->edtMes->text().trimmed().isEmpty())
        u->btnEjecutar->setFocus();
}

// The first entry of the list is passed on as "no account chosen"; the rest of the class tests for
// that with IDCuentaBanco <= 0.
void TfrmModDepositos::cbxNomBancoChange() {
    QComboBox *c = ui->cbxNomBanco;
    IDCuentaBanco = qv::treasury::cuentaDeLista(c->currentText(), c->currentIndex() > 0).idCuentaContable;
}

// The report number follows the month: 3 in the month writes 3 in the number. A blank month leaves
// the number untouched.
void TfrmModDepositos::edtMesExit() {
    const QString mes = ui->edtMes->text().trimmed();
    if (!mes.isEmpty()) ui->edtRepCob->setText(mes);
}

// Account and report number are derived again before validating, so the result does not depend on
// which field events have fired. The checks run in the order of the fields, and the first failure
// shows its message, moves the focus there and leaves the grid as it was.
void TfrmModDepositos::MuestraFichas() {
    auto *u = ui.get();
    cbxNomBancoChange();
    edtMesExit();
    const auto falla = [](QWidget *campo, const QString &mensaje) {
        qv::ui::message(mensaje);
        campo->setFocus();
    };
    if (IDCuentaBanco <= 0) return falla(u->cbxNomBanco, QStringLiteral("Seleccione una cuenta de banco"));
    if (u->edtEjercicio->text().trimmed().isEmpty())
        return falla(u->edtEjercicio, QStringLiteral("Capture un ejercicio válido"));
    if (u->edtMes->text().trimmed().isEmpty()) return falla(u->edtMes, QStringLiteral("Capture un mes válido"));
    if (u->edtRepCob->text().trimmed().isEmpty())
        return falla(u->edtRepCob, QStringLiteral("Capture un número de reporte válido"));
    Ejercicio = qv::ui::enteroDe(u->edtEjercicio);
    Mes = qv::ui::enteroDe(u->edtMes);
    NumDeposito = qv::ui::enteroDe(u->edtRepCob);

    // One query of the deposit's voucher lines; each voucher becomes one row
    // whose concept lists the documents it collected.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idficha, numficha, fecha, totalficha, clavecobranza, seriedocumento, "
                                   "numdocumento FROM vista_depositos_detalles WHERE idempresa = :e "
                                   "AND idsucursal = :s AND ejercicio = :a AND numdeposito = :n "
                                   "AND idbancocuenta = :b AND mes = :m ORDER BY numficha, idficha, idfichadetalle"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("a"), Ejercicio)
        .bind(QStringLiteral("n"), NumDeposito)
        .bind(QStringLiteral("b"), IDCuentaBanco)
        .bind(QStringLiteral("m"), Mes);
    qv::ui::Grid *g = u->grdDepositos;
    // Drops the previous vouchers and keeps only the heading, to which addRow then appends.
    g->setRowCount(1);
    qv::Currency total;
    // No voucher has this id, so the first line read opens a row.
    qint64 fichaActual = -1;
    int r = 0;
    QStringList conceptos;
    for (q.open(); !q.eof(); q.next()) {
        const qint64 idFicha = q.field(QStringLiteral("idficha")).asInt64();
        // Key, a space, then series and number joined: "FA", "A" and "15" give "FA A15".
        const QString concepto = q.field(QStringLiteral("clavecobranza")).asString() + u' ' +
                                 q.field(QStringLiteral("seriedocumento")).asString() +
                                 q.field(QStringLiteral("numdocumento")).asString();
        // The query order keeps the lines of a voucher together, so a change of id means a new
        // voucher. totalficha comes repeated on each of its lines and is added only here: a
        // voucher of 500 with three lines adds 500, not 1500.
        if (idFicha != fichaActual) {
            fichaActual = idFicha;
            conceptos.clear();
            r = g->addRow();
            g->addCheckBox(colMarca, r);
            const qv::Currency t = q.field(QStringLiteral("totalficha")).asCurrency();
            total += t;
            g->setCell(colNumFicha, r, q.field(QStringLiteral("numficha")).asString());
            g->setCell(colFecha, r, q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
            g->setCell(colTotal, r, qv::conMascara(t, 2));
            g->setCell(colIDFicha, r, QString::number(idFicha));
        }
        conceptos << concepto;
        // The cell is rewritten with each line, growing from "FA A15" to "FA A15, FA A16", so the
        // last voucher needs no closing step after the loop.
        g->setCell(colConcepto, r, conceptos.join(QStringLiteral(", ")));
    }
    if (g->rowCount() == 1) dejaRenglonVacio();
    u->edtTotalDeposito->setText(qv::conMascara(total, 2));
}

// Works in passes: check the ticked rows, ask the user, delete one by one, then remove the deleted
// rows. A row that cannot be deleted stops everything before the first deletion.
void TfrmModDepositos::btnEliminarFichaClick() {
    qv::ui::Grid *g = ui->grdDepositos;
    QStringList lista;
    QString mensaje;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!g->isChecked(colMarca, r)) continue;
        lista << g->cell(colNumFicha, r);
        // A blank or non-numeric id converts to 0, so the blank row of an empty grid is turned
        // down here if it is ticked.
        if (g->cell(colIDFicha, r).trimmed().toInt() <= 0) {
            if (mensaje.isEmpty()) mensaje = QStringLiteral("No se pueden eliminar las fichas: ");
            mensaje += g->cell(colNumFicha, r) + QStringLiteral("; ");
        }
    }
    if (!mensaje.isEmpty()) return qv::ui::message(mensaje);
    qv::ui::message(QStringLiteral("Se eliminarán las ficha(s) seleccionada(s): ") + lista.join(QStringLiteral(", ")));
    // No and Cancel both leave without deleting; the ticks stay as they were.
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Todos los conceptos cobrados en esa(s) ficha(s) se eliminarán, "
                                                  "¿Desea continuar?")) != qv::ui::Answer::Yes)
        return;
    // Each voucher in its own call (the procedure's own transaction): a
    // refusal undoes that voucher only and the next one is deleted.
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!g->isChecked(colMarca, r)) continue;
        // A positive result means deleted, and the tick is kept. It is the mark by which the
        // removal loop below recognises the row.
        if (func->EliminarFicha(g->cell(colIDFicha, r).trimmed().toInt()) > 0) continue;
        // One line per refusal: the procedure's reason and the voucher.
        if (!mensaje.isEmpty()) mensaje += u'\n';
        // The reason is picked up right after the failed call, before the next deletion can
        // replace it. mensaje is empty when this loop starts, as the earlier check returns
        // otherwise.
        mensaje += func->MensajeError + u' ' + g->cell(colNumFicha, r);
        // Clearing the tick keeps the refused voucher out of the removal below.
        g->setChecked(colMarca, r, false);
    }
    // Goes from the bottom up because removing a row shifts those under it: with rows 2 and 3
    // ticked, removing 2 first would move 3 into its place and the loop would skip it.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->isChecked(colMarca, r)) g->removeRowAt(r);
    if (g->rowCount() == 1) dejaRenglonVacio();
    if (!mensaje.trimmed().isEmpty()) qv::ui::message(mensaje);
    // Reads the deposit again, so that the rows and the total come from the database and not from
    // the edited grid.
    MuestraFichas();
}
