/*
 * Shows the collection lines of one bank account's deposit report in a grid, where the user can
 * tick lines and delete them, print them or export them. The account, year, month and report
 * number are read from the header fields into members, which supply the query's parameters. The
 * query's rows become text cells, and from then on the grid model is the only store: totals, marks
 * and the ids used for deletion are all read back from its cells. Any change to the rows, marks or
 * amounts must therefore be followed by a recount. In daily mode the report number is also the day
 * of the month; otherwise it follows the month.
 */
#include "treasury/depositos/TfrmModFichaDeposito.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/AlSalir.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "treasury/AltaCuentaBanco.h"
#include "ui_TfrmModFichaDeposito.h"

#include <QTableView>

// The destructor resets this pointer, but only when it points to the window being destroyed.
TfrmModFichaDeposito *frmModFichaDeposito = nullptr;

QV_REGISTRA_VENTANA(TfrmModFichaDeposito, frmModFichaDeposito)

// The report grid with a check box in column 0 of each data row: the mark
// is kept as the cell's text ("-1" ticked, "0" not, empty for a row without
// a box), shown as a box and never as text, so the print and the workbook
// leave it out.
class ModeloRevisionFichas : public ModeloRejilla {
public:
    using ModeloRejilla::ModeloRejilla;
    // Called after a tick has been stored and the view told, so the handler reads the new mark. It
    // may be empty, and the window's destructor empties it on purpose.
    std::function<void()> alMarcar;

    // For a cell with a box the text roles answer an empty string, which keeps the stored "-1" or
    // "0" from being painted beside the box. Code that needs the mark must read it with celda, not
    // through this method.
    QVariant data(const QModelIndex &i, int role) const override {
        if (!conCasilla(i)) return ModeloRejilla::data(i, role);
        if (role == Qt::CheckStateRole) return celda(0, i.row()) == QLatin1String("-1") ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole || role == Qt::EditRole) return QString();
        return ModeloRejilla::data(i, role);
    }
    // Qt lets the user toggle a box only when the item is both checkable and enabled, so both
    // flags are added to whatever the base model grants.
    Qt::ItemFlags flags(const QModelIndex &i) const override {
        Qt::ItemFlags f = ModeloRejilla::flags(i);
        if (conCasilla(i)) f |= Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
        return f;
    }
    // Turns a check state into the stored text and then runs alMarcar. Any other role or cell goes
    // to the base model, so typed amounts take the base path. Writing the mark directly with
    // ponCelda skips alMarcar, and the caller must then recount the totals itself.
    bool setData(const QModelIndex &i, const QVariant &v, int role) override {
        if (role != Qt::CheckStateRole || !conCasilla(i)) return ModeloRejilla::setData(i, v, role);
        ponCelda(0, i.row(), v.toInt() == Qt::Checked ? QStringLiteral("-1") : QStringLiteral("0"));
        avisaFilas(i.row(), i.row());
        if (alMarcar) alMarcar();
        return true;
    }

private:
    // A box needs column 0, a row below the fixed title rows, and a non-empty mark. The row test
    // matters because the report title itself is text in column 0 of row 0 and would otherwise
    // turn into a box.
    bool conCasilla(const QModelIndex &i) const {
        return i.isValid() && i.column() == 0 && i.row() >= filasFijas && !celda(0, i.row()).isEmpty();
    }
};

