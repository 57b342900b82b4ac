// Carta porte on CFDI 4.0 from the invoice window: the complement is 3.1,
// read back from the rows the save stored as the waybill's is, and its
// Mexican addresses carry the SAT's catalogue keys.  The stamped file passes
// the SAT schema, its original string is the SAT XSLT's and its seal
// verifies over it.  Beside it, the address rules themselves: a state by
// name or key, an unknown state, colonias by name, by key and with a bad
// key, and a foreign address that keeps its text.
#include "CartaPorteFixture.h"
#include "sales/factura/SelladoVentanaFactura.h"
#include "cfdi/TCFD.h"
#include "cfdi/TSelloDigital.h"
#include "cfdi/bindings/cfdv3340.h"
#include "platform/crypto/TOpenSSL.h"
#include "documents/ComplementoCartaPorte.h"
#include "documents/IdentificadoresCP.h"
#include "tests/support/CfdiTestSupport.h"
#include "tests/support/CorpusCfdi.h"
#include "tests/support/ServidorPrueba.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QDir>
#include <QFileInfo>

using namespace qv;

namespace {

const QString kUUID40 = QStringLiteral("7D2E3C4B-6A5F-4B8C-9D0E-1F2A3B4C5D6E");

class CartaPorte40 : public test::CartaPorteTest {
protected:
    void SetUp() override {
        CartaPorteTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        TfrmAltaFacElecV33::GenerarDocumento = &TfrmAltaFacElecV33::DocumentoCFDI;
        TfrmAltaFacElecV33::AjustarTimbrado = nullptr;
        qputenv("QUORVANTA_PAC_TIMEOUT", "5");
        ventaGravada(idSubcuenta, idProducto);
        if (HasFatalFailure()) return;
        ASSERT_GT(operador(5, QStringLiteral("B"), QString()), 0) << func->MensajeError.toStdString();
        // The SAT's colonias of the sender's, the addressee's and the
        // operator's postal codes.
        sqlFirm(
            QStringLiteral("INSERT INTO conta_general.\"catcp colonia\" (numcolonia, clavecolonia, clavecodpostal, "
                           "nomcolonia) VALUES (90, '0001', '44100', 'Centro'), (91, '0010', '45100', 'Centro')"));
        servidor = std::make_unique<prueba::ServidorPrueba>(
            [](const prueba::PeticionHttp &p) { return prueba::respuestaTimbrado(p, kUUID40); });
        db::Query q(firm(), QStringLiteral("UPDATE \"empresas folios\" SET nompac = 'Facturación Moderna', "
                                           "urltimbrado = :u, urltimbradoresp = :u, version = '4.0' "
                                           "WHERE nomcomprobante = 'Factura CFD'"));
        q.bind(QStringLiteral("u"), servidor->url(QStringLiteral("/timbrado")));
        q.exec();
    }
    void TearDown() override {
        documents::IdCCPFijo = nullptr;
        servidor.reset();
        qunsetenv("QUORVANTA_PAC_TIMEOUT");
        CartaPorteTest::TearDown();
    }
    QString mensajes() const { return dlg->texts().join(QLatin1Char('|')); }

    // A 4.0 invoice with one freight line and its carta porte captured.
    TfrmAltaFacElecV33 *captura() {
        dbmAdministrativo->NomArchivoRFC = true;
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecV40CartaPorte"));
        TfrmAltaFacElecV33 *w = frmAltaFacElecV33;
        if (!w) return nullptr;
        EXPECT_EQ(SelladoVentanaFactura(*w).Version(), QStringLiteral("4.0"));
        auto *u = w->ui.get();
        eligeCliente2(w, true);
        lineaFlete(w, idProducto, "Flete Guadalajara - Zapopan");

        u->edtTotalDistRec->setText(QStringLiteral("25"));
        ubicacion(
            w, "Origen",
            persona(QStringLiteral("Remitente"), QStringLiteral("EKU9003173C9"), QStringLiteral("Remitente Uno"), 901),
            "01/07/2026", "08:00:00");
        ubicacion(w, "Destino",
                  persona(QStringLiteral("Destinatario"), QStringLiteral("XIQB891116QE4"),
                          QStringLiteral("Destinatario Uno"), 902),
                  "02/07/2026", "", "25");
        mercancia(w, "10101500", "2", "10.5", "12", "10.5");
        u->edtNumTotalMerc->setText(QStringLiteral("1"));
        u->edtPesoBrutoTotal->setText(QStringLiteral("10.5"));
        autotransporte(w, false, "18.5");
        u->chkConDomicilio->setChecked(true);
        EXPECT_EQ(u->grdUbicacionesCP->rowCount(), 3) << mensajes().toStdString();
        EXPECT_EQ(u->grdMercancias->rowCount(), 2) << mensajes().toStdString();
        dlg->clear();
        return w;
    }
    // The stamped file of the invoice, the one XML of the invoices' folder.
    QString archivoTimbrado() {
        const QStringList xml = QDir(carpeta.filePath(QStringLiteral("FAC"))).entryList({QStringLiteral("*.xml")});
        return xml.size() == 1 ? carpeta.filePath(QStringLiteral("FAC/") + xml.first()) : QString();
    }

