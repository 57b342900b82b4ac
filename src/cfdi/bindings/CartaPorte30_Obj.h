#pragma once

// Holder of the carta porte 3.0 complement, for reading only: the system no
// longer builds 3.0 complements, but the CFDI engine and the PDF engine load
// the one found in a comprobante with CargarXML and read it through
// Complemento (CartaPorte30_Intf.h).  One instance for the whole run, reached
// through the global CartaPorte30.

#include "cfdi/bindings/CartaPorteHolder.h"

namespace CartaPorte30_Intf {
class TXMLCartaPorte;
}

namespace CartaPorte30_Obj {

class TCartaPorte30 {
public:
    // The held document; every CargarXML replaces its tree.
    qv::xml::TXMLDocument XMLDoc;
    // The held root: unset until the first CargarXML, then the root of the
    // tree last loaded (a text that fails to load leaves it as it was).
    CartaPorte30_Intf::TXMLCartaPorte *Complemento = nullptr;

    // Loads the XML text of one carta porte 3.0 element (with its namespace
    // declaration) and binds Complemento to it.  Empty text gives a new root
    // "CartaPorte" in the 3.0 namespace.  Fails with qv::xml::XmlParseError, or
    // with qv::xml::XmlInterfaceError for a root outside the 3.0 namespace.
    void CargarXML(const QString &text);
};

}  // namespace CartaPorte30_Obj

// Created at start-up, freed at the end of the run.
extern CartaPorte30_Obj::TCartaPorte30 *CartaPorte30;
