// Loans between the demo firm and its linked company, a second real
// database: a withdrawal and a partial repayment posted in both books, their
// consultation and deletion, the refusals, and a failure on the linked side
// or on the last commit leaving both books as they were.  The window is
// driven as a clerk drives it, opened from the menu's registry.
#include "platform/db/Numbering.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Teclado.h"
#include "tests/treasury/prestamos/PresEntreEmpFixture.h"
#include "treasury/prestamos/TfrmAltaPrestamosEntreEmpresas.h"
#include "ui_TfrmAltaPrestamosEntreEmpresas.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTest>

namespace qv::test {
namespace {

using G = GuardadoPresEntreEmp;

class PresEntreEmp : public PresEntreEmpDb {};

qint64 movimientoDe(db::Connection &c, const char *documento, int id) {
    return PresEntreEmpDb::uno(c,
                               QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad WHERE documento = :d "
                                              "AND iddocumento = :i"),
                               {{"d", QString::fromLatin1(documento)}, {"i", id}});
}

TEST_F(PresEntreEmp, WithdrawalThenPartialRepaymentPostInBothBooksAndAreDeleted) {
    db::Connection &propia = business();
    const QStringList antesPropia = conteos(propia), antesLigada = conteos(ligadaDb());

    G g;
    const G::Retiro r = retiro("10000");
    ASSERT_EQ(g.ValidaRetiro(r), QString());
    ASSERT_TRUE(g.GuardaRetiro(r)) << g.Mensaje.toStdString();
    // The current company: the transfer, the debtor named after the linked
    // company, its bank abono and debtor cargo under one number.
    EXPECT_EQ(uno(propia,
                  QStringLiteral("SELECT COUNT(*) FROM cheques WHERE idcheque = :c AND tipocheque = "
                                 "'Transferencia' AND totalcheque = :t"),
                  {{"c", g.IDCheque}, {"t", QVariant::fromValue(Currency::fromString(QStringLiteral("10000")).raw())}}),
              1);
    EXPECT_EQ(uno(propia,
                  QStringLiteral("SELECT COUNT(*) FROM \"deudores diversos\" d JOIN \"catalogo cuentas "
                                 "contables\" c ON c.idcuentacontable = d.idcuentacontable WHERE "
                                 "d.iddeudordiverso = :d AND c.nomcuentacontable = 'Empresa Ligada'"),
                  {{"d", g.IDDeudorDiverso}}),
              1);
    EXPECT_EQ(movimiento(propia, movimientoDe(propia, "CH", g.IDCheque)), QStringLiteral("10000.00|10000.00|2"));
    // The linked company: the voucher, the creditor named after the current
    // company, its bank cargo and creditor abono under its own number.
    EXPECT_EQ(uno(ligadaDb(), QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\" WHERE idficha = :f"),
                  {{"f", g.IDFicha}}),
              1);
    EXPECT_EQ(movimiento(ligadaDb(), movimientoDe(ligadaDb(), "RC", g.IDDeposito)),
              QStringLiteral("10000.00|10000.00|2"));
    const int acreedor = g.IDAcreedorDiverso;
    const QVector<G::PrestamoAbierto> abiertos = G::PrestamosAbiertos();
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_EQ(abiertos.first().idAcreedorDiverso, acreedor);
    EXPECT_EQ(abiertos.first().saldo, Currency::fromString(QStringLiteral("10000")));
    const int polizaRetiro = int(uno(propia,
                                     QStringLiteral("SELECT numpoliza FROM \"prestamos entre empresas\" "
                                                    "WHERE idpresentreemp = :i"),
                                     {{"i", g.IDPresEntreEmp}}));

    // A partial repayment: the debtor's and the creditor's payments, two
    // balanced movements in each book, the balance left.
    G p;
    const G::Deposito d = deposito(acreedor, "4000");
    EXPECT_GT(d.idDeudorDiverso, 0);
    ASSERT_EQ(p.ValidaDeposito(d), QString());
    ASSERT_TRUE(p.GuardaDeposito(d)) << p.Mensaje.toStdString();
    EXPECT_EQ(movimiento(propia, movimientoDe(propia, "RC", p.IDDeposito)), QStringLiteral("4000.00|4000.00|2"));
    EXPECT_EQ(movimiento(ligadaDb(), movimientoDe(ligadaDb(), "CH", p.IDCheque)), QStringLiteral("4000.00|4000.00|2"));
    EXPECT_EQ(G::PrestamosAbiertos().first().saldo, Currency::fromString(QStringLiteral("6000")));
    EXPECT_EQ(uno(propia,
                  QStringLiteral("SELECT SUM(cantidadpagada) FROM \"deudores diversos registro\" "
                                 "WHERE iddeudordiverso = :d"),
                  {{"d", d.idDeudorDiverso}}),
              Currency::fromString(QStringLiteral("4000")).raw());

