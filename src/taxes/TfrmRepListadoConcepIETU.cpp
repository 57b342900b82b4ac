/*
 * Lists the IETU concepts of one year in a grid of 36 rows by twelve months and writes one month's
 * column to a text file. FormCreate looks up the ledger accounts and lays out the grid; leaving
 * the year box sets the year, its number of months and its rate, which CalculaConceptos needs to
 * fill the cells. Ejecutar reads the year again, checks it and the accounts, empties the month
 * cells and calculates. MesesCalculados ties the file to the grid: it says how many months hold
 * results, and the file line is built from the cells' own text.
 */
#include "taxes/TfrmRepListadoConcepIETU.h"

#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/procedures/CalculoIETU.h"
#include "database/procedures/Determinaciones.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "taxes/LineasDIOT.h"
#include "ui_TfrmRepListadoConcepIETU.h"

#include <QPalette>
#include <QTableView>

TfrmRepListadoConcepIETU *frmRepListadoConcepIETU = nullptr;

QV_REGISTRA_VENTANA(TfrmRepListadoConcepIETU, frmRepListadoConcepIETU)

using VentanaConceptos = TfrmRepListadoConcepIETU;

namespace {

// Row 0 holds the month names, so 37 rows leave rows 1 to 36 for the concepts. The number has to
// stay one above the count of captions and equal to the size of the array in btnGenArchivoClick,
// because loops index both up to row 36.
constexpr int kFilasConceptos = 37;

// The caption at index i belongs to grid row i + 1: "(=) IMPUESTO CAUSADO", at index 10, is row
// 11. The order must match the rows of the calculated concepts, whose values are placed by row
// number alone. The texts are plain ASCII because FormCreate reads them as Latin-1; an accented
// letter in a UTF-8 source would come out as two characters.
const char *const kCaptionsConceptos[] = {
    "(+) SUMA DE INGRESOS PERCIBIDOS DE MESES ANTS DEL EJERCICIO",
    "(+) INGRESOS PERCIBIDOS DEL PERIODO",
    "(=) TOTAL DE INGRESOS PERCIBIDOS",
    "INGRESOS POR LOS QUE NO SE PAGARA EL IMPUESTO(EXENTOS)",
    "(+) SUMA DE DEDUCCIONES ANTS DE MESES ANT.",
    "(+) DEDUCCIONES AUTORIZADAS",
    "(+) DEDUCCION ADICIONAL POR INVERSION",
    "(+) DEDUCCION POR CUENTAS Y DOCTOS POR PAGAR",
    "(=) TOTAL DE DEDUCCION DEL PERIODO",
    "(=) BASE GRAVABLE DEL PAGO PROVISIONAL",
    "(=) IMPUESTO CAUSADO",
    "(-) CREDITO FISCAL",
    "(-) ACRED. X SUELDOS Y SALARIOS GRAVADOS",
    "(-) ACRED. X APORT. DE SEGURIDAD SOCIAL",
    "(-) CREDITO FISCAL POR INVERSIONES",
    "(-) CREDITO FISCAL DE INVENTARIOS",
    "(-) CRED. FISCAL DE DEDUCC. INMEDIATA/ PERD. FISCALES",
    "(-) CREDITO FISCAL SOBRE PERD. FISCALES(REG. SIMPLIF.)",
    "(-) CREDITO FISCAL POR ENAJENACION A PLAZOS",
    "(-) ACREDITAMIENTO PARA EMPRESAS MAQUILADORAS",
    "(-) ACREDIT. DE PAGOS PROV. ISR ENTREG.A  OFICINAS AUTORIZADAS",
    "(-) ACREDIT. DE PAGOS PROV. ISR ENTREG.A  LA CONTROLADORA",
    "(-) ACREDITAMIENTO DEL ISR RETENIDO",
    "(-) PAGO PROVISIONAL DEL IETU EFECTUADO CON ANTERIORIDAD",
    "(+) OTRAS CANTIDADES A CARGO DEL CONTRIBUYENTE",
    "(-) OTRAS CANTIDADES A FAVOR DEL CONTRIBUYENTE",
    "(=) IMPUESTO A CARGO",
    "  DATOS INFORMATIVOS",
    "TOT. DE SDOS PEND. POR DEDUCIR ACTUALIZ. DE LAS INVERS. DE SEP-1998 A DIC-2007",
    "MONTO TOT. DE DEDUCC.ADIC.X INVERS. ADQ. DE SEPT. A DIC. 2007",
    "BASE DETERM. PARA IDENTIF. EL CRED. FISCAL. DE INVENTARIOS",
    "BASE DETERM. PARA IDENTIF. EL CRED. FISCAL. DE PERDIDAS FISCALES POR DEDUCC.",
    "BASE DETERM. PARA IDENTIF. EL CRED. FISCAL. SOBRE PERD. FISCALES (REG. SIMPLIF)",
    "PARTE PROP. DEL IETU POR LAS ACTIV. DE MAQUILA",
    "PARTE PROPORCIONAL DEL ISR PROPIO",
    "DEDUCCION DE INVERSIONES",
};

}  // namespace

