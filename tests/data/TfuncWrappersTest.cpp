#include "platform/db/Pipeline.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "tests/data/TfuncFixture.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

using qv::Currency;
using qv::db::ParamKind;
using qv::db::ProcContext;

namespace {

// What the test procedures saw on their last run.
struct Seen {
    int runs = 0;
    QHash<QString, QVariant> values;
};
Seen seen;

// A procedure that records its parameters and answers with pResultado.
void registerProcedures(qv::db::ProcedureRegistry &reg) {
    reg.add(QStringLiteral("stpPruebaAlta"),
            {{QStringLiteral("pIDEmpresa"), ParamKind::Integer},
             {QStringLiteral("pNombre"), ParamKind::Text},
             {QStringLiteral("pXML"), ParamKind::LongText},
             {QStringLiteral("pImporte"), ParamKind::Currency},
             {QStringLiteral("pFecha"), ParamKind::Date},
             {QStringLiteral("pFechaHora"), ParamKind::DateTime},
             {QStringLiteral("pActivo"), ParamKind::Boolean},
             {QStringLiteral("pUsuario"), ParamKind::Text},
             {QStringLiteral("pFijo"), ParamKind::Integer},
             {QStringLiteral("pResultado"), ParamKind::Integer}},
            [](ProcContext &ctx) {
                ++seen.runs;
                seen.values.clear();
                for (const char *n : {"pIDEmpresa", "pNombre", "pXML", "pImporte", "pFecha", "pFechaHora", "pActivo",
                                      "pUsuario", "pFijo"})
                    seen.values.insert(QString::fromLatin1(n), ctx.value(QString::fromLatin1(n)));
                ctx.conn.execute(QStringLiteral("INSERT INTO prueba_stp (nombre) VALUES ('escrito')"));
                if (ctx.text(QStringLiteral("pNombre")) == QLatin1String("falla"))
                    ctx.conn.execute(QStringLiteral("INSERT INTO tabla_que_no_existe VALUES (1)"));
                ctx.setOutput(QStringLiteral("pNombre"), QStringLiteral("salida"));
                return ctx.integer(QStringLiteral("pResultado"));
            });
    reg.add(QStringLiteral("stpPruebaDos"),
            {{QStringLiteral("pNotas"), ParamKind::Text},
             {QStringLiteral("pXML"), ParamKind::LongText},
             {QStringLiteral("pID"), ParamKind::Integer},
             {QStringLiteral("pAdjunto"), ParamKind::Blob}},
            [](ProcContext &) {
                ++seen.runs;
                return 1;
            });
    reg.add(QStringLiteral("stpPruebaUno"), {{QStringLiteral("pID"), ParamKind::Integer}}, [](ProcContext &ctx) {
        ++seen.runs;
        return ctx.integer(QStringLiteral("pID"));
    });
}

const stpw::Wrapper wAlta{
    .procedure = "stpPruebaAlta;1",
    .params = {{"pIDEmpresa", stpw::From::IDEmpresa},
               "pNombre",
               "@pXML",
               "pImporte",
               "pFecha",
               "pFechaHora",
               "pActivo",
               {"pUsuario", stpw::From::NomUsuario},
               {"pFijo", QVariant(77)},
               "pResultado"},
    .codes = {{-400, "El parámetro pIDCuentaContable debe ser mayor a 0 (cero). "},
              {-401, "El parámetro pImporte debe ser mayor a 0 (cero). "}},
    .defaultText = "Error desconocido. No se registró correctamente el movimiento. ",
};

class Wrappers : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        registerProcedures(procs_);
        seen = Seen();
        qv::db::SchemaRunner::runScript(
            business(), QStringLiteral("CREATE TABLE prueba_stp (id INTEGER PRIMARY KEY AUTOINCREMENT, nombre TEXT)"));
    }
    int alta(const QString &nombre, const QString &xml, int resultado, Currency importe = Currency(10)) {
        return f().Ejecuta(wAlta, {nombre, xml, importe, QDateTime(QDate(2024, 5, 2), QTime(13, 45)), QDate(2024, 5, 3),
                                   false, resultado});
    }
    int rows() {
        qv::db::Query q(business(), QStringLiteral("SELECT COUNT(*) AS n FROM prueba_stp"));
        q.open();
        return q.field(QStringLiteral("n")).asInteger();
    }
    qv::db::ScopedProcedureRegistry procs_;
};

}  // namespace