namespace {

using C = TfrmModFichaDeposito;

// Heading with blank dates, shown until a report has been run and its own title replaces it.
const QString TituloInicialRevision = QStringLiteral("REPORTE DE COBRANZA DEL   /  /    AL    /  /   ");

// Every line of the deposit with, for invoices, remissions and receipts, the
// abono rows of the document other than the line's own (earlier or later):
// one read, whatever the number of lines.
const char *const SqlLineasDeposito = R"(SELECT v.iddeposito, v.idficha, v.numficha, v.idfichadetalle,
  v.cantidadpagada, v.formapago, v.numcobro, v.clavecobranza, v.nombanco, v.numdocumento, v.totalpagar,
  v.saldoapagar, v.numcliente, v.nomcliente, v.tipopago,
  CASE v.clavecobranza
    WHEN 'Fac' THEN (SELECT CAST(COALESCE(SUM(r.cantidadpagada), 0) AS BIGINT) FROM "facturas registro" r
                     WHERE r.idfactura = v.idfactura AND r.tiporegistro = 'Abono'
                       AND r.idfacturaregistro <> v.idfacturaregistro)
    WHEN 'Rem' THEN (SELECT CAST(COALESCE(SUM(r.cantidadpagada), 0) AS BIGINT) FROM "remisiones registro" r
                     WHERE r.idremision = v.idremision AND r.tiporegistro = 'Abono'
                       AND r.idremisionregistro <> v.idremisionregistro)
    WHEN 'Rec' THEN (SELECT CAST(COALESCE(SUM(r.cantidadpagada), 0) AS BIGINT) FROM "recibos registro" r
                     WHERE r.idrecibo = v.idrecibo AND r.tiporegistro = 'Abono'
                       AND r.idreciboregistro <> v.idreciboregistro)
    ELSE 0 END AS cobranzaanterior
FROM vista_depositos_detalles v
WHERE v.idempresa = :pIDEmpresa AND v.idsucursal = :pIDSucursal AND v.ejercicio = :pEjercicio
  AND v.numdeposito = :pNumDeposito AND v.idbancocuenta = :pIDBancoCuenta AND v.mes = :pMes)";

// Decides which subtotal a line goes to. Every payment type not recognised here counts as cash, so
// the credit and cash totals always add up to the report total.
bool esCredito(const QString &tipoPago) {
    return tipoPago.trimmed().toUpper() == QLatin1String("CREDITO") || tipoPago.trimmed() == QStringLiteral("CRÉDITO");
}

}  // namespace

// The order matters: setupUi creates the widgets, PonTitulosGrid then installs the grid model the
// other methods cast to, and only after that are the signals connected. EsReporteDiario is fixed
// here from the company key and decides later how the report number, title and sort order work.
TfrmModFichaDeposito::TfrmModFichaDeposito(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmModFichaDeposito>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    PonTitulosGrid(TituloInicialRevision);
    const QString k = dbmAdministrativo->ClaveEmpresa.toUpper();
    EsReporteDiario = k == QLatin1String("VAZID") || k == QLatin1String("REZEVE");
    Ejercicio = Hoy().year();
    u->edtEjercicio->setText(QString::number(Ejercicio));
    qv::ui::Lista cuentas(u->cbxNomBanco);
    func->LlenaCuentasBancarias(cuentas, true);
    MuestraTotales();

    // QComboBox emits activated only for a choice made by the user, so code that sets the index
    // itself, as FormShow does, has to call cbxNomBancoChange afterwards.
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        if (IDCuentaBanco > 0) u->edtEjercicio->setFocus();
    });
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { edtMesExit(); });
    connect(u->edtRepCob, &QLineEdit::editingFinished, this, [this] { edtRepCobExit(); });
    qv::ui::onEnter(u->edtEjercicio, [this, u] { EjercicioValidadoEnter(u->edtEjercicio, u->edtMes); });
    // Enter on the month moves on to the report number when that field can be used. Otherwise the
    // month is copied as the report number and the report runs at once.
    qv::ui::onEnter(u->edtMes, [this, u] {
        if (u->edtMes->text().trimmed().isEmpty()) return;
        if (u->edtRepCob->isEnabled() && u->edtRepCob->isVisible()) {
            u->edtRepCob->setFocus();
            return;
        }
        u->edtRepCob->setText(u->edtMes->text());
        btnEjecutarClick();
    });
    qv::ui::onEnter(u->edtRepCob, [this, u] {
        if (!u->edtRepCob->text().trimmed().isEmpty()) btnEjecutarClick();
    });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &C::btnEjecutarClick);
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEliminarFicha, &QPushButton::clicked, this, &C::btnEliminarFichaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &C::btnImprimirClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &C::btnVistaPreviaClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &C::btnEnviarXLSClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &C::btnLimpiarClick);
    connect(u->btnSalida, &QPushButton::clicked, this, &QWidget::close);
}

