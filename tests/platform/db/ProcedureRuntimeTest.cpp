// Declared parameter kinds, reads of undeclared names and try-and-continue
// inside procedure bodies.
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <QRegularExpression>

#include <limits>
#include <optional>

using namespace qv;
using namespace qv::db;

namespace {

void declareKinds(ProcedureRegistry &procs) {
    using K = ParamKind;
    procs.add(QStringLiteral("stpPruebaTipos"),
              {{"pID", K::Integer},
               {"pID64", K::Int64},
               {"pNombre", K::Text},
               {"pXML", K::LongText},
               {"pImporte", K::Currency},
               {"pCambio", K::Rate},
               {"pTasa", K::Float},
               {"pFecha", K::Date},
               {"pMomento", K::DateTime},
               {"pActivo", K::Boolean}},
              [](ProcContext &) { return 1; });
}

QVariant money(const char *text) {
    return QVariant::fromValue(Currency::fromString(QString::fromLatin1(text)));
}
QVariant rate(const char *text) {
    return QVariant::fromValue(Rate::fromString(QString::fromLatin1(text)));
}
QVariant raw(qint64 v) {
    return QVariant::fromValue(v);
}

TEST(ProcedureParams, ValuesBecomeTheDeclaredKind) {
    ScopedProcedureRegistry procs;
    declareKinds(procs);
    Connection unused;
    StoredProc sp(unused, QStringLiteral("stpPruebaTipos;1"));
    struct Case {
        const char *param;
        QVariant given;
        std::optional<QVariant> stored;  // nullopt: refused
    };
    const QDateTime afternoon(QDate(2024, 5, 2), QTime(13, 45));
    const Case cases[] = {
        // Money is the amount given, whatever carries it.
        {"pImporte", QVariant(1234.5), raw(12345000)},
        {"pImporte", money("1234.5"), raw(12345000)},
        {"pImporte", QVariant(5), raw(50000)},
        {"pImporte", QVariant(0.1), raw(1000)},
        {"pImporte", QVariant(QStringLiteral("1,234.50")), raw(12345000)},
        {"pImporte", rate("17.123456"), raw(171235)},
        {"pImporte", QVariant(QStringLiteral("abc")), std::nullopt},
        {"pImporte", QVariant(true), std::nullopt},
        // Floating point keeps a Currency's or a Rate's value, not its raw count.
        {"pTasa", money("1234.5"), QVariant(1234.5)},
        {"pTasa", rate("17.512345"), QVariant(17.512345)},
        {"pTasa", QVariant(QStringLiteral("12.5")), QVariant(12.5)},
        {"pTasa", QVariant(QStringLiteral("doce")), std::nullopt},
        // Exchange rates: exact, ten decimals.
        {"pCambio", QVariant(17.512345), raw(175123450000)},
        {"pCambio", money("20"), raw(200000000000)},
        {"pCambio", QVariant(QStringLiteral("0.0000000001")), raw(1)},
        {"pCambio", QVariant(QStringLiteral("abc")), std::nullopt},
        // Integers.
        {"pID", QVariant(QStringLiteral(" 12 ")), QVariant(12)},
        {"pID", QVariant(2.5), QVariant(3)},
        {"pID", money("7"), QVariant(7)},
        {"pID", money("7.5"), std::nullopt},
        {"pID", QVariant(5e9), std::nullopt},
        {"pID", QVariant(QStringLiteral("abc")), std::nullopt},
        {"pID", QVariant(QDate(2024, 1, 1)), std::nullopt},
        {"pID", QVariant(QStringLiteral("  ")), QVariant()},
        {"pID64", QVariant(5e9), raw(5000000000)},
        // Flags, dates and texts.
        {"pActivo", QVariant(true), QVariant(1)},
        {"pActivo", QVariant(QStringLiteral("sí")), QVariant(1)},
        {"pActivo", QVariant(0), QVariant(0)},
        {"pActivo", QVariant(QStringLiteral("quizá")), std::nullopt},
        {"pFecha", QVariant(afternoon), QVariant(QStringLiteral("2024-05-02"))},
        {"pFecha", QVariant(QStringLiteral("02/05/2024")), QVariant(QStringLiteral("2024-05-02"))},
        {"pFecha", QVariant(QStringLiteral("2024-13-45")), std::nullopt},
        // A date that is no day is refused, never stored as empty; only a
        // blank text leaves the parameter empty.
        {"pFecha", QVariant(QDate()), std::nullopt},
        {"pFecha", QVariant(QDate(2024, 2, 30)), std::nullopt},
        {"pFecha", QVariant(QDateTime()), std::nullopt},
        {"pFecha", QVariant(QStringLiteral("30/02/2024")), std::nullopt},
        {"pFecha", QVariant(QStringLiteral("   ")), QVariant()},
        {"pMomento", QVariant(QDate()), std::nullopt},
        {"pMomento", QVariant(QDateTime()), std::nullopt},
        {"pMomento", QVariant(QDate(2024, 5, 3)), QVariant(QStringLiteral("2024-05-03 00:00:00"))},
        {"pMomento", QVariant(QStringLiteral("nada")), std::nullopt},
        {"pNombre", money("12.5"), QVariant(QStringLiteral("12.5000"))},
        {"pNombre", QVariant(42), QVariant(QStringLiteral("42"))},
        {"pXML", QVariant(QString()), QVariant(QString())},
        {"pImporte", QVariant(), QVariant()},
    };
    for (const Case &c : cases) {
        const QString param = QString::fromLatin1(c.param);
        SCOPED_TRACE(param.toStdString() + " <- " + c.given.toString().toStdString());
        if (!c.stored) {
            try {
                sp.setParam(param, c.given);
                ADD_FAILURE() << "aceptado: " << sp.paramValue(param).toString().toStdString();
            } catch (const DbError &e) {
                EXPECT_TRUE(e.text().contains(QStringLiteral("stppruebatipos"))) << e.text().toStdString();
                EXPECT_TRUE(e.text().contains(param)) << e.text().toStdString();
                EXPECT_TRUE(e.text().contains(QStringLiteral("no se puede convertir")) ||
                            e.text().contains(QStringLiteral("no es una fecha válida")))
                    << e.text().toStdString();
            }
            continue;
        }
        try {
            sp.setParam(param, c.given);
        } catch (const DbError &e) {
            ADD_FAILURE() << "rechazado: " << e.text().toStdString();
            continue;
        }
        const QVariant got = sp.paramValue(param);
        EXPECT_EQ(got.isNull(), c.stored->isNull());
        if (c.stored->isNull()) continue;
        if (c.stored->typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(got.toDouble(), c.stored->toDouble());
        else
            EXPECT_EQ(got.toString(), c.stored->toString());
    }
    // The typed setters go the same way.
    sp.setParam(QStringLiteral("pImporte"), 1234.5);
    EXPECT_EQ(sp.paramValue(QStringLiteral("pImporte")).toLongLong(), 12345000);
    sp.setParam(QStringLiteral("pTasa"), Currency::fromString(QStringLiteral("1234.5")));
    EXPECT_DOUBLE_EQ(sp.paramValue(QStringLiteral("pTasa")).toDouble(), 1234.5);
    sp.setParam(QStringLiteral("@PCAMBIO"), Rate::fromString(QStringLiteral("19.8765432101")));
    EXPECT_EQ(sp.paramValue(QStringLiteral("pCambio")).toLongLong(), 198765432101);
    EXPECT_THROW(sp.setParam(QStringLiteral("pOtro"), 1), DbError);
    EXPECT_THROW(procs.add(QStringLiteral("stpDoble"), {{"pID", ParamKind::Integer}, {"@PID", ParamKind::Text}}, {}),
                 std::logic_error);
}

// A value of the very type its kind stores keeps its type in the stored
// form, as any other type converted to that kind gets it: an integer stays
// an int, a 64-bit id a 64-bit integer past a double's precision, money and
// rates their raw count, flags 0/1, days and moments their stored texts, a
// null (typed or not) stays null; a floating-point value that is no number
// and a day that is none are refused.
TEST(ProcedureParams, AValueOfItsKindsOwnTypeKeepsThatType) {
    ScopedProcedureRegistry procs;
    declareKinds(procs);
    Connection unused;
    StoredProc sp(unused, QStringLiteral("stpPruebaTipos;1"));
    const qint64 grande = 9007199254740993;  // 2^53 + 1
    struct Case {
        const char *param;
        QVariant given;
        std::optional<QVariant> stored;  // nullopt: refused
    };
    const Case cases[] = {
        {"pID", QVariant(std::numeric_limits<int>::min()), QVariant(std::numeric_limits<int>::min())},
        {"pID", QVariant(qlonglong(12)), QVariant(12)},
        {"pID", QVariant(QMetaType::fromType<int>()), QVariant()},
        {"pID64", QVariant(grande), raw(grande)},
        {"pID64", QVariant(-3), raw(-3)},
        {"pID64", QVariant(QMetaType::fromType<qlonglong>()), QVariant()},
        {"pNombre", QVariant(QStringLiteral("Ñandú über € 😀")), QVariant(QStringLiteral("Ñandú über € 😀"))},
        {"pNombre", QVariant(QString()), QVariant(QString())},
        {"pXML", QVariant(QStringLiteral("<x>ñ</x>")), QVariant(QStringLiteral("<x>ñ</x>"))},
        {"pImporte", money("-92233720368547.5807"), raw(-922337203685475807)},
        {"pImporte", money("0.0001"), raw(1)},
        {"pCambio", rate("19.8765432101"), raw(198765432101)},
        {"pTasa", QVariant(0.1), QVariant(0.1)},
        {"pTasa", QVariant(std::numeric_limits<double>::infinity()), std::nullopt},
        {"pTasa", QVariant(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
        {"pActivo", QVariant(false), QVariant(0)},
        {"pActivo", QVariant(true), QVariant(1)},
        {"pFecha", QVariant(QDate(2024, 2, 29)), QVariant(QStringLiteral("2024-02-29"))},
        {"pFecha", QVariant(QDate(1900, 1, 1)), QVariant(QStringLiteral("1900-01-01"))},
        {"pFecha", QVariant(QDate(2023, 2, 29)), std::nullopt},
        {"pMomento", QVariant(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58))),
         QVariant(QStringLiteral("2024-12-31 23:59:58"))},
        {"pMomento", QVariant(QDateTime(QDate(2024, 2, 30), QTime(10, 0))), std::nullopt},
        {"pFecha", QVariant(QMetaType::fromType<QDate>()), QVariant()},
        {"pNombre", QVariant(QMetaType::fromType<QString>()), QVariant()},
        {"pImporte", QVariant(QMetaType::fromType<Currency>()), QVariant()},
        {"pCambio", QVariant(QMetaType::fromType<Rate>()), QVariant()},
        {"pID64", QVariant(QMetaType::fromType<int>()), QVariant()},
        {"pID", QVariant(QStringLiteral(" ")), QVariant()},
    };
    const ProcedureInfo &info = *sp.procedure();
    const QVariant previo(QStringLiteral("previo"));
    for (const Case &c : cases) {
        const QString param = QString::fromLatin1(c.param);
        SCOPED_TRACE(param.toStdString() + " <- " + c.given.toString().toStdString());
        // Also into a place that holds a value already, as a wrapper fills
        // a call's places: the value replaces it, a refusal leaves it.
        QVariant lugar = previo;
        const ProcParam &declarado = *info.param(param);
        if (!c.stored) {
            EXPECT_THROW(sp.setParam(param, c.given), DbError);
            EXPECT_THROW(convertParamInto(lugar, info, declarado, c.given), DbError);
            EXPECT_EQ(lugar, previo);
            continue;
        }
        sp.setParam(param, c.given);
        convertParamInto(lugar, info, declarado, c.given);
        for (const QVariant &got : {sp.paramValue(param), lugar}) {
            EXPECT_EQ(got.isNull(), c.stored->isNull());
            if (c.stored->isNull()) continue;
            EXPECT_EQ(got.typeId(), c.stored->typeId());
            EXPECT_EQ(got, *c.stored);
            if (c.stored->typeId() == QMetaType::QString) {
                EXPECT_EQ(got.toString().isNull(), c.stored->toString().isNull());
            }
        }
    }
}

// A test's own registry lies over the program's one while it lives, inner
// scopes over outer ones, and leaves the program's registry as it was.
// A package's rows, each in the order of the names its packer wrote, read by
// a body as the single call's parameters: every value at its declared
// position whatever the names' order and spelling, a name the procedure does
// not declare left out, a parameter no name gives unset.
TEST(ProcedureParams, APackagesNamedRowsReadAsTheSingleCallsParameters) {
    ScopedProcedureRegistry procs;
    declareKinds(procs);
    const auto info = ProcedureRegistry::lookup(QStringLiteral("stpPruebaTipos"));
    ASSERT_TRUE(info);
    struct Caso {
        const char *nombre;
        QStringList nombres;
        QVariantList fila;
        qint64 id, id64;
        QString texto;
        bool activoNulo;
    } casos[] = {
        {"en el orden declarado",
         {QStringLiteral("pid"), QStringLiteral("pid64"), QStringLiteral("pnombre"), QStringLiteral("pactivo")},
         {7, raw(70), QStringLiteral("siete"), true},
         7,
         70,
         QStringLiteral("siete"),
         false},
        {"en otro orden",
         {QStringLiteral("pnombre"), QStringLiteral("pactivo"), QStringLiteral("pid64"), QStringLiteral("pid")},
         {QStringLiteral("ocho"), false, raw(80), 8},
         8,
         80,
         QStringLiteral("ocho"),
         false},
        {"con un nombre no declarado",
         {QStringLiteral("potro"), QStringLiteral("pid"), QStringLiteral("pnombre")},
         {99, 9, QStringLiteral("nueve")},
         9,
         0,
         QStringLiteral("nueve"),
         true},
        {"escritos como los escribe quien llama",
         {QStringLiteral("@pID"), QStringLiteral("pNombre")},
         {10, QStringLiteral("diez")},
         10,
         0,
         QStringLiteral("diez"),
         true},
    };
    Connection ninguna;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const NamedOrder orden(*info, c.nombres);
        ParamValues valores = orden.place(c.fila);
        ASSERT_EQ(valores.size(), qsizetype(info->params.size()));
        MemTable filas;
        ProcContext ctx(ninguna, *info, valores, filas);
        EXPECT_EQ(ctx.int64(QStringLiteral("pID")), c.id);
        EXPECT_EQ(ctx.isNull(QStringLiteral("pID64")), c.id64 == 0);
        if (c.id64) {
            EXPECT_EQ(ctx.int64(QStringLiteral("pID64")), c.id64);
        }
        EXPECT_EQ(ctx.text(QStringLiteral("pNombre")), c.texto);
        EXPECT_EQ(ctx.isNull(QStringLiteral("pActivo")), c.activoNulo);
        EXPECT_TRUE(ctx.isNull(QStringLiteral("pImporte")));
        // By the parameter the body looked up: the same value.
        EXPECT_EQ(ctx.value(*info->param(QStringLiteral("pNombre"))), ctx.value(QStringLiteral("pNombre")));
        EXPECT_EQ(orden.positionOfName(QStringLiteral("pNombre")),
                  c.nombres.indexOf(
                      QRegularExpression(QStringLiteral("^@?pnombre$"), QRegularExpression::CaseInsensitiveOption)));
        EXPECT_EQ(orden.positionOfName(QStringLiteral("pImporte")), -1);
        // An output set by the body lands at its position.
        ctx.setOutput(QStringLiteral("pImporte"), money("12.50"));
        EXPECT_EQ(valores[info->positionOf(*info->param(QStringLiteral("pImporte")))],
                  QVariant::fromValue(Currency::fromString(QStringLiteral("12.50")).raw()));
    }
}

// What one body reads, always with the same names (as a body writes them),
// of the declaration it runs under.
struct Leido {
    qint64 id = 0;
    QStringList nombres;  // pNombre as declared, with "@", in capitals
    QString error;        // the refusal of pNombre, when not declared
};
Leido leeCuerpo(const std::shared_ptr<const ProcedureInfo> &info, ParamValues valores) {
    MemTable filas;
    Connection ninguna;
    ProcContext ctx(ninguna, *info, valores, filas);
    Leido l;
    // Read again and again: the later reads find what the first resolved.
    for (int vez = 0; vez < 3; ++vez) {
        l.id = ctx.int64(QStringLiteral("pID"));
        l.nombres.clear();
        try {
            l.nombres << ctx.text(QStringLiteral("pNombre")) << ctx.text(QStringLiteral("@pNombre"))
                      << ctx.text(QStringLiteral("PNOMBRE"));
        } catch (const DbError &e) {
            l.error = e.text();
        }
    }
    return l;
}

// The same body under one declaration after another: the procedure declared
// anew with its parameters in another order, then without one of them,
// declared over in a scoped registry, and another procedure running the same
// body meanwhile.  Each read gives the running declaration's value, and a
// name it lacks is refused with its message even after others declared it.
TEST(ProcedureParams, ABodyReadsTheDeclarationItRunsUnder) {
    using K = ParamKind;
    const QString nombre = QStringLiteral("stpPruebaCuerpo");
    ScopedProcedureRegistry procs;
    const auto corre = [&](const QString &proc, ParamValues valores) {
        return leeCuerpo(ProcedureRegistry::lookup(proc), std::move(valores));
    };
    const auto espera = [](const Leido &l, qint64 id, const QString &texto) {
        EXPECT_EQ(l.id, id);
        EXPECT_EQ(l.nombres, QStringList({texto, texto, texto}));
        EXPECT_TRUE(l.error.isEmpty()) << l.error.toStdString();
    };
    procs.add(nombre, {{"pID", K::Int64}, {"pNombre", K::Text}}, {});
    espera(corre(nombre, {raw(1), QStringLiteral("uno")}), 1, QStringLiteral("uno"));
    procs.add(nombre, {{"pNombre", K::Text}, {"pID", K::Int64}}, {});
    espera(corre(nombre, {QStringLiteral("dos"), raw(2)}), 2, QStringLiteral("dos"));
    procs.add(nombre, {{"pX", K::Integer}, {"pID", K::Int64}}, {});
    const Leido sin = corre(nombre, {9, raw(3)});
    EXPECT_EQ(sin.id, 3);
    EXPECT_EQ(sin.error, QStringLiteral("El procedimiento 'stppruebacuerpo' no declara el parámetro 'pNombre'."));
    {
        ScopedProcedureRegistry dentro;
        dentro.add(nombre, {{"pOtro", K::Text}, {"pNombre", K::Text}, {"pID", K::Int64}}, {});
        dentro.add(QStringLiteral("stpPruebaOtroCuerpo"), {{"pID", K::Int64}, {"pZ", K::Text}, {"pNombre", K::Text}},
                   {});
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            SCOPED_TRACE(vuelta);
            espera(corre(nombre, {QStringLiteral("x"), QStringLiteral("cuatro"), raw(4)}), 4, QStringLiteral("cuatro"));
            espera(corre(QStringLiteral("stpPruebaOtroCuerpo"), {raw(5), QStringLiteral("z"), QStringLiteral("cinco")}),
                   5, QStringLiteral("cinco"));
        }
    }
    // The scoped declaration gone, the one beneath it again.
    EXPECT_FALSE(corre(nombre, {9, raw(6)}).error.isEmpty());
    EXPECT_EQ(corre(nombre, {9, raw(6)}).id, 6);
}

