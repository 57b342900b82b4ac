// Credit and charge notes: header, lines, UUID, deletion and the lookup of a
// customer note by its number.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tstp.h"
#include "platform/db/Query.h"

namespace {

using stpw::From;

// Each function that writes or deletes a note hands its values to Ejecuta together with a constant
// wrapper, which holds the procedure's name, its parameter names, the texts for its result codes
// and a default text. Values and names meet by position, so a wrapper and the function that uses
// it have to change together. Parameters paired with a From source, such as the user, receive no
// value from the function. The lookup of a customer note stands apart: it runs its own query up to
// twice and answers with an id and a message.
const stpw::Wrapper wAltaNota{
    .procedure = "stpAltaNota;1",
    .params = {"pIDEmpresa",       "pIDSucursal",      "pIDCliente",      "pIDProveedor",     "pNumNota",
               "pTipoNota",        "pTipoFactura",     "pFecha",          "pTotalFacturas",   "pPorcentaje",
               "pSubtotal",        "pIVA",             "pTotalPagar",     "pIDMoneda",        "pTipoCambio",
               "pFluctuacion",     "pIDRFC",           "pVersion",        "pSerie",           "pEjAprobacion",
               "pNumAprobacion",   "pNumCertificado",  "pTipoComprobante", "pSello",          "pCertificado",
               "pCadenaOriginal",  "pEsElectronica",   "@pTotalPagarLetra", {"pUsuario", From::NomUsuario},
               "pPorcRetIVA",      "pPorcRetISR",      "pRetIVA",         "pRetISR",          "pIDPoliza",
               "pMetodoPago",      "pNumCtaPago",      "pIDCatRegimen",   "pIDCatUsoCFDI",    "pIDCatFormaPago",
               "pIDCatMetodoPago", "pConfirmacion",    "pResienciaFiscal", "pNumRegIDTrib",   "pTieneCFDIRel",
               "pIDCatTipoRelacion", "pEstadoNota",    "pIDCatExportacion"},
    .codes = {{-295, "No se pudo insertar el detalle de la nota. "},
              {-294, "No se pudo insertar el nuevo registro de la nota. "},
              {-293, "Ya existe ese número para ese tipo de nota. "},
              {-292, "No es un tipo de factura válida. "},
              {-291, "No es un tipo de nota válido. "}},
    .defaultText = "Error desconocido. No se insertó el registro de la nota. ",
};

// The twenty-two names here face twenty-one values in AltaNotaDetalle, because pUsuario has its
// own source. It sits between pUnidadMedida and pIDCatProdServ, so the value listed after
// d.unidadMedida belongs to pIDCatProdServ.
const stpw::Wrapper wAltaNotaDetalle{
    .procedure = "stpAltaNotaDetalle;1",
    .params = {"pIDNota",     "pIDFactura",     "pIDCuentaContable", "pTotalFactura", "pPorcentaje",
               "pSubtotal",   "pIVA",           "pTotalPagar",       "pPorcentajeIVA", "pDescripcion",
               "pIDProducto", "pClaveProducto", "pCantidad",         "pPrecio",       "pPorcRetIVA",
               "pPorcRetISR", "pRetIVA",        "pRetISR",           "pUnidadMedida", {"pUsuario", From::NomUsuario},
               "pIDCatProdServ", "pIDCatClaveUnidad"},
    .codes = {{-295, "No se pudo insertar el detalle de la nota. "}},
    .defaultText = "Error desconocido. No se registró el detalle de la nota. ",
};

const stpw::Wrapper wActualizarNota{
    .procedure = "stpActualizarNota;1",
    .params = {"pIDNota", "pUUID"},
    .codes = {{-101, "No está seleccionada la nota. "}},
    .defaultText = "Error desconocido. No se registró la actualización de la nota. ",
};

// The component is a function rather than a reference, so stp is read when the function is called
// and not while this constant is being initialised.
const stpw::Wrapper wEliminarNota{
    .procedure = "stpEliminarNotaError;1",
    .params = {"pIDNota"},
    .codes = {{-296, "Error al eliminar la nota. "}},
    .defaultText = "Error desconocido. No se eliminó la nota. ",
    .component = []() -> qv::db::StoredProc & { return stp->EliminarNota; },
};

}  // namespace

