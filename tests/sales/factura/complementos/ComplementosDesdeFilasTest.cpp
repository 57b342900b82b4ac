// A saved invoice's CFDI built again from the rows its save stored alone (no
// window: the header and lines as leeFacturaGuardada reads them, the
// complements those rows give) is, byte for byte, the document the window
// sealed and sent to the provider when it saved the invoice.
#include "ComplementosFixture.h"
#include "ui_TfrmAltaFacElecV33.h"

#include "cfdi/TCFD.h"
#include "documents/CFDIVenta.h"
#include "documents/ComplementosCFDIVenta.h"
#include "documents/DocumentoVenta.h"
#include "documents/TimbradoCFDI.h"
#include "tests/support/CorpusCfdi.h"

#include <QTemporaryDir>

using namespace qv::documents;

using namespace complementos;

namespace {

class ComplementosDesdeFilas : public ComplementosTest {
protected:
    void SetUp() override {
        ComplementosTest::SetUp();
        if (IsSkipped()) return;
        servidor = std::make_unique<prueba::ServidorPrueba>([](const prueba::PeticionHttp &p) {
            return prueba::respuestaTimbrado(p, QStringLiteral("7A1C2B3D-4E5F-4A6B-8C7D-00000000F147"));
        });
    }
    // The sales subaccount of the line made the payroll tax's: its lines
    // withhold the local tax at 3 %.
    void cuentaImpuestoLocal() {
        linea();  // makes the subaccount taxed and finds the product
        u->btnLimpiar->click();
        cliente();
        sqlFirm(QStringLiteral(
            "UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'IMPUESTO SOBRE NOMINA' WHERE "
            "idcuentacontable = (SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo "
            "cuentas contables\" m ON m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND "
            "m.nomcuentafijo = 'VENTAS' AND s.posicion = 1)"));
    }
    // The sealed document of invoice `id` built from its stored rows alone,
    // with the test CSD the window sealed with.
    QByteArray desdeFilas(int id, const char *version = "4.0") {
        QString error;
        const std::optional<qv::documents::DocumentoVenta> d = qv::documents::leeFacturaGuardada(firm(), id, {false}, &error);
        EXPECT_TRUE(d) << error.toStdString();
        if (!d) return {};
        const bool v40 = QByteArray(version) == "4.0";
        qv::documents::CFDIVenta armado = qv::documents::cfdiVenta(*d, v40);
        EXPECT_TRUE(armado.cfd) << armado.error.toStdString();
        if (!armado.cfd) return {};
        const std::optional<qv::documents::ComplementosCFDIVenta> c =
            qv::documents::complementosCFDIVenta(firm(), *d, {}, &error);
        EXPECT_TRUE(c) << error.toStdString();
        if (!c) return {};
        QTemporaryDir dir;
        TimbradoCFDI::Opciones o = TimbradoCFDI::ParaFactura(QString::fromLatin1(version), true);
        o.rutaCertificado = carpeta.path() + QStringLiteral("/EKU9003173C9.cer");
        o.rutaLlave = carpeta.path() + QStringLiteral("/EKU9003173C9.key");
        o.claveLlave = claveCsd();
        o.rutaSalida = dir.path();
        o.serieFolio = armado.serieFolio;
        TimbradoCFDI road(o);
        TCFD &cfd = *armado.cfd;
        EXPECT_TRUE(road.SellarPrimero(cfd)) << road.MensajeError.toStdString();
        qv::documents::agregaImpuestosLocales(road, cfd, *c);
        qv::documents::agregaCartaPorte31(road, cfd, *c);
        if (c->notarios) qv::documents::agregaNotarios(road, cfd, *c->notarios);
        // Written as the road writes the document it sends.
        EXPECT_TRUE(road.EscribirSinTimbrar(cfd)) << road.MensajeError.toStdString();
        QFile f(road.ArchivoXMLSinTimbrar);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << road.ArchivoXMLSinTimbrar.toStdString();
        return f.readAll();
    }
};

// Two of the advice service at 500.00 on the payroll tax's subaccount: the
// line's 1,000.00 withholds 3 % of local tax, 1,000.00 × 3 / 100 = 30.00, the
// complement's one retention and its total.
TEST_F(ComplementosDesdeFilas, TheLocalTaxesOfASavedInvoiceAreItsStoredLines) {
    ASSERT_NE(abre("40"), nullptr);
    cliente();
    cuentaImpuestoLocal();
    linea();
    preparaTimbrado();
    dlg->clear();
    const int antes = int(servidor->peticiones().size());
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(int(servidor->peticiones().size()), antes + 1);
    const QByteArray ventana = qv::test::documentoEnviado(*servidor);
    ASSERT_TRUE(ventana.contains("implocal:ImpuestosLocales")) << ventana.toStdString();
    EXPECT_TRUE(ventana.contains("TotaldeRetenciones=\"30.00\"")) << ventana.toStdString();
    EXPECT_TRUE(ventana.contains("TasadeRetencion=\"3.00\"")) << ventana.toStdString();
    EXPECT_TRUE(ventana.contains("Importe=\"30.00\"")) << ventana.toStdString();

    // The window closed: nothing of its capture is left to read.
    delete frmAltaFacElecV33;
    frmAltaFacElecV33 = nullptr;
    w = nullptr;
    u = nullptr;
    EXPECT_EQ(desdeFilas(id).toStdString(), ventana.toStdString());
}

// A saved invoice whose lines carry no local tax states no local-taxes
// complement, through the window or from its rows.
TEST_F(ComplementosDesdeFilas, AnInvoiceWithoutLocalTaxesStatesNone) {
    ASSERT_NE(abre("40"), nullptr);
    cliente();
    linea();
    preparaTimbrado();
    dlg->clear();
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const QByteArray ventana = qv::test::documentoEnviado(*servidor);
    EXPECT_FALSE(ventana.contains("implocal")) << ventana.toStdString();
    delete frmAltaFacElecV33;
    frmAltaFacElecV33 = nullptr;
    w = nullptr;
    u = nullptr;
    EXPECT_EQ(desdeFilas(id).toStdString(), ventana.toStdString());
}

// A notary office's 3.3 invoice: its notaries' complement (one property, a
// seller typed alone, two buyers of 50 % each in conjugal partnership) is
// stated from the rows the save stored, the buyers' shares as stored
// (100 / 2 = 50 each, written as the shortest decimal).
TEST_F(ComplementosDesdeFilas, TheNotariesOfASavedInvoiceAreItsStoredRows) {
    ASSERT_NE(abre("33", "NOTARIOS"), nullptr);
    cliente();
    linea();
    preparaTimbrado();
    capturaNotarios();
    dlg->clear();
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const QByteArray ventana = qv::test::documentoEnviado(*servidor);
    ASSERT_TRUE(ventana.contains("notariospublicos:NotariosPublicos")) << ventana.toStdString();
    EXPECT_EQ(ventana.count("Porcentaje=\"50\""), 2) << ventana.toStdString();
    EXPECT_TRUE(ventana.contains("CoproSocConyugalE=\"No\"")) << ventana.toStdString();
    delete frmAltaFacElecV33;
    frmAltaFacElecV33 = nullptr;
    w = nullptr;
    u = nullptr;
    EXPECT_EQ(desdeFilas(id, "3.3").toStdString(), ventana.toStdString());
}

}  // namespace
