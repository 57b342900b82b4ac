/*
 * Runs the consecutive report: it reads documents joined with their register rows and lays each
 * document out with its collections or payments and the balance left. A run starts in
 * btnEjecutarClick, which checks the choices and fills the peso grid and then the dollar grid
 * through one of the two Llenar methods. Both get their rows from AbreConsulta, whose SQL
 * armaConsec builds from the radio buttons and the range fields. The fill loops are control
 * breaks: they compare each row with the one before, so they rely on the ORDER BY of that query.
 * Column numbers are literals shared by PreparaGrids, the fill loops and the Excel export, so they
 * have to change together.
 */
#include "reports/TfrmRepConsecFacVSPagos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "parties/TfrmBusquedaClientes.h"
#include "parties/TfrmBusquedaProveedores.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepConsecFacVSPagos.h"

#include <QTableView>

using namespace qv::documents;

TfrmRepConsecFacVSPagos *frmRepConsecFacVSPagos = nullptr;

QV_REGISTRA_VENTANA(TfrmRepConsecFacVSPagos, frmRepConsecFacVSPagos, QV_MODO(TipoPersona), QV_MODO(TipoProducto))

namespace {
// The count includes column 11, which holds the party's number and name and stays hidden in both
// modes.
constexpr int kColumnasConsec = 12;
// Row 0 is the report heading and row 1 the column headings; document rows come below them.
constexpr int kFijasConsec = 2;
// Sent to the search windows as Origen and compared again in RecibeCliente and RecibeProveedor, so
// both directions must use this same constant.
const QString kOrigenConsec = QStringLiteral("ConsecFacVSPagos");
const QColor kCieloConsec(0x87, 0xCE, 0xEB);

// The columns every kind gives under the same names.  Receipts and
// remissions are collected by cheque, card or transfer as invoices are, but
// never by a payment complement: their registers name none.
QString columnasConsec(const QString &doc, bool cliente) {
    QString id, num, fecha, serie, estado, cheques;
    if (doc == QStringLiteral("Recibos")) {
        id = QStringLiteral("idrecibo"), num = QStringLiteral("numrecibo"), fecha = QStringLiteral("fecharecibo");
        serie = QStringLiteral("v.prefijo"), estado = QStringLiteral("estadorecibo");
    } else if (doc == QStringLiteral("Remisiones")) {
        id = QStringLiteral("idremision"), num = QStringLiteral("numremision"), fecha = QStringLiteral("fecharemision");
        serie = QStringLiteral("v.prefijo"), estado = QStringLiteral("estadoremision");
    } else {
        id = QStringLiteral("idfactura"), num = QStringLiteral("numfactura"), fecha = QStringLiteral("fechafactura");
        serie = QStringLiteral("v.serie"), estado = QStringLiteral("estadofactura");
    }
    const bool facturas = id == QStringLiteral("idfactura");
    cheques = QStringLiteral("v.tipocheque, v.numtarjeta, v.numcheque, v.mescheque, v.nombancocheque, ");
    cheques += facturas ? QStringLiteral("v.documento, v.idfacturacomplpago, v.seriecomplpago, v.numfacturacomplpago")
                        : QStringLiteral(
                              "'' AS documento, 0 AS idfacturacomplpago, '' AS seriecomplpago, "
                              "0 AS numfacturacomplpago");
    QString s = QStringLiteral(
                    "SELECT v.%1 AS iddocumento, v.%2 AS numdocumento, %3 AS serie, "
                    "CAST(v.%4 AS VARCHAR(19)) AS fechadocumento, v.%5 AS estadodocumento, v.totalpagar, "
                    "v.numcliente, v.nomcliente, v.idproveedor, v.numproveedor, %6 AS nomproveedor, "
                    "CAST(v.fecharegistro AS VARCHAR(19)) AS fecharegistro, v.tiporegistro, v.formapago, "
                    "v.cantidadpagada, v.numdeposito, v.numficha, v.formapagoficha, v.numcobroficha, v.clavebanco, "
                    "v.tiponota, v.numnota, v.tipochequeanticipo, v.meschequeanticipo, v.numchequeanticipo, "
                    "v.numtarjetaanticipo, v.nombancoanticipoch, ")
                    .arg(id, num, serie, fecha, estado,
                         facturas ? QStringLiteral("v.nomproveedorprov") : QStringLiteral("v.nomproveedor"));
    // The select list ends without a comma and without FROM: armaConsec appends the view right
    // after it. Whatever is added here must bring its own leading comma.
    s += cheques;
    // The petty cash number is read from the view just for supplier invoices, the one case where
    // the supplier loop can show it; the other queries get an empty text under the same alias.
    s += facturas && !cliente ? QStringLiteral(", v.numcajacomp") : QStringLiteral(", '' AS numcajacomp");
    return s;
}

// Takes the first ten characters of the text the query cast, so "2024-03-05 10:20:00" becomes
// "05/03/2024". An empty or unreadable text gives an invalid QDate, whose toString is empty, and
// the cell stays blank.
QString fechaConsec(const QString &texto) {
    return QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("dd/MM/yyyy"));
}
}  // namespace

