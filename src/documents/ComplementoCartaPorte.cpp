/*
 * Builds the carta porte complement of an invoice in two stages. The read stage gathers the stored
 * rows into a CartaPorteCFDI and turns the names in its addresses into SAT keys, giving up on the
 * whole when a required key is not found. The write stage copies that structure into a 2.0 or 3.1
 * XML binding through one template, so both versions share its rules. What cartaPorte20Factura
 * reads belongs with llenaCartaPorte20Factura: that pair keeps the captured order of the locations
 * and states each one's own id and distance.
 */
#include "documents/ComplementoCartaPorte.h"

#include "cfdi/bindings/CartaPorte20_Intf.h"
#include "cfdi/bindings/CartaPorte20_Obj.h"
#include "cfdi/bindings/CartaPorte31_Intf.h"
#include "cfdi/bindings/CartaPorte31_Obj.h"
#include "platform/db/Query.h"
#include "documents/FormatosFactura.h"

#include <type_traits>

namespace qv::documents {

namespace {

// A six-decimal value kept as exact text beside its four-decimal copy: the
// exact text when there is one, else the copy, in the shortest form.
QString exactoCP(const db::Query &q, const char *exacto, const char *redondeado) {
    QString t = q.field(QString::fromLatin1(exacto)).asString().trimmed();
    if (t.isEmpty()) return plano(q.field(QString::fromLatin1(redondeado)).asCurrency());
    // Zeros are cut only after a decimal point: "12.500000" becomes "12.5" and "3.000000" becomes
    // "3", while "100" keeps its zeros. The text is never turned into a number, so decimals beyond
    // the fourth survive.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t;
}

// The SAT key of a catalogue column, else the text the row keeps.
QString claveOTextoCP(const db::Query &q, const char *clave, const char *texto) {
    const QString k = q.field(QString::fromLatin1(clave)).asString().trimmed();
    return k.isEmpty() ? q.field(QString::fromLatin1(texto)).asString().trimmed() : k;
}

DomicilioCP domicilioDeCP(const db::Query &q) {
    const auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString().trimmed(); };
    DomicilioCP d;
    d.calle = t("calle");
    d.numExterior = t("numeroexterior");
    d.numInterior = t("numerointerior");
    d.colonia = t("colonia");
    d.localidad = t("localidad");
    d.referencia = t("referencia");
    d.municipio = t("municipio");
    d.estado = claveOTextoCP(q, "cveestado", "estado");
    d.pais = t("cvepais");
    // Kept untrimmed, unlike the other parts; clavesDomicilioCP trims its own copy before it
    // queries with it.
    d.codigoPostal = q.field(QStringLiteral("codigopostal")).asString();
    return d;
}

// Names compared as the SAT lists them and as people type them: without
// accents, in capitals, with single blanks.
QString plegado(const QString &texto) {
    // Form D splits an accented letter into its base letter and a combining mark, and the loop
    // drops the mark: " Querétaro " ends as "QUERETARO". The tilde of the Ñ goes the same way, so
    // "Peña" and "Pena" compare as equal.
    const QString d = texto.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    for (const QChar ch : d)
        if (ch.category() != QChar::Mark_NonSpacing) r += ch;
    return r.toUpper().simplified();
}

bool soloDigitos(const QString &t, int cuantos) {
    if (t.size() != cuantos) return false;
    for (const QChar ch : t)
        if (!ch.isDigit()) return false;
    return true;
}

// The key of the catalogue row (columns "clave" and "nombre") whose key or
// name is `texto`; empty when none.
QString claveEnCatalogo(db::Connection &c, const QString &sql, const std::vector<std::pair<QString, QString>> &params,
                        const QString &texto) {
    db::Query q(c, sql);
    for (const auto &[nombre, valor] : params) q.bind(nombre, valor);
    const QString buscado = plegado(texto);
    QString clave;
    // The rows are compared here and not in the SQL, because both sides must go through plegado.
    // The first match in the query's order wins, so the ORDER BY decides between two rows whose
    // names fold to the same text.
    for (q.open(); !q.eof() && clave.isEmpty(); q.next()) {
        const QString k = q.field(QStringLiteral("clave")).asString().trimmed();
        if (plegado(k) == buscado || plegado(q.field(QStringLiteral("nombre")).asString()) == buscado) clave = k;
    }
    q.close();
    return clave;
}

QString fechaHoraCP(const QDateTime &f) {
    return f.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Both versions share node and attribute names; 3.1 adds the IdCCP and the
// vehicle's gross weight.
// A 3.3 invoice's 2.0 (`factura20`) states each location's id and own
// distance, the goods' detail and the operator's node always.
template <class Root>
void llenaCartaPorte(const CartaPorteCFDI &cp, Root *r, bool v31, bool factura20 = false) {
    // Written as "No" for every document: nothing in CartaPorteCFDI as used here marks a transport
    // as international.
    r->SetTranspInternac(QStringLiteral("No"));
    r->SetTotalDistRec(plano(cp.totalDistRec));

    for (const UbicacionCP &u : cp.ubicaciones) {
        auto *ub = r->GetUbicaciones()->Add();
        ub->SetTipoUbicacion(u.origen ? QStringLiteral("Origen") : QStringLiteral("Destino"));
        if (factura20) ub->SetIDUbicacion(u.idUbicacion);
        ub->SetRFCRemitenteDestinatario(u.rfc);
        ub->SetNombreRemitenteDestinatario(u.nombre);
        ub->SetNumRegIdTrib(u.numRegIdTrib);
        ub->SetFechaHoraSalidaLlegada(fechaHoraCP(u.fechaHora));
        // A 3.3 invoice states the distance of each location when it is above zero. Otherwise the
        // origin carries none and the destination states the total: with a total of 120, the
        // origin has no attribute and the destination says 120.
        if (factura20) {
            if (u.distancia > Currency()) ub->SetDistanciaRecorrida(plano(u.distancia));
        } else if (!u.origen && cp.totalDistRec > Currency()) {
            ub->SetDistanciaRecorrida(plano(cp.totalDistRec));
        }
        escribeDomicilioCP(ub->GetDomicilio(), u.domicilio);
    }

    auto *merc = r->GetMercancias();
    merc->SetPesoBrutoTotal(plano(cp.pesoBrutoTotal));
    merc->SetUnidadPeso(cp.unidadPeso);
    merc->SetNumTotalMercancias(cp.numTotalMerc);
    for (const MercanciaCFDI &m : cp.mercancias) {
        auto *x = merc->GetMercancia()->Add();
        x->SetBienesTransp(m.bienesTransp);
        x->SetDescripcion(m.descripcion);
        // The quantity, like the value of the goods below, is already text from exactoCP and is
        // written as it is; passing it through a Currency would cut it to four decimals.
        x->SetCantidad(m.cantidad);
        x->SetClaveUnidad(m.claveUnidad);
        x->SetUnidad(m.unidad);
        x->SetDimensiones(m.dimensiones);
        // A "0" from the catalogue leaves the attribute out altogether, even when the row's own
        // flag is on. With any other value, blank included, the flag chooses between the two
        // words.
        if (m.peligrosoCatalogo.trimmed() != QLatin1String("0"))
            x->SetMaterialPeligroso(m.materialPeligroso ? QStringLiteral("Sí") : QStringLiteral("No"));
        x->SetCveMaterialPeligroso(m.cveMaterialPeligroso);
        x->SetEmbalaje(m.embalaje);
        x->SetPesoEnKg(plano(m.pesoEnKg));
        x->SetValorMercancia(m.valorMercancia);
        x->SetMoneda(m.moneda);
        // The requires test is settled at compile time, so the template also builds for a binding
        // whose goods node has no such getter. At run time the node is reached only when a weight
        // or the piece count is above zero, and then all of its values are written, even those
        // that are zero.
        if constexpr (requires { x->GetDetalleMercancia(); })
            if (factura20 && (m.pesoBruto > Currency() || m.pesoNeto > Currency() || m.pesoTara > Currency() ||
                              m.numPiezas > 0)) {
                auto *dm = x->GetDetalleMercancia();
                dm->SetUnidadPesoMerc(cp.unidadPeso);
                dm->SetPesoBruto(plano(m.pesoBruto));
                dm->SetPesoNeto(plano(m.pesoNeto));
                dm->SetPesoTara(plano(m.pesoTara));
                dm->SetNumPiezas(m.numPiezas);
            }
    }

    auto *at = merc->GetAutotransporte();
    at->SetPermSCT(cp.permSCT);
    at->SetNumPermisoSCT(cp.numPermisoSCT);
    auto *iv = at->GetIdentificacionVehicular();
    iv->SetConfigVehicular(cp.configVehicular);
    // Tested at compile time like the goods' detail, so a binding without this setter still
    // builds; v31 then decides at run time.
    if constexpr (requires { iv->SetPesoBrutoVehicular(QString()); })
        if (v31) iv->SetPesoBrutoVehicular(plano(cp.pesoBrutoVehicular));
    iv->SetPlacaVM(cp.placaVM);
    iv->SetAnioModeloVM(cp.anioModeloVM);
    auto *seg = at->GetSeguros();
    seg->SetAseguraRespCivil(cp.aseguraRespCivil);
    seg->SetPolizaRespCivil(cp.polizaRespCivil);
    seg->SetAseguraMedAmbiente(cp.aseguraMedAmbiente);
    seg->SetPolizaMedAmbiente(cp.polizaMedAmbiente);
    seg->SetAseguraCarga(cp.aseguraCarga);
    seg->SetPolizaCarga(cp.polizaCarga);
    // A trailer needs both its subtype and its plate; with only one of them no entry is added.
    if (!cp.subTipoRem.trimmed().isEmpty() && !cp.placaRemolque.trimmed().isEmpty()) {
        auto *rem = at->GetRemolques()->Add();
        rem->SetSubTipoRem(cp.subTipoRem.trimmed());
        rem->SetPlaca(cp.placaRemolque.trimmed());
    }

    // Add creates the node, so it is guarded: outside a 3.3 invoice a figure appears when its type
    // or its RFC is known, and a licence or a name alone does not bring one in.
    if (factura20 || !cp.tipoFigura.isEmpty() || !cp.rfcFigura.isEmpty()) {
        auto *tf = r->GetFiguraTransporte()->Add();
        tf->SetTipoFigura(cp.tipoFigura);
        tf->SetRFCFigura(cp.rfcFigura);
        tf->SetNumLicencia(cp.numLicencia);
        tf->SetNombreFigura(cp.nombreFigura);
        tf->SetNumRegIdTribFigura(cp.numRegIdTribFigura);
        if (cp.domicilioFigura) escribeDomicilioCP(tf->GetDomicilio(), *cp.domicilioFigura);
    }
}

}  // namespace

// Replaces the names in a Mexican address with SAT keys, in place, and answers the reason when it
// cannot; an empty answer means the address was accepted. The state goes first because the
// municipality and locality are searched under its key, while the colony depends on the postal
// code alone. A refusal can leave the address half converted: when the colony fails, the state is
// already a key.
QString clavesDomicilioCP(db::Connection &c, DomicilioCP &d) {
    // An address of another country keeps its text as typed and is accepted. A blank country is
    // not "MEX" either, so it takes the same way out.
    if (d.pais.trimmed().toUpper() != QLatin1String("MEX")) return {};
    const QString cp = d.codigoPostal.trimmed();

    const QString estado = claveEnCatalogo(
        c,
        QStringLiteral(
            "SELECT cveestado AS clave, nomestado AS nombre FROM \"cat estado\" WHERE cvepais = :p ORDER BY cveestado"),
        {{QStringLiteral("p"), QStringLiteral("MEX")}}, d.estado);
    if (estado.isEmpty()) return QStringLiteral("El estado %1 no está en el catálogo del SAT").arg(d.estado.trimmed());
    // claveEnCatalogo matches keys as well as names, so a state that already came as its key goes
    // through unchanged.
    d.estado = estado;

    // The postal code's own municipality and locality, when it is in the
    // catalogue and in that state.
    QString municipioCP, localidadCP;
    {
        db::Query q(c, QStringLiteral("SELECT cveestado, cvemunicipio, cvelocalidad FROM "
                                      "conta_general.\"catcp codigospostales\" WHERE cvecodpostal = :cp"));
        q.bind(QStringLiteral("cp"), cp);
        q.open();
        // The state must agree before the postal code may supply anything: a mistyped code that
        // belongs to another state would otherwise bring in that state's municipality. Both
        // fallbacks stay empty when it does not agree or is not listed.
        if (!q.eof() && q.field(QStringLiteral("cveestado")).asString().trimmed() == estado) {
            municipioCP = q.field(QStringLiteral("cvemunicipio")).asString().trimmed();
            localidadCP = q.field(QStringLiteral("cvelocalidad")).asString().trimmed();
        }
        q.close();
    }
    const auto clavePorEstado = [&](const QString &texto, const char *tabla, const char *columna, int digitos,
                                    const QString &delCodigo) {
        const QString t = texto.trimmed();
        // A field left blank stays blank; the postal code's own key only stands in for a name that
        // was given and not found.
        if (t.isEmpty()) return QString();
        // Text with the exact number of digits is taken for a key without a lookup. "039" passes
        // as a municipality, while "39" is searched for in the catalogue and, when not found
        // there, gives way to the postal code's key.
        if (soloDigitos(t, digitos)) return t;
        // Table and column names cannot be bound as parameters, so they are placed in the text;
        // they come only from the literals in the two calls below, while the state is bound.
        const QString k =
            claveEnCatalogo(c,
                            QStringLiteral("SELECT %1 AS clave, descripcion AS nombre FROM conta_general.\"%2\" "
                                           "WHERE cveestado = :e ORDER BY %1")
                                .arg(QString::fromLatin1(columna), QString::fromLatin1(tabla)),
                            {{QStringLiteral("e"), estado}}, t);
        // The fallback may itself be empty. An unknown municipality or locality then ends as a
        // blank field and does not refuse the address, unlike an unknown state or colony.
        return k.isEmpty() ? delCodigo : k;
    };
    d.municipio = clavePorEstado(d.municipio, "catcp municipio", "cvemunicipio", 3, municipioCP);
    d.localidad = clavePorEstado(d.localidad, "catcp localidad", "cvelocalidad", 2, localidadCP);

    const QString colonia = d.colonia.trimmed();
    // The colony is optional: without one the address is complete at this point.
    if (colonia.isEmpty()) return {};
    db::Query q(c,
                QStringLiteral("SELECT COUNT(*) AS n FROM conta_general.\"catcp colonia\" WHERE clavecodpostal = :cp"));
    q.bind(QStringLiteral("cp"), cp);
    q.open();
    // Tells whether the catalogue lists any colony for this postal code. If it does, the colony
    // must be one of them, by key or by name. If not, there are no names to search and only the
    // form can be checked: "0347" passes and "Centro" is refused. COUNT always returns one row, so
    // no end-of-data test is needed.
    const bool catalogo = q.field(QStringLiteral("n")).asInt64() > 0;
    q.close();
    if (catalogo) {
        // The search overwrites d.colonia, with an empty text on a miss, so the message below
        // takes the name from the local copy.
        d.colonia = claveEnCatalogo(
            c,
            QStringLiteral("SELECT clavecolonia AS clave, nomcolonia AS nombre FROM conta_general.\"catcp colonia\" "
                           "WHERE clavecodpostal = :cp ORDER BY clavecolonia"),
            {{QStringLiteral("cp"), cp}}, colonia);
        if (d.colonia.isEmpty())
            return QStringLiteral("La colonia %1 no está en el catálogo del SAT para el código postal %2")
                .arg(colonia, cp);
    } else if (!soloDigitos(colonia, 4)) {
        return QStringLiteral("La colonia %1 no es una clave de colonia del SAT (cuatro dígitos)").arg(colonia);
    }
    return {};
}

namespace {

// The carta porte's rows; a 3.3 invoice's 2.0 (`factura20`) takes its
// locations as cartaPorte20Factura says.
std::optional<CartaPorteCFDI> leeCartaPorte(db::Connection &c, int idFactura, QString *error, bool factura20) {
    // One query object serves all the reads in turn. Each call replaces its SQL, binds the invoice
    // and opens it already on the first row, so whatever is needed from the previous result must
    // have been copied by then.
    const auto abre = [&c, idFactura](db::Query &q, const QString &sql) {
        q.setSql(sql);
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
    };
    db::Query q(c);
    abre(q, QStringLiteral("SELECT idccp, totaldistreckm, pesobrutototal, numtotalmerc, claveunidad "
                           "FROM vista_facturas_carta_porte WHERE idfactura = :f"));
    // Without a header row the invoice has no carta porte. The error text is not touched, which
    // lets a caller that passed it empty tell this case from a refused address.
    if (q.eof()) return std::nullopt;
    CartaPorteCFDI cp;
    cp.idCCP = q.field(QStringLiteral("idccp")).asString().trimmed();
    cp.totalDistRec = q.field(QStringLiteral("totaldistreckm")).asCurrency();
    cp.pesoBrutoTotal = q.field(QStringLiteral("pesobrutototal")).asCurrency();
    cp.numTotalMerc = int(q.field(QStringLiteral("numtotalmerc")).asInt64());
    cp.unidadPeso = q.field(QStringLiteral("claveunidad")).asString().trimmed();
    q.close();

    // Origins first, each type in its numbering order; a 3.3 invoice's in
    // the order captured, with the keys chosen (read from the table: a view
    // of an older database does not carry the columns added since).
    if (factura20)
        abre(q, QStringLiteral("SELECT u.*, COALESCE(pa.cvepais, '') AS cvepais, COALESCE(est.cveestado, '') "
                               "AS cveestado, COALESCE(col.clavecolonia, '') AS clavecoloniasat "
                               "FROM \"facturas carta porte ubicaciones\" u "
                               "LEFT JOIN \"cat pais\" pa ON pa.idcatpais = u.idpais "
                               "LEFT JOIN \"cat estado\" est ON est.idcatestado = u.idcatestado "
                               "LEFT JOIN conta_general.\"catcp colonia\" col ON col.idcatcpcolonia = u.idcatcpcolonia "
                               "WHERE u.idfactura = :f ORDER BY u.idfacturacpubicacion"));
    else
        abre(q, QStringLiteral("SELECT * FROM vista_facturas_carta_porte_ubicaciones WHERE idfactura = :f "
                               "ORDER BY CASE WHEN tipoubicacion = 'Origen' THEN 0 ELSE 1 END, numubicacion, "
                               "idfacturacpubicacion"));
    for (; !q.eof(); q.next()) {
        const auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString().trimmed(); };
        UbicacionCP u;
        // Any type other than "Origen" counts as a destination, in step with the CASE that orders
        // the view's rows.
        u.origen = t("tipoubicacion") == QLatin1String("Origen");
        u.idUbicacion = t("idubicacion");
        u.rfc = t("rfcremdest");
        u.nombre = t("nomremdest");
        u.numRegIdTrib = t("numregidtribremdest");
        u.fechaHora = q.field(QStringLiteral("fechahorasalidallegada")).asDateTime();
        u.distancia = q.field(QStringLiteral("distreckm")).asCurrency();
        u.domicilio = domicilioDeCP(q);
        // The key chosen from the catalogue wins over the text of the row, and the text stays when
        // no key was chosen. For the locality the row's own value is tried first and
        // nombrelocalidad fills in when it is blank. Names that remain are turned into keys by
        // clavesDomicilioCP at the end.
        if (factura20) {
            const auto claveONombre = [](const QString &clave, const QString &nombre) {
                return clave.isEmpty() ? nombre : clave;
            };
            u.domicilio.colonia = claveONombre(t("clavecoloniasat"), u.domicilio.colonia);
            u.domicilio.localidad = claveONombre(u.domicilio.localidad, t("nombrelocalidad"));
            u.domicilio.municipio = claveONombre(t("clavemunicipio"), u.domicilio.municipio);
        }
        cp.ubicaciones.push_back(u);
    }
    q.close();

