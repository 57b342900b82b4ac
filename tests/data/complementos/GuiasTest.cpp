// Freight records of waybills and remissions, the imported waybill, and the
// removal of an invoice's complement records.
#include "data/FleteConBultos.h"
#include "database/procedures/Complementos.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Transaction.h"
#include "tests/data/complementos/ComplementosFixture.h"
#include "tests/support/LibrosCuadran.h"

using qv::Currency;
using qv::test::Caso;

namespace {

Currency importe(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

class Guias : public qv::test::ComplementosDb {
protected:
    static Tfunc::Flete flete() {
        Tfunc::Flete x;
        x.idRemitente = 11;
        x.idDestinatario = 12;
        x.idOrigen = 1;
        x.idDestino = 2;
        x.idRecoleccion = 3;
        x.idEntrega = 4;
        x.idFraccion = 5;
        x.idManiobra = 6;
        x.idTipoCobro = 1;
        x.idPermisionario = 7;
        x.idCamion = 8;
        x.idChofer = 9;
        x.tarifaRec = importe("1.11");
        x.tarifaEnt = importe("2.22");
        x.tarifaFrac = importe("3.33");
        x.peso = importe("1500.5");
        x.pesoEst = importe("1600.25");
        x.volumen = importe("12.125");
        x.valorDeclarado = importe("250000.01");
        x.flete = importe("4500.10");
        x.seguro = importe("100.20");
        x.recoleccion = importe("50.30");
        x.entrega = importe("60.40");
        x.maniobrasC = importe("70.50");
        x.maniobrasD = importe("80.60");
        x.autopistas = importe("90.70");
        x.libramientos = importe("10.80");
        x.transbordadores = importe("0.90");
        x.otros = importe("1.01");
        x.observaciones = QStringLiteral("Frágil");
        x.descRemisiones = QStringLiteral("R-1, R-2");
        x.reembarco = QStringLiteral("No");
        x.reembarcar = QStringLiteral("Con guía 9");
        x.condujoDe = QStringLiteral("Monterrey");
        x.condujoA = QStringLiteral("Saltillo");
        x.conduciraDe = QStringLiteral("Saltillo");
        x.conduciraA = QStringLiteral("Torreón");
        return x;
    }
    // Every freight column of a row read back against the record given.
    void comparaFlete(const QVariantMap &v, const Tfunc::Flete &x, const char *valorDeclarado) {
        EXPECT_EQ(entero(v, "idremitente"), x.idRemitente);
        EXPECT_EQ(entero(v, "iddestinatario"), x.idDestinatario);
        EXPECT_EQ(entero(v, "idorigen"), x.idOrigen);
        EXPECT_EQ(entero(v, "iddestino"), x.idDestino);
        EXPECT_EQ(entero(v, "idtipocobro"), x.idTipoCobro);
        EXPECT_EQ(entero(v, "idchofer"), x.idChofer);
        EXPECT_EQ(dinero(v, "tarifarec"), x.tarifaRec);
        EXPECT_EQ(dinero(v, "tarifaent"), x.tarifaEnt);
        EXPECT_EQ(dinero(v, "tarfiafrac"), x.tarifaFrac);
        EXPECT_EQ(dinero(v, "peso"), x.peso);
        EXPECT_EQ(dinero(v, "pesoest"), x.pesoEst);
        EXPECT_EQ(dinero(v, "volumen"), x.volumen);
        EXPECT_EQ(dinero(v, valorDeclarado), x.valorDeclarado);
        EXPECT_EQ(dinero(v, "flete"), x.flete);
        EXPECT_EQ(dinero(v, "seguro"), x.seguro);
        EXPECT_EQ(dinero(v, "recoleccion"), x.recoleccion);
        EXPECT_EQ(dinero(v, "entrega"), x.entrega);
        EXPECT_EQ(dinero(v, "maniobrasc"), x.maniobrasC);
        EXPECT_EQ(dinero(v, "maniobrasd"), x.maniobrasD);
        EXPECT_EQ(dinero(v, "autopistas"), x.autopistas);
        EXPECT_EQ(dinero(v, "libramientos"), x.libramientos);
        EXPECT_EQ(dinero(v, "transbordadores"), x.transbordadores);
        EXPECT_EQ(dinero(v, "otros"), x.otros);
        EXPECT_EQ(texto(v, "observaciones"), x.observaciones);
        EXPECT_EQ(texto(v, "descremisiones"), x.descRemisiones);
        EXPECT_EQ(texto(v, "reembarcar"), x.reembarcar);
        EXPECT_EQ(texto(v, "condujode"), x.condujoDe);
        EXPECT_EQ(texto(v, "conduciraa"), x.conduciraA);
    }
    int remision(int numero) {
        qv::db::Query q(business(), QStringLiteral("INSERT INTO remisiones (idempresa, idsucursal, numremision, "
                                                   "fecharemision) VALUES (1, 1, :n, '2024-06-01') "
                                                   "RETURNING idremision"));
        q.bind(QStringLiteral("n"), numero);
        q.open();
        return q.field(QStringLiteral("idremision")).asInteger();
    }
    Tfunc::GuiaFactura guia(int numero) {
        Tfunc::GuiaFactura g;
        g.numFactura = numero;
        g.idMoneda = 1;
        g.fechaFactura = QDateTime(QDate(2024, 6, 10), QTime(9, 0));
        g.porcIVA = importe("16");
        g.importe = importe("5000.00");
        g.subtotal = importe("5000.00");
        g.iva = importe("800.00");
        g.retIVA = importe("200.00");
        g.totalPagar = importe("5600.00");
        g.estadoRegistro = QStringLiteral("Pendiente de pago");
        g.clasificacionFac = QStringLiteral("Servicios");
        g.idTipoFac = 1;
        g.serie = QStringLiteral("G");
        g.tipoComprobante = QStringLiteral("ingreso");
        return g;
    }
};

TEST_F(Guias, WaybillFreightRecordAndPackages) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int fa = factura(QStringLiteral("G"), 100);
    EXPECT_EQ(f().IDFacturaTransportePorFactura(fa), 0);
    EXPECT_EQ(f().IDFacturaTransportePorFactura(999999), 0);
    const Tfunc::Flete x = flete();
    const int id = f().AltaFacturaTrans(fa, x, QStringLiteral("prueba"));
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. No se insertó el registro a la factura. "));
    EXPECT_EQ(f().IDFacturaTransportePorFactura(fa), id);
    comparaFlete(fila(QStringLiteral("SELECT * FROM vista_facturas_transportes WHERE idfactura = :f"), {{"f", fa}}), x,
                 "valordeclarado");
    // One freight record per invoice.
    EXPECT_EQ(f().AltaFacturaTrans(fa, x, QStringLiteral("prueba")), 0);
    EXPECT_EQ(cuenta("facturas transportes", "idfactura", fa), 1);

    EXPECT_GT(f().AltaFacturaTransDet(fa, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("Caja"),
                                      QStringLiteral("prueba")),
              0);
    EXPECT_GT(f().AltaFacturaTransDet(fa, QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("Tarima"),
                                      QStringLiteral("prueba")),
              0);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. No se insertó el detalle a la factura. "));
    EXPECT_EQ(f().AltaFacturaTransDet(999999, {}, {}, {}, QStringLiteral("prueba")), -397);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Debe estar seleccionada la factura. "));
    const QVariantMap p = fila(QStringLiteral("SELECT * FROM \"facturas detalles transportes\" WHERE idfactura = :f "
                                              "ORDER BY idfacturadetalletrans"),
                               {{"f", fa}});
    EXPECT_EQ(texto(p, "numbulto"), QStringLiteral("1"));
    EXPECT_EQ(texto(p, "descripcion"), QStringLiteral("Caja"));

    // The same packages in one call store the same rows.
    const int enUna = factura(QStringLiteral("G"), 101);
    EXPECT_EQ(f().AltaFacturaTransDets(enUna,
                                       {{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("Caja")},
                                        {QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("Tarima")}},
                                       QStringLiteral("prueba")),
              2);
    EXPECT_TRUE(f().MensajeError.isEmpty());
    const auto bultos = [this](int factura) {
        qv::db::Query q(business(), QStringLiteral("SELECT numbulto, clase, descripcion, usuario FROM \"facturas "
                                                   "detalles transportes\" WHERE idfactura = :f "
                                                   "ORDER BY idfacturadetalletrans"));
        q.bind(QStringLiteral("f"), factura);
        q.open();
        QStringList filas;
        for (; !q.eof(); q.next())
            for (const QString &c : q.fieldNames()) filas << q.field(c).asString();
        return filas;
    };
    EXPECT_EQ(bultos(enUna), bultos(fa));
    EXPECT_EQ(bultos(enUna).size(), 8);
    // The record with its packages in one call stores the same rows, and the
    // record's check refuses a second one with its packages.
    const int conBultos = factura(QStringLiteral("G"), 102);
    const std::vector<Tfunc::BultoFactura> dos = {{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("Caja")},
                                                  {QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("Tarima")}};
    const int idConBultos = qv::data::altaFleteConBultos(conBultos, x, dos, QStringLiteral("prueba"));
    ASSERT_GT(idConBultos, 0) << f().MensajeError.toStdString();
    EXPECT_TRUE(f().MensajeError.isEmpty());
    EXPECT_EQ(f().IDFacturaTransportePorFactura(conBultos), idConBultos);
    comparaFlete(
        fila(QStringLiteral("SELECT * FROM vista_facturas_transportes WHERE idfactura = :f"), {{"f", conBultos}}), x,
        "valordeclarado");
    EXPECT_EQ(bultos(conBultos), bultos(fa));
    EXPECT_EQ(qv::data::altaFleteConBultos(conBultos, x, dos, QStringLiteral("prueba")), 0);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. No se insertó el registro a la factura. "));
    EXPECT_EQ(cuenta("facturas transportes", "idfactura", conBultos), 1);
    EXPECT_EQ(bultos(conBultos), bultos(fa));
    EXPECT_EQ(f().AltaFacturaTransDets(999999, {{QStringLiteral("1"), {}, {}}}, QStringLiteral("prueba")), -397);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Debe estar seleccionada la factura. "));
}

// The freight record's and the packages' checks go with their rows: a check
// that fails refuses the call, and inside a unit of work the unit's commit
// throws and nothing of the unit stays, the rows sent with the check
// included.
TEST_F(Guias, AFailedCheckInsideAUnitLeavesNothing) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int fa = factura(QStringLiteral("G"), 110);
    ASSERT_GT(f().AltaFacturaTrans(fa, flete(), QStringLiteral("prueba")), 0);
    // No two packages of one invoice with the same number: the database
    // refuses the second.
    business().execute(
        QStringLiteral("CREATE UNIQUE INDEX prueba_bultos_unicos ON \"facturas detalles "
                       "transportes\" (idfactura, numbulto)"));
    const int sinFlete = factura(QStringLiteral("G"), 111);
    const auto conBultos = [this](int factura, std::vector<Tfunc::BultoFactura> bultos) {
        return qv::data::altaFleteConBultos(factura, flete(), bultos, QStringLiteral("prueba"));
    };
    const Tfunc::BultoFactura caja{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("Caja")};
    const struct {
        const char *caso;
        std::function<int()> llamada;
        int codigo;
    } casos[] = {
        {"second freight record", [&] { return f().AltaFacturaTrans(fa, flete(), QStringLiteral("prueba")); }, 0},
        {"freight of no invoice", [&] { return f().AltaFacturaTrans(999999, flete(), QStringLiteral("prueba")); }, 0},
        {"packages of no invoice",
         [&] {
             return f().AltaFacturaTransDets(999999, {{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("Caja")}},
                                             QStringLiteral("prueba"));
         },
         -397},
        {"record with packages, second record", [&] { return conBultos(fa, {caja}); }, 0},
        {"record with packages of no invoice", [&] { return conBultos(999999, {caja}); }, 0},
        {"record with a package the database refuses",
         [&] {
             return conBultos(sinFlete,
                              {caja, {QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("Tarima")}, caja});
         },
         -398},
    };
    const auto filas = [this] {
        return QList<qint64>{uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas transportes\"")),
                             uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles transportes\""))};
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        const QList<qint64> antes = filas();
        {
            qv::db::Transaction tr(business());
            ASSERT_GT(f().AltaFacturaTransDet(fa, QStringLiteral("9"), QStringLiteral("Z"), QStringLiteral("Antes"),
                                              QStringLiteral("prueba")),
                      0);
            EXPECT_EQ(k.llamada(), k.codigo);
            EXPECT_THROW(tr.commit(), qv::db::DbError);
        }
        EXPECT_EQ(filas(), antes);
    }
}

