/*
 * Checks a parsed CFDI against the SAT's validation rules and returns the broken ones as a list of
 * key, field and text. The SAT's CSV catalogues and rule matrices are read on first use into one
 * shared Catalogos, and each later call works on that copy or gets the same load error. The public
 * functions near the end build a Revision over it, whose methods walk the XML through small
 * helpers that ignore namespace prefixes and treat absent nodes as empty. Amounts are read from
 * their text into long double and compared with a tolerance, because many rules depend on how many
 * decimals were written. ExigirReglasCFDI turns a non-empty list into an exception, while
 * ErrorFraccionArancelaria answers with text instead.
 */
#include "cfdi/ReglasCFDI.h"

#include "cfdi/ReglasCFDIDetalle.h"

#include "cfdi/CFDError.h"
#include "cfdi/TSelloDigital.h"
#include "platform/os/DataPath.h"

#include <pugixml.hpp>

#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <mutex>
#include <vector>

namespace reglascfdi {
namespace {

// ------------------------------------------------------------ the SAT's files

// RFC 4180 text: rows of fields, quotes doubled inside quoted fields.
QList<QStringList> leeCsv(const QString &ruta) {
    // An empty path counts as a file that was not found, so both cases end in the same ECFDError
    // and the caller never gets an empty table for a missing file.
    QFile f(ruta);
    if (ruta.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw ECFDError(QStringLiteral("No se encontró el archivo del SAT %1, que las reglas de validación leen.")
                            .arg(ruta.isEmpty() ? QStringLiteral("(datos sat)") : ruta));
    const QString texto = QString::fromUtf8(f.readAll());
    QList<QStringList> filas;
    QStringList fila;
    QString campo;
    // True between an opening and a closing quote. While it holds, commas and line breaks are
    // plain text of the field, so one row may span several lines of the file.
    bool comillas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (comillas) {
            if (c == u'"') {
                // Looks one character ahead to tell a doubled quote from a closing one: the text
                // "a ""b""" gives the field a "b". The extra ++i skips the second quote, which
                // would otherwise close the field.
                if (i + 1 < texto.size() && texto[i + 1] == u'"') {
                    campo += u'"';
                    ++i;
                } else {
                    comillas = false;
                }
            } else {
                campo += c;
            }
        } else if (c == u'"') {
            comillas = true;
        } else if (c == u',') {
            fila << campo;
            campo.clear();
        } else if (c == u'\n' || c == u'\r') {
            // Takes CR LF as one line end. Without the skip, the LF would end a second row holding
            // one empty field.
            if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') ++i;
            fila << campo;
            campo.clear();
            filas << fila;
            fila.clear();
        } else {
            campo += c;
        }
    }
    // Flushes a last row that has no line end after it. When the text does end with a line break,
    // both buffers are empty here and no extra row is added.
    if (!campo.isEmpty() || !fila.isEmpty()) {
        fila << campo;
        filas << fila;
    }
    return filas;
}

QString rutaSat(const QString &relativa) {
    // The path is relative to the data folder's sat directory, which holds both catalogs/ and
    // matrices/.
    return qv::os::dataPath(QStringLiteral("sat/") + relativa);
}

// A catalogue's rows by the names of its first row.
struct Tabla {
    QStringList columnas;
    QList<QStringList> filas;
    QString valor(const QStringList &fila, const char *columna) const {
        // Columns are found by name, so their order in the CSV is free. A column that is absent,
        // or a row too short to reach it, gives an empty string and no error, which the loaders
        // below then read as 0, false or an empty key.
        const qsizetype i = columnas.indexOf(QLatin1String(columna));
        return i >= 0 && i < fila.size() ? fila[i].trimmed() : QString();
    }
};

// A catalogue of the comprobante ("c_Moneda") or, with its folder, of a
// complement ("ccp31/ccp_31_materiales_peligrosos").
Tabla catalogo(const char *nombre) {
    // A slash marks a name that already carries its folder; the others belong to cfdi40. So
    // "c_Moneda" reads catalogs/csv/cfdi40/c_Moneda.csv, and "cce20/cce_20_incoterms" reads
    // catalogs/csv/cce20/cce_20_incoterms.csv.
    const QString archivo = QLatin1String(nombre).contains(u'/') ? QLatin1String(nombre)
                                                                 : QStringLiteral("cfdi40/") + QLatin1String(nombre);
    QList<QStringList> filas = leeCsv(rutaSat(QStringLiteral("catalogs/csv/%1.csv").arg(archivo)));
    Tabla t;
    // The heading row is taken out of the list, so the loops over filas see data rows only. An
    // empty file gives a table with no columns and no rows.
    if (!filas.isEmpty()) t.columnas = filas.takeFirst();
    t.filas = filas;
    return t;
}

// Turns the tax names of the rates catalogue into the codes that the XML's Impuesto attribute
// uses. Only the start of the text counts, so a name with words after IVA still gives 002; a text
// with none of the three prefixes is returned unchanged.
QString impuestoDeTexto(const QString &t) {
    if (t.startsWith(QLatin1String("IVA"))) return QStringLiteral("002");
    if (t.startsWith(QLatin1String("IEPS"))) return QStringLiteral("003");
    if (t.startsWith(QLatin1String("ISR"))) return QStringLiteral("001");
    return t;
}

// Keeps one column as a set, for catalogues where the rules ask only whether a code exists.
// Repeated codes collapse into one.
QSet<QString> ids(const Tabla &t, const char *columna = "id") {
    QSet<QString> r;
    for (const QStringList &f : t.filas) r.insert(t.valor(f, columna));
    return r;
}

// Reads the files one after another into a local object. The first missing file throws out of
// here, so a half-filled Catalogos never reaches the caller.
Catalogos cargaCatalogos() {
    Catalogos c;
    const Tabla monedas = catalogo("c_Moneda");
    for (const QStringList &f : monedas.filas)
        c.decimalesMoneda.insert(monedas.valor(f, "id"), monedas.valor(f, "decimales").toInt());
    // The two flags tell whether a natural or a legal person may have the regime; a cell other
    // than "1" means no.
    const Tabla regimenes = catalogo("c_RegimenFiscal");
    for (const QStringList &f : regimenes.filas)
        c.regimenes.insert(regimenes.valor(f, "id"), {regimenes.valor(f, "aplica_fisica") == QLatin1String("1"),
                                                      regimenes.valor(f, "aplica_moral") == QLatin1String("1")});
    const Tabla usos = catalogo("c_UsoCFDI");
    for (const QStringList &f : usos.filas) {
        Uso u{usos.valor(f, "aplica_fisica") == QLatin1String("1"),
              usos.valor(f, "aplica_moral") == QLatin1String("1"),
              {}};
        // The cell lists the receiver regimes allowed for this use, separated by commas. Empty
        // pieces are dropped, so an empty cell leaves an empty set, and with it no regime passes
        // rule CFDI40161.
        for (const QString &r : usos.valor(f, "regimenes_fiscales_receptores").split(u','))
            if (!r.trimmed().isEmpty()) u.regimenes.insert(r.trimmed());
        c.usos.insert(usos.valor(f, "id"), u);
    }
    c.unidades = ids(catalogo("c_ClaveUnidad"));
    c.exportaciones = ids(catalogo("c_Exportacion"));
    c.tiposComprobante = ids(catalogo("c_TipoDeComprobante"));
    c.metodosPago = ids(catalogo("c_MetodoPago"));
    c.objetosImp = ids(catalogo("c_ObjetoImp"));
    c.periodicidades = ids(catalogo("c_Periodicidad"));
    c.meses = ids(catalogo("c_Meses"));
    c.tiposRelacion = ids(catalogo("c_TipoRelacion"));
    c.materialesPeligrosos = ids(catalogo("ccp31/ccp_31_materiales_peligrosos"));
    // States, municipalities and localities are stored as "parent|code" pairs, since a code only
    // has meaning within its country or state. A lookup has to build its key in the same order
    // with the same bar.
    const Tabla estados = catalogo("c_Estado");
    for (const QStringList &f : estados.filas)
        c.estados.insert(estados.valor(f, "pais") + u'|' + estados.valor(f, "estado"));
    const Tabla municipios = catalogo("c_Municipio");
    for (const QStringList &f : municipios.filas)
        c.municipios.insert(municipios.valor(f, "estado") + u'|' + municipios.valor(f, "municipio"));
    const Tabla localidades = catalogo("c_Localidad");
    for (const QStringList &f : localidades.filas)
        c.localidades.insert(localidades.valor(f, "estado") + u'|' + localidades.valor(f, "localidad"));
    const Tabla paises = catalogo("c_Pais");
    for (const QStringList &f : paises.filas) {
        // The four maps share the country code as key. patronIdTributaria gets an entry for each
        // country even when its pattern is empty, and comprobante relies on that to test whether a
        // country exists.
        const QString id = paises.valor(f, "id");
        c.patronIdTributaria.insert(id, paises.valor(f, "patron_identidad_tributaria"));
        c.patronCodigoPostal.insert(id, paises.valor(f, "patron_codigo_postal"));
        c.validacionIdTributaria.insert(id, paises.valor(f, "validacion_identidad_tributaria"));
        c.agrupacionesPais.insert(id, paises.valor(f, "agrupaciones"));
    }
    c.incoterms = ids(catalogo("cce20/cce_20_incoterms"));
    c.unidadesAduana = ids(catalogo("cce20/cce_20_unidades_medida"));
    // One fraction can have several rows with different validity periods, so each key holds a
    // list. An empty date cell becomes an invalid QDate, which fraccionVigente reads as a period
    // without that limit.
    const Tabla fracciones = catalogo("cce20/cce_20_fracciones_arancelarias");
    for (const QStringList &f : fracciones.filas)
        c.fracciones[fracciones.valor(f, "fraccion")].push_back(
            {fracciones.valor(f, "texto"), fracciones.valor(f, "unidad"),
             QDate::fromString(fracciones.valor(f, "vigencia_desde"), Qt::ISODate),
             QDate::fromString(fracciones.valor(f, "vigencia_hasta"), Qt::ISODate)});
    const Tabla formas = catalogo("c_FormaPago");
    for (const QStringList &f : formas.filas) {
        // Reads a yes or no column of the current row; only the text "1" is a yes.
        const auto si = [&](const char *col) { return formas.valor(f, col) == QLatin1String("1"); };
        FormaPago p;
        p.rfcOrdenante = si("permite_banco_ordenante_rfc");
        p.cuentaOrdenante = si("permite_cuenta_ordenante");
        p.rfcBeneficiario = si("permite_banco_beneficiario_rfc");
        p.cuentaBeneficiario = si("permite_cuenta_beneficiario");
        p.tipoCadena = si("permite_tipo_cadena_pago");
        p.nombreBancoExt = si("requiere_banco_ordenante_nombre_ext");
        p.patronOrdenante = formas.valor(f, "patron_cuenta_ordenante");
        p.patronBeneficiario = formas.valor(f, "patron_cuenta_beneficiario");
        c.formasPago.insert(formas.valor(f, "id"), p);
    }
    const Tabla tasas = catalogo("c_TasaOCuota");
    for (const QStringList &f : tasas.filas) {
        TasaOCuota t;
        // In a "Rango" row the rate may lie between minimo and valor; in the other rows valor is
        // the rate itself.
        t.rango = tasas.valor(f, "tipo") == QLatin1String("Rango");
        t.minimo = numero(tasas.valor(f, "minimo"));
        t.valor = numero(tasas.valor(f, "valor"));
        // Stored as a code, so that it can be compared directly with the Impuesto attribute passed
        // to tasaEnCatalogo.
        t.impuesto = impuestoDeTexto(tasas.valor(f, "impuesto"));
        t.factor = tasas.valor(f, "factor");
        t.traslado = tasas.valor(f, "traslado") == QLatin1String("1");
        t.retencion = tasas.valor(f, "retencion") == QLatin1String("1");
        c.tasas.push_back(t);
    }
    // Accepts capital letters followed by digits, such as CFDI40103. This drops the matrices'
    // headings and notes, whose fifth column is not a rule key. When a key appears more than once,
    // the first text wins, so the order of the files in the loop matters.
    static const QRegularExpression clave(QStringLiteral("^[A-Z]+[0-9]+$"));
    for (const char *matriz :
         {"cfdi40-errores.csv", "pagos20-errores.csv", "cartaporte31-errores.csv", "cce20-errores.csv"})
        for (const QStringList &f : leeCsv(rutaSat(QStringLiteral("matrices/") + QLatin1String(matriz))))
            if (f.size() > 5 && clave.match(f[4].trimmed()).hasMatch() && !c.textos.contains(f[4].trimmed()))
                c.textos.insert(f[4].trimmed(), f[5].simplified());
    // What a provider answers a document out of the 72 hours with (Anexo 20's
    // stamping errors, not a row of the matrices).
    c.textos.insert(QLatin1String(ClaveFechaFueraDeRango),
                    QStringLiteral("Fecha y hora de generación fuera de rango: el comprobante se debe timbrar dentro "
                                   "de las 72 horas siguientes a su fecha de emisión."));
    return c;
}

const Catalogos &catalogos() {
    // The three statics live as long as the process. The catalogues are not read again, so a
    // change in the CSV files shows only after a restart.
    static std::once_flag una;
    static Catalogos c;
    static QString error;
    // call_once makes other threads wait until the first load ends. The error is caught inside the
    // lambda on purpose: an exception that left it would keep the flag unset and the next call
    // would read the files again. Caught here, the text is kept and thrown anew to each caller.
    std::call_once(una, [] {
        try {
            // The assignment happens only after the load has returned, so c stays empty when a
            // file is missing.
            c = cargaCatalogos();
        } catch (const ECFDError &e) {
            error = e.text();
        }
    });
    if (!error.isEmpty()) throw ECFDError(error);
    return c;
}

}  // namespace

// ------------------------------------------------------------ numbers

// A decimal text read digit by digit (never by the locale); 0 when empty.
long double numero(const QString &t) {
    long double entero = 0;
    // Counts the digits after the point, with -1 meaning that no point has been seen yet. For
    // "12.345" entero ends as 12345 and decimales as 3, and the result is 12345 / 1000.
    int decimales = -1;
    bool negativo = false;
    // Characters other than digits, point and minus are skipped, so a thousands comma does no
    // harm: "1,250.5" reads as 1250.5.
    for (const QChar c : t.trimmed()) {
        if (c == u'-')
            negativo = true;
        else if (c == u'.')
            decimales = 0;
        else if (c.isDigit()) {
            entero = entero * 10 + (c.unicode() - u'0');
            if (decimales >= 0) ++decimales;
        }
    }
    // One division at the end keeps the digits as a whole number until then, so the binary error
    // of decimal fractions enters only once.
    const long double v = decimales > 0 ? entero / std::pow(10.0L, decimales) : entero;
    return negativo ? -v : v;
}

// Counts decimals as written, trailing zeros included: "10.50" gives 2 and "10" gives 0. The
// limits on amounts depend on this, so it must get the attribute's text and not a number formatted
// again.
int decimalesDe(const QString &t) {
    const qsizetype punto = t.indexOf(u'.');
    return punto < 0 ? 0 : int(t.trimmed().size() - punto - 1);
}

// Rounds half away from zero by working on the magnitude and putting the sign back. Epsilon covers
// values that binary arithmetic leaves a hair below the half: 1.005 with two decimals becomes
// 100.5 + 0.5, and the floor gives 1.01 instead of 1.00.
long double redondea(long double v, int d) {
    const long double f = std::pow(10.0L, d);
    return (v < 0 ? -1 : 1) * std::floor(std::fabs(v) * f + 0.5L + Epsilon) / f;
}
// Cuts down to d decimals, so 26.3625 with two gives 26.36. Epsilon keeps a product that should be
// exactly 26.36 from falling to 26.35. It uses floor, so a negative value moves away from zero.
long double trunca(long double v, int d) {
    const long double f = std::pow(10.0L, d);
    return std::floor(v * f + Epsilon) / f;
}
// The counterpart of trunca for upper limits: 36.9425 with two decimals gives 36.95. Subtracting
// Epsilon keeps a value that is already exact from being pushed one unit up.
long double haciaArriba(long double v, int d) {
    const long double f = std::pow(10.0L, d);
    return std::ceil(v * f - Epsilon) / f;
}
// The tolerance is absolute, so the comparison absorbs the noise of long double sums but not a
// real difference of a cent.
bool iguales(long double a, long double b) {
    return std::fabs(a - b) < Epsilon;
}
// Besides amounts in messages, this writes the rates inside the keys of resumenImpuestos, where a
// fixed number of decimals makes 0.16 and 0.160000 the same text.
QString texto(long double v, int d) {
    return QString::number(double(v), 'f', d);
}

// ------------------------------------------------------------ the document

QByteArray local(const pugi::xml_node &n) {
    // Drops the namespace prefix, so cfdi:Emisor and Emisor both give Emisor. The namespace
    // address itself is not looked at.
    const QByteArray nombre(n.name());
    const qsizetype dos = nombre.indexOf(':');
    return dos < 0 ? nombre : nombre.mid(dos + 1);
}

pugi::xml_node hijo(const pugi::xml_node &n, const char *nombre) {
    // Only direct children that are elements count, and the first match wins. With no match the
    // result is a null pugixml node, which callers can query freely: its attributes read as empty
    // and it has no children.
    for (pugi::xml_node h = n.first_child(); h; h = h.next_sibling())
        if (h.type() == pugi::node_element && local(h) == nombre) return h;
    return {};
}

std::vector<pugi::xml_node> hijos(const pugi::xml_node &n, const char *nombre) {
    // Keeps document order, which the numbering in messages such as "Concepto 2/" depends on.
    std::vector<pugi::xml_node> r;
    for (pugi::xml_node h = n.first_child(); h; h = h.next_sibling())
        if (h.type() == pugi::node_element && local(h) == nombre) r.push_back(h);
    return r;
}

// n's descendants along a path of local names ("Impuestos/Traslados/Traslado").
std::vector<pugi::xml_node> bajo(const pugi::xml_node &n, const QByteArray &ruta) {
    // Goes down one level per step and keeps the matches of all the parents. "Conceptos/Concepto"
    // first yields the Conceptos nodes and then their Concepto children in document order. A step
    // with no match empties the level, and the result is an empty list.
    std::vector<pugi::xml_node> nivel{n};
    for (const QByteArray &paso : ruta.split('/')) {
        std::vector<pugi::xml_node> siguiente;
        for (const pugi::xml_node &x : nivel)
            for (const pugi::xml_node &h : hijos(x, paso.constData())) siguiente.push_back(h);
        nivel.swap(siguiente);
    }
    return nivel;
}

// An absent attribute and an empty one both give an empty string; use hay where the rule depends
// on presence.
QString at(const pugi::xml_node &n, const char *nombre) {
    return QString::fromUtf8(n.attribute(nombre).value()).trimmed();
}
// True for an attribute that is written but empty. Rules that demand or forbid an attribute use
// this and not its value.
bool hay(const pugi::xml_node &n, const char *nombre) {
    return bool(n.attribute(nombre));
}
// An absent attribute counts as 0, which lets the sums add optional attributes without a test.
long double num(const pugi::xml_node &n, const char *nombre) {
    return numero(at(n, nombre));
}

// The complement of that local name (and version, when given) under Complemento.
pugi::xml_node complemento(const pugi::xml_node &comprobante, const char *nombre, const char *version) {
    // A comprobante may have more than one Complemento node, so each is searched and the first
    // match is returned. A null version accepts whichever version is there.
    for (const pugi::xml_node &c : hijos(comprobante, "Complemento"))
        for (pugi::xml_node h = c.first_child(); h; h = h.next_sibling())
            if (h.type() == pugi::node_element && local(h) == nombre &&
                (!version || at(h, "Version") == QLatin1String(version)))
                return h;
    return {};
}

// ------------------------------------------------------------ the comprobante

// The 72 hours between issue and stamp, of a CFDI of any version.
void Revision::plazoDelTimbre(const pugi::xml_node &c, const OpcionesReglasCFDI &opciones) {
    // Without a valid stamping moment the rule does not apply and nothing is reported, so a
    // document can be checked before it is stamped.
    if (!opciones.momentoTimbrado.isValid()) return;
    exige(DentroDelPlazoDeTimbrado(MomentoDelComprobante(at(c, "Fecha")), opciones.momentoTimbrado),
          ClaveFechaFueraDeRango, "Fecha",
          QStringLiteral("Fecha %1, timbrado el %2")
              .arg(at(c, "Fecha"), opciones.momentoTimbrado.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))));
}

