/*
 * Fills two grids for one month: the supplier credit notes with the invoices they reduce, and the
 * summarized ledger entry of such notes. The combo handlers keep the choices in IDMoneda,
 * TipoProveedor and IDPoliza; LlenaNotas and LlenaPoliza both pack these into FiltrosNotas, so the
 * two grids narrow by the same choices. Pressing Enter in the month field reloads the entry
 * numbers through LlenaNumPolizas and then runs the report. btnEjecutarClick has to read the
 * period first, since titles and queries take it from Ejercicio and Mes.
 */
#include "accounting/supervision/TfrmSupervisionNotas.h"

#include "accounting/supervision/PolizaRejilla.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmSupervisionNotas.h"

#include <QTableView>

TfrmSupervisionNotas *frmSupervisionNotas = nullptr;

QV_REGISTRA_VENTANA(TfrmSupervisionNotas, frmSupervisionNotas)

namespace {
// Notes grid: the note and the invoice it is applied to; supplier and
// invoice id hidden at the end.
enum { NC_FECHA = 0, NC_IMPFAC = 3, NC_APLICADA = 5, NC_IMPORTE = 6, NC_SALDO = 7, NC_PROVEEDOR = 8, NC_COLUMNAS = 10 };
// Heading rows: the period stands in row 2 and the column titles in row 3, so supplier lines start
// at row 4.
constexpr int kFilasNotas = 4;

// The three conditions every source of the window narrows by; the ledger
// side names the note as `nota`, the payment register by its own columns.
struct FiltrosNotas {
    int moneda;
    // Blank or spaces alone means no narrowing. The trimming serves that test; the value is bound
    // as it stands.
    QString tipoProveedor;
    int poliza;
};
// Builds the conditions as text to append after an existing WHERE. nota is the column prefix with
// its dot: with moneda 2, no type, poliza 7 and "nota." the result is " AND nota.idmoneda = :mon
// AND nota.idpoliza = :pol". With an empty prefix the entry condition goes through a subquery on
// notas instead, matching by idnota.
QString condicionesNota(const FiltrosNotas &f, const QString &nota) {
    QString w;
    if (f.moneda > 0) w += QStringLiteral(" AND %1idmoneda = :mon").arg(nota);
    if (!f.tipoProveedor.trimmed().isEmpty()) w += QStringLiteral(" AND %1tipoproveedor = :tp").arg(nota);
    if (f.poliza > 0)
        w += nota.isEmpty() ? QStringLiteral(" AND idnota IN (SELECT idnota FROM notas WHERE idpoliza = :pol)")
                            : QStringLiteral(" AND %1idpoliza = :pol").arg(nota);
    return w;
}
// Repeats the tests of condicionesNota one for one, so that a parameter is bound exactly when its
// name is in the text. A change to one of the two functions needs the same change in the other.
void bindFiltrosNotas(qv::db::Query &q, const FiltrosNotas &f) {
    if (f.moneda > 0) q.bind(QStringLiteral("mon"), f.moneda);
    if (!f.tipoProveedor.trimmed().isEmpty()) q.bind(QStringLiteral("tp"), f.tipoProveedor);
    if (f.poliza > 0) q.bind(QStringLiteral("pol"), f.poliza);
}
}  // namespace

