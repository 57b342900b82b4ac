/*
 * Captures supplier invoices line by line, lists those of a journal entry or month, and saves or
 * deletes them. Year, month and entry number choose the purchases list, while the operation type
 * filters the suppliers and expense accounts offered. The line panel feeds CalcularImportes, which
 * leaves its result in captura_; btnAgregarClick completes and checks a copy and appends it to
 * Lineas, the list from which the grid, the totals and the save are made. Combos and their hidden
 * id lists share one index, so they must be filled, extended and read together. btnGuardarClick
 * passes the collected invoice to GuardaFacturaProveedor, and BuscarFactura brings a stored one
 * back with capture locked.
 */
#include "purchases/TfrmAltaFacProvCFDI.h"
#include "purchases/TfrmAnticiposporAplicar.h"

#include "accounting/polizas/CalculoGasto.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "parties/TfrmAltaProveedores.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaFacProvCFDI.h"

#include <QShowEvent>

TfrmAltaFacProvCFDI *frmAltaFacProvCFDI = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaFacProvCFDI, frmAltaFacProvCFDI)

using qv::Currency;

namespace {
// These texts are both the combo's entries and the values compared with TipoOperacion.toUpper(),
// so they have to stay in upper case for the comparisons to match.
const QString kNacionales = QStringLiteral("PROVEEDORES NACIONALES");
const QString kExtranjeros = QStringLiteral("PROVEEDORES EXTRANJEROS");
const QString kServicios = QStringLiteral("PROVEEDORES DE SERVICIOS");
// The order is tied to the column numbers written in MuestraLineas, and cbxTipoMonedaChange
// renames column 11, the total. Moving a column means changing those places too.
const QStringList kColumnasDetalle = {QString(),
                                      QStringLiteral("IDE"),
                                      QStringLiteral("Tipo Gasto"),
                                      QStringLiteral("¿IVA?"),
                                      QStringLiteral("% IVA"),
                                      QStringLiteral("Importe"),
                                      QStringLiteral("Subtotal"),
                                      QStringLiteral("IVA"),
                                      QStringLiteral("Ret. IVA"),
                                      QStringLiteral("Ret. ISR"),
                                      QStringLiteral("IEPS"),
                                      QStringLiteral("Total"),
                                      QStringLiteral("Prov. Ext.")};
// CargarCompras fills these by position. The last three are hidden, and btnEliminarFacClick reads
// the invoice id from column 12.
const QStringList kColumnasCompras = {QString(),
                                      QStringLiteral("Fecha"),
                                      QStringLiteral("Proveedor"),
                                      QStringLiteral("Fact. No."),
                                      QStringLiteral("Subtotal"),
                                      QStringLiteral("IVA"),
                                      QStringLiteral("Ret. IVA"),
                                      QStringLiteral("Ret. ISR"),
                                      QStringLiteral("IEPS"),
                                      QStringLiteral("Total"),
                                      QStringLiteral("Ejercicio"),
                                      QStringLiteral("Mes"),
                                      QStringLiteral("IDFactura")};

// An amount edit: blank is 0; while the clerk types, what is not a number yet reads 0.
Currency importe(const QLineEdit *e) {
    // The tolerant reading is held just for this one conversion. btnGuardarClick converts the
    // exchange rate without it and depends on the conversion error being thrown.
    qv::LecturaTolerante tolerante;
    return qv::importeDeTexto(e->text());
}
QTableWidgetItem *celda(const QString &t, bool derecha = false) {
    auto *i = new QTableWidgetItem(t);
    if (derecha) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}
// A tick box without the editable or selectable flags: it can be ticked but not typed into. The
// check state is what both delete buttons look for in column 0.
QTableWidgetItem *marca() {
    auto *i = new QTableWidgetItem;
    i->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    i->setCheckState(Qt::Unchecked);
    return i;
}
// The column count has to come first, because QTableWidget sets labels just for columns that
// exist. This also creates the header items that cbxTipoMonedaChange looks up.
void preparaGrid(QTableWidget *g, const QStringList &columnas) {
    g->setColumnCount(int(columnas.size()));
    g->setHorizontalHeaderLabels(columnas);
    g->setColumnWidth(0, 25);
}
}  // namespace

TfrmAltaFacProvCFDI::TfrmAltaFacProvCFDI(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaFacProvCFDI>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    // activated reports a choice made by the user, not a setCurrentIndex from code. Code that
    // changes one of these combos therefore calls its handler itself, as FormShow and
    // RecibeProveedor do.
    connect(u->cbxTipoOperacion, &QComboBox::activated, this, [this] { cbxTipoOperacionChange(); });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { edtMesExit(); });
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    connect(u->edtNumPoliza, &QLineEdit::editingFinished, this, [this] { edtNumPolizaExit(); });
    connect(u->btnVerReporte, &QPushButton::clicked, this, [this] { edtNumPolizaExit(); });
    connect(u->cbxNomProveedor, &QComboBox::activated, this, [this] { cbxNomProveedorChange(); });
    // The RFC combo runs parallel to the name combo, so copying the index picks the same supplier.
    // The copy does not emit activated, hence the direct call.
    connect(u->cbxRFCProveedor, &QComboBox::activated, this, [this](int i) {
        ui->cbxNomProveedor->setCurrentIndex(i);
        cbxNomProveedorChange();
    });
    connect(u->cbxTipoMoneda, &QComboBox::activated, this, [this] { cbxTipoMonedaChange(); });
    connect(u->cbxNomCtaMayor, &QComboBox::activated, this, [this] { cbxNomCtaMayorChange(); });
    connect(u->cbxTipoGasto, &QComboBox::activated, this, [this] { cbxTipoGastoChange(); });
    connect(u->cbxTieneIVA, &QComboBox::activated, this, [this] { CalcularImportes(); });
    connect(u->cbxPorcIVA, &QComboBox::activated, this, [this] { CalcularImportes(); });
    // An amount typed other than the total is taken as typed; on an expense
    // with IEPS the subtotal and IVA typed feed the database's split instead.
    for (QLineEdit *e : {u->edtSubtotal, u->edtIVA, u->edtRetIVA, u->edtRetISR, u->edtIEPS}) {
        const bool parteDelTotal = e == u->edtSubtotal || e == u->edtIVA;
        // textEdited comes from typing and not from setText, so the amounts CalcularImportes
        // writes back do not count as typed ones.
        connect(e, &QLineEdit::textEdited, this, [this, parteDelTotal] {
            if (!parteDelTotal || !TieneIEPS) tecleados_ = true;
        });
        connect(e, &QLineEdit::editingFinished, this, [this] { CalcularImportes(); });
    }
    connect(u->cbxNomProveedorExt, &QComboBox::activated, this, [this] { cbxNomProveedorExtChange(); });
    connect(u->btnConsultar, &QPushButton::clicked, this, [this] { btnConsultarClick(); });
    connect(u->edtTotal, &QLineEdit::editingFinished, this, [this] { CalcularImportes(); });
    connect(u->btnAgregar, &QPushButton::clicked, this, [this] { btnAgregarClick(); });
    connect(u->btnEliminarSel, &QPushButton::clicked, this, [this] { btnEliminarSelClick(); });
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnEliminarFac, &QPushButton::clicked, this, [this] { btnEliminarFacClick(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnAltaProveedores, &QPushButton::clicked, this, [this] { btnAltaProveedoresClick(); });
    connect(u->btnSalida, &QPushButton::clicked, this, &QWidget::close);
    u->btnHelp->setEnabled(false);
    connect(u->btnSelCFDI, &QPushButton::clicked, this, [this] { btnSelCFDIClick(); });
    using qv::ui::onEnter;
    // Enter moves on to the first of its candidates that can take the focus.
    auto pasa = [](std::initializer_list<QWidget *> siguientes) {
        // Candidates that are hidden or disabled are passed over, and when none qualifies the
        // focus stays where it is. That lets one chain serve the different layouts, for example
        // when btnConsultarClick has hidden the entry number.
        for (QWidget *w : siguientes)
            if (w->isVisible() && w->isEnabled()) {
                w->setFocus();
                return;
            }
    };
    onEnter(u->cbxTipoOperacion, [u, pasa] { pasa({u->edtNumPoliza}); });
    // edtEjercicioExit has to run first: it stores the typed year in Ejercicio, the value
    // ValidaEjercicio is given. A refused year shows the reason and keeps the focus here.
    onEnter(u->edtEjercicio, [this, u, pasa] {
        edtEjercicioExit();
        if (func->ValidaEjercicio(Ejercicio))
            pasa({u->edtMes});
        else
            qv::ui::message(func->MensajeError);
    });
    onEnter(u->edtMes, [this, u, pasa] {
        edtMesExit();
        // The invoice date comes first; the entry number takes over while a stored invoice is on
        // screen, because HabilitaCaptura then disables the date.
        pasa({u->edtFechaFac, u->edtNumPoliza});
    });
    onEnter(u->edtNumPoliza, [this, u, pasa] {
        edtNumPolizaExit();
        pasa({u->edtFechaFac});
    });
    onEnter(u->edtFechaFac, [u, pasa] { pasa({u->edtSerie}); });
    onEnter(u->edtSerie, [u, pasa] { pasa({u->edtNumFactura}); });
    onEnter(u->edtNumFactura, [this, u, pasa] {
        if (u->edtNumFactura->text().trimmed().isEmpty()) return;
        BuscarFactura();
        pasa({u->cbxNomProveedor});
    });
    // The lookup is repeated here because its key includes the supplier, which may be chosen after
    // the number was entered. If the invoice exists, capture is locked and the RFC combo, being
    // disabled, does not take the focus.
    onEnter(u->cbxNomProveedor, [this, u, pasa] {
        BuscarFactura();
        pasa({u->cbxRFCProveedor});
    });
    onEnter(u->cbxRFCProveedor, [this, u, pasa] {
        if (!TipoMoneda.isEmpty() && TipoMoneda != QStringLiteral("Pesos"))
            pasa({u->edtTipoCambio});
        else
            pasa({u->cbxNomCtaMayor});
    });
    onEnter(u->cbxTipoMoneda, [u, pasa] { pasa({u->edtTipoCambio}); });
    onEnter(u->edtTipoCambio, [u, pasa] { pasa({u->cbxNomCtaMayor, u->cbxTipoGasto}); });
    onEnter(u->cbxNomCtaMayor, [u, pasa] { pasa({u->cbxTipoGasto}); });
    // The line panel: an expense with IEPS asks for its IVA before the total.
    onEnter(u->cbxTipoGasto, [this, u, pasa] {
        const QString fijo = NomFijoSubCtaGasto.trimmed();
        if (fijo == QStringLiteral("IVA POR RECUPERAR") || fijo == QStringLiteral("Impuestos por importación"))
            pasa({u->edtIVA});
        else if (!TieneIEPS || EsExenta)
            pasa({u->edtTotal});
        else
            pasa({u->edtIVA});
    });
    onEnter(u->cbxTieneIVA, [this, u, pasa] {
        if (u->cbxPorcIVA->isVisible() && u->cbxPorcIVA->isEnabled())
            pasa({u->cbxPorcIVA});
        else
            pasa({TieneIEPS ? u->edtIVA : u->edtSubtotal});
    });
    onEnter(u->cbxPorcIVA, [this, u, pasa] { pasa({TieneIEPS ? u->edtIVA : u->edtTotal}); });
    onEnter(u->edtSubtotal, [u, pasa] { pasa({u->edtIVA}); });
    onEnter(u->edtIVA, [this, u, pasa] { pasa({TieneIEPS ? u->edtTotal : u->edtRetIVA}); });
    onEnter(u->edtRetIVA, [u, pasa] { pasa({u->edtRetISR}); });
    onEnter(u->edtRetISR, [u, pasa] { pasa({u->edtTotal}); });
    onEnter(u->edtIEPS, [u, pasa] { pasa({u->edtTotal}); });
    onEnter(u->edtTotal, [this] {
        // The total as typed: the line is split from it (an import-taxes
        // line asks for its foreign supplier first).
        tecleados_ = false;
        btnAgregarClick();
    });
    // With a foreign supplier chosen, this resumes the addition that btnAgregarClick broke off to
    // ask for one.
    onEnter(u->cbxNomProveedorExt, [this] {
        if (IDProveedorExt > 0) btnAgregarClick();
    });
    qv::ui::enterClicks(u->btnGuardar);
    qv::ui::enterClicks(u->btnSalida);
    FormCreate();
}

