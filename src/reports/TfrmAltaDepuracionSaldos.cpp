/*
 * Lists the invoices whose balance in pesos lies below a typed maximum, writes off the ticked ones
 * and shows the accounting of past write-offs. TipoPersona must be set before FormShow, since it
 * decides between customers and suppliers. btnEjecutarClick checks the input and LlenarFacturas
 * fills grdFac, whose hidden columns carry the ids and own-currency amounts; btnDepurarSelClick
 * turns each ticked row into a Factura for DepuracionSaldos and updates the grid from the results.
 * On the accounting tab a year lists its pólizas, and picking one loads the movements that are
 * exported and printed.
 */
#include "reports/TfrmAltaDepuracionSaldos.h"

#include "accounting/supervision/PolizaRejilla.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "parties/TfrmBusquedaClientes.h"
#include "parties/TfrmBusquedaProveedores.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Espera.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaDepuracionSaldos.h"

#include <QListWidget>
#include <QTableView>

TfrmAltaDepuracionSaldos *frmAltaDepuracionSaldos = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaDepuracionSaldos, frmAltaDepuracionSaldos, QV_MODO(TipoPersona))

namespace {
// The tag this window puts in Origen of the search windows it opens; RecibeCliente and
// RecibeProveedor drop an answer that carries another one.
const QString kOrigenDepuracion = QStringLiteral("Depuracion Saldos");
// Rows 0 to 3 are the headings, so invoices start at row 4. This must match the filasFijas that
// PreparaEstado sets: the fill and Marcada count with this constant, the check boxes with
// filasFijas.
constexpr int kFijasDepuracion = 4;
using TDep = TfrmAltaDepuracionSaldos;

// The list's grid: the report grid with a check box in its first column on
// the invoice rows (the cell holds "1" when ticked); a group row shows its
// box unticked, and only an invoice row's box can change.
class ModeloMarcas : public ModeloRejilla {
public:
    using ModeloRejilla::ModeloRejilla;

