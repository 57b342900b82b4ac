// Subaccounts: registration under a major account, the subaccount of an
// entity under a major account found by its fixed name.
#include "database/procedures/ContabilidadComun.h"
#include "database/procedures/ContabilidadSubcuentas.h"

#include <QDateTime>

#include <algorithm>
#include <utility>

namespace qv::procedures {

namespace conta {

// Creates ledger subaccounts and ties them to their owners. Creation passes through this function,
// which copies the classification of the parent account, gives the new one a number and writes its
// catalogue, registration and filter rows. Three routes lead here: a direct request, an entity
// linked through a separate table, and an owner whose row or fluctuation link keeps the account
// id. The last route loads the owner, finds a major account, reuses or creates the subaccount by
// name and then stores the id. The first two routes answer failures with negative codes, the owner
// procedures with 0.
qint64 altaSubCuenta(db::ProcContext &ctx, const SubCuentaNueva &n) {
    const QString nombre = n.nombre.trimmed();
    if (nombre.isEmpty()) return -101;
    db::Query a(ctx.conn, QStringLiteral(
                              "SELECT idcuentacontable, idempresa, idsucursal, nivelcuenta, numcuentacontable, naturaleza, "
                              "tipocuenta, esctamayor, esctatitulo, idctamayor, idctatitulo, idcuentasat, idctamayorsat, "
                              "codigoagrupadorsat, nombrecuentasat, titulosat, idmoneda "
                              "FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :a"));
    a.bind(QStringLiteral("a"), n.idAntecesor);
    a.open();
    if (n.idAntecesor <= 0 || a.eof()) return -100;
    // A title has major accounts under it, never subaccounts.
    if (a.field(QStringLiteral("esctatitulo")).asInteger() == 1) return -65;
    // Reads a column of the current row, so it is usable only until the query is closed; whatever
    // the insert inherits is collected before that.
    auto v = [&](const char *c) { return a.field(QString::fromLatin1(c)).value(); };
    const QVariant empresa = v("idempresa"), sucursal = v("idsucursal");
    // One level below the parent: a parent at level 3 gives a subaccount at level 4.
    const int nivel = a.field(QStringLiteral("nivelcuenta")).asInteger() + 1;
    const QString numMayor = a.field(QStringLiteral("numcuentacontable")).asString().trimmed();
    const bool antecesorMayor = a.field(QStringLiteral("esctamayor")).asInteger() == 1;
    // Under a major account the parent itself is the major. Under another subaccount its
    // idctamayor is handed down, so nested subaccounts keep pointing to the same major account
    // however deep they are.
    const qint64 idMayor = antecesorMayor ? n.idAntecesor : a.field(QStringLiteral("idctamayor")).asInt64();
    const QVariant naturaleza = v("naturaleza"), tipo = v("tipocuenta"), titulo = v("idctatitulo"),
                   sat = v("idcuentasat"), mayorSat = v("idctamayorsat"), codigo = v("codigoagrupadorsat"),
                   nomSat = v("nombrecuentasat"), tituloSat = v("titulosat"), moneda = v("idmoneda");
    a.close();

    // Refuses a sibling with the same name or the same requested position; titles are left out of
    // the comparison. When no position was asked for, -1 is compared instead, which matches none
    // of the positions assigned here, so only the name counts.
    if (valor(ctx.conn,
              QStringLiteral("SELECT COUNT(*) AS n FROM \"catalogo cuentas contables\" WHERE idantecesor = :a "
                             "AND esctatitulo = 0 AND (nomcuentacontable = :nom OR posicion = :p)"),
              {{"a", n.idAntecesor}, {"nom", nombre}, {"p", n.posicion > 0 ? n.posicion : -1}}, 0)
            .toLongLong() > 0)
        return -51;
    int posicion = n.posicion;
    // Zero or less asks for the next position: one past the highest among the children of the
    // parent, or 1 when it has none. With children at 1, 2 and 5 the new one gets 6, so gaps are
    // not filled.
    if (posicion <= 0)
        posicion = valor(ctx.conn,
                         QStringLiteral("SELECT MAX(posicion) AS p FROM \"catalogo cuentas contables\" "
                                        "WHERE idantecesor = :a"),
                         {{"a", n.idAntecesor}}, 0)
                       .toInt() +
                   1;
    // The number is the parent's number, a dot and the position: parent 1150 and position 7 give
    // 1150.7. A parent without a number gives just 7.
    const QString numero = numMayor.isEmpty() ? QString::number(posicion)
                                              : numMayor + u'.' + QString::number(posicion);
    // Company, branch, nature, type, title, currency and SAT data come from the parent; the name,
    // position and flags come from the request. idantecesor is the direct parent and idctamayor
    // the major account, and the two differ once subaccounts are nested.
    const qint64 id = inserta(ctx, QStringLiteral("catalogo cuentas contables"), QStringLiteral("idcuentacontable"),
                              {{"idempresa", empresa},
                               {"idsucursal", sucursal},
                               {"nivelcuenta", nivel},
                               {"numnivel", posicion},
                               {"posicion", posicion},
                               {"numcuentacontable", numero},
                               {"nomcuentacontable", nombre},
                               {"nomcuentafijo", nombre},
                               {"naturaleza", naturaleza},
                               {"tipocuenta", tipo},
                               {"idantecesor", n.idAntecesor},
                               {"idctamayor", idMayor},
                               {"idctatitulo", titulo},
                               {"esctamayor", QVariant(0)},
                               {"esctatitulo", QVariant(0)},
                               {"esexenta", n.esExenta ? 1 : 0},
                               {"estasacero", n.esTasaCero ? 1 : 0},
                               {"sinrfc", n.sinRFC ? 1 : 0},
                               {"tienesucursales", n.tieneSucursales ? 1 : 0},
                               {"idmoneda", moneda},
                               {"idcuentasat", sat},
                               {"idctamayorsat", mayorSat},
                               {"codigoagrupadorsat", codigo},
                               {"nombrecuentasat", nomSat},
                               {"titulosat", tituloSat},
                               {"usuario", conta::noNulo(n.usuario.left(20))}});
    // Two users adding the same number at once: the unique index refuses the second.
    if (id <= 0) return -52;
    // The registration row needs the account id, and the account row needs the registration id.
    // Hence the account is inserted first and updated afterwards with the id obtained here.
    const qint64 reg = inserta(ctx, QStringLiteral("cuentas contables registro"),
                               QStringLiteral("idcuentacontableregistro"),
                               {{"idcuentacontable", id},
                                {"tiporegistro", QStringLiteral("Alta")},
                                {"fecharegistro",
                                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}});
    if (reg <= 0) return -52;
    ejecuta(ctx.conn,
            QStringLiteral("UPDATE \"catalogo cuentas contables\" SET idcuentacontableregistro = :r "
                           "WHERE idcuentacontable = :c"),
            {{"r", reg}, {"c", id}});
    // The subaccount is offered in the same module lists as its major account.
    ejecuta(ctx.conn,
            QStringLiteral("INSERT INTO \"cuentas contables filtro\" (idcuentacontable, filtroprovbienes, "
                           "filtroprovservicios, filtroprovextranjeros, filtrocajachica, filtropolizascheque, "
                           "filtroprogpagos, filtrofacturacion, filtronotacargocte, filtronotacredcte, filtroacreeddiv, "
                           "filtroactivos, filtronotacargoprov, filtronotacredprov, filtrobancos, filtrogastosflete, "
                           "filtropolizasdiario, filtrocredinfoemp) "
                           "SELECT :c, filtroprovbienes, filtroprovservicios, filtroprovextranjeros, filtrocajachica, "
                           "filtropolizascheque, filtroprogpagos, filtrofacturacion, filtronotacargocte, "
                           "filtronotacredcte, filtroacreeddiv, filtroactivos, filtronotacargoprov, filtronotacredprov, "
                           "filtrobancos, filtrogastosflete, filtropolizasdiario, filtrocredinfoemp "
                           "FROM \"cuentas contables filtro\" WHERE idcuentacontable = :m"),
            {{"c", id}, {"m", idMayor}});
    // If the major account has no filter row, the select above yields nothing to insert, and the
    // new id is returned all the same.
    return id;
}

}  // namespace conta

namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

// Answers the new id or the negative code of altaSubCuenta unchanged, such as -51 for a repeated
// name or position. No user is passed on, since the procedure declares no parameter for one.
int altaSubCtas(db::ProcContext &ctx) {
    conta::SubCuentaNueva n;
    n.idAntecesor = ctx.int64(QStringLiteral("pIDAntecesor"));
    n.posicion = ctx.integer(QStringLiteral("pNumCuenta"));
    n.nombre = ctx.text(QStringLiteral("pNomCuenta"));
    n.esExenta = ctx.boolean(QStringLiteral("pEsExenta"));
    n.sinRFC = ctx.boolean(QStringLiteral("pSinRFC"));
    n.tieneSucursales = ctx.boolean(QStringLiteral("pTieneSucursales"));
    n.esTasaCero = ctx.boolean(QStringLiteral("pEsTasaCero"));
    // Names come trimmed; the procedure's own check answers an empty one.
    if (n.nombre.trimmed().isEmpty()) return -101;
    if (n.idAntecesor <= 0) return -100;
    return int(conta::altaSubCuenta(ctx, n));
}

// The name and company of an entity the subaccount stands for; empty when
// the kind is unknown or the entity does not exist.
struct Entidad {
    // Stays empty when nothing was found, which idEntidadCtaMayor turns into -101 if it has to
    // create an account.
    QString nombre;
    // Left invalid when nothing was found; the search for the major account then uses 0 in its
    // place.
    QVariant empresa;
};

Entidad entidad(db::Connection &c, const QString &tipo, const QVariant &id) {
    struct Fuente {
        const char *tipo, *tabla, *clave, *nombre;
    };
    // The kinds are written in capitals because the given text is upper-cased before the
    // comparison; an entry in lower case would never match. A further table needs an idempresa
    // column too, as the query reads it for each kind.
    static const Fuente fuentes[] = {{"PROVEEDOR", "proveedores", "idproveedor", "nomproveedor"},
                                     {"CLIENTE", "clientes", "idcliente", "nomcliente"},
                                     {"CHOFER", "choferes", "idchofer", "nomchofer"}};
    for (const Fuente &f : fuentes) {
        if (tipo.trimmed().toUpper() != QLatin1String(f.tipo)) continue;
        // The table and column names are the fixed ones above.
        db::Query q(c, QStringLiteral("SELECT %1 AS nombre, idempresa FROM %2 WHERE %3 = :id")
                           .arg(QString::fromLatin1(f.nombre), QString::fromLatin1(f.tabla), QString::fromLatin1(f.clave)));
        q.bind(QStringLiteral("id"), id);
        q.open();
        if (q.eof()) return {};
        return {q.field(QStringLiteral("nombre")).asString(), q.field(QStringLiteral("idempresa")).value()};
    }
    return {};
}

// Finds the major account, returns the subaccount already linked to the entity under it, or
// creates one and links it. Failures are -100 for no major account, -101 for no entity name, -102
// for a refused subaccount and -103 for a failed link.
int idEntidadCtaMayor(db::ProcContext &ctx) {
    const QVariant idEntidad = ctx.value(QStringLiteral("pIDEntidad"));
    const QString tipo = ctx.text(QStringLiteral("pNomEntidad")).trimmed();
    // Looked up first because the company found here decides which major account is preferred.
    const Entidad e = entidad(ctx.conn, tipo, idEntidad);
    // The major account of the entity's company when it has one; the first of
    // the database otherwise.
    const qint64 mayor =
        valor(ctx.conn,
              QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE esctamayor = 1 "
                             "AND esctatitulo = 0 AND nomcuentafijo = :n ORDER BY CASE WHEN idempresa = :e THEN 0 "
                             "ELSE 1 END, idcuentacontable LIMIT 1"),
              {{"n", ctx.text(QStringLiteral("pNomCtaMayor"))}, {"e", e.empresa.isValid() ? e.empresa : QVariant(0)}},
              0)
            .toLongLong();
    if (mayor <= 0) return -100;
    // The link is searched under this major account only, so one entity may have a separate
    // subaccount under each of several major accounts.
    const qint64 existente =
        valor(ctx.conn,
              QStringLiteral("SELECT e.idcuentacontable FROM \"cuentas contables entidades\" e "
                             "JOIN \"catalogo cuentas contables\" c ON c.idcuentacontable = e.idcuentacontable "
                             "WHERE c.idctamayor = :m AND e.identidad = :i AND upper(e.nomentidad) = upper(:t) "
                             "ORDER BY e.idcuentacontable LIMIT 1"),
              {{"m", mayor}, {"i", idEntidad}, {"t", tipo}}, 0)
            .toLongLong();
    // Comes before the name check: an entity that can no longer be read still gets the account it
    // was linked to.
    if (existente > 0) return int(existente);
    if (e.nombre.trimmed().isEmpty()) return -101;
    conta::SubCuentaNueva n;
    n.idAntecesor = mayor;
    n.posicion = ctx.integer(QStringLiteral("pNumCuenta"));
    n.nombre = e.nombre;
    n.usuario = ctx.text(QStringLiteral("pUsuario"));
    const qint64 id = conta::altaSubCuenta(ctx, n);
    // The detailed codes of altaSubCuenta, such as -51 or -52, are folded into this single one.
    if (id <= 0) return -102;
    const qint64 enlace = inserta(ctx, QStringLiteral("cuentas contables entidades"), QStringLiteral("idcuentaentidad"),
                                  {{"idcuentacontable", id},
                                   {"identidad", idEntidad},
                                   {"nomentidad", conta::noNulo(tipo)},
                                   {"usuario", conta::noNulo(ctx.text(QStringLiteral("pUsuario")).left(20))}});
    // The call rolls back the new subaccount with it.
    if (enlace <= 0) return -103;
    return int(id);
}

