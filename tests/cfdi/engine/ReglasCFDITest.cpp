// The SAT's validation rules of a CFDI 4.0: documents written by hand from
// the SAT's standards break none; each case's change breaks its rule first,
// under the SAT's key and text, naming the field; the 72 hours to the stamp.
#include "cfdi/ReglasCFDI.h"

#include "tests/support/CasosReglasCfdi.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <iterator>
#include <vector>

using namespace qv::test;

namespace {

QString lista(const QList<FaltaReglaCFDI> &faltas) {
    QStringList l;
    for (const FaltaReglaCFDI &f : faltas) l << TextoFaltaReglaCFDI(f);
    return l.join(u'\n');
}

}  // namespace

TEST(ReglasCFDI, TheHandWrittenDocumentsBreakNoRule) {
    for (const BaseCfdi base :
         {BaseCfdi::Ingreso, BaseCfdi::Pago, BaseCfdi::Global, BaseCfdi::ComercioExterior, BaseCfdi::CartaPorte}) {
        SCOPED_TRACE(int(base));
        const QList<FaltaReglaCFDI> faltas = FaltasReglasCFDIDeXml(documentoBase(base));
        EXPECT_TRUE(faltas.isEmpty()) << lista(faltas).toStdString();
    }
}

TEST(ReglasCFDI, EachCaseBreaksItsRuleFirstWithTheSatTextAndTheField) {
    QSet<QString> claves;
    for (const CasoRegla &caso : casosReglas()) {
        SCOPED_TRACE(caso.clave);
        const QByteArray xml = documentoDelCaso(caso);
        ASSERT_TRUE(xml.startsWith("<?xml")) << xml.toStdString();
        const QList<FaltaReglaCFDI> faltas = FaltasReglasCFDIDeXml(xml);
        ASSERT_FALSE(faltas.isEmpty());
        EXPECT_EQ(faltas.front().clave.toStdString(), caso.clave) << lista(faltas).toStdString();
        // The SAT's own text of the key (what the document holds may follow
        // its closing stop), and the field the document names.
        QString sat = TextoDeClaveSat(QLatin1String(caso.clave));
        EXPECT_FALSE(sat.isEmpty());
        if (sat.endsWith(u'.')) sat.chop(1);
        EXPECT_TRUE(faltas.front().texto.startsWith(sat)) << faltas.front().texto.toStdString();
        EXPECT_FALSE(faltas.front().campo.isEmpty());
        EXPECT_FALSE(claves.contains(QLatin1String(caso.clave))) << "two cases of one key";
        claves.insert(QLatin1String(caso.clave));
    }
}

// The field named is the one the rule is about.
TEST(ReglasCFDI, TheTextNamesTheKeyTheFieldAndWhatTheDocumentHolds) {
    const CasoRegla caso{
        "CFDI40158",
        BaseCfdi::Ingreso,
        {{QStringLiteral("RegimenFiscalReceptor=\"603\""), QStringLiteral("RegimenFiscalReceptor=\"612\"")}},
        true};
    const QList<FaltaReglaCFDI> faltas = FaltasReglasCFDIDeXml(documentoDelCaso(caso));
    ASSERT_FALSE(faltas.isEmpty());
    const QString texto = TextoFaltaReglaCFDI(faltas.front());
    EXPECT_TRUE(
        texto.startsWith(QStringLiteral("CFDI40158 (Receptor/RegimenFiscalReceptor): La clave del campo "
                                        "RegimenFiscalR debe corresponder con el tipo de persona")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("régimen 612 con el RFC MCI7306249Y1 de 12 caracteres")))
        << texto.toStdString();
}

