#include "documents/ComplementosCFDIVenta.h"

#include "cfdi/bindings/CartaPorte31_Obj.h"
#include "cfdi/bindings/ImpuestoLocal_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Obj.h"
#include "documents/TimbradoCFDI.h"

namespace qv::sales {

ImpuestosLocalesCFDI impuestosLocalesDe(const DocumentoVenta &d, const QString &nombreImpuesto) {
    ImpuestosLocalesCFDI il;
    const QString nombre = nombreImpuesto.isEmpty() ? QStringLiteral("IMPUESTO SOBRE NOMINA") : nombreImpuesto;
    for (const LineaDocumento &l : d.lineas) {
        il.totalRetenciones += l.impLocal;
        if (l.impLocal > Currency()) il.retenciones.push_back({nombre, l.porcRetLocal, l.impLocal});
    }
    return il;
}

std::optional<ComplementosCFDIVenta> complementosCFDIVenta(qv::db::Connection &c, const DocumentoVenta &d,
                                                          const OpcionesComplementosVenta &o, QString *error) {
    ComplementosCFDIVenta r;
    if (d.complementos.impuestosLocales)
        r.impuestosLocales = impuestosLocalesDe(d, o.nombreImpuestoLocal);
    if (d.idDocumento > 0 && d.complementos.idCartaPorte > 0) {
        QString rechazo;
        r.cartaPorte31 = cartaPorteGuardada(c, d.idDocumento, &rechazo);
        if (!r.cartaPorte31) {
            if (error)
                *error = rechazo.isEmpty() ? QStringLiteral("No se encontró la carta porte guardada con la factura")
                                           : rechazo;
            return std::nullopt;
        }
    }
    return r;
}

void agregaImpuestosLocales(TimbradoCFDI &road, TCFD &cfd, const ComplementosCFDIVenta &c) {
    if (!c.impuestosLocales) return;
    const ImpuestosLocalesCFDI &il = *c.impuestosLocales;
    road.AgregarComplemento(cfd, [&il](TCFD &e) {
        auto &holder = ImpuestoLocal_Obj::ImpuestoLocal();
        holder.Nuevo();
        ImpuestoLocal_Intf::TXMLImpuestosLocales *raiz = holder.Complemento;
        // Plain digits with two decimals: no thousands separator.
        raiz->Set_TotaldeRetenciones(il.totalRetenciones.toString(2));
        raiz->Set_TotaldeTraslados(QStringLiteral("0.00"));
        if (il.totalRetenciones > Currency())
            for (const ImpuestosLocalesCFDI::Retencion &r : il.retenciones) {
                ImpuestoLocal_Intf::TXMLRetencionesLocales *ret = raiz->Get_RetencionesLocales()->Add();
                ret->Set_ImpLocRetenido(r.nombre);
                ret->Set_TasadeRetencion(r.tasa.toString(2));
                ret->Set_Importe(r.importe.toString(2));
            }
        holder.AgregarAComprobante(e);
    });
}

void agregaCartaPorte31(TimbradoCFDI &road, TCFD &cfd, const ComplementosCFDIVenta &c) {
    if (!c.cartaPorte31) return;
    const CartaPorteCFDI &cp = *c.cartaPorte31;
    road.AgregarComplemento(cfd, [&cp](TCFD &e) {
        CartaPorte31_Obj::TCartaPorte31 holder;
        llenaCartaPorte31(cp, holder);
        holder.AgregarAComprobante(e);
    });
}

}  // namespace qv::sales