void Revision::comprobante(const pugi::xml_node &c, const OpcionesReglasCFDI &opciones) {
    const QString tipo = at(c, "TipoDeComprobante");
    // Types I, E and N carry amounts, while T and P must have a zero subtotal and no taxes. An
    // unknown type falls in neither group, so it gets CFDI40121 but not the checks that depend on
    // the group.
    const bool ien = tipo == u"I" || tipo == u"E" || tipo == u"N";
    const bool tp = tipo == u"T" || tipo == u"P";
    const pugi::xml_node emisor = hijo(c, "Emisor"), receptor = hijo(c, "Receptor");
    const QString rfcEmisor = at(emisor, "Rfc"), rfcReceptor = at(receptor, "Rfc");
    // Looked up without a version, so a foreign trade complement of either version triggers the
    // cross rules below.
    const pugi::xml_node cce = complemento(c, "ComercioExterior");

    plazoDelTimbre(c, opciones);

    // Payment form and method.
    if (tipo == u"T" || tipo == u"N" || tipo == u"P") exige(!hay(c, "FormaPago"), "CFDI40103", "FormaPago");
    // An absent FormaPago reads as empty and so fails this rule as well.
    if (at(c, "MetodoPago") == u"PPD")
        exige(at(c, "FormaPago") == u"99", "CFDI40105", "FormaPago",
              QStringLiteral("MetodoPago PPD con FormaPago %1").arg(at(c, "FormaPago")));
    if (hay(c, "MetodoPago")) exige(cat.metodosPago.contains(at(c, "MetodoPago")), "CFDI40124", "MetodoPago");
    if (tp) exige(!hay(c, "MetodoPago"), "CFDI40125", "MetodoPago");

    // Currency, its decimals and the exchange rate.
    const QString moneda = at(c, "Moneda");
    const bool monedaConocida = cat.decimalesMoneda.contains(moneda);
    exige(monedaConocida, "CFDI40113", "Moneda", moneda);
    // For a currency outside the catalogue the totals are still rounded, to two decimals, but the
    // checks on written decimals are skipped. The unknown currency is then reported once and not
    // again for each amount.
    const int dm = cat.decimalesMoneda.value(moneda, 2);
    // Reports an attribute written with more decimals than the currency admits. With dm equal to
    // 2, "10.505" fails while "10.5" passes; an absent attribute is not checked.
    const auto decimales = [&](const pugi::xml_node &n, const char *atributo, const char *clave, const QString &donde) {
        if (monedaConocida && hay(n, atributo) && decimalesDe(at(n, atributo)) > dm)
            falla(clave, donde,
                  QStringLiteral("%1 con %2 decimales; %3 admite %4")
                      .arg(at(n, atributo))
                      .arg(decimalesDe(at(n, atributo)))
                      .arg(moneda)
                      .arg(dm));
    };
    decimales(c, "SubTotal", "CFDI40107", QStringLiteral("SubTotal"));
    decimales(c, "Descuento", "CFDI40112", QStringLiteral("Descuento"));
    // Compares by value, so "1" and "1.000000" are both accepted for pesos.
    if (moneda == u"MXN" && hay(c, "TipoCambio"))
        exige(iguales(num(c, "TipoCambio"), 1), "CFDI40114", "TipoCambio", at(c, "TipoCambio"));
    // MXN may leave the rate out, XXX must leave it out, and other currencies need it.
    if (moneda != u"MXN" && moneda != u"XXX") exige(hay(c, "TipoCambio"), "CFDI40115", "TipoCambio");
    if (moneda == u"XXX") exige(!hay(c, "TipoCambio"), "CFDI40116", "TipoCambio");
    // One to 18 digits and at most six decimals, with no sign. It tests the text because numero
    // would ignore stray characters.
    static const QRegularExpression patronCambio(QStringLiteral("^[0-9]{1,18}(\\.[0-9]{1,6})?$"));
    if (hay(c, "TipoCambio"))
        exige(patronCambio.match(at(c, "TipoCambio")).hasMatch(), "CFDI40117", "TipoCambio", at(c, "TipoCambio"));

    // Type and export.
    exige(cat.tiposComprobante.contains(tipo), "CFDI40121", "TipoDeComprobante", tipo);
    const QString exportacion = at(c, "Exportacion");
    exige(cat.exportaciones.contains(exportacion), "CFDI40123", "Exportacion", exportacion);
    // Export code 02 needs the foreign trade complement, and 01 and 03 exclude it; for other codes
    // its presence is not judged here.
    if (exportacion == u"02") exige(bool(cce), "CFDI40122", "Exportacion");
    if (exportacion == u"01" || exportacion == u"03")
        exige(!cce, "CFDI40222", "Exportacion", QStringLiteral("Exportacion %1").arg(exportacion));

    // The global invoice.
    const pugi::xml_node global = hijo(c, "InformacionGlobal");
    // The name is compared exactly, in capitals and without an accent, both here and in CFDI40146.
    const QString nombreReceptor = at(receptor, "Nombre");
    if (tipo == u"I" && rfcReceptor == RfcGenericoNacional && nombreReceptor == u"PUBLICO EN GENERAL")
        exige(bool(global), "CFDI40130", "InformacionGlobal");
    // The node is checked whenever it is present, also when the receiver is not the general
    // public.
    if (global) {
        const QString periodicidad = at(global, "Periodicidad"), meses = at(global, "Meses");
        exige(cat.periodicidades.contains(periodicidad), "CFDI40131", "InformacionGlobal/Periodicidad", periodicidad);
        if (periodicidad == u"05")
            exige(at(emisor, "RegimenFiscal") == u"621", "CFDI40132", "Emisor/RegimenFiscal",
                  at(emisor, "RegimenFiscal"));
        exige(cat.meses.contains(meses), "CFDI40133", "InformacionGlobal/Meses", meses);
        const int mes = meses.toInt();
        // Only a month that the catalogue knows is tested against its range, so an unknown one
        // gets CFDI40133 alone. With Periodicidad 05 the valid codes are 13 to 18, and with the
        // others 1 to 12: "13" with "04" breaks CFDI40134.
        if (cat.meses.contains(meses)) {
            if (periodicidad == u"05")
                exige(mes >= 13 && mes <= 18, "CFDI40135", "InformacionGlobal/Meses", meses);
            else
                exige(mes >= 1 && mes <= 12, "CFDI40134", "InformacionGlobal/Meses", meses);
        }
        // The year may be that of Fecha or up to five before: a document of 2024 admits 2019 to
        // 2024. An absent year reads as 0 and fails. The attribute's name has an ñ and pugixml
        // compares bytes, so this source must stay in UTF-8.
        const int anio = at(global, "Año").toInt(), actual = at(c, "Fecha").left(4).toInt();
        exige(anio <= actual && anio >= actual - 5, "CFDI40136", "InformacionGlobal/Año", at(global, "Año"));
    }
    for (const pugi::xml_node &r : hijos(c, "CfdiRelacionados"))
        exige(cat.tiposRelacion.contains(at(r, "TipoRelacion")), "CFDI40137", "CfdiRelacionados/TipoRelacion",
              at(r, "TipoRelacion"));

    // The issuer's regime and its person type (RFC of 12: legal, 13: natural).
    const auto personaDe = [](const QString &rfc) { return rfc.size() == 12 ? 'M' : rfc.size() == 13 ? 'F' : '?'; };
    const QString regimenEmisor = at(emisor, "RegimenFiscal");
    exige(cat.regimenes.contains(regimenEmisor), "CFDI40140", "Emisor/RegimenFiscal", regimenEmisor);
    // The person type is checked only for a regime in the catalogue; an unknown one has already
    // been reported with CFDI40140.
    if (cat.regimenes.contains(regimenEmisor)) {
        const Regimen r = cat.regimenes.value(regimenEmisor);
        const char p = personaDe(rfcEmisor);
        exige((p == 'M' && r.moral) || (p == 'F' && r.fisica), "CFDI40141", "Emisor/RegimenFiscal",
              QStringLiteral("régimen %1 con el RFC %2 de %3 caracteres")
                  .arg(regimenEmisor, rfcEmisor)
                  .arg(rfcEmisor.size()));
    }

    // The receiver.
    if (nombreReceptor == u"PUBLICO EN GENERAL")
        exige(rfcReceptor == RfcGenericoNacional, "CFDI40146", "Receptor/Rfc", rfcReceptor);
    if (generico(rfcReceptor))
        exige(at(receptor, "DomicilioFiscalReceptor") == at(c, "LugarExpedicion"), "CFDI40149",
              "Receptor/DomicilioFiscalReceptor",
              QStringLiteral("%1 y LugarExpedicion %2 con el RFC %3")
                  .arg(at(receptor, "DomicilioFiscalReceptor"), at(c, "LugarExpedicion"), rfcReceptor));
    const QString residencia = at(receptor, "ResidenciaFiscal");
    if (hay(receptor, "ResidenciaFiscal")) {
        // The keys of patronIdTributaria serve as the list of countries.
        exige(cat.patronIdTributaria.contains(residencia), "CFDI40150", "Receptor/ResidenciaFiscal", residencia);
        exige(rfcReceptor == RfcGenericoExtranjero, "CFDI40151", "Receptor/ResidenciaFiscal", rfcReceptor);
        exige(residencia != u"MEX", "CFDI40152", "Receptor/ResidenciaFiscal");
    }
    if (rfcReceptor == RfcGenericoExtranjero && (cce || hay(receptor, "NumRegIdTrib")))
        exige(hay(receptor, "ResidenciaFiscal"), "CFDI40153", "Receptor/ResidenciaFiscal");
    if (hay(receptor, "NumRegIdTrib")) {
        exige(rfcReceptor == RfcGenericoExtranjero, "CFDI40154", "Receptor/NumRegIdTrib", rfcReceptor);
        const QString patron = cat.patronIdTributaria.value(residencia);
        // The group (?:…) makes both anchors apply to the whole pattern. Without it, a catalogue
        // pattern like A|B would be anchored only at the start of A and at the end of B. An empty
        // pattern, which an unknown country also gives, or one that is not a valid expression
        // skips the check.
        const QRegularExpression re(QStringLiteral("^(?:%1)$").arg(patron));
        if (!patron.isEmpty() && re.isValid())
            exige(re.match(at(receptor, "NumRegIdTrib")).hasMatch(), "CFDI40156", "Receptor/NumRegIdTrib",
                  at(receptor, "NumRegIdTrib"));
    }
    if (rfcReceptor == RfcGenericoExtranjero && cce)
        exige(hay(receptor, "NumRegIdTrib"), "CFDI40155", "Receptor/NumRegIdTrib");
    const QString regimenReceptor = at(receptor, "RegimenFiscalReceptor");
    exige(cat.regimenes.contains(regimenReceptor), "CFDI40157", "Receptor/RegimenFiscalReceptor", regimenReceptor);
    // For a generic RFC the regime has to be 616 and the person type is not tested; the other
    // receivers go through the catalogue's flags.
    if (generico(rfcReceptor))
        exige(regimenReceptor == u"616", "CFDI40159", "Receptor/RegimenFiscalReceptor",
              QStringLiteral("régimen %1 con el RFC %2").arg(regimenReceptor, rfcReceptor));
    else if (cat.regimenes.contains(regimenReceptor)) {
        const Regimen r = cat.regimenes.value(regimenReceptor);
        const char p = personaDe(rfcReceptor);
        exige((p == 'M' && r.moral) || (p == 'F' && r.fisica), "CFDI40158", "Receptor/RegimenFiscalReceptor",
              QStringLiteral("régimen %1 con el RFC %2 de %3 caracteres")
                  .arg(regimenReceptor, rfcReceptor)
                  .arg(rfcReceptor.size()));
    }
    const QString uso = at(receptor, "UsoCFDI");
    exige(cat.usos.contains(uso), "CFDI40160", "Receptor/UsoCFDI", uso);
    if (cat.usos.contains(uso)) {
        const Uso u = cat.usos.value(uso);
        const char p = personaDe(rfcReceptor);
        // The use must suit the person type and also list the receiver's regime. Both failures
        // share one key, so the message gives the use, the regime and the RFC.
        exige(((p == 'M' && u.moral) || (p == 'F' && u.fisica)) && u.regimenes.contains(regimenReceptor), "CFDI40161",
              "Receptor/UsoCFDI",
              QStringLiteral("uso %1 con el régimen %2 y el RFC %3").arg(uso, regimenReceptor, rfcReceptor));
    }

    // The concepts.
    long double sumaImportes = 0, sumaDescuentos = 0;
    // Set by the presence of Descuento in a concept, even when it is zero, because CFDI40111 ties
    // the document's attribute to that presence.
    bool conDescuento = false;
    int i = 0;
    for (const pugi::xml_node &k : bajo(c, "Conceptos/Concepto")) {
        // The counter goes up before it is used, so messages number the concepts from 1.
        const QString donde = QStringLiteral("Concepto %1/").arg(++i);
        sumaImportes += num(k, "Importe");
        if (hay(k, "Descuento")) {
            conDescuento = true;
            sumaDescuentos += num(k, "Descuento");
        }
        exige(cat.unidades.contains(at(k, "ClaveUnidad")), "CFDI40165", donde + QLatin1String("ClaveUnidad"),
              at(k, "ClaveUnidad"));
        if (ien)
            exige(num(k, "ValorUnitario") > 0, "CFDI40166", donde + QLatin1String("ValorUnitario"),
                  at(k, "ValorUnitario"));
        {
            // The written figures may themselves be rounded, so each can be off by half a unit of
            // its last decimal. Quantity "3" and price "10.55" give 2.5 × 10.545 = 26.3625 as the
            // lowest product and 3.5 × 10.555 = 36.9425 as the highest, so an Importe from 26.36
            // to 36.95 is accepted. More written decimals narrow the range.
            const long double cant = num(k, "Cantidad"), vu = num(k, "ValorUnitario");
            const long double mc = std::pow(10.0L, -decimalesDe(at(k, "Cantidad"))) / 2,
                              mv = std::pow(10.0L, -decimalesDe(at(k, "ValorUnitario"))) / 2;
            // The limits are cut and raised to the decimals of the Importe as written, not to
            // those of the currency.
            const int di = decimalesDe(at(k, "Importe"));
            const long double inferior = trunca((cant - mc) * (vu - mv), di),
                              superior = haciaArriba((cant + mc) * (vu + mv), di), importe = num(k, "Importe");
            exige(importe >= inferior - Epsilon && importe <= superior + Epsilon, "CFDI40167",
                  donde + QLatin1String("Importe"),
                  QStringLiteral("%1 × %2 da de %3 a %4; el concepto dice %5")
                      .arg(at(k, "Cantidad"), at(k, "ValorUnitario"), texto(inferior, di), texto(superior, di),
                           at(k, "Importe")));
        }
        if (hay(k, "Descuento"))
            exige(num(k, "Descuento") <= num(k, "Importe") + Epsilon, "CFDI40169", donde + QLatin1String("Descuento"));
        const QString objeto = at(k, "ObjetoImp");
        exige(cat.objetosImp.contains(objeto), "CFDI40170", donde + QLatin1String("ObjetoImp"), objeto);
        const pugi::xml_node imp = hijo(k, "Impuestos");
        // Code 02 needs the tax node and 01, 03, 04 and 05 forbid it. Codes 06 to 08 look at which
        // taxes are inside, and a code outside the catalogue is reported only by CFDI40170.
        if (objeto == u"02") exige(bool(imp), "CFDI40171", donde + QLatin1String("Impuestos"));
        if (objeto == u"01" || objeto == u"03" || objeto == u"04" || objeto == u"05")
            exige(!imp, "CFDI40172", donde + QLatin1String("Impuestos"), QStringLiteral("ObjetoImp %1").arg(objeto));
        if (objeto == u"06" || objeto == u"07" || objeto == u"08") {
            // For 07 there must be no IVA, transferred or withheld, and there must be a
            // transferred IEPS; a withheld one is not enough, hence the separate flag. For 06 and
            // 08 neither tax may appear. ISR has no part in these rules.
            bool iva = false, ieps = false, trasladoIeps = false;
            for (const pugi::xml_node &t : bajo(k, "Impuestos/Traslados/Traslado")) {
                iva = iva || at(t, "Impuesto") == u"002";
                ieps = ieps || at(t, "Impuesto") == u"003";
                trasladoIeps = trasladoIeps || at(t, "Impuesto") == u"003";
            }
            for (const pugi::xml_node &t : bajo(k, "Impuestos/Retenciones/Retencion")) {
                iva = iva || at(t, "Impuesto") == u"002";
                ieps = ieps || at(t, "Impuesto") == u"003";
            }
            if (objeto == u"07")
                exige(!iva && trasladoIeps, "CFDI140227", donde + QLatin1String("ObjetoImp"));
            else
                exige(!iva && !ieps, "CFDI140226", donde + QLatin1String("ObjetoImp"),
                      QStringLiteral("ObjetoImp %1").arg(objeto));
        }
        if (imp) impuestosConcepto(k, donde, dm);
        // The third party must differ from both issuer and receiver. Its regime has to be in the
        // catalogue, and for the one RFC named below it must be 616.
        if (const pugi::xml_node terceros = hijo(k, "ACuentaTerceros")) {
            const QString rfc = at(terceros, "RfcACuentaTerceros");
            exige(rfc != rfcEmisor && rfc != rfcReceptor, "CFDI40188",
                  donde + QLatin1String("ACuentaTerceros/RfcACuentaTerceros"));
            if (rfc == u"EXT990101NI1")
                exige(at(terceros, "RegimenFiscalACuentaTerceros") == u"616", "CFDI140223",
                      donde + QLatin1String("ACuentaTerceros/RegimenFiscalACuentaTerceros"));
            exige(cat.regimenes.contains(at(terceros, "RegimenFiscalACuentaTerceros")), "CFDI40191",
                  donde + QLatin1String("ACuentaTerceros/RegimenFiscalACuentaTerceros"));
        }
        // With the foreign trade complement, customs information is forbidden in the concept and
        // in its parts alike.
        if (cce) {
            exige(hijos(k, "InformacionAduanera").empty(), "CFDI40195",
                  donde + QLatin1String("InformacionAduanera/NumeroPedimento"));
            exige(bajo(k, "Parte/InformacionAduanera").empty(), "CFDI40200",
                  donde + QLatin1String("Parte/InformacionAduanera/NumeroPedimento"));
        }
    }

    // The totals.
    if (ien)
        exige(
            iguales(num(c, "SubTotal"), redondea(sumaImportes, dm)), "CFDI40108", "SubTotal",
            QStringLiteral("%1; los conceptos suman %2").arg(at(c, "SubTotal"), texto(redondea(sumaImportes, dm), dm)));
    if (tp) exige(iguales(num(c, "SubTotal"), 0), "CFDI40109", "SubTotal", at(c, "SubTotal"));
    // Compares with the subtotal as written in the document, not with the sum of the concepts.
    if (hay(c, "Descuento")) exige(num(c, "Descuento") <= num(c, "SubTotal") + Epsilon, "CFDI40110", "Descuento");
    // There are three ways to break CFDI40111. In I, E and N the document's discount must be
    // present and equal the rounded sum of the concepts'. In other types a discount in a concept
    // is a failure by itself. And a document discount with none in the concepts fails even when it
    // is zero.
    if (ien && conDescuento)
        exige(hay(c, "Descuento") && iguales(num(c, "Descuento"), redondea(sumaDescuentos, dm)), "CFDI40111",
              "Descuento",
              QStringLiteral("%1; los conceptos suman %2")
                  .arg(at(c, "Descuento"), texto(redondea(sumaDescuentos, dm), dm)));
    else if (conDescuento)
        falla("CFDI40111", QStringLiteral("Descuento"));
    else if (hay(c, "Descuento"))
        falla("CFDI40111", QStringLiteral("Descuento"),
              QStringLiteral("%1; ningún concepto tiene descuento y el campo se omite").arg(at(c, "Descuento")));

    const pugi::xml_node impuestos = hijo(c, "Impuestos");
    if (tp) exige(!impuestos, "CFDI40201", "Impuestos");
    // Called for every type, since the method itself decides what a missing summary means for T
    // and P.
    resumenImpuestos(c, tipo, dm);
    {
        // Absent amounts count as 0. A subtotal of 1000 with a discount of 100, 144 transferred
        // and nothing withheld gives 1044. It starts from the document's own figures, so a wrong
        // subtotal is reported by its own rule and does not also break this one.
        long double total = num(c, "SubTotal") - num(c, "Descuento") + num(impuestos, "TotalImpuestosTrasladados") -
                            num(impuestos, "TotalImpuestosRetenidos");
        // Local taxes live in a complement and not in the Impuestos node, so they have to be added
        // here for the total to match.
        if (const pugi::xml_node locales = complemento(c, "ImpuestosLocales"))
            total += num(locales, "TotaldeTraslados") - num(locales, "TotaldeRetenciones");
        exige(iguales(num(c, "Total"), redondea(total, dm)), "CFDI40119", "Total",
              QStringLiteral("%1; corresponde %2").arg(at(c, "Total"), texto(redondea(total, dm), dm)));
    }

    // A document of type P goes to pagos even without the complement, with a null node in p. A
    // Pagos node in a document of another type is checked too.
    if (const pugi::xml_node p = complemento(c, "Pagos", "2.0"); p || tipo == u"P") pagos(c, p);
    complementos(c);
}

