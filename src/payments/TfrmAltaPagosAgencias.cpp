/*
 * Registers payments to service suppliers in pesos, spreading one amount over a supplier's
 * invoices. The bank, date and kind chosen set the proposed number; choosing a supplier loads its
 * invoices into the grid with a share of the amount each, and the remaining balance is recomputed
 * after every change. On saving, the fields and grid lines are gathered into one PagoAgencia,
 * which GuardaPagoAgencia checks and writes. The account, card and proposed number live in Pago
 * between events, so the bank has to be resolved before numbers or cards mean anything.
 */
#include "payments/TfrmAltaPagosAgencias.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/AyudaDocumento.h"
#include "ui_TfrmAltaPagosAgencias.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>

using qv::Currency;

// Points to the open window; the destructor sets it back to null.
TfrmAltaPagosAgencias *frmAltaPagosAgencias = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaPagosAgencias, frmAltaPagosAgencias, QV_MODO(Origen))

namespace {

// The order is also that of the header texts and of the rows written in CargaFacturas, so a new
// column must be added in all of them. Columns from pIDCompra on are hidden ids, and pColumnas is
// the count.
enum ColPagoAg {
    pMarca,
    pProveedor,
    pFecha,
    pFolio,
    pRef,
    pTotal,
    pSaldo,
    pImporte,
    pIDCompra,
    pIDProveedor,
    pIDFactura,
    pColumnas
};
// Columns of the recent payments grid. LlenaRecientes writes a row in two parts, from xBanco and
// from xConceptos, and so depends on this order.
enum ColRepPagoAg { xBanco, xFecha, xRef, xBeneficiario, xConceptos, xCantidad, xIDCheque, xColumnas };

const QString kServiciosPagoAg = QStringLiteral("Servicios");
// A kind that this window adds to the list if it is not there. It shares the numbers of the
// ordinary cheques but takes no amount by default.
const QString kCancelado = QStringLiteral("Cheque Cancelado");

QString importePagoAg(Currency c) {
    return qv::conMascara(c);
}

}  // namespace