    // Consultation finds both by month and policy number.
    const QVector<int> retiros = G::Polizas(2024, 6, QStringLiteral("Retiro"));
    const QVector<int> depositos = G::Polizas(2024, 6, QStringLiteral("Depósito"));
    ASSERT_EQ(retiros, QVector<int>{polizaRetiro});
    ASSERT_EQ(depositos.size(), 1);
    G::Registro rr, rd;
    ASSERT_TRUE(G::Consulta(2024, 6, QStringLiteral("Retiro"), polizaRetiro, rr));
    EXPECT_EQ(rr.idCheque, g.IDCheque);
    EXPECT_EQ(rr.importe, Currency::fromString(QStringLiteral("10000")));
    EXPECT_EQ(G::BancoFichaLigada(rr.idFichaLigada), bancoLigada.id);
    ASSERT_TRUE(G::Consulta(2024, 6, QStringLiteral("Depósito"), depositos.first(), rd));
    EXPECT_EQ(rd.idFicha, p.IDFicha);
    EXPECT_EQ(rd.idChequeLigada, p.IDCheque);

    // A withdrawal paid back in part cannot go first: nothing is deleted.
    const QStringList conPagoPropia = conteos(propia), conPagoLigada = conteos(ligadaDb());
    G e;
    EXPECT_FALSE(e.Elimina(rr));
    EXPECT_FALSE(e.Mensaje.isEmpty());
    EXPECT_EQ(conteos(propia), conPagoPropia);
    EXPECT_EQ(conteos(ligadaDb()), conPagoLigada);
    // The repayment, then the withdrawal: both books as before.
    ASSERT_TRUE(e.Elimina(rd)) << e.Mensaje.toStdString();
    EXPECT_EQ(G::PrestamosAbiertos().first().saldo, Currency::fromString(QStringLiteral("10000")));
    ASSERT_TRUE(e.Elimina(rr)) << e.Mensaje.toStdString();
    EXPECT_EQ(conteos(propia), antesPropia);
    EXPECT_EQ(conteos(ligadaDb()), antesLigada);
    EXPECT_TRUE(G::Polizas(2024, 6, QStringLiteral("Retiro")).isEmpty());
}

// Refused before anything is written, in either book.
// The numbers a withdrawal gives its debtor, its record and the linked
// company's creditor are each the one its numbering showed before the save,
// and the numbering shows the one after it once saved: none is spent
// without its row, one withdrawal after another.  The linked company's
// vouchers of one month go in the month's deposit of its bank account, one
// after the other, each number in its bank cargo's description.
TEST_F(PresEntreEmp, AWithdrawalsDocumentsTakeTheNumbersShownAndSpendNoOther) {
    db::Connection &propia = business();
    const int empresa = dbmAdministrativo->IDEmpresa;
    const db::Numbering::Scope deudor = {{QStringLiteral("idempresa"), empresa},
                                         {QStringLiteral("tipodeudor"), QStringLiteral("Deudor Div")},
                                         {QStringLiteral("seriedoc"), QString()}};
    const db::Numbering::Scope deLaEmpresa = {{QStringLiteral("idempresa"), empresa}};
    struct Numeros {
        qint64 deudor, registro, acreedor;
    };
    const auto mostrados = [&] {
        return Numeros{db::Numbering::shown(propia, QStringLiteral("deudores diversos"), QStringLiteral("numdocumento"),
                                            deudor),
                       db::Numbering::shown(propia, QStringLiteral("prestamos entre empresas"),
                                            QStringLiteral("numpoliza"), deLaEmpresa),
                       db::Numbering::shown(ligadaDb(), QStringLiteral("acreedores diversos"),
                                            QStringLiteral("numdocumento"), deLaEmpresa)};
    };
    int deposito = 0, ficha = 0;
    for (const char *importe : {"1500", "2500"}) {
        const Numeros antes = mostrados();
        G g;
        const G::Retiro r = retiro(importe);
        ASSERT_EQ(g.ValidaRetiro(r), QString());
        ASSERT_TRUE(g.GuardaRetiro(r)) << g.Mensaje.toStdString();
        EXPECT_EQ(uno(propia, QStringLiteral("SELECT numdocumento FROM \"deudores diversos\" WHERE iddeudordiverso = :d"),
                      {{"d", g.IDDeudorDiverso}}),
                  antes.deudor);
        EXPECT_EQ(uno(propia,
                      QStringLiteral("SELECT numpoliza FROM \"prestamos entre empresas\" WHERE idpresentreemp = :i"),
                      {{"i", g.IDPresEntreEmp}}),
                  antes.registro);
        EXPECT_EQ(uno(ligadaDb(),
                      QStringLiteral("SELECT numdocumento FROM \"acreedores diversos\" WHERE idacreedordiverso = :a"),
                      {{"a", g.IDAcreedorDiverso}}),
                  antes.acreedor);
        const int suDeposito =
            int(uno(ligadaDb(), QStringLiteral("SELECT iddeposito FROM \"fichas deposito\" WHERE idficha = :f"),
                    {{"f", g.IDFicha}}));
        const int suFicha =
            int(uno(ligadaDb(), QStringLiteral("SELECT numficha FROM \"fichas deposito\" WHERE idficha = :f"),
                    {{"f", g.IDFicha}}));
        EXPECT_EQ(suDeposito, g.IDDeposito);
        if (deposito > 0) {
            EXPECT_EQ(suDeposito, deposito) << "the month's deposit";
            EXPECT_EQ(suFicha, ficha + 1);
        }
        deposito = suDeposito;
        ficha = suFicha;
        {
            db::Query q(ligadaDb(), QStringLiteral("SELECT descripcion FROM contabilidad WHERE documentoref = 'Ficha' "
                                                   "AND iddocumentoref = :f AND tipomovimiento = 'Cargo'"));
            q.bind(QStringLiteral("f"), g.IDFicha);
            q.open();
            ASSERT_FALSE(q.eof());
            EXPECT_EQ(q.field(QStringLiteral("descripcion")).asString(), QStringLiteral("Ficha No. %1").arg(suFicha));
        }
        const Numeros despues = mostrados();
        EXPECT_EQ(despues.deudor, antes.deudor + 1);
        EXPECT_EQ(despues.registro, antes.registro + 1);
        EXPECT_EQ(despues.acreedor, antes.acreedor + 1);
    }
}

