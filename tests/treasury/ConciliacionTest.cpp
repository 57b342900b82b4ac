// The reconciliation of a bank account's month: two months of history built
// through the write wrappers (a cheque cashed at once, one in transit cashed
// 3.50 dearer the month after, a deposit matched by amount and number, one in
// transit, a commission the books never took); each month's pending items,
// what is carried, and the book balance against the ledger's.
#include "data/Tqry.h"
#include "tests/data/TfuncFixture.h"

namespace {

using qv::Currency;

Currency importeConc(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

class Conciliacion : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        banco = int(uno(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE numbanco = 1")));
        gasto = f().IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
        saldoInicial = Currency::fromRaw(libros(QDate(2030, 1, 1)));
    }
    void TearDown() override {
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    // The ledger balance of the bank subaccount before the day.
    qint64 libros(const QDate &antes) {
        return uno(
            QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe "
                           "ELSE -importe END), 0) FROM contabilidad WHERE idcuentacontable = :c AND fecha < :f"),
            {{"c", banco}, {"f", QDateTime(antes, QTime(0, 0))}});
    }
    // One balanced operation on the bank subaccount; `deposito` takes money in.
    void poliza(const QDate &dia, bool deposito, const char *importe, int idCheque, const QString &referencia) {
        const int mov = f().SiguienteNumMovimiento();
        const auto lado = [&](const char *tipo, int cuenta) {
            ASSERT_GT(f().AltaContabilidad(1, mov, QString::fromLatin1(tipo), cuenta, importeConc(importe), idCheque,
                                           idCheque ? QStringLiteral("CH") : QStringLiteral("Diario"), idCheque,
                                           idCheque ? QStringLiteral("CH") : QString(), QStringLiteral("Diario"), 1,
                                           QDateTime(dia, QTime(10, 0)), dia.year(), dia.month(), 0,
                                           QStringLiteral("Prueba"), Currency(), false, QString(), QString(), 0, 0, 0,
                                           referencia, qv::Rate(), QString(), 0, QString(), 0),
                      0)
                << f().MensajeError.toStdString();
        };
        lado(deposito ? "Cargo" : "Abono", banco);
        lado(deposito ? "Abono" : "Cargo", gasto);
    }
    int cheque(int numero, const QDate &dia, const char *total) {
        Tfunc::Cheque c;
        c.idEmpresa = 1;
        c.idSucursal = 1;
        c.idBancoCuenta = banco;
        c.tipoCheque = QStringLiteral("Cheque");
        c.numCheque = numero;
        c.fecha = QDateTime(dia, QTime(10, 0));
        c.totalCheque = importeConc(total);
        c.beneficiario = QStringLiteral("PAPELERA DEL CENTRO");
        c.usuario = QStringLiteral("Prueba");
        const int id = f().AltaCheques(c);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        poliza(dia, false, total, id, QString::number(numero));
        return id;
    }
    // A statement line; the statement's closing balance follows it.
    void linea(int mes, int dia, const char *fijo, const char *cargo, const char *abono, int idCheque,
               const char *numero) {
        const int id = f().AltaEstadoCuenta(banco, 2030, mes, {}, {});
        Tfunc::EstadoCuentaDetalle l;
        l.idEstadoCuenta = id;
        l.fecha = QDateTime(QDate(2030, mes, dia), QTime(0, 0));
        l.idTipoMovimiento = f().IDTipoMovimientoPorFijo(QString::fromLatin1(fijo));
        l.numero = QString::fromLatin1(numero);
        l.referencia = QStringLiteral("Ref ") + l.numero;
        l.cargo = importeConc(cargo);
        l.abono = importeConc(abono);
        l.idCheque = idCheque;
        ASSERT_GT(f().AltaEstadoCuentaDetalles(l), 0) << f().MensajeError.toStdString();
        const qint64 saldo =
            uno(QStringLiteral("SELECT saldoactual FROM \"estados cuenta\" WHERE idestadocuenta = :e"), {{"e", id}});
        f().ActualizaSaldoActualEdoCta(id, Currency::fromRaw(saldo) + l.abono - l.cargo);
    }
    void abreMes(int mes, Currency saldoAnterior) {
        const int id = f().AltaEstadoCuenta(banco, 2030, mes, {}, {});
        f().ActualizaSaldoAnteriorEdoCta(id, saldoAnterior);
        f().ActualizaSaldoActualEdoCta(id, saldoAnterior);
    }
    // Each row of the reconciliation as "reference: pending column amount [carried]".
    QStringList pendientes(int idConciliacion) {
        static const char *const columnas[] = {"chtransitonocob",
                                               "retiroschequesnocontabilizados",
                                               "retirosotrosnocontabilizados",
                                               "retirospordifchnocontabilizados",
                                               "abonoscontanoretiradosporbanco",
                                               "depentransito",
                                               "otrosdepnocontabilizados"};
        qv::db::Query q(business(),
                        QStringLiteral("SELECT * FROM vista_conciliacion_bancaria_detalles "
                                       "WHERE idconciliacion = :i ORDER BY referenciaconta, referenciaedo"));
        q.bind(QStringLiteral("i"), idConciliacion);
        QStringList r;
        for (q.open(); !q.eof(); q.next()) {
            QString t = (q.field(QStringLiteral("referenciaconta")).asString().isEmpty()
                             ? q.field(QStringLiteral("referenciaedo")).asString()
                             : q.field(QStringLiteral("referenciaconta")).asString()) +
                        u':';
            for (const char *c : columnas)
                if (!q.field(QString::fromLatin1(c)).asCurrency().isZero())
                    t +=
                        u' ' + QString::fromLatin1(c) + u' ' + q.field(QString::fromLatin1(c)).asCurrency().toString(2);
            if (q.field(QStringLiteral("diferencia")).asCurrency() != Currency())
                t += QStringLiteral(" dif ") + q.field(QStringLiteral("diferencia")).asCurrency().toString(2);
            if (q.field(QStringLiteral("conciliacionanterior")).asInteger())
                t += QStringLiteral(" ant %1").arg(q.field(QStringLiteral("mesconcant")).asInteger());
            r << t;
        }
        r.sort();
        return r;
    }
    // The book balance as the reports compute it: the statement balance and the pending totals.
    qint64 saldoContable(int idConciliacion, int mes) {
        return f().SaldoActualEstadoCuenta(banco, 2030, mes).raw() +
               uno(QStringLiteral("SELECT COALESCE(SUM(depentransito + retiroschequesnocontabilizados + "
                                  "retirosotrosnocontabilizados + retirospordifchnocontabilizados - chtransitonocob - "
                                  "abonoscontanoretiradosporbanco - otrosdepnocontabilizados), 0) FROM "
                                  "vista_conciliacion_bancaria_detalles WHERE idconciliacion = :i"),
                   {{"i", idConciliacion}});
    }
    // January and February of 2030 on the demo account.
    void dosMeses() {
        const int ch1 = cheque(9101, QDate(2030, 1, 10), "1000.00");
        ch2 = cheque(9102, QDate(2030, 1, 20), "500.00");
        poliza(QDate(2030, 1, 15), true, "2000.00", 0, QStringLiteral("777"));
        poliza(QDate(2030, 1, 31), true, "300.00", 0, QStringLiteral("888"));
        abreMes(1, saldoInicial);
        linea(1, 11, "CH", "1000.00", "0", ch1, "9101");
        linea(1, 16, "DEP.", "0", "2000.00", 0, "777");
        linea(1, 31, "COM.", "25.00", "0", 0, "");
        abreMes(2, f().SaldoActualEstadoCuenta(banco, 2030, 1));
        linea(2, 3, "CH", "503.50", "0", ch2, "9102");
        linea(2, 4, "DEP.", "0", "300.00", 0, "888");
    }

    std::unique_ptr<Tqry> qry_;
    int banco = 0, gasto = 0, ch2 = 0;
    Currency saldoInicial;
};

TEST_F(Conciliacion, TwoMonthsCarryWhatStaysPendingAndAgreeWithTheLedger) {
    dosMeses();
    // February before January: refused, nothing stored.
    EXPECT_EQ(f().GenerarConciliacion(banco, 2030, 2), -354);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No está generada la conciliación anterior. "));
    EXPECT_EQ(f().IDConciliacionPorMes(banco, 2030, 2), 0);

    const int enero = f().GenerarConciliacion(banco, 2030, 1);
    ASSERT_GT(enero, 0) << f().MensajeError.toStdString();
    const QStringList esperadoEnero{"777:", "888: depentransito 300.00", "9101:", "9102: chtransitonocob 500.00",
                                    "Ref : retirosotrosnocontabilizados 25.00"};
    EXPECT_EQ(pendientes(enero), esperadoEnero);
    EXPECT_EQ(saldoContable(enero, 1), libros(QDate(2030, 2, 1)));

    const int febrero = f().GenerarConciliacion(banco, 2030, 2);
    ASSERT_GT(febrero, 0) << f().MensajeError.toStdString();
    // The deposit in transit arrived, the cheque was cashed 3.50 dearer, the commission is still not booked.
    EXPECT_EQ(pendientes(febrero),
              (QStringList{"888: ant 1", "9102: retirospordifchnocontabilizados 3.50 dif -3.50 ant 1",
                           "Ref : retirosotrosnocontabilizados 25.00 ant 1"}));
    EXPECT_EQ(saldoContable(febrero, 2), libros(QDate(2030, 3, 1)));

    // Generated again: the same reconciliation, the same rows.
    EXPECT_EQ(f().GenerarConciliacion(banco, 2030, 1), enero);
    EXPECT_EQ(pendientes(enero), esperadoEnero);
    EXPECT_EQ(f().IDConciliacionPorMes(banco, 2030, 1), enero);
    EXPECT_EQ(f().IDEstadoCuentaPorMes(banco, 2030, 2),
              int(uno(QStringLiteral("SELECT idestadocuenta FROM \"estados cuenta\" WHERE idbancocuenta = :c AND "
                                     "ejercicio = 2030 AND mes = 2"),
                      {{"c", banco}})));

    // A month without a statement.
    EXPECT_EQ(f().GenerarConciliacion(banco, 2030, 3), -350);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No está capturado el estado de cuenta. "));
}

// Opening balances that do not follow the books still give the ledger's
// balance, the gap shown as a pending row of its own.
TEST_F(Conciliacion, OpeningGapIsAPendingRowOfItsOwn) {
    dosMeses();
    const int id = f().AltaEstadoCuenta(banco, 2030, 1, {}, {});
    f().ActualizaSaldoActualEdoCta(id, f().SaldoActualEstadoCuenta(banco, 2030, 1) + importeConc("40.00"));
    const int enero = f().GenerarConciliacion(banco, 2030, 1);
    ASSERT_GT(enero, 0);
    EXPECT_TRUE(pendientes(enero).contains(QStringLiteral("SALDO INICIAL: abonoscontanoretiradosporbanco 40.00")))
        << pendientes(enero).join(u'|').toStdString();
    EXPECT_EQ(saldoContable(enero, 1), libros(QDate(2030, 2, 1)));
}

}  // namespace
