/*
 * Runs the window that captures, reloads and clears a diary entry, held in two grids: documents in
 * grdPolizaDoc and their ledger movements in grdConta. AgregarDocumento writes Doc as a row and
 * leaves its code and ids in members that AgregarMovimiento stamps on the movements, so the
 * document goes first. CargarPoliza sets the same members before it reads each saved document's
 * movements. The grids are the working copy: hidden columns carry ids and flags as text, which
 * LeeDocumento reads back, and CalculaSumas adds up the amounts shown.
 */
#include "accounting/polizas/TfrmAltaPolizaDiario.h"

#include "accounting/polizas/CamposPoliza.h"
#include "accounting/polizas/ModeloAuxiliar.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/BordesCelda.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "shell/menu/AyudaDocumento.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaPolizaDiario.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QShowEvent>

TfrmAltaPolizaDiario *frmAltaPolizaDiario = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaPolizaDiario, frmAltaPolizaDiario)

using qv::Currency;
using qv::Rate;
using qv::ui::Grid;
using qv::ui::Lista;

using qv::accounting::campos::entero;
using qv::accounting::campos::tasaDe;
namespace {
// The background of loaded and saved rows: RGB 216, 228, 248.
const QColor kColorGuardado(216, 228, 248);

// The position in this list is the column number. preparaGrids sizes the grid from the list while
// rows are built with kColumnasDoc entries, so a new column has to be added to both, at the same
// place.
const QStringList kEncabezadosDoc = {
    QString(),          QStringLiteral("TIPO POL"),     QStringLiteral("REF."),          QStringLiteral("TIPO GASTO"),
    QStringLiteral("DESCRIPCION"), QStringLiteral("RFC"), QStringLiteral("SUBTOTAL"),    QStringLiteral("IVA"),
    QStringLiteral("RET. IVA"),    QStringLiteral("RET. ISR"), QStringLiteral("IEPS"),   QStringLiteral("TOTAL"),
    QStringLiteral("FLUCT."),      QStringLiteral("APLICADO"), QStringLiteral("ID"),     QStringLiteral("NOMCUENTAFIJO"),
    QStringLiteral("IDCuentaContable"), QStringLiteral("IDRFC"), QStringLiteral("Tipo Persona"), QStringLiteral("NomRFC"),
    QStringLiteral("IDCuentaIVA"), QStringLiteral("Tiene IEPS"), QStringLiteral("Tiene parte exenta"),
    QStringLiteral("Porc IVA"),    QStringLiteral("Porc IEPS"), QStringLiteral("Porc RetIVA"), QStringLiteral("Porc RetISR"),
    QStringLiteral("FiltroFlete"), QStringLiteral("Flete"),    QStringLiteral("Otros"),   QStringLiteral("IDCtaIVAFlete"),
    QStringLiteral("IDCtaOtrosFlete"), QStringLiteral("Es Anticipo"), QStringLiteral("Es Deudor"),
    QStringLiteral("Es CapturaLib"), QStringLiteral("IDFactura"), QStringLiteral("IDCtaProveedor"),
    QStringLiteral("Total Factura"), QStringLiteral("Tipo moneda"), QStringLiteral("Tipo Cambio Fac"),
    QStringLiteral("NomSubCtaIVA"), QStringLiteral("IDProveedor"), QStringLiteral("IDDeudorDiv"),
    QStringLiteral("IDDocumento"), QStringLiteral("IDDocumentoRef"), QStringLiteral("IDCtaDeudor"),
    QStringLiteral("IDSubCtaRetIVA"), QStringLiteral("IDSubCtaRetISR"), QStringLiteral("IDCtaAnticipo"),
    QStringLiteral("IDCtaFlucProv"), QStringLiteral("Tipo Cambio Anticipo"), QStringLiteral("IDPoliza"),
    QStringLiteral("IDPolizaDoc")};

// The print grid takes this list from index 1 on, without the check box column: 14 headings here
// give its 13 columns, and column c there is column c + 1 here.
const QStringList kEncabezadosConta = {
    QString(),           QStringLiteral("SUBCTA"),      QStringLiteral("REF."),          QStringLiteral("DESCRIPCION"),
    QStringLiteral("T. CAMBIO"), QStringLiteral("CARGO"), QStringLiteral("ABONO"),       QStringLiteral("IDCuentaContable"),
    QStringLiteral("DOCUMENTO"), QStringLiteral("IDDOCUMENTO"), QStringLiteral("IDDOCUMENTOREF"),
    QStringLiteral("IDPolizaDet"), QStringLiteral("IDPolizaDoc"), QStringLiteral("NOMCTAMAYORFIJO")};

QString bandera(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }
// Flags travel through the grid as text, written by bandera as -1 or 0. Reading also takes 1 and
// "true" in any case; other text, a blank cell included, is false.
bool esBandera(const QString &t) {
    const QString s = t.trimmed();
    return s == QLatin1String("-1") || s == QLatin1String("1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
// A percentage in its shortest decimal text ("16", "10.6667").
QString porcentaje(Currency p) { return qv::Rate::fromCurrency(p).toShortString(0); }
// Today by func's clock when one is set, otherwise the system date. FormCreate and the clear
// button both ask here, so one clock governs both.
QDate hoyAltaPolizaDiario() {
    return func && func->Reloj ? func->Reloj() : QDate::currentDate();
}
}  // namespace

TfrmAltaPolizaDiario::TfrmAltaPolizaDiario(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaPolizaDiario>()) {
    ui->setupUi(this);
    // close() ends in the deletion of the window, so a pointer to it must not be used after a
    // close that was accepted.
    setAttribute(Qt::WA_DeleteOnClose);
    ArchivoExcel = [this](const QString &propuesto) {
        const QString elegido = qv::ui::saveFileName(QString(), propuesto, QStringLiteral("Excel (*.xlsx *.xls)"));
        return elegido.isEmpty() ? propuesto : elegido;
    };
    auto *u = ui.get();
    connect(u->dtpFecha, &QDateEdit::dateChanged, this, [this] { dtpFechaChange(); });
    connect(u->btnConsultar, &QPushButton::clicked, this, &TfrmAltaPolizaDiario::btnConsultarClick);
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, &TfrmAltaPolizaDiario::edtEjercicioExit);
    connect(u->edtMes, &QLineEdit::editingFinished, this, &TfrmAltaPolizaDiario::edtMesExit);
    // activated is emitted when the operator picks an item, even the one already shown, and not
    // when LlenaPolizasConsulta sets the index. Refilling the list therefore loads no entry.
    connect(u->cbxNumPoliza, qOverload<int>(&QComboBox::activated), this, [this] { cbxNumPolizaChange(); });
    connect(u->btnGuardar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(u->btnEliminarPoliza, &QPushButton::clicked, this, &TfrmAltaPolizaDiario::btnEliminarPolizaClick);
    connect(u->btnEliminarSel, &QPushButton::clicked, this, &TfrmAltaPolizaDiario::btnEliminarSelClick);
    connect(u->btnLimpiarPoliza, &QPushButton::clicked, this, &TfrmAltaPolizaDiario::btnLimpiarPolizaClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TfrmAltaPolizaDiario::btnSalirClick);
    connect(u->btnHelp, &QPushButton::clicked, this, &TfrmAltaPolizaDiario::btnHelpClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmAltaPolizaDiario::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmAltaPolizaDiario::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmAltaPolizaDiario::btnImprimirClick);
    // Qt reports row and then column, and the handler takes column and then row, so the two are
    // swapped here.
    connect(u->grdPolizaDoc, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { grdPolizaDocSelectCell(col, row); });
    // Query mode hides the number edit. The visibility test keeps Enter from sending the focus to
    // a hidden control.
    qv::ui::onEnter(u->dtpFecha, [u] {
        if (u->edtNumPoliza->isVisible() && u->edtNumPoliza->isEnabled()) u->edtNumPoliza->setFocus();
    });
    qv::ui::onEnter(u->edtNumPoliza, [u] {
        if (u->cbxCtasMayor->isEnabled()) u->cbxCtasMayor->setFocus();
    });
    // The number list is refilled first, whatever the year. The focus moves on to the month just
    // for a year that ValidaEjercicio accepts; otherwise the text it left in MensajeError is
    // shown.
    qv::ui::onEnter(u->edtEjercicio, [this, u] {
        edtEjercicioExit();
        if (func->ValidaEjercicio(entero(u->edtEjercicio->text()))) {
            if (u->edtMes->isVisible() && u->edtMes->isEnabled()) u->edtMes->setFocus();
        } else {
            qv::ui::message(func->MensajeError);
        }
    });
    qv::ui::onEnter(u->edtMes, [this, u] {
        edtMesExit();
        u->cbxNumPoliza->setFocus();
    });
    qv::ui::onEnter(u->cbxNumPoliza, [this] { cbxNumPolizaChange(); });
    for (QPushButton *b : {u->btnGuardar, u->btnEliminarPoliza, u->btnEliminarSel, u->btnLimpiarPoliza, u->btnSalir,
                           u->btnConsultar, u->btnEnviarXLS, u->btnVistaPrevia, u->btnImprimir})
        qv::ui::enterClicks(b);
    // Comes after the wiring, so changes FormCreate makes to the controls already reach the
    // connected handlers. That is why it blocks the date's signals while it sets today.
    FormCreate();
}

TfrmAltaPolizaDiario::~TfrmAltaPolizaDiario() {
    // The global may already point to a newer window; it is cleared just when it still names the
    // one being destroyed.
    if (frmAltaPolizaDiario == this) frmAltaPolizaDiario = nullptr;
}

// --- Creation -----------------------------------------------------------------

void TfrmAltaPolizaDiario::FormCreate() {
    auto *u = ui.get();
    TipoPoliza = QStringLiteral("Diario");
    IDTipoPoliza = func->IDTipoPolizaPorTipo(TipoPoliza);
    {
        // Without the block the change would run dtpFechaChange and look up an entry number.
        // FormShow does that once, when the window first appears.
        const QSignalBlocker b(u->dtpFecha);
        u->dtpFecha->setDate(hoyAltaPolizaDiario());
    }
    PorcIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), u->dtpFecha->date().year());
    u->cbxNumPoliza->clear();
    u->cbxNumPoliza->hide();
    u->lblNumCaja->hide();

