#pragma once

// Binding of the retail complement "detallista", with which a supplier to a
// retail chain carries the chain's commercial data: the payment request,
// instructions, the buyer's order, references, the parties with their "gln",
// customs points, currencies, payment terms, allowances and charges, the line
// items and the totals.  The holder detallista_Obj starts, loads and appends it.
//
// Every value is text and every write is skipped for the empty text (the one
// integer, "number" of a line item, for zero), so a caller never clears a value
// through the binding.  Most values are text children (elements holding their
// own text); some elements carry an attribute and an own text, read and
// written through the node's Text() and SetText().  Like-named elements in
// different places have classes of their own, told apart by the suffixes _0 to
// _3; the class of an element depends on its parent.

#include "platform/xml/XmlBinding.h"

namespace detallista_Intf {

using qv::xml::TXMLDocument;
using qv::xml::TXMLNode;
using qv::xml::TXMLNodeCollection;

inline constexpr char kNamespaceDetallista[] = "http://www.sat.gob.mx/detallista";

// A list of plain texts (items of one tag holding one text each): Add and
// Insert write always, the empty text giving an empty element; the item
// accessor gives the text and fails with the conversion error on an empty item.
#define QV_DETALLISTA_TEXT_ITEMS(ItemName)             \
    TXMLNode *Add(const QString &text) {               \
        return AddTextItem(text);                      \
    }                                                  \
    TXMLNode *Insert(int index, const QString &text) { \
        return InsertTextItem(index, text);            \
    }                                                  \
    QString Get_##ItemName(int index) const {          \
        return TextItem(index);                        \
    }

// ================================================================ line items

class TXMLTradeItemIdentification : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(gtin, "gtin", NonEmpty)
};
using IXMLTradeItemIdentification = TXMLTradeItemIdentification;

// Own text: the alternate identification.
class TXMLAlternateTradeItemIdentification : public TXMLNode {
public:
    QV_XML_ATTR(type, "type", NonEmpty)
};
using IXMLAlternateTradeItemIdentification = TXMLAlternateTradeItemIdentification;

class TXMLAlternateTradeItemIdentificationList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(alternateTradeItemIdentification, TXMLAlternateTradeItemIdentification)
};
using IXMLAlternateTradeItemIdentificationList = TXMLAlternateTradeItemIdentificationList;

class TXMLTradeItemDescriptionInformation : public TXMLNode {
public:
    QV_XML_ATTR(language, "language", NonEmpty)
    QV_XML_TEXT_CHILD(longText, "longText", NonEmpty)
};
using IXMLTradeItemDescriptionInformation = TXMLTradeItemDescriptionInformation;

// Own text: the quantity.
class TXMLInvoicedQuantity : public TXMLNode {
public:
    QV_XML_ATTR(unitOfMeasure, "unitOfMeasure", NonEmpty)
};
using IXMLInvoicedQuantity = TXMLInvoicedQuantity;

// Own text: the quantity.
class TXMLAditionalQuantity : public TXMLNode {
public:
    QV_XML_ATTR(QuantityType, "QuantityType", NonEmpty)
};
using IXMLAditionalQuantity = TXMLAditionalQuantity;

class TXMLAditionalQuantityList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(aditionalQuantity, TXMLAditionalQuantity)
};
using IXMLAditionalQuantityList = TXMLAditionalQuantityList;

class TXMLGrossPrice : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(Amount, "Amount", NonEmpty)
};
using IXMLGrossPrice = TXMLGrossPrice;

class TXMLNetPrice : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(Amount, "Amount", NonEmpty)
};
using IXMLNetPrice = TXMLNetPrice;

// "referenceIdentification" under a line's "AdditionalInformation"; own text.
class TXMLReferenceIdentification_3 : public TXMLNode {
public:
    QV_XML_ATTR(type, "type", NonEmpty)
};
using IXMLReferenceIdentification_3 = TXMLReferenceIdentification_3;

// A line's "AdditionalInformation": a plain node with one reference (the
// root-level one is a collection).
class TXMLAdditionalInformation_1 : public TXMLNode {
public:
    QV_XML_CHILD(referenceIdentification, "referenceIdentification", TXMLReferenceIdentification_3)

protected:
    void AfterConstruction() override;
};
using IXMLAdditionalInformation_1 = TXMLAdditionalInformation_1;