TEST_F(PresEntreEmp, RefusalsWriteNothing) {
    G g;
    ASSERT_TRUE(g.GuardaRetiro(retiro("1000"))) << g.Mensaje.toStdString();
    const int acreedor = g.IDAcreedorDiverso;
    const QStringList antesPropia = conteos(business()), antesLigada = conteos(ligadaDb());
    struct Caso {
        const char *nombre;
        std::function<QString(G &)> corre;
        QString mensaje;
        G::Campo campo;
    };
    const auto conRetiro = [this](std::function<void(G::Retiro &)> cambia) {
        return [this, cambia](G &x) {
            G::Retiro r = retiro("500");
            cambia(r);
            return x.ValidaRetiro(r);
        };
    };
    const auto conDeposito = [this, acreedor](std::function<void(G::Deposito &)> cambia) {
        return [this, acreedor, cambia](G &x) {
            G::Deposito d = deposito(acreedor, "500");
            cambia(d);
            return x.ValidaDeposito(d);
        };
    };
    const Caso casos[] = {
        {"sin empresa ligada", conRetiro([](G::Retiro &r) { r.ligada = {}; }),
         QStringLiteral("Debe seleccionar correctamente la empresa destino"), G::Campo::Empresa},
        {"cuenta que la ligada no tiene", conRetiro([](G::Retiro &r) { r.destino.id = 999999; }),
         QStringLiteral("No está seleccionada correctamente la cuenta de Banco Destino"), G::Campo::BancoLigada},
        {"sin banco origen", conRetiro([](G::Retiro &r) { r.origen = {}; }),
         QStringLiteral("No está seleccionada correctamente la cuenta de Banco Origen"), G::Campo::Banco},
        {"importe cero", conRetiro([](G::Retiro &r) { r.importe = Currency(); }),
         QStringLiteral("No está capturado el importe del préstamo"), G::Campo::Importe},
        {"fecha vacía", conRetiro([](G::Retiro &r) { r.fecha = QDate(1900, 1, 1); }),
         QStringLiteral("Capture una fecha válida para el retiro"), G::Campo::Fecha},
        {"pago mayor al saldo",
         conDeposito([](G::Deposito &d) { d.importe = Currency::fromString(QStringLiteral("1000.01")); }),
         QStringLiteral("El importe a pagar es mayor al saldo del préstamo, verifique"), G::Campo::Importe},
        {"préstamo de otra empresa", conDeposito([](G::Deposito &d) { d.idEmpresaPrestamo = 0; }),
         QStringLiteral("Falta seleccionar el documento de Deudores"), G::Campo::Prestamo},
        {"sin rep. cobranza", conDeposito([](G::Deposito &d) { d.numDeposito = 0; }),
         QStringLiteral("No está capturado el número del rep. cobranza"), G::Campo::NumDeposito},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        G x;
        EXPECT_EQ(c.corre(x), c.mensaje);
        EXPECT_EQ(x.CampoError, c.campo);
    }
    // Paying exactly the balance passes the checks.
    {
        G x;
        EXPECT_EQ(x.ValidaDeposito(deposito(acreedor, "1000")), QString());
    }
    // A closed month in either book.
    for (db::Connection *c : {&business(), &ligadaDb()}) {
        db::Query d(*c, QStringLiteral("DELETE FROM \"mes cierres\" WHERE ejercicio = 2024 AND mes = 6"));
        d.exec();
        db::Query q(*c, QStringLiteral("INSERT INTO \"mes cierres\" (idempresa, ejercicio, mes, cerrado) "
                                       "VALUES (1, 2024, 6, 1)"));
        q.exec();
        G x;
        EXPECT_TRUE(x.ValidaRetiro(retiro("500")).startsWith(QStringLiteral("Ya está cerrado el mes")));
        EXPECT_EQ(x.CampoError, G::Campo::Fecha);
        db::Query b(*c, QStringLiteral("DELETE FROM \"mes cierres\" WHERE ejercicio = 2024 AND mes = 6"));
        b.exec();
    }
    // A linked company that cannot be reached: its connection's error named.
    {
        G::EmpresaLigada fuera = empresa;
        fuera.servidor = onPostgres() ? QStringLiteral("127.0.0.1:1") : QStringLiteral("/nonexistent/carpeta");
        fuera.baseDatos = QStringLiteral("no_existe");
        G x;
        EXPECT_FALSE(x.Conecta(fuera));
        EXPECT_TRUE(x.Mensaje.startsWith(QStringLiteral("No se pudo conectar con la empresa Empresa Ligada: ")))
            << x.Mensaje.toStdString();
        G::Retiro r = retiro("500");
        r.ligada = fuera;
        EXPECT_EQ(x.ValidaRetiro(r), x.Mensaje);
    }
    EXPECT_EQ(conteos(business()), antesPropia);
    EXPECT_EQ(conteos(ligadaDb()), antesLigada);
}

