/*
 * Lets the user pick a salesman's pending commissions from a list box and copies them into a grid
 * as rows to pay. The grid is the only store of those rows: applying writes them, the cell editor
 * changes the amount, and Filas() reads them back for the total, the check and the posting.
 * Visible columns serve the user, while hidden ones carry the ids and tax data that posting needs.
 * Changes to the amounts are followed by a recalculation of the balance in the payment frame.
 */
#include "payments/TfrmComisiones.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "payments/Prestamos.h"
#include "payments/RejillaPago.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_TfrmComisiones.h"

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmComisiones, 42, QStringLiteral("Comisiones por pagar"))

namespace {
// Used both to write the date cell and to parse it back in Filas(), so the two directions must
// share it.
const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");
}

TfrmComisiones::TfrmComisiones(QWidget *parent, MarcoPago &marco)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmComisiones>()), marco_(marco) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    PreparaGrid();
    // The editor is given just the cPagar column, and each finished edit recalculates the balance,
    // because total() is summed from the cells.
    ui->grdComisiones->setItemDelegate(
        new EditorImportePago(ui->grdComisiones, this, {cPagar}, [this](int) { marco_.CalculaSaldoPorAplicar(); }));
    connect(ui->btnAplicarComisiones, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnAplicarComisionesClick(); }));
    connect(ui->btnLimpiarComisiones, &QPushButton::clicked, this, [this] { btnLimpiarComisionesClick(); });
    qv::ui::enterClicks(ui->btnAplicarComisiones);
    qv::ui::onEnter(ui->lbxComisiones, [this] { ui->btnAplicarComisiones->click(); });
}

TfrmComisiones::~TfrmComisiones() = default;

QWidget *TfrmComisiones::primerControl() {
    return ui->lbxComisiones;
}

// Resets the grid to a header and one blank row. btnAplicarComisionesClick() recognises that row
// by its empty cFactura cell and reuses it, so the two methods must agree on this starting state.
void TfrmComisiones::PreparaGrid() {
    qv::ui::Grid *g = ui->grdComisiones;
    g->clear();
    g->setColCount(cColumnas);
    g->setRowCount(2);
    g->setFixedRows(1);
    // The titles must follow the order of Columna, with the checkbox column at index 0.
    g->setRow(0, {QString(), QStringLiteral("Fecha"), QStringLiteral("Fac No."), QStringLiteral("Importe"),
                  QStringLiteral("Saldo actual"), QStringLiteral("Importe a pagar"), QStringLiteral("idcomision"),
                  QStringLiteral("Subcuenta de IVA"), QStringLiteral("IVA comision"), QStringLiteral("¿Es En Dólares?"),
                  QStringLiteral("¿Se paga en pesos?"), QStringLiteral("Tipo Cambio"), QStringLiteral("IDVendedor"),
                  QStringLiteral("IDCtaVendedor"), QStringLiteral("IDRFC")});
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->setRowHeight(0, 21);
    g->setColWidth(0, 22);
    g->setColWidth(cFecha, 100);
    for (int c = cFactura; c <= cPagar; ++c) g->setColWidth(c, 120);
    for (int c = cIDComision; c < cColumnas; ++c) g->setColHidden(c, true);
    g->addCheckBox(0, 1, false);
}

void TfrmComisiones::limpia() {
    PreparaGrid();
    ui->lbxComisiones->clear();
}

// Reloads the list for the payment's current salesman. The old entries go first, so with no
// salesman (id 0 or less) the list is left empty.
void TfrmComisiones::LlenaComisiones() {
    ui->lbxComisiones->clear();
    const int vendedor = marco_.pago().IDVendedor;
    if (vendedor <= 0) return;
    qv::db::Query &q = qry->ComisionesPend;
    q.close();
    q.bind(QStringLiteral("pIDVendedor"), vendedor);
    struct Item {
        int numero;
        QString texto;
    };
    QVector<Item> items;
    // Each entry reads invoice number, dash, commission number, such as "1520-3".
    // btnAplicarComisionesClick() splits this text again to find the commission, so the format is
    // shared by both.
    for (q.open(); !q.eof(); q.next())
        items << Item{q.field(QStringLiteral("numcomision")).asInteger(),
                      q.field(QStringLiteral("numfactura")).asString() + QLatin1Char('-') +
                          q.field(QStringLiteral("numcomision")).asString()};
    q.close();
    // Sorting uses the number, not the text, so 9 comes before 10. The stable sort keeps the
    // query's order among equal commission numbers.
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) { return a.numero < b.numero; });
    for (const Item &i : items) ui->lbxComisiones->addItem(i.texto);
}

