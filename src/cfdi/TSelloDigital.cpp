/*
 * Picks the digest a document's version and date call for, signs its original string with a
 * private key and checks finished seals. For a document, the constructor settles digest and
 * certificate dates first; GenerarSello then reads the key on its first call and hands the string
 * to SellarCadena. SellarXml starts from the XML instead and, for 4.0, feeds the string to the
 * signer piece by piece. Both sealing functions share one signer per thread, kept by firmador.
 */
#include "cfdi/TSelloDigital.h"

#include "cfdi/CFDError.h"
#include "cfdi/CadenaComplementos.h"
#include "cfdi/CadenaOriginal.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/PrivateKey.h"

#include <memory>

namespace {

bool esDigestionConocida(TTipoDigestion tipo) {
    return tipo == tdMD5 || tipo == tdSHA1 || tipo == tdSHA256;
}

// Relies on the codes rising with the versions: cfd22 gives "CFD 2.2" and cfdi32 gives "CFDI 3.2".
QString nombreVersion(TVersionCFD version) {
    return (version >= cfdi30 ? QStringLiteral("CFDI ") : QStringLiteral("CFD ")) + TextoVersionCFD(version);
}

void borrar(QString &texto) {
    texto.fill(QLatin1Char('\0'));
    texto.clear();
}

}  // namespace

TSelloDigital::TSelloDigital(const QByteArray &cadenaOriginalUtf8, const TFECertificado &certificado,
                             TTipoDigestion tipo)
    : CadenaOriginal(cadenaOriginalUtf8),
      TipoDigestion(tipo),
      OpenSSL(std::make_unique<TOpenSSL>()),
      Certificado(certificado),
      clave_(certificado.LlavePrivada.Clave) {
    // clave_ was initialised from the parameter, not from this member, so clearing the public
    // field does not lose the password GenerarSello needs.
    Certificado.LlavePrivada.Clave.clear();
}

// DigestionRequerida runs as an argument, so a version that cannot be sealed throws before any
// member is built. The date check runs once the delegated constructor has finished; if it throws,
// the destructor still runs and empties clave_.
TSelloDigital::TSelloDigital(const QByteArray &cadenaOriginalUtf8, const TFECertificado &certificado,
                             TVersionCFD version, const QString &textoVersion, const QString &fecha)
    : TSelloDigital(cadenaOriginalUtf8, certificado, DigestionRequerida(version, textoVersion, fecha)) {
    ValidarVigenciaCertificado(certificado.VigenciaInicio, certificado.VigenciaFin, certificado.NumeroSerie, fecha);
}

TSelloDigital::~TSelloDigital() {
    borrar(clave_);
}

QString TSelloDigital::GenerarSello() {
    // TipoDigestion is a public member and may have changed since construction, so it is tested on
    // each call.
    if (!esDigestionConocida(TipoDigestion))
        throw ECFDError(QStringLiteral("Tipo de digestión del sello no reconocido (%1).").arg(int(TipoDigestion)));
    // The key file is read once and later calls reuse llave_. If the read throws, clave_ is still
    // held and the call can be repeated.
    if (llave_.isNull()) {
        llave_ = OpenSSL->LeerLlavePrivada(Certificado.LlavePrivada.Ruta, clave_);
        borrar(clave_);
    }
    // The extra 1 is the terminating zero: a string of TamanoBufferFirma bytes is refused, one
    // byte less is accepted. The whole array counts here, even what follows an embedded zero.
    if (CadenaOriginal.size() + 1 > TOpenSSL::TamanoBufferFirma) throw ELongitudBufferPequenoException();
    // The text is signed up to its terminating zero, as the signing buffer held it.
    const qsizetype fin = CadenaOriginal.indexOf('\0');
    return SellarCadena(fin >= 0 ? CadenaOriginal.left(fin) : CadenaOriginal, llave_, TipoDigestion);
}

