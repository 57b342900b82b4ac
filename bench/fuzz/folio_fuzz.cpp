// libFuzzer target over the attaching of fiscal folios from a folder of CFDI
// files: each file is read for its version, series, folio, RFCs and UUID and
// matched against the rows waiting for a folio.  A file that is not a usable
// comprobante is simply not valid; any crash, sanitizer report or escaping
// exception is a fault.
//
// Built and run by bench/fuzz/run-fuzz folio_fuzz, seeded with the SAT samples.

#include "sat/FolioCFDI.h"
#include "sat/IndiceFolios.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const FolioCFDI d = FolioCFDI::deBytes(bytes);
    if (!d.valido) return 0;
    // As the folder run does: the rows are indexed by invoice number and RFC,
    // the file looks up its own.
    IndiceFolios indice;
    indice.agrega(d.clave(), d.rfcReceptor, {0, 1});
    indice.agrega(d.clave(), d.rfcEmisor, {1, 1});
    (void)indice.busca(d.clave(), d.rfcReceptor);
    (void)indice.busca(d.clave(), d.rfcEmisor);
    return 0;
}
