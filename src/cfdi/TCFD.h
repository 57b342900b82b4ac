#pragma once

// The CFDI document engine: one comprobante of a known version as an XML
// document with its binding.  A window creates one per document it issues or
// reads: it fills or reads the comprobante through Comprobante, seals it,
// saves it, reloads the stamped text and reads the stamp through the holder
// Timbre_Obj::Timbre().  Runs on the user-interface thread only: the
// complement holders it loads are single global objects.

#include "cfdi/TVersionCFD.h"
#include "platform/crypto/FECertificado.h"
#include "platform/xml/TXMLDocument.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace cfdv3340 {
class TXMLComprobante;
}

class TCFD {
public:
    // An empty comprobante of the version: root "Comprobante" in the version's
    // namespace ("cfdi:" prefix from 3.0 on) with xmlns:xs (3.3 and 4.0),
    // xmlns:xsi, xsi:schemaLocation and the version attribute ("version" up to
    // 3.2, "Version" for 3.3 and 4.0).  A code outside the six raises ECFDError.
    // Every amount this program writes into a document is formatted with "."
    // whatever the user's locale (QString::number, qv::Currency), so there is
    // no process-wide decimal separator to switch here.
    explicit TCFD(TVersionCFD version);
    virtual ~TCFD();
    TCFD(const TCFD &) = delete;
    TCFD &operator=(const TCFD &) = delete;

    // The comprobante's XML document, owned by the engine.
    qv::xml::TXMLDocument Documento;
    // Its root bound as the comprobante; always bound to Documento's root.
    cfdv3340::TXMLComprobante *Comprobante = nullptr;
    // Version of the document held; changes only in the constructor and in a load.
    TVersionCFD Version;
    // Certificate and key of the last seal (empty until the first one).
    TFECertificado Certificado;

    // Loads a CFD/CFDI file and recognises its version by its root element:
    // "Version" when it reads "3.3" or "4.0", else "version"; the root must be
    // in that version's namespace.  False, without a message, when the file
    // does not exist or cannot be read, is not well-formed XML, has a root
    // outside its version's namespace or a version text none of the six; the
    // engine then keeps the document it held.  The bytes are read in the
    // encoding their declaration or byte-order mark names; a file that says
    // UTF-8 but is not (old documents saved in the Windows code page) is read
    // as Latin-1.
    bool CargarArchivo(const QString &archivo);
    // The same from the bytes of a file already read.
    bool CargarBytes(const QByteArray &bytes);
    // Loads the document from XML text (the stamped document of the stamping
    // provider).  A 3.3 engine binds the CFDI 3 namespace, else CFD 2; a 4.0
    // engine the CFDI 4 namespace; the version is read in the engine's casing.
    // Engines of the older codes recognise the version as CargarArchivo does.
    // False on any failure, with the engine unchanged.
    bool CargarXML(const QString &xml);
    // Saves the document (UTF-8, XML declaration) through QSaveFile, so a
    // failure never leaves half a file.  Raises ECFDError when it cannot write.
    void GuardarArchivo(const QString &archivo) const;

    // True when the comprobante's "Complemento" has a TimbreFiscalDigital
    // child; loads it into Timbre_Obj::Timbre().
    bool TieneTimbre();
    // True when some child of "Complemento" has a qualified name containing
    // the text (case-sensitive).  Each match is loaded into its holder when the
    // text is one of "PrestadoresDeServiciosDeCFD", "detallista",
    // "ImpuestosLocales", "Donatarias", "Divisas", "NotariosPublicos",
    // "TimbreFiscalDigital" (the holder keeps the last).  A complement that
    // does not load into its holder raises the XML layer's error.
    bool CargarComplemento(const QString &nombreElemento);
    // The original string of the SAT's stamp, "" when the document has none.
    QString CadenaOriginalTimbre();

    // The original string of the comprobante, read from a copy of the
    // document; every complement it reads is loaded into its holder, except
    // into a holder that already holds that same complement (the one the
    // issuing window built and attached): its tree, and the nodes a window
    // holds of it, stay as they are.  Raises ECFDError when a value that must
    // be a whole number is not one.
    QString CadenaOriginal();
    // The same as the UTF-8 bytes that the seal signs.
    QByteArray CadenaOriginalUtf8();

