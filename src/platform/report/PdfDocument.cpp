#include "platform/report/PdfDocument.h"

#include "platform/report/QrCode.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QLineF>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace qv::report {

PdfSheet::PdfSheet(const QPageSize &size, QPageLayout::Orientation orientation) {
    QSizeF pt = size.size(QPageSize::Point);
    if (orientation == QPageLayout::Landscape) pt = pt.transposed();
    widthPt_ = pt.width();
    heightPt_ = pt.height();
}

int PdfSheet::metric(PaintDeviceMetric m) const {
    switch (m) {
    case PdmWidth: return int(std::lround(widthPt_ * kDpi / 72.0));
    case PdmHeight: return int(std::lround(heightPt_ * kDpi / 72.0));
    case PdmWidthMM: return int(std::lround(widthPt_ * 25.4 / 72.0));
    case PdmHeightMM: return int(std::lround(heightPt_ * 25.4 / 72.0));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return kDpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}

namespace {

// ---- bytes of a font file ------------------------------------------------

quint16 u16(const QByteArray &b, qsizetype at) {
    if (at + 2 > b.size()) return 0;
    return quint16((uchar(b[at]) << 8) | uchar(b[at + 1]));
}
qint16 s16(const QByteArray &b, qsizetype at) { return qint16(u16(b, at)); }
quint32 u32(const QByteArray &b, qsizetype at) {
    return (quint32(u16(b, at)) << 16) | u16(b, at + 2);
}
void put16(QByteArray &b, qsizetype at, quint16 v) {
    b[at] = char(v >> 8);
    b[at + 1] = char(v & 0xff);
}
void add16(QByteArray &b, quint16 v) {
    b.append(char(v >> 8));
    b.append(char(v & 0xff));
}
void add32(QByteArray &b, quint32 v) {
    add16(b, quint16(v >> 16));
    add16(b, quint16(v & 0xffff));
}

quint32 checksum(const QByteArray &t) {
    quint32 s = 0;
    for (qsizetype i = 0; i < t.size(); i += 4) {
        quint32 w = 0;
        for (int k = 0; k < 4; ++k) w = (w << 8) | (i + k < t.size() ? uchar(t[i + k]) : 0);
        s += w;
    }
    return s;
}

// An sfnt file of the tables given (tags in ascending order, as the
// directory wants them).
QByteArray sfnt(const std::map<QByteArray, QByteArray> &tables) {
    const int n = int(tables.size());
    int pot = 1, log2 = 0;
    while (pot * 2 <= n) {
        pot *= 2;
        ++log2;
    }
    QByteArray out;
    add32(out, 0x00010000);
    add16(out, quint16(n));
    add16(out, quint16(pot * 16));
    add16(out, quint16(log2));
    add16(out, quint16(n * 16 - pot * 16));
    quint32 offset = quint32(12 + 16 * n);
    QByteArray body;
    for (const auto &[tag, data] : tables) {
        out.append(tag.left(4).leftJustified(4, ' '));
        add32(out, checksum(data));
        add32(out, offset + quint32(body.size()));
        add32(out, quint32(data.size()));
        body.append(data);
        while (body.size() % 4) body.append('\0');
    }
    out.append(body);
    return out;
}

// ---- numbers and strings as the PDF writes them --------------------------

void num(QByteArray &o, double v) {
    long long k = std::llround(v * 1000.0);
    if (k < 0) {
        o.append('-');
        k = -k;
    }
    char buf[32];
    int n = 0;
    long long ent = k / 1000;
    int frac = int(k % 1000);
    do {
        buf[n++] = char('0' + ent % 10);
        ent /= 10;
    } while (ent);
    while (n) o.append(buf[--n]);
    if (frac) {
        o.append('.');
        char d[3] = {char('0' + frac / 100), char('0' + (frac / 10) % 10), char('0' + frac % 10)};
        int len = 3;
        while (len > 0 && d[len - 1] == '0') --len;
        o.append(d, len);
    }
}

void hex4(QByteArray &o, quint32 v) {
    static const char h[] = "0123456789ABCDEF";
    const char c[4] = {h[(v >> 12) & 15], h[(v >> 8) & 15], h[(v >> 4) & 15], h[v & 15]};
    o.append(c, 4);
}

// A text string of the document information: UTF-16BE with its mark.
QByteArray textString(const QString &s) {
    QByteArray o("<FEFF");
    for (const QChar c : s) hex4(o, c.unicode());
    o.append('>');
    return o;
}

QByteArray deflate(const QByteArray &data) {
    // qCompress puts the length in front of the zlib stream.
    return qCompress(data, 6).mid(4);
}

// ---- kept faces ------------------------------------------------------------

struct Face {
    QByteArray key;
    bool synthetic = false;  // outlines drawn again as TrueType
    QRawFont raw;            // the font they are drawn from
    int upem = 1000;
    int numGlyphs = 0;
    std::vector<quint16> advances;  // font units, per glyph
    std::vector<char> kept;         // TrueType: glyphs the subset holds
    std::vector<char32_t> unicode;  // first character of each glyph (0: none)
    QByteArray baseFont;
    QByteArray fontFile;  // deflated
    qsizetype fontFileLength = 0;
    QByteArray toUnicode;  // deflated
    QByteArray widths;     // the W array
    QByteArray descriptor; // the descriptor's entries but the font file
    // The original tables a rebuild needs.
    QByteArray head, hhea, maxp, hmtx, loca, glyf, cvt, fpgm, prep, os2;
};

// The characters a kept subset holds from the start: Latin-1 (Spanish and
// the other western languages), dashes, quotes, bullet, ellipsis, the euro.
bool wanted(char32_t c) {
    return (c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff) || c == 0x2013 || c == 0x2014 ||
           (c >= 0x2018 && c <= 0x201d) || c == 0x2022 || c == 0x2026 || c == 0x20ac;
}

// Marks the glyphs a composite glyph is made of.
void components(const Face &f, const std::vector<quint32> &offsets, quint32 g, std::vector<char> &kept,
                int depth = 0) {
    if (g + 1 >= offsets.size() || depth > 8) return;
    const qsizetype at = offsets[g], end = offsets[g + 1];
    if (end - at < 10 || s16(f.glyf, at) >= 0) return;
    qsizetype p = at + 10;
    for (;;) {
        if (p + 4 > end) return;
        const quint16 flags = u16(f.glyf, p), comp = u16(f.glyf, p + 2);
        if (comp < kept.size() && !kept[comp]) {
            kept[comp] = 1;
            components(f, offsets, comp, kept, depth + 1);
        }
        p += 4 + ((flags & 0x1) ? 4 : 2);
        if (flags & 0x8) p += 2;
        else if (flags & 0x40) p += 4;
        else if (flags & 0x80) p += 8;
        if (!(flags & 0x20)) return;
    }
}

std::vector<quint32> glyphOffsets(const Face &f) {
    const bool longLoca = s16(f.head, 50) == 1;
    std::vector<quint32> o(size_t(f.numGlyphs) + 1, 0);
    for (int g = 0; g <= f.numGlyphs; ++g)
        o[size_t(g)] = longLoca ? u32(f.loca, qsizetype(g) * 4) : quint32(u16(f.loca, qsizetype(g) * 2)) * 2;
    for (auto &v : o) v = std::min<quint32>(v, quint32(f.glyf.size()));
    return o;
}

// The objects' contents of a face, from its tables and the glyphs kept.
void build(Face &f) {
    std::vector<quint32> glyphsOf;  // glyphs the files and maps describe
    const std::vector<quint32> offsets = glyphOffsets(f);
    for (int g = 0; g < f.numGlyphs; ++g)
        if (f.kept[size_t(g)]) components(f, offsets, quint32(g), f.kept);
    // The file stops at the last glyph kept (the glyph numbers stay).
    int count = 1;
    for (int g = 0; g < f.numGlyphs; ++g)
        if (f.kept[size_t(g)]) count = g + 1;
    QByteArray glyf, loca;
    for (int g = 0; g < count; ++g) {
        add32(loca, quint32(glyf.size()));
        if (!f.kept[size_t(g)]) continue;
        glyphsOf.push_back(quint32(g));
        glyf.append(f.glyf.mid(offsets[size_t(g)], offsets[size_t(g) + 1] - offsets[size_t(g)]));
        while (glyf.size() % 4) glyf.append('\0');
    }
    add32(loca, quint32(glyf.size()));
    QByteArray head = f.head;
    put16(head, 8, 0);
    put16(head, 10, 0);
    put16(head, 50, 1);
    const int metrics = std::min<int>(count, std::max<int>(1, u16(f.hhea, 34)));
    QByteArray hhea = f.hhea, maxp = f.maxp;
    put16(hhea, 34, quint16(metrics));
    put16(maxp, 4, quint16(count));
    QByteArray hmtx = f.hmtx.left(qsizetype(metrics) * 4);
    for (int g = metrics; g < count; ++g) {
        const qsizetype at = qsizetype(std::max<int>(1, u16(f.hhea, 34))) * 4 +
                             qsizetype(g - std::max<int>(1, u16(f.hhea, 34))) * 2;
        add16(hmtx, u16(f.hmtx, at));
    }
    std::map<QByteArray, QByteArray> t{{"head", head}, {"hhea", hhea}, {"maxp", maxp}, {"hmtx", hmtx},
                                       {"loca", loca}, {"glyf", glyf}};
    if (!f.cvt.isEmpty()) t.emplace("cvt ", f.cvt);
    if (!f.fpgm.isEmpty()) t.emplace("fpgm", f.fpgm);
    if (!f.prep.isEmpty()) t.emplace("prep", f.prep);
    if (!f.os2.isEmpty()) t.emplace("OS/2", f.os2);
    const QByteArray file = sfnt(t);
    f.fontFileLength = file.size();
    f.fontFile = deflate(file);
    // A subset's name starts with a tag of six capitals of its own.
    quint32 h = 2166136261u;
    for (const char b : f.key) h = (h ^ uchar(b)) * 16777619u;
    for (quint32 g : glyphsOf) h = (h ^ g) * 16777619u;
    QByteArray tag;
    for (int i = 0; i < 6; ++i, h /= 26) tag.append(char('A' + h % 26));
    f.baseFont = tag + '+' + f.key.left(f.key.indexOf('\x1f'));
    // Widths in thousandths of the em.
    QByteArray w("[");
    qint64 prev = -2;
    for (quint32 g : glyphsOf) {
        if (qint64(g) != prev + 1) {
            if (prev >= 0) w.append("]");
            num(w, g);
            w.append("[");
        } else {
            w.append(' ');
        }
        const quint16 adv = g < f.advances.size() ? f.advances[g] : 0;
        num(w, std::round(adv * 1000.0 / f.upem));
        prev = g;
    }
    if (prev >= 0) w.append("]");
    w.append("]");
    f.widths = w;
    // The map back to the characters.
    std::vector<std::pair<quint32, char32_t>> pares;
    for (quint32 g : glyphsOf)
        if (g < f.unicode.size() && f.unicode[g]) pares.push_back({g, f.unicode[g]});
    QByteArray cm("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                  "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                  "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                  "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
    for (size_t i = 0; i < pares.size(); i += 100) {
        const size_t n = std::min<size_t>(100, pares.size() - i);
        num(cm, double(n));
        cm.append(" beginbfchar\n");
        for (size_t k = i; k < i + n; ++k) {
            cm.append('<');
            hex4(cm, pares[k].first);
            cm.append("> <");
            const char32_t c = pares[k].second;
            if (c > 0xffff) {
                hex4(cm, 0xd800 + ((c - 0x10000) >> 10));
                hex4(cm, 0xdc00 + ((c - 0x10000) & 0x3ff));
            } else {
                hex4(cm, c);
            }
            cm.append(">\n");
        }
        cm.append("endbfchar\n");
    }
    cm.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
    f.toUnicode = deflate(cm);
    // The descriptor.
    const double k = 1000.0 / f.upem;
    QByteArray d("/Type /FontDescriptor /FontName /");
    d.append(f.baseFont);
    const bool italic = f.key.contains("\x1f" "1");
    d.append(italic ? " /Flags 96 /FontBBox [" : " /Flags 32 /FontBBox [");
    num(d, s16(f.head, 36) * k);
    d.append(' ');
    num(d, s16(f.head, 38) * k);
    d.append(' ');
    num(d, s16(f.head, 40) * k);
    d.append(' ');
    num(d, s16(f.head, 42) * k);
    d.append("] /ItalicAngle ");
    d.append(italic ? "-12" : "0");
    d.append(" /Ascent ");
    num(d, s16(f.hhea, 4) * k);
    d.append(" /Descent ");
    num(d, s16(f.hhea, 6) * k);
    d.append(" /CapHeight ");
    num(d, (f.os2.size() >= 90 && u16(f.os2, 0) >= 2 ? s16(f.os2, 88) : s16(f.hhea, 4)) * k);
    d.append(" /StemV 80");
    f.descriptor = d;
}

// A face whose outlines are not TrueType's (a Type 1 or CFF program): the
// glyphs it keeps drawn again as TrueType outlines, the cubic curves as
// quadratic ones, in units of a 1000 em, the others left empty; its metrics
// from the font as Qt reads them.  Sets the tables build() reads.
bool synthesize(Face &f) {
    constexpr int upem = 1000;
    const int numGlyphs = f.numGlyphs;
    QRawFont em(f.raw);
    em.setPixelSize(upem);
    QList<quint32> ids;
    for (int g = 0; g < numGlyphs; ++g)
        if (f.kept[size_t(g)]) ids.append(quint32(g));
    const QList<QPointF> avances = em.advancesForGlyphIndexes(ids, QRawFont::UseDesignMetrics);
    std::vector<double> adv(size_t(numGlyphs), 0);
    for (qsizetype i = 0; i < ids.size() && i < avances.size(); ++i) adv[ids[i]] = avances[i].x();
    QByteArray glyf, loca, hmtx;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool any = false;
    for (int g = 0; g < numGlyphs; ++g) {
        add32(loca, quint32(glyf.size()));
        const int advance = int(std::lround(adv[size_t(g)]));
        const QPainterPath path = f.kept[size_t(g)] ? em.pathForGlyph(quint32(g)) : QPainterPath();
        // Contours of (x, y, on curve), y upwards.
        std::vector<std::vector<std::tuple<int, int, bool>>> contours;
        QPointF last;
        auto on = [&](QPointF p, bool onCurve) {
            contours.back().push_back({int(std::lround(p.x())), int(std::lround(-p.y())), onCurve});
        };
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isMoveTo()) {
                contours.emplace_back();
                on(e, true);
                last = e;
            } else if (e.isLineTo()) {
                if (contours.empty()) contours.emplace_back();
                on(e, true);
                last = e;
            } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
                if (contours.empty()) contours.emplace_back();
                const QPointF p0 = last, c1 = e, c2 = path.elementAt(i + 1), p3 = path.elementAt(i + 2);
                // Pieces by the curve's length: a short curve in one, the
                // bowl of a capital in up to four.
                const double largo = QLineF(p0, c1).length() + QLineF(c1, c2).length() + QLineF(c2, p3).length();
                const int n = std::clamp(int(std::ceil(largo / 200.0)), 1, 4);
                auto at = [&](double t) {
                    const double u = 1 - t;
                    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
                };
                auto d = [&](double t) {
                    const double u = 1 - t;
                    return (c1 - p0) * (3 * u * u) + (c2 - c1) * (6 * u * t) + (p3 - c2) * (3 * t * t);
                };
                for (int k = 0; k < n; ++k) {
                    const double t0 = double(k) / n, t1 = double(k + 1) / n, h = (t1 - t0) / 3;
                    const QPointF a = at(t0), b = at(t1);
                    const QPointF q1 = a + d(t0) * h, q2 = b - d(t1) * h;
                    on((q1 * 3 - a + q2 * 3 - b) / 4, false);
                    on(b, true);
                }
                last = p3;
                i += 2;
            }
        }
        std::vector<std::vector<std::tuple<int, int, bool>>> closed;
        for (auto &c : contours) {
            if (c.size() > 1 && std::get<0>(c.front()) == std::get<0>(c.back()) &&
                std::get<1>(c.front()) == std::get<1>(c.back()) && std::get<2>(c.back()))
                c.pop_back();
            if (c.size() >= 2) closed.push_back(std::move(c));
        }
        int gx0 = 0, gy0 = 0, gx1 = 0, gy1 = 0;
        bool first = true;
        for (const auto &c : closed)
            for (const auto &[x, y, o] : c) {
                if (first) {
                    gx0 = gx1 = x;
                    gy0 = gy1 = y;
                    first = false;
                }
                gx0 = std::min(gx0, x);
                gx1 = std::max(gx1, x);
                gy0 = std::min(gy0, y);
                gy1 = std::max(gy1, y);
            }
        add16(hmtx, quint16(std::max(0, advance)));
        add16(hmtx, quint16(qint16(gx0)));
        if (closed.empty()) continue;
        if (!any) {
            xMin = gx0, yMin = gy0, xMax = gx1, yMax = gy1;
            any = true;
        }
        xMin = std::min(xMin, gx0), yMin = std::min(yMin, gy0), xMax = std::max(xMax, gx1), yMax = std::max(yMax, gy1);
        add16(glyf, quint16(closed.size()));
        add16(glyf, quint16(qint16(gx0)));
        add16(glyf, quint16(qint16(gy0)));
        add16(glyf, quint16(qint16(gx1)));
        add16(glyf, quint16(qint16(gy1)));
        int end = -1;
        for (const auto &c : closed) {
            end += int(c.size());
            add16(glyf, quint16(end));
        }
        add16(glyf, 0);  // no instructions
        // Each coordinate as the change from the point before: none, one
        // byte and a sign in the flags, or two bytes.
        QByteArray flags, xs, ys;
        int px = 0, py = 0;
        for (const auto &c : closed)
            for (const auto &[x, y, o] : c) {
                uchar fl = o ? 1 : 0;
                const int dx = x - px, dy = y - py;
                if (dx == 0) fl |= 0x10;
                else if (std::abs(dx) < 256) {
                    fl |= 0x02 | (dx > 0 ? 0x10 : 0);
                    xs.append(char(std::abs(dx)));
                } else add16(xs, quint16(qint16(dx)));
                if (dy == 0) fl |= 0x20;
                else if (std::abs(dy) < 256) {
                    fl |= 0x04 | (dy > 0 ? 0x20 : 0);
                    ys.append(char(std::abs(dy)));
                } else add16(ys, quint16(qint16(dy)));
                flags.append(char(fl));
                px = x;
                py = y;
            }
        glyf.append(flags);
        glyf.append(xs);
        glyf.append(ys);
        while (glyf.size() % 4) glyf.append('\0');
    }
    add32(loca, quint32(glyf.size()));
    QByteArray head(54, '\0');
    put16(head, 0, 1);
    put16(head, 12, 0x5f0f);
    put16(head, 14, 0x3cf5);
    put16(head, 18, upem);
    put16(head, 36, quint16(qint16(xMin)));
    put16(head, 38, quint16(qint16(yMin)));
    put16(head, 40, quint16(qint16(xMax)));
    put16(head, 42, quint16(qint16(yMax)));
    put16(head, 46, 8);
    put16(head, 50, 1);
    QByteArray hhea(36, '\0');
    put16(hhea, 0, 1);
    put16(hhea, 4, quint16(qint16(std::lround(em.ascent()))));
    put16(hhea, 6, quint16(qint16(-std::lround(em.descent()))));
    put16(hhea, 34, quint16(numGlyphs));
    QByteArray maxp(32, '\0');
    put16(maxp, 0, 1);
    put16(maxp, 4, quint16(numGlyphs));
    f.head = head;
    f.hhea = hhea;
    f.maxp = maxp;
    f.hmtx = hmtx;
    f.loca = loca;
    f.glyf = glyf;
    return any;
}

