// Saving a sales invoice from its window on the demo firm: the master, the
// customer's payment data, the customer cargo, every line with its ledger
// movements and the purchase-order data, in one unit of work (the electronic
// document is not built).  Goals: a 10-line invoice under 50 ms, a 500-line
// one under 1 s, and the save at least half as fast as bare statements
// writing the same rows (BM_GuardarFacturaContraBase: the rows of both sides
// counted and printed).
//
//   cmake --build build --target factura_guardar && build/bench/factura_guardar
// PostgreSQL too:
//   QV_TEST_ENGINE=pg QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/factura_guardar
#include "bench/FacturaBench.h"
#include "bench/Filas.h"
#include "bench/Meta.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Transaction.h"
#include "ui_TfrmAltaFacElecV33.h"  // generated beside this program

using namespace qv;

namespace {

bench::FirmaFactura &firma() {
    return bench::firmaFactura([](bench::FirmaFactura &) {
        // The electronic document is not part of this measure.
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
    });
}

// One save of the window's capture as the next invoice of its series.
void guardaVentana(bench::FirmaFactura &fm) {
    fm.siguiente();
    if (!fm.w->GuardarFactura()) throw std::runtime_error(fm.w->MensajeValidacion.toStdString());
}

// The same rows as bare statements in one commit: the invoice's number from
// the numbering helper in a series of its own, the header (its id read
// back), the movement number; then, sent together (the server's pipeline
// mode on PostgreSQL; one prepared statement per kind run per row on
// SQLite), the opening register row and the header's link to it, the
// customer's payment data, the n lines, the customer's cargo and per line
// the sales and IVA abonos and the withheld IVA's cargo, the product's
// wording, the save log's step and the purchase-order row.
struct Base {
    int idCliente = 0, idRFC = 0, cliente = 0, ventas = 0, iva = 0, retIVA = 0, idProducto = 0, pesos = 0;

    void guarda(db::Connection &c, int n) {
        const Currency importe(1000), iva16(160), ret(40), totalLinea(1120);
        const Currency total = totalLinea * n;
        const QDateTime fecha = QDateTime::currentDateTime();
        db::Transaction t(c);
        const qint64 numero = db::Numbering::next(c, QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                                  {{QStringLiteral("idempresa"), 1},
                                                   {QStringLiteral("tipofactura"), QStringLiteral("Cliente")},
                                                   {QStringLiteral("eselectronica"), 1},
                                                   {QStringLiteral("serie"), QStringLiteral("BASE")}});
        db::Query f(c, QStringLiteral(
                           "INSERT INTO facturas (idempresa, idsucursal, idcliente, tipofactura, tipocomprobante, "
                           "serie, numfactura, eselectronica, idmoneda, fechafactura, importe, subtotal, iva, retiva, "
                           "totalpagar, saldoapagar, idrfc, estadofactura, estadoregistro) VALUES (1, 1, :c, "
                           "'Cliente', 'ingreso', 'BASE', :n, 1, :m, :f, :i, :i, :iva, :ret, :t, :t, :r, 'Activo', "
                           "'Pendiente de pago') RETURNING idfactura"));
        f.bind(QStringLiteral("c"), idCliente).bind(QStringLiteral("n"), numero).bind(QStringLiteral("m"), pesos);
        f.bind(QStringLiteral("f"), QVariant(fecha)).bind(QStringLiteral("i"), importe * n);
        f.bind(QStringLiteral("iva"), iva16 * n).bind(QStringLiteral("ret"), ret * n);
        f.bind(QStringLiteral("t"), total).bind(QStringLiteral("r"), idRFC);
        f.open();
        const qint64 id = f.field(QStringLiteral("idfactura")).asInt64();
        f.close();
        const qint64 movimiento =
            db::Numbering::next(c, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));

