// The CFDI of a waybill saved on the demo firm: its 4.0 and 3.3 documents
// with their concepts and taxes, the carta porte 3.1 and 2.0 complements,
// and its stamping at the local provider: the stamped file passes the SAT
// schema and original string, a provider fault leaves the waybill saved and
// unstamped, and the next call stamps it.
#include "cfdi/TCFD.h"
#include "cfdi/TSelloDigital.h"
#include "cfdi/bindings/CartaPorte20_Intf.h"
#include "cfdi/bindings/CartaPorte20_Obj.h"
#include "cfdi/bindings/CartaPorte31_Intf.h"
#include "cfdi/bindings/CartaPorte31_Obj.h"
#include "cfdi/bindings/cfdv3340.h"
#include "freight/CFDIGuia.h"
#include "freight/TimbradoGuia.h"
#include "platform/crypto/TOpenSSL.h"
#include "platform/ui/Espera.h"
#include "tests/freight/GuiaGuardadaFixture.h"
#include "tests/freight/PACPruebaGuia.h"
// The fixture above prints texts already.
#define QV_PRINTTO_QSTRING
#include "tests/support/CfdiTestSupport.h"
#include "tests/support/CorpusCfdi.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/ServidorPrueba.h"
#include "tests/support/RelojTimbrado.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>

using namespace qv::documents;