    std::unique_ptr<prueba::ServidorPrueba> servidor;
    int idSubcuenta = 0, idProducto = 0;
};

TEST_F(CartaPorte40, StampedInvoiceCarriesCartaPorte31WithTheSatKeys) {
    TfrmAltaFacElecV33 *w = captura();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();
    ASSERT_EQ(int(servidor->peticiones().size()), 1);

    const QString archivo = archivoTimbrado();
    ASSERT_FALSE(archivo.isEmpty());
    const test::ToolResult esquema = test::validateFile(archivo, QStringLiteral("cfdi40-with-complements.xsd"));
    if (esquema.found) {
        EXPECT_EQ(esquema.exitCode, 0) << esquema.output().toStdString();
    }
    const test::ToolResult sat = test::runTool(
        QStringLiteral("xsltproc"),
        {QStringLiteral("--nonet"),
         test::satPath(QStringLiteral("xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt")),
         archivo});
    TCFD leido(cfdi40);
    ASSERT_TRUE(leido.CargarArchivo(archivo));
    if (sat.found) {
        ASSERT_EQ(sat.exitCode, 0) << sat.output().toStdString();
        EXPECT_TRUE(sat.out.contains("|3.1|CCC")) << sat.out.toStdString();
        EXPECT_EQ(leido.CadenaOriginalUtf8().toStdString(), sat.out.toStdString());
        EXPECT_TRUE(VerificarSello(sat.out, leido.Comprobante->Get_Sello(),
                                   TOpenSSL().LeerCertificado(test::satCsd().cer), tdSHA256));
    }
    EXPECT_TRUE(leido.TieneTimbre());

    const qint64 id = uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"));
    const QString xml = texto(QStringLiteral("SELECT xml FROM \"facturas xml\" WHERE idfactura = :v"), id);
    EXPECT_TRUE(xml.contains(QStringLiteral("<cartaporte31:CartaPorte"))) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("cartaporte20")));
    const QString idccp = texto(QStringLiteral("SELECT idccp FROM \"facturas carta porte\" WHERE idfactura = :v"), id);
    EXPECT_EQ(idccp.size(), 36);
    EXPECT_TRUE(xml.contains(QStringLiteral("IdCCP=\"") + idccp + QLatin1Char('"')));
    EXPECT_EQ(texto(QStringLiteral("SELECT version FROM \"facturas carta porte\" WHERE idfactura = :v"), id),
              QStringLiteral("3.1"));
    EXPECT_TRUE(xml.contains(QStringLiteral("PesoBrutoVehicular=\"18.5\""))) << xml.toStdString();
    // Locations and operator in the SAT's keys: state, colonia; no free text
    // where a key belongs.
    EXPECT_EQ(xml.count(QStringLiteral("Estado=\"JAL\"")), 3) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("Estado=\"Jalisco\"")));
    EXPECT_EQ(xml.count(QStringLiteral("Colonia=\"0001\"")), 2);
    EXPECT_EQ(xml.count(QStringLiteral("Colonia=\"0010\"")), 1);
    EXPECT_FALSE(xml.contains(QStringLiteral("Colonia=\"Centro\"")));
    EXPECT_FALSE(xml.contains(QStringLiteral("Municipio=\"Guadalajara\"")));
}

// The carta porte invoice of the CFDI corpus in 4.0: the same bytes every
// time, the carta porte's id fixed as a new one would be given.  The
// invoice: one freight line of 8,500.00 with IVA 8,500.00 x 0.16 = 1,360.00,
// total 9,860.00.
TEST_F(CartaPorte40, TheStampedInvoiceIsTheCorpusDocument) {
    documents::IdCCPFijo = [] { return QStringLiteral("CCC7D2E3-C4B6-4A5F-9B8C-9D0E1F2A3B4C"); };
    TfrmAltaFacElecV33 *w = captura();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();
    ASSERT_EQ(int(servidor->peticiones().size()), 1);
    const QByteArray xml = test::documentoEnviado(*servidor);
    test::comparaConCorpus(QStringLiteral("factura-40-carta-porte"), xml, SelladoVentanaFactura(*w).CadenaOriginal());
    EXPECT_TRUE(xml.contains("IdCCP=\"CCC7D2E3-C4B6-4A5F-9B8C-9D0E1F2A3B4C\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("Total=\"9860\"")) << xml.toStdString();
}