// The em and the advance of every glyph, from the face's tables.
void metrics(Face &f) {
    f.upem = std::max<int>(16, u16(f.head, 18));
    const int hm = std::max<int>(1, u16(f.hhea, 34));
    f.advances.assign(size_t(f.numGlyphs), 0);
    for (int g = 0; g < f.numGlyphs; ++g) f.advances[size_t(g)] = u16(f.hmtx, qsizetype(std::min(g, hm - 1)) * 4);
}

std::mutex facesMutex;
QHash<QByteArray, std::shared_ptr<const Face>> &faces() {
    static QHash<QByteArray, std::shared_ptr<const Face>> f;
    return f;
}
int prepared = 0;

QByteArray faceKey(const QRawFont &raw) {
    QByteArray k = raw.familyName().remove(u' ').toLatin1();
    const QString style = raw.styleName().remove(u' ');
    if (!style.isEmpty()) k += '-' + style.toLatin1();
    k += '\x1f';
    k += raw.style() == QFont::StyleNormal ? '0' : '1';
    k += QByteArray::number(raw.weight());
    return k;
}

// The kept face of a font, prepared at its first use; null when its
// outlines cannot be embedded.
std::shared_ptr<const Face> faceOf(const QRawFont &raw) {
    const QByteArray key = faceKey(raw);
    {
        std::lock_guard<std::mutex> l(facesMutex);
        auto it = faces().constFind(key);
        if (it != faces().cend()) return *it;
    }
    auto f = std::make_shared<Face>();
    f->key = key;
    f->head = raw.fontTable("head");
    f->hhea = raw.fontTable("hhea");
    f->maxp = raw.fontTable("maxp");
    f->hmtx = raw.fontTable("hmtx");
    f->os2 = raw.fontTable("OS/2");
    f->glyf = raw.fontTable("glyf");
    // The first character of each glyph, over the basic plane.
    QString todos;
    todos.reserve(0x10000);
    for (char32_t c = 0; c < 0x10000; ++c)
        if (c < 0xd800 || c > 0xdfff) todos.append(QChar(char16_t(c)));
    const QList<quint32> ids = raw.glyphIndexesForString(todos);
    if (f->glyf.isEmpty()) {
        // Outlines that are not TrueType's (a Type 1 or CFF program): drawn
        // again as TrueType.
        quint32 top = 0;
        for (quint32 g : ids) top = std::max(top, g);
        f->numGlyphs = f->maxp.size() >= 6 ? u16(f->maxp, 4) : int(top) + 1;
        if (f->numGlyphs <= 1) return nullptr;
        f->synthetic = true;
        f->raw = raw;
    } else {
        if (f->head.size() < 54 || f->hhea.size() < 36 || f->maxp.size() < 6) return nullptr;
        f->numGlyphs = u16(f->maxp, 4);
    }
    f->unicode.assign(size_t(f->numGlyphs), 0);
    f->kept.assign(size_t(f->numGlyphs), 0);
    for (qsizetype i = 0; i < ids.size() && i < todos.size(); ++i) {
        const quint32 g = ids[i];
        const char32_t c = todos[i].unicode();
        if (g == 0 || g >= quint32(f->numGlyphs)) continue;
        if (!f->unicode[g] && c >= 0x20) f->unicode[g] = c;
        if (wanted(c)) f->kept[g] = 1;
    }
    f->kept[0] = 1;
    if (f->synthetic) {
        if (!synthesize(*f)) return nullptr;
    } else {
        f->loca = raw.fontTable("loca");
        f->cvt = raw.fontTable("cvt ");
        f->fpgm = raw.fontTable("fpgm");
        f->prep = raw.fontTable("prep");
    }
    if (f->loca.isEmpty() || f->glyf.isEmpty()) return nullptr;
    metrics(*f);
    build(*f);
    std::lock_guard<std::mutex> l(facesMutex);
    auto it = faces().constFind(key);
    if (it != faces().cend()) return *it;
    faces().insert(key, f);
    ++prepared;
    return f;
}