namespace {

using namespace qv::freight;
using namespace cfdv3340;
using prueba::PeticionHttp;
using prueba::RespuestaHttp;
using qv::Currency;

// What the local provider does with a request: stamp it, answer with a fault, or leave it without
// an answer so that the caller runs into its timeout.
enum class ModoPAC { Timbra, Falla, Calla };

// The number fills the last group, padded to twelve digits: 900 gives a folio ending in
// 000000000900. The provider and the tests build folios with this same function, so a test can
// tell in advance which one it will receive.
QString uuidGuia(int n) {
    return QStringLiteral("5A1C0E2B-7D4F-4E6A-8B9C-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// Each test saves a waybill through guardaGuiaDemo, then either builds its documents directly or
// stamps it with parametros, which leads to the server started in SetUp. The test steers that
// server through modo and reads the counters afterwards.
class CFDIGuiaTest : public qv::test::GuiaGuardadaTest {
protected:
    void SetUp() override {
        GuiaGuardadaTest::SetUp();
        // The base may skip the test, and then nothing below is set up. TearDown still runs in
        // that case, so it has to cope with a server that was never created.
        if (IsSkipped()) return;
        ASSERT_TRUE(carpeta.isValid());
        // Set before any stamping, so that a request the provider leaves unanswered ends by this
        // limit. It belongs to the whole process, which is why TearDown removes it.
        qputenv("QUORVANTA_PAC_TIMEOUT", "1");
        // Two silent addresses can pass the wait dialog's threshold on a loaded
        // machine, and a dialog answered like any other cancels the second.
        qv::ui::Espera::UmbralMs = 600000;
        // A request is counted before the mode is looked at, so refused and unanswered ones count
        // as well. The mode is read once per request; a change made by the test takes effect from
        // the next one.
        servidor = std::make_unique<prueba::ServidorPrueba>([this](const PeticionHttp &p) -> RespuestaHttp {
            ++peticiones;
            const ModoPAC m = modo.load();
            if (m == ModoPAC::Calla) return prueba::sinRespuesta();
            if (m == ModoPAC::Falla)
                return prueba::respuestaFallaTimbrado(QStringLiteral("301"), QStringLiteral("XML mal formado"));
            // The counter grows only here, so the first stamp has number 1 and, after a successful
            // call, uuidGuia(timbres) is the folio just given.
            return prueba::respuestaTimbrado(p, uuidGuia(++timbres));
        });
    }
    void TearDown() override {
        // The server goes first because its handler uses members of this object. Those declared
        // after it, such as modo and the counters, would otherwise be destroyed before it, while a
        // request could still reach them.
        servidor.reset();
        qunsetenv("QUORVANTA_PAC_TIMEOUT");
        // The threshold is shared by the whole process; left at the high value, it would keep the
        // wait dialog away from the tests that run afterwards.
        qv::ui::Espera::UmbralMs = 2000;
        GuiaGuardadaTest::TearDown();
    }
    qint64 id(const char *sql, const QString &clave) {
        // Catalogue ids are looked up by their key, bound as :k, because the numbers belong to the
        // database. EXPECT is used since ASSERT cannot return from a function with a result: a
        // missing key marks the test as failed and the run goes on with the value found.
        const qint64 v = uno(QString::fromUtf8(sql), {{"k", clave}});
        EXPECT_GT(v, 0) << sql << " " << clave.toStdString();
        return v;
    }
    // The statement must name the waybill as :f. The qualified call is needed because this
    // overload hides the base's function of the same name.
    QString texto(const QString &sql, int idFactura) { return GuiaGuardadaTest::texto(sql, {{"f", idFactura}}); }

    // A waybill of 1,000.00 freight (retained IVA 4 %) and 100.00 insurance
    // at 16 % IVA, two packages, its carta porte with two goods rows; saved,
    // with the lines of its two charges as the save keeps them.
    int guardaGuiaDemo(const QString &version) {
        // The figures, names and dates set below reappear as literals in the tests and in the
        // corpus documents, so a change here has to be carried to both.
        GuiaAGuardar g = guia();
        Tfunc::FacturaMaestro &m = g.maestro;
        const int cliente = m.idCliente;
        m.numCliente = 301;
        m.nomCliente = QStringLiteral("ACEROS DEL NORTE");
        m.rfcCliente = QStringLiteral("ANO0501019A1");
        m.cpCliente = 64000;
        // One fixed time serves three places: the document's Fecha, the departure from the origin
        // and, a day later, the arrival.
        m.fechaFactura = QDateTime(QDate(2024, 6, 3), QTime(10, 30, 15));
        m.porcIVA = Currency(16);
        m.tieneRetenciones = true;
        m.porcRetIVA = Currency(4);
        // The header is stated by hand and has to agree with the sums of the charge lines further
        // down: IVA 160 + 16 = 176, retention 40 + 0 = 40 and total 1,120 + 116 = 1,236.
        m.importe = m.subtotal = Currency(1100);
        m.iva = Currency(176);
        m.subtotalAntRet = Currency(1276);
        m.retIVA = Currency(40);
        m.totalPagar = Currency(1236);
        m.totalPagarLetra = QStringLiteral("MIL DOSCIENTOS TREINTA Y SEIS PESOS 00/100 M.N.");
        m.version = version;
        m.lugarExp = QStringLiteral("64000");
        m.condPago = QStringLiteral("Crédito a 30 días");
        m.idCatRegimen = int(
            id("SELECT idcatregimenfiscal FROM \"cat regimenfiscal\" WHERE cveregimen = :k", QStringLiteral("601")));
        m.idCatUsoCFDI =
            int(id("SELECT idcatusocfdi FROM \"cat usocfdi\" WHERE cveusocfdi = :k", QStringLiteral("G03")));
        m.idCatFormaPago =
            int(id("SELECT idcatformapago FROM \"cat formapago\" WHERE cveformapago = :k", QStringLiteral("99")));
        // Deferred payment, PPD, goes together with payment form 99, so these two keys must be
        // changed as a pair.
        m.idCatMetodoPago =
            int(id("SELECT idcatmetodopago FROM \"cat metodopago\" WHERE cvemetodopago = :k", QStringLiteral("PPD")));
        g.flete.seguro = Currency(100);
        const int cuentaCliente =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :c"), {{"c", cliente}}));
        // Debit and credit are equal, but the customer is charged 1,276.00, which is 40.00 more
        // than the waybill's total because the retention has no movement. For that reason every
        // test that saves this waybill calls librosRotosAProposito beforehand.
        g.asiento.movimientos = {{QStringLiteral("Cargo"), cuentaCliente, Currency(1276), {}, {}},
                                 {QStringLiteral("Abono"), cuenta("Flete"), Currency(1276), {}, {}}};

        const int mex = int(id("SELECT idcatpais FROM \"cat pais\" WHERE cvepais = :k", QStringLiteral("MEX")));
        CartaPorteAGuardar cp;
        // The carta porte is saved as 3.1 whatever the waybill's own version is; the 3.3 document
        // writes the same data as a 2.0 complement.
        cp.version = QStringLiteral("3.1");
        cp.idCCP = idCCPFijo;
        // The count and the gross weight are typed in and must match the goods rows below: two
        // rows of 750 kg make 1,500 kg.
        cp.numTotalMerc = 2;
        cp.totalDistRecKm = Currency(790);
        cp.pesoBrutoTotal = Currency(1500);
        // The weight unit, chosen for the company as the catalogue filter does.
        qv::db::Query(business(), QStringLiteral("INSERT INTO \"catcp clave unidad peso empresa\" (idempresa, "
                                                 "idcatcpclaveunidadpeso, claveunidad, nomunidad) SELECT 1, "
                                                 "idcatcpclaveunidadpeso, claveunidad, nomunidad FROM conta_general."
                                                 "\"catcp clave unidad peso\" WHERE claveunidad = 'KGM' AND NOT EXISTS "
                                                 "(SELECT 1 FROM \"catcp clave unidad peso empresa\" WHERE "
                                                 "idempresa = 1 AND claveunidad = 'KGM')"))
            .exec();
        // Read after the insert above, so the row is there whether this call or an earlier one
        // added it. The insert adds nothing when the unit already exists, which matters because
        // some tests save several waybills.
        cp.idCatCPClaveUnidadPeso =
            int(id("SELECT idcatcpclaveunidadpeso FROM \"catcp clave unidad peso empresa\" "
                   "WHERE idempresa = 1 AND claveunidad = :k",
                   QStringLiteral("KGM")));
        const struct {
            const char *tipo;
            int numero;
            // Inside this table cp is the postcode; outside it, the name is the carta porte being
            // filled.
            const char *rfc, *nombre, *estado, *cp;
        } ubicaciones[] = {{"Origen", 1, "ANO0501019A1", "ACEROS DEL NORTE", "NLE", "64000"},
                           {"Destino", 1, "GORL850303AB1", "LAURA GÓMEZ RÍOS", "JAL", "44160"}};
        for (const auto &u : ubicaciones) {
            Tfunc::CartaPorteUbicacion x;
            x.tipoUbicacion = QString::fromUtf8(u.tipo);
            // Both places have number 1. Their ids still differ, since idUbicacionCP puts a
            // different prefix on each: OR000001 for the origin and DE000001 for the destination.
            x.numUbicacion = u.numero;
            x.rfcRemDest = QString::fromUtf8(u.rfc);
            x.nomRemDest = QString::fromUtf8(u.nombre);
            // The origin takes the waybill's own time, 2024-06-03 10:30:15, and the destination
            // the same hour on the next day, so the arrival comes after the departure.
            x.fechaHoraSalLlega = m.fechaFactura.addDays(x.tipoUbicacion == QLatin1String("Origen") ? 0 : 1);
            x.calle = QStringLiteral("AV. INDUSTRIAL");
            x.idPais = mex;
            // The country is part of the search so that a key of another country cannot match, and
            // MIN settles on one row if the catalogue repeats the state.
            x.idCatEstado =
                int(id("SELECT MIN(idcatestado) FROM \"cat estado\" WHERE cvepais = 'MEX' AND cveestado = :k",
                       QString::fromUtf8(u.estado)));
            x.codigoPostal = QString::fromUtf8(u.cp);
            cp.ubicaciones.push_back(x);
        }
        // The two goods cover both outcomes of MaterialPeligroso: the complements leave it empty
        // for the first and state "Sí" for the second. Their order counts, because the complement
        // test reads them by index.
        const struct {
            const char *clave;
            bool peligroso;
        } bienes[] = {{"10101500", false}, {"12352104", true}};
        for (const auto &b : bienes) {
            Tfunc::CartaPorteMercancia x;
            x.idCatCPCatProdServ =
                int(id("SELECT idcatcpcatprodserv FROM \"catcp catalogo productos servicios empresa\" "
                       "WHERE idempresa = 1 AND claveprodserv = :k",
                       QString::fromUtf8(b.clave)));
            x.cveBienesTransp = QString::fromUtf8(b.clave);
            x.nomBienesTransp = QStringLiteral("Mercancía ") + x.cveBienesTransp;
            x.cantidad = qv::Rate::fromString(QStringLiteral("12.5"));
            x.cveUnidad = QStringLiteral("H87");
            x.unidad = QStringLiteral("Pieza");
            x.materialPeligroso = b.peligroso;
            if (b.peligroso) {
                // Sulphuric acid, UN 1830, in rigid plastic boxes: a dangerous
                // good names its key and its packaging.
                x.cveMatPelig = QStringLiteral("1830");
                // This lookup does not pass through id(): without a row for 1830 it yields 0 and
                // the test goes on. The packaging below does use id(), so a missing 4H2 fails the
                // test.
                x.idCatCPMatPeligroso = int(uno(QStringLiteral("SELECT COALESCE(MIN(idcacpmatpeligroso), 0) FROM "
                                                               "\"catcp material peligroso\" WHERE clavematpeligroso = '1830'")));
                x.idCatCPTipoEmbalaje = int(id("SELECT idcacptipoembalaje FROM \"catcp tipoembalaje\" WHERE clavetipoemb = :k",
                                               QStringLiteral("4H2")));
            }
            x.pesoEnKg = Currency(750);
            x.valorMerc = qv::Rate::fromString(QStringLiteral("25000.75"));
            x.idCatMoneda =
                int(id("SELECT idcatmoneda FROM \"cat moneda\" WHERE cvemoneda = :k", QStringLiteral("MXN")));
            cp.mercancias.push_back(x);
        }
        Tfunc::CartaPorteAutotransporte a;
        a.idCatCPTipoPermiso =
            int(id("SELECT idcatcptipopermiso FROM \"catcp tipopermiso\" WHERE clavetipopermiso = :k", "TPAF01"));
        a.numPermisoSCT = QStringLiteral("SCT-0001-2024");
        a.idCatCPConfigAuto =
            int(id("SELECT idcatcpconfigauto FROM \"catcp configautotransporte\" WHERE cveconfigauto = :k", "C3"));
        a.placaVM = QStringLiteral("AB1234C");
        a.anioModeloVM = 2020;
        // Only carta porte 3.1 states this weight; the complement test expects "20" there and no
        // such attribute in 2.0.
        a.pesoBrutoVehicular = Currency(20);
        a.nomSegRespCivil = QStringLiteral("Seguros del Norte");
        a.polSegRespCivil = QStringLiteral("RC-2024-001");
        // The trailer's subtype and its plate travel in the same record as the vehicle, and the
        // documents write them out as the first entry of Remolques.
        a.idCatCPSubTipoRem =
            int(id("SELECT idcatcpsubtiporem FROM \"catcp subtiporem\" WHERE cvesubtiporem = :k", "CTR004"));
        a.placaRem = QStringLiteral("RM4321");
        cp.autotransportes.push_back(a);
        Tfunc::CartaPorteFigura f;
        f.idCatCPFiguraTransporte =
            int(id("SELECT idcacpfiguratransporte FROM \"catcp figuratransporte\" WHERE clavefiguratrans = :k", "01"));
        f.rfcFigura = QStringLiteral("GORL850303AB1");
        f.numLicencia = QStringLiteral("LIC-55443");
        f.nombreFigura = QStringLiteral("JUAN PÉREZ");
        f.idCatPais = f.idPais = mex;
        f.calle = QStringLiteral("AV. CONSTITUCIÓN");
        // Saved as a name on purpose of the lookup: the documents have to turn it into the key
        // NLE. The address test overwrites this same column with a state that has no key.
        f.estado = QStringLiteral("NUEVO LEÓN");
        // The postcode against which the address test checks the colonia, and which its expected
        // message repeats.
        f.codigoPostal = QStringLiteral("64000");
        cp.figuras.push_back(f);
        g.cartaPorte = cp;

        // The charge lines, as the window hands them to the save.
        const int prodServ =
            int(id("SELECT idcatalogoprodserv FROM \"cat claveprodserv\" WHERE claveprodserv = :k", "78101802"));
        const int unidad = int(id("SELECT idcatclaveunidad FROM \"cat claveunidad\" WHERE claveunidad = :k", "E48"));
        std::vector<Tfunc::FacturaDetalle> lineas;
        // Each row gives the charge's fixed name, its net amount and its retention. Only the
        // freight has one, 4 % of 1,000 = 40; the name serves both as the line's description and
        // as the key of its account.
        for (const auto &[cargo, importe, ret] : {std::tuple{"Flete", 1000, 40}, std::tuple{"Seguro", 100, 0}}) {
            Tfunc::FacturaDetalle d;
            d.descripcion = QString::fromUtf8(cargo);
            d.precioUnitario = qv::Rate(importe);
            d.cantidad = Currency(1);
            d.importe = d.subtotal = Currency(importe);
            d.porcentajeIVA = Currency(16);
            // Whole-number arithmetic, exact for these amounts: 1000 x 16 / 100 = 160 and 100 x 16
            // / 100 = 16. An amount such as 130 would lose its cents, giving 20 in place of 20.80.
            d.iva = Currency(importe * 16 / 100);
            d.subtotalAntRet = d.subtotal + d.iva;
            d.tieneRetenciones = ret > 0;
            d.porcentajeRetIVA = ret > 0 ? Currency(4) : Currency();
            d.retIVA = Currency(ret);
            // Freight comes to 1,000 + 160 - 40 = 1,120 and insurance to 100 + 16 - 0 = 116, which
            // together make the header's 1,236.
            d.totalPagar = d.subtotalAntRet - d.retIVA;
            d.idCuentaContable = cuenta(cargo);
            d.idCatProdServ = prodServ;
            d.idCatClaveUnidad = unidad;
            lineas.push_back(d);
        }
        g.lineas = lineas;
        const GuiaGuardada r = guardaGuia(g);
        EXPECT_GT(r.idFactura, 0) << r.error.toStdString();
        // Zero tells the caller that nothing was saved. The tests assert a positive id right after
        // the call, which stops them there.
        if (r.idFactura <= 0) return 0;
        // Keeps the id of the latest save only; a test that saves twice sees the second waybill's.
        idCCP = r.idCCP;
        return r.idFactura;
    }
    int cuenta(const char *fijo) {
        // Major accounts are left out, and the lowest id is taken when several accounts of the
        // company carry the same fixed name.
        return int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                      "WHERE idempresa = 1 AND nomcuentafijo = :n AND esctamayor = 0"),
                       {{"n", QString::fromUtf8(fijo)}}));
    }

