// Customer master writes and the customer's available credit.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/ValuePack.h"

namespace {

using stpw::From;

// Fallback for the wrappers that add customers, one by one, in a block or as the initial record,
// and for the one that adds their locations.
const char *const errorCliente =
    "Hubo errores en el registro del cliente, favor de consultar a su administrador de sistemas. ";
const char *const errorMetodoPago =
    "Hubo errores en el registro de los métodos de pago del cliente, favor de consultar a su administrador de "
    "sistemas. ";

// There are 44 parameters and 43 come from argumentosCliente; pUsuario, between pTipoAddenda and
// pEsAutoconsumo, is filled by the wrapper. A parameter added here needs its value at the same
// place in that function.
const stpw::Wrapper wAltaClientes{
    .procedure = "stpAltaClientes;1",
    .params = {"pNumCliente", "pIDMoneda", "pPaterno", "pMaterno", "pNombre", "pNomCliente", "pTieneSucursales",
               "pRFC", "pEsMatriz", "pDomicilio", "pNumExterior", "pNumInterior", "pColonia", "pCodigoPostal",
               "pLocalidad", "pDelegacion", "pEstado", "pPais", "pTelefono1", "pTelefono2", "pTelefono3", "pEmail",
               "pTipoPersona", "pTipoCliente", "pDiasCondPago", "pDiasCondEntrega", "pDiasProntoPago",
               "pDescProntoPago", "pLimiteCredito", "pFechaRegistro", "pIDEmpresa", "pIDSucursal",
               "pNumProvAsignado", "pTipoAddenda", {"pUsuario", From::NomUsuario}, "pEsAutoconsumo", "pIDCatEstado",
               "pIDCatPais", "pNumRegIdTrib", "pIDCatCPColonia", "pIDCatCPLocalidad", "pIDCatCPMunicipio",
               "pIDCatRegimen", "pIDCatSociedad"},
    .codes = {{-115, "El número de cliente debe ser mayor a 0 (cero). "},
              {-114, "Ya existe un cliente registrado con ese nombre en el catálogo de cuentas. "},
              {-113, "Ya existe un cliente registrado con ese número en el catálogo de cuentas. "},
              {-112, "No se pudo actualizar el registro del cliente. "},
              {-111, "No existe la cuenta de mayor Clientes. "},
              {-110, "No se pudo insertar el registro del Cliente. "},
              {-109, "Debe seleccionar el tipo de moneda. "},
              {-1, "No se puede dar de alta un Remitente o Destinatario Extranjero. "}},
    .defaultText = errorCliente,
};

// Copies its codes from wAltaClientes, which must therefore stay defined above it: objects in one
// file are initialised in order of definition. pClientes takes the packed customers, and pCliente
// is read back after the call as the place of the refused one.
const stpw::Wrapper wAltaClientesBloque{
    .procedure = "stpAltaClientesBloque;1",
    .params = {"pClientes", "pCliente"},
    .codes = wAltaClientes.codes,
    .defaultText = errorCliente,
    .report = stpw::Report::BelowOne,
};

// The values of a customer's call of stpAltaClientes, in its order.
std::vector<stpw::Arg> argumentosCliente(const Tfunc::Cliente &c) {
    // AltaClientes and AltaClientesBloque both take their values from here, so a customer is sent
    // alike alone or in a block. The user is left out, since the wrapper supplies it.
    return {c.numCliente, c.idMoneda, c.paterno, c.materno, c.nombre, c.nomCliente, c.tieneSucursales, c.rfc,
            c.esMatriz, c.domicilio, c.numExterior, c.numInterior, c.colonia, c.codigoPostal, c.localidad,
            c.delegacion, c.estado, c.pais, c.telefono1, c.telefono2, c.telefono3, c.email, c.tipoPersona,
            c.tipoCliente, c.diasCondPago, c.diasCondEntrega, c.diasProntoPago, c.descProntoPago,
            c.limiteCredito, c.fechaRegistro, c.idEmpresa, c.idSucursal, c.numProvAsignado, c.tipoAddenda,
            c.esAutoconsumo, c.idCatEstado, c.idCatPais, c.numRegIdTrib, c.idCatCPColonia,
            c.idCatCPLocalidad, c.idCatCPMunicipio, c.idCatRegimen, c.idCatSociedad};
}

// Not the order of wAltaClientes: pRFC comes before pTieneSucursales here. The customer number,
// currency, person and customer types, delivery days, registration date, company and branch are
// absent, so a change to those fields of Cliente is not sent by ModClientes.
const stpw::Wrapper wModClientes{
    .procedure = "stpModClientes;1",
    .params = {"pIDCliente", "pPaterno", "pMaterno", "pNombre", "pNomCliente", "pRFC", "pTieneSucursales",
               "pEsMatriz", "pDomicilio", "pNumExterior", "pNumInterior", "pColonia", "pCodigoPostal", "pLocalidad",
               "pDelegacion", "pEstado", "pPais", "pTelefono1", "pTelefono2", "pTelefono3", "pEmail",
               "pDiasCondPago", "pDiasProntoPago", "pDescProntoPago", "pLimiteCredito", "pNumProvAsignado",
               "pTipoAddenda", {"pUsuario", From::NomUsuario}, "pEsAutoConsumo", "pIDCatEstado", "pIDCatPais",
               "pNumRegIdTrib", "pIDCatCPColonia", "pIDCatCPLocalidad", "pIDCatCPMunicipio", "pIDCatRegimen",
               "pIDCatSociedad"},
    .codes = {{-149, "No se pudo modificar el Cliente, hay documentos relacionados a él. "}},
    .defaultText = "Hubo errores en la actualización de información del cliente, favor de consultar a su "
                   "administrador de sistemas. ",
};

// The procedure takes Activo or Baja as the state and answers -151 to others; -152 refuses to
// deactivate a customer with unpaid invoices.
const stpw::Wrapper wEstadoClientes{
    .procedure = "stpEstadoClientes;1",
    .params = {"pIDCliente", "pEstado", {"pUsuario", From::NomUsuario}},
    .codes = {{-152, "No se puede dar de baja al cliente, tiene facturas con saldo pendiente. "},
              {-151, "El estado del cliente debe ser Activo o Baja. "}},
    .defaultText = "No se pudo cambiar el estado del cliente. ",
};

// pUsuario sits in the middle of the list, so the caller's fourth value, idCatUsoCFDI, goes to the
// fifth parameter.
const stpw::Wrapper wAltaClientesMetodoPago{
    .procedure = "stpAltaClientesMetodoPago;1",
    .params = {"pIDCliente", "pMetodoPago", "pNumCtaPago", {"pUsuario", From::NomUsuario}, "pIDCatUsoCFDI",
               "pIDCatFormaPago", "pIDCatMetodoPago", "pCondPago"},
    .codes = {{-110, "Debe capturar el método de pago y/o número de cta de pago. "}},
    .defaultText = errorMetodoPago,
};

const stpw::Wrapper wAltaClientesCtaBanco{
    .procedure = "stpAltaClientesCtaBanco;1",
    .params = {"pIDCliente", "pRFCCtaBanco", "pNomBancoExt", "pNomBancoOrd", "pCtaBanco", "pIDBancoSAT", "pClabe",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-110, "Debe capturar el método de pago y/o número de cta de pago. "}},
    .defaultText = errorMetodoPago,
};