// The accounts a person, a bank account or a sundry creditor gets when it
// first needs one: an advance account, a dollar account, an exchange
// fluctuation account.  Each is a subaccount named after its owner under a
// major account of the owner's company; its id is stored in the owner's row
// and returned.
struct Dueno {
    // Tells a missing owner from one that exists but has no accounts yet; in both cases the ids
    // below are 0.
    bool existe = false;
    QString nombre;
    qint64 empresa = 0;
    // Filled only by the supplier query; for customers it stays empty.
    QString tipoProveedor;
    // 0 means that the account has not been assigned.
    qint64 cuenta = 0, cuentaDlls = 0, cuentaAnticipo = 0;
};

// The query must bind :id and name its columns nombre, idempresa and cuenta. The aliases tipo,
// dlls and anticipo are optional, and a field whose column is absent keeps its default.
Dueno dueno(db::Connection &c, const QString &sql, const QVariant &id) {
    db::Query q(c, sql);
    q.bind(QStringLiteral("id"), id);
    q.open();
    Dueno d;
    if (q.eof()) return d;
    d.existe = true;
    d.nombre = q.field(QStringLiteral("nombre")).asString();
    d.empresa = q.field(QStringLiteral("idempresa")).asInt64();
    if (q.hasField(QStringLiteral("tipo"))) d.tipoProveedor = q.field(QStringLiteral("tipo")).asString();
    d.cuenta = q.field(QStringLiteral("cuenta")).asInt64();
    if (q.hasField(QStringLiteral("dlls"))) d.cuentaDlls = q.field(QStringLiteral("dlls")).asInt64();
    if (q.hasField(QStringLiteral("anticipo"))) d.cuentaAnticipo = q.field(QStringLiteral("anticipo")).asInt64();
    return d;
}

