/*
 * Lists a bank's open loans and works out each row's IVA and total from the amounts typed in. The
 * term buttons choose the major account and refill the bank list, the bank choice refills the
 * grid, and an edited amount or a toggled IVA box goes through CalculaFila() to EditingDone(). The
 * loan id, the IVA rate and the split of the IVA are kept as text in hidden columns. Filas()
 * rebuilds the rows from the cells for the total, the check and the posting.
 */
#include "payments/TfrmPrestamosBancarios.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/RejillaPago.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "ui_TfrmPrestamosBancarios.h"

#include <QCheckBox>

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmPrestamosBancarios, 33, QStringLiteral("Pago a préstamos bancarios"))

TfrmPrestamosBancarios::TfrmPrestamosBancarios(QWidget *parent, MarcoPago &marco)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmPrestamosBancarios>()), marco_(marco) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    PreparaGrid();
    // The five amount columns share one editor, whose callback passes the edited row to
    // CalculaFila.
    ui->grdPresBan->setItemDelegate(new EditorImportePago(ui->grdPresBan, this,
                                                          {cCapital, cInteres, cMoratorios, cOtros, cIVA},
                                                          [this](int fila) { CalculaFila(fila); }));
    connect(ui->rbtCortoPlazo, &QRadioButton::clicked, this, [this] { rgpTipoPlazoClick(); });
    connect(ui->rbtLargoPlazo, &QRadioButton::clicked, this, [this] { rgpTipoPlazoClick(); });
    connect(ui->cbxPresBan, &QComboBox::activated, this, [this] { cbxPresBanChange(); });
    // Enter runs the handler for the bank already selected, which reloads its loans and discards
    // amounts typed so far.
    qv::ui::onEnter(ui->cbxPresBan, [this] { cbxPresBanChange(); });
    // Enter after "Moratorios" skips "Otros".
    connect(ui->grdPresBan, &QTableWidget::currentCellChanged, this,
            [this](int fila, int col, int filaAnt, int colAnt) {
                // Moving on to cIVA raises this signal again, now with cOtros as the column left,
                // so the test fails and the jump is not repeated. The signal tells which cells
                // were left and entered, not which key was used.
                if (fila == filaAnt && colAnt == cMoratorios && col == cOtros)
                    ui->grdPresBan->setCurrentCell(fila, cIVA);
            });
    // The boxes put the IVA of the parts they name in the rows.
    for (QCheckBox *c : {ui->chkIVAInt, ui->chkIVAMora, ui->chkIVAOtros})
        connect(c, &QCheckBox::toggled, this, [this] {
            // The boxes apply to the whole grid, so each row is worked out again.
            for (int r = 1; r < ui->grdPresBan->rowCount(); ++r) CalculaFila(r);
        });
    // setChecked does not emit clicked, so the handler is called by hand to load the first bank
    // list.
    ui->rbtCortoPlazo->setChecked(true);
    rgpTipoPlazoClick();
}

TfrmPrestamosBancarios::~TfrmPrestamosBancarios() = default;

QWidget *TfrmPrestamosBancarios::primerControl() {
    return ui->cbxPresBan;
}

void TfrmPrestamosBancarios::PreparaGrid() {
    qv::ui::Grid *g = ui->grdPresBan;
    g->clear();
    g->setColCount(cColumnas);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(
        0, {QString(), QStringLiteral("No. Operación"), QStringLiteral("Fecha Docto."), QStringLiteral("Fecha Venc."),
            QStringLiteral("Total Préstamo"), QStringLiteral("Amort'n Capital"), QStringLiteral("Intereses"),
            QStringLiteral("Moratorios"), QStringLiteral("Otros"), QStringLiteral("IVA"),
            QStringLiteral("Total del Pago"), QStringLiteral("IDPréstamo"), QStringLiteral("Porcentaje de IVA"),
            QStringLiteral("IVA intereses"), QStringLiteral("IVA moratorios"), QStringLiteral("IVA otros")});
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->setRowHeight(0, 32);
    // Widths for the eleven visible columns, 0 to 10. The columns from cIDPrestamo on are hidden
    // and carry values that Filas() reads.
    const QList<int> anchos{22, 64, 70, 70, 80, 80, 70, 70, 70, 60, 80};
    for (int c = 0; c < anchos.size(); ++c) g->setColWidth(c, anchos[c]);
    for (int c = cIDPrestamo; c < cColumnas; ++c) g->setColHidden(c, true);
    g->addCheckBox(0, 1, false);
}