// The lists are filled and the first kind is chosen before any signal is connected, so no handler
// runs on a half-built window. The first proposal of a number is left to showEvent for that
// reason.
TfrmAltaPagosAgencias::TfrmAltaPagosAgencias(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaPagosAgencias>()) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    // A clock set in func takes precedence over the system date.
    const QDate hoy = func->Reloj ? func->Reloj() : QDate::currentDate();
    ui->dtpFechaCheque->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    ui->dtpFechaCheque->setDate(hoy);
    qv::ui::Lista bancos(ui->cbxNomBanco);
    func->LlenaCuentasBancarias(bancos, true);
    qv::ui::Lista tipos(ui->cbxAplicarA);
    func->LlenaTiposCheque(tipos, false);
    if (ui->cbxAplicarA->findText(kCancelado) < 0) ui->cbxAplicarA->addItem(kCancelado);
    // findText gives -1 when the text is missing; max turns that into the first entry.
    ui->cbxAplicarA->setCurrentIndex(std::max(0, ui->cbxAplicarA->findText(QStringLiteral("Cheque"))));
    // The service suppliers in pesos, with their ids and numbers in parallel lists.
    {
        qv::db::Query &q = qry->ProveedoresList;
        // The query object is shared through qry, so it is closed before new parameters are bound
        // and again once the rows have been read.
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("pTipoProveedor"), kServiciosPagoAg);
        q.bind(QStringLiteral("pIDMoneda"), IDMonedaPesos);
        struct P {
            QString nombre;
            int id, numero;
        };
        QVector<P> ps;
        for (q.open(); !q.eof(); q.next())
            ps.push_back({q.field(QStringLiteral("nomproveedor")).asString(),
                          q.field(QStringLiteral("idproveedor")).asInteger(),
                          q.field(QStringLiteral("numproveedor")).asInteger()});
        q.close();
        // Sorted before the three lists are built, so that position i is the same supplier in the
        // combo box, idsProv_ and numsProv_. Sorting any of them later would pay the wrong
        // supplier.
        std::sort(ps.begin(), ps.end(),
                  [](const P &a, const P &b) { return a.nombre.compare(b.nombre, Qt::CaseInsensitive) < 0; });
        QStringList nombres, ids, numeros;
        for (const P &p : ps) {
            nombres << p.nombre;
            ids << QString::number(p.id);
            numeros << QString::number(p.numero);
        }
        ui->cbxNomProveedor->addItems(nombres);
        // No supplier is selected at the start; otherwise the first name would look chosen while
        // IDProveedor is not set.
        ui->cbxNomProveedor->setCurrentIndex(-1);
        idsProv_ = ids;
        numsProv_ = numeros;
    }
    PreparaRejillas();

    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    connect(ui->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoExit(); });
    qv::ui::onEnter(ui->cbxNomBanco, [this] {
        // Enter resolves the account first and moves on only if one was found.
        cbxNomBancoExit();
        if (Pago.idBancoCuenta > 0) ui->dtpFechaCheque->setFocus();
    });
    connect(ui->dtpFechaCheque, &QDateEdit::dateChanged, this, [this] { dtpFechaChequeChange(); });
    qv::ui::onEnter(ui->dtpFechaCheque, [this] { ui->cbxAplicarA->setFocus(); });
    // Unlike activated, this signal also fires when code changes the kind, as btnLimpiarClick
    // does.
    connect(ui->cbxAplicarA, &QComboBox::currentIndexChanged, this, [this] { cbxAplicarAChange(); });
    qv::ui::onEnter(ui->cbxAplicarA, [this] {
        if (ui->edtNumCheque->isVisible() && ui->edtNumCheque->isEnabled())
            ui->edtNumCheque->setFocus();
        else if (ui->cbxNumTarjeta->isVisible())
            ui->cbxNumTarjeta->setFocus();
    });
    connect(ui->cbxNumTarjeta, &QComboBox::currentIndexChanged, this, [this] { cbxNumTarjetaChange(); });
    qv::ui::onEnter(ui->cbxNumTarjeta, [this] { ui->edtImporte->setFocus(); });
    qv::ui::onEnter(ui->edtNumCheque, [this] { edtNumChequeKeyPress(false); });
    qv::ui::onEnter(ui->edtMes, [this] { edtNumChequeKeyPress(true); });
    connect(ui->edtImporte, &QLineEdit::editingFinished, this, cn([this] { edtImporteExit(); }));
    qv::ui::onEnter(ui->edtImporte, cn([this] {
                        edtImporteExit();
                        if (!ui->edtImporte->text().trimmed().isEmpty()) ui->edtNumProveedor->setFocus();
                    }));
    qv::ui::onEnter(ui->edtNumProveedor, cn([this] { edtNumProveedorKeyPress(); }));
    // activated fires only for a choice by the user. When edtNumProveedorKeyPress selects the name
    // itself, the invoices are therefore not loaded a second time.
    connect(ui->cbxNomProveedor, &QComboBox::activated, this, cn([this] { cbxNomProveedorChange(); }));
    qv::ui::onEnter(ui->cbxNomProveedor, cn([this] {
                        cbxNomProveedorChange();
                        ui->edtNumFolio->setFocus();
                    }));
    connect(ui->edtNumFolio, &QLineEdit::editingFinished, this, [this] { edtNumFolioExit(); });
    qv::ui::onEnter(ui->edtNumFolio, [this] { edtNumFolioExit(); });
    // Fires for cells written by code too, which is why the methods that fill or empty the grid
    // block its signals and call Saldo once at the end.
    connect(ui->grdFacturas, &QTableWidget::cellChanged, this, cn([this] { grdFacturasEditingDone(); }));
    connect(ui->btnEliminarSel, &QPushButton::clicked, this, cn([this] { btnEliminarSelClick(); }));
    connect(ui->btnGuardar, &QPushButton::clicked, this, cn([this] { btnGuardarClick(); }));
    connect(ui->btnLimpiar, &QPushButton::clicked, this, [this] {
        btnLimpiarClick();
        ui->dtpFechaCheque->setFocus();
    });
    connect(ui->btnSalida, &QPushButton::clicked, this, [this] { close(); });
    connect(ui->btnHelp, &QPushButton::clicked, this,
            [] { qv::shell::abreDocumentoAyuda(QStringLiteral("TfrmAltaPagosAgencias")); });
}

