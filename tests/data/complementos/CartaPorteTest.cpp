// The stored carta porte complement and the company's carta porte
// catalogues.
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "tests/data/complementos/ComplementosFixture.h"
#include "tests/support/LibrosCuadran.h"

using qv::Currency;
using qv::test::Caso;

namespace {

// Stores carta porte records and checks what the database then holds, both when each part is saved
// by its own call and when everything goes in one call. Saved by rows, the header comes first,
// since its id and the invoice's id must be set in each part. Refusals are checked by code and
// message, and then by counting rows to show that nothing was left behind. The fixtures supply the
// sample header, locations and full set that the tests alter. The last two tests cover the
// catalogues of figures, trucks, insurers and company values, which need no invoice.
Currency cantidad(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}
// Used for values that must keep six decimals. Such a value is stored twice: 10.123456 reads back
// as 10.1235 from the amount column and in full from the exact column.
qv::Rate exacta(const char *t) {
    return qv::Rate::fromString(QString::fromLatin1(t));
}

// Holds the builders for the header and the locations, which the row tests and the one-call tests
// share.
class CartaPorte : public qv::test::ComplementosDb {
protected:
    // Passes on the result of the save unchanged, a positive id or a negative code, so it serves
    // both for setting up and as a refusal case. The first test compares these literals with the
    // view, so changing one here means changing it there. The same values are repeated in
    // completa().
    int cabecera(int factura) {
        return f().AltaFacturaCartaPorte(factura, QStringLiteral("2.0"), true, QStringLiteral("Salida"), 4, 1,
                                         cantidad("1234.5"), cantidad("25000.125"), 2, cantidad("0"), 3,
                                         exacta("10.123456"), 0,
                                         QStringLiteral("CCCBCD94-870A-4332-A52A-A52AA52AA52A"));
    }
    // Pass 0 for cp and factura when the location goes into the one-call save, which receives the
    // invoice separately.
    Tfunc::CartaPorteUbicacion ubicacion(int cp, int factura, const char *tipo, int numero) {
        Tfunc::CartaPorteUbicacion u;
        u.idFacturaCP = cp;
        u.idFactura = factura;
        u.tipoUbicacion = QString::fromLatin1(tipo);
        u.numUbicacion = numero;
        // Two capital letters of the type and the number padded to six digits: "Destino" with 1
        // gives DE000001, "Origen" with 1 gives OR000001.
        u.idUbicacion = QStringLiteral("%1%2")
                            .arg(QString::fromLatin1(tipo).left(2).toUpper())
                            .arg(numero, 6, 10, QLatin1Char('0'));
        u.idRFCRemDest = 5;
        u.rfcRemDest = QStringLiteral("EKU9003173C9");
        u.nomRemDest = QStringLiteral("ESCUELA KEMPER URGATE");
        u.fechaHoraSalLlega = QDateTime(QDate(2024, 6, 4), QTime(8, 15, 0));
        // Only the first destination carries a distance, and it equals the total distance that
        // cabecera() states, 1234.5.
        u.distRecKm = cantidad(numero == 1 && tipo[0] == 'D' ? "1234.5" : "0");
        // The quotes must come back unchanged, which shows that the text is stored as data and not
        // taken as part of the statement.
        u.calle = QStringLiteral("Calle 'A'");
        u.numExterior = QStringLiteral("12");
        u.colonia = QStringLiteral("0347");
        u.localidad = QStringLiteral("06");
        u.municipio = QStringLiteral("004");
        u.estado = QStringLiteral("COA");
        u.idPais = 1;
        u.codigoPostal = QStringLiteral("25350");
        u.idCatEstado = 5;
        return u;
    }
};

// Saves one record of each kind under a single invoice and reads it back through its view, so both
// the insert and the view's column names and conversions are checked.
TEST_F(CartaPorte, RecordsAreReadBackThroughTheirViews) {
    // The invoices here are written by hand, without the balance or record that goes with them.
    // This call states that reason before the first one is inserted.
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int fa = factura(QStringLiteral("T"), 1);
    // Gives 0 while the invoice has no carta porte. The same call returns the header's id once it
    // is saved.
    EXPECT_EQ(f().IDFacturaCartaPorte(fa), 0);
    const int cp = cabecera(fa);
    ASSERT_GT(cp, 0) << f().MensajeError.toStdString();
    EXPECT_TRUE(f().MensajeError.isEmpty());
    EXPECT_EQ(f().IDFacturaCartaPorte(fa), cp);

    const QVariantMap h =
        fila(QStringLiteral("SELECT * FROM vista_facturas_carta_porte WHERE idfacturacartaporte = :c"), {{"c", cp}});
    EXPECT_EQ(entero(h, "idfactura"), fa);
    EXPECT_EQ(texto(h, "version"), QStringLiteral("2.0"));
    // The flag was passed as true; the view shows it as the word "Sí".
    EXPECT_EQ(texto(h, "estranspinter"), QStringLiteral("Sí"));
    EXPECT_EQ(texto(h, "entsalmerc"), QStringLiteral("Salida"));
    EXPECT_EQ(dinero(h, "totaldistreckm"), cantidad("1234.5"));
    EXPECT_EQ(dinero(h, "pesobrutototal"), cantidad("25000.125"));
    EXPECT_EQ(entero(h, "numtotalmerc"), 3);
    // The rate is checked in both forms, rounded to four decimals and then as the exact text.
    EXPECT_EQ(dinero(h, "cargoportasa"), cantidad("10.1235"));
    EXPECT_EQ(texto(h, "cargoportasaexacto"), QStringLiteral("10.123456"));
    EXPECT_EQ(texto(h, "idccp"), QStringLiteral("CCCBCD94-870A-4332-A52A-A52AA52AA52A"));

    // Origin and destination both have number 1 and both are accepted, because the type is part of
    // what makes a location unique.
    const int o = f().AltaFacturaCartaPorteUbi(ubicacion(cp, fa, "Origen", 1));
    const int d = f().AltaFacturaCartaPorteUbi(ubicacion(cp, fa, "Destino", 1));
    ASSERT_GT(o, 0) << f().MensajeError.toStdString();
    ASSERT_GT(d, 0);
    EXPECT_TRUE(f().MensajeError.isEmpty());
    // The destination is the one read back, since it is the location with a distance other than
    // zero.
    const QVariantMap u =
        fila(QStringLiteral("SELECT * FROM vista_facturas_carta_porte_ubicaciones WHERE idfacturacpubicacion = :u"),
             {{"u", d}});
    EXPECT_EQ(texto(u, "tipoubicacion"), QStringLiteral("Destino"));
    EXPECT_EQ(texto(u, "idubicacion"), QStringLiteral("DE000001"));
    EXPECT_EQ(texto(u, "rfcremdest"), QStringLiteral("EKU9003173C9"));
    EXPECT_EQ(qv::db::Field::toDateTime(u.value(QStringLiteral("fechahorasalidallegada"))),
              QDateTime(QDate(2024, 6, 4), QTime(8, 15, 0)));
    EXPECT_EQ(dinero(u, "distreckm"), cantidad("1234.5"));
    EXPECT_EQ(texto(u, "calle"), QStringLiteral("Calle 'A'"));
    EXPECT_EQ(texto(u, "cvemunicipio"), QStringLiteral("004"));
    EXPECT_EQ(texto(u, "codigopostal"), QStringLiteral("25350"));

    // Each part names both the header and the invoice, and the two must belong together: goods
    // that pair this header with another invoice are refused in the Codes test.
    Tfunc::CartaPorteMercancia m;
    m.idFacturaCP = cp;
    m.idFactura = fa;
    m.cveBienesTransp = QStringLiteral("11121900");
    m.nomBienesTransp = QStringLiteral("Accesorios de equipo de telefonía");
    // Differs from 2 only in the sixth decimal, so a store that kept four decimals would lose it
    // and the exact column would show the loss.
    m.cantidad = exacta("2.000001");
    m.cveUnidad = QStringLiteral("XBX");
    m.dimensiones = QStringLiteral("30/40/30plg");
    m.materialPeligroso = true;
    m.cveMatPelig = QStringLiteral("1266");
    m.pesoEnKg = cantidad("1500.375");
    // To four decimals this rounds up to 98765.1235, so rounding can be told from cutting off,
    // which would give 98765.1234.
    m.valorMerc = exacta("98765.123456");
    // The weights agree with each other: 1500.375 net plus 99.625 tare make 1600 gross.
    m.pesoBruto = cantidad("1600");
    m.pesoNeto = cantidad("1500.375");
    m.pesoTara = cantidad("99.625");
    m.numPiezas = 40;
    m.idCatCPTipoMateria = 0;
    const int mid = f().AltaFacturaCartaPorteMerc(m);
    ASSERT_GT(mid, 0) << f().MensajeError.toStdString();
    const QVariantMap mv =
        fila(QStringLiteral("SELECT * FROM vista_facturas_carta_porte_mercancias WHERE idfacturacpmercancia = :m"),
             {{"m", mid}});
    EXPECT_EQ(texto(mv, "cvebienestranp"), m.cveBienesTransp);
    EXPECT_EQ(texto(mv, "nombienestranp"), m.nomBienesTransp);
    // Six decimals kept exactly; the amount column keeps them rounded to four.
    EXPECT_EQ(dinero(mv, "cantidad"), cantidad("2"));
    EXPECT_EQ(texto(mv, "cantidadexacta"), QStringLiteral("2.000001"));
    EXPECT_EQ(texto(mv, "esmatpeligroso"), QStringLiteral("Sí"));
    EXPECT_EQ(texto(mv, "cvematpelig"), QStringLiteral("1266"));
    EXPECT_EQ(dinero(mv, "pesoenkg"), m.pesoEnKg);
    EXPECT_EQ(dinero(mv, "valormercancia"), cantidad("98765.1235"));
    EXPECT_EQ(texto(mv, "valormercanciaexacto"), QStringLiteral("98765.123456"));
    EXPECT_EQ(dinero(mv, "pesotara"), m.pesoTara);
    EXPECT_EQ(entero(mv, "numpiezas"), 40);

    Tfunc::CartaPorteAutotransporte a;
    a.idFacturaCP = cp;
    a.idFactura = fa;
    a.numPermisoSCT = QStringLiteral("0X2XTXZ0X5X0X3X2X1X0");
    a.placaVM = QStringLiteral("PLAC892");
    a.anioModeloVM = 2020;
    a.nomSegRespCivil = QStringLiteral("SW Seguros");
    a.polSegRespCivil = QStringLiteral("123456789");
    a.placaRem = QStringLiteral("VL45K98");
    a.pesoBrutoVehicular = cantidad("12.5");
    a.primaSeguro = exacta("12.123456");
    const int aid = f().AltaFacturaCartaPorteAuto(a);
    ASSERT_GT(aid, 0) << f().MensajeError.toStdString();
    // Read by the header's id, which is enough because an invoice takes a single motor transport.
    const QVariantMap av = fila(QStringLiteral("SELECT * FROM vista_facturas_carta_porte_autotransporte "
                                               "WHERE idfacturacartaporte = :c"),
                                {{"c", cp}});
    EXPECT_EQ(texto(av, "numpermisosct"), a.numPermisoSCT);
    EXPECT_EQ(texto(av, "placavm"), a.placaVM);
    EXPECT_EQ(entero(av, "aniomodelovm"), 2020);
    EXPECT_EQ(texto(av, "polsegrespcivil"), a.polSegRespCivil);
    EXPECT_EQ(texto(av, "placarem"), a.placaRem);
    EXPECT_EQ(dinero(av, "pesobrutovehicular"), a.pesoBrutoVehicular);
    EXPECT_EQ(texto(av, "primaseguroexacta"), QStringLiteral("12.123456"));

    Tfunc::CartaPorteFigura g;
    g.idFacturaCP = cp;
    g.idFactura = fa;
    g.idFiguraTransporte = 8;
    g.rfcFigura = QStringLiteral("VAAM130719H60");
    g.numLicencia = QStringLiteral("a234567890");
    g.nombreFigura = QStringLiteral("Martín Vázquez");
    g.codigoPostal = QStringLiteral("25350");
    const int gid = f().AltaFacturaCartaPorteFigura(g);
    ASSERT_GT(gid, 0) << f().MensajeError.toStdString();
    EXPECT_TRUE(f().MensajeError.isEmpty());
    // Read by the figure's own id, since one carta porte may have several figures.
    const QVariantMap gv = fila(
        QStringLiteral("SELECT * FROM vista_facturas_carta_porte_figura WHERE idfacturacpfigura = :g"), {{"g", gid}});
    EXPECT_EQ(texto(gv, "rfcfigura"), g.rfcFigura);
    EXPECT_EQ(texto(gv, "numlicencia"), g.numLicencia);
    EXPECT_EQ(texto(gv, "nombrefigura"), g.nombreFigura);
}

// Saves a valid header, origin, motor transport and figure, then repeats or wrongly links each
// kind. A repeat is answered with -10001 and a missing or mismatched parent with -10002.
TEST_F(CartaPorte, Codes) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int fa = factura(QStringLiteral("T"), 2);
    // A second invoice with no carta porte of its own, needed for the goods that point to the
    // wrong invoice.
    const int otra = factura(QStringLiteral("T"), 3);
    const int cp = cabecera(fa);
    ASSERT_GT(cp, 0);
    ASSERT_GT(f().AltaFacturaCartaPorteUbi(ubicacion(cp, fa, "Origen", 1)), 0);
    Tfunc::CartaPorteAutotransporte a;
    a.idFacturaCP = cp;
    a.idFactura = fa;
    ASSERT_GT(f().AltaFacturaCartaPorteAuto(a), 0);
    Tfunc::CartaPorteFigura g;
    g.idFacturaCP = cp;
    g.idFactura = fa;
    g.idFiguraTransporte = 3;
    ASSERT_GT(f().AltaFacturaCartaPorteFigura(g), 0);
    // The header and the invoice both exist, but the header belongs to fa and not to otra, so the
    // pair is refused.
    Tfunc::CartaPorteMercancia ajena;
    ajena.idFacturaCP = cp;
    ajena.idFactura = otra;
    // Each case gives a label, the call to make, the expected code and the expected message. The
    // calls are wrapped in lambdas so that they run one by one as their case is checked, not while
    // the list is built.
    qv::test::revisa(
        f(),
        {
            {"segunda carta porte", [&] { return cabecera(fa); }, -10001,
             "Ya está capturada la carta porte para esta factura [facturas carta porte. "},
            {"factura inexistente", [&] { return cabecera(999999); }, -10002,
             "Debe estar indicado el folio de la carta porte. "},
            {"ubicación repetida", [&] { return f().AltaFacturaCartaPorteUbi(ubicacion(cp, fa, "Origen", 1)); }, -10001,
             "Ya está capturada la carta porte de ubicaciones para esta factura [facturas carta porte "
             "ubicaciones]. "},
            {"ubicación sin carta porte",
             [&] { return f().AltaFacturaCartaPorteUbi(ubicacion(999999, fa, "Origen", 2)); }, -10002,
             "No se pudo registrar la carta porte [facturas carta porte ubicaciones]. "},
            {"mercancía de otra factura", [&] { return f().AltaFacturaCartaPorteMerc(ajena); }, -10002,
             "No se pudo registrar la carta porte [facturas carta porte mercancias]. "},
            {"segundo autotransporte", [&] { return f().AltaFacturaCartaPorteAuto(a); }, -10001,
             "Ya está capturada la carta porte de autotransporte para esta factura [facturas carta porte "
             "autotransportes]. "},
            {"figura repetida", [&] { return f().AltaFacturaCartaPorteFigura(g); }, -10001,
             "Ya está capturada la carta porte de figur transporte para esta factura [facturas carta porte "
             "figuratransporte]. "},
        });
    // After all the refusals there is still one header and one location, and the mismatched goods
    // were not written.
    EXPECT_EQ(cuenta("facturas carta porte", "idfactura", fa), 1);
    EXPECT_EQ(cuenta("facturas carta porte ubicaciones", "idfacturacartaporte", cp), 1);
    EXPECT_EQ(cuenta("facturas carta porte mercancias", "idfacturacartaporte", cp), 0);
}