TEST(ScopedProcedures, OverlayWhileAliveAndNothingLeftBehind) {
    const QStringList programa = ProcedureRegistry::instance().names();
    const QString nombre = QStringLiteral("stpPruebaCapa");
    EXPECT_EQ(ProcedureRegistry::lookup(QStringLiteral("dbo.stpPruebaCapa;1")), nullptr);
    {
        ScopedProcedureRegistry fuera;
        fuera.add(nombre, {{"pID", ParamKind::Integer}}, [](ProcContext &) { return 1; });
        fuera.add(QStringLiteral("stpSoloFuera"), {}, {});
        ASSERT_NE(ProcedureRegistry::lookup(nombre), nullptr);
        EXPECT_NE(ProcedureRegistry::lookup(nombre)->param(QStringLiteral("@pID")), nullptr);
        {
            ScopedProcedureRegistry dentro;
            dentro.add(nombre, {{"pOtro", ParamKind::Text}}, [](ProcContext &) { return 2; });
            EXPECT_NE(ProcedureRegistry::lookup(nombre)->param(QStringLiteral("pOtro")), nullptr);
            EXPECT_EQ(ProcedureRegistry::lookup(nombre)->param(QStringLiteral("pID")), nullptr);
            EXPECT_NE(ProcedureRegistry::lookup(QStringLiteral("stpSoloFuera")), nullptr);
            // A call made now runs the innermost declaration.
            Connection unused;
            StoredProc sp(unused, nombre);
            EXPECT_NO_THROW(sp.setParam(QStringLiteral("pOtro"), QStringLiteral("x")));
            EXPECT_THROW(sp.setParam(QStringLiteral("pID"), 1), DbError);
        }
        EXPECT_NE(ProcedureRegistry::lookup(nombre)->param(QStringLiteral("pID")), nullptr);
        EXPECT_EQ(ProcedureRegistry::instance().find(nombre), nullptr);
    }
    EXPECT_EQ(ProcedureRegistry::lookup(nombre), nullptr);
    EXPECT_EQ(ProcedureRegistry::lookup(QStringLiteral("stpSoloFuera")), nullptr);
    EXPECT_EQ(ProcedureRegistry::instance().names(), programa);
}

