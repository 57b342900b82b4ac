// The complements of the SAT samples, loaded through their holders the way
// the engine hands them over (the element's own XML text), read back through
// the bindings.

#include "ComplementosTestSupport.h"

#include "cfdi/bindings/ComplementoComExt_Obj.h"
#include "cfdi/bindings/ComplementoComExterior_Intf.h"
#include "cfdi/bindings/ComplementoPagos_Intf.h"
#include "cfdi/bindings/ComplementoPagos_Intf2.h"
#include "cfdi/bindings/ComplementoPagos_Obj.h"
#include "cfdi/bindings/ComplementoPagos_Obj2.h"
#include "cfdi/bindings/Divisas_Intf.h"
#include "cfdi/bindings/Divisas_Obj.h"
#include "cfdi/bindings/Donat_Intf.h"
#include "cfdi/bindings/Donat_Obj.h"
#include "cfdi/bindings/ImpuestoLocal_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Obj.h"
#include "cfdi/bindings/NotariosPublicos_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"
#include "cfdi/bindings/detallista_Intf.h"
#include "cfdi/bindings/detallista_Obj.h"
#include "cfdi/bindings/iedu_Intf.h"
#include "cfdi/bindings/iedu_Obj.h"
#include "cfdi/bindings/psgecfd_Intf.h"
#include "cfdi/bindings/psgecfd_Obj.h"

#include <gtest/gtest.h>

using namespace complementos_test;

namespace {

// Both assertions need this function to return void, because a failed ASSERT is a bare return. The
// first tells a sample that gave no text for localName from a holder that did not take the text,
// and prints the sample name because the tests share this helper. The second makes sure the holder
// has a Complemento before a caller reads through it. Holder is deduced from the argument, so one
// body serves holders of different types.
template <class Holder>
void cargar(Holder &holder, const QString &sample, const QString &localName) {
    const QString text = complementText(sample, localName);
    ASSERT_FALSE(text.isEmpty()) << sample.toStdString();
    holder.CargarXML(text);
    ASSERT_NE(holder.Complemento, nullptr);
}

}  // namespace

