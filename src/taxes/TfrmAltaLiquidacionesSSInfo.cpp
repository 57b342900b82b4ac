/*
 * Captures the social security and Info settlement of one month and hands it to LiquidacionSSInfo
 * to be stored as a policy. Finishing the year or month field runs CargarLiquidacion, which reads
 * the period, looks for its policy and fills the grid from it; IDPoliza stays 0 when there is
 * none. Typed amounts go through leeImportes into Importes, and the totals worked out there are
 * written back to the grid. The amortization of row 15 comes from a detail dialog instead of
 * typing, and its breakdown is kept by LiquidacionSSInfo until the save. btnGuardarClick reads
 * period and amounts from the screen again before calling Guarda.
 */
#include "taxes/TfrmAltaLiquidacionesSSInfo.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "taxes/PolizaMensual.h"
#include "ui_TfrmAltaLiquidacionesSSInfo.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

TfrmAltaLiquidacionesSSInfo *frmAltaLiquidacionesSSInfo = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaLiquidacionesSSInfo, frmAltaLiquidacionesSSInfo)

using qv::Currency;
using qv::taxes::LiquidacionSSInfo;

namespace {

// The amount of this row lives in ImporteAmortizacion, not in the cell's text, so the code that
// reads typed cells or moves between them passes over it.
constexpr int kFilaAmortizacion = 15;

// Enter in a row moves down to the next row that takes typing.
int filaSiguienteSSInfo(int fila) {
    // From row 14, for example, row 15 is passed over and the search goes on from 16. With no
    // capture row left the same row comes back, which siguienteFila takes as "stay".
    for (int f = fila + 1; f < LiquidacionSSInfo::Filas; ++f)
        if (LiquidacionSSInfo::esCaptura(f) && f != kFilaAmortizacion) return f;
    return fila;
}

}  // namespace