TfrmRepConsecFacVSPagos::TfrmRepConsecFacVSPagos(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepConsecFacVSPagos>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    Controles c = ControlesDe(u, u->lblCliente, {u->grdFacCobMN, u->grdFacCobDlls});
    c.enterPropio = true;
    Conecta(c);
    // Enter: month to month to year to "Ejecutar"; in the date it runs the
    // report at once.
    qv::ui::onEnter(u->edtInicial, [u] { u->edtFinal->setFocus(); });
    qv::ui::onEnter(u->edtFinal, [u] { u->edtEjercicio->setFocus(); });
    qv::ui::onEnter(u->edtEjercicio, [u] { u->btnEjecutar->setFocus(); });
    // A click() made from code does not take the focus out of the date field, so the exit handler
    // is called by hand first; otherwise the report would start before the typed date had been
    // handled.
    qv::ui::onEnter(u->edtFecha, [this] {
        edtFechaExit();
        ui->btnEjecutar->click();
    });
    // The clicked signal comes from the user or from click(), not from setChecked(). Code that
    // sets one of these buttons must call the matching rgp method itself, as FormShow does.
    for (QRadioButton *r : {u->rbFacturas, u->rbRemisiones, u->rbRecibos})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoDocumentoClick(); });
    for (QRadioButton *r : {u->rbPorPeriodo, u->rbALaFecha, u->rbPagosALaFecha, u->rbTodosLosPagos})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    for (QRadioButton *r : {u->rbGeneral, u->rbIndividual})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    ConectaBotones(this, u);
    Ejercicio = Hoy().year();
    FechaCorte = Hoy();
    u->edtFecha->setText(FechaCorte.toString(QStringLiteral("dd/MM/yyyy")));
    // TipoPersona still has its default "Cliente" while the constructor runs, so this always
    // builds the customer layout. FormShow builds the grids again when the window turns out to be
    // for suppliers.
    PreparaGrids();
}

TfrmRepConsecFacVSPagos::~TfrmRepConsecFacVSPagos() {
    // The global is cleared only if it still points at this window, so destroying an older
    // instance does not lose a newer one.
    if (frmRepConsecFacVSPagos == this) frmRepConsecFacVSPagos = nullptr;
}

// Sets headings, widths, alignment, hidden columns and borders of both grids for the current
// TipoPersona. It may run twice for one window, and it writes the plain "FECHA" heading again, so
// rgpTipoDocumentoClick has to come after it.
void TfrmRepConsecFacVSPagos::PreparaGrids() {
    const bool cte = EsCliente();
    const QStringList encabezados =
        cte ? QStringList{QStringLiteral("FECHA"),
                          QStringLiteral("REFERENCIA"),
                          QStringLiteral("CLIENTE"),
                          QStringLiteral("IMPORTE A COBRAR"),
                          QStringLiteral("RC No."),
                          QStringLiteral("TIPO COBRO"),
                          QStringLiteral("No."),
                          QStringLiteral("BANCO"),
                          QStringLiteral("FECHA COBRO"),
                          QStringLiteral("IMPORTE COBRADO"),
                          QStringLiteral("SALDO POR COBRAR"),
                          QStringLiteral("NOM CLIENTE")}
            : QStringList{QStringLiteral("FECHA"),         QStringLiteral("REFERENCIA"),
                          QStringLiteral("PROVEEDOR"),     QStringLiteral("IMPORTE A PAGAR"),
                          QStringLiteral("RC No."),        QStringLiteral("TIPO PAGO"),
                          QStringLiteral("No."),           QStringLiteral("BANCO"),
                          QStringLiteral("FECHA PAGO"),    QStringLiteral("IMPORTE PAGADO"),
                          QStringLiteral("SALDO A PAGAR"), QStringLiteral("NOM PROVEEDOR")};
    // Eleven widths for twelve columns: column 11 is hidden below and needs none. The zeros of the
    // supplier list belong to columns 2 and 4, hidden in that mode because the supplier's name
    // goes in a row of its own and no receipt number is written.
    const QList<int> anchos = cte ? QList<int>{90, 100, 160, 90, 40, 75, 60, 90, 90, 90, 90}
                                  : QList<int>{80, 80, 0, 80, 0, 75, 60, 80, 80, 80, 80};
    const QString cabeza = cte ? QStringLiteral("ANALISIS DE COBRANZA POR CONSECUTIVO DE FACTURACION ")
                               : QStringLiteral("ANALISIS DE COMPRAS VS PAGOS POR CONSECUTIVO ");
    QList<Encabezado> fijas{{0, 0, cabeza, 1, cte ? kColumnasConsec : 9}};
    for (int i = 0; i < kColumnasConsec; ++i) fijas << Encabezado{1, i, encabezados[i]};
    for (QTableView *g : {ui->grdFacCobMN, ui->grdFacCobDlls}) {
        ModeloRejilla *m = PreparaRejilla(g, kColumnasConsec, kFijasConsec, cabeza, encabezados[0], fijas, anchos);
        m->ponCentrada(0), m->ponCentrada(1);
        m->alineacion = {{0, Qt::AlignHCenter}, {1, Qt::AlignHCenter}, {3, Qt::AlignRight},
                         {8, Qt::AlignHCenter}, {9, Qt::AlignRight},   {10, Qt::AlignRight}};
        g->setColumnHidden(11, true);
        if (!cte) g->setColumnHidden(2, true), g->setColumnHidden(4, true);
        const QSet<int> totales = cte ? QSet<int>{2, 5, 6} : QSet<int>{3, 9, 10};
        // The function looks FilasTotales up each time it is called, so it follows the rows of the
        // latest run. For a grid without an entry value() gives an empty set, and its data rows
        // get no border.
        PonBordes(g, [this, g, totales](int col, int fila) {
            if (fila < kFijasConsec) return int(Todos);
            return totales.contains(col) && FilasTotales.value(g).contains(fila) ? int(Arriba | Abajo) : 0;
        });
    }
}

