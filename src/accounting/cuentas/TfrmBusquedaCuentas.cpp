/*
 * Modal search window that lists a company's accounts and hands the chosen one to a receiver. The
 * opener sets the mode fields first, because FormShow builds the query from them each time the
 * window is shown by the program. A double click or Enter copies the row's cells, hidden ones
 * included, into Eleccion and closes the window if the row has an account id. Closing delivers
 * Eleccion once, whether or not an account was taken. The grid's text is the only store for the
 * rows, so the format written on loading must match what the selection reads back.
 */
#include "accounting/cuentas/TfrmBusquedaCuentas.h"

#include "data/RedaccionCuenta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmBusquedaCuentas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QPalette>
#include <QShowEvent>
#include <QStandardItemModel>

TfrmBusquedaCuentas *frmBusquedaCuentas = nullptr;

// Registered so that windows of modules that do not link this one (the note
// window of sales) open it by name.
QV_REGISTRA_VENTANA(TfrmBusquedaCuentas, frmBusquedaCuentas, QV_MODO(Origen), QV_MODO(NivelCuenta), QV_MODO(IDCtaMayor),
                    QV_MODO(TipoProducto), QV_MODO(TipoFactura), QV_MODO(TipoNota), QV_MODO(FechaDocumento))

namespace {

// These exact texts are compared again in grdBusquedaCuentasDblClickCell, so both places must
// change together.
QString bandera(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// A rate as the user reads it: "16", "16.5", "-1".
QString textoTasa(qv::Currency c) {
    // Four decimals are written and the trailing zeros then removed: "16.5000" becomes "16.5", and
    // "16.0000" becomes "16." and then "16". The test for a point protects whole numbers, since
    // "100" without one would lose its zeros.
    QString s = c.toString(4);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

}  // namespace

TfrmBusquedaCuentas::TfrmBusquedaCuentas(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmBusquedaCuentas>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    Modelo = new QStandardItemModel(0, NumColumnas, this);
    ui->grdBusquedaCuentas->setModel(Modelo);
    connect(ui->grdBusquedaCuentas, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { grdBusquedaCuentasDblClickCell(i.row()); });
    // From the keyboard: Enter on a row takes it, Escape leaves.
    qv::ui::onEnter(ui->grdBusquedaCuentas, [this] {
        // With no current row the index is invalid and Enter does nothing.
        const QModelIndex i = ui->grdBusquedaCuentas->currentIndex();
        if (i.isValid()) grdBusquedaCuentasDblClickCell(i.row());
    });
    auto *salir = new QAction(this);
    salir->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(salir, &QAction::triggered, this, &QWidget::close);
    addAction(salir);
    FormCreate();
}

TfrmBusquedaCuentas::~TfrmBusquedaCuentas() {
    if (frmBusquedaCuentas == this) frmBusquedaCuentas = nullptr;
}

// The labels follow the column order in which FormShow builds each row. A new column has to be
// added in both places and in the column constants.
void TfrmBusquedaCuentas::FormCreate() {
    Modelo->setHorizontalHeaderLabels({QStringLiteral("Núm."), QStringLiteral("Nombre"), QStringLiteral("Porc IVA"),
                                       QStringLiteral("IDCuenta"), QStringLiteral("EsExenta"),
                                       QStringLiteral("EsMayor"), QStringLiteral("EsTitulo"),
                                       QStringLiteral("PorcIEPS"), QStringLiteral("EsTasaCero")});
    QTableView *g = ui->grdBusquedaCuentas;
    g->horizontalHeader()->setSectionsClickable(false);
    g->setColumnWidth(colNum, 48);
    g->setColumnWidth(colNombre, 320);
    // The IVA column is shown only for two company keys, and the name column narrows to make room
    // for it. Without a data module the key is empty and the column stays hidden.
    const QString clave = dbmAdministrativo ? dbmAdministrativo->ClaveEmpresa.trimmed().toUpper() : QString();
    MuestraIVA = clave == QStringLiteral("QUOSTE") || clave == QStringLiteral("ZVK");
    if (MuestraIVA) {
        g->setColumnWidth(colNombre, 220);
        g->setColumnWidth(colPorcIVA, 80);
    }
    g->setColumnHidden(colPorcIVA, !MuestraIVA);
    // From the id onwards the columns only carry data for the selection and are not shown.
    for (int c = colIDCuenta; c < NumColumnas; ++c) g->setColumnHidden(c, true);
}

void TfrmBusquedaCuentas::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimised window.
    // Skipping them keeps the list and the current row as the user left them.
    if (!event->spontaneous()) FormShow();
}

// In this mode the list mixes major accounts with their subaccounts: FormShow highlights the major
// ones and indents the rest, and the selection refuses headings.
bool TfrmBusquedaCuentas::modoTodas() const {
    return NivelCuenta.trimmed().toUpper() == QStringLiteral("TODAS");
}

void TfrmBusquedaCuentas::LimpiaGrid() {
    Modelo->removeRows(0, Modelo->rowCount());
}

// Rebuilds the whole list from the mode fields. The IVA rate is the one for the year of
// FechaDocumento, so the opener must set that date before showing the window.
void TfrmBusquedaCuentas::FormShow() {
    PorcIVA = func->PorcentajeAnual(QStringLiteral("IVA"), FechaDocumento.year());
    QString sql = QStringLiteral(
        "SELECT idcuentacontable, posicion, nomcuentacontable, esexenta, estasacero, esctamayor, esctatitulo, "
        "porcentajeieps FROM vista_cuentas_contables WHERE idempresa = :e AND idsucursal = :s AND eliminada = 0");
    // For this origin the list is cut down to the accounts marked for the type of note. Credit is
    // recognised with or without the accent, and any other text, empty included, is treated as a
    // charge note.
    if (Origen == QStringLiteral("Nota CFD V33")) {
        const QString nota = TipoNota.trimmed().toUpper();
        sql += nota == QStringLiteral("CRÉDITO") || nota == QStringLiteral("CREDITO")
                   ? QStringLiteral(" AND filtronotacredcte = 1")
                   : QStringLiteral(" AND filtronotacargocte = 1");
    }
    const bool subcuenta = NivelCuenta.trimmed() == QStringLiteral("Subcuenta");
    // The :m placeholder exists only in this mode, which is why its value is bound under the same
    // condition below.
    if (subcuenta) sql += QStringLiteral(" AND idctamayor = :m AND esctamayor = 0 AND esctatitulo = 0");
    // Within a major account's group the major account itself comes first, so in the list of all
    // accounts it reads as the heading of the rows that follow.
    sql += QStringLiteral(" ORDER BY posicionctatitulo, posicionctamayor, esctamayor DESC, posicion");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    if (subcuenta) q.bind(QStringLiteral("m"), IDCtaMayor);

    LimpiaGrid();
    const bool todas = modoTodas();
    QFont negrita = font();
    negrita.setBold(true);
    const QBrush fondoMayor = palette().brush(QPalette::Button);
    const QString tasa = textoTasa(PorcIVA) + QStringLiteral(" %");
    QList<QList<QStandardItem *>> filas;
    for (q.open(); !q.eof(); q.next()) {
        const bool exenta = q.field(QStringLiteral("esexenta")).asBoolean();
        const bool mayor = q.field(QStringLiteral("esctamayor")).asBoolean();
        QString num = q.field(QStringLiteral("posicion")).asString();
        // The indent is part of the cell's text, so position 12 is stored as "  12". The selection
        // trims it before converting it to a number.
        if (todas && !mayor) num = QStringLiteral("  ") + num;
        QList<QStandardItem *> fila{
            new QStandardItem(num),
            new QStandardItem(q.field(QStringLiteral("nomcuentacontable")).asString()),
            new QStandardItem(exenta ? QStringLiteral("0 %") : tasa),
            new QStandardItem(q.field(QStringLiteral("idcuentacontable")).asString()),
            new QStandardItem(bandera(exenta)),
            new QStandardItem(bandera(mayor)),
            new QStandardItem(bandera(q.field(QStringLiteral("esctatitulo")).asBoolean())),
            new QStandardItem(q.field(QStringLiteral("porcentajeieps")).isNull()
                                  ? QString()
                                  : q.field(QStringLiteral("porcentajeieps")).asRate().toShortString()),
            new QStandardItem(bandera(q.field(QStringLiteral("estasacero")).asBoolean()))};
        if (todas && mayor)
            for (int c : {int(colNum), int(colNombre)}) {
                fila[c]->setFont(negrita);
                fila[c]->setBackground(fondoMayor);
            }
        filas.append(fila);
    }
    // An empty result still gets one blank row, so the grid has a cell to make current. Its id
    // text converts to 0, so choosing it does not close the window.
    if (filas.isEmpty()) {
        QList<QStandardItem *> vacia;
        for (int c = 0; c < NumColumnas; ++c) vacia.append(new QStandardItem());
        filas.append(vacia);
    }
    for (auto &f : filas) Modelo->appendRow(f);
    ui->grdBusquedaCuentas->setCurrentIndex(Modelo->index(0, colNum));
    ui->grdBusquedaCuentas->setFocus();
    setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE CUENTAS"));
}

// Reached from the mouse and from Enter. A row outside the model is ignored and leaves the earlier
// choice untouched.
void TfrmBusquedaCuentas::grdBusquedaCuentasDblClickCell(int fila) {
    if (fila < 0 || fila >= Modelo->rowCount()) return;
    auto celda = [&](int c) { return Modelo->item(fila, c)->text().trimmed(); };
    const bool mayor = celda(colEsMayor) == QStringLiteral("True");
    const bool titulo = celda(colEsTitulo) == QStringLiteral("True");
    const QString origen = Eleccion.origen;
    // Starts from a fresh value so that nothing from an earlier row remains. Choosing a heading
    // therefore also drops any previous choice.
    Eleccion = CuentaDevuelta{};
    Eleccion.origen = origen;
    if (modoTodas() && (mayor || titulo)) return;  // a heading of the list: nothing taken
    Eleccion.idCuenta = celda(colIDCuenta).toInt();
    Eleccion.numCuenta = celda(colNum);
    // The number is kept both as text and as an integer; toInt gives 0 when the text is not a
    // whole number.
    Eleccion.numCuentaEntero = Eleccion.numCuenta.toInt();
    Eleccion.nomCuenta = celda(colNombre);
    Eleccion.esExenta = celda(colEsExenta) == QStringLiteral("True");
    Eleccion.esTasaCero = celda(colEsTasaCero) == QStringLiteral("True");
    Eleccion.porcIEPS = qv::tasaDeTexto(celda(colPorcIEPS));
    // Closing triggers the delivery, so Eleccion must be complete by this point.
    if (Eleccion.idCuenta > 0) close();
}

void TfrmBusquedaCuentas::closeEvent(QCloseEvent *event) {
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmBusquedaCuentas::FormClose() {
    // A close event may arrive more than once, and the flag keeps the receiver from being called
    // again.
    if (entregado_) return;
    entregado_ = true;
    // The opener's own mode fields go back with the account, so a receiver serving several
    // searches can tell which one this answers.
    Eleccion.origen = Origen;
    Eleccion.tipoProducto = TipoProducto;
    Eleccion.tipoFactura = TipoFactura;
    Eleccion.tipoNota = TipoNota;
    // An explicit Receptor has priority over the parent window. If neither is a receiver, the
    // window closes without delivering.
    ReceptorCuenta *r = Receptor ? Receptor : dynamic_cast<ReceptorCuenta *>(parentWidget());
    if (r) r->RecibeCuenta(Eleccion);
}

// Finds the wording for a delivered account. No account gives 0 without a message, whereas a
// failed lookup shows func->MensajeError and returns the id of 0 or less, so callers should test
// for a positive value.
int TfrmBusquedaCuentas::RedaccionDeCuenta(const CuentaDevuelta &c) {
    if (c.idCuenta <= 0) return 0;
    // The leading :: selects the free function. Without it the name would resolve to this method,
    // which does not take these arguments.
    const int id = ::RedaccionDeCuenta(c.idCuenta, c.numCuentaEntero, c.nomCuenta, c.tipoProducto, c.tipoFactura);
    if (id <= 0) qv::ui::message(func->MensajeError + QStringLiteral(" la redacción"), qv::ui::Icon::Error);
    return id;
}