    {
        Lista nombres(u->cbxCtasMayor), ids(u->cbxIDCtaMayor);
        func->LlenaCuentasMayor(nombres, ids, QStringLiteral("filtrocajachica"));
        if (nombres.count() > 1) nombres.setItemIndex(1);
    }
    cbxCtasMayorChange();
    {
        Lista nombres(u->cbxCtasMayorCapLib), ids(u->cbxIDCtaMayorCapLib);
        func->LlenaCuentasMayor(nombres, ids, QStringLiteral("filtropolizasdiario"));
    }
    preparaGrids();
    // Has to run before the rate list is filled, because LlenaNomCuentaFijo is given
    // IDCtaIVAPorRecuperar, and before an entry is loaded, because CargarPoliza filters by
    // IDSubCtaGasolinaExenta.
    cuentasFijas();

    u->cbxTieneIVA->clear();
    u->cbxTieneIVA->addItems({QStringLiteral("Sí"), QStringLiteral("No")});
    {
        Lista porc(u->cbxPorcIVA);
        func->LlenaNomCuentaFijo(IDCtaIVAPorRecuperar, porc);
    }
    llenaRFC();
    {
        Lista display(u->cbxNomProveedor), numero(u->cbxNumProv), rfc(u->cbxRFCProv), idp(u->cbxIDProv),
            cta(u->cbxIDCtaProv), mon(u->cbxMonProv), tipo(u->cbxTipoProv), ant(u->cbxIDCtaAntProv),
            fluc(u->cbxIDCtaFlucProv), dlls(u->cbxIDCtaProvDlls), reg(u->cbxRegimenProv);
        func->LlenaProveedores(display, numero, rfc, idp, cta, mon, tipo, ant, fluc, dlls, reg, QString(), 0);
    }
    {
        Lista nombre(u->cbxNomDeudoresDiv), idd(u->cbxIDDeudorDiv), cta(u->cbxIDCtaDeudorDiv);
        func->LlenaDeudoresDiversos(nombre, idd, cta);
    }
    // Comes last: it selects items in the lists filled above and resizes grids whose columns
    // preparaGrids has set.
    LimpiarVentana();
}

void TfrmAltaPolizaDiario::preparaGrids() {
    auto *u = ui.get();
    // filas counts the heading row, so 2 leaves one blank row for the first document or movement.
    // The headings are an ordinary row 0 held fixed, as Qt's own headers are hidden, and that is
    // why loops over the data start at 1.
    auto prepara = [](Grid *g, const QStringList &encabezados, int filas) {
        g->clearCells();
        g->setColCount(int(encabezados.size()));
        g->setRowCount(filas);
        for (int c = 0; c < g->colCount(); ++c) g->setColHidden(c, false);
        g->setRow(0, encabezados);
        g->setFixedRows(1);
        g->verticalHeader()->hide();
        g->horizontalHeader()->hide();
        g->verticalHeader()->setDefaultSectionSize(20);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
    };
    prepara(u->grdPolizaDoc, kEncabezadosDoc, 2);
    const int anchosDoc[] = {20, 50, 60, 90, 90, 80, 80, 70, 60, 60, 60, 80, 80, 80, 36};
    for (int c = 0; c < 15; ++c) u->grdPolizaDoc->setColWidth(c, anchosDoc[c]);
    // The columns from 15 on hold ids, flags and rates that the operator does not see. They have
    // to stay in the grid, since LeeDocumento rebuilds a document from them.
    for (int c = 15; c < kColumnasDoc; ++c) u->grdPolizaDoc->setColHidden(c, true);
    // Only the check boxes of column 0 can be changed.
    u->grdPolizaDoc->setEditTriggers(QAbstractItemView::NoEditTriggers);

    prepara(u->grdConta, kEncabezadosConta, 2);
    const int anchosConta[] = {20, 80, 110, 300, 80, 100, 100};
    for (int c = 0; c < 7; ++c) u->grdConta->setColWidth(c, anchosConta[c]);
    for (int c = 7; c < kColumnasConta; ++c) u->grdConta->setColHidden(c, true);
    u->grdConta->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Grid *a = u->grdAnticipos;
    prepara(a, {QString(), QStringLiteral("FECHA"), QStringLiteral("TOTAL ANTICIPO"), QStringLiteral("SALDO"),
                QStringLiteral("IDANTICIPO"), QStringLiteral("TIPO MONEDA ANT"), QStringLiteral("TIPO CAMBIO")},
            2);
    const int anchosAnt[] = {20, 80, 90, 90};
    for (int c = 0; c < 4; ++c) a->setColWidth(c, anchosAnt[c]);
    for (int c = 4; c < 7; ++c) a->setColHidden(c, true);
    a->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The print grid: three fixed title rows built once.
    Grid *p = u->grdContaImp;
    p->clearCells();
    p->setColCount(13);
    p->setRowCount(3);
    p->verticalHeader()->hide();
    p->horizontalHeader()->hide();
    // setCell takes column and then row, while Qt's setSpan and item take row and then column. The
    // second title is thus written at (0, 1) and spanned at (1, 0), both meaning row 1.
    p->setCell(0, 0, dbmAdministrativo ? dbmAdministrativo->RazonSocial : QString());
    p->setSpan(0, 0, 1, 6);
    p->setCell(0, 1, QStringLiteral("PÓLIZA DE DIARIO"));
    p->setSpan(1, 0, 1, 6);
    p->setRow(2, kEncabezadosConta.mid(1));
    p->setFixedRows(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 13; ++c)
            if (QTableWidgetItem *it = p->item(r, c)) it->setTextAlignment(Qt::AlignCenter);
    const int anchosImp[] = {80, 110, 300, 80, 100, 100};
    for (int c = 0; c < 6; ++c) p->setColWidth(c, anchosImp[c]);
    for (int c = 6; c < 13; ++c) p->setColHidden(c, true);
    // Each document's last movement ruled below, on screen as on paper.
    qv::ui::ponBordes(u->grdConta, [this](int c, int f) { return BordesConta(c, f); });
    qv::ui::ponBordes(p, [this](int c, int f) { return BordesImpresion(c, f, false); });
}

