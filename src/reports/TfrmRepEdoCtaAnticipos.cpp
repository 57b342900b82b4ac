/*
 * Reports supplier advances against the invoices they were applied to, with one grid for pesos and
 * a twin for dollars. FormShow() looks up the currency and account IDs and sets the default
 * filters; btnEjecutarClick() checks those filters, picks the two control accounts by supplier
 * type and fills both grids through LlenarEdoCtaAnticipos(). Choosing a single supplier opens a
 * search window, and the answer comes back later through RecibeProveedor(). Printing and export
 * work on the active grid and build their texts from the months, type and cut-off date held in the
 * form, so those fields must still match what was loaded.
 */
#include "reports/TfrmRepEdoCtaAnticipos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "parties/TfrmBusquedaProveedores.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepEdoCtaAnticipos.h"

#include <QTableView>

TfrmRepEdoCtaAnticipos *frmRepEdoCtaAnticipos = nullptr;

QV_REGISTRA_VENTANA(TfrmRepEdoCtaAnticipos, frmRepEdoCtaAnticipos)

namespace {
// Travels with the supplier search and comes back in its answer; RecibeProveedor() drops answers
// that carry another tag.
const QString kOrigenEdoCtaAnti = QStringLiteral("EdoCtaProvAnti");
// Rows 0 to 2 are the frame: the title goes in row 0 and the headings in row 2, so data starts at
// row 3.
constexpr int kFijasEdoCtaAnti = 3;
// The order must match the heading list in the constructor. ColParte stays last because it is
// hidden and the row shading runs from column 0 to ColSaldo.
enum { ColFecha, ColDescripcion, ColPoliza, ColAnticipo, ColFechaFac, ColFactura, ColAplicado, ColSaldo, ColParte };
}  // namespace

TfrmRepEdoCtaAnticipos::TfrmRepEdoCtaAnticipos(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepEdoCtaAnticipos>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    Conecta(ControlesDe(u, u->lblProveedor, {u->grdEdoCtaAnti, u->grdEdoCtaAntiDlls}));
    // activated and clicked fire on user action, not on setCurrentIndex() or setChecked(); that is
    // why FormShow() calls the handlers itself after setting the controls.
    connect(u->cbxTipoProveedor, &QComboBox::activated, this, [this] { cbxTipoProveedorChange(); });
    connect(u->cbxTipoReporte, &QComboBox::activated, this, [this] { cbxTipoReporteChange(); });
    for (QRadioButton *r : {u->rbPorPeriodo, u->rbALaFecha})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    for (QRadioButton *r : {u->rbGeneral, u->rbIndividual})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    ConectaBotones(this, u);

    const QDate hoy = Hoy();
    // The period fields start as January up to the current month of the current year.
    MesFinal = hoy.month(), Ejercicio = hoy.year();
    u->edtInicial->setText(QStringLiteral("1"));
    u->edtFinal->setText(QString::number(MesFinal));
    u->edtEjercicio->setText(QString::number(Ejercicio));
    u->cbxTipoProveedor->addItems({QStringLiteral("Bienes"), QStringLiteral("Servicios")});
    u->cbxTipoReporte->addItems(
        {QStringLiteral("Pendientes de Pago"), QStringLiteral("Saldadas"), QStringLiteral("Todas")});
    // Both grids share one layout, which lets LlenarEdoCtaAnticipos() fill either with the same
    // column numbers; only the invoice date heading differs.
    for (const bool d : {false, true}) {
        QTableView *g = d ? u->grdEdoCtaAntiDlls : u->grdEdoCtaAnti;
        const QStringList e{QStringLiteral("FECHA ANTICIPO"),
                            QStringLiteral("DESCRIPCION"),
                            QStringLiteral("POLIZA NO."),
                            QStringLiteral("TOTAL ANTICIPO"),
                            d ? QStringLiteral("FECHA FAC") : QStringLiteral("FECHA"),
                            QStringLiteral("FACTURA"),
                            QStringLiteral("APLICADO POR:"),
                            QStringLiteral("SALDO X APLICAR"),
                            QStringLiteral("NOMPROVEEDOR")};
        QList<Encabezado> encabezados;
        for (int col = 0; col < e.size(); ++col) encabezados << Encabezado{2, col, e[col]};
        // Eight widths serve nine columns, since the ninth, ColParte, is hidden just below.
        ModeloRejilla *m = PreparaRejilla(g, int(e.size()), kFijasEdoCtaAnti, NombreEmpresa(), QString(), encabezados,
                                          {110, 240, 90, 90, 90, 90, 90, 90});
        m->ponNegrita(0), m->ponNegrita(1), m->ponNegrita(2);
        m->ponCentrada(0), m->ponCentrada(1), m->ponCentrada(2);
        g->setColumnHidden(ColParte, true);
        for (int col : {ColFecha, ColFechaFac}) m->alineacion.insert(col, Qt::AlignCenter);
        for (int col : {ColAnticipo, ColAplicado, ColSaldo}) m->alineacion.insert(col, Qt::AlignRight);
        // Reads rowCount() on each call, so the lines above and below the amounts follow the last
        // row, the totals, however many rows a run adds. The frame rows get all four borders.
        PonBordes(g, [m](int col, int fila) {
            if (fila < kFijasEdoCtaAnti) return int(Todos);
            const bool importe = col == ColAnticipo || col == ColAplicado || col == ColSaldo;
            return importe && fila == m->rowCount() - 1 ? Arriba | Abajo : 0;
        });
    }
}