// The face again with the glyphs given added to its subset (kept for every
// document after).
std::shared_ptr<const Face> grown(const std::shared_ptr<const Face> &face, const std::vector<char> &used) {
    auto f = std::make_shared<Face>(*face);
    for (size_t g = 0; g < used.size() && g < f->kept.size(); ++g)
        if (used[g]) f->kept[g] = 1;
    if (f->synthetic) {
        synthesize(*f);
        metrics(*f);
    }
    build(*f);
    std::lock_guard<std::mutex> l(facesMutex);
    faces().insert(f->key, f);
    ++prepared;
    return f;
}

// ---- the document ----------------------------------------------------------

struct Images {
    // The last pictures written, by their contents: a logo printed on every
    // document is compressed once.
    struct Kept {
        QByteArray key;
        QByteArray rgb, alpha;  // deflated
        int w = 0, h = 0;
    };
    std::mutex m;
    std::vector<std::shared_ptr<const Kept>> list;
};
Images &images() {
    static Images i;
    return i;
}

std::shared_ptr<const Images::Kept> imageOf(const QImage &img) {
    QImage rgba = img.convertToFormat(QImage::Format_RGBA8888);
    QByteArray key = QByteArray::number(rgba.width()) + 'x' + QByteArray::number(rgba.height()) + ':';
    key += QByteArray::number(qHash(QByteArrayView(reinterpret_cast<const char *>(rgba.constBits()),
                                                   rgba.sizeInBytes())));
    Images &all = images();
    {
        std::lock_guard<std::mutex> l(all.m);
        for (const auto &k : all.list)
            if (k->key == key) return k;
    }
    auto k = std::make_shared<Images::Kept>();
    k->key = key;
    k->w = rgba.width();
    k->h = rgba.height();
    QByteArray rgb, alpha;
    rgb.reserve(qsizetype(k->w) * k->h * 3);
    alpha.reserve(qsizetype(k->w) * k->h);
    bool transparent = false;
    for (int y = 0; y < k->h; ++y) {
        const uchar *p = rgba.constScanLine(y);
        for (int x = 0; x < k->w; ++x, p += 4) {
            rgb.append(char(p[0]));
            rgb.append(char(p[1]));
            rgb.append(char(p[2]));
            alpha.append(char(p[3]));
            if (p[3] != 255) transparent = true;
        }
    }
    k->rgb = deflate(rgb);
    if (transparent) k->alpha = deflate(alpha);
    std::lock_guard<std::mutex> l(all.m);
    all.list.push_back(k);
    if (all.list.size() > 16) all.list.erase(all.list.begin());
    return k;
}

