/*
 * Loads a year of tax declarations from the database into two month-by-month grids, takes what is
 * typed there, and saves or deletes it month by month. The grid cells are the working state: tax
 * ids, the payment id and the modified mark live in rows of the model, and saving rebuilds each
 * month from them. Loading empties the grids, reads the taxes, matches payments to them by capture
 * line and then totals. An edit passes through the delegate to the window's check, which marks the
 * month as touched. One modify flag, opened by a password, unlocks months that already have a
 * payment in both grids.
 */
#include "taxes/TfrmAltaPagosImpRef.h"

#include "accounting/polizas/TfrmVerContabilidad.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "taxes/AnchoColumnas.h"
#include "taxes/GuardaImpRef.h"
#include "taxes/TfrmSeleccionaMes.h"
#include "ui_TfrmAltaPagosImpRef.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTableView>

TfrmAltaPagosImpRef *frmAltaPagosImpRef = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaPagosImpRef, frmAltaPagosImpRef)

using qv::Currency;
using qv::taxes::MesImpRef;
using qv::taxes::RejillaImpRef;
using VentanaImpRef = TfrmAltaPagosImpRef;

namespace {

// Invalid dates and those up to 01/01/1900 count as no date and give an empty text: 1900-01-01
// shows blank, 1900-01-02 shows 02/01/1900.
QString fechaCeldaRef(const QDate &d) {
    return !d.isValid() || d <= QDate(1900, 1, 1) ? QString() : d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The editors of the month columns: the bank accounts and the payment kind
// from lists, dates through their mask, the number as a whole number; every
// other cell a plain text that the window checks when it is accepted.
class EditoresImpRef : public QStyledItemDelegate {
public:
    // The grid is passed as parent because a view does not take ownership of its delegates; this
    // way each delegate is deleted with its grid.
    EditoresImpRef(VentanaImpRef *w, QTableView *grid) : QStyledItemDelegate(grid), w_(w), grid_(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        // The layout is asked for through the grid because both grids use this class and their row
        // roles come from different layouts.
        const RejillaImpRef &r = w_->Rejilla(grid_);
        const int fila = index.row();
        if (fila == RejillaImpRef::kBanco || fila == RejillaImpRef::kAplicarA) {
            auto *c = new QComboBox(parent);
            // The blank entry lets the user empty the cell, since setModelData trims it to an
            // empty text. It is also index 0, where setEditorData falls back.
            c->addItem(QStringLiteral(" "));
            c->addItems(fila == RejillaImpRef::kBanco
                            ? w_->CuentasBanco()
                            : QStringList{QStringLiteral("Cheque"), QStringLiteral("Transferencia")});
            return c;
        }
        auto *e = new QLineEdit(parent);
        // The mask accepts digits but does not require them, so a half-typed date can still leave
        // the editor; EditCellDone is what rejects it. The number's upper limit of nine digits
        // stays within an int.
        if (r.esFecha(fila))
            e->setInputMask(QStringLiteral("00/00/0000"));
        else if (fila == RejillaImpRef::kNumero)
            e->setValidator(new QIntValidator(0, 999999999, e));
        (void)option;
        return e;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        const QString t = index.data(Qt::EditRole).toString();
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            const int i = c->findText(t);
            // findText gives -1 for a text that is not in the list, and the editor then opens on
            // the blank entry instead of with nothing selected.
            c->setCurrentIndex(i >= 0 ? i : 0);
            return;
        }
        static_cast<QLineEdit *>(editor)->setText(t);
    }
    // Only normalizes the editor's text. Whether the value suits the row is decided by
    // EditCellDone, which PreparaGrid attaches to the model.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        QString t;
        if (auto *c = qobject_cast<QComboBox *>(editor))
            t = c->currentText().trimmed();
        else
            t = static_cast<QLineEdit *>(editor)->text();
        // A date mask left blank keeps only its slashes.
        if (w_->Rejilla(grid_).esFecha(index.row()) && !t.contains(QRegularExpression(QStringLiteral("\\d"))))
            t.clear();
        model->setData(index, t, Qt::EditRole);
    }

private:
    VentanaImpRef *w_;
    QTableView *grid_;
};

}  // namespace

TfrmAltaPagosImpRef::TfrmAltaPagosImpRef(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmAltaPagosImpRef>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    // Enter and leaving the field both read the year, but only Enter goes on to validate it and
    // start the load.
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, &VentanaImpRef::edtEjercicioExit);
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &VentanaImpRef::btnEjecutarClick);
    connect(u->btnGuardar, &QPushButton::clicked, this, &VentanaImpRef::btnGuardarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaImpRef::btnCancelarClick);
    connect(u->btnAgregarNueva, &QPushButton::clicked, this, &VentanaImpRef::btnAgregarNuevaClick);
    connect(u->btnEliminarImp, &QPushButton::clicked, this, &VentanaImpRef::btnEliminarImpClick);
    connect(u->btnModificar, &QPushButton::clicked, this, &VentanaImpRef::btnModificarClick);
    connect(u->btnVerContabilidad, &QPushButton::clicked, this, &VentanaImpRef::btnVerContabilidadClick);
    connect(u->btnVerReporte, &QPushButton::clicked, this, &VentanaImpRef::btnVerReporteClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaImpRef::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaImpRef::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaImpRef::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaImpRef::btnSalirClick);
    // Runs last because it fills and configures widgets that exist only after setupUi.
    FormCreate();
}

