// The base chart of accounts (the central sample catalogue new companies'
// charts are filled from): registration of its major accounts and
// subaccounts.  Its one-attribute changes and module filters live with the
// company chart's (ContabilidadCuentas.cpp), which share their bodies.
#include "database/procedures/ContabilidadComun.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::cuenta;
using conta::inserta;

// A major account or a subaccount of the base catalogue, as the catalogue
// window computed it.  The id of the new row, or: -50 a major account with
// that number or name exists, -51 a subaccount with that number or name
// hangs from the same major account, -52 the row was not stored, -100 no
// parent for a subaccount, -101 no name.
// @choice Titles are not created here (the window never asks for one); the
// fixed name is stored as given; the module filters start off (a missing
// filter row reads as every flag off).
int altaCuentasCatalogoMuestra(db::ProcContext &ctx) {
    const QString nombre = ctx.text(QStringLiteral("pNomCuenta")).trimmed();
    if (nombre.isEmpty()) return -101;
    const bool mayor = ctx.boolean(QStringLiteral("pEsCtaMayor"));
    const QVariant numero = ctx.value(QStringLiteral("pNumCuenta"));
    if (mayor) {
        if (cuenta(ctx.conn,
                   QStringLiteral("SELECT COUNT(*) AS n FROM conta_general.\"catalogo muestra\" WHERE esctamayor = 1 "
                                  "AND esctatitulo = 0 AND (numcuentacontable = :num OR nomcuentacontable = :nom)"),
                   {{"num", numero}, {"nom", nombre}}) > 0)
            return -50;
    } else if (!ctx.boolean(QStringLiteral("pEsCtaTitulo"))) {
        const qint64 idMayor = ctx.int64(QStringLiteral("pIDCtaMayor"));
        if (idMayor <= 0 || cuenta(ctx.conn,
                                   QStringLiteral("SELECT COUNT(*) AS n FROM conta_general.\"catalogo muestra\" "
                                                  "WHERE idcuentacontable = :m AND esctamayor = 1"),
                                   {{"m", idMayor}}) == 0)
            return -100;
        if (cuenta(ctx.conn,
                   QStringLiteral("SELECT COUNT(*) AS n FROM conta_general.\"catalogo muestra\" WHERE idctamayor = :m "
                                  "AND esctamayor = 0 AND (numcuentacontable = :num OR nomcuentacontable = :nom)"),
                   {{"m", idMayor}, {"num", numero}, {"nom", nombre}}) > 0)
            return -51;
    }
    // The helper quotes the table name whole: this one names the central
    // schema and the table as two quoted names.
    const qint64 id = inserta(ctx, QStringLiteral("conta_general\".\"catalogo muestra"), QStringLiteral("idcuentacontable"),
                              {{"nivelcuenta", "pNivelCuenta"},
                               {"numnivel", "pNumNivel"},
                               {"posicion", "pPosicion"},
                               {"numcuentacontable", "pNumCuenta"},
                               {"nomcuentacontable", QVariant(nombre)},
                               {"nomcuentafijo", "pNomCuentaFijo"},
                               {"naturaleza", "pNaturaleza"},
                               {"tipocuenta", "pTipoCuenta"},
                               {"idantecesor", "pIDAntecesor"},
                               {"idctamayor", "pIDCtaMayor"},
                               {"idctatitulo", "pIDCtaTitulo"},
                               {"esctamayor", "pEsCtaMayor"},
                               {"esctatitulo", "pEsCtaTitulo"},
                               {"idsucursal", "pIDSucursal"},
                               {"idempresa", "pIDEmpresa"},
                               {"esexenta", "pEsExenta"}});
    return id > 0 ? int(id) : -52;
}

}  // namespace

void registraContabilidadCatalogoBase() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaCuentasCatalogoMuestra;1"),
          {{"pNivelCuenta", K::Int64},
           {"pNumNivel", K::Int64},
           {"pPosicion", K::Int64},
           {"pNumCuenta", K::Text},
           {"pNomCuenta", K::Text},
           {"pNomCuentaFijo", K::Text},
           {"pNaturaleza", K::Text},
           {"pTipoCuenta", K::Text},
           {"pIDAntecesor", K::Int64},
           {"pIDCtaMayor", K::Int64},
           {"pIDCtaTitulo", K::Int64},
           {"pEsCtaMayor", K::Boolean},
           {"pEsCtaTitulo", K::Boolean},
           {"pIDSucursal", K::Int64},
           {"pIDEmpresa", K::Int64},
           {"pEsExenta", K::Boolean}},
          altaCuentasCatalogoMuestra);
}

}  // namespace qv::procedures