// Takes 18 values from the caller and the user last. Only -10002 has its own message; other
// failures fall to the general customer text.
const stpw::Wrapper wAltaClienteUbicacion{
    .procedure = "stpAltaClienteUbicacion;1",
    .params = {"pIDCliente", "pTipoUbicacion", "pNumUbicacion", "pCalle", "pNumExterior", "pNumInterior",
               "pColonia", "pLocalidad", "pReferencia", "pMunicipio", "pEstado", "pCodigoPostal", "pIDCatEstado",
               "pIDCatCPColonia", "pIDCatCPLocalidad", "pIDCatCPMunicipio", "pIDCatPais", "pIDPais",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-10002, "No se pudo registrar la ubicacion del cliente. "}},
    .defaultText = errorCliente,
};

// Here pUsuario is a plain parameter, so the caller names the user. The codes can't be shared with
// wAltaClientes: -114 means a number that is not above zero here, and a repeated name there.
const stpw::Wrapper wAltaClientesInicio{
    .procedure = "stpAltaClientesInicio;1",
    .params = {"pIDMoneda", "pLocalidad", "pEstado", "pPais", "pFechaRegistro", "pIDEmpresa", "pIDSucursal",
               "pUsuario"},
    .codes = {{-114, "El número de cliente debe ser mayor a 0 (cero). "},
              {-113, "Ya existe un cliente registrado con ese número en el catálogo de cuentas. "},
              {-112, "No se pudo actualizar el registro del cliente. "},
              {-111, "No existe la cuenta de mayor Clientes. "},
              {-110, "No se pudo insertar el registro del Cliente. "},
              {-109, "Debe seleccionar el tipo de moneda. "}},
    .defaultText = errorCliente,
};