// Defined here, where the generated Ui class is complete; the header only declares it, and the
// unique_ptr needs the full type to destroy it.
TfrmAltaPagosImpRef::~TfrmAltaPagosImpRef() = default;

void TfrmAltaPagosImpRef::FormCreate() {
    // The company name has to be set before the grids are prepared, because PreparaGrid hands it
    // to the layout that builds the fixed cells.
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    Ejercicio = Hoy().year();
    PreparaGrid(ui->grdImpuestos);
    PreparaGrid(ui->grdImpPagoAnt);
    PonModificable(false);
}

// Builds one grid from its layout object, so both pages share this code and differ only in what
// Rejilla returns. It fills the fixed cells first, then sets alignment and edit hooks, and finally
// hides the helper rows and columns.
void TfrmAltaPagosImpRef::PreparaGrid(QTableView *grid) {
    const RejillaImpRef &r = Rejilla(grid);
    QList<int> anchos{r.complementaria() ? 150 : 135};
    for (int c = 1; c <= RejillaImpRef::kColAcumulado; ++c) anchos << 90;
    ModeloRejilla *m = PreparaRejilla(grid, RejillaImpRef::kColumnas, 3, QString(), QString(), {}, anchos);
    m->inicia();
    r.construye(*m, NombreEmpresa, [](const QString &tipo) { return func->IDTipoImpuestoPorNombre(tipo); });
    for (int c = 1; c < RejillaImpRef::kColumnas; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    for (const RejillaImpRef::Bloque &b : r.bloques()) m->ponCentrada(b.encabezado);
    m->ponCentrada(3);
    // The model's hooks pass column then row, while CanEditCell and EditCellDone take row then
    // column, so the arguments are swapped here. Both are plain ints, and the compiler would not
    // notice a mix-up.
    m->editable = [this, grid](int c, int f) { return CanEditCell(grid, f, c); };
    m->editado = [this, grid](int c, int f, const QString &t) { return EditCellDone(grid, f, c, t); };
    m->termina();
    grid->setColumnHidden(RejillaImpRef::kColIDTipo, true);
    grid->setColumnHidden(RejillaImpRef::kColTipo, true);
    // Hidden rows stay in the model, so values kept in them can still be read and written with
    // celda and ponCelda.
    for (int f = r.primeraOculta(); f < r.filas(); ++f) grid->setRowHidden(f, true);
    grid->setRowHeight(8, 70);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    // Only the twelve month columns get the special editors, the same range that CanEditCell lets
    // through.
    for (int c = 1; c <= 12; ++c) grid->setItemDelegateForColumn(c, new EditoresImpRef(this, grid));
    // Capturing r by reference is valid after this method returns because Rejilla gives a
    // reference to a member of the window, not to a local. Rows 0 and 1 are fully framed, row 2
    // only over the months, spacer rows not at all, and a block heading has no frame in column 0.
    PonBordes(grid, [&r](int c, int f) {
        if (f <= 1) return int(Todos);
        if (f == 2) return c >= 1 && c <= 12 ? int(Todos) : 0;
        if (r.esEspacio(f)) return 0;
        if (c == 0) return r.esEncabezado(f) ? 0 : int(Todos);
        return int(Todos);
    });
    qv::taxes::AnchoSuficiente(grid);
    // Connected after the model is in place, because a view gets a new selection model whenever
    // another model is set and this connection would stay with the old one.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, grid](const QModelIndex &i) { SelectCell(grid, i.column()); });
}

// Any grid other than the complementary one is treated as the normal one.
const RejillaImpRef &TfrmAltaPagosImpRef::Rejilla(const QTableView *grid) const {
    return EsComplementaria(grid) ? complementaria_ : normal_;
}

bool TfrmAltaPagosImpRef::EsComplementaria(const QTableView *grid) const {
    return grid == ui->grdImpPagoAnt;
}

QTableView *TfrmAltaPagosImpRef::GridActivo() const {
    return ui->pgcImpuestos->currentWidget() == ui->tbsImpRefAnt ? ui->grdImpPagoAnt : ui->grdImpuestos;
}

// Switches the flag and its on-screen notice together. The flag feeds CanEditCell and the choice
// of months to save, and it covers both grids at once.
void TfrmAltaPagosImpRef::PonModificable(bool si) {
    ModoModificar = si;
    ui->stxEsModificable->setVisible(si);
}

void TfrmAltaPagosImpRef::FormShow() {
    // Looked up each time this runs and kept for btnGuardarClick, which passes it to every month
    // it saves.
    IDTipoMovimiento = func->IDTipoMovimientoPorFijo(QStringLiteral("PAGO IMPUESTOS"));
    ui->pgcImpuestos->setCurrentWidget(ui->tbsImpRef);
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->edtEjercicio->setFocus();
}

void TfrmAltaPagosImpRef::closeEvent(QCloseEvent *event) {
    // Deleting a null pointer does nothing, so this also holds when the accounting window was
    // never opened. The QPointer turns null by itself, and btnVerContabilidadClick then creates a
    // new window when next needed.
    delete verContabilidad_.data();
    MarcoReporte::closeEvent(event);
}

bool TfrmAltaPagosImpRef::edtEjercicioExit() {
    return LeeEntero(ui->edtEjercicio, Ejercicio);
}

void TfrmAltaPagosImpRef::edtEjercicioKeyPress() {
    if (!edtEjercicioExit()) return;
    // MensajeError is shared by many calls on func, so it is emptied first; otherwise a text left
    // by an earlier operation could be shown for this year.
    func->MensajeError.clear();
    if (func->ValidaEjercicio(Ejercicio))
        ui->btnEjecutar->click();
    else
        qv::ui::message(func->MensajeError);
}

// Takes the month name from row 2 of the chosen column. Outside columns 1 to 12 only the label is
// blanked; MesSeleccionado keeps the last month.
void TfrmAltaPagosImpRef::SelectCell(const QTableView *grid, int col) {
    if (col >= 1 && col <= 12) {
        MesSeleccionado = Modelo(grid)->celda(col, 2).toUpper();
        ui->stxMesSel->setText(QStringLiteral("Mes seleccionado: ") + MesSeleccionado);
    } else {
        ui->stxMesSel->setText(QStringLiteral("Mes seleccionado: "));
    }
}

// Queried again each time createEditor opens a bank cell, so the list is not cached between edits.
// Only active accounts of the current company and branch are offered.
QStringList TfrmAltaPagosImpRef::CuentasBanco() const {
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT nomcuentabancocve FROM vista_bancos_cuentas WHERE estadoregistro = 'Activo' "
                                   "AND idempresa = :e AND idsucursal = :s AND filtrobancos = 1 "
                                   "ORDER BY nombanco, cuentabancaria"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    QStringList l;
    for (q.open(); !q.eof(); q.next()) l << q.field(QStringLiteral("nomcuentabancocve")).asString();
    return l;
}

bool TfrmAltaPagosImpRef::CanEditCell(const QTableView *grid, int fila, int col) const {
    if (col < 1 || col > 12) return false;
    const RejillaImpRef &r = Rejilla(grid);
    if (!r.esEditable(fila)) return false;
    // A month is locked once its payment id is 1 or more. A blank cell converts to 0 and stays
    // editable, while "532" locks the column unless modify mode is on.
    return ModoModificar || Modelo(grid)->celda(col, r.filaIDCheque()).trimmed().toInt() < 1;
}

// Checks the text by kind of row, stores it trimmed, marks the month and refreshes the totals. The
// checks come before any write, so a refused text changes nothing, not even the modified mark.
bool TfrmAltaPagosImpRef::EditCellDone(QTableView *grid, int fila, int col, const QString &texto) {
    const RejillaImpRef &r = Rejilla(grid);
    ModeloRejilla *m = Modelo(grid);
    QString t = texto.trimmed();
    // A lone dash is accepted in amount rows without being parsed as a number.
    if (r.esDecimal(fila) && t != QLatin1String("-")) {
        bool ok = true;
        RejillaImpRef::importe(t, &ok);
        if (!ok) {
            qv::ui::message(qv::mensajeNoNumerico(texto));
            return false;
        }
    } else if (r.esFecha(fila) && !t.isEmpty() && !QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid()) {
        qv::ui::message(QStringLiteral("'%1' no es una fecha válida.").arg(texto));
        return false;
    } else if (fila == RejillaImpRef::kNumero && !t.isEmpty()) {
        bool ok = false;
        t.toInt(&ok);
        if (!ok) {
            qv::ui::message(QStringLiteral("'%1' no es un valor entero válido.").arg(texto));
            return false;
        }
    }
    m->ponCelda(col, fila, t);
    // Marks the column as touched by the user. Loading a normal declaration blanks this mark, and
    // a successful save sets it to 0.
    m->ponCelda(col, r.filaModificar(), QStringLiteral("-1"));
    // Choosing the payment kind is what triggers the proposal, using the account and date already
    // in the column; later edits to those two rows do not compute it again. The proposed number is
    // remembered even when it is 0, and the save passes it on beside the number in the cell.
    if (fila == RejillaImpRef::kAplicarA) {
        // The next number of the account and kind, shown as a proposal.
        const QDate fecha = RejillaImpRef::fecha(m->celda(col, RejillaImpRef::kFechaPago));
        const int cuenta = func->IDCuentaBancoPorNomCve(m->celda(col, RejillaImpRef::kBanco).trimmed());
        const int numero = qv::taxes::PagoSAT::NumeroPropuesto(cuenta, t, fecha);
        m->ponCelda(col, RejillaImpRef::kNumero, numero > 0 ? QString::number(numero) : QString());
        mostrados_[grid][col] = numero;
        Mes = col;
    }
    // Recalculation must follow the write to include the new value. All rows are then refreshed,
    // since totals outside the edited row may have changed.
    r.recalcula(*m);
    m->avisaFilas(0, m->rowCount() - 1);
    return true;
}

// Gives -1 when the grid has no current cell, which callers reject with the same 1 to 12 test that
// excludes the title and total columns.
int TfrmAltaPagosImpRef::ColumnaSeleccionada(const QTableView *grid) const {
    const QModelIndex i = grid->currentIndex();
    return i.isValid() ? i.column() : -1;
}

void TfrmAltaPagosImpRef::LimpiarMes(int mes) {
    // Acts on whichever page is showing, so a caller that wants a particular grid must switch to
    // its page first, as btnAgregarNuevaClick does.
    QTableView *g = GridActivo();
    ModeloRejilla *m = Modelo(g);
    Rejilla(g).limpiaMes(*m, mes);
    m->avisaFilas(0, m->rowCount() - 1);
}

void TfrmAltaPagosImpRef::btnCancelarClick() {
    for (QTableView *g : {ui->grdImpuestos, ui->grdImpPagoAnt}) PonTitulo(g, Rejilla(g).tituloGrid());
    for (int c = 1; c <= 13; ++c) LimpiarMes(c);
}

void TfrmAltaPagosImpRef::btnEjecutarClick() {
    if (!edtEjercicioExit()) return;
    for (QTableView *g : {ui->grdImpuestos, ui->grdImpPagoAnt}) {
        ModeloRejilla *m = Modelo(g);
        // Carga writes only the cells it has data for, so without this clearing, months with no
        // rows would keep the previous year's values. The remembered numbers go too, since they
        // belong to the discarded cells.
        for (int c = 1; c <= 13; ++c) Rejilla(g).limpiaMes(*m, c);
        mostrados_[g].clear();
    }
    PonTitulo(ui->grdImpuestos, normal_.tituloGrid() + QStringLiteral(" EJERCICIO ") + QString::number(Ejercicio));
    Carga(ui->grdImpuestos, QStringLiteral("Normal"));
    CargarComplementarias();
    for (QTableView *g : {ui->grdImpuestos, ui->grdImpPagoAnt}) {
        // Totals are computed once both loads have finished, and column widths are adjusted last
        // so that they fit the final texts.
        Rejilla(g).acumulados(*Modelo(g));
        Modelo(g)->avisaFilas(0, Modelo(g)->rowCount() - 1);
        qv::taxes::AnchoSuficiente(g);
    }
}

void TfrmAltaPagosImpRef::CargarComplementarias() {
    PonTitulo(ui->grdImpPagoAnt,
              complementaria_.tituloGrid() + QStringLiteral(" EJERCICIO ") + QString::number(Ejercicio));
    Carga(ui->grdImpPagoAnt, QStringLiteral("Complementaria"));
}

// One read of the year's tax rows of the declaration type and one of the
// payments of their capture lines.
void TfrmAltaPagosImpRef::Carga(QTableView *grid, const QString &tipoDeclaracion) {
    const RejillaImpRef &r = Rejilla(grid);
    const bool comp = r.complementaria();
    ModeloRejilla *m = Modelo(grid);
    const int empresa = dbmAdministrativo->IDEmpresa, sucursal = dbmAdministrativo->IDSucursal;
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idimpuesto, tipoimpuesto, mes, tipodeclaracion, fechaop, numoperacion, "
                                   "totalcontribuciones, impuesto, actualizacion, recargos, subsidio, "
                                   "compensacionisr, ivaafavor, pagoant, fechaopant, lineacaptura, fechapago "
                                   "FROM vista_impuestos_datos_principales WHERE ejercicio = :a "
                                   "AND tipodeclaracion = :t AND idempresa = :e AND idsucursal = :s "
                                   "ORDER BY ejercicio, mes, idtipoimpuesto, tipoimpuesto, fechaop, numoperacion"));
    // Both reads take the year and declaration type of the firm's branch.
    const auto ata = [&](qv::db::Query &x) {
        // Both statements use the same four parameter names, so one binder serves them and they
        // cannot differ in year, type, company or branch.
        x.bind(QStringLiteral("a"), Ejercicio)
            .bind(QStringLiteral("t"), tipoDeclaracion)
            .bind(QStringLiteral("e"), empresa)
            .bind(QStringLiteral("s"), sucursal);
    };
    ata(q);
    // Thirteen places let the month number serve directly as index; place 0 is unused.
    QString lineas[13], operaciones[13];
    bool conIVA[13] = {};
    const Currency cero;
    for (q.open(); !q.eof(); q.next()) {
        const int c = q.field(QStringLiteral("mes")).asInteger();
        // Protects the arrays above as well as the grid: a month of 0 or 13 would otherwise write
        // outside the month columns.
        if (c < 1 || c > 12) continue;
        const QString tipo = q.field(QStringLiteral("tipoimpuesto")).asString().trimmed();
        const RejillaImpRef::Bloque *b = nullptr;
        for (const RejillaImpRef::Bloque &x : r.bloques())
            if (tipo == QLatin1String(x.tipo)) b = &x;
        // In the complementary grid this tax is dropped entirely when the layout has no block for
        // it. Other types without a block still fill the month's general cells and are skipped
        // further down.
        if (comp && !b && tipo == QLatin1String("ISR ASIMILADOS A SALARIOS")) continue;
        auto imp = [&](const char *n) { return q.field(QString::fromLatin1(n)).asCurrency(); };
        m->ponCelda(c, 3, q.field(QStringLiteral("tipodeclaracion")).asString());
        m->ponCelda(c, RejillaImpRef::kLineaCaptura, q.field(QStringLiteral("lineacaptura")).asString());
        m->ponCelda(c, RejillaImpRef::kFechaPresentacion, fechaCeldaRef(q.field(QStringLiteral("fechaop")).asDate()));
        m->ponCelda(c, RejillaImpRef::kNumOperacion, q.field(QStringLiteral("numoperacion")).asString());
        if (!comp) {
            m->ponCelda(c, r.filaModificar(), QString());
            m->ponCelda(c, r.filaRegistrado(), QString());
        }
        // A month has one row per tax and each one overwrites these values, so the last in the
        // query's order stays. Its capture line is the one later matched against the payments.
        operaciones[c] = q.field(QStringLiteral("numoperacion")).asString().trimmed();
        lineas[c] = q.field(QStringLiteral("lineacaptura")).asString().trimmed();
        if (!b) continue;
        const auto siPositivo = [&](int fila, Currency v) {
            // A row number of 0 or less means the block has no such row. Zero amounts are not
            // written, so the cell keeps the empty state left by the clearing.
            if (fila > 0 && v > cero) m->ponCelda(c, fila, RejillaImpRef::formato(v));
        };
        const Currency impuesto = imp("impuesto"), total = imp("totalcontribuciones"), favor = imp("ivaafavor");
        m->ponCelda(c, b->impuesto, impuesto > cero ? RejillaImpRef::formato(impuesto) : QStringLiteral("0"));
        siPositivo(b->actualizacion, imp("actualizacion"));
        siPositivo(b->recargos, imp("recargos"));
        siPositivo(b->subsidio, imp("subsidio"));
        siPositivo(b->compensacion, imp("compensacionisr"));
        siPositivo(b->ivaFavor, favor);
        if (comp) {
            // Here the total fills two rows: the quantity only when positive, and the amount to
            // pay in every case, with 0.00 for none. The normal grid has the total in the quantity
            // row alone.
            siPositivo(b->cantidad, total);
            m->ponCelda(c, b->aPagar, total > cero ? RejillaImpRef::formato(total) : QStringLiteral("0.00"));
            const QDate ant = q.field(QStringLiteral("fechaopant")).asDate();
            if (ant.isValid() && ant > QDate(1900, 1, 1)) m->ponCelda(c, b->fecha, fechaCeldaRef(ant));
            siPositivo(b->pagoAnt, imp("pagoant"));
        } else {
            m->ponCelda(c, b->cantidad, total > cero ? RejillaImpRef::formato(total) : QStringLiteral("0.00"));
            m->ponCelda(c, b->fecha, fechaCeldaRef(q.field(QStringLiteral("fechapago")).asDate()));
        }
        m->ponCelda(c, b->id, QString::number(q.field(QStringLiteral("idimpuesto")).asInteger()));
        const bool iva = tipo == QLatin1String("IVA");
        if (iva) conIVA[c] = true;
        // IVA is also shaded when there is only a balance in favour: a total of 0 with 350.00 in
        // favour still colours the block. The other taxes are shaded here only in the normal grid
        // and only with a positive total.
        if (iva && (total > cero || favor > cero)) {
            for (int f = comp ? b->encabezado : b->impuesto; f <= (comp ? b->aPagar : b->ivaFavor); ++f)
                m->ponFondo(f, c, c, RejillaImpRef::azul());
        } else if (!comp && total > cero) {
            for (int f = b->impuesto; f <= b->cantidad; ++f) m->ponFondo(f, c, c, RejillaImpRef::azul());
        }
    }
    q.close();
    // The IVA credit balance applied in the month (informative).
    if (!comp)
        for (int c = 1; c <= 12; ++c) {
            // The calculation is run only for months that had an IVA row, at most twelve times per
            // load.
            if (!conIVA[c]) continue;
            const Currency aplicado = func->GenerarCalculoAplicacionIVA(Ejercicio, c, true, QStringLiteral("IVA"));
            if (aplicado > cero) m->ponCelda(c, 52, RejillaImpRef::formato(aplicado));
        }
    // The payments of the year's capture lines, the first of each line.
    qv::db::Query p(func->Conexion(),
                    QStringLiteral("SELECT idcheque, nomcuentabancocve, tipocheque, fecha, totalcheque, numcheque, "
                                   "lineacaptura FROM vista_cheques_datos_principales WHERE idempresa = :e "
                                   "AND idsucursal = :s AND RTRIM(LTRIM(lineacaptura)) <> '' AND lineacaptura IN "
                                   "(SELECT lineacaptura FROM impuestos WHERE idempresa = :e AND idsucursal = :s "
                                   "AND ejercicio = :a AND tipodeclaracion = :t) ORDER BY idcheque"));
    ata(p);
    struct Pago {
        int id = 0, numero = 0;
        QString banco, tipo;
        QDate fecha;
        Currency total;
    };
    QHash<QString, Pago> pagos;
    for (p.open(); !p.eof(); p.next()) {
        // Trimmed here and for the tax rows, so padding on either side does not prevent a match.
        // With the query ordered by idcheque, cheques 40 and 57 on one line leave 40 as the
        // payment shown.
        const QString linea = p.field(QStringLiteral("lineacaptura")).asString().trimmed();
        if (pagos.contains(linea)) continue;
        pagos.insert(
            linea,
            Pago{p.field(QStringLiteral("idcheque")).asInteger(), p.field(QStringLiteral("numcheque")).asInteger(),
                 p.field(QStringLiteral("nomcuentabancocve")).asString(),
                 p.field(QStringLiteral("tipocheque")).asString(), p.field(QStringLiteral("fecha")).asDate(),
                 p.field(QStringLiteral("totalcheque")).asCurrency()});
    }
    p.close();
    const int hasta = comp ? r.filaModificar() : r.filaRegistrado();
    for (int c = 1; c <= 12; ++c) {
        // Three outcomes: a payment found fills the payment rows; no payment but an operation
        // number shows an amount of 0; neither leaves the month untouched and unpainted. A blank
        // capture line goes straight to "not found" so that it is never looked up.
        const auto pago = lineas[c].isEmpty() ? pagos.cend() : pagos.constFind(lineas[c]);
        if (pago != pagos.cend()) {
            m->ponCelda(c, RejillaImpRef::kBanco, pago->banco);
            m->ponCelda(c, RejillaImpRef::kFechaPago, fechaCeldaRef(pago->fecha));
            m->ponCelda(c, RejillaImpRef::kAplicarA, pago->tipo);
            m->ponCelda(c, RejillaImpRef::kNumero, QString::number(pago->numero));
            if (pago->total > cero) m->ponCelda(c, RejillaImpRef::kImporte, RejillaImpRef::formato(pago->total));
            // This id is what locks the column in CanEditCell and what deletion and the accounting
            // view use to find the payment.
            m->ponCelda(c, r.filaIDCheque(), QString::number(pago->id));
        } else if (!operaciones[c].isEmpty()) {
            m->ponCelda(c, RejillaImpRef::kImporte, QStringLiteral("0"));
        } else {
            continue;
        }
        if (!comp) {
            m->ponCelda(c, r.filaModificar(), QString());
            m->ponCelda(c, r.filaRegistrado(), QStringLiteral("-1"));
        }
        r.pinta(*m, c, hasta, RejillaImpRef::azul());
    }
}