// The record with its packages left for the unit's next wait (a save that
// holds a pipeline open and reads no id back): the record's checks are its
// own statement's, and a refusal found at the wait, the commit here, gives
// the call's own text and leaves nothing of the unit.  On SQLite the call
// answers at once, with the same text.
TEST_F(Guias, ARecordWithPackagesLeftQueuedGivesTheCallsTextWhereItIsAnswered) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int conFlete = factura(QStringLiteral("G"), 120);
    ASSERT_GT(f().AltaFacturaTrans(conFlete, flete(), QStringLiteral("prueba")), 0);
    business().execute(
        QStringLiteral("CREATE UNIQUE INDEX prueba_bultos_unicos ON \"facturas detalles "
                       "transportes\" (idfactura, numbulto)"));
    const Tfunc::BultoFactura caja{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("Caja")};
    const Tfunc::BultoFactura tarima{QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("Tarima")};
    const QString registro = QStringLiteral("Error desconocido. No se insertó el registro a la factura. ");
    const QString bulto = QStringLiteral("Hubo un error al registrarse el detalle de la factura de transportes. ");
    const struct {
        const char *caso;
        int factura;  // 0: a new one
        std::vector<Tfunc::BultoFactura> bultos;
        int codigo;      // the call's answer when it answers at once
        QString texto;   // empty: committed
    } casos[] = {
        {"accepted", 0, {caja, tarima}, 1, {}},
        {"accepted without packages", 0, {}, 1, {}},
        {"a second record", conFlete, {caja}, 0, registro},
        {"no invoice", 999999, {caja}, 0, registro},
        {"a package the database refuses", 0, {caja, tarima, caja}, -398, bulto},
    };
    const bool pg = business().engine() == qv::db::Engine::PostgreSQL;
    const auto filas = [this] {
        return QList<qint64>{uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas transportes\"")),
                             uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles transportes\""))};
    };
    int numero = 121;
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        const int fa = k.factura ? k.factura : factura(QStringLiteral("G"), numero++);
        const QList<qint64> antes = filas();
        QString texto;
        try {
            qv::db::Transaction tr(business());
            // The caller's pipeline, open to the unit's end, as a save holds it.
            qv::db::Pipeline delLlamador(business());
            const int r = qv::data::altaFleteConBultos(fa, flete(), k.bultos, QStringLiteral("prueba"), true);
            if (pg) {
                EXPECT_EQ(r, 1);
            } else {
                EXPECT_EQ(r > 0 ? 1 : r, k.codigo);
                if (r < 1) {
                    EXPECT_EQ(f().MensajeError, k.texto);
                }
            }
            tr.commit();
        } catch (const qv::db::DbError &e) {
            texto = e.text();
        }
        EXPECT_EQ(texto.trimmed(), k.texto.trimmed());
        EXPECT_EQ(business().transactionDepth(), 0);
        if (k.texto.isEmpty()) {
            EXPECT_EQ(filas(), (QList<qint64>{antes[0] + 1, antes[1] + qint64(k.bultos.size())}));
            EXPECT_EQ(cuenta("facturas transportes", "idfactura", fa), 1);
        } else {
            EXPECT_EQ(filas(), antes);
        }
    }
}