TfrmSupervisionNotas::TfrmSupervisionNotas(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmSupervisionNotas>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    const QString empresa = dbmAdministrativo->RazonSocial.toUpper();
    QList<Encabezado> e{{2, 0, QString(), 1, 8}};
    static const char *const titulos[] = {"FECHA N.C.",    "NOTA CREDITO",    "SUC",          "IMPORTE FACTURA",
                                          "FECHA FACTURA", "APLICADA A FAC.", "IMPORTE N.C.", "SALDO FAC.",
                                          "PROVEEDOR",     "IDFACTURA"};
    for (int c = 0; c < NC_COLUMNAS; ++c) e << Encabezado{3, c, QString::fromUtf8(titulos[c])};
    ModeloRejilla *m = PreparaRejilla(u->grdNotas, NC_COLUMNAS, kFilasNotas, empresa,
                                      QStringLiteral("REPORTE DE NOTAS DE CREDITO APLICADAS A FACTURAS"), e,
                                      {101, 90, 130, 90, 85, 85, 85, 90, 0, 0});
    for (int c = 0; c < NC_COLUMNAS; ++c) m->alineacion.insert(c, Qt::AlignCenter);
    for (int c : {NC_IMPFAC, NC_IMPORTE, NC_SALDO}) m->alineacion.insert(c, Qt::AlignRight);
    u->grdNotas->setColumnHidden(NC_PROVEEDOR, true);
    u->grdNotas->setColumnHidden(NC_PROVEEDOR + 1, true);
    PonBordes(u->grdNotas, [](int, int fila) {
        return fila < kFilasNotas ? int(Todos) : fila == kFilasNotas ? int(Arriba) : 0;
    });
    PolizaRejilla::PreparaResumen(*this, u->grdPoliza, empresa, QStringLiteral("PÓLIZA DE DEVOLUCIONES"));

    // Looked up before cbxTipoMonedaChange first runs below, because it copies one of these two
    // ids into IDMoneda.
    IDPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    IDDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    u->cbxTipoMoneda->addItems({QStringLiteral("Todas"), QStringLiteral("Pesos"), QStringLiteral("Dólares")});
    u->cbxTipoProveedor->addItems({QStringLiteral("Todos"), QStringLiteral("Bienes"), QStringLiteral("Servicios")});
    // Called by hand: the combos are filled before their signals are connected, so no handler has
    // set the filter fields yet.
    cbxTipoMonedaChange();
    cbxTipoProveedorChange();

    connect(u->cbxTipoMoneda, &QComboBox::currentIndexChanged, this, [this] { cbxTipoMonedaChange(); });
    connect(u->cbxTipoProveedor, &QComboBox::currentIndexChanged, this, [this] { cbxTipoProveedorChange(); });
    connect(u->cbxNumPoliza, &QComboBox::currentIndexChanged, this, [this] { cbxNumPolizaChange(); });
    qv::ui::onEnter(u->cbxTipoProveedor, [u] { u->cbxTipoMoneda->setFocus(); });
    qv::ui::onEnter(u->cbxTipoMoneda, [u] { u->edtEjercicio->setFocus(); });
    qv::ui::onEnter(u->edtEjercicio, [u] { u->edtMes->setFocus(); });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { LeeMes(ui->edtMes, ui->edtNomMes); });
    qv::ui::onEnter(u->edtMes, [this] {
        // Without a readable year the chain stops here, since the entry numbers are searched by
        // year and month.
        if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
        LeeMes(ui->edtMes, ui->edtNomMes);
        LlenaNumPolizas();
        // LlenaNumPolizas silences the combo while filling it, so the new selection is carried
        // into IDPoliza here, before the run that uses it.
        cbxNumPolizaChange();
        ui->btnEjecutar->click();
    });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmSupervisionNotas::btnEjecutarClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &TfrmSupervisionNotas::btnLimpiarClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, [this] { VistaPrevia(ui->grdNotas, titulosImpresion()); });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { Imprime(ui->grdNotas, titulosImpresion()); });
    connect(u->btnExcelRep, &QPushButton::clicked, this, [this] {
        ExportaExcel(ui->grdNotas, NombreArchivo, {NC_IMPFAC, NC_IMPORTE, NC_SALDO});
    });
    connect(u->btnVistaPreviaPol, &QPushButton::clicked, this,
            [this] { VistaPrevia(ui->grdPoliza, titulosImpresion()); });
    connect(u->btnImprimirPol, &QPushButton::clicked, this, [this] { Imprime(ui->grdPoliza, titulosImpresion()); });
    connect(u->btnEnviarPol, &QPushButton::clicked, this, [this] {
        ExportaExcel(ui->grdPoliza, NombreArchivo + QStringLiteral(" POL "),
                     {PolizaRejilla::PARCIAL, PolizaRejilla::DEBE, PolizaRejilla::HABER});
    });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    btnLimpiarClick();
    // btnLimpiarClick has just written the empty period caption; a new window starts with that row
    // blank instead.
    Modelo(u->grdNotas)->ponCelda(0, 2, QString());
}

TfrmSupervisionNotas::~TfrmSupervisionNotas() = default;

void TfrmSupervisionNotas::FormShow() {
    ui->cbxTipoMoneda->setCurrentIndex(0);
    // setCurrentIndex emits nothing when the index is already 0, so the handlers are called
    // directly to bring the fields in line with the combos.
    cbxTipoMonedaChange();
    ui->cbxTipoProveedor->setCurrentIndex(0);
    cbxTipoProveedorChange();
    ui->edtEjercicio->setFocus();
}