// The order matters: the grids are rebuilt first, then the document type rewrites their date
// heading. The currency ids are 0 until this method has run, so a report cannot be filled
// meaningfully before the window is shown.
void TfrmRepConsecFacVSPagos::FormShow() {
    auto *u = ui.get();
    if (!EsCliente()) PreparaGrids();
    u->rbFacturas->setChecked(true);
    rgpTipoDocumentoClick();
    u->rbPorPeriodo->setChecked(true);
    rgpTipoPeriodoClick();
    u->rbPagosALaFecha->setChecked(true);
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    // Compared in capitals, so the case in which the key is stored does not matter. For suppliers
    // the switch does not change the document type; it adds the receipt number to the text of the
    // "Ficha" payments.
    const QString clave = dbmAdministrativo->ClaveEmpresa.toUpper();
    IncluyeRemisiones = clave == QStringLiteral("VAZID") || clave == QStringLiteral("REZEVE");
    // Replaces the "Facturas" choice made above, so the handler runs a second time to bring the
    // heading and the prefix to remissions.
    if (IncluyeRemisiones && EsCliente()) {
        u->rbRemisiones->setChecked(true);
        rgpTipoDocumentoClick();
    }
    u->PageControl->setCurrentWidget(u->tbsMN);
}

MarcoEstados::Periodo TfrmRepConsecFacVSPagos::PeriodoElegido() const {
    if (ui->rbPorPeriodo->isChecked()) return Periodo::PorPeriodo;
    if (ui->rbALaFecha->isChecked()) return Periodo::ALaFecha;
    // With neither button checked the answer is Ninguno, which btnEjecutarClick refuses with a
    // message.
    return Periodo::Ninguno;
}

// The returned words are also keys: columnasConsec and armaConsec compare against them to pick
// columns and view, and GenerarTitulo prints them. Changing one here means changing it there. An
// empty text means that no type is checked.
QString TfrmRepConsecFacVSPagos::Documento() const {
    if (ui->rbFacturas->isChecked()) return QStringLiteral("Facturas");
    if (ui->rbRemisiones->isChecked()) return QStringLiteral("Remisiones");
    if (ui->rbRecibos->isChecked()) return QStringLiteral("Recibos");
    return {};
}

void TfrmRepConsecFacVSPagos::rgpTipoDocumentoClick() {
    const QString doc = Documento();
    QString fecha = QStringLiteral("FECHA");
    // Cleared first, so with no type checked the references carry no prefix and the heading is
    // plain "FECHA". The customer loop reads the prefix while it fills: rows already in the grid
    // keep their reference until the next run.
    PrefijoDocumento.clear();
    if (doc == QStringLiteral("Facturas"))
        fecha = QStringLiteral("FECHA FACTURA"), PrefijoDocumento = QStringLiteral("F-");
    if (doc == QStringLiteral("Recibos"))
        fecha = QStringLiteral("FECHA RECIBO"), PrefijoDocumento = QStringLiteral("REC");
    if (doc == QStringLiteral("Remisiones"))
        fecha = QStringLiteral("FECHA REMISION"), PrefijoDocumento = QStringLiteral("REM");
    for (QTableView *g : {ui->grdFacCobMN, ui->grdFacCobDlls}) {
        // ponCelda takes the column first and then the row: this is column 0 of row 1. ponFondo,
        // used in the supplier loop, takes the row first.
        Modelo(g)->ponCelda(0, 1, fecha);
        Modelo(g)->avisaFilas(1, 1);
    }
    ui->rbPorPeriodo->setFocus();
}

void TfrmRepConsecFacVSPagos::rgpTipoPeriodoClick() {
    MuestraPanel();
}

// "Individual" opens a search window and returns at once; the party arrives later through
// RecibeCliente or RecibeProveedor. Going back to "General" forgets the party in both ids.
void TfrmRepConsecFacVSPagos::rgpTipoReporteClick() {
    if (!ui->rbIndividual->isChecked()) {
        LimpiaParte();
        IDCliente = IDProveedor = 0;
        return;
    }
    if (EsCliente()) {
        auto *b = new TfrmBusquedaClientes(this);
        frmBusquedaClientes = b;
        b->Origen = kOrigenConsec;
        // The search is opened for pesos, yet the party chosen narrows the dollar grid as well.
        b->IDMoneda = IDMonedaPesos;
        b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE CLIENTES ") +
                          func->SimboloMoneda(func->TipoMonedaPorID(IDMonedaPesos)).toUpper());
        b->show();
    } else {
        auto *b = new TfrmBusquedaProveedores(this);
        frmBusquedaProveedores = b;
        b->Origen = kOrigenConsec;
        b->TipoProveedor = TipoProducto;
        b->IDMoneda = IDMonedaPesos;
        b->show();
    }
}