TEST_F(Wrappers, SetsEveryParameterFromItsSource) {
    dbm().IDEmpresa = 3;
    EXPECT_EQ(alta(QString(), QStringLiteral("<x/>"), 12, Currency()), 12);
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(seen.values.value(QStringLiteral("pIDEmpresa")).toInt(), 3);
    // An empty ordinary text, a zero amount and False pass the empty test.
    EXPECT_EQ(seen.values.value(QStringLiteral("pNombre")).toString(), QString());
    EXPECT_FALSE(seen.values.value(QStringLiteral("pNombre")).isNull());
    EXPECT_EQ(seen.values.value(QStringLiteral("pImporte")).toLongLong(), 0);
    EXPECT_EQ(seen.values.value(QStringLiteral("pActivo")).toInt(), 0);
    EXPECT_EQ(seen.values.value(QStringLiteral("pXML")).toString(), QStringLiteral("<x/>"));
    // A date parameter keeps the day only; a date-time one the caller's time.
    EXPECT_EQ(seen.values.value(QStringLiteral("pFecha")).toString(), QStringLiteral("2024-05-02"));
    EXPECT_EQ(seen.values.value(QStringLiteral("pFechaHora")).toString(), QStringLiteral("2024-05-03 00:00:00"));
    EXPECT_EQ(seen.values.value(QStringLiteral("pUsuario")).toString(), QStringLiteral("prueba"));
    EXPECT_EQ(seen.values.value(QStringLiteral("pFijo")).toInt(), 77);
    // The wrapper's default text covers a success too.
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. No se registró correctamente el movimiento. "));
    EXPECT_EQ(rows(), 1);

    // Zero values and the empty date (01/01/1900) pass the empty test too.
    EXPECT_EQ(f().Ejecuta(wAlta, {QString(), QStringLiteral("<x/>"), Currency(), qv::db::emptyDate(),
                                  qv::db::emptyDate().startOfDay(), false, 0}),
              0);
    EXPECT_EQ(seen.runs, 2);
    EXPECT_EQ(seen.values.value(QStringLiteral("pFecha")).toString(), QStringLiteral("1900-01-01"));
    EXPECT_EQ(seen.values.value(QStringLiteral("pFechaHora")).toString(), QStringLiteral("1900-01-01 00:00:00"));
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. No se registró correctamente el movimiento. "));
}

TEST_F(Wrappers, EmptyParametersStopTheCallInOrder) {
    f().MensajeError = QStringLiteral("de antes");
    EXPECT_EQ(alta(QStringLiteral("x"), QString(), 1), -5);
    EXPECT_EQ(f().MensajeError, QStringLiteral("El parámetro @pXML está vacío. "));
    EXPECT_EQ(seen.runs, 0);

    // Two large-object parameters left empty: both messages, in parameter order.
    const stpw::Wrapper twoLarge{.procedure = "stpPruebaDos",
                                .params = {"pNotas",
                                           "pXML",
                                           "pID",
                                           "pAdjunto"},
                                .defaultText = "Error desconocido. "};
    EXPECT_EQ(f().Ejecuta(twoLarge, {QString(), QString(), 1, QString()}), -5);
    EXPECT_EQ(f().MensajeError, QStringLiteral("El parámetro pXML está vacío. El parámetro pAdjunto está vacío. "));
    EXPECT_EQ(seen.runs, 0);
    EXPECT_EQ(f().Ejecuta(twoLarge, {QString(), QStringLiteral("<a/>"), 1, QStringLiteral("b")}), 1);
    EXPECT_EQ(seen.runs, 1);
    seen.runs = 0;

    const stpw::Wrapper checked{
        .procedure = "stpPruebaUno;1",
        .params = {"pID"},
        .defaultText = "Error desconocido. No se eliminó la cuenta. ",
        .checks = {{"pID", stpw::notPositive, "No tiene ninguna pIDCuentaContable seleccionada "}},
    };
    EXPECT_EQ(f().Ejecuta(checked, {0}), -5);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No tiene ninguna pIDCuentaContable seleccionada "));
    EXPECT_EQ(f().Ejecuta(checked, {-3}), -5);
    EXPECT_EQ(seen.runs, 0);
    EXPECT_EQ(f().Ejecuta(checked, {4}), 4);
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(rows(), 0);
}

TEST_F(Wrappers, CodeTableAndDefaultText) {
    struct Case {
        int result;
        const char *always, *belowZero, *belowOne;
    };
    const Case cases[] = {
        {-400, "El parámetro pIDCuentaContable debe ser mayor a 0 (cero). ",
         "El parámetro pIDCuentaContable debe ser mayor a 0 (cero). ",
         "El parámetro pIDCuentaContable debe ser mayor a 0 (cero). "},
        {-401, "El parámetro pImporte debe ser mayor a 0 (cero). ", "El parámetro pImporte debe ser mayor a 0 (cero). ",
         "El parámetro pImporte debe ser mayor a 0 (cero). "},
        {-7, "Error desconocido. ", "Error desconocido. ", "Error desconocido. "},
        {0, "Error desconocido. ", "", "Error desconocido. "},
        {5, "Error desconocido. ", "", ""},
    };
    stpw::Wrapper w{.procedure = "stpPruebaUno;1",
                   .params = {"pID"},
                   .codes = {{-400, "El parámetro pIDCuentaContable debe ser mayor a 0 (cero). "},
                             {-401, "El parámetro pImporte debe ser mayor a 0 (cero). "}},
                   .defaultText = "Error desconocido. "};
    for (const Case &c : cases) {
        w.report = stpw::Report::Always;
        EXPECT_EQ(f().Ejecuta(w, {c.result}), c.result);
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.always)) << c.result;
        w.report = stpw::Report::BelowZero;
        f().Ejecuta(w, {c.result});
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.belowZero)) << c.result;
        w.report = stpw::Report::BelowOne;
        f().Ejecuta(w, {c.result});
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.belowOne)) << c.result;
        w.report = stpw::Report::Nothing;
        f().Ejecuta(w, {c.result});
        EXPECT_EQ(f().MensajeError, QString()) << c.result;
    }
    // The same descriptor given other texts (a code's, the default one)
    // answers with those from its next call on.
    w.report = stpw::Report::Always;
    w.codes[1].message = "Otro texto del importe. ";
    w.defaultText = "Otro texto desconocido. ";
    for (const auto &[result, texto] : {std::pair{-401, "Otro texto del importe. "},
                                        std::pair{-400, "El parámetro pIDCuentaContable debe ser mayor a 0 (cero). "},
                                        std::pair{-7, "Otro texto desconocido. "}}) {
        f().Ejecuta(w, {result});
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(texto)) << result;
    }
    w.codes.push_back({-7, "Un código nuevo. "});
    f().Ejecuta(w, {-7});
    EXPECT_EQ(f().MensajeError, QStringLiteral("Un código nuevo. "));
}