int Tfunc::AltaNota(const Nota &n) {
    // There are 46 values for 47 parameter names: n.porcRetIVA directly follows n.totalPagarLetra
    // because pUsuario, between them in the wrapper, is filled from the login. An Arg can be built
    // from numbers and texts alike, so a swapped pair still compiles and reaches the wrong
    // parameter.
    return Ejecuta(wAltaNota,
                   std::vector<stpw::Arg>{
                       n.idEmpresa,        n.idSucursal,       n.idCliente,        n.idProveedor,     n.numNota,
                       n.tipoNota,         n.tipoFactura,      n.fecha,            n.totalFacturas,   n.porcentaje,
                       n.subtotal,         n.iva,              n.totalPagar,       n.idMoneda,        n.tipoCambio,
                       n.fluctuacion,      n.idRFC,            n.version,          n.serie,           n.ejAprobacion,
                       n.numAprobacion,    n.numCertificado,   n.tipoComprobante,  n.sello,           n.certificado,
                       n.cadenaOriginal,   n.esElectronica,    n.totalPagarLetra,  n.porcRetIVA,      n.porcRetISR,
                       n.retIVA,           n.retISR,           n.idPoliza,         n.metodoPago,      n.numCtaPago,
                       n.idCatRegimen,     n.idCatUsoCFDI,     n.idCatFormaPago,   n.idCatMetodoPago, n.confirmacion,
                       n.residenciaFiscal, n.numRegIDTrib,     n.tieneCFDIRel,     n.idCatTipoRelacion,
                       n.estadoNota,       n.idCatExportacion});
}

int Tfunc::AltaNotaDetalle(const NotaDetalle &d) {
    // One call writes one line. The line is tied to its note by d.idNota, so the caller needs the
    // header's id before it gets here.
    return Ejecuta(wAltaNotaDetalle,
                   std::vector<stpw::Arg>{d.idNota,       d.idFactura,  d.idCuentaContable, d.totalFactura,
                                          d.porcentaje,   d.subtotal,   d.iva,              d.totalPagar,
                                          d.porcentajeIVA, d.descripcion, d.idProducto,     d.claveProducto,
                                          d.cantidad,     d.precio,     d.porcRetIVA,       d.porcRetISR,
                                          d.retIVA,       d.retISR,     d.unidadMedida,     d.idCatProdServ,
                                          d.idCatClaveUnidad});
}

int Tfunc::ActualizarNota(int idNota, const QString &uuid) {
    return Ejecuta(wActualizarNota, {idNota, uuid});
}

int Tfunc::EliminarNota(int idNota) {
    return Ejecuta(wEliminarNota, {idNota});
}

// Returns the note's id, or 0. A 0 with an empty mensaje means that no note matched; a 0 with text
// means that several notes share the number and the series is needed to choose.
int Tfunc::IDNotaClientePorNum(const QString &tipoNota, int numNota, const QString &serie, bool esElectronica,
                               QString &mensaje) {
    mensaje.clear();
    // Runs the search with or without the series condition, returns the first id read and reports
    // through encontradas whether there were none, one, or more than one.
    const auto busca = [&](bool conSerie, int &encontradas) {
        QString sql = QStringLiteral(
            "SELECT idnota FROM notas WHERE idempresa = :empresa AND numnota = :num AND tipofactura = 'Cliente' "
            "AND tiponota = :tipo AND eselectronica = :elec");
        if (conSerie) sql += QStringLiteral(" AND serie = :serie");
        qv::db::Query q(Conexion(), sql);
        q.bind(QStringLiteral("empresa"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("num"), numNota)
            .bind(QStringLiteral("tipo"), tipoNota)
            .bind(QStringLiteral("elec"), esElectronica);
        // The :serie placeholder exists only when the condition was added above, so the binding
        // follows the same test.
        if (conSerie) q.bind(QStringLiteral("serie"), serie);
        q.open();
        int id = 0;
        encontradas = 0;
        // Counting stops at 2, which is enough to tell a single match from an ambiguous one. With
        // three matching rows, the first sets id, the second brings the count to 2 and the third
        // is never read.
        for (; !q.eof() && encontradas < 2; q.next(), ++encontradas)
            if (encontradas == 0) id = q.field(QStringLiteral("idnota")).asInteger();
        return id;
    };
    int encontradas = 0;
    // The series is tried exactly as given first, even when it is empty, so a note stored with an
    // empty series is found before the wider search.
    const int id = busca(true, encontradas);
    if (encontradas > 0) return id;
    // A series that was typed but not found ends the search here. Falling through would return a
    // note of another series that happens to have the same number.
    if (!serie.trimmed().isEmpty()) return 0;
    // A blank series may mean that the user left it out, so the number is searched across all
    // series. This also reaches rows whose serie is NULL, which an SQL equality never matches.
    const int unica = busca(false, encontradas);
    if (encontradas == 1) return unica;
    // For example, number 120 in series A and B, asked for without a series, gives count 2, this
    // message ending in 120, and the result 0.
    if (encontradas > 1) mensaje = QStringLiteral("Debe indicar la serie de la nota: ") + QString::number(numNota);
    return 0;
}
