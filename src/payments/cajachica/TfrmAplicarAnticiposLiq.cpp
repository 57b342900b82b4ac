/*
 * Lets the user pick open balances of a major account, set how much of each to apply, and hand the
 * picks to the window that opened the dialog. The first show loads the accounts, choosing one
 * fills the grid, and ticking a box or typing an amount works out the total again. Applying passes
 * the chosen rows to the parent widget through ReceptorAnticipos. The grid cells are the working
 * state: row 0 holds the headings, data starts at row 1, and two hidden columns carry the
 * subaccount and its major account. aplicaSaldos is the other half, writing such picks into a grid
 * with the same columns.
 */
#include "payments/cajachica/TfrmAplicarAnticiposLiq.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/AyudaDocumento.h"
#include "ui_TfrmAplicarAnticiposLiq.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QShortcut>
#include <QShowEvent>

TfrmAplicarAnticiposLiq *frmAplicarAnticiposLiq = nullptr;

// FormShow and the account loading it may start read these four fields, so they must hold their
// values before the window is first shown.
QV_REGISTRA_VENTANA(TfrmAplicarAnticiposLiq, frmAplicarAnticiposLiq, QV_MODO(Origen), QV_MODO(IDChofer),
                    QV_MODO(SaldoCargo), QV_MODO(SoloDeudoresVarios))

namespace {

using qv::Currency;

// The columns of the balances grids.
enum ColAnticipo { aMarca, aNombre, aRef, aImporte, aSaldo, aAplicar, aIDSubCta, aNomCtaMayor, aColumnas };

// Relies on aImporte, aSaldo and aAplicar being consecutive in ColAnticipo; cells that do not
// exist yet are skipped.
void alineaImportes(qv::ui::Grid *g, int fila) {
    for (int c = aImporte; c <= aAplicar; ++c)
        if (QTableWidgetItem *i = g->item(fila, c)) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// A data row whose typing is only its box and its amount.
void soloMarcaEImporte(qv::ui::Grid *g, int fila) {
    for (int c = aNombre; c < aColumnas; ++c) {
        // The cell has to exist before its flags are changed below, since item() gives null for
        // one never set.
        if (!g->item(fila, c)) g->setCell(c, fila, QString());
        if (c != aAplicar) g->item(fila, c)->setFlags(g->item(fila, c)->flags() & ~Qt::ItemIsEditable);
    }
    alineaImportes(g, fila);
}

// Returns the index of the new row so the caller can fill it. The box goes in first; the other
// cells are then created empty, with only aAplicar left editable.
int filaEnBlanco(qv::ui::Grid *g) {
    const int r = g->addRow();
    g->addCheckBox(aMarca, r, false);
    soloMarcaEImporte(g, r);
    return r;
}

}  // namespace

namespace qv::cajachica {

// Merges by subaccount: one already in the grid has its amount replaced, not added to, so applying
// 300 and later 200 to the same subaccount leaves 200. The rest of that row stays as it was.
void aplicaSaldos(qv::ui::Grid *g, const QList<SaldoPorAplicar> &saldos) {
    for (const SaldoPorAplicar &s : saldos) {
        int fila = -1;
        for (int r = 1; r < g->rowCount() && fila < 0; ++r)
            if (g->cell(aIDSubCta, r).trimmed() == QString::number(s.idSubCta)) fila = r;
        if (fila > 0) {
            g->setCell(aAplicar, fila, qv::conMascara(qv::importeDeTexto(s.aplicar)));
            continue;
        }
        fila = g->rowCount() - 1;
        // A blank last row is reused instead of leaving a gap above the new data. With only the
        // heading row, fila is 0, so enBlanco starts false and a row is added.
        bool enBlanco = fila >= 1;
        for (int c = aNombre; c <= aAplicar && enBlanco; ++c) enBlanco = g->cell(c, fila).trimmed().isEmpty();
        if (!enBlanco) fila = g->addRow();
        g->addCheckBox(aMarca, fila, false);
        // Values are written from aNombre on, which keeps the box just placed in aMarca; the empty
        // second value is the Ref. column.
        g->setRow(fila,
                  {s.nombre, QString(), s.importe, s.saldo, s.aplicar, QString::number(s.idSubCta), s.nomCtaMayor},
                  aNombre);
        alineaImportes(g, fila);
    }
}

}  // namespace qv::cajachica

TfrmAplicarAnticiposLiq::TfrmAplicarAnticiposLiq(QWidget *parent)
    : QWidget(parent, Qt::Dialog), ui(std::make_unique<Ui::TfrmAplicarAnticiposLiq>()) {
    ui->setupUi(this);
    // Closing destroys the dialog, and the destructor then clears the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    qv::ui::Grid *g = ui->grdAnticipos;
    g->setColCount(aColumnas);
    g->setRowCount(1);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("Nombre"), QStringLiteral("Ref."), QStringLiteral("Importe"),
                  QStringLiteral("Saldo actual"), QStringLiteral("Aplicar a"), QStringLiteral("IDSubCtaAnt"),
                  QStringLiteral("NomCtaMayor")});
    // Only the six visible columns get a width; the last two are hidden just below.
    const int anchos[] = {25, 180, 70, 90, 90, 90};
    for (int c = 0; c < 6; ++c) g->setColWidth(c, anchos[c]);
    g->setColHidden(aIDSubCta, true);
    g->setColHidden(aNomCtaMayor, true);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    filaEnBlanco(g);
    connect(ui->cbxCtasAnticipos, &QComboBox::activated, this, [this] { cbxCtasAnticiposChange(); });
    // Both the box and the amount report through itemChanged, so the column decides which handler
    // runs. Code that fills the grid blocks signals to keep these handlers from running for each
    // cell.
    connect(g, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        if (i->row() < 1) return;
        if (i->column() == aMarca) grdAnticiposCheckBoxClick(i->row(), ui->grdAnticipos->isChecked(aMarca, i->row()));
        if (i->column() == aAplicar) grdAnticiposEditingDone();
    });
    connect(ui->btnAplicar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnAplicarClick(); }));
    connect(ui->btnSalida, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(ui->btnHelp, &QPushButton::clicked, this,
            [] { qv::shell::abreDocumentoAyuda(QStringLiteral("TfrmAplicarAnticiposLiq")); });
}

