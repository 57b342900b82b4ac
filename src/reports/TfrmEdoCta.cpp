/*
 * Builds a customer account statement in a grid and sends it to a workbook, the preview or the
 * printer. Running it clears the grid, zeroes the totals, lets Llena append the movements grouped
 * by customer and lets Totales append the closing summary. The three totals are members: Llena
 * adds to them row by row and Totales reads them, so that order has to be kept. The grid's model
 * is filled between inicia and termina, and its cells are addressed column first, then row.
 */
#include "reports/TfrmEdoCta.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/sheet/AltosVisibles.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmEdoCta.h"

#include <QTableView>

using namespace qv::documents;

TfrmEdoCta *frmEdoCta = nullptr;

QV_REGISTRA_VENTANA(TfrmEdoCta, frmEdoCta)

namespace {
// The first four rows are headings: three title rows and the row of column titles. Column 10 is
// hidden, so ten columns are seen.
constexpr int kColumnasEdoCta = 11;
constexpr int kFijasEdoCta = 4;
}  // namespace

TfrmEdoCta::TfrmEdoCta(QWidget *parent) : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmEdoCta>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    connect(u->cbxNomCte, &QComboBox::activated, this, [this] { cbxNomCteChange(); });
    ConectaBotones(this, u);
    // Read once, so both ends of the period start on the same day.
    const QDate hoy = Hoy();
    u->dtpFechaIni->setDate(hoy);
    u->dtpFechaFin->setDate(hoy);
    u->cbxTipoMoneda->addItems({QStringLiteral("Todas"), QStringLiteral("Pesos"), QStringLiteral("Dólares")});
    QString nombre = dbmAdministrativo ? dbmAdministrativo->RazonSocial : QString();
    // Cuts the company name at its first comma and then at its first period, to drop the legal
    // suffix: "Abc, S.A. de C.V." gives "ABC", while "Abc S.A. de C.V." gives "ABC S".
    if (const int i = nombre.indexOf(u','); i >= 0) nombre.truncate(i);
    if (const int i = nombre.indexOf(u'.'); i >= 0) nombre.truncate(i);
    NombreCorto = nombre.toUpper();

    QList<Encabezado> e = {{2, 0, QString(), 1, 10}};
    const QStringList titulos = {QStringLiteral("FECHA"),         QStringLiteral("SERIE FOLIO"),
                                 QStringLiteral("CONCEPTO"),      QStringLiteral("MONEDA"),
                                 QStringLiteral("TIPO CAMBIO"),   QStringLiteral("CARGOS"),
                                 QStringLiteral("ABONOS"),        QStringLiteral("SALDO DEL DOCUMENTO"),
                                 QStringLiteral("DIAS VENCIDOS"), QStringLiteral("FECHA DEL VENCIMIENTO"),
                                 QStringLiteral("NOMCLIENTE")};
    for (int c = 0; c < kColumnasEdoCta; ++c) e << Encabezado{3, c, titulos[c]};
    QTableView *g = u->grdFacCte;
    ModeloRejilla *m =
        PreparaRejilla(g, kColumnasEdoCta, kFijasEdoCta, NombreCorto, QStringLiteral("CLIENTES MONEDA NACIONAL"), e,
                       {80, 100, 184, 80, 90, 90, 90, 90, 80, 80, 80});
    m->ponCelda(0, 2, LineaFechaReporte(79, QStringLiteral("Moneda Nacional")));
    for (int f = 0; f < 3; ++f) m->ponNegrita(f);
    for (int c : {0, 1, 3, 8, 9}) m->alineacion.insert(c, Qt::AlignCenter);
    // Columns 4 to 7 hold the exchange rate and the amounts, aligned right so their digits line
    // up.
    for (int c = 4; c <= 7; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    g->setColumnHidden(10, true);
    // Only the heading rows get borders; 0 leaves the rows of the statement without them.
    PonBordes(g, [](int, int fila) { return fila < kFijasEdoCta ? int(Todos) : 0; });
}