TEST_F(Guias, RemissionFreightRecordAndCodes) {
    const int r = remision(501);
    const Tfunc::Flete x = flete();
    const int id = f().AltaTransportes(QStringLiteral("Remision"), r, x, QStringLiteral("prueba"));
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    comparaFlete(fila(QStringLiteral("SELECT * FROM vista_transportes WHERE idtransporte = :t"), {{"t", id}}), x,
                 "valordec");
    EXPECT_EQ(entero(fila(QStringLiteral("SELECT * FROM vista_transportes WHERE idtransporte = :t"), {{"t", id}}),
                     "idremision"),
              r);
    const int d = f().AltaTransporteDet(id, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("Caja"),
                                        importe("10.5"), importe("0.25"), importe("11"));
    ASSERT_GT(d, 0);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. No se insertó el detalle a transporte. "));
    const QVariantMap dv =
        fila(QStringLiteral("SELECT * FROM \"transportes detalles\" WHERE idtransportedetalle = :d"), {{"d", d}});
    EXPECT_EQ(dinero(dv, "peso"), importe("10.5"));
    EXPECT_EQ(dinero(dv, "volumen"), importe("0.25"));
    EXPECT_EQ(dinero(dv, "pesoest"), importe("11"));
    EXPECT_EQ(texto(dv, "usuario"), QStringLiteral("prueba"));

    const int r2 = remision(502);
    auto con = [&](auto cambia) {
        Tfunc::Flete y = flete();
        cambia(y);
        return f().AltaTransportes(QStringLiteral("Remision"), r2, y, QStringLiteral("prueba"));
    };
    qv::test::revisa(
        f(), {
                 {"documento desconocido",
                  [&] { return f().AltaTransportes(QStringLiteral("Pedido"), r2, x, QStringLiteral("prueba")); },
                  -381, "No es un documento válido. "},
                 {"remisión inexistente",
                  [&] { return f().AltaTransportes(QStringLiteral("Remision"), 999999, x, QStringLiteral("p")); },
                  -381, "No es un documento válido. "},
                 {"ya capturada",
                  [&] { return f().AltaTransportes(QStringLiteral("Remision"), r, x, QStringLiteral("prueba")); },
                  -384, "Ya está capturada esa Carta porte. "},
                 {"sin origen", [&] { return con([](Tfunc::Flete &y) { y.idOrigen = 0; }); }, -385,
                  "Debe seleccionar el origen de la Guía. "},
                 {"sin destino", [&] { return con([](Tfunc::Flete &y) { y.idDestino = 0; }); }, -386,
                  "Debe seleccionar el destino de la Guía. "},
                 {"sin remitente", [&] { return con([](Tfunc::Flete &y) { y.idRemitente = 0; }); }, -387,
                  "Debe seleccionar el remitente de la Guía. "},
                 {"sin destinatario", [&] { return con([](Tfunc::Flete &y) { y.idDestinatario = 0; }); }, -388,
                  "Debe seleccionar el destinatario de la Guía. "},
                 {"sin tipo de cobro", [&] { return con([](Tfunc::Flete &y) { y.idTipoCobro = 0; }); }, -393,
                  "Debe seleccionar el tipo de cobro de la Guía. "},
                 {"detalle sin transporte",
                  [&] { return f().AltaTransporteDet(999999, {}, {}, {}, Currency(), Currency(), Currency()); },
                  -397, "Debe estar seleccionado el documento. "},
             });
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM transportes WHERE iddocumento = :r"), {{"r", r2}}), 0);
}

