/*
 * Fills a grid with one row per supplier, holding opening balance, charges, payments and closing
 * balance, and adds totals and a summary below. The constructor lays out the headings and FormShow
 * finds the currency ids the filter needs. A run reads the grouped movements into memory, gets the
 * opening balances of just those suppliers in one call, and only then writes rows and adds up the
 * Total fields. Export, preview and print take the grid as it stands.
 */
#include "reports/TfrmEdoCtaGralProv.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/sheet/AltosVisibles.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmEdoCtaGralProv.h"

#include <QTableView>

using namespace qv::documents;

TfrmEdoCtaGralProv *frmEdoCtaGralProv = nullptr;

QV_REGISTRA_VENTANA(TfrmEdoCtaGralProv, frmEdoCtaGralProv)

namespace {
constexpr int kColumnasGral = 7;
constexpr int kFijasGral = 4;
}  // namespace

TfrmEdoCtaGralProv::TfrmEdoCtaGralProv(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmEdoCtaGralProv>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmEdoCtaGralProv::btnEjecutarClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &TfrmEdoCtaGralProv::btnLimpiarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmEdoCtaGralProv::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmEdoCtaGralProv::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmEdoCtaGralProv::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TfrmEdoCtaGralProv::btnSalirClick);
    const QDate hoy = Hoy();
    u->dtpFechaIni->setDate(hoy);
    u->dtpFechaFin->setDate(hoy);
    u->cbxTipoMoneda->addItems({QStringLiteral("Todos"), QStringLiteral("Pesos"), QStringLiteral("Dólares")});
    u->cbxTipoProveedor->addItems({QStringLiteral("Todos"), QStringLiteral("Bienes"), QStringLiteral("Servicios")});
    QString nombre = dbmAdministrativo ? dbmAdministrativo->RazonSocial : QString();
    // The short name is cut at the first comma and then at the first period: "Uno, S.A. de C.V."
    // gives "UNO". A name with neither stays whole.
    if (const int i = nombre.indexOf(u','); i >= 0) nombre.truncate(i);
    if (const int i = nombre.indexOf(u'.'); i >= 0) nombre.truncate(i);
    NombreCorto = nombre.toUpper();

    QList<Encabezado> e = {{2, 0, QString(), 1, 6}};
    const QStringList titulos = {QStringLiteral("PROVEEDOR"),
                                 QStringLiteral("NOMBRE"),
                                 QStringLiteral("SALDO INICIAL"),
                                 QStringLiteral("CARGOS"),
                                 QStringLiteral("ABONOS"),
                                 QStringLiteral("SALDO FINAL"),
                                 QString()};
    // Encabezado takes the row before the column, while ponCelda takes the column first. Row 3 is
    // the last of the kFijasGral heading rows, so supplier rows start at row 4.
    for (int c = 0; c < kColumnasGral; ++c) e << Encabezado{3, c, titulos[c]};
    QTableView *g = u->grdEdoCtaProv;
    ModeloRejilla *m =
        PreparaRejilla(g, kColumnasGral, kFijasGral, NombreCorto, QString(), e, {100, 100, 184, 100, 110, 110});
    for (int f = 0; f < 3; ++f) m->ponNegrita(f);
    m->alineacion.insert(0, Qt::AlignCenter);
    for (int c = 2; c <= 5; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    // This column has no title and no width in the list above; the report writes only columns 0 to
    // 5.
    g->setColumnHidden(6, true);
    PonBordes(g, [](int, int fila) { return fila < kFijasGral ? int(Todos) : 0; });
    PonTitulos();
}

TfrmEdoCtaGralProv::~TfrmEdoCtaGralProv() {
    if (frmEdoCtaGralProv == this) frmEdoCtaGralProv = nullptr;
}

// ArmaConsulta binds these ids when a single currency is chosen. Without func they keep their
// earlier value, which is 0 in a new window.
void TfrmEdoCtaGralProv::FormShow() {
    if (func) {
        IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
        IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    }
}

