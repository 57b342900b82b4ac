// Reading an expense from a supplier's CFDI: the SAT's own samples (3.3 and
// 4.0) and small 3.0/3.2 documents written here, files that are not an
// expense invoice, and invoices the company issued itself.
#include "documents/LectorGastoCFDI.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace qv::documents;

using qv::Currency;

namespace {

// Expected amounts are written as text and converted here, so that no row states an amount as a
// binary floating-point literal. The Latin-1 conversion is enough because what is passed is
// digits, with at most a decimal point.
Currency cLectorGastoCFDI(const char *texto) {
    return Currency::fromString(QString::fromLatin1(texto));
}

// QV_SAT_DIR must be a macro that holds a string literal: the compiler joins it to "/samples/"
// inside QStringLiteral, so a build that does not define it fails to compile here and not at run
// time.
QString muestraLectorGastoCFDI(const char *nombre) {
    return QStringLiteral(QV_SAT_DIR "/samples/") + QString::fromLatin1(nombre);
}

// The rows fill this struct by position, so a field that is moved or inserted shifts the values
// after it. The many neighbouring const char * fields would still compile with their contents
// swapped.
struct CasoMuestra {
    const char *archivo;
    TVersionCFD version;
    const char *serie;
    int numero;
    // The series followed by the folio as text, kept apart from numero because the two can differ:
    // with no series and no folio the text is empty, while the number is 0.
    const char *numTexto;
    // An empty text here means that the reading must still succeed and leave the UUID empty. A
    // document is not refused just because it yields no UUID.
    const char *uuid;
    const char *rfc;
    // The name the panel shows, not the code used in the file. It is empty for the payment sample,
    // whose amounts are all zero.
    const char *moneda;
    // Rates and amounts share a declaration but not a unit: porcIVA is a percentage (16, not 0.16)
    // and the others are money. iva16 is compared on its own because iva can add amounts at other
    // rates, as the 3.2 table below shows.
    const char *subtotal, *total, *iva16, *iva, *porcIVA, *retIVA, *retISR;
    // Withheld IVA as a percentage of the subtotal: 249634 / 2269400 gives 11.0. It is a double,
    // unlike its ISR neighbour, and so is compared with a tolerance.
    double porcRetIVA;
    // Withheld ISR as a percentage of the subtotal, held as Currency: 247000 over 1000 gives
    // 24700. The reading is expected to report such a rate as it comes, with no upper limit.
    const char *porcRetISR;
};

// Values checked against the files by hand.  The 3.3 "valid" sample writes a
// folio with letters after the digits and withholds IVA (code 002) at 11 %;
// the satcfdi 3.3 example carries a rate of 1.6 (160 %), which is no IVA
// rate the panel knows, and an ISR withheld far above its subtotal.
const CasoMuestra kMuestras[] = {
    {"cfdiutils_cfdi33-real.xml", cfdi33, "H", 11541, "H11541", "CEE4BE01-ADFA-4DEB-8421-ADD60F0BEDAC", "POT9207213D6",
     "Pesos", "1709.12", "2010.01", "273.46", "273.46", "16", "0", "0", 0, "0"},
    {"cfdiutils_cfdi33-valid.xml", cfdi33, "A", 167, "A167", "9FB6ED1A-5F37-4FEF-980A-7F8C83B51894", "EKU9003173C9",
     "Pesos", "2269400", "2382870", "0", "0", "0", "249634", "0", 11.0, "0"},
    {"cfdiutils_cfdi40-real.xml", cfdi40, "O", 52375239, "O52375239", "C2832671-DA6D-11EF-A83D-00155D012007",
     "ISD950921HE5", "Pesos", "862.07", "1000.00", "137.93", "137.93", "16", "0", "0", 0, "0"},
    {"cfdiutils_cfdi40-valid.xml", cfdi40, "", 0, "", "6F35D3B5-3651-5370-BC2C-14CDBE384CD7", "EKU9003173C9", "Pesos",
     "3824.15", "3327.01", "458.90", "458.90", "16", "0", "0", 0, "0"},
    {"cfdiutils_created-with-discounts-40.xml", cfdi40, "XXX", 123456, "XXX123456", "", "EKU9003173C9", "Dólares",
     "3300.00", "3248.00", "448.00", "448.00", "16", "0", "0", 0, "0"},
    {"cfdiutils_created-with-discounts-33.xml", cfdi33, "XXX", 123456, "XXX123456", "", "EKU9003173C9", "Dólares",
     "3300.00", "3248.00", "448.00", "448.00", "16", "0", "0", 0, "0"},
    {"cfdiutils_pagos10-sample-validacfd01.xml", cfdi33, "PA", 2, "PA2", "", "AAA010101AAA", "", "0", "0", "0", "0",
     "0", "0", "0", 0, "0"},
    {"satcfdi_cfdv33-signed-tfd.xml", cfdi33, "A", 123, "A123", "ea8152af-b116-4812-817a-3b4f9617c99c", "AAA010101AAA",
     "Pesos", "1000", "1500", "0", "0", "0", "0", "247000", 0, "24700"},
};

// Holds no state of its own. It only ties the table row to the test body, so that every row runs
// as a separate test and a failing sample does not hide the ones after it.
class MuestrasSAT : public ::testing::TestWithParam<CasoMuestra> {};

// The company RFC passed to the reading differs from the issuer of every sample in the table. A
// new row issued by KEM840101AB1 would end as EmisorPropio and never reach the field checks.
TEST_P(MuestrasSAT, LeeLoQueElPanelNecesita) {
    const CasoMuestra &m = GetParam();
    GastoCFDI g;
    // An assertion and not an expectation, because the fields below mean something only after
    // Leido. On a refusal g keeps its initial values, and each later line would fail without
    // telling the cause.
    ASSERT_EQ(LectorGastoCFDI::Leer(muestraLectorGastoCFDI(m.archivo), QStringLiteral("KEM840101AB1"), g),
              LectorGastoCFDI::Leido);
    EXPECT_EQ(g.Version, m.version);
    EXPECT_EQ(g.Serie, QString::fromUtf8(m.serie));
    EXPECT_EQ(g.NumFactura, m.numero);
    EXPECT_EQ(g.NumFacturaTexto(), QString::fromUtf8(m.numTexto));
    EXPECT_EQ(g.UUID, QString::fromUtf8(m.uuid));
    EXPECT_EQ(g.RFCEmisor, QString::fromUtf8(m.rfc));
    // The table text is UTF-8, so it has to be read as such: taken as Latin-1, the accented letter
    // of "Dólares" would become two characters and the comparison would fail.
    EXPECT_EQ(g.Moneda, QString::fromUtf8(m.moneda));
    EXPECT_EQ(g.Subtotal, cLectorGastoCFDI(m.subtotal));
    EXPECT_EQ(g.Total, cLectorGastoCFDI(m.total));
    EXPECT_EQ(g.IVA16, cLectorGastoCFDI(m.iva16));
    EXPECT_EQ(g.IVA, cLectorGastoCFDI(m.iva));
    // Subtotal plus IVA is not the invoice total. The discount samples give 3300.00 + 448.00 =
    // 3748.00 here, against a total of 3248.00, so neither field can stand in for the other.
    EXPECT_EQ(g.SubtotalMasIVA, cLectorGastoCFDI(m.subtotal) + cLectorGastoCFDI(m.iva));
    EXPECT_EQ(g.PorcIVA, cLectorGastoCFDI(m.porcIVA));
    EXPECT_EQ(g.IVARetenido, cLectorGastoCFDI(m.retIVA));
    EXPECT_EQ(g.ISRRetenido, cLectorGastoCFDI(m.retISR));
    // The rate comes from a division held in a double, so exact equality could fail on the last
    // binary digit.
    EXPECT_NEAR(g.PorcRetIVA, m.porcRetIVA, 1e-9);
    EXPECT_EQ(g.PorcRetISR, cLectorGastoCFDI(m.porcRetISR));
}

// No name generator is given, so the tests are numbered from 0 in table order: a failure in
// Gasto/MuestrasSAT.LeeLoQueElPanelNecesita/2 is the third row. Inserting a row in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Gasto, MuestrasSAT, ::testing::ValuesIn(kMuestras));

// A 3.x document in the older spelling (lower-case attributes, named taxes,
// the rate as a percentage).
QByteArray cfdi3(const char *version, const QString &impuestos, const QString &extra = {},
                 const QString &folio = QStringLiteral("1234"), const QString &rfc = QStringLiteral("PRO010203AB4")) {
    // The blanks around the RFC and the "mxn " in lower case with a trailing blank are part of the
    // test: the reading must trim and recognise them. The subtotal is fixed at 1000.00 and the
    // total at 1160.00 whatever taxes are passed, so the expected withholding rates are worked out
    // over 1000. The arguments are pasted without escaping, hence they must already be valid XML.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\"") +
            QString::fromLatin1(version) + QStringLiteral("\" serie=\"F\" folio=\"") + folio +
            QStringLiteral("\" subTotal=\"1000.00\" total=\"1160.00\" Moneda=\"mxn \" tipoDeComprobante=\"ingreso\">"
                           "<cfdi:Emisor rfc=\" ") +
            rfc + QStringLiteral(" \" nombre=\"Proveedor\"/><cfdi:Impuestos>") + impuestos +
            QStringLiteral("</cfdi:Impuestos>") + extra + QStringLiteral("</cfdi:Comprobante>\n"))
        .toUtf8();
}