// A refusal on the linked side, or a failing last commit, leaves neither book
// with any part of the operation.
TEST_F(PresEntreEmp, FailureOnTheLinkedSideOrTheLastCommitLeavesNothing) {
    const QStringList antesPropia = conteos(business()), antesLigada = conteos(ligadaDb());
    {
        db::ScopedProcedureHook gancho([&](const db::ProcedureInfo &info, db::Connection &c) -> std::optional<int> {
            if (&c == &dbm().cnnEmpresaLigada && db::normaliseProcedureName(info.name).startsWith(
                                                     QStringLiteral("stpAltaAcreedoresDiversos"), Qt::CaseInsensitive))
                return -1;
            return std::nullopt;
        });
        G g;
        EXPECT_FALSE(g.GuardaRetiro(retiro("2500")));
        EXPECT_FALSE(g.Mensaje.isEmpty());
    }
    EXPECT_EQ(conteos(business()), antesPropia);
    EXPECT_EQ(conteos(ligadaDb()), antesLigada);
    EXPECT_EQ(business().transactionDepth(), 0);
    EXPECT_EQ(dbm().cnnEmpresaLigada.transactionDepth(), 0);

    G::AntesDelUltimoCommit = [](db::Connection &c) {
        c.markRefused(QStringLiteral("El servidor no confirmó la operación."));
    };
    G g;
    EXPECT_FALSE(g.GuardaRetiro(retiro("2500")));
    EXPECT_TRUE(g.Mensaje.startsWith(QStringLiteral("El servidor no confirmó la operación.")))
        << g.Mensaje.toStdString();
    EXPECT_EQ(conteos(business()), antesPropia);
    EXPECT_EQ(conteos(ligadaDb()), antesLigada);

    // The same for a repayment.
    G::AntesDelUltimoCommit = nullptr;
    ASSERT_TRUE(g.GuardaRetiro(retiro("2500"))) << g.Mensaje.toStdString();
    const G::Deposito d = deposito(g.IDAcreedorDiverso, "1000");
    const QStringList conRetiroPropia = conteos(business()), conRetiroLigada = conteos(ligadaDb());
    G::AntesDelUltimoCommit = [](db::Connection &c) { c.markRefused(QStringLiteral("Sin confirmar.")); };
    G p;
    EXPECT_FALSE(p.GuardaDeposito(d));
    EXPECT_EQ(conteos(business()), conRetiroPropia);
    EXPECT_EQ(conteos(ligadaDb()), conRetiroLigada);
    EXPECT_EQ(G::PrestamosAbiertos().first().saldo, Currency::fromString(QStringLiteral("2500")));
}

