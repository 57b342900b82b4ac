/*
 * Reads a JSON report template into a ReportTemplate that reports can share. The chain of
 * "extends" is first flattened into one JSON object, and only then are page, fonts, parameters and
 * bands converted, so the converters know nothing of inheritance. Structural mistakes such as
 * unknown types raise ReportError while loading; most optional values that are absent take a
 * default. The remaining methods look up fonts, sections and image elements in the finished
 * template.
 */
#include "platform/report/ReportTemplate.h"

#include "platform/report/ReportError.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qv::report {

namespace {

QString nombreCorto(const QString &origin) {
    return QFileInfo(origin).fileName();
}

// Does not return, so the code after a failed check can rely on the condition it tested.
[[noreturn]] void invalida(const QString &origin, const QString &detalle) {
    throw ReportError(QStringLiteral("La plantilla de reporte \"%1\" no es válida: %2").arg(nombreCorto(origin), detalle));
}

// The origin serves only the error messages here. A document whose top level is an array is
// refused, since the callers look up keys.
QJsonObject leerObjeto(const QByteArray &text, const QString &origin) {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    if (err.error != QJsonParseError::NoError)
        invalida(origin, QStringLiteral("error de sintaxis en la posición %1 (%2)").arg(err.offset).arg(err.errorString()));
    if (!doc.isObject()) invalida(origin, QStringLiteral("se esperaba un objeto"));
    return doc.object();
}

QByteArray leerArchivo(const QString &path) {
    QFile f(path);
    // Tested apart from opening, so that a missing file and an unreadable one give the user
    // different messages.
    if (!f.exists()) throw ReportError(QStringLiteral("No se encontró la plantilla de reporte \"%1\".").arg(path));
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("No se pudo leer la plantilla de reporte \"%1\": %2").arg(path, f.errorString()));
    return f.readAll();
}

// Replaces, in every page, the bands whose "id" the map names by the bands
// it gives (none removes the band).
void reemplazarBandas(QJsonArray &pages, const QJsonObject &reemplazos) {
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QJsonObject page = pages[p].toObject();
        const QJsonArray bands = page.value(QStringLiteral("bands")).toArray();
        QJsonArray out;
        for (const QJsonValue &b : bands) {
            const QString id = b.toObject().value(QStringLiteral("id")).toString();
            // Bands without an id pass through unchanged. With bands a, b and a mapped to [x, y]
            // the page becomes x, y, b; with a mapped to null or [] only b is left. Bands put in
            // are not matched again, and those nested inside a detail band are not searched.
            if (!id.isEmpty() && reemplazos.contains(id)) {
                const QJsonValue r = reemplazos.value(id);
                if (r.isArray())
                    for (const QJsonValue &nb : r.toArray()) out.append(nb);
                else if (r.isObject())
                    out.append(r);
            } else {
                out.append(b);
            }
        }
        page.insert(QStringLiteral("bands"), out);
        // The object taken from the array is a copy, so the change has to be stored back.
        pages[p] = page;
    }
}

