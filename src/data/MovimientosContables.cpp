/*
 * Packs ledger lines into one binary argument and sends them through a single wrapped procedure
 * call. The wrapper's table pairs the refusal codes with their messages, and an output parameter
 * brings back the number of the refused line.
 */
#include "data/MovimientosContables.h"

#include "data/Tfunc.h"
#include "platform/db/StoredProc.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

namespace qv::data {

namespace {

const stpw::Wrapper wAltaContabilidadMovimientos{
    .procedure = "stpAltaContabilidadMovimientos;1",
    .params = {"pIDEmpresa", {"pUsuario", stpw::From::NomUsuario}, "pMovimientos", "pPartida"},
    // The single posting's texts: a line is refused for the same reasons.
    .codes = {{-400, "El parámetro pIDCuentaContable debe ser mayor a 0 (cero). "},
              {-401, "El parámetro pImporte debe ser mayor a 0 (cero). "},
              {-402, "El parámetro pTipoMovimiento no debe estar vacío. "},
              {-403, "El parámetro pNumMovimiento debe ser mayor a 0 (cero). "},
              {-406, "La cuenta contable no existe en el catálogo de cuentas. "},
              {-404, "No se pudo registrar el movimiento de contabilidad en la BD. "},
              {-405, "No se recibieron las partidas del movimiento. "}},
    .defaultText = "Error desconocido. No se registró correctamente el movimiento. ",
    .report = stpw::Report::BelowOne,
};

}  // namespace

int altaContabilidadMovimientos(int idEmpresa, const std::vector<MovimientoContable> &movimientos,
                                int *lineaRechazada) {
    // Cleared first, so that the caller is not left with an old number if the call below throws.
    if (lineaRechazada) *lineaRechazada = 0;
    // The procedure's packing: a count, then each line's columns in the
    // procedure's order, texts as QString (an empty one as the single posting
    // writes it) and the rest as qint64 in their stored forms.
    QByteArray datos;
    {
        QDataStream out(&datos, QIODevice::WriteOnly);
        // Pins the byte layout, which otherwise follows the Qt version in use.
        out.setVersion(QDataStream::Qt_6_0);
        // An empty list is not stopped here: it is sent as a count of 0.
        out << quint32(movimientos.size());
        // QDataStream marks a null QString differently from an empty one; this sends both as
        // empty, the text of an invalid date included.
        const auto t = [](const QString &s) { return s.isNull() ? QStringLiteral("") : s; };
        // Widens the int fields so that each number takes eight bytes; a bare int would be written
        // as four and shift everything after it.
        const auto n = [](qint64 v) { return v; };
        // No names or types travel with the values, so a column added, dropped or moved here must
        // change in the procedure's reading too.
        for (const MovimientoContable &m : movimientos)
            out << n(m.numMovimiento) << t(m.tipoMovimiento) << n(m.idCuentaContable) << n(m.importe.raw())
                << n(m.idDocumento) << t(m.documento) << n(m.idDocumentoRef) << t(m.documentoRef) << t(m.tipoPoliza)
                << n(m.numPoliza)
                << t(m.fecha.isValid() ? m.fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString())
                << n(m.ejercicio) << n(m.mes) << n(m.idRFC) << t(m.descripcion) << n(m.porcIVA.raw())
                << n(m.esExenta ? 1 : 0) << t(m.numDocumento) << t(m.numDocumentoRef) << n(m.idPoliza)
                << n(m.idPolizaDoc) << t(m.referencia) << n(m.tipoCambio.raw()) << t(m.documentoDet)
                << n(m.idDocumentoDet) << n(m.idDocumentoRef2) << t(m.documentoRef2);
    }
    // The 0 only builds the argument; the packed bytes replace it.
    stpw::Arg paquete(0);
    paquete.value = datos;
    int rechazada = 0;
    // pUsuario is filled from the session, so the list skips it; the last 0 stands for pPartida,
    // whose output the callback reads.
    const int r = func->Ejecuta(
        wAltaContabilidadMovimientos, {idEmpresa, paquete, 0},
        [&rechazada](qv::db::StoredProc &sp) { rechazada = int(sp.output(QStringLiteral("pPartida")).asInt64()); });
    // A result of 1 or more gives 0 here, whatever the output parameter held.
    if (lineaRechazada) *lineaRechazada = r < 1 ? rechazada : 0;
    return r;
}

}  // namespace qv::data
