// Cancellation in the books of customer invoices, notes and receipts, and the
// transfer of the transport keys that the waybill window asks for.
#include "data/Tfunc.h"

#include "data/Tstp.h"
#include "platform/db/StoredProc.h"

namespace {

// Each of the three tables in this namespace describes a call that takes one id. With
// Report::BelowOne a result under 1 counts as a refusal: -701 has its own text about deposits,
// while an unlisted one such as -5 falls to defaultText. The component lambda reads stp when it is
// called, not while this constant is initialised at program start.
const stpw::Wrapper wCancelarFactura{
    .procedure = "stpCancelarFactura;1",
    .params = {"pIDFactura"},
    .codes = {{-702, "Error al actualizar los datos para cancelar la factura. "},
              {-701, "No se puede cancelar la factura debido que hay depositos relacionados a ella. "},
              {-700, "Para cancelar una factura debe ser de Clientes. "}},
    .defaultText = "Error desconocido. No se canceló la factura. ",
    .report = stpw::Report::BelowOne,
    .component = []() -> qv::db::StoredProc & { return stp->CancelarFactura; },
};

const stpw::Wrapper wCancelarNota{
    .procedure = "stpCancelarNota;1",
    .params = {"pIDNota"},
    .codes = {{-702, "Error al actualizar los datos para cancelar la nota. "},
              {-701, "No se puede cancelar la nota debido que hay depositos relacionados a ella. "},
              {-700, "Para cancelar una nota debe ser de Clientes. "}},
    .defaultText = "Error desconocido. No se canceló la nota. ",
    .report = stpw::Report::BelowOne,
    .component = []() -> qv::db::StoredProc & { return stp->CancelarNota; },
};

// Receipts use the codes -708 to -706, not the -702 to -700 of invoices and notes, so a list
// copied from those tables would match none of them.
const stpw::Wrapper wCancelarRecibo{
    .procedure = "stpCancelarRecibo;1",
    .params = {"pIDRecibo"},
    .codes = {{-708, "Error al actualizar los datos para cancelar el recibo. "},
              {-707, "No se puede cancelar el recibo debido que hay depositos relacionados a él. "},
              {-706, "cancelar, el recibo debe ser de Clientes. "}},
    .defaultText = "Error desconocido. No se canceló el recibo. ",
    .report = stpw::Report::BelowOne,
    .component = []() -> qv::db::StoredProc & { return stp->CancelarRecibo; },
};

}  // namespace

int Tfunc::CancelarFactura(int idFactura) {
    return Ejecuta(wCancelarFactura, {idFactura});
}

int Tfunc::CancelarNota(int idNota) {
    return Ejecuta(wCancelarNota, {idNota});
}

int Tfunc::CancelarRecibo(int idRecibo) {
    return Ejecuta(wCancelarRecibo, {idRecibo});
}

// Builds its procedure on Conexion() for this one call instead of taking a component from stp. No
// result is read and nothing is returned, so callers have no code to test.
void Tfunc::TraspasoClavesTransportes() {
    qv::db::StoredProc sp(Conexion(), QStringLiteral("stpTraspasoClavesTransportes;1"));
    sp.execute();
    sp.close();
}
