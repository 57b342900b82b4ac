#pragma once

#include <QImage>
#include <QString>

// The verification QR codes of the printed representation: builds the text
// the SAT reads from each code and paints the symbol (error correction L, no
// quiet zone) stretched over a 200 x 200 picture that the print operations
// place on their template.
class TCodigoDeBarras {
public:
    TCodigoDeBarras();

    // The SAT's CFDI verification code: pagina (ending in "?"), "id=", UUID,
    // "&re=", issuer RFC, "&rr=", receiver id, "&tt=", the total in the total
    // format, "&fe=", the last characters of the seal.  Paints ImagenCFDI.
    void QRCFDI(const QString &pagina, const QString &uuid, const QString &rfcEmisor, const QString &idReceptor,
                const QString &total, const QString &finSello);
    // The older text: "?re=" issuer "&rr=" receiver "&tt=" total "&id=" UUID.
    // Paints ImagenCFDI.
    void QRCFDI32(const QString &rfcEmisor, const QString &rfcReceptor, const QString &total, const QString &uuid);
    // The carta porte code: pagina, "?", "&IdCCP=", id, "&FechaOrig=", origin
    // date, "&FechaTimb=", stamp date.  Paints ImagenCartaPorte.
    void QRCartaPorte(const QString &pagina, const QString &idCCP, const QString &fechaOrigen,
                      const QString &fechaTimbrado);

    // The total read as a number (0 when it is not one) with six decimals,
    // right-aligned in 17 characters and every blank written as "0":
    // "1234.5" gives "0000001234.500000".
    static QString FormatoTotal(const QString &total);

    QImage ImagenCFDI;
    QImage ImagenCartaPorte;
    // The texts last encoded into each picture.
    QString TextoCFDI;
    QString TextoCartaPorte;

    static constexpr int Lado = 200;
};

// The one instance of the program.
TCodigoDeBarras &CodigoDeBarras();
