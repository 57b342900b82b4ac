// A month of sales through the express sales register on the demo firm.
//
// Save: 2,000 rows in the grid (rent to a legal person by a natural-person
// company: invoice, line and five movements each) saved by the register's
// button, each invoice its own unit of work.  The baseline, in the same run,
// is bare prepared INSERTs of the same rows (master, its register row, line,
// five movements), one transaction per invoice as the save commits, each
// invoice's statements pipelined on PostgreSQL; both sides' rows are counted
// and printed.  Goal: invoices per second at least half the baseline's.
// The firm's ledger holds five years of books before the ones saved
// (bench/HistoriaContable.h), and its invoice tables five years of invoices
// with their lines and register rows (bench/HistoriaFacturas.h), as an
// office's do; the month's invoices take the numbers after the series'
// highest, as the clerk types the next ones.
//
// Load: a month of 5,000 stored invoices listed into the grid, against the
// one query that reads them walked to its end.  Goal: at most twice its time.
//
//   ninja -C build ventas_express && build/bench/ventas_express
// PostgreSQL: QV_TEST_ENGINE=pg QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/ventas_express
#include "bench/DemoBench.h"
#include "bench/HistoriaContable.h"
#include "bench/HistoriaFacturas.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "documents/TotalesFactura.h"
#include "platform/db/Pipeline.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "sales/express/GuardadoVentaExpress.h"
#include "sales/express/RejillaVentaExpress.h"
#include "sales/express/TfrmAltaFacturaExpress.h"
#include "ui_TfrmAltaFacturaExpress.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSignalBlocker>

#include <memory>

using namespace qv;

namespace {

// A trial run (QV_BENCH_QUICK) saves a few to check the runner, not the speed.
const bool kRapida = !qEnvironmentVariableIsEmpty("QV_BENCH_QUICK");
const int kFacturas = kRapida ? 20 : 2000;
const int kCargadas = kRapida ? 50 : 5000;
// The ledger's lines of the years before 2026 (a few pages in a trial run).
const qint64 kHistoria = kRapida ? 8000 : 300000;
// The invoices of those years, a thousand a month (twenty in a trial run).
const qint64 kHistoriaFacturas = kRapida ? 1200 : 60000;

struct Banco : bench::DemoBench {
    TfrmAltaFacturaExpress *w = nullptr;
    int idCliente = 0, idRFC = 0, idCtaCliente = 0, idRenta = 0, idIVA16 = 0, idAntIVA = 0, idAntISR = 0;
    // Kept across repetitions: the save's rounds (each its month), the
    // steps' last invoice number (their invoices stay), the loaded month.
    int ronda = 0;
    qint64 numeroPasos = 0;
    bool mesCargado = false;
    bench::HistoriaContable historia;
    bench::HistoriaFacturas historiaFacturas;
    QString fallaHistoria;  // what the register did not read of the history as loaded

    qint64 uno(const QString &sql) {
        db::Query c(conn(), sql);
        c.open();
        return c.eof() ? 0 : c.field(c.fieldNames().first()).asInt64();
    }

