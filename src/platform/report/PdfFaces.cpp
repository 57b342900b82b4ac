/*
 * Prepares font faces for embedding in PDF documents and keeps them for the life of the process. A
 * face is looked up by name, style and weight; at its first use its tables are read, or drawn from
 * its outlines when it has no TrueType ones, then its metrics are taken and its subset file,
 * widths, character map and descriptor are built. A stored face is not altered: growing a subset
 * works on a copy that takes its place in the map, so a document holding the earlier one is not
 * disturbed. One mutex guards the map and the counter, while the building runs outside it.
 */
#include "platform/report/PdfFaces.h"

#include <QHash>
#include <QLineF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace qv::report::pdf {

// ---- numbers and strings as the PDF writes them --------------------------

void num(QByteArray &o, double v) {
    // Rounds to thousandths and writes plain digits, since PDF numbers have no exponent form:
    // -12.5 becomes -12500, then "-", "12" and ".5". A value that rounds to 0 gives "0" without a
    // sign.
    long long k = std::llround(v * 1000.0);
    if (k < 0) {
        o.append('-');
        k = -k;
    }
    char buf[32];
    int n = 0;
    long long ent = k / 1000;
    int frac = int(k % 1000);
    // Digits come out lowest first and are appended backwards; the loop runs at least once so that
    // 0 still gives a digit.
    do {
        buf[n++] = char('0' + ent % 10);
        ent /= 10;
    } while (ent);
    while (n) o.append(buf[--n]);
    if (frac) {
        o.append('.');
        // The fraction keeps its leading zeros and loses its trailing ones: 50 thousandths are
        // "050" and end as ".05".
        char d[3] = {char('0' + frac / 100), char('0' + (frac / 10) % 10), char('0' + frac % 10)};
        int len = 3;
        while (len > 0 && d[len - 1] == '0') --len;
        o.append(d, len);
    }
}

// Writes the low 16 bits as four digits, 0x1F as 001F; a character above FFFF has to be split by
// the caller.
void hex4(QByteArray &o, quint32 v) {
    static const char h[] = "0123456789ABCDEF";
    const char c[4] = {h[(v >> 12) & 15], h[(v >> 8) & 15], h[(v >> 4) & 15], h[v & 15]};
    o.append(c, 4);
}

// A text string of the document information: UTF-16BE with its mark.
QByteArray deflate(const QByteArray &data) {
    // qCompress puts the length in front of the zlib stream.
    return qCompress(data, 6).mid(4);
}

namespace {

// ---- bytes of a font file ------------------------------------------------

quint16 u16(const QByteArray &b, qsizetype at) {
    // Reading past the end gives 0, so a short or absent table reads as zeros.
    if (at + 2 > b.size()) return 0;
    return quint16((uchar(b[at]) << 8) | uchar(b[at + 1]));
}
qint16 s16(const QByteArray &b, qsizetype at) { return qint16(u16(b, at)); }
quint32 u32(const QByteArray &b, qsizetype at) {
    return (quint32(u16(b, at)) << 16) | u16(b, at + 2);
}
// Overwrites two bytes in place, high byte first; unlike u16() it does not check the range, so the
// caller must know the table is long enough.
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

// The sum of the table's big-endian 32-bit words, wrapping on overflow, with the last word filled
// up with zeros: 00 01 00 02 03 gives 00010002 + 03000000 = 03010002.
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
    // The directory header carries figures for a binary search. With 9 tables the largest power of
    // two is 8, so it writes 128 (8 * 16), 3 and 16 (9 * 16 - 128).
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
    // The first table follows the 12-byte header and one 16-byte entry per table: 156 for 9
    // tables.
    quint32 offset = quint32(12 + 16 * n);
    QByteArray body;
    for (const auto &[tag, data] : tables) {
        out.append(tag.left(4).leftJustified(4, ' '));
        add32(out, checksum(data));
        add32(out, offset + quint32(body.size()));
        // The length is the real one; the padding that brings each table to a multiple of four
        // only shifts the offset of the next.
        add32(out, quint32(data.size()));
        body.append(data);
        while (body.size() % 4) body.append('\0');
    }
    out.append(body);
    return out;
}

