// Federal taxes of a period, their payment rows and the posting of a payment,
// the cheque that paid a tax, the deletion, and the provisional-payment
// declarations with their concept lines.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "platform/db/Query.h"

namespace {

using stpw::From;

// Names in params without a source of their own are filled, in the order written, by the 33 values
// that AltaImpuesto passes. The two at the end bring theirs along: pIDDeclaracion is a constant 0
// and pUsuario comes from From::NomUsuario. The two lists have to change together: a name moved
// here without its value there sends amounts to the wrong parameter, and most neighbours are alike
// enough for the mix-up to go unnoticed.
const stpw::Wrapper wAltaImpuesto{
    .procedure = "stpAltaImpuesto;1",
    .params = {"pIDEmpresa",        "pIDSucursal",     "pIDTipoImpuesto",  "pEjercicio",       "pMes",
               "pTipoDeclaracion",  "pNumDeclaracion", "pFechaPago",       "pNumOperacion",    "pIDBanco",
               "pTotalImpuesto",    "pActualizacion",  "pRecargos",        "pTotalContribuciones", "pCantidadPagada",
               "pEstadoRegistro",   "pFormaPago",      "pImpuesto",        "pIVAAFavor",       "pIVAACargo",
               "pPagoAnt",          "pFechaPagoAnt",   "pNumOperacionAnt", "pImpACargo",       "pTotal",
               "pSubsidio",         "pCompensacionISR", "pCompensacionIDE", "pActivoPagSis",   "pIVAAcredSis",
               "pActivoPagDec",     "pIVAAcredDec",    "pLineaCaptura",    {"pIDDeclaracion", QVariant(0)},
               {"pUsuario", From::NomUsuario}},
    .codes = {{-180, "Debe seleccionar el tipo de impuesto. "},
              {-181, "Debe seleccionar el tipo de declaración. "},
              {-182, "Debe seleccionar correctamente el período que corresponde a la declaración. "},
              {-183, "No se pudo obtener el registro del impuesto. "},
              {-184, "No se puede modificar el impuesto, porque tiene pagos relacionados. "},
              {-185, "Hubo un error al guardar el detalle del impuesto. "}},
    .defaultText = "Error desconocido. No se registró el impuesto. ",
};

// The codes belong to this procedure alone. Here -186 says that the tax is already paid, while in
// wAltaImpuestoConta the same number asks for the movement number, so the code tables cannot be
// merged into one.
const stpw::Wrapper wAltaImpuestoRegistro{
    .procedure = "stpAltaImpuestoRegistro;1",
    .params = {"pIDImpuesto", "pFechaRegistro", "pEstadoRegistro", "pTipoRegistro", "pFormaPago", "pCantidadPagada",
               "pIDCheque",   "pIDFichaDeposito", "pIDTarjetaCredito", {"pUsuario", From::NomUsuario}},
    .codes = {{-186, "El impuesto ya está pagado. "}, {-187, "No se pudo insertar el registro de impuesto. "}},
    .defaultText = "Error desconocido. No realizó la actualización de registro del impuesto. ",
};

// pIDEmpresa sits in the middle of the list but has its own source, so it takes none of the
// caller's values. The fourth value of AltaImpuestoConta, the date, therefore goes to pFecha, the
// fifth parameter, and the later ones shift in the same way.
const stpw::Wrapper wAltaImpuestoConta{
    .procedure = "stpAltaImpuestoConta;1",
    .params = {"pIDImpuesto", "pIDCheque", "pCantidadPagada", {"pIDEmpresa", From::IDEmpresa}, "pFecha",
               "pNumMovimiento", "pTipoPoliza", "pNumPoliza", {"pUsuario", From::NomUsuario}},
    .codes = {{-180, "Debe seleccionar el impuesto. "},
              {-181, "Debe seleccionar un tipo de declaración válido. "},
              {-182, "Debe seleccionar correctamente el período de la declaración. "},
              {-183, "El total de contribuciones es cero, y no es válido para efectuar el pago. "},
              {-184, "Debe seleccionar el cheque. "},
              {-185, "Debe seleccionar la cantidad pagada. "},
              {-186, "Debe seleccionar el numero de movimiento. "},
              {-187, "Debe seleccionar el tipo de póliza. "},
              {-188, "Debe seleccionar el número de póliza. "}},
    .defaultText = "Error desconocido. No se registró la contabilidad del impuesto. ",
};

// The only wrapper here that names a component. The lambda reads stp when it is called, not when
// this constant is initialised, so the constant can be built before stp points to anything. No
// user is sent with the deletion, only the tax id.
const stpw::Wrapper wEliminarImpuesto{
    .procedure = "stpEliminarImpuestoError;1",
    .params = {"pIDImpuesto"},
    .codes = {{-249, "No se puede eliminar el impuesto debido a que hay cheques relacionados. "},
              {-250, "No se pudo eliminar el impuesto. "}},
    .defaultText = "Error desconocido. No se eliminó el impuesto. ",
    .component = []() -> qv::db::StoredProc & { return stp->EliminarImpuesto; },
};

// Sixteen plain names, matched in order by the sixteen members that AltaDeclaraciones lists, and
// then the user. This wrapper and the one for the concept lines set report to BelowOne, while the
// tax wrappers above keep the default.
const stpw::Wrapper wAltaDeclaraciones{
    .procedure = "stpAltaDeclaraciones;1",
    .params = {"pIDDeclaracion", "pIDDecCatalogo", "pIDEmpresa",   "pIDSucursal",      "pEjercicio",   "pMes",
               "pTipoDeclaracion", "pCantidadPagar", "pFechaPago", "pNumOperacion",    "pFechaPagoAnt",
               "pNumOperacionAnt", "pCantidadPagarAnt", "pAutorizado", "pAutorizaCP", "pLineaCaptura",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-10, "Debe seleccionar el tipo catálogo de declaración. "},
              {-11, "Debe seleccionar un ejercicio válido. "},
              {-12, "Debe seleccionar un mes válido. "},
              {-13, "Debe seleccionar estar seleccionada la empresa. "},
              {-14, "Debe seleccionar el tipo de declaración. "},
              {-15, "Debe seleccionar un tipo de declaración válido. "},
              {-16, "No tiene permisos para modificar los datos del pago. "}},
    .defaultText = "Hubo errores en el registro de la declaración, favor de consultar a su administrador de sistemas. ",
    .report = stpw::Report::BelowOne,
};

