#pragma once

// The faces the PDF writer embeds, prepared once per process and kept (see
// PdfDocument.h), and the number and string forms both write.
#include <QByteArray>
#include <QRawFont>

#include <memory>
#include <vector>

namespace qv::report::pdf {

struct Face {
    QByteArray key;
    bool synthetic = false;  // outlines drawn again as TrueType
    QRawFont raw;            // the font they are drawn from
    int upem = 1000;
    int numGlyphs = 0;
    std::vector<quint16> advances;  // font units, per glyph
    std::vector<char> kept;         // TrueType: glyphs the subset holds
    std::vector<char32_t> unicode;  // first character of each glyph (0: none)
    QByteArray baseFont;
    QByteArray fontFile;  // deflated
    qsizetype fontFileLength = 0;
    QByteArray toUnicode;  // deflated
    QByteArray widths;     // the W array
    QByteArray descriptor; // the descriptor's entries but the font file
    // The original tables a rebuild needs.
    QByteArray head, hhea, maxp, hmtx, loca, glyf, cvt, fpgm, prep, os2;
};

// The kept face of a font, prepared at its first use; null when its
// outlines cannot be embedded.
std::shared_ptr<const Face> faceOf(const QRawFont &raw);
// The face again with the glyphs marked in `used` added to its subset, kept
// for every document after.
std::shared_ptr<const Face> grown(const std::shared_ptr<const Face> &face, const std::vector<char> &used);
// Faces prepared and subsets grown so far.
int facesBuilt();

// A number with at most three decimals; four hexadecimal digits; a zlib
// stream of the bytes.
void num(QByteArray &o, double v);
void hex4(QByteArray &o, quint32 v);
QByteArray deflate(const QByteArray &data);

}  // namespace qv::report::pdf