    void abre() {
        DemoBench::abre();
        dbm->TipoPersona = QStringLiteral("Física");
        dbm->RazonSocial = QStringLiteral("Escuela Kemper Urgate");
        f->Reloj = [] { return QDate(2026, 6, 30); };
        // The rent income under VENTAS, offered to the register.
        conn().execute(
            QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, "
                           "numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, "
                           "tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, "
                           "esexenta, usuario) SELECT idempresa, idsucursal, nivelcuenta, 91, 91, '401.91', "
                           "'Arrendamiento de local', 'Arrendamiento de local', naturaleza, tipocuenta, "
                           "idantecesor, idctamayor, idctatitulo, 0, 0, esfiscal, 0, usuario FROM "
                           "\"catalogo cuentas contables\" WHERE idempresa = 1 AND numcuentacontable = '401.3'"));
        idCliente = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
        idRFC = int(uno(QStringLiteral("SELECT idrfc FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
        idCtaCliente =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
        idRenta =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                   "idempresa = 1 AND numcuentacontable = '401.91'")));
        // 2021 to 2025 in the ledger before anything numbers a movement:
        // the session plans the movement number on the ledger's size then.
        historia = bench::cargaHistoriaContable(conn(), 2021, 2025, kHistoria);
        // The same years' invoices, in the series the register saves in
        // (its field left empty), before the window's first statement.
        const int idIVA16Cobrar = f->IDSubCuentaPorNomFijo(f->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR")),
                                                           QStringLiteral("16"));
        const int idPesos = f->IDMonedaPorTipo(QStringLiteral("Pesos"));
        historiaFacturas =
            bench::cargaHistoriaFacturas(conn(), 2021, 2025, kHistoriaFacturas, {idPesos, idRenta, idIVA16Cobrar});
        // The register reads a month of them back as the invoices it saves.
        sales::MesVentaExpress diciembre;
        diciembre.idEmpresa = diciembre.idSucursal = 1;
        diciembre.ejercicio = 2025;
        diciembre.mes = 12;
        diciembre.idMoneda = idPesos;
        diciembre.serie = historiaFacturas.serie;
        if (const qint64 leidas = sales::cargaMesVentaExpress(conn(), diciembre).size();
            leidas != historiaFacturas.porMes)
            fallaHistoria = QStringLiteral("El registro lee %1 de las %2 facturas de diciembre de 2025 de la historia")
                                .arg(leidas)
                                .arg(historiaFacturas.porMes);
        w = new TfrmAltaFacturaExpress;
        w->show();
        idIVA16 = f->IDSubCuentaPorNomFijo(w->IDCtaIVAPorCobrar, QStringLiteral("16"));
        idAntIVA = w->IDCtaAnticiposIVA;
        idAntISR = w->IDCtaAnticiposISR;
        w->ui->edtEjercicio->setText(QStringLiteral("2026"));
        w->ui->edtSerie->setText(historiaFacturas.serie);
    }

    // The register's series as the save checks its numbers: printed
    // customer invoices of company 1.
    static QString deLaSerie(const QString &columnas) {
        return QStringLiteral("SELECT %1 FROM facturas WHERE idempresa = 1 AND tipofactura = 'Cliente' AND "
                              "eselectronica = 0 AND serie = :s AND numfactura > 0")
            .arg(columnas);
    }
    // The number after the series' highest: the one the clerk types next.
    qint64 siguienteNumero() {
        db::Query q(conn(), deLaSerie(QStringLiteral("COALESCE(MAX(numfactura), 0) AS n")));
        q.bind(QStringLiteral("s"), historiaFacturas.serie);
        q.open();
        return q.field(QStringLiteral("n")).asInt64() + 1;
    }
    // What breaks the series after a save of `cuantas` numbers from
    // `primero`: a number of them missing or held twice, or one of the
    // series' between its highest before them and `primero`; empty when the
    // series runs on unbroken.
    QString serieRota(qint64 primero, int cuantas) {
        db::Query q(conn(), deLaSerie(QStringLiteral(
                                "SUM(CASE WHEN numfactura BETWEEN :a AND :b THEN 1 ELSE 0 END) AS nuevas, "
                                "COUNT(DISTINCT CASE WHEN numfactura BETWEEN :a AND :b THEN numfactura END) AS "
                                "distintas, MAX(CASE WHEN numfactura < :a THEN numfactura END) AS previa, "
                                "SUM(CASE WHEN numfactura > :b THEN 1 ELSE 0 END) AS despues")));
        q.bind(QStringLiteral("s"), historiaFacturas.serie)
            .bind(QStringLiteral("a"), primero)
            .bind(QStringLiteral("b"), primero + cuantas - 1);
        q.open();
        const qint64 nuevas = q.field(QStringLiteral("nuevas")).asInt64(),
                     distintas = q.field(QStringLiteral("distintas")).asInt64(),
                     previa = q.field(QStringLiteral("previa")).isNull() ? 0 : q.field(QStringLiteral("previa")).asInt64(),
                     despues = q.field(QStringLiteral("despues")).asInt64();
        if (nuevas == cuantas && distintas == cuantas && previa == primero - 1 && despues == 0) return {};
        return QStringLiteral("La serie tiene %1 facturas (%2 números) de %3 a %4, la anterior %5 y %6 después")
            .arg(nuevas)
            .arg(distintas)
            .arg(primero)
            .arg(primero + cuantas - 1)
            .arg(previa)
            .arg(despues);
    }

