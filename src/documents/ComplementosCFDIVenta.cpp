/*
 * Gathers the complements of a sale document (foreign trade, notaries, local taxes, retailer data,
 * carta porte) and writes them as nodes of its CFDI. complementosCFDIVenta runs first: by the
 * document's version and the ids it carries, it fills one ComplementosCFDIVenta from the database
 * or from the document in memory. The agrega functions then hand TimbradoCFDI a lambda each, which
 * fills a binding holder and attaches it to the comprobante. Several holders are reached by
 * reference through a function, so those lambdas call Nuevo before writing. The lambdas also
 * capture their data by reference, so that data must stay alive until they have run.
 */
#include "documents/ComplementosCFDIVenta.h"

#include "cfdi/TCFD.h"
#include "cfdi/bindings/CartaPorte20_Obj.h"
#include "cfdi/bindings/CartaPorte31_Obj.h"
#include "cfdi/bindings/ComercioExterior20_Intf.h"
#include "cfdi/bindings/ComercioExterior20_Obj.h"
#include "cfdi/bindings/ComplementoComExt_Obj.h"
#include "cfdi/bindings/ComplementoComExterior_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Obj.h"
#include "cfdi/bindings/NotariosPublicos_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"
#include "cfdi/bindings/cfdv3340.h"
#include "cfdi/bindings/detallista_Intf.h"
#include "cfdi/bindings/detallista_Obj.h"
#include "data/Tfunc.h"
#include "documents/DolaresComercioExterior.h"
#include "documents/FormatosFactura.h"
#include "documents/ReceptorCFDI.h"
#include "documents/TimbradoCFDI.h"
#include "platform/db/Query.h"

#include <QSet>
#include <array>