    QVariant data(const QModelIndex &i, int role) const override {
        if (i.isValid() && i.column() == TDep::ColMarca && i.row() >= filasFijas) {
            if (role == Qt::CheckStateRole) {
                // ColEsTitulo tells the rows apart: "1" is a party's heading, "0" an invoice, and
                // empty the blank row of an empty list, which gets no box at all.
                if (celda(TDep::ColEsTitulo, i.row()).isEmpty()) return {};
                return celda(TDep::ColMarca, i.row()) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
            }
            // The stored "1" is a tick mark and not text, so the cell shows and edits nothing;
            // without this the digit would appear beside the box.
            if (role == Qt::DisplayRole || role == Qt::EditRole) return {};
        }
        return ModeloRejilla::data(i, role);
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override {
        Qt::ItemFlags f = ModeloRejilla::flags(i);
        // The view lets the user toggle a box only where this flag is set, so heading rows and the
        // blank row stay fixed.
        if (marcable(i)) f |= Qt::ItemIsUserCheckable;
        return f;
    }
    bool setData(const QModelIndex &i, const QVariant &v, int role) override {
        if (role != Qt::CheckStateRole || !marcable(i)) return ModeloRejilla::setData(i, v, role);
        // The tick is kept as cell text, "1" or empty, which is what Marcada reads later. A partly
        // checked state would count as unticked.
        ponCelda(TDep::ColMarca, i.row(), v.toInt() == Qt::Checked ? QStringLiteral("1") : QString());
        avisaFilas(i.row(), i.row());
        return true;
    }

private:
    bool marcable(const QModelIndex &i) const {
        return i.isValid() && i.column() == TDep::ColMarca && i.row() >= filasFijas &&
               celda(TDep::ColEsTitulo, i.row()) == QLatin1String("0");
    }
};

QString TextoDepuracion(qv::Currency c) {
    return MarcoReporte::Importe(c.raw());
}

}  // namespace

TfrmAltaDepuracionSaldos::TfrmAltaDepuracionSaldos(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmAltaDepuracionSaldos>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    Controles c = ControlesDe(u, u->lblCliente, {u->grdFac, u->grdPolizaDep});
    // Enter is wired below instead of by the frame, because here the year leads to the maximum
    // balance before "Ejecutar", and the date has a check of its own.
    c.enterPropio = true;
    Conecta(c);
    qv::ui::onEnter(u->edtInicial, [u] { u->edtFinal->setFocus(); });
    qv::ui::onEnter(u->edtFinal, [u] { u->edtEjercicio->setFocus(); });
    qv::ui::onEnter(u->edtEjercicio, [u] { u->edtSaldoMax->setFocus(); });
    qv::ui::onEnter(u->edtSaldoMax, [u] { u->btnEjecutar->setFocus(); });
    qv::ui::onEnter(u->edtFecha, [this] {
        edtFechaExit();
        // Runs after edtFechaExit, which reads the field into FechaCorte. A later date is put back
        // to today in both the field and FechaCorte, so the two keep agreeing.
        if (FechaCorte > Hoy()) {
            qv::ui::message(QStringLiteral("No puede capturar una fecha posterior a la del día de hoy"));
            ui->edtFecha->setText(Hoy().toString(QStringLiteral("dd/MM/yyyy")));
            FechaCorte = Hoy();
        }
        ui->btnEjecutar->setFocus();
    });
    qv::ui::onEnter(u->edtEjercicioCon, [this] { edtEjercicioConKeyPress(); });
    qv::ui::enterClicks(u->btnEjecutarPol);
    for (QRadioButton *r : {u->rbALaFecha, u->rbPorPeriodo})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    for (QRadioButton *r : {u->rbGeneral, u->rbIndividual})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    // btnEjecutarClick throws CampoNoNumerico when the maximum is not a number, so it is connected
    // through this wrapper; a direct connection would let the exception out into Qt's event loop.
    connect(u->btnEjecutar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnEjecutarClick(); }));
    connect(u->btnDepurarSel, &QPushButton::clicked, this, &TDep::btnDepurarSelClick);
    connect(u->btnEjecutarPol, &QPushButton::clicked, this, &TDep::btnEjecutarPolClick);
    // Clicking a póliza in the list loads it at once, through the same handler as the button.
    connect(u->lbxNumPoliza, &QListWidget::itemClicked, this, [this] { btnEjecutarPolClick(); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TDep::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TDep::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TDep::btnImprimirClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TDep::btnCancelarClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &TDep::btnSalirClick);

    const QDate hoy = Hoy();
    u->edtInicial->setText(QStringLiteral("1"));
    u->edtFinal->setText(QString::number(hoy.month()));
    u->edtEjercicio->setText(QString::number(hoy.year()));

    // The list's grid, with its check boxes.
    PreparaEstado(u->grdFac, QStringLiteral("CLIENTES MONEDA NACIONAL"),
                  {QString(), QStringLiteral("FECHA"), QStringLiteral("REFERENCIA"), QStringLiteral("IMPORTE A COBRAR"),
                   QStringLiteral("IMPORTE COBRADO"), QStringLiteral("TIPO MONEDA"), QStringLiteral("TIPO CAMBIO"),
                   QStringLiteral("SALDO POR COBRAR"), QStringLiteral("IMPORTE A APLICAR"), QStringLiteral("IDFACTURA"),
                   QStringLiteral("IDCLIENTE"), QStringLiteral("IDPROVEEDOR"), QStringLiteral("IDMONEDA"),
                   QStringLiteral("IDCTACLIENTE"), QStringLiteral("IDCTAPROVEEDOR"), QStringLiteral("ESTITULO"),
                   QStringLiteral("SALDO POR COBRAR"), QStringLiteral("IMPORTE A APLICAR")},
                  {25, 90, 100, 90, 90, 60, 60, 90, 90});
    {
        // PreparaEstado has already built a plain model for this grid. Its four fixed rows are
        // copied into a ModeloMarcas, which adds the check boxes, and the copy takes its place.
        ModeloRejilla *previo = Modelo(u->grdFac);
        auto *m = new ModeloMarcas(Columnas, u->grdFac);
        m->filasFijas = previo->filasFijas;
        for (int f = 0; f < kFijasDepuracion; ++f) {
            for (int col = 0; col < Columnas; ++col) m->ponCelda(col, f, previo->celda(col, f));
            m->ponNegrita(f);
            // Company, subject and title are centred; row 3, the column headings, is just bold.
            if (f < 3) m->ponCentrada(f);
        }
        m->alineacion.insert(ColFecha, Qt::AlignCenter);
        for (int col = ColReferencia; col <= ColImporte; ++col) m->alineacion.insert(col, Qt::AlignRight);
        u->grdFac->setModel(m);
        // Deleted after setModel, once the view has let go of it; the other order would leave the
        // view pointing at a destroyed model for a moment.
        delete previo;
        // A new model resets the view's sections: widths and hidden columns again.
        const int anchos[] = {25, 90, 100, 90, 90, 60, 60, 90, 90};
        for (int col = 0; col < ColIDFactura; ++col) u->grdFac->setColumnWidth(col, anchos[col]);
        // From ColIDFactura on, the columns are working data for FacturaDeFila and Marcada: ids,
        // the row kind and the amounts in the invoice's own currency. They are hidden, not left
        // out, because the write-off reads them back.
        for (int col = ColIDFactura; col < Columnas; ++col) u->grdFac->setColumnHidden(col, true);
        DejaRenglonVacio(u->grdFac);
        for (int f = 0; f < 3; ++f) u->grdFac->setRowHeight(f, 23);
    }
    PolizaRejilla::PreparaResumen(*this, u->grdPolizaDep, NombreEmpresa(), QStringLiteral("CONTABILIDAD DE SALDOS"));
    {
        ModeloRejilla *m = Modelo(u->grdPolizaDep);
        // Row 2 holds the column headings of the summary grid, and three of them are reworded
        // here. ponCelda takes the column first and the row second.
        m->ponCelda(PolizaRejilla::NOMBRE, 2, QStringLiteral("DESCRIPCION DE CUENTA"));
        m->ponCelda(PolizaRejilla::DEBE, 2, QStringLiteral("CARGO"));
        m->ponCelda(PolizaRejilla::HABER, 2, QStringLiteral("ABONO"));
        m->ponNegrita(0), m->ponNegrita(1);
        m->ponCentrada(0), m->ponCentrada(1);
    }

    // The clean-up account is looked up once here, and again at a write-off
    // while it is missing.
    if (func && dbmAdministrativo) {
        // Only looks the accounts up: a missing "Diferencias" is not created until
        // BuscaCuentaDiferencias needs it, so opening the window never changes the chart of
        // accounts. The test lets the window be built before the data modules exist.
        IDCuentaGastosND = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES"));
        if (IDCuentaGastosND > 0)
            IDCuentaDiferencias = func->IDSubCuentaPorNomFijo(IDCuentaGastosND, QStringLiteral("Diferencias"));
    }
}

