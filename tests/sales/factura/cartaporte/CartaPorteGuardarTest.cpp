// A carta porte invoice captured whole in the window and saved on the demo
// firm: its carta porte records (header, locations, goods, motor transport,
// operator) stored with the invoice; a store that fails leaves nothing of the
// invoice; and what the carta porte 2.0 of the stamped document states of
// the capture, read back from those records.
#include "CartaPorteFixture.h"
#include "documents/GuardadoFactura.h"
#include "sales/factura/GuardadoVentanaFactura.h"
#include "tests/support/CorpusCfdi.h"
#include "tests/support/FilasDocumento.h"
#include "tests/support/ServidorPrueba.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <optional>

using namespace qv;

namespace {

// Without conTimbrado the save stores its records and builds no document, because the base SetUp
// leaves the document function null. Tests that read the sent document call conTimbrado first,
// then capturada and guardaYEnviado.
class CartaPorteGuardar : public test::CartaPorteTest {
protected:
    void SetUp() override {
        CartaPorteTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The sales subaccount in position 1 under VENTAS, the one lineaFlete reaches by typing 1
        // in the account field.
        idSubcuenta = int(uno(QStringLiteral(
            "SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m "
            "ON m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'VENTAS' "
            "AND s.posicion = 1")));
        ASSERT_GT(idSubcuenta, 0);
        // Neither exempt nor zero rated, so the freight line is sold as an ordinary taxed one
        // whatever the demo firm's account says.
        sqlFirm(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = 0, estasacero = 0 "
                               "WHERE idcuentacontable = ") +
                QString::number(idSubcuenta));
        idProducto = int(uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'ASESORIA'")));
        ASSERT_GT(idProducto, 0);
        // Number 5 is the one autotransporte types to bring the operator into the tab, so the
        // record has to exist before any capture.
        ASSERT_GT(operador(5, QString(), QString()), 0) << func->MensajeError.toStdString();
        // The SAT's colonias of the sender's, the addressee's and the
        // operator's postal codes: carta porte writes their keys.
        sqlFirm(
            QStringLiteral("INSERT INTO conta_general.\"catcp colonia\" (numcolonia, clavecolonia, clavecodpostal, "
                           "nomcolonia) VALUES (90, '0001', '44100', 'Centro'), (91, '0010', '45100', 'Centro')"));
    }

    // The whole invoice: customer 2, one freight line, two locations, two
    // goods lines, the truck, its insurer and trailer, the operator. A
    // colonia key is the one the clerk chose for both parties' colonia.
    TfrmAltaFacElecV33 *capturada(const QString &claveColonia = QString()) {
        // The steps follow the clerk's order, and each helper works on the window that abre
        // returned. A window that did not open gives null, which the callers assert on before
        // touching it.
        TfrmAltaFacElecV33 *w = abre();
        if (!w) return nullptr;
        auto *u = w->ui.get();
        cliente(w);
        lineaFlete(w, idProducto, "Flete Guadalajara - Monterrey");

        u->edtTotalDistRec->setText(QStringLiteral("850"));
        // The numbers 801 and 802 are fixed. A second capture in the same test finds both parties
        // already stored, and persona reads them back without inserting them again.
        ClienteDevuelto remitente =
            persona(QStringLiteral("Remitente"), QStringLiteral("EKU9003173C9"), QStringLiteral("Remitente Uno"), 801);
        ClienteDevuelto destinatario = persona(QStringLiteral("Destinatario"), QStringLiteral("XIQB891116QE4"),
                                               QStringLiteral("Destinatario Uno"), 802);
        // Set on the returned records before ubicacion hands them to the window. An empty key
        // stands for a clerk who chose no colonia.
        remitente.claveColonia = destinatario.claveColonia = claveColonia;
        ubicacion(w, "Origen", remitente, "01/07/2026", "08:00:00");
        ubicacion(w, "Destino", destinatario, "02/07/2026", "18:30:00", "850");
        // Gross 12 and net 10.5 are given for the first goods line alone, which leaves a tare of
        // 1.5. The second line has just its weight in kilograms, so tests can tell a line with the
        // detail from one without it.
        mercancia(w, "10101500", "2", "10.5", "12", "10.5");
        mercancia(w, "12352104", "1.5", "20.25");
        u->edtNumTotalMerc->setText(QStringLiteral("2"));
        // The sum of both lines' weights: 10.5 + 20.25 = 30.75.
        u->edtPesoBrutoTotal->setText(QStringLiteral("30.75"));
        // With the cargo insurer, whose policy CG-200 the stored row and the document are later
        // asked for.
        autotransporte(w, true);
        return w;
    }
    QString mensajes() const { return dlg->texts().join(QLatin1Char('|')); }

