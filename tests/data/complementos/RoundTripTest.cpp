// Round trip of a real payments complement: every payment and paid document
// of the SAT sample is stored through the wrappers, the complement's nodes
// are rebuilt from the rows read back through the views, and each attribute
// the records keep is compared with the original.
#include "tests/data/complementos/ComplementosFixture.h"
#include "tests/support/LibrosCuadran.h"

#include <QFile>

#include <pugixml.hpp>

using qv::Currency;
using qv::Rate;

namespace {

// pugixml answers a missing attribute with an empty string, so absent and empty look the same
// here. The isEmpty() tests further down rely on that.
QString attrRoundTrip(const pugi::xml_node &n, const char *name) {
    return QString::fromUtf8(n.attribute(name).value());
}

// Payment records hold numeric catalogue ids while the XML carries SAT keys. This fixture turns
// key into id for storing; the queries used for the rebuild turn the id back into its key, so a
// wrong id shows up as a different key.
class RoundTrip : public qv::test::ComplementosDb {
protected:
    // The id of a SAT key in a catalogue table, added when the demo lacks it.
    int clave(const char *tabla, const char *id, const char *columna, const QString &valor) {
        // Identifiers cannot be bound as parameters, so they are spliced in from the literals the
        // test passes; the table name is quoted because names such as "cat moneda" contain a
        // space. The SAT value itself is bound.
        const QString sel = QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3 = :v")
                                .arg(QString::fromLatin1(id), QString::fromLatin1(tabla), QString::fromLatin1(columna));
        // Zero counts as "no such row", so an existing row is reused and a second payment with the
        // same key adds no duplicate.
        if (const qint64 v = uno(sel, {{"v", valor}})) return int(v);
        exec(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (:v)").arg(QString::fromLatin1(tabla),
                                                                        QString::fromLatin1(columna)),
             {{"v", valor}});
        // The new id is fetched by repeating the lookup, so the insert need not report it.
        return int(uno(sel, {{"v", valor}}));
    }
};

