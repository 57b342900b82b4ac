/*
 * Prepares a database-backed petty-cash test and reads back what a save wrote. SetUp looks up the
 * accounts and RFC ids that recibo and the tests rely on, so nothing here is usable before it has
 * run. recibo derives a receipt's amounts from its total, and nueva gathers receipts into a
 * reimbursement ready to save. Afterwards lineas gives the stored ledger lines as text and linea
 * builds the expected ones; both use one format and must change together.
 */
#pragma once

// The demo firm ("Moral") with the accounts a petty-cash reimbursement posts
// to, and receipts built the way the window builds them.
#include "payments/cajachica/GuardaCajaChica.h"
#include "platform/db/Query.h"
#include "tests/data/TfuncFixture.h"

namespace qv::test {

// An amount from its text; blank reads as 0.
inline qv::Currency mx(const char *t) {
    // Looks at the first character, so the pointer must not be null; an empty text gives a zero
    // amount.
    return *t ? qv::Currency::fromString(QString::fromLatin1(t)) : qv::Currency();
}

class CajaChicaDb : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        dbm().TipoPersona = QStringLiteral("Moral");
        // Looked up before the subaccounts, because iva16 hangs from the IVAPorRecuperar account
        // found here.
        cuentas = qv::cajachica::CuentasCaja::Busca();
        const int admvos = f().IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
        papeleria = f().IDSubCuentaPorNomFijo(admvos, QStringLiteral("Papelería y artículos de oficina"));
        arrendamiento = f().IDSubCuentaPorNomFijo(admvos, QStringLiteral("Arrendamiento de local"));
        iva16 = f().IDSubCuentaPorNomFijo(cuentas.IVAPorRecuperar, QStringLiteral("16"));
        moral = int(uno(QStringLiteral("SELECT idrfc FROM rfc WHERE rfc = 'IIA040805DZ4'")));
        fisica = int(uno(QStringLiteral("SELECT idrfc FROM rfc WHERE rfc = 'XIQB891116QE4'")));
        // An id of 0 would otherwise travel into the saves and fail there, far from the cause.
        ASSERT_GT(cuentas.CajasChicas, 0);
        ASSERT_GT(papeleria, 0);
        ASSERT_GT(arrendamiento, 0);
        ASSERT_GT(iva16, 0);
        ASSERT_GT(moral, 0);
        ASSERT_GT(fisica, 0);
    }

    // A receipt worked out from its total as the window adds it.
    qv::cajachica::ReciboCaja recibo(const char *numero, const char *total, int cuenta, const QString &nomFijo,
                                     int idRFC, const QString &tipoPersona, bool conIVA = true) {
        // The total is taken as including IVA: 1160 at 16 % becomes a subtotal of 1000.00 and an
        // IVA of 160.00.
        qv::cajachica::CapturaRecibo c;
        c.total = mx(total);
        c.totalVacio = false;
        c.tieneIVA = conIVA ? QStringLiteral("Sí") : QStringLiteral("No");
        c.porcIVA = qv::Currency(16);
        // The rate stays at 16 even without IVA; this flag and tieneIVA are what turn it off.
        c.hayPorcIVA = conIVA;
        c.tipoPersonaEmpresa = dbm().TipoPersona;
        c.tipoPersonaRFC = tipoPersona;
        c.nomFijo = nomFijo;
        c.idCuenta = cuenta;
        const qv::cajachica::ResultadoRecibo s = qv::cajachica::CalculaRecibo(c);
        qv::cajachica::ReciboCaja r;
        r.numFactura = QString::fromLatin1(numero);
        r.tipoGasto = nomFijo;
        r.nomFijo = nomFijo;
        r.tieneIVA = c.tieneIVA;
        r.tipoPersona = tipoPersona;
        r.rfc = QStringLiteral("RFC");
        r.idRFC = idRFC;
        r.idCuenta = cuenta;
        // Zero stands for no IVA account, in step with a tieneIVA of "No".
        r.idCuentaIVA = conIVA ? iva16 : 0;
        qv::cajachica::AplicaCalculo(r, s);
        return r;
    }
    // The reimbursed amount is summed only here, 1160 + 580 giving 1740; a test that appends a
    // receipt later must raise ImporteReembolso too. The fixed date and number make each one
    // propose number 1 of the same month.
    qv::cajachica::CajaChica nueva(std::initializer_list<qv::cajachica::ReciboCaja> recibos) {
        qv::cajachica::CajaChica c;
        c.Fecha = QDate(2024, 3, 10);
        c.NumCajaChica = 1;
        for (const auto &r : recibos) {
            c.Recibos << r;
            c.ImporteReembolso += r.total;
        }
        return c;
    }
    // The ledger lines of a reimbursement as "tipo cuenta importe porciva".
    QStringList lineas(int idCajaChica) {
        // Ordered by id, so comparing the lists also checks the order in which the lines were
        // posted.
        qv::db::Query q(business(), QStringLiteral("SELECT tipomovimiento, idcuentacontable, importe, porciva FROM "
                                                   "contabilidad WHERE documento = 'Caja' AND iddocumento = :c "
                                                   "ORDER BY idcontabilidad"));
        q.bind(QStringLiteral("c"), idCajaChica);
        q.open();
        QStringList l;
        for (; !q.eof(); q.next())
            l << QStringLiteral("%1 %2 %3 %4")
                     .arg(q.field(QStringLiteral("tipomovimiento")).asString())
                     .arg(q.field(QStringLiteral("idcuentacontable")).asInt64())
                     .arg(q.field(QStringLiteral("importe")).asCurrency().toString(2),
                          q.field(QStringLiteral("porciva")).asCurrency().toString(0));
        return l;
    }
    // The amount is copied as written, so it needs the two decimals lineas prints: "160.00", not
    // "160". The default percentage of 0 suits lines that carry no rate.
    QString linea(const char *tipo, int cuenta, const char *importe, int porc = 0) {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(QString::fromLatin1(tipo))
            .arg(cuenta)
            .arg(QString::fromLatin1(importe))
            .arg(porc);
    }
    // Everything a reimbursement writes.
    qint64 escritos() {
        // Counts rows across all reimbursements, so a test compares the figure before and after a
        // save.
        return uno(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM \"caja chica\") + (SELECT COUNT(*) FROM \"caja chica "
                           "detalles\") + (SELECT COUNT(*) FROM contabilidad) + (SELECT COUNT(*) FROM \"caja "
                           "chica registro\")"));
    }

    qv::cajachica::CuentasCaja cuentas;
    int papeleria = 0, arrendamiento = 0, iva16 = 0, moral = 0, fisica = 0;
};

}  // namespace qv::test
