// Travel-agency purchases: the header, its document lines, the postings of
// the purchase, of the sale document and of the paying cheque, deletions,
// the two lookups of the purchase and import windows, and the rows of an
// outside comparison file.
#include "data/TfuncAgencia.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"
#include "data/TstpAgcia.h"

namespace {

using stpw::From;

// pIDEmpresa is a plain name here, so the purchase is recorded under the company in
// Compra::idEmpresa, not under one filled in by the wrapper. pIDCompra comes last and decides
// between a new purchase (0) and the rewriting of an existing one; -103 answers an id that is not
// found.
const stpw::Wrapper wAltaCompras{
    .procedure = "stpAltaCompras;1",
    .params =
        {"pIDEmpresa", "pIDSucursal",    "pSerie",           "pNumCompra",     "pIDProveedor",      "pIDCliente",
         "pImporte",   "pImporteDescto", "pSubtotal",        "pIVA",           "pSubtotalAntRet",   "pRetIVA",
         "pRetISR",    "pTotalPagar",    "pTotalPagarLetra", "pPorcentajeIVA", "pPorcentajeRetIVA", "pPorcentajeRetISR",
         "pIDMoneda",  "pTipoCambio",    "pFluctuacion",     "pIDCompra"},
    .codes = {{-270, "Ya existe una compra registrada con ese folio. "},
              {-103, "No se encontró la compra seleccionada. "}},
    .defaultText = "Error desconocido. No se registró el detalle de la factura. ",
    .component = []() -> qv::db::StoredProc & { return stpAgcia->AltaCompras; },
};

// The document is named by a type and an id together, since the id alone does not say whether it
// belongs to an invoice, a receipt or a quotation.
const stpw::Wrapper wAltaComprasDet{
    .procedure = "stpAltaComprasDet;1",
    .params = {"pIDCompra", "pTipoDocumento", "pIDDocumento"},
    .codes = {{-100, "El documento seleccionado tiene mas de una compra asignada. "},
              {-101, "El documento seleccionado ya está asignado a otra compra. "}},
    .defaultText = "Error desconocido. No se registró el detalle de la compra. ",
    .component = []() -> qv::db::StoredProc & { return stpAgcia->AltaComprasDet; },
};

// Codes have a meaning only within their own table: -101 is a missing document here, but a
// document already assigned to another purchase in wAltaComprasDet. A result must be read against
// the method that returned it, and the tables cannot be merged.
const stpw::Wrapper wAltaComprasConta{
    .procedure = "stpAltaComprasConta;1",
    .params = {"pIDCompra", "pIDFactura", "pNumMovimiento", {"pUsuario", From::NomUsuario}},
    .codes = {{-101, "Debe seleccionar un documento, para aplicar la contabilidad. "},
              {-102, "Debe seleccionar el numero de movimiento para la contabilidad. "}},
    .defaultText = "Error desconocido. No se registró el detalle de la compra.",
    .component = []() -> qv::db::StoredProc & { return stpAgcia->AltaComprasConta; },
};

// Codes -102, -104 and -105 share one text, so MensajeError cannot tell them apart; keep the
// returned number when the exact cause matters.
const stpw::Wrapper wAltaComprasContaRecFac{
    .procedure = "stpAltaComprasContaRecFac;1",
    .params = {"pIDFactura", "pIDRecibo", {"pUsuario", From::NomUsuario}},
    .codes = {{-101, "Debe tener seleccionado al menos un documento, factura o recibo. "},
              {-102, "No se pudo agregar la subcuenta de deudores del cliente. "},
              {-103, "No se encontró la cuenta de mayor de deudores del cliente. "},
              {-104, "No se pudo agregar la subcuenta de deudores del cliente. "},
              {-105, "No se pudo agregar la subcuenta de deudores del cliente. "}},
    .defaultText = "Error desconocido. No se registró el detalle de la compra.",
    .component = []() -> qv::db::StoredProc & { return stpAgcia->AltaComprasContaRecFac; },
};

// The component member is AltaComprasPagoConta while the procedure is stpAltaComprasContaPago; a
// search for one name does not find the other.
const stpw::Wrapper wAltaComprasContaPago{
    .procedure = "stpAltaComprasContaPago;1",
    .params = {"pIDCheque", {"pUsuario", From::NomUsuario}},
    .codes = {{-11, " No se encontró el número de la tarjeta seleccionada. "},
              {-101, "No se encontró el documento de pago seleccionado. "},
              {-102, "No se encontró la cuenta de mayor Compras boletos. "},
              {-161, "Ya existe ese número de cheque con esa cuenta. "}},
    .defaultText = "Error desconocido. No se registró el detalle de la compra.",
    .component = []() -> qv::db::StoredProc & { return stpAgcia->AltaComprasPagoConta; },
};

const stpw::Wrapper wEliminarCompra{
    .procedure = "stpEliminarCompra;1",
    .params = {"pIDCompra", {"pUsuario", From::NomUsuario}},
    .codes = {{-100, "El documento seleccionado tiene más de una compra asignada. "},
              {-101, "El documento seleccionado ya está asignado a otra compra. "}},
    .defaultText = "Error desconocido. No se registró el detalle de la compra. ",
    .component = []() -> qv::db::StoredProc & { return stpAgcia->EliminarCompra; },
};

const stpw::Wrapper wEliminarCompraDet{
    .procedure = "stpEliminarCompraDet;1",
    .params = {"pIDCompra", "pIDCompraDet", {"pUsuario", From::NomUsuario}},
    .codes = {{-101, "No está seleccionada la compra. "}, {-102, "No está seleccionado el detalle de la compra. "}},
    .defaultText = "Error desconocido. No se eliminaron los registros. ",
    .component = []() -> qv::db::StoredProc & { return stpAgcia->EliminarCompraDet; },
};

// No component is named in this wrapper, unlike the others of this group, so it does not depend on
// stpAgcia.
const stpw::Wrapper wAltaArchivosComp{
    .procedure = "stpAltaArchivosComp;1",
    .params = {"pTipoArchivo", "pNumFactura", "pNumNota", "pSucursal", "pFecha", "pNomCompleto", "pRFC", "pImporte",
               "pTipoPeriodo", "pEjercicio", "pMesIni", "pMesFin", "pFechaRep", {"pUsuario", From::NomUsuario}},
    .codes = {{-305, "Hubo un error al registrar el archivo. "}},
    .defaultText = "Error desconocido. No se registró el renglón del archivo. ",
};

}  // namespace

