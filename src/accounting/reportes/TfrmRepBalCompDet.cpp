/*
 * Shows a month's reconciliation on two pages, the journal detail and a summary per major account.
 * The figures come from CuadreBalanza, which writes into both grid models in one call; this window
 * reads the period, opens and closes the update of each model around that call, and then sets
 * title and merged cells. Export, preview and print act on the page in front, and their texts and
 * amount columns depend on which page that is.
 */
#include "accounting/reportes/TfrmRepBalCompDet.h"

#include "accounting/reportes/CuadreBalanza.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepBalCompDet.h"

#include <QTableView>

TfrmRepBalCompDet *frmRepBalCompDet = nullptr;

QV_REGISTRA_VENTANA(TfrmRepBalCompDet, frmRepBalCompDet)

TfrmRepBalCompDet::TfrmRepBalCompDet(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepBalCompDet>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { edtMesExit(); });
    qv::ui::onEnter(u->edtMes, [this] { edtMesKeyPress(); });
    qv::ui::onEnter(u->edtNomMes, [this] { edtNomMesKeyPress(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepBalCompDet::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepBalCompDet::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepBalCompDet::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepBalCompDet::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepBalCompDet::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TfrmRepBalCompDet::btnSalirClick);
    FormCreate();
}

TfrmRepBalCompDet::~TfrmRepBalCompDet() = default;

void TfrmRepBalCompDet::FormCreate() {
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    // The date is taken once, when the window is built, and stays in both grids' headings; a run
    // does not renew it.
    const QString empresa = dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("      Fecha Imp. ") +
                            Hoy().toString(QStringLiteral("dd/MM/yyyy"));
    QList<Encabezado> titulos;
    const char *const detalle[] = {"",       "FECHA",  "DOC No.", "BENEFICIARIO", "CUENTA",
                                   "NOMBRE", "CARGOS", "ABONOS",  "DIFERENCIA"};
    // The bound must match both the array and the 9 columns asked for below. Column 0 has no
    // heading text.
    for (int c = 0; c < 9; ++c) titulos << Encabezado{2, c, QString::fromUtf8(detalle[c])};
    // Three fixed rows: the headings stand in row 2 and the data start at row 3, the value the
    // border rules test against.
    ModeloRejilla *d = PreparaRejilla(ui->grdBalanza, 9, 3, empresa, QStringLiteral("CUADRE BALANZA DE COMPROBACION"),
                                      titulos, {25, 75, 75, 200, 50, 180, 75, 75, 70});
    d->alineacion.insert(4, Qt::AlignHCenter);
    for (int c : {6, 7, 8}) d->alineacion.insert(c, Qt::AlignRight);
    ModeloRejilla *r =
        PreparaRejilla(ui->grdResumen, 4, 3, empresa, QStringLiteral("RESUMEN DE CUADRE DE CUENTAS DE MAYOR"),
                       {{2, 0, QStringLiteral("CUENTA")},
                        {2, 1, QStringLiteral("NOMBRE")},
                        {2, 2, QStringLiteral("CARGO")},
                        {2, 3, QStringLiteral("ABONO")}},
                       {100, 300, 150, 150});
    r->alineacion.insert(0, Qt::AlignHCenter);
    for (int c : {2, 3}) r->alineacion.insert(c, Qt::AlignRight);
    // Headings all round; the totals set off in the amount columns.
    PonBordes(ui->grdBalanza, [d](int col, int fila) {
        // The casts keep every return an int, as a lambda without a declared return type must
        // return one type throughout.
        if (fila < 3) return int(Todos);
        const int ultima = d->rowCount() - 1;
        if (col >= 5 && col <= 7 && ultima > 3) {
            if (fila == ultima) return int(Arriba);
            if (fila == ultima - 1) return int(Abajo);
        }
        return 0;
    });
    // This page has no line for a totals row; only its three heading rows are framed.
    PonBordes(ui->grdResumen, [](int, int fila) { return fila < 3 ? int(Todos) : 0; });
}

void TfrmRepBalCompDet::FormShow() {
    // Only the text is set here; Ejercicio is read from the field on leaving it and again when the
    // run starts.
    ui->edtEjercicio->setText(QString::number(Hoy().year()));
    ui->edtEjercicio->setFocus();
}

QTableView *TfrmRepBalCompDet::GridActivo() const {
    // Any page other than the summary counts as the detail page.
    return ui->PageControl->currentWidget() == ui->tbsResumen ? ui->grdResumen : ui->grdBalanza;
}

void TfrmRepBalCompDet::edtEjercicioExit() {
    // The result is ignored on purpose of leaving the field freely: btnEjecutarClick reads the
    // year again and stops if it is not a number.
    LeeEntero(ui->edtEjercicio, Ejercicio);
}

void TfrmRepBalCompDet::edtEjercicioKeyPress() {
    EjercicioValidadoEnter(ui->edtEjercicio, ui->edtMes);
}

void TfrmRepBalCompDet::edtMesExit() {
    LeeMes(ui->edtMes, ui->edtNomMes);
}

void TfrmRepBalCompDet::edtMesKeyPress() {
    if (LeeMes(ui->edtMes, ui->edtNomMes)) ui->edtNomMes->setFocus();
}

void TfrmRepBalCompDet::edtNomMesKeyPress() {
    NombreMesEnter(ui->edtMes, ui->btnEjecutar);
}

void TfrmRepBalCompDet::btnEjecutarClick() {
    // The period is not checked: a month that does not exist lists nothing.
    for (QTableView *g : {ui->grdBalanza, ui->grdResumen}) QuitaRenglones(g);
    // Both grids are already empty at this point, so an unreadable year or month leaves no old
    // figures on screen.
    if (!LeeEntero(ui->edtEjercicio, Ejercicio) || !LeeEntero(ui->edtMes, Mes)) return;
    ModeloRejilla *d = Modelo(ui->grdBalanza);
    ModeloRejilla *r = Modelo(ui->grdResumen);
    // Lives only for this run. Its totals and FilaSumas are read after llena, and the totals are
    // copied to members so that they outlast it.
    CuadreBalanza cuadre(dbmAdministrativo->cnnAdministrativo, Ejercicio, Mes, dbmAdministrativo->IDEmpresa);
    // Both models are opened before the call because llena writes to the two of them, and each is
    // closed before the cells are merged.
    d->inicia();
    r->inicia();
    cuadre.llena(*d, *r);
    d->termina();
    r->termina();
    TotalCargos = cuadre.TotalCargos;
    TotalAbonos = cuadre.TotalAbonos;
    // Merges columns 1 to 5 of the sums row, from the date to the name, leaving the amounts from
    // column 6 on apart.
    UneCeldas(ui->grdBalanza, cuadre.FilaSumas, 1, 5);
    // Both values go in with a single arg call, so text in the first cannot be taken for the
    // second placeholder.
    PonTitulo(ui->grdBalanza, QStringLiteral("CUADRE BALANZA DE COMPROBACION %1 %2")
                                  .arg(NombreMesMayus(Mes), ui->edtEjercicio->text().trimmed()));
}

// @choice "Limpiar pantalla" empties both pages to their headings.
void TfrmRepBalCompDet::btnCancelarClick() {
    for (QTableView *g : {ui->grdBalanza, ui->grdResumen}) DejaRenglonVacio(g);
}

void TfrmRepBalCompDet::btnEnviarXLSClick() {
    // Decides both the name and the amount columns: 6, 7 and 8 in the detail, 2 and 3 in the
    // summary. These are the right-aligned columns of FormCreate and must change with them.
    const bool detalle = GridActivo() == ui->grdBalanza;
    const QString periodo =
        QStringLiteral("%1 %2 %3").arg(NombreMesMayus(Mes)).arg(Ejercicio).arg(NombreEmpresa.toUpper());
    ExportaExcel(GridActivo(),
                 (detalle ? QStringLiteral("BALANZA COMP. ") : QStringLiteral("RESUMEN BALANZA. ")) + periodo,
                 detalle ? QSet<int>{6, 7, 8} : QSet<int>{2, 3});
}

void TfrmRepBalCompDet::btnVistaPreviaClick() {
    // The same test and texts serve btnImprimirClick, so a change of wording here belongs there
    // too.
    const bool detalle = GridActivo() == ui->grdBalanza;
    VistaPrevia(GridActivo(),
                {(detalle ? QStringLiteral("BALANZA DE COMPROBACIÓN DE ") : QStringLiteral("RESUMEN DE BALANZA DE ")) +
                 QStringLiteral("%1 %2").arg(NombreMesMayus(Mes)).arg(Ejercicio)});
}

void TfrmRepBalCompDet::btnImprimirClick() {
    const bool detalle = GridActivo() == ui->grdBalanza;
    Imprime(GridActivo(),
            {(detalle ? QStringLiteral("BALANZA DE COMPROBACIÓN DE ") : QStringLiteral("RESUMEN DE BALANZA DE ")) +
             QStringLiteral("%1 %2").arg(NombreMesMayus(Mes)).arg(Ejercicio)});
}

void TfrmRepBalCompDet::btnSalirClick() {
    close();
}