    TimbradoGuiaParametros parametros(const QString &version) {
        const qv::test::SatCsd csd = qv::test::satCsd();
        TimbradoGuiaParametros p;
        TimbradoCFDI::Opciones &o = p.opciones;
        // This assignment replaces the whole set of options, so it has to come before the
        // individual settings below; o refers to the options inside p, and no copying back is
        // needed.
        o = opcionesTimbradoGuia(version);
        o.rutaCertificado = csd.cer;
        o.rutaLlave = csd.key;
        o.claveLlave = csd.password;
        o.sellar = true;
        // Both paths lie in the temporary folder, which disappears with the fixture. The tests
        // look for the stamped file there, under the name the stamping returns.
        o.rutaSalida = carpeta.path();
        o.rutaPrograma = carpeta.path() + QLatin1Char('/');
        // Needs the running server, so parametros can be called only between SetUp and TearDown.
        qv::test::cuentaPACPrueba(o, *servidor);
        // The notices end up in the fixture's list, where a test can require that there were none.
        // The function holds this object, so the parameters must not outlive the test.
        p.aviso = [this](const QString &t) { avisos << t; };
        return p;
    }

    // The file passes the SAT schema of its version and its original string
    // is the one the SAT's XSLT makes, over which its seal verifies.
    void compruebaConLaSAT(const QString &archivo, bool v33) {
        SCOPED_TRACE(archivo.toStdString());
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line,
        // already marked as failed.
        ASSERT_TRUE(QFileInfo::exists(archivo));
        const qv::test::ToolResult esquema =
            qv::test::validateFile(archivo, v33 ? QStringLiteral("cfdi33-with-complements.xsd")
                                                : QStringLiteral("cfdi40-with-complements.xsd"));
        // Where the validating tool is not installed, this check is passed over and the remaining
        // ones still run.
        if (esquema.found) {
            EXPECT_EQ(esquema.exitCode, 0) << esquema.output().toStdString();
        }
        const QString xslt =
            v33 ? QStringLiteral("xslt/sitio_internet/cfd/3/cadenaoriginal_3_3/cadenaoriginal_3_3.xslt")
                : QStringLiteral("xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt");
        // The option --nonet keeps xsltproc from fetching anything over the network, so the style
        // sheets have to be found in the local SAT folder.
        const qv::test::ToolResult sat = qv::test::runTool(
            QStringLiteral("xsltproc"), {QStringLiteral("--nonet"), qv::test::satPath(xslt), archivo});
        TCFD leido(v33 ? cfdi33 : cfdi40);
        // Loaded whether or not xsltproc was found, because the check for the stamp at the end
        // needs the document in either case.
        ASSERT_TRUE(leido.CargarArchivo(archivo));
        if (sat.found) {
            ASSERT_EQ(sat.exitCode, 0) << sat.output().toStdString();
            EXPECT_EQ(leido.CadenaOriginalUtf8().toStdString(), sat.out.toStdString());
            // The seal is verified over the string xsltproc produced, not over the program's own,
            // so it has to hold for what the SAT's style sheet makes of the file.
            EXPECT_TRUE(VerificarSello(sat.out, leido.Comprobante->Get_Sello(),
                                       TOpenSSL().LeerCertificado(qv::test::satCsd().cer), tdSHA256));
        }
        EXPECT_TRUE(leido.TieneTimbre());
    }

