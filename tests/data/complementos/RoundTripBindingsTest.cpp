// Round trips through the program's own complement bindings: the complement
// of a real SAT sample is stored through the wrappers, rebuilt from the rows
// read back with the binding the invoice windows use, and compared with the
// original node by node (every attribute and every child, in order).
#include "tests/data/complementos/ComplementosFixture.h"
#include "tests/support/LibrosCuadran.h"

#include "cfdi/bindings/CartaPorte20_Intf.h"
#include "cfdi/bindings/CartaPorte20_Obj.h"
#include "cfdi/bindings/ComplementoComExt_Obj.h"
#include "cfdi/bindings/ComplementoComExterior_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>

#include <pugixml.hpp>

using qv::Currency;
using qv::Rate;

namespace {

// A missing attribute or a null node gives an empty string, because pugixml hands back a null
// attribute whose value is "". The tests rely on this: optional attributes and absent elements,
// such as a location without Domicilio, are read without a check first.
QString attr(const pugi::xml_node &n, const char *name) {
    return QString::fromUtf8(n.attribute(name).value());
}

// The complement element of a SAT sample, by its qualified name.
bool cargaMuestra(pugi::xml_document &doc, const char *archivo) {
    // QV_SAT_SAMPLES has to be a string literal, since it is joined to "/" at compile time.
    // Finding the complement inside the loaded document is left to the caller.
    QFile file(QStringLiteral(QV_SAT_SAMPLES "/") + QString::fromLatin1(archivo));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    // load_buffer makes its own copy of the text, so the byte array may go when the function
    // returns. The parse result converts to true just when parsing succeeded, so the caller sees a
    // file that can't be opened and a malformed one as the same false.
    return bool(doc.load_buffer(bytes.constData(), size_t(bytes.size())));
}

// How two complements are compared: amounts by value, everything else as
// text; the nodes the records do not keep are named, so what is left out is
// explicit and everything else must come back.
struct Reglas {
    // Matched by the bare attribute name, whatever element carries it, so one entry such as
    // PesoBruto covers that attribute at every level of the complement.
    QSet<QString> importes;       // attributes compared as decimal values
    // Local names without prefix, skipped at any depth and in both trees; the whole subtree under
    // such an element goes uncompared.
    QSet<QString> nodosFuera;     // child elements the records do not keep
    // Narrower than the other two sets: "Ubicacion@NumEstacion" leaves out that attribute on
    // Ubicacion and would still compare a NumEstacion found on another element.
    QSet<QString> atributosFuera;  // "Element@Attribute" the records do not keep
};

// Drops the namespace prefix: "cce11:Mercancias" becomes "Mercancias", and a name without a colon
// comes back unchanged.
QString local(const char *qname) {
    const QString n = QString::fromUtf8(qname);
    const int i = n.indexOf(u':');
    return i < 0 ? n : n.mid(i + 1);
}

// Walks both trees together, with o as the expected side and c as the rebuilt one. Attributes are
// matched by name in both directions, so a lost one and an extra one both fail; children are
// matched by position, so their order counts too. The rules in r are handed down unchanged to each
// level.
void compara(const pugi::xml_node &o, const pugi::xml_node &c, const Reglas &r, const QString &ruta) {
    // The traces nest with the recursion, so a failure deep in the tree is printed with the path
    // of each enclosing node.
    SCOPED_TRACE(ruta.toStdString());
    // A fatal failure leaves this call and no other: the attributes and children of two nodes with
    // different names are not compared, while the caller's loop goes on with the next pair of
    // siblings.
    ASSERT_EQ(local(o.name()), local(c.name()));
    const QString elemento = local(o.name());
    QSet<QString> vistos;
    for (const pugi::xml_attribute &a : o.attributes()) {
        const QString nombre = QString::fromUtf8(a.name());
        // Namespace declarations and schema locations depend on where the complement is written,
        // not on its data. In a sample they may stand on the invoice's root, in the rebuilt text
        // on the complement itself, so both loops pass over them.
        if (nombre.startsWith(QStringLiteral("xmlns")) || nombre.startsWith(QStringLiteral("xsi:"))) continue;
        // Noted before the exclusion is tested. Otherwise an excluded attribute that the original
        // has and the copy also writes would be reported as surplus by the second loop.
        vistos.insert(nombre);
        if (r.atributosFuera.contains(elemento + u'@' + nombre)) continue;
        // Looked up by the full name as the original writes it, prefix included. Absence is told
        // from the handle and not from the text, so an attribute present with an empty value is
        // compared below and is not reported as lost.
        const pugi::xml_attribute b = c.attribute(a.name());
        if (!b) {
            ADD_FAILURE() << "falta " << elemento.toStdString() << "@" << nombre.toStdString();
            continue;
        }
        const QString esperado = QString::fromUtf8(a.value()), obtenido = QString::fromUtf8(b.value());
        // The stored amounts return as text that may carry another number of decimals than the
        // sample: "100" and "100.00" are the same value but not the same string. Names outside
        // this set must match character by character.
        if (r.importes.contains(nombre))
            EXPECT_EQ(Rate::fromString(obtenido), Rate::fromString(esperado))
                << elemento.toStdString() << "@" << nombre.toStdString() << " " << obtenido.toStdString();
        else
            EXPECT_EQ(obtenido, esperado) << elemento.toStdString() << "@" << nombre.toStdString();
    }
    for (const pugi::xml_attribute &b : c.attributes()) {
        const QString nombre = QString::fromUtf8(b.name());
        if (nombre.startsWith(QStringLiteral("xmlns")) || nombre.startsWith(QStringLiteral("xsi:"))) continue;
        // An attribute the original lacks fails even when its value is empty, so a binding that
        // writes out unset optional attributes is caught here.
        EXPECT_TRUE(vistos.contains(nombre)) << "sobra " << elemento.toStdString() << "@" << nombre.toStdString();
    }
    // Children in order, skipping those the records do not keep.
    auto siguiente = [&](pugi::xml_node n) {
        while (n && (n.type() != pugi::node_element || r.nodosFuera.contains(local(n.name())))) n = n.next_sibling();
        return n;
    };
    // The lambda tests the node it is given before moving on, so it is called with a first child
    // or with a next sibling, not with the node just compared. Text, comments and excluded
    // elements are stepped over, and a null handle marks the end.
    pugi::xml_node x = siguiente(o.first_child()), y = siguiente(c.first_child());
    int i = 0;
    // The index counts the compared children of the parent, not those of one name: kept children
    // A, B, B get the paths A[0], B[1] and B[2]. Since pairing is by position, one node lost in
    // the middle shifts the pairs after it, and the first mismatch in the report is the one to
    // look at.
    for (; x && y; x = siguiente(x.next_sibling()), y = siguiente(y.next_sibling()), ++i)
        compara(x, y, r, ruta + u'/' + local(x.name()) + QStringLiteral("[%1]").arg(i));
    // The loop stops when either side runs out, so at most one of these two checks fails. It names
    // the first unmatched node; any that follow it are not listed.
    EXPECT_FALSE(x) << "falta el nodo " << (x ? x.name() : "") << " en " << ruta.toStdString();
    EXPECT_FALSE(y) << "sobra el nodo " << (y ? y.name() : "") << " en " << ruta.toStdString();
}

// The rebuilt complement's text parsed back for the comparison.
void comparaTexto(const pugi::xml_node &original, const QString &xml, const Reglas &r) {
    // Must stay alive through the comparison, because pugixml nodes are handles into their
    // document.
    pugi::xml_document copia;
    const QByteArray b = xml.toUtf8();
    // When the binding's text doesn't parse, the whole text is printed, as there is no tree left
    // to describe.
    ASSERT_TRUE(copia.load_buffer(b.constData(), size_t(b.size()))) << xml.toStdString();
    // document_element skips an XML declaration if there is one. The path starts with the
    // original's qualified name, while the levels below it are added without prefix.
    compara(original, copia.document_element(), r, QString::fromUtf8(original.name()));
}

// Adds to the shared fixture the translation between catalogue keys, which the XML carries, and
// row ids, which the records keep. Storing goes from key to id, adding a row when the key is
// unknown, and rebuilding goes from id back to key. A test can therefore use whatever keys its
// sample has without depending on what the demo catalogues hold.
class RoundTripBindings : public qv::test::ComplementosDb {
protected:
    // The id of a state of the SAT catalogue, added when the demo lacks it.
    int entidad(const QString &clave) {
        const QString sel = QStringLiteral("SELECT identidadsat FROM \"entidades sat\" WHERE clave = :c");
        // Zero is read as "no such row", so an existing state is returned with no insert and a
        // second call with the same key adds no duplicate.
        if (const qint64 v = uno(sel, {{"c", clave}})) return int(v);
        exec(QStringLiteral("INSERT INTO \"entidades sat\" (clave, descripcion) VALUES (:c, :c)"), {{"c", clave}});
        // The id is read back by key, with the same query as before the insert, so nothing depends
        // on how the database reports a generated id.
        return int(uno(sel, {{"c", clave}}));
    }
    QString claveEntidad(qint64 id) {
        return fila(QStringLiteral("SELECT clave FROM \"entidades sat\" WHERE identidadsat = :i"), {{"i", id}})
            .value(QStringLiteral("clave"))
            .toString();
    }
    // The id of a key of a catalogue table, added when the demo lacks it; a
    // description column, when named, takes the text the sample gives.
    int cat(const char *tabla, const char *id, const char *columna, const QString &valor, const char *columnaDesc = nullptr,
            const QString &desc = QString()) {
        // An absent optional attribute arrives here as an empty string and is stored as id 0,
        // without adding an empty key to the catalogue. A goods line without FraccionArancelaria,
        // for instance, gets 0.
        if (valor.isEmpty()) return 0;
        // Table and column names can't be bound as parameters, so they are put into the SQL text,
        // and the callers pass literals for them. The key itself is bound as :v. The quotes around
        // the table name are needed because these names contain spaces.
        const QString t = QString::fromLatin1(tabla), i = QString::fromLatin1(id), c = QString::fromLatin1(columna);
        const QString sel = QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3 = :v").arg(i, t, c);
        if (!uno(sel, {{"v", valor}}))
            exec(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (:v)").arg(t, c), {{"v", valor}});
        // Runs for a key that was already there as well, so the demo's own description is replaced
        // by the sample's. Without that, the description read back with the goods could differ
        // from the one in the XML. The replacement happens even when the sample's text is empty.
        if (columnaDesc)
            exec(QStringLiteral("UPDATE \"%1\" SET %2 = :d WHERE %3 = :v").arg(t, QString::fromLatin1(columnaDesc), c),
                 {{"d", desc}, {"v", valor}});
        return int(uno(sel, {{"v", valor}}));
    }
    // The key of a catalogue id (the reverse of cat).
    QString cve(const char *tabla, const char *id, const char *columna, qint64 valor) {
        // The alias k lets one lookup serve any column. When the map holds no k the invalid
        // QVariant turns into an empty string, which is the form an unused optional attribute
        // takes in the setters.
        return fila(QStringLiteral("SELECT %1 AS k FROM \"%2\" WHERE %3 = :v")
                        .arg(QString::fromLatin1(columna), QString::fromLatin1(tabla), QString::fromLatin1(id)),
                    {{"v", valor}})
            .value(QStringLiteral("k"))
            .toString();
    }
    // A weight unit of the company's carta porte catalogue.
    int unidadPeso(const QString &clave) {
        // Unlike the other catalogues this one belongs to a company, so the search is limited to
        // company 1. There is also no early return for an empty key: a goods line without
        // DetalleMercancia asks for a unit whose key is the empty string.
        const QString sel = QStringLiteral("SELECT idcatcpclaveunidadpeso FROM \"catcp clave unidad peso empresa\" "
                                           "WHERE idempresa = 1 AND claveunidad = :c");
        if (const qint64 v = uno(sel, {{"c", clave}})) return int(v);
        // The insert supplies the id itself, so the next one is worked out first: a highest id of
        // 41 gives 42, and COALESCE makes an empty table start at 1. The maximum is taken over
        // every company, not just company 1, so the new number repeats no id in the table.
        const qint64 n = uno(QStringLiteral("SELECT COALESCE(MAX(idcatcpclaveunidadpeso), 0) + 1 AS n FROM "
                                            "\"catcp clave unidad peso empresa\""));
        exec(QStringLiteral("INSERT INTO \"catcp clave unidad peso empresa\" (idempresa, idcatcpclaveunidadpeso, claveunidad) "
                            "VALUES (1, :n, :c)"),
             {{"n", n}, {"c", clave}});
        return int(n);
    }
};

// --- Notaries -------------------------------------------------------------------

TEST_F(RoundTripBindings, NotariesComplementOfTheSatSample) {
    // States why these invoices don't add up in the books: they are written by hand, without the
    // balance or record that would go with them.
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    pugi::xml_document doc;
    ASSERT_TRUE(cargaMuestra(doc, "satcfdi_cfdv40-notariospublicos.xml")) << "Sin la muestra del SAT";
    // A step that isn't found gives a null node, and asking a null node for a child gives null
    // again. The single assertion below therefore covers the whole path.
    const pugi::xml_node np = doc.child("cfdi:Comprobante").child("cfdi:Complemento").child("notariospublicos:NotariosPublicos");
    ASSERT_TRUE(np);

    // Stored as the invoice window stores it: the notary of the catalogue, the
    // complement, its properties, sellers and buyers.
    const int fa = factura(QStringLiteral("N"), 501);
    const pugi::xml_node dn = np.child("notariospublicos:DatosNotario");
    // The notary has to be stored first, because the complement refers to it by id. The state goes
    // in as a catalogue id and the rebuild gets its key back from the view.
    const int notario = f().AltaNotarios(0, QStringLiteral("NOTARIO DE PRUEBA"), attr(dn, "CURP"),
                                         attr(dn, "NumNotaria").toInt(), entidad(attr(dn, "EntidadFederativa")),
                                         attr(dn, "Adscripcion"));
    ASSERT_GT(notario, 0) << f().MensajeError.toStdString();
    const pugi::xml_node op = np.child("notariospublicos:DatosOperacion");
    const pugi::xml_node en = np.child("notariospublicos:DatosEnajenante");
    const pugi::xml_node ad = np.child("notariospublicos:DatosAdquiriente");
    // Compares with the accented "Sí", exactly as the sample writes it; "No" and an absent
    // attribute both give false.
    const auto si = [](const QString &v) { return v == QStringLiteral("Sí"); };
    // In the XML the joint-ownership attribute is called CoproSocConyugalE on both groups, the
    // buyers' included. The records tell them apart as coprosocconyugale and coprosocconyugala, so
    // the order of these last two arguments decides which group each flag belongs to.
    const int fn = f().AltaFacturaNotarios(
        fa, notario, attr(op, "NumInstrumentoNotarial").toInt(),
        QDateTime(QDate::fromString(attr(op, "FechaInstNotarial"), Qt::ISODate), QTime(0, 0)),
        Currency::fromString(attr(op, "MontoOperacion")), Currency::fromString(attr(op, "Subtotal")),
        Currency::fromString(attr(op, "IVA")), si(attr(en, "CoproSocConyugalE")), si(attr(ad, "CoproSocConyugalE")));
    ASSERT_GT(fn, 0) << f().MensajeError.toStdString();
    // The properties are stored in document order, and the rebuild sorts by their row id to get
    // the same order back, which the comparison by position needs.
    for (pugi::xml_node i = np.child("notariospublicos:DescInmuebles").first_child(); i; i = i.next_sibling())
        ASSERT_GT(f().AltaFacturaNotariosInmuebles(fn, attr(i, "TipoInmueble"), attr(i, "Calle"), attr(i, "NoExterior"),
                                                   attr(i, "NoInterior"), attr(i, "Colonia"), attr(i, "Localidad"),
                                                   attr(i, "Referencia"), attr(i, "Municipio"),
                                                   entidad(attr(i, "Estado")), attr(i, "Pais"), attr(i, "CodigoPostal")),
                  0)
            << f().MensajeError.toStdString();
    // A single seller or buyer holds the whole share.
    auto personas = [&](const pugi::xml_node &grupo, bool vendedores) {
        // A group holds its people in one of two shapes: a DatosUn... element that is itself the
        // person, or a wrapper whose children are the people. Both are flattened into one list so
        // that the storing below is the same for either.
        for (pugi::xml_node p = grupo.first_child(); p; p = p.next_sibling()) {
            std::vector<pugi::xml_node> lista;
            // The prefix is dropped before the test, so DatosUnEnajenante and DatosUnAdquiriente
            // both match, while the joint forms DatosEnajenantesCopSC and DatosAdquirientesCopSC
            // do not.
            if (local(p.name()).startsWith(QStringLiteral("DatosUn")))
                lista.push_back(p);
            else
                for (pugi::xml_node q = p.first_child(); q; q = q.next_sibling()) lista.push_back(q);
            for (const pugi::xml_node &q : lista) {
                // Decided by whether the attribute exists, not by its value: a share written as 0
                // is stored as 0, and an absent one as 100.
                const Currency porcentaje =
                    q.attribute("Porcentaje") ? Currency::fromString(attr(q, "Porcentaje")) : Currency(100);
                // Sellers and buyers take the same arguments but go to separate tables, which the
                // rebuild reads one after the other.
                const int id = vendedores
                                   ? f().AltaFacturaNotariosEnajenantes(fn, attr(q, "Nombre"), attr(q, "ApellidoPaterno"),
                                                                        attr(q, "ApellidoMaterno"), attr(q, "RFC"),
                                                                        attr(q, "CURP"), porcentaje)
                                   : f().AltaFacturaNotariosAdquirientes(fn, attr(q, "Nombre"), attr(q, "ApellidoPaterno"),
                                                                         attr(q, "ApellidoMaterno"), attr(q, "RFC"),
                                                                         attr(q, "CURP"), porcentaje);
                ASSERT_GT(id, 0) << f().MensajeError.toStdString();
            }
        }
    };
    personas(en, true);
    personas(ad, false);

    // Rebuilt from the rows with the binding, as the invoice window rebuilds a
    // saved complement.
    auto &h = NotariosPublicos_Obj::NotariosPublicos();
    // The accessor returns a reference to a binding object that it keeps, so a new complement is
    // started before anything is filled in. The Complemento pointer is read after this call, so
    // that it is the new complement's.
    h.Nuevo();
    NotariosPublicos_Intf::TXMLNotariosPublicos *n = h.Complemento;
    // Finds the complement from the invoice alone and must arrive at the id that storing it
    // returned.
    ASSERT_EQ(f().IDFacturaNotario(fa), fn);
    const QVariantMap v = fila(QStringLiteral("SELECT * FROM vista_facturas_notarios WHERE idfacturanotario = :i"), {{"i", fn}});
    n->Set_Version(texto(v, "version"));
    {
        // The block ends the query's life before the reads that follow. Ordering by the row id
        // restores the order in which the properties were stored.
        qv::db::Query q(business(), QStringLiteral("SELECT * FROM vista_facturas_notarios_inmuebles WHERE idfacturanotario = :i "
                                                   "ORDER BY idfacturanotarioinmueble"));
        q.bind(QStringLiteral("i"), fn);
        for (q.open(); !q.eof(); q.next()) {
            auto *i = n->Get_DescInmuebles()->Add();
            auto t = [&](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
            i->Set_TipoInmueble(t("tipoinmueble"));
            i->Set_Calle(t("calle"));
            i->Set_NoExterior(t("numexterior"));
            i->Set_NoInterior(t("numinterior"));
            i->Set_Colonia(t("colonia"));
            i->Set_Localidad(t("localidad"));
            i->Set_Referencia(t("referencia"));
            i->Set_Municipio(t("municipio"));
            // The row keeps the state as an id; the view offers its key as clave, which is the
            // value the XML carries.
            i->Set_Estado(t("clave"));
            i->Set_Pais(t("pais"));
            i->Set_CodigoPostal(t("codigopostal"));
        }
    }
    auto *o = n->Get_DatosOperacion();
    o->Set_NumInstrumentoNotarial(int(entero(v, "numinstrumento")));
    // The date was stored as midnight of the day, so the time is dropped and the ISO form of the
    // date is written, such as 2022-03-15. It is compared as text, so the layout has to be the
    // sample's.
    o->Set_FechaInstNotarial(qv::db::Field::toDateTime(v.value(QStringLiteral("fechafirma"))).date().toString(Qt::ISODate));
    // The amounts are written in Currency's own text form, which need not have the sample's
    // decimals; that is why their names are in r.importes below.
    o->Set_MontoOperacion(dinero(v, "montooperacion").toString());
    o->Set_Subtotal(dinero(v, "subtotal").toString());
    o->Set_IVA(dinero(v, "iva").toString());
    auto *d = n->Get_DatosNotario();
    d->Set_CURP(texto(v, "curp"));
    d->Set_NumNotaria(int(entero(v, "numnotaria")));
    d->Set_EntidadFederativa(texto(v, "clave"));
    d->Set_Adscripcion(texto(v, "adscripcion"));
    // The two flags do more than fill an attribute: further down they choose between the
    // single-person element and the list of joint owners.
    const bool coproE = entero(v, "coprosocconyugale") == 1, coproA = entero(v, "coprosocconyugala") == 1;
    auto *e = n->Get_DatosEnajenante();
    e->Set_CoproSocConyugalE(coproE ? QStringLiteral("Sí") : QStringLiteral("No"));
    auto *a = n->Get_DatosAdquiriente();
    a->Set_CoproSocConyugalE(coproA ? QStringLiteral("Sí") : QStringLiteral("No"));
    // Runs the query and calls pon once for each row, with q standing on that row. The loop does
    // the advancing, so pon reads fields and must not move the query.
    auto lee = [&](const char *tabla, const char *id, const std::function<void(qv::db::Query &)> &pon) {
        qv::db::Query q(business(), QStringLiteral("SELECT * FROM \"%1\" WHERE idfacturanotario = :i ORDER BY %2")
                                        .arg(QString::fromLatin1(tabla), QString::fromLatin1(id)));
        q.bind(QStringLiteral("i"), fn);
        for (q.open(); !q.eof(); q.next()) pon(q);
    };
    auto t = [](qv::db::Query &q, const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    // A seller or buyer: the same five attributes whether alone or one of a
    // joint ownership.
    auto persona = [&](auto *p, qv::db::Query &q) {
        // The pointer type is left generic because four different binding classes pass through
        // here, the single and the joint form of seller and of buyer, with the same setter names.
        p->Set_Nombre(t(q, "nombre"));
        p->Set_ApellidoPaterno(t(q, "appaterno"));
        p->Set_ApellidoMaterno(t(q, "apmaterno"));
        p->Set_RFC(t(q, "rfc"));
        p->Set_CURP(t(q, "curp"));
    };
    // Without joint ownership one row is expected, and its share is not written: the 100 stored
    // for it was filled in when the sample gave no Porcentaje, so writing it back would add an
    // attribute the original doesn't have.
    lee("facturas notarios enajenantes", "idfacturanotarioenajenante", [&](qv::db::Query &q) {
        if (!coproE) {
            persona(e->Get_DatosUnEnajenante(), q);
        } else {
            auto *p = e->Get_DatosEnajenantesCopSC()->Add();
            persona(p, q);
            p->Set_Porcentaje(q.field(QStringLiteral("porcentaje")).asCurrency().toString());
        }
    });
    // Repeats the sellers' pattern for the buyers, with coproA choosing the shape.
    lee("facturas notarios adquirientes", "idfacturanotarioadquiriente", [&](qv::db::Query &q) {
        if (!coproA) {
            persona(a->Get_DatosUnAdquiriente(), q);
        } else {
            auto *p = a->Get_DatosAdquirientesCopSC()->Add();
            persona(p, q);
            p->Set_Porcentaje(q.field(QStringLiteral("porcentaje")).asCurrency().toString());
        }
    });

    Reglas r;
    // No node or attribute is excluded for this complement, so whatever the sample's notary
    // section contains has to come back.
    r.importes = {QStringLiteral("MontoOperacion"), QStringLiteral("Subtotal"), QStringLiteral("IVA"),
                  QStringLiteral("Porcentaje")};
    comparaTexto(np, n->XML(), r);
}

// --- Carta porte ----------------------------------------------------------------

TEST_F(RoundTripBindings, CartaPorteOfTheSatSample) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    pugi::xml_document doc;
    ASSERT_TRUE(cargaMuestra(doc, "satcfdi_cfdv40-cartaporte20.xml")) << "Sin la muestra del SAT";
    const pugi::xml_node cp = doc.child("cfdi:Comprobante").child("cfdi:Complemento").child("cartaporte20:CartaPorte");
    ASSERT_TRUE(cp);
    const pugi::xml_node ms = cp.child("cartaporte20:Mercancias");
    const auto pais = [&](const QString &k) { return cat("cat pais", "idcatpais", "cvepais", k); };
    // An absent amount is stored as zero. The trailing underscore keeps the name apart from the
    // fixture's dinero, which the rebuild further down calls in this same function.
    const auto dinero_ = [](const QString &v) { return Currency::fromString(v.isEmpty() ? QStringLiteral("0") : v); };
    // Used for the values that carry six decimals, such as quantities and goods values. Kept to
    // four decimals, 1.000001 would turn into 1.0000.
    const auto exacta = [](const QString &v) { return Rate::fromString(v.isEmpty() ? QStringLiteral("0") : v); };

    // Stored through the wrappers as the waybill window stores it.
    const int fa = factura(QStringLiteral("CP"), 301);
    // The header goes in first, because the locations, goods, vehicle and figures stored below all
    // carry its id. The weight totals are attributes of Mercancias in the XML but belong to this
    // header record.
    const int idcp = f().AltaFacturaCartaPorte(
        fa, attr(cp, "Version"), attr(cp, "TranspInternac") == QStringLiteral("Sí"), attr(cp, "EntradaSalidaMerc"),
        pais(attr(cp, "PaisOrigenDestino")),
        cat("catcp cvetransporte", "idcvetransporte", "cvetransporte", attr(cp, "ViaEntradaSalida")),
        dinero_(attr(cp, "TotalDistRec")), dinero_(attr(ms, "PesoBrutoTotal")), unidadPeso(attr(ms, "UnidadPeso")),
        dinero_(attr(ms, "PesoNetoTotal")), attr(ms, "NumTotalMercancias").toInt(), exacta(attr(ms, "CargoPorTasacion")),
        0, QString());
    ASSERT_GT(idcp, 0) << f().MensajeError.toStdString();
    // Numbers the locations separately for each type. A type not yet seen starts from a default 0,
    // so Origen, Destino, Destino are numbered 1, 1, 2. The type must be set on the record before
    // the counter is used.
    QHash<QString, int> porTipo;
    for (pugi::xml_node u = cp.child("cartaporte20:Ubicaciones").first_child(); u; u = u.next_sibling()) {
        Tfunc::CartaPorteUbicacion x;
        x.idFacturaCP = idcp;
        x.idFactura = fa;
        x.tipoUbicacion = attr(u, "TipoUbicacion");
        x.numUbicacion = ++porTipo[x.tipoUbicacion];
        x.idUbicacion = attr(u, "IDUbicacion");
        x.rfcRemDest = attr(u, "RFCRemitenteDestinatario");
        x.nomRemDest = attr(u, "NombreRemitenteDestinatario");
        x.numRegIDTribRemDest = attr(u, "NumRegIdTrib");
        x.idCatPaisRemDest = pais(attr(u, "ResidenciaFiscal"));
        x.navTrafico = attr(u, "NavegacionTrafico");
        // The sample's time has no zone, so it is taken as local time and written back in the
        // rebuild without one.
        x.fechaHoraSalLlega = QDateTime::fromString(attr(u, "FechaHoraSalidaLlegada"), Qt::ISODate);
        x.distRecKm = dinero_(attr(u, "DistanciaRecorrida"));
        // When a location has no address this is a null node, and the fields below become empty
        // strings and country id 0.
        const pugi::xml_node d = u.child("cartaporte20:Domicilio");
        x.calle = attr(d, "Calle");
        x.numExterior = attr(d, "NumeroExterior");
        x.numInterior = attr(d, "NumeroInterior");
        x.colonia = attr(d, "Colonia");
        x.localidad = attr(d, "Localidad");
        x.referencia = attr(d, "Referencia");
        x.municipio = attr(d, "Municipio");
        x.estado = attr(d, "Estado");
        x.idPais = pais(attr(d, "Pais"));
        x.codigoPostal = attr(d, "CodigoPostal");
        ASSERT_GT(f().AltaFacturaCartaPorteUbi(x), 0) << f().MensajeError.toStdString();
    }
    // Stepped by name because Mercancias has other children besides the goods, among them
    // Autotransporte, which is stored separately below.
    for (pugi::xml_node m = ms.child("cartaporte20:Mercancia"); m; m = m.next_sibling("cartaporte20:Mercancia")) {
        Tfunc::CartaPorteMercancia x;
        x.idFacturaCP = idcp;
        x.idFactura = fa;
        x.cveBienesTransp = attr(m, "BienesTransp");
        x.nomBienesTransp = attr(m, "Descripcion");
        x.idCatCveProdSTCC = cat("catcp claveprodstcc", "idcatcpclaveprodstcc", "clavestcc", attr(m, "ClaveSTCC"));
        x.cantidad = exacta(attr(m, "Cantidad"));
        x.cveUnidad = attr(m, "ClaveUnidad");
        x.unidad = attr(m, "Unidad");
        // The foreign-trade invoice the goods travel under, found by its UUID.
        if (!attr(m, "UUIDComercioExt").isEmpty()) {
            // The goods record keeps a link to a foreign-trade complement, not the UUID itself. An
            // invoice with that UUID and a complement for it must exist before the goods are
            // stored, and the rebuild follows the link back to the invoice. Of this extra invoice
            // the comparison looks at the UUID alone, so the complement's other values don't
            // affect the result.
            const int ext = factura(QStringLiteral("EXT"), 302, QStringLiteral("Activo"), attr(m, "UUIDComercioExt"));
            x.idFacturaComExt = f().AltaFacturaComExt(ext, QStringLiteral("3.3"), 0,
                                                      cat("cat tipooperacion", "idcattipooperacion", "cvetipooperacion", "2"),
                                                      cat("cat clavepedimento", "idcatclavepedimento", "cveclavepedimento", "A1"),
                                                      QString(), QString(), cat("cat incoterm", "idcatincoterm", "cveincoterm", "FOB"),
                                                      false, QString(), Rate(1), Currency(1), 1, 0, 1, 0);
            ASSERT_GT(x.idFacturaComExt, 0) << f().MensajeError.toStdString();
        }
        x.dimensiones = attr(m, "Dimensiones");
        x.materialPeligroso = attr(m, "MaterialPeligroso") == QStringLiteral("Sí");
        x.cveMatPelig = attr(m, "CveMaterialPeligroso");
        // Passes the sample's text for the packaging too, since the rebuild takes DescripEmbalaje
        // from the view and not from text typed on the goods line.
        x.idCatCPTipoEmbalaje = cat("catcp tipoembalaje", "idcacptipoembalaje", "clavetipoemb", attr(m, "Embalaje"),
                                    "descripcion", attr(m, "DescripEmbalaje"));
        x.pesoEnKg = dinero_(attr(m, "PesoEnKg"));
        x.valorMerc = exacta(attr(m, "ValorMercancia"));
        x.idCatMoneda = cat("cat moneda", "idcatmoneda", "cvemoneda", attr(m, "Moneda"));
        x.idCatComExtFracAran = cat("cat fraccionarancelaria", "idcatfraccion", "cvefraccion", attr(m, "FraccionArancelaria"));
        const pugi::xml_node dm = m.child("cartaporte20:DetalleMercancia");
        // The detail element is optional; without it the weights become zero and the piece count
        // 0, as toInt gives 0 for empty text.
        x.idCatCPClaveUnidadPeso = unidadPeso(attr(dm, "UnidadPesoMerc"));
        x.pesoBruto = dinero_(attr(dm, "PesoBruto"));
        x.pesoNeto = dinero_(attr(dm, "PesoNeto"));
        x.pesoTara = dinero_(attr(dm, "PesoTara"));
        x.numPiezas = attr(dm, "NumPiezas").toInt();
        ASSERT_GT(f().AltaFacturaCartaPorteMerc(x), 0) << f().MensajeError.toStdString();
    }
    const pugi::xml_node at = ms.child("cartaporte20:Autotransporte");
    {
        Tfunc::CartaPorteAutotransporte x;
        x.idFacturaCP = idcp;
        x.idFactura = fa;
        x.idCatCPTipoPermiso = cat("catcp tipopermiso", "idcatcptipopermiso", "clavetipopermiso", attr(at, "PermSCT"));
        x.numPermisoSCT = attr(at, "NumPermisoSCT");
        const pugi::xml_node iv = at.child("cartaporte20:IdentificacionVehicular");
        x.idCatCPConfigAuto =
            cat("catcp configautotransporte", "idcatcpconfigauto", "cveconfigauto", attr(iv, "ConfigVehicular"));
        x.placaVM = attr(iv, "PlacaVM");
        x.anioModeloVM = attr(iv, "AnioModeloVM").toInt();
        const pugi::xml_node sg = at.child("cartaporte20:Seguros");
        x.nomSegRespCivil = attr(sg, "AseguraRespCivil");
        x.polSegRespCivil = attr(sg, "PolizaRespCivil");
        x.nomSegMedAmbiente = attr(sg, "AseguraMedAmbiente");
        x.polSegMedAmbiente = attr(sg, "PolizaMedAmbiente");
        x.nomSegCarga = attr(sg, "AseguraCarga");
        x.polSegCarga = attr(sg, "PolizaCarga");
        x.primaSeguro = exacta(attr(sg, "PrimaSeguro"));
        int n = 0;
        // The vehicle record has two trailer slots instead of a list: n = 0 fills the first and
        // any later trailer the second.
        for (pugi::xml_node r = at.child("cartaporte20:Remolques").first_child(); r; r = r.next_sibling(), ++n) {
            const int sub = cat("catcp subtiporem", "idcatcpsubtiporem", "cvesubtiporem", attr(r, "SubTipoRem"));
            (n == 0 ? x.idCatCPSubTipoRem : x.idCatCPSubTipoRem2) = sub;
            (n == 0 ? x.placaRem : x.placaRem2) = attr(r, "Placa");
        }
        ASSERT_GT(f().AltaFacturaCartaPorteAuto(x), 0) << f().MensajeError.toStdString();
    }
    for (pugi::xml_node g = cp.child("cartaporte20:FiguraTransporte").first_child(); g; g = g.next_sibling()) {
        Tfunc::CartaPorteFigura x;
        x.idFacturaCP = idcp;
        x.idFactura = fa;
        // The figure type is kept as a catalogue id, as are the tax residence and the address
        // country below; the other values are stored as the text the sample gives.
        x.idCatCPFiguraTransporte =
            cat("catcp figuratransporte", "idcacpfiguratransporte", "clavefiguratrans", attr(g, "TipoFigura"));
        x.rfcFigura = attr(g, "RFCFigura");
        x.numLicencia = attr(g, "NumLicencia");
        x.nombreFigura = attr(g, "NombreFigura");
        x.numRegIDTribFigura = attr(g, "NumRegIdTribFigura");
        x.idCatPais = pais(attr(g, "ResidenciaFiscalFigura"));
        const pugi::xml_node d = g.child("cartaporte20:Domicilio");
        x.calle = attr(d, "Calle");
        x.numExterior = attr(d, "NumeroExterior");
        x.numInterior = attr(d, "NumeroInterior");
        x.colonia = attr(d, "Colonia");
        x.localidad = attr(d, "Localidad");
        x.referencia = attr(d, "Referencia");
        x.municipio = attr(d, "Municipio");
        x.estado = attr(d, "Estado");
        x.idPais = pais(attr(d, "Pais"));
        x.codigoPostal = attr(d, "CodigoPostal");
        ASSERT_GT(f().AltaFacturaCartaPorteFigura(x), 0) << f().MensajeError.toStdString();
    }

    // Rebuilt from the rows with the carta porte 2.0 binding.
    ASSERT_EQ(f().IDFacturaCartaPorte(fa), idcp);
    // This binding is a local object, not one obtained from an accessor as in the other two tests.
    // It has to outlive c, which is used down to the last checks of the test.
    CartaPorte20_Obj::TCartaPorte20 h;
    h.Nuevo();
    CartaPorte20_Intf::TXMLCartaPorte *c = h.Complemento;
    const QVariantMap hv = fila(QStringLiteral("SELECT * FROM vista_facturas_carta_porte WHERE idfacturacartaporte = :c"),
                                {{"c", idcp}});
    c->SetVersion(texto(hv, "version"));
    // The view hands this over as the text of the attribute, so it is passed on without turning a
    // flag into "Sí" or "No" here.
    c->SetTranspInternac(texto(hv, "estranspinter"));
    c->SetEntradaSalidaMerc(texto(hv, "entsalmerc"));
    c->SetPaisOrigenDestino(texto(hv, "cvepais"));
    c->SetViaEntradaSalida(texto(hv, "cvetransporte"));
    c->SetTotalDistRec(dinero(hv, "totaldistreckm").toString());
    auto paisDe = [&](qint64 id) { return cve("cat pais", "idcatpais", "cvepais", id); };
    // Shared by locations and figures: their binding classes differ, but the setters have the same
    // names and both views use the same address columns. The country is the exception to plain
    // copying, as the row holds its id.
    auto domicilio = [&](auto *d, const QVariantMap &v) {
        d->SetCalle(texto(v, "calle"));
        d->SetNumeroExterior(texto(v, "numeroexterior"));
        d->SetNumeroInterior(texto(v, "numerointerior"));
        d->SetColonia(texto(v, "colonia"));
        d->SetLocalidad(texto(v, "localidad"));
        d->SetReferencia(texto(v, "referencia"));
        d->SetMunicipio(texto(v, "municipio"));
        d->SetEstado(texto(v, "estado"));
        d->SetPais(paisDe(entero(v, "idpais")));
        d->SetCodigoPostal(texto(v, "codigopostal"));
    };
    // Reads the whole result into memory and closes the query on return. The loops below look up
    // keys with further queries for each row, which must not happen while this one is still open.
    // The SQL passed in has to contain :c.
    auto filas = [&](const QString &sql) {
        std::vector<QVariantMap> out;
        qv::db::Query q(business(), sql);
        q.bind(QStringLiteral("c"), idcp);
        for (q.open(); !q.eof(); q.next()) {
            QVariantMap m;
            // Field names are put in lower case, so the lookups below don't depend on the case in
            // which the database reports a column.
            for (const QString &n : q.fieldNames()) m.insert(n.toLower(), q.field(n).value());
            out.push_back(m);
        }
        return out;
    };
    // Sorted by row id, which gives the order of storing and so the order of the sample, as the
    // comparison needs.
    for (const QVariantMap &v : filas(QStringLiteral("SELECT * FROM vista_facturas_carta_porte_ubicaciones "
                                                     "WHERE idfacturacartaporte = :c ORDER BY idfacturacpubicacion"))) {
        auto *u = c->GetUbicaciones()->Add();
        u->SetTipoUbicacion(texto(v, "tipoubicacion"));
        u->SetIDUbicacion(texto(v, "idubicacion"));
        u->SetRFCRemitenteDestinatario(texto(v, "rfcremdest"));
        u->SetNombreRemitenteDestinatario(texto(v, "nomremdest"));
        u->SetNumRegIdTrib(texto(v, "numregidtribremdest"));
        u->SetResidenciaFiscal(paisDe(entero(v, "idcatpaisremdest")));
        u->SetNavegacionTrafico(texto(v, "navtrafico"));
        // Written with seconds and without zone, since this attribute is compared as text and a
        // different layout of the same moment would fail.
        u->SetFechaHoraSalidaLlegada(
            qv::db::Field::toDateTime(v.value(QStringLiteral("fechahorasalidallegada")))
                .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        u->SetDistanciaRecorrida(dinero(v, "distreckm").toString());
        domicilio(u->GetDomicilio(), v);
    }
    auto *mc = c->GetMercancias();
    // The totals come from the header row hv, as they were stored, and are not added up from the
    // goods.
    mc->SetPesoBrutoTotal(dinero(hv, "pesobrutototal").toString());
    mc->SetUnidadPeso(texto(hv, "claveunidad"));
    mc->SetPesoNetoTotal(dinero(hv, "pesonetototal").toString());
    mc->SetNumTotalMercancias(int(entero(hv, "numtotalmerc")));
    // Taken as text from the column that holds the exact value. The columns cantidadexacta,
    // valormercanciaexacto and primaseguroexacta are used in the same way, which lets the six
    // decimals survive to the checks at the end.
    mc->SetCargoPorTasacion(texto(hv, "cargoportasaexacto"));
    for (const QVariantMap &v : filas(QStringLiteral("SELECT * FROM vista_facturas_carta_porte_mercancias "
                                                     "WHERE idfacturacartaporte = :c ORDER BY idfacturacpmercancia"))) {
        auto *m = mc->GetMercancia()->Add();
        m->SetBienesTransp(texto(v, "cvebienestransp"));
        m->SetClaveSTCC(cve("catcp claveprodstcc", "idcatcpclaveprodstcc", "clavestcc", entero(v, "idcatcveprodstcc")));
        m->SetDescripcion(texto(v, "nombienestransp"));
        m->SetCantidad(texto(v, "cantidadexacta"));
        m->SetClaveUnidad(texto(v, "cveunidad"));
        m->SetUnidad(texto(v, "unidad"));
        // Goes from the link to the foreign-trade complement and on to its invoice, the reverse of
        // the storing step. When the link finds no invoice the UUID stays empty.
        m->SetUUIDComercioExt(fila(QStringLiteral("SELECT f.uuid FROM \"facturas comext\" c JOIN facturas f "
                                                  "ON f.idfactura = c.idfactura WHERE c.idfacturacomext = :e"),
                                   {{"e", entero(v, "idfacturacomext")}})
                                  .value(QStringLiteral("uuid"))
                                  .toString());
        m->SetDimensiones(texto(v, "dimensiones"));
        m->SetMaterialPeligroso(texto(v, "esmatpeligroso"));
        m->SetCveMaterialPeligroso(texto(v, "cvematpelig"));
        m->SetEmbalaje(texto(v, "cvetipoembalaje"));
        m->SetDescripEmbalaje(texto(v, "tipoembalaje"));
        m->SetPesoEnKg(dinero(v, "pesoenkg").toString());
        m->SetValorMercancia(texto(v, "valormercanciaexacto"));
        m->SetMoneda(texto(v, "cvemoneda"));
        m->SetFraccionArancelaria(
            cve("cat fraccionarancelaria", "idcatfraccion", "cvefraccion", entero(v, "idcatcomextfracaran")));
        auto *dm = m->GetDetalleMercancia();
        dm->SetUnidadPesoMerc(texto(v, "claveunidadpeso"));
        dm->SetPesoBruto(dinero(v, "pesobruto").toString());
        dm->SetPesoNeto(dinero(v, "pesoneto").toString());
        dm->SetPesoTara(dinero(v, "pesotara").toString());
        dm->SetNumPiezas(int(entero(v, "numpiezas")));
    }
    // No order is asked for, as this test stores one vehicle row for the waybill.
    for (const QVariantMap &v : filas(QStringLiteral("SELECT * FROM vista_facturas_carta_porte_autotransporte "
                                                     "WHERE idfacturacartaporte = :c"))) {
        auto *a = mc->GetAutotransporte();
        a->SetPermSCT(texto(v, "cvetipopermiso"));
        a->SetNumPermisoSCT(texto(v, "numpermisosct"));
        auto *iv = a->GetIdentificacionVehicular();
        iv->SetConfigVehicular(texto(v, "cveconfigauto"));
        iv->SetPlacaVM(texto(v, "placavm"));
        iv->SetAnioModeloVM(int(entero(v, "aniomodelovm")));
        auto *sg = a->GetSeguros();
        sg->SetAseguraRespCivil(texto(v, "nomsegrespcivil"));
        sg->SetPolizaRespCivil(texto(v, "polsegrespcivil"));
        sg->SetAseguraMedAmbiente(texto(v, "nomsegmedambiente"));
        sg->SetPolizaMedAmbiente(texto(v, "polsegmedambiente"));
        sg->SetAseguraCarga(texto(v, "nomsegcarga"));
        sg->SetPolizaCarga(texto(v, "polsegcarga"));
        sg->SetPrimaSeguro(texto(v, "primaseguroexacta"));
        // An id above zero marks a used slot, because cat gives 0 for an empty key. Adding a
        // trailer for an unused slot would put an element into the XML that the sample doesn't
        // have.
        if (entero(v, "idcatcpsubtiporem") > 0) {
            auto *r = a->GetRemolques()->Add();
            r->SetSubTipoRem(texto(v, "cvesubtiporem"));
            r->SetPlaca(texto(v, "placarem"));
        }
        if (entero(v, "idcatcpsubtiporem2") > 0) {
            auto *r = a->GetRemolques()->Add();
            // The second trailer's key is looked up from its id, while the first one's is read
            // straight from the view.
            r->SetSubTipoRem(cve("catcp subtiporem", "idcatcpsubtiporem", "cvesubtiporem", entero(v, "idcatcpsubtiporem2")));
            r->SetPlaca(texto(v, "placarem2"));
        }
    }
    for (const QVariantMap &v : filas(QStringLiteral("SELECT * FROM vista_facturas_carta_porte_figura "
                                                     "WHERE idfacturacartaporte = :c ORDER BY idfacturacpfigura"))) {
        auto *g = c->GetFiguraTransporte()->Add();
        g->SetTipoFigura(texto(v, "cvefigura"));
        g->SetRFCFigura(texto(v, "rfcfigura"));
        g->SetNumLicencia(texto(v, "numlicencia"));
        g->SetNombreFigura(texto(v, "nombrefigura"));
        g->SetNumRegIdTribFigura(texto(v, "numregidtribfigura"));
        // The view supplies the key of the figure's tax residence as cvepais; the country of the
        // address is a separate id, which domicilio translates.
        g->SetResidenciaFiscalFigura(texto(v, "cvepais"));
        domicilio(g->GetDomicilio(), v);
    }

    // What the records keep comes back value for value; what they do not keep
    // is named here: the other transport modes, the goods' customs entries,
    // guides and quantities per route, the figures' transport parts and the
    // stations of a location (no station catalogue).
    Reglas r;
    // Besides the amounts this takes in weights, distances and quantities, which also come back
    // through a numeric type.
    r.importes = {QStringLiteral("TotalDistRec"),   QStringLiteral("DistanciaRecorrida"), QStringLiteral("PesoBrutoTotal"),
                  QStringLiteral("PesoNetoTotal"),  QStringLiteral("CargoPorTasacion"),   QStringLiteral("Cantidad"),
                  QStringLiteral("PesoEnKg"),       QStringLiteral("ValorMercancia"),     QStringLiteral("PesoBruto"),
                  QStringLiteral("PesoNeto"),       QStringLiteral("PesoTara"),           QStringLiteral("PrimaSeguro")};
    // These names are dropped from both trees, so a binding that did write one of them would not
    // fail the comparison either.
    r.nodosFuera = {QStringLiteral("TransporteMaritimo"), QStringLiteral("TransporteAereo"),
                    QStringLiteral("TransporteFerroviario"), QStringLiteral("Pedimentos"),
                    QStringLiteral("GuiasIdentificacion"), QStringLiteral("CantidadTransporta"),
                    QStringLiteral("PartesTransporte")};
    r.atributosFuera = {QStringLiteral("Ubicacion@NumEstacion"), QStringLiteral("Ubicacion@NombreEstacion"),
                        QStringLiteral("Ubicacion@TipoEstacion")};
    comparaTexto(cp, c->XML(), r);

    // The six-decimal values came back exactly, not rounded to four.
    const pugi::xml_node m0 = ms.child("cartaporte20:Mercancia");
    // Looks at the sample first: if its quantity had fewer decimals, the check on the rebuilt text
    // would prove nothing about precision.
    EXPECT_EQ(attr(m0, "Cantidad"), QStringLiteral("1.000001"));
    pugi::xml_document copia;
    // Parsed again, because the document inside comparaTexto is gone by now. These checks compare
    // text where the comparison above used values, so even a difference in trailing zeros would
    // show.
    const QByteArray b = c->XML().toUtf8();
    ASSERT_TRUE(copia.load_buffer(b.constData(), size_t(b.size())));
    // Here the names need their prefix, since pugixml's child matches the name as written and
    // knows nothing of namespaces.
    const pugi::xml_node cm = copia.document_element().child("cartaporte20:Mercancias");
    EXPECT_EQ(attr(cm.child("cartaporte20:Mercancia"), "Cantidad"), QStringLiteral("1.000001"));
    EXPECT_EQ(attr(cm.child("cartaporte20:Mercancia"), "ValorMercancia"), QStringLiteral("10.123456"));
    EXPECT_EQ(attr(cm, "CargoPorTasacion"), QStringLiteral("10.123456"));
    EXPECT_EQ(attr(cm.child("cartaporte20:Autotransporte").child("cartaporte20:Seguros"), "PrimaSeguro"),
              QStringLiteral("12.123456"));
}

// --- Foreign trade ------------------------------------------------------------------

TEST_F(RoundTripBindings, ForeignTradeComplementOfTheSatSample) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    pugi::xml_document doc;
    ASSERT_TRUE(cargaMuestra(doc, "satcfdi_cfdv40-cce11.xml")) << "Sin la muestra del SAT";
    const pugi::xml_node ce = doc.child("cfdi:Comprobante").child("cfdi:Complemento").child("cce11:ComercioExterior");
    ASSERT_TRUE(ce);
    const int fa = factura(QStringLiteral("CE"), 401);
    // The complement needs a customer to refer to; the lowest id gives the same one on each run
    // over the same data.
    const int cliente = int(uno(QStringLiteral("SELECT MIN(idcliente) AS n FROM clientes")));
    // Catalogue keys are turned into ids here, and an absent MotivoTraslado becomes 0. Subdivision
    // is "1" or something else in the XML and is stored as a flag, which the rebuild writes back
    // as a number.
    const int idce = f().AltaFacturaComExt(
        fa, attr(ce, "Version"), cat("cat motivotraslado", "idcatmotivotraslado", "cvemotivotraslado", attr(ce, "MotivoTraslado")),
        cat("cat tipooperacion", "idcattipooperacion", "cvetipooperacion", attr(ce, "TipoOperacion")),
        cat("cat clavepedimento", "idcatclavepedimento", "cveclavepedimento", attr(ce, "ClaveDePedimento")),
        attr(ce, "NumCertificadoOrigen"), attr(ce, "NumeroExportadorConfiable"),
        cat("cat incoterm", "idcatincoterm", "cveincoterm", attr(ce, "Incoterm")), attr(ce, "Subdivision") == QStringLiteral("1"),
        attr(ce, "Observaciones"), Rate::fromString(attr(ce, "TipoCambioUSD")), Currency::fromString(attr(ce, "TotalUSD")), 1, 0,
        cliente, 0);
    ASSERT_GT(idce, 0) << f().MensajeError.toStdString();
    // A goods line may carry several specific descriptions: the first line
    // gets a second one (brand and serial number only) and every one must
    // come back, in order.
    {
        // Changes the loaded sample itself, and ce points into it. The added description is
        // therefore both stored by the loop below and expected by the final comparison, so this
        // has to happen before either.
        pugi::xml_node m = ce.child("cce11:Mercancias").first_child();
        pugi::xml_node otra =
            m.insert_copy_after(m.child("cce11:DescripcionesEspecificas"), m.child("cce11:DescripcionesEspecificas"));
        // Leaves the copy without the two model attributes, so the rebuild is also tried with
        // optional parts absent. If it set them to empty text and the binding wrote them out, they
        // would count as surplus.
        otra.remove_attribute("Modelo");
        otra.remove_attribute("SubModelo");
        otra.attribute("Marca").set_value("Otra marca");
        otra.attribute("NumeroSerie").set_value("NS-2");
    }
    for (pugi::xml_node m = ce.child("cce11:Mercancias").first_child(); m; m = m.next_sibling()) {
        const pugi::xml_node d = m.child("cce11:DescripcionesEspecificas");
        // The first description is given to the goods line itself, and the last argument tells
        // whether there is one. A line without any passes empty texts and false.
        const int det = f().AltaFacturaComExtDet(
            idce, fa, 0, attr(m, "NoIdentificacion"), attr(m, "FraccionArancelaria"), QString(),
            Currency::fromString(attr(m, "CantidadAduana")),
            cat("cat unidadaduana", "idcatunidadad", "cveunidadad", attr(m, "UnidadAduana")),
            Currency::fromString(attr(m, "ValorUnitarioAduana")), Currency::fromString(attr(m, "ValorDolares")),
            attr(d, "Marca"), attr(d, "Modelo"), attr(d, "SubModelo"), attr(d, "NumeroSerie"), bool(d));
        ASSERT_GT(det, 0) << f().MensajeError.toStdString();
        // Starts at d, so the first description is also stored as a description row, not just
        // those after it. With no description the loop doesn't run.
        for (pugi::xml_node e = d; e; e = e.next_sibling("cce11:DescripcionesEspecificas"))
            ASSERT_GT(f().AltaFacturaComExtDesc(det, attr(e, "Marca"), attr(e, "Modelo"), attr(e, "SubModelo"),
                                                attr(e, "NumeroSerie")),
                      0)
                << f().MensajeError.toStdString();
    }

    // Rebuilt with the foreign-trade binding.
    ASSERT_EQ(f().IDFacturaComExt(fa), idce);
    // Filled like the notaries' binding: the object comes from an accessor, and Nuevo is called
    // before the pointer to the complement is taken.
    auto &h = ComplementoComExt_Obj::ComplementoComExt();
    h.Nuevo();
    ComplementoComExterior_Intf::TXMLComercioExterior *c = h.Complemento;
    // Read from the table and not from a view, so the catalogue columns hold ids and each needs
    // cve to become a key again.
    const QVariantMap v = fila(QStringLiteral("SELECT * FROM \"facturas comext\" WHERE idfacturacomext = :i"), {{"i", idce}});
    c->Set_Version(texto(v, "version"));
    c->Set_MotivoTraslado(cve("cat motivotraslado", "idcatmotivotraslado", "cvemotivotraslado", entero(v, "idcatmotivotraslado")));
    c->Set_TipoOperacion(cve("cat tipooperacion", "idcattipooperacion", "cvetipooperacion", entero(v, "idcattipooperacion")));
    c->Set_ClaveDePedimento(
        cve("cat clavepedimento", "idcatclavepedimento", "cveclavepedimento", entero(v, "idcatclavepedimento")));
    c->Set_CertificadoOrigen(int(entero(v, "certificadoorigen")));
    c->Set_NumCertificadoOrigen(texto(v, "numcertificado"));
    c->Set_NumeroExportadorConfiable(texto(v, "numexportador"));
    c->Set_Incoterm(cve("cat incoterm", "idcatincoterm", "cveincoterm", entero(v, "idcatincoterm")));
    c->Set_Subdivision(int(entero(v, "subdivision")));
    c->Set_Observaciones(texto(v, "observaciones"));
    // The exchange rate is written in the short form; since TipoCambioUSD is compared by value,
    // its number of decimals is free to differ from the sample's.
    c->Set_TipoCambioUSD(tasa(v, "tipocambiousd").toShortString());
    c->Set_TotalUSD(dinero(v, "totalusd").toString());
    // The lines are read whole first: a catalogue lookup may not run while a
    // PostgreSQL result is still being read.
    std::vector<QVariantMap> lineas;
    // The descriptions of the whole complement are read with one query and grouped here, so that
    // no query per line is needed.
    QMap<qint64, std::vector<QVariantMap>> descripciones;  // by goods line
    {
        qv::db::Query q(business(), QStringLiteral("SELECT * FROM \"facturas comext descripciones\" "
                                                   "WHERE idfacturacomext = :i ORDER BY idfacturacomextdesc"));
        q.bind(QStringLiteral("i"), idce);
        for (q.open(); !q.eof(); q.next()) {
            QVariantMap m;
            for (const QString &n : q.fieldNames()) m.insert(n.toLower(), q.field(n).value());
            // The first description of a line creates its empty list. Rows arrive sorted by their
            // own id, so each list keeps the order in which its descriptions were stored.
            descripciones[entero(m, "idfacturacomextdet")].push_back(m);
        }
    }
    {
        qv::db::Query q(business(), QStringLiteral("SELECT * FROM \"facturas comext detalles\" WHERE idfacturacomext = :i "
                                                   "ORDER BY idfacturacomextdet"));
        q.bind(QStringLiteral("i"), idce);
        // This loop copies rows and does nothing else; the lookup of the customs unit waits until
        // the block has ended and the query with it.
        for (q.open(); !q.eof(); q.next()) {
            QVariantMap m;
            for (const QString &n : q.fieldNames()) m.insert(n.toLower(), q.field(n).value());
            lineas.push_back(m);
        }
    }
    for (const QVariantMap &l : lineas) {
        auto *m = c->Get_Mercancias()->Add();
        m->Set_NoIdentificacion(texto(l, "noidentificacion"));
        m->Set_FraccionArancelaria(texto(l, "fraccionarancelaria"));
        m->Set_CantidadAduana(dinero(l, "cantidadad").toString());
        m->Set_UnidadAduana(cve("cat unidadaduana", "idcatunidadad", "cveunidadad", entero(l, "idcatunidadad")));
        m->Set_ValorUnitarioAduana(dinero(l, "valorunitarioad").toString());
        m->Set_ValorDolares(dinero(l, "valordolaresad").toString());
        // Each goods line of this sample has at least one specific description, so the stored flag
        // is expected to be 1 throughout.
        EXPECT_EQ(entero(l, "tienemasatributos"), 1);
        // A line with no descriptions gets an empty list from value, which adds nothing to the
        // map, and the inner loop is skipped.
        for (const QVariantMap &e : descripciones.value(entero(l, "idfacturacomextdet"))) {
            // Called on the goods line m, so this adds a description inside it; the Add on
            // Get_Mercancias above adds the line itself.
            auto *d = m->Add();
            d->Set_Marca(texto(e, "marca"));
            // The optional parts only when given, as the invoice writes them.
            if (!texto(e, "modelo").isEmpty()) d->Set_Modelo(texto(e, "modelo"));
            if (!texto(e, "submodelo").isEmpty()) d->Set_SubModelo(texto(e, "submodelo"));
            if (!texto(e, "numeroserie").isEmpty()) d->Set_NumeroSerie(texto(e, "numeroserie"));
        }
    }
    // The parties (issuer, owner, receiver, addressee) are rebuilt from their
    // own records (company, customer, addressees), not from the complement's.
    Reglas r;
    // Customs quantities and dollar values pass through Currency on their way in and out, so they
    // are compared as values; keys, descriptions and serial numbers must match as text.
    r.importes = {QStringLiteral("TotalUSD"), QStringLiteral("TipoCambioUSD"), QStringLiteral("CantidadAduana"),
                  QStringLiteral("ValorUnitarioAduana"), QStringLiteral("ValorDolares")};
    // Nothing above fills in these four elements, so without the exclusion the sample's would be
    // reported as lost and the children after them would be paired wrongly.
    r.nodosFuera = {QStringLiteral("Emisor"), QStringLiteral("Propietario"), QStringLiteral("Receptor"),
                    QStringLiteral("Destinatario")};
    comparaTexto(ce, c->XML(), r);
}

}  // namespace
