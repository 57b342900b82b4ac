/*
 * Builds a query from the chosen period option and writes its rows into a single grid, one row per
 * paid document. btnEjecutarClick validates the period and passes control to ConsultaComplementos,
 * which sets the title, takes the SQL and its values from ArmaConsulta, and fills the grid. The
 * receipt's own data is written only on its first row, which works because every ORDER BY keeps a
 * receipt's rows together. Exporting, previewing and printing rebuild the title from the fields
 * and use the rows already in the grid.
 */
#include "reports/TfrmRepComplPago.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/sheet/AltosVisibles.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepComplPago.h"

#include <QTableView>

using namespace qv::documents;

TfrmRepComplPago *frmRepComplPago = nullptr;

QV_REGISTRA_VENTANA(TfrmRepComplPago, frmRepComplPago)

namespace {
// Columns 0 to 8 describe the receipt and 9 to 12 the document it paid; the heading list and the
// widths must have this many entries.
constexpr int kColumnasCompl = 13;
constexpr int kFijasCompl = 4;
}  // namespace

TfrmRepComplPago::TfrmRepComplPago(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepComplPago>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    // The controls are handed over one by one, since this form has no party field and a single
    // grid. Conecta has to come after all the assignments.
    Controles c;
    c.pnlFecha = u->pnlFecha, c.pnlPeriodo = u->pnlPeriodo, c.pnlNoDocumento = u->pnlNoDocumento;
    c.edtFecha = u->edtFecha, c.edtInicial = u->edtInicial, c.edtFinal = u->edtFinal;
    c.edtEjercicio = u->edtEjercicio, c.edtDocIni = u->edtDocIni, c.edtDocFin = u->edtDocFin;
    c.btnEjecutar = u->btnEjecutar, c.PageControl = u->PageControl, c.grids = {u->grdFacComplPago};
    Conecta(c);
    // The last field of a panel hands over to "Ejecutar".
    for (QLineEdit *e : {u->edtEjercicio, u->edtDocFin}) qv::ui::onEnter(e, [u] { u->btnEjecutar->setFocus(); });
    for (QRadioButton *r : {u->rbALaFecha, u->rbPorPeriodo, u->rbPorNoDocumento, u->rbPorConsecutivo})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    ConectaBotones(this, u);

    const QDate hoy = Hoy();
    // The period starts as January to the current month of this year, and the same values go into
    // the fields so that both agree.
    RangoInicial = 1, RangoFinal = hoy.month(), Ejercicio = hoy.year();
    u->edtInicial->setText(QString::number(RangoInicial));
    u->edtFinal->setText(QString::number(RangoFinal));
    u->edtEjercicio->setText(QString::number(Ejercicio));

    // An empty cell across all 13 columns, kept for the period title that ConsultaComplementos
    // writes at each run.
    QList<Encabezado> e = {{2, 0, QString(), 1, kColumnasCompl}};
    const QStringList encabezados = {QStringLiteral("Fecha Compl."),   QStringLiteral("Folio"),
                                     QStringLiteral("Fecha Pago"),     QStringLiteral("Monto Pagado"),
                                     QStringLiteral("Forma Pago"),     QStringLiteral("Moneda"),
                                     QStringLiteral("Tipo Cambio"),    QStringLiteral("Cta. Beneficiario"),
                                     QStringLiteral("Cta. Ordenante"), QStringLiteral("Factura"),
                                     QStringLiteral("Saldo Ant."),     QStringLiteral("Importe Pagado"),
                                     QStringLiteral("Saldo Pend.")};
    for (int col = 0; col < kColumnasCompl; ++col) e << Encabezado{3, col, encabezados[col]};
    ModeloRejilla *m = PreparaRejilla(u->grdFacComplPago, kColumnasCompl, kFijasCompl, NombreEmpresa(),
                                      QStringLiteral("COMPLEMENTOS DE PAGO"), e,
                                      {80, 80, 80, 90, 100, 65, 65, 200, 200, 80, 90, 90, 90});
    // Dates, folios and the currency are centred, while amounts and the exchange rate go to the
    // right. Columns 4, 7 and 8 hold longer texts and keep the default alignment.
    for (int col : {0, 1, 2, 5, 9}) m->alineacion.insert(col, Qt::AlignCenter);
    for (int col : {3, 6, 10, 11, 12}) m->alineacion.insert(col, Qt::AlignRight | Qt::AlignVCenter);
    for (int f = 0; f < 3; ++f) m->ponNegrita(f);
    PonBordes(u->grdFacComplPago, [](int, int fila) { return fila < kFijasCompl ? int(Todos) : 0; });
}

