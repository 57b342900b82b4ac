// Cancelling a stamped payment receipt shown in consultation mode: the SAT
// motive, the receipt that replaces it (motive "01"), the provider's
// cancellation, the cancellation in the books (every paid invoice owes again
// what the receipt took off, its vouchers and movements are undone), and the
// turn of the window into a new receipt that substitutes the cancelled one.
#include "cfdi/ClientePAC.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "documents/CancelacionCFDI.h"
#include "documents/FormatosFactura.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include <QPushButton>

using namespace qv::documents;

// Cancels the receipt on screen and then turns the same window into the capture of its substitute.
// The motive in the combo decides whether a replacement has to be looked up first;
// btnSelFacSusClick leaves its UUID in UUIDSustituto, which goes to the provider together with the
// motive. btnCancelarClick checks those choices, asks for confirmation and calls
// CancelaComplemento, which hands a CancelacionCFDI one callback per stage and answers through
// HuboError. The window is emptied for the new receipt when that flag is down, so the flag has to
// be right on each way out of CancelaComplemento.
void TfrmAltaFacPagosV33::ConectarCancelacion() {
    auto *u = ui.get();
    // Two signals lead to the same handler: activated also fires when the user picks the current
    // entry again, and currentIndexChanged also fires when code moves the selection. Running it
    // twice gives the same result.
    connect(u->cbxMotivoCancel, &QComboBox::activated, this, [this] { cbxMotivoCancelChange(); });
    connect(u->cbxMotivoCancel, &QComboBox::currentIndexChanged, this, [this] { cbxMotivoCancelChange(); });
    connect(u->btnCancelarComplemento, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(u->btnSelFacSus, &QPushButton::clicked, this, [this] { btnSelFacSusClick(); });
    qv::ui::onEnter(u->edtSerieSustituto, [u] { u->edtNumSustituto->setFocus(); });
    qv::ui::onEnter(u->edtNumSustituto, [this] { btnSelFacSusClick(); });
    // Called once by hand so that the replacement box matches the motive before the user touches
    // the combo.
    cbxMotivoCancelChange();
}

void TfrmAltaFacPagosV33::cbxMotivoCancelChange() {
    auto *u = ui.get();
    const int i = u->cbxMotivoCancel->currentIndex();
    // The motive key comes from a hidden list read with the combo's index, so both must keep the
    // same order. With nothing selected (-1) the motive is empty and the replacement box stays
    // hidden.
    CveMotivoCancelacion = i >= 0 ? cbxCveMotivoCancel.item(i) : QString();
    u->gbxDatosFacCFDISus->setVisible(CveMotivoCancelacion.trimmed() == QLatin1String("01"));
}

void TfrmAltaFacPagosV33::btnSelFacSusClick() {
    auto *u = ui.get();
    const QString serie = u->edtSerieSustituto->text().trimmed();
    int numero = 0;
    // The number is checked before anything is cleared, so a mistyped one leaves the replacement
    // chosen earlier in place.
    if (!qv::ui::esEnteroEn(u->edtNumSustituto, numero)) {
        qv::ui::message(
            QStringLiteral("'") + u->edtNumSustituto->text().trimmed() + QStringLiteral("' no es un número válido"),
            qv::ui::Icon::Error);
        return;
    }
    const int id = func->IDFacturaPagoPorNum(numero, serie);
    // The previous replacement is wiped before the new one is read. If the lookup then fails,
    // UUIDSustituto stays empty and btnCancelarClick refuses motive "01" instead of sending the
    // UUID of an earlier search.
    u->mmoSustituto->clear();
    IDFacturaSustituto = 0;
    UUIDSustituto.clear();
    FolioSustituto.clear();
    MontoSustituto.clear();
    FechaSustituto.clear();
    EstadoSustituto.clear();
    if (id <= 0) return;
    // This query object is shared through qry, hence the close before binding and again on both
    // ways out.
    qv::db::Query &q = qry->FacComplPago;
    q.close();
    q.bind(QStringLiteral("pIDFactura"), id);
    q.open();
    if (q.eof()) {
        q.close();
        return;
    }
    const auto t = [&q](const char *c) {
        const QString n = QString::fromLatin1(c);
        return q.hasField(n) ? q.field(n).asString().trimmed() : QString();
    };
    IDFacturaSustituto = id;
    UUIDSustituto = t("uuid");
    FolioSustituto = t("folio");
    MontoSustituto = q.hasField(QStringLiteral("monto"))
                         ? qv::documents::conMascara(q.field(QStringLiteral("monto")).asCurrency())
                         : QString();
    FechaSustituto = q.hasField(QStringLiteral("fechapago"))
                         ? q.field(QStringLiteral("fechapago")).asDateTime().toString(QStringLiteral("dd/MM/yyyy"))
                         : QString();
    EstadoSustituto = t("estadofactura");
    q.close();
    u->mmoSustituto->setPlainText(QStringLiteral("Complemento de Pago: ") + FolioSustituto +
                                  QStringLiteral("\nMonto: ") + MontoSustituto + QStringLiteral("\nFecha de pago: ") +
                                  FechaSustituto + QStringLiteral("\nUUID: ") + UUIDSustituto +
                                  QStringLiteral("\nEstatus: ") + EstadoSustituto);
}

void TfrmAltaFacPagosV33::btnCancelarClick() {
    auto *u = ui.get();
    const int i = u->cbxMotivoCancel->currentIndex();
    CveMotivoCancelacion = i >= 0 ? cbxCveMotivoCancel.item(i) : QString();
    if (CveMotivoCancelacion.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Debe seleccionar un motivo de cancelación"), qv::ui::Icon::Warning);
        return;
    }
    if (CveMotivoCancelacion.trimmed() == QLatin1String("01")) {
        // The test is on the UUID and not on the id, because the UUID is what the provider
        // receives.
        if (UUIDSustituto.trimmed().isEmpty()) {
            qv::ui::message(QStringLiteral("Debe seleccionar la factura nueva con la que se reemplazó esta factura"),
                            qv::ui::Icon::Warning);
            return;
        }
    } else {
        // With another motive a replacement picked earlier must not travel with the request, since
        // the provider callback passes UUIDSustituto whatever the motive is.
        UUIDSustituto.clear();
    }
    // No and Cancel are treated alike: nothing has been sent or changed at this point.
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se cancelará el complemento seleccionado y lo tendrá que "
                                                  "sustituir por otro inmediatamente ¿Desea continuar?")) !=
        qv::ui::Answer::Yes) {
        qv::ui::message(QStringLiteral("NO se canceló el complemento"));
        return;
    }
    UUIDCancelar = UUID;
    // Kept in a local because IDFactura is set to 0 further down, while the new receipt still has
    // to point at the cancelled one.
    const int idCancelado = IDFactura;
    CancelaComplemento(idCancelado);
    // A receipt the SAT did not cancel, or cancelled but still pending in
    // the books, stays shown: it has no substitute yet, and cancelling it
    // again finishes it.
    if (HuboError) return;

    // The window becomes the capture of the receipt that substitutes it.
    TipoProducto = QStringLiteral("Servicios");
    TipoMoneda = QStringLiteral("Pesos");
    ModoConsulta = false;
    ModoRecreacion = false;
    InicializarComplemento();
    PrepararComplemento();
    // The link to the cancelled receipt is written after InicializarComplemento and
    // PrepararComplemento, so that nothing they reset can erase it.
    IDFacturaSustituida = idCancelado;
    UUIDSustituido = UUIDCancelar;
    EsSustitucion = true;
    IDFactura = 0;
    setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  COMPLEMENTO DE PAGO (Ver. ") +
                   VersionCFDI + QStringLiteral(") "));
    u->btnCancelarComplemento->setVisible(false);
    u->btnVistaPrevia->setVisible(true);
    u->pgcFactura->setTabVisible(u->pgcFactura->indexOf(u->tbsMotivoCancel), false);
}

