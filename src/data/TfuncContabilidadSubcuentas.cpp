// Subaccount registration and two small ledger helpers.
#include "data/Tfunc.h"

#include "platform/db/Query.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Nothing is filled in from the session: the caller gives all seven values, in this order. The
// last four are flags of one type, so a swapped pair would go unnoticed by the compiler.
const stpw::Wrapper wAltaSubCtas{
    .procedure = "stpAltaSubCtas;1",
    .params = {"pIDAntecesor", "pNumCuenta", "pNomCuenta", "pEsExenta", "pSinRFC", "pTieneSucursales", "pEsTasaCero"},
    .codes = {{-101, "Se debe indicar el nombre de la cuenta. "},
              {-100, "Se debe indicar la cuenta antecesora. "},
              {-65, "Una cuenta de titulo no puede ser cuenta de mayor también. "},
              {-64, "Ya existe una cuenta de titulo con ese nombre. "},
              {-52, "Error al insertar la nueva cuenta en el catálogo. "},
              {-51, "Ya existe una subcuenta con ese número o nombre en esa cuenta de mayor. "},
              {-50, "Ya existe una cuenta de mayor con ese número o nombre. "}},
    .defaultText = "Hubo errores en el registro de la cuenta, favor de consultar a su administrador de sistemas. ",
};
// Built from wAltaSubCtas, so it has to stay below it: objects at this level are initialised in
// the order they are defined.
const stpw::Wrapper wAltaSubCtasEmpresaLigada = wAltaSubCtas.onLinkedCompany();

}  // namespace

// A result above zero is taken by buscaOAltaSubCtaPersona as the new account's id; the codes in
// the wrapper's table are all negative.
int Tfunc::AltaSubCtas(int idAntecesor, int numCuenta, const QString &nomCuenta, bool esExenta, bool sinRFC,
                       bool tieneSucursales, bool esTasaCero) {
    return Ejecuta(wAltaSubCtas, {idAntecesor, numCuenta, nomCuenta, esExenta, sinRFC, tieneSucursales, esTasaCero});
}

int Tfunc::AltaSubCtasEmpresaLigada(int idAntecesor, int numCuenta, const QString &nomCuenta, bool esExenta,
                                    bool sinRFC, bool tieneSucursales, bool esTasaCero) {
    return Ejecuta(wAltaSubCtasEmpresaLigada,
                   {idAntecesor, numCuenta, nomCuenta, esExenta, sinRFC, tieneSucursales, esTasaCero});
}

// Only lines where the cheque is both the document and its own reference are changed. For cheque
// 40 and ficha 7, a line with iddocumento 40 and iddocumentoref 40 gets iddocumentoref2 = 7, while
// a line of cheque 40 that refers to another document stays as it is. An earlier second reference
// is overwritten.
bool Tfunc::ActualizaRefFichaCheque(int idCheque, int idFicha) {
    // The cheque's bank line is written before its voucher: no line to link
    // means the voucher would stand apart from the movement that made it.
    return EjecutaSql(QStringLiteral("UPDATE contabilidad SET documentoref2 = 'Ficha', iddocumentoref2 = :ficha "
                                     "WHERE documento = 'CH' AND iddocumento = :cheque AND documentoref = 'CH' "
                                     "AND iddocumentoref = :cheque"),
                      {{"ficha", idFicha}, {"cheque", idCheque}}) > 0;
}

// COUNT(DISTINCT) skips nulls, so clients without a type add nothing: types A, A, B and null give
// 2.
int Tfunc::CuentaTiposCliente() {
    qv::db::Query q(Conexion(), QStringLiteral("SELECT COUNT(DISTINCT tipocliente) AS n FROM clientes"));
    q.open();
    return q.eof() || q.field(QStringLiteral("n")).isNull() ? 0 : q.field(QStringLiteral("n")).asInteger();
}

