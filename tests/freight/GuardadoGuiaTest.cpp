// The waybill's save as one unit of work on the demo firm: its header with
// the folio shown (or the next when taken), its freight record, packages,
// balanced entry and carta porte rows with their IdCCP and OR/DE location ids;
// a failure at any step leaves nothing.
#include "documents/IdentificadoresCP.h"
#include "platform/db/Numbering.h"
#include "platform/db/Transaction.h"
#include "tests/freight/GuiaGuardadaFixture.h"
#include "tests/support/Descuadre.h"
#include "tests/support/RechazoPorPaso.h"

namespace {

using namespace qv::freight;
using qv::Currency;
using qv::Rate;

// Works on the waybill that guia() builds, complete and valid, which each test spoils, extends or
// saves as it is through guardaGuia. The usual proof is cuentaFilas before and after the save, in
// places together with the folio still shown: a refusal must leave both as they were.
class GuardadoGuia : public qv::test::GuiaGuardadaTest {
protected:
    // Rows of the waybill's tables: header, freight record, packages, entry.
    QList<qint64> cuentaFilas() {
        // The position in the list matters: the tests add to antes[0] for the header, antes[1] for
        // the freight record, and so on in this order of tables.
        QList<qint64> r;
        for (const char *t : {"facturas", "facturas transportes", "facturas detalles transportes", "contabilidad",
                              "facturas carta porte", "facturas carta porte ubicaciones", "facturas detalles"})
            r << uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromLatin1(t)));
        return r;
    }
};

TEST_F(GuardadoGuia, SavedWithItsRowsAndBalancedEntry) {
    const GuiaAGuardar g = guia();
    const QList<qint64> antes = cuentaFilas();
    const GuiaGuardada r = guardaGuia(g);
    ASSERT_GT(r.idFactura, 0) << r.error.toStdString();
    EXPECT_EQ(r.numFactura, g.maestro.numFactura);
    EXPECT_EQ(cuentaFilas(), (QList<qint64>{antes[0] + 1, antes[1] + 1, antes[2] + 2, antes[3] + 2, antes[4] + 1,
                                            antes[5] + 2, antes[6] + 1}));
    EXPECT_EQ(
        texto(QStringLiteral("SELECT idccp FROM \"facturas carta porte\" WHERE idfactura = :f"), {{"f", r.idFactura}}),
        r.idCCP);
    // Only the form of the IdCCP is checked, its prefix CCC and its 36 characters, as the rest is
    // made anew for every save.
    EXPECT_TRUE(r.idCCP.startsWith(QStringLiteral("CCC")) && r.idCCP.size() == 36) << r.idCCP.toStdString();
    // MIN and MAX work on text, where "DE" sorts before "OR": the smallest id is the destination's
    // and the largest the origin's. Each id is the prefix and the location's number in six digits,
    // so 2 gives DE000002.
    const auto ubicacion = [&](const char *cual) {
        return texto(QStringLiteral("SELECT %1(idubicacion) FROM \"facturas carta porte ubicaciones\" WHERE "
                                    "idfactura = :f")
                         .arg(QString::fromLatin1(cual)),
                     {{"f", r.idFactura}});
    };
    EXPECT_EQ(ubicacion("MIN"), QStringLiteral("DE000002"));
    EXPECT_EQ(ubicacion("MAX"), QStringLiteral("OR000001"));
    EXPECT_EQ(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :f"), {{"f", r.idFactura}}),
              g.maestro.numFactura);
    const auto suma = [&](const char *tipo) {
        return uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE iddocumento = :f AND documento = "
                                  "'Fac' AND tipomovimiento = :t AND nummovimiento = :m"),
                   {{"f", r.idFactura}, {"t", QString::fromLatin1(tipo)}, {"m", r.numMovimiento}});
    };
    // The amount is checked to be above 0 first, since two sums of no rows would also be equal.
    EXPECT_GT(suma("Cargo"), 0);
    EXPECT_EQ(suma("Cargo"), suma("Abono"));

    // A second waybill proposing the same folio gets the next.
    const GuiaGuardada otra = guardaGuia(g);
    ASSERT_GT(otra.idFactura, 0) << otra.error.toStdString();
    EXPECT_EQ(otra.numFactura, g.maestro.numFactura + 1);
    EXPECT_NE(otra.numMovimiento, r.numMovimiento);
}

