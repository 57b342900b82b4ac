// Journal entries, month closing and year balances.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/TfuncPrestamos.h"
#include "data/Tstp.h"
#include "platform/db/Query.h"

namespace {

using stpw::From;

// One table for the procedures that write an entry, so the same code gives the same text in each.
// The order matters: wAltaPolizaDetalle takes the first five rows by position (-231 to -235), so a
// new row belongs after them or that count has to change too. The numbers mean this only for the
// wrappers that use the table; others below reuse -231, -232 and -246 to -248 with texts of their
// own.
const stpw::Code codigosPoliza[] = {
    {-231, "No se pudo insertar el nuevo registro de póliza en la tabla [polizas]. "},
    {-232, "No se pudo insertar el registro de póliza en la tabla [polizas registro]. "},
    {-233, "No se pudo insertar el detalle de poliza en [polizas detalles]. "},
    {-234, "Debe estar seleccionada la cuenta. "},
    {-235, "Debe tener una cantidad en cargo o abono. "},
    {-246, "Ya existe esa póliza y no se pudo modificar. "},
    {-247, "Ya existe esa póliza y no se pudo modificar. Tiene cheques relacionados a ella. "},
    {-248, "Ya existe esa póliza y no se pudo modificar. "},
};

// Parameters marked with From are filled from the session, and the bare names take the caller's
// values from left to right. Here 14 parameters less company, branch and user leave 11, which is
// the length of the list AltaPoliza passes. A parameter added or moved here needs the same change
// in that list.
const stpw::Wrapper wAltaPoliza{
    .procedure = "stpAltaPoliza;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pNumPoliza", "pEjercicio", "pMes",
               "pIDTipoPoliza", "pDescripcion", "pSubtotal", "pIVA", "pTotal", "pFecha", "pIDRFC", "pFormaPago",
               {"pUsuario", From::NomUsuario}},
    .codes = {std::begin(codigosPoliza), std::end(codigosPoliza)},
    .defaultText = "Error desconocido. No se registró la póliza. ",
};

// Runs the same procedure as wAltaPoliza, with pAgregar fixed at true as a last parameter. As the
// value is set here, the caller's list keeps the same 11 values, and the flag is what sets the two
// calls apart.
const stpw::Wrapper wBuscaOAltaPoliza{
    .procedure = "stpAltaPoliza;1",
    .params = {{"pIDEmpresa", From::IDEmpresa},
               {"pIDSucursal", From::IDSucursal},
               "pNumPoliza",
               "pEjercicio",
               "pMes",
               "pIDTipoPoliza",
               "pDescripcion",
               "pSubtotal",
               "pIVA",
               "pTotal",
               "pFecha",
               "pIDRFC",
               "pFormaPago",
               {"pUsuario", From::NomUsuario},
               {"pAgregar", QVariant(true)}},
    .codes = {std::begin(codigosPoliza), std::end(codigosPoliza)},
    .defaultText = "Error desconocido. No se registró la póliza. ",
};

// No codes are listed, so the default text is what a refusal has to show. With BelowOne a result
// of 0 counts as a failure as well as a negative one, since neither can be an entry's number.
const stpw::Wrapper wSiguienteNumPoliza{
    .procedure = "stpSiguienteNumPoliza;1",
    .params = {{"pIDEmpresa", From::IDEmpresa},
               {"pIDSucursal", From::IDSucursal},
               "pIDTipoPoliza",
               "pEjercicio",
               "pMes",
               "pNumPoliza"},
    .defaultText = "No se pudo tomar el número de la póliza. ",
    .report = stpw::Report::BelowOne,
};

// pIDPrestamo comes after the session's user, but that user takes no place in the caller's list.
// The list therefore runs straight from formaPago to idPrestamo, 12 values for 15 parameters.
const stpw::Wrapper wAltaPolizaPrestamo{
    .procedure = "stpAltaPoliza;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pNumPoliza", "pEjercicio", "pMes",
               "pIDTipoPoliza", "pDescripcion", "pSubtotal", "pIVA", "pTotal", "pFecha", "pIDRFC", "pFormaPago",
               {"pUsuario", From::NomUsuario}, "pIDPrestamo"},
    .codes = {std::begin(codigosPoliza), std::end(codigosPoliza)},
    .defaultText = "Error desconocido. No se registró la póliza. ",
};