// numCompra travels apart from the struct and goes in fourth place, between serie and idProveedor,
// to meet pNumCompra. The totals, the percentages and the amount in words are sent as given;
// nothing here recalculates one from another, so the caller must keep them consistent.
int TfuncAgencia::AltaCompras(int numCompra, const Compra &c) {
    return f_.Ejecuta(
        wAltaCompras,
        {c.idEmpresa, c.idSucursal,    c.serie,           numCompra,       c.idProveedor,      c.idCliente,
         c.importe,   c.importeDescto, c.subtotal,        c.iva,           c.subtotalAntRet,   c.retIVA,
         c.retISR,    c.totalPagar,    c.totalPagarLetra, c.porcentajeIVA, c.porcentajeRetIVA, c.porcentajeRetISR,
         c.idMoneda,  c.tipoCambio,    c.fluctuacion,     c.idCompra});
}

// The arguments arrive as purchase, document, type, but the procedure takes purchase, type,
// document: AltaComprasDet(7, 40, "Recibo") sends {7, "Recibo", 40}.
int TfuncAgencia::AltaComprasDet(int idCompra, int idDocumento, const QString &tipoDocumento) {
    return f_.Ejecuta(wAltaComprasDet, {idCompra, tipoDocumento, idDocumento});
}

int TfuncAgencia::AltaComprasConta(int idCompra, int idFactura, int numMovimiento) {
    return f_.Ejecuta(wAltaComprasConta, {idCompra, idFactura, numMovimiento});
}

