// Get-or-create accounts: the advance, dollar and exchange-fluctuation
// accounts of customers, suppliers, bank accounts and sundry creditors, and
// a supplier's RFC record.
#include "data/Tfunc.h"

#include "data/Tstp.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <algorithm>

namespace {

// The stored account of the owner, or 0 when there is none yet.
int cuentaGuardada(qv::db::Connection &c, const QString &sql, int id) {
    // Each query passed in must name its column cuenta and take the owner as :id, as both names
    // are fixed here.
    qv::db::Query q(c, sql);
    q.bind(QStringLiteral("id"), id);
    q.open();
    // An unknown owner and an owner without an account both give 0, so a caller that creates on 0
    // does so in either case.
    if (q.eof() || q.field(QStringLiteral("cuenta")).isNull()) return 0;
    return std::max(0, int(q.field(QStringLiteral("cuenta")).asInt64()));
}

// Runs the creating procedure with its one parameter: its RETURN_VALUE when
// above 0, else 0.
int crea(qv::db::StoredProc &sp, const char *parametro, int id) {
    // The component may be a shared one from stp, so whatever an earlier call left in it is
    // cleared before the parameter is set.
    sp.close();
    sp.clearParams();
    sp.setParam(QString::fromLatin1(parametro), id);
    sp.execute();
    // Read before the component is closed. Error codes are folded into 0, so callers learn that
    // there is no account but not why.
    const int rv = sp.returnValue();
    sp.close();
    return rv > 0 ? rv : 0;
}

int creaPorNombre(qv::db::Connection &c, const char *procedimiento, const char *parametro, int id) {
    qv::db::StoredProc sp(c, QString::fromLatin1(procedimiento));
    return crea(sp, parametro, id);
}

// One kind of owner. tipo is written in capitals, because the name searched for is upper-cased
// before the comparison. The same id goes to :id in consulta and to parametro in the procedure.
struct Clase {
    const char *tipo;
    const char *consulta;
    const char *procedimiento;
    const char *parametro;
};

// The procedure runs just when the lookup finds no account, so a stored account is returned
// without creating another.
int buscaOCrea(qv::db::Connection &c, const Clase &k, int id) {
    const int hay = cuentaGuardada(c, QString::fromLatin1(k.consulta), id);
    return hay > 0 ? hay : creaPorNombre(c, k.procedimiento, k.parametro, id);
}

}  // namespace

// Returns 0 both for an unknown kind and for a failed creation. Unlike the dollar and fluctuation
// lookups, "proveedor" or "Cliente " match nothing here.
int Tfunc::BuscaOAltaCuentaAnticipo(const QString &tipo, int id) {
    // The kinds are compared exactly: callers write "Proveedor" and "Cliente".
    if (tipo == QLatin1String("Proveedor")) {
        const int hay = cuentaGuardada(
            Conexion(), QStringLiteral("SELECT idcuentaanticipo AS cuenta FROM proveedores WHERE idproveedor = :id"),
            id);
        return hay > 0 ? hay : crea(stp->AltaCtaAntProv, "pIDProveedor", id);
    }
    if (tipo == QLatin1String("Cliente")) {
        const int hay = cuentaGuardada(
            Conexion(), QStringLiteral("SELECT idcuentaanticipo AS cuenta FROM clientes WHERE idcliente = :id"), id);
        return hay > 0 ? hay : crea(stp->AltaCtaAntCtes, "pIDCliente", id);
    }
    return 0;
}

// The supplier's RFC text is looked up first, and a record is created only when BuscaRFC finds
// none, so one already on file is used again.
int Tfunc::BuscaOAltaRFCProveedor(int idProveedor) {
    QString rfc;
    {
        qv::db::Query q(Conexion(), QStringLiteral("SELECT rfc FROM proveedores WHERE idproveedor = :id"));
        q.bind(QStringLiteral("id"), idProveedor);
        q.open();
        if (!q.eof()) rfc = q.field(QStringLiteral("rfc")).asString();
    }
    // The block above ends the query's life before this next lookup starts.
    const int hay = BuscaRFC(rfc);
    return hay > 0 ? hay : AltaRFCteProv(idProveedor, QStringLiteral("Proveedor"));
}