// Resolves "extends": the base's object with the child's keys laid over it.
QJsonObject resolver(const QJsonObject &obj, const QString &origin, int depth) {
    const QString base = obj.value(QStringLiteral("extends")).toString();
    // A template with no base is returned as it is, so "replaceBands" and "addPages" have an
    // effect only together with "extends".
    if (base.isEmpty()) return obj;
    // Also ends a chain that loops back on itself. The template is depth 0 and a file at depth 8
    // may still extend another; one at depth 9 that does so raises the error.
    if (depth > 8) invalida(origin, QStringLiteral("demasiados niveles de \"extends\""));
    // The base is looked for from the folder of the file that names it, so each step of the chain
    // may lie in a different folder.
    const QString basePath = QFileInfo(origin).dir().filePath(base);
    QJsonObject result = resolver(leerObjeto(leerArchivo(basePath), basePath), basePath, depth + 1);
    // These two merge by key, and the child's entry replaces the whole of the base's. If the base
    // has font "title" with size 10 and bold, a child giving "title" only a size of 12 loses the
    // bold.
    for (const char *mergeKey : {"fonts", "parameters"}) {
        const QString k = QString::fromLatin1(mergeKey);
        QJsonObject merged = result.value(k).toObject();
        const QJsonObject child = obj.value(k).toObject();
        for (auto it = child.begin(); it != child.end(); ++it) merged.insert(it.key(), it.value());
        result.insert(k, merged);
    }
    // The page setup is taken over whole: a child that states only a size falls back to the
    // default margins, not to those of its base.
    if (obj.contains(QStringLiteral("page"))) result.insert(QStringLiteral("page"), obj.value(QStringLiteral("page")));
    // The child's own pages replace the base's entirely; without them the base's are kept. Band
    // replacement then works on whichever were chosen.
    QJsonArray pages = obj.contains(QStringLiteral("pages")) ? obj.value(QStringLiteral("pages")).toArray()
                                                             : result.value(QStringLiteral("pages")).toArray();
    reemplazarBandas(pages, obj.value(QStringLiteral("replaceBands")).toObject());
    // Appended after the replacement, so the added pages keep their bands even where an id
    // matches.
    for (const QJsonValue &extra : obj.value(QStringLiteral("addPages")).toArray()) pages.append(extra);
    result.insert(QStringLiteral("pages"), pages);
    result.remove(QStringLiteral("extends"));
    return result;
}

// Gives exactly one horizontal and one vertical flag; missing or unknown words mean left and top.
Qt::Alignment alineacion(const QString &h, const QString &v) {
    Qt::Alignment a;
    if (h == u"center") a |= Qt::AlignHCenter;
    else if (h == u"right") a |= Qt::AlignRight;
    else if (h == u"justify") a |= Qt::AlignJustify;
    else a |= Qt::AlignLeft;
    if (v == u"middle") a |= Qt::AlignVCenter;
    else if (v == u"bottom") a |= Qt::AlignBottom;
    else a |= Qt::AlignTop;
    return a;
}

Element leerElemento(const QJsonObject &o, const QString &origin) {
    static const QHash<QString, Element::Kind> kinds = {
        {QStringLiteral("text"), Element::Kind::Text},   {QStringLiteral("field"), Element::Kind::Field},
        {QStringLiteral("line"), Element::Kind::Line},   {QStringLiteral("box"), Element::Kind::Box},
        {QStringLiteral("image"), Element::Kind::Image}, {QStringLiteral("qr"), Element::Kind::Qr}};
    const QString type = o.value(QStringLiteral("type")).toString();
    if (!kinds.contains(type)) invalida(origin, QStringLiteral("tipo de elemento desconocido \"%1\"").arg(type));
    Element e;
    e.kind = kinds.value(type);
    // Missing numbers read as 0. For a box, a height of 0 tells the renderer to extend it to the
    // bottom of its band.
    e.x = o.value(QStringLiteral("x")).toDouble();
    e.y = o.value(QStringLiteral("y")).toDouble();
    e.w = o.value(QStringLiteral("w")).toDouble();
    e.h = o.value(QStringLiteral("h")).toDouble();
    e.name = o.value(QStringLiteral("name")).toString();
    e.text = o.value(QStringLiteral("text")).toString();
    e.column = o.value(QStringLiteral("column")).toString();
    e.font = o.value(QStringLiteral("font")).toString();
    e.align = alineacion(o.value(QStringLiteral("align")).toString(), o.value(QStringLiteral("valign")).toString());
    e.wrap = o.value(QStringLiteral("wrap")).toBool(false);
    e.stretch = o.value(QStringLiteral("stretch")).toBool(false);
    e.anywhere = o.value(QStringLiteral("wrapAnywhere")).toBool(false);
    // Growing in height or breaking inside words makes sense only for text that wraps, so either
    // one turns wrapping on.
    if (e.stretch || e.anywhere) e.wrap = true;
    e.lineWidth = o.value(QStringLiteral("lineWidth")).toDouble(0.2);
    // Colours are touched only when their key is present; otherwise the values an Element starts
    // with remain.
    if (o.contains(QStringLiteral("color"))) e.color = QColor(o.value(QStringLiteral("color")).toString());
    if (o.contains(QStringLiteral("fill"))) e.fill = QColor(o.value(QStringLiteral("fill")).toString());
    e.file = o.value(QStringLiteral("file")).toString();
    // A relative picture path is resolved against the folder of origin, so it does not depend on
    // the working directory of the program.
    if (!e.file.isEmpty() && QFileInfo(e.file).isRelative()) e.file = QFileInfo(origin).dir().filePath(e.file);
    e.when = o.value(QStringLiteral("when")).toString();
    e.unless = o.value(QStringLiteral("unless")).toString();
    // Caught while loading, because during layout an empty column name would just look like an
    // empty value.
    if (e.kind == Element::Kind::Field && e.column.isEmpty())
        invalida(origin, QStringLiteral("un elemento \"field\" no dice su columna"));
    return e;
}

