/*
 * Runs one balance query per currency and lays the rows out as blocks, one per party, with a
 * closing total row. FormShow turns the mode fields into control states and calls the click
 * handlers itself. Those handlers keep the mode fields, the titles and the chosen party in step
 * with the controls. btnEjecutarClick checks the options and then calls LlenaGridAntiguedad for
 * the pesos grid and for the dollars grid. A party picked in a search window comes back later
 * through RecibeCliente or RecibeProveedor, so the individual report can only run after that.
 */
#include "reports/TfrmRepAntigSaldos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "parties/TfrmBusquedaClientes.h"
#include "parties/TfrmBusquedaProveedores.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "reports/ConsultaAntiguedad.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepAntigSaldos.h"

#include <QTableView>
#include <array>

using namespace qv::documents;

TfrmRepAntigSaldos *frmRepAntigSaldos = nullptr;

// FormShow reads these three mode fields to set the tab and the combos, so they have to hold their
// values before the window is shown.
QV_REGISTRA_VENTANA(TfrmRepAntigSaldos, frmRepAntigSaldos, QV_MODO(TipoPersona), QV_MODO(TipoProducto),
                    QV_MODO(TipoMoneda))

namespace {
// Date, invoice number and balance, then nine age columns (3 to 11). The heading lists, the sums
// array and the column loops all depend on this count.
constexpr int kColumnasAntig = 12;
// Heading rows 0 to 3: row 1 takes the report title, row 2 the subject and the month captions, row
// 3 the column names. Data starts at row 4.
constexpr int kFilasFijasAntig = 4;
const QString kOrigenAntig = QStringLiteral("Rep-Antig-Saldos");
const QColor kFondoTotalAntig(0xFF, 0xCD, 0x9B);

// Only the first ten characters count, so a time after the date is ignored: "2024-03-05 10:30:00"
// gives "05/03/2024". Text that is no valid date gives an empty string.
QString fechaCortaAntig(const QString &texto) {
    return QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("dd/MM/yyyy"));
}
}  // namespace

TfrmRepAntigSaldos::TfrmRepAntigSaldos(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepAntigSaldos>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    Conecta(ControlesDe(u, u->stxCliente, {u->grdRepSaldos, u->grdSaldosDlls}));
    // The activated signal comes only from the user's choice, not from setCurrentIndex, which is
    // why FormShow calls the two combo handlers itself. The same holds for clicked on the radio
    // buttons below.
    connect(u->cbxTipoFactura, &QComboBox::activated, this, [this] { cbxTipoFacturaChange(); });
    connect(u->cbxTipoDocumento, &QComboBox::activated, this, [this] { cbxTipoDocumentoChange(); });
    for (QRadioButton *r : {u->rbALaFecha, u->rbPorPeriodo, u->rbAntiguedad})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    for (QRadioButton *r : {u->rbGeneral, u->rbIndividual})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    ConectaBotones(this, u);

    u->cbxTipoFactura->addItems({QStringLiteral("Cliente"), QStringLiteral("Proveedor")});
    u->cbxTipoDocumento->addItems({QStringLiteral("Servicios"), QStringLiteral("Bienes")});
    if (func) {
        IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
        IDMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    }
    const QStringList meses = {
        QStringLiteral("1   MES"),    QStringLiteral("2   MESES "), QStringLiteral("3   MESES "),
        QStringLiteral("4   MESES "), QStringLiteral("5   MESES "), QStringLiteral("6   MESES "),
        QStringLiteral("7   MESES "), QStringLiteral("8   MESES "), QStringLiteral("+ DE 8 MESES")};
    const QStringList columnas = {
        QStringLiteral("FECHA"),     QStringLiteral("FACTURA No."), QStringLiteral("SALDO"),
        QStringLiteral("1 a 30"),    QStringLiteral("31 a 60"),     QStringLiteral("61 a 90"),
        QStringLiteral("91 a 120"),  QStringLiteral("121 a 150"),   QStringLiteral("151 a 180"),
        QStringLiteral("181 a 210"), QStringLiteral("211 a 240"),   QStringLiteral("+ 240 DIAS")};
    // "CLIENTES" is only the starting text of this cell; PonTitulos overwrites it with the subject
    // of the report.
    QList<Encabezado> fijas{{2, 0, QStringLiteral("CLIENTES"), 1, 3}};
    // The month captions stand over the day ranges of row 3: i = 0 puts "1   MES" in column 3,
    // above "1 a 30", and i = 8 puts "+ DE 8 MESES" in column 11, above "+ 240 DIAS".
    for (int i = 0; i < meses.size(); ++i) fijas << Encabezado{2, 3 + i, meses[i]};
    for (int i = 0; i < kColumnasAntig; ++i) fijas << Encabezado{3, i, columnas[i]};
    QList<int> anchos;
    for (int i = 0; i < kColumnasAntig; ++i) anchos << 76;
    for (QTableView *g : {u->grdRepSaldos, u->grdSaldosDlls}) {
        ModeloRejilla *m =
            PreparaRejilla(g, kColumnasAntig, kFilasFijasAntig, NombreEmpresa(), QString(), fijas, anchos);
        for (int f = 0; f < kFilasFijasAntig; ++f) {
            m->ponFondo(f, 0, kColumnasAntig - 1, Amarillo());
            m->ponNegrita(f);
            m->ponCentrada(f);
        }
        for (int col = 2; col < kColumnasAntig; ++col) m->alineacion.insert(col, Qt::AlignRight);
        // The total row ruled above and the last data row below, from the
        // balance on.
        PonBordes(g, [this, g](int col, int fila) {
            if (fila < kFilasFijasAntig) return int(Todos);
            // Looked up at each call, because the total rows change with every run. With a total
            // in row 20, row 20 gets the line above and row 19 the line below, from column 2 on.
            const QList<int> totales = FilasTotales.value(g);
            if (col < 2) return 0;
            return (totales.contains(fila) ? int(Arriba) : 0) | (totales.contains(fila + 1) ? int(Abajo) : 0);
        });
    }
}

