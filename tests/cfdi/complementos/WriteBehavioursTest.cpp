// The write behaviour of every text accessor of the complement bindings:
// written always (the empty text too) or only when non-empty (the empty text
// leaves the element as it was).  Each row names the accessor after its XML
// name, so a row also checks that the accessor reaches the attribute (or text
// child) of that very name.

#include "ComplementosTestSupport.h"

#include "cfdi/bindings/AddendaReverse_Obj.h"
#include "cfdi/bindings/ComplementoComExt_Obj.h"
#include "cfdi/bindings/ComplementoComExterior_Intf.h"
#include "cfdi/bindings/ComplementoPagos_Intf.h"
#include "cfdi/bindings/ComplementoPagos_Intf2.h"
#include "cfdi/bindings/ComplementoPagos_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Obj2.h"
#include "cfdi/bindings/Divisas_Intf.h"
#include "cfdi/bindings/Donat_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Obj.h"
#include "cfdi/bindings/NotariosPublicos_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"
#include "cfdi/bindings/detallista_Intf.h"
#include "cfdi/bindings/detallista_Obj.h"
#include "cfdi/bindings/iedu_Intf.h"
#include "cfdi/bindings/psgecfd_Intf.h"
#include "cfdi/bindings/reversexsd.h"

#include <gtest/gtest.h>

using namespace complementos_test;