TEST_F(Guias, ImportedWaybill) {
    Tfunc::GuiaImpuestos t;
    t.iva[0] = importe("720.02");
    t.retIVA[0] = importe("180.01");
    const Tfunc::Flete x = flete();
    const int id = f().AltaGuia(guia(7001), x, 55, t);
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. No se registró la factura. "));
    const QVariantMap v = fila(QStringLiteral("SELECT * FROM vista_facturas_transportes WHERE idfactura = :f"),
                               {{"f", id}});
    EXPECT_EQ(entero(v, "numfactura"), 7001);
    EXPECT_EQ(texto(v, "tipofactura"), QStringLiteral("Cliente"));
    EXPECT_EQ(texto(v, "serie"), QStringLiteral("G"));
    EXPECT_EQ(dinero(v, "totalpagar"), importe("5600.00"));
    EXPECT_EQ(dinero(v, "saldoapagar"), importe("5600.00"));
    EXPECT_EQ(dinero(v, "retiva"), importe("200.00"));
    EXPECT_EQ(entero(v, "idcliente"), x.idRemitente);  // charge paid at origin: the sender pays
    comparaFlete(v, x, "valordeclarado");

    // A number of 0 takes the next one of the series.
    const int siguiente = f().AltaGuia(guia(0), x, 56, t);
    ASSERT_GT(siguiente, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :f"), {{"f", siguiente}}), 7002);

    Tfunc::GuiaFactura sinMoneda = guia(7100);
    sinMoneda.idMoneda = 0;
    qv::test::revisa(f(), {
                              {"número repetido", [&] { return f().AltaGuia(guia(7001), x, 57, t); }, -128,
                               "Ya existe ese número de factura de clientes. "},
                              {"sin moneda", [&] { return f().AltaGuia(sinMoneda, x, 57, t); }, -109,
                               "Debe seleccionar el tipo de moneda. "},
                          });

    // A failing step leaves nothing: the freight record of the next invoice
    // id cannot be stored, so the invoice written before it is undone.
    const qint64 ultimo = uno(QStringLiteral("SELECT MAX(idfactura) AS m FROM facturas"));
    for (qint64 i = ultimo + 1; i <= ultimo + 40; ++i)
        exec(QStringLiteral("INSERT INTO \"facturas transportes\" (idfactura) VALUES (:i)"), {{"i", i}});
    EXPECT_EQ(f().AltaGuia(guia(7200), x, 58, t), -131);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se pudo insertar el nuevo registro en la tabla [facturas]. "));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE numfactura = 7200")), 0);
}