Dueno proveedor(db::Connection &c, const QVariant &id) {
    return dueno(c,
                 QStringLiteral("SELECT nomproveedor AS nombre, idempresa, tipoproveedor AS tipo, idcuentacontable AS "
                                "cuenta, idcuentacontabledlls AS dlls, idcuentaanticipo AS anticipo FROM proveedores "
                                "WHERE idproveedor = :id"),
                 id);
}

// Selects no tipo column, so the supplier type of the result is empty.
Dueno cliente(db::Connection &c, const QVariant &id) {
    return dueno(c,
                 QStringLiteral("SELECT nomcliente AS nombre, idempresa, idcuentacontable AS cuenta, "
                                "idcuentacontabledlls AS dlls, idcuentaanticipo AS anticipo FROM clientes "
                                "WHERE idcliente = :id"),
                 id);
}

// Looks for a fragment in any letter case, so both Servicios and SERV. match. An empty type does
// not, and such a supplier is treated as one of goods.
bool deServicios(const Dueno &d) { return d.tipoProveedor.contains(QLatin1String("serv"), Qt::CaseInsensitive); }

// Accepts only a major account of the given company, with no fallback to another one, unlike
// idEntidadCtaMayor. The lowest id wins among equals, and 0 means none was found.
qint64 mayorPorNombre(db::Connection &c, qint64 empresa, const QString &fijo) {
    return valor(c,
                 QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = :e "
                                "AND esctamayor = 1 AND esctatitulo = 0 AND nomcuentafijo = :n "
                                "ORDER BY idcuentacontable LIMIT 1"),
                 {{"e", empresa}, {"n", fijo}}, 0)
        .toLongLong();
}