TfrmRepListadoConcepIETU::TfrmRepListadoConcepIETU(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepListadoConcepIETU>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    qv::ui::onEnter(u->cbxMes, [u] { u->btnGenArchivo->setFocus(); });
    qv::ui::enterClicks(u->btnEjecutar);
    qv::ui::enterClicks(u->btnGenArchivo);
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, &VentanaConceptos::edtEjercicioExit);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &VentanaConceptos::btnEjecutarClick);
    connect(u->btnGenArchivo, &QPushButton::clicked, this, &VentanaConceptos::btnGenArchivoClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaConceptos::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaConceptos::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaConceptos::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaConceptos::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaConceptos::btnSalirClick);
    // Runs last, since it fills the month list and the grid that setupUi created.
    FormCreate();
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
TfrmRepListadoConcepIETU::~TfrmRepListadoConcepIETU() = default;

// Runs once, from the constructor. An account that is not found raises no message here;
// btnEjecutarClick takes an id of zero or less as missing and warns then.
void TfrmRepListadoConcepIETU::FormCreate() {
    IDCtaBancos = func->IDCuentaPorNomFijo(QStringLiteral("BANCOS"));
    IDCtaVentas = func->IDCuentaPorNomFijo(QStringLiteral("VENTAS"));
    IDCtaSueldos = func->IDCuentaPorNomFijo(QStringLiteral("SUELDOS Y SALARIOS GRAVADOS"));
    IDCtaAportaciones = func->IDCuentaPorNomFijo(QStringLiteral("APORTACION DE IMSS E INFONAVIT"));
    qv::ui::Lista meses(ui->cbxMes);
    func->LlenaMeses(meses);
    ui->cbxMes->setCurrentIndex(0);
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    static const char *const nombres[] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                                          "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    QList<Encabezado> encabezados;
    for (int c = 1; c <= 12; ++c) encabezados << Encabezado{0, c, QString::fromLatin1(nombres[c - 1])};
    // Column 0 gets 550 for the long captions and each month 90, which makes 13 widths for the 13
    // columns requested below.
    QList<int> anchos{550};
    for (int c = 1; c <= 12; ++c) anchos << 90;
    QTableView *g = ui->grdListConcepIETU;
    ModeloRejilla *m = PreparaRejilla(g, 13, 1, QString(), QString(), encabezados, anchos);
    m->inicia();
    while (m->rowCount() < kFilasConceptos) m->agregaFila();
    for (int f = 1; f < kFilasConceptos; ++f) m->ponCelda(0, f, QString::fromLatin1(kCaptionsConceptos[f - 1]));
    for (int c = 1; c <= 12; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    m->termina();
}

// Empties only the year box: Ejercicio, the grid and MesesCalculados keep what they had.
void TfrmRepListadoConcepIETU::FormShow() {
    ui->edtEjercicio->clear();
    ui->edtEjercicio->setFocus();
}

// A text that LeeEntero rejects leaves the year, the months and the rate as they were. The month
// is capped at 12 because it later runs over the grid's month columns, and a year without a rate
// gets zero.
void TfrmRepListadoConcepIETU::edtEjercicioExit() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    MesesCalculo = std::min(12, func->UltimoMesContable(Ejercicio));
    TasaIETU = qv::Currency::fromRaw(qv::procedures::tasaIETU(Ejercicio).value_or(0));
}