TEST_F(Wrappers, BooleanAndSilentWrappers) {
    const stpw::Wrapper b{
        .procedure = "stpPruebaUno;1", .params = {"pID"}, .report = stpw::Report::Nothing};
    EXPECT_TRUE(f().EjecutaLogico(b, {1}));
    EXPECT_FALSE(f().EjecutaLogico(b, {0}));
    EXPECT_FALSE(f().EjecutaLogico(b, {-9}));
    EXPECT_EQ(f().MensajeError, QString());

    const stpw::Wrapper silent{
        .procedure = "stpPruebaUno;1", .params = {"pID"}, .report = stpw::Report::Silent};
    f().MensajeError = QStringLiteral("queda");
    EXPECT_EQ(f().Ejecuta(silent, {-20}), 1);
    EXPECT_EQ(f().MensajeError, QStringLiteral("queda"));
    EXPECT_EQ(seen.runs, 4);
}

TEST_F(Wrappers, DatabaseErrorReachesTheCallerWithAnEmptyText) {
    f().MensajeError = QStringLiteral("de antes");
    try {
        alta(QStringLiteral("falla"), QStringLiteral("<x/>"), 1);
        ADD_FAILURE() << "no falló";
    } catch (const qv::db::DbError &e) {
        EXPECT_FALSE(e.text().isEmpty());
    }
    EXPECT_EQ(f().MensajeError, QString());
    // The procedure's own writes were undone.
    EXPECT_EQ(rows(), 0);

    // A parameter the procedure does not declare is a data-access error too.
    const stpw::Wrapper wrong{.procedure = "stpPruebaUno;1", .params = {"pOtro"}};
    f().MensajeError = QStringLiteral("de antes");
    EXPECT_THROW(f().Ejecuta(wrong, {1}), qv::db::DbError);
    EXPECT_EQ(f().MensajeError, QString());
    const stpw::Wrapper missing{.procedure = "stpNoExiste;1", .params = {"pID"}};
    EXPECT_THROW(f().Ejecuta(missing, {1}), qv::db::DbError);
    // A wrapper called with the wrong number of arguments is a programming error.
    EXPECT_THROW(f().Ejecuta(wrong, {1, 2}), std::logic_error);
}

TEST_F(Wrappers, OutputsComponentsLinkedCompanyAndSqlText) {
    QString salida;
    alta(QStringLiteral("x"), QStringLiteral("<x/>"), 9);
    f().Ejecuta(
        wAlta,
        {QStringLiteral("x"), QStringLiteral("<x/>"), Currency(1), QDate(2024, 1, 1), QDate(2024, 1, 1), true, 9},
        [&](qv::db::StoredProc &sp) { salida = sp.output(QStringLiteral("@pNombre")).asString(); });
    EXPECT_EQ(salida, QStringLiteral("salida"));

    // A design-time component: closed before and after, kept.
    static qv::db::StoredProc *component = nullptr;
    qv::db::StoredProc comp(business(), QStringLiteral("stpPruebaUno;1"));
    component = &comp;
    const stpw::Wrapper onComponent{.procedure = "stpPruebaUno;1",
                                   .params = {"pID"},
                                   .codes = {{-820,
                                              "No se puede eliminar la cuenta, hay registros contables "
                                              "relacionados. "}},
                                   .defaultText = "Error desconocido. No se eliminó la cuenta. ",
                                   .component = []() -> qv::db::StoredProc & { return *component; }};
    EXPECT_EQ(f().Ejecuta(onComponent, {-820}), -820);
    EXPECT_EQ(f().MensajeError,
              QStringLiteral("No se puede eliminar la cuenta, hay registros contables relacionados. "));

    // The linked-company twin runs on the linked connection: closed here, so it fails there.
    const stpw::Wrapper twin = wAlta.onLinkedCompany();
    EXPECT_THROW(f().Ejecuta(twin, {QStringLiteral("x"), QStringLiteral("<x/>"), Currency(1), QDate(2024, 1, 1),
                                    QDate(2024, 1, 1), true, 9}),
                 qv::db::DbError);
    qv::database::DatabaseBuilder::connect(dbm().cnnEmpresaLigada, endpoint(),
                                           QString::fromLatin1(qv::database::DemoFirmDatabase));
    EXPECT_EQ(f().Ejecuta(twin, {QStringLiteral("x"), QStringLiteral("<x/>"), Currency(1), QDate(2024, 1, 1),
                                 QDate(2024, 1, 1), true, 9}),
              9);

    // SQL text with bound values: quotes stay data; MensajeError untouched.
    f().MensajeError = QStringLiteral("queda");
    EXPECT_EQ(f().EjecutaSql(QStringLiteral("UPDATE prueba_stp SET nombre = :nombre WHERE id = :id"),
                             {{"nombre", QStringLiteral("O'Hara'; DROP TABLE prueba_stp; --")}, {"id", 1}}),
              1);
    EXPECT_EQ(f().MensajeError, QStringLiteral("queda"));
    qv::db::Query q(business(), QStringLiteral("SELECT nombre FROM prueba_stp WHERE id = 1"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("nombre")).asString(), QStringLiteral("O'Hara'; DROP TABLE prueba_stp; --"));
}

