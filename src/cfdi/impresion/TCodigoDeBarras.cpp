/*
 * Composes the text of each verification code, keeps it, and paints its QR symbol into the
 * matching picture. QRCFDI and QRCFDI32 share TextoCFDI and ImagenCFDI, so the later call replaces
 * the earlier; QRCartaPorte has its own pair. Callers reach one shared object through
 * CodigoDeBarras.
 */
#include "cfdi/impresion/TCodigoDeBarras.h"

#include "cfdi/impresion/FormatoNumero.h"
#include "platform/report/QrCode.h"

TCodigoDeBarras::TCodigoDeBarras() {
    ImagenCFDI = QImage(Lado, Lado, QImage::Format_Mono);
    // Index 1 is white in Qt's default mono palette, so a picture prints blank until a code is
    // painted.
    ImagenCFDI.fill(1);
    ImagenCartaPorte = ImagenCFDI.copy();
}

QString TCodigoDeBarras::FormatoTotal(const QString &total) {
    // Six decimals of the document's own total text, padded to 17 places.
    return FormatoTexto(total, QStringLiteral("0000000000.000000"));
}

void TCodigoDeBarras::QRCFDI(const QString &pagina, const QString &uuid, const QString &rfcEmisor,
                             const QString &idReceptor, const QString &total, const QString &finSello) {
    TextoCFDI = pagina + QStringLiteral("id=") + uuid + QStringLiteral("&re=") + rfcEmisor + QStringLiteral("&rr=") +
                idReceptor + QStringLiteral("&tt=") + FormatoTotal(total) + QStringLiteral("&fe=") + finSello;
    ImagenCFDI = qv::report::QrCode::of(TextoCFDI)->image(Lado);
}

void TCodigoDeBarras::QRCFDI32(const QString &rfcEmisor, const QString &rfcReceptor, const QString &total,
                               const QString &uuid) {
    TextoCFDI = QStringLiteral("?re=") + rfcEmisor + QStringLiteral("&rr=") + rfcReceptor + QStringLiteral("&tt=") +
                FormatoTotal(total) + QStringLiteral("&id=") + uuid;
    ImagenCFDI = qv::report::QrCode::of(TextoCFDI)->image(Lado);
}

void TCodigoDeBarras::QRCartaPorte(const QString &pagina, const QString &idCCP, const QString &fechaOrigen,
                                   const QString &fechaTimbrado) {
    // The "?" is added here, so pagina comes without it, unlike the one given to QRCFDI.
    TextoCartaPorte = pagina + QStringLiteral("?") + QStringLiteral("&IdCCP=") + idCCP + QStringLiteral("&FechaOrig=") +
                      fechaOrigen + QStringLiteral("&FechaTimb=") + fechaTimbrado;
    ImagenCartaPorte = qv::report::QrCode::of(TextoCartaPorte)->image(Lado);
}

TCodigoDeBarras &CodigoDeBarras() {
    // Built on the first call; its pictures keep the last codes painted until replaced.
    static TCodigoDeBarras instancia;
    return instancia;
}
