// The status of an account of the company chart: deactivating and
// reactivating it.  Each change is a new registration record that the account
// then points at, so the history of activations stays.
#include "database/procedures/ContabilidadComun.h"

#include <QDateTime>

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::cuenta;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

QString ahora() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// @choice An account with ledger movements (its own, or for a major account
// those of its subaccounts) is not deactivated: its balance would vanish from
// the lists that leave inactive accounts out while the books still carry it.
// Reactivation has no such check.  -840 unknown account, -841 movements,
// -842 state not "Activo"/"Inactivo", -843 the record was not written.
int estadoCuentas(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDCuentaContable"));
    const QString estado = ctx.value(QStringLiteral("pEstado")).toString().trimmed();
    if (estado != QLatin1String("Activo") && estado != QLatin1String("Inactivo")) return -842;
    if (cuenta(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"catalogo cuentas contables\" "
                              "WHERE idcuentacontable = :c"),
               {{"c", id}}) == 0)
        return -840;
    const bool baja = estado == QLatin1String("Inactivo");
    if (baja && cuenta(ctx.conn,
                       QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE idcuentacontable IN "
                                      "(SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                                      "WHERE idcuentacontable = :c OR (idctamayor = :c AND esctamayor = 0))"),
                       {{"c", id}}) > 0)
        return -841;
    // The activation date stays with a deactivation; a reactivation starts a new one.
    const QVariant alta =
        baja ? valor(ctx.conn,
                     QStringLiteral("SELECT COALESCE(r.fecharegistro, c.fechacreado) AS f FROM "
                                    "\"catalogo cuentas contables\" c LEFT JOIN \"cuentas contables "
                                    "registro\" r ON r.idcuentacontableregistro = c.idcuentacontableregistro "
                                    "WHERE c.idcuentacontable = :c"),
                     {{"c", id}}, ahora())
             : QVariant(ahora());
    const qint64 reg =
        inserta(ctx, QStringLiteral("cuentas contables registro"), QStringLiteral("idcuentacontableregistro"),
                {{"idcuentacontable", id},
                 {"tiporegistro", QVariant(baja ? QStringLiteral("Baja") : QStringLiteral("Reactivación"))},
                 {"estadoregistro", "pEstado"},
                 {"fecharegistro", alta},
                 {"fechabaja", baja ? QVariant(ahora()) : QVariant()},
                 {"usuario", "pUsuario"}});
    if (reg <= 0) return -843;
    ejecuta(ctx.conn,
            QStringLiteral("UPDATE \"catalogo cuentas contables\" SET idcuentacontableregistro = :r "
                           "WHERE idcuentacontable = :c"),
            {{"r", reg}, {"c", id}});
    return id.toInt();
}

}  // namespace

void registraContabilidadCuentasEstado() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpEstadoCuentas;1"),
          {{"pIDCuentaContable", K::Int64}, {"pEstado", K::Text}, {"pUsuario", K::Text}}, estadoCuentas);
}

}  // namespace qv::procedures