// The complements' rules: carta porte 3.1 and 2.0, foreign trade 2.0 and 1.1
// (the earlier versions with the rules their standards share with the
// later, over the same attributes).
void Revision::complementos(const pugi::xml_node &c) {
    // The versions are tried one by one, so a document is checked against each one it carries, and
    // a version not listed here is passed over.
    for (const char *version : {"3.1", "2.0"})
        if (const pugi::xml_node cp = complemento(c, "CartaPorte", version)) cartaPorte(c, cp);
    for (const char *version : {"2.0", "1.1"})
        if (const pugi::xml_node ce = complemento(c, "ComercioExterior", version)) comercioExterior(c, ce);
}

// A tax's Importe within the SAT's limits: the base less and plus half a
// unit of its last decimal, times the rate, truncated and rounded up to the
// Importe's decimals.
void Revision::importeEnLimites(const pugi::xml_node &t, const char *clave, const QString &aqui) {
    // A Base of "100.00" at 0.16 gives 99.995 × 0.16 = 15.9992 and 100.005 × 0.16 = 16.0008. With
    // an Importe of two decimals the accepted range is 15.99 to 16.01.
    const long double tasa = num(t, "TasaOCuota"), base = num(t, "Base"),
                      medio = std::pow(10.0L, -decimalesDe(at(t, "Base"))) / 2;
    const int di = decimalesDe(at(t, "Importe"));
    const long double inferior = trunca((base - medio) * tasa, di), superior = haciaArriba((base + medio) * tasa, di);
    exige(num(t, "Importe") >= inferior - Epsilon && num(t, "Importe") <= superior + Epsilon, clave,
          aqui + QLatin1String("Importe"),
          QStringLiteral("%1 × %2 da de %3 a %4; dice %5")
              .arg(at(t, "Base"), at(t, "TasaOCuota"), texto(inferior, di), texto(superior, di), at(t, "Importe")));
}

