// A payment's rows inside its unit of work, as a transfer or a loan's save
// writes them: the transfer numbered from the counter, its lines, its
// concept, a voucher numbered in its report with its line.  On PostgreSQL
// they go with the unit's next wait instead of waiting each for its answer;
// the calls answer the ids the rows are stored under, the rows hold what the
// calls gave, and a row the server refuses there fails the unit with the
// message its call gives.  SQLite writes each at once.
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Transaction.h"
#include "tests/data/tesoreria/TesoreriaFixture.h"

#include <functional>
#include <vector>

using qv::test::money;

namespace {

class EscriturasEnUnidad : public qv::test::TesoreriaDb {
protected:
    // A transfer's scope of numbers: its account, kind, year and month.
    qv::db::Numbering::Scope alcanceTransferencia() const {
        return {{QStringLiteral("idbancocuenta"), banco_},
                {QStringLiteral("tipocheque"), QStringLiteral("Transferencia")},
                {QStringLiteral("ejercicio"), 2024},
                {QStringLiteral("mes"), 5}};
    }
    QString texto(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values) {
        qv::db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? QString() : q.field(q.fieldNames().first()).asString();
    }
};

// Two saves one after the other (the first takes the session's ids ahead):
// each id answered is the stored row's, the transfer's number is composed of
// its kind's key, the concept names each paid folio or reference once in the
// order of the lines, and on PostgreSQL the second save's writes wait for
// nothing until the commit.
TEST_F(EscriturasEnUnidad, APaymentsRowsHoldWhatTheCallsAnsweredAndWaitForTheCommit) {
    const int factura1 = factura("1500"), factura2 = factura("80.10");
    const QString folio1 =
        texto(QStringLiteral("SELECT numfaccomp FROM facturas WHERE idfactura = :f"), {{"f", factura1}});
    const QString folio2 =
        texto(QStringLiteral("SELECT numfaccomp FROM facturas WHERE idfactura = :f"), {{"f", factura2}});
    const int dep = deposito();
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta == 0 ? "primer guardado" : "segundo guardado");
        qv::db::Transaction unidad(business());
        qv::db::Numbering::Queued transferencia, numFicha;
        {
            qv::db::Pipeline numeros(business());
            transferencia = qv::db::Numbering::queueNext(business(), QStringLiteral("cheques"),
                                                         QStringLiteral("numcheque"), alcanceTransferencia());
            numFicha = qv::db::Numbering::queueNext(business(), QStringLiteral("fichas deposito"),
                                                    QStringLiteral("numficha"), {{QStringLiteral("iddeposito"), dep}});
            numeros.finish();
        }
        const quint64 antes = business().waitCount();
        const int numero = int(transferencia.value());
        const int ch = f().AltaCheques(cheque("1633.17", QStringLiteral("Transferencia"), numero));
        ASSERT_GT(ch, 0) << f().MensajeError.toStdString();
        // The first invoice paid in two lines, a commission by its reference
        // (blanks around it), a line with no text, the second invoice.
        std::vector<Tfunc::ChequeDetalle> lineas = {lineaCheque(ch, "1000", factura1), lineaCheque(ch, "500", factura1),
                                                    lineaCheque(ch, "53.07"), lineaCheque(ch, "0.01"),
                                                    lineaCheque(ch, "80.09", factura2)};
        lineas[2].referencia = QStringLiteral("  Comisión SPEI ");
        std::vector<int> ids;
        for (const Tfunc::ChequeDetalle &d : lineas) {
            ids.push_back(f().AltaChequesDetalles(d));
            ASSERT_GT(ids.back(), 0) << f().MensajeError.toStdString();
        }
        ASSERT_TRUE(f().AltaChequeConcepto(ch)) << f().MensajeError.toStdString();
        const int fi = ficha(dep, "1633.17", int(numFicha.value()));
        ASSERT_GT(fi, 0) << f().MensajeError.toStdString();
        const int lf = lineaFicha(fi, 0, 0, "1633.17");
        ASSERT_GT(lf, 0) << f().MensajeError.toStdString();
        const quint64 esperas = business().waitCount() - antes;
        unidad.commit();
        if (vuelta == 1 && qv::test::onPostgres()) {
            EXPECT_EQ(esperas, 0u);
        }

        EXPECT_EQ(texto(QStringLiteral("SELECT numchequecomp FROM cheques WHERE idcheque = :c"), {{"c", ch}}),
                  QStringLiteral("TRAN %1").arg(numero));
        EXPECT_EQ(texto(QStringLiteral("SELECT concepto FROM cheques WHERE idcheque = :c"), {{"c", ch}}),
                  QStringLiteral("Pago de %1, Comisión SPEI, %2").arg(folio1, folio2));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cheques c JOIN \"cheques registro\" r ON "
                                        "r.idchequeregistro = c.idchequeregistro WHERE c.idcheque = :c AND "
                                        "r.tiporegistro = 'Alta'"),
                         {{"c", ch}}),
                  1);
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(scalar(QStringLiteral("SELECT cantidadpagada FROM \"cheques detalles\" WHERE idchequedetalle = "
                                            ":d AND idcheque = :c"),
                             {{"d", ids[i]}, {"c", ch}}),
                      lineas[i].cantidadPagada.raw())
                << "línea " << i;
        EXPECT_EQ(texto(QStringLiteral("SELECT numfichacomp FROM \"fichas deposito\" WHERE idficha = :f AND "
                                       "iddeposito = :d"),
                        {{"f", fi}, {"d", dep}}),
                  QStringLiteral("Ficha %1").arg(numFicha.value()));
        EXPECT_EQ(scalar(QStringLiteral("SELECT cantidadpagada FROM \"fichas deposito detalles\" WHERE "
                                        "idfichadetalle = :l AND idficha = :f"),
                         {{"l", lf}, {"f", fi}}),
                  money("1633.17").raw());
    }
}

