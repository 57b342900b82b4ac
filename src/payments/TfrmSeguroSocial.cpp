/*
 * Pays social-security settlements, each with an IMSS part and an Infonavit part that may be
 * missing. The grid is the store: btnSeleccionarSSInfoClick reads the chosen policies from the
 * database and writes one row for each, and Filas() rebuilds the records from the cells whenever
 * total, valida or contabiliza needs them. A blank balance cell is therefore data, meaning that
 * the settlement lacks that part. Adding rows, deleting them and editing amounts all end in
 * grdSegSocInfoEditingDone, which refreshes the total and the frame's balance.
 */
#include "payments/TfrmSeguroSocial.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/RejillaPago.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_TfrmSeguroSocial.h"

#include <QColor>

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmSeguroSocial, 22, QStringLiteral("Seg. Social e Infonavit"))

namespace {

// Grid positions; column 0 holds the check box and sColumnas is the count. The order must match
// the headings in PreparaGrid and the values written by btnSeleccionarSSInfoClick. The sImporte
// columns, where the amounts to pay are typed, carry the headings "Saldo a pagar", while the
// sSaldo columns carry "Total a pagar".
enum ColSeguro {
    sLiquidacion = 1,
    sSaldoIMSS = 2,
    sSaldoInfo = 3,
    sImporteIMSS = 4,
    sImporteInfo = 5,
    sConcepto = 6,
    sIDPoliza = 7,
    sColumnas = 8
};

// Only the parts the settlement has are typed.
class EditorSeguroSocial : public EditorImportePago {
public:
    // Ties the editor to the two amount columns and gives it the panel's refresh as callback; the
    // row it passes is not needed, because the total is summed from the whole grid.
    EditorSeguroSocial(TfrmSeguroSocial *p)
        : EditorImportePago(p->ui->grdSegSocInfo, p, {sImporteIMSS, sImporteInfo},
                            [p](int) { p->grdSegSocInfoEditingDone(); }),
          p_(p) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        // With a null editor Qt opens nothing, so the cell stays read-only.
        if (!p_->grdSegSocInfoCanEditCell(index.row(), index.column())) return nullptr;
        return EditorImportePago::createEditor(parent, option, index);
    }

private:
    TfrmSeguroSocial *p_;
};

}  // namespace

TfrmSeguroSocial::TfrmSeguroSocial(QWidget *parent, MarcoPago &marco)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmSeguroSocial>()), marco_(marco) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    PreparaGrid();
    ui->grdSegSocInfo->setItemDelegate(new EditorSeguroSocial(this));
    connect(ui->btnSeleccionarSSInfo, &QPushButton::clicked, this, [this] { btnSeleccionarSSInfoClick(); });
    connect(ui->btnEliminarSSInfo, &QPushButton::clicked, this, [this] { btnEliminarSSInfoClick(); });
    qv::ui::enterClicks(ui->btnSeleccionarSSInfo);
    qv::ui::onEnter(ui->lbxSegSocialInfo, [this] { ui->btnSeleccionarSSInfo->click(); });
    // Both subaccounts are found once by their fixed names under the taxes-payable account, and
    // valida and contabiliza receive the ids. The same two names are compared literally in
    // btnSeleccionarSSInfoClick, so a change of name has to be made in both places.
    const int impuestos = func->IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR"));
    IDSubCtaSeguroSocial = func->IDSubCuentaPorNomFijo(impuestos, QStringLiteral("Seguro Social Patron"));
    IDSubCtaInfonavit = func->IDSubCuentaPorNomFijo(impuestos, QStringLiteral("Infonavit, RCV y Amortizacion"));
    LlenaLiquidaciones();
}

TfrmSeguroSocial::~TfrmSeguroSocial() = default;

QWidget *TfrmSeguroSocial::primerControl() {
    return ui->lbxSegSocialInfo;
}

// @choice: the settlements of every year from 2007 on are listed, whether
// the window has just opened or its panels were cleared; an entry keeps its
// state ("Activo") while paid in parts, so what is owed is its balance and
// only a cancelled one is left out.
void TfrmSeguroSocial::LlenaLiquidaciones() {
    ui->lbxSegSocialInfo->clear();
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT descripcion FROM vista_polizas WHERE idempresa = :e AND idsucursal = :s "
                                   "AND tipopoliza = 'SS Info' AND estadoregistro <> 'Cancelado' AND "
                                   "saldoapagar > 0 AND ejercicio >= 2007 ORDER BY ejercicio, mes"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    // The item holds the description alone, no id; btnSeleccionarSSInfoClick finds the policy
    // again by this text within the company and branch.
    for (q.open(); !q.eof(); q.next()) ui->lbxSegSocialInfo->addItem(q.field(QStringLiteral("descripcion")).asString());
}