    void TearDown() override {
        // The server exists just in tests that called conTimbrado, and the timeout variable is set
        // in the same place, so both are undone together.
        if (servidor) {
            servidor.reset();
            qunsetenv("QUORVANTA_PAC_TIMEOUT");
        }
        CartaPorteTest::TearDown();
    }
    // The save builds the document from what it stored and the local
    // provider stamps it (each request under a UUID of its own).
    void conTimbrado() {
        TfrmAltaFacElecV33::GenerarDocumento = &TfrmAltaFacElecV33::DocumentoCFDI;
        TfrmAltaFacElecV33::AjustarTimbrado = nullptr;
        qputenv("QUORVANTA_PAC_TIMEOUT", "5");
        // The counter is shared with the server's callback, which outlives this function. A plain
        // local captured by reference would be gone by the first request.
        auto n = std::make_shared<int>(0);
        servidor = std::make_unique<prueba::ServidorPrueba>([n](const prueba::PeticionHttp &p) {
            // The counter fills the last group of the UUID with twelve decimal digits padded with
            // zeros: the first request gets 000000000001, the second 000000000002. A test that
            // saves two invoices thus gets two different stamps.
            return prueba::respuestaTimbrado(
                p, QStringLiteral("5A1B2C3D-4E5F-4A6B-8C7D-%1").arg(++*n, 12, 10, QLatin1Char('0')));
        });
        db::Query q(firm(), QStringLiteral("UPDATE \"empresas folios\" SET nompac = 'Facturación Moderna', "
                                           "urltimbrado = :u, urltimbradoresp = :u, version = '3.3' "
                                           "WHERE nomcomprobante = 'Factura CFD'"));
        // One bound value fills both address columns, so the server must already be running to
        // give its url.
        q.bind(QStringLiteral("u"), servidor->url(QStringLiteral("/timbrado")));
        q.exec();
    }
    // Saves the window's invoice with Guardar; the document the provider
    // received, empty when none was sent.
    QString guardaYEnviado(TfrmAltaFacElecV33 *w) {
        // The server keeps the requests of earlier saves, so the count before the click tells
        // whether this save sent one. Without the comparison, a refused second save would hand
        // back the first invoice's document.
        const auto antes = servidor->peticiones().size();
        // Dialog texts of the capture or of an earlier save go away, and mensajes and lastText
        // then speak of this save.
        dlg->clear();
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        if (servidor->peticiones().size() == antes) return QString();
        return QString::fromUtf8(test::documentoEnviado(*servidor));
    }