TfrmModFichaDeposito::~TfrmModFichaDeposito() {
    // The field with the focus reports losing it as the window hides in the
    // QWidget destructor, and a cell still being typed in the grid commits
    // then: none of this window's handlers may run on it half destroyed.  The
    // report frame cuts the fields' connections; the grid model's handlers
    // and the exit filters are ended here.
    qv::ui::quitaSalidas(this);
    if (ModeloRevisionFichas *m = Modelo()) {
        m->editable = nullptr;
        m->editado = nullptr;
        m->alMarcar = nullptr;
    }
    if (frmModFichaDeposito == this) frmModFichaDeposito = nullptr;
}

// The static cast holds because PonTitulosGrid installs a ModeloRevisionFichas in the constructor,
// before anything calls this. Replacing the grid's model with another type would break every
// caller.
ModeloRevisionFichas *TfrmModFichaDeposito::Modelo() const {
    return static_cast<ModeloRevisionFichas *>(ui->grdDepositos->model());
}

// PreparaRejilla builds the grid with its own model; the cells of that model are copied into a
// ModeloRevisionFichas that takes its place. Row 0 holds the report title and the heading over the
// collection columns, row 1 the column names, and data starts after these fixed rows.
void TfrmModFichaDeposito::PonTitulosGrid(const QString &titulo) {
    QTableView *g = ui->grdDepositos;
    QList<Encabezado> encabezados{{0, 0, titulo, 1, 7}, {0, cTipoCobro, QStringLiteral("OBSERVACIONES"), 1, 3}};
    const QStringList titulos{QString(),
                              QStringLiteral("NOMBRE DEL CLIENTE"),
                              QStringLiteral("DOCUMENTO No."),
                              QStringLiteral("IMPORTE"),
                              QStringLiteral("COBRANZA ANTERIOR"),
                              QStringLiteral("IMPORTE COBRADO"),
                              QStringLiteral("SALDO POR COBRAR"),
                              QStringLiteral("TIPO DE COBRO"),
                              QStringLiteral("NO."),
                              QStringLiteral("BANCO"),
                              QStringLiteral("IDDEPOSITO"),
                              QStringLiteral("IDFICHA"),
                              QStringLiteral("IDFICHADETALLE"),
                              QStringLiteral("TIPO PAGO (CDO O CRÉDITO)"),
                              QStringLiteral("IMPORTE COBRADO (NO SE MODIFICA)")};
    // Starts at 1 because the check box column has no name of its own.
    for (int c = 1; c < titulos.size(); ++c) encabezados << Encabezado{1, c, titulos[c]};
    const QList<int> anchos{25, 180, 90, 70, 70, 70, 70, 50, 45, 80};
    ModeloRejilla *hecho = PreparaRejilla(g, NumColumnas, 2, titulo, QString(), encabezados, anchos);
    // The same cells in a model of our own, for the check boxes.
    auto *m = new ModeloRevisionFichas(NumColumnas, g);
    m->filasFijas = hecho->filasFijas;
    for (int f = 0; f < hecho->rowCount(); ++f)
        for (int c = 0; c < NumColumnas; ++c) m->ponCelda(c, f, hecho->celda(c, f));
    g->setModel(m);
    // setModel does not delete the model it replaces, so the old one is released here, once its
    // cells have been copied.
    hecho->deleteLater();
    // Widths are set again after setModel, since the header rebuilds its sections for the new
    // model.
    for (int c = 0; c < anchos.size(); ++c) g->setColumnWidth(c, anchos[c]);
    DejaVacia();  // also lays the merged title cells over the new model
    for (int c : {cImporte, cCobranzaAnterior, cCobrado, cSaldo}) m->alineacion.insert(c, Qt::AlignRight);
    m->alMarcar = [this] { grdDepositosCheckBoxClick(); };
    // Only the collected amount can be typed over, and only on a row that came from the database:
    // the blank placeholder row has no detail id and stays read-only.
    m->editable = [m](int col, int fila) {
        return col == cCobrado && fila >= m->filasFijas && !m->celda(cIDFichaDetalle, fila).isEmpty();
    };
    // Converts the typed text to an amount and stores it in the grid's own format. When the
    // conversion throws, the cell has not been touched yet, so the former amount stays and false
    // reports the refusal. An accepted amount changes the grid and the totals; nothing is written
    // to the database here.
    m->editado = [this, m](int col, int fila, const QString &texto) {
        try {
            m->ponCelda(col, fila, Importe(qv::importeDeTexto(texto).raw()));
        } catch (const qv::TextConversionError &e) {
            qv::ui::message(e.message());
            return false;
        }
        m->avisaFilas(fila, fila);
        grdDepositosEditingDone();
        return true;
    };
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    // From cIDDeposito on, the columns hold ids and values the code reads back from the row, so
    // they are hidden rather than left out.
    for (int c = cIDDeposito; c < NumColumnas; ++c) g->setColumnHidden(c, true);
}

