// Balances and sums of ledger accounts, year balances, statement and entry
// balances, and the highest numbers under a parent account.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tconta.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <memory>

namespace {

qv::Currency importe(qv::db::Query &q, const char *campo) {
    if (q.eof()) return {};
    const qv::db::Field f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? qv::Currency() : f.asCurrency();
}

// A test of a line's type that compares the exact spelling first, so the
// case-blind comparison runs only for a line written some other way.
QString esTipo(const char *columna, const char *tipo) {
    const QString c = QString::fromLatin1(columna), t = QString::fromLatin1(tipo);
    const QString otro = t == QLatin1String("Cargo") ? QStringLiteral("Abono") : QStringLiteral("Cargo");
    return QStringLiteral("(%1 = '%2' OR (%1 <> '%3' AND upper(%1) = '%4'))").arg(c, t, otro, t.toUpper());
}

}  // namespace

qv::Currency Tfunc::sumaPeriodo(const char *columna, const char *clave, int id, int ejercicioIni, int ejercicioFin,
                                int mesIni, int mesFin) {
    // The sum reads the ledger itself rather than vista_cuentas_saldos (whose
    // cargo and abono it repeats): the ledger's (account, date, type, amount)
    // index then answers it without touching the table.  A major account's
    // lines are those of the accounts it groups, itself included, as the view
    // gives them.
    //
    // Year and month ranges are independent: months 3 to 5 of each year.
    // Every such line lies between the first month of the first year and the
    // end of the last month of the last year: that date range narrows the
    // search to the account's lines of the period before the year and month
    // are tested.
    const bool acotado = ejercicioIni > 0 && ejercicioIni <= ejercicioFin && mesIni >= 1 && mesIni <= mesFin && mesFin <= 12;
    const bool mayor = qstrcmp(clave, "idctamayor") == 0;
    const QString cuentas =
        mayor ? QStringLiteral("idcuentacontable IN (SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                               "WHERE (esctamayor = 1 AND idcuentacontable = :id) OR (esctamayor = 0 AND idctamayor = :id))")
              : QStringLiteral("idcuentacontable = :id AND EXISTS (SELECT 1 FROM \"catalogo cuentas contables\" c "
                               "WHERE c.idcuentacontable = :id)");
    // One year, or whole years: the date range is the period itself.
    const bool contiguo = acotado && (ejercicioIni == ejercicioFin || (mesIni == 1 && mesFin == 12));
    const QString tipoLinea = esTipo("tipomovimiento", qstrcmp(columna, "cargo") == 0 ? "Cargo" : "Abono");
    QString sql = QStringLiteral("SELECT CAST(SUM(importe) AS BIGINT) AS %1 FROM contabilidad WHERE %2 AND %3")
                      .arg(QString::fromLatin1(columna), cuentas, tipoLinea);
    if (acotado) sql += QStringLiteral(" AND fecha >= :desde AND fecha < :hasta");
    if (!contiguo) sql += QStringLiteral(" AND year(fecha) BETWEEN :y1 AND :y2 AND month(fecha) BETWEEN :m1 AND :m2");
    qv::db::Query q(Conexion(), sql);
    q.bind(QStringLiteral("id"), id);
    if (!contiguo)
        q.bind(QStringLiteral("y1"), ejercicioIni)
            .bind(QStringLiteral("y2"), ejercicioFin)
            .bind(QStringLiteral("m1"), mesIni)
            .bind(QStringLiteral("m2"), mesFin);
    if (acotado)
        q.bind(QStringLiteral("desde"), QDate(ejercicioIni, mesIni, 1))
            .bind(QStringLiteral("hasta"), QDate(ejercicioFin, mesFin, 1).addMonths(1));
    q.open();
    return importe(q, columna);
}

qv::Currency Tfunc::SumaAbonoCtaMayorPeriodo(int idCtaMayor, int ejercicioIni, int ejercicioFin, int mesIni,
                                             int mesFin) {
    return sumaPeriodo("abono", "idctamayor", idCtaMayor, ejercicioIni, ejercicioFin, mesIni, mesFin);
}

qv::Currency Tfunc::SumaCargoCtaMayorPeriodo(int idCtaMayor, int ejercicioIni, int ejercicioFin, int mesIni,
                                             int mesFin) {
    return sumaPeriodo("cargo", "idctamayor", idCtaMayor, ejercicioIni, ejercicioFin, mesIni, mesFin);
}

