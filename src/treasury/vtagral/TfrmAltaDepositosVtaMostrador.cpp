/*
 * Records the bank vouchers that pay one customer invoice of a counter sale. The account, year,
 * month and entry number fix the deposit and its highest voucher number; the invoice search then
 * shows the invoice in a grid of one row and its saved vouchers in a second grid, followed by a
 * new row to type in. Saving goes through GuardadoMostrador and writes the ids it returns back
 * into the rows. Estado and Factura live as long as the window and are shared by all these steps,
 * so the period is prepared before new vouchers are numbered.
 */
#include "treasury/vtagral/TfrmAltaDepositosVtaMostrador.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "treasury/depositos/CuentasDeposito.h"
#include "treasury/vtagral/CapturaVtaGral.h"
#include "ui_TfrmAltaDepositosVtaMostrador.h"

#include <QShowEvent>

TfrmAltaDepositosVtaMostrador *frmAltaDepositosVtaMostrador = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaDepositosVtaMostrador, frmAltaDepositosVtaMostrador)

using qv::Currency;

namespace {

// Marks the rows of saved vouchers, whose cells are also made read-only.
const QColor colorGuardada(216, 228, 248);

}  // namespace

TfrmAltaDepositosVtaMostrador::TfrmAltaDepositosVtaMostrador(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaDepositosVtaMostrador>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::anchoDeImportes(this);
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        u->edtEjercicio->setFocus();
    });
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    qv::vtagral::EnterEjercicio(u->edtEjercicio, u->edtMes, [this, u] {
        // A year that is not a whole number stops Enter here, before the exit work.
        qv::ui::enteroDe(u->edtEjercicio);
        // Runs on Enter so that Estado has the year typed just now, which is the value returned on
        // the next line.
        edtEjercicioExit();
        return Estado.Ejercicio;
    });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { PreparaMes(); });
    qv::ui::onEnter(u->edtMes, [this, u] {
        // This first reading reports a bad text to the user; the one inside PreparaMes just gives
        // up.
        if (!periodoLegible(true)) return;
        PreparaMes();
        u->edtNumPoliza->setFocus();
    });
    qv::ui::onEnter(u->edtNumPoliza, [this, u] {
        if (PreparaDeposito()) u->edtNumFactura->setFocus();
    });
    qv::ui::onEnter(u->edtNumFactura, [this, u] {
        // Comes before the search because CargaFichasFactura numbers its new row from UltimaFicha,
        // which this call brings up to date.
        PreparaMes();
        btnSeleccionarFacturasClick();
        // The last row is the new one, added after the saved vouchers; the user starts at its
        // amount.
        u->grdDepositos->setCurrentCell(u->grdDepositos->rowCount() - 1, colImporte);
        u->grdDepositos->setFocus();
    });
    connect(u->btnSeleccionarFacturas, &QPushButton::clicked, this, [this] { btnSeleccionarFacturasClick(); });
    connect(u->grdDepositos, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        // Stops the handler from answering to cells that the window itself writes, including the
        // masked amount a few lines below.
        if (llenando_) return;
        if (col == colImporte && fila >= 1) {
            const Currency v = qv::vtagral::importeVivo(ui->grdDepositos->cell(colImporte, fila));
            // An amount of 0 or below is left as typed instead of being rewritten; the totals are
            // worked out in either case.
            if (v > Currency()) {
                llenando_ = true;
                ui->grdDepositos->setCell(colImporte, fila, qv::conMascara(v));
                llenando_ = false;
            }
        }
        CalculaSaldoPorAplicar();
    });
    // Enter past the amount of the last row asks for a new row.
    qv::ui::onEnter(u->grdDepositos, [this, u] {
        // Enter goes from the day to the amount of the same row, and from there to the amount of
        // the next row. On the last row AgregaFila decides: if it refuses, the cursor stays where
        // it is.
        qv::ui::Grid *g = u->grdDepositos;
        if (g->currentRow() == g->rowCount() - 1 && g->currentColumn() >= colImporte) {
            if (AgregaFila()) g->setCurrentCell(g->rowCount() - 1, colImporte);
        } else if (g->currentColumn() == colDia) {
            g->setCurrentCell(g->currentRow(), colImporte);
        } else {
            g->setCurrentCell(g->currentRow() + 1, colImporte);
        }
    });
    connect(u->btnEliminarDep, &QPushButton::clicked, this, [this] { btnEliminarDepClick(); });
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { LimpiaPantalla(); });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);

    PreparaGrids();
    // Entry i of the combo box has its id at position i of this list; position 0 stands for no
    // account.
    idsCuentas_ = qv::vtagral::LlenaCuentasBanco(u->cbxNomBanco);
    // Loaded once for the life of the window. LimpiaPantalla resets single fields of Estado and
    // not the whole object, because replacing it would lose these accounts and the collection type
    // set on the next line.
    qv::depositos::cargaCuentasFijas(Estado);
    qv::depositos::tipoDelCatalogo(Estado, QStringLiteral("Facturas"));
}

