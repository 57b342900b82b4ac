#include "platform/report/Report.h"

#include "platform/report/PdfDocument.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRenderer.h"
#include "platform/ui/Modal.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>

#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace qv::report {

namespace {
QString clave(const QString &section, const QString &image) {
    return section + u'\n' + image;
}

constexpr int kPdfDpi = 300;

// The PDF writer takes two buffers of about ten megabytes for every page it
// compresses and frees them at once.  With the allocator's default of giving
// a freed block that size back to the system, a listing of a thousand pages
// grows and shrinks the heap (and faults its pages in again) twice per
// page, which took half the time of writing it.  Blocks of up to 32 MB stay
// in the heap and the heap keeps up to 64 MB free, so the same memory serves
// every page.
void conservaMemoriaPaginas() {
#ifdef __GLIBC__
    static std::once_flag una;
    std::call_once(una, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

int pintar(const Report &report, QPagedPaintDevice &device) {
    const auto &tpl = *report.reportTemplate();
    device.setPageLayout(QPageLayout(tpl.pageSize, tpl.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    ReportRenderer renderer(report, device, report.measures(device.logicalDpiY()));
    const QList<ReportRenderer::Page> pages = renderer.layout();
    QPainter painter;
    if (!painter.begin(&device)) throw ReportError(QStringLiteral("No se pudo iniciar la impresión del reporte."));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double dotsPerMm = device.logicalDpiY() / 25.4;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) device.newPage();
        ReportRenderer::paint(painter, pages[i], i + 1, int(pages.size()), dotsPerMm);
    }
    painter.end();
    return int(pages.size());
}

// Qt's writer embeds each face used again for every document (a subset of
// its glyphs and the map back to their characters, built by looking up every
// one of the 65,536 basic code points) and keeps nothing from one document to
// the next.  The PDF is written here instead (PdfDocument: faces prepared
// once and kept); a document whose text falls on a face it cannot embed goes
// through Qt's writer as before.
void prepararPdf(QPdfWriter &writer, const QString &title) {
    conservaMemoriaPaginas();
    writer.setResolution(kPdfDpi);
    writer.setCreator(QStringLiteral("Quorvanta"));
    if (!title.isEmpty()) writer.setTitle(title);
}

QByteArray documentoPdf(const Report &report, const QString &title, int &pages) {
    const auto &tpl = *report.reportTemplate();
    static_assert(PdfSheet::kDpi == kPdfDpi);
    PdfSheet sheet(tpl.pageSize, tpl.orientation);
    ReportRenderer renderer(report, sheet, report.measures(sheet.logicalDpiY()));
    const QList<ReportRenderer::Page> laid = renderer.layout();
    QByteArray out;
    if (PdfDocument::write(laid, sheet, title, out)) {
        pages = int(laid.size());
        return out;
    }
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        prepararPdf(writer, title);
        pages = pintar(report, writer);
    }
    return out;
}
}  // namespace

void Report::open(const QString &path) {
    template_ = ReportTemplate::load(path);
    clearParameters();
    images_.clear();
    imageFiles_.clear();
}

void Report::setTemplate(std::shared_ptr<const ReportTemplate> t) {
    template_ = std::move(t);
}

void Report::close() {
    template_.reset();
}

void Report::clearParameters() {
    parameters_.clear();
}

void Report::setParameter(const QString &name, const QString &value) {
    parameters_.insert(name, value);
}

QString Report::parameter(const QString &name) const {
    auto it = parameters_.constFind(name);
    if (it != parameters_.cend()) return *it;
    if (template_) return template_->defaults.value(name);
    return {};
}

void Report::setImage(const QString &section, const QString &image, const QImage &picture) {
    imageFiles_.remove(clave(section, image));
    images_.insert(clave(section, image), picture);
}

void Report::setImageFile(const QString &section, const QString &image, const QString &file) {
    images_.remove(clave(section, image));
    imageFiles_.insert(clave(section, image), file);
}

bool Report::hasImage(const QString &section, const QString &image) const {
    return images_.contains(clave(section, image)) || imageFiles_.contains(clave(section, image));
}

void Report::clearImages() {
    images_.clear();
    imageFiles_.clear();
}

QImage Report::image(const QString &section, const QString &image) const {
    const QString k = clave(section, image);
    auto it = images_.constFind(k);
    if (it != images_.cend()) return *it;
    auto f = imageFiles_.constFind(k);
    if (f != imageFiles_.cend()) return QImage(*f);
    return {};
}

void Report::setConnection(const QString &name, DataConnection *connection) {
    if (connection)
        connections_.insert(name, connection);
    else
        connections_.remove(name);
}

void Report::removeConnection(const QString &name) {
    connections_.remove(name);
}

TextMeasures &Report::measures(double dpi) const {
    if (!measures_) measures_ = std::make_shared<TextMeasures>();
    if (measures_->tpl != template_ || measures_->dpi != dpi) {
        measures_->clear();
        measures_->tpl = template_;
        measures_->dpi = dpi;
    }
    return *measures_;
}

void Report::requireTemplate() const {
    if (!template_) throw ReportError(QStringLiteral("No hay una plantilla de reporte abierta."));
}

int Report::render(QPagedPaintDevice &device) const {
    requireTemplate();
    return pintar(*this, device);
}

QByteArray Report::pdf(const QString &title) const {
    requireTemplate();
    int pages = 0;
    return documentoPdf(*this, title, pages);
}

int Report::exportPdf(const QString &file, const QString &title) const {
    requireTemplate();
    if (file.trimmed().isEmpty()) throw ReportError(QStringLiteral("No se indicó el nombre del archivo PDF."));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("No se pudo crear el archivo \"%1\": %2").arg(file, out.errorString()));
    int pages = 0;
    try {
        const QByteArray bytes = documentoPdf(*this, title.isEmpty() ? QFileInfo(file).completeBaseName() : title, pages);
        if (out.write(bytes) != bytes.size())
            throw ReportError(QStringLiteral("No se pudo escribir el archivo \"%1\": %2").arg(file, out.errorString()));
    } catch (...) {
        out.cancelWriting();
        throw;
    }
    if (!out.commit())
        throw ReportError(QStringLiteral("No se pudo escribir el archivo \"%1\": %2").arg(file, out.errorString()));
    return pages;
}

int Report::print(QPrinter &printer) const {
    requireTemplate();
    printer.setFullPage(true);
    return pintar(*this, printer);
}

void Report::preview(QWidget *parent) const {
    requireTemplate();
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Vista previa"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter *p) { pintar(*this, *p); });
    // Maximised where a window manager honours it; the size of the screen
    // where none does (a bare X server), never the dialog's small default.
    if (const QScreen *pantalla = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.resize(pantalla->availableGeometry().size() * 0.9);
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    qv::ui::showModal(dialog);
}

void Report::run(Destination destination, const QString &file, int copies, bool collate, const QString &title) const {
    switch (destination) {
        case Destination::File:
            exportPdf(file, title);
            break;
        case Destination::Printer: {
            requireTemplate();
            QPrinter printer(QPrinter::HighResolution);
            printer.setCopyCount(std::max(1, copies));
            printer.setCollateCopies(collate);
            if (!title.isEmpty()) printer.setDocName(title);
            print(printer);
            break;
        }
        case Destination::Preview:
            preview();
            break;
    }
}

}  // namespace qv::report