// Walks a 2.0 complement from the root down: totals, the payment, its paid document, and the taxes
// at both levels. Expected values are the sample's literal texts, so "0.00" and "10.00" must keep
// their decimals; a getter that normalised numbers would fail here.
TEST(Samples, Pagos20AllAttributes) {
    using namespace ComplementoPagos_Intf2;
    // The reference matters: the test loads and reads the holder itself, and a plain auto would
    // ask for a copy of it.
    auto &h = ComplementoPagos_Obj2::ComplementoPagos2();
    cargar(h, QStringLiteral("satcfdi_cfdv40-pagos20-all.xml"), QStringLiteral("Pagos"));
    IXMLPagos *pagos = h.Complemento;
    EXPECT_EQ(pagos->Get_Version(), QStringLiteral("2.0"));
    IXMLTotales *t = pagos->Get_Totales();
    EXPECT_EQ(t->Get_TotalTrasladosBaseIVA8(), QStringLiteral("0.00"));
    EXPECT_EQ(t->Get_MontoTotalPagos(), QStringLiteral("0.00"));
    // ASSERT rather than EXPECT, because the next line takes item 0 and there would be nothing to
    // take from an empty list.
    ASSERT_EQ(pagos->Get_Pago()->Count(), 1);
    IXMLPago *p = pagos->Get_Pago()->Get_Pago(0);
    // Each pair holds the value read, then the value expected. All getters run while the array is
    // built, so the loop below only compares texts. A new attribute needs one more row and no
    // other change.
    const std::pair<QString, QString> pago[] = {
        {p->Get_FechaPago(), QStringLiteral("2021-12-03T12:59:00")},
        {p->Get_FormaDePagoP(), QStringLiteral("99")},
        {p->Get_MonedaP(), QStringLiteral("ZWL")},
        {p->Get_TipoCambioP(), QStringLiteral("10.00")},
        {p->Get_Monto(), QStringLiteral("0.00")},
        {p->Get_NumOperacion(), QStringLiteral("0.00")},
        {p->Get_RfcEmisorCtaOrd(), QStringLiteral("AAA010101AAA")},
        {p->Get_NomBancoOrdExt(), QStringLiteral("0.00")},
        {p->Get_CtaOrdenante(), QStringLiteral("3456789012")},
        {p->Get_RfcEmisorCtaBen(), QStringLiteral("BAS600902KL9")},
        {p->Get_CtaBeneficiario(), QStringLiteral("1234567890")},
        {p->Get_TipoCadPago(), QStringLiteral("01")},
        {p->Get_CertPago(), QStringLiteral("deadbeef")},
        {p->Get_CadPago(), QStringLiteral("CadPago")},
        {p->Get_SelloPago(), QStringLiteral("base64string")},
    };
    // EXPECT lets the loop go on after a mismatch, so one run shows every wrong attribute. The
    // message carries the two values but not the attribute's name; the row is found by its
    // expected text.
    for (const auto &[leido, esperado] : pago) EXPECT_EQ(leido, esperado);
    ASSERT_EQ(p->Get_DoctoRelacionado()->Count(), 1);
    IXMLDoctoRelacionado *d = p->Get_DoctoRelacionado()->Get_DoctoRelacionado(0);
    EXPECT_EQ(d->Get_IdDocumento(), QStringLiteral("C1DF8D01-8436-4E7D-BECF-20F31624280D"));
    // Kept as text on purpose of precision: a value this small, passed through a floating type and
    // printed again, can come back as 1e-06 instead of 0.000001.
    EXPECT_EQ(d->Get_EquivalenciaDR(), QStringLiteral("0.000001"));
    // The instalment number is compared as an integer, unlike the amounts and codes around it,
    // which are texts.
    EXPECT_EQ(d->Get_NumParcialidad(), 109);
    EXPECT_EQ(d->Get_ObjetoImpDR(), QStringLiteral("03"));
    // Document taxes lie two levels down: ImpuestosDR groups the retention and transfer lists, and
    // each list is indexed from 0. The payment's own taxes further on have the same shape with
    // names ending in P.
    IXMLRetencionDR *rdr = d->Get_ImpuestosDR()->Get_RetencionesDR()->Get_RetencionDR(0);
    EXPECT_EQ(rdr->Get_TipoFactorDR(), QStringLiteral("Exento"));
    EXPECT_EQ(rdr->Get_BaseDR(), QStringLiteral("2.00"));
    EXPECT_EQ(d->Get_ImpuestosDR()->Get_TrasladosDR()->Get_TrasladoDR(0)->Get_ImporteDR(), QStringLiteral("1.00"));
    IXMLImpuestosP *ip = p->Get_ImpuestosP();
    EXPECT_EQ(ip->Get_RetencionesP()->Get_RetencionP(0)->Get_ImpuestoP(), QStringLiteral("003"));
    EXPECT_EQ(ip->Get_TrasladosP()->Get_TrasladoP(0)->Get_TipoFactorP(), QStringLiteral("Exento"));
}