bool DigestionDeSello(TVersionCFD version, const QString &textoVersion, const QString &fecha, TTipoDigestion &tipo) {
    // The range test matters because TextoVersionCFD returns a null text for an unknown code, and
    // Qt compares that equal to an empty version text.
    const bool propia = version <= cfdi40 && textoVersion == TextoVersionCFD(version);
    if (propia && (version == cfdi33 || version == cfdi40)) {
        tipo = tdSHA256;
        return true;
    }
    bool ok = false;
    int anio = fecha.left(4).toInt(&ok);
    // An unreadable year counts as 0 and so takes MD5, as "2010-12-31" does; "2011-01-01" takes
    // SHA-1.
    if (!ok) anio = 0;
    tipo = anio > 2010 ? tdSHA1 : tdMD5;
    return propia;
}

TTipoDigestion DigestionRequerida(TVersionCFD version, const QString &textoVersion, const QString &fecha) {
    if (version > cfdi40)
        throw ECFDError(
            QStringLiteral("Versión de comprobante no reconocida (%1): no se puede sellar.").arg(int(version)));
    TTipoDigestion tipo = tdSHA256;
    if (!DigestionDeSello(version, textoVersion, fecha, tipo))
        throw ECFDError(QStringLiteral("La versión del comprobante (\"%1\") no corresponde a %2: no se puede elegir "
                                       "la digestión del sello.")
                            .arg(textoVersion, nombreVersion(version)));
    // Placed after the text check, so that a mismatched text is reported first. Only 3.2, 3.3 and
    // 4.0 pass, which leaves MD5 reachable only for a 3.2 document whose year is not after 2010.
    if (version != cfdi32 && version != cfdi33 && version != cfdi40)
        throw ECFDError(QStringLiteral("Los comprobantes %1 ya no se pueden sellar: el sistema no genera su cadena "
                                       "original.")
                            .arg(nombreVersion(version)));
    return tipo;
}

namespace {

// The moment of a date written exactly as the schemas write Fecha, read by
// its fixed places; invalid for any other text.
QDateTime momentoFijo(QStringView t) {
    // The length is tested first because the fixed indexes are valid only for 19 characters.
    if (t.size() != 19 || t[4] != u'-' || t[7] != u'-' || t[10] != u'T' || t[13] != u':' || t[16] != u':') return {};
    int v[6];
    // Start and length of year, month, day, hour, minute and second: "2024-03-05T10:20:30" fills v
    // with 2024, 3, 5, 10, 20, 30.
    constexpr int inicio[6] = {0, 5, 8, 11, 14, 17}, largo[6] = {4, 2, 2, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        v[i] = 0;
        for (int j = 0; j < largo[i]; ++j) {
            const char16_t c = t[inicio[i] + j].unicode();
            if (c < u'0' || c > u'9') return {};
            v[i] = v[i] * 10 + (c - u'0');
        }
    }
    // An invalid time would read as midnight: only a valid date and time are taken.
    const QDate dia(v[0], v[1], v[2]);
    const QTime hora(v[3], v[4], v[5]);
    return dia.isValid() && hora.isValid() ? QDateTime(dia, hora) : QDateTime();
}

}  // namespace

QDateTime MomentoDelComprobante(const QString &fecha) {
    const QStringView texto = QStringView(fecha).trimmed();
    // Any other form (fractions, a zone, 24:00:00) is read by the ISO reader.
    QDateTime momento = momentoFijo(texto);
    // "2024-03-05T10:20:30Z" has 20 characters, so it lands here and keeps its UTC zone.
    if (!momento.isValid()) momento = QDateTime::fromString(texto, Qt::ISODate);
    // Without a zone (as the schemas write Fecha) the text reads as local time.
    return momento.isValid() ? momento : QDateTime::currentDateTime();
}

void ValidarVigenciaCertificado(const QDateTime &inicio, const QDateTime &fin, const QString &numeroSerie,
                                const QString &fecha) {
    if (!inicio.isValid() && !fin.isValid()) return;
    const QDateTime momento = MomentoDelComprobante(fecha);
    // The local time is turned into an instant once for both ends.
    const qint64 instante = momento.toMSecsSinceEpoch();
    // Both ends are inclusive: a document dated exactly at the start or end instant passes. An end
    // that is not set does not limit its side.
    const bool antes = inicio.isValid() && instante < inicio.toMSecsSinceEpoch();
    const bool despues = fin.isValid() && instante > fin.toMSecsSinceEpoch();
    if (!antes && !despues) return;
    const QString formato = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    throw ECFDError(QStringLiteral("El certificado de sello digital %1 no está vigente en la fecha del comprobante "
                                   "(%2): es válido del %3 al %4. El SAT rechazaría el comprobante; use un "
                                   "certificado vigente o corrija la fecha.")
                        .arg(numeroSerie, momento.toString(formato), inicio.toLocalTime().toString(formato),
                             fin.toLocalTime().toString(formato)));
}