TfrmRepComplPago::~TfrmRepComplPago() {
    // Cleared only when it still points here, so a newer window's pointer survives the destruction
    // of an older one.
    if (frmRepComplPago == this) frmRepComplPago = nullptr;
}

void TfrmRepComplPago::FormShow() {
    auto *u = ui.get();
    FechaCorte = Hoy();
    u->edtFecha->setText(FechaCorte.toString(QStringLiteral("dd/MM/yyyy")));
    // An option already chosen is kept when the form is shown again, and only the cut-off date
    // goes back to today. setChecked does not emit clicked, so the handler is called by hand to
    // bring up the matching panel.
    if (PeriodoElegido() == Periodo::Ninguno) u->rbALaFecha->setChecked(true);
    rgpTipoPeriodoClick();
}

MarcoEstados::Periodo TfrmRepComplPago::PeriodoElegido() const {
    if (ui->rbALaFecha->isChecked()) return Periodo::ALaFecha;
    if (ui->rbPorPeriodo->isChecked()) return Periodo::PorPeriodo;
    if (ui->rbPorNoDocumento->isChecked()) return Periodo::PorNoDocumento;
    if (ui->rbPorConsecutivo->isChecked()) return Periodo::PorConsecutivo;
    // Reached when no option is checked, which FormShow uses to decide whether to set the default.
    return Periodo::Ninguno;
}

void TfrmRepComplPago::rgpTipoPeriodoClick() {
    MuestraPanel();
}

void TfrmRepComplPago::ArmaTituloPeriodo() {
    // This prefix is the whole title for a range of numbers or for all receipts, since only the
    // two date options add to it.
    TituloPeriodo = QStringLiteral("COMPL. ");
    if (PeriodoElegido() == Periodo::ALaFecha) {
        // The exit handler runs first because focus may still be in the date field when the title
        // is needed.
        edtFechaExit();
        TituloPeriodo += QStringLiteral("A LA FECHA ") + FechaCorte.toString(QStringLiteral("dd-MM-yyyy"));
    } else if (PeriodoElegido() == Periodo::PorPeriodo) {
        // No whole number is 0, which the checks below refuse with their message.
        auto entero = [](const QLineEdit *e) {
            int v = 0;
            qv::ui::esEnteroEn(e, v);
            return v;
        };
        const int ini = entero(ui->edtInicial);
        // An empty final month means a single month: "2" with an empty final field and the year
        // 2024 gives "Febrero del 2024".
        const int fin = ui->edtFinal->text().trimmed().isEmpty() ? ini : entero(ui->edtFinal);
        const int ej = entero(ui->edtEjercicio);
        // If the months or the year fail these checks, the title stays at its prefix and no
        // message is shown from here.
        if (ini > 0 && fin <= 12 && ej > 1900 && func) {
            TituloPeriodo += ini == fin ? func->NombreMes(ini) : func->NombreMes(ini) + u'-' + func->NombreMes(fin);
            TituloPeriodo += QStringLiteral(" del ") + QString::number(ej);
        }
    }
}

void TfrmRepComplPago::btnEjecutarClick() {
    if (!ValidaPeriodo()) return;
    ConsultaComplementos();
}