// A provider stamps within 72 hours of the document's date, never before it.
TEST(ReglasCFDI, TheStampWithin72HoursOfTheDate) {
    const QDateTime fecha(QDate(2026, 6, 15), QTime(10, 0, 0));
    const struct Caso {
        const char *nombre;
        QDateTime momento;
        bool dentro;
    } casos[] = {
        {"at once", fecha, true},
        {"71:59:59 later", fecha.addSecs(72 * 3600 - 1), true},
        {"72:00:00 later", fecha.addSecs(72 * 3600), true},
        {"72:00:01 later", fecha.addSecs(72 * 3600 + 1), false},
        {"a year later", fecha.addYears(1), false},
        {"a minute before the date", fecha.addSecs(-60), false},
    };
    const QByteArray xml = documentoBase(BaseCfdi::Ingreso, QStringLiteral("2026-06-15T10:00:00"));
    for (const Caso &k : casos) {
        const QList<FaltaReglaCFDI> faltas = FaltasReglasCFDIDeXml(xml, {k.momento});
        if (k.dentro) {
            EXPECT_TRUE(faltas.isEmpty()) << k.nombre << lista(faltas).toStdString();
        } else {
            ASSERT_FALSE(faltas.isEmpty()) << k.nombre;
            EXPECT_EQ(faltas.front().clave, QLatin1String(ClaveFechaFueraDeRango)) << k.nombre;
            EXPECT_EQ(faltas.front().campo, QStringLiteral("Fecha")) << k.nombre;
        }
    }
    // Without a stamp moment (the check before the seal) the date is not judged.
    EXPECT_TRUE(
        FaltasReglasCFDIDeXml(documentoBase(BaseCfdi::Ingreso, QStringLiteral("2020-01-01T00:00:00"))).isEmpty());
}

// Every key the rules answer with has its text in the SAT's matrices: a key
// mistyped in the rules would refuse a document with an empty reason.
TEST(ReglasCFDI, EveryKeyTheRulesUseIsInTheSatMatrices) {
    QString fuente;
    for (const char *archivo : {"src/cfdi/ReglasCFDI.cpp", "src/cfdi/ReglasComplementosCFDI.cpp"})
        fuente += QString::fromUtf8(readFile(QDir(sourceDir()).filePath(QLatin1String(archivo))));
    ASSERT_FALSE(fuente.isEmpty());
    static const QRegularExpression clave(QStringLiteral("\"((?:CFDI1?40|CRP20)[0-9]{3}|CP1[0-9]{2}|CCE1[0-9]{2})\""));
    int cuantas = 0;
    for (const QRegularExpressionMatch &m : clave.globalMatch(fuente)) {
        ++cuantas;
        EXPECT_FALSE(TextoDeClaveSat(m.captured(1)).isEmpty()) << m.captured(1).toStdString();
    }
    EXPECT_GT(cuantas, 150);
    EXPECT_FALSE(TextoDeClaveSat(QLatin1String(ClaveFechaFueraDeRango)).isEmpty());
}

