/*
 * Lets the user pick a customer, type an advance and select later invoices it pays, and keeps the
 * result in filas, the list the totals and the saver work from. Data row r of the grid shows
 * filas[r - 1]; a typed amount or a removal changes filas first and then repaints. After a change
 * the order is rows, totales, calculaSaldo, because the voucher balance reads what totales left in
 * the shared voucher state e. The customer takes effect in btnSelCteAntClick, which sets the ids
 * the later steps use.
 */
#include "treasury/depositos/PanelAnticipos.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "treasury/depositos/CuentasDeposito.h"
#include "ui_PanelAnticipos.h"

using qv::Currency;
using namespace qv::depositos;

namespace {

// The initializer runs at program start and the bool only gives the call a place. 80 is the
// panel's place in the saver order, and the text must match the name in the main collection-type
// list for the panel to be shown.
const bool panelAnticiposRegistrado = PanelesCobranza::registra(
    {80, {QStringLiteral("Anticipo de clientes")}, [](EstadoDeposito &e, QWidget *parent) -> PanelCobranza * {
         return new PanelAnticipos(e, parent);
     }});

}  // namespace

PanelAnticipos::PanelAnticipos(EstadoDeposito &estado, QWidget *parent)
    : PanelCobranza(estado, parent), ui(std::make_unique<Ui::PanelAnticipos>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    const auto numerico = [this](auto f) { return qv::ui::conCapturaNumerica(this, std::move(f)); };
    connect(u->btnSelCteAnt, &QPushButton::clicked, this, &PanelAnticipos::btnSelCteAntClick);
    connect(u->btnEnviarAntclie, &QPushButton::clicked, this, numerico([this] { btnEnviarAntclieClick(); }));
    connect(u->btnEliminarAntClie, &QPushButton::clicked, this, &PanelAnticipos::btnEliminarAntClieClick);
    qv::ui::onEnter(u->cbxClientes, [this] {
        btnSelCteAntClick();
        if (idCliente_ > 0) ui->edtImporteAnticipo->setFocus();
    });
    // Enter does nothing until there is an amount above 0 and a selected customer. With no later
    // invoices listed the advance is applied at once; otherwise the focus moves to the list, where
    // a second Enter applies it.
    qv::ui::onEnter(u->edtImporteAnticipo, numerico([this] {
                        if (qv::ui::importeDe(ui->edtImporteAnticipo) <= Currency() || idCliente_ <= 0) return;
                        if (ui->lbxFacturas->count() == 0)
                            btnEnviarAntclieClick();
                        else
                            ui->lbxFacturas->setFocus();
                    }));
    qv::ui::onEnter(u->lbxFacturas, numerico([this] { btnEnviarAntclieClick(); }));
    // cellChanged also fires when the code fills cells, so pintando_ keeps a repaint from being
    // taken for typing.
    connect(u->grdAntClientes, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        if (!pintando_ && col == colAplicar) grdAntClientesEditingDone(fila);
    });
    ConfiguraGrid();
}

// Defined here, where Ui::PanelAnticipos is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
PanelAnticipos::~PanelAnticipos() = default;

void PanelAnticipos::ConfiguraGrid() {
    qv::ui::Grid *g = ui->grdAntClientes;
    g->clearCells();
    g->setColCount(numCols);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("Anticipo"), QStringLiteral("Importe Anticipo."),
                  QStringLiteral("Doc. No."), QStringLiteral("Fecha"), QStringLiteral("Importe"),
                  QStringLiteral("Saldo Actual"), QStringLiteral("Importe a Aplicar"), QStringLiteral("IDFACTURA"),
                  QStringLiteral("IDCLIENTE"), QStringLiteral("IVA"), QStringLiteral("¿Es En Dólares?"),
                  QStringLiteral("¿Se paga en pesos?"), QStringLiteral("Tipo Cambio"), QStringLiteral("¿Es Anticipo?"),
                  QStringLiteral("IDRFC"), QStringLiteral("IDSubCuentaAnticipo"), QStringLiteral("IDCuentaCte")});
    // Eight widths for columns 0 to 7, colMarca to colAplicar; a column inserted before colAplicar
    // needs its width here, or the loop reads past the array.
    const int anchos[] = {20, 250, 100, 90, 80, 90, 90, 100};
    for (int c = 0; c <= colAplicar; ++c) g->setColWidth(c, anchos[c]);
    for (int c = colIDFactura; c < numCols; ++c) g->setColHidden(c, true);
    g->addCheckBox(colMarca, 1);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
}

void PanelAnticipos::muestra() {
    LlenaClientesMoneda();
}

QWidget *PanelAnticipos::primerCampo() {
    return ui->cbxClientes;
}

QWidget *PanelAnticipos::grid() {
    return ui->grdAntClientes;
}

// The current company's customers whose currency is the bank account's.
void PanelAnticipos::LlenaClientesMoneda() {
    ui->cbxClientes->clear();
    // idsClientes_ runs parallel to the combo: entry 0 is the id 0 of [Seleccione], and the loop
    // below adds a name and an id together.
    idsClientes_ = {0};
    ui->cbxClientes->addItem(QStringLiteral("[Seleccione]"));
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idcliente, nomcliente FROM vista_clientes_datos_completos "
                                   "WHERE idempresa = :e AND idmoneda = :m ORDER BY nomcliente"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("m"), e.IDMonedaBanco);
    for (q.open(); !q.eof(); q.next()) {
        ui->cbxClientes->addItem(q.field(QStringLiteral("nomcliente")).asString());
        idsClientes_ << q.field(QStringLiteral("idcliente")).asInteger();
    }
    ui->cbxClientes->setCurrentIndex(0);
    idCliente_ = idCuentaCliente_ = 0;
    ui->lbxFacturas->clear();
}