TfrmAltaPagosAgencias::~TfrmAltaPagosAgencias() {
    // Only if it still points to this window, so that another one registered in the meantime is
    // not lost.
    if (frmAltaPagosAgencias == this) frmAltaPagosAgencias = nullptr;
    // The window's own parts go when this ends, but its fields live on until
    // QWidget frees them, and the one with the focus reports losing it as the
    // window hides: no handler of this window may run then (the year's or
    // the folio's exit would read the freed form).
    for (QObject *o : findChildren<QObject *>()) QObject::disconnect(o, nullptr, this, nullptr);
}

void TfrmAltaPagosAgencias::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Later shows, for instance after being hidden, must not propose a new number or load the
    // recent payments again.
    if (mostrado_) return;
    mostrado_ = true;
    ui->edtNumCheque->show();
    // Sets up the fields for the kind chosen in the constructor and proposes its number, as no
    // signal was connected at that time.
    cbxAplicarAChange();
    LlenaRecientes();
    ui->cbxNomBanco->setFocus();
}

void TfrmAltaPagosAgencias::closeEvent(QCloseEvent *event) {
    // The window that opened this one comes back when it closes.
    if (parentWidget()) parentWidget()->show();
    QWidget::closeEvent(event);
}

void TfrmAltaPagosAgencias::PreparaRejillas() {
    qv::ui::Grid *g = ui->grdFacturas;
    g->setColCount(pColumnas);
    // Row 0 carries the titles as ordinary cells, so Qt's own headers are hidden and the data
    // starts at row 1. Loops over the grid start there too.
    g->setRowCount(1);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("Proveedor"), QStringLiteral("Fecha"), QStringLiteral("Folio No."),
                  QStringLiteral("Ref."), QStringLiteral("Total"), QStringLiteral("Saldo por pagar"),
                  QStringLiteral("Importe a Pag."), QStringLiteral("IDCompra"), QStringLiteral("IDProveedor"),
                  QStringLiteral("IDFactura")});
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    // One width for each of the eight visible columns; the loop below must match this count.
    const int anchos[] = {25, 250, 75, 75, 75, 90, 90, 90};
    for (int c = 0; c < 8; ++c) g->setColWidth(c, anchos[c]);
    for (int c = pIDCompra; c < pColumnas; ++c) g->setColHidden(c, true);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    FilaVacia();
    qv::ui::Grid *r = ui->grdRepPagos;
    r->setColCount(xColumnas);
    r->setRowCount(1);
    r->setFixedRows(1);
    r->setRow(0, {QStringLiteral("Banco - cuenta"), QStringLiteral("Fecha"), QStringLiteral("Ref."),
                  QStringLiteral("Beneficiario"), QStringLiteral("Conceptos"), QStringLiteral("Cant. Pag."),
                  QStringLiteral("IDCheque")});
    r->horizontalHeader()->setVisible(false);
    r->verticalHeader()->setVisible(false);
    const int anchosRep[] = {25, 145, 80, 80, 200, 150, 90};
    for (int c = 0; c < 7; ++c) r->setColWidth(c, anchosRep[c]);
    r->setColHidden(xIDCheque, true);
    r->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Adds one blank line at the end, which callers then fill or leave as the placeholder of an empty
// grid. Signals are blocked so that writing the blanks does not recompute the balance for each
// cell.
void TfrmAltaPagosAgencias::FilaVacia() {
    const QSignalBlocker b(ui->grdFacturas);
    const int r = ui->grdFacturas->addRow();
    ui->grdFacturas->addCheckBox(pMarca, r, false);
    for (int c = pProveedor; c < pColumnas; ++c) {
        ui->grdFacturas->setCell(c, r, QString());
        // Only the amount to pay stays editable. The tick column is outside the loop, so its flags
        // are left as addCheckBox set them.
        if (auto *i = ui->grdFacturas->item(r, c); i && c != pImporte) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    }
}

bool TfrmAltaPagosAgencias::grdFacturasCanEditCell(int fila, int col) const {
    return fila >= 1 && (col == pMarca || col == pImporte);
}

// --- Bank, kind, number ----------------------------------------------------------

