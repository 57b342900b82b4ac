// The invoice's CFDI: the 4.0 and 3.3 builders fill the comprobante from the
// window, and the stamping road (TimbradoCFDI) seals it, adds the
// complements, writes the files, has the provider stamp it and keeps the
// result.  An invoice whose stamp did not come back stays saved: "Timbrar"
// builds, seals and stamps it again for the same invoice and folio.
#include "cfdi/TCFD.h"
#include "cfdi/bindings/CartaPorte20_Intf.h"
#include "cfdi/bindings/CartaPorte20_Obj.h"
#include "cfdi/bindings/CartaPorte31_Intf.h"
#include "cfdi/bindings/CartaPorte31_Obj.h"
#include "cfdi/bindings/ComercioExterior20_Intf.h"
#include "cfdi/bindings/ComercioExterior20_Obj.h"
#include "cfdi/bindings/ComplementoComExt_Obj.h"
#include "cfdi/bindings/ComplementoComExterior_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Obj.h"
#include "cfdi/bindings/NotariosPublicos_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"
#include "cfdi/bindings/cfdv3340.h"
#include "cfdi/bindings/detallista_Intf.h"
#include "cfdi/bindings/detallista_Obj.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "documents/AjustesTimbrado.h"
#include "documents/CFDIRelacionado.h"
#include "documents/CFDIVenta.h"
#include "documents/ComplementoCartaPorte.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "documents/TimbradoSellado.h"
#include "documents/XmlGuardado.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/FolioVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QGridLayout>
#include <QHash>
#include <QPushButton>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

using namespace cfdv3340;
using qv::Currency;
using namespace qv::documents;

std::function<void(TimbradoCFDI::Opciones &)> TfrmAltaFacElecV33::AjustarTimbrado;

bool TfrmAltaFacElecV33::DocumentoCFDI(TfrmAltaFacElecV33 &w) {
    return CFDIFactura(w).GenerarCFDIFactura();
}

// ------------------------------------------------------------ stamping again

void TfrmAltaFacElecV33::PrepararTimbrado() {
    auto *u = ui.get();
    if (btnTimbrar) return;
    btnTimbrar = new QPushButton(QStringLiteral("&Timbrar"), u->pnlBotonesDoc);
    btnTimbrar->setObjectName(QStringLiteral("btnTimbrar"));
    btnTimbrar->setToolTip(QStringLiteral("Timbra de nuevo la factura guardada que no se timbró"));
    if (auto *l = qobject_cast<QGridLayout *>(u->pnlBotonesDoc->layout())) l->addWidget(btnTimbrar, 0, 6, 1, 2);
    btnTimbrar->setVisible(false);
    QObject::connect(btnTimbrar, &QPushButton::clicked, this,
                     qv::ui::conCapturaNumerica(this, [this] { btnTimbrarClick(); }));
}

void TfrmAltaFacElecV33::btnTimbrarClick() {
    // A stamp already on its way: the waits process events, so a second
    // press lands here while the first one waits.
    if (TimbradoEnCurso || IDFactura <= 0) return;
    TimbradoEnCurso = true;
    struct Fin {
        TfrmAltaFacElecV33 *w;
        ~Fin() { w->TimbradoEnCurso = false; }
    } fin{this};
    auto *u = ui.get();
    HuboError = false;
    MensajeValidacion.clear();
    if (btnTimbrar) btnTimbrar->setEnabled(false);
    TimbreRegistrado = false;
    // A stamp given but not recorded is recorded, never sent again; so is a
    // stamp whose data row could not be written.
    const bool ok = DatosTimbrePendientes             ? CFDIFactura(*this).RegistrarDatosTimbre(VersionDatosTimbre)
                    : TimbrePendiente.hay()           ? CFDIFactura(*this).RegistrarTimbrePendiente()
                    : TimbradoPosterior || SinSellado ? CFDIFactura(*this).TimbrarGuardada()
                    : GenerarDocumento                ? GenerarDocumento(*this)
                                                      : true;
    if (btnTimbrar) btnTimbrar->setEnabled(true);
    if (!ok && (TimbrePendiente.hay() || DatosTimbrePendientes)) {
        qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
        return;
    }
    if (!ok) {
        const QString sigue = QStringLiteral("La factura sigue guardada sin timbrar; intente timbrarla de nuevo.");
        qv::ui::message(MensajeValidacion.trimmed().isEmpty() ? sigue : MensajeValidacion + QLatin1Char(' ') + sigue);
        return;
    }
    if (!CFDIFactura(*this).RegistrarDatosTimbre(TimbradoPosterior ? VersionTimbradoPosterior : VersionCFDI)) {
        if (btnTimbrar) btnTimbrar->setVisible(true);
        qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
        return;
    }
    func->ActualizaNumLogFactura(IDFactura, 4);
    TimbradoPosterior = false;
    if (btnTimbrar) btnTimbrar->setVisible(false);
    u->btnGuardarError->setVisible(false);
    u->btnCancelarFactura->setVisible(true);
    u->btnVerPDF->setVisible(true);
    u->btnVistaPrevia->setVisible(false);
    qv::ui::message(QStringLiteral("La factura se timbró correctamente"));
    btnLimpiarClick();
}