// The default kind applies when the band has no "type"; a type that is present but unknown is an
// error.
Band leerBanda(const QJsonObject &o, const QString &origin, Band::Kind defecto) {
    static const QHash<QString, Band::Kind> kinds = {
        {QStringLiteral("pageHeader"), Band::Kind::PageHeader}, {QStringLiteral("header"), Band::Kind::Header},
        {QStringLiteral("detail"), Band::Kind::Detail},         {QStringLiteral("summary"), Band::Kind::Summary},
        {QStringLiteral("pageFooter"), Band::Kind::PageFooter}};
    Band b;
    const QString type = o.value(QStringLiteral("type")).toString();
    if (type.isEmpty()) b.kind = defecto;
    else if (kinds.contains(type)) b.kind = kinds.value(type);
    else invalida(origin, QStringLiteral("tipo de banda desconocido \"%1\"").arg(type));
    b.height = o.value(QStringLiteral("height")).toDouble();
    b.when = o.value(QStringLiteral("when")).toString();
    b.unless = o.value(QStringLiteral("unless")).toString();
    for (const QJsonValue &e : o.value(QStringLiteral("elements")).toArray()) b.elements.append(leerElemento(e.toObject(), origin));
    if (b.kind == Band::Kind::Detail) {
        b.connection = o.value(QStringLiteral("connection")).toString();
        // A detail band must name its connection here. Whether the report supplies a connection of
        // that name is decided at layout, which skips the band if it does not.
        if (b.connection.isEmpty()) invalida(origin, QStringLiteral("una banda de detalle no dice su conexión de datos"));
        // Reads a nested band by calling leerBanda() again. Without a type it counts as a plain
        // header, which needs no connection of its own. A missing key gives a null pointer, which
        // the renderer tests before placing the band.
        auto sub = [&](const char *key) -> std::shared_ptr<Band> {
            const QJsonValue v = o.value(QString::fromLatin1(key));
            if (!v.isObject()) return nullptr;
            return std::make_shared<Band>(leerBanda(v.toObject(), origin, Band::Kind::Header));
        };
        b.columnHeader = sub("columnHeader");
        b.groupHeader = sub("groupHeader");
        b.groupFooter = sub("groupFooter");
        b.groupBy = o.value(QStringLiteral("groupBy")).toString();
    }
    return b;
}

}  // namespace

std::shared_ptr<const ReportTemplate> ReportTemplate::load(const QString &path) {
    return parse(leerArchivo(path), path);
}