void TfrmAltaPagosAgencias::cbxNomBancoExit() {
    // Back to no account, pesos and a plain label before the lookup, so that a text that matches
    // nothing cannot keep the previous account.
    ui->lblImporte->setText(QStringLiteral("Importe"));
    Pago.idBancoCuenta = 0;
    Pago.tipoMonedaBanco = QStringLiteral("Pesos");
    const QString texto = ui->cbxNomBanco->currentText();
    // The text is cut at the first dash. For "012 - 44-55" the key is "012 " less its last space,
    // and the account is "44-55": later dashes belong to the account.
    const int guion = texto.indexOf(QLatin1Char('-'));
    // The first entry of the list is not an account, and a dash at position 0 would leave no key
    // to search for.
    if (ui->cbxNomBanco->currentIndex() > 0 && guion > 0) {
        qv::db::Query &q = qry->BancosNomCta;
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        q.bind(QStringLiteral("pClave"), texto.left(guion).chopped(guion > 0 && texto.at(guion - 1) == u' ' ? 1 : 0));
        q.bind(QStringLiteral("pCuentaBancaria"), texto.mid(guion + 1).trimmed());
        q.open();
        if (!q.eof()) {
            Pago.idBancoCuenta = q.field(QStringLiteral("idcuentacontable")).asInteger();
            Pago.tipoMonedaBanco = q.field(QStringLiteral("tipomoneda")).asString();
            ui->lblImporte->setText(QStringLiteral("Importe (") + func->SimboloMoneda(Pago.tipoMonedaBanco) +
                                    QStringLiteral(")"));
        }
        q.close();
    }
    qv::ui::Lista tarjetas(ui->cbxNumTarjeta);
    // Cards belong to an account, so their list follows the bank, also when none was found and the
    // id is 0.
    func->LlenaTarjetas(tarjetas, Pago.idBancoCuenta);
    // Numbers run per account as well, so a change of bank needs a new proposal.
    cbxAplicarAChange();
}

// Cheques, cancelled ones included, follow one run per account whatever the date. The other kinds
// are numbered by account, month and year, which is why a change of date matters only to them. The
// proposal replaces whatever number was in the field.
void TfrmAltaPagosAgencias::ProponeNumero() {
    const QString tipo = ui->cbxAplicarA->currentText();
    const QDate f = ui->dtpFechaCheque->date();
    if (tipo == QStringLiteral("Cheque") || tipo == kCancelado) {
        Pago.numPropuesto =
            int(qv::db::Numbering::shown(func->Conexion(), QStringLiteral("cheques"), QStringLiteral("numcheque"),
                                         {{QStringLiteral("idbancocuenta"), Pago.idBancoCuenta},
                                          {QStringLiteral("tipocheque"), QStringLiteral("Cheque")}},
                                         std::max(1, func->InicioChequesBancoCuenta(Pago.idBancoCuenta))));
    } else {
        qv::db::Query &q = tipo == QStringLiteral("Transferencia") ? qry->TranNumMax : qry->TarjetaNumMax;
        q.close();
        q.bind(QStringLiteral("pIDBancoCuenta"), Pago.idBancoCuenta);
        q.bind(QStringLiteral("pMes"), f.month());
        q.bind(QStringLiteral("pEjercicio"), f.year());
        q.open();
        // One more than the number found for the month: 7 gives 8, and a month without payments
        // starts at 1.
        Pago.numPropuesto = (q.eof() ? 0 : q.field(QStringLiteral("numcheque")).asInteger()) + 1;
        q.close();
    }
    ui->edtNumCheque->setText(QString::number(Pago.numPropuesto));
}

void TfrmAltaPagosAgencias::cbxAplicarAChange() {
    const QString tipo = ui->cbxAplicarA->currentText();
    ui->edtNumCheque->setReadOnly(false);
    ui->edtNumCheque->show();
    const bool tarjeta = tipo == QStringLiteral("Tarjeta de Débito");
    ui->cbxNumTarjeta->setVisible(tarjeta);
    ui->lblNumTarjeta->setVisible(tarjeta);
    // The month is shown only for the kinds whose numbering restarts with it.
    const bool mes = tarjeta || tipo == QStringLiteral("Transferencia");
    ui->edtMes->setVisible(mes);
    ui->lblMes->setVisible(mes);
    ui->edtMes->setText(QString::number(ui->dtpFechaCheque->date().month()));
    ProponeNumero();
    if (tipo == kCancelado) {
        // A cancelled cheque pays nothing, so its amount is set to 0 and the number is the next
        // thing to type.
        ui->edtImporte->setText(QStringLiteral("0"));
        ui->edtNumCheque->setFocus();
    }
}