namespace {

// Every descriptor of the program names only parameters its procedure
// declares (the kinds come from the declaration, so a wrong name is the one
// mistake left to a descriptor); and the walk does find a wrong one.
TEST_F(Wrappers, EveryWrapperMatchesItsProcedureDeclaration) {
    const std::vector<const stpw::Wrapper *> all = stpw::enrolledWrappers();
    EXPECT_NE(std::find(all.begin(), all.end(), &wAlta), all.end());
    for (const stpw::Wrapper *w : all) {
        const QStringList wrong = stpw::problems(*w);
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    }

    const stpw::Wrapper bad{.procedure = "stpPruebaUno;1",
                            .params = {"pID", "pIDD", {"@PID", stpw::From::IDEmpresa}},
                            .checks = {{"pOtro", stpw::notPositive, "x"}}};
    EXPECT_EQ(stpw::problems(bad).size(), 3) << stpw::problems(bad).join(u'\n').toStdString();
    const stpw::Wrapper badFixed{.procedure = "stpPruebaUno;1", .params = {{"pID", QVariant(QStringLiteral("uno"))}}};
    EXPECT_EQ(stpw::problems(badFixed).size(), 1);
    const stpw::Wrapper undeclared{.procedure = "stpNoDeclarado;1", .params = {"pID"}};
    EXPECT_EQ(stpw::problems(undeclared).size(), 1);
    // A copy is not listed twice.
    const stpw::Wrapper twin = wAlta.onLinkedCompany();
    const auto again = stpw::enrolledWrappers();
    EXPECT_EQ(std::count(again.begin(), again.end(), &twin), 0);
}

// Kinds come from the declaration: money given as a double is that amount,
// a text that is not a number stops the call with a clear error.
TEST_F(Wrappers, ArgumentsTakeTheDeclaredKind) {
    EXPECT_EQ(f().Ejecuta(wAlta, {QStringLiteral("x"), QStringLiteral("<x/>"), 1234.5, QDate(2024, 1, 1),
                                  QDate(2024, 1, 1), true, 3}),
              3);
    EXPECT_EQ(seen.values.value(QStringLiteral("pImporte")).toLongLong(), 12345000);
    EXPECT_EQ(seen.values.value(QStringLiteral("pActivo")).toInt(), 1);
    try {
        f().Ejecuta(wAlta, {QStringLiteral("x"), QStringLiteral("<x/>"), QStringLiteral("mucho"), QDate(2024, 1, 1),
                            QDate(2024, 1, 1), true, 3});
        ADD_FAILURE() << "aceptó un importe que no es número";
    } catch (const qv::db::DbError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("pImporte"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("stppruebaalta"))) << e.text().toStdString();
    }
}