// ---- kept faces ------------------------------------------------------------


// The characters a kept subset holds from the start: Latin-1 (Spanish and
// the other western languages), dashes, quotes, bullet, ellipsis, the euro.
bool wanted(char32_t c) {
    return (c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff) || c == 0x2013 || c == 0x2014 ||
           (c >= 0x2018 && c <= 0x201d) || c == 0x2022 || c == 0x2026 || c == 0x20ac;
}

// Marks the glyphs a composite glyph is made of.
void components(const Face &f, const std::vector<quint32> &offsets, quint32 g, std::vector<char> &kept,
                int depth = 0) {
    // The depth limit bounds the recursion in a font whose composites are nested deeply.
    if (g + 1 >= offsets.size() || depth > 8) return;
    const qsizetype at = offsets[g], end = offsets[g + 1];
    // A negative contour count marks a composite glyph; a simple or empty one has no parts to
    // mark.
    if (end - at < 10 || s16(f.glyf, at) >= 0) return;
    qsizetype p = at + 10;
    for (;;) {
        if (p + 4 > end) return;
        const quint16 flags = u16(f.glyf, p), comp = u16(f.glyf, p + 2);
        // A part already marked is not entered again, which also ends the walk when glyphs refer
        // to each other in a circle.
        if (comp < kept.size() && !kept[comp]) {
            kept[comp] = 1;
            components(f, offsets, comp, kept, depth + 1);
        }
        // The flags tell how long this part's record is: the arguments take 4 bytes or 2, and a
        // scale adds 2, 4 or 8. Flags 0x29 mean long arguments, one scale and another part to
        // come: 4 + 4 + 2 = 10 bytes on. Without 0x20 this was the last part.
        p += 4 + ((flags & 0x1) ? 4 : 2);
        if (flags & 0x8) p += 2;
        else if (flags & 0x40) p += 4;
        else if (flags & 0x80) p += 8;
        if (!(flags & 0x20)) return;
    }
}

// Gives the start of each glyph in the glyf table and one closing entry, so glyph g runs from o[g]
// to o[g + 1]. The short form of the table stores half the offset: 300 stands for byte 600.
std::vector<quint32> glyphOffsets(const Face &f) {
    const bool longLoca = s16(f.head, 50) == 1;
    std::vector<quint32> o(size_t(f.numGlyphs) + 1, 0);
    for (int g = 0; g <= f.numGlyphs; ++g)
        o[size_t(g)] = longLoca ? u32(f.loca, qsizetype(g) * 4) : quint32(u16(f.loca, qsizetype(g) * 2)) * 2;
    // Offsets beyond the table are cut to its size, so none points past the data.
    for (auto &v : o) v = std::min<quint32>(v, quint32(f.glyf.size()));
    return o;
}

