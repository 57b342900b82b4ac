/*
 * Loads invoices by typed number or from a customer's list, shares the voucher's balance among
 * them and lets the collected amounts be corrected in the grid. Both ways in go through agrega
 * into filas, and data row r of the grid shows filas[r - 1]. A load ends in btnRepartirClick
 * unless the day's rate is missing. The customer combo and the invoice list each have a parallel
 * list of ids, which must be filled together with them. valida checks the rows before the save,
 * and the saver reads the same filas.
 */
#include "treasury/depositos/PanelFacturas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_PanelFacturas.h"

#include <QLineEdit>

using qv::Currency;
using namespace qv::depositos;

namespace {

// 10 is the place in the saver order, a lower number than factoring (30 and 40) and customer
// advances (80). The constant exists so that the registration runs at program start.
const bool panelFacturasRegistrado = PanelesCobranza::registra(
    {10, {QStringLiteral("Facturas")}, [](EstadoDeposito &e, QWidget *parent) -> PanelCobranza * {
         return new PanelFacturas(e, parent);
     }});

QString montoFacturas(Currency v) {
    return qv::conMascara(v, 2);
}

QList<QLineEdit *> edicionesFactura(Ui::PanelFacturas *u) {
    return {u->edtFactura1, u->edtFactura2, u->edtFactura3, u->edtFactura4, u->edtFactura5,
            u->edtFactura6, u->edtFactura7, u->edtFactura8, u->edtFactura9, u->edtFactura10};
}

}  // namespace

PanelFacturas::PanelFacturas(EstadoDeposito &estado, QWidget *parent)
    : PanelCobranza(estado, parent), ui(std::make_unique<Ui::PanelFacturas>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    connect(u->btnEnviar, &QPushButton::clicked, this, &PanelFacturas::btnEnviarClick);
    connect(u->btnSeleccionarFacturas, &QPushButton::clicked, this, &PanelFacturas::btnSeleccionarFacturasClick);
    connect(u->btnRepartir, &QPushButton::clicked, this, &PanelFacturas::btnRepartirClick);
    connect(u->btnQuitarLineasFac, &QPushButton::clicked, this, &PanelFacturas::btnQuitarLineasFacClick);
    connect(u->rbtPorCliente, &QRadioButton::clicked, this, &PanelFacturas::rgpFacturasporClick);
    connect(u->rbtPorFactura, &QRadioButton::clicked, this, &PanelFacturas::rgpFacturasporClick);
    // activated is sent for a choice by the user and not for setCurrentIndex, so code that moves
    // the combo must call cbxClienteFacChange itself.
    connect(u->cbxClienteFac, &QComboBox::activated, this, &PanelFacturas::cbxClienteFacChange);
    qv::ui::onEnter(u->cbxClienteFac, [this] { cbxClienteFacChange(); });
    qv::ui::onEnter(u->edtRefFactura, [this] { BuscaClienteFactura(ui->edtRefFactura->text()); });
    const auto numeros = edicionesFactura(u);
    for (int i = 0; i < numeros.size(); ++i) {
        QWidget *siguiente = i + 1 < numeros.size() ? static_cast<QWidget *>(numeros[i + 1]) : u->btnEnviar;
        qv::ui::onEnter(numeros[i], [siguiente] { siguiente->setFocus(); });
    }
    qv::ui::enterClicks(u->btnEnviar);
    connect(u->grdFacturas, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        if (!pintando_ && col == colCobrado) grdFacturasEditCellDone(fila);
    });
    u->chkEsElectronica->setChecked(true);
    ConfiguraGrid();
    LlenaClientesFacturas();
    // setChecked does not send clicked, so the handler that shows one search panel and hides the
    // other is called by hand, here and in muestra.
    u->rbtPorFactura->setChecked(true);
    rgpFacturasporClick();
}

PanelFacturas::~PanelFacturas() = default;

