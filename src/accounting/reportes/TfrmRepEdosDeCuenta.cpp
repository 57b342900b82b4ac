/*
 * Turns the accounts ticked in a chart-of-accounts tree into account statements, each shown in a
 * grid on its own tab. The catalogue in pestanas() drives the screen: FormCreate makes a grid and
 * a tab from each entry, in the same order, and the output buttons find their names through the
 * index of the current tab. btnEjecutarClick checks the period, walks the tree and calls
 * ArmaEstadoCuenta, which picks the family, has qv::soporte read and arrange the movements, fills
 * that family's grid and uncovers its tab. TipoPeriodo, FechaCorte, the year and month fields and
 * TextoPeriodo carry the period between these steps, so they must be set before a statement is
 * built. FormShow and the cancel button go back to the start through LimpiaPantalla.
 */
#include "accounting/reportes/TfrmRepEdosDeCuenta.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepEdosDeCuenta.h"

#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>

TfrmRepEdosDeCuenta *frmRepEdosDeCuenta = nullptr;

QV_REGISTRA_VENTANA(TfrmRepEdosDeCuenta, frmRepEdosDeCuenta)

// A statement tab: its grid's layout and the names its output takes.
struct TfrmRepEdosDeCuenta::Pestana {
    // Plain literals: rejilla is ASCII and read with fromLatin1, while the caption holds accents,
    // as in "CRÉDITOS", and must go through fromUtf8. rejilla becomes the grid's object name and
    // the key of its statement family, so a change here cuts the grid off from its family.
    const char *tab, *caption, *rejilla;
    // Each group gives row, first column, text, rows spanned and columns spanned. In DEPRECIACION
    // ACUM, {2, 0, ..., 1, 6} covers columns 0 to 5 and {2, 6, ..., 1, 8} columns 6 to 13, which
    // together make its 14 columns.
    QList<Encabezado> grupos;  // row 2 of the grids with four heading rows
    QStringList columnas;
    // Runs parallel to columnas, one width per heading; a column added to one list needs its entry
    // in the other.
    QList<int> anchos;
    const char *prefijo, *tituloImpresion;
    // Used when familiaDeRejilla finds no family for the grid; otherwise the family's own title
    // wins and this text is ignored.
    const char *titulo;  // of a tab no statement fills
};