    // The month's rows as the clerk leaves them typed: numbers from `primero`.
    void llena(int mes, qint64 primero) {
        w->ui->edtMes->setText(QString::number(mes));
        w->CargarMes();
        RejillaVentaExpress *g = w->Rejilla();
        const QSignalBlocker b(g);
        g->setRowCount(1 + kFacturas);
        for (int i = 0; i < kFacturas; ++i) {
            const int r = i + 1;
            g->setRow(r,
                      {QString::number(primero + i),
                       QString::number(1 + i % 28),
                       QStringLiteral("2"),
                       QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI"),
                       QStringLiteral("Arrendamiento de local"),
                       QStringLiteral("Sí"),
                       QStringLiteral("16"),
                       QStringLiteral("2,097.90"),
                       QStringLiteral("335.67"),
                       QStringLiteral("10.6666667"),
                       QStringLiteral("223.78"),
                       QStringLiteral("10"),
                       QStringLiteral("209.79"),
                       QStringLiteral("2,000.00"),
                       QString::number(idCliente),
                       QString::number(idRFC),
                       QString::number(idRenta),
                       QString::number(idIVA16),
                       QStringLiteral("-1"),
                       QString(),
                       QStringLiteral("0"),
                       QStringLiteral("0")},
                      1);
        }
    }
    int guardadas() {
        int n = 0;
        for (int r = 1; r < w->Rejilla()->rowCount(); ++r) n += w->Rejilla()->cell(20, r).isEmpty() ? 0 : 1;
        return n;
    }