// Storing uses ASSERT, because later steps need the ids and nodes of earlier ones; comparing uses
// EXPECT, so a single run lists every attribute that differs. The ids vector carries the payments
// from the first stage to the second, and pagados carries the document count to the last check.
TEST_F(RoundTrip, PaymentsComplementOfTheSatSample) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    QFile file(QStringLiteral(QV_SAT_SAMPLES "/satcfdi_cfdv40-pagos20-all.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "Sin la muestra del SAT";
    const QByteArray bytes = file.readAll();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(bytes.constData(), size_t(bytes.size())));
    // pugixml does not resolve namespaces, so the prefixes are matched literally as part of the
    // names. A missing level yields a null node whose children are null too, which is why one
    // check at the end covers the whole path.
    const pugi::xml_node pagos = doc.child("cfdi:Comprobante").child("cfdi:Complemento").child("pago20:Pagos");
    ASSERT_TRUE(pagos);

    // One receipt invoice owns every payment of the sample.
    const int recibo = factura(QStringLiteral("P"), 900);
    std::vector<int> ids;
    int pagados = 0;
    for (pugi::xml_node p = pagos.child("pago20:Pago"); p; p = p.next_sibling("pago20:Pago")) {
        Tfunc::ComplPago r;
        r.idFactura = recibo;
        r.version = QStringLiteral("4.0");
        r.fechaPago = QDateTime::fromString(attrRoundTrip(p, "FechaPago"), Qt::ISODate);
        r.idCatFormaPago = clave("cat formapago", "idcatformapago", "cveformapago", attrRoundTrip(p, "FormaDePagoP"));
        r.idCatMoneda = clave("cat moneda", "idcatmoneda", "cvemoneda", attrRoundTrip(p, "MonedaP"));
        // Without an exchange rate in the XML the record is stored with a rate of 1.
        r.tipoCambio = Rate::fromString(attrRoundTrip(p, "TipoCambioP").isEmpty() ? QStringLiteral("1")
                                                                                  : attrRoundTrip(p, "TipoCambioP"));
        r.monto = Currency::fromString(attrRoundTrip(p, "Monto"));
        r.numOperacion = attrRoundTrip(p, "NumOperacion");
        r.rfcEmisorCtaOrd = attrRoundTrip(p, "RfcEmisorCtaOrd");
        r.nomBancoOrd = attrRoundTrip(p, "NomBancoOrdExt");
        r.ctaOrdenante = attrRoundTrip(p, "CtaOrdenante");
        r.rfcEmisorCtaBen = attrRoundTrip(p, "RfcEmisorCtaBen");
        r.ctaBeneficiario = attrRoundTrip(p, "CtaBeneficiario");
        r.tipoCadPago = attrRoundTrip(p, "TipoCadPago");
        r.certPago = attrRoundTrip(p, "CertPago");
        r.cadPago = attrRoundTrip(p, "CadPago");
        r.selloPago = attrRoundTrip(p, "SelloPago");
        const int idPago = f().AltaFacComplPago(r);
        ASSERT_GT(idPago, 0) << f().MensajeError.toStdString();
        ids.push_back(idPago);
        for (pugi::xml_node d = p.child("pago20:DoctoRelacionado"); d; d = d.next_sibling("pago20:DoctoRelacionado")) {
            Tfunc::ComplPagoDoctoRel x;
            x.idFacturaComplPago = idPago;
            x.idFactura = recibo;
            x.idDocumento = attrRoundTrip(d, "IdDocumento");
            // The paid invoice gets its own row, numbered 101, 102 and so on, since pagados is
            // incremented before it is added. It takes the document's IdDocumento, so that field
            // must be filled before this call.
            x.idFacturaDR = factura(QStringLiteral("DR"), 100 + ++pagados, QStringLiteral("Activo"), x.idDocumento);
            x.numParcialidad = attrRoundTrip(d, "NumParcialidad").toInt();
            x.impSaldoAnt = Currency::fromString(attrRoundTrip(d, "ImpSaldoAnt"));
            x.impPagado = Currency::fromString(attrRoundTrip(d, "ImpPagado"));
            x.impSaldoInsoluto = Currency::fromString(attrRoundTrip(d, "ImpSaldoInsoluto"));
            x.idCatMonedaDR = clave("cat moneda", "idcatmoneda", "cvemoneda", attrRoundTrip(d, "MonedaDR"));
            x.tipoCambioDR =
                Rate::fromString(attrRoundTrip(d, "EquivalenciaDR").isEmpty() ? QStringLiteral("1")
                                                                              : attrRoundTrip(d, "EquivalenciaDR"));
            // Only the first transferred tax of the document is read. When there is none, t is
            // null and porcIVA keeps its initial value.
            const pugi::xml_node t = d.child("pago20:ImpuestosDR").child("pago20:TrasladosDR").child("pago20:TrasladoDR");
            if (t) x.porcIVA = Rate::fromString(attrRoundTrip(t, "TasaOCuotaDR"));
            ASSERT_GT(f().AltaFacComplPagoDoctoRel(x), 0) << f().MensajeError.toStdString();
        }
    }
    // Without this check a sample with no payments would pass: the loops below would do nothing
    // and the final counts would be 0 and 0.
    ASSERT_FALSE(ids.empty());

    // Rebuild the payments from the stored rows, in the order they were written.
    pugi::xml_document rebuilt;
    pugi::xml_node nodo = rebuilt.append_child("pago20:Pagos");
    for (int idPago : ids) {
        const QVariantMap v = fila(QStringLiteral("SELECT * FROM vista_facturas_complpago WHERE idfacturacomplpago = :p"),
                                   {{"p", idPago}});
        pugi::xml_node p = nodo.append_child("pago20:Pago");
        // The node is passed by value, but it is only a handle, so the attribute lands in the
        // rebuilt tree. Empty values are left out, as a column with no text must not become an
        // attribute the original never had.
        auto pon = [](pugi::xml_node n, const char *name, const QString &value) {
            if (!value.isEmpty()) n.append_attribute(name).set_value(value.toUtf8().constData());
        };
        pon(p, "FechaPago", qv::db::Field::toDateTime(v.value(QStringLiteral("fechapago"))).toString(Qt::ISODate));
        pon(p, "FormaDePagoP", texto(v, "cveformapago"));
        pon(p, "MonedaP", texto(v, "cvemoneda"));
        pon(p, "TipoCambioP", tasa(v, "tipocambio").toString());
        pon(p, "Monto", dinero(v, "monto").toString());
        pon(p, "NumOperacion", texto(v, "numoperacion"));
        pon(p, "RfcEmisorCtaOrd", texto(v, "rfcemisorctaord"));
        pon(p, "NomBancoOrdExt", texto(v, "nombancoord"));
        pon(p, "CtaOrdenante", texto(v, "ctaordenante"));
        pon(p, "RfcEmisorCtaBen", texto(v, "rfcemisorctaben"));
        pon(p, "CtaBeneficiario", texto(v, "ctabeneficiario"));
        pon(p, "TipoCadPago", texto(v, "tipocadpago"));
        pon(p, "CertPago", texto(v, "certpago"));
        pon(p, "CadPago", texto(v, "cadpago"));
        pon(p, "SelloPago", texto(v, "sellopago"));
        // The left join keeps a document whose currency id matches no catalogue row; MonedaDR is
        // then missing from the copy and is reported as such. The ordering matters because
        // documents are later paired by position.
        qv::db::Query q(business(), QStringLiteral("SELECT d.*, cm.cvemoneda AS monedadr "
                                                   "FROM vista_facturas_complpago_doctorel d "
                                                   "LEFT JOIN \"cat moneda\" cm ON cm.idcatmoneda = d.idcatmonedadr "
                                                   "WHERE d.idfacturacomplpago = :p ORDER BY d.iddoctorel"));
        q.bind(QStringLiteral("p"), idPago);
        q.open();
        for (; !q.eof(); q.next()) {
            pugi::xml_node d = p.append_child("pago20:DoctoRelacionado");
            pon(d, "IdDocumento", q.field(QStringLiteral("iddocumento")).asString());
            // This one is compared as text after passing through an integer: "2" is stored as 2
            // and returns as "2".
            pon(d, "NumParcialidad", QString::number(q.field(QStringLiteral("numparcialidad")).asInteger()));
            pon(d, "ImpSaldoAnt", q.field(QStringLiteral("impsaldoant")).asCurrency().toString());
            pon(d, "ImpPagado", q.field(QStringLiteral("imppagado")).asCurrency().toString());
            pon(d, "ImpSaldoInsoluto", q.field(QStringLiteral("impsaldoinsoluto")).asCurrency().toString());
            pon(d, "MonedaDR", q.field(QStringLiteral("monedadr")).asString());
            pon(d, "EquivalenciaDR", q.field(QStringLiteral("tipocambiodr")).asRate().toString());
            // The rate is placed directly on the document node, whereas the original keeps it
            // three levels down; compara allows for that difference.
            pon(d, "TasaOCuotaDR", q.field(QStringLiteral("porciva")).asRate().toString());
        }
    }

    // Node by node: each attribute the records keep, compared by value.
    const char *const dinero_[] = {"Monto", "ImpSaldoAnt", "ImpPagado", "ImpSaldoInsoluto"};
    // Amounts and rates are parsed before comparing, so 0.160000 and 0.16 count as equal. A name
    // in neither list, other than FechaPago, must match character by character.
    const char *const tasas[] = {"TipoCambioP", "EquivalenciaDR", "TasaOCuotaDR"};
    auto compara = [&](const pugi::xml_node &original, const pugi::xml_node &copia) {
        // This loop sees only what the copy has; an attribute lost on the way is caught by the
        // second loop, which walks the original.
        for (const pugi::xml_attribute &a : copia.attributes()) {
            const QString name = QString::fromLatin1(a.name());
            SCOPED_TRACE(name.toStdString());
            QString esperado =
                name == QLatin1String("TasaOCuotaDR")
                    ? attrRoundTrip(
                          original.child("pago20:ImpuestosDR").child("pago20:TrasladosDR").child("pago20:TrasladoDR"),
                          "TasaOCuotaDR")
                    : attrRoundTrip(original, a.name());
            const QString obtenido = QString::fromUtf8(a.value());
            if (std::find_if(std::begin(dinero_), std::end(dinero_), [&](const char *c) { return name == QLatin1String(c); }) !=
                std::end(dinero_))
                EXPECT_EQ(Currency::fromString(obtenido), Currency::fromString(esperado));
            else if (std::find_if(std::begin(tasas), std::end(tasas), [&](const char *c) { return name == QLatin1String(c); }) !=
                     std::end(tasas))
                EXPECT_EQ(Rate::fromString(obtenido), Rate::fromString(esperado));
            else if (name == QLatin1String("FechaPago"))
                EXPECT_EQ(QDateTime::fromString(obtenido, Qt::ISODate), QDateTime::fromString(esperado, Qt::ISODate));
            else
                EXPECT_EQ(obtenido, esperado);
        }
        // Every attribute of the original that the records keep came back.
        for (const pugi::xml_attribute &a : original.attributes()) {
            const QString name = QString::fromLatin1(a.name());
            if (name == QLatin1String("Serie") || name == QLatin1String("Folio") || name == QLatin1String("ObjetoImpDR"))
                continue;  // taken from the paid invoice's own record, not from the complement's
            EXPECT_TRUE(copia.attribute(a.name())) << "falta " << a.name();
        }
    };
    pugi::xml_node po = pagos.child("pago20:Pago");
    pugi::xml_node pc = nodo.child("pago20:Pago");
    int cuantos = 0;
    // Both lists advance together and stop at the shorter one. With three payments against two, po
    // still points at the third when pc is null, and the check after the loop fails.
    for (; po && pc; po = po.next_sibling("pago20:Pago"), pc = pc.next_sibling("pago20:Pago")) {
        compara(po, pc);
        pugi::xml_node dO = po.child("pago20:DoctoRelacionado");
        pugi::xml_node dC = pc.child("pago20:DoctoRelacionado");
        for (; dO && dC; dO = dO.next_sibling("pago20:DoctoRelacionado"), dC = dC.next_sibling("pago20:DoctoRelacionado")) {
            compara(dO, dC);
            ++cuantos;
        }
        EXPECT_FALSE(dO || dC) << "distinto número de documentos relacionados";
    }
    EXPECT_FALSE(po || pc) << "distinto número de pagos";
    // Ties the pairs compared to the documents stored, so a loop that ended early cannot pass
    // unnoticed.
    EXPECT_EQ(cuantos, pagados);
}

}  // namespace
