// Entries, invoices and deposit vouchers saved by several users at once, each
// save one unit of work on its own connection, as the saving windows do it:
// every save gets its own number and nothing of another save is overwritten.
// Threads with their own connections on both engines, and separate processes
// (this test binary started again) on both engines.
#include "database/procedures/Procedures.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/Simultaneos.h"


#include <array>
#include <functional>
#include <set>

namespace {

using qv::db::Connection;
using qv::db::StoredProc;

const char *const ChildVariable = "QV_NUMEROS_HIJO";
const QDateTime FechaNumerosSimultaneos(QDate(2030, 6, 20), QTime(9, 0));

// A call with every declared parameter given a plain value (texts empty,
// numbers 0, dates the test's day), so a save sets only what it is about.
StoredProc &llamada(StoredProc &sp) {
    for (const qv::db::ProcParam &p : sp.declaredParams()) {
        if (p.dir == qv::db::ParamDir::Out) continue;
        if (p.kind == qv::db::ParamKind::Text || p.kind == qv::db::ParamKind::LongText)
            sp.setParam(p.name, QStringLiteral(""));
        else if (p.kind == qv::db::ParamKind::DateTime || p.kind == qv::db::ParamKind::Date)
            sp.setParam(p.name, FechaNumerosSimultaneos);
        else if (p.kind != qv::db::ParamKind::Blob)
            sp.setParam(p.name, 0);
    }
    return sp;
}

int ejecuta(StoredProc &sp) {
    sp.execute();
    const int r = sp.returnValue();
    if (r <= 0) throw std::runtime_error(sp.procedureName().toStdString() + " devolvió " + std::to_string(r));
    return r;
}

qint64 uno(Connection &c, const QString &sql) {
    qv::db::Query q(c, sql);
    q.open();
    return q.eof() || q.field(q.fieldNames().first()).isNull() ? 0 : q.field(q.fieldNames().first()).asInt64();
}

// The diary window's save of a new entry: the number is taken inside the
// unit of work from the proposal the window showed (always 1 here, so every
// save after the first finds it taken), and the header names it.
void guardaPoliza(Connection &c, const QString &quien) {
    const qint64 tipo =
        uno(c, QStringLiteral("SELECT MIN(idtipopoliza) FROM \"tipos polizas\" WHERE tipopoliza = 'Diario'"));
    qv::db::Transaction tr(c);
    StoredProc n(c, QStringLiteral("stpSiguienteNumPoliza;1"));
    llamada(n)
        .setParam(QStringLiteral("pIDEmpresa"), 1)
        .setParam(QStringLiteral("pIDSucursal"), 1)
        .setParam(QStringLiteral("pIDTipoPoliza"), tipo)
        .setParam(QStringLiteral("pEjercicio"), 2030)
        .setParam(QStringLiteral("pMes"), 6)
        .setParam(QStringLiteral("pNumPoliza"), 1);
    const int numero = ejecuta(n);
    StoredProc p(c, QStringLiteral("stpAltaPoliza;1"));
    llamada(p)
        .setParam(QStringLiteral("pIDEmpresa"), 1)
        .setParam(QStringLiteral("pIDSucursal"), 1)
        .setParam(QStringLiteral("pNumPoliza"), numero)
        .setParam(QStringLiteral("pEjercicio"), 2030)
        .setParam(QStringLiteral("pMes"), 6)
        .setParam(QStringLiteral("pIDTipoPoliza"), tipo)
        .setParam(QStringLiteral("pDescripcion"), QStringLiteral("Póliza Diario %1").arg(numero))
        .setParam(QStringLiteral("pUsuario"), quien);
    p.setParam(QStringLiteral("pAgregar"), false);
    ejecuta(p);
    tr.commit();
}

// The invoice and payment-receipt windows' save of the header: number 0, the
// series' first folio, the number given by the save.
void guardaFactura(Connection &c, const QString &quien) {
    const qint64 moneda = uno(c, QStringLiteral("SELECT MIN(idmoneda) FROM monedas"));
    const qint64 cliente = uno(c, QStringLiteral("SELECT MIN(idcliente) FROM clientes WHERE idempresa = 1"));
    qv::db::Transaction tr(c);
    StoredProc f(c, QStringLiteral("stpAltaFacturaMaestro;1"));
    llamada(f)
        .setParam(QStringLiteral("pIDEmpresa"), 1)
        .setParam(QStringLiteral("pIDSucursal"), 1)
        .setParam(QStringLiteral("pIDCliente"), cliente)
        .setParam(QStringLiteral("pTipoFactura"), QStringLiteral("Cliente"))
        .setParam(QStringLiteral("pIDMoneda"), moneda)
        .setParam(QStringLiteral("pIDMonedaPago"), moneda)
        .setParam(QStringLiteral("pSerie"), QStringLiteral("Z"))
        .setParam(QStringLiteral("pEsElectronica"), true)
        .setParam(QStringLiteral("pNumFactura"), 0)
        .setParam(QStringLiteral("pFolioInicial"), 500)
        .setParam(QStringLiteral("pTipoComprobante"), QStringLiteral("ingreso"))
        .setParam(QStringLiteral("pEstadoRegistro"), QStringLiteral("Activo"))
        .setParam(QStringLiteral("pVersion"), QStringLiteral("4.0"))
        .setParam(QStringLiteral("pUsuario"), quien);
    ejecuta(f);
    tr.commit();
}

// The payment receipt's deposit: the month's deposit of the bank account
// (found, or created by the first receipt), and a voucher in it numbered by
// the save.
void guardaFicha(Connection &c, const QString &quien) {
    const qint64 cuenta = uno(c, QStringLiteral("SELECT MIN(idbancocuenta) FROM \"bancos cuentas\""));
    qv::db::Transaction tr(c);
    StoredProc d(c, QStringLiteral("stpAltaDepositos;1"));
    llamada(d)
        .setParam(QStringLiteral("pNumDeposito"), 6)
        .setParam(QStringLiteral("pIDEmpresa"), 1)
        .setParam(QStringLiteral("pIDSucursal"), 1)
        .setParam(QStringLiteral("pIDBancoCuenta"), cuenta > 0 ? cuenta : 1)
        .setParam(QStringLiteral("pEjercicio"), 2030)
        .setParam(QStringLiteral("pMes"), 6);
    const int deposito = ejecuta(d);
    StoredProc f(c, QStringLiteral("stpAltaFichas;1"));
    llamada(f)
        .setParam(QStringLiteral("pIDDeposito"), deposito)
        .setParam(QStringLiteral("pIDEmpresa"), 1)
        .setParam(QStringLiteral("pIDSucursal"), 1)
        .setParam(QStringLiteral("pNumFicha"), 0)
        .setParam(QStringLiteral("pTotalFicha"), qv::Currency(10))
        .setParam(QStringLiteral("pUsuario"), quien);
    ejecuta(f);
    tr.commit();
}

struct Clase {
    const char *nombre;
    std::function<void(Connection &, const QString &)> guarda;
    // Rows saved, distinct numbers, lowest and highest number.
    const char *resumen;
    qint64 primero;
};

const Clase Clases[] = {
    {"poliza", guardaPoliza,
     "SELECT COUNT(*), COUNT(DISTINCT numpoliza), MIN(numpoliza), MAX(numpoliza) FROM polizas "
     "WHERE ejercicio = 2030 AND mes = 6 AND usuario LIKE 'qvn%'",
     1},
    {"factura", guardaFactura,
     "SELECT COUNT(*), COUNT(DISTINCT numfactura), MIN(numfactura), MAX(numfactura) FROM facturas "
     "WHERE serie = 'Z' AND tipofactura = 'Cliente'",
     500},
    {"ficha", guardaFicha,
     "SELECT COUNT(*), COUNT(DISTINCT f.numficha), MIN(f.numficha), MAX(f.numficha) FROM \"fichas deposito\" f "
     "JOIN depositos d ON d.iddeposito = f.iddeposito WHERE d.ejercicio = 2030 AND d.mes = 6 AND d.numdeposito = 6",
     1},
};

const Clase &clase(const QString &nombre) {
    for (const Clase &k : Clases)
        if (QString::fromLatin1(k.nombre) == nombre) return k;
    throw std::logic_error("clase desconocida");
}

class NumerosSimultaneos : public qv::test::DatabaseTest {
protected:
    // The saves' summary: rows, distinct numbers, first and last.
    std::array<qint64, 4> resumen(const Clase &k) {
        qv::db::Query q(firm(), QString::fromLatin1(k.resumen));
        q.open();
        std::array<qint64, 4> r{};
        const QStringList campos = q.fieldNames();
        for (int i = 0; i < 4; ++i) r[i] = q.field(campos[i]).isNull() ? 0 : q.field(campos[i]).asInt64();
        return r;
    }
    void compruebaNumeros(const Clase &k, qint64 total) {
        SCOPED_TRACE(k.nombre);
        const auto [filas, distintos, menor, mayor] = resumen(k);
        EXPECT_EQ(filas, total);
        EXPECT_EQ(distintos, total);
        EXPECT_EQ(menor, k.primero);
        EXPECT_EQ(mayor, k.primero + total - 1);
    }
};

// Four users on four connections save ten documents of each kind at once.
TEST_F(NumerosSimultaneos, ThreadsNeverShareANumber) {
    constexpr int Hilos = 4, Cada = 10;
    for (const Clase &k : Clases) {
        const QStringList fallas = qv::test::enHilos(endpoint(), Hilos, [&](Connection &c, int t) {
            for (int i = 0; i < Cada; ++i) k.guarda(c, QStringLiteral("qvn%1").arg(t));
        });
        ASSERT_TRUE(fallas.isEmpty()) << k.nombre << ": " << fallas.join(QStringLiteral(" | ")).toStdString();
        compruebaNumeros(k, Hilos * Cada);
    }
    // Every entry's header names the number it was saved under, and every
    // voucher joined the month's one deposit.
    qv::db::Query q(firm(), QStringLiteral("SELECT numpoliza, descripcion FROM polizas WHERE usuario LIKE 'qvn%'"));
    for (q.open(); !q.eof(); q.next())
        EXPECT_EQ(q.field(QStringLiteral("descripcion")).asString(),
                  QStringLiteral("Póliza Diario %1").arg(q.field(QStringLiteral("numpoliza")).asInt64()));
    EXPECT_EQ(uno(firm(), QStringLiteral("SELECT COUNT(*) FROM depositos WHERE ejercicio = 2030 AND mes = 6 "
                                         "AND numdeposito = 6")),
              1);
}

// The child half of the next test: saves documents of one kind in the
// database its parent names.  Skipped in a normal run.
TEST(NumerosSimultaneosHijo, Guarda) {
    const QStringList destino = qEnvironmentVariable(ChildVariable).split(u'\n');
    if (destino.size() < 6) GTEST_SKIP() << "solo como proceso hijo";
    qv::procedures::registerAll();
    qv::database::Endpoint en{destino[0], destino[1], destino[2]};
    Connection c;
    qv::database::DatabaseBuilder::connect(c, en, destino[3]);
    const Clase &k = clase(destino[4]);
    for (int i = 0; i < 15; ++i) k.guarda(c, destino[5]);
}

// Two processes save documents of each kind at once.
TEST_F(NumerosSimultaneos, ProcessesNeverShareANumber) {
    for (const Clase &k : Clases) {
        const QStringList fallas = qv::test::enProcesos(
            2, QStringLiteral("NumerosSimultaneosHijo.Guarda"), ChildVariable,
            [&](int p) {
                return qv::test::destinoHijo(endpoint(),
                                             {QString::fromLatin1(k.nombre), QStringLiteral("qvn%1").arg(p)});
            },
            180000);
        EXPECT_TRUE(fallas.isEmpty()) << k.nombre << ": " << fallas.join(QStringLiteral(" | ")).toStdString();
        compruebaNumeros(k, 30);
    }
}

}  // namespace