class Writer {
public:
    Writer(PdfSheet &sheet, QByteArray &out) : sheet_(sheet), out_(out) {}

    bool write(const QList<ReportRenderer::Page> &pages, const QString &title);

private:
    int newObject() {
        offsets_.push_back(-1);
        return int(offsets_.size());
    }
    void begin(int obj) {
        offsets_[size_t(obj - 1)] = out_.size();
        out_.append(QByteArray::number(obj));
        out_.append(" 0 obj\n");
    }
    void end() { out_.append("\nendobj\n"); }
    void stream(int obj, const QByteArray &dict, const QByteArray &deflated, qsizetype length1 = -1) {
        begin(obj);
        out_.append("<< ");
        out_.append(dict);
        out_.append(" /Filter /FlateDecode /Length ");
        out_.append(QByteArray::number(deflated.size()));
        if (length1 >= 0) {
            out_.append(" /Length1 ");
            out_.append(QByteArray::number(length1));
        }
        out_.append(" >>\nstream\n");
        out_.append(deflated);
        out_.append("\nendstream");
        end();
    }

    bool text(QByteArray &c, const ReportRenderer::Op &op, const QString &t, const QRectF &r);
    void glyphs(QByteArray &c, const QGlyphRun &run, QPointF at, const QColor &color);
    void color(QByteArray &c, const QColor &k, bool fill);
    void rect(QByteArray &c, const QRectF &r);
    void image(QByteArray &c, const QImage &img, const QRectF &r);
    void qr(QByteArray &c, const QString &text, const QRectF &r);
    void fonts(int resources);