// The objects' contents of a face, from its tables and the glyphs kept.
void build(Face &f) {
    std::vector<quint32> glyphsOf;  // glyphs the files and maps describe
    const std::vector<quint32> offsets = glyphOffsets(f);
    // Parts of composites are marked before anything is copied; a composite whose parts were
    // missing would print incomplete.
    for (int g = 0; g < f.numGlyphs; ++g)
        if (f.kept[size_t(g)]) components(f, offsets, quint32(g), f.kept);
    // The file stops at the last glyph kept (the glyph numbers stay).
    int count = 1;
    for (int g = 0; g < f.numGlyphs; ++g)
        if (f.kept[size_t(g)]) count = g + 1;
    QByteArray glyf, loca;
    // Each glyph number up to the last kept one gets an offset. One left out has the same offset
    // as the next, which means an empty glyph, so the numbers used in the pages remain valid.
    for (int g = 0; g < count; ++g) {
        add32(loca, quint32(glyf.size()));
        if (!f.kept[size_t(g)]) continue;
        glyphsOf.push_back(quint32(g));
        glyf.append(f.glyf.mid(offsets[size_t(g)], offsets[size_t(g) + 1] - offsets[size_t(g)]));
        while (glyf.size() % 4) glyf.append('\0');
    }
    add32(loca, quint32(glyf.size()));
    QByteArray head = f.head;
    // The adjustment stored here belongs to the checksum of the font's own file and is cleared for
    // the new one; the 1 at offset 50 says that the offsets above are in the long form.
    put16(head, 8, 0);
    put16(head, 10, 0);
    put16(head, 50, 1);
    // The first glyphs have an advance and a bearing of 4 bytes together; those after them share
    // the last advance and have just a 2-byte bearing. With 2000 full entries and 2500 glyphs,
    // 2000 entries and 500 bearings are written; with 300 glyphs, 300 entries and no bearings.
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
    // The hinting programs and OS/2 go in only when the font has them.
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
    // The kept glyphs enter the hash too, so that the tag depends on the subset as well as on the
    // face.
    for (quint32 g : glyphsOf) h = (h ^ g) * 16777619u;
    QByteArray tag;
    for (int i = 0; i < 6; ++i, h /= 26) tag.append(char('A' + h % 26));
    // The name is the part of the key before the separator.
    f.baseFont = tag + '+' + f.key.left(f.key.indexOf('\x1f'));
    // Widths in thousandths of the em.
    QByteArray w("[");
    // -2 rather than -1, so that glyph 0 opens a list of its own instead of passing for the
    // successor of a glyph before it.
    qint64 prev = -2;
    for (quint32 g : glyphsOf) {
        // Consecutive glyphs share one list: glyphs 3, 4 and 7 with widths 278, 355 and 556 give
        // [3[278 355]7[556]].
        if (qint64(g) != prev + 1) {
            if (prev >= 0) w.append("]");
            num(w, g);
            w.append("[");
        } else {
            w.append(' ');
        }
        const quint16 adv = g < f.advances.size() ? f.advances[g] : 0;
        // Writer::glyphs() rounds in the same way to follow the pen; the two must change together.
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
    // A bfchar section may hold at most 100 entries, so 250 pairs go out as 100, 100 and 50.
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
                // Beyond the basic plane the map wants a surrogate pair: 1F600 less 10000 is F600,
                // which splits into D83D and DE00.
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
    // faceKey() puts a 1 right after the separator when the style is not the normal one.
    const bool italic = f.key.contains("\x1f" "1");
    // Flag 32 says the font uses ordinary Latin characters, and 64 more says it is italic.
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
    // The height of capitals is in OS/2 from its version 2 on; without it the ascent stands in.
    num(d, (f.os2.size() >= 90 && u16(f.os2, 0) >= 2 ? s16(f.os2, 88) : s16(f.hhea, 4)) * k);
    d.append(" /StemV 80");
    f.descriptor = d;
}

// A face whose outlines are not TrueType's (a Type 1 or CFF program): the
// glyphs it keeps drawn again as TrueType outlines, the cubic curves as
// quadratic ones, in units of a 1000 em, the others left empty; its metrics
// from the font as Qt reads them.  Sets the tables build() reads.
bool synthesize(Face &f) {
    // At a pixel size of 1000 the font's pixels are the units of the new outlines, so paths and
    // advances need no scaling. The size is set on a copy, since f.raw is const in no way and is
    // drawn from again when the subset grows.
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
        // Adds a point to the contour opened last, so one must exist. Qt's paths have y downwards
        // and TrueType upwards, hence the changed sign.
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
                // A cubic curve takes three path elements, this one and the next two; the loop
                // index skips those two at the end.
                const QPointF p0 = last, c1 = e, c2 = path.elementAt(i + 1), p3 = path.elementAt(i + 2);
                // Pieces by the curve's length: a short curve in one, the
                // bowl of a capital in up to four.
                const double largo = QLineF(p0, c1).length() + QLineF(c1, c2).length() + QLineF(c2, p3).length();
                // The length is that of the control polygon, which the curve never exceeds: 500
                // gives 3 pieces, 1500 would give 8 and is held to 4.
                const int n = std::clamp(int(std::ceil(largo / 200.0)), 1, 4);
                // The point of the cubic at t; d below is its derivative, which gives the tangents
                // at the ends of a piece.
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
                    // The inner control points of the piece taken as a cubic of its own: a third
                    // of the interval along the tangent at each end.
                    const QPointF q1 = a + d(t0) * h, q2 = b - d(t1) * h;
                    // The single control point of the quadratic that stands for the piece. Where
                    // the piece is a quadratic already, the result is exact: ends 0 and 0 with
                    // inner points 20 and 20 give (60 + 60) / 4 = 30.
                    on((q1 * 3 - a + q2 * 3 - b) / 4, false);
                    on(b, true);
                }
                last = p3;
                i += 2;
            }
        }
        std::vector<std::vector<std::tuple<int, int, bool>>> closed;
        for (auto &c : contours) {
            // TrueType closes a contour by itself, so a last point equal to the first is dropped;
            // what is left with fewer than two points encloses nothing and is skipped.
            if (c.size() > 1 && std::get<0>(c.front()) == std::get<0>(c.back()) &&
                std::get<1>(c.front()) == std::get<1>(c.back()) && std::get<2>(c.back()))
                c.pop_back();
            if (c.size() >= 2) closed.push_back(std::move(c));
        }
        int gx0 = 0, gy0 = 0, gx1 = 0, gy1 = 0;
        bool first = true;
        for (const auto &c : closed)
            for (const auto &[x, y, o] : c) {
                // The box starts from the first point, not from 0, or a glyph lying wholly to the
                // right of the origin would get a box that is too wide.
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
        // Each glyph, empty or not, gets a full entry of advance and bearing, to match the count
        // of numGlyphs set in hhea below.
        add16(hmtx, quint16(std::max(0, advance)));
        add16(hmtx, quint16(qint16(gx0)));
        // A space, or a glyph not kept, adds no outline; the next offset equals its own.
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
            // The table wants the number of each contour's last point, counted through the glyph:
            // contours of 4 and 3 points give 3 and 6.
            end += int(c.size());
            add16(glyf, quint16(end));
        }
        add16(glyf, 0);  // no instructions
        // Each coordinate as the change from the point before: none, one
        // byte and a sign in the flags, or two bytes.
        QByteArray flags, xs, ys;
        // The previous point carries over from one contour to the next; it must not be reset
        // inside the loop.
        int px = 0, py = 0;
        for (const auto &c : closed)
            for (const auto &[x, y, o] : c) {
                // Bit 1 marks a point on the curve. For x, a change of 0 sets 0x10 and writes
                // nothing, -5 sets 0x02 and writes the byte 5, +5 sets 0x10 as well, and 300 sets
                // neither and writes two bytes. y does the same with 0x04 and 0x20.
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
        // The format wants the flags of the whole glyph first, then its x changes, then its y
        // changes.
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
    // Announces long offsets, as add32() wrote them above; glyphOffsets() reads this field back.
    put16(head, 50, 1);
    QByteArray hhea(36, '\0');
    put16(hhea, 0, 1);
    put16(hhea, 4, quint16(qint16(std::lround(em.ascent()))));
    // Qt gives the descent as a positive distance, while the table counts it downwards as
    // negative.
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
    // False when no glyph had an outline, in which case faceOf() gives up the face.
    return any;
}

