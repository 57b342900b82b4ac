/*
 * Builds two sets of books for the loan tests and gives them the helpers to drive and check a
 * loan. SetUp prepares the second database, registers it as a linked company, connects to it and
 * keeps one bank account from each side. The tests then take a withdrawal or repayment from the
 * builders, hand it to GuardadoPresEntreEmp, and compare both books through the static query
 * helpers. TearDown undoes this in an order that closes connections before their databases go
 * away.
 */
#pragma once

// The demo firm as the current company and a second real database as its
// linked company, registered through the linked-company settings: on
// SQLite another demo installation's firm file; on PostgreSQL a copy of the
// demo firm on the second test server (QV_TEST_PG2), or on the same server
// when no second one was given.  A connection of the test's own reads the
// linked books.
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ServidoresEmpresa.h"
#include "treasury/prestamos/GuardadoPresEntreEmp.h"

namespace qv::test {

class PresEntreEmpDb : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        // A skip in the base SetUp returns only from that function, so it is tested again here
        // before anything uses the database.
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dbm().CveEmpresa = QStringLiteral("DEMO");
        database::Endpoint ep = endpoint();
        QString base = QString::fromLatin1(database::DemoFirmDatabase);
        if (onPostgres() && !pgServer2().isEmpty()) {
            segundo_ = enServidor(endpoint(), pgServer2());
            // Clears a copy that an interrupted run may have left under the same name.
            borraEnServidor(endpoint(), pgServer2());
            QString error;
            ASSERT_TRUE(copiaEmpresa(endpoint(), base, segundo_, QStringLiteral("ligada"), error))
                << error.toStdString();
            // Set only once the copy has succeeded, so TearDown drops nothing that was not created
            // here.
            copiada_ = true;
            ep.server = segundo_;
            base = QStringLiteral("ligada");
        } else {
            otra_ = std::make_unique<DemoInstallation>();
            ASSERT_TRUE(otra_->available());
            ep = otra_->endpoint();
        }
        ligadaDb_ = std::make_unique<db::Connection>();
        database::DatabaseBuilder::connect(*ligadaDb_, ep, base);
        // Gives the linked books a company name of their own; the demo data would otherwise show
        // the same one on both sides.
        ligadaDb_->execute(QStringLiteral("UPDATE empresas SET razonsocial = 'EMPRESA LIGADA'"));
        const QString usuario = ep.user.isEmpty() ? QStringLiteral("prueba") : ep.user;
        const QString password = ep.password.isEmpty() ? QStringLiteral("Clave'Ligada") : ep.password;
        idLigada = f().AltaEmpresaLigada(QStringLiteral("Empresa Ligada"), QStringLiteral("LIGA"), ep.server, base,
                                         usuario, password, 0);
        ASSERT_GT(idLigada, 0) << f().MensajeError.toStdString();
        const QVector<GuardadoPresEntreEmp::EmpresaLigada> empresas = GuardadoPresEntreEmp::Empresas();
        // Exactly one is expected, so first() below can only be the company just registered.
        ASSERT_EQ(empresas.size(), 1);
        empresa = empresas.first();
        GuardadoPresEntreEmp g;
        // The object g is local, but the connection it opens is dbm().cnnEmpresaLigada, which
        // outlives it and is read just below.
        ASSERT_TRUE(g.Conecta(empresa)) << g.Mensaje.toStdString();
        const auto propias = GuardadoPresEntreEmp::Cuentas(dbm().cnnAdministrativo);
        const auto ajenas = GuardadoPresEntreEmp::Cuentas(dbm().cnnEmpresaLigada);
        ASSERT_FALSE(propias.isEmpty());
        ASSERT_FALSE(ajenas.isEmpty());
        bancoPropio = propias.first();
        bancoLigada = ajenas.first();
    }
    void TearDown() override {
        if (dbmAdministrativo) dbm().cnnEmpresaLigada.disconnect();
        // The hook is static: left set by a test that stopped early, it would act on the next
        // test's commits.
        GuardadoPresEntreEmp::AntesDelUltimoCommit = nullptr;
        // The connection closes before the installation that holds its database is destroyed.
        ligadaDb_.reset();
        otra_.reset();
        qry = nullptr;
        qry_.reset();
        // Copied now because the base TearDown comes before the drop that needs it; install_ may
        // be null after a skipped SetUp.
        const database::Endpoint central = install_ ? endpoint() : database::Endpoint{};
        TfuncDb::TearDown();
        if (copiada_) borraEnServidor(central, pgServer2());
    }

    // Being separate from the connection under test, it sees only what that one has committed.
    db::Connection &ligadaDb() { return *ligadaDb_; }

