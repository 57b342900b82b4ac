/*
 * Hands guías over to a driver for collection. A driver is chosen by number, by name, through a
 * load report or in the driver window, and all four routes fill the same members: IDChofer,
 * NumChofer, NomChofer and IDCuentaChofer. Guías then come into the grid from the load report or
 * from typed numbers, and the amounts to collect can be edited there. The grid itself is the store
 * of the capture: Filas rebuilds the records from its cells, hidden ones included, and
 * btnGuardarClick passes them to guardaEntrega and marks the rows saved.
 */
#include "freight/TfrmAltaGuiaCobLiq.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaGuiaCobLiq.h"

#include <QHeaderView>
#include <QShowEvent>

TfrmAltaGuiaCobLiq *frmAltaGuiaCobLiq = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaGuiaCobLiq, frmAltaGuiaCobLiq)

namespace {

using qv::Currency;
using qv::freight::GuiaACobrar;

// Sent to the windows opened from here; RecibeChofer compares it to know that a driver comes back
// for this window.
const QString kOrigen = QStringLiteral("Alta Guias CobLiq");

// The columns of the hand-over grid.
enum Col {
    // Grid positions from 0, with cColumnas (15) as their count. The header texts in the
    // constructor and the values in agregaFila follow this order, and cFecha to cACobrar, then
    // cIDFactura to the end, are used as ranges, so a new column must go in the right block.
    cMarca,
    cFecha,
    cGuia,
    cCliente,
    cImporte,
    cSaldo,
    cACobrar,
    cIDFactura,
    cIDCliente,
    cNomSubCtaIVA,
    cIVA,
    cSerie,
    cNumFactura,
    cIDRFC,
    cIDDeudor,
    cColumnas
};
const QColor kGuardada(216, 228, 248);

// The id or number an entry of a list stands for; 0 for the first entry.
int numeroDeEntrada(const QComboBox *c) {
    // A box with nothing selected (index -1) also gives 0, as does a text that is no number.
    return c->currentIndex() > 0 ? c->currentText().trimmed().toInt() : 0;
}

// The match ignores case. A text the list lacks leaves the selection as it was.
void eligeTexto(QComboBox *c, const QString &texto) {
    const int i = c->findText(texto, Qt::MatchFixedString);
    if (i >= 0) c->setCurrentIndex(i);
}

}  // namespace

