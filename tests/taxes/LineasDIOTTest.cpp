// The lines of the third-party return's batch file against the SAT's two
// layouts: 24 fields (returns up to 2024, the DIOT 2019 import file) and 54
// fields (returns from 2025, the portal's batch load).  Each case is worked
// by hand from the layout: the field count and every field that holds a
// value; all the others must be empty.  Whole files are checked byte for
// byte against the fixture files of datos/diot.
#include "taxes/LineasDIOT.h"
#include "taxes/PaisesDIOT.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace {

QByteArray lee(const QString &ruta) {
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    return f.readAll();
}

qv::Currency c(const char *importe) {
    return qv::Currency::fromString(QString::fromLatin1(importe));
}

// One row of the month's procedure: tasa -1 is an exempt act.
struct Fila {
    int idRfc;
    const char *rfc, *nombre, *pais, *tipo;
    int tasa;
    const char *importe, *iva, *retIva, *operacion;
};

LineasDIOT::Renglon renglon(const Fila &f) {
    LineasDIOT::Renglon r;
    r.idRfc = f.idRfc;
    r.rfc = QString::fromUtf8(f.rfc);
    r.nombre = QString::fromUtf8(f.nombre);
    r.pais = QString::fromUtf8(f.pais);
    r.tipoTercero = QString::fromLatin1(f.tipo);
    r.exento = f.tasa < 0;
    r.tasa = f.tasa < 0 ? 0 : f.tasa;
    r.importe = c(f.importe);
    r.iva = c(f.iva);
    r.retIva = c(f.retIva);
    return r;
}

LineasDIOT construye(int ejercicio, const std::vector<Fila> &filas, const char *gravados = "0",
                     const char *exentos = "0") {
    QHash<int, QString> operaciones;
    for (const Fila &f : filas) operaciones.insert(f.idRfc, QString::fromLatin1(f.operacion));
    LineasDIOT::Consultas consultas;
    consultas.tipoOperacion = [operaciones](int id) { return operaciones.value(id); };
    LineasDIOT l(ejercicio, consultas);
    l.ponProporcion(c(gravados), c(exentos));
    for (const Fila &f : filas) l.agrega(renglon(f));
    l.termina();
    return l;
}

// The fields of a line by position (1-based).  The layout up to 2024 ends
// every field with "|", so the line ends with one; from 2025 the fields are
// only joined.
QStringList campos(const QString &linea, int ejercicio) {
    QStringList c = linea.split(u'|');
    if (ejercicio <= 2024) {
        EXPECT_TRUE(linea.endsWith(u'|')) << linea.toStdString();
        c.removeLast();
    }
    return c;
}

struct Caso {
    const char *nombre;
    std::vector<Fila> filas;
    // The fields that hold something, by position, for 2024 and for 2025.
    std::map<int, const char *> en2024, en2025;
};