// Empties the data rows but leaves one placeholder with an unticked box. The fixed title rows are
// kept. MuestraReporte and btnEliminarFichaClick leave the same placeholder when no lines remain.
void TfrmModFichaDeposito::DejaVacia() {
    QuitaRenglones(ui->grdDepositos);
    ModeloRevisionFichas *m = Modelo();
    m->inicia();
    m->ponCelda(cMarca, m->agregaFila(), QStringLiteral("0"));
    m->termina();
}

// Clears the fields, then fills them from the newest voucher if there is one. It only proposes the
// values: the report is not run until the user asks for it.
void TfrmModFichaDeposito::FormShow() {
    auto *u = ui.get();
    u->edtRepCob->setEnabled(EsReporteDiario);
    u->edtEjercicio->clear();
    u->edtMes->clear();
    u->edtRepCob->clear();
    if (u->cbxNomBanco->count() > 0) u->cbxNomBanco->setCurrentIndex(0);
    // The newest voucher proposes the report to review.
    if (qry) {
        qv::db::Query &q = qry->UltFicha;
        // Closed before binding so that open runs the query again with the current company and
        // branch instead of keeping an earlier result.
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        q.open();
        if (!q.eof()) {
            const QString texto = q.field(QStringLiteral("clave")).asString() + QStringLiteral(" - ") +
                                  q.field(QStringLiteral("cuentabancaria")).asString();
            // When the account is not in the list, the selection stays on entry 0, which counts as
            // no account.
            if (const int i = u->cbxNomBanco->findText(texto); i >= 0) u->cbxNomBanco->setCurrentIndex(i);
            cbxNomBancoChange();
            const QDate fecha = q.field(QStringLiteral("fecha")).asDate();
            u->edtEjercicio->setText(QString::number(fecha.year()));
            u->edtMes->setText(QString::number(fecha.month()));
            u->edtRepCob->setText(QString::number(q.field(QStringLiteral("numdeposito")).asInt64()));
            // Text set from code does not emit editingFinished, so the exit handlers are called to
            // bring the members in line. While the report number is disabled, edtMesExit replaces
            // the number just set with the month.
            edtEjercicioExit();
            edtMesExit();
            edtRepCobExit();
        }
        q.close();
    }
    u->cbxNomBanco->setFocus();
}

// Entry 0 of the list means no account, so the bank name is left empty for it. NomBanco is also
// the heading line of the printout.
void TfrmModFichaDeposito::cbxNomBancoChange() {
    QComboBox *c = ui->cbxNomBanco;
    const auto cuenta = qv::treasury::cuentaDeLista(c->currentText(), c->currentIndex() > 0);
    IDCuentaBanco = cuenta.idCuentaContable;
    NomBanco = c->currentIndex() > 0 ? cuenta.banco + u' ' + cuenta.numero : QString();
}

void TfrmModFichaDeposito::edtEjercicioExit() {
    Ejercicio = qv::ui::enteroDe(ui->edtEjercicio);
}

// With the report number disabled, the month doubles as the number: month 7 puts "7" in the field
// and NumDeposito becomes 7. edtRepCobExit is called in both modes so that the member matches the
// field.
void TfrmModFichaDeposito::edtMesExit() {
    Mes = qv::ui::enteroDe(ui->edtMes);
    if (!ui->edtRepCob->isEnabled()) ui->edtRepCob->setText(ui->edtMes->text().trimmed());
    edtRepCobExit();
}

void TfrmModFichaDeposito::edtRepCobExit() {
    NumDeposito = qv::ui::enteroDe(ui->edtRepCob);
}

