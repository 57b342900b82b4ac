/*
 * Drives a petty-cash expense grid whose cells are themselves the record: the visible columns hold
 * what is captured, and the hidden ones hold ids and flags as text. An edit reaches CeldaEditada,
 * which fills the dependent cells, then CalcularRenglon, which passes the row to CalculaRecibo and
 * writes the result back, and then the totals callback. Enter goes through Avanza, which on the
 * last row checks the line and opens a blank one. Prepara comes first, and the Llena methods must
 * load the lists before names resolve to ids. Writes made by the code block the grid's signals, so
 * they do not count as edits.
 */
#include "payments/cajachica/RejillaGastos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/cajachica/ColumnasCaja.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditoresLista.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"

#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>

namespace qv::cajachica {

// Flags live in grid cells as text, with "-1" for true; EsBandera reads them back.
QString Bandera(bool b) {
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

// Accepts more than Bandera writes: "1" and "true" in any case, with spaces around them, also
// count as set. Anything else, a blank cell included, is false.
bool EsBandera(const QString &t) {
    const QString s = t.trimmed().toLower();
    return s == u"-1" || s == u"1" || s == u"true";
}

// A zero rate becomes a blank cell, so a caller that needs a visible zero, as for a line without
// IVA, writes "0" itself.
QString PorcentajeTexto(Currency c) {
    return c.isZero() ? QString() : CalculoGasto::TextoPorcentaje(c.toDouble());
}

namespace {

// The editors of the expense grid: lists for the expense, IVA, rate, person
// type and RFC (the RFC list also takes typed text); plain text for the rest,
// read strictly when it is used.  A cell the line does not let be typed
// opens no editor.
qv::ui::EditoresLista *editoresGasto(RejillaGastos *r) {
    return new qv::ui::EditoresLista(
        r, [r](int fila, int col) { return r->PuedeEditar(fila, col); },
        [r](const QModelIndex &index) -> std::optional<QStringList> {
            // A list makes the cell a drop-down; nullopt leaves it as plain text.
            switch (index.column()) {
                case ccTipoGasto:
                    return r->Gastos();
                case ccTieneIVA:
                    return QStringList{QStringLiteral("Sí"), QStringLiteral("No")};
                case ccPorcIVA:
                    return r->Porcentajes();
                case ccTipoPersona:
                    return QStringList{QStringLiteral(" "), QStringLiteral("Física"), QStringLiteral("Moral"),
                                       QStringLiteral("Ninguna")};
                case ccRFC:
                    // The RFCs offered depend on the person type in the same row. It is trimmed,
                    // so the blank choice " " arrives empty and RFCs() then lists them all.
                    return r->RFCs(index.sibling(index.row(), ccTipoPersona).data().toString().trimmed());
                default:
                    return std::nullopt;
            }
        },
        [](int col) { return col == ccRFC; });
}

}  // namespace

// The grid and the label are only borrowed, while the window is this object's QObject parent and
// deletes it. columnas decides the kind of grid: only one wide enough to include ccIDDetalle is
// treated as the settlement's, with stored ids in its rows.
RejillaGastos::RejillaGastos(QWidget *ventana, qv::ui::Grid *grid, QLabel *txtRFC, int columnas)
    : QObject(ventana), ventana_(ventana), g_(grid), txtRFC_(txtRFC), columnas_(columnas) {}

// Call it once: each call connects the grid's signals again, so a second one would handle every
// edit twice. Row 0 serves as the title row, which is why the real headers are hidden and data
// rows start at 1.
void RejillaGastos::Prepara(const QString &tituloTasaIEPS, int anchoTotal) {
    g_->setColCount(columnas_);
    g_->setRowCount(1);
    g_->setFixedRows(1);
    QStringList titulos = TitulosCaja().mid(0, columnas_);
    // The titles have just been cut to columnas_, so the grid must be wide enough to include
    // ccIEPSTasa.
    titulos[ccIEPSTasa] = tituloTasaIEPS;
    g_->setRow(0, titulos);
    g_->horizontalHeader()->setVisible(false);
    g_->verticalHeader()->setVisible(false);
    const QList<int> anchos{20, 60, 180, 40, 50, 70, 108, 80, 70, 20, 58, 20, 58, 20, 58, anchoTotal};
    for (int i = 0; i < anchos.size(); ++i) g_->setColWidth(i, anchos[i]);
    // From ccIDCuenta on, the columns carry ids and flags that the row logic reads back; they must
    // exist even though the user does not see them.
    for (int c = ccIDCuenta; c < columnas_; ++c) g_->setColHidden(c, true);
    auto *editores = editoresGasto(this);
    g_->setItemDelegate(editores);
    g_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // After the view has written and closed the edit.
    connect(editores, &QAbstractItemDelegate::closeEditor, this, [this, editores] {
        // The delegate raises avanzar when the edit should move on. It is cleared before Avanza
        // runs, so one key press gives one move and closing an editor in another way gives none.
        if (!editores->avanzar) return;
        editores->avanzar = false;
        Avanza();
    });
    // Amounts are parsed inside CeldaEditada, so the whole handler runs under capturaNumerica with
    // the window at hand.
    connect(g_, &QTableWidget::cellChanged, this,
            [this](int fila, int col) { qv::ui::capturaNumerica(ventana_, [&] { CeldaEditada(fila, col); }); });
    connect(g_, &QTableWidget::currentCellChanged, this, [this](int fila) { MuestraRFC(fila); });
    g_->installEventFilter(this);
    FilaVacia();
}

// Handles Enter while the grid itself has the focus, and consumes it so that the table does not
// act on it as well.
bool RejillaGastos::eventFilter(QObject *objeto, QEvent *evento) {
    // Not an Enter an open editor let through: that one moves on once the edit is written.
    if (objeto == g_ && qv::ui::esEnter(evento) && g_->hasFocus()) {
        Avanza();
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

// Adds the capture row at the end. Every cell is written, even if empty, and the typed-amounts
// mark starts at "0", so CalcularRenglon derives the line from its total until an amount is typed.
void RejillaGastos::FilaVacia() {
    const QSignalBlocker bloqueo(g_);
    const int r = g_->addRow();
    g_->addCheckBox(0, r, false);
    for (int c = 1; c < g_->colCount(); ++c) g_->setCell(c, r, QString());
    g_->setCell(ccModificaSubtotal, r, QStringLiteral("0"));
}

void RejillaGastos::Vacia() {
    {
        const QSignalBlocker bloqueo(g_);
        // One row is left, the titles; FilaVacia then adds the first capture row.
        g_->setRowCount(1);
    }
    FilaVacia();
}

namespace {

// A stored line shown in the settlement's grid.
const QColor kLineaGuardada(0xD8, 0xE4, 0xF8);

// The LEFT JOINs keep a detail whose account, IVA account or RFC is not found; its names just come
// out blank. The :fuera parameter exists only when sinCuenta is true, so the caller must bind it
// under the same condition.
QString textoGuardados(bool sinCuenta) {
    QString sql = QStringLiteral(
        "SELECT d.idcajachicadetalle, d.numfacturacaja, d.idcuentacontable, c.nomcuentacontable, d.porcentajeiva, "
        "d.idcuentaiva, i.nomcuentafijo AS nomctafijoiva, r.tipopersona, r.rfc, d.idrfc, d.subtotal, d.iva, "
        "d.porcentajeretiva, d.retiva, d.porcentajeretisr, d.retisr, d.porcentajeieps, d.ieps, d.total, "
        "d.tieneretenciones FROM \"caja chica detalles\" d LEFT JOIN \"catalogo cuentas contables\" c ON "
        "c.idcuentacontable = d.idcuentacontable LEFT JOIN \"catalogo cuentas contables\" i ON i.idcuentacontable = "
        "d.idcuentaiva LEFT JOIN rfc r ON r.idrfc = d.idrfc WHERE d.idcajachica = :c");
    if (sinCuenta) sql += QStringLiteral(" AND d.idcuentacontable <> :fuera");
    return sql + QStringLiteral(" ORDER BY d.idcajachicadetalle");
}

}  // namespace

// Replaces the rows with the stored details of one reimbursement, leaving out those of account
// sinCuenta when it is above zero. Signals stay blocked throughout, so stored amounts are shown as
// saved and not worked out again. No blank capture row is added at the end.
void RejillaGastos::MuestraGuardados(int idCajaChica, int sinCuenta) {
    const QSignalBlocker bloqueo(g_);
    g_->setRowCount(1);
    const bool liquidacion = columnas_ > ccIDDetalle;
    qv::db::Query d(func->Conexion(), textoGuardados(sinCuenta > 0));
    d.bind(QStringLiteral("c"), idCajaChica);
    if (sinCuenta > 0) d.bind(QStringLiteral("fuera"), sinCuenta);
    for (d.open(); !d.eof(); d.next()) {
        const int f = g_->addRow();
        g_->addCheckBox(0, f, false);
        const auto txt = [&](const char *n) { return d.field(QString::fromLatin1(n)).asString().trimmed(); };
        const auto imp = [&](const char *n) { return qv::conMascara(d.field(QString::fromLatin1(n)).asCurrency()); };
        const auto pct = [&](const char *n) { return PorcentajeTexto(d.field(QString::fromLatin1(n)).asCurrency()); };
        // The IVA answer is rebuilt from the account and the rate: with an account, a rate of 16
        // shows "Sí" and a rate of 0 shows "No"; without an account both IVA cells stay blank.
        const bool conCuentaIVA = d.field(QStringLiteral("idcuentaiva")).asInt64() > 0;
        // The values are laid down by position from ccNumFactura on, hidden columns included, so
        // their order must follow the column enumeration exactly.
        QStringList fila{
            txt("numfacturacaja"),
            txt("nomcuentacontable"),
            conCuentaIVA ? (d.field(QStringLiteral("porcentajeiva")).asCurrency() > Currency() ? QStringLiteral("Sí")
                                                                                               : QStringLiteral("No"))
                         : QString(),
            conCuentaIVA ? txt("nomctafijoiva") : QString(),
            txt("tipopersona").isEmpty() ? QStringLiteral("Ninguna") : txt("tipopersona"),
            txt("rfc"),
            imp("subtotal"),
            imp("iva"),
            pct("porcentajeretiva"),
            imp("retiva"),
            pct("porcentajeretisr"),
            imp("retisr"),
            pct("porcentajeieps"),
            imp("ieps"),
            imp("total"),
            txt("idcuentacontable"),
            txt("idrfc"),
            txt("idcuentaiva"),
            QStringLiteral("0"),
            Bandera(d.field(QStringLiteral("tieneretenciones")).asBoolean()),
            Bandera(d.field(QStringLiteral("ieps")).asCurrency() > Currency()),
            pct("porcentajeieps")};
        // The detail id is what marks a settlement row as stored: PuedeEditar and ReciboDeFila
        // read it from this cell.
        if (liquidacion) fila << QString::number(idCajaChica) << txt("idcajachicadetalle");
        g_->setRow(f, fila, ccNumFactura);
        if (liquidacion)
            for (int c = 1; c < columnas_; ++c) g_->setCellColor(c, f, kLineaGuardada);
    }
}

// Loads the expenses offered under a ledger account. The lists filled by func run in parallel, so
// index i is the same subaccount in each of them. The name is the key to the id and fixed name, so
// if two subaccounts share a name the last one is kept.
void RejillaGastos::LlenaGastos(int idCtaMayor) {
    qv::ui::Lista nombres, ids, numeros, nomFijos, exentas, sinRFC;
    func->LlenaSubCuentasFiltro(idCtaMayor, nombres, ids, numeros, nomFijos, exentas, sinRFC,
                                QStringLiteral("filtrocajachica"));
    gastos_ = {QStringLiteral(" ")};
    gastoPorNombre_.clear();
    for (int i = 0; i < nombres.count(); ++i) {
        const int id = ids.item(i).toInt();
        // Entries without a real id cannot be charged, so they are neither offered nor resolvable
        // by name.
        if (id <= 0) continue;
        gastos_ << nombres.item(i);
        gastoPorNombre_.insert(nombres.item(i), Gasto{id, nomFijos.item(i)});
    }
}

// The rates offered are the fixed names of the subaccounts under IDIVARecuperado. That is why
// CuentaIVA can turn a rate's text straight into an account. Blank names and those starting with
// "[" are left out.
void RejillaGastos::LlenaPorcentajes() {
    qv::ui::Lista fijos;
    func->LlenaNomCuentaFijo(IDIVARecuperado, fijos);
    porcentajes_ = {QStringLiteral(" ")};
    for (const QString &t : fijos.items())
        if (!t.trimmed().isEmpty() && !t.startsWith(u'[')) porcentajes_ << t.trimmed();
}

// Texts are trimmed on loading because they are later compared for equality with trimmed cell
// text.
void RejillaGastos::LlenaRFCs() {
    rfcs_.clear();
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idrfc, rfc, tipopersona, nombre FROM rfc ORDER BY rfc"));
    for (q.open(); !q.eof(); q.next())
        rfcs_.push_back({int(q.field(QStringLiteral("idrfc")).asInt64()),
                         q.field(QStringLiteral("rfc")).asString().trimmed(),
                         q.field(QStringLiteral("tipopersona")).asString().trimmed(),
                         q.field(QStringLiteral("nombre")).asString().trimmed()});
}

// An empty person type gives the whole list; any other must match exactly. The last entry is a
// command, not an RFC: CeldaEditada recognises its literal text, so both places must change
// together.
QStringList RejillaGastos::RFCs(const QString &tipoPersona) const {
    QStringList l{QStringLiteral(" ")};
    for (const RFC &r : rfcs_)
        if (tipoPersona.isEmpty() || r.tipoPersona == tipoPersona) l << r.rfc;
    l << QStringLiteral("[Alta RFC...]");
    return l;
}

// Resolves the IVA account of a line. The CuentaIVAGasto callback has priority: zero or more is
// final, even 0 for no account, and a negative value falls through to the lookup by rate. Without
// a callback answer, a blank rate gives 0 while "0" is looked up like any other rate.
int RejillaGastos::CuentaIVA(const QString &porcentaje) const {
    if (CuentaIVAGasto) {
        const int gasto = CuentaIVAGasto();
        if (gasto >= 0) return gasto;
    }
    const QString p = porcentaje.trimmed();
    if (p.isEmpty() || IDIVARecuperado <= 0) return 0;
    return func->IDSubCuentaPorNomFijo(IDIVARecuperado, p);
}

// Either the displayed name or the subaccount's fixed name is enough, so a subaccount shown under
// another name still counts.
bool RejillaGastos::esNoDeducible(int fila) const {
    return g_->cell(ccTipoGasto, fila).trimmed().toUpper() == u"GASTOS NO DEDUCIBLES" ||
           EsNoDeducible(NomFijo(g_->cell(ccTipoGasto, fila)));
}

// With an account chosen the answer comes from func; the flag cell is used only while the row has
// no account id.
bool RejillaGastos::tieneIEPS(int fila) const {
    const int id = g_->cell(ccIDCuenta, fila).toInt();
    return id > 0 ? func->TieneIEPS(id) : EsBandera(g_->cell(ccTieneIEPS, fila));
}

void RejillaGastos::totales() {
    if (Totales) Totales();
}

// Row 0 never; nothing while a stored document is only shown.  A row whose
// total is filled, other than the last, takes every column; the last row or
// one without total: a stored settlement line none, and under the account
// type "GASTOS NO DEDUCIBLES" no tax cell.
bool RejillaGastos::PuedeEditar(int fila, int col) const {
    if (fila < 1 || col < 1) return false;
    if (SoloLectura && SoloLectura()) return false;
    const bool ultima = fila == g_->rowCount() - 1;
    if (!ultima && !g_->cell(ccTotal, fila).trimmed().isEmpty()) return true;
    if (columnas_ > ccIDDetalle && g_->cell(ccIDDetalle, fila).toInt() > 0) return false;
    if (TipoCuentas && TipoCuentas().trimmed().toUpper() == u"GASTOS NO DEDUCIBLES") {
        // In the settlement grid the blocked range ends at ccRetISR, so ccIEPS needs its own test
        // below.
        const int hasta = columnas_ > ccIDDetalle ? ccRetISR : ccIEPS;
        if (col >= ccTieneIVA && col <= hasta) return false;
        if (col == ccIEPS) return false;
    }
    return true;
}

// Gives the column Enter goes to, or -1 when the row is finished. It also writes: leaving
// ccTieneIVA sets the rate and IVA account again. The signals are blocked so that this does not
// start CeldaEditada in the middle of the move.
int RejillaGastos::Siguiente(int fila, int col) {
    const bool ieps = tieneIEPS(fila);
    const QSignalBlocker bloqueo(g_);
    switch (col) {
        case ccTipoGasto:
            return esNoDeducible(fila) ? ccTotal : ccTieneIVA;
        case ccTieneIVA: {
            const bool con = ConIVA(g_->cell(ccTieneIVA, fila).trimmed());
            // Without IVA the rate is "0" and not blank, because CuentaIVA looks up an account for
            // "0" but gives up on a blank, and RevisaFilaNueva asks for an IVA account on
            // deductible lines either way.
            g_->setCell(ccPorcIVA, fila, con ? PorcentajeTexto(PorcentajeIVAAnual) : QStringLiteral("0"));
            const int iva = CuentaIVA(g_->cell(ccPorcIVA, fila));
            g_->setCell(ccIDCuentaIVA, fila, iva > 0 ? QString::number(iva) : QString());
            return con ? ccPorcIVA : ccTipoPersona;
        }
        case ccTipoPersona:
            if (g_->cell(ccTipoPersona, fila).trimmed() == u"Ninguna") return ieps ? ccSubtotal : ccTotal;
            return ccRFC;
        case ccRFC:
            // Without IEPS the rest can be derived from the total, so the cursor jumps there; a
            // line with IEPS passes through its subtotal first.
            return ieps ? ccSubtotal : ccTotal;
        case ccIVA:
            return ieps ? ccTotal : ccPorcRetIVA;
        case ccTotal:
            return -1;
        default:
            return col + 1;
    }
}

// Moves along the row, then to the next row's number. Only on the last row does it check the line
// and open another, so finishing an earlier row does not run RevisaFilaNueva.
void RejillaGastos::Avanza() {
    const int fila = g_->currentRow(), col = g_->currentColumn();
    if (fila < 1 || col < 0) return;
    const int siguiente = Siguiente(fila, col);
    if (siguiente > 0) {
        g_->setCurrentCell(fila, siguiente);
        return;
    }
    if (fila < g_->rowCount() - 1) {
        g_->setCurrentCell(fila + 1, ccNumFactura);
        return;
    }
    if (SoloLectura && SoloLectura()) return;
    QString mensaje;
    // No row is added when capturaNumerica reports failure or when the check returns a message;
    // the cursor stays where it was so the line can be corrected.
    if (!qv::ui::capturaNumerica(ventana_, [&] { mensaje = RevisaFilaNueva(fila); })) return;
    if (!mensaje.isEmpty()) {
        qv::ui::message(mensaje);
        return;
    }
    FilaVacia();
    g_->setCurrentCell(g_->rowCount() - 1, ccNumFactura);
}

// Returns all the faults of the line joined in one text, empty when it passes. The row is worked
// out first, so the checks see the computed amounts and not what was last typed.
QString RejillaGastos::RevisaFilaNueva(int fila) {
    CalcularRenglon(fila);
    QString m;
    const QString gasto = g_->cell(ccTipoGasto, fila).trimmed();
    if (gasto.isEmpty() || g_->cell(ccIDCuenta, fila).toInt() <= 0) m += QStringLiteral("Seleccione el gasto. ");
    const QString iva = g_->cell(ccTieneIVA, fila).trimmed();
    const Currency montoIVA = qv::ui::importeDe(g_, ccIVA, fila);
    if (iva.isEmpty()) m += QStringLiteral("Determine si tiene iva o no. ");
    if (!ConIVA(iva)) {
        if (montoIVA > Currency()) m += QStringLiteral("Debe estar en cero el total de iva. ");
    } else {
        if (g_->cell(ccPorcIVA, fila).trimmed().isEmpty()) m += QStringLiteral("Seleccione el porcentaje de IVA. ");
        if (montoIVA <= Currency()) m += QStringLiteral("El total de IVA no deber ser 0. ");
    }
    const bool noDeducible = gasto.toUpper() == u"GASTOS NO DEDUCIBLES";
    if (!noDeducible && g_->cell(ccTipoPersona, fila).trimmed() != u"Ninguna" &&
        (g_->cell(ccRFC, fila).trimmed().isEmpty() || g_->cell(ccIDRFC, fila).toInt() <= 0))
        m += QStringLiteral("Seleccione el RFC");
    // This applies to "No" as well as "Sí": a deductible line without IVA still needs the account
    // found for rate "0".
    if (!noDeducible && g_->cell(ccIDCuentaIVA, fila).toInt() <= 0)
        m += QStringLiteral("Seleccione correctamente el porcentaje de IVA. ");
    // The total must match to the last decimal. With subtotal 1,000.00, IVA 160.00, no IEPS, ISR
    // retention 100.00 and IVA retention 106.67, the sum is 953.33; a total of 953.34 is refused.
    const Currency suma = qv::ui::importeDe(g_, ccSubtotal, fila) + montoIVA + qv::ui::importeDe(g_, ccIEPS, fila) -
                          qv::ui::importeDe(g_, ccRetISR, fila) - qv::ui::importeDe(g_, ccRetIVA, fila);
    if (suma != qv::ui::importeDe(g_, ccTotal, fila)) m += QStringLiteral("Las operaciones no concuerdan. ");
    return m;
}

// A cell typed or chosen: the line follows it and the totals are worked out
// again.
void RejillaGastos::CeldaEditada(int fila, int col) {
    // escribiendo_ stops the method from re-entering itself. The check box column and the hidden
    // columns after ccTotal do not trigger a computation.
    if (escribiendo_ || fila < 1 || col == 0 || col > ccTotal) return;
    const bool caja = columnas_ <= ccIDCajaChica;
    {
        escribiendo_ = true;
        const QSignalBlocker bloqueo(g_);
        const QString texto = g_->cell(col, fila).trimmed();
        switch (col) {
            case ccTipoGasto: {
                // The text is used untrimmed because the map's keys are the names just as
                // LlenaGastos received them.
                const Gasto gasto = gastoPorNombre_.value(g_->cell(col, fila));
                g_->setCell(ccIDCuenta, fila, gasto.id > 0 ? QString::number(gasto.id) : QString());
                // The flag is stored in the row so that CalcularRenglon can read it without asking
                // func again on each computation.
                g_->setCell(ccTieneIEPS, fila, Bandera(gasto.id > 0 && func->TieneIEPS(gasto.id)));
                if (gasto.id > 0 && EsNoDeducible(gasto.nomFijo)) {
                    g_->setCell(ccTieneIVA, fila, QStringLiteral("No"));
                    // The range from the rate onward also covers the person type and RFC, so their
                    // hidden ids are cleared with them; otherwise the row would keep pointing at
                    // an RFC it no longer shows.
                    for (int c = ccPorcIVA; c <= (caja ? ccRetISR : ccIEPS); ++c) g_->setCell(c, fila, QString());
                    g_->setCell(ccIDRFC, fila, QString());
                    g_->setCell(ccIDCuentaIVA, fila, QString());
                } else if (gasto.id > 0) {
                    g_->setCell(ccTieneIVA, fila, QStringLiteral("Sí"));
                    g_->setCell(ccPorcIVA, fila, PorcentajeTexto(PorcentajeIVAAnual));
                    g_->setCell(ccIDCuentaIVA, fila, QString::number(CuentaIVA(g_->cell(ccPorcIVA, fila))));
                    // "Moral" is only a default: a person type already chosen survives a change of
                    // expense.
                    if (g_->cell(ccTipoPersona, fila).trimmed().isEmpty())
                        g_->setCell(ccTipoPersona, fila, QStringLiteral("Moral"));
                }
                break;
            }
            case ccTieneIVA:
                g_->setCell(ccPorcIVA, fila, ConIVA(texto) ? PorcentajeTexto(PorcentajeIVAAnual) : QStringLiteral("0"));
                g_->setCell(ccIDCuentaIVA, fila, QString::number(CuentaIVA(g_->cell(ccPorcIVA, fila))));
                break;
            case ccPorcIVA: {
                const int id = CuentaIVA(texto);
                g_->setCell(ccIDCuentaIVA, fila, id > 0 ? QString::number(id) : QString());
                break;
            }
            case ccTipoPersona:
                if (texto == u"Ninguna") {
                    // RFC text and id go together; leaving the id would tie the line to a person
                    // it says it does not have.
                    g_->setCell(ccRFC, fila, QString());
                    g_->setCell(ccIDRFC, fila, QString());
                }
                break;
            case ccRFC:
                if (texto == u"[Alta RFC...]") {
                    g_->setCell(ccRFC, fila, QString());
                    // The guard must be released by hand, since this path returns early. Nothing
                    // is computed here: the command text is removed and PideRFC remembers the row
                    // for RecibeRFC.
                    escribiendo_ = false;
                    PideRFC(fila);
                    return;
                } else {
                    // Text that matches no listed RFC leaves the id blank, which RevisaFilaNueva
                    // reports unless the person type is "Ninguna" or the expense is not
                    // deductible.
                    int id = 0;
                    for (const RFC &r : rfcs_)
                        if (r.rfc == texto) id = r.id;
                    g_->setCell(ccIDRFC, fila, id > 0 ? QString::number(id) : QString());
                }
                break;
            case ccSubtotal:
            case ccIVA:
            case ccRetIVA:
            case ccRetISR:
            case ccIEPS:
                // From here on CalcularRenglon treats the row's amounts as typed and works out the
                // total from them. In this class the mark returns to "0" only when a row is
                // created, by FilaVacia or MuestraGuardados.
                g_->setCell(ccModificaSubtotal, fila, QStringLiteral("-1"));
                break;
            default:
                break;
        }
        escribiendo_ = false;
    }
    CalcularRenglon(fila);
    MuestraRFC(fila);
    totales();
}

void RejillaGastos::PideRFC(int fila) {
    // The row is kept because the current cell may have changed by the time RecibeRFC is called.
    filaRFC_ = fila;
    if (AltaRFC) AltaRFC(fila);
}

// The line worked out by the shared petty-cash arithmetic: from its total,
// or adding up the amounts typed by hand.
void RejillaGastos::CalcularRenglon(int fila) {
    if (fila < 1 || fila >= g_->rowCount()) return;
    CapturaRecibo c;
    c.subtotal = qv::ui::importeDe(g_, ccSubtotal, fila);
    c.iva = qv::ui::importeDe(g_, ccIVA, fila);
    c.retIVA = qv::ui::importeDe(g_, ccRetIVA, fila);
    c.retISR = qv::ui::importeDe(g_, ccRetISR, fila);
    c.ieps = qv::ui::importeDe(g_, ccIEPS, fila);
    c.total = qv::ui::importeDe(g_, ccTotal, fila);
    // Blank and zero are told apart here, because the parsed amount alone cannot tell an empty
    // cell from one holding 0.
    c.retIVAVacio = g_->cell(ccRetIVA, fila).trimmed().isEmpty();
    c.totalVacio = g_->cell(ccTotal, fila).trimmed().isEmpty();
    c.tecleados = EsBandera(g_->cell(ccModificaSubtotal, fila));
    c.tieneIVA = g_->cell(ccTieneIVA, fila).trimmed();
    c.hayPorcIVA = !g_->cell(ccPorcIVA, fila).trimmed().isEmpty();
    c.porcIVA = c.hayPorcIVA ? qv::ui::importeDe(g_, ccPorcIVA, fila) : Currency();
    c.tipoPersonaEmpresa = dbmAdministrativo->TipoPersona;
    c.tipoPersonaRFC = g_->cell(ccTipoPersona, fila).trimmed();
    c.idCuenta = g_->cell(ccIDCuenta, fila).toInt();
    c.nomFijo = NomFijo(g_->cell(ccTipoGasto, fila));
    c.tieneIEPS = EsBandera(g_->cell(ccTieneIEPS, fila));
    // With neither a total nor typed amounts there is nothing to start from, so the row is left as
    // it stands.
    if (c.totalVacio && !c.tecleados) return;
    const ResultadoRecibo r = CalculaRecibo(c);
    if (!r.calculado) return;
    // escribiendo_ is already false when CeldaEditada calls this method, so only the blocker
    // prevents these writes from coming back as edits, which would mark the computed amounts as
    // typed and compute again.
    const QSignalBlocker bloqueo(g_);
    const auto importe = [&](int col, Currency v) {
        g_->setCell(col, fila, qv::conMascara(v));
        // Changing the alignment also raises cellChanged, so it too depends on the blocker above.
        g_->item(fila, col)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    importe(ccSubtotal, r.importes.Subtotal);
    importe(ccIVA, r.importes.IVA);
    importe(ccRetIVA, r.importes.RetIVA);
    importe(ccRetISR, r.importes.RetISR);
    importe(ccIEPS, r.importes.IEPS);
    importe(ccTotal, r.importes.Total);
    g_->setCell(ccPorcRetIVA, fila,
                r.retenciones.PorcIVA > 0 ? CalculoGasto::TextoPorcentaje(r.retenciones.PorcIVA) : QString());
    g_->setCell(ccPorcRetISR, fila, PorcentajeTexto(r.retenciones.PorcISR));
    g_->setCell(ccPorcIEPS, fila, PorcentajeTexto(r.porcIEPS));
    // The same rate goes into two columns; ReciboDeFila reads it from this one, so they must be
    // written together.
    g_->setCell(ccIEPSTasa, fila, PorcentajeTexto(r.porcIEPS));
    g_->setCell(ccTieneRetencion, fila, Bandera(r.retenciones.Tiene));
    const int iva = CuentaIVA(g_->cell(ccPorcIVA, fila));
    // An account that cannot be found does not erase the one already in the row.
    if (iva > 0) g_->setCell(ccIDCuentaIVA, fila, QString::number(iva));
}

// Copies a row into a record without computing or changing anything. Fields with no column read
// here, such as uuid, nomRFC or the freight amounts, keep their defaults.
ReciboCaja RejillaGastos::ReciboDeFila(int fila) const {
    ReciboCaja r;
    r.numFactura = g_->cell(ccNumFactura, fila).trimmed();
    r.tipoGasto = g_->cell(ccTipoGasto, fila);
    r.nomFijo = NomFijo(r.tipoGasto);
    r.tieneIVA = g_->cell(ccTieneIVA, fila).trimmed();
    r.porcIVA = qv::ui::importeDe(g_, ccPorcIVA, fila);
    r.tipoPersona = g_->cell(ccTipoPersona, fila).trimmed();
    r.rfc = g_->cell(ccRFC, fila).trimmed();
    r.subtotal = qv::ui::importeDe(g_, ccSubtotal, fila);
    r.iva = qv::ui::importeDe(g_, ccIVA, fila);
    r.retIVA = qv::ui::importeDe(g_, ccRetIVA, fila);
    r.retISR = qv::ui::importeDe(g_, ccRetISR, fila);
    r.ieps = qv::ui::importeDe(g_, ccIEPS, fila);
    r.total = qv::ui::importeDe(g_, ccTotal, fila);
    r.porcRetIVA = qv::tasaDeTexto(g_->cell(ccPorcRetIVA, fila)).toDouble();
    r.porcRetISR = qv::ui::importeDe(g_, ccPorcRetISR, fila);
    r.porcIEPS = qv::ui::importeDe(g_, ccIEPSTasa, fila);
    r.idCuenta = g_->cell(ccIDCuenta, fila).toInt();
    r.idRFC = g_->cell(ccIDRFC, fila).toInt();
    r.idCuentaIVA = g_->cell(ccIDCuentaIVA, fila).toInt();
    r.tieneRetencion = EsBandera(g_->cell(ccTieneRetencion, fila));
    r.tieneIEPS = EsBandera(g_->cell(ccTieneIEPS, fila));
    // The narrower grid has no id columns, so its records keep idDetalle at 0 and guardado()
    // answers false.
    if (columnas_ > ccIDDetalle) {
        r.idCajaChica = g_->cell(ccIDCajaChica, fila).toInt();
        r.idDetalle = g_->cell(ccIDDetalle, fila).toInt();
    }
    return r;
}

Currency RejillaGastos::Total() const {
    Currency total;
    for (int f = 1; f < g_->rowCount(); ++f) total += qv::ui::importeDe(g_, ccTotal, f);
    return total;
}

// Shows the name belonging to the row's RFC. The title row, a row of -1 and an unlisted RFC all
// end in "NINGUNO".
void RejillaGastos::MuestraRFC(int fila) {
    QString nombre;
    if (fila > 0)
        for (const RFC &r : rfcs_)
            if (r.rfc == g_->cell(ccRFC, fila).trimmed()) nombre = r.nombre;
    txtRFC_->setText(QStringLiteral("RFC Seleccionado: ") + (nombre.isEmpty() ? QStringLiteral("NINGUNO") : nombre));
}

// Puts the RFC handed back into the row that asked for it. One not yet listed is added to rfcs_,
// so that the editor offers it and CeldaEditada can find its id without reloading the table.
void RejillaGastos::RecibeRFC(const RFCDevuelto &r) {
    if (r.idRFC <= 0) return;
    bool listado = false;
    for (const RFC &x : rfcs_) listado = listado || x.id == r.idRFC;
    if (!listado) rfcs_.push_back({r.idRFC, r.rfc.trimmed(), r.tipoPersona.trimmed(), r.nombre.trimmed()});
    // The remembered row may have been removed in the meantime; the current row then takes its
    // place.
    const int fila = filaRFC_ > 0 && filaRFC_ < g_->rowCount() ? filaRFC_ : g_->currentRow();
    if (fila < 1) return;
    {
        const QSignalBlocker bloqueo(g_);
        g_->setCell(ccRFC, fila, r.rfc.trimmed());
        g_->setCell(ccIDRFC, fila, QString::number(r.idRFC));
    }
    txtRFC_->setText(QStringLiteral("RFC Seleccionado: ") + r.rfc.trimmed());
    g_->setCurrentCell(fila, ccPorcIEPS);
}

// Turns a line without total into a non-deductible one when that account type is chosen. It acts
// only if the grid already adds up to more than zero, and it leaves a line that has a total
// untouched.
void RejillaGastos::LineaNoDeducible(int idCtaMayor) {
    if (!TipoCuentas || TipoCuentas().trimmed().toUpper() != u"GASTOS NO DEDUCIBLES") return;
    {
        // The tolerant reading is limited to this block, so it covers the sum and nothing that
        // follows.
        const qv::LecturaTolerante tolerante;
        if (Total() <= Currency()) return;
    }
    const int fila = g_->currentRow() >= 1 ? g_->currentRow() : g_->rowCount() - 1;
    if (fila < 1 || !g_->cell(ccTotal, fila).trimmed().isEmpty()) return;
    const int id = idCtaMayor > 0 ? func->IDSubCuentaPorNombre(idCtaMayor, QStringLiteral("Gastos No Deducibles")) : 0;
    const QSignalBlocker bloqueo(g_);
    const auto vacia = [&](int desde, int hasta) {
        for (int c = desde; c <= hasta; ++c) g_->setCell(c, fila, QString());
    };
    // Both the visible tax cells and the hidden RFC and IVA account ids are emptied before "No"
    // and the expense are written, so nothing of the earlier choice remains.
    vacia(ccPorcIVA, ccIEPS);
    vacia(ccIDRFC, ccIDCuentaIVA);
    g_->setCell(ccTieneIVA, fila, QStringLiteral("No"));
    if (id > 0) {
        const QString nombre = func->NomCuentaPorID(id);
        // The line reads its fixed name as the listed expenses do, even when
        // the subaccount is not offered for petty cash.
        if (!gastoPorNombre_.contains(nombre)) gastoPorNombre_.insert(nombre, Gasto{id, func->NomCuentaFijoPorID(id)});
        g_->setCell(ccTipoGasto, fila, nombre);
        g_->setCell(ccIDCuenta, fila, QString::number(id));
        g_->setCell(ccTieneIEPS, fila, Bandera(func->TieneIEPS(id)));
    } else {
        // If the subaccount is not found the expense is blanked, so RevisaFilaNueva will ask for
        // one.
        g_->setCell(ccTipoGasto, fila, QString());
        g_->setCell(ccIDCuenta, fila, QString());
    }
}

void RejillaGastos::QuitaMarcadas() {
    {
        const QSignalBlocker bloqueo(g_);
        // It runs from the bottom up because removing a row shifts those below it; going down
        // would skip the row after each one removed.
        for (int f = g_->rowCount() - 1; f >= 1; --f)
            if (g_->isChecked(0, f)) g_->removeRowAt(f);
    }
    // Keeps a row open for capture at the end. If rows 1 and 2 have totals and the blank row 3 is
    // removed, row 2 becomes the last and a new blank row is added; if only row 2 is removed, the
    // old blank row still serves.
    if (g_->rowCount() < 2 || !g_->cell(ccTotal, g_->rowCount() - 1).trimmed().isEmpty()) FilaVacia();
    qv::ui::capturaNumerica(ventana_, [this] { totales(); });
}

}  // namespace qv::cajachica