TfrmAltaDepuracionSaldos::~TfrmAltaDepuracionSaldos() {
    // The global may already point to a newer window, so it is cleared only when it still names
    // this one.
    if (frmAltaDepuracionSaldos == this) frmAltaDepuracionSaldos = nullptr;
}

bool TfrmAltaDepuracionSaldos::EsCliente() const {
    // Every value other than "CLIENTE", in any case and with blanks around it, takes the supplier
    // branch.
    return TipoPersona.trimmed().toUpper() == QLatin1String("CLIENTE");
}

// Sets the starting state for the current TipoPersona: today as cut-off date, this year for the
// pólizas, the invoice tab in front, general scope and "up to a date".
void TfrmAltaDepuracionSaldos::FormShow() {
    auto *u = ui.get();
    const QString modo = TipoPersona.trimmed().toUpper();
    if (modo != QLatin1String("CLIENTE") && modo != QLatin1String("PROVEEDOR"))
        qv::ui::message(QStringLiteral("No está seleecionado el tipo de factura"));
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    FechaCorte = Hoy();
    u->edtFecha->setText(FechaCorte.toString(QStringLiteral("dd/MM/yyyy")));
    u->edtEjercicioCon->setText(QString::number(Hoy().year()));
    u->PageControl->setCurrentWidget(u->tbsFacCte);
    u->rbGeneral->setChecked(true);
    // setChecked does not emit clicked, so the handlers connected in the constructor would not
    // run; they are called by hand to clear the party and show the right panel.
    rgpTipoReporteClick();
    u->rbALaFecha->setChecked(true);
    rgpTipoPeriodoClick();
}

// Tells the frame which period the radio buttons mean. The query in LlenarFacturas asks it too, so
// panel, checks and date range follow the same choice.
MarcoEstados::Periodo TfrmAltaDepuracionSaldos::PeriodoElegido() const {
    if (ui->rbALaFecha->isChecked()) return Periodo::ALaFecha;
    if (ui->rbPorPeriodo->isChecked()) return Periodo::PorPeriodo;
    return Periodo::Ninguno;
}

void TfrmAltaDepuracionSaldos::rgpTipoPeriodoClick() {
    MuestraPanel();
}

// With "General" the party label is emptied. With "Individual" a search window opens and this
// method returns at once; the choice arrives later through RecibeCliente or RecibeProveedor.
void TfrmAltaDepuracionSaldos::rgpTipoReporteClick() {
    if (!ui->rbIndividual->isChecked()) {
        LimpiaParte();
        IDClienteSel = 0;
        return;
    }
    // On the invoice tab the search is limited to pesos; on the other tab the customer search uses
    // the last currency received.
    const bool nacional = ui->PageControl->currentWidget() == ui->tbsFacCte;
    const QString razon = dbmAdministrativo->RazonSocial.toUpper();
    if (EsCliente()) {
        const int moneda = nacional ? IDMonedaPesos : IDMoneda;
        auto *b = new TfrmBusquedaClientes(this);
        frmBusquedaClientes = b;
        // The origin and currency are set before show, so that the search window has them when it
        // appears.
        b->Origen = kOrigenDepuracion;
        b->IDMoneda = moneda;
        b->setWindowTitle(razon + QStringLiteral("  -  BÚSQUEDA DE CLIENTES ") +
                          func->SimboloMoneda(func->TipoMonedaPorID(moneda)));
        b->show();
        return;
    }
    auto *b = new TfrmBusquedaProveedores(this);
    frmBusquedaProveedores = b;
    b->Origen = kOrigenDepuracion;
    b->TipoProveedor = QStringLiteral("Bienes");
    if (nacional) b->IDMoneda = IDMonedaPesos;
    b->show();
    b->setWindowTitle(razon + QStringLiteral("  -  BÚSQUEDA DE PROVEEDORES BIENES ") +
                      func->SimboloMoneda(TipoMonedaDepurada).toUpper());
}

// Takes the customer picked in the search window. An id of 0 empties the label and leaves nobody
// selected, which ValidaParte then refuses on an "Individual" run.
void TfrmAltaDepuracionSaldos::RecibeCliente(const ClienteDevuelto &c) {
    if (c.origen != kOrigenDepuracion) return;
    IDClienteSel = c.idCliente;
    // IDMoneda changes only when the returned row has that column; otherwise the earlier currency
    // stays.
    if (c.fila.contains(QStringLiteral("idmoneda"))) IDMoneda = c.fila.value(QStringLiteral("idmoneda")).toInt();
    ui->lblCliente->setText(c.idCliente > 0 ? QString::number(c.numCliente) + QStringLiteral("  ") + c.nomCliente
                                            : QString());
    show();
}

