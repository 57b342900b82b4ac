/*
 * Lists the payments of one bank account for a month in a grid and deletes the ticked ones.
 * BuscaCuentaBanco sets the account, LlenaPagos checks the period and type and runs the query, and
 * btnEliminarChequeClick works from the grid alone, reading the payment id from a hidden column.
 * The tick drives the deletion: a refused payment loses its tick, and the rows still ticked
 * afterwards are removed. The total is summed from the grid's cells, so sumaTotal has to run after
 * each change in the set of rows. Sorting rewrites the rows in place and leaves the total as it
 * is.
 */
#include "treasury/TfrmEliminarCheques.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "treasury/AltaCuentaBanco.h"
#include "ui_TfrmEliminarCheques.h"

#include <QCollator>
#include <QDate>
#include <QShowEvent>

#include <algorithm>
#include <vector>

TfrmEliminarCheques *frmEliminarCheques = nullptr;

QV_REGISTRA_VENTANA(TfrmEliminarCheques, frmEliminarCheques)

namespace {

// The prefix of a payment's number by its type's key.
QString prefijoPago(const QString &clave) {
    // Trimming and upper case make the match independent of how the key is stored: " ch " gives
    // "CH". An unlisted key gives an empty prefix, which LlenaPagos tests for.
    const QString c = clave.trimmed().toUpper();
    if (c == QLatin1String("TRAN")) return QStringLiteral("T");
    if (c == QLatin1String("TARJETA")) return QStringLiteral("TD");
    if (c == QLatin1String("CH")) return QStringLiteral("CH");
    if (c == QLatin1String("EDO CTA")) return QStringLiteral("E");
    return {};
}

// A cell's sort key: dates by day, amounts by value, the rest as text with
// the numbers in it compared as numbers ("CH 9" before "CH 10").
int comparaCeldasPago(int col, const QString &a, const QString &b, const QCollator &texto) {
    if (col == TfrmEliminarCheques::colFecha) {
        // Compared as text, "02/01/2024" would come after "01/02/2024", because the day is written
        // first. A blank cell gives an invalid date, which sorts before the real ones.
        const QDate x = QDate::fromString(a, QStringLiteral("dd/MM/yyyy")),
                    y = QDate::fromString(b, QStringLiteral("dd/MM/yyyy"));
        return x < y ? -1 : y < x ? 1 : 0;
    }
    if (col == TfrmEliminarCheques::colImporte) {
        // The commas go before the conversion, so "1,200.00" and "900.00" compare as 1200 and 900;
        // as text the larger amount would come first.
        const qv::Currency x = qv::importeDeTexto(QString(a).remove(u',')),
                           y = qv::importeDeTexto(QString(b).remove(u','));
        return x < y ? -1 : y < x ? 1 : 0;
    }
    return texto.compare(a, b);
}

}  // namespace

TfrmEliminarCheques::TfrmEliminarCheques(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmEliminarCheques>()) {
    ui->setupUi(this);
    // Closing the window destroys it, so nothing may use the object after close; the destructor
    // clears the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::Grid *g = u->grdCheques;
    g->setColCount(numCols);
    // Row 0 holds the titles and row 1 is a blank placeholder; the loops over payments therefore
    // start at row 1.
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setRow(0, {QString(), QStringLiteral("Fecha"), QStringLiteral("No."), QStringLiteral("Descripcion"),
                  QStringLiteral("Beneficiario"), QStringLiteral("Importe"), QStringLiteral("IDCheque"),
                  QStringLiteral("Ejercicio"), QStringLiteral("Mes"), QStringLiteral("Tipo Cheque")});
    // One width for each column from colMarca to colImporte. The loop below indexes this array up
    // to colImporte, so a new visible column before it needs its width here.
    const int anchos[] = {25, 80, 80, 180, 295, 103};
    for (int c = 0; c <= colImporte; ++c) g->setColWidth(c, anchos[c]);
    // Hidden, not dropped: btnEliminarChequeClick reads colIDCheque to know which payment to
    // delete.
    for (int c = colIDCheque; c < numCols; ++c) g->setColHidden(c, true);
    g->addCheckBox(colMarca, 1);
    qv::ui::Lista cuentas(u->cbxNomBanco), tipos(u->cbxAplicarA);
    func->LlenaCuentasBancarias(cuentas, true);
    func->LlenaTiposCheque(tipos, true);
    u->edtEjercicio->setText(QString::number(QDate::currentDate().year()));
    u->edtMes->setText(QString::number(QDate::currentDate().month()));
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { BuscaCuentaBanco(); });
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        BuscaCuentaBanco();
        u->cbxAplicarA->setFocus();
    });
    connect(u->cbxAplicarA, &QComboBox::activated, this, [this] { TipoCheque = ui->cbxAplicarA->currentText(); });
    qv::ui::onEnter(u->cbxAplicarA, [this, u] {
        TipoCheque = u->cbxAplicarA->currentText();
        u->edtEjercicio->setFocus();
    });
    qv::ui::onEnter(u->edtEjercicio, [u] {
        if (!u->edtEjercicio->text().trimmed().isEmpty()) u->edtMes->setFocus();
    });
    qv::ui::onEnter(u->edtMes, [u] {
        if (!u->edtMes->text().trimmed().isEmpty()) u->btnEjecutar->setFocus();
    });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmEliminarCheques::LlenaPagos);
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEliminarCheque, &QPushButton::clicked, this, &TfrmEliminarCheques::btnEliminarChequeClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // The titles are ordinary cells of row 0, so a click on them arrives here like one on a
    // payment.
    connect(g, &QTableWidget::cellClicked, this, [this](int fila, int col) {
        if (fila == 0) OrdenaPorColumna(col);
    });
}