// Saves one concept line per call. Its first parameter is the id of the declaration it hangs from,
// and -10 is the answer when that is missing, so the declaration has to be saved first.
const stpw::Wrapper wAltaDeclaracionesDet{
    .procedure = "stpAltaDeclaracionesDet;1",
    .params = {"pIDDeclaracion", "pOrden", "pNomConcepto", "pIDConcepto", "pImporte", {"pUsuario", From::NomUsuario}},
    .codes = {{-10, "Debe seleccionar la declaración. "}, {-11, "Debe seleccionar un concepto. "}},
    .defaultText = "Hubo errores en el registro del detalle de la declaración, favor de consultar a su administrador "
                   "de sistemas. ",
    .report = stpw::Report::BelowOne,
};

}  // namespace

// The braces repeat the row layout of wAltaImpuesto's params, five to a row, to let the two be
// compared by eye: the third row ends in cantidadPagada just as the third row there ends in
// pCantidadPagada. A new member needs its name at the same place in that list.
int Tfunc::AltaImpuesto(const Impuesto &i) {
    return Ejecuta(wAltaImpuesto,
                   {i.idEmpresa,       i.idSucursal,      i.idTipoImpuesto,  i.ejercicio,       i.mes,
                    i.tipoDeclaracion, i.numDeclaracion,  i.fechaPago,       i.numOperacion,    i.idBanco,
                    i.totalImpuesto,   i.actualizacion,   i.recargos,        i.totalContribuciones, i.cantidadPagada,
                    i.estadoRegistro,  i.formaPago,       i.impuesto,        i.ivaAFavor,       i.ivaACargo,
                    i.pagoAnt,         i.fechaPagoAnt,    i.numOperacionAnt, i.impACargo,       i.total,
                    i.subsidio,        i.compensacionISR, i.compensacionIDE, i.activoPagSis,    i.ivaAcredSis,
                    i.activoPagDec,    i.ivaAcredDec,     i.lineaCaptura});
}