    qint64 filasEscritas() {
        return uno(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM facturas) + (SELECT COUNT(*) FROM \"facturas "
                           "registro\") + (SELECT COUNT(*) FROM \"facturas detalles\") + (SELECT COUNT(*) "
                           "FROM contabilidad)"));
    }

    // A month's invoices with their lines, register rows and movements
    // removed, untimed, so that the next round saves into an empty month.
    void vaciaMes(int mes) {
        const QString deMes =
            QStringLiteral(
                "SELECT idfactura FROM facturas WHERE idempresa = 1 AND year(fechafactura) = 2026 AND "
                "month(fechafactura) = %1")
                .arg(mes);
        db::Transaction tr(conn());
        conn().execute(
            QStringLiteral("DELETE FROM contabilidad WHERE idempresa = 1 AND ejercicio = 2026 AND mes = %1").arg(mes));
        conn().execute(QStringLiteral("DELETE FROM \"facturas detalles\" WHERE idfactura IN (%1)").arg(deMes));
        conn().execute(QStringLiteral("DELETE FROM \"facturas registro\" WHERE idfactura IN (%1)").arg(deMes));
        conn().execute(QStringLiteral("DELETE FROM facturas WHERE idfactura IN (%1)").arg(deMes));
        tr.commit();
        // On PostgreSQL the removed rows stay in the table and its indexes
        // until a vacuum; the baseline's movements, numbered above ours,
        // would be left as thousands of dead entries above the ledger's
        // highest movement number, which every save's number then walks
        // (the read took 5 pages at the start of a run and over 100 by its
        // fifth repetition, the server's autovacuum not coming round within
        // a run).  Vacuumed, each round meets the ledger as a firm in use
        // has it.
        // So are the invoice tables: each round numbers its invoices after
        // the series' highest, taking again the numbers the round before
        // removed, whose dead entries would otherwise sit under every
        // number's check and the unique key's.
        if (conn().engine() == db::Engine::PostgreSQL)
            conn().execute(QStringLiteral(
                "VACUUM contabilidad, facturas, \"facturas detalles\", \"facturas registro\""));
    }

    // The same rows as prepared INSERTs, one transaction per invoice, by the
    // fastest plain method of the engine: on SQLite each runs at once; on
    // PostgreSQL an invoice's statements go together on the pipeline behind
    // its BEGIN (one wait besides its COMMIT), the register row, line and
    // movements naming the master by the id its INSERT just took on the
    // session (its sequence's currval), so nothing is read back.
    void base(int mes, qint64 primero, int cuantas) {
        const bool pg = conn().engine() == db::Engine::PostgreSQL;
        const QString idf =
            pg ? QStringLiteral("currval(pg_get_serial_sequence('facturas', 'idfactura'))") : QStringLiteral(":id");
        db::Query maestro(
            conn(), QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, idcliente, tipofactura, numfactura, "
                                   "serie, fechafactura, subtotal, iva, retiva, retisr, totalpagar, "
                                   "clasificacionfac, tipocomprobante, usuario) VALUES (1, 1, :c, 'Cliente', :n, "
                                   "'B', :f, :st, :iv, :ri, :rs, :t, 'Servicios', 'ingreso', 'bench') "
                                   "RETURNING idfactura"));
        db::Query registro(conn(), QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, "
                                                  "estadoregistro, tiporegistro, cantidadpagada, saldoapagar, "
                                                  "saldoanterior, saldonuevo, usuario) VALUES (%1, :f, 'Pendiente de "
                                                  "pago', 'Alta', 0, :t, :t, :t, 'bench')")
                                       .arg(idf));
        db::Query detalle(conn(), QStringLiteral("INSERT INTO \"facturas detalles\" (idfactura, cantidad, importe, "
                                                 "subtotal, iva, retiva, retisr, totalpagar, idcuentacontable) VALUES "
                                                 "(%1, 10000, :st, :st, :iv, :ri, :rs, :t, :c)")
                                      .arg(idf));
        db::Query movimiento(conn(),
                             QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                                            "idcuentacontable, importe, iddocumento, documento, fecha, ejercicio, mes) "
                                            "VALUES (1, :m, :tm, :c, :i, %1, 'FacBase', :f, 2026, :mes)")
                                 .arg(idf));
        const Currency st = Currency::fromString(QStringLiteral("2097.90")),
                       iv = Currency::fromString(QStringLiteral("335.67")),
                       ri = Currency::fromString(QStringLiteral("223.78")),
                       rs = Currency::fromString(QStringLiteral("209.79")), t = Currency(2000);
        for (int i = 0; i < cuantas; ++i) {
            const QDate fecha(2026, mes, 1 + i % 28);
            db::Transaction tr(conn());
            db::Pipeline envio(conn());
            maestro.bind(QStringLiteral("c"), idCliente)
                .bind(QStringLiteral("n"), primero + i)
                .bind(QStringLiteral("f"), fecha)
                .bind(QStringLiteral("st"), st)
                .bind(QStringLiteral("iv"), iv)
                .bind(QStringLiteral("ri"), ri)
                .bind(QStringLiteral("rs"), rs)
                .bind(QStringLiteral("t"), t);
            // SQLite: the id read back at once, as its INSERT runs at once.
            const db::Answer nuevo = db::queueAnswer(maestro);
            const qint64 id = pg ? 0 : nuevo.field(QStringLiteral("idfactura")).asInt64();
            const auto conId = [&](db::Query &q) -> db::Query & {
                if (!pg) q.bind(QStringLiteral("id"), id);
                return q;
            };
            conId(registro).bind(QStringLiteral("f"), fecha).bind(QStringLiteral("t"), t);
            db::queue(registro);
            conId(detalle)
                .bind(QStringLiteral("st"), st)
                .bind(QStringLiteral("iv"), iv)
                .bind(QStringLiteral("ri"), ri)
                .bind(QStringLiteral("rs"), rs)
                .bind(QStringLiteral("t"), t)
                .bind(QStringLiteral("c"), idRenta);
            db::queue(detalle);
            const struct {
                const char *tipo;
                int cuenta;
                Currency importe;
            } movs[] = {{"Cargo", idCtaCliente, t},
                        {"Abono", idRenta, st},
                        {"Abono", idIVA16, iv},
                        {"Cargo", idAntIVA, ri},
                        {"Cargo", idAntISR, rs}};
            for (const auto &m : movs) {
                conId(movimiento)
                    .bind(QStringLiteral("m"), qint64(9000000 + primero + i))
                    .bind(QStringLiteral("tm"), QString::fromLatin1(m.tipo))
                    .bind(QStringLiteral("c"), m.cuenta)
                    .bind(QStringLiteral("i"), m.importe)
                    .bind(QStringLiteral("f"), fecha)
                    .bind(QStringLiteral("mes"), mes);
                db::queue(movimiento);
            }
            envio.finish();
            tr.commit();
        }
    }
};

