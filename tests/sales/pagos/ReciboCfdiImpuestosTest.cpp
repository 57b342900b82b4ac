// The taxes a payments 2.0 complement carries for one fully paid invoice, by
// the kind of its lines: exempt, zero-rated, IVA at 8 %, retained ISR, IEPS;
// a foreign receiver's documents carry none; an invoice whose tax lines are
// missing is told and the receipt is still built.  An invoice with IEPS paid
// by several payments of one receipt states it in each payment's transfers.
// A receipt of several payments saved before each payment's taxes were kept
// (NULL) states the taxes its capture would have added up; one of several
// payments in pesos of an invoice in dollars states its taxes in pesos, as a
// receipt of one payment does.  Every document stamped passes the SAT schema
// and is signed over the SAT's original string.
#include "tests/sales/pagos/ReciboCfdiFixture.h"

#include "documents/PagosRecibo.h"

using namespace qv;
using namespace qv::test;

namespace {

struct CasoImpuesto {
    const char *nombre;
    // The invoice's one line (amounts, IVA rate in percent, IEPS rate as a fraction).
    int subtotal, porcIVA, iva, porcRetISR, retISR;
    const char *porcIEPS;
    int ieps;
    bool exenta, tasaCero, sinLineas, extranjero;
    // Expected: the document's taxes and the payment's, as "element attr=value ..."
    // texts in writing order; the totals written; the error text.
    QStringList impuestosDR, impuestosP, totales;
    const char *error;
};

void PrintTo(const CasoImpuesto &c, std::ostream *os) {
    *os << c.nombre;
}

// The invoice's one concept line with its taxes (the IEPS rate a fraction).
void lineaFactura(db::Connection &c, int idFactura, int subtotal, int porcIVA, Currency iva, int porcRetISR, int retISR,
                  const char *porcIEPS, int ieps, bool exenta, bool tasaCero, Currency total) {
    db::Query d(c, QStringLiteral("INSERT INTO \"facturas detalles\" (idfactura, numpartida, subtotal, "
                                  "porcentajeiva, iva, porcentajeretisr, retisr, porcentajeieps, ieps, "
                                  "esexenta, estasacero, totalpagar) "
                                  "VALUES (:f, 1, :s, :p, :i, :pr, :r, :pe, :e, :x, :z, :t)"));
    d.bind(QStringLiteral("f"), idFactura).bind(QStringLiteral("s"), Currency(subtotal));
    d.bind(QStringLiteral("p"), Currency(porcIVA)).bind(QStringLiteral("i"), iva);
    d.bind(QStringLiteral("pr"), Currency(porcRetISR)).bind(QStringLiteral("r"), Currency(retISR));
    d.bind(QStringLiteral("pe"), Currency::fromString(QString::fromLatin1(porcIEPS)));
    d.bind(QStringLiteral("e"), Currency(ieps));
    d.bind(QStringLiteral("x"), exenta ? 1 : 0).bind(QStringLiteral("z"), tasaCero ? 1 : 0);
    d.bind(QStringLiteral("t"), total).exec();
}

QString describe(pugi::xml_node padre) {
    QStringList r;
    for (pugi::xml_node grupo : padre.children())
        for (pugi::xml_node n : grupo.children()) {
            QString t = QString::fromUtf8(n.name()).section(QLatin1Char(':'), 1);
            for (pugi::xml_attribute a : n.attributes())
                t += QLatin1Char(' ') + QString::fromUtf8(a.name()) + QLatin1Char('=') + QString::fromUtf8(a.value());
            r << t;
        }
    return r.join(QStringLiteral(" | "));
}

class ReciboImpuestos : public ReciboCfdiTest, public ::testing::WithParamInterface<CasoImpuesto> {};

TEST_P(ReciboImpuestos, TaxesOfAFullyPaidInvoice) {
    const CasoImpuesto &c = GetParam();
    const Currency total = Currency(c.subtotal + c.iva + c.ieps - c.retISR);
    const int id = factura(1, false, total, total, QStringLiteral("1"), Currency(c.iva));
    sqlFirm(QStringLiteral("UPDATE facturas SET ieps = %1, retisr = %2%3 WHERE idfactura = %4")
                .arg(Currency(c.ieps).raw())
                .arg(Currency(c.retISR).raw())
                .arg(c.extranjero ? QStringLiteral(", rfccliente = 'XEXX010101000'") : QString())
                .arg(id));
    if (!c.sinLineas)
        lineaFactura(firm(), id, c.subtotal, c.porcIVA, Currency(c.iva), c.porcRetISR, c.retISR, c.porcIEPS, c.ieps,
                     c.exenta, c.tasaCero, total);
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    capturaPago(w, QStringLiteral("15/06/2026"), total.toString(2), QStringLiteral("MXN"), QString(),
                QStringLiteral("03"));
    enviaFacturas(w, {QStringLiteral("R1")});
    // An invoice whose taxes cannot be told is refused before the seal:
    // nothing is written or sent (it was stamped with a warning before).
    if (c.error[0] != '\0') {
        EXPECT_FALSE(emite(w));
        EXPECT_TRUE(w->HuboError);
        EXPECT_TRUE(w->MensajeValidacion.startsWith(QString::fromUtf8(c.error))) << w->MensajeValidacion.toStdString();
        EXPECT_EQ(peticiones.load(), 0);
        EXPECT_FALSE(QFileInfo::exists(salida() + base(w) + QStringLiteral("_.xml")));
        return;
    }
    ASSERT_TRUE(emite(w)) << w->MensajeValidacion.toStdString();
    EXPECT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();

    pugi::xml_document doc;
    verificaSat(salida() + base(w) + QStringLiteral("__Timbrado.xml"), true, doc);
    if (HasFatalFailure()) return;
    const pugi::xml_node pagos = doc.child("cfdi:Comprobante").child("cfdi:Complemento").child("pago20:Pagos");
    const pugi::xml_node p = pagos.child("pago20:Pago");
    const pugi::xml_node d = p.child("pago20:DoctoRelacionado");
    EXPECT_STREQ(d.attribute("ObjetoImpDR").value(), c.extranjero ? "01" : "02");
    EXPECT_EQ(bool(d.child("pago20:ImpuestosDR")), !c.extranjero);
    EXPECT_EQ(describe(d.child("pago20:ImpuestosDR")), c.impuestosDR.join(QStringLiteral(" | ")));
    EXPECT_EQ(describe(p.child("pago20:ImpuestosP")), c.impuestosP.join(QStringLiteral(" | ")));
    QStringList totales;
    for (pugi::xml_attribute a : pagos.child("pago20:Totales").attributes())
        totales << QString::fromUtf8(a.name()) + QLatin1Char('=') + QString::fromUtf8(a.value());
    EXPECT_EQ(totales, c.totales);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ReciboImpuestos,
    ::testing::Values(
        CasoImpuesto{"Exenta",
                     1000,
                     0,
                     0,
                     0,
                     0,
                     "0",
                     0,
                     true,
                     false,
                     false,
                     false,
                     {"TrasladoDR BaseDR=1000.00 ImpuestoDR=002 TipoFactorDR=Exento"},
                     {"TrasladoP BaseP=1000.00 ImpuestoP=002 TipoFactorP=Exento"},
                     {"TotalTrasladosBaseIVAExento=1000.00", "MontoTotalPagos=1000.00"},
                     ""},
        CasoImpuesto{"TasaCero",
                     1000,
                     0,
                     0,
                     0,
                     0,
                     "0",
                     0,
                     false,
                     true,
                     false,
                     false,
                     {"TrasladoDR BaseDR=1000.00 ImpuestoDR=002 TipoFactorDR=Tasa TasaOCuotaDR=0.000000 ImporteDR=0"},
                     {"TrasladoP BaseP=1000.00 ImpuestoP=002 TipoFactorP=Tasa TasaOCuotaP=0.000000 ImporteP=0.00"},
                     {"TotalTrasladosBaseIVA0=1000.00", "TotalTrasladosImpuestoIVA0=0.00", "MontoTotalPagos=1000.00"},
                     ""},
        CasoImpuesto{"IVA8",
                     1000,
                     8,
                     80,
                     0,
                     0,
                     "0",
                     0,
                     false,
                     false,
                     false,
                     false,
                     {"TrasladoDR BaseDR=1000.00 ImpuestoDR=002 TipoFactorDR=Tasa TasaOCuotaDR=0.080000 ImporteDR=80"},
                     {"TrasladoP BaseP=1000.00 ImpuestoP=002 TipoFactorP=Tasa TasaOCuotaP=0.080000 ImporteP=80.00"},
                     {"TotalTrasladosBaseIVA8=1000.00", "TotalTrasladosImpuestoIVA8=80.00", "MontoTotalPagos=1080.00"},
                     ""},
        CasoImpuesto{"RetencionISR",
                     1000,
                     16,
                     160,
                     10,
                     100,
                     "0",
                     0,
                     false,
                     false,
                     false,
                     false,
                     {"RetencionDR BaseDR=1000.00 ImpuestoDR=001 TipoFactorDR=Tasa TasaOCuotaDR=0.100000 ImporteDR=100",
                      "TrasladoDR BaseDR=1000.00 ImpuestoDR=002 TipoFactorDR=Tasa TasaOCuotaDR=0.160000 ImporteDR=160"},
                     {"RetencionP ImpuestoP=001 ImporteP=100.00",
                      "TrasladoP BaseP=1000.00 ImpuestoP=002 TipoFactorP=Tasa TasaOCuotaP=0.160000 ImporteP=160.00"},
                     {"TotalRetencionesISR=100.00", "TotalTrasladosBaseIVA16=1000.00",
                      "TotalTrasladosImpuestoIVA16=160.00", "MontoTotalPagos=1060.00"},
                     ""},
        CasoImpuesto{
            "IEPS",
            1000,
            0,
            0,
            0,
            0,
            "0.08",
            80,
            false,
            false,
            false,
            false,
            {"TrasladoDR BaseDR=1000.00 ImpuestoDR=003 TipoFactorDR=Tasa TasaOCuotaDR=0.080000 ImporteDR=80.00"},
            {"TrasladoP BaseP=1000.00 ImpuestoP=003 TipoFactorP=Tasa TasaOCuotaP=0.080000 ImporteP=80.00"},
            {"MontoTotalPagos=1080.00"},
            ""},
        CasoImpuesto{"ReceptorExtranjero",
                     1000,
                     16,
                     160,
                     0,
                     0,
                     "0",
                     0,
                     false,
                     false,
                     false,
                     true,
                     {},
                     {},
                     {"MontoTotalPagos=1160.00"},
                     ""},
        CasoImpuesto{"SinLineasDeImpuesto",
                     1000,
                     16,
                     160,
                     0,
                     0,
                     "0",
                     0,
                     false,
                     false,
                     true,
                     false,
                     {},
                     {},
                     {"MontoTotalPagos=1160.00"},
                     " Hay errores en el iva de la factura. "}),
    [](const ::testing::TestParamInfo<CasoImpuesto> &i) { return std::string(i.param.nombre); });

// An invoice of 1,000.00 with IEPS at 8 % (80.00) and IVA at 16 % of the
// subtotal with its IEPS (1,080.00 x 16 % = 172.80, LIVA art. 12), 1,252.80
// in all, paid by a transfer and a cash payment of one receipt, 626.40 each:
// each payment states its half of the IEPS as the document's transfer and its
// own, by rate, next to the IVA, whose base is half of 1,080.00; the
// transferred IEPS has no total (the totals' IEPS is the withheld one).
TEST_F(ReciboCfdiTest, InvoiceWithIEPSPaidBySeveralPayments) {
    sqlFirm(QStringLiteral("UPDATE empresas SET pagosmultiples = 1 WHERE idempresa = 1"));
    const Currency total = Currency::fromString(QStringLiteral("1252.80")),
                   iva = Currency::fromString(QStringLiteral("172.80"));
    const int id = factura(1, false, total, total, QStringLiteral("1"), iva);
    db::Query f(firm(), QStringLiteral("UPDATE facturas SET ieps = :e WHERE idfactura = :f"));
    f.bind(QStringLiteral("e"), Currency(80)).bind(QStringLiteral("f"), id).exec();
    lineaFactura(firm(), id, 1000, 16, iva, 0, 0, "0.08", 80, false, false, total);
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    capturaPago(w, QStringLiteral("10/06/2026"), QStringLiteral("626.40"), QStringLiteral("MXN"), QString(),
                QStringLiteral("03"));
    enviaFacturas(w, {QStringLiteral("R1")});
    QTest::mouseClick(u->btnAgregarPago, Qt::LeftButton);
    capturaPago(w, QStringLiteral("12/06/2026"), QStringLiteral("626.40"), QStringLiteral("MXN"), QString(),
                QStringLiteral("01"));
    enviaFacturas(w, {QStringLiteral("R1")});
    QTest::mouseClick(u->btnAgregarPago, Qt::LeftButton);
    ASSERT_EQ(u->grdPagos->rowCount(), 3) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(w->UsaPagosMultiples());
    ASSERT_TRUE(emite(w)) << w->MensajeValidacion.toStdString();
    ASSERT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();

    pugi::xml_document doc;
    verificaSat(salida() + base(w) + QStringLiteral("__Timbrado.xml"), true, doc);
    if (HasFatalFailure()) return;
    const pugi::xml_node pagos = doc.child("cfdi:Comprobante").child("cfdi:Complemento").child("pago20:Pagos");
    int n = 0;
    for (pugi::xml_node p : pagos.children("pago20:Pago")) {
        SCOPED_TRACE(p.attribute("FechaPago").value());
        ++n;
        const pugi::xml_node d = p.child("pago20:DoctoRelacionado");
        EXPECT_EQ(describe(d.child("pago20:ImpuestosDR")),
                  QStringLiteral("TrasladoDR BaseDR=540.00 ImpuestoDR=002 TipoFactorDR=Tasa TasaOCuotaDR=0.160000 "
                                 "ImporteDR=86.4 | "
                                 "TrasladoDR BaseDR=500.00 ImpuestoDR=003 TipoFactorDR=Tasa TasaOCuotaDR=0.080000 "
                                 "ImporteDR=40.00"));
        EXPECT_EQ(describe(p.child("pago20:ImpuestosP")),
                  QStringLiteral("TrasladoP BaseP=500.00 ImpuestoP=003 TipoFactorP=Tasa TasaOCuotaP=0.080000 "
                                 "ImporteP=40.00 | "
                                 "TrasladoP BaseP=540.00 ImpuestoP=002 TipoFactorP=Tasa TasaOCuotaP=0.160000 "
                                 "ImporteP=86.40"));
    }
    EXPECT_EQ(n, 2);
    QStringList totales;
    for (pugi::xml_attribute a : pagos.child("pago20:Totales").attributes())
        totales << QString::fromUtf8(a.name()) + QLatin1Char('=') + QString::fromUtf8(a.value());
    EXPECT_EQ(totales, (QStringList{QStringLiteral("TotalTrasladosBaseIVA16=1080.00"),
                                    QStringLiteral("TotalTrasladosImpuestoIVA16=172.80"),
                                    QStringLiteral("MontoTotalPagos=1252.80")}));
}

// An invoice of 1,000.00 with IVA at 16 % and ISR withheld at 10 % paid by
// two payments of one receipt, its rows then put back as a receipt saved
// before each payment's taxes (and each document's withheld ISR) were kept:
// the stored payments read the same taxes the capture added up, and the
// stamped complement states each payment's half of the withholding.
TEST_F(ReciboCfdiTest, SeveralPaymentsSavedBeforeTheirTaxesWereKept) {
    sqlFirm(QStringLiteral("UPDATE empresas SET pagosmultiples = 1 WHERE idempresa = 1"));
    const Currency total(1060);
    const int id = factura(1, false, total, total, QStringLiteral("1"), Currency(160));
    db::Query f(firm(), QStringLiteral("UPDATE facturas SET retisr = :r WHERE idfactura = :f"));
    f.bind(QStringLiteral("r"), Currency(100)).bind(QStringLiteral("f"), id).exec();
    lineaFactura(firm(), id, 1000, 16, 160, 10, 100, "0", 0, false, false, total);
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    for (const char *fecha : {"10/06/2026", "12/06/2026"}) {
        capturaPago(w, QString::fromLatin1(fecha), QStringLiteral("530"), QStringLiteral("MXN"), QString(),
                    QStringLiteral("03"));
        enviaFacturas(w, {QStringLiteral("R1")});
        QTest::mouseClick(u->btnAgregarPago, Qt::LeftButton);
    }
    ASSERT_EQ(u->grdPagos->rowCount(), 3) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(guarda(w));

    using qv::documents::ImpuestosPago;
    const auto impuestos = [](const ImpuestosPago &i) {
        QStringList r;
        for (Currency v :
             {i.retIVA, i.retISR, i.ieps, i.base16, i.iva16, i.base8, i.iva8, i.base0, i.iva0, i.baseExenta})
            r << v.toString(2);
        return r.join(QLatin1Char(' '));
    };
    const QString mitad = QStringLiteral("0.00 50.00 0.00 500.00 80.00 0.00 0.00 0.00 0.00 0.00");
    const std::vector<qv::documents::PagoRecibo> capturados = qv::documents::leePagosGuardados(firm(), w->IDFactura);
    ASSERT_EQ(capturados.size(), 2u);
    for (const auto &p : capturados) EXPECT_EQ(impuestos(p.impuestos), mitad);

    db::Query n(firm(), QStringLiteral("UPDATE \"facturas complpago\" SET impretiva = NULL, impretisr = NULL, "
                                       "impieps = NULL, basetrasiva16 = NULL, imptrasiva16 = NULL, basetrasiva8 = "
                                       "NULL, imptrasiva8 = NULL, basetrasiva0 = NULL, imptrasiva0 = NULL, "
                                       "basetrasivaexento = NULL, tipocambiodia = NULL WHERE idfactura = :r"));
    n.bind(QStringLiteral("r"), w->IDFactura).exec();
    db::Query d(firm(), QStringLiteral("UPDATE \"facturas complpago doctorel\" SET retisr = 0 WHERE idfactura = :r"));
    d.bind(QStringLiteral("r"), w->IDFactura).exec();
    const std::vector<qv::documents::PagoRecibo> antiguos = qv::documents::leePagosGuardados(firm(), w->IDFactura);
    ASSERT_EQ(antiguos.size(), 2u);
    for (std::size_t i = 0; i < antiguos.size(); ++i) {
        EXPECT_EQ(impuestos(antiguos[i].impuestos), impuestos(capturados[i].impuestos));
        ASSERT_EQ(antiguos[i].documentos.size(), 1u);
        EXPECT_EQ(antiguos[i].documentos[0].retISR, Currency(100));
    }

    dlg->clear();
    dlg->answerInput(csd.password);
    ASSERT_TRUE(w->GeneraComprobante()) << w->MensajeValidacion.toStdString();
    ASSERT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();
    pugi::xml_document doc;
    verificaSat(salida() + base(w) + QStringLiteral("__Timbrado.xml"), true, doc);
    if (HasFatalFailure()) return;
    const pugi::xml_node pagos = doc.child("cfdi:Comprobante").child("cfdi:Complemento").child("pago20:Pagos");
    int cuantos = 0;
    for (pugi::xml_node p : pagos.children("pago20:Pago")) {
        ++cuantos;
        EXPECT_EQ(describe(p.child("pago20:ImpuestosP")),
                  QStringLiteral("RetencionP ImpuestoP=001 ImporteP=50.00 | "
                                 "TrasladoP BaseP=500.00 ImpuestoP=002 TipoFactorP=Tasa TasaOCuotaP=0.160000 "
                                 "ImporteP=80.00"));
    }
    EXPECT_EQ(cuantos, 2);
    EXPECT_EQ(QString::fromUtf8(pagos.child("pago20:Totales").attribute("TotalRetencionesISR").value()),
              QStringLiteral("100.00"));
}

// An invoice of US$116.00 (US$100.00 and IVA at 16 %) paid by two payments
// in pesos of $1,131.00 at 19.50: each pays US$58.00 at an equivalence of
// 58 / 1131 = 0.0512820513.  The document states its half in dollars (base
// 50.00, IVA 8); the payment states it in pesos (50.00 / 0.0512820513 =
// 975.00, 8 / 0.0512820513 = 156.00), and the totals add the two payments up
// in pesos, as a receipt of one payment of $2,262.00 states them.
TEST_F(ReciboCfdiTest, SeveralPaymentsInPesosOfAnInvoiceInDollars) {
    sqlFirm(QStringLiteral("UPDATE empresas SET pagosmultiples = 1 WHERE idempresa = 1"));
    const int id = factura(1, true, Currency(116), Currency(116), QStringLiteral("18"), Currency(16));
    detalle(id, Currency(100), Currency(16), Currency(16));
    TfrmAltaFacPagosV33 *w = abre("mniComplPagoV40");
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    for (const char *fecha : {"10/06/2026", "12/06/2026"}) {
        capturaPago(w, QString::fromLatin1(fecha), QStringLiteral("1131"), QStringLiteral("MXN"),
                    QStringLiteral("19.50"), QStringLiteral("03"));
        enviaFacturas(w, {QStringLiteral("R1")});
        QTest::mouseClick(u->btnAgregarPago, Qt::LeftButton);
    }
    ASSERT_EQ(u->grdPagos->rowCount(), 3) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(emite(w)) << w->MensajeValidacion.toStdString();
    ASSERT_FALSE(w->HuboError) << w->MensajeValidacion.toStdString();

    pugi::xml_document doc;
    verificaSat(salida() + base(w) + QStringLiteral("__Timbrado.xml"), true, doc);
    if (HasFatalFailure()) return;
    const pugi::xml_node pagos = doc.child("cfdi:Comprobante").child("cfdi:Complemento").child("pago20:Pagos");
    int n = 0;
    for (pugi::xml_node p : pagos.children("pago20:Pago")) {
        SCOPED_TRACE(p.attribute("FechaPago").value());
        ++n;
        EXPECT_STREQ(p.attribute("MonedaP").value(), "MXN");
        const pugi::xml_node d = p.child("pago20:DoctoRelacionado");
        EXPECT_STREQ(d.attribute("MonedaDR").value(), "USD");
        EXPECT_STREQ(d.attribute("ImpPagado").value(), "58.00");
        EXPECT_STREQ(d.attribute("EquivalenciaDR").value(), "0.0512820513");
        EXPECT_EQ(describe(d.child("pago20:ImpuestosDR")),
                  QStringLiteral("TrasladoDR BaseDR=50.00 ImpuestoDR=002 TipoFactorDR=Tasa TasaOCuotaDR=0.160000 "
                                 "ImporteDR=8"));
        EXPECT_EQ(describe(p.child("pago20:ImpuestosP")),
                  QStringLiteral("TrasladoP BaseP=975.00 ImpuestoP=002 TipoFactorP=Tasa TasaOCuotaP=0.160000 "
                                 "ImporteP=156.00"));
    }
    EXPECT_EQ(n, 2);
    QStringList totales;
    for (pugi::xml_attribute a : pagos.child("pago20:Totales").attributes())
        totales << QString::fromUtf8(a.name()) + QLatin1Char('=') + QString::fromUtf8(a.value());
    EXPECT_EQ(totales, (QStringList{QStringLiteral("TotalTrasladosBaseIVA16=1950.00"),
                                    QStringLiteral("TotalTrasladosImpuestoIVA16=312.00"),
                                    QStringLiteral("MontoTotalPagos=2262.00")}));
}

}  // namespace
