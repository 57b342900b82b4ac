// The ledger lines a save packs into one call are stored value for value as
// their single postings store them, on every road that packs them: texts with
// accents and emoji, empty and null ones, the largest amounts and rates,
// dates to the second; a package cut or damaged anywhere is refused with
// the call's code and leaves nothing.
#include "data/MovimientosContables.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/db/ValuePack.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/FilasContables.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/Rechazos.h"

#include <functional>
#include <limits>
#include <optional>

using qv::Currency;
using qv::Rate;
using M = qv::data::MovimientoContable;

namespace {

constexpr qint64 Maximo = std::numeric_limits<qint64>::max();

class Paquetes : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qv::test::vaciaContabilidadDemo(business());
    }
    // A movement's rows, every column but the row's id, the movement's
    // number and the moment it was written, a NULL told from an empty text.
    QStringList filas(int mov) {
        qv::db::Query q(business(),
                        QStringLiteral("SELECT * FROM contabilidad WHERE nummovimiento = :m ORDER BY idcontabilidad"));
        q.bind(QStringLiteral("m"), mov);
        return qv::test::filasComoTexto(q, {"idcontabilidad", "nummovimiento", "fechacreado"});
    }
    qint64 lineas(int mov) {
        qv::db::Query q(business(), QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE nummovimiento = :m"));
        q.bind(QStringLiteral("m"), mov);
        q.open();
        return q.field(QStringLiteral("n")).asInt64();
    }
};

// Twenty lines whose values differ where a packing could lose something.
std::vector<M> veinteLineas() {
    const QString textos[] = {QStringLiteral("Lámparas ñandú €"),
                              QString(),
                              QStringLiteral(""),
                              QStringLiteral("Recibo 🧾 cobro 💰"),
                              QStringLiteral("  con espacios  "),
                              QStringLiteral("中文 «comillas» \"dobles\" 'simples'")};
    const Currency importes[] = {Currency::fromRaw(Maximo), Currency::fromRaw(1),
                                 Currency::fromString(QStringLiteral("99999999999.9999")),
                                 Currency::fromString(QStringLiteral("0.5")), Currency(1160)};
    const Rate cambios[] = {Rate(), Rate::fromString(QStringLiteral("17.1234567891")), Rate::fromRaw(Maximo)};
    const QDateTime fechas[] = {QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)),
                                QDateTime(QDate(2024, 6, 3), QTime(0, 0, 1))};
    std::vector<M> ls(20);
    for (std::size_t k = 0; k < ls.size(); ++k) {
        const int i = int(k);
        M &m = ls[k];
        m.idEmpresa = 1;
        m.tipoMovimiento = i % 2 ? QStringLiteral("Abono") : QStringLiteral("Cargo");
        m.idCuentaContable = 10;
        m.importe = importes[k % std::size(importes)];
        m.idDocumento = i == 3 ? std::numeric_limits<int>::max() : 7 + i;
        m.documento = textos[(k + 1) % std::size(textos)].left(30);
        m.idDocumentoRef = i == 5 ? std::numeric_limits<int>::max() : 44;
        m.documentoRef = textos[(k + 2) % std::size(textos)].left(30);
        m.tipoPoliza = i == 0 ? QStringLiteral("Diario ñ") : QStringLiteral("Ingresos");
        m.numPoliza = 3 + i;
        m.fecha = fechas[k % std::size(fechas)];
        m.ejercicio = m.fecha.date().year();
        m.mes = m.fecha.date().month();
        m.idRFC = i == 7 ? std::numeric_limits<int>::max() : i;
        m.descripcion = textos[k % std::size(textos)];
        m.porcIVA = i == 9 ? Currency::fromRaw(Maximo) : Currency(i % 3 ? 16 : 0);
        m.esExenta = i % 4 == 1;
        m.numDocumento = textos[(k + 3) % std::size(textos)].left(30);
        m.numDocumentoRef = textos[(k + 4) % std::size(textos)].left(30);
        m.idPoliza = i;
        m.idPolizaDoc = 100 + i;
        m.referencia = textos[(k + 5) % std::size(textos)];
        m.tipoCambio = cambios[k % std::size(cambios)];
        m.documentoDet = textos[(k + 1) % std::size(textos)].left(30);
        m.idDocumentoDet = 200 + i;
        m.documentoRef2 = textos[(k + 2) % std::size(textos)].left(30);
        m.idDocumentoRef2 = 300 + i;
    }
    return ls;
}

