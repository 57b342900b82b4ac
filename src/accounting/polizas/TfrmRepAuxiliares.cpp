/*
 * Lets the user pick major accounts and a month range, runs AuxiliarCuentas over them and shows
 * the resulting ledger. The constructor builds two ModeloAuxiliar models, and btnEjecutarClick
 * fills both from one run: the screen model feeds the visible grid, the print model feeds preview,
 * printing, PDF and Excel. Two small adapters, ConexionAuxiliar and HojaAuxiliar, turn the print
 * model into rows for the report template and the workbook. The outputs don't run the ledger
 * again, so they carry what the last run, or limpiaGrids, left in the print model, the title label
 * and periodo_.
 */
#include "accounting/polizas/TfrmRepAuxiliares.h"

#include "accounting/polizas/AuxiliarCuentas.h"
#include "accounting/polizas/ModeloAuxiliar.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/report/DataConnection.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplatePath.h"
#include "platform/sheet/ExcelExport.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepAuxiliares.h"

#include <QDate>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>

TfrmRepAuxiliares *frmRepAuxiliares = nullptr;

QV_REGISTRA_VENTANA(TfrmRepAuxiliares, frmRepAuxiliares, QV_MODO(Origen), QV_MODO(Ejercicio), QV_MODO(MesInicial),
                    QV_MODO(MesFinal))

namespace {
// The title while no ledger is loaded. limpiaGrids puts it back, and Reporte trims its trailing
// blank when it copies the label into the report.
const QString kTituloAuxiliar = QStringLiteral("AUXILIAR DE CUENTAS ");

// An edit's whole number: empty is 0; anything else that is not a number is
// refused with the text quoted.
bool leeEntero(QLineEdit *edit, int &valor) {
    // Blanks around the number are dropped first, so " 7 " reads as 7 and an edit holding only
    // blanks counts as empty.
    const QString t = edit->text().trimmed();
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    bool ok = false;
    // toInt also fails on "7.5" and on numbers too large for an int, and then leaves 0 in valor.
    // That 0 looks the same as an empty edit, so the caller has to go by the returned flag.
    valor = t.toInt(&ok);
    if (!ok) {
        qv::ui::errorBox(QStringLiteral("'%1' no es un valor entero válido").arg(t));
        edit->setFocus();
    }
    return ok;
}
}  // namespace

// Order matters here: the models are set on the grids before the selection signal is connected,
// and FormCreate runs last because it sizes and hides columns that exist only once a model is
// attached.
TfrmRepAuxiliares::TfrmRepAuxiliares(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRepAuxiliares>()) {
    ui->setupUi(this);
    // Closing the window destroys it, so the ledger and the typed values don't outlive a close.
    setAttribute(Qt::WA_DeleteOnClose);
    // The screen model has eleven columns and the print model six. The first six are the visible
    // ledger; FormCreate hides the other five, and celdaSeleccionada reads column 6 from among
    // them.
    pantalla_ = new ModeloAuxiliar(11, this);
    impresion_ = new ModeloAuxiliar(6, this);
    ui->grdAuxiliar->setModel(pantalla_);
    ui->grdAuxiliarPrint->setModel(impresion_);
    // The default asks the user through a save dialog. btnEnviarXLSClick calls whatever function
    // is stored here, so replacing it redirects the export without touching the handler.
    ArchivoExcel = [this](const QString &propuesto) {
        return qv::ui::saveFileName(QString(), propuesto, QStringLiteral("Excel (*.xlsx *.xls)"));
    };
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmRepAuxiliares::btnEjecutarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmRepAuxiliares::btnCancelarClick);
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepAuxiliares::btnEnviarXLSClick);
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepAuxiliares::btnVistaPreviaClick);
    connect(ui->btnImprimir, &QPushButton::clicked, this, &TfrmRepAuxiliares::btnImprimirClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmRepAuxiliares::btnSalirClick);
    connect(ui->rbIndividual, &QRadioButton::toggled, this, &TfrmRepAuxiliares::rgpTipoReporteClick);
    // setModel gives the view a new selection model, so this connection has to come after it; made
    // earlier, it would listen to an object the grid no longer uses.
    connect(ui->grdAuxiliar->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmRepAuxiliares::celdaSeleccionada);
    // Enter walks the user from year to first month to last month and then to the run button,
    // where enterClicks takes over.
    qv::ui::onEnter(ui->edtEjercicio, [this] { ui->edtMesIni->setFocus(); });
    qv::ui::onEnter(ui->edtMesIni, [this] { ui->edtMesFin->setFocus(); });
    qv::ui::onEnter(ui->edtMesFin, [this] { ui->btnEjecutar->setFocus(); });
    qv::ui::onEnter(ui->cbxCtasMayor, [this] { ui->btnEjecutar->setFocus(); });
    qv::ui::enterClicks(ui->btnEjecutar);
    FormCreate();
}