// A date left empty (a default QDate or QDateTime) is the empty date; a
// date-time that holds no valid day, or a text that is no date, never reaches
// the procedure as some other day or as an empty value: the call stops with a
// clear error and nothing is written.  A blank text is the documented empty
// value and stops with the empty test.
TEST_F(Wrappers, InvalidDatesAreRefusedNeverStored) {
    const QVariant invalidas[] = {QVariant(QDateTime(QDate(2024, 2, 30), QTime(10, 0))),
                                  QVariant(QDateTime(QDate(), QTime(0, 0))), QVariant(QStringLiteral("31/04/2024")),
                                  QVariant(QStringLiteral("mañana"))};
    for (const QVariant &fecha : invalidas) {
        stpw::Arg arg(QString{});
        arg.value = fecha;
        try {
            f().Ejecuta(wAlta,
                        {QStringLiteral("x"), QStringLiteral("<x/>"), Currency(1), arg, QDate(2024, 1, 1), true, 3});
            ADD_FAILURE() << "aceptó la fecha " << fecha.toString().toStdString();
        } catch (const qv::db::DbError &e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("pFecha"))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("fecha"))) << e.text().toStdString();
        }
    }
    EXPECT_EQ(seen.runs, 0);
    EXPECT_EQ(rows(), 0);

    EXPECT_EQ(f().Ejecuta(wAlta, {QStringLiteral("x"), QStringLiteral("<x/>"), Currency(1), QStringLiteral("  "),
                                  QDate(2024, 1, 1), true, 3}),
              -5);
    EXPECT_EQ(f().MensajeError, QStringLiteral("El parámetro pFecha está vacío. "));
    EXPECT_EQ(seen.runs, 0);

    EXPECT_EQ(
        f().Ejecuta(wAlta, {QStringLiteral("x"), QStringLiteral("<x/>"), Currency(1), QDate(), QDateTime(), true, 3}),
        3);
    EXPECT_EQ(seen.values.value(QStringLiteral("pFecha")).toString(), QStringLiteral("1900-01-01"));
    EXPECT_EQ(seen.values.value(QStringLiteral("pFechaHora")).toString(), QStringLiteral("1900-01-01 00:00:00"));
}

// The movement number of a save: one more than the highest in the ledger,
// and never handed out twice even before the save writes it.
TEST_F(Wrappers, MovementNumberIsTakenNotJustRead) {
    qv::db::Query q(business(), QStringLiteral("SELECT MAX(nummovimiento) AS m FROM contabilidad"));
    q.open();
    const qint64 highest = q.field(QStringLiteral("m")).asInt64();
    const qint64 first = dbm().SiguienteNumMovimiento();
    EXPECT_EQ(first, highest + 1);
    EXPECT_EQ(dbm().SiguienteNumMovimiento(), first + 1);
    // Inside a save's unit of work that rolls back, the number comes back.
    {
        qv::db::Transaction tr(business());
        EXPECT_EQ(dbm().SiguienteNumMovimiento(), first + 2);
    }
    EXPECT_EQ(dbm().SiguienteNumMovimiento(), first + 2);
}

