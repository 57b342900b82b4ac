#pragma once
// The chart of accounts read ahead for a posting a save is about to make:
// queued on the connection's pipeline while the caller's db::Pipeline is
// open, its answer comes with whatever the save waits for next (its header),
// and the next posting on that connection (stpAltaContabilidadPartidas,
// stpAltaContabilidadMovimientos, stpAltaContabilidadLineas) for that
// company that names exactly these accounts takes it instead of reading the
// chart again.  An account the company's chart lacks still refuses that posting with its own code and
// line, before it writes anything; when all are there and the caller's
// Pipeline is still open, the posting leaves its lines queued on it, so they
// go with the caller's next wait (a unit's commit sends its COMMIT in that
// same batch).  Left unused, it is forgotten when it ends.
//
//   db::Transaction unidad(c);
//   db::Pipeline envio(c);
//   const data::CatalogoAdelantado catalogo(c, empresa, cuentas);  // in the header's wait
//   ... the header, its line ...
//   ... the posting ...                                 // no read, no wait of its own
//   unidad.commit();                                    // its lines and COMMIT: one wait
#include "platform/db/Connection.h"

#include <QtGlobal>

#include <vector>

namespace qv::procedures {

class CatalogoAdelantado {
public:
    CatalogoAdelantado(db::Connection &c, qint64 empresa, const std::vector<qint64> &cuentas);
    ~CatalogoAdelantado();
    CatalogoAdelantado(const CatalogoAdelantado &) = delete;
    CatalogoAdelantado &operator=(const CatalogoAdelantado &) = delete;
};

}  // namespace qv::procedures
