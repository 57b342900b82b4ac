/*
 * Lists one bank account's payments for a range of months or of payment numbers, and previews,
 * prints or exports the same grid. The controls set Cuenta and AplicarA or relabel the limit
 * fields; btnEjecutarClick checks the typed limits, stores the range and title, and calls Llena,
 * which runs the query and writes the rows with totals by payment type. The names and printed
 * titles are built afterwards from those stored members, so they describe the range last stored.
 * Grid rows 0 to 2 are the heading, row 2 holding the column titles, and payments start at row 3.
 */
#include "treasury/registros/TfrmRepConsecutivoCheques.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepConsecutivoCheques.h"

#include <QTableView>

TfrmRepConsecutivoCheques *frmRepConsecutivoCheques = nullptr;

QV_REGISTRA_VENTANA(TfrmRepConsecutivoCheques, frmRepConsecutivoCheques)

namespace {

using CC = TfrmRepConsecutivoCheques;

// The three named payment types: (type upper-cased, total label, report
// name, workbook name).
struct TipoNombrado {
    const char *tipo, *total, *reporte, *archivo;
};
const TipoNombrado TiposNombrados[] = {
    {"CHEQUE", "TOTAL DE CHEQUES", "CONSECUTIVO DE CHEQUES", "Consec. de cheques "},
    {"TARJETA DE DÉBITO", "TOTAL DE TARJETAS", "CONSECUTIVO DE TARJETAS", "Consec. de tarjetas "},
    {"TRANSFERENCIA", "TOTAL DE TRANSFERENCIAS", "CONSECUTIVO DE TRANSFERENCIAS", "Consec. de transferencias "},
};
// Matches after trimming and upper-casing, so "Cheque " finds the CHEQUE entry. Any other type
// gives nullptr, and callers then leave out the label or the name. The pointer refers to the
// static table, so it stays valid and is not to be freed.
const TipoNombrado *tipoNombrado(const QString &tipo) {
    const QString t = tipo.trimmed().toUpper();
    for (const TipoNombrado &n : TiposNombrados)
        if (t == QString::fromUtf8(n.tipo)) return &n;
    return nullptr;
}

}  // namespace