void Revision::impuestosConcepto(const pugi::xml_node &k, const QString &donde, int) {
    const pugi::xml_node imp = hijo(k, "Impuestos");
    // A tax node with neither group is a failure; the loops below then find nothing to add.
    exige(hijo(imp, "Traslados") || hijo(imp, "Retenciones"), "CFDI40173", donde + QLatin1String("Impuestos"));
    int i = 0;
    for (const pugi::xml_node &t : bajo(imp, "Traslados/Traslado")) {
        const QString aqui = donde + QStringLiteral("Traslado %1/").arg(++i);
        const QString factor = at(t, "TipoFactor");
        exige(num(t, "Base") > 0, "CFDI40174", aqui + QLatin1String("Base"), at(t, "Base"));
        // An exempt transfer must have no rate and no amount, so the checks that need them are
        // skipped.
        if (factor == u"Exento") {
            exige(!hay(t, "TasaOCuota") && !hay(t, "Importe"), "CFDI40177", aqui + QLatin1String("TipoFactor"));
            continue;
        }
        exige(hay(t, "TasaOCuota") && hay(t, "Importe"), "CFDI40178", aqui + QLatin1String("TipoFactor"));
        // With a rate outside the catalogue the amount is not checked, since limits worked out
        // from a wrong rate would say nothing useful. The last argument asks for rates valid for
        // transfers; the withholdings below pass false.
        if (!tasaEnCatalogo(at(t, "Impuesto"), factor, at(t, "TasaOCuota"), true)) {
            falla("CFDI40179", aqui + QLatin1String("TasaOCuota"),
                  QStringLiteral("%1 %2 %3").arg(at(t, "Impuesto"), factor, at(t, "TasaOCuota")));
            continue;
        }
        importeEnLimites(t, "CFDI40180", aqui);
    }
    // The withholdings are numbered from 1 again, apart from the transfers.
    i = 0;
    for (const pugi::xml_node &t : bajo(imp, "Retenciones/Retencion")) {
        const QString aqui = donde + QStringLiteral("Retención %1/").arg(++i);
        const QString factor = at(t, "TipoFactor");
        exige(num(t, "Base") > 0, "CFDI40181", aqui + QLatin1String("Base"), at(t, "Base"));
        // A withholding cannot be exempt, so this factor is a failure whatever else the node says.
        if (factor == u"Exento") {
            falla("CFDI40184", aqui + QLatin1String("TipoFactor"));
            continue;
        }
        if (!tasaEnCatalogo(at(t, "Impuesto"), factor, at(t, "TasaOCuota"), false)) {
            falla("CFDI40185", aqui + QLatin1String("TasaOCuota"),
                  QStringLiteral("%1 %2 %3").arg(at(t, "Impuesto"), factor, at(t, "TasaOCuota")));
            continue;
        }
        importeEnLimites(t, "CFDI40186", aqui);
    }
}