TfrmRepAntigSaldos::~TfrmRepAntigSaldos() {
    // The global is cleared only if it still points to this window, so that destroying an old one
    // does not drop the pointer to a newer one.
    if (frmRepAntigSaldos == this) frmRepAntigSaldos = nullptr;
}

void TfrmRepAntigSaldos::FormShow() {
    auto *u = ui.get();
    FechaCorte = Hoy();
    u->edtFecha->setText(FechaCorte.toString(QStringLiteral("dd/MM/yyyy")));
    u->PageControl->setCurrentWidget(TipoMoneda == QStringLiteral("Dólares") ? u->tbsDolares : u->tbsPesos);
    // The combo is set from TipoPersona before its handler runs, since the handler writes
    // TipoPersona back from the combo. In the other order the mode asked for would be lost. The
    // document type below follows the same pattern.
    u->cbxTipoFactura->setCurrentIndex(EsCliente() ? 0 : 1);
    cbxTipoFacturaChange();
    u->cbxTipoDocumento->setCurrentIndex(TipoProducto == QStringLiteral("Bienes") ? 1 : 0);
    cbxTipoDocumentoChange();
    // General is checked before the handler is called: with Individual checked, the handler would
    // open a search window as soon as the form appears.
    u->rbGeneral->setChecked(true);
    rgpTipoReporteClick();
    u->rbALaFecha->setChecked(true);
    rgpTipoPeriodoClick();
    IDMonedaBusqueda = func->IDMonedaPorTipo(TipoMoneda);
    PonTitulos();
    u->btnEjecutar->setFocus();
}

MarcoEstados::Periodo TfrmRepAntigSaldos::PeriodoElegido() const {
    if (ui->rbALaFecha->isChecked()) return Periodo::ALaFecha;
    if (ui->rbPorPeriodo->isChecked()) return Periodo::PorPeriodo;
    // The ageing reads the balances as they stand: no period to check.
    if (ui->rbAntiguedad->isChecked()) return Periodo::PorConsecutivo;
    return Periodo::Ninguno;
}

void TfrmRepAntigSaldos::PonTitulos() {
    TituloReporte = EsCliente() ? QStringLiteral("REPORTE DE ANTIGÜEDAD DE SALDOS POR COBRAR")
                                : QStringLiteral("REPORTE DE ANTIGÜEDAD DE SALDOS POR PAGAR");
    ui->lblTitulo->setText(TituloReporte);
    // The goods or services choice applies to suppliers only, so the combo is hidden for
    // customers.
    ui->cbxTipoDocumento->setVisible(!EsCliente());
    const QString sujeto =
        EsCliente() ? QStringLiteral("CLIENTES") : QStringLiteral("PROVEEDORES DE ") + TipoProducto.toUpper();
    for (QTableView *g : {ui->grdRepSaldos, ui->grdSaldosDlls}) {
        ModeloRejilla *m = Modelo(g);
        m->ponCelda(0, 1, TituloReporte);
        m->ponCelda(0, 2, sujeto);
        m->avisaFilas(1, 2);
    }
}

void TfrmRepAntigSaldos::cbxTipoFacturaChange() {
    TipoPersona = ui->cbxTipoFactura->currentIndex() == 1 ? QStringLiteral("Proveedor") : QStringLiteral("Cliente");
    // A supplier report needs a product type. If none was set, the combo's current text fills it,
    // while one already set by the caller is kept.
    if (!EsCliente() && TipoProducto.isEmpty()) TipoProducto = ui->cbxTipoDocumento->currentText();
    PonTitulos();
}