// Links the two by their numbers, not by the idCliente that the other customer calls use.
const stpw::Wrapper wAltaClienteVendedor{
    .procedure = "stpAltaClienteVendedor;1",
    .params = {"pNumCliente", "pNumVendedor", {"pUsuario", From::NomUsuario}},
    .codes = {{-115, "El número debe ser mayor a 0 (cero). "}},
    .defaultText = "Hubo errores en el registro del cliente-vendedor. ",
};

}  // namespace

int Tfunc::AltaClientes(const Cliente &c) {
    return Ejecuta(wAltaClientes, argumentosCliente(c));
}

// Registers many customers with one procedure call. Every customer is checked and packed first,
// and nothing is sent if a single one fails that check. An empty vector still makes the call, with
// a count of 0. Returns -5 for the local refusal, otherwise the result of Ejecuta.
int Tfunc::AltaClientesBloque(const std::vector<Cliente> &clientes, int *rechazado) {
    // Cleared before anything can fail, so it stays 0 after a -5, where MensajeError tells what
    // was wrong but no place is given.
    if (rechazado) *rechazado = 0;
    qv::db::PackWriter datos;
    QString vacios;
    {
        const LlamadasEmpacadas llamada(wAltaClientes);
        // The layout is fixed: the count, the parameter names once, then one list of values per
        // customer in the order of those names. Whatever unpacks it must read it in the same
        // order.
        datos.count(quint32(clientes.size()));
        datos.strings(llamada.nombres());
        for (const Cliente &c : clientes) {
            QString vacio;
            // Each customer gets a fresh vacio, and the texts are joined, so the caller sees the
            // complaints about the whole block at once instead of only the first.
            datos.list(llamada.valores(argumentosCliente(c), vacio));
            vacios += vacio;
        }
    }
    // What the single call refuses before its procedure runs.
    if (!vacios.isEmpty()) {
        // Ejecuta is not reached on this path, so the message has to be set by hand.
        MensajeError = vacios;
        return -5;
    }
    // The argument is built from a plain 0 and its value is then replaced by the packed bytes.
    stpw::Arg paquete(0);
    paquete.value = datos.bytes();
    int lugar = 0;
    // The 0 only fills the place of pCliente, whose output value the callback stores in lugar.
    const int r = Ejecuta(wAltaClientesBloque, {paquete, 0},
                          [&](qv::db::StoredProc &sp) { lugar = int(sp.output(QStringLiteral("pCliente")).asInt64()); });
    // The place is passed on only when the result is below 1; after a success rechazado keeps its
    // 0, whatever the procedure left in pCliente.
    if (rechazado && r < 1) *rechazado = lugar;
    return r;
}

int Tfunc::EstadoClientes(int idCliente, const QString &estado) {
    return Ejecuta(wEstadoClientes, {idCliente, estado});
}

// Finds the customer by idCliente, which the registration call doesn't send. The list is written
// out here because argumentosCliente follows another order and has more fields.
int Tfunc::ModClientes(const Cliente &c) {
    return Ejecuta(wModClientes,
                   {c.idCliente, c.paterno, c.materno, c.nombre, c.nomCliente, c.rfc, c.tieneSucursales, c.esMatriz,
                    c.domicilio, c.numExterior, c.numInterior, c.colonia, c.codigoPostal, c.localidad, c.delegacion,
                    c.estado, c.pais, c.telefono1, c.telefono2, c.telefono3, c.email, c.diasCondPago,
                    c.diasProntoPago, c.descProntoPago, c.limiteCredito, c.numProvAsignado, c.tipoAddenda,
                    c.esAutoconsumo, c.idCatEstado, c.idCatPais, c.numRegIdTrib, c.idCatCPColonia,
                    c.idCatCPLocalidad, c.idCatCPMunicipio, c.idCatRegimen, c.idCatSociedad});
}

