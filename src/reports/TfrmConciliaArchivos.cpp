#include "reports/TfrmConciliaArchivos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/DbError.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmConciliaArchivos.h"

#include <QHeaderView>
#include <QSet>
#include <QTableView>

TfrmConciliaArchivos *frmConciliaArchivos = nullptr;

QV_REGISTRA_VENTANA(TfrmConciliaArchivos, frmConciliaArchivos)

using Conciliacion = ConciliacionArchivos;

namespace {
// The empty fixed column in front of every grid.
constexpr int kAnchoFijaConcilia = 28;
}  // namespace

TfrmConciliaArchivos::TfrmConciliaArchivos(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmConciliaArchivos>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    ConectaBotones(this, u);
    Controles c;
    c.pnlFecha = u->pnlFecha, c.pnlPeriodo = u->pnlPeriodo;
    c.edtInicial = u->edtInicial, c.edtFinal = u->edtFinal, c.edtEjercicio = u->edtEjercicio;
    c.btnEjecutar = u->btnEjecutar, c.PageControl = u->PageControl;
    c.grids = {u->grdArchivo, u->grdDifCargarSis, u->grdDifBorrarSis};
    c.enterPropio = true;
    Conecta(c);
    // Enter from the type to the first field of the panel shown, through the
    // months to "Ejecutar".
    qv::ui::onEnter(u->cbxTipoArchivo, [u] {
        (u->pnlPeriodo->isVisible() ? static_cast<QWidget *>(u->edtInicial) : u->dtpFecha)->setFocus();
    });
    qv::ui::onEnter(u->edtInicial, [u] { u->edtFinal->setFocus(); });
    qv::ui::onEnter(u->edtFinal, [u] { u->edtEjercicio->setFocus(); });
    qv::ui::onEnter(u->edtEjercicio, [u] { u->btnEjecutar->setFocus(); });
    qv::ui::onEnter(u->dtpFecha, [u] { u->btnEjecutar->setFocus(); });
    connect(u->cbxTipoArchivo, &QComboBox::currentIndexChanged, this, [this] { cbxTipoArchivoChange(); });
    connect(u->rbPorPeriodo, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    connect(u->rbALaFecha, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    connect(u->btnSelArchivo, &QPushButton::clicked, this, [this] { btnSelArchivoClick(); });
    connect(u->btnEnviar, &QPushButton::clicked, this, [this] { btnEnviarClick(); });
    connect(u->edtArchivo, &QLineEdit::textChanged, this,
            [u](const QString &t) { u->btnEnviar->setEnabled(!t.trimmed().isEmpty()); });
    u->btnEnviar->setEnabled(false);
    u->dtpFecha->setDate(Hoy());
    const QSignalBlocker bloqueo(u->cbxTipoArchivo);
    u->cbxTipoArchivo->addItems(Conciliacion::Tipos());
    u->cbxTipoArchivo->setCurrentIndex(0);
    ConfiguraColumnas();
}

TfrmConciliaArchivos::~TfrmConciliaArchivos() {
    if (frmConciliaArchivos == this) frmConciliaArchivos = nullptr;
}

void TfrmConciliaArchivos::FormShow() {
    if (func) {
        IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
        IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    }
    auto *u = ui.get();
    u->cbxTipoArchivo->setCurrentIndex(0);
    u->rbNacionales->setChecked(true);
    u->rbPorPeriodo->setChecked(true);
    u->chkDifCargar->setChecked(true);
    u->chkDifBorrar->setChecked(true);
    MuestraPanel();
    ConfiguraColumnas();
    u->cbxTipoArchivo->setFocus();
}

TfrmConciliaArchivos::Periodo TfrmConciliaArchivos::PeriodoElegido() const {
    if (ui->rbPorPeriodo->isChecked()) return Periodo::PorPeriodo;
    if (ui->rbALaFecha->isChecked()) return Periodo::ALaFecha;
    return Periodo::Ninguno;
}

void TfrmConciliaArchivos::rgpTipoPeriodoClick() {
    MuestraPanel();
    if (PeriodoElegido() == Periodo::ALaFecha) ui->dtpFecha->setFocus();
}

bool TfrmConciliaArchivos::HojaCargada() const {
    if (HojaArchivo.size() > 2) return true;
    if (HojaArchivo.size() < 2) return false;
    for (const QString &c : HojaArchivo[1])
        if (!c.trimmed().isEmpty()) return true;
    return false;
}

void TfrmConciliaArchivos::cbxTipoArchivoChange() {
    ConfiguraColumnas();
}

void TfrmConciliaArchivos::ConfiguraColumnas() {
    QComboBox *lista = ui->cbxTipoArchivo;
    if (HojaCargada() && lista->currentIndex() != tipoAnterior_ &&
        qv::ui::confirmYesNoCancel(QStringLiteral("La información del archivo seleccionado, se quitará de la pantalla, "
                                                  "¿Desea continuar?")) != qv::ui::Answer::Yes) {
        // The workbook stays, and so does the type it was loaded for.
        const QSignalBlocker bloqueo(lista);
        lista->setCurrentIndex(tipoAnterior_);
        return;
    }
    tipoAnterior_ = lista->currentIndex();
    TipoArchivo = lista->currentText();
    EsFactura = false;
    Conciliacion::Tipo t;
    if (!Conciliacion::TipoDeTexto(TipoArchivo, t)) return;
    TipoParte = Conciliacion::TipoParte(t);
    EsFactura = Conciliacion::EsFactura(t);
    HojaArchivo.clear();
    const QStringList encabezados = Conciliacion::EncabezadosArchivo(t);
    QList<Encabezado> e;
    for (int c = 0; c < encabezados.size(); ++c) e << Encabezado{0, c + 1, encabezados[c]};
    PreparaRejilla(ui->grdArchivo, int(encabezados.size()) + 1, 1, QString(), QString(), e, {kAnchoFijaConcilia});
    PreparaDiferencias(ui->grdDifCargarSis, t);
    PreparaDiferencias(ui->grdDifBorrarSis, t);
}

void TfrmConciliaArchivos::PreparaDiferencias(QTableView *grid, Conciliacion::Tipo t) {
    const QStringList encabezados = Conciliacion::EncabezadosDiferencias(t);
    QList<Encabezado> e;
    for (int c = 0; c < encabezados.size(); ++c) e << Encabezado{0, c + 1, encabezados[c]};
    QList<int> anchos{kAnchoFijaConcilia};
    for (const QString &h : encabezados)
        anchos << (h == u"PROVEEDOR" ? 220 : h == u"RFC" ? 120 : h == u"SUC" || h == u"N.C." ? 70 : 95);
    ModeloRejilla *m = PreparaRejilla(grid, int(encabezados.size()) + 1, 1, QString(), QString(), e, anchos);
    for (int c : Conciliacion::ColumnasImporte(t)) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 1; c <= encabezados.size(); ++c)
        if (encabezados[c - 1].startsWith(QStringLiteral("FECHA")) || encabezados[c - 1] == u"SUC")
            m->alineacion.insert(c, Qt::AlignCenter);
    PonBordes(grid, [](int, int fila) { return fila == 0 ? int(Todos) : 0; });
}

void TfrmConciliaArchivos::btnSelArchivoClick() {
    const QString archivo =
        qv::ui::openFileName(QStringLiteral("Seleccione el archivo"), ui->edtArchivo->text().trimmed(),
                             QStringLiteral("Libros (*.xlsx *.ods *.csv);;Todos los archivos (*)"));
    if (!archivo.isEmpty()) ui->edtArchivo->setText(archivo);
}

void TfrmConciliaArchivos::btnEnviarClick() {
    qv::sheet::HojaLeida hoja;
    QString error;
    if (!qv::sheet::LectorLibro::leeHojaActiva(ui->edtArchivo->text().trimmed(), hoja, error)) {
        qv::ui::message(error, qv::ui::Icon::Error);
        return;
    }
    HojaArchivo = hoja.filas;
    // The sheet from grid column 1 on, its first row the headings.
    const int columnas = hoja.colCount() + 1;
    QList<Encabezado> e;
    for (int c = 0; c + 1 < columnas; ++c) e << Encabezado{0, c + 1, hoja.celda(0, c)};
    QTableView *g = ui->grdArchivo;
    ModeloRejilla *m = PreparaRejilla(g, columnas, 1, QString(), QString(), e, {});
    m->inicia();
    m->recorta(1);
    m->reservaFilas(hoja.rowCount());
    for (int r = 1; r < hoja.rowCount(); ++r) {
        const int f = m->agregaFila();
        for (int c = 0; c + 1 < columnas; ++c) m->ponCelda(c + 1, f, hoja.filas[r][c]);
    }
    if (hoja.rowCount() < 2) m->agregaFila();
    m->termina();
    g->setRowHeight(0, 25);
    g->resizeColumnsToContents();
    g->setColumnWidth(0, kAnchoFijaConcilia);
}

bool TfrmConciliaArchivos::TomaPeriodo(Conciliacion::Filtro &f) {
    auto alto = [](const QString &texto, QWidget *foco) {
        qv::ui::message(texto);
        if (foco) foco->setFocus();
        return false;
    };
    TipoPeriodo = PeriodoElegido() == Periodo::PorPeriodo ? QStringLiteral("POR PERIODO")
                  : PeriodoElegido() == Periodo::ALaFecha ? QStringLiteral("A LA FECHA")
                                                          : QString();
    if (TipoPeriodo.isEmpty()) return alto(QStringLiteral("Seleccione un tipo de periodo válido"), nullptr);
    if (TipoPeriodo == u"A LA FECHA") {
        FechaCorte = ui->dtpFecha->date();
        f.porPeriodo = false;
        f.fechaCorte = FechaCorte;
        return true;
    }
    // Letters in a month or the year are refused at their field.
    for (QLineEdit *e : {ui->edtInicial, ui->edtFinal, ui->edtEjercicio}) {
        int v = 0;
        if (!qv::ui::enteroDe(e, v)) {
            e->setFocus();
            return false;
        }
        (e == ui->edtInicial ? MesInicial : e == ui->edtFinal ? MesFinal : Ejercicio) = v;
    }
    if (MesFinal < MesInicial)
        return alto(QStringLiteral("El mes final debe ser mayor o igual al mes inicial"), ui->edtFinal);
    if (Ejercicio <= 1900 || Ejercicio > 9999)
        return alto(QStringLiteral("Seleccione un ejercicio válido"), ui->edtEjercicio);
    // A month outside the year names no period.
    if (MesInicial < 1 || MesInicial > 12) return alto(QStringLiteral("Capture un mes válido"), ui->edtInicial);
    if (MesFinal > 12) return alto(QStringLiteral("Capture un mes válido"), ui->edtFinal);
    RangoInicial = MesInicial, RangoFinal = MesFinal;
    f.porPeriodo = true;
    f.ejercicio = Ejercicio, f.mesInicial = MesInicial, f.mesFinal = MesFinal;
    return true;
}

void TfrmConciliaArchivos::btnEjecutarClick() {
    auto *u = ui.get();
    Conciliacion::Tipo t;
    if (!Conciliacion::TipoDeTexto(u->cbxTipoArchivo->currentText(), t) || u->cbxTipoArchivo->currentIndex() < 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de archivo"));
        u->cbxTipoArchivo->setFocus();
        return;
    }
    TipoArchivo = u->cbxTipoArchivo->currentText();
    NomSucursal = u->edtNomSucursal->text().trimmed();
    const QString moneda = u->rbExtranjeras->isChecked() ? u->rbExtranjeras->text().trimmed().toUpper() : QString();
    IDMoneda = moneda == u"EXTRANJERAS" || moneda == u"EXTRANJERO" ? IDMonedaDolares : IDMonedaPesos;
    Conciliacion::Filtro filtro;
    if (!TomaPeriodo(filtro)) return;
    const bool cargar = u->chkDifCargar->isChecked(), borrar = u->chkDifBorrar->isChecked();
    if (!cargar && !borrar) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de diferencia a comparar"));
        return;
    }
    if (!ValidaEncabezados()) {
        qv::ui::message(MensajeEncabezados.trimmed().isEmpty()
                            ? QStringLiteral("No está correcto el archivo que se comparará, verifique")
                            : MensajeEncabezados);
        return;
    }
    ComparaDiferencias(cargar, borrar);
}

