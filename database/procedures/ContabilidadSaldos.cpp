// Balances computed in the database: a customer's pending balance, the
// results of earlier years and the opening balance of a customer or supplier
// at a date.
#include "database/procedures/ContabilidadComun.h"

#include <algorithm>
#include <cstdint>

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::valor;

// Whole units, rounded half away from zero, of ten-thousandths: what an
// integer result can carry.
int unidades(qint64 diezmilesimos) {
    const qint64 u = (diezmilesimos >= 0 ? diezmilesimos + 5000 : diezmilesimos - 5000) / 10000;
    return int(std::clamp<qint64>(u, INT32_MIN, INT32_MAX));
}

// What the customer still owes on its active invoices.
int saldoPendClientes(db::ProcContext &ctx) {
    const qint64 saldo =
        valor(ctx.conn,
              QStringLiteral("SELECT CAST(SUM(saldoapagar) AS BIGINT) AS s FROM facturas WHERE idcliente = :c "
                             "AND tipofactura = 'Cliente' AND estadofactura = 'Activo' AND saldoapagar > 0"),
              {{"c", ctx.value(QStringLiteral("pIDCliente"))}}, 0)
            .toLongLong();
    ctx.setOutput(QStringLiteral("pSaldoaPagar"), Currency::fromRaw(saldo));
    return 1;
}

// The results (income less costs and expenses) of the company's branch in
// the years before the given one, as posted before their annual closings
// moved them to capital.
int resultadosEjAnt(db::ProcContext &ctx) {
    const qint64 r =
        valor(ctx.conn,
              QStringLiteral("SELECT CAST(SUM(abono - cargo) AS BIGINT) AS r FROM vista_cuentas_saldos "
                             "WHERE upper(tipocuenta) = 'RESULTADOS' AND ejercicio < :y AND ejerciciocierre = 0 "
                             "AND idempresa = :e AND idsucursal = :s"),
              {{"y", ctx.value(QStringLiteral("pEjercicio"))},
               {"e", ctx.value(QStringLiteral("pIDEmpresa"))},
               {"s", ctx.value(QStringLiteral("pIDSucursal"))}},
              0)
            .toLongLong();
    return unidades(r);
}

// The balance of the person's ledger account before the date.
int saldoInicialCteProv(db::ProcContext &ctx) {
    const QString tipo = ctx.text(QStringLiteral("pTipoPersona")).trimmed().toUpper();
    QString cuenta;
    if (tipo == QLatin1String("CLIENTE"))
        cuenta = QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :p");
    else if (tipo == QLatin1String("PROVEEDOR"))
        cuenta = QStringLiteral("SELECT idcuentacontable FROM proveedores WHERE idproveedor = :p");
    else
        return 0;
    const qint64 id = valor(ctx.conn, cuenta, {{"p", ctx.value(QStringLiteral("pIDPersona"))}}, 0).toLongLong();
    if (id <= 0) return 0;
    const qint64 s = valor(ctx.conn,
                           QStringLiteral("SELECT CAST(SUM(saldo) AS BIGINT) AS s FROM vista_cuentas_saldos "
                                          "WHERE idcuentacontable = :c AND fecha < :f"),
                           {{"c", id}, {"f", ctx.date(QStringLiteral("pFecha"))}}, 0)
                         .toLongLong();
    return unidades(s);
}

}  // namespace

void registraContabilidadSaldos() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpSaldoPendClientes;1"),
          {{"pIDCliente", K::Integer}, {"pSaldoaPagar", K::Currency, db::ParamDir::Out}}, saldoPendClientes);
    r.add(QStringLiteral("fncResultadosEjAnt;1"),
          {{"pEjercicio", K::Integer}, {"pIDEmpresa", K::Integer}, {"pIDSucursal", K::Integer}}, resultadosEjAnt);
    r.add(QStringLiteral("stpSaldoInicialCteProv;1"),
          {{"pTipoPersona", K::Text}, {"pIDPersona", K::Integer}, {"pFecha", K::DateTime}}, saldoInicialCteProv);
}

}  // namespace qv::procedures