TfrmAltaGuiaCobLiq::TfrmAltaGuiaCobLiq(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmAltaGuiaCobLiq>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    // Closing destroys the window, and the destructor then clears the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // The hand-over grid: the header row with its tick-all box, one blank row.
    qv::ui::Grid *g = u->grdAplicarGuias;
    g->setColCount(cColumnas);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("Fecha"), QStringLiteral("Guía No."), QStringLiteral("Cliente"),
                  QStringLiteral("Importe"), QStringLiteral("Saldo actual"), QStringLiteral("Importe a cobrar"),
                  QStringLiteral("IDFactura"), QStringLiteral("IDCtaCliente"), QStringLiteral("NomSubCtaIVA"),
                  QStringLiteral("IVA"), QStringLiteral("Serie"), QStringLiteral("Num Factura"),
                  QStringLiteral("IDRFC"), QStringLiteral("IDDeudorDiverso")});
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->setRowHeight(0, 38);
    g->setColWidth(cMarca, 25);
    // Widths for the six visible columns after the tick box, read from cFecha on: cCliente is
    // column 3, so it takes anchos[2], 320.
    const int anchos[] = {80, 90, 320, 90, 90, 90};
    for (int c = cFecha; c <= cACobrar; ++c) g->setColWidth(c, anchos[c - cFecha]);
    // Hidden, not left out: Filas reads the ids, the IVA and the serie back from these cells when
    // saving.
    for (int c = cIDFactura; c < cColumnas; ++c) g->setColHidden(c, true);
    g->addCheckBox(cMarca, 0, false);
    // Typing opens a cell's editor (only "Importe a cobrar" takes it).
    const auto teclear =
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;
    g->setEditTriggers(teclear);
    // The typed numbers: ten by five cells, no fixed rows.
    qv::ui::Grid *s = u->grdSelGuia;
    s->setColCount(10);
    s->setRowCount(5);
    s->horizontalHeader()->setVisible(false);
    s->verticalHeader()->setVisible(false);
    for (int c = 0; c < 10; ++c) s->setColWidth(c, 80);
    s->verticalHeader()->setDefaultSectionSize(22);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Exactly the cells plus the frame: 800 by 110 pixels inside it. With the scroll bars off, a
    // change to the columns, rows or their sizes must be repeated here or cells get cut off.
    s->setFixedSize(10 * 80 + 2 * s->frameWidth(), 5 * 22 + 2 * s->frameWidth());
    s->setEditTriggers(teclear);

    // Read once per window; each save reuses these accounts.
    cuentas_ = qv::freight::CuentasCobranza::lee();
    qv::ui::Lista numeros(u->cbxChofer), nombres(u->cbxNomChofer);
    func->LlenaChoferes(cbxIDChofer, numeros, nombres, QStringLiteral("Activo"));
    qv::ui::Lista informes(u->cbxNumInforme);
    func->LlenaInformesCarga(informes);

    // activated fires for the user's choice, not for setCurrentIndex, so the number and name
    // handlers can set each other's box without calling one another in a loop.
    connect(u->cbxChofer, &QComboBox::activated, this, [this] { cbxChoferChange(); });
    connect(u->cbxNomChofer, &QComboBox::activated, this, [this] { cbxNomChoferChange(); });
    connect(u->cbxNumInforme, &QComboBox::activated, this, [this] { cbxNumInformeChange(); });
    // Enter looks the driver up again and moves on by the result: to the first cell for typed
    // numbers when he is found, otherwise to the list of names.
    qv::ui::onEnter(u->cbxChofer, [this, u] {
        cbxChoferChange();
        if (IDChofer > 0) {
            u->grdSelGuia->setCurrentCell(0, 0);
            u->grdSelGuia->setFocus();
        } else {
            u->cbxNomChofer->setFocus();
        }
    });
    qv::ui::onEnter(u->cbxNomChofer, [this, u] {
        cbxNomChoferChange();
        if (IDChofer > 0) {
            u->grdSelGuia->setCurrentCell(0, 0);
            u->grdSelGuia->setFocus();
        }
    });
    // This button and the save go through conCapturaNumerica, as both read numbers out of grid
    // cells.
    connect(u->btnSelInforme, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnSelInformeClick(); }));
    connect(u->btnSalida, &QPushButton::clicked, this, [this] { btnSalidaClick(); });
    connect(u->btnEliminarSel, &QPushButton::clicked, this, [this] { btnEliminarSelClick(); });
    connect(u->btnGuardar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] {
        LimpiarPantalla();
        ui->cbxChofer->setFocus();
    });
    connect(u->btnAltaClientes, &QPushButton::clicked, this, [this] { btnAltaClientesClick(); });
    connect(u->btnGenRep, &QPushButton::clicked, this, [this] { btnGenRepClick(); });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // itemChanged also fires for changes made by code, which is why the methods that fill the grid
    // block its signals. The ticks set in the first branch do come back here, but a tick cell
    // below the header matches neither branch.
    connect(g, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->row() == 0 && item->column() == cMarca) {
            // The header's box ticks or clears every row.
            const bool marcado = ui->grdAplicarGuias->isChecked(cMarca, 0);
            for (int r = 1; r < ui->grdAplicarGuias->rowCount(); ++r)
                if (ui->grdAplicarGuias->hasCheckBox(cMarca, r)) ui->grdAplicarGuias->setChecked(cMarca, r, marcado);
        } else if (item->row() > 0 && item->column() == cACobrar) {
            // A number typed shows with the grid's mask; anything else stays as typed for the save to refuse.
            if (!item->text().trimmed().isEmpty()) {
                // Signals are blocked around setText, or writing the masked text would call this
                // handler again for the same cell.
                try {
                    const QString conMascara = qv::conMascara(qv::importeDeTexto(item->text()));
                    const QSignalBlocker bloqueo(ui->grdAplicarGuias);
                    item->setText(conMascara);
                } catch (const qv::TextConversionError &) {
                }
            }
            // Also runs for a cell left blank or holding no number, so the total drops the amount
            // it had before.
            grdAplicarGuiasEditingDone();
        }
    });
}

TfrmAltaGuiaCobLiq::~TfrmAltaGuiaCobLiq() {
    // Clears the global only when it points to this window, so that another instance registered
    // there is kept.
    if (frmAltaGuiaCobLiq == this) frmAltaGuiaCobLiq = nullptr;
}