// The cases of the return of one month.  Amounts are in whole pesos by CFF
// art. 20: 1 to 50 cents go down, 51 to 99 up.
const std::vector<Caso> &casos() {
    static const std::vector<Caso> c = {
        {"proveedor nacional al 16 %",
         {{501, "AAA010101AAA", "Papelería del Norte", "México", "NACIONAL", 16, "10000.50", "1600.08", "0", "85"}},
         // 2024: 1 tipo de tercero 04 (nacional), 2 operación 85 (otros), 3 RFC,
         // 8 actos pagados al 16 %: 10,000.50 (50 centavos abajo).
         {{1, "04"}, {2, "85"}, {3, "AAA010101AAA"}, {8, "10000"}},
         // 2025: 12 actos pagados al 16 %, 22 IVA acreditable del 16 %
         // exclusivo de actos gravados (1,600.08), 54 efectos fiscales: sí.
         {{1, "04"}, {2, "85"}, {3, "AAA010101AAA"}, {12, "10000"}, {22, "1600"}, {54, "01"}}},
        {"proveedor de la región fronteriza norte al 8 %",
         {{502, "GOMA800101AB1", "Ana Gómez", "", "NACIONAL", 8, "5000.51", "400.04", "0", "03"}},
         // 2024: 13 actos sujetos al estímulo de la región fronteriza norte:
         // 5,000.51 (51 centavos arriba); 2 operación 03 (servicios profesionales).
         {{1, "04"}, {2, "03"}, {3, "GOMA800101AB1"}, {13, "5001"}},
         // 2025: 8 actos pagados en la región fronteriza norte, 18 su IVA acreditable.
         {{1, "04"}, {2, "03"}, {3, "GOMA800101AB1"}, {8, "5001"}, {18, "400"}, {54, "01"}}},
        {"compra al 0 %",
         {{503, "CCC030303CC3", "Granos Unidos", "México", "NACIONAL", 0, "2500.00", "0", "0", "85"}},
         // 2024: 21 demás actos pagados a la tasa del 0 %.
         {{1, "04"}, {2, "85"}, {3, "CCC030303CC3"}, {21, "2500"}},
         // 2025: 51 demás actos pagados a la tasa del 0 %.
         {{1, "04"}, {2, "85"}, {3, "CCC030303CC3"}, {51, "2500"}, {54, "01"}}},
        {"compra exenta",
         {{504, "DDD040404DD4", "Inmobiliaria Casa", "México", "NACIONAL", -1, "1200.49", "0", "0", "06"}},
         // 2024: 22 actos pagados por los que no se pagará el IVA (exentos),
         // apart from the 0 % of field 21; 2 operación 06 (arrendamiento).
         {{1, "04"}, {2, "06"}, {3, "DDD040404DD4"}, {22, "1200"}},
         // 2025: 50 actos pagados exentos (49 is exempt imports).
         {{1, "04"}, {2, "06"}, {3, "DDD040404DD4"}, {50, "1200"}, {54, "01"}}},
        {"servicio de un proveedor extranjero",
         {{505, "94-1234567", "Cloud Services, Inc.", "Estados Unidos", "EXTRANJERO", 16, "4000.00", "640.00", "0",
           "06"}},
         // 2024: 1 tipo 05 (extranjero), 2 operación 85 (06 is not for a
         // foreign party), 3 empty (no RFC), 4 its foreign tax id, 5 nombre,
         // 6 país de residencia (two letters of the SAT's catalogue), 7
         // nacionalidad, 16 actos pagados en la importación de bienes y
         // servicios al 16 % (LIVA art. 24).
         {{1, "05"},
          {2, "85"},
          {4, "94-1234567"},
          {5, "CLOUD SERVICES, INC."},
          {6, "US"},
          {7, "ESTADOUNIDENSE"},
          {16, "4000"}},
         // 2025: 6 país ISO alpha-3, 7 empty (only for ZZZ), 16 importación
         // de bienes intangibles y servicios al 16 %, 26 su IVA acreditable.
         {{1, "05"},
          {2, "85"},
          {4, "94-1234567"},
          {5, "CLOUD SERVICES, INC."},
          {6, "USA"},
          {16, "4000"},
          {26, "640"},
          {54, "01"}}},
        {"importación exenta de un proveedor de Alemania",
         {{506, "DE123456789", "Maschinen GmbH", "Alemania", "EXTRANJERO", 0, "7000.00", "0", "0", "85"}},
         // 2024: 4 número de identificación fiscal, 6 "DD" (the SAT's code
         // for Germany), 20 importación por la que no se pagará el IVA.
         {{1, "05"}, {2, "85"}, {4, "DE123456789"}, {5, "MASCHINEN GMBH"}, {6, "DD"}, {7, "ALEMANA"}, {20, "7000"}},
         // 2025: 6 DEU, 49 importación exenta (50 is domestic exempt acts).
         {{1, "05"}, {2, "85"}, {4, "DE123456789"}, {5, "MASCHINEN GMBH"}, {6, "DEU"}, {49, "7000"}, {54, "01"}}},
        {"proveedor global",
         {{507, "XAXX010101000", "Público en general", "México", "NACIONAL", 16, "3000.00", "480.00", "0", "85"},
          {507, "XAXX010101000", "Público en general", "México", "NACIONAL", 0, "500.00", "0", "0", "85"}},
         // 2024: 1 tipo 15 (global), 2 operación 85, 3 RFC empty, 8 al 16 %,
         // 21 al 0 %.
         {{1, "15"}, {2, "85"}, {8, "3000"}, {21, "500"}},
         // 2025: 2 operación 87 (operaciones globales), 3 the generic RFC, 54
         // "02".
         {{1, "15"}, {2, "87"}, {3, "XAXX010101000"}, {12, "3000"}, {22, "480"}, {51, "500"}, {54, "02"}}},
        {"IVA retenido por el contribuyente",
         {{508, "EEE050505EE5", "Despacho Legal", "México", "NACIONAL", 16, "10000.00", "1600.00", "1066.67", "03"}},
         // Two thirds of the IVA of a professional service withheld (LIVA
         // art. 1-A): 1,066.67 gives 1067.  2024: 23 IVA retenido.
         {{1, "04"}, {2, "03"}, {3, "EEE050505EE5"}, {8, "10000"}, {23, "1067"}},
         // 2025: 48 IVA retenido por el contribuyente.
         {{1, "04"}, {2, "03"}, {3, "EEE050505EE5"}, {12, "10000"}, {22, "1600"}, {48, "1067"}, {54, "01"}}},
    };
    return c;
}