// An account that is itself a major one answers its own id, another answers its idctamayor, and an
// unknown id gives 0.
qint64 mayorDe(db::Connection &c, qint64 cuenta) {
    return valor(c,
                 QStringLiteral("SELECT CASE WHEN esctamayor = 1 THEN idcuentacontable ELSE idctamayor END AS m "
                                "FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :c"),
                 {{"c", cuenta}}, 0)
        .toLongLong();
}

// The subaccount under `mayor` named `nombre`: the one already there, or a new one.
qint64 subcuentaDe(db::ProcContext &ctx, qint64 mayor, const QString &nombre) {
    // A major account that was not found arrives here as 0 and passes on as 0, so callers can nest
    // the calls without checking in between.
    if (mayor <= 0 || nombre.trimmed().isEmpty()) return 0;
    // The name is trimmed and cut to 200 characters exactly as when it is created below. Compared
    // uncut, a longer name would not be found again, and the second attempt would be refused as a
    // duplicate.
    const qint64 hay = valor(ctx.conn,
                             QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                                            "WHERE idantecesor = :m AND esctatitulo = 0 AND nomcuentacontable = :n "
                                            "ORDER BY idcuentacontable LIMIT 1"),
                             {{"m", mayor}, {"n", nombre.trimmed().left(200)}}, 0)
                           .toLongLong();
    if (hay > 0) return hay;
    conta::SubCuentaNueva n;
    n.idAntecesor = mayor;
    n.nombre = nombre.trimmed().left(200);
    // Negative codes become 0, the value that guarda and enlazaFluctuacion take as no account.
    return std::max<qint64>(0, conta::altaSubCuenta(ctx, n));
}