TfrmRepConsecutivoCheques::TfrmRepConsecutivoCheques(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepConsecutivoCheques>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::Lista tipos(u->cbxAplicarA);
    // Filled before the signals are connected further down, so loading the list does not run
    // cbxAplicarAChange while the grid has no heading yet.
    func->LlenaTiposCheque(tipos, true);
    // The form opens on the current month: year and both limits are set in the members and in the
    // fields together, so the two agree from the start.
    Ejercicio = Hoy().year();
    Inicial = Final = Hoy().month();
    u->edtEjercicio->setText(QString::number(Ejercicio));
    u->edtInicial->setText(QString::number(Inicial));
    u->edtFinal->setText(QString::number(Final));
    QList<Encabezado> encabezados;
    const char *titulos[] = {"Fecha", "No. Cheque", "Descripción", "Beneficiario", "Importe", "Ejercicio", "Mes"};
    // One heading per value of Columna, placed in row 2. The titles follow the enum's order, so a
    // new column needs its title at the same position.
    for (int c = 0; c < NumColumnas; ++c) encabezados << Encabezado{2, c, QString::fromUtf8(titulos[c])};
    ModeloRejilla *m = PreparaRejilla(u->grdCheques, NumColumnas, 3, func->QuitaSufijoSociedad(QString()).toUpper(),
                                      QStringLiteral("CONSECUTIVO DE CHEQUES"), encabezados, {80, 80, 150, 280, 100});
    m->alineacion.insert(cImporte, Qt::AlignRight);
    // Year and month are filled for each payment but kept out of sight; the five widths given
    // above belong to the visible columns.
    u->grdCheques->setColumnHidden(cEjercicio, true);
    u->grdCheques->setColumnHidden(cMes, true);
    // Heading rows are fully boxed. In the body, only the last row gets lines, above and below the
    // label and the amount, because Llena ends with a total. The test fila > 3 leaves out a grid
    // whose single body row is row 3: with one payment the total is row 4 and is ruled.
    PonBordes(u->grdCheques, [m](int col, int fila) {
        if (fila < 3) return int(Todos);
        const bool ultima = fila == m->rowCount() - 1 && fila > 3;
        return ultima && (col == cBeneficiario || col == cImporte) ? Arriba | Abajo : 0;
    });
    qv::registros::llenaCuentas(u->cbxNomBanco);

    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    // Enter reads the account again before moving on, then puts the focus on whichever mode button
    // is checked, so passing through does not change the mode.
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        (u->rbtPorFecha->isChecked() ? u->rbtPorFecha : u->rbtPorConsecutivo)->setFocus();
    });
    connect(u->rbtPorFecha, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    connect(u->rbtPorConsecutivo, &QRadioButton::clicked, this, [this] { rgpTipoReporteClick(); });
    connect(u->cbxAplicarA, &QComboBox::currentIndexChanged, this, [this] { cbxAplicarAChange(); });
    // The year is hidden when the range is by number, so Enter then goes straight to the first
    // limit.
    qv::ui::onEnter(u->cbxAplicarA, [u] {
        (u->edtEjercicio->isVisible() && u->edtEjercicio->isEnabled() ? u->edtEjercicio : u->edtInicial)->setFocus();
    });
    qv::ui::onEnter(u->edtEjercicio, [this, u] { EjercicioValidadoEnter(u->edtEjercicio, u->edtInicial); });
    qv::ui::onEnter(u->edtInicial, [u] { u->edtFinal->setFocus(); });
    qv::ui::onEnter(u->edtFinal, [this] { btnEjecutarClick(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &CC::btnEjecutarClick);
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnCancelar, &QPushButton::clicked, this, &CC::btnCancelarClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &CC::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &CC::btnImprimirClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &CC::btnEnviarXLSClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
}

TfrmRepConsecutivoCheques::~TfrmRepConsecutivoCheques() {
    // The global is cleared only when it points to this window; destroying another instance must
    // not drop the pointer to the one still open.
    if (frmRepConsecutivoCheques == this) frmRepConsecutivoCheques = nullptr;
}

void TfrmRepConsecutivoCheques::FormShow() {
    auto *u = ui.get();
    u->lblEncabezado->setText(QStringLiteral("CONSECUTIVO DE PAGOS"));
    // The two handlers are called by hand because Qt does not signal here in every case:
    // setCurrentIndex is silent when the index does not change, and setChecked does not emit
    // clicked. rgpTipoReporteClick moves the focus to the type list, so the focus on the bank has
    // to be set last.
    u->cbxAplicarA->setCurrentIndex(u->cbxAplicarA->findText(QStringLiteral("TODOS")));
    cbxAplicarAChange();
    u->rbtPorFecha->setChecked(true);
    rgpTipoReporteClick();
    u->cbxNomBanco->setFocus();
}

bool TfrmRepConsecutivoCheques::PorFecha() const {
    return ui->rbtPorFecha->isChecked();
}

void TfrmRepConsecutivoCheques::cbxNomBancoChange() {
    Cuenta = qv::registros::cuentaElegida(ui->cbxNomBanco);
}

// Both modes share the same two limit fields; only their labels change, from months to payment
// numbers. The year has a meaning only with months, so it is shown only then.
void TfrmRepConsecutivoCheques::rgpTipoReporteClick() {
    auto *u = ui.get();
    const bool fecha = PorFecha();
    u->lblInicial->setText(fecha ? QStringLiteral("Mes Ini.") : QStringLiteral("No. Ini."));
    u->lblFinal->setText(fecha ? QStringLiteral("Mes Fin.") : QStringLiteral("No. Fin."));
    u->lblEjercicio->setVisible(fecha);
    u->edtEjercicio->setVisible(fecha);
    u->cbxAplicarA->setFocus();
}

void TfrmRepConsecutivoCheques::cbxAplicarAChange() {
    QComboBox *c = ui->cbxAplicarA;
    // Index 0 is the prompt entry and -1 means no selection, which is also what findText gives for
    // a missing text; both leave AplicarA empty.
    AplicarA = c->currentIndex() > 0 ? c->currentText() : QString();
    QString encabezado = QStringLiteral("Cheque No.");
    if (AplicarA == QLatin1String("TODOS"))
        encabezado = QStringLiteral("PAGO");
    else if (!AplicarA.isEmpty())
        encabezado = AplicarA + QStringLiteral(" No.");
    // The number column's title follows the chosen type, for instance "TRANSFERENCIA No.". The
    // cell is in row 2, and just that row is announced as changed.
    Modelo(ui->grdCheques)->ponCelda(cNumero, 2, encabezado);
    Modelo(ui->grdCheques)->avisaFilas(2, 2);
}

void TfrmRepConsecutivoCheques::btnEjecutarClick() {
    auto *u = ui.get();
    QTableView *g = u->grdCheques;
    // The old rows go first, so a run stopped by one of the checks below does not leave an earlier
    // result on screen under the new criteria.
    QuitaRenglones(g);
    const auto falla = [](const char *texto, QWidget *foco) {
        qv::ui::message(QString::fromUtf8(texto));
        foco->setFocus();
    };
    // The account is read again here because a selection made by code does not emit activated, and
    // Cuenta could otherwise lag behind the list.
    cbxNomBancoChange();
    if (Cuenta.idBancoCuenta <= 0) return falla("Seleccione una cuenta de banco", u->cbxNomBanco);
    if (!LeeEntero(u->edtEjercicio, Ejercicio) || !LeeEntero(u->edtInicial, Inicial) || !LeeEntero(u->edtFinal, Final))
        return;
    if (PorFecha()) {
        if (Inicial < 1 || Inicial > 12) return falla("Seleccione correctamente el mes inicial", u->edtInicial);
        if (Final < 1 || Final > 12) return falla("Seleccione correctamente el mes final", u->edtFinal);
        if (Final < Inicial) return falla("El mes final debe ser mayor o igual al inicial", u->edtFinal);
        // The range runs from the first day of the first month to the last day of the final one:
        // year 2024 with months 1 and 2 gives 01-01-2024 to 29-02-2024. The month checks above
        // must come first, since both dates are built from these values. Llena filters by year and
        // month; these dates serve the titles and the file name.
        PrimerDia = QDate(Ejercicio, Inicial, 1);
        UltimoDia = QDate(Ejercicio, Final, DiasDelMes(Ejercicio, Final));
        const QString dia1 = QString::number(PrimerDia.day()), diaN = QString::number(UltimoDia.day());
        // A range within one month names the month once; a longer one names both, with the single
        // year at the end.
        if (Inicial == Final)
            Titulo = QStringLiteral("CONSECUTIVO DE CHEQUE DEL %1 AL %2 DE %3 DE %4")
                         .arg(dia1, diaN, NombreMesMayus(Inicial), QString::number(Ejercicio));
        else
            Titulo = QStringLiteral("CONSECUTIVO DE CHEQUE DEL %1 DE %2 AL %3 DE %4 DE %5")
                         .arg(dia1, NombreMesMayus(Inicial), diaN, NombreMesMayus(Final), QString::number(Ejercicio));
    } else {
        // By number, only the order of the limits is checked; equal limits are accepted and ask
        // for a single number. PrimerDia and UltimoDia are not touched, which is why their readers
        // test PorFecha first.
        if (Final < Inicial) return falla("Seleccione correctamente el rango de números", u->edtFinal);
        Titulo = QStringLiteral("CONSECUTIVO DE CHEQUE DEL %1 AL %2").arg(Inicial).arg(Final);
    }
    PonTitulo(g, Titulo);
    Llena();
}

// One read of the account's payments with their descriptions (the view
// words them as stpDescCheque does), every value bound.  The view gives one
// row per payment, so no DISTINCT is needed (it would sort the whole result
// again).  Rows keep the grid's one-line height: fitting 100,000 rows to
// their content measures every cell's text and would take longer than the
// read itself.
namespace {

// "dd/MM/yyyy", as QDate::toString gives it, written digit by digit: the
// register writes one per payment, and a hundred thousand of them through
// the format parser cost more than the rest of the row.
QString fechaCorta(const QDate &d) {
    // The digit writer has exactly four places for the year, so invalid dates and years outside
    // 1000 to 9999 take the general route. For 2024 the year digits come out as 2024/1000 = 2, 20
    // % 10 = 0, 202 % 10 = 2 and 2024 % 10 = 4.
    if (!d.isValid() || d.year() < 1000 || d.year() > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
    const int dia = d.day(), mes = d.month(), anio = d.year();
    const char16_t t[10] = {char16_t(u'0' + dia / 10),           char16_t(u'0' + dia % 10),
                            u'/',
                            char16_t(u'0' + mes / 10),           char16_t(u'0' + mes % 10),
                            u'/',
                            char16_t(u'0' + anio / 1000),        char16_t(u'0' + anio / 100 % 10),
                            char16_t(u'0' + anio / 10 % 10),     char16_t(u'0' + anio % 10)};
    // QChar and char16_t have the same 16-bit form, and this constructor copies the ten
    // characters, so the local array may go out of scope. The length is passed because the array
    // has no terminator.
    return QString(reinterpret_cast<const QChar *>(t), 10);
}

}  // namespace

void TfrmRepConsecutivoCheques::Llena() {
    QTableView *g = ui->grdCheques;
    ModeloRejilla *m = Modelo(g);
    QString sql = QStringLiteral(
        "SELECT idcheque, fecha, tipocheque, clavecheque, numchequecomp, beneficiario, totalcheque, "
        "ejercicio, mes, numcheque, desccheque FROM vista_cheques_datos_principales "
        "WHERE idbancocuenta = :pIDBancoCuenta AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal");
    sql += AplicarA == QLatin1String("TODOS") ? QStringLiteral(" AND tipocheque NOT IN ('CDO', 'EDO CTA')")
                                              : QStringLiteral(" AND tipocheque = :pTipoCheque");
    sql += PorFecha() ? QStringLiteral(" AND year(fecha) = :pEjercicio AND month(fecha) BETWEEN :pInicial AND :pFinal")
                      : QStringLiteral(" AND numcheque >= :pInicial AND numcheque <= :pFinal");
    // The type has to be the first sort key: the loop writes a total when the type differs from
    // the previous row's, so scattered rows of one type would produce several partial totals.
    sql += QStringLiteral(" ORDER BY tipocheque, ejercicio, mes, numcheque");
    qv::db::Query q(func->Conexion(), sql);
    q.bind(QStringLiteral("pIDBancoCuenta"), Cuenta.idBancoCuenta)
        .bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("pInicial"), Inicial)
        .bind(QStringLiteral("pFinal"), Final);
    if (AplicarA != QLatin1String("TODOS")) q.bind(QStringLiteral("pTipoCheque"), AplicarA);
    if (PorFecha()) q.bind(QStringLiteral("pEjercicio"), Ejercicio);

    m->inicia();
    qint64 total = 0;
    QString anterior;
    bool hayAnterior = false;
    // Writes the accumulated amount as a bold row and resets it for the next group. The label
    // appears only for a named type. An intermediate total has just its label in yellow; the last
    // one is yellow from the label to the amount, or on the amount alone when there is no label.
    const auto filaTotal = [&](const QString &tipo, bool ultima) {
        const int f = m->agregaFila();
        const TipoNombrado *n = tipoNombrado(tipo);
        if (n) m->ponCelda(cBeneficiario, f, QString::fromUtf8(n->total));
        m->ponCelda(cImporte, f, Importe(total));
        m->ponNegrita(f, true, true);
        if (n) m->ponFondo(f, cBeneficiario, cBeneficiario, Amarillo());
        if (ultima) m->ponFondo(f, n ? cBeneficiario : cImporte, cImporte, Amarillo());
        total = 0;
    };
    const QString ejercicio = QString::number(Ejercicio), inicial = QString::number(Inicial);
    const QString cTipo = QStringLiteral("tipocheque"), cFechaQ = QStringLiteral("fecha"),
                  cClave = QStringLiteral("clavecheque"), cComp = QStringLiteral("numchequecomp"),
                  cDesc = QStringLiteral("desccheque"), cBenef = QStringLiteral("beneficiario"),
                  cTotal = QStringLiteral("totalcheque");
    for (q.open(); !q.eof(); q.next()) {
        const QString tipo = q.field(cTipo).asString();
        if (tipo != anterior) {
            // hayAnterior is still false at the first payment, so the change from the initial
            // empty type does not write a total ahead of the rows.
            if (hayAnterior) filaTotal(anterior, false);
            anterior = tipo;
            hayAnterior = !tipo.trimmed().isEmpty();
        }
        const int f = m->agregaFila();
        m->ponCelda(cFecha, f, fechaCorta(q.field(cFechaQ).asDate()));
        // The key and the number; a composed number that already carries
        // the key ("CH 101") is shown once.
        const QString clave = q.field(cClave).asString().trimmed();
        const QString comp = q.field(cComp).asString().trimmed();
        // The key counts as present only when a space follows it. With key "CH", "CH 101" stays as
        // it is, "101" becomes "CH 101", and "CHX 5" is not mistaken for a number that carries the
        // key.
        const bool conClave =
            !clave.isEmpty() && comp.size() > clave.size() && comp.startsWith(clave) && comp[clave.size()] == u' ';
        m->ponCelda(cNumero, f, conClave ? comp : clave + u' ' + comp);
        m->ponCelda(cDescripcion, f, q.field(cDesc).asString());
        m->ponCelda(cBeneficiario, f, q.field(cBenef).asString());
        // The raw integer is both shown and added up, so the total carries no rounding from
        // floating point or from the displayed text.
        const qint64 importe = q.field(cTotal).asCurrency().raw();
        m->ponImporte(cImporte, f, importe);
        m->ponCelda(cEjercicio, f, ejercicio);
        m->ponCelda(cMes, f, inicial);
        m->ponNegrita(f);
        total += importe;
    }
    // The loop closes a group only when another type follows, so the last group is closed here.
    // This also runs when the query gives no rows, and the grid then shows a single total of zero.
    filaTotal(anterior, true);
    m->termina();
}

void TfrmRepConsecutivoCheques::btnCancelarClick() {
    // Fields and members are cleared together; the chosen account and payment type are kept.
    for (QLineEdit *e : {ui->edtEjercicio, ui->edtInicial, ui->edtFinal}) e->clear();
    Ejercicio = Inicial = Final = 0;
    DejaRenglonVacio(ui->grdCheques);
}

QString TfrmRepConsecutivoCheques::NombreReporte() const {
    if (AplicarA == QLatin1String("TODOS")) return QStringLiteral("CONSECUTIVO DE PAGOS");
    // A type outside the table has no report name, and the result is an empty string that
    // TitulosImpresion allows for.
    const TipoNombrado *n = tipoNombrado(AplicarA);
    return n ? QString::fromUtf8(n->reporte) : QString();
}

QString TfrmRepConsecutivoCheques::NombreArchivo() const {
    QString nombre;
    if (AplicarA == QLatin1String("TODOS"))
        nombre = QStringLiteral("Consec. de Pagos ");
    else if (const TipoNombrado *n = tipoNombrado(AplicarA))
        nombre = QString::fromUtf8(n->archivo);
    // Dashes are used because a slash cannot be part of a file name.
    const QString f = QStringLiteral("dd-MM-yyyy");
    return nombre + (PorFecha() ? QStringLiteral(" del %1 al %2").arg(PrimerDia.toString(f), UltimoDia.toString(f))
                                : QStringLiteral(" del No. %1 al No. %2").arg(Inicial).arg(Final));
}

// The page holds four title lines under the date and the legal name: the
// report's name and its range share the last one.
QStringList TfrmRepConsecutivoCheques::TitulosImpresion() const {
    const QString f = QStringLiteral("dd-MM-yyyy");
    const QString rango = PorFecha() ? QStringLiteral("DEL %1 AL %2").arg(PrimerDia.toString(f), UltimoDia.toString(f))
                                     : QStringLiteral("DEL No. %1 A No. %2").arg(Inicial).arg(Final);
    // Trimming removes the two separating spaces when the report has no name, so the line then
    // starts directly with the range.
    return {Cuenta.subtitulo, (NombreReporte() + QStringLiteral("  ") + rango).trimmed()};
}

void TfrmRepConsecutivoCheques::btnVistaPreviaClick() {
    VistaPrevia(ui->grdCheques, TitulosImpresion());
}

void TfrmRepConsecutivoCheques::btnImprimirClick() {
    Imprime(ui->grdCheques, TitulosImpresion());
}

void TfrmRepConsecutivoCheques::btnEnviarXLSClick() {
    ExportaExcel(ui->grdCheques, NombreArchivo(), {cImporte});
}