// Takes rows 0 to 4 of the shared table, -231 to -235. The rows about an entry that already exists
// (-246 to -248) are left out, so one of those codes would get the default text here.
const stpw::Wrapper wAltaPolizaDetalle{
    .procedure = "stpAltaPolizaDetalle;1",
    .params = {"pIDPoliza", "pIDCuentaContable", "pCargo", "pAbono", "pIDPolizaDoc", "pDescripcion", "pFecha",
               {"pUsuario", From::NomUsuario}},
    .codes = {std::begin(codigosPoliza), std::begin(codigosPoliza) + 5},
    .defaultText = "Error desconocido. No se registró la póliza. ",
};

// Keeps its own list because -231 speaks of the cheque's record here, not of the entry's. -234 and
// -235 repeat the shared texts and have to be edited in both places.
const stpw::Wrapper wAltaChequePoliza{
    .procedure = "stpAltaChequePoliza;1",
    .params = {"pIDCheque", "pIDCuentaContable", "pCargo", "pAbono", "pDescripcion", "pFecha",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-231, "No se pudo insertar el nuevo registro de cheque póliza. "},
              {-234, "Debe estar seleccionada la cuenta. "},
              {-235, "Debe tener una cantidad en cargo o abono. "}},
    .defaultText = "Error desconocido. No se registró el movimiento de cheque. ",
};

// The longest list of the file: 33 values from the caller and then the session's user. Matching is
// by position, so a name moved here without moving its field in AltaPolizaDocumento would store
// one amount or id in another's column.
const stpw::Wrapper wAltaPolizaDocumento{
    .procedure = "stpAltaPolizaDocumento;1",
    .params = {"pIDPoliza",         "pTipoDocumento",      "pReferencia",  "pDescripcion", "pSubtotal",
               "pIVA",              "pRetIVA",             "pRetISR",      "pIEPS",        "pTotal",
               "pFluctuacion",      "pAplicado",           "pTipoMovimiento", "pPorcIVA",  "pPorcRetIVA",
               "pPorcRetISR",       "pPorcIEPS",           "pIDCuentaContable", "pIDCuentaIVA", "pIDRFC",
               "pUUID",             "pFiltroFlete",        "pFlete",       "pOtros",       "pIDCuentaIVAFlete",
               "pIDCuentaOtrosFlete", "pEsAnticipo",       "pEsDeudor",    "pEsCapturaLib", "pIDProveedor",
               "pIDFactura",        "pIDDeudorDiv",        "pIDDocumento", {"pUsuario", From::NomUsuario}},
    .codes = {{-232, "No se pudo insertar el registro del documento de la póliza. "}},
    .defaultText = "Error desconocido. No se registró el documento de la póliza. ",
};

const stpw::Wrapper wAltaPolizaDocumentoReg{
    .procedure = "stpAltaPolizaDocumentoReg;1",
    .params = {"pIDPolizaDoc", "pIDFactura", "pIDFacturaReg", "pIDAnticipo", "pIDAnticipoDet", "pIDGasto",
               "pIDDeudorDivReg", "pIDPolizaDet", {"pUsuario", From::NomUsuario}},
    .codes = {{-232, "No se pudo insertar el registro del documento de la póliza. "}},
    .defaultText = "Error desconocido. No se registró el documento de la póliza. ",
};

// pUsuario is a bare name here, so the user comes from the caller and not from the session. After
// it come 17 amounts, which fixes the size and order of the array AltaPolizaDetalleImssInfo
// receives.
const stpw::Wrapper wAltaPolizaDetalleImssInfo{
    .procedure = "stpAltaPolizaDetalleImssInfo;1",
    .params = {"pIDPoliza", "pUsuario", "pImssPat", "pImssTrab", "pActImss", "pRecImss", "pGastosImss",
               "pMultasImss", "pTotalImss", "pRetiro", "pCesantiaPat", "pCesantiaTrab", "pAportacionPat",
               "pAmortizacion", "pActInfo", "pRecInfo", "pGastosInfo", "pMultasInfo", "pTotalInfo"},
    .codes = {{-238, "No se pudo insertar el detalle de imss e infonavit de la póliza. "}},
    .defaultText = "Error desconocido. No se registró la póliza. ",
};