// Adds the selected commissions one by one. A commission already in the grid or not found is
// skipped, while one that fails a check shows a message and ends the click: rows added before it
// stay, and later selections are not tried.
void TfrmComisiones::btnAplicarComisionesClick() {
    Pago &p = marco_.pago();
    // Without a valid capture date the payment counts as made on 1 January 1900, so an invoice
    // dated after that is refused below.
    const QDate fechaPago = p.FechaCaptura.isValid() ? p.FechaCaptura.date() : QDate(1900, 1, 1);
    // Brings the balance up to date before reading it, as it is the amount shared out among the
    // new rows.
    marco_.CalculaSaldoPorAplicar();
    Currency disponible = marco_.SaldoPorAplicar();
    qv::ui::Grid *g = ui->grdComisiones;
    for (int i = 0; i < ui->lbxComisiones->count(); ++i) {
        if (!ui->lbxComisiones->item(i)->isSelected()) continue;
        const QString item = ui->lbxComisiones->item(i)->text().trimmed();
        bool yaEsta = false;
        // Compares the whole "invoice-commission" text with each row, including those added
        // earlier in this same loop.
        for (int r = 1; r < g->rowCount(); ++r) yaEsta = yaEsta || g->cell(cFactura, r).trimmed() == item;
        if (yaEsta) continue;
        // Splits at the first dash: "1520-3" gives invoice 1520 and commission 3.
        const int guion = item.indexOf(QLatin1Char('-'));
        qv::db::Query &q = qry->ComisionesporNum;
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
            .bind(QStringLiteral("pNumFactura"), item.left(guion).toLongLong())
            .bind(QStringLiteral("pNumComision"), item.mid(guion + 1).toInt());
        q.open();
        if (q.isEmpty()) continue;
        const auto campo = [&q](const char *c) { return q.field(QString::fromLatin1(c)); };
        const int moneda = campo("idmoneda").asInteger();
        const QString tipoMoneda = campo("tipomoneda").asString().trimmed();
        const QDate fecha = campo("fecharegistrofac").asDateTime().date();
        // Holds the row from cFecha onwards, so column c sits at index c - 1. The empty string is
        // the place of cPagar (column 5, index 4), filled once the amount is known.
        const QStringList celdas{fecha.toString(kFormatoFecha),
                                 item,
                                 qv::conMascara(campo("totalcomision").asCurrency()),
                                 qv::conMascara(campo("saldoapagar").asCurrency()),
                                 QString(),
                                 campo("idcomision").asString(),
                                 TasaComoNombre(campo("porciva").asCurrency()),
                                 qv::conMascara(campo("iva").asCurrency()),
                                 tipoMoneda == u"Dólares" ? QStringLiteral("true") : QStringLiteral("false"),
                                 p.enPesos() ? QStringLiteral("true") : QStringLiteral("false"),
                                 qv::conMascara(campo("tipocambio").asCurrency(), 4),
                                 campo("idvendedor").asString(),
                                 campo("idcuentacontable").asString(),
                                 campo("idrfc").asString()};
        // Read before the query is closed, since campo takes its values from the open result.
        const Currency saldo = campo("saldoapagar").asCurrency();
        q.close();
        // A currency id of 0 or less passes this test; any other must equal that of the bank
        // account.
        if (moneda > 0 && moneda != p.IDMonedaBanco)
            return qv::ui::message(QStringLiteral("No es válido el tipo de moneda para el pago de la comision: ") +
                                   item);
        if (fecha > fechaPago)
            return qv::ui::message(QStringLiteral("La fecha de la factura es mayor a la del cheque. Factura: ") + item);
        if (tipoMoneda == u"Dólares" && p.enPesos())
            return qv::ui::message(QStringLiteral("No se puede pagar en Pesos una comisión en dólares. "));
        // A dollar commission needs a captured exchange rate above zero, which is also stored in
        // the payment. If it is missing, the focus goes to the rate field, found in the window by
        // its object name.
        if (tipoMoneda == u"Dólares") {
            p.TipoCambio = marco_.TipoCambioCapturado();
            if (p.TipoCambio <= Currency()) {
                qv::ui::message(QStringLiteral("Debe capturar el tipo de cambio del día"));
                if (auto *tc = window()->findChild<QWidget *>(QStringLiteral("edtTipoCambio"))) tc->setFocus();
                return;
            }
        }
        const Currency pagar = repartePago({saldo}, disponible).first();
        // What this row takes is no longer on offer to the next: if 1000 was available and the row
        // took 600, 400 remains. The floor at zero keeps a negative amount from being shared out.
        disponible = std::max(Currency(), disponible - pagar);
        int fila = g->rowCount() - 1;
        // The first commission goes into the blank row left by PreparaGrid(), which already has
        // its checkbox. Later ones need a new row with a checkbox of its own.
        if (!(g->rowCount() == 2 && g->cell(cFactura, 1).trimmed().isEmpty())) {
            fila = g->addRow();
            g->addCheckBox(0, fila, false);
        }
        QStringList fila1 = celdas;
        fila1[cPagar - 1] = qv::conMascara(pagar);
        g->setRow(fila, fila1, cFecha);
    }
    marco_.CalculaSaldoPorAplicar();
}