QString TfrmRepComplPago::ArmaConsulta(QVariantHash &valores) const {
    // The SQL text is made of fixed pieces only. Whatever the user typed travels in valores, whose
    // keys must match the :names in the text because the caller binds them by name.
    QString sql = QStringLiteral(
        "SELECT idfactura, serie, numfactura, folio, estadofactura, fechafactura, uuid, fechapago, monto, moneda, "
        "tipocambio, cveformapago, nomformapago, numoperacion, ctabeneficiario, rfcemisorctaben, nombancoben, "
        "ctaordenante, rfcemisorctaord, nombancoord, idfacturadr, seriedr, numfacturadr, uuiddr, foliodr, "
        "numparcialidad, impsaldoant, imppagado, impsaldoinsoluto "
        "FROM vista_facturas_complpago_datos_completos WHERE idempresa = :empresa AND idsucursal = :sucursal");
    valores.insert(QStringLiteral("empresa"), dbmAdministrativo ? dbmAdministrativo->IDEmpresa : 0);
    valores.insert(QStringLiteral("sucursal"), dbmAdministrativo ? dbmAdministrativo->IDSucursal : 0);
    // A receipt's documents stay together and in their order.
    const QString desempate = QStringLiteral(", idfactura, idfacturacomplpago, iddoctorel");
    switch (PeriodoElegido()) {
        case Periodo::ALaFecha:
            sql += QStringLiteral(" AND fechafactura < :hasta ORDER BY fechafactura") + desempate;
            // The limit is the day after the cut-off, with a strict comparison, so receipts issued
            // at any hour of the cut-off day are included. A cut-off of 5 June 2024 reads
            // everything before 6 June.
            valores.insert(QStringLiteral("hasta"), FechaCorte.addDays(1));
            break;
        case Periodo::PorPeriodo:
            sql += QStringLiteral(" AND fechafactura >= :desde AND fechafactura < :hasta ORDER BY fechafactura") +
                   desempate;
            valores.insert(QStringLiteral("desde"), QDate(Ejercicio, RangoInicial, 1));
            // First day of the month after the last one, excluded by the comparison. Months 11 to
            // 12 of 2024 read from 2024-11-01 up to but not including 2025-01-01, as addMonths
            // carries over the year.
            valores.insert(QStringLiteral("hasta"), QDate(Ejercicio, RangoFinal, 1).addMonths(1));
            break;
        case Periodo::PorNoDocumento:
            sql += QStringLiteral(" AND numfactura BETWEEN :inicial AND :final ORDER BY serie, numfactura") + desempate;
            // The shared range members hold document numbers under this option, not months, and
            // BETWEEN includes both ends.
            valores.insert(QStringLiteral("inicial"), RangoInicial);
            valores.insert(QStringLiteral("final"), RangoFinal);
            break;
        case Periodo::PorConsecutivo:
        case Periodo::Ninguno:
            // No further condition: all the receipts of the company and branch are read, in order
            // of series and number.
            sql += QStringLiteral(" ORDER BY serie, numfactura") + desempate;
            break;
    }
    return sql;
}