// The rate and the amount are texts and not numbers, so that a case can write " 16 ", "16.00" or
// "1,60" exactly as a supplier's file might. The three values go in one arg call, which replaces
// all the markers in a single pass.
QString traslado(const char *impuesto, const char *tasa, const char *importe) {
    return QStringLiteral("<cfdi:Traslado impuesto=\"%1\" tasa=\"%2\" importe=\"%3\"/>")
        .arg(QString::fromLatin1(impuesto), QString::fromLatin1(tasa), QString::fromLatin1(importe));
}

// A withholding carries an amount and no rate, so the percentage that the tests expect has to be
// derived from the subtotal: 106.67 over 1000.00 is 10.667.
QString retencion(const char *impuesto, const char *importe) {
    return QStringLiteral("<cfdi:Retencion impuesto=\"%1\" importe=\"%2\"/>")
        .arg(QString::fromLatin1(impuesto), QString::fromLatin1(importe));
}

// Takes the already joined elements, so that one group can hold several taxes and their order is
// the one in which the case concatenates them. Some rules below depend on that order.
QString traslados(const QString &t) {
    return QStringLiteral("<cfdi:Traslados>") + t + QStringLiteral("</cfdi:Traslados>");
}
QString retenciones(const QString &r) {
    return QStringLiteral("<cfdi:Retenciones>") + r + QStringLiteral("</cfdi:Retenciones>");
}

