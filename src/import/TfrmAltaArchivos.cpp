/*
 * Drives the import window from the choice of a type to the result of its run. PreparaFormato lays
 * out the titles of the type, btnGuardarenGridClick replaces the file grid with a workbook, and
 * btnGuardarClick checks the titles, lets Importacion read and complete that grid through two
 * callbacks, and then shows the rejected rows or the report. Each of the three grids has one
 * model, mostly replaced whole: the view takes the new one before the old is deleted. Estado
 * carries the type, the options and the error flag between these steps, and the error flag decides
 * whether the window's exit button is held.
 */
#include "import/TfrmAltaArchivos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "import/ModeloArchivo.h"
#include "import/TiposArchivo.h"
#include "parties/AbreClientes.h"
#include "platform/db/DbError.h"
#include "platform/report/DataConnection.h"
#include "platform/sheet/ExcelExport.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Espera.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaArchivos.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>

TfrmAltaArchivos *frmAltaArchivos = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaArchivos, frmAltaArchivos)

using namespace qv::importacion;

namespace {

// Width of the check box column. It is set again after each resizeColumnsToContents on the file
// grid, which would otherwise fit that column to its contents.
constexpr int kAnchoFijaArchivo = 28;
// Rows between two steps of the progress of a load.
constexpr int kFilasPorPaso = 32;

const QString kLibros = QStringLiteral("Libro de Excel (*.xlsx)");

// The types that run nothing.
bool sinRutina(const QString &tipo) {
    return tipo == u"Recibos" || tipo == u"Remisiones" || tipo == u"Facturas Transportes Detalles";
}

// A grid as the table of one sheet: its row 0 the titles, from column
// `desde` on.
void exportaRejilla(const ModeloRejilla &m, int desde, const QString &archivo) {
    qv::report::TableConnection datos;
    QList<qv::report::Column> cols;
    // celda takes the column first, then the row. With `desde` 1 the check box column stays out: a
    // grid with columns 0 to 3 gives a sheet of three columns.
    for (int c = desde; c < m.columnCount(); ++c) cols << qv::report::Column{m.celda(c, 0)};
    datos.setColumns(cols);
    for (int r = 1; r < m.rowCount(); ++r) {
        QStringList fila;
        for (int c = desde; c < m.columnCount(); ++c) fila << m.celda(c, r);
        datos.addRow(fila);
    }
    qv::sheet::exportarExcel(archivo, datos);
}

void preparaVista(QTableView *g) {
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(22);
}

// The binary workbook of Excel 97-2003, by its name or its first bytes.
bool esLibroBinario(const QString &ruta) {
    // A name ending in .xls is enough, whatever the file holds. A file that cannot be opened gives
    // false, so the caller goes on to the reader and shows the reader's error.
    if (QFileInfo(ruta).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0) return true;
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) && f.read(8) == QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

}  // namespace

