/*
 * Turns a chosen creditor into grid rows with proposed amounts, and those rows back into the data
 * the save checks and posts. The grid is the working store: total() and Datos() read its cells
 * afresh at each call. Loading a creditor, finishing an edit and deleting rows each rewrite the
 * total box and have marco_ recompute the balance. valida() has to run before contabiliza(),
 * because it stores the fluctuation subaccount that Datos() then hands to the posting.
 */
#include "payments/TfrmPagoTerceros.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/RejillaPago.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "ui_TfrmPagoTerceros.h"

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmPagoTerceros, 32, QStringLiteral("Pago a terceros"))

TfrmPagoTerceros::TfrmPagoTerceros(QWidget *parent, MarcoPago &marco)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmPagoTerceros>()), marco_(marco) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    // A negative result becomes 0, the value for "no account". This must come before
    // LlenaAcreedores, which reads the id to fill the list.
    IDCtaPagoTerceros = std::max(0, func->IDCuentaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS")));
    LlenaAcreedores();
    PreparaGrid();
    ui->grdPagoTer->setItemDelegate(
        new EditorImportePago(ui->grdPagoTer, this, {cPagar}, [this](int) { EditingDone(); }));
    connect(ui->cbxPrestamosTer, &QComboBox::activated, this,
            qv::ui::conCapturaNumerica(this, [this] { cbxPrestamosTerChange(); }));
    connect(ui->btnEliminarPagoTer, &QPushButton::clicked, this, [this] { btnEliminarPagoTerClick(); });
}

// Defaulted here because destroying the unique_ptr needs the complete Ui class, which the header
// merely declares.
TfrmPagoTerceros::~TfrmPagoTerceros() = default;

QWidget *TfrmPagoTerceros::primerControl() {
    return ui->cbxPrestamosTer;
}

void TfrmPagoTerceros::LlenaAcreedores() {
    ui->cbxPrestamosTer->clear();
    qv::ui::Lista lista(ui->cbxPrestamosTer);
    lista.add(QStringLiteral("[Seleccione]"));
    if (IDCtaPagoTerceros > 0) {
        QStringList nombres;
        qv::ui::Lista l(&nombres);
        func->LlenaSubCuentasSinFluctuacion(IDCtaPagoTerceros, l);
        // If the helper adds its own placeholder it is dropped, so the one added above stays alone
        // at index 0 and an index from 1 up means a creditor.
        nombres.removeAll(QStringLiteral("[Seleccione]"));
        lista.append(nombres);
    }
    ui->cbxPrestamosTer->setCurrentIndex(0);
}

// The headings sit in row 0, a fixed row, since the Qt headers are hidden. Data therefore starts
// at row 1, where the row loops begin or end, and one blank row with a check box is left ready.
void TfrmPagoTerceros::PreparaGrid() {
    qv::ui::Grid *g = ui->grdPagoTer;
    g->clear();
    g->setColCount(cColumnas);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("Fecha"), QStringLiteral("Acreed Div."), QStringLiteral("No. Doc."),
                  QStringLiteral("Importe"), QStringLiteral("Saldo actual"), QStringLiteral("Importe a pagar"),
                  QStringLiteral("Moneda"), QStringLiteral("T.C."), QStringLiteral("IDAcreedorDiverso")});
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    const QList<int> anchos{22, 80, 200, 90, 90, 90, 100, 70, 60};
    for (int c = 0; c < anchos.size(); ++c) g->setColWidth(c, anchos[c]);
    g->setColHidden(cIDAcreedor, true);
    g->addCheckBox(0, 1, false);
}

void TfrmPagoTerceros::limpia() {
    // setCurrentIndex does not emit activated, so cbxPrestamosTerChange does not run and the ids,
    // grid and total box are reset by hand.
    ui->cbxPrestamosTer->setCurrentIndex(0);
    IDSubCtaPagoTerceros = IDSubCtaFluctPagoTerceros = 0;
    PreparaGrid();
    ui->edtImportePresTer->clear();
}

Currency TfrmPagoTerceros::total() const {
    Currency t;
    for (int r = 1; r < ui->grdPagoTer->rowCount(); ++r) t += celdaTolerante(ui->grdPagoTer, cPagar, r);
    return t;
}