// A carta porte of every part, for the one-call save: two locations, two
// goods with six-decimal values, the motor transport and two figures.
struct CartaPorteEntera {
    // The invoice and header ids inside these records need not be filled in: the one-call save
    // takes the invoice as an argument and creates the header itself.
    std::vector<Tfunc::CartaPorteUbicacion> ubicaciones;
    std::vector<Tfunc::CartaPorteMercancia> mercancias;
    // A list like the other parts although a second entry is refused, which lets a test build that
    // very case.
    std::vector<Tfunc::CartaPorteAutotransporte> autos;
    std::vector<Tfunc::CartaPorteFigura> figuras;
};

// Adds a complete sample, the one-call save and a dump of the stored rows, which together let the
// two ways of saving be compared.
class CartaPorteCompleta : public CartaPorte {
protected:
    // Builds a new set on each call, so a test can change its copy without affecting the next one.
    CartaPorteEntera entera() {
        CartaPorteEntera e;
        e.ubicaciones = {ubicacion(0, 0, "Origen", 1), ubicacion(0, 0, "Destino", 1)};
        // The two goods differ only in quantity and value, which take the same number. Both have
        // 40 pieces, which matters once a test adds a unique index on the piece count.
        for (const char *valor : {"2.000001", "98765.123456"}) {
            Tfunc::CartaPorteMercancia m;
            m.cveBienesTransp = QStringLiteral("11121900");
            m.nomBienesTransp = QStringLiteral("Accesorios 'de' telefonía");
            m.cantidad = exacta(valor);
            m.valorMerc = exacta(valor);
            m.cveUnidad = QStringLiteral("XBX");
            m.materialPeligroso = true;
            m.pesoEnKg = cantidad("1500.375");
            m.numPiezas = 40;
            m.unidad = QStringLiteral("Caja");
            e.mercancias.push_back(m);
        }
        Tfunc::CartaPorteAutotransporte a;
        a.numPermisoSCT = QStringLiteral("0X2XTXZ0X5X0X3X2X1X0");
        a.placaVM = QStringLiteral("PLAC892");
        a.anioModeloVM = 2020;
        a.primaSeguro = exacta("12.123456");
        a.pesoBrutoVehicular = cantidad("12.5");
        e.autos = {a};
        // The order matters to the tests: front() is figure 8, which may not be repeated, and
        // back() is the one with 0, which may.
        for (int figura : {8, 0}) {
            Tfunc::CartaPorteFigura g;
            g.idFiguraTransporte = figura;
            g.rfcFigura = QStringLiteral("VAAM130719H60");
            g.nombreFigura = QStringLiteral("Martín Vázquez");
            g.codigoPostal = QStringLiteral("25350");
            e.figuras.push_back(g);
        }
        return e;
    }
    // The header values must stay equal to those in cabecera(), or the row-by-row comparison of
    // the two saves would fail on the header. Returns the header's id or a negative code.
    int completa(int factura, const CartaPorteEntera &e) {
        return f().AltaFacturaCartaPorteCompleta(
            factura, QStringLiteral("2.0"), true, QStringLiteral("Salida"), 4, 1, cantidad("1234.5"),
            cantidad("25000.125"), 2, cantidad("0"), 3, exacta("10.123456"), 0,
            QStringLiteral("CCCBCD94-870A-4332-A52A-A52AA52AA52A"), e.ubicaciones, e.mercancias, e.autos, e.figuras);
    }
    // Every row of the carta porte of an invoice, table by table, without
    // the columns that name the invoice, the header or the row itself.
    QList<QVariantMap> filasDe(int factura) {
        QList<QVariantMap> filas;
        for (const char *tabla :
             {"facturas carta porte", "facturas carta porte ubicaciones", "facturas carta porte mercancias",
              "facturas carta porte autotransportes", "facturas carta porte figuratransporte"}) {
            // Sorting by the first column, the row's own id, gives the rows in a stable order. The
            // lists are compared position by position, so both dumps need it. The name is quoted
            // because it contains spaces.
            qv::db::Query q(
                business(),
                QStringLiteral("SELECT * FROM \"%1\" WHERE idfactura = :f ORDER BY 1").arg(QString::fromLatin1(tabla)));
            q.bind(QStringLiteral("f"), factura);
            q.open();
            const QStringList columnas = q.fieldNames();
            for (; !q.eof(); q.next()) {
                QVariantMap m{{QStringLiteral("tabla"), QString::fromLatin1(tabla)}};
                // Starts at 1 to leave out the row's own id, which differs between any two saves.
                for (int i = 1; i < columnas.size(); ++i) {
                    const QString c = columnas[i].toLower();
                    // The creation date is left out along with the parent ids, because two saves
                    // may happen at different moments.
                    if (c != QLatin1String("idfactura") && c != QLatin1String("idfacturacartaporte") &&
                        c != QLatin1String("fechacreado"))
                        m.insert(c, q.field(columnas[i]).asString());
                }
                filas << m;
            }
        }
        return filas;
    }
};