// The supplier counterpart of RecibeCliente; here a currency id of 0 or less means none was given,
// and the earlier one stays.
void TfrmAltaDepuracionSaldos::RecibeProveedor(const ProveedorDevuelto &p) {
    if (p.origen != kOrigenDepuracion) return;
    IDProveedorSel = p.idProveedor;
    if (p.idMoneda > 0) IDMoneda = p.idMoneda;
    ui->lblCliente->setText(p.idProveedor > 0 ? QString::number(p.numProveedor) + QStringLiteral("  ") + p.nomProveedor
                                              : QString());
    show();
}

// Runs every check before the database is read, and each failure stops with its message.
// ValidaPeriodo has to come first among the period steps, as it fills FechaCorte, Ejercicio and
// the month range that the query binds.
void TfrmAltaDepuracionSaldos::btnEjecutarClick() {
    auto *u = ui.get();
    if (!u->rbGeneral->isChecked() && !u->rbIndividual->isChecked()) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de reporte"));
        u->rbGeneral->setFocus();
        return;
    }
    if (!ValidaPeriodo()) return;
    // The date is corrected to today but the run still stops, so the user sees the new date and
    // starts again knowingly.
    if (PeriodoElegido() == Periodo::ALaFecha && FechaCorte > Hoy()) {
        qv::ui::message(QStringLiteral("No puede capturar una fecha posterior a la del día de hoy"));
        FechaCorte = Hoy();
        u->edtFecha->setText(FechaCorte.toString(QStringLiteral("dd/MM/yyyy")));
        return;
    }
    if (EsCliente() ? !ValidaParte(IDClienteSel, QStringLiteral("No ha seleccionado al Cliente"))
                    : !ValidaParte(IDProveedorSel, QStringLiteral("No ha seleccionado al Proveedor")))
        return;
    // Letters throw here and are refused at the field; a negative maximum
    // would list nothing and is told instead.
    try {
        // Currency signs and thousands commas are removed first, so "$1,250.50" is read as
        // 1250.50.
        SaldoMaximo = qv::importeDeTexto(QString(u->edtSaldoMax->text()).remove(u'$').remove(u',').trimmed());
    } catch (const qv::TextConversionError &e) {
        // The conversion error is thrown again together with its field, so that the wrapper around
        // this handler knows where to refuse it. Any new caller must use such a wrapper as well.
        throw qv::ui::CampoNoNumerico(e, u->edtSaldoMax);
    }
    if (SaldoMaximo.raw() < 0) {
        qv::ui::message(QStringLiteral("El saldo máximo por aplicar no puede ser negativo"));
        u->edtSaldoMax->setFocus();
        u->edtSaldoMax->selectAll();
        return;
    }
    LlenarFacturas();
    // The póliza grid is emptied so that it does not show movements from before this run.
    LimpiarPoliza();
}