    std::unique_ptr<prueba::ServidorPrueba> servidor;
    // Both are looked up in SetUp; capturada needs the product id for its freight line.
    int idSubcuenta = 0, idProducto = 0;
};

// No server is used here: the document function stays null and the test reads the five carta porte
// tables straight after the save, in the order header, locations, goods, truck and operator.
TEST_F(CartaPorteGuardar, SavedInvoiceStoresItsCartaPorte) {
    TfrmAltaFacElecV33 *w = capturada();
    ASSERT_NE(w, nullptr);
    // The grids count their heading row, so one invoice line gives 2 and two locations or goods
    // give 3.
    ASSERT_EQ(w->ui->grdDetalleFactura->rowCount(), 2) << mensajes().toStdString();
    ASSERT_EQ(w->ui->grdUbicacionesCP->rowCount(), 3) << mensajes().toStdString();
    ASSERT_EQ(w->ui->grdMercancias->rowCount(), 3) << mensajes().toStdString();
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();
    // The invoice just saved has the highest id; its header row then gives the id that the other
    // four queries filter by.
    const qint64 id = uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"));
    db::Query cp(firm(), QStringLiteral("SELECT idfacturacartaporte, version, totaldistreckm, pesobrutototal, "
                                        "numtotalmerc, idcvetransporte, idcatcpclaveunidadpeso FROM "
                                        "\"facturas carta porte\" WHERE idfactura = :f"));
    cp.bind(QStringLiteral("f"), id);
    cp.open();
    ASSERT_FALSE(cp.eof());
    const qint64 idcp = cp.field(QStringLiteral("idfacturacartaporte")).asInt64();
    EXPECT_EQ(cp.field(QStringLiteral("version")).asString(), QStringLiteral("2.0"));
    // Distances and weights read as integers with four implied decimals: 850 km is 8500000 and the
    // gross total of 30.75 is 307500. The number of goods lines is a plain count and stays 2.
    EXPECT_EQ(cp.field(QStringLiteral("totaldistreckm")).asInt64(), 850 * 10000);
    EXPECT_EQ(cp.field(QStringLiteral("pesobrutototal")).asInt64(), 307500);
    EXPECT_EQ(cp.field(QStringLiteral("numtotalmerc")).asInt64(), 2);
    EXPECT_GT(cp.field(QStringLiteral("idcvetransporte")).asInt64(), 0);
    EXPECT_EQ(cp.field(QStringLiteral("idcatcpclaveunidadpeso")).asInt64(), 1);

    db::Query ub(firm(), QStringLiteral("SELECT tipoubicacion, numubicacion, idubicacion, rfcremdest, "
                                        "fechahorasalidallegada, distreckm, estado, codigopostal, idcatestado "
                                        "FROM \"facturas carta porte ubicaciones\" WHERE idfacturacartaporte = :c "
                                        "ORDER BY idfacturacpubicacion"));
    // Ordered by the row's own id, so the origin, captured first, is read first and the
    // destination second.
    ub.bind(QStringLiteral("c"), idcp);
    ub.open();
    ASSERT_FALSE(ub.eof());
    EXPECT_EQ(ub.field(QStringLiteral("tipoubicacion")).asString(), QStringLiteral("Origen"));
    // The number and the text id go together: number 1 of an origin is OR000001. Destinations
    // count on their own, so the second row is DE000001 and not DE000002.
    EXPECT_EQ(ub.field(QStringLiteral("idubicacion")).asString(), QStringLiteral("OR000001"));
    EXPECT_EQ(ub.field(QStringLiteral("numubicacion")).asInt64(), 1);
    // The date was typed as 01/07/2026, day first, so it must come back as the first of July and
    // not the seventh of January.
    EXPECT_EQ(ub.field(QStringLiteral("fechahorasalidallegada")).asDateTime(),
              QDateTime(QDate(2026, 7, 1), QTime(8, 0)));
    EXPECT_EQ(ub.field(QStringLiteral("codigopostal")).asString(), QStringLiteral("44100"));
    EXPECT_GT(ub.field(QStringLiteral("idcatestado")).asInt64(), 0);
    ub.next();
    ASSERT_FALSE(ub.eof());
    EXPECT_EQ(ub.field(QStringLiteral("idubicacion")).asString(), QStringLiteral("DE000001"));
    EXPECT_EQ(ub.field(QStringLiteral("rfcremdest")).asString(), QStringLiteral("XIQB891116QE4"));
    EXPECT_EQ(ub.field(QStringLiteral("distreckm")).asInt64(), 850 * 10000);
    // A third row would mean that a location was stored twice.
    ub.next();
    EXPECT_TRUE(ub.eof());

    db::Query me(firm(), QStringLiteral("SELECT cvebienestransp, nombienestransp, cantidadexacta, cveunidad, pesoenkg, "
                                        "pesobruto, pesoneto, pesotara, materialpeligroso, idcatmoneda "
                                        "FROM \"facturas carta porte mercancias\" WHERE idfacturacartaporte = :c "
                                        "ORDER BY idfacturacpmercancia"));
    me.bind(QStringLiteral("c"), idcp);
    me.open();
    ASSERT_FALSE(me.eof());
    EXPECT_EQ(me.field(QStringLiteral("cvebienestransp")).asString(), QStringLiteral("10101500"));
    EXPECT_EQ(me.field(QStringLiteral("nombienestransp")).asString(), QStringLiteral("Animales vivos de granja"));
    // The quantity is kept as text with six decimals, unlike the weights, which carry four implied
    // ones.
    EXPECT_EQ(me.field(QStringLiteral("cantidadexacta")).asString(), QStringLiteral("2.000000"));
    EXPECT_EQ(me.field(QStringLiteral("cveunidad")).asString(), QStringLiteral("H87"));
    // The weight of 10.5 kg reads as 105000. The tare was never typed: it is the gross less the
    // net, 12 - 10.5 = 1.5, hence 15000.
    EXPECT_EQ(me.field(QStringLiteral("pesoenkg")).asInt64(), 105000);
    EXPECT_EQ(me.field(QStringLiteral("pesobruto")).asInt64(), 120000);
    EXPECT_EQ(me.field(QStringLiteral("pesotara")).asInt64(), 15000);
    EXPECT_EQ(me.field(QStringLiteral("materialpeligroso")).asInt64(), 0);
    EXPECT_GT(me.field(QStringLiteral("idcatmoneda")).asInt64(), 0);
    me.next();
    ASSERT_FALSE(me.eof());
    // The second line's 20.25 kg, which also shows that the two goods were stored in the order
    // they were added.
    EXPECT_EQ(me.field(QStringLiteral("pesoenkg")).asInt64(), 202500);

    db::Query au(firm(),
                 QStringLiteral("SELECT numpermisosct, placavm, aniomodelovm, nomsegrespcivil, polsegcarga, "
                                "placarem, idcatcptipopermiso, idcatcpconfigauto, idcatcpsubtiporem "
                                "FROM \"facturas carta porte autotransportes\" WHERE idfacturacartaporte = :c"));
    au.bind(QStringLiteral("c"), idcp);
    au.open();
    ASSERT_FALSE(au.eof());
    EXPECT_EQ(au.field(QStringLiteral("numpermisosct")).asString(), QStringLiteral("SCT-4455"));
    // Neither plate nor year was typed: both came with the C2 configuration that the fixture's
    // catalogue registers as ABC1234 of 2020.
    EXPECT_EQ(au.field(QStringLiteral("placavm")).asString(), QStringLiteral("ABC1234"));
    EXPECT_EQ(au.field(QStringLiteral("aniomodelovm")).asInt64(), 2020);
    EXPECT_EQ(au.field(QStringLiteral("nomsegrespcivil")).asString(), QStringLiteral("Seguros Sur"));
    EXPECT_EQ(au.field(QStringLiteral("polsegcarga")).asString(), QStringLiteral("CG-200"));
    EXPECT_EQ(au.field(QStringLiteral("placarem")).asString(), QStringLiteral("REM001"));
    // The permit, the configuration and the trailer type have to be tied to their catalogue rows,
    // and an id of 0 means that the link was lost. The values differ between databases, so they
    // are just asked to be positive.
    for (const char *c : {"idcatcptipopermiso", "idcatcpconfigauto", "idcatcpsubtiporem"})
        EXPECT_GT(au.field(QString::fromLatin1(c)).asInt64(), 0) << c;

    db::Query fi(firm(), QStringLiteral("SELECT rfcfigura, numlicencia, nombrefigura, idfiguratransporte, "
                                        "idcatcpfiguratransporte FROM \"facturas carta porte figuratransporte\" "
                                        "WHERE idfacturacartaporte = :c"));
    fi.bind(QStringLiteral("c"), idcp);
    fi.open();
    ASSERT_FALSE(fi.eof());
    EXPECT_EQ(fi.field(QStringLiteral("rfcfigura")).asString(), QStringLiteral("VAAM130719H60"));
    EXPECT_EQ(fi.field(QStringLiteral("numlicencia")).asString(), QStringLiteral("LIC-778"));
    // The row keeps a link to the operator's own record as well as to the figure type, besides the
    // copied RFC, licence and name.
    EXPECT_GT(fi.field(QStringLiteral("idfiguratransporte")).asInt64(), 0);
    EXPECT_GT(fi.field(QStringLiteral("idcatcpfiguratransporte")).asInt64(), 0);
}

// The colonia the clerk chose is stored with each location: the key 0001 of
// postal code 44100, not the 0001 of another postal code listed before it
// in the catalogue. A location without a chosen key stores none.
TEST_F(CartaPorteGuardar, ASavedLocationKeepsItsColoniaKey) {
    // SetUp already stored a 0001 for 44100. It is removed and entered again after the one of
    // 45100, so that the wrong row has the lower id and a search by key alone would come upon it
    // first.
    sqlFirm(QStringLiteral("DELETE FROM conta_general.\"catcp colonia\" WHERE clavecolonia = '0001'"));
    sqlFirm(QStringLiteral("INSERT INTO conta_general.\"catcp colonia\" (numcolonia, clavecolonia, clavecodpostal, "
                           "nomcolonia) VALUES (92, '0001', '45100', 'Zapopan Centro')"));
    sqlFirm(QStringLiteral("INSERT INTO conta_general.\"catcp colonia\" (numcolonia, clavecolonia, clavecodpostal, "
                           "nomcolonia) VALUES (90, '0001', '44100', 'Centro')"));
    const qint64 centro = uno(QStringLiteral("SELECT idcatcpcolonia FROM conta_general.\"catcp colonia\" "
                                             "WHERE clavecolonia = '0001' AND clavecodpostal = '44100'"));
    const qint64 zapopan = uno(QStringLiteral("SELECT idcatcpcolonia FROM conta_general.\"catcp colonia\" "
                                              "WHERE clavecolonia = '0001' AND clavecodpostal = '45100'"));
    // The test proves something only with the rows in this order, so the order is asserted before
    // any capture.
    ASSERT_GT(centro, zapopan);
    // The same invoice is captured twice, first with the key chosen and then without it. The name
    // Centro is stored in both passes; just the catalogue id differs.
    const struct {
        const char *clave;
        bool guardada;
    } casos[] = {{"0001", true}, {"", false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.clave);
        TfrmAltaFacElecV33 *w = capturada(QString::fromLatin1(caso.clave));
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->ui->grdUbicacionesCP->rowCount(), 3) << mensajes().toStdString();
        dlg->clear();
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();
        // Closed before the next pass opens the window again through capturada.
        w->close();
        const qint64 id = uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"));
        db::Query ub(firm(), QStringLiteral("SELECT tipoubicacion, colonia, idcatcpcolonia FROM "
                                            "\"facturas carta porte ubicaciones\" WHERE idfactura = :f "
                                            "ORDER BY idfacturacpubicacion"));
        ub.bind(QStringLiteral("f"), id);
        ub.open();
        int filas = 0;
        for (; !ub.eof(); ub.next(), ++filas) {
            EXPECT_EQ(ub.field(QStringLiteral("colonia")).asString(), QStringLiteral("Centro"));
            // With the key 0001, both locations are at 44100 and point to the Centro row. Without
            // a key the id reads 0, although the name Centro and the postal code would be enough
            // to find a row.
            EXPECT_EQ(ub.field(QStringLiteral("idcatcpcolonia")).asInt64(), caso.guardada ? centro : 0)
                << ub.field(QStringLiteral("tipoubicacion")).asString().toStdString();
        }
        // Without this count an invoice that stored no locations would pass, since the loop would
        // check nothing.
        EXPECT_EQ(filas, 2);
    }
}