// Leaves the heading and one data row with a blank policy id. btnSeleccionarSSInfoClick recognises
// that state and puts its first settlement there instead of adding a row.
void TfrmSeguroSocial::PreparaGrid() {
    qv::ui::Grid *g = ui->grdSegSocInfo;
    g->clear();
    g->setColCount(sColumnas);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("Liquidación"), QStringLiteral("Total a pagar IMSS"),
                  QStringLiteral("Total a pagar Info"), QStringLiteral("Saldo a pagar IMSS"),
                  QStringLiteral("Saldo a pagar Info"), QStringLiteral("Concepto"), QStringLiteral("IDPoliza")});
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->setRowHeight(0, 25);
    const QList<int> anchos{25, 225, 115, 115, 125, 125};
    // Widths cover columns 0 to 5; the last two, concept and policy id, are hidden.
    for (int c = 0; c < anchos.size(); ++c) g->setColWidth(c, anchos[c]);
    g->setColHidden(sConcepto, true);
    g->setColHidden(sIDPoliza, true);
    // The first data row gets its check box here, as the code that reuses the row adds none.
    g->addCheckBox(0, 1, false);
}

void TfrmSeguroSocial::limpia() {
    PreparaGrid();
    ui->edtImporteSSInfo->clear();
    LlenaLiquidaciones();
}

void TfrmSeguroSocial::btnSeleccionarSSInfoClick() {
    qv::ui::Grid *g = ui->grdSegSocInfo;
    marco_.CalculaSaldoPorAplicar();
    // Read once before the loop, and the same variable goes to proponeSeguroSocial for each
    // settlement added. The frame is not asked again until all the rows are in the grid.
    Currency presupuesto = marco_.SaldoPorAplicar();
    for (int i = 0; i < ui->lbxSegSocialInfo->count(); ++i) {
        if (!ui->lbxSegSocialInfo->item(i)->isSelected()) continue;
        const QString descripcion = ui->lbxSegSocialInfo->item(i)->text();
        bool yaEsta = false;
        // Compares with the rows added earlier in this same loop too, so a settlement already in
        // the grid is passed over without a message and its typed amounts stay as they are.
        for (int r = 1; r < g->rowCount(); ++r) yaEsta = yaEsta || g->cell(sLiquidacion, r) == descripcion;
        if (yaEsta) continue;
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT idpoliza, estadoregistro, saldoapagar FROM vista_polizas WHERE "
                                       "idempresa = :e AND idsucursal = :s AND descripcion = :d"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
            .bind(QStringLiteral("d"), descripcion);
        q.open();
        // No policy with that description any more: the item is skipped and the loop goes on.
        if (q.isEmpty()) continue;
        const int id = q.field(QStringLiteral("idpoliza")).asInteger();
        // The list may be older than the data, so state and balance are checked again here. A
        // settlement paid in the meantime brings the message, and the remaining selected ones are
        // still processed.
        if (q.field(QStringLiteral("estadoregistro")).asString().trimmed().toUpper() == u"PAGADO" ||
            q.field(QStringLiteral("saldoapagar")).asCurrency() <= Currency()) {
            q.close();
            qv::ui::message(QStringLiteral("Esta póliza de Seg. Social e Infonavit ya está pagada"));
            continue;
        }
        q.close();
        FilaSeguroSocial f;
        // The credits per fixed account tell which parts the policy has. A sum of 1,500 for
        // "Seguro Social Patron" and 0 for the Infonavit account sets conIMSS but not conInfo, and
        // the Infonavit cells of the row then stay blank.
        qv::db::Query d(func->Conexion(),
                        QStringLiteral("SELECT nomcuentafijo, SUM(abono) AS abono FROM vista_polizas_detalles WHERE "
                                       "idpoliza = :p AND upper(nomctamayorfijo) = 'IMPUESTOS POR PAGAR' GROUP BY "
                                       "nomcuentafijo"));
        d.bind(QStringLiteral("p"), id);
        for (d.open(); !d.eof(); d.next()) {
            const QString fijo = d.field(QStringLiteral("nomcuentafijo")).asString();
            const bool abonado = d.field(QStringLiteral("abono")).asCurrency() > Currency();
            if (fijo == u"Seguro Social Patron") f.conIMSS = f.conIMSS || abonado;
            if (fijo == u"Infonavit, RCV y Amortizacion") f.conInfo = f.conInfo || abonado;
        }
        f.saldoIMSS = func->SaldoAPagarPolizaIMSS(id, QStringLiteral("IMSS"));
        f.saldoInfo = func->SaldoAPagarPolizaIMSS(id, QStringLiteral("Infonavit"));
        proponeSeguroSocial(f, presupuesto);
        int fila = g->rowCount() - 1;
        // Two rows with no policy id in row 1 is the state PreparaGrid leaves, so row 1 is used.
        // The next settlement finds an id there and gets a new row 2 with its own check box.
        if (!(g->rowCount() == 2 && g->cell(sIDPoliza, 1).trimmed().isEmpty())) {
            fila = g->addRow();
            g->addCheckBox(0, fila, false);
        }
        // A missing part is written as blank and not as zero, because Filas() takes conIMSS and
        // conInfo from whether the balance cell has text.
        const auto parte = [](bool hay, Currency c) { return hay ? qv::conMascara(c) : QString(); };
        g->setRow(fila,
                  {descripcion, parte(f.conIMSS, f.saldoIMSS), parte(f.conInfo, f.saldoInfo),
                   parte(f.conIMSS, f.importeIMSS), parte(f.conInfo, f.importeInfo), QString(), QString::number(id)},
                  sLiquidacion);
        // Shades the description and the two balances, the visible columns that cannot be typed
        // in.
        for (int c = sLiquidacion; c <= sSaldoInfo; ++c) g->setCellColor(c, fila, QColor(216, 228, 248));
    }
    grdSegSocInfoEditingDone();
    // Once the payment is fully applied, the focus moves to the window's save button. It is looked
    // up by object name, and the step is skipped if it is absent, hidden or disabled.
    if (marco_.SaldoPorAplicar().isZero())
        if (auto *guardar = window()->findChild<QWidget *>(QStringLiteral("btnGuardar"));
            guardar && guardar->isVisible() && guardar->isEnabled())
            guardar->setFocus();
}