TfrmEliminarCheques::~TfrmEliminarCheques() {
    // The pointer is cleared only while it still names this window, so one that already names
    // another window is left alone.
    if (frmEliminarCheques == this) frmEliminarCheques = nullptr;
}

void TfrmEliminarCheques::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A window can be shown several times, for instance after being hidden; the focus goes to the
    // account list only the first time.
    if (mostrado_) return;
    mostrado_ = true;
    ui->cbxNomBanco->setFocus();
}

void TfrmEliminarCheques::BuscaCuentaBanco() {
    QComboBox *c = ui->cbxNomBanco;
    // The flag is false for entry 0 and for no selection, so the lookup is told that no account is
    // chosen.
    IDCuentaBanco = qv::treasury::cuentaDeLista(c->currentText(), c->currentIndex() > 0).idCuentaContable;
}

void TfrmEliminarCheques::filaVacia() {
    qv::ui::Grid *g = ui->grdCheques;
    // With a payment left there is nothing to do; with only the titles left, the blank row comes
    // back with its check box, as in the constructor.
    if (g->rowCount() > 1) return;
    g->setRowCount(2);
    g->addCheckBox(colMarca, 1);
}

// Adds up the displayed amounts again from zero, so it gives the right total after a query as well
// as after a deletion. Blank cells are skipped, which lets the placeholder row through.
void TfrmEliminarCheques::sumaTotal() {
    const qv::ui::Grid *g = ui->grdCheques;
    Total = {};
    for (int r = 1; r < g->rowCount(); ++r) {
        const QString t = g->cell(colImporte, r).trimmed();
        if (!t.isEmpty()) Total += qv::importeDeTexto(QString(t).remove(u','));
    }
    ui->edtTotal->setText(qv::conMascara(Total, 2));
}

void TfrmEliminarCheques::LlenaPagos() {
    auto *u = ui.get();
    if (!qv::ui::enteroDe(u->edtEjercicio, Ejercicio) || !qv::ui::enteroDe(u->edtMes, Mes)) return;
    if (Ejercicio <= 1900) {
        qv::ui::message(QStringLiteral("Seleccione un ejercicio válido"));
        return u->edtEjercicio->setFocus();
    }
    if (Mes < 1 || Mes > 12) {
        qv::ui::message(QStringLiteral("Seleccione un mes válido"));
        return u->edtMes->setFocus();
    }
    TipoCheque = u->cbxAplicarA->currentText();
    if (u->cbxAplicarA->currentIndex() <= 0 || TipoCheque.isEmpty()) {
        qv::ui::message(QStringLiteral("Seleccione un tipo de pago válido"));
        return u->cbxAplicarA->setFocus();
    }
    QString tipo = TipoCheque.trimmed();
    // This entry is queried as type Cheque. Only the local copy changes; TipoCheque keeps the text
    // as picked.
    if (tipo.toUpper() == QLatin1String("CHEQUE CANCELADO")) tipo = QStringLiteral("Cheque");
    const bool todos = tipo.toUpper() == QLatin1String("TODOS");
    qv::ui::Grid *g = u->grdCheques;
    // Leaves just the titles, so that addRow puts the first payment in row 1 and nothing of the
    // previous query remains.
    g->setRowCount(1);
    // The month as a range of dates, the type bound: the description comes with the rows.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idcheque, tipocheque, clavecheque, fecha, totalcheque, beneficiario, "
                                   "numchequecomp, numcheque, desccheque FROM vista_cheques_datos_principales "
                                   "WHERE idbancocuenta = :c AND idempresa = :e AND idsucursal = :s AND fecha >= :i "
                                   "AND fecha < :f %1 ORDER BY ejercicio, mes, numtarjeta, numcheque")
                        .arg(todos ? QString() : QStringLiteral("AND tipocheque = :t")));
    // The range includes its start and excludes its end: for December 2024 it runs from 2024-12-01
    // to before 2025-01-01. A payment with a time of day on the 31st is still found, and addMonths
    // handles the change of year.
    const QDateTime inicio(QDate(Ejercicio, Mes, 1), QTime(0, 0));
    q.bind(QStringLiteral("c"), IDCuentaBanco)
        .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("i"), inicio)
        .bind(QStringLiteral("f"), inicio.addMonths(1));
    // The :t placeholder is in the SQL only when a single type is asked for, so it is bound under
    // the same condition.
    if (!todos) q.bind(QStringLiteral("t"), tipo);
    for (q.open(); !q.eof(); q.next()) {
        const int r = g->addRow();
        const QString comp = q.field(QStringLiteral("numchequecomp")).asString().trimmed();
        const QString prefijo = prefijoPago(q.field(QStringLiteral("clavecheque")).asString());
        // The complementary number takes precedence; numcheque is used when it is blank. With key
        // CH, numcheque 15 is shown as "CH 15".
        const QString numero = comp.isEmpty() ? QString::number(q.field(QStringLiteral("numcheque")).asInt64()) : comp;
        g->setRow(r,
                  {QString(), q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                   // A complementary number that already carries the prefix is not prefixed again.
                   numero.startsWith(prefijo + u' ') && !prefijo.isEmpty() ? numero : prefijo + u' ' + numero,
                   q.field(QStringLiteral("desccheque")).asString(), q.field(QStringLiteral("beneficiario")).asString(),
                   qv::conMascara(q.field(QStringLiteral("totalcheque")).asCurrency(), 2),
                   q.field(QStringLiteral("idcheque")).asString(), QString::number(Ejercicio), QString::number(Mes),
                   q.field(QStringLiteral("tipocheque")).asString()});
        g->addCheckBox(colMarca, r);
    }
    // Without results the grid keeps a blank row under the titles.
    if (g->rowCount() == 1) g->setRowCount(2);
    sumaTotal();
}

