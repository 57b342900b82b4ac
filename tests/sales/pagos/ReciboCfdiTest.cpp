// The payment receipt's CFDI built from the window, sealed with the SAT's
// test CSD and stamped by the local provider server: every document passes
// the SAT schema and its seal signs exactly the original string the SAT's
// XSLT gives.  4.0 with payments 2.0 over three invoices (taxes per document,
// per payment and totals worked out by hand), dollar invoices paid in pesos
// with ten-decimal equivalences, 3.3 with payments 1.0, several payments in
// one receipt; the provider's second address, its faults and the XML kept.
#include "cfdi/bindings/ComplementoPagos_Obj2.h"
#include "tests/sales/pagos/ReciboCfdiFixture.h"
#include "tests/support/CorpusCfdi.h"

using namespace qv;
using namespace qv::test;

namespace {

class ReciboCfdi : public ReciboCfdiTest {};

pugi::xml_node hijo(pugi::xml_node n, const char *nombre) {
    return n.child(nombre);
}
std::string atributo(pugi::xml_node n, const char *a) {
    return n.attribute(a).value();
}

// Three invoices in pesos at 16 %: R1 and R2 paid off, R3 in part.  By hand,
// R3's share is 1,520 / 3,480 of its 3,000.00 base: 1,310.34, its IVA
// 1,310.34 × 0.16 = 209.6544; the payment's IVA is 160 + 320 + 209.6544 =
// 689.65 on a base of 4,310.34.
TEST_F(ReciboCfdi, Version40OverThreeInvoicesWithTaxesPerDocumentPaymentAndTotals) {
    const int r1 = factura(1, false, Currency(1160), Currency(1160), QStringLiteral("1"), Currency(160));
    const int r2 = factura(2, false, Currency(2320), Currency(2320), QStringLiteral("1"), Currency(320));
    const int r3 = factura(3, false, Currency(3480), Currency(3480), QStringLiteral("1"), Currency(480));
    detalle(r1, Currency(1000), Currency(16), Currency(160));
    detalle(r2, Currency(2000), Currency(16), Currency(320));
    detalle(r3, Currency(3000), Currency(16), Currency(480));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("5000"), QStringLiteral("MXN"), QString(),
                QStringLiteral("03"));
    w->ui->edtNumOperacion->setText(QStringLiteral("OP-77"));
    enviaFacturas(w, {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")});
    ASSERT_EQ(w->ui->grdPagoDR->cell(10, 3), QStringLiteral("1,520.00"));

    ASSERT_TRUE(emite(w)) << w->MensajeValidacion.toStdString();
    EXPECT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();
    EXPECT_EQ(w->UUID, QString::fromLatin1(kUUID));
    EXPECT_EQ(w->NomArchivoXML, base(w) + QStringLiteral("__Timbrado"));
    EXPECT_EQ(w->MontoTotalCalculado, Currency(5000));
    EXPECT_EQ(peticiones.load(), 1);

    // Kept: the stamped document under its name, the UUID on the receipt.
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), w->IDFactura),
              QString::fromLatin1(kUUID));
    EXPECT_EQ(texto(QStringLiteral("SELECT nomarchivoxml FROM \"facturas xml\" WHERE idfactura = :v"), w->IDFactura),
              base(w) + QStringLiteral("__Timbrado"));
    EXPECT_TRUE(texto(QStringLiteral("SELECT xml FROM \"facturas xml\" WHERE idfactura = :v"), w->IDFactura)
                    .contains(QStringLiteral("TimbreFiscalDigital")));
    // The unstamped file declares the complement's prefix on the root only.
    const QByteArray sinTimbrar = readFile(salida() + base(w) + QStringLiteral("_.xml"));
    EXPECT_TRUE(sinTimbrar.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(sinTimbrar.contains("<pago20:Pagos Version=\"2.0\">")) << sinTimbrar.toStdString();
    EXPECT_EQ(sinTimbrar.count("xmlns:pago20="), 1);

    pugi::xml_document doc;
    verificaSat(salida() + base(w) + QStringLiteral("__Timbrado.xml"), true, doc);
    if (HasFatalFailure()) return;
    const pugi::xml_node c = doc.child("cfdi:Comprobante");
    EXPECT_EQ(atributo(c, "TipoDeComprobante"), "P");
    EXPECT_EQ(atributo(c, "SubTotal"), "0");
    EXPECT_EQ(atributo(c, "Total"), "0");
    EXPECT_EQ(atributo(c, "Moneda"), "XXX");
    EXPECT_EQ(atributo(c, "Exportacion"), "01");
    EXPECT_EQ(atributo(c, "Serie"), "A");
    EXPECT_EQ(atributo(c.child("cfdi:Receptor"), "UsoCFDI"), "CP01");
    EXPECT_EQ(atributo(c.child("cfdi:Receptor"), "Rfc"), "MCI7306249Y1");
    EXPECT_EQ(atributo(c.child("cfdi:Conceptos").child("cfdi:Concepto"), "ObjetoImp"), "01");
    const pugi::xml_node pagos = c.child("cfdi:Complemento").child("pago20:Pagos");
    ASSERT_TRUE(pagos);
    EXPECT_STREQ(pagos.first_child().name(), "pago20:Totales");
    const pugi::xml_node t = hijo(pagos, "pago20:Totales");
    EXPECT_EQ(atributo(t, "MontoTotalPagos"), "5000.00");
    EXPECT_EQ(atributo(t, "TotalTrasladosBaseIVA16"), "4310.34");
    EXPECT_EQ(atributo(t, "TotalTrasladosImpuestoIVA16"), "689.65");
    EXPECT_FALSE(t.attribute("TotalRetencionesIVA"));
    EXPECT_FALSE(t.attribute("TotalTrasladosBaseIVA0"));
    const pugi::xml_node p = pagos.child("pago20:Pago");
    EXPECT_EQ(atributo(p, "FechaPago"), "2026-06-15T12:00:00");
    EXPECT_EQ(atributo(p, "FormaDePagoP"), "03");
    EXPECT_EQ(atributo(p, "MonedaP"), "MXN");
    EXPECT_EQ(atributo(p, "TipoCambioP"), "1");
    EXPECT_EQ(atributo(p, "Monto"), "5000.00");
    EXPECT_EQ(atributo(p, "NumOperacion"), "OP-77");
    struct Esperado {
        const char *folio, *anterior, *pagado, *insoluto, *base, *importe;
    };
    const Esperado esperados[] = {{"1", "1160.00", "1160.00", "0.00", "1000.00", "160"},
                                  {"2", "2320.00", "2320.00", "0.00", "2000.00", "320"},
                                  {"3", "3480.00", "1520.00", "1960.00", "1310.34", "209.6544"}};
    int i = 0;
    for (pugi::xml_node d : p.children("pago20:DoctoRelacionado")) {
        ASSERT_LT(i, 3);
        const Esperado &e = esperados[i++];
        SCOPED_TRACE(e.folio);
        EXPECT_EQ(atributo(d, "Serie"), "R");
        EXPECT_EQ(atributo(d, "Folio"), e.folio);
        EXPECT_EQ(atributo(d, "MonedaDR"), "MXN");
        EXPECT_EQ(atributo(d, "EquivalenciaDR"), "1");
        EXPECT_EQ(atributo(d, "NumParcialidad"), "1");
        EXPECT_EQ(atributo(d, "ImpSaldoAnt"), e.anterior);
        EXPECT_EQ(atributo(d, "ImpPagado"), e.pagado);
        EXPECT_EQ(atributo(d, "ImpSaldoInsoluto"), e.insoluto);
        EXPECT_EQ(atributo(d, "ObjetoImpDR"), "02");
        const pugi::xml_node tr = d.child("pago20:ImpuestosDR").child("pago20:TrasladosDR").child("pago20:TrasladoDR");
        EXPECT_EQ(atributo(tr, "BaseDR"), e.base);
        EXPECT_EQ(atributo(tr, "ImpuestoDR"), "002");
        EXPECT_EQ(atributo(tr, "TipoFactorDR"), "Tasa");
        EXPECT_EQ(atributo(tr, "TasaOCuotaDR"), "0.160000");
        EXPECT_EQ(atributo(tr, "ImporteDR"), e.importe);
    }
    EXPECT_EQ(i, 3);
    const pugi::xml_node tp = p.child("pago20:ImpuestosP").child("pago20:TrasladosP").child("pago20:TrasladoP");
    EXPECT_EQ(atributo(tp, "BaseP"), "4310.34");
    EXPECT_EQ(atributo(tp, "ImporteP"), "689.65");
    EXPECT_EQ(atributo(tp, "TasaOCuotaP"), "0.160000");
    EXPECT_FALSE(p.child("pago20:ImpuestosP").child("pago20:RetencionesP"));
}

