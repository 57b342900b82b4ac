/*
 * Turns a report and its template into pages of drawing operations in millimetres, then paints
 * those pages at the resolution of the target. layout() walks the page sections; for a band,
 * place() works out the height, starts a new page if the band does not fit, and appends operations
 * for the elements that have something to show at the cursor y_. Page headers and footers go
 * through the same place() with page breaking switched off. Painting is a separate pass because
 * the total page count is known only when layout has finished. Text measurements are cached and
 * may be shared between renderers.
 */
#include "platform/report/ReportRenderer.h"

#include "platform/report/QrCode.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace qv::report {

// Where names are looked up while a band is laid out. Outside a detail row columns and values are
// null, so names resolve to parameters. The section name is held by reference and must outlive the
// context.
struct ReportRenderer::Context {
    const QHash<QString, int> *columns = nullptr;
    const QStringList *values = nullptr;
    const QString &section;
};

void TextMeasures::clear() {
    lineHeights.clear();
    metrics.clear();
    widths.clear();
    heights.clear();
    kept = 0;
}

// The report must have a template, since it is dereferenced here. The vertical resolution serves
// both axes: 254 dpi gives 10 dots per millimetre. This form measures into own_, so its cache ends
// with the renderer.
ReportRenderer::ReportRenderer(const Report &report, QPaintDevice &measure)
    : report_(report), tpl_(*report.reportTemplate()), measure_(measure),
      dotsPerMm_(measure.logicalDpiY() / 25.4), m_(own_) {}

ReportRenderer::ReportRenderer(const Report &report, QPaintDevice &measure, TextMeasures &measures)
    : report_(report), tpl_(*report.reportTemplate()), measure_(measure),
      dotsPerMm_(measure.logicalDpiY() / 25.4), m_(measures) {}

// A new entry counts against the bound; past it everything starts over
// (the entries of this run are measured again as they come).
void ReportRenderer::keep() {
    if (++m_.kept > TextMeasures::kMax) {
        // The font metrics survive the reset because textHeight() holds a reference to one of them
        // across its call to keep().
        const auto fonts = m_.metrics;
        m_.clear();
        m_.metrics = fonts;
    }
}

QList<ReportRenderer::Page> ReportRenderer::layout() {
    pages_.clear();
    for (const PageSection &s : tpl_.sections) layoutSection(s);
    return pages_;
}

QString ReportRenderer::value(const QString &name, const Context &ctx) const {
    if (ctx.columns && ctx.values) {
        auto it = ctx.columns->constFind(name);
        // A row shorter than the column list gives an empty value; it does not fall through to a
        // parameter of the same name.
        if (it != ctx.columns->cend()) return *it < ctx.values->size() ? ctx.values->at(*it) : QString();
    }
    return report_.parameter(name);
}

// "{Name}" is a parameter, "[Name]" a column of the current row (or a
// parameter outside a detail band); "{{", "}}", "[[" and "]]" are the
// characters themselves.  "{#page}" and "{#pages}" stay for painting.
QString ReportRenderer::expand(const QString &text, const Context &ctx) const {
    if (!text.contains(u'{') && !text.contains(u'[') && !text.contains(u'}') && !text.contains(u']')) return text;
    QString out;
    out.reserve(text.size() + 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A doubled character is tested before a name is opened. With Name = Ana, "{{{Name}}}"
        // gives "{", then the value, then "}": "{Ana}". Inserted values are not expanded again.
        if ((c == u'{' || c == u'[' || c == u'}' || c == u']') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == u'{' || c == u'[') {
            const QChar close = c == u'{' ? u'}' : u']';
            const qsizetype end = text.indexOf(close, i + 1);
            // With no closing character the rest of the text is copied as it stands.
            if (end < 0) {
                out += text.mid(i);
                break;
            }
            const QString name = text.mid(i + 1, end - i - 1);
            if (name.startsWith(u'#')) out += text.mid(i, end - i + 1);
            else out += value(name, ctx);
            i = end;
            continue;
        }
        out += c;
    }
    return out;
}

// Both conditions must hold, and an empty name sets no condition. A value of blanks counts as
// empty, while "0" counts as present.
bool ReportRenderer::visible(const QString &when, const QString &unless, const Context &ctx) const {
    if (!when.isEmpty() && value(when, ctx).trimmed().isEmpty()) return false;
    if (!unless.isEmpty() && !value(unless, ctx).trimmed().isEmpty()) return false;
    return true;
}