TfrmAplicarAnticiposLiq::~TfrmAplicarAnticiposLiq() {
    // The global is cleared only while it still points here, so destroying this window cannot wipe
    // a pointer to another one.
    if (frmAplicarAnticiposLiq == this) frmAplicarAnticiposLiq = nullptr;
}

void TfrmAplicarAnticiposLiq::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the window reappears; loading again would reset the chosen
    // account and the amounts typed.
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

// The major accounts the balances may be under, of the company and branch.
void TfrmAplicarAnticiposLiq::FormShow() {
    if (ui->edtSaldo->text().isEmpty() && SaldoCargo != Currency()) ui->edtSaldo->setText(qv::conMascara(SaldoCargo));
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT nomcuentacontable FROM vista_cuentas_contables WHERE idempresa = :e AND "
                                   "idsucursal = :s AND esctamayor = 1 AND esctatitulo = 0 AND nomcuentafijo IN "
                                   "('DEUDORES VARIOS', :otra) ORDER BY nomcuentacontable"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    // When only DEUDORES VARIOS is wanted, the second name repeats the first, so one query text
    // serves both cases.
    q.bind(QStringLiteral("otra"),
           SoloDeudoresVarios ? QStringLiteral("DEUDORES VARIOS") : QStringLiteral("DOCUMENTOS POR COBRAR"));
    // The prompt takes index 0, which is why an index above 0 means a real account elsewhere.
    QStringList cuentas{QStringLiteral("[Seleccione]")};
    for (q.open(); !q.eof(); q.next()) cuentas << q.field(QStringLiteral("nomcuentacontable")).asString();
    q.close();
    qv::ui::Lista(ui->cbxCtasAnticipos).assign(cuentas);
    // Setting the index from code does not emit activated, so the balances are loaded by the
    // explicit call that follows. If no account was found, the prompt stays selected and the grid
    // gets one blank row.
    ui->cbxCtasAnticipos->setCurrentIndex(SoloDeudoresVarios && cuentas.size() > 1 ? 1 : 0);
    if (SoloDeudoresVarios) cbxCtasAnticiposChange();
    ui->cbxCtasAnticipos->setFocus();
}