// The location numbers the window showed are taken again inside the save:
// an origin number another invoice stored meanwhile is not stored twice, the
// invoice takes the next; the destination keeps its own.
TEST_F(CartaPorteGuardar, ALocationNumberStoredMeanwhileIsNotStoredAgain) {
    TfrmAltaFacElecV33 *w = capturada();
    ASSERT_NE(w, nullptr);
    qv::ui::Grid *g = w->ui->grdUbicacionesCP;
    ASSERT_EQ(g->rowCount(), 3) << mensajes().toStdString();
    // The cell takes the column first and then the row: column 2 holds the location id, row 1 the
    // origin and row 2 the destination. These are the numbers shown before the other invoice's row
    // comes in.
    ASSERT_EQ(g->cell(2, 1).trimmed(), QStringLiteral("OR000001"));
    ASSERT_EQ(g->cell(2, 2).trimmed(), QStringLiteral("DE000001"));
    // Stored between the capture and the save, under an invoice id of 9999 so that the queries by
    // this invoice's own id do not pick it up.
    sqlFirm(
        QStringLiteral("INSERT INTO \"facturas carta porte ubicaciones\" (idfacturacartaporte, idfactura, "
                       "tipoubicacion, numubicacion, idubicacion) VALUES (9999, 9999, 'Origen', 1, 'OR000001')"));
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();
    const qint64 id = uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"));
    struct Caso {
        const char *tipo, *ubicacion;
        int numero;
    };
    // Origins and destinations are numbered apart. The stored OR000001 pushes this origin to
    // number 2, while no destination was stored meanwhile and DE000001 is still free.
    for (const Caso &k : {Caso{"Origen", "OR000002", 2}, Caso{"Destino", "DE000001", 1}}) {
        SCOPED_TRACE(k.tipo);
        db::Query q(firm(), QStringLiteral("SELECT numubicacion, idubicacion FROM \"facturas carta porte "
                                           "ubicaciones\" WHERE idfactura = :f AND tipoubicacion = :t"));
        q.bind(QStringLiteral("f"), id).bind(QStringLiteral("t"), QString::fromLatin1(k.tipo));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(QStringLiteral("numubicacion")).asInt64(), k.numero);
        EXPECT_EQ(q.field(QStringLiteral("idubicacion")).asString(), QString::fromLatin1(k.ubicacion));
    }
}

