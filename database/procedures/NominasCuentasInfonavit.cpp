// Procedures of the nómina database that give each employee who repays an
// Infonavit credit through the wages a subaccount of its own: the employees
// still without one, the subaccount in the nómina chart and the links of that
// subaccount to the employee's wage concepts.
//
// The nómina objects live in a firm database ("nom empleados", "nom nominas
// empleados", conceptos, enlacecuentas and the chart of accounts); a firm
// whose wages are kept in its own database points its nómina link at itself,
// so the nómina chart may be the company chart.
#include "database/procedures/ContabilidadComun.h"
#include "database/procedures/ContabilidadSubcuentas.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::cuenta;
using conta::inserta;
using conta::valor;

// The employees who have the concept (the Infonavit credit discount) in their
// wages and no "abono" link of that concept yet, as rows empleado, paterno,
// materno, nombre, idempleado, by employee number.
// @choice "Repays through the wages" is read as: at least one wage line of the
// concept; employees discharged (estadoregistro other than "Activo") are left out.
int altaCtasInfoEmpleado(db::ProcContext &ctx) {
    db::Query q(ctx.conn, QStringLiteral(
                              "SELECT e.empleado, e.paterno, e.materno, e.nombre, e.idempleado FROM \"nom empleados\" e "
                              "WHERE e.estadoregistro = 'Activo' AND EXISTS (SELECT 1 FROM \"nom nominas empleados\" n "
                              "WHERE n.idempleado = e.idempleado AND n.idconcepto = :c) AND NOT EXISTS (SELECT 1 FROM "
                              "enlacecuentas l WHERE l.idempleado = e.idempleado AND l.idconcepto = :c AND "
                              "lower(l.tipomovimiento) = 'abono') ORDER BY e.empleado, e.idempleado"));
    q.bind(QStringLiteral("c"), ctx.value(QStringLiteral("pIDConcepto")));
    db::MemTable &filas = ctx.rows();
    filas.setColumns({QStringLiteral("empleado"), QStringLiteral("paterno"), QStringLiteral("materno"),
                      QStringLiteral("nombre"), QStringLiteral("idempleado")});
    for (q.open(); !q.eof(); q.next())
        filas.appendRow({q.field(QStringLiteral("empleado")).value(), q.field(QStringLiteral("paterno")).value(),
                         q.field(QStringLiteral("materno")).value(), q.field(QStringLiteral("nombre")).value(),
                         q.field(QStringLiteral("idempleado")).value()});
    filas.first();
    return 1;
}

// A subaccount of the nómina chart under a major account, at a given
// position: its id, or -100 (no major account), -101 (no name), -102 (a
// subaccount with that number exists).
// @choice When the nómina chart is the company chart the subaccount the
// company side registered a moment before is already there: a subaccount
// with the same number and the same name is the one answered, not refused.
int altaSubCtasNom(db::ProcContext &ctx) {
    const qint64 mayor = ctx.int64(QStringLiteral("pIDAntecesor"));
    const QString nombre = ctx.text(QStringLiteral("pNomCuenta")).trimmed();
    const int posicion = ctx.integer(QStringLiteral("pNumCuenta"));
    if (mayor <= 0 || cuenta(ctx.conn,
                             QStringLiteral("SELECT COUNT(*) AS n FROM \"catalogo cuentas contables\" "
                                            "WHERE idcuentacontable = :m AND esctatitulo = 0"),
                             {{"m", mayor}}) == 0)
        return -100;
    if (nombre.isEmpty()) return -101;
    if (posicion > 0) {
        db::Query q(ctx.conn, QStringLiteral("SELECT idcuentacontable, nomcuentacontable FROM \"catalogo cuentas "
                                             "contables\" WHERE idantecesor = :m AND posicion = :p AND esctatitulo = 0"));
        q.bind(QStringLiteral("m"), mayor).bind(QStringLiteral("p"), posicion);
        q.open();
        if (!q.eof()) {
            if (q.field(QStringLiteral("nomcuentacontable")).asString().trimmed().compare(nombre, Qt::CaseInsensitive) == 0)
                return int(q.field(QStringLiteral("idcuentacontable")).asInt64());
            return -102;
        }
    }
    conta::SubCuentaNueva n;
    n.idAntecesor = mayor;
    n.posicion = posicion;
    n.nombre = nombre;
    const qint64 id = conta::altaSubCuenta(ctx, n);
    if (id == -51) return -102;
    return int(id);
}

// A link of a nómina subaccount to an employee's wage concept and movement
// type: its id, or -400 (no account), -402 (no movement type), -404 (no
// concept), -405 (not stored).  A link already there is answered as it is.
int altaEnlaces(db::ProcContext &ctx) {
    if (ctx.int64(QStringLiteral("pIDCuentaContable")) <= 0) return -400;
    const QString tipo = ctx.text(QStringLiteral("pTipoMovimiento")).trimmed();
    if (tipo.isEmpty()) return -402;
    if (ctx.int64(QStringLiteral("pIDConcepto")) <= 0) return -404;
    const qint64 existente =
        valor(ctx.conn,
              QStringLiteral("SELECT idenlacecuenta FROM enlacecuentas WHERE idcuentacontable = :c AND idempleado = :e "
                             "AND idconcepto = :k AND lower(tipomovimiento) = lower(:t)"),
              {{"c", ctx.value(QStringLiteral("pIDCuentaContable"))},
               {"e", ctx.value(QStringLiteral("pIDEmpleado"))},
               {"k", ctx.value(QStringLiteral("pIDConcepto"))},
               {"t", tipo}},
              0)
            .toLongLong();
    if (existente > 0) return int(existente);
    const qint64 id = inserta(ctx, QStringLiteral("enlacecuentas"), QStringLiteral("idenlacecuenta"),
                              {{"idcuentacontable", "pIDCuentaContable"},
                               {"idempleado", "pIDEmpleado"},
                               {"idconcepto", "pIDConcepto"},
                               {"tipomovimiento", QVariant(tipo)}});
    return id > 0 ? int(id) : -405;
}

}  // namespace

void registraNominasCuentasInfonavit() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaCtasInfoEmpleado;1"), {{"pIDConcepto", K::Int64}}, altaCtasInfoEmpleado);
    r.add(QStringLiteral("stpAltaSubCtasNom;1"),
          {{"pIDAntecesor", K::Int64}, {"pNumCuenta", K::Int64}, {"pNomCuenta", K::Text}}, altaSubCtasNom);
    r.add(QStringLiteral("stpAltaEnlaces;1"),
          {{"pIDCuentaContable", K::Int64},
           {"pIDEmpleado", K::Int64},
           {"pIDConcepto", K::Int64},
           {"pTipoMovimiento", K::Text}},
          altaEnlaces);
}

}  // namespace qv::procedures
