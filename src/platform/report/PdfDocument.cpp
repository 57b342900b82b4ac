/*
 * Turns laid-out report pages into the bytes of a PDF 1.4 document. Each page's operations become
 * one content stream in device dots, and on the way the writer notes which glyphs of which faces
 * and which pictures were used. The shared resources are therefore written after the last page,
 * when that record is complete, and the cross-reference table comes last, from the byte offsets
 * collected as objects were begun. Object numbers are handed out before the objects are written,
 * so that they can name one another in either direction. Compressed pictures are shared between
 * documents through a small list behind a mutex.
 */
#include "platform/report/PdfDocument.h"

#include "platform/report/PdfFaces.h"

#include "platform/report/QrCode.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace qv::report {

// The sheet keeps its size in points, already turned: landscape swaps the two sides here, so the
// writer uses width and height as they are for the page box and the page matrix.
PdfSheet::PdfSheet(const QPageSize &size, QPageLayout::Orientation orientation) {
    QSizeF pt = size.size(QPageSize::Point);
    if (orientation == QPageLayout::Landscape) pt = pt.transposed();
    widthPt_ = pt.width();
    heightPt_ = pt.height();
}

// Qt asks the device for its size and resolution through this when fonts and layouts are measured
// on it. An A4 sheet of 595 x 842 points answers 2479 x 3508 dots (595 * 300 / 72 = 2479.2) and
// 210 x 297 mm.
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
    // Qt reads this metric as a fixed-point number and divides it by the same scale, so the ratio
    // comes out as 1.
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}

namespace {

using namespace pdf;

// Written in hexadecimal, so brackets and backslashes in the text need no escapes: "Aé" gives
// <FEFF004100E9>. A character beyond the basic plane goes out as the two surrogates the QString
// holds.
QByteArray textString(const QString &s) {
    QByteArray o("<FEFF");
    for (const QChar c : s) hex4(o, c.unicode());
    o.append('>');
    return o;
}

// ---- the document ----------------------------------------------------------

struct Images {
    // The last pictures written, by their contents: a logo printed on every
    // document is compressed once.
    struct Kept {
        // Width, height and a hash of the pixels, such as "400x200:" followed by the hash.
        QByteArray key;
        // The alpha stays empty for an opaque picture, which is how fonts() knows that no mask is
        // needed.
        QByteArray rgb, alpha;  // deflated
        int w = 0, h = 0;
    };
    // Guards the list; the entries themselves are const and can be read without it.
    std::mutex m;
    // Oldest first, at most 16 once imageOf() has returned.
    std::vector<std::shared_ptr<const Kept>> list;
};
Images &images() {
    static Images i;
    return i;
}

// Gives the deflated colour and alpha planes of a picture, from the kept list when its key is
// there. The conversion to RGBA8888 comes first, so the key and the loop below see four bytes per
// pixel in a fixed order whatever format the picture had.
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
    // The lock is not held while the planes are split and deflated, so other threads can look up
    // their pictures meanwhile.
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
            // One pixel below full opacity is enough to keep the whole alpha plane.
            if (p[3] != 255) transparent = true;
        }
    }
    k->rgb = deflate(rgb);
    if (transparent) k->alpha = deflate(alpha);
    std::lock_guard<std::mutex> l(all.m);
    all.list.push_back(k);
    // Dropping the oldest entry does not disturb a document that still uses it: the writer holds
    // its own shared pointer.
    if (all.list.size() > 16) all.list.erase(all.list.begin());
    return k;
}

// The state of one document being written. Output is only appended once the header is in, because
// the recorded offsets and the final table depend on earlier bytes staying where they are.
class Writer {
public:
    Writer(PdfSheet &sheet, QByteArray &out) : sheet_(sheet), out_(out) {}

    bool write(const QList<ReportRenderer::Page> &pages, const QString &title);

private:
    // Reserves an object number, from 1 upwards, so that others can refer to it before it is
    // written. Its offset stays -1 until begin(), so each number reserved must reach begin()
    // before write() prints the table.
    int newObject() {
        offsets_.push_back(-1);
        return int(offsets_.size());
    }
    // Records where the object starts, which must be the exact position of its number in the
    // output; object n has its offset at index n - 1.
    void begin(int obj) {
        offsets_[size_t(obj - 1)] = out_.size();
        out_.append(QByteArray::number(obj));
        out_.append(" 0 obj\n");
    }
    void end() { out_.append("\nendobj\n"); }
    // Writes a complete stream object. The dictionary comes without its << >>, the data already
    // deflated, and /Length counts the deflated bytes. length1 is the size of a font file before
    // compression and is left out when negative.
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

    // What the document has used of one face so far.
    struct Used {
        std::shared_ptr<const Face> face;
        int number = 0;  // /F<number>
        // One flag per glyph number, set by glyphs() and compared in fonts() with the subset the
        // face holds.
        std::vector<char> glyphs;
    };