// Adds one payment row to a tax. The last three arguments are all plain ints, so swapping the
// cheque, the deposit voucher and the credit card compiles without a warning.
int Tfunc::AltaImpuestoRegistro(int idImpuesto, const QDateTime &fechaRegistro, const QString &estadoRegistro,
                                const QString &tipoRegistro, const QString &formaPago, qv::Currency cantidadPagada,
                                int idCheque, int idFichaDeposito, int idTarjetaCredito) {
    return Ejecuta(wAltaImpuestoRegistro, {idImpuesto, fechaRegistro, estadoRegistro, tipoRegistro, formaPago,
                                           cantidadPagada, idCheque, idFichaDeposito, idTarjetaCredito});
}

// The company is not an argument, because the wrapper supplies it. The caller gives the seven
// other values.
int Tfunc::AltaImpuestoConta(int idImpuesto, int idCheque, qv::Currency cantidadPagada, const QDateTime &fecha,
                             int numMovimiento, const QString &tipoPoliza, int numPoliza) {
    return Ejecuta(wAltaImpuestoConta, {idImpuesto, idCheque, cantidadPagada, fecha, numMovimiento, tipoPoliza, numPoliza});
}

// The cheque whose payment row holds the tax's whole total of contributions;
// a tax paid in parts has none.  The total is bound as a value.
int Tfunc::IDChequePagoImpuesto(int idImpuesto) {
    // This query object is shared through qry and may still be open from an earlier use. It is
    // closed before the new id is bound, and again on both ways out, so the next user finds it
    // closed.
    qv::db::Query &q = qry->ImpuestosporID;
    q.close();
    q.bind(QStringLiteral("pIDImpuesto"), idImpuesto);
    q.open();
    if (q.eof()) {
        q.close();
        return 0;
    }
    // The total is copied out while the row is still open. A NULL total becomes a default
    // Currency, so the search below still has a value to compare with.
    const qv::Currency total = q.field(QStringLiteral("totalcontribuciones")).isNull()
                                   ? qv::Currency()
                                   : q.field(QStringLiteral("totalcontribuciones")).asCurrency();
    q.close();
    // Compares each ABONO row by itself with the whole total. With a total of 1500.00, one row of
    // 1500.00 gives its cheque, while rows of 1000.00 and 500.00 match nothing and the result is
    // 0. If several rows match, the one with the lowest idimpuestoregistro decides.
    qv::db::Query r(Conexion(), QStringLiteral("SELECT idcheque FROM \"impuestos registro\" WHERE idimpuesto = :i "
                                               "AND UPPER(tiporegistro) = 'ABONO' AND cantidadpagada = :t "
                                               "ORDER BY idimpuestoregistro"));
    r.bind(QStringLiteral("i"), idImpuesto).bind(QStringLiteral("t"), total);
    r.open();
    // The end of the result is tested first, so the field is read only when there is a row. A
    // payment row without a cheque gives 0, the same answer as no row at all.
    if (r.eof() || r.field(QStringLiteral("idcheque")).isNull()) return 0;
    const qint64 cheque = r.field(QStringLiteral("idcheque")).asInt64();
    // Zero and negative ids also come back as 0, so a caller needs just one test, greater than
    // zero.
    return cheque > 0 ? int(cheque) : 0;
}

// Refused with -249 while cheques are related to the tax, and with -250 when the deletion itself
// fails.
int Tfunc::EliminarImpuesto(int idImpuesto) {
    return Ejecuta(wEliminarImpuesto, {idImpuesto});
}

// The order follows wAltaDeclaraciones and not the grouping of the struct: the date and operation
// number of the earlier payment come before its amount.
int Tfunc::AltaDeclaraciones(const Declaracion &d) {
    return Ejecuta(wAltaDeclaraciones,
                   {d.idDeclaracion, d.idDecCatalogo, d.idEmpresa, d.idSucursal, d.ejercicio, d.mes, d.tipoDeclaracion,
                    d.cantidadPagar, d.fechaPago, d.numOperacion, d.fechaPagoAnt, d.numOperacionAnt, d.cantidadPagarAnt,
                    d.autorizado, d.autorizaCP, d.lineaCaptura});
}

int Tfunc::AltaDeclaracionesDet(int idDeclaracion, int orden, const QString &nomConcepto, int idConcepto,
                                qv::Currency importe) {
    return Ejecuta(wAltaDeclaracionesDet, {idDeclaracion, orden, nomConcepto, idConcepto, importe});
}