TfrmAltaLiquidacionesSSInfo::TfrmAltaLiquidacionesSSInfo(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaLiquidacionesSSInfo>()) {
    ui->setupUi(this);
    // Closing destroys the window, so the destructor has to clear the global pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { CargarLiquidacion(); });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { CargarLiquidacion(); });
    qv::ui::onEnter(u->edtEjercicio, [this] {
        CargarLiquidacion();
        if (!func->ValidaEjercicio(Ejercicio)) {
            qv::ui::message(func->MensajeError);
            return;
        }
        ui->edtMes->setFocus();
    });
    qv::ui::onEnter(u->edtMes, [this] {
        if (ui->edtMes->text().trimmed().isEmpty()) return;
        CargarLiquidacion();
        ui->grdImpuestos->setCurrentCell(1, 1);
        ui->grdImpuestos->setFocus();
    });
    // A typed amount recomputes the totals and Enter moves down the column,
    // over the rows that take no typing.
    connect(u->grdImpuestos, &QTableWidget::cellChanged, this, [this](int fila, int) {
        grdImpuestosEditingDone();
        // Moves on only while the changed row is still the current one. If the user ended the edit
        // by choosing another cell, that choice stands.
        if (ui->grdImpuestos->currentRow() == fila) siguienteFila(fila);
    });
    qv::ui::onEnter(u->grdImpuestos, [this] { siguienteFila(ui->grdImpuestos->currentRow()); });
    // leeImportes lets a conversion error out of btnGuardarClick, and it reaches this wrapper
    // instead of the Qt event loop directly.
    connect(u->btnGuardar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmAltaLiquidacionesSSInfo::LimpiarPantalla);
    connect(u->btnEliminar, &QPushButton::clicked, this, &TfrmAltaLiquidacionesSSInfo::btnEliminarClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(u->btnHelp, &QToolButton::clicked, this, &TfrmAltaLiquidacionesSSInfo::btnHelpClick);
    FormCreate();
}

TfrmAltaLiquidacionesSSInfo::~TfrmAltaLiquidacionesSSInfo() {
    // Leaving a field loads the month: not while the window is torn down.
    QObject::disconnect(ui->edtEjercicio, nullptr, this, nullptr);
    QObject::disconnect(ui->edtMes, nullptr, this, nullptr);
    // The ui object is a member and dies before QWidget deletes the child widgets. A grid signal
    // in between would run a lambda that reads it.
    QObject::disconnect(ui->grdImpuestos, nullptr, this, nullptr);
    // Cleared only when it points to this window, so destroying one instance leaves a pointer to
    // another untouched.
    if (frmAltaLiquidacionesSSInfo == this) frmAltaLiquidacionesSSInfo = nullptr;
}

void TfrmAltaLiquidacionesSSInfo::FormCreate() {
    qv::ui::Grid *g = ui->grdImpuestos;
    // The signals are already connected when this runs, and ED1 does not exist yet. Without the
    // blocker, filling the cells would call grdImpuestosEditingDone, which writes to ED1.
    const QSignalBlocker quieto(g);
    g->setColCount(2);
    g->setRowCount(LiquidacionSSInfo::Filas);
    g->setFixedCols(1);
    g->setColWidth(0, 160);
    g->setColWidth(1, 217);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    const QColor encabezado = palette().color(QPalette::Active, QPalette::Highlight).lighter(160);
    for (int r = 0; r < LiquidacionSSInfo::Filas; ++r) {
        // setCell takes the column first and then the row, while item, setCurrentCell and
        // setCellWidget take the row first. Check the order when adding a call.
        g->setCell(0, r, LiquidacionSSInfo::Titulo(r));
        QTableWidgetItem *titulo = g->item(r, 0);
        const bool negrita = r == 0 || r == 9 || r == 11 || LiquidacionSSInfo::esTotal(r);
        if (negrita) {
            QFont f = titulo->font();
            f.setBold(true);
            titulo->setFont(f);
        }
        if ((r >= 4 && r <= 7) || (r >= 17 && r <= 20)) titulo->setForeground(Qt::red);
        g->setCell(1, r, QString());
        QTableWidgetItem *valor = g->item(r, 1);
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Row 15 needs its own test because it counts as a capture row for LiquidacionSSInfo, yet
        // its value must come only from the detail dialog.
        if (!LiquidacionSSInfo::esCaptura(r) || r == kFilaAmortizacion)
            valor->setFlags(valor->flags() & ~Qt::ItemIsEditable);
        g->setRowHeight(r, r == 0 || r == 9                ? 26
                           : LiquidacionSSInfo::esTotal(r) ? 23
                           : r == kFilaAmortizacion        ? 36
                                                           : 21);
    }
    // Rows 0, 9 and 11 are headings across both columns and hold no amount. The loops that clear
    // or load amounts skip these same rows, so a change to the layout has to reach them too.
    for (int r : {0, 9, 11}) g->setSpan(r, 0, 1, 2);
    for (int r : {0, 9}) {
        g->item(r, 0)->setTextAlignment(Qt::AlignCenter);
        g->setCellColor(0, r, encabezado);
    }
    // Row 15: the amortization as the detail left it, and the button that
    // opens the detail.
    auto *celda = new QWidget(g);
    auto *lyt = new QHBoxLayout(celda);
    lyt->setContentsMargins(2, 2, 2, 2);
    ED1 = new QLineEdit(celda);
    ED1->setObjectName(QStringLiteral("ED1"));
    ED1->setFixedWidth(80);
    ED1->setReadOnly(true);
    ED1->setAlignment(Qt::AlignRight);
    BTN1 = new QPushButton(QStringLiteral("Agregar det Amort."), celda);
    BTN1->setObjectName(QStringLiteral("BTN1"));
    lyt->addWidget(ED1);
    lyt->addWidget(BTN1);
    lyt->addStretch();
    g->setCellWidget(kFilaAmortizacion, 1, celda);
    connect(BTN1, &QPushButton::clicked, this, &TfrmAltaLiquidacionesSSInfo::grdImpuestosControlClick);
    // The accounts are looked up once for the life of the window, and each save passes on this
    // same result.
    Cuentas = qv::taxes::CuentasLiquidacionSSInfo::Busca();
    // Has to come after ED1 and BTN1 are created, since clearing the amounts writes to both. It
    // also fills in the current year, which is why the year field is emptied after it.
    LimpiarPantalla();
    ui->edtEjercicio->clear();
}

void TfrmAltaLiquidacionesSSInfo::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    IDPoliza = 0;
    ui->edtEjercicio->setFocus();
}

