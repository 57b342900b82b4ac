/*
 * Fills a grid with the active customers of one currency, each with the date, amount and age of
 * its latest purchase. A run reads the customer list whole, then runs a second query per customer
 * for the newest invoice, remission or receipt, and builds the rows in memory before it touches
 * the grid. Sorting by name, number or registration date is left to the database, while sorting by
 * last purchase happens in memory because that date comes from the second query. The window
 * deletes itself on close and clears its global pointer.
 */
#include "sales/TfrmRepListadoClientesCP.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/money/Currency.h"
#include "ui_TfrmRepListadoClientesCP.h"

#include <algorithm>

TfrmRepListadoClientesCP *frmRepListadoClientesCP = nullptr;

namespace {
// Stands for no purchase: a date not later than this one is shown as blank, and it sorts ahead of
// later dates.
const QDate kSinFecha(1900, 1, 1);

// An amount as "###,###,##0.00" shows it.
QString conMiles(qv::Currency monto) {
    QString t = qv::roundedDecimalText((long double)monto.raw() / qv::Currency::Scale, 2);
    // The sign is taken off first so that no comma can land right after it, as in "-,123,456.00".
    // Commas then go in from the right, starting three places before the point: in 1234567.50 the
    // point is at 7, so they enter at 4 and 1 and give 1,234,567.50.
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo) t.remove(0, 1);
    for (int i = int(t.indexOf(QLatin1Char('.'))) - 3; i > 0; i -= 3) t.insert(i, QLatin1Char(','));
    return negativo ? QLatin1Char('-') + t : t;
}
}  // namespace

TfrmRepListadoClientesCP::TfrmRepListadoClientesCP(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRepListadoClientesCP>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmRepListadoClientesCP::btnEjecutarClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmRepListadoClientesCP::btnSalirClick);
    FormCreate();
}

TfrmRepListadoClientesCP::~TfrmRepListadoClientesCP() {
    if (frmRepListadoClientesCP == this) frmRepListadoClientesCP = nullptr;
}

void TfrmRepListadoClientesCP::FormCreate() {
    qv::ui::Grid *g = ui->grdClientes;
    g->clearCells();
    g->setColCount(9);
    g->setRowCount(2);
    // The column order must match the texts built in btnEjecutarClick, where column 8 carries the
    // customer id that stays hidden.
    g->setRow(0, {QString(), QStringLiteral("No."), QStringLiteral("NOMBRE"), QStringLiteral("RFC"),
                  QStringLiteral("FECHA REGISTRO"), QStringLiteral("FECHA ULT. COMPRA"),
                  QStringLiteral("MONTO ULT. COMPRA"), QStringLiteral("ANTIGÜEDAD SIN MOVTOS."),
                  QStringLiteral("IDCLIENTE")});
    g->setFixedRows(1);
    const int anchos[] = {40, 60, 270, 100, 70, 70, 90, 90, 5};
    for (int c = 0; c < 9; ++c) g->setColWidth(c, anchos[c]);
    g->setColHidden(8, true);
}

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
    // Days show only while the text is still empty, so an age with years or months leaves them
    // out.
    if (dias > 0 && t.trimmed().isEmpty())
        t += QString::number(dias) + (dias == 1 ? QStringLiteral(" día") : QStringLiteral(" días"));
    return t;
}

void TfrmRepListadoClientesCP::btnEjecutarClick() {
    const QString orden = ui->cbxOrden->currentText();
    // The sort columns come from these fixed texts, not from the combo's own, so they can be
    // appended to the SQL. "Fecha Ult. Compra" keeps the name order here, and the later stable
    // sort preserves it among customers with the same date.
    QString campos = QStringLiteral("paterno, materno, nombre");
    if (orden == QStringLiteral("Número")) campos = QStringLiteral("numcliente");
    else if (orden == QStringLiteral("Fecha de Registro")) campos = QStringLiteral("fecharegistro");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idcliente, numcliente, nomcliente, rfc, fecharegistro FROM "
                                   "vista_clientes_datos_completos WHERE estadoregistro = 'Activo' AND numcliente > 0 "
                                   "AND tipocliente = 'Cliente' AND idmoneda = :m ORDER BY ") +
                        campos);
    q.bind(QStringLiteral("m"), IDMoneda);
    // The latest sale document of a customer: its newest invoice, remission
    // or receipt.
    qv::db::Query ult(dbmAdministrativo->cnnAdministrativo, QStringLiteral(R"(SELECT fecha, totalpagar FROM (
  SELECT f.fechafactura AS fecha, f.totalpagar FROM facturas f WHERE f.idcliente = :c
  UNION ALL SELECT r.fecharemision, r.totalpagar FROM remisiones r WHERE r.idcliente = :c
  UNION ALL SELECT b.fecharecibo, b.totalpagar FROM recibos b WHERE b.idcliente = :c
) compras ORDER BY fecha DESC LIMIT 1)"));
    struct Renglon {
        QStringList textos;
        QDate ultima;
    };
    std::vector<Renglon> renglones;
    const QDate hoy = Hoy();
    struct Cliente {
        int id;
        QString numero, nombre, rfc;
        QDate registro;
    };
    // Read the customers whole first: a second query may not run while the
    // first one still streams its rows.
    std::vector<Cliente> clientes;
    for (q.open(); !q.eof(); q.next())
        clientes.push_back({q.field(QStringLiteral("idcliente")).asInteger(),
                            q.field(QStringLiteral("numcliente")).asString(),
                            q.field(QStringLiteral("nomcliente")).asString(), q.field(QStringLiteral("rfc")).asString(),
                            q.field(QStringLiteral("fecharegistro")).asDateTime().date()});
    q.close();
    for (const Cliente &c : clientes) {
        // The same query object serves each customer: it is closed before the new id is bound,
        // then opened again.
        ult.close();
        ult.bind(QStringLiteral("c"), c.id);
        ult.open();
        QDate fecha = kSinFecha;
        qv::Currency monto;
        QString antiguedad;
        // No row means no purchase: the date stays at kSinFecha, the amount at zero and the age
        // empty, so all three cells come out blank.
        if (!ult.eof()) {
            fecha = ult.field(QStringLiteral("fecha")).asDateTime().date();
            monto = ult.field(QStringLiteral("totalpagar")).asCurrency();
            antiguedad = TextoAntiguedad(hoy, fecha);
        }
        ult.close();
        renglones.push_back({{QString(), c.numero, c.nombre, c.rfc, c.registro.toString(QStringLiteral("dd/MM/yyyy")),
                              fecha > kSinFecha ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                              monto > qv::Currency() ? conMiles(monto) : QString(), antiguedad, QString::number(c.id)},
                             fecha});
    }
    // By the date itself: the shown "dd/mm/yyyy" text would sort by day.
    if (orden == QStringLiteral("Fecha Ult. Compra"))
        std::stable_sort(renglones.begin(), renglones.end(),
                         [](const Renglon &a, const Renglon &b) { return a.ultima < b.ultima; });
    qv::ui::Grid *g = ui->grdClientes;
    // One body row stays even with no customers, and the cells are blanked first so that a shorter
    // result leaves nothing of the previous run.
    g->setRowCount(1 + std::max<int>(1, int(renglones.size())));
    for (int r = 1; r < g->rowCount(); ++r)
        for (int c = 0; c < 9; ++c) g->setCell(c, r, QString());
    for (size_t i = 0; i < renglones.size(); ++i) g->setRow(int(i) + 1, renglones[i].textos);
    g->setFixedRows(1);
}

void TfrmRepListadoClientesCP::btnSalirClick() { close(); }
