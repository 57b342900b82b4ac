// The IEPS split of an expense: a total that carries IEPS (a special tax on
// production and services, charged on the subtotal at the rate of the
// expense's account) broken into its subtotal and IEPS; the IVA, charged on
// the subtotal plus the IEPS, is the caller's.
#include "database/procedures/ContabilidadComun.h"

#include <cmath>

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using D = db::ParamDir;
using conta::valor;

// Pesos rounded to cents, half away from zero, as ten-thousandths.
Currency centavos(long double pesos) { return Currency::fromRaw(qint64(std::llround(pesos * 100.0L)) * 100); }

long double pesos(Currency c) { return static_cast<long double>(c.raw()) / Currency::Scale; }

// Inputs: the expense account, the IVA rate (16 for 16 %), the IVA and the
// total.  The IVA as given is taken out of the total; when none is given the
// total is taken to carry it at that rate, so what the caller leaves over
// after subtotal and IEPS is that IVA.  The rest is the subtotal plus its
// IEPS at the account's rate; the IEPS takes the cent the rounding leaves.
// An account without an IEPS rate leaves it all as subtotal.  Nothing is
// withheld on such an expense: both withheld amounts come back as 0.
int calcDesgIEPS(db::ProcContext &ctx) {
    const double porcIEPS =
        valor(ctx.conn,
              QStringLiteral("SELECT porcentajeieps FROM \"cuentas contables ieps\" WHERE idcuentacontable = :c"),
              {{"c", ctx.value(QStringLiteral("pIDCuentaContable"))}}, 0)
            .toDouble();
    const double porcIVA = ctx.number(QStringLiteral("pPorcIVA"));
    const Currency iva = ctx.currency(QStringLiteral("pIVA"));
    const Currency total = ctx.currency(QStringLiteral("pTotal"));

    Currency base;
    if (iva > Currency()) base = total - iva;
    else if (porcIVA > 0) base = centavos(pesos(total) / (1.0L + static_cast<long double>(porcIVA) / 100));
    else base = total;
    if (base < Currency()) base = Currency();
    const Currency subtotal =
        porcIEPS > 0 ? centavos(pesos(base) / (1.0L + static_cast<long double>(porcIEPS) / 100)) : base;

    ctx.setOutput(QStringLiteral("pSubtotal"), subtotal);
    ctx.setOutput(QStringLiteral("pIEPS"), base - subtotal);
    ctx.setOutput(QStringLiteral("pRetIVA"), Currency());
    ctx.setOutput(QStringLiteral("pRetISR"), Currency());
    ctx.setOutput(QStringLiteral("pPorcIEPS"), porcIEPS > 0 ? porcIEPS : 0.0);
    return 1;
}

}  // namespace

void registraContabilidadIEPS() {
    db::ProcedureRegistry::instance().add(QStringLiteral("stpCalcDesgIEPS;1"),
                                          {{"pIDCuentaContable", K::Int64},
                                           {"pPorcIVA", K::Float},
                                           {"pIVA", K::Currency},
                                           {"pTotal", K::Currency},
                                           {"pSubtotal", K::Currency, D::InOut},
                                           {"pIEPS", K::Currency, D::InOut},
                                           {"pRetIVA", K::Currency, D::InOut},
                                           {"pRetISR", K::Currency, D::InOut},
                                           {"pPorcIEPS", K::Float, D::InOut}},
                                          calcDesgIEPS);
}

}  // namespace qv::procedures