// Resolves the accounts known by fixed name once, when the window is created. When a major
// account's id is not above 0, its subaccounts become 0 without a lookup. An id of 0 stands for no
// account: CargarPoliza, for one, adds its gasoline condition just for an id above 0.
void TfrmAltaPolizaDiario::cuentasFijas() {
    IDCtaIVAPorRecuperar = func->IDCuentaPorNomFijo(QStringLiteral("IVA por Recuperar"));
    IDCtaImpuestosPorPagar = func->IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR"));
    auto sub = [this](const char *nombre) {
        return IDCtaImpuestosPorPagar > 0 ? func->IDSubCuentaPorNomFijo(IDCtaImpuestosPorPagar, QString::fromUtf8(nombre))
                                          : 0;
    };
    IDSubCtaRetIVAHonorarios = sub("Retenciones IVA 10% Honorarios");
    IDSubCtaRetIVAArrendamiento = sub("Retenciones IVA 10% Arrendamiento");
    IDSubCtaRetIVA11 = sub("Retenciones IVA 11%");
    IDSubCtaRetIVAFletes = sub("Retenciones IVA 4% Fletes");
    IDSubCtaRetIVAGiro = sub("Retenciones IVA 16% Giro");
    IDSubCtaRetISRHonorarios = sub("Retenciones ISR 10% Honorarios");
    IDSubCtaRetISRArrendamiento = sub("Retenciones ISR 10% Arrendamiento");
    IDCtaGastosAdmin = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
    IDSubCtaGasolinaExenta = IDCtaGastosAdmin > 0
                                 ? func->IDSubCuentaPorNomFijo(IDCtaGastosAdmin, QStringLiteral("Gasolina y aceites Exenta"))
                                 : 0;
    IDCtaIEPSPorAcreditar = func->IDCuentaPorNomFijo(QStringLiteral("IEPS POR ACREDITAR"));
    IDSubCtaIEPS = IDCtaIEPSPorAcreditar > 0 ? func->IDSubCuentaPorNomFijo(IDCtaIEPSPorAcreditar, QStringLiteral("IEPS")) : 0;
    IDCtaPerdidaCambiaria = func->IDCuentaPorNomFijo(QStringLiteral("PERDIDA CAMBIARIA"));
    IDSubCtaPerdidaCambiaria =
        IDCtaPerdidaCambiaria > 0 ? func->IDSubCuentaPorNomFijo(IDCtaPerdidaCambiaria, QStringLiteral("Perdida Cambiaria"))
                                  : 0;
    IDCtaGananciaCambiaria = func->IDCuentaPorNomFijo(QStringLiteral("GANANCIA CAMBIARIA"));
    IDSubCtaGananciaCambiaria =
        IDCtaGananciaCambiaria > 0
            ? func->IDSubCuentaPorNomFijo(IDCtaGananciaCambiaria, QStringLiteral("Ganancia Cambiaria"))
            : 0;
}

// Builds four lists that must keep the same length and order, because one index stands for the
// RFC, its id, its person type and its name. A blank item and "(Ninguno)" come first and "[Alta
// RFC]" last, so the first RFC read from the table is at index 2. These three fixed items share id
// 0, so the id alone does not tell them apart.
void TfrmAltaPolizaDiario::llenaRFC() {
    auto *u = ui.get();
    QStringList rfc{QString(), QStringLiteral("(Ninguno)")}, ids{QStringLiteral("0"), QStringLiteral("0")},
        tipos{QString(), QStringLiteral("Ninguna")}, nombres{QString(), QStringLiteral("Ninguno")};
    // The text is trimmed both for showing and for sorting; otherwise an RFC stored with a leading
    // blank would be sorted ahead of the rest.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idrfc, RTRIM(LTRIM(rfc)) AS rfc, tipopersona, nombre FROM rfc "
                                   "ORDER BY RTRIM(LTRIM(rfc))"));
    for (q.open(); !q.eof(); q.next()) {
        rfc << q[QStringLiteral("rfc")].asString();
        ids << q[QStringLiteral("idrfc")].asString();
        tipos << q[QStringLiteral("tipopersona")].asString();
        nombres << q[QStringLiteral("nombre")].asString();
    }
    rfc << QStringLiteral("[Alta RFC]");
    ids << QStringLiteral("0");
    tipos << QString();
    nombres << QString();
    Lista(u->cbxRFC).assign(rfc);
    Lista(u->cbxIDRFC).assign(ids);
    Lista(u->cbxTipoPersona).assign(tipos);
    Lista(u->cbxNomRFC).assign(nombres);
    u->cbxRFC->setCurrentIndex(0);
}

void TfrmAltaPolizaDiario::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Qt sends a show event again when a minimized window is restored (a spontaneous one) or a
    // hidden one is shown. FormShow must run for the first showing alone, because it resets the
    // debtor chosen and works out the entry number again.
    if (!event->spontaneous() && !mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TfrmAltaPolizaDiario::FormShow() {
    ui->cbxNomDeudoresDiv->setCurrentIndex(0);
    cbxNomDeudoresDivChange();
    dtpFechaChange();
    ui->dtpFecha->setFocus();
}

// --- Numbering and query mode ------------------------------------------------------

void TfrmAltaPolizaDiario::dtpFechaChange() {
    const QDate f = ui->dtpFecha->date();
    // The last number is asked for by year, month and entry type, so a date in another month can
    // change the number. If the last diary entry of March is 14, a date in March proposes 15.
    NumPoliza = func->UltimoNumPoliza(f.year(), f.month(), TipoPoliza) + 1;
    ui->edtNumPoliza->setText(QString::number(NumPoliza));
    // The IVA rate depends on the year, so it is refreshed together with the number.
    PorcIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), f.year());
}

// Switches to query mode: the number is then picked from a list for a year and month instead of
// being proposed. LimpiarVentana is the counterpart that hides these controls again and takes the
// bold off the button.
void TfrmAltaPolizaDiario::btnConsultarClick() {
    auto *u = ui.get();
    const QDate f = u->dtpFecha->date();
    u->edtEjercicio->setText(QString::number(f.year()));
    u->edtMes->setText(QString::number(f.month()));
    // setText does not emit editingFinished, so the list has to be filled by a direct call, after
    // both edits hold the date's year and month.
    LlenaPolizasConsulta();
    QFont fuente = u->btnConsultar->font();
    fuente.setBold(true);
    u->btnConsultar->setFont(fuente);
    u->cbxNumPoliza->show();
    u->lblNumCaja->show();
    u->edtEjercicio->show();
    u->edtMes->show();
    u->lblEjercicio->show();
    u->lblMes->show();
    u->edtNumPoliza->hide();
    ModoModificar = true;
}

// Refills the number list for the year and month in the edits. The first item stays blank, so
// index 0 means that no number has been chosen. A year or month that is blank or not a number goes
// into the query as 0 instead of failing.
void TfrmAltaPolizaDiario::LlenaPolizasConsulta() {
    auto *u = ui.get();
    const int ejercicio = entero(u->edtEjercicio->text());
    const int mes = entero(u->edtMes->text());
    QStringList numeros{QString()};
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT numpoliza FROM vista_polizas WHERE idempresa = :e AND tipopoliza = :t "
                                   "AND ejercicio = :y AND mes = :m ORDER BY numpoliza"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("t"), TipoPoliza)
        .bind(QStringLiteral("y"), ejercicio)
        .bind(QStringLiteral("m"), mes);
    for (q.open(); !q.eof(); q.next()) numeros << q[QStringLiteral("numpoliza")].asString();
    // Clearing, filling and selecting would each signal an index change while the list is half
    // built.
    const QSignalBlocker b(u->cbxNumPoliza);
    u->cbxNumPoliza->clear();
    u->cbxNumPoliza->addItems(numeros);
    u->cbxNumPoliza->setCurrentIndex(0);
}

