/*
 * Offers the pending petty-cash boxes of a year, holds the ones being paid in Filas and shows them
 * in two grids. LlenaCajasPendientes fills the list and fixes the year in ejercicio_;
 * btnSelCajaClick sends the selected texts and that year to AplicaCajas, and muestra then redraws
 * both grids from Filas. An amount edited in the upper grid goes back into Filas, so total, valida
 * and contabiliza work from Filas and not from cells. Whatever changes Filas by hand has to be
 * followed by muestra and by a new balance in marco_.
 */
#include "payments/TfrmReembolsoCaja.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_TfrmReembolsoCaja.h"

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmReembolsoCaja, 13, QStringLiteral("Reembolso caja chica"))

TfrmReembolsoCaja::TfrmReembolsoCaja(QWidget *parent, MarcoPago &marco)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmReembolsoCaja>()), marco_(marco) {
    ui->setupUi(this);
    ui->lbxNumCaja->setSelectionMode(QAbstractItemView::MultiSelection);
    connect(ui->btnSelCaja, &QPushButton::clicked, this, [this] { btnSelCajaClick(); });
    connect(ui->btnCancelarCaja, &QPushButton::clicked, this, [this] { btnCancelarCajaClick(); });
    qv::ui::onEnter(ui->edtEjercicioCaja, [this] { LlenaCajasPendientes(); });
    qv::ui::onEnter(ui->lbxNumCaja, [this] { ui->btnSelCaja->click(); });
    qv::ui::Grid *g = ui->grdCaja;
    g->setColCount(7);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, {QString(), QStringLiteral("Caja Chica No."), QStringLiteral("Fecha Caja"), QStringLiteral("Total"),
                  QStringLiteral("Imp a Aplicar"), QStringLiteral("IDCaja"), QStringLiteral("Total Caja")});
    g->setColHidden(5, true);
    g->setColHidden(6, true);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Only the amount to apply is typed; the total follows it.
    connect(g, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        // Row 0 is the heading, so grid row fila belongs to Filas[fila - 1]. The grid keeps a
        // blank data row when Filas is empty: an edit there gives 1 > 0 and is dropped before it
        // can index past the end.
        if (col != 4 || fila < 1 || fila > Filas.size()) return;
        qv::ui::capturaNumerica(this, [&] {
            Filas[fila - 1].importe = qv::ui::importeDe(ui->grdCaja, 4, fila);
            ui->edtTotalCaja->setText(qv::conMascara(total()));
            marco_.CalculaSaldoPorAplicar();
        });
    });
    qv::ui::Grid *d = ui->grdCajaChica;
    d->setColCount(7);
    d->setRowCount(2);
    d->setFixedRows(1);
    d->setRow(0, {QString(), QStringLiteral("Descripcion"), QStringLiteral("RFC"), QStringLiteral("Subtotal"),
                  QStringLiteral("IVA"), QStringLiteral("Total"), QStringLiteral("IDCaja")});
    d->setColHidden(6, true);
    d->horizontalHeader()->setVisible(false);
    d->verticalHeader()->setVisible(false);
    d->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Runs last because it loads the year's list and draws both grids, which need their columns
    // set by then.
    limpia();
}

TfrmReembolsoCaja::~TfrmReembolsoCaja() = default;

QWidget *TfrmReembolsoCaja::primerControl() {
    return ui->edtEjercicioCaja;
}

Currency TfrmReembolsoCaja::total() const {
    return TotalCajasPago(Filas);
}

void TfrmReembolsoCaja::LlenaCajasPendientes() {
    int ejercicio = qv::ui::enteroDe(ui->edtEjercicioCaja);
    // A year of 1900 or less counts as not given: typing 25 takes the year of the payment's
    // capture date, or today's year when that date is invalid or itself not after 1900.
    if (ejercicio <= 1900) {
        const QDateTime fecha = marco_.pago().FechaCaptura;
        ejercicio = fecha.isValid() && fecha.date().year() > 1900 ? fecha.date().year() : QDate::currentDate().year();
    }
    // Kept apart from the edit box so that btnSelCajaClick applies boxes with the year the list
    // was loaded for, even if another year has been typed since without Enter.
    ejercicio_ = ejercicio;
    ui->edtEjercicioCaja->setText(QString::number(ejercicio));
    ui->lbxNumCaja->clear();
    ui->lbxNumCaja->addItems(CajasPendientes(ejercicio));
}