// Two dollar invoices at the invoice's own 18.00 paid with 6,786.00 pesos at
// 19.50: each document's equivalence is 116 / 2,262 = 232 / 4,524 =
// 0.0512820513 (ten decimals); the bases go to pesos and back, so the
// documents keep their dollar bases and the payment's IVA is in pesos.
TEST_F(ReciboCfdi, DollarInvoicesPaidInPesosCarryTenDecimalEquivalences) {
    const int r1 = factura(1, true, Currency(116), Currency(116), QStringLiteral("18"), Currency(16));
    const int r2 = factura(2, true, Currency(232), Currency(232), QStringLiteral("18"), Currency(32));
    detalle(r1, Currency(100), Currency(16), Currency(16));
    detalle(r2, Currency(200), Currency(16), Currency(32), Currency(4), Currency(8));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("6786"), QStringLiteral("MXN"), QStringLiteral("19.50"),
                QStringLiteral("03"));
    enviaFacturas(w, {QStringLiteral("R1"), QStringLiteral("R2")});
    ASSERT_EQ(w->ui->grdPagoDR->cell(5, 1), QStringLiteral("0.0512820513"));

    ASSERT_TRUE(emite(w)) << w->MensajeValidacion.toStdString();
    EXPECT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();
    pugi::xml_document doc;
    verificaSat(salida() + base(w) + QStringLiteral("__Timbrado.xml"), true, doc);
    if (HasFatalFailure()) return;
    const pugi::xml_node pagos = doc.child("cfdi:Comprobante").child("cfdi:Complemento").child("pago20:Pagos");
    const pugi::xml_node p = pagos.child("pago20:Pago");
    EXPECT_EQ(atributo(p, "MonedaP"), "MXN");
    EXPECT_EQ(atributo(p, "Monto"), "6786.00");
    QStringList equivalencias, bases, retenciones;
    for (pugi::xml_node d : p.children("pago20:DoctoRelacionado")) {
        EXPECT_EQ(atributo(d, "MonedaDR"), "USD");
        equivalencias << QString::fromUtf8(d.attribute("EquivalenciaDR").value());
        const pugi::xml_node imp = d.child("pago20:ImpuestosDR");
        bases << QString::fromUtf8(
            imp.child("pago20:TrasladosDR").child("pago20:TrasladoDR").attribute("BaseDR").value());
        const pugi::xml_node r = imp.child("pago20:RetencionesDR").child("pago20:RetencionDR");
        if (r) retenciones << QString::fromUtf8(r.attribute("ImporteDR").value());
    }
    EXPECT_EQ(equivalencias, QStringList({QStringLiteral("0.0512820513"), QStringLiteral("0.0512820513")}));
    EXPECT_EQ(bases, QStringList({QStringLiteral("100.00"), QStringLiteral("200.00")}));
    EXPECT_EQ(retenciones, QStringList({QStringLiteral("8")}));
    // The payment's and the receipt's taxes in pesos: 300 dollars of base,
    // 48 of IVA and 8 retained, each divided by the equivalence.
    const pugi::xml_node t = pagos.child("pago20:Totales");
    EXPECT_EQ(atributo(t, "MontoTotalPagos"), "6786.00");
    EXPECT_EQ(atributo(t, "TotalTrasladosBaseIVA16"), "5850.00");
    EXPECT_EQ(atributo(t, "TotalTrasladosImpuestoIVA16"), "936.00");
    EXPECT_EQ(atributo(t, "TotalRetencionesIVA"), "156.00");
    const pugi::xml_node ip = p.child("pago20:ImpuestosP");
    EXPECT_EQ(atributo(ip.child("pago20:RetencionesP").child("pago20:RetencionP"), "ImporteP"), "156.00");
    EXPECT_EQ(atributo(ip.child("pago20:TrasladosP").child("pago20:TrasladoP"), "BaseP"), "5850.00");
}

