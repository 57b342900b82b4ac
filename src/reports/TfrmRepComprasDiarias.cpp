/*
 * Writes a statement of account for suppliers into a grid: each supplier's opening balance, its
 * invoices with what was paid against them, and closing totals. The constructor builds the grid
 * and the fixed lists, and FormShow sets the filters each time the window is shown. The combo
 * handlers turn the visible choices into the ids and texts that ArmaConsulta later uses. A run
 * clears the grid, checks those choices, reads the rows whole, fetches the opening balances and
 * then writes the blocks in the order the query returned them.
 */
#include "reports/TfrmRepComprasDiarias.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/sheet/AltosVisibles.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepComprasDiarias.h"

#include <QTableView>

using namespace qv::documents;

TfrmRepComprasDiarias *frmRepComprasDiarias = nullptr;

QV_REGISTRA_VENTANA(TfrmRepComprasDiarias, frmRepComprasDiarias)

namespace {
// Columns 10 to 12 exist but are hidden; ten remain on screen.
constexpr int kColumnasCompras = 13;
// Rows 0 to 3 are headings, with the column titles on row 3.
constexpr int kFijasCompras = 4;

// Cuts at the first comma and then at the first period of what is left: "Uno Dos, S.A." becomes
// "Uno Dos", and "A.B. Tours" becomes "A". A name with neither comes back whole.
QString nombreCorto(QString nombre) {
    if (const int i = nombre.indexOf(u','); i >= 0) nombre.truncate(i);
    if (const int i = nombre.indexOf(u'.'); i >= 0) nombre.truncate(i);
    return nombre;
}
}  // namespace

TfrmRepComprasDiarias::TfrmRepComprasDiarias(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepComprasDiarias>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    // activated fires for the user's choice and not for setCurrentIndex. Refilling a list in code
    // therefore runs no handler, and the methods that do so call the handler themselves.
    connect(u->cbxTipoProveedor, &QComboBox::activated, this, [this] { cbxTipoProveedorChange(); });
    connect(u->cbxTipoMoneda, &QComboBox::activated, this, [this] { cbxTipoMonedaChange(); });
    connect(u->cbxNomProv, &QComboBox::activated, this, [this] { cbxNomProvChange(); });
    ConectaBotones(this, u);
    const QDate hoy = Hoy();
    u->dtpFechaIni->setDate(hoy);
    u->dtpFechaFin->setDate(hoy);
    // FormShow selects entries by position, so "Todas" and "Bienes" have to stay first to be the
    // defaults. cbxTipoMonedaChange compares these currency texts, so a changed wording has to be
    // changed there too.
    u->cbxTipoMoneda->addItems({QStringLiteral("Todas"), QStringLiteral("Pesos"), QStringLiteral("Dólares")});
    u->cbxTipoProveedor->addItems({QStringLiteral("Bienes"), QStringLiteral("Servicios")});
    NombreCorto = nombreCorto(dbmAdministrativo ? dbmAdministrativo->RazonSocial : QString()).toUpper();

    QList<Encabezado> e = {{2, 0, QString(), 1, 10}};
    const QStringList titulos = {QStringLiteral("FECHA"),         QStringLiteral("SERIE FOLIO"),
                                 QStringLiteral("CONCEPTO"),      QStringLiteral("MONEDA"),
                                 QStringLiteral("TIPO CAMBIO"),   QStringLiteral("CARGOS"),
                                 QStringLiteral("ABONOS"),        QStringLiteral("SALDO DEL DOCUMENTO"),
                                 QStringLiteral("DIAS VENCIDOS"), QStringLiteral("FECHA DEL VENCIMIENTO"),
                                 QStringLiteral("NOMCLIENTE"),    QStringLiteral("IDPROVEEDOR"),
                                 QStringLiteral("IDFACTURA")};
    for (int c = 0; c < kColumnasCompras; ++c) e << Encabezado{3, c, titulos[c]};
    QTableView *g = u->grdFacCte;
    ModeloRejilla *m = PreparaRejilla(g, kColumnasCompras, kFijasCompras, NombreCorto, QString(), e,
                                      {80, 100, 184, 80, 90, 90, 90, 90, 80, 80});
    // ponCelda takes the column first and then the row, the reverse of Encabezado: this is column
    // 0 of row 2.
    m->ponCelda(0, 2, LineaFechaReporte(79, u->cbxTipoMoneda->currentText()));
    for (int f = 0; f < 3; ++f) m->ponNegrita(f);
    // Exchange rate, charges, payments and balance are aligned right; the dates and the days
    // overdue are centred.
    for (int c = 4; c <= 7; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {0, 8, 9}) m->alineacion.insert(c, Qt::AlignCenter);
    for (int c = 10; c < kColumnasCompras; ++c) g->setColumnHidden(c, true);
    // All four borders on the heading rows and none on the rows below; the column does not matter.
    PonBordes(g, [](int, int fila) { return fila < kFijasCompras ? int(Todos) : 0; });
}