// Reads a payment that settles two documents, to show that each row of the list returns its own
// values and not those of its neighbour, and that reading has no side effect on the XML.
TEST(Samples, Pagos20TwoPaidDocuments) {
    using namespace ComplementoPagos_Intf2;
    // IXMLPago and IXMLDoctoRelacionado exist in both payment namespaces, and both headers are
    // included. The using directive stays inside the test so that the names mean the 2.0 types
    // here and the 1.0 types in Pagos10.
    auto &h = ComplementoPagos_Obj2::ComplementoPagos2();
    cargar(h, QStringLiteral("cfdiutils_created-cfdi40-pago20-valid.xml"), QStringLiteral("Pagos"));
    IXMLPago *p = h.Complemento->Get_Pago()->Get_Pago(0);
    ASSERT_EQ(p->Get_DoctoRelacionado()->Count(), 2);
    // One row per paid document, in the order the sample lists them; the loop matches rows to
    // nodes by index alone.
    struct Esperado {
        const char *uuid;
        int parcialidad;
        // The sample writes one remaining balance as "0" and the other as "7000.00". Both are
        // compared as written, so "0" must not turn into "0.00".
        const char *insoluto, *base;
    };
    const Esperado esperados[] = {{"00000000-1111-2222-3333-00000000000A", 2, "0", "10344.83"},
                                  {"00000000-1111-2222-3333-00000000000B", 1, "7000.00", "2586.21"}};
    // The bound of 2 relies on the count asserted above and on the two rows of esperados. All
    // three must change together.
    for (int i = 0; i < 2; ++i) {
        IXMLDoctoRelacionado *d = p->Get_DoctoRelacionado()->Get_DoctoRelacionado(i);
        EXPECT_EQ(d->Get_IdDocumento(), QString::fromLatin1(esperados[i].uuid));
        EXPECT_EQ(d->Get_NumParcialidad(), esperados[i].parcialidad);
        EXPECT_EQ(d->Get_ImpSaldoInsoluto(), QString::fromLatin1(esperados[i].insoluto));
        EXPECT_EQ(d->Get_ImpuestosDR()->Get_TrasladosDR()->Get_TrasladoDR(0)->Get_BaseDR(),
                  QString::fromLatin1(esperados[i].base));
    }
    EXPECT_EQ(h.Complemento->Get_Totales()->Get_TotalTrasladosImpuestoIVA16(), QStringLiteral("2068.96"));
    // Reading what the sample lacks leaves the loaded complement as it was.
    const QString antes = h.Complemento->XML();
    // A missing attribute reads as an empty text. QString treats null and empty as equal, so this
    // comparison accepts either. The XML is compared afterwards because a getter that created the
    // attribute while reading it would still return an empty text and pass this line.
    EXPECT_EQ(p->Get_DoctoRelacionado()->Get_DoctoRelacionado(0)->Get_Serie(), QString());
    EXPECT_EQ(h.Complemento->XML(), antes);
}

// In 1.0 the root itself is the list of payments: Count and Get_Pago(0) are called on the
// complement, where 2.0 goes through a separate Get_Pago() list.
TEST(Samples, Pagos10) {
    using namespace ComplementoPagos_Intf;
    auto &h = ComplementoPagos_Obj::ComplementoPagos();
    cargar(h, QStringLiteral("cfdiutils_pagos10-sample-validacfd01.xml"), QStringLiteral("Pagos"));
    EXPECT_EQ(h.Complemento->Get_Version(), QStringLiteral("1.0"));
    ASSERT_EQ(h.Complemento->Count(), 1);
    IXMLPago *p = h.Complemento->Get_Pago(0);
    EXPECT_EQ(p->Get_Monto(), QStringLiteral("201.54"));
    EXPECT_EQ(p->Get_CtaBeneficiario(), QStringLiteral("123456789012345678"));
    // This payment has no taxes, which must read as a list of zero items that can still be asked
    // for its count.
    EXPECT_EQ(p->Get_Impuestos()->Count(), 0);
    ASSERT_EQ(p->Get_DoctoRelacionado()->Count(), 2);
    // Index 1 is the second document, so the instalment number 2 below also proves that the index
    // is honoured.
    IXMLDoctoRelacionado *d = p->Get_DoctoRelacionado()->Get_DoctoRelacionado(1);
    EXPECT_EQ(d->Get_Serie(), QStringLiteral("A"));
    EXPECT_EQ(d->Get_Folio(), QStringLiteral("23205"));
    EXPECT_EQ(d->Get_MetodoDePagoDR(), QStringLiteral("PPD"));
    EXPECT_EQ(d->Get_NumParcialidad(), 2);
    EXPECT_EQ(d->Get_ImpSaldoAnt(), QStringLiteral("2499.80"));
}