TfrmEdoCta::~TfrmEdoCta() {
    // Another instance may have taken the global pointer, so it is cleared only while it still
    // points here.
    if (frmEdoCta == this) frmEdoCta = nullptr;
}

void TfrmEdoCta::FormShow() {
    if (func) {
        IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
        IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    }
    // An empty first entry, the company's customers by name, then "Todos"
    // (chosen).
    QComboBox *l = ui->cbxNomCte;
    // Cleared first, so showing the form again does not list the customers twice.
    l->clear();
    l->addItem(QString(), 0);
    if (dbmAdministrativo) {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT idcliente, nomcliente FROM clientes WHERE idempresa = :empresa "
                                       "AND tipocliente = 'Cliente' ORDER BY nomcliente, idcliente"));
        q.bind(QStringLiteral("empresa"), dbmAdministrativo->IDEmpresa);
        q.open();
        for (; !q.eof(); q.next())
            l->addItem(q.field(QStringLiteral("nomcliente")).asString(),
                       q.field(QStringLiteral("idcliente")).asInteger());
    }
    l->addItem(QStringLiteral("Todos"), 0);
    l->setCurrentIndex(l->count() - 1);
    // Choosing an entry from code does not send activated, so the search box is brought up to date
    // by hand.
    cbxNomCteChange();
}

void TfrmEdoCta::cbxNomCteChange() {
    ui->edtBuscarCliente->setText(ui->cbxNomCte->currentText());
}

// Puts back the title in row 1 and leaves the list blank. btnEjecutarClick also starts here, so a
// run refused by its checks shows no rows from an earlier one.
void TfrmEdoCta::btnCancelarClick() {
    ModeloRejilla *m = Modelo(ui->grdFacCte);
    m->ponCelda(0, 1, QStringLiteral("CLIENTES MONEDA NACIONAL"));
    m->avisaFilas(1, 1);
    DejaRenglonVacio(ui->grdFacCte);
}

// Returns the statement's SQL and puts into valores one value for each placeholder in it. The
// customer and currency conditions are optional, so each one's text and value are added together;
// Llena binds whatever valores holds.
QString TfrmEdoCta::ArmaConsulta(bool pesos, QVariantHash &valores) const {
    QString sql = QStringLiteral(
        "SELECT idfactura, idfacturaregistro, fecharegistro, numfaccomp, idcliente, nomcliente, tipocambio, "
        "tiporegistro, totalpagar, cantidadpagada, fechavencimiento, numfichacomp, numnota, numcheque, "
        "numfichacompanti, formapago FROM vista_facturas_cobros_pagos WHERE tipofactura = 'Cliente' "
        "AND idempresa = :empresa AND idsucursal = :sucursal AND fecharegistro >= :desde AND fecharegistro < :hasta");
    valores.insert(QStringLiteral("empresa"), dbmAdministrativo ? dbmAdministrativo->IDEmpresa : 0);
    valores.insert(QStringLiteral("sucursal"), dbmAdministrativo ? dbmAdministrativo->IDSucursal : 0);
    valores.insert(QStringLiteral("desde"), ui->dtpFechaIni->date());
    // The end is the day after the last date, compared with "<", so records with a time of day are
    // kept. For 1 to 31 January the limit is 1 February, and a record of the 31st at 18:30 is
    // included.
    valores.insert(QStringLiteral("hasta"), ui->dtpFechaFin->date().addDays(1));
    if (ui->cbxNomCte->currentText().trimmed().toUpper() != QStringLiteral("TODOS")) {
        sql += QStringLiteral(" AND idcliente = :cliente");
        valores.insert(QStringLiteral("cliente"), ui->cbxNomCte->currentData().toInt());
    }
    if (pesos) {
        sql += QStringLiteral(" AND idmoneda = :moneda");
        valores.insert(QStringLiteral("moneda"), IDMonedaPesos);
    }
    // Llena depends on this order: it opens a group when the name changes, so a customer's rows
    // must come together, and by date an invoice normally precedes its payments.
    sql += QStringLiteral(" ORDER BY nomcliente, idcliente, fecharegistro, formapago, idfacturaregistro");
    return sql;
}