    // The catalogue is kept per company, so the join takes the company from the invoice itself;
    // without that condition another company's entry could decide the hazard or repeat the row.
    // The left joins keep goods that have no entry, with a blank peligrosocatalogo.
    abre(q, QStringLiteral("SELECT m.*, COALESCE(pe.matpeligroso, '') AS peligrosocatalogo "
                           "FROM vista_facturas_carta_porte_mercancias m "
                           "LEFT JOIN facturas f ON f.idfactura = m.idfactura "
                           "LEFT JOIN \"catcp catalogo productos servicios empresa\" pe "
                           "ON pe.idcatcpcatprodserv = m.idcatcpcatprodserv AND pe.idempresa = f.idempresa "
                           "WHERE m.idfactura = :f ORDER BY m.idfacturacpmercancia"));
    for (; !q.eof(); q.next()) {
        const auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString().trimmed(); };
        MercanciaCFDI m;
        m.bienesTransp = t("cvebienestransp");
        m.descripcion = t("nombienestransp");
        m.cantidad = exactoCP(q, "cantidadexacta", "cantidad");
        m.claveUnidad = t("cveunidad");
        m.unidad = t("unidad").isEmpty() ? t("nomunidad") : t("unidad");
        m.dimensiones = t("dimensiones");
        m.materialPeligroso = q.field(QStringLiteral("materialpeligroso")).asBoolean();
        // A goods key outside the company's catalogue says nothing of its
        // hazard: the stored flag alone decides, and "No" is then left out.
        m.peligrosoCatalogo = t("peligrosocatalogo");
        // For goods without an entry, a flag that is off becomes "0" and the attribute is omitted,
        // while a flag that is on leaves the blank, which llenaCartaPorte writes as "Sí".
        if (m.peligrosoCatalogo.isEmpty() && !m.materialPeligroso) m.peligrosoCatalogo = QStringLiteral("0");
        m.cveMaterialPeligroso = t("cvematpelig");
        m.embalaje = t("cvetipoembalaje");
        m.pesoEnKg = q.field(QStringLiteral("pesoenkg")).asCurrency();
        m.valorMercancia = exactoCP(q, "valormercanciaexacto", "valormercancia");
        m.moneda = t("cvemoneda");
        m.pesoBruto = q.field(QStringLiteral("pesobruto")).asCurrency();
        m.pesoNeto = q.field(QStringLiteral("pesoneto")).asCurrency();
        m.pesoTara = q.field(QStringLiteral("pesotara")).asCurrency();
        m.numPiezas = int(q.field(QStringLiteral("numpiezas")).asInt64());
        cp.mercancias.push_back(m);
    }
    q.close();