// The element declares its own namespace prefix, which lets it be pasted into any document through
// the extra argument of cfdi3. The seals are the bare letters x and y, and the reading still
// accepts the document, so these tests say nothing about whether a seal is genuine.
const QString kTimbre = QStringLiteral(
    "<cfdi:Complemento><tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" "
    "version=\"1.0\" UUID=\"AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE\" FechaTimbrado=\"2012-05-01T10:00:00\" "
    "selloCFD=\"x\" noCertificadoSAT=\"20001000000100005761\" selloSAT=\"y\"/></cfdi:Complemento>");

// The empty second argument means that no company RFC is given, so the check against the company's
// own invoices does not stop the reading.
TEST(GastoCFDI32, IVAAl16PorCientoConTimbre) {
    GastoCFDI g;
    ASSERT_EQ(LectorGastoCFDI::LeerBytes(cfdi3("3.2", traslados(traslado("IVA", "16", "160.00")), kTimbre), {}, g),
              LectorGastoCFDI::Leido);
    EXPECT_EQ(g.Version, cfdi32);
    EXPECT_EQ(g.NumFacturaTexto(), QStringLiteral("F1234"));
    EXPECT_EQ(g.RFCEmisor, QStringLiteral("PRO010203AB4"));
    EXPECT_EQ(g.Moneda, QStringLiteral("Pesos"));
    EXPECT_EQ(g.UUID, QStringLiteral("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE"));
    EXPECT_EQ(g.IVA, cLectorGastoCFDI("160"));
    // The rate keeps the percentage as the older documents write it, 16, the same unit that the
    // 3.3 and 4.0 samples give.
    EXPECT_EQ(g.PorcIVA, Currency(16));
    EXPECT_EQ(g.SubtotalMasIVA, cLectorGastoCFDI("1160"));
}