// The destructor is defined here because the unique_ptr needs the complete Ui class, which the
// header only declares. The global is cleared only if it still points to this window, so
// destroying one instance leaves a pointer to another untouched.
TfrmRepAuxiliares::~TfrmRepAuxiliares() {
    if (frmRepAuxiliares == this) frmRepAuxiliares = nullptr;
}

void TfrmRepAuxiliares::FormCreate() {
    // The clock function in func wins when there is one; with no func, or no clock set in it, the
    // system date is used. Reporte picks its print date the same way.
    const QDate hoy = func ? func->Reloj ? func->Reloj() : QDate::currentDate() : QDate::currentDate();
    ui->edtEjercicio->setText(QString::number(hoy.year()));
    // The default range runs from January to the current month: opened in May, it proposes 1 and
    // 5.
    ui->edtMesIni->setText(QStringLiteral("1"));
    ui->edtMesFin->setText(QString::number(hoy.month()));
    const int anchos[] = {80, 160, 90, 95, 95, 95};
    for (QTableView *v : {ui->grdAuxiliar, ui->grdAuxiliarPrint}) {
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->verticalHeader()->hide();
        v->verticalHeader()->setDefaultSectionSize(20);
        // Both grids get the same six widths, so the loop stops at 6 even though the screen grid
        // has more columns.
        for (int c = 0; c < 6; ++c) v->setColumnWidth(c, anchos[c]);
    }
    for (int c = 6; c < 11; ++c) ui->grdAuxiliar->setColumnHidden(c, true);
    if (dbmAdministrativo)
        ui->lblEmpresaAux->setText(func ? func->QuitaSufijoSociedad(dbmAdministrativo->RazonSocial).toUpper()
                                        : dbmAdministrativo->RazonSocial.toUpper());
    ui->lblTituloAux->setText(kTituloAuxiliar);

    // The account list keeps the tick box in column 0, the number in 1, the name in 2 and the
    // account id in hidden column 3. btnEjecutarClick relies on these positions when it collects
    // the ticked accounts.
    qv::ui::Grid *g = ui->grdSubcuentas;
    g->setColCount(4);
    g->setRowCount(2);
    g->setRow(0, {QString(), QStringLiteral("No."), QStringLiteral("Nombre"), QStringLiteral("IDSubcuenta")});
    g->setFixedRows(1);
    g->setColWidth(0, 24);
    g->setColWidth(1, 40);
    g->setColWidth(2, 320);
    g->setColHidden(3, true);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QLineEdit *e : {ui->edtTotCargosMay, ui->edtTotAbonosMay, ui->edtTotSaldosMay, ui->edtSaldoIniMay}) e->clear();
    cargaCuentas();
    limpiaGrids();
}