// Reads every field again before checking, so the result does not depend on which exit handlers
// have already run. The first missing value shows its message, takes the focus and ends the run,
// leaving the grid as it was.
void TfrmModFichaDeposito::btnEjecutarClick() {
    auto *u = ui.get();
    NomBanco.clear();
    cbxNomBancoChange();
    edtEjercicioExit();
    edtMesExit();
    const auto falla = [](const char *texto, QWidget *foco) {
        qv::ui::message(QString::fromUtf8(texto));
        foco->setFocus();
    };
    if (IDCuentaBanco <= 0) return falla("Seleccione una cuenta de banco", u->cbxNomBanco);
    if (u->edtEjercicio->text().trimmed().isEmpty()) return falla("Capture un ejercicio válido", u->edtEjercicio);
    if (u->edtMes->text().trimmed().isEmpty()) return falla("Capture un mes válido", u->edtMes);
    if (u->edtRepCob->text().trimmed().isEmpty()) return falla("Capture un número de reporte válido", u->edtRepCob);
    // The monthly range runs from the first to the last day: year 2024 and month 2 give 2024-02-01
    // to 2024-02-29.
    FechaInicial = QDate(Ejercicio, Mes, 1);
    FechaFinal = FechaInicial.isValid() ? QDate(Ejercicio, Mes, FechaInicial.daysInMonth()) : QDate();
    const QString iso = QStringLiteral("yyyy-MM-dd");
    if (EsReporteDiario) {
        // In daily mode the report number is the day: year 2024, month 2 and number 15 give
        // 2024-02-15, and the title shows that single date.
        FechaInicial = QDate(Ejercicio, Mes, NumDeposito);
        TituloReporte = QStringLiteral("REPORTE DE COBRANZA DEL  ") + FechaInicial.toString(iso);
    } else {
        TituloReporte = QStringLiteral("REPORTE DE COBRANZA DEL  ") + FechaInicial.toString(iso) +
                        QStringLiteral("  AL  ") + FechaFinal.toString(iso) + QStringLiteral("  ");
    }
    ModeloRevisionFichas *m = Modelo();
    // Row 0 is a fixed row that the reload below does not rebuild, so the title is written
    // straight into its cell.
    m->ponCelda(0, 0, TituloReporte);
    MuestraReporte();
}

// Replaces the data rows with the lines of the report named by the members, which btnEjecutarClick
// must have set first. Row changes sit between inicia and termina, and the totals are counted
// after termina from the finished cells. Daily reports are sorted by payment type and customer,
// the others by voucher and document number.
void TfrmModFichaDeposito::MuestraReporte() {
    QuitaRenglones(ui->grdDepositos);
    ModeloRevisionFichas *m = Modelo();
    m->inicia();
    qv::db::Query q(func->Conexion(),
                    QString::fromUtf8(SqlLineasDeposito) +
                        (EsReporteDiario ? QStringLiteral(" ORDER BY v.tipopago, v.numcliente, v.formapago, "
                                                          "v.nombanco, v.numcobro")
                                         : QStringLiteral(" ORDER BY v.numficha, v.numdocumento")));
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("pEjercicio"), Ejercicio)
        .bind(QStringLiteral("pNumDeposito"), NumDeposito)
        .bind(QStringLiteral("pIDBancoCuenta"), IDCuentaBanco)
        .bind(QStringLiteral("pMes"), Mes);
    // Leaves the cell blank for zero or negative amounts, so earlier collections and balances show
    // only when there is something to show.
    const auto positivo = [](qint64 v) { return v > 0 ? Importe(v) : QString(); };
    for (q.open(); !q.eof(); q.next()) {
        const auto texto = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
        const auto entero = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asInt64(); };
        const auto importe = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asCurrency().raw(); };
        const int f = m->agregaFila();
        const QString tipoPago = texto("tipopago");
        const QString cliente = QString::number(entero("numcliente")) + QStringLiteral("  ") + texto("nomcliente");
        const qint64 numDocumento = entero("numdocumento");
        const QString clave = texto("clavecobranza").toUpper();
        // The "0" is what gives the row its check box; an empty cell here would leave it without
        // one.
        m->ponCelda(cMarca, f, QStringLiteral("0"));
        m->ponCelda(
            cCliente, f,
            tipoPago.trimmed().toUpper() == QLatin1String("CONTADO") ? QStringLiteral("CDO ") + cliente : cliente);
        // Collection type and document number in one cell: type 'Fac' with document 123 shows
        // "FAC:123", and with document 0 just "FAC".
        m->ponCelda(cDocumento, f, numDocumento == 0 ? clave : clave + u':' + QString::number(numDocumento));
        m->ponCelda(cImporte, f, Importe(importe("totalpagar")));
        m->ponCelda(cCobranzaAnterior, f, positivo(importe("cobranzaanterior")));
        m->ponCelda(cCobrado, f, Importe(importe("cantidadpagada")));
        m->ponCelda(cSaldo, f, positivo(importe("saldoapagar")));
        m->ponCelda(cTipoCobro, f, texto("formapago"));
        m->ponCelda(cNumCobro, f, QString::number(entero("numcobro")));
        m->ponCelda(cBanco, f, texto("nombanco"));
        m->ponCelda(cIDDeposito, f, QString::number(entero("iddeposito")));
        m->ponCelda(cIDFicha, f, QString::number(entero("idficha")));
        m->ponCelda(cIDFichaDetalle, f, QString::number(entero("idfichadetalle")));
        // Kept as it was read, because grdDepositosEditingDone sorts each line into credit or cash
        // by this cell, not by the "CDO" prefix shown with the customer.
        m->ponCelda(cTipoPago, f, tipoPago);
        m->ponCelda(cCobradoOriginal, f, Importe(importe("cantidadpagada")));
    }
    if (m->rowCount() == m->filasFijas) m->ponCelda(cMarca, m->agregaFila(), QStringLiteral("0"));
    m->termina();
    grdDepositosEditingDone();
}