// Refills grdFac from one query ordered by party, adding a bold heading row at each change of
// party and one ticked row per invoice. It relies on SaldoMaximo and the period values that
// btnEjecutarClick has just checked.
void TfrmAltaDepuracionSaldos::LlenarFacturas() {
    QTableView *g = ui->grdFac;
    const bool cliente = EsCliente();
    // One read of the invoices of the company and branch with a balance in
    // the period; the balance in pesos is compared below, to the cent.
    QString sql = QStringLiteral(
        "SELECT idfactura, fechafactura, serie, numfactura, totalpagar, cantidadpagada, tipomoneda, tipocambio, "
        "saldoapagar, idcliente, idproveedor, idmoneda, idctacliente, idctaproveedor, numcliente, nomcliente, "
        "numproveedor, nomproveedorprov AS nomproveedor FROM vista_facturas_datos_principales "
        "WHERE idempresa = :e AND idsucursal = :s AND estadofactura <> :cancelado AND tipofactura = :tipo "
        "AND saldoapagar > 0");
    sql += cliente ? QStringLiteral(" AND numcliente <> 0") : QStringLiteral(" AND numproveedor <> 0");
    const bool aLaFecha = PeriodoElegido() == Periodo::ALaFecha;
    // The upper bound is exclusive, so invoices with a time of day on the last date are still
    // included.
    sql += aLaFecha ? QStringLiteral(" AND fechafactura < :hasta")
                    : QStringLiteral(" AND fechafactura >= :desde AND fechafactura < :hasta");
    // Each party's invoices together, in the same order on both engines.
    sql += cliente ? QStringLiteral(" ORDER BY numcliente, idcliente, fechafactura, idfactura")
                   : QStringLiteral(" ORDER BY numproveedor, idproveedor, fechafactura, idfactura");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("cancelado"), QStringLiteral("Cancelado"));
    q.bind(QStringLiteral("tipo"), TipoPersona);
    if (aLaFecha) {
        // A cut-off of 31/03/2024 binds 01/04/2024 as the first date left out.
        q.bind(QStringLiteral("hasta"), FechaCorte.addDays(1));
    } else {
        q.bind(QStringLiteral("desde"), QDate(Ejercicio, RangoInicial, 1));
        // Months 1 to 3 of 2024 read from 01/01/2024 up to, not including, 01/04/2024. addMonths
        // also carries December into January of the next year.
        q.bind(QStringLiteral("hasta"), QDate(Ejercicio, RangoFinal, 1).addMonths(1));
    }
    q.setFetchWhole(true);
    q.open();

    auto *m = static_cast<ModeloRejilla *>(g->model());
    m->inicia();
    // Drops the rows of the previous run and keeps the four fixed ones.
    m->recorta(kFijasDepuracion);
    qint64 anterior = -1;
    const int cFecha = q.fieldIndex(QStringLiteral("fechafactura")), cSerie = q.fieldIndex(QStringLiteral("serie")),
              cNum = q.fieldIndex(QStringLiteral("numfactura")), cTotal = q.fieldIndex(QStringLiteral("totalpagar")),
              cPagado = q.fieldIndex(QStringLiteral("cantidadpagada")),
              cTipo = q.fieldIndex(QStringLiteral("tipomoneda")), cTasa = q.fieldIndex(QStringLiteral("tipocambio")),
              cSaldo = q.fieldIndex(QStringLiteral("saldoapagar"));
    // Wraps a column's value in a Field to get its typed conversions. The column positions are
    // looked up once before the loop instead of by name on each row.
    const auto num = [&q](int col) { return qv::db::Field(QString(), q.value(col)); };
    for (; !q.eof(); q.next()) {
        const qv::Currency saldo = num(cSaldo).asCurrency();
        const QString tipoMoneda = q.value(cTipo).toString();
        const qv::Rate tasa = num(cTasa).asRate();
        const bool pesos = tipoMoneda.trimmed().toUpper() == QLatin1String("PESOS");
        // A balance in another currency is converted at the invoice's own rate and rounded: 0.41
        // at 18.33 gives 7.5153, shown and compared as 7.52.
        const qv::Currency saldoPesos = pesos ? saldo : func->Redondea2Decimales(saldo * tasa);
        // The maximum itself is excluded: with 7.52 typed, a balance of 7.52 is skipped and one of
        // 7.51 is listed.
        if (!(saldoPesos < SaldoMaximo)) continue;
        const qint64 parte = q.field(cliente ? QStringLiteral("idcliente") : QStringLiteral("idproveedor")).asInt64();
        // This comes after the balance test, so a party whose invoices are all skipped gets no
        // heading. It works only because the query keeps each party's invoices together; in
        // another order headings would repeat.
        if (parte != anterior) {
            const int f = m->agregaFila();
            const QString nombre = cliente ? q.field(QStringLiteral("numcliente")).asString() + QStringLiteral("  ") +
                                                 q.field(QStringLiteral("nomcliente")).asString()
                                           : q.field(QStringLiteral("numproveedor")).asString() + QStringLiteral("  ") +
                                                 q.field(QStringLiteral("nomproveedor")).asString();
            m->ponCelda(ColFecha, f, nombre);
            m->ponCelda(ColEsTitulo, f, QStringLiteral("1"));
            m->ponNegrita(f);
            anterior = parte;
        }
        const int f = m->agregaFila();
        // Each invoice starts ticked, so the user unticks what must not be written off.
        m->ponCelda(ColMarca, f, QStringLiteral("1"));
        m->ponCelda(ColFecha, f, num(cFecha).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        m->ponCelda(ColReferencia, f, q.value(cSerie).toString() + num(cNum).asString());
        m->ponCelda(ColTotal, f, TextoDepuracion(num(cTotal).asCurrency()));
        m->ponCelda(ColCobrado, f, TextoDepuracion(num(cPagado).asCurrency()));
        m->ponCelda(ColTipoMoneda, f, tipoMoneda);
        m->ponCelda(ColTipoCambio, f, tasa.toShortString());
        // Both visible amounts are in pesos and start equal, as the whole balance is proposed.
        // Total and amount paid stay in the invoice's currency.
        m->ponCelda(ColSaldo, f, TextoDepuracion(saldoPesos));
        m->ponCelda(ColImporte, f, TextoDepuracion(saldoPesos));
        // The ids travel as text in the hidden columns, under the names the query gives them, so
        // the write-off needs no second read of the invoices.
        for (const auto &[col, campo] :
             {std::pair{ColIDFactura, "idfactura"}, std::pair{ColIDCliente, "idcliente"},
              std::pair{ColIDProveedor, "idproveedor"}, std::pair{ColIDMoneda, "idmoneda"},
              std::pair{ColIDCtaCliente, "idctacliente"}, std::pair{ColIDCtaProveedor, "idctaproveedor"}})
            m->ponCelda(col, f, q.field(QString::fromLatin1(campo)).asString());
        m->ponCelda(ColEsTitulo, f, QStringLiteral("0"));
        // The unconverted balance is kept beside the pesos. Dividing 7.52 by 18.33 again would
        // give about 0.4103 and not the real 0.41.
        m->ponCelda(ColSaldoMoneda, f, saldo.toString());
        m->ponCelda(ColImporteMoneda, f, saldo.toString());
    }
    // With nothing listed one blank row remains; its empty ColEsTitulo keeps it without a box and
    // out of Marcada.
    if (m->rowCount() == kFijasDepuracion) m->agregaFila();
    m->termina();
}