// What a road carries of each line: the values the road packs per line, the
// values it takes once for the movement from the first line, the rest at
// their neutral values.
struct Camino {
    const char *nombre;
    std::function<M(const M &linea, const M &primera)> llevado;
    // The lines posted by the road, what they share taken from `primera`.
    std::function<int(Tfunc &, int mov, const M &primera, const std::vector<M> &, int *rechazada)> postea;
};

const Camino caminos[] = {
    {"partidas de un documento",
     [](const M &l, const M &p) {
         M m;
         m.idEmpresa = p.idEmpresa;
         m.idDocumento = p.idDocumento;
         m.documento = p.documento;
         m.tipoPoliza = p.tipoPoliza;
         m.numPoliza = p.numPoliza;
         m.fecha = p.fecha;
         m.ejercicio = p.ejercicio;
         m.mes = p.mes;
         m.idRFC = p.idRFC;
         m.descripcion = p.descripcion;
         m.tipoMovimiento = l.tipoMovimiento;
         m.idCuentaContable = l.idCuentaContable;
         m.importe = l.importe;
         m.porcIVA = l.porcIVA;
         m.tipoCambio = l.tipoCambio;
         return m;
     },
     [](Tfunc &f, int mov, const M &p, const std::vector<M> &ls, int *rechazada) {
         std::vector<Tfunc::PartidaContable> ps;
         for (const M &l : ls) ps.push_back({l.tipoMovimiento, l.idCuentaContable, l.importe, l.porcIVA, l.tipoCambio});
         // Test data written line by line: each line alone is an entry that does not balance, on purpose.
         qv::procedures::DescuadreDeliberado lineaSuelta130(f.Conexion());
         return f.AltaContabilidadPartidas(p.idEmpresa, mov, p.idDocumento, p.documento, p.tipoPoliza, p.numPoliza,
                                           p.fecha, p.ejercicio, p.mes, p.idRFC, p.descripcion, ps, rechazada);
     }},
    {"líneas de varios documentos",
     [](const M &l, const M &p) {
         M m;
         m.idEmpresa = p.idEmpresa;
         m.idDocumentoRef = p.idDocumentoRef;
         m.documentoRef = p.documentoRef;
         m.tipoPoliza = p.tipoPoliza;
         m.numPoliza = p.numPoliza;
         m.fecha = p.fecha;
         m.ejercicio = p.ejercicio;
         m.mes = p.mes;
         m.tipoMovimiento = l.tipoMovimiento;
         m.idCuentaContable = l.idCuentaContable;
         m.importe = l.importe;
         m.tipoCambio = l.tipoCambio;
         m.idDocumento = l.idDocumento;
         m.documento = l.documento;
         m.idRFC = l.idRFC;
         m.descripcion = l.descripcion;
         m.numDocumento = l.numDocumento;
         return m;
     },
     [](Tfunc &f, int mov, const M &p, const std::vector<M> &ls, int *rechazada) {
         std::vector<Tfunc::LineaContable> ps;
         for (const M &l : ls)
             ps.push_back({l.tipoMovimiento, l.idCuentaContable, l.importe, l.tipoCambio, l.idDocumento, l.documento,
                           l.idRFC, l.descripcion, l.numDocumento});
         // Test data written line by line: each line alone is an entry that does not balance, on purpose.
         qv::procedures::DescuadreDeliberado lineaSuelta160(f.Conexion());
         return f.AltaContabilidadLineas(p.idEmpresa, mov, p.idDocumentoRef, p.documentoRef, p.tipoPoliza, p.numPoliza,
                                         p.fecha, p.ejercicio, p.mes, ps, rechazada);
     }},
    {"movimientos completos", [](const M &l, const M &) { return l; },
     [](Tfunc &, int mov, const M &, const std::vector<M> &ls, int *rechazada) {
         std::vector<M> ms = ls;
         for (M &m : ms) m.numMovimiento = mov;
         return qv::data::altaContabilidadMovimientos(1, ms, rechazada);
     }},
};

}  // namespace

