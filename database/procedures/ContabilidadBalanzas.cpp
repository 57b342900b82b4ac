// The trial balance and the income statement of a period, laid out over the
// shared ledger aggregate (SaldosCuentas).
#include "database/procedures/SaldosCuentas.h"
#include "platform/db/ProcedureRegistry.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;

const QStringList kColumnas = {
    QStringLiteral("idcuentacontable"),  QStringLiteral("idctamayor"),     QStringLiteral("esctamayor"),
    QStringLiteral("posicionctamayor"),  QStringLiteral("numctamayor"),    QStringLiteral("nomctamayor"),
    QStringLiteral("nomctamayorfijo"),   QStringLiteral("posicion"),       QStringLiteral("numcuentacontable"),
    QStringLiteral("nomcuentacontable"), QStringLiteral("nomcuentafijo"),  QStringLiteral("naturaleza"),
    QStringLiteral("tipocuenta"),        QStringLiteral("saldoant"),       QStringLiteral("cargoact"),
    QStringLiteral("abonoact"),          QStringLiteral("saldoact"),       QStringLiteral("saldodeudorant"),
    QStringLiteral("saldoacredant"),     QStringLiteral("saldodeudoract"), QStringLiteral("saldoacredact")};

// One row per account; balances by nature ("saldoant", "saldoact") and split
// into their debit and credit side ("saldodeudor…", "saldoacred…"), every
// amount in ten-thousandths.
void escribe(db::ProcContext &ctx, const std::vector<saldos::Cuenta> &cuentas) {
    db::MemTable &t = ctx.rows();
    t.setColumns(kColumnas);
    const auto deudor = [](qint64 dMenosA) { return dMenosA > 0 ? dMenosA : 0; };
    const auto acreedor = [](qint64 dMenosA) { return dMenosA < 0 ? -dMenosA : 0; };
    for (const saldos::Cuenta &c : cuentas) {
        const qint64 fin = c.anterior + c.cargos - c.abonos;
        t.appendRow({c.id,
                     c.idMayor,
                     c.esMayor,
                     c.posicionMayor,
                     c.numMayor,
                     c.nomMayor,
                     c.nomMayorFijo,
                     c.posicion,
                     c.numero,
                     c.nombre,
                     c.nomFijo,
                     c.naturaleza,
                     c.tipoCuenta,
                     c.saldoAnt(),
                     c.cargos,
                     c.abonos,
                     c.saldoAct(),
                     deudor(c.anterior),
                     acreedor(c.anterior),
                     deudor(fin),
                     acreedor(fin)});
    }
    t.first();
}

// @choice The opening balance is every movement before the month (earlier
// years included); "pConSaldoInicial" adds the opening balances kept in the
// opening-balance register without being posted.  "pConCierreAnual" false
// leaves out the closing entries of the year asked for only: earlier years'
// closings stay, or their results would come back into the opening balance.
// Accounts without movement are not listed; the branch does not narrow the
// ledger (its accounts belong to the company).
int generarBalanzaComp(db::ProcContext &ctx) {
    saldos::Periodo p;
    p.idEmpresa = ctx.integer(QStringLiteral("pIDEmpresa"));
    p.ejercicio = ctx.integer(QStringLiteral("pEjercicio"));
    const int mes = ctx.integer(QStringLiteral("pMes"));
    if (mes < 1 || mes > 12) return -2;
    p.mesIni = p.mesFin = mes;
    p.conSaldoInicial = ctx.boolean(QStringLiteral("pConSaldoInicial"));
    p.conCierreAnual = ctx.boolean(QStringLiteral("pConCierreAnual"));
    p.soloMayores = ctx.boolean(QStringLiteral("pSoloMayores"));
    escribe(ctx, saldos::lee(ctx.conn, p));
    return 1;
}

// @choice The results accounts (type "Resultados") from January to the
// month, without the year-closing entries; no opening balance.
int generarEdoRes(db::ProcContext &ctx) {
    saldos::Periodo p;
    p.idEmpresa = ctx.integer(QStringLiteral("pIDEmpresa"));
    p.ejercicio = ctx.integer(QStringLiteral("pEjercicio"));
    const int mes = ctx.integer(QStringLiteral("pMes"));
    if (mes < 1 || mes > 12) return -2;
    p.mesIni = 1;
    p.mesFin = mes;
    p.conCierreAnual = false;
    p.soloResultados = true;
    p.soloMayores = ctx.boolean(QStringLiteral("pSoloMayores"));
    escribe(ctx, saldos::lee(ctx.conn, p));
    return 1;
}

}  // namespace

void registraContabilidadBalanzas() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpGenerarBalanzaComp;1"),
          {{"pIDEmpresa", K::Integer},
           {"pIDSucursal", K::Integer},
           {"pEjercicio", K::Integer},
           {"pMes", K::Integer},
           {"pConSaldoInicial", K::Boolean},
           {"pConCierreAnual", K::Boolean},
           {"pSoloMayores", K::Boolean}},
          generarBalanzaComp);
    r.add(QStringLiteral("stpGenerarEdoRes;1"),
          {{"pIDEmpresa", K::Integer},
           {"pIDSucursal", K::Integer},
           {"pEjercicio", K::Integer},
           {"pMes", K::Integer},
           {"pSoloMayores", K::Boolean}},
          generarEdoRes);
}

}  // namespace qv::procedures