// Stores the new account in the owner's column; the table and columns are fixed texts.
int guarda(db::ProcContext &ctx, qint64 cuenta, const char *tabla, const char *columna, const char *clave,
           const QVariant &id) {
    // With no account the owner's column is left as it was, so a later call can try again.
    if (cuenta <= 0) return 0;
    ejecuta(ctx.conn,
            QStringLiteral("UPDATE %1 SET %2 = :c WHERE %3 = :id")
                .arg(QString::fromLatin1(tabla), QString::fromLatin1(columna), QString::fromLatin1(clave)),
            {{"c", cuenta}, {"id", id}});
    return int(cuenta);
}

// Records the fluctuation account of an account (and hands its id back).
qint64 enlazaFluctuacion(db::ProcContext &ctx, qint64 cuenta, qint64 fluctuacion) {
    // Nothing is linked unless both ids are real; the second is handed back as it came, 0
    // included.
    if (cuenta <= 0 || fluctuacion <= 0) return fluctuacion;
    // An account that already has a link keeps it; a row is added only when there is none.
    if (valor(ctx.conn,
              QStringLiteral("SELECT COUNT(*) FROM \"cuentas contables fluctuacion\" WHERE idcuentacontable = :c"),
              {{"c", cuenta}}, 0)
            .toLongLong() == 0)
        ejecuta(ctx.conn,
                QStringLiteral("INSERT INTO \"cuentas contables fluctuacion\" (idcuentacontable, idcuentafluctuacion) "
                               "VALUES (:c, :f)"),
                {{"c", cuenta}, {"f", fluctuacion}});
    return fluctuacion;
}

