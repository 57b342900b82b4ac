#pragma once

#include <QHash>

#include "platform/report/Report.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;

class QFontMetricsF;

namespace qv::report {

// What a renderer measured, for the runs of one template on devices of one
// resolution: the metrics of each template font, the width of each one-line
// text in a font, the height of one line of each element and the height of
// each text laid out in a width.  Every entry is keyed by what decides it
// (font, flags, width and the text itself), so runs with other values only
// add entries; bounded, it starts over when full.
struct TextMeasures {
    std::shared_ptr<const ReportTemplate> tpl;
    double dpi = 0;
    QHash<const Element *, double> lineHeights;
    QHash<QString, std::shared_ptr<const QFontMetricsF>> metrics;
    QHash<QString, QHash<QString, double>> widths;
    QHash<QString, double> heights;  // font, flags, width and text
    qsizetype kept = 0;
    static constexpr qsizetype kMax = 500000;
    void clear();
};

// Lays a report out into pages of positioned drawing operations
// (millimetres from the page's top-left corner) and paints them.  Bands flow
// down each page section; a band that does not fit below the last one starts
// a new page, which gets the page header, the column header of the detail
// running and, at its foot, the page footer.
class ReportRenderer {
public:
    struct Op {
        enum class Kind { Text, Line, Rect, Image, Qr } kind = Kind::Text;
        QRectF rect;  // mm
        QString text;
        QFont font;
        int flags = 0;
        QColor color = Qt::black;
        QColor fill;
        double lineWidth = 0.2;
        QImage image;
        bool pageNumbers = false;  // text holds {#page} or {#pages}
    };
    using Page = QList<Op>;

    ReportRenderer(const Report &report, QPaintDevice &measure);
    ReportRenderer(const Report &report, QPaintDevice &measure, TextMeasures &measures);
    QList<Page> layout();
    static void paint(QPainter &painter, const Page &page, int pageNumber, int pageCount, double dotsPerMm);

private:
    struct Context;
    void layoutSection(const PageSection &section);
    double bandHeight(const Band &band, const Context &ctx);
    void place(const Band &band, const Context &ctx);
    bool fits(double h) const;
    void startPage();
    void endPage();
    bool visible(const QString &when, const QString &unless, const Context &ctx) const;
    QString expand(const QString &text, const Context &ctx) const;
    QString value(const QString &name, const Context &ctx) const;
    double textHeight(const Element &e, const QString &text);
    // The height of one line of text in an element's font and flags
    // (measured once per element and run).
    double lineHeight(const Element &e, const QFontMetricsF &fm);

    const Report &report_;
    const ReportTemplate &tpl_;
    QPaintDevice &measure_;
    double dotsPerMm_;
    QList<Page> pages_;
    const PageSection *section_ = nullptr;
    QList<const Band *> pageHeaders_, pageFooters_;
    const Band *repeatHeader_ = nullptr;
    double y_ = 0, top_ = 0, bottom_ = 0, left_ = 0, footerHeight_ = 0, contentTop_ = 0;
    bool pageOpen_ = false;
    // The metrics of each template font on the measuring device, and the
    // widths of texts already measured in it: a listing measures a cell of
    // every row, mostly texts that repeat (dates, amounts, names).
    const QFontMetricsF &metrics(const QString &font);
    void keep();
    TextMeasures own_;
    TextMeasures &m_;
};

}  // namespace qv::report