TfrmRepEdoCtaAnticipos::~TfrmRepEdoCtaAnticipos() {
    // The global is cleared only when it still points here, so destroying one instance does not
    // wipe the pointer to another.
    if (frmRepEdoCtaAnticipos == this) frmRepEdoCtaAnticipos = nullptr;
}

// Order matters: the supplier type and the period button are set before GenerarTitulo(), which
// reads both.
void TfrmRepEdoCtaAnticipos::FormShow() {
    auto *u = ui.get();
    FechaCorte = Hoy();
    u->edtFecha->setText(FechaCorte.toString(QStringLiteral("dd/MM/yyyy")));
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    IDCuentaBienes = func->IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS A PROVEEDORES BIENES"));
    IDCuentaBienesDlls = func->IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS A PROVEEDORES BIENES DOLARES"));
    IDCuentaServicios = func->IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS A PROVEEDORES SERVICIOS"));
    IDCuentaServiciosDlls = func->IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS A PROVEEDORES SERVICIOS DOLARES"));
    u->cbxTipoProveedor->setCurrentIndex(0);
    cbxTipoProveedorChange();
    // Keeps a TipoSaldo already set before the form is shown: 2 selects index 1, "Saldadas", and
    // the handler below turns it back into 2. A value outside 1 to 3 falls to index 0 and so
    // becomes 1.
    u->cbxTipoReporte->setCurrentIndex(TipoSaldo >= 1 && TipoSaldo <= 3 ? TipoSaldo - 1 : 0);
    cbxTipoReporteChange();
    u->rbALaFecha->setChecked(true);
    // Must be checked before rgpTipoReporteClick(), which then clears the supplier instead of
    // opening the search window.
    u->rbGeneral->setChecked(true);
    rgpTipoReporteClick();
    GenerarTitulo();
    for (const bool d : {false, true}) {
        ModeloRejilla *m = Modelo(d ? u->grdEdoCtaAntiDlls : u->grdEdoCtaAnti);
        m->ponCelda(0, 1, (Titulo + (d ? QStringLiteral(" DLLS ") : QStringLiteral(" M.N."))).toUpper());
        m->avisaFilas(1, 1);
    }
    u->PageControl->setCurrentWidget(u->tbsEdoCtaAnti);
    rgpTipoPeriodoClick();
}

MarcoEstados::Periodo TfrmRepEdoCtaAnticipos::PeriodoElegido() const {
    if (ui->rbPorPeriodo->isChecked()) return Periodo::PorPeriodo;
    if (ui->rbALaFecha->isChecked()) return Periodo::ALaFecha;
    return Periodo::Ninguno;
}

// The visible tab decides the currency for the search, titles and export; a run fills both grids
// whichever tab is showing.
bool TfrmRepEdoCtaAnticipos::Dolares() const {
    return ui->PageControl->currentWidget() == ui->tbsEdoCtaAntiDlls;
}

QString TfrmRepEdoCtaAnticipos::Moneda() const {
    return func->SimboloMoneda(Dolares() ? QStringLiteral("Dólares") : QStringLiteral("Pesos")).toUpper();
}