// The list depends on both edits, so leaving either one refills it.
void TfrmAltaPolizaDiario::edtEjercicioExit() { LlenaPolizasConsulta(); }
void TfrmAltaPolizaDiario::edtMesExit() { LlenaPolizasConsulta(); }

// --- Loading an entry ----------------------------------------------------------------

void TfrmAltaPolizaDiario::cbxNumPolizaChange() {
    auto *u = ui.get();
    // Index 0 is the blank item and -1 means no selection; both look for entry 0.
    const int numero = u->cbxNumPoliza->currentIndex() <= 0 ? 0 : entero(u->cbxNumPoliza->currentText());
    const int ejercicio = entero(u->edtEjercicio->text());
    const int mes = entero(u->edtMes->text());
    // entero turns a blank or mistyped edit into 0, and these two ranges refuse it before the
    // query runs.
    if (ejercicio <= 1900) {
        qv::ui::message(QStringLiteral("Capture un ejercicio válido"));
        return;
    }
    if (mes < 1 || mes > 12) {
        qv::ui::message(QStringLiteral("Capture un mes válido"));
        return;
    }
    // The number list holds the company's entries only; the lookup by number
    // does not narrow by company.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idpoliza, numpoliza, fecha, total FROM vista_polizas WHERE tipopoliza = :t "
                                   "AND ejercicio = :y AND mes = :m AND numpoliza = :n"));
    q.bind(QStringLiteral("t"), TipoPoliza)
        .bind(QStringLiteral("y"), ejercicio)
        .bind(QStringLiteral("m"), mes)
        .bind(QStringLiteral("n"), numero);
    q.open();
    // No row and a row with a null id are treated alike. Nothing on screen has changed up to here,
    // so a failed lookup leaves the entry already loaded as it was.
    if (q.eof() || q[QStringLiteral("idpoliza")].isNull()) {
        qv::ui::message(QStringLiteral("No se encontró la póliza seleccionada"));
        return;
    }
    CargarPoliza(q[QStringLiteral("idpoliza")].asInteger(), q[QStringLiteral("numpoliza")].asInteger(),
                 q[QStringLiteral("fecha")].asDate());
}

// Replaces what is on screen with a saved entry. Document rows are collected first; each is then
// written to grdPolizaDoc and followed at once by its movements in grdConta, so both grids keep
// the same document order. It ends in modify mode, with the sums worked out from the loaded
// movements.
void TfrmAltaPolizaDiario::CargarPoliza(int idPoliza, int numPoliza, const QDate &fecha) {
    auto *u = ui.get();
    IDPoliza = idPoliza;
    NumPoliza = numPoliza;
    u->edtNumPoliza->setText(QString::number(numPoliza));
    {
        // An unblocked change would run dtpFechaChange, which overwrites NumPoliza and its edit
        // with the next number of the month. PorcIVAAnual, which that handler also sets, is
        // therefore read separately below.
        const QSignalBlocker b(u->dtpFecha);
        u->dtpFecha->setDate(fecha);
    }
    PorcIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), fecha.year());
    IDRFCSeleccionado = 0;
    RFCSeleccionado.clear();
    u->txtRFC->setText(QStringLiteral("RFC Seleccionado: "));

    Grid *gd = u->grdPolizaDoc;
    Grid *gc = u->grdConta;
    gd->setRowCount(1);
    gc->setRowCount(1);
    Separadores.clear();

    QString sql = QStringLiteral(
        "SELECT idpolizadoc, idpoliza, tipodocumento, referencia, descripcion, subtotal, iva, retiva, retisr, ieps, "
        "total, fluctuacion, aplicado, tipomovimiento, porcentajeiva, porcentajeretiva, porcentajeretisr, "
        "porcentajeieps, idcuentacontable, posicion, nomcuentacontable, nomcuentafijo, idcuentaiva, idrfc, rfc, "
        "nomrfc, tipopersona, uuid, filtroflete, flete, otros, idcuentaivaflete, idcuentaotrosflete, esanticipo, "
        "esdeudor, escapturalib, idproveedor, idfactura, iddeudordiverso, iddocumento FROM vista_polizas_documentos "
        "WHERE idpoliza = :p");
    // The documents posted to the exempt gasoline subaccount stay out of the grid. The condition
    // and its :g parameter depend on the same test and must stay paired: with one and not the
    // other, the statement and its parameters would not match.
    if (IDSubCtaGasolinaExenta > 0) sql += QStringLiteral(" AND idcuentacontable <> :g");
    // Stable order: the order the documents were saved in.
    sql += QStringLiteral(" ORDER BY idpolizadoc");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("p"), idPoliza);
    if (IDSubCtaGasolinaExenta > 0) q.bind(QStringLiteral("g"), IDSubCtaGasolinaExenta);
    // The rows are read first: the movements of each are read afterwards,
    // with no statement left open on the connection.
    QList<QStringList> filas;
    for (q.open(); !q.eof(); q.next()) {
        // These readers turn each field into text in the formats EscribeDocumento uses, so that
        // LeeDocumento can read a loaded row and a captured one alike.
        auto s = [&q](const char *c) { return q[QString::fromLatin1(c)].asString(); };
        auto m = [&q](const char *c) { return Formato(q[QString::fromLatin1(c)].asCurrency()); };
        auto p = [&q](const char *c) { return porcentaje(q[QString::fromLatin1(c)].asCurrency()); };
        auto b = [&q](const char *c) { return bandera(q[QString::fromLatin1(c)].asBoolean()); };
        // A blank person type becomes the same word that llenaRFC pairs with "(Ninguno)".
        QString tipoPersona = s("tipopersona").trimmed();
        if (tipoPersona.isEmpty()) tipoPersona = QStringLiteral("Ninguna");
        const Currency ieps = q[QStringLiteral("ieps")].asCurrency();
        // Starts with kColumnasDoc blank texts, so a column the query does not supply, such as
        // cdTotalFactura, stays empty in a loaded row.
        QStringList t(kColumnasDoc);
        t[cdTipoPol] = s("tipodocumento");
        t[cdReferencia] = s("referencia");
        t[cdTipoGasto] = s("nomcuentacontable");
        t[cdDescripcion] = s("descripcion");
        t[cdRFC] = s("rfc");
        t[cdSubtotal] = m("subtotal");
        t[cdIVA] = m("iva");
        t[cdRetIVA] = m("retiva");
        t[cdRetISR] = m("retisr");
        t[cdIEPS] = m("ieps");
        t[cdTotal] = m("total");
        t[cdFluctuacion] = m("fluctuacion");
        t[cdAplicado] = m("aplicado");
        t[cdTipoMovimiento] = s("tipomovimiento");
        t[cdNomCuentaFijo] = s("nomcuentafijo");
        t[cdIDCuentaContable] = s("idcuentacontable");
        t[cdIDRFC] = s("idrfc");
        t[cdTipoPersona] = tipoPersona;
        t[cdNomRFC] = s("nomrfc");
        t[cdIDCuentaIVA] = s("idcuentaiva");
        // The query brings no such flag, so it is derived from the amount: an IEPS of 12.50 gives
        // -1 and one of 0 gives 0.
        t[cdTieneIEPS] = bandera(ieps > Currency());
        t[cdPorcIVA] = p("porcentajeiva");
        t[cdPorcIEPS] = p("porcentajeieps");
        t[cdPorcRetIVA] = p("porcentajeretiva");
        t[cdPorcRetISR] = p("porcentajeretisr");
        t[cdFiltroFlete] = b("filtroflete");
        t[cdFlete] = m("flete");
        t[cdOtros] = m("otros");
        t[cdIDCtaIVAFlete] = s("idcuentaivaflete");
        t[cdIDCtaOtrosFlete] = s("idcuentaotrosflete");
        t[cdEsAnticipo] = b("esanticipo");
        t[cdEsDeudor] = b("esdeudor");
        t[cdEsCapturaLib] = b("escapturalib");
        // The invoice id is kept so that the same invoice cannot be sent
        // again into a loaded entry.
        t[cdIDFactura] = s("idfactura");
        t[cdIDCtaProveedor] = s("idproveedor");
        t[cdIDProveedor] = s("idproveedor");
        t[cdIDDeudorDiv] = s("iddeudordiverso");
        t[cdIDDocumento] = s("iddocumento");
        t[cdIDDocumentoRef] = s("iddocumento");
        t[cdIDPoliza] = s("idpoliza");
        t[cdIDPolizaDoc] = s("idpolizadoc");
        filas << t;
    }
    q.close();
    for (const QStringList &t : filas) {
        const int fila = gd->addRow();
        filaConCheck(gd, fila);
        // t is indexed by column number. Dropping its first text and writing from column 1 leaves
        // the check box in column 0 alone.
        gd->setRow(fila, t.mid(1), 1);
        colorFila(gd, fila, 1);
        alineaDerecha(gd, fila, cdSubtotal, cdAplicado);

        // Prepares the members that CargarMovimientosDocumento stamps on the movements. The code
        // is trimmed and upper-cased for the comparison alone and goes back to the stored text
        // before the call. RefDocumentoActual is taken before the id is replaced: a document "ANT"
        // of supplier 57 with iddocumento 3 gives its movements id 57 and reference 3, and a
        // "DEUDOR" one uses the debtor's id in the same way.
        CodigoDocumento = t[cdTipoPol].trimmed().toUpper();
        IDDocumentoActual = entero(t[cdIDDocumento]);
        RefDocumentoActual = IDDocumentoActual;
        if (CodigoDocumento == QLatin1String("ANT")) IDDocumentoActual = entero(t[cdIDProveedor]);
        else if (CodigoDocumento == QLatin1String("DEUDOR")) IDDocumentoActual = entero(t[cdIDDeudorDiv]);
        CodigoDocumento = t[cdTipoPol];
        CargarMovimientosDocumento(entero(t[cdIDPolizaDoc]));
        // Keeps the last row in use after each document. With one account heading and two
        // movements, the first document ends at row 3. A document without movements repeats the
        // previous value.
        Separadores << gc->rowCount() - 1;
    }
    CalculaSumas();
    // An entry without movements would leave the heading row alone; the extra blank row is where
    // AgregarMovimiento writes first.
    if (gc->rowCount() < 2) gc->setRowCount(2);
    // The blank row at the end is the place AgregarDocumento takes for the next document. Its
    // check box does not make it count as filled, because FilaVacia skips column 0.
    const int vacia = gd->addRow();
    filaConCheck(gd, vacia);
    u->btnGuardar->setText(QStringLiteral("&Modificar"));
    ModoModificar = true;
}

