// Balances and sums of ledger accounts, year balances, statement and entry
// balances, and the highest numbers under a parent account.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"

namespace {

qv::Currency importe(qv::db::Query &q, const char *campo) {
    if (q.eof()) return {};
    const qv::db::Field f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? qv::Currency() : f.asCurrency();
}

}  // namespace

qv::Currency Tfunc::sumaPeriodo(const char *columna, const char *clave, int id, int ejercicioIni, int ejercicioFin,
                                int mesIni, int mesFin) {
    // Year and month ranges are independent: months 3 to 5 of each year.
    // Every such line lies between the first month of the first year and
    // the end of the last month of the last year: that date range narrows
    // the search to the account's lines of the period (by the ledger's
    // account and date index) before the year and month are tested.
    const bool acotado = ejercicioIni > 0 && ejercicioIni <= ejercicioFin && mesIni >= 1 && mesIni <= mesFin && mesFin <= 12;
    qv::db::Query q(Conexion(),
                    QStringLiteral("SELECT CAST(SUM(%1) AS BIGINT) AS %1 FROM vista_cuentas_saldos WHERE %2 = :id%3 "
                                   "AND year(fecha) BETWEEN :y1 AND :y2 AND month(fecha) BETWEEN :m1 AND :m2")
                        .arg(QString::fromLatin1(columna), QString::fromLatin1(clave),
                             acotado ? QStringLiteral(" AND fecha >= :desde AND fecha < :hasta") : QString()));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("y1"), ejercicioIni)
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
    // Lines dated on the day count: everything before the next day.
    qv::db::Query q(Conexion(), QStringLiteral("SELECT CAST(SUM(saldo) AS BIGINT) AS saldo FROM vista_cuentas_saldos "
                                               "WHERE %1 = :id AND fecha < :siguiente")
                                    .arg(QString::fromLatin1(clave)));
    q.bind(QStringLiteral("id"), id).bind(QStringLiteral("siguiente"), fecha.date().addDays(1));
    q.open();
    return importe(q, "saldo");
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
    qv::db::Query q(Conexion(), QStringLiteral("SELECT saldo FROM vista_saldos_ejercicio "
                                               "WHERE ejercicio = :y AND tiposaldo = :t"));
    q.bind(QStringLiteral("y"), ejercicio).bind(QStringLiteral("t"), tipoSaldo);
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

int Tfunc::MaxNumNivelPorAntecesor(int idAntecesor) {
    return maximoPorAntecesor("numnivel", idAntecesor);
}

int Tfunc::MaxPosicionPorAntecesor(int idAntecesor) {
    return maximoPorAntecesor("posicion", idAntecesor);
}