// The user is again the caller's own value. -232 means that the entry is already paid, not a
// failed insert as in codigosPoliza. The component is given as a function so that stp is read when
// the call runs, not while this constant is built at program start, when stp may not be set yet.
const stpw::Wrapper wAltaPolizaRegistro{
    .procedure = "stpAltaPolizaRegistro;1",
    .params = {"pIDPoliza", "pTipoRegistro", "pFechaRegistro", "pFormaPago", "pCantidadPagada", "pIDCheque",
               "pIDFichaDeposito", "pIDTarjetaCredito", "pUsuario"},
    .codes = {{-232, "La póliza ya está pagada. "}},
    .defaultText = "Error desconocido. No se registró el pago a la póliza. ",
    .component = []() -> qv::db::StoredProc & { return stp->AltaPolizaReg; },
};

const stpw::Wrapper wEliminarPolizaDoc{
    .procedure = "stpEliminarPolizaDoc;1",
    .params = {"pIDPoliza", "pIDPolizaDoc"},
    .codes = {{-248, "Error al eliminar la póliza. "}},
    .defaultText = "Error desconocido. No se eliminó la póliza. ",
};

// -246 to -248 describe a refused deletion here, while in codigosPoliza they describe an entry
// that already exists. A caller can read such a code only by knowing which method returned it.
const stpw::Wrapper wEliminarPoliza{
    .procedure = "stpEliminarPolizaError;1",
    .params = {"pIDPoliza"},
    .codes = {{-246, "No se encontró el tipo de póliza de la póliza a eliminar. "},
              {-247, "La póliza tiene cheques relacionados. "},
              {-248, "Error al eliminar la póliza. "}},
    .defaultText = "Error desconocido. No se eliminó la póliza. ",
};

// pCerrado carries the state wanted, so the same call serves for true and for false. A result of 0
// is reported as a failure, as in wSiguienteNumPoliza.
const stpw::Wrapper wAltaCierresMes{
    .procedure = "stpAltaCierresMes;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, "pEjercicio", "pMes", "pCerrado", "pFecha", {"pUsuario", From::NomUsuario}},
    .codes = {{-101, "Debe seleccionar un ejercicio. "},
              {-102, "Debe seleccionar un mes. "},
              {-110, "No se pudo insertar el nuevo registro. "}},
    .defaultText = "Error desconocido. Error al modificar el registro. ",
    .report = stpw::Report::BelowOne,
};

// -267 is also returned by AltaSaldosEjercicio itself, before the procedure is called, with a
// different message. If the number changes here, it has to change there.
const stpw::Wrapper wAltaSaldosEjercicio{
    .procedure = "stpAltaSaldosEjercicio;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pEjercicio", "pIDTipoSaldo",
               "pSaldo"},
    .codes = {{-266, "Debe estar seleccionado el ejercicio. "},
              {-267, "Debe estar seleccionado el tipo de saldo del ejercicio. "},
              {-268, "Error al ingresar el saldo del ejercicio. "}},
    .defaultText = "Error desconocido. No se registró correctamente el saldo del ejercicio. ",
    .component = []() -> qv::db::StoredProc & { return stp->AltaSaldosEj; },
};

}  // namespace

int Tfunc::AltaPoliza(int numPoliza, int ejercicio, int mes, int idTipoPoliza, const QString &descripcion,
                      qv::Currency subtotal, qv::Currency iva, qv::Currency total, const QDateTime &fecha, int idRFC,
                      const QString &formaPago) {
    return Ejecuta(wAltaPoliza, {numPoliza, ejercicio, mes, idTipoPoliza, descripcion, subtotal, iva, total, fecha,
                                 idRFC, formaPago});
}