namespace {

namespace p20 = ComplementoPagos_Intf2;
namespace p10 = ComplementoPagos_Intf;
namespace cce = ComplementoComExterior_Intf;
namespace np = NotariosPublicos_Intf;
namespace il = ImpuestoLocal_Intf;
namespace det = detallista_Intf;
namespace rev = reversexsd;

// A fresh root of each binding.
p20::IXMLPagos *pagos20WriteBehaviours() {
    // The reference matters: Nuevo and the Complemento read after it must act on the same holder,
    // which outlives this function. The caller gets a plain pointer into it and does not free it.
    auto &h = ComplementoPagos_Obj2::ComplementoPagos2();
    // Nuevo has to run before Complemento is read, so that the pointer handed out belongs to the
    // new root. As the rows call this function anew, what one row wrote does not reach the next.
    h.Nuevo();
    return h.Complemento;
}
p10::IXMLPagos *pagos10WriteBehaviours() {
    auto &h = ComplementoPagos_Obj::ComplementoPagos();
    h.Nuevo();
    return h.Complemento;
}
cce::IXMLComercioExterior *comExt() {
    auto &h = ComplementoComExt_Obj::ComplementoComExt();
    h.Nuevo();
    return h.Complemento;
}
np::IXMLNotariosPublicos *notarios() {
    auto &h = NotariosPublicos_Obj::NotariosPublicos();
    h.Nuevo();
    return h.Complemento;
}
il::IXMLImpuestosLocales *locales() {
    auto &h = ImpuestoLocal_Obj::ImpuestoLocal();
    h.Nuevo();
    return h.Complemento;
}
det::IXMLDetallista *detallista() {
    auto &h = detallista_Obj::Detallista();
    h.Nuevo();
    return h.Complemento;
}
rev::IXMLDSCargaRemisionProv *remisiones() {
    auto &h = AddendaReverse_Obj::AddendaReverse();
    h.Nuevo();
    // This holder exposes its root as Addenda, where the holders above use Complemento.
    return h.Addenda;
}
// The read-only bindings: a root created by the document function.
template <class Root>
Root *soloLectura(Root *(*bind)(TXMLDocument &)) {
    // Static, so the returned root is still valid after the function ends. As this is a template,
    // each Root type gets a document of its own, and clearing one leaves the roots of the other
    // types alone. A root is good only until the next call for the same type.
    static TXMLDocument doc;
    // Clearing comes before binding. The two rows for Donatarias share one document, and without
    // this the leyenda row would be given a document that still holds the root with the
    // noAutorizacion written by the row before it.
    doc.Clear();
    // Root is deduced from the return type of the function pointer, so a row needs to name only
    // the document function.
    return bind(doc);
}

// One row of the table: an accessor pair, a way to get a node for it and the behaviour expected of
// it. FILA fills the fields by position, so their order here must match the macro. Swapping the
// two flags at the end would still compile, since both are bool, and would quietly change what the
// rows expect.
struct Escritura {
    // Points to a string literal made by the macro, so it needs no owner. It is used only to name
    // the row in failure messages.
    const char *nombre;
    // A factory, not a node: the root is made when the test calls it, so building the table
    // creates no document. Calling it twice gives two different nodes, and writes to one are not
    // seen in the other.
    std::function<TXMLNode *()> nodo;
    // Takes the base type so that accessors of unrelated classes fit in one table. The class is
    // restored by an unchecked static_cast, so a row must pass only nodes that come from its own
    // nodo.
    std::function<void(TXMLNode *, const QString &)> escribe;
    std::function<QString(TXMLNode *)> lee;
    // The name looked up directly in the element, independently of the getter. If setter and
    // getter shared the same wrong name, reading back through lee would still succeed, but the
    // lookup under this name would not.
    QString xml;
    // True when writing an empty text must leave an empty attribute or child in place; false when
    // such a write must leave the element unchanged, whether the value was absent or already set.
    bool siempre;
    bool hijo;  // a text child rather than an attribute
};

// Builds a whole row from the accessor's name. With p20::TXMLPago and Monto, the row is called
// "p20::TXMLPago.Monto", writes through Set_Monto, reads through Get_Monto and looks for "Monto"
// in the XML, case included. Nodo is pasted into a lambda without captures, so it may use only
// names visible at namespace scope, and it is evaluated again on each call. Clase must be the real
// class of that node: the compiler cannot notice a wrong one, because the cast starts from the
// base type.
#define FILA(Nodo, Clase, Nombre, Siempre, Hijo)                                                            \
    Escritura {                                                                                             \
#Clase "." #Nombre, []() -> TXMLNode * { return Nodo; },                                                  \
            [](TXMLNode *n, const QString &v) { static_cast<Clase *>(n)->Set_##Nombre(v); },                     \
            [](TXMLNode *n) { return static_cast<Clase *>(n)->Get_##Nombre(); }, QStringLiteral(#Nombre), Siempre, \
            Hijo \
    }
// For an attribute that is present even when blank. Folio is such a row: after an empty write the
// document has an empty Folio, not a missing one.
#define SIEMPRE(Nodo, Clase, Nombre) FILA(Nodo, Clase, Nombre, true, false)
// For an attribute that an empty write skips. Serie is such a row: an empty write on a new node
// adds nothing, and on a node that already has a series it keeps that series. These setters
// therefore cannot be used to blank a value.
#define NO_VACIO(Nodo, Clase, Nombre) FILA(Nodo, Clase, Nombre, false, false)
// Like NO_VACIO, but the value is the text of a child element. An empty write must not even create
// the child, which the test sees by comparing the XML of the whole node. Only the retail rows use
// it.
#define HIJO_NO_VACIO(Nodo, Clase, Nombre) FILA(Nodo, Clase, Nombre, false, true)
// Like SIEMPRE, but for a child element: an empty write must leave the child in place with no
// text. Only the receiver addenda uses it.
#define HIJO_SIEMPRE(Nodo, Clase, Nombre) FILA(Nodo, Clase, Nombre, true, true)

// Nodes of each class, reached from a fresh root.
#define P20_PAGO pagos20WriteBehaviours()->Get_Pago()->Add()
// The macros are plain text, so each use builds its own chain from a new root, and further calls
// can be appended with an arrow. This one adds a payment and then a related document inside it.
#define P20_DOCTO pagos20WriteBehaviours()->Get_Pago()->Add()->Get_DoctoRelacionado()->Add()
#define P20_TOTALES pagos20WriteBehaviours()->Get_Totales()
// Expanded in full, this makes a new root, adds a payment, adds a related document to it, goes
// through ImpuestosDR to the list of RetencionesDR and adds one entry. The accessors are thus
// tried at the depth where they occur, not on a detached node.
#define P20_RETDR P20_DOCTO->Get_ImpuestosDR()->Get_RetencionesDR()->Add()
#define P20_TRADR P20_DOCTO->Get_ImpuestosDR()->Get_TrasladosDR()->Add()
// The taxes of the payment itself, reached from P20_PAGO. Their names end in P, whereas those of a
// related document end in DR; a row with the wrong suffix would not compile, as the accessor is
// part of the class.
#define P20_RETP P20_PAGO->Get_ImpuestosP()->Get_RetencionesP()->Add()
#define P20_TRAP P20_PAGO->Get_ImpuestosP()->Get_TrasladosP()->Add()
// In 1.0 the root itself is the list of payments, so Add is called on it directly. In 2.0 the list
// is reached through Get_Pago.
#define P10_PAGO pagos10WriteBehaviours()->Add()
#define P10_DOCTO P10_PAGO->Get_DoctoRelacionado()->Add()
#define P10_IMP P10_PAGO->Get_Impuestos()->Add()
// The issuer, the receiver and the addressee have three separate address classes. The issuer's is
// checked for ten attributes and the other two for two each, so a change made only in
// TXMLDomicilioR or TXMLDomicilioD may need rows of its own here.
#define CCE_DOM comExt()->Get_Emisor()->Get_Domicilio()
#define CCE_DOMR comExt()->Get_Receptor()->Get_Domicilio()
// The first Add creates an addressee in the list, the second an address inside that addressee.
#define CCE_DOMD comExt()->Get_Destinatario()->Add()->Add()
// Gives one item of goods. Rows that append another Add go a level deeper, to a
// DescripcionesEspecificas entry of that item.
#define CCE_MERC comExt()->Get_Mercancias()->Add()
#define NP_INM notarios()->Get_DescInmuebles()->Add()
// The rules for the seller's side differ from those of the buyer's side on purpose of the table:
// for a single seller ApellidoPaterno and CURP are written always, while for a single buyer both
// skip the empty text. Copying rows from one side to the other would therefore state the wrong
// behaviour.
#define NP_ENA notarios()->Get_DatosEnajenante()
// The attribute is called CoproSocConyugalE on this side too, with the same final E as for the
// seller, and the row requires that exact name in the XML.
#define NP_ADQ notarios()->Get_DatosAdquiriente()
// Gives one new line item. Most retail rows below the document level start here and go on to its
// prices, quantities, customs data or taxes.
#define DET_LINEA detallista()->Get_lineItem()->Add()

// A new accessor gets its row here, and the macro chosen is the statement of its behaviour.
// Neighbours often differ: in a payment Monto is written always, but TipoCambioP skips the empty
// text. So the choice has to come from the accessor, not from the row above. Rows may stand in any
// order, since each one fetches its own node. The table is a local static, built on the first call
// and kept from then on.
const std::vector<Escritura> &filas() {
    static const std::vector<Escritura> todas = {
        // ---- payments 2.0
        SIEMPRE(pagos20WriteBehaviours(), p20::TXMLPagos, Version),
        SIEMPRE(P20_TOTALES, p20::TXMLTotales, TotalRetencionesIVA),
        SIEMPRE(P20_TOTALES, p20::TXMLTotales, TotalRetencionesISR),
        SIEMPRE(P20_TOTALES, p20::TXMLTotales, TotalRetencionesIEPS),
        SIEMPRE(P20_TOTALES, p20::TXMLTotales, TotalTrasladosBaseIVA16),
        SIEMPRE(P20_TOTALES, p20::TXMLTotales, TotalTrasladosImpuestoIVA16),
        SIEMPRE(P20_TOTALES, p20::TXMLTotales, TotalTrasladosBaseIVA8),
        SIEMPRE(P20_TOTALES, p20::TXMLTotales, TotalTrasladosImpuestoIVA8),
        SIEMPRE(P20_TOTALES, p20::TXMLTotales, TotalTrasladosBaseIVA0),
        SIEMPRE(P20_TOTALES, p20::TXMLTotales, TotalTrasladosImpuestoIVA0),
        SIEMPRE(P20_TOTALES, p20::TXMLTotales, TotalTrasladosBaseIVAExento),
        SIEMPRE(P20_TOTALES, p20::TXMLTotales, MontoTotalPagos),
        SIEMPRE(P20_PAGO, p20::TXMLPago, FechaPago),
        SIEMPRE(P20_PAGO, p20::TXMLPago, FormaDePagoP),
        SIEMPRE(P20_PAGO, p20::TXMLPago, MonedaP),
        NO_VACIO(P20_PAGO, p20::TXMLPago, TipoCambioP),
        SIEMPRE(P20_PAGO, p20::TXMLPago, Monto),
        NO_VACIO(P20_PAGO, p20::TXMLPago, NumOperacion),
        NO_VACIO(P20_PAGO, p20::TXMLPago, RfcEmisorCtaOrd),
        NO_VACIO(P20_PAGO, p20::TXMLPago, NomBancoOrdExt),
        NO_VACIO(P20_PAGO, p20::TXMLPago, CtaOrdenante),
        NO_VACIO(P20_PAGO, p20::TXMLPago, RfcEmisorCtaBen),
        NO_VACIO(P20_PAGO, p20::TXMLPago, CtaBeneficiario),
        NO_VACIO(P20_PAGO, p20::TXMLPago, TipoCadPago),
        NO_VACIO(P20_PAGO, p20::TXMLPago, CertPago),
        NO_VACIO(P20_PAGO, p20::TXMLPago, CadPago),
        NO_VACIO(P20_PAGO, p20::TXMLPago, SelloPago),
        SIEMPRE(P20_DOCTO, p20::TXMLDoctoRelacionado, IdDocumento),
        NO_VACIO(P20_DOCTO, p20::TXMLDoctoRelacionado, Serie),
        SIEMPRE(P20_DOCTO, p20::TXMLDoctoRelacionado, Folio),
        SIEMPRE(P20_DOCTO, p20::TXMLDoctoRelacionado, MonedaDR),
        NO_VACIO(P20_DOCTO, p20::TXMLDoctoRelacionado, EquivalenciaDR),
        SIEMPRE(P20_DOCTO, p20::TXMLDoctoRelacionado, ImpSaldoAnt),
        SIEMPRE(P20_DOCTO, p20::TXMLDoctoRelacionado, ImpPagado),
        SIEMPRE(P20_DOCTO, p20::TXMLDoctoRelacionado, ImpSaldoInsoluto),
        SIEMPRE(P20_DOCTO, p20::TXMLDoctoRelacionado, ObjetoImpDR),
        SIEMPRE(P20_RETDR, p20::TXMLRetencionDR, BaseDR),
        SIEMPRE(P20_RETDR, p20::TXMLRetencionDR, ImpuestoDR),
        SIEMPRE(P20_RETDR, p20::TXMLRetencionDR, TipoFactorDR),
        SIEMPRE(P20_RETDR, p20::TXMLRetencionDR, TasaOCuotaDR),
        SIEMPRE(P20_RETDR, p20::TXMLRetencionDR, ImporteDR),
        SIEMPRE(P20_TRADR, p20::TXMLTrasladoDR, BaseDR),
        SIEMPRE(P20_TRADR, p20::TXMLTrasladoDR, ImpuestoDR),
        SIEMPRE(P20_TRADR, p20::TXMLTrasladoDR, TipoFactorDR),
        SIEMPRE(P20_TRADR, p20::TXMLTrasladoDR, TasaOCuotaDR),
        SIEMPRE(P20_TRADR, p20::TXMLTrasladoDR, ImporteDR),
        SIEMPRE(P20_RETP, p20::TXMLRetencionP, ImpuestoP),
        SIEMPRE(P20_RETP, p20::TXMLRetencionP, ImporteP),
        SIEMPRE(P20_TRAP, p20::TXMLTrasladoP, BaseP),
        SIEMPRE(P20_TRAP, p20::TXMLTrasladoP, ImpuestoP),
        SIEMPRE(P20_TRAP, p20::TXMLTrasladoP, TipoFactorP),
        SIEMPRE(P20_TRAP, p20::TXMLTrasladoP, TasaOCuotaP),
        SIEMPRE(P20_TRAP, p20::TXMLTrasladoP, ImporteP),
        // ---- payments 1.0
        SIEMPRE(pagos10WriteBehaviours(), p10::TXMLPagos, Version),
        SIEMPRE(P10_PAGO, p10::TXMLPago, FechaPago),
        SIEMPRE(P10_PAGO, p10::TXMLPago, FormaDePagoP),
        SIEMPRE(P10_PAGO, p10::TXMLPago, MonedaP),
        NO_VACIO(P10_PAGO, p10::TXMLPago, TipoCambioP),
        SIEMPRE(P10_PAGO, p10::TXMLPago, Monto),
        NO_VACIO(P10_PAGO, p10::TXMLPago, NumOperacion),
        NO_VACIO(P10_PAGO, p10::TXMLPago, RfcEmisorCtaOrd),
        NO_VACIO(P10_PAGO, p10::TXMLPago, NomBancoOrdExt),
        NO_VACIO(P10_PAGO, p10::TXMLPago, CtaOrdenante),
        NO_VACIO(P10_PAGO, p10::TXMLPago, RfcEmisorCtaBen),
        NO_VACIO(P10_PAGO, p10::TXMLPago, CtaBeneficiario),
        NO_VACIO(P10_PAGO, p10::TXMLPago, TipoCadPago),
        NO_VACIO(P10_PAGO, p10::TXMLPago, CertPago),
        NO_VACIO(P10_PAGO, p10::TXMLPago, CadPago),
        NO_VACIO(P10_PAGO, p10::TXMLPago, SelloPago),
        SIEMPRE(P10_DOCTO, p10::TXMLDoctoRelacionado, IdDocumento),
        NO_VACIO(P10_DOCTO, p10::TXMLDoctoRelacionado, Serie),
        SIEMPRE(P10_DOCTO, p10::TXMLDoctoRelacionado, Folio),
        SIEMPRE(P10_DOCTO, p10::TXMLDoctoRelacionado, MonedaDR),
        NO_VACIO(P10_DOCTO, p10::TXMLDoctoRelacionado, TipoCambioDR),
        SIEMPRE(P10_DOCTO, p10::TXMLDoctoRelacionado, MetodoDePagoDR),
        SIEMPRE(P10_DOCTO, p10::TXMLDoctoRelacionado, ImpSaldoAnt),
        SIEMPRE(P10_DOCTO, p10::TXMLDoctoRelacionado, ImpPagado),
        SIEMPRE(P10_DOCTO, p10::TXMLDoctoRelacionado, ImpSaldoInsoluto),
        SIEMPRE(P10_IMP, p10::TXMLImpuestos, TotalImpuestosRetenidos),
        SIEMPRE(P10_IMP, p10::TXMLImpuestos, TotalImpuestosTrasladados),
        SIEMPRE(P10_IMP->Get_Retenciones()->Add(), p10::TXMLRetencion, Impuesto),
        SIEMPRE(P10_IMP->Get_Retenciones()->Add(), p10::TXMLRetencion, Importe),
        SIEMPRE(P10_IMP->Get_Traslados()->Add(), p10::TXMLTraslado, Impuesto),
        SIEMPRE(P10_IMP->Get_Traslados()->Add(), p10::TXMLTraslado, TipoFactor),
        SIEMPRE(P10_IMP->Get_Traslados()->Add(), p10::TXMLTraslado, TasaOCuota),
        SIEMPRE(P10_IMP->Get_Traslados()->Add(), p10::TXMLTraslado, Importe),
        // ---- foreign trade
        SIEMPRE(comExt(), cce::TXMLComercioExterior, Version),
        NO_VACIO(comExt(), cce::TXMLComercioExterior, MotivoTraslado),
        SIEMPRE(comExt(), cce::TXMLComercioExterior, TipoOperacion),
        NO_VACIO(comExt(), cce::TXMLComercioExterior, ClaveDePedimento),
        NO_VACIO(comExt(), cce::TXMLComercioExterior, NumCertificadoOrigen),
        NO_VACIO(comExt(), cce::TXMLComercioExterior, NumeroExportadorConfiable),
        NO_VACIO(comExt(), cce::TXMLComercioExterior, Incoterm),
        NO_VACIO(comExt(), cce::TXMLComercioExterior, Observaciones),
        NO_VACIO(comExt(), cce::TXMLComercioExterior, TipoCambioUSD),
        NO_VACIO(comExt(), cce::TXMLComercioExterior, TotalUSD),
        SIEMPRE(comExt()->Get_Emisor(), cce::TXMLEmisor, Curp),
        SIEMPRE(comExt()->Get_Propietario()->Add(), cce::TXMLPropietario, NumRegIdTrib),
        SIEMPRE(comExt()->Get_Propietario()->Add(), cce::TXMLPropietario, ResidenciaFiscal),
        SIEMPRE(comExt()->Get_Receptor(), cce::TXMLReceptor, NumRegIdTrib),
        SIEMPRE(comExt()->Get_Destinatario()->Add(), cce::TXMLDestinatario, NumRegIdTrib),
        SIEMPRE(comExt()->Get_Destinatario()->Add(), cce::TXMLDestinatario, Nombre),
        SIEMPRE(CCE_DOM, cce::TXMLDomicilio, Calle),
        SIEMPRE(CCE_DOM, cce::TXMLDomicilio, NumeroExterior),
        SIEMPRE(CCE_DOM, cce::TXMLDomicilio, NumeroInterior),
        SIEMPRE(CCE_DOM, cce::TXMLDomicilio, Colonia),
        SIEMPRE(CCE_DOM, cce::TXMLDomicilio, Localidad),
        SIEMPRE(CCE_DOM, cce::TXMLDomicilio, Referencia),
        SIEMPRE(CCE_DOM, cce::TXMLDomicilio, Municipio),
        SIEMPRE(CCE_DOM, cce::TXMLDomicilio, Estado),
        SIEMPRE(CCE_DOM, cce::TXMLDomicilio, Pais),
        SIEMPRE(CCE_DOM, cce::TXMLDomicilio, CodigoPostal),
        SIEMPRE(CCE_DOMR, cce::TXMLDomicilioR, Calle),
        SIEMPRE(CCE_DOMR, cce::TXMLDomicilioR, CodigoPostal),
        SIEMPRE(CCE_DOMD, cce::TXMLDomicilioD, NumeroInterior),
        SIEMPRE(CCE_DOMD, cce::TXMLDomicilioD, Pais),
        SIEMPRE(CCE_MERC, cce::TXMLMercancia, NoIdentificacion),
        SIEMPRE(CCE_MERC, cce::TXMLMercancia, FraccionArancelaria),
        SIEMPRE(CCE_MERC, cce::TXMLMercancia, CantidadAduana),
        SIEMPRE(CCE_MERC, cce::TXMLMercancia, UnidadAduana),
        SIEMPRE(CCE_MERC, cce::TXMLMercancia, ValorUnitarioAduana),
        SIEMPRE(CCE_MERC, cce::TXMLMercancia, ValorDolares),
        SIEMPRE(CCE_MERC->Add(), cce::TXMLDescripcionesEspecificas, Marca),
        SIEMPRE(CCE_MERC->Add(), cce::TXMLDescripcionesEspecificas, Modelo),
        SIEMPRE(CCE_MERC->Add(), cce::TXMLDescripcionesEspecificas, SubModelo),
        SIEMPRE(CCE_MERC->Add(), cce::TXMLDescripcionesEspecificas, NumeroSerie),
        // ---- notaries
        SIEMPRE(notarios(), np::TXMLNotariosPublicos, Version),
        SIEMPRE(NP_INM, np::TXMLDescInmueble, TipoInmueble),
        SIEMPRE(NP_INM, np::TXMLDescInmueble, Calle),
        NO_VACIO(NP_INM, np::TXMLDescInmueble, NoExterior),
        NO_VACIO(NP_INM, np::TXMLDescInmueble, NoInterior),
        NO_VACIO(NP_INM, np::TXMLDescInmueble, Colonia),
        NO_VACIO(NP_INM, np::TXMLDescInmueble, Localidad),
        NO_VACIO(NP_INM, np::TXMLDescInmueble, Referencia),
        SIEMPRE(NP_INM, np::TXMLDescInmueble, Municipio),
        SIEMPRE(NP_INM, np::TXMLDescInmueble, Estado),
        SIEMPRE(NP_INM, np::TXMLDescInmueble, Pais),
        SIEMPRE(NP_INM, np::TXMLDescInmueble, CodigoPostal),
        SIEMPRE(notarios()->Get_DatosOperacion(), np::TXMLDatosOperacion, FechaInstNotarial),
        SIEMPRE(notarios()->Get_DatosOperacion(), np::TXMLDatosOperacion, MontoOperacion),
        SIEMPRE(notarios()->Get_DatosOperacion(), np::TXMLDatosOperacion, Subtotal),
        SIEMPRE(notarios()->Get_DatosOperacion(), np::TXMLDatosOperacion, IVA),
        SIEMPRE(notarios()->Get_DatosNotario(), np::TXMLDatosNotario, CURP),
        SIEMPRE(notarios()->Get_DatosNotario(), np::TXMLDatosNotario, EntidadFederativa),
        NO_VACIO(notarios()->Get_DatosNotario(), np::TXMLDatosNotario, Adscripcion),
        SIEMPRE(NP_ENA, np::TXMLDatosEnajenante, CoproSocConyugalE),
        SIEMPRE(NP_ADQ, np::TXMLDatosAdquiriente, CoproSocConyugalE),
        SIEMPRE(NP_ENA->Get_DatosUnEnajenante(), np::TXMLDatosUnEnajenante, Nombre),
        SIEMPRE(NP_ENA->Get_DatosUnEnajenante(), np::TXMLDatosUnEnajenante, ApellidoPaterno),
        NO_VACIO(NP_ENA->Get_DatosUnEnajenante(), np::TXMLDatosUnEnajenante, ApellidoMaterno),
        SIEMPRE(NP_ENA->Get_DatosUnEnajenante(), np::TXMLDatosUnEnajenante, RFC),
        SIEMPRE(NP_ENA->Get_DatosUnEnajenante(), np::TXMLDatosUnEnajenante, CURP),
        SIEMPRE(NP_ADQ->Get_DatosUnAdquiriente(), np::TXMLDatosUnAdquiriente, Nombre),
        NO_VACIO(NP_ADQ->Get_DatosUnAdquiriente(), np::TXMLDatosUnAdquiriente, ApellidoPaterno),
        NO_VACIO(NP_ADQ->Get_DatosUnAdquiriente(), np::TXMLDatosUnAdquiriente, ApellidoMaterno),
        SIEMPRE(NP_ADQ->Get_DatosUnAdquiriente(), np::TXMLDatosUnAdquiriente, RFC),
        NO_VACIO(NP_ADQ->Get_DatosUnAdquiriente(), np::TXMLDatosUnAdquiriente, CURP),
        SIEMPRE(NP_ENA->Get_DatosEnajenantesCopSC()->Add(), np::TXMLDatosEnajenanteCopSC, Nombre),
        NO_VACIO(NP_ENA->Get_DatosEnajenantesCopSC()->Add(), np::TXMLDatosEnajenanteCopSC, ApellidoPaterno),
        NO_VACIO(NP_ENA->Get_DatosEnajenantesCopSC()->Add(), np::TXMLDatosEnajenanteCopSC, ApellidoMaterno),
        SIEMPRE(NP_ENA->Get_DatosEnajenantesCopSC()->Add(), np::TXMLDatosEnajenanteCopSC, RFC),
        NO_VACIO(NP_ENA->Get_DatosEnajenantesCopSC()->Add(), np::TXMLDatosEnajenanteCopSC, CURP),
        SIEMPRE(NP_ENA->Get_DatosEnajenantesCopSC()->Add(), np::TXMLDatosEnajenanteCopSC, Porcentaje),
        SIEMPRE(NP_ADQ->Get_DatosAdquirientesCopSC()->Add(), np::TXMLDatosAdquirienteCopSC, Nombre),
        NO_VACIO(NP_ADQ->Get_DatosAdquirientesCopSC()->Add(), np::TXMLDatosAdquirienteCopSC, ApellidoPaterno),
        NO_VACIO(NP_ADQ->Get_DatosAdquirientesCopSC()->Add(), np::TXMLDatosAdquirienteCopSC, ApellidoMaterno),
        SIEMPRE(NP_ADQ->Get_DatosAdquirientesCopSC()->Add(), np::TXMLDatosAdquirienteCopSC, RFC),
        NO_VACIO(NP_ADQ->Get_DatosAdquirientesCopSC()->Add(), np::TXMLDatosAdquirienteCopSC, CURP),
        SIEMPRE(NP_ADQ->Get_DatosAdquirientesCopSC()->Add(), np::TXMLDatosAdquirienteCopSC, Porcentaje),
        // ---- local taxes
        SIEMPRE(locales(), il::TXMLImpuestosLocales, version),
        SIEMPRE(locales(), il::TXMLImpuestosLocales, TotaldeRetenciones),
        SIEMPRE(locales(), il::TXMLImpuestosLocales, TotaldeTraslados),
        SIEMPRE(locales()->Get_RetencionesLocales()->Add(), il::TXMLRetencionesLocales, ImpLocRetenido),
        SIEMPRE(locales()->Get_RetencionesLocales()->Add(), il::TXMLRetencionesLocales, TasadeRetencion),
        SIEMPRE(locales()->Get_RetencionesLocales()->Add(), il::TXMLRetencionesLocales, Importe),
        SIEMPRE(locales()->Get_TrasladosLocales()->Add(), il::TXMLTrasladosLocales, ImpLocTrasladado),
        SIEMPRE(locales()->Get_TrasladosLocales()->Add(), il::TXMLTrasladosLocales, TasadeTraslado),
        SIEMPRE(locales()->Get_TrasladosLocales()->Add(), il::TXMLTrasladosLocales, Importe),
        // ---- read-only complements (nothing in the program writes them)
        SIEMPRE(soloLectura(&psgecfd_Intf::GetPrestadoresDeServiciosDeCFD),
                psgecfd_Intf::TXMLPrestadoresDeServiciosDeCFD, selloDelPSGECFD),
        SIEMPRE(soloLectura(&psgecfd_Intf::GetPrestadoresDeServiciosDeCFD),
                psgecfd_Intf::TXMLPrestadoresDeServiciosDeCFD, fechaAutorizacion),
        SIEMPRE(soloLectura(&Donat_Intf::GetDonatarias), Donat_Intf::TXMLDonatarias, noAutorizacion),
        SIEMPRE(soloLectura(&Donat_Intf::GetDonatarias), Donat_Intf::TXMLDonatarias, leyenda),
        SIEMPRE(soloLectura(&iedu_Intf::GetInstEducativas), iedu_Intf::TXMLInstEducativas, CURP),
        SIEMPRE(soloLectura(&iedu_Intf::GetInstEducativas), iedu_Intf::TXMLInstEducativas, nivelEducativo),
        SIEMPRE(soloLectura(&Divisas_Intf::GetDivisas), Divisas_Intf::TXMLDivisas, tipoOperacion),
        // ---- retail: every write skips the empty text
        NO_VACIO(detallista(), det::TXMLDetallista, type),
        NO_VACIO(detallista(), det::TXMLDetallista, contentVersion),
        NO_VACIO(detallista(), det::TXMLDetallista, documentStructureVersion),
        NO_VACIO(detallista(), det::TXMLDetallista, documentStatus),
        HIJO_NO_VACIO(detallista()->Get_requestForPaymentIdentification(), det::TXMLRequestForPaymentIdentification,
                      entityType),
        NO_VACIO(detallista()->Get_specialInstruction()->Add(), det::TXMLSpecialInstruction, code),
        HIJO_NO_VACIO(detallista()->Get_specialInstruction()->Add(), det::TXMLSpecialInstruction, text),
        HIJO_NO_VACIO(detallista()->Get_orderIdentification(), det::TXMLOrderIdentification, ReferenceDate),
        NO_VACIO(detallista()->Get_AdditionalInformation()->Add(), det::TXMLReferenceIdentification_1, type),
        HIJO_NO_VACIO(detallista()->Get_DeliveryNote(), det::TXMLDeliveryNote, ReferenceDate),
        HIJO_NO_VACIO(detallista()->Get_buyer(), det::TXMLBuyer, gln),
        HIJO_NO_VACIO(detallista()->Get_seller(), det::TXMLSeller, gln),
        NO_VACIO(detallista()->Get_seller()->Get_alternatePartyIdentification(),
                 det::TXMLAlternatePartyIdentification_0, type),
        HIJO_NO_VACIO(detallista()->Get_shipTo(), det::TXMLShipTo, gln),
        HIJO_NO_VACIO(detallista()->Get_InvoiceCreator()->Get_nameAndAddress(), det::TXMLNameAndAddress_1, postalCode),
        HIJO_NO_VACIO(detallista()->Get_Customs()->Add(), det::TXMLCustoms_0, gln),
        NO_VACIO(detallista()->Get_currency()->Add(), det::TXMLCurrency, currencyISOCode),
        HIJO_NO_VACIO(detallista()->Get_currency()->Add(), det::TXMLCurrency, rateOfChange),
        NO_VACIO(detallista()->Get_paymentTerms(), det::TXMLPaymentTerms, PaymentTermsRelationTime),
        HIJO_NO_VACIO(detallista()->Get_paymentTerms()->Get_netPayment()->Get_paymentTimePeriod()->Get_timePeriodDue(),
                      det::TXMLTimePeriodDue, value),
        HIJO_NO_VACIO(detallista()->Get_paymentTerms()->Get_discountPayment(), det::TXMLDiscountPayment, percentage),
        NO_VACIO(detallista()->Get_allowanceCharge()->Add(), det::TXMLAllowanceCharge_0, sequenceNumber),
        HIJO_NO_VACIO(detallista()->Get_allowanceCharge()->Add(), det::TXMLAllowanceCharge_0, specialServicesType),
        NO_VACIO(detallista()->Get_allowanceCharge()->Add()->Get_monetaryAmountOrPercentage()->Get_rate(),
                 det::TXMLRate, base),
        NO_VACIO(DET_LINEA, det::TXMLLineItem, type),
        HIJO_NO_VACIO(DET_LINEA->Get_tradeItemIdentification(), det::TXMLTradeItemIdentification, gtin),
        HIJO_NO_VACIO(DET_LINEA->Get_tradeItemDescriptionInformation(), det::TXMLTradeItemDescriptionInformation,
                      longText),
        NO_VACIO(DET_LINEA->Get_invoicedQuantity(), det::TXMLInvoicedQuantity, unitOfMeasure),
        NO_VACIO(DET_LINEA->Get_aditionalQuantity()->Add(), det::TXMLAditionalQuantity, QuantityType),
        HIJO_NO_VACIO(DET_LINEA->Get_grossPrice(), det::TXMLGrossPrice, Amount),
        HIJO_NO_VACIO(DET_LINEA->Get_netPrice(), det::TXMLNetPrice, Amount),
        HIJO_NO_VACIO(DET_LINEA->Get_Customs()->Add(), det::TXMLCustoms_1, ReferenceDate),
        HIJO_NO_VACIO(DET_LINEA->Get_Customs()->Add()->Get_nameAndAddress(), det::TXMLNameAndAddress_2, name),
        HIJO_NO_VACIO(DET_LINEA->Get_palletInformation(), det::TXMLPalletInformation, palletQuantity),
        HIJO_NO_VACIO(DET_LINEA->Get_palletInformation()->Get_transport(), det::TXMLTransport, methodOfPayment),
        NO_VACIO(DET_LINEA->Get_extendedAttributes()->Get_lotNumber(), det::TXMLLotNumber, productionDate),
        HIJO_NO_VACIO(DET_LINEA->Get_allowanceCharge()->Add()->Get_monetaryAmountOrPercentage(),
                      det::TXMLMonetaryAmountOrPercentage_1, percentagePerUnit),
        HIJO_NO_VACIO(DET_LINEA->Get_allowanceCharge()->Add()->Get_monetaryAmountOrPercentage()->Get_ratePerUnit(),
                      det::TXMLRatePerUnit, amountPerUnit),
        HIJO_NO_VACIO(DET_LINEA->Get_tradeItemTaxInformation()->Add(), det::TXMLTradeItemTaxInformation, taxCategory),
        HIJO_NO_VACIO(DET_LINEA->Get_tradeItemTaxInformation()->Add()->Get_tradeItemTaxAmount(),
                      det::TXMLTradeItemTaxAmount, taxAmount),
        HIJO_NO_VACIO(DET_LINEA->Get_totalLineAmount()->Get_grossAmount(), det::TXMLGrossAmount, Amount),
        HIJO_NO_VACIO(DET_LINEA->Get_totalLineAmount()->Get_netAmount(), det::TXMLNetAmount, Amount),
        HIJO_NO_VACIO(detallista()->Get_totalAmount(), det::TXMLTotalAmount, Amount),
        NO_VACIO(detallista()->Get_TotalAllowanceCharge()->Add(), det::TXMLTotalAllowanceCharge, allowanceOrChargeType),
        HIJO_NO_VACIO(detallista()->Get_TotalAllowanceCharge()->Add(), det::TXMLTotalAllowanceCharge,
                      specialServicesType),
        HIJO_NO_VACIO(detallista()->Get_TotalAllowanceCharge()->Add(), det::TXMLTotalAllowanceCharge, Amount),
        // ---- receiver addenda: texts of child elements, written always
        HIJO_SIEMPRE(remisiones()->Get_Remision()->Add(), rev::TXMLRemision, Remision),
        HIJO_SIEMPRE(remisiones()->Get_Remision()->Add(), rev::TXMLRemision, FechaRemision),
        HIJO_SIEMPRE(remisiones()->Get_Remision()->Add(), rev::TXMLRemision, CantidadBultos),
        HIJO_SIEMPRE(remisiones()->Get_Remision()->Add(), rev::TXMLRemision, Subtotal),
        HIJO_SIEMPRE(remisiones()->Get_Remision()->Add(), rev::TXMLRemision, IEPS),
        HIJO_SIEMPRE(remisiones()->Get_Remision()->Add(), rev::TXMLRemision, IVA),
        HIJO_SIEMPRE(remisiones()->Get_Remision()->Add(), rev::TXMLRemision, OtrosImpuestos),
        HIJO_SIEMPRE(remisiones()->Get_Remision()->Add(), rev::TXMLRemision, Total),
        HIJO_SIEMPRE(remisiones()->Get_Remision()->Add(), rev::TXMLRemision, FechaEntregaMercancia),
        HIJO_SIEMPRE(remisiones()->Get_Pedimento()->Add(), rev::TXMLPedimento, Remision),
        HIJO_SIEMPRE(remisiones()->Get_Pedimento()->Add(), rev::TXMLPedimento, TipoPedimento),
        HIJO_SIEMPRE(remisiones()->Get_Pedimento()->Add(), rev::TXMLPedimento, FechaPedimento),
        HIJO_SIEMPRE(remisiones()->Get_Pedimento()->Add(), rev::TXMLPedimento, FechaReciboLaredo),
        HIJO_SIEMPRE(remisiones()->Get_Pedimento()->Add(), rev::TXMLPedimento, FechaBillOfLading),
        HIJO_SIEMPRE(remisiones()->Get_Pedidos()->Add(), rev::TXMLPedidos, Remision),
        HIJO_SIEMPRE(remisiones()->Get_Articulos()->Add(), rev::TXMLArticulos, Remision),
        HIJO_SIEMPRE(remisiones()->Get_Articulos()->Add(), rev::TXMLArticulos, Codigo),
        HIJO_SIEMPRE(remisiones()->Get_Articulos()->Add(), rev::TXMLArticulos, CantidadUnidadCompra),
        HIJO_SIEMPRE(remisiones()->Get_Articulos()->Add(), rev::TXMLArticulos, CostoNetoUnidadCompra),
        HIJO_SIEMPRE(remisiones()->Get_Articulos()->Add(), rev::TXMLArticulos, PorcentajeIEPS),
        HIJO_SIEMPRE(remisiones()->Get_Articulos()->Add(), rev::TXMLArticulos, PorcentajeIVA),
    };
    // Returning a reference is fine because the table is static. It also spares the test a copy of
    // the many std::function objects.
    return todas;
}

// The value in the element: the attribute, or the text child; nothing when absent.
std::optional<QString> valor(TXMLNode *n, const Escritura &f) {
    // The optional keeps two cases apart that an ordinary string would merge: an attribute that is
    // absent and one that is present but empty. The whole difference between the two behaviours
    // rests on this.
    if (!f.hijo) return n->GetAttribute(f.xml);
    TXMLNode *hijo = n->ChildNodes().FindNode(f.xml);
    // A missing child has to be reported as nothing. Going on to its text would dereference a null
    // pointer, and returning an empty string would make a child that was never created look like
    // one written empty.
    if (!hijo) return std::nullopt;
    return hijo->Text();
}

}  // namespace

// Takes a node through four writes: empty, a value, empty again and another value. The order
// matters, because an empty write has to be tried both before and after a value exists. The checks
// are EXPECTs, so a failing row does not stop the ones after it, and the trace tells which
// accessor failed.
TEST(WriteBehaviours, EveryTextAccessor) {
    for (const Escritura &f : filas()) {
        SCOPED_TRACE(f.nombre);
        // Fetched once and kept for the whole row. Calling nodo again would start a new root, and
        // the earlier writes would be missing from it.
        TXMLNode *n = f.nodo();
        // The XML as it stands before the first write. Comparing against it, instead of expecting
        // absence, also holds for a node that already carries other content when it is created.
        const QString antes = n->XML();
        f.escribe(n, QString());
        if (f.siempre) {
            // An absent value does not pass, since an optional without a value is unequal to any
            // string. Whether the text is null or merely empty makes no difference, because
            // QString treats the two as equal in a comparison.
            EXPECT_EQ(valor(n, f), QString());
        } else {
            EXPECT_EQ(n->XML(), antes);  // nothing added, no child created
        }
        // The value is chosen to expose changes on the way: a letter outside ASCII for the
        // encoding, a space inside the text, and a trailing zero that would be lost if 1.50 were
        // turned into a number and back.
        f.escribe(n, QStringLiteral("Ñ 1.50"));
        // Checked twice, first in the element under the row's XML name and then through the
        // getter, so a fault in either accessor shows up separately.
        EXPECT_EQ(valor(n, f), QStringLiteral("Ñ 1.50"));
        EXPECT_EQ(f.lee(n), QStringLiteral("Ñ 1.50"));
        f.escribe(n, QString());
        // Now the two behaviours part visibly. After this empty write Folio is empty, while Serie
        // still holds the earlier text.
        EXPECT_EQ(valor(n, f), f.siempre ? QString() : QStringLiteral("Ñ 1.50"));
        // A second write replaces the value, in the same attribute or child.
        f.escribe(n, QStringLiteral("2"));
        EXPECT_EQ(f.lee(n), QStringLiteral("2"));
        // Only children need counting: an element cannot carry the same attribute twice, but it
        // can have several children of one name, and the getter alone might not reveal the extra
        // one.
        if (f.hijo) {
            int hijos = 0;
            // The comparison gives 0 or 1 and is added to the sum. It uses the local name, so a
            // namespace prefix on the child does not hide it from the count.
            for (int i = 0; i < n->ChildNodes().Count(); ++i) hijos += n->ChildNodes().Nodes(i)->LocalName() == f.xml;
            // After four writes exactly one child must remain. Two would mean that a setter
            // appends instead of replacing.
            EXPECT_EQ(hijos, 1);
        }
    }
}
