/*
 * Lists the invoices, remissions or both of a range of dates, optionally grouped by branch, client
 * or seller and with their product lines. A run reads the controls, ArmaConsulta turns them into
 * one SQL text and a table of values, and Llena walks the sorted result once, adding a row where
 * the group or document changes. That walk compares each row only with the one before, so the
 * ORDER BY of the query and the grouping in Llena must agree. FormShow has to come before a run,
 * since it loads the filter lists and the currency ids that the query binds.
 */
#include "reports/TfrmRepDiarioVtasGral.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/sheet/AltosVisibles.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepDiarioVtasGral.h"

#include <QTableView>

using namespace qv::documents;

TfrmRepDiarioVtasGral *frmRepDiarioVtasGral = nullptr;

QV_REGISTRA_VENTANA(TfrmRepDiarioVtasGral, frmRepDiarioVtasGral)

namespace {
// Of the five fixed rows, 0 is the company, 1 the title, 2 the period, 3 the report date and
// currency, and 4 the column names.
constexpr int kColumnasDiario = 13;
constexpr int kFijasDiario = 5;

// One select over the summary or the detail view of invoices or
// remissions, its values bound under names of its own (`s`) so that both
// selects of a union keep theirs.
QString select(bool remision, bool detalle, const QString &s) {
    // Remissions and invoices name the same things differently. The differences are gathered here
    // and given common aliases below, so that Llena and the ORDER BY need not know which kind a
    // row came from.
    const QString id = remision ? QStringLiteral("idremision") : QStringLiteral("idfactura");
    const QString tipo = remision ? QStringLiteral("'Remisión'") : QStringLiteral("'Factura'");
    const QString folio = remision ? QStringLiteral("numremcomp") : QStringLiteral("numfaccomp");
    const QString fecha = remision ? QStringLiteral("fecharemision") : QStringLiteral("fechafactura");
    const QString estado = remision ? QStringLiteral("estadoremision") : QStringLiteral("estadofactura");
    const QString vista = remision ? (detalle ? QStringLiteral("vista_remisiones_datos_completos")
                                              : QStringLiteral("vista_remisiones_datos_principales"))
                                   : (detalle ? QStringLiteral("vista_facturas_datos_completos")
                                              : QStringLiteral("vista_facturas_datos_principales"));
    // The two halves of a UNION ALL are matched by position, so the columns must stay the same in
    // number and order for both kinds.
    QString sql = QStringLiteral(
                      "SELECT %1 AS iddocumento, %2 AS tipodocumento, %3 AS folio, idsucursal, nomsucursal, "
                      "%4 AS fechadocumento, idcliente, numcliente, nomcliente, idvendedor, numvendedor, nomvendedor, "
                      "subtotal, iva, totalpagar, tipocambio, tipomoneda, %5 AS estatus")
                      .arg(id, tipo, folio, fecha, estado);
    // The detail views give a row per product, with the document's own columns repeated on each
    // one.
    if (detalle)
        sql += QStringLiteral(
            ", idproducto, claveproducto, descripcion, unimedproducto, cantidad, preciounitario, subtotaldet, "
            "ivadet, totalpagardet");
    // The suffix goes into each value's name: with s = "f" the text asks for :empresaf, :desdef
    // and :hastaf, with "r" for :empresar and so on. The end date is exclusive; ArmaConsulta binds
    // the day after the one chosen.
    sql += QStringLiteral(" FROM %1 WHERE idempresa = :empresa%2 AND %3 >= :desde%2 AND %3 < :hasta%2")
               .arg(vista, s, fecha);
    // Remissions take neither condition. The one on tipocomprobante goes into the summary of
    // invoices and not into their detail.
    if (!remision) {
        sql += QStringLiteral(" AND tipofactura = 'Cliente'");
        if (!detalle) sql += QStringLiteral(" AND tipocomprobante = 'ingreso'");
    }
    return sql;
}
}  // namespace