// Table of the tax rules on 3.0/3.2 documents.
struct CasoImpuestos {
    const char *nombre;
    const char *version;
    // The inside of the Impuestos element, built with the helpers above. It is a QString because
    // the rows join several pieces, while the expected values stay as plain literals.
    QString impuestos;
    const char *iva, *porcIVA, *ieps, *porcIEPS, *retIVA, *retISR;
    double porcRetIVA;
    const char *porcRetISR;
};

TEST(GastoCFDI32, ReglasDeImpuestos) {
    // Each row pins a rule. IVA at 10 and 16 adds up, 50.00 + 80.00 = 130, but the rate shown is
    // 16. IEPS adds 40.00 + 10.00 = 50 and keeps the last rate, 25. Withholdings do not add up:
    // the second IVA, 106.67, replaces 50.00. The rate is matched as text after trimming, so " 16
    // " counts and "16.00" does not, which leaves the whole amount out. An amount that is not a
    // number counts as zero and also leaves the rate at 0.
    const CasoImpuestos casos[] = {
        {"una tasa escrita con decimales no cuenta", "3.2", traslados(traslado("IVA", "16.00", "160.00")), "0", "0",
         "0", "0", "0", "0", 0, "0"},
        {"tasas 10 y 16: gana la de 16", "3.2",
         traslados(traslado("IVA", "10", "50.00") + traslado("IVA", " 16 ", "80.00")), "130", "16", "0", "0", "0", "0",
         0, "0"},
        {"IEPS suma sus importes y guarda la última tasa", "3.0",
         traslados(traslado("IEPS", "8", "40.00") + traslado("IEPS", "25", "10.00") + traslado("IVA", "0", "0")), "0",
         "0", "50", "25", "0", "0", 0, "0"},
        {"retenciones de honorarios: gana la última de cada nombre", "3.2",
         retenciones(retencion("IVA", "50.00") + retencion("IVA", "106.67") + retencion("ISR", "100.00")) +
             traslados(traslado("IVA", "16", "160.00")),
         "160", "16", "0", "0", "106.67", "100", 10.667, "10"},
        {"importes que no son número cuentan cero", "3.2",
         retenciones(retencion("ISR", "abc")) + traslados(traslado("IVA", "16", "1,60")), "0", "0", "0", "0", "0", "0",
         0, "0"},
    };
    for (const auto &k : casos) {
        // Puts the row's name in every failure message inside the loop. Without it a failure would
        // show only the line, which is the same for all the rows.
        SCOPED_TRACE(k.nombre);
        // Declared inside the loop so that each row starts from an empty result; amounts left by
        // an earlier row could otherwise hide a field that the reading does not set.
        GastoCFDI g;
        // A failed assertion leaves the whole test, so the rows after it do not run.
        ASSERT_EQ(LectorGastoCFDI::LeerBytes(cfdi3(k.version, k.impuestos), {}, g), LectorGastoCFDI::Leido);
        EXPECT_EQ(g.IVA, cLectorGastoCFDI(k.iva));
        EXPECT_EQ(g.PorcIVA, cLectorGastoCFDI(k.porcIVA));
        EXPECT_EQ(g.IEPS, cLectorGastoCFDI(k.ieps));
        EXPECT_EQ(g.PorcIEPS, cLectorGastoCFDI(k.porcIEPS));
        EXPECT_EQ(g.IVARetenido, cLectorGastoCFDI(k.retIVA));
        EXPECT_EQ(g.ISRRetenido, cLectorGastoCFDI(k.retISR));
        EXPECT_NEAR(g.PorcRetIVA, k.porcRetIVA, 1e-9);
        EXPECT_EQ(g.PorcRetISR, cLectorGastoCFDI(k.porcRetISR));
        // None of these documents carries a stamp, yet all of them are read. The missing stamp
        // shows only as an empty UUID.
        EXPECT_TRUE(g.UUID.isEmpty());
    }
}