// Works in two passes over the visible grid: collect and check the months due for saving, then
// save each one. Results such as new ids are written back to the cells, so the next action on the
// month finds its records.
void TfrmAltaPagosImpRef::btnGuardarClick() {
    QTableView *g = GridActivo();
    const RejillaImpRef &r = Rejilla(g);
    ModeloRejilla *m = Modelo(g);
    const auto idBanco = [](const QString &n) { return func->IDCuentaBancoPorNomCve(n); };
    // Every check first: one month refused saves nothing.
    QList<MesImpRef> pendientes;
    QString informe;
    int columnaError = 0, filaError = 0;
    for (int c = 1; c <= 12; ++c) {
        MesImpRef mes = r.mes(*m, c, Ejercicio, idBanco);
        if (!qv::taxes::MesPendiente(mes, ModoModificar)) continue;
        const qv::taxes::RevisionMes rev = qv::taxes::RevisaMes(mes);
        if (!rev.ok()) {
            informe += rev.texto;
            // Only the first refused month sets where the cursor goes, while the texts of all are
            // joined. With errors in columns 3 and 7 the message covers both and the cursor lands
            // in 3.
            if (columnaError == 0) {
                columnaError = c;
                filaError = rev.fila;
            }
            continue;
        }
        pendientes << mes;
    }
    if (!informe.isEmpty()) {
        qv::ui::message(QStringLiteral("Hay errores en la captura de datos. ") + informe);
        g->setFocus();
        g->setCurrentIndex(m->index(filaError, columnaError));
        return;
    }
    QString errores;
    QStringList avisos;
    // Taken by reference because the ids and number written back to the grid below are read from
    // this same object after Guarda has run.
    for (MesImpRef &mes : pendientes) {
        qv::taxes::GuardaImpRef guarda;
        guarda.IDTipoMovimiento = IDTipoMovimiento;
        // A column with no remembered proposal gives 0, the default of value().
        guarda.NumeroMostrado = mostrados_[g].value(mes.columna);
        guarda.FallaEnEscritura = FallaEnEscritura;
        if (!guarda.Guarda(mes)) {
            errores += guarda.Errores;
            // The complementary declarations are saved in order: the first
            // refused one stops the later ones.
            if (r.complementaria()) break;
            // Normal declarations do not depend on each other here: a refused month is reported
            // and the following ones are still tried.
            continue;
        }
        if (!guarda.AvisoNumero.isEmpty()) avisos << guarda.AvisoNumero;
        const int c = mes.columna;
        for (const qv::taxes::BloqueMesRef &b : mes.bloques)
            m->ponCelda(c, b.filaId, b.idImpuesto > 0 ? QString::number(b.idImpuesto) : QString());
        m->ponCelda(c, r.filaIDCheque(), QString::number(mes.idCheque));
        if (mes.numero > 0) m->ponCelda(c, RejillaImpRef::kNumero, QString::number(mes.numero));
        m->ponCelda(c, r.filaModificar(), QStringLiteral("0"));
        if (!r.complementaria()) m->ponCelda(c, r.filaRegistrado(), QStringLiteral("-1"));
        r.pinta(*m, c, r.filas() - 1, RejillaImpRef::azul(), !r.complementaria());
        // The proposal has been used, so it is forgotten; a later save of this month must not
        // compare against it.
        mostrados_[g].remove(c);
    }
    m->avisaFilas(0, m->rowCount() - 1);
    for (const QString &a : avisos) qv::ui::message(a);
    // Months saved before or after a refused one stay saved and painted. Modify mode is closed
    // only when nothing failed, so the user can correct the rest without entering the password
    // again.
    if (!errores.isEmpty()) {
        qv::ui::message(errores);
        return;
    }
    PonModificable(false);
}

