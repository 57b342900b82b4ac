/*
 * Fills a report grid from vista_deudores_facturas for one subaccount and one date, then lets it
 * be previewed, printed or exported. Choosing a combo entry sets IDSubCuenta and NomSubCuenta;
 * btnMostrarClick reads both, with the date picker, to run the query, rebuild the rows and set
 * Total and ListaIDs. Preview, print and export work on the grid as it stands, so the rows have to
 * be built first. LimpiarPantalla returns selection, date and grid to their starting state.
 * IDCtaMayor is looked up once, at construction, and without it no subaccount can be resolved.
 */
#include "freight/TfrmRepGuiasEntChofer.h"

#include "accounting/reportes/ResumenContable.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepGuiasEntChofer.h"

#include <QCloseEvent>

TfrmRepGuiasEntChofer *frmRepGuiasEntChofer = nullptr;

QV_REGISTRA_VENTANA(TfrmRepGuiasEntChofer, frmRepGuiasEntChofer, QV_MODO(Origen))

namespace {

using qv::Currency;

constexpr int kColumnas = 6;
const QString kTituloVacio = QStringLiteral("REP. GUIAS ENTREGADAS CHOFER:                   FECHA: ");

QString importe(Currency c) {
    return qv::conMascara(c);
}

// "(id, id)" or "(0)".
QString listaIDs(const QList<qint64> &ids) {
    if (ids.isEmpty()) return QStringLiteral("(0)");
    QStringList t;
    for (qint64 id : ids) t << QString::number(id);
    return QLatin1Char('(') + t.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace

TfrmRepGuiasEntChofer::TfrmRepGuiasEntChofer(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepGuiasEntChofer>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::Window);
    // Closing the window destroys the object, which is why the destructor has to deal with the
    // global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    // Header cells are given as row, column, text and, for the title, a span of 1 row by kColumnas
    // columns. ponCelda takes the column first, so {1, 4} here and ponCelda(4, f, ...) in
    // btnMostrarClick mean the same column.
    ModeloRejilla *m = PreparaRejilla(u->grdGuias, kColumnas, 2, QString(), QString(),
                                      {{0, 0, kTituloVacio, 1, kColumnas},
                                       {1, 0, QStringLiteral("FECHA")},
                                       {1, 1, QStringLiteral("GUIA No.")},
                                       {1, 2, QStringLiteral("CLIENTE")},
                                       {1, 3, QStringLiteral("IMPORTE")},
                                       {1, 4, QStringLiteral("SALDO ACTUAL")},
                                       {1, 5, QStringLiteral("SALDO POR COBRAR")}},
                                      {90, 90, 240, 90, 90, 90});
    m->alineacion.insert(0, Qt::AlignCenter);
    m->alineacion.insert(1, Qt::AlignCenter);
    // Columns 3 to 5 hold the amounts. btnEnviarXLSClick names the same three for the workbook, so
    // moving a column means changing both places.
    for (int c = 3; c < kColumnas; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    m->ponNegrita(0);
    IDCtaMayor = func->IDCuentaPorNomFijo(QStringLiteral("DOCUMENTOS POR COBRAR"));
    qv::ui::Lista cuentas(u->cbxNomDoctosporCobrar);
    // Without the major account the combo gets a single placeholder, and
    // cbxNomDoctosporCobrarChange warns before it looks at the index.
    if (IDCtaMayor > 0) {
        func->LlenaSubCuentasSucursal(IDCtaMayor, cuentas);
    } else {
        cuentas.assign({QStringLiteral("[Seleccione]")});
    }
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so LimpiarPantalla can
    // move the combo without running this handler and clears the subaccount fields itself.
    connect(u->cbxNomDoctosporCobrar, &QComboBox::activated, this, [this] { cbxNomDoctosporCobrarChange(); });
    // Enter resolves the subaccount again, and the focus moves on to the date only when an id
    // above 0 was found.
    qv::ui::onEnter(u->cbxNomDoctosporCobrar, [this] {
        cbxNomDoctosporCobrarChange();
        if (IDSubCuenta > 0) ui->dtpFecha->setFocus();
    });
    qv::ui::onEnter(u->dtpFecha, [this] { ui->btnMostrar->setFocus(); });
    connect(u->btnMostrar, &QPushButton::clicked, this, [this] { btnMostrarClick(); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] { btnEnviarXLSClick(); });
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, [this] { VistaPrevia(ui->grdGuias, Titulos()); });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { Imprime(ui->grdGuias, Titulos()); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] {
        LimpiarPantalla();
        ui->cbxNomDoctosporCobrar->setFocus();
    });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // Comes last because it needs the widgets made by setupUi and the model made by
    // PreparaRejilla.
    LimpiarPantalla();
}

TfrmRepGuiasEntChofer::~TfrmRepGuiasEntChofer() {
    // The global pointer may hold another instance by now, so it is reset only when it still
    // points to this one.
    if (frmRepGuiasEntChofer == this) frmRepGuiasEntChofer = nullptr;
}

QTableView *TfrmRepGuiasEntChofer::Rejilla() const {
    return ui->grdGuias;
}

void TfrmRepGuiasEntChofer::FormShow() {
    ui->cbxNomDoctosporCobrar->setFocus();
}

void TfrmRepGuiasEntChofer::LimpiarPantalla() {
    ui->cbxNomDoctosporCobrar->setCurrentIndex(ui->cbxNomDoctosporCobrar->count() > 0 ? 0 : -1);
    ui->dtpFecha->setDate(Hoy());
    IDSubCuenta = 0;
    NomSubCuenta.clear();
    DejaRenglonVacio(ui->grdGuias);
    Modelo(ui->grdGuias)->ponCelda(0, 0, kTituloVacio);
    Modelo(ui->grdGuias)->avisaFilas(0, 0);
}