// Appends one document's movements, with a heading row whenever the major account changes. The
// caller must have set CodigoDocumento, IDDocumentoActual and RefDocumentoActual. mayorAnterior
// starts afresh at each call, so a document gets its own heading even when the one before ended in
// the same major account.
void TfrmAltaPolizaDiario::CargarMovimientosDocumento(int idPolizaDoc) {
    Grid *gc = ui->grdConta;
    // The descending type brings CARGO before ABONO. The heading logic counts on the rows of one
    // major account coming together, which is what the sort by its position is for.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idpoliza, idpolizadoc, idcuentacontable, numcuentacontable, descripcion, "
                                   "referencia, tipocambio, nomctamayor, posicionctamayor, tipomovimiento, importe, "
                                   "idctamayor, numctamayor FROM vista_contabilidad WHERE idpolizadoc = :d "
                                   "ORDER BY tipomovimiento DESC, posicionctamayor, numcuentacontable"));
    q.bind(QStringLiteral("d"), idPolizaDoc);
    int mayorAnterior = -1;
    const QString codigo = CodigoDocumento;
    const QString idDoc = QString::number(IDDocumentoActual);
    const QString refDoc = QString::number(RefDocumentoActual);
    for (q.open(); !q.eof(); q.next()) {
        const int mayor = q[QStringLiteral("idctamayor")].asInteger();
        const QString nomMayor = q[QStringLiteral("nomctamayor")].asString();
        // The comparison is with the previous row alone. An account that has a cargo and later an
        // abono, with another account's rows in between, gets a second heading.
        if (mayor != mayorAnterior) {
            const int f = gc->addRow();
            filaConCheck(gc, f);
            QStringList t(kColumnasConta);
            t[ccSubCta] = q[QStringLiteral("numctamayor")].asString();
            t[ccDescripcion] = nomMayor;
            t[ccDocumento] = codigo;
            t[ccIDDocumento] = idDoc;
            t[ccIDDocumentoRef] = refDoc;
            t[ccNomCtaMayor] = nomMayor;
            gc->setRow(f, t.mid(1), 1);
            colorFila(gc, f, 1);
            mayorAnterior = mayor;
        }
        const int f = gc->addRow();
        filaConCheck(gc, f);
        QStringList t(kColumnasConta);
        t[ccSubCta] = q[QStringLiteral("numcuentacontable")].asString();
        t[ccReferencia] = q[QStringLiteral("referencia")].asString();
        t[ccDescripcion] = q[QStringLiteral("descripcion")].asString();
        const Rate tc = q[QStringLiteral("tipocambio")].asRate();
        // A rate of zero leaves the cell blank instead of showing a 0.
        if (tc > Rate()) t[ccTipoCambio] = tc.toShortString(0);
        const QString importe = Formato(q[QStringLiteral("importe")].asCurrency());
        // A type other than CARGO goes to the abono side. One of the two cells stays blank, so
        // CalculaSumas counts the movement on one side.
        if (q[QStringLiteral("tipomovimiento")].asString().trimmed().toUpper() == QLatin1String("CARGO"))
            t[ccCargo] = importe;
        else
            t[ccAbono] = importe;
        t[ccIDCuenta] = q[QStringLiteral("idcuentacontable")].asString();
        t[ccDocumento] = codigo;
        t[ccIDDocumento] = idDoc;
        t[ccIDDocumentoRef] = refDoc;
        t[ccIDPolizaDoc] = QString::number(idPolizaDoc);
        t[ccNomCtaMayor] = nomMayor;
        gc->setRow(f, t.mid(1), 1);
        colorFila(gc, f, 1);
        alineaDerecha(gc, f, ccTipoCambio, ccAbono);
    }
}

// --- Row writers ---------------------------------------------------------------------

int TfrmAltaPolizaDiario::UltimaFilaDoc() const { return ui->grdPolizaDoc->rowCount() - 1; }

// Tells whether a row can be written over. Column 0 is left out because it holds the check box,
// and heading rows are reported as filled so that appending cannot land on them.
bool TfrmAltaPolizaDiario::FilaVacia(const Grid *g, int fila) {
    if (fila < g->fixedRows()) return false;
    for (int c = 1; c < g->colCount(); ++c)
        if (!g->cell(c, fila).trimmed().isEmpty()) return false;
    return true;
}

// Gives the next document the sequence in the row above its destination plus one. With documents 1
// and 2 in rows 1 and 2 and a blank row 3, destino is 3 and the result is 3; in an empty grid
// destino is 1 and the result is 1. A blank reference in the row above gives 1.
int TfrmAltaPolizaDiario::SiguienteSecuencia() const {
    const Grid *g = ui->grdPolizaDoc;
    // The row the document goes into: the last one when empty, else a new one.
    const int destino = FilaVacia(g, g->rowCount() - 1) ? g->rowCount() - 1 : g->rowCount();
    if (destino >= 2) {
        const QString anterior = g->cell(cdIDDocumentoRef, destino - 1).trimmed();
        return anterior.isEmpty() ? 1 : entero(anterior) + 1;
    }
    return 1;
}