// For the owner Norte this gives Fluctuación Norte. The same text is used to find the account
// again, so changing the prefix would make later calls create new accounts beside the existing
// ones.
QString nombreFluctuacion(const QString &nombre) { return QStringLiteral("Fluctuación ") + nombre.trimmed(); }

// Returns the stored advance account if there is one. Otherwise the nested calls run from the
// inside out: major account by name, subaccount under it, id saved in the supplier's row. A
// missing step gives 0.
int altaCtaAnticipoProv(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDProveedor"));
    const Dueno d = proveedor(ctx.conn, id);
    if (!d.existe) return 0;
    if (d.cuentaAnticipo > 0) return int(d.cuentaAnticipo);
    // The supplier type chooses between two major accounts, whose fixed names must match
    // nomcuentafijo in the catalogue exactly.
    const QString mayor = deServicios(d) ? QStringLiteral("ANTICIPOS A PROVEEDORES SERVICIOS")
                                         : QStringLiteral("ANTICIPOS A PROVEEDORES BIENES");
    return guarda(ctx, subcuentaDe(ctx, mayorPorNombre(ctx.conn, d.empresa, mayor), d.nombre), "proveedores",
                  "idcuentaanticipo", "idproveedor", id);
}

// Follows the same path as the supplier's advance account, but with a single major account, as
// customers have no type.
int altaCtaAnticipoCte(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDCliente"));
    const Dueno d = cliente(ctx.conn, id);
    if (!d.existe) return 0;
    if (d.cuentaAnticipo > 0) return int(d.cuentaAnticipo);
    return guarda(ctx,
                  subcuentaDe(ctx, mayorPorNombre(ctx.conn, d.empresa, QStringLiteral("ANTICIPO DE CLIENTES")),
                              d.nombre),
                  "clientes", "idcuentaanticipo", "idcliente", id);
}

int altaCtaCteDlls(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDCliente"));
    const Dueno d = cliente(ctx.conn, id);
    if (!d.existe) return 0;
    // An account already stored is returned before any search, so repeating the call changes
    // nothing.
    if (d.cuentaDlls > 0) return int(d.cuentaDlls);
    return guarda(ctx,
                  subcuentaDe(ctx, mayorPorNombre(ctx.conn, d.empresa, QStringLiteral("CLIENTES DOLARES")), d.nombre),
                  "clientes", "idcuentacontabledlls", "idcliente", id);
}

int altaCtaProvDlls(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDProveedor"));
    const Dueno d = proveedor(ctx.conn, id);
    if (!d.existe) return 0;
    if (d.cuentaDlls > 0) return int(d.cuentaDlls);
    // Uses the same split by supplier type as the advance accounts, under the dollar major
    // accounts.
    const QString mayor = deServicios(d) ? QStringLiteral("PROVEEDORES DE SERVICIOS DOLARES")
                                         : QStringLiteral("PROVEEDORES DE BIENES DOLARES");
    return guarda(ctx, subcuentaDe(ctx, mayorPorNombre(ctx.conn, d.empresa, mayor), d.nombre), "proveedores",
                  "idcuentacontabledlls", "idproveedor", id);
}