// A call whose body leaves its write queued for the unit's next wait
// (ProcContext::leaveQueued): refused there, the unit's commit throws the
// wrapper's text of the code the body named for it, as the call answers it
// when it waits (SQLite always; PostgreSQL with no pipeline of the caller's
// open), and nothing of the unit stays.  A refusal is that call's own, not
// an earlier or later call's: a later call that waits and meets it, or
// refuses on its own while it is still queued, answers with the queued
// call's text, which the window shows; a later call's own refusal, with
// the earlier writes accepted, gives its own.  A later call answering 0
// without writing, which its caller takes for a failure, waits as a refusal
// does; one whose caller takes 0 for a success waits for nothing.  The same
// texts on both engines.
TEST_F(Wrappers, AWriteLeftQueuedAndRefusedAtTheCommitGivesItsCallsText) {
    qv::db::SchemaRunner::runScript(business(),
                                    QStringLiteral("CREATE TABLE prueba_cola (numero INTEGER NOT NULL UNIQUE)"));
    procs_.add(QStringLiteral("stpPruebaEnCola"),
               {{QStringLiteral("pNumero"), ParamKind::Integer},
                {QStringLiteral("pCodigo"), ParamKind::Integer},
                {QStringLiteral("pNumero2"), ParamKind::Integer},
                {QStringLiteral("pCodigo2"), ParamKind::Integer},
                {QStringLiteral("pModo"), ParamKind::Integer}},
               [](ProcContext &ctx) {
                   // pModo: 0 leaves the writes queued, 1 waits for their
                   // answers, 2 refuses with pCodigo before writing.
                   const int modo = ctx.integer(QStringLiteral("pModo"));
                   if (modo == 2) return ctx.integer(QStringLiteral("pCodigo"));
                   // pNumero2 (0: none): a second write in a stretch of its
                   // own within the first's, answering pCodigo2.
                   const auto inserta = [&ctx](const char *numero) {
                       qv::db::Query q(ctx.conn, QStringLiteral("INSERT INTO prueba_cola (numero) VALUES (:n)"));
                       q.bind(QStringLiteral("n"), ctx.integer(QString::fromLatin1(numero)));
                       qv::db::queue(q);
                   };
                   qv::db::Pipeline envio(ctx.conn);
                   bool segunda = false;
                   try {
                       inserta("pNumero");
                       if (ctx.integer(QStringLiteral("pNumero2")) != 0) {
                           qv::db::Pipeline interior(ctx.conn);
                           segunda = true;
                           inserta("pNumero2");
                           ctx.leaveQueued(interior, ctx.integer(QStringLiteral("pCodigo2")));
                       }
                       if (modo == 1)
                           envio.finish();
                       else
                           ctx.leaveQueued(envio, ctx.integer(QStringLiteral("pCodigo")));
                   } catch (const qv::db::DbError &) {
                       const bool deLaSegunda = envio.refusedStatement() >= 0 ? envio.refusedStatement() == 1 : segunda;
                       return ctx.integer(deLaSegunda ? QStringLiteral("pCodigo2") : QStringLiteral("pCodigo"));
                   }
                   return 1;
               });
    const stpw::Wrapper wEnCola{
        .procedure = "stpPruebaEnCola",
        .params = {"pNumero", "pCodigo", "pNumero2", "pCodigo2", "pModo"},
        .codes = {{-7, "No se registró la primera escritura. "}, {-8, "No se registró la segunda escritura. "}},
        .defaultText = "Error desconocido. ",
        .report = stpw::Report::BelowOne};
    // The same call where a result of 0 is no failure of the caller's.
    stpw::Wrapper wEnColaCeroBueno = wEnCola;
    wEnColaCeroBueno.report = stpw::Report::BelowZero;
    // Number 1 is in the table before each run: a write of 1 is refused.
    const struct {
        const char *nombre;
        // number, code, second number (0: none), its code, the body's mode
        std::vector<std::array<int, 5>> llamadas;
        bool conPipeline;
        QString texto;  // the commit's; empty: committed
        int filas;
        // The window's text when the refusing call's differs from the
        // commit's (a failure with nothing refused; empty: the same).
        QString ventana = {};
        // The calls take 0 for a success (only results below 0 fail).
        bool ceroBueno = false;
        // On PostgreSQL: whether writes are still queued once the calls are
        // over (-1: not looked at).
        int quedanEnColaPg = -1;
    } casos[] = {
        {"aceptadas", {{2, -7, 0, 0}, {3, -8, 0, 0}}, true, {}, 3},
        {"la primera rechazada",
         {{1, -7, 0, 0}, {3, -8, 0, 0}},
         true,
         QStringLiteral("No se registró la primera escritura."),
         1},
        {"la segunda rechazada",
         {{2, -7, 0, 0}, {1, -8, 0, 0}},
         true,
         QStringLiteral("No se registró la segunda escritura."),
         1},
        {"un código sin texto propio", {{1, -9, 0, 0}}, true, QStringLiteral("Error desconocido."), 1},
        {"sin pipeline del llamador",
         {{2, -7, 0, 0}, {1, -8, 0, 0}},
         false,
         QStringLiteral("No se registró la segunda escritura."),
         1},
        // One call, two stretches with a code each: a statement answers its
        // own stretch's code.
        {"una llamada, aceptadas", {{2, -7, 3, -8}}, true, {}, 3},
        {"una llamada, la del tramo interior rechazada",
         {{2, -7, 1, -8}},
         true,
         QStringLiteral("No se registró la segunda escritura."),
         1},
        {"una llamada, la del tramo exterior rechazada",
         {{1, -7, 3, -8}},
         true,
         QStringLiteral("No se registró la primera escritura."),
         1},
        {"una llamada sin pipeline del llamador, la interior rechazada",
         {{2, -7, 1, -8}},
         false,
         QStringLiteral("No se registró la segunda escritura."),
         1},
        // A later call that waits, or refuses before writing, while the
        // earlier call's write is refused.
        {"la que espera encuentra la rechazada en cola",
         {{1, -7, 0, 0, 0}, {3, -8, 0, 0, 1}},
         true,
         QStringLiteral("No se registró la primera escritura."),
         1},
        {"la que espera encuentra la del tramo interior",
         {{2, -7, 1, -8, 0}, {3, -7, 0, 0, 1}},
         true,
         QStringLiteral("No se registró la segunda escritura."),
         1},
        {"la que niega con la rechazada aún en cola",
         {{1, -7, 0, 0, 0}, {3, -8, 0, 0, 2}},
         true,
         QStringLiteral("No se registró la primera escritura."),
         1},
        // A later call's own refusal, the earlier write accepted.
        {"la que espera rechazada por sí misma",
         {{2, -7, 0, 0, 0}, {1, -8, 0, 0, 1}},
         true,
         QStringLiteral("No se registró la segunda escritura."),
         1},
        {"la que niega por sí misma", {{2, -7, 0, 0, 0}, {3, -8, 0, 0, 2}}, true,
         QStringLiteral("No se registró la segunda escritura."), 1},
        // A later call that answers 0 without writing, its caller's failure:
        // it waits for the queued writes first, so the refused one is the
        // one reported; with nothing refused its own text stays, and
        // nothing is marked.  Where 0 is a success nothing is waited for
        // and the commit meets the refusal.
        {"la que da 0 con la rechazada aún en cola",
         {{1, -7, 0, 0, 0}, {3, 0, 0, 0, 2}},
         true,
         QStringLiteral("No se registró la primera escritura."),
         1,
         {},
         false,
         0},
        {"la que da 0 con la del tramo interior aún en cola",
         {{2, -7, 1, -8, 0}, {3, 0, 0, 0, 2}},
         true,
         QStringLiteral("No se registró la segunda escritura."),
         1,
         {},
         false,
         0},
        {"la que da 0 por sí misma", {{2, -7, 0, 0, 0}, {3, 0, 0, 0, 2}}, true, {}, 2,
         QStringLiteral("Error desconocido."), false, 0},
        {"la que da 0 tomado por bueno",
         {{1, -7, 0, 0, 0}, {3, 0, 0, 0, 2}},
         true,
         QStringLiteral("No se registró la primera escritura."),
         1,
         {},
         true,
         1},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        qv::db::SchemaRunner::runScript(business(), QStringLiteral("DELETE FROM prueba_cola"));
        qv::db::Query(business(), QStringLiteral("INSERT INTO prueba_cola (numero) VALUES (1)")).exec();
        QString texto, mostrado;
        try {
            qv::db::Transaction t(business());
            // The caller's pipeline, open to the unit's end, as a save holds it.
            std::optional<qv::db::Pipeline> delLlamador;
            if (caso.conPipeline) delLlamador.emplace(business());
            // As a save goes on: to the first call that answers a refusal,
            // whose text the window shows.
            for (const auto &[numero, codigo, numero2, codigo2, modo] : caso.llamadas)
                if (f().Ejecuta(caso.ceroBueno ? wEnColaCeroBueno : wEnCola, {numero, codigo, numero2, codigo2, modo}) <
                    (caso.ceroBueno ? 0 : 1)) {
                    mostrado = f().MensajeError.trimmed();
                    break;
                }
            if (caso.quedanEnColaPg >= 0 && business().engine() == qv::db::Engine::PostgreSQL) {
                EXPECT_EQ(qv::db::queuedStatements(business()) > 0, caso.quedanEnColaPg > 0);
            }
            t.commit();
        } catch (const qv::db::DbError &e) {
            texto = e.text();
        }
        EXPECT_EQ(texto, caso.texto);
        // What the window shows: the refusing call's text, else the commit's.
        EXPECT_EQ(mostrado.isEmpty() ? texto : mostrado, caso.ventana.isEmpty() ? caso.texto : caso.ventana);
        qv::db::Query n(business(), QStringLiteral("SELECT COUNT(*) AS n FROM prueba_cola"));
        n.open();
        EXPECT_EQ(n.field(QStringLiteral("n")).asInteger(), caso.filas);
        n.close();
        EXPECT_EQ(business().transactionDepth(), 0);
        EXPECT_EQ(qv::db::queuedStatements(business()), 0);
    }
}

}  // namespace

