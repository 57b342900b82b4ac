// The quotation's save without its window (guardaCotizacion) on the demo
// firm: typed wordings without a code are registered under the customer's
// next numbers in the lines' order, their code that number; a wording typed
// with a code another of the customer's wordings holds refuses the save
// whole; the amount in words carries the peso's symbol.
#include "data/Tqry.h"
#include "documents/CalculoCotizacion.h"
#include "sales/cotizacion/GuardadoCotizacion.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/Repreparadas.h"

#include <memory>
#include <vector>

using namespace qv;

namespace {

class GuardadoCotizacion : public test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        consultas_ = std::make_unique<Tqry>();
        qry = consultas_.get();
        cliente = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
        ASSERT_GT(cliente, 0);
    }
    void TearDown() override {
        if (qry == consultas_.get()) qry = nullptr;
        consultas_.reset();
        TfuncDb::TearDown();
    }
    // A typed wording: `cantidad` × 1,000.00, IVA 16 %.
    documents::LineaCotizacion redaccion(const char *texto, const char *cantidad, const char *codigo = "") {
        documents::PartidaCapturada p;
        p.cantidad = Currency::fromString(QString::fromLatin1(cantidad));
        p.precio = Currency(1000);
        p.porcIVA = Currency(16);
        documents::LineaCotizacion l = documents::calculaPartida(p);
        l.redaccion = QString::fromUtf8(texto);
        l.codigo = QString::fromLatin1(codigo);
        l.unidad = QStringLiteral("Servicio");
        return l;
    }
    sales::CabeceraCotizacion cabecera() {
        sales::CabeceraCotizacion c;
        c.serie = QStringLiteral("GQ");
        c.numero = sales::numeroPropuestoCotizacion(c.serie);
        c.idCliente = cliente;
        c.redaccionesDelCliente = true;
        c.idMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
        c.fecha = QDateTime(QDate(2024, 6, 14), QTime(10, 30));
        c.formaPago = QStringLiteral("03");
        c.metodoPago = QStringLiteral("PUE");
        return c;
    }
    qint64 mayorNumero() {
        return uno(QStringLiteral("SELECT COALESCE(MAX(numproducto), 0) FROM productos WHERE idempresa = 1 AND "
                                  "tipofactura = 'Cliente' AND idcliente = :c"),
                   {{"c", cliente}});
    }
    int cliente = 0;
    std::unique_ptr<Tqry> consultas_;
};

TEST_F(GuardadoCotizacion, NewWordingsTakeTheNextNumbersAndAHeldCodeRefusesWhole) {
    const qint64 antes = mayorNumero();
    // 2.500 × 1,000.00 = 2,500.00 and 1.125 × 1,000.00 = 1,125.00: 3,625.00,
    // IVA 580.00, total 4,205.00.
    const std::vector<documents::LineaCotizacion> dos{redaccion("Revisión de instalaciones", "2.500"),
                                                  redaccion("Informe técnico", "1.125")};
    const sales::CotizacionGuardada r = sales::guardaCotizacion(cabecera(), dos);
    ASSERT_GT(r.idCotizacion, 0) << r.mensaje.toStdString();
    EXPECT_EQ(r.totales.total, Currency::fromString(QStringLiteral("4205.00")));
    EXPECT_TRUE(r.totales.totalLetra.contains(QStringLiteral("PESOS"), Qt::CaseInsensitive))
        << r.totales.totalLetra.toStdString();
    // The two wordings under the next two numbers, in the lines' order, each
    // its number as its code, and the lines naming them.
    const auto numeroDe = [this](const char *texto) {
        return uno(QStringLiteral("SELECT numproducto FROM productos WHERE idcliente = :c AND descripcion = :d"),
                   {{"c", cliente}, {"d", QString::fromUtf8(texto)}});
    };
    EXPECT_EQ(numeroDe("Revisión de instalaciones"), antes + 1);
    EXPECT_EQ(numeroDe("Informe técnico"), antes + 2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM productos WHERE idcliente = :c AND numproducto > :n AND "
                                 "claveproducto = CAST(numproducto AS VARCHAR(20))"),
                  {{"c", cliente}, {"n", antes}}),
              2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"cotizaciones detalles\" d JOIN productos p ON "
                                 "p.idproducto = d.idproducto WHERE d.idcotizacion = :i AND p.numproducto > :n"),
                  {{"i", r.idCotizacion}, {"n", antes}}),
              2);
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(cantidad) FROM \"cotizaciones detalles\" WHERE idcotizacion = :i"),
                  {{"i", r.idCotizacion}}),
              Currency::fromString(QStringLiteral("3.625")).raw());

    // A wording typed with the code the first one holds: refused, nothing
    // of the quotation nor of its new wording left.
    const qint64 cotizaciones = uno(QStringLiteral("SELECT COUNT(*) FROM cotizaciones"));
    const qint64 productos = uno(QStringLiteral("SELECT COUNT(*) FROM productos"));
    const QByteArray tomado = QByteArray::number(antes + 1);
    const std::vector<documents::LineaCotizacion> repetida{redaccion("Otra revisión", "1.000"),
                                                       redaccion("Código repetido", "1.000", tomado.constData())};
    const sales::CotizacionGuardada mala = sales::guardaCotizacion(cabecera(), repetida);
    EXPECT_EQ(mala.idCotizacion, 0);
    EXPECT_FALSE(mala.mensaje.isEmpty());
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cotizaciones")), cotizaciones);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM productos")), productos);
    EXPECT_EQ(mayorNumero(), antes + 2);
}

