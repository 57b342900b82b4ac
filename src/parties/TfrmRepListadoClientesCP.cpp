/*
 * Fills a grid with the active customers of one currency, each with its latest sale document and
 * its idle time, and offers that grid on screen, on paper or as a workbook. FormCreate lays out
 * the nine columns, and btnEjecutarClick queries the database and rewrites the data rows. Reporte,
 * the preview, the print and the Excel export do not query again: they work from what the grid
 * holds at that moment, so the list has to be run first. The opener must set IDMoneda before that
 * run, because the query filters by it.
 */
#include "parties/TfrmRepListadoClientesCP.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/money/Currency.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Dialogs.h"
#include "ui_TfrmRepListadoClientesCP.h"

#include <algorithm>

TfrmRepListadoClientesCP *frmRepListadoClientesCP = nullptr;

namespace {
// Stands for "no document yet". It sorts before real purchase dates, and the grid shows it as an
// empty cell.
const QDate kSinFechaRepListadoClientesCP(1900, 1, 1);

// An amount as "###,###,##0.00" shows it.
QString conMiles(qv::Currency monto) {
    // The sign is taken off before the commas go in; otherwise "-123.00" would become "-,123.00".
    // The loop then walks left from the point in steps of three: "1234567.50" has its point at 7,
    // so commas go in at 4 and at 1, giving "1,234,567.50".
    QString t = qv::roundedDecimalText((long double)monto.raw() / qv::Currency::Scale, 2);
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo) t.remove(0, 1);
    for (int i = int(t.indexOf(QLatin1Char('.'))) - 3; i > 0; i -= 3) t.insert(i, QLatin1Char(','));
    return negativo ? QLatin1Char('-') + t : t;
}
}  // namespace

TfrmRepListadoClientesCP::TfrmRepListadoClientesCP(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRepListadoClientesCP>()) {
    ui->setupUi(this);
    // Closing the window deletes it, so an opener must not keep using its pointer after
    // btnSalirClick or the close box.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmRepListadoClientesCP::btnEjecutarClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmRepListadoClientesCP::btnSalirClick);
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepListadoClientesCP::btnVistaPreviaClick);
    connect(ui->btnImprimir, &QPushButton::clicked, this, &TfrmRepListadoClientesCP::btnImprimirClick);
    connect(ui->btnXLS, &QPushButton::clicked, this, &TfrmRepListadoClientesCP::btnXLSClick);
    FormCreate();
}

TfrmRepListadoClientesCP::~TfrmRepListadoClientesCP() {
    // The global is cleared only when it points at this window, so destroying one instance does
    // not drop the pointer to another.
    if (frmRepListadoClientesCP == this) frmRepListadoClientesCP = nullptr;
}

// Fixes the column order that btnEjecutarClick fills and btnXLSClick refers to by index; a column
// moved here must be moved there too. The grid starts with the heading and one blank data row.
void TfrmRepListadoClientesCP::FormCreate() {
    qv::ui::Grid *g = ui->grdClientes;
    g->clearCells();
    g->setColCount(9);
    g->setRowCount(2);
    g->setRow(0, {QString(), QStringLiteral("No."), QStringLiteral("NOMBRE"), QStringLiteral("RFC"),
                  QStringLiteral("FECHA REGISTRO"), QStringLiteral("FECHA ULT. COMPRA"),
                  QStringLiteral("MONTO ULT. COMPRA"), QStringLiteral("ANTIGÜEDAD SIN MOVTOS."),
                  QStringLiteral("IDCLIENTE")});
    g->setFixedRows(1);
    const int anchos[] = {40, 60, 270, 110, 130, 150, 155, 195, 5};
    for (int c = 0; c < 9; ++c) g->setColWidth(c, anchos[c]);
    // Column 8 carries the customer's id with its row without showing it.
    g->setColHidden(8, true);
}

// Subtracts year, month and day separately, with negative differences taken as 0. From 15/03/2022
// to 20/05/2024 the result is "2 años , 2 meses "; the 5 days are left out, since days are written
// only when neither years nor months were. Equal dates give an empty text.
QString TfrmRepListadoClientesCP::TextoAntiguedad(const QDate &hoy, const QDate &fecha) {
    const int anios = std::max(0, hoy.year() - fecha.year());
    const int meses = std::max(0, hoy.month() - fecha.month());
    const int dias = std::max(0, hoy.day() - fecha.day());
    QString t;
    if (anios > 0) t += QString::number(anios) + (anios == 1 ? QStringLiteral(" año ") : QStringLiteral(" años "));
    if (meses > 0) {
        if (!t.trimmed().isEmpty()) t += QStringLiteral(", ");
        t += QString::number(meses) + (meses == 1 ? QStringLiteral(" mes ") : QStringLiteral(" meses "));
    }
    if (dias > 0 && t.trimmed().isEmpty())
        t += QString::number(dias) + (dias == 1 ? QStringLiteral(" día") : QStringLiteral(" días"));
    return t;
}