// Fills the combo and the tick list from the same query, in the same order, so account i sits at
// combo index i + 1 (after "[Seleccione]") and at grid row i + 1 (after the heading).
void TfrmRepAuxiliares::cargaCuentas() {
    ui->cbxCtasMayor->clear();
    ui->cbxCtasMayor->addItem(QStringLiteral("[Seleccione]"));
    qv::ui::Grid *g = ui->grdSubcuentas;
    struct Mayor {
        QString posicion, nombre, id;
    };
    // The accounts are gathered first because the grid is sized once, before its rows are written.
    // Without qry or dbmAdministrativo the list stays empty and the window still opens.
    QList<Mayor> mayores;
    if (qry && dbmAdministrativo) {
        qv::db::Query &q = qry->CtasMayorList;
        // The query object belongs to qry, not to this window, so it is closed before new
        // parameters are bound and again once the rows are read.
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        for (q.open(); !q.eof(); q.next())
            mayores.append({q[QStringLiteral("posicion")].asString(), q[QStringLiteral("nomcuentacontable")].asString(),
                            q[QStringLiteral("idcuentacontable")].asString()});
        q.close();
    }
    // At least one row is kept under the heading: three accounts give 4 rows, none gives 2, the
    // second one blank.
    g->setRowCount(1 + std::max<int>(1, int(mayores.size())));
    for (int i = 0; i < mayores.size(); ++i) {
        const Mayor &m = mayores[i];
        // Number, two blanks, name. celdaSeleccionada looks for an exact match with this text, so
        // a change to the format must also be made where column 6 of the screen model is filled.
        ui->cbxCtasMayor->addItem(m.posicion + QStringLiteral("  ") + m.nombre);
        g->setRow(i + 1, {QString(), m.posicion, m.nombre, m.id});
    }
    for (int r = 1; r < g->rowCount(); ++r) g->addCheckBox(0, r, false);
    ui->cbxCtasMayor->setCurrentIndex(0);
}

void TfrmRepAuxiliares::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Skipping them keeps the year and months the user has typed from being overwritten
    // by FormShow.
    if (!event->spontaneous()) FormShow();
}

void TfrmRepAuxiliares::FormShow() {
    ui->rbIndividual->setChecked(true);
    // setChecked raises toggled only when the state changes. This direct call sets the right
    // selector visible even if the button was already checked.
    rgpTipoReporteClick();
    // Values of 0 or less leave the FormCreate defaults standing, so an opener may give just some
    // of the three.
    if (Ejercicio > 0) ui->edtEjercicio->setText(QString::number(Ejercicio));
    if (MesInicial > 0) ui->edtMesIni->setText(QString::number(MesInicial));
    if (MesFinal > 0) ui->edtMesFin->setText(QString::number(MesFinal));
    ui->edtEjercicio->setFocus();
}

// Shows the tick list for the individual report and the combo otherwise. It is reached from the
// radio button's signal and directly from FormShow and btnCancelarClick.
void TfrmRepAuxiliares::rgpTipoReporteClick() {
    const bool individual = ui->rbIndividual->isChecked();
    ui->grdSubcuentas->setVisible(individual);
    ui->cbxCtasMayor->setVisible(!individual);
}

// Leaves one default row in each grid rather than none, and drops the merged cells, which belong
// to the rows just replaced. Clearing periodo_ also takes the period out of the proposed Excel
// file name.
void TfrmRepAuxiliares::limpiaGrids() {
    pantalla_->asigna({ModeloAuxiliar::Renglon{}});
    impresion_->asigna({ModeloAuxiliar::Renglon{}});
    ui->grdAuxiliar->clearSpans();
    ui->grdAuxiliarPrint->clearSpans();
    ui->lblTituloAux->setText(kTituloAuxiliar);
    periodo_.clear();
}