void TfrmRepConsecFacVSPagos::RecibeCliente(const ClienteDevuelto &c) {
    // An answer meant for another window carries a different origin and is ignored here, leaving
    // the id and the label as they were.
    if (c.origen != kOrigenConsec) return;
    // The id is stored even when it is 0, which empties the label and leaves no customer chosen.
    // With customer 12 the label reads "12", two spaces and the name.
    IDCliente = c.idCliente;
    ui->lblCliente->setText(c.idCliente > 0 ? QString::number(c.numCliente) + QStringLiteral("  ") + c.nomCliente
                                            : QString());
    show();
}

void TfrmRepConsecFacVSPagos::RecibeProveedor(const ProveedorDevuelto &p) {
    if (p.origen != kOrigenConsec) return;
    // Works as in RecibeCliente: an id of 0 clears the label and leaves no supplier chosen.
    IDProveedor = p.idProveedor;
    ui->lblCliente->setText(p.idProveedor > 0 ? QString::number(p.numProveedor) + QStringLiteral("  ") + p.nomProveedor
                                              : QString());
    show();
}

// Builds the title from the buttons as they stand at the moment of the call, for example "Consec.
// de Facturas VS lo Cobrado" for customers. The export, preview and print buttons call it before
// they use Titulo.
void TfrmRepConsecFacVSPagos::GenerarTitulo() {
    const QString doc = Documento();
    if (doc.isEmpty()) {
        Titulo = QStringLiteral("ANÁLISIS");
        return;
    }
    Titulo = QStringLiteral("Consec. de ") + doc +
             (EsCliente() ? QStringLiteral(" VS lo Cobrado") : QStringLiteral(" VS lo Pagado"));
}

// Each check returns before either Llenar method is called, so a refused run does not refill the
// grids. The checks go from period to document to party, and the first that fails is the one the
// user is told about.
void TfrmRepConsecFacVSPagos::btnEjecutarClick() {
    if (PeriodoElegido() == Periodo::Ninguno) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de periodo a consultar"));
        ui->rbPorPeriodo->setFocus();
        return;
    }
    if (Documento().isEmpty()) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de documento"));
        ui->rbFacturas->setFocus();
        return;
    }
    if (!ValidaPeriodo()) return;
    // @choice "Individual" narrows the report to the party chosen.
    if (!ValidaParte(EsCliente() ? IDCliente : IDProveedor, EsCliente()
                                                                ? QStringLiteral("No ha seleccionado al Cliente")
                                                                : QStringLiteral("No ha seleccionado al Proveedor")))
        return;
    if (EsCliente()) {
        // Both grids are filled on every run, whichever tab is in view, so changing tabs needs no
        // new query. Each call opens its own query, and a failure in the first does not stop the
        // second.
        LlenarConsecutivoClientes(IDMonedaPesos, ui->grdFacCobMN);
        LlenarConsecutivoClientes(IDMonedaDolares, ui->grdFacCobDlls);
    } else {
        LlenarConsecutivoProveedores(IDMonedaPesos, ui->grdFacCobMN);
        LlenarConsecutivoProveedores(IDMonedaDolares, ui->grdFacCobDlls);
    }
}

