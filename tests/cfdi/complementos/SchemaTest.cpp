// Complements built through their holders and bindings, appended to a real
// comprobante and checked against the SAT schemas.

#include "ComplementosTestSupport.h"

#include "cfdi/bindings/ComercioExterior20_Intf.h"
#include "cfdi/bindings/ComercioExterior20_Obj.h"
#include "cfdi/bindings/ComplementoComExt_Obj.h"
#include "cfdi/bindings/ComplementoComExterior_Intf.h"
#include "cfdi/bindings/ComplementoPagos_Intf.h"
#include "cfdi/bindings/ComplementoPagos_Intf2.h"
#include "cfdi/bindings/ComplementoPagos_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Obj2.h"
#include "cfdi/bindings/ImpuestoLocal_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Obj.h"
#include "cfdi/bindings/NotariosPublicos_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"
#include "cfdi/bindings/detallista_Intf.h"
#include "cfdi/bindings/detallista_Obj.h"

#include <gtest/gtest.h>

using namespace complementos_test;
using cfdv3340::TXMLComprobante;

namespace {

// Each base goes with the schema of its own version: the samples ending in 40 with kXsd40, kPago33
// with kXsd33. The test also compares the schema name with kXsd33 to choose the reader for the
// saved document, so a new 3.3 case must use this same constant. The payment cases start from the
// payment samples, and the other complements share kBase40.
const QString kBase40 = QStringLiteral("cfdiutils_created-with-discounts-40.xml");
const QString kPago40 = QStringLiteral("cfdiutils_created-cfdi40-pago20-valid.xml");
const QString kPago33 = QStringLiteral("cfdiutils_pagos10-sample-validacfd01.xml");
const QString kXsd40 = QStringLiteral("cfdi40-with-complements.xsd");
const QString kXsd33 = QStringLiteral("cfdi33-with-complements.xsd");

// ---------------------------------------------------------------- builders

// A payment receipt of two paid documents, the way the payment-receipt window
// fills it: totals first, then each payment with its documents and taxes.
void pagos20Schema(TXMLComprobante *c) {
    using namespace ComplementoPagos_Intf2;
    // The holder is taken by reference, and Nuevo() comes before the first use of Complemento. The
    // builders here all keep that order, and two of them ask for this same holder.
    auto &h = ComplementoPagos_Obj2::ComplementoPagos2();
    h.Nuevo();
    // The totals are reached before any payment is added, because an element takes its place when
    // it is first reached and the schema wants Totales ahead of the payments. pagos20FueraDeOrden
    // swaps these two steps to show the refusal.
    IXMLTotales *t = h.Complemento->Get_Totales();
    t->Set_TotalTrasladosBaseIVA16(QStringLiteral("12931.04"));
    // The sum of the document taxes after rounding: 1655.17 + 413.79 = 2068.96. Taking 16 % of the
    // summed base instead gives 2068.9664, which would round to 2068.97. Base and tax together
    // make the payment: 12931.04 + 2068.96 = 15000.00.
    t->Set_TotalTrasladosImpuestoIVA16(QStringLiteral("2068.96"));
    t->Set_MontoTotalPagos(QStringLiteral("15000.00"));
    IXMLPago *p = h.Complemento->Get_Pago()->Add();
    p->Set_FechaPago(QStringLiteral("2023-06-12T17:18:19"));
    p->Set_FormaDePagoP(QStringLiteral("03"));
    p->Set_MonedaP(QStringLiteral("MXN"));
    p->Set_TipoCambioP(QStringLiteral("1"));
    p->Set_Monto(QStringLiteral("15000.00"));
    p->Set_NumOperacion(QStringLiteral("963852"));
    p->Set_RfcEmisorCtaOrd(QString());  // optional and empty: left out
    p->Set_CtaOrdenante(QStringLiteral("0001970000"));
    // The figures of one paid document. In both rows the remaining balance is the previous one
    // less the payment, as in 10000.00 - 3000.00 = 7000.00, and the tax is 16 % of the base,
    // rounded: 2586.21 x 0.16 = 413.79. Base plus tax gives the amount paid, 3000.00.
    struct Docto {
        const char *uuid, *saldo, *pagado, *insoluto, *base, *iva;
        int parcialidad;
    };
    // Naming Docto in each row is required: a range-for cannot deduce a type from bare nested
    // braces. The temporary list lives until the loop ends, so the reference d stays valid. The
    // two payments, 12000.00 and 3000.00, add up to the payment's 15000.00.
    for (const Docto &d :
         {Docto{"00000000-1111-2222-3333-00000000000A", "12000.00", "12000.00", "0", "10344.83", "1655.17", 2},
          Docto{"00000000-1111-2222-3333-00000000000B", "10000.00", "3000.00", "7000.00", "2586.21", "413.79", 1}}) {
        IXMLDoctoRelacionado *dr = p->Get_DoctoRelacionado()->Add();
        dr->Set_IdDocumento(QString::fromLatin1(d.uuid));
        // Empty, like the ordering party's RFC above, to exercise an optional attribute in a
        // repeated node too.
        dr->Set_Serie(QString());
        // Only %1 is replaced; the 1 before it is literal. Instalment 2 gives folio "12" and
        // instalment 1 gives "11", so the folios differ.
        dr->Set_Folio(QStringLiteral("1%1").arg(d.parcialidad));
        dr->Set_MonedaDR(QStringLiteral("MXN"));
        dr->Set_EquivalenciaDR(QStringLiteral("1"));
        dr->Set_NumParcialidad(d.parcialidad);
        dr->Set_ImpSaldoAnt(QString::fromLatin1(d.saldo));
        dr->Set_ImpPagado(QString::fromLatin1(d.pagado));
        dr->Set_ImpSaldoInsoluto(QString::fromLatin1(d.insoluto));
        dr->Set_ObjetoImpDR(QStringLiteral("02"));
        // The two grouping nodes are reached with getters alone; Add() is needed just for the
        // repeated row inside them.
        IXMLTrasladoDR *tr = dr->Get_ImpuestosDR()->Get_TrasladosDR()->Add();
        tr->Set_BaseDR(QString::fromLatin1(d.base));
        tr->Set_ImpuestoDR(QStringLiteral("002"));
        tr->Set_TipoFactorDR(QStringLiteral("Tasa"));
        tr->Set_TasaOCuotaDR(QStringLiteral("0.160000"));
        tr->Set_ImporteDR(QString::fromLatin1(d.iva));
    }
    // The payment's taxes are reached after all its documents, and the retentions before the
    // transfers, since order of first use is order in the XML. Moving this block above the loop
    // would put ImpuestosP ahead of the documents.
    IXMLImpuestosP *ip = p->Get_ImpuestosP();
    IXMLRetencionP *rp = ip->Get_RetencionesP()->Add();
    rp->Set_ImpuestoP(QStringLiteral("001"));
    rp->Set_ImporteP(QStringLiteral("0.00"));
    IXMLTrasladoP *tp = ip->Get_TrasladosP()->Add();
    // The same sums as the totals, 12931.04 and 2068.96, written here with six decimals. These
    // values are texts, so the zeros are what the document will carry.
    tp->Set_BaseP(QStringLiteral("12931.040000"));
    tp->Set_ImpuestoP(QStringLiteral("002"));
    tp->Set_TipoFactorP(QStringLiteral("Tasa"));
    tp->Set_TasaOCuotaP(QStringLiteral("0.160000"));
    tp->Set_ImporteP(QStringLiteral("2068.960000"));
    // Appending comes last in every builder, once the complement is complete.
    h.AgregarAComprobante(c);
}

// The 1.0 counterpart: payments are added straight to the root, and there is no totals node to
// reach first.
void pagos10Schema(TXMLComprobante *c) {
    using namespace ComplementoPagos_Intf;
    auto &h = ComplementoPagos_Obj::ComplementoPagos();
    h.Nuevo();
    IXMLPago *p = h.Complemento->Add();
    p->Set_FechaPago(QStringLiteral("2017-07-14T15:46:55"));
    p->Set_FormaDePagoP(QStringLiteral("04"));
    p->Set_MonedaP(QStringLiteral("MXN"));
    p->Set_Monto(QStringLiteral("201.54"));
    p->Set_NumOperacion(QStringLiteral("4343434"));
    p->Set_RfcEmisorCtaOrd(QStringLiteral("BAF950102JP5"));
    p->Set_CtaOrdenante(QStringLiteral("1234567890123456"));
    p->Set_RfcEmisorCtaBen(QStringLiteral("BBA830831LJ2"));
    p->Set_CtaBeneficiario(QStringLiteral("123456789012345678"));
    // Two rows that differ only in their instalment number. Each pays 100.77, so the payment is 2
    // x 100.77 = 201.54, and each balance is 2499.80 - 100.77 = 2399.03.
    for (int parcialidad : {1, 2}) {
        IXMLDoctoRelacionado *d = p->Get_DoctoRelacionado()->Add();
        d->Set_IdDocumento(QStringLiteral("31FBF471-DCFD-46A5-B235-CADD520A9CC0"));
        d->Set_Serie(QStringLiteral("A"));
        d->Set_Folio(QStringLiteral("23205"));
        d->Set_MonedaDR(QStringLiteral("MXN"));
        // The exchange rate is given empty because the document is in MXN, the same currency as
        // the payment.
        d->Set_TipoCambioDR(QString());
        d->Set_MetodoDePagoDR(QStringLiteral("PPD"));
        d->Set_NumParcialidad(parcialidad);
        d->Set_ImpSaldoAnt(QStringLiteral("2499.80"));
        d->Set_ImpPagado(QStringLiteral("100.77"));
        d->Set_ImpSaldoInsoluto(QStringLiteral("2399.03"));
    }
    // In 1.0 the taxes of a payment are a list, so the node needs an Add(); in 2.0
    // Get_ImpuestosP() gives a single node. They still come after the documents.
    IXMLImpuestos *imp = p->Get_Impuestos()->Add();
    // The two totals must agree with the rows below. With one row of each kind they are simply
    // repeated: 10.00 withheld and 27.80 transferred. The latter is 16 % of 201.54 - 27.80 =
    // 173.74, rounded.
    imp->Set_TotalImpuestosRetenidos(QStringLiteral("10.00"));
    imp->Set_TotalImpuestosTrasladados(QStringLiteral("27.80"));
    IXMLRetencion *r = imp->Get_Retenciones()->Add();
    r->Set_Impuesto(QStringLiteral("001"));
    r->Set_Importe(QStringLiteral("10.00"));
    IXMLTraslado *t = imp->Get_Traslados()->Add();
    t->Set_Impuesto(QStringLiteral("002"));
    t->Set_TipoFactor(QStringLiteral("Tasa"));
    t->Set_TasaOCuota(QStringLiteral("0.160000"));
    t->Set_Importe(QStringLiteral("27.80"));
    h.AgregarAComprobante(c);
}

// Foreign trade 1.1 and 2.0 share every node below the root; 2.0 has no
// operation type nor subdivision.
template <class Holder>
void comercioExteriorEn(TXMLComprobante *c, Holder &h) {
    using namespace ComplementoComExterior_Intf;
    // Holder is a template parameter because the root types of the two versions differ. The
    // variables below the root are declared with the types of ComplementoComExterior_Intf, so this
    // compiles only while both roots return those same types.
    h.Nuevo();
    auto *ce = h.Complemento;
    ce->Set_MotivoTraslado(QString());
    // The requires test works because the type of ce depends on Holder: a root without this setter
    // makes it false, and if constexpr then drops the call. In a function that is not a template
    // the same expression would be an error. If the setter is ever renamed, rename it here in both
    // places, since a name that no longer exists just reads as false.
    if constexpr (requires { ce->Set_TipoOperacion(QString()); }) ce->Set_TipoOperacion(QStringLiteral("2"));
    ce->Set_ClaveDePedimento(QStringLiteral("A1"));
    // Flag 0 goes with an empty certificate number on the next line.
    ce->Set_CertificadoOrigen(0);
    ce->Set_NumCertificadoOrigen(QString());
    ce->Set_NumeroExportadorConfiable(QString());
    ce->Set_Incoterm(QStringLiteral("FOB"));
    if constexpr (requires { ce->Set_Subdivision(0); }) ce->Set_Subdivision(0);
    ce->Set_Observaciones(QString());
    ce->Set_TipoCambioUSD(QStringLiteral("18.9008"));
    // The value of the two goods added at the end: 2 x 123.45 = 246.90. Adding a third good to the
    // loop means changing this total.
    ce->Set_TotalUSD(QStringLiteral("246.90"));
    // From here on the order of the blocks is the order of the elements: issuer, owner, recipient,
    // addressee, goods. Attributes may be set in any order, but a block moved up or down changes
    // the sequence the schema sees.
    IXMLEmisor *e = ce->Get_Emisor();
    e->Set_Curp(QStringLiteral("PEPJ800101HDFBCDQ8"));
    IXMLDomicilio *de = e->Get_Domicilio();
    de->Set_Calle(QStringLiteral("Av. Juárez"));
    de->Set_NumeroExterior(QStringLiteral("123"));
    de->Set_NumeroInterior(QStringLiteral("4"));
    de->Set_Colonia(QStringLiteral("0001"));
    de->Set_Localidad(QStringLiteral("01"));
    de->Set_Referencia(QStringLiteral("Frente al parque"));
    de->Set_Municipio(QStringLiteral("001"));
    de->Set_Estado(QStringLiteral("AGU"));
    de->Set_Pais(QStringLiteral("MEX"));
    de->Set_CodigoPostal(QStringLiteral("20000"));
    IXMLPropietario *pr = ce->Get_Propietario()->Add();
    pr->Set_NumRegIdTrib(QStringLiteral("1234567"));
    pr->Set_ResidenciaFiscal(QStringLiteral("USA"));
    IXMLReceptor *r = ce->Get_Receptor();
    r->Set_NumRegIdTrib(QStringLiteral("234567890"));
    // Each party has its own address type: IXMLDomicilio for the issuer, IXMLDomicilioR for the
    // recipient and IXMLDomicilioD for the addressee. The last two are filled with just street,
    // state, country and postal code.
    IXMLDomicilioR *dr = r->Get_Domicilio();
    dr->Set_Calle(QStringLiteral("Main St."));
    dr->Set_Estado(QStringLiteral("TX"));
    dr->Set_Pais(QStringLiteral("USA"));
    dr->Set_CodigoPostal(QStringLiteral("78040"));
    IXMLDestinatario *d = ce->Get_Destinatario()->Add();
    d->Set_NumRegIdTrib(QStringLiteral("654321"));
    d->Set_Nombre(QStringLiteral("Bodega Laredo"));
    // The addressee is the list of its own addresses, so Add() on it creates an address and not
    // another addressee.
    IXMLDomicilioD *dd = d->Add();
    dd->Set_Calle(QStringLiteral("Warehouse Rd."));
    dd->Set_Estado(QStringLiteral("TX"));
    dd->Set_Pais(QStringLiteral("USA"));
    dd->Set_CodigoPostal(QStringLiteral("78041"));
    for (const char *id : {"n100", "n101"}) {
        IXMLMercancia *m = ce->Get_Mercancias()->Add();
        m->Set_NoIdentificacion(QString::fromLatin1(id));
        m->Set_FraccionArancelaria(QStringLiteral("99999999"));
        m->Set_CantidadAduana(QStringLiteral("1"));
        m->Set_UnidadAduana(QStringLiteral("99"));
        m->Set_ValorUnitarioAduana(QStringLiteral("123.45"));
        m->Set_ValorDolares(QStringLiteral("123.45"));
        // Likewise, Add() on a goods node creates a specific description under it.
        IXMLDescripcionesEspecificas *de2 = m->Add();
        de2->Set_Marca(QStringLiteral("Marca"));
        de2->Set_Modelo(QStringLiteral("Modelo"));
        de2->Set_SubModelo(QStringLiteral("SubModelo"));
        // Makes the serial number follow the good: "NS-n100" and "NS-n101".
        de2->Set_NumeroSerie(QStringLiteral("NS-%1").arg(QString::fromLatin1(id)));
    }
    h.AgregarAComprobante(c);
}

// The case table stores plain function pointers taking only the comprobante. This wrapper and the
// next fix the holder, which the template needs as a second argument.
void comercioExterior(TXMLComprobante *c) {
    comercioExteriorEn(c, ComplementoComExt_Obj::ComplementoComExt());
}

void comercioExterior20(TXMLComprobante *c) {
    comercioExteriorEn(c, ComercioExterior20_Obj::ComercioExterior20());
}

// Takes the two branches the form offers: one seller through DatosUnEnajenante, and two buyers in
// co-ownership through DatosAdquirientesCopSC. The flag CoproSocConyugalE is "No" for the first
// and "Si" for the second, in keeping with the branch filled.
void notariosSchema(TXMLComprobante *c) {
    using namespace NotariosPublicos_Intf;
    auto &h = NotariosPublicos_Obj::NotariosPublicos();
    h.Nuevo();
    IXMLNotariosPublicos *n = h.Complemento;
    IXMLDescInmueble *i = n->Get_DescInmuebles()->Add();
    i->Set_TipoInmueble(QStringLiteral("01"));
    i->Set_Calle(QStringLiteral("Humboldt"));
    i->Set_NoExterior(QStringLiteral("1119"));
    // The optional fields are passed empty instead of skipped, here and in the blocks below, so
    // that the setters' handling of empty texts is covered by the schema as well.
    i->Set_NoInterior(QString());
    i->Set_Colonia(QStringLiteral("Mirador"));
    i->Set_Localidad(QString());
    i->Set_Referencia(QString());
    i->Set_Municipio(QStringLiteral("Monterrey"));
    i->Set_Estado(QStringLiteral("19"));
    i->Set_Pais(QStringLiteral("MEX"));
    i->Set_CodigoPostal(QStringLiteral("64000"));
    IXMLDatosOperacion *o = n->Get_DatosOperacion();
    // The instrument number, like the notary's number below, is set as an integer; the amounts are
    // texts with two decimals.
    o->Set_NumInstrumentoNotarial(4521);
    o->Set_FechaInstNotarial(QStringLiteral("2024-05-02"));
    o->Set_MontoOperacion(QStringLiteral("1500000.00"));
    o->Set_Subtotal(QStringLiteral("12000.00"));
    // 16 % of the subtotal: 12000.00 x 0.16 = 1920.00.
    o->Set_IVA(QStringLiteral("1920.00"));
    IXMLDatosNotario *no = n->Get_DatosNotario();
    no->Set_CURP(QStringLiteral("LIGJ840811HNLMRS02"));
    no->Set_NumNotaria(77);
    no->Set_EntidadFederativa(QStringLiteral("19"));
    no->Set_Adscripcion(QString());
    IXMLDatosEnajenante *e = n->Get_DatosEnajenante();
    e->Set_CoproSocConyugalE(QStringLiteral("No"));
    IXMLDatosUnEnajenante *ue = e->Get_DatosUnEnajenante();
    ue->Set_Nombre(QStringLiteral("Jesús"));
    ue->Set_ApellidoPaterno(QStringLiteral("Limón"));
    ue->Set_ApellidoMaterno(QString());
    ue->Set_RFC(QStringLiteral("LIGJ8408112U5"));
    ue->Set_CURP(QStringLiteral("LIGJ840811HNLMRS02"));
    IXMLDatosAdquiriente *a = n->Get_DatosAdquiriente();
    a->Set_CoproSocConyugalE(QStringLiteral("Si"));
    // The buyers differ only in their RFC. Their shares of 50.00 add up to 100.00, so a third
    // buyer would mean new percentages.
    for (const char *rfc : {"GAVB800101AB1", "GAVC800101AB2"}) {
        IXMLDatosAdquirienteCopSC *ac = a->Get_DatosAdquirientesCopSC()->Add();
        ac->Set_Nombre(QStringLiteral("Benjamín"));
        ac->Set_ApellidoPaterno(QStringLiteral("Garza"));
        ac->Set_ApellidoMaterno(QString());
        ac->Set_RFC(QString::fromLatin1(rfc));
        ac->Set_CURP(QString());
        ac->Set_Porcentaje(QStringLiteral("50.00"));
    }
    h.AgregarAComprobante(c);
}

// With one row of each kind, the totals equal the row amounts, 30.00 and 20.00. Both match a base
// of 1000.00: 3.00 % gives 30.00 and 2.00 % gives 20.00.
void impuestosLocales(TXMLComprobante *c) {
    using namespace ImpuestoLocal_Intf;
    auto &h = ImpuestoLocal_Obj::ImpuestoLocal();
    h.Nuevo();
    IXMLImpuestosLocales *il = h.Complemento;
    il->Set_TotaldeRetenciones(QStringLiteral("30.00"));
    il->Set_TotaldeTraslados(QStringLiteral("20.00"));
    // Retentions are reached before transfers, which fixes their order in the XML. The call
    // without an argument gives the list, and Add() gives the row.
    IXMLRetencionesLocales *r = il->Get_RetencionesLocales()->Add();
    r->Set_ImpLocRetenido(QStringLiteral("Cedular"));
    r->Set_TasadeRetencion(QStringLiteral("3.00"));
    r->Set_Importe(QStringLiteral("30.00"));
    IXMLTrasladosLocales *t = il->Get_TrasladosLocales()->Add();
    t->Set_ImpLocTrasladado(QStringLiteral("ISH"));
    t->Set_TasadeTraslado(QStringLiteral("2.00"));
    t->Set_Importe(QStringLiteral("20.00"));
    h.AgregarAComprobante(c);
}

// The retail complement with every part the schema allows, each reached in
// schema order.
void detallistaSchema(TXMLComprobante *c) {
    using namespace detallista_Intf;
    auto &h = detallista_Obj::Detallista();
    h.Nuevo();
    IXMLDetallista *d = h.Complemento;
    d->Set_type(QStringLiteral("SimpleInvoiceType"));
    d->Set_contentVersion(QStringLiteral("1.3.1"));
    d->Set_documentStructureVersion(QStringLiteral("AMC8.1"));
    d->Set_documentStatus(QStringLiteral("ORIGINAL"));
    d->Get_requestForPaymentIdentification()->Set_entityType(QStringLiteral("INVOICE"));
    IXMLSpecialInstruction *si = d->Get_specialInstruction()->Add();
    si->Set_code(QStringLiteral("ZZZ"));
    si->Set_text(QStringLiteral("TRES MIL PESOS 00/100 M.N."));
    IXMLOrderIdentification *oi = d->Get_orderIdentification();
    // Add() returns the new node, whose content is set at once. Its type attribute is set on the
    // next line by fetching item 0 again, so the indexed getter must lead back to the node just
    // added. A second Add() before that line would not disturb it.
    oi->Get_referenceIdentification()->Add()->SetText(QStringLiteral("15749759"));
    oi->Get_referenceIdentification()->Get_referenceIdentification(0)->Set_type(QStringLiteral("ON"));
    oi->Set_ReferenceDate(QStringLiteral("2017-04-30"));
    IXMLReferenceIdentification_1 *ai = d->Get_AdditionalInformation()->Add();
    ai->Set_type(QStringLiteral("ATZ"));
    ai->SetText(QStringLiteral("27534"));
    IXMLDeliveryNote *dn = d->Get_DeliveryNote();
    // This list holds plain texts, so Add() takes the value itself and there is no node to fill.
    dn->Get_referenceIdentification()->Add(QStringLiteral("97276954"));
    dn->Set_ReferenceDate(QStringLiteral("2017-05-01"));
    IXMLBuyer *b = d->Get_buyer();
    b->Set_gln(QStringLiteral("7504000107903"));
    b->Get_contactInformation()->Get_personOrDepartmentName()->Set_text(QStringLiteral("0390"));
    IXMLSeller *s = d->Get_seller();
    s->Set_gln(QStringLiteral("7504000107903"));
    s->Get_alternatePartyIdentification()->Set_type(QStringLiteral("SELLER_ASSIGNED_IDENTIFIER_FOR_A_PARTY"));
    s->Get_alternatePartyIdentification()->SetText(QStringLiteral("109"));
    IXMLShipTo *st = d->Get_shipTo();
    st->Set_gln(QStringLiteral("7504000107910"));
    IXMLNameAndAddress_0 *na = st->Get_nameAndAddress();
    // The delivery address is made of lists, one per part, each given one text. The invoice
    // creator's address further down has the same parts as single values with setters; the two
    // types, ending in _0 and _1, are not interchangeable.
    na->Get_name()->Add(QStringLiteral("Tienda 12"));
    na->Get_streetAddressOne()->Add(QStringLiteral("Av. Central 100"));
    na->Get_city()->Add(QStringLiteral("Monterrey"));
    na->Get_postalCode()->Add(QStringLiteral("64000"));
    IXMLInvoiceCreator *ic = d->Get_InvoiceCreator();
    ic->Set_gln(QStringLiteral("7504000107927"));
    ic->Get_alternatePartyIdentification()->Set_type(QStringLiteral("VA"));
    ic->Get_alternatePartyIdentification()->SetText(QStringLiteral("EKU9003173C9"));
    IXMLNameAndAddress_1 *na1 = ic->Get_nameAndAddress();
    na1->Set_name(QStringLiteral("Escuela Kemper"));
    na1->Set_streetAddressOne(QStringLiteral("Calle 1"));
    na1->Set_city(QStringLiteral("Toluca"));
    na1->Set_postalCode(QStringLiteral("52000"));
    d->Get_Customs()->Add()->Set_gln(QStringLiteral("7504000107934"));
    IXMLCurrency *cu = d->Get_currency()->Add();
    cu->Set_currencyISOCode(QStringLiteral("MXN"));
    // The function is an element in a list and is added before rateOfChange is set, in line with
    // the schema order kept throughout this builder.
    cu->Get_currencyFunction()->Add(QStringLiteral("BILLING_CURRENCY"));
    cu->Set_rateOfChange(QStringLiteral("1.00"));
    IXMLPaymentTerms *pt = d->Get_paymentTerms();
    pt->Set_paymentTermsEvent(QStringLiteral("DATE_OF_INVOICE"));
    pt->Set_PaymentTermsRelationTime(QStringLiteral("REFERENCE_AFTER"));
    // The net payment is completed before the discount is reached. Both hang from the same payment
    // terms, so the order of these two blocks shows in the XML.
    IXMLNetPayment *np = pt->Get_netPayment();
    np->Set_netPaymentTermsType(QStringLiteral("BASIC_NET"));
    np->Get_paymentTimePeriod()->Get_timePeriodDue()->Set_timePeriod(QStringLiteral("DAYS"));
    np->Get_paymentTimePeriod()->Get_timePeriodDue()->Set_value(QStringLiteral("30"));
    IXMLDiscountPayment *dp = pt->Get_discountPayment();
    dp->Set_discountType(QStringLiteral("ALLOWANCE_BY_PAYMENT_ON_TIME"));
    dp->Set_percentage(QStringLiteral("2.00"));
    // Document-level allowance: its percentage sits in a rate node that also names its base. The
    // allowance of the line item below uses another type, with percentagePerUnit and a ratePerUnit
    // amount.
    IXMLAllowanceCharge_0 *ac = d->Get_allowanceCharge()->Add();
    ac->Set_allowanceChargeType(QStringLiteral("ALLOWANCE_GLOBAL"));
    ac->Set_settlementType(QStringLiteral("BILL_BACK"));
    ac->Set_specialServicesType(QStringLiteral("AJ"));
    ac->Get_monetaryAmountOrPercentage()->Get_rate()->Set_base(QStringLiteral("INVOICE_VALUE"));
    ac->Get_monetaryAmountOrPercentage()->Get_rate()->Set_percentage(QStringLiteral("3.00"));

    // The line item is the longest sequence of elements. Each part is finished before the next is
    // reached, so a new part belongs at its place in the schema and not at the end of the block.
    IXMLLineItem *li = d->Get_lineItem()->Add();
    li->Set_type(QStringLiteral("SimpleInvoiceLineItemType"));
    li->Set_number(1);
    li->Get_tradeItemIdentification()->Set_gtin(QStringLiteral("00636398"));
    IXMLAlternateTradeItemIdentification *at = li->Get_alternateTradeItemIdentification()->Add();
    at->Set_type(QStringLiteral("SUPPLIER_ASSIGNED"));
    at->SetText(QStringLiteral("00636398"));
    li->Get_tradeItemDescriptionInformation()->Set_language(QStringLiteral("ES"));
    li->Get_tradeItemDescriptionInformation()->Set_longText(QStringLiteral("cacahuate acaramelado"));
    li->Get_invoicedQuantity()->Set_unitOfMeasure(QStringLiteral("PCE"));
    li->Get_invoicedQuantity()->SetText(QStringLiteral("10.00"));
    IXMLAditionalQuantity *aq = li->Get_aditionalQuantity()->Add();
    aq->Set_QuantityType(QStringLiteral("FREE_GOODS"));
    aq->SetText(QStringLiteral("1.00"));
    // Prices are per unit. With the quantity of 10.00 above, the gross price gives the gross line
    // amount set at the end of the item: 10.00 x 40.00 = 400.00.
    li->Get_grossPrice()->Set_Amount(QStringLiteral("40.00"));
    li->Get_netPrice()->Set_Amount(QStringLiteral("34.32"));
    li->Get_AdditionalInformation()->Get_referenceIdentification()->Set_type(QStringLiteral("ON"));
    li->Get_AdditionalInformation()->Get_referenceIdentification()->SetText(QStringLiteral("15749759"));
    // Customs data exist at two levels: the complement's own list above carries only a gln, while
    // this one, of type IXMLCustoms_1, also takes the identification, the date and the name of the
    // office.
    IXMLCustoms_1 *cus = li->Get_Customs()->Add();
    cus->Set_gln(QStringLiteral("7504000107941"));
    cus->Get_alternatePartyIdentification()->Set_type(QStringLiteral("TN"));
    cus->Get_alternatePartyIdentification()->SetText(QStringLiteral("1234567"));
    cus->Set_ReferenceDate(QStringLiteral("2017-04-28"));
    cus->Get_nameAndAddress()->Set_name(QStringLiteral("Aduana de Nuevo Laredo"));
    li->Get_LogisticUnits()->Get_serialShippingContainerCode()->Set_type(QStringLiteral("BJ"));
    li->Get_LogisticUnits()->Get_serialShippingContainerCode()->SetText(QStringLiteral("123456789012345678"));
    IXMLPalletInformation *pi = li->Get_palletInformation();
    pi->Set_palletQuantity(QStringLiteral("2"));
    pi->Get_description()->Set_type(QStringLiteral("BOX"));
    pi->Get_description()->SetText(QStringLiteral("Cajas"));
    pi->Get_transport()->Set_methodOfPayment(QStringLiteral("PREPAID_BY_SELLER"));
    // lotNumber takes both an attribute and content, so it needs Set_productionDate and SetText;
    // either one alone would leave half the element empty.
    li->Get_extendedAttributes()->Get_lotNumber()->Set_productionDate(QStringLiteral("2017-03-01"));
    li->Get_extendedAttributes()->Get_lotNumber()->SetText(QStringLiteral("L-42"));
    IXMLAllowanceCharge_1 *lac = li->Get_allowanceCharge()->Add();
    lac->Set_allowanceChargeType(QStringLiteral("ALLOWANCE_GLOBAL"));
    lac->Set_settlementType(QStringLiteral("OFF_INVOICE"));
    lac->Set_sequenceNumber(QStringLiteral("1"));
    lac->Set_specialServicesType(QStringLiteral("AJ"));
    lac->Get_monetaryAmountOrPercentage()->Set_percentagePerUnit(QStringLiteral("3.00"));
    lac->Get_monetaryAmountOrPercentage()->Get_ratePerUnit()->Set_amountPerUnit(QStringLiteral("1.20"));
    IXMLTradeItemTaxInformation *ti = li->Get_tradeItemTaxInformation()->Add();
    ti->Set_taxTypeDescription(QStringLiteral("VAT"));
    ti->Set_referenceNumber(QStringLiteral("IVA"));
    ti->Get_tradeItemTaxAmount()->Set_taxPercentage(QStringLiteral("16.00"));
    // 16.00 % of the net line amount below: 343.17 x 0.16 = 54.91, rounded.
    ti->Get_tradeItemTaxAmount()->Set_taxAmount(QStringLiteral("54.91"));
    // Set after the tax amount node has been reached, not beside the other two texts of this
    // block, to keep the schema order.
    ti->Set_taxCategory(QStringLiteral("TRANSFERIDO"));
    li->Get_totalLineAmount()->Get_grossAmount()->Set_Amount(QStringLiteral("400.00"));
    li->Get_totalLineAmount()->Get_netAmount()->Set_Amount(QStringLiteral("343.17"));

    // The complement's totals come after the line items, so lines have to be added before this
    // point.
    d->Get_totalAmount()->Set_Amount(QStringLiteral("3955.00"));
    IXMLTotalAllowanceCharge *tac = d->Get_TotalAllowanceCharge()->Add();
    tac->Set_allowanceOrChargeType(QStringLiteral("ALLOWANCE"));
    tac->Set_specialServicesType(QStringLiteral("AJ"));
    tac->Set_Amount(QStringLiteral("561.96"));
    h.AgregarAComprobante(c);
}

// A "Totales" first reached after a payment stands after it, against the
// schema's order: the check below must refuse it.
void pagos20FueraDeOrden(TXMLComprobante *c) {
    using namespace ComplementoPagos_Intf2;
    // Built from valid values, so that the place of Totales is what the test looks for. The
    // payment is added first and the totals are reached only afterwards, the reverse of
    // pagos20Schema.
    auto &h = ComplementoPagos_Obj2::ComplementoPagos2();
    h.Nuevo();
    IXMLPago *p = h.Complemento->Get_Pago()->Add();
    p->Set_FechaPago(QStringLiteral("2023-06-12T17:18:19"));
    p->Set_FormaDePagoP(QStringLiteral("03"));
    p->Set_MonedaP(QStringLiteral("MXN"));
    p->Set_TipoCambioP(QStringLiteral("1"));
    p->Set_Monto(QStringLiteral("15000.00"));
    h.Complemento->Get_Totales()->Set_MontoTotalPagos(QStringLiteral("15000.00"));
    h.AgregarAComprobante(c);
}

// One row of the table below: the sample to start from, the function that adds the complement, and
// the schema that judges the result. base and xsd must belong to the same version.
struct SchemaCase {
    const char *name;
    QString base;
    QString xsd;
    // A builder gets the comprobante with the sample already loaded and must append exactly one
    // element to it, the one named by complementTag.
    void (*build)(TXMLComprobante *);
    QString complementTag;  // local name of the appended element
    // Last and with a default, so that only the row expected to fail has to mention it.
    bool valid = true;
};

}  // namespace