bool TfrmAltaPagosImpRef::PideClave() {
    const std::optional<QString> clave = qv::ui::inputBox(
        QStringLiteral("SE REQUIERE CONTRASEÑA"), QStringLiteral("Introduzca la contraseña para modificar:"), {}, true);
    // The conditions run in this order because clave may hold no value, and reading it then would
    // be undefined. With no key configured, every answer is refused.
    return clave.has_value() && !dbmAdministrativo->ClaveModificar.isEmpty() &&
           *clave == dbmAdministrativo->ClaveModificar;
}

void TfrmAltaPagosImpRef::btnModificarClick() {
    // Modify mode is dropped before asking, so a wrong or cancelled password leaves the window
    // locked even if it was unlocked before.
    PonModificable(false);
    if (!PideClave()) {
        qv::ui::message(QStringLiteral("La clave no es correcta"));
        return;
    }
    PonModificable(true);
    QTableView *g = GridActivo();
    const int c = ColumnaSeleccionada(g);
    // Unlocking applies to the whole window; only the selected month, if there is one, is
    // repainted to show it.
    if (c >= 1 && c <= 12) {
        const RejillaImpRef &r = Rejilla(g);
        r.pinta(*Modelo(g), c, r.filas() - 1, QColor());
        Modelo(g)->avisaFilas(0, Modelo(g)->rowCount() - 1);
    }
}