    struct Used {
        std::shared_ptr<const Face> face;
        int number = 0;  // /F<number>
        std::vector<char> glyphs;
    };

    PdfSheet &sheet_;
    QByteArray &out_;
    std::vector<qsizetype> offsets_;
    QHash<QByteArray, Used> used_;
    std::vector<std::pair<int, std::shared_ptr<const Images::Kept>>> images_;
    double dotsPerMm_ = PdfSheet::kDpi / 25.4;
    bool failed_ = false;
};

void Writer::color(QByteArray &c, const QColor &k, bool fill) {
    const QColor rgb = k.isValid() ? k.toRgb() : QColor(Qt::black);
    num(c, rgb.redF());
    c.append(' ');
    num(c, rgb.greenF());
    c.append(' ');
    num(c, rgb.blueF());
    c.append(fill ? " rg\n" : " RG\n");
}

void Writer::rect(QByteArray &c, const QRectF &r) {
    num(c, r.x());
    c.append(' ');
    num(c, r.y());
    c.append(' ');
    num(c, r.width());
    c.append(' ');
    num(c, r.height());
    c.append(" re ");
}

// One run of glyphs of one face: the text matrix at its first glyph, then
// the glyphs with the corrections that put each where the layout did.
void Writer::glyphs(QByteArray &c, const QGlyphRun &run, QPointF at, const QColor &k) {
    const QRawFont raw = run.rawFont();
    std::shared_ptr<const Face> face = faceOf(raw);
    if (!face) {
        failed_ = true;
        return;
    }
    auto it = used_.find(face->key);
    if (it == used_.end()) {
        Used u;
        u.face = face;
        u.number = int(used_.size()) + 1;
        u.glyphs.assign(size_t(face->numGlyphs), 0);
        it = used_.insert(face->key, u);
    }
    Used &u = *it;
    const QList<quint32> ids = run.glyphIndexes();
    const QList<QPointF> pos = run.positions();
    if (ids.isEmpty()) return;
    const double size = raw.pixelSize();
    if (size <= 0) return;
    color(c, k, true);
    c.append("/F");
    c.append(QByteArray::number(u.number));
    c.append(" 1 Tf\n");
    qsizetype i = 0;
    while (i < ids.size()) {
        const QPointF p0 = pos[i] + at;
        c.append(QByteArray::number(size, 'f', 3));
        c.append(" 0 0 ");
        c.append(QByteArray::number(-size, 'f', 3));
        c.append(' ');
        num(c, p0.x());
        c.append(' ');
        num(c, p0.y());
        c.append(" Tm [<");
        double x = pos[i].x();
        const double y = pos[i].y();
        for (; i < ids.size() && std::abs(pos[i].y() - y) < 1e-3; ++i) {
            const quint32 g = ids[i];
            if (g >= quint32(face->numGlyphs)) continue;
            const double adj = (pos[i].x() - x) * 1000.0 / size;
            if (std::abs(adj) >= 0.5) {
                c.append(">");
                num(c, -std::round(adj));
                c.append("<");
                x += std::round(adj) * size / 1000.0;
            }
            hex4(c, g);
            u.glyphs[g] = 1;
            x += std::round(face->advances[g] * 1000.0 / face->upem) * size / 1000.0;
        }
        c.append(">] TJ\n");
    }
}