// "alternatePartyIdentification" under a line's "Customs"; own text.
class TXMLAlternatePartyIdentification_2 : public TXMLNode {
public:
    QV_XML_ATTR(type, "type", NonEmpty)
};
using IXMLAlternatePartyIdentification_2 = TXMLAlternatePartyIdentification_2;

class TXMLNameAndAddress_2 : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(name, "name", NonEmpty)
};
using IXMLNameAndAddress_2 = TXMLNameAndAddress_2;

class TXMLCustoms_1 : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(gln, "gln", NonEmpty)
    QV_XML_CHILD(alternatePartyIdentification, "alternatePartyIdentification", TXMLAlternatePartyIdentification_2)
    QV_XML_TEXT_CHILD(ReferenceDate, "ReferenceDate", NonEmpty)
    QV_XML_CHILD(nameAndAddress, "nameAndAddress", TXMLNameAndAddress_2)

protected:
    void AfterConstruction() override;
};
using IXMLCustoms_1 = TXMLCustoms_1;

class TXMLCustoms_1List : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Customs, TXMLCustoms_1)
};
using IXMLCustoms_1List = TXMLCustoms_1List;

// Own text: the container code.
class TXMLSerialShippingContainerCode : public TXMLNode {
public:
    QV_XML_ATTR(type, "type", NonEmpty)
};
using IXMLSerialShippingContainerCode = TXMLSerialShippingContainerCode;

class TXMLLogisticUnits : public TXMLNode {
public:
    QV_XML_CHILD(serialShippingContainerCode, "serialShippingContainerCode", TXMLSerialShippingContainerCode)

protected:
    void AfterConstruction() override;
};
using IXMLLogisticUnits = TXMLLogisticUnits;

// Own text: the description.
class TXMLDescription : public TXMLNode {
public:
    QV_XML_ATTR(type, "type", NonEmpty)
};
using IXMLDescription = TXMLDescription;

class TXMLTransport : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(methodOfPayment, "methodOfPayment", NonEmpty)
};
using IXMLTransport = TXMLTransport;

class TXMLPalletInformation : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(palletQuantity, "palletQuantity", NonEmpty)
    QV_XML_CHILD(description, "description", TXMLDescription)
    QV_XML_CHILD(transport, "transport", TXMLTransport)

protected:
    void AfterConstruction() override;
};
using IXMLPalletInformation = TXMLPalletInformation;

// Own text: the lot number.
class TXMLLotNumber : public TXMLNode {
public:
    QV_XML_ATTR(productionDate, "productionDate", NonEmpty)
};
using IXMLLotNumber = TXMLLotNumber;

class TXMLExtendedAttributes : public TXMLNode {
public:
    QV_XML_CHILD(lotNumber, "lotNumber", TXMLLotNumber)

protected:
    void AfterConstruction() override;
};
using IXMLExtendedAttributes = TXMLExtendedAttributes;

class TXMLRatePerUnit : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(amountPerUnit, "amountPerUnit", NonEmpty)
};
using IXMLRatePerUnit = TXMLRatePerUnit;

class TXMLMonetaryAmountOrPercentage_1 : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(percentagePerUnit, "percentagePerUnit", NonEmpty)
    QV_XML_CHILD(ratePerUnit, "ratePerUnit", TXMLRatePerUnit)

protected:
    void AfterConstruction() override;
};
using IXMLMonetaryAmountOrPercentage_1 = TXMLMonetaryAmountOrPercentage_1;

// Allowance or charge of one line.
class TXMLAllowanceCharge_1 : public TXMLNode {
public:
    QV_XML_ATTR(allowanceChargeType, "allowanceChargeType", NonEmpty)
    QV_XML_ATTR(settlementType, "settlementType", NonEmpty)
    QV_XML_ATTR(sequenceNumber, "sequenceNumber", NonEmpty)
    QV_XML_TEXT_CHILD(specialServicesType, "specialServicesType", NonEmpty)
    QV_XML_CHILD(monetaryAmountOrPercentage, "monetaryAmountOrPercentage", TXMLMonetaryAmountOrPercentage_1)

protected:
    void AfterConstruction() override;
};
using IXMLAllowanceCharge_1 = TXMLAllowanceCharge_1;