// Saves the same set for two invoices, once row by row and once in a single call, and expects
// identical rows apart from ids and creation dates.
TEST_F(CartaPorteCompleta, OneCallStoresWhatTheRowCallsStore) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const CartaPorteEntera e = entera();
    const int porFilas = factura(QStringLiteral("T"), 11);
    const int cp = cabecera(porFilas);
    ASSERT_GT(cp, 0);
    // Takes the record by value and fills in the ids on the copy, so e stays as built for the
    // one-call save. Being generic, it serves all four kinds of part.
    const auto bajo = [&](auto renglon) {
        renglon.idFacturaCP = cp;
        renglon.idFactura = porFilas;
        return renglon;
    };
    for (const auto &u : e.ubicaciones) ASSERT_GT(f().AltaFacturaCartaPorteUbi(bajo(u)), 0);
    for (const auto &m : e.mercancias) ASSERT_GT(f().AltaFacturaCartaPorteMerc(bajo(m)), 0);
    for (const auto &a : e.autos) ASSERT_GT(f().AltaFacturaCartaPorteAuto(bajo(a)), 0);
    for (const auto &g : e.figuras) ASSERT_GT(f().AltaFacturaCartaPorteFigura(bajo(g)), 0);

    const int enUna = factura(QStringLiteral("T"), 12);
    const int id = completa(enUna, e);
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    EXPECT_TRUE(f().MensajeError.isEmpty());
    EXPECT_EQ(f().IDFacturaCartaPorte(enUna), id);
    const QList<QVariantMap> esperadas = filasDe(porFilas), dadas = filasDe(enUna);
    // One header, two locations, two goods, one motor transport and two figures make 8 rows. The
    // size is asserted first because two empty dumps would also compare equal.
    ASSERT_EQ(dadas.size(), 1 + 2 + 2 + 1 + 2);
    EXPECT_EQ(dadas, esperadas);
    // The dump omits the header id, so the link from the goods to their header is checked here on
    // its own.
    EXPECT_EQ(cuenta("facturas carta porte mercancias", "idfacturacartaporte", id), 2);
}