TEST(LineasDIOT, CadaCampoEnSuPosicionDelFormatoDelSAT) {
    for (const Caso &caso : casos()) {
        for (const int ejercicio : {2024, 2025}) {
            const LineasDIOT l = construye(ejercicio, caso.filas);
            ASSERT_EQ(l.lineas().size(), 1) << caso.nombre << ' ' << ejercicio;
            const QStringList c = campos(l.lineas().first(), ejercicio);
            const auto &esperado = ejercicio <= 2024 ? caso.en2024 : caso.en2025;
            ASSERT_EQ(c.size(), ejercicio <= 2024 ? 24 : 54) << caso.nombre << ' ' << ejercicio;
            for (int pos = 1; pos <= c.size(); ++pos) {
                const auto it = esperado.find(pos);
                const QString valor = it == esperado.end() ? QString() : QString::fromUtf8(it->second);
                EXPECT_EQ(c[pos - 1], valor) << caso.nombre << ' ' << ejercicio << " campo " << pos;
            }
        }
    }
}

// A month with exempt acts: taxable acts 15,000 and exempt 2,000.  The IVA
// paid to each party serves both kinds of act, so from 2025 it goes in the
// fields of IVA associated with acts for which a proportion was applied:
// the creditable share, IVA x 15,000 / 17,000 to the cent (LIVA art. 5 fr.
// V d)), and the rest as not creditable; whole pesos by CFF art. 20.
//   16 %:        800.00 -> 705.88 (23: 706),  94.12 (36: 94)
//   border 8 %:  400.04 -> 352.98 (19: 353),  47.06 (28: 47)
//   import 16 %: 640.00 -> 564.71 (27: 565),  75.29 (44: 75)
// The fields of IVA exclusively of taxed acts (18, 22, 26) stay empty; the
// layout up to 2024 has no such fields and is unchanged.
TEST(LineasDIOT, ConActosExentosElIVAPagadoVaEnLosCamposDeLaProporcion) {
    const struct {
        const char *nombre;
        Fila fila;
        std::map<int, const char *> en2025;
    } casos[] = {
        {"nacional al 16 %",
         {601, "AAA010101AAA", "Papelería del Norte", "México", "NACIONAL", 16, "5000.00", "800.00", "0", "85"},
         {{1, "04"}, {2, "85"}, {3, "AAA010101AAA"}, {12, "5000"}, {23, "706"}, {36, "94"}, {54, "01"}}},
        {"región fronteriza norte al 8 %",
         {602, "GOMA800101AB1", "Ana Gómez", "", "NACIONAL", 8, "5000.51", "400.04", "0", "03"},
         {{1, "04"}, {2, "03"}, {3, "GOMA800101AB1"}, {8, "5001"}, {19, "353"}, {28, "47"}, {54, "01"}}},
        {"servicio extranjero al 16 %",
         {603, "94-1234567", "Cloud Services, Inc.", "Estados Unidos", "EXTRANJERO", 16, "4000.00", "640.00", "0",
          "06"},
         {{1, "05"},
          {2, "85"},
          {4, "94-1234567"},
          {5, "CLOUD SERVICES, INC."},
          {6, "USA"},
          {16, "4000"},
          {27, "565"},
          {44, "75"},
          {54, "01"}}},
    };
    for (const auto &caso : casos) {
        const LineasDIOT l = construye(2025, {caso.fila}, "15000", "2000");
        ASSERT_EQ(l.lineas().size(), 1) << caso.nombre;
        const QStringList c = campos(l.lineas().first(), 2025);
        ASSERT_EQ(c.size(), 54) << caso.nombre;
        for (int pos = 1; pos <= c.size(); ++pos) {
            const auto it = caso.en2025.find(pos);
            const QString valor = it == caso.en2025.end() ? QString() : QString::fromUtf8(it->second);
            EXPECT_EQ(c[pos - 1], valor) << caso.nombre << " campo " << pos;
        }
        EXPECT_EQ(construye(2024, {caso.fila}, "15000", "2000").lineas(), construye(2024, {caso.fila}).lineas())
            << caso.nombre;
    }
}