// The origin matters even when the text comes from memory: relative bases and pictures are found
// from its folder, and errors quote its name.
std::shared_ptr<const ReportTemplate> ReportTemplate::parse(const QByteArray &text, const QString &origin) {
    const QJsonObject root = resolver(leerObjeto(text, origin), origin, 0);
    // Filled in through a mutable pointer and returned as a pointer to const, so reports sharing
    // the template cannot alter it through theirs.
    auto t = std::make_shared<ReportTemplate>();
    t->path = origin;

    const QJsonObject page = root.value(QStringLiteral("page")).toObject();
    const QString size = page.value(QStringLiteral("size")).toString(QStringLiteral("Letter"));
    if (size.compare(u"A4", Qt::CaseInsensitive) == 0) t->pageSize = QPageSize(QPageSize::A4);
    else if (size.compare(u"Legal", Qt::CaseInsensitive) == 0) t->pageSize = QPageSize(QPageSize::Legal);
    else if (size.compare(u"Letter", Qt::CaseInsensitive) == 0) t->pageSize = QPageSize(QPageSize::Letter);
    else invalida(origin, QStringLiteral("tamaño de página desconocido \"%1\"").arg(size));
    // Unlike the page size, this word is compared exactly, in lower case.
    if (page.value(QStringLiteral("orientation")).toString() == u"landscape") t->orientation = QPageLayout::Landscape;
    const QJsonArray m = page.value(QStringLiteral("margins")).toArray();
    // Left, top, right, bottom, in millimetres. A list of any other length is ignored and the
    // initial margins stay.
    if (m.size() == 4) t->margins = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());

    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(8);
    // Inserted before the template's own fonts, so that a template can redefine "default". font()
    // relies on this entry being there.
    t->fonts.insert(QStringLiteral("default"), base);
    const QJsonObject fonts = root.value(QStringLiteral("fonts")).toObject();
    for (auto it = fonts.begin(); it != fonts.end(); ++it) {
        const QJsonObject f = it.value().toObject();
        QFont font(f.value(QStringLiteral("family")).toString(QStringLiteral("DejaVu Sans")));
        font.setPointSizeF(f.value(QStringLiteral("size")).toDouble(8));
        font.setBold(f.value(QStringLiteral("bold")).toBool(false));
        font.setItalic(f.value(QStringLiteral("italic")).toBool(false));
        t->fonts.insert(it.key(), font);
    }
    // Runs after the last insertion, so the default font gets the same treatment as those of the
    // template.
    for (QFont &f : t->fonts) {
        // Text is laid out once in millimetres; hinting would make widths
        // depend on the device's resolution.
        f.setHintingPreference(QFont::PreferNoHinting);
        // A hair of letter spacing turns ligatures off, so that "fi" stays two
        // letters for whoever searches or copies the PDF's text.
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    }

    const QJsonObject params = root.value(QStringLiteral("parameters")).toObject();
    // Only JSON strings carry over: a default written as the number 5 reads as empty, so it has to
    // be written as "5".
    for (auto it = params.begin(); it != params.end(); ++it) t->defaults.insert(it.key(), it.value().toString());

    const QJsonArray pages = root.value(QStringLiteral("pages")).toArray();
    if (pages.isEmpty()) invalida(origin, QStringLiteral("no tiene páginas"));
    for (const QJsonValue &pv : pages) {
        const QJsonObject po = pv.toObject();
        PageSection s;
        s.name = po.value(QStringLiteral("name")).toString();
        for (const QJsonValue &bv : po.value(QStringLiteral("bands")).toArray())
            s.bands.append(leerBanda(bv.toObject(), origin, Band::Kind::Header));
        t->sections.append(std::move(s));
    }
    return t;
}

// An empty or unknown name falls back to the default font without an error. The reference points
// into the template and is valid as long as the template lives.
const QFont &ReportTemplate::font(const QString &name) const {
    auto it = fonts.constFind(name.isEmpty() ? QStringLiteral("default") : name);
    if (it == fonts.cend()) it = fonts.constFind(QStringLiteral("default"));
    return *it;
}

// If two sections share a name the first one is found. The pointer belongs to the template.
const PageSection *ReportTemplate::section(const QString &name) const {
    for (const PageSection &s : sections)
        if (s.name == name) return &s;
    return nullptr;
}

bool ReportTemplate::hasImage(const QString &sectionName, const QString &image) const {
    const PageSection *s = section(sectionName);
    if (!s) return false;
    // A std::function, because the lambda has to call itself for the bands nested in a detail
    // band, and an auto variable cannot be used in its own initialiser.
    std::function<bool(const Band &)> enBanda = [&](const Band &b) {
        for (const Element &e : b.elements)
            if (e.kind == Element::Kind::Image && e.name == image) return true;
        for (const auto &sub : {b.columnHeader, b.groupHeader, b.groupFooter})
            if (sub && enBanda(*sub)) return true;
        return false;
    };
    for (const Band &b : s->bands)
        if (enBanda(b)) return true;
    return false;
}

}  // namespace qv::report