// Each case spoils one part of an otherwise valid set. The code and message must be those of the
// matching row call, and no row of the set may remain.
TEST_F(CartaPorteCompleta, ARefusalWritesNothingAndSaysWhichPart) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    // This invoice already has its carta porte, for the case that tries to save a second one.
    const int conCartaPorte = factura(QStringLiteral("T"), 13);
    ASSERT_GT(completa(conCartaPorte, entera()), 0);
    int numero = 20;
    // Returns a callable for the case list. It runs after this lambda has returned, so cambia and
    // otraFactura are captured by value. The counter is captured by reference so that each case
    // gets a new invoice number, starting at 21.
    const auto refusal = [&](std::function<void(CartaPorteEntera &)> cambia, bool otraFactura = true) {
        return [this, cambia, otraFactura, &numero, conCartaPorte] {
            CartaPorteEntera e = entera();
            cambia(e);
            const int fa = otraFactura ? factura(QStringLiteral("T"), ++numero) : conCartaPorte;
            const int r = completa(fa, e);
            // Checked only for a new invoice: the one that already had a carta porte rightly keeps
            // its header.
            if (otraFactura) {
                EXPECT_EQ(f().IDFacturaCartaPorte(fa), 0);
            }
            // A new invoice must have no locations. The earlier one keeps exactly its two, so the
            // refused second save added none.
            EXPECT_EQ(cuenta("facturas carta porte ubicaciones", "idfactura", fa), otraFactura ? 0 : 2);
            return r;
        };
    };
    qv::test::revisa(
        f(),
        {
            {"segunda carta porte", refusal([](CartaPorteEntera &) {}, false), -10001,
             "Ya está capturada la carta porte para esta factura [facturas carta porte. "},
            {"factura inexistente", [&] { return completa(999999, entera()); }, -10002,
             "Debe estar indicado el folio de la carta porte. "},
            {"ubicación repetida",
             refusal([this](CartaPorteEntera &e) { e.ubicaciones.push_back(ubicacion(0, 0, "Destino", 1)); }), -10001,
             "Ya está capturada la carta porte de ubicaciones para esta factura [facturas carta porte "
             "ubicaciones]. "},
            {"segundo autotransporte", refusal([](CartaPorteEntera &e) { e.autos.push_back(e.autos.front()); }), -10001,
             "Ya está capturada la carta porte de autotransporte para esta factura [facturas carta porte "
             "autotransportes]. "},
            {"figura repetida", refusal([](CartaPorteEntera &e) { e.figuras.push_back(e.figuras.front()); }), -10001,
             "Ya está capturada la carta porte de figur transporte para esta factura [facturas carta porte "
             "figuratransporte]. "},
        });
    // Unnumbered figures of no catalogue entry and goods may repeat.
    CartaPorteEntera e = entera();
    // back() has idFiguraTransporte 0 and is accepted twice, unlike figure 8 in the case above.
    e.figuras.push_back(e.figuras.back());
    e.mercancias.push_back(e.mercancias.front());
    EXPECT_GT(completa(factura(QStringLiteral("T"), 40), e), 0) << f().MensajeError.toStdString();
}