// Writes the chosen supplier kind and currency into heading rows 1 and 2. It runs at construction
// and at the start of a run, not when a combo changes, so the headings keep describing the last
// run.
void TfrmEdoCtaGralProv::PonTitulos() {
    ModeloRejilla *m = Modelo(ui->grdEdoCtaProv);
    m->ponCelda(0, 1,
                QStringLiteral("PROVEEDORES (") + ui->cbxTipoProveedor->currentText().toUpper() +
                    QStringLiteral(") ESTADO DE CUENTA GENERAL"));
    m->ponCelda(0, 2, LineaFechaReporte(79, ui->cbxTipoMoneda->currentText()));
    m->avisaFilas(1, 2);
}

// Also the first step of a run, so a query that fails leaves the cleared grid and not the rows of
// the earlier run.
void TfrmEdoCtaGralProv::btnLimpiarClick() {
    DejaRenglonVacio(ui->grdEdoCtaProv);
}

// Returns the SQL and puts in valores one entry per placeholder. Each optional filter adds its
// clause and its value together, so the caller can bind whatever it finds by name.
QString TfrmEdoCtaGralProv::ArmaConsulta(QVariantHash &valores) const {
    // Per supplier, the invoices registered ("Alta", their total) and the
    // payments made ("Abono", the amount paid) between both dates.
    QString sql = QStringLiteral(
        "SELECT idproveedor, numproveedor, nomproveedor, "
        "SUM(CASE WHEN TRIM(tiporegistro) = 'Alta' THEN totalpagar ELSE 0 END) AS cargos, "
        "SUM(CASE WHEN TRIM(tiporegistro) = 'Abono' THEN cantidadpagada ELSE 0 END) AS abonos "
        "FROM vista_facturas_cobros_pagos WHERE tipofactura = 'Proveedor' AND idempresa = :empresa "
        "AND idsucursal = :sucursal AND fecharegistro >= :desde AND fecharegistro < :hasta");
    valores.insert(QStringLiteral("empresa"), dbmAdministrativo ? dbmAdministrativo->IDEmpresa : 0);
    valores.insert(QStringLiteral("sucursal"), dbmAdministrativo ? dbmAdministrativo->IDSucursal : 0);
    valores.insert(QStringLiteral("desde"), ui->dtpFechaIni->date());
    // The upper limit is the next day and is excluded, so the whole last day counts whatever the
    // time: up to 31 March becomes earlier than 1 April.
    valores.insert(QStringLiteral("hasta"), ui->dtpFechaFin->date().addDays(1));
    const QString moneda = ClaveEntrada(ui->cbxTipoMoneda->currentText());
    if (moneda == QStringLiteral("PESOS") || moneda == QStringLiteral("DOLARES")) {
        sql += QStringLiteral(" AND idmoneda = :moneda");
        valores.insert(QStringLiteral("moneda"), moneda == QStringLiteral("PESOS") ? IDMonedaPesos : IDMonedaDolares);
    }
    const QString tipo = ClaveEntrada(ui->cbxTipoProveedor->currentText());
    if (tipo != QStringLiteral("TODOS") && tipo != QStringLiteral("TODAS")) {
        sql += QStringLiteral(" AND tipoproveedor = :tipo");
        valores.insert(QStringLiteral("tipo"), ui->cbxTipoProveedor->currentText());
    }
    sql += QStringLiteral(" GROUP BY idproveedor, numproveedor, nomproveedor ORDER BY numproveedor, idproveedor");
    return sql;
}