    PdfSheet &sheet_;
    QByteArray &out_;
    std::vector<qsizetype> offsets_;
    // By the key of the face, so runs of one face in different sizes share an entry and a font
    // number.
    QHash<QByteArray, Used> used_;
    // The object number, 0 until fonts() reserves it, and the picture. The position plus 1 is the
    // number in the /Im name, so entries must not be reordered once a page has named them.
    std::vector<std::pair<int, std::shared_ptr<const Images::Kept>>> images_;
    // Operations come in millimetres: 300 / 25.4 gives about 11.811 dots for each.
    double dotsPerMm_ = PdfSheet::kDpi / 25.4;
    // Set by glyphs() when a face cannot be embedded and not reset; text() and write() report it.
    bool failed_ = false;
};

// Sets the fill colour (rg) or the stroke colour (RG). An invalid colour counts as black, and
// other colour models are converted to RGB first.
void Writer::color(QByteArray &c, const QColor &k, bool fill) {
    const QColor rgb = k.isValid() ? k.toRgb() : QColor(Qt::black);
    num(c, rgb.redF());
    c.append(' ');
    num(c, rgb.greenF());
    c.append(' ');
    num(c, rgb.blueF());
    c.append(fill ? " rg\n" : " RG\n");
}

// Adds the rectangle to the current path without painting it; the caller follows with f, S or B,
// or with W n to clip.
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
    // The first run of a face gives it the next number, 1, 2 and so on, and a flag for each of its
    // glyphs.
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
    // The font is selected at size 1 and the real size goes into the text matrix. Its vertical
    // scale is negative because the page matrix turns y downwards; without that the letters would
    // stand on their heads.
    c.append(" 1 Tf\n");
    qsizetype i = 0;
    // Each turn writes one stretch of glyphs at the same height, under a text matrix of its own.
    // The inner loop accepts at least the glyph it starts from, so the outer one moves on.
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
        // From here x follows the pen as a PDF reader moves it, not as the layout does.
        double x = pos[i].x();
        const double y = pos[i].y();
        for (; i < ids.size() && std::abs(pos[i].y() - y) < 1e-3; ++i) {
            const quint32 g = ids[i];
            if (g >= quint32(face->numGlyphs)) continue;
            // The gap between pen and layout in thousandths of the font size. With size 50, pen at
            // 100 and glyph wanted at 102 it is 40; TJ subtracts its numbers, so -40 is written
            // and the pen becomes 102. A gap under half a unit is not written but stays in x, so
            // small gaps add up until one is corrected.
            const double adj = (pos[i].x() - x) * 1000.0 / size;
            if (std::abs(adj) >= 0.5) {
                c.append(">");
                num(c, -std::round(adj));
                c.append("<");
                x += std::round(adj) * size / 1000.0;
            }
            hex4(c, g);
            u.glyphs[g] = 1;
            // The advance is rounded to thousandths exactly as build() writes it in the /W array.
            // Using the unrounded width here would let the computed pen drift away from the
            // reader's.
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
    // QTextLayout breaks lines at the line separator, not at a newline character.
    s.replace(u'\n', QChar::LineSeparator);
    // Tying the font to the sheet makes its point size count at 300 dots per inch.
    const QFont font(op.font, &sheet_);
    QTextLayout layout(s, font, &sheet_);
    QTextOption option;
    const bool wrap = tf & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
    option.setWrapMode((tf & Qt::TextWrapAnywhere) ? QTextOption::WrapAnywhere
                       : (tf & Qt::TextWordWrap)  ? QTextOption::WordWrap
                                                  : QTextOption::ManualWrap);
    // Right and centred lines are laid out from the left and shifted below; an unwrapped line is
    // 16777216 dots wide, so aligning inside it would push the text far off the page.
    option.setAlignment((tf & Qt::AlignJustify) ? Qt::AlignJustify : Qt::AlignLeft);
    layout.setTextOption(option);
    const QFontMetricsF fm(font, &sheet_);
    const double leading = fm.leading();
    const double lineWidth = wrap ? std::max<double>(0, r.width()) : double(0x01000000);
    // Starting at minus the leading cancels what the first line adds, so that line sits at 0.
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
        // Lines past the bottom are not laid out; the one that crosses the edge is kept and
        // clipped.
        if (height >= r.height()) break;
    }
    layout.endLayout();
    double yoff = 0;
    // The offset is negative when the text is taller than its rectangle: a height of 94 centred in
    // 60 starts 17 dots above it.
    if (tf & Qt::AlignBottom) yoff = r.height() - height;
    else if (tf & Qt::AlignVCenter) yoff = (r.height() - height) / 2;
    double xoffAll = 0;
    if (tf & Qt::AlignRight) xoffAll = r.width() - width;
    else if (tf & Qt::AlignHCenter) xoffAll = (r.width() - width) / 2;
    const QRectF bounds(r.x() + xoffAll, r.y() + yoff, width, height);
    const bool clip = !r.contains(bounds);
    c.append("q ");
    if (clip) {
        // W n turns the path into the clip without painting it. It has to come before BT, since
        // path operators are not allowed inside a text object; the closing Q lifts the clip again.
        rect(c, r);
        c.append("W n ");
    }
    c.append("BT\n");
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const double advance = line.horizontalAdvance();
        double xoff = 0;
        // Lines differ in length, so each gets its own shift, unlike the bounds above, which take
        // the widest.
        if (tf & Qt::AlignRight) xoff = r.width() - advance;
        else if (tf & Qt::AlignHCenter) xoff = (r.width() - advance) / 2;
        // A line gives several runs when its characters come from different fonts. Their positions
        // already contain the line's place in the layout, so only the rectangle and the shifts are
        // added.
        for (const QGlyphRun &run : line.glyphRuns()) glyphs(c, run, QPointF(r.x() + xoff, r.y() + yoff), op.color);
    }
    c.append("ET Q\n");
    return !failed_;
}