// The tariff items of a 4.0 export: the ten digits of the SAT's catalogue in
// force on the date, with the unit of measure it gives each.  The shipped
// rows are in force from 18/01/2024, so the day before they are not; the
// item of tablets (8471300101) and "the others" (8471300199) of heading
// 8471.30 count in pieces (06); 84713001 is the eight digits of the older
// catalogue, not an item of this one.
TEST(ReglasCFDI, TariffItemsAreTheCatalogueInForceWithTheirUnit) {
    const QDate junio(2026, 6, 15), primerDia(2024, 1, 18), antes(2024, 1, 17);
    const FraccionArancelariaSat tabletas = FraccionArancelariaVigente(QStringLiteral("8471300101"), junio);
    EXPECT_EQ(tabletas.clave, QStringLiteral("8471300101"));
    EXPECT_EQ(tabletas.texto, QStringLiteral("Tableta electrónica (\"Tablets\")"));
    EXPECT_EQ(tabletas.unidad, QStringLiteral("06"));
    const struct {
        const char *fraccion, *unidad;
        QDate fecha;
        const char *error;  // empty: allowed
    } casos[] = {
        {"8471300199", "06", junio, ""},
        {"8471300199", "", junio, ""},
        {"8471300199", "06", primerDia, ""},
        {" 8471300199 ", "06", junio, ""},
        {"8471300199", "01", junio,
         "La unidad aduana 01 no corresponde a la fracción arancelaria 8471300199: el catálogo del SAT le da la "
         "unidad 06."},
        {"8471300199", "06", antes,
         "La fracción arancelaria 8471300199 no está vigente al 17/01/2024 en el catálogo de fracciones "
         "arancelarias del SAT para el comercio exterior de la factura 4.0 (diez dígitos, como 8471300199); elija "
         "una fracción del catálogo vigente."},
        {"84713001", "06", junio,
         "La fracción arancelaria 84713001 no está vigente al 15/06/2026 en el catálogo de fracciones "
         "arancelarias del SAT para el comercio exterior de la factura 4.0 (diez dígitos, como 8471300199); elija "
         "una fracción del catálogo vigente."},
        // Other roasted coffee (0901219900) was in force until 22/03/2024,
        // its last day; from then on it is told apart in capsules or not.
        {"0901219900", "01", QDate(2024, 3, 22), ""},
        {"0901219900", "01", QDate(2024, 3, 23),
         "La fracción arancelaria 0901219900 no está vigente al 23/03/2024 en el catálogo de fracciones "
         "arancelarias del SAT para el comercio exterior de la factura 4.0 (diez dígitos, como 8471300199); elija "
         "una fracción del catálogo vigente."},
        {"0901219901", "01", QDate(2024, 3, 22), ""},
        {"8471300100", "", junio,
         "La fracción arancelaria 8471300100 no está vigente al 15/06/2026 en el catálogo de fracciones "
         "arancelarias del SAT para el comercio exterior de la factura 4.0 (diez dígitos, como 8471300199); elija "
         "una fracción del catálogo vigente."},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.fraccion) + " " + k.unidad + " " + k.fecha.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ErrorFraccionArancelaria(QLatin1String(k.fraccion), QLatin1String(k.unidad), k.fecha).toStdString(),
                  std::string(k.error));
    }
    // The document's date decides: the tequila of the hand-written export
    // (2208900301, from 18/01/2024) on its first day and the day before.
    const auto claves = [](const QByteArray &xml) {
        QStringList l;
        for (const FaltaReglaCFDI &f : FaltasReglasCFDIDeXml(xml)) l << f.clave;
        return l;
    };
    const CasoRegla base{"CCE161", BaseCfdi::ComercioExterior, {}, false};
    EXPECT_FALSE(claves(documentoDelCaso(base, QStringLiteral("2024-01-18T00:00:00"))).contains(u"CCE161"));
    EXPECT_TRUE(claves(documentoDelCaso(base, QStringLiteral("2024-01-17T23:59:59"))).contains(u"CCE161"));
}