    QTemporaryDir carpeta;
    std::unique_ptr<prueba::ServidorPrueba> servidor;
    // Stamping is the starting mode, so only a test about failures needs to change it.
    std::atomic<ModoPAC> modo{ModoPAC::Timbra};
    // Both the server's handler and the test body use these, hence the atomics. A test may set
    // peticiones back to zero between cases; timbres has to keep growing, or two waybills would
    // receive the same folio.
    std::atomic<int> timbres{0}, peticiones{0};
    // The carta porte id that guardaGuia returned for the latest waybill, for comparison with what
    // the documents state.
    QString idCCP;
    // The id the carta porte is saved with; empty: a new one.
    QString idCCPFijo;
    QStringList avisos;
};

// ------------------------------------------------------------ the document

TEST_F(CFDIGuiaTest, TheDocumentHasOneConceptPerChargeWithItsTaxesAndTheIvaByRate) {
    qv::test::librosRotosAProposito(
        "da a mano el asiento de la guía, que carga al cliente 1,276.00 sin la retención de IVA; la guía suma "
        "1,236.00");
    const int idFactura = guardaGuiaDemo(QStringLiteral("4.0"));
    ASSERT_GT(idFactura, 0);
    // The waybill is saved once, as 4.0, and both documents are built from it: the function called
    // decides the version here, not the one stored.
    for (const bool v40 : {true, false}) {
        SCOPED_TRACE(v40 ? "4.0" : "3.3");
        CFDIGuia d = v40 ? documentoGuia40(business(), idFactura) : documentoGuia33(business(), idFactura);
        ASSERT_TRUE(d) << d.error.toStdString();
        TXMLComprobante *c = d.cfd->Comprobante;
        EXPECT_EQ(d.serieFolio, QStringLiteral("G") + c->Get_Folio());
        EXPECT_EQ(c->Get_Fecha(), QStringLiteral("2024-06-03T10:30:15"));
        EXPECT_EQ(c->Get_SubTotal(), QStringLiteral("1100"));
        // No charge has a discount: the document states none (CFDI40111
        // leaves the attribute out when no concept carries one).
        EXPECT_FALSE(c->HasAttribute(QStringLiteral("Descuento")));
        EXPECT_EQ(c->Get_Total(), QStringLiteral("1236"));
        EXPECT_EQ(c->Get_Moneda(), QStringLiteral("MXN"));
        EXPECT_EQ(c->Get_FormaPago(), QStringLiteral("99"));
        EXPECT_EQ(c->Get_MetodoPago(), QStringLiteral("PPD"));
        // Exportacion, DomicilioFiscalReceptor, ObjetoImp and the Base of the overall transfer are
        // expected in 4.0 only; in 3.3 each of them has to read back as empty.
        EXPECT_EQ(c->Get_Exportacion(), v40 ? QStringLiteral("01") : QString());
        EXPECT_EQ(c->Get_Emisor()->Get_Rfc(), QStringLiteral("EKU9003173C9"));
        EXPECT_EQ(c->Get_Receptor()->Get_Rfc(), QStringLiteral("ANO0501019A1"));
        EXPECT_EQ(c->Get_Receptor()->Get_DomicilioFiscalReceptor(), v40 ? QStringLiteral("64000") : QString());
        EXPECT_EQ(c->Get_Receptor()->Get_UsoCFDI(), QStringLiteral("G03"));

        // The freight's concept describes the packages carried instead of the word "Flete", while
        // the insurance keeps its line's description. A null retention means the concept has none.
        const struct {
            const char *descripcion, *noIdentificacion, *importe, *iva, *retencion;
        } esperados[] = {{"Tarimas de acero Rollos de lámina", "4", "1000", "160", "40"},
                         {"Seguro", "5", "100", "16", nullptr}};
        TXMLConceptos *k = c->Get_Conceptos();
        // Has to stop the test on a mismatch: the loop runs up to the document's count and would
        // otherwise read past the end of the expected rows.
        ASSERT_EQ(k->Count(), int(std::size(esperados)));
        for (int i = 0; i < k->Count(); ++i) {
            SCOPED_TRACE(i);
            TXMLConcepto *x = k->Get_Concepto(i);
            EXPECT_EQ(x->Get_Descripcion(), QString::fromUtf8(esperados[i].descripcion));
            EXPECT_EQ(x->Get_NoIdentificacion(), QString::fromUtf8(esperados[i].noIdentificacion));
            EXPECT_EQ(x->Get_ClaveProdServ(), QStringLiteral("78101802"));
            EXPECT_EQ(x->Get_ClaveUnidad(), QStringLiteral("E48"));
            EXPECT_EQ(x->Get_Importe(), QString::fromUtf8(esperados[i].importe));
            EXPECT_EQ(x->Get_ObjetoImp(), v40 ? QStringLiteral("02") : QString());
            ASSERT_EQ(x->Get_Impuestos()->Get_Traslados()->Count(), 1);
            EXPECT_EQ(x->Get_Impuestos()->Get_Traslados()->Get_Traslado(0)->Get_Importe(),
                      QString::fromUtf8(esperados[i].iva));
            EXPECT_EQ(x->Get_Impuestos()->Get_Traslados()->Get_Traslado(0)->Get_TasaOCuota(),
                      QStringLiteral("0.160000"));
            // Only the presence of a retention is compared per concept; its amount is covered by
            // the overall total of 40 below.
            EXPECT_EQ(x->Get_Impuestos()->Get_Retenciones()->Count(), esperados[i].retencion ? 1 : 0);
        }
        TXMLImpuestos *imp = c->Get_Impuestos();
        EXPECT_EQ(imp->Get_TotalImpuestosTrasladados(), QStringLiteral("176"));
        EXPECT_EQ(imp->Get_TotalImpuestosRetenidos(), QStringLiteral("40"));
        // Both charges are at 16 %, so the document adds them into a single transfer: 160 + 16 =
        // 176 on a base of 1,000 + 100 = 1,100.
        ASSERT_EQ(imp->Get_Traslados()->Count(), 1);
        EXPECT_EQ(imp->Get_Traslados()->Get_Traslado(0)->Get_Importe(), QStringLiteral("176"));
        EXPECT_EQ(imp->Get_Traslados()->Get_Traslado(0)->Get_Base(), v40 ? QStringLiteral("1100.00") : QString());
        ASSERT_TRUE(d.cartaPorte.has_value());
        // Both versions must read the id that was saved, although the 2.0 complement has no place
        // to write it.
        EXPECT_EQ(d.cartaPorte->idCCP, idCCP);
    }
}