void TfrmAltaPagosAgencias::dtpFechaChequeChange() {
    ui->edtMes->setText(QString::number(ui->dtpFechaCheque->date().month()));
    const QString tipo = ui->cbxAplicarA->currentText();
    // A cheque's number does not depend on the date, so a number already typed for one is kept.
    if (tipo == QStringLiteral("Transferencia") || tipo == QStringLiteral("Tarjeta de Débito")) ProponeNumero();
}

void TfrmAltaPagosAgencias::cbxNumTarjetaChange() {
    // Cleared first, so that the first entry of the list or an unknown card leaves no earlier card
    // in Pago.
    Pago.idTarjeta = Pago.numTarjeta = 0;
    if (ui->cbxNumTarjeta->currentIndex() <= 0) return;
    // The card number is searched together with the account, so the same number under another bank
    // is not picked up.
    qv::db::Query q(
        func->Conexion(),
        QStringLiteral("SELECT idtarjeta, numtarjeta FROM tarjetas WHERE idbancocuenta = :b AND numtarjeta = :n"));
    q.bind(QStringLiteral("b"), Pago.idBancoCuenta)
        .bind(QStringLiteral("n"), ui->cbxNumTarjeta->currentText().trimmed());
    q.open();
    if (!q.eof()) {
        Pago.idTarjeta = q.field(QStringLiteral("idtarjeta")).asInteger();
        Pago.numTarjeta = q.field(QStringLiteral("numtarjeta")).asInteger();
    }
}

// A number that names exactly one payment of the account and kind keeps the
// cursor where it is; any other moves on.
void TfrmAltaPagosAgencias::edtNumChequeKeyPress(bool desdeMes) {
    int numero = 0;
    if (!qv::ui::enteroEn(ui->edtNumCheque, numero)) return;
    const QDate f = ui->dtpFechaCheque->date();
    const QString tipo = ui->cbxAplicarA->currentText();
    // Cancelled cheques are looked up as "Cheque" because both kinds share the same numbers.
    const int id = func->IDChequePorNumero(Pago.idBancoCuenta, numero, Pago.numTarjeta, f.year(), f.month(),
                                           tipo == kCancelado ? QStringLiteral("Cheque") : tipo);
    if (id > 0 || ui->edtNumCheque->text().trimmed().isEmpty()) return;
    // A cancelled cheque already has its amount and needs no supplier, so the next stop is the
    // save button.
    if (tipo == kCancelado)
        ui->btnGuardar->setFocus();
    else if (desdeMes)
        ui->edtNumProveedor->setFocus();
    else
        ui->edtImporte->setFocus();
}

void TfrmAltaPagosAgencias::edtImporteExit() {
    // An empty field is left empty instead of becoming a formatted zero, because PagoDeVentana
    // tells the two apart in importeVacio.
    if (ui->edtImporte->text().trimmed().isEmpty()) return;
    ui->edtImporte->setText(importePagoAg(qv::ui::importeDe(ui->edtImporte)));
    Saldo();
}

// --- Supplier and its invoices ---------------------------------------------------

void TfrmAltaPagosAgencias::edtNumProveedorKeyPress() {
    const QString texto = ui->edtNumProveedor->text().trimmed();
    if (texto.isEmpty()) {
        ui->cbxNomProveedor->setFocus();
        return;
    }
    int numero = 0;
    if (!qv::ui::enteroEn(ui->edtNumProveedor, numero)) return;
    // Forgotten before the search. With an unknown number, CargaFacturas then runs without a
    // supplier and only drops the lines that have no amount.
    IDProveedor = NumProveedor = 0;
    NomProveedor.clear();
    qv::db::Query &q = qry->ProveedoresporNum;
    q.close();
    q.bind(QStringLiteral("pNumProveedor"), numero);
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pTipoProveedor"), kServiciosPagoAg);
    q.bind(QStringLiteral("pIDMoneda"), IDMonedaPesos);
    q.open();
    if (!q.eof()) {
        IDProveedor = q.field(QStringLiteral("idproveedor")).asInteger();
        NumProveedor = q.field(QStringLiteral("numproveedor")).asInteger();
        NomProveedor = q.field(QStringLiteral("nomproveedor")).asString();
        // Only brings the name list into line with the number. The id comes from the query, so two
        // suppliers with the same name are not confused here.
        for (int i = 0; i < ui->cbxNomProveedor->count(); ++i)
            if (ui->cbxNomProveedor->itemText(i).trimmed() == NomProveedor.trimmed())
                ui->cbxNomProveedor->setCurrentIndex(i);
    }
    q.close();
    CargaFacturas();
}