// The fixed rows are built last, because they show the company name, the dates and the chosen
// currency, which must already be in place.
TfrmRepDiarioVtasGral::TfrmRepDiarioVtasGral(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepDiarioVtasGral>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepDiarioVtasGral::btnEjecutarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepDiarioVtasGral::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepDiarioVtasGral::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepDiarioVtasGral::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TfrmRepDiarioVtasGral::btnSalirClick);
    // At most one grouping, none at first: a second click on the chosen one
    // takes it back.
    const QList<QRadioButton *> grupos = {u->rdbSucursal, u->rdbCliente, u->rdbVendedor};
    for (QRadioButton *r : grupos)
        connect(r, &QRadioButton::toggled, this, [r, grupos](bool marcado) {
            // Unchecking another button fires its own toggled with false, which returns here;
            // without this test the buttons would keep answering each other. The list is captured
            // by value because the handler outlives the constructor.
            if (!marcado) return;
            for (QRadioButton *otro : grupos)
                if (otro != r) otro->setChecked(false);
        });
    const QDate hoy = Hoy();
    u->dtpFechaInicial->setDate(hoy);
    u->dtpFechaFinal->setDate(hoy);
    // ArmaConsulta recognises these entries by their text, reduced by ClaveEntrada: "Sólo
    // Remisiones" is compared as "SOLO REMISIONES". Rewording one here without changing it there
    // makes the query fall into its default case.
    u->cbxTipoVenta->addItems(
        {QStringLiteral("Sólo Facturas"), QStringLiteral("Sólo Remisiones"), QStringLiteral("Facturas y Remisiones")});
    u->cbxTipoDocumento->addItems(
        {QStringLiteral("Sólo Activos"), QStringLiteral("Sólo Cancelados"), QStringLiteral("Activos y Cancelados")});
    u->cbxTipoMoneda->addItems({QStringLiteral("Pesos Mexicanos"), QStringLiteral("Dólares Americanos")});
    NombreEmpresa = dbmAdministrativo ? dbmAdministrativo->RazonSocial.toUpper() : QString();
    PreparaGrid();
}

// The global is cleared only if it is this window, and the Ui class is complete here for the
// unique_ptr to delete it.
TfrmRepDiarioVtasGral::~TfrmRepDiarioVtasGral() {
    if (frmRepDiarioVtasGral == this) frmRepDiarioVtasGral = nullptr;
}