// Enter validates the year before running; when ValidaEjercicio refuses it, the reason is taken
// from func->MensajeError.
void TfrmRepListadoConcepIETU::edtEjercicioKeyPress() {
    edtEjercicioExit();
    if (func->ValidaEjercicio(Ejercicio))
        btnEjecutarClick();
    else
        qv::ui::message(func->MensajeError);
}

void TfrmRepListadoConcepIETU::btnEjecutarClick() {
    edtEjercicioExit();
    // A year outside the IETU law (2008 to 2013) has no concepts to list.
    const QString sinIETU = qv::procedures::sinIETU(Ejercicio);
    if (!sinIETU.isEmpty()) {
        Vacia();
        // With no month counted as calculated, btnGenArchivoClick refuses to write a file from the
        // emptied grid.
        MesesCalculados = 0;
        qv::ui::message(sinIETU);
        ui->edtEjercicio->setFocus();
        return;
    }
    // Bancos and Ventas are only required to exist, while the other two ids go on into the query
    // of CalculaConceptos. The first missing account is reported and ends the run with the grid
    // untouched.
    const struct {
        int id;
        const char *aviso;
    } cuentas[] = {{IDCtaBancos, "Necesita la cuenta de mayor de Bancos, verifique"},
                   {IDCtaVentas, "Falta la cuenta de mayor: INGRESOS. "},
                   {IDCtaSueldos, "Falta la cuenta de mayor: SUELDOS Y SALARIOS GRAVADOS. "},
                   {IDCtaAportaciones, "No se encuentra la cuenta de mayor: APORTACION DE IMSS E INFONAVIT. "}};
    for (const auto &c : cuentas)
        if (c.id <= 0) {
            qv::ui::message(QString::fromLatin1(c.aviso));
            return;
        }
    // CalculaConceptos writes only months 1 to MesesCalculo, so the old cells must go first: a
    // year of five months run after one of twelve would otherwise still show June to December of
    // the earlier one.
    Vacia();
    CalculaConceptos();
}

// Starts at row 1 and column 1, which keeps the captions and the month names.
void TfrmRepListadoConcepIETU::Vacia() {
    ModeloRejilla *m = Modelo(ui->grdListConcepIETU);
    for (int f = 1; f < kFilasConceptos; ++f)
        for (int c = 1; c <= 12; ++c) m->ponCelda(c, f, QString());
    m->avisaFilas(1, kFilasConceptos - 1);
}

void TfrmRepListadoConcepIETU::CalculaConceptos() {
    // Zero until the grid has been filled, so that an early return below leaves no month available
    // for the file.
    MesesCalculados = 0;
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    if (Ejercicio <= 1900) {
        qv::ui::message(QStringLiteral("Debe capturar un ejercicio válido"));
        ui->edtEjercicio->setFocus();
        return;
    }
    // MesesCalculo and TasaIETU are not worked out here: edtEjercicioExit must have run for this
    // same year before.
    if (MesesCalculo <= 0) {
        qv::ui::message(QStringLiteral("No hay ingresos cobrados capturados en este ejercicio"));
        return;
    }
    qv::ietu::Consulta c;
    c.ejercicio = Ejercicio;
    c.idEmpresa = dbmAdministrativo->IDEmpresa;
    c.idSucursal = dbmAdministrativo->IDSucursal;
    c.idCtaSueldos = IDCtaSueldos;
    c.idCtaSeguridadSocial = IDCtaAportaciones;
    // The result is indexed by row and then by month, both with the grid's own numbers: [11][3] is
    // the tax of March and goes to row 11, column 3. The rate is passed as Currency's raw integer.
    const qv::ietu::Conceptos conceptos = qv::ietu::CalculaConceptos(
        qv::ietu::LeeConceptos(dbmAdministrativo->cnnAdministrativo, c), MesesCalculo, TasaIETU.raw());
    QTableView *g = ui->grdListConcepIETU;
    ModeloRejilla *m = Modelo(g);
    for (int f = 1; f < kFilasConceptos; ++f)
        for (int mes = 1; mes <= MesesCalculo; ++mes) m->ponCelda(mes, f, conceptos[size_t(f)][size_t(mes)]);
    // This row is a section title without amounts of its own, so it is joined across the caption
    // and the twelve months and given the button colour.
    UneCeldas(g, qv::ietu::kFilaDatosInformativos, 0, 13);
    m->ponFondo(qv::ietu::kFilaDatosInformativos, 0, 12, g->palette().color(QPalette::Button));
    m->avisaFilas(0, kFilasConceptos - 1);
    g->resizeColumnsToContents();
    g->resizeRowsToContents();
    MesesCalculados = MesesCalculo;
}