qv::Currency Tfunc::SumaCargoCuentaPeriodo(int idCuenta, int ejercicioIni, int ejercicioFin, int mesIni, int mesFin) {
    return sumaPeriodo("cargo", "idcuentacontable", idCuenta, ejercicioIni, ejercicioFin, mesIni, mesFin);
}

qv::Currency Tfunc::saldoAFecha(const char *clave, int id, const QDateTime &fecha) {
    // The ledger itself over its (account, date, type, amount) index, per
    // account, then each account's nature: a "Deudora" account's balance is
    // its cargos less the rest, an "Acreedora" one's its abonos less the rest
    // (as vista_cuentas_saldos gives it).  Lines dated on the day count:
    // everything before the next day.
    const bool mayor = qstrcmp(clave, "idctamayor") == 0;
    if (!mayor) {
        // One account: its nature, then one sum in the index's order.
        qv::db::Query n(Conexion(), QStringLiteral("SELECT upper(naturaleza) AS naturaleza FROM "
                                                   "\"catalogo cuentas contables\" WHERE idcuentacontable = :id"));
        n.bind(QStringLiteral("id"), id);
        n.open();
        if (n.eof()) return {};
        const bool acreedora = n.field(QStringLiteral("naturaleza")).asString() == QLatin1String("ACREEDORA");
        n.close();
        qv::db::Query q(Conexion(), QStringLiteral("SELECT CAST(SUM(CASE WHEN %1 THEN importe ELSE -importe END) "
                                                   "AS BIGINT) AS saldo FROM contabilidad WHERE idcuentacontable = :id "
                                                   "AND fecha < :siguiente")
                                        .arg(esTipo("tipomovimiento", acreedora ? "Abono" : "Cargo")));
        q.bind(QStringLiteral("id"), id).bind(QStringLiteral("siguiente"), fecha.date().addDays(1));
        q.open();
        return importe(q, "saldo");
    }
    const QString cuentas =
        mayor ? QStringLiteral("co.idcuentacontable IN (SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                               "WHERE (esctamayor = 1 AND idcuentacontable = :id) OR (esctamayor = 0 AND idctamayor = :id))")
              : QStringLiteral("co.idcuentacontable = :id");
    qv::db::Query q(Conexion(),
                    QStringLiteral("SELECT upper(c.naturaleza) AS naturaleza, s.cargo, s.abono, s.total FROM "
                                   "(SELECT co.idcuentacontable, "
                                   "CAST(SUM(CASE WHEN %2 THEN co.importe ELSE 0 END) AS BIGINT) AS cargo, "
                                   "CAST(SUM(CASE WHEN %3 THEN co.importe ELSE 0 END) AS BIGINT) AS abono, "
                                   "CAST(SUM(co.importe) AS BIGINT) AS total FROM contabilidad co WHERE %1 "
                                   "AND co.fecha < :siguiente GROUP BY co.idcuentacontable) s "
                                   "JOIN \"catalogo cuentas contables\" c ON c.idcuentacontable = s.idcuentacontable")
                        .arg(cuentas, esTipo("co.tipomovimiento", "Cargo"), esTipo("co.tipomovimiento", "Abono")));
    q.bind(QStringLiteral("id"), id).bind(QStringLiteral("siguiente"), fecha.date().addDays(1));
    q.open();
    qint64 saldo = 0;
    for (; !q.eof(); q.next()) {
        auto v = [&](const char *c) {
            const qv::db::Field f = q.field(QString::fromLatin1(c));
            return f.isNull() ? qint64(0) : f.asInt64();
        };
        const qint64 propio =
            q.field(QStringLiteral("naturaleza")).asString() == QLatin1String("ACREEDORA") ? v("abono") : v("cargo");
        saldo += 2 * propio - v("total");
    }
    return qv::Currency::fromRaw(saldo);
}

qv::Currency Tfunc::SaldoCuentaAFecha(int idCuenta, const QDateTime &fecha) {
    return saldoAFecha("idcuentacontable", idCuenta, fecha);
}

qv::Currency Tfunc::SaldoCtaMayorAFecha(int idCtaMayor, const QDateTime &fecha) {
    return saldoAFecha("idctamayor", idCtaMayor, fecha);
}

qv::Currency Tfunc::SaldoCuentaTotal(int idCuenta) {
    qv::db::Query q(Conexion(), QStringLiteral("SELECT CAST(SUM(saldo) AS BIGINT) AS saldo FROM vista_cuentas_saldos "
                                               "WHERE idcuentacontable = :id"));
    q.bind(QStringLiteral("id"), idCuenta);
    q.open();
    return importe(q, "saldo");
}

