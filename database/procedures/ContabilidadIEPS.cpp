// The IEPS split of an expense: a total that carries IEPS (a special tax on
// production and services, charged on the subtotal at the rate of the
// expense's account) broken into its subtotal and IEPS; the IVA, charged on
// the subtotal plus the IEPS, is the caller's.
#include "database/procedures/ContabilidadComun.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using D = db::ParamDir;
using conta::valor;

// amount × num ÷ den rounded to cents, half away from zero, as
// ten-thousandths: the product in 128 bits, divided once.
Currency centavos(Currency importe, __int128 num, __int128 den) {
    const __int128 n = __int128(importe.raw()) * num;  // ten-thousandths × num
    const __int128 d = den * 100;                      // to cents
    const bool negativo = (n < 0) != (d < 0);
    const __int128 an = n < 0 ? -n : n, ad = d < 0 ? -d : d;
    const __int128 cents = (an + ad / 2) / ad;
    return Currency::fromRaw(qint64(negativo ? -cents : cents) * 100);
}

// Inputs: the expense account, the IVA rate (16 for 16 %), the IVA and the
// total.  The IVA as given is taken out of the total; when none is given the
// total is taken to carry it at that rate, so what the caller leaves over
// after subtotal and IEPS is that IVA.  The rest is the subtotal plus its
// IEPS at the account's rate; the IEPS takes the cent the rounding leaves.
// An account without an IEPS rate leaves it all as subtotal.  Nothing is
// withheld on such an expense: both withheld amounts come back as 0.  Every
// figure is exact: the rates as Currency and Rate counts, each division
// done once in integers.
int calcDesgIEPS(db::ProcContext &ctx) {
    const Rate porcIEPS = Rate::fromRaw(
        valor(ctx.conn,
              QStringLiteral("SELECT porcentajeieps FROM \"cuentas contables ieps\" WHERE idcuentacontable = :c"),
              {{"c", ctx.value(QStringLiteral("pIDCuentaContable"))}}, 0)
            .toLongLong());
    const Currency porcIVA = ctx.currency(QStringLiteral("pPorcIVA"));
    const Currency iva = ctx.currency(QStringLiteral("pIVA"));
    const Currency total = ctx.currency(QStringLiteral("pTotal"));

    // base = total × 100 ÷ (100 + IVA %), the rate in ten-thousandths.
    Currency base;
    if (iva > Currency()) base = total - iva;
    else if (porcIVA > Currency()) base = centavos(total, 100 * Currency::Scale, 100 * Currency::Scale + porcIVA.raw());
    else base = total;
    if (base < Currency()) base = Currency();
    // subtotal = base × 100 ÷ (100 + IEPS %), the rate in 10^-10 units.
    const Currency subtotal =
        porcIEPS > Rate() ? centavos(base, __int128(100) * Rate::Scale, __int128(100) * Rate::Scale + porcIEPS.raw())
                          : base;

    ctx.setOutput(QStringLiteral("pSubtotal"), subtotal);
    ctx.setOutput(QStringLiteral("pIEPS"), base - subtotal);
    ctx.setOutput(QStringLiteral("pRetIVA"), Currency());
    ctx.setOutput(QStringLiteral("pRetISR"), Currency());
    ctx.setOutput(QStringLiteral("pPorcIEPS"), porcIEPS > Rate() ? porcIEPS : Rate());
    return 1;
}

}  // namespace

void registraContabilidadIEPS() {
    db::ProcedureRegistry::instance().add(QStringLiteral("stpCalcDesgIEPS;1"),
                                          {{"pIDCuentaContable", K::Int64},
                                           {"pPorcIVA", K::Currency},
                                           {"pIVA", K::Currency},
                                           {"pTotal", K::Currency},
                                           {"pSubtotal", K::Currency, D::InOut},
                                           {"pIEPS", K::Currency, D::InOut},
                                           {"pRetIVA", K::Currency, D::InOut},
                                           {"pRetISR", K::Currency, D::InOut},
                                           {"pPorcIEPS", K::Rate, D::InOut}},
                                          calcDesgIEPS);
}

}  // namespace qv::procedures