void TfrmEliminarCheques::btnEliminarChequeClick() {
    qv::ui::Grid *g = ui->grdCheques;
    QString sinPago;
    // A first pass over all ticked rows, before the question: one without a payment id, such as
    // the blank row, stops the whole request with nothing deleted.
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->hasCheckBox(colMarca, r) && g->isChecked(colMarca, r) && g->cell(colIDCheque, r).trimmed().toInt() <= 0)
            sinPago += (sinPago.isEmpty() ? QStringLiteral("No se pueden eliminar los pagos: ") : QString()) +
                       g->cell(colNumero, r) + QStringLiteral("; ");
    if (!sinPago.isEmpty()) return qv::ui::message(sinPago);
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se eliminarán los pagos seleccionados, ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    // Each payment on its own: one refused is told and stays, the others go.
    for (int r = 1; r < g->rowCount(); ++r) {
        if (!g->hasCheckBox(colMarca, r) || !g->isChecked(colMarca, r)) continue;
        // A result of zero or less means refused. Removing the tick is what keeps the row, since
        // the loop after this one takes out the rows that are still ticked.
        if (func->EliminarCheque(g->cell(colIDCheque, r).trimmed().toInt()) <= 0) {
            qv::ui::message(func->MensajeError + u' ' + g->cell(colNumero, r) + QStringLiteral(". "));
            g->setChecked(colMarca, r, false);
        }
    }
    // From the bottom up, because removing a row moves the ones below it and a downward loop would
    // skip the next.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->hasCheckBox(colMarca, r) && g->isChecked(colMarca, r)) g->removeRowAt(r);
    filaVacia();
    sumaTotal();
}

void TfrmEliminarCheques::OrdenaPorColumna(int col) {
    qv::ui::Grid *g = ui->grdCheques;
    // Also keeps col within the texts of a row, which the comparison indexes with it.
    if (col <= colMarca || col >= numCols) return;
    // Must be worked out before columnaOrden_ changes, or each click would look like a repeat.
    // Clicking Importe three times gives ascending, descending, ascending.
    descendente_ = col == columnaOrden_ && !descendente_;
    columnaOrden_ = col;
    // Text and tick are stored apart in the grid, so both are copied out before sorting and
    // written back together.
    struct Fila {
        QStringList textos;
        bool conMarca, marcada;
    };
    std::vector<Fila> filas;
    for (int r = 1; r < g->rowCount(); ++r)
        filas.push_back({g->rowTexts(r), g->hasCheckBox(colMarca, r), g->isChecked(colMarca, r)});
    QCollator texto;
    texto.setNumericMode(true);
    texto.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so ties keep their current order: sorting by date and then by beneficiary leaves
    // each beneficiary's payments by date. Descending swaps the test instead of reversing the
    // result, which keeps ties in order there too.
    std::stable_sort(filas.begin(), filas.end(), [&](const Fila &a, const Fila &b) {
        const int c = comparaCeldasPago(col, a.textos[col], b.textos[col], texto);
        return descendente_ ? c > 0 : c < 0;
    });
    for (size_t i = 0; i < filas.size(); ++i) {
        const int r = int(i) + 1;
        g->setRow(r, filas[i].textos);
        // The row may have held another payment before the sort, so its check box is set or
        // removed explicitly.
        if (filas[i].conMarca)
            g->addCheckBox(colMarca, r, filas[i].marcada);
        else
            g->removeCheckBox(colMarca, r);
    }
}