void TfrmComisiones::btnLimpiarComisionesClick() {
    quitaFilasMarcadas(ui->grdComisiones, cColumnas);
    marco_.CalculaSaldoPorAplicar();
}

// Rebuilds the rows from the cell texts, skipping just the header. The blank starting row is
// therefore included, with date 1 January 1900, an empty invoice and ids of 0, because toInt()
// gives 0 for text that is not a number.
QVector<FilaComision> TfrmComisiones::Filas() const {
    QVector<FilaComision> filas;
    const qv::ui::Grid *g = ui->grdComisiones;
    for (int r = 1; r < g->rowCount(); ++r) {
        FilaComision f;
        const QString fecha = g->cell(cFecha, r).trimmed();
        f.fecha = fecha.isEmpty() ? QDate(1900, 1, 1) : QDate::fromString(fecha, kFormatoFecha);
        f.factura = g->cell(cFactura, r);
        f.total = celdaTolerante(g, cTotal, r);
        f.saldo = celdaTolerante(g, cSaldo, r);
        f.importe = celdaTolerante(g, cPagar, r);
        f.idComision = g->cell(cIDComision, r).toInt();
        f.porcIVA = g->cell(cPorcIVA, r).trimmed();
        f.iva = celdaTolerante(g, cIVA, r);
        f.esDolares = g->cell(cDolares, r).trimmed();
        f.sePagaEnPesos = g->cell(cPesos, r).trimmed();
        f.idVendedor = g->cell(cIDVendedor, r).toInt();
        f.idCtaVendedor = g->cell(cIDCtaVendedor, r).toInt();
        f.idRFC = g->cell(cIDRFC, r).toInt();
        filas << f;
    }
    return filas;
}

Currency TfrmComisiones::total() const {
    Currency t;
    for (const FilaComision &f : Filas()) t += f.importe;
    return t;
}

bool TfrmComisiones::valida(Pago &p) {
    // The editable column is checked first, because Filas() then reads the amounts through
    // celdaTolerante.
    qv::ui::compruebaNumeros(ui->grdComisiones, {cPagar});
    const QString m = RevisaComisiones(Filas(), p.FechaCaptura.isValid() ? p.FechaCaptura.date() : QDate(1900, 1, 1));
    if (m.isEmpty()) return true;
    qv::ui::message(m);
    return false;
}

void TfrmComisiones::contabiliza(Pago &p) {
    ContabilizarComisiones(p, Filas());
}
