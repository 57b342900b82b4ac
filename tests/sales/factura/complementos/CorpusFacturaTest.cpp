// The invoices of the CFDI corpus, each captured in the window as a clerk
// does, saved, sealed with the SAT's test CSD at a stopped clock and sent to
// a local stand-in of the provider: the sealed document it receives and the
// window's original string are the corpus's bytes (see CorpusCfdi.h).  One
// case per shape the window writes: both versions, dollars, withholdings,
// a local tax, the detallista, notaries and foreign-trade complements, a
// related CFDI and a global invoice.
#include "ComplementosFixture.h"
#include "sales/factura/SelladoVentanaFactura.h"
#include "ui_TfrmAltaFacElecV33.h"

#include "Oraculo.h"
#include "tests/support/CorpusCfdi.h"
#include "tests/support/ServidorPrueba.h"

#include <atomic>

using namespace complementos;

namespace {

struct CasoCorpusFactura {
    const char *nombre;
    const char *version;
    // The capture after the customer; the line is added after it unless the
    // case adds its own.
    std::function<void(class CorpusFactura &)> captura;
};

void PrintTo(const CasoCorpusFactura &c, std::ostream *os) {
    *os << c.nombre;
}

class CorpusFactura : public ComplementosTest, public ::testing::WithParamInterface<CasoCorpusFactura> {
public:
    // What the cases' captures reach.
    using ComplementosTest::abre;
    using ComplementosTest::cliente;
    using ComplementosTest::sqlCentral;
    using ComplementosTest::elige;
    using ComplementosTest::indiceTexto;
    using ComplementosTest::linea;
    using ComplementosTest::sqlFirm;
    using ComplementosTest::u;
    using ComplementosTest::w;
    void SetUp() override {
        ComplementosTest::SetUp();
        if (IsSkipped()) return;
        servidor = std::make_unique<prueba::ServidorPrueba>([this](const prueba::PeticionHttp &p) {
            return prueba::respuestaTimbrado(
                p, QStringLiteral("7A1C2B3D-4E5F-4A6B-8C7D-%1").arg(++timbres, 12, 10, QLatin1Char('0')));
        });
    }
    // The sales line's fixed name, which chooses its withholdings and local taxes.
    void cuentaFija(const char *nombre) {
        linea();  // makes the subaccount taxed and finds the product
        u->btnLimpiar->click();
        cliente();
        sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = '%1' WHERE idcuentacontable "
                               "= (SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo "
                               "cuentas contables\" m ON m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND "
                               "m.nomcuentafijo = 'VENTAS' AND s.posicion = 1)")
                    .arg(QString::fromUtf8(nombre)));
    }
    // A first invoice saved and stamped; its series and number.
    std::pair<QString, int> previa() {
        linea();
        preparaTimbrado();
        const int id = guarda();
        EXPECT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
        const std::pair<QString, int> r = serieYNumero(id);
        cliente();
        return r;
    }

    std::atomic<int> timbres{0};
};

TEST_P(CorpusFactura, SealedDocumentAndOriginalStringAreTheCorpus) {
    const CasoCorpusFactura &c = GetParam();
    const bool notarios = QByteArray(c.nombre).contains("notarios");
    const bool comext = QByteArray(c.nombre).contains("comext");
    if (comext) {
        capturaComercioExterior(QByteArray(c.version).replace(".", "").constData());
        if (HasFatalFailure()) return;
    } else {
        ASSERT_NE(abre(QByteArray(c.version).replace(".", "").constData(), notarios ? "NOTARIOS" : nullptr), nullptr);
        cliente();
    }
    if (c.captura) c.captura(*this);
    if (HasFatalFailure()) return;
    if (!comext) linea();
    preparaTimbrado();
    if (notarios) capturaNotarios();
    dlg->clear();
    const int antes = int(servidor->peticiones().size());
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(int(servidor->peticiones().size()), antes + 1);
    qv::test::comparaConCorpus(QString::fromLatin1(c.nombre), qv::test::documentoEnviado(*servidor), SelladoVentanaFactura(*w).CadenaOriginal());
    // The concept the save registered for the customer is stamped under the
    // number the catalogue holds it with.
    qv::test::comparaConCatalogo(firm(), id, qv::test::documentoEnviado(*servidor));
}

// A foreign customer's line typed by its sales account, on an ordinary
// (taxed) subaccount, takes no IVA as one picked from the catalogue does: the
// line is added and the invoice saved with its 1,000.00 (2 × 500.00, no IVA),
// where the line kept 16 %, was refused and the invoice ended at zero.
TEST_F(CorpusFactura, AForeignCustomersLineTypedByItsAccountTakesNoIva) {
    ASSERT_NE(abre("40"), nullptr);
    sqlFirm(
        QStringLiteral("UPDATE rfc SET rfc = 'XEXX010101000' WHERE idrfc IN (SELECT idrfc FROM clientes "
                       "WHERE idempresa = 1 AND numcliente = 2)"));
    sqlFirm(
        QStringLiteral("UPDATE clientes SET rfc = 'XEXX010101000', tipopersona = 'Física' "
                       "WHERE idempresa = 1 AND numcliente = 2"));
    cliente();
    elige(u->cbxRegimenCliente, "616");
    elige(u->cbxUsoCFDI, "S01");
    linea();
    EXPECT_EQ(u->cbxTieneIVAS->currentText(), QStringLiteral("No"));
    preparaTimbrado();
    dlg->clear();
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const QByteArray xml = qv::test::documentoEnviado(*servidor);
    EXPECT_TRUE(xml.contains("SubTotal=\"1000\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("Total=\"1000\"")) << xml.toStdString();
    EXPECT_FALSE(xml.contains("TasaOCuota=\"0.160000\"")) << xml.toStdString();
}