// The chosen term and its bank list stay as they are. Setting the index does not emit activated,
// so the subaccount, grid and total are reset here.
void TfrmPrestamosBancarios::limpia() {
    ui->cbxPresBan->setCurrentIndex(0);
    IDSubCtaPrestamoBancario = 0;
    PreparaGrid();
    ui->edtTotalPresBan->clear();
}

void TfrmPrestamosBancarios::rgpTipoPlazoClick() {
    if (ui->rbtCortoPlazo->isChecked()) {
        IDCtaPrestamosBancarios = func->IDCuentaPorNomFijo(QStringLiteral("PRESTAMOS BANCARIOS CORTO PLAZO"));
        TipoPlazo = QStringLiteral("Corto Plazo");
    } else if (ui->rbtLargoPlazo->isChecked()) {
        IDCtaPrestamosBancarios = func->IDCuentaPorNomFijo(QStringLiteral("PRESTAMOS BANCARIOS LARGO PLAZO"));
        TipoPlazo = QStringLiteral("Largo Plazo");
    } else {
        IDCtaPrestamosBancarios = 0;
        TipoPlazo.clear();
    }
    ui->cbxPresBan->clear();
    qv::ui::Lista lista(ui->cbxPresBan);
    func->LlenaSubCuentasSucursal(std::max(0, IDCtaPrestamosBancarios), lista);
    // The placeholder is added when the filled list does not already start with it, so index 0 is
    // not a bank. cbxPresBanChange and contabiliza rely on this.
    if (ui->cbxPresBan->count() == 0 || ui->cbxPresBan->itemText(0) != u"[Seleccione]")
        ui->cbxPresBan->insertItem(0, QStringLiteral("[Seleccione]"));
    ui->cbxPresBan->setCurrentIndex(0);
}

void TfrmPrestamosBancarios::cbxPresBanChange() {
    if (IDCtaPrestamosBancarios <= 0) {
        IDSubCtaPrestamoBancario = 0;
        qv::ui::message(QStringLiteral("No se encuentra en el catálogo la cuenta de Préstamos Bancarios ") + TipoPlazo);
        return;
    }
    const int i = ui->cbxPresBan->currentIndex();
    IDSubCtaPrestamoBancario =
        i < 1 ? 0 : std::max(0, func->IDSubCuentaPorNombre(IDCtaPrestamosBancarios, ui->cbxPresBan->currentText()));
    qv::ui::Grid *g = ui->grdPresBan;
    // Cutting back to the heading row drops the listed loans and their typed amounts, even when
    // the same bank is picked again.
    g->setRowCount(1);
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idprestamo, numprestamo, fecha, importeprestamo, fechavencimiento FROM "
                                   "vista_prestamos_datos_principales WHERE idcuentacontable = :c AND activo = 1 AND "
                                   "saldoapagar > 0 ORDER BY fechavencimiento"));
    // With no bank chosen the query still runs, bound to subaccount 0.
    q.bind(QStringLiteral("c"), IDSubCtaPrestamoBancario);
    for (q.open(); !q.eof(); q.next()) {
        const auto fecha = [&q](const char *c) {
            return q.field(QString::fromLatin1(c)).asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        };
        const int fila = g->addRow();
        g->addCheckBox(0, fila, false);
        // Fills columns 1 to 4 and leaves the amounts from cCapital on empty for the user. The
        // loan id is set separately because its hidden column lies further right.
        g->setRow(fila,
                  {q.field(QStringLiteral("numprestamo")).asString(), fecha("fecha"), fecha("fechavencimiento"),
                   qv::conMascara(q.field(QStringLiteral("importeprestamo")).asCurrency())},
                  cNumero);
        g->setCell(cIDPrestamo, fila, q.field(QStringLiteral("idprestamo")).asString());
    }
    q.close();
    if (g->rowCount() < 2) {
        g->addRow();
        g->addCheckBox(0, 1, false);
    }
    EditingDone();
}