// A text laid out in its rectangle as QPainter::drawText lays it: lines at
// the font's leading, each on a whole device pixel, aligned in the
// rectangle, clipped to it when they overflow.
bool Writer::text(QByteArray &c, const ReportRenderer::Op &op, const QString &t, const QRectF &r) {
    const int tf = op.flags;
    QString s = t;
    s.replace(u'\n', QChar::LineSeparator);
    const QFont font(op.font, &sheet_);
    QTextLayout layout(s, font, &sheet_);
    QTextOption option;
    const bool wrap = tf & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
    option.setWrapMode((tf & Qt::TextWrapAnywhere) ? QTextOption::WrapAnywhere
                       : (tf & Qt::TextWordWrap)  ? QTextOption::WordWrap
                                                  : QTextOption::ManualWrap);
    option.setAlignment((tf & Qt::AlignJustify) ? Qt::AlignJustify : Qt::AlignLeft);
    layout.setTextOption(option);
    const QFontMetricsF fm(font, &sheet_);
    const double leading = fm.leading();
    const double lineWidth = wrap ? std::max<double>(0, r.width()) : double(0x01000000);
    double height = -leading, width = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine l = layout.createLine();
        if (!l.isValid()) break;
        l.setLineWidth(lineWidth);
        height += leading;
        height = std::ceil(height);
        l.setPosition(QPointF(0, height));
        height += l.ascent() + l.descent();
        width = std::max(width, l.naturalTextWidth());
        if (height >= r.height()) break;
    }
    layout.endLayout();
    double yoff = 0;
    if (tf & Qt::AlignBottom) yoff = r.height() - height;
    else if (tf & Qt::AlignVCenter) yoff = (r.height() - height) / 2;
    double xoffAll = 0;
    if (tf & Qt::AlignRight) xoffAll = r.width() - width;
    else if (tf & Qt::AlignHCenter) xoffAll = (r.width() - width) / 2;
    const QRectF bounds(r.x() + xoffAll, r.y() + yoff, width, height);
    const bool clip = !r.contains(bounds);
    c.append("q ");
    if (clip) {
        rect(c, r);
        c.append("W n ");
    }
    c.append("BT\n");
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const double advance = line.horizontalAdvance();
        double xoff = 0;
        if (tf & Qt::AlignRight) xoff = r.width() - advance;
        else if (tf & Qt::AlignHCenter) xoff = (r.width() - advance) / 2;
        for (const QGlyphRun &run : line.glyphRuns()) glyphs(c, run, QPointF(r.x() + xoff, r.y() + yoff), op.color);
    }
    c.append("ET Q\n");
    return !failed_;
}

