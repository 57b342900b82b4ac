/*
 * Spreads typed bank vouchers over the open customer invoices of a range of months and saves them
 * one at a time. The two readers share one filter; GuardaFichas calls each of them once, checks
 * every voucher it takes with revisaFicha, gathers the invoices the voucher can reach and hands
 * them to the deposit window's spread and save. After each save the balances held in memory are
 * lowered, so the next voucher starts where the last one stopped. The caller's deposit state e_ is
 * refilled for each voucher and brings back its new id.
 */
#include "treasury/vtagral/DepositosDirectos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/Reparto.h"
#include "treasury/depositos/ContabilidadCobro.h"

using qv::Currency;
using qv::Rate;
using qv::depositos::FilaFactura;

namespace qv::vtagral {
namespace {

// The invoices of the range: the dates of its months, so an index on the
// date serves the filter on both engines.
QString filtroRango() {
    // The four named marks here have to match the names bindRango fills; a condition added with a
    // new mark needs its bind there.
    return QStringLiteral(
        " FROM vista_facturas_datos_principales WHERE tipofactura = 'Cliente' "
        "AND fechafactura >= :desde AND fechafactura < :hasta "
        "AND idempresa = :emp AND idsucursal = :suc");
}

void bindRango(db::Query &q, const RangoFacturas &r) {
    const QDate desde(r.ejercicio, r.mesIni, 1);
    // The upper limit is the first day after the range and is itself left out, so invoices of the
    // last day count whatever their time. Months 11 to 12 of 2024 give 2024-11-01 up to, but not
    // including, 2025-01-01. Both callers test valido() first, since a month outside 1 to 12 would
    // make an invalid date.
    const QDate hasta = QDate(r.ejercicio, r.mesFin, 1).addMonths(1);
    q.bind(QStringLiteral("desde"), desde.startOfDay())
        .bind(QStringLiteral("hasta"), hasta.startOfDay())
        .bind(QStringLiteral("emp"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("suc"), dbmAdministrativo->IDSucursal);
}

// What an invoice's balance is worth in the account's currency, to know how
// many invoices a voucher may reach.
Currency valorEnCuenta(const FilaFactura &f, Rate tipoCambio, bool enPesos) {
    // A balance of 100 dollars at a rate of 17.50 counts as 1,750 pesos for a peso account.
    if (f.enDolares.value_or(false) && enPesos) return qv::enPesos(f.saldo, tipoCambio);
    return f.saldo;
}

}  // namespace

Currency SaldoFacturasPeriodo(const RangoFacturas &r, const QString &tipoVenta) {
    if (!r.valido()) return {};
    const QString tipo = tipoVenta.trimmed().toUpper();
    const bool filtra = !tipo.isEmpty() && tipo != QLatin1String("TODOS");
    db::Query q(dbmAdministrativo->cnnAdministrativo,
                QStringLiteral("SELECT SUM(saldoapagar) AS saldo") + filtroRango() +
                    (filtra ? QStringLiteral(" AND UPPER(TRIM(tipopago)) = :tipo") : QString()));
    bindRango(q, r);
    if (filtra) q.bind(QStringLiteral("tipo"), tipo);
    q.open();
    return q.eof() ? Currency() : q.field(QStringLiteral("saldo")).asCurrency();
}

std::vector<FilaFactura> FacturasAbiertas(const RangoFacturas &r, const QList<int> &excluidos, bool enPesos) {
    std::vector<FilaFactura> filas;
    if (!r.valido()) return filas;
    // The excluded ids are bound one by one: never text typed into SQL.
    QStringList marcas;
    // Two excluded customers give "NOT IN (:x0,:x1)". With an empty list the whole condition is
    // left out, because an empty NOT IN list is not valid SQL. The bind loop below has to build
    // the same names.
    for (int i = 0; i < excluidos.size(); ++i) marcas << QStringLiteral(":x%1").arg(i);
    // The inner SELECT takes the first matching ledger line of the invoice; its LIMIT 1 keeps it
    // to a single value. The final order by date and id is what makes GuardaFichas pay the oldest
    // invoice first.
    db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT idfactura, fechafactura, serie, numfactura, numfaccomp, idcliente, totalpagar, "
                       "iva, saldoapagar, tipomoneda, tipocambio, ieps, idvendedor, "
                       "(SELECT c.nomcuentafijo FROM vista_contabilidad c WHERE c.iddocumento = "
                       "vista_facturas_datos_principales.idfactura AND c.documento = 'Fac' "
                       "AND c.nomctamayorfijo = 'IVA POR COBRAR' AND c.nomcuentafijo <> '0' "
                       "ORDER BY c.idcontabilidad LIMIT 1) AS nomctaiva") +
            filtroRango() + QStringLiteral(" AND saldoapagar > 0") +
            (marcas.isEmpty() ? QString() : QStringLiteral(" AND idcliente NOT IN (") + marcas.join(u',') + u')') +
            QStringLiteral(" ORDER BY fechafactura, idfactura"));
    bindRango(q, r);
    for (int i = 0; i < excluidos.size(); ++i) q.bind(QStringLiteral("x%1").arg(i), excluidos[i]);
    for (q.open(); !q.eof(); q.next()) {
        FilaFactura f;
        f.idFactura = q.field(QStringLiteral("idfactura")).asInteger();
        f.numFacComp = q.field(QStringLiteral("serie")).asString().trimmed() +
                       q.field(QStringLiteral("numfactura")).asString().trimmed();
        f.fecha = q.field(QStringLiteral("fechafactura")).asDate();
        f.idCliente = q.field(QStringLiteral("idcliente")).asInteger();
        f.importe = q.field(QStringLiteral("totalpagar")).asCurrency();
        f.iva = q.field(QStringLiteral("iva")).asCurrency();
        f.saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
        // The comparison is exact, accent and capital included; every other text counts as not in
        // dollars.
        f.enDolares = q.field(QStringLiteral("tipomoneda")).asString() == QStringLiteral("Dólares");
        // @choice As in the deposit window, an invoice is paid in the bank
        // account's currency: a dollar invoice into a peso account is valued
        // at the day's rate and its exchange difference posted as that
        // window posts it.
        f.sePagaEnPesos = enPesos;
        f.tipoCambio = q.field(QStringLiteral("tipocambio")).asRate();
        f.nomCtaIVA = q.field(QStringLiteral("nomctaiva")).asString().trimmed();
        f.ieps = q.field(QStringLiteral("ieps")).asCurrency();
        f.idVendedor = q.field(QStringLiteral("idvendedor")).asInteger();
        filas.push_back(std::move(f));
    }
    return filas;
}