void TfrmSupervisionNotas::cbxTipoProveedorChange() {
    TipoProveedor = ui->cbxTipoProveedor->currentIndex() > 0 ? ui->cbxTipoProveedor->currentText() : QString();
}

void TfrmSupervisionNotas::cbxTipoMonedaChange() {
    // Compared in capitals, so "Dólares" matches "DÓLARES". Text that is neither currency, such as
    // "Todas", leaves IDMoneda at 0.
    const QString elegida = ui->cbxTipoMoneda->currentText().trimmed().toUpper();
    IDMoneda = 0;
    if (elegida == QLatin1String("PESOS"))
        IDMoneda = IDPesos;
    else if (elegida == QStringLiteral("DÓLARES"))
        IDMoneda = IDDolares;
    MonedaSeleccionada = ui->cbxTipoMoneda->currentText().toUpper();
}

void TfrmSupervisionNotas::cbxNumPolizaChange() {
    const int i = ui->cbxNumPoliza->currentIndex();
    // The items carry their idpoliza as data; a combo with no selection has index -1 and counts as
    // 0.
    IDPoliza = i >= 0 ? ui->cbxNumPoliza->itemData(i).toInt() : 0;
}

void TfrmSupervisionNotas::LlenaNumPolizas() {
    // Clearing, adding the first item and selecting the last would otherwise fire
    // cbxNumPolizaChange half way through the fill. The block lasts until the method returns, so
    // the caller has to run the handler afterwards.
    const QSignalBlocker quieto(ui->cbxNumPoliza);
    ui->cbxNumPoliza->clear();
    ui->cbxNumPoliza->addItem(QStringLiteral("TODAS"), 0);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idpoliza, numpoliza FROM vista_polizas WHERE idempresa = :e "
                                   "AND idsucursal = :s AND ejercicio = :y AND mes = :m "
                                   "AND upper(trim(tipopoliza)) = 'NOTA' ORDER BY numpoliza"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("y"), Ejercicio);
    q.bind(QStringLiteral("m"), Mes);
    for (q.open(); !q.eof(); q.next())
        ui->cbxNumPoliza->addItem(q.field(QStringLiteral("numpoliza")).asString(),
                                  int(q.field(QStringLiteral("idpoliza")).asInt64()));
    // Selects the last entry, the one that sorts highest by numpoliza; a month without entries has
    // just "TODAS" at position 0, which is then chosen.
    ui->cbxNumPoliza->setCurrentIndex(ui->cbxNumPoliza->count() - 1);
}

void TfrmSupervisionNotas::btnEjecutarClick() {
    if (!LeePeriodo(ui->edtEjercicio, ui->edtMes)) return;
    const QString mes = NombreMesMayus(Mes);
    Modelo(ui->grdNotas)->ponCelda(0, 2, QStringLiteral("EJERCICIO: %1    MES: %2").arg(Ejercicio).arg(mes));
    LlenaNotas();
    QString base = QStringLiteral("POLIZA DEV.Y DESCTOS S/ COMPRAS");
    QString archivo = QStringLiteral("POLIZA DEV. S. COMPRAS ");
    // Pesos makes the purchases national and dollars foreign, while "TODAS" adds neither word. For
    // "TODAS" in March 2024, TituloPoliza becomes "POLIZA DEV.Y DESCTOS S/ COMPRAS MARZO 2024" and
    // NombreArchivo "POLIZA DEV. S. COMPRAS MARZO 2024".
    if (MonedaSeleccionada == QLatin1String("PESOS")) {
        base += QStringLiteral(" NACIONALES");
        archivo += QStringLiteral("NAC.");
    } else if (MonedaSeleccionada != QLatin1String("TODAS")) {
        base += QStringLiteral(" EXTRANJERAS");
        archivo += QStringLiteral("EXT.");
    }
    const QString periodo = QStringLiteral("%1 %2").arg(mes).arg(Ejercicio);
    TituloPoliza = base + QLatin1Char(' ') + periodo;
    // With every supplier type the print line names no type.
    TituloImpresion =
        TipoProveedor.trimmed().isEmpty() ? base : base + QStringLiteral(" DE ") + TipoProveedor.trimmed().toUpper();
    NombreArchivo = archivo + periodo;
    PonTitulo(ui->grdPoliza, TituloPoliza);
    LlenaPoliza();
    qv::ui::message(QStringLiteral("Póliza generada exitosamente"));
}

