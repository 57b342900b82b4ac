#include "platform/report/QrCode.h"

#include "platform/report/ReportError.h"

#include <QHash>
#include <QList>
#include <QPainter>

#include <cstring>
#include <mutex>
#include <qrencode.h>

namespace qv::report {

QrCode::QrCode(const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    QRcode *code = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_L);
    if (!code) throw ReportError(QStringLiteral("No se pudo generar el código QR del texto \"%1\".").arg(text.left(60)));
    size_ = code->width;
    modules_.resize(std::size_t(size_) * size_);
    for (int i = 0; i < size_ * size_; ++i) modules_[i] = (code->data[i] & 1) != 0;
    QRcode_free(code);
}

std::shared_ptr<const QrCode> QrCode::of(const QString &text) {
    static std::mutex guarda;
    static QHash<QString, std::shared_ptr<const QrCode>> guardados;
    static QList<QString> orden;  // oldest first
    {
        const std::lock_guard<std::mutex> l(guarda);
        auto it = guardados.constFind(text);
        if (it != guardados.cend()) return *it;
    }
    // Encoded outside the lock: another thread's symbols are not held up.
    auto nuevo = std::make_shared<const QrCode>(text);
    const std::lock_guard<std::mutex> l(guarda);
    auto it = guardados.constFind(text);
    if (it != guardados.cend()) return *it;
    if (orden.size() >= kKept) guardados.remove(orden.takeFirst());
    orden.append(text);
    guardados.insert(text, nuevo);
    return nuevo;
}

QImage QrCode::image(int pixels) const {
    QImage img(pixels, pixels, QImage::Format_Mono);
    // Black first, then white: the PDF engine writes a two-colour table in
    // that order as a lossless 1-bit image; any other order is written as a
    // lossy JPEG, which blurs the module edges the phone cameras read.
    img.setColor(0, qRgb(0, 0, 0));
    img.setColor(1, qRgb(255, 255, 255));
    img.fill(1);
    if (size_ == 0) return img;
    // Each pixel takes the module it falls in: the symbol fills the whole
    // square whatever its version, as a plain stretch would.  A row of pixels
    // is packed once (most significant bit first, as Format_Mono stores it;
    // a dark module clears its bit) and copied to every pixel row that falls in the same module row.
    std::vector<int> columna(static_cast<std::size_t>(pixels));
    for (int x = 0; x < pixels; ++x) columna[std::size_t(x)] = x * size_ / pixels;
    int anterior = -1;
    for (int y = 0; y < pixels; ++y) {
        const int my = y * size_ / pixels;
        uchar *fila = img.scanLine(y);
        if (my == anterior) {
            std::memcpy(fila, img.constScanLine(y - 1), std::size_t(img.bytesPerLine()));
            continue;
        }
        anterior = my;
        for (int x = 0; x < pixels; ++x)
            if (dark(columna[std::size_t(x)], my)) fila[x >> 3] &= uchar(~(0x80 >> (x & 7)));
    }
    return img;
}

void QrCode::runs(const QRectF &rect, const std::function<void(const QRectF &)> &each) const {
    if (size_ == 0) return;
    const double m = std::min(rect.width(), rect.height()) / size_;
    for (int y = 0; y < size_; ++y) {
        int x = 0;
        while (x < size_) {
            if (!dark(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < size_ && dark(end, y)) ++end;
            each(QRectF(rect.left() + x * m, rect.top() + y * m, (end - x) * m + m * 0.02, m * 1.02));
            x = end;
        }
    }
}

void QrCode::paint(QPainter &painter, const QRectF &rect) const {
    if (size_ == 0) return;
    const double m = std::min(rect.width(), rect.height()) / size_;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(rect.topLeft(), QSizeF(m * size_, m * size_)));
    painter.setBrush(Qt::black);
    runs(rect, [&painter](const QRectF &r) { painter.drawRect(r); });
    painter.restore();
}

}  // namespace qv::report