// Measuring and painting take their flags from here, so that text wraps on paper as it did when
// its height was computed.
static int textFlags(const Element &e) {
    int f = int(e.align);
    if (e.wrap) f |= Qt::TextWordWrap;
    if (e.anywhere) f |= Qt::TextWrapAnywhere;
    return f;
}

double ReportRenderer::lineHeight(const Element &e, const QFontMetricsF &fm) {
    auto it = m_.lineHeights.constFind(&e);
    if (it != m_.lineHeights.cend()) return *it;
    // The rectangle is far larger than the sample text, so the result is the height of a single
    // unwrapped line.
    const double h = fm.boundingRect(QRectF(0, 0, 1e7, 1e7), textFlags(e), QStringLiteral("Xg")).height();
    m_.lineHeights.insert(&e, h);
    return h;
}

// The metrics sit behind a shared pointer, so the returned reference stays good when later
// insertions rearrange the hash.
const QFontMetricsF &ReportRenderer::metrics(const QString &font) {
    auto it = m_.metrics.constFind(font);
    if (it == m_.metrics.cend())
        it = m_.metrics.insert(font, std::make_shared<const QFontMetricsF>(tpl_.font(font), &measure_));
    return **it;
}

// Returns millimetres, though the caches hold device dots. At 10 dots per millimetre a 30 mm
// element is 300 dots wide; a text 180 dots wide takes the short path, and a line height of 35
// dots comes back as 3.5.
double ReportRenderer::textHeight(const Element &e, const QString &text) {
    const QFontMetricsF &fm = metrics(e.font);
    const double wpx = e.w * dotsPerMm_;
    // A listing measures every cell of every row: a text of one line that
    // fits its width is one line high, without laying it out.
    if (!text.isEmpty() && !text.contains(u'\n')) {
        auto it = m_.widths[e.font].constFind(text);
        double ancho = 0;
        if (it != m_.widths[e.font].cend()) {
            ancho = *it;
        } else {
            ancho = fm.horizontalAdvance(text);
            // Comes before the insertion, so that a reset does not discard the new entry. The hash
            // is looked up again afterwards because the reset may have emptied it.
            keep();
            m_.widths[e.font].insert(text, ancho);
        }
        if (ancho < wpx) return lineHeight(e, fm) / dotsPerMm_;
    }
    const int flags = textFlags(e);
    QString clave = e.font;
    clave += u'\x1f';
    clave += QString::number(flags);
    clave += u'\x1f';
    // Seventeen significant digits keep two different widths from sharing a key.
    clave += QString::number(wpx, 'g', 17);
    clave += u'\x1f';
    clave += text;
    auto it = m_.heights.constFind(clave);
    if (it != m_.heights.cend()) return *it / dotsPerMm_;
    const double h = fm.boundingRect(QRectF(0, 0, wpx, 1e7), flags, text).height();
    keep();
    m_.heights.insert(clave, h);
    return h / dotsPerMm_;
}

// The template height is a minimum; visible stretch elements can only push it up. A 5 mm band with
// a stretch element at y = 1 whose text needs 12 mm becomes max(5, 1 + 12) = 13 mm high.
double ReportRenderer::bandHeight(const Band &band, const Context &ctx) {
    double h = band.height;
    for (const Element &e : band.elements) {
        if (!e.stretch || !visible(e.when, e.unless, ctx)) continue;
        const QString t = e.kind == Element::Kind::Field ? value(e.column, ctx) : expand(e.text, ctx);
        h = std::max(h, e.y + std::max(e.h, textHeight(e, t)));
    }
    return h;
}

bool ReportRenderer::fits(double h) const {
    // The small tolerance keeps rounding in the summed heights from pushing out a band that fits
    // exactly.
    return y_ + h <= bottom_ - footerHeight_ + 1e-6;
}

void ReportRenderer::startPage() {
    pages_.append(Page{});
    pageOpen_ = true;
    y_ = top_;
    Context none{nullptr, nullptr, section_->name};
    for (const Band *b : pageHeaders_) {
        if (!visible(b->when, b->unless, none)) continue;
        // Page headers never break.
        const double keep = footerHeight_;
        // A hugely negative footer height moves the limit far below the page, so fits() succeeds
        // and place() cannot call startPage() again from here.
        footerHeight_ = -1e9;
        place(*b, none);
        footerHeight_ = keep;
    }
    // Set before the column header is repeated: that header then starts exactly at contentTop_,
    // where place() does not break, so a tall one cannot start pages endlessly.
    contentTop_ = y_;
    if (repeatHeader_) place(*repeatHeader_, none);
}

