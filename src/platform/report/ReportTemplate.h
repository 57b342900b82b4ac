#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>

namespace qv::report {

// One printable element of a band.  Coordinates are millimetres from the
// band's top-left corner.
struct Element {
    enum class Kind { Text, Field, Line, Box, Image, Qr };
    Kind kind = Kind::Text;
    double x = 0, y = 0, w = 0, h = 0;
    QString name;       // images: the name a program gives a picture by
    QString text;       // text and qr: the text with {Parameter} and [Column] references
    QString column;     // field: the column of the band's connection
    QString font;       // name of a template font ("" = "default")
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;      // text wraps at the element's width
    bool stretch = false;   // a wrapped text may grow the band downwards
    bool anywhere = false;  // wraps inside words too (seals, original strings)
    double lineWidth = 0.2; // lines and box borders, mm (0 = no border for boxes)
    QColor color = Qt::black;
    QColor fill;            // boxes: fill colour (invalid = none)
    QString file;           // images: file shown when the program gives none
    QString when;           // printed only when this parameter is not blank
    QString unless;         // printed only when this parameter is blank
};

struct Band {
    enum class Kind { PageHeader, Header, Detail, Summary, PageFooter };
    Kind kind = Kind::Header;
    double height = 0;
    QList<Element> elements;
    QString when;        // band printed only when this parameter is not blank
    QString unless;      // band printed only when this parameter is blank
    // Detail bands only.
    QString connection;  // name of the data connection that feeds the rows
    std::shared_ptr<Band> columnHeader;  // printed above the rows, again on each new page
    std::shared_ptr<Band> groupHeader;   // printed when the value of groupBy changes
    std::shared_ptr<Band> groupFooter;   // printed after the last row of a group
    QString groupBy;
};

// A page section: its bands flow over as many physical pages as they need.
// A template has one or more; each starts on a new page.
struct PageSection {
    QString name;
    QList<Band> bands;
};

// A report template read from its text file (see README.md beside this file).
class ReportTemplate {
public:
    // Reads the template file.  Raises ReportError with a Spanish message when
    // the file does not exist, cannot be read or is not a valid template.
    static std::shared_ptr<const ReportTemplate> load(const QString &path);
    // The same from the file's text; `origin` names it in messages and is the
    // folder that relative image files and "extends" are read from.
    static std::shared_ptr<const ReportTemplate> parse(const QByteArray &text, const QString &origin);

    QString path;
    QPageSize pageSize{QPageSize::Letter};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};  // mm
    QHash<QString, QFont> fonts;        // "default" always present
    QHash<QString, QString> defaults;   // parameter values used when the program sets none
    QList<PageSection> sections;

    const QFont &font(const QString &name) const;
    const PageSection *section(const QString &name) const;
    // True when some image element of the section has that name.
    bool hasImage(const QString &section, const QString &image) const;
};

}  // namespace qv::report