class TXMLAllowanceCharge_1List : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(allowanceCharge, TXMLAllowanceCharge_1)
};
using IXMLAllowanceCharge_1List = TXMLAllowanceCharge_1List;

class TXMLTradeItemTaxAmount : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(taxPercentage, "taxPercentage", NonEmpty)
    QV_XML_TEXT_CHILD(taxAmount, "taxAmount", NonEmpty)
};
using IXMLTradeItemTaxAmount = TXMLTradeItemTaxAmount;

class TXMLTradeItemTaxInformation : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(taxTypeDescription, "taxTypeDescription", NonEmpty)
    QV_XML_TEXT_CHILD(referenceNumber, "referenceNumber", NonEmpty)
    QV_XML_CHILD(tradeItemTaxAmount, "tradeItemTaxAmount", TXMLTradeItemTaxAmount)
    QV_XML_TEXT_CHILD(taxCategory, "taxCategory", NonEmpty)

protected:
    void AfterConstruction() override;
};
using IXMLTradeItemTaxInformation = TXMLTradeItemTaxInformation;

class TXMLTradeItemTaxInformationList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(tradeItemTaxInformation, TXMLTradeItemTaxInformation)
};
using IXMLTradeItemTaxInformationList = TXMLTradeItemTaxInformationList;

class TXMLGrossAmount : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(Amount, "Amount", NonEmpty)
};
using IXMLGrossAmount = TXMLGrossAmount;

class TXMLNetAmount : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(Amount, "Amount", NonEmpty)
};
using IXMLNetAmount = TXMLNetAmount;

class TXMLTotalLineAmount : public TXMLNode {
public:
    QV_XML_CHILD(grossAmount, "grossAmount", TXMLGrossAmount)
    QV_XML_CHILD(netAmount, "netAmount", TXMLNetAmount)

protected:
    void AfterConstruction() override;
};
using IXMLTotalLineAmount = TXMLTotalLineAmount;

// One invoice line.  No value is fixed by the binding: a new line has no
// attribute and no child until a caller sets one.
class TXMLLineItem : public TXMLNode {
public:
    QV_XML_ATTR(type, "type", NonEmpty)
    QV_XML_INT_ATTR(number, "number", IntNonZero)
    QV_XML_CHILD(tradeItemIdentification, "tradeItemIdentification", TXMLTradeItemIdentification)
    TXMLAlternateTradeItemIdentificationList *Get_alternateTradeItemIdentification() const { return alternas_; }
    QV_XML_CHILD(tradeItemDescriptionInformation, "tradeItemDescriptionInformation",
                 TXMLTradeItemDescriptionInformation)
    QV_XML_CHILD(invoicedQuantity, "invoicedQuantity", TXMLInvoicedQuantity)
    TXMLAditionalQuantityList *Get_aditionalQuantity() const { return cantidades_; }
    QV_XML_CHILD(grossPrice, "grossPrice", TXMLGrossPrice)
    QV_XML_CHILD(netPrice, "netPrice", TXMLNetPrice)
    QV_XML_CHILD(AdditionalInformation, "AdditionalInformation", TXMLAdditionalInformation_1)
    TXMLCustoms_1List *Get_Customs() const { return aduanas_; }
    QV_XML_CHILD(LogisticUnits, "LogisticUnits", TXMLLogisticUnits)
    QV_XML_CHILD(palletInformation, "palletInformation", TXMLPalletInformation)
    QV_XML_CHILD(extendedAttributes, "extendedAttributes", TXMLExtendedAttributes)
    TXMLAllowanceCharge_1List *Get_allowanceCharge() const { return cargos_; }
    TXMLTradeItemTaxInformationList *Get_tradeItemTaxInformation() const { return impuestos_; }
    QV_XML_CHILD(totalLineAmount, "totalLineAmount", TXMLTotalLineAmount)

protected:
    void AfterConstruction() override;

private:
    TXMLAlternateTradeItemIdentificationList *alternas_ = nullptr;
    TXMLAditionalQuantityList *cantidades_ = nullptr;
    TXMLCustoms_1List *aduanas_ = nullptr;
    TXMLAllowanceCharge_1List *cargos_ = nullptr;
    TXMLTradeItemTaxInformationList *impuestos_ = nullptr;
};
using IXMLLineItem = TXMLLineItem;