// Draws the picture as large as fits with its proportions kept, at the top-left corner: 400 x 200
// in a square of 100 becomes 100 x 50.
void Writer::image(QByteArray &c, const QImage &img, const QRectF &r) {
    const QSizeF s = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
    auto k = imageOf(img);
    int n = 0;
    // Comparing pointers is enough for a repeated picture found in the kept list, which returns
    // the same object; it is then drawn again under its first number.
    for (size_t i = 0; i < images_.size(); ++i)
        if (images_[i].second == k) n = int(i) + 1;
    if (!n) {
        images_.push_back({0, k});
        n = int(images_.size());
    }
    c.append("q ");
    num(c, s.width());
    c.append(" 0 0 ");
    // A PDF picture fills the unit square with its top at y = 1. The negative height and the
    // origin at the bottom edge set it upright on a page whose y runs downwards.
    num(c, -s.height());
    c.append(' ');
    num(c, r.x());
    c.append(' ');
    num(c, r.y() + s.height());
    c.append(" cm /Im");
    c.append(QByteArray::number(n));
    c.append(" Do Q\n");
}

// Paints a white square at the top-left corner and the code's runs over it in black. The unit is
// the shorter side divided by the code's size: 25 units in 250 dots are 10 dots each. A code of
// size 0 draws nothing.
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

// Writes the resource dictionary the pages share, then the objects it names. It must run after the
// last page, when the glyph flags and the picture list are complete.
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
        // The copy in u takes the grown face, so the objects below describe a subset that holds
        // each glyph flagged.
        if (falta) u.face = grown(u.face, u.glyphs);
        // Five numbers per face, reserved before the dictionary that names the first of them is
        // written.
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
        // Identity-H with an identity glyph map makes the two-byte codes in the pages the glyph
        // numbers themselves, which is why a subset must not renumber its glyphs.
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
        // The mask's number is needed in the picture's dictionary, so it is reserved first and its
        // object follows the picture.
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

// Builds the document in order: header, pages with their contents, shared resources, page tree,
// catalog, information, and the table of offsets. A false return can leave a partial document in
// the buffer, which PdfDocument::write() empties.
bool Writer::write(const QList<ReportRenderer::Page> &pages, const QString &title) {
    out_.clear();
    // The second line, with bytes above 127, marks the file as binary for programs that would
    // treat it as text.
    out_.append("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    // Each page refers to the page tree and the resources, which are written after the pages, so
    // their numbers are fixed now.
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
            // The line runs from the rectangle's top-left to its bottom-right corner, so a
            // horizontal one has height 0. A width of 0 still draws, as the thinnest line the
            // device can show.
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
                // Here a width of 0 means no border, and an invalid fill colour means no filling;
                // with neither, nothing is written.
                const bool pen = op.lineWidth > 0, brush = op.fill.isValid();
                if (!pen && !brush) break;
                if (pen) {
                    color(c, op.color, false);
                    num(c, op.lineWidth * dotsPerMm_);
                    c.append(" w ");
                }
                if (brush) color(c, op.fill, true);
                rect(c, r);
                // B fills and strokes, S strokes, f fills.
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
    // Taken before the table is written, because startxref must give the position of the word xref
    // itself.
    const qsizetype xref = out_.size();
    out_.append("xref\n0 ");
    out_.append(QByteArray::number(qsizetype(offsets_.size()) + 1));
    // Object 0 heads the list of free objects and is counted in the sizes here and in the trailer.
    out_.append("\n0000000000 65535 f \n");
    for (qsizetype o : offsets_) {
        // Table entries have a fixed length of 20 bytes, ten digits and the ten characters that
        // follow, because readers jump straight to an entry by its number.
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
    // A failure can come in the middle of a page; emptying the buffer keeps a partial document
    // from reaching the caller.
    out.clear();
    return false;
}

int PdfDocument::facesBuilt() {
    return pdf::facesBuilt();
}

}  // namespace qv::report