void Writer::image(QByteArray &c, const QImage &img, const QRectF &r) {
    const QSizeF s = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
    auto k = imageOf(img);
    int n = 0;
    for (size_t i = 0; i < images_.size(); ++i)
        if (images_[i].second == k) n = int(i) + 1;
    if (!n) {
        images_.push_back({0, k});
        n = int(images_.size());
    }
    c.append("q ");
    num(c, s.width());
    c.append(" 0 0 ");
    num(c, -s.height());
    c.append(' ');
    num(c, r.x());
    c.append(' ');
    num(c, r.y() + s.height());
    c.append(" cm /Im");
    c.append(QByteArray::number(n));
    c.append(" Do Q\n");
}

void Writer::qr(QByteArray &c, const QString &text, const QRectF &r) {
    const auto code = QrCode::of(text);
    if (code->size() == 0) return;
    const double m = std::min(r.width(), r.height()) / code->size();
    c.append("1 1 1 rg ");
    rect(c, QRectF(r.topLeft(), QSizeF(m * code->size(), m * code->size())));
    c.append("f\n0 0 0 rg\n");
    code->runs(r, [&](const QRectF &q) {
        rect(c, q);
        c.append("f\n");
    });
}

void Writer::fonts(int resources) {
    QByteArray res("<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<");
    struct Objs {
        int type0, cid, desc, file, cmap;
    };
    std::vector<std::pair<Used, Objs>> all;
    for (auto it = used_.begin(); it != used_.end(); ++it) {
        Used u = *it;
        // A glyph the kept subset lacks grows it, once for every document.
        bool falta = false;
        for (size_t g = 0; g < u.glyphs.size(); ++g)
            if (u.glyphs[g] && !u.face->kept[g]) falta = true;
        if (falta) u.face = grown(u.face, u.glyphs);
        Objs o{newObject(), newObject(), newObject(), newObject(), newObject()};
        res.append(" /F");
        res.append(QByteArray::number(u.number));
        res.append(' ');
        res.append(QByteArray::number(o.type0));
        res.append(" 0 R");
        all.push_back({u, o});
    }
    res.append(" >> /XObject <<");
    for (size_t i = 0; i < images_.size(); ++i) {
        images_[i].first = newObject();
        res.append(" /Im");
        res.append(QByteArray::number(qsizetype(i) + 1));
        res.append(' ');
        res.append(QByteArray::number(images_[i].first));
        res.append(" 0 R");
    }
    res.append(" >> >>");
    begin(resources);
    out_.append(res);
    end();
    for (auto &[u, o] : all) {
        const Face &f = *u.face;
        begin(o.type0);
        out_.append("<< /Type /Font /Subtype /Type0 /BaseFont /");
        out_.append(f.baseFont);
        out_.append(" /Encoding /Identity-H /DescendantFonts [");
        out_.append(QByteArray::number(o.cid));
        out_.append(" 0 R] /ToUnicode ");
        out_.append(QByteArray::number(o.cmap));
        out_.append(" 0 R >>");
        end();
        begin(o.cid);
        out_.append("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /");
        out_.append(f.baseFont);
        out_.append(" /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ");
        out_.append(QByteArray::number(o.desc));
        out_.append(" 0 R /DW 0 /W ");
        out_.append(f.widths);
        out_.append(" /CIDToGIDMap /Identity");
        out_.append(" >>");
        end();
        begin(o.desc);
        out_.append("<< ");
        out_.append(f.descriptor);
        out_.append(" /FontFile2 ");
        out_.append(QByteArray::number(o.file));
        out_.append(" 0 R >>");
        end();
        stream(o.file, QByteArray(), f.fontFile, f.fontFileLength);
        stream(o.cmap, QByteArray(), f.toUnicode);
    }
    for (auto &[obj, k] : images_) {
        int smask = 0;
        if (!k->alpha.isEmpty()) smask = newObject();
        QByteArray d("/Type /XObject /Subtype /Image /Width ");
        d.append(QByteArray::number(k->w));
        d.append(" /Height ");
        d.append(QByteArray::number(k->h));
        d.append(" /ColorSpace /DeviceRGB /BitsPerComponent 8");
        if (smask) {
            d.append(" /SMask ");
            d.append(QByteArray::number(smask));
            d.append(" 0 R");
        }
        stream(obj, d, k->rgb);
        if (smask) {
            QByteArray a("/Type /XObject /Subtype /Image /Width ");
            a.append(QByteArray::number(k->w));
            a.append(" /Height ");
            a.append(QByteArray::number(k->h));
            a.append(" /ColorSpace /DeviceGray /BitsPerComponent 8");
            stream(smask, a, k->alpha);
        }
    }
}