// Reads the payments made by note and writes one line for each, with a heading line whenever the
// supplier changes and a total at the end. The supplier's name and the invoice id go into the
// hidden last columns.
void TfrmSupervisionNotas::LlenaNotas() {
    QString sql = QStringLiteral(
        "SELECT idfactura, idproveedor, nomproveedor, numfaccomp, fechafactura, totalpagar, fecharegistro, "
        "cantidadpagada, numnota, clavesucursalcomp FROM vista_facturas_cobros_pagos "
        "WHERE formapago = 'Nota' AND idempresa = :e AND idsucursal = :s AND year(fecharegistro) = :y "
        "AND month(fecharegistro) = :m AND upper(trim(tipofactura)) = :tf");
    const FiltrosNotas filtros{IDMoneda, TipoProveedor, IDPoliza};
    sql += condicionesNota(filtros, QString());
    sql += QStringLiteral(
        " ORDER BY idmonedaprov, tipoproveedor, numproveedor, nomproveedorprov, fecharegistro, "
        "idfacturaregistro");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("y"), Ejercicio);
    q.bind(QStringLiteral("m"), Mes);
    q.bind(QStringLiteral("tf"), TipoPersona.toUpper());
    bindFiltrosNotas(q, filtros);
    q.open();
    QuitaRenglones(ui->grdNotas);
    ModeloRejilla *m = Modelo(ui->grdNotas);
    m->inicia();
    const auto fecha = [&q](const char *c) {
        return q.field(QString::fromLatin1(c)).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    // 0 stands for no supplier yet, so a first row with a nonzero id opens a heading.
    qint64 anterior = 0, total = 0;
    QList<int> encabezados;
    for (; !q.eof(); q.next()) {
        const qint64 idProveedor = q.field(QStringLiteral("idproveedor")).asInt64();
        const QString nombre = q.field(QStringLiteral("nomproveedor")).asString();
        // Compares with the row before and nothing else, so having one heading per supplier
        // depends on the ORDER BY keeping a supplier's rows together.
        if (idProveedor != anterior) {
            const int f = m->agregaFila();
            m->ponCelda(0, f, nombre);
            m->ponNegrita(f);
            encabezados << f;
        }
        const qint64 factura = q.field(QStringLiteral("totalpagar")).asInt64();
        const qint64 nota = q.field(QStringLiteral("cantidadpagada")).asInt64();
        const int f = m->agregaFila();
        m->ponCelda(NC_FECHA, f, fecha("fecharegistro"));
        m->ponCelda(1, f, q.field(QStringLiteral("numnota")).asString());
        m->ponCelda(2, f, q.field(QStringLiteral("clavesucursalcomp")).asString());
        m->ponCelda(NC_IMPFAC, f, Importe(factura));
        m->ponCelda(4, f, fecha("fechafactura"));
        m->ponCelda(NC_APLICADA, f, q.field(QStringLiteral("numfaccomp")).asString());
        m->ponCelda(NC_IMPORTE, f, Importe(nota));
        // The balance is worked out from the two amounts on the line: an invoice of 1,000.00 less
        // a note of 250.00 shows 750.00.
        m->ponCelda(NC_SALDO, f, Importe(factura - nota));
        m->ponCelda(NC_PROVEEDOR, f, nombre);
        m->ponCelda(NC_PROVEEDOR + 1, f, q.field(QStringLiteral("idfactura")).asString());
        anterior = idProveedor;
        total += nota;
    }
    // Added outside the loop, so a month with no notes still gets a total line, of zero.
    const int f = m->agregaFila();
    m->ponCelda(NC_APLICADA, f, QStringLiteral("TOTAL NOTAS"));
    m->ponCelda(NC_IMPORTE, f, Importe(total));
    m->termina();
    // Merging waits until the rows are complete; the row numbers of the headings were gathered
    // during the fill. A merged heading covers the visible columns, 0 to 7.
    for (int r : encabezados) UneCeldas(ui->grdNotas, r, 0, 8);
}