TEST(LineasDIOT, PesosEnterosPorElArticulo20DelCFF) {
    // CFF art. 20: 1 to 50 cents to the peso below, 51 to 99 to the one
    // above; a zero amount leaves its field empty.
    const struct {
        const char *importe, *pesos;
    } casos[] = {
        {"10000.50", "10000"},
        {"10000.51", "10001"},
        {"10001.50", "10001"},  // half to even gave 10002
        {"1234.01", "1234"},
        {"1234.99", "1235"},
        {"2.50", "2"},
        {"3.50", "3"},
        {"0.51", "1"},
        {"0.50", ""},
        {"99.5050", "100"},  // 99.505 is 99.51 to the cent: 51 cents go up
        {"99.5049", "99"},
        {"0", ""},
        {"-5", ""},
    };
    for (const auto &k : casos) EXPECT_EQ(LineasDIOT::Pesos(c(k.importe)), QString::fromLatin1(k.pesos)) << k.importe;
}

TEST(LineasDIOT, ProveedorExtranjeroSinPaisNoDaLinea) {
    // The SAT refuses a foreign party's line without its country of
    // residence: no line is written and the supplier is named.
    for (const char *pais : {"", "Narnia", "México"}) {
        for (const int ejercicio : {2024, 2025}) {
            const LineasDIOT l =
                construye(ejercicio, {{601, "", "Acme Ltd", pais, "EXTRANJERO", 16, "100", "16", "0", "85"},
                                      {602, "FFF060606FF6", "Uno", "México", "NACIONAL", 16, "100", "16", "0", "85"}});
            EXPECT_EQ(l.sinPais(),
                      QStringList{QStringLiteral("Falta el país de residencia del proveedor extranjero Acme Ltd")})
                << pais << ' ' << ejercicio;
            ASSERT_EQ(l.lineas().size(), 1) << pais;
            EXPECT_TRUE(l.lineas().first().startsWith(QStringLiteral("04|85|FFF060606FF6|"))) << pais;
        }
    }
}