// A location whose state the SAT's catalogue does not know is refused
// before anything is stored, sealed or sent.
TEST_F(CartaPorte40, UnknownStateIsRefusedBeforeTheSave) {
    TfrmAltaFacElecV33 *w = captura();
    ASSERT_NE(w, nullptr);
    qv::ui::Grid *g = w->ui->grdUbicacionesCP;
    g->setCell(16, 2, QStringLiteral("Narnia"));
    g->setCell(24, 2, QString());
    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM facturas"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(mensajes().contains(QStringLiteral("El estado Narnia no está en el catálogo del SAT")))
        << mensajes().toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), antes);
    EXPECT_TRUE(servidor->peticiones().isEmpty());
}

// The address rules, case by case, on the SAT catalogues the demo loads:
// postcode 64000 (Nuevo León, municipality 039) has the colonias 0001
// "Monterrey Centro" and 0002 "Obispado"; Monterrey is locality 07 of Nuevo
// León and Guadalajara municipality 039 of Jalisco; postcode 99999 has no
// row.
TEST_F(CartaPorte40, MexicanAddressesTakeTheSatKeysAndForeignOnesKeepTheirText) {
    struct Caso {
        const char *nombre;
        documents::DomicilioCP entra;
        documents::DomicilioCP sale;
        const char *rechazo;
    };
    const auto dom = [](const char *pais, const char *estado, const char *municipio, const char *localidad,
                        const char *colonia, const char *cp) {
        documents::DomicilioCP d;
        d.calle = QStringLiteral("Hidalgo");
        d.pais = QString::fromUtf8(pais);
        d.estado = QString::fromUtf8(estado);
        d.municipio = QString::fromUtf8(municipio);
        d.localidad = QString::fromUtf8(localidad);
        d.colonia = QString::fromUtf8(colonia);
        d.codigoPostal = QString::fromUtf8(cp);
        return d;
    };
    const Caso casos[] = {
        {"estado por nombre, colonia por nombre, municipio del código postal",
         dom("MEX", "NUEVO LEÓN", "Monterrey", "Monterrey", "Obispado", "64000"),
         dom("MEX", "NLE", "039", "07", "0002", "64000"), ""},
        {"estado sin acentos en minúsculas, colonia por clave", dom("MEX", "nuevo leon", "", "", "0001", "64000"),
         dom("MEX", "NLE", "", "", "0001", "64000"), ""},
        {"municipio por nombre, localidad desconocida se omite",
         dom("MEX", "Jalisco", "Guadalajara", "Villa Inventada", "", "99999"),
         dom("MEX", "JAL", "039", "", "", "99999"), ""},
        {"estado por clave, municipio y localidad por clave", dom("MEX", "nle", "026", "01", "", "64000"),
         dom("MEX", "NLE", "026", "01", "", "64000"), ""},
        {"estado desconocido",
         dom("MEX", "Narnia", "", "", "", "64000"),
         {},
         "El estado Narnia no está en el catálogo del SAT"},
        {"colonia que no es del código postal",
         dom("MEX", "NLE", "", "", "0099", "64000"),
         {},
         "La colonia 0099 no está en el catálogo del SAT para el código postal 64000"},
        {"colonia sin catálogo con clave bien formada", dom("MEX", "Jalisco", "", "", "0456", "99999"),
         dom("MEX", "JAL", "", "", "0456", "99999"), ""},
        {"colonia sin catálogo que no es clave",
         dom("MEX", "Jalisco", "", "", "Centro", "99999"),
         {},
         "La colonia Centro no es una clave de colonia del SAT (cuatro dígitos)"},
        {"colonia de cinco dígitos sin catálogo",
         dom("MEX", "Jalisco", "", "", "00456", "99999"),
         {},
         "La colonia 00456 no es una clave de colonia del SAT (cuatro dígitos)"},
        {"domicilio extranjero", dom("USA", "TX", "Webb", "Laredo", "Downtown", "78040"),
         dom("USA", "TX", "Webb", "Laredo", "Downtown", "78040"), ""},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        documents::DomicilioCP d = k.entra;
        const QString rechazo = documents::clavesDomicilioCP(firm(), d);
        EXPECT_EQ(rechazo, QString::fromUtf8(k.rechazo));
        if (*k.rechazo) continue;
        EXPECT_EQ((QStringList{d.pais, d.estado, d.municipio, d.localidad, d.colonia, d.codigoPostal}),
                  (QStringList{k.sale.pais, k.sale.estado, k.sale.municipio, k.sale.localidad, k.sale.colonia,
                               k.sale.codigoPostal}));
        EXPECT_EQ(d.calle, QStringLiteral("Hidalgo"));
    }
}

}  // namespace