void TfrmRepComplPago::ConsultaComplementos() {
    ArmaTituloPeriodo();
    QTableView *g = ui->grdFacComplPago;
    ModeloRejilla *m = Modelo(g);
    QuitaRenglones(g);
    // The title is written before the query runs, so it names the requested period even when no
    // rows come back.
    m->ponCelda(0, 2, TituloPeriodo);
    m->avisaFilas(2, 2);
    QVariantHash valores;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, ArmaConsulta(valores));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
    // Read to its end: the whole result at once, not one round per row;
    // stepped straight through the engine on SQLite.
    q.setFetchWhole(true);
    q.setReadDirect(true);
    try {
        q.open();
    } catch (const qv::db::DbError &e) {
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        // The failure comes before inicia, so no fill has to be closed; the grid is just left with
        // its blank row.
        DejaRenglonVacio(g);
        return;
    }
    // Each column's place is looked up once; a row reads its values by place.
    const auto lugar = [&q](const char *n) { return q.fieldIndex(QString::fromLatin1(n)); };
    const int cIdFactura = lugar("idfactura"), cFechaFactura = lugar("fechafactura"), cFolio = lugar("folio"),
              cFechaPago = lugar("fechapago"), cMonto = lugar("monto"), cMoneda = lugar("moneda"),
              cTipoCambio = lugar("tipocambio"), cFolioDr = lugar("foliodr"), cSaldoAnt = lugar("impsaldoant"),
              cPagado = lugar("imppagado"), cInsoluto = lugar("impsaldoinsoluto");
    const int cCveForma = lugar("cveformapago"), cNomForma = lugar("nomformapago"),
              cCtaBen = lugar("ctabeneficiario"), cBancoBen = lugar("nombancoben"), cCtaOrd = lugar("ctaordenante"),
              cBancoOrd = lugar("nombancoord");
    // Wraps a value read by position in a Field, to use its conversions to currency, rate and
    // integer without searching by name.
    auto campo = [&q](int c) { return qv::db::Field(QString(), q.value(c)); };
    // A text into a cell straight from the stored one where it is given.
    auto pon = [&q, m](int columna, int fila, int c) {
        const char *v = nullptr;
        int n = 0;
        // The pointer and length are used at once, before the query moves to its next row.
        if (q.storedText(c, v, n))
            m->ponUtf8(columna, fila, v, n);
        else
            m->ponCelda(columna, fila, q.text(c));
    };
    auto importe = [&campo](int c) { return formato::miles(campo(c).asCurrency()); };
    // Two pieces joined by a blank; empty when either is missing.
    auto par = [&q](int a, int b) {
        return q.isNull(a) || q.isNull(b) ? QString() : q.text(a) + u' ' + q.text(b);
    };
    auto fecha = [&q](int c) { return qv::db::Field::dateText(q.date(c)); };
    qint64 anterior = 0;
    bool hay = false;
    m->inicia();
    for (; !q.eof(); q.next()) {
        const int r = m->agregaFila();
        const qint64 id = campo(cIdFactura).asInt64();
        // A receipt that paid three documents takes three rows: the first has all its columns, the
        // other two only 9 to 12. The test on hay makes the first row print its receipt data
        // whatever its id, even one equal to the starting 0.
        if (!hay || id != anterior) {
            m->ponCelda(0, r, fecha(cFechaFactura));
            pon(1, r, cFolio);
            m->ponCelda(2, r, fecha(cFechaPago));
            m->ponCelda(3, r, importe(cMonto));
            m->ponCelda(4, r, par(cCveForma, cNomForma));
            pon(5, r, cMoneda);
            const qv::Rate tc = campo(cTipoCambio).asRate();
            // A rate that is not above zero leaves the cell blank instead of showing 0.
            if (tc.raw() > 0) m->ponCelda(6, r, tc.toShortString(2));
            m->ponCelda(7, r, par(cCtaBen, cBancoBen));
            m->ponCelda(8, r, par(cCtaOrd, cBancoOrd));
        }
        // From here on the values belong to the paid document, so they are written on every row.
        pon(9, r, cFolioDr);
        m->ponCelda(10, r, importe(cSaldoAnt));
        m->ponCelda(11, r, importe(cPagado));
        m->ponCelda(12, r, importe(cInsoluto));
        anterior = id;
        hay = true;
    }
    q.close();
    // An empty result still gets one blank row, added before termina closes the fill.
    if (!hay) m->agregaFila();
    m->termina();
    // Each receipt's rows are fitted to their texts as they come into view,
    // not all of them now.
    qv::sheet::ajustaAltosVisibles(g);
}

void TfrmRepComplPago::btnCancelarClick() {
    for (QLineEdit *e : {ui->edtInicial, ui->edtFinal, ui->edtEjercicio}) e->clear();
    // The year is zeroed along with its field, so the member does not keep a value the screen no
    // longer shows.
    Ejercicio = 0;
    LimpiaPantalla();
}

void TfrmRepComplPago::btnEnviarXLSClick() {
    // The rows are fitted to their texts as they come into view (the workbook
    // takes every cell's whole text whatever its row's height).
    qv::sheet::ajustaAltosVisibles(ui->grdFacComplPago);
    ArmaTituloPeriodo();
    // Columns 3, 10, 11 and 12 are the money amounts. The exchange rate in column 6 is
    // right-aligned in the grid too but is not in this list.
    ExportaExcel(ui->grdFacComplPago, TituloPeriodo, {3, 10, 11, 12});
}

void TfrmRepComplPago::btnVistaPreviaClick() {
    // The title is rebuilt from the fields before each output, so TituloPeriodo is filled even if
    // no query was run first.
    ArmaTituloPeriodo();
    VistaPrevia(ui->grdFacComplPago, {TituloPeriodo}, true);
}

void TfrmRepComplPago::btnImprimirClick() {
    ArmaTituloPeriodo();
    Imprime(ui->grdFacComplPago, {TituloPeriodo}, true);
}

void TfrmRepComplPago::btnSalirClick() {
    close();
}