TfrmAltaFacProvCFDI::~TfrmAltaFacProvCFDI() {
    if (frmAltaFacProvCFDI == this) frmAltaFacProvCFDI = nullptr;
}

// Loads what does not depend on the period or the operation type. It runs once from the
// constructor, after the signals are connected, and FormShow later relies on the entries and grid
// columns made here.
void TfrmAltaFacProvCFDI::FormCreate() {
    IDTipoPoliza = func->IDTipoPolizaPorTipo(QStringLiteral("Prov"));
    ui->cbxTipoOperacion->addItems({kNacionales, kExtranjeros, kServicios});
    ui->cbxTieneIVA->addItems({QStringLiteral("Sí"), QStringLiteral("No")});
    qv::ui::Lista tasas(ui->cbxPorcIVA);
    func->LlenaNomCuentaFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")), tasas);
    // Makes index 0 of the rates a blank entry, whatever the account list gave. cbxTipoGastoChange
    // and LimpiarCaptura use index 0 to mean that no rate is chosen.
    if (ui->cbxPorcIVA->count() == 0 || !ui->cbxPorcIVA->itemText(0).trimmed().isEmpty())
        ui->cbxPorcIVA->insertItem(0, QString());
    ui->cbxTipoMoneda->addItems({QStringLiteral("M.N."), QStringLiteral("Dlls"), QStringLiteral("Convertir a Pesos")});
    IDSubCtaIEPS = func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IEPS POR ACREDITAR")),
                                               QStringLiteral("IEPS"));
    {
        // Foreign suppliers (in dollars, of every type) for import-taxes lines.
        qv::ui::Lista nombres(ui->cbxNomProveedorExt);
        func->LlenaProveedoresMoneda(nombres, cbxIDProveedorExt, cbxIDCtaProvExt, QString(),
                                     func->IDMonedaPorTipo(QStringLiteral("Dólares")));
    }
    preparaGrid(ui->grdDetFactura, kColumnasDetalle);
    preparaGrid(ui->grdCompras, kColumnasCompras);
    for (int c : {10, 11, 12}) ui->grdCompras->setColumnHidden(c, true);
}

void TfrmAltaFacProvCFDI::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

// Sets the period to today's, then runs each handler by hand because setting an index or a text
// from code does not trigger them. btnLimpiarClick ends with the focus on the invoice date, so the
// focus is moved to the operation type after it.
void TfrmAltaFacProvCFDI::FormShow() {
    // A clock set in func takes precedence over the system date, so the starting period can be
    // fixed from outside.
    const QDate hoy = func->Reloj ? func->Reloj() : QDate::currentDate();
    ui->edtEjercicio->setText(QString::number(hoy.year()));
    ui->edtMes->setText(QString::number(hoy.month()));
    edtMesExit();
    ui->cbxTipoMoneda->setCurrentIndex(0);
    cbxTipoMonedaChange();
    ui->cbxTipoOperacion->setCurrentIndex(0);
    cbxTipoOperacionChange();
    btnLimpiarClick();
    ui->cbxTipoOperacion->setFocus();
}

// --- Journal entry and purchases list ------------------------------------------

void TfrmAltaFacProvCFDI::edtMesExit() {
    // Validates year and month together. Text that is not an integer counts as 0 and fails the
    // range test, so the clerk is told and the entry date and purchases list stay as they were. A
    // valid period goes on to the last entry number of its month.
    int ejercicio = 0, mes = 0;
    const bool a = qv::ui::esEnteroEn(ui->edtEjercicio, ejercicio), m = qv::ui::esEnteroEn(ui->edtMes, mes);
    Ejercicio = a ? ejercicio : 0;
    Mes = m ? mes : 0;
    if (Mes < 1 || Mes > 12 || Ejercicio <= 0) {
        qv::ui::message(
            QStringLiteral("'%1/%2' no es una fecha válida").arg(ui->edtMes->text(), ui->edtEjercicio->text()));
        return;
    }
    // The entry is dated on the last day of its month: 2/2024 gives 1 February, then 1 March, then
    // 29 February 2024. Going through the next month's first day handles leap years and December
    // without special cases.
    FechaPoliza = QDate(Ejercicio, Mes, 1).addMonths(1).addDays(-1);
    ui->edtFechaPol->setText(FechaPoliza.toString(QStringLiteral("dd/MM/yyyy")));
    MuestraPoliza(func->UltimoNumPoliza(Ejercicio, Mes, QStringLiteral("Prov")));
}