// The folio shown held meanwhile by a header written without the folio's
// counter: our waybill takes the next.  A waybill issued elsewhere keeps its
// own number, and one already held is refused with nothing left.
TEST_F(GuardadoGuia, AHeldFolioTakesTheNextUnlessIssuedElsewhere) {
    const struct {
        const char *caso;
        bool emitidaFuera;
    } casos[] = {{"ours", false}, {"issued elsewhere", true}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        GuiaAGuardar g = guia();
        g.emitidaFuera = k.emitidaFuera;
        if (k.emitidaFuera) g.maestro.numFactura = 9100;
        {
            // Another header takes the folio first, in a transaction of its own that is committed
            // before the save starts. It goes through func with the number given, so the counter
            // still proposes that folio and only the save can find it held.
            qv::db::Transaction tr(business());
            Tfunc::FacturaMaestro m = g.maestro;
            m.tipoFactura = QStringLiteral("Cliente");
            m.esElectronica = !k.emitidaFuera;
            m.folio = m.serie + QString::number(m.numFactura);
            ASSERT_GT(func->AltaFacturaMaestroElec(m), 0) << func->MensajeError.toStdString();
            tr.commit();
        }
        // Counted after the header above is in, so that it is not taken for a row of the refused
        // save.
        const QList<qint64> antes = cuentaFilas();
        const GuiaGuardada r = guardaGuia(g);
        // Moving to the next folio is not open to a waybill issued elsewhere: 9100 held means a
        // refusal, not 9101.
        if (k.emitidaFuera) {
            EXPECT_EQ(r.idFactura, 0);
            EXPECT_EQ(r.error, QStringLiteral("Ya existe ese número de factura de clientes. "));
            EXPECT_EQ(cuentaFilas(), antes);
            continue;
        }
        ASSERT_GT(r.idFactura, 0) << r.error.toStdString();
        EXPECT_EQ(r.numFactura, g.maestro.numFactura + 1);
        EXPECT_EQ(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :f"), {{"f", r.idFactura}}),
                  g.maestro.numFactura + 1);
        EXPECT_EQ(cuentaFilas()[0], antes[0] + 1);
    }
}