void TfrmPrestamosBancarios::CalculaFila(int fila) {
    qv::ui::Grid *g = ui->grdPresBan;
    // The IVA rate is looked up for the payment's Ejercicio, or for the current year while that is
    // not positive.
    const int ejercicio = marco_.pago().Ejercicio > 0 ? marco_.pago().Ejercicio : QDate::currentDate().year();
    FilaPrestamoBancario f;
    f.interes = celdaTolerante(g, cInteres, fila);
    f.moratorios = celdaTolerante(g, cMoratorios, fila);
    f.otros = celdaTolerante(g, cOtros, fila);
    f.iva = celdaTolerante(g, cIVA, fila);
    f.porcIVA = func->PorcentajeAnual(QStringLiteral("IVA"), ejercicio);
    // This call sets the split that is read further down and can change f.iva, so it comes after
    // the cells are read and before the total is summed.
    IVAPorPartes(f, ui->chkIVAInt->isChecked(), ui->chkIVAMora->isChecked(), ui->chkIVAOtros->isChecked());
    // A row without IVA carries rate 0, whatever the rate of the year.
    if (f.iva <= Currency()) f.porcIVA = Currency();
    // Summed from the cells because f.capital is not filled here. Capital 1000, interest 200 and
    // an IVA of 32, with the rest at zero, give 1232.
    Currency total = f.iva;
    for (int c : {cCapital, cInteres, cMoratorios, cOtros}) total += celdaTolerante(g, c, fila);
    g->setCell(cIVA, fila, qv::conMascara(f.iva));
    g->setCell(cTotal, fila, qv::conMascara(total));
    // Filas() reads this text back through celdaTolerante, so its format has to stay one that
    // function can read as a number.
    g->setCell(cPorcIVA, fila, TasaComoNombre(f.porcIVA));
    // When the IVA is not split the three cells are emptied, so a split from an earlier
    // calculation does not reach the posting.
    const bool porPartes = f.ivaPorPartes();
    g->setCell(cIVAInt, fila, porPartes ? qv::conMascara(f.ivaInteres) : QString());
    g->setCell(cIVAMora, fila, porPartes ? qv::conMascara(f.ivaMoratorios) : QString());
    g->setCell(cIVAOtros, fila, porPartes ? qv::conMascara(f.ivaOtros) : QString());
    EditingDone();
}

// The cTotal cell is not read back. total() uses f.total() instead, so that column is just for
// display.
QVector<FilaPrestamoBancario> TfrmPrestamosBancarios::Filas() const {
    QVector<FilaPrestamoBancario> filas;
    const qv::ui::Grid *g = ui->grdPresBan;
    for (int r = 1; r < g->rowCount(); ++r) {
        FilaPrestamoBancario f;
        f.numero = g->cell(cNumero, r);
        f.capital = celdaTolerante(g, cCapital, r);
        f.interes = celdaTolerante(g, cInteres, r);
        f.moratorios = celdaTolerante(g, cMoratorios, r);
        f.otros = celdaTolerante(g, cOtros, r);
        f.iva = celdaTolerante(g, cIVA, r);
        f.porcIVA = celdaTolerante(g, cPorcIVA, r);
        f.ivaInteres = celdaTolerante(g, cIVAInt, r);
        f.ivaMoratorios = celdaTolerante(g, cIVAMora, r);
        f.ivaOtros = celdaTolerante(g, cIVAOtros, r);
        f.idPrestamo = g->cell(cIDPrestamo, r).toInt();
        filas << f;
    }
    return filas;
}

Currency TfrmPrestamosBancarios::total() const {
    Currency t;
    for (const FilaPrestamoBancario &f : Filas()) t += f.total();
    return t;
}

// Unlike the other panels, this one does not call enfocaGuardarSiSaldado. Toggling an IVA box runs
// this once per row, through CalculaFila.
void TfrmPrestamosBancarios::EditingDone() {
    ui->edtTotalPresBan->setText(qv::conMascara(total()));
    marco_.CalculaSaldoPorAplicar();
}

bool TfrmPrestamosBancarios::valida(Pago &) {
    // Just the five columns open to typing are checked; the total, the rate and the split are
    // written by CalculaFila.
    qv::ui::compruebaNumeros(ui->grdPresBan, {cCapital, cInteres, cMoratorios, cOtros, cIVA});
    const QString m = RevisaPrestamosBancarios(Filas());
    if (m.isEmpty()) return true;
    qv::ui::message(m);
    return false;
}

void TfrmPrestamosBancarios::contabiliza(Pago &p) {
    // The subaccount is the one stored by cbxPresBanChange, while the name is read from the list
    // now and is empty on the placeholder.
    ContabilizarPrestamosBancarios(p, IDSubCtaPrestamoBancario,
                                   ui->cbxPresBan->currentIndex() > 0 ? ui->cbxPresBan->currentText() : QString(),
                                   Filas());
}