// Made on first use and taken down in main() while the application still
// exists: a window and a connection outliving it crash the exit.
std::unique_ptr<Banco> banco;
Banco &elBanco() {
    if (!banco) {
        banco = std::make_unique<Banco>();
        banco->abre();
    }
    return *banco;
}

void guardar2000(benchmark::State &state) {
    Banco &b = elBanco();
    if (!b.fallaHistoria.isEmpty()) {
        state.SkipWithError(b.fallaHistoria.toStdString().c_str());
        return;
    }
    double mejorNuestro = 1e9, mejorBase = 1e9;
    qint64 filas = 0, filasBase = 0;
    for (auto _ : state) {
        // Two rounds of each, alternated, the best of each taken; each round,
        // in this repetition or the next, in a month emptied before and after
        // it: January to June, none after the clock's day (a later date is
        // refused); November belongs to the month-load benchmark.  Its
        // invoices take the numbers after the series' highest, the history's
        // last the first time (the round before left none).
        for (int k = 0; k < 2; ++k) {
            const int mes = 1 + b.ronda % 6;
            ++b.ronda;
            b.vaciaMes(mes);
            const qint64 primero = b.siguienteNumero();
            b.llena(mes, primero);
            const qint64 antes = b.filasEscritas();
            const quint64 esperas = b.conn().waitCount(), planes = b.conn().plannedEachRunCount();
            mejorNuestro = std::min(mejorNuestro, bench::segundos([&] { b.w->btnGuardarClick(); }));
            // Where the server's side of an invoice goes: the waits for its
            // answers and the statements planned again for it (PostgreSQL).
            state.counters["esperas_por_factura"] = double(b.conn().waitCount() - esperas) / kFacturas;
            state.counters["planes_por_factura"] = double(b.conn().plannedEachRunCount() - planes) / kFacturas;
            filas = b.filasEscritas() - antes;
            if (b.guardadas() != kFacturas) {
                state.SkipWithError(QStringLiteral("Se guardaron %1 de %2: %3")
                                        .arg(b.guardadas())
                                        .arg(kFacturas)
                                        .arg(b.dlg->texts().join(QLatin1Char('|')))
                                        .toStdString()
                                        .c_str());
                return;
            }
            if (const QString rota = b.serieRota(primero, kFacturas); !rota.isEmpty()) {
                state.SkipWithError(rota.toStdString().c_str());
                return;
            }
            const qint64 antesBase = b.filasEscritas();
            mejorBase = std::min(mejorBase, bench::segundos([&] { b.base(mes, primero + 5000, kFacturas); }));
            filasBase = b.filasEscritas() - antesBase;
            // Both sides write the same rows.
            if (filas != filasBase) {
                state.SkipWithError(
                    QStringLiteral("Filas escritas %1, de la base %2").arg(filas).arg(filasBase).toStdString().c_str());
                return;
            }
            // The next round, and the next repetition, meet the books as this one did.
            b.vaciaMes(mes);
        }
    }
    // The ten-run mode's saves after the timed ones, so that they leave
    // their figure as it is: each of a month emptied and filled before it,
    // untimed, as a round's, the last month emptied after them.
    {
        int mes = 0;
        bench::diezPrimero(
            [&] {
                b.w->btnGuardarClick();
                if (b.guardadas() != kFacturas) qFatal("se guardaron %d de %d", int(b.guardadas()), kFacturas);
            },
            [&] {
                if (mes > 0) b.vaciaMes(mes);
                mes = 1 + b.ronda % 6;
                ++b.ronda;
                b.vaciaMes(mes);
                b.llena(mes, b.siguienteNumero());
            });
        if (mes > 0) b.vaciaMes(mes);
    }
    // The years before stay as they were loaded.
    if (const bench::HistoriaFacturas quedan = bench::filasDeHistoriaFacturas(b.conn(), b.historiaFacturas);
        !bench::mismasFilas(quedan, b.historiaFacturas)) {
        state.SkipWithError(QStringLiteral("La historia de facturas tiene %1 de sus %2 facturas, %3 de sus %4 "
                                           "líneas y %5 de sus %6 registros")
                                .arg(quedan.facturas)
                                .arg(b.historiaFacturas.facturas)
                                .arg(quedan.lineas)
                                .arg(b.historiaFacturas.lineas)
                                .arg(quedan.registros)
                                .arg(b.historiaFacturas.registros)
                                .toStdString()
                                .c_str());
        return;
    }
    if (const qint64 quedan = bench::lineasDeHistoria(b.conn(), b.historia); quedan != b.historia.lineas) {
        state.SkipWithError(QStringLiteral("La historia contable tiene %1 de sus %2 líneas")
                                .arg(quedan)
                                .arg(b.historia.lineas)
                                .toStdString()
                                .c_str());
        return;
    }
    const double nuestras = kFacturas / mejorNuestro, base = kFacturas / mejorBase;
    state.counters["facturas_s"] = nuestras;
    state.counters["historia_facturas"] = double(b.historiaFacturas.facturas);
    state.counters["base_facturas_s"] = base;
    state.counters["razon"] = nuestras / base;
    state.counters["filas"] = double(filas);
    state.counters["filas_base"] = double(filasBase);
    state.counters["historia_lineas"] = double(b.historia.lineas);
    bench::meta(state, nuestras / base, 0.5, bench::Sentido::AlMenos);
}
void BM_VentasExpressGuardar2000(benchmark::State &state) {
    bench::sinAbortar(state, [&] { guardar2000(state); });
}
BENCHMARK(BM_VentasExpressGuardar2000)->Iterations(1)->Unit(benchmark::kSecond);