void TfrmRepEdoCtaAnticipos::cbxTipoProveedorChange() {
    TipoProveedor = ui->cbxTipoProveedor->currentText();
}

// TipoSaldo drives the query filter: 1 keeps advances with a balance other than zero, 2 those at
// exactly zero, 3 all of them. The match is by text, so the literals must equal the items added in
// the constructor; other text counts as 1.
void TfrmRepEdoCtaAnticipos::cbxTipoReporteChange() {
    const QString t = ui->cbxTipoReporte->currentText();
    TipoSaldo = t == QLatin1String("Saldadas") ? 2 : t == QLatin1String("Todas") ? 3 : 1;
}

void TfrmRepEdoCtaAnticipos::rgpTipoPeriodoClick() {
    MuestraPanel();
}

// The general report drops the chosen supplier. The individual one opens the search with show(),
// which returns at once, so IDProveedor keeps its old value until RecibeProveedor() runs.
void TfrmRepEdoCtaAnticipos::rgpTipoReporteClick() {
    if (!ui->rbIndividual->isChecked()) {
        ui->lblProveedor->clear();
        IDProveedor = 0;
        return;
    }
    auto *b = new TfrmBusquedaProveedores(this);
    frmBusquedaProveedores = b;
    b->Origen = kOrigenEdoCtaAnti;
    b->TipoProveedor = TipoProveedor;
    b->IDMoneda = Dolares() ? IDMonedaDolares : IDMonedaPesos;
    b->show();
}

// Stores the peso and the dollar sub-account together, because one run fills both grids and each
// filters by its own. An ID of zero or less blanks the label.
void TfrmRepEdoCtaAnticipos::RecibeProveedor(const ProveedorDevuelto &p) {
    if (p.origen != kOrigenEdoCtaAnti) return;
    IDProveedor = p.idProveedor;
    IDCuentaAnticipoProv = p.idCuentaAnticipo;
    IDCuentaAnticipoProvDlls = p.idCuentaAnticipoDlls;
    ui->lblProveedor->setText(
        p.idProveedor > 0 ? QString::number(p.numProveedor) + QStringLiteral("  ") + p.nomProveedor : QString());
    show();
}

// Reads the period from the edit boxes rather than MesInicial and MesFinal, as it also runs on
// showing the form, before a run has set them.
void TfrmRepEdoCtaAnticipos::GenerarTitulo() {
    Titulo = QStringLiteral("ANTICIPOS PROVEEDORES DE ") + TipoProveedor;
    if (PeriodoElegido() == Periodo::PorPeriodo) {
        // No whole number is 0, which the checks below refuse with their message.
        const auto entero = [](const QLineEdit *e) {
            int v = 0;
            qv::ui::esEnteroEn(e, v);
            return v;
        };
        const int ini = entero(ui->edtInicial), ej = entero(ui->edtEjercicio);
        int fin = entero(ui->edtFinal);
        // A blank final month means a single-month period.
        if (ui->edtFinal->text().trimmed().isEmpty()) fin = ini;
        // When this fails the title simply carries no period. Months 1 and 3 of 2024 give both
        // month names joined by a hyphen and then 2024; months 3 and 3 give one name.
        if (ini > 0 && fin <= 12 && ej > 1900) {
            const auto mes = [](int m) { return func->NombreMes(m).toUpper(); };
            Titulo += ini == fin ? QStringLiteral(" DE ") + mes(ini) + u' ' + QString::number(ej)
                                 : QStringLiteral(" DE ") + mes(ini) + u'-' + mes(fin) + u' ' + QString::number(ej);
        }
    } else if (PeriodoElegido() == Periodo::ALaFecha) {
        Titulo += QStringLiteral(" AL ") + FechaCorte.toString(QStringLiteral("dd/MM/yyyy"));
    }
}

