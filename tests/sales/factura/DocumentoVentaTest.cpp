// The sales document read back from the rows an invoice's save keeps and its
// CFDI built from them, without any window: an invoice of four lines (16 %,
// 8 % with a discount, IVA exempt, zero-rated) related to two earlier
// invoices with two relation types.  Art. 2-A LIVA gives the zero rate and
// art. 9 and 15 the exemptions: an exempt line states its base with
// TipoFactor "Exento" and neither rate nor amount, a zero-rated one the rate
// 0.000000 and an amount of 0.  CFDI 4.0 groups the related UUIDs by relation
// type; CFDI 3.3 has one type for the document.  A line with IEPS states
// its IVA on the subtotal with the IEPS (LIVA art. 12).
#include "cfdi/TCFD.h"
#include "cfdi/bindings/cfdv3340.h"
#include "documents/CFDIVenta.h"
#include "documents/DocumentoVenta.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/CfdiTestSupport.h"

#include <QTemporaryDir>
#include <cmath>

namespace {

using namespace cfdv3340;
using qv::Currency;

// The UUID of an earlier invoice of a case.
QString uuidDoc(int n, qint64 base) {
    // The digit n repeated eight times opens the UUID and base + n, padded to twelve digits,
    // closes it: n = 1 with base 10 gives 11111111-AAAA-4BBB-8CCC-000000000011. The digit is found
    // by adding n to the character '0', so n has to stay between 0 and 9.
    return QStringLiteral("%1-AAAA-4BBB-8CCC-%2")
        .arg(QString(8, QChar(u'0' + n)))
        .arg(base + n, 12, 10, QLatin1Char('0'));
}

// Writes the rows of an invoice with plain SQL, so that the tests can read them back through
// leeFacturaGuardada and compare the result with figures known beforehand. A test sets `cliente`
// first, then stores the header with facturaDoc and its lines with lineaDoc; guardaDoc does the
// three steps for the four-line invoice.
class DocumentoVentaGuardado : public qv::test::TfuncDb {
protected:
    // The names in `valores` go without the colon that marks them in the SQL text. A statement
    // without parameters can leave the list out.
    void ejecutaDoc(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores = {}) {
        qv::db::Query q(business(), sql);
        for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
        q.exec();
    }
    // The table and column names are joined into the SQL text, so callers pass literals, with the
    // double quotes included when a name holds a space; the key itself is bound. MIN gives one id
    // even if the key is repeated. A missing key is reported by the expectation, but the id is
    // still returned and the insert goes on with it.
    qint64 idCatalogoDoc(const char *tabla, const char *id, const char *clave, const char *valor) {
        const qint64 r = uno(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3 = :v")
                                 .arg(QString::fromLatin1(id), QString::fromUtf8(tabla), QString::fromLatin1(clave)),
                             {{"v", QString::fromLatin1(valor)}});
        EXPECT_GT(r, 0) << tabla << " " << valor;
        return r;
    }
    // An invoice header; its id.
    int facturaDoc(qint64 numero, const QString &uuid, const QString &version) {
        // `cliente` has to be set before this call, since the header binds it. An empty uuid marks
        // the invoice under test, which is stored as having related documents (tienecfdirel 1);
        // one with a UUID stands for an earlier invoice and gets 0. The postal code is written as
        // the number 6400, from which the 4.0 document has to give "06400". No totals are written
        // here.
        ejecutaDoc(
            QStringLiteral(
                "INSERT INTO facturas (idempresa, razonsocial, rfcempresa, idcliente, nomcliente, rfccliente, "
                "cpcliente, idmoneda, fechafactura, version, serie, numfactura, condpago, lugarexp, tipofactura, "
                "eselectronica, uuid, idcatregimen, idcatusocfdi, idcatformapago, idcatmetodopago, tienecfdirel, "
                "idcattiporelacion, idcatexportacion) VALUES (1, 'ESCUELA KEMPER URGATE', 'EKU9003173C9', :cliente, "
                "'ACEROS DEL NORTE', 'ANO0501019A1', 6400, :moneda, :fecha, :version, 'F', :numero, 'Contado', "
                "'64000', 'Cliente', 1, :uuid, :regimen, :uso, :forma, :metodo, :rel, :tiporel, :exportacion)"),
            {{"cliente", cliente},
             {"moneda", uno(QStringLiteral("SELECT MIN(idmoneda) FROM monedas WHERE tipomoneda = 'Pesos'"))},
             {"fecha", QDateTime(QDate(2024, 6, 3), QTime(10, 30, 15))},
             {"version", version},
             {"numero", numero},
             {"uuid", uuid},
             {"regimen", idCatalogoDoc("\"cat regimenfiscal\"", "idcatregimenfiscal", "cveregimen", "601")},
             {"uso", idCatalogoDoc("\"cat usocfdi\"", "idcatusocfdi", "cveusocfdi", "G03")},
             {"forma", idCatalogoDoc("\"cat formapago\"", "idcatformapago", "cveformapago", "03")},
             {"metodo", idCatalogoDoc("\"cat metodopago\"", "idcatmetodopago", "cvemetodopago", "PUE")},
             {"rel", uuid.isEmpty() ? 1 : 0},
             {"tiporel", tipoRelacion("04")},
             {"exportacion",
              idCatalogoDoc("conta_general.\"cat exportacion\"", "idcatexportacion", "cveexportacion", "01")}});
        // The highest id is taken as the row just inserted, which holds as long as ids grow and
        // nothing else inserts invoices in between.
        return int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas")));
    }
    qint64 tipoRelacion(const char *clave) {
        return idCatalogoDoc("\"cat tiporelacion\"", "idcattiporelacion", "cvetiporelacion", clave);
    }
    // One stored line; amounts in pesos.
    struct LineaDoc {
        // 0 stands for a line without a product; its concept is expected with an empty
        // NoIdentificacion.
        int numProducto;
        const char *descripcion;
        // `importe` is the amount before the discount, and `iva` is stored as given, not worked
        // out from the rate. porcIVA is a whole percentage (16 for 16 %), unlike porcIEPS below,
        // which is a fraction.
        double cantidad, precio, importe, descuento, porcIVA, iva;
        // Exempt and zero-rated lines both carry a rate of 0 and no IVA, so these flags are what
        // tells them apart.
        bool exenta, tasaCero;
        double porcIEPS = 0, ieps = 0;  // fraction: 0.08 for 8 %
    };
    // Derives the two amounts that LineaDoc leaves out: the subtotal is the amount less the
    // discount, and the total adds IVA and IEPS to it. For "Libro", 250.50 - 50.50 = 200 and 200 +
    // 16 = 216.
    void lineaDoc(int idFactura, const LineaDoc &l) {
        // Amounts, quantities and rates are bound as the integer behind a Currency, which counts
        // ten-thousandths: 250.5 goes in as 2505000, the rate 16 as 160000 and an IEPS of 0.08 as
        // 800.
        const auto raw = [](double v) { return QVariant::fromValue<qlonglong>(Currency::fromDouble(v).raw()); };
        const double subtotal = l.importe - l.descuento;
        ejecutaDoc(
            QStringLiteral(
                "INSERT INTO \"facturas detalles\" (idfactura, numproducto, descripcion, unimedproducto, "
                "preciounitario, cantidad, importe, importedescto, subtotal, porcentajeiva, iva, totalpagar, "
                "idcatprodserv, idcatclaveunidad, idcatobjimp, esexenta, estasacero, porcentajeieps, ieps) "
                "VALUES (:f, :num, :desc, 'Pieza', :precio, :cantidad, :importe, :descto, :subtotal, :porciva, "
                ":iva, :total, :prodserv, :unidad, :objeto, :exenta, :cero, :porcieps, :ieps)"),
            {{"f", idFactura},
             {"num", l.numProducto},
             {"desc", QString::fromUtf8(l.descripcion)},
             {"precio", raw(l.precio)},
             {"cantidad", raw(l.cantidad)},
             {"importe", raw(l.importe)},
             {"descto", raw(l.descuento)},
             {"subtotal", raw(subtotal)},
             {"porciva", raw(l.porcIVA)},
             {"iva", raw(l.iva)},
             {"total", raw(subtotal + l.iva + l.ieps)},
             {"porcieps", raw(l.porcIEPS)},
             {"ieps", raw(l.ieps)},
             {"prodserv", idCatalogoDoc("\"cat claveprodserv\"", "idcatalogoprodserv", "claveprodserv", "01010101")},
             {"unidad", idCatalogoDoc("\"cat claveunidad\"", "idcatclaveunidad", "claveunidad", "H87")},
             {"objeto", idCatalogoDoc("conta_general.\"cat objetoimp\"", "idcatobjetoimp", "cveobjetoimp", "02")},
             {"exenta", l.exenta ? 1 : 0},
             {"cero", l.tasaCero ? 1 : 0}});
    }
    // The invoice of the cases, stored as its save leaves it.
    // Numbered from `base` (each case its own numbers: the series is one).
    int guardaDoc(const QString &version, qint64 base) {
        // The customer comes first because each facturaDoc call below stores it in its header.
        cliente = int(uno(QStringLiteral("SELECT MIN(idcliente) FROM clientes WHERE idempresa = 1")));
        // The customer gets regime 612 while facturaDoc writes 601 in the header, so the
        // receiver's regime in the document shows which of the two was read.
        ejecutaDoc(
            QStringLiteral("UPDATE clientes SET idcatregimen = :r WHERE idcliente = :c"),
            {{"r", idCatalogoDoc("\"cat regimenfiscal\"", "idcatregimenfiscal", "cveregimen", "612")}, {"c", cliente}});
        // The earlier invoices take numbers base + 1 and base + 2 and the one under test base + 5:
        // F11, F12 and F15 for base 10. They have to exist before the relation rows below can name
        // their ids.
        const int previa1 = facturaDoc(base + 1, uuidDoc(1, base), version);
        const int previa2 = facturaDoc(base + 2, uuidDoc(2, base), version);
        const int id = facturaDoc(base + 5, QStringLiteral(""), version);
        // One line for each tax treatment: 16 %, 8 % on a discounted amount, exempt and
        // zero-rated. The test compares the concepts in this same order, so a change here has to
        // be repeated in its table of expected concepts.
        for (const LineaDoc &l : {LineaDoc{7, "Asesoría", 2, 500, 1000, 0, 16, 160, false, false},
                                  LineaDoc{0, "Libro", 1, 250.5, 250.5, 50.5, 8, 16, false, false},
                                  LineaDoc{9, "Colegiatura", 1, 300, 300, 0, 0, 0, true, false},
                                  LineaDoc{10, "Tortilla", 3, 10, 30, 0, 0, 0, false, true}})
            lineaDoc(id, l);
        // Type 04 is stored before 01, against the order of the keys, so an expectation of 04
        // first shows that the nodes follow the rows and are not sorted by type.
        for (const auto &[rel, tipo] : {std::pair{previa1, "04"}, std::pair{previa2, "01"}})
            ejecutaDoc(QStringLiteral("INSERT INTO \"facturas cfdi relacionados\" (idfactura, idfacturarel, "
                                      "idcattiporelacion) VALUES (:f, :r, :t)"),
                       {{"f", id}, {"r", rel}, {"t", tipoRelacion(tipo)}});
        return id;
    }
    // Used by facturaDoc for the header. It is 0 until a test or guardaDoc picks the customer.
    int cliente = 0;
};

// "Base|Impuesto|TipoFactor|TasaOCuota|Importe" of each transfer.
QStringList trasladosDoc(TXMLTrasladosC *t) {
    // Each attribute is copied as the text the node holds, without any number conversion, so
    // differences such as 200 against 200.00 show. An attribute left out appears as nothing
    // between the bars: an exempt transfer reads "300|002|Exento||".
    QStringList r;
    for (int i = 0; i < t->Count(); ++i) {
        TXMLTrasladoC *x = t->Get_Traslado(i);
        r << QStringList{x->Get_Base(), x->Get_Impuesto(), x->Get_TipoFactor(), x->Get_TasaOCuota(), x->Get_Importe()}
                 .join(QLatin1Char('|'));
    }
    return r;
}
// The same text for the transfers of the whole document, whose nodes are of another type with the
// same getters. In CFDI 3.3 the first field is empty, as no base is stated there.
QStringList trasladosDoc(TXMLTraslados *t) {
    QStringList r;
    for (int i = 0; i < t->Count(); ++i) {
        TXMLTraslado *x = t->Get_Traslado(i);
        r << QStringList{x->Get_Base(), x->Get_Impuesto(), x->Get_TipoFactor(), x->Get_TasaOCuota(), x->Get_Importe()}
                 .join(QLatin1Char('|'));
    }
    return r;
}

// Both versions go through the same stored rows and the same table of expected concepts; the
// differences between them are chosen with v40 next to each check.
TEST_F(DocumentoVentaGuardado, TheStoredInvoiceGivesItsConceptsRatesAndRelations) {
    for (const QString &version : {QStringLiteral("4.0"), QStringLiteral("3.3")}) {
        SCOPED_TRACE(version.toStdString());
        const bool v40 = version == QLatin1String("4.0");
        // Each version gets its own base, so that the invoice numbers and UUIDs of the second pass
        // don't repeat those of the first.
        const int id = guardaDoc(version, v40 ? 10 : 20);
        QString error;
        // The empty third argument keeps the product number as the concept's identification; the
        // end of this test reads the same invoice with {true}, which changes that.
        const std::optional<qv::documents::DocumentoVenta> d = qv::documents::leeFacturaGuardada(business(), id, {}, &error);
        ASSERT_TRUE(d) << error.toStdString();
        EXPECT_EQ(d->complementos.idCartaPorte, 0);
        const qv::documents::CFDIVenta armado = qv::documents::cfdiVenta(*d);
        ASSERT_TRUE(armado) << armado.error.toStdString();
        EXPECT_EQ(armado.version, version);
        EXPECT_EQ(armado.serieFolio, v40 ? QStringLiteral("F15") : QStringLiteral("F25"));
        // A plain pointer into the document that `armado` holds, so `armado` has to stay alive for
        // the rest of the pass.
        TXMLComprobante *c = armado.cfd->Comprobante;
        EXPECT_EQ(c->Get_Fecha(), QStringLiteral("2024-06-03T10:30:15"));
        EXPECT_EQ(c->Get_FormaPago(), QStringLiteral("03"));
        EXPECT_EQ(c->Get_MetodoPago(), QStringLiteral("PUE"));
        EXPECT_EQ(c->Get_CondicionesDePago(), QStringLiteral("Contado"));
        EXPECT_EQ(c->Get_Moneda(), QStringLiteral("MXN"));
        // An attribute that belongs to 4.0 is compared with a null QString in 3.3. Qt treats null
        // and empty strings as equal, so either one passes.
        EXPECT_EQ(c->Get_Exportacion(), v40 ? QStringLiteral("01") : QString());
        // 1,000 + 250.50 + 300 + 30 less the 50.50 discount, plus 160 + 16 of IVA.
        EXPECT_EQ(c->Get_SubTotal(), QStringLiteral("1580.5"));
        // facturaDoc stored no amounts in the header, so the subtotal, the discount and the total
        // have to be worked out from the four lines.
        EXPECT_EQ(c->Get_Descuento(), QStringLiteral("50.5"));
        EXPECT_EQ(c->Get_Total(), QStringLiteral("1706"));
        EXPECT_EQ(c->Get_Emisor()->Get_Rfc(), QStringLiteral("EKU9003173C9"));
        EXPECT_EQ(c->Get_Receptor()->Get_Nombre(), QStringLiteral("ACEROS DEL NORTE"));
        // The postal code keeps its leading zero; the regime is the customer's.
        EXPECT_EQ(c->Get_Receptor()->Get_DomicilioFiscalReceptor(), v40 ? QStringLiteral("06400") : QString());
        EXPECT_EQ(c->Get_Receptor()->Get_RegimenFiscalReceptor(), v40 ? QStringLiteral("612") : QString());

        // The amount carries two decimals ("1000.00"), while quantity, unit value and discount
        // drop their trailing zeros. A transfer's base is the amount less the discount, 250.50 -
        // 50.50 = 200 in the second row, and its rate has six decimals.
        const struct {
            const char *noIdentificacion, *cantidad, *valorUnitario, *importe, *descuento;
            QStringList traslados;
        } conceptos[] = {
            {"7", "2", "500", "1000.00", "0", {QStringLiteral("1000|002|Tasa|0.160000|160")}},
            {"", "1", "250.5", "250.50", "50.5", {QStringLiteral("200|002|Tasa|0.080000|16")}},
            {"9", "1", "300", "300.00", "0", {QStringLiteral("300|002|Exento||")}},
            {"10", "3", "10", "30.00", "0", {QStringLiteral("30|002|Tasa|0.000000|0")}},
        };
        TXMLConceptos *k = c->Get_Conceptos();
        // Fatal on purpose: the loop uses the document's count to index the expected table, and a
        // longer document would read past its end.
        ASSERT_EQ(k->Count(), int(std::size(conceptos)));
        for (int i = 0; i < k->Count(); ++i) {
            SCOPED_TRACE(i);
            TXMLConcepto *x = k->Get_Concepto(i);
            EXPECT_EQ(x->Get_NoIdentificacion(), QString::fromLatin1(conceptos[i].noIdentificacion));
            EXPECT_EQ(x->Get_ClaveProdServ(), QStringLiteral("01010101"));
            EXPECT_EQ(x->Get_ClaveUnidad(), QStringLiteral("H87"));
            EXPECT_EQ(x->Get_Cantidad(), QString::fromLatin1(conceptos[i].cantidad));
            EXPECT_EQ(x->Get_ValorUnitario(), QString::fromLatin1(conceptos[i].valorUnitario));
            EXPECT_EQ(x->Get_Importe(), QString::fromLatin1(conceptos[i].importe));
            EXPECT_EQ(x->Get_Descuento(), QString::fromLatin1(conceptos[i].descuento));
            EXPECT_EQ(x->Get_ObjetoImp(), v40 ? QStringLiteral("02") : QString());
            // CFDI 3.3 states the exempt concept without taxes.
            const bool exento33 = !v40 && conceptos[i].traslados.front().contains(QStringLiteral("Exento"));
            // For the exempt concept in 3.3 the tax nodes are still asked for and counted, so the
            // getters have to give a node with a count of 0 there.
            EXPECT_EQ(trasladosDoc(x->Get_Impuestos()->Get_Traslados()),
                      exento33 ? QStringList() : conceptos[i].traslados);
        }

        // The rates above 0 first, then the exempt base (4.0 only) and the
        // zero rate; 3.3 states no base.
        TXMLImpuestos *imp = c->Get_Impuestos();
        // 160 + 16; the exempt and the zero-rated lines add nothing.
        EXPECT_EQ(imp->Get_TotalImpuestosTrasladados(), QStringLiteral("176"));
        // 8 % goes before 16 % although the 16 % line was stored first, so the rates above 0 are
        // in ascending order. The bases have two decimals here (200.00), unlike those of the
        // concepts (200).
        const QStringList tasas =
            v40 ? QStringList{QStringLiteral("200.00|002|Tasa|0.080000|16"),
                              QStringLiteral("1000.00|002|Tasa|0.160000|160"), QStringLiteral("300.00|002|Exento||"),
                              QStringLiteral("30.00|002|Tasa|0.000000|0")}
                : QStringList{QStringLiteral("|002|Tasa|0.080000|16"), QStringLiteral("|002|Tasa|0.160000|160"),
                              QStringLiteral("|002|Tasa|0.000000|0")};
        EXPECT_EQ(trasladosDoc(imp->Get_Traslados()), tasas);

        // 4.0: a node per relation type in the order of the rows; 3.3: the
        // document's type with every UUID.
        QStringList relaciones;
        // Turns a relation node into one text, its type followed by its UUIDs, so that the
        // grouping and the order are compared at once.
        const auto nodo = [&relaciones](TXMLCfdiRelacionados *r) {
            QStringList l{r->Get_TipoRelacion()};
            for (int i = 0; i < r->Count(); ++i) l << r->Get_CfdiRelacionado(i)->Get_UUID();
            relaciones << l.join(QLatin1Char(' '));
        };
        for (int i = 0; i < c->Get_CfdiRelacionadosList()->Count(); ++i)
            nodo(c->Get_CfdiRelacionadosList()->Get_CfdiRelacionados(i));
        // In 3.3 the type 04 comes from the header, where facturaDoc stored it; the 01 of the
        // second relation row doesn't appear, though its UUID does.
        const QStringList relacionesEsperadas =
            v40 ? QStringList{QStringLiteral("04 11111111-AAAA-4BBB-8CCC-000000000011"),
                              QStringLiteral("01 22222222-AAAA-4BBB-8CCC-000000000012")}
                : QStringList{QStringLiteral("04 11111111-AAAA-4BBB-8CCC-000000000021 "
                                             "22222222-AAAA-4BBB-8CCC-000000000022")};
        EXPECT_EQ(relaciones, relacionesEsperadas);

        // The firms that identify a concept by its stored line.
        const std::optional<qv::documents::DocumentoVenta> porLinea = qv::documents::leeFacturaGuardada(business(), id, {true});
        ASSERT_TRUE(porLinea);
        // The first concept now carries the id of its row in place of product number 7. Comparing
        // it with the lowest id also checks that the lines are read in the order they were stored.
        EXPECT_EQ(porLinea->lineas.front().noIdentificacion,
                  QString::number(uno(QStringLiteral("SELECT MIN(idfacturadetalle) FROM \"facturas detalles\" WHERE "
                                                     "idfactura = :f"),
                                      {{"f", id}})));
    }
}

// Anexo 20's bounds of a transfer's Importe: Base x TasaOCuota, its Base
// taken half a unit of its last decimal either way.
bool importeEnLimites(const QString &base, const QString &tasa, const QString &importe) {
    // Counts the digits after the point in the text, because a number would lose trailing zeros:
    // "233.28" gives 6 - 3 - 1 = 2, "216.00" also 2 and "216" gives 0.
    const int decimales = base.contains(QLatin1Char('.')) ? int(base.size() - base.indexOf(QLatin1Char('.')) - 1) : 0;
    // Half a unit of the last decimal: 0.005 for a base with two decimals, 0.5 for a whole one. A
    // base written without decimals therefore gets wider bounds.
    const long double medio = std::pow(10.0L, -decimales) / 2, t = tasa.toDouble(), b = base.toDouble();
    const long double escala = 100.0L;  // the amounts of a peso invoice have two decimals
    // The lower bound is cut down to cents and the upper one raised to them. For base 233.28 at
    // 0.16, 233.275 x 0.16 = 37.324 gives 37.32 and 233.285 x 0.16 = 37.3256 gives 37.33, so 37.32
    // passes and 34.56 doesn't. The 1e-12 leaves out the upper end of the base's interval itself.
    const long double inferior = std::floor((b - medio) * t * escala) / escala;
    const long double superior = std::ceil((b + medio - 1e-12L) * t * escala) / escala;
    const long double i = importe.toDouble();
    // Cents have no exact binary form, so an amount equal to a bound needs this small margin to
    // pass.
    return i >= inferior - 1e-9L && i <= superior + 1e-9L;
}

// A snack at IEPS 8 % beside a service without it: the concept's IVA
// Traslado has the base 216.00 + 17.28 = 233.28 and 37.32 (not 34.56), its
// IEPS Traslado the base 216.00; the document's IVA at 16 % has the base
// 1,233.28; every amount keeps within Anexo 20's bounds of its base and rate,
// and the sealed document passes the SAT's 4.0 schema.
TEST_F(DocumentoVentaGuardado, AnIepsLineStatesItsIvaOnTheSubtotalWithTheIeps) {
    cliente = int(uno(QStringLiteral("SELECT MIN(idcliente) FROM clientes WHERE idempresa = 1")));
    ejecutaDoc(
        QStringLiteral("UPDATE clientes SET idcatregimen = :r WHERE idcliente = :c"),
        {{"r", idCatalogoDoc("\"cat regimenfiscal\"", "idcatregimenfiscal", "cveregimen", "612")}, {"c", cliente}});
    // The empty UUID makes facturaDoc mark the invoice as having related documents. This one has
    // no relation rows, so the next statement takes the mark off.
    const int id = facturaDoc(41, QStringLiteral(""), QStringLiteral("4.0"));
    ejecutaDoc(QStringLiteral("UPDATE facturas SET tienecfdirel = 0 WHERE idfactura = :f"), {{"f", id}});
    // 12 x 18 = 216; IEPS 216 x 0.08 = 17.28; IVA 233.28 x 0.16 = 37.3248, stored as 37.32. Note
    // the two scales in one row: 16 for the IVA and 0.08 for the IEPS.
    lineaDoc(id, LineaDoc{11, "Botana", 12, 18, 216, 0, 16, 37.32, false, false, 0.08, 17.28});
    // A second line at the same 16 % but without IEPS, so that the document has to add up two
    // bases reached in different ways: 233.28 + 1000 = 1233.28, with an IVA of 37.32 + 160 =
    // 197.32.
    lineaDoc(id, LineaDoc{7, "Asesoría", 1, 1000, 1000, 0, 16, 160, false, false});
    QString error;
    const std::optional<qv::documents::DocumentoVenta> d = qv::documents::leeFacturaGuardada(business(), id, {}, &error);
    ASSERT_TRUE(d) << error.toStdString();
    const qv::documents::CFDIVenta armado = qv::documents::cfdiVenta(*d, true);
    ASSERT_TRUE(armado) << armado.error.toStdString();
    TXMLComprobante *c = armado.cfd->Comprobante;
    // 216 + 1000: the IEPS enters the base of the IVA but not the subtotal.
    EXPECT_EQ(c->Get_SubTotal(), QStringLiteral("1216"));
    EXPECT_EQ(c->Get_Total(), QStringLiteral("1430.6"));  // 1,216 + 17.28 + 37.32 + 160

    TXMLConceptos *k = c->Get_Conceptos();
    ASSERT_EQ(k->Count(), 2);
    const QStringList botana = trasladosDoc(k->Get_Concepto(0)->Get_Impuestos()->Get_Traslados());
    EXPECT_EQ(botana, (QStringList{QStringLiteral("233.28|002|Tasa|0.160000|37.32"),
                                   QStringLiteral("216|003|Tasa|0.080000|17.28")}));
    EXPECT_EQ(trasladosDoc(k->Get_Concepto(1)->Get_Impuestos()->Get_Traslados()),
              QStringList{QStringLiteral("1000|002|Tasa|0.160000|160")});
    TXMLImpuestos *imp = c->Get_Impuestos();
    // 37.32 + 160 of IVA plus 17.28 of IEPS.
    EXPECT_EQ(imp->Get_TotalImpuestosTrasladados(), QStringLiteral("214.6"));
    const QStringList documento = trasladosDoc(imp->Get_Traslados());
    EXPECT_EQ(documento, (QStringList{QStringLiteral("1233.28|002|Tasa|0.160000|197.32"),
                                      QStringLiteral("216.00|003|Tasa|0.080000|17.28")}));
    for (const QString &t : botana + documento) {
        // Splits the text that trasladosDoc joined: field 0 is the base, 3 the rate and 4 the
        // amount. The entries checked here all state a rate, which the bounds need.
        const QStringList p = t.split(QLatin1Char('|'));
        EXPECT_TRUE(importeEnLimites(p[0], p[3], p[4])) << t.toStdString();
    }

    QString resultado;
    const qv::test::SatCsd csd = qv::test::satCsd();
    // The seal goes in before the file is written, so the schema check sees the sealed document.
    // The fatal check after it stops the test if sealing failed.
    armado.cfd->SellarOpenSSL(csd.cer, csd.key, csd.password, resultado);
    ASSERT_EQ(resultado, QStringLiteral("OK"));
    // The folder and the XML in it are removed when this object goes out of scope, so the
    // validation has to run before that.
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("ieps.xml"));
    armado.cfd->GuardarArchivo(archivo);
    const qv::test::ToolResult xsd = qv::test::validateFile(archivo, QStringLiteral("cfdi40-with-complements.xsd"));
    // Where the validation tool isn't found, the schema check is passed over and the test can
    // still succeed on the checks above.
    if (xsd.found) {
        EXPECT_EQ(xsd.exitCode, 0) << xsd.output().toStdString();
    }
}