void TfrmAltaFacPagosV33::CancelaComplemento(int idFactura) {
    // Raised before the checks so that the early returns count as failures; otherwise
    // btnCancelarClick would go on to empty the window.
    HuboError = true;
    if (idFactura <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionado el Complemento de Pago que se va a cancelar"),
                        qv::ui::Icon::Warning);
        return;
    }
    if (UUIDCancelar.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No está seleccionado Folio Fiscal UUID del Complemento de Pago que se va a "
                                       "cancelar"),
                        qv::ui::Icon::Warning);
        return;
    }
    MensajeValidacion.clear();
    HuboError = false;
    CancelacionCFDI c;
    // The provider callback is set for this one provider name and stays unset for others. It reads
    // the motive and UUIDSustituto when it is called, so both must be settled before Ejecutar.
    if (NomPACDocumento.trimmed() == QStringLiteral("Facturación Moderna"))
        c.Proveedor = [this](const QString &uuid) {
            return CancelarCFDISinFalla(uuid, CancelacionCFDI::Ajustes(RFCEmpresa, UserPassPAC, UserIDPAC, URLTimbrado,
                                                                       CveMotivoCancelacion, UUIDSustituto));
        };
    c.Registrar = [this, idFactura](const QString &uuid, const QString &code, const QString &message, QString &porque) {
        return CancelacionCFDI::Hecho(func->AltaFacturaCancelacion(idFactura, uuid, Ahora(), code, message), porque);
    };
    c.CanceladaAntes = CancelacionCFDI::RegistroFacturas(dbmAdministrativo->cnnAdministrativo);
    // The books' part is wrapped so that a refusal comes back as text in porque, which is later
    // told through c.ErrorLibros.
    c.Libros = [idFactura](QString &porque) {
        return CancelacionCFDI::Hecho(func->CancelarComplementoPago(idFactura), porque);
    };
    const CancelacionCFDI::Resultado r = c.Ejecutar(UUIDCancelar.trimmed());
    QString mensaje = ValorDeLista(c.Respuesta, QStringLiteral("message"));
    // The SAT's answer stands whatever happens to its record: a record
    // refused is told beside it.
    if (!c.ErrorRegistro.isEmpty()) {
        mensaje += QLatin1Char(' ') + c.ErrorRegistro;
        MensajeValidacion += c.ErrorRegistro;
    }
    // Anything but Cancelada counts as an error, including PendienteLibros, where the provider's
    // part is done and the books still lag behind.
    HuboError = r != CancelacionCFDI::Resultado::Cancelada;
    // These branches overwrite MensajeValidacion, including the ErrorRegistro text added above.
    // ConsultoPAC separates a refusal that came with a provider answer, told as "Error SAT", from
    // one explained by c.ErrorLibros.
    if (r == CancelacionCFDI::Resultado::PendienteLibros)
        MensajeValidacion = CancelacionCFDI::AvisoPendiente(c.ErrorLibros);
    else if (r == CancelacionCFDI::Resultado::Rechazada && c.ConsultoPAC)
        MensajeValidacion = QStringLiteral("Error SAT: ") + ValorDeLista(c.Respuesta, QStringLiteral("message")) +
                            QStringLiteral(". ") + c.ErrorRegistro;
    else if (r == CancelacionCFDI::Resultado::Rechazada)
        MensajeValidacion = QStringLiteral("Error Quorvanta: ") + c.ErrorLibros;
    // When c reports SoloLibros, this fixed text replaces whatever mensaje was given above.
    if (c.SoloLibros && !HuboError) mensaje = QStringLiteral("CFDI CANCELADO.");
    qv::ui::message(HuboError ? MensajeValidacion : mensaje);
}
