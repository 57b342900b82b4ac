#include "cfdi/bindings/CartaPorte31_Obj.h"

#include "cfdi/bindings/CartaPorte31_Intf.h"

CartaPorte31_Obj::TCartaPorte31 *CartaPorte31 = nullptr;

namespace CartaPorte31_Obj {

namespace {

constexpr qv::cfdi::CartaPorteVersion kVersion{
    .templateXml = "<cartaporte31:CartaPorte xmlns:cartaporte31=\"http://www.sat.gob.mx/CartaPorte31\"/>",
    .version = "3.1",
    .xsdName = "CartaPorte31.xsd",
    .namespaceURI = "http://www.sat.gob.mx/CartaPorte31",
    .schemaLocation = "http://www.sat.gob.mx/sitio_internet/cfd/CartaPorte/CartaPorte31.xsd",
    .declaration = "xmlns:cartaporte31",
};

}  // namespace

void TCartaPorte31::CargarXML(const QString &text) {
    Complemento = qv::cfdi::CargarCartaPorte(XMLDoc, text, &CartaPorte31_Intf::GetCartaPorte31);
}

void TCartaPorte31::Nuevo() {
    CargarXML(QString::fromUtf8(kVersion.templateXml));
    Complemento->SetVersion(QString::fromUtf8(kVersion.version));
}

void TCartaPorte31::AgregarAComprobante(cfdv3340::TXMLComprobante *comprobante) {
    qv::cfdi::AgregarCartaPorte(comprobante, Complemento, kVersion);
}

}  // namespace CartaPorte31_Obj
