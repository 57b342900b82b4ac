#pragma once

// The demo firm with a nómina database of its own filled from
// tests/fixtures/nomina, the login state's nómina link pointing at it
// (nómina company 1).
#include "data/TdbmAdminNominas.h"
#include "data/Tqry.h"
#include "tests/support/BaseNomina.h"
#include "tests/support/ServidoresEmpresa.h"
#include "tests/taxes/PolizasMensualesFixture.h"

namespace qv::test {

class NominaDb : public PolizasMensualesDb {
protected:
    void SetUp() override {
        PolizasMensualesDb::SetUp();
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        abreNomina({});
    }
    void TearDown() override {
        if (dbmAdminNominas) dbmAdminNominas->cnnNominas.disconnect();
        nomina_.reset();
        qry = nullptr;
        qry_.reset();
        PolizasMensualesDb::TearDown();
    }
    // Builds the nómina database (on the PostgreSQL server `servidorPg` when
    // given) and points the link at it.
    void abreNomina(const QString &servidorPg) {
        if (dbmAdminNominas) dbmAdminNominas->cnnNominas.disconnect();
        nomina_.reset();
        nomina_ = std::make_unique<BaseNomina>(endpoint(), servidorPg);
        nomina_->carga(QStringLiteral("nomina.sql"));
        TdbmAdministrativo &d = dbm();
        d.ServidorNomina = nomina_->endpoint().server;
        d.UsuarioNomina = nomina_->endpoint().user;
        d.PasswordNomina.clear();
        d.BDNomina = nomina_->nombre();
        d.IDEmpresaNomina = 1;
        d.IDSucursalNomina = 1;
    }
    TdbmAdminNominas &nominas() { return TdbmAdminNominas::instancia(); }
    // The rows of a named nómina query for a year and month of company 1,
    // each as its columns joined by "|" (amounts with two decimals).
    QStringList lee(db::Query &q, int ejercicio, int mes,
                    std::initializer_list<std::pair<const char *, QVariant>> mas = {}) {
        nominas().conectaNominas();
        q.close();
        if (q.hasParam(QStringLiteral("pEjercicio"))) q.bind(QStringLiteral("pEjercicio"), ejercicio);
        if (q.hasParam(QStringLiteral("pMes"))) q.bind(QStringLiteral("pMes"), mes);
        if (q.hasParam(QStringLiteral("pIDEmpresa"))) q.bind(QStringLiteral("pIDEmpresa"), 1);
        for (const auto &[n, v] : mas) q.bind(QString::fromLatin1(n), v);
        QStringList filas;
        for (q.open(); !q.eof(); q.next()) {
            QStringList celdas;
            for (const QString &c : q.fieldNames()) {
                const db::Field f = q.field(c);
                const QVariant v = f.value();
                if (c == QLatin1String("cargo") || c == QLatin1String("abono") || c == QLatin1String("importe") ||
                    c == QLatin1String("totalpagar"))
                    celdas << QString::number(f.asFloat(), 'f', 2);
                else if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate ||
                         c.startsWith(QLatin1String("fecha")))
                    celdas << f.asDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
                else
                    celdas << f.asString();
            }
            filas << celdas.join(u'|');
        }
        q.close();
        return filas;
    }
    std::unique_ptr<BaseNomina> nomina_;
    std::unique_ptr<Tqry> qry_;
};

}  // namespace qv::test
