#pragma once
// The company and branch snapshot that the next header save reads (the
// header wrappers of Tfunc), read ahead: queued on the connection's pipeline
// while the caller's db::Pipeline is open, its answer comes with whatever the
// save waits for next (its folio's lock), and the next header of that company
// and branch saved on that connection takes it instead of reading it again.
// A save that takes its folio first and writes its header after saves a
// wait.  Left unused, it is forgotten when it ends.
//
//   db::Pipeline conElFolio(c);
//   const data::EmisorAdelantado emisor(m.idEmpresa, m.idSucursal);
//   m.numFactura = db::Numbering::proposed(c, ...);  // one wait for both
//   func->AltaFacturaMaestroElec(m);                  // no read of its own
#include "platform/db/MemTable.h"
#include "platform/db/Pipeline.h"

namespace qv::data {

class EmisorAdelantado {
public:
    EmisorAdelantado(int idEmpresa, int idSucursal);
    ~EmisorAdelantado();
    EmisorAdelantado(const EmisorAdelantado &) = delete;
    EmisorAdelantado &operator=(const EmisorAdelantado &) = delete;
};

// For the header wrappers: the company and branch read, queued (see
// db::queueAnswer); and the snapshot read ahead for this company and branch
// on the read's connection, taken (once) into `filas`, false when there is
// none.
db::Answer pideEmisor(int idEmpresa, int idSucursal);
bool tomaEmisorAdelantado(int idEmpresa, int idSucursal, db::MemTable &filas);

}  // namespace qv::data