void TfrmAltaFacProvCFDI::edtEjercicioExit() {
    // A month outside 1..12 leaves the entry date as it was and the number
    // at 1; a valid month works as leaving the month edit.
    int mes = 0;
    const bool m = qv::ui::esEnteroEn(ui->edtMes, mes);
    if (m && mes >= 1 && mes <= 12) {
        edtMesExit();
        return;
    }
    int ejercicio = 0;
    if (!qv::ui::enteroDe(ui->edtEjercicio, ejercicio)) return ui->edtEjercicio->setFocus();
    Ejercicio = ejercicio;
    Mes = m ? mes : 0;
    // With no valid month there is no last entry to look for; MuestraPoliza raises this 0 to entry
    // number 1.
    MuestraPoliza(0);
}

// Brings everything that hangs on the period into step: the entry number, at least 1, the year's
// IVA rate, the entry's id and the list. The rate is reread here because it belongs to the year,
// and the line panel preselects it. Ejercicio and Mes must be set before the call.
void TfrmAltaFacProvCFDI::MuestraPoliza(int numPoliza) {
    NumPoliza = std::max(1, numPoliza);
    ui->edtNumPoliza->setText(QString::number(NumPoliza));
    PorcIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), Ejercicio);
    IDPoliza = func->IDPoliza(Ejercicio, Mes, IDTipoPoliza, NumPoliza);
    CargarCompras(IDPoliza);
}

// The period edits are rewritten from the members, so text that was typed but not accepted does
// not remain on screen as if it were in use.
void TfrmAltaFacProvCFDI::btnConsultarClick() {
    // Consulting by year and month: the entry number gives way to them.
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->edtMes->setText(QString::number(Mes));
    for (QWidget *w : {static_cast<QWidget *>(ui->edtEjercicio), static_cast<QWidget *>(ui->lblEjercicio),
                       static_cast<QWidget *>(ui->edtMes), static_cast<QWidget *>(ui->lblMes)})
        w->setVisible(true);
    ui->edtNumPoliza->setVisible(false);
    ui->lblNumPoliza->setVisible(false);
    QFont f = ui->btnConsultar->font();
    f.setBold(true);
    ui->btnConsultar->setFont(f);
}

// Text that is no integer returns the focus and leaves the current entry in place. A number of 0
// or less gives entry id 0, which makes CargarCompras list the whole month.
void TfrmAltaFacProvCFDI::edtNumPolizaExit() {
    int numero = 0;
    if (!qv::ui::enteroDe(ui->edtNumPoliza, numero)) return ui->edtNumPoliza->setFocus();
    NumPoliza = numero;
    IDPoliza = NumPoliza > 0 ? func->IDPoliza(Ejercicio, Mes, IDTipoPoliza, NumPoliza) : 0;
    CargarCompras(IDPoliza);
}

