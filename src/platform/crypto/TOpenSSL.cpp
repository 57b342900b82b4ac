#include "platform/crypto/TOpenSSL.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/OpenSslSupport.h"

#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QCryptographicHash>
#include <QFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

using qv::crypto::Certificate;
using qv::crypto::CryptoError;
using qv::crypto::PrivateKey;

namespace {

constexpr qsizetype kLargoModulo = 1001;

const QString kErrorLectura = QStringLiteral("Error al leer llave privada. Error reportado: ");

}  // namespace

qv::crypto::Digest DigestDe(TTipoDigestion tipo) {
    switch (tipo) {
        case tdMD5:
            return qv::crypto::Digest::Md5;
        case tdSHA1:
            return qv::crypto::Digest::Sha1;
        case tdSHA256:
            return qv::crypto::Digest::Sha256;
    }
    return qv::crypto::Digest::Sha256;
}

QString Base64DeBytes(const QByteArray &bytes) {
    return QString::fromLatin1(qv::crypto::base64Encode(bytes));
}

// OpenSSL 3 registers its algorithms and error texts on first use, so there is
// nothing to load or release here; a fresh object starts with an empty error
// queue so that UltimoError reports its own failures.
TOpenSSL::TOpenSSL() {
    qv::crypto::clearErrors();
}

TOpenSSL::~TOpenSSL() = default;

QString TOpenSSL::UltimoError() {
    return qv::crypto::takeOldestError();
}

QByteArray TOpenSSL::LeerLlavePKCS8(const QString &rutaLlave, const QString &clave) {
    if (!QFile::exists(rutaLlave)) throw ENoExisteArchivoException();
    if (rutaLlave.toUpper().contains(QStringLiteral(".PEM"))) throw ELlaveFormatoIncorrectoException();

    qv::crypto::clearErrors();
    qv::crypto::detail::BioPtr archivo(BIO_new_file(QFile::encodeName(rutaLlave).constData(), "rb"));
    if (!archivo) throw ELlaveLecturaException(kErrorLectura + UltimoError());
    if (clave.trimmed().isEmpty())
        throw ELlavePrivadaClaveIncorrectaException(QStringLiteral("La clave de la llave privada esta vacia"));

    X509_SIG *cifrada = d2i_PKCS8_bio(archivo.get(), nullptr);
    if (!cifrada) throw ELlaveLecturaException(kErrorLectura + UltimoError());

    // The password goes as the user typed it.  Keys made on Windows with a
    // password outside ASCII were encrypted under its 8-bit form, so that is
    // tried too.
    const QByteArray utf8 = clave.toUtf8();
    PKCS8_PRIV_KEY_INFO *info = PKCS8_decrypt(cifrada, utf8.constData(), static_cast<int>(utf8.size()));
    const QByteArray latin1 = clave.toLatin1();
    if (!info && latin1 != utf8) {
        qv::crypto::clearErrors();
        info = PKCS8_decrypt(cifrada, latin1.constData(), static_cast<int>(latin1.size()));
    }
    X509_SIG_free(cifrada);

    if (!info) {
        const QString error = UltimoError();
        if (error.contains(QStringLiteral("cipherfinal error")) || error.contains(QStringLiteral("bad decrypt")))
            throw ELlavePrivadaClaveIncorrectaException(QStringLiteral("La clave de la llave privada fue incorrecta"));
        if (error.contains(QStringLiteral("unknown pbe algorithm"))) throw ELlavePareceSerFiel();
        throw ELlaveLecturaException(
            QStringLiteral("Error desconocido al desencriptar llave privada. Error reportado: ") + UltimoError());
    }

    unsigned char *buffer = nullptr;
    const int n = i2d_PKCS8_PRIV_KEY_INFO(info, &buffer);
    PKCS8_PRIV_KEY_INFO_free(info);
    if (n <= 0) throw ELlaveLecturaException(kErrorLectura + UltimoError());
    QByteArray der(reinterpret_cast<const char *>(buffer), n);
    OPENSSL_clear_free(buffer, static_cast<size_t>(n));
    return der;
}