void cargar5000(benchmark::State &state) {
    Banco &b = elBanco();
    // November: 5,000 stored invoices with their line, stored once for
    // every repetition.
    if (!b.mesCargado) {
        b.base(11, 500000, kCargadas);
        b.mesCargado = true;
    }
    // The columns the grid is filled from (it shows no series, UUID nor
    // currency), each invoice's line (one each here) and its income
    // account's name.
    const QString sql = QStringLiteral(
        "SELECT f.idfactura, f.numfaccomp, f.numfactura, f.fechafactura, f.idcliente, "
        "f.estadofactura, f.estadoregistro, f.porcentajeiva, f.porcentajeretiva, f.porcentajeretisr, f.subtotal, "
        "f.iva, f.retiva, f.retisr, f.totalpagar, f.ieps, f.tieneretenciones, "
        "c.numcliente, c.nomcliente, d.idcuentacontable AS idcuentaingreso, s.nomcuentacontable FROM facturas f "
        "JOIN clientes c ON c.idcliente = f.idcliente LEFT JOIN \"facturas detalles\" d ON d.idfactura = "
        "f.idfactura LEFT JOIN \"catalogo cuentas contables\" s ON s.idcuentacontable = d.idcuentacontable "
        "WHERE f.idempresa = 1 AND "
        "f.idsucursal = 1 AND f.tipofactura = 'Cliente' AND f.fechafactura >= :desde AND f.fechafactura < :hasta "
        "ORDER BY f.numfactura");
    double mejorNuestro = 1e9, mejorBase = 1e9, mejorLectura = 1e9;
    int listadas = 0, consultadas = 0;
    bench::diezPrimero([&] {
        b.w->ui->edtMes->setText(QStringLiteral("11"));
        b.w->CargarMes();
    });
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) {
            mejorNuestro = std::min(mejorNuestro, bench::segundos([&] {
                                        b.w->ui->edtMes->setText(QStringLiteral("11"));
                                        b.w->CargarMes();
                                    }));
            listadas = b.w->Rejilla()->rowCount() - 2;
            // The register's own reading of the month, without the grid.
            mejorLectura = std::min(mejorLectura, bench::segundos([&] {
                                        sales::MesVentaExpress m;
                                        m.idEmpresa = m.idSucursal = 1;
                                        m.ejercicio = 2026;
                                        m.mes = 11;
                                        m.idMoneda = b.w->IDMoneda;
                                        benchmark::DoNotOptimize(sales::cargaMesVentaExpress(b.conn(), m).size());
                                    }));
            mejorBase = std::min(mejorBase, bench::segundos([&] {
                                     db::Query q(b.conn(), sql);
                                     // Read in one piece, as the register reads it.
                                     q.setFetchWhole(true);
                                     q.bind(QStringLiteral("desde"), QDate(2026, 11, 1))
                                         .bind(QStringLiteral("hasta"), QDate(2026, 12, 1));
                                     int n = 0;
                                     for (q.open(); !q.eof(); q.next())
                                         n += q.field(QStringLiteral("idfactura")).asInteger() > 0;
                                     consultadas = n;
                                 }));
        }
    }
    // Both sides read the same rows: every stored invoice of the month.
    if (listadas != kCargadas || consultadas != kCargadas) {
        state.SkipWithError(QStringLiteral("Se listaron %1 y se consultaron %2 de %3")
                                .arg(listadas)
                                .arg(consultadas)
                                .arg(kCargadas)
                                .toStdString()
                                .c_str());
        return;
    }
    state.counters["filas"] = double(listadas);
    state.counters["filas_base"] = double(consultadas);
    state.counters["ventana_s"] = mejorNuestro;  // the window's load of the month, grid and all
    state.counters["consulta_s"] = mejorBase;
    state.counters["lectura_s"] = mejorLectura;
    state.counters["razon"] = mejorNuestro / mejorBase;
    bench::meta(state, mejorNuestro / mejorBase, 2.0, bench::Sentido::CuandoMucho);
}
void BM_VentasExpressCargar5000(benchmark::State &state) {
    bench::sinAbortar(state, [&] { cargar5000(state); });
}
BENCHMARK(BM_VentasExpressCargar5000)->Iterations(1)->Unit(benchmark::kSecond);