class TXMLLineItemList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(lineItem, TXMLLineItem)
};
using IXMLLineItemList = TXMLLineItemList;

// ================================================================ totals

class TXMLTotalAmount : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(Amount, "Amount", NonEmpty)
};
using IXMLTotalAmount = TXMLTotalAmount;

class TXMLTotalAllowanceCharge : public TXMLNode {
public:
    QV_XML_ATTR(allowanceOrChargeType, "allowanceOrChargeType", NonEmpty)
    QV_XML_TEXT_CHILD(specialServicesType, "specialServicesType", NonEmpty)
    QV_XML_TEXT_CHILD(Amount, "Amount", NonEmpty)
};
using IXMLTotalAllowanceCharge = TXMLTotalAllowanceCharge;

class TXMLTotalAllowanceChargeList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(TotalAllowanceCharge, TXMLTotalAllowanceCharge)
};
using IXMLTotalAllowanceChargeList = TXMLTotalAllowanceChargeList;

// ================================================================ header

class TXMLRequestForPaymentIdentification : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(entityType, "entityType", NonEmpty)
};
using IXMLRequestForPaymentIdentification = TXMLRequestForPaymentIdentification;

class TXMLSpecialInstruction : public TXMLNode {
public:
    QV_XML_ATTR(code, "code", NonEmpty)
    QV_XML_TEXT_CHILD(text, "text", NonEmpty)
};
using IXMLSpecialInstruction = TXMLSpecialInstruction;

class TXMLSpecialInstructionList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(specialInstruction, TXMLSpecialInstruction)
};
using IXMLSpecialInstructionList = TXMLSpecialInstructionList;

// "referenceIdentification" under "orderIdentification"; own text.
class TXMLReferenceIdentification_0 : public TXMLNode {
public:
    QV_XML_ATTR(type, "type", NonEmpty)
};
using IXMLReferenceIdentification_0 = TXMLReferenceIdentification_0;

class TXMLReferenceIdentification_0List : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(referenceIdentification, TXMLReferenceIdentification_0)
};
using IXMLReferenceIdentification_0List = TXMLReferenceIdentification_0List;

class TXMLOrderIdentification : public TXMLNode {
public:
    TXMLReferenceIdentification_0List *Get_referenceIdentification() const { return referencias_; }
    QV_XML_TEXT_CHILD(ReferenceDate, "ReferenceDate", NonEmpty)

protected:
    void AfterConstruction() override;

private:
    TXMLReferenceIdentification_0List *referencias_ = nullptr;
};
using IXMLOrderIdentification = TXMLOrderIdentification;

// "referenceIdentification" under the root's "AdditionalInformation"; own text.
class TXMLReferenceIdentification_1 : public TXMLNode {
public:
    QV_XML_ATTR(type, "type", NonEmpty)
};
using IXMLReferenceIdentification_1 = TXMLReferenceIdentification_1;

// The root's "AdditionalInformation": a collection of its references.
class TXMLAdditionalInformation_0 : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(referenceIdentification, TXMLReferenceIdentification_1)

protected:
    void AfterConstruction() override;
};
using IXMLAdditionalInformation_0 = TXMLAdditionalInformation_0;

// The plain texts "referenceIdentification" under "DeliveryNote".
class TXMLReferenceIdentification_2List : public TXMLNodeCollection {
public:
    QV_DETALLISTA_TEXT_ITEMS(referenceIdentification)
};
using IXMLReferenceIdentification_2List = TXMLReferenceIdentification_2List;

class TXMLDeliveryNote : public TXMLNode {
public:
    TXMLReferenceIdentification_2List *Get_referenceIdentification() const { return referencias_; }
    QV_XML_TEXT_CHILD(ReferenceDate, "ReferenceDate", NonEmpty)

protected:
    void AfterConstruction() override;

private:
    TXMLReferenceIdentification_2List *referencias_ = nullptr;
};
using IXMLDeliveryNote = TXMLDeliveryNote;

