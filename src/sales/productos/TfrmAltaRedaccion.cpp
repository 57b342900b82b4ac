/*
 * Captures one numbered free text and stores it as a product of the catalogue that the opener's
 * fields select. Showing the window fills in the missing defaults and proposes a number; Enter in
 * the number field, or leaving it, looks the number up and locks the text and the save button when
 * it is taken. Saving settles the number and adds the product inside one transaction, then clears
 * the window for another text or closes it. NumPropuesto ties these steps together, since the save
 * receives both the number proposed and the number typed.
 */
#include "sales/productos/TfrmAltaRedaccion.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "pickers/TfrmBusquedaProductos.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/WriteGuard.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaRedaccion.h"

#include <QShowEvent>

TfrmAltaRedaccion *frmAltaRedaccion = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaRedaccion, frmAltaRedaccion, QV_MODO(Origen), QV_MODO(TipoProducto), QV_MODO(TipoFactura),
                    QV_MODO(IDCliente), QV_MODO(IDCuentaContable), QV_MODO(EsFijo))

namespace {
// Counted in UTF-16 units, as QString::size() does, so a character outside the basic plane uses
// two of the 2000.
const int MaxRedaccion = 2000;
const QString SoloServicios = QStringLiteral("No puede dar de alta productos de bienes por este medio");
}  // namespace

TfrmAltaRedaccion::TfrmAltaRedaccion(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaRedaccion>()) {
    ui->setupUi(this);
    // close() therefore destroys the window, and the destructor has to reset the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    // The lookup runs first because it decides whether the text is enabled: Enter moves on only
    // for a valid, non-blank number that is still free.
    qv::ui::onEnter(u->edtNumRedaccion, [this, u] {
        if (!edtNumRedaccionExit()) return;
        if (!u->edtNumRedaccion->text().trimmed().isEmpty() && u->mmoDescripcion->isEnabled())
            u->mmoDescripcion->setFocus();
    });
    connect(u->edtNumRedaccion, &QLineEdit::editingFinished, this, [this, u] {
        // Leaving the number for the text (Enter has looked it up already).
        if (u->mmoDescripcion->hasFocus()) return;
        edtNumRedaccionExit();
    });
    // setPlainText emits textChanged again, but the second pass finds exactly 2000 units and
    // stops. The replacement also sends the cursor back to the start of the text.
    connect(u->mmoDescripcion, &QPlainTextEdit::textChanged, this, [u] {
        const QString t = u->mmoDescripcion->toPlainText();
        if (t.size() > MaxRedaccion) u->mmoDescripcion->setPlainText(t.left(MaxRedaccion));
    });
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnSalir, &QPushButton::clicked, this, [this] { close(); });
    for (QPushButton *b : {u->btnGuardar, u->btnLimpiar, u->btnSalir}) qv::ui::enterClicks(b);
    FormCreate();
}

TfrmAltaRedaccion::~TfrmAltaRedaccion() {
    // A field that loses the focus while the window goes must not run its
    // handler on a form already destroyed.
    for (QObject *o : findChildren<QObject *>()) QObject::disconnect(o, nullptr, this, nullptr);
    if (frmAltaRedaccion == this) frmAltaRedaccion = nullptr;
}

void TfrmAltaRedaccion::FormCreate() {
    ui->mmoDescripcion->setEnabled(true);
    ui->btnGuardar->setEnabled(true);
    ui->mmoDescripcion->clear();
}

void TfrmAltaRedaccion::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window. Running FormShow for them would replace the number being typed with a new proposal.
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaRedaccion::FormShow() {
    if (TipoProducto.trimmed().isEmpty()) TipoProducto = QStringLiteral("Servicios");
    if (TipoFactura.trimmed().isEmpty()) TipoFactura = QStringLiteral("Cliente");
    // The customer is part of the catalogue key only for "Cliente"; it is zeroed before
    // proponeNumero so that proposal, lookup and save all use the same key.
    if (TipoFactura != QLatin1String("Cliente")) IDCliente = 0;
    if (!esServicio()) {
        qv::ui::message(SoloServicios);
        return;
    }
    proponeNumero();
    ui->edtNumRedaccion->setFocus();
}