// Refuses every call of one procedure on one connection while it lives.
struct Rehusa {
    Rehusa(db::Connection &c, const char *procedimiento)
        : gancho([&c, procedimiento](const db::ProcedureInfo &info, db::Connection &en) -> std::optional<int> {
              if (&en == &c && db::normaliseProcedureName(info.name).startsWith(QString::fromLatin1(procedimiento),
                                                                                  Qt::CaseInsensitive))
                  return -1;
              return std::nullopt;
          }) {}
    db::ScopedProcedureHook gancho;
};

qint64 pendientes(db::Connection &c) {
    return PresEntreEmpDb::uno(c, QStringLiteral("SELECT COUNT(*) FROM \"prestamos entre empresas\" "
                                                 "WHERE pendiente <> ''"));
}

// In two databases the linked company's commit is the last.  When it fails
// the current company's half is taken back; when that cannot be done either,
// the operation stays recorded as pending (never listed as a loan) and is
// finished later.  A deletion whose linked commit fails keeps the record
// pending and is finished the same way, so it can always be run to its end.
TEST_F(PresEntreEmp, UnconfirmedLinkedHalfIsUndoneOrLeftPendingAndFinished) {
    const QStringList antesPropia = conteos(business()), antesLigada = conteos(ligadaDb());
    const auto fallaLaLigada = [](db::Connection &c) {
        if (&c == &dbmAdministrativo->cnnEmpresaLigada) c.markRefused(QStringLiteral("La empresa ligada no confirmó."));
    };

    // A withdrawal and a repayment whose linked commit fails: undone here.
    G::AntesDelUltimoCommit = fallaLaLigada;
    {
        G g;
        EXPECT_FALSE(g.GuardaRetiro(retiro("3210.57")));
        EXPECT_TRUE(g.Mensaje.startsWith(QStringLiteral("La empresa ligada no confirmó."))) << g.Mensaje.toStdString();
        EXPECT_EQ(g.IDPresEntreEmp, 0);
    }
    EXPECT_EQ(conteos(business()), antesPropia);
    EXPECT_EQ(conteos(ligadaDb()), antesLigada);
    G::AntesDelUltimoCommit = nullptr;
    G base;
    ASSERT_TRUE(base.GuardaRetiro(retiro("3210.57"))) << base.Mensaje.toStdString();
    EXPECT_EQ(pendientes(business()), 0);
    const int acreedor = base.IDAcreedorDiverso;
    const QStringList conRetiroPropia = conteos(business()), conRetiroLigada = conteos(ligadaDb());
    G::AntesDelUltimoCommit = fallaLaLigada;
    {
        G p;
        EXPECT_FALSE(p.GuardaDeposito(deposito(acreedor, "1000.33")));
    }
    EXPECT_EQ(conteos(business()), conRetiroPropia);
    EXPECT_EQ(conteos(ligadaDb()), conRetiroLigada);

    // The linked commit fails and the current company's half cannot be
    // taken back: one pending record, named, not offered as a loan.
    {
        Rehusa sinDeshacer(dbm().cnnAdministrativo, "stpEliminarChequeError");
        G g;
        EXPECT_FALSE(g.GuardaRetiro(retiro("777.77")));
        EXPECT_TRUE(g.Mensaje.contains(QStringLiteral("queda pendiente"))) << g.Mensaje.toStdString();
    }
    G::AntesDelUltimoCommit = nullptr;
    QVector<G::Pendiente> hay = G::Pendientes();
    ASSERT_EQ(hay.size(), 1);
    EXPECT_EQ(hay.first().pendiente, QStringLiteral("Alta"));
    EXPECT_EQ(hay.first().texto(), QStringLiteral("El registro del préstamo retiro póliza %1 del 10/06/2024")
                                       .arg(hay.first().numPoliza));
    EXPECT_EQ(G::Polizas(2024, 6, QStringLiteral("Retiro")).size(), 1);  // the confirmed one only
    EXPECT_EQ(conteos(ligadaDb()), conRetiroLigada);
    {
        G t;
        ASSERT_TRUE(t.TerminaPendiente(hay.first())) << t.Mensaje.toStdString();
    }
    EXPECT_TRUE(G::Pendientes().isEmpty());
    EXPECT_EQ(conteos(business()), conRetiroPropia);
    EXPECT_EQ(conteos(ligadaDb()), conRetiroLigada);

    // A record left pending although both books hold it (its confirmation
    // lost) is confirmed, not undone.
    business().execute(QStringLiteral("UPDATE \"prestamos entre empresas\" SET pendiente = 'Alta'"));
    hay = G::Pendientes();
    ASSERT_EQ(hay.size(), 1);
    {
        G t;
        ASSERT_TRUE(t.TerminaPendiente(hay.first())) << t.Mensaje.toStdString();
    }
    EXPECT_TRUE(G::Pendientes().isEmpty());
    EXPECT_EQ(conteos(business()), conRetiroPropia);
    EXPECT_EQ(conteos(ligadaDb()), conRetiroLigada);

    // A deletion whose linked commit fails: the current company's half is
    // gone, the linked one's still there, the record pending; finishing it
    // leaves both books as they were before the withdrawal.
    G::Registro rr;
    const int poliza = G::Polizas(2024, 6, QStringLiteral("Retiro")).value(0);
    ASSERT_TRUE(G::Consulta(2024, 6, QStringLiteral("Retiro"), poliza, rr));
    G::AntesDelUltimoCommit = fallaLaLigada;
    {
        G e;
        EXPECT_FALSE(e.Elimina(rr));
        EXPECT_TRUE(e.Mensaje.contains(QStringLiteral("la eliminación queda pendiente"))) << e.Mensaje.toStdString();
    }
    G::AntesDelUltimoCommit = nullptr;
    EXPECT_EQ(conteos(ligadaDb()), conRetiroLigada);
    EXPECT_EQ(uno(business(), QStringLiteral("SELECT COUNT(*) FROM cheques WHERE idcheque = :c"), {{"c", rr.idCheque}}),
              0);
    EXPECT_TRUE(G::Polizas(2024, 6, QStringLiteral("Retiro")).isEmpty());
    hay = G::Pendientes();
    ASSERT_EQ(hay.size(), 1);
    EXPECT_EQ(hay.first().pendiente, QStringLiteral("Baja"));
    {
        G t;
        ASSERT_TRUE(t.TerminaPendiente(hay.first())) << t.Mensaje.toStdString();
    }
    EXPECT_TRUE(G::Pendientes().isEmpty());
    EXPECT_EQ(conteos(business()), antesPropia);
    EXPECT_EQ(conteos(ligadaDb()), antesLigada);
}

