#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The company's seal certificate and private key as the CFDI windows (invoice,
// payment receipt, note) read them from the program's or the data folder.
namespace qv::documents {

// What the windows show of a certificate file.
struct DatosCertificado {
    QString numero;         // the 20-digit certificate number
    QDateTime inicio, fin;  // validity, local time
    int tipo = 0;           // 0 unknown or test, 1 e.firma, 2 seal certificate
    QString base64;         // PEM body without marker lines and line feeds
};

// The folder where the certificate named `nombre` lies: the program's folder,
// else its "Cert/" subfolder, else the data folder's "Cert/" (where the demo
// puts its certificate); the program's "Cert/" when it is in none.
QString carpetaCertificado(const QString &rutaPrograma, const QString &nombre);
// Reads a DER certificate; false when the file cannot be read as one.
bool leeCertificado(const QString &ruta, DatosCertificado &datos);
// "Certificado Desconocido o de Pruebas", "Certificado FIEL", "Certificado de Sello Digital".
QString textoTipoCertificado(int tipo);
// The expiry warning for a certificate ending at `fin`, seen at `ahora`:
// expired, or fewer than ten whole days left; empty otherwise.  `dias` gets
// the whole days left.
QString avisoVigencia(const QDateTime &ahora, const QDateTime &fin, int *dias = nullptr);

enum class ResultadoLlave { Abierta, ClaveIncorrecta, NoCorresponde };
// Opens the encrypted PKCS#8 key with the password and checks it against the
// certificate; on success `llaveBase64` gets its PEM body without markers.
ResultadoLlave abreLlave(const QString &rutaLlave, const QString &clave, const QString &rutaCertificado,
                         QString &llaveBase64);
// The error a window adds to its validation message for `r`, with the
// surrounding blanks it uses there; empty when the key opened.
QString mensajeLlave(ResultadoLlave r);

// A postal code as the place of issue: five digits (a "0" before four).
QString lugarExpedicion(const QString &cp);
// The PEM text without its marker lines and line feeds.
QString sinMarcas(const QByteArray &pem);

}  // namespace qv::documents