namespace {

// What each tree node keeps besides its text: the level (0 title, 1 major account, 2 subaccount),
// the account id and the fixed name. The numbers start past Qt::UserRole to stay clear of the
// roles Qt uses for text, font and check state.
enum { kNivelRol = Qt::UserRole + 1, kIdRol, kFijoRol };

const QString kTituloSoporte = QStringLiteral("SOPORTE DE ESTADOS DE CUENTA");

// The list is a function static, built on the first call and kept until the program ends, so a
// reference or pointer to an entry stays valid. An entry's position is also its tab index, which
// PestanaActiva relies on.
const QList<TfrmRepEdosDeCuenta::Pestana> &pestanas() {
    using P = TfrmRepEdosDeCuenta::Pestana;
    // Employee and sundry debtors share these headings and the widths below, so a change here
    // alters both tabs.
    const QStringList deudores{"FECHA",     "CHEQUE No", "CARGO",      "FECHA", "REF.",
                               "NOMINA No", "PERIODO",   "FICHA DEP.", "ABONO", "SALDO"};
    const QList<int> anchosDeudores{80, 90, 90, 80, 90, 70, 180, 90, 90, 90};
    // In page order; the tabs without a statement family carry their own
    // title.
    static const QList<P> lista{
        {"tbsSubsidio",
         "SUBSIDIO AL EMPLEO",
         "grdSubsidio",
         {},
         {"FECHA", "NOMINA No.", "PERIODO", "CARGO", "FECHA", "REF.", "APLICADO AL", "ABONO", "SALDO SUBS."},
         {90, 90, 220, 90, 80, 90, 90, 90, 90},
         "EDO CTA SUBSIDIO ",
         "ESTADO DE CUENTA DE SUBSIDIO AL EMPLEO",
         ""},
        {"tbsCreditosInfonavit",
         "CRÉDITOS INFONAVIT EMPLEADOS",
         "grdCreditos",
         {},
         {"LIQ. BIM. No", "AÑO", "CARGO", "FECHA", "REF.", "NOMINA PERIODO", "DESCTO", "SALDO"},
         {100, 100, 100, 100, 100, 210, 100, 100},
         "EDO CTA CREDITOS INFONAVIT ",
         "ESTADO DE CUENTA DE CREDITOS INFONAVIT EMPLEADOS",
         ""},
        {"tbsDeudoresEmp",
         "DEUDORES EMPLEADOS",
         "grdDeudoresEmp",
         {},
         deudores,
         anchosDeudores,
         "EDO CTA DEUDORES EMPLEADOS ",
         "ESTADO DE CUENTA DE DEUDORES EMPLEADOS",
         ""},
        {"tbsDeudoresVar",
         "DEUDORES VARIOS",
         "grdDeudoresVar",
         {},
         deudores,
         anchosDeudores,
         "EDO CTA DEUDORES VARIOS ",
         "ESTADO DE CUENTA DE DEUDORES VARIOS",
         ""},
        {"tbsAntiProvBien",
         "ANTICIPO A PROVEEDORES",
         "grdAntiProvBien",
         {},
         {"FECHA", "CHEQUE No", "FACT No.", "ANTICIPO", "FECHA", "APLIC. A FACTS", "IMPORTE", "SALDO"},
         {80, 100, 100, 100, 80, 200, 100, 100},
         "EDO CTA ANTICIPO A PROVEEDORES DE BIENES ",
         "ESTADO DE CUENTA DE ANT. A PROVEEDORES DE BIENES",
         ""},
        {"tbsIVAporRec",
         "IVA POR RECUPERAR",
         "grdIVAporRec",
         {},
         {"FECHA", "FACTURA No", "CARGO IVA X RECUP.", "FECHA", "CHEQUE No", "ABONO IVA X RECUP.",
          "SALDO IVA X RECUP."},
         {100, 100, 100, 100, 100, 100, 100},
         "EDO CTA IVA POR RECUPERAR ",
         "EDO CTA IVA POR RECUPERAR",
         ""},
        {"tbsIVARec",
         "IVA RECUPERADO",
         "grdIVARec",
         {},
         {"FECHA", "FACTURA No", "CARGO IVA RECUPERADO", "FECHA", "CHEQUE No", "ABONO IVA RECUPERADO",
          "SALDO IVA RECUPERADO"},
         {100, 100, 100, 100, 100, 100, 100},
         "EDO CTA IVA RECUPERADO ",
         "EDO CTA IVA RECUPERADO",
         ""},
        {"tbsAnticipoISR",
         "ANTICIPO ISR",
         "grdAnticipoISR",
         {},
         {"", "FECHA", "REFERENCIA", "BANCO", "ISR A              CARGO.", "FECHA", "POLIZA No.",
          "ABONO APLICADO A LA UT. DEL EJERC", "SALDO          ANT. ISR"},
         {25, 90, 90, 100, 110, 90, 85, 110, 80},
         "EDO CTA ANTICIPOS ISR ",
         "EDO CTA ANTICIPO ISR",
         ""},
        {"tbsAnticipoIVA",
         "ANTICIPO IVA",
         "grdAnticipoIVA",
         {},
         {"", "FECHA", "REFERENCIA", "CLIENTE", "RET. 4% IVA CARGO", "MES", "POLIZA No.",
          "ABONO APLICADO AL IVA CAUSADO", "SALDO ANT. IVA"},
         {25, 90, 90, 100, 110, 90, 85, 110, 80},
         "EDO CTA ANTICIPOS IVA ",
         "EDO CTA ANTICIPO IVA",
         ""},
        {"tbsActivoFijo",
         "ACTIVO FIJO",
         "grdActivoFijo",
         {{2, 0, QStringLiteral("ADQUISICION DE ACTIVO FIJO"), 1, 6},
          {2, 7, QStringLiteral(""), 1, 2},
          {2, 9, QStringLiteral("VENTA DE ACTIVO FIJO"), 1, 4}},
         {"", "FECHA", "REFERENCIA", "PROVEEDOR", "TIPO DE ACTIVO", "DESCRIPCION", "CARGO M.O.I", "DEP´N ACUM",
          "VALOR EN LIBROS", "FECHA", "IMPORTE VENTA", "UTILIDAD", "SALDO ACTIVO FIJO"},
         {25, 90, 90, 200, 90, 200, 80, 90, 108, 90, 85, 110, 75},
         "EDO CTA ACTIVO FIJO ",
         "EDO CTA ACTIVO FIJO",
         "ESTADO DE CUENTA DE ACTIVO FIJO"},
        {"tbsDeprAcum",
         "DEPRECIACION ACUM",
         "grdDeprAcum",
         {{2, 0, QStringLiteral("ACTIVO FIJO"), 1, 6}, {2, 6, QStringLiteral("DEPRECIACION ACUMULADA"), 1, 8}},
         {"", "FECHA ADQ.", "REFERENCIA", "PROVEEDOR", "TIPO DE ACTIVO", "MARCA", "MODELO", "SERIE", "M.O.I",
          "FECHA INICIO DEP´N", "% DEP´N", "DEP´N MENSUAL", "MESES DEP´N EJ. EN CURSO", "DEP´N ACUM."},
         {25, 90, 90, 200, 86, 85, 95, 80, 95, 110, 90, 82, 110, 80},
         "EDO CTA DEPRECIACION ACUMULADA ",
         "EDO CTA DEPRECIACION ACUMULADA",
         "ESTADO DE CUENTA DE DEPRECIACION ACUMULADA"},
        {"tbsDepositoGarantia",
         "DEPOSITOS EN GARANTIA",
         "grdDepositoGarantia",
         {{2, 0, QStringLiteral("DEPOSITOS EN GARANTÍA"), 1, 5},
          {2, 6, QStringLiteral("DEVO.DEP. EN GTIA"), 1, 2},
          {2, 8, QStringLiteral("APLICADO A ADEUDOS"), 1, 4}},
         {"", "FECHA", "CHEQUE No", "FACT. No", "CONCEPTO", "CARGO POR DEP. EN GTIA", "FECHA", "ABONO P. EN GTIA",
          "FACT. No", "o APLIC. A PASIVOS", "CONCEPTO", "SALDO"},
         {25, 90, 90, 100, 110, 90, 85, 95, 80, 95, 110, 95},
         "EDO CTA DEPOSITOS EN GARANTIA ",
         "EDO CTA DEPOSITOS EN GARANTIA",
         "ESTADO DE CUENTA DE DEPOSITOS EN GARANTÍA"},
        {"tbsAcreedorDiverso",
         "ACREEDORES DIVERSOS",
         "grdAcreedorDiverso",
         {{2, 0, QStringLiteral("PRESTAMOS O PASIVOS POR PAGAR"), 1, 3},
          {2, 3, QStringLiteral("PASIVOS PAGADOS X PRESTAMOS O PASIVOS X PAGAR"), 1, 5}},
         {"FECHA", "CHEQUE No.", "LE PAGAMOS CARGO", "FECHA", "REFERENCIA", "CONCEPTO", "LE DEBEMOS ABONO", "SALDO"},
         {100, 100, 100, 100, 100, 180, 100, 100},
         "EDO CTA ACREEDORES DIVERSOS ",
         "EDO CTA ACREEDORES DIVERSOS",
         ""},
        {"tbsIncentivosPagar",
         "INCENTIVOS POR PAGAR",
         "grdIncentivosPagar",
         {{2, 0, QStringLiteral("NOMINAS X SUELDOS X PAGAR"), 1, 4},
          {2, 5, QStringLiteral("NOMINA SUELDOS PAGADOS"), 1, 4}},
         {"", "FECHA", "REFERENCIA", "PERIODO", "INCENT. X PAGAR ABONO", "FECHA", "TIPO DE PAGO", "SUELDOS PAG. CARGO",
          "SALDO INCENT. X PAG."},
         {25, 85, 90, 100, 110, 85, 80, 95, 80},
         "EDO CTA INCENTIVOS POR PAGAR ",
         "EDO CTA INCENTIVOS POR PAGAR",
         ""},
        {"tbsImpuestosPagar",
         "IMPUESTOS POR PAGAR",
         "grdImpuestosPagar",
         {},
         {"", "MES", "INGRESOS GRAVADOS", "IVA CAUSADO", "(-) IVA RECUP.", "IVA A FAVOR", "IVA A CARGO", "IVA APLICADO",
          "IVA PAGADO", "SALDO IVA X PAGAR"},
         {25, 90, 90, 100, 110, 85, 85, 95, 85, 90},
         "EDO CTA IMPUESTOS POR PAGAR ",
         "EDO CTA IMPUESTOS POR PAGAR ",
         "ESTADO DE CUENTA DE IMPUESTOS POR PAGAR"},
        {"tbsISPTPagar",
         "ISPT POR PAGAR",
         "grdISPTPagar",
         {},
         {"FECHA", "LINEA DE CAPTURA", "TIPO DE PAGO", "ISPT PAGADO", "FECHA", "PERIODO NOMINA", "ISPT X PAGAR",
          "SALDO X PAGAR"},
         {90, 210, 90, 90, 90, 200, 90, 90},
         "EDO CTA ISPT POR PAGAR ",
         "EDO CTA ISPT POR PAGAR ",
         ""},
        {"tbsSegPatron",
         "SEGURO SOCIAL PATRON",
         "grdSegPatron",
         {},
         {"FECHA", "TIPO DE PAGO", "PAGADO CARGO", "LIQ. BIM. No.", "AÑO", "ABONO IMSS X PAGAR", "SALDO X PAG."},
         {100, 100, 100, 100, 100, 100, 100},
         "EDO CTA SEGURO SOCIAL PATRON",
         "EDO CTA SEGURO SOCIAL PATRON",
         ""},
        {"tbsInfoPatron",
         "INFONAVIT Y RCV PATRON",
         "grdInfoPatron",
         {},
         {"FECHA", "REF.", "NOMINA PERIODO", "DESCTO INF Y RCV TRABAJ", "LIQ. BIM. No", "AÑO",
          "ABONO INF.Y RCV (PATRON)", "SALDO INF.Y RCV TRABAJ."},
         {100, 100, 100, 100, 100, 100, 100, 100},
         "EDO CTA INFONAVIT Y RCV PATRON",
         "EDO CTA INFONAVIT Y RCV PATRON",
         ""},
        {"tbsSegTrabajador",
         "SEG. SOCIAL TRABAJADOR",
         "grdSegTrabajador",
         {},
         {"FECHA", "MES", "TIPO DE PAGO", "CARGO IMSS Y RCV", "LIQ.BIM.No", "AÑO", "ABONO IMSS Y RCV TRABAJ.",
          "SALDO IMSS RCV.TRABAJ. "},
         {100, 100, 100, 100, 100, 100, 100, 100},
         "EDO CTA SEG SOCIAL TRABAJADOR",
         "EDO CTA SEG SOCIAL TRABAJADOR",
         ""},
        {"tbs3SobreNomina",
         "3% SOBRE NOMINA",
         "grd3SobreNomina",
         {},
         {"FECHA", "TIPO DE PAGO.", "IMPORTE PAGADO", "FECHA", "MES", "ABONO", "SALDO X PAGAR"},
         {100, 120, 100, 100, 100, 100, 100},
         "EDO CTA 3 SOBRE NOMINA ",
         "EDO CTA 3 SOBRE NOMINA",
         ""},
        {"tbsRetISRHonorarios",
         "RET. ISR 10% HONORARIOS",
         "grdRetISRHonorarios",
         {},
         {"FECHA", "TIPO DE PAGO", "CARGO", "FECHA", "REF.", "PROVEEDOR", "Ret. 10% ISR ABONO",
          "SALDO X PAG. Ret. 10% ISR"},
         {100, 100, 100, 100, 100, 100, 100, 100},
         "EDO CTA RET ISR HONORARIOS",
         "EDO CTA RET ISR HONORARIOS",
         ""},
        {"tbsRetIVAHonorarios",
         "RET. IVA 10% HONORARIOS",
         "grdRetIVAHonorarios",
         {},
         {"FECHA", "TIPO DE PAGO", "Ret. 10% IVA PAGADA CARGO", "FECHA", "REF.", "PROVEEDOR", "Ret. 10% IVA ABONA",
          "SALDO X PAG. Ret. 10% IVA"},
         {100, 100, 100, 100, 100, 100, 100, 100},
         "EDO CTA RET IVA HONORARIOS",
         "EDO CTA RET IVA HONORARIOS",
         ""},
        {"tbsRetIVAFletes",
         "RET. IVA 4% FLETES",
         "grdRetIVAFletes",
         {},
         {"FECHA", "TIPO DE PAGO", "Ret. 4% IVA PAGADA CARGO", "FECHA", "REF.", "PROVEEDOR", "Ret. 4% IVA ABONO",
          "SALDO X PAG. Ret. 4% IVA"},
         {100, 100, 100, 100, 100, 250, 100, 100},
         "EDO CTA RET IVA FLETES",
         "EDO CTA RET IVA FLETES",
         ""},
        {"tbsRetISRArrendamiento",
         "RET. ISR 10% ARRENDAMIENTO",
         "grdRetISRArrendamiento",
         {},
         {"FECHA", "TIPO DE PAGO", "Ret. 10% ISR PAGADA CARGO", "FECHA", "REF.", "PROVEEDOR", "Ret. 10% ISR ABONA",
          "SALDO X PAG."},
         {100, 100, 100, 100, 100, 250, 100, 100},
         "EDO CTA RET ISR ARRENDAMIENTO",
         "EDO CTA RET ISR ARRENDAMIENTO",
         ""},
        {"tbsRetIVAArrendamiento",
         "RET. IVA 10% ARRENDAMIENTO",
         "grdRetIVAArrendamiento",
         {},
         {"FECHA", "TIPO DE PAGO", "Ret. 10% IVA PAGADA CARGO", "FECHA", "REF.", "PROVEEDOR", "Ret. 10% IVA ABONA",
          "SALDO X PAG."},
         {100, 100, 100, 100, 100, 250, 100, 100},
         "EDO CTA RET IVA ARRENDAMIENTO",
         "EDO CTA RET IVA ARRENDAMIENTO",
         ""},
        {"tbsIVAporCob",
         "IVA POR COBRAR",
         "grdIVAporCob",
         {},
         {"FECHA", "FACTURA No", "CARGO IVA X COB.", "FECHA", "CHEQUE No", "ABONO IVA X COB.", "SALDO IVA  X COB."},
         {100, 100, 100, 100, 100, 100, 100},
         "EDO CTA IVA POR COBRAR",
         "EDO CTA IVA POR COBRAR",
         ""},
        {"tbsIVACob",
         "IVA COBRADO",
         "grdIVACob",
         {},
         {"FECHA", "FACTURA No", "CARGO IVA COBRADO.", "FECHA", "CHEQUE No", "ABONO IVA COBRADO.",
          "SALDO IVA COBRADO."},
         {100, 100, 100, 100, 100, 100, 100},
         "EDO CTA IVA COBRADO",
         "EDO CTA IVA COBRADO",
         ""},
    };
    return lista;
}

}  // namespace