void Revision::resumenImpuestos(const pugi::xml_node &c, const QString &tipo, int dm) {
    const pugi::xml_node imp = hijo(c, "Impuestos");
    const QString moneda = at(c, "Moneda");
    const bool conocida = cat.decimalesMoneda.contains(moneda);
    // Same test as in comprobante, with the written amount alone as detail.
    const auto decimales = [&](const pugi::xml_node &n, const char *atributo, const char *clave, const QString &donde) {
        if (conocida && hay(n, atributo) && decimalesDe(at(n, atributo)) > dm) falla(clave, donde, at(n, atributo));
    };
    // What the concepts add up to: transfers by tax, factor and rate; withholdings by tax.
    struct Suma {
        long double base = 0, importe = 0;
    };
    // Filled from the concepts and then compared with the summary in both directions: each summary
    // line against its sum here, and each key here against the lines seen. The amounts stay
    // unrounded until the comparison.
    QMap<QString, Suma> traslados, retenciones;
    // soloExentos stays true while each transfer found is exempt, and later picks the key for a
    // wrong Base. It is also true when there are no transfers, which is why hayTraslados is kept
    // apart.
    bool soloExentos = true, hayTraslados = false;
    for (const pugi::xml_node &t : bajo(c, "Conceptos/Concepto/Impuestos/Traslados/Traslado")) {
        hayTraslados = true;
        // The rate is written with six decimals so that "0.16" and "0.160000" fall in the same
        // group. Without a rate that part stays empty, so "002|Exento|" does not mix with
        // "002|Tasa|0.000000". The summary's key further down must be built the same way.
        const QString llave = at(t, "Impuesto") + u'|' + at(t, "TipoFactor") + u'|' +
                              (hay(t, "TasaOCuota") ? texto(num(t, "TasaOCuota"), 6) : QString());
        traslados[llave].base += num(t, "Base");
        traslados[llave].importe += num(t, "Importe");
        soloExentos = soloExentos && at(t, "TipoFactor") == u"Exento";
    }
    for (const pugi::xml_node &t : bajo(c, "Conceptos/Concepto/Impuestos/Retenciones/Retencion"))
        retenciones[at(t, "Impuesto")].importe += num(t, "Importe");
    // Nothing below can be compared without a summary, so the method ends here after reporting the
    // taxes that needed one.
    if (!imp) {
        // Concepts with taxes need the document's summary (T and P carry none).
        if (tipo != u"T" && tipo != u"P") {
            if (!retenciones.isEmpty()) falla("CFDI40211", QStringLiteral("Impuestos/Retenciones"));
            if (hayTraslados) falla("CFDI40221", QStringLiteral("Impuestos/Traslados"));
        }
        return;
    }
    decimales(imp, "TotalImpuestosRetenidos", "CFDI40202", QStringLiteral("Impuestos/TotalImpuestosRetenidos"));
    decimales(imp, "TotalImpuestosTrasladados", "CFDI40204", QStringLiteral("Impuestos/TotalImpuestosTrasladados"));

    // Adds the summary's own lines as written, because the total must match them; their match with
    // the concepts is a separate rule.
    long double sumaRetenidos = 0;
    QSet<QString> vistos;
    int i = 0;
    for (const pugi::xml_node &r : bajo(imp, "Retenciones/Retencion")) {
        const QString aqui = QStringLiteral("Impuestos/Retención %1/").arg(++i);
        const QString impuesto = at(r, "Impuesto");
        // Withholdings are grouped by tax alone, so a second line for the same tax is a duplicate
        // even if the concepts used several rates.
        exige(!vistos.contains(impuesto), "CFDI40208", aqui + QLatin1String("Impuesto"), impuesto);
        vistos.insert(impuesto);
        decimales(r, "Importe", "CFDI40210", aqui + QLatin1String("Importe"));
        sumaRetenidos += num(r, "Importe");
        // A tax that no concept withholds gives a sum of 0 here, so a summary line for it with
        // another amount fails.
        const long double debido = redondea(retenciones.value(impuesto).importe, dm);
        exige(iguales(num(r, "Importe"), debido), "CFDI40211", aqui + QLatin1String("Importe"),
              QStringLiteral("%1; los conceptos suman %2").arg(at(r, "Importe"), texto(debido, dm)));
    }
    // The opposite direction: a tax withheld in the concepts must have a line in the summary, even
    // when its sum is zero.
    for (auto it = retenciones.cbegin(); it != retenciones.cend(); ++it)
        exige(vistos.contains(it.key()), "CFDI40211", QStringLiteral("Impuestos/Retenciones"),
              QStringLiteral("falta la retención del impuesto %1").arg(it.key()));
    // The total is demanded as soon as the Retenciones node exists, and its value is compared only
    // when it is present, so a missing one is reported once.
    if (hijo(imp, "Retenciones")) {
        exige(hay(imp, "TotalImpuestosRetenidos"), "CFDI40206", QStringLiteral("Impuestos/TotalImpuestosRetenidos"));
        if (hay(imp, "TotalImpuestosRetenidos"))
            exige(iguales(num(imp, "TotalImpuestosRetenidos"), sumaRetenidos), "CFDI40203",
                  QStringLiteral("Impuestos/TotalImpuestosRetenidos"),
                  QStringLiteral("%1; las retenciones suman %2")
                      .arg(at(imp, "TotalImpuestosRetenidos"), texto(sumaRetenidos, dm)));
    }

    long double sumaTrasladados = 0;
    bool noExento = false;
    vistos.clear();
    i = 0;
    for (const pugi::xml_node &t : bajo(imp, "Traslados/Traslado")) {
        const QString aqui = QStringLiteral("Impuestos/Traslado %1/").arg(++i);
        const QString factor = at(t, "TipoFactor");
        const QString llave = at(t, "Impuesto") + u'|' + factor + u'|' +
                              (hay(t, "TasaOCuota") ? texto(num(t, "TasaOCuota"), 6) : QString());
        exige(!vistos.contains(llave), "CFDI40218", aqui + QLatin1String("Impuesto"), llave);
        vistos.insert(llave);
        decimales(t, "Base", "CFDI40214", aqui + QLatin1String("Base"));
        decimales(t, "Importe", "CFDI40220", aqui + QLatin1String("Importe"));
        if (factor == u"Exento") {
            exige(!hay(t, "TasaOCuota") && !hay(t, "Importe"), "CFDI40213", aqui + QLatin1String("TipoFactor"));
        } else {
            // One transfer that is not exempt is enough to make TotalImpuestosTrasladados
            // compulsory after the loop.
            noExento = true;
            exige(tasaEnCatalogo(at(t, "Impuesto"), factor, at(t, "TasaOCuota"), true), "CFDI40219",
                  aqui + QLatin1String("TasaOCuota"), at(t, "TasaOCuota"));
            // Exempt lines are left out because they carry no amount.
            sumaTrasladados += num(t, "Importe");
        }
        // A combination that the concepts lack gives zeros, so a summary line for it fails on its
        // Base unless that is zero as well.
        const Suma s = traslados.value(llave);
        const long double base = redondea(s.base, dm), importe = redondea(s.importe, dm);
        // The Base is compared for exempt lines too. The same mismatch is reported as CFDI40216
        // when the concepts have only exempt transfers and as CFDI40215 otherwise.
        exige(iguales(num(t, "Base"), base), soloExentos ? "CFDI40216" : "CFDI40215", aqui + QLatin1String("Base"),
              QStringLiteral("%1; los conceptos suman %2").arg(at(t, "Base"), texto(base, dm)));
        if (factor != u"Exento")
            exige(iguales(num(t, "Importe"), importe), "CFDI40221", aqui + QLatin1String("Importe"),
                  QStringLiteral("%1; los conceptos suman %2").arg(at(t, "Importe"), texto(importe, dm)));
    }
    // Finds the groups of the concepts that have no line in the summary; the message shows the key
    // with tax, factor and rate.
    for (auto it = traslados.cbegin(); it != traslados.cend(); ++it)
        exige(vistos.contains(it.key()), "CFDI40221", QStringLiteral("Impuestos/Traslados"),
              QStringLiteral("falta el traslado %1").arg(it.key()));
    if (noExento)
        exige(hay(imp, "TotalImpuestosTrasladados"), "CFDI40212",
              QStringLiteral("Impuestos/TotalImpuestosTrasladados"));
    // Checked whenever it is written, also when the transfers are all exempt; the sum is then 0
    // and the total must be 0 too.
    if (hay(imp, "TotalImpuestosTrasladados"))
        exige(iguales(num(imp, "TotalImpuestosTrasladados"), sumaTrasladados), "CFDI40205",
              QStringLiteral("Impuestos/TotalImpuestosTrasladados"),
              QStringLiteral("%1; los traslados suman %2")
                  .arg(at(imp, "TotalImpuestosTrasladados"), texto(sumaTrasladados, dm)));
}