// Counts every row below the titles, including the placeholder, so an empty grid gives 1 and not
// 0.
int TfrmModFichaDeposito::Renglones() const {
    return Modelo()->rowCount() - Modelo()->filasFijas;
}

bool TfrmModFichaDeposito::Marcado(int fila) const {
    return Modelo()->celda(cMarca, fila) == QLatin1String("-1");
}

// Goes through setData rather than writing the cell, so that the view is refreshed and the
// selected total recounted as if the user had clicked. A row without a box gets no mark.
void TfrmModFichaDeposito::Marca(int fila, bool marcado) {
    Modelo()->setData(Modelo()->index(fila, cMarca), marcado ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

// Adds up the ticked rows from zero each time, so unticking needs no subtraction and the total
// cannot drift. The other totals do not depend on marks and are left alone.
void TfrmModFichaDeposito::grdDepositosCheckBoxClick() {
    ModeloRevisionFichas *m = Modelo();
    TotalSeleccionado = {};
    for (int f = m->filasFijas; f < m->rowCount(); ++f)
        if (Marcado(f)) TotalSeleccionado += qv::Currency::fromRaw(ImporteDeCelda(m->celda(cCobrado, f)));
    MuestraTotales();
}

// Recounts all four totals from the cells; needed after loading, deleting or editing. For example,
// a ticked credit line of 100 and an unticked cash line of 50 give report 150, credit 100, cash 50
// and selected 100.
void TfrmModFichaDeposito::grdDepositosEditingDone() {
    ModeloRevisionFichas *m = Modelo();
    TotalReporte = TotalCredito = TotalContado = TotalSeleccionado = {};
    for (int f = m->filasFijas; f < m->rowCount(); ++f) {
        const QString texto = m->celda(cCobrado, f);
        // The placeholder row has no amount and is passed over.
        if (texto.trimmed().isEmpty()) continue;
        const qv::Currency v = qv::Currency::fromRaw(ImporteDeCelda(texto));
        TotalReporte += v;
        (esCredito(m->celda(cTipoPago, f)) ? TotalCredito : TotalContado) += v;
        if (Marcado(f)) TotalSeleccionado += v;
    }
    MuestraTotales();
}

// A zero total is shown as an empty field.
void TfrmModFichaDeposito::MuestraTotales() {
    const auto pon = [](QLineEdit *e, qv::Currency v) { e->setText(v.isZero() ? QString() : Importe(v.raw())); };
    pon(ui->grdTotalRC, TotalReporte);
    pon(ui->grdTotCred, TotalCredito);
    pon(ui->grdTotCdo, TotalContado);
    pon(ui->grdCantSel, TotalSeleccionado);
}

// Each ticked line goes through its own call (its own transaction); a
// refusal is told once that call has ended and its row stays, unticked.
void TfrmModFichaDeposito::btnEliminarFichaClick() {
    ModeloRevisionFichas *m = Modelo();
    // The test is on the selected amount, not on the number of ticks, so ticked lines that add up
    // to zero or less are refused with this message too.
    if (TotalSeleccionado <= qv::Currency()) {
        qv::ui::message(QStringLiteral("No ha seleccionado ninguna cantidad"));
        return;
    }
    const auto cobro = [m](int f) { return m->celda(cTipoCobro, f) + u' ' + m->celda(cNumCobro, f); };
    // All ticked rows are checked for both ids before anything is deleted. A single row without
    // them stops the whole operation and is listed by its collection type and number.
    QString sinIds;
    for (int f = m->filasFijas; f < m->rowCount(); ++f)
        if (Marcado(f) && (m->celda(cIDFicha, f).toInt() <= 0 || m->celda(cIDFichaDetalle, f).toInt() <= 0))
            sinIds += cobro(f) + QStringLiteral("; ");
    if (!sinIds.isEmpty()) {
        qv::ui::message(QStringLiteral("No se pueden eliminar los depósitos: ") + sinIds);
        return;
    }
    // Rows stay in the grid during this loop so that the indexes hold. A result above zero means
    // the line was deleted and keeps its tick; a refused line loses it. When the loop ends, the
    // ticks mark exactly the rows to take out of the grid.
    for (int f = m->filasFijas; f < m->rowCount(); ++f) {
        if (!Marcado(f)) continue;
        if (func->EliminarFichaDetalle(m->celda(cIDFicha, f).toInt(), m->celda(cIDFichaDetalle, f).toInt()) > 0)
            continue;
        // The text is put together before the message is shown, while MensajeError still belongs
        // to this call.
        const QString texto = func->MensajeError + u' ' + cobro(f) + QStringLiteral(". ");
        m->ponCelda(cMarca, f, QStringLiteral("0"));
        qv::ui::message(texto);
    }
    m->inicia();
    // Goes from the last row up, because removing a row shifts those below it: removing row 3 on
    // the way down would move row 4 into its place and skip it.
    for (int f = m->rowCount() - 1; f >= m->filasFijas; --f)
        if (Marcado(f)) m->quitaFila(f);
    if (m->rowCount() == m->filasFijas) m->ponCelda(cMarca, m->agregaFila(), QStringLiteral("0"));
    m->termina();
    // The marks were changed and the rows removed without going through setData, so the totals are
    // recounted here.
    grdDepositosEditingDone();
}

// The lines shared by the preview and the printout; NomBanco is filled when an account is chosen
// or the report is run.
QStringList TfrmModFichaDeposito::TitulosImpresion() const {
    return {NomBanco};
}

void TfrmModFichaDeposito::btnVistaPreviaClick() {
    VistaPrevia(ui->grdDepositos, TitulosImpresion());
}

void TfrmModFichaDeposito::btnImprimirClick() {
    Imprime(ui->grdDepositos, TitulosImpresion());
}

// The monthly title ends in spaces, which are trimmed before it is passed on. The list names the
// amount columns.
void TfrmModFichaDeposito::btnEnviarXLSClick() {
    ExportaExcel(ui->grdDepositos, TituloReporte.trimmed(), {cImporte, cCobranzaAnterior, cCobrado, cSaldo});
}

// Goes back to the current year and month and empties the grid and totals. The account chosen in
// the list stays selected; NomBanco is cleared, and btnEjecutarClick builds it again from that
// selection.
void TfrmModFichaDeposito::btnLimpiarClick() {
    auto *u = ui.get();
    const QDate hoy = Hoy();
    Ejercicio = hoy.year();
    Mes = hoy.month();
    u->edtEjercicio->setText(QString::number(Ejercicio));
    u->edtMes->setText(QString::number(Mes));
    NumDeposito = 0;
    NomBanco.clear();
    FechaInicial = FechaFinal = QDate();
    TotalReporte = TotalCredito = TotalContado = TotalSeleccionado = {};
    MuestraTotales();
    // A report number that can be typed is emptied for the user to fill in; a disabled one has to
    // keep following the month. NumDeposito stays 0 until the fields are next read.
    if (u->edtRepCob->isEnabled())
        u->edtRepCob->clear();
    else
        u->edtRepCob->setText(QString::number(Mes));
    DejaVacia();
    u->edtEjercicio->setFocus();
}