// Builds the catalogue key from the current fields, so these must be settled before the call.
void TfrmAltaRedaccion::proponeNumero() {
    NumPropuesto = int(catalogo().propuesto(func->Conexion()));
    ui->edtNumRedaccion->setText(QString::number(NumPropuesto));
}

// A number already registered shows its wording, read-only.
bool TfrmAltaRedaccion::edtNumRedaccionExit() {
    auto *u = ui.get();
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumRedaccion, numero)) {
        u->edtNumRedaccion->setFocus();
        return false;
    }
    qv::db::Query &q = qry->ProductosporNum;
    // The query object belongs to qry and outlives this call, so it is closed before binding and
    // again after reading.
    q.close();
    TfrmBusquedaProductos::LigaCatalogo(q, TipoProducto, TipoFactura, IDCliente);
    q.bind(QStringLiteral("pNumProducto"), numero);
    q.open();
    QString existente;
    // Wordings of an expense account are numbered per account.
    for (; !q.eof(); q.next())
        if (q.field(QStringLiteral("idcuentacontable")).asInteger() == IDCuentaContable &&
            q.field(QStringLiteral("eliminado")).asInteger() == 0) {
            existente = q.field(QStringLiteral("descripcion")).asString();
            break;
        }
    // A match leaves the loop with the cursor still on its row, so not being at the end means
    // found. This must be read before the query is closed.
    const bool encontrada = !q.eof();
    q.close();
    u->mmoDescripcion->setEnabled(!encontrada);
    u->btnGuardar->setEnabled(!encontrada);
    if (encontrada) {
        u->mmoDescripcion->setPlainText(existente);
        return true;
    }
    // A free number starts with an empty text, so the wording shown for a taken number is not
    // carried over to it.
    u->mmoDescripcion->clear();
    return true;
}

// Each check tells the user and returns before the database is touched; the service check is
// repeated here because FormShow leaves the window open after its own refusal.
void TfrmAltaRedaccion::btnGuardarClick() {
    auto *u = ui.get();
    if (!esServicio()) {
        qv::ui::message(SoloServicios);
        return;
    }
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumRedaccion, numero)) {
        u->edtNumRedaccion->setFocus();
        return;
    }
    if (numero <= 0) {
        qv::ui::message(QStringLiteral("Debe capturar el número de la redacción"));
        u->edtNumRedaccion->setFocus();
        return;
    }
    const QString texto = u->mmoDescripcion->toPlainText();
    if (texto.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Capture la redacción"));
        u->mmoDescripcion->setFocus();
        return;
    }
    if (TipoFactura == QLatin1String("Proveedor") && IDCuentaContable <= 0) {
        qv::ui::message(QStringLiteral("Debe estar seleccionada el código del gasto para asociar la redacción"));
        return;
    }
    QString error;
    // Declared outside the block because the notice after the save needs the number really stored,
    // which toma may return different from the one typed.
    int guardado = 0;
    {
        qv::ui::DeferredMessages avisos;
        try {
            qv::db::Transaction unidad(func->Conexion());
            guardado = int(catalogo().toma(func->Conexion(), NumPropuesto, numero));
            const Tfunc::Producto p = catalogo().producto(guardado, texto, QDateTime::currentDateTime());
            // The commit depends on a positive result; otherwise the text of func->MensajeError is
            // completed with the object it refers to and shown once the transaction's scope has
            // ended.
            if (func->AltaProductos(p) > 0)
                unidad.commit();
            else
                error = func->MensajeError + QStringLiteral(" la redacción");
        } catch (const qv::db::DbError &e) {
            error = e.text();
        }
    }
    if (!error.isEmpty()) {
        qv::ui::message(error);
        return;
    }
    const QString aviso = qv::db::Numbering::takenNotice(NumPropuesto, guardado, QStringLiteral("la redacción"));
    if (!aviso.isEmpty()) qv::ui::message(aviso);
    btnLimpiarClick();
}

// Opened by the product search the window closes here, as a dialog
// cancelled; from the menu it stays for the next wording.
void TfrmAltaRedaccion::btnLimpiarClick() {
    ui->mmoDescripcion->setEnabled(true);
    ui->btnGuardar->setEnabled(true);
    ui->mmoDescripcion->clear();
    if (desdeBusqueda()) {
        close();
        return;
    }
    if (esServicio()) proponeNumero();
    ui->edtNumRedaccion->setFocus();
}