TEST_F(CartaPorteGuardar, AStoreThatFailsLeavesNothingOfTheInvoice) {
    TfrmAltaFacElecV33 *w = capturada();
    ASSERT_NE(w, nullptr);
    // Two destinations typed with one number: the location store refuses the
    // second and the whole invoice goes back.
    qv::ui::Grid *g = w->ui->grdUbicacionesCP;
    // The count goes from 3 to 4 to make room for one more row, and row 2, the destination, is
    // copied whole into it. Both rows then carry DE000001.
    g->setRowCount(4);
    g->setRow(3, g->rowTexts(2));
    // The demo firm may have invoices and entries of its own, so these two tables are compared
    // with their counts before the click. The carta porte tables start empty in this test and are
    // compared with 0.
    const qint64 facturas = uno(QStringLiteral("SELECT COUNT(*) FROM facturas"));
    const qint64 movimientos = uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad"));
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    // The message is checked both ways: it is not the one of success, and it does say that the
    // invoice was not saved.
    EXPECT_NE(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();
    EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("No se guardó la factura"))) << mensajes().toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), facturas);
    // The accounting entries belong to the same undo as the invoice; a rise here would leave
    // entries without an invoice behind them.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")), movimientos);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas carta porte\"")), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas carta porte ubicaciones\"")), 0);
}

// The same carta porte through the window and through the invoice's save
// handed the document the window describes: the same header and rows,
// column by column, but for the ids and the location numbers each save
// takes of its own (the second invoice's origin and destination are the
// next ones).
TEST_F(CartaPorteGuardar, TheWindowAndTheSaveWriteTheSameCartaPorteRows) {
    TfrmAltaFacElecV33 *w = capturada();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->ui->grdUbicacionesCP->rowCount(), 3) << mensajes().toStdString();
    using Paso = TfrmAltaFacElecV33::PasoGuardado;
    std::optional<qv::documents::FacturaElectronica> descrita;
    // The hook runs at the steps of the window's save. It takes the description once, at the
    // master step, and returns false so that the save goes on as usual.
    TfrmAltaFacElecV33::FallaGuardado = [&](Paso p, int) {
        if (p == Paso::Maestro && !descrita) descrita = GuardadoVentanaFactura(*w).FacturaAGuardar();
        return false;
    };
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    // The hook holds references to locals of this test, so it is taken off as soon as the save
    // returns. It also must not run during the second save.
    TfrmAltaFacElecV33::FallaGuardado = nullptr;
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();
    const qint64 porVentana = uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"));
    ASSERT_TRUE(descrita);
    // Without the complement the second save would have no carta porte to write, and the
    // comparison below would be meaningless.
    ASSERT_TRUE(descrita->complementos.cartaPorte);
    // The second save goes without the window, from the description alone, so a difference in the
    // rows comes from one of the two ways of saving and not from the capture.
    const qv::documents::FacturaElectronicaGuardada g = qv::documents::guardaFactura(*descrita);
    ASSERT_GT(g.idFactura, 0) << g.mensaje.toStdString();
    // The save has to close the transaction it works in, or later statements on this connection
    // would run inside it.
    EXPECT_EQ(firm().transactionDepth(), 0);
    // The description was taken while the first invoice still had number 1 for both locations. The
    // second save finds those stored and takes 2 for each.
    EXPECT_EQ(g.complementos.idsUbicacion, (QStringList{QStringLiteral("OR000002"), QStringLiteral("DE000002")}));
    // Lists the columns that may differ: the creation and change dates and the two parent ids for
    // every table, plus the ones passed in, such as the table's own id. A new column of that kind
    // has to be added here or the comparison will fail.
    const auto ids = [](std::initializer_list<const char *> l) {
        QStringList r{QStringLiteral("fechacreado"), QStringLiteral("fechamodificado"),
                      QStringLiteral("idfacturacartaporte"), QStringLiteral("idfactura")};
        for (const char *c : l) r << QString::fromLatin1(c);
        return r;
    };
    // The detail queries are ordered by the row's own id, so rows are paired in the order they
    // were written. The location numbers are left out as well, since each save takes its own.
    const std::vector<test::TablaDocumento> tablas{
        {"facturas carta porte", "SELECT * FROM \"facturas carta porte\" WHERE idfactura = :v", ids({})},
        {"ubicaciones",
         "SELECT * FROM \"facturas carta porte ubicaciones\" WHERE idfactura = :v ORDER BY idfacturacpubicacion",
         ids({"idfacturacpubicacion", "numubicacion", "idubicacion"})},
        {"mercancias",
         "SELECT * FROM \"facturas carta porte mercancias\" WHERE idfactura = :v ORDER BY idfacturacpmercancia",
         ids({"idfacturacpmercancia"})},
        {"autotransportes",
         "SELECT * FROM \"facturas carta porte autotransportes\" WHERE idfactura = :v ORDER BY "
         "idfacturacpautotransporte",
         ids({"idfacturacpautotransporte"})},
        {"figuras",
         "SELECT * FROM \"facturas carta porte figuratransporte\" WHERE idfactura = :v ORDER BY idfacturacpfigura",
         ids({"idfacturacpfigura"})},
    };
    test::mismasFilas(firm(), tablas, porVentana, g.idFactura);
}

