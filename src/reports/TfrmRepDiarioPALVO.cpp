/*
 * Lists one day's invoices of the current company and branch in one grid, and compares the day's
 * invoices with a folder of XML files in the other. Both runs begin with LeeFecha, which turns the
 * text of the date field into FechaReporte; the queries, titles and comparison take the day from
 * there. Both queries share one condition and one set of bound values, so the tabs select by the
 * same rule. Rows go as text into each grid's ModeloRejilla between inicia and termina. The
 * constructor prepares the grids before any button can be used; export, preview and printing take
 * the daily grid as it stands.
 */
#include "reports/TfrmRepDiarioPALVO.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/sheet/AltosVisibles.h"
#include "platform/sheet/EstiloRejilla.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Espera.h"
#include "reports/ComparacionCFDI.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepDiarioPALVO.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QTableView>

using namespace qv::documents;

// Null until a window is assigned to it; the destructor sets it back to null, so a non-null value
// can be used as the open window.
TfrmRepDiarioPALVO *frmRepDiarioPALVO = nullptr;

QV_REGISTRA_VENTANA(TfrmRepDiarioPALVO, frmRepDiarioPALVO)

namespace {
// Columns and fixed heading rows of the two grids. The heading lists, the column widths and the
// loops below count on these values, so a new column means changing them together.
constexpr int kColumnasPALVO = 15;
constexpr int kFijasPALVO = 3;
constexpr int kColumnasCompararXML = 9;
constexpr int kFijasCompararXML = 2;

// One date format for the field, the titles and the cells. The constructor writes this text into
// edtFecha and LeeFecha later reads the same field back, so the format must stay one that
// FechaDeCampo understands.
QString textoDia(const QDate &d) {
    return qv::db::Field::dateText(d);
}

// The values of the day's customer invoices of the company and branch
// (kCondicionDelDia), in the order both grids list them.
void consultaDelDia(qv::db::Query &q, const QString &tipoParte, const QDate &fecha) {
    // The names bound here must be the ones kCondicionDelDia uses; a name added to one has to be
    // added to the other.
    q.bind(QStringLiteral("empresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("sucursal"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("tipo"), tipoParte);
    q.bind(QStringLiteral("dia"), fecha);
    // The day is a half-open range: for 31/03 the query takes dates from 31/03 up to, but not
    // including, 01/04. An invoice stamped 31/03 at 23:59 is therefore in, and the column is
    // compared without being wrapped in a function.
    q.bind(QStringLiteral("siguiente"), fecha.addDays(1));
}

// Begins with a space because it is appended directly to the table or view name. Its last sort
// key, idfactura, settles the order of rows that share series and number.
const QString kCondicionDelDia = QStringLiteral(
    " WHERE idempresa = :empresa AND idsucursal = :sucursal AND tipofactura = :tipo "
    "AND fechafactura >= :dia AND fechafactura < :siguiente ORDER BY serie, numfactura, idfactura");
}  // namespace

// Order matters at the end: the company name and the opening day are written into the grid's title
// rows by PreparaGrids, so they must be set before it is called.
TfrmRepDiarioPALVO::TfrmRepDiarioPALVO(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepDiarioPALVO>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    ConectaBotones(this, u);
    connect(u->btnExaminar, &QPushButton::clicked, this, [this] { btnExaminarClick(); });
    connect(u->btnComparar, &QPushButton::clicked, this, [this] { btnCompararClick(); });
    qv::ui::enterClicks(u->btnEjecutar);
    // Enter moves on to the run button only when the date is valid; otherwise LeeFecha has shown
    // its message and put the focus back in the field.
    qv::ui::onEnter(u->edtFecha, [this] {
        if (LeeFecha()) ui->btnEjecutar->setFocus();
    });
    // Leaving the field takes the date it holds; a wrong one is told when
    // the report is run.
    connect(u->edtFecha, &QLineEdit::editingFinished, this, [this] {
        // An invalid text leaves FechaReporte at its last valid day without a message, so leaving
        // the field to press another button does not interrupt the user.
        const QDate d = FechaDeCampo(ui->edtFecha);
        if (d.isValid()) FechaReporte = d;
    });
    NombreSinSufijo = NombreEmpresa();
    FechaApertura = Hoy();
    FechaReporte = FechaApertura;
    u->edtFecha->setText(textoDia(FechaReporte));
    PreparaGrids();
}

// Stands here, where the Ui class is complete, because the unique_ptr has to delete it. The global
// is cleared only when it points to this window, so destroying another instance does not lose the
// registered one.
TfrmRepDiarioPALVO::~TfrmRepDiarioPALVO() {
    if (frmRepDiarioPALVO == this) frmRepDiarioPALVO = nullptr;
}

// Each showing returns to the daily tab, with the cursor in the date that both runs depend on.
void TfrmRepDiarioPALVO::FormShow() {
    ui->PageControl->setCurrentWidget(ui->tbsRepDiario);
    ui->edtFecha->setFocus();
}

// Builds the fixed part of both grids once; later runs replace the rows below it and the title of
// the day. Headings are given as row, column, text and, where they span, the rows and columns
// covered.
void TfrmRepDiarioPALVO::PreparaGrids() {
    const QStringList encabezados = {QStringLiteral("Fecha"),     QStringLiteral("Serie"),
                                     QStringLiteral("Folio"),     QStringLiteral("N° de Folio Fiscal  SAT"),
                                     QStringLiteral("RFC"),       QStringLiteral("Razón social"),
                                     QStringLiteral("EXENTO"),    QStringLiteral("GRAVADO"),
                                     QStringLiteral("SUBTOTAL"),  QStringLiteral("IMP"),
                                     QStringLiteral("TOTAL"),     QStringLiteral("Condiciones"),
                                     QStringLiteral("Tipo/pago"), QStringLiteral("Comentario"),
                                     QStringLiteral("Status")};
    QList<Encabezado> e;
    // Rows 0 and 1 hold the company and the title, so the column names go in row 2, the last of
    // the three fixed rows.
    for (int c = 0; c < kColumnasPALVO; ++c) e << Encabezado{2, c, encabezados[c]};
    QTableView *g = ui->grdRepDiario;
    ModeloRejilla *m = PreparaRejilla(g, kColumnasPALVO, kFijasPALVO,
                                      NombreSinSufijo + QStringLiteral("      Fecha Imp. ") + textoDia(FechaApertura),
                                      QString(), e, {80, 45, 80, 290, 110, 220, 85, 85, 85, 80, 90, 95, 70, 150, 75});
    for (int f = 0; f < kFijasPALVO; ++f) m->ponNegrita(f), m->ponCentrada(f);
    // Columns are numbered from 0: the amounts, EXENTO to TOTAL, are 6 to 10 and go to the right
    // so their digits line up. Columns not named here keep the default alignment.
    for (int c : {0, 1, 2, 3, 4, 12, 14}) m->alineacion.insert(c, Qt::AlignCenter);
    for (int c = 6; c <= 10; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    // Borders are asked for cell by cell; the heading rows get all four sides and the data rows
    // none.
    PonBordes(g, [](int, int fila) { return fila < kFijasPALVO ? int(Todos) : 0; });
    PonTituloDia();

    const QStringList lado = {QStringLiteral("Fecha"), QStringLiteral("Serie"), QStringLiteral("Folio"),
                              QStringLiteral("N° de Folio Fiscal  SAT")};
    // The comparison is two blocks of four columns: 0 to 3 for the system and 5 to 8 for the XML.
    // Column 4, ten wide and with no text, separates them, which is why the second block is always
    // the first one plus 5.
    QList<Encabezado> c = {{0, 0, QStringLiteral("EN EL SISTEMA"), 1, 4}, {0, 5, QStringLiteral("EN EL SAT"), 1, 4}};
    for (int i = 0; i < 4; ++i) c << Encabezado{1, i, lado[i]} << Encabezado{1, i + 5, lado[i]};
    c << Encabezado{1, 4, QString()};
    QTableView *k = ui->grdComparar;
    ModeloRejilla *mc = PreparaRejilla(k, kColumnasCompararXML, kFijasCompararXML, QString(), QString(), c,
                                       {80, 75, 90, 290, 10, 80, 75, 90, 290});
    mc->ponNegrita(0), mc->ponNegrita(1), mc->ponCentrada(0), mc->ponCentrada(1);
    for (int col : {0, 1, 2, 5, 6, 7}) mc->alineacion.insert(col, Qt::AlignCenter);
    PonBordes(k, [](int, int fila) { return fila < kFijasCompararXML ? int(Todos) : 0; });
}

void TfrmRepDiarioPALVO::PonTituloDia() {
    PonTitulo(ui->grdRepDiario, QStringLiteral("REPORTE DIARIO DE VENTAS DEL DIA: ") + textoDia(FechaReporte));
}

// Gate of both runs: FechaReporte changes only when the text is a date. On false the message has
// already been shown and the caller has just to return.
bool TfrmRepDiarioPALVO::LeeFecha() {
    const QDate d = FechaDeCampo(ui->edtFecha);
    if (!d.isValid()) {
        qv::ui::message(QStringLiteral("'%1' no es una fecha válida.").arg(ui->edtFecha->text()));
        ui->edtFecha->setFocus();
        return false;
    }
    FechaReporte = d;
    return true;
}

// Reads the day's invoices into the daily grid. The old rows are removed before the query opens,
// so an error leaves an empty row rather than the previous day's sales under the new title.
void TfrmRepDiarioPALVO::btnEjecutarClick() {
    if (!LeeFecha() || !dbmAdministrativo) return;
    PonTituloDia();
    QTableView *g = ui->grdRepDiario;
    QuitaRenglones(g);
    ModeloRejilla *m = Modelo(g);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idfactura, serie, numfactura, fechafactura, rfccliente, nomcliente, "
                                   "subtotal, iva, totalpagar, gravado, exento, condpago, metodopago, uuid, "
                                   "observaciones FROM vista_facturas_gravado_exento") +
                        kCondicionDelDia);
    consultaDelDia(q, TipoParte, FechaReporte);
    int filas = 0;
    try {
        q.open();
    } catch (const qv::db::DbError &e) {
        DejaRenglonVacio(g);
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        return;
    }
    {
        auto s = [&q](const char *n) { return q.field(QString::fromLatin1(n)).asString(); };
        // Amounts go through the currency type, not a floating one, before they are given their
        // thousands separators.
        auto importe = [&q](const char *n) { return formato::miles(q.field(QString::fromLatin1(n)).asCurrency()); };
        m->inicia();
        for (; !q.eof(); q.next(), ++filas) {
            const int r = m->agregaFila();
            // ponCelda takes the column first and the row second, the reverse of the heading
            // entries in PreparaGrids.
            m->ponCelda(0, r, textoDia(q.field(QStringLiteral("fechafactura")).asDate()));
            m->ponCelda(1, r, s("serie"));
            m->ponCelda(2, r, s("numfactura"));
            m->ponCelda(3, r, s("uuid"));
            m->ponCelda(4, r, s("rfccliente"));
            m->ponCelda(5, r, s("nomcliente"));
            m->ponCelda(6, r, importe("exento"));
            m->ponCelda(7, r, importe("gravado"));
            m->ponCelda(8, r, importe("subtotal"));
            m->ponCelda(9, r, importe("iva"));
            m->ponCelda(10, r, importe("totalpagar"));
            m->ponCelda(11, r, s("condpago"));
            m->ponCelda(12, r, s("metodopago"));
            m->ponCelda(13, r, s("observaciones"));
            // A fixed text: the query brings no status column, so each listed invoice shows the
            // same word.
            m->ponCelda(14, r, QStringLiteral("Timbrado"));
        }
        // A day without sales still gets one blank row, so the grid is not left with its headings
        // alone; the message comes once the model is finished.
        if (filas == 0) m->agregaFila();
        m->termina();
    }
    if (filas == 0) qv::ui::message(QStringLiteral("No hay ventas en este día"));
}

void TfrmRepDiarioPALVO::btnExaminarClick() {
    const QString carpeta =
        qv::ui::existingDirectory(QStringLiteral("Seleccione la carpeta donde se encuentran los XML (CFDI)"),
                                  ui->edtDirectorio->text().trimmed());
    // An empty answer means the dialog was cancelled, and the folder already written in the field
    // stays.
    if (!carpeta.isEmpty()) ui->edtDirectorio->setText(QDir::toNativeSeparators(carpeta));
}

// Works in stages: check the folder, read the invoices, compare, then fill the grid. The earlier
// comparison stays on screen until the new one has finished or been stopped, so a wrong folder or
// a database error does not erase it.
void TfrmRepDiarioPALVO::btnCompararClick() {
    if (!LeeFecha() || !dbmAdministrativo) return;
    const QString carpeta = ui->edtDirectorio->text().trimmed();
    if (carpeta.isEmpty()) {
        qv::ui::message(QStringLiteral("Debe seleccionar la carpeta donde se encuentran los xml"));
        ui->edtDirectorio->setFocus();
        return;
    }
    // A folder that is not there, or holds no XML, compares nothing: it is
    // refused before the grid changes.
    if (!QFileInfo(carpeta).isDir()) {
        qv::ui::message(QStringLiteral("No existe la carpeta ") + carpeta);
        ui->edtDirectorio->setFocus();
        return;
    }
    const QStringList archivos = ComparacionCFDI::ListaArchivos(carpeta, QStringLiteral("*.xml"), false);
    if (archivos.isEmpty()) {
        qv::ui::message(QStringLiteral("La carpeta ") + carpeta + QStringLiteral(" no tiene archivos XML (CFDI)"));
        ui->edtDirectorio->setFocus();
        return;
    }
    QList<ComparacionCFDI::Documento> facturas;
    try {
        qv::db::Query q(
            dbmAdministrativo->cnnAdministrativo,
            QStringLiteral("SELECT idfactura, serie, numfactura, fechafactura, uuid FROM facturas") + kCondicionDelDia);
        consultaDelDia(q, TipoParte, FechaReporte);
        // The day's invoices read whole (no driver round per row), each
        // column by its place.
        q.setFetchWhole(true);
        q.setReadDirect(true);
        q.open();
        // The places can be asked for only once the query is open. Looking them up here, outside
        // the loop, spares a search by name for each row.
        const int fecha = q.fieldIndex(QStringLiteral("fechafactura")), serie = q.fieldIndex(QStringLiteral("serie")),
                  folio = q.fieldIndex(QStringLiteral("numfactura")), uuid = q.fieldIndex(QStringLiteral("uuid"));
        // Wraps the raw value in a Field without a name just to use its conversion to text.
        auto campo = [&q](int lugar) { return qv::db::Field(QString(), q.value(lugar)); };
        for (; !q.eof(); q.next()) {
            ComparacionCFDI::Documento d;
            d.fecha = q.date(fecha);
            d.serie = campo(serie).asString();
            d.folio = campo(folio).asString();
            d.uuid = campo(uuid).asString();
            facturas << d;
        }
    } catch (const qv::db::DbError &e) {
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        return;
    }
    // The day goes along with the invoices because an XML without an invoice is reported according
    // to the report's day.
    ComparacionCFDI comparacion(facturas, FechaReporte);
    QTableView *g = ui->grdComparar;
    bool completa = false;
    {
        qv::ui::Espera espera(QStringLiteral("Comparando los XML de la carpeta..."), this);
        // A file is read in a few hundredths of a millisecond: the wait
        // paints and looks for its cancel every 20 ms, not at every file.
        QElapsedTimer reloj;
        completa = comparacion.Compara(archivos, [&espera, &reloj] {
            // True means go on. The first call finds the timer not started, so it starts it and
            // asks espera.paso() at once; calls within the next 20 ms return here without touching
            // the window. A false from paso() ends Compara with an incomplete result.
            if (reloj.isValid() && !reloj.hasExpired(20)) return true;
            reloj.start();
            return espera.paso();
        });
    }
    if (!completa) {
        // Stopped by the user: no half comparison is left to be read.
        DejaRenglonVacio(g);
        return;
    }
    QuitaRenglones(g);
    ModeloRejilla *m = Modelo(g);
    // Merges are noted while rows are added and applied after termina, when the rows are in place.
    QList<std::pair<int, int>> uniones;  // (row, first column) of four merged cells
    // Writes one document in four cells from the given column: 0 is the system's block, 5 the
    // XML's.
    auto pon = [m](int r, int desde, const ComparacionCFDI::Documento &d) {
        m->ponCelda(desde, r, textoDia(d.fecha));
        m->ponCelda(desde + 1, r, d.serie);
        m->ponCelda(desde + 2, r, d.folio);
        m->ponCelda(desde + 3, r, d.uuid);
    };
    m->inicia();
    m->reservaFilas(int(comparacion.Filas().size()) + 1);
    for (const ComparacionCFDI::Fila &f : comparacion.Filas()) {
        const int r = m->agregaFila();
        switch (f.estado) {
            case ComparacionCFDI::Estado::Factura:
                pon(r, 0, f.sistema);
                // An invoice can have an XML and still count as not found. In that case the values
                // just written are blanked and the message takes column 5, so this order of
                // writing must be kept.
                if (f.conXML) pon(r, 5, f.sat);
                if (f.noEnSAT()) {
                    for (int c = 5; c < kColumnasCompararXML; ++c) m->ponCelda(c, r, QString());
                    m->ponCelda(5, r, QStringLiteral("No se encontró en el SAT"));
                    uniones << std::pair{r, 5};
                }
                break;
            case ComparacionCFDI::Estado::SinFactura:
                m->ponCelda(0, r, QStringLiteral("No se encontró en el Sistema"));
                uniones << std::pair{r, 0};
                pon(r, 5, f.sat);
                break;
            case ComparacionCFDI::Estado::ArchivoDanado:
                m->ponCelda(0, r, QStringLiteral("No es un CFDI que se pueda leer"));
                // Nothing could be read from the file, so its name stands in the XML block to let
                // the user find it.
                m->ponCelda(5, r, QFileInfo(f.archivo).fileName());
                uniones << std::pair{r, 0} << std::pair{r, 5};
                break;
        }
    }
    if (comparacion.Filas().isEmpty()) m->agregaFila();
    m->termina();
    for (const auto &[r, c] : uniones) UneCeldas(g, r, c, 4);
    // Told after the grid is filled: with no invoices there may still be XML files to list, each
    // as not found in the system.
    if (comparacion.Facturas() == 0)
        qv::ui::message(QStringLiteral("No hay registro de ventas en el sistema, de este día"));
}

// Empties the daily grid; the comparison on the other tab stays.
void TfrmRepDiarioPALVO::btnCancelarClick() {
    DejaRenglonVacio(ui->grdRepDiario);
}

void TfrmRepDiarioPALVO::btnEnviarXLSClick() {
    QTableView *g = ui->grdRepDiario;
    // The rows are fitted to their texts as they come into view (the workbook
    // takes every cell's whole text whatever its row's height).
    qv::sheet::ajustaAltosVisibles(g);
    ModeloRejilla *m = Modelo(g);
    // The heading rows are coloured just for the workbook: the style is painted on the grid's own
    // model, exported and then cleared, so the screen returns to its plain look. Rows 0 to 2 and
    // columns 0 to 14 must be the same in both calls.
    qv::sheet::pintaEstiloRejilla(*m, 0, kFijasPALVO - 1, 0, kColumnasPALVO - 1, QStringLiteral("CLASSIC"),
                                  QStringLiteral("TITULOS"));
    ExportaExcel(g, QStringLiteral("DIARIO DE VENTAS DEL ") + FechaReporte.toString(QStringLiteral("yyyy-MM-dd")),
                 {6, 7, 8, 9, 10});
    qv::sheet::limpiaColoresRejilla(*m, 0, kFijasPALVO - 1, 0, kColumnasPALVO - 1);
}

// Shared by preview and printing so that both carry the same heading.
QStringList TfrmRepDiarioPALVO::TitulosImpresion() const {
    return {QStringLiteral("DIARIO DE VENTAS DEL: ") + textoDia(FechaReporte)};
}

void TfrmRepDiarioPALVO::btnVistaPreviaClick() {
    VistaPrevia(ui->grdRepDiario, TitulosImpresion(), true);
}

void TfrmRepDiarioPALVO::btnImprimirClick() {
    Imprime(ui->grdRepDiario, TitulosImpresion(), true);
}

void TfrmRepDiarioPALVO::btnSalirClick() {
    close();
}