namespace {
// The query of one grid: the documents of the period (or up to the date)
// with their register rows, bound values only.
struct ConsultaConsec {
    QString sql;
    QVariantMap valores;
};

// Builds text and values together: each placeholder written into the SQL has its value inserted
// under the same name without the colon. The pieces spliced in with arg are column names fixed in
// this file; what the user chose travels as a bound value.
ConsultaConsec armaConsec(bool cliente, const QString &doc, int idMoneda, bool porPeriodo, bool pagosALaFecha,
                          int ejercicio, int mesIni, int mesFin, const QDate &corte, int idParte,
                          const QString &tipoProducto) {
    ConsultaConsec c;
    // Suppliers are reported by invoice alone, so the document type on screen has no effect on
    // their query.
    const QString kind = cliente ? doc : QStringLiteral("Facturas");
    const QString vista = kind == QStringLiteral("Recibos")      ? QStringLiteral("vista_recibos_cobros_pagos")
                          : kind == QStringLiteral("Remisiones") ? QStringLiteral("vista_remisiones_cobros_pagos")
                                                                 : QStringLiteral("vista_facturas_cobros_pagos");
    const QString fecha = kind == QStringLiteral("Recibos")      ? QStringLiteral("v.fecharecibo")
                          : kind == QStringLiteral("Remisiones") ? QStringLiteral("v.fecharemision")
                                                                 : QStringLiteral("v.fechafactura");
    const QString tipo = kind == QStringLiteral("Recibos")      ? QStringLiteral("v.tiporecibo")
                         : kind == QStringLiteral("Remisiones") ? QStringLiteral("v.tiporemision")
                                                                : QStringLiteral("v.tipofactura");
    const QString registro = kind == QStringLiteral("Recibos")      ? QStringLiteral("v.idreciboregistro")
                             : kind == QStringLiteral("Remisiones") ? QStringLiteral("v.idremisionregistro")
                                                                    : QStringLiteral("v.idfacturaregistro");
    // A register with no state is dropped too, since NULL NOT IN (...) is not true in SQL. A
    // document is listed only through its register rows: if none passes the conditions, the
    // document does not appear.
    c.sql = columnasConsec(kind, cliente) + QStringLiteral(" FROM ") + vista +
            QStringLiteral(
                " v WHERE v.idempresa = :empresa AND v.idsucursal = :sucursal "
                "AND v.estadoregistropago NOT IN ('Cancelado', 'Devuelto') AND ") +
            tipo + QStringLiteral(" = :tipo");
    c.sql += cliente ? QStringLiteral(" AND v.numcliente <> 0") : QStringLiteral(" AND v.numproveedor <> 0");
    c.valores.insert(QStringLiteral("empresa"), dbmAdministrativo->IDEmpresa);
    c.valores.insert(QStringLiteral("sucursal"), dbmAdministrativo->IDSucursal);
    c.valores.insert(QStringLiteral("tipo"), cliente ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"));
    // Receipts and remissions are listed in both grids: they carry no
    // currency condition.
    if (kind == QStringLiteral("Facturas")) {
        c.sql += QStringLiteral(" AND v.idmoneda = :moneda");
        c.valores.insert(QStringLiteral("moneda"), idMoneda);
    }
    if (!cliente) {
        c.sql += QStringLiteral(" AND v.tipoproveedor = :tipoproducto");
        c.valores.insert(QStringLiteral("tipoproducto"), tipoProducto);
    }
    // Adds the date condition for one column. It can be called for two columns because both
    // conditions share the same placeholders, whose values are inserted once below.
    auto periodo = [&](const QString &columna) {
        if (porPeriodo) {
            c.sql += QStringLiteral(" AND %1 >= :desde AND %1 < :hasta").arg(columna);
        } else {
            c.sql += QStringLiteral(" AND %1 < :hastadia").arg(columna);
        }
    };
    if (porPeriodo) {
        // The range is half open, so the hours of the last day count. Months 1 to 3 of 2024 give
        // from 2024-01-01 up to but not including 2024-04-01; with month 12 addMonths moves on to
        // January 1 of the next year.
        c.valores.insert(QStringLiteral("desde"), QDate(ejercicio, mesIni, 1));
        c.valores.insert(QStringLiteral("hasta"), QDate(ejercicio, mesFin, 1).addMonths(1));
    } else {
        // The day after the cut-off with "<" takes in the whole cut-off day: for 15/03/2024 the
        // limit is 16/03/2024 at midnight.
        c.valores.insert(QStringLiteral("hastadia"), corte.addDays(1));
    }
    periodo(fecha);
    // Puts the same limits on the registers. For January to March, an April collection of a March
    // invoice is left out and the balance is the one at the end of March; without this condition
    // the April collection is subtracted too.
    if (pagosALaFecha) periodo(QStringLiteral("v.fecharegistro"));
    // An idParte of 0 means all parties and adds no condition.
    if (idParte > 0) {
        c.sql += cliente ? QStringLiteral(" AND v.idcliente = :parte") : QStringLiteral(" AND v.idproveedor = :parte");
        c.valores.insert(QStringLiteral("parte"), idParte);
    }
    const QString id = QStringLiteral("iddocumento");
    // The rows of one customer document must come together, because the loop opens a new document
    // whenever the id changes. The id follows series and number, so two documents sharing both do
    // not mix. For suppliers the number and id of the supplier come first, as a change in either
    // closes the supplier's block.
    c.sql += cliente ? QStringLiteral(" ORDER BY year(%1), serie, numdocumento, %2, v.fecharegistro, %3")
                           .arg(fecha, id, registro)
                     : QStringLiteral(" ORDER BY v.numproveedor, v.idproveedor, numdocumento, %1, v.fecharegistro, %2")
                           .arg(id, registro);
    return c;
}
}  // namespace

bool TfrmRepConsecFacVSPagos::AbreConsulta(qv::db::Query &q, bool cliente, int idMoneda, QTableView *grid) {
    // The party is passed only while "Individual" is in force; otherwise 0 goes in its place and
    // the query takes in all parties.
    const ConsultaConsec c = armaConsec(
        cliente, Documento(), idMoneda, ui->rbPorPeriodo->isChecked(), ui->rbPagosALaFecha->isChecked(), Ejercicio,
        RangoInicial, RangoFinal, FechaCorte, EsIndividual() ? (cliente ? IDCliente : IDProveedor) : 0, TipoProducto);
    // The old rows go before the query is opened, so a failed run does not leave the previous
    // result looking like the new one.
    QuitaRenglones(grid);
    q.setSql(c.sql);
    for (auto it = c.valores.cbegin(); it != c.valores.cend(); ++it) q.bind(it.key(), it.value());
    try {
        q.open();
        return true;
    } catch (const qv::db::DbError &e) {
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        // The caller returns on false without touching the model, so the grid has to be left in
        // its final state here.
        DejaRenglonVacio(grid);
        return false;
    }
}

// Fills one grid with customer documents. The first collection shares the document's row, each
// further one gets a row of its own, and the balance goes on the last of them. An invoice of 1,000
// with collections of 400 and 300 takes two rows, with the balance of 300 on the second.
void TfrmRepConsecFacVSPagos::LlenarConsecutivoClientes(int idMoneda, QTableView *grid) {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo);
    if (!AbreConsulta(q, true, idMoneda, grid)) return;
    ModeloRejilla *m = Modelo(grid);
    using qv::Currency;
    Currency totalDoc, cobradoDoc, granTotal, granCobrado, granSaldo;
    qint64 idAnterior = 0;
    bool hayFilas = false;
    QString parte;
    auto s = [&q](const char *n) { return q.field(QString::fromLatin1(n)).asString(); };
    // Closes the document in progress. It writes on the last row of the grid and uses the values
    // of the previous document, so it must run before agregaFila and before parte and totalDoc are
    // replaced.
    auto cierra = [&] {
        // An overpaid document shows 0, not a negative balance. The grand balance adds these
        // figures, so it can exceed total less collected: 1,000 with 1,200 collected and 500 with
        // 100 collected give 0 + 400 = 400, while 1,500 - 1,300 is 200.
        const Currency saldo = std::max(Currency(), totalDoc - cobradoDoc);
        const int r = m->rowCount() - 1;
        m->ponCelda(10, r, formato::miles(saldo));
        m->ponCelda(11, r, parte);
        granSaldo += saldo;
        cobradoDoc = Currency();
    };
    m->inicia();
    for (; !q.eof(); q.next()) {
        const qint64 id = q.field(QStringLiteral("iddocumento")).asInt64();
        // hayFilas marks the first row, so opening the first document does not depend on its id
        // being different from the initial 0.
        if (!hayFilas || id != idAnterior) {
            if (hayFilas) cierra();
            const int r = m->agregaFila();
            parte = s("numcliente") + QStringLiteral("  ") + s("nomcliente");
            const QString estado = s("estadodocumento").trimmed().toUpper();
            // The mark is put in front of the name in column 2; column 11 keeps the party's text
            // without it.
            const bool cancelado = estado == QStringLiteral("CANCELADO") || estado == QStringLiteral("CANCELADA");
            m->ponCelda(0, r, fechaConsec(s("fechadocumento")));
            m->ponCelda(1, r, PrefijoDocumento + QStringLiteral("  ") + s("serie") + s("numdocumento"));
            m->ponCelda(2, r, (cancelado ? QStringLiteral("CANCELADO - ") : QString()) + parte);
            totalDoc = q.field(QStringLiteral("totalpagar")).asCurrency();
            m->ponCelda(3, r, formato::miles(totalDoc));
            m->ponCelda(11, r, parte);
            // The total comes repeated on each register row of the document, so it is added only
            // when the document opens. Added per row, an invoice of 1,000 with two collections
            // would count as 2,000.
            granTotal += totalDoc;
        }
        const Currency cantidad = q.field(QStringLiteral("cantidadpagada")).asCurrency();
        // An "Alta" row opens the document but writes no collection. A document with nothing else
        // keeps a single row, with its full total as the balance.
        if (s("tiporegistro") != QStringLiteral("Alta")) {
            // These stay empty for a form of payment not handled below; the date and the amount
            // are still written and the amount still lowers the balance.
            QString tipo, numero, banco;
            const QString forma = s("formapago");
            if (forma == QStringLiteral("Ficha")) {
                // A payment complement is shown by its own series and number instead of the number
                // of the "Ficha". Receipts and remissions select '' and 0 for these columns, so
                // they always take the other branch.
                if (s("documento").trimmed().toUpper() == QStringLiteral("COMPLPAGO") &&
                    q.field(QStringLiteral("idfacturacomplpago")).asInt64() > 0) {
                    tipo = s("documento");
                    numero = s("seriecomplpago").trimmed() + s("numfacturacomplpago").trimmed();
                } else {
                    tipo = s("formapagoficha"), numero = s("numcobroficha");
                }
                banco = s("clavebanco");
            } else if (forma == QStringLiteral("Cheque")) {
                tipo = s("tipocheque");
                if (tipo == QStringLiteral("Cheque")) numero = s("numcheque");
                if (tipo == QStringLiteral("Tarjeta de Débito")) numero = s("numtarjeta");
                // A transfer is identified by month and number together, such as "3 - 4512".
                if (tipo == QStringLiteral("Transferencia"))
                    numero = s("mescheque") + QStringLiteral(" - ") + s("numcheque");
                banco = s("nombancocheque");
            } else if (forma == QStringLiteral("Nota")) {
                tipo = s("tiponota"), numero = s("numnota");
            } else if (forma == QStringLiteral("Anticipo")) {
                // The plain word stays when the kind of advance is none of the three below, and
                // then no number is shown.
                tipo = QStringLiteral("Anticipo");
                const QString t = s("tipochequeanticipo").trimmed();
                if (t == QStringLiteral("Cheque"))
                    tipo = QStringLiteral("Anticipo con CH"), numero = s("numchequeanticipo");
                else if (t == QStringLiteral("Tarjeta de Débito"))
                    tipo = QStringLiteral("Anticipo con Tarj."), numero = s("numtarjetaanticipo");
                else if (t == QStringLiteral("Transferencia"))
                    tipo = QStringLiteral("Anticipo con Transf."),
                    numero = s("meschequeanticipo") + u'-' + s("numchequeanticipo");
                banco = s("nombancoanticipoch");
            }
            int r = m->rowCount() - 1;
            // A single filled cell from 4 to 9 means the last row already holds a collection, so a
            // new row is opened. On a row just opened for a document all six are blank and the
            // collection goes beside it.
            for (int col = 4; col <= 9; ++col)
                if (!m->celda(col, r).trimmed().isEmpty()) {
                    r = m->agregaFila();
                    break;
                }
            m->ponCelda(4, r, s("numdeposito"));
            m->ponCelda(5, r, tipo);
            m->ponCelda(6, r, numero);
            m->ponCelda(7, r, banco);
            m->ponCelda(8, r, fechaConsec(s("fecharegistro")));
            m->ponCelda(9, r, formato::miles(cantidad));
            cobradoDoc += cantidad;
        }
        granCobrado += cantidad;
        idAnterior = id;
        hayFilas = true;
    }
    q.close();
    // The last document has no following row to trigger its closing, so it is closed here; with an
    // empty result there is nothing to close.
    if (hayFilas) cierra();
    // Added even when the query brought no rows, in which case the grid shows just this row with
    // zero amounts.
    const int r = m->agregaFila();
    m->ponCelda(0, r, QStringLiteral("       GRAN TOTAL"));
    m->ponCelda(3, r, formato::miles(granTotal));
    m->ponCelda(9, r, formato::miles(granCobrado));
    m->ponCelda(10, r, formato::miles(granSaldo));
    m->ponNegrita(r, true, true);
    m->termina();
    // The row is merged and the totals gathered after termina, once all the rows are in the model.
    UneFila(grid, r, 3);
    ReconstruyeTotales(grid);
}

