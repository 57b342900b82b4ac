// Subaccounts: registration under a major account, the subaccount of an
// entity under a major account found by its fixed name.
#include "database/procedures/ContabilidadComun.h"
#include "database/procedures/ContabilidadSubcuentas.h"

#include <QDateTime>

namespace qv::procedures {

namespace conta {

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
    auto v = [&](const char *c) { return a.field(QString::fromLatin1(c)).value(); };
    const QVariant empresa = v("idempresa"), sucursal = v("idsucursal");
    const int nivel = a.field(QStringLiteral("nivelcuenta")).asInteger() + 1;
    const QString numMayor = a.field(QStringLiteral("numcuentacontable")).asString().trimmed();
    const bool antecesorMayor = a.field(QStringLiteral("esctamayor")).asInteger() == 1;
    const qint64 idMayor = antecesorMayor ? n.idAntecesor : a.field(QStringLiteral("idctamayor")).asInt64();
    const QVariant naturaleza = v("naturaleza"), tipo = v("tipocuenta"), titulo = v("idctatitulo"),
                   sat = v("idcuentasat"), mayorSat = v("idctamayorsat"), codigo = v("codigoagrupadorsat"),
                   nomSat = v("nombrecuentasat"), tituloSat = v("titulosat"), moneda = v("idmoneda");
    a.close();

    if (valor(ctx.conn,
              QStringLiteral("SELECT COUNT(*) AS n FROM \"catalogo cuentas contables\" WHERE idantecesor = :a "
                             "AND esctatitulo = 0 AND (nomcuentacontable = :nom OR posicion = :p)"),
              {{"a", n.idAntecesor}, {"nom", nombre}, {"p", n.posicion > 0 ? n.posicion : -1}}, 0)
            .toLongLong() > 0)
        return -51;
    int posicion = n.posicion;
    if (posicion <= 0)
        posicion = valor(ctx.conn,
                         QStringLiteral("SELECT MAX(posicion) AS p FROM \"catalogo cuentas contables\" "
                                        "WHERE idantecesor = :a"),
                         {{"a", n.idAntecesor}}, 0)
                       .toInt() +
                   1;
    const QString numero = numMayor.isEmpty() ? QString::number(posicion)
                                              : numMayor + u'.' + QString::number(posicion);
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
                               {"usuario", n.usuario.left(20)}});
    // Two users adding the same number at once: the unique index refuses the second.
    if (id <= 0) return -52;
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
    return id;
}

}  // namespace conta

namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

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
    QString nombre;
    QVariant empresa;
};

Entidad entidad(db::Connection &c, const QString &tipo, const QVariant &id) {
    struct Fuente {
        const char *tipo, *tabla, *clave, *nombre;
    };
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

int idEntidadCtaMayor(db::ProcContext &ctx) {
    const QVariant idEntidad = ctx.value(QStringLiteral("pIDEntidad"));
    const QString tipo = ctx.text(QStringLiteral("pNomEntidad")).trimmed();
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
    const qint64 existente =
        valor(ctx.conn,
              QStringLiteral("SELECT e.idcuentacontable FROM \"cuentas contables entidades\" e "
                             "JOIN \"catalogo cuentas contables\" c ON c.idcuentacontable = e.idcuentacontable "
                             "WHERE c.idctamayor = :m AND e.identidad = :i AND upper(e.nomentidad) = upper(:t) "
                             "ORDER BY e.idcuentacontable LIMIT 1"),
              {{"m", mayor}, {"i", idEntidad}, {"t", tipo}}, 0)
            .toLongLong();
    if (existente > 0) return int(existente);
    if (e.nombre.trimmed().isEmpty()) return -101;
    conta::SubCuentaNueva n;
    n.idAntecesor = mayor;
    n.posicion = ctx.integer(QStringLiteral("pNumCuenta"));
    n.nombre = e.nombre;
    n.usuario = ctx.text(QStringLiteral("pUsuario"));
    const qint64 id = conta::altaSubCuenta(ctx, n);
    if (id <= 0) return -102;
    const qint64 enlace = inserta(ctx, QStringLiteral("cuentas contables entidades"), QStringLiteral("idcuentaentidad"),
                                  {{"idcuentacontable", id},
                                   {"identidad", idEntidad},
                                   {"nomentidad", tipo},
                                   {"usuario", ctx.text(QStringLiteral("pUsuario")).left(20)}});
    // The call rolls back the new subaccount with it.
    if (enlace <= 0) return -103;
    return int(id);
}

}  // namespace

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
}

}  // namespace qv::procedures
