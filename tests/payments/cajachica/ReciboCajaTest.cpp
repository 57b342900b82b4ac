// A receipt worked out by hand: the cases of the computation as one table,
// the receipt check's messages, and receipts read from SAT sample CFDIs.
#include "tests/payments/cajachica/CajaChicaFixture.h"

#include <QFile>
#include <QTemporaryDir>

using qv::Currency;
using qv::cajachica::CalculaRecibo;
using qv::cajachica::CapturaRecibo;
using qv::cajachica::ReciboCaja;
using qv::cajachica::ResultadoRecibo;
using qv::test::mx;

namespace {

// One row of the table: what is captured, then what must come out. Expected amounts are texts with
// two decimals because they are compared as texts, and texts that may carry accents are read as
// UTF-8.
struct CasoCalculo {
    const char *nombre;
    const char *empresa, *persona, *nomFijo;
    const char *tieneIVA;
    // With `flete`, what the total has beyond the worked-out sum becomes other charges. With
    // `tecleados`, the typed subtotal and IVA rule and the total gives way: 500 + 80 turns a typed
    // 999 into 580.00.
    bool flete, tecleados;
    const char *subtotal, *iva, *retIVA, *total;  // the edits ("" blank)
    // Expected: subtotal, IVA, retained IVA, retained ISR, total, other
    // charges; the retention captions.
    const char *eSubtotal, *eIVA, *eRetIVA, *eRetISR, *eTotal, *eOtros;
    // The rate stands before the caption only when something is retained.
    const char *etiquetaIVA, *etiquetaISR;
};

// Most rows work back from the total. Freight: 1,120 ÷ (1 + 0.16 − 0.04) = 1,000.00. Medical: 900
// ÷ (1 − 0.10) = 1,000.00, but with a company that is a natural person nothing is retained and
// 900.00 stays whole. Rent: 1,000 + 160 − 106.67 − 100 = 953.33. Freight with other charges: 1,000
// + 160 − 40 = 1,120, so 80.00 of the 1,200 is other charges, and the expected subtotal includes
// it: 1,080.00.
const CasoCalculo kCasos[] = {
    {"total con IVA", "Moral", "Moral", "Papelería y artículos de oficina", "Sí", false, false, "", "", "", "1160",
     "1000.00", "160.00", "0.00", "0.00", "1160.00", "0.00", "Ret. IVA", "Ret. ISR"},
    {"fletes y acarreos", "Moral", "Moral", "Fletes y acarreos", "Sí", false, false, "", "", "", "1120", "1000.00",
     "160.00", "40.00", "0.00", "1120.00", "0.00", "(4 %)Ret. IVA", "Ret. ISR"},
    {"gastos médicos de una física", "Moral", "Física", "Gastos médicos", "No", false, false, "", "", "", "900",
     "1000.00", "0.00", "0.00", "100.00", "900.00", "0.00", "Ret. IVA", "(10 %)Ret. ISR"},
    {"sin retenciones fuera de una moral", "Física", "Física", "Gastos médicos", "No", false, false, "", "", "", "900",
     "900.00", "0.00", "0.00", "0.00", "900.00", "0.00", "Ret. IVA", "Ret. ISR"},
    {"arrendamiento de una física", "Moral", "Física", "Arrendamiento de local", "Sí", false, false, "", "", "",
     "953.33", "1000.00", "160.00", "106.67", "100.00", "953.33", "0.00", "(10.6666667 %)Ret. IVA", "(10 %)Ret. ISR"},
    {"flete con otros", "Moral", "Moral", "Flete", "Sí", true, false, "1000", "160", "", "1200", "1080.00", "160.00",
     "40.00", "0.00", "1200.00", "80.00", "(4 %)Ret. IVA", "Ret. ISR"},
    {"importes tecleados", "Moral", "Moral", "Papelería y artículos de oficina", "Sí", false, true, "500", "80", "",
     "999", "500.00", "80.00", "0.00", "0.00", "580.00", "0.00", "Ret. IVA", "Ret. ISR"},
};

// Builds the caption from the rate, with no space after the bracket: 10 gives "(10 %)Ret. ISR",
// and 0 leaves the bare caption.
QString etiqueta(double porc, const QString &base) {
    return porc > 0 ? QStringLiteral("(") + CalculoGasto::TextoPorcentaje(porc) + QStringLiteral(" %)") + base : base;
}

TEST(CalculoRecibo, CasosAMano) {
    for (const CasoCalculo &k : kCasos) {
        SCOPED_TRACE(k.nombre);
        CapturaRecibo c;
        c.tipoPersonaEmpresa = QString::fromUtf8(k.empresa);
        c.tipoPersonaRFC = QString::fromUtf8(k.persona);
        c.nomFijo = QString::fromUtf8(k.nomFijo);
        c.tieneIVA = QString::fromUtf8(k.tieneIVA);
        // Rows with "No" get no rate, although porcIVA is set to 16 for all of them.
        c.hayPorcIVA = qv::cajachica::ConIVA(c.tieneIVA);
        c.porcIVA = Currency(16);
        c.flete = k.flete;
        c.tecleados = k.tecleados;
        c.subtotal = mx(k.subtotal);
        c.iva = mx(k.iva);
        c.retIVA = mx(k.retIVA);
        // A blank edit and a typed 0 give the same amount, so blankness travels in a flag of its
        // own; the same goes for the total below.
        c.retIVAVacio = !*k.retIVA;
        c.total = mx(k.total);
        c.totalVacio = !*k.total;
        const ResultadoRecibo r = CalculaRecibo(c);
        // Fatal: a row that is not worked out ends the test, and the rows after it are not tried.
        ASSERT_TRUE(r.calculado);
        EXPECT_EQ(r.importes.Subtotal.toString(2), QString::fromLatin1(k.eSubtotal));
        EXPECT_EQ(r.importes.IVA.toString(2), QString::fromLatin1(k.eIVA));
        EXPECT_EQ(r.importes.RetIVA.toString(2), QString::fromLatin1(k.eRetIVA));
        EXPECT_EQ(r.importes.RetISR.toString(2), QString::fromLatin1(k.eRetISR));
        EXPECT_EQ(r.importes.Total.toString(2), QString::fromLatin1(k.eTotal));
        EXPECT_EQ(r.importes.Otros.toString(2), QString::fromLatin1(k.eOtros));
        EXPECT_EQ(etiqueta(r.retenciones.PorcIVA, QStringLiteral("Ret. IVA")), QString::fromUtf8(k.etiquetaIVA));
        EXPECT_EQ(etiqueta(r.retenciones.PorcISR.toDouble(), QStringLiteral("Ret. ISR")),
                  QString::fromUtf8(k.etiquetaISR));
    }
}

// "Sí" without a rate item counts as 0 % and says so.
TEST(CalculoRecibo, SinPorcentaje) {
    CapturaRecibo c;
    c.tieneIVA = QStringLiteral("Sí");
    c.total = mx("100");
    c.totalVacio = false;
    // hayPorcIVA was left unset. The notice does not stop the computation: at 0 % the whole 100.00
    // becomes the subtotal.
    const ResultadoRecibo r = CalculaRecibo(c);
    EXPECT_EQ(r.aviso, QStringLiteral("Debe seleccionar el porcentaje de IVA"));
    EXPECT_EQ(r.importes.Subtotal.toString(2), QStringLiteral("100.00"));
}

// The receipt check: each fault its message, in order.
TEST(RevisionRecibo, Mensajes) {
    // A receipt with nothing wrong in it. It is checked first on its own, so each message in the
    // table can only come from the one change its case makes.
    ReciboCaja base;
    base.tieneIVA = QStringLiteral("Sí");
    base.porcIVA = Currency(16);
    base.idCuenta = 5;
    base.idRFC = 3;
    base.idCuentaIVA = 7;
    base.nomFijo = QStringLiteral("Papelería");
    base.subtotal = mx("1000");
    base.iva = mx("160");
    base.total = mx("1160");
    qv::cajachica::ContextoRevision ctx;
    ctx.numero = 12;
    EXPECT_EQ(qv::cajachica::RevisaRecibo(base, ctx), QString());
    struct Caso {
        const char *nombre;
        // Changes the receipt, its context or both; each case works on fresh copies.
        std::function<void(ReciboCaja &, qv::cajachica::ContextoRevision &)> cambia;
        const char *mensaje;
    };
    // An empty message means the receipt passes. In "no concuerdan" a total of 1,161 stands
    // against 1,000 + 160 = 1,160.
    const Caso casos[] = {
        {"uuid guardado",
         [](ReciboCaja &r, auto &c) {
             r.uuid = QStringLiteral("abcdef01-2345-4678-89ab-cdef01234567");
             c.uuidRegistrado = true;
         },
         "Ya se encuenta registrado el documento con ese UUID. "},
        {"uuid en la rejilla",
         [](ReciboCaja &r, auto &c) {
             // Lower case and a trailing space here, upper case in the grid: the two must still be
             // taken for the same UUID.
             r.uuid = QStringLiteral("abcdef01-2345-4678-89ab-cdef01234567 ");
             c.enGrid << QStringLiteral("ABCDEF01-2345-4678-89AB-CDEF01234567");
         },
         "Ya se encuenta capturado un documento con ese UUID. "},
        // 36 characters with a quote: no folio fiscal.
        {"uuid sin forma",
         [](ReciboCaja &r, auto &) { r.uuid = QStringLiteral("abcdef01-2345-4678-89ab-cdef0123456'"); },
         "El folio UUID no tiene la forma de un folio fiscal del SAT (8-4-4-4-12 caracteres hexadecimales), favor de "
         "corregir. "},
        {"sin número", [](ReciboCaja &, auto &c) { c.numero = 0; }, "Capture el número de factura. "},
        {"sin número, no deducibles",
         [](ReciboCaja &, auto &c) {
             c.numero = 0;
             // For this group of expenses the missing number is accepted.
             c.nomGrupo = QStringLiteral("Gastos no deducibles");
         },
         ""},
        {"sin tipo", [](ReciboCaja &r, auto &) { r.idCuenta = 0; }, "Seleccione correctamente el tipo de gasto. "},
        {"IVA con No", [](ReciboCaja &r, auto &) { r.tieneIVA = QStringLiteral("No"); },
         "Debe estar en 0(cero) el total de IVA. "},
        {"sin RFC", [](ReciboCaja &r, auto &) { r.idRFC = 0; }, "No está seleccionado correctamente el RFC. "},
        {"sin cuenta de IVA", [](ReciboCaja &r, auto &) { r.idCuentaIVA = 0; },
         "No está seleccionado correctamente la subcuenta de IVA. "},
        {"no concuerdan", [](ReciboCaja &r, auto &) { r.total = mx("1161"); }, "Las operaciones no concuerdan. "},
        {"total cero",
         [](ReciboCaja &r, auto &) {
             // With all amounts at zero the sums do agree, so it is the zero total itself that has
             // to be reported.
             r.subtotal = r.iva = r.total = Currency();
             r.tieneIVA = QStringLiteral("No");
         },
         "Capture correctamente el total de la factura. "},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        ReciboCaja r = base;
        qv::cajachica::ContextoRevision c = ctx;
        k.cambia(r, c);
        EXPECT_EQ(qv::cajachica::RevisaRecibo(r, c), QString::fromUtf8(k.mensaje));
    }
}

// Has the same name as qv::cajachica::ReciboCFDI, so the tests write that one in full. It needs
// the database because the reader turns away documents whose UUID is already stored.
class ReciboCFDI : public qv::test::CajaChicaDb {
protected:
    // A copy of a SAT sample with one text replaced.
    QString copia(const char *muestra, const QByteArray &de, const QByteArray &a) {
        QFile in(QStringLiteral(QV_SAT_DIR "/samples/") + QString::fromLatin1(muestra));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray b = in.readAll();
        // Without this check a text that is not in the sample would leave the copy unchanged, and
        // the case would test the original without anyone noticing.
        EXPECT_TRUE(b.contains(de));
        b.replace(de, a);
        // The copy keeps the sample's file name, so a second copy of the same sample within one
        // test would overwrite the first.
        const QString ruta = dir_.filePath(QString::fromLatin1(muestra));
        QFile out(ruta);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(b);
        // `out` closes as the function returns, so the file is complete by the time the caller
        // reads it.
        return ruta;
    }
    // Deleted along with the fixture: the paths copia() returns are good only during their test.
    QTemporaryDir dir_;
};

TEST_F(ReciboCFDI, MuestrasSAT) {
    struct Caso {
        const char *nombre;
        QString archivo;
        const char *rfcEmpresa;
        const char *numero, *uuid, *subtotal, *iva, *porc, *ieps, *total, *tieneIVA;
    };
    const QString sat = QStringLiteral(QV_SAT_DIR "/samples/");
    // A receipt without a folio is shown the number after the highest stored.
    const auto siguiente = [&] {
        qv::db::Query q(f().Conexion(),
                        QStringLiteral("SELECT MAX(numfacturacaja) AS n FROM \"caja chica detalles\""));
        q.open();
        return q.field(QStringLiteral("n")).asInteger() + 1;
    };
    const QString sinFolio = QStringLiteral("H") + QString::number(siguiente());
    const std::string sinFolioStd = sinFolio.toStdString();
    // A blank number means the document has no folio and one must be proposed. Of the folio
    // "A-00123" only 123 is kept, without the letter and the leading zeros, after the same "H"
    // that the unchanged sample gets.
    const Caso casos[] = {
        {"3.3", sat + QStringLiteral("cfdiutils_cfdi33-real.xml"), "DIM8701081LA", "H11541",
         "CEE4BE01-ADFA-4DEB-8421-ADD60F0BEDAC", "1709.12", "273.46", "16", "-0.01", "2010.01", "Sí"},
        {"4.0", sat + QStringLiteral("cfdiutils_cfdi40-real.xml"), "COSC8001137NA", "O52375239",
         "C2832671-DA6D-11EF-A83D-00155D012007", "862.07", "137.93", "16", "0.01", "1000.00", "Sí"},
        {"folio A-00123", copia("cfdiutils_cfdi33-real.xml", "Folio=\"11541\"", "Folio=\"A-00123\""), "DIM8701081LA",
         "H123", "CEE4BE01-ADFA-4DEB-8421-ADD60F0BEDAC", "1709.12", "273.46", "16", "-0.01", "2010.01", "Sí"},
        {"sin folio", copia("cfdiutils_cfdi40-real.xml", "Folio=\"52375239\"", ""), "COSC8001137NA", "",
         "C2832671-DA6D-11EF-A83D-00155D012007", "862.07", "137.93", "16", "0.01", "1000.00", "Sí"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        qv::cajachica::ReciboCFDI r;
        QString m;
        ASSERT_TRUE(qv::cajachica::LeeReciboCFDI(k.archivo, QString::fromLatin1(k.rfcEmpresa), r, m))
            << m.toStdString();
        if (*k.numero)
            EXPECT_EQ(r.NumFacturaTexto(), QString::fromLatin1(k.numero));
        else
            EXPECT_EQ(r.NumFacturaTexto(), QStringLiteral("O") + QString::number(siguiente()));
        // The flag must be set only for the document without a folio, so that a proposed number
        // can be told from one read in the file.
        EXPECT_EQ(r.numeroPropuesto, *k.numero == 0);
        EXPECT_EQ(r.uuid, QString::fromLatin1(k.uuid));
        EXPECT_EQ(r.subtotal.toString(2), QString::fromLatin1(k.subtotal));
        EXPECT_EQ(r.iva.toString(2), QString::fromLatin1(k.iva));
        EXPECT_EQ(r.porcIVA.toString(0), QString::fromLatin1(k.porc));
        EXPECT_EQ(r.ieps.toString(2), QString::fromLatin1(k.ieps));
        EXPECT_EQ(r.total.toString(2), QString::fromLatin1(k.total));
        EXPECT_EQ(r.tieneIVA, QString::fromUtf8(k.tieneIVA));
    }
}

// Documents the capture does not take, each with its message.
TEST_F(ReciboCFDI, Rechazos) {
    const QString muestra = QStringLiteral(QV_SAT_DIR "/samples/cfdiutils_cfdi33-real.xml");
    qv::cajachica::ReciboCFDI r;
    QString m;
    EXPECT_FALSE(qv::cajachica::LeeReciboCFDI(muestra, QStringLiteral("EKU9003173C9"), r, m));
    // Only the start of the message is compared, since it goes on with whom the document belongs
    // to.
    EXPECT_TRUE(m.startsWith(QStringLiteral("Este documento no pertenece a esta empresa, es de "))) << m.toStdString();
    // With the issuer's RFC replaced by the company's own, the document still belongs to the
    // company, so the first refusal does not apply and this one is reached.
    EXPECT_FALSE(
        qv::cajachica::LeeReciboCFDI(copia("cfdiutils_cfdi33-real.xml", "Rfc=\"POT9207213D6\"", "Rfc=\"DIM8701081LA\""),
                                     QStringLiteral("DIM8701081LA"), r, m));
    EXPECT_EQ(m, QStringLiteral("El emisor de esta factura, es usted mismo RFC: DIM8701081LA. Seleccione otro "
                                "documento. "));
    EXPECT_FALSE(qv::cajachica::LeeReciboCFDI(QStringLiteral(QV_SAT_DIR "/samples/expected-cadena-xsltproc/"
                                                                        "cfdiutils_cfdi33-real.txt"),
                                              QStringLiteral("DIM8701081LA"), r, m));
    // An original string is no XML: its first line is text.
    EXPECT_EQ(m, QStringLiteral("El archivo cfdiutils_cfdi33-real.txt no es un CFDI que se pueda leer: no es un XML "
                                "bien formado (línea 1)."));
    // Once a receipt holds its UUID the document is refused.
    qv::cajachica::CajaChica c =
        nueva({recibo("1", "1160", papeleria, QStringLiteral("Papelería"), moral, QStringLiteral("Moral"))});
    // The sample's own UUID, put on a receipt that has nothing else in common with it: the match
    // is by UUID alone.
    c.Recibos[0].uuid = QStringLiteral("CEE4BE01-ADFA-4DEB-8421-ADD60F0BEDAC");
    qv::cajachica::GuardaCajaChica g;
    // The receipt has to be stored first, because the reader looks for the UUID among the saved
    // ones.
    ASSERT_TRUE(g.Guarda(c, cuentas)) << g.Errores.toStdString();
    // MuestrasSAT reads this same file for the same company without complaint, so only the stored
    // UUID can explain the refusal.
    EXPECT_FALSE(qv::cajachica::LeeReciboCFDI(muestra, QStringLiteral("DIM8701081LA"), r, m));
    // Unlike the message of RevisaRecibo() for the same fault, this one ends without a full stop
    // and a space.
    EXPECT_EQ(m, QStringLiteral("Ya se encuenta registrado el documento con ese UUID"));
}

}  // namespace