void TfrmRepEdoCtaAnticipos::btnEjecutarClick() {
    auto *u = ui.get();
    const QString tipo = TipoProveedor.trimmed().toUpper();
    if (tipo.isEmpty()) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de proveedor"));
        u->cbxTipoProveedor->setFocus();
        return;
    }
    if (tipo != QLatin1String("BIENES") && tipo != QLatin1String("SERVICIOS")) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de proveedor válido"));
        u->cbxTipoProveedor->setFocus();
        return;
    }
    if (!u->rbGeneral->isChecked() && !u->rbIndividual->isChecked()) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de reporte"));
        u->rbGeneral->setFocus();
        return;
    }
    if (!ValidaPeriodo()) return;
    // Copied only after ValidaPeriodo() accepts the input; the query, the printed titles and the
    // export name all use these months.
    MesInicial = RangoInicial, MesFinal = RangoFinal;
    const bool bienes = tipo == QLatin1String("BIENES");
    IDCuentaAnticiposPesos = bienes ? IDCuentaBienes : IDCuentaServicios;
    IDCuentaAnticiposDolares = bienes ? IDCuentaBienesDlls : IDCuentaServiciosDlls;
    if (!ValidaParte(IDProveedor, QStringLiteral("No ha seleccionado al Proveedor"))) return;
    LlenarEdoCtaAnticipos(u->grdEdoCtaAnti, IDCuentaAnticiposPesos);
    LlenarEdoCtaAnticipos(u->grdEdoCtaAntiDlls, IDCuentaAnticiposDolares);
    // Row 3 is the first below the frame. It exists even when nothing was found, because each fill
    // ends by adding the totals row.
    for (QTableView *g : {u->grdEdoCtaAnti, u->grdEdoCtaAntiDlls}) g->setCurrentIndex(g->model()->index(3, 1));
}