void TfrmAltaPagosImpRef::btnEliminarImpClick() {
    QTableView *g = GridActivo();
    const int c = ColumnaSeleccionada(g);
    if (c < 1 || c > 12) {
        qv::ui::message(QStringLiteral("Seleccione una columna válida para eliminar"));
        return;
    }
    // The password is asked for only if modify mode is not already on.
    if (!ModoModificar) {
        if (!PideClave()) return;
        ModoModificar = true;
    }
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se eliminará el mes seleccionado ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    const RejillaImpRef &r = Rejilla(g);
    ModeloRejilla *m = Modelo(g);
    // No bank lookup is passed because deletion needs just the month number, the payment id and
    // the tax ids.
    MesImpRef mes = r.mes(*m, c, Ejercicio, {});
    Mes = mes.mes;
    // The payment first (its register rows free the taxes), then the taxes,
    // in one unit of work: a refusal at any step leaves the payment and
    // every tax of the month as they were, is told, and leaves the month on
    // screen.
    QString errores;
    {
        qv::db::Transaction unidad(func->Conexion());
        if (mes.idCheque > 0) {
            func->MensajeError.clear();
            if (func->EliminarCheque(mes.idCheque) <= 0) errores += func->MensajeError;
        }
        if (errores.isEmpty())
            for (const qv::taxes::BloqueMesRef &b : mes.bloques) {
                // A block without an id has no registered tax, so there is nothing to delete for
                // it.
                if (b.idImpuesto <= 0) continue;
                func->MensajeError.clear();
                if (func->EliminarImpuesto(b.idImpuesto) <= 0) {
                    errores += func->MensajeError;
                    break;
                }
            }
        if (errores.isEmpty()) {
            // A failure on commit is turned into text and follows the same path as a refused
            // deletion: it is shown and the grid is not cleared.
            try {
                unidad.commit();
            } catch (const qv::db::DbError &e) {
                errores = e.text();
            }
        }
    }
    if (!errores.isEmpty()) {
        qv::ui::message(errores);
        return;
    }
    // The screen is emptied only after the commit went through; totals are then recalculated
    // without this month.
    r.limpiaMes(*m, c, true);
    if (r.complementaria()) r.pinta(*m, c, r.filas() - 1, RejillaImpRef::salmon());
    r.recalcula(*m);
    m->avisaFilas(0, m->rowCount() - 1);
}