TfrmAltaDepositosVtaMostrador::~TfrmAltaDepositosVtaMostrador() {
    // The fields are destroyed after the members of the window, and losing the focus at that
    // moment can emit editingFinished; without this the handlers would run on members already
    // gone.
    for (QLineEdit *e : findChildren<QLineEdit *>()) QObject::disconnect(e, nullptr, this, nullptr);
    if (frmAltaDepositosVtaMostrador == this) frmAltaDepositosVtaMostrador = nullptr;
}

void TfrmAltaDepositosVtaMostrador::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Clears the screen the first time only, so hiding and showing the window again keeps what was
    // typed.
    if (mostrado_) return;
    mostrado_ = true;
    LimpiaPantalla();
    ui->cbxNomBanco->setFocus();
}

void TfrmAltaDepositosVtaMostrador::PreparaGrids() {
    qv::ui::Grid *f = ui->grdFacturas;
    f->clearCells();
    f->setColCount(numColsFactura);
    f->setRowCount(2);
    f->setFixedRows(1);
    f->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The position of each heading is the column number MuestraFactura and CalculaSaldoPorAplicar
    // write to: 8 is the first exchange column and 18 and 19 are the dollar amounts. A heading
    // inserted in the middle would shift the plain numbers used there.
    f->setRow(0, {QString(),
                  QStringLiteral("Factura No."),
                  QStringLiteral("Fecha"),
                  QStringLiteral("Importe"),
                  QStringLiteral("Saldo actual"),
                  QStringLiteral("Importe Aplicado"),
                  QStringLiteral("Saldo x Aplicar"),
                  QStringLiteral("IDFactura"),
                  QStringLiteral("Fluct.Camb."),
                  QStringLiteral("Perd./Ut.Camb."),
                  QStringLiteral("NOMCTAIVA"),
                  QStringLiteral("IVA"),
                  QStringLiteral("¿Es En Dólares?"),
                  QStringLiteral("¿Se paga en pesos?"),
                  QStringLiteral("Tipo Cambio"),
                  QStringLiteral("IDCliente"),
                  QStringLiteral("IDCtaCliente"),
                  QStringLiteral("IDRFC"),
                  QStringLiteral("Saldo Dlls"),
                  QStringLiteral("Importe a Pagar Dlls")});
    f->setColWidth(0, 25);
    // One width for each column from colFactura to colPorAplicar, in that order; adding a column
    // between those two needs another width here, or the loop reads past the array.
    const int anchos[] = {90, 80, 100, 100, 110, 100};
    for (int c = colFactura; c <= colPorAplicar; ++c) f->setColWidth(c, anchos[c - colFactura]);
    for (int c = colIDFactura; c < numColsFactura; ++c) f->setColHidden(c, true);
    qv::ui::Grid *g = ui->grdDepositos;
    g->clearCells();
    g->setColCount(numColsFichas);
    // Leaves just the heading; FilaNueva at the end of the method adds the first row to type in.
    g->setRowCount(1);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("Día"), QStringLiteral("Ficha No."), QStringLiteral("Depósito"),
                  QStringLiteral("IDFicha"), QStringLiteral("numficha")});
    g->setColWidth(colMarca, 25);
    g->setColWidth(colDia, 100);
    g->setColWidth(colNumFichaComp, 100);
    g->setColWidth(colImporte, 110);
    g->setColHidden(colIDFicha, true);
    g->setColHidden(colNumFicha, true);
    FilaNueva(0, 0);
}