void PanelFacturas::ConfiguraGrid() {
    qv::ui::Grid *g = ui->grdFacturas;
    g->clearCells();
    g->setColCount(numCols);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(),
                  QStringLiteral("Factura No."),
                  QStringLiteral("Cliente"),
                  QStringLiteral("Fecha"),
                  QStringLiteral("Importe"),
                  QStringLiteral("Saldo Actual"),
                  QStringLiteral("Importe Cobrado"),
                  QStringLiteral("Fluct.Camb."),
                  QStringLiteral("Perd./Ut.Camb."),
                  QStringLiteral("IDFACTURA"),
                  QStringLiteral("NOMCTAIVA"),
                  QStringLiteral("IVA"),
                  QStringLiteral("¿Es En Dólares?"),
                  QStringLiteral("¿Se paga en pesos?"),
                  QStringLiteral("Tipo Cambio"),
                  QStringLiteral("IDCliente"),
                  QStringLiteral("IDCtaCliente"),
                  QStringLiteral("IDRFC"),
                  QStringLiteral("Saldo Dlls"),
                  QStringLiteral("Importe a Pagar Dlls"),
                  QStringLiteral("Ret IVA"),
                  QStringLiteral("NOMCTA RET IVA")});
    const int anchos[] = {20, 80, 150, 80, 80, 80, 80, 80, 50};
    for (int c = 0; c < 9; ++c) g->setColWidth(c, anchos[c]);
    for (int c = colIDFactura; c < numCols; ++c) g->setColHidden(c, true);
    g->addCheckBox(colMarca, 1);
    // "Importe Cobrado" is typed in the grid; every other cell is read-only.
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
}

void PanelFacturas::muestra() {
    ui->rbtPorFactura->setChecked(true);
    rgpFacturasporClick();
}

void PanelFacturas::rgpFacturasporClick() {
    const bool porCliente = ui->rbtPorCliente->isChecked();
    ui->pnlPorCliente->setVisible(porCliente);
    ui->pnlPorFactura->setVisible(!porCliente);
}

QWidget *PanelFacturas::primerCampo() {
    return ui->rbtPorCliente->isChecked() ? static_cast<QWidget *>(ui->cbxClienteFac) : ui->edtFactura1;
}

QWidget *PanelFacturas::grid() {
    return ui->grdFacturas;
}

// The current company's customers: another company's customer has no
// invoice this voucher may collect.
void PanelFacturas::LlenaClientesFacturas() {
    ui->cbxClienteFac->clear();
    // Entry 0 stands for [Seleccione], so the combo and idsClientes_ share their indexes: the
    // first customer read is at 1 in both.
    idsClientes_ = {0};
    ui->cbxClienteFac->addItem(QStringLiteral("[Seleccione]"));
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idcliente, numcliente, nomcliente FROM vista_clientes_datos_completos "
                                   "WHERE idempresa = :e ORDER BY nomcliente"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    for (q.open(); !q.eof(); q.next()) {
        ui->cbxClienteFac->addItem(q.field(QStringLiteral("nomcliente")).asString() + QStringLiteral(" - ") +
                                   q.field(QStringLiteral("numcliente")).asString());
        idsClientes_ << q.field(QStringLiteral("idcliente")).asInteger();
    }
    ui->cbxClienteFac->setCurrentIndex(0);
}

void PanelFacturas::cbxClienteFacChange() {
    // value() returns 0 for an index of -1, so no selection sets customer 0 in the voucher state
    // and reads no invoices.
    e.IDCliente = idsClientes_.value(ui->cbxClienteFac->currentIndex());
    if (e.IDCliente <= 0) return;
    ui->lbxFacturasCte->clear();
    idsFacturasCte_.clear();
    for (const auto &[numero, id] : facturasConSaldo(e.IDCliente)) {
        // Number and id are added in step: btnSeleccionarFacturasClick finds the id by the row of
        // the selected number, so the list must not be sorted on its own.
        ui->lbxFacturasCte->addItem(numero);
        idsFacturasCte_ << id;
    }
}

void PanelFacturas::BuscaClienteFactura(const QString &texto) {
    if (texto.trimmed().isEmpty()) return qv::ui::message(QStringLiteral("Capture un número de factura"));
    const QString t = texto.trimmed();
    // Splits the text at its first digit: "A123" gives the prefix A and the number 123. Without a
    // digit, as in "ABC", the whole text becomes the prefix and toInt gives 0; letters after the
    // digits, as in "12B", also give 0.
    int i = 0;
    while (i < t.size() && !t.at(i).isDigit()) ++i;
    QString mensaje;
    const int id =
        func->IDFacturaClientePorNum(t.mid(i).toInt(), t.left(i), ui->chkEsElectronica->isChecked(), mensaje);
    if (id < 1) return qv::ui::message(QStringLiteral("No se localizo la factura"));
    // A second query reads the invoice's customer and asks for the current company, so an invoice
    // of another company ends here with a message.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idcliente FROM vista_facturas_datos_principales WHERE idfactura = :f "
                                   "AND idempresa = :e"));
    q.bind(QStringLiteral("f"), id).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (q.eof()) return qv::ui::message(QStringLiteral("No se encontró la factura"));
    const int cliente = q.field(QStringLiteral("idcliente")).asInteger();
    const int indice = idsClientes_.indexOf(cliente);
    if (cliente > 0 && indice >= 0) ui->cbxClienteFac->setCurrentIndex(indice);
    cbxClienteFacChange();
}