TEST_F(CFDIGuiaTest, RelatedCfdiAndTwoIvaRatesWhoseTransfersAddUpToTheWaybillsIva) {
    qv::test::librosRotosAProposito(
        "da a mano el asiento de la guía, que carga al cliente 1,276.00 sin la retención de IVA; la guía suma "
        "1,236.00");
    // The first waybill serves only as the one referred to; the second is the one whose documents
    // are examined.
    const int relacionada = guardaGuiaDemo(QStringLiteral("4.0"));
    const int idFactura = guardaGuiaDemo(QStringLiteral("4.0"));
    ASSERT_GT(relacionada, 0);
    ASSERT_GT(idFactura, 0);
    const auto ejecuta = [this](const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> v) {
        qv::db::Query q(business(), sql);
        for (const auto &[n, x] : v) q.bind(QString::fromLatin1(n), x);
        q.exec();
    };
    // Number 900 is well away from the folios the local provider gives out, which count up from 1.
    const QString uuid = uuidGuia(900);
    ejecuta(QStringLiteral("UPDATE facturas SET uuid = :u WHERE idfactura = :f"), {{"u", uuid}, {"f", relacionada}});
    // The column holds ten-thousandths, so 80100 adds 8.01 and the waybill's IVA becomes 184.01.
    // The line added below brings only 8.00, and the spare cent shows which rate absorbs a
    // difference.
    ejecuta(QStringLiteral("UPDATE facturas SET tienecfdirel = 1, iva = iva + 80100 WHERE idfactura = :f"),
            {{"f", idFactura}});
    const int tipo =
        int(id("SELECT idcattiporelacion FROM \"cat tiporelacion\" WHERE cvetiporelacion = :k", QStringLiteral("04")));
    ejecuta(QStringLiteral("INSERT INTO \"facturas cfdi relacionados\" (idfactura, idfacturarel, idcattiporelacion) "
                           "VALUES (:f, :r, :t)"),
            {{"f", idFactura}, {"r", relacionada}, {"t", tipo}});
    // Another charge at the border rate of 8 %.
    Tfunc::FacturaDetalle d;
    // The line is added straight to the saved waybill. Of the header only the IVA was raised to go
    // with it, so this test looks at the taxes and leaves the subtotal and the total alone.
    d.idFactura = idFactura;
    d.descripcion = QStringLiteral("Otros");
    d.cantidad = Currency(1);
    d.importe = d.subtotal = Currency(100);
    d.porcentajeIVA = Currency(8);
    d.iva = Currency(8);
    d.idCuentaContable = cuenta("Otros");
    d.fechaRegistro = QDateTime(QDate(2024, 6, 3), QTime(10, 0));
    ASSERT_GT(func->AltaFacturaDetalle(d), 0) << func->MensajeError.toStdString();

    for (const bool v40 : {true, false}) {
        SCOPED_TRACE(v40 ? "4.0" : "3.3");
        CFDIGuia doc = v40 ? documentoGuia40(business(), idFactura) : documentoGuia33(business(), idFactura);
        ASSERT_TRUE(doc) << doc.error.toStdString();
        TXMLComprobante *c = doc.cfd->Comprobante;
        const QString xml = c->XML();
        // The space at the end of the search text makes it match the opening tag with its
        // attributes and not the closing one. The 3.3 document is expected to carry no relation at
        // all.
        EXPECT_EQ(xml.count(QStringLiteral("CfdiRelacionados ")), v40 ? 1 : 0);
        EXPECT_EQ(xml.contains(QStringLiteral("UUID=\"") + uuid), v40);
        if (v40) {
            EXPECT_EQ(c->Get_CfdiRelacionados()->Get_TipoRelacion(), QStringLiteral("04"));
        }
        EXPECT_EQ(c->Get_Conceptos()->Count(), 3);
        TXMLTraslados *t = c->Get_Impuestos()->Get_Traslados();
        // One transfer per rate, the lower rate first: 8 % at index 0 and 16 % at index 1.
        ASSERT_EQ(t->Count(), 2);
        EXPECT_EQ(t->Get_Traslado(0)->Get_TasaOCuota(), QStringLiteral("0.080000"));
        EXPECT_EQ(t->Get_Traslado(0)->Get_Importe(), QStringLiteral("8"));
        EXPECT_EQ(t->Get_Traslado(1)->Get_TasaOCuota(), QStringLiteral("0.160000"));
        // The last rate takes what the others leave of the waybill's IVA.
        EXPECT_EQ(t->Get_Traslado(1)->Get_Importe(), QStringLiteral("176.01"));
        // The sum of the transfers, 8 + 176.01, equals the IVA stored on the waybill, 176 + 8.01.
        EXPECT_EQ(c->Get_Impuestos()->Get_TotalImpuestosTrasladados(), QStringLiteral("184.01"));
    }
}

TEST_F(CFDIGuiaTest, AWaybillWithIvaButNoLinesHasNoDocument) {
    qv::test::librosRotosAProposito(
        "da a mano el asiento de la guía, que carga al cliente 1,276.00 sin la retención de IVA; la guía suma "
        "1,236.00");
    const int idFactura = guardaGuiaDemo(QStringLiteral("4.0"));
    ASSERT_GT(idFactura, 0);
    // The header keeps its 176.00 of IVA while the lines that explain it are gone, which is the
    // disagreement the error reports.
    qv::db::Query q(business(), QStringLiteral("DELETE FROM \"facturas detalles\" WHERE idfactura = :f"));
    q.bind(QStringLiteral("f"), idFactura);
    q.exec();
    const CFDIGuia d = documentoGuia(business(), idFactura);
    EXPECT_FALSE(d);
    EXPECT_EQ(d.error, QStringLiteral(" Hay errores en el iva de la factura. "));
    // An id that belongs to no waybill also gives a result that tests false, so callers have one
    // check for both situations.
    EXPECT_FALSE(documentoGuia(business(), idFactura + 1000));
}

// An address whose state the SAT's catalogue does not know, or whose colonia
// is not among its postcode's, leaves no document of either version: the
// waybill never goes without its carta porte, nor with names for keys.
TEST_F(CFDIGuiaTest, AWaybillWithAnAddressOutOfTheSatCataloguesHasNoDocument) {
    qv::test::librosRotosAProposito(
        "da a mano el asiento de la guía, que carga al cliente 1,276.00 sin la retención de IVA; la guía suma "
        "1,236.00");
    const int idFactura = guardaGuiaDemo(QStringLiteral("4.0"));
    ASSERT_GT(idFactura, 0);
    // The cases run one after the other on the same row. The second one sets a known state again,
    // so that only the colonia is left to object to; without that the first error would come back.
    const struct {
        const char *sql, *error;
    } casos[] = {
        {"UPDATE \"facturas carta porte figuratransporte\" SET estado = 'Narnia', idcatestado = 0 "
         "WHERE idfactura = :f",
         "El estado Narnia no está en el catálogo del SAT"},
        {"UPDATE \"facturas carta porte figuratransporte\" SET estado = 'Nuevo León', colonia = 'Centro' "
         "WHERE idfactura = :f",
         "La colonia Centro no está en el catálogo del SAT para el código postal 64000"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.error);
        qv::db::Query q(business(), QString::fromUtf8(k.sql));
        q.bind(QStringLiteral("f"), idFactura);
        q.exec();
        // Both versions must refuse with the same text, so the loop goes over the two functions
        // themselves.
        for (auto documento : {&documentoGuia40, &documentoGuia33}) {
            const CFDIGuia d = documento(business(), idFactura);
            EXPECT_FALSE(d);
            EXPECT_EQ(d.error, QString::fromUtf8(k.error));
        }
    }
}