    abre(q, QStringLiteral("SELECT * FROM vista_facturas_carta_porte_autotransporte WHERE idfactura = :f "
                           "ORDER BY idfacturacpautotransporte"));
    // Only the row with the lowest id is used. Without one the vehicle, insurance and trailer
    // fields stay at their defaults and the carta porte is still returned.
    if (!q.eof()) {
        const auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString().trimmed(); };
        cp.permSCT = t("cvetipopermiso");
        cp.numPermisoSCT = t("numpermisosct");
        cp.configVehicular = t("cveconfigauto");
        cp.pesoBrutoVehicular = q.field(QStringLiteral("pesobrutovehicular")).asCurrency();
        cp.placaVM = t("placavm");
        cp.anioModeloVM = int(q.field(QStringLiteral("aniomodelovm")).asInt64());
        cp.aseguraRespCivil = t("nomsegrespcivil");
        cp.polizaRespCivil = t("polsegrespcivil");
        cp.aseguraMedAmbiente = t("nomsegmedambiente");
        cp.polizaMedAmbiente = t("polsegmedambiente");
        cp.aseguraCarga = t("nomsegcarga");
        cp.polizaCarga = t("polsegcarga");
        cp.subTipoRem = t("cvesubtiporem");
        cp.placaRemolque = t("placarem");
    }
    q.close();

    abre(q, QStringLiteral("SELECT * FROM vista_facturas_carta_porte_figura WHERE idfactura = :f "
                           "ORDER BY idfacturacpfigura"));
    // One figure at most, again the one with the lowest id; without a row its type and RFC stay
    // empty, and that is what llenaCartaPorte tests before adding the node.
    if (!q.eof()) {
        const auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString().trimmed(); };
        cp.tipoFigura = t("cvefigura");
        cp.rfcFigura = t("rfcfigura");
        cp.numLicencia = t("numlicencia");
        cp.nombreFigura = t("nombrefigura");
        cp.numRegIdTribFigura = t("numregidtribfigura");
        DomicilioCP d = domicilioDeCP(q);
        // The schema wants state, country and postcode in every address.
        if (!d.estado.isEmpty() && !d.pais.isEmpty() && !d.codigoPostal.trimmed().isEmpty()) cp.domicilioFigura = d;
    }
    q.close();

    QString rechazo;
    // The reference matters: the keys are written into the stored locations. After the first
    // refusal the remaining addresses are not converted, so the message names the first problem in
    // the order of the locations.
    for (UbicacionCP &u : cp.ubicaciones)
        if (rechazo.isEmpty()) rechazo = clavesDomicilioCP(c, u.domicilio);
    if (rechazo.isEmpty() && cp.domicilioFigura) rechazo = clavesDomicilioCP(c, *cp.domicilioFigura);
    // One address that cannot be given its keys withholds the whole carta porte, and the reason is
    // passed on only to a caller that gave a place for it.
    if (!rechazo.isEmpty()) {
        if (error) *error = rechazo;
        return std::nullopt;
    }
    return cp;
}

}  // namespace