// Merges cells by row type in both grids. Heading rows join columns 0-1 and 3-4, which hold the
// two texts ConexionAuxiliar sends as encabezado and saldoinicial; totals rows join 1-2 for their
// label. Spans are tied to row numbers, so this must run again after new rows are assigned.
void TfrmRepAuxiliares::aplicaSpans() {
    for (QTableView *v : {ui->grdAuxiliar, ui->grdAuxiliarPrint}) {
        v->clearSpans();
        // The cast holds because the constructor gives both views a ModeloAuxiliar and nothing
        // here replaces it.
        const auto *m = static_cast<ModeloAuxiliar *>(v->model());
        const auto &rs = m->renglones();
        for (int r = 0; r < int(rs.size()); ++r) {
            switch (rs[size_t(r)].tipo) {
            case ModeloAuxiliar::Tipo::EncabezadoMayor:
            case ModeloAuxiliar::Tipo::EncabezadoSubcuenta:
                v->setSpan(r, 0, 1, 2);
                v->setSpan(r, 3, 1, 2);
                break;
            case ModeloAuxiliar::Tipo::Totales:
                v->setSpan(r, 1, 1, 2);
                break;
            default:
                break;
            }
        }
    }
}

// Checks the input, runs the ledger and shows it. Rows and totals are emptied before the checks,
// so a refused run doesn't leave the previous rows beside new criteria.
void TfrmRepAuxiliares::btnEjecutarClick() {
    pantalla_->limpia();
    impresion_->limpia();
    for (QLineEdit *e : {ui->edtTotCargosMay, ui->edtTotAbonosMay, ui->edtTotSaldosMay}) e->setText(QStringLiteral("0.00"));

    int ejercicio = 0, mesIni = 0, mesFin = 0;
    // The tests stop at the first edit that can't be read, so the user gets one message and the
    // focus stays on that edit.
    if (!leeEntero(ui->edtEjercicio, ejercicio) || !leeEntero(ui->edtMesIni, mesIni) ||
        !leeEntero(ui->edtMesFin, mesFin))
        return;
    // It returns nothing, which lets each check below show its message, set the focus and leave
    // the handler in one statement.
    auto rechaza = [](const QString &texto, QWidget *foco) {
        qv::ui::message(texto);
        foco->setFocus();
    };
    // An empty year arrives here as 0 from leeEntero and is refused by this test; empty months
    // fall the same way to the 1-12 checks.
    if (ejercicio <= 1900) return rechaza(QStringLiteral("Capture un ejercicio válido"), ui->edtEjercicio);
    if (mesIni < 1 || mesIni > 12) return rechaza(QStringLiteral("Capture un mes inicial válido"), ui->edtMesIni);
    if (mesFin < 1 || mesFin > 12) return rechaza(QStringLiteral("Capture un mes final válido"), ui->edtMesFin);
    // Equal months pass: 3 to 3 asks for March alone, while 4 to 3 is refused.
    if (mesFin < mesIni) return rechaza(QStringLiteral("El mes final debe ser mayor al inicial"), ui->edtMesFin);

    // The period text is built from the year and the last month only. It is kept in periodo_ for
    // the Excel name and shown in the label, from which Reporte takes the report title.
    periodo_ = AuxiliarCuentas::textoPeriodo(ejercicio, mesFin);
    ui->lblTituloAux->setText(QStringLiteral("AUXILIAR DE CUENTAS AL ") + periodo_);

    AuxiliarCuentas aux;
    aux.Ejercicio = ejercicio;
    aux.MesInicial = mesIni;
    aux.MesFinal = mesFin;
    aux.IDEmpresa = dbmAdministrativo->IDEmpresa;
    if (ui->rbIndividual->isChecked()) {
        qv::ui::Grid *g = ui->grdSubcuentas;
        // Starting at fixedRows skips the heading. The id comes from hidden column 3 of each
        // ticked row.
        for (int r = g->fixedRows(); r < g->rowCount(); ++r)
            if (g->isChecked(0, r)) aux.Mayores.append(g->cell(3, r).toInt());
    }
    aux.ejecuta(dbmAdministrativo->cnnAdministrativo);
    // The row lists are moved out of aux, so aux.pantalla and aux.impresion must not be read
    // afterwards; the totals and the error text are separate members and are still good.
    pantalla_->asigna(std::move(aux.pantalla));
    impresion_->asigna(std::move(aux.impresion));
    // Has to follow both asigna calls, since it reads the row types from the models.
    aplicaSpans();
    ui->edtTotCargosMay->setText(ModeloAuxiliar::formato(aux.cargos));
    ui->edtTotAbonosMay->setText(ModeloAuxiliar::formato(aux.abonos));
    ui->edtTotSaldosMay->setText(ModeloAuxiliar::formato(aux.saldoMayor));
    // The error is shown last, after the grids and totals have been given whatever the run
    // produced.
    if (!aux.error.isEmpty()) qv::ui::message(aux.error);
}