// Each road's lines against the single postings of what it carries, short
// (one statement of lines) and as a bulk load; a refusal still names its
// line, and an empty package is refused with the road's message.
TEST_F(Paquetes, EveryRoadStoresEachValueAsTheSinglePostings) {
    // Every value a line may hold, the largest amounts among them: the entries are storage cases that do not balance,
    // on purpose.
    qv::procedures::DescuadreDeliberado aProposito(business());
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, para lo que prueba");
    const std::vector<M> veinte = veinteLineas();
    int mov = 700;
    for (const Camino &c : caminos) {
        SCOPED_TRACE(c.nombre);
        std::vector<M> llevadas;
        for (const M &l : veinte) llevadas.push_back(c.llevado(l, veinte.front()));
        const int solas = ++mov;
        for (M m : llevadas) {
            m.numMovimiento = solas;
            // Test data written line by line: each line alone is an entry that does not balance, on purpose.
            qv::procedures::DescuadreDeliberado lineaSuelta186(f().Conexion());
            ASSERT_GT(f().AltaContabilidad(m), 0) << f().MensajeError.toStdString();
        }
        const QStringList esperadas = filas(solas);
        ASSERT_EQ(esperadas.size(), 20);
        EXPECT_FALSE(esperadas.join(u'|').contains(QStringLiteral("<NULL>")));
        EXPECT_TRUE(esperadas.join(u'|').contains(QStringLiteral("Lámparas ñandú €")));

        int rechazada = -1;
        const int juntas = ++mov;
        EXPECT_EQ(c.postea(f(), juntas, veinte.front(), veinte, &rechazada), 20) << f().MensajeError.toStdString();
        EXPECT_EQ(rechazada, 0);
        EXPECT_EQ(filas(juntas), esperadas);

        // Past the bulk load's threshold: the same values through COPY.
        std::vector<M> muchas;
        QStringList muchasEsperadas;
        for (int k = 0; k < 30; ++k) {
            muchas.insert(muchas.end(), veinte.begin(), veinte.end());
            muchasEsperadas << esperadas;
        }
        const int enBloque = ++mov;
        EXPECT_EQ(c.postea(f(), enBloque, veinte.front(), muchas, &rechazada), 600) << f().MensajeError.toStdString();
        EXPECT_EQ(filas(enBloque), muchasEsperadas);

        // The line refused keeps its number.
        std::vector<M> sinTipo = veinte;
        sinTipo[13].tipoMovimiento = QStringLiteral("  ");
        const int rechazado = ++mov;
        EXPECT_EQ(c.postea(f(), rechazado, veinte.front(), sinTipo, &rechazada), -402);
        EXPECT_EQ(rechazada, 14);
        EXPECT_EQ(f().MensajeError, QStringLiteral("El parámetro pTipoMovimiento no debe estar vacío. "));
        EXPECT_EQ(lineas(rechazado), 0);

        EXPECT_EQ(c.postea(f(), ++mov, veinte.front(), {}, &rechazada), -405);
        EXPECT_EQ(f().MensajeError, QStringLiteral("No se recibieron las partidas del movimiento. "));
    }
}

// A line the database itself refuses (a rule on the ledger's rows) is named
// by its number, whichever of the lines it is, not as a missing account, and
// nothing of the call is left, outside a unit of work and inside one; inside
// a PostgreSQL unit, which takes no statement after the refusal, none of
// several lines is named (0) rather than a wrong one.
TEST_F(Paquetes, ALineTheDatabaseRefusesIsNamed) {
    qv::procedures::DescuadreDeliberado aProposito(business());
    qv::test::librosRotosAProposito("asienta líneas sueltas sin contrapartida para ver cuál rechaza la base");
    qv::test::rechazaEscrituras(business(), QStringLiteral("contabilidad"), qv::test::Escritura::Alta,
                                QStringLiteral("linea rechazada"), QStringLiteral("NEW.descripcion = 'rechazada'"));
    const std::vector<M> veinte = veinteLineas();
    const std::vector<M> cinco(veinte.begin(), veinte.begin() + 5);
    const struct {
        const char *caso;
        std::size_t cuantas;
        std::size_t rechazada;  // from 0
        bool enUnidad;
    } casos[] = {{"la primera", 5, 0, false}, {"una de en medio", 5, 2, false}, {"la última", 5, 4, false},
                 {"una de en medio en una unidad", 5, 3, true}, {"una sola", 1, 0, false},
                 {"una sola en una unidad", 1, 0, true}};
    const bool pg = business().engine() == qv::db::Engine::PostgreSQL;
    int mov = 900;
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        std::vector<M> ls(cinco.begin(), cinco.begin() + std::ptrdiff_t(k.cuantas));
        ++mov;
        for (M &m : ls) m.numMovimiento = mov;
        ls[k.rechazada].descripcion = QStringLiteral("rechazada");
        int rechazada = -1;
        std::optional<qv::db::Transaction> unidad;
        if (k.enUnidad) unidad.emplace(business());
        EXPECT_EQ(qv::data::altaContabilidadMovimientos(1, ls, &rechazada), -404);
        const bool desconocida = pg && k.enUnidad && k.cuantas > 1;
        EXPECT_EQ(rechazada, desconocida ? 0 : int(k.rechazada) + 1);
        EXPECT_EQ(f().MensajeError, QStringLiteral("No se pudo registrar el movimiento de contabilidad en la BD. "));
        if (unidad) unidad->rollback();
        EXPECT_EQ(lineas(mov), 0);
    }
    qv::test::quitaRechazo(business(), QStringLiteral("contabilidad"));
}

