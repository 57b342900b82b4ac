// The company and branch snapshot of a header save, read ahead (see the
// header).
#include "data/EmisorAdelantado.h"

#include "data/Tqry.h"
#include "platform/db/Pipeline.h"

#include <algorithm>
#include <utility>

namespace qv::data {

namespace {

// The read an EmisorAdelantado queued, until a header takes it or it ends.
struct Adelanto {
    bool hay = false;
    int idEmpresa = 0, idSucursal = 0;
    const db::Connection *conexion = nullptr;
    db::Answer respuesta;
};
thread_local Adelanto adelanto;

}  // namespace

// The company and branch read for a header's snapshot, queued (see
// queueAnswer).
db::Answer pideEmisor(int idEmpresa, int idSucursal) {
    db::Query &q = qry->EmisorDocumento;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), idEmpresa);
    q.bind(QStringLiteral("pIDSucursal"), std::max(idSucursal, 0));
    return db::queueAnswer(q);
}

// The snapshot read ahead for this company and branch on the read's
// connection, taken (once) into `filas`; false when there is none.
bool tomaEmisorAdelantado(int idEmpresa, int idSucursal, db::MemTable &filas) {
    if (!adelanto.hay || adelanto.idEmpresa != idEmpresa || adelanto.idSucursal != std::max(idSucursal, 0) ||
        adelanto.conexion != &qry->EmisorDocumento.connection())
        return false;
    const Adelanto a = std::exchange(adelanto, Adelanto());
    // Still queued: its answer comes now, with whatever was queued with it.
    if (!a.respuesta.answered()) db::Pipeline(qry->EmisorDocumento.connection()).finish();
    if (!a.respuesta.answered()) return false;
    filas = a.respuesta.rows();
    return true;
}

EmisorAdelantado::EmisorAdelantado(int idEmpresa, int idSucursal) {
    adelanto = {true, idEmpresa, std::max(idSucursal, 0), &qry->EmisorDocumento.connection(),
                pideEmisor(idEmpresa, idSucursal)};
}

EmisorAdelantado::~EmisorAdelantado() {
    adelanto = Adelanto();
}

}  // namespace qv::data
