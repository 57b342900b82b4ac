// The complements the invoice builds itself: local taxes (CFDI 4.0) and the
// retail "detallista" complement (CFDI 3.3).  Each builder starts its holder
// empty, so a complement never keeps values of an earlier invoice.
#include "cfdi/bindings/ImpuestoLocal_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Obj.h"
#include "cfdi/bindings/detallista_Intf.h"
#include "cfdi/bindings/detallista_Obj.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

using qv::Currency;
using qv::sales::importeDe;

void CFDIFactura::LlenarImpuestosLocales() {
    auto &holder = ImpuestoLocal_Obj::ImpuestoLocal();
    holder.Nuevo();
    ImpuestoLocal_Intf::TXMLImpuestosLocales *raiz = holder.Complemento;
    using C = qv::sales::ColumnaVenta;
    const qv::sales::ModeloLineasVenta *lineas = qv::sales::ModeloLineasVenta::de(w.ui->grdDetalleFactura);
    Currency retenido;
    for (int r = 1; r <= lineas->ultima(); ++r) retenido += lineas->importe(r, C::ImporteRetLocal);
    // Plain digits with two decimals: no thousands separator.
    raiz->Set_TotaldeRetenciones(retenido.toString(2));
    raiz->Set_TotaldeTraslados(QStringLiteral("0.00"));
    if (retenido <= Currency()) return;
    for (int r = 1; r <= lineas->ultima(); ++r) {
        const Currency importe = lineas->importe(r, C::ImporteRetLocal);
        if (importe <= Currency()) continue;
        ImpuestoLocal_Intf::TXMLRetencionesLocales *ret = raiz->Get_RetencionesLocales()->Add();
        ret->Set_ImpLocRetenido(w.NomImpLocal.isEmpty() ? QStringLiteral("IMPUESTO SOBRE NOMINA") : w.NomImpLocal);
        ret->Set_TasadeRetencion(lineas->importe(r, C::PorcRetLocal).toString(2));
        ret->Set_Importe(importe.toString(2));
    }
}

void CFDIFactura::LlenarDetallista() {
    auto &holder = detallista_Obj::Detallista();
    holder.Nuevo();
    detallista_Intf::TXMLDetallista *d = holder.Complemento;
    d->Set_documentStructureVersion(QStringLiteral("AMC8.1"));
    d->Set_documentStatus(QStringLiteral("ORIGINAL"));
    d->Get_requestForPaymentIdentification()->Set_entityType(QStringLiteral("INVOICE"));
    auto *pedido = d->Get_orderIdentification()->Get_referenceIdentification()->Add();
    pedido->Set_type(QStringLiteral("ON"));
    pedido->SetText(QStringLiteral("#") + w.OrdenCompra + QStringLiteral("#"));
    d->Get_AdditionalInformation()->Add()->Set_type(QStringLiteral("ATZ"));
    d->Get_DeliveryNote()->Get_referenceIdentification()->Add(QStringLiteral("1"));
    d->Get_buyer()->Set_gln(QStringLiteral("0000000000001"));
    d->Get_buyer()->Get_contactInformation()->Get_personOrDepartmentName()->Set_text(QStringLiteral("0101"));
}