// Adds a row at the end; a day or number of 0 leaves its cells blank. It lowers llenando_ when it
// finishes, whatever the flag was before, so a caller that needs it raised must raise it again
// afterwards.
void TfrmAltaDepositosVtaMostrador::FilaNueva(int dia, int numFicha) {
    qv::ui::Grid *g = ui->grdDepositos;
    llenando_ = true;
    const int r = g->addRow();
    g->addCheckBox(colMarca, r);
    if (dia > 0) g->setCell(colDia, r, QString::number(dia));
    if (numFicha > 0) {
        // The number goes into two columns: the visible one, which can hold a composed number, and
        // the hidden one, from which the next number is counted.
        g->setCell(colNumFichaComp, r, QString::number(numFicha));
        g->setCell(colNumFicha, r, QString::number(numFicha));
    }
    llenando_ = false;
}

void TfrmAltaDepositosVtaMostrador::cbxNomBancoChange() {
    const int i = ui->cbxNomBanco->currentIndex();
    // Choosing the first entry, or an account that does not load, leaves 0 as the account.
    // PreparaMes follows because the deposit and its last voucher depend on the account.
    if (i <= 0 || !qv::depositos::cargaCuentaBanco(Estado, idsCuentas_.value(i))) Estado.IDCuentaBanco = 0;
    PreparaMes();
}

// Reads the year and the month together, and Estado receives both or neither. With avisa the
// reading goes through capturaNumerica, which tells the user; without it the caller learns of bad
// text from the result alone. Whether the month is between 1 and 12 is left to PreparaMes.
bool TfrmAltaDepositosVtaMostrador::periodoLegible(bool avisa) {
    auto *u = ui.get();
    int ejercicio = 0, mes = 0;
    if (!avisa) {
        if (!qv::vtagral::enteroAlSalir(u->edtEjercicio, ejercicio) || !qv::vtagral::enteroAlSalir(u->edtMes, mes))
            return false;
    } else if (!qv::ui::capturaNumerica(this, [&] {
                   ejercicio = qv::ui::enteroDe(u->edtEjercicio);
                   mes = qv::ui::enteroDe(u->edtMes);
               })) {
        return false;
    }
    Estado.Ejercicio = ejercicio;
    Estado.Mes = mes;
    return true;
}

void TfrmAltaDepositosVtaMostrador::edtEjercicioExit() {
    auto *u = ui.get();
    if (!periodoLegible(false)) return;
    // PreparaMes complains when the month is missing, so on leaving the year it is called only
    // once there is a month.
    if (Estado.Mes > 0) PreparaMes();
    u->edtNomMes->setText(func->NombreMes(Estado.Mes));
    if (Estado.Ejercicio == 0) qv::ui::message(QStringLiteral("Debe capturar el ejercicio"));
}