void TfrmRepGuiasEntChofer::cbxNomDoctosporCobrarChange() {
    // Cleared before the checks, so that an early return cannot leave the previous subaccount in
    // force.
    IDSubCuenta = 0;
    NomSubCuenta.clear();
    if (IDCtaMayor <= 0) {
        qv::ui::message(QStringLiteral("No se encuentra en el catálogo la cuenta de Documentos por cobrar"),
                        qv::ui::Icon::Warning);
        return;
    }
    // Index 0 is treated as the placeholder and -1 is an empty combo; both leave IDSubCuenta at 0.
    if (ui->cbxNomDoctosporCobrar->currentIndex() <= 0) return;
    NomSubCuenta = ui->cbxNomDoctosporCobrar->currentText();
    IDSubCuenta = func->IDSubCuentaPorNombre(IDCtaMayor, NomSubCuenta);
}

void TfrmRepGuiasEntChofer::btnMostrarClick() {
    const QDate fecha = ui->dtpFecha->date();
    QTableView *grid = ui->grdGuias;
    ModeloRejilla *m = Modelo(grid);
    QuitaRenglones(grid);
    m->inicia();
    m->ponCelda(0, 0,
                QStringLiteral("REP. GUIAS ENTREGADAS CHOFER: ") + NomSubCuenta.toUpper() +
                    QStringLiteral("   FECHA: ") + fecha.toString(QStringLiteral("dd/MM/yyyy")));
    // The documents receivable of the subaccount dated that day.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT iddeudordiverso, fechafactura, seriefac, numfactura, nomclientecte, "
                                   "totalpagar, saldoapagar FROM vista_deudores_facturas WHERE idcuentacontable = :c "
                                   "AND idfactura > 0 AND idempresa = :e AND substr(CAST(fecha AS TEXT), 1, 10) = :d "
                                   "ORDER BY seriefac, numfactura"));
    q.bind(QStringLiteral("c"), IDSubCuenta);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    // The text bound has the 10 characters of yyyy-MM-dd, the length that substr takes from fecha,
    // so a time of day stored after them does not affect the match.
    q.bind(QStringLiteral("d"), fecha.toString(QStringLiteral("yyyy-MM-dd")));
    // Total is a field and outlives the call; without this reset a second press would add to the
    // first sum.
    Total = Currency();
    QList<qint64> ids;
    for (q.open(); !q.eof(); q.next()) {
        const int f = m->agregaFila();
        const Currency saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
        m->ponCelda(0, f, q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        // Only the series is trimmed before joining: "A " and "15" show as "A15".
        m->ponCelda(1, f,
                    q.field(QStringLiteral("seriefac")).asString().trimmed() +
                        q.field(QStringLiteral("numfactura")).asString());
        m->ponCelda(2, f, q.field(QStringLiteral("nomclientecte")).asString());
        m->ponCelda(3, f, importe(q.field(QStringLiteral("totalpagar")).asCurrency()));
        m->ponCelda(4, f, importe(saldo));
        m->ponCelda(5, f, importe(saldo));
        // Adds the Currency value, not the text made by importe: balances of 100.50 and 49.50 give
        // a total of 150.00.
        Total += saldo;
        ids << q.field(QStringLiteral("iddeudordiverso")).asInt64();
    }
    q.close();
    // The total row is added even when the query returns nothing, and then shows a zero amount.
    const int total = m->agregaFila();
    m->ponCelda(4, total, QStringLiteral("TOTAL"));
    m->ponCelda(5, total, importe(Total));
    ListaIDs = listaIDs(ids);
    // The ledger movements of the documents listed, from the customer column.
    const int contabilidad = qv::reportes::ResumenContable(m, 2, QStringLiteral("Pres Otros"), ids);
    m->termina();
    UneCeldas(grid, contabilidad, 3, 3);
}

QString TfrmRepGuiasEntChofer::NombreArchivo() const {
    // The date is written with hyphens because a slash, as used in the grid title, would act as a
    // path separator in a file name.
    return QStringLiteral("GUIAS ENTREGADAS DEL ") + ui->dtpFecha->date().toString(QStringLiteral("dd-MM-yyyy"));
}

QStringList TfrmRepGuiasEntChofer::Titulos() const {
    return {QStringLiteral("CHOFER: ") + NomSubCuenta.toUpper(),
            QStringLiteral("REPORTE DE GUIAS ENTREGADAS DEL ") +
                ui->dtpFecha->date().toString(QStringLiteral("dd-MM-yyyy"))};
}

void TfrmRepGuiasEntChofer::btnEnviarXLSClick() {
    const QSet<int> importes{3, 4, 5};
    if (!ArchivoExcel) {
        ExportaExcel(ui->grdGuias, NombreArchivo(), importes);
        return;
    }
    const QString archivo = ArchivoExcel(NombreArchivo());
    // An empty path means no file was chosen, so nothing is written and ArchivoExportado keeps its
    // value.
    if (archivo.isEmpty()) return;
    ReporteRejilla::conAviso([&] {
        ReporteRejilla::exportaExcel(*ui->grdGuias, archivo, importes);
        // Set after the export, so an exception thrown by it leaves the earlier path in place.
        ArchivoExportado = archivo;
    });
}

// Opened from the hand-over window, closing shows that window again.
void TfrmRepGuiasEntChofer::closeEvent(QCloseEvent *event) {
    if (Origen.trimmed() == QLatin1String("Alta Guias CobLiq") && parentWidget()) parentWidget()->show();
    MarcoReporte::closeEvent(event);
}