void TfrmAltaPagosAgencias::cbxNomProveedorChange() {
    const int i = ui->cbxNomProveedor->currentIndex();
    // The combo box index is the position in the parallel lists; with no selection the supplier
    // becomes 0.
    IDProveedor = i >= 0 ? idsProv_.value(i).toInt() : 0;
    NumProveedor = i >= 0 ? numsProv_.value(i).toInt() : 0;
    NomProveedor = i >= 0 ? ui->cbxNomProveedor->itemText(i) : QString();
    CargaFacturas();
}

// A filter that is not a folio number is told once (the message takes the
// focus, which ends the editing again) and the filter stays as it was.
void TfrmAltaPagosAgencias::edtNumFolioExit() {
    if (avisandoFolio_) return;
    avisandoFolio_ = true;
    qint64 folio = 0;
    // Only stores the folio; it is applied the next time CargaFacturas runs. An invalid text
    // leaves the earlier filter in place.
    if (qv::ui::enteroEn(ui->edtNumFolio, folio)) FolioFiltro = folio;
    avisandoFolio_ = false;
}

void TfrmAltaPagosAgencias::CargaFacturas() {
    qv::ui::Grid *g = ui->grdFacturas;
    // Each cell written would otherwise start a recount of the balance in the middle of the
    // loading.
    const QSignalBlocker b(g);
    // Lines with an amount stay, whatever their supplier.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (qv::ui::importeDe(g, pImporte, r) <= Currency()) g->removeRowAt(r);
    if (IDProveedor > 0) {
        // Shows the number also when the supplier was picked by name.
        ui->edtNumProveedor->setText(QString::number(NumProveedor));
        Currency resto = qv::ui::importeDe(ui->edtImporte);
        // Only what the kept lines leave over is shared out: with 1000 typed and 300 in lines that
        // stay, the new invoices are offered 700.
        for (int r = 1; r < g->rowCount(); ++r) resto -= qv::ui::importeDe(g, pImporte, r);
        const QVector<LineaPagoAgencia> facturas = GuardaPagoAgencia::FacturasDe(IDProveedor, FolioFiltro);
        QVector<Currency> saldos;
        for (const LineaPagoAgencia &l : facturas) saldos << l.saldo;
        // The shares come back in the order of the balances passed in, so dados[i] belongs to
        // facturas[i].
        const QVector<Currency> dados = GuardaPagoAgencia::Reparte(resto, saldos);
        for (int i = 0; i < facturas.size(); ++i) {
            const LineaPagoAgencia &l = facturas[i];
            FilaVacia();
            const int r = g->rowCount() - 1;
            // Written from the supplier column on, which leaves the check box made by FilaVacia
            // untouched.
            g->setRow(r,
                      {l.proveedor, l.fecha.toString(QStringLiteral("dd/MM/yyyy")), QString::number(l.numCompra), l.ref,
                       importePagoAg(l.total), importePagoAg(l.saldo), importePagoAg(dados[i]),
                       QString::number(l.idCompra), QString::number(l.idProveedor), QString::number(l.idFactura)},
                      pProveedor);
        }
    }
    if (g->rowCount() <= 1) FilaVacia();
    Saldo();
}

// The balance is the typed amount less the amounts of all lines, and turns negative when the lines
// add up to more.
void TfrmAltaPagosAgencias::Saldo() {
    const Currency importe = qv::ui::importeDe(ui->edtImporte);
    Currency s = importe;
    for (int r = 1; r < ui->grdFacturas->rowCount(); ++r) s -= qv::ui::importeDe(ui->grdFacturas, pImporte, r);
    ui->edtSaldoCH->setText(importePagoAg(s));
    // Once everything is assigned the cursor goes to the save button: 1000 against lines of 600
    // and 400 does it. An empty or zero amount does not, or clearing the window would move the
    // focus there.
    if (importe > Currency() && s.isZero()) ui->btnGuardar->setFocus();
}

void TfrmAltaPagosAgencias::grdFacturasEditingDone() {
    Saldo();
}