// Reads single nodes such as the issuer and the recipient directly, and repeated ones such as
// owners, addressees and goods by index. The two flags come back as integers; amounts and the
// exchange rate stay texts, with "234.5678" keeping its four decimals.
TEST(Samples, ComercioExterior) {
    using namespace ComplementoComExterior_Intf;
    auto &h = ComplementoComExt_Obj::ComplementoComExt();
    cargar(h, QStringLiteral("satcfdi_cfdv40-cce11.xml"), QStringLiteral("ComercioExterior"));
    IXMLComercioExterior *ce = h.Complemento;
    EXPECT_EQ(ce->Get_Version(), QStringLiteral("1.1"));
    EXPECT_EQ(ce->Get_CertificadoOrigen(), 1);
    EXPECT_EQ(ce->Get_Subdivision(), 1);
    EXPECT_EQ(ce->Get_NumCertificadoOrigen(), QStringLiteral("DEADBEEF-CAFE-BABE-1234-DECADE012345"));
    EXPECT_EQ(ce->Get_TipoCambioUSD(), QStringLiteral("234.5678"));
    EXPECT_EQ(ce->Get_Emisor()->Get_Curp(), QStringLiteral("PEPJ800101HDFBCDQ8"));
    EXPECT_EQ(ce->Get_Emisor()->Get_Domicilio()->Get_NumeroExterior(), QStringLiteral("123X"));
    EXPECT_EQ(ce->Get_Propietario()->Get_Propietario(0)->Get_NumRegIdTrib(), QStringLiteral("1234567"));
    EXPECT_EQ(ce->Get_Receptor()->Get_Domicilio()->Get_Referencia(), QStringLiteral("r1"));
    IXMLDestinatario *d = ce->Get_Destinatario()->Get_Destinatario(0);
    EXPECT_EQ(d->Get_Nombre(), QStringLiteral("Nombre"));
    // The addressee node is itself the list of its addresses, so the count and Get_Domicilio(0)
    // are asked of it directly. The issuer and recipient each have one address, reached without an
    // index.
    ASSERT_EQ(d->Count(), 1);
    EXPECT_EQ(d->Get_Domicilio(0)->Get_Estado(), QStringLiteral("BCN"));
    ASSERT_EQ(ce->Get_Mercancias()->Count(), 2);
    // The second of two goods is read so that a list that always returned its first item would be
    // noticed.
    IXMLMercancia *m = ce->Get_Mercancias()->Get_Mercancia(1);
    EXPECT_EQ(m->Get_NoIdentificacion(), QStringLiteral("n101"));
    EXPECT_EQ(m->Get_CantidadAduana(), QStringLiteral("0.001"));
    // Specific descriptions hang from the goods node itself, again with an index and no list
    // object between them.
    EXPECT_EQ(m->Get_DescripcionesEspecificas(0)->Get_SubModelo(), QStringLiteral("SubModelo"));
}

// Covers the branch with one seller and one buyer, each reached through its own single-person
// node. Instrument and notary numbers are integers, while the subtotal is the text "110", without
// decimals. The accented name shows that text beyond ASCII survives the load.
TEST(Samples, NotariosPublicos) {
    using namespace NotariosPublicos_Intf;
    auto &h = NotariosPublicos_Obj::NotariosPublicos();
    cargar(h, QStringLiteral("satcfdi_cfdv40-notariospublicos.xml"), QStringLiteral("NotariosPublicos"));
    IXMLNotariosPublicos *n = h.Complemento;
    IXMLDescInmueble *i = n->Get_DescInmuebles()->Get_DescInmueble(0);
    EXPECT_EQ(i->Get_Referencia(), QStringLiteral("2do. piso"));
    EXPECT_EQ(i->Get_CodigoPostal(), QStringLiteral("45781"));
    EXPECT_EQ(n->Get_DatosOperacion()->Get_NumInstrumentoNotarial(), 999999);
    EXPECT_EQ(n->Get_DatosOperacion()->Get_Subtotal(), QStringLiteral("110"));
    EXPECT_EQ(n->Get_DatosNotario()->Get_NumNotaria(), 777);
    EXPECT_EQ(n->Get_DatosNotario()->Get_Adscripcion(), QStringLiteral("Prueba"));
    EXPECT_EQ(n->Get_DatosEnajenante()->Get_DatosUnEnajenante()->Get_Nombre(), QStringLiteral("Jesús"));
    EXPECT_EQ(n->Get_DatosAdquiriente()->Get_DatosUnAdquiriente()->Get_ApellidoMaterno(), QStringLiteral("Villarreal"));
    // The buyer's getter carries the same name, final E included, as the one on the seller's node.
    EXPECT_EQ(n->Get_DatosAdquiriente()->Get_CoproSocConyugalE(), QStringLiteral("No"));
}