// Gives Doc its sequence and ids and writes it as a row. The work is done on a copy that goes back
// to Doc at the end, so a refused invoice leaves Doc, the current ids and the grid as they were. A
// refusal shows just in HayError and TextoError, so a caller has to test them before it adds
// movements.
void TfrmAltaPolizaDiario::AgregarDocumento() {
    Grid *g = ui->grdPolizaDoc;
    Documento d = Doc;
    const bool esFactura = Tipo == TipoDocumento::FacturaProveedor;
    if (esFactura) {
        for (int r = 1; r < g->rowCount(); ++r) {
            // The same invoice may enter the entry once. An invoice id of 0 means that there is
            // none, and it does not count as a repetition.
            if (g->cell(cdTipoPol, r).trimmed().toUpper() == QLatin1String("ANT") && d.idFactura > 0 &&
                entero(g->cell(cdIDFactura, r)) == d.idFactura) {
                HayError = true;
                TextoError += QStringLiteral("Ya está asignada esa factura. ");
                return;
            }
        }
    }
    // Must be asked before a row is added, since the answer depends on whether the last row is
    // blank.
    const int secuencia = SiguienteSecuencia();
    CodigoDocumento.clear();
    // Both ids start as the sequence. For "ANT" and "DEUDOR" idDocumento then becomes the
    // supplier's or debtor's id, while idDocumentoRef keeps the sequence, so two documents of one
    // supplier can still be told apart: supplier 57 in third place gives 57 and 3.
    d.idDocumentoRef = secuencia;
    d.idDocumento = secuencia;
    if (esFactura || Tipo == TipoDocumento::AplicacionAnticipo) {
        CodigoDocumento = QStringLiteral("ANT");
        d.idDocumento = d.idProveedor;
    } else if (Tipo == TipoDocumento::DeudorDiverso) {
        CodigoDocumento = QStringLiteral("DEUDOR");
        d.idDocumento = d.idDeudorDiv;
    }
    d.tipoPol = CodigoDocumento;
    // Zero marks a document that has not been saved. EscribeDocumento turns it into a blank cell,
    // which is what InformacionPendiente looks for.
    d.idPoliza = 0;
    d.idPolizaDoc = 0;
    // Doc lives on from one document to the next. Clearing these fields keeps the freight figures
    // of an earlier expense out of one that has no freight.
    if (!d.filtroFlete) {
        d.flete = Currency();
        d.otros = Currency();
        d.idCtaIVAFlete = 0;
        d.idCtaOtrosFlete = 0;
    }
    // The blank row at the end is used before a new one is added, so no gap is left between
    // documents.
    int fila = g->rowCount() - 1;
    if (fila < 1 || !FilaVacia(g, fila)) fila = g->addRow();
    filaConCheck(g, fila);
    EscribeDocumento(fila, d);
    alineaDerecha(g, fila, cdSubtotal, kColumnasDoc - 1);
    if (QTableWidgetItem *it = g->item(fila, 1)) g->scrollToItem(it);
    Doc = d;
    IDDocumentoActual = d.idDocumento;
    RefDocumentoActual = d.idDocumentoRef;
}

// Writes a document's fields into its row as text. LeeDocumento is the mirror of this method: a
// field handled in one and not in the other is lost on its way through the grid. Column 0 is not
// written, so the row's check box stays.
void TfrmAltaPolizaDiario::EscribeDocumento(int fila, const Documento &d) {
    auto importe = [](Currency c) { return Formato(c); };
    // A rate of zero or less is left blank, and Importe reads a blank cell back as zero.
    auto opcional = [](Currency p) { return p > Currency() ? porcentaje(p) : QString(); };
    auto ident = [](int v) { return QString::number(v); };
    QStringList t(kColumnasDoc);
    t[cdTipoPol] = d.tipoPol;
    t[cdReferencia] = d.referencia;
    t[cdTipoGasto] = d.tipoGasto;
    t[cdDescripcion] = d.descripcion;
    t[cdRFC] = d.rfc;
    t[cdSubtotal] = importe(d.subtotal);
    t[cdIVA] = importe(d.iva);
    t[cdRetIVA] = importe(d.retIVA);
    t[cdRetISR] = importe(d.retISR);
    t[cdIEPS] = importe(d.ieps);
    t[cdTotal] = importe(d.total);
    t[cdFluctuacion] = importe(d.fluctuacion);
    t[cdAplicado] = importe(d.aplicado);
    t[cdTipoMovimiento] = d.tipoMovimiento;
    t[cdNomCuentaFijo] = d.nomCuentaFijo;
    t[cdIDCuentaContable] = ident(d.idCuentaContable);
    t[cdIDRFC] = ident(d.idRFC);
    t[cdTipoPersona] = d.tipoPersona;
    t[cdNomRFC] = d.nomRFC;
    t[cdIDCuentaIVA] = ident(d.idCuentaIVA);
    t[cdTieneIEPS] = bandera(d.tieneIEPS);
    t[cdTieneParteExenta] = bandera(d.tieneParteExenta);
    t[cdPorcIVA] = porcentaje(d.porcIVA);
    t[cdPorcIEPS] = opcional(d.porcIEPS);
    t[cdPorcRetIVA] = opcional(d.porcRetIVA);
    t[cdPorcRetISR] = opcional(d.porcRetISR);
    t[cdFiltroFlete] = bandera(d.filtroFlete);
    // Without freight these four cells stay blank and read back as zero, which matches what
    // AgregarDocumento put in the fields.
    if (d.filtroFlete) {
        t[cdFlete] = importe(d.flete);
        t[cdOtros] = importe(d.otros);
        t[cdIDCtaIVAFlete] = ident(d.idCtaIVAFlete);
        t[cdIDCtaOtrosFlete] = ident(d.idCtaOtrosFlete);
    }
    t[cdEsAnticipo] = bandera(d.esAnticipo);
    t[cdEsDeudor] = bandera(d.esDeudor);
    t[cdEsCapturaLib] = bandera(d.esCapturaLib);
    t[cdIDFactura] = ident(d.idFactura);
    t[cdIDCtaProveedor] = ident(d.idCtaProveedor);
    t[cdTotalFactura] = importe(d.totalFactura);
    t[cdTipoMoneda] = d.tipoMoneda;
    t[cdTipoCambioFac] = d.tipoCambioFac.toShortString(0);
    t[cdNomSubCtaIVA] = d.nomSubCtaIVA;
    t[cdIDProveedor] = ident(d.idProveedor);
    t[cdIDDeudorDiv] = ident(d.idDeudorDiv);
    t[cdIDDocumento] = ident(d.idDocumento);
    t[cdIDDocumentoRef] = ident(d.idDocumentoRef);
    t[cdIDCtaDeudor] = ident(d.idCtaDeudor);
    t[cdIDSubCtaRetIVA] = ident(d.idSubCtaRetIVA);
    t[cdIDSubCtaRetISR] = ident(d.idSubCtaRetISR);
    t[cdIDCtaAnticipo] = ident(d.idCtaAnticipo);
    t[cdIDCtaFlucProv] = ident(d.idCtaFlucProv);
    t[cdTipoCambioAnticipo] = d.tipoCambioAnticipo.isZero() ? QString() : d.tipoCambioAnticipo.toShortString(0);
    // A blank, not a 0, marks an unsaved row. InformacionPendiente tests the cdIDPolizaDoc cell
    // for being blank, so a "0" there would pass for a saved document.
    t[cdIDPoliza] = d.idPoliza > 0 ? ident(d.idPoliza) : QString();
    t[cdIDPolizaDoc] = d.idPolizaDoc > 0 ? ident(d.idPolizaDoc) : QString();
    ui->grdPolizaDoc->setRow(fila, t.mid(1), 1);
}