namespace {

// The detail button keeps the width asked for, never less than its caption
// needs in the button's own font.
void fijaAnchoDeBoton(QPushButton *boton, int ancho) { boton->setFixedWidth(qMax(ancho, boton->sizeHint().width())); }

}  // namespace

// An `anchoBoton` of 0 renews the text and leaves the button's width as it is.
void TfrmAltaLiquidacionesSSInfo::muestraAmortizacion(int anchoBoton) {
    ED1->setText(ImporteAmortizacion.toString(2));
    if (anchoBoton > 0) fijaAnchoDeBoton(BTN1, anchoBoton);
}

void TfrmAltaLiquidacionesSSInfo::limpiaImportes() {
    // Without the blocker each emptied cell would start a recalculation over a half-cleared grid.
    const QSignalBlocker quieto(ui->grdImpuestos);
    for (int r = 1; r < LiquidacionSSInfo::Filas; ++r)
        if (r != 9 && r != 11) ui->grdImpuestos->setCell(1, r, QString());
    Importes.fill(Currency());
    ImporteAmortizacion = Currency();
    ED1->setText(QStringLiteral("0"));
    fijaAnchoDeBoton(BTN1, 120);
}

void TfrmAltaLiquidacionesSSInfo::LimpiarPantalla() {
    limpiaImportes();
    // The employees' amortization belongs to the capture it was given for.
    LiquidacionSSInfo::FijaPendientes({});
    MensajeError.clear();
    HayError = false;
    IDPoliza = 0;
    // The date comes from func->Reloj when one is set, otherwise from the system clock.
    ui->edtEjercicio->setText(QString::number((func->Reloj ? func->Reloj() : QDate::currentDate()).year()));
    ui->edtMes->clear();
    ui->edtNomMes->clear();
    Mes = 0;
    NomMes.clear();
    ui->btnGuardar->setText(QStringLiteral("&Guardar"));
    ui->edtEjercicio->setFocus();
}

bool TfrmAltaLiquidacionesSSInfo::LeePeriodo() {
    int e = 0, m = 0;
    // A year or month that is not a whole number is refused at its field.
    if (!qv::ui::enteroDe(ui->edtEjercicio, e)) {
        ui->edtEjercicio->setFocus();
        return false;
    }
    if (!qv::ui::enteroDe(ui->edtMes, m)) {
        ui->edtMes->setFocus();
        return false;
    }
    // The members change only once both fields have been read, so a refusal leaves the former
    // period whole. The range is not checked here: month 13 gives true with an empty name.
    Ejercicio = e;
    Mes = m;
    NomMes = Mes >= 1 && Mes <= 12 ? func->NombreMes(Mes) : QString();
    ui->edtNomMes->setText(NomMes);
    return true;
}