bool Writer::write(const QList<ReportRenderer::Page> &pages, const QString &title) {
    out_.clear();
    out_.append("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    const int catalog = newObject(), pagesObj = newObject(), info = newObject(), resources = newObject();
    const double k = 72.0 / PdfSheet::kDpi;
    QByteArray mediaBox("[0 0 ");
    num(mediaBox, sheet_.widthPt());
    mediaBox.append(' ');
    num(mediaBox, sheet_.heightPt());
    mediaBox.append(']');
    std::vector<int> kids;
    QByteArray c;
    const int pageCount = int(pages.size());
    for (int p = 0; p < pageCount; ++p) {
        c.clear();
        // Device pixels from the top-left corner, as the layout has them.
        num(c, k);
        c.append(" 0 0 ");
        num(c, -k);
        c.append(" 0 ");
        num(c, sheet_.heightPt());
        c.append(" cm 2 J 2 j\n");
        for (const ReportRenderer::Op &op : pages[p]) {
            const QRectF r(op.rect.x() * dotsPerMm_, op.rect.y() * dotsPerMm_, op.rect.width() * dotsPerMm_,
                           op.rect.height() * dotsPerMm_);
            switch (op.kind) {
            case ReportRenderer::Op::Kind::Text: {
                QString t = op.text;
                if (op.pageNumbers) {
                    t.replace(QStringLiteral("{#pages}"), QString::number(pageCount));
                    t.replace(QStringLiteral("{#page}"), QString::number(p + 1));
                }
                if (!text(c, op, t, r)) return false;
                break;
            }
            case ReportRenderer::Op::Kind::Line:
                color(c, op.color, false);
                num(c, op.lineWidth * dotsPerMm_);
                c.append(" w ");
                num(c, r.left());
                c.append(' ');
                num(c, r.top());
                c.append(" m ");
                num(c, r.right());
                c.append(' ');
                num(c, r.bottom());
                c.append(" l S\n");
                break;
            case ReportRenderer::Op::Kind::Rect: {
                const bool pen = op.lineWidth > 0, brush = op.fill.isValid();
                if (!pen && !brush) break;
                if (pen) {
                    color(c, op.color, false);
                    num(c, op.lineWidth * dotsPerMm_);
                    c.append(" w ");
                }
                if (brush) color(c, op.fill, true);
                rect(c, r);
                c.append(pen && brush ? "B\n" : pen ? "S\n" : "f\n");
                break;
            }
            case ReportRenderer::Op::Kind::Image: image(c, op.image, r); break;
            case ReportRenderer::Op::Kind::Qr: qr(c, op.text, r); break;
            }
        }
        const int page = newObject(), content = newObject();
        kids.push_back(page);
        begin(page);
        out_.append("<< /Type /Page /Parent ");
        out_.append(QByteArray::number(pagesObj));
        out_.append(" 0 R /MediaBox ");
        out_.append(mediaBox);
        out_.append(" /Resources ");
        out_.append(QByteArray::number(resources));
        out_.append(" 0 R /Contents ");
        out_.append(QByteArray::number(content));
        out_.append(" 0 R >>");
        end();
        stream(content, QByteArray(), deflate(c));
    }
    fonts(resources);
    begin(pagesObj);
    out_.append("<< /Type /Pages /Count ");
    out_.append(QByteArray::number(pageCount));
    out_.append(" /Kids [");
    for (int kid : kids) {
        out_.append(QByteArray::number(kid));
        out_.append(" 0 R ");
    }
    out_.append("] >>");
    end();
    begin(catalog);
    out_.append("<< /Type /Catalog /Pages ");
    out_.append(QByteArray::number(pagesObj));
    out_.append(" 0 R >>");
    end();
    begin(info);
    out_.append("<< /Creator ");
    out_.append(textString(QStringLiteral("Quorvanta")));
    out_.append(" /Producer ");
    out_.append(textString(QStringLiteral("Quorvanta")));
    if (!title.isEmpty()) {
        out_.append(" /Title ");
        out_.append(textString(title));
    }
    out_.append(" /CreationDate (D:");
    out_.append(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1());
    out_.append("Z) >>");
    end();
    const qsizetype xref = out_.size();
    out_.append("xref\n0 ");
    out_.append(QByteArray::number(qsizetype(offsets_.size()) + 1));
    out_.append("\n0000000000 65535 f \n");
    for (qsizetype o : offsets_) {
        out_.append(QByteArray::number(o).rightJustified(10, '0'));
        out_.append(" 00000 n \n");
    }
    out_.append("trailer\n<< /Size ");
    out_.append(QByteArray::number(qsizetype(offsets_.size()) + 1));
    out_.append(" /Root ");
    out_.append(QByteArray::number(catalog));
    out_.append(" 0 R /Info ");
    out_.append(QByteArray::number(info));
    out_.append(" 0 R >>\nstartxref\n");
    out_.append(QByteArray::number(xref));
    out_.append("\n%%EOF\n");
    return !failed_;
}

}  // namespace

bool PdfDocument::write(const QList<ReportRenderer::Page> &pages, PdfSheet &sheet, const QString &title,
                        QByteArray &out) {
    Writer w(sheet, out);
    if (w.write(pages, title)) return true;
    out.clear();
    return false;
}

int PdfDocument::facesBuilt() {
    std::lock_guard<std::mutex> l(facesMutex);
    return prepared;
}

}  // namespace qv::report