// Rules a document breaks beside others (a transfer breaks the income
// export's rules of the comprobante first): the decisive change brings the
// key in, the document without it does not hold it.
TEST(ReglasCFDI, ForeignTradeRulesAmongOthers) {
    const auto q = [](const char *t) { return QString::fromUtf8(t); };
    using Cambios = std::vector<std::pair<QString, QString>>;
    const Cambios traslado = {{q("TipoDeComprobante=\"I\""), q("TipoDeComprobante=\"T\"")}};
    const Cambios porTercero = {{q("TipoDeComprobante=\"I\""), q("TipoDeComprobante=\"T\"")},
                                {q("ClaveDePedimento=\"A1\""), q("MotivoTraslado=\"05\" ClaveDePedimento=\"A1\"")}};
    const Cambios sinAduana = {{q("TipoDeComprobante=\"I\""), q("TipoDeComprobante=\"T\"")},
                               {q(" CantidadAduana=\"10.000\" UnidadAduana=\"08\" ValorUnitarioAduana=\"5.71\""), q("")},
                               {q("ClaveUnidad=\"H87\""), q("ClaveUnidad=\"H87\" Unidad=\"08\"")}};
    // Samples' tariff item counts them in pieces (01).
    const Cambios muestras = {{q("FraccionArancelaria=\"2208900301\" CantidadAduana=\"10.000\" UnidadAduana=\"08\""),
                               q("FraccionArancelaria=\"9801000100\" CantidadAduana=\"10.000\" UnidadAduana=\"01\"")}};
    const struct Caso {
        const char *clave;
        Cambios antes;  // the document that does not break the rule
        Cambios decisivo;
    } casos[] = {
        // A transfer for a third party (05) names the owner.
        {"CCE102", traslado, {{q("ClaveDePedimento=\"A1\""), q("MotivoTraslado=\"05\" ClaveDePedimento=\"A1\"")}}},
        // The owner's tax id in the United States: nine digits.
        {"CCE132",
         [&] {
             Cambios c = porTercero;
             c.push_back({q("<cce20:Receptor "),
                          q("<cce20:Propietario NumRegIdTrib=\"123456789\" ResidenciaFiscal=\"USA\"/><cce20:Receptor ")});
             return c;
         }(),
         {{q("<cce20:Propietario NumRegIdTrib=\"123456789\""), q("<cce20:Propietario NumRegIdTrib=\"1234567\"")}}},
        // A transfer has one addressee at most.
        {"CCE142",
         [&] {
             Cambios c = traslado;
             c.push_back({q("<cce20:Mercancias>"),
                          q("<cce20:Destinatario><cce20:Domicilio Calle=\"Main St\" Estado=\"TX\" Pais=\"USA\" "
                            "CodigoPostal=\"78701\"/></cce20:Destinatario><cce20:Mercancias>")});
             return c;
         }(),
         {{q("<cce20:Mercancias>"),
           q("<cce20:Destinatario><cce20:Domicilio Calle=\"Elm St\" Estado=\"TX\" Pais=\"USA\" "
             "CodigoPostal=\"78702\"/></cce20:Destinatario><cce20:Mercancias>")}}},
        // A transfer's good without customs figures: the concept's quantity
        // (at least 0.001, three decimals), unit (c_UnidadAduana) and unit
        // value (the currency's two decimals) serve as such.
        {"CCE154", sinAduana, {{q("Cantidad=\"10.000\""), q("Cantidad=\"0.0005\"")}}},
        {"CCE155", sinAduana, {{q("Unidad=\"08\""), q("Unidad=\"Botella\"")}}},
        {"CCE156", sinAduana, {{q("ValorUnitario=\"100.00\""), q("ValorUnitario=\"100.005\"")}}},
        // Without the customs figures the concept's unit is the item's (08,
        // the litre), not another of the catalogue's units (01, the kilo).
        {"CCE162", sinAduana, {{q("Unidad=\"08\""), q("Unidad=\"01\"")}}},
        // The complement once, under Complemento alone (the engine that
        // seals holds one, under Complemento: the rules see the text).
        {"CCE113",
         {},
         {{q("</cce20:ComercioExterior></cfdi:Complemento>"),
           q("</cce20:ComercioExterior><cce20:ComercioExterior Version=\"2.0\"/></cfdi:Complemento>")}}},
        {"CCE114",
         {},
         {{q("</cfdi:Complemento></cfdi:Comprobante>"),
           q("</cfdi:Complemento><cfdi:Addenda><cce20:ComercioExterior Version=\"2.0\"/></cfdi:Addenda>"
             "</cfdi:Comprobante>")}}},
        // A concept object of tax (02) states its taxes.
        {"CCE109",
         {},
         {{q("ObjetoImp=\"02\"><cfdi:Impuestos><cfdi:Traslados><cfdi:Traslado Base=\"1000.00\" Impuesto=\"002\" "
             "TipoFactor=\"Tasa\" TasaOCuota=\"0.000000\" Importe=\"0.00\"/></cfdi:Traslados></cfdi:Impuestos>"),
           q("ObjetoImp=\"02\">")}}},
        // Samples: their 57.14 dollars within the discount of 1000.00 pesos,
        // 1000.00 × 1 ÷ 17.5 = 57.142857… dollars; with no discount, beyond it.
        {"CCE164",
         [&] {
             Cambios c = muestras;
             c.push_back({q("Importe=\"1000.00\" ObjetoImp"), q("Importe=\"1000.00\" Descuento=\"1000.00\" ObjetoImp")});
             return c;
         }(),
         {{q(" Descuento=\"1000.00\""), q("")}}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.clave);
        const auto claves = [](const QList<FaltaReglaCFDI> &faltas) {
            QStringList l;
            for (const FaltaReglaCFDI &f : faltas) l << f.clave;
            return l;
        };
        CasoRegla caso{k.clave, BaseCfdi::ComercioExterior, k.antes, false};
        const QByteArray antes = documentoDelCaso(caso);
        ASSERT_TRUE(antes.startsWith("<?xml")) << antes.toStdString();
        const QList<FaltaReglaCFDI> sin = FaltasReglasCFDIDeXml(antes);
        EXPECT_FALSE(claves(sin).contains(QLatin1String(k.clave))) << lista(sin).toStdString();
        for (const auto &c : k.decisivo) caso.cambios.push_back(c);
        const QByteArray despues = documentoDelCaso(caso);
        ASSERT_TRUE(despues.startsWith("<?xml")) << despues.toStdString();
        const QList<FaltaReglaCFDI> con = FaltasReglasCFDIDeXml(despues);
        EXPECT_TRUE(claves(con).contains(QLatin1String(k.clave))) << lista(con).toStdString();
    }
}