void TfrmSupervisionNotas::LlenaPoliza() {
    // The ledger lines of the month's supplier notes: a line names its note
    // as reference, or as its own document when it has no reference. Each
    // way is its own branch, read from the notes through the ledger's
    // reference or document index (a CASE choosing the column could use
    // neither). The supplier is joined only to narrow by its type.
    //
    // On PostgreSQL the narrowed notes are read once, materialized, and both
    // branches probe the ledger from them: planned from that small known
    // set, the few index probes stay in one process, where the notes joined
    // into each branch made it start parallel workers that cost more than
    // the whole read. SQLite plans the notes joined into each branch best.
    const FiltrosNotas filtros{IDMoneda, TipoProveedor, IDPoliza};
    // The same blank test as in condicionesNota: suppliers are joined exactly when the type
    // condition is present. That condition comes back with the nota prefix and is rewritten to pr,
    // the joined table that holds the type.
    const bool porTipo = !filtros.tipoProveedor.trimmed().isEmpty();
    const QString notas =
        QStringLiteral("FROM notas nota ") +
        (porTipo ? QStringLiteral("JOIN proveedores pr ON pr.idproveedor = nota.idproveedor ") : QString());
    // The window's kind of note is written as a literal: compared with a
    // bound value, the notes' partial index on the customers' kind would
    // have SQLite plan the statement again at every run.
    const QString deNotas = QStringLiteral("nota.tipofactura = 'Proveedor'") +
                            condicionesNota(filtros, QStringLiteral("nota."))
                                .replace(QStringLiteral("nota.tipoproveedor"), QStringLiteral("pr.tipoproveedor"));
    // Begins with WHERE, so what is appended to it has to start with AND, as happens with deNotas
    // in the joined form below.
    const QString delMes = QStringLiteral("WHERE co.idempresa = :e AND co.ejercicio = :y AND co.mes = :m");
    const bool aparte = dbmAdministrativo->cnnAdministrativo.engine() == qv::db::Engine::PostgreSQL;
    QString antes, rama;
    if (aparte) {
        antes = QStringLiteral("WITH nota AS MATERIALIZED (SELECT nota.idnota ") + notas + QStringLiteral("WHERE ") +
                deNotas + QStringLiteral(") ");
        // %1 and %2 are filled in twice further down, once with the reference columns and once
        // with the document columns.
        rama = QStringLiteral(
                   "SELECT co.idcuentacontable, co.tipomovimiento, co.importe FROM nota "
                   "JOIN contabilidad co ON co.%1 = nota.idnota AND co.%2 ") +
               delMes;
    } else {
        rama = QStringLiteral("SELECT co.idcuentacontable, co.tipomovimiento, co.importe ") + notas +
               QStringLiteral("JOIN contabilidad co ON co.%1 = nota.idnota AND co.%2 ") + delMes +
               QStringLiteral(" AND ") + deNotas;
    }
    // UNION ALL removes no duplicates and needs none removed: a line whose documentoref is 'Nota'
    // fails the empty reference test of the second branch, so it is summed once. The alias conta
    // is the one TfrmSupervisionProv::desde also gives the ledger for ConsultaResumen.
    qv::db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        PolizaRejilla::ConsultaResumen(
            QStringLiteral("FROM (") + antes +
            rama.arg(QStringLiteral("iddocumentoref"), QStringLiteral("documentoref = 'Nota'")) +
            QStringLiteral(" UNION ALL ") +
            rama.arg(QStringLiteral("iddocumento"), QStringLiteral("documento = 'Nota' AND co.documentoref = ''")) +
            QStringLiteral(") conta")));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("y"), Ejercicio);
    q.bind(QStringLiteral("m"), Mes);
    bindFiltrosNotas(q, filtros);
    q.open();
    PolizaRejilla::LlenaResumen(*Modelo(ui->grdPoliza), q);
}

void TfrmSupervisionNotas::btnLimpiarClick() {
    Modelo(ui->grdNotas)->ponCelda(0, 2, QStringLiteral("EJERCICIO:             MES: "));
    DejaRenglonVacio(ui->grdNotas);
    PonTitulo(ui->grdPoliza, QStringLiteral("PÓLIZA DE DEVOLUCIONES"));
    DejaRenglonVacio(ui->grdPoliza);
}

QStringList TfrmSupervisionNotas::titulosImpresion() const {
    // The month goes into the printed line as its number, while the caption on the grid shows its
    // name.
    return {TituloImpresion, QStringLiteral("EJERCICIO: %1    MES: %2").arg(Ejercicio).arg(Mes)};
}
