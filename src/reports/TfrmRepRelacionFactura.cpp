/*
 * Lists a company's customer invoices for a date range in one read-only grid, which can then be
 * exported, previewed or printed. The constructor wires the controls and builds the grid's frame,
 * and FormShow loads the filter lists and currency ids. A run clears the old rows, has
 * ArmaConsulta turn the controls into SQL plus bound values, and has Llena walk the result once,
 * writing rows and adding totals as it goes. That single pass relies on the query's sort order
 * keeping the rows of one invoice together, so the two must change together.
 */
#include "reports/TfrmRepRelacionFactura.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/sheet/AltosVisibles.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepRelacionFactura.h"

#include <QTableView>

using namespace qv::documents;

TfrmRepRelacionFactura *frmRepRelacionFactura = nullptr;

QV_REGISTRA_VENTANA(TfrmRepRelacionFactura, frmRepRelacionFactura)

namespace {
// Columns 0 to 11 are the basic report, 12 is a narrow blank separator, and 13 to 17 hold the
// taxed, exempt, IEPS and withheld amounts. Llena and btnEjecutarClick use these positions as
// plain numbers, so moving a column means changing them too.
constexpr int kColumnasRelacion = 18;
// Rows 2 and 3 take the period and report lines from PonPeriodo and row 4 the column headings, so
// data begins at row 5.
constexpr int kFijasRelacion = 5;
const QString kPorConsecutivo = QStringLiteral("DIARIO DE VENTAS (POR CONSECUTIVO)");

}  // namespace

TfrmRepRelacionFactura::TfrmRepRelacionFactura(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepRelacionFactura>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepRelacionFactura::btnEjecutarClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &TfrmRepRelacionFactura::btnLimpiarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepRelacionFactura::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepRelacionFactura::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepRelacionFactura::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TfrmRepRelacionFactura::btnSalirClick);
    // At most one ordering, none at first; the chosen one names the title.
    const QList<QRadioButton *> grupos = {u->rdbSucursal, u->rdbCliente, u->rdbVendedor};
    // Checking one button unchecks the other two by hand. A button that goes off emits
    // toggled(false), which returns at the first test, so the handler doesn't recurse.
    for (QRadioButton *r : grupos)
        connect(r, &QRadioButton::toggled, this, [this, r, grupos](bool marcado) {
            if (!marcado) return;
            for (QRadioButton *otro : grupos)
                if (otro != r) otro->setChecked(false);
            // Runs after the others are cleared because rdbOrdenClick lets the last checked button
            // win: with rdbVendedor still checked, a click on rdbSucursal would get the POR
            // VENDEDOR title.
            rdbOrdenClick();
        });
    const QDate hoy = Hoy();
    u->dtpFechaInicial->setDate(hoy);
    u->dtpFechaFinal->setDate(hoy);
    // ArmaConsulta recognises these entries by their text, through ClaveEntrada, and not by index.
    // A reworded entry that matches no test there selects active invoices only.
    u->cbxTipoDocumento->addItems(
        {QStringLiteral("Sólo Activos"), QStringLiteral("Sólo Cancelados"), QStringLiteral("Activos y Cancelados")});
    u->cbxTipoMoneda->addItems(
        {QStringLiteral("Pesos Mexicanos"), QStringLiteral("Dólares Americanos"), QStringLiteral("Todas")});
    NombreEmpresa = dbmAdministrativo ? dbmAdministrativo->RazonSocial.toUpper() : QString();
    // Comes last because the frame shows NombreEmpresa, both dates and the selected currency,
    // which must be set by now.
    PreparaGrid();
}

TfrmRepRelacionFactura::~TfrmRepRelacionFactura() {
    // The global is cleared only while it still points at this window, so destroying one instance
    // can't drop the pointer to another.
    if (frmRepRelacionFactura == this) frmRepRelacionFactura = nullptr;
}