// Get_RetencionesLocales and Get_TrasladosLocales name two things each: without an argument,
// called on the complement, they give the list; with an index, called on that list, they give one
// row.
TEST(Samples, ImpuestosLocales) {
    using namespace ImpuestoLocal_Intf;
    auto &h = ImpuestoLocal_Obj::ImpuestoLocal();
    cargar(h, QStringLiteral("satcfdi_cfdv40-implocal.xml"), QStringLiteral("ImpuestosLocales"));
    IXMLImpuestosLocales *il = h.Complemento;
    EXPECT_EQ(il->Get_version(), QStringLiteral("1.0"));
    EXPECT_EQ(il->Get_TotaldeRetenciones(), QStringLiteral("5678.90"));
    EXPECT_EQ(il->Get_RetencionesLocales()->Count(), 2);
    ASSERT_EQ(il->Get_TrasladosLocales()->Count(), 2);
    EXPECT_EQ(il->Get_RetencionesLocales()->Get_RetencionesLocales(1)->Get_TasadeRetencion(), QStringLiteral("456.78"));
    EXPECT_EQ(il->Get_TrasladosLocales()->Get_TrasladosLocales(0)->Get_ImpLocTrasladado(), QStringLiteral("234.56"));
}

// Many elements here have both attributes and content. Attributes come through Get_ methods, and
// the element's own content through Text(), as with the reference whose type is "ON" and whose
// text is "15749759".
TEST(Samples, Detallista) {
    using namespace detallista_Intf;
    auto &h = detallista_Obj::Detallista();
    cargar(h, QStringLiteral("satcfdi_cfdv40-detallista.xml"), QStringLiteral("detallista"));
    IXMLDetallista *d = h.Complemento;
    EXPECT_EQ(d->Get_documentStructureVersion(), QStringLiteral("AMC8.1"));
    EXPECT_EQ(d->Get_documentStatus(), QStringLiteral("ORIGINAL"));
    EXPECT_EQ(d->Get_requestForPaymentIdentification()->Get_entityType(), QStringLiteral("INVOICE"));
    EXPECT_EQ(d->Get_specialInstruction()->Get_specialInstruction(0)->Get_code(), QStringLiteral("ZZZ"));
    IXMLReferenceIdentification_0 *ref =
        d->Get_orderIdentification()->Get_referenceIdentification()->Get_referenceIdentification(0);
    EXPECT_EQ(ref->Get_type(), QStringLiteral("ON"));
    EXPECT_EQ(ref->Text(), QStringLiteral("15749759"));
    EXPECT_EQ(d->Get_orderIdentification()->Get_ReferenceDate(), QStringLiteral("2017-04-30"));
    ASSERT_EQ(d->Get_AdditionalInformation()->Count(), 2);
    EXPECT_EQ(d->Get_AdditionalInformation()->Get_referenceIdentification(1)->Get_type(), QStringLiteral("ATZ"));
    EXPECT_EQ(d->Get_AdditionalInformation()->Get_referenceIdentification(1)->Text(), QStringLiteral("27534"));
    // The references of the delivery note are plain texts: the indexed getter returns the string
    // itself, with no node to ask for Text().
    EXPECT_EQ(d->Get_DeliveryNote()->Get_referenceIdentification()->Get_referenceIdentification(0),
              QStringLiteral("97276954"));
    // Texts come back exactly as written, blanks included.
    EXPECT_EQ(d->Get_buyer()->Get_contactInformation()->Get_personOrDepartmentName()->Get_text(),
              QStringLiteral("0390   "));
    EXPECT_EQ(d->Get_seller()->Get_alternatePartyIdentification()->Text(), QStringLiteral("109"));
    IXMLAllowanceCharge_0 *ac = d->Get_allowanceCharge()->Get_allowanceCharge(0);
    EXPECT_EQ(ac->Get_settlementType(), QStringLiteral("BILL_BACK"));
    EXPECT_EQ(ac->Get_monetaryAmountOrPercentage()->Get_rate()->Get_percentage(), QStringLiteral("3.00"));
    ASSERT_EQ(d->Get_lineItem()->Count(), 10);
    // Index 9 is the last of the ten lines asserted above. The number attribute counts from 1,
    // hence the 10 below.
    IXMLLineItem *li = d->Get_lineItem()->Get_lineItem(9);
    EXPECT_EQ(li->Get_number(), 10);
    EXPECT_EQ(li->Get_tradeItemIdentification()->Get_gtin(), QStringLiteral("37715123"));
    EXPECT_EQ(li->Get_alternateTradeItemIdentification()->Get_alternateTradeItemIdentification(0)->Get_type(),
              QStringLiteral("SUPPLIER_ASSIGNED"));
    EXPECT_EQ(li->Get_invoicedQuantity()->Text(), QStringLiteral("5.00"));
    EXPECT_EQ(li->Get_netPrice()->Get_Amount(), QStringLiteral("85.79"));
    EXPECT_EQ(li->Get_totalLineAmount()->Get_netAmount()->Get_Amount(), QStringLiteral("428.93"));
    // The totals the engine reads for the seal string.
    EXPECT_EQ(d->Get_totalAmount()->Get_Amount(), QStringLiteral("3955.00"));
    ASSERT_EQ(d->Get_TotalAllowanceCharge()->Count(), 1);
    IXMLTotalAllowanceCharge *tac = d->Get_TotalAllowanceCharge()->Get_TotalAllowanceCharge(0);
    EXPECT_EQ(tac->Get_specialServicesType(), QStringLiteral("AJ"));
    EXPECT_EQ(tac->Get_Amount(), QStringLiteral("561.96"));
}

