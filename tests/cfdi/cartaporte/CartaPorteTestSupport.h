/*
 * Gives the carta porte tests their fixture paths and a ready-filled comprobante to work on.
 * Comprobante loads a bare root from text, binds it through the 4.0 or the 3.3 getter and fills it
 * in its constructor, so a test has its document as soon as the struct exists. complementText then
 * reads back, as text, what was placed under Complemento. root points into doc, so it must not be
 * used once the struct is gone.
 */
#pragma once

#include "cfdi/bindings/cfdv3340.h"

#include "tests/support/CfdiTestSupport.h"

#include <QString>

namespace cp_test {

using namespace qv::test;

// A file of this folder's fixtures.
inline QString fixture(const QString &name) {
    return sourceDir() + QStringLiteral("/tests/cfdi/cartaporte/fixtures/") + name;
}

// A transfer comprobante (type "T") of the kind that carries a carta porte,
// filled as the waybill window fills it before sealing: seal and certificate
// are placeholders the schema accepts.
struct Comprobante {
    qv::xml::TXMLDocument doc;
    cfdv3340::TXMLComprobante *root = nullptr;

    // Only the exact text "4.0" selects the cfd/4 namespace and getter. Any other value builds a
    // cfd/3 document, yet is still written unchanged as its Version.
    explicit Comprobante(const QString &version = QStringLiteral("4.0")) {
        const bool v40 = version == QStringLiteral("4.0");
        const QString ns =
            v40 ? QStringLiteral("http://www.sat.gob.mx/cfd/4") : QStringLiteral("http://www.sat.gob.mx/cfd/3");
        const QString xsd = v40 ? QStringLiteral("http://www.sat.gob.mx/sitio_internet/cfd/4/cfdv40.xsd")
                                : QStringLiteral("http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv33.xsd");
        // Both places of %1 take the namespace and %2 the schema address, which gives
        // schemaLocation its pair of namespace and location.
        doc.LoadFromXML(QStringLiteral("<cfdi:Comprobante xmlns:cfdi=\"%1\" "
                                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                       "xsi:schemaLocation=\"%1 %2\"/>")
                            .arg(ns, xsd));
        root = v40 ? cfdv3340::GetComprobante4(doc) : cfdv3340::GetComprobante3(doc);
        root->Set_Version(version);
        root->Set_Serie(QStringLiteral("CP"));
        root->Set_Folio(QStringLiteral("1021"));
        root->Set_Fecha(QStringLiteral("2024-05-02T07:45:00"));
        root->Set_Sello(QStringLiteral("AAAA"));
        root->Set_NoCertificado(QStringLiteral("30001000000500003416"));
        root->Set_Certificado(QStringLiteral("AAAA"));
        // A transfer charges nothing, hence the zero amounts and XXX, the ISO code for no
        // currency.
        root->Set_SubTotal(QStringLiteral("0"));
        root->Set_Moneda(QStringLiteral("XXX"));
        root->Set_Total(QStringLiteral("0"));
        root->Set_TipoDeComprobante(QStringLiteral("T"));
        // The attributes set under v40, here and below, do not exist in the 3.3 schema, so a 3.3
        // document must go without them.
        if (v40) root->Set_Exportacion(QStringLiteral("01"));
        root->Set_LugarExpedicion(QStringLiteral("44100"));
        cfdv3340::TXMLEmisor *emisor = root->Get_Emisor();
        emisor->Set_Rfc(QStringLiteral("EKU9003173C9"));
        emisor->Set_Nombre(QStringLiteral("ESCUELA KEMPER URGATE"));
        emisor->Set_RegimenFiscal(QStringLiteral("601"));
        cfdv3340::TXMLReceptor *receptor = root->Get_Receptor();
        receptor->Set_Rfc(QStringLiteral("EKU9003173C9"));
        receptor->Set_Nombre(QStringLiteral("ESCUELA KEMPER URGATE"));
        if (v40) {
            receptor->Set_DomicilioFiscalReceptor(QStringLiteral("44100"));
            receptor->Set_RegimenFiscalReceptor(QStringLiteral("601"));
            receptor->Set_UsoCFDI(QStringLiteral("S01"));
        } else {
            receptor->Set_UsoCFDI(QStringLiteral("P01"));
        }
        cfdv3340::TXMLConcepto *concepto = root->Get_Conceptos()->Add();
        concepto->Set_ClaveProdServ(QStringLiteral("78101800"));
        concepto->Set_Cantidad(QStringLiteral("1"));
        concepto->Set_ClaveUnidad(QStringLiteral("E48"));
        concepto->Set_Descripcion(QStringLiteral("Flete Guadalajara - Monterrey"));
        concepto->Set_ValorUnitario(QStringLiteral("0"));
        concepto->Set_Importe(QStringLiteral("0"));
        if (v40) concepto->Set_ObjetoImp(QStringLiteral("01"));
    }

    // The XML text of the first child of "Complemento" whose qualified name
    // holds prefix, as the CFDI engine hands it to a holder; empty when none.
    QString complementText(const QString &prefix) {
        qv::xml::TXMLNodeList &children = root->Get_Complemento()->ChildNodes();
        for (int i = 0; i < children.Count(); ++i) {
            qv::xml::TXMLNode *child = children.Nodes(i);
            // The match is made anywhere in the name: "cartaporte31" finds
            // cartaporte31:CartaPorte, while "cartaporte" stops at whichever version comes first.
            if (child->IsElement() && child->NodeName().contains(prefix)) return child->XML();
        }
        return {};
    }
};

}  // namespace cp_test