void TfrmRepListadoClientesCP::btnEjecutarClick() {
    const QString orden = ui->cbxOrden->currentText();
    // Ordering by name is the default and also serves "Fecha Ult. Compra", whose real sort is done
    // in memory further down. The text appended to the SQL is one of these fixed strings, not what
    // the combo holds.
    QString campos = QStringLiteral("c.paterno, c.materno, c.nombre");
    // These comparisons depend on the exact texts of the combo's items; an item renamed in the
    // form would silently fall back to the order by name.
    if (orden == QStringLiteral("Número")) campos = QStringLiteral("c.numcliente");
    else if (orden == QStringLiteral("Fecha de Registro")) campos = QStringLiteral("c.fecharegistro");
    // One query: every customer with its latest sale document (its newest
    // invoice, remission or receipt), ranked per customer in the database
    // rather than asked for customer by customer.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, QStringLiteral(R"(SELECT c.idcliente, c.numcliente,
  c.nomcliente, c.rfc, c.fecharegistro, u.fecha, u.totalpagar
FROM vista_clientes_datos_completos c
LEFT JOIN (SELECT idcliente, fecha, totalpagar,
                  ROW_NUMBER() OVER (PARTITION BY idcliente ORDER BY fecha DESC, totalpagar DESC) AS orden
           FROM (SELECT f.idcliente, f.fechafactura AS fecha, f.totalpagar FROM facturas f
                 UNION ALL SELECT r.idcliente, r.fecharemision, r.totalpagar FROM remisiones r
                 UNION ALL SELECT b.idcliente, b.fecharecibo, b.totalpagar FROM recibos b) compras) u
       ON u.idcliente = c.idcliente AND u.orden = 1
WHERE c.estadoregistro = 'Activo' AND c.numcliente > 0 AND c.tipocliente = 'Cliente' AND c.idmoneda = :m
ORDER BY )") + campos);
    // The LEFT JOIN keeps customers without documents, and "u.orden = 1" keeps one row per
    // customer: the newest date and, among documents of the same date, the largest total.
    q.bind(QStringLiteral("m"), IDMoneda);
    struct Renglon {
        QStringList textos;
        QDate ultima;
    };
    std::vector<Renglon> renglones;
    const QDate hoy = Hoy();
    for (q.open(); !q.eof(); q.next()) {
        QDate fecha = kSinFechaRepListadoClientesCP;
        qv::Currency monto;
        QString antiguedad;
        // The date is null when the customer has no document. The sentinel date, a zero amount and
        // an empty idle time then stay in place, and the three cells come out blank.
        if (!q.field(QStringLiteral("fecha")).isNull()) {
            fecha = q.field(QStringLiteral("fecha")).asDateTime().date();
            monto = q.field(QStringLiteral("totalpagar")).asCurrency();
            antiguedad = TextoAntiguedad(hoy, fecha);
        }
        // The texts follow the column order of FormCreate, with idcliente last for the hidden
        // column. The date is also kept as a QDate, for the sort below.
        renglones.push_back(
            {{QString(), q.field(QStringLiteral("numcliente")).asString(),
              q.field(QStringLiteral("nomcliente")).asString(), q.field(QStringLiteral("rfc")).asString(),
              q.field(QStringLiteral("fecharegistro")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
              fecha > kSinFechaRepListadoClientesCP ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
              monto > qv::Currency() ? conMiles(monto) : QString(), antiguedad,
              q.field(QStringLiteral("idcliente")).asString()},
             fecha});
    }
    q.close();
    // By the date itself: the shown "dd/mm/yyyy" text would sort by day.
    if (orden == QStringLiteral("Fecha Ult. Compra"))
        std::stable_sort(renglones.begin(), renglones.end(),
                         [](const Renglon &a, const Renglon &b) { return a.ultima < b.ultima; });
    // The sort above is stable, so customers with the same last date keep their order by name, and
    // those without a document come first.
    qv::ui::Grid *g = ui->grdClientes;
    // At least one data row remains below the heading, even when no customer qualifies.
    g->setRowCount(1 + std::max<int>(1, int(renglones.size())));
    // Blanks what an earlier run left, which matters when the new result is empty and no setRow
    // call overwrites the remaining row.
    for (int r = 1; r < g->rowCount(); ++r)
        for (int c = 0; c < 9; ++c) g->setCell(c, r, QString());
    for (size_t i = 0; i < renglones.size(); ++i) g->setRow(int(i) + 1, renglones[i].textos);
    g->setFixedRows(1);
}

std::unique_ptr<ReporteRejilla> TfrmRepListadoClientesCP::Reporte() const {
    // The heading rows of the grid are passed apart from the title lines: the print date, the
    // company's name in capitals and the report's title.
    auto r = std::make_unique<ReporteRejilla>(
        *ui->grdClientes, ui->grdClientes->fixedRows(), QStringList{ReporteRejilla::lineaFechaImpresion(Hoy()),
                                      dbmAdministrativo->RazonSocial.toUpper(), QStringLiteral("CATÁLOGO DE CLIENTES")});
    r->margenIzquierdo = 15;
    return r;
}

void TfrmRepListadoClientesCP::btnVistaPreviaClick() {
    // The temporary report lives until vistaPrevia returns; nothing keeps it afterwards.
    ReporteRejilla::conAviso([&] { Reporte()->vistaPrevia(this); });
}

void TfrmRepListadoClientesCP::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { Reporte()->imprime(this); });
}

void TfrmRepListadoClientesCP::btnXLSClick() {
    const QString archivo = ReporteRejilla::archivoParaGuardar(
        this, QStringLiteral("CATALOGO DE CLIENTES.xlsx"), QStringLiteral("Libro de Excel (*.xlsx)"),
        QStringLiteral("xlsx"));
    // An empty name means no file was chosen, and nothing is exported.
    if (archivo.isEmpty()) return;
    // Column 6 is "MONTO ULT. COMPRA" in FormCreate's layout, the one amount column of the grid.
    ReporteRejilla::conAviso([&] { ReporteRejilla::exportaExcel(*ui->grdClientes, archivo, {6}); });
}

void TfrmRepListadoClientesCP::btnSalirClick() { close(); }