// What the stamped document's carta porte states of the saved capture.
TEST_F(CartaPorteGuardar, BuilderWritesTheCapture) {
    conTimbrado();
    TfrmAltaFacElecV33 *w = capturada();
    ASSERT_NE(w, nullptr);
    QString xml = guardaYEnviado(w);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();
    // Each text is looked for anywhere in the document. The values have lost their storage form:
    // 307500 is stated as 30.75 and 8500000 as 850, without trailing zeros.
    for (const char *esperado :
         {"Version=\"2.0\"", "TranspInternac=\"No\"", "TotalDistRec=\"850\"", "IDUbicacion=\"OR000001\"",
          "FechaHoraSalidaLlegada=\"2026-07-01T08:00:00\"", "DistanciaRecorrida=\"850\"", "Estado=\"JAL\"",
          // Postcode 44100 in the SAT's catalogues: colonia 0001 (Centro),
          // locality 03 and municipality 039 (Guadalajara) of Jalisco.
          "Colonia=\"0001\"", "Localidad=\"03\"", "Municipio=\"039\"", "Pais=\"MEX\"", "CodigoPostal=\"44100\"",
          "PesoBrutoTotal=\"30.75\"", "UnidadPeso=\"KGM\"", "NumTotalMercancias=\"2\"", "BienesTransp=\"10101500\"",
          "Descripcion=\"Animales vivos de granja\"", "Cantidad=\"1.5\"", "PesoEnKg=\"20.25\"",
          "ValorMercancia=\"1500\"", "Moneda=\"MXN\"", "PesoBruto=\"12\"", "PesoNeto=\"10.5\"", "PesoTara=\"1.5\"",
          "PermSCT=\"TPAF01\"", "NumPermisoSCT=\"SCT-4455\"", "ConfigVehicular=\"C2\"", "PlacaVM=\"ABC1234\"",
          "AnioModeloVM=\"2020\"", "AseguraRespCivil=\"Seguros Sur\"", "AseguraCarga=\"Seguros Norte\"",
          "SubTipoRem=\"CTR004\"", "Placa=\"REM001\"", "TipoFigura=\"01\"", "RFCFigura=\"VAAM130719H60\"",
          "NumLicencia=\"LIC-778\""})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(esperado))) << esperado << "\n" << xml.toStdString();
    // The origin has no distance; the non-hazardous key says nothing of it
    // while the key that may be hazardous says "No"; no medio ambiente insurer.
    EXPECT_EQ(xml.count(QStringLiteral("DistanciaRecorrida=")), 1);
    // Two goods were sent and one of them makes the statement, so a count of 2 or 0 would mean
    // that the catalogue's hazard mark was not followed.
    EXPECT_EQ(xml.count(QStringLiteral("MaterialPeligroso=\"No\"")), 1);
    EXPECT_FALSE(xml.contains(QStringLiteral("AseguraMedAmbiente")));
    // Just the first goods line has gross and net weights. The count is of the text, so it also
    // expects the element to be written as a single tag: a separate closing tag would make it 2.
    EXPECT_EQ(xml.count(QStringLiteral("DetalleMercancia")), 1);
    // The operator's street is left out while the address box is not ticked; the second half of
    // the test ticks it and expects the street.
    EXPECT_FALSE(xml.contains(QStringLiteral("Calle=\"Juárez\"")));
    // Keys, never names, where c_Estado, c_Municipio and c_Localidad go.
    EXPECT_FALSE(xml.contains(QStringLiteral("Localidad=\"Guadalajara\"")));
    EXPECT_FALSE(xml.contains(QStringLiteral("Estado=\"Jalisco\"")));
    // The first window goes away before capturada opens another; w is assigned again right after
    // and must not be used in between.
    delete frmAltaFacElecV33;

    // Without a trailer plate no Remolques (the window asks for one: here
    // the stored row loses it before the document is built); the operator's
    // address when asked for.
    w = capturada();
    ASSERT_NE(w, nullptr);
    w->ui->chkConDomicilio->setChecked(true);
    // Runs once the rows are stored and before the document is built, so the highest invoice id is
    // the one being saved. The real builder is then called, and its result goes back to the save.
    TfrmAltaFacElecV33::GenerarDocumento = [this](TfrmAltaFacElecV33 &v) {
        sqlFirm(QStringLiteral("UPDATE \"facturas carta porte autotransportes\" SET placarem = '' "
                               "WHERE idfactura = (SELECT MAX(idfactura) FROM facturas)"));
        return TfrmAltaFacElecV33::DocumentoCFDI(v);
    };
    xml = guardaYEnviado(w);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();
    // One search covers both Remolques and the Remolque within it. An empty plate is enough to
    // drop them, although the row still has its trailer type.
    EXPECT_FALSE(xml.contains(QStringLiteral("Remolque")));
    EXPECT_TRUE(xml.contains(QStringLiteral("Calle=\"Juárez\""))) << xml.toStdString();
    // The operator's Zapopan, Jalisco at 45100: colonia 0010, locality 10,
    // municipality 120, state JAL.
    for (const char *esperado : {"Colonia=\"0010\"", "Localidad=\"10\"", "Municipio=\"120\"", "Estado=\"JAL\""})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(xml.contains(QStringLiteral("Estado=\"Jalisco\"")));
    EXPECT_FALSE(xml.contains(QStringLiteral("Municipio=\"Zapopan\"")));
}

}  // namespace

namespace {

// An address the SAT's catalogues refuse stops the 3.3 road's carta porte
// before the seal, with the reason of the helper every road shares.
TEST_F(CartaPorteGuardar, AnAddressOutsideTheSatCataloguesIsRefusedBeforeTheSeal) {
    // A first invoice with its address as captured goes through the provider, so the refusal later
    // in the test can be put down to the changed state alone.
    conTimbrado();
    TfrmAltaFacElecV33 *w = capturada();
    ASSERT_NE(w, nullptr);
    const QString xml = guardaYEnviado(w);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();
    // Jalisco by its c_Estado key in the origin's address the document states.
    const qsizetype origen = xml.indexOf(QStringLiteral("IDUbicacion=\"OR000001\""));
    ASSERT_GE(origen, 0) << xml.toStdString();
    const qsizetype domicilio = xml.indexOf(QStringLiteral("Domicilio"), origen);
    ASSERT_GE(domicilio, 0) << xml.toStdString();
    EXPECT_EQ(xml.mid(domicilio, xml.indexOf(QLatin1Char('>'), domicilio) - domicilio)
                  .contains(QStringLiteral("Estado=\"JAL\"")), true)
        << xml.toStdString();
    delete frmAltaFacElecV33;

    // A state neither key nor name of c_Estado: nothing goes to the provider.
    w = capturada();
    ASSERT_NE(w, nullptr);
    // The column comes first and then the row, so row 1 is the origin. Column 16 takes the state
    // that the refusal names, and column 24 of the same row is emptied with it. The destination is
    // left as captured.
    w->ui->grdUbicacionesCP->setCell(16, 1, QStringLiteral("Narnia"));
    w->ui->grdUbicacionesCP->setCell(24, 1, QString());
    // An empty result means that the number of requests did not grow: the document was stopped
    // before it reached the server, though the first invoice's request is still in its list.
    EXPECT_TRUE(guardaYEnviado(w).isEmpty());
    // Looked for among the texts of this save and not just in the last one, as the reason may be
    // followed by another message.
    EXPECT_TRUE(mensajes().contains(QStringLiteral(" El estado Narnia no está en el catálogo del SAT. ")))
        << mensajes().toStdString();
}

}  // namespace