void ReportRenderer::endPage() {
    if (!pageOpen_) return;
    Context none{nullptr, nullptr, section_->name};
    // Footers stack downwards from the top of the space that layoutSection() reserved for them,
    // wherever the content ended.
    double y = bottom_ - footerHeight_;
    for (const Band *b : pageFooters_) {
        if (!visible(b->when, b->unless, none)) continue;
        const double keepY = y_;
        const double keepF = footerHeight_;
        y_ = y;
        footerHeight_ = -1e9;
        place(*b, none);
        y = y_;
        y_ = keepY;
        footerHeight_ = keepF;
    }
    pageOpen_ = false;
}

void ReportRenderer::place(const Band &band, const Context &ctx) {
    const double h = bandHeight(band, ctx);
    // A band already at the top of the content is placed even if it is too tall, since a new page
    // would give it no more room. Bands are moved whole, not split.
    if (!fits(h) && y_ > contentTop_ + 1e-6) {
        endPage();
        startPage();
    }
    Page &page = pages_.last();
    for (const Element &e : band.elements) {
        if (!visible(e.when, e.unless, ctx)) continue;
        Op op;
        op.rect = QRectF(left_ + e.x, y_ + e.y, e.w, e.h);
        switch (e.kind) {
        case Element::Kind::Text:
        case Element::Kind::Field: {
            op.kind = Op::Kind::Text;
            op.text = e.kind == Element::Kind::Field ? value(e.column, ctx) : expand(e.text, ctx);
            if (op.text.isEmpty()) continue;
            op.font = tpl_.font(e.font);
            op.flags = textFlags(e);
            op.color = e.color;
            op.pageNumbers = op.text.contains(QStringLiteral("{#page"));
            // The text gets the rest of the grown band, so vertical alignment works against the
            // final height.
            if (e.stretch) op.rect.setHeight(std::max(e.h, h - e.y));
            break;
        }
        case Element::Kind::Line:
            op.kind = Op::Kind::Line;
            op.color = e.color;
            op.lineWidth = e.lineWidth;
            break;
        case Element::Kind::Box:
            op.kind = Op::Kind::Rect;
            op.color = e.color;
            op.fill = e.fill;
            op.lineWidth = e.lineWidth;
            // A box without a height reaches the bottom of the band: at y = 1 in a band grown to
            // 13 mm it is 12 mm high.
            if (e.h <= 0) op.rect.setHeight(h - e.y);
            break;
        case Element::Kind::Image: {
            op.kind = Op::Kind::Image;
            // A picture set on the report takes precedence over the file named in the template.
            if (report_.hasImage(ctx.section, e.name)) op.image = report_.image(ctx.section, e.name);
            else if (!e.file.isEmpty()) op.image = QImage(e.file);
            if (op.image.isNull()) continue;
            break;
        }
        case Element::Kind::Qr:
            op.kind = Op::Kind::Qr;
            op.text = expand(e.text, ctx);
            if (op.text.isEmpty()) continue;
            break;
        }
        page.append(std::move(op));
    }
    // The cursor moves on by the full height even when no element produced an operation.
    y_ += h;
}

