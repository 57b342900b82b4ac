// The retail "detallista" complement (CFDI 3.3) the invoice builds itself,
// its purchase order the document's (a saved invoice's stored one); its
// local taxes are the stored lines' (ComplementosCFDIVenta).  The
// builder starts its holder empty, so a complement never keeps values of an
// earlier invoice.
#include "cfdi/bindings/detallista_Intf.h"
#include "cfdi/bindings/detallista_Obj.h"
#include "sales/factura/CFDIFactura.h"

void CFDIFactura::LlenarDetallista(const qv::documents::DocumentoVenta &documento) {
    auto &holder = detallista_Obj::Detallista();
    holder.Nuevo();
    detallista_Intf::TXMLDetallista *d = holder.Complemento;
    d->Set_documentStructureVersion(QStringLiteral("AMC8.1"));
    d->Set_documentStatus(QStringLiteral("ORIGINAL"));
    d->Get_requestForPaymentIdentification()->Set_entityType(QStringLiteral("INVOICE"));
    auto *pedido = d->Get_orderIdentification()->Get_referenceIdentification()->Add();
    pedido->Set_type(QStringLiteral("ON"));
    pedido->SetText(QStringLiteral("#") + documento.ordenCompra + QStringLiteral("#"));
    d->Get_AdditionalInformation()->Add()->Set_type(QStringLiteral("ATZ"));
    d->Get_DeliveryNote()->Get_referenceIdentification()->Add(QStringLiteral("1"));
    d->Get_buyer()->Set_gln(QStringLiteral("0000000000001"));
    d->Get_buyer()->Get_contactInformation()->Get_personOrDepartmentName()->Set_text(QStringLiteral("0101"));
}