// The save writes its lines, packages and carta porte rows a few calls at a
// time: each row is the one the single-row call writes for the same values,
// and the header's company and branch are the firm's own.
TEST_F(GuardadoGuia, PackedRowsAreTheSingleCallsRows) {
    GuiaAGuardar g = guia();
    Tfunc::FacturaDetalle segunda = g.lineas.front();
    // The second line differs from the first in its amounts, date and user, so that rows written
    // together cannot borrow values from each other unnoticed. Its figures are stored as given: 3
    // at 12.3456789 is not 300, and the test only compares two ways of writing them.
    segunda.descripcion = QStringLiteral("Maniobras");
    segunda.cantidad = Currency(3);
    segunda.precioUnitario = qv::Rate::fromString(QStringLiteral("12.3456789"));
    segunda.importe = segunda.subtotal = segunda.subtotalAntRet = Currency(300);
    segunda.porcentajeIVA = Currency(16);
    segunda.iva = Currency(48);
    segunda.totalPagar = Currency(348);
    segunda.fechaRegistro = QDateTime(QDate(2024, 6, 2), QTime(9, 30));
    segunda.usuario = QStringLiteral("otro");
    segunda.numRecepcion = QString();  // a null text goes as the empty one
    g.lineas.push_back(segunda);
    Tfunc::CartaPorteMercancia me;
    me.cveBienesTransp = QStringLiteral("24112700");
    me.nomBienesTransp = QStringLiteral("Tarimas de acero");
    // Raw values reach the last digit a Rate keeps: here 10 and 1234 of its smallest units, and
    // for primaSeguro 150 and a single one. A value rounded on only one of the two ways of writing
    // would show.
    me.cantidad = Rate::fromRaw(Rate::Scale * 10 + 1234);
    me.cveUnidad = QStringLiteral("H87");
    me.unidad = QStringLiteral("Pieza");
    me.pesoEnKg = Currency(500);
    me.numPiezas = 10;
    Tfunc::CartaPorteAutotransporte a;
    a.tipoTransporte = QStringLiteral("Autotransporte");
    a.numPermisoSCT = QStringLiteral("SCT-123456");
    a.placaVM = QStringLiteral("ABC1234");
    a.anioModeloVM = 2022;
    a.primaSeguro = Rate::fromRaw(Rate::Scale * 150 + 1);
    Tfunc::CartaPorteFigura fi;
    fi.rfcFigura = QStringLiteral("VAAJ800101AB1");
    fi.numLicencia = QStringLiteral("LIC-998877");
    fi.nombreFigura = QStringLiteral("JUAN VALDEZ ALANIS");
    fi.codigoPostal = QStringLiteral("64000");
    g.cartaPorte->mercancias = {me, me};
    g.cartaPorte->mercancias[1].nomBienesTransp = QStringLiteral("Rollos de lámina");
    g.cartaPorte->autotransportes = {a};
    g.cartaPorte->figuras = {fi};
    const GuiaGuardada r = guardaGuia(g);
    ASSERT_GT(r.idFactura, 0) << r.error.toStdString();

    // The same rows, one call each, under a second header.
    const QString usuario = dbmAdministrativo->NomUsuario;
    int otra = 0;
    {
        // The second set is written by hand in the order header, lines, freight, packages, carta
        // porte, because the later rows need the ids that the header and the carta porte return.
        qv::db::Transaction tr(business());
        Tfunc::FacturaMaestro m = g.maestro;
        m.tipoFactura = QStringLiteral("Cliente");
        m.esElectronica = true;
        m.numFactura = r.numFactura + 1;
        m.folio = m.serie + QString::number(m.numFactura);
        otra = func->AltaFacturaMaestroElec(m);
        ASSERT_GT(otra, 0) << func->MensajeError.toStdString();
        // Taken by value, since the ids and defaults written here must not reach g. A line without
        // a date takes the invoice's and one without a user takes NomUsuario, which is what
        // guardaGuia is expected to have done; the second line has both and keeps them.
        for (Tfunc::FacturaDetalle d : g.lineas) {
            d.idFactura = otra;
            if (!d.fechaRegistro.isValid()) d.fechaRegistro = m.fechaFactura;
            if (d.usuario.isEmpty()) d.usuario = usuario;
            ASSERT_GT(func->AltaFacturaDetalleElec(d), 0) << func->MensajeError.toStdString();
        }
        ASSERT_GT(func->AltaFacturaTrans(otra, g.flete, usuario), 0) << func->MensajeError.toStdString();
        for (const BultoGuia &b : g.bultos)
            ASSERT_GT(func->AltaFacturaTransDet(otra, b.numBulto, b.clase, b.descripcion, usuario), 0);
        const CartaPorteAGuardar &cp = *g.cartaPorte;
        const int idCP = func->AltaFacturaCartaPorte(otra, cp.version, cp.transpInternac, cp.entSalMerc,
                                                     cp.idCatPaisOrigDest, cp.idCveTransporte, cp.totalDistRecKm,
                                                     cp.pesoBrutoTotal, cp.idCatCPClaveUnidadPeso, cp.pesoNetoTotal,
                                                     cp.numTotalMerc, Rate(), 0, QStringLiteral("OTRA"));
        ASSERT_GT(idCP, 0) << func->MensajeError.toStdString();
        // The single-row way has its locations numbered beforehand, on a copy, so that g stays as
        // it was saved.
        std::vector<Tfunc::CartaPorteUbicacion> ubicaciones = cp.ubicaciones;
        qv::documents::numeraUbicacionesCP(ubicaciones, false);
        // Works for any carta porte row that has idFacturaCP and idFactura: the row comes in by
        // value and goes out tied to the second header, leaving the one in g untouched.
        const auto deLaOtra = [&](auto renglon) {
            renglon.idFacturaCP = idCP;
            renglon.idFactura = otra;
            return renglon;
        };
        for (const auto &u : ubicaciones) ASSERT_GT(func->AltaFacturaCartaPorteUbi(deLaOtra(u)), 0);
        for (const auto &x : cp.mercancias) ASSERT_GT(func->AltaFacturaCartaPorteMerc(deLaOtra(x)), 0);
        for (const auto &x : cp.autotransportes) ASSERT_GT(func->AltaFacturaCartaPorteAuto(deLaOtra(x)), 0);
        for (const auto &x : cp.figuras) ASSERT_GT(func->AltaFacturaCartaPorteFigura(deLaOtra(x)), 0);
        tr.commit();
    }
    // Every column but the row's own key, its documents' ids and the times
    // and keys each write makes anew.
    const QStringList fuera = {QStringLiteral("idfactura"), QStringLiteral("idfacturacartaporte"),
                               QStringLiteral("fechacreado"), QStringLiteral("idccp"),
                               QStringLiteral("idproducto")};
    // Gives a table's rows for one invoice as text. ORDER BY 1 sorts by the row's own key, thus in
    // the order of writing, and the columns start at 1 to leave that key out. Each value carries
    // its column name, and NULL is spelled out, so that it differs from an empty text.
    const auto filas = [&](const char *tabla, int factura) {
        qv::db::Query q(business(), QStringLiteral("SELECT * FROM \"%1\" WHERE idfactura = :f ORDER BY 1")
                                        .arg(QString::fromLatin1(tabla)));
        q.bind(QStringLiteral("f"), factura);
        q.open();
        QStringList r;
        const QStringList columnas = q.fieldNames();
        for (; !q.eof(); q.next()) {
            QStringList fila;
            for (int i = 1; i < columnas.size(); ++i)
                if (!fuera.contains(columnas[i]))
                    fila << columnas[i] + u'=' + (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            r << fila.join(u'|');
        }
        return r;
    };
    for (const char *tabla : {"facturas detalles", "facturas transportes", "facturas detalles transportes",
                              "facturas carta porte ubicaciones", "facturas carta porte mercancias",
                              "facturas carta porte autotransportes", "facturas carta porte figuratransporte"}) {
        SCOPED_TRACE(tabla);
        const QStringList nuestras = filas(tabla, r.idFactura);
        // Without this, a table where neither way wrote anything would pass as equal.
        EXPECT_FALSE(nuestras.isEmpty());
        EXPECT_EQ(nuestras, filas(tabla, otra));
    }
    // The header's firm and branch are not compared with the second header but with the two views
    // of the company and the branch, the source they must match. The same columns are joined in
    // the same order on both sides, separated by bars.
    const QString guardado =
        texto(QStringLiteral("SELECT razonsocial || '|' || rfcempresa || '|' || domempresa || '|' || colempresa || '|' "
                             "|| cpempresa || '|' || estadoempresa || '|' || numsucursal || '|' || nomsucursal || '|' "
                             "|| cpsucursal FROM facturas WHERE idfactura = :f"),
              {{"f", r.idFactura}});
    EXPECT_EQ(guardado, texto(QStringLiteral("SELECT e.razonsocial || '|' || e.rfcempresa || '|' || e.calle || '|' || "
                                             "e.colonia || '|' || e.codigopostal || '|' || e.estado || '|' || "
                                             "s.numsucursal || '|' || s.razonsocial || '|' || s.codigopostal FROM "
                                             "vista_empresas_datos_completos e, vista_sucursales_datos_completos s "
                                             "WHERE e.idempresa = :e AND s.idsucursal = :s"),
                              {{"e", g.maestro.idEmpresa}, {"s", g.maestro.idSucursal}}));
    // razonsocial comes first, so a text that starts with a bar would mean an empty company name.
    EXPECT_FALSE(guardado.startsWith(u'|')) << guardado.toStdString();
}

// A location without a number takes the next of its type, counting those
// stored and those given before it in the same carta porte.
TEST_F(GuardadoGuia, UnnumberedLocationsTakeTheNextOfTheirType) {
    GuiaAGuardar g = guia();
    ASSERT_TRUE(g.cartaPorte && g.cartaPorte->ubicaciones.size() == 2);
    const Tfunc::CartaPorteUbicacion origen = g.cartaPorte->ubicaciones[0], destino = g.cartaPorte->ubicaciones[1];
    const auto ultimo = [&](const char *tipo) {
        return uno(QStringLiteral("SELECT COALESCE(MAX(numubicacion), 0) FROM \"facturas carta porte ubicaciones\" "
                                  "WHERE tipoubicacion = :t"),
                   {{"t", QString::fromLatin1(tipo)}});
    };
    // Destinations start from 40 at least, so that the number given by hand lies at or above every
    // stored one and the next unnumbered destination has to follow it.
    const qint64 origenes = ultimo("Origen"), destinos = std::max<qint64>(ultimo("Destino"), 40);
    // With stored origins up to 5 and destinations up to 2, the four go in as origin 0,
    // destination 40, destination 0, origin 0 and come out as OR000006, DE000040, DE000041 and
    // OR000007. The two types are counted apart even when they alternate.
    g.cartaPorte->ubicaciones = {origen, destino, destino, origen};
    g.cartaPorte->ubicaciones[0].numUbicacion = 0;
    g.cartaPorte->ubicaciones[1].numUbicacion = int(destinos);
    g.cartaPorte->ubicaciones[2].numUbicacion = 0;
    g.cartaPorte->ubicaciones[3].numUbicacion = 0;
    const GuiaGuardada r = guardaGuia(g);
    ASSERT_GT(r.idFactura, 0) << r.error.toStdString();
    qv::db::Query q(business(), QStringLiteral("SELECT idubicacion FROM \"facturas carta porte ubicaciones\" "
                                               "WHERE idfactura = :f ORDER BY idfacturacpubicacion"));
    q.bind(QStringLiteral("f"), r.idFactura);
    q.open();
    QStringList ids;
    for (; !q.eof(); q.next()) ids << q.field(QStringLiteral("idubicacion")).asString();
    const auto id = [](const char *prefijo, qint64 n) {
        return QString::fromLatin1(prefijo) + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
    };
    EXPECT_EQ(
        ids, (QStringList{id("OR", origenes + 1), id("DE", destinos), id("DE", destinos + 1), id("OR", origenes + 2)}));
}

// A location number the counter gave is not given again, even when no stored
// location holds it (the save that took it was undone): the next unnumbered
// origin takes the one after it, and a second waybill the one after that.
TEST_F(GuardadoGuia, ALocationNumberTheCounterGaveIsNotGivenAgain) {
    // Takes an origin number from the counter and stores no location with it. Its key includes
    // tipoubicacion, so destinations have a count of their own.
    const qint64 dado = qv::db::Numbering::reserve(func->Conexion(), QStringLiteral("facturas carta porte ubicaciones"),
                                                   QStringLiteral("numubicacion"),
                                                   {{QStringLiteral("tipoubicacion"), QStringLiteral("Origen")}});
    // Shows that the table knows nothing of the number: the highest stored origin is below dado,
    // so a next number worked out from the rows alone could give dado again.
    ASSERT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas carta porte ubicaciones\" WHERE tipoubicacion = "
                                 "'Origen' AND numubicacion >= :n"),
                  {{"n", dado}}),
              0);
    // If the counter gave 5, the first waybill must get 6 and the second 7.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        GuiaAGuardar g = guia();
        ASSERT_TRUE(g.cartaPorte && !g.cartaPorte->ubicaciones.empty());
        ASSERT_EQ(g.cartaPorte->ubicaciones[0].tipoUbicacion, QStringLiteral("Origen"));
        g.cartaPorte->ubicaciones[0].numUbicacion = 0;
        const GuiaGuardada r = guardaGuia(g);
        ASSERT_GT(r.idFactura, 0) << r.error.toStdString();
        EXPECT_EQ(uno(QStringLiteral("SELECT numubicacion FROM \"facturas carta porte ubicaciones\" WHERE idfactura = "
                                     ":f AND tipoubicacion = 'Origen'"),
                      {{"f", r.idFactura}}),
                  dado + 1 + i);
    }
}

