#pragma once

#include <QByteArray>
#include <QString>

// What attaching a fiscal folio needs of a stamped CFDI file: its version,
// series and folio, the issuer's and receiver's RFC and the UUID of its
// stamp.  The file is read once, straight from the XML: a folder of a
// thousand documents is matched in well under two seconds.
struct FolioCFDI {
    bool valido = false;  // a comprobante this system attaches (see lee)
    QString version;
    QString serie;
    QString folio;  // the folio as written in the document
    QString uuid;   // empty when the document carries no stamp
    QString rfcEmisor;
    QString rfcReceptor;

    // The invoice-number text a document of this series and folio shows in
    // the lists: the trimmed series followed by the folio, written in
    // decimal when it is a whole number ("A" and "015" give "A15") and as
    // written otherwise.
    QString clave() const;

    // Reads a CFDI file of version 3.0, 3.2, 3.3 or 4.0.  Not valid: a file
    // that cannot be read or is not a comprobante of those versions, and a
    // credit note (egreso), which never takes an invoice's folio.
    static FolioCFDI lee(const QString &ruta);
    // The same from the file's bytes.
    static FolioCFDI deBytes(const QByteArray &datos);
};