TEST(LineasDIOT, ProveedorExtranjeroSinIdentificacionFiscalDesde2025NoDaLinea) {
    // Field 4 (número de identificación fiscal) is required of a foreign
    // party from the 2025 layout on; up to 2024 it was optional.  No RFC or
    // the generic foreign RFC is no tax id.
    for (const char *rfc : {"", "XEXX010101000", " "}) {
        const std::vector<Fila> filas = {
            {601, rfc, "Acme Ltd", "Estados Unidos", "EXTRANJERO", 16, "100", "16", "0", "85"},
            {602, "FFF060606FF6", "Uno", "México", "NACIONAL", 16, "100", "16", "0", "85"}};
        const LineasDIOT l2025 = construye(2025, filas);
        EXPECT_EQ(
            l2025.sinPais(),
            QStringList{QStringLiteral("Falta el número de identificación fiscal del proveedor extranjero Acme Ltd")})
            << '"' << rfc << '"';
        ASSERT_EQ(l2025.lineas().size(), 1) << rfc;
        EXPECT_TRUE(l2025.lineas().first().startsWith(QStringLiteral("04|85|FFF060606FF6|"))) << rfc;
        const LineasDIOT l2024 = construye(2024, filas);
        EXPECT_TRUE(l2024.sinPais().isEmpty()) << rfc;
        ASSERT_EQ(l2024.lineas().size(), 2) << rfc;
        EXPECT_TRUE(l2024.lineas().first().startsWith(QStringLiteral("05|85|||ACME LTD|US|"))) << rfc;
    }
}

TEST(LineasDIOT, PaisesDelCatalogoDelSAT) {
    // Two letters of the catalogue up to 2024 (not always ISO's), ISO
    // alpha-3 from 2025, "ZZZ" for what is no country of today.
    const struct {
        const char *texto, *dos, *tres;
    } casos[] = {
        {"Estados Unidos", "US", "USA"},
        {"ESTADOS UNIDOS DE AMERICA", "US", "USA"},
        {"Estados Unidos de América", "US", "USA"},
        {"E.U.A.", "US", "USA"},
        {"usa", "US", "USA"},
        {"Alemania", "DD", "DEU"},
        {"Belice", "BL", "BLZ"},
        {"República Dominicana", "DM", "DOM"},
        {"Dominica", "DN", "DMA"},
        {"Costa Rica", "CR", "CRI"},
        {"República de Costa Rica", "CR", "CRI"},
        {"Canadá", "CA", "CAN"},
        {"canada", "CA", "CAN"},
        {"Reino Unido", "GB", "GBR"},
        {"Rusia", "SU", "RUS"},
        {"Croacia", "YU", "HRV"},
        {"Países de la Ex-Yugoslavia", "YU", "ZZZ"},
        {"Holanda", "NL", "NLD"},
        {"China", "CN", "CHN"},
        {"Japón", "JP", "JPN"},
    };
    for (const auto &k : casos) {
        const auto p = qv::taxes::paisDIOT(QString::fromUtf8(k.texto));
        ASSERT_TRUE(p.has_value()) << k.texto;
        EXPECT_EQ(p->clave2, QString::fromLatin1(k.dos)) << k.texto;
        EXPECT_EQ(p->clave3, QString::fromLatin1(k.tres)) << k.texto;
    }
    for (const char *nada : {"", "  ", "Narnia", "México", "MX", "MEX"})
        EXPECT_FALSE(qv::taxes::paisDIOT(QString::fromUtf8(nada)).has_value()) << nada;
}