FraccionArancelariaSat fraccionVigente(const Catalogos &cat, const QString &clave, const QDate &fecha) {
    const QString k = clave.trimmed();
    // An invalid date would make the comparisons below meaningless, so it counts as nothing in
    // force.
    if (!fecha.isValid()) return {};
    // Both ends of the period are included, and an invalid limit leaves that side open. The first
    // matching row in catalogue order wins; an unknown key has an empty list and falls through to
    // the empty result.
    for (const Catalogos::Fraccion &f : cat.fracciones.value(k))
        if ((!f.desde.isValid() || f.desde <= fecha) && (!f.hasta.isValid() || fecha <= f.hasta))
            return {k, f.texto, f.unidad};
    return {};
}

}  // namespace reglascfdi

QList<FaltaReglaCFDI> FaltasReglasCFDI(const pugi::xml_node &comprobante, const OpcionesReglasCFDI &opciones) {
    // The catalogues load here on the first call, so a missing SAT file leaves as ECFDError and
    // not as an entry in the list.
    reglascfdi::Revision r{reglascfdi::catalogos(), {}};
    // The comprobante rules are those of 4.0, so a 3.3 document gets only the stamping time limit
    // and the rules of its complements. A version other than 3.3, including a missing one, goes
    // through the full set.
    if (reglascfdi::at(comprobante, "Version") == u"3.3") {
        r.plazoDelTimbre(comprobante, opciones);
        r.complementos(comprobante);
    } else
        r.comprobante(comprobante, opciones);
    return r.faltas;
}