bool TfrmAltaDepositosVtaMostrador::PreparaMes() {
    auto *u = ui.get();
    if (!periodoLegible(false)) return false;
    // This test and the next one warn without returning, so a missing year and a missing month are
    // both reported; the joint test further down then refuses the period.
    if (Estado.Ejercicio == 0) {
        qv::ui::message(QStringLiteral("Debe capturar el ejercicio"));
        u->edtEjercicio->setFocus();
    }
    if (Estado.Mes == 0) qv::ui::message(QStringLiteral("Debe capturar el mes"));
    if (Estado.Mes > 12) {
        qv::ui::message(QStringLiteral("Debe capturar un mes válido"));
        return false;
    }
    if (Estado.Ejercicio <= 0 || Estado.Mes <= 0) return false;
    // Filled before PreparaDeposito, which reads the entry number from this field.
    u->edtNumPoliza->setText(QStringLiteral("1"));
    u->edtNomMes->setText(func->NombreMes(Estado.Mes));
    // Takes the first of the month, adds a month and steps back a day, which gives the right end
    // for any length: February 2024 gives 29/02/2024. The tests above guarantee a month from 1 to
    // 12 here.
    Estado.FinMes = QDate(Estado.Ejercicio, Estado.Mes, 1).addMonths(1).addDays(-1);
    u->edtFechaPoliza->setText(Estado.FinMes.toString(QStringLiteral("dd/MM/yyyy")));
    PreparaDeposito();
    return true;
}

// The deposit of the account, month and entry number, and its highest
// voucher number, read without writing.
// @choice The deposit's number is the journal-entry number ("Poliza No."):
// the header found is the one the save writes into, and the save creates it
// in its unit of work when it does not exist yet (nothing is written before
// "Guardar").
bool TfrmAltaDepositosVtaMostrador::PreparaDeposito() {
    int numero = 0;
    if (!qv::ui::capturaNumerica(this, [&] { numero = qv::ui::enteroDe(ui->edtNumPoliza); })) return false;
    Estado.NumDeposito = numero;
    Estado.IDDeposito =
        qv::vtagral::IDDepositoDe(Estado.IDCuentaBanco, Estado.Ejercicio, Estado.Mes, Estado.NumDeposito);
    // SiguienteFicha gives the next free number, so one less is the highest in use: if it gives 8,
    // UltimaFicha is 7 and the first new row is numbered 8.
    UltimaFicha = qv::vtagral::SiguienteFicha(Estado.IDDeposito) - 1;
    return true;
}

void TfrmAltaDepositosVtaMostrador::MuestraFactura() {
    qv::ui::Grid *f = ui->grdFacturas;
    // The row is blanked before the test on the id, so calling this with an empty Factura is how
    // the window clears the invoice.
    for (int c = 0; c < numColsFactura; ++c) f->setCell(c, 1, QString());
    if (Factura.idFactura <= 0) return;
    // The hidden yes and no columns hold "-1" for true and "0" for false.
    const auto bool_ = [](bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); };
    f->setCell(colFactura, 1, Factura.numFacComp);
    f->setCell(colFecha, 1, Factura.fecha.toString(QStringLiteral("dd/MM/yyyy")));
    f->setCell(colTotal, 1, qv::conMascara(Factura.importe));
    f->setCell(colSaldo, 1, qv::conMascara(Factura.saldo));
    f->setCell(colIDFactura, 1, QString::number(Factura.idFactura));
    f->setCell(8, 1, QStringLiteral("0.00"));
    f->setCell(9, 1, QStringLiteral("0.00"));
    f->setCell(10, 1, Factura.nomCtaIVA);
    f->setCell(11, 1, qv::conMascara(Factura.iva));
    f->setCell(12, 1, bool_(Factura.enDolares.value_or(false)));
    f->setCell(13, 1, bool_(false));
    f->setCell(14, 1, Factura.tipoCambio.toString());
    f->setCell(15, 1, QString::number(Factura.idCliente));
    f->setCell(18, 1, Factura.saldo.toString());
    CalculaSaldoPorAplicar();
}

void TfrmAltaDepositosVtaMostrador::btnSeleccionarFacturasClick() {
    auto *u = ui.get();
    // Forgets the previous invoice before searching, so a search that fails cannot leave it there
    // to receive the vouchers.
    Factura = {};
    MuestraFactura();
    qv::Rate tipoCambio;
    if (!qv::ui::capturaNumerica(this, [&] { tipoCambio = qv::ui::tasaDe(u->edtTipoCambio); })) return;
    Estado.TipoCambio = tipoCambio;
    const auto r = qv::vtagral::BuscaFactura(u->edtNumFactura->text(), u->chkEsElectronica->isChecked(), tipoCambio);
    // The search can stop for want of a rate; then the focus goes to the rate and no invoice is
    // taken.
    if (r.faltaTipoCambio) {
        qv::ui::message(QStringLiteral("Debe capturar el tipo de cambio del día"));
        u->edtTipoCambio->setFocus();
        return;
    }
    Factura = r.fila;
    if (Factura.idFactura < 1) return qv::ui::message(QStringLiteral("No se encontró la factura"));
    MuestraFactura();
    CargaFichasFactura();
}

