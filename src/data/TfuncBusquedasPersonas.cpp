// Lookups of customers, suppliers, salesmen and RFC records, and the checks a
// registration window runs before it stores a person twice.
//
// Numbers of customers and salesmen are numbered per company, so the lookups
// by number read the current company only.  The lookups by RFC or name search
// the whole firm database, as the imports need, but give the current
// company's row first when several companies hold the same RFC or name.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/TfuncBusquedas.h"

// The column is trimmed here and the argument in BuscaRFC, so padding on either side does not
// prevent a match. There is no company condition: RFC records are searched across the whole table.
const char *const sqlBuscaRFC = "SELECT idrfc FROM rfc WHERE TRIM(rfc) = :rfc ORDER BY idrfc LIMIT 1";

// Returns the lowest matching idrfc, or 0 when there is none. The customer and supplier searches
// below and IDRFCCliente get their RFC record through this method.
int Tfunc::BuscaRFC(const QString &rfc) {
    LecturaBusqueda l(consulta(sqlBuscaRFC));
    l.bind("rfc", rfc.trimmed());
    return l.abre("idrfc") ? l.entero("idrfc") : 0;
}

// Fills the outputs from the current company's customer with the lowest id, then looks up the RFC
// record separately. On false the numbers are 0 and the name is empty.
bool Tfunc::BuscaClientePorRFC(const QString &rfc, int &idCliente, int &numCliente, int &idCuenta, int &idRFC,
                               QString &nomCliente) {
    idCliente = numCliente = idCuenta = idRFC = 0;
    nomCliente.clear();
    {
        // The inner block closes the customer read before BuscaRFC opens its own.
        LecturaBusqueda l(consulta(R"(SELECT idcliente, numcliente, nomcliente, rfc, idcuentacontable
FROM vista_clientes_datos_completos WHERE TRIM(rfc) = :rfc AND idempresa = :idempresa
ORDER BY idcliente LIMIT 1)"));
        l.bind("rfc", rfc.trimmed()).bind("idempresa", sesionBusqueda().IDEmpresa);
        if (!l.abre("idcliente")) return false;
        idCliente = l.entero("idcliente");
        numCliente = l.entero("numcliente");
        idCuenta = l.entero("idcuentacontable");
        nomCliente = l.texto("nomcliente");
    }
    // The record is found by the RFC text, not through the customer row. A customer whose RFC has
    // no record still returns true, with idRFC at 0, so callers must check idRFC before they store
    // it.
    idRFC = BuscaRFC(rfc);
    return true;
}

// Works like BuscaClientePorRFC, with the supplier kind as a further condition: an RFC registered
// only under another kind returns false.
bool Tfunc::BuscaProveedorPorRFC(const QString &rfc, const QString &tipoProveedor, int &idProveedor, int &numProveedor,
                                 int &idCuenta, int &idRFC, QString &nomProveedor) {
    idProveedor = numProveedor = idCuenta = idRFC = 0;
    nomProveedor.clear();
    {
        LecturaBusqueda l(consulta(R"(SELECT idproveedor, numproveedor, nomproveedor, rfc, idcuentacontable
FROM vista_proveedores_datos_completos WHERE TRIM(rfc) = :rfc AND tipoproveedor = :tipo AND idempresa = :idempresa
ORDER BY idproveedor LIMIT 1)"));
        // The kind is trimmed as well as the RFC, but only on the argument's side; the column
        // tipoproveedor is compared as stored.
        l.bind("rfc", rfc.trimmed()).bind("tipo", tipoProveedor.trimmed());
        l.bind("idempresa", sesionBusqueda().IDEmpresa);
        if (!l.abre("idproveedor")) return false;
        idProveedor = l.entero("idproveedor");
        numProveedor = l.entero("numproveedor");
        idCuenta = l.entero("idcuentacontable");
        nomProveedor = l.texto("nomproveedor");
    }
    idRFC = BuscaRFC(rfc);
    return true;
}

// Neither currency nor customer kind is a condition, so when one RFC has several customer rows in
// the company, the lowest idcliente is returned with its account. Not found gives 0 for both.
int Tfunc::IDClientePorRFC(const QString &rfc, int &idCuenta) {
    idCuenta = 0;
    LecturaBusqueda l(consulta(R"(SELECT idcliente, idcuentacontable FROM clientes
WHERE TRIM(rfc) = :rfc AND idempresa = :idempresa
ORDER BY idcliente LIMIT 1)"));
    l.bind("rfc", rfc.trimmed()).bind("idempresa", sesionBusqueda().IDEmpresa);
    if (!l.abre("idcliente")) return 0;
    idCuenta = l.entero("idcuentacontable");
    return l.entero("idcliente");
}

// Name and column are both trimmed and put in capitals, so " taller sur " finds "Taller Sur".
// Among equal names in the company the lowest id wins.
int Tfunc::IDClientePorNombre(const QString &nombre, int &idCuenta) {
    idCuenta = 0;
    LecturaBusqueda l(consulta(R"(SELECT idcliente, idcuentacontable FROM clientes
WHERE UPPER(TRIM(nomcliente)) = :nombre AND idempresa = :idempresa
ORDER BY idcliente LIMIT 1)"));
    l.bind("nombre", nombre.trimmed().toUpper()).bind("idempresa", sesionBusqueda().IDEmpresa);
    if (!l.abre("idcliente")) return 0;
    idCuenta = l.entero("idcuentacontable");
    return l.entero("idcliente");
}

// A number alone does not identify the row here: kind and currency must match too, and the same
// number under another currency gives 0.
int Tfunc::IDClientePorNum(int numCliente, const QString &tipoCliente, int idMoneda, int &idCuenta) {
    idCuenta = 0;
    LecturaBusqueda l(consulta(R"(SELECT idcliente, idcuentacontable FROM clientes
WHERE idempresa = :idempresa AND numcliente = :num AND tipocliente = :tipo AND idmoneda = :idmoneda
ORDER BY idcliente LIMIT 1)"));
    l.bind("idempresa", sesionBusqueda().IDEmpresa).bind("num", numCliente);
    l.bind("tipo", tipoCliente).bind("idmoneda", idMoneda);
    if (!l.abre("idcliente")) return 0;
    idCuenta = l.entero("idcuentacontable");
    return l.entero("idcliente");
}

namespace {

// Shared by the two lookups below. It has no currency condition, so if a number exists in two
// currencies the lowest idcliente is taken.
const char *const sqlClientePorNumTipo = R"(SELECT idcliente FROM clientes
WHERE idempresa = :idempresa AND numcliente = :num AND tipocliente = :tipo ORDER BY idcliente LIMIT 1)";

}  // namespace

// Receivers are rows of the customers table, so the result is an idcliente; 0 means that no
// receiver has this number in the company.
int Tfunc::IDDestinatarioPorNum(int numCliente) {
    LecturaBusqueda l(consulta(sqlClientePorNumTipo));
    l.bind("idempresa", sesionBusqueda().IDEmpresa).bind("num", numCliente).bind("tipo", "Destinatario");
    return l.abre("idcliente") ? l.entero("idcliente") : 0;
}

// Same query as for receivers, with the other kind; a number held only by a receiver is not found
// here.
int Tfunc::IDRemitentePorNum(int numCliente) {
    LecturaBusqueda l(consulta(sqlClientePorNumTipo));
    l.bind("idempresa", sesionBusqueda().IDEmpresa).bind("num", numCliente).bind("tipo", "Remitente");
    return l.abre("idcliente") ? l.entero("idcliente") : 0;
}

// Goes from the customer to its RFC text and from there to the RFC record, after closing the first
// read. The result is 0 when no record carries that text.
int Tfunc::IDRFCCliente(int idCliente) {
    QString rfc;
    {
        LecturaBusqueda l(consulta("SELECT rfc FROM clientes WHERE idcliente = :id"));
        l.bind("id", idCliente);
        if (l.abreFilas()) rfc = l.texto("rfc");
    }
    return BuscaRFC(rfc);
}

// The name is cleared first, so an unknown invoice leaves it empty.
void Tfunc::NomClienteFactura(int idFactura, QString &nomCliente) {
    nomCliente.clear();
    LecturaBusqueda l(consulta("SELECT nomcliente FROM vista_facturas_datos_completos WHERE idfactura = :id"));
    l.bind("id", idFactura);
    if (l.abreFilas()) nomCliente = l.texto("nomcliente");
}

// Only active assignments count; with several, the oldest by idclientevendedor is used, and 0
// means no active salesman. The table name contains a space and needs its double quotes.
int Tfunc::IDVendedorCliente(int idCliente) {
    LecturaBusqueda l(consulta(R"(SELECT idvendedor FROM "clientes vendedores"
WHERE idcliente = :id AND activo = 1 ORDER BY idclientevendedor LIMIT 1)"));
    l.bind("id", idCliente);
    return l.abre("idvendedor") ? l.entero("idvendedor") : 0;
}

// Reads the salesman stored on the invoice itself, which does not depend on the customer's current
// assignment.
int Tfunc::IDVendedorFactura(int idFactura) {
    LecturaBusqueda l(consulta("SELECT idvendedor FROM facturas WHERE idfactura = :id"));
    l.bind("id", idFactura);
    return l.abre("idvendedor") ? l.entero("idvendedor") : 0;
}

// Searches the whole company but prefers the current branch: its rows sort as 0 and the others as
// 1. If salesman 5 exists as id 10 in another branch and as id 40 in this one, the result is 40.
int Tfunc::IDVendedorPorNum(int numVendedor) {
    LecturaBusqueda l(consulta(R"(SELECT idvendedor FROM vendedores WHERE idempresa = :idempresa AND numvendedor = :num
ORDER BY CASE WHEN idsucursal = :idsucursal THEN 0 ELSE 1 END, idvendedor LIMIT 1)"));
    l.bind("idempresa", sesionBusqueda().IDEmpresa).bind("idsucursal", sesionBusqueda().IDSucursal);
    l.bind("num", numVendedor);
    return l.abre("idvendedor") ? l.entero("idvendedor") : 0;
}

// Picks the registration row of kind 'Alta', the lowest id if there are several; rows of other
// kinds are ignored.
int Tfunc::IDFacturaRegistroAlta(int idFactura) {
    LecturaBusqueda l(consulta(R"(SELECT idfacturaregistro FROM "facturas registro"
WHERE idfactura = :id AND tiporegistro = 'Alta' ORDER BY idfacturaregistro LIMIT 1)"));
    l.bind("id", idFactura);
    return l.abre("idfacturaregistro") ? l.entero("idfacturaregistro") : 0;
}

// The RFC is trimmed on both sides, but the kind is compared as given, unlike in
// BuscaProveedorPorRFC. Currency is a condition too, so a supplier registered in two currencies
// has one result for each.
int Tfunc::IDProveedorPorRFC(const QString &rfc, int idMoneda, const QString &tipoProveedor, int &idCuenta) {
    idCuenta = 0;
    LecturaBusqueda l(consulta(R"(SELECT idproveedor, idcuentacontable FROM proveedores
WHERE TRIM(rfc) = :rfc AND idmoneda = :idmoneda AND tipoproveedor = :tipo AND idempresa = :idempresa
ORDER BY idproveedor LIMIT 1)"));
    l.bind("rfc", rfc.trimmed()).bind("idmoneda", idMoneda).bind("tipo", tipoProveedor);
    l.bind("idempresa", sesionBusqueda().IDEmpresa);
    if (!l.abre("idproveedor")) return 0;
    idCuenta = l.entero("idcuentacontable");
    return l.entero("idproveedor");
}

// Number, kind and currency together select the supplier within the company. The account goes out
// through idCuenta, which is 0 along with the result when nothing matches.
int Tfunc::IDProveedorPorNum(int numProveedor, int idMoneda, const QString &tipoProveedor, int &idCuenta) {
    idCuenta = 0;
    LecturaBusqueda l(consulta(R"(SELECT idproveedor, idcuentacontable FROM vista_proveedores_datos_completos
WHERE numproveedor = :num AND idempresa = :idempresa AND tipoproveedor = :tipo AND idmoneda = :idmoneda
ORDER BY idproveedor LIMIT 1)"));
    l.bind("num", numProveedor).bind("idempresa", sesionBusqueda().IDEmpresa);
    l.bind("tipo", tipoProveedor).bind("idmoneda", idMoneda);
    if (!l.abre("idproveedor")) return 0;
    idCuenta = l.entero("idcuentacontable");
    return l.entero("idproveedor");
}

// The name is passed as written, without the trimming and capitals that IDClientePorNombre
// applies, so callers should hand over the stored spelling.
int Tfunc::IDProveedorPorNombre(const QString &nombre, int idMoneda, const QString &tipoProveedor, int &idCuenta) {
    idCuenta = 0;
    LecturaBusqueda l(consulta(R"(SELECT idproveedor, idcuentacontable FROM vista_proveedores_datos_completos
WHERE nomproveedor = :nombre AND idempresa = :idempresa AND tipoproveedor = :tipo AND idmoneda = :idmoneda
ORDER BY idproveedor LIMIT 1)"));
    l.bind("nombre", nombre).bind("idempresa", sesionBusqueda().IDEmpresa);
    l.bind("tipo", tipoProveedor).bind("idmoneda", idMoneda);
    if (!l.abre("idproveedor")) return 0;
    idCuenta = l.entero("idcuentacontable");
    return l.entero("idproveedor");
}

// The kind is accepted in any case. For a kind other than these two, rfc keeps the value it came
// in with, because it is cleared only inside the branches; a known kind with an unknown id leaves
// it empty.
void Tfunc::RFCClienteProveedor(const QString &tipo, int id, QString &rfc) {
    const QString t = tipo.toUpper();
    if (t == QLatin1String("CLIENTE")) {
        rfc.clear();
        LecturaBusqueda l(consulta("SELECT idcliente, rfc FROM vista_clientes_datos_completos WHERE idcliente = :id"));
        l.bind("id", id);
        if (l.abre("idcliente")) rfc = l.texto("rfc");
    } else if (t == QLatin1String("PROVEEDOR")) {
        rfc.clear();
        LecturaBusqueda l(
            consulta("SELECT idproveedor, rfc FROM vista_proveedores_datos_completos WHERE idproveedor = :id"));
        l.bind("id", id);
        if (l.abre("idproveedor")) rfc = l.texto("rfc");
    }
}

// Returns -1 for an unknown customer, not 0 as the id lookups do, so a stored currency id of 0 can
// be told apart from a missing row.
int Tfunc::IDMonedaCliente(int idCliente) {
    LecturaBusqueda l(consulta("SELECT idcliente, idmoneda FROM vista_clientes_datos_completos WHERE idcliente = :id"));
    l.bind("id", idCliente);
    return l.abre("idcliente") ? l.entero("idmoneda") : -1;
}

// Uses the same -1 for a supplier that is not found.
int Tfunc::IDMonedaProveedor(int idProveedor) {
    LecturaBusqueda l(
        consulta("SELECT idproveedor, idmoneda FROM vista_proveedores_datos_completos WHERE idproveedor = :id"));
    l.bind("id", idProveedor);
    return l.abre("idproveedor") ? l.entero("idmoneda") : -1;
}

// The generic RFCs come from the conta_general schema, named in the query, and carry no company
// condition. An unknown kind leaves rfc empty; ExisteRFCPersona relies on this method for its
// exceptions.
void Tfunc::RFCGenerico(const QString &tipoRFC, QString &rfc) {
    rfc.clear();
    LecturaBusqueda l(consulta(R"(SELECT rfcgenerico FROM conta_general."rfc generico" WHERE tiporfc = :tipo
ORDER BY idrfcgenerico LIMIT 1)"));
    l.bind("tipo", tipoRFC);
    if (l.abreFilas()) rfc = l.texto("rfcgenerico");
}

// --- Existence checks -----------------------------------------------------------

bool Tfunc::ExisteNombrePersona(const QString &tipoPersona, const QString &tipoProveedor, const QString &nombre,
                                int idMoneda) {
    // A blank name is not treated as a duplicate, and no query is made for it.
    if (nombre.trimmed().isEmpty()) return false;
    const TdbmAdministrativo &s = sesionBusqueda();
    // The capitals serve only the test for senders and receivers; the other kinds must be written
    // exactly as below.
    const QString tipoMayus = tipoPersona.trimmed().toUpper();
    // The customer kind is not a condition here, so a sender or receiver with the same name and
    // currency also counts as an existing customer.
    if (tipoPersona == QLatin1String("Cliente")) {
        LecturaBusqueda l(consulta(R"(SELECT idcliente FROM vista_clientes_datos_completos
WHERE nomcliente = :nombre AND idempresa = :idempresa AND idmoneda = :idmoneda LIMIT 1)"));
        l.bind("nombre", nombre).bind("idempresa", s.IDEmpresa).bind("idmoneda", idMoneda);
        return l.abre("idcliente");
    }
    if (tipoMayus == QLatin1String("REMITENTE") || tipoMayus == QLatin1String("DESTINATARIO")) {
        // Freight senders and receivers are customer rows of their own kind;
        // the kind is compared as the caller wrote it.
        LecturaBusqueda l(consulta(R"(SELECT idcliente FROM vista_clientes_datos_completos
WHERE idempresa = :idempresa AND idmoneda = :idmoneda AND nomcliente = :nombre AND tipocliente = :tipo LIMIT 1)"));
        l.bind("idempresa", s.IDEmpresa).bind("idmoneda", idMoneda).bind("nombre", nombre);
        l.bind("tipo", tipoPersona);
        return l.abre("idcliente");
    }
    // The same name may exist under another supplier kind or currency without counting as a
    // duplicate.
    if (tipoPersona == QLatin1String("Proveedor")) {
        LecturaBusqueda l(consulta(R"(SELECT idproveedor FROM vista_proveedores_datos_completos
WHERE nomproveedor = :nombre AND idempresa = :idempresa AND tipoproveedor = :tipo AND idmoneda = :idmoneda LIMIT 1)"));
        l.bind("nombre", nombre).bind("idempresa", s.IDEmpresa).bind("tipo", tipoProveedor);
        l.bind("idmoneda", idMoneda);
        return l.abre("idproveedor");
    }
    // Salesmen are checked per branch and without currency, so the same name in another branch of
    // the company is allowed.
    if (tipoPersona == QLatin1String("Vendedor")) {
        LecturaBusqueda l(consulta(R"(SELECT idvendedor FROM vista_vendedores_datos_completos
WHERE nomvendedor = :nombre AND idempresa = :idempresa AND idsucursal = :idsucursal LIMIT 1)"));
        l.bind("nombre", nombre).bind("idempresa", s.IDEmpresa).bind("idsucursal", s.IDSucursal);
        return l.abre("idvendedor");
    }
    // A kind that is not handled above reports no duplicate.
    return false;
}

// Tells whether the RFC is already taken by a person of the given kind. The argument tipo means
// the customer kind for customers and the supplier kind for suppliers; salesmen and drivers ignore
// both it and the currency.
bool Tfunc::ExisteRFCPersona(const QString &tipoPersona, const QString &tipo, const QString &rfc, int idMoneda) {
    // The RFCs of foreigners and of the general public are shared by design.
    QString extranjero, publico;
    RFCGenerico(QStringLiteral("Extranjero"), extranjero);
    RFCGenerico(QStringLiteral("Público en general"), publico);
    const QString r = rfc.trimmed();
    // This exit must come before the queries, or the second foreign customer of a company would be
    // reported as a duplicate of the first.
    if (r == extranjero.trimmed() || r == publico.trimmed()) return false;

    const TdbmAdministrativo &s = sesionBusqueda();
    // Currency and kind are part of the test, so one customer may be registered with the same RFC
    // once in pesos and once in another currency.
    if (tipoPersona == QLatin1String("Cliente")) {
        LecturaBusqueda l(consulta(R"(SELECT idcliente FROM vista_clientes_datos_completos
WHERE rfc = :rfc AND idempresa = :idempresa AND idmoneda = :idmoneda AND tipocliente = :tipo LIMIT 1)"));
        l.bind("rfc", rfc).bind("idempresa", s.IDEmpresa).bind("idmoneda", idMoneda).bind("tipo", tipo);
        return l.abre("idcliente");
    }
    if (tipoPersona == QLatin1String("Proveedor")) {
        LecturaBusqueda l(consulta(R"(SELECT idproveedor FROM vista_proveedores_datos_completos
WHERE rfc = :rfc AND idempresa = :idempresa AND tipoproveedor = :tipo AND idmoneda = :idmoneda LIMIT 1)"));
        l.bind("rfc", rfc).bind("idempresa", s.IDEmpresa).bind("tipo", tipo).bind("idmoneda", idMoneda);
        return l.abre("idproveedor");
    }
    // Salesmen and drivers are unique within company and branch, not across the company.
    if (tipoPersona == QLatin1String("Vendedor")) {
        LecturaBusqueda l(consulta(R"(SELECT idvendedor FROM vista_vendedores_datos_completos
WHERE rfc = :rfc AND idempresa = :idempresa AND idsucursal = :idsucursal LIMIT 1)"));
        l.bind("rfc", rfc).bind("idempresa", s.IDEmpresa).bind("idsucursal", s.IDSucursal);
        return l.abre("idvendedor");
    }
    if (tipoPersona == QLatin1String("Chofer")) {
        LecturaBusqueda l(consulta(R"(SELECT idchofer FROM vista_choferes_datos_completos
WHERE idempresa = :idempresa AND idsucursal = :idsucursal AND rfc = :rfc LIMIT 1)"));
        l.bind("idempresa", s.IDEmpresa).bind("idsucursal", s.IDSucursal).bind("rfc", rfc);
        return l.abre("idchofer");
    }
    return false;
}

// The first argument is unnamed and has no effect: an account with this name anywhere in the
// company's chart counts, whatever its type.
bool Tfunc::ExisteCuentaPorNombre(const QString &, const QString &nomCuenta) {
    LecturaBusqueda l(consulta(R"(SELECT idcuentacontable FROM vista_cuentas_contables
WHERE idempresa = :idempresa AND nomcuentacontable = :nombre LIMIT 1)"));
    l.bind("idempresa", sesionBusqueda().IDEmpresa).bind("nombre", nomCuenta);
    return l.abreFilas();
}

// Here too the first argument is ignored, and the RFC is compared exactly as passed.
bool Tfunc::ExisteCuentaPorRFC(const QString &, const QString &rfc) {
    LecturaBusqueda l(consulta(R"(SELECT idcuentacontable FROM vista_cuentas_contables
WHERE idempresa = :idempresa AND rfc = :rfc LIMIT 1)"));
    l.bind("idempresa", sesionBusqueda().IDEmpresa).bind("rfc", rfc);
    return l.abreFilas();
}

// Adds up what remains to be applied of the person's advances and answers true only for a sum
// above zero. Balances of 100 and -100 give 0 and so false. Other kinds of person return false
// without a query.
bool Tfunc::TieneSaldoAnticipos(const QString &tipoPersona, int id) {
    const char *sql = nullptr;
    if (tipoPersona == QLatin1String("Proveedor"))
        sql = R"(SELECT SUM(saldoporaplicar) AS saldo FROM vista_anticipos
WHERE idproveedor = :id AND tipoanticipo = 'Proveedor')";
    else if (tipoPersona == QLatin1String("Cliente"))
        sql = R"(SELECT SUM(saldoporaplicar) AS saldo FROM vista_anticipos
WHERE idcliente = :id AND tipoanticipo = 'Cliente')";
    else
        return false;
    LecturaBusqueda l(consulta(sql));
    l.bind("id", id);
    // A SUM without GROUP BY gives one row even when there are no advances, and its value is then
    // NULL. That is why the saldo column itself is handed to abre() before the amount is read.
    return l.abre("saldo") && l.importe("saldo") > qv::Currency();
}