TfrmRepComprasDiarias::~TfrmRepComprasDiarias() {
    if (frmRepComprasDiarias == this) frmRepComprasDiarias = nullptr;
}

// The order matters. The currency ids must be known before cbxTipoMonedaChange picks one of them,
// and cbxTipoProveedorChange must set TipoProveedor before btnCancelarClick writes it into the
// title.
void TfrmRepComprasDiarias::FormShow() {
    if (func) {
        IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
        IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    }
    ui->cbxTipoMoneda->setCurrentIndex(0);
    cbxTipoMonedaChange();
    ui->cbxTipoProveedor->setCurrentIndex(0);
    cbxTipoProveedorChange();
    btnCancelarClick();
    ui->btnEjecutar->setFocus();
}

void TfrmRepComprasDiarias::cbxTipoProveedorChange() {
    TipoProveedor = ui->cbxTipoProveedor->currentText();
    // An empty first entry, the company's suppliers of the type as "name -
    // number", then "Todos" (chosen).
    QComboBox *l = ui->cbxNomProv;
    l->clear();
    l->addItem(QString(), 0);
    if (dbmAdministrativo) {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT idproveedor, numproveedor, nomproveedor FROM proveedores "
                                       "WHERE idempresa = :empresa AND tipoproveedor = :tipo "
                                       "ORDER BY nomproveedor, numproveedor"));
        q.bind(QStringLiteral("empresa"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("tipo"), TipoProveedor);
        q.open();
        for (; !q.eof(); q.next())
            l->addItem(q.field(QStringLiteral("nomproveedor")).asString() + QStringLiteral(" - ") +
                           q.field(QStringLiteral("numproveedor")).asString(),
                       q.field(QStringLiteral("idproveedor")).asInteger());
    }
    l->addItem(QStringLiteral("Todos"), 0);
    l->setCurrentIndex(l->count() - 1);
    // Called by hand because setCurrentIndex does not emit activated; otherwise IDProveedor would
    // keep a supplier of the previous type.
    cbxNomProvChange();
}

// Maps the text to an id, with or without the accent in "DÓLARES". Any other text gives 0, which
// ArmaConsulta takes as no currency filter. If FormShow could not load the ids, choosing "Pesos"
// gives 0 as well, and btnEjecutarClick then refuses to run.
void TfrmRepComprasDiarias::cbxTipoMonedaChange() {
    const QString t = ui->cbxTipoMoneda->currentText().trimmed().toUpper();
    IDMoneda = t == QStringLiteral("PESOS")                                       ? IDMonedaPesos
               : t == QStringLiteral("DÓLARES") || t == QStringLiteral("DOLARES") ? IDMonedaDolares
                                                                                  : 0;
}

void TfrmRepComprasDiarias::cbxNomProvChange() {
    ui->edtBuscarCliente->clear();
    const int i = ui->cbxNomProv->currentIndex();
    IDProveedor = i > 0 ? ui->cbxNomProv->currentData().toInt() : 0;
    if (IDProveedor > 0) ui->edtBuscarCliente->setText(ui->cbxNomProv->currentText());
}