// ------------------------------------------------------------ the complements

TEST_F(CFDIGuiaTest, TheCartaPorteComplementsOfBothVersions) {
    qv::test::librosRotosAProposito(
        "da a mano el asiento de la guía, que carga al cliente 1,276.00 sin la retención de IVA; la guía suma "
        "1,236.00");
    const int idFactura = guardaGuiaDemo(QStringLiteral("4.0"));
    ASSERT_GT(idFactura, 0);
    // Read from the database once; both complements are filled from this one value, so any
    // difference between them comes from the functions that fill them.
    const std::optional<CartaPorteCFDI> cp = cartaPorteGuardada(business(), idFactura);
    ASSERT_TRUE(cp.has_value());
    CartaPorte31_Obj::TCartaPorte31 h31;
    llenaCartaPorte31(*cp, h31);
    CartaPorte20_Obj::TCartaPorte20 h20;
    llenaCartaPorte20(*cp, h20);
    // These point into h31 and h20, which therefore have to stay in scope until the last
    // comparison.
    auto *r31 = h31.Complemento;
    auto *r20 = h20.Complemento;
    const struct {
        const char *que;
        // For the id and the vehicle's weight, which 2.0 does not have, the second value is "sí"
        // if the attribute's name turns up anywhere in the XML. The expected value is empty, so a
        // stray attribute fails the row.
        QString v31, v20;
    } casos[] = {
        {"Version", r31->GetVersion(), r20->GetVersion()},
        {"IdCCP", r31->GetIdCCP(),
         h20.XMLDoc.XML().contains(QStringLiteral("IdCCP")) ? QStringLiteral("sí") : QString()},
        {"TranspInternac", r31->GetTranspInternac(), r20->GetTranspInternac()},
        {"TotalDistRec", r31->GetTotalDistRec(), r20->GetTotalDistRec()},
        {"origen", r31->GetUbicaciones()->GetUbicacion(0)->GetTipoUbicacion(),
         r20->GetUbicaciones()->GetUbicacion(0)->GetTipoUbicacion()},
        {"fecha de salida", r31->GetUbicaciones()->GetUbicacion(0)->GetFechaHoraSalidaLlegada(),
         r20->GetUbicaciones()->GetUbicacion(0)->GetFechaHoraSalidaLlegada()},
        {"distancia del origen", r31->GetUbicaciones()->GetUbicacion(0)->GetDistanciaRecorrida(),
         r20->GetUbicaciones()->GetUbicacion(0)->GetDistanciaRecorrida()},
        {"distancia del destino", r31->GetUbicaciones()->GetUbicacion(1)->GetDistanciaRecorrida(),
         r20->GetUbicaciones()->GetUbicacion(1)->GetDistanciaRecorrida()},
        {"estado del destino", r31->GetUbicaciones()->GetUbicacion(1)->GetDomicilio()->GetEstado(),
         r20->GetUbicaciones()->GetUbicacion(1)->GetDomicilio()->GetEstado()},
        {"RFC del destino", r31->GetUbicaciones()->GetUbicacion(1)->GetRFCRemitenteDestinatario(),
         r20->GetUbicaciones()->GetUbicacion(1)->GetRFCRemitenteDestinatario()},
        {"unidad de peso", r31->GetMercancias()->GetUnidadPeso(), r20->GetMercancias()->GetUnidadPeso()},
        {"cantidad", r31->GetMercancias()->GetMercancia()->Items(0)->GetCantidad(),
         r20->GetMercancias()->GetMercancia()->Items(0)->GetCantidad()},
        {"valor", r31->GetMercancias()->GetMercancia()->Items(0)->GetValorMercancia(),
         r20->GetMercancias()->GetMercancia()->Items(0)->GetValorMercancia()},
        {"nunca peligroso", r31->GetMercancias()->GetMercancia()->Items(0)->GetMaterialPeligroso(),
         r20->GetMercancias()->GetMercancia()->Items(0)->GetMaterialPeligroso()},
        {"quizá peligroso", r31->GetMercancias()->GetMercancia()->Items(1)->GetMaterialPeligroso(),
         r20->GetMercancias()->GetMercancia()->Items(1)->GetMaterialPeligroso()},
        {"permiso", r31->GetMercancias()->GetAutotransporte()->GetPermSCT(),
         r20->GetMercancias()->GetAutotransporte()->GetPermSCT()},
        {"configuración", r31->GetMercancias()->GetAutotransporte()->GetIdentificacionVehicular()->GetConfigVehicular(),
         r20->GetMercancias()->GetAutotransporte()->GetIdentificacionVehicular()->GetConfigVehicular()},
        {"peso vehicular",
         r31->GetMercancias()->GetAutotransporte()->GetIdentificacionVehicular()->GetPesoBrutoVehicular(),
         h20.XMLDoc.XML().contains(QStringLiteral("PesoBrutoVehicular")) ? QStringLiteral("sí") : QString()},
        {"remolque", r31->GetMercancias()->GetAutotransporte()->GetRemolques()->GetRemolque(0)->GetSubTipoRem(),
         r20->GetMercancias()->GetAutotransporte()->GetRemolques()->GetRemolque(0)->GetSubTipoRem()},
        {"figura", r31->GetFiguraTransporte()->GetTiposFigura(0)->GetTipoFigura(),
         r20->GetFiguraTransporte()->GetTiposFigura(0)->GetTipoFigura()},
        {"CP de la figura", r31->GetFiguraTransporte()->GetTiposFigura(0)->GetDomicilio()->GetCodigoPostal(),
         r20->GetFiguraTransporte()->GetTiposFigura(0)->GetDomicilio()->GetCodigoPostal()},
        // The operator's state is stored as the name "NUEVO LEÓN": the SAT's key is written.
        {"estado de la figura", r31->GetFiguraTransporte()->GetTiposFigura(0)->GetDomicilio()->GetEstado(),
         r20->GetFiguraTransporte()->GetTiposFigura(0)->GetDomicilio()->GetEstado()},
    };
    // A null stands for the saved idCCP, known only at run time. The distance belongs to the
    // destination alone: the origin's is empty and the destination's is the full 790.
    const struct {
        const char *v31, *v20;
    } esperados[] = {
        {"3.1", "2.0"},
        {nullptr, ""},
        {"No", "No"},
        {"790", "790"},
        {"Origen", "Origen"},
        {"2024-06-03T10:30:15", "2024-06-03T10:30:15"},
        {"", ""},
        {"790", "790"},
        {"JAL", "JAL"},
        {"GORL850303AB1", "GORL850303AB1"},
        {"KGM", "KGM"},
        {"12.5", "12.5"},
        {"25000.75", "25000.75"},
        {"", ""},
        {"Sí", "Sí"},
        {"TPAF01", "TPAF01"},
        {"C3", "C3"},
        {"20", ""},
        {"CTR004", "CTR004"},
        {"01", "01"},
        {"64000", "64000"},
        {"NLE", "NLE"},
    };
    // The two tables are paired by position. This catches a row added to only one of them, but not
    // rows in a different order, so a new row must go to the same place in both.
    static_assert(std::size(casos) == std::size(esperados));
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].que);
        EXPECT_EQ(casos[i].v31, esperados[i].v31 ? QString::fromUtf8(esperados[i].v31) : idCCP);
        EXPECT_EQ(casos[i].v20, QString::fromUtf8(esperados[i].v20));
    }
    EXPECT_TRUE(idCCP.startsWith(QStringLiteral("CCC")));
}

