#pragma once

// Holders: long-lived owners of one complement (or receiver addenda) each.
// A window starts an empty complement with Nuevo, fills the held root through
// the complement's binding and hands its engine to AgregarAComprobante, which
// registers the complement's schema on the comprobante root and appends a copy
// of the held element under "Complemento" ("Addenda" for addenda).  Readers
// load one complement's XML text with CargarXML and read it through the held
// root.  Every holder module (Timbre_Obj, ComplementoPagos_Obj2...) is one
// instantiation of these templates with the table of its complement.
//
// Callers of Nuevo, AgregarAComprobante and of the held root's accessors
// include the complement's binding header as well.

#include "platform/xml/TXMLDocument.h"

#include <QString>

namespace cfdv3340 {
class TXMLComprobante;
}

namespace qv::cfdi {

// What distinguishes one complement holder from another.
struct HolderSpec {
    const char *templateXml = "";            // root element loaded by Nuevo ("" = none, the binding creates it)
    const char *versionAttribute = nullptr;  // attribute Nuevo writes on the new root, if any
    const char *versionValue = nullptr;
    const char *xsdName = nullptr;          // tested in "xsi:schemaLocation"; nullptr: schema not registered
    const char *schemaEntry = nullptr;      // appended when xsdName is missing, leading blanks included
    const char *declarationName = nullptr;  // set on the comprobante root when it has no such attribute
    const char *declarationValue = nullptr;
    bool addenda = false;  // appended under "Addenda" instead of "Complemento"
};

template <class Root>
using DocFunction = Root *(*)(qv::xml::TXMLDocument &);

class THolderBase {
public:
    // The held tree.
    qv::xml::TXMLDocument XMLDoc;

protected:
    // Parses and binds into a fresh document and only then takes it over, so a
    // text that fails (not XML, or another root) leaves the held tree and the
    // held root as they were.
    template <class Root>
    Root *Load(const QString &text, DocFunction<Root> bind) {
        qv::xml::TXMLDocument fresh;
        fresh.LoadFromXML(text);
        Root *root = bind(fresh);
        XMLDoc.Swap(fresh);
        return root;
    }
    static void Agregar(cfdv3340::TXMLComprobante *comprobante, qv::xml::TXMLNode *root, const HolderSpec &spec);
    static void WriteVersion(qv::xml::TXMLNode *root, const HolderSpec &spec);
};

// A holder that only reads (the stamp and the read-only complements).
template <class Root, DocFunction<Root> Bind>
class TReadHolder : public THolderBase {
public:
    Root *Complemento = nullptr;

    // Replaces the held tree by the complement's XML text (its own serialisation,
    // as taken from a comprobante) and rebinds Complemento.
    void CargarXML(const QString &text) { Complemento = this->template Load<Root>(text, Bind); }
};

// A holder that writes: Nuevo, CargarXML, AgregarAComprobante.
template <class Root, DocFunction<Root> Bind, const HolderSpec &Spec>
class TComplementHolder : public THolderBase {
public:
    Root *Complemento = nullptr;

    void CargarXML(const QString &text) { Complemento = this->template Load<Root>(text, Bind); }
    // An empty complement from the template, with its version written.
    void Nuevo() {
        CargarXML(QString::fromUtf8(Spec.templateXml));
        WriteVersion(Complemento, Spec);
    }
    void AgregarAComprobante(cfdv3340::TXMLComprobante *comprobante) { Agregar(comprobante, Complemento, Spec); }
    // Takes the document engine (TCFD) and uses only its Comprobante.
    template <class Engine>
    requires requires(Engine &e) { e.Comprobante; }
    void AgregarAComprobante(Engine &engine) { AgregarAComprobante(engine.Comprobante); }
    template <class Engine>
    requires requires(Engine *e) { e->Comprobante; }
    void AgregarAComprobante(Engine *engine) { AgregarAComprobante(engine->Comprobante); }
};

// The receiver-addenda holders: the same operations, the root held in Addenda.
template <class Root, DocFunction<Root> Bind, const HolderSpec &Spec>
class TAddendaHolder : public THolderBase {
public:
    Root *Addenda = nullptr;

    void CargarXML(const QString &text) { Addenda = this->template Load<Root>(text, Bind); }
    void Nuevo() {
        CargarXML(QString::fromUtf8(Spec.templateXml));
        WriteVersion(Addenda, Spec);
    }
    void AgregarAComprobante(cfdv3340::TXMLComprobante *comprobante) { Agregar(comprobante, Addenda, Spec); }
    template <class Engine>
    requires requires(Engine &e) { e.Comprobante; }
    void AgregarAComprobante(Engine &engine) { AgregarAComprobante(engine.Comprobante); }
    template <class Engine>
    requires requires(Engine *e) { e->Comprobante; }
    void AgregarAComprobante(Engine *engine) { AgregarAComprobante(engine->Comprobante); }
};

}  // namespace qv::cfdi