void PanelAnticipos::btnSelCteAntClick() {
    if (e.IDCtaAnticipoClientes <= 0) {
        e.IDSubCtaAnticipoCliente = 0;
        return qv::ui::message(QStringLiteral("Falta en el catálogo la cuenta de Anticipo de clientes"));
    }
    ui->lbxFacturas->clear();
    // value() gives 0 for an index of -1 as well as for [Seleccione], so no selection ends as
    // customer 0 with account 0 and an empty invoice list.
    idCliente_ = idsClientes_.value(ui->cbxClientes->currentIndex());
    idCuentaCliente_ = idCliente_ > 0 ? cuentasCliente(idCliente_).cuenta : 0;
    if (idCliente_ <= 0) return;
    ui->lbxFacturas->addItems(facturasPosterioresCliente(idCliente_, e.FechaFicha));
}

void PanelAnticipos::btnEnviarAntclieClick() {
    QStringList elegidas;
    for (int i = 0; i < ui->lbxFacturas->count(); ++i)
        if (ui->lbxFacturas->item(i)->isSelected()) elegidas << ui->lbxFacturas->item(i)->text();
    const AvisosAnticipo avisos = aplicaAnticipo(e, filas, idCliente_, ui->cbxClientes->currentText(), idCuentaCliente_,
                                                 qv::ui::importeDe(ui->edtImporteAnticipo), elegidas);
    for (const QString &m : avisos.mensajes) qv::ui::message(m);
    if (avisos.faltaTipoCambio && enfocaTipoCambio) enfocaTipoCambio();
    muestraFilas();
    totales();
    if (calculaSaldo) calculaSaldo();
}

void PanelAnticipos::btnEliminarAntClieClick() {
    // From the last row up, because erasing shifts the rows below: with rows 2 and 3 checked, r =
    // 3 erases filas[2] and r = 2 then erases filas[1], both still where the grid shows them.
    for (int r = int(filas.size()); r >= 1; --r)
        if (ui->grdAntClientes->isChecked(colMarca, r)) filas.erase(filas.begin() + (r - 1));
    muestraFilas();
    totales();
    if (calculaSaldo) calculaSaldo();
}

void PanelAnticipos::grdAntClientesEditingDone(int fila) {
    // An empty list still shows one blank data row, so row 1 can be edited with no entry of filas
    // behind it.
    if (fila < 1 || fila > int(filas.size())) return;
    FilaAnticipo &f = filas[std::size_t(fila - 1)];
    if (f.esAnticipo) return;
    // Text that is not a number leaves f.aplicar as it was, and the repaint below puts that amount
    // back in the cell.
    try {
        f.aplicar = qv::ui::importeDe(ui->grdAntClientes, colAplicar, fila);
    } catch (const qv::TextConversionError &ex) {
        qv::ui::avisaNoNumerico(ex, this);
    }
    muestraFilas();
    totales();
    if (calculaSaldo) calculaSaldo();
}

void PanelAnticipos::muestraFilas() {
    pintando_ = true;
    qv::ui::Grid *g = ui->grdAntClientes;
    dimensionaRejilla(g, filas.size());
    const auto monto = [](Currency v) { return qv::conMascara(v, 2); };
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const FilaAnticipo &f = filas[i];
        const int r = int(i) + 1;
        // An advance fills the name and amount columns and carries -1 in colEsAnticipo; an invoice
        // leaves those blank and fills the document columns. Both carry the customer and his
        // account in hidden columns.
        if (f.esAnticipo)
            g->setRow(r, {QString(), f.nomCliente, monto(f.importeAnticipo), QString(), QString(), QString(), QString(),
                          QString(), QString(), QString::number(f.idCliente), QString(), QString(), QString(),
                          QString(), QStringLiteral("-1"), QString(), QString(), QString::number(f.idCuentaCliente)});
        else
            g->setRow(r, {QString(), QString(), QString(), f.numFactura, f.fecha.toString(QStringLiteral("dd/MM/yyyy")),
                          monto(f.importe), monto(f.saldo), monto(f.aplicar), QString::number(f.idFactura),
                          QString::number(f.idCliente), f.iva.toString(2), textoBandera(f.enDolares),
                          textoBandera(f.sePagaEnPesos), f.tipoCambio.toShortString(), QString(),
                          QString::number(f.idRFC), QString(), QString::number(f.idCuentaCliente)});
        // Only the amount applied to an invoice is typed.
        for (int c = colAnticipo; c < numCols; ++c)
            if (auto *it = g->item(r, c); it && (c != colAplicar || f.esAnticipo))
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    }
    marcasRejilla(g);
    pintando_ = false;
}

void PanelAnticipos::limpia() {
    filas.clear();
    ui->edtImporteAnticipo->clear();
    ui->lbxFacturas->clear();
    ui->cbxClientes->setCurrentIndex(ui->cbxClientes->count() > 0 ? 0 : -1);
    idCliente_ = idCuentaCliente_ = 0;
    muestraFilas();
    totales();
    if (calculaSaldo) calculaSaldo();
}

void PanelAnticipos::totales() {
    totalesAnticipos(e, filas);
    ui->edtTotalAnticipo->setText(qv::conMascara(e.TotalAnticipos, 2));
}

GuardadorCobranza PanelAnticipos::guardador() {
    // Tests the state it is given and reads filas when the save runs, not when the saver is built.
    // It captures this, so the panel must outlive the saver.
    return {[](const EstadoDeposito &est) { return est.TotalAnticipos > Currency(); }, false,
            [this](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaAnticipos(est, filas, c); }};
}