// True for an invoice row whose box is ticked. Fixed rows, party headings and the blank row never
// qualify.
bool TfrmAltaDepuracionSaldos::Marcada(int fila) const {
    const ModeloRejilla *m = Modelo(ui->grdFac);
    return fila >= kFijasDepuracion && m->celda(ColEsTitulo, fila) == QLatin1String("0") &&
           m->celda(ColMarca, fila) == QLatin1String("1");
}

// Rebuilds the invoice from the cells of its row, the reverse of what LlenarFacturas wrote, so a
// change to a column there must be made here as well.
DepuracionSaldos::Factura TfrmAltaDepuracionSaldos::FacturaDeFila(int fila) const {
    const ModeloRejilla *m = Modelo(ui->grdFac);
    const auto entero = [m, fila](int col) { return m->celda(col, fila).trimmed().toInt(); };
    const auto importe = [m, fila](int col) { return qv::Currency::fromRaw(ImporteDeCelda(m->celda(col, fila))); };
    DepuracionSaldos::Factura f;
    f.referencia = m->celda(ColReferencia, fila);
    f.tipoMoneda = m->celda(ColTipoMoneda, fila).trimmed();
    const QString tasa = m->celda(ColTipoCambio, fila).trimmed();
    // An empty rate cell becomes a default Rate, so fromString is never handed an empty text.
    f.tipoCambio = tasa.isEmpty() ? qv::Rate() : qv::Rate::fromString(tasa);
    f.total = importe(ColTotal);
    const bool pesos = f.tipoMoneda.toUpper() == QLatin1String("PESOS");
    // Balance and amount are taken in the invoice's own currency. A pesos invoice uses the visible
    // columns; one of 0.41 at 18.33 passes 0.41 with its rate, not the 7.52 on screen.
    f.saldo = importe(pesos ? ColSaldo : ColSaldoMoneda);
    f.importe = importe(pesos ? ColImporte : ColImporteMoneda);
    f.idFactura = entero(ColIDFactura);
    f.idCliente = entero(ColIDCliente);
    f.idProveedor = entero(ColIDProveedor);
    f.idMoneda = entero(ColIDMoneda);
    f.idCtaCliente = entero(ColIDCtaCliente);
    f.idCtaProveedor = entero(ColIDCtaProveedor);
    return f;
}

// Makes sure IDCuentaDiferencias holds an account, creating "Diferencias" under GASTOS NO
// DEDUCIBLES when that parent has none. The id is kept, so later write-offs return at the first
// line. False, with a message, when the parent is missing or the creation fails.
bool TfrmAltaDepuracionSaldos::BuscaCuentaDiferencias() {
    if (IDCuentaDiferencias > 0) return true;
    IDCuentaGastosND = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES"));
    if (IDCuentaGastosND <= 0) {
        qv::ui::message(QStringLiteral("No se encontró la cuenta de Gastos No Deducibles"));
        return false;
    }
    IDCuentaDiferencias = func->IDSubCuentaPorNomFijo(IDCuentaGastosND, QStringLiteral("Diferencias"));
    if (IDCuentaDiferencias > 0) return true;
    const int id = func->AltaSubCtas(IDCuentaGastosND, 0, QStringLiteral("Diferencias"), false, false, false, false);
    if (id <= 0) {
        qv::ui::message(func->MensajeError);
        return false;
    }
    IDCuentaDiferencias = id;
    return true;
}