// ------------------------------------------------------------ stamping

TEST_F(CFDIGuiaTest, StampedWaybillsOfBothVersionsPassTheSchemaAndTheSatOriginalString) {
    qv::test::librosRotosAProposito(
        "da a mano el asiento de la guía, que carga al cliente 1,276.00 sin la retención de IVA; la guía suma "
        "1,236.00");
    // Each version gets a waybill of its own, because one that is stamped keeps its folio and is
    // not sent a second time.
    for (const QString &version : {QStringLiteral("4.0"), QStringLiteral("3.3")}) {
        SCOPED_TRACE(version.toStdString());
        const int idFactura = guardaGuiaDemo(version);
        ASSERT_GT(idFactura, 0);
        const GuiaTimbrada r = timbraGuia(idFactura, parametros(version));
        ASSERT_TRUE(r.timbrada) << r.mensaje.toStdString();
        // The counter has just been raised by this stamp, so it gives the expected folio: number 1
        // for the first version and 2 for the second.
        EXPECT_EQ(r.uuid, uuidGuia(timbres));
        EXPECT_EQ(r.version, version);
        EXPECT_TRUE(r.nomArchivo.endsWith(QStringLiteral("__Timbrado"))) << r.nomArchivo.toStdString();
        // The returned name has no extension, and the file lies in the folder given as rutaSalida.
        const QString archivo = carpeta.filePath(r.nomArchivo + QStringLiteral(".xml"));
        compruebaConLaSAT(archivo, version == QLatin1String("3.3"));
        const QByteArray xml = qv::test::readFile(archivo);
        EXPECT_TRUE(
            xml.contains(version == QLatin1String("4.0") ? "cartaporte31:CartaPorte" : "cartaporte20:CartaPorte"));
        // Only the 3.1 complement states the id, so the check is left out for 3.3 with its carta
        // porte 2.0.
        if (version == QLatin1String("4.0")) {
            EXPECT_TRUE(xml.contains(("IdCCP=\"" + idCCP + "\"").toUtf8()));
        }
        // Recorded: the folio fiscal on the waybill, the stamp row and the stamped XML.
        EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :f"), idFactura), r.uuid);
        EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM \"facturas timbrado\" WHERE idfactura = :f"), idFactura),
                  r.uuid);
        EXPECT_TRUE(
            texto(QStringLiteral("SELECT xml FROM \"facturas xml\" WHERE idfactura = :f"), idFactura).contains(r.uuid));
        // Never sent again.
        const int antes = peticiones;
        // The second call answers with the folio already recorded. Had it reached the provider,
        // the request count would have gone up and the folio would be a new one, as each stamp
        // takes the next number.
        const GuiaTimbrada otra = timbraGuia(idFactura, parametros(version));
        EXPECT_TRUE(otra.timbrada);
        EXPECT_EQ(otra.uuid, r.uuid);
        EXPECT_EQ(peticiones.load(), antes);
    }
    // Checked after both versions, so neither the stamping nor the repeated calls may have raised
    // a notice.
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('|')).toStdString();
}

TEST_F(CFDIGuiaTest, ASecondCallWhileTheWaybillIsBeingStampedDoesNothing) {
    qv::test::librosRotosAProposito(
        "da a mano el asiento de la guía, que carga al cliente 1,276.00 sin la retención de IVA; la guía suma "
        "1,236.00");
    const int idFactura = guardaGuiaDemo(QStringLiteral("4.0"));
    ASSERT_GT(idFactura, 0);
    TimbradoGuiaParametros p = parametros(QStringLiteral("4.0"));
    QStringList segundas;
    // The function runs in the middle of the outer call, so the inner one meets the waybill while
    // it is still being stamped. The inner parameters have no such function of their own, which
    // keeps the calls from nesting further.
    p.intercambio = [&](const QString &, const QString &) {
        const GuiaTimbrada otra = timbraGuia(idFactura, parametros(QStringLiteral("4.0")));
        EXPECT_FALSE(otra.timbrada);
        segundas << otra.mensaje;
    };
    const GuiaTimbrada r = timbraGuia(idFactura, p);
    ASSERT_TRUE(r.timbrada) << r.mensaje.toStdString();
    // Shows that the inner call really took place; without it the test could pass having tried
    // nothing, and first() needs a list that is not empty.
    ASSERT_FALSE(segundas.isEmpty());
    EXPECT_EQ(segundas.first(), QStringLiteral("La guía ya se está timbrando."));
    // The refused call must not have reached the provider: the only request is the outer one.
    EXPECT_EQ(peticiones.load(), 1);
}