namespace {

// Reads the first column of the first row by position, so the query may name that column freely.
int enteroPositivo(qv::db::Connection &c, const QString &sql,
                   std::initializer_list<std::pair<const char *, QVariant>> p) {
    qv::db::Query q(c, sql);
    for (const auto &[n, v] : p) q.bind(QString::fromLatin1(n), v);
    q.open();
    // The end of the result is tested first, since without a row there is no field to read.
    if (q.eof() || q.field(q.fieldNames().first()).isNull()) return 0;
    // A negative value becomes 0, so callers need just one test, above zero, to know that an id
    // was found.
    return std::max(0, int(q.field(q.fieldNames().first()).asInt64()));
}

// The subaccount already linked to the person under the major account; 0
// when none is.
int subCtaPersona(qv::db::Connection &c, bool proveedor, int idPersona, int idCtaMayor) {
    // A placeholder can stand for a value but not for a column name, so the name goes into the
    // text itself, chosen from these two literals.
    const char *columna = proveedor ? "idproveedor" : "idcliente";
    // If several subaccounts are linked, the lowest id wins, so repeated calls agree on the same
    // one.
    return enteroPositivo(c,
                          QStringLiteral("SELECT idcuentacontable FROM vista_cuentas_entidades WHERE %1 = :p AND "
                                         "idctamayor = :m ORDER BY idcuentacontable LIMIT 1")
                              .arg(QString::fromLatin1(columna)),
                          {{"p", idPersona}, {"m", idCtaMayor}});
}

}  // namespace

// Only looks up: 0 means no link exists, and nothing is registered. BuscaOAltaSubCtaCliente is the
// variant that creates the account.
int Tfunc::IDSubCtaCliente(int idCliente, int idCtaMayor) {
    return subCtaPersona(Conexion(), false, idCliente, idCtaMayor);
}

// Returns the linked subaccount if there is one; otherwise registers one under the major account
// with the person's own number and name, then links it. The result can also be 0 for an unknown
// person or a negative code from AltaSubCtas, such as -51 for a number or name already used there,
// so callers must test for a value above zero.
int Tfunc::buscaOAltaSubCtaPersona(bool proveedor, int idPersona, int idCtaMayor) {
    const int existente = subCtaPersona(Conexion(), proveedor, idPersona, idCtaMayor);
    if (existente > 0) return existente;
    qv::db::Query q(Conexion(), proveedor ? QStringLiteral("SELECT numproveedor AS numero, nomproveedor AS nombre "
                                                           "FROM proveedores WHERE idproveedor = :p")
                                          : QStringLiteral("SELECT numcliente AS numero, nomcliente AS nombre "
                                                           "FROM clientes WHERE idcliente = :p"));
    q.bind(QStringLiteral("p"), idPersona);
    q.open();
    if (q.eof()) return 0;
    const int numero = int(q.field(QStringLiteral("numero")).asInt64());
    const QString nombre = q.field(QStringLiteral("nombre")).asString();
    q.close();
    // The four flags are exempt, without RFC, with branches and zero rate: an account created here
    // has none of them.
    const int id = AltaSubCtas(idCtaMayor, numero, nombre, false, false, false, false);
    // A failure code must not be linked as if it were an account id.
    if (id > 0)
        AltaCuentasEntidades(id, idPersona, proveedor ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"));
    return id;
}

int Tfunc::BuscaOAltaSubCtaProveedor(int idProveedor, int idCtaMayor) {
    return buscaOAltaSubCtaPersona(true, idProveedor, idCtaMayor);
}

int Tfunc::BuscaOAltaSubCtaCliente(int idCliente, int idCtaMayor) {
    return buscaOAltaSubCtaPersona(false, idCliente, idCtaMayor);
}

// The major account is given by its fixed name and resolved to an id first. Drivers have a query
// of their own because subCtaPersona chooses only between the supplier and client columns.
int Tfunc::IDSubCuentaChofer(int idChofer, const QString &nomFijoCtaMayor) {
    return enteroPositivo(Conexion(),
                          QStringLiteral("SELECT idcuentacontable FROM vista_cuentas_entidades WHERE idchofer = :c "
                                         "AND idctamayor = :m ORDER BY idcuentacontable LIMIT 1"),
                          {{"c", idChofer}, {"m", IDCuentaPorNomFijo(nomFijoCtaMayor)}});
}