void TfrmAltaPagosAgencias::btnEliminarSelClick() {
    qv::ui::Grid *g = ui->grdFacturas;
    {
        // Blocked for the removals only; the balance is computed once at the end.
        const QSignalBlocker b(g);
        // Backwards, so that a removal does not shift lines still to be looked at.
        for (int r = g->rowCount() - 1; r >= 1; --r)
            if (g->isChecked(pMarca, r)) g->removeRowAt(r);
    }
    if (g->rowCount() <= 1) FilaVacia();
    Saldo();
}

// --- Save -----------------------------------------------------------------------------

// The payment as typed; a cheque number that is not a whole number is told at
// its field, and false.
bool TfrmAltaPagosAgencias::PagoDeVentana(PagoAgencia &p) {
    // Starts from Pago to bring along the account, its currency, the card and the proposed number;
    // the fields then overwrite the rest. Pago itself is not changed, so a refused save leaves the
    // window's state as it was.
    p = Pago;
    if (!qv::ui::enteroEn(ui->edtNumCheque, p.numCheque)) return false;
    p.tipoCheque = ui->cbxAplicarA->currentIndex() >= 0 ? ui->cbxAplicarA->currentText() : QString();
    p.fecha = ui->dtpFechaCheque->date();
    // Told apart from a typed 0, since both give the same amount.
    p.importeVacio = ui->edtImporte->text().trimmed().isEmpty();
    p.importe = qv::ui::importeDe(ui->edtImporte);
    p.nomProveedor = ui->cbxNomProveedor->currentText();
    p.lineas.clear();
    const qv::ui::Grid *g = ui->grdFacturas;
    // Every line goes in, also the blank placeholder and lines without an amount; a blank one has
    // zero ids and an invalid date.
    for (int r = 1; r < g->rowCount(); ++r) {
        LineaPagoAgencia l;
        l.proveedor = g->cell(pProveedor, r);
        // Must be the same format in which CargaFacturas writes the date, or the line would arrive
        // without one.
        l.fecha = QDate::fromString(g->cell(pFecha, r), QStringLiteral("dd/MM/yyyy"));
        l.numCompra = g->cell(pFolio, r).toLongLong();
        l.ref = g->cell(pRef, r);
        l.total = qv::ui::importeDe(g, pTotal, r);
        l.saldo = qv::ui::importeDe(g, pSaldo, r);
        l.importe = qv::ui::importeDe(g, pImporte, r);
        l.idCompra = g->cell(pIDCompra, r).toInt();
        l.idProveedor = g->cell(pIDProveedor, r).toInt();
        l.idFactura = g->cell(pIDFactura, r).toInt();
        p.lineas << l;
    }
    return true;
}

// Gathers, checks, asks and only then writes. Each refusal returns before the window is cleared,
// so the user can correct the data and save again.
void TfrmAltaPagosAgencias::btnGuardarClick() {
    PagoAgencia p;
    if (!PagoDeVentana(p)) return;
    const auto enfoca = [this](const QString &foco) {
        // The refusal names the field by its object name; a name not found in this window simply
        // moves no focus.
        if (auto *w = findChild<QWidget *>(foco)) w->setFocus();
    };
    // A rejection counts as true, so the block runs only when there is something to tell.
    if (const RechazoPagoAgencia r = GuardaPagoAgencia::Revisa(p)) {
        qv::ui::message(r.mensaje);
        enfoca(r.foco);
        return;
    }
    bool anticipo = false;
    // Invoices dated after the payment can be saved only as an advance. No and Cancel both drop
    // the save, and accepting brings a second set of checks that a normal payment does not go
    // through.
    if (!p.cancelado() && p.tardio()) {
        if (qv::ui::confirmYesNoCancel(
                QStringLiteral("La fecha de las facturas es posterior al pago, ¿Desea guardarlo como ANTICIPO?")) !=
            qv::ui::Answer::Yes)
            return;
        anticipo = true;
        if (const RechazoPagoAgencia r = GuardaPagoAgencia::RevisaAnticipo(p)) {
            qv::ui::message(r.mensaje + QStringLiteral("No se guardó el cheque."));
            return;
        }
    }
    GuardaPagoAgencia guarda;
    if (!guarda.Guarda(p, anticipo)) {
        qv::ui::message(guarda.Mensaje);
        return;
    }
    // Adds the new payment to the recent list by its id, without reloading the others.
    LlenaRecientes(guarda.IDCheque);
    if (!guarda.Aviso.isEmpty()) qv::ui::message(guarda.Aviso);
    qv::ui::message(QStringLiteral("Se registró exitosamente el cheque"));
    btnLimpiarClick();
}