// Every kind of value a wrapper hands over reaches the body in its stored
// form (its type as well as its value) and is written by a statement as that
// value, on both engines: large integers past a double's precision, money to
// its ten-thousandths, texts beyond ASCII, a leap day, a moment to its second.
TEST_F(Wrappers, EveryKindReachesTheBodyAndTheTableAsItsStoredForm) {
    qv::db::SchemaRunner::runScript(
        business(), QStringLiteral("CREATE TABLE prueba_tipos (entero BIGINT, largo BIGINT, texto TEXT, xml TEXT, "
                                   "importe BIGINT, cambio BIGINT, tasa DOUBLE PRECISION, fecha TEXT, momento TEXT, "
                                   "activo INTEGER)"));
    using K = ParamKind;
    const char *const nombres[] = {"pEntero", "pLargo", "pTexto", "pXML",     "pImporte",
                                   "pCambio", "pTasa",  "pFecha", "pMomento", "pActivo"};
    const K tipos[] = {K::Integer, K::Int64, K::Text, K::LongText, K::Currency,
                       K::Rate,    K::Float, K::Date, K::DateTime, K::Boolean};
    std::vector<qv::db::ProcParam> declarados;
    for (std::size_t i = 0; i < std::size(nombres); ++i) declarados.emplace_back(nombres[i], tipos[i]);
    QVariantList enElCuerpo;
    procs_.add(QStringLiteral("stpPruebaTodos"), declarados, [&](ProcContext &ctx) {
        enElCuerpo.clear();
        qv::db::Query q(ctx.conn, QStringLiteral("INSERT INTO prueba_tipos VALUES (:a, :b, :c, :d, :e, :f, :g, :h, "
                                                 ":i, :j)"));
        for (std::size_t i = 0; i < std::size(nombres); ++i) {
            enElCuerpo << ctx.value(QString::fromLatin1(nombres[i]));
            q.bindAt(int(i), enElCuerpo.back());
        }
        q.exec();
        return 1;
    });
    const stpw::Wrapper wTodos{.procedure = "stpPruebaTodos",
                               .params = {"pEntero", "pLargo", "pTexto", "pXML", "pImporte", "pCambio", "pTasa",
                                          "pFecha", "pMomento", "pActivo"},
                               .report = stpw::Report::BelowOne};
    const qint64 grande = 9007199254740993;  // 2^53 + 1
    const struct {
        const char *caso;
        std::vector<stpw::Arg> args;
        QVariantList guardados;  // the body's values, type and value
    } casos[] = {
        {"sus propios tipos",
         {-5, grande, QStringLiteral("Ñandú über € 😀"), QStringLiteral("<x>ñ</x>"),
          Currency::fromString(QStringLiteral("-123456789012.3456")), qv::Rate::fromString(QStringLiteral("19.8765432101")),
          0.1, QDate(2024, 2, 29), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)), false},
         {QVariant(-5), QVariant::fromValue(grande), QVariant(QStringLiteral("Ñandú über € 😀")),
          QVariant(QStringLiteral("<x>ñ</x>")), QVariant::fromValue(qint64(-1234567890123456)),
          QVariant::fromValue(qint64(198765432101)), QVariant(0.1), QVariant(QStringLiteral("2024-02-29")),
          QVariant(QStringLiteral("2024-12-31 23:59:58")), QVariant(0)}},
        {"otros tipos y vacíos",
         {qint64(7), 12, QString(), QStringLiteral("x"), 1234.5, 17.5, 3, QDate(), QDate(2024, 5, 3), true},
         {QVariant(7), QVariant::fromValue(qint64(12)), QVariant(QStringLiteral("")), QVariant(QStringLiteral("x")),
          QVariant::fromValue(qint64(12345000)), QVariant::fromValue(qint64(175000000000)), QVariant(3.0),
          QVariant(QStringLiteral("1900-01-01")), QVariant(QStringLiteral("2024-05-03 00:00:00")), QVariant(1)}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        business().execute(QStringLiteral("DELETE FROM prueba_tipos"));
        ASSERT_EQ(f().Ejecuta(wTodos, c.args), 1) << f().MensajeError.toStdString();
        ASSERT_EQ(enElCuerpo.size(), c.guardados.size());
        for (qsizetype i = 0; i < enElCuerpo.size(); ++i) {
            SCOPED_TRACE(nombres[i]);
            EXPECT_EQ(enElCuerpo[i].typeId(), c.guardados[i].typeId());
            EXPECT_EQ(enElCuerpo[i], c.guardados[i]);
        }
        qv::db::Query leida(business(), QStringLiteral("SELECT * FROM prueba_tipos"));
        leida.open();
        ASSERT_FALSE(leida.eof());
        const char *const columnas[] = {"entero", "largo", "texto", "xml",     "importe",
                                        "cambio", "tasa",  "fecha", "momento", "activo"};
        for (std::size_t i = 0; i < std::size(columnas); ++i) {
            SCOPED_TRACE(columnas[i]);
            const qv::db::Field campo = leida.field(QString::fromLatin1(columnas[i]));
            const QVariant &esperado = c.guardados[qsizetype(i)];
            if (esperado.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(campo.asFloat(), esperado.toDouble());
            else if (esperado.typeId() == QMetaType::QString)
                EXPECT_EQ(campo.asString(), esperado.toString());
            else
                EXPECT_EQ(campo.asInt64(), esperado.toLongLong());
        }
    }
}