// Both companies' books in one database (the linked company registered on
// the business connection's own server and database): every save and
// deletion is one unit of work, so a failure in the linked company's writes,
// or in the one commit, leaves neither half.
class PresEntreEmpUnaBase : public PresEntreEmpDb {
protected:
    void SetUp() override {
        PresEntreEmpDb::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const db::Connection &n = dbm().cnnAdministrativo;
        const int id = f().AltaEmpresaLigada(QStringLiteral("Misma Base"), QStringLiteral("MISMA"), n.server(),
                                             n.database(), QStringLiteral("prueba"), QStringLiteral("x"), 0);
        ASSERT_GT(id, 0) << f().MensajeError.toStdString();
        for (const G::EmpresaLigada &e : G::Empresas())
            if (e.id == id) misma = e;
        ASSERT_TRUE(G::MismaBase(misma));
        G g;
        ASSERT_TRUE(g.Conecta(misma)) << g.Mensaje.toStdString();
        EXPECT_FALSE(dbm().cnnEmpresaLigada.connected());
        EXPECT_EQ(&G::Ligada(), &dbm().cnnAdministrativo);
    }
    void TearDown() override {
        if (dbmAdministrativo) G::Desconecta();
        PresEntreEmpDb::TearDown();
    }
    G::Retiro retiroMisma(const char *importe) const {
        G::Retiro r = retiro(importe);
        r.ligada = misma;
        r.destino = bancoPropio;
        return r;
    }
    G::EmpresaLigada misma;
};