// Fills one grid with two levels of break, supplier and document. Each supplier gets a heading
// row, its documents with their payments, and a total row. A document of 1,000 with payments of
// 400 and 300 shows 300 as balance on its last row, and the supplier's total row then adds 1,000,
// 700 and 300.
void TfrmRepConsecFacVSPagos::LlenarConsecutivoProveedores(int idMoneda, QTableView *grid) {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo);
    if (!AbreConsulta(q, false, idMoneda, grid)) return;
    ModeloRejilla *m = Modelo(grid);
    using qv::Currency;
    // prov starts again with each supplier, while gran runs on to the end; every amount is added
    // to both.
    struct Totales {
        Currency total, pagado, saldo;
    } prov, gran;
    Currency totalDoc, pagadoDoc;
    qint64 numAnterior = 0, idAnterior = 0;
    QString nomAnterior, docAnterior = QStringLiteral("0");
    bool hayFilas = false;
    QList<int> encabezados, totales;
    auto s = [&q](const char *n) { return q.field(QString::fromLatin1(n)).asString(); };
    // Names the supplier being closed. The Anterior variables are updated at the foot of the loop,
    // so during a break they still describe the previous row while the query is already on the
    // next one.
    auto parteAnterior = [&] { return QString::number(numAnterior) + QStringLiteral("  ") + nomAnterior; };
    auto cierra = [&] {
        // Same floor as for customers: an overpaid document counts as 0 in the balances of the
        // supplier and of the report.
        const Currency saldo = std::max(Currency(), totalDoc - pagadoDoc);
        const int r = m->rowCount() - 1;
        m->ponCelda(10, r, formato::miles(saldo));
        m->ponCelda(11, r, parteAnterior());
        prov.saldo += saldo, gran.saldo += saldo;
        pagadoDoc = Currency();
    };
    auto filaTotal = [&](const QString &texto, const Totales &t, bool conParte) {
        const int r = m->agregaFila();
        m->ponCelda(0, r, texto);
        m->ponCelda(3, r, formato::miles(t.total));
        m->ponCelda(9, r, formato::miles(t.pagado));
        m->ponCelda(10, r, formato::miles(t.saldo));
        if (conParte) m->ponCelda(11, r, parteAnterior());
        m->ponFondo(r, 0, 0, kCieloConsec);
        for (int col : {3, 9, 10}) m->ponFondo(r, col, col, kCieloConsec);
        m->ponNegrita(r, true, true);
        // Row numbers are kept so that the rows can be merged after termina.
        totales << r;
    };
    // Opens a document's row from the current query row and adds its total once. It adds to prov,
    // so on a change of supplier prov must have been reset before.
    auto filaDocumento = [&] {
        const int r = m->agregaFila();
        m->ponCelda(0, r, fechaConsec(s("fechadocumento")));
        m->ponCelda(1, r, s("numdocumento"));
        totalDoc = q.field(QStringLiteral("totalpagar")).asCurrency();
        m->ponCelda(3, r, formato::miles(totalDoc));
        prov.total += totalDoc, gran.total += totalDoc;
    };
    m->inicia();
    for (; !q.eof(); q.next()) {
        const qint64 num = q.field(QStringLiteral("numproveedor")).asInt64();
        const qint64 id = q.field(QStringLiteral("idproveedor")).asInt64();
        const QString doc = s("numdocumento").trimmed();
        if (!hayFilas || num != numAnterior || id != idAnterior) {
            if (hayFilas) {
                // The document is closed before the total row is added: cierra writes on the last
                // row and adds the balance to prov.saldo. The other way round the balance would
                // land on the total row and be missing from its sum.
                cierra();
                filaTotal(QStringLiteral("    TOTAL "), prov, true);
            }
            const int r = m->agregaFila();
            m->ponCelda(0, r, QStringLiteral("  ") + s("numproveedor") + QStringLiteral("     ") + s("nomproveedor"));
            m->ponCelda(11, r, s("numproveedor") + QStringLiteral("  ") + s("nomproveedor"));
            m->ponNegrita(r);
            m->ponFondo(r, 0, 2, Amarillo());
            encabezados << r;
            prov = Totales();
            filaDocumento();
        } else if (doc != docAnterior) {
            cierra();
            filaDocumento();
        }
        const Currency cantidad = q.field(QStringLiteral("cantidadpagada")).asCurrency();
        if (s("tiporegistro") != QStringLiteral("Alta")) {
            QString tipo, numero;
            const QString forma = s("formapago");
            if (forma == QStringLiteral("Ficha")) {
                // For suppliers the number goes in the same cell as the type, and column 6 stays
                // blank. With the company switch on the text reads like "Efectivo   15  (RC: 8)".
                tipo = s("formapagoficha") + QStringLiteral("   ") + s("numcobroficha");
                if (IncluyeRemisiones) tipo += QStringLiteral("  (RC: ") + s("numficha") + u')';
            } else if (forma == QStringLiteral("Cheque")) {
                const QString t = s("tipocheque");
                if (t == QStringLiteral("Cheque")) tipo = QStringLiteral("CH"), numero = s("numcheque");
                if (t == QStringLiteral("Tarjeta de Débito")) tipo = QStringLiteral("TD"), numero = s("numtarjeta");
                if (t == QStringLiteral("Transferencia"))
                    tipo = QStringLiteral("Tran "), numero = s("mescheque") + u'-' + s("numcheque");
                if (t == QStringLiteral("CDO")) tipo = QStringLiteral("VTA CDO");
            } else if (forma == QStringLiteral("Nota")) {
                tipo = QStringLiteral("Nota"), numero = s("numnota");
            } else if (forma == QStringLiteral("Caja")) {
                tipo = QStringLiteral("Caja"), numero = s("numcajacomp");
            } else if (forma == QStringLiteral("Anticipo")) {
                // The type stays "Anticipo" for every kind here, and the kind goes in front of the
                // number instead, for example "CH 4512".
                tipo = QStringLiteral("Anticipo");
                const QString t = s("tipochequeanticipo").trimmed();
                if (t == QStringLiteral("Cheque")) numero = QStringLiteral("CH ") + s("numchequeanticipo");
                if (t == QStringLiteral("Tarjeta de Débito")) numero = QStringLiteral("TD ") + s("numtarjetaanticipo");
                if (t == QStringLiteral("Transferencia"))
                    numero = QStringLiteral("Tran ") + s("meschequeanticipo") + u'-' + s("numchequeanticipo");
            }
            int r = m->rowCount() - 1;
            // The first payment goes on the document's own row; when that row already has a type
            // or an amount, the payment opens a new one.
            if (!m->celda(5, r).trimmed().isEmpty() || !m->celda(9, r).trimmed().isEmpty()) r = m->agregaFila();
            m->ponCelda(5, r, tipo);
            m->ponCelda(6, r, numero);
            m->ponCelda(7, r, s("nombancocheque"));
            m->ponCelda(8, r, fechaConsec(s("fecharegistro")));
            m->ponCelda(9, r, formato::miles(cantidad));
        }
        pagadoDoc += cantidad, prov.pagado += cantidad, gran.pagado += cantidad;
        numAnterior = num, idAnterior = id, nomAnterior = s("nomproveedor"), docAnterior = doc;
        hayFilas = true;
    }
    q.close();
    if (hayFilas) cierra();
    // The last supplier gets its total here, under a different label from the ones closed inside
    // the loop. This row and the grand total are written even when the query brought nothing.
    filaTotal(QStringLiteral("    TOTAL POR PAGAR"), prov, true);
    filaTotal(QStringLiteral("       GRAN TOTAL"), gran, false);
    m->termina();
    for (int r : encabezados) UneFila(grid, r, 3);
    for (int r : totales) UneFila(grid, r, 2);
    ReconstruyeTotales(grid);
}