class ProcedureBodies : public qv::test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        SchemaRunner::runScript(firm(), QStringLiteral("CREATE TABLE prueba_intentos (clave TEXT PRIMARY KEY, "
                                                       "veces INTEGER NOT NULL, importe BIGINT)"));
    }
    QString rows() {
        Query q(firm(), QStringLiteral("SELECT clave, veces, importe FROM prueba_intentos ORDER BY clave"));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << QStringLiteral("%1:%2:%3")
                       .arg(q[QStringLiteral("clave")].asString())
                       .arg(q[QStringLiteral("veces")].asInteger())
                       .arg(q[QStringLiteral("importe")].asCurrency().toString(2));
        return out.join(u' ');
    }
};

// Reads convert from the declared kind; a name the procedure does not declare
// is an error, not a 0.
TEST_F(ProcedureBodies, ReadsByDeclaredKindAndRefuseUndeclaredNames) {
    using K = ParamKind;
    struct Seen {
        Currency fromFloat, amount;
        double fromCurrency = 0;
        Rate exchange;
        Currency exchangeAsMoney;
    } seen;
    QString misspelt;
    ScopedProcedureRegistry procs;
    procs.add(QStringLiteral("stpPruebaLecturas"),
              {{"pImporte", K::Currency},
               {"pTasa", K::Float},
               {"pCambio", K::Rate},
               {"pTotal", K::Currency, ParamDir::Out},
               {"pLeer", K::Text},
               {"pPorc", K::Float, ParamDir::InOut}},
              [&](ProcContext &ctx) {
                  seen.fromFloat = ctx.currency(QStringLiteral("pTasa"));
                  seen.amount = ctx.currency(QStringLiteral("@pImporte"));
                  seen.fromCurrency = ctx.number(QStringLiteral("pImporte"));
                  seen.exchange = ctx.rate(QStringLiteral("pCambio"));
                  seen.exchangeAsMoney = ctx.currency(QStringLiteral("pCambio"));
                  ctx.setOutput(QStringLiteral("pTotal"),
                                ctx.currency(QStringLiteral("pImporte")) * ctx.rate(QStringLiteral("pCambio")));
                  ctx.setOutput(QStringLiteral("pPorc"), ctx.number(QStringLiteral("pPorc")) / 2);
                  const QString leer = ctx.text(QStringLiteral("pLeer"));
                  if (leer == QLatin1String("leer")) ctx.integer(QStringLiteral("pImprote"));
                  if (leer == QLatin1String("escribir")) ctx.setOutput(QStringLiteral("pTotl"), 1);
                  return 1;
              });
    StoredProc sp(firm(), QStringLiteral("stpPruebaLecturas"));
    sp.setParam(QStringLiteral("pImporte"), 1234.5);
    sp.setParam(QStringLiteral("pTasa"), 0.16);
    sp.setParam(QStringLiteral("pCambio"), QStringLiteral("17.512345"));
    sp.setParam(QStringLiteral("pLeer"), QString());
    sp.setParam(QStringLiteral("pPorc"), 0.32);
    sp.execute();
    EXPECT_EQ(sp.returnValue(), 1);
    EXPECT_EQ(seen.amount, Currency::fromString(QStringLiteral("1234.5")));
    EXPECT_EQ(seen.fromFloat, Currency::fromString(QStringLiteral("0.16")));
    EXPECT_DOUBLE_EQ(seen.fromCurrency, 1234.5);
    EXPECT_EQ(seen.exchange, Rate::fromString(QStringLiteral("17.512345")));
    EXPECT_EQ(seen.exchangeAsMoney, Currency::fromString(QStringLiteral("17.5123")));
    // 1234.5 × 17.512345 = 21618.9899025, exact and rounded to a ten-thousandth.
    EXPECT_EQ(sp.output(QStringLiteral("@pTotal")).asCurrency(), Currency::fromString(QStringLiteral("21618.9899")));
    // Outputs read by value from any kind.
    EXPECT_EQ(sp.outputCurrency(QStringLiteral("@pPorc")), Currency::fromString(QStringLiteral("0.16")));
    EXPECT_DOUBLE_EQ(sp.outputNumber(QStringLiteral("pTotal")), 21618.9899);
    EXPECT_EQ(sp.outputRate(QStringLiteral("pTotal")), Rate::fromString(QStringLiteral("21618.9899")));

    for (const char *leer : {"leer", "escribir"}) {
        sp.setParam(QStringLiteral("pLeer"), leer);
        try {
            sp.execute();
            ADD_FAILURE() << leer << ": leyó un parámetro no declarado";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("no declara"))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("stppruebalecturas"))) << e.text().toStdString();
        }
    }
}