// The open balances of the account chosen, one row per subaccount.
void TfrmAplicarAnticiposLiq::cbxCtasAnticiposChange() {
    const bool elegida = ui->cbxCtasAnticipos->currentIndex() > 0;
    // With no account chosen the ids fall to 0 and the name to empty, and the query below is
    // skipped.
    IDCtaMayor = elegida ? func->IDCuentaPorNombre(ui->cbxCtasAnticipos->currentText()) : 0;
    NomCtaMayorFijo = IDCtaMayor > 0 ? func->NomCuentaFijoPorID(IDCtaMayor) : QString();
    IDSubCtaChofer = IDCtaMayor > 0 ? func->IDSubCuentaChofer(IDChofer, NomCtaMayorFijo) : 0;
    qv::ui::Grid *g = ui->grdAnticipos;
    // Held until the method ends, so filling the rows does not recompute the total cell by cell;
    // the last call does it once.
    const QSignalBlocker bloqueo(g);
    // Drops the previous account's rows together with any ticks and amounts on them.
    g->setRowCount(1);
    const bool deLiquidacion = Origen.trimmed() == QLatin1String("Alta Liq");
    // A settlement may see only its own driver's subaccount. When the driver has none under this
    // account the query is not run at all, rather than run without a match.
    if (IDCtaMayor > 0 && !(deLiquidacion && IDSubCtaChofer <= 0)) {
        qv::db::Query q(
            func->Conexion(),
            QStringLiteral("SELECT idcuentacontable, nomcuentacontable, idctamayor, nomctamayor, nomctamayorfijo, "
                           "CAST(SUM(totalpagar) AS BIGINT) AS totalpagar, CAST(SUM(cantidadpagada) AS BIGINT) AS "
                           "cantidadpagada, CAST(SUM(saldoapagar) AS BIGINT) AS saldoapagar FROM "
                           "vista_deudores_diversos WHERE idempresa = :e AND idsucursal = :s AND estado = 'Activo'%1 "
                           "GROUP BY idcuentacontable, nomcuentacontable, idctamayor, nomctamayor, nomctamayorfijo "
                           "ORDER BY nomctamayorfijo, nomcuentacontable")
                .arg(deLiquidacion ? QStringLiteral(" AND idcuentacontable = :c") : QString()));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
        // The :c placeholder is in the text only for a settlement, so it is bound only then.
        if (deLiquidacion) q.bind(QStringLiteral("c"), IDSubCtaChofer);
        for (q.open(); !q.eof(); q.next()) {
            const Currency saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
            // Balances are summed per subaccount, so one whose documents net to zero or less has
            // nothing to apply and is left out.
            if (saldo <= Currency()) continue;
            const int r = filaEnBlanco(g);
            g->setRow(r,
                      {q.field(QStringLiteral("nomcuentacontable")).asString(), QString(),
                       qv::conMascara(q.field(QStringLiteral("totalpagar")).asCurrency()), qv::conMascara(saldo),
                       QString(), q.field(QStringLiteral("idcuentacontable")).asString(),
                       q.field(QStringLiteral("nomctamayorfijo")).asString()},
                      aNombre);
            alineaImportes(g, r);
        }
        q.close();
    }
    if (g->rowCount() == 1) filaEnBlanco(g);
    grdAnticiposEditingDone();
}

