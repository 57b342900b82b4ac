// libFuzzer target over the reading of a supplier's CFDI into the expense
// panel of the diary entry: any bytes a clerk may pick as the invoice's XML.
// Ignorado and EmisorPropio are the normal answers to a file that is not a
// usable invoice; any crash, sanitizer report or escaping exception is a
// fault.
//
// Built and run by bench/fuzz/run-fuzz gasto_fuzz, seeded with the SAT samples.

#include "documents/LectorGastoCFDI.h"

#include "CartaPorteFuzz.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace qv::documents;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    creaContenedoresCartaPorte();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    GastoCFDI gasto;
    // The issuer of the SAT samples, so the company's own invoice is met too.
    if (LectorGastoCFDI::LeerBytes(bytes, QStringLiteral("EKU9003173C9"), gasto) == LectorGastoCFDI::Leido)
        (void)gasto.NumFacturaTexto();
    return 0;
}
