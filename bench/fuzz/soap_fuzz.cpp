// libFuzzer target over the answers of the stamping provider: the body of an
// HTTP answer read as the answer to a stamp, a cancellation, a status query
// and the list of pending cancellation requests.  An answer the client cannot
// use comes back as failure lines or raises ECFDError (a missing element);
// anything else (a crash, a sanitizer report, another exception escaping) is
// a fault.
//
// Built and run by bench/fuzz/run-fuzz soap_fuzz, seeded with the answers of
// bench/fuzz/soap.

#include "cfdi/CFDError.h"
#include "cfdi/ClientePAC.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray cuerpo(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // Every optional part of a stamp asked for, so each is looked for.
    static const QStringList conAnexos{QStringLiteral("generarPDF=true"), QStringLiteral("generarTXT=true"),
                                       QStringLiteral("generarCBB=true")};
    const auto leer = [](auto &&lectura) {
        try {
            (void)lectura();
        } catch (const ECFDError &) {
        }
    };
    leer([&] { return LeerRespuestaTimbrado(cuerpo, {}); });
    leer([&] { return LeerRespuestaTimbrado(cuerpo, conAnexos); });
    leer([&] { return LeerRespuestaCancelacion(cuerpo); });
    leer([&] { return LeerRespuestaEstatus(cuerpo); });
    leer([&] { return LeerRespuestaPendientes(cuerpo); });
    return 0;
}