// The lists are loaded on showing, not in the constructor, so clients, branches or sellers added
// since then appear. The ids of the two currencies are looked up here too, and the query needs
// them.
void TfrmRepDiarioVtasGral::FormShow() {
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

// The handlers in the constructor keep at most one button checked, so the order of these tests
// does not decide anything; none checked means a plain list by date.
TfrmRepDiarioVtasGral::Grupo TfrmRepDiarioVtasGral::GrupoElegido() const {
    if (ui->rdbSucursal->isChecked()) return Grupo::Sucursal;
    if (ui->rdbCliente->isChecked()) return Grupo::Cliente;
    if (ui->rdbVendedor->isChecked()) return Grupo::Vendedor;
    return Grupo::Ninguno;
}

void TfrmRepDiarioVtasGral::PreparaGrid() {
    const QStringList encabezados = {QStringLiteral("FECHA"),
                                     QStringLiteral("FOLIO"),
                                     QStringLiteral("TIPO DE DOCUMENTO"),
                                     QStringLiteral("ESTATUS DEL DOCUMENTO"),
                                     QStringLiteral("NOMBRE DE LA SUCURSAL"),
                                     QStringLiteral("CLIENTE"),
                                     QStringLiteral("NOMBRE DEL CLIENTE"),
                                     QStringLiteral("NOMBRE DEL VENDEDOR"),
                                     QStringLiteral("SUBTOTAL"),
                                     QStringLiteral("IVA"),
                                     QStringLiteral("TOTAL"),
                                     QStringLiteral("MONEDA"),
                                     QStringLiteral("TIPO DE CAMBIO")};
    // Rows 2 and 3 are single cells across the whole width, left empty here and filled by
    // PonPeriodo.
    QList<Encabezado> e = {{2, 0, QString(), 1, kColumnasDiario}, {3, 0, QString(), 1, kColumnasDiario}};
    for (int c = 0; c < kColumnasDiario; ++c) e << Encabezado{4, c, encabezados[c]};
    QTableView *g = ui->grdDiarioGral;
    ModeloRejilla *m = PreparaRejilla(g, kColumnasDiario, kFijasDiario, NombreEmpresa,
                                      QStringLiteral("DIARIO DE VENTAS (POR ORDEN SELECCIONADO)"), e,
                                      {75, 75, 100, 100, 200, 80, 200, 150, 80, 80, 80, 100, 100});
    for (int c = 0; c <= 5; ++c) m->alineacion.insert(c, Qt::AlignCenter);
    for (int c = 8; c <= 10; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    m->alineacion.insert(11, Qt::AlignCenter);
    m->alineacion.insert(12, Qt::AlignRight | Qt::AlignVCenter);
    PonBordes(g, [](int, int fila) { return fila < kFijasDiario ? int(Todos) : 0; });
    // Comes last because it writes into the model that PreparaRejilla has just made.
    PonPeriodo();
}

// Rewrites the two variable heading rows from the controls. It is called on each run, so the
// period and currency shown are those of the rows below; avisaFilas announces the change of rows 2
// and 3, made outside a filling of the grid.
void TfrmRepDiarioVtasGral::PonPeriodo() {
    ModeloRejilla *m = Modelo(ui->grdDiarioGral);
    m->ponCelda(0, 2, LineaDelAl(ui->dtpFechaInicial->date(), ui->dtpFechaFinal->date()));
    m->ponCelda(0, 3, LineaFechaReporte(180, ui->cbxTipoMoneda->currentText()));
    m->avisaFilas(2, 3);
}

// Returns the SQL and adds to valores exactly the values its text names, since a filter not in use
// leaves out both its condition and its value. Texts from the controls are only compared; what
// reaches the SQL is fixed text, with ids and dates bound.
QString TfrmRepDiarioVtasGral::ArmaConsulta(bool detalle, QVariantHash &valores) const {
    const QString venta = ClaveEntrada(ui->cbxTipoVenta->currentText());
    const QString documento = ClaveEntrada(ui->cbxTipoDocumento->currentText());
    const QString moneda = ClaveEntrada(ui->cbxTipoMoneda->currentText());
    const int idSucursal = IDFiltro(ui->cbxSucursal);
    const int idCliente = IDFiltro(ui->cbxCliente);
    const int idVendedor = IDFiltro(ui->cbxVendedor);
    QStringList selects;
    // Adds one select with its conditions. It runs once for each kind of document asked for, and
    // the suffix keeps the values of the two apart.
    auto agrega = [&](bool remision) {
        const QString s = remision ? QStringLiteral("r") : QStringLiteral("f");
        QString sql = select(remision, detalle, s);
        const QString estado = remision ? QStringLiteral("estadoremision") : QStringLiteral("estadofactura");
        valores.insert(QStringLiteral("empresa") + s, dbmAdministrativo ? dbmAdministrativo->IDEmpresa : 0);
        valores.insert(QStringLiteral("desde") + s, ui->dtpFechaInicial->date());
        // The chosen last day is included whole: for a final date of 31/01 the bound value is
        // 01/02 and the comparison is "less than".
        valores.insert(QStringLiteral("hasta") + s, ui->dtpFechaFinal->date().addDays(1));
        // Active documents are the default, taken for the first entry and for a text that matches
        // neither of the others. The state is trimmed and put in capitals so that differences of
        // spacing or case in the data do not hide a document.
        if (documento == QStringLiteral("SOLO CANCELADOS")) {
            sql += QStringLiteral(" AND UPPER(TRIM(%1)) = 'CANCELADO'").arg(estado);
        } else if (documento == QStringLiteral("ACTIVOS Y CANCELADOS")) {
            sql += QStringLiteral(" AND UPPER(TRIM(%1)) IN ('ACTIVO', 'CANCELADO')").arg(estado);
        } else {
            sql += QStringLiteral(" AND UPPER(TRIM(%1)) = 'ACTIVO'").arg(estado);
        }
        sql += QStringLiteral(" AND idmoneda = :moneda") + s;
        // Of the two entries only the dollars one begins with D. Exactly one currency is selected,
        // which is what lets Llena add the amounts without converting them.
        valores.insert(QStringLiteral("moneda") + s,
                       moneda.startsWith(QStringLiteral("D")) ? IDMonedaDolares : IDMonedaPesos);
        const std::pair<const char *, int> filtros[] = {
            {"idsucursal", idSucursal}, {"idcliente", idCliente}, {"idvendedor", idVendedor}};
        for (const auto &[columna, id] : filtros) {
            // An id below 1 stands for no filter on that column.
            if (id < 1) continue;
            // For client 42 and remissions this adds "AND idcliente = :idclienter" and stores 42
            // under "idclienter".
            const QString nombre = QString::fromLatin1(columna) + s;
            sql += QStringLiteral(" AND %1 = :%2").arg(QString::fromLatin1(columna), nombre);
            valores.insert(nombre, id);
        }
        selects << sql;
    };
    if (venta == QStringLiteral("SOLO REMISIONES")) {
        agrega(true);
    } else if (venta == QStringLiteral("FACTURAS Y REMISIONES")) {
        agrega(true);
        agrega(false);
    } else {
        agrega(false);
    }
    // The ORDER BY is added after the join because it sorts the whole union; with both kinds the
    // documents are mixed by date rather than listed one kind after the other. It can use only
    // names common to both selects.
    QString sql = selects.join(QStringLiteral(" UNION ALL "));
    // The documents of a group by date; a document's lines stay together.
    switch (GrupoElegido()) {
        case Grupo::Cliente:
            // Groups go in alphabetical order; the id after the name keeps two clients of the same
            // name from being interleaved. Branches and sellers are sorted by their id instead, so
            // their groups do not follow the alphabet.
            sql += QStringLiteral(" ORDER BY nomcliente, idcliente, fechadocumento");
            break;
        case Grupo::Sucursal:
            sql += QStringLiteral(" ORDER BY idsucursal, fechadocumento");
            break;
        case Grupo::Vendedor:
            sql += QStringLiteral(" ORDER BY idvendedor, fechadocumento");
            break;
        case Grupo::Ninguno:
            sql += QStringLiteral(" ORDER BY fechadocumento");
            break;
    }
    // Ties on the date are settled by kind, folio and id. Without them the lines of two documents
    // of one day could alternate, and Llena would write a document's row again at each change.
    sql += QStringLiteral(", tipodocumento, folio, iddocumento");
    if (detalle) sql += QStringLiteral(", idproducto");
    return sql;
}

// The previous run may have hidden columns according to its grouping, so all are shown first;
// Llena hides the ones that apply at its end. If the query fails it returns before that, leaving
// them all visible.
void TfrmRepDiarioVtasGral::btnEjecutarClick() {
    QTableView *g = ui->grdDiarioGral;
    for (int c = 0; c < kColumnasDiario; ++c) g->setColumnHidden(c, false);
    QuitaRenglones(g);
    PonPeriodo();
    TipoVenta = ui->cbxTipoVenta->currentText();
    TipoDocumento = ui->cbxTipoDocumento->currentText();
    TipoMoneda = ui->cbxTipoMoneda->currentText();
    Llena(ui->chkIncluirDet->isChecked());
    // A year of invoice lines is tens of thousands of rows: each is fitted
    // to its texts as it comes into view, not all of them now.
    qv::sheet::ajustaAltosVisibles(g);
}

// Makes the rows in one pass: a group heading when the key changes, a document row when the
// document changes and, in detail, a product row for each record. The sums are kept on the way, so
// no second query is needed for the grand total.
void TfrmRepDiarioVtasGral::Llena(bool detalle) {
    QTableView *g = ui->grdDiarioGral;
    ModeloRejilla *m = Modelo(g);
    QVariantHash valores;
    // The call also fills valores, so it has to happen before the loop that binds them.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, ArmaConsulta(detalle, valores));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
    // Read to its end: the whole result at once, not one round per row;
    // stepped straight through the engine on SQLite.
    q.setFetchWhole(true);
    q.setReadDirect(true);
    try {
        q.open();
    } catch (const qv::db::DbError &e) {
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        DejaRenglonVacio(g);
        return;
    }
    const Grupo grupo = GrupoElegido();
    // Each column's place is looked up once; a row reads its values by place.
    enum Col {
        kIdDocumento,
        kTipoDocumento,
        kFolio,
        kIdSucursal,
        kNomSucursal,
        kFecha,
        kIdCliente,
        kNumCliente,
        kNomCliente,
        kIdVendedor,
        kNomVendedor,
        kSubtotal,
        kIva,
        kTotalPagar,
        kTipoCambio,
        kTipoMoneda,
        kEstatus,
        kIdProducto,
        kClaveProducto,
        kDescripcion,
        kUniMed,
        kCantidad,
        kPrecioUnitario,
        kSubtotalDet,
        kIvaDet,
        kTotalPagarDet,
        kNCols
    };
    static constexpr const char *nombres[kNCols] = {
        "iddocumento",   "tipodocumento", "folio",          "idsucursal", "nomsucursal",    "fechadocumento",
        "idcliente",     "numcliente",    "nomcliente",     "idvendedor", "nomvendedor",    "subtotal",
        "iva",           "totalpagar",    "tipocambio",     "tipomoneda", "estatus",        "idproducto",
        "claveproducto", "descripcion",   "unimedproducto", "cantidad",   "preciounitario", "subtotaldet",
        "ivadet",        "totalpagardet"};
    int lugar[kNCols];
    // In the summary the product columns get -1, not a place, and must not be read; the code that
    // uses them stands under the detalle test.
    for (int c = 0; c < kNCols; ++c)
        lugar[c] = c < kIdProducto || detalle ? q.fieldIndex(QString::fromLatin1(nombres[c])) : -1;
    auto campo = [&](Col c) { return qv::db::Field(QString(), q.value(lugar[c])); };
    // Texts straight from the result (a whole result on PostgreSQL gives
    // them from the server's answer, without a value made of each first).
    auto s = [&](Col c) { return q.text(lugar[c]); };
    // A text into a cell straight from the stored one where it is given.
    auto pon = [&](int columna, int fila, Col c) {
        const char *v = nullptr;
        int n = 0;
        if (q.storedText(lugar[c], v, n))
            m->ponUtf8(columna, fila, v, n);
        else
            m->ponCelda(columna, fila, s(c));
    };
    auto importe = [&](Col c) { return campo(c).asCurrency(); };
    qint64 claveAnterior = 0;
    // The document of the row before: its kind and its id (none before the first).
    QString tipoAnterior;
    qint64 idAnterior = 0;
    bool hayAnterior = false;
    qv::Currency subtotal, iva, total;
    // Rows of the group headings, kept so that their cells can be merged after the model is
    // finished.
    QList<int> filasGrupo;
    m->inicia();
    for (; !q.eof(); q.next()) {
        qint64 claveGrupo = 0;
        QString nombreGrupo;
        // The group is told by a number and shown by its name, so two sellers with the same name
        // still get a heading each.
        switch (grupo) {
            case Grupo::Cliente:
                claveGrupo = campo(detalle ? kIdCliente : kNumCliente).asInt64();
                nombreGrupo = s(kNomCliente);
                break;
            case Grupo::Sucursal:
                claveGrupo = campo(kIdSucursal).asInt64();
                nombreGrupo = s(kNomSucursal);
                break;
            case Grupo::Vendedor:
                claveGrupo = campo(kIdVendedor).asInt64();
                nombreGrupo = s(kNomVendedor);
                break;
            case Grupo::Ninguno:
                break;
        }
        // Compared with the previous row only, which is enough because the query sorts by the same
        // grouping.
        if (grupo != Grupo::Ninguno && claveGrupo != claveAnterior) {
            const int r = m->agregaFila();
            m->ponCelda(0, r, nombreGrupo);
            if (grupo == Grupo::Cliente) m->ponNegrita(r);
            filasGrupo << r;
        }
        claveAnterior = claveGrupo;
        // A remission and an invoice may share an id number: the document
        // is its kind and its id.
        const QString tipo = s(kTipoDocumento);
        const qint64 idDocumento = campo(kIdDocumento).asInt64();
        // In the summary each record is a document. In detail, records Factura 15, Factura 15 and
        // Remisión 15 give two document rows and three product rows; comparing the id alone would
        // join the remission to the invoice. hayAnterior makes the first record count as a change
        // whatever its id.
        if (!detalle || !hayAnterior || idDocumento != idAnterior || tipo != tipoAnterior) {
            const int r = m->agregaFila();
            const qv::Currency sub = importe(kSubtotal), impuesto = importe(kIva), pagar = importe(kTotalPagar);
            m->ponCelda(0, r, qv::db::Field::dateText(q.date(lugar[kFecha])));
            pon(1, r, kFolio);
            m->ponCelda(2, r, tipo);
            pon(3, r, kEstatus);
            pon(4, r, kNomSucursal);
            pon(5, r, kNumCliente);
            pon(6, r, kNomCliente);
            pon(7, r, kNomVendedor);
            m->ponCelda(8, r, formato::miles(sub));
            m->ponCelda(9, r, formato::miles(impuesto));
            m->ponCelda(10, r, formato::miles(pagar));
            pon(11, r, kTipoMoneda);
            m->ponCelda(12, r, campo(kTipoCambio).asRate().toShortString(2));
            // Added inside this branch so that a document counts once: an invoice of 1,160.00 with
            // three product lines adds 1,160.00, not 3,480.00. Cancelled documents count too when
            // the filter lets them in.
            subtotal += sub;
            iva += impuesto;
            total += pagar;
        }
        tipoAnterior = tipo;
        idAnterior = idDocumento;
        hayAnterior = true;
        // Product rows share the columns of the document rows under other meanings: the
        // description goes in 4, the unit in 5, the quantity in 6 and the unit price in 7.
        // Subtotal, tax and total stay in 8 to 10, under their own headings.
        if (detalle) {
            const int r = m->agregaFila();
            m->ponCelda(1, r, QStringLiteral("Producto"));
            pon(2, r, kIdProducto);
            pon(3, r, kClaveProducto);
            pon(4, r, kDescripcion);
            pon(5, r, kUniMed);
            m->ponCelda(6, r, importe(kCantidad).toString());
            m->ponCelda(7, r, importe(kPrecioUnitario).toString());
            m->ponCelda(8, r, importe(kSubtotalDet).toString());
            m->ponCelda(9, r, importe(kIvaDet).toString());
            m->ponCelda(10, r, importe(kTotalPagarDet).toString());
        }
    }
    q.close();
    // The detail closes with a blank row; the grand total and the Total members belong to the
    // summary.
    if (detalle) {
        m->agregaFila();
    } else {
        TotalSubtotal = subtotal, TotalIVA = iva, TotalPagar = total;
        const int r = m->agregaFila();
        m->ponCelda(7, r, QStringLiteral("TOTAL GENERAL"));
        // Grouping by seller hides column 7, where the label normally stands, so it is repeated in
        // column 6 to remain visible.
        if (grupo == Grupo::Vendedor) m->ponCelda(6, r, QStringLiteral("TOTAL GENERAL"));
        m->ponCelda(8, r, formato::miles(subtotal));
        m->ponCelda(9, r, formato::miles(iva));
        m->ponCelda(10, r, formato::miles(total));
        m->ponNegrita(r);
    }
    m->termina();
    // Merged once the model is finished; the name of the group then runs over the first three
    // columns instead of being cut at the width of the date.
    for (int r : filasGrupo) UneCeldas(g, r, 0, 3);
    // Hides what the group headings already say: the branch, the client's number and name, or the
    // seller. With no grouping all four stay visible.
    g->setColumnHidden(4, grupo == Grupo::Sucursal);
    g->setColumnHidden(5, grupo == Grupo::Cliente);
    g->setColumnHidden(6, grupo == Grupo::Cliente);
    g->setColumnHidden(7, grupo == Grupo::Vendedor);
}

void TfrmRepDiarioVtasGral::btnEnviarXLSClick() {
    // The rows are fitted to their texts as they come into view (the workbook
    // takes every cell's whole text whatever its row's height).
    qv::sheet::ajustaAltosVisibles(ui->grdDiarioGral);
    // 8, 9 and 10 are the subtotal, tax and total columns; the list has to follow them if the
    // columns move. The name carries the day of the export, not the period of the report.
    ExportaExcel(ui->grdDiarioGral,
                 QStringLiteral("DIARIO DE VENTAS GRAL. ") + Hoy().toString(QStringLiteral("dd-MM-yyyy")), {8, 9, 10});
}

// Takes the grid as it was last filled, with the columns its grouping hid; nothing is queried
// again. Printing does the same with the same title.
void TfrmRepDiarioVtasGral::btnVistaPreviaClick() {
    VistaPrevia(ui->grdDiarioGral, {QStringLiteral("Diario de Ventas General")}, true);
}

void TfrmRepDiarioVtasGral::btnImprimirClick() {
    Imprime(ui->grdDiarioGral, {QStringLiteral("Diario de Ventas General")}, true);
}

void TfrmRepDiarioVtasGral::btnSalirClick() {
    close();
}