namespace {

// The signer of the last key and digest this thread sealed with, kept for
// the next seal: documents sealed one after another with one key set the
// key's signing up once.
qv::crypto::Signer &firmador(const qv::crypto::PrivateKey &llave, qv::crypto::Digest digestion) {
    thread_local std::unique_ptr<qv::crypto::Signer> ultimo;
    // Key handle and digest must both match. Otherwise the old signer is destroyed, so a reference
    // from an earlier call must not be used after asking for another key or digest on the same
    // thread.
    if (!ultimo || ultimo->key().handle() != llave.handle() || ultimo->digest() != digestion)
        ultimo = std::make_unique<qv::crypto::Signer>(llave, digestion);
    return *ultimo;
}

}  // namespace

QString SellarCadena(const QByteArray &cadenaOriginalUtf8, const qv::crypto::PrivateKey &llave, TTipoDigestion tipo) {
    if (llave.isNull()) throw ELlaveLecturaException(QStringLiteral("No fue posible leer la llave privada"));
    qv::crypto::Signer &f = firmador(llave, DigestDe(tipo));
    unsigned char firma[2048];
    // The buffer holds an RSA signature of up to 2048 * 8 = 16384 bits; any other size goes
    // through the key's own sign().
    if (f.size() <= 0 || f.size() > static_cast<int>(sizeof firma))
        return Base64DeBytes(llave.sign(cadenaOriginalUtf8, DigestDe(tipo)));
    const size_t largo = f.sign(cadenaOriginalUtf8.constData(), static_cast<size_t>(cadenaOriginalUtf8.size()), firma);
    return qv::crypto::base64Text(firma, static_cast<qsizetype>(largo));
}

QString SellarXml(const QByteArray &xml, TVersionCFD version, const qv::crypto::PrivateKey &llave,
                  TTipoDigestion tipo) {
    if (version != cfdi40) return SellarCadena(CadenaOriginalDeXml(xml, version), llave, tipo);
    if (llave.isNull()) throw ELlaveLecturaException(QStringLiteral("No fue posible leer la llave privada"));
    qv::crypto::Signer &f = firmador(llave, DigestDe(tipo));
    unsigned char firma[2048];
    if (!f.inPieces() || f.size() <= 0 || f.size() > static_cast<int>(sizeof firma))
        return SellarCadena(CadenaOriginalDeXml(xml, version), llave, tipo);
    // Passes each piece of the string to the signer as the reader writes it.
    struct AlResumen final : qv::cfdi::cadena::Destino {
        qv::crypto::Signer &signer;
        explicit AlResumen(qv::crypto::Signer &s) : signer(s) {}
        void recibir(const char *datos, size_t largo) override { signer.update(datos, largo); }
    } resumen(f);
    // The digest has to be started before the reader runs, since recibir() calls update() during
    // the reading.
    f.begin();
    QByteArray nada;
    // A text read as a tree is signed whole (sign() starts the digest anew).
    if (!qv::cfdi::cadena::cadena40EnFlujo(xml, nada, &resumen))
        return SellarCadena(qv::cfdi::cadena::cadenaDelArbol(xml, version, {}), llave, tipo);
    const size_t largo = f.finish(firma);
    return qv::crypto::base64Text(firma, static_cast<qsizetype>(largo));
}

bool VerificarSello(const QByteArray &cadenaOriginalUtf8, const QString &sello,
                    const qv::crypto::Certificate &certificado, TTipoDigestion tipo) {
    bool ok = false;
    const QByteArray firma = qv::crypto::base64Decode(sello.toLatin1(), &ok);
    // Text that does not decode, or decodes to nothing, is answered with false without calling
    // verify().
    return ok && !firma.isEmpty() && certificado.verify(cadenaOriginalUtf8, firma, DigestDe(tipo));
}