TEST_F(PresEntreEmpUnaBase, BothHalvesInOneUnitOfWork) {
    db::Connection &libro = business();
    const QStringList antes = conteos(libro);

    // A refusal in the linked company's writes (its creditor document).
    {
        Rehusa sinAcreedor(libro, "stpAltaAcreedoresDiversos");
        G g;
        EXPECT_FALSE(g.GuardaRetiro(retiroMisma("1234.56")));
        EXPECT_FALSE(g.Mensaje.isEmpty());
    }
    EXPECT_EQ(conteos(libro), antes);
    EXPECT_EQ(libro.transactionDepth(), 0);
    // The one commit refused.
    G::AntesDelUltimoCommit = [](db::Connection &c) { c.markRefused(QStringLiteral("Sin confirmar.")); };
    {
        G g;
        EXPECT_FALSE(g.GuardaRetiro(retiroMisma("1234.56")));
        EXPECT_TRUE(g.Mensaje.startsWith(QStringLiteral("Sin confirmar."))) << g.Mensaje.toStdString();
    }
    G::AntesDelUltimoCommit = nullptr;
    EXPECT_EQ(conteos(libro), antes);

    // Saved: one commit holds the transfer and debtor, the voucher and
    // creditor, and the record, which is never pending.
    const quint64 commits = libro.commitCount();
    G g;
    ASSERT_TRUE(g.GuardaRetiro(retiroMisma("1234.56"))) << g.Mensaje.toStdString();
    EXPECT_EQ(libro.commitCount(), commits + 1);
    EXPECT_EQ(pendientes(libro), 0);
    EXPECT_EQ(uno(libro, QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\" WHERE idficha = :f"),
                  {{"f", g.IDFicha}}),
              1);
    EXPECT_EQ(movimiento(libro, movimientoDe(libro, "CH", g.IDCheque)), QStringLiteral("1234.56|1234.56|2"));
    EXPECT_EQ(movimiento(libro, movimientoDe(libro, "RC", g.IDDeposito)), QStringLiteral("1234.56|1234.56|2"));

    // Its deletion with the commit refused deletes nothing; then in one commit.
    G::Registro rr;
    const int poliza = G::Polizas(2024, 6, QStringLiteral("Retiro")).value(0);
    ASSERT_TRUE(G::Consulta(2024, 6, QStringLiteral("Retiro"), poliza, rr));
    const QStringList conRetiro = conteos(libro);
    G::AntesDelUltimoCommit = [](db::Connection &c) { c.markRefused(QStringLiteral("Sin confirmar.")); };
    {
        G e;
        EXPECT_FALSE(e.Elimina(rr));
    }
    G::AntesDelUltimoCommit = nullptr;
    EXPECT_EQ(conteos(libro), conRetiro);
    const quint64 antesDeBorrar = libro.commitCount();
    G e;
    ASSERT_TRUE(e.Elimina(rr)) << e.Mensaje.toStdString();
    EXPECT_EQ(libro.commitCount(), antesDeBorrar + 1);
    EXPECT_EQ(conteos(libro), antes);
}

// The window from the menu's registry: a withdrawal typed and saved, letters
// in the amount refused at the field, the loan found in consultation and
// deleted from both books.
class VentanaPresEntreEmp : public PresEntreEmpDb {
protected:
    void SetUp() override {
        PresEntreEmpDb::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dbm().cnnEmpresaLigada.disconnect();
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
        menu->show();
        ventana = qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmAltaPrestamosEntreEmpresas"), menu.get(),
                                                    QStringLiteral("  -  PRÉSTAMOS ENTRE EMPRESAS"));
        ASSERT_TRUE(ventana);
        QApplication::setActiveWindow(ventana);
        w = static_cast<TfrmAltaPrestamosEntreEmpresas *>(ventana.data());
        u = w->ui.get();
    }
    void TearDown() override {
        if (ventana) delete ventana.data();
        menu.reset();
        dlg.reset();
        PresEntreEmpDb::TearDown();
    }
    void enter(QWidget *x) { QTest::keyClick(x, Qt::Key_Return); }
    void baja(QComboBox *c, int veces) {
        c->setFocus();
        for (int i = 0; i < veces; ++i) QTest::keyClick(c, Qt::Key_Down);
        enter(c);
    }
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    QPointer<QWidget> ventana;
    TfrmAltaPrestamosEntreEmpresas *w = nullptr;
    Ui::TfrmAltaPrestamosEntreEmpresas *u = nullptr;
};

