/*
 * Finds one invoice by series and number, shows its data and deletes it after two affirmative
 * answers. A successful look-up sets IDFactura_ and ArchivoTimbrado_ and reveals the delete
 * button. LimpiaDatos undoes all three and runs at creation, after a look-up that finds nothing
 * and after each deletion attempt, so the button is visible only while an invoice is selected.
 * Every look-up binds EsElectronica and the current company, so the opener must set EsElectronica
 * before the first search.
 */
#include "sat/TfrmEliminarFacCFDI.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "sat/ServiciosSAT.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmEliminarFacCFDI.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcut>

TfrmEliminarFacCFDI *frmEliminarFacCFDI = nullptr;

QV_REGISTRA_VENTANA(TfrmEliminarFacCFDI, frmEliminarFacCFDI, QV_MODO(EsElectronica))

namespace {

// The boxes that only display the invoice. LimpiaDatos empties and locks whatever is listed here,
// so a new result box left out would keep the previous invoice's value. The series and number
// boxes are absent because the user types in them.
QList<QLineEdit *> camposFactura(Ui::TfrmEliminarFacCFDI *u) {
    return {u->edtNumFacComp, u->edtFecha,      u->edtTipoComprobante, u->edtVersion,
            u->edtUUID,       u->edtArchivoXML, u->edtNumCliente,      u->edtNomCliente,
            u->edtRFCCliente, u->edtImporte,    u->edtDescuento,       u->edtSubtotal,
            u->edtIVAFactura, u->edtRetIVA,     u->edtRetISR,          u->edtTotalPagar};
}

}  // namespace

TfrmEliminarFacCFDI::TfrmEliminarFacCFDI(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmEliminarFacCFDI>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->btnAplicar, &QPushButton::clicked, this, &TfrmEliminarFacCFDI::btnAplicarClick);
    connect(ui->btnEliminarFac, &QPushButton::clicked, this, &TfrmEliminarFacCFDI::btnEliminarFacClick);
    connect(ui->btnLimpiar, &QPushButton::clicked, this, &TfrmEliminarFacCFDI::btnLimpiarClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmEliminarFacCFDI::btnSalirClick);
    qv::ui::onEnter(ui->edtSerie, [this] { edtSerieKeyPress(); });
    qv::ui::onEnter(ui->edtNumFactura, [this] { edtNumFacturaKeyPress(); });
    // "Salir" is the form's cancel button.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape thus closes the window from any of its boxes.
    connect(esc, &QShortcut::activated, this, &TfrmEliminarFacCFDI::btnSalirClick);
    FormCreate();
}

TfrmEliminarFacCFDI::~TfrmEliminarFacCFDI() {
    // Another instance may have taken over the global pointer, which then must not be cleared.
    if (frmEliminarFacCFDI == this) frmEliminarFacCFDI = nullptr;
}

void TfrmEliminarFacCFDI::FormCreate() {
    LimpiaDatos();
}

void TfrmEliminarFacCFDI::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void TfrmEliminarFacCFDI::FormShow() {
    // Done at the first show, so that a later one does not move the focus away from where the user
    // was.
    ui->edtSerie->setFocus();
}

// Returns the window to its state without a selection: an IDFactura_ of 0 means no invoice, and
// btnEliminarFacClick refuses to go on with it.
void TfrmEliminarFacCFDI::LimpiaDatos() {
    IDFactura_ = 0;
    ui->btnEliminarFac->setVisible(false);
    ArchivoTimbrado_.clear();
    // The display boxes take the form's button colour, which tells them apart from the two white
    // boxes open to typing.
    const QColor caraBoton = palette().color(QPalette::Button);
    for (QLineEdit *e : camposFactura(ui.get())) {
        e->clear();
        e->setReadOnly(true);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, caraBoton);
        e->setPalette(p);
    }
    for (QLineEdit *e : {ui->edtSerie, ui->edtNumFactura}) {
        e->clear();
        e->setReadOnly(false);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, Qt::white);
        e->setPalette(p);
    }
}

// Looks within the current company for the invoice with this series, which may be empty, and
// number. When one is found its data is shown before returning.
bool TfrmEliminarFacCFDI::Busca(const QString &serie, qint64 numero) {
    qv::db::Query &q = qry->FacturasCteNum;
    q.close();
    q.bind(QStringLiteral("pNumFactura"), numero);
    q.bind(QStringLiteral("pEsElectronica"), EsElectronica);
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pSerie"), serie);
    q.open();
    // A row whose idfactura is null counts as not found, since there would be no invoice to
    // delete.
    const bool hallada = !q.eof() && !q.field(QStringLiteral("idfactura")).isNull();
    // MuestraFactura reads its values from the open query, so it has to run before the close.
    if (hallada) MuestraFactura(q);
    q.close();
    return hallada;
}

// Enter in the series box searches only if a number is already typed, and a search without result
// clears the window with no message, unlike btnAplicarClick. With the number still blank it just
// moves on to that box.
void TfrmEliminarFacCFDI::edtSerieKeyPress() {
    const QString serie = ui->edtSerie->text().trimmed();
    if (!ui->edtNumFactura->text().trimmed().isEmpty()) {
        int numero = 0;
        if (!qv::servicios::enteroDeEdit(ui->edtNumFactura, numero)) return;
        if (!Busca(serie, numero)) LimpiaDatos();
    }
    if (ui->edtNumFactura->isVisible() && ui->edtNumFactura->isEnabled() && !ui->edtNumFactura->isReadOnly())
        ui->edtNumFactura->setFocus();
}

