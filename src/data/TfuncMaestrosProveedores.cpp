// Supplier and salesman writes, commissions and their payments, the RFC
// register and the central list of RFCs exempt from retentions.
#include "data/Tfunc.h"

#include "data/LecturasFactura.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tstp.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/os/PasswordHash.h"

namespace {

using stpw::From;

// Shared by the two supplier registrations, wAltaProveedores and wAltaProveedoresInicio, together
// with the code table that follows. Modifying a supplier has its own text because that one
// includes the name.
const char *const errorProveedor =
    "Hubo errores en el registro del proveedor, favor de consultar a su administrador de sistemas. ";

// These codes belong to the registration procedures alone. Numbers are not unique across the
// module, so a code must be looked up in the table of the wrapper that returned it.
const stpw::Code codigosProveedor[] = {
    {-121, "Ya existe un proveedor registrado con ese número, en la tabla [vista_cuentas_contables]. "},
    {-120, "Ya existe un proveedor de ese tipo registrado con ese número, en la tabla [proveedores]. "},
    {-119, "No es un tipo de proveedor válido. "},
    {-118, "No existe la cuenta de mayor Proveedores de servicios. "},
    {-117, "No existe la cuenta de mayor Proveedores de bienes. "},
    {-116, "El número de proveedor debe ser mayor a 0 (cero). "},
    {-109, "Debe seleccionar el tipo de moneda. "},
};

// The 37 names follow the order of the values in AltaProveedores. Company, branch and user are
// ordinary parameters here, so the caller has to fill them in the Proveedor structure; nothing is
// taken from the login state.
const stpw::Wrapper wAltaProveedores{
    .procedure = "stpAltaProveedores;1",
    .params = {"pNumProveedor", "pIDMoneda", "pPaterno", "pMaterno", "pNombre", "pNomProveedor", "pTieneSucursales",
               "pRFC", "pEsMatriz", "pDomicilio", "pNumExterior", "pNumInterior", "pColonia", "pCodigoPostal",
               "pLocalidad", "pEstado", "pPais", "pTelefono1", "pTelefono2", "pTelefono3", "pEmail", "pTipoPersona",
               "pTipoProveedor", "pFechaRegistro", "pIDEmpresa", "pIDSucursal", "pTieneRetenciones", "pPorcentajeIVA",
               "pPorcentajeRetIVA", "pPorcentajeRetISR", "pDiasCondPago", "pDiasCondEntrega", "pDiasProntoPago",
               "pDescProntoPago", "pEsMedico", "pUsuario", "pIDCatRegimenFiscal"},
    .codes = {std::begin(codigosProveedor), std::end(codigosProveedor)},
    .defaultText = errorProveedor,
};

// The general failure text names the supplier: "%1" takes its name.
const char *const errorModProveedor =
    "Hubo errores en la actualización de información del proveedor %1, favor de consultar a su administrador de "
    "sistemas. ";

// The order differs from the registration: pRFC comes before pTieneSucursales here and after it
// there, so the value list of one cannot be copied to the other. Supplier number, currency, person
// type, supplier type and delivery days are not sent, so a change to them in the structure has no
// effect through this call.
const stpw::Wrapper wModProveedores{
    .procedure = "stpModProveedores;1",
    .params = {"pIDProveedor", "pPaterno", "pMaterno", "pNombre", "pNomProveedor", "pRFC", "pTieneSucursales",
               "pEsMatriz", "pDomicilio", "pNumExterior", "pNumInterior", "pColonia", "pCodigoPostal", "pLocalidad",
               "pEstado", "pPais", "pTelefono1", "pTelefono2", "pTelefono3", "pEmail", "pTieneRetenciones",
               "pPorcentajeIVA", "pPorcentajeRetIVA", "pPorcentajeRetISR", "pDiasCondPago", "pDiasProntoPago",
               "pDescProntoPago", "pEsMedico", "pUsuario", "pIDCatRegimenFiscal"},
    .codes = {{-172, "No se pudo modificar al Proveedor, hay documentos relacionados a él. "}},
    .defaultText = errorModProveedor,
    .component = []() -> qv::db::StoredProc & { return stp->ModProveedores; },
};

// Takes no supplier name or number, just currency, place, date, company, branch and user, yet
// answers with the same codes as a single registration.
const stpw::Wrapper wAltaProveedoresInicio{
    .procedure = "stpAltaProveedoresInicio;1",
    .params = {"pIDMoneda", "pLocalidad", "pEstado", "pPais", "pFechaRegistro", "pIDEmpresa", "pIDSucursal",
               "pUsuario"},
    .codes = {std::begin(codigosProveedor), std::end(codigosProveedor)},
    .defaultText = errorProveedor,
};

// Entries marked with From get their value from the session and must be left out of the caller's
// list: 26 parameters minus company, branch and pUsuario leave the 23 values that AltaVendedores
// passes. Adding one of those three to the call would shift the values after it.
const stpw::Wrapper wAltaVendedores{
    .procedure = "stpAltaVendedores;1",
    .params = {"pNumVendedor", "pTipoComision", "pPorcentajeComision", "pPaterno", "pMaterno", "pNombre",
               "pNomVendedor", "pTipoPersona", "pRFC", "pDomicilio", "pNumExterior", "pNumInterior", "pColonia",
               "pCodigoPostal", "pLocalidad", "pEstado", "pPais", "pTieneSucursales", "pEsMatriz", "pFechaRegistro",
               {"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pNomUsuario", "pPassword",
               {"pUsuario", From::NomUsuario}, "pIDCamion"},
    .codes = {{-94, "No se pudo actualizar la cuenta del vendedor. "},
              {-93, "No se encuentra la cuenta de mayor Comisiones por pagar. "},
              {-92, "Ya existe un usuario con esa clave. "},
              {-91, "Seleccione un tipo de comisión válida. "},
              {-90, "Ya existe un vendedor con esa clave. "},
              {-89, "Ya existe un vendedor con ese nombre. "},
              {-88, "Ya existe un vendedor con ese número. "}},
    .defaultText = "Error desconocido. No se guardó el vendedor. ",
};

// Codes -94 and -93 mean something else here than in wAltaVendedores: there -93 is a missing
// ledger account, here a failed update. The two tables therefore cannot be merged, although -92 to
// -88 read alike. pUsuario has no From mark, so the caller supplies it.
const stpw::Wrapper wModVendedores{
    .procedure = "stpModVendedores;1",
    .params = {"pIDVendedor", "pNomVendedor", "pTipoComision", "pPorcComision", "pNomUsuario", "pPassword",
               "pUsuario", "pFechaRegistro", "pIDCamion"},
    .codes = {{-94, "Hubo un error al intentar actualizar la información de la clave del vendedor. "},
              {-93, "Hubo un error al intentar actualizar la información del vendedor. "},
              {-92, "Ya existe un usuario con esa clave. "},
              {-91, "Seleccione un tipo de comisión válida. "},
              {-90, "Ya existe un vendedor con esa clave. "},
              {-89, "Ya existe un vendedor con ese nombre. "},
              {-88, "Ya existe un vendedor con ese número. "}},
    .defaultText = "Error desconocido. No se modificó la información del vendedor. ",
    .component = []() -> qv::db::StoredProc & { return stp->ModVendedores; },
};

// Most of the codes name a sub-account that has to exist before the commission can be posted:
// salesman, ISR retention, IVA retention, IVA and commissions. The last two report a missing
// invoice or invoice record.
const stpw::Wrapper wAltaComisionesConta{
    .procedure = "stpAltaComisionesConta;1",
    .params = {"pIDFactura", "pIDFacturaReg", "pNumMovimiento", "pIDFicha", {"pUsuario", From::NomUsuario}},
    .codes = {{-46, "No se localizó la subcuenta del Vendedor. "},
              {-45, "No se localizó la subcuenta de Retención de ISR. "},
              {-44, "No se localizó la subcuenta de Retención de IVA. "},
              {-43, "No se localizó la subcuenta de IVA. "},
              {-42, "No se localizó la subcuenta de comisiones. "},
              {-41, "Debe estar seleccionado el registro de la factura. "},
              {-40, "Debe estar seleccionada la factura. "}},
    .defaultText = "Error desconocido. No se registró la comisión del vendedor. ",
};

// The procedure checks the balance, not this code: a payment of 500 against a commission with 300
// left is the case of -47, and a payment on one already settled is -48. Callers must look at the
// result before treating the payment as made.
const stpw::Wrapper wAltaComisionRegistro{
    .procedure = "stpAltaComisionRegistro;1",
    .params = {"pIDComision", "pFechaRegistro", "pEstadoRegistro", "pTipoRegistro", "pFormaPago", "pCantidadPagada",
               "pIDCheque", "pIDFichaDeposito", {"pUsuario", From::NomUsuario}},
    .codes = {{-48, "La comisión ya está saldada. "},
              {-47, "La cantidad pagada es mayor al saldo de la comisión. "}},
    .defaultText = "Error desconocido. No se registró el pago de la comisión.",
};

const stpw::Wrapper wAltaRFC{
    .procedure = "stpAltaRFC;1",
    .params = {"pRFC", "pNombre", "pTipoPersona", "pDomicilio", "pNumExterior", "pNumInterior", "pColonia",
               "pCodigoPostal", "pLocalidad", "pEstado", "pPais", "pEsProveedor", "pEsCliente"},
    .codes = {{-227, "No se pudo insertar el registro del RFC en la BD. "}},
    .defaultText = "Error desconocido. No se registró el rfc. ",
};

const stpw::Wrapper wModAltaRFC{
    .procedure = "stpModAltaRFC;1",
    .params = {"pIDRFC", "pRFC", "pNombre"},
    .codes = {{-227, "No se pudo insertar el registro del RFC en la BD. "}},
    .defaultText = "Error desconocido. No se registró el rfc. ",
};

// Only an id and its type are sent. The type tells the procedure whether the id is that of a
// customer or a supplier, since the same number may exist in both.
const stpw::Wrapper wAltaRFCteProv{
    .procedure = "stpAltaRFCteProv;1",
    .params = {"pIDCteProv", "pTipoCteProv"},
    .codes = {{-1, "No se pudo agregar el RFC. "}},
    .defaultText = "Error desconocido. No se registró el rfc. ",
};

}  // namespace

int Tfunc::AltaProveedores(const Proveedor &p) {
    return Ejecuta(wAltaProveedores,
                   {p.numProveedor, p.idMoneda, p.paterno, p.materno, p.nombre, p.nomProveedor, p.tieneSucursales,
                    p.rfc, p.esMatriz, p.domicilio, p.numExterior, p.numInterior, p.colonia, p.codigoPostal,
                    p.localidad, p.estado, p.pais, p.telefono1, p.telefono2, p.telefono3, p.email, p.tipoPersona,
                    p.tipoProveedor, p.fechaRegistro, p.idEmpresa, p.idSucursal, p.tieneRetenciones,
                    p.porcentajeIVA, p.porcentajeRetIVA, p.porcentajeRetISR, p.diasCondPago, p.diasCondEntrega,
                    p.diasProntoPago, p.descProntoPago, p.esMedico, p.usuario, p.idCatRegimenFiscal});
}

// Runs the update and then completes the general failure text with the supplier's name. The result
// code is returned unchanged, so the extra step affects only what the user reads.
int Tfunc::ModProveedores(const Proveedor &p) {
    const int r = Ejecuta(wModProveedores,
                          {p.idProveedor, p.paterno, p.materno, p.nombre, p.nomProveedor, p.rfc, p.tieneSucursales,
                           p.esMatriz, p.domicilio, p.numExterior, p.numInterior, p.colonia, p.codigoPostal,
                           p.localidad, p.estado, p.pais, p.telefono1, p.telefono2, p.telefono3, p.email,
                           p.tieneRetenciones, p.porcentajeIVA, p.porcentajeRetIVA, p.porcentajeRetISR,
                           p.diasCondPago, p.diasProntoPago, p.descProntoPago, p.esMedico, p.usuario,
                           p.idCatRegimenFiscal});
    // Only the general text holds the %1 mark. Comparing the whole message leaves the -172 text
    // alone, and calling arg on a text without a mark would make Qt print a warning. The text must
    // stay identical to errorModProveedor up to this point or the mark would be shown to the user.
    if (MensajeError == QString::fromUtf8(errorModProveedor)) MensajeError = MensajeError.arg(p.nomProveedor.trimmed());
    return r;
}

int Tfunc::AltaProveedoresInicio(int idMoneda, const QString &localidad, const QString &estado, const QString &pais,
                                 const QDateTime &fechaRegistro, int idEmpresa, int idSucursal,
                                 const QString &usuario) {
    return Ejecuta(wAltaProveedoresInicio,
                   {idMoneda, localidad, estado, pais, fechaRegistro, idEmpresa, idSucursal, usuario});
}

// Company, branch and the acting user are absent from this list because the wrapper draws them
// from the session. v.nomUsuario is the salesman's own login name and goes to pNomUsuario, not to
// pUsuario.
int Tfunc::AltaVendedores(const Vendedor &v) {
    return Ejecuta(wAltaVendedores,
                   {v.numVendedor, v.tipoComision, v.porcentajeComision, v.paterno, v.materno, v.nombre,
                    v.nomVendedor, v.tipoPersona, v.rfc, v.domicilio, v.numExterior, v.numInterior, v.colonia,
                    v.codigoPostal, v.localidad, v.estado, v.pais, v.tieneSucursales, v.esMatriz, v.fechaRegistro,
                    v.nomUsuario, v.password, v.idCamion});
}

// Here usuario is the person making the change and nomUsuario the salesman's login. Both are
// strings, so swapping them would compile.
int Tfunc::ModVendedores(int idVendedor, const QString &nomVendedor, const QString &tipoComision,
                         qv::Currency porcComision, const QString &nomUsuario, const QString &password,
                         const QString &usuario, const QDateTime &fechaRegistro, int idCamion) {
    return Ejecuta(wModVendedores, {idVendedor, nomVendedor, tipoComision, porcComision, nomUsuario, password,
                                    usuario, fechaRegistro, idCamion});
}

// The stored hash is read by id and compared in the program; the typed password is never sent to
// the database. The result is a plain yes or no, which does not tell an unknown salesman from a
// wrong password.
bool Tfunc::VerificaPasswordVendedor(int idVendedor, const QString &password) {
    qv::db::Query q(Conexion(), QStringLiteral("SELECT password FROM vendedores WHERE idvendedor = :v"));
    q.bind(QStringLiteral("v"), idVendedor);
    q.open();
    // An unknown salesman costs the same work as a known one.
    return qv::os::PasswordHash::verify(password, q.eof() ? QString() : q.field(QStringLiteral("password")).asString());
}

int Tfunc::AltaComisionesConta(int idFactura, int idFacturaReg, int numMovimiento, int idFicha) {
    return Ejecuta(wAltaComisionesConta, {idFactura, idFacturaReg, numMovimiento, idFicha});
}

// Eight values for nine parameters, as pUsuario comes from the session. The cheque and the deposit
// slip are both plain ints in adjacent places, so their order deserves care.
int Tfunc::AltaComisionRegistro(int idComision, const QDateTime &fechaRegistro, const QString &estadoRegistro,
                                const QString &tipoRegistro, const QString &formaPago, qv::Currency cantidadPagada,
                                int idCheque, int idFichaDeposito) {
    return Ejecuta(wAltaComisionRegistro, {idComision, fechaRegistro, estadoRegistro, tipoRegistro, formaPago,
                                           cantidadPagada, idCheque, idFichaDeposito});
}

int Tfunc::AltaRFC(const QString &rfc, const QString &nombre, const QString &tipoPersona, const QString &domicilio,
                   const QString &numExterior, const QString &numInterior, const QString &colonia, int codigoPostal,
                   const QString &localidad, const QString &estado, const QString &pais, bool esProveedor,
                   bool esCliente) {
    return Ejecuta(wAltaRFC, {rfc, nombre, tipoPersona, domicilio, numExterior, numInterior, colonia, codigoPostal,
                              localidad, estado, pais, esProveedor, esCliente});
}

int Tfunc::ModAltaRFC(int idRFC, const QString &rfc, const QString &nombre) {
    return Ejecuta(wModAltaRFC, {idRFC, rfc, nombre});
}

int Tfunc::AltaRFCteProv(int idCteProv, const QString &tipoCteProv) {
    return Ejecuta(wAltaRFCteProv, {idCteProv, tipoCteProv});
}

// Wraps the single RFC in a one-element list, so both overloads share one lookup and one way of
// reading the answer.
bool Tfunc::BuscaRFCSinRetenciones(const QString &rfc, bool &sinRetIVA, bool &sinRetISR) {
    return BuscaRFCSinRetenciones(QStringList{rfc}, sinRetIVA, sinRetISR);
}

// Returns whether the register holds any of the given forms, and sets both flags on each normal
// return, so the caller's earlier values do not survive a failed search.
bool Tfunc::BuscaRFCSinRetenciones(const QStringList &formas, bool &sinRetIVA, bool &sinRetISR) {
    qv::data::RFCSinRetenciones r;
    // With no forms there is nothing to ask for: the database is not touched and the flags and the
    // return value come from the default-built result.
    if (!formas.isEmpty()) {
        // The request is only queued while the pipeline is open. finish has to come before rows is
        // read, because until then the answer has not been collected.
        qv::db::Pipeline envio(Conexion());
        const qv::data::PedidoRFCSinRetenciones p = qv::data::pideRFCSinRetenciones(Conexion(), formas);
        envio.finish();
        // The same list is used to ask and to interpret the rows, so the two calls must not be
        // given different forms.
        r = qv::data::rfcSinRetenciones(p.respuesta.rows(), formas);
    }
    sinRetIVA = r.sinRetIVA;
    sinRetISR = r.sinRetISR;
    return r.hallado;
}