        db::Pipeline envio(c);
        db::Query reg(c, QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, "
                                        "tiporegistro, cantidadpagada, saldoapagar, saldoanterior, saldonuevo) VALUES "
                                        "(:f, :fe, 'Pendiente de pago', 'Alta', 0, :t, :t, :t)"));
        reg.bind(QStringLiteral("f"), id).bind(QStringLiteral("fe"), QVariant(fecha)).bind(QStringLiteral("t"), total);
        db::queue(reg);
        db::Query enlace(c, QStringLiteral("UPDATE facturas SET idfacturaregistro = (SELECT MAX(idfacturaregistro) "
                                           "FROM \"facturas registro\" WHERE idfactura = :f) WHERE idfactura = :f"));
        enlace.bind(QStringLiteral("f"), id);
        db::queue(enlace);
        // The customer's one row of payment data, written again.
        db::Query borra(c, QStringLiteral("DELETE FROM \"clientes metodo pago\" WHERE idcliente = :c"));
        borra.bind(QStringLiteral("c"), idCliente);
        db::queue(borra);
        db::Query pago(c, QStringLiteral("INSERT INTO \"clientes metodo pago\" (idcliente, metodopago, numctapago) "
                                         "VALUES (:c, '03', '')"));
        pago.bind(QStringLiteral("c"), idCliente);
        db::queue(pago);
        db::Query linea(c, QStringLiteral("INSERT INTO \"facturas detalles\" (idfactura, idproducto, numproducto, "
                                          "numpartida, descripcion, cantidad, preciounitario, importe, subtotal, "
                                          "porcentajeiva, iva, porcentajeretiva, retiva, totalpagar, "
                                          "idcuentacontable, unimedproducto) VALUES (:f, :p, :k, :k, :d, 1, 1000, :i, "
                                          ":i, 16, :iva, 4, :r, :t, :c, 'Servicio')"));
        for (int k = 1; k <= n; ++k) {
            linea.bind(QStringLiteral("f"), id).bind(QStringLiteral("p"), idProducto).bind(QStringLiteral("k"), k);
            linea.bind(QStringLiteral("d"), QStringLiteral("Flete %1").arg(k)).bind(QStringLiteral("i"), importe);
            linea.bind(QStringLiteral("iva"), iva16).bind(QStringLiteral("r"), ret);
            linea.bind(QStringLiteral("t"), totalLinea).bind(QStringLiteral("c"), ventas);
            db::queue(linea);
        }
        // The product keeps the wording of its last line.
        db::Query producto(c, QStringLiteral("UPDATE productos SET descripcion = :d WHERE idproducto = :p"));
        producto.bind(QStringLiteral("d"), QStringLiteral("Flete %1").arg(n)).bind(QStringLiteral("p"), idProducto);
        db::queue(producto);
        db::Query conta(c, QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                                          "idcuentacontable, importe, iddocumento, documento, tipopoliza, numpoliza, "
                                          "fecha, ejercicio, mes, idrfc, descripcion) VALUES (1, :m, :t, :c, :i, :d, "
                                          "'Fac', 'CDO', :n, :f, :e, :me, :r, :de)"));
        const QString descripcion = QStringLiteral("Factura: ") + QString::number(numero);
        const auto asiento = [&](const char *tipo, int cuenta, Currency i) {
            conta.bind(QStringLiteral("m"), movimiento).bind(QStringLiteral("t"), QString::fromLatin1(tipo));
            conta.bind(QStringLiteral("c"), cuenta).bind(QStringLiteral("i"), i).bind(QStringLiteral("d"), id);
            conta.bind(QStringLiteral("n"), numero).bind(QStringLiteral("f"), QVariant(fecha));
            conta.bind(QStringLiteral("e"), fecha.date().year()).bind(QStringLiteral("me"), fecha.date().month());
            conta.bind(QStringLiteral("r"), idRFC).bind(QStringLiteral("de"), descripcion);
            db::queue(conta);
        };
        asiento("Cargo", cliente, total);
        for (int k = 1; k <= n; ++k) {
            asiento("Abono", ventas, importe);
            asiento("Abono", iva, iva16);
            asiento("Cargo", retIVA, ret);
        }
        db::Query paso(c, QStringLiteral("UPDATE facturas SET numlog = 3 WHERE idfactura = :f"));
        paso.bind(QStringLiteral("f"), id);
        db::queue(paso);
        db::Query compra(c,
                         QStringLiteral("INSERT INTO \"facturas compras\" (idfactura, ordencompra) VALUES (:f, '')"));
        compra.bind(QStringLiteral("f"), id);
        db::queue(compra);
        envio.finish();
        t.commit();
    }
};