// Rebuilds a document from its row. An amount or rate that is not a number throws, while a bad id
// becomes 0 and an unknown flag false. On a row filled by CargarPoliza the columns it leaves out,
// such as cdTotalFactura, cdTipoMoneda and cdIDCtaAnticipo, come back as zero or blank.
TfrmAltaPolizaDiario::Documento TfrmAltaPolizaDiario::LeeDocumento(int fila) const {
    const Grid *g = ui->grdPolizaDoc;
    auto s = [g, fila](int c) { return g->cell(c, fila); };
    auto m = [g, fila](int c) { return Importe(g->cell(c, fila)); };
    auto i = [g, fila](int c) { return entero(g->cell(c, fila)); };
    auto b = [g, fila](int c) { return esBandera(g->cell(c, fila)); };
    Documento d;
    d.tipoPol = s(cdTipoPol).trimmed();
    d.referencia = s(cdReferencia);
    d.tipoGasto = s(cdTipoGasto);
    d.descripcion = s(cdDescripcion);
    d.rfc = s(cdRFC);
    d.subtotal = m(cdSubtotal);
    d.iva = m(cdIVA);
    d.retIVA = m(cdRetIVA);
    d.retISR = m(cdRetISR);
    d.ieps = m(cdIEPS);
    d.total = m(cdTotal);
    d.fluctuacion = m(cdFluctuacion);
    d.aplicado = m(cdAplicado);
    d.tipoMovimiento = s(cdTipoMovimiento).trimmed();
    d.nomCuentaFijo = s(cdNomCuentaFijo);
    d.idCuentaContable = i(cdIDCuentaContable);
    d.idRFC = i(cdIDRFC);
    d.tipoPersona = s(cdTipoPersona).trimmed();
    d.nomRFC = s(cdNomRFC);
    d.idCuentaIVA = i(cdIDCuentaIVA);
    d.tieneIEPS = b(cdTieneIEPS);
    d.tieneParteExenta = b(cdTieneParteExenta);
    d.porcIVA = m(cdPorcIVA);
    d.porcIEPS = m(cdPorcIEPS);
    // Percentages are held here as Currency, which has four decimals, so a withholding of
    // 10.6666667 comes back as 10.6667.
    d.porcRetIVA = m(cdPorcRetIVA);
    d.porcRetISR = m(cdPorcRetISR);
    d.filtroFlete = b(cdFiltroFlete);
    d.flete = m(cdFlete);
    d.otros = m(cdOtros);
    d.idCtaIVAFlete = i(cdIDCtaIVAFlete);
    d.idCtaOtrosFlete = i(cdIDCtaOtrosFlete);
    d.esAnticipo = b(cdEsAnticipo);
    d.esDeudor = b(cdEsDeudor);
    d.esCapturaLib = b(cdEsCapturaLib);
    d.idFactura = i(cdIDFactura);
    d.idCtaProveedor = i(cdIDCtaProveedor);
    d.totalFactura = m(cdTotalFactura);
    d.tipoMoneda = s(cdTipoMoneda);
    d.tipoCambioFac = tasaDe(s(cdTipoCambioFac));
    d.nomSubCtaIVA = s(cdNomSubCtaIVA);
    d.idProveedor = i(cdIDProveedor);
    d.idDeudorDiv = i(cdIDDeudorDiv);
    d.idDocumento = i(cdIDDocumento);
    d.idDocumentoRef = i(cdIDDocumentoRef);
    d.idCtaDeudor = i(cdIDCtaDeudor);
    d.idSubCtaRetIVA = i(cdIDSubCtaRetIVA);
    d.idSubCtaRetISR = i(cdIDSubCtaRetISR);
    d.idCtaAnticipo = i(cdIDCtaAnticipo);
    d.idCtaFlucProv = i(cdIDCtaFlucProv);
    d.tipoCambioAnticipo = tasaDe(s(cdTipoCambioAnticipo));
    d.idPoliza = i(cdIDPoliza);
    d.idPolizaDoc = i(cdIDPolizaDoc);
    return d;
}

// Appends one movement to grdConta, after a heading row when its major account differs from the
// one above. The document it belongs to is not a parameter: it comes from the members that
// AgregarDocumento sets last.
void TfrmAltaPolizaDiario::AgregarMovimiento(const QString &numCuenta, const QString &referencia, int idCuenta,
                                             Currency cargo, Currency abono, Rate tipoCambio,
                                             const QString &descripcion) {
    Grid *g = ui->grdConta;
    QString numMayor, nomMayor;
    func->DatosCtaMayorPorID(idCuenta, numMayor, nomMayor);
    int fila = g->rowCount() - 1;
    if (fila < 1 || !FilaVacia(g, fila)) fila = g->addRow();
    const QString codigo = CodigoDocumento;
    const QString idDoc = QString::number(IDDocumentoActual);
    const QString refDoc = QString::number(RefDocumentoActual);
    // Major accounts are compared by name, since the grid holds no id for them. In row 1 there is
    // nothing above and the name is blank, so the first movement gets a heading. Unlike on
    // loading, a document that starts in the major account where the previous one ended continues
    // under the same heading.
    const QString mayorArriba = fila > 1 ? g->cell(ccNomCtaMayor, fila - 1) : QString();
    if (mayorArriba != nomMayor) {
        QStringList t(kColumnasConta);
        t[ccSubCta] = numMayor;
        t[ccDescripcion] = nomMayor;
        t[ccIDCuenta] = QString::number(idCuenta);
        t[ccDocumento] = codigo;
        t[ccIDDocumento] = idDoc;
        t[ccIDDocumentoRef] = refDoc;
        t[ccNomCtaMayor] = nomMayor;
        filaConCheck(g, fila);
        g->setRow(fila, t.mid(1), 1);
        // The heading has taken the blank row, so the movement needs one of its own.
        fila = g->addRow();
    }
    QStringList t(kColumnasConta);
    t[ccSubCta] = numCuenta;
    t[ccReferencia] = referencia;
    t[ccDescripcion] = descripcion;
    if (tipoCambio > Rate()) t[ccTipoCambio] = tipoCambio.toShortString(0);
    // An amount of zero or less is not written, so it does not reach the sums. A movement normally
    // carries its amount on one side and zero on the other.
    if (cargo > Currency()) t[ccCargo] = Formato(cargo);
    if (abono > Currency()) t[ccAbono] = Formato(abono);
    t[ccIDCuenta] = QString::number(idCuenta);
    t[ccDocumento] = codigo;
    t[ccIDDocumento] = idDoc;
    t[ccIDDocumentoRef] = refDoc;
    t[ccNomCtaMayor] = nomMayor;
    filaConCheck(g, fila);
    g->setRow(fila, t.mid(1), 1);
    alineaDerecha(g, fila, ccTipoCambio, kColumnasConta - 1);
    if (QTableWidgetItem *it = g->item(fila, 1)) g->scrollToItem(it);
    // The sums are read from the cells, so this has to follow the writing of the row.
    CalculaSumas();
}

// Adds up the cells again instead of keeping running totals, so one call puts the sums right after
// rows were added, loaded or removed. Heading and blank rows have empty amount cells, which count
// as zero. Cargos of 1,160.00 against abonos of 1,000.00 leave a Diferencia of 160.00; zero means
// that the entry balances.
void TfrmAltaPolizaDiario::CalculaSumas() {
    const Grid *g = ui->grdConta;
    SumaCargos = Currency();
    SumaAbonos = Currency();
    for (int r = 1; r < g->rowCount(); ++r) {
        SumaCargos += Importe(g->cell(ccCargo, r));
        SumaAbonos += Importe(g->cell(ccAbono, r));
    }
    Diferencia = SumaCargos - SumaAbonos;
    ui->edtCargos->setText(QStringLiteral("       ") + Formato(SumaCargos));
    ui->edtAbonos->setText(QStringLiteral("       ") + Formato(SumaAbonos));
}

void TfrmAltaPolizaDiario::grdPolizaDocSelectCell(int, int row) {
    const Grid *g = ui->grdPolizaDoc;
    // Qt reports row -1 when no cell is current any more, which can happen while the grid is being
    // emptied, and row 0 is the heading.
    if (row < 1 || row >= g->rowCount()) return;
    const QString nombre = g->cell(cdNomRFC, row).trimmed();
    ui->txtRFC->setText(nombre.isEmpty() ? QStringLiteral("RFC Seleccionado: NINGUNO")
                                         : QStringLiteral("RFC Seleccionado: ") + nombre);
    Grid *gc = ui->grdConta;
    // Just the text colour of the movements is reset; the background that marks loaded rows stays.
    const QColor texto = palette().color(QPalette::WindowText);
    for (int r = 1; r < gc->rowCount(); ++r)
        for (int c = 1; c < gc->colCount(); ++c)
            if (QTableWidgetItem *it = gc->item(r, c)) it->setForeground(texto);
}