// A fluctuation account sits beside the account whose peso value it
// adjusts: under the same major account, named after the owner.
qint64 fluctuacionDe(db::ProcContext &ctx, qint64 base, const QString &nombre) {
    // An owner without the account to adjust has no place to put the new one, so nothing is
    // created.
    if (base <= 0) return 0;
    // If base is 40 and its major account is 12, the subaccount is found or created under 12, and
    // the pair of 40 and that subaccount is recorded in the link table.
    return enlazaFluctuacion(ctx, base, subcuentaDe(ctx, mayorDe(ctx.conn, base), nombreFluctuacion(nombre)));
}

// Does not return early for an account already stored, because Dueno does not load that column. A
// repeated call finds the subaccount again by its name and stores the same id.
int altaCtaFluctuacionProv(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDProveedor"));
    const Dueno d = proveedor(ctx.conn, id);
    if (!d.existe) return 0;
    // The dollar account is preferred as the base. With cuentaDlls 0 and cuenta 31 the base is 31;
    // with both at 0 the result is 0.
    return guarda(ctx, fluctuacionDe(ctx, d.cuentaDlls > 0 ? d.cuentaDlls : d.cuenta, d.nombre), "proveedores",
                  "idcuentafluctuacion", "idproveedor", id);
}

int altaCtaFluctuacionCte(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDCliente"));
    const Dueno d = cliente(ctx.conn, id);
    if (!d.existe) return 0;
    // Chooses the base as for suppliers: the dollar account if assigned, the ordinary one
    // otherwise.
    return guarda(ctx, fluctuacionDe(ctx, d.cuentaDlls > 0 ? d.cuentaDlls : d.cuenta, d.nombre), "clientes",
                  "idcuentafluctuacion", "idcliente", id);
}

int altaCtaFlucAntiProv(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDProveedor"));
    const Dueno d = proveedor(ctx.conn, id);
    if (!d.existe) return 0;
    // The advance account must exist beforehand; it is not created here, and without it the result
    // is 0. The added word gives Fluctuación anticipo Norte, which keeps it apart from the owner's
    // other fluctuation account even under the same major account.
    return guarda(ctx, fluctuacionDe(ctx, d.cuentaAnticipo, QStringLiteral("anticipo ") + d.nombre), "proveedores",
                  "idcuentaflucanticipo", "idproveedor", id);
}

int altaCtaFlucAntiCte(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDCliente"));
    const Dueno d = cliente(ctx.conn, id);
    if (!d.existe) return 0;
    // The customers' column is spelled idcuentafluctanticipo, with a t that the suppliers' column
    // does not have.
    return guarda(ctx, fluctuacionDe(ctx, d.cuentaAnticipo, QStringLiteral("anticipo ") + d.nombre), "clientes",
                  "idcuentafluctanticipo", "idcliente", id);
}

// The bank account is known by its ledger subaccount.
int altaCtaFluctBanco(db::ProcContext &ctx) {
    const QVariant cuenta = ctx.value(QStringLiteral("pIDBancoCuenta"));
    db::Query q(ctx.conn, QStringLiteral("SELECT nombanco, cuentabancaria FROM \"bancos cuentas\" "
                                         "WHERE idcuentacontable = :c ORDER BY idbancocuenta LIMIT 1"));
    q.bind(QStringLiteral("c"), cuenta);
    q.open();
    if (q.eof()) return 0;
    // Bank and account number are joined by a space; the outer trim removes that space when either
    // of them is empty, so Norte without a number stays Norte.
    const QString nombre = (q.field(QStringLiteral("nombanco")).asString().trimmed() + u' ' +
                            q.field(QStringLiteral("cuentabancaria")).asString().trimmed())
                               .trimmed();
    q.close();
    // The table name carries its own quotes because it contains a space and is put into the
    // statement as it stands. The update goes by ledger subaccount, so each bank row sharing it
    // receives the id.
    return guarda(ctx, fluctuacionDe(ctx, cuenta.toLongLong(), nombre), "\"bancos cuentas\"", "idcuentafluctuacion",
                  "idcuentacontable", cuenta);
}