// The em and the advance of every glyph, from the face's tables.
void metrics(Face &f) {
    // The lower bound also keeps the divisions by upem away from zero when the table has no usable
    // value.
    f.upem = std::max<int>(16, u16(f.head, 18));
    const int hm = std::max<int>(1, u16(f.hhea, 34));
    f.advances.assign(size_t(f.numGlyphs), 0);
    // Glyphs past the last full entry take its advance.
    for (int g = 0; g < f.numGlyphs; ++g) f.advances[size_t(g)] = u16(f.hmtx, qsizetype(std::min(g, hm - 1)) * 4);
}

// Guards the map of faces and the counter below.
std::mutex facesMutex;
QHash<QByteArray, std::shared_ptr<const Face>> &faces() {
    static QHash<QByteArray, std::shared_ptr<const Face>> f;
    return f;
}
// Counts faces stored, both new ones and grown ones.
int prepared = 0;

// "Noto Sans" in style "Bold", upright, weight 700, gives "NotoSans-Bold", the separator and
// "0700". Spaces are removed because the first part becomes a PDF name, and the size is left out
// so that different sizes share one face.
QByteArray faceKey(const QRawFont &raw) {
    QByteArray k = raw.familyName().remove(u' ').toLatin1();
    const QString style = raw.styleName().remove(u' ');
    if (!style.isEmpty()) k += '-' + style.toLatin1();
    k += '\x1f';
    k += raw.style() == QFont::StyleNormal ? '0' : '1';
    k += QByteArray::number(raw.weight());
    return k;
}

}  // namespace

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
    // Surrogates are skipped, so each entry of the string is a character by itself and the glyph
    // numbers returned line up with it by index.
    for (char32_t c = 0; c < 0x10000; ++c)
        if (c < 0xd800 || c > 0xdfff) todos.append(QChar(char16_t(c)));
    const QList<quint32> ids = raw.glyphIndexesForString(todos);
    if (f->glyf.isEmpty()) {
        // Outlines that are not TrueType's (a Type 1 or CFF program): drawn
        // again as TrueType.
        quint32 top = 0;
        for (quint32 g : ids) top = std::max(top, g);
        // Without a maxp table the count comes from the highest glyph a character leads to.
        f->numGlyphs = f->maxp.size() >= 6 ? u16(f->maxp, 4) : int(top) + 1;
        if (f->numGlyphs <= 1) return nullptr;
        f->synthetic = true;
        // Kept because grown() has to draw further glyphs from the font later.
        f->raw = raw;
    } else {
        // build() writes at fixed places of these tables without checking, up to byte 51 of head,
        // 35 of hhea and 5 of maxp, so shorter ones are refused here.
        if (f->head.size() < 54 || f->hhea.size() < 36 || f->maxp.size() < 6) return nullptr;
        f->numGlyphs = u16(f->maxp, 4);
    }
    f->unicode.assign(size_t(f->numGlyphs), 0);
    f->kept.assign(size_t(f->numGlyphs), 0);
    for (qsizetype i = 0; i < ids.size() && i < todos.size(); ++i) {
        const quint32 g = ids[i];
        const char32_t c = todos[i].unicode();
        // Glyph 0 stands for a character the font does not have.
        if (g == 0 || g >= quint32(f->numGlyphs)) continue;
        // The lowest character wins when several share a glyph, so one that serves both the space
        // and the no-break space maps back to the ordinary space.
        if (!f->unicode[g] && c >= 0x20) f->unicode[g] = c;
        if (wanted(c)) f->kept[g] = 1;
    }
    // Glyph 0 is the one shown for a missing character, and a font file must have it.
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
    // The metrics come before build(), which divides by the em and writes the advances.
    metrics(*f);
    build(*f);
    std::lock_guard<std::mutex> l(facesMutex);
    // Another thread may have stored the same face during the building; the stored one is then
    // returned and this one dropped, without being counted.
    auto it = faces().constFind(key);
    if (it != faces().cend()) return *it;
    faces().insert(key, f);
    ++prepared;
    return f;
}

// The face again with the glyphs given added to its subset (kept for every
// document after).
std::shared_ptr<const Face> grown(const std::shared_ptr<const Face> &face, const std::vector<char> &used) {
    // Works on a copy, since the face given may be in use by other documents. The copy starts with
    // the glyphs already kept, so a subset never shrinks.
    auto f = std::make_shared<Face>(*face);
    for (size_t g = 0; g < used.size() && g < f->kept.size(); ++g)
        if (used[g]) f->kept[g] = 1;
    // Drawn outlines exist just for the glyphs kept before, so they are all drawn again; a
    // TrueType face still has its full glyf table and needs nothing but build().
    if (f->synthetic) {
        synthesize(*f);
        metrics(*f);
    }
    build(*f);
    std::lock_guard<std::mutex> l(facesMutex);
    // Takes the place of the earlier face under the same key, so later calls of faceOf() find the
    // larger subset.
    faces().insert(f->key, f);
    ++prepared;
    return f;
}

int facesBuilt() {
    std::lock_guard<std::mutex> l(facesMutex);
    return prepared;
}

}  // namespace qv::report::pdf