Base base(bench::FirmaFactura &fm) {
    Base b;
    b.idCliente = fm.w->IDCliente;
    b.idRFC = fm.w->IDRFC;
    b.cliente = fm.w->IDCuentaCargo;
    b.ventas = fm.idVentas;
    b.iva = fm.idIVA;
    b.retIVA = fm.w->IDSubCuentaAnticiposIVA;
    b.idProducto = fm.idProducto;
    b.pesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    return b;
}

void BM_GuardarFactura(benchmark::State &state) {
    bench::FirmaFactura &fm = firma();
    fm.captura(int(state.range(0)));
    Base b = base(fm);
    double bare = 1e9, propio = 0;
    qint64 guardadas = 0;
    bench::diezPrimero(
        [&] {
            if (!fm.w->GuardarFactura()) qFatal("%s", qPrintable(fm.w->MensajeValidacion));
        },
        [&] { fm.siguiente(); });
    for (auto _ : state) {
        state.PauseTiming();
        fm.siguiente();
        state.ResumeTiming();
        bool guardada = false;
        propio += bench::segundos([&] { guardada = fm.w->GuardarFactura(); });
        ++guardadas;
        if (!guardada) {
            state.SkipWithError(fm.w->MensajeValidacion.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        bare = std::min(bare, bench::segundos([&] { b.guarda(fm.conexion(), int(state.range(0))); }));
        state.ResumeTiming();
    }
    // The save's own time per invoice (what the iteration times) beside the
    // bare statements' best.
    state.counters["guardado_ms"] = guardadas ? propio / double(guardadas) * 1000 : 0;
    state.counters["base_ms"] = bare * 1000;
    bench::metaMs(state, state.range(0) <= 10 ? 50 : 1000);
}
BENCHMARK(BM_GuardarFactura)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);

// The save against the bare statements, the smaller of three runs each,
// alternated; a side writing other rows than the other fails the row with
// the tables where they differ.
void BM_GuardarFacturaContraBase(benchmark::State &state) {
    bench::sinAbortar(state, [&] {
        bench::FirmaFactura &fm = firma();
        const int n = int(state.range(0));
        fm.captura(n);
        Base b = base(fm);
        db::Connection &c = fm.conexion();
        double ours = 1e9, bare = 1e9;
        qint64 filas = 0, filasBase = 0;
        quint64 esperas = 0, esperasBase = 0;  // the server's waits of one save of each side (PostgreSQL)
        QStringList programa, desnudo;
        bench::diezPrimero([&] { guardaVentana(fm); });
        for (auto _ : state) {
            for (int i = 0; i < 3; ++i) {
                const auto suma = [](const QMap<QString, qint64> &m) {
                    qint64 r = 0;
                    for (qint64 v : m) r += v;
                    return r;
                };
                const auto antes = bench::filasPorTabla(c);
                const quint64 e0 = c.waitCount();
                ours = std::min(ours, bench::segundos([&] { guardaVentana(fm); }));
                const quint64 e1 = c.waitCount();
                const auto entre = bench::filasPorTabla(c);
                const quint64 e2 = c.waitCount();
                bare = std::min(bare, bench::segundos([&] { b.guarda(c, n); }));
                esperas = e1 - e0;
                esperasBase = c.waitCount() - e2;
                const auto despues = bench::filasPorTabla(c);
                programa = bench::cambios(antes, entre);
                desnudo = bench::cambios(entre, despues);
                filas = suma(entre) - suma(antes);
                filasBase = suma(despues) - suma(entre);
            }
        }
        state.counters["filas"] = double(filas);
        state.counters["filas_base"] = double(filasBase);
        state.counters["esperas"] = double(esperas);
        state.counters["esperas_base"] = double(esperasBase);
        if (programa != desnudo)
            state.SkipWithError(
                ("programa: " + programa.join(u',') + " / base: " + desnudo.join(u',')).toStdString().c_str());
        const double razon = bare / ours;  // our rate over the baseline's
        state.counters["razon"] = razon;
        state.counters["guardado_ms"] = ours * 1000;
        state.counters["base_ms"] = bare * 1000;
        bench::meta(state, razon, 0.5, bench::Sentido::AlMenos);
    });
}
BENCHMARK(BM_GuardarFacturaContraBase)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    return bench::principal(argc, argv);
}