namespace {

// Every rule of a matrix listed here is checked before the seal, or is
// named below with the reason it cannot be (or, checked in part, why the
// rest cannot be): a rule neither checked nor excused would let a document
// the provider refuses be sealed.  An excused key the rules check after
// all, or one the matrix does not hold, is a stale entry.

struct ReglaSinRevisar {
    const char *clave, *motivo;
};

const ReglaSinRevisar kReglasSinRevisarCce20[] = {
    {"CCE104", "la revisa el comprobante bajo CFDI40122 (Exportacion 02 sin comercio exterior)"},
    {"CCE105", "la revisa el comprobante bajo CFDI40222 (Exportacion 01 o 03 con comercio exterior)"},
    {"CCE107", "pide la lista de RFC inscritos no cancelados del SAT (l_RFC), un registro en línea"},
    {"CCE121", "en parte: que el tipo de cambio del dólar esté (1.1) se revisa; que sea el que publica el Banco "
               "de México en el Diario Oficial para la fecha pide esa publicación"},
    {"CCE129", "pide el catálogo c_Colonia, que el programa no distribuye"},
    {"CCE130", "pide el catálogo c_CodigoPostal, que el programa no distribuye"},
    {"CCE131", "pide el registro en línea de identidad tributaria del país del propietario"},
    {"CCE136", "pide el catálogo c_Colonia, que el programa no distribuye"},
    {"CCE141", "pide el catálogo c_CodigoPostal, que el programa no distribuye"},
    {"CCE145", "pide el catálogo c_Colonia, que el programa no distribuye"},
    {"CCE150", "pide el catálogo c_CodigoPostal, que el programa no distribuye"},
    {"CCE157", "la revisa CCE172: los dólares de cada mercancía contra sus conceptos, por el tipo de cambio"},
    {"CCE158", "la revisa CCE172: los dólares de cada mercancía contra sus conceptos, por el tipo de cambio"},
    {"CCE163", "su texto no da cifra que comparar: la de las muestras la revisa CCE164"},
    {"CCE169", "los límites del valor en dólares los revisa CCE172 (el mismo cálculo por mercancía)"},
    {"CCE170", "la revisa CCE159: la unidad 99 (servicio) no lleva fracción arancelaria"},
    {"CCE171", "los límites del valor en dólares los revisa CCE172 (el mismo cálculo por mercancía)"},
    {"CCE999", "no es una regla: el proveedor la usa para cualquier otro error"},
};

// The matrices held to it: their file, the shape of their keys, how many
// keys they hold and the rules excused.
struct MatrizRevisada {
    const char *archivo, *clave;
    int claves;
    std::vector<ReglaSinRevisar> sinRevisar;
};

std::vector<MatrizRevisada> matricesRevisadas() {
    return {
        // CCE101 to CCE172 (72), and CCE999.
        {"cce20-errores.csv", "CCE[0-9]{3}", 73,
         {std::begin(kReglasSinRevisarCce20), std::end(kReglasSinRevisarCce20)}},
    };
}

// What is wrong with a matrix against the rules' source, a line each.
QStringList faltasDeCobertura(const MatrizRevisada &m, const QString &fuente) {
    QStringList faltas;
    const QByteArray matriz =
        readFile(QDir(sourceDir()).filePath(QStringLiteral("data/sat/matrices/") + QLatin1String(m.archivo)));
    if (matriz.isEmpty()) return {QStringLiteral("no se leyó la matriz")};
    const QRegularExpression claveDeFila(QStringLiteral(",(%1),").arg(QLatin1String(m.clave)));
    QSet<QString> claves;
    for (const QRegularExpressionMatch &k : claveDeFila.globalMatch(QString::fromUtf8(matriz))) claves.insert(k.captured(1));
    if (claves.size() != m.claves) faltas << QStringLiteral("la matriz tiene %1 claves").arg(claves.size());
    QSet<QString> excusadas;
    for (const ReglaSinRevisar &r : m.sinRevisar) {
        const QString clave = QLatin1String(r.clave);
        if (!claves.contains(clave)) faltas << clave + QStringLiteral(": no está en la matriz");
        // A rule checked in part says so and why the rest cannot be.
        if (!QByteArray(r.motivo).startsWith("en parte:") && fuente.contains(u'"' + clave + u'"'))
            faltas << clave + QStringLiteral(": se revisa, sobra en la lista");
        if (qstrlen(r.motivo) <= 20) faltas << clave + QStringLiteral(": sin motivo");
        excusadas.insert(clave);
    }
    QStringList ordenadas(claves.cbegin(), claves.cend());
    ordenadas.sort();
    for (const QString &clave : ordenadas)
        if (!fuente.contains(u'"' + clave + u'"') && !excusadas.contains(clave))
            faltas << clave + QStringLiteral(": ni se revisa antes del sello ni se dice por qué no puede revisarse");
    return faltas;
}

QString fuenteDeLasReglas() {
    QString fuente;
    for (const char *archivo : {"src/cfdi/ReglasCFDI.cpp", "src/cfdi/ReglasComplementosCFDI.cpp"})
        fuente += QString::fromUtf8(readFile(QDir(sourceDir()).filePath(QLatin1String(archivo))));
    return fuente;
}

}  // namespace