// The truck's driver and the customer's payment preferences are recorded
// with the waybill, inside its unit of work: a failure later in the save
// leaves neither.
TEST_F(GuardadoGuia, TruckDriverAndPaymentPreferencesGoWithTheWaybill) {
    GuiaAGuardar g = guia();
    const int camion =
        int(uno(QStringLiteral("SELECT idcamion FROM camiones WHERE numcamion = 1 AND tipocamion = ''")));
    const int chofer = int(uno(QStringLiteral("SELECT idchofer FROM choferes WHERE numchofer = 1")));
    ASSERT_GT(camion, 0);
    ASSERT_GT(chofer, 0);
    g.flete.idCamion = camion;
    g.flete.idChofer = chofer;
    // The fourth, fifth and sixth values are the ids of the CFDI use, the payment form and the
    // payment method, as the text 3|4|1 read back below shows; the second, left empty, is not
    // among the columns read.
    g.preferencias = GuiaAGuardar::PreferenciasPago{
        QStringLiteral("Pago en una sola exhibición"), QString(), QStringLiteral("CONTADO"), 3, 4, 1};
    const qint64 cliente = g.maestro.idCliente;
    const auto asignaciones = [&] {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"camiones choferes\" WHERE idcamion = :c"), {{"c", camion}});
    };
    const auto preferencia = [&] {
        return texto(QStringLiteral("SELECT metodopago || '|' || condpago || '|' || idcatusocfdi || '|' || "
                                    "idcatformapago || '|' || idcatmetodopago FROM \"clientes metodo pago\" "
                                    "WHERE idcliente = :c"),
                     {{"c", cliente}});
    };
    const qint64 antes = asignaciones();
    const QString preferenciaAntes = preferencia();

    // FallaGuardadoGuia is asked at the steps of the save, and answering true makes that step
    // fail. It outlives the call, so it is cleared right after it; otherwise the good save that
    // follows would fail at the same step.
    FallaGuardadoGuia = [](PasoGuia p) { return p == PasoGuia::CartaPorte; };
    EXPECT_EQ(guardaGuia(g).idFactura, 0);
    FallaGuardadoGuia = nullptr;
    EXPECT_EQ(asignaciones(), antes);
    EXPECT_EQ(preferencia(), preferenciaAntes);

    const GuiaGuardada r = guardaGuia(g);
    ASSERT_GT(r.idFactura, 0) << r.error.toStdString();
    EXPECT_EQ(asignaciones(), antes + 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"camiones choferes\" WHERE idcamion = :c AND esactivo = 1 "
                                 "AND idchofer = :o"),
                  {{"c", camion}, {"o", chofer}}),
              1);
    EXPECT_EQ(preferencia(), QStringLiteral("Pago en una sola exhibición|CONTADO|3|4|1"));

    // Without a driver no assignment is recorded.
    g.flete.idChofer = 0;
    // The same waybill is saved again under a later folio; the truck alone adds no row, so the
    // count stays at one above the start.
    ASSERT_GT(guardaGuia(g).idFactura, 0);
    EXPECT_EQ(asignaciones(), antes + 1);
}

