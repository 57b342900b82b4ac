#pragma once

// Holder of the carta porte 2.0 complement: one XML document and its bound
// root.  A document window starts a complement with Nuevo, fills it through
// Complemento (CartaPorte20_Intf.h) and attaches it with AgregarAComprobante
// once the comprobante is built; the CFDI engine loads the carta porte of a
// comprobante with CargarXML and reads it through Complemento.  One instance
// for the whole run, reached through the global CartaPorte20.

#include "cfdi/bindings/CartaPorteHolder.h"

namespace CartaPorte20_Intf {
class TXMLCartaPorte;
}

namespace CartaPorte20_Obj {

class TCartaPorte20 {
public:
    // The held document; every Nuevo or CargarXML replaces its tree.
    qv::xml::TXMLDocument XMLDoc;
    // The held root: unset until the first Nuevo or CargarXML, then the root
    // of the tree last loaded (a text that fails to load leaves it as it was).
    CartaPorte20_Intf::TXMLCartaPorte *Complemento = nullptr;

    // Loads the XML text of one carta porte 2.0 element (with its namespace
    // declaration) and binds Complemento to it.  Empty text gives a new root
    // "CartaPorte" without prefix.  Fails with qv::xml::XmlParseError or
    // qv::xml::XmlInterfaceError (another root).
    void CargarXML(const QString &text);
    // An empty complement: the root "cartaporte20:CartaPorte" with its
    // namespace declaration and Version "2.0".
    void Nuevo();
    // Declares the complement's namespace and schema location on the
    // comprobante root when they are missing and appends the held complement
    // under its "Complemento".  The comprobante gets a copy: fill the
    // complement completely before attaching it.
    void AgregarAComprobante(cfdv3340::TXMLComprobante *comprobante);
    // Takes the document engine (TCFD) and uses only its Comprobante.
    template <class Engine>
    requires requires(Engine &e) { e.Comprobante; }
    void AgregarAComprobante(Engine &engine) { AgregarAComprobante(engine.Comprobante); }
    template <class Engine>
    requires requires(Engine *e) { e->Comprobante; }
    void AgregarAComprobante(Engine *engine) { AgregarAComprobante(engine->Comprobante); }
};

}  // namespace CartaPorte20_Obj

// Created at start-up, freed at the end of the run.
extern CartaPorte20_Obj::TCartaPorte20 *CartaPorte20;