TEST(GastoCFDI32, FolioSinNumero) {
    GastoCFDI g;
    // The empty tax argument leaves an Impuestos element with nothing inside, which must not stop
    // the reading either.
    ASSERT_EQ(LectorGastoCFDI::LeerBytes(cfdi3("3.2", {}, {}, QStringLiteral("ABC")), {}, g), LectorGastoCFDI::Leido);
    // A folio without digits gives the number 0 and survives only in the text. Code that has to
    // tell such invoices apart must use NumFacturaTexto, since the number is the same 0 for a
    // missing folio.
    EXPECT_EQ(g.NumFactura, 0);
    EXPECT_EQ(g.NumFacturaTexto(), QStringLiteral("FABC"));
}

TEST(GastoCFDI, FacturaEmitidaPorLaPropiaEmpresa) {
    GastoCFDI g;
    // A marker value: if a refused reading wrote into the result, this text would be lost. Callers
    // can therefore keep what they had when the answer is not Leido.
    g.Serie = QStringLiteral("sin tocar");
    // The same sample is read without trouble in the table above, where the company RFC is another
    // one, so the match of RFCs alone decides. The blanks around the RFC passed here must not
    // prevent that match.
    EXPECT_EQ(LectorGastoCFDI::Leer(muestraLectorGastoCFDI("cfdiutils_cfdi40-valid.xml"),
                                    QStringLiteral(" EKU9003173C9 "), g),
              LectorGastoCFDI::EmisorPropio);
    EXPECT_EQ(g.Serie, QStringLiteral("sin tocar"));
    // Here the blanks are on the other side: cfdi3 writes the issuer's RFC between spaces and the
    // company's comes clean.
    EXPECT_EQ(LectorGastoCFDI::LeerBytes(cfdi3("3.2", {}), QStringLiteral("PRO010203AB4"), g),
              LectorGastoCFDI::EmisorPropio);
    // The comparison is exact, including the blank after the last full stop, and the RFC appears
    // trimmed in the sentence.
    EXPECT_EQ(
        LectorGastoCFDI::MensajeEmisorPropio(QStringLiteral(" EKU9003173C9")),
        QStringLiteral("El emisor de esta factura, es usted mismo RFC: EKU9003173C9. Seleccione otro comprobante. "));
}

