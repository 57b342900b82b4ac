// Saving waybills with carta porte through the waybill window's save (header,
// freight record, packages, nine charge lines, the balanced entry and the
// carta porte header, locations, goods, vehicle and driver rows, in one unit
// of work each; the electronic document is not built), against bare prepared
// INSERTs of the very same rows, one transaction per waybill as the save
// commits each.  "razon" is our rate of waybills per second over the
// baseline's; the goal is at least 0.5.
//
//   ninja -C build guia_guardar && build/bench/guia_guardar
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/guia_guardar
#include "bench/DemoBench.h"
#include "bench/Filas.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "database/procedures/Procedures.h"
#include "documents/IdentificadoresCP.h"
#include "freight/GuardadoGuia.h"
#include "platform/db/DbError.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <memory>

using namespace qv;
using namespace qv::freight;

namespace {

constexpr int kGuias = 40;  // waybills per timed run
constexpr int kCargos = 9;
constexpr int kMercancias = 3;
const QString kSerieNuestra = QStringLiteral("G");
const QString kSerieBase = QStringLiteral("GB");

bench::DemoBench demo;
GuiaAGuardar plantilla;
qint64 folioNuestro = 0, folioBase = 0;

qint64 unNumero(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores = {}) {
    db::Query q(demo.conn(), sql);
    for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
    q.open();
    return q.eof() || q.value(0).isNull() ? 0 : q.field(q.fieldNames().first()).asInt64();
}

qint64 folioMostrado(const QString &serie) {
    return db::Numbering::shown(demo.conn(), QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                ambitoFolioGuia(1, serie));
}

// A peso waybill of the demo sender as the window leaves it for the save:
// nine charges of 100.00 with 16% IVA and 4% retained IVA, one line and one
// credit per charge, three packages and a carta porte with two locations,
// three goods rows, the vehicle and the driver.
GuiaAGuardar armaGuia() {
    GuiaAGuardar g;
    Tfunc::FacturaMaestro &m = g.maestro;
    const int cliente = int(unNumero(QStringLiteral("SELECT idcliente FROM clientes WHERE numcliente = 301")));
    if (cliente <= 0) qFatal("La empresa de demostración no tiene el cliente 301");
    m.idEmpresa = 1;
    m.idSucursal = 1;
    m.idCliente = cliente;
    m.idMoneda = m.idMonedaPago =
        int(unNumero(QStringLiteral("SELECT idmoneda FROM clientes WHERE idcliente = :c"), {{"c", cliente}}));
    m.tipoPago = QStringLiteral("CRÉDITO");
    m.fechaFactura = QDateTime(QDate(2024, 6, 3), QTime(10, 0));
    const Currency cargos = Currency(100) * kCargos, iva = Currency(144), retIva = Currency(36);
    m.importe = m.subtotal = m.subtotalAntRet = cargos + iva;
    m.iva = iva;
    m.retIVA = retIva;
    m.totalPagar = cargos + iva - retIva;
    m.totalPagarLetra = QStringLiteral("MIL OCHO PESOS 00/100 M.N.");
    m.clasificacionFac = QStringLiteral("Servicios");
    m.serie = kSerieNuestra;
    m.tipoComprobante = QStringLiteral("ingreso");
    m.version = QStringLiteral("4.0");

    Tfunc::Flete &f = g.flete;
    f.idRemitente = f.idDestinatario = cliente;
    for (Currency *c : {&f.flete, &f.seguro, &f.recoleccion, &f.entrega, &f.maniobrasC, &f.maniobrasD, &f.autopistas,
                        &f.libramientos, &f.otros})
        *c = Currency(100);
    f.peso = Currency(1500);
    g.bultos = {{QStringLiteral("1"), QStringLiteral("CG"), QStringLiteral("Tarimas de acero")},
                {QStringLiteral("2"), QStringLiteral("CG"), QStringLiteral("Rollos de lámina")},
                {QStringLiteral("3"), QStringLiteral("CG"), QStringLiteral("Cajas de tornillería")}};

    const int cuentaCliente =
        int(unNumero(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :c"), {{"c", cliente}}));
    const int cuentaFlete =
        int(unNumero(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas "
                                    "contables\" WHERE idempresa = 1 AND nomcuentafijo = 'Flete'")));
    g.asiento.movimientos = {{QStringLiteral("Cargo"), cuentaCliente, m.totalPagar, {}, {}},
                             {QStringLiteral("Cargo"), cuentaFlete, retIva, {}, {}}};
    const int objetoImp =
        int(unNumero(QStringLiteral("SELECT idcatobjetoimp FROM vista_cat_objetoimp WHERE cveobjetoimp = '02'")));
    for (int i = 0; i < kCargos; ++i) {
        g.asiento.movimientos.push_back({QStringLiteral("Abono"), cuentaFlete, Currency(100), Currency(16), {}});
        Tfunc::FacturaDetalle linea;
        linea.descripcion = QStringLiteral("Cargo %1 del flete").arg(i + 1);
        linea.cantidad = Currency(1);
        linea.importe = linea.subtotal = linea.subtotalAntRet = Currency(100);
        linea.totalPagar = Currency(112);
        linea.idCuentaContable = cuentaFlete;
        linea.idCatObjImp = objetoImp;
        g.lineas.push_back(linea);
    }
    g.asiento.movimientos.push_back({QStringLiteral("Abono"), cuentaFlete, iva, {}, {}});

    CartaPorteAGuardar cp;
    cp.numTotalMerc = kMercancias;
    cp.totalDistRecKm = Currency(790);
    cp.pesoBrutoTotal = cp.pesoNetoTotal = Currency(1500);
    for (const auto &[tipo, numero] : {std::pair{"Origen", 1}, std::pair{"Destino", 2}}) {
        Tfunc::CartaPorteUbicacion u;
        u.tipoUbicacion = QString::fromLatin1(tipo);
        u.numUbicacion = numero;
        u.rfcRemDest = QStringLiteral("ANO0501019A1");
        u.fechaHoraSalLlega = m.fechaFactura;
        u.codigoPostal = QStringLiteral("64000");
        cp.ubicaciones.push_back(u);
    }
    for (int i = 0; i < kMercancias; ++i) {
        Tfunc::CartaPorteMercancia me;
        me.cveBienesTransp = QStringLiteral("24112700");
        me.nomBienesTransp = g.bultos[i].descripcion;
        me.cantidad = Rate::fromRaw(Rate::Scale * 10);
        me.cveUnidad = QStringLiteral("H87");
        me.unidad = QStringLiteral("Pieza");
        me.pesoEnKg = Currency(500);
        me.numPiezas = 10;
        cp.mercancias.push_back(me);
    }
    Tfunc::CartaPorteAutotransporte a;
    a.tipoTransporte = QStringLiteral("Autotransporte");
    a.numPermisoSCT = QStringLiteral("SCT-123456");
    a.placaVM = QStringLiteral("ABC1234");
    a.anioModeloVM = 2022;
    a.nomSegRespCivil = QStringLiteral("Seguros del Norte");
    a.polSegRespCivil = QStringLiteral("POL-1");
    cp.autotransportes = {a};
    Tfunc::CartaPorteFigura fi;
    fi.rfcFigura = QStringLiteral("VAAJ800101AB1");
    fi.numLicencia = QStringLiteral("LIC-998877");
    fi.nombreFigura = QStringLiteral("JUAN VALDEZ ALANIS");
    fi.codigoPostal = QStringLiteral("64000");
    cp.figuras = {fi};
    g.cartaPorte = cp;
    return g;
}

// Our road: the window's save, waybill after waybill, each proposing the
// next folio as the window shows it.
void nuestro() {
    GuiaAGuardar g = plantilla;
    for (int i = 0; i < kGuias; ++i) {
        g.maestro.numFactura = folioNuestro;
        const GuiaGuardada r = guardaGuia(g);
        if (r.idFactura <= 0) qFatal("%s", qPrintable(r.error));
        folioNuestro = r.numFactura + 1;
    }
}

// The rows one saved waybill left in one table, and the prepared INSERT that
// writes them again (every column but the table's own key, which comes
// first), with the columns naming the new waybill replaced.
struct FilasTabla {
    QString tabla, llave;
    QStringList columnas;
    std::vector<QVector<QVariant>> filas;
    bool devuelveId = false;
};

std::vector<FilasTabla> tablas;

void leeFilas(const QString &tabla, const QString &donde, std::initializer_list<std::pair<const char *, QVariant>> v,
              bool devuelveId = false) {
    db::Query q(demo.conn(), QStringLiteral("SELECT * FROM \"%1\" WHERE %2").arg(tabla, donde));
    for (const auto &[n, x] : v) q.bind(QString::fromLatin1(n), x);
    q.open();
    FilasTabla t;
    t.tabla = tabla;
    const QStringList nombres = q.fieldNames();
    t.llave = nombres.first();
    t.columnas = nombres.mid(1);
    t.devuelveId = devuelveId;
    for (; !q.eof(); q.next()) {
        QVector<QVariant> fila;
        for (int i = 1; i < nombres.size(); ++i) fila.push_back(q.value(i));
        t.filas.push_back(fila);
    }
    if (t.filas.empty()) return;
    tablas.push_back(t);
}

// Saves one waybill through our road and keeps its rows as the baseline's.
void tomaFilas() {
    GuiaAGuardar g = plantilla;
    g.maestro.numFactura = folioNuestro;
    const GuiaGuardada r = guardaGuia(g);
    if (r.idFactura <= 0) qFatal("%s", qPrintable(r.error));
    folioNuestro = r.numFactura + 1;
    const QString porFactura = QStringLiteral("idfactura = :f ORDER BY 1");
    leeFilas(QStringLiteral("facturas"), porFactura, {{"f", r.idFactura}}, true);
    for (const char *t :
         {"facturas transportes", "facturas detalles transportes", "facturas detalles", "facturas registro"})
        leeFilas(QString::fromLatin1(t), porFactura, {{"f", r.idFactura}});
    leeFilas(QStringLiteral("contabilidad"),
             QStringLiteral("iddocumento = :f AND documento = 'Fac' AND nummovimiento = :m ORDER BY 1"),
             {{"f", r.idFactura}, {"m", r.numMovimiento}});
    leeFilas(QStringLiteral("facturas carta porte"), porFactura, {{"f", r.idFactura}}, true);
    for (const char *t : {"facturas carta porte ubicaciones", "facturas carta porte mercancias",
                          "facturas carta porte autotransportes", "facturas carta porte figuratransporte"})
        leeFilas(QString::fromLatin1(t), porFactura, {{"f", r.idFactura}});
    int n = 0;
    for (const FilasTabla &t : tablas) n += int(t.filas.size());
    fprintf(stderr, "Filas por guía: %d en %d tablas\n", n, int(tablas.size()));
}

// The baseline: the same rows as bare prepared INSERTs, each waybill in one
// transaction of its own as our save commits each, only the waybill's ids,
// folio, movement number and IdCCP new.  The statements are prepared once
// for the whole run; the rows whose ids nothing reads are sent together in
// the server's pipeline mode on PostgreSQL.
void base() {
    auto &c = demo.conn();
    qint64 movimiento = unNumero(QStringLiteral("SELECT COALESCE(MAX(nummovimiento), 0) + 1 AS n FROM contabilidad"));
    std::vector<std::unique_ptr<db::Query>> inserts;
    for (const FilasTabla &t : tablas) {
        QStringList marcas;
        for (int i = 0; i < t.columnas.size(); ++i) marcas << QStringLiteral(":p%1").arg(i);
        QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                          .arg(t.tabla, t.columnas.join(u','), marcas.join(u','));
        if (t.devuelveId) sql += QStringLiteral(" RETURNING ") + t.llave;
        inserts.push_back(std::make_unique<db::Query>(c, sql));
    }
    for (int g = 0; g < kGuias; ++g, ++movimiento) {
        db::Transaction tr(c);
        // The rows whose ids nothing reads go without waiting for each answer.
        db::Pipeline envio(c);
        const qint64 folio = folioBase++;
        const QString textoFolio = kSerieBase + QString::number(folio);
        qint64 idFactura = 0, idCartaPorte = 0;
        for (std::size_t k = 0; k < tablas.size(); ++k) {
            const FilasTabla &t = tablas[k];
            db::Query &q = *inserts[k];
            for (const QVector<QVariant> &fila : t.filas) {
                for (int i = 0; i < t.columnas.size(); ++i) {
                    const QString &col = t.columnas[i];
                    QVariant v = fila[i];
                    if (col == QLatin1String("idfactura") || col == QLatin1String("iddocumento"))
                        v = idFactura;
                    else if (col == QLatin1String("idfacturacartaporte"))
                        v = idCartaPorte;
                    else if (col == QLatin1String("numfactura") || col == QLatin1String("numpoliza"))
                        v = folio;
                    else if (col == QLatin1String("serie"))
                        v = kSerieBase;
                    else if (col == QLatin1String("folio") || col == QLatin1String("numfaccomp"))
                        v = textoFolio;
                    else if (col == QLatin1String("nummovimiento"))
                        v = movimiento;
                    else if (col == QLatin1String("idccp"))
                        v = qv::documents::generaIdCCP();
                    q.bindAt(i, v);
                }
                if (!t.devuelveId) {
                    db::queue(q);
                    continue;
                }
                q.open();
                (t.tabla == QLatin1String("facturas") ? idFactura : idCartaPorte) = q.value(0).toLongLong();
                q.close();
            }
        }
        envio.finish();
        tr.commit();
    }
}

// Where our save spends its time: one more untimed pass of waybills, the
// save's step hook taking the time at the end of each step (it never fails
// one); milliseconds per waybill of each step, the numbering and the header
// counted in the first, the commit in the last.
void pasos(benchmark::State &state) {
    static const char *const nombres[] = {"ms_maestro", "ms_flete",      "ms_bultos",  "ms_lineas",
                                          "ms_poliza",  "ms_cartaporte", "ms_confirma"};
    double ms[std::size(nombres)] = {};
    QElapsedTimer reloj;
    FallaGuardadoGuia = [&](PasoGuia paso) {
        ms[int(paso)] += reloj.nsecsElapsed() / 1e6;
        reloj.restart();
        return false;
    };
    GuiaAGuardar g = plantilla;
    for (int i = 0; i < kGuias; ++i) {
        g.maestro.numFactura = folioNuestro;
        reloj.start();
        const GuiaGuardada r = guardaGuia(g);
        ms[std::size(nombres) - 1] += reloj.nsecsElapsed() / 1e6;  // the commit
        if (r.idFactura <= 0) qFatal("%s", qPrintable(r.error));
        folioNuestro = r.numFactura + 1;
    }
    FallaGuardadoGuia = nullptr;
    for (std::size_t i = 0; i < std::size(nombres); ++i) state.counters[nombres[i]] = ms[i] / kGuias;
}

// The statistics of the tables a repetition writes, as the server's own
// analyze keeps them for a firm in use, before each repetition (untimed).
// The firm is a fresh copy of the demo's, whose statistics know a handful of
// invoices and none of the waybills' series; a run writes hundreds within
// seconds, long before the server's autovacuum comes round, and with
// statistics that small the planner takes the company's period index for the
// folio's highest number, walking every waybill stored (1 ms a save by the
// fifth repetition) instead of the folio's own key (4 pages).
void estadisticasAlDia() {
    if (demo.conn().engine() != db::Engine::PostgreSQL) return;
    demo.conn().execute(QStringLiteral("ANALYZE facturas, contabilidad, \"facturas registro\", \"facturas detalles\""));
}

void BM_GuardarGuiaCartaPorte(benchmark::State &state) {
    double ours = 1e9, bare = 1e9;
    for (auto _ : state) {
        estadisticasAlDia();
        const auto [a, b] = bench::comparaContando(state, demo.conn(), nuestro, base);
        ours = a;
        bare = b;
    }
    const double razon = bare / ours;  // our waybills per second over the baseline's
    state.counters["razon"] = razon;
    state.counters["guias_por_s"] = kGuias / ours;
    state.counters["base_guias_por_s"] = kGuias / bare;
    pasos(state);
    bench::meta(state, razon, 0.5, bench::Sentido::AlMenos);
}
BENCHMARK(BM_GuardarGuiaCartaPorte)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    qv::procedures::registerAll();
    try {
        demo.abre();
        plantilla = armaGuia();
        folioNuestro = folioMostrado(kSerieNuestra);
        folioBase = folioMostrado(kSerieBase);
        tomaFilas();
    } catch (const qv::db::DbError &e) {
        fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tablas.clear();
    demo.cierra();
    return 0;
}