void TfrmAltaPagosAgencias::btnLimpiarClick() {
    // A cancelled cheque is not kept as the kind for the next payment; any other kind stays
    // chosen, as do the bank and the date.
    if (ui->cbxAplicarA->currentText() == kCancelado)
        ui->cbxAplicarA->setCurrentIndex(std::max(0, ui->cbxAplicarA->findText(QStringLiteral("Cheque"))));
    Pago.idTarjeta = Pago.numTarjeta = 0;
    ui->edtImporte->clear();
    IDProveedor = NumProveedor = 0;
    NomProveedor.clear();
    // Called even if the kind did not change, because after a save the number shown is already
    // used and a new one must be proposed.
    cbxAplicarAChange();
    ui->edtNumProveedor->clear();
    ui->cbxNomProveedor->setCurrentIndex(-1);
    ui->edtNumFolio->clear();
    FolioFiltro = 0;
    {
        const QSignalBlocker b(ui->grdFacturas);
        // Leaves only the title row; FilaVacia then puts the blank line back.
        ui->grdFacturas->setRowCount(1);
    }
    FilaVacia();
    Saldo();
}

// Works in two ways: with an id it adds that payment below those already listed, and without one
// it empties the grid and shows the five latest.
void TfrmAltaPagosAgencias::LlenaRecientes(int idCheque) {
    qv::ui::Grid *r = ui->grdRepPagos;
    QString sql = QStringLiteral(
        "SELECT idcheque, nomcuentacontable, fecha, clavecheque, numchequecomp, beneficiario, referencia, "
        "cantidadpagada, totalcheque FROM vista_cheques_datos_completos WHERE idempresa = :e ");
    // The inner query picks the five newest payments and the outer order turns them round, so the
    // newest ends at the bottom. The limit has to be inside because the view can give several rows
    // per payment.
    sql += idCheque > 0 ? QStringLiteral("AND idcheque = :c ")
                        : QStringLiteral(
                              "AND idcheque IN (SELECT idcheque FROM cheques WHERE idempresa = :e "
                              "ORDER BY fecha DESC, idcheque DESC LIMIT 5) ");
    sql += QStringLiteral("ORDER BY fecha, idcheque");
    qv::db::Query q(func->Conexion(), sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    if (idCheque > 0) q.bind(QStringLiteral("c"), idCheque);
    if (idCheque <= 0) r->setRowCount(1);
    int anterior = 0;
    Currency total;
    // Closes a payment with its total line. Before the first payment there is nothing to close,
    // hence the test on anterior.
    const auto cierra = [&] {
        if (anterior <= 0) return;
        const int t = r->addRow();
        r->setCell(xConceptos, t, QStringLiteral("TOTAL:"));
        r->setCell(xCantidad, t, importePagoAg(total));
        r->setCell(xIDCheque, t, QString::number(anterior));
    };
    for (q.open(); !q.eof(); q.next()) {
        const auto f = [&q](const char *n) { return q.field(QString::fromLatin1(n)); };
        const int id = f("idcheque").asInteger();
        // A change of id ends the previous payment, so its total must be written before the new
        // row is added. Payment 12 with two concepts and 13 with one give: 12, 12, TOTAL, 13,
        // TOTAL.
        if (id != anterior) cierra();
        const int m = r->addRow();
        // Bank, date, reference and beneficiary appear only on the first row of a payment; the
        // rows after it carry just the concept and its amount.
        if (id != anterior) {
            r->setRow(m, {f("nomcuentacontable").asString(),
                          f("fecha").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                          f("clavecheque").asString().trimmed() + f("numchequecomp").asString(),
                          f("beneficiario").asString().trimmed()});
            anterior = id;
            // The total is the one stored for the payment, not a sum of the rows shown.
            total = f("totalcheque").asCurrency();
        }
        r->setRow(m, {f("referencia").asString(), importePagoAg(f("cantidadpagada").asCurrency()), QString::number(id)},
                  xConceptos);
    }
    // The last payment has no following id to close it, so its total is written here.
    cierra();
    // The newest payment is at the end, so the grid scrolls down to it.
    if (r->rowCount() > 1) r->scrollToItem(r->item(r->rowCount() - 1, 0));
}