// The unused id must still be passed as 0 to hold its place: a sale by receipt 85 sends {0, 85}.
// With neither document given, the answer is -101.
int TfuncAgencia::AltaComprasContaRecFac(int idFactura, int idRecibo) {
    return f_.Ejecuta(wAltaComprasContaRecFac, {idFactura, idRecibo});
}

int TfuncAgencia::AltaComprasContaPago(int idCheque) {
    return f_.Ejecuta(wAltaComprasContaPago, {idCheque});
}

int TfuncAgencia::EliminarCompra(int idCompra) {
    return f_.Ejecuta(wEliminarCompra, {idCompra});
}

int TfuncAgencia::EliminarCompraDet(int idCompra, int idCompraDet) {
    return f_.Ejecuta(wEliminarCompraDet, {idCompra, idCompraDet});
}

// One call records one row, so the result speaks for that row alone; a caller loading a whole file
// has to check it for each.
int TfuncAgencia::AltaArchivosComp(const ArchivoCompra &a) {
    return f_.Ejecuta(wAltaArchivosComp,
                      {a.tipoArchivo, a.numFactura, a.numNota, a.sucursal, a.fecha, a.nomCompleto, a.rfc, a.importe,
                       a.tipoPeriodo, a.ejercicio, a.mesIni, a.mesFin, a.fechaRep});
}

int TfuncAgencia::IDCompraPorNum(int numCompra) {
    // This is the shared query object of qry, not a private copy, so a call discards any rows
    // someone else was still reading from it.
    qv::db::Query &q = qry->ComprasporNum;
    // Closes the query on every way out, including an exception from bind or open. The returned id
    // is worked out before the destructor runs, so closing does not affect it.
    struct Cierre {
        qv::db::Query &q;
        ~Cierre() { q.close(); }
    } cierre{q};
    // An earlier user may have left the query open with its old parameters; closing it first makes
    // open run again with the values bound below.
    q.close();
    q.bind(QStringLiteral("pNumCompra"), numCompra);
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (q.eof()) return 0;
    const qv::db::Field f = q.field(QStringLiteral("idcompra"));
    return f.isNull() ? 0 : f.asInteger();
}

// The values are bound, never pasted into the statement.
int TfuncAgencia::IDSucursalCompra(const QString &clave, const QString &nombre) {
    QString sql = QStringLiteral("SELECT idsucursalcomp FROM \"sucursales compras\" WHERE ");
    // At least one of the two conditions is always true, so the WHERE is never left empty. Key
    // "A1" with a blank name searches by key only; "A1" with "Centro" by both; a blank key by
    // name, even when the name is blank too.
    const bool porClave = !clave.trimmed().isEmpty();
    const bool porNombre = !porClave || !nombre.trimmed().isEmpty();
    if (porClave) sql += QStringLiteral("clavesucursalcomp = :c");
    if (porClave && porNombre) sql += QStringLiteral(" AND ");
    if (porNombre) sql += QStringLiteral("nomsucursalcomp = :n");
    // Only the first row is read, so with duplicate branches the lowest id wins, the same one on
    // each call.
    sql += QStringLiteral(" ORDER BY idsucursalcomp");
    qv::db::Query q(f_.Conexion(), sql);
    // Bind only the parameters that were written into the text. Trimming served just to choose the
    // conditions: the value is bound with its spaces, so " A1" is not turned into "A1".
    if (porClave) q.bind(QStringLiteral("c"), clave);
    // A null QString would be bound as NULL, and a comparison with NULL matches no row, not even
    // one whose name is empty.
    if (porNombre) q.bind(QStringLiteral("n"), nombre.isNull() ? QStringLiteral("") : nombre);
    q.open();
    if (q.eof()) return 0;
    const qv::db::Field f = q.field(QStringLiteral("idsucursalcomp"));
    return f.isNull() ? 0 : f.asInteger();
}