void TfrmAltaGuiaCobLiq::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again; without this flag a later one
    // would run FormShow and wipe the capture.
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

void TfrmAltaGuiaCobLiq::FormShow() {
    LimpiarPantalla();
    ui->cbxChofer->setFocus();
}

void TfrmAltaGuiaCobLiq::LimpiarPantalla() {
    auto *u = ui.get();
    u->dtpFecha->setDate(QDate::currentDate());
    for (int r = 0; r < u->grdSelGuia->rowCount(); ++r)
        for (int c = 0; c < u->grdSelGuia->colCount(); ++c) u->grdSelGuia->setCell(c, r, QString());
    IDChofer = NumChofer = IDCuentaChofer = 0;
    NomChofer.clear();
    // Entry 0 is the one that stands for no driver; -1 is for a list with no entries.
    u->cbxChofer->setCurrentIndex(u->cbxChofer->count() > 0 ? 0 : -1);
    u->cbxNomChofer->setCurrentIndex(u->cbxNomChofer->count() > 0 ? 0 : -1);
    qv::ui::Grid *g = u->grdAplicarGuias;
    // Held to the end of the method, so that rebuilding the rows and clearing the header's tick do
    // not reach the itemChanged handler.
    const QSignalBlocker bloqueo(g);
    // Drops all but the header, then adds one blank row with its tick box: the state agregaFila
    // recognises as an empty grid.
    g->setRowCount(1);
    g->addCheckBox(cMarca, g->addRow(), false);
    g->setChecked(cMarca, 0, false);
    TotalFacturas = Currency();
    u->edtTotalFacturas->clear();
}

// The driver of the branch with the number chosen.
void TfrmAltaGuiaCobLiq::cbxChoferChange() {
    auto *u = ui.get();
    NumChofer = numeroDeEntrada(u->cbxChofer);
    // Reset before the search, so a number that is not found does not keep showing the previous
    // driver's name.
    u->cbxNomChofer->setCurrentIndex(u->cbxNomChofer->count() > 0 ? 0 : -1);
    // A query shared through qry, not one of this window's own: closed before binding in case it
    // was left open, and closed again once the fields are read.
    qv::db::Query &q = qry->ChoferesporNum;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("pNumChofer"), NumChofer);
    q.open();
    // Not found clears the id, the name and the account, while NumChofer keeps the number chosen.
    // IDChofer is what the Enter handler tests.
    if (q.eof()) {
        IDChofer = IDCuentaChofer = 0;
        NomChofer.clear();
    } else {
        IDChofer = int(q.field(QStringLiteral("idchofer")).asInt64());
        NomChofer = q.field(QStringLiteral("nomchofer")).asString();
        IDCuentaChofer = int(q.field(QStringLiteral("idcuentadocporcob")).asInt64());
    }
    q.close();
    if (!NomChofer.isEmpty()) eligeTexto(u->cbxNomChofer, NomChofer);
}

// The active driver of that name; kept to the current company and branch,
// as the list it is chosen from.
void TfrmAltaGuiaCobLiq::cbxNomChoferChange() {
    auto *u = ui.get();
    // The first entry gives an empty name; the search still runs with it, and its result sets the
    // ids.
    NomChofer = u->cbxNomChofer->currentIndex() > 0 ? u->cbxNomChofer->currentText() : QString();
    u->cbxChofer->setCurrentIndex(u->cbxChofer->count() > 0 ? 0 : -1);
    // Two active drivers of the branch may share a name; the lowest idchofer is taken, so of 12
    // and 40 it is 12.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idchofer, numchofer, nomchofer, idcuentadocporcob FROM "
                                   "vista_choferes_datos_completos WHERE nomchofer = :n AND estadoregistro = 'Activo' "
                                   "AND idempresa = :e AND idsucursal = :s ORDER BY idchofer LIMIT 1"));
    q.bind(QStringLiteral("n"), NomChofer);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.open();
    if (q.eof()) {
        IDChofer = NumChofer = IDCuentaChofer = 0;
    } else {
        IDChofer = int(q.field(QStringLiteral("idchofer")).asInt64());
        NumChofer = int(q.field(QStringLiteral("numchofer")).asInt64());
        IDCuentaChofer = int(q.field(QStringLiteral("idcuentadocporcob")).asInt64());
    }
    q.close();
    if (NumChofer > 0) eligeTexto(u->cbxChofer, QString::number(NumChofer));
}