TEST_F(GuardadoGuia, AFailureAtAnyStepLeavesNothing) {
    // Two kinds of failure share the table. With paso set, the waybill is good and the hook stops
    // the save at that step; with nullopt, the entry itself is spoiled: an account of 0, an error
    // already noted in it, or an amount of 999 that breaks the balance. cambia is left empty in
    // the first kind, and is tested before it is called because calling an empty std::function
    // throws.
    const struct {
        const char *caso;
        std::function<void(GuiaAGuardar &)> cambia;
        std::optional<PasoGuia> paso;
    } casos[] = {
        {"header", {}, PasoGuia::Maestro},
        {"freight record", {}, PasoGuia::Flete},
        {"packages", {}, PasoGuia::Bultos},
        {"lines", {}, PasoGuia::Lineas},
        {"entry", {}, PasoGuia::Movimientos},
        {"carta porte", {}, PasoGuia::CartaPorte},
        {"entry line refused by the ledger", [](GuiaAGuardar &g) { g.asiento.movimientos[1].cuenta = 0; },
         std::nullopt},
        {"missing account", [](GuiaAGuardar &g) { g.asiento.error = QStringLiteral("Falta la cuenta."); },
         std::nullopt},
        {"unbalanced entry", [](GuiaAGuardar &g) { g.asiento.movimientos[1].importe = Currency(999); }, std::nullopt},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        GuiaAGuardar g = guia();
        if (k.cambia) k.cambia(g);
        // Set anew in each turn, also for the cases without a step, where it answers false and
        // lets the save reach the spoiled entry.
        FallaGuardadoGuia = [&k](PasoGuia p) { return k.paso && p == *k.paso; };
        const QList<qint64> antes = cuentaFilas();
        const GuiaGuardada r = guardaGuia(g);
        EXPECT_EQ(r.idFactura, 0);
        EXPECT_EQ(r.numFactura, 0);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(cuentaFilas(), antes);
        // The folio it would have taken is still the one shown.
        EXPECT_EQ(qv::db::Numbering::shown(business(), QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                           ambitoFolioGuia(1, g.maestro.serie)),
                  g.maestro.numFactura);
    }
}