void PanelFacturas::agrega(const QString &texto, int idFactura, CargaFactura &carga) {
    // An invoice comes in one of two ways: its typed text with id 0, or its id with an empty text.
    agregaFactura(e, filas, texto, idFactura, ui->chkEsElectronica->isChecked(), carga);
    if (!carga.mensajeInmediato.isEmpty()) {
        qv::ui::message(carga.mensajeInmediato);
        // Emptied once shown, since the same carga goes on to the next invoice and the text would
        // appear again.
        carga.mensajeInmediato.clear();
    }
}

void PanelFacturas::btnEnviarClick() {
    if (calculaSaldo) calculaSaldo();
    // Cleared before the loop because the flag lives in the shared voucher state and could still
    // hold an error from an earlier load.
    e.HayErrores = false;
    CargaFactura carga;
    for (QLineEdit *ed : edicionesFactura(ui.get()))
        if (!ed->text().trimmed().isEmpty()) agrega(ed->text(), 0, carga);
    if (carga.faltaTipoCambio && enfocaTipoCambio) enfocaTipoCambio();
    if (e.HayErrores && !carga.mensajes.isEmpty())
        qv::ui::message(carga.mensajes);
    else if (!e.HayErrores)
        for (QLineEdit *ed : edicionesFactura(ui.get())) ed->clear();
    muestraFilas();
    if (calculaSaldo) calculaSaldo();
    // With the day's rate missing the amounts are not shared out; the rows stay loaded and the
    // user can share them later with the button.
    if (!carga.faltaTipoCambio) btnRepartirClick();
    if (!e.HayErrores) ui->edtFactura1->setFocus();
}

void PanelFacturas::btnSeleccionarFacturasClick() {
    if (calculaSaldo) calculaSaldo();
    e.HayErrores = false;
    CargaFactura carga;
    for (int i = 0; i < ui->lbxFacturasCte->count(); ++i)
        if (ui->lbxFacturasCte->item(i)->isSelected()) agrega(QString(), idsFacturasCte_.value(i), carga);
    if (e.HayErrores && !carga.mensajes.isEmpty()) qv::ui::message(carga.mensajes);
    muestraFilas();
    if (calculaSaldo) calculaSaldo();
    if (!carga.faltaTipoCambio) btnRepartirClick();
}

void PanelFacturas::btnRepartirClick() {
    if (calculaSaldo) calculaSaldo();
    // reparteFacturas works on filas and returns a text when it refuses, so the rows are repainted
    // before the text is looked at. On a refusal the focus goes to the rate and the balance is not
    // asked for again.
    const QString m = reparteFacturas(e, filas);
    muestraFilas();
    if (!m.isEmpty()) {
        qv::ui::message(m);
        if (enfocaTipoCambio) enfocaTipoCambio();
        return;
    }
    if (calculaSaldo) calculaSaldo();
}

void PanelFacturas::btnQuitarLineasFacClick() {
    qv::ui::Grid *g = ui->grdFacturas;
    if (filas.empty()) return qv::ui::message(QStringLiteral("Ya no existen más partidas por eliminar de la factura"));
    // From the bottom up so that the rows still to be tested keep matching filas: with rows 1 and
    // 2 checked, going down would erase filas[0] and then filas[1], which by then is row 3.
    for (int r = int(filas.size()); r >= 1; --r)
        if (g->isChecked(colMarca, r)) filas.erase(filas.begin() + (r - 1));
    muestraFilas();
    if (calculaSaldo) calculaSaldo();
}

void PanelFacturas::grdFacturasEditCellDone(int fila) {
    if (fila < 1 || fila > int(filas.size())) return;
    FilaFactura &f = filas[std::size_t(fila - 1)];
    const QString texto = ui->grdFacturas->cell(colCobrado, fila).trimmed();
    try {
        // Thousands commas are removed before converting, so "1,234.50" is read as 1234.50, and an
        // emptied cell counts as 0. Text that fails to convert leaves f.cobrado as it was; the row
        // is recalculated and repainted in both cases.
        f.cobrado = texto.isEmpty() ? Currency() : qv::importeDeTexto(QString(texto).remove(u','));
    } catch (const qv::TextConversionError &ex) {
        qv::ui::message(QString::fromUtf8(ex.what()));
    }
    recalculaFilaEditada(e, f);
    muestraFilas();
    if (calculaSaldo) calculaSaldo();
}