public:
    // Gives the first column of the first row, or 0 when there is no row. Parameter names go
    // without the colon.
    static qint64 uno(db::Connection &c, const QString &sql,
                      std::initializer_list<std::pair<const char *, QVariant>> v = {}) {
        db::Query q(c, sql);
        for (const auto &[n, x] : v) q.bind(QString::fromLatin1(n), x);
        q.open();
        return q.eof() ? 0 : q.value(0).toLongLong();
    }
    // The rows of the records a loan writes, table by table.
    static QStringList conteos(db::Connection &c) {
        QStringList r;
        for (const char *t : {"cheques", "cheques detalles", "fichas deposito", "fichas deposito detalles",
                              "contabilidad", "deudores diversos", "deudores diversos registro", "acreedores diversos",
                              "acreedores diversos registro", "prestamos entre empresas"})
            r << QStringLiteral("%1:%2")
                     .arg(QString::fromLatin1(t))
                     .arg(uno(c, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromLatin1(t))));
        return r;
    }
    // A movement number's cargos and abonos, "cargos|abonos|lines".
    static QString movimiento(db::Connection &c, qint64 numero) {
        db::Query q(c, QStringLiteral("SELECT tipomovimiento, importe FROM contabilidad WHERE nummovimiento = :n"));
        q.bind(QStringLiteral("n"), numero);
        Currency cargos, abonos;
        int lineas = 0;
        for (q.open(); !q.eof(); q.next(), ++lineas)
            (q.field(QStringLiteral("tipomovimiento")).asString() == QLatin1String("Cargo") ? cargos : abonos) +=
                q.field(QStringLiteral("importe")).asCurrency();
        return QStringLiteral("%1|%2|%3").arg(cargos.toString(2), abonos.toString(2)).arg(lineas);
    }

protected:
    GuardadoPresEntreEmp::Retiro retiro(const char *importe, const QDate &fecha = QDate(2024, 6, 10)) const {
        GuardadoPresEntreEmp::Retiro r;
        r.ligada = empresa;
        r.origen = bancoPropio;
        r.destino = bancoLigada;
        r.fecha = fecha;
        r.importe = Currency::fromString(QString::fromLatin1(importe));
        return r;
    }
    // A repayment of the withdrawal's loan (its creditor document).
    GuardadoPresEntreEmp::Deposito deposito(int idAcreedor, const char *importe,
                                            const QDate &fecha = QDate(2024, 6, 20)) const {
        GuardadoPresEntreEmp::Deposito d;
        // Runs first, so the fields set below replace whatever it filled in. EXPECT is used
        // because ASSERT cannot return from a function that yields a value.
        EXPECT_TRUE(GuardadoPresEntreEmp::TomaPrestamo(idAcreedor, empresa.id, d));
        d.ligada = empresa;
        d.destino = bancoPropio;
        d.fecha = fecha;
        d.numDeposito =
            GuardadoPresEntreEmp::NumeroDeposito(dbmAdministrativo->cnnAdministrativo, bancoPropio.id, 2024, 6);
        d.importe = Currency::fromString(QString::fromLatin1(importe));
        return d;
    }

    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<DemoInstallation> otra_;
    std::unique_ptr<db::Connection> ligadaDb_;
    QString segundo_;
    bool copiada_ = false;
    int idLigada = 0;
    GuardadoPresEntreEmp::EmpresaLigada empresa;
    GuardadoPresEntreEmp::CuentaBanco bancoPropio, bancoLigada;
};

}  // namespace qv::test