// Returns to the individual report with blank totals and grids. Year and months are left as typed.
void TfrmRepAuxiliares::btnCancelarClick() {
    for (QLineEdit *e : {ui->edtTotCargosMay, ui->edtTotAbonosMay, ui->edtTotSaldosMay, ui->edtSaldoIniMay}) e->clear();
    ui->rbIndividual->setChecked(true);
    rgpTipoReporteClick();
    limpiaGrids();
}

// Clicking a ledger row selects its major account in the combo, using the text in hidden column 6.
// A row whose text is empty or not in the combo leaves the selection alone.
void TfrmRepAuxiliares::celdaSeleccionada() {
    const QModelIndex i = ui->grdAuxiliar->currentIndex();
    if (!i.isValid()) return;
    const int pos = ui->cbxCtasMayor->findText(pantalla_->texto(i.row(), 6), Qt::MatchExactly);
    if (pos >= 0 && !pantalla_->texto(i.row(), 6).isEmpty()) ui->cbxCtasMayor->setCurrentIndex(pos);
}

// Builds the report without its rows. The caller must attach a ConexionAuxiliar under the name
// "Auxiliar" before exporting, previewing or printing.
qv::report::Report TfrmRepAuxiliares::Reporte() {
    qv::report::Report r;
    r.open(qv::report::templatePath(QStringLiteral("AuxiliarCuentas.rav")));
    const QDate hoy = func ? func->Reloj ? func->Reloj() : QDate::currentDate() : QDate::currentDate();
    r.setParameter(QStringLiteral("FechaImpresion"),
                   QStringLiteral("Fecha de impresión         ") + hoy.toString(QStringLiteral("dd/MM/yyyy")));
    r.setParameter(QStringLiteral("Empresa"), dbmAdministrativo ? dbmAdministrativo->RazonSocial.toUpper() : QString());
    r.setParameter(QStringLiteral("Titulo"), ui->lblTituloAux->text().trimmed());
    return r;
}