void TfrmRepConsecFacVSPagos::btnCancelarClick() {
    for (QTableView *g : {ui->grdFacCobMN, ui->grdFacCobDlls}) {
        DejaRenglonVacio(g);
        // The border function of PreparaGrids reads this map, so a leftover entry would still mark
        // row numbers that no longer hold totals.
        FilasTotales.remove(g);
    }
}

// Expects Titulo to be up to date, so GenerarTitulo goes first. The currency symbol is added on
// the dollar tab only; a peso print carries the title without one.
QStringList TfrmRepConsecFacVSPagos::TitulosImpresion() const {
    QString linea = Titulo + u' ';
    if (ui->PageControl->currentWidget() == ui->tbsDlls)
        linea += func->SimboloMoneda(QStringLiteral("Dólares")).toUpper();
    return {linea, dbmAdministrativo->RazonSocial.toUpper()};
}

void TfrmRepConsecFacVSPagos::btnEnviarXLSClick() {
    GenerarTitulo();
    // Columns 3, 9 and 10 are the amount due, the amount paid and the balance, the same in both
    // modes.
    ExportaExcel(GridActivo(), Titulo, {3, 9, 10});
}

void TfrmRepConsecFacVSPagos::btnVistaPreviaClick() {
    GenerarTitulo();
    VistaPreviaEstado(TitulosImpresion(), EsCliente());
}

void TfrmRepConsecFacVSPagos::btnImprimirClick() {
    GenerarTitulo();
    ImprimeEstado(TitulosImpresion(), EsCliente());
}

void TfrmRepConsecFacVSPagos::btnSalirClick() {
    close();
}