// Writes off the ticked invoices in three stages: collect and check, apply under a wait, then
// bring the grid in line with the results. The grid is not touched until Aplica has returned.
void TfrmAltaDepuracionSaldos::btnDepurarSelClick() {
    auto *u = ui.get();
    const QDate fecha = FechaDeCampo(u->edtFecha);
    // The write-off is dated from edtFecha whichever period type is chosen. A blank or unreadable
    // date becomes SinFecha and is refused just below.
    FechaDepuracion = fecha.isValid() ? fecha : SinFecha();
    if (FechaDepuracion <= SinFecha()) {
        qv::ui::message(QStringLiteral("Capture una fecha para la depuración"));
        u->edtFecha->setFocus();
        return;
    }
    ModeloRejilla *m = Modelo(u->grdFac);
    const int ultima = m->rowCount() - 1;
    QList<int> filas;
    for (int f = kFijasDepuracion; f <= ultima; ++f)
        if (Marcada(f)) filas << f;
    if (filas.isEmpty()) {
        qv::ui::message(QStringLiteral("No ha seleccionado ninguna factura para depurar"));
        u->grdFac->setFocus();
        return;
    }
    // Placed after the selection check, so that no account is created for a run with nothing to
    // write.
    if (!BuscaCuentaDiferencias()) return;

    QList<DepuracionSaldos::Factura> facturas;
    // filas, facturas and the results share one index: entry i of each belongs to the same
    // invoice, which the loop over the results depends on.
    for (int f : filas) facturas << FacturaDeFila(f);
    DepuracionSaldos d(EsCliente());
    d.Fecha = FechaDepuracion;
    d.IDCuentaDiferencias = IDCuentaDiferencias;
    d.NumPoliza = NumPoliza;
    QList<DepuracionSaldos::Resultado> r;
    {
        // The block ends the wait before any message appears. Paso keeps a reference to espera, so
        // Aplica must be called inside it.
        qv::ui::Espera espera(QStringLiteral("Aplicando la depuración..."), this);
        d.Paso = [&espera] { return espera.paso(); };
        r = d.Aplica(facturas);
    }
    MensajeDepuracion = d.MensajeDepuracion;
    HuboError = d.HuboError;
    // Every unit of work has ended: the grid and the messages follow.
    QList<int> quitar;
    bool interrumpida = false;
    // Decides what becomes of each row: written and nothing-to-write rows leave the grid, a failed
    // one stays but loses its tick, and a pending one stays ticked for another attempt.
    for (qsizetype i = 0; i < filas.size(); ++i) {
        switch (r[i]) {
            case DepuracionSaldos::Resultado::Escrita:
                // Currency and party of the written invoice are remembered; with several, the last
                // one stays.
                TipoMonedaDepurada = facturas[i].tipoMoneda;
                if (EsCliente())
                    IDClienteSel = facturas[i].idCliente;
                else
                    IDProveedorSel = facturas[i].idProveedor;
                quitar << filas[i];
                break;
            case DepuracionSaldos::Resultado::SinEscribir:
                quitar << filas[i];
                break;
            case DepuracionSaldos::Resultado::Fallida:
                m->ponCelda(ColMarca, filas[i], QString());
                break;
            case DepuracionSaldos::Resultado::Pendiente:
                interrumpida = true;
                break;
        }
    }
    m->inicia();
    // Removed from the bottom up, because each removal shifts the rows below it: with 5 and 7 to
    // remove, taking 5 first would turn 7 into 6 and the wrong row would go.
    for (qsizetype i = quitar.size() - 1; i >= 0; --i) m->quitaFila(quitar[i]);
    if (m->rowCount() == kFijasDepuracion) m->agregaFila();
    m->termina();
    if (interrumpida) {
        // A cancelled run is reported like an error, even when every invoice reached was written,
        // so that the success message and the reload are skipped.
        HuboError = true;
        MensajeDepuracion += QStringLiteral(
            " Se canceló la depuración: las facturas que siguen marcadas no se "
            "aplicaron. ");
    }
    if (HuboError) {
        qv::ui::message(MensajeDepuracion.trimmed().isEmpty() ? QStringLiteral("Hubo un error en los datos")
                                                              : MensajeDepuracion);
        // Returns without running the list again, since a reload would tick every invoice anew and
        // lose which ones failed or are pending.
        return;
    }
    qv::ui::message(QStringLiteral("Los datos se registraron correctamente"));
    // Reads the list again from the database after a full success, inside the same protection
    // against non-numeric input as the button.
    qv::ui::capturaNumerica(this, [this] { btnEjecutarClick(); });
}

// --- The "CONTABILIDAD" tab ----------------------------------------------------

void TfrmAltaDepuracionSaldos::LimpiarPoliza() {
    // Puts the title without month or number back in row 1 and leaves one blank row.
    ModeloRejilla *m = Modelo(ui->grdPolizaDep);
    m->ponCelda(0, 1, QStringLiteral("CONTABILIDAD DE SALDOS "));
    DejaRenglonVacio(ui->grdPolizaDep);
}

// Enter in the year lists its pólizas and empties the movements, which belonged to an earlier
// choice. If the year cannot be read, the focus goes back to it and the list stays as it was.
void TfrmAltaDepuracionSaldos::edtEjercicioConKeyPress() {
    int ejercicio = 0;
    if (!LeeEntero(ui->edtEjercicioCon, ejercicio)) {
        ui->edtEjercicioCon->setFocus();
        return;
    }
    EjercicioPoliza = ejercicio;
    LlenarPolizas();
    LimpiarPoliza();
}

void TfrmAltaDepuracionSaldos::LlenarPolizas() {
    // The days of the year with write-offs of this company, branch and kind
    // of invoice, each with its póliza number.
    qv::db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT v.ejercicio, v.mes, v.dia, v.numpoliza FROM vista_depuracion_saldos_numpoliza v "
                       "WHERE v.ejercicio = :y AND EXISTS (SELECT 1 FROM \"depuracion saldos\" d "
                       "JOIN facturas f ON f.idfactura = d.idfactura WHERE f.idempresa = :e AND f.idsucursal = :s "
                       "AND f.tipofactura = :tipo AND year(d.fecha) = v.ejercicio AND month(d.fecha) = v.mes "
                       "AND day(d.fecha) = v.dia) ORDER BY v.ejercicio, v.mes, v.dia"));
    q.bind(QStringLiteral("y"), EjercicioPoliza);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("tipo"), TipoPersona);
    q.open();
    ui->lbxNumPoliza->clear();
    // An entry is month, hyphen and number, as in "3-15" for póliza 15 of March.
    // btnEjecutarPolClick splits that text again, so both must change together.
    for (; !q.eof(); q.next())
        ui->lbxNumPoliza->addItem(q.field(QStringLiteral("mes")).asString() + u'-' +
                                  q.field(QStringLiteral("numpoliza")).asString());
    if (ui->lbxNumPoliza->count() == 0) qv::ui::message(QStringLiteral("No hay pólizas de ese año"));
}