namespace {
// The rows of the print grid as the template's data connection.
class ConexionAuxiliar : public qv::report::DataConnection {
public:
    // Keeps a reference, not a copy, so the model has to outlive the connection. The callers
    // create it on the stack for one output.
    explicit ConexionAuxiliar(const ModeloAuxiliar &m) : m_(m) {}
    int open() override { return m_.rowCount(); }
    QList<qv::report::Column> columns() override {
        using qv::report::DataType;
        return {{QStringLiteral("fecha")},        {QStringLiteral("descripcion")},
                {QStringLiteral("poliza")},       {QStringLiteral("cargo"), DataType::Currency},
                {QStringLiteral("abono"), DataType::Currency}, {QStringLiteral("saldo"), DataType::Currency},
                {QStringLiteral("encabezado")},   {QStringLiteral("etiqueta")},
                {QStringLiteral("saldoinicial")}};
    }
    // Returns nine values in the order of columns(). A heading row's columns 0 and 3 hold its
    // title and opening balance, so they move to encabezado and saldoinicial while fecha and cargo
    // go out empty. A totals row's label in column 1 moves to etiqueta in the same way. Other rows
    // fill the first six values and leave the last three empty.
    QStringList row(int r) override {
        const auto &x = m_.renglones()[size_t(r)];
        const bool enc = x.tipo == ModeloAuxiliar::Tipo::EncabezadoMayor ||
                         x.tipo == ModeloAuxiliar::Tipo::EncabezadoSubcuenta;
        const bool tot = x.tipo == ModeloAuxiliar::Tipo::Totales;
        return {enc ? QString() : m_.texto(r, 0),
                tot ? QString() : m_.texto(r, 1),
                m_.texto(r, 2),
                enc ? QString() : m_.texto(r, 3),
                m_.texto(r, 4),
                m_.texto(r, 5),
                enc ? m_.texto(r, 0) : QString(),
                tot ? m_.texto(r, 1) : QString(),
                enc ? m_.texto(r, 3) : QString()};
    }

private:
    const ModeloAuxiliar &m_;
};

// Excel gets the same columns the print grid shows.
class HojaAuxiliar : public qv::report::DataConnection {
public:
    explicit HojaAuxiliar(const ModeloAuxiliar &m) : m_(m) {}
    int open() override { return m_.rowCount(); }
    QList<qv::report::Column> columns() override {
        using qv::report::DataType;
        return {{QStringLiteral("Fecha")},
                {QStringLiteral("Descripción")},
                {QStringLiteral("Póliza No.")},
                {QStringLiteral("Cargo"), DataType::Currency},
                {QStringLiteral("Abono"), DataType::Currency},
                {QStringLiteral("Saldo"), DataType::Currency}};
    }
    QStringList row(int r) override {
        QStringList v;
        // Cells go out as they stand, with no rearranging by row type: a heading's title stays
        // under Fecha and its opening balance under Cargo.
        for (int c = 0; c < 6; ++c) v << m_.texto(r, c);
        return v;
    }

private:
    const ModeloAuxiliar &m_;
};
}  // namespace

// Unlike the button handlers, this doesn't catch ReportError, so a failure reaches the caller.
void TfrmRepAuxiliares::ImprimePdf(const QString &archivo) {
    qv::report::Report r = Reporte();
    // The report receives the connection by address, so cx has to live until the export call
    // returns.
    ConexionAuxiliar cx(*impresion_);
    r.setConnection(QStringLiteral("Auxiliar"), &cx);
    r.exportPdf(archivo, QStringLiteral("AUXILIAR DE CUENTAS"));
}

void TfrmRepAuxiliares::btnVistaPreviaClick() {
    try {
        qv::report::Report r = Reporte();
        ConexionAuxiliar cx(*impresion_);
        r.setConnection(QStringLiteral("Auxiliar"), &cx);
        r.preview(this);
    } catch (const qv::report::ReportError &e) {
        qv::ui::errorBox(e.message());
    }
}

void TfrmRepAuxiliares::btnImprimirClick() {
    QPrinter printer;
    QPrintDialog dlg(&printer, this);
    // Cancelling the dialog ends here, before the template is opened.
    if (dlg.exec() != QDialog::Accepted) return;
    try {
        qv::report::Report r = Reporte();
        ConexionAuxiliar cx(*impresion_);
        r.setConnection(QStringLiteral("Auxiliar"), &cx);
        r.print(printer);
    } catch (const qv::report::ReportError &e) {
        qv::ui::errorBox(e.message());
    }
}

void TfrmRepAuxiliares::btnEnviarXLSClick() {
    // An unset function counts as a cancelled dialog: both give an empty name, and nothing is
    // written.
    const QString archivo = ArchivoExcel ? ArchivoExcel(QStringLiteral("AUXILIAR CTAS. AL ") + periodo_ +
                                                        QStringLiteral(".xlsx"))
                                         : QString();
    if (archivo.isEmpty()) return;
    try {
        HojaAuxiliar hoja(*impresion_);
        qv::sheet::exportarExcel(archivo, hoja, QStringLiteral("Auxiliar"));
    } catch (const qv::report::ReportError &e) {
        qv::ui::errorBox(e.message());
    }
}

void TfrmRepAuxiliares::btnSalirClick() { close(); }