// Rewrites the title on row 1 with the current supplier type and leaves the grid without results;
// the filters stay as they are. FormShow and btnEjecutarClick use it too, to start from an empty
// grid.
void TfrmRepComprasDiarias::btnCancelarClick() {
    QTableView *g = ui->grdFacCte;
    ModeloRejilla *m = Modelo(g);
    m->ponCelda(
        0, 1, QStringLiteral("PROVEEDORES (") + TipoProveedor.toUpper() + QStringLiteral(") ESTADO DE CUENTA GENERAL"));
    m->avisaFilas(1, 1);
    DejaRenglonVacio(g);
}

void TfrmRepComprasDiarias::btnEjecutarClick() {
    // Clearing comes before the checks, so a refused run leaves an empty grid and not the previous
    // results under changed filters.
    btnCancelarClick();
    if (ui->cbxNomProv->currentText().trimmed().toUpper() != QStringLiteral("TODOS") && IDProveedor <= 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar un proveedor"));
        ui->cbxNomProv->setFocus();
        return;
    }
    const QString moneda = ui->cbxTipoMoneda->currentText().trimmed().toUpper();
    // Without this check, a named currency whose id is 0 would lose its condition in ArmaConsulta
    // and the report would list every currency.
    if (moneda != QStringLiteral("TODOS") && moneda != QStringLiteral("TODAS") && IDMoneda <= 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de moneda válido"));
        ui->cbxTipoMoneda->setFocus();
        return;
    }
    LlenaComprasDiarias();
}

// Returns the SQL and puts into valores one entry for each placeholder in it. An optional
// condition adds its text and its value together; the two must stay paired, because the caller
// binds whatever valores holds.
QString TfrmRepComprasDiarias::ArmaConsulta(QVariantHash &valores) const {
    QString sql = QStringLiteral(
        "SELECT idproveedor, numproveedor, nomproveedor, idfactura, numfaccomp, cantidadpagada, idmoneda, "
        "tipomoneda, tipocambio, fechavencimiento, totalpagar, formapago, diasvencidos, numfichacomp, numnota, "
        "numchequecomp, tipocheque, numfichacompanti, fecharegistro, tiporegistro "
        "FROM vista_facturas_cobros_pagos WHERE tipofactura = 'Proveedor' AND idempresa = :empresa "
        "AND idsucursal = :sucursal AND fechafactura >= :desde AND fechafactura < :hasta");
    valores.insert(QStringLiteral("empresa"), dbmAdministrativo ? dbmAdministrativo->IDEmpresa : 0);
    valores.insert(QStringLiteral("sucursal"), dbmAdministrativo ? dbmAdministrativo->IDSucursal : 0);
    valores.insert(QStringLiteral("desde"), ui->dtpFechaIni->date());
    // The upper limit is the day after the last one, compared with "<". For 1 to 31 March the
    // query takes from 1 March up to but not including 1 April, so an invoice with a time on the
    // 31st is included. The range tests the invoice date, while the grid shows fecharegistro, so a
    // payment's date may lie outside it.
    valores.insert(QStringLiteral("hasta"), ui->dtpFechaFin->date().addDays(1));
    if (!TipoProveedor.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND tipoproveedor = :tipo");
        valores.insert(QStringLiteral("tipo"), TipoProveedor);
    }
    if (ui->cbxNomProv->currentText().trimmed().toUpper() != QStringLiteral("TODOS")) {
        sql += QStringLiteral(" AND idproveedor = :proveedor");
        valores.insert(QStringLiteral("proveedor"), IDProveedor);
    }
    // 0 stands for every currency and adds no condition.
    if (IDMoneda > 0) {
        sql += QStringLiteral(" AND idmoneda = :moneda");
        valores.insert(QStringLiteral("moneda"), IDMoneda);
    }
    // An invoice's registration ("Alta") before its payments.
    sql += QStringLiteral(
        " ORDER BY idmoneda, nomproveedor, numproveedor, fechafactura, idfactura, tiporegistro DESC, fecharegistro, "
        "formapago, idfacturaregistro");
    // LlenaComprasDiarias starts a block at each change of supplier and closes an invoice at each
    // change of idfactura, so it depends on this order to find related rows together.
    return sql;
}