void TfrmEdoCtaGralProv::btnEjecutarClick() {
    btnLimpiarClick();
    PonTitulos();
    QTableView *g = ui->grdEdoCtaProv;
    ModeloRejilla *m = Modelo(g);
    QVariantHash valores;
    // ArmaConsulta fills valores while the query is being built, so the binding loop has to come
    // after this line.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, ArmaConsulta(valores));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
    struct Fila {
        int id;
        QString numero, nombre;
        qv::Currency cargos, abonos;
    };
    // The rows are kept in memory because the opening balances need the full list of ids, and the
    // first query is closed before that second read.
    QList<Fila> filas;
    QList<int> ids;
    try {
        q.open();
        for (; !q.eof(); q.next()) {
            Fila f{q.field(QStringLiteral("idproveedor")).asInteger(),
                   q.field(QStringLiteral("numproveedor")).asString(),
                   q.field(QStringLiteral("nomproveedor")).asString(), q.field(QStringLiteral("cargos")).asCurrency(),
                   q.field(QStringLiteral("abonos")).asCurrency()};
            ids << f.id;
            filas << f;
        }
        q.close();
    } catch (const qv::db::DbError &e) {
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        return;
    }
    const QHash<int, qv::Currency> saldos = SaldosInicialesProveedores(ids, ui->dtpFechaIni->date());
    using qv::Currency;
    TotalInicial = TotalCargos = TotalAbonos = Currency();
    QuitaRenglones(g);
    m->inicia();
    for (const Fila &f : filas) {
        // A supplier missing from saldos gets a default Currency, that is, zero.
        const Currency inicial = saldos.value(f.id);
        const int r = m->agregaFila();
        m->ponCelda(0, r, f.numero);
        m->ponCelda(1, r, f.nombre);
        m->ponCelda(2, r, formato::miles(inicial));
        m->ponCelda(3, r, formato::miles(f.cargos));
        m->ponCelda(4, r, formato::miles(f.abonos));
        // Opening 1,000.00 plus charges 500.00 less payments 300.00 closes at 1,200.00.
        m->ponCelda(5, r, formato::miles(inicial + f.cargos - f.abonos));
        TotalInicial += inicial, TotalCargos += f.cargos, TotalAbonos += f.abonos;
    }
    // Derived from the three totals, which gives the same figure as adding up the closing balances
    // of the rows.
    const Currency final = TotalInicial + TotalCargos - TotalAbonos;
    int r = m->agregaFila();
    m->ponCelda(1, r, QStringLiteral("TOTALES"));
    m->ponCelda(2, r, formato::miles(TotalInicial));
    m->ponCelda(3, r, formato::miles(TotalCargos));
    m->ponCelda(4, r, formato::miles(TotalAbonos));
    m->ponCelda(5, r, formato::miles(final));
    m->ponNegrita(r);
    m->agregaFila();
    r = m->agregaFila();
    m->ponCelda(3, r, QStringLiteral("TOTALES"));
    m->ponNegrita(r);
    const std::pair<QString, Currency> resumen[] = {{QStringLiteral("Saldo Inicial"), TotalInicial},
                                                    {QStringLiteral("(+) Cargos"), TotalCargos},
                                                    {QStringLiteral("(-) Abonos"), TotalAbonos},
                                                    {QStringLiteral("Saldo Final"), final}};
    for (const auto &[etiqueta, valor] : resumen) {
        // The first label goes on the row that already has TOTALES in column 3, as its column 4 is
        // still empty. After that, column 4 of the last row is filled, so the other three labels
        // get a new row each.
        r = r == m->rowCount() - 1 && m->celda(4, r).isEmpty() ? r : m->agregaFila();
        m->ponCelda(4, r, etiqueta);
        m->ponCelda(5, r, formato::miles(valor));
        m->ponNegrita(r);
    }
    m->agregaFila();
    m->termina();
    // Two thousand suppliers are two thousand rows: each is fitted to its
    // texts as it comes into view.
    qv::sheet::ajustaAltosVisibles(g);
}

void TfrmEdoCtaGralProv::btnEnviarXLSClick() {
    // The rows are fitted to their texts as they come into view (the workbook
    // takes every cell's whole text whatever its row's height).
    qv::sheet::ajustaAltosVisibles(ui->grdEdoCtaProv);
    // Columns 2 to 5 are the amounts, the same ones the constructor aligns to the right.
    ExportaExcel(ui->grdEdoCtaProv, QStringLiteral("ESTADO DE CUENTA GRAL DE PROVEEDORES ") + NombreCorto,
                 {2, 3, 4, 5});
}

void TfrmEdoCtaGralProv::btnVistaPreviaClick() {
    VistaPrevia(ui->grdEdoCtaProv, {QStringLiteral("Reporte Edo Cta Gral de Proveedores")});
}

void TfrmEdoCtaGralProv::btnImprimirClick() {
    Imprime(ui->grdEdoCtaProv, {QStringLiteral("Reporte Edo Cta Gral de Proveedores")});
}

void TfrmEdoCtaGralProv::btnSalirClick() {
    close();
}