// A row the database itself refuses after its call has answered (on
// PostgreSQL the freight record, the lines and the entry's lines go without
// waiting, with the carta porte's statements), or a check that answers
// after the fact: the save answers that step's own message and leaves
// nothing.
TEST_F(GuardadoGuia, ARowTheDatabaseRefusesGivesItsStepsMessageAndLeavesNothing) {
    // `tabla`'s inserts refused, or (with `antes`) the header's insert
    // followed by another row written by the database itself.
    const struct {
        const char *tabla;
        const char *antes;
        QString mensaje;
    } casos[] = {
        {"facturas transportes", nullptr,
         QStringLiteral("Error desconocido. No se insertó el registro a la factura. ")},
        {"facturas detalles transportes", nullptr,
         QStringLiteral("Hubo un error al registrarse el detalle de la factura de transportes. ")},
        {"facturas detalles", nullptr,
         QStringLiteral("No se pudo registrar el detalle de la factura en la tabla [facturas "
                        "detalles]. ")},
        {"contabilidad", nullptr, QStringLiteral("No se pudo registrar el movimiento de contabilidad en la BD. ")},
        {"facturas carta porte", nullptr,
         QStringLiteral("No se pudo registrar la carta porte [facturas carta porte]. ")},
        {"facturas carta porte ubicaciones", nullptr,
         QStringLiteral("No se pudo registrar la carta porte [facturas carta porte ubicaciones]. ")},
        // The header written, the invoice already has a freight record when
        // the record's check reads it.
        {"facturas", "INSERT INTO \"facturas transportes\" (idfactura) VALUES (NEW.idfactura)",
         QStringLiteral("Error desconocido. No se insertó el registro a la factura. ")},
    };
    // Triggers are written differently on each engine: PostgreSQL needs a separate function that
    // the trigger calls, while the other branch puts the body in the trigger itself and refuses
    // with RAISE(ABORT).
    const bool pg = business().engine() == qv::db::Engine::PostgreSQL;
    const auto ejecuta = [this](const QString &sql) { business().execute(sql); };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tabla);
        const QString tabla = QString::fromLatin1(k.tabla);
        // A refusal comes BEFORE the row is in; the extra freight record has to come AFTER, once
        // the header it points to exists.
        const QString cuando = k.antes ? QStringLiteral("AFTER") : QStringLiteral("BEFORE");
        if (pg) {
            // A plpgsql trigger function has to end by returning, so the extra insert is followed
            // by RETURN NEW; the exception leaves the function before any return is needed.
            const QString cuerpo = k.antes ? QString::fromLatin1(k.antes) + QStringLiteral("; RETURN NEW;")
                                           : QStringLiteral("RAISE EXCEPTION 'fila rechazada';");
            ejecuta(QStringLiteral("CREATE FUNCTION rechaza_fila() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %1 "
                                   "END $$")
                        .arg(cuerpo));
            ejecuta(QStringLiteral("CREATE TRIGGER rechaza_fila %1 INSERT ON \"%2\" FOR EACH ROW EXECUTE "
                                   "FUNCTION rechaza_fila()")
                        .arg(cuando, tabla));
        } else {
            const QString cuerpo =
                k.antes ? QString::fromLatin1(k.antes) : QStringLiteral("SELECT RAISE(ABORT, 'fila rechazada')");
            ejecuta(QStringLiteral("CREATE TRIGGER rechaza_fila %1 INSERT ON \"%2\" BEGIN %3; END")
                        .arg(cuando, tabla, cuerpo));
        }
        const GuiaAGuardar g = guia();
        const QList<qint64> antes = cuentaFilas();
        const GuiaGuardada r = guardaGuia(g);
        // Dropped right after the save, before anything is checked, because the next case creates
        // a trigger of the same name. On PostgreSQL the trigger goes first, since the function
        // cannot be dropped while a trigger uses it.
        if (pg) {
            ejecuta(QStringLiteral("DROP TRIGGER rechaza_fila ON \"%1\"").arg(tabla));
            ejecuta(QStringLiteral("DROP FUNCTION rechaza_fila()"));
        } else {
            ejecuta(QStringLiteral("DROP TRIGGER rechaza_fila"));
        }
        EXPECT_EQ(r.idFactura, 0);
        EXPECT_EQ(r.error, k.mensaje);
        EXPECT_EQ(cuentaFilas(), antes);
        // A depth of 0 shows that the failed save closed its transaction; one left open would take
        // in the statements of the next case.
        EXPECT_EQ(business().transactionDepth(), 0);
        EXPECT_EQ(qv::db::Numbering::shown(business(), QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                           ambitoFolioGuia(1, g.maestro.serie)),
                  g.maestro.numFactura);
    }
    // With the rows taken again, the same waybill is saved.
    const GuiaGuardada r = guardaGuia(guia());
    EXPECT_GT(r.idFactura, 0) << r.error.toStdString();
}