// A package cut at any byte, or holding a value of another kind where a
// line's value goes, is refused (-405) by each procedure; nothing is
// written, and inside a unit of work its commit throws the refusal.
TEST_F(Paquetes, ACutOrDamagedPackageIsRefused) {
    // Packages of one-sided lines: their entries do not balance, on purpose.
    qv::procedures::DescuadreDeliberado aProposito(business());
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, para lo que prueba");
    struct Procedimiento {
        const char *nombre;
        const char *paquete;
        std::vector<std::pair<const char *, QVariant>> parametros;
        std::vector<QVariant> linea;  // one good line's values, in the package's order
    };
    const QVariant fecha = QDateTime(QDate(2024, 6, 3), QTime(10, 30));
    const auto n = [](qint64 v) { return QVariant(v); };
    const auto t = [](const char *s) { return QVariant(QString::fromUtf8(s)); };
    const Procedimiento procedimientos[] = {
        {"stpAltaContabilidadPartidas;1",
         "pPartidas",
         {{"pNumMovimiento", 0},
          {"pIDDocumento", 5},
          {"pDocumento", QStringLiteral("Fac")},
          {"pTipoPoliza", QStringLiteral("Diario")},
          {"pNumPoliza", 1},
          {"pFecha", fecha},
          {"pEjercicio", 2024},
          {"pMes", 6},
          {"pIDRFC", 0},
          {"pDescripcion", QStringLiteral("Prueba 🧾")}},
         {t("Cargo"), n(10), n(1000000), n(0), n(0)}},
        {"stpAltaContabilidadLineas;1",
         "pLineas",
         {{"pNumMovimiento", 0},
          {"pIDDocumentoRef", 44},
          {"pDocumentoRef", QStringLiteral("Ficha")},
          {"pTipoPoliza", QStringLiteral("RC")},
          {"pNumPoliza", 6},
          {"pFecha", fecha},
          {"pEjercicio", 2024},
          {"pMes", 6}},
         {t("Cargo"), n(10), n(1000000), n(0), n(7), t("Fac"), n(0), t("Línea ñ"), t("A7")}},
        {"stpAltaContabilidadMovimientos;1",
         "pMovimientos",
         {},
         {n(0),
          t("Cargo"),
          n(10),
          n(1000000),
          n(7),
          t("Fac"),
          n(0),
          t(""),
          t("Diario"),
          n(1),
          t("2024-06-03 10:30:00"),
          n(2024),
          n(6),
          n(0),
          t("Línea 🧾"),
          n(0),
          n(0),
          t("A7"),
          t(""),
          n(0),
          n(0),
          t(""),
          n(0),
          t(""),
          n(0),
          n(0),
          t("")}},
    };
    int mov = 800;
    for (const Procedimiento &p : procedimientos) {
        SCOPED_TRACE(p.nombre);
        // The procedure called with `paquete`; its answer.
        const auto llama = [&](int movimiento, const QByteArray &paquete) {
            qv::db::StoredProc sp(business(), QString::fromLatin1(p.nombre));
            sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pUsuario"), QStringLiteral("prueba"));
            for (const auto &[nombre, valor] : p.parametros)
                sp.setParam(QString::fromLatin1(nombre),
                            qstrcmp(nombre, "pNumMovimiento") == 0 ? QVariant(movimiento) : valor);
            sp.setParam(QString::fromLatin1(p.paquete), QVariant(paquete)).setParam(QStringLiteral("pPartida"), 0);
            sp.execute();
            return sp.returnValue();
        };
        // Two lines, the second with `cambia` applied to its values.
        const auto paquete = [&](int movimiento, const std::function<void(std::vector<QVariant> &)> &cambia,
                                 quint32 cuenta = 2) {
            std::vector<QVariant> linea = p.linea;
            if (p.parametros.empty()) linea[0] = QVariant(qint64(movimiento));
            qv::db::PackWriter w;
            w.count(cuenta);
            for (const QVariant &v : linea) w.value(v);
            if (cambia) cambia(linea);
            for (const QVariant &v : linea) w.value(v);
            return w.bytes();
        };
        // The good package is posted.
        ++mov;
        ASSERT_EQ(llama(mov, paquete(mov, {})), 2);
        EXPECT_EQ(lineas(mov), 2);

        const QByteArray entero = paquete(++mov, {});
        for (qsizetype corte = 0; corte < entero.size(); ++corte) {
            SCOPED_TRACE(corte);
            ASSERT_EQ(llama(mov, entero.left(corte)), -405);
        }
        struct Dano {
            const char *nombre;
            std::function<void(std::vector<QVariant> &)> cambia;
            quint32 cuenta = 2;
        };
        const Dano danos[] = {
            {"una línea de más en la cuenta", {}, 3},
            {"ninguna línea", {}, 0},
            {"un texto donde va un número", [](std::vector<QVariant> &l) { l[2] = QVariant(QStringLiteral("10")); }},
            {"un número donde va un texto",
             [&](std::vector<QVariant> &l) { l[p.parametros.empty() ? 1 : 0] = QVariant(qint64(1)); }},
            {"un entero corto donde va uno largo", [](std::vector<QVariant> &l) { l[2] = QVariant(int(10)); }},
            {"un nulo con tipo donde va un texto",
             [&](std::vector<QVariant> &l) {
                 l[p.parametros.empty() ? 1 : 0] = QVariant(QMetaType::fromType<QString>());
             }},
            {"un nulo con tipo donde va un número",
             [](std::vector<QVariant> &l) { l[2] = QVariant(QMetaType::fromType<qlonglong>()); }},
            {"un valor sin tipo", [](std::vector<QVariant> &l) { l.back() = QVariant(); }},
            {"una fecha donde va un texto",
             [&](std::vector<QVariant> &l) { l[p.parametros.empty() ? 1 : 0] = QVariant(QDate(2024, 6, 3)); }},
        };
        for (const Dano &d : danos) {
            SCOPED_TRACE(d.nombre);
            EXPECT_EQ(llama(mov, paquete(mov, d.cambia, d.cuenta)), -405);
        }
        // A tag no value has.
        QByteArray desconocido = entero;
        desconocido[4] = char(0x7f);
        EXPECT_EQ(llama(mov, desconocido), -405);
        EXPECT_EQ(lineas(mov), 0);

        // Inside a unit of work: the unit is refused with the call's code,
        // and the line written before the call goes with it.
        {
            qv::db::Transaction op(business());
            M antes;
            antes.idEmpresa = 1;
            antes.numMovimiento = mov;
            antes.tipoMovimiento = QStringLiteral("Cargo");
            antes.idCuentaContable = 10;
            antes.importe = Currency(100);
            antes.fecha = fecha.toDateTime();
            antes.ejercicio = 2024;
            antes.mes = 6;
            // Test data written line by line: each line alone is an entry that does not balance, on purpose.
            qv::procedures::DescuadreDeliberado lineaSuelta374(f().Conexion());
            ASSERT_GT(f().AltaContabilidad(antes), 0);
            EXPECT_EQ(llama(mov, entero.left(entero.size() - 1)), -405);
            try {
                op.commit();
                ADD_FAILURE() << "the unit committed after a refusal";
            } catch (const qv::db::DbError &e) {
                EXPECT_TRUE(e.text().contains(QStringLiteral("(-405)"))) << e.text().toStdString();
            }
        }
        EXPECT_EQ(lineas(mov), 0);
        EXPECT_EQ(business().transactionDepth(), 0);
    }
}