// Where a save's time goes, per invoice: the register's save path alone
// (GuardadoVentaExpress, without the window), then again with the posting,
// the line and the header each answered without their work (the hook
// answers the procedure's call instead of its body): the differences are
// the cost of each step; what remains is the unit of work with its movement
// number.  The window's own part is the button's time less the save path's.
void pasos(benchmark::State &state) {
    Banco &b = elBanco();
    const int n = kRapida ? 20 : 500;
    sales::MesVentaExpress m;
    m.idEmpresa = m.idSucursal = 1;
    m.ejercicio = 2026;
    m.mes = 12;
    m.idMoneda = b.w->IDMoneda;
    m.idCtaAnticiposIVA = b.idAntIVA;
    m.idCtaAnticiposISR = b.idAntISR;
    m.usuario = QStringLiteral("bench");
    sales::FilaVentaExpress fila;
    fila.dia = 5;
    fila.idCliente = b.idCliente;
    fila.idRFC = b.idRFC;
    fila.idCuentaIngreso = b.idRenta;
    fila.idCtaIVA = b.idIVA16;
    fila.nomIngreso = QStringLiteral("Arrendamiento de local");
    fila.tieneIVA = QStringLiteral("Sí");
    fila.tieneRetencion = true;
    fila.porcIVA = Currency(16);
    fila.porcRetIVA = Rate::fromString(documents::textoDosTerciosIVA());
    fila.porcRetISR = Currency(10);
    fila.subtotal = Currency::fromString(QStringLiteral("2097.90"));
    fila.iva = Currency::fromString(QStringLiteral("335.67"));
    fila.retIVA = Currency::fromString(QStringLiteral("223.78"));
    fila.retISR = Currency::fromString(QStringLiteral("209.79"));
    fila.total = Currency(2000);
    // Numbered on after the series' highest; their invoices stay.
    qint64 &numero = b.numeroPasos;
    if (numero == 0) numero = b.siguienteNumero() - 1;
    QString fallo;
    // The steps answered without their work, by a piece of the procedure's name.
    const auto corre = [&](const QStringList &omitidos) {
        db::ScopedProcedureHook gancho([&](const db::ProcedureInfo &info, db::Connection &) -> std::optional<int> {
            const QString nombre = db::normaliseProcedureName(info.name).toLower();
            for (const QString &o : omitidos)
                if (nombre.contains(o)) return 1;
            return std::nullopt;
        });
        sales::GuardadoVentaExpress g(m);
        return bench::segundos([&] {
                   for (int i = 0; i < n && fallo.isEmpty(); ++i) {
                       sales::FilaVentaExpress f = fila;
                       f.numFactura = ++numero;
                       if (!g.Guarda(f)) fallo = QStringLiteral("Factura %1: %2").arg(f.numFactura).arg(g.Mensaje);
                   }
               }) *
               1000.0 / n;
    };
    double completo = 1e9, sinAsiento = 1e9, sinLinea = 1e9, vacio = 1e9;
    for (auto _ : state)
        for (int k = 0; k < 2; ++k) {
            completo = std::min(completo, corre({}));
            sinAsiento = std::min(sinAsiento, corre({QStringLiteral("contabilidadpartidas")}));
            sinLinea = std::min(sinLinea,
                                corre({QStringLiteral("contabilidadpartidas"), QStringLiteral("altafacturadetalle")}));
            vacio = std::min(vacio, corre({QStringLiteral("contabilidadpartidas"), QStringLiteral("altafacturadetalle"),
                                           QStringLiteral("altafacturamaestro")}));
        }
    if (!fallo.isEmpty()) {
        state.SkipWithError(fallo.toStdString().c_str());
        return;
    }
    state.counters["factura_ms"] = completo;
    state.counters["asiento_ms"] = completo - sinAsiento;
    state.counters["linea_ms"] = sinAsiento - sinLinea;
    state.counters["encabezado_ms"] = sinLinea - vacio;
    state.counters["transaccion_y_numero_ms"] = vacio;
}
void BM_VentasExpressPasos(benchmark::State &state) {
    bench::sinAbortar(state, [&] { pasos(state); });
}
BENCHMARK(BM_VentasExpressPasos)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (banco) {
        delete banco->w;
        banco->cierra();
        banco.reset();
    }
    return 0;
}