void ReportRenderer::layoutSection(const PageSection &section) {
    section_ = &section;
    const QSizeF size = tpl_.pageSize.size(QPageSize::Millimeter);
    const QSizeF page = tpl_.orientation == QPageLayout::Landscape ? size.transposed() : size;
    top_ = tpl_.margins.top();
    left_ = tpl_.margins.left();
    bottom_ = page.height() - tpl_.margins.bottom();
    pageHeaders_.clear();
    pageFooters_.clear();
    repeatHeader_ = nullptr;
    footerHeight_ = 0;
    Context none{nullptr, nullptr, section.name};
    for (const Band &b : section.bands) {
        if (b.kind == Band::Kind::PageHeader) pageHeaders_.append(&b);
        if (b.kind == Band::Kind::PageFooter) {
            pageFooters_.append(&b);
            // The footer space must be known before the first page starts, because fits() and
            // endPage() both depend on it. Hidden footers reserve nothing.
            if (visible(b.when, b.unless, none)) footerHeight_ += bandHeight(b, none);
        }
    }
    // A page is opened before any content is looked at, so a section yields at least one page even
    // without data.
    startPage();
    for (const Band &b : section.bands) {
        if (b.kind == Band::Kind::PageHeader || b.kind == Band::Kind::PageFooter) continue;
        if (!visible(b.when, b.unless, none)) continue;
        if (b.kind != Band::Kind::Detail) {
            place(b, none);
            continue;
        }
        DataConnection *cnx = report_.connection(b.connection);
        if (!cnx) continue;
        const int count = cnx->open();
        const QList<Column> cols = cnx->columns();
        QHash<QString, int> index;
        for (int i = 0; i < cols.size(); ++i) index.insert(cols[i].name, i);
        // Without rows the band leaves no trace, not even its column header.
        if (count <= 0) continue;
        if (b.columnHeader) {
            place(*b.columnHeader, none);
            // Set after the header is placed. Otherwise a page break during that placement would
            // print it twice, once from startPage() and once from place().
            repeatHeader_ = b.columnHeader.get();
        }
        QString lastGroup;
        QStringList previous;
        for (int r = 0; r < count; ++r) {
            const QStringList values = cnx->row(r);
            Context ctx{&index, &values, section.name};
            if (!b.groupBy.isEmpty()) {
                const QString g = value(b.groupBy, ctx);
                // The first row is tested apart because its group may be the empty string, equal
                // to the initial lastGroup. Groups are runs of consecutive equal values: A, A, B,
                // A makes three groups, so rows should arrive ordered by the grouping column.
                if (r == 0 || g != lastGroup) {
                    if (r > 0 && b.groupFooter) {
                        // The footer belongs to the group that just ended, so its columns come
                        // from that group's last row.
                        Context prev{&index, &previous, section.name};
                        place(*b.groupFooter, prev);
                    }
                    if (b.groupHeader) place(*b.groupHeader, ctx);
                    lastGroup = g;
                }
            }
            place(b, ctx);
            previous = values;
        }
        if (!b.groupBy.isEmpty() && b.groupFooter) {
            Context prev{&index, &previous, section.name};
            place(*b.groupFooter, prev);
        }
        // Cleared after the last group footer, so that a page started by that footer still carries
        // the column header.
        repeatHeader_ = nullptr;
    }
    endPage();
}

// Needs no renderer, and the scale may differ from the one used for measuring, since the
// operations are in millimetres.
void ReportRenderer::paint(QPainter &painter, const Page &page, int pageNumber, int pageCount, double dotsPerMm) {
    auto px = [dotsPerMm](const QRectF &r) {
        return QRectF(r.x() * dotsPerMm, r.y() * dotsPerMm, r.width() * dotsPerMm, r.height() * dotsPerMm);
    };
    for (const Op &op : page) {
        switch (op.kind) {
        case Op::Kind::Text: {
            painter.setFont(op.font);
            painter.setPen(op.color);
            QString t = op.text;
            if (op.pageNumbers) {
                t.replace(QStringLiteral("{#pages}"), QString::number(pageCount));
                t.replace(QStringLiteral("{#page}"), QString::number(pageNumber));
            }
            painter.drawText(px(op.rect), op.flags, t);
            break;
        }
        case Op::Kind::Line: {
            QPen pen(op.color);
            pen.setWidthF(op.lineWidth * dotsPerMm);
            painter.setPen(pen);
            const QRectF r = px(op.rect);
            // The line runs along the rectangle's diagonal: a height of 0 draws it horizontal, a
            // width of 0 vertical.
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case Op::Kind::Rect: {
            if (op.lineWidth > 0) {
                QPen pen(op.color);
                pen.setWidthF(op.lineWidth * dotsPerMm);
                painter.setPen(pen);
            } else {
                // A Qt pen of width 0 would still draw a one-pixel outline, so no border needs
                // NoPen.
                painter.setPen(Qt::NoPen);
            }
            painter.setBrush(op.fill.isValid() ? QBrush(op.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(px(op.rect));
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case Op::Kind::Image: {
            const QRectF r = px(op.rect);
            // Keep the picture's proportions inside its frame.
            QSizeF s = QSizeF(op.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            // The picture sits at the frame's top-left corner: 400 x 200 pixels in a 100 x 100
            // frame is drawn 100 x 50, with the lower half left empty.
            painter.drawImage(QRectF(r.topLeft(), s), op.image);
            break;
        }
        case Op::Kind::Qr: {
            QrCode::of(op.text)->paint(painter, px(op.rect));
            break;
        }
        }
    }
}

}  // namespace qv::report