// --- Clearing and closing ------------------------------------------------------------

void TfrmAltaPolizaDiario::btnLimpiarPolizaClick() {
    // Asks just when something would be lost. An answer other than Yes, Cancel included, leaves
    // everything as it is.
    if (InformacionPendiente()) {
        qv::ui::MessageRequest r;
        r.caption = QStringLiteral("Confirmación");
        r.text = QStringLiteral("Tiene información pendiente de guardar, se borrarán los datos capturados ¿Desea continuar?");
        r.icon = qv::ui::Icon::Question;
        r.buttons = qv::ui::Buttons::YesNoCancel;
        if (qv::ui::Dialogs::current().show(r) != qv::ui::Answer::Yes) return;
    }
    LimpiarVentana();
    {
        // With the signal blocked, dtpFechaChange runs once, by the call below. That call is
        // needed even when the date is already today: setting the same date signals nothing, yet
        // an entry loaded before has left its own number in the edit.
        const QSignalBlocker b(ui->dtpFecha);
        ui->dtpFecha->setDate(hoyAltaPolizaDiario());
    }
    dtpFechaChange();
    ui->dtpFecha->setFocus();
}

// Brings the window back to the state of a new entry. The date and the entry number are not
// touched: btnLimpiarPolizaClick and FormShow call dtpFechaChange afterwards to propose the
// number.
void TfrmAltaPolizaDiario::LimpiarVentana() {
    auto *u = ui.get();
    IDPoliza = 0;
    if (u->cbxCtasMayor->count() > 1) u->cbxCtasMayor->setCurrentIndex(1);
    // The handlers are called directly because setCurrentIndex signals nothing when the index
    // stays the same, and the controls that depend on the choice must be refreshed in that case
    // too.
    cbxCtasMayorChange();
    if (u->cbxCtasMayorCapLib->count() > 1) u->cbxCtasMayorCapLib->setCurrentIndex(1);
    cbxCtasMayorCapLibChange();
    u->edtTotal->clear();
    SumaAplicadoPendiente = Currency();

    Grid *gd = u->grdPolizaDoc;
    // Going down to the heading first discards the old rows with their texts, colours and check
    // boxes. Asking for 2 rows at once would keep the contents of row 1.
    gd->setRowCount(1);
    gd->setRowCount(2);
    filaConCheck(gd, 1);
    Grid *gc = u->grdConta;
    gc->setRowCount(1);
    gc->setRowCount(2);

    Separadores.clear();
    SumaCargos = SumaAbonos = Diferencia = Currency();
    u->edtCargos->clear();
    u->edtAbonos->clear();
    RFCSeleccionado.clear();
    IDRFCSeleccionado = 0;
    u->txtRFC->setText(QStringLiteral("RFC Seleccionado: "));

    // Undoes what btnConsultarClick and CargarPoliza set up: the number edit returns, the button
    // reads Guardar again, and the year, month and number list are hidden.
    ModoModificar = false;
    u->edtNumPoliza->show();
    u->btnGuardar->setText(QStringLiteral("&Guardar"));
    QFont fuente = u->btnConsultar->font();
    fuente.setBold(false);
    u->btnConsultar->setFont(fuente);
    for (QWidget *w : std::initializer_list<QWidget *>{u->edtEjercicio, u->edtMes, u->lblEjercicio, u->lblMes,
                                                        u->lblNumCaja, u->cbxNumPoliza})
        w->hide();

    IDProveedorSel = IDAnticipoSel = IDDeudorDivSel = 0;
    u->lbxFacturas->clear();
    u->btnAplicarAnt->setEnabled(false);
    u->grdAnticipos->hide();
    u->btnAplicarAnticipos->hide();
    u->stxAnticipos->clear();

    LimpiarAnticipos();
    if (u->cbxNomDeudoresDiv->count() > 0) u->cbxNomDeudoresDiv->setCurrentIndex(0);
    cbxNomDeudoresDivChange();
    LimpiarGasto();
    for (QLineEdit *e : {u->edtReferencia, u->edtDescripcion, u->edtCargo, u->edtAbono}) e->clear();
}

// Tells whether captured work would be lost. Pending is a new entry (IDPoliza 0) with something
// applied, or a row with an applied amount and no cdIDPolizaDoc. A loaded entry with one saved row
// of 500.00 is not pending; adding a row of 200.00 makes it so. The loop does not stop at the
// first such row, because SumaAplicadoPendiente must end up with the total of them all, here
// 700.00.
bool TfrmAltaPolizaDiario::InformacionPendiente() {
    const Grid *g = ui->grdPolizaDoc;
    SumaAplicadoPendiente = Currency();
    bool sinGuardar = false;
    for (int r = 1; r < g->rowCount(); ++r) {
        const Currency aplicado = Importe(g->cell(cdAplicado, r));
        SumaAplicadoPendiente += aplicado;
        if (g->cell(cdIDPolizaDoc, r).trimmed().isEmpty() && aplicado > Currency()) sinGuardar = true;
    }
    return (IDPoliza == 0 && SumaAplicadoPendiente > Currency()) || sinGuardar;
}

// True lets the window close. No and Cancel act alike: the window stays open with the focus on the
// save button.
bool TfrmAltaPolizaDiario::FormCloseQuery() {
    if (!InformacionPendiente()) return true;
    qv::ui::MessageRequest r;
    r.caption = QStringLiteral("Confirmación");
    r.text = QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?");
    r.icon = qv::ui::Icon::Question;
    r.buttons = qv::ui::Buttons::YesNoCancel;
    if (qv::ui::Dialogs::current().show(r) == qv::ui::Answer::Yes) return true;
    ui->btnGuardar->setFocus();
    return false;
}

// The exit button's close() and the window frame's close button both arrive here, so the question
// is asked in one place. Ignoring the event keeps the window and its data; accepting it leads to
// deletion through WA_DeleteOnClose.
void TfrmAltaPolizaDiario::closeEvent(QCloseEvent *event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TfrmAltaPolizaDiario::btnSalirClick() { close(); }

void TfrmAltaPolizaDiario::btnHelpClick() { qv::shell::abreDocumentoAyuda(QStringLiteral("TfrmAltaPolizaDiario")); }

// --- Small helpers ---------------------------------------------------------------------

Currency TfrmAltaPolizaDiario::Importe(const QString &texto) {
    // Blank text gives zero and text that is not a number throws, so a sum over the cells stops at
    // a bad one instead of counting it as nothing.
    return qv::importeDeTexto(texto);
}

// Uses the ledger model's format, so -1234.5 reads "-1,234.50" here as it does there.
QString TfrmAltaPolizaDiario::Formato(Currency importe) { return ModeloAuxiliar::formato(importe); }

// Can be called again on a row that is being reused: a check box already there is kept together
// with its tick, and a new one starts unticked.
void TfrmAltaPolizaDiario::filaConCheck(Grid *g, int fila) {
    if (!g->hasCheckBox(0, fila)) g->addCheckBox(0, fila, false);
}

// Callers pass 1 as desde, which leaves the check box column without colour.
void TfrmAltaPolizaDiario::colorFila(Grid *g, int fila, int desde) {
    for (int c = desde; c < g->colCount(); ++c) g->setCellColor(c, fila, kColorGuardado);
}

// hasta is included in the range, and the loop also stops at the grid's last column.
void TfrmAltaPolizaDiario::alineaDerecha(Grid *g, int fila, int desde, int hasta) {
    for (int c = desde; c <= hasta && c < g->colCount(); ++c) {
        // Alignment belongs to the cell's item, and a cell never written may have none. Writing
        // its own text back creates one.
        if (!g->item(fila, c)) g->setCell(c, fila, g->cell(c, fila));
        if (QTableWidgetItem *it = g->item(fila, c)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}