int Tfunc::AltaClientesMetodoPago(int idCliente, const QString &metodoPago, const QString &numCtaPago,
                                  int idCatUsoCFDI, int idCatFormaPago, int idCatMetodoPago, const QString &condPago) {
    return Ejecuta(wAltaClientesMetodoPago,
                   {idCliente, metodoPago, numCtaPago, idCatUsoCFDI, idCatFormaPago, idCatMetodoPago, condPago});
}

int Tfunc::AltaClientesCtaBanco(int idCliente, const QString &rfcCtaBanco, const QString &nomBancoExt,
                                const QString &nomBancoOrd, const QString &ctaBanco, int idBancoSAT,
                                const QString &clabe) {
    return Ejecuta(wAltaClientesCtaBanco,
                   {idCliente, rfcCtaBanco, nomBancoExt, nomBancoOrd, ctaBanco, idBancoSAT, clabe});
}

int Tfunc::AltaClienteUbicacion(const ClienteUbicacion &u) {
    return Ejecuta(wAltaClienteUbicacion,
                   {u.idCliente, u.tipoUbicacion, u.numUbicacion, u.calle, u.numExterior, u.numInterior, u.colonia,
                    u.localidad, u.referencia, u.municipio, u.estado, u.codigoPostal, u.idCatEstado,
                    u.idCatCPColonia, u.idCatCPLocalidad, u.idCatCPMunicipio, u.idCatPais, u.idPais});
}

// Company, branch and user all come from the caller, not from the current session.
int Tfunc::AltaClientesInicio(int idMoneda, const QString &localidad, const QString &estado, const QString &pais,
                              const QDateTime &fechaRegistro, int idEmpresa, int idSucursal, const QString &usuario) {
    return Ejecuta(wAltaClientesInicio,
                   {idMoneda, localidad, estado, pais, fechaRegistro, idEmpresa, idSucursal, usuario});
}

int Tfunc::AltaClienteVendedor(int numCliente, int numVendedor) {
    return Ejecuta(wAltaClienteVendedor, {numCliente, numVendedor});
}

// The credit limit less the open balance of the customer's invoices. With a limit of 1000 and
// invoices owing 300 and 250 the result is 450; if they owed 1200 it would be -200, as nothing
// stops it at zero. Cancelled invoices don't count, and neither do negative balances, so a credit
// in one invoice does not offset another.
qv::Currency Tfunc::CreditoDisponibleCliente(int idCliente) {
    qv::Currency limite;
    {
        qv::db::Query q(Conexion(), QStringLiteral("SELECT limitecredito FROM clientes WHERE idcliente = :c"));
        q.bind(QStringLiteral("c"), idCliente);
        q.open();
        // An unknown customer or a NULL limit is no error: limite keeps its initial value and the
        // balance is still subtracted from it.
        if (!q.eof() && !q.field(QStringLiteral("limitecredito")).isNull())
            limite = qv::Currency::fromRaw(q.field(QStringLiteral("limitecredito")).asInt64());
    }
    // The pending balance: what the customer's live invoices still owe.
    qv::db::Query s(Conexion(), QStringLiteral("SELECT COALESCE(SUM(saldoapagar), 0) AS saldo FROM facturas "
                                               "WHERE idcliente = :c AND tipofactura = 'Cliente' "
                                               "AND estadofactura <> 'Cancelado' AND saldoapagar > 0"));
    // In SQL a NULL estadofactura does not satisfy the <> comparison either, so invoices without a
    // state are left out of the sum along with the cancelled ones.
    s.bind(QStringLiteral("c"), idCliente);
    s.open();
    // No eof or null test is needed here: a SUM without GROUP BY gives exactly one row, and
    // COALESCE makes it 0 when no invoice matches. Both amounts are read as raw integers and
    // turned into Currency the same way, so they share one scale.
    return limite - qv::Currency::fromRaw(s.field(QStringLiteral("saldo")).asInt64());
}