// Rebuilds the purchases grid from the database, by entry when it has an id and otherwise by
// period: with id 0, year 2024 and month 5 the filter is ejercicio = 2024 AND mes = 5. The
// operation type narrows the list further, and an unrecognised one adds no condition.
void TfrmAltaFacProvCFDI::CargarCompras(int idPoliza) {
    // Only the current company's invoices: the list is of the company's entry.
    QString sql = QStringLiteral(
        "SELECT idfactura, fechafactura, serie, numfactura, nomproveedor, subtotal, iva, retiva, retisr, ieps, "
        "totalpagar, ejercicio, mes FROM vista_facturas_datos_principales WHERE tipofactura = 'Proveedor' AND "
        "idempresa = :e");
    sql += idPoliza > 0 ? QStringLiteral(" AND idpoliza = :p") : QStringLiteral(" AND ejercicio = :a AND mes = :m");
    const QString op = TipoOperacion.toUpper();
    if (op == kNacionales)
        sql += QStringLiteral(" AND tipoproveedor = 'Bienes' AND idmoneda = :pesos");
    else if (op == kExtranjeros)
        sql += QStringLiteral(" AND idmoneda = :dolares");
    else if (op == kServicios)
        sql += QStringLiteral(" AND tipoproveedor = 'Servicios'");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql + QStringLiteral(" ORDER BY idfactura"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    if (idPoliza > 0)
        q.bind(QStringLiteral("p"), idPoliza);
    else
        q.bind(QStringLiteral("a"), Ejercicio).bind(QStringLiteral("m"), Mes);
    // The bindings repeat the tests that added their placeholders to the text above. A condition
    // changed in one place has to be changed in the other, or a parameter is left unbound or has
    // no placeholder.
    if (op == kNacionales) q.bind(QStringLiteral("pesos"), func->IDMonedaPorTipo(QStringLiteral("Pesos")));
    if (op == kExtranjeros) q.bind(QStringLiteral("dolares"), func->IDMonedaPorTipo(QStringLiteral("Dólares")));
    QTableWidget *g = ui->grdCompras;
    g->setRowCount(0);
    for (q.open(); !q.eof(); q.next()) {
        const int r = g->rowCount();
        g->insertRow(r);
        g->setItem(r, 0, marca());
        g->setItem(r, 1,
                   celda(q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy"))));
        g->setItem(r, 2, celda(q.field(QStringLiteral("nomproveedor")).asString()));
        g->setItem(r, 3,
                   celda(q.field(QStringLiteral("serie")).asString() + QLatin1Char(' ') +
                         q.field(QStringLiteral("numfactura")).asString()));
        int c = 4;
        // These six amounts fill columns 4 to 9, so their order has to follow kColumnasCompras.
        for (const char *col : {"subtotal", "iva", "retiva", "retisr", "ieps", "totalpagar"})
            g->setItem(r, c++, celda(qv::conMascara(q.field(QString::fromLatin1(col)).asCurrency()), true));
        g->setItem(r, 10, celda(q.field(QStringLiteral("ejercicio")).asString()));
        g->setItem(r, 11, celda(q.field(QStringLiteral("mes")).asString()));
        g->setItem(r, 12, celda(q.field(QStringLiteral("idfactura")).asString()));
    }
}

// --- Operation type, supplier, currency --------------------------------------------

void TfrmAltaFacProvCFDI::cbxTipoOperacionChange() {
    // Turns the operation type into the filters used further on. National suppliers set pesos and
    // Bienes, foreign ones dollars without a type, and service ones Servicios without a currency;
    // CargarCompras splits its list along the same lines. The account filter is emptied first, so
    // a type not recognised leaves the account combo as it was.
    TipoOperacion =
        ui->cbxTipoOperacion->currentIndex() >= 0 ? ui->cbxTipoOperacion->currentText().trimmed() : QString();
    IDMonedaOperacion = 0;
    FiltroCuentas.clear();
    const QString op = TipoOperacion.toUpper();
    if (op == kNacionales) {
        IDMonedaOperacion = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
        TipoProveedor = QStringLiteral("Bienes");
        FiltroCuentas = QStringLiteral("filtroprovbienes");
    } else if (op == kExtranjeros) {
        IDMonedaOperacion = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
        TipoProveedor.clear();
        FiltroCuentas = QStringLiteral("filtroprovextranjeros");
    } else if (op == kServicios) {
        TipoProveedor = QStringLiteral("Servicios");
        FiltroCuentas = QStringLiteral("filtroprovservicios");
    }
    if (!FiltroCuentas.isEmpty()) {
        // The filter column is one of the three fixed names above.
        qv::db::Query q(
            dbmAdministrativo->cnnAdministrativo,
            QStringLiteral("SELECT idcuentacontable, nomcuentacontable, nomcuentafijo FROM "
                           "vista_cuentas_contables WHERE idempresa = :e AND esctamayor = 1 AND esctatitulo "
                           "= 0 AND %1 = 1 ORDER BY nomcuentacontable")
                .arg(FiltroCuentas));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        // Each list starts with an entry for the placeholder, so row 0 is "[Seleccione]", "0" and
        // an empty name, and the first account found is at index 1 in all three.
        QStringList nombres{QStringLiteral("[Seleccione]")}, ids{QStringLiteral("0")}, fijos{QString()};
        for (q.open(); !q.eof(); q.next()) {
            nombres << q.field(QStringLiteral("nomcuentacontable")).asString();
            ids << q.field(QStringLiteral("idcuentacontable")).asString();
            fijos << q.field(QStringLiteral("nomcuentafijo")).asString();
        }
        qv::ui::Lista(ui->cbxNomCtaMayor).assign(nombres);
        cbxIDCtaMayor.assign(ids);
        cbxNomCtaMayorFijo.assign(fijos);
        ui->cbxNomCtaMayor->setCurrentIndex(0);
        cbxNomCtaMayorChange();
    }
    qv::ui::Lista nombres(ui->cbxNomProveedor), rfcs(ui->cbxRFCProveedor);
    // Fills the two supplier combos and the hidden lists in one call, so a single index means the
    // same supplier in each of them. cbxNomProveedorChange reads them that way, and
    // RecibeProveedor has to extend all of them together.
    func->LlenaProveedores(nombres, cbxNumProveedor, rfcs, cbxIDProveedor, cbxIDCtaProv, cbxMonProveedor,
                           cbxTipoProveedor, cbxIDCtaAntProveedor, cbxIDCtaFlucProv, cbxIDCtaProvDlls, cbxRegimenProv,
                           TipoProveedor, IDMonedaOperacion);
}

// Copies the chosen supplier's data from the parallel lists into the members that the save uses.
// Index 0 or no selection means no supplier: the ids become 0 and the currency goes back to pesos.
// TipoProveedor takes the supplier's own type, replacing the one set by the operation type.
void TfrmAltaFacProvCFDI::cbxNomProveedorChange() {
    const int i = ui->cbxNomProveedor->currentIndex();
    IDProveedor = i > 0 ? cbxIDProveedor.item(i).toInt() : 0;
    ui->stxRegimenProv->clear();
    if (IDProveedor <= 0) {
        ui->cbxRFCProveedor->setCurrentIndex(ui->cbxRFCProveedor->count() ? 0 : -1);
        RFCProveedor.clear();
        MonedaProveedor.clear();
        TipoPersonaProveedor.clear();
        IDCuentaContable = IDCtaProveedorDlls = IDCuentaFluctuacion = 0;
    } else {
        ui->cbxRFCProveedor->setCurrentIndex(i);
        RFCProveedor = ui->cbxRFCProveedor->itemText(i);
        MonedaProveedor = cbxMonProveedor.item(i);
        IDCuentaContable = cbxIDCtaProv.item(i).toInt();
        IDCtaProveedorDlls = cbxIDCtaProvDlls.item(i).toInt();
        IDCuentaFluctuacion = cbxIDCtaFlucProv.item(i).toInt();
        TipoProveedor = cbxTipoProveedor.item(i).trimmed();
        NomProveedor = ui->cbxNomProveedor->itemText(i);
        // The person type is judged by the RFC's length: 12 characters make it Moral, and another
        // length, such as 13, Física.
        TipoPersonaProveedor = RFCProveedor.trimmed().size() == 12 ? QStringLiteral("Moral") : QStringLiteral("Física");
        ui->stxRegimenProv->setText(cbxRegimenProv.item(i));
    }
    ui->cbxTipoMoneda->setCurrentIndex(MonedaProveedor.trimmed() == QStringLiteral("Dólares") ? 1 : 0);
    cbxTipoMonedaChange();
}

// "M.N." gives Pesos without an exchange rate, "Dlls" gives Dólares with one, and "Convertir a
// Pesos" gives Pesos with a rate and ConvertirAPesos set. The third case shares its currency with
// the first, so the flag is what tells them apart. The total's label and column title take the
// symbol of the resulting currency.
void TfrmAltaFacProvCFDI::cbxTipoMonedaChange() {
    const int i = ui->cbxTipoMoneda->currentIndex();
    TipoMoneda = ui->cbxTipoMoneda->currentText().trimmed() == QStringLiteral("Dlls") ? QStringLiteral("Dólares")
                                                                                      : QStringLiteral("Pesos");
    ConvertirAPesos = i == 2;
    ui->edtTipoCambio->setVisible(i == 1 || i == 2);
    ui->lblTipoCambio->setVisible(i == 1 || i == 2);
    const QString total = QStringLiteral("Total(") + func->SimboloMoneda(TipoMoneda) + QLatin1Char(')');
    ui->lblTotal->setText(total);
    if (auto *h = ui->grdDetFactura->horizontalHeaderItem(11)) h->setText(total);
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
}

// --- Expense lines ----------------------------------------------------------------------

void TfrmAltaFacProvCFDI::cbxNomCtaMayorChange() {
    // Index 0 gives account 0. The expense types and their hidden lists are loaded again for the
    // chosen major account under the current operation's filter, so cbxTipoOperacionChange must
    // have set FiltroCuentas first.
    const int i = ui->cbxNomCtaMayor->currentIndex();
    IDCtaMayorGasto = i > 0 ? cbxIDCtaMayor.item(i).toInt() : 0;
    qv::ui::Lista gastos(ui->cbxTipoGasto);
    func->LlenaSubCuentasFiltro(IDCtaMayorGasto, gastos, cbxIDSubCta, cbxNumSubCta, cbxSubCtaNomFijo, cbxIDSubCtaExe,
                                cbxSinRFC, FiltroCuentas);
}

// Prepares the line panel for the chosen expense. Exempt and non-deductible expenses start with no
// IVA, no rate and empty amounts; the others start with IVA at the year's rate and keep the
// amounts present. The typed mark is dropped, so the next calculation starts from the total unless
// an amount is typed again.
void TfrmAltaFacProvCFDI::cbxTipoGastoChange() {
    const int i = ui->cbxTipoGasto->currentIndex();
    IDSubCtaGasto = i > 0 ? cbxIDSubCta.item(i).toInt() : 0;
    NomSubCtaGasto = IDSubCtaGasto > 0 ? ui->cbxTipoGasto->itemText(i) : QString();
    NomFijoSubCtaGasto = IDSubCtaGasto > 0 ? cbxSubCtaNomFijo.item(i) : QString();
    const QString exenta = IDSubCtaGasto > 0 ? cbxIDSubCtaExe.item(i) : QString();
    // The exempt flag arrives as text, and a true value is accepted as 1, -1 or true in either
    // letter case.
    EsExenta = exenta == QStringLiteral("1") || exenta == QStringLiteral("-1") ||
               exenta.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    TieneIEPS = false;
    tecleados_ = false;
    if (NomFijoSubCtaGasto.trimmed().toUpper() == QStringLiteral("GASTOS NO DEDUCIBLES") || EsExenta) {
        ui->cbxTieneIVA->setCurrentIndex(1);
        ui->cbxPorcIVA->setCurrentIndex(0);
        for (QLineEdit *e : {ui->edtSubtotal, ui->edtIVA, ui->edtRetIVA, ui->edtRetISR, ui->edtIEPS, ui->edtTotal})
            e->clear();
    } else {
        ui->cbxTieneIVA->setCurrentIndex(0);
        // The rate is compared as text without decimals, so a yearly rate of 16 looks for the
        // entry "16". If the list has no such entry, the rate selected before stays.
        const int t = ui->cbxPorcIVA->findText(PorcIVAAnual.toString(0));
        if (t >= 0) ui->cbxPorcIVA->setCurrentIndex(t);
    }
    TieneIEPS = IDSubCtaGasto > 0 && func->TieneIEPS(IDSubCtaGasto);
    ui->cbxTipoGasto->setToolTip(NomSubCtaGasto);
}

void TfrmAltaFacProvCFDI::cbxNomProveedorExtChange() {
    const int i = ui->cbxNomProveedorExt->currentIndex();
    IDProveedorExt = i > 0 ? cbxIDProveedorExt.item(i).toInt() : 0;
    NomProveedorExt = IDProveedorExt > 0 ? ui->cbxNomProveedorExt->itemText(i).trimmed() : QString();
}

// Finds the subaccount that takes a line's IVA. When the company charges IVA to the expense, it is
// the IVA subaccount of the chosen major account; otherwise it is the one under IVA POR RECUPERAR
// named after the rate, "16" for 16. A result of 0 means there is no account, and btnAgregarClick
// refuses a line with IVA in that case.
int TfrmAltaFacProvCFDI::CuentaIVA(Currency porcIVA) const {
    if (dbmAdministrativo->IVAAlGasto && IDCtaMayorGasto > 0)
        return func->IDSubCuentaPorNomFijo(IDCtaMayorGasto, QStringLiteral("IVA"));
    const int mayor = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR"));
    return mayor > 0 ? func->IDSubCuentaPorNomFijo(mayor, porcIVA.toString(0)) : 0;
}

// Works out the line in one of three ways: import taxes from the IVA alone, an IEPS expense
// through the database's split, and the rest in CalculoGasto::Calcula. The result goes both to
// captura_, which btnAgregarClick reads, and back to the edits. A return before that point leaves
// the two as they were.
void TfrmAltaFacProvCFDI::CalcularImportes() {
    const bool conIVA = ui->cbxTieneIVA->currentIndex() == 0;
    const QString tasa = ui->cbxPorcIVA->currentText().trimmed();
    EntradaGasto e;
    e.Subtotal = importe(ui->edtSubtotal);
    e.IVA = importe(ui->edtIVA);
    e.RetIVA = importe(ui->edtRetIVA);
    e.RetISR = importe(ui->edtRetISR);
    e.IEPS = importe(ui->edtIEPS);
    e.Total = importe(ui->edtTotal);
    // Blank and 0 both read as 0 in the amounts above, so these two flags carry the difference
    // between an edit left empty and a zero entered on purpose.
    e.RetIVAVacio = ui->edtRetIVA->text().trimmed().isEmpty();
    e.TotalVacio = ui->edtTotal->text().trimmed().isEmpty();
    e.Tecleados = tecleados_;
    {
        qv::LecturaTolerante tolerante;
        e.PorcIVA = conIVA && !tasa.isEmpty() ? qv::importeDeTexto(tasa) : Currency();
    }
    // Retentions only in an invoice in pesos; the supplier's person type is
    // the one its master holds.
    if (TipoMoneda == QStringLiteral("Pesos")) {
        const QString persona = IDProveedor > 0
                                    ? func->TipoPersonaClienteProveedor(QStringLiteral("Proveedor"), IDProveedor)
                                    : TipoPersonaProveedor;
        const int i = ui->cbxNomProveedor->currentIndex();
        // For a currency other than pesos this is not reached, and the retentions keep their
        // default values.
        e.Retenciones = CalculoGasto::RetencionesCompra(dbmAdministrativo->TipoPersona, persona, NomFijoSubCtaGasto,
                                                        i > 0 ? cbxRegimenProv.item(i) : QString(), e.PorcIVA);
    }
    const bool importacion = NomFijoSubCtaGasto.trimmed() == QStringLiteral("Impuestos por importación");
    ImportesGasto s;
    Currency porcIEPS;
    // Typed amounts skip the import and IEPS branches and go to Calcula, which gets the mark
    // through e.Tecleados.
    if (!tecleados_ && importacion) {
        // Import taxes: the IVA paid at customs is the whole line.
        if (ui->edtIVA->text().trimmed().isEmpty()) return;
        // An IVA of 160.00 gives a total of 160.00 with the other amounts at their defaults, so
        // the balance check in btnAgregarClick holds.
        s.Calculado = true;
        s.IVA = e.IVA;
        s.Total = e.IVA;
    } else if (!tecleados_ && TieneIEPS) {
        // The database splits the total into subtotal and IEPS around the
        // IVA as typed; the withheld taxes are taken on the subtotal.
        if (e.TotalVacio) return;
        QString error;
        CalculoGasto::DesglosaIEPS(IDSubCtaGasto, e.PorcIVA, e.IVA, e.Total, s, porcIEPS, error);
        s.Calculado = true;
        s.IVA = e.IVA;
        s.Total = e.Total;
        s.PorcRetIVA = e.Retenciones.PorcIVA;
        s.PorcRetISR = e.Retenciones.PorcISR;
        // A percentage of the subtotal in whole cents and not below zero: 10 percent of 1234.56 is
        // 123.456, kept as 123.46.
        const auto retenido = [&s](long double porc) {
            return std::max(Currency::fromDouble(double(s.Subtotal.toDouble() * porc / 100)).rounded(2), Currency());
        };
        s.RetIVA = retenido(s.PorcRetIVA);
        s.RetISR = retenido(s.PorcRetISR.toDouble());
        // A difference of cents goes into the IVA.
        const Currency diferencia = s.Total - (s.Subtotal + s.IVA + s.IEPS - s.RetISR - s.RetIVA);
        // With total 116.00, subtotal 90.00, IVA 14.40 and IEPS 11.58, the parts add up to 115.98;
        // the missing 0.02 turns the IVA into 14.42. In whole cents the correction is at most
        // 0.04, and the IVA must exceed that, so it stays positive. A difference of 0.05 or more
        // is left for btnAgregarClick to refuse.
        if (diferencia != Currency() && diferencia.abs() < Currency::fromString(QStringLiteral("0.05")) &&
            s.IVA > Currency::fromString(QStringLiteral("0.04")))
            s.IVA = s.Total - s.Subtotal - s.IEPS + s.RetISR + s.RetIVA;
    } else {
        s = CalculoGasto::Calcula(e);
    }
    // The mark serves one calculation. It is dropped even when nothing was calculated, so the next
    // pass starts from the total unless an amount is typed in between.
    tecleados_ = false;
    if (!s.Calculado) return;
    // Starts from an empty line so that nothing of an earlier calculation survives. Just amounts
    // and rates are set here; the account, the texts and the movement type are added by
    // btnAgregarClick.
    captura_ = LineaFacturaProveedor();
    captura_.subtotal = s.Subtotal;
    captura_.iva = s.IVA;
    captura_.retIVA = s.RetIVA;
    captura_.retISR = s.RetISR;
    captura_.ieps = s.IEPS;
    captura_.total = s.Total;
    captura_.porcIVA = conIVA ? tasa : QString();
    captura_.porcRetIVA = Currency::fromDouble(s.PorcRetIVA);
    captura_.porcRetISR = s.PorcRetISR;
    captura_.porcIEPS = porcIEPS;
    captura_.tieneIEPS = TieneIEPS;
    captura_.tieneRetenciones = e.Retenciones.Tiene;
    int i = 0;
    for (QLineEdit *ed : {ui->edtSubtotal, ui->edtIVA, ui->edtRetIVA, ui->edtRetISR, ui->edtIEPS, ui->edtTotal}) {
        // The values stand in the same order as the edits in the loop above, and one index walks
        // both, so an edit added to one list needs its value at the same place in the other.
        const Currency v[] = {s.Subtotal, s.IVA, s.RetIVA, s.RetISR, s.IEPS, s.Total};
        ed->setText(qv::conMascara(v[i++]));
    }
}

// Recalculates first, so the line checked is the one now on screen. It then collects all the
// complaints before showing them together, and a line with even one is not added. On success the
// line joins Lineas, and the grid, the totals and the panel are brought up to date from there.
void TfrmAltaFacProvCFDI::btnAgregarClick() {
    CalcularImportes();
    const bool importacion = NomFijoSubCtaGasto.trimmed() == QStringLiteral("Impuestos por importación");
    if (importacion && IDProveedorExt <= 0) {
        // Import taxes are the foreign supplier's: it is asked for first.
        ui->lblNomProveedorExt->show();
        ui->cbxNomProveedorExt->show();
        ui->cbxNomProveedorExt->setFocus();
        return;
    }
    LineaFacturaProveedor l = captura_;
    QString errores;
    QWidget *foco = nullptr;
    auto falla = [&](const QString &m, QWidget *w) {
        errores += m;
        // The focus goes to the first complaint that names a field. The one about the IEPS account
        // has none, so a later complaint may still supply it.
        if (!foco) foco = w;
    };
    const QString tieneIVA = ui->cbxTieneIVA->currentText().trimmed();
    const bool conIVA = tieneIVA == QStringLiteral("Sí") || tieneIVA == QStringLiteral("Si");
    const Currency porc = conIVA ? qv::ui::importeDe(ui->cbxPorcIVA) : Currency();
    // An account is looked up when the line carries IVA, or when it should: a non-exempt expense
    // marked "Sí". An exempt line with IVA 0 gets 0 and passes the account check below.
    l.idCtaIVA = l.iva > Currency() || (!EsExenta && conIVA) ? CuentaIVA(porc) : 0;
    if (l.total <= Currency()) falla(QStringLiteral("Capture correctamente el total de la factura. "), ui->edtTotal);
    if (IDSubCtaGasto <= 0) falla(QStringLiteral("Seleccione correctamente el tipo de gasto. "), ui->cbxTipoGasto);
    if (TieneIEPS && l.ieps > Currency() && IDSubCtaIEPS <= 0)
        falla(QStringLiteral("No se encuentra la cuenta para la Gasolina Exenta. "), nullptr);
    if (ui->cbxTieneIVA->currentIndex() < 0) falla(QStringLiteral("Seleccione si tiene iva. "), ui->cbxTieneIVA);
    // The mark and the amount must agree both ways: with IVA a rate and a positive amount are
    // needed, and without it the amount has to be exactly 0.
    if (conIVA) {
        if (ui->cbxPorcIVA->currentText().trimmed().isEmpty())
            falla(QStringLiteral("Seleccione el porcentaje de IVA. "), ui->cbxPorcIVA);
        if (l.iva <= Currency()) falla(QStringLiteral("El total de IVA no deber ser 0(cero). "), ui->edtTotal);
    } else if (l.iva != Currency()) {
        falla(QStringLiteral("Debe estar en 0(cero) el total de IVA. "), ui->edtTotal);
    }
    if (l.iva > Currency() && l.idCtaIVA <= 0)
        falla(QStringLiteral("No está seleccionada la cuenta del IVA, verifique. "), ui->cbxPorcIVA);
    // The parts must give the total to the last digit. Subtotal 1000.00 plus IVA 160.00 less
    // 100.00 ISR and 106.67 IVA withheld makes 953.33; a total of 953.34 is refused.
    if (l.total != l.subtotal + l.iva + l.ieps - l.retISR - l.retIVA)
        falla(QStringLiteral("Las operaciones no concuerdan. "), ui->edtTotal);
    if (!errores.isEmpty()) {
        qv::ui::message(errores);
        if (foco) foco->setFocus();
        return;
    }
    l.tipoMovimiento = ui->rbAbono->isChecked() ? QStringLiteral("Abono") : QStringLiteral("Cargo");
    l.nomGasto = NomSubCtaGasto;
    l.nomFijoGasto = NomFijoSubCtaGasto;
    // Taken from the amount and not from the combo, so the text in the grid follows the IVA the
    // line really has.
    l.tieneIVA = l.iva > Currency() ? QStringLiteral("Sí") : QStringLiteral("No");
    l.exenta = EsExenta;
    l.idCuentaGasto = IDSubCtaGasto;
    // The foreign supplier belongs to import-taxes lines; on other lines a choice left over in the
    // combo is not carried along.
    l.idProveedorExt = importacion ? IDProveedorExt : 0;
    l.nomProveedorExt = importacion ? NomProveedorExt : QString();
    Lineas << l;
    MuestraLineas();
    CalcularTotales();
    LimpiarCaptura();
    ui->cbxTipoGasto->setFocus();
}

// Draws the grid anew from Lineas, in the same order, so grid row r is Lineas[r].
// btnEliminarSelClick depends on that match, and ticks made before the call are lost.
void TfrmAltaFacProvCFDI::MuestraLineas() {
    QTableWidget *g = ui->grdDetFactura;
    g->setRowCount(0);
    for (const LineaFacturaProveedor &l : Lineas) {
        const int r = g->rowCount();
        g->insertRow(r);
        g->setItem(r, 0, marca());
        g->setItem(r, 1, celda(l.tipoMovimiento.left(1).toUpper()));
        g->setItem(r, 2, celda(l.nomGasto));
        g->setItem(r, 3, celda(l.tieneIVA));
        g->setItem(r, 4, celda(l.porcIVA, true));
        int c = 5;
        // The subtotal is listed twice because it fills two columns, Importe and Subtotal; the
        // seven values take columns 5 to 11.
        for (Currency v : {l.subtotal, l.subtotal, l.iva, l.retIVA, l.retISR, l.ieps, l.total})
            g->setItem(r, c++, celda(qv::conMascara(v), true));
        g->setItem(r, 12, celda(l.nomProveedorExt));
    }
}

void TfrmAltaFacProvCFDI::btnEliminarSelClick() {
    // Goes from the last row up so that a removal does not shift rows still to be visited: with
    // rows 1 and 3 ticked, 3 is removed first and 1 is still in its place.
    for (int r = ui->grdDetFactura->rowCount() - 1; r >= 0; --r)
        if (auto *i = ui->grdDetFactura->item(r, 0); i && i->checkState() == Qt::Checked && r < Lineas.size())
            Lineas.removeAt(r);
    MuestraLineas();
    CalcularTotales();
}

// Puts the lines in a temporary invoice so that the sums come from the save class's own Suma
// instead of a second version of the arithmetic here.
void TfrmAltaFacProvCFDI::CalcularTotales() {
    FacturaProveedor f;
    f.lineas = Lineas;
    const GuardaFacturaProveedor::Totales t = GuardaFacturaProveedor::Suma(f);
    ui->edtSubtotalFac->setText(qv::conMascara(t.subtotal));
    ui->edtIVAFac->setText(qv::conMascara(t.iva));
    ui->edtRetIVAFac->setText(qv::conMascara(t.retIVA));
    ui->edtRetISRFac->setText(qv::conMascara(t.retISR));
    ui->edtIEPSFac->setText(qv::conMascara(t.ieps));
    ui->edtTotalFac->setText(qv::conMascara(t.total));
}

// Readies the panel for another line and leaves the major account selected, so several expenses of
// one account can follow each other. Ids are zeroed by hand because setting the combos from code
// does not run their handlers. The foreign supplier is hidden again until an import-taxes line
// asks for it.
void TfrmAltaFacProvCFDI::LimpiarCaptura() {
    ui->cbxTipoGasto->setCurrentIndex(ui->cbxTipoGasto->count() ? 0 : -1);
    ui->cbxTieneIVA->setCurrentIndex(0);
    const int t = ui->cbxPorcIVA->findText(PorcIVAAnual.toString(0));
    ui->cbxPorcIVA->setCurrentIndex(t >= 0 ? t : 0);
    for (QLineEdit *e : {ui->edtSubtotal, ui->edtIVA, ui->edtRetIVA, ui->edtRetISR, ui->edtIEPS, ui->edtTotal})
        e->clear();
    captura_ = LineaFacturaProveedor();
    IDSubCtaGasto = 0;
    tecleados_ = false;
    IDProveedorExt = 0;
    NomProveedorExt.clear();
    ui->cbxNomProveedorExt->setCurrentIndex(ui->cbxNomProveedorExt->count() ? 0 : -1);
    ui->cbxNomProveedorExt->hide();
    ui->lblNomProveedorExt->hide();
    ui->rbCargo->setChecked(true);
}

// --- Save, deletion, clearing -------------------------------------------------------------

FacturaProveedor TfrmAltaFacProvCFDI::Factura() const {
    // Gathers the screen and the members into the structure that the save receives, without
    // checking them. A date that does not fit dd/MM/yyyy becomes an invalid QDate, which passes on
    // to Revisa as such.
    FacturaProveedor f;
    f.ejercicio = Ejercicio;
    f.mes = Mes;
    f.numPoliza = qv::ui::enteroDe(ui->edtNumPoliza);
    f.idPoliza = IDPoliza;
    f.fechaPoliza = FechaPoliza;
    f.fechaFactura = QDate::fromString(ui->edtFechaFac->text(), QStringLiteral("dd/MM/yyyy"));
    f.serie = ui->edtSerie->text().trimmed();
    f.numFactura = qv::ui::folioDe(ui->edtNumFactura);
    // Tells an accepted proposal from a number the clerk typed: with 57 proposed, 57 counts as
    // proposed and 58 does not. The test above 0 keeps an empty number from matching when there
    // was no proposal.
    f.numeroPropuesto = numeroPropuesto_ > 0 && f.numFactura == numeroPropuesto_;
    f.uuid = ui->edtUUID->text().trimmed();
    f.ejercicioCFDI = AnioCFDI;
    f.mesCFDI = MesCFDI;
    f.idProveedor = IDProveedor;
    f.idCtaProveedor = IDCuentaContable;
    f.idCtaProveedorDlls = IDCtaProveedorDlls;
    f.idCtaFluctuacion = IDCuentaFluctuacion;
    f.rfcProveedor = RFCProveedor;
    f.monedaProveedor = MonedaProveedor;
    f.tipoProveedor = TipoProveedor;
    f.diasCondPago = DiasCondPago;
    f.diasProntoPago = DiasProntoPago;
    f.descProntoPago = DescProntoPago;
    f.tipoMoneda = ui->cbxTipoMoneda->currentIndex() < 0 ? QString() : TipoMoneda;
    f.convertirAPesos = ConvertirAPesos;
    {
        qv::LecturaTolerante tolerante;
        // Read tolerantly here; btnGuardarClick has already read the same text strictly and
        // stopped at one that is no number.
        f.tipoCambio = qv::importeDeTexto(ui->edtTipoCambio->text());
    }
    f.lineas = Lineas;
    return f;
}

// Checks run from the raw text inwards: exchange rate, entry number, invoice number, then Revisa
// on the whole invoice. Only after Guarda succeeds are the ids taken over, the advances offered,
// the list reloaded and the screen cleared; a refusal leaves what was typed in place.
void TfrmAltaFacProvCFDI::btnGuardarClick() {
    const QString tc = ui->edtTipoCambio->text();
    // The converted value is thrown away, as just the error matters: Factura reads this edit
    // tolerantly and would pass on bad text as a number.
    try {
        (void)qv::importeDeTexto(tc);
    } catch (const qv::TextConversionError &e) {
        qv::ui::message(e.message());
        ui->edtTipoCambio->setFocus();
        return;
    }
    // The entry and invoice numbers as typed: "15a" is no number, never 0.
    int poliza = 0;
    if (!qv::ui::enteroDe(ui->edtNumPoliza, poliza)) return ui->edtNumPoliza->setFocus();
    if (const QString n = ui->edtNumFactura->text().trimmed(); !n.isEmpty()) {
        bool ok = false;
        n.toLongLong(&ok);
        if (!ok) {
            qv::ui::message(QStringLiteral("'%1' no es un valor entero válido").arg(n), qv::ui::Icon::Error);
            return ui->edtNumFactura->setFocus();
        }
    }
    FacturaProveedor f = Factura();
    GuardaFacturaProveedor g;
    if (const RechazoFactura r = g.Revisa(f)) {
        qv::ui::message(r.mensaje);
        // The refusal names the widget to go to by its object name, so renaming a widget in the
        // form also means changing the name used by Revisa.
        if (!r.foco.isEmpty())
            if (auto *w = findChild<QWidget *>(r.foco)) w->setFocus();
        return;
    }
    // Kept from before the save, because Guarda works on f and may leave another number in it. The
    // clerk is then told which number the invoice received.
    const qint64 numeroMostrado = f.numFactura;
    if (!g.Guarda(f)) {
        qv::ui::message(g.Mensaje);
        return;
    }
    if (const QString aviso =
            qv::db::Numbering::takenNotice(numeroMostrado, f.numFactura, QStringLiteral("la factura"));
        !aviso.isEmpty())
        qv::ui::message(aviso);
    IDPoliza = f.idPoliza;
    IDFactura = g.IDFactura;
    // The supplier's open advances may pay the invoice now; the dialog opens
    // after the save's unit of work has ended.
    if (func->TieneSaldoAnticipos(QStringLiteral("Proveedor"), IDProveedor) &&
        qv::ui::confirm(QStringLiteral("¿Desea aplicar los anticipos disponibles?"))) {
        // show returns at once, and btnLimpiarClick below sets this window's supplier and invoice
        // to 0, so the dialog is given its own values before it opens.
        auto *a = new TfrmAnticiposporAplicar(this);
        a->IDProveedor = IDProveedor;
        a->IDFactura = IDFactura;
        a->FechaFactura = f.fechaFactura;
        a->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ANTICIPOS POR APLICAR"));
        a->show();
    }
    CargarCompras(IDPoliza);
    btnLimpiarClick();
}

// Deletes the ticked purchases after a plain Yes; No and Cancel both stop. Each invoice is deleted
// by its own call, so one failure does not undo or hold back the others.
void TfrmAltaFacProvCFDI::btnEliminarFacClick() {
    QTableWidget *g = ui->grdCompras;
    QList<int> marcadas;
    for (int r = 0; r < g->rowCount(); ++r)
        if (auto *i = g->item(r, 0); i && i->checkState() == Qt::Checked) marcadas << r;
    if (marcadas.isEmpty()) {
        qv::ui::message(QStringLiteral("No ha seleccionado ninguna factura"));
        return;
    }
    if (qv::ui::confirmYesNoCancel(QStringLiteral(
            "Se eliminará(n) la(s) factura(s) seleccionada(s) ¿Desea continuar?")) != qv::ui::Answer::Yes)
        return;
    QString sinFactura;
    // All ticked rows are tested before the first deletion, so one row without an invoice id stops
    // the whole request with nothing deleted.
    for (int r : marcadas)
        if (!g->item(r, 12) || g->item(r, 12)->text().toInt() <= 0)
            sinFactura += (g->item(r, 3) ? g->item(r, 3)->text() : QString()) + QStringLiteral("; ");
    if (!sinFactura.isEmpty()) {
        qv::ui::message(QStringLiteral("No se pueden eliminar las facturas: ") + sinFactura);
        return;
    }
    bool fallo = false;
    GuardaFacturaProveedor borra;
    for (int r : marcadas) {
        if (borra.Elimina(g->item(r, 12)->text().toInt())) continue;
        fallo = true;
        qv::ui::message(borra.Mensaje + QLatin1Char(' ') + g->item(r, 3)->text() + QStringLiteral(". "));
        // Unticking a failed row keeps it in the grid, since the loop below takes out the rows
        // still ticked. If the second of three fails, the first and third disappear, the second
        // stays unticked, and the success message is not shown.
        g->item(r, 0)->setCheckState(Qt::Unchecked);
    }
    for (int r = g->rowCount() - 1; r >= 0; --r)
        if (g->item(r, 0) && g->item(r, 0)->checkState() == Qt::Checked) g->removeRow(r);
    if (!fallo) qv::ui::message(QStringLiteral("Se eliminaron correctamente las facturas"));
}

// Looks for a stored invoice by company, supplier, series and number. When found, it is shown and
// capture is locked. When not, IDFactura becomes 0 and the line list starts empty, so lines added
// before this lookup are dropped while the header stays.
void TfrmAltaFacProvCFDI::BuscarFactura() {
    // Only the current company's invoices (the supplier is the company's).
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_facturas_datos_principales WHERE tipofactura = 'Proveedor' AND "
                                   "idempresa = :e AND idproveedor = :p AND serie = :s AND numfactura = :n"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("p"), IDProveedor)
        .bind(QStringLiteral("s"), ui->edtSerie->text().trimmed())
        .bind(QStringLiteral("n"), qv::ui::folioDe(ui->edtNumFactura));
    q.open();
    if (q.eof()) {
        // A new invoice under this number: the header stays.
        IDFactura = 0;
        Lineas.clear();
        MuestraLineas();
        CalcularTotales();
        return;
    }
    QVariantMap f;
    // Names are put in lower case because MostrarFactura asks for lower-case keys and QVariantMap
    // tells the cases apart.
    for (const QString &n : q.fieldNames()) f.insert(n.toLower(), q.field(n).value());
    // Money columns as Currency text, so the map is read the same way on both engines.
    for (const char *c : {"subtotal", "iva", "retiva", "retisr", "ieps", "totalpagar", "saldoapagar"})
        f.insert(QString::fromLatin1(c), q.field(QString::fromLatin1(c)).asCurrency().toString(4));
    f.insert(QStringLiteral("fechafactura"), q.field(QStringLiteral("fechafactura")).asDate());
    // The values are already in the map, so the query is closed before MostrarFactura runs its own
    // and possibly asks the clerk a question.
    q.close();
    MostrarFactura(f);
    BloquearCaptura();
}

// Shows a stored invoice from the map built by BuscarFactura. The totals are the stored ones, not
// sums of the lines. The lines read here carry texts and amounts but no account ids, so they serve
// for display, and BuscarFactura locks the capture right after.
void TfrmAltaFacProvCFDI::MostrarFactura(const QVariantMap &f) {
    auto importe = [&f](const char *c) { return Currency::fromString(f.value(QString::fromLatin1(c)).toString()); };
    IDFactura = f.value(QStringLiteral("idfactura")).toInt();
    ui->edtFechaFac->setText(f.value(QStringLiteral("fechafactura")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    ui->edtUUID->setText(f.value(QStringLiteral("uuid")).toString());
    ui->edtSubtotalFac->setText(qv::conMascara(importe("subtotal")));
    ui->edtIVAFac->setText(qv::conMascara(importe("iva")));
    ui->edtRetIVAFac->setText(qv::conMascara(importe("retiva")));
    ui->edtRetISRFac->setText(qv::conMascara(importe("retisr")));
    ui->edtIEPSFac->setText(qv::conMascara(importe("ieps")));
    ui->edtTotalFac->setText(qv::conMascara(importe("totalpagar")));
    Lineas.clear();
    qv::db::Query d(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT nomcuentacontable, porcentajeiva, subtotal, iva, retiva, retisr, ieps, "
                                   "totalpagar FROM vista_facturas_detalles WHERE idfactura = :f ORDER BY "
                                   "idfacturadetalle"));
    d.bind(QStringLiteral("f"), IDFactura);
    for (d.open(); !d.eof(); d.next()) {
        LineaFacturaProveedor l;
        l.nomGasto = d.field(QStringLiteral("nomcuentacontable")).asString();
        const Currency porc = d.field(QStringLiteral("porcentajeiva")).asCurrency();
        // The mark is derived from the stored rate: 16 shows "Sí" and 0 shows "No".
        l.tieneIVA = porc > Currency() ? QStringLiteral("Sí") : QStringLiteral("No");
        l.porcIVA = porc.toString(0);
        l.subtotal = d.field(QStringLiteral("subtotal")).asCurrency();
        l.iva = d.field(QStringLiteral("iva")).asCurrency();
        l.retIVA = d.field(QStringLiteral("retiva")).asCurrency();
        l.retISR = d.field(QStringLiteral("retisr")).asCurrency();
        l.ieps = d.field(QStringLiteral("ieps")).asCurrency();
        l.total = d.field(QStringLiteral("totalpagar")).asCurrency();
        Lineas << l;
    }
    MuestraLineas();
    // Advances are offered just when the invoice still has a balance and the supplier has advances
    // open, and the clerk is asked before the dialog is opened.
    if (importe("saldoapagar") > Currency() && func->TieneSaldoAnticipos(QStringLiteral("Proveedor"), IDProveedor) &&
        qv::ui::confirm(QStringLiteral("¿Desea aplicar los anticipos disponibles?"))) {
        auto *a = new TfrmAnticiposporAplicar(this);
        a->IDProveedor = IDProveedor;
        a->IDFactura = IDFactura;
        a->FechaFactura = f.value(QStringLiteral("fechafactura")).toDate();
        a->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ANTICIPOS POR APLICAR"));
        a->show();
    }
}

void TfrmAltaFacProvCFDI::BloquearCaptura() {
    HabilitaCaptura(false);
}

void TfrmAltaFacProvCFDI::HabilitarCaptura() {
    HabilitaCaptura(true);
}

// Switches the fields that would change an invoice. Series, number and period are not among them,
// so another invoice can still be looked up while one is locked; btnLimpiarClick is what unlocks
// the capture.
void TfrmAltaFacProvCFDI::HabilitaCaptura(bool habilitada) {
    for (QWidget *w : {static_cast<QWidget *>(ui->edtFechaFac), static_cast<QWidget *>(ui->cbxNomProveedor),
                       static_cast<QWidget *>(ui->cbxRFCProveedor), static_cast<QWidget *>(ui->cbxTipoMoneda),
                       static_cast<QWidget *>(ui->edtTipoCambio), static_cast<QWidget *>(ui->cbxNomCtaMayor),
                       static_cast<QWidget *>(ui->edtUUID), static_cast<QWidget *>(ui->grdDetFactura),
                       static_cast<QWidget *>(ui->btnEliminarSel), static_cast<QWidget *>(ui->pnlTotalFactura),
                       static_cast<QWidget *>(ui->btnGuardar), static_cast<QWidget *>(ui->pnlDetGasto)})
        w->setEnabled(habilitada);
}

// Enables the fields first, since a disabled edit could not take the focus at the end. The period,
// the operation type and the current entry stay, ready for another invoice of the same entry. The
// ids are zeroed by hand because setting the combos from code does not run their handlers.
void TfrmAltaFacProvCFDI::btnLimpiarClick() {
    HabilitarCaptura();
    for (QLineEdit *e : {ui->edtFechaFac, ui->edtSerie, ui->edtNumFactura, ui->edtUUID, ui->edtSubtotalFac,
                         ui->edtIVAFac, ui->edtRetIVAFac, ui->edtRetISRFac, ui->edtIEPSFac, ui->edtTotalFac})
        e->clear();
    numeroPropuesto_ = 0;
    ui->cbxNomProveedor->setCurrentIndex(ui->cbxNomProveedor->count() ? 0 : -1);
    ui->cbxRFCProveedor->setCurrentIndex(ui->cbxRFCProveedor->count() ? 0 : -1);
    IDProveedor = IDFactura = AnioCFDI = MesCFDI = 0;
    Lineas.clear();
    MuestraLineas();
    LimpiarCaptura();
    ui->edtFechaFac->setFocus();
}

// --- Supplier master and its hand-back ------------------------------------------------------

void TfrmAltaFacProvCFDI::btnAltaProveedoresClick() {
    // Opens the supplier master over the current supplier and names this window as receiver. The
    // origin text set here is the one RecibeProveedor compares, so the two must stay equal. As a
    // child of this window, the master does not outlive its receiver.
    auto *a = new TfrmAltaProveedores(this);
    a->Origen = QStringLiteral("Facturas-Proveedores");
    a->TipoProveedor = TipoProveedor;
    a->IDProveedor = IDProveedor;
    a->Receptor = this;
    a->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA DE PROVEEDORES"));
    a->setWindowModality(Qt::ApplicationModal);
    a->show();
}

// Takes back the supplier saved in the master and selects it. An answer for another origin, or one
// without a row, is ignored. The members are set from the row first, and then
// cbxNomProveedorChange reads several of them again from the lists, so the lists have to be up to
// date before it is called.
void TfrmAltaFacProvCFDI::RecibeProveedor(const ProveedorDevuelto &p) {
    if (p.origen != QStringLiteral("Facturas-Proveedores") || p.fila.isEmpty()) return;
    auto s = [&p](const char *c) { return p.fila.value(QString::fromLatin1(c)).toString(); };
    auto n = [&p](const char *c) { return p.fila.value(QString::fromLatin1(c)).toInt(); };
    // Amounts travel in the row as Currency's raw integer, not as decimal text, so they are
    // rebuilt with fromRaw; reading them as plain numbers would give the wrong scale.
    auto m = [&p](const char *c) { return Currency::fromRaw(p.fila.value(QString::fromLatin1(c)).toLongLong()); };
    IDProveedor = p.idProveedor;
    TipoProveedor = s("tipoproveedor");
    IDCuentaContable = n("idcuentacontable");
    IDCuentaFluctuacion = n("idcuentafluctuacion");
    NumCuentaContable = s("numcuentacontable");
    NomCuentaContable = s("nomcuentacontable");
    IDCtaMayor = n("idctamayor");
    NomCtaMayor = s("nomctamayor");
    NumProveedor = n("numproveedor");
    NomProveedor = s("nomproveedor");
    RFCProveedor = s("rfc");
    PorcentajeRetIVA = m("porcentajeretiva").toDouble();
    PorcentajeRetISR = m("porcentajeretisr");
    DiasCondPago = m("diascondpago");
    DiasProntoPago = m("diasprontopago");
    DescProntoPago = m("descprontopago");
    IDCatRegimenFiscal = n("idcatregimenfiscal");
    CveRegimen = s("cveregimen");
    NomRegimen = s("nomregimen");
    const QString entrada = NomProveedor + QStringLiteral(" - ") + QString::number(NumProveedor);
    const int i = cbxIDProveedor.indexOf(QString::number(IDProveedor));
    // Index 0 stands for no supplier and -1 means not found, so both lead to appending. A supplier
    // already listed has its texts replaced only when the master reports a change.
    if (i > 0) {
        if (p.modificado) {
            ui->cbxNomProveedor->setItemText(i, entrada);
            ui->cbxRFCProveedor->setItemText(i, RFCProveedor);
            // The type list is hidden: replace its entry in place.
            QStringList tipos = cbxTipoProveedor.items();
            tipos[i] = TipoProveedor;
            cbxTipoProveedor.assign(tipos);
        }
        ui->cbxNomProveedor->setCurrentIndex(i);
        cbxNomProveedorChange();
    } else {
        // Appended to every parallel list, the dollar account and regime
        // included, so the lists stay aligned.
        ui->cbxNomProveedor->addItem(entrada);
        ui->cbxRFCProveedor->addItem(RFCProveedor);
        cbxNumProveedor.add(QString::number(NumProveedor));
        cbxIDProveedor.add(QString::number(IDProveedor));
        cbxIDCtaProv.add(QString::number(IDCuentaContable));
        cbxMonProveedor.add(s("tipomoneda"));
        cbxTipoProveedor.add(TipoProveedor);
        cbxIDCtaAntProveedor.add(s("idcuentaanticipo"));
        cbxIDCtaFlucProv.add(QString::number(IDCuentaFluctuacion));
        cbxIDCtaProvDlls.add(s("idcuentacontabledlls"));
        cbxRegimenProv.add(NomRegimen);
        // The new supplier was added last in every list, so the last index selects it, and the
        // handler is called directly because setting the index does not emit activated.
        ui->cbxNomProveedor->setCurrentIndex(ui->cbxNomProveedor->count() - 1);
        cbxNomProveedorChange();
    }
    ui->edtNumFactura->setFocus();
}