TfrmAltaArchivos::TfrmAltaArchivos(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TfrmAltaArchivos>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    for (QTableView *g : {u->grdArchivo, u->grdErrores, u->grdReporte}) preparaVista(g);
    // Without the data module the key is empty, and without func the currency id is 0; the window
    // can still be built.
    const QString clave = dbmAdministrativo ? dbmAdministrativo->ClaveEmpresa : QString();
    Estado.EsQUILMER = qv::importacion::EsQUILMER(clave);
    Estado.TipoMoneda = QStringLiteral("Pesos");
    Estado.IDMoneda = func ? func->IDMonedaPorTipo(Estado.TipoMoneda) : 0;
    // The models must exist before any handler runs, since HayDatos and the buttons use archivo_
    // and errores_ without testing them.
    NuevoArchivo(2);
    // Until the first run: two titled columns and one empty row.
    NuevosErrores({QStringLiteral("REMISION"), QStringLiteral("CLIENTE")}, {});
    errores_->agregaFila();
    reporte_ = new ModeloRejilla(2, this);
    reporte_->filasFijas = 1;
    reporte_->agregaFila();
    reporte_->agregaFila();
    u->grdReporte->setModel(reporte_);
    {
        const QSignalBlocker bloqueo(u->cbxTipoArchivo);
        u->cbxTipoArchivo->addItems(TiposArchivo(clave));
    }
    // Qt emits activated for a choice by the user only, also when the same entry is chosen again,
    // so repeating the choice lays out the template afresh.
    connect(u->cbxTipoArchivo, &QComboBox::activated, this, [this] { PreparaFormato(); });
    qv::ui::onEnter(u->cbxTipoArchivo, [this] {
        PreparaFormato();
        ui->edtArchivo->setFocus();
    });
    qv::ui::onEnter(u->edtArchivo, [u] { u->btnGuardarenGrid->setFocus(); });
    // Every button is wired through this table; one left out of it would do nothing when clicked.
    const std::pair<QPushButton *, void (TfrmAltaArchivos::*)()> botones[] = {
        {u->btnSelArchivo, &TfrmAltaArchivos::btnSelArchivoClick},
        {u->btnGuardarenGrid, &TfrmAltaArchivos::btnGuardarenGridClick},
        {u->btnEliminar, &TfrmAltaArchivos::btnEliminarClick},
        {u->btnLimpiaArchivo, &TfrmAltaArchivos::btnLimpiaArchivoClick},
        {u->btnXLSArchivo, &TfrmAltaArchivos::btnXLSArchivoClick},
        {u->btnVistaArchivo, &TfrmAltaArchivos::btnVistaArchivoClick},
        {u->btnImprimirArchivo, &TfrmAltaArchivos::btnImprimirArchivoClick},
        {u->btnGuardar, &TfrmAltaArchivos::btnGuardarClick},
        {u->btnLimpiaErrores, &TfrmAltaArchivos::btnLimpiaErroresClick},
        {u->btnXLSErrores, &TfrmAltaArchivos::btnXLSErroresClick},
        {u->btnVistaErrores, &TfrmAltaArchivos::btnVistaErroresClick},
        {u->btnImprimirErrores, &TfrmAltaArchivos::btnImprimirErroresClick},
        {u->btnCatalogoClientes, &TfrmAltaArchivos::btnCatalogoClientesClick},
        {u->btnAltaCliente, &TfrmAltaArchivos::btnAltaClienteClick},
        {u->btnSalir, &TfrmAltaArchivos::btnSalirClick},
    };
    // The init capture `a = accion` is needed because C++17 does not let a lambda capture a
    // structured binding directly.
    for (auto [boton, accion] : botones)
        connect(boton, &QPushButton::clicked, this, [this, a = accion] { (this->*a)(); });
}

TfrmAltaArchivos::~TfrmAltaArchivos() {
    // The global is cleared only if it still points at this window, so destroying one instance
    // does not lose another.
    if (frmAltaArchivos == this) frmAltaArchivos = nullptr;
}

void TfrmAltaArchivos::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The reset of FormShow belongs to the first show; hiding the window and showing it again
    // keeps the type, the path and the page.
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

