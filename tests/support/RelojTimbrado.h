#pragma once

#include "documents/TimbradoCFDI.h"
#include "tests/support/CfdiTestSupport.h"

#include <QDateTime>

namespace qv::test {

// The stamping road's clock held at one moment while a test whose documents
// bear a fixed date stamps them (the SAT's 72 hours are counted to it); the
// computer's clock again afterwards.
class RelojTimbradoFijo {
public:
    explicit RelojTimbradoFijo(const QDateTime &momento) { qv::documents::TimbradoCFDI::Reloj = relojFijo(momento); }
    ~RelojTimbradoFijo() { qv::documents::TimbradoCFDI::Reloj = nullptr; }
    RelojTimbradoFijo(const RelojTimbradoFijo &) = delete;
    RelojTimbradoFijo &operator=(const RelojTimbradoFijo &) = delete;
};

}  // namespace qv::test