// Each procedure call of the save refused in turn: the waybill is not saved
// and no table keeps anything of it.
TEST_F(GuardadoGuia, ARefusalAtAnyProcedureCallLeavesNothing) {
    // Declared outside the lambdas, as the one that prepares, the one that saves and the one that
    // checks share them. g is built again by the preparing step, so that an attempt starts from a
    // good waybill.
    GuiaAGuardar g;
    GuiaGuardada r;
    const int pasos = qv::test::rechazaCadaPaso(
        business(), [&] { g = guia(); }, [&] { r = guardaGuia(g); },
        [&](const qv::test::PasoRechazado &) {
            EXPECT_EQ(r.idFactura, 0);
            EXPECT_FALSE(r.error.isEmpty());
        });
    // At least 4 calls must have been refused, otherwise the checks above could pass without
    // having run. r holds the last attempt, the one that went through.
    EXPECT_GE(pasos, 4);
    EXPECT_GT(r.idFactura, 0) << r.error.toStdString();
}

// An entry that does not balance (its first credit two cents over) is
// refused with the waybill named, and nothing of it is written; balanced, the
// same waybill is saved.
TEST_F(GuardadoGuia, AnEntryThatDoesNotBalanceIsRefused) {
    GuiaAGuardar g;
    GuiaGuardada r;
    // The helper runs the waybill both ways and tells the check which one it was, so the refusal
    // is known to come from the entry and not from something else in the waybill.
    qv::test::rechazaDescuadre(
        business(), [&] { g = guia(); }, [&] { r = guardaGuia(g); },
        [&](bool descuadrada) {
            if (descuadrada) {
                EXPECT_EQ(r.idFactura, 0);
                EXPECT_TRUE(qv::test::nombraDescuadre(r.error, QStringLiteral("de la factura G")));
            } else {
                EXPECT_GT(r.idFactura, 0) << r.error.toStdString();
            }
        });
}

}  // namespace
