// libFuzzer target over what the program does with a CFDI file it is given:
// load the bytes, recognise the version, build the original string of the
// comprobante (loading every complement it reads into its holder) and that of
// the stamp.  A refusal with the engine's or the XML layer's error is a normal
// answer to bad input; anything else (a crash, a sanitizer report, another
// exception escaping) is a fault.
//
// Built and run by bench/fuzz/run-fuzz, seeded with the SAT samples.

#include "cfdi/CFDError.h"
#include "cfdi/CadenaOriginal.h"
#include "cfdi/TCFD.h"
#include "platform/xml/XmlError.h"

#include "CartaPorteFuzz.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

void recorrer(TCFD &cfd) {
    (void)cfd.CadenaOriginalUtf8();
    (void)cfd.CadenaOriginalTimbre();
    for (const char *nombre : {"PrestadoresDeServiciosDeCFD", "detallista", "ImpuestosLocales", "Donatarias", "Divisas",
                               "NotariosPublicos", "TimbreFiscalDigital"})
        (void)cfd.CargarComplemento(QLatin1String(nombre));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    creaContenedoresCartaPorte();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // As a file opened by the user: the version comes from the root.
    try {
        TCFD cfd(cfdi40);
        if (cfd.CargarBytes(bytes)) recorrer(cfd);
    } catch (const ECFDError &) {
    } catch (const qv::xml::XmlError &) {
    }
    // The string of every version over the same text (a window that trusts
    // the version it issued, whatever the document says).
    for (const TVersionCFD version : {cfdi32, cfdi33, cfdi40}) {
        try {
            (void)CadenaOriginalDeXml(bytes, version);
        } catch (const ECFDError &) {
        }
    }
    // As the stamped answer of the provider to a 3.3 engine.
    try {
        TCFD cfd(cfdi33);
        if (cfd.CargarXML(QString::fromUtf8(bytes))) recorrer(cfd);
    } catch (const ECFDError &) {
    } catch (const qv::xml::XmlError &) {
    }
    return 0;
}
