// The lines of one ledger movement posted at once: a saving window gathers
// its entry and sends it in one call instead of one call per line.
#include "data/Tfunc.h"

#include "data/MovimientosContables.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/db/ValuePack.h"

#include <QByteArray>

namespace {

const stpw::Wrapper wAltaContabilidadPartidas{
    .procedure = "stpAltaContabilidadPartidas;1",
    .params = {"pIDEmpresa",
               "pNumMovimiento",
               "pIDDocumento",
               "pDocumento",
               "pTipoPoliza",
               "pNumPoliza",
               "pFecha",
               "pEjercicio",
               "pMes",
               "pIDRFC",
               "pDescripcion",
               {"pUsuario", stpw::From::NomUsuario},
               "pPartidas",
               "pPartida"},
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

const stpw::Wrapper wAltaContabilidadLineas{
    .procedure = "stpAltaContabilidadLineas;1",
    .params = {"pIDEmpresa",
               "pNumMovimiento",
               "pIDDocumentoRef",
               "pDocumentoRef",
               "pTipoPoliza",
               "pNumPoliza",
               "pFecha",
               "pEjercicio",
               "pMes",
               {"pUsuario", stpw::From::NomUsuario},
               "pLineas",
               "pPartida"},
    .codes = wAltaContabilidadPartidas.codes,
    .defaultText = wAltaContabilidadPartidas.defaultText,
    .report = stpw::Report::BelowOne,
};

const stpw::Wrapper wAltaContabilidadMovimientos{
    .procedure = "stpAltaContabilidadMovimientos;1",
    .params = {"pIDEmpresa", {"pUsuario", stpw::From::NomUsuario}, "pMovimientos", "pPartida"},
    .codes = wAltaContabilidadPartidas.codes,
    .defaultText = wAltaContabilidadPartidas.defaultText,
    .report = stpw::Report::BelowOne,
};

// A line's values as its procedure reads them: texts (a null one as the
// empty text the single posting writes) and numbers as qint64 in their
// stored forms.
struct Paquete {
    qv::db::PackWriter out;
    explicit Paquete(std::size_t lineas) { out.count(quint32(lineas)); }
    Paquete &t(const QString &s) {
        out.string(s.isNull() ? QStringLiteral("") : s);
        return *this;
    }
    Paquete &n(qint64 v) {
        out.int64(v);
        return *this;
    }
};

// The line the call refused, from 1 (0: none of its own, or the refusal
// kept is a write an earlier step left queued, met inside this call).
int lineaRechazadaDe(const qv::db::StoredProc &sp) {
    return sp.queuedRefusal().isEmpty() ? int(sp.output(QStringLiteral("pPartida")).asInt64()) : 0;
}

}  // namespace

int Tfunc::AltaContabilidadPartidas(int idEmpresa, int numMovimiento, int idDocumento, const QString &documento,
                                    const QString &tipoPoliza, int numPoliza, const QDateTime &fecha, int ejercicio,
                                    int mes, int idRFC, const QString &descripcion,
                                    const std::vector<PartidaContable> &partidas, int *partidaRechazada) {
    return AltaContabilidadPartidas(EncabezadoPartidas{idEmpresa, numMovimiento, idDocumento, documento, tipoPoliza,
                                                       numPoliza, fecha, ejercicio, mes, idRFC, descripcion},
                                    partidas, partidaRechazada);
}

int Tfunc::AltaContabilidadPartidas(const EncabezadoPartidas &e, const std::vector<PartidaContable> &partidas,
                                    int *partidaRechazada) {
    if (partidaRechazada) *partidaRechazada = 0;
    // The procedure's package: a count, then each line's type, account,
    // amount, IVA rate and exchange rate.
    Paquete datos(partidas.size());
    for (const PartidaContable &p : partidas)
        datos.t(p.tipoMovimiento).n(p.idCuentaContable).n(p.importe.raw()).n(p.porcIVA.raw()).n(p.tipoCambio.raw());
    stpw::Arg paquete(0);
    paquete.value = datos.out.bytes();
    int rechazada = 0;
    const int r = Ejecuta(wAltaContabilidadPartidas,
                          {e.idEmpresa, e.numMovimiento, e.idDocumento, e.documento, e.tipoPoliza, e.numPoliza, e.fecha,
                           e.ejercicio, e.mes, e.idRFC, e.descripcion, paquete, 0},
                          [&rechazada](qv::db::StoredProc &sp) { rechazada = lineaRechazadaDe(sp); });
    if (partidaRechazada) *partidaRechazada = r < 1 ? rechazada : 0;
    return r;
}

int Tfunc::AltaContabilidadLineas(int idEmpresa, int numMovimiento, int idDocumentoRef, const QString &documentoRef,
                                  const QString &tipoPoliza, int numPoliza, const QDateTime &fecha, int ejercicio,
                                  int mes, const std::vector<LineaContable> &lineas, int *lineaRechazada) {
    if (lineaRechazada) *lineaRechazada = 0;
    // The procedure's package: a count, then each line's type, account,
    // amount, exchange rate, document id, document, RFC, text and document
    // number.
    Paquete datos(lineas.size());
    for (const LineaContable &l : lineas)
        datos.t(l.tipoMovimiento)
            .n(l.idCuentaContable)
            .n(l.importe.raw())
            .n(l.tipoCambio.raw())
            .n(l.idDocumento)
            .t(l.documento)
            .n(l.idRFC)
            .t(l.descripcion)
            .t(l.numDocumento);
    stpw::Arg paquete(0);
    paquete.value = datos.out.bytes();
    int rechazada = 0;
    const int r = Ejecuta(wAltaContabilidadLineas,
                          {idEmpresa, numMovimiento, idDocumentoRef, documentoRef, tipoPoliza, numPoliza, fecha,
                           ejercicio, mes, paquete, 0},
                          [&rechazada](qv::db::StoredProc &sp) { rechazada = lineaRechazadaDe(sp); });
    if (lineaRechazada) *lineaRechazada = r < 1 ? rechazada : 0;
    return r;
}

namespace qv::data {

int altaContabilidadMovimientos(int idEmpresa, const std::vector<MovimientoContable> &movimientos,
                                int *lineaRechazada) {
    if (lineaRechazada) *lineaRechazada = 0;
    // The procedure's package: a count, then each line's columns in the
    // procedure's order.
    Paquete datos(movimientos.size());
    for (const MovimientoContable &m : movimientos)
        datos.n(m.numMovimiento)
            .t(m.tipoMovimiento)
            .n(m.idCuentaContable)
            .n(m.importe.raw())
            .n(m.idDocumento)
            .t(m.documento)
            .n(m.idDocumentoRef)
            .t(m.documentoRef)
            .t(m.tipoPoliza)
            .n(m.numPoliza)
            .t(m.fecha.isValid() ? qv::db::storedDateTimeText(m.fecha) : QString())
            .n(m.ejercicio)
            .n(m.mes)
            .n(m.idRFC)
            .t(m.descripcion)
            .n(m.porcIVA.raw())
            .n(m.esExenta ? 1 : 0)
            .t(m.numDocumento)
            .t(m.numDocumentoRef)
            .n(m.idPoliza)
            .n(m.idPolizaDoc)
            .t(m.referencia)
            .n(m.tipoCambio.raw())
            .t(m.documentoDet)
            .n(m.idDocumentoDet)
            .n(m.idDocumentoRef2)
            .t(m.documentoRef2);
    stpw::Arg paquete(0);
    paquete.value = datos.out.bytes();
    int rechazada = 0;
    bool propia = false;
    const int r = func->Ejecuta(wAltaContabilidadMovimientos, {idEmpresa, paquete, 0},
                                [&rechazada, &propia](qv::db::StoredProc &sp) {
                                    rechazada = lineaRechazadaDe(sp);
                                    propia = sp.queuedRefusal().isEmpty();
                                });
    // The lines are tried again only where the refusal left the connection
    // taking statements: the call's own transaction, rolled back, or
    // SQLite's (PostgreSQL's unit takes none after a refused one, and the
    // line is not named).
    if (r == -404 && rechazada == 0 && propia) {
        const qv::db::Connection &c = func->Conexion();
        if (movimientos.size() == 1)
            rechazada = 1;
        else if (c.engine() != qv::db::Engine::PostgreSQL || c.transactionDepth() == 0)
            rechazada = lineaQueLaBaseRechaza(idEmpresa, movimientos);
    }
    if (lineaRechazada) *lineaRechazada = r < 1 ? rechazada : 0;
    return r;
}

int lineaQueLaBaseRechaza(int idEmpresa, const std::vector<MovimientoContable> &movimientos) {
    // The refused call rolled back to where it began; each line posted alone
    // inside a level of its own, rolled back whatever it finds, so the
    // caller's unit holds what it held before.  The refused line's text is
    // the one kept; with none refused, the call's.
    const QString texto = func->MensajeError;
    int rechazada = 0;
    {
        qv::db::Transaction busqueda(func->Conexion());
        for (std::size_t i = 0; i < movimientos.size() && rechazada == 0; ++i)
            if (altaContabilidadMovimientos(idEmpresa, {movimientos[i]}) < 1) rechazada = int(i + 1);
        busqueda.rollback();
    }
    if (rechazada == 0) func->MensajeError = texto;
    return rechazada;
}

}  // namespace qv::data
