/*
 * Lists the payments of one kind, or the movements of a bank statement, and shows beside them the
 * entries they posted. Two combo boxes set the account and the kind, btnEjecutarClick checks the
 * period and fills one of the two lists, and grdDetCheque then receives the entries of the month.
 * Moving to a row in either list replaces that view with the entry of a single payment. The
 * handlers leave their results in members such as IDBancoCuenta, TipoCheque, Ejercicio and Mes,
 * and Parametros packs these into one PolizasCheques, so the month view and the printout start
 * from the same values.
 */
#include "accounting/supervision/TfrmSupervisionCheques.h"

#include "accounting/supervision/CuentaBancaria.h"
#include "accounting/supervision/PolizaRejilla.h"
#include "accounting/supervision/PolizasCheques.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/report/DataConnection.h"
#include "platform/report/Report.h"
#include "platform/report/TemplatePath.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmSupervisionCheques.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>

TfrmSupervisionCheques *frmSupervisionCheques = nullptr;

QV_REGISTRA_VENTANA(TfrmSupervisionCheques, frmSupervisionCheques)

TfrmSupervisionCheques::TfrmSupervisionCheques(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmSupervisionCheques>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    // Enter walks the fields in the order bank, kind, year, month, and in the last one starts the
    // run.
    qv::ui::onEnter(u->cbxNomBanco, [u] { u->cbxAplicarA->setFocus(); });
    qv::ui::onEnter(u->cbxAplicarA, [u] { u->edtEjercicio->setFocus(); });
    qv::ui::onEnter(u->edtEjercicio, [u] { u->edtMesInicial->setFocus(); });
    qv::ui::onEnter(u->edtMesInicial, [u] { u->btnEjecutar->click(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmSupervisionCheques::btnEjecutarClick);
    connect(u->btnRepCheques, &QPushButton::clicked, this, &TfrmSupervisionCheques::btnRepChequesClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &TfrmSupervisionCheques::btnLimpiarClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, [this] { VistaPrevia(ui->grdDetCheque, titulos()); });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { Imprime(ui->grdDetCheque, titulos()); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] {
        ExportaExcel(ui->grdDetCheque, titulos().constFirst(), {PolizaRejilla::CARGOS, PolizaRejilla::ABONOS});
    });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // Marking payments one by one is possible only for the single selection.
    connect(u->rbIndividual, &QRadioButton::toggled, this, [this](bool individual) {
        ui->grdCheques->setSelectionMode(individual ? QAbstractItemView::MultiSelection
                                                    : QAbstractItemView::SingleSelection);
        // Marcados reads the view's selection, so rows left selected here would still count as
        // marks and CargarCheques would select them again after a refill.
        if (!individual) ui->grdCheques->clearSelection();
    });

    qv::db::Connection &cnn = dbmAdministrativo->cnnAdministrativo;
    CuentaBancaria::Llena(cnn, u->cbxNomBanco, dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal);
    // The catalogue's kinds by name (cash and the statement apart), then the
    // statement, which the window lists on its own.
    u->cbxAplicarA->addItem(QStringLiteral("[Seleccione]"));
    // claves_ is looked up by combo index, so each item added needs its key at the same position,
    // starting with an empty one for "[Seleccione]". With two kinds in the catalogue the list has
    // four entries, and index 3 is the statement.
    claves_ = {QString()};
    qv::db::Query tipos(cnn, QStringLiteral("SELECT tipocheque, clavecheque FROM vista_tipos_cheque "
                                            "WHERE tipocheque NOT IN ('CDO', 'EDO CTA') ORDER BY tipocheque"));
    tipos.open();
    for (; !tipos.eof(); tipos.next()) {
        claves_ << tipos.field(QStringLiteral("clavecheque")).asString();
        u->cbxAplicarA->addItem(tipos.field(QStringLiteral("tipocheque")).asString());
    }
    claves_ << QStringLiteral("EDO CTA");
    u->cbxAplicarA->addItem(QStringLiteral("EDO CTA"));
    // Connected only after both combos are filled: the first item added to an empty combo becomes
    // current and emits currentIndexChanged, which would run the handlers while claves_ is
    // incomplete and the grids have no columns.
    connect(u->cbxNomBanco, &QComboBox::currentIndexChanged, this, [this] { cbxNomBancoChange(); });
    connect(u->cbxAplicarA, &QComboBox::currentIndexChanged, this, [this] { cbxAplicarAChange(); });

    QList<Encabezado> lista;
    // Titles and widths follow the order of the column enum, with a blank column 0 in front.
    // IDCHEQUE is 6, so there must be seven titles and seven widths; a new column has to be added
    // in all three places.
    const char *const cheques[] = {"", "FECHA", "CHEQUE No.", "IMPORTE", "BENEFICIARIO", "CONCEPTO", "IDCHEQUE"};
    for (int c = 0; c <= IDCHEQUE; ++c) lista << Encabezado{0, c, QString::fromUtf8(cheques[c])};
    PreparaRejilla(u->grdCheques, IDCHEQUE + 1, 1, QString(), QString(), lista, {25, 80, 90, 100, 250, 200, 0});
    // The column is hidden, not left out, because Marcados and grdChequesSelectCell read the
    // payment's id from it.
    u->grdCheques->setColumnHidden(IDCHEQUE, true);
    lista.clear();
    const char *const edoCta[] = {"", "FECHA", "TIPO MOVIMIENTO", "No.", "REFERENCIA", "CARGO", "ABONO", "IDCHEQUE"};
    for (int c = 0; c <= EC_IDCHEQUE; ++c) lista << Encabezado{0, c, QString::fromUtf8(edoCta[c])};
    PreparaRejilla(u->grdEdoCta, EC_IDCHEQUE + 1, 1, QString(), QString(), lista, {25, 90, 111, 65, 115, 90, 90, 0});
    u->grdEdoCta->setColumnHidden(EC_IDCHEQUE, true);
    // Whole-row selection is needed by Marcados, since selectedRows() returns only rows in which
    // every column is selected.
    for (QTableView *g : {u->grdCheques, u->grdEdoCta}) g->setSelectionBehavior(QAbstractItemView::SelectRows);
    u->grdCheques->setSelectionMode(QAbstractItemView::SingleSelection);

    ModeloRejilla *p =
        PolizaRejilla::PreparaMovimientos(*this, u->grdDetCheque, dbmAdministrativo->RazonSocial.toUpper(), TituloTipo);
    // The header of each payment in the month view is boxed: its date and
    // its number.
    PonBordes(u->grdDetCheque, [p](int col, int fila) {
        // The first three rows are the heading, the same three that btnLimpiarClick keeps, and are
        // not tested for marks.
        if (fila < 3) return int(Todos);
        const QString nombre = p->celda(PolizaRejilla::NOMBRE, fila), numero = p->celda(PolizaRejilla::CARGOS, fila);
        bool cabecera = false;
        // A row is a payment header when either cell contains one of the marks, ignoring case:
        // "Tran 3-125" in the CARGOS column is enough. NOMBRE then gets the left side of the box
        // and CARGOS the right, while other columns get no border.
        for (const QString &t : {nombre, numero})
            for (const char *marca : {"CH ", "T.D. ", "Tran ", "EDO CTA"})
                cabecera = cabecera || t.contains(QLatin1String(marca), Qt::CaseInsensitive);
        if (!cabecera) return 0;
        if (col == PolizaRejilla::NOMBRE) return Arriba | Izquierda | Abajo;
        if (col == PolizaRejilla::CARGOS) return Arriba | Derecha | Abajo;
        return 0;
    });
    MuestraLista(false);
    // These connections need the selection model that a view gets with its model, so they come
    // after the grids are prepared; giving a view another model later would leave them attached to
    // the old selection model. currentChanged also follows the keyboard, so the arrow keys show
    // entries as clicks do.
    connect(u->grdCheques->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { grdChequesSelectCell(i.row()); });
    connect(u->grdEdoCta->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { grdEdoCtaSelectCell(i.row()); });
}

TfrmSupervisionCheques::~TfrmSupervisionCheques() = default;

void TfrmSupervisionCheques::FormShow() {
    MuestraLista(false);
    ui->rbTodos->setChecked(true);
    ui->cbxNomBanco->setFocus();
}

void TfrmSupervisionCheques::MuestraLista(bool edoCta) {
    ui->grdEdoCta->setVisible(edoCta);
    ui->grdCheques->setVisible(!edoCta);
}

// With neither bank nor account found the name becomes empty, not a lone " - "; otherwise a bank
// "Norte" and an account "001" give "Norte - 001".
void TfrmSupervisionCheques::cbxNomBancoChange() {
    const CuentaBancaria c = CuentaBancaria::Elige(dbmAdministrativo->cnnAdministrativo, ui->cbxNomBanco->currentText(),
                                                   dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal);
    IDBancoCuenta = c.IDBancoCuenta;
    NomBancoCuenta = c.Banco.isEmpty() && c.Cuenta.isEmpty() ? QString() : c.Banco + QStringLiteral(" - ") + c.Cuenta;
}

// TipoCheque keeps the combo's exact spelling because the query in CargarCheques compares against
// it; the trimmed upper-case copy serves the column title. "Transferencia" gives the column
// "TRANSFERENCIA No." and the title "POLIZA DE CHEQUE TRANSFERENCIA". value(i) yields an empty key
// when no item is current, where indexing with -1 would not be valid.
void TfrmSupervisionCheques::cbxAplicarAChange() {
    const int i = ui->cbxAplicarA->currentIndex();
    TipoCheque = ui->cbxAplicarA->currentText();
    ClaveCheque = claves_.value(i);
    const QString tipo = TipoCheque.trimmed().toUpper();
    const bool cheque = tipo == QLatin1String("CHEQUE");
    Modelo(ui->grdCheques)->ponCelda(NUMERO, 0, cheque ? QStringLiteral("CHEQUE No.") : tipo + QStringLiteral(" No."));
    TituloTipo = QStringLiteral("POLIZA DE CHEQUE ") + (cheque ? QString() : TipoCheque.toUpper());
    PonTitulo(ui->grdDetCheque, TituloTipo);
    // EsEdoCta tests TipoCheque, so this must follow its assignment above.
    MuestraLista(EsEdoCta());
}

bool TfrmSupervisionCheques::Individual() const {
    return ui->rbIndividual->isChecked();
}

// The selection model does not promise row order, so the rows are sorted first: marking row 5 (id
// 90) and then row 2 (id 40) returns 40, 90. The title row and a blank filler row are dropped, the
// latter because its empty id cell converts to 0.
QList<qint64> TfrmSupervisionCheques::Marcados() const {
    QList<qint64> ids;
    const ModeloRejilla *m = Modelo(ui->grdCheques);
    const QModelIndexList filas = ui->grdCheques->selectionModel()->selectedRows();
    QList<int> orden;
    for (const QModelIndex &i : filas) orden << i.row();
    std::sort(orden.begin(), orden.end());
    for (int f : orden) {
        const qint64 id = m->celda(IDCHEQUE, f).toLongLong();
        if (f >= 1 && id > 0) ids << id;
    }
    return ids;
}

// Both numbers must be read before the year and month are checked, and each failed check returns
// before a list or an entry is touched. Month 0 or 13 is refused with the focus back on its field.
void TfrmSupervisionCheques::btnEjecutarClick() {
    PonTitulo(ui->grdDetCheque, TituloTipo + QStringLiteral(" DEL MES ") + ui->edtMesInicial->text().toUpper() +
                                    QStringLiteral(" DEL ") + ui->edtEjercicio->text().toUpper());
    if (!LeeEntero(ui->edtMesInicial, Mes) || !LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    if (!func->ValidaEjercicio(Ejercicio)) {
        qv::ui::message(func->MensajeError);
        ui->edtEjercicio->setFocus();
        return;
    }
    if (Mes < 1 || Mes > 12) {
        qv::ui::message(QStringLiteral("Seleccione correctamente el mes"));
        ui->edtMesInicial->setFocus();
        return;
    }
    if (EsEdoCta())
        CargarEdoCta();
    else
        CargarCheques();
    // Runs last for two reasons. Refilling a list can move the current row and so draw a single
    // entry over the view, which the month's entries must replace; and in the individual selection
    // Parametros reads the marks that CargarCheques has just restored.
    CargarPolizasMes();
}

void TfrmSupervisionCheques::CargarCheques() {
    // The marks survive the refill: a run in the single selection shows the
    // entries of the payments marked before it.
    const QList<qint64> marcados = Marcados();
    ModeloRejilla *m = Modelo(ui->grdCheques);
    QuitaRenglones(ui->grdCheques);
    // Row 0 holds the column titles, so cutting to one row empties the list; payments start at row
    // 1.
    m->recorta(1);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idcheque, tipocheque, numtarjeta, numcheque, fecha, totalcheque, "
                                   "beneficiario, desccheque FROM vista_cheques_datos_principales "
                                   "WHERE idbancocuenta = :b AND idempresa = :e AND idsucursal = :s "
                                   "AND tipocheque = :t AND ejercicio = :y AND mes = :m "
                                   "ORDER BY numcheque, numtarjeta, idcheque"));
    q.bind(QStringLiteral("b"), IDBancoCuenta);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    // The view is filtered by the kind's name, not by ClaveCheque, which serves headings and file
    // names.
    q.bind(QStringLiteral("t"), TipoCheque);
    q.bind(QStringLiteral("y"), Ejercicio);
    q.bind(QStringLiteral("m"), Mes);
    q.open();
    m->inicia();
    for (; !q.eof(); q.next()) {
        const int f = m->agregaFila();
        const QDate fecha = q.field(QStringLiteral("fecha")).asDate();
        const QString tipo = q.field(QStringLiteral("tipocheque")).asString();
        const QString num = q.field(QStringLiteral("numcheque")).asString();
        // The number's form depends on the kind: card 1234 with number 7 gives "T.D. 1234-7", a
        // transfer dated in March with number 7 gives "Tran 3-7", and a cheque shows its bare
        // number. Any other kind leaves the cell empty.
        QString numero;
        // fromUtf8 is needed for the accented letter; QLatin1String would read its two UTF-8 bytes
        // as two characters and the comparison would fail.
        if (tipo == QString::fromUtf8("Tarjeta de Débito"))
            numero = QStringLiteral("T.D. %1-%2").arg(q.field(QStringLiteral("numtarjeta")).asString(), num);
        else if (tipo == QLatin1String("Cheque"))
            numero = num;
        else if (tipo == QLatin1String("Transferencia"))
            numero = QStringLiteral("Tran %1-%2").arg(fecha.month()).arg(num);
        m->ponCelda(FECHA, f, fecha.toString(QStringLiteral("dd/MM/yyyy")));
        m->ponCelda(NUMERO, f, numero);
        m->ponCelda(IMPORTE, f, Importe(q.field(QStringLiteral("totalcheque")).asInt64()));
        m->ponCelda(BENEFICIARIO, f, q.field(QStringLiteral("beneficiario")).asString());
        m->ponCelda(CONCEPTO, f, q.field(QStringLiteral("desccheque")).asString());
        m->ponCelda(IDCHEQUE, f, q.field(QStringLiteral("idcheque")).asString());
    }
    // A month without payments still gets one blank row under the titles.
    if (m->rowCount() < 2) m->agregaFila();
    m->termina();
    // Marks are restored by payment id, not by row, because the new list may place the same
    // payment elsewhere; a marked payment that is no longer listed loses its mark. Selecting
    // through the selection model adds rows without moving the current one, so no entry is loaded
    // for each mark.
    for (int f = 1; f < m->rowCount(); ++f)
        if (marcados.contains(m->celda(IDCHEQUE, f).toLongLong()))
            ui->grdCheques->selectionModel()->select(m->index(f, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    MuestraLista(false);
    ui->grdCheques->setFocus();
}

// Works like CargarCheques but fills the statement grid and keeps no marks, which exist only in
// grdCheques.
void TfrmSupervisionCheques::CargarEdoCta() {
    ModeloRejilla *m = Modelo(ui->grdEdoCta);
    QuitaRenglones(ui->grdEdoCta);
    m->recorta(1);
    const QStringList tipos = PolizasCheques::TiposEdoCta() << QStringLiteral("IVA");
    QStringList marcas;
    // One placeholder is made for each movement type, so three types give "IN (:t0, :t1, :t2)".
    // The loop that binds them below must build the same names over the same list. As "IVA" is
    // always appended, the IN list cannot be empty.
    for (int i = 0; i < tipos.size(); ++i) marcas << QStringLiteral(":t%1").arg(i);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT fecha, nomtipomovimiento, numero, referencia, cargo, abono, idcheque "
                                   "FROM vista_estados_cuenta_detalles WHERE idbancocuenta = :b AND idempresa = :e "
                                   "AND idsucursal = :s AND ejercicio = :y AND mes = :m "
                                   "AND tipomovimientofijo IN (%1) ORDER BY fecha, idestadocuentadetalle")
                        .arg(marcas.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("b"), IDBancoCuenta);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("y"), Ejercicio);
    q.bind(QStringLiteral("m"), Mes);
    for (int i = 0; i < tipos.size(); ++i) q.bind(QStringLiteral("t%1").arg(i), tipos[i]);
    q.open();
    m->inicia();
    for (; !q.eof(); q.next()) {
        const int f = m->agregaFila();
        m->ponCelda(EC_FECHA, f, q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        m->ponCelda(EC_TIPO, f, q.field(QStringLiteral("nomtipomovimiento")).asString());
        m->ponCelda(EC_NUMERO, f, q.field(QStringLiteral("numero")).asString());
        m->ponCelda(EC_REFERENCIA, f, q.field(QStringLiteral("referencia")).asString());
        m->ponCelda(EC_CARGO, f, Importe(q.field(QStringLiteral("cargo")).asInt64()));
        m->ponCelda(EC_ABONO, f, Importe(q.field(QStringLiteral("abono")).asInt64()));
        m->ponCelda(EC_IDCHEQUE, f, q.field(QStringLiteral("idcheque")).asString());
    }
    if (m->rowCount() < 2) m->agregaFila();
    m->termina();
    MuestraLista(true);
    ui->grdEdoCta->setFocus();
}

// Builds a fresh copy of the current choice at each call, so later changes in the window do not
// reach a PolizasCheques already handed out.
PolizasCheques TfrmSupervisionCheques::Parametros() const {
    PolizasCheques p;
    p.IDEmpresa = dbmAdministrativo->IDEmpresa;
    p.IDSucursal = dbmAdministrativo->IDSucursal;
    p.IDBancoCuenta = IDBancoCuenta;
    p.Ejercicio = Ejercicio;
    p.Mes = Mes;
    p.TipoCheque = TipoCheque;
    p.Individual = Individual();
    // Marks are copied only for the individual selection. In the other mode the row under the
    // cursor is selected too, and Marcados would report it as if the user had marked it.
    if (p.Individual) p.Marcados = Marcados();
    p.NombreMes = NombreMesMayus(Mes);
    return p;
}

void TfrmSupervisionCheques::CargarPolizasMes() {
    Parametros().Llena(dbmAdministrativo->cnnAdministrativo, *Modelo(ui->grdDetCheque));
}

// Row 0 is the title row, and an invalid index, such as when the list loses its current row,
// arrives as -1; both are ignored and the entry on screen stays. IDCheque and NumCheque remember
// the last row visited, and titulos uses the number.
void TfrmSupervisionCheques::grdChequesSelectCell(int fila) {
    const ModeloRejilla *m = Modelo(ui->grdCheques);
    if (fila < 1 || fila >= m->rowCount()) return;
    IDCheque = m->celda(IDCHEQUE, fila).toLongLong();
    NumCheque = m->celda(NUMERO, fila).trimmed();
    PolizasCheques::LlenaUna(dbmAdministrativo->cnnAdministrativo, dbmAdministrativo->IDEmpresa, IDCheque,
                             *Modelo(ui->grdDetCheque));
}

// The id has to come from EC_IDCHEQUE, column 7 of this grid; IDCHEQUE is 6, which here is the
// column of EC_ABONO.
void TfrmSupervisionCheques::grdEdoCtaSelectCell(int fila) {
    const ModeloRejilla *m = Modelo(ui->grdEdoCta);
    if (fila < 1 || fila >= m->rowCount()) return;
    IDCheque = m->celda(EC_IDCHEQUE, fila).toLongLong();
    PolizasCheques::LlenaUna(dbmAdministrativo->cnnAdministrativo, dbmAdministrativo->IDEmpresa, IDCheque,
                             *Modelo(ui->grdDetCheque));
}

// Returns a single line, which the Excel export takes with constFirst, so the list must not become
// empty. Key "CH", number 125 and account "Norte - 001" give "CH No. 125 de la Cta. Norte - 001".
QStringList TfrmSupervisionCheques::titulos() const {
    return {ClaveCheque + QStringLiteral(" No. ") + NumCheque + QStringLiteral(" de la Cta. ") + NomBancoCuenta};
}

// The template is opened before its parameters are set. The report receives only the address of
// `filas`, so the caller must keep that object alive for as long as it uses the report.
void TfrmSupervisionCheques::PreparaImpresion(qv::report::Report &reporte, qv::report::TableConnection &filas) const {
    reporte.open(qv::report::templatePath(QStringLiteral("Pol_CH")));
    reporte.setParameter(QStringLiteral("FechaImpresion"), ReporteRejilla::lineaFechaImpresion(Hoy()));
    reporte.setParameter(QStringLiteral("Empresa"), dbmAdministrativo->RazonSocial.toUpper());
    reporte.setParameter(QStringLiteral("Titulo"), QStringLiteral("PÓLIZAS DE %1 DEL MES %2 DEL %3")
                                                       .arg(TipoCheque.toUpper(), NombreMesMayus(Mes))
                                                       .arg(Ejercicio));
    reporte.setParameter(QStringLiteral("Cuenta"), QStringLiteral("CTA. ") + NomBancoCuenta);
    Parametros().Impresion(dbmAdministrativo->cnnAdministrativo, filas);
    reporte.setConnection(QStringLiteral("cxnCheques"), &filas);
}

void TfrmSupervisionCheques::btnRepChequesClick() {
    // Checked before any report is built, because with the individual selection an empty set of
    // marks means there is nothing to print.
    if (Individual() && Marcados().isEmpty()) {
        qv::ui::message(QStringLiteral("No hay pagos marcados: no se imprime nada."));
        return;
    }
    ReporteRejilla::conAviso([this] {
        qv::report::Report reporte;
        qv::report::TableConnection filas;
        PreparaImpresion(reporte, filas);
        // The row count is tested before asking for a destination, so the user is not offered a
        // choice for an empty printout.
        if (filas.open() == 0) {
            qv::ui::message(QStringLiteral("No hay pólizas de cheque que imprimir en el mes."));
            return;
        }
        const int destino =
            qv::ui::Dialogs::current().choose({QStringLiteral("Opciones de impresión"),
                                               QStringLiteral("¿A dónde envía las pólizas de cheque?"),
                                               qv::ui::Icon::Question,
                                               {QStringLiteral("Vista previa"), QStringLiteral("Impresora"),
                                                QStringLiteral("Archivo PDF"), QStringLiteral("Cancelar")},
                                               0});
        // The answer is the position of the button in the list above: 0 preview, 1 printer, 2 PDF.
        // "Cancelar" is 3 and matches no branch, so nothing is produced; reordering the labels
        // means renumbering these tests.
        if (destino == 0) {
            reporte.preview(this);
        } else if (destino == 1) {
            QPrinter impresora(QPrinter::HighResolution);
            QPrintDialog dlg(&impresora, this);
            if (qv::ui::showModal(dlg) == QDialog::Accepted) reporte.print(impresora);
        } else if (destino == 2) {
            // The suggested name joins key, year and month, for example "Pol_CH CH 2024-3.pdf". An
            // empty path means no file was chosen, and the export is skipped.
            const QString archivo = ReporteRejilla::archivoParaGuardar(
                this, QStringLiteral("Pol_CH %1 %2-%3.pdf").arg(ClaveCheque).arg(Ejercicio).arg(Mes),
                QStringLiteral("Archivo PDF (*.pdf)"), QStringLiteral("pdf"));
            if (!archivo.isEmpty()) reporte.exportPdf(archivo, QStringLiteral("Pólizas de cheque"));
        }
    });
}

// Empties both lists, including the hidden one, and cuts the entry view back to its three heading
// rows. Account, kind and period stay as chosen, so the next run needs no new selection.
void TfrmSupervisionCheques::btnLimpiarClick() {
    DejaRenglonVacio(ui->grdCheques);
    DejaRenglonVacio(ui->grdEdoCta);
    ModeloRejilla *m = Modelo(ui->grdDetCheque);
    m->inicia();
    m->recorta(3);
    m->termina();
}