void TfrmRepAntigSaldos::cbxTipoDocumentoChange() {
    // For customers TipoProducto is left as it was, so FormShow can call this handler in either
    // mode.
    if (!EsCliente()) TipoProducto = ui->cbxTipoDocumento->currentText();
    PonTitulos();
}

void TfrmRepAntigSaldos::rgpTipoPeriodoClick() {
    MuestraPanel();
}

void TfrmRepAntigSaldos::rgpTipoReporteClick() {
    // Going back to the general report forgets the party. A later individual report therefore has
    // to pick one again, and LlenaGridAntiguedad refuses to run while the id is 0.
    if (!ui->rbIndividual->isChecked()) {
        LimpiaParte();
        IDClienteSel = IDProveedorSel = 0;
        return;
    }
    // The chosen party comes back through RecibeCliente / RecibeProveedor.
    if (EsCliente()) {
        auto *b = new TfrmBusquedaClientes(this);
        frmBusquedaClientes = b;
        // This tag returns in the result's origen field, where RecibeCliente uses it to recognise
        // its own request.
        b->Origen = kOrigenAntig;
        b->IDMoneda = IDMonedaBusqueda;
        b->show();
    } else {
        auto *b = new TfrmBusquedaProveedores(this);
        frmBusquedaProveedores = b;
        b->Origen = kOrigenAntig;
        b->TipoProveedor = TipoProducto;
        b->IDMoneda = IDMonedaBusqueda;
        b->show();
    }
}

void TfrmRepAntigSaldos::RecibeCliente(const ClienteDevuelto &c) {
    // Answers to another window's search, or without a valid id, are ignored and leave the earlier
    // selection untouched.
    if (c.origen != kOrigenAntig || c.idCliente <= 0) return;
    IDClienteSel = c.idCliente;
    ui->stxCliente->setText(QString::number(c.numCliente) + u' ' + c.nomCliente);
    ui->btnEjecutar->setFocus();
    show();
}

void TfrmRepAntigSaldos::RecibeProveedor(const ProveedorDevuelto &p) {
    if (p.origen != kOrigenAntig || p.idProveedor <= 0) return;
    IDProveedorSel = p.idProveedor;
    ui->stxCliente->setText(QString::number(p.numProveedor) + u' ' + p.nomProveedor);
    ui->btnEjecutar->setFocus();
    show();
}

void TfrmRepAntigSaldos::btnEjecutarClick() {
    if (!ui->rbGeneral->isChecked() && !ui->rbIndividual->isChecked()) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de reporte"));
        ui->rbGeneral->setFocus();
        return;
    }
    // The period is checked before either grid is touched, so a refused period leaves the previous
    // results on screen.
    if (!ValidaPeriodo()) return;
    LlenaGridAntiguedad(ui->grdRepSaldos, IDMonedaPesos);
    LlenaGridAntiguedad(ui->grdSaldosDlls, IDMonedaDolares);
}