bool TfrmConciliaArchivos::ValidaEncabezados() {
    Conciliacion::Tipo t;
    FallaEncabezados = !Conciliacion::TipoDeTexto(TipoArchivo, t) ||
                       !Conciliacion::ValidaEncabezados(t, HojaArchivo, MensajeEncabezados);
    return !FallaEncabezados;
}

void TfrmConciliaArchivos::ComparaDiferencias(bool cargar, bool borrar) {
    Conciliacion::Tipo t;
    if (!Conciliacion::TipoDeTexto(TipoArchivo, t) || !dbmAdministrativo) return;
    // Every row of the workbook is read before anything is shown: a date or
    // amount that is none stops the run with the grids as they were.
    QList<Conciliacion::Documento> renglones;
    QString error;
    if (!Conciliacion::LeeRenglones(t, HojaArchivo, renglones, error)) {
        qv::ui::message(error, qv::ui::Icon::Error);
        return;
    }
    Conciliacion::Filtro f;
    f.idEmpresa = dbmAdministrativo->IDEmpresa;
    f.idSucursal = dbmAdministrativo->IDSucursal;
    f.idMoneda = IDMoneda;
    f.nomSucursal = NomSucursal;
    f.porPeriodo = TipoPeriodo == u"POR PERIODO";
    f.ejercicio = Ejercicio, f.mesInicial = MesInicial, f.mesFinal = MesFinal;
    f.fechaCorte = FechaCorte;
    QList<Conciliacion::Fila> difCargar, difBorrar;
    try {
        auto &cnn = dbmAdministrativo->cnnAdministrativo;
        if (cargar)
            difCargar = Conciliacion::DiferenciasCargar(
                t, renglones, Conciliacion::DocumentosParaBuscar(cnn, t, f.idEmpresa, f.idSucursal));
        if (borrar)
            difBorrar = Conciliacion::DiferenciasBorrar(t, renglones, Conciliacion::DocumentosDelPeriodo(cnn, t, f));
    } catch (const qv::db::DbError &e) {
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        return;
    }
    // A grid whose box is not ticked keeps what it showed.
    if (cargar) LlenaDiferencias(ui->grdDifCargarSis, difCargar);
    if (borrar) LlenaDiferencias(ui->grdDifBorrarSis, difBorrar);
    ui->PageControl->setCurrentWidget(cargar ? ui->tbsDifCargarSis : ui->tbsDifBorrarSis);
}