// Wordings of two sales subaccounts interleaved: each subaccount's catalogue
// numbers its own in the lines' order, whatever lines of the other come
// between.
TEST_F(GuardadoCotizacion, EachSubaccountsWordingsTakeTheirOwnNextNumbers) {
    const qint64 x = uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" WHERE "
                                        "idempresa = 1 AND esctamayor = 0"));
    const qint64 y = uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" WHERE "
                                        "idempresa = 1 AND esctamayor = 0 AND idcuentacontable > :x"),
                         {{"x", x}});
    ASSERT_GT(y, x);
    const auto mayorDe = [this](qint64 cuenta) {
        return uno(QStringLiteral("SELECT COALESCE(MAX(numproducto), 0) FROM productos WHERE idempresa = 1 AND "
                                  "tipofactura = 'Cliente' AND idcliente = :c AND idcuentacontable = :k"),
                   {{"c", cliente}, {"k", cuenta}});
    };
    const qint64 antesX = mayorDe(x), antesY = mayorDe(y);
    const auto en = [&](documents::LineaCotizacion l, qint64 cuenta) {
        l.idCuentaPartida = int(cuenta);
        return l;
    };
    const std::vector<documents::LineaCotizacion> lineas{
        en(redaccion("Primera de X", "1.000"), x), en(redaccion("Primera de Y", "2.250"), y),
        en(redaccion("Segunda de X", "3.125"), x), en(redaccion("Tercera de X", "0.750"), x)};
    const sales::CotizacionGuardada r = sales::guardaCotizacion(cabecera(), lineas);
    ASSERT_GT(r.idCotizacion, 0) << r.mensaje.toStdString();
    const auto numeroDe = [this](const char *texto) {
        return uno(QStringLiteral("SELECT numproducto FROM productos WHERE idcliente = :c AND descripcion = :d"),
                   {{"c", cliente}, {"d", QString::fromUtf8(texto)}});
    };
    const struct {
        const char *texto;
        qint64 esperado;
    } casos[] = {{"Primera de X", antesX + 1},
                 {"Segunda de X", antesX + 2},
                 {"Tercera de X", antesX + 3},
                 {"Primera de Y", antesY + 1}};
    for (const auto &k : casos) EXPECT_EQ(numeroDe(k.texto), k.esperado) << k.texto;
    // Each line names its wording: 1.000 + 2.250 + 3.125 + 0.750 = 7.125.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(d.cantidad) FROM \"cotizaciones detalles\" d JOIN productos p ON "
                                 "p.idproducto = d.idproducto AND p.descripcion = d.descripcion "
                                 "WHERE d.idcotizacion = :i"),
                  {{"i", r.idCotizacion}}),
              Currency::fromString(QStringLiteral("7.125")).raw());
}

// Saves after the first two (the first makes the counter row, the second
// reads it for the number shown) prepare none of their numbers' and rows'
// statements again: each is the one kept from the save before, and the
// engine runs it as prepared (a partial key's condition matched against a
// bound value would have SQLite prepare it again at every run).
TEST_F(GuardadoCotizacion, LaterSavesPrepareTheirStatementsOnce) {
    db::Connection &cn = func->Conexion();
    if (cn.engine() != db::Engine::SQLite) GTEST_SKIP() << "el motor que prepara de nuevo es SQLite";
    const auto guarda = [&](int k) {
        std::vector<documents::LineaCotizacion> lineas{redaccion("Servicio de revisión", "1.500")};
        lineas.front().redaccion += QString::number(k);
        const sales::CotizacionGuardada r = sales::guardaCotizacion(cabecera(), lineas);
        ASSERT_GT(r.idCotizacion, 0) << r.mensaje.toStdString();
    };
    guarda(1);
    guarda(2);
    const quint64 antes = cn.prepareCount();
    // Two saves traced: a statement run once a save shows its second run in
    // the second.
    const test::Preparaciones p = test::preparacionesDe(cn, [&] {
        guarda(3);
        guarda(4);
    });
    EXPECT_EQ(cn.prepareCount(), antes);
    EXPECT_GT(p.corridas, 0);
    const QStringList propias = test::queNombran(p.textos, {"cotizaciones", "qv_numeradores", "productos"});
    EXPECT_TRUE(propias.isEmpty()) << propias.join(QStringLiteral("\n")).toStdString();
}

}  // namespace