void TfrmRepAntigSaldos::LlenaGridAntiguedad(QTableView *grid, int idMoneda) {
    // Old rows and their total positions go first, so no path out of this method can leave earlier
    // results under the new options.
    QuitaRenglones(grid);
    FilasTotales.remove(grid);
    const int idParte = EsCliente() ? IDClienteSel : IDProveedorSel;
    if (EsIndividual() && idParte <= 0) {
        qv::ui::message(EsCliente() ? QStringLiteral("No ha seleccionado al cliente, para el reporte individual")
                                    : QStringLiteral("No ha seleccionado al proveedor, para el reporte individual"));
        DejaRenglonVacio(grid);
        return;
    }
    ParametrosAntiguedad p;
    p.modo = ui->rbAntiguedad->isChecked()   ? ParametrosAntiguedad::Modo::Antiguedad
             : ui->rbPorPeriodo->isChecked() ? ParametrosAntiguedad::Modo::PorPeriodo
                                             : ParametrosAntiguedad::Modo::ALaFecha;
    p.clientes = EsCliente();
    p.tipoProducto = TipoProducto;
    p.idEmpresa = dbmAdministrativo->IDEmpresa;
    p.idSucursal = dbmAdministrativo->IDSucursal;
    p.idMoneda = idMoneda;
    // Zero stands for no particular party, so a party id left over from before cannot narrow a
    // general report.
    p.idParte = EsIndividual() ? idParte : 0;
    p.fechaCorte = FechaCorte;
    p.ejercicio = Ejercicio, p.mesInicial = RangoInicial, p.mesFinal = RangoFinal;
    QVariantMap valores;
    // compone also fills valores with the parameters its text uses, so the binding loop has to
    // come after this line.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, ConsultaAntiguedad::compone(p, valores));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
    ModeloRejilla *m = Modelo(grid);
    QList<int> filasParte;
    // Indexed by grid column, so sums 0 and 1 stay unused and the total row can copy the rest
    // straight across.
    std::array<qv::Currency, kColumnasAntig> sumas{};
    bool hayFilas = false;
    // Reports whether the grid was filled to the end. A query error or a stop asked for through
    // paso gives false, and the partial rows are then thrown away below.
    const bool completo = CorreConEspera([&](const std::function<bool()> &paso) {
        try {
            q.open();
        } catch (const qv::db::DbError &e) {
            qv::ui::message(e.text(), qv::ui::Icon::Error);
            return false;
        }
        m->inicia();
        qint64 parteAnterior = 0, leidas = 0;
        for (; !q.eof(); q.next()) {
            // Checked at the first row and then every 512 rows read, counting those skipped below.
            // On a stop, termina must still run to close the inicia above.
            if (leidas++ % 512 == 0 && !paso()) {
                m->termina();
                return false;
            }
            const qv::Currency saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
            // Settled or negative balances are left out before the party heading is written, so a
            // party with nothing owing gets no heading at all.
            if (saldo <= qv::Currency()) continue;
            const qint64 idp = q.field(QStringLiteral("idparte")).asInt64();
            // A heading is written whenever the party id changes, which relies on the query
            // returning each party's rows together.
            if (idp != parteAnterior) {
                const int r = m->agregaFila();
                m->ponCelda(0, r,
                            q.field(QStringLiteral("numparte")).asString() + QStringLiteral("  ") +
                                q.field(QStringLiteral("nomparte")).asString());
                m->ponNegrita(r);
                m->ponFondo(r, 0, kColumnasAntig - 1, Amarillo());
                filasParte << r;
                parteAnterior = idp;
            }
            const int r = m->agregaFila();
            m->ponCelda(0, r, fechaCortaAntig(q.field(QStringLiteral("fechafactura")).asString()));
            m->ponCelda(1, r,
                        q.field(QStringLiteral("serie")).asString().trimmed() +
                            q.field(QStringLiteral("numfactura")).asString());
            m->ponCelda(2, r, formato::miles(saldo));
            sumas[2] += saldo;
            const int edad = ConsultaAntiguedad::columnaEdad(q.field(QStringLiteral("diastranscurridos")).asInteger());
            // Age columns are filled in the ageing mode only, and a negative index means no
            // column. For example, index 1 puts the balance in column 4, "31 a 60", and adds it to
            // that column's sum.
            if (p.modo == ParametrosAntiguedad::Modo::Antiguedad && edad >= 0) {
                m->ponCelda(3 + edad, r, formato::miles(saldo));
                sumas[3 + edad] += saldo;
            }
            m->ponNegrita(r);
            hayFilas = true;
        }
        if (hayFilas) {
            const int r = m->agregaFila();
            m->ponCelda(0, r, QStringLiteral("Totales"));
            for (int col = 2; col < kColumnasAntig; ++col) m->ponCelda(col, r, formato::miles(sumas[col]));
            m->ponNegrita(r);
            // Column 1 is skipped because the "Totales" cell is merged over columns 0 and 1 once
            // the rows are finished.
            m->ponFondo(r, 0, 0, kFondoTotalAntig);
            m->ponFondo(r, 2, kColumnasAntig - 1, kFondoTotalAntig);
        } else {
            // With no open balance the grid still keeps one blank row below its headings.
            m->agregaFila();
        }
        m->termina();
        return true;
    });
    q.close();
    if (!completo) {
        DejaRenglonVacio(grid);
        return;
    }
    // Cells are merged only after termina, using the row numbers noted during the fill. The total
    // row was added last, so it is rowCount() - 1.
    for (int f : filasParte) UneFila(grid, f, kColumnasAntig);
    if (hayFilas) UneFila(grid, m->rowCount() - 1, 2);
    ReconstruyeTotales(grid);
}

void TfrmRepAntigSaldos::btnCancelarClick() {
    for (QTableView *g : {ui->grdRepSaldos, ui->grdSaldosDlls}) {
        DejaRenglonVacio(g);
        FilasTotales.remove(g);
    }
}

QStringList TfrmRepAntigSaldos::TitulosImpresion() const {
    return {dbmAdministrativo->RazonSocial.toUpper(), TituloReporte};
}

void TfrmRepAntigSaldos::btnEnviarXLSClick() {
    // The listed columns are the amounts: the balance and the nine age columns. Only the grid of
    // the active tab is exported.
    ExportaExcel(GridActivo(), TituloReporte, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
}

void TfrmRepAntigSaldos::btnVistaPreviaClick() {
    VistaPreviaEstado(TitulosImpresion(), false);
}

void TfrmRepAntigSaldos::btnImprimirClick() {
    ImprimeEstado(TitulosImpresion(), false);
}

void TfrmRepAntigSaldos::btnSalirClick() {
    close();
}
