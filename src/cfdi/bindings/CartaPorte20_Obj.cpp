#include "cfdi/bindings/CartaPorte20_Obj.h"

#include "cfdi/bindings/CartaPorte20_Intf.h"

CartaPorte20_Obj::TCartaPorte20 *CartaPorte20 = nullptr;

namespace CartaPorte20_Obj {

namespace {

constexpr qv::cfdi::CartaPorteVersion kVersion{
    .templateXml = "<cartaporte20:CartaPorte xmlns:cartaporte20=\"http://www.sat.gob.mx/CartaPorte20\"/>",
    .version = "2.0",
    .xsdName = "CartaPorte20.xsd",
    .namespaceURI = "http://www.sat.gob.mx/CartaPorte20",
    .schemaLocation = "http://www.sat.gob.mx/sitio_internet/cfd/CartaPorte/CartaPorte20.xsd",
    .declaration = "xmlns:cartaporte20",
};

}  // namespace

void TCartaPorte20::CargarXML(const QString &text) {
    Complemento = qv::cfdi::CargarCartaPorte(XMLDoc, text, &CartaPorte20_Intf::GetCartaPorte20);
}

void TCartaPorte20::Nuevo() {
    CargarXML(QString::fromUtf8(kVersion.templateXml));
    Complemento->SetVersion(QString::fromUtf8(kVersion.version));
}

void TCartaPorte20::AgregarAComprobante(cfdv3340::TXMLComprobante *comprobante) {
    qv::cfdi::AgregarCartaPorte(comprobante, Complemento, kVersion);
}

}  // namespace CartaPorte20_Obj