TEST(ReglasCFDI, EveryRuleOfTheHeldMatricesIsCheckedOrExcusedWithItsReason) {
    const QString fuente = fuenteDeLasReglas();
    ASSERT_FALSE(fuente.isEmpty());
    for (const MatrizRevisada &m : matricesRevisadas()) {
        SCOPED_TRACE(m.archivo);
        EXPECT_EQ(faltasDeCobertura(m, fuente).join(u'\n').toStdString(), "");
    }
}

// Its refusing twin: a rule dropped from the checks and not excused, and an
// excuse for a rule the checks hold, are each named.
TEST(ReglasCFDI, EveryRuleOfTheHeldMatricesRefusesAnUncheckedRuleAndAStaleExcuse) {
    QString fuente = fuenteDeLasReglas();
    ASSERT_TRUE(fuente.contains(QStringLiteral("\"CCE133\"")));
    fuente.replace(QStringLiteral("\"CCE133\""), QStringLiteral("\"CCE-133\""));
    MatrizRevisada m = matricesRevisadas().front();
    m.sinRevisar.push_back({"CCE134", "una excusa de una regla que sí se revisa"});
    EXPECT_EQ(faltasDeCobertura(m, fuente),
              (QStringList{QStringLiteral("CCE134: se revisa, sobra en la lista"),
                           QStringLiteral("CCE133: ni se revisa antes del sello ni se dice por qué no puede revisarse")}));
}

TEST(ReglasCFDI, ATextThatIsNotXmlIsUnclassified) {
    const QList<FaltaReglaCFDI> faltas = FaltasReglasCFDIDeXml("<cfdi:Comprobante");
    ASSERT_EQ(faltas.size(), 1);
    EXPECT_EQ(faltas.front().clave, QStringLiteral("CFDI40999"));
}

// The corpus of the documents the windows build (tests/fixtures/corpus-cfdi):
// every 4.0 one breaks none of the SAT's rules, every 3.3 one none of its
// complements'.
TEST(ReglasCFDI, TheCorpusDocumentsBreakNoRule) {
    const QDir corpus(fixturePath(QStringLiteral("corpus-cfdi")));
    int vistos = 0;
    for (const QString &nombre : corpus.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(nombre.toStdString());
        ++vistos;
        const QList<FaltaReglaCFDI> faltas = FaltasReglasCFDIDeXml(readFile(corpus.filePath(nombre)));
        EXPECT_TRUE(faltas.isEmpty()) << lista(faltas).toStdString();
    }
    EXPECT_GE(vistos, 27);
}