QList<FaltaReglaCFDI> FaltasReglasCFDIDeXml(const QByteArray &xml, const OpcionesReglasCFDI &opciones) {
    // pugixml nodes are only handles into this document, so it must outlive the check. The
    // returned failures hold their own strings and can outlive it.
    pugi::xml_document doc;
    // XML that cannot be parsed, or that has no root element, gives a list with the single failure
    // CFDI40999 and not an exception.
    if (!doc.load_buffer(xml.constData(), size_t(xml.size())) || !doc.document_element())
        return {
            {QStringLiteral("CFDI40999"), QStringLiteral("Comprobante"), TextoDeClaveSat(QStringLiteral("CFDI40999"))}};
    return FaltasReglasCFDI(doc.document_element(), opciones);
}

QString TextoFaltaReglaCFDI(const FaltaReglaCFDI &falta) {
    return QStringLiteral("%1 (%2): %3").arg(falta.clave, falta.campo, falta.texto);
}

QString TextoReglasCFDI(const pugi::xml_node &comprobante) {
    const QString version = reglascfdi::at(comprobante, "Version");
    // An empty result means either that nothing failed or that the version is not one checked
    // here, so it does not prove by itself that the rules were run.
    if (version != u"4.0" && version != u"3.3") return QString();
    // Called without options, so the check runs with their defaults.
    const QList<FaltaReglaCFDI> faltas = FaltasReglasCFDI(comprobante);
    if (faltas.isEmpty()) return QString();
    QStringList lineas{
        QStringLiteral("El CFDI no cumple las reglas de validación del SAT; el proveedor de "
                       "certificación lo rechazaría y no se selló:")};
    // One line per failure, so the user sees the whole list at once and not only the first broken
    // rule.
    for (const FaltaReglaCFDI &f : faltas) lineas << QStringLiteral("• ") + TextoFaltaReglaCFDI(f);
    return lineas.join(u'\n');
}

