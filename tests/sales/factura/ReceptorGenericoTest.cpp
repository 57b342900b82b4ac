// The receiver every CFDI states: with a generic RFC (XAXX010101000, the
// public at large; XEXX010101000, a foreign party) a 4.0 states the regime
// 616 (CFDI40159) and the place of issue as its fiscal address (CFDI40149),
// and a use that the regime 616 admits in c_UsoCFDI (G02, S01, CP01), whatever
// the customer's record holds; any other RFC keeps its own.  The builder of
// invoices, notes and payment receipts (CFDIVenta) writes it so.
#include "cfdi/TCFD.h"
#include "cfdi/bindings/cfdv3340.h"
#include "documents/CFDIVenta.h"
#include "documents/DocumentoVenta.h"
#include "documents/ReceptorCFDI.h"
#include "tests/data/TfuncFixture.h"

namespace {

using namespace cfdv3340;
using qv::Currency;
using namespace qv::documents;

TEST(ReceptorSegunSAT, AGenericRfcTakes616ThePlaceOfIssueAndAUseOf616) {
    const struct {
        ReceptorCFDI dado;
        const char *lugar;
        ReceptorCFDI esperado;
    } casos[] = {
        // The public at large with the customer's record of a firm.
        {{"XAXX010101000", "PUBLICO EN GENERAL", "601", "06370", "G03"},
         "64000",
         {"XAXX010101000", "PUBLICO EN GENERAL", "616", "64000", "S01"}},
        // A foreign customer; lower case and blanks as typed.
        {{" xexx010101000 ", "ACME INC", "", "", "G01"}, "44100", {"XEXX010101000", "ACME INC", "616", "44100", "S01"}},
        // The uses 616 admits stay.
        {{"XAXX010101000", "PUBLICO EN GENERAL", "612", "01000", "CP01"},
         "64000",
         {"XAXX010101000", "PUBLICO EN GENERAL", "616", "64000", "CP01"}},
        {{"XEXX010101000", "ACME INC", "616", "64000", "G02"},
         "64000",
         {"XEXX010101000", "ACME INC", "616", "64000", "G02"}},
        // A registered RFC keeps its regime, address and use.
        {{"ANO0501019A1", "ACEROS DEL NORTE", "601", "06400", "G03"},
         "64000",
         {"ANO0501019A1", "ACEROS DEL NORTE", "601", "06400", "G03"}},
        {{"CACX7605101P8", "XOCHILT CASAS", "612", "01030", "G03"},
         "64000",
         {"CACX7605101P8", "XOCHILT CASAS", "612", "01030", "G03"}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.dado.rfc.toStdString());
        const ReceptorCFDI r = qv::documents::receptorSegunSAT(k.dado, QString::fromLatin1(k.lugar));
        EXPECT_EQ(r.rfc, k.esperado.rfc);
        EXPECT_EQ(r.nombre, k.esperado.nombre);
        EXPECT_EQ(r.regimen, k.esperado.regimen);
        EXPECT_EQ(r.codigoPostal, k.esperado.codigoPostal);
        EXPECT_EQ(r.usoCFDI, k.esperado.usoCFDI);
    }
}

class ReceptorGenerico : public qv::test::TfuncDb {
protected:
    // A document of one concept of 1,250.37 plus 16 % IVA (200.06), issued
    // at 64000 to `rfc` whose record says regime 601 at 06370 with use G03.
    qv::documents::DocumentoVenta documento(const char *tipo, const char *rfc) {
        qv::documents::DocumentoVenta d;
        d.version = QStringLiteral("4.0");
        d.tipoDeComprobante = QString::fromLatin1(tipo);
        d.serie = QStringLiteral("R");
        d.folio = 7;
        d.fecha = QDateTime(QDate(2026, 6, 15), QTime(9, 30, 0));
        d.formaPago = QStringLiteral("03");
        d.metodoPago = QStringLiteral("PUE");
        d.usoCFDI = QStringLiteral("G03");
        d.lugarExpedicion = QStringLiteral("64000");
        d.exportacion = QStringLiteral("01");
        d.tipoMoneda = QStringLiteral("Pesos");
        d.emisor = {QStringLiteral("EKU9003173C9"), QStringLiteral("ESCUELA KEMPER URGATE"), QStringLiteral("601"), {}};
        d.receptor = {QString::fromLatin1(rfc), QStringLiteral("PUBLICO EN GENERAL"), QStringLiteral("601"),
                      QStringLiteral("06370")};
        qv::documents::LineaDocumento l;
        l.claveProdServ = QStringLiteral("01010101");
        l.claveUnidad = QStringLiteral("ACT");
        l.descripcion = QStringLiteral("Venta");
        l.objetoImp = QStringLiteral("02");
        l.cantidad = Currency(1);
        l.valorUnitario = QStringLiteral("1250.37");
        l.importe = l.base = Currency::fromString(QStringLiteral("1250.37"));
        l.porcIVA = Currency(16);
        l.iva = Currency::fromString(QStringLiteral("200.06"));  // 1,250.37 × 0.16 = 200.0592
        l.total = l.importe + l.iva;
        d.lineas.push_back(l);
        d.sumaTotales();
        d.sumaTasas();
        return d;
    }
};

TEST_F(ReceptorGenerico, EveryKindOfSalesDocumentStatesTheGenericReceiverBySatRules) {
    const struct {
        const char *tipo, *rfc, *regimen, *cp, *uso;
    } casos[] = {
        {"I", "XAXX010101000", "616", "64000", "S01"},
        {"E", "XEXX010101000", "616", "64000", "S01"},
        {"I", "ANO0501019A1", "601", "06370", "G03"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.tipo) + " " + k.rfc);
        const qv::documents::CFDIVenta armado = qv::documents::cfdiVenta(documento(k.tipo, k.rfc), true);
        ASSERT_TRUE(armado) << armado.error.toStdString();
        TXMLReceptor *r = armado.cfd->Comprobante->Get_Receptor();
        EXPECT_EQ(r->Get_Rfc(), QString::fromLatin1(k.rfc));
        EXPECT_EQ(r->Get_RegimenFiscalReceptor(), QString::fromLatin1(k.regimen));
        EXPECT_EQ(r->Get_DomicilioFiscalReceptor(), QString::fromLatin1(k.cp));
        EXPECT_EQ(r->Get_UsoCFDI(), QString::fromLatin1(k.uso));
    }
    // A 3.3 has neither attribute: the receiver is as given.
    qv::documents::DocumentoVenta d33 = documento("I", "XAXX010101000");
    d33.version = QStringLiteral("3.3");
    const qv::documents::CFDIVenta armado = qv::documents::cfdiVenta(d33, false);
    ASSERT_TRUE(armado) << armado.error.toStdString();
    TXMLReceptor *r = armado.cfd->Comprobante->Get_Receptor();
    EXPECT_FALSE(r->HasAttribute(QStringLiteral("RegimenFiscalReceptor")));
    EXPECT_EQ(r->Get_UsoCFDI(), QStringLiteral("G03"));
}

}  // namespace