// A 3.3 receipt carries payments 1.0: no totals, no taxes, the payment in
// pesos without TipoCambioP and the dollar document's rate to six decimals,
// each figure as the save stored it.
TEST_F(ReciboCfdi, Version33CarriesPayments10) {
    sqlFirm(QStringLiteral("UPDATE \"empresas folios\" SET version = '3.3' WHERE nomcomprobante = 'Complemento Pago'"));
    factura(1, false, Currency(1160), Currency(1160));
    factura(2, true, Currency(116), Currency(116), QStringLiteral("18"));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV33");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->VersionCFDI, QStringLiteral("3.3"));
    capturaPago(w, QStringLiteral("14/06/2026"), QStringLiteral("3422"), QStringLiteral("MXN"), QStringLiteral("19.50"),
                QStringLiteral("03"));
    w->ui->edtHora->setText(QStringLiteral("09:30:00"));
    enviaFacturas(w, {QStringLiteral("R1"), QStringLiteral("R2")});

    // The complement states the payment as the save stored it: what the
    // window shows afterwards is not sent.
    ASSERT_TRUE(guarda(w));
    w->ui->edtNumOperacion->setText(QStringLiteral("OTRA"));
    w->ui->grdPagoDR->setCell(3, 1, QStringLiteral("99"));
    w->ui->grdPagoDR->setCell(7, 1, QStringLiteral("5"));
    dlg->clear();
    dlg->answerInput(csd.password);
    ASSERT_TRUE(w->GeneraComprobante()) << w->MensajeValidacion.toStdString();
    EXPECT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();
    pugi::xml_document doc;
    verificaSat(salida() + base(w) + QStringLiteral("__Timbrado.xml"), false, doc);
    if (HasFatalFailure()) return;
    const pugi::xml_node c = doc.child("cfdi:Comprobante");
    EXPECT_EQ(atributo(c, "Version"), "3.3");
    EXPECT_EQ(atributo(c.child("cfdi:Receptor"), "UsoCFDI"), "P01");
    const pugi::xml_node pagos = c.child("cfdi:Complemento").child("pago10:Pagos");
    ASSERT_TRUE(pagos);
    EXPECT_EQ(atributo(pagos, "Version"), "1.0");
    const pugi::xml_node p = pagos.child("pago10:Pago");
    EXPECT_EQ(atributo(p, "FechaPago"), "2026-06-14T09:30:00");
    EXPECT_EQ(atributo(p, "MonedaP"), "MXN");
    EXPECT_FALSE(p.attribute("TipoCambioP"));
    EXPECT_EQ(atributo(p, "Monto"), "3422.00");
    EXPECT_FALSE(p.child("pago10:Impuestos"));
    const pugi::xml_node d1 = p.child("pago10:DoctoRelacionado");
    const pugi::xml_node d2 = d1.next_sibling("pago10:DoctoRelacionado");
    EXPECT_FALSE(d1.attribute("TipoCambioDR"));
    EXPECT_EQ(atributo(p, "NumOperacion"), "");
    EXPECT_EQ(atributo(d1, "Folio"), "1");
    EXPECT_EQ(atributo(d1, "NumParcialidad"), "1");
    EXPECT_EQ(atributo(d1, "MetodoDePagoDR"), "PPD");
    EXPECT_EQ(atributo(d1, "ImpPagado"), "1160.00");
    EXPECT_EQ(atributo(d2, "MonedaDR"), "USD");
    EXPECT_EQ(atributo(d2, "TipoCambioDR"), "0.051282");
    EXPECT_EQ(atributo(d2, "ImpPagado"), "116.00");
    EXPECT_EQ(atributo(d2, "ImpSaldoInsoluto"), "0.00");
}