void TfrmEdoCta::btnEjecutarClick() {
    btnCancelarClick();
    if (ui->cbxNomCte->currentIndex() < 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar un método de búsqueda de clientes"));
        ui->cbxNomCte->setFocus();
        return;
    }
    if (ui->cbxTipoMoneda->currentIndex() < 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de moneda"));
        ui->cbxTipoMoneda->setFocus();
        return;
    }
    // Zeroed here and not in Llena, because "Dólares" skips Llena and Totales must then print
    // zeros and not the previous run's amounts.
    TotalCargos = TotalAbonos = TotalSaldo = qv::Currency();
    // A statement in national currency: "Dólares" lists nothing.
    const QString moneda = ClaveEntrada(ui->cbxTipoMoneda->currentText());
    if (moneda == QStringLiteral("TODAS") || moneda == QStringLiteral("PESOS"))
        Llena(moneda == QStringLiteral("PESOS"));
    Totales();
}

// Appends the movements, a name row and a "Saldo Inicial" row opening each customer's group, and
// adds their amounts to the totals. If the query fails it returns before inicia, so no update of
// the model is left open and the totals stay at zero.
void TfrmEdoCta::Llena(bool pesos) {
    QTableView *g = ui->grdFacCte;
    ModeloRejilla *m = Modelo(g);
    // Looked up before the statement's query is open on the connection.
    const QString nomMoneda = func ? func->TipoMonedaPorID(IDMonedaPesos) : QString();
    QVariantHash valores;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, ArmaConsulta(pesos, valores));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
    try {
        q.open();
    } catch (const qv::db::DbError &e) {
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        return;
    }
    auto s = [&q](const char *n) { return q.field(QString::fromLatin1(n)).asString(); };
    QString grupo;
    // Remembers the name rows, whose cells are joined once the model has been filled.
    QList<int> filasGrupo;
    // The invoice a credit applies to gives its amount and due date.
    QHash<qint64, std::pair<qv::Currency, QDate>> facturas;
    m->inicia();
    for (; !q.eof(); q.next()) {
        const QString nombre = s("nomcliente").toUpper();
        // The names are compared in upper case, so a difference in case alone does not open a new
        // group.
        if (nombre != grupo) {
            grupo = nombre;
            int r = m->agregaFila();
            m->ponCelda(0, r, nombre);
            m->ponNegrita(r);
            filasGrupo << r;
            r = m->agregaFila();
            m->ponCelda(2, r, QStringLiteral("Saldo Inicial"));
        }
        const qint64 idFactura = q.field(QStringLiteral("idfactura")).asInt64();
        const QString forma = s("formapago").trimmed();
        const QString tipo = s("tiporegistro").trimmed();
        QString folio, concepto;
        // An invoice's registration comes under "Alta" and is remembered for its later payments.
        // Other records take their folio from the field that matches the form of payment; an
        // unlisted form leaves folio and concept blank.
        if (tipo == QStringLiteral("Alta")) {
            folio = s("numfaccomp"), concepto = QStringLiteral("Factura");
            facturas.insert(idFactura, {q.field(QStringLiteral("totalpagar")).asCurrency(),
                                        q.field(QStringLiteral("fechavencimiento")).asDate()});
        } else if (forma == QStringLiteral("Ficha")) {
            folio = s("numfichacomp"), concepto = QStringLiteral("Ficha");
        } else if (forma == QStringLiteral("Nota")) {
            folio = s("numnota"), concepto = QStringLiteral("Nota");
        } else if (forma == QStringLiteral("Anticipo")) {
            folio = s("numfichacompanti"), concepto = QStringLiteral("Anticipo");
        } else if (forma == QStringLiteral("Cheque")) {
            folio = s("numcheque"), concepto = QStringLiteral("Cheque");
        }
        // An "Alta" counts only as a charge and an "Abono" only as a credit. Another record type
        // would be listed but add zero to both totals.
        const qv::Currency cargo =
            tipo == QStringLiteral("Alta") ? q.field(QStringLiteral("totalpagar")).asCurrency() : qv::Currency();
        const qv::Currency abono =
            tipo == QStringLiteral("Abono") ? q.field(QStringLiteral("cantidadpagada")).asCurrency() : qv::Currency();
        const int r = m->agregaFila();
        m->ponCelda(0, r, q.field(QStringLiteral("fecharegistro")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        m->ponCelda(1, r, folio);
        m->ponCelda(2, r, concepto);
        m->ponCelda(3, r, nomMoneda);
        m->ponCelda(4, r, q.field(QStringLiteral("tipocambio")).asRate().toShortString(2));
        m->ponCelda(5, r, formato::miles(cargo));
        m->ponCelda(6, r, formato::miles(abono));
        // An invoice finds itself here, having just been stored. A payment finds its invoice only
        // if that was listed earlier in this run; for an invoice registered before the first date,
        // columns 7 and 9 stay blank.
        if (facturas.contains(idFactura)) {
            m->ponCelda(7, r, formato::miles(facturas.value(idFactura).first));
            m->ponCelda(9, r, facturas.value(idFactura).second.toString(QStringLiteral("dd/MM/yyyy")));
        }
        TotalCargos += cargo;
        TotalAbonos += abono;
    }
    q.close();
    m->termina();
    for (int r : filasGrupo) UneCeldas(g, r, 0, 3);
}

// Appends the totals row and a summary below it. With charges of 1,000 and credits of 400, the
// totals row shows 1,000, 400 and 600, and the summary repeats the three amounts one under
// another.
void TfrmEdoCta::Totales() {
    ModeloRejilla *m = Modelo(ui->grdFacCte);
    // What the customers owe: the charges less the credits.
    TotalSaldo = TotalCargos - TotalAbonos;
    m->inicia();
    int r = m->agregaFila();
    m->ponCelda(4, r, QStringLiteral("TOTALES"));
    m->ponCelda(5, r, formato::miles(TotalCargos));
    m->ponCelda(6, r, formato::miles(TotalAbonos));
    m->ponCelda(7, r, formato::miles(TotalSaldo));
    m->ponNegrita(r);
    // An empty row to set the summary apart from the totals.
    m->agregaFila();
    r = m->agregaFila();
    m->ponCelda(3, r, QStringLiteral("TOTALES"));
    m->ponCelda(4, r, QStringLiteral("Saldo Inicial"));
    m->ponNegrita(r);
    const std::pair<QString, qv::Currency> resumen[] = {{QStringLiteral("(+) Cargos"), TotalCargos},
                                                        {QStringLiteral("(-) Abonos"), TotalAbonos},
                                                        {QStringLiteral("Saldo Final"), TotalSaldo}};
    for (const auto &[etiqueta, valor] : resumen) {
        r = m->agregaFila();
        m->ponCelda(4, r, etiqueta);
        m->ponCelda(5, r, formato::miles(valor));
        m->ponNegrita(r);
    }
    m->agregaFila();
    m->termina();
}

void TfrmEdoCta::btnEnviarXLSClick() {
    // The rows are fitted to their texts as they come into view (the workbook
    // takes every cell's whole text whatever its row's height).
    qv::sheet::ajustaAltosVisibles(ui->grdFacCte);
    // Columns 5, 6 and 7 are the charges, the credits and the document's balance.
    ExportaExcel(ui->grdFacCte, QStringLiteral("ESTADO DE CUENTA CLIENTES MONEDA NACIONAL ") + NombreCorto, {5, 6, 7});
}

void TfrmEdoCta::btnVistaPreviaClick() {
    VistaPrevia(ui->grdFacCte, {QStringLiteral("Reporte Facturas de Clientes")}, true);
}

// Takes the same title and flag as the preview; change both together so the printed report matches
// what was previewed.
void TfrmEdoCta::btnImprimirClick() {
    Imprime(ui->grdFacCte, {QStringLiteral("Reporte Facturas de Clientes")}, true);
}

void TfrmEdoCta::btnSalirClick() {
    close();
}
