#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace qv::report {

// A QR Code symbol (ISO/IEC 18004) encoded with libqrencode: error
// correction level L, the smallest version that holds the text, mode chosen
// from the text (8-bit where needed), case kept.  No quiet zone is included.
class QrCode {
public:
    // Encodes the text.  Raises ReportError when it cannot be encoded
    // (longer than a version-40 symbol holds).
    explicit QrCode(const QString &text);

    // The symbol of the text, encoded at its first use and kept: a document
    // printed again (a reprint, a preview then the PDF) draws the symbol
    // already encoded.  The last kKept texts are kept, the oldest dropped
    // first.  Thread-safe; raises ReportError as the constructor does (a
    // text that cannot be encoded is not kept).
    static std::shared_ptr<const QrCode> of(const QString &text);
    static constexpr int kKept = 64;

    int size() const { return size_; }  // modules per side
    bool dark(int x, int y) const { return modules_[std::size_t(y) * size_ + x]; }

    // The symbol stretched over a square image of side `pixels` (black on
    // white, no quiet zone), as a printed representation places it.
    QImage image(int pixels) const;
    // Paints the symbol as filled squares into the rectangle (device units);
    // sharp at any resolution.
    void paint(QPainter &painter, const QRectF &rect) const;
    // The dark modules laid into the rectangle as it paints them: each row's
    // runs of adjacent dark modules, one rectangle a run (a hair of overlap
    // keeps anti-aliased viewers from showing seams), module side the
    // smaller of the rectangle's sides over the modules per side.
    void runs(const QRectF &rect, const std::function<void(const QRectF &)> &each) const;

private:
    int size_ = 0;
    std::vector<bool> modules_;
};

}  // namespace qv::report
