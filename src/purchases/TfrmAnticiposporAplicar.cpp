/*
 * Lists the open advances of one supplier and applies the amounts typed against them to one
 * invoice. The opener sets the ids before showing the window; the first show loads the invoice and
 * its advances through aplica_. Grid row r and filas_[r] are the same advance, so nothing may sort
 * or remove rows in one of them alone. A changed cell recomputes the balance left, and the apply
 * button copies the typed amounts into filas_ and passes them to aplica_, closing the window on
 * success and reloading it on refusal.
 */
#include "purchases/TfrmAnticiposporAplicar.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Dialogs.h"
#include "ui_TfrmAnticiposporAplicar.h"

#include <QShowEvent>

using qv::Currency;

namespace {
// The amount column the clerk types in; the others are read only.
constexpr int kImporte = 4;
}  // namespace

TfrmAnticiposporAplicar::TfrmAnticiposporAplicar(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAnticiposporAplicar>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    ui->grdAnticipos->setColumnCount(5);
    ui->grdAnticipos->setHorizontalHeaderLabels({QString(), QStringLiteral("Fecha"), QStringLiteral("Total"),
                                                 QStringLiteral("Saldo x Aplicar"), QStringLiteral("Importe")});
    ui->grdAnticipos->setColumnWidth(0, 25);
    // cellChanged also fires for changes made by code, so the methods that fill cells block the
    // grid's signals while they write.
    connect(ui->grdAnticipos, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (c == 0)
            grdAnticiposCheckBoxClick(r);
        else
            grdAnticiposEditingDone();
    });
    connect(ui->btnAplicar, &QPushButton::clicked, this, [this] { btnAplicarClick(); });
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
}

TfrmAnticiposporAplicar::~TfrmAnticiposporAplicar() = default;

void TfrmAnticiposporAplicar::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimized window is
    // restored; loading again then would wipe the amounts already typed.
    if (!event->spontaneous()) CargarAnticipos();
}

void TfrmAnticiposporAplicar::CargarAnticipos() {
    ui->grdAnticipos->setRowCount(0);
    if (!aplica_.Carga(IDFactura, IDProveedor, TipoPersona)) {
        qv::ui::message(aplica_.Mensaje);
        return;
    }
    {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT nomproveedor FROM proveedores WHERE idproveedor = :p"));
        q.bind(QStringLiteral("p"), IDProveedor);
        q.open();
        ui->edtNomPersona->setText(q.field(QStringLiteral("nomproveedor")).asString());
    }
    filas_ = aplica_.Abiertos();
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT totalanticipo, saldoporaplicar FROM vista_anticipos WHERE idanticipo = :a"));
    const QSignalBlocker b(ui->grdAnticipos);
    for (const AnticipoAAplicar &a : filas_) {
        q.bind(QStringLiteral("a"), a.idAnticipo);
        q.open();
        const int r = ui->grdAnticipos->rowCount();
        ui->grdAnticipos->insertRow(r);
        auto *marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        marca->setCheckState(Qt::Unchecked);
        ui->grdAnticipos->setItem(r, 0, marca);
        const QStringList textos = {a.fecha.toString(QStringLiteral("dd/MM/yyyy")),
                                    qv::conMascara(q.field(QStringLiteral("totalanticipo")).asCurrency()),
                                    qv::conMascara(q.field(QStringLiteral("saldoporaplicar")).asCurrency())};
        for (int c = 0; c < 3; ++c) {
            auto *i = new QTableWidgetItem(textos[c]);
            i->setFlags(Qt::ItemIsEnabled);
            ui->grdAnticipos->setItem(r, c + 1, i);
        }
        // An item is editable by default, unlike the ones built above. It has to exist even while
        // empty, because the tick handler gives up on a row without it.
        ui->grdAnticipos->setItem(r, kImporte, new QTableWidgetItem);
        q.close();
    }
    // Called by hand because the blocked grid announced none of the new cells. With no amount
    // typed yet, the balance left equals the invoice's.
    grdAnticiposEditingDone();
}

void TfrmAnticiposporAplicar::grdAnticiposCheckBoxClick(int fila) {
    // Ticking proposes the advance's whole balance; unticking drops it.
    QTableWidget *g = ui->grdAnticipos;
    const QTableWidgetItem *marca = g->item(fila, 0);
    QTableWidgetItem *importe = g->item(fila, kImporte);
    if (!marca || !importe) return;
    {
        const QSignalBlocker b(g);
        const QTableWidgetItem *saldo = g->item(fila, 3);
        importe->setText(marca->checkState() == Qt::Checked && saldo ? saldo->text() : QString());
    }
    grdAnticiposEditingDone();
}

void TfrmAnticiposporAplicar::grdAnticiposEditingDone() {
    // While this object is in scope a half-typed text reads as 0 instead of throwing. With an
    // invoice balance of 1,000 and rows of 300 and 200, the second edit shows 500.
    qv::LecturaTolerante tolerante;
    Currency suma;
    for (int r = 0; r < ui->grdAnticipos->rowCount(); ++r)
        if (auto *i = ui->grdAnticipos->item(r, kImporte)) suma += qv::importeDeTexto(i->text());
    ui->edtSaldoFac->setText(qv::conMascara(aplica_.SaldoFactura()));
    ui->edtSaldoporAplicar->setText(qv::conMascara(aplica_.SaldoFactura() - suma));
}

void TfrmAnticiposporAplicar::btnAplicarClick() {
    for (int r = 0; r < filas_.size(); ++r) {
        const QTableWidgetItem *i = ui->grdAnticipos->item(r, kImporte);
        // No tolerant reader here: the first text that is not a number stops the whole application
        // before anything reaches aplica_.
        try {
            filas_[r].importe = i ? qv::importeDeTexto(i->text()) : Currency();
        } catch (const qv::TextConversionError &e) {
            qv::ui::message(e.message());
            return;
        }
    }
    // The full list goes, rows at 0 included. When it is refused, the reload reads the balances
    // again and discards the typed amounts.
    const bool ok = aplica_.Aplica(filas_);
    qv::ui::message(aplica_.Mensaje);
    if (ok)
        close();
    else
        CargarAnticipos();
}