void TfrmAltaDepositosVtaMostrador::CargaFichasFactura() {
    qv::ui::Grid *g = ui->grdDepositos;
    llenando_ = true;
    // Drops every row, also those typed and not saved, before the vouchers of the invoice are
    // listed.
    g->setRowCount(1);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idficha, numficha, numfichacomp, cantidadpagada, fecha, nomcuentacontable "
                                   "FROM vista_fichas_detalles WHERE idfactura = :f AND "
                                   "UPPER(TRIM(tipocobranza)) = 'FACTURAS' "
                                   "ORDER BY nomcuentacontable, fecha, numficha"));
    q.bind(QStringLiteral("f"), Factura.idFactura);
    // Declared outside the loop because the values of the last voucher read are used after it, to
    // propose the new row.
    int dia = 0, numFicha = 0;
    for (q.open(); !q.eof(); q.next()) {
        const int r = g->addRow();
        g->addCheckBox(colMarca, r);
        dia = q.field(QStringLiteral("fecha")).asDate().day();
        numFicha = q.field(QStringLiteral("numficha")).asInteger();
        // Older or plain vouchers may have no composed number; the simple number is shown in its
        // place.
        const QString comp = q.field(QStringLiteral("numfichacomp")).asString().trimmed();
        g->setRow(r,
                  {QString::number(dia), comp.isEmpty() ? QString::number(numFicha) : comp,
                   qv::conMascara(q.field(QStringLiteral("cantidadpagada")).asCurrency()),
                   QString::number(q.field(QStringLiteral("idficha")).asInteger()), QString::number(numFicha)},
                  colDia);
        for (int c = colDia; c < numColsFichas; ++c) {
            g->setCellColor(c, r, colorGuardada);
            // A saved voucher is shown for reference and cannot be edited. The item is tested
            // because Qt returns null for a cell that has none.
            if (auto *it = g->item(r, c)) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        }
    }
    llenando_ = false;
    // If the last voucher listed is number 7 of day 12, the new row proposes day 12 and number 8.
    // Without vouchers the day stays blank and the number follows UltimaFicha.
    FilaNueva(dia, numFicha > 0 ? numFicha + 1 : UltimaFicha + 1);
    CalculaSaldoPorAplicar();
}

void TfrmAltaDepositosVtaMostrador::CalculaSaldoPorAplicar() {
    auto *u = ui.get();
    qv::ui::Grid *g = u->grdDepositos;
    TotalNuevas = Currency();
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(colIDFicha, r).toInt() <= 0)
            TotalNuevas += qv::vtagral::importeVivo(g->cell(colImporte, r));
    u->edtTotalDepositos->setText(qv::conMascara(TotalNuevas));
    // Without an invoice only the total of the vouchers is shown; the invoice row stays blank.
    if (Factura.idFactura <= 0) return;
    qv::ui::Grid *f = u->grdFacturas;
    f->setCell(colAplicado, 1, qv::conMascara(TotalNuevas));
    f->setCell(19, 1, TotalNuevas.toString());
    // With a balance of 5,000 and new rows of 1,500 and 500, the row shows 2,000 applied and 3,000
    // still to apply. These writes go to the invoice grid, so they do not set off the handler of
    // the voucher grid.
    f->setCell(colPorAplicar, 1, qv::conMascara(Factura.saldo - TotalNuevas));
}