void TfrmEliminarFacCFDI::edtNumFacturaKeyPress() {
    btnAplicarClick();
}

void TfrmEliminarFacCFDI::btnAplicarClick() {
    const QString serie = ui->edtSerie->text().trimmed();
    int numero = 0;
    if (!qv::servicios::enteroDeEdit(ui->edtNumFactura, numero)) return;
    if (Busca(serie, numero)) return;
    // This also empties the series and number boxes, so the message below uses the values copied
    // earlier: series "A" and number 15 read "A15".
    LimpiaDatos();
    qv::ui::message(QStringLiteral("No se encontró la factura: ") + serie + QString::number(numero),
                    qv::ui::Icon::Warning);
    ui->edtNumFactura->setFocus();
}

// Copies the query's current row to the boxes and selects the invoice; q must be open and on a
// row. ArchivoTimbrado_ is put together from the row: RFC "X" and number "A15" give "FAC/X -
// A15__Timbrado.xml" under the work folder.
void TfrmEliminarFacCFDI::MuestraFactura(const qv::db::Query &q) {
    const auto s = [&](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
    const auto importe = [&](const char *campo) {
        return qv::servicios::formatoImporte(q.field(QString::fromLatin1(campo)).asCurrency());
    };
    IDFactura_ = q.field(QStringLiteral("idfactura")).asInteger();
    ui->edtNumFacComp->setText(s("numfaccomp"));
    ui->edtFecha->setText(q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
    // A fixed text, not read from the row.
    ui->edtTipoComprobante->setText(QStringLiteral("ingreso"));
    ui->edtVersion->setText(s("version"));
    ui->edtUUID->setText(s("uuid"));
    ui->edtNumCliente->setText(s("numcliente"));
    ui->edtNomCliente->setText(s("nomcliente"));
    ui->edtRFCCliente->setText(s("rfccliente"));
    ui->edtImporte->setText(importe("importe"));
    ui->edtDescuento->setText(importe("importedescto"));
    ui->edtSubtotal->setText(importe("subtotal"));
    ui->edtIVAFactura->setText(importe("iva"));
    ui->edtRetIVA->setText(importe("retiva"));
    ui->edtRetISR->setText(importe("retisr"));
    ui->edtTotalPagar->setText(importe("totalpagar"));
    // Where the invoice window leaves the stamped XML of this invoice: the
    // user checks that it was never really produced before deleting.
    ArchivoTimbrado_ = qv::db::Connection::workFolder() + QStringLiteral("FAC/") + s("rfcempresa").trimmed() +
                       QStringLiteral(" - ") + s("numfaccomp").trimmed() + QStringLiteral("__Timbrado.xml");
    // The XML file the books keep for the invoice, for the user to see.
    if (EsElectronica) {
        QString nombre;
        func->NomArchivoXMLFactura(IDFactura_, nombre);
        ui->edtArchivoXML->setText(nombre);
    }
    // Shown last, once IDFactura_ and ArchivoTimbrado_ belong to the invoice on screen.
    ui->btnEliminarFac->setVisible(true);
}

// Names the stamped XML file to look for, then asks whether it was checked and whether to delete.
void TfrmEliminarFacCFDI::btnEliminarFacClick() {
    qv::ui::message(QStringLiteral("Verifique que el archivo XML: ") + ArchivoTimbrado_ +
                        QStringLiteral(" no se encuentre en la PC del usuario"),
                    qv::ui::Icon::Warning);
    // The button is hidden without a selection, but the method is public and can be called
    // directly.
    if (IDFactura_ < 1) {
        qv::ui::message(QStringLiteral("No está seleccionada ninguna factura"), qv::ui::Icon::Warning);
        return;
    }
    const auto pregunta = [](const QString &texto) {
        // No and Cancel count alike: either one leaves the invoice selected and undeleted.
        return qv::ui::Dialogs::current().show({QStringLiteral("Confirmación"), texto, qv::ui::Icon::Question,
                                                qv::ui::Buttons::YesNoCancel}) == qv::ui::Answer::Yes;
    };
    if (!pregunta(QStringLiteral("¿Ya verificó que el XML Timbrado no estuviera generado realmente?"))) return;
    if (!pregunta(QStringLiteral("Se eliminará la factura seleccionada ¿Desea continuar?"))) return;
    EliminaSeleccionada();
    // Clears the selection whether or not the deletion worked, so a second press cannot repeat it
    // with the same id.
    btnLimpiarClick();
}

void TfrmEliminarFacCFDI::EliminaSeleccionada() {
    // A result above zero means deleted; otherwise the reason is taken from func->MensajeError.
    if (func->EliminarFactura(IDFactura_) > 0)
        qv::ui::message(QStringLiteral("Se eliminó correctamente la factura"), qv::ui::Icon::Information);
    else
        qv::ui::message(func->MensajeError, qv::ui::Icon::Warning);
}

void TfrmEliminarFacCFDI::btnLimpiarClick() {
    LimpiaDatos();
}

void TfrmEliminarFacCFDI::btnSalirClick() {
    close();
}