// The parts' rows go to the server together: many goods (several
// statements of rows) are stored as the one-call save stores two, and a goods
// row the database itself refuses in a later statement leaves nothing of the
// carta porte and names the goods part, on both engines.
TEST_F(CartaPorteCompleta, ARowTheDatabaseRefusesAmongManyWritesNothing) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    CartaPorteEntera e = entera();
    // A copy and not a reference, because the list it comes from is emptied on the next line.
    const Tfunc::CartaPorteMercancia modelo = e.mercancias.front();
    e.mercancias.clear();
    // Piece counts run from 1 to 40 without repeats. The sum below relies on it, and so does the
    // unique index created later.
    for (int i = 1; i <= 40; ++i) {
        Tfunc::CartaPorteMercancia m = modelo;
        m.numPiezas = i;
        e.mercancias.push_back(m);
    }
    const int fa = factura(QStringLiteral("T"), 50);
    const int id = completa(fa, e);
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(cuenta("facturas carta porte mercancias", "idfacturacartaporte", id), 40);
    // The sum must be 820. The row count alone would not notice one row stored twice in place of
    // another.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(numpiezas) AS n FROM \"facturas carta porte mercancias\" WHERE "
                                 "idfacturacartaporte = :i"),
                  {{"i", id}}),
              40 * 41 / 2);

    // No two goods of one carta porte with the same count of pieces: the
    // 35th repeats the 3rd, in the third statement of goods.
    business().execute(
        QStringLiteral("CREATE UNIQUE INDEX prueba_piezas_unicas ON \"facturas carta porte "
                       "mercancias\" (idfacturacartaporte, numpiezas)"));
    // The index includes the header's id, so the counts already stored for fa do not clash with
    // this save. The only clash is inside the set, with the goods that also have 3 pieces.
    e.mercancias[34].numPiezas = 3;
    const int otra = factura(QStringLiteral("T"), 51);
    // A row refused by the database gets the general code -10002, while repeats found by the
    // save's own checks give -10001.
    EXPECT_EQ(completa(otra, e), -10002);
    EXPECT_EQ(f().MensajeError,
              QStringLiteral("No se pudo registrar la carta porte [facturas carta porte mercancias]. "));
    // The header and locations are counted as well as the goods, since a failure in a later part
    // must also undo the earlier ones.
    EXPECT_EQ(f().IDFacturaCartaPorte(otra), 0);
    EXPECT_EQ(cuenta("facturas carta porte ubicaciones", "idfactura", otra), 0);
    EXPECT_EQ(cuenta("facturas carta porte mercancias", "idfactura", otra), 0);
    EXPECT_EQ(cuenta("facturas carta porte figuratransporte", "idfactura", otra), 0);
}