void TfrmAltaPagosImpRef::btnVerContabilidadClick() {
    QTableView *g = GridActivo();
    const int c = ColumnaSeleccionada(g);
    // Columns outside the months count as having no payment, so a single check and message cover
    // both a wrong selection and an unpaid month.
    const int idCheque = c >= 1 && c <= 12 ? Modelo(g)->celda(c, Rejilla(g).filaIDCheque()).trimmed().toInt() : 0;
    if (idCheque <= 0) {
        qv::ui::message(QStringLiteral("Tiene que registar el pago para poder ver la contabilidad"));
        return;
    }
    // The window is created once and reused until this form closes. The cast is valid because the
    // pointer, declared as a plain QWidget, is only ever given this type.
    if (!verContabilidad_) verContabilidad_ = new TfrmVerContabilidad(this);
    auto *v = static_cast<TfrmVerContabilidad *>(verContabilidad_.data());
    v->setWindowFlag(Qt::Window);
    v->setWindowModality(Qt::ApplicationModal);
    v->TipoDocContable = QStringLiteral("CH");
    v->IDDocumento = idCheque;
    // Document type and id are set first, then the window is hidden and shown so that a new show
    // event arrives even if it was already visible.
    v->hide();
    v->show();
}

void TfrmAltaPagosImpRef::btnVerReporteClick() {
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmRepPagosProvImp"),
        {{QStringLiteral("Origen"), QStringLiteral("AltaPagosImpRef")}, {QStringLiteral("Ejercicio"), Ejercicio}},
        qv::shell::VentanasRegistro::titulo(dbmAdministrativo->RazonSocial,
                                            QStringLiteral("  -  REPORTE DE PAGOS PROVISIONALES DE IMPUESTOS")));
}

