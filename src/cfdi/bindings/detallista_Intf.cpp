/*
 * Describes the element tree of the "detallista" complement, from its root down to the line items,
 * by linking each tag to a node class. Getdetallista binds the root, whose AfterConstruction names
 * the header blocks and the line items; each of those classes does the same for its own children.
 * Tags that may repeat also get a list, kept in a member, next to the registration of the single
 * element. The same tag often takes a different class under another parent, so a registration
 * holds only for the class that makes it.
 */
#include "cfdi/bindings/detallista_Intf.h"

namespace detallista_Intf {

namespace {
// Converts byte by byte, which suits the plain ASCII tags used here. XML names are case-sensitive,
// so the mix of "Customs" and "buyer" has to be kept exactly as written.
QString tag(const char *name) {
    return QString::fromLatin1(name);
}
}  // namespace

// ---------------------------------------------------------------- line items

void TXMLAdditionalInformation_1::AfterConstruction() {
    RegisterChildNode<TXMLReferenceIdentification_3>(tag("referenceIdentification"));
}

void TXMLCustoms_1::AfterConstruction() {
    // This tag has three classes in the tree: _0 under the seller, _1 under the invoice creator
    // and _2 here. Swapping the suffixes would give the node the accessors of another parent's
    // element.
    RegisterChildNode<TXMLAlternatePartyIdentification_2>(tag("alternatePartyIdentification"));
    RegisterChildNode<TXMLNameAndAddress_2>(tag("nameAndAddress"));
}

void TXMLLogisticUnits::AfterConstruction() {
    RegisterChildNode<TXMLSerialShippingContainerCode>(tag("serialShippingContainerCode"));
}

void TXMLPalletInformation::AfterConstruction() {
    RegisterChildNode<TXMLDescription>(tag("description"));
    RegisterChildNode<TXMLTransport>(tag("transport"));
}

void TXMLExtendedAttributes::AfterConstruction() {
    RegisterChildNode<TXMLLotNumber>(tag("lotNumber"));
}

void TXMLMonetaryAmountOrPercentage_1::AfterConstruction() {
    // A line's charge states its amount per unit under "ratePerUnit", while the header's charge
    // uses "rate"; code that handles one level does not find the other's tag.
    RegisterChildNode<TXMLRatePerUnit>(tag("ratePerUnit"));
}

void TXMLAllowanceCharge_1::AfterConstruction() {
    RegisterChildNode<TXMLMonetaryAmountOrPercentage_1>(tag("monetaryAmountOrPercentage"));
}

void TXMLTradeItemTaxInformation::AfterConstruction() {
    RegisterChildNode<TXMLTradeItemTaxAmount>(tag("tradeItemTaxAmount"));
}

void TXMLTotalLineAmount::AfterConstruction() {
    RegisterChildNode<TXMLGrossAmount>(tag("grossAmount"));
    RegisterChildNode<TXMLNetAmount>(tag("netAmount"));
}

void TXMLLineItem::AfterConstruction() {
    RegisterChildNode<TXMLTradeItemIdentification>(tag("tradeItemIdentification"));
    RegisterChildNode<TXMLAlternateTradeItemIdentification>(tag("alternateTradeItemIdentification"));
    RegisterChildNode<TXMLTradeItemDescriptionInformation>(tag("tradeItemDescriptionInformation"));
    RegisterChildNode<TXMLInvoicedQuantity>(tag("invoicedQuantity"));
    // The tag is spelled with one "d", here and in the list made below; both must agree, or the
    // list would look for elements of another name.
    RegisterChildNode<TXMLAditionalQuantity>(tag("aditionalQuantity"));
    RegisterChildNode<TXMLGrossPrice>(tag("grossPrice"));
    RegisterChildNode<TXMLNetPrice>(tag("netPrice"));
    RegisterChildNode<TXMLAdditionalInformation_1>(tag("AdditionalInformation"));
    RegisterChildNode<TXMLCustoms_1>(tag("Customs"));
    RegisterChildNode<TXMLLogisticUnits>(tag("LogisticUnits"));
    RegisterChildNode<TXMLPalletInformation>(tag("palletInformation"));
    RegisterChildNode<TXMLExtendedAttributes>(tag("extendedAttributes"));
    RegisterChildNode<TXMLAllowanceCharge_1>(tag("allowanceCharge"));
    RegisterChildNode<TXMLTradeItemTaxInformation>(tag("tradeItemTaxInformation"));
    RegisterChildNode<TXMLTotalLineAmount>(tag("totalLineAmount"));
    // Five of the fifteen children get a list as well. A line with two "allowanceCharge" elements,
    // say, shows both as items of cargos_, and each item leads on to its own
    // monetaryAmountOrPercentage.
    alternas_ = CreateCollection<TXMLAlternateTradeItemIdentificationList, TXMLAlternateTradeItemIdentification>(
        tag("alternateTradeItemIdentification"));
    cantidades_ = CreateCollection<TXMLAditionalQuantityList, TXMLAditionalQuantity>(tag("aditionalQuantity"));
    aduanas_ = CreateCollection<TXMLCustoms_1List, TXMLCustoms_1>(tag("Customs"));
    cargos_ = CreateCollection<TXMLAllowanceCharge_1List, TXMLAllowanceCharge_1>(tag("allowanceCharge"));
    impuestos_ =
        CreateCollection<TXMLTradeItemTaxInformationList, TXMLTradeItemTaxInformation>(tag("tradeItemTaxInformation"));
}

// ---------------------------------------------------------------- header

void TXMLOrderIdentification::AfterConstruction() {
    RegisterChildNode<TXMLReferenceIdentification_0>(tag("referenceIdentification"));
    // The order keeps its references in a member list, so the node itself stays separate from the
    // items it holds.
    referencias_ = CreateCollection<TXMLReferenceIdentification_0List, TXMLReferenceIdentification_0>(
        tag("referenceIdentification"));
}

void TXMLAdditionalInformation_0::AfterConstruction() {
    RegisterChildNode<TXMLReferenceIdentification_1>(tag("referenceIdentification"));
    // Here the node is its own collection: the references are its items directly, with no member
    // list between. The line-level class of the same tag, TXMLAdditionalInformation_1, registers
    // the reference as a plain child instead.
    SetItemTag(tag("referenceIdentification"));
    SetItemInterface<TXMLReferenceIdentification_1>();
}

void TXMLDeliveryNote::AfterConstruction() {
    // Plain texts: no class is registered for the items.
    referencias_ = CreateCollection<TXMLReferenceIdentification_2List, TXMLNode>(tag("referenceIdentification"));
}

void TXMLContactInformation::AfterConstruction() {
    RegisterChildNode<TXMLPersonOrDepartmentName>(tag("personOrDepartmentName"));
}

void TXMLBuyer::AfterConstruction() {
    RegisterChildNode<TXMLContactInformation>(tag("contactInformation"));
}

void TXMLSeller::AfterConstruction() {
    RegisterChildNode<TXMLAlternatePartyIdentification_0>(tag("alternatePartyIdentification"));
}

void TXMLNameAndAddress_0::AfterConstruction() {
    // Four independent lists, each picking one tag, with plain nodes as items. An address with two
    // "name" and one "city" gives lists of two and one, so an index valid in one list may not
    // exist in another.
    nombres_ = CreateCollection<TXMLNameList, TXMLNode>(tag("name"));
    calles_ = CreateCollection<TXMLStreetAddressOneList, TXMLNode>(tag("streetAddressOne"));
    ciudades_ = CreateCollection<TXMLCityList, TXMLNode>(tag("city"));
    codigos_ = CreateCollection<TXMLPostalCodeList, TXMLNode>(tag("postalCode"));
}

void TXMLShipTo::AfterConstruction() {
    RegisterChildNode<TXMLNameAndAddress_0>(tag("nameAndAddress"));
}

void TXMLInvoiceCreator::AfterConstruction() {
    RegisterChildNode<TXMLAlternatePartyIdentification_1>(tag("alternatePartyIdentification"));
    RegisterChildNode<TXMLNameAndAddress_1>(tag("nameAndAddress"));
}

void TXMLCurrency::AfterConstruction() {
    // Lists are nested here: the root's monedas_ holds the currency elements, and each of them has
    // its own list of functions.
    funciones_ = CreateCollection<TXMLCurrencyFunctionList, TXMLNode>(tag("currencyFunction"));
}

void TXMLPaymentTimePeriod::AfterConstruction() {
    RegisterChildNode<TXMLTimePeriodDue>(tag("timePeriodDue"));
}

void TXMLNetPayment::AfterConstruction() {
    // The due period lies three levels below the payment terms: netPayment, then
    // paymentTimePeriod, then timePeriodDue. The discount is a sibling of netPayment and is not
    // part of that path.
    RegisterChildNode<TXMLPaymentTimePeriod>(tag("paymentTimePeriod"));
}

void TXMLPaymentTerms::AfterConstruction() {
    RegisterChildNode<TXMLNetPayment>(tag("netPayment"));
    RegisterChildNode<TXMLDiscountPayment>(tag("discountPayment"));
}

void TXMLMonetaryAmountOrPercentage_0::AfterConstruction() {
    RegisterChildNode<TXMLRate>(tag("rate"));
}

void TXMLAllowanceCharge_0::AfterConstruction() {
    RegisterChildNode<TXMLMonetaryAmountOrPercentage_0>(tag("monetaryAmountOrPercentage"));
}

// ---------------------------------------------------------------- root

void TXMLDetallista::AfterConstruction() {
    RegisterChildNode<TXMLRequestForPaymentIdentification>(tag("requestForPaymentIdentification"));
    RegisterChildNode<TXMLSpecialInstruction>(tag("specialInstruction"));
    RegisterChildNode<TXMLOrderIdentification>(tag("orderIdentification"));
    RegisterChildNode<TXMLAdditionalInformation_0>(tag("AdditionalInformation"));
    RegisterChildNode<TXMLDeliveryNote>(tag("DeliveryNote"));
    RegisterChildNode<TXMLBuyer>(tag("buyer"));
    RegisterChildNode<TXMLSeller>(tag("seller"));
    RegisterChildNode<TXMLShipTo>(tag("shipTo"));
    RegisterChildNode<TXMLInvoiceCreator>(tag("InvoiceCreator"));
    // Customs entries of the whole document take TXMLCustoms_0; those inside a line take
    // TXMLCustoms_1, which adds a party and an address. The two lists named aduanas_ therefore
    // hold different item types.
    RegisterChildNode<TXMLCustoms_0>(tag("Customs"));
    RegisterChildNode<TXMLCurrency>(tag("currency"));
    RegisterChildNode<TXMLPaymentTerms>(tag("paymentTerms"));
    RegisterChildNode<TXMLShipmentDetail>(tag("shipmentDetail"));
    RegisterChildNode<TXMLAllowanceCharge_0>(tag("allowanceCharge"));
    RegisterChildNode<TXMLLineItem>(tag("lineItem"));
    RegisterChildNode<TXMLTotalAmount>(tag("totalAmount"));
    RegisterChildNode<TXMLTotalAllowanceCharge>(tag("TotalAllowanceCharge"));
    // Each list repeats the tag and the class registered for it above, so a change to either has
    // to be made in both places. The other header blocks, such as buyer and shipTo, have a
    // registration but no list.
    instrucciones_ = CreateCollection<TXMLSpecialInstructionList, TXMLSpecialInstruction>(tag("specialInstruction"));
    aduanas_ = CreateCollection<TXMLCustoms_0List, TXMLCustoms_0>(tag("Customs"));
    monedas_ = CreateCollection<TXMLCurrencyList, TXMLCurrency>(tag("currency"));
    cargos_ = CreateCollection<TXMLAllowanceCharge_0List, TXMLAllowanceCharge_0>(tag("allowanceCharge"));
    lineas_ = CreateCollection<TXMLLineItemList, TXMLLineItem>(tag("lineItem"));
    totalesCargos_ =
        CreateCollection<TXMLTotalAllowanceChargeList, TXMLTotalAllowanceCharge>(tag("TotalAllowanceCharge"));
}

TXMLDetallista *Getdetallista(TXMLDocument &doc) {
    // The tag is all lower case, unlike the class name, and the namespace must match as well.
    return doc.GetDocBinding<TXMLDetallista>(tag("detallista"), QString::fromLatin1(kNamespaceDetallista));
}

}  // namespace detallista_Intf