void TfrmAltaLiquidacionesSSInfo::CargarLiquidacion() {
    if (!LeePeriodo()) return;
    // Amounts, policy id and pending amortizations are emptied before the search, so a period
    // without a policy starts blank instead of keeping the figures of the one before.
    limpiaImportes();
    IDPoliza = 0;
    LiquidacionSSInfo::FijaPendientes({});
    {
        qv::db::Query &q = qry->Polizas;
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
            .bind(QStringLiteral("pTipoPoliza"), LiquidacionSSInfo::TipoPoliza)
            .bind(QStringLiteral("pEjercicio"), Ejercicio)
            .bind(QStringLiteral("pMes"), Mes);
        q.open();
        if (!q.eof()) IDPoliza = q.field(QStringLiteral("idpoliza")).asInteger();
        q.close();
    }
    // An id of 0 means a new capture, and there is nothing more to load.
    if (IDPoliza <= 0) return;
    ui->btnGuardar->setText(QStringLiteral("&Modificar"));
    LiquidacionSSInfo l;
    l.idPoliza = IDPoliza;
    l.Carga();
    Importes = l.fila;
    ImporteAmortizacion = l.fila[kFilaAmortizacion];
    // The save takes its amortizations from Pendientes(), not from this local object. Without this
    // step a loaded policy would be saved again with the list emptied above.
    LiquidacionSSInfo::FijaPendientes(l.amortizaciones);
    {
        const QSignalBlocker quieto(ui->grdImpuestos);
        // Only amounts above zero are written; the rest stay blank. Row 15 is left out because ED1
        // shows it.
        for (int r = 1; r < LiquidacionSSInfo::Filas; ++r)
            if (r != 9 && r != 11 && r != kFilaAmortizacion && Importes[std::size_t(r)] > Currency())
                ui->grdImpuestos->setCell(1, r, qv::conMascara(Importes[std::size_t(r)]));
    }
    ED1->setText(qv::conMascara(ImporteAmortizacion));
    fijaAnchoDeBoton(BTN1, 100);
    // Here the payments are only announced, and the policy can still be looked at. The save is
    // what refuses to change it.
    if (const QString pagos = qv::taxes::PolizaMensual::Pagos(IDPoliza); !pagos.isEmpty())
        qv::ui::message(QStringLiteral("Esta tiene los siguientes pagos registrados: ") + pagos);
}

// Reads the typed cells, adds the amortization from its member and has a temporary
// LiquidacionSSInfo work out the totals, which are copied back. A text that is not an amount
// throws TextConversionError midway: the rows before it are already renewed in Importes, while the
// totals are still the former ones.
void TfrmAltaLiquidacionesSSInfo::leeImportes() {
    for (int r = 1; r < LiquidacionSSInfo::Filas; ++r)
        if (LiquidacionSSInfo::esCaptura(r) && r != kFilaAmortizacion)
            Importes[std::size_t(r)] = qv::ui::importeDe(ui->grdImpuestos, 1, r);
    Importes[kFilaAmortizacion] = ImporteAmortizacion;
    LiquidacionSSInfo l;
    l.fila = Importes;
    l.Totaliza();
    Importes = l.fila;
}

void TfrmAltaLiquidacionesSSInfo::grdImpuestosEditingDone() {
    muestraAmortizacion(0);
    // Text that is not an amount is refused at its cell when the save reads it.
    try {
        leeImportes();
    } catch (const qv::TextConversionError &) {
        // The totals on screen stay as they were until the text is mended.
        return;
    }
    const QSignalBlocker quieto(ui->grdImpuestos);
    // These are the total rows. Writing them with signals on would raise cellChanged and enter
    // this method again.
    for (int r : {3, 8, 16, 21}) ui->grdImpuestos->setCell(1, r, qv::conMascara(Importes[std::size_t(r)]));
}

void TfrmAltaLiquidacionesSSInfo::siguienteFila(int fila) {
    // Row 0 is a heading and -1 means no current cell; neither has a next row to go to.
    if (fila < 1) return;
    const int siguiente = filaSiguienteSSInfo(fila);
    if (siguiente != fila) ui->grdImpuestos->setCurrentCell(siguiente, 1);
}

// The dialog is opened by its registered name and receives the policy id, 0 for a capture not yet
// saved.
void TfrmAltaLiquidacionesSSInfo::grdImpuestosControlClick() {
    qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmDetalleAmortizacion"),
                                             {{QStringLiteral("IDPoliza"), IDPoliza}});
}