// Fills one grid in a single pass over sorted movements. A new sub-account adds a shaded heading
// row, a new advance adds its own row, and further movements of the same advance are its
// applications. The balance of an advance is written on its last row once the next one starts.
void TfrmRepEdoCtaAnticipos::LlenarEdoCtaAnticipos(QTableView *grid, int idCuentaMayor) {
    GenerarTitulo();
    ModeloRejilla *m = Modelo(grid);
    m->ponCelda(0, 1, Titulo.toUpper());
    m->avisaFilas(1, 1);
    const bool dolares = grid == ui->grdEdoCtaAntiDlls;
    // One read of the advance account's movements of the company in the
    // period, values bound; the balance filter sums the same movements.
    const bool aLaFecha = PeriodoElegido() == Periodo::ALaFecha;
    // The upper limit is exclusive, so movements with a time on the last day still count: a
    // cut-off of 15 March binds 16 March, and a range ending in December 2024 binds 1 January
    // 2025.
    const QString periodo =
        aLaFecha ? QStringLiteral(" AND fecha < :hasta") : QStringLiteral(" AND fecha >= :desde AND fecha < :hasta");
    QString sql = QStringLiteral(
                      "SELECT idcontabilidad, cargo, abono, idcuentacontable, posicion, nomcuentacontable, numpoliza, "
                      "fechaanticipo, fechafactura, idanticipo, clavecheque, numchequecomp "
                      "FROM vista_contabilidad_anticipos WHERE idempresa = :e AND idctamayor = :mayor") +
                  periodo;
    // The balance is taken within the same period as the rows shown. An advance of 1000 with
    // applications of 400 and 600 sums to 0 and appears under type 2; if the 600 falls after the
    // cut-off, 600 remains and it appears under type 1. Reusing the same parameter names lets one
    // bind serve both places.
    if (TipoSaldo == 1 || TipoSaldo == 2)
        sql += QStringLiteral(
                   " AND idanticipo IN (SELECT idanticipo FROM (SELECT idanticipo, SUM(cargo - abono) "
                   "AS saldo FROM vista_contabilidad_anticipos WHERE idempresa = :e AND "
                   "idctamayor = :mayor") +
               periodo + QStringLiteral(" GROUP BY idanticipo) tbl WHERE saldo ") +
               (TipoSaldo == 1 ? QStringLiteral("<> 0)") : QStringLiteral("= 0)"));
    const int subcuenta = dolares ? IDCuentaAnticipoProvDlls : IDCuentaAnticipoProv;
    // The supplier is filtered through its sub-account in this grid's currency. The bind of "sub"
    // further down depends on the same condition, so the two must change together.
    if (EsIndividual()) sql += QStringLiteral(" AND idcuentacontable = :sub");
    // The loop relies on this order. Within an advance, rows with idfactura 0 come first, and the
    // loop takes the first row as the advance itself; with another order an invoice row could be
    // shown as the advance.
    sql += QStringLiteral(
        " ORDER BY idctamayor, posicion, fechaanticipo, idanticipo, CASE WHEN idfactura = 0 THEN 0 ELSE 1 END, "
        "fechafactura, idfactura, idcontabilidad");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("mayor"), idCuentaMayor);
    if (aLaFecha) {
        q.bind(QStringLiteral("hasta"), FechaCorte.addDays(1));
    } else {
        q.bind(QStringLiteral("desde"), QDate(Ejercicio, MesInicial, 1));
        q.bind(QStringLiteral("hasta"), QDate(Ejercicio, MesFinal, 1).addMonths(1));
    }
    if (EsIndividual()) q.bind(QStringLiteral("sub"), subcuenta);
    q.setFetchWhole(true);
    q.open();

    QuitaRenglones(grid);
    QList<int> unidas;
    // Amounts are added as the integers from Currency::raw(), so the totals gather no rounding
    // error. monto and aplicado belong to the current advance, anticipos and aplicados to the
    // whole grid.
    qint64 subAnterior = 0, anticipoAnterior = 0, monto = 0, aplicado = 0, anticipos = 0, aplicados = 0;
    bool alguno = false;
    // Writes to the last row, so it has to run before a row is added for the next advance or
    // sub-account.
    const auto cierra = [&] { m->ponCelda(ColSaldo, m->rowCount() - 1, Importe(monto - aplicado)); };
    const auto fecha = [&q](const char *campo) {
        const qv::db::Field c = q.field(QString::fromLatin1(campo));
        // A null date becomes empty text, which the test for a free row below also counts as
        // empty.
        return c.isNull() ? QString() : c.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    m->inicia();
    for (; !q.eof(); q.next()) {
        const qint64 sub = q.field(QStringLiteral("idcuentacontable")).asInt64();
        const qint64 anticipo = q.field(QStringLiteral("idanticipo")).asInt64();
        const QString parte = q.field(QStringLiteral("posicion")).asString() + QStringLiteral("  ") +
                              q.field(QStringLiteral("nomcuentacontable")).asString();
        bool nuevoAnticipo = anticipo != anticipoAnterior;
        if (sub != subAnterior) {
            if (alguno) cierra();
            const int f = m->agregaFila();
            m->ponCelda(0, f,
                        QStringLiteral("  ") + q.field(QStringLiteral("posicion")).asString() + QString(5, u' ') +
                            q.field(QStringLiteral("nomcuentacontable")).asString());
            m->ponCelda(ColParte, f, parte);
            m->ponNegrita(f);
            m->ponFondo(f, 0, ColSaldo, QColor(0x87, 0xCE, 0xEB));
            unidas << f;
            // Forces an advance row under each new heading, even if the advance ID repeats;
            // otherwise the movement would be written onto the heading row.
            nuevoAnticipo = true;
        } else if (nuevoAnticipo) {
            cierra();
        }
        const qint64 cargo = q.field(QStringLiteral("cargo")).asCurrency().raw();
        const qint64 abono = q.field(QStringLiteral("abono")).asCurrency().raw();
        if (nuevoAnticipo) {
            const int f = m->agregaFila();
            m->ponCelda(ColFecha, f, fecha("fechaanticipo"));
            m->ponCelda(ColDescripcion, f, QStringLiteral("Anticipos a Proveedores"));
            m->ponCelda(ColPoliza, f,
                        q.field(QStringLiteral("clavecheque")).asString() + u' ' +
                            q.field(QStringLiteral("numchequecomp")).asString());
            m->ponCelda(ColAnticipo, f, Importe(cargo));
            m->ponCelda(ColParte, f, parte);
            // Restarts the balance for this advance; the previous one was already closed above.
            monto = cargo, aplicado = 0;
            anticipos += cargo;
        } else {
            int f = m->rowCount() - 1;
            // The first application shares the row of its advance and later ones get rows of their
            // own. An advance of 1000 with applications of 400 and 250 takes two rows: 1000 and
            // 400 on the first, 250 and the balance of 350 on the second.
            const bool libre = m->celda(ColFechaFac, f).trimmed().isEmpty() &&
                               m->celda(ColFactura, f).trimmed().isEmpty() &&
                               m->celda(ColAplicado, f).trimmed().isEmpty();
            if (!libre) f = m->agregaFila();
            m->ponCelda(ColFechaFac, f, fecha("fechafactura"));
            m->ponCelda(ColFactura, f, q.field(QStringLiteral("numpoliza")).asString());
            m->ponCelda(ColAplicado, f, Importe(abono));
            m->ponCelda(ColParte, f, parte);
            aplicado += abono, aplicados += abono;
        }
        subAnterior = sub, anticipoAnterior = anticipo;
        alguno = true;
    }
    // The last advance has no successor to close it. With no movements there is no balance to
    // write, and this is skipped.
    if (alguno) cierra();
    // Added even for an empty result, then showing zero amounts. Its balance equals the sum of the
    // balances written per advance.
    const int f = m->agregaFila();
    m->ponCelda(0, f, QStringLiteral("    TOTALES"));
    m->ponCelda(ColAnticipo, f, Importe(anticipos));
    m->ponCelda(ColAplicado, f, Importe(aplicados));
    m->ponCelda(ColSaldo, f, Importe(anticipos - aplicados));
    m->ponNegrita(f, true, true);
    m->ponFondo(f, 0, 1, QColor(255, 205, 155));
    m->termina();
    // Heading rows were noted during the pass and are merged here, after termina(), along with the
    // totals row.
    for (int fila : unidas) UneCeldas(grid, fila, 0, 2);
    UneCeldas(grid, f, 0, 2);
}