namespace {

// The dollar account's kind, by its name in any case, blanks around.
const Clase *claseDolares(const QString &tipo) {
    // Static, so the pointer returned stays valid after the function ends.
    static const Clase clases[] = {
        {"CLIENTE", "SELECT idcuentacontabledlls AS cuenta FROM clientes WHERE idcliente = :id", "stpAltaCtaCteDlls;1",
         "pIDCliente"},
        {"PROVEEDOR", "SELECT idcuentacontabledlls AS cuenta FROM proveedores WHERE idproveedor = :id",
         "stpAltaCtaProvDlls;1", "pIDProveedor"}};
    // " cliente " becomes "CLIENTE" and matches.
    const QString t = tipo.trimmed().toUpper();
    for (const Clase &k : clases)
        if (t == QLatin1String(k.tipo)) return &k;
    return nullptr;
}

}  // namespace

int Tfunc::BuscaOAltaCuentaDolares(const QString &tipo, int id) {
    const Clase *k = claseDolares(tipo);
    return k ? buscaOCrea(Conexion(), *k, id) : 0;
}

// The reading half of BuscaOAltaCuentaDolares: it never creates, and 0 may mean no account or an
// unknown kind.
int Tfunc::IDCuentaDolares(const QString &tipo, int id) {
    const Clase *k = claseDolares(tipo);
    return k ? cuentaGuardada(Conexion(), QString::fromLatin1(k->consulta), id) : 0;
}

namespace {

// The fluctuation account's kind, by its name in any case, blanks around.
const Clase *claseFluctuacion(const QString &tipo) {
    // The two advance columns are spelled differently, idcuentaflucanticipo in proveedores and
    // idcuentafluctanticipo in clientes. For BANCO several rows may share a ledger account; the
    // one with the lowest idbancocuenta decides, even if its fluctuation account is null.
    static const Clase clases[] = {
        {"PROVEEDOR", "SELECT idcuentafluctuacion AS cuenta FROM proveedores WHERE idproveedor = :id",
         "stpAltaCtaFluctuacionProv;1", "pIDProveedor"},
        {"CLIENTE", "SELECT idcuentafluctuacion AS cuenta FROM clientes WHERE idcliente = :id",
         "stpAltaCtaFluctuacionCte;1", "pIDCliente"},
        {"BANCO",
         "SELECT idcuentafluctuacion AS cuenta FROM \"bancos cuentas\" WHERE idcuentacontable = :id "
         "ORDER BY idbancocuenta LIMIT 1",
         "stpAltaCtaFluctBanco;1", "pIDBancoCuenta"},
        {"ACREEDORES DIVERSOS",
         "SELECT idcuentafluctuacion AS cuenta FROM \"cuentas contables fluctuacion\" WHERE idcuentacontable = :id",
         "stpAltaCtaFluctAcreedDiv;1", "pIDAcreedorDiv"},
        {"ANTICIPO PROVEEDOR", "SELECT idcuentaflucanticipo AS cuenta FROM proveedores WHERE idproveedor = :id",
         "stpAltaCtaFlucAntiProv;1", "pIDProveedor"},
        {"ANTICIPO CLIENTE", "SELECT idcuentafluctanticipo AS cuenta FROM clientes WHERE idcliente = :id",
         "stpAltaCtaFlucAntiCte;1", "pIDCliente"}};
    // Whole names are compared, so "ANTICIPO CLIENTE" is never taken for "CLIENTE". Blanks inside
    // a name are kept and have to match.
    const QString t = tipo.trimmed().toUpper();
    for (const Clase &k : clases)
        if (t == QLatin1String(k.tipo)) return &k;
    return nullptr;
}

}  // namespace

// The kind also decides what id means: a customer or supplier id for four kinds, but a ledger
// account in the lookups of BANCO and ACREEDORES DIVERSOS.
int Tfunc::BuscaOAltaCuentaFluctuacion(const QString &tipo, int id) {
    const Clase *k = claseFluctuacion(tipo);
    return k ? buscaOCrea(Conexion(), *k, id) : 0;
}

// For callers that must not create an account as a side effect; id is read as in
// BuscaOAltaCuentaFluctuacion.
int Tfunc::IDCuentaFluctuacion(const QString &tipo, int id) {
    const Clase *k = claseFluctuacion(tipo);
    return k ? cuentaGuardada(Conexion(), QString::fromLatin1(k->consulta), id) : 0;
}
