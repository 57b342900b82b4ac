#pragma once

#include "platform/report/DataConnection.h"
#include "platform/report/ReportTemplate.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace qv::report {

struct TextMeasures;

// Where a report goes: the values the documents' windows use (0 preview,
// 1 printer, 2 PDF file).
enum class Destination { Preview = 0, Printer = 1, File = 2 };

// One run of a template: its parameters, the pictures a program places on
// named image elements, and the data connections its detail bands read.
// The same Report can be rendered any number of times; the template is
// parsed once (ReportTemplate::load) and may be shared between reports.
class Report {
public:
    Report() = default;
    explicit Report(std::shared_ptr<const ReportTemplate> t) : template_(std::move(t)) {}

    // Opens the template file (ReportTemplate::load) and empties the
    // parameters and pictures, as opening a project does.
    void open(const QString &path);
    void setTemplate(std::shared_ptr<const ReportTemplate> t);
    const std::shared_ptr<const ReportTemplate> &reportTemplate() const { return template_; }
    bool isOpen() const { return template_ != nullptr; }
    // Forgets the template (the next run needs a new open).
    void close();

    void clearParameters();
    void setParameter(const QString &name, const QString &value);
    // The value set, else the template's default, else "".
    QString parameter(const QString &name) const;
    bool hasParameter(const QString &name) const { return parameters_.contains(name); }
    const QHash<QString, QString> &parameters() const { return parameters_; }

    // A picture for the image element `image` of the page section `section`.
    void setImage(const QString &section, const QString &image, const QImage &picture);
    // The same from a file (read when the report renders).
    void setImageFile(const QString &section, const QString &image, const QString &file);
    bool hasImage(const QString &section, const QString &image) const;
    void clearImages();
    QImage image(const QString &section, const QString &image) const;

    // Connections are not owned; they must outlive the runs that use them.
    void setConnection(const QString &name, DataConnection *connection);
    void removeConnection(const QString &name);
    DataConnection *connection(const QString &name) const { return connections_.value(name); }

    // Lays the report out for the device and paints every page.  Returns the
    // number of pages.
    int render(QPagedPaintDevice &device) const;
    // Writes the report as PDF (fonts embedded) through QSaveFile: the file
    // appears whole or not at all.  Raises ReportError (Spanish) on failure.
    int exportPdf(const QString &file, const QString &title = QString()) const;
    // The PDF as bytes.
    QByteArray pdf(const QString &title = QString()) const;
    // Prints on the printer as it is set up (copies, collation...).
    int print(QPrinter &printer) const;
    // Shows the maximised preview window; the user can print from it.
    void preview(QWidget *parent = nullptr) const;
    // Sends the report to the destination: the PDF file, the default printer
    // with the copies given, or the preview.
    void run(Destination destination, const QString &file, int copies = 1, bool collate = false,
             const QString &title = QString()) const;

    // The text measurements of the last runs, kept while the template and
    // the device resolution stay the same (a program prints one template
    // many times: the labels and repeated values are measured once).
    TextMeasures &measures(double dpi) const;

private:
    void requireTemplate() const;

    std::shared_ptr<const ReportTemplate> template_;
    QHash<QString, QString> parameters_;
    QHash<QString, QImage> images_;      // key: section + "\n" + image
    QHash<QString, QString> imageFiles_;
    QHash<QString, DataConnection *> connections_;
    mutable std::shared_ptr<TextMeasures> measures_;
};

}  // namespace qv::report