// The header's check, the header and the parts' rows go to the server
// together: inside a unit of work a refusal (by a check or by the database)
// refuses the unit, whose commit throws, and nothing of the unit stays: not
// the rows sent with the check, nor a carta porte written before it.
TEST_F(CartaPorteCompleta, ARefusalInsideAUnitLeavesNothing) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    // Goods of one carta porte with counts of pieces of their own.
    const auto distintas = [this] {
        CartaPorteEntera e = entera();
        // entera() gives both goods 40 pieces, which the unique index below would refuse. With 40
        // and 41 the set is valid.
        e.mercancias[1].numPiezas = 41;
        return e;
    };
    // Saved before the index and outside any unit of work, so it stays in place throughout and its
    // row counts are part of every starting count.
    const int conCartaPorte = factura(QStringLiteral("T"), 60);
    ASSERT_GT(completa(conCartaPorte, distintas()), 0) << f().MensajeError.toStdString();
    business().execute(
        QStringLiteral("CREATE UNIQUE INDEX prueba_piezas_unicas ON \"facturas carta porte "
                       "mercancias\" (idfacturacartaporte, numpiezas)"));
    // Number 60 is taken above. The first case uses only 61, because it reuses the stored invoice;
    // the others use 62 and 63, then 64 and 65.
    int numero = 60;
    const struct {
        const char *caso;
        // May be empty, meaning that the set is saved unchanged. The loop tests for this first, as
        // calling an empty std::function throws.
        std::function<void(CartaPorteEntera &)> cambia;
        // When true, the refused save goes to the invoice that already has a carta porte;
        // otherwise it goes to a new one.
        bool mismaFactura;
        int codigo;
    } casos[] = {
        {"second carta porte", {}, true, -10001},
        {"repeated location", [this](CartaPorteEntera &e) { e.ubicaciones.push_back(ubicacion(0, 0, "Origen", 1)); },
         false, -10001},
        {"goods row the database refuses", [](CartaPorteEntera &e) { e.mercancias[1].numPiezas = 40; }, false, -10002},
    };
    // Counts the whole of each table and not just one invoice's rows, so a leftover under any
    // invoice would change the result.
    const auto filas = [this] {
        QList<qint64> r;
        for (const char *t :
             {"facturas carta porte", "facturas carta porte ubicaciones", "facturas carta porte mercancias",
              "facturas carta porte autotransportes", "facturas carta porte figuratransporte"})
            r << uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromLatin1(t)));
        return r;
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        CartaPorteEntera e = distintas();
        // In the goods case this sets the second goods back to 40 pieces, the same as the first,
        // which the index refuses.
        if (k.cambia) k.cambia(e);
        // Both invoices are created before the starting count and outside the unit, so undoing the
        // unit removes only carta porte rows.
        const int antes = factura(QStringLiteral("T"), ++numero);
        const int fa = k.mismaFactura ? conCartaPorte : factura(QStringLiteral("T"), ++numero);
        const QList<qint64> inicio = filas();
        {
            // The block closes the unit before the rows are counted again.
            qv::db::Transaction tr(business());
            // A valid save comes first in the same unit, to show that a later refusal takes it
            // down too.
            ASSERT_GT(completa(antes, distintas()), 0) << f().MensajeError.toStdString();
            // Inside the unit the call still answers with its usual code. Handling that code does
            // not rescue the unit, as the commit below shows.
            EXPECT_EQ(completa(fa, e), k.codigo);
            EXPECT_THROW(tr.commit(), qv::db::DbError);
        }
        EXPECT_EQ(filas(), inicio);
        // This save had returned a valid id inside the unit, yet the invoice is left without a
        // carta porte.
        EXPECT_EQ(f().IDFacturaCartaPorte(antes), 0);
    }
}