namespace {

// The bytes of a file read whole into storage the caller keeps from one read
// to the next: documents are sealed one after another with the same two small
// files, each read again at every seal (a file changed under the same name is
// noticed), with one open and reads straight into the storage instead of the
// layers of a QFile.
class ArchivoLeido {
public:
    // False when the file cannot be opened or read (a folder included).
    bool lee(const QString &ruta) {
        largo_ = 0;
#ifdef Q_OS_UNIX
        const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        bool ok = true;
        for (;;) {
            if (datos_.size() - largo_ < 4096) datos_.resize(std::max<size_t>(2 * datos_.size(), 16384));
            const ssize_t n = ::read(fd, datos_.data() + largo_, datos_.size() - largo_);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            largo_ += static_cast<size_t>(n);
        }
        ::close(fd);
        if (!ok) borra();
        return ok;
#else
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) return false;
        const QByteArray todo = f.readAll();
        if (f.error() != QFileDevice::NoError) return false;
        datos_.assign(todo.constData(), todo.constData() + todo.size());
        largo_ = datos_.size();
        return true;
#endif
    }
    // The bytes read, without a copy: valid until the next read.
    QByteArray vista() const {
        return QByteArray::fromRawData(datos_.data(), static_cast<qsizetype>(largo_));
    }
    QByteArray copia() const {
        return QByteArray(datos_.data(), static_cast<qsizetype>(largo_));
    }
    void borra() {
        if (largo_ > 0) std::memset(datos_.data(), 0, largo_);
        largo_ = 0;
    }

private:
    std::vector<char> datos_;
    size_t largo_ = 0;
};

// The keys this session has opened, by a digest of the key file's bytes and
// the password it was opened with (neither is kept): opening the same file
// with the same password again gives the key already decrypted.  A changed
// file or another password is opened anew, with its own errors.
class LlavesDeSesion {
public:
    static QByteArray huella(const QByteArray &archivo, const QString &clave) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(archivo);
        h.addData(QByteArrayView("\0", 1));
        QByteArray utf8 = clave.toUtf8();
        h.addData(utf8);
        utf8.fill('\0');
        return h.result();
    }
    PrivateKey busca(const QByteArray &huella) {
        const std::lock_guard<std::mutex> cerrado(mutex_);
        for (const auto &[h, llave] : llaves_)
            if (h == huella) return llave;
        return {};
    }
    void guarda(const QByteArray &huella, const PrivateKey &llave) {
        const std::lock_guard<std::mutex> cerrado(mutex_);
        if (llaves_.size() >= 8) llaves_.erase(llaves_.begin());
        llaves_.emplace_back(huella, llave);
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<QByteArray, PrivateKey>> llaves_;
};

LlavesDeSesion &llavesDeSesion() {
    static LlavesDeSesion l;
    return l;
}

// The key read last, found again by the file's very bytes and the very
// password it was opened with (both compared in full, so nothing is digested
// for the seal after seal a session makes with one key).  Only a key that
// opened is kept: a wrong password never matches and is refused each time.
// Both are held in memory only and wiped when another key takes their place.
class UltimaLlave {
public:
    PrivateKey busca(const QByteArray &archivo, const QString &clave) {
        const std::lock_guard<std::mutex> cerrado(mutex_);
        if (!llave_.isNull() && archivo == archivo_ && clave == clave_) return llave_;
        return {};
    }
    void guarda(const QByteArray &archivo, const QString &clave, const PrivateKey &llave) {
        const std::lock_guard<std::mutex> cerrado(mutex_);
        borra();
        archivo_ = archivo;
        clave_ = clave;
        llave_ = llave;
    }
    ~UltimaLlave() { borra(); }

private:
    void borra() {
        archivo_.fill('\0');
        clave_.fill(QChar(u'\0'));
        archivo_.clear();
        clave_.clear();
        llave_ = {};
    }
    std::mutex mutex_;
    QByteArray archivo_;
    QString clave_;
    PrivateKey llave_;
};

UltimaLlave &ultimaLlave() {
    static UltimaLlave u;
    return u;
}

}  // namespace