void PanelFacturas::muestraFilas() {
    // Filling cells fires cellChanged; without the flag the repaint would call
    // grdFacturasEditCellDone, which repaints again.
    pintando_ = true;
    qv::ui::Grid *g = ui->grdFacturas;
    // Row 0 is the header and one data row remains even with no invoices: 0 invoices give 2 rows,
    // 3 give 4.
    g->setRowCount(1 + int(std::max<std::size_t>(filas.size(), 1)));
    if (filas.empty()) {
        for (int c = 1; c < numCols; ++c) g->setCell(c, 1, QString());
    }
    const auto bandera = [](const std::optional<bool> &b) { return b ? QString(*b ? "-1" : "0") : QString(); };
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const FilaFactura &f = filas[i];
        const int r = int(i) + 1;
        g->setRow(r, {QString(),
                      f.numFacComp,
                      f.cliente,
                      f.fecha.toString(QStringLiteral("dd/MM/yyyy")),
                      montoFacturas(f.importe),
                      montoFacturas(f.saldo),
                      montoFacturas(f.cobrado),
                      montoFacturas(f.fluctuacion),
                      montoFacturas(f.perdidaUtilidad),
                      QString::number(f.idFactura),
                      f.nomCtaIVA,
                      f.iva.toString(2),
                      bandera(f.enDolares),
                      bandera(f.sePagaEnPesos),
                      f.tipoCambio.toShortString(),
                      QString::number(f.idCliente),
                      QString::number(f.idCtaCliente),
                      QString::number(f.idRFC),
                      f.saldo.toString(2),
                      f.importePagarDlls.toString(2),
                      f.retIVA.toString(2),
                      f.nomCtaRetIVA});
        for (int c = colFecha; c <= colFluct; ++c) {
            if (auto *it = g->item(r, c)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        // Only the amount collected is typed.
        for (int c = colNumero; c < numCols; ++c)
            if (auto *it = g->item(r, c); it && c != colCobrado) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    }
    for (int r = 1; r < g->rowCount(); ++r)
        if (!g->hasCheckBox(colMarca, r)) g->addCheckBox(colMarca, r);
    // A row whose currency differs from the account's shows its exchange columns.
    bool cambio = false;
    // The two flags are equal just when the currencies cross: a dollar invoice paid in pesos
    // (true, true) or a peso invoice paid in dollars (false, false). A peso invoice paid in pesos
    // (false, true) adds nothing, and unknown flags count as that case. One crossing row is enough
    // to show both columns.
    for (const FilaFactura &f : filas) cambio |= f.enDolares.value_or(false) == f.sePagaEnPesos.value_or(true);
    g->setColHidden(colFluct, !cambio);
    g->setColHidden(colPerdUt, !cambio);
    pintando_ = false;
}

void PanelFacturas::limpia() {
    filas.clear();
    for (QLineEdit *ed : edicionesFactura(ui.get())) ed->clear();
    ui->edtRefFactura->clear();
    ui->lbxFacturasCte->clear();
    idsFacturasCte_.clear();
    ui->cbxClienteFac->setCurrentIndex(0);
    muestraFilas();
    totales();
}

void PanelFacturas::totales() {
    totalesFacturas(e, filas);
}

bool PanelFacturas::valida() {
    // With nothing collected the bank and the rows are not examined, so a bank that is not fiscal
    // is refused only when there are invoices to save. totales has to run before this for the
    // total to be current.
    if (e.TotalCobradoFacturas <= Currency()) return true;
    if (!e.EsBancoFiscal) {
        qv::ui::message(QStringLiteral("No puede capturar facturas con ese banco"));
        return false;
    }
    for (const FilaFactura &f : filas) {
        // A row with nothing collected is not checked, so an incomplete one can stay in the grid
        // without stopping the save.
        if (f.cobrado <= Currency()) continue;
        QString m;
        // The first failing check names the invoice and stops the save; 1 January 1900 counts as
        // no date.
        if (f.idFactura < 1)
            m = QStringLiteral("No se encontró la factura: ");
        else if (f.idCliente < 1)
            m = QStringLiteral("No se encontró al cliente de la Fac: ");
        else if (!f.fecha.isValid() || f.fecha == QDate(1900, 1, 1))
            m = QStringLiteral("No se encontró la fecha de la Fac: ");
        if (!m.isEmpty()) {
            qv::ui::message(m + f.numFacComp);
            return false;
        }
    }
    return true;
}

GuardadorCobranza PanelFacturas::guardador() {
    // Reads filas when the save runs, and captures this, so the panel must outlive the saver.
    return {[](const EstadoDeposito &est) { return est.TotalCobradoFacturas > Currency(); }, true,
            [this](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaFacturas(est, filas, c); }};
}