class TXMLPersonOrDepartmentName : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(text, "text", NonEmpty)
};
using IXMLPersonOrDepartmentName = TXMLPersonOrDepartmentName;

class TXMLContactInformation : public TXMLNode {
public:
    QV_XML_CHILD(personOrDepartmentName, "personOrDepartmentName", TXMLPersonOrDepartmentName)

protected:
    void AfterConstruction() override;
};
using IXMLContactInformation = TXMLContactInformation;

class TXMLBuyer : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(gln, "gln", NonEmpty)
    QV_XML_CHILD(contactInformation, "contactInformation", TXMLContactInformation)

protected:
    void AfterConstruction() override;
};
using IXMLBuyer = TXMLBuyer;

// "alternatePartyIdentification" under "seller"; own text.
class TXMLAlternatePartyIdentification_0 : public TXMLNode {
public:
    QV_XML_ATTR(type, "type", NonEmpty)
};
using IXMLAlternatePartyIdentification_0 = TXMLAlternatePartyIdentification_0;

class TXMLSeller : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(gln, "gln", NonEmpty)
    QV_XML_CHILD(alternatePartyIdentification, "alternatePartyIdentification", TXMLAlternatePartyIdentification_0)

protected:
    void AfterConstruction() override;
};
using IXMLSeller = TXMLSeller;

class TXMLNameList : public TXMLNodeCollection {
public:
    QV_DETALLISTA_TEXT_ITEMS(name)
};
using IXMLNameList = TXMLNameList;

class TXMLStreetAddressOneList : public TXMLNodeCollection {
public:
    QV_DETALLISTA_TEXT_ITEMS(streetAddressOne)
};
using IXMLStreetAddressOneList = TXMLStreetAddressOneList;

class TXMLCityList : public TXMLNodeCollection {
public:
    QV_DETALLISTA_TEXT_ITEMS(city)
};
using IXMLCityList = TXMLCityList;

class TXMLPostalCodeList : public TXMLNodeCollection {
public:
    QV_DETALLISTA_TEXT_ITEMS(postalCode)
};
using IXMLPostalCodeList = TXMLPostalCodeList;

// "nameAndAddress" under "shipTo": four lists of texts.
class TXMLNameAndAddress_0 : public TXMLNode {
public:
    TXMLNameList *Get_name() const { return nombres_; }
    TXMLStreetAddressOneList *Get_streetAddressOne() const { return calles_; }
    TXMLCityList *Get_city() const { return ciudades_; }
    TXMLPostalCodeList *Get_postalCode() const { return codigos_; }

protected:
    void AfterConstruction() override;

private:
    TXMLNameList *nombres_ = nullptr;
    TXMLStreetAddressOneList *calles_ = nullptr;
    TXMLCityList *ciudades_ = nullptr;
    TXMLPostalCodeList *codigos_ = nullptr;
};
using IXMLNameAndAddress_0 = TXMLNameAndAddress_0;

class TXMLShipTo : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(gln, "gln", NonEmpty)
    QV_XML_CHILD(nameAndAddress, "nameAndAddress", TXMLNameAndAddress_0)

protected:
    void AfterConstruction() override;
};
using IXMLShipTo = TXMLShipTo;

// "alternatePartyIdentification" under "InvoiceCreator"; own text.
class TXMLAlternatePartyIdentification_1 : public TXMLNode {
public:
    QV_XML_ATTR(type, "type", NonEmpty)
};
using IXMLAlternatePartyIdentification_1 = TXMLAlternatePartyIdentification_1;

// "nameAndAddress" under "InvoiceCreator": one text of each.
class TXMLNameAndAddress_1 : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(name, "name", NonEmpty)
    QV_XML_TEXT_CHILD(streetAddressOne, "streetAddressOne", NonEmpty)
    QV_XML_TEXT_CHILD(city, "city", NonEmpty)
    QV_XML_TEXT_CHILD(postalCode, "postalCode", NonEmpty)
};
using IXMLNameAndAddress_1 = TXMLNameAndAddress_1;