void TfrmRepComprasDiarias::LlenaComprasDiarias() {
    QTableView *g = ui->grdFacCte;
    ModeloRejilla *m = Modelo(g);
    QVariantHash valores;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, ArmaConsulta(valores));
    // Values are bound by name, so the hash's arbitrary order does no harm.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
    QuitaRenglones(g);
    // The rows are read whole first, so that the opening balances of every
    // listed supplier come from one query.
    struct Fila {
        // One line of the statement. A registration fills cargo and vence, any other record fills
        // abono, so the amount not used stays zero and can be added without a test.
        int idProveedor;
        qint64 idFactura;
        QString nomProveedor, folio, concepto, dias;
        QDate fecha, vence;
        qv::Currency cargo, abono;
    };
    QList<Fila> filas;
    QList<int> proveedores;
    try {
        q.open();
        for (; !q.eof(); q.next()) {
            auto s = [&q](const char *n) { return q.field(QString::fromLatin1(n)).asString(); };
            Fila f;
            f.idProveedor = q.field(QStringLiteral("idproveedor")).asInteger();
            f.idFactura = q.field(QStringLiteral("idfactura")).asInt64();
            f.nomProveedor = s("nomproveedor");
            f.fecha = q.field(QStringLiteral("fecharegistro")).asDate();
            f.dias = s("diasvencidos");
            // Replaced below for a registration; payments keep it.
            f.vence = SinFecha();
            const QString forma = s("formapago").trimmed().toUpper();
            if (s("tiporegistro").trimmed().toUpper() == QStringLiteral("ALTA")) {
                f.folio = s("numfaccomp"), f.concepto = QStringLiteral("FACTURA");
                f.cargo = q.field(QStringLiteral("totalpagar")).asCurrency();
                f.vence = q.field(QStringLiteral("fechavencimiento")).asDate();
            } else {
                // The amount is taken before the payment form is looked at, so a form not listed
                // here still counts in the sums, with folio and concept left blank.
                f.abono = q.field(QStringLiteral("cantidadpagada")).asCurrency();
                if (forma == QStringLiteral("FICHA")) {
                    f.folio = s("numfichacomp"), f.concepto = QStringLiteral("FICHA DEPÓSITO");
                } else if (forma == QStringLiteral("NOTA")) {
                    f.folio = s("numnota"), f.concepto = QStringLiteral("NOTA CRÉDITO");
                } else if (forma == QStringLiteral("ANTICIPO")) {
                    f.folio = s("numfichacompanti"), f.concepto = QStringLiteral("ANTICIPO");
                } else if (forma == QStringLiteral("CHEQUE")) {
                    f.folio = s("numchequecomp"), f.concepto = s("tipocheque").toUpper();
                }
            }
            // Each supplier is listed once, however many rows it has, for the balance request
            // below.
            if (!proveedores.contains(f.idProveedor)) proveedores << f.idProveedor;
            filas << f;
        }
        q.close();
    } catch (const qv::db::DbError &e) {
        // Nothing has been written to the grid at this point, so a failure leaves one empty row
        // and no partial statement.
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        DejaRenglonVacio(g);
        return;
    }
    // One call for all the listed suppliers, with the first day of the range as the date.
    const QHash<int, qv::Currency> saldos = SaldosInicialesProveedores(proveedores, ui->dtpFechaIni->date());
    using qv::Currency;
    // proveedor 0 means that no block is open, and filaFactura -1 that the current invoice has no
    // row to receive a balance.
    int proveedor = 0, filaFactura = -1;
    qint64 factura = 0;
    Currency saldoInicial, cargos, abonos, cargosFac, abonosFac;
    QList<int> filasProveedor;
    // The balance belongs on the invoice's own row but is known only after its last payment, so
    // that row's number is kept until now. A charge of 1,000.00 with payments of 300.00 and 200.00
    // puts 500.00 there; a fully paid invoice leaves the cell blank. The sums and the row are then
    // reset for the next invoice.
    auto cierraFactura = [&] {
        const Currency saldo = cargosFac - abonosFac;
        if (filaFactura >= 0 && !saldo.isZero()) m->ponCelda(7, filaFactura, formato::miles(saldo));
        cargosFac = abonosFac = Currency();
        filaFactura = -1;
    };
    // Closes the last invoice first, since no later row will do it. An opening balance of 200.00,
    // charges of 1,000.00 and payments of 500.00 end in 700.00. saldoInicial is not reset because
    // the next supplier's block assigns it.
    auto cierraProveedor = [&] {
        cierraFactura();
        const int r = m->agregaFila();
        m->ponCelda(5, r, formato::miles(cargos));
        m->ponCelda(6, r, formato::miles(abonos));
        m->ponCelda(7, r, formato::miles(saldoInicial + cargos - abonos));
        cargos = abonos = Currency();
    };
    m->inicia();
    for (const Fila &f : filas) {
        if (f.idProveedor != proveedor) {
            if (proveedor != 0) cierraProveedor();
            int r = m->agregaFila();
            m->ponCelda(0, r, f.nomProveedor);
            m->ponNegrita(r);
            filasProveedor << r;
            r = m->agregaFila();
            m->ponCelda(2, r, QStringLiteral("Saldo Inicial"));
            // QHash::value returns a default Currency for a supplier missing from the result,
            // which is zero and leaves the cell blank.
            saldoInicial = saldos.value(f.idProveedor);
            if (!saldoInicial.isZero()) m->ponCelda(7, r, formato::miles(saldoInicial));
            m->ponCelda(11, r, QString::number(f.idProveedor));
            proveedor = f.idProveedor;
            factura = 0;
        } else if (f.idFactura != factura) {
            // Needed only when the invoice changes within the same supplier; on a change of
            // supplier cierraProveedor has already closed it.
            cierraFactura();
        }
        const int r = m->agregaFila();
        m->ponCelda(0, r, f.fecha.toString(QStringLiteral("dd/MM/yyyy")));
        m->ponCelda(1, r, f.folio);
        m->ponCelda(2, r, f.concepto);
        // Only amounts above zero are written, so an invoice row shows no payment and a payment
        // row shows no charge.
        if (f.cargo > Currency()) m->ponCelda(5, r, formato::miles(f.cargo));
        if (f.abono > Currency()) m->ponCelda(6, r, formato::miles(f.abono));
        m->ponCelda(8, r, f.dias);
        m->ponCelda(9, r, f.vence.toString(QStringLiteral("dd/MM/yyyy")));
        m->ponCelda(12, r, QString::number(f.idFactura));
        // Recognises the invoice by the concept text given while reading; if that wording changes,
        // this test has to change with it or no invoice balance is written.
        if (f.concepto == QStringLiteral("FACTURA")) filaFactura = r;
        // Two pairs of sums run side by side: this one lasts until the supplier closes, the next
        // until the invoice closes.
        cargos += f.cargo, abonos += f.abono;
        cargosFac += f.cargo, abonosFac += f.abono;
        factura = f.idFactura;
    }
    // The loop closes a supplier only when another follows, so the last one is closed here; with
    // no rows there is nothing to close, and a blank row is added instead.
    if (proveedor != 0) cierraProveedor();
    if (filas.isEmpty()) m->agregaFila();
    m->termina();
    for (int r : filasProveedor) UneCeldas(g, r, 0, 3);
}

void TfrmRepComprasDiarias::btnEnviarXLSClick() {
    // The rows are fitted to their texts as they come into view (the workbook
    // takes every cell's whole text whatever its row's height).
    qv::sheet::ajustaAltosVisibles(ui->grdFacCte);
    // Columns 5 to 7 are charges, payments and balance. The title takes the supplier type held at
    // the moment of the export.
    ExportaExcel(ui->grdFacCte,
                 QStringLiteral("ESTADO DE CUENTA PROVEEDORES ") + TipoProveedor.toUpper() + u' ' + NombreCorto,
                 {5, 6, 7});
}

void TfrmRepComprasDiarias::btnVistaPreviaClick() {
    VistaPrevia(ui->grdFacCte, {QStringLiteral("Reporte Facturas de Clientes")}, true);
}

void TfrmRepComprasDiarias::btnImprimirClick() {
    Imprime(ui->grdFacCte, {QStringLiteral("Reporte Facturas de Clientes")}, true);
}

void TfrmRepComprasDiarias::btnSalirClick() {
    close();
}