// A case file: "ejercicio N", then one row a line:
// idrfc;rfc;nombre;pais;tipotercero;tasa (EXENTO for exempt);importe;iva;retiva;tipooperacion
LineasDIOT construyeDeArchivo(const QString &caso) {
    const QStringList lineas = QString::fromUtf8(lee(caso)).split(u'\n', Qt::SkipEmptyParts);
    const int ejercicio = lineas.value(0).section(u' ', 1).toInt();
    QHash<int, QString> operaciones;
    QList<LineasDIOT::Renglon> renglones;
    for (int i = 1; i < lineas.size(); ++i) {
        const QStringList c = lineas[i].split(u';');
        LineasDIOT::Renglon r;
        r.idRfc = c[0].toInt();
        r.rfc = c[1];
        r.nombre = c[2];
        r.pais = c[3];
        r.tipoTercero = c[4];
        r.exento = c[5] == QLatin1String("EXENTO");
        r.tasa = r.exento ? 0 : c[5].toInt();
        r.importe = qv::Currency::fromString(c[6]);
        r.iva = qv::Currency::fromString(c[7]);
        r.retIva = qv::Currency::fromString(c[8]);
        operaciones.insert(r.idRfc, c[9].trimmed());
        renglones << r;
    }
    LineasDIOT::Consultas consultas;
    consultas.tipoOperacion = [operaciones](int id) { return operaciones.value(id); };
    LineasDIOT l(ejercicio, consultas);
    for (const auto &r : renglones) l.agrega(r);
    l.termina();
    return l;
}

TEST(LineasDIOT, CadaCasoDaSuArchivo) {
    const QDir dir(QStringLiteral(QV_IMPUESTOS_DATOS "/diot"));
    const QStringList casos = dir.entryList({QStringLiteral("*.caso")}, QDir::Files, QDir::Name);
    ASSERT_GE(casos.size(), 4);
    for (const QString &caso : casos) {
        const LineasDIOT l = construyeDeArchivo(dir.filePath(caso));
        const int ejercicio = QString::fromUtf8(lee(dir.filePath(caso))).section(u'\n', 0, 0).section(u' ', 1).toInt();
        const QString esperado = dir.filePath(QString(caso).replace(QStringLiteral(".caso"), QStringLiteral(".txt")));
        EXPECT_EQ(LineasDIOT::Contenido(l.lineas(), ejercicio), lee(esperado)) << caso.toStdString();
    }
}

TEST(LineasDIOT, ElArchivoHasta2024EnWindows1252YDesde2025EnUTF8) {
    // The DIOT 2019 import program reads the code page of Windows; the
    // portal's batch load reads UTF-8.  Both: CR LF after each line, no
    // byte-order mark.
    QTemporaryDir tmp;
    const QStringList lineas{QStringLiteral("04|85|AÑO800101AB1|"), QStringLiteral("04|")};
    const struct {
        int ejercicio;
        QByteArray bytes;
    } casos[] = {
        {2024, QByteArray("04|85|A\xD1O800101AB1|\r\n04|\r\n")},
        {2025, QByteArray("04|85|A\xC3\x91O800101AB1|\r\n04|\r\n")},
    };
    for (const auto &k : casos) {
        const QString ruta = tmp.filePath(QStringLiteral("DEC. OP. TER. ENERO %1 KEMPER.txt").arg(k.ejercicio));
        QString error;
        ASSERT_TRUE(LineasDIOT::Escribe(ruta, lineas, k.ejercicio, &error)) << error.toStdString();
        EXPECT_EQ(lee(ruta), k.bytes) << k.ejercicio;
    }
    EXPECT_EQ(LineasDIOT::Contenido(
                  {QStringLiteral("05|85||||\u00D1and\u00FA T\u00E9cnica\u20AC|"), QStringLiteral("04|")}, 2024),
              lee(QStringLiteral(QV_IMPUESTOS_DATOS "/diot/acentos.bin")));
}

TEST(LineasDIOT, UnMesSinRenglonesNoDaLineas) {
    LineasDIOT l(2025, {});
    l.termina();
    EXPECT_TRUE(l.lineas().isEmpty());
    EXPECT_TRUE(l.sinPais().isEmpty());
}

}  // namespace
