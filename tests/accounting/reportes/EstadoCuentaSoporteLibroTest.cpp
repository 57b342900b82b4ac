// The employee-debtor statement read from the ledger: its "Saldo Total"
// agrees with the ledger balance of its subaccounts at the cut-off in both
// kinds of period, names with a quote included.
#include "accounting/reportes/EstadoCuentaSoporte.h"
#include "data/Tfunc.h"
#include "tests/accounting/reportes/ReportesFixture.h"

namespace {

class EstadoCuentaSoporteLibro : public qv::test::LibroMayor {
protected:
    // A subaccount of a major account, as the chart window would add it.
    void subcuenta(const char *mayor, int posicion, const QString &nombre) {
        exec(QStringLiteral(
                 "INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, "
                 "numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, "
                 "idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, usuario) "
                 "SELECT idempresa, idsucursal, nivelcuenta + 1, numnivel, :p, :num, :n, '', naturaleza, tipocuenta, "
                 "idcuentacontable, idcuentacontable, idctatitulo, 0, 0, esfiscal, 0, 'ADMIN' "
                 "FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :m"),
             {{"p", posicion},
              {"num", QStringLiteral("%1.%2").arg(QString::fromLatin1(mayor)).arg(posicion)},
              {"n", nombre},
              {"m", cuenta(QString::fromLatin1(mayor))}});
    }
};

TEST_F(EstadoCuentaSoporteLibro, EmployeeDebtorsTotalIsTheLedgerBalance) {
    const QString juan = QStringLiteral("JUAN O'HARA"), ana = QStringLiteral("ANA RUIZ");
    subcuenta("107", 1, juan);
    subcuenta("107", 2, ana);
    const auto par = [&](const QDate &dia, const char *deudor, const char *tipo, const char *importe,
                         const char *documento) {
        const int mov = f().SiguienteNumMovimiento();
        const bool cargo = qstrcmp(tipo, "Cargo") == 0;
        linea(mov, dia, deudor, tipo, importe, QStringLiteral("Diario"), mov, QString::fromLatin1(documento));
        linea(mov, dia, "102.1", cargo ? "Abono" : "Cargo", importe, QStringLiteral("Diario"), mov,
              QString::fromLatin1(documento));
    };
    par(QDate(2024, 1, 10), "107.1", "Cargo", "1000", "PRES PER");
    par(QDate(2024, 1, 15), "107.1", "Abono", "250", "NOM");
    par(QDate(2024, 2, 5), "107.1", "Abono", "300", "Pol");
    par(QDate(2024, 2, 20), "107.2", "Cargo", "400", "PRES PER");
    par(QDate(2024, 3, 1), "107.2", "Cargo", "999", "PRES PER");

    const qv::soporte::Familia &fam = *qv::soporte::familiaDe(QStringLiteral("DEUDORES EMPLEADOS"));
    const int mayor = cuenta(QStringLiteral("107"));
    const auto saldoLibro = [&](const QDate &dia) {
        return (func->SaldoCuentaAFecha(cuenta(QStringLiteral("107.1")), QDateTime(dia, QTime())).raw() +
                func->SaldoCuentaAFecha(cuenta(QStringLiteral("107.2")), QDateTime(dia, QTime())).raw());
    };
    qv::soporte::Periodo alDia;
    alDia.fechaCorte = QDate(2024, 2, 29);
    QString consulta;
    const auto ms = qv::soporte::leeMovimientos(business(), fam, mayor, {juan, ana}, alDia, &consulta);
    ASSERT_EQ(ms.size(), 4u);
    EXPECT_FALSE(consulta.contains(QLatin1String("HARA")));
    const qv::soporte::Estado e = qv::soporte::arma(fam, ms);
    EXPECT_EQ(e.total, saldoLibro(alDia.fechaCorte));
    EXPECT_EQ(e.total, 850 * 10000);
    EXPECT_EQ(e.renglones.front().celdas[0], juan);

    // February alone: the movements of the month, the balance from zero.
    qv::soporte::Periodo febrero;
    febrero.porPeriodo = true;
    febrero.ejercicio = 2024;
    febrero.mesIni = febrero.mesFin = 2;
    const qv::soporte::Estado feb =
        qv::soporte::arma(fam, qv::soporte::leeMovimientos(business(), fam, mayor, {juan, ana}, febrero));
    EXPECT_EQ(feb.total, saldoLibro(QDate(2024, 2, 29)) - saldoLibro(QDate(2024, 1, 31)));
    EXPECT_EQ(feb.total, 100 * 10000);
    // Only the names given are read.
    EXPECT_EQ(qv::soporte::leeMovimientos(business(), fam, mayor, {ana}, alDia).size(), 1u);
}

}  // namespace