// Two payments collected in one receipt: one "Pago" each, at midnight, each
// with its own documents and taxes; the totals add both.
TEST_F(ReciboCfdi, SeveralPaymentsOfOneReceiptEachGetTheirPago) {
    sqlFirm(QStringLiteral("UPDATE empresas SET pagosmultiples = 1 WHERE idempresa = 1"));
    const int r1 = factura(1, false, Currency(3480), Currency(3480), QStringLiteral("1"), Currency(480));
    detalle(r1, Currency(3000), Currency(16), Currency(480));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    capturaPago(w, QStringLiteral("10/06/2026"), QStringLiteral("1740"), QStringLiteral("MXN"), QString(),
                QStringLiteral("03"));
    enviaFacturas(w, {QStringLiteral("R1")});
    QTest::mouseClick(u->btnAgregarPago, Qt::LeftButton);
    capturaPago(w, QStringLiteral("12/06/2026"), QStringLiteral("580"), QStringLiteral("MXN"), QString(),
                QStringLiteral("01"));
    enviaFacturas(w, {QStringLiteral("R1")});
    QTest::mouseClick(u->btnAgregarPago, Qt::LeftButton);
    ASSERT_EQ(u->grdPagos->rowCount(), 3) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(w->UsaPagosMultiples());

    ASSERT_TRUE(emite(w)) << w->MensajeValidacion.toStdString();
    EXPECT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();
    pugi::xml_document doc;
    verificaSat(salida() + base(w) + QStringLiteral("__Timbrado.xml"), true, doc);
    if (HasFatalFailure()) return;
    const pugi::xml_node pagos = doc.child("cfdi:Comprobante").child("cfdi:Complemento").child("pago20:Pagos");
    const pugi::xml_node t = pagos.child("pago20:Totales");
    EXPECT_EQ(atributo(t, "MontoTotalPagos"), "2320.00");
    EXPECT_EQ(atributo(t, "TotalTrasladosBaseIVA16"), "2000.00");
    EXPECT_EQ(atributo(t, "TotalTrasladosImpuestoIVA16"), "320.00");
    struct Esperado {
        const char *fecha, *forma, *monto, *parcialidad, *anterior, *base, *iva;
    };
    const Esperado esperados[] = {{"2026-06-10T00:00:00", "03", "1740.00", "1", "3480.00", "1500.00", "240"},
                                  {"2026-06-12T00:00:00", "01", "580.00", "2", "1740.00", "500.00", "80"}};
    int i = 0;
    for (pugi::xml_node p : pagos.children("pago20:Pago")) {
        ASSERT_LT(i, 2);
        const Esperado &e = esperados[i++];
        SCOPED_TRACE(e.fecha);
        EXPECT_EQ(atributo(p, "FechaPago"), e.fecha);
        EXPECT_EQ(atributo(p, "FormaDePagoP"), e.forma);
        EXPECT_EQ(atributo(p, "Monto"), e.monto);
        EXPECT_EQ(atributo(p, "TipoCambioP"), "1");
        const pugi::xml_node d = p.child("pago20:DoctoRelacionado");
        EXPECT_EQ(atributo(d, "NumParcialidad"), e.parcialidad);
        EXPECT_EQ(atributo(d, "ImpSaldoAnt"), e.anterior);
        EXPECT_FALSE(d.next_sibling("pago20:DoctoRelacionado"));
        const pugi::xml_node tr = d.child("pago20:ImpuestosDR").child("pago20:TrasladosDR").child("pago20:TrasladoDR");
        EXPECT_EQ(atributo(tr, "BaseDR"), e.base);
        EXPECT_EQ(atributo(tr, "ImporteDR"), e.iva);
        EXPECT_EQ(atributo(p.child("pago20:ImpuestosP").child("pago20:TrasladosP").child("pago20:TrasladoP"), "BaseP"),
                  e.base);
    }
    EXPECT_EQ(i, 2);
}