// Every complement the windows write, built the way they build it, appended
// to a real comprobante of its version and checked against the SAT schemas
// in one batch.  (The REVERSE addenda has no published schema; its place is
// checked with the holders.)
TEST(Schema, BuiltComplementsValidateAgainstTheSatSchemas) {
    // The position of a row is its identity: the loop adds one document per row, and the results
    // are later matched to cases and documents by index. Both payment versions, and both foreign
    // trade versions, share a local name, so the tag alone does not tell them apart.
    const SchemaCase cases[] = {
        {"pagos 2.0", kPago40, kXsd40, &pagos20Schema, QStringLiteral("Pagos")},
        {"pagos 1.0", kPago33, kXsd33, &pagos10Schema, QStringLiteral("Pagos")},
        {"comercio exterior 1.1", kBase40, kXsd40, &comercioExterior, QStringLiteral("ComercioExterior")},
        {"comercio exterior 2.0", kBase40, kXsd40, &comercioExterior20, QStringLiteral("ComercioExterior")},
        {"notarios", kBase40, kXsd40, &notariosSchema, QStringLiteral("NotariosPublicos")},
        {"impuestos locales", kBase40, kXsd40, &impuestosLocales, QStringLiteral("ImpuestosLocales")},
        {"detallista", kBase40, kXsd40, &detallistaSchema, QStringLiteral("detallista")},
        {"pagos 2.0 fuera de orden", kPago40, kXsd40, &pagos20FueraDeOrden, QStringLiteral("Pagos"), false},
    };
    std::vector<std::pair<QByteArray, QString>> documents;
    for (const SchemaCase &c : cases) {
        // Adds the case name to any failure inside the loop body, which otherwise would point to
        // the same line for all eight cases.
        SCOPED_TRACE(c.name);
        // A new document for each case, so nothing of one complement reaches the next. It ends
        // with the iteration, and comprobante must not be used beyond it; what is kept is the
        // saved bytes.
        TXMLDocument doc;
        TXMLComprobante *comprobante = baseComprobante(doc, c.base);
        c.build(comprobante);
        documents.emplace_back(doc.SaveToXML(), c.xsd);

        // The complement is the one element under the comprobante's node.
        TXMLDocument leido;
        // Parses the saved bytes again instead of looking at the tree in memory, so the checks
        // below see what the schema tool will see.
        leido.LoadFromXML(documents.back().first);
        // The root reader depends on the version, and the schema name is what tells the version of
        // a case.
        TXMLComprobante *otra = c.xsd == kXsd33 ? cfdv3340::GetComprobante3(leido) : cfdv3340::GetComprobante4(leido);
        TXMLNode *padre = otra->ChildNodes().FindNode(QStringLiteral("Complemento"));
        ASSERT_NE(padre, nullptr);
        // The payment samples come with a Pagos of their own, so a count of one also shows that
        // the sample's complement did not stay beside the built one. An ASSERT here ends the whole
        // test before the schemas are consulted.
        ASSERT_EQ(childNames(padre).size(), 1);
        // The local name leaves out the namespace prefix, so the table needs only the bare tag.
        EXPECT_EQ(padre->ChildNodes().First()->LocalName(), c.complementTag);
    }
    // Runs after the loop so that all the documents go in a single call.
    const std::vector<ToolResult> results = validateAll(documents);
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        if (cases[i].valid) {
            // On failure the message holds the tool's output followed by the whole document,
            // enough to find the offending element without running the case again.
            EXPECT_EQ(results[i].exitCode, 0) << results[i].output().toStdString() << "\n"
                                              << documents[i].first.toStdString();
        } else {
            // A non-zero exit alone could come from some other error in the document. The output
            // must also name Totales, which ties the refusal to the element out of place.
            EXPECT_NE(results[i].exitCode, 0);
            EXPECT_TRUE(results[i].output().contains(QLatin1String("Totales"))) << results[i].output().toStdString();
        }
    }
}