// Deleting an invoice's complement records leaves every other invoice's rows.
TEST_F(Guias, DeletingAnInvoicesComplementRecords) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    auto llena = [&](int numero) {
        const int fa = factura(QStringLiteral("X"), numero);
        const int factDr = factura(QStringLiteral("Y"), numero);
        Tfunc::ComplPago p;
        p.idFactura = fa;
        p.monto = importe("1");
        const int pago = f().AltaFacComplPago(p);
        Tfunc::ComplPagoDoctoRel d;
        d.idFacturaComplPago = pago;
        d.idFactura = fa;
        d.idFacturaDR = factDr;
        EXPECT_GT(f().AltaFacComplPagoDoctoRel(d), 0);
        EXPECT_GT(f().AltaFacturaArrendamiento(fa, QStringLiteral("1"), QStringLiteral("u")), 0);
        const int notario = f().AltaNotarios(0, QStringLiteral("N"), QStringLiteral("CURP%1").arg(numero), 1, 9, {});
        const int fn = f().AltaFacturaNotarios(fa, notario, 1, QDateTime(QDate(2024, 1, 1), QTime()), importe("1"),
                                               importe("1"), Currency(), false, false);
        EXPECT_GT(f().AltaFacturaNotariosAdquirientes(fn, QStringLiteral("a"), QStringLiteral("b"), {},
                                                      QStringLiteral("r"), QStringLiteral("c"), importe("100")),
                  0);
        const int ce = f().AltaFacturaComExt(fa, QStringLiteral("3.3"), 0, 2, 1, {}, {}, 7, false, {},
                                             qv::Rate::fromString(QStringLiteral("18")), importe("1"), 1, 0, 3, 0);
        EXPECT_GT(f().AltaFacturaComExtDet(ce, fa, 0, QStringLiteral("A"), QStringLiteral("01"), {}, importe("1"), 6,
                                           importe("1"), importe("1"), {}, {}, {}, {}, false),
                  0);
        const int cp = f().AltaFacturaCartaPorte(fa, QStringLiteral("2.0"), false, {}, 0, 1, Currency(), Currency(),
                                                 0, Currency(), 1, qv::Rate(), 0, {});
        Tfunc::CartaPorteMercancia m;
        m.idFacturaCP = cp;
        m.idFactura = fa;
        EXPECT_GT(f().AltaFacturaCartaPorteMerc(m), 0);
        EXPECT_GT(f().AltaFacturaTrans(fa, flete(), QStringLiteral("prueba")), 0);
        EXPECT_GT(f().AltaFacturaTransDet(fa, QStringLiteral("1"), {}, {}, QStringLiteral("prueba")), 0);
        return std::pair{fa, std::array{pago, fn, ce, cp}};
    };
    const auto [borrada, idsBorrada] = llena(1);
    const auto [queda, idsQueda] = llena(2);
    {
        qv::db::Transaction tr(business());
        qv::procedures::eliminaComplementosFactura(business(), borrada);
        tr.commit();
    }
    const std::pair<const char *, const char *> porFactura[] = {
        {"facturas complpago", "idfactura"},      {"facturas complpago doctorel", "idfactura"},
        {"facturas arrendamiento", "idfactura"},  {"facturas notarios", "idfactura"},
        {"facturas comext", "idfactura"},         {"facturas comext detalles", "idfactura"},
        {"facturas carta porte", "idfactura"},    {"facturas carta porte mercancias", "idfactura"},
        {"facturas transportes", "idfactura"},    {"facturas detalles transportes", "idfactura"}};
    for (const auto &[tabla, clave] : porFactura) {
        SCOPED_TRACE(tabla);
        EXPECT_EQ(cuenta(tabla, clave, borrada), 0);
        EXPECT_EQ(cuenta(tabla, clave, queda), 1);
    }
    EXPECT_EQ(cuenta("facturas notarios adquirientes", "idfacturanotario", idsBorrada[1]), 0);
    EXPECT_EQ(cuenta("facturas notarios adquirientes", "idfacturanotario", idsQueda[1]), 1);
    // The invoices themselves are the deletion's caller's to remove.
    EXPECT_EQ(cuenta("facturas", "idfactura", borrada), 1);
}

}  // namespace