// Keeps the new amortization and shows it, but does not touch the totals; AmortizacionCerrada
// brings them up to date.
void TfrmAltaLiquidacionesSSInfo::RecibeAmortizacion(Currency total) {
    ImporteAmortizacion = total;
    muestraAmortizacion(100);
}

void TfrmAltaLiquidacionesSSInfo::AmortizacionCerrada() {
    // Recalculates with the ImporteAmortizacion held by now, so the total has to be received
    // before this call.
    grdImpuestosEditingDone();
    activateWindow();
    ui->grdImpuestos->setFocus();
}

void TfrmAltaLiquidacionesSSInfo::btnGuardarClick() {
    // The period is read again from the fields, so the check for an open period and the save both
    // use what is on screen.
    if (!LeePeriodo()) return;
    if (!func->ValidaPeriodoAbierto(Ejercicio, Mes)) {
        qv::ui::message(func->MensajeError);
        ui->edtEjercicio->setFocus();
        return;
    }
    leeImportes();  // letters: refused at their cell, nothing saved
    // Only a loaded policy goes through these checks. One with payments registered is refused
    // before the user is asked anything, and answering no clears the whole capture.
    if (IDPoliza > 0) {
        if (const QString pagos = qv::taxes::PolizaMensual::Pagos(IDPoliza); !pagos.isEmpty()) {
            qv::ui::message(QStringLiteral("No se puede modificar la póliza de Seg. Soc. e Info, debido a que tiene "
                                           "los siguientes pagos registrados: ") +
                            pagos + QStringLiteral(". "));
            return;
        }
        if (!qv::ui::confirm(QStringLiteral("¿Desea modificar la póliza de liquidación de Seg. Social e Info?"))) {
            LimpiarPantalla();
            return;
        }
    }
    LiquidacionSSInfo l;
    l.ejercicio = Ejercicio;
    l.mes = Mes;
    l.nomMes = NomMes;
    l.fila = Importes;
    l.amortizaciones = LiquidacionSSInfo::Pendientes();
    // The id tells Guarda which policy is being changed; it is 0 for a new one.
    l.idPoliza = IDPoliza;
    l.cuentas = Cuentas;
    MensajeError.clear();
    HayError = false;
    if (l.Guarda() <= 0) {
        // The capture stays on screen to be mended.
        MensajeError = l.error;
        HayError = true;
        qv::ui::message(MensajeError);
        // Focus goes to the grid only when the amounts were the reason for the refusal.
        if (l.rechazoDeImportes) ui->grdImpuestos->setFocus();
        return;
    }
    // Sets IDPoliza back to 0 and drops the pending amortizations, so the next capture does not
    // inherit them.
    LimpiarPantalla();
}

void TfrmAltaLiquidacionesSSInfo::EliminarPoliza(int idPoliza) {
    QString error;
    // Only a refusal is told; a deletion that succeeds shows nothing.
    if (!LiquidacionSSInfo::Elimina(idPoliza, error)) qv::ui::message(error);
}

void TfrmAltaLiquidacionesSSInfo::btnEliminarClick() {
    if (!qv::ui::confirm(QStringLiteral("Se eliminará la póliza de liquidación de Seg. Social e Info y 2% "
                                        "S/Nóminas, ¿Desea continuar?")))
        return;
    EliminarPoliza(IDPoliza);
}

void TfrmAltaLiquidacionesSSInfo::btnHelpClick() {
    const QString doc = func->BuscaDocAyuda(QStringLiteral("frmAltaLiquidacionesSSInfo"), QString());
    // A blank path means no help document was found, and nothing opens. fromLocalFile builds the
    // URL from a plain file path, which would not parse reliably as a URL by itself.
    if (!doc.trimmed().isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(doc));
}