PrivateKey TOpenSSL::LeerLlavePrivada(const QString &rutaLlave, const QString &clave) {
    // Only a file the reading below would take is looked up: every refusal
    // comes from there, as before.  The file is read each time, so a file
    // changed under the same name is opened anew.
    // The file's bytes are wiped once compared or kept.
    thread_local ArchivoLeido leida;
    struct Borrado {
        ArchivoLeido &a;
        ~Borrado() { a.borra(); }
    } borrado{leida};
    const bool leido = !clave.trimmed().isEmpty() && !rutaLlave.contains(QLatin1String(".PEM"), Qt::CaseInsensitive) &&
                       leida.lee(rutaLlave);
    const QByteArray archivo = leido ? leida.vista() : QByteArray();
    if (leido)
        if (PrivateKey llave = ultimaLlave().busca(archivo, clave); !llave.isNull()) return llave;
    QByteArray huella;
    if (leido) {
        huella = LlavesDeSesion::huella(archivo, clave);
        if (PrivateKey llave = llavesDeSesion().busca(huella); !llave.isNull()) {
            ultimaLlave().guarda(leida.copia(), clave, llave);
            return llave;
        }
    }
    QByteArray der = LeerLlavePKCS8(rutaLlave, clave);
    PrivateKey llave = PrivateKey::fromPkcs8(der);
    der.fill('\0');
    if (!huella.isEmpty() && !llave.isNull()) {
        llavesDeSesion().guarda(huella, llave);
        ultimaLlave().guarda(leida.copia(), clave, llave);
    }
    return llave;
}

Certificate TOpenSSL::LeerCertificado(const QString &rutaCertificado) {
    // A file that does not exist (or cannot be opened) gives nothing.
    thread_local ArchivoLeido leido;
    if (!leido.lee(rutaCertificado)) return {};
    // Documents are sealed one after another with one certificate: the last
    // one read is parsed once, and found again by the file's bytes.
    static std::mutex mutex;
    static QByteArray ultimoDer;
    static Certificate ultimo;
    {
        const std::lock_guard<std::mutex> cerrado(mutex);
        if (!ultimo.isNull() && leido.vista() == ultimoDer) return ultimo;
    }
    const QByteArray der = leido.copia();
    Certificate certificado = Certificate::fromDer(der);
    if (certificado.isNull()) throw ECertificadoFallaLecturaException();
    const std::lock_guard<std::mutex> cerrado(mutex);
    ultimoDer = der;
    ultimo = certificado;
    return certificado;
}

QString TOpenSSL::ModuloLlave(const QString &rutaLlave, const QString &clave) {
    const PrivateKey llave = LeerLlavePrivada(rutaLlave, clave);
    QString modulo;
    try {
        modulo = llave.rsaModulusHex();
    } catch (const CryptoError &) {
        throw CryptoError(QStringLiteral("No fue posible obtner el Modulus de la Llave Privada"));
    }
    return modulo.left(kLargoModulo);
}

QString TOpenSSL::ModuloCertificado(const QString &rutaCertificado) {
    QFile archivo(rutaCertificado);
    Certificate certificado;
    if (archivo.open(QIODevice::ReadOnly)) certificado = Certificate::fromAnyFormat(archivo.readAll());
    if (certificado.isNull())
        throw CryptoError(QStringLiteral("Unable to read certificate from file ") + rutaCertificado +
                          QStringLiteral("."));
    if (!X509_get0_pubkey(certificado.handle())) return {};
    if (!certificado.isRsa())
        throw CryptoError(QStringLiteral("No se soporta la lectura de certificados que no son RSA"));
    QString modulo;
    try {
        modulo = certificado.rsaModulusHex();
    } catch (const CryptoError &) {
        throw CryptoError(QStringLiteral("No fue posible obtener el Modulus del Certificado"));
    }
    return modulo.left(kLargoModulo);
}

void TOpenSSL::FirmarTexto(const QString &rutaLlave, const QString &clave, const QByteArray &texto, TTipoDigestion tipo,
                           QString &base64) {
    RutaLlave = rutaLlave;
    const PrivateKey llave = LeerLlavePrivada(rutaLlave, clave);
    if (texto.size() + 1 > TamanoBufferFirma) throw ELongitudBufferPequenoException();
    if (llave.isNull()) throw ELlaveLecturaException(QStringLiteral("No fue posible leer la llave privada"));
    // The text is signed up to its terminating zero, as the buffer held it.
    const qsizetype fin = texto.indexOf('\0');
    const QByteArray firmado = fin >= 0 ? texto.left(fin) : texto;
    base64 = Base64DeBytes(llave.sign(firmado, DigestDe(tipo)));
}
