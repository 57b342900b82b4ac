#pragma once

// The demo firm with what a bank-loan month needs of its chart: a loan
// subaccount under "PRESTAMOS BANCARIOS CORTO PLAZO", the commissions
// subaccount a chart may lack, and the first bank account of the company.
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "tests/data/TfuncFixture.h"
#include "treasury/prestamos/GuardadoPresBan.h"

namespace qv::test {

class PresBanDb : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        banco =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE idempresa = 1 AND "
                                   "numbanco = 1")));
        ASSERT_GT(banco, 0);
        prestamo = subcuenta("PRESTAMOS BANCARIOS CORTO PLAZO", "Banco Demo Crédito", "Banco Demo Crédito");
        if (CuentasPresBan::Busca().comisiones <= 0)
            subcuenta("GASTOS ADMINISTRATIVOS", "Comisiones bancarias", "Comisiones bancarias");
        cuentas = CuentasPresBan::Busca();
        ASSERT_GT(cuentas.intereses, 0);
        ASSERT_GT(cuentas.comisiones, 0);
        ASSERT_GT(cuentas.iva, 0);
    }
    void TearDown() override {
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }

    void ejecuta(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> v = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, x] : v) q.bind(QString::fromLatin1(n), x);
        q.exec();
    }
    // A subaccount under the major account, with its fixed name (the chart's
    // own when it has one).
    int subcuenta(const char *mayor, const char *nombre, const char *fijo) {
        const int idMayor = f().IDCuentaPorNomFijo(QString::fromUtf8(mayor));
        if (const int existente = f().IDSubCuentaPorNomFijo(idMayor, QString::fromUtf8(fijo)); existente > 0)
            return existente;
        const int id = f().AltaSubCtas(idMayor, 0, QString::fromUtf8(nombre), false, false, false, false);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        ejecuta(
            QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = :f WHERE idcuentacontable = :c"),
            {{"f", QString::fromUtf8(fijo)}, {"c", id}});
        return id;
    }

    static qv::Currency C(const char *t) { return qv::Currency::fromString(QString::fromLatin1(t)); }
    // A month of the loan as the window leaves it after its preview: the
    // breakdown, the split (empty: all in portion 1) and the bank lines.
    MesPresBan mes(int ejercicio, int m, const char *capital, const char *intereses, const char *comisiones,
                   const char *iva, const QVector<LineaBancoPres> &lineas, const QVector<const char *> &desglose = {}) {
        MesPresBan r;
        CapturaPresBan &c = r.captura;
        c.idCuentaBanco = banco;
        c.idCuentaPrestamo = prestamo;
        c.ejercicio = ejercicio;
        c.mes = m;
        c.fechaPoliza = QDate(ejercicio, m, 1).addMonths(1).addDays(-1);
        c.numPoliza = r.numMostrado = GuardadoPresBan::NumeroPropuesto(ejercicio, m);
        c.capital = C(capital);
        c.intereses = C(intereses);
        c.comisiones = C(comisiones);
        c.iva = C(iva);
        for (int i = 0; i < desglose.size(); ++i) c.desglose[std::size_t(i)] = C(desglose[i]);
        c.lineas = lineas;
        r.bancoTexto = QStringLiteral("BANCO DEMO - 0001");
        r.limiteCredito = C("50000");
        CalculoPresBan::Vista(c, r.bancoTexto, QStringLiteral("Banco Demo Crédito")).aplicaA(c);
        return r;
    }
    // Checks and save as the window runs them: the text shown, empty when saved.
    QString guarda(MesPresBan &m, GuardadoPresBan &g) {
        if (const QString t = g.Valida(m); !t.isEmpty()) return t;
        return g.Guarda(m) ? QString() : g.Mensaje;
    }

    std::unique_ptr<Tqry> qry_;
    int banco = 0, prestamo = 0;
    CuentasPresBan cuentas;
};

}  // namespace qv::test