void TfrmPagoTerceros::cbxPrestamosTerChange() {
    qv::ui::Grid *g = ui->grdPagoTer;
    // Rows with an amount to pay survive a change of creditor, and the new documents are added
    // below them. The loop goes from the last row up because each removal shifts the rows beneath
    // it.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (celdaTolerante(g, cPagar, r) <= Currency()) g->removeRowAt(r);
    if (IDCtaPagoTerceros <= 0) {
        IDCtaPagoTerceros = 0;
        qv::ui::message(QStringLiteral("No se encuentra en el catálogo la cuenta de Acreedores Diversos"));
        return;
    }
    IDSubCtaFluctPagoTerceros = 0;
    const int i = ui->cbxPrestamosTer->currentIndex();
    IDSubCtaPagoTerceros =
        i < 1 ? 0 : func->IDSubCuentaPorNombre(IDCtaPagoTerceros, ui->cbxPrestamosTer->currentText());
    marco_.CalculaSaldoPorAplicar();
    const Currency disponible = marco_.SaldoPorAplicar() + total();
    qv::db::Query q(
        func->Conexion(),
        QStringLiteral("SELECT idacreedordiverso, nomcuentacontable, numdocumento, fecha, totalpagar, "
                       "saldoapagar, tipocaja, numcajacomp, documento, tipomoneda, tipocambio FROM "
                       "vista_acreedores_caja_liq WHERE idempresa = :e AND idsucursal = :s AND "
                       "idcuentacontable = :c AND idmoneda = :m AND saldoapagar > 0 ORDER BY numdocumento"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("c"), IDSubCtaPagoTerceros)
        .bind(QStringLiteral("m"), marco_.pago().IDMonedaBanco);
    q.open();
    struct Doc {
        QStringList celdas;
        Currency saldo;
    };
    QVector<Doc> docs;
    for (; !q.eof(); q.next()) {
        const auto s = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
        // A document of type CAJA, in any case or padding, shows other fields as its number:
        // tipocaja B and numcajacomp 12 give "B 12". The order of the rows still follows
        // numdocumento.
        const QString numero = s("documento").trimmed().toUpper() == u"CAJA"
                                   ? s("tipocaja") + QLatin1Char(' ') + s("numcajacomp")
                                   : s("numdocumento");
        const Currency saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
        // These texts start at column 1, so column c sits at index c - 1. The empty one at index 5
        // keeps the place of cPagar, column 6, until the amounts are known.
        docs << Doc{{q.field(QStringLiteral("fecha")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")),
                     s("nomcuentacontable"), numero, qv::conMascara(q.field(QStringLiteral("totalpagar")).asCurrency()),
                     qv::conMascara(saldo), QString(), s("tipomoneda"),
                     qv::conMascara(q.field(QStringLiteral("tipocambio")).asCurrency(), 4), s("idacreedordiverso")},
                    saldo};
    }
    q.close();
    QVector<Currency> saldos;
    for (const Doc &d : docs) saldos << d.saldo;
    // The sharing out needs all the balances at once, hence the separate passes. The loop below
    // reads propuestos[k] for each document, so repartePago has to return one amount per balance,
    // in the same order.
    const QVector<Currency> propuestos = repartePago(saldos, disponible);
    for (int k = 0; k < docs.size(); ++k) {
        const int fila = g->addRow();
        g->addCheckBox(0, fila, false);
        QStringList celdas = docs[k].celdas;
        celdas[cPagar - 1] = qv::conMascara(propuestos[k]);
        g->setRow(fila, celdas, 1);
    }
    if (g->rowCount() < 2) {
        g->addRow();
        g->addCheckBox(0, 1, false);
    }
    EditingDone();
}

// The balance is recomputed before enfocaGuardarSiSaldado, so that call works with the new
// amounts.
void TfrmPagoTerceros::EditingDone() {
    ui->edtImportePresTer->setText(qv::conMascara(total()));
    marco_.CalculaSaldoPorAplicar();
    enfocaGuardarSiSaldado(this, marco_);
}

void TfrmPagoTerceros::btnEliminarPagoTerClick() {
    quitaFilasMarcadas(ui->grdPagoTer, cColumnas);
    ui->edtImportePresTer->setText(qv::conMascara(total()));
    marco_.CalculaSaldoPorAplicar();
}

// Grid row r becomes filas[r - 1]. Blank rows are copied too, and an empty id cell becomes 0
// because toInt gives 0 for text that is not a number.
PagoTerceros TfrmPagoTerceros::Datos() const {
    PagoTerceros t;
    t.idSubCuenta = IDSubCtaPagoTerceros;
    t.idSubCtaFluctuacion = IDSubCtaFluctPagoTerceros;
    if (ui->cbxPrestamosTer->currentIndex() > 0) t.nombre = ui->cbxPrestamosTer->currentText();
    const qv::ui::Grid *g = ui->grdPagoTer;
    for (int r = 1; r < g->rowCount(); ++r) {
        FilaPagoTercero f;
        f.acreedor = g->cell(cAcreedor, r);
        f.importe = celdaTolerante(g, cPagar, r);
        f.moneda = g->cell(cMoneda, r).trimmed();
        f.tipoCambio = celdaTolerante(g, cTipoCambio, r);
        f.idAcreedor = g->cell(cIDAcreedor, r).toInt();
        t.filas << f;
    }
    return t;
}

bool TfrmPagoTerceros::valida(Pago &p) {
    qv::ui::compruebaNumeros(ui->grdPagoTer, {cPagar});
    if (!p.enPesos()) p.TipoCambio = marco_.TipoCambioCapturado();
    PagoTerceros t = Datos();
    const QString m = RevisaPagoTerceros(p, t);
    // Stored whether or not the check passes. The panel's other assignments to this member set it
    // to 0, so without this line contabiliza would post with fluctuation subaccount 0.
    IDSubCtaFluctPagoTerceros = t.idSubCtaFluctuacion;
    if (m.isEmpty()) return true;
    qv::ui::message(m);
    // The creditor list takes the focus when either subaccount is missing; for other messages the
    // focus is not moved.
    if (isVisible() && (t.idSubCuenta <= 0 || t.idSubCtaFluctuacion <= 0)) ui->cbxPrestamosTer->setFocus();
    return false;
}

void TfrmPagoTerceros::contabiliza(Pago &p) {
    PagoTerceros t = Datos();
    ContabilizarPagoTerceros(p, t);
}