// The load report of the branch with the number chosen, and its driver.
void TfrmAltaGuiaCobLiq::cbxNumInformeChange() {
    // A report brings its driver along, replacing the one chosen before. IDInforme is kept for
    // btnSelInformeClick, which loads the guías; choosing the report adds none.
    const int numero = numeroDeEntrada(ui->cbxNumInforme);
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idinformecarga, idchofer, numchofer, nomchofer FROM vista_informe_carga "
                                   "WHERE numinforme = :n AND idempresa = :e AND idsucursal = :s"));
    q.bind(QStringLiteral("n"), numero);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.open();
    if (q.eof()) {
        IDInforme = IDChofer = NumChofer = 0;
        NomChofer.clear();
    } else {
        IDInforme = int(q.field(QStringLiteral("idinformecarga")).asInt64());
        IDChofer = int(q.field(QStringLiteral("idchofer")).asInt64());
        NumChofer = int(q.field(QStringLiteral("numchofer")).asInt64());
        NomChofer = q.field(QStringLiteral("nomchofer")).asString();
    }
    q.close();
    // The account is not among the columns read from the report, so it is looked up by the
    // driver's id. With no report found that id is 0, and no row means account 0.
    qv::db::Query &c = qry->ChoferesporID;
    c.close();
    c.bind(QStringLiteral("pIDChofer"), IDChofer);
    c.open();
    IDCuentaChofer = c.eof() ? 0 : int(c.field(QStringLiteral("idcuentadocporcob")).asInt64());
    c.close();
    eligeEnListas();
}

// Brings both boxes in line with the members. An empty name or a number of 0 leaves its box alone.
void TfrmAltaGuiaCobLiq::eligeEnListas() {
    if (!NomChofer.isEmpty()) eligeTexto(ui->cbxNomChofer, NomChofer);
    if (NumChofer > 0) eligeTexto(ui->cbxChofer, QString::number(NumChofer));
}