TEST_F(CFDIGuiaTest, AProviderFaultOrTimeOutLeavesTheWaybillSavedUnstampedAndStampableAgain) {
    // Holds the stamping clock an hour after the waybill's own time of 10:30:15. It is a local of
    // the test, so the first try and the later one run under the same clock.
    const qv::test::RelojTimbradoFijo reloj(QDateTime(QDate(2024, 6, 3), QTime(11, 30)));
    qv::test::librosRotosAProposito(
        "da a mano el asiento de la guía, que carga al cliente 1,276.00 sin la retención de IVA; la guía suma "
        "1,236.00");
    const struct {
        const char *nombre;
        const char *version;
        ModoPAC falla;
        // In 4.0 a fault and a missing answer both lead to a try at the second address, hence two
        // requests; 3.3 makes a single one.
        int peticiones;  // requests of the failed try
    } casos[] = {
        {"4.0 rechazada, segunda dirección", "4.0", ModoPAC::Falla, 2},
        {"4.0 sin respuesta", "4.0", ModoPAC::Calla, 2},
        {"3.3 rechazada, una sola petición", "3.3", ModoPAC::Falla, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString version = QString::fromLatin1(c.version);
        const int idFactura = guardaGuiaDemo(version);
        ASSERT_GT(idFactura, 0);
        modo = c.falla;
        // The count goes on from case to case, so it is cleared just before the try it is meant to
        // measure.
        peticiones = 0;
        const GuiaTimbrada r = timbraGuia(idFactura, parametros(version));
        EXPECT_FALSE(r.timbrada);
        // Neither stamped nor pending: the outcome is known to be a failure, and the waybill is
        // free for another try.
        EXPECT_FALSE(r.pendiente);
        EXPECT_TRUE(
            r.mensaje.endsWith(QStringLiteral("La guía sigue guardada sin timbrar; intente timbrarla de nuevo.")))
            << r.mensaje.toStdString();
        EXPECT_EQ(peticiones.load(), c.peticiones);
        EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :f"), idFactura), QString());
        // The failure must not undo the save: the carta porte is still there, exactly once.
        EXPECT_EQ(
            texto(QStringLiteral("SELECT COUNT(*) FROM \"facturas carta porte\" WHERE idfactura = :f"), idFactura),
            QStringLiteral("1"));
        EXPECT_TRUE(QFileInfo::exists(r.archivoSinTimbrar)) << r.archivoSinTimbrar.toStdString();

        // Stamped by the next call: the document sealed before.
        TCFD sellado(version == QLatin1String("3.3") ? cfdi33 : cfdi40);
        // Read before the second call, so the comparison at the end does not depend on what that
        // call does with the file.
        ASSERT_TRUE(sellado.CargarArchivo(r.archivoSinTimbrar));
        modo = ModoPAC::Timbra;
        const GuiaTimbrada otra = timbraGuia(idFactura, parametros(version));
        ASSERT_TRUE(otra.timbrada) << otra.mensaje.toStdString();
        EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :f"), idFactura), otra.uuid);
        const QString timbrado = carpeta.filePath(otra.nomArchivo + QStringLiteral(".xml"));
        compruebaConLaSAT(timbrado, version == QLatin1String("3.3"));
        TCFD leido(version == QLatin1String("3.3") ? cfdi33 : cfdi40);
        ASSERT_TRUE(leido.CargarArchivo(timbrado));
        // The seal is made over the original string, so an equal seal means the stamped document
        // states the same data as the one sealed in the failed try.
        EXPECT_EQ(leido.Comprobante->Get_Sello(), sellado.Comprobante->Get_Sello());
    }
}

// A waybill to the public at large states, in 4.0, the regime 616, the
// place of issue as the receiver's fiscal address and a use 616 admits,
// whatever the customer's record holds (CFDI40159, CFDI40149, c_UsoCFDI);
// 3.3 has neither attribute.
TEST_F(CFDIGuiaTest, AWaybillToTheGenericRfcStates616AndThePlaceOfIssue) {
    qv::test::librosRotosAProposito(
        "da a mano el asiento de la guía, que carga al cliente 1,276.00 sin la retención de IVA; la guía suma "
        "1,236.00");
    const int idFactura = guardaGuiaDemo(QStringLiteral("4.0"));
    ASSERT_GT(idFactura, 0);
    {
        // Only the RFC on the saved waybill changes. The use G03 and the customer's other data
        // stay as they were, so the values expected below have to come from the rule for the
        // generic RFC.
        qv::db::Query q(business(), QStringLiteral("UPDATE facturas SET rfccliente = 'XAXX010101000' WHERE idfactura = :f"));
        q.bind(QStringLiteral("f"), idFactura);
        q.exec();
    }
    CFDIGuia d = documentoGuia40(business(), idFactura);
    ASSERT_TRUE(d) << d.error.toStdString();
    TXMLComprobante *c = d.cfd->Comprobante;
    // Without this, the comparison of the two addresses below would also pass if both were empty.
    ASSERT_FALSE(c->Get_LugarExpedicion().isEmpty());
    EXPECT_EQ(c->Get_Receptor()->Get_Rfc(), QStringLiteral("XAXX010101000"));
    EXPECT_EQ(c->Get_Receptor()->Get_RegimenFiscalReceptor(), QStringLiteral("616"));
    EXPECT_EQ(c->Get_Receptor()->Get_DomicilioFiscalReceptor(), c->Get_LugarExpedicion());
    EXPECT_EQ(c->Get_Receptor()->Get_UsoCFDI(), QStringLiteral("S01"));  // G03 is not one of 616's uses
    CFDIGuia d33 = documentoGuia33(business(), idFactura);
    ASSERT_TRUE(d33) << d33.error.toStdString();
    // Asks for the attribute itself and not its value, so an empty RegimenFiscalReceptor written
    // into the 3.3 document would fail too.
    EXPECT_FALSE(d33.cfd->Comprobante->Get_Receptor()->HasAttribute(QStringLiteral("RegimenFiscalReceptor")));
}

}  // namespace

namespace {

// The waybills of the CFDI corpus: saved, sealed with the SAT's test CSD and
// sent to the local provider, the 4.0 document with carta porte 3.1 and the
// 3.3 one with carta porte 2.0 are the corpus's bytes, and so is the
// original string the stamping built.  Their figures: freight 1,000.00 with
// IVA 16 % = 160.00 withheld 4 % = 40.00; insurance 100.00 with IVA 16.00;
// 1,100.00 + 176.00 - 40.00 = 1,236.00.
TEST_F(CFDIGuiaTest, TheStampedWaybillsAreTheCorpusDocuments) {
    qv::test::librosRotosAProposito(
        "da a mano el asiento de la guía, que carga al cliente 1,276.00 sin la retención de IVA; la guía suma "
        "1,236.00");
    const struct {
        const char *version, *nombre, *complemento, *idCCP;
    } casos[] = {
        {"4.0", "guia-40-carta-porte", "<cartaporte31:CartaPorte", "CCC4A1B2-3C4D-4E5F-8A6B-7C8D9E0F1A2B"},
        // Carta porte 2.0 states no id: the saved one is left to the save.
        {"3.3", "guia-33-carta-porte", "<cartaporte20:CartaPorte", ""},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.version);
        const QString version = QString::fromLatin1(k.version);
        // A newly generated id would change the document's bytes on each run, so the 4.0 case
        // fixes it before saving. The empty text of the 3.3 case lets the save make a new one.
        idCCPFijo = QString::fromLatin1(k.idCCP);
        const int idFactura = guardaGuiaDemo(version);
        ASSERT_GT(idFactura, 0);
        if (*k.idCCP) {
            // Confirms that the save kept the given id, so that a difference here is not mistaken
            // for one in the document's layout.
            ASSERT_EQ(idCCP, idCCPFijo);
        }
        const GuiaTimbrada r = timbraGuia(idFactura, parametros(version));
        ASSERT_TRUE(r.timbrada) << r.mensaje.toStdString();
        // This is the document as the provider received it, before any stamp, and not the file
        // written to the output folder.
        const QByteArray xml = qv::test::documentoEnviado(*servidor);
        qv::test::comparaConCorpus(QString::fromLatin1(k.nombre), xml, r.cadenaOriginal);
        EXPECT_TRUE(xml.contains(k.complemento)) << xml.toStdString();
        // These two checks do not rely on the corpus file: they still require the right complement
        // and the total of 1,236 if that file is ever replaced.
        EXPECT_TRUE(xml.contains("Total=\"1236\"")) << xml.toStdString();
    }
}

}  // namespace