// Follows the numbering of figures: a new one gets the next number, the same person may save again
// under an existing number, and another person may not.
TEST_F(CartaPorte, TransportFigures) {
    Tfunc::FiguraTransporte fg;
    fg.idCatCPFiguraTransporte = 1;
    fg.rfcFigura = QStringLiteral("VAAM130719H60");
    fg.nombreFigura = QStringLiteral("Martín");
    // The trailing underscore keeps the variable from hiding the uno() query helper, which is
    // called right after it.
    const int uno_ = f().AltaFiguraTransporte(fg);
    ASSERT_GT(uno_, 0) << f().MensajeError.toStdString();
    EXPECT_TRUE(f().MensajeError.isEmpty());
    const qint64 numero = uno(
        QStringLiteral("SELECT numfigura FROM \"figuras transporte\" WHERE idfiguratransporte = :i"), {{"i", uno_}});
    EXPECT_GT(numero, 0);
    fg.rfcFigura = QStringLiteral("XAXX010101000");
    const int dos = f().AltaFiguraTransporte(fg);
    // Neither save was given a number. The two figures share the type and differ in RFC, and the
    // second receives the next number after the first.
    EXPECT_EQ(
        uno(QStringLiteral("SELECT numfigura FROM \"figuras transporte\" WHERE idfiguratransporte = :i"), {{"i", dos}}),
        numero + 1);

    // The number of a figure saved again by the same person changes that figure.
    fg.numFigura = int(numero);
    // The same RFC in small letters still counts as the same person, so the comparison ignores
    // case.
    fg.rfcFigura = QStringLiteral("vaam130719h60");
    fg.nombreFigura = QStringLiteral("Martín Vázquez");
    fg.numLicencia = QStringLiteral("LIC-9");
    const int cambiada = f().AltaFiguraTransporte(fg);
    ASSERT_GT(cambiada, 0);
    // Still a single row with this type and number, so the save changed the figure and did not add
    // another.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"figuras transporte\" "
                                 "WHERE idcatcpfiguratransporte = 1 AND numfigura = :n"),
                  {{"n", numero}}),
              1);
    // Looks the figure up by the id just returned and not by uno_, so the check does not assume
    // that the row kept its id.
    EXPECT_EQ(
        fila(QStringLiteral("SELECT * FROM vista_figuras_transporte WHERE idfiguratransporte = :i"), {{"i", cambiada}})
            .value(QStringLiteral("numlicencia"))
            .toString(),
        QStringLiteral("LIC-9"));
    // Held by someone else: refused.
    fg.rfcFigura = QStringLiteral("OTRO010101AAA");
    // fg still carries the number of the first figure, and only the RFC now differs from its
    // holder's.
    EXPECT_EQ(f().AltaFiguraTransporte(fg), -10001);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Ya existe el número de esa figura [figuras transporte]. "));
}

