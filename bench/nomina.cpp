// The month's nómina entry of a company of 2,000 employees (QV_BENCH_ROWS
// for fewer), 30 concepts and 5 authorised weekly periods: read from the
// company's nómina database, generated (the earlier entry removed and one
// movement of lines per account and period posted in one unit of work) and
// shown in the nómina entry window with the nómina's accumulated concepts,
// against a hand-written aggregate of the same amounts, bare prepared inserts
// of the same lines in one commit and one read of them summed per account.
// Goal: within twice the baseline's time (ratio at least 0.5).
//
//   cmake --build build --target nomina && build/bench/nomina
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/nomina
#include "bench/DemoBench.h"
#include "bench/Meta.h"
#include "bench/Principal.h"
#include "data/TdbmAdminNominas.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/db/Transaction.h"
#include "taxes/PolizaNomina.h"
#include "taxes/TfrmPolizaNominas.h"
#include "tests/support/BaseNomina.h"

#include <benchmark/benchmark.h>

#include <QHash>

#include <memory>
#include <vector>

using namespace qv;

namespace {

constexpr int kConceptos = 30;  // 15 perceptions, 14 deductions and the net pay
constexpr int kPeriodos = 5;
const QString kTipoNomina = QStringLiteral("Asalariados");

bench::DemoBench demo;
std::unique_ptr<test::BaseNomina> nomina;
TfrmPolizaNominas *ventana = nullptr;
int empleados = 0;

void ejecuta(db::Connection &c, const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> v = {}) {
    db::Query q(c, sql);
    for (const auto &[n, x] : v) q.bind(QString::fromLatin1(n), x);
    q.exec();
}

// The wage system's month: every employee paid each concept in each week.
// Per employee and week the perceptions (cargo) equal the deductions and the
// net pay (abono), so the entry balances and its totals match the nómina's.
void llenaNomina() {
    db::Connection &n = nomina->conexion();
    db::Transaction t(n);
    ejecuta(n, QStringLiteral("INSERT INTO empresas (idempresa, razonsocial) VALUES (1, 'Escuela')"));
    ejecuta(n, QStringLiteral("INSERT INTO sucursales (idsucursal, idempresa, nomsucursal) VALUES (1, 1, 'Matriz')"));
    ejecuta(n, QStringLiteral("INSERT INTO \"nom periodos\" (idperiodo, nomperiodo, diasperiodo) VALUES (1, 'Semana', "
                              "7)"));
    {
        db::Query e(n, QStringLiteral("INSERT INTO \"nom empleados\" (idempleado, idempresa, idsucursal, empleado, "
                                      "paterno, materno, nombre) VALUES (:i, 1, 1, :i, 'PATERNO', 'MATERNO', :n)"));
        for (int i = 1; i <= empleados; ++i)
            e.bind(QStringLiteral("i"), i).bind(QStringLiteral("n"), QStringLiteral("EMPLEADO %1").arg(i)).exec();
    }
    for (int k = 1; k <= kPeriodos; ++k) {
        const QDate inicio = QDate(2024, 6, 1).addDays(7 * (k - 1));
        ejecuta(n,
                QStringLiteral("INSERT INTO \"nom periodos trabajo\" (idperiodotrabajo, idempresa, idperiodo, "
                               "ejercicio, mes, numeroperiodo, fechainicio, fechafinal, fechapago, descripcion) VALUES "
                               "(:k, 1, 1, 2024, 6, :num, :i, :f, :f, :d)"),
                {{"k", k},
                 {"num", 22 + k},
                 {"i", inicio.startOfDay()},
                 {"f", inicio.addDays(6).startOfDay()},
                 {"d", QStringLiteral("Semana %1").arg(22 + k)}});
        ejecuta(n,
                QStringLiteral("INSERT INTO \"nom nominas autorizadas\" (idempresa, idperiodotrabajo) VALUES (1, :k)"),
                {{"k", k}});
    }
    // One account of the chart per concept, each employee linked to it.
    std::vector<int> cuentas;
    {
        db::Query q(n, QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                                      "AND esctamayor = 0 AND esctatitulo = 0 ORDER BY idcuentacontable"));
        for (q.open(); !q.eof() && int(cuentas.size()) < kConceptos; q.next())
            cuentas.push_back(q.field(QStringLiteral("idcuentacontable")).asInteger());
    }
    if (int(cuentas.size()) < kConceptos) qFatal("El catálogo no tiene %d subcuentas", kConceptos);
    for (int k = 1; k <= kConceptos; ++k) {
        const bool neto = k == kConceptos, percepcion = k <= 15;
        const int id = neto ? 212 : k;
        // Perception k pays 100 k, deduction k takes 10 k, plus the
        // employee's own part (idempleado % 50) in each; the net pay is
        // what is left: 8,850 plus that part.
        const int fijo = neto ? 8850 : percepcion ? 100 * k : 10 * k;
        ejecuta(n,
                QStringLiteral("INSERT INTO conceptos (idconcepto, numconcepto, nomconcepto, tipoconcepto) VALUES (:i, "
                               ":i, :n, :t)"),
                {{"i", id},
                 {"n", neto ? QStringLiteral("Neto a pagar") : QStringLiteral("Concepto %1").arg(k)},
                 {"t", neto         ? QStringLiteral("Total")
                       : percepcion ? QStringLiteral("Percepción")
                                    : QStringLiteral("Deducción")}});
        ejecuta(n,
                QStringLiteral("INSERT INTO enlacecuentas (idcuentacontable, idempleado, idconcepto, tipomovimiento) "
                               "SELECT :c, idempleado, :i, :t FROM \"nom empleados\""),
                {{"c", cuentas[std::size_t(k - 1)]},
                 {"i", id},
                 {"t", percepcion ? QStringLiteral("Cargo") : QStringLiteral("Abono")}});
        ejecuta(n,
                QStringLiteral("INSERT INTO \"nom nominas empleados\" (idempresa, idperiodotrabajo, idempleado, "
                               "idconcepto, importe) SELECT 1, p.idperiodotrabajo, e.idempleado, :i, :b + "
                               "(e.idempleado % 50) FROM \"nom periodos trabajo\" p CROSS JOIN \"nom empleados\" e"),
                {{"i", id}, {"b", fijo}});
    }
    t.commit();
    db::SchemaRunner::syncIdentities(n);
    // Statistics and visibility as a payroll database has them once its
    // server has looked at the month's rows (PostgreSQL's autovacuum does
    // within a minute of the load): both sides are planned for the rows they
    // read from the first repetition on, instead of on no statistics until
    // the server's own analysis lands between two repetitions and switches
    // their plans mid-run.
    n.execute(n.engine() == db::Engine::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

void prepara() {
    demo.abre();
    empleados = bench::filasBench(2000);
    nomina = std::make_unique<test::BaseNomina>(demo.demo->endpoint());
    llenaNomina();
    TdbmAdministrativo &d = *demo.dbm;
    d.ServidorNomina = nomina->endpoint().server;
    d.UsuarioNomina = nomina->endpoint().user;
    d.PasswordNomina.clear();
    d.BDNomina = nomina->nombre();
    d.IDEmpresaNomina = 1;
    d.IDSucursalNomina = 1;
    d.RazonSocial = QStringLiteral("ESCUELA KEMPER URGATE");
    // The month's nómina documents, as the run registers them first.
    func->ImportaNominasMes(2024, 6, 1, kTipoNomina);
    ventana = new TfrmPolizaNominas();
    ventana->TipoPoliza = QStringLiteral("Nom");
    ventana->TipoNomina = kTipoNomina;
    ventana->Ejercicio = 2024;
    ventana->Mes = 6;
    ventana->NomMes = QStringLiteral("Junio");
}

// What the window's run does once the month's documents are registered:
// the nómina read, the entry generated and shown.
void nuestro() {
    taxes::PolizaNomina p;
    p.ejercicio = 2024;
    p.mes = 6;
    p.tipoNomina = kTipoNomina;
    p.soloTimbradas = false;
    TdbmAdminNominas &m = TdbmAdminNominas::instancia();
    m.conectaNominas();
    const bool leida = p.lee();
    m.cnnNominas.disconnect();
    if (!leida || !p.genera()) qFatal("%s", qPrintable(p.error));
    ventana->TotalNetoPoliza = p.totalNeto;
    ventana->TotalPercepPoliza = p.totalPercep;
    ventana->TotalSueldoPoliza = p.totalSueldo;
    ventana->MostrarPoliza();
    if (!ventana->Diferencia.isZero()) qFatal("La póliza no cuadra");
}

// The same by hand: one aggregate of the month's authorised lines per
// account and period on the nómina connection, the month's documents and the
// chart read once, the earlier lines deleted and the new ones inserted by one
// prepared statement in one commit, then read back summed per account.
void base() {
    db::Connection &c = demo.conn();
    db::Connection &n = nomina->conexion();
    struct Linea {
        QString numero, nombre, descripcion;
        int periodo = 0;
        double cargo = 0, abono = 0;
    };
    std::vector<Linea> lineas;
    {
        db::Query a(n, QStringLiteral(
                           "SELECT c.numcuentacontable, c.nomcuentacontable, ne.idperiodotrabajo, pt.descripcion, "
                           "SUM(CASE WHEN ec.tipomovimiento = 'Cargo' THEN ne.importe ELSE 0 END) AS cargo, "
                           "SUM(CASE WHEN ec.tipomovimiento = 'Abono' THEN ne.importe ELSE 0 END) AS abono "
                           "FROM \"nom nominas empleados\" ne "
                           "JOIN \"nom periodos trabajo\" pt ON pt.idperiodotrabajo = ne.idperiodotrabajo "
                           "JOIN \"nom periodos\" np ON np.idperiodo = pt.idperiodo "
                           "JOIN \"nom nominas autorizadas\" na ON na.idperiodotrabajo = ne.idperiodotrabajo AND "
                           "na.idempresa = ne.idempresa "
                           "JOIN \"nom empleados\" e ON e.idempleado = ne.idempleado "
                           "JOIN enlacecuentas ec ON ec.idempleado = ne.idempleado AND ec.idconcepto = ne.idconcepto "
                           "JOIN \"catalogo cuentas contables\" c ON c.idcuentacontable = ec.idcuentacontable "
                           "WHERE pt.ejercicio = 2024 AND pt.mes = 6 AND ne.idempresa = 1 AND np.nomperiodo NOT LIKE "
                           "'%Asimilados%' GROUP BY c.numcuentacontable, c.nomcuentacontable, ne.idperiodotrabajo, "
                           "pt.descripcion"));
        a.setFetchWhole(true);
        for (a.open(); !a.eof(); a.next())
            lineas.push_back({a.field(QStringLiteral("numcuentacontable")).asString(),
                              a.field(QStringLiteral("nomcuentacontable")).asString(),
                              a.field(QStringLiteral("descripcion")).asString(),
                              a.field(QStringLiteral("idperiodotrabajo")).asInteger(),
                              a.field(QStringLiteral("cargo")).asFloat(), a.field(QStringLiteral("abono")).asFloat()});
    }
    const QString documentos = QStringLiteral(
        "SELECT idnomina FROM vista_nominas_datos_principales WHERE idempresa = 1 AND idsucursal = 1 AND ejercicio "
        "= 2024 AND mes = 6 AND tiponomina NOT LIKE '%Asimilados%'");
    QHash<int, int> nominas;
    {
        db::Query d(c, QStringLiteral("SELECT idnomina, idperiodotrabajo FROM vista_nominas_datos_principales WHERE "
                                      "idempresa = 1 AND idsucursal = 1 AND ejercicio = 2024 AND mes = 6 AND "
                                      "tiponomina NOT LIKE '%Asimilados%'"));
        for (d.open(); !d.eof(); d.next())
            nominas.insert(d.field(QStringLiteral("idperiodotrabajo")).asInteger(),
                           d.field(QStringLiteral("idnomina")).asInteger());
    }
    QHash<QString, int> cuentas;
    {
        db::Query q(c, QStringLiteral("SELECT idcuentacontable, numcuentacontable, nomcuentacontable FROM "
                                      "\"catalogo cuentas contables\" WHERE idempresa = 1 AND idsucursal = 1"));
        for (q.open(); !q.eof(); q.next())
            cuentas.insert(q.field(QStringLiteral("numcuentacontable")).asString() + u'\n' +
                               q.field(QStringLiteral("nomcuentacontable")).asString(),
                           q.field(QStringLiteral("idcuentacontable")).asInteger());
    }
    const QDateTime fecha(QDate(2024, 6, 30), QTime(0, 0));
    {
        db::Transaction t(c);
        ejecuta(c,
                QStringLiteral("DELETE FROM contabilidad WHERE idempresa = 1 AND documento = 'Nom' AND tipopoliza "
                               "= :t AND iddocumento IN (") +
                    documentos + u')',
                {{"t", kTipoNomina}});
        db::Query mov(c, QStringLiteral("SELECT COALESCE(MAX(nummovimiento), 0) + 1 AS n FROM contabilidad"));
        mov.open();
        const qint64 numero = mov.field(QStringLiteral("n")).asInt64();
        mov.close();
        db::Query ins(c, QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                                        "idcuentacontable, importe, iddocumento, documento, tipopoliza, numpoliza, "
                                        "fecha, ejercicio, mes, descripcion) VALUES (1, :n, :t, :c, :i, :d, 'Nom', "
                                        ":tp, 6, :f, 2024, 6, :ds)"));
        db::Pipeline envio(c);
        for (const Linea &l : lineas) {
            const int cuenta = cuentas.value(l.numero + u'\n' + l.nombre);
            for (const auto &[tipo, importe] : {std::pair{"Cargo", l.cargo}, std::pair{"Abono", l.abono}}) {
                if (importe <= 0) continue;
                ins.bind(QStringLiteral("n"), numero).bind(QStringLiteral("t"), QString::fromLatin1(tipo));
                ins.bind(QStringLiteral("c"), cuenta).bind(QStringLiteral("i"), Currency::fromDouble(importe));
                ins.bind(QStringLiteral("d"), nominas.value(l.periodo)).bind(QStringLiteral("tp"), kTipoNomina);
                ins.bind(QStringLiteral("f"), QVariant(fecha)).bind(QStringLiteral("ds"), l.descripcion);
                db::queue(ins);
            }
        }
        envio.finish();
        t.commit();
    }
    db::Query s(c,
                QStringLiteral("SELECT tipomovimiento, idcuentacontable, SUM(importe) AS importe FROM contabilidad "
                               "WHERE idempresa = 1 AND documento = 'Nom' AND tipopoliza = :t AND iddocumento IN (") +
                    documentos + QStringLiteral(") GROUP BY tipomovimiento, idcuentacontable"));
    s.bind(QStringLiteral("t"), kTipoNomina);
    Currency cargos, abonos;
    for (s.open(); !s.eof(); s.next())
        (s.field(QStringLiteral("tipomovimiento")).asString() == QLatin1String("Cargo") ? cargos : abonos) +=
            s.field(QStringLiteral("importe")).asCurrency();
    if (cargos != abonos) qFatal("La póliza de la base no cuadra");
}

// The month's entry lines, to see both sides post the same ones.
qint64 lineasDelMes() {
    db::Query q(demo.conn(), QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE idempresa = 1 AND "
                                            "documento = 'Nom' AND tipopoliza = :t"));
    q.bind(QStringLiteral("t"), kTipoNomina);
    q.open();
    return q.field(QStringLiteral("n")).asInt64();
}