// Two payments of a 3.3 receipt: payments 1.0 state each payment as the save
// stored it, not the grids as they stand afterwards; a payment in pesos has
// no TipoCambioP, even with a rate typed beside it (the SAT's rule for
// MonedaP "MXN").
TEST_F(ReciboCfdi, SeveralPayments10AreStatedAsTheSaveStoredThem) {
    sqlFirm(QStringLiteral("UPDATE \"empresas folios\" SET version = '3.3' WHERE nomcomprobante = 'Complemento Pago'"));
    sqlFirm(QStringLiteral("UPDATE empresas SET pagosmultiples = 1 WHERE idempresa = 1"));
    factura(1, false, Currency(3480), Currency(3480));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV33");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    capturaPago(w, QStringLiteral("10/06/2026"), QStringLiteral("1740"), QStringLiteral("MXN"), QStringLiteral("19.50"),
                QStringLiteral("03"));
    u->edtNumOperacion->setText(QStringLiteral("OP-1"));
    enviaFacturas(w, {QStringLiteral("R1")});
    QTest::mouseClick(u->btnAgregarPago, Qt::LeftButton);
    capturaPago(w, QStringLiteral("12/06/2026"), QStringLiteral("580"), QStringLiteral("MXN"), QStringLiteral("19.50"),
                QStringLiteral("01"));
    enviaFacturas(w, {QStringLiteral("R1")});
    QTest::mouseClick(u->btnAgregarPago, Qt::LeftButton);
    ASSERT_EQ(u->grdPagos->rowCount(), 3) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(w->UsaPagosMultiples());
    ASSERT_EQ(u->grdPagos->cell(6, 1), QStringLiteral("19.50"));

    ASSERT_TRUE(guarda(w));
    u->grdPagos->setCell(8, 1, QStringLiteral("OTRA"));
    u->grdPagos->setCell(4, 2, QStringLiteral("999"));
    for (int d = 1; d < u->grdPagoDet->rowCount(); ++d) u->grdPagoDet->setCell(7, d, QStringLiteral("9"));
    dlg->clear();
    dlg->answerInput(csd.password);
    ASSERT_TRUE(w->GeneraComprobante()) << w->MensajeValidacion.toStdString();
    EXPECT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();
    pugi::xml_document doc;
    verificaSat(salida() + base(w) + QStringLiteral("__Timbrado.xml"), false, doc);
    if (HasFatalFailure()) return;
    const pugi::xml_node pagos = doc.child("cfdi:Comprobante").child("cfdi:Complemento").child("pago10:Pagos");
    const struct {
        const char *fecha, *monto, *operacion, *parcialidad;
    } esperados[] = {{"2026-06-10T00:00:00", "1740.00", "OP-1", "1"}, {"2026-06-12T00:00:00", "580.00", "", "2"}};
    int i = 0;
    for (pugi::xml_node p : pagos.children("pago10:Pago")) {
        ASSERT_LT(i, 2);
        const auto &e = esperados[i++];
        SCOPED_TRACE(e.fecha);
        EXPECT_EQ(atributo(p, "FechaPago"), e.fecha);
        EXPECT_EQ(atributo(p, "MonedaP"), "MXN");
        EXPECT_FALSE(p.attribute("TipoCambioP"));
        EXPECT_EQ(atributo(p, "Monto"), e.monto);
        EXPECT_EQ(atributo(p, "NumOperacion"), e.operacion);
        EXPECT_EQ(atributo(p.child("pago10:DoctoRelacionado"), "NumParcialidad"), e.parcialidad);
    }
    EXPECT_EQ(i, 2);
}

// Payments 2.0 from what the save stored: the complement built from the
// capture before the save is the one built from the stored rows after it
// (each document's withheld ISR and taxes, each payment's taxes of the
// several-payments grid are kept), and grids edited after the save change
// nothing of it.  R1: 1,000.00 at 16 % IVA, 4 % IVA and 10 % ISR withheld,
// total 1,020.00.
struct CasoPagos20Guardados {
    const char *nombre;
    bool varios;
};

void PrintTo(const CasoPagos20Guardados &c, std::ostream *os) {
    *os << c.nombre;
}

class ReciboCfdiPagos20 : public ReciboCfdi, public ::testing::WithParamInterface<CasoPagos20Guardados> {};

TEST_P(ReciboCfdiPagos20, AreStatedAsTheSaveStoredThem) {
    const CasoPagos20Guardados &c = GetParam();
    if (c.varios) sqlFirm(QStringLiteral("UPDATE empresas SET pagosmultiples = 1 WHERE idempresa = 1"));
    const int r1 = factura(1, false, Currency(1020), Currency(1020), QStringLiteral("1"), Currency(160));
    detalle(r1, Currency(1000), Currency(16), Currency(160), Currency(4), Currency(40));
    sqlFirm(QStringLiteral("UPDATE \"facturas detalles\" SET porcentajeretisr = 100000, retisr = 1000000 "
                           "WHERE idfactura = %1")
                .arg(r1));
    sqlFirm(QStringLiteral("UPDATE facturas SET retiva = 400000, retisr = 1000000 WHERE idfactura = %1").arg(r1));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    capturaPago(w, QStringLiteral("10/06/2026"), QStringLiteral("510"), QStringLiteral("MXN"), QString(),
                QStringLiteral("03"));
    enviaFacturas(w, {QStringLiteral("R1")});
    if (c.varios) {
        QTest::mouseClick(u->btnAgregarPago, Qt::LeftButton);
        capturaPago(w, QStringLiteral("12/06/2026"), QStringLiteral("255"), QStringLiteral("MXN"), QString(),
                    QStringLiteral("01"));
        enviaFacturas(w, {QStringLiteral("R1")});
        QTest::mouseClick(u->btnAgregarPago, Qt::LeftButton);
        ASSERT_EQ(u->grdPagos->rowCount(), 3) << dlg->texts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(w->UsaPagosMultiples());
    }
    const auto complemento = [w, &c] {
        w->HuboError = false;
        w->MensajeValidacion.clear();
        c.varios ? w->GeneraPagos20Multiples() : w->GeneraPagos20();
        EXPECT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();
        return ComplementoPagos_Obj2::ComplementoPagos2().XMLDoc.XML();
    };
    // The payment's date and form are read by the save: the documents, their
    // taxes and the totals are compared.
    const auto documentos = [](const QString &xml) {
        const qsizetype totales = xml.indexOf(QStringLiteral("<pago20:Totales"));
        return xml.mid(totales, xml.indexOf(QStringLiteral("/>"), totales) - totales) +
               xml.mid(xml.indexOf(QStringLiteral("<pago20:DoctoRelacionado")));
    };
    const QString capturado = complemento();
    ASSERT_TRUE(guarda(w));
    const QString guardado = complemento();
    EXPECT_EQ(documentos(guardado), documentos(capturado));
    // The paid part of R1's 1,000.00 base (one half; one quarter) with its
    // withheld ISR.
    EXPECT_TRUE(
        guardado.contains(QStringLiteral("BaseDR=\"500.00\" ImpuestoDR=\"001\" TipoFactorDR=\"Tasa\" "
                                         "TasaOCuotaDR=\"0.100000\" ImporteDR=\"50\"")))
        << guardado.toStdString();
    EXPECT_TRUE(guardado.contains(QStringLiteral("TotalRetencionesISR=\"%1\"").arg(c.varios ? "75.00" : "50.00")))
        << guardado.toStdString();

    // The grids changed after the save: totals, taxes, equivalences,
    // instalments, the receiver, each payment's taxes.
    if (c.varios) {
        for (int r = 1; r < u->grdPagos->rowCount(); ++r) {
            u->grdPagos->setCell(4, r, QStringLiteral("999.00"));
            for (int col = 23; col <= 32; ++col) u->grdPagos->setCell(col, r, QStringLiteral("777.00"));
        }
    }
    for (qv::ui::Grid *g : {u->grdPagoDR, u->grdPagoDet})
        for (int r = 1; r < g->rowCount(); ++r) {
            g->setCell(5, r, QStringLiteral("3.0000000000"));
            g->setCell(7, r, QStringLiteral("9"));
            g->setCell(8, r, QStringLiteral("9,999.00"));
            g->setCell(16, r, QStringLiteral("1.00"));
            g->setCell(33, r, QStringLiteral("0.00"));
            g->setCell(35, r, QStringLiteral("0.00"));
        }
    for (int r = 1; r < u->grdPagoDR->rowCount(); ++r) u->grdPagoDR->setCell(29, r, QStringLiteral("XEXX010101000"));
    EXPECT_EQ(complemento(), guardado);
}