void TfrmAltaGuiaCobLiq::agregaFila(const GuiaACobrar &f) {
    qv::ui::Grid *g = ui->grdAplicarGuias;
    const QSignalBlocker bloqueo(g);
    // The blank row left by LimpiarPantalla or btnEliminarSelClick is filled first; otherwise a
    // row is added with its own tick box. Starting from an empty grid, three guías land in rows 1,
    // 2 and 3.
    int r = g->rowCount() - 1;
    if (!(g->rowCount() == 2 && g->cell(cGuia, 1).trimmed().isEmpty())) {
        r = g->addRow();
        g->addCheckBox(cMarca, r, false);
    }
    using qv::conMascara;
    // Written from cFecha on, so the tick box in column 0 is not touched. The last value, for
    // cIDDeudor, stays blank until btnGuardarClick writes the id of the saved record there.
    g->setRow(r,
              {f.fecha.toString(QStringLiteral("dd/MM/yyyy")), f.numFacComp, f.cliente, conMascara(f.importe),
               conMascara(f.saldo), conMascara(f.aCobrar), QString::number(f.idFactura), QString::number(f.idCliente),
               f.nomSubCtaIVA, conMascara(f.iva), f.serie, QString::number(f.numFactura), QString::number(f.idRFC),
               QString()},
              cFecha);
    for (int c = cFecha; c < cColumnas; ++c) {
        QTableWidgetItem *i = g->item(r, c);
        if (!i) continue;
        // Of the cells written here, "Importe a cobrar" is the one left open to typing.
        if (c != cACobrar) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        if (c >= cImporte && c <= cACobrar) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TfrmAltaGuiaCobLiq::agrega(const qv::freight::GuiasRecogidas &r) {
    // The guías that were found go in even when others failed; the warning comes after them.
    for (const GuiaACobrar &f : r.guias) agregaFila(f);
    if (r.error) qv::ui::message(r.aviso(), qv::ui::Icon::Warning);
    // Needed because agregaFila blocks the grid's signals, so the rows it adds do not update the
    // total themselves.
    grdAplicarGuiasEditingDone();
}

void TfrmAltaGuiaCobLiq::btnSelInformeClick() {
    // Invoice ids already in the grid go along with the request for the report's guías; cells
    // whose id is not above 0 are left out of the set.
    QSet<int> enRejilla;
    for (int r = 1; r < ui->grdAplicarGuias->rowCount(); ++r) {
        const int id = qv::ui::enteroDe(ui->grdAplicarGuias, cIDFactura, r);
        if (id > 0) enRejilla.insert(id);
    }
    agrega(qv::freight::guiasDeInforme(IDInforme, enRejilla, IDCuentaChofer));
}

void TfrmAltaGuiaCobLiq::btnSalidaClick() {
    qv::ui::Grid *s = ui->grdSelGuia;
    QStringList numeros;
    // Column by column, top to bottom, each cell emptied as it is read.
    for (int c = 0; c < s->colCount(); ++c)
        for (int r = 0; r < s->rowCount(); ++r) {
            const QString t = s->cell(c, r).trimmed();
            if (t.isEmpty()) continue;
            // Emptied at once, so a second click does not ask for the same numbers again. Those
            // refused are therefore not left in the cells.
            s->setCell(c, r, QString());
            numeros << t;
        }
    // Compared by guía number here, not by invoice id as for a load report, because a typed number
    // is all there is to go by.
    QSet<QString> enRejilla;
    for (int r = 1; r < ui->grdAplicarGuias->rowCount(); ++r) {
        const QString n = ui->grdAplicarGuias->cell(cGuia, r).trimmed();
        if (!n.isEmpty()) enRejilla.insert(n);
    }
    agrega(qv::freight::guiasPorNumero(numeros, enRejilla, IDCuentaChofer));
}

// The sum of "Importe a cobrar"; a cell that is no number counts 0 here (the
// save refuses it).
void TfrmAltaGuiaCobLiq::grdAplicarGuiasEditingDone() {
    // Tolerant reading lasts as long as this object, so it must stay a named local up to the end
    // of the sum.
    const qv::LecturaTolerante tolerante;
    // Added up from zero each time rather than adjusted, so edits, new rows and removed rows need
    // no separate handling.
    TotalFacturas = Currency();
    for (int r = 1; r < ui->grdAplicarGuias->rowCount(); ++r)
        TotalFacturas += qv::ui::importeDe(ui->grdAplicarGuias, cACobrar, r);
    ui->edtTotalFacturas->setText(qv::conMascara(TotalFacturas));
}

void TfrmAltaGuiaCobLiq::btnEliminarSelClick() {
    qv::ui::Grid *g = ui->grdAplicarGuias;
    {
        const QSignalBlocker bloqueo(g);
        // The signals must already be blocked here: clearing the header's box would otherwise make
        // the itemChanged handler clear the tick of each row, and the loop below would find none
        // to remove.
        g->setChecked(cMarca, 0, false);
        // From the bottom up, because removing a row shifts those below it: with rows 2 and 3
        // ticked, going down would remove 2 and then skip the old 3, now in its place.
        for (int r = g->rowCount() - 1; r >= 1; --r)
            if (g->isChecked(cMarca, r)) g->removeRowAt(r);
        // When all rows went, the blank one comes back, as agregaFila expects of an empty grid.
        if (g->rowCount() == 1) g->addCheckBox(cMarca, g->addRow(), false);
    }
    grdAplicarGuiasEditingDone();
}

// One record per grid row below the header, in the same order and with none skipped, so record i
// is always row i + 1. btnGuardarClick relies on this to mark the rows.
QList<GuiaACobrar> TfrmAltaGuiaCobLiq::Filas() const {
    const qv::ui::Grid *g = ui->grdAplicarGuias;
    // Comes before any record is built, as this is the column the user types in; the total's
    // tolerant reading does not apply here.
    qv::ui::compruebaNumeros(g, {cACobrar});
    QList<GuiaACobrar> filas;
    for (int r = 1; r < g->rowCount(); ++r) {
        GuiaACobrar f;
        // Must use the format agregaFila writes; a blank or different text gives an invalid QDate.
        f.fecha = QDate::fromString(g->cell(cFecha, r), QStringLiteral("dd/MM/yyyy"));
        f.numFacComp = g->cell(cGuia, r).trimmed();
        f.cliente = g->cell(cCliente, r);
        // Amounts make a round trip through the masked text in the cell, so the record holds what
        // the grid shows.
        f.importe = qv::importeDeTexto(g->cell(cImporte, r));
        f.saldo = qv::importeDeTexto(g->cell(cSaldo, r));
        f.aCobrar = qv::ui::importeDe(g, cACobrar, r);
        f.idFactura = qv::ui::enteroDe(g, cIDFactura, r);
        f.idCliente = qv::ui::enteroDe(g, cIDCliente, r);
        f.nomSubCtaIVA = g->cell(cNomSubCtaIVA, r).trimmed();
        f.iva = qv::importeDeTexto(g->cell(cIVA, r));
        f.serie = g->cell(cSerie, r).trimmed();
        f.numFactura = qv::ui::enteroDe(g, cNumFactura, r);
        f.idRFC = qv::ui::enteroDe(g, cIDRFC, r);
        // Blank on a row not yet saved. After a save it carries the id written back by
        // btnGuardarClick, so another save hands that id to guardaEntrega again.
        f.idDeudorDiverso = qv::ui::enteroDe(g, cIDDeudor, r);
        filas << f;
    }
    return filas;
}

void TfrmAltaGuiaCobLiq::btnGuardarClick() {
    // Not const: after the save, idDeudorDiverso is read from these same records to fill the grid.
    QList<GuiaACobrar> filas = Filas();
    qv::freight::ChoferCobranza chofer{IDChofer, NomChofer, IDCuentaChofer};
    const qv::freight::ResultadoEntrega r = qv::freight::guardaEntrega(chofer, cuentas_, ui->dtpFecha->date(), filas);
    // On failure the method leaves here, before the driver's account or the grid is touched, so
    // the capture stays as typed.
    if (!r.guardado) {
        qv::ui::message(
            r.mensaje.isEmpty() ? QStringLiteral("Hubo errores al guardar el documento por cobrar") : r.mensaje,
            qv::ui::Icon::Warning);
        return;
    }
    // The account is taken back from the record passed to the save, so that later searches and
    // saves use the value it holds now.
    IDCuentaChofer = chofer.idCuentaChofer;
    qv::ui::Grid *g = ui->grdAplicarGuias;
    {
        const QSignalBlocker bloqueo(g);
        // r.filas holds positions in the list, which starts at 0 while the grid has its header in
        // row 0: position 0 is grid row 1. Rows not listed keep their look and stay editable.
        for (int i : r.filas) {
            const int fila = i + 1;
            g->setCell(cIDDeudor, fila, QString::number(filas[i].idDeudorDiverso));
            // A saved row takes no more typing (its colour set first: that sets the cell's look again).
            for (int c = cFecha; c <= cACobrar; ++c) {
                g->setCellColor(c, fila, kGuardada);
                if (QTableWidgetItem *celda = g->item(fila, c)) celda->setFlags(celda->flags() & ~Qt::ItemIsEditable);
            }
        }
    }
    qv::ui::message(QStringLiteral("Se guardaron correctamente las guías"));
}

void TfrmAltaGuiaCobLiq::btnAltaClientesClick() {
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmAltaChofer"),
        {{QStringLiteral("Origen"), kOrigen}, {QStringLiteral("NomCtaMayor"), QStringLiteral("DOCUMENTOS POR COBRAR")}},
        qv::shell::VentanasRegistro::titulo(dbmAdministrativo->RazonSocial, QStringLiteral("  -  ALTA DE CHOFER")));
}

// The driver the driver window saved or looked up, chosen in the lists when
// they hold him (they are not read again).
void TfrmAltaGuiaCobLiq::RecibeChofer(const ChoferDevuelto &chofer) {
    // The origin tells whether the driver was asked for from here; any other answer is ignored and
    // the current driver kept.
    if (chofer.origen != kOrigen) return;
    IDCuentaChofer = chofer.idCuentaChofer;
    IDChofer = chofer.idChofer;
    NumChofer = chofer.numChofer;
    NomChofer = chofer.nomChofer;
    // A driver missing from the lists still counts: the save and the searches use the members, not
    // the boxes.
    eligeEnListas();
}

void TfrmAltaGuiaCobLiq::btnGenRepClick() {
    // The report window receives the origin alone; the driver chosen here is not passed on.
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmRepGuiasEntChofer"), {{QStringLiteral("Origen"), kOrigen}},
        qv::shell::VentanasRegistro::titulo(dbmAdministrativo->RazonSocial,
                                            QStringLiteral("  -  REPORTE DE GUÍAS ENTREGAGAS AL CHOFER")));
}
