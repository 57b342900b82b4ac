#pragma once

// The reconciliation tests' firm: the demo firm with its ledger emptied, the
// demo bank account's subaccount and an expense account, and the helpers
// that book payments and operations, capture statement lines and read a
// reconciliation's rows back.
#include "database/procedures/ContabilidadCuadre.h"
#include "platform/money/Currency.h"
#include "tests/support/TestDatabase.h"
#include "tests/treasury/VentanaTesoreriaFixture.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace qv::test {

inline Currency importeConc(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

class Conciliacion : public VentanaTesoreria {
protected:
    void SetUp() override {
        VentanaTesoreria::SetUp();
        if (IsSkipped()) return;
        qv::test::vaciaContabilidadDemo(business());
        banco = int(uno(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE numbanco = 1")));
        gasto = f().IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
        saldoInicial = Currency::fromRaw(libros(QDate(2030, 1, 1)));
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
            // Test data written line by line: each line alone is an entry that does not balance, on purpose.
            qv::procedures::DescuadreDeliberado lineaSuelta41(f().Conexion());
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
    int cheque(int numero, const QDate &dia, const char *total,
               const QString &beneficiario = QStringLiteral("PAPELERA DEL CENTRO"), const QString &descripcion = {}) {
        Tfunc::Cheque c;
        c.idEmpresa = 1;
        c.idSucursal = 1;
        c.idBancoCuenta = banco;
        c.tipoCheque = QStringLiteral("Cheque");
        c.numCheque = numero;
        c.fecha = QDateTime(dia, QTime(10, 0));
        c.totalCheque = importeConc(total);
        c.beneficiario = beneficiario;
        c.descripcion = descripcion;
        c.usuario = QStringLiteral("Prueba");
        const int id = f().AltaCheques(c);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        Tfunc::ChequeDetalle d;
        d.idCheque = id;
        d.idCuentaContable = gasto;
        d.cantidadPagada = importeConc(total);
        EXPECT_GT(f().AltaChequesDetalles(d), 0) << f().MensajeError.toStdString();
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
    // The seven pending columns of a reconciliation row.
    static constexpr const char *columnas[] = {"chtransitonocob",
                                               "retiroschequesnocontabilizados",
                                               "retirosotrosnocontabilizados",
                                               "retirospordifchnocontabilizados",
                                               "abonoscontanoretiradosporbanco",
                                               "depentransito",
                                               "otrosdepnocontabilizados"};
    void abreMes(int mes, Currency saldoAnterior) {
        const int id = f().AltaEstadoCuenta(banco, 2030, mes, {}, {});
        f().ActualizaSaldoAnteriorEdoCta(id, saldoAnterior);
        f().ActualizaSaldoActualEdoCta(id, saldoAnterior);
    }
    // Each row of the reconciliation as "reference: pending column amount [carried]".
    QStringList pendientes(int idConciliacion) {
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
    // Each row of the reconciliation, in the order written: a payment's
    // references, both amounts and the difference (with `detalle`, then the
    // movement's type, its name, the payee, one longer than 20 letters as its
    // first three and its length, and the concept); any other row its
    // references; then what is pending and whether it is carried.
    QStringList filasEnOrden(int idConciliacion, bool detalle) {
        qv::db::Query q(business(), QStringLiteral("SELECT * FROM \"conciliacion bancaria detalles\" WHERE "
                                                   "idconciliacion = :i ORDER BY idconciliaciondetalle"));
        q.bind(QStringLiteral("i"), idConciliacion);
        QStringList r;
        for (q.open(); !q.eof(); q.next()) {
            const auto t = [&](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
            const auto m = [&](const char *c) { return q.field(QString::fromLatin1(c)).asCurrency().toString(2); };
            QString fila = t("referenciaconta") + u'|' + t("referenciaedo");
            if (q.field(QStringLiteral("idcheque")).asInt64() > 0) {
                QStringList campos{t("referenciaconta"), m("cantidadconta"), t("referenciaedo"), m("cantidadedo"),
                                   m("diferencia")};
                if (detalle) {
                    QString benef = t("beneficiario");
                    if (benef.size() > 20) benef = benef.left(3) + QStringLiteral("…(%1)").arg(benef.size());
                    campos << t("tipomovimiento") << t("nomtipomovimiento") << benef << t("concepto");
                }
                fila = campos.join(u'|');
            }
            for (const char *c : columnas)
                if (!q.field(QString::fromLatin1(c)).asCurrency().isZero())
                    fila += u' ' + QString::fromLatin1(c) + u' ' + m(c);
            if (q.field(QStringLiteral("conciliacionanterior")).asInteger())
                fila += QStringLiteral(" ant %1").arg(q.field(QStringLiteral("mesconcant")).asInteger());
            r << fila;
        }
        return r;
    }
    // Every stored value of each row but its own id and the moment it was
    // made, the rows in the order `orden` gives.
    QStringList valoresGuardados(int idConciliacion, const QString &orden) {
        qv::db::Query q(business(), QStringLiteral("SELECT * FROM \"conciliacion bancaria detalles\" WHERE "
                                                   "idconciliacion = :i ORDER BY ") +
                                        orden);
        q.bind(QStringLiteral("i"), idConciliacion);
        QStringList r;
        for (q.open(); !q.eof(); q.next()) {
            QStringList v;
            for (const QString &c : q.fieldNames())
                if (c != QLatin1String("idconciliaciondetalle") && c != QLatin1String("fechacreado"))
                    v << c + u'=' + q.field(c).asString();
            r << v.join(u';');
        }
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

    int banco = 0, gasto = 0, ch2 = 0;
    Currency saldoInicial;
};

}  // namespace qv::test