// Wires the form before FormCreate builds the grids, which needs the widgets of setupUi in place.
// The tree is not loaded here but in FormShow, by way of LimpiaPantalla.
TfrmRepEdosDeCuenta::TfrmRepEdosDeCuenta(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepEdosDeCuenta>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    // The form is the model's parent and deletes it; the view merely points to it.
    Arbol = new QStandardItemModel(this);
    u->trvCuentas->setModel(Arbol);
    // The names must stay as loaded, because the node texts are what is handed on to select the
    // movements. The check boxes still answer to clicks without edit triggers.
    u->trvCuentas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Fires on a change made by code as well as by the user, which is why the methods that alter
    // many nodes block the model's signals first.
    connect(Arbol, &QStandardItemModel::itemChanged, this, [this](QStandardItem *i) { CambiaMarcaNodo(i); });
    // The tree works as a drop-down: a click on it stretches it to 529 pixels, and a click on a
    // grid or a run of the report shrinks it to 89.
    connect(u->trvCuentas, &QTreeView::clicked, this, [u] { u->btnExtender->click(); });
    connect(u->btnExtender, &QPushButton::clicked, this, [u] { u->trvCuentas->setFixedHeight(529); });
    connect(u->btnColapsar, &QPushButton::clicked, this, [u] { u->trvCuentas->setFixedHeight(89); });
    // clicked answers to the user alone, not to setChecked, so code that changes one of these
    // buttons has to call the handler itself, as LimpiaPantalla does.
    connect(u->chkSelectTodos, &QCheckBox::clicked, this, [this] { chkSelectTodosClick(); });
    connect(u->rbtALaFecha, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    connect(u->rbtPorPeriodo, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    connect(u->edtFecha, &QLineEdit::editingFinished, this, [this] { edtFechaExit(); });
    qv::ui::onEnter(u->edtFecha, [this, u] {
        edtFechaExit();
        u->btnEjecutar->setFocus();
    });
    // Enter walks the period fields in order: year, first month, last month, then the run button.
    qv::ui::onEnter(u->edtEjercicio, [u] { u->edtMesIni->setFocus(); });
    qv::ui::onEnter(u->edtMesIni, [u] { u->edtMesFin->setFocus(); });
    qv::ui::onEnter(u->edtMesFin, [u] { u->btnEjecutar->setFocus(); });
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepEdosDeCuenta::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepEdosDeCuenta::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepEdosDeCuenta::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepEdosDeCuenta::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepEdosDeCuenta::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TfrmRepEdosDeCuenta::btnSalirClick);
    FormCreate();
}

// Defined here, where the Ui class is complete, because unique_ptr needs the full type to delete
// it.
TfrmRepEdosDeCuenta::~TfrmRepEdosDeCuenta() = default;

// Runs once, from the constructor: sets today's year and month as the starting period and builds a
// grid and its tab for each catalogue entry. The tabs stay in place from then on and are merely
// hidden or shown.
void TfrmRepEdosDeCuenta::FormCreate() {
    const QDate hoy = Hoy();
    ui->edtEjercicio->setText(QString::number(hoy.year()));
    ui->edtMesIni->setText(QString::number(hoy.month()));
    ui->edtMesFin->setText(QString::number(hoy.month()));
    Ejercicio = hoy.year();
    MesInicial = MesFinal = hoy.month();
    // Grid rows of the Infonavit credits that get a line below. Row 0 is in the list from the
    // start, and ArmaEstadoCuenta keeps it there when it sets new rows.
    FilasCorte = {0};
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    for (const Pestana &p : pestanas()) {
        // Made without a parent; addTab below gives it to the tab widget, which then owns it.
        // rejillas_ holds plain pointers and must not delete them.
        auto *grid = new QTableView;
        grid->setObjectName(QString::fromLatin1(p.rejilla));
        // Null when no statement family uses this grid; the grid then takes the catalogue's title
        // and gets no right-aligned columns.
        const qv::soporte::Familia *f = qv::soporte::familiaDeRejilla(QString::fromLatin1(p.rejilla));
        // Group headings take row 2 and push the column headings to row 3.
        const int filasEncabezado = p.grupos.isEmpty() ? 3 : 4;
        // Starts with the group headings, if there are any, and adds the column headings on the
        // last heading row: row 2 when there are three heading rows, row 3 when there are four.
        QList<Encabezado> encabezados = p.grupos;
        for (int c = 0; c < p.columnas.size(); ++c) encabezados << Encabezado{filasEncabezado - 1, c, p.columnas[c]};
        ModeloRejilla *m = PreparaRejilla(grid, int(p.columnas.size()), filasEncabezado, NombreEmpresa.toUpper(),
                                          QString::fromUtf8(f ? f->titulo : p.titulo), encabezados, p.anchos);
        if (!p.grupos.isEmpty()) m->ponNegrita(2);
        if (f)
            for (int c : {f->colIzquierda, f->colDerecha, f->colSaldo}) m->alineacion.insert(c, Qt::AlignRight);
        connect(grid, &QTableView::clicked, this, [this] { ui->btnColapsar->click(); });
        ui->PageControl->addTab(grid, QString::fromUtf8(p.caption));
        rejillas_ << grid;
    }
    // The subsidy grid draws every cell's borders; the Infonavit credits
    // close the headings and every bimester with a line.
    PonBordes(Rejilla(QStringLiteral("grdSubsidio")), [](int, int) { return int(Todos); });
    // Found by name once and captured by the border function below, which needs the grid to learn
    // its last row.
    QTableView *creditos = Rejilla(QStringLiteral("grdCreditos"));
    // Gives the sides to draw for a cell from its row alone. Rows 0 to 2 are fully framed, row 3
    // gets a top line, a row in FilasCorte a bottom line and the last row a top line. With 12 rows
    // and FilasCorte {0, 7}, row 7 is closed below and row 11 above. FilasCorte is read at each
    // call through this, so a new statement needs no new border function.
    PonBordes(creditos, [this, creditos](int, int fila) {
        int lados = fila <= 2 ? int(Todos) : fila == 3 ? int(Arriba) : 0;
        if (FilasCorte.contains(fila)) lados |= Abajo;
        if (fila == Modelo(creditos)->rowCount() - 1) lados |= Arriba;
        return lados;
    });
}

// Searches by object name and gives null when no grid has it; the name is the rejilla text of the
// catalogue.
QTableView *TfrmRepEdosDeCuenta::Rejilla(const QString &nombre) const {
    for (QTableView *g : rejillas_)
        if (g->objectName() == nombre) return g;
    return nullptr;
}

// Every showing starts afresh: earlier ticks, statements and period are dropped.
void TfrmRepEdosDeCuenta::FormShow() {
    LimpiaPantalla();
    ui->btnEjecutar->setFocus();
}

// Puts back the "to date" mode with today's date, hides the tabs, empties the grids and reloads
// the tree. The year and months change in their fields alone; the members follow when
// btnEjecutarClick reads them.
void TfrmRepEdosDeCuenta::LimpiaPantalla() {
    ui->rbtALaFecha->setChecked(true);
    // Called by hand because setChecked does not emit clicked; without it the panel of the former
    // mode would stay visible.
    rgpTipoPeriodoClick();
    const QDate hoy = Hoy();
    FechaCorte = hoy;
    ui->edtFecha->setText(hoy.toString(QStringLiteral("dd/MM/yyyy")));
    ui->edtEjercicio->setText(QString::number(hoy.year()));
    ui->edtMesIni->setText(QString::number(hoy.month()));
    ui->edtMesFin->setText(QString::number(hoy.month()));
    // Hidden, not removed: removing a tab would shift the indexes and break the match between tab
    // and catalogue entry.
    for (int i = 0; i < ui->PageControl->count(); ++i) ui->PageControl->setTabVisible(i, false);
    for (QTableView *g : rejillas_) DejaRenglonVacio(g);
    LlenaArbolCuentas();
}

// Rebuilds the tree from the company's and branch's fiscal accounts in a single pass, hanging each
// row on the latest title or major account read before it. Levels 0, 1, 2, 2, 1 give a title with
// two majors, the first of them with two subaccounts.
void TfrmRepEdosDeCuenta::LlenaArbolCuentas() {
    const QSignalBlocker bloqueo(Arbol);
    Arbol->clear();
    // The tree depends on this order. Rows come grouped by title and then by major, and esctamayor
    // DESC puts the major ahead of its own subaccounts; a subaccount read before its major would
    // find the wrong parent or none.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idcuentacontable, nivelcuenta, nomcuentacontable, nomcuentafijo "
                                   "FROM vista_cuentas_contables WHERE esfiscal = 1 AND idempresa = :e "
                                   "AND idsucursal = :s "
                                   "ORDER BY posicionctatitulo, posicionctamayor, esctamayor DESC, posicion"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    // The last title and the last major account met, the parents for the rows that follow.
    QStandardItem *titulo = nullptr, *mayor = nullptr;
    for (q.open(); !q.eof(); q.next()) {
        const int nivel = q.field(QStringLiteral("nivelcuenta")).asInteger();
        auto *nodo = new QStandardItem(q.field(QStringLiteral("nomcuentacontable")).asString());
        nodo->setData(nivel, kNivelRol);
        nodo->setData(q.field(QStringLiteral("idcuentacontable")).asInteger(), kIdRol);
        nodo->setData(q.field(QStringLiteral("nomcuentafijo")).asString(), kFijoRol);
        nodo->setCheckable(true);
        nodo->setCheckState(Qt::Unchecked);
        if (nivel < 2) {
            QFont negrita = nodo->font();
            negrita.setBold(true);
            nodo->setFont(negrita);
            nodo->setForeground(QColor(Qt::darkBlue));
        }
        // appendRow hands the node over to the tree. Clearing mayor at a new title keeps a
        // subaccount that arrives before any major from being hung under the previous title.
        if (nivel == 0) {
            Arbol->appendRow(nodo);
            titulo = nodo;
            mayor = nullptr;
        } else if (nivel == 1 && titulo) {
            titulo->appendRow(nodo);
            mayor = nodo;
        } else if (nivel == 2 && mayor) {
            mayor->appendRow(nodo);
        } else {
            // A row with no place, such as a level 3 or a subaccount without a major, was never
            // given to the tree and has to be freed here.
            delete nodo;
        }
    }
    // The view has not heard of the new rows, as the model's signals are still blocked; this call
    // also makes it lay out its items again.
    ui->trvCuentas->expandAll();
}

// The tick travels downwards and from major accounts only. Unticking a subaccount leaves its major
// ticked, which does no harm to the selection: while any subaccount is ticked those count, and
// with none left the major stands alone. A tick on a title passes nothing on, and btnEjecutarClick
// does not look at it.
void TfrmRepEdosDeCuenta::CambiaMarcaNodo(QStandardItem *nodo) {
    // A major account carries its subaccounts with it.
    if (!nodo || nodo->data(kNivelRol).toInt() != 1) return;
    // Keeps each child's change from coming back to this handler through itemChanged.
    const QSignalBlocker bloqueo(Arbol);
    for (int r = 0; r < nodo->rowCount(); ++r) nodo->child(r)->setCheckState(nodo->checkState());
    // The blocked signals would have told the view to repaint, so it is asked directly.
    ui->trvCuentas->viewport()->update();
}

// Sets all levels to the state of the check box, titles included.
void TfrmRepEdosDeCuenta::chkSelectTodosClick() {
    const Qt::CheckState estado = ui->chkSelectTodos->isChecked() ? Qt::Checked : Qt::Unchecked;
    // With signals blocked no major passes its tick on; the recursion reaches each node by itself.
    const QSignalBlocker bloqueo(Arbol);
    // A std::function and not a plain auto lambda, since the body calls itself by name.
    const std::function<void(QStandardItem *)> marca = [&](QStandardItem *n) {
        n->setCheckState(estado);
        for (int r = 0; r < n->rowCount(); ++r) marca(n->child(r));
    };
    for (int r = 0; r < Arbol->rowCount(); ++r) marca(Arbol->item(r));
    ui->trvCuentas->viewport()->update();
}

// Swaps the date panel and the month panel. The mode itself is taken from the radio buttons when
// the report runs.
void TfrmRepEdosDeCuenta::rgpTipoPeriodoClick() {
    const bool porPeriodo = ui->rbtPorPeriodo->isChecked();
    ui->pnlFecha->setVisible(!porPeriodo);
    ui->pnlPeriodo->setVisible(porPeriodo);
}

void TfrmRepEdosDeCuenta::edtFechaExit() {
    FechaCorte = FechaDeCampo(ui->edtFecha);
}

// Validates the period, composes its text and builds the statements. It returns at the first
// invalid entry, before any statement is built.
void TfrmRepEdosDeCuenta::btnEjecutarClick() {
    // Hidden before the checks, so that after a refused period no statement of an earlier run
    // stays on view under it.
    for (int i = 0; i < ui->PageControl->count(); ++i) ui->PageControl->setTabVisible(i, false);
    ui->btnColapsar->click();
    // The mode is the caption of the chosen radio button, compared here and in other methods after
    // trimming and upper-casing. The captions "A LA FECHA" and "POR PERIODO" are therefore part of
    // the logic: rewording one on the form changes which branch runs.
    TipoPeriodo = ui->rbtPorPeriodo->isChecked() ? ui->rbtPorPeriodo->text() : ui->rbtALaFecha->text();
    if (TipoPeriodo.trimmed().toUpper() == QLatin1String("A LA FECHA")) {
        // Reads the field again, so the run uses the text as it stands now.
        edtFechaExit();
        // Both tests are needed: a real calendar date can still carry a mistyped year. 1900 is
        // refused and 1901 passes.
        if (!FechaCorte.isValid() || FechaCorte.year() <= 1900) {
            qv::ui::message(QStringLiteral("Seleccione una fecha válida para el reporte"));
            return;
        }
        // Begins with a blank because it is joined straight onto the statement's title; the export
        // cuts that blank off. 5 March 2024 gives " AL 05 DE", the month's name and "DE 2024".
        TextoPeriodo = QStringLiteral(" AL %1 DE %2 DE %3")
                           .arg(FechaCorte.toString(QStringLiteral("dd")), NombreMesMayus(FechaCorte.month()))
                           .arg(FechaCorte.year());
    } else {
        // Read from left to right; the first field that fails ends the run and the ones after it
        // keep their former values.
        if (!LeeEntero(ui->edtEjercicio, Ejercicio) || !LeeEntero(ui->edtMesIni, MesInicial) ||
            !LeeEntero(ui->edtMesFin, MesFinal))
            return;
        if (Ejercicio <= 1900) {
            qv::ui::message(QStringLiteral("Seleccione una ejercicio válido para el reporte"));
            return;
        }
        // A start after the end passes and selects nothing; a month outside
        // 1-12 never makes a date.
        if (MesInicial <= 0 || MesFinal > 12 || MesInicial > 12 || MesFinal <= 0) {
            qv::ui::message(QStringLiteral("Seleccione un rango de meses válido para el reporte"));
            return;
        }
        // A single month is named once, a range by its two ends. With short names ENE and MAR,
        // months 1 to 3 of 2024 give " DE ENE - MAR 2024", and month 3 alone " DE MAR 2024".
        const QString meses = MesInicial == MesFinal
                                  ? func->NombreMesCorto(MesInicial).toUpper()
                                  : func->NombreMesCorto(MesInicial).toUpper() + QStringLiteral(" - ") +
                                        func->NombreMesCorto(MesFinal).toUpper();
        TextoPeriodo = QStringLiteral(" DE %1 %2").arg(meses).arg(Ejercicio);
    }
    // One statement per major account with a tick on it or on any of its
    // subaccounts: its ticked subaccounts, or the major itself alone.
    QString ultimaLista;
    for (int t = 0; t < Arbol->rowCount(); ++t) {
        QStandardItem *titulo = Arbol->item(t);
        for (int r = 0; r < titulo->rowCount(); ++r) {
            QStandardItem *mayor = titulo->child(r);
            QStringList nombres;
            for (int s = 0; s < mayor->rowCount(); ++s)
                if (mayor->child(s)->checkState() == Qt::Checked) nombres << mayor->child(s)->text();
            // Decides on both levels, since a subaccount may be ticked without its major.
            if (nombres.isEmpty() && mayor->checkState() != Qt::Checked) continue;
            if (nombres.isEmpty()) nombres << mayor->text();
            QStringList citadas;
            // Quotes the name as an SQL literal, doubling the apostrophes inside: DEP'N becomes
            // 'DEP''N'. This list is for display; ArmaEstadoCuenta receives the bare names.
            for (const QString &n : nombres) citadas << u'\'' + QString(n).replace(u'\'', QLatin1String("''")) + u'\'';
            // Overwritten for each selected major, so the memo at the end shows the names of the
            // last one.
            ultimaLista = citadas.join(QStringLiteral(", "));
            const int idMayor = mayor->data(kIdRol).toInt();
            const QString nombreMayor = mayor->text().trimmed().toUpper();
            // These two majors gather taxes with different grids, and one call can fill just one
            // grid, hence a call for each subaccount.
            if (nombreMayor == QLatin1String("IMPUESTOS POR PAGAR") ||
                nombreMayor == QLatin1String("ANTICIPOS DE IMPUESTOS")) {
                // Each ticked tax subaccount is a statement of its own, in
                // the chart's order; the major alone names no subaccount.
                for (int s = 0; s < mayor->rowCount(); ++s)
                    if (mayor->child(s)->checkState() == Qt::Checked)
                        ArmaEstadoCuenta(mayor->text(), {mayor->child(s)->text()}, idMayor);
                continue;
            }
            ArmaEstadoCuenta(mayor->text(), nombres, idMayor);
        }
    }
    ui->mmoNodosSel->setPlainText(ultimaLista);
}

// Builds one statement and shows it on its family's tab. The result replaces whatever that grid
// held, so of two calls that lead to the same grid in a run, the later one remains.
void TfrmRepEdosDeCuenta::ArmaEstadoCuenta(const QString &nombreMayor, const QStringList &subcuentas, int idMayor) {
    if (subcuentas.isEmpty()) return;
    // Under the tax majors the subaccount's fixed name chooses the family.
    QString fijo;
    // Finds the major by id and not by name. MatchRecursive is needed because majors sit one level
    // below the titles, where a plain match from the first row would not look; the search stops at
    // the first hit.
    const auto nodos = Arbol->match(Arbol->index(0, 0), kIdRol, idMayor, 1, Qt::MatchRecursive);
    if (!nodos.isEmpty())
        if (QStandardItem *mayor = Arbol->itemFromIndex(nodos.first()))
            for (int s = 0; s < mayor->rowCount(); ++s)
                if (mayor->child(s)->text() == subcuentas.last()) fijo = mayor->child(s)->data(kFijoRol).toString();
    // When the major stands alone its own name is in subcuentas, so normally no child matches and
    // the fixed name goes in empty.
    const qv::soporte::Familia *f = qv::soporte::familiaDe(nombreMayor, fijo);
    QTableView *grid = f ? Rejilla(QString::fromLatin1(f->nombre)) : nullptr;
    // Accounts without a family or a grid are passed over here, before the database is read.
    if (!grid) return;
    // Carries both forms of the period; porPeriodo tells which one applies.
    qv::soporte::Periodo p;
    p.porPeriodo = TipoPeriodo.trimmed().toUpper() == QLatin1String("POR PERIODO");
    p.fechaCorte = FechaCorte;
    p.ejercicio = Ejercicio;
    p.mesIni = MesInicial;
    p.mesFin = MesFinal;
    QString consulta;
    // Two steps in one: leeMovimientos reads the movements and leaves the text of its query in
    // consulta, then arma turns them into the lines of the statement.
    const qv::soporte::Estado e = qv::soporte::arma(
        *f, qv::soporte::leeMovimientos(dbmAdministrativo->cnnAdministrativo, *f, idMayor, subcuentas, p, &consulta));
    ui->mmoConsulta->setPlainText(consulta);
    ui->PageControl->setTabVisible(ui->PageControl->indexOf(grid), true);
    // Clears the former statement before the new title and lines go in.
    QuitaRenglones(grid);
    PonTitulo(grid, QString::fromUtf8(f->titulo) + TextoPeriodo);
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    m->reservaFilas(std::max(int(e.renglones.size()), 5));
    for (const qv::soporte::Renglon &r : e.renglones) {
        // The index of the row just added, used below for its cells and its style.
        const int fila = m->agregaFila();
        for (int c = 0; c < r.celdas.size(); ++c)
            if (!r.celdas[c].isEmpty()) m->ponCelda(c, fila, r.celdas[c]);
        if (r.negrita || r.subrayado) m->ponNegrita(fila, r.negrita, r.subrayado);
    }
    while (m->rowCount() < 5) m->agregaFila();
    // The grid now has at least five rows, headings included: with three heading rows and one
    // line, one blank row was added.
    m->termina();
    for (int i = 0; i < int(e.renglones.size()); ++i) {
        const qv::soporte::Renglon &r = e.renglones[size_t(i)];
        // A negative unirDesde means nothing to merge. Both ends are included, hence the + 1:
        // columns 2 to 5 span 5 - 2 + 1 = 4.
        if (r.unirDesde >= 0) UneCeldas(grid, f->filasEncabezado + i, r.unirDesde, r.unirHasta - r.unirDesde + 1);
    }
    // Only the credits grid draws its borders from FilasCorte, so other statements must leave it
    // alone. The values are compared with grid rows, headings counted. qstrcmp compares the text,
    // where == would compare the pointers.
    if (qstrcmp(f->nombre, "grdCreditos") == 0) FilasCorte = QList<int>{0} + e.filasCorte;
}

// Null when no tab is current, so callers test it before use. The pointer leads into the static
// catalogue and must not be freed.
const TfrmRepEdosDeCuenta::Pestana *TfrmRepEdosDeCuenta::PestanaActiva() const {
    const int i = ui->PageControl->currentIndex();
    return i >= 0 && i < pestanas().size() ? &pestanas()[i] : nullptr;
}

// Also drops the ticks, since the tree is loaded anew with every node unticked.
void TfrmRepEdosDeCuenta::btnCancelarClick() {
    LimpiaPantalla();
    ui->btnEjecutar->setFocus();
}

void TfrmRepEdosDeCuenta::btnEnviarXLSClick() {
    const Pestana *p = PestanaActiva();
    if (!p) return;
    if (TipoPeriodo.trimmed().toUpper() == QLatin1String("A LA FECHA")) edtFechaExit();
    // Without a family the export gets an empty set of columns in place of the two amount columns
    // and the balance.
    const qv::soporte::Familia *f = qv::soporte::familiaDeRejilla(QString::fromLatin1(p->rejilla));
    // mid(1) drops the leading blank of TextoPeriodo, as a prefix like "EDO CTA SUBSIDIO " ends in
    // one: joined with " AL 05 DE..." it gives "EDO CTA SUBSIDIO AL 05 DE...".
    ExportaExcel(Rejilla(QString::fromLatin1(p->rejilla)), QString::fromUtf8(p->prefijo) + TextoPeriodo.mid(1),
                 f ? QSet<int>{f->colIzquierda, f->colDerecha, f->colSaldo} : QSet<int>{});
}

// The heading passed on is the catalogue's fixed text, without the period; that stands in the
// grid's own title, put there by ArmaEstadoCuenta. Printing below does the same.
void TfrmRepEdosDeCuenta::btnVistaPreviaClick() {
    if (const Pestana *p = PestanaActiva())
        VistaPrevia(Rejilla(QString::fromLatin1(p->rejilla)), {QString::fromUtf8(p->tituloImpresion)});
}

void TfrmRepEdosDeCuenta::btnImprimirClick() {
    if (const Pestana *p = PestanaActiva())
        Imprime(Rejilla(QString::fromLatin1(p->rejilla)), {QString::fromUtf8(p->tituloImpresion)});
}

void TfrmRepEdosDeCuenta::btnSalirClick() {
    close();
}