qv::Currency Tfunc::SaldoEjercicio(const QString &tipoSaldo, int ejercicio) {
    // The balance of the current company and branch, as the year-balance
    // procedure keeps it: another company's is never read.
    qv::db::Query q(Conexion(), QStringLiteral("SELECT saldo FROM vista_saldos_ejercicio "
                                               "WHERE ejercicio = :y AND tiposaldo = :t AND idempresa = :e "
                                               "AND idsucursal = :s ORDER BY idsaldoejercicio DESC LIMIT 1"));
    q.bind(QStringLiteral("y"), ejercicio)
        .bind(QStringLiteral("t"), tipoSaldo)
        .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.open();
    const qv::Currency s = importe(q, "saldo");
    return s.raw() > 0 ? s : qv::Currency();
}

qv::Currency Tfunc::SaldoActualEstadoCuenta(int idBancoCuenta, int ejercicio, int mes) {
    qv::db::Query q(Conexion(), QStringLiteral("SELECT saldoactual FROM \"estados cuenta\" WHERE idbancocuenta = :b "
                                               "AND ejercicio = :y AND mes = :m AND idempresa = :e "
                                               "AND idsucursal = :s"));
    q.bind(QStringLiteral("b"), idBancoCuenta)
        .bind(QStringLiteral("y"), ejercicio)
        .bind(QStringLiteral("m"), mes)
        .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.open();
    const qv::Currency s = importe(q, "saldoactual");
    return s.raw() > 0 ? s : qv::Currency();
}

qv::Currency Tfunc::SaldoAPagarPolizaIMSS(int idPoliza, const QString &tipo) {
    QString sql;
    if (tipo == QLatin1String("IMSS"))
        sql = QStringLiteral("SELECT saldoapagarimss AS saldo FROM vista_polizas_imss WHERE idpoliza = :p");
    else if (tipo == QLatin1String("Infonavit"))
        sql = QStringLiteral("SELECT saldoapagarinfo AS saldo FROM vista_polizas_infonavit WHERE idpoliza = :p");
    else if (tipo == QLatin1String("IMSS e Infonavit"))
        sql = QStringLiteral("SELECT saldoapagar AS saldo FROM vista_polizas WHERE idpoliza = :p");
    else
        return {};  // no other kind has a balance to pay
    qv::db::Query q(Conexion(), sql);
    q.bind(QStringLiteral("p"), idPoliza);
    q.open();
    return importe(q, "saldo");
}

int Tfunc::maximoPorAntecesor(const char *columna, int idAntecesor) {
    qv::db::Query q(Conexion(), QStringLiteral("SELECT MAX(%1) AS %1 FROM vista_cuentas_contables "
                                               "WHERE idempresa = :e AND idantecesor = :a")
                                    .arg(QString::fromLatin1(columna)));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("a"), idAntecesor);
    q.open();
    if (q.eof()) return 0;
    const qv::db::Field f = q.field(QString::fromLatin1(columna));
    return f.isNull() ? 0 : f.asInteger();
}

int Tfunc::MaxPosicionPorAntecesor(int idAntecesor) {
    return maximoPorAntecesor("posicion", idAntecesor);
}

namespace {

const stpw::Wrapper wSaldoPendClientes{
    .procedure = "stpSaldoPendClientes;1",
    .params = {"pIDCliente"},
    .report = stpw::Report::Nothing,
};

const stpw::Wrapper wResultadosEjAnt{
    .procedure = "fncResultadosEjAnt;1",
    .params = {"pEjercicio", {"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}},
    .report = stpw::Report::Nothing,
};

}  // namespace

qv::Currency Tfunc::SaldoBancoCHPos(const QDateTime &fecha) {
    std::unique_ptr<Tconta> propio;
    Tconta *c = &contaOPropia(propio);
    qv::db::Query &q = c->SaldoBancoCHPos;
    q.close();
    q.bind(QStringLiteral("pFecha"), fecha.date());
    q.open();
    const qv::Currency s = importe(q, "saldo");
    q.close();
    return s;
}

qv::Currency Tfunc::SaldoPendClientes(int idCliente) {
    qv::Currency saldo;
    const int rv = Ejecuta(wSaldoPendClientes, {idCliente},
                           [&](qv::db::StoredProc &sp) { saldo = sp.outputCurrency(QStringLiteral("pSaldoaPagar")); });
    return rv == -5 && !MensajeError.isEmpty() ? qv::Currency(-5) : saldo;
}

qv::Currency Tfunc::ResultadosEjAnt(int ejercicio) {
    return qv::Currency(Ejecuta(wResultadosEjAnt, {ejercicio}));
}