bool TfrmAltaDepositosVtaMostrador::AgregaFila() {
    // The test on the remaining balance below uses TotalNuevas, so it is refreshed first.
    CalculaSaldoPorAplicar();
    qv::ui::Grid *g = ui->grdDepositos;
    const int r = g->rowCount() - 1;
    QString m;
    if (Factura.saldo - TotalNuevas <= Currency()) m += QStringLiteral("Ya no tiene saldo por aplicar a la factura. ");
    int numDia = 0, numFicha = UltimaFicha;
    if (!qv::ui::capturaNumerica(this, [&] {
            numDia = qv::ui::enteroDe(g, colDia, r);
            // Takes the number nearest the bottom; when no row has one, the count goes on from
            // UltimaFicha.
            for (int i = r; i >= 1; --i)
                if (const int n = qv::ui::enteroDe(g, colNumFicha, i); n > 0) {
                    numFicha = n;
                    break;
                }
        }))
        return false;
    const QString dia = g->cell(colDia, r).trimmed();
    if (dia.isEmpty())
        m += QStringLiteral("Capture el día de la ficha. ");
    else if (numDia >= 32)
        m += QStringLiteral("Capture un día válido para el mes. ");
    if (g->cell(colNumFichaComp, r).trimmed().isEmpty()) m += QStringLiteral("Capture el número de ficha. ");
    if (qv::vtagral::importeVivo(g->cell(colImporte, r)) <= Currency())
        m += QStringLiteral("Capture la cantidad de la ficha. ");
    // All the faults of the last row are shown in one message, and no row is added until it is
    // complete.
    if (!m.isEmpty()) {
        qv::ui::message(m);
        return false;
    }
    // The new row repeats the day of the one above it and takes the next number.
    FilaNueva(numDia, numFicha + 1);
    return true;
}

void TfrmAltaDepositosVtaMostrador::btnEliminarDepClick() {
    qv::ui::Grid *g = ui->grdDepositos;
    llenando_ = true;
    // Works upwards because each removal moves the rows below it. Rows are taken off the screen
    // alone: a saved voucher removed here stays stored and is listed again when its invoice is
    // loaded.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->isChecked(colMarca, r)) g->removeRowAt(r);
    llenando_ = false;
    // Keeps at least one row to type in.
    if (g->rowCount() < 2) FilaNueva(0, 0);
}