TEST_F(VentanaPresEntreEmp, WithdrawalIsTypedSavedConsultedAndDeleted) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("EMPRESA DEMO  -  PRÉSTAMOS ENTRE EMPRESAS"));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    ASSERT_TRUE(u->edtFechaRet->hasFocus());
    EXPECT_EQ(u->edtNumPolizaRet->text(), QStringLiteral("1"));
    EXPECT_EQ(u->cbxEmpresaDestinoRet->count(), 2);
    const QStringList antesPropia = conteos(business()), antesLigada = conteos(ligadaDb());

    u->edtFechaRet->setText(QStringLiteral("10/06/2024"));
    enter(u->edtFechaRet);
    ASSERT_TRUE(u->cbxBancoOrigenRet->hasFocus());
    QTest::keyClick(u->cbxBancoOrigenRet, Qt::Key_Down);
    enter(u->cbxBancoOrigenRet);
    EXPECT_EQ(u->edtNumFichaRet->text(),
              QString::number(G::TransferenciaPropuesta(bancoPropio.id, QDate(2024, 6, 10))));
    ASSERT_TRUE(u->cbxEmpresaDestinoRet->hasFocus());
    QTest::keyClick(u->cbxEmpresaDestinoRet, Qt::Key_Down);
    enter(u->cbxEmpresaDestinoRet);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    ASSERT_TRUE(dbm().cnnEmpresaLigada.connected());
    ASSERT_GT(u->cbxBancoDestinoRet->count(), 1);
    EXPECT_EQ(u->grdContabilidadRet2->cell(0, 0), QStringLiteral("EMPRESA LIGADA"));
    ASSERT_TRUE(u->cbxBancoDestinoRet->hasFocus());
    QTest::keyClick(u->cbxBancoDestinoRet, Qt::Key_Down);
    enter(u->cbxBancoDestinoRet);
    ASSERT_TRUE(u->edtNumFichaRet->hasFocus());
    enter(u->edtNumFichaRet);
    ASSERT_TRUE(u->edtImporte->hasFocus());
    // Letters in the amount: refused at the field, nothing saved.
    escribeComoUsuario(u->edtImporte, QStringLiteral("15O0"));
    enter(u->edtImporte);
    ASSERT_FALSE(dlg->texts().isEmpty());
    EXPECT_TRUE(dlg->texts().last().contains(QStringLiteral("15O0"))) << dlg->texts().last().toStdString();
    EXPECT_TRUE(u->edtImporte->hasFocus());
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(conteos(business()), antesPropia);
    escribeComoUsuario(u->edtImporte, QStringLiteral("1500"));
    enter(u->edtImporte);
    EXPECT_EQ(u->edtImporte->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(u->grdContabilidadRet->cell(2, 2), QStringLiteral("DEUDORES DIVERSOS"));
    EXPECT_EQ(u->grdContabilidadRet->cell(3, 6), QStringLiteral("1,500.00"));
    EXPECT_EQ(u->grdContabilidadRet2->cell(2, 4), QStringLiteral("ACREEDORES DIVERSOS"));
    ASSERT_TRUE(u->btnGuardar->hasFocus());
    dlg->clear();
    enter(u->btnGuardar);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registró exitosamente el retiro")});
    EXPECT_NE(conteos(business()), antesPropia);
    EXPECT_NE(conteos(ligadaDb()), antesLigada);
    EXPECT_EQ(u->edtNumPolizaRet->text(), QStringLiteral("2"));

    // Consultation of June 2024: policy 1 shown, then deleted in both books.
    u->edtFechaRet->setText(QStringLiteral("15/06/2024"));
    QTest::mouseClick(u->btnConsultarRet, Qt::LeftButton);
    EXPECT_TRUE(u->stxModoConsulta->isVisible());
    EXPECT_FALSE(u->btnGuardar->isVisible());
    ASSERT_EQ(u->cbxPolRet->count(), 2);
    baja(u->cbxPolRet, 1);
    EXPECT_EQ(u->edtImporte->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(w->IDPresEntreEmp, int(uno(business(), QStringLiteral("SELECT MAX(idpresentreemp) FROM "
                                                                    "\"prestamos entre empresas\""))));
    EXPECT_GT(u->cbxBancoDestinoRet->currentIndex(), 0);
    dlg->clear();
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(u->btnEliminarPresRet, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se eliminó el préstamo en ambas empresas"));
    EXPECT_EQ(conteos(business()), antesPropia);
    EXPECT_EQ(conteos(ligadaDb()), antesLigada);
    EXPECT_EQ(u->cbxPolRet->count(), 1);
}

// An operation left pending by a linked company that did not confirm is
// finished when the window opens, and the clerk is told which.
TEST_F(VentanaPresEntreEmp, OpeningFinishesWhatALinkedCompanyLeftPending) {
    delete ventana.data();
    const QStringList antesPropia = conteos(business()), antesLigada = conteos(ligadaDb());
    G g;
    ASSERT_TRUE(g.Conecta(empresa)) << g.Mensaje.toStdString();
    G::AntesDelUltimoCommit = [](db::Connection &c) {
        if (&c == &dbmAdministrativo->cnnEmpresaLigada) c.markRefused(QStringLiteral("La empresa ligada no confirmó."));
    };
    {
        Rehusa sinDeshacer(dbm().cnnAdministrativo, "stpEliminarChequeError");
        EXPECT_FALSE(g.GuardaRetiro(retiro("950.05")));
    }
    G::AntesDelUltimoCommit = nullptr;
    ASSERT_EQ(G::Pendientes().size(), 1);
    const QString texto = G::Pendientes().first().texto();
    G::Desconecta();
    dlg->clear();
    ventana = qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmAltaPrestamosEntreEmpresas"), menu.get(),
                                                QStringLiteral("  -  PRÉSTAMOS ENTRE EMPRESAS"));
    ASSERT_TRUE(ventana);
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("Se terminaron operaciones que una empresa ligada no había confirmado:\n") +
                          texto});
    EXPECT_TRUE(G::Pendientes().isEmpty());
    EXPECT_EQ(conteos(business()), antesPropia);
    EXPECT_EQ(conteos(ligadaDb()), antesLigada);
    EXPECT_FALSE(dbm().cnnEmpresaLigada.connected());
}

}  // namespace
}  // namespace qv::test