// Takes the same arguments in the same order as AltaPoliza, so swapping one call for the other
// compiles without complaint; the difference lies in the wrapper's pAgregar.
int Tfunc::BuscaOAltaPoliza(int numPoliza, int ejercicio, int mes, int idTipoPoliza, const QString &descripcion,
                            qv::Currency subtotal, qv::Currency iva, qv::Currency total, const QDateTime &fecha,
                            int idRFC, const QString &formaPago) {
    return Ejecuta(wBuscaOAltaPoliza, {numPoliza, ejercicio, mes, idTipoPoliza, descripcion, subtotal, iva, total,
                                       fecha, idRFC, formaPago});
}

int Tfunc::SiguienteNumPoliza(int propuesto, int ejercicio, int mes, int idTipoPoliza) {
    // The order differs from the method's own: the type goes first and the proposed number last,
    // as the wrapper lists them. All four are plain integers, so the compiler would not notice a
    // swap.
    return Ejecuta(wSiguienteNumPoliza, {idTipoPoliza, ejercicio, mes, propuesto});
}

// A loan's entry goes through the entries' procedure and its codes.
int TfuncPrestamos::AltaPolizaPrestamo(const PolizaPrestamo &p) {
    return f_.Ejecuta(wAltaPolizaPrestamo, {p.numPoliza, p.ejercicio, p.mes, p.idTipoPoliza, p.descripcion, p.subtotal,
                                            p.iva, p.total, p.fecha, p.idRFC, p.formaPago, p.idPrestamo});
}

// The long form for callers with loose values. It fills the structure and hands it to the other
// overload, so the order of the procedure's parameters is kept in one place.
int TfuncPrestamos::AltaPolizaPrestamo(int numPoliza, int ejercicio, int mes, int idTipoPoliza,
                                       const QString &descripcion, qv::Currency subtotal, qv::Currency iva,
                                       qv::Currency total, const QDateTime &fecha, int idRFC, const QString &formaPago,
                                       int idPrestamo) {
    PolizaPrestamo p;
    p.numPoliza = numPoliza;
    p.ejercicio = ejercicio;
    p.mes = mes;
    p.idTipoPoliza = idTipoPoliza;
    p.descripcion = descripcion;
    p.subtotal = subtotal;
    p.iva = iva;
    p.total = total;
    p.fecha = fecha;
    p.idRFC = idRFC;
    p.formaPago = formaPago;
    p.idPrestamo = idPrestamo;
    return AltaPolizaPrestamo(p);
}

// The line needs an account and an amount in cargo or abono; without them the procedure's codes
// are -234 and -235. idPoliza is the entry the line belongs to, so the entry has to be stored
// first.
int Tfunc::AltaPolizaDetalle(int idPoliza, int idCuentaContable, qv::Currency cargo, qv::Currency abono,
                             int idPolizaDoc, const QString &descripcion, const QDateTime &fecha) {
    return Ejecuta(wAltaPolizaDetalle, {idPoliza, idCuentaContable, cargo, abono, idPolizaDoc, descripcion, fecha});
}

int Tfunc::AltaChequePoliza(int idCheque, int idCuentaContable, qv::Currency cargo, qv::Currency abono,
                            const QString &descripcion, const QDateTime &fecha) {
    return Ejecuta(wAltaChequePoliza, {idCheque, idCuentaContable, cargo, abono, descripcion, fecha});
}

int Tfunc::AltaPolizaDocumento(const PolizaDocumento &d) {
    return Ejecuta(wAltaPolizaDocumento,
                   {d.idPoliza, d.tipoDocumento, d.referencia, d.descripcion, d.subtotal, d.iva, d.retIVA, d.retISR,
                    d.ieps, d.total, d.fluctuacion, d.aplicado, d.tipoMovimiento, d.porcIVA, d.porcRetIVA,
                    d.porcRetISR, d.porcIEPS, d.idCuentaContable, d.idCuentaIVA, d.idRFC, d.uuid, d.filtroFlete,
                    d.flete, d.otros, d.idCuentaIVAFlete, d.idCuentaOtrosFlete, d.esAnticipo, d.esDeudor,
                    d.esCapturaLib, d.idProveedor, d.idFactura, d.idDeudorDiv, d.idDocumento});
}