void TfrmAltaPagosImpRef::btnAgregarNuevaClick() {
    ui->tbsImpRefAnt->setVisible(true);
    // The page must change before LimpiarMes, which clears the month in the visible grid. If no
    // month is chosen, the page stays switched and nothing is cleared.
    ui->pgcImpuestos->setCurrentWidget(ui->tbsImpRefAnt);
    TfrmSeleccionaMes d(this);
    d.Origen = QStringLiteral("AltaPagosImpRef");
    qv::ui::showModal(d);
    if (d.Mes < 1) return;
    Mes = d.Mes;
    LimpiarMes(Mes);
}

void TfrmAltaPagosImpRef::btnEnviarXLSClick() {
    QTableView *g = GridActivo();
    QSet<int> importes;
    // Columns 1 up to the accumulated one are passed as amount columns; column 0, which holds the
    // row titles, is left out.
    for (int c = 1; c <= RejillaImpRef::kColAcumulado; ++c) importes.insert(c);
    ExportaExcel(g,
                 QStringLiteral("REP. PAGOS PROV. DE IMPUESTOS EJERCICIO ") + QString::number(Ejercicio) +
                     QLatin1Char(' ') + NombreEmpresa.toUpper(),
                 importes);
}

void TfrmAltaPagosImpRef::btnVistaPreviaClick() {
    VistaPrevia(GridActivo(),
                {QStringLiteral("REPORTE PAGOS PROV. DE IMPUESTOS EJERCICIO ") + QString::number(Ejercicio)}, true);
}

void TfrmAltaPagosImpRef::btnImprimirClick() {
    Imprime(GridActivo(), {QStringLiteral("REPORTE PAGOS PROV. DE IMPUESTOS EJERCICIO ") + QString::number(Ejercicio)},
            true);
}

void TfrmAltaPagosImpRef::btnSalirClick() {
    // Goes through closeEvent, so leaving by this button also deletes the accounting window.
    close();
}