// Covers the company's own catalogues in turn: trucks and trailers, insurers, and then the values
// a company adds to SAT entries.
TEST_F(CartaPorte, TrucksInsurersAndCompanyValues) {
    // The demo's own units go: the numbers below start from none.
    exec(QStringLiteral("DELETE FROM \"camiones remolques cp\""));
    // Only the type, number and plate vary, so a refusal can be traced to one of them. The type is
    // read as UTF-8 because "Camión" and "Grúa" have accented letters, which Latin-1 would garble.
    auto camion = [&](const char *tipo, int numero, const char *placa) {
        return f().AltaCamionRemCP(QString::fromUtf8(tipo), numero, QStringLiteral("Kenworth"),
                                   QString::fromLatin1(placa), 2020, 1, QStringLiteral("P-1"), 2,
                                   QStringLiteral("Qualitas"), QStringLiteral("POL-1"), 0, 0);
    };
    const int c1 = camion("Camión", 1, "ABC1234");
    ASSERT_GT(c1, 0) << f().MensajeError.toStdString();
    EXPECT_TRUE(f().MensajeError.isEmpty());
    // A number taken meanwhile by another user takes the next free one.
    const int c2 = camion("Camión", 1, "ABC1235");
    ASSERT_GT(c2, 0);
    // Both trucks asked for number 1. The second is stored as 2 without an error; its plate is
    // different because a repeated plate would be refused.
    EXPECT_EQ(
        uno(QStringLiteral("SELECT numcamion FROM \"camiones remolques cp\" WHERE idcamionremcp = :c"), {{"c", c2}}),
        2);
    // The company is not among the arguments of the call; the row gets 1, the current company.
    EXPECT_EQ(fila(QStringLiteral("SELECT * FROM \"camiones remolques cp\" WHERE idcamionremcp = :c"), {{"c", c1}})
                  .value(QStringLiteral("idempresa"))
                  .toInt(),
              1);
    // The repeated plate is tried on a trailer while a truck holds it, so plates are unique across
    // types. Each insurer case omits one of type, name and policy, and each omission has its own
    // code.
    qv::test::revisa(
        f(),
        {
            {"tipo desconocido", [&] { return camion("Grúa", 3, ""); }, -1045,
             "Debe estar seleccionado el tipo de registro. "},
            {"sin número", [&] { return camion("Remolque", 0, ""); }, -1046,
             "El número de camión debe ser mayor a 0 (cero). "},
            {"placa repetida", [&] { return camion("Remolque", 1, "ABC1234"); }, -1048,
             "Ya está registrado un camión con ese número de placa. "},
            {"aseguradora sin tipo",
             [&] { return f().AltaCatCPAseguradoras({}, QStringLiteral("Q"), QStringLiteral("1"), qv::Rate()); }, -102,
             "Debe estar seleccionado el tipo de seguro. "},
            {"aseguradora sin nombre",
             [&] { return f().AltaCatCPAseguradoras(QStringLiteral("Carga"), {}, QStringLiteral("1"), qv::Rate()); },
             -103, "Debe estar seleccionado el nombre de seguro. "},
            {"aseguradora sin póliza",
             [&] { return f().AltaCatCPAseguradoras(QStringLiteral("Carga"), QStringLiteral("Q"), {}, qv::Rate()); },
             -104, "Debe estar seleccionado el número de póliza. "},
        });
    // With no current company the save is refused before anything else can matter, as all other
    // arguments are valid. The company must return to 1, since the checks that follow read that
    // company's rows.
    dbm().IDEmpresa = 0;
    EXPECT_EQ(f().AltaCatCPAseguradoras(QStringLiteral("Carga"), QStringLiteral("Q"), QStringLiteral("1"), qv::Rate()),
              -101);
    dbm().IDEmpresa = 1;

    // One insurer per type: registering a type again replaces it.
    EXPECT_GT(f().AltaCatCPAseguradoras(QStringLiteral("Carga"), QStringLiteral("Qualitas"), QStringLiteral("P1"),
                                        qv::Rate()),
              0);
    EXPECT_GT(f().AltaCatCPAseguradoras(QStringLiteral("Carga"), QStringLiteral("GNP"), QStringLiteral("P2"),
                                        exacta("150.123456")),
              0);
    const QVariantMap s =
        fila(QStringLiteral("SELECT * FROM \"catcp aseguradoras\" WHERE idempresa = 1 "
                            "AND tiposeguro = 'Carga'"));
    // Two saves of type Carga leave one row, and the next checks show that it holds the second
    // insurer's data.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"catcp aseguradoras\" WHERE idempresa = 1 "
                                 "AND tiposeguro = 'Carga'")),
              1);
    EXPECT_EQ(texto(s, "nomseguro"), QStringLiteral("GNP"));
    // The premium 150.123456 is kept rounded to 150.1235 and also in full as text.
    EXPECT_EQ(dinero(s, "primaseguro"), cantidad("150.1235"));
    EXPECT_EQ(texto(s, "primaseguroexacta"), QStringLiteral("150.123456"));

    // Company values on SAT entries: a quote reaches the row as typed; an
    // entry without a row for the company changes nothing and still answers 1.
    exec(QStringLiteral("INSERT INTO \"catcp subtiporem empresa\" (idempresa, idcatcpsubtiporem) VALUES (1, 4)"));
    // Company 2 gets a row for the same entry 4, to show that an update made as company 1 leaves
    // it alone.
    exec(QStringLiteral("INSERT INTO \"catcp subtiporem empresa\" (idempresa, idcatcpsubtiporem) VALUES (2, 4)"));
    exec(
        QStringLiteral("INSERT INTO \"catcp configautotransporte empresa\" (idempresa, idcatcpconfigauto) "
                       "VALUES (1, 6)"));
    exec(QStringLiteral("INSERT INTO \"catcp tipopermiso empresa\" (idempresa, idcatcptipopermiso) VALUES (1, 7)"));
    EXPECT_EQ(f().ActualizaPlacaRemCatCP(4, QStringLiteral("O'K-12")), 1);
    EXPECT_EQ(f().ActualizaPlacaVMCatCP(6, QStringLiteral("VM-1"), 2019), 1);
    EXPECT_EQ(f().ActualizaNumPermisoCatCP(7, QStringLiteral("SCT-'77'")), 1);
    // Entry 99 has no row for the company, and the answer is 0, against 1 for the updates that
    // reach a row.
    EXPECT_EQ(f().ActualizaNumPermisoCatCP(99, QStringLiteral("nada")), 0);
    EXPECT_EQ(fila(QStringLiteral("SELECT placarem FROM \"catcp subtiporem empresa\" WHERE idempresa = 1"))
                  .value(QStringLiteral("placarem"))
                  .toString(),
              QStringLiteral("O'K-12"));
    // Company 2's plate is still empty, so the update was limited to the current company.
    EXPECT_EQ(fila(QStringLiteral("SELECT placarem FROM \"catcp subtiporem empresa\" WHERE idempresa = 2"))
                  .value(QStringLiteral("placarem"))
                  .toString(),
              QString());
    const QVariantMap vm =
        fila(QStringLiteral("SELECT * FROM \"catcp configautotransporte empresa\" "
                            "WHERE idempresa = 1 AND idcatcpconfigauto = 6"));
    EXPECT_EQ(texto(vm, "placavm"), QStringLiteral("VM-1"));
    EXPECT_EQ(entero(vm, "aniomodelovm"), 2019);
    EXPECT_EQ(fila(QStringLiteral("SELECT numpermiso FROM \"catcp tipopermiso empresa\" WHERE idcatcptipopermiso = 7"))
                  .value(QStringLiteral("numpermiso"))
                  .toString(),
              QStringLiteral("SCT-'77'"));
}

}  // namespace