// Ticking proposes what the settlement still charges, up to the row's
// balance; unticking empties the amount.
void TfrmAplicarAnticiposLiq::grdAnticiposCheckBoxClick(int fila, bool marcada) {
    qv::ui::Grid *g = ui->grdAnticipos;
    {
        const QSignalBlocker bloqueo(g);
        if (!marcada) {
            g->setCell(aAplicar, fila, QString());
        } else {
            const qv::LecturaTolerante tolerante;
            Currency aplicado;
            for (int r = 1; r < g->rowCount(); ++r) aplicado += qv::ui::importeDe(g, aAplicar, r);
            // Example: with 1000 to charge, 700 already on other rows and this row's amount empty,
            // 300 remains; a balance of 500 gets 300 and a balance of 200 gets 200. If nothing
            // remains, the cell is left untouched.
            const Currency resta = SaldoCargo - aplicado;
            if (resta > Currency())
                g->setCell(aAplicar, fila, qv::conMascara(std::min(resta, qv::ui::importeDe(g, aSaldo, fila))));
        }
    }
    grdAnticiposEditingDone();
}

void TfrmAplicarAnticiposLiq::grdAnticiposEditingDone() {
    const qv::LecturaTolerante tolerante;
    // Added up from zero on each call, so edits, cleared cells and reloaded rows need no separate
    // adjustment.
    TotalAplicado = Currency();
    for (int r = 1; r < ui->grdAnticipos->rowCount(); ++r)
        TotalAplicado += qv::ui::importeDe(ui->grdAnticipos, aAplicar, r);
    ui->edtTotalAnticipos->setText(qv::conMascara(TotalAplicado));
}

// The ticked rows with an amount go to the opener, which recomputes its
// totals; the dialog then closes.
void TfrmAplicarAnticiposLiq::btnAplicarClick() {
    qv::ui::Grid *g = ui->grdAnticipos;
    qv::ui::compruebaNumeros(g, {aAplicar});
    // This pass runs before anything is collected, so one ticked row without a subaccount, such as
    // a ticked blank row, stops the whole operation with the dialog still open and nothing sent.
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->isChecked(aMarca, r) && g->cell(aIDSubCta, r).trimmed().toInt() <= 0) {
            qv::ui::message(QStringLiteral("Algunos anticipos no están correctamente seleccionados"),
                            qv::ui::Icon::Warning);
            return;
        }
    QList<SaldoPorAplicar> saldos;
    for (int r = 1; r < g->rowCount(); ++r) {
        // A ticked row with no amount is left out without a message.
        if (!g->isChecked(aMarca, r) || qv::ui::importeDe(g, aAplicar, r) <= Currency()) continue;
        // The amounts travel as the text shown in the cells; only the subaccount is converted to a
        // number.
        saldos << SaldoPorAplicar{g->cell(aNombre, r),
                                  g->cell(aImporte, r),
                                  g->cell(aSaldo, r),
                                  g->cell(aAplicar, r),
                                  g->cell(aIDSubCta, r).trimmed().toInt(),
                                  g->cell(aNomCtaMayor, r)};
    }
    // The cast gives null when there is no parent or it does not implement ReceptorAnticipos; the
    // dialog then just closes. An empty list is still delivered.
    if (auto *receptor = dynamic_cast<ReceptorAnticipos *>(parentWidget()))
        receptor->RecibeAnticipos(Origen.trimmed(), saldos);
    close();
}

// Closing shows the opener again.
void TfrmAplicarAnticiposLiq::closeEvent(QCloseEvent *event) {
    // The opener is shown again only when Origen was set, whichever way the dialog was closed.
    if (!Origen.trimmed().isEmpty() && parentWidget()) parentWidget()->show();
    QWidget::closeEvent(event);
}