class TXMLInvoiceCreator : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(gln, "gln", NonEmpty)
    QV_XML_CHILD(alternatePartyIdentification, "alternatePartyIdentification", TXMLAlternatePartyIdentification_1)
    QV_XML_CHILD(nameAndAddress, "nameAndAddress", TXMLNameAndAddress_1)

protected:
    void AfterConstruction() override;
};
using IXMLInvoiceCreator = TXMLInvoiceCreator;

// A customs point of the whole document.
class TXMLCustoms_0 : public TXMLNode {
public:
    QV_XML_TEXT_CHILD(gln, "gln", NonEmpty)
};
using IXMLCustoms_0 = TXMLCustoms_0;

class TXMLCustoms_0List : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(Customs, TXMLCustoms_0)
};
using IXMLCustoms_0List = TXMLCustoms_0List;

class TXMLCurrencyFunctionList : public TXMLNodeCollection {
public:
    QV_DETALLISTA_TEXT_ITEMS(currencyFunction)
};
using IXMLCurrencyFunctionList = TXMLCurrencyFunctionList;

class TXMLCurrency : public TXMLNode {
public:
    QV_XML_ATTR(currencyISOCode, "currencyISOCode", NonEmpty)
    TXMLCurrencyFunctionList *Get_currencyFunction() const { return funciones_; }
    QV_XML_TEXT_CHILD(rateOfChange, "rateOfChange", NonEmpty)

protected:
    void AfterConstruction() override;

private:
    TXMLCurrencyFunctionList *funciones_ = nullptr;
};
using IXMLCurrency = TXMLCurrency;

class TXMLCurrencyList : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(currency, TXMLCurrency)
};
using IXMLCurrencyList = TXMLCurrencyList;

class TXMLTimePeriodDue : public TXMLNode {
public:
    QV_XML_ATTR(timePeriod, "timePeriod", NonEmpty)
    QV_XML_TEXT_CHILD(value, "value", NonEmpty)
};
using IXMLTimePeriodDue = TXMLTimePeriodDue;

class TXMLPaymentTimePeriod : public TXMLNode {
public:
    QV_XML_CHILD(timePeriodDue, "timePeriodDue", TXMLTimePeriodDue)

protected:
    void AfterConstruction() override;
};
using IXMLPaymentTimePeriod = TXMLPaymentTimePeriod;

class TXMLNetPayment : public TXMLNode {
public:
    QV_XML_ATTR(netPaymentTermsType, "netPaymentTermsType", NonEmpty)
    QV_XML_CHILD(paymentTimePeriod, "paymentTimePeriod", TXMLPaymentTimePeriod)

protected:
    void AfterConstruction() override;
};
using IXMLNetPayment = TXMLNetPayment;

class TXMLDiscountPayment : public TXMLNode {
public:
    QV_XML_ATTR(discountType, "discountType", NonEmpty)
    QV_XML_TEXT_CHILD(percentage, "percentage", NonEmpty)
};
using IXMLDiscountPayment = TXMLDiscountPayment;

class TXMLPaymentTerms : public TXMLNode {
public:
    QV_XML_ATTR(paymentTermsEvent, "paymentTermsEvent", NonEmpty)
    QV_XML_ATTR(PaymentTermsRelationTime, "PaymentTermsRelationTime", NonEmpty)
    QV_XML_CHILD(netPayment, "netPayment", TXMLNetPayment)
    QV_XML_CHILD(discountPayment, "discountPayment", TXMLDiscountPayment)

protected:
    void AfterConstruction() override;
};
using IXMLPaymentTerms = TXMLPaymentTerms;

// Declares nothing beyond the node's own operations.
class TXMLShipmentDetail : public TXMLNode {};
using IXMLShipmentDetail = TXMLShipmentDetail;

class TXMLRate : public TXMLNode {
public:
    QV_XML_ATTR(base, "base", NonEmpty)
    QV_XML_TEXT_CHILD(percentage, "percentage", NonEmpty)
};
using IXMLRate = TXMLRate;