const CasoPagos20Guardados kCasosPagos20Guardados[] = {{"UnPago", false}, {"VariosPagos", true}};

INSTANTIATE_TEST_SUITE_P(Guardados, ReciboCfdiPagos20, ::testing::ValuesIn(kCasosPagos20Guardados),
                         [](const ::testing::TestParamInfo<CasoPagos20Guardados> &i) { return i.param.nombre; });

// What the provider answers decides the result: a fault at the first address
// is tried at the second, except for a test user in 4.0; faults at both
// leave the receipt unstamped with the provider's text and the button that
// keeps request and answer.
struct CasoProveedor {
    const char *nombre;
    int falla;
    bool pruebas;
    bool timbrado;
    int peticiones, respaldo;
};

void PrintTo(const CasoProveedor &c, std::ostream *os) {
    *os << c.nombre;
}

class ReciboCfdiProveedor : public ReciboCfdi, public ::testing::WithParamInterface<CasoProveedor> {};

TEST_P(ReciboCfdiProveedor, FaultsAndTheSecondAddress) {
    const CasoProveedor &caso = GetParam();
    const int r1 = factura(1, false, Currency(1160), Currency(1160), QStringLiteral("1"), Currency(160));
    detalle(r1, Currency(1000), Currency(16), Currency(160));
    if (caso.pruebas) dbm->TipoUsuario = QStringLiteral("Pruebas");
    falla = caso.falla;
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("1160"), QStringLiteral("MXN"), QString(),
                QStringLiteral("03"));
    enviaFacturas(w, {QStringLiteral("R1")});
    const bool ok = emite(w);
    EXPECT_EQ(ok, caso.timbrado) << w->MensajeValidacion.toStdString();
    EXPECT_EQ(peticiones.load(), caso.peticiones);
    EXPECT_EQ(respaldo.load(), caso.respaldo);
    const QString uuid = texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), w->IDFactura);
    // The XML rows with a document recorded (the sealed copy is kept before
    // the stamp, stamped or not).
    const qint64 xmls =
        uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas xml\" WHERE idfactura = :v AND COALESCE(xml, '') <> ''"),
            w->IDFactura);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas xml\" WHERE idfactura = :v AND xmlsellado LIKE "
                                 "'% Sello=%'"),
                  w->IDFactura),
              1);
    if (caso.timbrado) {
        EXPECT_EQ(uuid, QString::fromLatin1(kUUID));
        EXPECT_EQ(xmls, 1);
        EXPECT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();
        EXPECT_TRUE(QFileInfo::exists(salida() + base(w) + QStringLiteral("__Timbrado.xml")));
    } else {
        EXPECT_NE(uuid, QString::fromLatin1(kUUID));
        EXPECT_EQ(xmls, 0);
        EXPECT_TRUE(w->HuboError);
        EXPECT_TRUE(w->FallaTimbrado);
        EXPECT_TRUE(w->MensajeValidacion.contains(QStringLiteral("XML mal formado")))
            << w->MensajeValidacion.toStdString();
        EXPECT_FALSE(w->ui->btnGuardarError->isHidden());
        EXPECT_FALSE(w->ui->mmoRespuesta->toPlainText().isEmpty());
        // The sealed document is there to be stamped again.
        EXPECT_TRUE(QFileInfo::exists(salida() + base(w) + QStringLiteral("_.xml")));
        EXPECT_FALSE(QFileInfo::exists(salida() + base(w) + QStringLiteral("__Timbrado.xml")));
    }
}