void TfrmAltaArchivos::keyPressEvent(QKeyEvent *event) {
    // Escape follows the state of the exit button: while CierreErrores holds the button, the key
    // does not close the window either.
    if (event->key() == Qt::Key_Escape && ui->btnSalir->isEnabled()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmAltaArchivos::FormShow() {
    auto *u = ui.get();
    {
        // Selecting by code prepares no template.
        const QSignalBlocker bloqueo(u->cbxTipoArchivo);
        // Entry 0 counts as no type, because TipoElegido accepts entries from 1 on.
        u->cbxTipoArchivo->setCurrentIndex(0);
    }
    u->edtArchivo->clear();
    u->chkVerificaCte->setChecked(true);
    u->PageControl->setCurrentWidget(u->tbsEntrada);
    u->cbxTipoArchivo->setFocus();
}

QString TfrmAltaArchivos::TipoElegido() const {
    // The text of the entry chosen from the list, never what was typed.
    const int i = ui->cbxTipoArchivo->currentIndex();
    return i >= 1 ? ui->cbxTipoArchivo->itemText(i) : QString();
}

bool TfrmAltaArchivos::HayDatos() const {
    // The row count includes the titles. Three rows or more are data even when blank; with exactly
    // two, the single data row counts only if some cell from column 1 on holds more than spaces.
    if (archivo_->rowCount() > 2) return true;
    if (archivo_->rowCount() < 2) return false;
    for (int c = 1; c < archivo_->columnCount(); ++c)
        if (!archivo_->celda(c, 1).trimmed().isEmpty()) return true;
    return false;
}

// Leaves a row of blank titles and one empty data row. conMarcas stays false in the new model, so
// no check box shows until a workbook is loaded.
void TfrmAltaArchivos::NuevoArchivo(int columnas) {
    auto *m = new ModeloArchivo(std::max(columnas, 1), this);
    m->filasFijas = 1;
    m->agregaFila();
    m->agregaFila();
    // The view changes model before the old one is deleted, so it never refers to a destroyed
    // model. On the first call archivo_ is null and the delete does nothing.
    ui->grdArchivo->setModel(m);
    delete archivo_;
    archivo_ = m;
    ui->grdArchivo->setColumnWidth(0, kAnchoFijaArchivo);
}

// Leaves the titles alone with no data row; the callers add rows or call FilaVaciaErrores. An
// empty title list still gives one column, and columns beyond `anchos` keep the default width.
void TfrmAltaArchivos::NuevosErrores(const QStringList &titulos, const QList<int> &anchos) {
    auto *m = new ModeloRejilla(int(std::max<qsizetype>(titulos.size(), 1)), this);
    m->filasFijas = 1;
    m->agregaFila();
    for (int c = 0; c < titulos.size(); ++c) m->ponCelda(c, 0, titulos[c]);
    ui->grdErrores->setModel(m);
    delete errores_;
    errores_ = m;
    for (int c = 0; c < anchos.size(); ++c) ui->grdErrores->setColumnWidth(c, anchos[c]);
}

void TfrmAltaArchivos::PreparaFormato() {
    Estado.TipoArchivo = TipoElegido();
    // The question comes up only when there are rows to lose; any answer but Yes leaves the grid
    // as it is.
    if (HayDatos() &&
        qv::ui::confirmYesNoCancel(QStringLiteral("La información del archivo seleccionado, se quitará "
                                                  "de la pantalla, ¿Desea continuar?")) != qv::ui::Answer::Yes)
        return;
    const QStringList titulos = Plantilla(Estado.TipoArchivo, Estado.EsQUILMER);
    // One column more than the titles, for the check boxes: 5 titles make 6 columns, the first
    // title in column 1. A type with no template keeps the present column count under blank
    // titles.
    NuevoArchivo(titulos.isEmpty() ? archivo_->columnCount() : int(titulos.size()) + 1);
    for (int c = 0; c < titulos.size(); ++c) archivo_->ponCelda(c + 1, 0, titulos[c]);
    if (!titulos.isEmpty()) ui->grdArchivo->resizeColumnsToContents();
    ui->grdArchivo->setColumnWidth(0, kAnchoFijaArchivo);
}

void TfrmAltaArchivos::btnSelArchivoClick() {
    const QString archivo = qv::ui::openFileName(QString(), ui->edtArchivo->text().trimmed());
    // A cancelled dialog gives an empty name and the earlier path stays, so the load button is set
    // by what the field holds and not by the answer.
    if (!archivo.isEmpty()) ui->edtArchivo->setText(archivo);
    ui->btnGuardarenGrid->setEnabled(!ui->edtArchivo->text().trimmed().isEmpty());
}

void TfrmAltaArchivos::btnGuardarenGridClick() {
    const QString ruta = ui->edtArchivo->text().trimmed();
    if (ruta.isEmpty()) {
        qv::ui::message(QStringLiteral("Seleccione el archivo que contiene la información"));
        ui->edtArchivo->setFocus();
        return;
    }
    // Whatever happens, the rows of an earlier workbook go; the titles stay.
    archivo_->inicia();
    archivo_->recorta(1);
    archivo_->agregaFila();
    // Marks go by row number, so those left from the earlier rows would check unrelated ones.
    archivo_->limpiaMarcas();
    archivo_->conMarcas = false;
    archivo_->termina();
    // Tested before the reader is called, so that the user is told how to convert the file. The
    // grid is already emptied by then.
    if (esLibroBinario(ruta)) {
        qv::ui::message(QStringLiteral("El archivo %1 es un libro de Excel 97-2003 (.xls), que no se puede leer: "
                                       "guarde el archivo como .xlsx y vuelva a cargarlo.")
                            .arg(ruta),
                        qv::ui::Icon::Error);
        return;
    }
    qv::sheet::HojaLeida hoja;
    QString error;
    if (!qv::sheet::LectorLibro::leeHojaActiva(ruta, hoja, error)) {
        qv::ui::message(error, qv::ui::Icon::Error);
        return;
    }
    if (hoja.rowCount() == 0 || hoja.colCount() == 0) {
        qv::ui::message(
            QStringLiteral("El archivo %1 no tiene información en su hoja activa; no se cargó nada.").arg(ruta),
            qv::ui::Icon::Error);
        return;
    }
    // The used range from grid column 1 on, its first row the titles.
    auto *m = new ModeloArchivo(hoja.colCount() + 1, this);
    // The workbook is read into a model of its own and the window's grid is not touched until the
    // end, so a cancelled load has only this model to discard.
    m->filasFijas = 1;
    m->reservaFilas(hoja.rowCount() + 1);
    bool cancelada = false;
    {
        qv::ui::Progreso progreso(QStringLiteral("Cargando el archivo..."), hoja.rowCount(), this);
        try {
            for (int r = 0; r < hoja.rowCount(); ++r) {
                // Steps fall on rows 0, 32, 64 and so on: a sheet of 100 rows takes four. A cancel
                // is noticed at the next step, as an exception that ends the loop.
                if (r % kFilasPorPaso == 0) progreso.avanza(r);
                const int f = m->agregaFila();
                const QStringList &celdas = hoja.filas[r];
                // Sheet column 0 goes to grid column 1, column 0 being the check boxes. A row with
                // fewer cells leaves the rest of its columns blank.
                for (int c = 0; c < celdas.size(); ++c) m->ponCelda(c + 1, f, celdas[c]);
            }
        } catch (const qv::ui::Cancelada &) {
            cancelada = true;
        }
    }
    if (cancelada) {
        // The window is the parent of the model, so without this delete each cancelled load would
        // stay in memory until the window is destroyed.
        delete m;
        qv::ui::message(QStringLiteral("Se canceló la carga del archivo; no se cargó nada."));
        return;
    }
    // A sheet with titles only still gets an empty data row, the same shape NuevoArchivo gives.
    if (m->rowCount() < 2) m->agregaFila();
    // Set before setModel, because changing this plain field sends no signal and a view already
    // showing the model would not be told of the check boxes.
    m->conMarcas = true;
    ui->grdArchivo->setModel(m);
    delete archivo_;
    archivo_ = m;
    ui->grdArchivo->resizeColumnsToContents();
    ui->grdArchivo->setColumnWidth(0, kAnchoFijaArchivo);
}

void TfrmAltaArchivos::btnEliminarClick() {
    archivo_->inicia();
    archivo_->quitaMarcadas();
    // Removing every row leaves one empty row under the titles.
    if (archivo_->rowCount() < 2) archivo_->agregaFila();
    archivo_->termina();
}

void TfrmAltaArchivos::btnLimpiaArchivoClick() {
    archivo_->inicia();
    archivo_->recorta(1);
    archivo_->agregaFila();
    // conMarcas is left alone, so after a load the empty row still shows a check box, now
    // unchecked.
    archivo_->limpiaMarcas();
    archivo_->termina();
}

void TfrmAltaArchivos::btnXLSArchivoClick() {
    const QString archivo = qv::ui::saveFileName(
        QString(), QStringLiteral("Formato ") + Estado.TipoArchivo + QStringLiteral(".xlsx"), kLibros);
    if (archivo.isEmpty()) return;
    // The button serves two pages: on the output page it writes the report from column 0, on the
    // others the file grid from column 1, past the check boxes.
    const bool salida = ui->PageControl->currentWidget() == ui->tbsSalida;
    ReporteRejilla::conAviso([&] { exportaRejilla(salida ? *reporte_ : *archivo_, salida ? 0 : 1, archivo); });
}

void TfrmAltaArchivos::Imprime(QTableView *grid, const QString &titulo, bool vista) {
    const QString empresa = dbmAdministrativo ? dbmAdministrativo->RazonSocial.toUpper() : QString();
    // The clock of func, when one is set, gives the printed date; otherwise the system date does.
    const QDate hoy = func && func->Reloj ? func->Reloj() : QDate::currentDate();
    ReporteRejilla r(*grid, 1, {ReporteRejilla::lineaFechaImpresion(hoy), titulo, empresa});
    r.margenIzquierdo = 10;
    ReporteRejilla::conAviso([&] {
        if (vista)
            r.vistaPrevia(this);
        else
            r.imprime(this);
    });
}

void TfrmAltaArchivos::btnVistaArchivoClick() {
    Imprime(ui->grdArchivo, QStringLiteral("Formato ") + Estado.TipoArchivo, true);
}

void TfrmAltaArchivos::btnImprimirArchivoClick() {
    Imprime(ui->grdArchivo, QStringLiteral("Formato ") + Estado.TipoArchivo, false);
}

void TfrmAltaArchivos::btnGuardarClick() {
    // The type is read again from the list and the error state cleared before anything else, so
    // that nothing of an earlier run decides how this one closes.
    Estado.TipoArchivo = TipoElegido();
    Estado.TextoErrores.clear();
    Estado.HayErrores = false;
    Estado.FechaAmericana = ui->chkFechaAmericana->isChecked();
    Estado.VerificarClientes = ui->chkVerificaCte->isChecked();
    const QString tipo = Estado.TipoArchivo;
    // These types end without a message, and must be tested before TieneRutina, whose failure
    // shows a warning.
    if (tipo.isEmpty() || sinRutina(tipo)) return;
    if (!Importacion::TieneRutina(tipo)) {
        qv::ui::message(
            QStringLiteral("La importación de \"%1\" no está disponible en esta versión; no se importó nada.")
                .arg(tipo),
            qv::ui::Icon::Warning);
        return;
    }
    QStringList titulos;
    // Titles are taken from column 1 on, and a mismatch with the type stops here, before any
    // record is handled.
    for (int c = 1; c < archivo_->columnCount(); ++c) titulos << archivo_->celda(c, 0);
    if (const QString aviso = RevisaTitulos(titulos, tipo, Estado.EsQUILMER); !aviso.isEmpty()) {
        qv::ui::message(aviso, qv::ui::Icon::Warning);
        return;
    }
    ModeloArchivo *m = archivo_;
    // The counts leave out the titles and the check boxes, but the callbacks use grid numbers: a
    // grid of 101 rows and 6 columns is passed as 100 by 5, with valid columns 1 to 5. Reading any
    // other column gives an empty text and writing to it does nothing. Both callbacks hold the raw
    // pointer, so archivo_ must not be replaced while `leido` is in use.
    ArchivoLeido leido{
        m->rowCount() - 1, m->columnCount() - 1,
        [m](int col, int fila) { return col >= 1 && col < m->columnCount() ? m->celda(col, fila) : QString(); },
        [m](int col, int fila, const QString &texto) {
            if (col >= 1 && col < m->columnCount()) m->ponCelda(col, fila, texto);
        }};
    ErroresImportacion errores;
    FinImportacion fin = FinImportacion::SinRutina;
    QString error;
    int filaCancelada = 0;
    QString avisoCorrida;
    qv::importacion::ReporteImportacion reporte;
    {
        // The run's transaction ends inside this block; every message waits
        // for it.
        qv::ui::Progreso progreso(QStringLiteral("Importando %1...").arg(tipo), leido.filas, this);
        Importacion importacion(*func, dbmAdministrativo->cnnAdministrativo, Estado);
        try {
            // A step before every record, so that "Cancelar" stops at the
            // next one.
            fin = importacion.Ejecuta(leido, errores, progreso.funcion());
            // Copied out because `importacion` is destroyed at the end of this block, while the
            // messages and grids below still need these values.
            filaCancelada = importacion.FilaCancelada;
            avisoCorrida = importacion.Aviso;
            reporte = importacion.Reporte;
        } catch (const qv::db::DbError &e) {
            // Only the text is kept here; it is shown once the block has closed. After such a
            // failure the error grid stays as it was before the run.
            error = e.text();
        }
    }
    if (!error.isEmpty()) {
        qv::ui::message(error, qv::ui::Icon::Error);
        return;
    }
    // The grid completed in place (its whole-number cells trimmed by every
    // run), or a working table loaded.
    if (m->rowCount() > 1) m->avisaFilas(1, m->rowCount() - 1);
    // A run that did not use the error table leaves the error grid untouched and has no closing
    // step. Its warning and the notice of a cancel can both appear, in that order.
    if (!errores.usada) {
        if (!avisoCorrida.isEmpty()) qv::ui::message(avisoCorrida, qv::ui::Icon::Warning);
        if (fin == FinImportacion::Cancelada)
            qv::ui::message(QStringLiteral("Se canceló la carga en la fila %1; las filas anteriores quedaron "
                                           "registradas.")
                                .arg(filaCancelada));
        return;
    }
    // The columns of the error grid are those of this run, so the model is replaced even when no
    // row was rejected.
    NuevosErrores(errores.titulos, errores.anchos);
    if (!errores.filas.isEmpty()) {
        errores_->inicia();
        errores_->recorta(1);
        for (const QStringList &fila : errores.filas) {
            const int f = errores_->agregaFila();
            // Cells beyond the titles are dropped, and a shorter row leaves its last columns
            // blank.
            for (int c = 0; c < fila.size() && c < errores_->columnCount(); ++c) errores_->ponCelda(c, f, fila[c]);
        }
        errores_->termina();
        // This overrides the widths given by `anchos`, which therefore remain only when no row was
        // rejected.
        ui->grdErrores->resizeColumnsToContents();
    }
    if (tipo == u"Obtener Info Facturas" && fin == FinImportacion::Completa) {
        // A lookup: the output grid when some invoice was found, a message
        // either way, no closing step.
        FilaVaciaErrores();
        // With no report from this run, the output grid keeps what it showed before.
        if (reporte.usada) {
            auto *r = new ModeloRejilla(int(reporte.titulos.size()), this);
            r->filasFijas = 1;
            r->agregaFila();
            for (int c = 0; c < reporte.titulos.size(); ++c) r->ponCelda(c, 0, reporte.titulos[c]);
            for (const QStringList &fila : reporte.filas) {
                const int f = r->agregaFila();
                for (int c = 0; c < fila.size() && c < r->columnCount(); ++c) r->ponCelda(c, f, fila[c]);
            }
            if (r->rowCount() < 2) r->agregaFila();
            ui->grdReporte->setModel(r);
            delete reporte_;
            reporte_ = r;
            ui->grdReporte->resizeColumnsToContents();
        }
        // The text depends on whether rows were rejected, not on HayErrores, so a report can be
        // filled and the message still speak of errors.
        qv::ui::message(errores.filas.isEmpty() ? QStringLiteral("Reporte generado exitosamente")
                                                : QStringLiteral("Hubo errores"));
        return;
    }
    // Returning here skips CierreErrores, so the exit button is not disabled even with HayErrores
    // set.
    if (tipo == u"Agregar sucursales de compras" && fin == FinImportacion::Completa) {
        // Its own closing: a message either way, "&Salir" as it was.
        FilaVaciaErrores();
        qv::ui::message(Estado.HayErrores ? QStringLiteral("Hubo errores en el registro, verifique")
                                          : QStringLiteral("Registro completado correctamente"));
        return;
    }
    // A cancelled run of the two types above also arrives here, as their own branches take
    // complete runs only.
    if (fin == FinImportacion::Cancelada)
        qv::ui::message(QStringLiteral("Se canceló la importación en la fila %1; las filas anteriores quedaron "
                                       "registradas.")
                            .arg(filaCancelada));
    // Any other ending skips the closing, and the exit button keeps its state.
    if (fin == FinImportacion::Completa || fin == FinImportacion::Cancelada) CierreErrores();
    if (fin == FinImportacion::Completa && !Estado.HayErrores && tipo == u"Productos precios")
        qv::ui::message(QStringLiteral("Registro completo"));
}

void TfrmAltaArchivos::FilaVaciaErrores() {
    // Two rows mean the titles and at least one data row, so rejected rows are never followed by a
    // blank one and a second call adds nothing.
    if (errores_->rowCount() >= 2) return;
    errores_->inicia();
    errores_->agregaFila();
    errores_->termina();
}

void TfrmAltaArchivos::CierreErrores() {
    FilaVaciaErrores();
    if (!Estado.HayErrores) return;
    // Disabled before the message, so it is already held when the user closes the notice.
    // btnXLSErroresClick is what enables it again.
    ui->btnSalir->setEnabled(false);
    qv::ui::message(QStringLiteral("Verifique el archivo de los errores. De clic al botón \"Enviar a Excel\" "));
}

void TfrmAltaArchivos::btnLimpiaErroresClick() {
    // Clears the flag and the rows but does not touch the exit button.
    Estado.HayErrores = false;
    errores_->inicia();
    errores_->recorta(1);
    errores_->agregaFila();
    errores_->termina();
}

void TfrmAltaArchivos::btnXLSErroresClick() {
    const QString archivo = qv::ui::saveFileName(
        QString(), QStringLiteral("Errores ") + Estado.TipoArchivo + QStringLiteral(".xlsx"), kLibros);
    // A cancelled dialog writes nothing; "&Salir" comes back all the same.
    if (!archivo.isEmpty()) ReporteRejilla::conAviso([&] { exportaRejilla(*errores_, 0, archivo); });
    ui->btnSalir->setEnabled(true);
}

void TfrmAltaArchivos::btnVistaErroresClick() {
    Imprime(ui->grdErrores, QStringLiteral("Formato ") + Estado.TipoArchivo, true);
}

void TfrmAltaArchivos::btnImprimirErroresClick() {
    Imprime(ui->grdErrores, QStringLiteral("Errores ") + Estado.TipoArchivo, false);
}

// The customer search and registration for the caller key "AltaArchivos":
// they let the user look customers up or register them and hand nothing back.
void TfrmAltaArchivos::btnCatalogoClientesClick() {
    qv::parties::abreBusquedaClientes(this, nullptr, QStringLiteral("AltaArchivos"), Estado.IDMoneda, Estado.TipoMoneda,
                                      true);
}

void TfrmAltaArchivos::btnAltaClienteClick() {
    // Estado.IDMoneda starts as the id func gives for Pesos, or 0 without func.
    qv::parties::abreAltaClientes(this, QStringLiteral("AltaArchivos"), Estado.IDMoneda);
}

void TfrmAltaArchivos::btnSalirClick() {
    // HayErrores needs no test here, since a disabled button sends no click while CierreErrores
    // holds it.
    close();
}
