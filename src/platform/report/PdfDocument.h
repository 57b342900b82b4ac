#pragma once

#include "platform/report/ReportRenderer.h"

#include <QByteArray>
#include <QPaintDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

namespace qv::report {

// The device the PDF writer lays a report out on: a sheet of the template's
// size at the writer's resolution (300 dots per inch).  Nothing paints on
// it; the renderer and the writer measure their texts through it.
class PdfSheet : public QPaintDevice {
public:
    static constexpr int kDpi = 300;
    PdfSheet(const QPageSize &size, QPageLayout::Orientation orientation);
    QPaintEngine *paintEngine() const override { return nullptr; }
    double widthPt() const { return widthPt_; }
    double heightPt() const { return heightPt_; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    double widthPt_ = 0, heightPt_ = 0;
};

// Writes laid-out pages as a PDF document.  Each face a text uses is
// prepared once per process and kept: a TrueType subset that keeps the
// font's own glyph numbers (the glyphs of Latin-1 and the usual punctuation,
// grown once by any other glyph a document uses; a Type 1 or CFF face has
// those glyphs drawn again as TrueType outlines), with its widths and the map
// back to the characters.  A document then only writes its pages and names the kept
// faces, instead of building every face again.  Gives false (and writes
// nothing) when a text falls on a face whose outlines it cannot embed; the
// caller then prints through Qt's own writer.
class PdfDocument {
public:
    static bool write(const QList<ReportRenderer::Page> &pages, PdfSheet &sheet, const QString &title,
                      QByteArray &out);
    // Faces built so far: each face prepared and each subset grown (the
    // same face in every document: one).
    static int facesBuilt();
};

}  // namespace qv::report