// A price given with six decimals (a CFDI concept's unit value takes six)
// comes back whole through the line procedure; one of four or fewer is the
// money column's, and the column keeps four in either case.
TEST_F(DocumentoVentaGuardado, ASixDecimalPriceComesBackWhole) {
    cliente = int(uno(QStringLiteral("SELECT MIN(idcliente) FROM clientes WHERE idempresa = 1")));
    const int id = facturaDoc(31, QStringLiteral(""), QStringLiteral("4.0"));
    // valorUnitario is both the price handed in and the text expected back; precio feeds just the
    // line's amounts. The column rounds to four decimals: 12.345678 is kept as 12.3457, that is
    // 123457, and 0.000001 as 0.
    const struct {
        double precio;
        const char *valorUnitario;
        qint64 columna;  // the money column, in ten-thousandths
    } casos[] = {{12.345678, "12.345678", 123457},
                 {0.000001, "0.000001", 0},
                 {500.1234, "500.1234", 5001234},
                 {80, "80", 800000}};
    for (const auto &caso : casos) {
        Tfunc::FacturaDetalle l;
        l.idFactura = id;
        l.descripcion = QStringLiteral("Servicio");
        // Built from text as a Rate. A Currency has four decimals and would already have lost the
        // last digits of 12.345678 before the line was stored.
        l.precioUnitario = qv::Rate::fromString(QString::fromLatin1(caso.valorUnitario));
        l.cantidad = Currency(1);
        // A line of quantity 1 without taxes, so the three amounts are the same: the price in
        // cents, 12.35 for 12.345678 and 0 for 0.000001.
        l.importe = l.subtotal = l.totalPagar = Currency::fromDouble(caso.precio).rounded(2);
        // Stored through the program's own line procedure and not with lineaDoc, because what
        // happens to the extra decimals is what this test looks at.
        ASSERT_GT(func->AltaFacturaDetalleElec(l), 0) << func->MensajeError.toStdString();
    }
    const std::optional<qv::documents::DocumentoVenta> d = qv::documents::leeFacturaGuardada(business(), id, {});
    ASSERT_TRUE(d);
    ASSERT_EQ(d->lineas.size(), std::size(casos));
    // The rows are read in the order of their ids, which is the order they were added, so row,
    // read line and case keep the same position in the loop.
    qv::db::Query q(business(), QStringLiteral("SELECT preciounitario FROM \"facturas detalles\" WHERE idfactura = :f "
                                               "ORDER BY idfacturadetalle"));
    q.bind(QStringLiteral("f"), id);
    q.open();
    // The query moves on together with the index; the eof check inside stops the test if there are
    // fewer rows than cases.
    for (std::size_t i = 0; i < std::size(casos); ++i, q.next()) {
        SCOPED_TRACE(casos[i].valorUnitario);
        EXPECT_EQ(d->lineas[i].valorUnitario, QString::fromLatin1(casos[i].valorUnitario));
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(QStringLiteral("preciounitario")).asCurrency().raw(), casos[i].columna);
    }
}

// Relies on no invoice having the id 999999. The reader answers with an empty optional and puts
// the reason in `error`, which callers have to look at before using the result.
TEST_F(DocumentoVentaGuardado, AnInvoiceNotStoredIsTold) {
    QString error;
    EXPECT_FALSE(qv::documents::leeFacturaGuardada(business(), 999999, {}, &error));
    EXPECT_EQ(error, QStringLiteral("No se encontró la factura guardada."));
}

}  // namespace