namespace {

// The document is built from what the save stored, not from the tab: grids
// changed between the save and the document's build leave it as saved.
TEST_F(CartaPorteGuardar, TheDocumentStatesTheSavedCartaPorteNotTheTabChangedAfterIt) {
    conTimbrado();
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    cliente(w);
    lineaFlete(w, idProducto, "Flete Guadalajara - Monterrey");
    u->edtTotalDistRec->setText(QStringLiteral("850"));
    ubicacion(w, "Origen",
              persona(QStringLiteral("Remitente"), QStringLiteral("EKU9003173C9"), QStringLiteral("Remitente Uno"), 811),
              "01/07/2026", "08:00:00");
    ubicacion(w, "Destino",
              persona(QStringLiteral("Destinatario"), QStringLiteral("XIQB891116QE4"),
                      QStringLiteral("Destinatario Uno"), 812),
              "02/07/2026", "18:30:00", "850");
    // Two goods lines of 1,250.500 kg and 3.125 kg: 1,250.500 + 3.125 =
    // 1,253.625 kg in all.
    mercancia(w, "10101500", "2", "1250.5");
    mercancia(w, "12352104", "1.5", "3.125");
    u->edtNumTotalMerc->setText(QStringLiteral("2"));
    u->edtPesoBrutoTotal->setText(QStringLiteral("1253.625"));
    autotransporte(w, true);
    // The grid shows the weight with a thousands comma and three decimals, so the save has to read
    // 1,250.500 as 1250.5 and not stop at the comma.
    ASSERT_EQ(u->grdMercancias->cell(7, 1), QStringLiteral("1,250.500"));

    // Once saved, before its document is built, the tab is changed: the
    // goods' weights (column 7), the origin's id, date, distance and
    // municipality key (columns 2, 7, 8 and 23), the vehicle's plate and the
    // operator's licence.
    TfrmAltaFacElecV33::GenerarDocumento = [](TfrmAltaFacElecV33 &v) {
        // Rows 1 and 2 are the two goods; row 0 is the heading. The new values appear nowhere in
        // the capture, so finding one in the document shows that it was read from the tab.
        for (int r = 1; r <= 2; ++r) v.ui->grdMercancias->setCell(7, r, QStringLiteral("9,999.000"));
        qv::ui::Grid *g = v.ui->grdUbicacionesCP;
        g->setCell(2, 1, QStringLiteral("OR999999"));
        g->setCell(7, 1, QStringLiteral("09/09/2026 09:09:09"));
        g->setCell(8, 1, QStringLiteral("77"));
        g->setCell(23, 1, QStringLiteral("120"));
        v.ui->edtPlacaVM->setText(QStringLiteral("ZZZ9999"));
        v.ui->edtNumLicenciaOp->setText(QStringLiteral("LIC-000"));
        // The real builder runs after the changes, with the same window in its hands, and still
        // has to state the stored rows.
        return TfrmAltaFacElecV33::DocumentoCFDI(v);
    };
    const QString xml = guardaYEnviado(w);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();
    for (const char *esperado :
         {"PesoBrutoTotal=\"1253.625\"", "PesoEnKg=\"1250.5\"", "PesoEnKg=\"3.125\"", "IDUbicacion=\"OR000001\"",
          "FechaHoraSalidaLlegada=\"2026-07-01T08:00:00\"", "PlacaVM=\"ABC1234\"", "NumLicencia=\"LIC-778\""})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(esperado))) << esperado << "\n" << xml.toStdString();
    // Guadalajara's 039 in both addresses, the destination's 850 km alone.
    EXPECT_EQ(xml.count(QStringLiteral("Municipio=\"039\"")), 2) << xml.toStdString();
    // Column 8 of the origin was given 77, so a second distance would show that the grid had been
    // read.
    EXPECT_EQ(xml.count(QStringLiteral("DistanciaRecorrida=")), 1);
    for (const char *cambiado : {"PesoEnKg=\"9999\"", "OR999999", "2026-09-09", "DistanciaRecorrida=\"77\"", "Municipio=\"120\"",
                                 "ZZZ9999", "LIC-000"})
        EXPECT_FALSE(xml.contains(QString::fromUtf8(cambiado))) << cambiado;
}

}  // namespace