namespace qv::documents {

// Sums the local tax of the lines and lists one retention per line that has any, without merging
// equal rates. Lines with 10.00, 0 and 5.50 give a total of 15.50 and two retentions, each with
// its own rate. An empty tax name falls back to the fixed one.
ImpuestosLocalesCFDI impuestosLocalesDe(const DocumentoVenta &d, const QString &nombreImpuesto) {
    ImpuestosLocalesCFDI il;
    const QString nombre = nombreImpuesto.isEmpty() ? QStringLiteral("IMPUESTO SOBRE NOMINA") : nombreImpuesto;
    for (const LineaDocumento &l : d.lineas) {
        il.totalRetenciones += l.impLocal;
        if (l.impLocal > Currency()) il.retenciones.push_back({nombre, l.porcRetLocal, l.impLocal});
    }
    return il;
}

// Reads the header row first and gives nothing when it is missing; the properties, sellers and
// buyers are then read by the same id. Any of those lists may come back empty without that
// counting as a failure.
std::optional<NotariosCFDI> notariosGuardados(qv::db::Connection &c, int idFacturaNotario) {
    // Each statement passed here must have the parameter :n, because the lambda binds it before
    // opening. The query is returned through a unique_ptr, so the header's query can stay open
    // while the lists are read.
    const auto lee = [&c, idFacturaNotario](const char *sql) {
        auto q = std::make_unique<qv::db::Query>(c, QString::fromLatin1(sql));
        q->bind(QStringLiteral("n"), idFacturaNotario);
        q->open();
        return q;
    };
    const auto t = [](const qv::db::Query &q, const char *col) {
        return q.field(QString::fromLatin1(col)).asString().trimmed();
    };
    const auto e = [](const qv::db::Query &q, const char *col) { return q.field(QString::fromLatin1(col)).asInteger(); };
    const auto f = lee("SELECT * FROM vista_facturas_notarios WHERE idfacturanotario = :n");
    if (f->eof()) return std::nullopt;
    NotariosCFDI n;
    n.numInstrumento = e(*f, "numinstrumento");
    n.fechaInstrumento = f->field(QStringLiteral("fechafirma")).asDateTime().date();
    n.montoOperacion = f->field(QStringLiteral("montooperacion")).asCurrency();
    n.subtotal = f->field(QStringLiteral("subtotal")).asCurrency();
    n.iva = f->field(QStringLiteral("iva")).asCurrency();
    n.curpNotario = t(*f, "curp");
    n.numNotaria = e(*f, "numnotaria");
    n.entidadNotaria = t(*f, "clave");
    n.adscripcion = func->QuitaSaltosLinea(t(*f, "adscripcion"));
    // The flags are stored as integers, and any value other than 0 counts as true. They later
    // decide whether agregaNotarios writes the whole list of persons or just one.
    n.coproSocConyugalE = e(*f, "coprosocconyugale") != 0;
    n.coproSocConyugalA = e(*f, "coprosocconyugala") != 0;
    const auto i = lee("SELECT * FROM vista_facturas_notarios_inmuebles WHERE idfacturanotario = :n "
                       "ORDER BY idfacturanotarioinmueble");
    // The braces fill the struct by position, so the columns must be named here in the order of
    // its members. Adding or moving a member means changing this list too.
    for (; !i->eof(); i->next())
        n.inmuebles.push_back({t(*i, "tipoinmueble"), t(*i, "calle"), t(*i, "numexterior"), t(*i, "numinterior"),
                               t(*i, "colonia"), t(*i, "localidad"), t(*i, "referencia"), t(*i, "municipio"),
                               t(*i, "clave"), t(*i, "pais"), t(*i, "codigopostal")});
    // Pairs each statement with the list it fills, so one loop serves both sides. The pointers
    // lead into the local n and are used before it is returned. The ORDER BY matters beyond
    // appearance: without joint ownership agregaNotarios writes the first person of the list, so
    // it decides who that is.
    const std::pair<const char *, std::vector<NotariosCFDI::Persona> *> lados[] = {
        {"SELECT * FROM \"facturas notarios enajenantes\" WHERE idfacturanotario = :n "
         "ORDER BY idfacturanotarioenajenante",
         &n.enajenantes},
        {"SELECT * FROM \"facturas notarios adquirientes\" WHERE idfacturanotario = :n "
         "ORDER BY idfacturanotarioadquiriente",
         &n.adquirientes},
    };
    for (const auto &[sql, personas] : lados)
        for (auto q = lee(sql); !q->eof(); q->next())
            personas->push_back({t(*q, "nombre"), t(*q, "appaterno"), t(*q, "apmaterno"), t(*q, "rfc"), t(*q, "curp"),
                                 q->field(QStringLiteral("porcentaje")).asCurrency()});
    return n;
}

// Gives the customer's foreign tax id only when the stored RFC is the generic one for foreigners;
// a customer with any other RFC gets an empty string even if the column holds a value. An id of 0
// or less, or an unknown customer, also gives an empty string.
QString numRegIdTribReceptor(qv::db::Connection &c, int idCliente) {
    if (idCliente <= 0) return {};
    qv::db::Query q(c, QStringLiteral("SELECT rfc, numregidtrib FROM clientes WHERE idcliente = :c"));
    q.bind(QStringLiteral("c"), idCliente);
    q.open();
    if (q.eof()) return {};
    // Trimmed and put in capitals before the comparison, so an RFC stored in lower case or with
    // spaces around it still matches.
    const QString rfc = q.field(QStringLiteral("rfc")).asString().trimmed().toUpper();
    return rfc == kRFCGenericoExtranjero ? q.field(QStringLiteral("numregidtrib")).asString().trimmed()
                                                 : QString();
}

// Writes a figure with the fewest decimals, from two up to the limit, that still keep its value.
// With a limit of 4, 12.5 gives "12.50" and 1.234 gives "1.234", because "1.23" does not read back
// as the same amount.
QString cifraAduana(Currency v, int decimales) {
    for (int k = 2; k < decimales; ++k)
        if (Currency::fromString(v.toString(k)) == v) return v.toString(k);
    // Reached when no shorter form is exact, or when the limit is 2 or less; the figure then takes
    // the limit's decimals with no check that they hold all of it.
    return v.toString(decimales);
}

// Reads the header, the goods and their descriptions, then works out the dollar values from the
// document. Nothing comes back in two cases: there is no header row, which leaves `error`
// untouched, or the addresses were not saved, which sets it. A caller can tell the two apart by
// that text.
std::optional<ComercioExteriorCFDI> comercioExteriorGuardado(qv::db::Connection &c, int idFacturaComExt,
                                                             const DocumentoVenta &d, QString *error) {
    const auto t = [](const qv::db::Query &q, const char *col) {
        return q.field(QString::fromLatin1(col)).asString().trimmed();
    };
    // The catalogues are joined with LEFT JOIN and their keys wrapped in COALESCE, so a header
    // with an unset or unknown key is still found and that key reads as an empty string.
    qv::db::Query h(c, QStringLiteral(
                           "SELECT x.*, COALESCE(m.cvemotivotraslado, '') AS cvemotivo, "
                           "COALESCE(o.cvetipooperacion, '') AS cveoperacion, "
                           "COALESCE(p.cveclavepedimento, '') AS cvepedimento, COALESCE(i.cveincoterm, '') AS cveinco "
                           "FROM \"facturas comext\" x "
                           "LEFT JOIN vista_cat_motivotraslado m ON m.idcatmotivotraslado = x.idcatmotivotraslado "
                           "LEFT JOIN vista_cat_tipooperacion o ON o.idcattipooperacion = x.idcattipooperacion "
                           "LEFT JOIN vista_cat_clavepedimento p ON p.idcatclavepedimento = x.idcatclavepedimento "
                           "LEFT JOIN vista_cat_incoterm i ON i.idcatincoterm = x.idcatincoterm "
                           "WHERE x.idfacturacomext = :x"));
    h.bind(QStringLiteral("x"), idFacturaComExt);
    h.open();
    if (h.eof()) return std::nullopt;
    ComercioExteriorCFDI x;
    x.motivoTraslado = t(h, "cvemotivo");
    x.tipoOperacion = t(h, "cveoperacion");
    x.clavePedimento = t(h, "cvepedimento");
    x.incoterm = t(h, "cveinco");
    x.numCertificadoOrigen = t(h, "numcertificado");
    x.numExportador = t(h, "numexportador");
    // The rate becomes Currency here, and that converted value is the one tested against zero,
    // used for the dollar values and written in the complement.
    x.tipoCambioUSD = h.field(QStringLiteral("tipocambiousd")).asRate().toCurrency();
    x.totalUSDTecleado = h.field(QStringLiteral("totalusd")).asCurrency();
    // Builds the column names from a field and a party: "calle" with "emisor" reads the column
    // "calleemisor". It reads from the open header query, so it must be called before h is closed.
    const auto domicilio = [&](const char *parte) {
        const QString p = QString::fromLatin1(parte);
        const auto col = [&](const char *campo) {
            return h.field(QString::fromLatin1(campo) + p).asString().trimmed();
        };
        return DomicilioComercioExterior{col("calle"), col("estado"), col("pais"), col("cp")};
    };
    x.emisor = domicilio("emisor");
    x.receptor = domicilio("receptor");
    x.destinatario = domicilio("destinatario");
    x.nomDestinatario = t(h, "nomdestinatario");
    x.numRegIdTrib = t(h, "numregidtrib");
    x.numRegIdTribReceptor = t(h, "numregidtribreceptor");
    h.close();
    // Refused only when both streets are empty; one of the two is enough to go on. The header
    // alone would not be enough to fill the address nodes of the issuer and the receiver.
    if (x.emisor.calle.isEmpty() && x.receptor.calle.isEmpty()) {
        if (error)
            *error = QStringLiteral("El comercio exterior de la factura se guardó sin los domicilios de sus partes: "
                                    "genere su CFDI desde la ventana de la factura");
        return std::nullopt;
    }
    // Runs parallel to x.mercancias: position k in both is the same good, and `dolares` follows
    // the same order. The loop below pushes to the three once per row, and the later steps rely on
    // those positions matching.
    std::vector<qint64> ids;
    qv::db::Query g(c, QStringLiteral("SELECT d.*, COALESCE(u.cveunidadad, '') AS cveunidad "
                                      "FROM \"facturas comext detalles\" d "
                                      "LEFT JOIN \"cat unidadaduana\" u ON u.idcatunidadad = d.idcatunidadad "
                                      "WHERE d.idfacturacomext = :x ORDER BY d.idfacturacomextdet"));
    g.bind(QStringLiteral("x"), idFacturaComExt);
    std::vector<MercanciaDolares> dolares;
    for (g.open(); !g.eof(); g.next()) {
        ComercioExteriorCFDI::Mercancia m;
        m.noIdentificacion = t(g, "noidentificacion");
        m.fraccionArancelaria = t(g, "fraccionarancelaria");
        m.unidadAduana = t(g, "cveunidad");
        m.cantidadAduana = g.field(QStringLiteral("cantidadad")).asCurrency();
        m.valorUnitarioAduana = g.field(QStringLiteral("valorunitarioad")).asCurrency();
        m.valorDolaresTecleado = g.field(QStringLiteral("valordolaresad")).asCurrency();
        // Copied out of m before m is moved into x.mercancias at the end of the loop, since a
        // moved-from string can no longer be relied on.
        dolares.push_back({m.noIdentificacion, m.valorDolaresTecleado});
        ids.push_back(g.field(QStringLiteral("idfacturacomextdet")).asInt64());
        x.mercancias.push_back(std::move(m));
    }
    g.close();
    // One query brings the descriptions of all the goods, rather than one query per good. Ordered
    // by their own id, they keep that order within each good.
    qv::db::Query e(c, QStringLiteral("SELECT idfacturacomextdet, marca, modelo, submodelo, numeroserie "
                                      "FROM \"facturas comext descripciones\" WHERE idfacturacomext = :x "
                                      "ORDER BY idfacturacomextdesc"));
    e.bind(QStringLiteral("x"), idFacturaComExt);
    for (e.open(); !e.eof(); e.next()) {
        const qint64 det = e.field(QStringLiteral("idfacturacomextdet")).asInt64();
        // Finds the good by its detail id and adds the description at the same position of
        // x.mercancias. A description whose detail id is not among those read is left out.
        for (std::size_t k = 0; k < ids.size(); ++k)
            if (ids[k] == det)
                x.mercancias[k].descripciones.push_back(
                    {t(e, "marca"), t(e, "modelo"), t(e, "submodelo"), t(e, "numeroserie")});
    }
    // The values that go into the complement are worked out again from the document and the rate;
    // the typed ones are only passed in and kept for revisaComercioExterior. Without a rate above
    // zero this step is skipped and nothing is added to the total.
    if (x.tipoCambioUSD > Currency()) {
        const DolaresComercioExterior debidos = dolaresComercioExterior(d, dolares, x.tipoCambioUSD);
        // Bounded by the shorter of the two lists, so neither is read past its end. The total is
        // the sum of the values just assigned: 100.00 and 50.25 give 150.25.
        for (std::size_t k = 0; k < x.mercancias.size() && k < debidos.valores.size(); ++k) {
            x.mercancias[k].valorDolares = debidos.valores[k];
            x.totalUSD += debidos.valores[k];
        }
    }
    return x;
}

// The sentence begins and ends with a space because revisaComercioExterior joins one per faulty
// good into a single message.
QString mercanciaSinConcepto(const QString &noIdentificacion) {
    return QStringLiteral(
               " La mercancía \"%1\" del comercio exterior no corresponde a ningún "
               "concepto de la factura: su No. Identificación debe ser el de uno de "
               "sus conceptos. ")
        .arg(noIdentificacion);
}

// Checks in stages and returns at the first one that fails: goods without a matching concept, then
// the rate, then the typed dollars. All the unmatched goods are reported together, but a missing
// rate shows only once they are settled.
QString revisaComercioExterior(const ComercioExteriorCFDI &x, const DocumentoVenta &d) {
    QSet<QString> conceptos;
    for (const LineaDocumento &l : d.lineas) conceptos.insert(l.noIdentificacion.trimmed());
    QString faltas;
    // A good with no identification is passed over here. The others must equal a concept's trimmed
    // identification exactly, capitals included.
    for (const ComercioExteriorCFDI::Mercancia &m : x.mercancias)
        if (!m.noIdentificacion.isEmpty() && !conceptos.contains(m.noIdentificacion))
            faltas += mercanciaSinConcepto(m.noIdentificacion);
    if (!faltas.isEmpty()) return faltas;
    // Must come before the last check, which works out the dollar values due with this rate; zero
    // and negative rates stop here.
    if (x.tipoCambioUSD <= Currency())
        return QStringLiteral(" Debe capturar el tipo de cambio USD en comercio exterior. ");
    std::vector<MercanciaDolares> tecleadas;
    for (const ComercioExteriorCFDI::Mercancia &m : x.mercancias)
        tecleadas.push_back({m.noIdentificacion, m.valorDolaresTecleado});
    return revisaDolaresTecleados(tecleadas, x.totalUSDTecleado, dolaresComercioExterior(d, tecleadas, x.tipoCambioUSD));
}

// Only a carta porte that cannot be read makes the whole result empty, with the reason in `error`.
// Foreign trade that cannot be used leaves its own part empty and its reason in
// comercioExteriorIncompleto, so the caller has to look at that field as well.
std::optional<ComplementosCFDIVenta> complementosCFDIVenta(qv::db::Connection &c, const DocumentoVenta &d,
                                                          const OpcionesComplementosVenta &o, QString *error) {
    ComplementosCFDIVenta r;
    // Any version other than "3.3" is treated as 4.0, an empty one included.
    const bool v40 = d.version.trimmed() != QLatin1String("3.3");
    // The complements read from the database need a saved document, hence the test on its id.
    // Local taxes and retailer data come from the document in memory and do without it.
    if (d.idDocumento > 0 && d.complementos.idComercioExterior > 0)
        r.comercioExterior = comercioExteriorGuardado(c, d.complementos.idComercioExterior, d,
                                                      &r.comercioExteriorIncompleto);
    if (!v40 && d.idDocumento > 0 && d.complementos.idNotarios > 0)
        r.notarios = notariosGuardados(c, d.complementos.idNotarios);
    if (v40 && d.complementos.impuestosLocales)
        r.impuestosLocales = impuestosLocalesDe(d, o.nombreImpuestoLocal);
    if (!v40 && d.complementos.detallista) r.detallista = DetallistaCFDI{d.ordenCompra};
    if (d.idDocumento > 0 && d.complementos.idCartaPorte > 0) {
        QString rechazo;
        // Refers to one of the two slots of the result, so the assignment below fills the one for
        // the document's version. The other stays empty, and its agrega function then does
        // nothing.
        std::optional<CartaPorteCFDI> &cp = v40 ? r.cartaPorte31 : r.cartaPorte20;
        cp = v40 ? cartaPorteGuardada(c, d.idDocumento, &rechazo) : cartaPorte20Factura(c, d.idDocumento, &rechazo);
        if (!cp) {
            // An empty refusal means the read found no carta porte, though the document says it
            // has one; a refused address brings its own sentence, which is passed on unchanged.
            if (error)
                *error = rechazo.isEmpty() ? QStringLiteral("No se encontró la carta porte guardada con la factura")
                                           : rechazo;
            return std::nullopt;
        }
    }
    return r;
}

// Does nothing when the document has no local taxes. The lambda keeps a reference into `c`, so `c`
// must outlive its run.
void agregaImpuestosLocales(TimbradoCFDI &road, TCFD &cfd, const ComplementosCFDIVenta &c) {
    if (!c.impuestosLocales) return;
    const ImpuestosLocalesCFDI &il = *c.impuestosLocales;
    road.AgregarComplemento(cfd, [&il](TCFD &e) {
        auto &holder = ImpuestoLocal_Obj::ImpuestoLocal();
        // Nuevo comes before Complemento is read, so the pointer taken below belongs to the
        // complement being filled and not to an earlier one.
        holder.Nuevo();
        ImpuestoLocal_Intf::TXMLImpuestosLocales *raiz = holder.Complemento;
        // Plain digits with two decimals: no thousands separator.
        raiz->Set_TotaldeRetenciones(il.totalRetenciones.toString(2));
        // Only retentions are gathered by impuestosLocalesDe, so the transferred total is a fixed
        // zero.
        raiz->Set_TotaldeTraslados(QStringLiteral("0.00"));
        // With a total of zero the complement is still attached, carrying its two totals and no
        // retention rows.
        if (il.totalRetenciones > Currency())
            for (const ImpuestosLocalesCFDI::Retencion &r : il.retenciones) {
                ImpuestoLocal_Intf::TXMLRetencionesLocales *ret = raiz->Get_RetencionesLocales()->Add();
                ret->Set_ImpLocRetenido(r.nombre);
                ret->Set_TasadeRetencion(r.tasa.toString(2));
                ret->Set_Importe(r.importe.toString(2));
            }
        holder.AgregarAComprobante(e);
    });
}

// Here the holder is a local object, new on each run, and llenaCartaPorte31 starts the complement
// itself, so there is no call to Nuevo.
void agregaCartaPorte31(TimbradoCFDI &road, TCFD &cfd, const ComplementosCFDIVenta &c) {
    if (!c.cartaPorte31) return;
    const CartaPorteCFDI &cp = *c.cartaPorte31;
    road.AgregarComplemento(cfd, [&cp](TCFD &e) {
        CartaPorte31_Obj::TCartaPorte31 holder;
        llenaCartaPorte31(cp, holder);
        holder.AgregarAComprobante(e);
    });
}

void agregaCartaPorte20(TimbradoCFDI &road, TCFD &cfd, const ComplementosCFDIVenta &c) {
    if (!c.cartaPorte20) return;
    const CartaPorteCFDI &cp = *c.cartaPorte20;
    road.AgregarComplemento(cfd, [&cp](TCFD &e) {
        CartaPorte20_Obj::TCartaPorte20 holder;
        // Uses the invoice's own filler, not llenaCartaPorte20: it also writes each location's id
        // and distance, and the detail of the goods.
        llenaCartaPorte20Factura(cp, holder);
        holder.AgregarAComprobante(e);
    });
}

// The retailer's structure AMC 8.1 with the document's purchase order; the
// holder starts empty, so a complement never keeps values of an earlier
// document.
void agregaDetallista(TimbradoCFDI &road, TCFD &cfd, const ComplementosCFDIVenta &c) {
    // Filled by complementosCFDIVenta for 3.3 documents marked for it, so a 4.0 document leaves
    // here.
    if (!c.detallista) return;
    const DetallistaCFDI &x = *c.detallista;
    road.AgregarComplemento(cfd, [&x](TCFD &e) {
        auto &holder = detallista_Obj::Detallista();
        holder.Nuevo();
        detallista_Intf::TXMLDetallista *d = holder.Complemento;
        // Apart from the purchase order, every value written in this complement is fixed and the
        // same for each document.
        d->Set_documentStructureVersion(QStringLiteral("AMC8.1"));
        d->Set_documentStatus(QStringLiteral("ORIGINAL"));
        d->Get_requestForPaymentIdentification()->Set_entityType(QStringLiteral("INVOICE"));
        auto *pedido = d->Get_orderIdentification()->Get_referenceIdentification()->Add();
        pedido->Set_type(QStringLiteral("ON"));
        // The order number goes between two # signs: 4500 is written as "#4500#".
        pedido->SetText(QStringLiteral("#") + x.ordenCompra + QStringLiteral("#"));
        d->Get_AdditionalInformation()->Add()->Set_type(QStringLiteral("ATZ"));
        d->Get_DeliveryNote()->Get_referenceIdentification()->Add(QStringLiteral("1"));
        d->Get_buyer()->Set_gln(QStringLiteral("0000000000001"));
        d->Get_buyer()->Get_contactInformation()->Get_personOrDepartmentName()->Set_text(QStringLiteral("0101"));
        holder.AgregarAComprobante(e);
    });
}

// The builder writes the nodes in the schema's order: properties,
// operation, notary, sellers, buyers.
void agregaNotarios(TimbradoCFDI &road, TCFD &cfd, const NotariosCFDI &n) {
    // Takes the notary data already out of its optional, so the caller must check that there is
    // some. It is captured by reference and must outlive the run of the lambda.
    road.AgregarComplemento(cfd, [&n](TCFD &e) {
        auto &holder = NotariosPublicos_Obj::NotariosPublicos();
        holder.Nuevo();
        NotariosPublicos_Intf::TXMLNotariosPublicos *raiz = holder.Complemento;
        NotariosPublicos_Intf::TXMLDescInmuebles *inmuebles = raiz->Get_DescInmuebles();
        for (const NotariosCFDI::Inmueble &i : n.inmuebles) {
            NotariosPublicos_Intf::TXMLDescInmueble *x = inmuebles->Add();
            x->Set_TipoInmueble(i.tipo);
            x->Set_Calle(i.calle);
            x->Set_NoExterior(i.noExterior);
            x->Set_NoInterior(i.noInterior);
            x->Set_Colonia(i.colonia);
            x->Set_Localidad(i.localidad);
            x->Set_Referencia(i.referencia);
            x->Set_Municipio(i.municipio);
            x->Set_Estado(i.estado);
            x->Set_Pais(i.pais);
            x->Set_CodigoPostal(i.codigoPostal);
        }
        NotariosPublicos_Intf::TXMLDatosOperacion *op = raiz->Get_DatosOperacion();
        op->Set_NumInstrumentoNotarial(n.numInstrumento);
        // An invalid date formats as an empty string in Qt, so a header without a signing date
        // leaves this value empty.
        op->Set_FechaInstNotarial(n.fechaInstrumento.toString(QStringLiteral("yyyy-MM-dd")));
        op->Set_MontoOperacion(plano(n.montoOperacion));
        op->Set_Subtotal(plano(n.subtotal));
        op->Set_IVA(plano(n.iva));
        NotariosPublicos_Intf::TXMLDatosNotario *no = raiz->Get_DatosNotario();
        no->Set_CURP(n.curpNotario);
        no->Set_NumNotaria(n.numNotaria);
        no->Set_EntidadFederativa(n.entidadNotaria);
        no->Set_Adscripcion(n.adscripcion);
        // Writes one side of the operation, sellers or buyers. The two sides have different node
        // types, so the caller passes the getters for the list and for the single person. With
        // joint ownership, three persons give three entries with their percentages; without it,
        // only the single node is written.
        const auto lado = [](auto *l, bool copro, const std::vector<NotariosCFDI::Persona> &personas, auto listaDe,
                             auto unoDe) {
            l->Set_CoproSocConyugalE(copro ? QStringLiteral("Si") : QStringLiteral("No"));
            if (copro) {
                auto *lista = listaDe(l);
                for (const NotariosCFDI::Persona &p : personas) {
                    auto *x = lista->Add();
                    x->Set_Nombre(p.nombre);
                    x->Set_ApellidoPaterno(p.apPaterno);
                    x->Set_ApellidoMaterno(p.apMaterno);
                    x->Set_RFC(p.rfc);
                    x->Set_CURP(p.curp);
                    x->Set_Porcentaje(plano(p.porcentaje));
                }
                return;
            }
            // Without joint ownership the first person read is the one written, with no
            // percentage, and any others are not. An empty list gives a blank person, so the node
            // is still created and front() is not called on an empty vector.
            const NotariosCFDI::Persona p = personas.empty() ? NotariosCFDI::Persona{} : personas.front();
            auto *x = unoDe(l);
            x->Set_Nombre(p.nombre);
            x->Set_ApellidoPaterno(p.apPaterno);
            x->Set_ApellidoMaterno(p.apMaterno);
            x->Set_RFC(p.rfc);
            x->Set_CURP(p.curp);
        };
        // Sellers go before buyers, and each side follows its own flag: one may be written as a
        // list and the other as a single person.
        lado(
            raiz->Get_DatosEnajenante(), n.coproSocConyugalE, n.enajenantes,
            [](auto *l) { return l->Get_DatosEnajenantesCopSC(); }, [](auto *l) { return l->Get_DatosUnEnajenante(); });
        lado(
            raiz->Get_DatosAdquiriente(), n.coproSocConyugalA, n.adquirientes,
            [](auto *l) { return l->Get_DatosAdquirientesCopSC(); }, [](auto *l) { return l->Get_DatosUnAdquiriente(); });
        holder.AgregarAComprobante(e);
    });
}

namespace {

// Both versions are filled alike; 1.1 adds the operation type and a
// subdivision of 0, which 2.0 no longer has.
template <class Raiz>
void llenaComercioExterior(Raiz *ce, const ComercioExteriorCFDI &x) {
    ce->Set_MotivoTraslado(x.motivoTraslado);
    // The requires test asks whether this root type has the setter, and the call is compiled only
    // if it does. The same test, negated, further down marks 2.0, so giving the 2.0 binding this
    // setter would also stop the receiver's tax id from being written.
    if constexpr (requires { ce->Set_TipoOperacion(QString()); }) ce->Set_TipoOperacion(x.tipoOperacion);
    ce->Set_ClaveDePedimento(x.clavePedimento);
    // The certificate flag is derived from its number: 1 when there is one, 0 when it is empty.
    ce->Set_CertificadoOrigen(x.numCertificadoOrigen.isEmpty() ? 0 : 1);
    ce->Set_NumCertificadoOrigen(x.numCertificadoOrigen);
    ce->Set_NumeroExportadorConfiable(x.numExportador);
    ce->Set_Incoterm(x.incoterm);
    if constexpr (requires { ce->Set_Subdivision(0); }) ce->Set_Subdivision(0);
    ce->Set_TipoCambioUSD(plano(x.tipoCambioUSD));
    // This is the total worked out from the document, not the typed one, so it goes with the
    // worked-out value of each good written below.
    ce->Set_TotalUSD(x.totalUSD.toString(2));
    // From here on the address, recipient and goods nodes use the same 1.1 interface types for
    // both versions, which is what lets one template fill them.
    ComplementoComExterior_Intf::TXMLDomicilio *de = ce->Get_Emisor()->Get_Domicilio();
    de->Set_Calle(x.emisor.calle);
    de->Set_Estado(x.emisor.estado);
    de->Set_Pais(x.emisor.pais);
    de->Set_CodigoPostal(x.emisor.codigoPostal);
    // 2.0 states the foreign receiver's tax id; 1.1 (CFDI 3.3) keeps it in
    // the comprobante's receiver.
    if constexpr (!requires { ce->Set_TipoOperacion(QString()); })
        if (!x.numRegIdTribReceptor.isEmpty()) ce->Get_Receptor()->Set_NumRegIdTrib(x.numRegIdTribReceptor);
    ComplementoComExterior_Intf::TXMLDomicilioR *dr = ce->Get_Receptor()->Get_Domicilio();
    dr->Set_Calle(x.receptor.calle);
    dr->Set_Estado(x.receptor.estado);
    dr->Set_Pais(x.receptor.pais);
    dr->Set_CodigoPostal(x.receptor.codigoPostal);
    // One recipient with one address is added in every case, even when its fields are empty.
    ComplementoComExterior_Intf::TXMLDestinatario *d = ce->Get_Destinatario()->Add();
    d->Set_NumRegIdTrib(x.numRegIdTrib);
    d->Set_Nombre(x.nomDestinatario);
    ComplementoComExterior_Intf::TXMLDomicilioD *dd = d->Add();
    dd->Set_Calle(x.destinatario.calle);
    dd->Set_Estado(x.destinatario.estado);
    dd->Set_Pais(x.destinatario.pais);
    dd->Set_CodigoPostal(x.destinatario.codigoPostal);
    ComplementoComExterior_Intf::TXMLMercancias *ms = ce->Get_Mercancias();
    for (const ComercioExteriorCFDI::Mercancia &g : x.mercancias) {
        ComplementoComExterior_Intf::TXMLMercancia *m = ms->Add();
        m->Set_NoIdentificacion(g.noIdentificacion);
        m->Set_FraccionArancelaria(g.fraccionArancelaria);
        // Quantities go up to three decimals and unit values up to four, with no trailing zeros
        // beyond the second: a quantity of 2.5 is written as "2.50".
        m->Set_CantidadAduana(cifraAduana(g.cantidadAduana, 3));
        m->Set_UnidadAduana(g.unidadAduana);
        m->Set_ValorUnitarioAduana(cifraAduana(g.valorUnitarioAduana, 4));
        m->Set_ValorDolares(g.valorDolares.toString(2));
        // Every description of the good; the optional parts only when given.
        for (const ComercioExteriorFactura::Descripcion &e : g.descripciones) {
            ComplementoComExterior_Intf::TXMLDescripcionesEspecificas *de = m->Add();
            de->Set_Marca(e.marca);
            if (!e.modelo.isEmpty()) de->Set_Modelo(e.modelo);
            if (!e.subModelo.isEmpty()) de->Set_SubModelo(e.subModelo);
            if (!e.numeroSerie.isEmpty()) de->Set_NumeroSerie(e.numeroSerie);
        }
    }
}

}  // namespace

// The version picks both the holder and the root type that the template fills, so `v40` must agree
// with the version of the comprobante. It is captured by value, whereas `x` is a reference and
// must outlive the run of the lambda.
void agregaComercioExterior(TimbradoCFDI &road, TCFD &cfd, const ComercioExteriorCFDI &x, bool v40) {
    road.AgregarComplemento(cfd, [&x, v40](TCFD &e) {
        if (v40) {
            // For 4.0 the receiver's country and tax id are also passed to the comprobante's own
            // receiver, outside the complement. The 3.3 branch does not touch that node.
            escribeResidenciaExtranjera(e.Comprobante->Get_Receptor(), x.receptor.pais, x.numRegIdTribReceptor);
            auto &holder = ComercioExterior20_Obj::ComercioExterior20();
            holder.Nuevo();
            llenaComercioExterior(holder.Complemento, x);
            holder.AgregarAComprobante(e);
        } else {
            auto &holder = ComplementoComExt_Obj::ComplementoComExt();
            holder.Nuevo();
            llenaComercioExterior(holder.Complemento, x);
            holder.AgregarAComprobante(e);
        }
    });
}

}  // namespace qv::documents