// Returns the locations with the origins first, whatever order they were captured in.
std::optional<CartaPorteCFDI> cartaPorteGuardada(db::Connection &c, int idFactura, QString *error) {
    return leeCartaPorte(c, idFactura, error, false);
}

std::optional<CartaPorteCFDI> cartaPorte20Factura(db::Connection &c, int idFactura, QString *error) {
    return leeCartaPorte(c, idFactura, error, true);
}

void llenaCartaPorte31(const CartaPorteCFDI &cp, CartaPorte31_Obj::TCartaPorte31 &holder) {
    // Nuevo comes before Complemento is taken, so the pointer belongs to the document being
    // filled. The version and the IdCCP are set here because the shared template writes neither.
    holder.Nuevo();
    CartaPorte31_Intf::TXMLCartaPorte *r = holder.Complemento;
    r->SetVersion(QStringLiteral("3.1"));
    r->SetIdCCP(cp.idCCP);
    llenaCartaPorte(cp, r, true);
}

void llenaCartaPorte20(const CartaPorteCFDI &cp, CartaPorte20_Obj::TCartaPorte20 &holder) {
    holder.Nuevo();
    CartaPorte20_Intf::TXMLCartaPorte *r = holder.Complemento;
    r->SetVersion(QStringLiteral("2.0"));
    // No IdCCP is written for 2.0, even when the structure carries one.
    llenaCartaPorte(cp, r, false);
}

void llenaCartaPorte20Factura(const CartaPorteCFDI &cp, CartaPorte20_Obj::TCartaPorte20 &holder) {
    holder.Nuevo();
    CartaPorte20_Intf::TXMLCartaPorte *r = holder.Complemento;
    r->SetVersion(QStringLiteral("2.0"));
    // The last argument is the only difference from llenaCartaPorte20, so a change to what both
    // 2.0 forms have in common belongs in the template and reaches the two of them.
    llenaCartaPorte(cp, r, false, true);
}

}  // namespace qv::documents