// The index of cbxMes serves as month number and as grid column, with 0 meaning that none is
// chosen. Clearing mmoLines first keeps a refused request from leaving the line of an earlier
// month.
void TfrmRepListadoConcepIETU::btnGenArchivoClick() {
    mmoLines.clear();
    const int mes = ui->cbxMes->currentIndex();
    if (mes <= 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar un mes para el archivo"));
        ui->cbxMes->setFocus();
        return;
    }
    // After a calculation of five months, June (6) is refused because its column holds no results.
    if (mes > MesesCalculados) {
        qv::ui::message(QStringLiteral("No se generó cálculo para el mes seleccionado, verifique"));
        return;
    }
    ModeloRejilla *m = Modelo(ui->grdListConcepIETU);
    // Index 0 stays empty so that the array shares the grid's row numbers. The cells are taken as
    // displayed and nothing is calculated again.
    std::array<QString, 37> columna;
    for (int f = 1; f < kFilasConceptos; ++f) columna[size_t(f)] = m->celda(mes, f);
    mmoLines << qv::ietu::LineaConceptos(columna);
    const QString propuesto =
        QStringLiteral("Listado Conceptos IETU ") + ui->cbxMes->currentText() + u' ' + NombreEmpresa;
    const QString archivo = ReporteRejilla::archivoParaGuardar(this, propuesto + QStringLiteral(".txt"),
                                                               QStringLiteral("Texto (*.txt)"), QStringLiteral("txt"));
    // A cancelled dialog writes nothing: a file under a name the user turned
    // down could be filed by mistake.
    if (archivo.isEmpty()) return;
    QString error;
    if (!LineasDIOT::Escribe(archivo, mmoLines, &error)) {
        qv::ui::message(QStringLiteral("No se pudo guardar el archivo %1: %2").arg(archivo, error));
        return;
    }
    // Set only after a successful write; a cancelled or failed save keeps the path of the last
    // file written.
    ArchivoGuardado = archivo;
}

void TfrmRepListadoConcepIETU::btnCancelarClick() {
    Vacia();
}

void TfrmRepListadoConcepIETU::btnEnviarXLSClick() {
    // Columns 1 to 12 are passed as the amounts; column 0 is left out because it holds the
    // captions.
    QSet<int> importes;
    for (int c = 1; c <= 12; ++c) importes << c;
    ExportaExcel(ui->grdListConcepIETU,
                 QStringLiteral("LISTADO CONCEP. IETU ") + QString::number(Ejercicio) + u' ' + NombreEmpresa.toUpper(),
                 importes);
}

// The preview and the printout share these lines, which carry the year held in Ejercicio.
QStringList TfrmRepListadoConcepIETU::Titulos() const {
    return {QStringLiteral("  CALCULO IETU ") + QString::number(Ejercicio),
            QStringLiteral("LISTADO DE CONCEPTOS QUE SIRVIERON DE BASE PARA CALCULAR EL IMPUESTO EMPRESARIAL A "
                           "DETERMINAR")};
}

void TfrmRepListadoConcepIETU::btnVistaPreviaClick() {
    VistaPrevia(ui->grdListConcepIETU, Titulos(), true);
}

void TfrmRepListadoConcepIETU::btnImprimirClick() {
    Imprime(ui->grdListConcepIETU, Titulos(), true);
}

void TfrmRepListadoConcepIETU::btnSalirClick() {
    close();
}