void TfrmConciliaArchivos::LlenaDiferencias(QTableView *grid, const QList<Conciliacion::Fila> &filas) {
    QuitaRenglones(grid);
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    m->reservaFilas(int(filas.size()) + 1);
    for (const Conciliacion::Fila &celdas : filas) {
        const int f = m->agregaFila();
        for (int c = 0; c < celdas.size(); ++c) m->ponCelda(c + 1, f, celdas[c]);
    }
    if (filas.isEmpty()) m->agregaFila();
    m->termina();
}

void TfrmConciliaArchivos::btnCancelarClick() {
    DejaRenglonVacio(ui->grdDifCargarSis);
    DejaRenglonVacio(ui->grdDifBorrarSis);
}

void TfrmConciliaArchivos::btnEnviarXLSClick() {
    Conciliacion::Tipo t = Conciliacion::Tipo::Facturacion;
    Conciliacion::TipoDeTexto(TipoArchivo, t);
    const QList<int> importes = Conciliacion::ColumnasImporte(t);
    const QSet<int> columnas(importes.cbegin(), importes.cend());
    if (ui->PageControl->currentWidget() == ui->tbsDifCargarSis)
        ExportaExcel(ui->grdDifCargarSis, QStringLiteral("DIF. CARGAR "), columnas);
    else
        ExportaExcel(ui->grdDifBorrarSis, QStringLiteral("DIF. BORRAR "), columnas);
}

// The active difference grid on paper, under the report's name and the
// grid's.
void TfrmConciliaArchivos::btnVistaPreviaClick() {
    const bool cargar = ui->PageControl->currentWidget() == ui->tbsDifCargarSis;
    VistaPrevia(cargar ? ui->grdDifCargarSis : ui->grdDifBorrarSis,
                {QStringLiteral("CONCILIACIÓN DE ARCHIVOS"), ui->PageControl->tabText(cargar ? 1 : 2)}, true);
}

void TfrmConciliaArchivos::btnImprimirClick() {
    const bool cargar = ui->PageControl->currentWidget() == ui->tbsDifCargarSis;
    Imprime(cargar ? ui->grdDifCargarSis : ui->grdDifBorrarSis,
            {QStringLiteral("CONCILIACIÓN DE ARCHIVOS"), ui->PageControl->tabText(cargar ? 1 : 2)}, true);
}

void TfrmConciliaArchivos::btnSalirClick() {
    close();
}