    // Checks certificate and key in the documented order and raises their
    // exceptions (EFECertificadoNoFueLeidoException,
    // EFECertificadoNoEsDeSellosException, the key exceptions of TOpenSSL,
    // EFELlavePrivadaNoCorrespondeACertificadoException), then that the
    // certificate is valid at the document's date (ECFDError: the date is the
    // document's Fecha read as local time, now when it has none or it cannot
    // be read); fills Certificado (its key part holds the key's path only, never
    // the password) and writes the certificate number and the certificate into
    // the comprobante ("noCertificado"/"certificado" up to 3.2,
    // "NoCertificado"/"Certificado" for 3.3 and 4.0).
    void CargarCertificadoYLlave(const QString &rutaCertificado, const QString &rutaLlave, const QString &clave);
    // Seals through the checks above and TSelloDigital.  The document's
    // version decides the digest (SHA-256 for 3.3 and 4.0, SHA-1 or MD5 by the
    // year of the date for 3.2); a version text that is not the engine's, or a
    // version whose original string the engine does not build (2.0, 2.2, 3.0),
    // is refused with ECFDError before anything is read.  resultado is "OK" on
    // success; the failures of version, certificate, key, original string and
    // signature raise (resultado then reads "Error Desconocido").
    //
    // Both seals sign the string of the document as it would be written,
    // built once from the document's own tree (never written out and read
    // back).  With `cadena`, a seal that succeeds hands over that string as
    // UTF-8, which is what CadenaOriginalUtf8() would give right after it, every
    // complement it read loaded into its holder the same way; without it,
    // sealing never reloads the complement holders.  A seal that fails
    // leaves `cadena` as it was.
    void Sellar(const QString &rutaCertificado, const QString &rutaLlave, const QString &clave, QString &resultado,
                QByteArray *cadena = nullptr);
    // Seals reading key and certificate directly, with the same version and
    // validity checks; never raises for an error: resultado is "OK" or the
    // failure's message.  A key that does not belong to the certificate is
    // refused ("La llave privada no corresponde al certificado"): its seal
    // would never verify.
    void SellarOpenSSL(const QString &rutaCertificado, const QString &rutaLlave, const QString &clave,
                       QString &resultado, QByteArray *cadena = nullptr);
    // SellarOpenSSL in two steps, for a road that may seal the document again
    // before it is written (a complement added after the first seal): every
    // check, the certificate and the string as SellarOpenSSL makes them, the
    // seal's attribute written empty in its place, and the signature kept
    // waiting for FirmarPendiente.  A failure leaves an earlier waiting seal
    // as it was; a seal that succeeds meanwhile (Sellar, SellarOpenSSL, this
    // one) takes the place of the one waiting, and so does a load.
    // resultado and cadena as in SellarOpenSSL.
    void PrepararSelloOpenSSL(const QString &rutaCertificado, const QString &rutaLlave, const QString &clave,
                              QString &resultado, QByteArray *cadena = nullptr);
    // True while a prepared seal waits for its signature.
    bool FirmaPendiente() const { return pendiente_ != nullptr; }
    // Signs the string of the seal waiting and writes the seal: resultado is
    // "OK" (also when nothing waits) or the failure's message, the seal's
    // attribute then left empty.  Never raises.
    void FirmarPendiente(QString &resultado);

private:
    bool usaMayusculas() const { return Version == cfdi33 || Version == cfdi40; }
    QString textoVersionDocumento() const;
    QString fechaDocumento() const;
    // The complements a string read, to be loaded into their holders once
    // the seal that built it is done; copiaDelModulo: the element is the copy
    // its holder attached, neither changed since (the holder holds it).
    struct Leido {
        QString modulo;
        pugi::xml_node_struct *nodo = nullptr;
        bool copiaDelModulo = false;
    };
    using Leidos = std::vector<Leido>;
    QByteArray cadenaOriginal(bool cargarComplementos);
    QByteArray cadenaParaSello(Leidos *leidos);
    void entregarCadena(const QByteArray &cadena, const Leidos &leidos, QByteArray *destino) const;
    void escribirCertificado(const QString &numero, const QString &certificadoBase64);
    // The same from their UTF-8 texts.
    void escribirCertificado(const QByteArray &numero, const QByteArray &certificadoBase64);
    void escribirSello(const QString &sello);
    // The seals in their steps: the checks, certificate and string; the signature.
    struct Firma;
    std::unique_ptr<Firma> prepararOpenSSL(const QString &rutaCertificado, const QString &rutaLlave,
                                           const QString &clave, Leidos *leidos);
    void firmar(const Firma &firma);

    std::unique_ptr<Firma> pendiente_;  // the prepared seal waiting for its signature
};