const CasoCorpusFactura kCasosCorpusFactura[] = {
    {"factura-40", "4.0", nullptr},
    {"factura-33", "3.3", nullptr},
    {"factura-40-dolares", "4.0",
     [](CorpusFactura &t) {
         t.u->cbxTipoMoneda->setCurrentIndex(1);
         emit t.w->ui->cbxTipoMoneda->activated(t.w->ui->cbxTipoMoneda->currentIndex());
         t.u->edtTipoCambio->setText(QStringLiteral("18.2550"));
     }},
    // Freight to a company withholds 4 % of IVA. The demo lists the
    // municipality among the RFCs without withholdings; this document is
    // the one of an office that does not waive them.
    {"factura-40-retenciones", "4.0",
     [](CorpusFactura &t) {
         t.sqlCentral(QStringLiteral("DELETE FROM \"rfc sin retenciones\" WHERE rfc = 'MCI7306249Y1'"));
         t.cuentaFija("Fletes y acarreos");
     }},
    {"factura-40-impuesto-local", "4.0", [](CorpusFactura &t) { t.cuentaFija("IMPUESTO SOBRE NOMINA"); }},
    {"factura-33-detallista", "3.3",
     [](CorpusFactura &t) {
         // A firm that issues the retailer's complement: the window opened
         // anew offers it.
         t.sqlFirm(QStringLiteral("INSERT INTO \"empresas addendas\" (idempresa, tipoaddenda) VALUES (1, 'DETALLISTA')"));
         delete frmAltaFacElecV33;
         ASSERT_NE(t.abre("33"), nullptr);
         t.cliente();
         ASSERT_TRUE(t.u->chkDetallista->isVisibleTo(t.w));
         t.u->chkDetallista->click();
         ASSERT_TRUE(t.u->chkDetallista->isChecked());
         t.u->edtOrdenCompra->setText(QStringLiteral("OC-77"));
     }},
    {"factura-33-notarios", "3.3", nullptr},
    {"factura-33-comext", "3.3", nullptr},
    {"factura-40-comext", "4.0",
     [](CorpusFactura &t) { t.elige(t.u->cbxNomExportacion, "02"); }},
    // Substitutes an earlier invoice (04) and relates it once more (01).
    {"factura-40-relacionada", "4.0",
     [](CorpusFactura &t) {
         const auto [serie, numero] = t.previa();
         t.u->rbCFDIRelSi->click();
         for (const char *tipo : {"04", "01"}) {
             t.elige(t.u->cbxTipoRelacion, tipo);
             t.u->edtSerieCFDIRel->setText(serie);
             t.u->edtNumFacCFDIRel->setText(QString::number(numero));
             t.w->ui->btnSelFac->click();
             t.u->btnAgregarRel->click();
         }
     }},
    // Technical advice to a customer abroad, without foreign trade: an
    // export of services, taxed at 0 % (LIVA art. 29 fr. IV a), booked to a
    // zero-rate sales subaccount, so the concept is an object of IVA (02)
    // with a 0.000000 transfer on its 1,000.00 (2 × 500.00), IVA 0.00 and a
    // total of 1,000.00; the generic foreign RFC with regime 616, use S01
    // and the place of issue as its postal code.
    {"factura-40-extranjero", "4.0",
     [](CorpusFactura &t) {
         t.linea();  // finds the product and its subaccount
         t.u->btnLimpiar->click();
         t.sqlFirm(QStringLiteral(
             "UPDATE \"catalogo cuentas contables\" SET estasacero = 1 WHERE idcuentacontable = (SELECT "
             "s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m ON "
             "m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' AND "
             "s.posicion = 1)"));
         t.sqlFirm(
             QStringLiteral("UPDATE rfc SET rfc = 'XEXX010101000' WHERE idrfc IN (SELECT idrfc FROM clientes "
                            "WHERE idempresa = 1 AND numcliente = 2)"));
         t.sqlFirm(
             QStringLiteral("UPDATE clientes SET rfc = 'XEXX010101000', nomcliente = 'NORTHWIND TRADERS LLC', "
                            "tipopersona = 'Física' "
                            "WHERE idempresa = 1 AND numcliente = 2"));
         t.cliente();
         t.elige(t.u->cbxRegimenCliente, "616");
         t.elige(t.u->cbxUsoCFDI, "S01");
     }},
    // The month's sales to the general public.
    {"factura-40-global", "4.0",
     [](CorpusFactura &t) {
         t.sqlFirm(
             QStringLiteral("UPDATE rfc SET rfc = 'XAXX010101000' WHERE idrfc IN (SELECT idrfc FROM clientes "
                            "WHERE idempresa = 1 AND numcliente = 2)"));
         t.sqlFirm(
             QStringLiteral("UPDATE clientes SET rfc = 'XAXX010101000', nomcliente = 'PUBLICO EN GENERAL', "
                            "tipopersona = 'Física' "
                            "WHERE idempresa = 1 AND numcliente = 2"));
         t.cliente();
         t.elige(t.u->cbxRegimenCliente, "616");
         t.u->chkEsFacGlobal->setChecked(true);
         t.u->cbxPeriodicidad->setCurrentIndex(t.indiceTexto(t.u->cbxPeriodicidad, QStringLiteral("Mensual")));
         t.u->cbxMeses->setCurrentIndex(5);
         t.elige(t.u->cbxUsoCFDI, "S01");
         t.u->edtAnioFacGlobal->setText(QStringLiteral("2026"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusFactura, ::testing::ValuesIn(kCasosCorpusFactura),
                         [](const ::testing::TestParamInfo<CasoCorpusFactura> &i) {
                             return QString::fromLatin1(i.param.nombre).remove(QLatin1Char('-')).toStdString();
                         });

}  // namespace