// An amount can be typed where the balance beside it is above zero; the check box column is open
// on any data row. Parameters come row first, as in a Qt index, while the grid's cell() takes the
// column first.
bool TfrmSeguroSocial::grdSegSocInfoCanEditCell(int fila, int columna) const {
    if (fila < 1) return false;
    const qv::ui::Grid *g = ui->grdSegSocInfo;
    if (columna == sImporteIMSS) return celdaTolerante(g, sSaldoIMSS, fila) > Currency();
    if (columna == sImporteInfo) return celdaTolerante(g, sSaldoInfo, fila) > Currency();
    return columna == 0;
}

QVector<FilaSeguroSocial> TfrmSeguroSocial::Filas() const {
    QVector<FilaSeguroSocial> filas;
    const qv::ui::Grid *g = ui->grdSegSocInfo;
    for (int r = 1; r < g->rowCount(); ++r) {
        // Passes over the blank row of an empty grid, which would otherwise reach the checks and
        // the posting as a settlement without id.
        if (g->cell(sLiquidacion, r).trimmed().isEmpty() && g->cell(sIDPoliza, r).trimmed().isEmpty()) continue;
        FilaSeguroSocial f;
        f.liquidacion = g->cell(sLiquidacion, r);
        f.saldoIMSS = celdaTolerante(g, sSaldoIMSS, r);
        f.saldoInfo = celdaTolerante(g, sSaldoInfo, r);
        f.importeIMSS = celdaTolerante(g, sImporteIMSS, r);
        f.importeInfo = celdaTolerante(g, sImporteInfo, r);
        // Taken from the balance cell and not from the amount, so clearing an amount does not make
        // the part disappear: it remains with its balance and nothing to pay.
        f.conIMSS = !g->cell(sSaldoIMSS, r).trimmed().isEmpty();
        f.conInfo = !g->cell(sSaldoInfo, r).trimmed().isEmpty();
        f.idPoliza = g->cell(sIDPoliza, r).toInt();
        filas << f;
    }
    return filas;
}

Currency TfrmSeguroSocial::total() const {
    Currency t;
    // Both parts of each row count: rows of 1,000 + 500 and 300 with no Infonavit part give 1,800.
    for (const FilaSeguroSocial &f : Filas()) t += f.importeIMSS + f.importeInfo;
    return t;
}

void TfrmSeguroSocial::grdSegSocInfoEditingDone() {
    ui->edtImporteSSInfo->setText(qv::conMascara(total()));
    marco_.CalculaSaldoPorAplicar();
}

void TfrmSeguroSocial::btnEliminarSSInfoClick() {
    quitaFilasMarcadas(ui->grdSegSocInfo, sColumnas);
    grdSegSocInfoEditingDone();
}

bool TfrmSeguroSocial::valida(Pago &) {
    // The typed cells go through this check before Filas() reads them with celdaTolerante.
    qv::ui::compruebaNumeros(ui->grdSegSocInfo, {sImporteIMSS, sImporteInfo});
    const QString m = RevisaSeguroSocial(Filas(), IDSubCtaSeguroSocial, IDSubCtaInfonavit);
    if (m.isEmpty()) return true;
    qv::ui::message(m);
    return false;
}

void TfrmSeguroSocial::contabiliza(Pago &p) {
    // Reads the grid afresh instead of keeping what valida saw, so the cells must not change
    // between the two calls.
    ContabilizarSeguroSocial(p, Filas(), IDSubCtaSeguroSocial, IDSubCtaInfonavit);
}