// Returns quietly when there is nothing to report. A missing SAT file also comes out as ECFDError,
// so the caller tells the two apart only by the text.
void ExigirReglasCFDI(const pugi::xml_node &comprobante) {
    if (const QString texto = TextoReglasCFDI(comprobante); !texto.isEmpty()) throw ECFDError(texto);
}

FraccionArancelariaSat FraccionArancelariaVigente(const QString &clave, const QDate &fecha) {
    return reglascfdi::fraccionVigente(reglascfdi::catalogos(), clave, fecha);
}

// Returns an empty string when the fraction is in force and the unit fits, and otherwise the text
// to show. A catalogue that cannot be read is returned as text too, so the caller needs no try
// block for it.
QString ErrorFraccionArancelaria(const QString &clave, const QString &unidadAduana, const QDate &fecha) {
    const QString k = clave.trimmed(), unidad = unidadAduana.trimmed();
    FraccionArancelariaSat f;
    try {
        f = FraccionArancelariaVigente(k, fecha);
    } catch (const ECFDError &e) {
        return e.text();
    }
    // fraccionVigente fills clave only when it finds a row, so an empty clave means that the
    // fraction is unknown or out of force on that date.
    if (f.clave.isEmpty())
        return QStringLiteral("La fracción arancelaria %1 no está vigente al %2 en el catálogo de fracciones "
                              "arancelarias del SAT para el comercio exterior de la factura 4.0 (diez dígitos, "
                              "como 8471300199); elija una fracción del catálogo vigente.")
            .arg(k.isEmpty() ? QStringLiteral("(vacía)") : k, fecha.toString(QStringLiteral("dd/MM/yyyy")));
    // An empty unit is not compared, so a fraction can be checked before its unit is chosen.
    if (!unidad.isEmpty() && unidad != f.unidad)
        return QStringLiteral("La unidad aduana %1 no corresponde a la fracción arancelaria %2: el catálogo del SAT "
                              "le da la unidad %3.")
            .arg(unidad, k, f.unidad);
    return {};
}

QString TextoDeClaveSat(const QString &clave) {
    // A key that is not in the matrices gives an empty string. The lookup needs the catalogues, so
    // it can throw ECFDError when they cannot be loaded.
    return reglascfdi::catalogos().textos.value(clave);
}