class TXMLMonetaryAmountOrPercentage_0 : public TXMLNode {
public:
    QV_XML_CHILD(rate, "rate", TXMLRate)

protected:
    void AfterConstruction() override;
};
using IXMLMonetaryAmountOrPercentage_0 = TXMLMonetaryAmountOrPercentage_0;

// Allowance or charge of the whole document.
class TXMLAllowanceCharge_0 : public TXMLNode {
public:
    QV_XML_ATTR(allowanceChargeType, "allowanceChargeType", NonEmpty)
    QV_XML_ATTR(settlementType, "settlementType", NonEmpty)
    QV_XML_ATTR(sequenceNumber, "sequenceNumber", NonEmpty)
    QV_XML_TEXT_CHILD(specialServicesType, "specialServicesType", NonEmpty)
    QV_XML_CHILD(monetaryAmountOrPercentage, "monetaryAmountOrPercentage", TXMLMonetaryAmountOrPercentage_0)

protected:
    void AfterConstruction() override;
};
using IXMLAllowanceCharge_0 = TXMLAllowanceCharge_0;

class TXMLAllowanceCharge_0List : public TXMLNodeCollection {
public:
    QV_XML_ITEMS(allowanceCharge, TXMLAllowanceCharge_0)
};
using IXMLAllowanceCharge_0List = TXMLAllowanceCharge_0List;

#undef QV_DETALLISTA_TEXT_ITEMS

// ================================================================ root

// The binding writes no value of its own: "type", "contentVersion",
// "documentStructureVersion" and "documentStatus" hold only what a caller sets.
class TXMLDetallista : public TXMLNode {
public:
    QV_XML_ATTR(type, "type", NonEmpty)
    QV_XML_ATTR(contentVersion, "contentVersion", NonEmpty)
    QV_XML_ATTR(documentStructureVersion, "documentStructureVersion", NonEmpty)
    QV_XML_ATTR(documentStatus, "documentStatus", NonEmpty)
    QV_XML_CHILD(requestForPaymentIdentification, "requestForPaymentIdentification",
                 TXMLRequestForPaymentIdentification)
    TXMLSpecialInstructionList *Get_specialInstruction() const { return instrucciones_; }
    QV_XML_CHILD(orderIdentification, "orderIdentification", TXMLOrderIdentification)
    QV_XML_CHILD(AdditionalInformation, "AdditionalInformation", TXMLAdditionalInformation_0)
    QV_XML_CHILD(DeliveryNote, "DeliveryNote", TXMLDeliveryNote)
    QV_XML_CHILD(buyer, "buyer", TXMLBuyer)
    QV_XML_CHILD(seller, "seller", TXMLSeller)
    QV_XML_CHILD(shipTo, "shipTo", TXMLShipTo)
    QV_XML_CHILD(InvoiceCreator, "InvoiceCreator", TXMLInvoiceCreator)
    TXMLCustoms_0List *Get_Customs() const { return aduanas_; }
    TXMLCurrencyList *Get_currency() const { return monedas_; }
    QV_XML_CHILD(paymentTerms, "paymentTerms", TXMLPaymentTerms)
    QV_XML_CHILD(shipmentDetail, "shipmentDetail", TXMLShipmentDetail)
    TXMLAllowanceCharge_0List *Get_allowanceCharge() const { return cargos_; }
    TXMLLineItemList *Get_lineItem() const { return lineas_; }
    QV_XML_CHILD(totalAmount, "totalAmount", TXMLTotalAmount)
    TXMLTotalAllowanceChargeList *Get_TotalAllowanceCharge() const { return totalesCargos_; }

protected:
    void AfterConstruction() override;

private:
    TXMLSpecialInstructionList *instrucciones_ = nullptr;
    TXMLCustoms_0List *aduanas_ = nullptr;
    TXMLCurrencyList *monedas_ = nullptr;
    TXMLAllowanceCharge_0List *cargos_ = nullptr;
    TXMLLineItemList *lineas_ = nullptr;
    TXMLTotalAllowanceChargeList *totalesCargos_ = nullptr;
};
using IXMLDetallista = TXMLDetallista;

// Binds the document element "detallista" of the retail namespace; any other
// root fails with "Interface not supported".
TXMLDetallista *Getdetallista(TXMLDocument &doc);

}  // namespace detallista_Intf