bool GuardadoDirecto::revisaFicha(const FichaDirecta &f) {
    const QString n = QString::number(f.numFicha);
    QString &m = MensajeErrores;
    // The result is judged by whether the message grew, so text collected earlier is not taken for
    // a fault of this voucher. All the faults are gathered before returning, not just the first.
    const qsizetype antes = m.size();
    if (f.numFicha <= 0) m += QStringLiteral("Se Debe capturar el número de la ficha, verifique. ");
    if (!f.fecha.isValid() || f.fecha <= QDate(1900, 1, 1))
        m += QStringLiteral("La ficha debe tene una fecha válida, verifique (") + n + QStringLiteral("). ");
    else {
        if (f.fecha.year() != e_.Ejercicio)
            m += QStringLiteral("La fecha debe pertenecer al ejercicio del depósito, verifique (") + n +
                 QStringLiteral("). ");
        if (f.fecha.month() != e_.Mes)
            m +=
                QStringLiteral("La fecha debe pertenecer al mes del depósito, verifique (") + n + QStringLiteral("). ");
    }
    if (f.importe <= Currency())
        m += QStringLiteral("Debe capturar el valor de la ficha, verifique (") + n + QStringLiteral("). ");
    return m.size() == antes;
}

bool GuardadoDirecto::GuardaFichas(std::vector<FichaDirecta> &fichas) {
    MensajeErrores.clear();
    FichaAjustada = false;
    // The open invoices are read once: each saved voucher lowers their
    // balances here as it lowered them in the database.
    std::vector<FilaFactura> abiertas = FacturasAbiertas(rango_, excluidos_, e_.cuentaEnPesos());
    // The balance that caps each voucher: read once, then lowered by what
    // each saved voucher paid (the same amounts its register rows took off).
    Currency saldo = SaldoFacturasPeriodo(rango_);
    // Position of the first invoice that still has a balance. It never moves back, since saved
    // vouchers only lower balances.
    size_t cursor = 0;
    // Counts the vouchers that reach the save, not the grid rows: a skipped row does not advance
    // it.
    int indice = 0;
    for (FichaDirecta &f : fichas) {
        FichaAjustada = false;
        // A row that already has an id was saved before; skipping it lets the same list be passed
        // again after a failure without saving a voucher twice.
        if (f.importe <= Currency() || f.idFicha > 0) continue;
        const QString n = QString::number(f.numFicha);
        if (!revisaFicha(f)) return false;
        Currency valor = f.importe;
        if (saldo <= Currency()) {
            MensajeErrores += QStringLiteral("El saldo de las facturas del mes, ya llegó a cero, verifique (") + n +
                              QStringLiteral("). ");
            return false;
        }
        if (saldo < valor) {
            // With 800 left and a voucher of 1,000, 800 is saved and the flag is set. The amount
            // in the caller's list stays as typed.
            valor = saldo;
            FichaAjustada = true;
        }
        while (cursor < abiertas.size() && abiertas[cursor].saldo <= Currency()) ++cursor;
        // The invoices the voucher may reach, oldest first.
        std::vector<FilaFactura> filas;
        Currency alcanza;
        bool faltaTipoCambio = false;
        // Stops as soon as the reach covers the voucher. For 1,000 and balances of 600, 300 and
        // 500 it takes all three, a reach of 1,400, and the spread then settles how much the last
        // one gets.
        for (size_t i = cursor; i < abiertas.size() && alcanza < valor; ++i) {
            if (abiertas[i].saldo <= Currency()) continue;
            // A copy, so the spread can write its results into it while the list of open invoices
            // keeps its own balance until the save succeeds.
            FilaFactura fila = abiertas[i];
            if (fila.enDolares.value_or(false) && e_.TipoCambio <= Rate()) faltaTipoCambio = true;
            alcanza += valorEnCuenta(fila, e_.TipoCambio, e_.cuentaEnPesos());
            filas.push_back(std::move(fila));
        }
        if (faltaTipoCambio) {
            MensajeErrores += QStringLiteral("Debe especificarse el tipo de cambio del día del depósito. ");
            return false;
        }
        e_.NumFicha = f.numFicha;
        e_.FechaFicha = f.fecha;
        e_.Dia = f.fecha.day();
        e_.ValorFicha = valor;
        e_.SePagaEnPesos = e_.cuentaEnPesos();
        e_.IDFicha = 0;
        e_.HayErrores = false;
        // The deposit window's own spread: each invoice up to its balance.
        depositos::reparteFacturas(e_, filas);
        depositos::GuardadoFicha g(e_);
        g.numeroTecleado = true;
        g.guardadores =
            depositos::guardadoresBase([&filas](depositos::EstadoDeposito &est, depositos::ContabilidadCobro &c) {
                depositos::GuardaCobranzaFacturas(est, filas, c);
            });
        // The index is captured by value, so the increment that follows does not change what the
        // hook receives.
        if (fallaEn) g.fallaEn = [this, indice](depositos::GuardadoFicha::Paso p) { return fallaEn(indice, p); };
        ++indice;
        if (!g.guarda()) {
            MensajeErrores += g.mensajes.join(u' ').trimmed() + QStringLiteral(" (") + n + QStringLiteral("). ");
            return false;
        }
        f.idFicha = e_.IDFicha;
        // filas was taken from abiertas in the same order, starting at the cursor, so walking both
        // forward finds every match without searching from the start again.
        for (size_t i = 0, j = cursor; i < filas.size(); ++i, ++j) {
            while (abiertas[j].idFactura != filas[i].idFactura) ++j;
            const bool mismaMoneda = filas[i].enDolares.value_or(false) || e_.SePagaEnPesos;
            // When an invoice not in dollars is paid from an account not in pesos, the amount
            // collected is turned into pesos before it is taken off: 100 at a rate of 18 lowers
            // the balance by 1,800. In the other cases it is subtracted as it stands.
            const Currency pagado = mismaMoneda ? filas[i].cobrado : enPesos(filas[i].cobrado, e_.TipoCambio);
            abiertas[j].saldo -= pagado;
            saldo -= pagado;
        }
    }
    return true;
}

}  // namespace qv::vtagral