// Returns two lines: supplier type, currency of the visible tab and balance filter, then the
// period. Type 3 adds no filter text, and any choice other than a month range prints as a cut-off
// date.
QStringList TfrmRepEdoCtaAnticipos::TitulosImpresion() {
    edtFechaExit();
    QString linea = QStringLiteral("ANTICIPOS PROV. ") + TipoProveedor.toUpper() + u' ' + Moneda();
    if (TipoSaldo == 1) linea += QStringLiteral(" PENDIENTES POR APLICAR");
    if (TipoSaldo == 2) linea += QStringLiteral(" SALDADOS");
    const QString periodo = PeriodoElegido() == Periodo::PorPeriodo
                                ? QStringLiteral(" DE  ") + func->NombreMes(MesInicial).toUpper() +
                                      QStringLiteral(" - ") + func->NombreMes(MesFinal).toUpper() + u' ' +
                                      QString::number(Ejercicio)
                                : QStringLiteral("PERIODO AL ") + FechaCorte.toString(QStringLiteral("dd/MM/yyyy"));
    return {linea, periodo};
}

void TfrmRepEdoCtaAnticipos::btnCancelarClick() {
    // Both grids are emptied, not just the visible one, so neither currency keeps figures from an
    // earlier run.
    for (QTableView *g : {ui->grdEdoCtaAnti, ui->grdEdoCtaAntiDlls}) DejaRenglonVacio(g);
    MuestraPanel();
}

void TfrmRepEdoCtaAnticipos::btnEnviarXLSClick() {
    edtFechaExit();
    QString nombre = QStringLiteral("ANTICIPOS PROV. ") + TipoProveedor.toUpper() +
                     (TipoSaldo == 1   ? QStringLiteral(" POR PAGAR ")
                      : TipoSaldo == 2 ? QStringLiteral(" SALDADOS ")
                                       : QStringLiteral(" ")) +
                     Moneda();
    // The cut-off date uses hyphens here, unlike the slashes in the titles, because a slash would
    // act as a path separator in a file name.
    nombre += PeriodoElegido() == Periodo::PorPeriodo
                  ? QStringLiteral(" DE ") + func->NombreMes(MesInicial).toUpper() + u'-' +
                        func->NombreMes(MesFinal).toUpper() + u' ' + QString::number(Ejercicio)
                  : QStringLiteral(" AL ") + FechaCorte.toString(QStringLiteral("yyyy-MM-dd"));
    // Exports only the grid of the visible tab; the list names its three amount columns.
    ExportaExcel(GridActivo(), nombre, {ColAnticipo, ColAplicado, ColSaldo});
}

void TfrmRepEdoCtaAnticipos::btnVistaPreviaClick() {
    VistaPrevia(GridActivo(), TitulosImpresion());
}

void TfrmRepEdoCtaAnticipos::btnImprimirClick() {
    Imprime(GridActivo(), TitulosImpresion());
}

void TfrmRepEdoCtaAnticipos::btnSalirClick() {
    close();
}