// One procedure for the refusal cases below.  pModo: "ok" writes and
// succeeds, "lee" reads and answers 0 (nothing done), "niega" reads and
// refuses, "escribe" writes and refuses, "cero" writes and answers 0, "choca"
// writes, then runs a statement the database refuses and lets the error pass,
// "intenta" tries such a statement as a step (ctx.attempt) and answers its
// code, "sigue" tries it and answers a success all the same.
int cuerpoDeRechazos(ProcContext &ctx) {
    const QString modo = ctx.text(QStringLiteral("pModo"));
    if (modo == QLatin1String("lee") || modo == QLatin1String("niega")) {
        Query q(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM prueba_intentos"));
        q.open();
        return modo == QLatin1String("lee") ? 0 : -1;
    }
    Query q(ctx.conn, QStringLiteral("INSERT INTO prueba_intentos (clave, veces, importe) VALUES (:c, 1, 0)"));
    q.bind(QStringLiteral("c"), ctx.text(QStringLiteral("pClave")));
    q.exec();
    if (modo == QLatin1String("intenta") || modo == QLatin1String("sigue")) {
        const bool hecho = ctx.attempt([&] { q.exec(); });
        return hecho || modo == QLatin1String("sigue") ? 1 : -3;
    }
    if (modo == QLatin1String("choca")) q.exec();
    if (modo == QLatin1String("cero")) return 0;
    return modo == QLatin1String("ok") ? 1 : -1;
}

// Called on its own a procedure is its own transaction: a refusal leaves
// nothing of it, and a body that answers a success after a step the database
// refused does not commit (the call throws), on both engines.
TEST_F(ProcedureBodies, ACallOnItsOwnKeepsNothingOfARefusal) {
    using K = ParamKind;
    ScopedProcedureRegistry procs;
    procs.add(QStringLiteral("stpPruebaRechazos"), {{"pClave", K::Text}, {"pModo", K::Text}}, cuerpoDeRechazos);
    struct Case {
        const char *modo;
        int result;  // -99: the call throws
        const char *rows;
    };
    const Case cases[] = {
        {"ok", 1, "A:1:0.00"}, {"lee", 0, ""},     {"niega", -1, ""},   {"escribe", -1, ""},
        {"cero", 0, ""},       {"choca", -99, ""}, {"intenta", -3, ""}, {"sigue", -99, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.modo);
        Query(firm(), QStringLiteral("DELETE FROM prueba_intentos")).exec();
        StoredProc sp(firm(), QStringLiteral("stpPruebaRechazos"));
        sp.setParam(QStringLiteral("pClave"), QStringLiteral("A"));
        sp.setParam(QStringLiteral("pModo"), c.modo);
        int result = -99;
        try {
            sp.execute();
            result = sp.returnValue();
        } catch (const DbError &) {
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(firm().transactionDepth(), 0);
        EXPECT_EQ(rows(), QString::fromLatin1(c.rows));
    }
}

// Inside a caller's unit of work every procedure runs in the unit's
// transaction, with no savepoint on either engine: a refusal marks the unit,
// whose commit rolls everything back and throws with the refusal's message
// (the caller's words for it when it gives them); a 0 that wrote nothing
// refuses nothing; a level the caller opened around the call and rolls back
// takes the refusal with it.
TEST_F(ProcedureBodies, ARefusalInsideAUnitOfWorkFailsTheUnit) {
    using K = ParamKind;
    ScopedProcedureRegistry procs;
    procs.add(QStringLiteral("stpPruebaUnidad"), {{"pClave", K::Text}, {"pModo", K::Text}}, cuerpoDeRechazos);
    const auto call = [&](const char *clave, const char *modo, const QString &palabras = {}) {
        StoredProc sp(firm(), QStringLiteral("stpPruebaUnidad"));
        sp.setParam(QStringLiteral("pClave"), clave);
        sp.setParam(QStringLiteral("pModo"), modo);
        try {
            sp.execute();
        } catch (const DbError &) {
            return -99;
        }
        if (!palabras.isEmpty()) sp.wordRefusal(palabras);
        return sp.returnValue();
    };
    const QString porDefecto =
        QStringLiteral("No se guardó la operación: el procedimiento stppruebaunidad la rechazó (%1).");
    struct Case {
        const char *modo;
        int result;
        bool innerLevelUndone;  // the call runs in a level of the caller's that is rolled back
        const char *palabras;   // the caller's words for the refusal
        const char *rows;       // after the unit ends: "" when it did not commit
        QString message;        // what the commit throws ("" when it commits)
    };
    const Case cases[] = {
        {"ok", 1, false, "", "A:1:0.00 X:1:0.00", {}},
        {"lee", 0, false, "", "A:1:0.00", {}},
        {"niega", -1, false, "", "", porDefecto.arg(-1)},
        {"niega", -1, false, "El cliente no existe.", "", QStringLiteral("El cliente no existe.")},
        {"escribe", -1, false, "", "", porDefecto.arg(-1)},
        {"cero", 0, false, "", "", porDefecto.arg(0)},
        {"choca", -99, false, "", "", QStringLiteral("*")},
        {"intenta", -3, false, "No se registró la línea.", "", QStringLiteral("No se registró la línea.")},
        {"sigue", 1, false, "", "", QStringLiteral("*")},
        {"escribe", -1, true, "", "A:1:0.00", {}},
        {"choca", -99, true, "", "A:1:0.00", {}},
        {"intenta", -3, true, "", "A:1:0.00", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.modo) + (c.innerLevelUndone ? " (nivel deshecho)" : "") + " " + c.palabras);
        Query(firm(), QStringLiteral("DELETE FROM prueba_intentos")).exec();
        QString thrown;
        bool committed = false;
        {
            Transaction unidad(firm());
            EXPECT_EQ(call("A", "ok"), 1);
            if (c.innerLevelUndone) {
                Transaction nivel(firm());
                EXPECT_EQ(call("X", c.modo), c.result);
                nivel.rollback();
            } else {
                EXPECT_EQ(call("X", c.modo, QString::fromUtf8(c.palabras)), c.result);
            }
            try {
                unidad.commit();
                committed = true;
            } catch (const DbError &e) {
                thrown = e.text();
            }
        }
        EXPECT_EQ(committed, c.message.isEmpty());
        if (c.message == QLatin1String("*"))
            EXPECT_FALSE(thrown.isEmpty());  // the database's own text
        else
            EXPECT_EQ(thrown, c.message);
        EXPECT_EQ(firm().transactionDepth(), 0);
        EXPECT_EQ(rows(), QString::fromLatin1(c.rows));
    }
}

// The first refusal of a unit is the one its commit reports, whatever comes
// after it; a unit after a rolled-back one starts clean.
TEST_F(ProcedureBodies, TheFirstRefusalOfAUnitIsTheOneReported) {
    using K = ParamKind;
    ScopedProcedureRegistry procs;
    procs.add(QStringLiteral("stpPruebaUnidad"), {{"pClave", K::Text}, {"pModo", K::Text}}, cuerpoDeRechazos);
    const auto call = [&](const char *clave, const char *modo, const char *palabras) {
        StoredProc sp(firm(), QStringLiteral("stpPruebaUnidad"));
        sp.setParam(QStringLiteral("pClave"), clave);
        sp.setParam(QStringLiteral("pModo"), modo);
        sp.execute();
        sp.wordRefusal(QString::fromUtf8(palabras));
        return sp.returnValue();
    };
    {
        Transaction unidad(firm());
        EXPECT_EQ(call("A", "niega", "Primero."), -1);
        EXPECT_EQ(call("B", "escribe", "Segundo."), -1);
        try {
            unidad.commit();
            ADD_FAILURE() << "la unidad se guardó";
        } catch (const DbError &e) {
            EXPECT_EQ(e.text(), QStringLiteral("Primero."));
        }
    }
    {
        Transaction unidad(firm());
        EXPECT_EQ(call("C", "ok", "Nada."), 1);
        EXPECT_NO_THROW(unidad.commit());
    }
    EXPECT_EQ(rows(), QStringLiteral("C:1:0.00"));
}

// The test hook answers a call in the body's place: the k-th call of a unit
// refuses, and the unit keeps nothing.
TEST_F(ProcedureBodies, AHookMakesAStepRefuse) {
    using K = ParamKind;
    ScopedProcedureRegistry procs;
    procs.add(QStringLiteral("stpPruebaUnidad"), {{"pClave", K::Text}, {"pModo", K::Text}}, cuerpoDeRechazos);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        Query(firm(), QStringLiteral("DELETE FROM prueba_intentos")).exec();
        int llamadas = 0;
        ScopedProcedureHook gancho([&](const ProcedureInfo &, Connection &) -> std::optional<int> {
            if (++llamadas == k) return -7;
            return std::nullopt;
        });
        Transaction unidad(firm());
        std::vector<int> resultados;
        for (const char *clave : {"A", "B", "C"}) {
            StoredProc sp(firm(), QStringLiteral("stpPruebaUnidad"));
            sp.setParam(QStringLiteral("pClave"), clave);
            sp.setParam(QStringLiteral("pModo"), "ok");
            sp.execute();
            resultados.push_back(sp.returnValue());
        }
        EXPECT_EQ(resultados[std::size_t(k - 1)], -7);
        EXPECT_THROW(unidad.commit(), DbError);
        EXPECT_EQ(rows(), QString());
    }
    EXPECT_FALSE(procedureHook());
}

}  // namespace
