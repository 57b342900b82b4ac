// The payment receipts of the CFDI corpus, captured in the window over
// invoices of the demo customer, built, sealed with the SAT's test CSD at a
// stopped clock and sent to the local provider: the sealed document it
// receives and the window's original string are the corpus's bytes (see
// CorpusCfdi.h).  Payments 2.0 in pesos with taxes per document, dollar
// documents paid in pesos with a withholding, payments 1.0, a receipt that
// replaces a cancelled one (its CFDI related by type 04), and two payments of
// one invoice collected in one receipt, in 4.0 and 3.3.
#include "tests/sales/pagos/ReciboCfdiFixture.h"
#include "tests/support/CorpusCfdi.h"

using namespace qv;
using namespace qv::test;

namespace {

struct CasoCorpusRecibo {
    const char *nombre, *menu, *fecha, *monto, *tipoCambio;
    bool version33;
    // Replaces the cancelled receipt "A950", whose folio fiscal it relates.
    bool sustituye;
    // The invoices paid: number, in dollars, total, rate, IVA, withheld IVA.
    struct Factura {
        int numero;
        bool dolares;
        int total;
        const char *tipoCambio;
        int iva, retIVA;
    };
    std::vector<Factura> facturas;
};

void PrintTo(const CasoCorpusRecibo &c, std::ostream *os) {
    *os << c.nombre;
}

class CorpusRecibo : public ReciboCfdiTest, public ::testing::WithParamInterface<CasoCorpusRecibo> {};

TEST_P(CorpusRecibo, SealedDocumentAndOriginalStringAreTheCorpus) {
    const CasoCorpusRecibo &c = GetParam();
    if (c.version33)
        sqlFirm(
            QStringLiteral("UPDATE \"empresas folios\" SET version = '3.3' WHERE nomcomprobante = 'Complemento Pago'"));
    QStringList folios;
    for (const auto &f : c.facturas) {
        const int id = factura(f.numero, f.dolares, Currency(f.total), Currency(f.total),
                               QString::fromLatin1(f.tipoCambio), Currency(f.iva));
        const Currency base = Currency(f.total - f.iva);
        if (f.iva > 0)
            detalle(id, base, Currency(16), Currency(f.iva), f.retIVA ? Currency(4) : Currency(), Currency(f.retIVA));
        folios << QStringLiteral("R%1").arg(f.numero);
    }
    const int cancelado = c.sustituye ? recibo(950, QStringLiteral("Cancelado"), {}, {}) : 0;
    TfrmAltaFacPagosV33 *w = abre(c.menu);
    ASSERT_NE(w, nullptr);
    if (cancelado > 0) {
        // The window as the cancellation of "A950" leaves it: the capture of
        // the receipt that substitutes it.
        w->EsSustitucion = true;
        w->IDFacturaSustituida = cancelado;
        w->UUIDSustituido = texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), cancelado);
    }
    capturaPago(w, QString::fromLatin1(c.fecha), QString::fromLatin1(c.monto), QStringLiteral("MXN"),
                QString::fromLatin1(c.tipoCambio), QStringLiteral("03"));
    w->ui->edtNumOperacion->setText(QStringLiteral("OP-77"));
    enviaFacturas(w, folios);
    ASSERT_TRUE(emite(w)) << w->MensajeValidacion.toStdString();
    ASSERT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();
    comparaConCorpus(QString::fromLatin1(c.nombre), documentoEnviado(servidor), w->CadenaOriginal);
}