void TfrmRepRelacionFactura::FormShow() {
    auto *u = ui.get();
    LlenaFiltro(u->cbxSucursal,
                QStringLiteral("SELECT idsucursal, numsucursal FROM sucursales WHERE idempresa = :empresa "
                               "ORDER BY numsucursal"));
    LlenaFiltro(u->cbxCliente, QStringLiteral("SELECT idcliente, nomcliente FROM clientes WHERE idempresa = :empresa "
                                              "ORDER BY nomcliente"));
    LlenaFiltro(u->cbxVendedor, QStringLiteral("SELECT idvendedor, nomvendedor FROM vendedores "
                                               "WHERE idempresa = :empresa ORDER BY nomvendedor"));
    if (func) {
        IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
        IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    }
}

void TfrmRepRelacionFactura::PreparaGrid() {
    const QStringList encabezados = {QStringLiteral("FACTURA"),
                                     QStringLiteral("FECHA"),
                                     QStringLiteral("ESTATUS"),
                                     QStringLiteral("NOMBRE DE LA SUCURSAL"),
                                     QStringLiteral("CLIENTE"),
                                     QStringLiteral("NOMBRE DEL CLIENTE"),
                                     QStringLiteral("% IVA"),
                                     QStringLiteral("SUBTOTAL"),
                                     QStringLiteral("IVA"),
                                     QStringLiteral("TOTAL"),
                                     QStringLiteral("COBRADO"),
                                     QStringLiteral("SALDO"),
                                     QStringLiteral(" "),
                                     QStringLiteral("GRAVADO"),
                                     QStringLiteral("EXENTO"),
                                     QStringLiteral("IEPS"),
                                     QStringLiteral("RETENCIÓN IVA"),
                                     QStringLiteral("RETENCIÓN ISR")};
    // Rows 2 and 3 each get one cell spanning all 18 columns, left empty here and filled by
    // PonPeriodo at the end. Row 4 gets one heading per column.
    QList<Encabezado> e = {{2, 0, QString(), 1, kColumnasRelacion}, {3, 0, QString(), 1, kColumnasRelacion}};
    for (int c = 0; c < kColumnasRelacion; ++c) e << Encabezado{4, c, encabezados[c]};
    QTableView *g = ui->grdRelacionFac;
    // A run without withholdings hides columns 12 to 17, so a rebuilt frame first brings them
    // back.
    for (int c = 0; c < kColumnasRelacion; ++c) g->setColumnHidden(c, false);
    ModeloRejilla *m = PreparaRejilla(g, kColumnasRelacion, kFijasRelacion, NombreEmpresa, kPorConsecutivo, e,
                                      {75, 75, 80, 200, 60, 200, 85, 75, 75, 75, 75, 75, 40, 75, 75, 75, 75, 75});
    for (int c : {0, 1, 2, 4, 6}) m->alineacion.insert(c, Qt::AlignCenter);
    for (int c = 7; c < kColumnasRelacion; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    PonPeriodo();
}

// Rewrites the two lines that depend on the controls, the date range in row 2 and the currency in
// row 3, then tells the view that just those rows changed. It needs the grid's model in place, so
// PreparaGrid calls it only at its end.
void TfrmRepRelacionFactura::PonPeriodo() {
    ModeloRejilla *m = Modelo(ui->grdRelacionFac);
    m->ponCelda(0, 2, LineaDelAl(ui->dtpFechaInicial->date(), ui->dtpFechaFinal->date()));
    m->ponCelda(0, 3, LineaFechaReporte(180, ui->cbxTipoMoneda->currentText()));
    m->avisaFilas(2, 3);
}

void TfrmRepRelacionFactura::rdbOrdenClick() {
    QString titulo = kPorConsecutivo;
    if (ui->rdbSucursal->isChecked()) titulo = QStringLiteral("DIARIO DE VENTAS (POR SUCURSAL)");
    if (ui->rdbCliente->isChecked()) titulo = QStringLiteral("DIARIO DE VENTAS (POR CLIENTE)");
    if (ui->rdbVendedor->isChecked()) titulo = QStringLiteral("DIARIO DE VENTAS (POR VENDEDOR)");
    PonTitulo(ui->grdRelacionFac, titulo);
}

// Builds the SQL text and fills valores with exactly the placeholders that the text contains, so
// the caller can bind the whole hash without knowing which filters are on. Both forms name the
// shared columns alike (cobrado, saldo, subtotal and so on), which lets Llena read either result
// with one set of field names.
QString TfrmRepRelacionFactura::ArmaConsulta(bool detalle, bool retenciones, QVariantHash &valores) const {
    QString sql;
    // The detail form returns an empty nomsucursal, so the branch column stays blank in that mode,
    // and it joins the taxed and exempt view whether or not those columns are shown.
    if (detalle) {
        // One row per row of each invoice's register, the registration
        // row first.
        sql = QStringLiteral(
            "SELECT cob.idfactura, cob.idfacturaregistro, cob.numfactura, cob.fechafactura, cob.estadofactura, "
            "'' AS nomsucursal, cob.numcliente, cob.nomcliente, cob.porcentajeiva, cob.subtotal, cob.iva, "
            "cob.totalpagar, cob.cantidadpagadafac AS cobrado, cob.saldoapagarfac AS saldo, cob.tiporegistro, "
            "cob.estadoregistropago, "
            "cob.fecharegistro, cob.formapagoficha, cob.numfichacomp, cob.nombanco, cob.cantidadpagada, "
            "cob.retiva, cob.retisr, ret.gravado, ret.exento, ret.ieps "
            "FROM vista_facturas_cobros_pagos cob "
            "LEFT JOIN vista_facturas_gravado_exento ret ON ret.idfactura = cob.idfactura "
            "WHERE cob.idempresa = :empresa AND cob.fechafactura >= :desde AND cob.fechafactura < :hasta "
            "AND cob.tipofactura = 'Cliente'");
    } else {
        sql = QStringLiteral(
            "SELECT fac.idfactura, fac.numfactura, fac.fechafactura, fac.estadofactura, fac.nomsucursal, "
            "fac.numcliente, fac.nomcliente, fac.porcentajeiva, fac.subtotal, fac.iva, fac.totalpagar, "
            "fac.cantidadpagada AS cobrado, fac.saldoapagar AS saldo, fac.ieps, fac.retiva, fac.retisr");
        // The extra view is joined only when its gravado and exento are wanted. LEFT JOIN keeps
        // invoices that have no row there, with those two fields null.
        sql += retenciones ? QStringLiteral(
                                 ", ret.gravado, ret.exento FROM vista_facturas_datos_principales fac "
                                 "LEFT JOIN vista_facturas_gravado_exento ret "
                                 "ON ret.idfactura = fac.idfactura")
                           : QStringLiteral(" FROM vista_facturas_datos_principales fac");
        sql += QStringLiteral(
            " WHERE fac.idempresa = :empresa AND fac.fechafactura >= :desde AND fac.fechafactura < :hasta "
            "AND fac.tipofactura = 'Cliente'");
    }
    const QString t = detalle ? QStringLiteral("cob.") : QStringLiteral("fac.");
    valores.insert(QStringLiteral("empresa"), dbmAdministrativo ? dbmAdministrativo->IDEmpresa : 0);
    valores.insert(QStringLiteral("desde"), ui->dtpFechaInicial->date());
    // The upper bound is the day after the chosen one and is compared with <, so an invoice
    // stamped 18:30 on the last day still counts. For 1 to 31 March the test runs from 1 March up
    // to, but not including, 1 April.
    valores.insert(QStringLiteral("hasta"), ui->dtpFechaFinal->date().addDays(1));
    const QString documento = ClaveEntrada(ui->cbxTipoDocumento->currentText());
    if (documento == QStringLiteral("SOLO CANCELADOS")) {
        sql += QStringLiteral(" AND %1estadofactura = 'Cancelado'").arg(t);
    } else if (documento != QStringLiteral("ACTIVOS Y CANCELADOS")) {
        sql += QStringLiteral(" AND %1estadofactura = 'Activo'").arg(t);
    }
    const QString moneda = ClaveEntrada(ui->cbxTipoMoneda->currentText());
    if (moneda != QStringLiteral("TODAS")) {
        sql += QStringLiteral(" AND %1idmoneda = :moneda").arg(t);
        valores.insert(QStringLiteral("moneda"), moneda.startsWith(u'D') ? IDMonedaDolares : IDMonedaPesos);
    }
    const std::pair<const char *, int> filtros[] = {{"idsucursal", IDFiltro(ui->cbxSucursal)},
                                                    {"idcliente", IDFiltro(ui->cbxCliente)},
                                                    {"idvendedor", IDFiltro(ui->cbxVendedor)}};
    for (const auto &[columna, id] : filtros) {
        // An id below 1 means that the list sets no filter on its column.
        if (id < 1) continue;
        const QString nombre = QString::fromLatin1(columna);
        // Only names from the fixed list above enter the text; the id is bound. For fac. and
        // idcliente this appends AND fac.idcliente = :idcliente, and the same name is the key in
        // valores.
        sql += QStringLiteral(" AND %1%2 = :%2").arg(t, nombre);
        valores.insert(nombre, id);
    }
    // By customer when asked, otherwise in the invoices' order; an
    // invoice's register rows stay together, registration first.
    sql += ui->rdbCliente->isChecked() ? QStringLiteral(" ORDER BY %1nomcliente, %1fechafactura, %1idfactura").arg(t)
                                       : QStringLiteral(" ORDER BY %1fechafactura, %1numfactura, %1idfactura").arg(t);
    if (detalle) sql += QStringLiteral(", cob.idfacturaregistro");
    return sql;
}

void TfrmRepRelacionFactura::btnEjecutarClick() {
    QTableView *g = ui->grdRelacionFac;
    QuitaRenglones(g);
    PonPeriodo();
    const bool retenciones = ui->chkIncluirRet->isChecked();
    Llena(ui->chkIncluirDet->isChecked(), retenciones);
    // Column 12 only separates the two blocks, so it is shown and hidden together with 13 to 17.
    for (int c = 12; c < kColumnasRelacion; ++c) g->setColumnHidden(c, !retenciones);
    // A period's invoices may be thousands of rows: each is fitted to its
    // texts as it comes into view.
    qv::sheet::ajustaAltosVisibles(g);
}

// Reads the query forward once and starts an invoice row whenever idfactura changes; in detail
// mode the repeated rows of the same invoice only add collection lines. An invoice with its
// registration and two valid collections arrives as three rows and gives one invoice row plus two
// lines below it, with its amounts added once.
void TfrmRepRelacionFactura::Llena(bool detalle, bool retenciones) {
    QTableView *g = ui->grdRelacionFac;
    ModeloRejilla *m = Modelo(g);
    QVariantHash valores;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, ArmaConsulta(detalle, retenciones, valores));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
    try {
        q.open();
    } catch (const qv::db::DbError &e) {
        // A failed query is reported and the grid is left blank. The return comes before inicia,
        // so no model update is left open.
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        DejaRenglonVacio(g);
        return;
    }
    auto s = [&q](const char *n) { return q.field(QString::fromLatin1(n)).asString(); };
    auto importe = [&q](const char *n) { return q.field(QString::fromLatin1(n)).asCurrency(); };
    qint64 anterior = 0;
    // Totals for columns 7 to 11, subtotal to balance; sumas[i] belongs to column 7 + i.
    qv::Currency sumas[5];
    m->inicia();
    for (; !q.eof(); q.next()) {
        const qint64 id = q.field(QStringLiteral("idfactura")).asInt64();
        if (id != anterior) {
            const int r = m->agregaFila();
            m->ponCelda(0, r, s("numfactura"));
            m->ponCelda(1, r, q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
            m->ponCelda(2, r, s("estadofactura"));
            m->ponCelda(3, r, s("nomsucursal"));
            m->ponCelda(4, r, s("numcliente"));
            m->ponCelda(5, r, s("nomcliente"));
            // A cancelled invoice shows no amounts and adds nothing.
            if (s("estadofactura") == QStringLiteral("Activo")) {
                m->ponCelda(6, r, importe("porcentajeiva").toString(2));
                const char *columnas[] = {"subtotal", "iva", "totalpagar", "cobrado", "saldo"};
                for (int i = 0; i < 5; ++i) {
                    const qv::Currency v = importe(columnas[i]);
                    m->ponCelda(7 + i, r, formato::miles(v));
                    sumas[i] += v;
                }
            }
            if (retenciones) {
                const char *columnas[] = {"gravado", "exento", "ieps", "retiva", "retisr"};
                for (int i = 0; i < 5; ++i) m->ponCelda(13 + i, r, importe(columnas[i]).toString(2));
            }
        }
        // Every collection of the invoice on a line of its own below it;
        // the registration, a cancelled or returned collection and the
        // cancellation of the invoice are none.
        const QString pago = detalle ? s("estadoregistropago").trimmed() : QString();
        // detalle is tested first because tiporegistro exists only in the detail query; in the
        // other mode the field is never read.
        if (detalle && s("tiporegistro") != QStringLiteral("Alta") && pago != QStringLiteral("Cancelado") &&
            pago != QStringLiteral("Devuelto")) {
            const int r = m->agregaFila();
            // A collection line reuses the invoice columns for other data: its date under FECHA,
            // formapagoficha under ESTATUS, the bank under CLIENTE and the amount under NOMBRE DEL
            // CLIENTE. The amount stays out of columns 7 to 11 and out of the totals.
            m->ponCelda(1, r, q.field(QStringLiteral("fecharegistro")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
            m->ponCelda(2, r, s("formapagoficha"));
            m->ponCelda(3, r, s("numfichacomp"));
            m->ponCelda(4, r, s("nombanco"));
            m->ponCelda(5, r, formato::miles(importe("cantidadpagada")));
        }
        anterior = id;
    }
    q.close();
    // An empty row sets the totals apart. Both rows are written even when the query returns
    // nothing.
    m->agregaFila();
    const int r = m->agregaFila();
    m->ponCelda(6, r, QStringLiteral("TOTALES"));
    for (int i = 0; i < 5; ++i) m->ponCelda(7 + i, r, formato::miles(sumas[i]));
    m->ponNegrita(r);
    m->termina();
}

void TfrmRepRelacionFactura::btnLimpiarClick() {
    auto *u = ui.get();
    PreparaGrid();
    const QDate hoy = Hoy();
    u->dtpFechaInicial->setDate(hoy);
    u->dtpFechaFinal->setDate(hoy);
    for (QComboBox *c : {u->cbxSucursal, u->cbxCliente, u->cbxVendedor, u->cbxTipoDocumento, u->cbxTipoMoneda})
        c->setCurrentIndex(0);
    u->chkIncluirDet->setChecked(false);
    u->chkIncluirRet->setChecked(false);
}

void TfrmRepRelacionFactura::btnEnviarXLSClick() {
    // The rows are fitted to their texts as they come into view (the workbook
    // takes every cell's whole text whatever its row's height).
    qv::sheet::ajustaAltosVisibles(ui->grdRelacionFac);
    // The set names the amount columns, subtotal to balance, whose cells hold text already
    // formatted by formato::miles.
    ExportaExcel(ui->grdRelacionFac,
                 QStringLiteral("REPORTE RELACION FACTURAS ") + Hoy().toString(QStringLiteral("dd-MM-yyyy")),
                 {7, 8, 9, 10, 11});
}

void TfrmRepRelacionFactura::btnVistaPreviaClick() {
    VistaPrevia(ui->grdRelacionFac, {QStringLiteral("Reporte Relación de Facturas")}, true);
}

void TfrmRepRelacionFactura::btnImprimirClick() {
    Imprime(ui->grdRelacionFac, {QStringLiteral("Reporte Relación de Facturas")}, true);
}

void TfrmRepRelacionFactura::btnSalirClick() {
    close();
}