void TfrmReembolsoCaja::muestra() {
    // Writing the amount column would fire cellChanged, which would write into Filas and
    // recalculate the balance halfway through the redraw.
    const QSignalBlocker b(ui->grdCaja);
    qv::ui::Grid *g = ui->grdCaja;
    // One heading row plus one per box, with a blank data row when there are none: 0 boxes give 2
    // rows, 3 boxes give 4.
    g->setRowCount(std::max<int>(2, Filas.size() + 1));
    g->clearCells();
    g->setRow(0, {QString(), QStringLiteral("Caja Chica No."), QStringLiteral("Fecha Caja"), QStringLiteral("Total"),
                  QStringLiteral("Imp a Aplicar"), QStringLiteral("IDCaja"), QStringLiteral("Total Caja")});
    for (int i = 0; i < Filas.size(); ++i) {
        const FilaCajaPago &f = Filas[i];
        g->addCheckBox(0, i + 1, false);
        // The values start at column 1, after the check box, so their order must follow the
        // headings: the amount has to land in column 4, the one the edit handler reads.
        g->setRow(i + 1,
                  {f.etiqueta, f.fecha.toString(QStringLiteral("dd/MM/yyyy")), qv::conMascara(f.saldo),
                   qv::conMascara(f.importe), QString::number(f.idCajaChica), qv::conMascara(f.total)},
                  1);
    }
    qv::ui::Grid *d = ui->grdCajaChica;
    // Keeps the heading and drops the receipts of the previous drawing; addRow then appends below
    // it.
    d->setRowCount(1);
    for (const FilaCajaPago &f : Filas) {
        qv::db::Query q(func->Conexion(), QStringLiteral("SELECT descripcion, rfc, subtotal, iva, total, "
                                                         "idcuentacontable FROM vista_caja_chica_detalles WHERE "
                                                         "idcajachica = :c ORDER BY idcajachicadetalle"));
        q.bind(QStringLiteral("c"), f.idCajaChica);
        for (q.open(); !q.eof(); q.next()) {
            const int cuenta = int(q.field(QStringLiteral("idcuentacontable")).asInt64());
            // Receipt lines posted to the exempt gasoline account are left out of the display.
            // With no such account set (0 or less) nothing is filtered, not even a line whose own
            // account is 0.
            if (marco_.pago().Cuentas.IDSubCtaGasolinaExenta > 0 &&
                cuenta == marco_.pago().Cuentas.IDSubCtaGasolinaExenta)
                continue;
            const int r = d->addRow();
            d->setRow(r,
                      {q.field(QStringLiteral("descripcion")).asString(), q.field(QStringLiteral("rfc")).asString(),
                       qv::conMascara(q.field(QStringLiteral("subtotal")).asCurrency()),
                       qv::conMascara(q.field(QStringLiteral("iva")).asCurrency()),
                       qv::conMascara(q.field(QStringLiteral("total")).asCurrency()), QString::number(f.idCajaChica)},
                      1);
        }
    }
    if (d->rowCount() < 2) d->setRowCount(2);
    ui->edtTotalCaja->setText(Filas.isEmpty() ? QString() : qv::conMascara(total()));
}

void TfrmReembolsoCaja::btnSelCajaClick() {
    // The balance is brought up to date before it is passed as the limit to AplicaCajas, and again
    // at the end because Filas may have changed.
    marco_.CalculaSaldoPorAplicar();
    QStringList elegidas;
    for (int i = 0; i < ui->lbxNumCaja->count(); ++i)
        if (ui->lbxNumCaja->item(i)->isSelected()) elegidas << ui->lbxNumCaja->item(i)->text();
    QString mensaje;
    AplicaCajas(elegidas, ejercicio_, marco_.SaldoPorAplicar(), Filas, mensaje);
    muestra();
    if (!mensaje.isEmpty()) qv::ui::message(mensaje);
    marco_.CalculaSaldoPorAplicar();
}

void TfrmReembolsoCaja::btnCancelarCajaClick() {
    // Goes from the last row up, since removing an entry shifts the later ones: with rows 2 and 3
    // checked, Filas[2] goes first and Filas[1] is still the entry of row 2. The size test skips
    // the blank row of an empty grid.
    for (int f = ui->grdCaja->rowCount() - 1; f >= 1; --f)
        if (f - 1 < Filas.size() && ui->grdCaja->isChecked(0, f)) Filas.remove(f - 1);
    muestra();
    ui->lbxNumCaja->setFocus();
    marco_.CalculaSaldoPorAplicar();
}

void TfrmReembolsoCaja::limpia() {
    Filas.clear();
    // Emptied before the list is loaded, so the year falls back to that of the capture date
    // instead of the last one typed.
    ui->edtEjercicioCaja->clear();
    LlenaCajasPendientes();
    muestra();
    ui->edtTotalCaja->clear();
}

bool TfrmReembolsoCaja::valida(Pago &p) {
    const QString m = RevisaCajasPago(Filas, p.FechaCaptura.date(), p.Cuentas.IDSubCtaCajasChicas);
    if (m.isEmpty()) return true;
    // A message made of blanks alone still stops the save; it is replaced by a general text so
    // that the dialog is not empty.
    qv::ui::message(m.trimmed().isEmpty() ? QStringLiteral("Hay errores en la captura de cajas") : m);
    ui->lbxNumCaja->setFocus();
    return false;
}

void TfrmReembolsoCaja::contabiliza(Pago &p) {
    ContabilizarCajaChica(p, Filas);
}