void TfrmAltaDepositosVtaMostrador::btnGuardarClick() {
    auto *u = ui.get();
    qv::ui::capturaNumerica(this, [&] {
        Estado.FormaPago = QStringLiteral("Ficha");
        Estado.TipoCambio = qv::ui::tasaDe(u->edtTipoCambio);
        qv::ui::compruebaNumeros(u->grdDepositos, {colImporte});
        CalculaSaldoPorAplicar();
        qv::ui::Grid *g = u->grdDepositos;
        std::vector<qv::vtagral::FichaMostrador> fichas;
        // Remembers the grid row of each voucher, position by position with fichas, to write the
        // results back to the right place after the save.
        std::vector<int> filas;
        for (int r = 1; r < g->rowCount(); ++r) {
            qv::vtagral::FichaMostrador f;
            f.dia = qv::ui::enteroDe(g, colDia, r);
            f.numFicha = qv::ui::enteroDe(g, colNumFicha, r);
            // A row added with no number has an empty hidden cell; then the number typed in the
            // visible column is used.
            if (f.numFicha <= 0) f.numFicha = qv::ui::enteroDe(g, colNumFichaComp, r);
            f.importe = qv::vtagral::importeVivo(g->cell(colImporte, r));
            // The voucher's id, written by the window itself when saved.
            f.idFicha = g->cell(colIDFicha, r).toInt();
            fichas.push_back(f);
            filas.push_back(r);
        }
        // The first entry of the list is not an account, so an empty name is passed for the
        // validation to judge.
        const QString banco = u->cbxNomBanco->currentIndex() > 0 ? u->cbxNomBanco->currentText() : QString();
        qv::vtagral::GuardadoMostrador guardado(Estado);
        guardado.fallaEn = fallaEn;
        // Runs before the save, so a refusal here ends the click with the grid as it was typed.
        if (!guardado.ValidaDatos(banco, u->edtEjercicio->text(), u->edtMes->text(), u->edtNumPoliza->text(), Factura,
                                  fichas))
            return qv::ui::message(guardado.MensajeErrores);
        const bool ok = guardado.GuardaFichas(Factura, fichas);
        int ultima = -1;
        llenando_ = true;
        // Runs also when the save failed, because the vouchers before the failing one may have
        // been stored and need their ids in the grid.
        for (size_t i = 0; i < fichas.size(); ++i) {
            // Picks out the vouchers saved just now: they have an id in the list and none yet in
            // the grid.
            if (fichas[i].idFicha <= 0 || g->cell(colIDFicha, filas[i]).toInt() > 0) continue;
            const int r = filas[i];
            // With the id in its row, the next save sees the voucher as stored and the totals stop
            // counting it as new.
            g->setCell(colIDFicha, r, QString::number(fichas[i].idFicha));
            g->setCell(colNumFicha, r, QString::number(fichas[i].numFicha));
            g->setCell(colNumFichaComp, r, QString::number(fichas[i].numFicha));
            for (int c = colDia; c < numColsFichas; ++c) {
                g->setCellColor(c, r, colorGuardada);
                if (auto *it = g->item(r, c)) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            }
            ultima = int(i);
        }
        llenando_ = false;
        // @choice The invoice row follows the vouchers saved: a second save
        // starts from the balance they left, not from the one first shown.
        if (ultima >= 0) {
            Factura = qv::vtagral::FilaFacturaMostrador(Factura.idFactura);
            MuestraFactura();
        }
        // A new row after the last one handled, unless an empty one is there.
        int manejada = -1;
        // Finds the last voucher with an amount, saved or not, as the model for the next row.
        for (size_t i = 0; i < fichas.size(); ++i)
            if (fichas[i].importe > Currency()) manejada = int(i);
        // Adds a row only when the last one is already saved. If it failed it still has no id and
        // remains there to be corrected. After a saved voucher number 7 of day 12, the new row
        // gets day 12 and number 8.
        if (manejada >= 0 && g->cell(colIDFicha, g->rowCount() - 1).toInt() > 0)
            FilaNueva(fichas[manejada].dia, fichas[manejada].numFicha + 1);
        // Messages wait until the grid shows the ids, so the user reads them with the rows already
        // in their final state.
        for (const QString &aviso : guardado.avisos) qv::ui::message(aviso);
        // If the save failed without giving a reason, a general message is shown so the failure
        // does not go by unnoticed.
        if (!ok)
            qv::ui::message(guardado.MensajeErrores.trimmed().isEmpty()
                                ? QStringLiteral("Hubo errores al guardar la ficha")
                                : guardado.MensajeErrores);
        CalculaSaldoPorAplicar();
    });
}

void TfrmAltaDepositosVtaMostrador::LimpiaPantalla() {
    auto *u = ui.get();
    u->edtTipoCambio->clear();
    u->edtFechaPoliza->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    u->cbxNomBanco->setCurrentIndex(0);
    // Changing the combo box from code does not emit activated, so the account in Estado has to be
    // cleared by hand together with the period.
    Estado.IDCuentaBanco = Estado.Ejercicio = Estado.Mes = 0;
    // Clearing a field from code does not emit editingFinished, so no warning about a missing year
    // or month appears.
    for (QLineEdit *e : {u->edtEjercicio, u->edtMes, u->edtNomMes, u->edtNumPoliza, u->edtNumFactura}) e->clear();
    Factura = {};
    MuestraFactura();
    // Raised while the rows go; FilaNueva then adds the blank one and handles the flag for itself.
    llenando_ = true;
    u->grdDepositos->setRowCount(1);
    llenando_ = false;
    FilaNueva(0, 0);
    TotalNuevas = Currency();
    u->edtTotalDepositos->clear();
}