// A sundry creditor is its own ledger subaccount.
int altaCtaFluctAcreedDiv(db::ProcContext &ctx) {
    const qint64 cuenta = ctx.int64(QStringLiteral("pIDAcreedorDiv"));
    // There is no owner row to hold the id, so the link table is both where it is looked up and
    // where it is stored; guarda is not needed.
    const qint64 hay = valor(ctx.conn,
                             QStringLiteral("SELECT idcuentafluctuacion FROM \"cuentas contables fluctuacion\" "
                                            "WHERE idcuentacontable = :c"),
                             {{"c", cuenta}}, 0)
                           .toLongLong();
    if (hay > 0) return int(hay);
    const QString nombre = valor(ctx.conn,
                                 QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\" "
                                                "WHERE idcuentacontable = :c"),
                                 {{"c", cuenta}}, QString())
                               .toString();
    // An account that is not in the catalogue yields an empty name, and passing 0 as the base then
    // ends the work with 0 and no new row.
    return int(std::max<qint64>(0, fluctuacionDe(ctx, nombre.isEmpty() ? 0 : cuenta, nombre)));
}

}  // namespace

// Ties the procedure names to the bodies above. Those that take just an owner id are listed in
// tables and registered in a loop, so each group shares one parameter declaration.
void registraContabilidadSubcuentas() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaSubCtas;1"),
          {{"pIDAntecesor", K::Integer}, {"pNumCuenta", K::Integer}, {"pNomCuenta", K::Text}, {"pEsExenta", K::Boolean},
           {"pSinRFC", K::Boolean}, {"pTieneSucursales", K::Boolean}, {"pEsTasaCero", K::Boolean}},
          altaSubCtas);
    r.add(QStringLiteral("stpIDEntidadCtaMayor;1"),
          {{"pIDEntidad", K::Integer}, {"pNomEntidad", K::Text}, {"pNomCtaMayor", K::Text}, {"pNumCuenta", K::Integer},
           {"pUsuario", K::Text}},
          idEntidadCtaMayor);
    // Holds supplier procedures only; each entry must read pIDProveedor, the one parameter the
    // loop declares.
    const std::pair<const char *, int (*)(db::ProcContext &)> proveedorYCliente[] = {
        {"stpAltaCtaAnticipoProv;1", altaCtaAnticipoProv}, {"stpAltaCtaProvDlls;1", altaCtaProvDlls},
        {"stpAltaCtaFluctuacionProv;1", altaCtaFluctuacionProv}, {"stpAltaCtaFlucAntiProv;1", altaCtaFlucAntiProv}};
    for (const auto &[nombre, cuerpo] : proveedorYCliente)
        r.add(QString::fromLatin1(nombre), {{"pIDProveedor", K::Int64}}, cuerpo);
    // The customer counterpart: an entry added here must read pIDCliente.
    const std::pair<const char *, int (*)(db::ProcContext &)> clientes[] = {
        {"stpAltaCtaAnticipoCte;1", altaCtaAnticipoCte}, {"stpAltaCtaCteDlls;1", altaCtaCteDlls},
        {"stpAltaCtaFluctuacionCte;1", altaCtaFluctuacionCte}, {"stpAltaCtaFlucAntiCte;1", altaCtaFlucAntiCte}};
    for (const auto &[nombre, cuerpo] : clientes) r.add(QString::fromLatin1(nombre), {{"pIDCliente", K::Int64}}, cuerpo);
    // The id given is that of the ledger subaccount, not idbancocuenta.
    r.add(QStringLiteral("stpAltaCtaFluctBanco;1"), {{"pIDBancoCuenta", K::Int64}}, altaCtaFluctBanco);
    r.add(QStringLiteral("stpAltaCtaFluctAcreedDiv;1"), {{"pIDAcreedorDiv", K::Int64}}, altaCtaFluctAcreedDiv);
}

}  // namespace qv::procedures