TEST(GastoCFDI, ArchivosQueNoSonUnaFacturaDeGastoSeIgnoran) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString texto = dir.filePath(QStringLiteral("texto.xml"));
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es xml");
    // Closing writes out what QFile still holds in its buffer. Without it the reading could find
    // an empty file, and the case would no longer be about text that is not XML.
    f.close();
    const QByteArray cfd22 =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Comprobante xmlns=\"http://www.sat.gob.mx/cfd/2\" version=\"2.2\" "
        "serie=\"A\" folio=\"1\" subTotal=\"10\" total=\"10\"><Emisor rfc=\"PRO010203AB4\"/></Comprobante>";
    // The version is one that can be read but the root element is not a Comprobante, so the
    // version attribute alone must not be enough.
    const QByteArray otro = "<?xml version=\"1.0\"?><factura version=\"3.2\"/>";
    // 3.1 lies between two accepted versions and has the right root and namespace. It must be
    // refused, which shows that versions are matched one by one and not as a range.
    const QByteArray versionRara = cfdi3("3.1", {});
    // A stamp in a misspelt namespace: the engine cannot take it as the stamp.
    QString timbreAjeno = kTimbre;
    // The closing quote in the searched text matters: it limits the change to the end of the
    // namespace address. The element name is spelled the same but is followed by a blank, so it
    // stays as it was.
    timbreAjeno.replace(QStringLiteral("TimbreFiscalDigital\""), QStringLiteral("TimbreFiscalDigidal\""));
    const QByteArray timbreRaro = cfdi3("3.2", traslados(traslado("IVA", "16", "160.00")), timbreAjeno);

    // One result serves all the refusals below and is checked once at the end, so a write to Serie
    // by any of them shows up there.
    GastoCFDI g;
    g.Serie = QStringLiteral("sin tocar");
    EXPECT_EQ(LectorGastoCFDI::Leer(texto, {}, g), LectorGastoCFDI::Ignorado);
    EXPECT_EQ(LectorGastoCFDI::Leer(dir.filePath(QStringLiteral("no-existe.xml")), {}, g), LectorGastoCFDI::Ignorado);
    EXPECT_EQ(LectorGastoCFDI::LeerBytes(cfd22, {}, g), LectorGastoCFDI::Ignorado);
    EXPECT_EQ(LectorGastoCFDI::LeerBytes(otro, {}, g), LectorGastoCFDI::Ignorado);
    EXPECT_EQ(LectorGastoCFDI::LeerBytes(versionRara, {}, g), LectorGastoCFDI::Ignorado);
    EXPECT_EQ(LectorGastoCFDI::LeerBytes(timbreRaro, {}, g), LectorGastoCFDI::Ignorado);
    // Amounts of 25 digits are beyond what the books hold: the document is
    // not taken, where it once showed a total of -922,337,203,685,317.58.
    const QString enorme = QStringLiteral("1234567890123456789012345.00");
    // The document goes back from bytes to text to change one attribute, then to UTF-8 again for
    // the reading.
    QString totalEnorme = QString::fromUtf8(cfdi3("3.2", traslados(traslado("IVA", "16", "160.00"))));
    // The search includes the value, so it finds the total and not the subTotal, which holds
    // 1000.00. If the fixed total in cfdi3 changed, nothing would be replaced and the document
    // would be read as valid.
    totalEnorme.replace(QStringLiteral("total=\"1160.00\""), QStringLiteral("total=\"") + enorme + u'"');
    QString porQue;
    // Bytes carry no path, so the name for the message is passed apart. The pointer for the reason
    // is optional, as the calls without it show.
    EXPECT_EQ(LectorGastoCFDI::LeerBytes(totalEnorme.toUtf8(), {}, g, &porQue, QStringLiteral("enorme.xml")),
              LectorGastoCFDI::Ignorado);
    // The amount is named as the file wrote it.
    EXPECT_EQ(porQue, QStringLiteral("El archivo enorme.xml no es un CFDI que se pueda leer: el importe ") + enorme +
                          QStringLiteral(" está fuera del rango que se admite."));
    // The range rule also covers the amount of a tax, not just the total. It differs from text
    // that is no number, which counts as zero: an amount too large refuses the whole document.
    EXPECT_EQ(LectorGastoCFDI::LeerBytes(cfdi3("3.2", traslados(traslado("IVA", "16", "1234567890123456789012345.00"))),
                                         {}, g),
              LectorGastoCFDI::Ignorado);
    EXPECT_EQ(g.Serie, QStringLiteral("sin tocar"));
}

}  // namespace