const CasoCorpusRecibo kCasosCorpusRecibo[] = {
    {"recibo-40",
     "mniComplPagoV40",
     "15/06/2026",
     "5000",
     "",
     false,
     false,
     {{1, false, 1160, "1", 160, 0}, {2, false, 2320, "1", 320, 0}, {3, false, 3480, "1", 480, 0}}},
    {"recibo-40-dolares",
     "mniComplPagoV40",
     "15/06/2026",
     "6786",
     "19.50",
     false,
     false,
     {{1, true, 116, "18", 16, 0}, {2, true, 232, "18", 32, 8}}},
    {"recibo-33",
     "mniComplPagoV33",
     "14/06/2026",
     "3422",
     "19.50",
     true,
     false,
     {{1, false, 1160, "1", 0, 0}, {2, true, 116, "18", 0, 0}}},
    {"recibo-40-sustitucion",
     "mniComplPagoV40",
     "15/06/2026",
     "2320",
     "",
     false,
     true,
     {{1, false, 1160, "1", 160, 0}, {2, false, 1160, "1", 160, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusRecibo, ::testing::ValuesIn(kCasosCorpusRecibo),
                         [](const ::testing::TestParamInfo<CasoCorpusRecibo> &i) {
                             return QString::fromLatin1(i.param.nombre).remove(QLatin1Char('-')).toStdString();
                         });

// Two payments of one invoice in one receipt (the firm collects several
// payments per receipt): a transfer and a cash payment, each its own "Pago".
struct CasoVariosPagos {
    const char *nombre, *menu;
    bool version33;
};

void PrintTo(const CasoVariosPagos &c, std::ostream *os) {
    *os << c.nombre;
}

class CorpusVariosPagos : public ReciboCfdiTest, public ::testing::WithParamInterface<CasoVariosPagos> {};

TEST_P(CorpusVariosPagos, SealedDocumentAndOriginalStringAreTheCorpus) {
    const CasoVariosPagos &c = GetParam();
    if (c.version33)
        sqlFirm(
            QStringLiteral("UPDATE \"empresas folios\" SET version = '3.3' WHERE nomcomprobante = 'Complemento Pago'"));
    sqlFirm(QStringLiteral("UPDATE empresas SET pagosmultiples = 1 WHERE idempresa = 1"));
    const int r1 = factura(1, false, Currency(3480), Currency(3480), QStringLiteral("1"), Currency(480));
    detalle(r1, Currency(3000), Currency(16), Currency(480));
    TfrmAltaFacPagosV33 *w = abre(c.menu);
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    capturaPago(w, QStringLiteral("10/06/2026"), QStringLiteral("1740"), QStringLiteral("MXN"), QString(),
                QStringLiteral("03"));
    u->edtNumOperacion->setText(QStringLiteral("OP-77"));
    enviaFacturas(w, {QStringLiteral("R1")});
    QTest::mouseClick(u->btnAgregarPago, Qt::LeftButton);
    capturaPago(w, QStringLiteral("12/06/2026"), QStringLiteral("580"), QStringLiteral("MXN"), QString(),
                QStringLiteral("01"));
    enviaFacturas(w, {QStringLiteral("R1")});
    QTest::mouseClick(u->btnAgregarPago, Qt::LeftButton);
    ASSERT_EQ(u->grdPagos->rowCount(), 3) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(w->UsaPagosMultiples());
    ASSERT_TRUE(emite(w)) << w->MensajeValidacion.toStdString();
    ASSERT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();
    comparaConCorpus(QString::fromLatin1(c.nombre), documentoEnviado(servidor), w->CadenaOriginal);
}

const CasoVariosPagos kCasosVariosPagos[] = {
    {"recibo-40-varios-pagos", "mniComplPagoV40", false},
    {"recibo-33-varios-pagos", "mniComplPagoV33", true},
};

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusVariosPagos, ::testing::ValuesIn(kCasosVariosPagos),
                         [](const ::testing::TestParamInfo<CasoVariosPagos> &i) {
                             return QString::fromLatin1(i.param.nombre).remove(QLatin1Char('-')).toStdString();
                         });

}  // namespace

namespace {

// A receipt to the public at large: the invoices paid were issued to the
// generic RFC, and the receipt states the regime 616 and the place of issue
// as the receiver's fiscal address, whatever the customer's record holds
// (its regime 603 and its postal code 54700 stay out of the document).
class CorpusReciboGenerico : public ReciboCfdiTest {};

TEST_F(CorpusReciboGenerico, ToTheGenericRfcTheReceiptStates616AndThePlaceOfIssue) {
    const int r1 = factura(1, false, Currency(1160), Currency(1160), QStringLiteral("1"), Currency(160));
    detalle(r1, Currency(1000), Currency(16), Currency(160));
    sqlFirm(QStringLiteral("UPDATE facturas SET rfccliente = 'XAXX010101000', nomcliente = 'PUBLICO EN GENERAL' "
                           "WHERE idfactura = %1")
                .arg(r1));
    sqlFirm(QStringLiteral("UPDATE clientes SET rfc = 'XAXX010101000', nomcliente = 'PUBLICO EN GENERAL', "
                           "nombre = 'PUBLICO EN GENERAL' WHERE idcliente = %1")
                .arg(idCliente));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    // 1,160.00 paid off in cash: base 1,000.00, IVA 1,000.00 x 0.16 = 160.00.
    capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("1160"), QStringLiteral("MXN"), QString(),
                QStringLiteral("01"));
    enviaFacturas(w, {QStringLiteral("R1")});
    ASSERT_TRUE(emite(w)) << w->MensajeValidacion.toStdString();
    ASSERT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();
    const QByteArray xml = documentoEnviado(servidor);
    comparaConCorpus(QStringLiteral("recibo-40-generico"), xml, w->CadenaOriginal);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(xml.constData(), size_t(xml.size())));
    const pugi::xml_node c = doc.document_element(), r = c.child("cfdi:Receptor");
    EXPECT_STREQ(r.attribute("Rfc").value(), "XAXX010101000");
    EXPECT_STREQ(r.attribute("Nombre").value(), "PUBLICO EN GENERAL");
    EXPECT_STREQ(r.attribute("RegimenFiscalReceptor").value(), "616");
    EXPECT_STREQ(r.attribute("DomicilioFiscalReceptor").value(), c.attribute("LugarExpedicion").value());
    EXPECT_STRNE(r.attribute("DomicilioFiscalReceptor").value(), "54700");
    EXPECT_STREQ(r.attribute("UsoCFDI").value(), "CP01");
}

}  // namespace