namespace {

// The municipality a sender's record names by its catalogue row is stored
// with the location as its SAT key, beside its locality's name, and the
// document states that key: Zapopan's 120 of Jalisco, though the address's
// name says Guadalajara (039); the locality without a key is keyed from its
// name, Guadalajara's 03.
TEST_F(CartaPorteGuardar, TheMunicipalityKeyChosenIsStoredAndStated) {
    conTimbrado();
    TfrmAltaFacElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    cliente(w);
    lineaFlete(w, idProducto, "Flete Guadalajara - Monterrey");
    u->edtTotalDistRec->setText(QStringLiteral("850"));
    ClienteDevuelto remitente =
        persona(QStringLiteral("Remitente"), QStringLiteral("EKU9003173C9"), QStringLiteral("Remitente Uno"), 821);
    // The key is looked up together with its state. The assertion makes sure that the catalogue
    // has the row, or the sender would be given an id of 0 and the test would say nothing.
    const qint64 zapopan = uno(QStringLiteral("SELECT idcatcpmunicipio FROM conta_general.\"catcp municipio\" "
                                              "WHERE cveestado = 'JAL' AND cvemunicipio = '120'"));
    ASSERT_GT(zapopan, 0);
    // Replaces the municipality in the sender's fields after persona has read them, and leaves the
    // names at Guadalajara. The addressee is not touched, and so shows what an address without a
    // chosen municipality gets.
    remitente.fila.insert(QStringLiteral("idcatcpmunicipio"), zapopan);
    ubicacion(w, "Origen", remitente, "01/07/2026", "08:00:00");
    ubicacion(w, "Destino",
              persona(QStringLiteral("Destinatario"), QStringLiteral("XIQB891116QE4"),
                      QStringLiteral("Destinatario Uno"), 822),
              "02/07/2026", "18:30:00", "850");
    mercancia(w, "10101500", "2", "10.5");
    // A single goods line this time, so the totals are 1 and its own 10.5.
    u->edtNumTotalMerc->setText(QStringLiteral("1"));
    u->edtPesoBrutoTotal->setText(QStringLiteral("10.5"));
    autotransporte(w, false);
    const QString xml = guardaYEnviado(w);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();

    const qint64 id = uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"));
    db::Query ub(firm(), QStringLiteral("SELECT municipio, clavemunicipio, localidad, nombrelocalidad FROM "
                                        "\"facturas carta porte ubicaciones\" WHERE idfactura = :f "
                                        "ORDER BY idfacturacpubicacion"));
    ub.bind(QStringLiteral("f"), id);
    ub.open();
    // The first row is the origin, the one whose municipality was chosen. Its name and its key
    // disagree on purpose: the name stays Guadalajara and the key is 120.
    ASSERT_FALSE(ub.eof());
    EXPECT_EQ(ub.field(QStringLiteral("municipio")).asString(), QStringLiteral("Guadalajara"));
    EXPECT_EQ(ub.field(QStringLiteral("clavemunicipio")).asString(), QStringLiteral("120"));
    // No locality key was chosen, so the key column stays empty and the name is kept in a column
    // of its own, from which the document takes 03.
    EXPECT_EQ(ub.field(QStringLiteral("localidad")).asString(), QString());
    EXPECT_EQ(ub.field(QStringLiteral("nombrelocalidad")).asString(), QStringLiteral("Guadalajara"));
    ub.close();

    const qsizetype origen = xml.indexOf(QStringLiteral("IDUbicacion=\"OR"));
    const qsizetype destino = xml.indexOf(QStringLiteral("IDUbicacion=\"DE"));
    ASSERT_GE(origen, 0) << xml.toStdString();
    // The cut below takes the text from the origin to the destination, so the origin has to come
    // first.
    ASSERT_GT(destino, origen) << xml.toStdString();
    // The second piece runs to the end of the document. The operator's address, whose municipality
    // is also 120, was not asked for and is not in it.
    const QString deOrigen = xml.mid(origen, destino - origen), deDestino = xml.mid(destino);
    EXPECT_TRUE(deOrigen.contains(QStringLiteral("Municipio=\"120\""))) << deOrigen.toStdString();
    EXPECT_TRUE(deDestino.contains(QStringLiteral("Municipio=\"039\""))) << deDestino.toStdString();
    for (const QString &d : {deOrigen, deDestino}) EXPECT_TRUE(d.contains(QStringLiteral("Localidad=\"03\"")));
}

}  // namespace

namespace {

// The retail complement states the purchase order the save stored, not the
// one the window holds when the document is built.
TEST_F(CartaPorteGuardar, TheRetailComplementStatesTheStoredPurchaseOrder) {
    conTimbrado();
    // Entered before the window is opened, since the retail box is offered to a company that has
    // this addenda.
    sqlFirm(QStringLiteral("INSERT INTO \"empresas addendas\" (idempresa, tipoaddenda) VALUES (1, 'DETALLISTA')"));
    TfrmAltaFacElecV33 *w = capturada();
    ASSERT_NE(w, nullptr);
    // Asks whether the box would show within its window, so the answer does not depend on the
    // window itself being on the screen.
    ASSERT_TRUE(w->ui->chkDetallista->isVisibleTo(w));
    w->ui->chkDetallista->setChecked(true);
    w->ui->edtOrdenCompra->setText(QStringLiteral("OC-77"));
    // OC-77 is what the save stores; the field is changed to OC-99 afterwards, just before the
    // builder runs.
    TfrmAltaFacElecV33::GenerarDocumento = [](TfrmAltaFacElecV33 &v) {
        v.ui->edtOrdenCompra->setText(QStringLiteral("OC-99"));
        return TfrmAltaFacElecV33::DocumentoCFDI(v);
    };
    const QString xml = guardaYEnviado(w);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente")) << mensajes().toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("detallista:detallista"))) << xml.toStdString();
    // The order number stands between number signs as the whole text of its element, so the
    // brackets in the search rule out a longer text that merely contains it.
    EXPECT_TRUE(xml.contains(QStringLiteral(">#OC-77#<"))) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("OC-99")));
}

}  // namespace