namespace {

// A sample that cannot be opened gives an empty array and no error, so the caller has to check for
// emptiness before using it.
QByteArray muestraBytes(const char *nombre) {
    QFile f(muestraLectorGastoCFDI(nombre));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each document the reading refuses says which file and why, in the one
// sentence every supplier window shows; a stamp's UUID is taken only with the
// SAT's shape (8-4-4-4-12 hexadecimal), never cut to 36 characters.
TEST(GastoCFDI, UnArchivoIlegibleSeRechazaNombrandoElArchivoYElMotivo) {
    const QByteArray real40 = muestraBytes("cfdiutils_cfdi40-real.xml");
    ASSERT_FALSE(real40.isEmpty());
    const QByteArray uuidReal = "C2832671-DA6D-11EF-A83D-00155D012007";
    // Replacing a text that is not there changes nothing, and the untouched invoice would be read
    // with success. This check makes sure that the UUID cases really alter the stamp.
    ASSERT_TRUE(real40.contains(uuidReal));
    // Works on a copy, so each case starts from the intact sample. The lambda returns by value:
    // replace gives back a reference to the local copy, which does not outlive the call.
    const auto cambia = [&](const QByteArray &de, const QByteArray &a) {
        QByteArray b = real40;
        return b.replace(de, a);
    };
    // Apart from the longer one, the bad UUIDs keep exactly 36 characters, so a check of the
    // length alone would let them through. "C2832671DA6D-11EF-A83D-00155D012007-", for instance,
    // has the right characters and the right number of hyphens, but in the wrong places.
    const struct {
        const char *nombre;
        QByteArray bytes;
        // Compared as a beginning and not as the whole sentence. The case of malformed XML stops
        // at the open parenthesis because the detail after it is the parser's own wording.
        QString motivo;
    } casos[] = {
        {"vacio.xml", QByteArray(), QStringLiteral("el archivo está vacío")},
        {"texto.xml", "esto no es xml", QStringLiteral("no es un XML bien formado (")},
        {"otro.xml", "<?xml version=\"1.0\"?><factura version=\"4.0\"/>",
         QStringLiteral("no es un comprobante fiscal (su elemento raíz es «factura»)")},
        {"version99.xml", cambia("Version=\"4.0\"", "Version=\"9.9\""),
         QStringLiteral("la versión «9.9» no es una versión de CFDI que se pueda leer (3.0, 3.2, 3.3 o 4.0)")},
        {"cfd22.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Comprobante xmlns=\"http://www.sat.gob.mx/cfd/2\" "
         "version=\"2.2\" serie=\"A\" folio=\"1\" subTotal=\"10\" total=\"10\"><Emisor rfc=\"PRO010203AB4\"/>"
         "</Comprobante>",
         QStringLiteral("es un CFD de la versión 2.2, sin timbre fiscal")},
        // 36 characters that are no folio fiscal: quotes and a path.
        {"comillas.xml", cambia(uuidReal, "C2832671-DA6D-11EF-A83D-00155D01200'"),
         QStringLiteral("el UUID del timbre «C2832671-DA6D-11EF-A83D-00155D01200'» no tiene la forma de un folio "
                        "fiscal del SAT (8-4-4-4-12 caracteres hexadecimales)")},
        {"ruta.xml", cambia(uuidReal, "../../../../etc/passwd-0000000000000"),
         QStringLiteral("el UUID del timbre «../../../../etc/passwd-0000000000000» no tiene la forma de un folio "
                        "fiscal del SAT (8-4-4-4-12 caracteres hexadecimales)")},
        // Longer than 36: refused, never cut to its first 36.
        {"largo.xml", cambia(uuidReal, uuidReal + "99"),
         QStringLiteral("el UUID del timbre «C2832671-DA6D-11EF-A83D-00155D01200799» no tiene la forma de un folio "
                        "fiscal del SAT (8-4-4-4-12 caracteres hexadecimales)")},
        {"guiones.xml", cambia(uuidReal, "C2832671DA6D-11EF-A83D-00155D012007-"),
         QStringLiteral("el UUID del timbre «C2832671DA6D-11EF-A83D-00155D012007-» no tiene la forma de un folio "
                        "fiscal del SAT (8-4-4-4-12 caracteres hexadecimales)")},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        GastoCFDI g;
        g.Serie = QStringLiteral("sin tocar");
        QString mensaje;
        // The name is passed with a folder in front and the expected sentence has just the file:
        // "/datos/compras/vacio.xml" must appear as "vacio.xml".
        EXPECT_EQ(LectorGastoCFDI::LeerBytes(k.bytes, {}, g, &mensaje,
                                             QStringLiteral("/datos/compras/") + QString::fromLatin1(k.nombre)),
                  LectorGastoCFDI::Ignorado);
        const QString inicio =
            QStringLiteral("El archivo %1 no es un CFDI que se pueda leer: ").arg(QString::fromLatin1(k.nombre));
        EXPECT_TRUE(mensaje.startsWith(inicio + k.motivo)) << mensaje.toStdString();
        // Checked apart because the comparison above does not look at the end of the sentence.
        EXPECT_TRUE(mensaje.endsWith(QLatin1Char('.'))) << mensaje.toStdString();
        EXPECT_EQ(g.Serie, QStringLiteral("sin tocar"));
    }

    // The file that is not there is named too; a 3.2 where only 3.3 and 4.0
    // are taken says its version.
    GastoCFDI g;
    // The same text receives two refusals in a row. The second is compared whole, so a message
    // must replace the earlier one and not be added to it.
    QString mensaje;
    // No name is passed here: when reading from disk it is taken from the path, again without the
    // folder.
    EXPECT_EQ(LectorGastoCFDI::Leer(QStringLiteral("/no/existe/factura.xml"), {}, g, &mensaje),
              LectorGastoCFDI::Ignorado);
    EXPECT_TRUE(
        mensaje.startsWith(QStringLiteral("El archivo factura.xml no es un CFDI que se pueda leer: no existe.")))
        << mensaje.toStdString();
    // Vigentes narrows the accepted versions to 3.3 and 4.0. It is the last argument and has a
    // default that takes the older ones too, so a caller that needs the limit must ask for it.
    EXPECT_EQ(LectorGastoCFDI::LeerBytes(cfdi3("3.2", traslados(traslado("IVA", "16", "160.00")), kTimbre), {}, g,
                                         &mensaje, QStringLiteral("viejo.xml"), LectorGastoCFDI::Vigentes),
              LectorGastoCFDI::Ignorado);
    EXPECT_EQ(mensaje, QStringLiteral("El archivo viejo.xml no es un CFDI que se pueda leer: es un CFDI de la versión "
                                      "3.2; se leen las versiones 3.3 y 4.0."));
    // The same document read where any version is taken.
    EXPECT_EQ(LectorGastoCFDI::LeerBytes(cfdi3("3.2", traslados(traslado("IVA", "16", "160.00")), kTimbre), {}, g),
              LectorGastoCFDI::Leido);
    EXPECT_EQ(g.UUID, QStringLiteral("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE"));
}

TEST(GastoCFDI, ElUUIDTieneLaFormaDelSAT) {
    // Lower case and outer blanks are allowed. One character less or more, a G, quotes or moved
    // hyphens are not. The case with a line break holds a valid UUID on its first line, so the
    // check must cover the whole text and not stop at the end of a line.
    const std::pair<const char *, bool> casos[] = {
        {"5FB2822E-396D-4725-8521-CDC4BDD20CCF", true},     {"ea8152af-b116-4812-817a-3b4f9617c99c", true},
        {" 5FB2822E-396D-4725-8521-CDC4BDD20CCF ", true},   {"5FB2822E-396D-4725-8521-CDC4BDD20CC", false},
        {"5FB2822E-396D-4725-8521-CDC4BDD20CCFA", false},   {"5FB2822G-396D-4725-8521-CDC4BDD20CCF", false},
        {"5FB2822E396D-4725-8521-CDC4BDD20CCF-", false},    {"\"FB2822E-396D-4725-8521-CDC4BDD20CC\"", false},
        {"5FB2822E-396D-4725-8521-CDC4BDD20CCF\n5", false}, {"", false},
    };
    for (const auto &[uuid, vale] : casos) EXPECT_EQ(esUUIDSAT(QString::fromLatin1(uuid)), vale) << uuid;
}

}  // namespace
