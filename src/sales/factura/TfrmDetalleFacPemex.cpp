/*
 * Collects nine purchase references in a modeless dialog and turns them into a block of labelled
 * text lines for the window that opened it. Enter walks through the fields in order and ends on
 * the apply button, which builds the block, shows it in the memo, passes it to Receptor and hides
 * the dialog. Hiding does not clear anything, so the texts typed are still there at the next show
 * until the clear button empties them. A global QPointer tracks the single instance and turns null
 * by itself when the dialog is deleted.
 */
#include "sales/factura/TfrmDetalleFacPemex.h"

#include "platform/ui/EnterKey.h"
#include "ui_TfrmDetalleFacPemex.h"

#include <iterator>

QPointer<TfrmDetalleFacPemex> frmDetalleFacPemex;

// Deleting the dialog clears the QPointer, so a second call finds null and does nothing.
void LiberarDetalleFacPemex() {
    if (frmDetalleFacPemex) delete frmDetalleFacPemex.data();
}

TfrmDetalleFacPemex::TfrmDetalleFacPemex(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmDetalleFacPemex>()) {
    ui->setupUi(this);
    setModal(false);
    auto *u = ui.get();
    connect(u->btnAplicar, &QPushButton::clicked, this, [this] { btnAplicarClick(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnSalida, &QPushButton::clicked, this, [this] { btnSalidaClick(); });
    // Enter moves on only from a field that holds something; from the payment
    // days it reaches "Aplicar", where Enter applies.
    QLineEdit *campos[] = {u->edtContrato,   u->edtSolicitud, u->edtPosicionFin,     u->edtCentroGestor, u->edtOIE,
                           u->edtReserva,    u->edtPosicion,  u->edtAreaSolicitante, u->edtCondPago};
    const int n = int(std::size(campos));
    for (int i = 0; i < n; ++i) {
        QLineEdit *e = campos[i];
        // Each field leads to the next one in the array and the last leads to the apply button, so
        // the array's order is the order in which Enter moves.
        QWidget *siguiente = i + 1 < n ? static_cast<QWidget *>(campos[i + 1]) : u->btnAplicar;
        qv::ui::onEnter(e, [e, siguiente] {
            if (!e->text().trimmed().isEmpty()) siguiente->setFocus();
        });
    }
    qv::ui::enterClicks(u->btnAplicar);
    btnLimpiarClick();
}

TfrmDetalleFacPemex::~TfrmDetalleFacPemex() = default;

// The focus is set on every show, because the dialog is hidden and shown again rather than
// rebuilt.
void TfrmDetalleFacPemex::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    ui->edtContrato->setFocus();
}

// Four lines of two blanks come first, to set the block apart from the text before it. The fields
// go in as typed, except the payment days, which are trimmed: " 30 " gives "CONDICIONES DE PAGO  :
// 30 DIAS". An empty field still gives its label line.
QString TfrmDetalleFacPemex::Bloque() const {
    const auto *u = ui.get();
    const QStringList lineas{QStringLiteral("  "),
                             QStringLiteral("  "),
                             QStringLiteral("  "),
                             QStringLiteral("  "),
                             QStringLiteral("CONTRATO             : ") + u->edtContrato->text(),
                             QStringLiteral("SOLICITUD DEL PEDIDO : ") + u->edtSolicitud->text(),
                             QStringLiteral("POSICION FINANCIERAS : ") + u->edtPosicionFin->text(),
                             QStringLiteral("CENTRO GESTOR        : ") + u->edtCentroGestor->text(),
                             QStringLiteral("O.I.E                : ") + u->edtOIE->text(),
                             QStringLiteral("RESERVA              : ") + u->edtReserva->text(),
                             QStringLiteral("POSICION             : ") + u->edtPosicion->text(),
                             QStringLiteral("AREA SOLICITANTE     : ") + u->edtAreaSolicitante->text(),
                             QStringLiteral("CONDICIONES DE PAGO  : ") + u->edtCondPago->text().trimmed() +
                                 QStringLiteral(" DIAS")};
    QString bloque;
    for (const QString &l : lineas) bloque += l + QLatin1Char('\n');
    return bloque;
}

void TfrmDetalleFacPemex::btnAplicarClick() {
    ui->mmoLines->setPlainText(Bloque());
    const QString bloque = Bloque();
    // Receptor may be unset, and calling an empty std::function throws.
    if (Receptor) Receptor(bloque);
    hide();
}

void TfrmDetalleFacPemex::btnLimpiarClick() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtContrato, u->edtSolicitud, u->edtPosicionFin, u->edtCentroGestor, u->edtOIE,
                         u->edtReserva, u->edtPosicion, u->edtAreaSolicitante, u->edtCondPago})
        e->clear();
}

void TfrmDetalleFacPemex::btnSalidaClick() {
    hide();
}