// A row left to the unit's next wait that the server refuses there fails the
// unit: its commit throws the message the call gives when it waits (SQLite
// answers it at once), and nothing of the unit stays.
TEST_F(EscriturasEnUnidad, ARefusedRowFailsTheUnitWithItsCallsMessage) {
    const int dep = deposito();
    struct Caso {
        const char *nombre;
        bool soloServidor;  // another session changes the books meanwhile
        std::function<void()> antes;
        std::function<void(qv::db::Connection &otra, int numero, int numFicha)> entre;
        const char *mensaje;
    };
    const auto otraSesion = [&](const std::function<void(qv::db::Connection &)> &hace) {
        qv::db::Connection otra;
        qv::database::DatabaseBuilder::connect(otra, endpoint(), QString::fromLatin1(qv::database::DemoFirmDatabase));
        hace(otra);
    };
    const Caso casos[] = {
        {"otro pago guardó el número", true, [] {},
         [&](qv::db::Connection &otra, int numero, int) {
             otra.execute(QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, "
                                         "numcheque, numchequecomp, ejercicio, mes, fecha, totalcheque) VALUES (1, 1, "
                                         "%1, 'Transferencia', %2, 'OTRA', 2024, 5, '2024-05-20 10:00:00', 100)")
                              .arg(banco_)
                              .arg(numero));
         },
         "El número de cheque ya esta capturado en esa cuenta de banco. "},
        {"cuenta de banco sin su primer cheque", false,
         [&] {
             exec(QStringLiteral("UPDATE \"bancos cuentas\" SET iniciocheques = -1 WHERE idcuentacontable = :b"),
                  {{"b", banco_}});
         },
         [](qv::db::Connection &, int, int) {}, "Hubo errores en el registro del cheque. "},
        {"otra ficha tomó el número", true, [] {},
         [&](qv::db::Connection &otra, int, int numFicha) {
             otra.execute(QStringLiteral("INSERT INTO \"fichas deposito\" (iddeposito, idempresa, idsucursal, "
                                         "numficha, fecha) VALUES (%1, 1, 1, %2, '2024-05-20 10:00:00')")
                              .arg(dep)
                              .arg(numFicha));
         },
         "Ya se encuentra ese número de ficha registrado en el depósito. "},
    };
    const qint64 inicio = scalar(
        QStringLiteral("SELECT iniciocheques FROM \"bancos cuentas\" WHERE idcuentacontable = :b"), {{"b", banco_}});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.soloServidor && !qv::test::onPostgres()) continue;  // SQLite's unit holds the file's write lock
        exec(QStringLiteral("UPDATE \"bancos cuentas\" SET iniciocheques = :i WHERE idcuentacontable = :b"),
             {{"i", inicio}, {"b", banco_}});
        c.antes();
        const QStringList antes = conteos();
        QString mensaje;
        {
            qv::db::Transaction unidad(business());
            qv::db::Numbering::Queued transferencia, numFicha;
            {
                qv::db::Pipeline numeros(business());
                transferencia = qv::db::Numbering::queueNext(business(), QStringLiteral("cheques"),
                                                             QStringLiteral("numcheque"), alcanceTransferencia());
                numFicha =
                    qv::db::Numbering::queueNext(business(), QStringLiteral("fichas deposito"),
                                                 QStringLiteral("numficha"), {{QStringLiteral("iddeposito"), dep}});
                numeros.finish();
            }
            if (c.soloServidor)
                otraSesion([&](qv::db::Connection &otra) {
                    c.entre(otra, int(transferencia.value()), int(numFicha.value()));
                });
            const int ch = f().AltaCheques(cheque("100", QStringLiteral("Transferencia"), int(transferencia.value())));
            const int fi = ch > 0 ? ficha(dep, "100", int(numFicha.value())) : 0;
            if (ch <= 0 || fi <= 0) {
                mensaje = f().MensajeError;
            } else {
                try {
                    unidad.commit();
                    ADD_FAILURE() << "the unit committed after a refusal";
                } catch (const qv::db::DbError &e) {
                    mensaje = e.text();
                }
            }
        }
        // The commit's refusal carries the message trimmed.
        EXPECT_EQ(mensaje.trimmed(), QString::fromUtf8(c.mensaje).trimmed());
        EXPECT_EQ(business().transactionDepth(), 0);
        // What the other session wrote aside, nothing of the unit stays.
        QStringList despues = conteos();
        if (c.soloServidor) {
            exec(QStringLiteral("DELETE FROM cheques WHERE numchequecomp = 'OTRA'"));
            exec(QStringLiteral("DELETE FROM \"fichas deposito\" WHERE iddeposito = :d AND totalficha = 0"),
                 {{"d", dep}});
            despues = conteos();
        }
        EXPECT_EQ(despues, antes);
    }
}

}  // namespace