// Three complements, each loaded into its own holder. No binding type is named, so no using
// directive is needed and the namespaces cannot clash within one test.
TEST(Samples, ReadOnlyComplements) {
    auto &donat = Donat_Obj::Donatarias();
    cargar(donat, QStringLiteral("satcfdi_cfdv40-donat11.xml"), QStringLiteral("Donatarias"));
    EXPECT_EQ(donat.Complemento->Get_version(), QStringLiteral("1.1"));
    EXPECT_EQ(donat.Complemento->Get_noAutorizacion(), QStringLiteral("123456ABC"));
    EXPECT_EQ(donat.Complemento->Get_fechaAutorizacion(), QStringLiteral("1973-04-04"));
    // Only the opening of the legend is compared; the rest of the sentence may vary without
    // failing the test.
    EXPECT_TRUE(donat.Complemento->Get_leyenda().startsWith(QStringLiteral("Este comprobante ampara un donativo")));

    auto &iedu = iedu_Obj::Iedu();
    cargar(iedu, QStringLiteral("satcfdi_cfdv40-iedu.xml"), QStringLiteral("instEducativas"));
    EXPECT_EQ(iedu.Complemento->Get_nombreAlumno(), QStringLiteral("Juanito Pérez Niño"));
    // The Ñ makes this a test of the encoding as well as of the attribute.
    EXPECT_EQ(iedu.Complemento->Get_CURP(), QStringLiteral("JUAN010101MAZBCÑ90"));
    EXPECT_EQ(iedu.Complemento->Get_nivelEducativo(), QStringLiteral("Preescolar"));
    EXPECT_EQ(iedu.Complemento->Get_autRVOE(), QStringLiteral("1234"));
    EXPECT_EQ(iedu.Complemento->Get_rfcPago(), QStringLiteral("ABC010101AAA"));

    auto &divisas = Divisas_Obj::Divisas();
    cargar(divisas, QStringLiteral("satcfdi_cfdv40-divisas.xml"), QStringLiteral("Divisas"));
    EXPECT_EQ(divisas.Complemento->Get_version(), QStringLiteral("1.0"));
    EXPECT_EQ(divisas.Complemento->Get_tipoOperacion(), QStringLiteral("venta"));
}