// A wrapper's call runs the procedure the registry holds when it is made: one
// declared anew (its parameters in another order), in a registry laid over
// the first or in the same one, gets each value at its own place, and the
// first one is back once the overlay ends.
TEST_F(Wrappers, AProcedureDeclaredAnewIsTheOneTheNextCallRuns) {
    QStringList vistos;
    const auto declara = [&vistos](qv::db::ProcedureRegistry &r, const char *cual, bool alReves) {
        std::vector<qv::db::ProcParam> ps{{"pA", ParamKind::Integer}, {"pB", ParamKind::Text}};
        if (alReves) std::reverse(ps.begin(), ps.end());
        r.add(QStringLiteral("stpPruebaOrden"), ps, [&vistos, cual](ProcContext &ctx) {
            vistos << QStringLiteral("%1:%2:%3")
                          .arg(QString::fromLatin1(cual))
                          .arg(ctx.integer(QStringLiteral("pA")))
                          .arg(ctx.text(QStringLiteral("pB")));
            return 1;
        });
    };
    const stpw::Wrapper wOrden{.procedure = "stpPruebaOrden;1", .params = {"pA", "pB"}, .report = stpw::Report::BelowOne};
    declara(procs_, "primera", false);
    EXPECT_EQ(f().Ejecuta(wOrden, {1, QStringLiteral("uno")}), 1);
    {
        qv::db::ScopedProcedureRegistry encima;
        declara(encima, "encima", true);
        EXPECT_EQ(f().Ejecuta(wOrden, {2, QStringLiteral("dos")}), 1);
    }
    EXPECT_EQ(f().Ejecuta(wOrden, {3, QStringLiteral("tres")}), 1);
    declara(procs_, "nueva", true);
    EXPECT_EQ(f().Ejecuta(wOrden, {4, QStringLiteral("cuatro")}), 1);
    EXPECT_EQ(vistos, QStringList({QStringLiteral("primera:1:uno"), QStringLiteral("encima:2:dos"),
                                   QStringLiteral("primera:3:tres"), QStringLiteral("nueva:4:cuatro")}));
}