// The comprobante is the receipt as its save stored it, not what the window
// shows afterwards: the place of issue, the firm's and the customer's names
// and the customer's postal code changed on screen after the save leave the
// document as stored; with no regime chosen in its list the save keeps the
// firm's own, which the document states.  A stored receipt that is no longer
// there builds nothing and sends nothing.
TEST_F(ReciboCfdi, TheComprobanteIsTheReceiptAsItsSaveStoredIt) {
    const int r1 = factura(1, false, Currency(1160), Currency(1160), QStringLiteral("1"), Currency(160));
    detalle(r1, Currency(1000), Currency(16), Currency(160));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("1160"), QStringLiteral("MXN"), QString(),
                QStringLiteral("03"));
    enviaFacturas(w, {QStringLiteral("R1")});
    w->ui->cbxRegimen->setCurrentIndex(-1);
    ASSERT_TRUE(guarda(w));
    w->ui->edtLugarExp->setText(QStringLiteral("99999"));
    w->ui->edtNomEmpresa->setText(QStringLiteral("OTRA EMPRESA"));
    w->NomCliente = QStringLiteral("OTRO CLIENTE");
    w->CPCliente = QStringLiteral("01000");
    w->ui->dtpFecha->setDateTime(QDateTime(QDate(2026, 7, 1), QTime(9, 30)));
    dlg->clear();
    dlg->answerInput(csd.password);
    ASSERT_TRUE(w->GeneraComprobante()) << w->MensajeValidacion.toStdString();
    const QByteArray enviado = documentoEnviado(servidor);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(enviado.constData(), enviado.size()));
    const pugi::xml_node c = doc.child("cfdi:Comprobante");
    EXPECT_EQ(atributo(c, "LugarExpedicion"), "42501");
    EXPECT_EQ(atributo(c, "Fecha"), "2026-06-15T10:00:00");
    EXPECT_EQ(atributo(hijo(c, "cfdi:Emisor"), "Nombre"), "ESCUELA KEMPER URGATE");
    EXPECT_EQ(atributo(hijo(c, "cfdi:Emisor"), "RegimenFiscal"), "601");
    EXPECT_EQ(atributo(hijo(c, "cfdi:Receptor"), "Nombre"), "MUNICIPIO DE CUAUTITLAN IZCALLI");
    EXPECT_EQ(atributo(hijo(c, "cfdi:Receptor"), "DomicilioFiscalReceptor"), "54700");
    EXPECT_EQ(atributo(hijo(c, "cfdi:Receptor"), "RegimenFiscalReceptor"), "603");
    EXPECT_EQ(atributo(hijo(c, "cfdi:Receptor"), "UsoCFDI"), "CP01");

    const int pedidas = peticiones.load();
    w->IDFactura = 999999;
    w->UUID.clear();
    dlg->clear();
    dlg->answerInput(csd.password);
    EXPECT_FALSE(w->GeneraComprobante());
    EXPECT_TRUE(w->HuboError);
    EXPECT_TRUE(w->MensajeValidacion.contains(QStringLiteral("No se encontró el complemento de pago guardado.")))
        << w->MensajeValidacion.toStdString();
    EXPECT_EQ(peticiones.load(), pedidas);
}

// A stamped receipt built again with stamping (a save that stopped after the
// stamp and "Guardar" pressed once more) is not sent to the provider a second
// time: the stamp kept stands and its file comes back from the database.
TEST_F(ReciboCfdi, AStampedReceiptIsNeverStampedTwice) {
    const int r1 = factura(1, false, Currency(1160), Currency(1160), QStringLiteral("1"), Currency(160));
    detalle(r1, Currency(1000), Currency(16), Currency(160));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("1160"), QStringLiteral("MXN"), QString(),
                QStringLiteral("03"));
    enviaFacturas(w, {QStringLiteral("R1")});
    ASSERT_TRUE(emite(w)) << w->MensajeValidacion.toStdString();
    ASSERT_EQ(peticiones.load(), 1);
    const QString timbrado = salida() + base(w) + QStringLiteral("__Timbrado.xml");
    ASSERT_TRUE(QFile::remove(timbrado));
    w->UUID.clear();
    w->NomArchivoXML.clear();
    dlg->clear();
    dlg->answerInput(csd.password);
    EXPECT_TRUE(w->GeneraComprobante());
    EXPECT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();
    EXPECT_EQ(peticiones.load(), 1);
    EXPECT_EQ(w->UUID, QString::fromLatin1(kUUID));
    EXPECT_EQ(w->NomArchivoXML, base(w) + QStringLiteral("__Timbrado"));
    EXPECT_TRUE(readFile(timbrado).contains(QByteArray(kUUID)));
}

INSTANTIATE_TEST_SUITE_P(Casos, ReciboCfdiProveedor,
                         ::testing::Values(CasoProveedor{"Stamped", 0, false, true, 1, 0},
                                           CasoProveedor{"SecondAddressStamps", 1, false, true, 2, 1},
                                           CasoProveedor{"TestUserGetsTheFirstFault", 1, true, false, 1, 0},
                                           CasoProveedor{"BothAddressesFail", 2, false, false, 2, 1}),
                         [](const ::testing::TestParamInfo<CasoProveedor> &i) { return std::string(i.param.nombre); });