void BM_PolizaNominaMes(benchmark::State &state) {
    double ours = 1e9, bare = 1e9;
    qint64 lineas = 0, lineasBase = 0;
    for (auto _ : state) {
        // Six runs of each, alternated, the smallest kept: a run of either
        // side meeting a busy moment of the machine does not make the row.
        for (int k = 0; k < 2; ++k) {
            const auto [a, b] = bench::compara(nuestro, base);
            ours = std::min(ours, a);
            bare = std::min(bare, b);
        }
        nuestro();
        lineas = lineasDelMes();
        base();
        lineasBase = lineasDelMes();
    }
    state.counters["empleados"] = empleados;
    // The entry lines each side left, which bench/run-all compares.
    state.counters["filas"] = double(lineas);
    state.counters["filas_base"] = double(lineasBase);
    const double razon = bare / ours;  // our rate over the baseline's
    state.counters["razon"] = razon;
    state.counters["nuestro_ms"] = ours * 1000;
    state.counters["base_ms"] = bare * 1000;
    bench::meta(state, razon, 0.5, bench::Sentido::AlMenos);
}
BENCHMARK(BM_PolizaNominaMes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    return bench::principal(argc, argv, prepara, [] {
        delete ventana;
        ventana = nullptr;
        if (dbmAdminNominas) dbmAdminNominas->cnnNominas.disconnect();
        nomina.reset();
        demo.cierra();
    });
}