// Finds the day of the chosen póliza, which the list entry does not carry. Gives 0 when the view
// has no such row or its day is null.
int TfrmAltaDepuracionSaldos::DiaPoliza() {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT dia FROM vista_depuracion_saldos_numpoliza WHERE ejercicio = :y "
                                   "AND mes = :m AND numpoliza = :n"));
    q.bind(QStringLiteral("y"), EjercicioPoliza);
    q.bind(QStringLiteral("m"), MesPoliza);
    q.bind(QStringLiteral("n"), NumPoliza);
    q.open();
    return q.eof() || q.field(QStringLiteral("dia")).isNull() ? 0 : q.field(QStringLiteral("dia")).asInteger();
}

void TfrmAltaDepuracionSaldos::btnEjecutarPolClick() {
    int ejercicio = 0;
    if (!LeeEntero(ui->edtEjercicioCon, ejercicio)) {
        ui->edtEjercicioCon->setFocus();
        return;
    }
    EjercicioPoliza = ejercicio;
    // With nothing selected the loop does not run and the month and number of the last choice stay
    // in use.
    for (const QListWidgetItem *i : ui->lbxNumPoliza->selectedItems()) {
        const QStringList partes = i->text().split(u'-');
        // value() gives an empty text for a missing part, which becomes 0 and is refused by the
        // checks below.
        MesPoliza = partes.value(0).toInt();
        NumPoliza = partes.value(1).toInt();
    }
    if (EjercicioPoliza <= 1900) {
        qv::ui::message(QStringLiteral("Capture un ejercicio válido"));
        return;
    }
    if (MesPoliza < 1 || MesPoliza > 12) {
        qv::ui::message(QStringLiteral("Seleccione un mes válido"));
        return;
    }
    if (NumPoliza <= 0) {
        qv::ui::message(QStringLiteral("No es un número de póliza válido"));
        return;
    }
    DiaPolizaSel = DiaPoliza();
    QTableView *g = ui->grdPolizaDep;
    ModeloRejilla *m = Modelo(g);
    m->ponCelda(0, 1,
                QStringLiteral("CONTABILIDAD DE SALDOS %1 - %2 %3").arg(MesPoliza).arg(NumPoliza).arg(EjercicioPoliza));
    // The old movements go before the day is tested, so a póliza without a valid day leaves a
    // blank row under its title and not another póliza's figures.
    QuitaRenglones(g);
    const QDate dia = DiaPolizaSel > 0 ? QDate(EjercicioPoliza, MesPoliza, DiaPolizaSel) : QDate();
    if (!dia.isValid()) {
        DejaRenglonVacio(g);
        return;
    }
    // The movements of the write-offs of that day, of this company, branch
    // and kind of invoice, summed per account and side in one query.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    PolizaRejilla::ConsultaResumen(QStringLiteral(
                        "FROM contabilidad conta WHERE conta.idempresa = :e AND conta.documentoref = :ref "
                        "AND conta.iddocumentoref IN (SELECT d.iddepuracionsaldos FROM \"depuracion saldos\" d "
                        "JOIN facturas f ON f.idfactura = d.idfactura WHERE f.idempresa = :e AND f.idsucursal = :s "
                        "AND f.tipofactura = :tipo AND d.fecha >= :desde AND d.fecha < :hasta)")));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    // Movements must match this text as well as an id from the subquery; a row with the same id
    // under another documentoref is left out.
    q.bind(QStringLiteral("ref"), QStringLiteral("Depura"));
    q.bind(QStringLiteral("tipo"), TipoPersona);
    q.bind(QStringLiteral("desde"), dia);
    // The range covers the whole day: for 15/03/2024 it runs up to, not including, 16/03/2024.
    q.bind(QStringLiteral("hasta"), dia.addDays(1));
    q.open();
    m->inicia();
    PolizaRejilla::LlenaResumen(*m, q);
    m->termina();
}

QString TfrmAltaDepuracionSaldos::Titulo() const {
    return EsCliente() ? QStringLiteral("DEPURACION DE SALDOS DE CLIENTES")
                       : QStringLiteral("DEPURACION DE SALDOS DE PROVEEDORES");
}

// Exports the movements of the chosen póliza, not the invoice list; preview and print use the same
// grid and title. The three columns named are the amounts.
void TfrmAltaDepuracionSaldos::btnEnviarXLSClick() {
    ExportaExcel(ui->grdPolizaDep, Titulo(), {PolizaRejilla::PARCIAL, PolizaRejilla::DEBE, PolizaRejilla::HABER});
}

void TfrmAltaDepuracionSaldos::btnVistaPreviaClick() {
    VistaPrevia(ui->grdPolizaDep, {Titulo()});
}

void TfrmAltaDepuracionSaldos::btnImprimirClick() {
    Imprime(ui->grdPolizaDep, {Titulo()});
}

// Empties both grids and the póliza list and puts this year back. The period, the party and the
// maximum balance stay as typed, ready for another run.
void TfrmAltaDepuracionSaldos::btnCancelarClick() {
    DejaRenglonVacio(ui->grdFac);
    ui->edtEjercicioCon->setText(QString::number(Hoy().year()));
    ui->lbxNumPoliza->clear();
    LimpiarPoliza();
    // Focus moves to the date only while its panel shows; in the month mode it is hidden and could
    // not take it.
    if (ui->pnlFecha->isVisible()) ui->edtFecha->setFocus();
}

void TfrmAltaDepuracionSaldos::btnSalirClick() {
    close();
}