// A wrong key password builds nothing; so does an impossible receipt, each
// refused before its seal with the sentence that names the figure: nothing
// is sealed, written or sent to the provider.  (The equivalence case was
// stamped with a warning before; it is refused now.)  By hand: 1,160.00 paid
// at an equivalence of 0.5 is (1,160.00 − 0.005) ÷ 0.5 = 2,319.99 in the
// payment's pesos, above its Monto of 1,160.00.
TEST_F(ReciboCfdi, WrongPasswordAndImpossibleReceiptsBuildNothing) {
    const int r1 = factura(1, false, Currency(1160), Currency(1160), QStringLiteral("1"), Currency(160));
    detalle(r1, Currency(1000), Currency(16), Currency(160));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    capturaPago(w, QStringLiteral("15/06/2026"), QStringLiteral("1160"), QStringLiteral("MXN"), QString(),
                QStringLiteral("03"));
    enviaFacturas(w, {QStringLiteral("R1")});
    ASSERT_TRUE(guarda(w));
    dlg->clear();
    dlg->answerInput(QStringLiteral("no es la clave"));
    EXPECT_FALSE(w->GeneraComprobante());
    EXPECT_TRUE(w->HuboError);
    EXPECT_EQ(peticiones.load(), 0);
    EXPECT_FALSE(QFileInfo::exists(salida() + base(w) + QStringLiteral("_.xml")));

    // The complement is built from the stored rows: each case spoils them.
    const int recibo = w->IDFactura;
    const auto doctoRel = [this, recibo](const QString &cambio) {
        sqlFirm(QStringLiteral("UPDATE \"facturas complpago doctorel\" SET %1 WHERE idfactura = %2")
                    .arg(cambio)
                    .arg(recibo));
    };
    const qint64 equivalencia = uno(
        QStringLiteral("SELECT tipocambiodr FROM \"facturas complpago doctorel\" WHERE idfactura = %1").arg(recibo));
    const qint64 insoluto =
        uno(QStringLiteral("SELECT impsaldoinsoluto FROM \"facturas complpago doctorel\" WHERE idfactura = %1")
                .arg(recibo));
    const struct {
        const char *caso;
        std::function<void()> cambia;
        QStringList faltas;
    } casos[] = {
        {"equivalence off",
         [this, r1, doctoRel] {
             sqlFirm(QStringLiteral("UPDATE facturas SET idmoneda = %1 WHERE idfactura = %2").arg(dolares).arg(r1));
             doctoRel(QStringLiteral("tipocambiodr = 5000000000"));
         },
         {QStringLiteral("Hay diferencias en el Monto del Pago y el Monto Calculado, verifique las Equivalencias."),
          QStringLiteral("El Monto del pago 1 (1,160.00) es menor que la suma de los importes pagados en la moneda del "
                         "pago (ImpPagado / EquivalenciaDR: 2,319.99).")}},
        {"balance left that was paid",
         [doctoRel] { doctoRel(QStringLiteral("impsaldoinsoluto = 1000000")); },
         {QStringLiteral("El ImpSaldoInsoluto del documento 1 del pago 1 (100.00) no es el ImpSaldoAnt (1,160.00) "
                         "menos el ImpPagado (1,160.00).")}},
        // An 8 % group of the invoice with no base: its transfer would carry a
        // zero base (it is never written exempt).
        {"tax group without a base",
         [this, r1] { detalle(r1, Currency(0), Currency(8), Currency(0)); },
         {QStringLiteral("La BaseDR del traslado 002 del documento 1 del pago 1 debe ser mayor que cero (0.00).")}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        k.cambia();
        w->HuboError = false;
        w->MensajeValidacion.clear();
        dlg->clear();
        dlg->answerInput(csd.password);
        EXPECT_FALSE(w->GeneraComprobante());
        EXPECT_TRUE(w->HuboError);
        for (const QString &f : k.faltas)
            EXPECT_TRUE(w->MensajeValidacion.contains(f)) << w->MensajeValidacion.toStdString();
        EXPECT_EQ(peticiones.load(), 0);
        EXPECT_FALSE(QFileInfo::exists(salida() + base(w) + QStringLiteral("_.xml")));
        EXPECT_FALSE(QFileInfo::exists(salida() + base(w) + QStringLiteral("__Timbrado.xml")));
        EXPECT_TRUE(w->CadenaOriginal.isEmpty());
        sqlFirm(QStringLiteral("UPDATE facturas SET idmoneda = %1 WHERE idfactura = %2").arg(pesos).arg(r1));
        doctoRel(QStringLiteral("tipocambiodr = %1, impsaldoinsoluto = %2").arg(equivalencia).arg(insoluto));
        sqlFirm(
            QStringLiteral("DELETE FROM \"facturas detalles\" WHERE idfactura = %1 AND porcentajeiva = 80000").arg(r1));
    }
    // Put right, the same receipt is sealed and stamped.
    w->HuboError = false;
    w->MensajeValidacion.clear();
    dlg->clear();
    dlg->answerInput(csd.password);
    EXPECT_TRUE(w->GeneraComprobante()) << w->MensajeValidacion.toStdString();
    EXPECT_EQ(peticiones.load(), 1);
}

// The byte-order mark goes in front of a file only once, never into an empty one.
TEST(ReciboArchivos, ByteOrderMarkIsAddedOnce) {
    QTemporaryDir dir;
    struct Caso {
        const char *nombre;
        QByteArray antes, despues;
    };
    const Caso casos[] = {{"vacio", QByteArray(), QByteArray()},
                          {"texto", QByteArray("<a/>"), QByteArray("\xEF\xBB\xBF<a/>")},
                          {"conMarca", QByteArray("\xEF\xBB\xBF<a/>"), QByteArray("\xEF\xBB\xBF<a/>")}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = dir.filePath(QString::fromLatin1(c.nombre));
        ASSERT_TRUE(writeFile(ruta, c.antes));
        TfrmAltaFacPagosV33::AgregaBOMUTF8(ruta);
        EXPECT_EQ(readFile(ruta), c.despues);
        TfrmAltaFacPagosV33::AgregaBOMUTF8(ruta);
        EXPECT_EQ(readFile(ruta), c.despues);
    }
}

}  // namespace