// Hangs from a document of the entry, not from the entry: the first value is idPolizaDoc. Eight
// integers in a row go in the wrapper's order, so a swapped pair would pass the compiler unseen.
int Tfunc::AltaPolizaDocumentoReg(int idPolizaDoc, int idFactura, int idFacturaReg, int idAnticipo,
                                  int idAnticipoDet, int idGasto, int idDeudorDivReg, int idPolizaDet) {
    return Ejecuta(wAltaPolizaDocumentoReg,
                   {idPolizaDoc, idFactura, idFacturaReg, idAnticipo, idAnticipoDet, idGasto, idDeudorDivReg,
                    idPolizaDet});
}

// The amounts are told apart by index alone, in the wrapper's order: 0 is pImssPat, 6 is
// pTotalImss, 7 is pRetiro and 16 is pTotalInfo. The totals are sent as given; nothing here adds
// up the parts or checks them.
int Tfunc::AltaPolizaDetalleImssInfo(int idPoliza, const QString &usuario, const std::array<qv::Currency, 17> &m) {
    return Ejecuta(wAltaPolizaDetalleImssInfo,
                   {idPoliza, usuario, m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11],
                    m[12], m[13], m[14], m[15], m[16]});
}

int Tfunc::AltaPolizaRegistro(int idPoliza, const QString &tipoRegistro, const QDateTime &fechaRegistro,
                              const QString &formaPago, qv::Currency cantidadPagada, int idCheque,
                              int idFichaDeposito, int idTarjetaCredito, const QString &usuario) {
    return Ejecuta(wAltaPolizaRegistro, {idPoliza, tipoRegistro, fechaRegistro, formaPago, cantidadPagada, idCheque,
                                         idFichaDeposito, idTarjetaCredito, usuario});
}

int Tfunc::EliminarPolizaDoc(int idPoliza, int idPolizaDoc) {
    return Ejecuta(wEliminarPolizaDoc, {idPoliza, idPolizaDoc});
}

int Tfunc::EliminarPoliza(int idPoliza) {
    return Ejecuta(wEliminarPoliza, {idPoliza});
}

int Tfunc::AltaCierresMes(int ejercicio, int mes, bool cerrado, const QDateTime &fecha) {
    return Ejecuta(wAltaCierresMes, {ejercicio, mes, cerrado, fecha});
}

// Turns the kind's name into its id and then saves the balance. The result is the procedure's, or
// -267 with MensajeError already set when the name has no usable id, in which case nothing is
// sent.
int Tfunc::AltaSaldosEjercicio(const QString &tipoSaldo, int ejercicio, qv::Currency saldo) {
    // The kind by its whole text, case ignored (accents included, which the
    // database's own comparison would not fold on every engine).
    int idTipo = 0;
    qv::db::Query q(Conexion(), QStringLiteral("SELECT idtiposaldo, tiposaldo FROM vista_tipos_saldo"));
    q.open();
    // Compares row by row here and stops at the first match. "CRÉDITO" would match "Crédito", but
    // "Credito" would not, nor would the same text with a trailing space, since nothing is
    // trimmed.
    for (; !q.eof(); q.next())
        if (q.field(QStringLiteral("tiposaldo")).asString().compare(tipoSaldo, Qt::CaseInsensitive) == 0) {
            idTipo = q.field(QStringLiteral("idtiposaldo")).asInteger();
            break;
        }
    // A kind the catalogue lacks is refused here, by its name: sent as 0 it
    // would be refused as a kind never chosen.
    if (idTipo <= 0) {
        // Ejecuta is not reached on this path, so the message has to be set by hand. A matching
        // row whose id is 0 or less ends here too.
        MensajeError = QStringLiteral("No existe el tipo de saldo \"%1\". ").arg(tipoSaldo);
        return -267;
    }
    // The year goes before the kind, the reverse of this method's own parameters; both are
    // integers, so a swap would compile.
    return Ejecuta(wAltaSaldosEjercicio, {ejercicio, idTipo, saldo});
}
